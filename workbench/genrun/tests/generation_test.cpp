/*
** The generation run on libraries loaded from text fixtures: which files
** appear and disappear per target, the macro functions at the end of the
** source, follow-up programs and their names, the error list, mode 3,
** ESC, and libraries that another program holds.
**
** The emitter steps here stand in for the real emitters where the run
** needs them: the program head registers the start-up macros (as the C
** head does) and may add programs to the list (as CHAIN, RUN and CALL do
** in the compiler).
*/
#include "workbench/genrun/generation.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/kernel.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/tests/genfixture.h"
#include "workbench/codegen/writer.h"

namespace {

gen::Zustand& g = gentest::zustand();

struct Folge {
  const char* name;
  int haupt;
};

/* What the steps saw and do. */
struct Protokoll {
  std::map<std::string, std::vector<Folge>> folgen; /* programs a program adds */
  std::vector<std::string> programme;               /* heads written, in order */
  std::map<std::string, std::vector<std::string>> dateien;
  std::map<std::string, std::string> hauptprogramm;
  std::map<std::string, std::string> optionen; /* options 8..13, 3 and 4, G2 */
  std::vector<std::string> dialoge;            /* per-program option dialogs */
  int starter = 0, batch = 0, script = 0, batch_ergebnis = 0;
  std::string esc_bei; /* ESC in this program's masks */
} p;

void startmacros_registrieren() {
  for (const std::string* m : {&g.macro_vorher, &g.macro_nachher}) gen::macro_nummer(*m, g);
}

/* The program head: registers the start-up macros and notes the program. */
int kopf(const std::string&, gen::Zustand& g) {
  const std::string name = gen::ohne_endblanks(g.programmname);
  p.programme.push_back(name);
  for (const gen::Datei& d : g.dateien) p.dateien[name].push_back(gen::ohne_endblanks(d.name));
  p.hauptprogramm[name] = g.unterprogramm ? gen::ohne_endblanks(g.hauptprogramm) : "";
  p.optionen[name] = g.optionen.substr(7, 6) + " " + g.ganzzahlbreite + g.home_taste + " " + gen::ohne_endblanks(g.g2);
  gen::zeile_schreiben("/* head of " + name + " */", g);
  startmacros_registrieren();
  for (const Folge& f : p.folgen[name]) {
    g.programmliste.push_back({gen::auffuellen(f.name, 8), f.haupt, ' '});
  }
  return 0;
}

int masken(gen::Zustand& g) {
  gen::zeile_schreiben("/* masks */", g);
  if (gen::ohne_endblanks(g.programmname) == p.esc_bei) {
    gentest::GenTest::taste = [] { return gen::kTasteEsc; };
    gen::zeile_schreiben("/* not written */", g);
    gentest::GenTest::taste = nullptr;
  }
  return 0;
}

int java_klasse(gen::Zustand& g) {
  gen::zeile_schreiben("public class " + g.java_klasse + " {", g);
  startmacros_registrieren();
  return 0;
}

/* The steps without the compile batch (the run then finds its result
** itself), and with a compile batch that counts its calls. */
const gen::Schritte kSchritte = [] {
  gen::Schritte s{};
  s.c_programmkopf = kopf;
  s.c_masken = masken;
  s.java_klasse = java_klasse;
  s.java_starter = [](gen::Zustand&) { return ++p.starter, 0; };
  return s;
}();
const gen::Schritte kMitBatch = [] {
  gen::Schritte s = kSchritte;
  s.compile_batch = [](gen::Zustand&) { return ++p.batch, p.batch_ergebnis; };
  s.compile_script = [](gen::Zustand&) { return ++p.script, p.batch_ergebnis; };
  return s;
}();

class Generierung : public gentest::GenTest {
 protected:
  void SetUp() override {
    GenTest::SetUp();
    p = Protokoll{};
    gen::schritte_setzen(&kSchritte);
  }
  int generieren(const gen::Argumente& a) {
    int ergebnis = -1;
    gen::Argumente b = a;
    b.ergebnis = &ergebnis;
    EXPECT_EQ(gen::generieren(b, g), 1);
    return ergebnis;
  }
  std::string fehlerliste() const { return datei("zolmerr.dat"); }
  /* The marks of the program list as the run ended, e.g. "HAUPT ,UNTER*". */
  std::string marken() const {
    std::string r;
    for (const gen::Programmeintrag& e : g.letzte_programmliste) {
      r += (r.empty() ? "" : ",") + gen::ohne_endblanks(e.name) + e.status;
    }
    return r;
  }
};

/* ------------------------------------------------------------ files per target */

TEST_F(Generierung, CZieleSchreibenQuelleUndTexteDieFortsetzungVergeht) {
  gen::schritte_setzen(&kMitBatch);
  for (const auto& [ziel, ende] : {std::pair{21, std::string("\n")}, std::pair{22, std::string("\r\n")}}) {
    SCOPED_TRACE(ziel);
    EXPECT_EQ(generieren(argumente("HAUPT", ziel)), 0);
    const std::string c = datei("haupt.c");
    /* the emitters' lines first, the macro functions from ".c2" at the end */
    EXPECT_EQ(c.rfind("/* head of HAUPT */" + ende + "/* masks */" + ende, 0), 0u) << c;
    const size_t mac1 = c.find("static int __mac1() /* Macro: HAUPT.VORHER */" + ende);
    const size_t mac2 = c.find("static int __mac2() /* Macro: HAUPT.NACHHER */" + ende);
    EXPECT_NE(mac1, std::string::npos);
    EXPECT_LT(mac1, mac2);
    EXPECT_NE(c.find("goto l_2;" + ende + "l_2: __attribute__((unused));" + ende), std::string::npos);
    EXPECT_TRUE(vorhanden("haupt.h2"));
    EXPECT_FALSE(vorhanden("haupt.c2"));
    EXPECT_TRUE(namen_mit(std::string(".~") + std::to_string(win::current_process_id())).empty());
    EXPECT_EQ(fehlerliste(), "");
    EXPECT_EQ(marken(), "HAUPT ");
  }
  /* the compile batch after the last program (Windows), the script after
  ** the loop (UNIX) */
  EXPECT_EQ(p.batch, 1);
  EXPECT_EQ(p.script, 1);
}

TEST_F(Generierung, JavaZieleBenennenIhreKlassendatei) {
  struct Fall {
    int ziel;
    const char* programm;
    const char* datei;
    int starter;
  } faelle[] = {{23, "HAUPT", "Haupt.java", 0},
                {24, "HAUPT", "Haupt_2T.java", 1},
                {25, "HAUPT", "Haupt_2T_Applet.java", 1},
                {26, "ZOCONFIG", "Zolmconfig.java", 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.ziel);
    p.starter = 0;
    EXPECT_EQ(generieren(argumente(f.programm, f.ziel)), 0);
    const std::string java = datei(f.datei);
    EXPECT_EQ(java.rfind(std::string("public class ") + (f.ziel == 26 ? "Zolmconfig" : "Haupt") + " {\r\n", 0), 0u);
    if (f.ziel != 26) {
      EXPECT_NE(java.find(" private int __mac1(int syncKey) /* Macro: HAUPT.VORHER */"), std::string::npos);
    }
    EXPECT_EQ(java.back(), '}'); /* the class's closing brace, without a line end */
    EXPECT_EQ(p.starter, f.starter);
    EXPECT_TRUE(namen_mit(".h2").empty());
    EXPECT_TRUE(namen_mit(".c2").empty());
  }
}

TEST_F(Generierung, PruefmodusSchreibtNichts) {
  gen::Argumente a = argumente("HAUPT");
  a.modus = gen::kNurPruefen;
  EXPECT_EQ(generieren(a), 0);
  for (const char* endung : {".c", ".c2", ".h2", ".java"}) EXPECT_TRUE(namen_mit(endung).empty()) << endung;
  EXPECT_EQ(p.programme, std::vector<std::string>{"HAUPT"});
  /* errors of the macros are shown, and nothing is written either */
  a.programm = "FEHLER";
  generieren(a);
  EXPECT_NE(fenster.find("Fehler 116: Hier nicht erlaubtes reserviertes Wort"), std::string::npos) << fenster;
  EXPECT_TRUE(namen_mit(".c").empty());
}

/* The macro check goes on after an error and ends without the end
** processing of a program: its result still says whether it found an
** error (the program marked), and the error is not reported as success.
** With option 15 the compiler shows every line it reads. */
TEST_F(Generierung, PruefmodusMeldetSeinErgebnis) {
  struct Fall {
    const char* programm;
    char option15;
    int ergebnis;
    const char* marken;
    bool goto_ende_gezeigt; /* the line of HAUPT.VORHER in the window */
  } const faelle[] = {
      {"HAUPT", 'N', 0, "HAUPT ", false},
      {"HAUPT", 'J', 0, "HAUPT ", true},
      {"FEHLER", 'N', 1, "FEHLER*", false},
      {"FEHLER", 'J', 1, "FEHLER*", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.programm) + " " + f.option15);
    fenster.clear();
    gen::Argumente a = argumente(f.programm);
    a.modus = gen::kNurPruefen;
    a.optionen[14] = f.option15;
    EXPECT_EQ(generieren(a), f.ergebnis);
    EXPECT_EQ(marken(), f.marken);
    /* a line of a sound macro appears only when the lines are shown; the
    ** error is shown in any case */
    EXPECT_EQ(fenster.find("\nGOTO ENDE") != std::string::npos, f.goto_ende_gezeigt) << fenster;
    EXPECT_EQ(fenster.find("Fehler 116: ") != std::string::npos, f.ergebnis == 1) << fenster;
    EXPECT_TRUE(namen_mit(".c").empty());
  }
  /* option 15 shows nothing in a generation */
  fenster.clear();
  gen::Argumente a = argumente("HAUPT");
  a.optionen[14] = 'J';
  EXPECT_EQ(generieren(a), 0);
  EXPECT_EQ(fenster.find("GOTO ENDE"), std::string::npos) << fenster;
}

/* In the macro check too, option 20 names each macro as the compiler
** begins it; without it no macro is named. */
TEST_F(Generierung, PruefmodusNenntDieMacrosNachOption20) {
  for (const char option20 : {'J', 'N'}) {
    SCOPED_TRACE(option20);
    fenster.clear();
    gen::Argumente a = argumente("HAUPT");
    a.modus = gen::kNurPruefen;
    a.optionen[19] = option20;
    EXPECT_EQ(generieren(a), 0);
    EXPECT_EQ(fenster.find("Macro: HAUPT.VORHER") != std::string::npos, option20 == 'J') << fenster;
  }
}

TEST_F(Generierung, PruefmodusOhneBeschreibungEndetSofort) {
  gen::Argumente a = argumente("NIXDA");
  a.modus = gen::kNurPruefen;
  EXPECT_EQ(generieren(a), 1);
  EXPECT_EQ(boxen, std::vector<std::string>{"Programm-Beschreibung nicht vorhanden : NIXDA 1071 904 "});
  EXPECT_FALSE(vorhanden("zolmerr.dat"));
  EXPECT_TRUE(p.programme.empty());
}

/* ------------------------------------------------------------ errors */

TEST_F(Generierung, FehlerLassenDieAlteQuelleStehen) {
  g.unbeaufsichtigt = true;
  dtest::spit(ordner + "fehler.c", "/* the last good generation */\n");
  EXPECT_EQ(generieren(argumente("FEHLER")), 1);
  EXPECT_EQ(datei("fehler.c"), "/* the last good generation */\n");
  for (const char* rest : {"fehler.c2", "fehler.h2"}) EXPECT_FALSE(vorhanden(rest)) << rest;
  EXPECT_TRUE(namen_mit(std::string(".~") + std::to_string(win::current_process_id())).empty());
  EXPECT_EQ(fehlerliste(), "FEHLER     Fehler 116: Hier nicht erlaubtes reserviertes Wort\r\n");
  EXPECT_EQ(marken(), "FEHLER*");
  /* a default index file without description */
  EXPECT_EQ(generieren(argumente("OHNEDAT")), 1);
  EXPECT_EQ(fehlerliste(), "OHNEDAT    Datei-Beschreibung nicht vorhanden: LAGER   \r\n");
  EXPECT_FALSE(vorhanden("ohnedat.c"));
}

TEST_F(Generierung, MitZuschauerEineBoxOhneListe) {
  EXPECT_EQ(generieren(argumente("OHNEDAT")), 1);
  EXPECT_EQ(boxen, std::vector<std::string>{"Datei-Beschreibung nicht vorhanden: LAGER   "});
  EXPECT_EQ(fehlerliste(), ""); /* created empty, nothing in it */
  EXPECT_EQ(marken(), "OHNEDAT*");
}

/* ------------------------------------------------------------ several programs */

TEST_F(Generierung, FolgeprogrammeUndDoppelteNamen) {
  gen::schritte_setzen(&kMitBatch);
  /* HAUPT calls UNTER and chains to ZOCONFIG, which calls UNTER too: the
  ** second UNTER is generated under the name of its list position */
  p.folgen["HAUPT"] = {{"UNTER", 1}, {"ZOCONFIG", 0}};
  p.folgen["ZOCONFIG"] = {{"UNTER", 3}};
  gen::Argumente a = argumente("HAUPT");
  a.optionen[0] = a.optionen[1] = a.optionen[6] = 'J';
  a.optionen.replace(7, 6, "RxJJ2-");
  a.optionen[2] = 'S';
  EXPECT_EQ(generieren(a), 0) << fehlerliste();
  EXPECT_EQ(p.programme, (std::vector<std::string>{"HAUPT", "UNTER", "ZOCONFIG", "zolmc4"}));
  for (const char* f : {"haupt.c", "unter.c", "zoconfig.c", "zolmc4.c"}) EXPECT_TRUE(vorhanden(f)) << f;
  EXPECT_EQ(marken(), "HAUPT ,UNTER ,ZOCONFIG ,zolmc4 ");
  /* the sub-programs got their main program's files */
  EXPECT_EQ(p.hauptprogramm["UNTER"], "HAUPT");
  EXPECT_EQ(p.dateien["UNTER"], std::vector<std::string>{"KUNDEN"});
  EXPECT_EQ(p.hauptprogramm["zolmc4"], "ZOCONFIG");
  EXPECT_EQ(g.letzte_programmliste[1].option7, 'J');
  EXPECT_EQ(p.script, 1);
  /* options 8..13: the first program's from the option string, a follow-up
  ** program's from its own GG record (a sub-program takes colour switch,
  ** date format and separator and integer width from its main program's),
  ** or from argument 10 without one */
  EXPECT_EQ(p.optionen["HAUPT"], "RxJJ2- SH daten/");
  EXPECT_EQ(p.optionen["UNTER"], "R*JN2- SE daten/");
  EXPECT_EQ(p.optionen["ZOCONFIG"], "F_NN1. SH daten/");
}

TEST_F(Generierung, OptionenDesDialogsJeProgramm) {
  /* option 6 "N": every later independent main program gets the set-up's
  ** per-program dialog; a dialog that stores nothing leaves the options */
  static gen::Schritte s = kSchritte;
  s.optionen_dialog = [](const std::string& programm, gen::Zustand& g) {
    p.dialoge.push_back(programm);
    if (programm == "ZOCONFIG") gen::gen_optionen("SEIyJJ3/N", "dlgpfad/", g);
  };
  gen::schritte_setzen(&s);
  p.folgen["HAUPT"] = {{"UNTER", 1}, {"ZOCONFIG", 0}, {"FEHLER", 0}};
  gen::Argumente a = argumente("HAUPT");
  a.optionen[0] = a.optionen[1] = 'J';
  a.optionen[5] = 'N';
  generieren(a);
  EXPECT_EQ(p.dialoge, (std::vector<std::string>{"ZOCONFIG", "FEHLER"}));
  EXPECT_EQ(p.optionen["HAUPT"], "F_NN1. LH daten/");
  EXPECT_EQ(p.optionen["ZOCONFIG"], "IyJJ3/ SE dlgpfad/");
  /* FEHLER's dialog stored nothing: options 3 and 4 stay as ZOCONFIG's
  ** dialog set them, options 8..13 are FEHLER's own (argument 10) */
  EXPECT_EQ(p.optionen["FEHLER"], "F_NN1. SE daten/");
}

TEST_F(Generierung, PruefmodusLiestDasHauptprogramm) {
  generieren(argumente("HAUPT"));
  gen::Argumente a = argumente("UNTER");
  a.modus = gen::kNurPruefen;
  a.optionen[4] = 'J';
  a.hauptprogramm = "HAUPT";
  generieren(a);
  EXPECT_EQ(p.hauptprogramm["UNTER"], "HAUPT");
  EXPECT_EQ(p.dateien["UNTER"], std::vector<std::string>{"KUNDEN"});
  EXPECT_TRUE(namen_mit(".c2").empty());
  EXPECT_FALSE(vorhanden("unter.c"));
}

TEST_F(Generierung, FehlerImUnterprogrammMarkiertAuchDasHauptprogramm) {
  p.folgen["HAUPT"] = {{"FEHLER", 1}};
  gen::Argumente a = argumente("HAUPT");
  a.optionen[1] = 'J';
  EXPECT_EQ(generieren(a), 1);
  EXPECT_EQ(marken(), "HAUPT*,FEHLER*");
  EXPECT_EQ(fehlerliste(), "FEHLER     Fehler 116: Hier nicht erlaubtes reserviertes Wort\r\n");
  EXPECT_TRUE(vorhanden("haupt.c"));
  EXPECT_FALSE(vorhanden("fehler.c"));
}

TEST_F(Generierung, EscImZweitenProgramm) {
  gen::schritte_setzen(&kMitBatch);
  p.folgen["HAUPT"] = {{"UNTER", 1}};
  p.esc_bei = "UNTER";
  gen::Argumente a = argumente("HAUPT", 22);
  a.optionen[1] = 'J';
  EXPECT_EQ(generieren(a), 1);
  EXPECT_TRUE(g.abgebrochen);
  EXPECT_TRUE(g.programmliste.empty());
  EXPECT_NE(fenster.find("Generierung wurde durch Taste ESC abgebrochen."), std::string::npos);
  /* the first program is whole, the second left nothing behind */
  EXPECT_NE(datei("haupt.c").find("static int __mac2()"), std::string::npos);
  for (const char* rest : {"unter.c", "unter.c2", "unter.h2"}) EXPECT_FALSE(vorhanden(rest)) << rest;
  EXPECT_EQ(p.batch, 0);
}

TEST_F(Generierung, FortschrittszeilenNachOption20) {
  generieren(argumente("HAUPT"));
  EXPECT_EQ(fenster, "HAUPT"); /* option 20 "N": the program's name alone */
  fenster.clear();
  gen::Argumente a = argumente("HAUPT");
  a.optionen[19] = 'J';
  generieren(a);
  /* each macro named as the compiler begins it */
  EXPECT_EQ(fenster,
            "HAUPT:    Daten werden gelesen\nHAUPT:    Macro: HAUPT.VORHER\nHAUPT:    Macro: HAUPT.NACHHER\n"
            "HAUPT:    Generieren Dateinamen\n");
}

TEST_F(Generierung, CompileBatchUndOption14) {
  gen::schritte_setzen(&kMitBatch);
  /* option 14: the run ends after a compile batch without errors */
  p.folgen["HAUPT"] = {{"UNTER", 1}};
  gen::Argumente a = argumente("HAUPT", 22);
  a.optionen[1] = a.optionen[13] = 'J';
  EXPECT_EQ(generieren(a), 0);
  EXPECT_EQ(p.batch, 1);
  p.batch_ergebnis = 1;
  EXPECT_EQ(generieren(a), 1);
}

/* ------------------------------------------------------------ locked libraries */

TEST_F(Generierung, GesperrteBeschreibung) {
  g.unbeaufsichtigt = true;
  ASSERT_TRUE(beschreibung_oeffnen(12, "haupt", 2).ok());
  EXPECT_EQ(generieren(argumente("HAUPT")), 1);
  EXPECT_EQ(fehlerliste(), "HAUPT      Programm ist gesperrt. Fehler  Datei ist exklusiv gesperrt.\r\n");
  EXPECT_FALSE(vorhanden("haupt.c"));
}

/* Another workstation edits HAUPT.VORHER (its directory record is locked):
** the run waits for the lock, and reads the macro once it is released or
** reports it when the lock wait runs out. */
TEST_F(Generierung, GesperrterMacroWirdAbgewartet) {
  zdesc::set_lock_wait(300);
  zdesc::MacroLibrary anderer;
  ASSERT_TRUE(zdesc::macrolib_open(anderer, dir, {22, 30}).ok());
  std::string satz;
  ASSERT_TRUE(zdesc::lib_read_locked(22, 1, gen::auffuellen("HAUPT.VORHER", 32), &satz).ok());
  g.unbeaufsichtigt = true;
  EXPECT_EQ(generieren(argumente("HAUPT")), 1);
  EXPECT_GT(pauses, 0);
  EXPECT_NE(fehlerliste().find("HAUPT      ZOLMMLIB.MCR-Lesefehler"), std::string::npos) << fehlerliste();
  on_pause = [] { zdesc::lib_unlock(22); };
  EXPECT_EQ(generieren(argumente("HAUPT")), 0) << fehlerliste();
  EXPECT_NE(datei("haupt.c").find("static int __mac1()"), std::string::npos);
  zdesc::macrolib_close(anderer);
}

/* A record of the macro text file that another program holds locked. */
TEST_F(Generierung, GesperrterTextsatzWirdAbgewartet) {
  zdesc::set_lock_wait(300);
  const int fd = win::sopen(ordner + "zolmmlib.mcr", win::OF_RDWR, win::SH_DENYNO);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(win::lock_range(fd, 0, 1 << 20, true, false), 0);
  g.unbeaufsichtigt = true;
  EXPECT_EQ(generieren(argumente("HAUPT")), 1);
  EXPECT_NE(fehlerliste().find("ZOLMMLIB.MCR-Lesefehler"), std::string::npos);
  static int offen;
  offen = fd;
  on_pause = [] { win::unlock_range(offen, 0, 1 << 20); };
  EXPECT_EQ(generieren(argumente("HAUPT")), 0);
  /* every record lock the run took is given back, the header's too */
  EXPECT_EQ(win::lock_range(fd, 0, 1 << 20, true, false), 0);
  win::close(fd);
}

}  // namespace
