/*
** The description listing progdruk: its report definition, the listing of
** the fixture testdata/liste.txt printed through progprog's print mask
** and through the report manager's print mask, on a raw file printer
** (read back as text) and on a PDF printer (read back with pdftotext),
** all in this process on the headless display under scripts.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/textscreen.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/progedit/progprog.h"
#include "workbench/reportdesign/progrep.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/dateien.h"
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
// Entered below as progzol1. Sets endmenue, which SetUp puts back to 0, so the flag does not carry
// over into the next test.
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}
}  // namespace

namespace zshell {
// Binds program names to functions linked into this process. progprog and progdruk are the real
// modules, while progzol1 is the small function above.
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  zmask::designer_anmelden();
  programm_eintragen("progprog", zprog::progprog);
  programm_eintragen("progdruk", zprog::progdruk);
}
}  // namespace zshell

namespace {

using namespace zshell;

// Binary mode keeps CR LF and form feeds as the printer wrote them, which the page and line
// splitting below relies on. A file that cannot be opened gives an empty string, so the tests then
// fail on their page count.
std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns what the command writes to its standard output. Its exit status is dropped and a command
// that cannot be started gives an empty string, so callers must check the text itself.
std::string ausgabe(const std::string& befehl) {
  std::string out;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    // Appends exactly the n bytes read, so a short last block adds nothing stale from the buffer.
    // The loop ends when fread returns 0.
    for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) out.append(puffer, n);
    pclose(p);
  }
  return out;
}

/* The lines of a text (CR LF or LF), form feeds kept in the lines. */
std::vector<std::string> zeilen_von(const std::string& t) {
  std::vector<std::string> z;
  std::string zeile;
  for (char c : t) {
    if (c == '\n') {
      // Drops a CR directly before the LF and leaves one elsewhere in the line: "ab\r\n\r\n" gives
      // "ab" and an empty line.
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      z.push_back(zeile);
      zeile.clear();
    } else {
      zeile.push_back(c);
    }
  }
  // A last line without a line end still counts, but a text ending in LF gets no extra empty line:
  // "a\nb" and "a\nb\n" both give two lines. The exact page lengths checked below depend on this.
  if (!zeile.empty()) z.push_back(zeile);
  return z;
}

// Gives each test a folder of its own with the description LISTE loaded into it and two printers
// writing into it. dir_ ends in "/", so file names are simply appended.
class Liste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_progdruk_test"); }
  void SetUp() override {
    // The tests share one process, so globals, input queues and an open description may be left
    // from the test before and are reset first.
    endmenue = 0;
    zolm::clear_queues();
    wx = wy = 0;
    hilf_frei = 0;
    // The counter lives as long as the process and gives the folders l1, l2 and so on, so a
    // roh.txt or liste.pdf of an earlier test cannot be taken for this one's output.
    static int nummer = 0;
    dir_ = werkbank_test::ordner() + "/l" + std::to_string(++nummer) + "/";
    fs::create_directories(dir_);
    zprog::beschreibung_schliessen();
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_, std::string(PROGEDIT_TESTDATA) + "/liste.txt"};
    // The fixture is loaded by a separate process, and the description must be complete before a
    // module opens it. Hence the wait, and the check for exit status 0. A failed assertion here
    // ends SetUp, and the test body is then not run.
    const int pid = win::spawn_process(argv, win::SpawnOptions{});
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
    ASSERT_EQ(code, 0);
    // The defaults come first, because they would overwrite the settings made after them. Single
    // tests change the page length or the graphic printing again before they print.
    parameter_vorgaben();
    parameter(par::arbeitsverzeichnis) = dir_;
    parameter(par::grafik_listendruck) = "N";
    parameter(par::drucklaenge) = "60";
    parameter(par::druck_steuerzeichen).clear();
    __ipath(1, 999, dir_.c_str(), hilf_frei);
    werkbank().startverzeichnis = dir_;
    // Fills the 32 saved characters from the table, one character each. The count of 1 in the
    // constructor keeps a code 0 as a string of length one, where a C string would come out empty.
    for (int n = 0; n < 32; ++n)
      werkbank().gespeicherte_zeichen[n] = std::string(1, static_cast<char>(zolm::steuerzeichen_tabelle[n]));
    /* the printers: a PDF printer as the default, a raw one to a file */
    alt_ = std::getenv("ZOLM_WINDIR") ? std::getenv("ZOLM_WINDIR") : "";
    // The printers are looked up in the win.ini of this folder, so the variable must point here
    // before anything prints. Its former value is kept in alt_ for TearDown.
    win::set_env("ZOLM_WINDIR", dir_);
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // test prints. "Liste" is the default device and writes the PDF; "Roh" has to be named and
    // writes roh.txt.
    std::ofstream(dir_ + "win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir_ << "liste.pdf\r\n"
                                    << "[devices]\r\nListe=pdf," << dir_ << "liste.pdf\r\n"
                                    << "Roh=raw," << dir_ << "roh.txt\r\n";
  }
  // Also runs after a failed assertion, when the script may have stopped halfway: windows still
  // open, unread keys and the open description are cleared away here.
  void TearDown() override {
    win::set_env("ZOLM_WINDIR", alt_);
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
    zprog::beschreibung_schliessen();
  }

  /* progprog's print mask under the script. */
  static void drucken(const std::string& skript) {
    // progprog chooses its mask by menuewahl; 42 leads to the print mask.
    werkbank().menuewahl = 42;
    // The script has to be set before progprog runs, since the module takes its input from it
    // until it returns. A failed assertion leaves this helper and not the calling test, which goes
    // on to its own checks.
    ASSERT_TRUE(win::automation::script_start_text(skript)) << win::automation::script_error();
    EXPECT_EQ(zprog::progprog(), 1);
  }
  /* The listing of mask nr (0 all) of LISTE to device "Roh" through the
  ** print mask. */
  void liste_drucken(int nr, const std::string& extra = "") {
    // Fills program, mask number and printer in the order of the fields. "nach" is dumped with the
    // fields filled but before the Enter that prints, "gedruckt" after it, and Esc leaves the
    // mask. Keys in extra come before the first dump.
    drucken("type LISTE\nkey Enter\ntype " + std::to_string(nr) + "\nkey Enter\ntype Roh\nkey Enter\n" + extra +
            "dump nach\nkey Enter\ndump gedruckt\nkey Esc\n");
  }
  // The raw printer file holds OEM characters; converted to UTF-8 they compare with the umlauts in
  // the expected texts. Positions in the result count bytes, so behind an umlaut they no longer
  // equal columns.
  std::string roh() const { return win::oem_to_utf8(lesen(dir_ + "roh.txt")); }

  std::string dir_, alt_;
};

/* The pages of a listing on the raw printer: split at the form feeds,
** each as its lines. */
std::vector<std::vector<std::string>> seiten_von(const std::string& t) {
  // A form feed ends a page and belongs to none. Text behind the last one is a page of its own if
  // there is any: "a\fb\f" and "a\fb" both give two pages.
  std::vector<std::vector<std::string>> s;
  size_t von = 0;
  for (size_t ff = t.find('\f'); ff != std::string::npos; ff = t.find('\f', von)) {
    s.push_back(zeilen_von(t.substr(von, ff - von)));
    von = ff + 1;
  }
  if (von < t.size()) s.push_back(zeilen_von(t.substr(von)));
  return s;
}

// Joins the lines with a plain LF, so an expected text over several lines matches whichever line
// end the printer wrote.
std::string seite_text(const std::vector<std::string>& s) {
  std::string t;
  for (const std::string& z : s) t += z + "\n";
  return t;
}

/* The report definition: every descriptor read as the engine reads it
** (line, length, kind, block, column, action, format and picture) against
** the table of the listing (the version five wide, a mask field's column
** and length three); each field lies inside its layout line, and the
** column headings stand over the fields they name. */
TEST(Listendefinition, FieldsAndLinesAgree) {
  struct Feld {
    char block;
    int zeile, spalte, laenge;
    char art;
    int aktion;
    char format;
  };
  // The order is part of the check: entry f - 1 is compared with descriptor f. The field numbers
  // in kUeber below count the same way, so an inserted field moves them too.
  const Feld kErwartet[] = {
      {'K', 1, 24, 5, 'H', 2, 'A'},   {'K', 1, 77, 10, 'H', 0, 'A'},  {'K', 1, 89, 8, 'H', 0, 'A'},
      {'K', 1, 128, 3, 'H', 0, 'N'},  {'K', 3, 16, 8, 'H', 0, 'A'},   {'K', 5, 1, 1, 'H', 3, 'A'},
      {'K', 6, 1, 1, 'H', 4, 'A'},    {'K', 7, 1, 1, 'H', 4, 'A'},    {'K', 8, 1, 1, 'H', 5, 'A'},
      {'K', 9, 1, 1, 'H', 5, 'A'},    {'K', 10, 1, 1, 'H', 6, 'A'},   {'K', 11, 1, 1, 'H', 6, 'A'},
      {'D', 1, 1, 3, 'D', 7, 'N'},    {'D', 1, 5, 2, 'D', 0, 'N'},    {'D', 1, 8, 3, 'H', 0, 'N'},
      {'D', 1, 12, 3, 'H', 0, 'N'},   {'D', 1, 16, 8, 'D', 0, 'A'},   {'D', 1, 25, 20, 'D', 0, 'A'},
      {'D', 1, 47, 1, 'H', 0, 'A'},   {'D', 1, 52, 1, 'H', 0, 'A'},   {'D', 1, 55, 2, 'H', 0, 'N'},
      {'D', 1, 60, 32, 'H', 0, 'A'},  {'D', 2, 1, 3, 'D', 8, 'N'},    {'D', 2, 5, 3, 'H', 0, 'A'},
      {'D', 2, 9, 6, 'H', 0, 'A'},    {'D', 2, 16, 8, 'D', 0, 'A'},   {'D', 2, 25, 20, 'D', 0, 'A'},
      {'D', 2, 46, 20, 'H', 0, 'A'},  {'D', 2, 67, 32, 'H', 0, 'A'},  {'D', 2, 100, 32, 'H', 0, 'A'},
      {'D', 3, 1, 3, 'D', 9, 'N'},    {'D', 3, 5, 2, 'D', 0, 'N'},    {'D', 3, 7, 3, 'D', 0, 'N'},
      {'D', 3, 11, 3, 'H', 0, 'A'},   {'D', 3, 15, 10, 'H', 0, 'A'},  {'D', 3, 25, 3, 'H', 0, 'N'},
      {'D', 3, 29, 8, 'D', 0, 'A'},   {'D', 3, 38, 20, 'D', 0, 'A'},  {'D', 3, 59, 1, 'H', 0, 'A'},
      {'D', 3, 62, 1, 'H', 0, 'A'},   {'D', 3, 66, 32, 'H', 0, 'A'},  {'D', 3, 99, 32, 'H', 0, 'A'},
      {'D', 4, 15, 10, 'H', 10, 'A'}, {'D', 5, 49, 80, 'H', 11, 'A'}, {'D', 6, 31, 17, 'H', 12, 'A'},
      {'D', 6, 49, 80, 'H', 12, 'A'}, {'E', 2, 24, 5, 'H', 0, 'A'},
  };
  int nf = 0, nz = 0;
  // Both lists are used from index 1 up to the count returned through the pointer.
  const char* const* felder = zprog::listen_felder(&nf);
  const char* const* zeilen = zprog::listen_zeilen(&nz);
  // Fatal, because the loop below would otherwise index past the table of expected fields.
  ASSERT_EQ(nf, static_cast<int>(std::size(kErwartet)));
  ASSERT_EQ(nz, 19);
  // std::stoi skips leading blanks, so a number may be padded with blanks or zeros. A part without
  // digits throws, which fails the test.
  auto zahl = [](const std::string& d, size_t von, size_t n) { return std::stoi(d.substr(von, n)); };
  auto zeile = [&](char block, int n) -> std::string {
    char kopf[4];
    std::snprintf(kopf, sizeof kopf, "%c%02d", block, n);
    for (int j = 1; j <= nz; ++j) {
      if (std::string(zeilen[j]).compare(0, 3, kopf) == 0) return std::string(zeilen[j]).substr(3);
    }
    ADD_FAILURE() << "no line " << kopf;
    return "";
  };
  for (int f = 1; f <= nf; ++f) {
    const std::string d = felder[f];
    const Feld& e = kErwartet[f - 1];
    SCOPED_TRACE("field " + std::to_string(f) + " " + d);
    // A descriptor has fixed places, counted from 0: line at 0, length at 4, kind at 11, block at
    // 17, column at 18, action at 29, format at 35 and the picture from 38 to the end.
    EXPECT_EQ(d[17], e.block);
    EXPECT_EQ(zahl(d, 0, 2), e.zeile);
    EXPECT_EQ(zahl(d, 18, 3), e.spalte);
    EXPECT_EQ(zahl(d, 4, 3), e.laenge);
    EXPECT_EQ(d[11], e.art);
    EXPECT_EQ(zahl(d, 29, 3), e.aktion);
    EXPECT_EQ(d[35], e.format);
    const std::string bild = d.substr(38);
    EXPECT_EQ(static_cast<int>(bild.size()), e.laenge);
    // The picture may hold nothing but "&" for format A, and nothing but "$" and "#" otherwise.
    EXPECT_EQ(bild.find_first_not_of(e.format == 'A' ? "&" : "$#"), std::string::npos);
    // Columns count from 1, so the last one used is column + length - 1. The page number field
    // gives 128 + 3 - 1 = 130, exactly the length of its line.
    EXPECT_LE(e.spalte + e.laenge - 1, static_cast<int>(zeile(e.block, e.zeile).size()));
  }
  /* headings over their fields (1-based columns) */
  const struct {
    char block;
    int zeile;
    const char* wort;
    // 0 means that the word need only occur in its line; otherwise it must start at the column of
    // this field.
    int feld;
  } kUeber[] = {{'K', 6, "Datei", 37},        {'K', 6, "Feldname", 38},     {'K', 6, "Macro-vorher", 41},
                {'K', 6, "Macro-Nachher", 42}, {'K', 8, "Datei", 26},        {'K', 8, "Feldname", 27},
                {'K', 8, "Listbox-Var.", 28},  {'K', 8, "Macro-vorher", 29}, {'K', 8, "Macro-Nachher", 30},
                {'K', 10, "Datei", 17},        {'K', 10, "Feldname", 18},    {'K', 10, "Macro-vorher", 22},
                {'D', 5, "Hilfetext:", 0},     {'K', 1, "Seite", 0},         {'K', 3, "Programm-Name:", 0}};
  for (const auto& u : kUeber) {
    const size_t p = zeile(u.block, u.zeile).find(u.wort);
    ASSERT_NE(p, std::string::npos) << u.wort;
    if (u.feld) {
      // find counts from 0 and descriptors from 1: field 37 stands in column 29, so "Datei" must
      // be found at 28.
      EXPECT_EQ(static_cast<int>(p) + 1, zahl(felder[u.feld], 18, 3)) << u.wort;
    }
  }
  EXPECT_EQ(zeile('K', 1).size(), 130u);
  // "Seite" fills columns 122 to 126, column 127 stays blank, and the three-digit page number
  // follows at 128.
  EXPECT_EQ(zeile('K', 1).find("Seite"), 121u);
  // "V" stands in column 23, the five places of the version are 24 to 28, and a blank separates
  // them from the stars.
  EXPECT_EQ(zeile('K', 1).find("V      ****"), 22u) << "the version's place";
  EXPECT_EQ(zeile('D', 5).find("Hilfetext:"), 37u);
}

/* The whole program through progprog's print mask (mask number 0) on the
** raw file printer: a page of 60 lines per number, each with its heading;
** the program head once, before the first mask. */
TEST_F(Liste, TheWholeProgramOnTheFilePrinter) {
  liste_drucken(0);
  EXPECT_NE(werkbank_test::datei("nach.txt").find("Drucken Programm-Beschreibung"), std::string::npos);
  const auto seiten = seiten_von(roh());
  // Fatal, because the five pages are addressed by index below. The fixture has masks 1, 2 and 5,
  // report 3 and dialog 4, one page for each.
  ASSERT_EQ(seiten.size(), 5u) << roh();
  for (size_t i = 0; i < seiten.size(); ++i) {
    const std::string t = seite_text(seiten[i]);
    SCOPED_TRACE("page " + std::to_string(i + 1) + "\n" + t);
    EXPECT_EQ(seiten[i].size(), 60u);
    EXPECT_EQ(seiten[i][0].find("**** ZOLM-GENERATOR-C V12.03 ****     **** Programm-Beschreibung ****"), 0u);
    // The page number is right-aligned in its three places, hence three blanks between "Seite" and
    // a single digit.
    EXPECT_EQ(seiten[i][0].find("Seite   " + std::to_string(i + 1)), 121u);
    EXPECT_EQ(seiten[i][2], "Programm-Name: LISTE");
  }
  const std::string s1 = seite_text(seiten[0]), s2 = seite_text(seiten[1]), s3 = seite_text(seiten[2]),
                    s4 = seite_text(seiten[3]), s5 = seite_text(seiten[4]);
  /* mask 1: no window and size 0, so 24 rows of 80 with the title centred
  ** and the date in row 2; the master-data file in front */
  EXPECT_NE(s1.find("Folgeprogramm am Programmende: FOLGE\n"
                    "Init-Macro vor  Index-Open:    INITVOR\n"
                    "Init-Macro nach Index-Open:    INITNACH\n"
                    "Dezimal-Punkt:                 .\n\n"
                    "Maske Nr.: 1 Die Kundenmaske\n\n"
                    "Macro vor Maskenausgabe:  VORHER\n"
                    "Macro nach Maskenausgabe: NACHHER\n\n"),
            std::string::npos);
  // Builds the two rulers. The three blanks stand for the row number and frame at the left; nine
  // blanks and a digit put each ten over its column, so the 1 comes over column 10.
  std::string zehner = "   ";
  for (int n = 1; n <= 8; ++n) zehner += "         " + std::to_string(n);
  std::string einer = "   ";
  for (int n = 0; n < 8; ++n) einer += "1234567890";
  // Row 2 as it must be printed, 80 wide. The title with its blanks is 13 long, and (80 - 13) / 2
  // rounds down to offset 33; the date takes offsets 70 to 77.
  std::string zeile2(80, ' ');
  zeile2.replace(1, 8, "S:KUNDEN");
  zeile2.replace(33, 13, " Kundenmaske ");
  zeile2.replace(70, 8, "^^.^^.^^");
  EXPECT_NE(s1.find(zehner + "\n" + einer + "\n   " + std::string(80, '-') + "\n 1I" + std::string(80, ' ') +
                    "I 1\n 2I" + zeile2 + "I 2\n"),
            std::string::npos);
  EXPECT_NE(s1.find(" 6IDatum: ^^.^^.^^  Fällig: $$$"), std::string::npos) << "code 4 is shown as its character";
  EXPECT_NE(s1.find("24I" + std::string(80, ' ') + "I24\n   " + std::string(80, '-') + "\n" + einer + "\n"),
            std::string::npos);
  // A mask of size 0 is laid out with 24 rows, so a row 25 must not appear.
  EXPECT_EQ(s1.find("25I"), std::string::npos);
  EXPECT_NE(s1.find(" Nr Ze Sp Typ Zul.Menge  Lg Datei    Feldname             Ä Dar. Macro-vorher"), std::string::npos);
  // The literals join to one string, so the four fields must follow each other without other lines
  // between. The allowed characters of field 1 take ten places and the remaining "+-" goes below
  // them. In "6120" row 6 and column 120 touch, because their places adjoin.
  const char* const kFelder[] = {
      "  1  4  8 N+- 0123456789  6 KUNDEN   KDNR                 J  N   KDNR.VOR                         KDNR.NACH\n"
      "              +-\n"
      "  2  4 22 A              10 KUNDEN   NAME$                J  I\n"
      "                                     Hilfetext: Der Name des Kunden\n"
      "                               Feldvorbelegung: Meier\n"
      "  3  6  8 D               8          DATUM                N  N\n"
      "  4  6120 N+            120          GROESSE              J  N\n",
  };
  EXPECT_NE(s1.find(kFelder[0]), std::string::npos);
  EXPECT_EQ(s1.find("kein Etikett"), std::string::npos) << "an H field's initial value has no label";
  /* mask 2: a window with a processing macro, no column headings */
  EXPECT_NE(s2.find("Maske Nr.: 2 Ein Fenster\n"), std::string::npos);
  EXPECT_NE(s2.find("Window-Überschrift:          <TITEL$>\n"
                    "Window-Größe Zeilen/Spalten: 5/30\n"
                    "Window-Hintergrund-Farbe:    INTENSIVE\n"
                    "Window-Rand:                 1\n"
                    "Farbe des Window-Randes:     HEADER\n"),
            std::string::npos);
  // The window is 30 columns wide, so the text is padded to 30 before the closing frame.
  EXPECT_NE(s2.find(" 2IFenstertext                   I 2\n 3I"), std::string::npos);
  EXPECT_NE(s2.find("Macro für Maskenverarbeitung: VERARBEITUNG\n"), std::string::npos);
  EXPECT_EQ(s2.find(" Nr Ze Sp Typ"), std::string::npos);
  EXPECT_NE(s2.find("                                   Button-Text: OK"), std::string::npos);
  EXPECT_EQ(s2.find("Folgeprogramm"), std::string::npos);
  /* report 3: head values, layout with separators, fields by section */
  EXPECT_NE(s3.find("Report Nr.: 3 Kundenliste\n\n"
                    "Datei-Name......................: KUNDEN      Schlüssel-Nummer: 1\n"
                    "Formular-Länge/Breite...........: 60 40\n"
                    "Variable mit Druckdatei.........: DRUCK$\n"
                    "Anzahl Kopfzeilen...............: 1\n"
                    "Anzahl Fusszeilen...............: 0\n"
                    "Anzahl Zeilen für 1 Datenblock..: 1\n"
                    "Anzahl Zeilen für Gruppenwechsel: 1\n"
                    "Anzahl Zeilen für Report-Ende...: 0\n\n"
                    "=====Kopf=====Kopf=====Kopf=====Kopf====\n"
                    "Kundenliste ä\n"
                    "=====Daten=====Daten=====Daten=====Daten\n"
                    "######  &&&&&&&&&&\n"
                    "=====Gruppenwechsel=====Gruppenwechsel==\n"
                    "Summe ######\n"
                    "=---------------------------------------\n"),
            std::string::npos);
  // In the field list a section name stands once between its signs. The layout separators above
  // instead repeat it up to the form width of 40: "=====Kopf" four times is 36, and "====" fills
  // the rest.
  EXPECT_NE(s3.find(" Nr Ze  Sp  Lg Datei    Feldname             Typ Gruppenw. Macro-vorher\n"
                    " == == === === ======== ==================== === ========= ================================\n"
                    "=====Daten=====\n"
                    "  1  1   1   6 KUNDEN   KDNR                  D    J   2   VORFELD\n"
                    "  2  1   9  10 KUNDEN   NAME$                 D    N\n"
                    "=====Gruppenwechsel=====\n"
                    "  3  1   7   6 KUNDEN   KDNR                  S    N\n"),
            std::string::npos);
  EXPECT_EQ(s3.find("Folgeprogramm"), std::string::npos);
  /* dialog 4: its controls, the radio button with its value */
  EXPECT_NE(s4.find("Dialog Nr.: 4\n"), std::string::npos);
  EXPECT_NE(s4.find("  1 P   IDOK                                                      DAVOR"), std::string::npos);
  // The radio button's value 2 is printed behind its type as "R-2".
  EXPECT_NE(s4.find("  2 R-2 IDRAD2 KUNDEN   ART                  ARTLISTE$"), std::string::npos);
  /* mask 5 and the end */
  EXPECT_NE(s5.find(" 2I       Letzte       I 2\n"), std::string::npos);
  EXPECT_NE(s5.find("**** ZOLM-GENERATOR-C V12.03 ****     **** Ende Programm-Beschreibung **** **********"),
            std::string::npos);
}

/* One mask with a lines-per-page setting of 0: pages of 60 lines, and the
** listing stops before the next number; the record variables of file 3
** are as the print mask left them. A number without a mask is refused. */
TEST_F(Liste, OneMaskAndPagesOfSixtyForZero) {
  parameter(par::drucklaenge) = "0";
  liste_drucken(2);
  const auto seiten = seiten_von(roh());
  ASSERT_EQ(seiten.size(), 1u) << roh();
  EXPECT_EQ(seiten[0].size(), 60u);
  const std::string t = seite_text(seiten[0]);
  EXPECT_NE(t.find("Maske Nr.: 2 Ein Fenster"), std::string::npos) << t;
  // The program head goes before the first mask printed, here mask 2, which lacks it when the
  // whole program is listed.
  EXPECT_NE(t.find("Folgeprogramm am Programmende: FOLGE"), std::string::npos) << t;
  EXPECT_EQ(t.find("Report Nr."), std::string::npos) << t;
  EXPECT_NE(t.find("Ende Programm-Beschreibung"), std::string::npos) << t;

  // Removes the first listing, so that the check at the end shows whether the refused number
  // printed anything.
  fs::remove(dir_ + "roh.txt");
  // The first Enter after the dump closes the message box, and the two Esc leave the mask. The
  // script does not get as far as a printer name.
  drucken("type LISTE\nkey Enter\ntype 9\nkey Enter\ndump fehlt\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(werkbank_test::kastentext("fehlt.txt").find("Maske Nr. 9 nicht vorhanden"), std::string::npos)
      << werkbank_test::datei("fehlt.txt");
  EXPECT_FALSE(fs::exists(dir_ + "roh.txt"));
}

/* A long mask on short pages: the heading goes on over the page break,
** and the page after shows the header again. */
TEST_F(Liste, AHeadingLongerThanAPage) {
  parameter(par::drucklaenge) = "20";
  liste_drucken(1);
  const auto seiten = seiten_von(roh());
  // Just a lower bound: how many pages come out depends on the heading and field lines around the
  // 24 rows of the mask.
  ASSERT_GE(seiten.size(), 3u) << roh();
  for (const auto& s : seiten) {
    // Holds for the last page too, which must be filled up to the full 20 lines.
    EXPECT_EQ(s.size(), 20u) << seite_text(s);
    EXPECT_EQ(s[0].find("**** ZOLM-GENERATOR-C V12.03 ****"), 0u) << seite_text(s);
  }
  const std::string alles = roh();
  // Looks for each row label from " 1I" to "24I" in the whole listing, so a row lost at a page
  // break is noticed wherever the break falls.
  for (int r = 1; r <= 24; ++r) {
    char z[8];
    std::snprintf(z, sizeof z, "%2dI", r);
    EXPECT_NE(alles.find(z), std::string::npos) << r;
  }
  EXPECT_NE(alles.find("  4  6120 N+"), std::string::npos);
}

/* The report manager's "Drucken Report-Beschreibung": one report's
** listing, without the program head and without other numbers. */
TEST_F(Liste, TheReportManagersPrintMask) {
  werkbank().menuewahl = 72;
  // Program and number are preset in the report manager's state, so the script passes both fields
  // with Enter and types just the printer.
  zrep::report_zustand().programm = "LISTE";
  zrep::report_zustand().nummer = 3;
  ASSERT_TRUE(win::automation::script_start_text(
      "key Enter\nkey Enter\ntype Roh\nkey Enter\nkey Enter\ndump gedruckt\nkey Esc\nkey Esc\n"));
  zrep::progrep();
  const auto seiten = seiten_von(roh());
  ASSERT_EQ(seiten.size(), 1u) << roh();
  const std::string t = seite_text(seiten[0]);
  // The page heading names the program here as well; what is left out is the program head with the
  // follow-up program.
  EXPECT_EQ(seiten[0][2], "Programm-Name: LISTE");
  EXPECT_NE(t.find("Report Nr.: 3 Kundenliste"), std::string::npos) << t;
  // The search includes the line end and the first field row, because the layout separator
  // contains the same "=====Gruppenwechsel=====" and would match alone.
  EXPECT_NE(t.find("=====Gruppenwechsel=====\n  3  1   7   6 KUNDEN   KDNR"), std::string::npos) << t;
  for (const char* nicht : {"Folgeprogramm", "Maske Nr.", "Dialog Nr."}) EXPECT_EQ(t.find(nicht), std::string::npos) << nicht;
  EXPECT_NE(t.find("Ende Programm-Beschreibung"), std::string::npos) << t;
  EXPECT_NE(werkbank_test::datei("gedruckt.txt").find("Drucken Report-Beschreibung"), std::string::npos);
}

/* With graphic list printing the print dialog chooses the PDF printer:
** one page per number, read back with pdftotext. */
TEST_F(Liste, GraphicListOnThePdfPrinter) {
  parameter(par::grafik_listendruck) = "J";
  /* a cancelled print dialog prints nothing */
  drucken("type LISTE\nkey Enter\ntype 0\nkey Enter\nkey Enter\nkey Enter\nkey Esc\ndump abgebrochen\nkey Esc\n");
  EXPECT_FALSE(fs::exists(dir_ + "liste.pdf"));
  EXPECT_NE(werkbank_test::datei("abgebrochen.txt").find("Drucken Programm-Beschreibung"), std::string::npos);
  drucken("type LISTE\nkey Enter\ntype 0\nkey Enter\nkey Enter\nkey Enter\ndump dialog\nkey Enter\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("dialog.txt").find("window 2 \"Drucken\""), std::string::npos);
  // Without the file pdftotext would yield an empty text, and its error message is discarded
  // below.
  ASSERT_TRUE(fs::exists(dir_ + "liste.pdf"));
  // -layout keeps the columns side by side, and "-" sends the text to standard output, where
  // ausgabe collects it.
  const std::string text = ausgabe("pdftotext -layout " + dir_ + "liste.pdf - 2>/dev/null");
  std::vector<std::string> seiten;
  size_t von = 0;
  // pdftotext ends each page with a form feed, so text behind the last one is no page and is left
  // out, unlike in seiten_von.
  for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', von)) {
    seiten.push_back(text.substr(von, ff - von));
    von = ff + 1;
  }
  ASSERT_EQ(seiten.size(), 5u) << text;
  const char* const kKopf[] = {"Maske Nr.: 1 Die Kundenmaske", "Maske Nr.: 2 Ein Fenster", "Report Nr.: 3 Kundenliste",
                               "Dialog Nr.: 4", "Maske Nr.: 5"};
  for (size_t i = 0; i < seiten.size(); ++i) {
    EXPECT_NE(seiten[i].find("ZOLM-GENERATOR-C V12.03"), std::string::npos) << seiten[i];
    EXPECT_NE(seiten[i].find(kKopf[i]), std::string::npos) << seiten[i];
  }
  EXPECT_NE(seiten[2].find("=====Gruppenwechsel====="), std::string::npos) << seiten[2];
  EXPECT_NE(seiten[3].find("R-2"), std::string::npos) << seiten[3];
  // Forty digits of the ruler in one run show that the text came back without gaps or breaks
  // inside it.
  EXPECT_NE(seiten[0].find("1234567890123456789012345678901234567890"), std::string::npos) << seiten[0];
}

}  // namespace
