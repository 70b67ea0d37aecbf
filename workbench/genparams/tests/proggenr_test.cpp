/*
** The generation dialog proggenr and the switches dialog proggen2, in this
** process on the headless display: the modules run under scripts on
** libraries of a folder of the test's own (zolm-load of the description
** layer's, the C emitters' and this folder's text fixtures), and are
** checked on their dumps, the parameter file, the description records and
** the arguments the generation run hands to the generator (a recording
** stub here; the real run is tested through zolmgen in zolmgen_test.cpp).
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/libsources.h"
#include "workbench/codegen/sources.h"
#include "workbench/genparams/proggen2.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/programmparameter.h"
#include "workbench/genparams/schalter.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("proggenr", genparam::proggenr);
  programm_eintragen("proggen2", genparam::proggen2);
}
}  // namespace zshell

namespace {

using namespace zshell;

std::string ordner() { return werkbank_test::ordner(); }

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> zeilen(const std::string& pfad) {
  std::vector<std::string> v;
  const std::string t = lesen(pfad);
  size_t a = 0;
  for (size_t e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) v.push_back(t.substr(a, e - a));
  return v;
}

using werkbank_test::kastentext;

/* A text with each run of blanks made one blank (the columns of a list). */
std::string einfach(const std::string& t) {
  std::string e;
  for (char c : t)
    if (c != ' ' || e.empty() || e.back() != ' ') e += c;
  return e;
}

/* The generator's arguments of every run, as the stub received them. */
std::vector<gen::Argumente>& laeufe() {
  static std::vector<gen::Argumente> v;
  return v;
}

int stub(const gen::Argumente& a) {
  laeufe().push_back(a);
  if (a.ergebnis) *a.ergebnis = 0;
  return 1;
}

int laden(const std::string& dir, const std::vector<std::string>& dateien) {
  std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir};
  argv.insert(argv.end(), dateien.begin(), dateien.end());
  win::SpawnOptions o;
  const int pid = win::spawn_process(argv, o);
  int code = -1;
  if (win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1) return -1;
  return code;
}

std::string fixture(const char* wo, const char* name) { return std::string(wo) + "/" + name; }

class Proggenr : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_proggenr_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    /* a generation run leaves the place of the next window */
    wx = wy = 0;
    hilf_frei = 0;
    static int nummer = 0;
    dir_ = ordner() + "/w" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    for (int n : {1, 2, 3, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    macrotext_schliessen();
    ASSERT_EQ(laden(dir_, {fixture(DESCR_TESTDATA, "zolmdlib.txt"), fixture(DESCR_TESTDATA, "zolmmlib.txt"),
                           fixture(DESCR_TESTDATA, "zolmhelp.txt"), fixture(GENPARAMS_TESTDATA, "kopf.txt"),
                           fixture(GENPARAMS_TESTDATA, "pdummy.txt"), fixture(CPROG_TESTDATA, "kunde.txt")}),
              0);
    Werkbank& b = werkbank();
    parameter_vorgaben();
    zustand_lesen();
    parameter(par::arbeitsverzeichnis) = dir_;
    parameter_zahl_setzen(par::gen_ziel, 22);
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    netzbetrieb_setzen();
    for (int n : {1, 2, 9, 10}) {
      __indop1(n);
      ASSERT_EQ(datopen[n], 1) << n;
    }
    ASSERT_EQ(macrotext_oeffnen(), 0);
    b.startverzeichnis = dir_;
    b.ziele.assign(1, Generierungsziel{});
    for (const Generierungsziel& z : {Generierungsziel{6, " Java", 23}, Generierungsziel{5, " WIN32: Win95/NT MS-VC++ 6.0", 22},
                                      Generierungsziel{2, " WINDOWS: MS-VC++ 1.x", 13}, Generierungsziel{1, " DOS: MS-VC++ 1.x", 6},
                                      Generierungsziel{1, " DOS: Watcom 16 Bit", 10},
                                      Generierungsziel{1, " DOS: Watcom 32 Bit Extender", 11}}) {
      b.ziele.push_back(z);
      b.ziele.back().name.resize(41, ' ');
    }
    b.autorun.clear();
    b.autocomp.clear();
    b.menuewahl = 6;
    b.generierung_ergebnis = 0;
    laeufe().clear();
    genparam::generator_setzen(stub);
    fest_setzen(genparam::dialog().programm, "");
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    genparam::generator_setzen(nullptr);
  }
  /* proggenr under a script. */
  static void dialog(const std::string& skript, int modus = 6) {
    werkbank().menuewahl = modus;
    win::automation::script_start_text(skript);
    EXPECT_EQ(genparam::proggenr(), 1);
  }
  std::string dir_;
};

/* The dialog's first mask: its texts, the target button's label, the
** parameter fields and buttons; Esc on the first field leaves it. */
TEST_F(Proggenr, TheMaskProgrammGenerator) {
  dialog("dump maske\nsnap maske\nkey Esc\n");
  const std::string d = werkbank_test::datei("maske.txt");
  for (const char* t : {"Programm-Generator", "Programm-Name", "Übernehmen Parameter von der letzten Generierung ?",
                        "Generieren alle Folgeprogramme (CHAIN/RUN) ?", "Fluchttaste ESC oder HOME ? (E/H)",
                        "Maskenhintergrund", "Datumsformat", "Trennzeichen bei Datum", "Füllzeichen für Leerstellen",
                        "F9=Gener&ierung für: WIN32: Win95/NT MS-VC++ 6.0", "F5 = Löschen zolmcc",
                        "F12 = Start Generator", "SF1 = Start Programm", "Pr&operties-Datei erzeugen (Java)"})
    EXPECT_NE(d.find(t), std::string::npos) << t << "\n" << d;
  EXPECT_NE(d.find(dir_), std::string::npos) << "the working directory in the top line";
}

/* The generation parameters of a program: KOPF's GG, CH, G2 and IX records
** taken field by field when its name is left; the generator reads the
** same fields of the same record. */
TEST_F(Proggenr, StoredParametersLoadFieldByField) {
  dialog("type KOPF\nkey Tab\ndump geladen\nkey Esc\nkey Esc\n");
  genparam::Dialog& d = genparam::dialog();
  struct Fall {
    const char* was;
    std::string ist, soll;
  } const kFaelle[] = {
      {"take-over", genparam::ja_nein(d.uebernehmen), "J"},
      {"sub-program", genparam::ja_nein(d.unterprogramm), "J"},
      {"main program", genparam::feld(d.hauptprogramm), "HAUPT   "},
      {"background", d.hintergrund_code, "I"},
      {"background text", genparam::feld(d.hintergrund), "INVERS"},
      {"fill", genparam::feld(d.fuellzeichen), "*"},
      {"date format", d.datumsformat_code, "2"},
      {"date text", genparam::feld(d.datumsformat), "MMTTJJJJ"},
      {"separator", genparam::feld(d.trennzeichen), "-"},
      {"test aid", genparam::ja_nein(d.testhilfe), "J"},
      {"bounds", genparam::ja_nein(d.feldgrenzen), "N"},
      {"colours", d.farben, "0714011501020304050607080910"},
      {"escape", genparam::feld(d.fluchttaste), "H"},
      {"integers", genparam::feld(d.ganzzahlen), "S"},
      {"overlay", genparam::ja_nein(d.overlay), "N"}, /* no overlays for a Win32 compiler */
      {"properties", genparam::ja_nein(d.properties), "N"},
      {"follow-up", ohne_blanks_hinten(genparam::feld(d.folgeprogramm)), "FOLGE"},
      {"path", ohne_blanks_hinten(genparam::feld(d.folgepfad)), "/daten/folge/"},
      {"index files", d.indexdateien, "KUNDEN  ARTIKEL " + std::string(48, ' ')},
  };
  for (const Fall& f : kFaelle) EXPECT_EQ(f.ist, f.soll) << f.was;
  EXPECT_EQ(zustand(zst::letzte_programme), "KOPF") << "moved to the front of the history";
  /* the generator's reader on the same description (with the libraries,
  ** which the workbench gives up for a generation) */
  for (int n : {1, 2, 10}) {
    (*__xiclose[n])(n);
    datopen[n] = 0;
  }
  macrotext_schliessen();
  gen::Bibliotheken bib;
  ASSERT_TRUE(gen::bibliotheken_oeffnen(bib, dir_).ok());
  const gen::Quellen q = gen::bibliotheken_routinen(bib);
  gen::Zustand g;
  gen::quellen_setzen(&q, g);
  gen::lauf_beginnen(22, g);
  g.pfad = dir_;
  g.programmname = "KOPF    ";
  ASSERT_EQ(gen::pbes_laden(g), 1);
  /* the generator keeps STANDARD (GG 51-54) first */
  EXPECT_EQ(g.farben[1] + g.farben[2] + g.farben[3] + g.farben[4] + g.farben[5] +
                g.farben[6] + g.farben[0],
            d.farben);
  EXPECT_EQ(g.folgeprogramm.substr(0, 5), "FOLGE");
  EXPECT_EQ(g.indexdateien, d.indexdateien);
  EXPECT_EQ(g.g2.substr(0, 13), "/daten/folge/");
  EXPECT_EQ(std::string(1, g.ganzzahlbreite), genparam::feld(d.ganzzahlen));
  gen::pbes_zu(g);
  gen::quellen_setzen(nullptr, g);
  gen::bibliotheken_schliessen(bib);
}

/* The read rules of GG, and the presets of a program without one. */
TEST_F(Proggenr, ReadRulesAndPresets) {
  genparam::Voreinstellungen v;
  v.hintergrund = "R";
  v.datumsformat = "3";
  v.farben = std::string(28, '1');
  genparam::Programmparameter p;
  std::string u = "J";
  genparam::parameter_anwenden(p, u, genparam::Kopfsaetze{}, v, true);
  EXPECT_EQ(u, "N");
  EXPECT_EQ(p.hintergrund, "R");
  EXPECT_EQ(p.datumsformat, "3");
  EXPECT_EQ(p.farben, v.farben);
  genparam::Kopfsaetze s;
  s.gg = std::string(108, ' ');
  s.gg.replace(26, 28, std::string(28, '0'));
  s.gg[54] = 'X';
  genparam::parameter_anwenden(p, u, s, v, true);
  EXPECT_EQ(p.feldgrenzen, "N") << "blank 26";
  EXPECT_EQ(p.overlay, "N") << "blank 57";
  EXPECT_EQ(p.fluchttaste, "E") << "X in 55";
  EXPECT_EQ(p.ganzzahlen, "L") << "blank 56";
  EXPECT_EQ(p.properties, "J") << "blank 58";
  EXPECT_EQ(p.farben, v.farben) << "28 zeros count as missing";
  EXPECT_EQ(p.hintergrund, "F");
  EXPECT_EQ(p.datumsformat, "1");
}

/* The name check: ZOLMX is refused with its message and the cursor stays;
** ZOLMSERV passes the check (and then has no description). */
TEST_F(Proggenr, NamesBeginningWithZolm) {
  dialog("type ZOLMX\nkey Tab\ndump zolmx\nkey Enter\nkey Esc\n");
  fest_setzen(genparam::dialog().programm, "");
  dialog("type ZOLMSERV\nkey Tab\ndump zolmserv\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("zolmx.txt").find("Programmname darf nicht mit ZOLM beginnen"), std::string::npos)
      << kastentext("zolmx.txt");
  EXPECT_NE(kastentext("zolmserv.txt").find("/zolmserv nicht vorhanden"), std::string::npos)
      << kastentext("zolmserv.txt");
  for (const char* n : {"ZOLMSERV", "ZOLMTH", "ZOLMTH32", "ZOLMTEST", "ZOLMREP1", "ZOLMREP2", "ZOLMJAVA", "ZOLMGEN",
                        "KUNDE", "ZOL"})
    EXPECT_TRUE(programmname_erlaubt(n)) << n;
  for (const char* n : {"ZOLMX", "ZOLMREP3", "ZOLM"}) EXPECT_FALSE(programmname_erlaubt(n)) << n;
}

/* F6: mask "Generator-Parameter": an MS-DOS stack of 5000 is refused with
** "Mindestgröße ist 6000", a Java memory of 100 becomes 128, and F12 writes
** the parameter file of 207 lines with the new values on their lines. */
TEST_F(Proggenr, GeneratorParametersAreCheckedAndSaved) {
  /* Enter would press the default button "F12 = &Speichern": Tab moves */
  dialog("key F6\ndump parameter\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntype 3\n"
         "type 15\nkey Tab\ntype 40\nkey Tab\ntype 5000\nkey Tab\ndump stack\nkey Enter\ntype 7000\nkey Tab\n"
         "type 9000\nkey Tab\ntype 30000\nkey Tab\n"
         "key Alt+v\ntype 100\nkey Tab\ndump java\nkey Esc\nkey F12\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("parameter.txt").find("Generator-Parameter"), std::string::npos);
  EXPECT_NE(kastentext("stack.txt").find("Mindestgröße ist 6000"), std::string::npos) << kastentext("stack.txt");
  const std::vector<std::string> p = zeilen(dir_ + "zol4dat.dat");
  ASSERT_EQ(p.size(), 207u);
  EXPECT_EQ(p[116 - 1], "3") << "compiler code";
  EXPECT_EQ(p[3 - 1], "15");
  EXPECT_EQ(p[4 - 1], "40");
  EXPECT_EQ(p[182 - 1], "7000");
  EXPECT_EQ(p[183 - 1], "9000");
  EXPECT_EQ(p[207 - 1], "30000");
  EXPECT_NE(werkbank_test::datei("java.txt").find("128"), std::string::npos) << "100 raised to 128";
}

/* The unattended generation ZOLMAUTORUN=LIB: the typed keys change to the
** folder of ZOLMPATH, take PDUMMY, the target named by ZOLMAUTOCOMP, the
** generator parameters and the options, and reach the generator; the run
** ends the dialog with its result. */
TEST_F(Proggenr, UnattendedLibGenerationReachesTheGenerator) {
  const std::string anderer = ordner() + "/autopfad/";
  fs::remove_all(anderer); /* a run of this test before (a repeat) left its library */
  fs::create_directories(anderer);
  ASSERT_EQ(laden(anderer, {fixture(DESCR_TESTDATA, "zolmdlib.txt"), fixture(DESCR_TESTDATA, "zolmmlib.txt"),
                            fixture(DESCR_TESTDATA, "zolmhelp.txt"), fixture(GENPARAMS_TESTDATA, "pdummy.txt")}),
            0);
  /* the path as the other system writes it: drive letter, backslashes */
  std::string dos = "C:" + anderer;
  for (char& c : dos) c = c == '/' ? '\\' : c;
  win::set_env("ZOLMPATH", dos);
  werkbank().autorun = "LIB";
  werkbank().autocomp = " dos: watcom 16 bit ";
  werkbank().generierung_ergebnis = 1;
  /* the typed keys carry the whole run: the script has nothing to do, and
  ** a run that waited for a key would end the process at its end */
  dialog("");
  win::set_env("ZOLMPATH", "");
  ASSERT_EQ(laeufe().size(), 1u);
  const gen::Argumente& a = laeufe()[0];
  EXPECT_EQ(a.programm, "PDUMMY");
  EXPECT_EQ(a.ziel, 10);
  EXPECT_EQ(a.pfad, anderer);
  EXPECT_EQ(a.modus, 6);
  /* "JNJ": the take-over ticked, no follow-ups, all sub-programs; PDUMMY
  ** has no GG record, so loading its parameters unticks the take-over */
  EXPECT_EQ(a.optionen.substr(0, 2), "NJ") << a.optionen;
  EXPECT_EQ(a.optionen[5], 'N') << a.optionen;
  EXPECT_EQ(a.optionen[17], 'J') << "optimise typed J";
  EXPECT_EQ(a.optionen[13], 'N') << "compile automatically typed N";
  EXPECT_EQ(werkbank().generierung_ergebnis, 0);
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), anderer);
}

/* The program list: 1000 descriptions with their texts read for the lines
** shown; typing two letters jumps to the first program beginning with them;
** the history keeps the chosen program first. With the four fixtures the
** folder holds exactly 1000 descriptions, the most the list takes. */
TEST_F(Proggenr, ProgramListAndHistory) {
  for (int i = 0; i < 996; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "P%03d", i);
    const std::string name = n;
    if (genparam::beschreibung_oeffnen(dir_, name) != 0) {
      zdesc::OpenOptions o;
      o.share = 1;
      o.physical = std::string("p") + (n + 1);
      ASSERT_TRUE(zdesc::lib_open(3, *zdesc::library_def(zdesc::kZOLMPRGM), dir_, o).ok());
    }
    int a = 0, b = 0;
    ASSERT_EQ(genparam::satz_schreiben("PB", "Programm " + name, a, b), 0);
    genparam::beschreibung_schliessen();
  }
  zustand(zst::letzte_programme) = "PDUMMY";
  dialog("key F2\ndump liste\ntype P5\ndump gesucht\nkey Enter\nkey Esc\nkey Esc\n");
  const std::string liste = einfach(kastentext("liste.txt"));
  EXPECT_EQ(liste.find("maximal"), std::string::npos) << "1000 descriptions are not too many";
  EXPECT_NE(liste.find("KOPF Kopfsätze der Generierung"), std::string::npos) << liste;
  const std::string gesucht = einfach(kastentext("gesucht.txt"));
  EXPECT_NE(gesucht.find("P500 Programm P500"), std::string::npos) << gesucht;
  EXPECT_EQ(zustand(zst::letzte_programme), "P500");
  EXPECT_EQ(zustand(static_cast<zst::Zeile>(zst::letzte_programme + 1)), "PDUMMY");
}

/* F8: the switches; "BELL" unticked on page 1 and saved: the SC record has
** a blank at data position 2 and "X" at the other 107; page 2 has 28 boxes.
** Their check boxes hold "X" and a blank; the workbench's "J" and "N" are
** back afterwards. */
TEST_F(Proggenr, SwitchesAreSavedByPosition) {
  zo_check_y = 'J';
  zo_check_n = 'N';
  /* BELL is the fifth box in name order */
  dialog("type KOPF\nkey Tab\nkey F8\nkey PgDn\ndump seite2\nkey PgUp\nkey Down\nkey Down\nkey Down\nkey Down\n"
         "key Space\nkey F12\nkey Esc\nkey Esc\n");
  int kaesten = 0;
  const std::string s2 = werkbank_test::datei("seite2.txt");
  /* page 2 runs on its own window level above page 1: its boxes follow
  ** the current level's line of the dump */
  const size_t oben = s2.find(" current title ");
  ASSERT_NE(oben, std::string::npos) << s2;
  for (size_t a = oben; (a = s2.find("kind checkbox", a)) != std::string::npos; ++a) ++kaesten;
  EXPECT_EQ(kaesten, 28) << s2;
  const genparam::Schalterstand st = genparam::schalter_lesen(dir_, "KOPF");
  ASSERT_TRUE(st.gelesen);
  std::string soll(86, 'X');
  soll[1] = ' ';
  EXPECT_EQ(st.werte, soll);
  ASSERT_EQ(genparam::beschreibung_oeffnen(dir_, "KOPF"), 0);
  std::string daten;
  ASSERT_TRUE(genparam::satz_lesen("SC", daten));
  genparam::beschreibung_schliessen();
  EXPECT_EQ(daten, soll + std::string(22, 'X'));
  EXPECT_EQ(zo_check_y, 'J');
  EXPECT_EQ(zo_check_n, 'N');
  zo_check_y = 'X';
  zo_check_n = ' ';
}

/* The relink lines of a sub-program generated alone, per target. */
TEST_F(Proggenr, RelinkLinesPerTarget) {
  struct Fall {
    int ziel;
    std::vector<std::string> zeilen;
  } const kFaelle[] = {
      {6, {"link </app/haupt.inp"}},
      {13, {"link </app/haupt.inp", "rc -K /app/haupt.rc /app/haupt.exe"}},
      {11, {"wlink @/app/haupt.inp"}},
      {16, {"wlink @/app/haupt.inp", "wrc -K /app/haupt.rc /app/haupt.exe"}},
      {18, {"wlink @/app/haupt.inp", "wrc -K -bt=nt /app/haupt.rc /app/haupt.exe"}},
      {22, {"link @/app/haupt.inp"}},
      {9, {"bcc -mh -Qx=1024 @/app/haupt.inp"}},
      {15, {"bcc -Ff=9 -W -w- -ml -k- -N -K -Qx=1024 @/app/haupt.inp", "rc -K /app/haupt.rc /app/haupt.exe"}},
      {19, {"bcc32 -W -w- -k- -N -K @/app/haupt.inp", "brc32 -K /app/haupt.rc /app/haupt.exe"}},
      {23, {"jar -uvf /app/Haupt.jar -C /app/ Unter.class"}},
      {24, {"jar -uvf /app/Haupt_2T.jar -C /app/ Unter_2T.class"}},
      {7, {}},
      {21, {}},
  };
  for (const Fall& f : kFaelle) EXPECT_EQ(genparam::bindezeilen(f.ziel, "/app/", "HAUPT", "UNTER"), f.zeilen) << f.ziel;
  EXPECT_EQ(genparam::bindezeilen(22, "/mein ordner/", "HAUPT", "UNTER"),
            std::vector<std::string>{"link @\"/mein ordner/haupt.inp\""})
      << "a folder with a blank is quoted";
}

/* A sub-program generated alone with "Einzeln generierte Unterprogramme
** linken ?": the generation appends the relink lines of its main program
** and the two "if errorlevel 1" lines to the compile batch of the current
** folder. */
TEST_F(Proggenr, ASubProgramGeneratedAloneAppendsItsRelinkLines) {
  parameter_ja_setzen(par::unterprogramme_binden, true);
  parameter_ja_setzen(par::auto_compilieren, false);
  const std::string batch = ordner() + "/zolmcc.bat";
  std::ofstream(batch, std::ios::binary) << "cl kopf.c\r\n";
  /* KOPF is a sub-program of HAUPT; without the automatic compile the run
  ** waits for F10 or another key */
  dialog("type KOPF\nkey Tab\nkey F12\nkey Esc\nkey Esc\n");
  parameter_ja_setzen(par::unterprogramme_binden, false);
  ASSERT_EQ(laeufe().size(), 1u);
  EXPECT_EQ(lesen(batch), "cl kopf.c\r\nlink @" + dir_ + "haupt.inp\r\nif errorlevel 1 echo on\r\n"
                          "if errorlevel 1 pause --FEHLER--\r\n");
  std::remove(batch.c_str());
}

/* F5 empties the three compile batch files of the current folder and
** makes those that are missing (its message closes by itself). */
TEST_F(Proggenr, F5EmptiesTheCompileBatches) {
  const std::string o = ordner() + "/";
  std::ofstream(o + "zolmcc.bat") << "cl kunde.c\r\n";
  std::ofstream(o + "zolmcc") << "cc kunde.c\n";
  std::remove((o + "zolmcc.cmd").c_str());
  dialog("key F5\nkey Esc\n");
  for (const char* n : {"zolmcc.bat", "zolmcc", "zolmcc.cmd"}) {
    EXPECT_TRUE(fs::exists(o + n)) << n;
    EXPECT_EQ(lesen(o + n), "") << n;
  }
}

}  // namespace
