/*
** The full-screen macro editor's help with the language and its files:
** the syntax colouring (per column, the palette index of each row of a
** table of cases), the block-statement completion, the formatter, the
** function-key bar and the reading and writing of text files, in this
** process on the headless display (editorstart.h).
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/textscreen.h"
#include "platform/oemtext.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/shell/werkbank.h"
#include "workbench/macroedit/tests/editorstart.h"
#include "zolm.h"

namespace {

using namespace zedit;
using namespace editor_test;

/* ================================================================ colouring */

/* The palette index of the foreground in each of the first n columns of
** row r of the current level, as hex digits: the last text drawn over a
** column decides. */
std::string farben_der_reihe(int r, int n) {
  std::vector<std::pair<unsigned long long, ZEICHENELEM*>> texte;
  zolm::zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && static_cast<int>(e->zeile) == r) texte.emplace_back(e->folge, e);
  });
  std::sort(texte.begin(), texte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string f(static_cast<size_t>(n), '?');
  for (const auto& [folge, e] : texte) {
    const int vg = e->z.attribut & 15;
    for (int i = 0; i < e->laenge; ++i) {
      const int c = static_cast<int>(e->spalte) + i;
      if (c >= 1 && c <= n) f[static_cast<size_t>(c - 1)] = "0123456789abcdef"[vg];
    }
  }
  return f;
}

class Faerben : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    __gr_mainsize(22, 80, -9999, -9999, -9999, -9999);
    char titel[] = "Farben";
    __window(0, 0, 22, 80, 1, 0, titel, 0);
    farbe = 9;
    mc::schluesselwort_tabelle();
  }
  void TearDown() override {
    ed().t = nullptr;
    Editor::TearDown();
  }
  /* Row r of the lines drawn by the colouring, per column. */
  std::string zeigen(const Zeilen& zeilen, int zeile) {
    fuellen(zeilen);
    ed().t = t.get();
    __cls();
    __wfarb(1);
    std::string s = t->line[zeile];
    s.resize(80, ' ');
    zeile_anzeigen(2, 1, s, zeile);
    return farben_der_reihe(2, static_cast<int>(t->line[zeile].size()));
  }
};

/* Each class in its colour; literals, comments and whole-word rules; the
** ON at a line's end with ERROR on the next line; Java blocks plain. */
TEST_F(Faerben, PaletteIndexPerColumn) {
  struct Fall {
    Zeilen zeilen;
    int zeile;
    const char* farben;
  };
  const Fall faelle[] = {
      {{"CALL MACRO ABC"}, 1, "66660222220000"},
      {{"PRINT \"IF THEN\""}, 1, "666660000000000"},
      {{"A = 1 /* IF x */"}, 1, "0000008888888888"},
      {{"#IF GEN_UNIX"}, 1, "444055555555"},
      {{"X = #IF"}, 1, "0000011"},
      {{"X = DATE$"}, 1, "000055555"},
      {{"IF_X = 1"}, 1, "00000000"},
      {{"A.IF = 1"}, 1, "00000000"},
      {{"IF(A) THEN"}, 1, "1100001111"},
      {{"READ-NEXT K"}, 1, "66666666600"},
      {{"ON ERROR END"}, 1, "110111110111"},
      {{"X = 1 ON", "", "   ERROR END"}, 1, "00000011"},
      {{"X = 1 ON", "", "   ERROR END"}, 3, "000111110111"},
      {{"X = 1 ON", "PRINT"}, 1, "00000066"},
      {{"#JAVA", "IF x", "#ENDJAVA", "IF y"}, 2, "0000"},
      {{"#JAVA", "IF x", "#ENDJAVA", "IF y"}, 4, "1100"},
      {{"IF x", "#JAVA"}, 1, "1100"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(zeigen(f.zeilen, f.zeile), f.farben) << f.zeilen[static_cast<size_t>(f.zeile - 1)];
}

/* Words are written as the lists hold them: lower-case keywords show in
** upper case; with the current foreground in a class's colour the class
** takes its other colour; marked rows and the monochrome mode stay plain. */
TEST_F(Faerben, CaseAlternativesAndPlainRows) {
  EXPECT_EQ(zeigen({"print x"}, 1), "6666600");
  std::string gross_geschrieben;
  zolm::zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    if (e->art == '1' && static_cast<int>(e->zeile) == 2 && static_cast<int>(e->spalte) == 1 && e->laenge == 5)
      gross_geschrieben.assign(e->text, 5);
  });
  EXPECT_EQ(gross_geschrieben, "PRINT");
  __set_farbe(6, 7);
  std::string s = "PRINT X";
  s.resize(80, ' ');
  zeile_anzeigen(3, 1, s, 1);
  EXPECT_EQ(farben_der_reihe(3, 7), "eeeee66") << "statements in 14, the rest in the current 6";
  __wfarb(1);
  zolm::tz.markiert = 1;
  zeile_anzeigen(4, 1, s, 1);
  zolm::tz.markiert = 0;
  EXPECT_EQ(farben_der_reihe(4, 7).find_first_of("e6"), std::string::npos);
  farbe = 1;
  __wfarb(1);
  zeile_anzeigen(5, 1, s, 1);
  EXPECT_EQ(farben_der_reihe(5, 7), "0000000");
}

/* The editor's rows are coloured as it draws them: a comment in dark grey
** (8), MACRO in green (2), keywords in blue (1) and brown (6), system
** variables in magenta (5); a snapshot shows them. */
TEST_F(Editor, ColouredRowsInTheEditor) {
  std::string reihe2, reihe3;
  g_funkma[38] = 1;
  g_macro = [&](int) {
    reihe2 = farben_der_reihe(2, 30);
    reihe3 = farben_der_reihe(3, 30);
  };
  lauf({"ON KEY 3 MACRO KUNDEN.LESEN", "IF DATE$ = \"\" THEN /* leer */", "  PRINT \"ENDE\"", "ENDIF"},
       "key Shift+F11\nsnap editor_farben\nkey Esc\n");
  EXPECT_EQ(reihe2, "660666000222220000000000000000");
  EXPECT_EQ(reihe3, "110555550000001111088888888880");
}

/* ================================================================ completion */

class Ergaenzen : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    syntax_automatik_setzen("J", "", "MESSAGE \"Fehler\"");
  }
  void TearDown() override {
    syntax_automatik_setzen("N", "", "");
    Editor::TearDown();
  }
};

/* The closing lines of the blocks, under the keyword's first letter; the
** cursor stays after the typed blank; nothing when the closing word follows,
** inside a literal, or with the switch off. */
TEST_F(Ergaenzen, BlockStatements) {
  struct Fall {
    const char* name;
    Zeilen zeilen;
    int spalte;
    std::string skript;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {"IF from column 5", {""}, 1, "type     IF A\n", {"    IF A", "    THEN", "    ELSE", "    ENDIF"}},
      {"lower case", {""}, 1, "type if x\n", {"if x", "THEN", "ELSE", "ENDIF"}},
      {"THEN follows", {"", "THEN X"}, 1, "type IF \n", {"IF", "THEN X"}},
      {"WHILE", {""}, 1, "type   WHILE \n", {"  WHILE", "  DO", "  ENDDO"}},
      {"CASE", {""}, 1, "type CASE \n", {"CASE", "  OF", "ENDCASE"}},
      {"FOR", {""}, 1, "type  FOR I\n", {" FOR I", " ENDLOOP"}},
      {"in a literal", {""}, 1, "type PRINT \"IF \n", {"PRINT \"IF"}},
      {"after a blank", {""}, 1, "type IF  \n", {"IF", "THEN", "ELSE", "ENDIF"}},
      {"READ", {""}, 1, "type READ KUNDEN \n",
       {"READ KUNDEN ON ERROR \"Fehler\" + STR$(OK) + STR$(OK2) + \"bei READ KUNDEN\"", "            END"}},
      {"ON follows", {"", "  ON ERROR END"}, 1, "type READ KUNDEN \n", {"READ KUNDEN", "  ON ERROR END"}},
      {"WRITE a variable", {""}, 1, "type WRITE A$ \n",
       {"WRITE A$ ON ERROR \"Fehler\" + STR$(OK) + STR$(OK2) + \"bei WRITE \" + A$", "         END"}},
      {"ON ERROR typed", {""}, 1, "type ON ERROR \n", {"ON ERROR MESSAGE \"Fehler\"", "END"}},
  };
  for (const Fall& f : faelle) {
    SetUp();
    a.startspalte = f.spalte;
    lauf(f.zeilen, f.skript + "key Ctrl+E\n");
    EXPECT_EQ(text_(), f.erwartet) << f.name;
    TearDown();
  }
  SetUp();
  syntax_automatik_setzen("N", "", "");
  lauf({""}, "type IF A\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"IF A"}));
}

/* A clause that does not fit into 80 columns goes on in the next lines, in
** the column of the template; END stays below them all. */
TEST_F(Ergaenzen, LongClauseContinuesOnTheNextLines) {
  syntax_automatik_setzen("J", "MESSAGE % + # + XXXXXXXXXX + YYYYYYYYYY + ZZZZZZZZZZ", "");
  a.startspalte = 47;
  lauf({std::string(35, ' ') + "READ KUNDEN"}, "type  \nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{std::string(35, ' ') + "READ KUNDEN ON ERROR MESSAGE READ + KUNDEN",
                             std::string(55, ' ') + "+ XXXXXXXXXX +", std::string(55, ' ') + "YYYYYYYYYY +",
                             std::string(55, ' ') + "ZZZZZZZZZZ", std::string(47, ' ') + "END"}));
}

/* A full text takes no completion line: the message, and the cursor back
** on the typed line. */
TEST_F(Ergaenzen, FullTextRefusesTheLines) {
  a.max_zeilen = 2;
  lauf({"", "REST"}, "type IF \ndump voll\nkey Enter\ntype A\nkey Ctrl+E\n");
  EXPECT_NE(werkbank_test::datei("voll.txt").find(" Keine Zeilen mehr frei "), std::string::npos);
  EXPECT_EQ(text_(), (Zeilen{"IF A", "REST"}));
}

TEST(Fehlertext, TemplateWithStatementAndName) {
  struct Fall {
    const char* vorlage;
    const char* anweisung;
    const char* name;
    const char* ergebnis;
  };
  const Fall faelle[] = {
      {"", "READ", "KUNDEN", "\"Fehler\" + STR$(OK) + STR$(OK2) + \"bei READ KUNDEN\" "},
      {"", "WRITE", "A$", "\"Fehler\" + STR$(OK) + STR$(OK2) + \"bei WRITE \" + A$ "},
      {"MESSAGE \"% in #: nicht gefunden\"", "READ", "B$",
       "MESSAGE \"READ in \" + B$ + \": nicht gefunden\" "},
      {"STOP %", "DELETE", "K", "STOP DELETE "},
      {"GOTO FEHLER_#", "KILL", "LISTE", "GOTO FEHLER_LISTE "},
  };
  for (const Fall& f : faelle) {
    syntax_automatik_setzen("J", f.vorlage, "");
    EXPECT_EQ(fehlertext_bilden(f.anweisung, f.name), f.ergebnis) << f.vorlage;
  }
  syntax_automatik_setzen("N", "", "");
}

/* ================================================================ formatter */

class Formatieren : public Editor {
 protected:
  void TearDown() override {
    einzug_setzen(5, 3, 4, 5);
    ed().t = nullptr;
    Editor::TearDown();
  }
  int formatieren(const Zeilen& zeilen, Zeilen* aus) {
    fuellen(zeilen);
    ed().t = t.get();
    std::vector<std::string> v;
    bool ueberlauf = false;
    const int r = text_formatieren(t->next[0], v, ueberlauf);
    EXPECT_FALSE(ueberlauf);
    *aus = v;
    return r;
  }
};

TEST_F(Formatieren, BlocksIndentationAndCase) {
  struct Fall {
    Zeilen ein;
    int ergebnis;
    Zeilen aus;
  };
  const std::string lang(78, 'A');
  const std::string summe = "B = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 1777";
  const Fall faelle[] = {
      {{"if a = 1 then b = 2 else c = 3 endif"}, 1, {"IF A = 1", "THEN B = 2", "ELSE C = 3", "ENDIF"}},
      {{"while x < 10", "do x = x + 1", "y = y + 2", "enddo"}, 1, {"WHILE X < 10", "DO X = X + 1", "   Y = Y + 2", "ENDDO"}},
      {{"for i = 1 to 5", "print i", "endloop"}, 1, {"FOR I = 1 TO 5", "    PRINT I", "ENDLOOP"}},
      {{"if a then", "while b do", "c", "enddo", "endif"},
       1,
       {"IF A", "THEN", "     WHILE B", "     DO", "        C", "     ENDDO", "ENDIF"}},
      {{"case x", "of 1", "print 1", "ofrest", "print 2", "endcase"},
       1,
       {"CASE X", "OF 1", "     PRINT 1", "OFREST", "     PRINT 2", "ENDCASE"}},
      {{"print \"if x\" /* if y */"}, 1, {"PRINT \"if x\" /* if y */"}},
      {{" "}, 1, {""}},
      {{"ENDIF"}, -2, {}},
      {{"if a then b"}, -1, {}},
      {{"x = 1", "enddo"}, -2, {}},
      {{"if a then", lang, "endif"}, 1, {"IF A", "THEN", "  " + lang, "ENDIF"}},
      {{"if a then", summe, "endif"}, 1, {"IF A", "THEN", "     " + summe.substr(0, 74), "      1777", "ENDIF"}},
  };
  for (const Fall& f : faelle) {
    Zeilen aus;
    EXPECT_EQ(formatieren(f.ein, &aus), f.ergebnis) << f.ein[0];
    if (f.ergebnis == 1) {
      EXPECT_EQ(aus, f.aus) << f.ein[0];
    }
  }
  /* an IF width of 3 puts THEN on its own line */
  einzug_setzen(3, 3, 4, 5);
  Zeilen aus;
  EXPECT_EQ(formatieren({"if a then b", "endif"}, &aus), 1);
  EXPECT_EQ(aus, (Zeilen{"IF A", "THEN", "   B", "ENDIF"}));
}

/* Shift+F7 runs the caller's macro of key 19; when it asks for it the text
** is replaced by the formatted lines; a syntax error leaves it. */
TEST_F(Formatieren, ThroughTheFormatterKey) {
  g_funkma[19] = 1;
  g_macro = [](int) { auswahl().code = 1; };
  lauf({"  if a then b = 1", "  endif"}, "key Shift+F7\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"IF A", "THEN B = 1", "ENDIF"}));
  EXPECT_EQ(t->line[1].size(), 80u);

  SetUp();
  g_funkma[19] = 1;
  g_macro = [](int) { auswahl().code = 1; };
  lauf({"endif"}, "key Shift+F7\ndump fehler\nkey Enter\nkey Esc\n");
  EXPECT_NE(werkbank_test::datei("fehler.txt").find("Syntaxfehler. Formatierung nicht m"), std::string::npos);
  EXPECT_EQ(text_(), (Zeilen{"endif"}));
  EXPECT_EQ(a.endcode, 1) << "the text stays unchanged";

  SetUp();
  g_funkma[19] = 1;
  g_macro = [](int) { auswahl().code = 0; };
  lauf({"if a then b", "endif"}, "key Shift+F7\nkey Esc\n");
  EXPECT_EQ(text_(), (Zeilen{"if a then b", "endif"})) << "the macro's result 0: no formatting";
}

/* ================================================================ key bar */

/* The labels of the stored table: each single function key gets its
** position's icon and tooltip, F8 (the first key of the sequences) the
** undo icon; slot 19 "Text formatieren" over the stored "^U SF7"; the three
** fixed labels; END, DEL and INS give none; the dump shows the icons. */
TEST_F(Editor, KeyBarOfTheStoredTable) {
  lauf({"X"}, "dump leiste\nsnap editor_leiste\nkey Ctrl+E\n");
  char** f = editor_beschriftungen();
  const std::map<int, std::string> erwartet = {
      {1, "@f1.ico,Auskunft"},
      {2, "@g_anftxt.ico,Sprung zum Macro-Anfang"},
      {3, "@g_right.ico,Cursor 10 Positionen nach rechts"},
      {4, "@g_left.ico,Cursor 10 Positionen nach links"},
      {5, OEM("@f5.ico,Löschen Zeile")},
      {6, OEM("@f6.ico,Löschen Zeilenrest")},
      {7, OEM("@g_leerz.ico,Einfügen Leerzeile")},
      {8, OEM("@g_f8.ico,Funktion rückgängig machen")},
      {9, "@g_mark.ico,Zeilen markieren"},
      {10, "@g_edit.ico,Editieren Macro"},
      {11, "@g_endtxt.ico,Sprung zum Macro-Ende"},
      {12, "@g_save.ico,Ende mit Speichern"},
      {13, "@g_suchen.ico,Suchen"},
      {14, "@g_return.ico,Umstellen der RETURN-Taste"},
      {15, "@g_puff.ico,Zeilen puffern"},
      {16, "@g_ersetz.ico,Ersetzen 1x"},
      {17, "@g_write.ico,Macro in Datei schreiben"},
      {18, "@g_read.ico,Datei einlesen"},
      {19, "@g_format.ico,Text formatieren"},
      {20, "@g_info.ico,Auskunft Speicherbelegung"},
      {36, "@wizzard3.ico,Syntax-Automatik"},
      {37, "@g_refhlp.ico,Referenz-Handbuch"},
      {38, "@leer.ico"},
      {39, "@leer.ico"},
  };
  for (const auto& [n, text] : erwartet) {
    ASSERT_NE(f[n], nullptr) << n;
    EXPECT_EQ(std::string(f[n]), text) << "key " << n;
  }
  const std::string d = werkbank_test::datei("leiste.txt");
  EXPECT_NE(d.find("button 1 x "), std::string::npos);
  EXPECT_NE(d.find("button 1 x 104 icon \"@F1.ICO\" flat"), std::string::npos) << d.substr(d.find("buttonbar"), 400);
  EXPECT_NE(d.find("button 19 x 599 icon \"@G_FORMAT.ICO\" flat"), std::string::npos);
  EXPECT_EQ(d.find(" missing"), std::string::npos) << "every icon of the bar exists";
}

/* The key table of the editor's own command list: slot 19 shows "Text
** formatieren", not the label of "^Z F19"; F8 the undo icon; "SF1" labels
** slot 13, "F1" only slot 1, and "F1 " is no part of "F12". */
TEST_F(Editor, KeyBarOfOtherTexts) {
  Tastentabelle t = {"",          "^A F1",      "^B INS",     "^D F5",     "^E END",    "^F F11",   "^G F12",
                     "^H",        "^J SF1",     "^K DEL",     "^L F6",     "^N F16",    "^O F2",    "^P F7",
                     "^Q F14",    "^S F10",     "^T F15",     "^U F9",     "^W F17",    "^X F20",   "^Y F18",
                     "^Z F19",    "^+ F3",      "^- F4",      "^R^D F8F5", "^R^L F8F6", "^R^G F8F12", "^R^T F8F15"};
  a.tasten = t;
  lauf({"X"}, "key Ctrl+E\n");
  char** f = editor_beschriftungen();
  EXPECT_EQ(std::string(f[19]), "@g_format.ico,Text formatieren");
  EXPECT_EQ(std::string(f[8]), OEM("@g_f8.ico,Funktion rückgängig machen"));
  EXPECT_EQ(std::string(f[13]), "@g_suchen.ico,Suchen");
  EXPECT_EQ(std::string(f[1]), "@f1.ico,Auskunft");
  EXPECT_EQ(std::string(f[12]), "@g_mark.ico,Zeilen markieren");
  EXPECT_EQ(std::string(f[20]), "@g_info.ico,Auskunft Speicherbelegung");
  EXPECT_EQ(std::string(f[9]), "@g_nextsu.ico,Weiter suchen");
}

/* ================================================================ files */

std::string datei_inhalt(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* "Schreiben in Datei" of marked lines writes them as stored, each with CR
** LF; "Lesen aus Datei" inserts a file's lines before the current line;
** written again, the file is the same byte for byte. */
TEST_F(Editor, WriteAndReadTextFiles) {
  const std::string pfad = werkbank_test::ordner() + "/zeilen.txt";
  zshell::werkbank().editor_dateiname = pfad;
  lauf({"eins  ", "zwei \x84", "drei"},
       "key F9\nkey Down\nkey Shift+F5\nkey Enter\nkey F9\nkey Shift+F6\nkey Enter\nkey Ctrl+E\n");
  EXPECT_EQ(datei_inhalt(pfad), "eins \r\nzwei \x84 \r\n");
  EXPECT_EQ(text_(), (Zeilen{"eins", "eins", "zwei \x84", "zwei \x84", "drei"}));

  const std::string alle = werkbank_test::ordner() + "/alle.txt";
  SetUp();
  zshell::werkbank().editor_dateiname = alle;
  lauf({"A", "  B  ", "\x81" "ber"}, "key Shift+F5\nkey Enter\nkey Ctrl+E\n");
  const std::string erste = datei_inhalt(alle);
  EXPECT_EQ(erste, "A \r\n  B \r\n\x81" "ber \r\n");
  SetUp();
  lauf({""}, "key Shift+F6\nkey Enter\nkey Ctrl+F\nkey F5\nkey Shift+F5\nkey Enter\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"A", "  B", "\x81" "ber"}));
  EXPECT_EQ(datei_inhalt(alle), erste);
}

/* A file line beyond 80 characters is split before the word that crosses
** column 80 (the second line beginning with the blank); LF alone ends a
** line; a full text takes the lines up to the maximum - 1 and says so. */
TEST_F(Editor, ReadingLongLinesAndAFullText) {
  const std::string pfad = werkbank_test::ordner() + "/lang.txt";
  std::string lang;
  for (int i = 0; lang.size() < 100; ++i) lang += "wort" + std::to_string(i) + " ";
  lang.resize(100);
  {
    std::ofstream o(pfad, std::ios::binary);
    o << lang << "\nzwei\n";
  }
  zshell::werkbank().editor_dateiname = pfad;
  lauf({"ENDE"}, "key Shift+F6\nkey Enter\nkey Ctrl+E\n");
  const Zeilen z = text_();
  ASSERT_EQ(z.size(), 4u);
  const size_t teil = lang.rfind(' ', 80);
  EXPECT_EQ(z[0], lang.substr(0, teil));
  EXPECT_EQ(z[1], lang.substr(teil));
  EXPECT_EQ(z[2], "zwei");
  EXPECT_EQ(z[3], "ENDE");

  SetUp();
  {
    std::ofstream o(pfad, std::ios::binary);
    o << "a\r\nb\r\nc\r\n";
  }
  zshell::werkbank().editor_dateiname = pfad;
  a.max_zeilen = 5;
  lauf({"1", "2", "3"}, "key Shift+F6\nkey Enter\ndump voll\nkey Enter\nkey Ctrl+E\n");
  EXPECT_EQ(text_(), (Zeilen{"a", "1", "2", "3"}));
  EXPECT_NE(werkbank_test::datei("voll.txt").find(" Keine Zeilen mehr frei "), std::string::npos);
}

}  // namespace
