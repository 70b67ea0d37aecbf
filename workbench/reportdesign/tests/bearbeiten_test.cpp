/*
** The layout editor's editing operations, its blocks and the report
** clipboard text, and the test print of progrep3, on KUNDE's reports:
** under scripts where the keys matter, checked on the text model, the
** field table, the records saved and the bytes printed.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/bearbeiten.h"
#include "workbench/reportdesign/block.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/progrep3.h"
#include "workbench/reportdesign/tests/reportfixture.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/listendruck.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace {

using rtest::Berichte;

class Bearbeiten : public Berichte {
 protected:
  /* The text model and fields of report nummer, as the editor loads them. */
  void laden(int nummer) {
    bericht(nummer);
    zrep::zustand_leeren(z());
    ASSERT_TRUE(zrep::text_laden(z()).ok());
    ASSERT_TRUE(zrep::felder_laden(z()).ok());
  }
  /* The positions ("LLCCC") and marks of the field table, in table order. */
  std::vector<std::string> felder() {
    std::vector<std::string> v;
    for (int i = 1; i <= z().feldanzahl; ++i) {
      const std::string& e = zrep::feld(z(), i);
      v.push_back(e.substr(0, 5) + e[204]);
    }
    return v;
  }
  std::string text(int n) {
    std::string t = zrep::zeile(z(), n);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  static std::string ablage() {
    zshell::Zwischenwerte w;
    STRING c = __get_clipboard(1);
    return c && c->p ? std::string(c->p, static_cast<size_t>(c->len)) : std::string();
  }
  static void ablage_setzen(const std::string& t) {
    zshell::Zwischenwerte w;
    STRING s = __minit(static_cast<int>(t.size()) + 1, 1);
    zshell::setzen(s, t);
    __put_clipboard(1, s);
  }
  /* A report of its own with kopf head lines and daten data lines. */
  void eigener_bericht(int nummer, int kopf, int daten) {
    zdesc::ReportHead h;
    h.length = 60;
    h.width = 80;
    h.lines[0] = kopf;
    h.lines[1] = daten;
    satz(nummer, "RR", 0, 0, zdesc::rr_data(h));
    for (int k = 1; k <= kopf + daten; ++k) {
      const char s = k <= kopf ? 'K' : 'D';
      const std::string t = (k <= kopf ? "Kopf " + std::to_string(k) : "Daten " + std::to_string(k - kopf));
      for (const std::string& r : zdesc::report_line_records(nummer, s, k <= kopf ? k : k - kopf, t, 80)) {
        ASSERT_TRUE(zdesc::prog_write(zdesc::kZOLMPRGM, r).ok());
      }
    }
  }
};

/* ================================================================ lines, rests, rolling */

/* Report 1: line 2 holds the fields at columns 7 and 15. Deleting it marks
** them "D"; putting it back twice gives two copies on the two lines; the
** rest of a line goes with its fields to another column. */
TEST_F(Bearbeiten, DeletedLinesAndRestsComeBackWithTheirFields) {
  laden(1);
  zrep::Dienste& d = zrep::dienste();
  ASSERT_EQ(felder(), (std::vector<std::string>{"02007 ", "02015 "}));
  z().zeile = 2;
  d.zeile_loeschen(z());
  EXPECT_EQ(text(2), "");
  EXPECT_EQ(felder(), (std::vector<std::string>{"02007D", "02015D"}));
  z().zeile = 3;
  d.zeile_einfuegen(z());
  z().zeile = 4;
  d.zeile_einfuegen(z());
  EXPECT_EQ(text(3), "Kunde ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(text(4), text(3));
  EXPECT_EQ(felder(), (std::vector<std::string>{"02007D", "02015D", "03007 ", "03015 ", "04007 ", "04015 "}));

  /* a second deletion drops the entries of the first */
  z().zeile = 4;
  d.zeile_loeschen(z());
  EXPECT_EQ(felder(), (std::vector<std::string>{"04015D", "04007D", "03007 ", "03015 "}));

  /* the rest from column 7 of line 3, put back at column 3 of line 2 */
  z().zeile = 3;
  z().spalte = 7;
  d.zeilenrest_loeschen(z());
  EXPECT_EQ(text(3), "Kunde");
  z().zeile = 2;
  z().spalte = 3;
  d.zeilenrest_einfuegen(z());
  EXPECT_EQ(text(2), "  ######  &&&&&&&&&&&&&&&&&&&&");
  std::vector<std::string> f = felder();
  EXPECT_NE(std::find(f.begin(), f.end(), "02003 "), f.end());
  EXPECT_NE(std::find(f.begin(), f.end(), "02011 "), f.end());
}

/* Characters: insert moves the fields right of the cursor, deleting moves
** them back; column 1 rings for the character before. */
TEST_F(Bearbeiten, CharactersMoveTheFieldsOfTheirLine) {
  laden(1);
  zrep::Dienste& d = zrep::dienste();
  z().zeile = 2;
  z().spalte = 10;
  z().einfuegen = 1;
  d.tippen(z(), 'x');
  EXPECT_EQ(felder(), (std::vector<std::string>{"02007 ", "02016X"}));
  z().spalte = 11;
  d.zeichen_vorher_loeschen(z());
  EXPECT_EQ(z().spalte, 10);
  EXPECT_EQ(felder(), (std::vector<std::string>{"02007 ", "02015X"}));
  z().spalte = 1;
  d.zeichen_loeschen(z());
  EXPECT_EQ(text(2), "unde ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(felder(), (std::vector<std::string>{"02006X", "02014X"}));
}

/* Report 3 (head lines 2-6, data lines 8-20): rolling forward from line 2
** brings line 6 to the top, backward takes line 2 to the section's end;
** fields at columns of 100 and more travel along; at a section's last
** line rolling and duplicating ring and change nothing. */
TEST_F(Bearbeiten, RollingAndDuplicatingStayInTheSection) {
  laden(3);
  zrep::Dienste& d = zrep::dienste();
  zrep::feld(z(), 1) = zdesc::report_entry("06120");
  z().feldanzahl = 1;
  z().zeile = 2;
  d.rollen_vorwaerts(z());
  EXPECT_EQ(text(2), "Kopf 5");
  EXPECT_EQ(text(3), "Kopf 1");
  EXPECT_EQ(text(6), "Kopf 4");
  EXPECT_EQ(felder(), (std::vector<std::string>{"02120 "}));
  d.rollen_rueckwaerts(z());
  EXPECT_EQ(text(2), "Kopf 1");
  EXPECT_EQ(text(6), "Kopf 5");
  EXPECT_EQ(felder(), (std::vector<std::string>{"06120 "}));

  z().zeile = 6;
  const std::string vorher = text(7);
  d.rollen_vorwaerts(z());
  d.zeile_duplizieren(z());
  EXPECT_EQ(text(6), "Kopf 5");
  EXPECT_EQ(text(7), vorher);
  EXPECT_EQ(z().zeile, 6);

  z().zeile = 5;
  z().spalte = 1;
  d.zeile_duplizieren(z());
  EXPECT_EQ(text(6), "Kopf 4");
  EXPECT_EQ(z().zeile, 6);
  EXPECT_EQ(felder(), (std::vector<std::string>{}))
      << "the field of the line written over is gone";
}

/* Line mode (Shift+F1, "Einfach"): right, right, down draws two
** horizontal lines and the corner that turns down (codes 8, 8, 12 of the
** single set), which the saved layout keeps byte for byte; ^G shows the
** character table. */
TEST_F(Bearbeiten, LineModeAndTheCharacterTable) {
  editor(5, "key Shift+F1\nkey Enter\nkey Right\nkey Right\nkey Down\ndump linie\nkey Esc\nkey Ctrl+G\n"
            "dump tabelle\nkey Enter\nkey F12\n");
  EXPECT_NE(statuszeile(datei("linie.txt")).find("Linienmodus 1"), std::string::npos) << statuszeile(datei("linie.txt"));
  EXPECT_NE(datei("tabelle.txt").find("ASCII-Zeichensatz"), std::string::npos) << datei("tabelle.txt");
  std::string daten;
  for (const std::string& r : saetze(5)) {
    if (r.substr(3, 6) == "D10100") daten = zdesc::prog_data(r);
  }
  EXPECT_EQ(daten.substr(0, 4), std::string("\x08\x08\x0c ", 4));
}

/* Delete line, put back, duplicate and roll under keys, then F12 (Esc
** in the first dialog: the other fields are checked without it): the
** field records stand where the text put the fields. */
TEST_F(Bearbeiten, TheSavedRecordsFollowTheEditedLines) {
  /* F5 deletes line 2, F8 F5 puts it back on line 3, Shift+F5 duplicates
  ** it onto line 4, F9 on line 3 rolls lines 3 and 4 */
  editor(1, "key F5\nkey Down\nkey F8\nkey F5\nkey Shift+F5\nkey Up\nkey F9\nkey F12\nkey Esc\nkey Esc\n");
  std::vector<std::string> felder;
  for (const std::string& s : saetze(1)) {
    if (s.substr(3, 2) == "0D") felder.push_back(s.substr(5, 4));
  }
  EXPECT_EQ(felder, (std::vector<std::string>{"0207", "0215", "0307", "0315"}));
  laden(1);
  EXPECT_EQ(text(2), "");
  EXPECT_EQ(text(3), "Kunde ######  &&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(text(4), text(3));
  EXPECT_EQ(this->felder(), (std::vector<std::string>{"03007 ", "03015 ", "04007 ", "04015 "}));
}

/* ================================================================ blocks */

/* Two lines, five columns, with one field at the block's second line and
** third column: Ctrl+C gives "ZOLM2", the two slices with their kind, "1"
** and the entry at 02003; pasted into report 5 it brings text and field. */
TEST_F(Bearbeiten, CtrlCCopiesTheBlockAndPasteBringsItBack) {
  /* F9 rolls line 2 of report 1 down: its fields stand on line 3 */
  editor(1, "key F9\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+F8\nkey Down\n"
            "key Right\nkey Right\nkey Right\nkey Right\ndump block\nkey Ctrl+C\nkey Esc\nkey Esc\nkey Tab\nkey Enter\n");
  EXPECT_NE(statuszeile(datei("block.txt")).find("Block markieren"), std::string::npos)
      << statuszeile(datei("block.txt"));
  const std::string t = ablage();
  ASSERT_EQ(t.substr(0, 7), "ZOLM2\r\n") << t;
  EXPECT_EQ(t.substr(7, 8), "2     \r\n");
  EXPECT_EQ(t.substr(15, 8), "2e ###\r\n");
  EXPECT_EQ(t.substr(23, 3), "1\r\n");
  EXPECT_EQ(t.substr(26, 5), "02003");
  EXPECT_EQ(t.size(), 26u + 205 + 2);

  editor(5, "key Right\nkey Shift+Ins\ndump danach\nkey Esc\nkey Tab\nkey Enter\n");
  EXPECT_EQ(rtest::Berichte::raster(datei("danach.txt"), 0)[3], " e ###");
  ASSERT_EQ(z().feldanzahl, 1);
  EXPECT_EQ(zrep::feld(z(), 1).substr(0, 5), "03004");
}

/* Ctrl+C while the block floats copies it from where it was marked;
** Shift+Del copies and deletes it at once. */
TEST_F(Bearbeiten, TheClipboardTakesTheBlockAsMarked) {
  editor(3, "key Shift+F8\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Down\nkey Down\n"
            "key Ctrl+C\nkey Esc\nkey Esc\n");
  EXPECT_EQ(ablage(), "ZOLM1\r\n1Kopf 1\r\n0\r\n");
  editor(3, "key Down\nkey Shift+F8\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+Del\n"
            "key Esc\nkey Tab\nkey Enter\n");
  EXPECT_EQ(ablage(), "ZOLM1\r\n1Kopf 2\r\n0\r\n");
  EXPECT_EQ(text(3), "");
  EXPECT_EQ(text(4), "Kopf 3");
}

/* The block's moves under keys, one table: lines 5-7 of report 2 copied
** two up or two down; lines 15-16 moved onto the data section's separator
** land below it; in a report whose data section has one line the block
** is pushed back above and nothing moves. */
TEST_F(Bearbeiten, BlocksMoveAroundSeparators) {
  eigener_bericht(9, 3, 1);
  struct Fall {
    int bericht;
    std::string tasten;
    std::vector<std::pair<int, std::string>> zeilen;
  } faelle[] = {
      /* lines 5-7, six columns; Enter, up twice, Enter, "Kopieren" */
      {2, "key Down\nkey Down\nkey Down\nkey Shift+F8\nkey Down\nkey Down\nkey End\n",
       {{3, "Kopf 4"}, {4, "Kopf 5"}, {5, "Kopf 6"}, {6, "Kopf 5"}, {7, "Kopf 6"}}},
      {2, "key Down\nkey Down\nkey Down\nkey Shift+F8\nkey Down\nkey Down\nkey End\n",
       {{5, "Kopf 4"}, {6, "Kopf 5"}, {7, "Kopf 4"}, {8, "Kopf 5"}, {9, "Kopf 6"}}},
  };
  /* the end key stops at the report's width: mark six columns instead */
  for (Fall& f : faelle) {
    std::string& k = f.tasten;
    k.replace(k.find("key End\n"), 8, "key Right\nkey Right\nkey Right\nkey Right\nkey Right\n");
  }
  faelle[0].tasten += "key Enter\nkey Up\nkey Up\nkey Enter\ndump frage\nkey Enter\n";
  faelle[1].tasten += "key Enter\nkey Down\nkey Down\nkey Enter\nkey Enter\n";
  for (const Fall& f : faelle) {
    editor(f.bericht, f.tasten + "key Esc\nkey Tab\nkey Enter\n");
    for (const auto& [n, t] : f.zeilen) EXPECT_EQ(text(n), t) << f.tasten << " line " << n;
  }
  EXPECT_NE(datei("frage.txt").find("Reportausschnitt kopieren/verschieben ?"), std::string::npos);

  /* moved one line down from lines 15-16 onto the separator (17): below it,
  ** "Verschieben" blanks the source */
  std::string tasten;
  for (int i = 0; i < 13; ++i) tasten += "key Down\n";
  editor(2, tasten + "key Shift+F8\nkey Down\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                     "key Enter\nkey Down\nkey Enter\nkey Tab\nkey Enter\nkey Esc\nkey Tab\nkey Enter\n");
  EXPECT_EQ(text(15), "");
  EXPECT_EQ(text(16), "");
  EXPECT_EQ(text(18), "Kopf 14");
  EXPECT_EQ(text(19), "Kopf 15");

  /* report 9: head lines 2-4, separator 5, one data line 6 */
  editor(9, "key Down\nkey Shift+F8\nkey Down\nkey Enter\nkey Down\nkey Enter\ndump danach\nkey Esc\n");
  EXPECT_EQ(datei("danach.txt").find("kopieren/verschieben"), std::string::npos);
  EXPECT_EQ(text(3), "Kopf 2");
  EXPECT_EQ(text(4), "Kopf 3");
  EXPECT_EQ(text(6), "Daten 1");
}

/* The screen point of the centre of text cell (row, column) of the
** editor's window in a dump of it (rows: the window's text rows). */
std::string punkt(const std::string& dump, int zeile, int spalte, int zeilen) {
  int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0, lh = 0;
  std::sscanf(dump.c_str() + dump.find(" x "), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
  std::sscanf(dump.c_str() + dump.find("buttonbar height "), "buttonbar height %d", &lh);
  const int rand = (ww - cw) / 2, breite = cw / 80, hoehe = (ch - lh) / zeilen;
  const int x = wx + rand + (spalte - 1) * breite + breite / 2;
  const int y = wy + (wh - ch - rand) + lh + (zeile - 1) * hoehe + hoehe / 2;
  return std::to_string(x) + " " + std::to_string(y);
}

/* A mouse drag marks lines 5-7, six columns, of report 2; after the
** release the keys move the block two lines up and Enter copies it there. */
TEST_F(Bearbeiten, AMouseDragMarksTheBlock) {
  editor(2, "dump a\nkey Esc\n");
  const std::string a = datei("a.txt");
  editor(2, "drag " + punkt(a, 5, 1, 36) + " " + punkt(a, 7, 6, 36) + "\ndump gezogen\nkey Up\nkey Up\nkey Enter\n"
            "key Enter\nkey Esc\nkey Tab\nkey Enter\n");
  EXPECT_NE(statuszeile(datei("gezogen.txt")).find("Block verschieben"), std::string::npos)
      << statuszeile(datei("gezogen.txt"));
  EXPECT_EQ(text(3), "Kopf 4");
  EXPECT_EQ(text(4), "Kopf 5");
  EXPECT_EQ(text(5), "Kopf 6");
  EXPECT_EQ(text(7), "Kopf 6");
}

/* Deleting a block removes its text and every field inside it, whatever
** the mark; copying next to itself keeps the source's fields, moving
** there blanks the columns left behind. */
TEST_F(Bearbeiten, DeleteCopyAndMoveTakeTheFieldsAlong) {
  laden(1);
  zrep::feld(z(), 3) = zdesc::report_entry("03001");
  zdesc::entry_set_mark(zrep::feld(z(), 3), 'D');
  z().feldanzahl = 3;
  zrep::block_loeschen(z(), 2, 1, 3, 20);
  EXPECT_EQ(z().feldanzahl, 0);
  EXPECT_EQ(text(2), std::string(20, ' ') + "&&&&&&&&&&&&&&");

  laden(1);
  zrep::block_uebertragen(z(), 2, 1, 2, 12, 0, 2, false);
  EXPECT_EQ(text(2), "KuKunde ######&&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(felder(), (std::vector<std::string>{"02007 ", "02015 ", "02009X"}));
  laden(1);
  zrep::block_uebertragen(z(), 2, 1, 2, 12, 0, 2, true);
  EXPECT_EQ(text(2), "  Kunde ######&&&&&&&&&&&&&&&&&&&&");
  EXPECT_EQ(felder(), (std::vector<std::string>{"02009X", "02015 "}));
}

/* The paste reads only report data, writes only lines of the cursor's
** kind, skips fields below the last line written, and takes nothing
** outside the text: report 5 has data lines 2 and 3. */
TEST_F(Bearbeiten, PasteTakesOnlyWhatFits) {
  laden(5);
  ASSERT_TRUE(win::automation::script_start_text("dump fehler\nkey Enter\n"));
  EXPECT_FALSE(zrep::ablage_einfuegen(z(), "Hallo"));
  EXPECT_NE(datei("fehler.txt").find("In der Zwischenablage befinden sich keine Reportdaten."), std::string::npos);
  z().zeile = 3;
  z().spalte = 78;
  const std::string block = "ZOLM2\r\n2abcde\r\n2fghij\r\n3\r\n01001\r\n02001\r\n01004\r\n";
  EXPECT_TRUE(zrep::ablage_einfuegen(z(), block));
  EXPECT_EQ(zrep::zeile(z(), 3).substr(77), "abc");
  EXPECT_EQ(zrep::zeile(z(), 4), zrep::schlusstext(80)) << "the closing line stays";
  EXPECT_EQ(felder(), (std::vector<std::string>{"03078 "})) << "the second line's field and one beyond the width go";

  /* a block copied in the mask designer: its fields become report fields */
  laden(5);
  std::string maske(304, ' ');
  maske.replace(0, 5, "01002");
  maske.replace(8, 8, "KUNDEN  ");
  maske.replace(16, 20, "NAME$");
  maske.replace(36, 5, "02000");
  maske[43] = 'D';
  EXPECT_TRUE(zrep::ablage_einfuegen(z(), "ZOLM1\r\n6Name &&\r\n1\r\n" + maske + "\r\n"));
  ASSERT_EQ(z().feldanzahl, 1);
  const std::string& e = zrep::feld(z(), 1);
  EXPECT_EQ(e.substr(0, 40), "02002KUNDEN  " + std::string("NAME$") + std::string(15, ' ') + "02000DN");
}

/* ================================================================ test print */

class Probedruck : public Bearbeiten {
 protected:
  void SetUp() override {
    Bearbeiten::SetUp();
    dir = bib + "/drucker";
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    alt = std::getenv("ZOLM_WINDIR") ? std::getenv("ZOLM_WINDIR") : "";
    win::set_env("ZOLM_WINDIR", dir);
    std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/liste.pdf\r\n"
                                    << "[devices]\r\nListe=pdf," << dir << "/liste.pdf\r\n"
                                    << "Roh=raw," << dir << "/roh.txt\r\n";
  }
  void TearDown() override {
    win::set_env("ZOLM_WINDIR", alt);
    Bearbeiten::TearDown();
  }
  /* The test print of report nummer to the device typed. */
  void drucken(int nummer, const std::string& geraet) {
    editor(nummer, "key F7\n" + (geraet.empty() ? "" : "type " + geraet + "\n") + "key Enter\nkey Esc\n");
  }
  std::string dir, alt;
};

TEST_F(Probedruck, RawToTheDeviceAfterTheControlCharacters) {
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  zshell::parameter(zshell::par::druck_steuerzeichen) = "027069   015";
  drucken(1, "Roh");
  std::ifstream in(dir + "/roh.txt", std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(b.size(), 4u) << b;
  EXPECT_EQ(b.substr(0, 3), "\x1b\x45\x0f");
  const std::string z1 = "Kunde ######  &&&&&&&&&&&&&&&&&&&&" + std::string(46, ' ');
  EXPECT_EQ(b.substr(3, 80), z1);
  EXPECT_EQ(b.back(), '\f');
  EXPECT_EQ(zshell::parameter(zshell::par::ausgabegeraet), "Roh") << "the device stays the workbench's setting";

  /* an empty layout without control characters: only the form feed */
  std::filesystem::remove(dir + "/roh.txt");
  zshell::parameter(zshell::par::druck_steuerzeichen).clear();
  eigener_bericht(8, 0, 0);
  drucken(8, "Roh");
  std::ifstream leer(dir + "/roh.txt", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(leer)), std::istreambuf_iterator<char>()), "\f");
}

/* The pieces of the choice: control characters, the device names. */
TEST_F(Probedruck, DevicesAndControlCharacters) {
  EXPECT_EQ(zshell::steuerzeichen("027069   015"), "\x1b\x45\x0f");
  EXPECT_EQ(zshell::steuerzeichen("02x999012"), "\x0c");
  EXPECT_EQ(zrep::rohdrucker("lpt1:"), "prn");
  EXPECT_EQ(zrep::rohdrucker("PRN"), "prn");
  EXPECT_EQ(zrep::rohdrucker("roh"), "@Roh");
  EXPECT_EQ(zrep::rohdrucker("/tmp/x"), "");
  EXPECT_TRUE(zshell::ueber_druckdialog("lpt1", true));
  EXPECT_TRUE(zshell::ueber_druckdialog("", true));
  EXPECT_FALSE(zshell::ueber_druckdialog("Roh", true));
  EXPECT_FALSE(zshell::ueber_druckdialog("", false));
}

/* An unknown device is refused with a message; nothing is printed. */
TEST_F(Probedruck, AnUnknownDeviceIsRefused) {
  zshell::parameter(zshell::par::grafik_listendruck) = "N";
  editor(1, "key F7\ntype Nirgends\nkey Enter\ndump fehler\nkey Enter\nkey Esc\nkey Esc\n");
  EXPECT_NE(datei("fehler.txt").find("Kein Drucker mit dem Namen Nirgends"), std::string::npos) << datei("fehler.txt");
  EXPECT_FALSE(std::filesystem::exists(dir + "/roh.txt"));
}

/* With graphical list printing the print goes through the print dialog
** to the PDF printer. */
TEST_F(Probedruck, GraphicalToThePdfPrinter) {
  zshell::parameter(zshell::par::grafik_listendruck) = "J";
  editor(1, "key F7\nkey Enter\ndump dialog\nkey Enter\nkey Esc\n");
  ASSERT_TRUE(std::filesystem::exists(dir + "/liste.pdf"));
  EXPECT_NE(datei("dialog.txt").find("Drucken"), std::string::npos) << datei("dialog.txt");
  std::string text;
  if (FILE* p = popen(("pdftotext -layout " + dir + "/liste.pdf - 2>/dev/null").c_str(), "r")) {
    char puffer[4096];
    for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) text.append(puffer, n);
    pclose(p);
  }
  EXPECT_NE(text.find("Kunde ######"), std::string::npos) << text;
}

}  // namespace
