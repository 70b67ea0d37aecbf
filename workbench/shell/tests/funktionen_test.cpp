/*
** The workbench's function library in this process on the headless
** display: the dBASE header reader on tables the test writes, the program
** list and the path check on folders of the test, names and texts, the
** editors' block, line and report functions, and the mask test view
** (checked on a dump, with a snapshot).
*/
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/levels.h"
#include "core/textscreen.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/dbasekopf.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the body of a program module: it sets endmenue and returns 1 at once, so a call of
// "progzol1" comes straight back and waits for no input.
int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
// Defined in zshell, outside the file's unnamed namespace, so that other translation units can
// link to it. It enters one module, and its name must stay "progzol1" for a lookup under that name
// to reach the function above.
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace {

using namespace zshell;

// Every test works in a folder named after itself, on a workbench started once for the suite.
// Because the process goes on between tests, its globals (window depth, queues, current directory,
// editor tables) carry over; SetUp and TearDown reset only the queues, hilf_frei and the windows,
// and a test sets or restores whatever else it uses.
class Funktionen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_funktionen_test"); }
  void SetUp() override {
    // Input left over from an earlier test would otherwise answer the first question of this one.
    zolm::clear_queues();
    hilf_frei = 0;
    ordner_ = werkbank_test::ordner() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder from an earlier run may still hold files, and those would change the counts of
    // ProgramList or the question about a new folder in PathCheck.
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  // A failed ASSERT leaves the test body early, so windows are closed here down to depth 0 rather
  // than by each test. That is why several tests end with a window still open.
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  std::string ordner_;
};

/* ================================================================ dBASE */

/* A dBASE table header: version byte, then per field its name (at most 11
** bytes; 11 without a NUL), type, length and decimals, then 0x0D. */
struct DbfFeld {
  std::string name;
  char typ;
  int laenge, dezimal;
};
// Builds the table in memory: a 32-byte header with only the version byte set, then 32 bytes per
// field, zero-filled so that a short name is padded with NULs. With ende false the closing 0x0D is
// left off, which gives the reader a list without an end.
std::string dbf(unsigned char version, const std::vector<DbfFeld>& felder, bool ende = true) {
  std::string d(32, '\0');
  d[0] = static_cast<char>(version);
  for (const DbfFeld& f : felder) {
    std::string e(32, '\0');
    std::memcpy(e.data(), f.name.data(), std::min<size_t>(f.name.size(), 11));
    e[11] = f.typ;
    e[16] = static_cast<char>(f.laenge & 255);
    // Byte 17 has two meanings. For type N it holds the decimals, otherwise the high byte of the
    // length: a C field of 300 is stored as 44 in byte 16 and 1 in byte 17, since 1 * 256 + 44 =
    // 300.
    e[17] = static_cast<char>(f.typ == 'N' ? f.dezimal : (f.laenge >> 8) & 255);
    d += e;
  }
  if (ende) d += '\x0d';
  return d;
}

TEST_F(Funktionen, DbaseHeaders) {
  auto schreiben = [this](const std::string& name, const std::string& inhalt) {
    // The stream is a temporary and closes at the end of this statement, so the contents are in
    // the file before the returned path is handed to the reader.
    std::ofstream(ordner_ + "/" + name, std::ios::binary) << inhalt;
    return ordner_ + "/" + name;
  };
  DbaseFeld f;
  /* the version byte */
  struct Kopf {
    unsigned char version;
    int ergebnis;
  };
  for (const Kopf& k : {Kopf{0x03, 0}, Kopf{0x83, 0}, Kopf{0x30, -2}, Kopf{0xF5, -2}})
    EXPECT_EQ(dbase_kopf(1, schreiben("v.dbf", dbf(k.version, {})), f), k.ergebnis) << int(k.version);
  // Each of the 20 bytes is a valid version 0x03, so the -2 comes from the length: the file is
  // shorter than the 32-byte header.
  EXPECT_EQ(dbase_kopf(1, schreiben("kurz.dbf", std::string(20, '\x03')), f), -2);
  EXPECT_EQ(dbase_kopf(1, ordner_ + "/fehlt.dbf", f), -1);
  EXPECT_EQ(ok1, ENOENT);

  /* the fields, in order, then the end */
  struct Fall {
    DbfFeld feld;
    int ergebnis;
    const char *name, *typ, *laenge, *dezimal, *merkmal;
  };
  // The rules shown: "_" becomes ".", letters become upper case, and C, L and M turn into type A
  // with "$" added to the name, while N and D keep type and name. An 11-byte name without a NUL
  // still gets its "$" and grows to 12 characters.
  const Fall faelle[] = {
      {{"KD_NR", 'N', 8, 2}, 1, "KD.NR", "N", "008", "002", ""},
      {{"aktiv", 'L', 1, 0}, 1, "AKTIV$", "A", "001", "000", "LOGIC"},
      {{"NOTIZ", 'M', 10, 0}, 1, "NOTIZ$", "A", "010", "000", "MEMO"},
      {{"NAME", 'C', 300, 0}, 1, "NAME$", "A", "300", "000", ""},
      {{"DATUM", 'D', 8, 0}, 1, "DATUM", "D", "008", "000", ""},
      {{"ABCDEFGHIJK", 'C', 5, 0}, 1, "ABCDEFGHIJK$", "A", "005", "000", ""},
  };
  std::vector<DbfFeld> alle;
  for (const Fall& c : faelle) alle.push_back(c.feld);
  // Mode 1 opens the table and mode 2 delivers its next field, with an empty path. The position is
  // kept between the calls, so the order of faelle must be the order of the descriptors.
  ASSERT_EQ(dbase_kopf(1, schreiben("felder.dbf", dbf(0x83, alle)), f), 0);
  for (const Fall& c : faelle) {
    ASSERT_EQ(dbase_kopf(2, "", f), c.ergebnis) << c.name;
    // The reader returns name and attribute at fixed widths of 20 and 35, so the short expected
    // texts are padded before they are compared.
    std::string n = c.name, m = c.merkmal;
    n.resize(20, ' ');
    m.resize(35, ' ');
    EXPECT_EQ(f.name, n);
    EXPECT_EQ(f.typ, c.typ) << c.name;
    EXPECT_EQ(f.laenge, c.laenge) << c.name;
    EXPECT_EQ(f.dezimal, c.dezimal) << c.name;
    EXPECT_EQ(f.merkmal, m) << c.name;
  }
  EXPECT_EQ(dbase_kopf(2, "", f), 0) << "the terminator";
  EXPECT_EQ(dbase_kopf(2, "", f), 0) << "closed";

  /* fields a field record cannot take end the import with -3 */
  const DbfFeld abgelehnt[] = {{"TEXT", 'C', 1000, 0}, {"BILD", 'G', 10, 0}, {"K-NR", 'N', 4, 0}, {"A B", 'N', 4, 0}};
  for (const DbfFeld& a : abgelehnt) {
    // An acceptable field comes first, so the -3 is shown to belong to the second descriptor and
    // not to the opening of the table.
    ASSERT_EQ(dbase_kopf(1, schreiben("a.dbf", dbf(0x03, {{"GUT", 'N', 2, 0}, a})), f), 0);
    EXPECT_EQ(dbase_kopf(2, "", f), 1);
    EXPECT_EQ(dbase_kopf(2, "", f), -3) << a.name;
    EXPECT_FALSE(f.grund.empty()) << a.name;
    EXPECT_EQ(dbase_kopf(2, "", f), 0) << a.name << ": the table is closed";
  }
  /* a descriptor cut short ends the list */
  ASSERT_EQ(dbase_kopf(1, schreiben("k.dbf", dbf(0x03, {{"A", 'N', 2, 0}}, false).substr(0, 50)), f), 0);
  // The cut at 50 bytes leaves 18 of the 32 descriptor bytes after the header. The result is the
  // normal end 0, not a half-read field.
  EXPECT_EQ(dbase_kopf(2, "", f), 0);
}

/* ================================================================ directories */

TEST_F(Funktionen, ProgramList) {
  for (const char* n : {"kunden.pgm", "artikel.pgm", "b.pgm", "notiz.txt"}) std::ofstream(ordner_ + "/" + n) << "x";
  std::vector<std::string> namen;
  int anzahl = 0, voll = 0;
  std::string muster;
  // With a limit of 3 and exactly three .pgm files, voll is 1: the list is complete. The fourth
  // file added below keeps anzahl at 3 and turns voll to 0.
  pgm_liste(ordner_ + "/", namen, anzahl, muster, 3, voll);
  EXPECT_EQ(anzahl, 3);
  EXPECT_EQ(voll, 1);
  EXPECT_EQ(muster, ordner_ + "/*.pgm");
  // Names start at index 1, so three programs need four elements. They come sorted, in upper case,
  // without extension and padded to 8 characters.
  ASSERT_GE(namen.size(), 4u);
  EXPECT_EQ(namen[1], "ARTIKEL ");
  EXPECT_EQ(namen[2], "B       ");
  EXPECT_EQ(namen[3], "KUNDEN  ");
  std::ofstream(ordner_ + "/zeta.pgm") << "x";
  pgm_liste(ordner_ + "/", namen, anzahl, muster, 3, voll);
  EXPECT_EQ(anzahl, 3);
  EXPECT_EQ(voll, 0);
  // The folder "leer" does not exist; that counts as a complete list with no entries, not as an
  // error.
  pgm_liste(ordner_ + "/leer/", namen, anzahl, muster, 3, voll);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(voll, 1);
}

/* The path check with the Linux rule: absolute paths only, a drive letter
** dropped, "\" a separator, "/" written back with a trailing "/". */
TEST_F(Funktionen, PathCheck) {
  fs::create_directories(ordner_ + "/da");
  std::ofstream(ordner_ + "/datei") << "x";
  std::string back = ordner_;
  std::replace(back.begin(), back.end(), '/', '\\');
  struct Fall {
    std::string pfad;
    int ergebnis;
    std::string danach;
  };
  // Blanks at the end are dropped, but one inside gives -2. "C:" followed by a path without a
  // leading separator is taken from the root, while a bare "C:" or "C:\" comes back unchanged. In
  // "1:" the digit is no drive letter, so the path counts as relative and gives -6.
  const std::vector<Fall> faelle = {
      {ordner_ + "/da", 0, ordner_ + "/da/"},
      {ordner_ + "/da/" + std::string(20, ' '), 0, ordner_ + "/da/"},
      {"c:" + back + "\\da", 0, ordner_ + "/da/"},
      {"C:" + back.substr(1) + "\\da", 0, ordner_ + "/da/"},
      {"C:", 0, "C:"},
      {"C:\\", 0, "C:\\"},
      {ordner_ + "/zwei worte", -2, ""},
      {"daten\\neu", -6, ""},
      {"1:\\daten", -6, ""},
      {ordner_ + "/datei", -5, ""},
      {"/" + std::string(70, 'a'), -7, ""},
  };
  for (const Fall& f : faelle) {
    // The check rewrites its argument, so it works on a copy and the table entry stays usable for
    // the messages.
    std::string p = f.pfad;
    // 99 is none of the expected codes, so a call that left e untouched would fail the comparison,
    // also in the cases that expect 0.
    int e = 99;
    EXPECT_EQ(pfad_pruefen(p, e), f.ergebnis == 0 ? 0 : -1) << f.pfad;
    EXPECT_EQ(e, f.ergebnis) << f.pfad;
    if (f.ergebnis == 0) {
      EXPECT_EQ(p, f.danach) << f.pfad;
    }
  }
  EXPECT_TRUE(fs::is_regular_file(ordner_ + "/datei")) << "a file stays a file";
  /* the texts speak of this system's paths: no drive, a root "/" */
  for (int r : {-6, -2, -5, -3, -7}) {
    // The texts are code page 850; they are converted first so that the searches and the failure
    // messages work on UTF-8.
    const std::string t = win::oem_to_utf8(pfad_fehlertext(r));
    EXPECT_FALSE(t.empty()) << r;
    EXPECT_EQ(t.find("LAUFWERK"), std::string::npos) << t;
    EXPECT_EQ(t.find("Laufwerk"), std::string::npos) << t;
  }
  EXPECT_NE(win::oem_to_utf8(pfad_fehlertext(-6)).find("mit / beginnen"), std::string::npos);

  /* a missing folder: created after "Ja", not after "Nein" */
  std::string p = ordner_ + "/neu";
  int e = 0;
  // The script has to be queued before the call, because the question waits for input inside
  // pfad_pruefen. Tab moves from "Ja" to "Nein" and Enter presses it.
  win::automation::script_start_text("dump frage\nkey Tab\nkey Enter\n");
  EXPECT_EQ(pfad_pruefen(p, e), -1);
  EXPECT_EQ(e, -4);
  EXPECT_FALSE(fs::exists(ordner_ + "/neu"));
  const std::string frage = werkbank_test::datei("frage.txt");
  EXPECT_NE(frage.find("Das Verzeichnis " + ordner_), std::string::npos) << frage;
  EXPECT_NE(frage.find("existiert nicht. Anlegen ?"), std::string::npos) << frage;
  // Without the Tab, Enter takes "Ja". The call uses p from the refused attempt, which must
  // therefore still name the same folder.
  win::automation::script_start_text("key Enter\n");
  EXPECT_EQ(pfad_pruefen(p, e), 0);
  EXPECT_TRUE(fs::is_directory(ordner_ + "/neu"));
}

TEST_F(Funktionen, DirectoriesAndTheExpressionCheck) {
  // The current directory belongs to the whole process, so the test compares with the value found
  // at the start and must leave it as it was for the tests that follow.
  const std::string vorher = win::current_directory();
  std::string d;
  verzeichnis_holen(d);
  EXPECT_EQ(d, vorher + "/");
  verzeichnis_merken();
  verzeichnis_setzen(ordner_ + "   ");
  EXPECT_EQ(win::current_directory(), ordner_);
  verzeichnis_zurueck();
  EXPECT_EQ(win::current_directory(), vorher);

  // art is input and output: it goes in as 2 and comes back as 0 for the valid expression, so it
  // is set again before the second call. The start values of -1 show that fehler is really
  // written.
  int art = 2, fehler = -1, spalte = -1;
  std::string meldung;
  syntax_pruefen(art, "1+2*3", fehler, spalte, meldung);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(fehler, 0) << meldung;
  art = 2;
  syntax_pruefen(art, "1+*", fehler, spalte, meldung);
  EXPECT_NE(fehler, 0);
  EXPECT_FALSE(meldung.empty());
}

/* ================================================================ names and texts */

TEST_F(Funktionen, NamesAndTexts) {
  struct Name {
    std::string name;
    int ziffern;
    int ergebnis;
  };
  // Results: 1 accepted, 0 for an empty name or a first character that is not allowed, -1 lower
  // case, -2 a ".", -3 a blank inside, -4 a "$". The second value decides whether a leading digit
  // passes: "1KUNDE" gives 0 without it and 1 with it.
  const Name namen[] = {{"KUNDE", 0, 1},   {"KU NR", 0, -3},    {"KUNR   ", 0, 1}, {"kunde", 0, -1},
                        {"1KUNDE", 0, 0},  {"1KUNDE", 1, 1},    {OEM("ÄRGER"), 0, 0}, {"", 0, 0},
                        {"KUN$", 0, -4},   {"A.B", 0, -2}};
  for (const Name& n : namen) {
    // The Enter answers a message if the check shows one. For an accepted name it may stay unused,
    // so the queues are cleared after each case.
    win::automation::script_start_text("key Enter\n");
    EXPECT_EQ(name_pruefen(n.name, n.ziffern), n.ergebnis) << n.name;
    zolm::clear_queues();
  }
  EXPECT_EQ(zahl_nullen(7, 3), "007");
  // A number too long for the width keeps its leading digits, and zeros are put before the sign,
  // as the next line shows. zwei_ziffern, by contrast, pads but does not cut.
  EXPECT_EQ(zahl_nullen(12345, 3), "123");
  EXPECT_EQ(zahl_nullen(-5, 4), "00-5");
  EXPECT_EQ(zwei_ziffern(7.4), "07");
  EXPECT_EQ(zwei_ziffern(123), "123");
  EXPECT_EQ(auf_laenge(4, "ab"), "ab  ");
  EXPECT_EQ(auf_laenge(1, "ab"), "a");
  EXPECT_EQ(ist_alnum("a"), 1);
  EXPECT_EQ(ist_alnum(OEM("ä")), 0);
  EXPECT_EQ(ist_rahmenzeichen(std::string(1, static_cast<char>(196))), 1);
  EXPECT_EQ(ist_rahmenzeichen(std::string(1, static_cast<char>(10))), 0);

  // Shift+Fn is key number n + 12: SF1 is 13 and SF10 is 22.
  const std::string f13 = text(e_f[13]), f2 = text(e_f[2]), f22 = text(e_f[22]);
  EXPECT_EQ(tasten_folge("SF1"), f13);
  EXPECT_EQ(tasten_folge("SF11"), "") << "Shift+F11 is number 23";
  // tasten_folge passes over "^R" and collects the function and editing keys; strg_folge below
  // collects the control keys at the start and stops at the first other key, so "F2^R" gives
  // nothing.
  EXPECT_EQ(tasten_folge("^R F2DEL"), f2 + text(e_del));
  EXPECT_EQ(tasten_folge("SF10INS"), f22 + text(e_ins));
  // A control letter becomes its place in the alphabet: R is 18, or 0x12, and D is 4.
  EXPECT_EQ(strg_folge("^R^D^+^-F2"), std::string("\x12\x04\x1d\x1f"));
  EXPECT_EQ(strg_folge("F2^R"), "");
  EXPECT_EQ(taste_belegt("F2F3", "F3"), 1);
  EXPECT_EQ(taste_belegt("SF3", "F3"), 0) << "a Shift function key";
  // The S before F3 belongs to "INS" here, so it must not be read as Shift.
  EXPECT_EQ(taste_belegt("INSF3", "F3"), 1);
  EXPECT_EQ(taste_belegt("F2", "F5"), 0);

  std::string z = "#,##,a";
  bildmaske_leeren(z);
  // A separator between two placeholders is blanked with them, but the comma before the "a" stays,
  // as does the hyphen in the third mask.
  EXPECT_EQ(z, "    ,a");
  z = "^^.^^.^^";
  bildmaske_leeren(z);
  EXPECT_EQ(z, std::string(8, ' '));
  z = "&&-##";
  bildmaske_leeren(z);
  EXPECT_EQ(z, "  -  ");

  EXPECT_EQ(feld_ueberschrift("KUNDEN.NAME$"), "Kunden-Name");
  EXPECT_EQ(feld_ueberschrift("A$B$  "), "Ab");
}

TEST_F(Funktionen, ProgramDescriptionExists) {
  std::ofstream(ordner_ + "/kunden.pgm") << "x";
  EXPECT_EQ(pgm_vorhanden(ordner_ + "/kunden   "), 0);
  EXPECT_EQ(pgm_vorhanden(ordner_ + "/fehlt"), -1);
}

/* ================================================================ the editors' functions */

TEST_F(Funktionen, BlocksLinesAndBoxes) {
  // This is a reference to the editor's shared tables. The steps below build on each other's
  // contents, and each one refills only the tables it needs.
  Editortabellen& e = editor();
  // A field record starts with its place, two digits of row and three of column. It is padded to
  // 205 characters so that the mark at index 204 exists.
  auto feld = [](const char* ort) {
    std::string f = ort;
    f.resize(205, ' ');
    return f;
  };
  e.editor_felder = {"", feld("03010"), feld("05020"), feld("00010"), feld("20050")};
  // The block covers rows 0 to 10 and columns 0 to 30 and moves up by 5. Row 3 would become -2 and
  // is held at 0; row 5 becomes 0. Row 20 is outside and stays.
  block_verschieben(0, 0, 10, 0, 30, -5, 0, 4);
  EXPECT_EQ(e.editor_felder[1].substr(0, 5), "00010") << "row 3 - 5 gives row 0";
  EXPECT_EQ(e.editor_felder[2].substr(0, 5), "00020");
  EXPECT_EQ(e.editor_felder[1][204], 'X');
  EXPECT_EQ(e.editor_felder[4].substr(0, 5), "20050") << "outside the block";
  /* field 3 stood in the block too (row 0, column 10) and moved to row 0;
  ** a field outside the block on the new place goes to 00000 */
  e.editor_felder = {"", feld("02010"), feld("04010")};
  // Row 2 moves to row 4, column 10, where the second field already stands. That one lies outside
  // rows 0 to 3, so it gives way.
  block_verschieben(0, 0, 3, 0, 30, 2, 0, 2);
  EXPECT_EQ(e.editor_felder[1].substr(0, 5), "04010");
  EXPECT_EQ(e.editor_felder[2].substr(0, 5), "00000");

  e.editor_felder = {"", feld("01001"), feld("02002")};
  EXPECT_EQ(block_kopieren(0, 0, 5, 0, 5, 10, 0, 2, 2), 2) << "at the maximum nothing is copied";
  EXPECT_EQ(e.editor_felder.size(), 3u);
  // The return value is the new number of fields. The maximum of 3 leaves room for one copy: the
  // first field goes from row 1 to row 11, and the second, though inside the block, is not copied.
  EXPECT_EQ(block_kopieren(0, 0, 5, 0, 5, 10, 0, 2, 3), 3);
  EXPECT_EQ(e.editor_felder[3].substr(0, 5), "11001");
  // Only rows 0 to 1 are marked, so field 1 gets the X, while the copy in row 11 lies outside and
  // its earlier mark is changed.
  block_markieren(0, "X", 0, 1, 0, 5, 3);
  EXPECT_EQ(e.editor_felder[1][204], 'X');
  EXPECT_EQ(e.editor_felder[3][204], '*') << "the old mark X becomes *";

  /* single line set: vertical, horizontal, corners, tees, cross */
  e.linienzeichen = "\xb3\xc4\xda\xc0\xbf\xd9\xc3\xb4\xc2\xc1\xc5";
  // Directions are 1 down, 2 up, 3 right and 4 left: the upper left corner has strokes down and
  // right. 5 is no direction and gives 0 even for the cross.
  EXPECT_EQ(linie_verbindet(1, "\xda"), 1);
  EXPECT_EQ(linie_verbindet(2, "\xda"), 0);
  EXPECT_EQ(linie_verbindet(3, "\xc3"), 1) << "the tee right has a stroke right";
  EXPECT_EQ(linie_verbindet(4, "\xc3"), 0);
  EXPECT_EQ(linie_verbindet(4, "\xb4"), 1);
  EXPECT_EQ(linie_verbindet(5, "\xc5"), 0);

  e.editor_boxen = {"", "0201005040", "1001012020", ""};
  e.box_entfernt = {0, 0, 1, 0};
  // A box record starts with row, column, row, column in 2, 3, 2 and 3 digits: the first box spans
  // rows 2 to 5 and columns 10 to 40, so row 3, column 20 is inside. The last argument is the
  // index of a box to leave out.
  EXPECT_EQ(punkt_in_box(3, 20, 3, 0), 1);
  EXPECT_EQ(punkt_in_box(3, 20, 3, 1), 0) << "skipped";
  EXPECT_EQ(punkt_in_box(11, 15, 3, 0), 0) << "removed";
}

TEST_F(Funktionen, ReportLine) {
  __ipath(1, 3, ordner_.c_str(), hilf_frei);
  __newnam(3, "REPORT", hilf_frei);
  datopen[3] = 0;
  indop1(3);
  ASSERT_EQ(ok1, 0) << ok2;
  STRING* d = feldvariablen(3);
  for (int k = 1; k <= 3; ++k) {
    gdinit(3);
    // These three values are what reportzeile is asked for below: report 7, section "D" with its
    // line number k, and file part 4.
    fest_setzen(d[1], "007");
    fest_setzen(d[2], "D" + std::to_string(k));
    fest_setzen(d[3], "04");
    fest_setzen(d[10], "000");
    // Only the first 85 characters of a record count. "REST" stands behind them and would show up
    // in the result if the lines were joined at full length.
    fest_setzen(d[8], std::string(85, static_cast<char>('0' + k)) + "REST");
    __dwr(0, 3);
    ASSERT_EQ(ok1, 0) << ok2;
  }
  EXPECT_EQ(reportzeile("D", 4, 7, 100), std::string(85, '1') + std::string(15, '2'));
  // Three records of 85 characters give 255, so a request for 300 is not filled up beyond them.
  EXPECT_EQ(reportzeile("D", 4, 7, 300).size(), 255u);
  EXPECT_EQ(reportzeile("K", 4, 7, 10), std::string(10, ' ')) << "missing records count as blank";
  indcl(999);
}

/* ================================================================ window helpers */

TEST_F(Funktionen, RowRepaintToTheEndOfTheRow) {
  __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Zeilen"), 0);
  // Width 0 means up to the end of the row. From column 5 a width of 40 reaches past the 40-column
  // window, so both rectangles must end at the same right edge.
  const win::RECT ende = zeile_rechteck(3, 5, 0);
  const win::RECT voll = zeile_rechteck(3, 5, 40);
  EXPECT_EQ(ende.right, voll.right);
  EXPECT_EQ(ende.left, __spalte_pix(5, wtiefe) - 2);
  EXPECT_EQ(ende.top, __zeile_pix(3, wtiefe));
  EXPECT_EQ(ende.bottom, __zeile_pix(4, wtiefe));
  // The two pixels taken off on the left would give a negative value at column 1, so the edge is
  // held at 0.
  EXPECT_EQ(zeile_rechteck(3, 1, 2).left, 0) << "not left of 0";
  EXPECT_EQ(zeile_auffrischen(3, 5, 0), 1);
}

/* The test view: texts split at two blanks (one blank keeps a text
** whole), box texts with the box's style, fields with sample contents. */
TEST_F(Funktionen, MaskTestView) {
  Testansicht t;
  t.fensterflag = "J";
  t.titel = "Probe";
  t.zeilen = {"", "", " Kunde  Nummer   ein Text", "", "", "", ""};
  t.felder = {"", "051200600 NMNJIAJ           N000000A00              012&&&&&&",
              "061200400 NMNJIAJ           N000000N00              012####"};
  t.attribute = {"", "", ""};
  const Maskentexte mt = testansicht_texte(t);
  ASSERT_EQ(mt.texte.size(), 3u);
  EXPECT_EQ(mt.texte[0], "Kunde");
  // A position is two digits of row and three of column, both counted from 1: "Kunde" has one
  // blank before it and starts in column 2, "Nummer" at index 8 gives column 9.
  EXPECT_EQ(mt.positionen[0], "02002");
  EXPECT_EQ(mt.texte[1], "Nummer");
  EXPECT_EQ(mt.positionen[1], "02009");
  EXPECT_EQ(mt.texte[2], "ein Text");
  EXPECT_EQ(mt.positionen[2], "02018");

  __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Probe"), 0);
  win::automation::script_start_text("dump ansicht\nsnap testansicht\nkey Enter\n");
  maske_testansicht(t);
  // The dump and the snapshot are script commands that need the view on the screen, so the script
  // is queued first and runs while this call waits for its key.
  __wait_key();
  const std::string d = werkbank_test::datei("ansicht.txt");
  EXPECT_NE(d.find("| Kunde  Nummer   ein Text"), std::string::npos) << d;
  EXPECT_NE(d.find("XXXXXX"), std::string::npos) << d;

  Testansicht b;
  b.zeilen = {"", "  ", "   mitte   ", ""};
  // The first ten digits place the box at rows 1 to 3 and columns 1 to 12, so the text in row 2
  // lies inside it and takes the box's style. The later flags are read by position; inserting a
  // character would shift them all.
  b.boxen = {"", std::string("0100103012") + "N" + "1" + "1JJ" + "0" + "J" + "0100" + "L" + "-01-01-01" + "Titel$"};
  b.box_flags = {0, 0};
  const Maskentexte bt = testansicht_texte(b);
  ASSERT_EQ(bt.texte.size(), 1u);
  EXPECT_EQ(bt.texte[0], "   mitte") << "leading blanks kept (position 15 J)";
  EXPECT_EQ(bt.positionen[0].size(), 3u + 4 + 8) << "centred: an 8-digit position";
}

/* The test view's tables are kept from one view to the next: a check box
** where the view before had a list box takes its caption from its
** descriptor, not the list's items that view named for the field. */
TEST_F(Funktionen, ATestViewForgetsTheListsOfTheViewBefore) {
  // The two records differ in the kind letter, L for a list box and C for a check box. Both are
  // field 1 of their view, so entries kept from the first view would meet the second.
  const std::string felder[] = {"051200600 NLNJIAJ           N000000A00              012&&&&&&",
                                "051200100 NCNJIAJ           N000000A00              012&Ja"};
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    Testansicht t;
    t.fensterflag = "J";
    t.zeilen = {"", "", "", "", "", "", ""};
    t.felder = {"", felder[i]};
    t.attribute = {"", ""};
    __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Probe"), 0);
    const std::string name = "ansicht" + std::to_string(i);
    ASSERT_TRUE(win::automation::script_start_text("dump " + name + "\nkey Enter\n"));
    maske_testansicht(t);
    __wait_key();
    dumps[i] = werkbank_test::datei(name + ".txt");
    // Closing the window and clearing the queues gives the second pass the same window depth and
    // no leftover input, so only the kept tables could make a difference.
    __wclose(1);
    zolm::clear_queues();
  }
  EXPECT_NE(dumps[0].find("kind combobox dropdownlist items 3"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("text \"Ja\" kind checkbox"), std::string::npos) << dumps[1];
}


}  // namespace
