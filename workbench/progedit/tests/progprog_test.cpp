/*
** The program description manager progprog in this process on the
** headless display: the module runs under scripts on libraries of a folder
** of the test's own (zolm-load of text fixtures) and is checked on its
** dumps, on the files of the folder and on zolm-dump of the description.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/programmliste.h"
#include "workbench/progedit/tests/progedit_test.h"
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
/* The workbench's end comes only when a script ran out while the module
** still waited: the test process must not end as if it passed. */
int progende_unerwartet() {
  std::fprintf(stderr, "the workbench was ended: the module waited for more input than its script had\n");
  std::_Exit(3);
}
int g_dialog_modus = 0;
int progdial_aufgezeichnet() {
  g_dialog_modus = zshell::werkbank().menuewahl;
  return 1;
}
}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progende", progende_unerwartet);
  zmask::designer_anmelden();
  programm_eintragen("progprog", zprog::progprog);
  programm_eintragen("progdial", progdial_aufgezeichnet);
}
}  // namespace zshell

namespace {

using namespace zshell;
using werkbank_test::kastentext;

using progedit_test::laden;

class Progprog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progprog_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    bell_fl = 1;
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/p" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    progedit_test::werkbank_einrichten(dir_, std::string(PROGEDIT_TESTDATA) + "/nummern.txt");
    if (HasFatalFailure()) return;
    zprog::Verwaltung& v = zprog::verwaltung();
    if (v.programm) {
      for (STRING s : {v.programm, v.beschreibung, v.maskentext, v.ueberschrift}) fest_setzen(s, "");
      v.maskennr = v.zeilen = v.spalten = 0;
    }
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zprog::beschreibung_schliessen();
  }
  static void starten(const std::string& skript, int wahl = 41) {
    werkbank().menuewahl = wahl;
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    EXPECT_EQ(zprog::progprog(), 1);
  }
  /* Macro nr of the module run under the script, on the description of
  ** program name (open as file 3). */
  void macro(const std::string& name, int nr, const std::string& skript) {
    zprog::Verwaltung& v = zprog::verwaltung();
    zprog::modul();
    if (!v.programm) {
      /* the variables exist once the module ran */
      starten("key Esc\n");
    }
    fest_setzen(v.programm, name);
    ASSERT_TRUE(zprog::beschreibung_oeffnen());
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    zshell::macros(zprog::modul(), nr);
  }
  std::string dump(const std::string& name) { return progedit_test::dump(dir_ + name); }
  bool da(const std::string& datei) { return fs::exists(dir_ + datei); }
  std::string dir_;
};

/* A new program: "N" to the create question leaves no file behind, "J"
** creates the three files in lower case. */
TEST_F(Progprog, CreateAsksAndNoLeavesNoFile) {
  starten("type TEST1\nkey Enter\ndump frage\nkey Tab\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find("Programm " + zshell::gross(dir_) + "TEST1 nicht vorhanden. Anlegen ?"),
            std::string::npos)
      << kastentext("frage.txt");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_FALSE(da(f)) << f;
  starten("type TEST1\nkey Enter\nkey Enter\ndump offen\nsnap offen\nkey Esc\nkey Esc\n");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_TRUE(da(f)) << f;
}

}  // namespace

namespace {

/* What button i of the key bar shows: its icon file. */
std::string dstest_knopf(const std::string& dump, int i) {
  const std::string kopf = "    button " + std::to_string(i) + " ";
  const size_t s = dump.find(kopf);
  if (s == std::string::npos) return {};
  const std::string z = dump.substr(s, dump.find('\n', s) - s);
  const size_t a = z.find(" icon \"");
  if (a == std::string::npos) return z;
  const std::string icon = z.substr(a + 7, z.find('"', a + 7) - a - 7);
  return icon.substr(0, icon.find(','));
}

/* n presses of Enter. */
std::string enter(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Enter\n";
  return s;
}

/* A mask is never copied onto the number of a report or a dialog (any
** sub-number of its head): the information window says so and nothing is
** written. */
TEST_F(Progprog, CopyOntoAReportOrDialogNumberIsRefused) {
  struct Fall {
    int ziel;
    const char* text;
  } faelle[] = {
      {3, "Es existiert bereits ein Report mit der Nummer 3."},
      {4, "Es existiert bereits ein Dialog mit der Nummer 4."},
  };
  const std::string vorher = dump("nummern");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.ziel);
    zprog::verwaltung().maskennr = 1;
    zprog::verwaltung().ziel_maske = f.ziel;
    macro("NUMMERN", 109, "dump meldung\nkey Enter\n");
    EXPECT_NE(kastentext("meldung.txt").find(f.text), std::string::npos) << kastentext("meldung.txt");
    zprog::beschreibung_schliessen();
    EXPECT_EQ(dump("nummern"), vorher);
  }
}

/* The mask number field keeps report and dialog numbers apart too. */
TEST_F(Progprog, MaskNumberOfAReportOrDialogIsRefused) {
  struct Fall {
    const char* nummer;
    const char* text;
  } faelle[] = {
      {"3", OEM("Die Nummer 3 ist bereits für einen Report vergeben.")},
      {"4", OEM("Die Nummer 4 ist bereits für einen Dialog vergeben.")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.nummer);
    starten("type NUMMERN\n" + enter(7) + "type " + f.nummer + "\nkey Enter\ndump box\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_NE(kastentext("box.txt").find(win::oem_to_utf8(f.text)), std::string::npos) << kastentext("box.txt");
  }
}

/* F5 in the mask part: "Nein" to either question keeps the mask, two
** "Ja" delete every record of its number. */
TEST_F(Progprog, DeletingAMaskAsksTwice) {
  const std::string zur_maske = "type NUMMERN\n" + enter(7);
  starten(zur_maske + "key F5\ndump frage1\nkey Enter\ndump frage2\nkey Tab\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("frage1.txt").find(win::oem_to_utf8(OEM("Soll die Maske Nr. 1 gelöscht werden ?"))),
            std::string::npos)
      << kastentext("frage1.txt");
  EXPECT_NE(kastentext("frage2.txt").find(win::oem_to_utf8(OEM("Soll die Maske Nr. 1 wirklich gelöscht werden ?"))),
            std::string::npos)
      << kastentext("frage2.txt");
  EXPECT_NE(dump("nummern").find("number = 001\ntype = \"UE\""), std::string::npos) << "kept";
  starten(zur_maske + "key F5\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
  const std::string d = dump("nummern");
  EXPECT_EQ(d.find("number = 001"), std::string::npos) << d;
  EXPECT_NE(d.find("number = 003\ntype = \"RR\""), std::string::npos) << "the report stays";
}

/* Names of the system's own programs: "ZOLMREP1" is a program and a
** follow-up program, "ZOLMSERV" a program but no follow-up program, any
** other name beginning "ZOLM" is refused. */
TEST_F(Progprog, ReservedNames) {
  struct Fall {
    const char* name;
    bool programm, folge;
  } faelle[] = {{"ZOLMREP1", true, true}, {"ZOLMSERV", true, false}, {"ZOLMXYZ", false, false}};
  const std::string verboten = "Programmname darf nicht mit ZOLM beginnen";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    starten(std::string("type ") + f.name + "\nkey Enter\ndump name\nkey Tab\nkey Enter\nkey Esc\nkey Esc\n");
    const std::string box = kastentext("name.txt");
    EXPECT_EQ(box.find(verboten) == std::string::npos, f.programm) << box;
    EXPECT_EQ(box.find("nicht vorhanden. Anlegen ?") != std::string::npos, f.programm) << box;
    starten(std::string("type NUMMERN\n") + enter(4) + "type " + f.name + "\nkey Enter\ndump folge\nkey Enter\n" +
            "key Esc\nkey Esc\n");
    EXPECT_EQ(kastentext("folge.txt").find(verboten) == std::string::npos, f.folge) << kastentext("folge.txt");
    EXPECT_EQ(dump("nummern").find(std::string("data = \"") + f.name + "\"") != std::string::npos, f.folge);
    starten(std::string("type NUMMERN\n") + enter(4) + "key Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\n"
            "key Del\nkey Del\nkey Enter\nkey Esc\nkey Esc\n");
  }
  EXPECT_EQ(dump("nummern").find("type = \"CH\""), std::string::npos) << "a cleared value deletes its record";
}

/* Rows 1..48 and columns 2..255: 49 rows and 256 columns are refused with
** the allowed range, 1 row and 2 columns are saved. */
TEST_F(Progprog, RowsAndColumnsKeepTheirLimits) {
  starten("type NUMMERN\n" + enter(7) + enter(5) + "type 49\nkey Enter\ndump z49\nkey Enter\ntype 1\nkey Enter\n" +
          "type 256\nkey Enter\ndump s256\nkey Enter\ntype 2\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("z49.txt").find(win::oem_to_utf8(OEM("Anzahl Zeilen muß >=1 und <= 48 sein."))),
            std::string::npos)
      << kastentext("z49.txt");
  EXPECT_NE(kastentext("s256.txt").find(win::oem_to_utf8(OEM("Anzahl Spalten muß >=2 und <= 255 sein."))),
            std::string::npos)
      << kastentext("s256.txt");
  const std::string d = dump("nummern");
  EXPECT_NE(d.find("rows = \"01\""), std::string::npos) << d;
  EXPECT_NE(d.find("columns = \"002\""), std::string::npos) << d;
}

/* The history: a program chosen from position 7 moves to 1 and the six
** before it move down; entries whose description is missing are listed
** without creating one; the 21st distinct program drops the oldest. */
TEST_F(Progprog, ProgramHistory) {
  const char* namen[] = {"", "ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON", "ZETA", "NUMMERN", "ETA"};
  for (int i = 1; i <= 8; ++i) programm_historie(i) = namen[i];
  starten("key F7\ndump liste\n"
          "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("liste.txt").find("Masken, Report und Dialog"), std::string::npos)
      << "the description of an entry";
  EXPECT_EQ(programm_historie(1), "NUMMERN");
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(programm_historie(i), namen[i - 1]) << i;
  EXPECT_EQ(programm_historie(8), "ETA");
  for (const char* n : {"alpha", "beta", "eta"}) EXPECT_FALSE(da(std::string(n) + ".pgm")) << n;

  for (int i = 1; i <= kProgrammHistorie; ++i) programm_historie(i).clear();
  for (int i = 1; i <= 21; ++i) {
    fest_setzen(zprog::verwaltung().programm, "P" + std::to_string(i));
    zshell::macros(zprog::modul(), 81);
  }
  EXPECT_EQ(programm_historie(1), "P21");
  EXPECT_EQ(programm_historie(20), "P2") << "P1 dropped";
}

/* The program list: it starts at the first name not below the current
** one; a prefix that no name has rings the bell and keeps the place;
** descriptions are read only for the lines shown. */
TEST_F(Progprog, ProgramListStartsAtTheNameAndReadsOnlyShownLines) {
  for (int i = 10; i < 40; ++i) {
    for (const char* e : {".pgm", ".pgi", ".zol"})
      fs::copy_file(dir_ + "nummern" + e, dir_ + "p" + std::to_string(i) + e);
  }
  const long gelesen = programmliste().gelesen;
  const long glocken = win::beeps();
  starten("type P2\nkey F2\ntype Q\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_EQ(zshell::text(zprog::verwaltung().programm).substr(0, 3), "P20");
  EXPECT_GE(win::beeps() - glocken, 1);
  const long n = programmliste().gelesen - gelesen;
  EXPECT_GT(n, 0);
  EXPECT_LE(n, 2 * 18) << "two showings of at most 18 lines, not 31 descriptions";
}

/* The shell sort of the program list touches entries 1..count only. */
TEST(Programmliste, SortingOneOrNoEntryChangesNothing) {
  std::vector<std::string> keine = {"x"};
  zprog::programmliste_sortieren(keine, 0);
  EXPECT_EQ(keine, (std::vector<std::string>{"x"}));
  std::vector<std::string> eine = {"z", "B"};
  zprog::programmliste_sortieren(eine, 1);
  EXPECT_EQ(eine, (std::vector<std::string>{"z", "B"}));
  std::vector<std::string> drei = {"z", "C", "A", "B"};
  zprog::programmliste_sortieren(drei, 3);
  EXPECT_EQ(drei, (std::vector<std::string>{"z", "A", "B", "C"}));
}

/* A name that is not letters and digits never becomes a delete path:
** "../X" is refused before anything is deleted. */
TEST_F(Progprog, APathAsProgramNameDeletesNothing) {
  const std::string oben = fs::path(dir_).parent_path().parent_path().string() + "/";
  for (const char* e : {".pgm", ".pgi", ".zol"}) std::ofstream(oben + "x" + e) << "x";
  starten("type ../X\nkey F5\ndump box\nkey Enter\nkey Esc\n");
  EXPECT_NE(kastentext("box.txt").find("Name darf nur aus Buchstaben und Ziffern bestehen"), std::string::npos)
      << kastentext("box.txt");
  for (const char* e : {".pgm", ".pgi", ".zol"}) {
    EXPECT_TRUE(fs::exists(oben + "x" + e)) << e;
    fs::remove(oben + "x" + e);
  }
}

/* Del in the program list deletes a description after two questions; a
** file that cannot be deleted is reported and its entry stays, "Nein"
** deletes nothing. */
TEST_F(Progprog, DeletingFromTheProgramList) {
  for (const char* n : {"aaa", "bbb"}) {
    for (const char* e : {".pgm", ".pgi", ".zol"}) fs::copy_file(dir_ + "nummern" + e, dir_ + n + e);
  }
  /* bbb.zol cannot be deleted: a folder of that name */
  fs::remove(dir_ + "bbb.zol");
  fs::create_directories(dir_ + "bbb.zol/x");
  starten("type A\nkey F2\nkey Del\nkey Enter\nkey Tab\nkey Enter\nkey Del\nkey Enter\nkey Enter\n"
          "dump nach_aaa\nkey Del\nkey Enter\nkey Enter\ndump fehler\nkey Enter\ndump liste\n"
          "key Esc\nkey Esc\n");
  EXPECT_FALSE(da("aaa.pgm"));
  EXPECT_FALSE(da("aaa.pgi"));
  EXPECT_FALSE(da("aaa.zol"));
  EXPECT_NE(kastentext("fehler.txt").find(win::oem_to_utf8(OEM(" beim Löschen des Programms ")) + dir_ + "bbb"), std::string::npos)
      << kastentext("fehler.txt");
  const std::string liste = werkbank_test::datei("liste.txt");
  EXPECT_NE(liste.find("BBB"), std::string::npos) << "kept while a file is left";
  EXPECT_EQ(liste.find("AAA"), std::string::npos) << liste;
  EXPECT_TRUE(da("bbb.zol"));
}

/* F8 and F9 start the dialog manager on the open description in mode 8
** (manage) and 9 (import); the menu choice is the module's again after. */
TEST_F(Progprog, DialogManagerModes) {
  for (int modus : {8, 9}) {
    g_dialog_modus = 0;
    starten("type NUMMERN\nkey Enter\nkey F" + std::to_string(modus) + "\nkey Esc\nkey Esc\n");
    EXPECT_EQ(g_dialog_modus, modus);
    EXPECT_EQ(werkbank().menuewahl, 41);
  }
}

/* F3 and F4 page through the masks; past the last or before the first
** they ring the bell and the number stays. */
TEST_F(Progprog, PagingThroughMasks) {
  const std::string zur_maske = "type NUMMERN\n" + enter(7);
  const long glocken = win::beeps();
  starten(zur_maske + "key F3\nkey F4\nkey Esc\nkey Esc\n");
  EXPECT_EQ(zprog::verwaltung().maskennr, 1);
  EXPECT_EQ(win::beeps() - glocken, 2);
}

/* Additional index files: a file without description is refused on the
** message line, a described one is written into IX; clearing one blanks
** those behind it. */
TEST_F(Progprog, IndexFilesMustBeDescribedAndAClearedOneBlanksTheRest) {
  const std::string zum_index = "type NUMMERN\n" + enter(6);
  starten(zum_index + "type KUNDEN\nkey Enter\ntype NIXDA\nkey Enter\ndump fehlt\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("fehlt.txt").find("Datei-Beschreibung nicht vorhanden"), std::string::npos);
  std::string d = dump("nummern");
  EXPECT_NE(d.find("name1 = \"KUNDEN\""), std::string::npos) << d;
  EXPECT_EQ(d.find("NIXDA"), std::string::npos) << d;

  fest_setzen(zprog::verwaltung().programm, "NUMMERN");
  ASSERT_TRUE(zprog::beschreibung_oeffnen());
  const std::string namen[8] = {"ARTIKEL", "KUNDEN", "ARTIKEL"};
  ASSERT_TRUE(zdesc::prog_set_index_files(zdesc::kZOLMPRGM, namen).ok());
  zprog::beschreibung_schliessen();
  starten(zum_index + "key Enter\n" +
          "key Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Enter\nkey Esc\nkey Esc\n");
  d = dump("nummern");
  EXPECT_NE(d.find("name1 = \"ARTIKEL\""), std::string::npos) << d;
  EXPECT_EQ(d.find("name2"), std::string::npos) << d;
  EXPECT_EQ(d.find("name3"), std::string::npos) << d;
}

/* A macro name of other characters than letters, digits and "." is
** refused and nothing is written. */
TEST_F(Progprog, MacroNamesAreChecked) {
  starten("type NUMMERN\nkey Enter\nkey Enter\ntype AB-C\nkey Enter\ndump box\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("box.txt").find(win::oem_to_utf8(OEM("Unzulässiges Zeichen in Macroname"))), std::string::npos)
      << kastentext("box.txt");
  EXPECT_EQ(dump("nummern").find("AB-C"), std::string::npos);
}

/* F7 in a macro field lists the macro history the macro editor keeps; the
** chosen macro goes into the field and is written when the field is left. */
TEST_F(Progprog, MacroHistoryFillsTheField) {
  zedit::editorprogramm().historie[1] = "KUNDEN.LESEN";
  zedit::editorprogramm().historie[2] = "KUNDEN.START";
  starten("type NUMMERN\nkey Enter\nkey Enter\nkey F7\ndump liste\nkey Down\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("liste.txt").find("KUNDEN.LESEN"), std::string::npos) << kastentext("liste.txt");
  const std::string d = dump("nummern");
  EXPECT_NE(d.find("type = \"VI\"\ndata = \"KUNDEN.START\""), std::string::npos) << d;
}

/* Del in the mask list deletes the mask of the line after two questions;
** the list shows the masks left. */
TEST_F(Progprog, DeletingFromTheMaskList) {
  zprog::verwaltung().maskennr = 1;
  zprog::verwaltung().ziel_maske = 9;
  macro("NUMMERN", 109, "");
  zprog::verwaltung().maskennr = 0;
  ASSERT_NE(dump("nummern").find("number = 009"), std::string::npos);
  starten("type NUMMERN\n" + enter(7) + "key F2\nkey Down\nkey Del\ndump frage\nkey Enter\nkey Enter\ndump liste\n" +
          "key Esc\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find(win::oem_to_utf8(OEM("Soll die Maske Nr. 9 gelöscht werden ?"))),
            std::string::npos)
      << kastentext("frage.txt");
  const std::string liste = kastentext("liste.txt");
  EXPECT_NE(liste.find("Erste Maske"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("9"), std::string::npos) << liste;
  const std::string d = dump("nummern");
  EXPECT_EQ(d.find("number = 009"), std::string::npos) << d;
  EXPECT_NE(d.find("number = 001\ntype = \"UE\""), std::string::npos) << d;
}

/* The copy and reorganisation masks start with these field values. */
void kopiermaske(const std::string& quelle, const std::string& ziel, const std::string& zielprogramm, int zielmaske) {
  zprog::Verwaltung& v = zprog::verwaltung();
  fest_setzen(v.quelle, quelle);
  fest_setzen(v.ziel, ziel);
  fest_setzen(v.zielprogramm, zielprogramm);
  fest_setzen(v.programm, "");
  v.maskennr = 0;
  v.ziel_maske = zielmaske;
}

/* The reorganisation rebuilds the description and keeps every record; a
** missing program is named with its path and the input stays. */
TEST_F(Progprog, ReorganisationKeepsTheRecords) {
  starten("key Esc\n");
  const std::string vorher = dump("nummern");
  ASSERT_NE(vorher.find("Erste Maske"), std::string::npos) << vorher;
  starten("type NIXDA\nkey Enter\ndump fehlt\nkey Enter\nkey Esc\n", 44);
  EXPECT_NE(kastentext("fehlt.txt").find("Programm " + dir_ + "nixda nicht vorhanden"), std::string::npos)
      << kastentext("fehlt.txt");
  /* the program comes from the history (F7) */
  fest_setzen(zprog::verwaltung().programm, "");
  zshell::programm_historie(1) = "NUMMERN";
  starten("key F7\nkey Enter\nkey Enter\ndump fertig\nsnap reorg\nkey Esc\n", 44);
  EXPECT_NE(werkbank_test::datei("fertig.txt").find("NUMMERN"), std::string::npos);
  EXPECT_EQ(dump("nummern"), vorher);
  EXPECT_FALSE(zdesc::lib_is_open(zdesc::kZOLMPRGM));
}

/* Mask 1 of NUMMERN copied to mask 9 of ZWEI in another directory: the
** target's other records stay, mask 9's old records are replaced; "N" and
** Esc to the overwrite question keep the target (Esc does not answer
** it). */
TEST_F(Progprog, MaskCopiedIntoAnotherDirectory) {
  const std::string ziel = dir_ + "ziel/";
  fs::create_directories(ziel);
  fs::copy_file(dir_ + "nummern.pgm", ziel + "zwei.pgm");
  fs::copy_file(dir_ + "nummern.pgi", ziel + "zwei.pgi");
  fs::copy_file(dir_ + "nummern.zol", ziel + "zwei.zol");
  starten("key Esc\n");
  const std::string zwei_vorher = progedit_test::dump(ziel + "zwei");
  /* mask 9 does not exist yet: no question; the target folder comes from
  ** the directory history (F7; the source folder, entered first, is at
  ** its head) */
  kopiermaske(dir_, dir_, "ZWEI", 9);
  werkbank().verzeichnis_historie[1] = " " + ziel;
  const std::string bis_maske = "key Enter\ntype NUMMERN\nkey Enter\ntype 1\nkey Enter\n";
  starten(bis_maske + "key F7\nkey Down\nkey Enter\n" + enter(2) + "key Enter\nsnap kopieren\nkey Esc\n", 43);
  EXPECT_EQ(zshell::ohne_blanks(zshell::text(zprog::verwaltung().ziel)), ziel);
  const std::string bis_knopf = bis_maske + enter(3);
  const std::string zwei = progedit_test::dump(ziel + "zwei");
  EXPECT_NE(zwei.find("number = 009\ntype = \"UE\""), std::string::npos) << zwei;
  EXPECT_NE(zwei.find("number = 001\ntype = \"UE\""), std::string::npos) << zwei;
  EXPECT_NE(zwei.find("number = 003"), std::string::npos) << "the report stays: " << zwei;
  EXPECT_NE(zwei_vorher, zwei);
  /* now it exists: "N" keeps it (Esc does not answer the question) */
  {
    kopiermaske(dir_, ziel, "ZWEI", 9);
    starten(bis_knopf + "key Enter\ndump frage\nkey Esc\nkey Tab\nkey Enter\nkey Esc\n", 43);
    EXPECT_NE(kastentext("frage.txt").find("Maske Nr. 9 ist bereits vorhanden."), std::string::npos)
        << kastentext("frage.txt");
    EXPECT_EQ(progedit_test::dump(ziel + "zwei"), zwei);
  }
  EXPECT_FALSE(zdesc::lib_is_open(zdesc::kZOLMPRG2));
}

/* Within one program: a mask onto its own number is refused, onto
** another number it is copied inside the program. */
TEST_F(Progprog, MaskCopiedInsideTheProgram) {
  starten("key Esc\n");
  const std::string vorher = dump("nummern");
  const std::string bis_knopf = "key Enter\ntype NUMMERN\nkey Enter\ntype 1\nkey Enter\n" + enter(3);
  kopiermaske(dir_, dir_, "NUMMERN", 1);
  starten(bis_knopf + "key Enter\ndump gleich\nkey Enter\nkey Esc\n", 43);
  EXPECT_NE(kastentext("gleich.txt").find("Ziel- und Ursprungsmaske sind identisch"), std::string::npos)
      << kastentext("gleich.txt");
  EXPECT_EQ(dump("nummern"), vorher);
  kopiermaske(dir_, dir_, "NUMMERN", 7);
  starten(bis_knopf + "key Enter\nkey Esc\n", 43);
  const std::string nachher = dump("nummern");
  EXPECT_NE(nachher.find("number = 007\ntype = \"UE\""), std::string::npos) << nachher;
  EXPECT_NE(nachher.find("number = 001\ntype = \"UE\""), std::string::npos) << nachher;
}

/* F2 on the copy's target mask lists the target program's masks; Del in
** that list deletes nothing, neither in the target nor in the source. */
TEST_F(Progprog, TargetMaskListHasNoDeletion) {
  const std::string ziel = dir_ + "ziel/";
  fs::create_directories(ziel);
  for (const char* e : {".pgm", ".pgi", ".zol"}) fs::copy_file(dir_ + "nummern" + e, ziel + "zwei" + e);
  starten("key Esc\n");
  const std::string quelle = dump("nummern"), zwei = progedit_test::dump(ziel + "zwei");
  kopiermaske(dir_, ziel, "ZWEI", 5);
  starten("key Enter\ntype NUMMERN\nkey Enter\ntype 1\nkey Enter\nkey Enter\nkey Enter\nkey F2\ndump liste\n"
          "key Del\ndump geloescht\nkey Enter\nkey Esc\nkey Esc\n",
          43);
  EXPECT_NE(werkbank_test::datei("liste.txt").find("Erste Maske"), std::string::npos) << werkbank_test::datei("liste.txt");
  EXPECT_EQ(zprog::verwaltung().ziel_maske, 1);
  EXPECT_EQ(dump("nummern"), quelle);
  EXPECT_EQ(progedit_test::dump(ziel + "zwei"), zwei);
  EXPECT_FALSE(zdesc::lib_is_open(zdesc::kZOLMPRG2));
}

/* A whole program: onto itself through another spelling of its directory
** (a symbolic link) it is refused and nothing is deleted; onto another
** existing program only "J" replaces it, with every record of the source. */
TEST_F(Progprog, WholeProgramCopy) {
  const std::string link = dir_.substr(0, dir_.size() - 1) + "v/";
  fs::create_directory_symlink(dir_, link.substr(0, link.size() - 1));
  starten("key Esc\n");
  const std::string quelle = dump("nummern");
  const std::string bis_knopf = "key Enter\ntype NUMMERN\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n";
  kopiermaske(dir_, link, "NUMMERN", 0);
  starten(bis_knopf + "key Enter\ndump gleich\nkey Enter\nkey Esc\n", 43);
  EXPECT_NE(kastentext("gleich.txt").find("Ziel- und Ursprungsprogramm sind identisch"), std::string::npos)
      << kastentext("gleich.txt");
  EXPECT_EQ(dump("nummern"), quelle);
  fs::remove(link.substr(0, link.size() - 1));

  const std::string ziel = dir_ + "ziel/";
  fs::create_directories(ziel);
  ASSERT_EQ(laden(ziel, {std::string(PROGEDIT_TESTDATA) + "/nummern.txt"}), 0);
  fs::rename(ziel + "nummern.pgm", ziel + "alt.pgm");
  fs::rename(ziel + "nummern.pgi", ziel + "alt.pgi");
  fs::rename(ziel + "nummern.zol", ziel + "alt.zol");
  zprog::beschreibung_schliessen();
  fest_setzen(zprog::verwaltung().programm, "NUMMERN");
  ASSERT_TRUE(zprog::beschreibung_oeffnen());
  ASSERT_TRUE(zdesc::prog_set_value(zdesc::kZOLMPRGM, 0, "PB", "Die Quelle").ok());
  zprog::beschreibung_schliessen();
  const std::string neu = dump("nummern");
  const std::string alt = progedit_test::dump(ziel + "alt");
  for (const char* antwort : {"key Esc\nkey Tab\nkey Enter\n", "key Enter\n"}) {
    SCOPED_TRACE(antwort);
    kopiermaske(dir_, ziel, "ALT", 0);
    starten(bis_knopf + "key Enter\ndump frage\n" + antwort + "key Esc\n", 43);
    EXPECT_NE(kastentext("frage.txt").find("Das Programm " + ziel + "alt ist bereits vorhanden."), std::string::npos)
        << kastentext("frage.txt");
    if (std::string(antwort) != "key Enter\n") {
      EXPECT_EQ(progedit_test::dump(ziel + "alt"), alt);
    }
  }
  const std::string kopie = progedit_test::dump(ziel + "alt");
  EXPECT_NE(kopie, alt);
  EXPECT_NE(kopie.find("Die Quelle"), std::string::npos) << kopie;
  EXPECT_EQ(kopie.substr(kopie.find("[record]")), neu.substr(neu.find("[record]")));
  for (const char* e : {".pgm", ".pgi", ".zol"}) EXPECT_FALSE(fs::exists(ziel + "zolmkopi" + e)) << e;
}

/* Of the system's own program names only "ZOLMSERV" (and the sample
** "ZOLMBSP1") is a copy target: "ZOLMREP1", a valid program name
** elsewhere, is refused there with the input kept in the field and nothing
** copied. */
TEST_F(Progprog, OnlyTheServerIsASystemNamedCopyTarget) {
  starten("key Esc\n");
  const std::string ziel = dir_ + "systemziel/";
  fs::create_directories(ziel);
  const std::string bis_knopf = "key Enter\ntype NUMMERN\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n";
  const struct {
    const char* name;
    bool kopiert;
  } faelle[] = {{"ZOLMREP1", false}, {"ZOLMSERV", true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kopiermaske(dir_, ziel, f.name, 0);
    starten(bis_knopf + "dump ziel\nkey Enter\nkey Esc\n" + (f.kopiert ? "" : "key Esc\n"), 43);
    const std::string box = kastentext("ziel.txt");
    EXPECT_EQ(box.find("Programmname darf nicht mit ZOLM beginnen") == std::string::npos, f.kopiert) << box;
    std::string datei = std::string(f.name) + ".pgm";
    std::transform(datei.begin(), datei.end(), datei.begin(), ::tolower);
    EXPECT_EQ(fs::exists(ziel + datei), f.kopiert) << datei;
  }
}

/* (Last of the file: the mask designer it runs leaves the main window of
** this process in its own size.) A new program TEST1, its mask 1 created as a
** window of 10 by 40 (the header is written when the heading is left, and
** the designer starts on it), then copied to 9: both are in the mask list.
** The designer takes the workbench's grid settings and gives them back. */
TEST_F(Progprog, MaskCreatedAsWindowAndCopied) {
  win_standard = 1;
  zshell::parameter(zshell::par::maskendesigner) = "0";
  zshell::parameter(zshell::par::raster_abstand) = "0.5 Zeilen";
  zshell::parameter(zshell::par::raster_zeigen).clear();
  starten("type TEST1\n" + enter(2) + enter(6) + "type 1\nkey Enter\ndump frage\nkey Enter\n" +
          "type Testmaske\n" + enter(3) + "key Space\ndump fenster\nkey Enter\n" + "type 10\nkey Enter\ntype 40\nkey Enter\n" +
          enter(4) + "type Kopf\nkey Enter\ndump designer\nkey Esc\ndump zurueck\nsnap zurueck\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("frage.txt").find("Maske Nr. 1 nicht vorhanden. Anlegen ?"), std::string::npos)
      << kastentext("frage.txt");
  for (const char* f : {"test1.pgm", "test1.pgi", "test1.zol"}) EXPECT_TRUE(da(f)) << f;
  const std::string d = dump("test1");
  EXPECT_NE(d.find("heading = \"Kopf\""), std::string::npos) << d;
  EXPECT_NE(d.find("window = \"J\""), std::string::npos) << d;
  EXPECT_NE(d.find("rows = \"10\""), std::string::npos) << d;
  EXPECT_NE(d.find("columns = \"040\""), std::string::npos) << d;
  EXPECT_NE(d.find("data = \"Testmaske\""), std::string::npos) << d;
  EXPECT_EQ(dstest_knopf(werkbank_test::datei("zurueck.txt"), 5), "@G_LOEMA.ICO") << "the module's key bar is back";
  EXPECT_EQ(zmask::masken_zustand().rasterung, "0.5 Zeilen");
  EXPECT_EQ(zmask::masken_zustand().standardfarben, 1) << "the designer draws in the standard colours as the workbench does";
  EXPECT_EQ(zshell::parameter(zshell::par::raster_abstand), "0.5 Zeilen");
  EXPECT_EQ(zshell::parameter(zshell::par::raster_zeigen), "N");

  /* copied to 9 inside the program */
  zprog::verwaltung().maskennr = 1;
  zprog::verwaltung().ziel_maske = 9;
  macro("TEST1", 109, "");
  ASSERT_TRUE(zprog::beschreibung_oeffnen());
  std::vector<std::string> masken = zprog::masken_liste();
  ASSERT_EQ(masken.size(), 3u);
  EXPECT_EQ(masken[1], "1\x01Kopf\x01Testmaske");
  EXPECT_EQ(masken[2], "9\x01Kopf\x01Testmaske");
  zprog::beschreibung_schliessen();
  const std::string kopie = dump("test1");
  EXPECT_NE(kopie.find("number = 009\ntype = \"UE\""), std::string::npos) << kopie;

  /* the mode the designer was left in is the workbench's: mask 1 opened
  ** again with the graphics mode set starts in the graphics editor */
  EXPECT_EQ(zshell::parameter(zshell::par::maskendesigner), "0");
  zshell::parameter(zshell::par::maskendesigner) = "1";
  starten("type TEST1\n" + enter(2) + enter(6) + "type 1\nkey Enter\n" + enter(12) + "dump grafik\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("grafik.txt").find("@G_ZEICH.ICO"), std::string::npos) << werkbank_test::datei("grafik.txt");
  EXPECT_EQ(zshell::parameter(zshell::par::maskendesigner), "1");
}

}  // namespace
