/*
** The standard report generated without its dialog: the selection fields
** and the print button placed on the empty mask 3 of the program KUNDEN,
** the settings and report records in the program description and the
** three macros in the macro library, listed by zolm-dump and compared with
** golden texts; the checks of width and number; generating again.
*/
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "testsupport/shell.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/descriptions/tests/descfixture.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/werkbank.h"

namespace {

std::string fixture(const std::string& name) { return std::string(APPGEN_TESTDATA) + "/" + name; }

/* A golden text without its comment lines ("#" first). */
std::string golden(const std::string& name) {
  std::istringstream in(dtest::slurp(fixture(name)));
  std::string z, r;
  while (std::getline(in, z)) {
    if (!z.empty() && z[0] == '#') continue;
    r += z + "\n";
  }
  return r;
}

/* The [record] or [macro] blocks of a dump that hold `muss`. */
std::string bloecke(const std::string& dump, const std::string& muss) {
  std::istringstream in(dump);
  std::string z, block, r;
  auto fertig = [&] {
    if (!block.empty() && block.find(muss) != std::string::npos) r += block;
    block.clear();
  };
  while (std::getline(in, z)) {
    if (z == "[record]" || z == "[macro]") fertig();
    if (z == "[record]" || z == "[macro]" || !block.empty()) block += z + "\n";
  }
  fertig();
  return r;
}

class StandardReportTest : public dtest::DescTest {
 protected:
  void SetUp() override {
    DescTest::SetUp();
    for (std::string& p : zshell::werkbank().parameter) p.clear();
    for (const char* f : {"report_dateien.txt", "report_programm.txt"}) {
      const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--replace", fixture(f)});
      ASSERT_EQ(r.rc, 0) << r.err;
    }
    oeffnen();
    shown.clear();
  }
  void TearDown() override {
    schliessen();
    DescTest::TearDown();
  }
  void oeffnen() {
    zdesc::OpenOptions o;
    o.physical = "kunden";
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), dir, o).ok());
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), dir).ok());
    ASSERT_TRUE(zdesc::macrolib_open(bib, dir).ok());
  }
  void schliessen() {
    zdesc::macrolib_close(bib);
    zdesc::lib_close(zdesc::kZOLMPRGM);
    zdesc::lib_close(zdesc::kZOLMDLIB);
  }

  /* The empty 24 x 80 mask nr as the character-mode designer holds it. */
  void maske(int nr) {
    zp = std::make_unique<zmask::Maskenzustand>();
    zmask::Maskenzustand& z = *zp;
    z.maskennr = nr;
    z.masken_hoehe = 24;
    z.masken_breite = 80;
    zmask::masse_setzen(z);
    for (int i = 0; i <= zmask::kZeilenFeld; ++i) z.maskenzeile[i] = std::string(80, ' ');
    z.fenstermaske = "N";
  }

  /* Report 40 over KUNDE by key 0, width 80, all fields, UMSATZ summed. */
  zappgen::Reportwahl wahl() {
    zappgen::Reportwahl w;
    w.datei = "KUNDE";
    w.nummer = 40;
    w.ueberschrift = "Kundenliste";
    w.alle_felder = "J";
    zdesc::FileDescription d;
    EXPECT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "KUNDE", &d).ok());
    w.felder = zappgen::druckfelder_vorgeben(d, true);
    for (zappgen::Druckfeld& f : w.felder) {
      if (f.name == "UMSATZ") f.summe = "J";
    }
    return w;
  }

  zappgen::Ergebnis erzeugen(const zappgen::Reportwahl& w) {
    zappgen::Ziel ziel;
    ziel.programm = "KUNDEN";
    ziel.macros = &bib;
    return zappgen::standardreport_erzeugen(*zp, w, ziel);
  }

  std::string dump(const std::string& was) {
    schliessen();
    const dtest::Run r = dtest::run({ZOLM_DUMP, dir + "/" + was});
    EXPECT_EQ(r.rc, 0) << r.err;
    oeffnen();
    return r.out;
  }
  std::string daten(int nummer, const std::string& typ, int sub, int zeile) {
    std::string satz;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nummer, typ, sub, zeile, &satz, &da);
    return da ? zshell::ohne_blanks_hinten(zdesc::prog_data(satz)) : "(fehlt)";
  }
  std::string feldname(int nummer, const std::string& typ, int sub, int zeile) {
    std::string satz;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRGM, nummer, typ, sub, zeile, &satz, &da);
    return da ? zshell::ohne_blanks_hinten(zdesc::get(*zdesc::library_def(zdesc::kZOLMPRGM), satz, "field"))
              : "(fehlt)";
  }

  /* The master-data program ERFASSEN over `datei` on mask 3 (the library
  ** "erfassen" that report_erfassen.txt loaded), generated as the
  ** workbench's F7 does; then ERFASSEN and KUNDEN generated and built. */
  void erfassen_und_bauen(const std::string& datei) {
    zdesc::OpenOptions o;
    o.physical = "erfassen";
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), dir, o).ok());
    ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMDLIB, *zdesc::library_def(zdesc::kZOLMDLIB), dir).ok());
    ASSERT_TRUE(zdesc::macrolib_open(bib, dir).ok());
    maske(3);
    zappgen::Stammdatenwahl s;
    s.datei = datei;
    s.art = "2";
    zappgen::vorgaben_setzen(s, false);
    s.auswahl = "N";
    zappgen::Ziel ziel;
    ziel.programm = "ERFASSEN";
    ziel.macros = &bib;
    ASSERT_EQ(zappgen::stammdaten_erzeugen(*zp, s, ziel).meldung, "");
    ASSERT_TRUE(zmask::zeilen_schreiben(*zp).ok());
    ASSERT_TRUE(zmask::at_saetze_schreiben(*zp).ok());
    schliessen();
    std::string out;
    const std::string cd = "cd '" + dir + "' && ";
    for (const char* p : {"ERFASSEN", "KUNDEN"}) {
      ASSERT_EQ(zolm_test::shell(cd + ZOLM_GENERATE + " --quiet " + p + " && " + ZOLM_BATCH + " zolmcc.bat", &out), 0)
          << out;
    }
    std::filesystem::create_directories(dir + "/daten");
  }

  /* One headless run of a built program in the folder daten. */
  void lauf(const std::string& programm, const std::string& skript) {
    const std::string daten = dir + "/daten";
    dtest::spit(daten + "/skript.txt", skript);
    std::string out;
    const int rc = zolm_test::shell("cd '" + daten + "' && ZOLM_DISPLAY=headless ZOLM_SCRIPT=skript.txt "
                                    "ZOLM_SNAPSHOTS=. ../" + programm + ".exe",
                                    &out);
    EXPECT_EQ(rc, 0) << out;
  }

  zdesc::MacroLibrary bib;
  std::unique_ptr<zmask::Maskenzustand> zp;
};

/* Report 40 of KUNDEN on the empty mask 3: the from/to block of KDNR, the
** output file, the preview box and the print button on the mask; the title
** line padded to 56 before "&&&&&&&& &&&&& Seite $$#" with DATEG$ at 57,
** TIME$ at 66 and PAGE at 78; records and macros equal their golden texts. */
TEST_F(StandardReportTest, ReportOnEmptyMaskEqualsGolden) {
  maske(3);
  const zappgen::Ergebnis e = erzeugen(wahl());
  ASSERT_EQ(e.meldung, "");
  const zmask::Maskenzustand& z = *zp;
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[3]), "Von Kdnr  $$$$$#");
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[5]), "Bis Kdnr  $$$$$#");
  EXPECT_EQ(z.maskenzeile[10], "Ausgabe in Datei  " + std::string(40, '&') + std::string(22, ' '));
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[12]), " &" + std::string(26, ' ') + std::string(20, '&'));
  struct Soll {
    int zeile, spalte;
    const char* name;
    const char* art;
    const char* beschriftung;
  };
  const Soll soll[] = {{3, 11, "KDNR", "D", ""},
                       {5, 11, "REP_BIS_1", "H", ""},
                       {10, 19, "REP_DATEI$", "H", ""},
                       {12, 2, "REP_DRUCK_VORSCHAU$", "C", "Druck-Vorschau"},
                       {12, 29, "", "B", "&Druck starten"}};
  ASSERT_EQ(z.feldanzahl, 5);
  for (int i = 1; i <= 5; ++i) {
    const std::string& t = z.at_texte[i];
    const Soll& s = soll[i - 1];
    EXPECT_EQ(zmask::at_number(t, zmask::at_row), s.zeile) << i;
    EXPECT_EQ(zmask::at_number(t, zmask::at_col), s.spalte) << i;
    EXPECT_EQ(zshell::ohne_blanks_hinten(zmask::at_get(t, zmask::at_field)), s.name) << i;
    EXPECT_EQ(zmask::at_get(t, zmask::at_kind), s.art) << i;
    EXPECT_EQ(t.size() > 303 ? t.substr(303) : std::string(), s.beschriftung) << i;
  }
  EXPECT_EQ(zshell::ohne_blanks_hinten(zmask::at_get(z.at_texte[5], zmask::at_macro_after)), "KUNDEN.REPORT.3");

  EXPECT_EQ(daten(40, "K1", 1, 0), std::string("Kundenliste") + std::string(45, ' ') + "&&&&&&&& &&&&& Seite $$#");
  EXPECT_EQ(feldname(40, "0K", 1, 57), "DATEG$");
  EXPECT_EQ(feldname(40, "0K", 1, 66), "TIME$");
  EXPECT_EQ(feldname(40, "0K", 1, 78), "PAGE");

  ASSERT_TRUE(zmask::zeilen_schreiben(*zp).ok());
  ASSERT_TRUE(zmask::at_saetze_schreiben(*zp).ok());
  const std::string programm = dump("kunden");
  EXPECT_EQ(bloecke(programm, "number = 040"), golden("report_40.txt"));
  EXPECT_EQ(bloecke(programm, "type = \"RP\""), golden("report_rp.txt"));
  const std::string macros = dump("zolmmlib.mcr");
  EXPECT_EQ(bloecke(macros, "KUNDEN.REPORT."), golden("report_macros.txt"));
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "KUNDEN.REPORT.3", &zeilen, &err), 0);
  EXPECT_EQ(zeilen.size(), 31u);
}

/* Widths 31 and 256 are refused, 32 and 255 accepted; at width 120 PAGE
** stands at column 118: a record of type "1K" at line 18, and the layout
** lines have a second piece. */
TEST_F(StandardReportTest, WidthLimitsAndWideHead) {
  const struct {
    int breite;
    bool gut;
  } faelle[] = {{31, false}, {32, true}, {255, true}, {256, false}};
  for (const auto& f : faelle) {
    shown.clear();
    EXPECT_EQ(zappgen::reportbreite_pruefen(f.breite).empty(), f.gut) << f.breite;
    EXPECT_EQ(shown.empty(), f.gut) << f.breite;
  }
  EXPECT_EQ(shown, std::vector<std::string>{"Zulässige Werte: 32 ... 255"});

  maske(3);
  zappgen::Reportwahl w = wahl();
  w.breite = 120;
  ASSERT_EQ(erzeugen(w).meldung, "");
  EXPECT_EQ(feldname(40, "1K", 1, 18), "PAGE");
  EXPECT_EQ(feldname(40, "0K", 1, 97), "DATEG$");
  EXPECT_NE(daten(40, "K2", 1, 0), "(fehlt)");
  EXPECT_EQ(zdesc::rr_parse(daten(40, "RR", 0, 0)).width, 120);
}

/* A report number held by a mask or by a dialog is refused and the
** dialog's records stay; generating again replaces every record of the
** report, a description included; a list without sums ends with an end
** section of one empty line. */
TEST_F(StandardReportTest, NumbersAndRegeneration) {
  maske(3);
  zappgen::Reportwahl w = wahl();
  const struct {
    int nummer;
    const char* meldung;
  } belegt[] = {{1, "Die Nummer 1 ist bereits für eine Maske vergeben."},
                {50, "Die Nummer 50 ist bereits für einen Dialog vergeben."}};
  for (const auto& b : belegt) {
    w.nummer = b.nummer;
    shown.clear();
    EXPECT_EQ(win::oem_to_utf8(erzeugen(w).meldung), b.meldung);
    EXPECT_EQ(shown, std::vector<std::string>{b.meldung});
  }
  EXPECT_EQ(daten(50, "DK", 1, 0), "DIALOG 50");
  EXPECT_EQ(zp->feldanzahl, 0);

  w.nummer = 40;
  ASSERT_EQ(erzeugen(w).meldung, "");
  std::string rb = zdesc::rb_record(40, "Vom Designer");
  ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, rb).ok());
  bool vorhanden = false;
  EXPECT_EQ(zappgen::reportnummer_pruefen(zdesc::kZOLMPRGM, 40, &vorhanden), "");
  EXPECT_TRUE(vorhanden);

  /* again, with NAME$ alone and no sums */
  maske(3);
  for (zappgen::Druckfeld& f : w.felder) {
    if (f.name != "NAME$") f = zappgen::Druckfeld();
  }
  ASSERT_EQ(erzeugen(w).meldung, "");
  EXPECT_EQ(daten(40, "RB", 0, 0), "(fehlt)");
  EXPECT_EQ(feldname(40, "0E", 2, 39), "(fehlt)");
  EXPECT_EQ(feldname(40, "0D", 1, 1), "NAME$");
  EXPECT_EQ(feldname(40, "0D", 1, 8), "(fehlt)");
  const zdesc::ReportHead h = zdesc::rr_parse(daten(40, "RR", 0, 0));
  EXPECT_EQ(h.lines[0], 4);
  EXPECT_EQ(h.lines[1], 1);
  EXPECT_EQ(h.lines[3], 1);
  EXPECT_EQ(daten(40, "D1", 1, 0), std::string(30, '&'));
}

/* The print field list edited in its work file: KDNR's line cleared,
** UMSATZ given a heading of its own, no sum and a page break on its change, and
** the list read back compacted is what the report prints. The work file
** lies in a folder of its own and nothing of it is left afterwards. */
TEST_F(StandardReportTest, EditedPrintFieldListMakesTheReport) {
  maske(3);
  zappgen::Reportwahl w = wahl();
  zappgen::Arbeitsdatei a;
  ASSERT_EQ(zappgen::arbeitsdatei_anlegen(a, w.felder), "");
  ASSERT_EQ(a.zeilen, 3);
  EXPECT_TRUE(win::is_directory(a.ordner));
  EXPECT_EQ(zappgen::druckfeld_belegt(a, "UMSATZ", 1), 3);
  EXPECT_EQ(zappgen::druckfeld_belegt(a, "UMSATZ", 3), 0);
  ASSERT_EQ(zappgen::druckzeile_schreiben(1, zappgen::Druckfeld()), "");
  zappgen::Druckfeld u;
  ASSERT_TRUE(zappgen::druckzeile_lesen(3, &u));
  EXPECT_EQ(u.name, "UMSATZ");
  EXPECT_EQ(u.summe, "J");
  u.summe = "N";
  u.gruppe = "J";
  u.ueberschrift = "Umsatz Euro";
  ASSERT_EQ(zappgen::druckzeile_schreiben(3, u), "");
  w.felder = zappgen::druckliste_lesen(a);
  const std::string ordner = a.ordner, name = a.name;
  zappgen::arbeitsdatei_entfernen(a);
  EXPECT_FALSE(win::file_exists(ordner));
  EXPECT_FALSE(win::file_exists(name));
  ASSERT_EQ(w.felder.size(), 3u);
  EXPECT_EQ(w.felder[0].name, "NAME$");
  EXPECT_EQ(w.felder[1].name, "UMSATZ");
  EXPECT_EQ(w.felder[1].summe, "N");
  EXPECT_EQ(w.felder[1].gruppe, "J");
  EXPECT_EQ(w.felder[2].name, "");

  ASSERT_EQ(erzeugen(w).meldung, "");
  EXPECT_EQ(feldname(40, "0D", 1, 1), "NAME$");
  EXPECT_EQ(feldname(40, "0E", 2, 39), "(fehlt)") << "no sums";
  const std::string programm = dump("kunden");
  EXPECT_NE(bloecke(programm, "number = 040").find("Umsatz Euro"), std::string::npos);
  EXPECT_EQ(bloecke(programm, "number = 040").find("Kdnr"), std::string::npos);
}

/* Two workbenches at once: each makes its own work file in a folder of its
** own; removing one leaves the other and every file it did not make. */
TEST_F(StandardReportTest, TwoWorkbenchesUseTwoWorkFiles) {
  const std::vector<zappgen::Druckfeld> liste = wahl().felder;
  zappgen::Arbeitsdatei a, b;
  ASSERT_EQ(zappgen::arbeitsdatei_anlegen(a, liste), "");
  /* the other workbench is another process: its table of open files is
  ** its own, so this one's library is closed before the second is made */
  ASSERT_TRUE(zdesc::lib_close(zdesc::kZOLMHREP).ok());
  a.offen = false;
  int fd = -1;
  {
    const int pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      zappgen::Arbeitsdatei c;
      const bool gut = zappgen::arbeitsdatei_anlegen(c, liste).empty() && c.ordner != a.ordner &&
                       win::is_directory(a.ordner) && zappgen::druckliste_lesen(c)[2].name == "UMSATZ";
      zappgen::arbeitsdatei_entfernen(c);
      _exit(gut && win::is_directory(a.ordner) && !win::file_exists(c.ordner) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(zappgen::arbeitsdatei_anlegen(b, liste), "");
  EXPECT_NE(a.ordner, b.ordner);
  EXPECT_NE(a.name, b.name);
  const std::string fremd = dir + "/" + win::find_files(a.ordner, "*").front().name;
  fd = ::open(fremd.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);
  zappgen::arbeitsdatei_entfernen(b);
  EXPECT_TRUE(win::is_directory(a.ordner)) << "the other work file stays";
  EXPECT_TRUE(win::file_exists(fremd)) << "a file of the same name in the working folder stays";
  zappgen::arbeitsdatei_entfernen(a);
  EXPECT_FALSE(win::file_exists(a.ordner));
  EXPECT_TRUE(win::file_exists(fremd));
}

/* A mask too low for the two blocks, or one that takes no more fields,
** stops the generation with its message: what was placed stays, and no
** settings or report records are written. */
TEST_F(StandardReportTest, MaskTooSmallStopsTheGeneration) {
  const struct {
    int zeilen, felder_max;
    const char* meldung;
    int felder;
  } faelle[] = {
      {3, 50, "Diese Maske hat zuwenig Zeilen für die;Erzeugung der notwendigen Eingabefelder.;Es werden 4 Zeilen "
              "benötigt.", 0},
      {24, 3, "Es können nur maximal 3 Maskenfelder verarbeitet werden.", 3},
  };
  for (const auto& f : faelle) {
    maske(3);
    zp->masken_hoehe = f.zeilen;
    zmask::masse_setzen(*zp);
    zp->felder_max = f.felder_max;
    shown.clear();
    EXPECT_EQ(win::oem_to_utf8(erzeugen(wahl()).meldung), f.meldung);
    EXPECT_EQ(shown, std::vector<std::string>{f.meldung});
    EXPECT_EQ(zp->feldanzahl, f.felder);
    EXPECT_EQ(daten(3, "RP", 0, 0), "(fehlt)");
    EXPECT_EQ(daten(40, "RR", 0, 0), "(fehlt)");
  }
}

/* A key field whose name the macro language does not take stops the
** generation before anything is placed. */
TEST_F(StandardReportTest, KeyNameThatMacrosCannotTake) {
  maske(3);
  zappgen::Reportwahl w = wahl();
  w.datei = "TEILE";
  w.felder = {zappgen::Druckfeld{1, "TEIL.NR", "N", "N", "Teil-Nr"}};
  shown.clear();
  EXPECT_EQ(erzeugen(w).meldung, "Name TEILE.TEIL.NR ist im Macro nicht verwendbar");
  EXPECT_EQ(shown, std::vector<std::string>{"Name TEILE.TEIL.NR ist im Macro nicht verwendbar"});
  EXPECT_EQ(zp->feldanzahl, 0);
  EXPECT_EQ(zshell::ohne_blanks_hinten(zp->maskenzeile[3]), "");
  EXPECT_EQ(daten(40, "RR", 0, 0), "(fehlt)");
}

/* A key field of text whose name has no "$" (PLZ of ORTE): its "to"
** field on the mask and the data macro's bounds are the one text variable
** REP_BIS_1$, as the field's type makes FILE.PLZ a text in the macro. */
TEST_F(StandardReportTest, TextKeyFieldWithoutDollarHasOneToVariable) {
  maske(3);
  zappgen::Reportwahl w;
  w.datei = "ORTE";
  w.nummer = 40;
  w.ueberschrift = "Orte";
  w.alle_felder = "J";
  zdesc::FileDescription d;
  ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "ORTE", &d).ok());
  w.felder = zappgen::druckfelder_vorgeben(d, true);
  ASSERT_EQ(erzeugen(w).meldung, "");
  const zmask::Maskenzustand& z = *zp;
  EXPECT_EQ(zshell::ohne_blanks_hinten(z.maskenzeile[5]), "Bis Plz  &&&&&");
  ASSERT_GE(z.feldanzahl, 2);
  EXPECT_EQ(zshell::ohne_blanks_hinten(zmask::at_get(z.at_texte[2], zmask::at_field)), "REP_BIS_1$");
  std::vector<std::string> zeilen;
  zdesc::MacroError err;
  ASSERT_EQ(zdesc::macro_read(bib, "KUNDEN.REPORT.40.DATEN", &zeilen, &err), 0);
  std::string text;
  for (const std::string& l : zeilen) text += zshell::ohne_blanks_hinten(l) + "\n";
  EXPECT_NE(text.find("IF ORTE.PLZ > REP_BIS_1$ THEN ENDREP ENDIF\n"), std::string::npos) << text;
  EXPECT_NE(text.find("IF ORTE.PLZ < REP_BIS_1$ THEN QUIT ENDIF\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("REP_BIS_1 "), std::string::npos) << text;
}

/* The print macro sends the printer control codes before the REPORT line,
** one LPRINT per code group; blank groups give none. */
TEST(StandardReportMacros, PrinterCodes) {
  zappgen::Reportwahl w;
  w.datei = "KUNDE";
  w.nummer = 40;
  w.druckcodes = "027091   033   ";
  const std::vector<std::string> z = zappgen::report_druckmacro(w);
  ASSERT_EQ(z.size(), 34u);
  EXPECT_EQ(z[20], "LPRINT CHR$(27);");
  EXPECT_EQ(z[21], "LPRINT CHR$(91);");
  EXPECT_EQ(z[22], "LPRINT CHR$(33);");
  EXPECT_EQ(z[23], "REPORT #40");
}

}  // namespace

namespace {

/* The generated program KUNDEN with report 40 on its only mask, built in
** its UNIX form and run headless over two customers that a generated
** master-data program entered: the range 1 to 999999 and an output file
** entered, "&Druck starten" prints the report into that file, whose lines
** follow the layout: the title line with the date and time of printing
** and the page at its end, the column headings, the dashes, one line per
** customer under the headings and the sum of the turnover under its
** column. With "Von" and "Bis" left empty it prints every customer, from
** 5 with "Bis" empty those from 5 on. */
TEST_F(StandardReportTest, GeneratedProgramPrintsTheReport) {
  ASSERT_TRUE(zdesc::lib_delete(zdesc::kZOLMPRGM, zdesc::prog_key(1, "UE")).ok());
  ASSERT_TRUE(zdesc::lib_delete(zdesc::kZOLMPRGM, zdesc::prog_key(50, "DK", 1, 0)).ok());
  maske(3);
  ASSERT_EQ(erzeugen(wahl()).meldung, "");
  ASSERT_TRUE(zmask::zeilen_schreiben(*zp).ok());
  ASSERT_TRUE(zmask::at_saetze_schreiben(*zp).ok());
  /* the program that enters the customers */
  schliessen();
  const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--replace", fixture("report_erfassen.txt")});
  ASSERT_EQ(r.rc, 0) << r.err;
  ASSERT_NO_FATAL_FAILURE(erfassen_und_bauen("KUNDE"));
  const std::string daten = dir + "/daten";
  /* one customer per run: each starts on blank fields */
  lauf("erfassen", "type 17\nkey Enter\ntype Meier \"Bau\"\nkey Enter\ntype 1250,5\nkey Enter\nkey Alt+s\nkey Esc\n");
  lauf("erfassen", "type 4\nkey Enter\ntype Huber\nkey Enter\ntype 10\nkey Enter\nkey Alt+s\nkey Esc\n");
  /* the report with the range 1 to 999999, then with "Von" and "Bis" left
  ** empty (from the start to the end), then from 5 with "Bis" empty */
  const time_t vorher = std::time(nullptr);
  lauf("kunden", "type 1\nkey Enter\ntype 999999\nkey Enter\ntype liste.txt\nkey Enter\nkey Enter\nkey Enter\n"
                 "key Esc\n");
  const time_t nachher = std::time(nullptr);
  lauf("kunden", "key Enter\nkey Enter\ntype alle.txt\nkey Enter\nkey Enter\nkey Enter\nkey Esc\n");
  lauf("kunden", "type 5\nkey Enter\nkey Enter\ntype ab5.txt\nkey Enter\nkey Enter\nkey Enter\nkey Esc\n");
  auto lesen = [&](const std::string& name) {
    std::istringstream in(dtest::slurp(daten + "/" + name));
    std::vector<std::string> r;
    for (std::string z; std::getline(in, z);) {
      while (!z.empty() && (z.back() == ' ' || z.back() == '\r')) z.pop_back();
      r.push_back(z);
    }
    return r;
  };
  const std::vector<std::string> zeilen = lesen("liste.txt");
  ASSERT_GE(zeilen.size(), 8u) << dtest::slurp(daten + "/liste.txt");
  EXPECT_EQ(zeilen[0].substr(0, 56), "Kundenliste" + std::string(45, ' '));
  EXPECT_EQ(zeilen[0].size(), 80u) << zeilen[0];
  EXPECT_EQ(zeilen[0].substr(71), "Seite   1") << zeilen[0];
  /* DATEG$ from column 57 as dd.mm.yy with the year's last two digits
  ** (never the century), TIME$ from 66 as hh:mm: when the report ran */
  {
    std::tm t{};
    ASSERT_EQ(std::sscanf(zeilen[0].substr(56, 14).c_str(), "%2d.%2d.%2d %2d:%2d", &t.tm_mday, &t.tm_mon,
                          &t.tm_year, &t.tm_hour, &t.tm_min),
              5)
        << zeilen[0];
    std::tm a = *std::localtime(&vorher);
    EXPECT_EQ(t.tm_year, a.tm_year % 100) << zeilen[0];
    t.tm_year = a.tm_year;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    const time_t gedruckt = std::mktime(&t);
    EXPECT_GE(gedruckt, vorher - 60) << zeilen[0];
    EXPECT_LE(gedruckt, nachher) << zeilen[0];
  }
  EXPECT_EQ(zeilen[1], "");
  EXPECT_EQ(zeilen[2], "Kdnr   Name                           Umsatz");
  EXPECT_EQ(zeilen[3], std::string(80, '-'));
  /* the data line: KDNR in 1-6, NAME$ in 8-37, UMSATZ in 39-48 */
  auto zeile = [](const char* nr, const std::string& name, const char* umsatz) {
    std::string n = name;
    n.resize(30, ' ');
    return std::string(nr) + " " + n + " " + umsatz;
  };
  EXPECT_EQ(zeilen[4], zeile("     4", "Huber", "     10,00"));
  EXPECT_EQ(zeilen[5], zeile("    17", "Meier \"Bau\"", "   1250,50"));
  EXPECT_EQ(zeilen[6], "");
  EXPECT_EQ(zeilen[7], std::string(38, ' ') + "   1260,50");
  const std::vector<std::string> alle = lesen("alle.txt");
  ASSERT_GE(alle.size(), 8u) << dtest::slurp(daten + "/alle.txt");
  EXPECT_EQ(std::vector<std::string>(alle.begin() + 2, alle.begin() + 8),
            std::vector<std::string>(zeilen.begin() + 2, zeilen.begin() + 8));
  const std::vector<std::string> ab5 = lesen("ab5.txt");
  ASSERT_GE(ab5.size(), 7u) << dtest::slurp(daten + "/ab5.txt");
  EXPECT_EQ(ab5[4], zeile("    17", "Meier \"Bau\"", "   1250,50"));
  EXPECT_EQ(ab5[5], "");
  EXPECT_EQ(ab5[6], std::string(38, ' ') + "   1250,50");
  oeffnen();
}

}  // namespace

namespace {

/* The generated program KUNDEN with report 40 over ORTE, whose key field
** PLZ holds text though its name has no "$": places entered by a
** generated master-data program, the report from 10000 to 20000 prints
** the place within that range and not the one above it, the "Bis" typed
** on the mask being the bound the data macro compares with. */
TEST_F(StandardReportTest, GeneratedReportBoundsATextKeyWithoutDollar) {
  schliessen();
  /* both programs with ORTE as their file */
  for (const char* f : {"report_programm.txt", "report_erfassen.txt"}) {
    std::string text = dtest::slurp(fixture(f));
    const size_t p = text.find("name1 = \"KUNDE\"");
    ASSERT_NE(p, std::string::npos) << f;
    text.replace(p, 16, "name1 = \"ORTE\"");
    dtest::spit(dir + "/" + f, text);
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--replace", dir + "/" + f});
    ASSERT_EQ(r.rc, 0) << r.err;
  }
  oeffnen();
  ASSERT_TRUE(zdesc::lib_delete(zdesc::kZOLMPRGM, zdesc::prog_key(1, "UE")).ok());
  ASSERT_TRUE(zdesc::lib_delete(zdesc::kZOLMPRGM, zdesc::prog_key(50, "DK", 1, 0)).ok());
  maske(3);
  zappgen::Reportwahl w;
  w.datei = "ORTE";
  w.nummer = 40;
  w.ueberschrift = "Orte";
  w.alle_felder = "J";
  zdesc::FileDescription d;
  ASSERT_TRUE(zdesc::read_description(zdesc::kZOLMDLIB, "ORTE", &d).ok());
  w.felder = zappgen::druckfelder_vorgeben(d, true);
  ASSERT_EQ(erzeugen(w).meldung, "");
  ASSERT_TRUE(zmask::zeilen_schreiben(*zp).ok());
  ASSERT_TRUE(zmask::at_saetze_schreiben(*zp).ok());
  schliessen();
  ASSERT_NO_FATAL_FAILURE(erfassen_und_bauen("ORTE"));
  const std::string daten = dir + "/daten";
  lauf("erfassen", "type 10115\nkey Enter\ntype Berlin\nkey Enter\nkey Alt+s\nkey Esc\n");
  lauf("erfassen", "type 80331\nkey Enter\ntype Muenchen\nkey Enter\nkey Alt+s\nkey Esc\n");
  lauf("kunden", "type 10000\nkey Enter\ntype 20000\nkey Enter\ntype plz.txt\nkey Enter\nkey Enter\nkey Enter\n"
                 "key Esc\n");
  const std::string liste = dtest::slurp(daten + "/plz.txt");
  EXPECT_NE(liste.find("10115 Berlin"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("Muenchen"), std::string::npos) << liste;
  oeffnen();
}

}  // namespace
