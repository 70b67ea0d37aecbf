/*
** The full-screen macro editor in this process on the headless display,
** inside the workbench's main program: the key texts and the order of the
** key rules as tables, and the editor itself driven by automation scripts
** over line tables of its caller's form, checked on the tables it leaves,
** the clipboard, the boxes and the screen it shows.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "values/zstring.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/macroedit/editor.h"
#include "workbench/macroedit/kern.h"
#include "workbench/macroedit/tasten.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/macroedit/tests/editorstart.h"
#include "zolm.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace {

using namespace zedit;
using namespace editor_test;

/* ================================================================ key texts */

/* Every form of a key text: control parts of one and two keys, "^+" and
** "^-", function keys with one and two digits, "SF" + n, DEL, END, INS,
** two-key sequences (also with "SF"), a key after a sequence's first key
** that is DEL, numbers outside 1..24, leading blanks, an empty text. */
TEST(Tastentexte, CodesOfEveryForm) {
  struct Fall {
    const char* text;
    int strg, ftast;
  };
  const Fall faelle[] = {
      {"^A F1", 1, 1059},          {"^B INS", 2, 1082},      {"^K DEL", 11, 1083},
      {"^Z END", 26, 1079},        {"^+ F3", 29, 1061},      {"^- F4", 31, 1062},
      {"^S F10", 19, 1068},        {"^F F11", 6, 1133},      {"^E F12", 5, 1134},
      {"F13", 0, 1084},            {"F22", 0, 1093},         {"F23", 0, 1135},
      {"F24", 0, 1136},            {"^J SF1", 10, 1084},     {"SF4", 0, 1087},
      {"   SF8", 0, 1091},         {"^U SF7", 21, 1090},     {"SF12", 0, 1136},
      {"^H", 8, 0},                {"^R^D F8F5", 18 * 256 + 4, 16959},
      {"^R^T F8SF3", 18 * 256 + 20, 66 * 256 + 86},          {"^R^G F8F9", 18 * 256 + 7, 66 * 256 + 67},
      {"F8DEL", 0, 1083},          {"F25", 0, 0},            {"F0", 0, 0},
      {"", 0, 0},                  {"^a F1", 0, 1059},       {"F1 ", 0, 1059},
      {"^[ F1", 0, 1059},          {"SF3F5", 0, 86 * 256 + 63}, {"F8X", 0, 1066},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(steuer_code(f.text), f.strg) << f.text;
    EXPECT_EQ(ftasten_code(f.text), f.ftast) << f.text;
  }
  /* the codes of the table are those of its texts */
  const Tastencodes c = tastentabelle_umsetzen(standard_tasten());
  EXPECT_EQ(c.strg[24], 4612);
  EXPECT_EQ(c.ftast[24], 16959);
  EXPECT_EQ(c.ftast[19], 1091);
  EXPECT_EQ(c.strg[19], 0);
  EXPECT_TRUE(ist_position(c, 1, 1059));
  EXPECT_FALSE(ist_position(c, 7, 0)) << "an absent part never matches";
}

/* The standard table is the one the workbench stores; where the editor's
** own command list names other keys (F12 for END, F9 for F12 ...) the
** stored texts hold. */
TEST(Tastentexte, StandardTableIsTheStoredOne) {
  const Tastentabelle& t = standard_tasten();
  const char* erwartet[28] = {"",          "^A F1",      "^B INS",    "^D F5",      "^E F12",   "^F F11",
                              "^G F9",     "^H",         "^J SF1",    "^K DEL",     "^L F6",    "^N SF4",
                              "^O F2",     "^P F7",      "^Q SF2",    "^S F10",     "^T SF3",   "^U SF7",
                              "^W SF5",    "   SF8",     "^Y SF6",    "^Z END",     "^+ F3",    "^- F4",
                              "^R^D F8F5", "^R^L F8F6",  "^R^G F8F9", "^R^T F8SF3"};
  for (int p = 1; p <= kTastenPositionen; ++p) EXPECT_EQ(t[static_cast<size_t>(p)], erwartet[p]) << p;
  EXPECT_EQ(std::string(befehlsname(4)), "Ende mit Speichern");
  EXPECT_EQ(std::string(befehlsname(27)), OEM("Einf. gepufferte Zeilen"));
}

/* ================================================================ the 48 rules */

/* Each rule of the key interpretation, hit by one key with the standard
** table, marking or not; the fixed rules come before the table. */
TEST(Tastenregeln, EachRuleInItsOrder) {
  const int abbruch = home_esc;
  home_esc = 27;
  ed().codes = tastentabelle_umsetzen(standard_tasten());
  struct Fall {
    int regel, taste;
    bool markieren;
  };
  const Fall faelle[] = {
      {1, -1, false},           {2, 9, false},           {2, 1015, true},         {3, 1080, false},
      {3, 1072, true},          {4, 1075, false},        {5, 1077, true},         {6, 1090, false},
      {7, 1092, false},         {8, 1135, false},        {9, 1136, false},        {10, 1093, false},
      {11, 3, false},           {12, 1083, true},        {13, 24, false},         {13, 1247, false},
      {14, 22, false},          {14, 1246, true},        {15, 1, false},          {15, 1059, false},
      {16, 8, false},           {17, 11, false},         {17, 1083, false},       {18, 12, false},
      {19, 27, false},          {20, 5, false},          {20, 1134, false},       {21, 13, false},
      {22, 31, false},          {23, 29, false},         {24, 1081, false},       {24, 1073, false},
      {25, 15, false},          {25, 1248, false},       {26, 25, false},         {27, 7, false},
      {27, 1067, true},         {28, 17, false},         {29, 2, false},          {29, 1082, false},
      {30, 4, false},           {31, 16, false},         {32, 4612, false},       {32, 16959, false},
      {33, 18 * 256 + 12, false}, {34, 18 * 256 + 7, true}, {35, 18 * 256 + 20, false},
      {36, 26, false},          {36, 1079, false},       {37, 1071, false},       {38, 1091, false},
      {39, 6, false},           {39, 1249, false},       {40, 19, false},         {41, 20, false},
      {42, 10, false},          {43, 21, false},         {44, 14, false},         {45, 23, false},
      {46, 18, false},          {47, 1066, false},       {47, 1200, false},       {48, 'a', true},
      {48, 18 * 256 + 1, false},
  };
  bool getroffen[49] = {};
  for (const Fall& f : faelle) {
    EXPECT_EQ(regel(f.taste, f.markieren), f.regel) << "key " << f.taste << (f.markieren ? " marking" : "");
    getroffen[f.regel] = true;
  }
  for (int r = 1; r <= 48; ++r) EXPECT_TRUE(getroffen[r]) << "rule " << r << " has no case";
  /* Ctrl+X always cuts, also where a table names ^X */
  Tastentabelle t = standard_tasten();
  t[19] = "^X F20";
  ed().codes = tastentabelle_umsetzen(t);
  EXPECT_EQ(regel(24, false), 13);
  EXPECT_EQ(regel(1092, false), 7) << "F20 is Shift+F8, not a fixed key";
  EXPECT_EQ(regel(ftaste(20), false), 38);
  home_esc = abbruch;
}

/* ================================================================ the editor */


/* The screen at the start: the status line with line, column and title,
** the text from row 2, the end marker after the last line. Slots of the
** table are normalised (one trailing blank). */
TEST_F(Editor, StartScreen) {
  a.startzeile = 2;
  a.startspalte = 50;
  EXPECT_EQ(lauf({"REM eins", "IF A = 1 THEN   ", "ENDIF"}, "dump start\nsnap editor_start\nkey Ctrl+E\n"), 0);
  const auto r = raster(werkbank_test::datei("start.txt"), 1);
  ASSERT_GE(r.size(), 7u);
  EXPECT_EQ(r[1].substr(0, 21), std::string(11, ' ') + "2" + std::string(6, ' ') + "14 ");
  EXPECT_NE(r[1].find(" ABC "), std::string::npos) << r[1];
  EXPECT_EQ(r[2].substr(0, 9), "REM eins ");
  EXPECT_EQ(r[3].substr(0, 14), "IF A = 1 THEN ");
  EXPECT_EQ(r[5], std::string(80, '-'));
  EXPECT_EQ(r[6], std::string(80, ' '));
  EXPECT_EQ(t->line[2], "IF A = 1 THEN ");
  EXPECT_EQ(a.endcode, 0);
}

/* A start line above 10 stands in row 11 with the nine lines before it
** above; an empty text opens with one line holding a blank. */
TEST_F(Editor, StartLineAndEmptyText) {
  Zeilen z;
  for (int i = 1; i <= 50; ++i) z.push_back("ZEILE " + std::to_string(i));
  a.startzeile = 40;
  lauf(z, "dump mitte\nkey Esc\n");
  const auto r = raster(werkbank_test::datei("mitte.txt"), 1);
  EXPECT_EQ(r[2].substr(0, 9), "ZEILE 31 ");
  EXPECT_EQ(r[11].substr(0, 9), "ZEILE 40 ");
  EXPECT_EQ(a.endcode, 1);

  SetUp();
  EXPECT_EQ(lauf({}, "key Ctrl+E\n"), 0);
  EXPECT_EQ(t->count, 1);
  EXPECT_EQ(t->line[1], " ");
}

/* Typing in overwrite and insert mode, RETURN splitting a line with its
** indentation, the wrap of the last word and of an open string literal in
** column 80. */
TEST_F(Editor, TypingReturnAndWrap) {
  lauf({"ABCDEF", "    IF A = 1 THEN B = 2", "ende"},
       "type xy\n"
       "key Ins\ntype 12\nkey Ins\n"
       "key Down\nkey Home\nkey Ctrl+Z\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Enter\n"
       "type C\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"xy12CDEF", "    IF A = 1 THEN", "    C = 2", "ende"}));

  SetUp();
  const std::string lang = std::string(70, 'A') + " " + std::string(9, 'B');
  const std::string literal = std::string(60, 'C') + " PRINT \"abc def gh";
  a.startspalte = 80;
  lauf({lang, literal}, "type X\ntype Y\nkey Down\nkey Down\nkey Ctrl+Z\nkey F3\ntype Z\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{std::string(70, 'A'), "BBBBBBBBXY", std::string(60, 'C') + " PRINT",
                             "\"abc def gh Z"}));
}

/* Insert mode in a full line: the trailing blanks after the cursor are used
** up, then the bell and nothing changes. */
TEST_F(Editor, InsertIntoAFullLine) {
  const std::string voll = std::string(77, 'A') + "   ";
  a.einfuegen = 1;
  a.startspalte = 5;
  lauf({voll}, "type xyzw\nkey Ctrl+E\n");
  EXPECT_EQ(t->line[1], "AAAAxyz" + std::string(73, 'A'));
  EXPECT_EQ(a.einfuegen, 1) << "the insert mode goes back to the caller";
}

/* The three deletes and their re-insert keys: Backspace (joining lines in
** column 1 only up to 80 characters), DEL, the rest of the line (^L, put
** back with ^R^L), the line (^D, put back with F8 F5). */
TEST_F(Editor, DeletesAndTheirUndo) {
  lauf({"EINS", "ZWEI DREI", "VIER"},
       "key Down\nkey End\nkey Ctrl+Z\n"
       "key Home\nkey Right\nkey Right\nkey Right\nkey Right\nkey Ctrl+L\n"
       "key Ctrl+R\nkey Ctrl+L\n"
       "key Home\nkey Backspace\n"
       "key Del\n"
       "key Down\nkey F5\nkey F8\nkey F5\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"VIER", "EINSWEI DREI"}));
  EXPECT_EQ(t->count, 2);
  EXPECT_EQ(dauer().geloeschte_zeile.substr(0, 4), "VIER");

  SetUp();
  /* 40 + 41 characters would be 81: refused; 40 + 40 joins */
  const std::string vierzig(40, 'V');
  lauf({vierzig, std::string(40, 'E') + "X", vierzig, std::string(39, 'F')},
       "key Down\nkey Backspace\nkey Down\nkey Down\nkey Backspace\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{vierzig, std::string(40, 'E') + "X", vierzig + std::string(39, 'F')}));
}

/* Deleting lines keeps the slots 1..count in use after every deletion:
** the table is checked by a caller's macro between the keys. */
TEST_F(Editor, SlotsStayInUseAfterEveryDeletion) {
  Zeilen z;
  for (int i = 1; i <= 30; ++i) z.push_back("Z" + std::to_string(i));
  std::vector<std::string> fehler;
  int pruefungen = 0;
  g_funkma[38] = 1;
  g_macro = [&](int) {
    ++pruefungen;
    fehler.push_back(tabelle_pruefen(*t));
  };
  std::string skript = "key Down\nkey Down\nkey F5\nkey Shift+F11\nkey PgDn\nkey F5\nkey Shift+F11\n"
                       "key Ctrl+O\nkey F5\nkey Shift+F11\nkey Ctrl+F\nkey F5\nkey Shift+F11\n"
                       "key F9\nkey Up\nkey Up\nkey Up\nkey Ctrl+X\nkey Shift+F11\n"
                       "key Ctrl+O\nkey F9\nkey Down\nkey Down\nkey Del\nkey Shift+F11\n"
                       "key F9\nkey Down\nkey Ctrl+T\nkey Shift+F11\nkey Ctrl+R\nkey Ctrl+T\nkey Shift+F11\n"
                       "key Ctrl+E\n";
  lauf(z, skript);
  EXPECT_EQ(pruefungen, 8);
  for (const std::string& f : fehler) EXPECT_EQ(f, "");
  EXPECT_EQ(t->count, 30 - 1 - 1 - 1 - 1 - 4 - 3);
}

/* Marking with Shift+cursor; Ctrl+C puts the marked lines without trailing
** blanks, joined by CR LF and none after the last, on the clipboard; Ctrl+X
** cuts them; Ctrl+V inserts them before the current line. */
TEST_F(Editor, ClipboardCopyCutPaste) {
  lauf({"EINS  ", "ZWEI", "DREI", "VIER"},
       "key Down\nkey Shift+Down\nkey Shift+Down\nkey Shift+Down\nkey Ctrl+C\nkey Ctrl+E\n");
  EXPECT_EQ(clipboard(), "ZWEI\r\nDREI\r\nVIER");
  EXPECT_EQ(text_().size(), 4u);

  SetUp();
  lauf({"EINS", "ZWEI", "DREI", "VIER"},
       "key Shift+Down\nkey Shift+Down\nkey Ctrl+X\nkey Down\nkey Ctrl+V\nkey Ctrl+E\n");
  EXPECT_EQ(clipboard(), "EINS\r\nZWEI");
  EXPECT_EQ(text_(), (Zeilen{"DREI", "EINS", "ZWEI", "VIER"}));

  SetUp();
  const std::string hundert(100, 'L');
  {
    zshell::Zwischenwerte z;
    const std::string c = "neu eins\r\n" + hundert;
    __put_clipboard(0, zolm::make_temporary(c.data(), static_cast<int>(c.size())));
  }
  lauf({"ALT"}, "key Shift+Ins\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"neu eins", std::string(80, 'L'), "ALT"}));
}

/* Pasting with an empty clipboard: the bell and " Keine Daten im
** Clipboard ", the text unchanged and not marked changed. */
TEST_F(Editor, PasteWithAnEmptyClipboard) {
  {
    zshell::Zwischenwerte z;
    __put_clipboard(-1, zolm::make_temporary("", 0));
  }
  lauf({"EINS"}, "key Ctrl+V\ndump leer\nkey Enter\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("leer.txt").find(" Keine Daten im Clipboard "), std::string::npos);
  EXPECT_EQ(a.endcode, 1) << "ESC on an unchanged text asks nothing";
  EXPECT_EQ(text_(), (Zeilen{"EINS"}));
}

/* The memory message: its title and line count, free lines and buffered
** lines. */
TEST_F(Editor, MemoryMessage) {
  dauer().puffer = {"A", "B"};
  lauf({"EINS", "ZWEI", "DREI"}, "key Shift+F8\ndump speicher\nkey Enter\nkey Esc\n");
  std::string titel;
  raster(werkbank_test::datei("speicher.txt"), 2, &titel);
  EXPECT_EQ(titel, "Speicherbelegung");
  /* the line is printed in the box's proportional font: the dump lists it
  ** whole after the grid, whose cells hold fewer characters than it has */
  const std::string d = werkbank_test::datei("speicher.txt");
  EXPECT_NE(d.find("Macro-Länge: 3 / Freie Zeilen: 997 / Markierte Zeilen: 2"), std::string::npos) << d;
}

/* Search from the start position (the start-search switch), again with
** "Suchen" (^U, which finds the next, not the one under the cursor), and
** "Ersetzen 1x" (^N), which replaces the one under the cursor; a search
** compares the line upper-cased unless the exact-case switch is on. */
TEST_F(Editor, SearchAndReplace) {
  a.suchtext = "PRINT";
  a.suchen_start = 1;
  dauer().ersetztext = "LPRINT";
  lauf({"REM", "print a", "x = 1", "PRINT b", "PRINT c"}, "dump gefunden\nkey Ctrl+U\nkey Ctrl+N\nkey Ctrl+E\n");
  const auto r = raster(werkbank_test::datei("gefunden.txt"), 1);
  EXPECT_EQ(r[1].substr(10, 4), " 2  ") << "the lower-case print is found: line 2";
  EXPECT_EQ(text_(), (Zeilen{"REM", "print a", "x = 1", "LPRINT b", "PRINT c"}));

  SetUp();
  a.suchtext = "PRINT";
  a.suchen_start = 1;
  a.exakt = 1;
  lauf({"print a", "PRINT b"}, "dump exakt\nkey Ctrl+U\ndump nicht\nkey Enter\nkey Esc\n");
  EXPECT_EQ(raster(werkbank_test::datei("exakt.txt"), 1)[1].substr(10, 4), " 2  ");
  EXPECT_NE(werkbank_test::datei("nicht.txt").find("\"PRINT\" nicht gefunden"), std::string::npos);

  /* a start column 0 (a hit of the library search) finds the text at
  ** column 1 of the start line; column 1 finds only what follows it */
  for (const int spalte : {0, 1}) {
    SetUp();
    a.suchtext = "PRINT";
    a.suchen_start = 1;
    a.startspalte = spalte;
    lauf({"PRINT a", "x", "PRINT b"}, "type #\nkey Ctrl+E\n");
    EXPECT_EQ(text_(), spalte == 0 ? (Zeilen{"#RINT a", "x", "PRINT b"}) : (Zeilen{"PRINT a", "x", "#RINT b"}))
        << "start column " << spalte;
  }
}

/* "Such-Text" (Shift+F1): the workbench's search dialog gives the search
** text, the replacement and the count; every occurrence up to the count is
** replaced, the one at the cursor included, and the search ends with its
** message. Its fields propose the texts of the last search, so each typed
** text replaces what a field holds. */
TEST_F(Editor, SearchDialogReplacesUpToTheCount) {
  lauf({"print a", "x", "PRINT b", "y print c"},
       "key Shift+F1\nkey Shift+End\ntype print\nkey Tab\nkey Shift+End\ntype LPRINT\nkey Tab\nkey Shift+End\ntype 9\nkey Tab\n"
       "dump ende\nkey Enter\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"LPRINT a", "x", "LPRINT b", "y LPRINT c"}));
  EXPECT_NE(werkbank_test::datei("ende.txt").find("\"PRINT\" nicht gefunden"), std::string::npos);
  EXPECT_EQ(dauer().ersetztext, "LPRINT") << "the replacement outlives the call";
}

/* The scroll bar: the thumb at a line far away redraws the window with that
** line in row 2; a line within the window moves the cursor only; one line
** forward and back scroll the text and keep the cursor on its line. */
TEST_F(Editor, ScrollBar) {
  Zeilen z;
  for (int i = 1; i <= 60; ++i) z.push_back("ZEILE " + std::to_string(i));
  std::vector<int> positionen;
  g_funkma[38] = 1;
  int schritt = 0;
  g_macro = [&](int) {
    int p = 0;
    const int art[] = {5, 5, 2, 1};
    const int zeile[] = {30, 35, 0, 0};
    editor_rollbalken(art[schritt], zeile[schritt], p);
    positionen.push_back(p);
    ++schritt;
  };
  lauf(z, "key Shift+F11\ndump weit\nkey Shift+F11\ndump nah\nkey Shift+F11\ndump vor\nkey Shift+F11\n"
          "key Esc\n");
  EXPECT_EQ(positionen, (std::vector<int>{30, 35, 35, 35}));
  const auto weit = raster(werkbank_test::datei("weit.txt"), 1);
  EXPECT_EQ(weit[2].substr(0, 9), "ZEILE 30 ");
  const auto nah = raster(werkbank_test::datei("nah.txt"), 1);
  EXPECT_EQ(nah[2].substr(0, 9), "ZEILE 30 ") << "the window stays";
  EXPECT_EQ(nah[1].substr(10, 4), " 35 ");
  const auto vor = raster(werkbank_test::datei("vor.txt"), 1);
  EXPECT_EQ(vor[2].substr(0, 9), "ZEILE 31 ");
  EXPECT_EQ(vor[6].substr(0, 9), "ZEILE 35 ");
}

/* A replacement that makes the line longer than 80 characters asks
** "Zeile wird zu lang. Zeilenrest abschneiden": Nein leaves the line. */
TEST_F(Editor, ReplacementTooLongAsks) {
  a.suchtext = "X";
  dauer().ersetztext = std::string(10, 'Y');
  const std::string zeile = "X" + std::string(75, 'A');
  lauf({zeile}, "key Ctrl+N\ndump frage\nkey Tab\nkey Enter\nkey Ctrl+N\nkey Enter\nkey Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("frage.txt").find("Zeile wird zu lang. Zeilenrest abschneiden ?"),
            std::string::npos);
  EXPECT_EQ(text_()[0], std::string(10, 'Y') + std::string(70, 'A'));
}

/* Each end of the table: ^E 0; ESC unchanged 1 without a question; ESC
** after a change asks "Abbruch ohne Schreiben" (Nein goes on); the slot-24
** key 99, after a change also only after that question; "Anderen Macro
** bearb." with the name at the cursor, unchanged 1, changed and saved 0. */
TEST_F(Editor, EndCodes) {
  struct Fall {
    const char* name;
    std::string skript;
    int ergebnis, endcode, anderer;
    const char* frage; /* the question the dump must show, or "" */
  };
  const Fall faelle[] = {
      {"save", "type x\nkey Ctrl+E\n", 0, 0, 0, ""},
      {"esc unchanged", "key Esc\n", 1, 1, 0, ""},
      {"esc changed yes", "type x\nkey Esc\ndump f\nkey Enter\n", 1, 1, 0, "Abbruch ohne Schreiben ?"},
      {"esc changed no", "type x\nkey Esc\ndump f\nkey Tab\nkey Enter\nkey Ctrl+E\n", 0, 0, 0,
       "Abbruch ohne Schreiben ?"},
      {"slot 24", "key Shift+F12\n", 1, 99, 0, ""},
      {"slot 24 changed", "type x\nkey Shift+F12\ndump f\nkey Enter\n", 1, 99, 0, "Abbruch ohne Schreiben ?"},
      {"slot 24 changed no", "type x\nkey Shift+F12\ndump f\nkey Tab\nkey Enter\nkey Esc\nkey Enter\n", 1, 1, 0,
       "Abbruch ohne Schreiben ?"},
      {"other macro", "key Down\nkey Ctrl+S\n", 1, 1, 1, ""},
      {"other macro changed", "type x\nkey Down\nkey Ctrl+S\ndump f\nkey Enter\n", 0, 0, 1,
       "Aktuelle \xc3\x84nderungen speichern ?"},
  };
  for (const Fall& f : faelle) {
    SetUp();
    a.startspalte = 1;
    const int r = lauf({"REM", "CALL MACRO KUNDEN.LESEN  "}, f.skript);
    EXPECT_EQ(r, f.ergebnis) << f.name;
    EXPECT_EQ(a.endcode, f.endcode) << f.name;
    EXPECT_EQ(a.anderer_macro, f.anderer) << f.name;
    if (f.anderer) {
      EXPECT_EQ(a.macro_name, "KUNDEN.LESEN") << f.name;
      EXPECT_EQ(a.aus_zeile, 2) << f.name;
    }
    if (*f.frage) {
      EXPECT_NE(werkbank_test::datei("f.txt").find(f.frage), std::string::npos) << f.name;
    }
    for (int s = 1; s <= t->count; ++s) EXPECT_LE(t->line[s].size(), 80u) << f.name;
  }
}

/* The cursor keys of the text: Tab and Shift+Tab by words, the end of the
** line, ten columns on with padding and back, and the end of the text, each
** shown by a character typed where the cursor stands. */
TEST_F(Editor, CursorMovesWithinAndToTheEnds) {
  struct Fall {
    const char* name;
    Zeilen zeilen;
    std::string skript;
    Zeilen text;
  };
  const Fall faelle[] = {
      {"tab", {"AB  CD.EF"}, "key Tab\ntype 1\n", {"AB  1D.EF"}},
      {"tab twice", {"AB  CD.EF"}, "key Tab\nkey Tab\ntype 1\n", {"AB  CD.1F"}},
      {"shift tab", {"AB  CD.EF"}, "key Ctrl+Z\nkey Left\nkey Left\nkey Shift+Tab\ntype 1\n", {"AB  1D.EF"}},
      {"line end", {"AB  CD.EF   "}, "key Ctrl+Z\ntype 1\n", {"AB  CD.EF1"}},
      {"blank line end", {"   ", "X"}, "key Ctrl+Z\ntype 1\n", {"1", "X"}},
      {"ten on", {"AB"}, "key F3\ntype 1\n", {"AB        1"}},
      {"ten back", {"ABCDEFGHIJKLMN"}, "key F3\nkey Right\nkey F4\ntype 1\n", {"A1CDEFGHIJKLMN"}},
      {"ten back at most to 1", {"ABCDEF"}, "key Right\nkey Right\nkey F4\ntype 1\n", {"1BCDEF"}},
      {"text end", {"EINS", "ZWEI", "DREI"}, "key F11\ntype 1\n", {"EINS", "ZWEI", "DREI1"}},
      {"text start", {"EINS", "ZWEI", "DREI"}, "key F11\nkey Ctrl+O\ntype 1\n", {"1INS", "ZWEI", "DREI"}},
  };
  for (const Fall& f : faelle) {
    SetUp();
    lauf(f.zeilen, f.skript + "key Ctrl+E\n");
    EXPECT_EQ(text_(), f.text) << f.name;
  }
}

/* Paging and the ends of the text on the screen: PgDn with fewer than ten
** lines below the window moves by the lines that exist, at the end of the
** text it moves line by line; Cursor down on the last line in the last row
** scrolls once to show the end marker; "Cursor zum Macroende" puts the
** last line in the second-to-last row with the marker below it. */
TEST_F(Editor, PagesAndTheEndMarker) {
  Zeilen z;
  for (int i = 1; i <= 30; ++i) z.push_back("Z" + std::to_string(i));
  lauf(z, "key PgDn\ndump seite1\nkey PgDn\ndump seite2\nkey Ctrl+E\n");
  auto r = raster(werkbank_test::datei("seite1.txt"), 1);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[2].substr(0, 4), "Z10 ") << "9 further lines after Z22: the window moves by 9";
  EXPECT_EQ(r[22].substr(0, 4), "Z30 ");
  EXPECT_EQ(r[1].substr(10, 6), " 10   ") << r[1];
  r = raster(werkbank_test::datei("seite2.txt"), 1);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[2].substr(0, 4), "Z10 ") << "the text ends in the window: the cursor moves";
  EXPECT_EQ(r[1].substr(10, 6), " 20   ") << r[1];

  SetUp();
  z.resize(21);
  std::string runter;
  for (int i = 0; i < 20; ++i) runter += "key Down\n";
  lauf(z, runter + "dump unten\nkey Down\ndump marke\nkey Down\ndump wieder\ntype 1\nkey Ctrl+E\n");
  r = raster(werkbank_test::datei("unten.txt"), 1);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[22].substr(0, 4), "Z21 ");
  r = raster(werkbank_test::datei("marke.txt"), 1);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[21].substr(0, 4), "Z21 ");
  EXPECT_EQ(r[22], std::string(80, '-'));
  EXPECT_EQ(raster(werkbank_test::datei("wieder.txt"), 1), r) << "a second Cursor down only rings the bell";
  EXPECT_EQ(text_().back(), "121") << "the cursor stayed on the last line";

  SetUp();
  for (int i = 22; i <= 30; ++i) z.push_back("Z" + std::to_string(i));
  lauf(z, "key F11\ndump ende\nkey Ctrl+E\n");
  r = raster(werkbank_test::datei("ende.txt"), 1);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[21].substr(0, 4), "Z30 ");
  EXPECT_EQ(r[22], std::string(80, '-'));
}

/* The macro name at the cursor: MACRO followed by the name anywhere on the
** line, a name on the next line, a word after MACRO under the cursor; a
** MACRO inside a longer word or a name of 33 characters give none. */
TEST_F(Editor, MacroNameAtTheCursor) {
  struct Fall {
    Zeilen zeilen;
    int zeile, spalte;
    const char* name; /* "" none */
  };
  const std::string lang33(33, 'N');
  const Fall faelle[] = {
      {{"ON KEY 3 MACRO abc.def"}, 1, 1, "ABC.DEF"},
      {{"ON KEY 3 MACRO abc.def"}, 1, 20, "ABC.DEF"},
      {{"CALL MACRO", "   ZIEL"}, 1, 1, "ZIEL"},
      {{"X = MACROS + 1"}, 1, 5, ""},
      {{"CALL MACRO " + lang33}, 1, 12, ""},
      {{"CALL MACRO A, MACRO B"}, 1, 18, "B"},
      {{"CALL MACRO A, MACRO B"}, 1, 3, "A"},
      {{"REM KUNDE"}, 1, 6, ""},
      {{"CALL MACRO x-y"}, 1, 1, ""},
  };
  for (const Fall& f : faelle) {
    SetUp();
    fuellen(f.zeilen);
    ed().t = t.get();
    ed().akt = slot_von(f.zeile);
    ed().spalte = f.spalte;
    std::string name;
    const int r = macroname_am_cursor(name);
    if (*f.name) {
      EXPECT_EQ(r, 1) << f.zeilen[0] << " @" << f.spalte;
      EXPECT_EQ(name, f.name) << f.zeilen[0];
    } else {
      EXPECT_EQ(r, -1) << f.zeilen[0] << " @" << f.spalte;
    }
    ed().t = nullptr;
  }
}

/* Lines moved into the line buffer with ^T are inserted again with ^R^T,
** also in the next call (the buffer outlives the call). */
TEST_F(Editor, LineBufferAcrossCalls) {
  lauf({"EINS", "ZWEI", "DREI"}, "key F9\nkey Down\nkey Ctrl+T\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"DREI"}));
  ASSERT_EQ(zeilenpuffer().size(), 2u);
  const std::vector<std::string> puffer = zeilenpuffer();
  SetUp();
  dauer().puffer = puffer;
  lauf({"ANDERS"}, "key F8\nkey Shift+F3\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"EINS", "ZWEI", "ANDERS"}));
}

/* Shifting marked lines sideways with the cursor keys; a non-blank in
** column 1 refuses the shift to the left. */
TEST_F(Editor, ShiftMarkedLines) {
  lauf({"  A", " B", "C"}, "key F9\nkey Down\nkey Left\nkey Right\nkey Right\nkey F9\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"   A", "  B", "C"}));
  SetUp();
  lauf({"  A", "B"}, "key F9\nkey Down\nkey Left\nkey F9\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"  A", "B"}));
}

/* The key overview: its headings and the labels of the stored table; the
** caller's macro of key 4 chooses a name that goes in at the cursor, or a
** statement whose rest of line moves to a line of its own. */
TEST_F(Editor, KeyOverviewAndItsChoices) {
  g_funkma[4] = 1;
  g_macro = [](int) {
    __wait_key();
    auswahl().code = 1;
    auswahl().text = "KUNDEN.NAME";
  };
  lauf({"PRINT  X"}, "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey F1\n"
                     "dump auskunft\nsnap editor_auskunft\nkey Enter\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"PRINT KUNDEN.NAME X"}));
  const auto r = raster(werkbank_test::datei("auskunft.txt"), 2);
  ASSERT_GE(r.size(), 23u);
  EXPECT_EQ(r[1].substr(35, 10), " Auskunft ");
  const std::string del = gen::tastentext("^K DEL");
  EXPECT_EQ(r[3].substr(1, del.size()), del);
  EXPECT_EQ(r[3].substr(17, 15), OEM("Löschen Zeichen")) << r[3];
  EXPECT_EQ(r[3][39], '\xb3') << "the line between the halves";
  EXPECT_EQ(r[3].substr(40, 9), "ESC      ") << r[3];
  EXPECT_EQ(r[3].substr(57, 19), "Ende ohne Speichern") << r[3];
  EXPECT_EQ(r[4].substr(40, 11), "F12  od. ^E") << r[4];
  EXPECT_EQ(r[4].substr(57, 18), "Ende mit Speichern") << r[4];
  EXPECT_EQ(r[21].substr(1, 15), "F8+F5  od. ^R^D") << r[21];
  EXPECT_EQ(r[21].substr(40, 15), gen::tastentext("^R^L F8F6")) << r[21];
  EXPECT_EQ(r[7].substr(41, 18), "   vorherige Zeile") << "after the arrow of character 24";

  SetUp();
  g_funkma[4] = 1;
  g_macro = [](int) {
    auswahl().code = 3;
    auswahl().text = "READ KUNDEN KEY 1 ON ERROR END";
  };
  a.startspalte = 5;
  lauf({"    REST"}, "key F1\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"    READ KUNDEN KEY 1 ON ERROR END", "REST"}));
}

}  // namespace
