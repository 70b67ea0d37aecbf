/*
** The key loop of the designer: typing and the editing actions on rows and
** fields, the end of the input with its check, line mode and the character
** table, the key overview, the boxes at the cursor, and Shift+cursor keys
** apart from the characters of the same codes; headless under scripts.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hilfe.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;

/* The fields of the table that count (mark blank or "X") as "RRCCC",
** sorted. */
std::vector<std::string> felder() {
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  std::vector<std::string> v;
  for (int i = 1; i <= z.feldanzahl; ++i) {
    const char m = zmask::at_mark(z.at_texte[i]);
    if (m == ' ' || m == 'X') v.push_back(z.at_texte[i].substr(0, 5));
  }
  std::sort(v.begin(), v.end());
  return v;
}

std::string zeile(int r, int n = 24) { return zmask::masken_zustand().maskenzeile[r].substr(0, static_cast<size_t>(n)); }

std::string links(const std::string& t, int n = 24) {
  std::string s = t;
  s.resize(static_cast<size_t>(n), ' ');
  return s;
}

/* On a new mask, "Kunde:" typed at row 5, column 3 and ten "&" at column
** 12, then F12: the check runs, the order dialog comes, then the field's
** attribute dialog, whose F12 takes the presets, and the save writes a BS
** record for row 5 and an AT record at row 5, column 12. */
TEST_F(DesignerTest, TypedFieldIsSavedOnF12) {
  designer(7,
           "key Down\nkey Down\nkey Down\nkey Down\nkey Right\nkey Right\ntype Kunde:\nkey Right\nkey Right\n"
           "key Right\ntype &&&&&&&&&&\nkey F12\ndump dialog\nkey F12\nkey F12\ndump gespeichert\nkey Esc\n");
  const dstest::Ebene dialog = dstest::ebene(datei("dialog.txt"), 1);
  EXPECT_EQ(dialog.titel, "Rollbereich / Feldreihenfolge");
  EXPECT_FALSE(dstest::ebene(datei("gespeichert.txt"), 1).da);
  std::string bs, at;
  bool da = false;
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 7, "BS", 5, 0, &bs, &da).ok());
  ASSERT_TRUE(da);
  EXPECT_EQ(zdesc::prog_data(bs).substr(0, 21), "  Kunde:   &&&&&&&&&&");
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 7, "AT", 5, 12, &at, &da).ok());
  EXPECT_TRUE(da) << "the field's AT record at row 5, column 12";
  EXPECT_EQ(zdesc::prog_data(at).substr(0, 5), "01000") << "length 10, no decimals";
}

/* A faulty picture stops the check: "Maskenfeld ist fehlerhaft", the cursor
** on the picture's first column, nothing written. */
TEST_F(DesignerTest, FaultyPictureStopsTheCheck) {
  const std::string vorher = bibliothek();
  designer(1, "key Down\nkey Down\nkey Down\nkey Down\nkey Tab\ntype ^^.^^.^^^\nkey F12\ndump fehler\nkey Enter\n"
              "dump cursor\nkey Esc\nkey N\n");
  EXPECT_NE(datei("fehler.txt").find("Maskenfeld ist fehlerhaft"), std::string::npos);
  const std::vector<std::string> p = dstest::panes(datei("cursor.txt"));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1], "Zeile: 5");
  EXPECT_EQ(p[2], "Spalte: 11");
  EXPECT_EQ(bibliothek(), vorher);
}

/* The editing actions on mask 1 (row 3 "Kunde:    &&&&&&&&&&" with its
** field at 03/011): the rows and the fields after each script. */
TEST_F(DesignerTest, EditingActions) {
  const std::string kunde = "Kunde:    &&&&&&&&&&";
  struct Fall {
    const char* name;
    const char* skript;
    int zeile;
    std::string text;
    std::vector<std::string> felder;
    int andere; /* a second row (0 none) and its text */
    std::string anderer_text;
  } faelle[] = {
      {"insert", "key Down\nkey Down\nkey Ins\ntype AB\n", 3, "ABKunde:    &&&&&&&&&&", {"03013"}, 0, ""},
      {"overwrite", "key Down\nkey Down\ntype AB\n", 3, "ABnde:    &&&&&&&&&&", {"03011"}, 0, ""},
      {"delete character", "key Down\nkey Down\nkey Del\n", 3, "unde:    &&&&&&&&&&", {"03010"}, 0, ""},
      {"delete previous character", "key Down\nkey Down\nkey Right\nkey Backspace\n", 3, "unde:    &&&&&&&&&&",
       {"03010"}, 0, ""},
      {"delete line", "key Down\nkey Down\nkey F5\n", 3, "", {}, 0, ""},
      {"delete line, insert it twice", "key Down\nkey Down\nkey F5\nkey Down\nkey Down\nkey F8\nkey F5\nkey Down\n"
       "key F8\nkey F5\n", 5, kunde, {"05011", "06011"}, 6, kunde},
      {"delete line twice: the first fields are gone", "key Down\nkey Down\nkey F5\nkey Down\nkey F5\nkey Down\n"
       "key Down\nkey F8\nkey F5\n", 6, "", {}, 3, ""},
      {"delete rest, insert it", "key Down\nkey Down\nkey Right\nkey Right\nkey Right\nkey Right\nkey F6\nkey Down\n"
       "key Down\nkey Down\nkey Home\nkey F8\nkey F6\n", 6, "e:    &&&&&&&&&&", {"06007"}, 3, "Kund"},
      {"scroll forward", "key Down\nkey Down\nkey F9\n", 4, kunde, {"04011"}, 3, ""},
      {"scroll back", "key Down\nkey Down\nkey Shift+F6\n", 24, kunde, {"24011"}, 3, ""},
      {"duplicate line", "key Down\nkey Down\nkey Shift+F5\n", 4, kunde, {"03011", "04011"}, 3, kunde},
      {"duplicate character", "key Down\nkey Down\nkey Right\nkey Ctrl+U\n", 3, "KKnde:    &&&&&&&&&&", {"03011"}, 0, ""},
      {"duplicate character of a blank", "key Down\nkey Down\nkey End\nkey Ctrl+U\n", 3, kunde, {"03011"}, 0, ""},
      {"insert mode drops the row's last character", "key Down\nkey Down\nkey End\ntype Z\nkey Up\nkey Ins\n"
       "type X\n", 3, "XKunde:    &&&&&&&&&&", {"03012"}, 0, ""},
      {"return on the last row goes to the first", "key Up\nkey Enter\ntype Z\n", 1, "Z", {"03011"}, 0, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    designer(1, std::string(f.skript) + "dump nach\nkey Esc\nkey N\n");
    EXPECT_EQ(zeile(f.zeile), links(f.text));
    if (f.andere) {
      EXPECT_EQ(zeile(f.andere), links(f.anderer_text));
    }
    EXPECT_EQ(felder(), f.felder);
    const dstest::Ebene e = dstest::ebene(datei("nach.txt"), 0);
    EXPECT_EQ(e.bei(f.zeile, 1, 24), links(f.text)) << "the row is drawn as it is";
  }
}

/* Duplicating a row away from its first column is refused with a message. */
TEST_F(DesignerTest, DuplicateLineOnlyAtTheStart) {
  designer(1, "key Down\nkey Down\nkey Right\nkey Shift+F5\ndump meldung\nkey Enter\nkey Esc\n");
  EXPECT_NE(datei("meldung.txt").find(win::oem_to_utf8(OEM("Duplizieren nur am Zeilenanfang möglich"))),
            std::string::npos);
  EXPECT_EQ(zeile(4), links(""));
}

/* A two-key sequence (the undo keys F8 F5) waits for its second key; F8
** followed by a key that completes no sequence only rings the bell. */
TEST_F(DesignerTest, TwoKeySequences) {
  designer(1, "key Down\nkey Down\nkey F8\ntype x\ntype y\ndump nach\nkey Esc\nkey N\n");
  EXPECT_EQ(zeile(3), links("yunde:    &&&&&&&&&&")) << "x completed nothing and was not typed";
}

/* The calls of the designer's second module (its request codes). */
std::vector<int> g_teil2;
int teil2_aufzeichnen() {
  zmask::Maskenzustand& z = zmask::masken_zustand();
  g_teil2.push_back(z.unterfunktion);
  if (z.unterfunktion == 16 && z.boxen_nur_zeigen == 1) {
    zmask::boxen_zeichnen(z, 2);
    z.boxen_anzeigen = 1;
  }
  return 1;
}

/* Shift+cursor keys are the block key; "§" (code 245, as Shift+Right's
** code) and "·" (250, as Shift+Up's) are typed as characters. */
TEST_F(DesignerTest, ShiftCursorIsNotACharacter) {
  designer(1, "type §·\ndump getippt\nkey Esc\nkey N\n");
  EXPECT_EQ(zeile(1, 2), "\xF5\xFA");
  EXPECT_EQ(dstest::ebene(datei("getippt.txt"), 0).bei(1, 1, 2), "§·");
  g_teil2.clear();
  zshell::programm_eintragen("progmsk2", teil2_aufzeichnen);
  designer(1, "key Shift+Right\nkey Shift+Up\nkey Esc\n");
  zshell::module_anmelden();
  EXPECT_EQ(g_teil2, (std::vector<int>{16, 19, 16, 19, 16})) << "first pass, then the block function twice";
  EXPECT_EQ(zeile(1, 2), "  ");
}

/* Line mode: drawing right across a single vertical line gives the cross;
** "2" switches to double lines at once and the status line says so. The
** characters are the line codes of the mask text. */
TEST_F(DesignerTest, LineModeJoinsLines) {
  designer(1,
           "key Down\nkey Down\nkey Down\nkey Down\nkey Right\nkey Right\nkey Right\nkey Shift+F1\nkey E\n"
           "key Down\nkey Down\nkey Down\nkey Esc\nkey Up\nkey Up\nkey Home\nkey Shift+F1\nkey E\n"
           "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey 2\ndump doppelt\nkey Right\nsnap linien\nkey Esc\n"
           "key Esc\nkey N\n");
  /* the vertical line in column 4, rows 5 to 8; the horizontal line in
  ** row 6 from column 1 */
  const std::string r6 = zeile(6, 8);
  EXPECT_EQ(static_cast<int>(r6[3]), 19) << "the cross where the lines meet";
  EXPECT_EQ(static_cast<int>(r6[0]), 8);
  EXPECT_EQ(static_cast<int>(r6[5]), 21) << "double horizontal after \"2\"";
  EXPECT_EQ(static_cast<int>(zeile(5, 4)[3]), 7);
  const std::vector<std::string> p = dstest::panes(datei("doppelt.txt"));
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0], "Linienmodus 2");
}

/* The rule of the characters for each direction of a move (codes of the
** single set). Drawing right with a line above and one on the left gives
** the tee with the line upwards (a vertical line that ends on the row). */
TEST(Linienmodus, CharacterRules) {
  const char kEinfach[] = {7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19};
  struct Fall {
    int richtung;
    bool oben, unten, links, rechts;
    int code;
  } faelle[] = {
      {4, true, true, true, false, 19},  {4, true, true, false, false, 15}, {4, false, true, true, false, 17},
      {4, true, false, true, false, 18}, {4, false, true, false, false, 9}, {4, false, false, true, true, 8},
      {4, true, false, false, false, 11}, {3, true, true, false, true, 19}, {3, true, true, false, false, 16},
      {3, false, true, false, true, 17}, {3, true, false, false, true, 18}, {3, false, true, false, false, 12},
      {3, true, false, false, false, 14}, {1, false, true, true, true, 19}, {1, false, false, true, true, 18},
      {1, false, true, false, true, 15}, {1, false, true, true, false, 16}, {1, false, false, false, true, 11},
      {1, true, true, false, false, 7},  {1, false, false, true, false, 14}, {2, true, false, true, true, 19},
      {2, false, false, true, true, 17}, {2, true, false, false, true, 15}, {2, true, false, true, false, 16},
      {2, false, false, false, true, 9},  {2, true, true, false, false, 7},  {2, false, false, true, false, 12},
  };
  for (const Fall& f : faelle) {
    const int i = zmask::linienzeichen_waehlen(f.richtung, f.oben, f.unten, f.links, f.rechts);
    EXPECT_EQ(kEinfach[i], f.code) << f.richtung << f.oben << f.unten << f.links << f.rechts;
  }
}

/* The character table: a window of 22 x 78, "ASCII-Zeichensatz"; its last
** column holds 253, 254, 255 in its first three rows; any key closes it. */
TEST_F(DesignerTest, CharacterTable) {
  designer(1, "key Ctrl+G\ndump tabelle\nkey x\ndump danach\nkey Esc\n");
  const dstest::Ebene t = dstest::ebene(datei("tabelle.txt"), 1);
  EXPECT_EQ(t.titel, "ASCII-Zeichensatz");
  EXPECT_EQ(t.zeilen, 22);
  EXPECT_EQ(t.spalten, 78);
  EXPECT_EQ(t.bei(1, 1, 6), win::oem_to_utf8(OEM("  1 Ä "))) << "code 1 shows as the mask texts show it";
  EXPECT_EQ(t.bei(1, 73, 3), "253");
  EXPECT_EQ(t.bei(3, 73, 3), "255");
  EXPECT_EQ(t.bei(4, 73, 3), "   ");
  EXPECT_EQ(t.bei(22, 25, 30), win::oem_to_utf8(OEM("Bitte beliebige Taste drücken.")));
  EXPECT_FALSE(dstest::ebene(datei("danach.txt"), 1).da);
  EXPECT_EQ(zeile(1, 1), " ") << "the key that closed it was not typed";
}

/* The messages handed to the run time's message event (ERRORMES and
** MESSAGE texts), caught instead of shown. */
std::vector<std::string> g_meldungen;
int meldung_fangen(int) {
  g_meldungen.push_back(zshell::text(e_meld));
  return 1;
}

/* The designer's help key opens its page as every module's help key does:
** a page that the help folder does not hold is said on the message line,
** "Fehler", the code, ". Seite nicht gefunden: " and the page's path, and
** no box stops the designer (a box would take the scripted Enter). */
TEST_F(DesignerTest, AMissingHelpPageIsSaidOnTheMessageLine) {
  g_meldungen.clear();
  zshell::werkbank().hilfe_aufrufe.clear();
  gfunkma[92] = meldung_fangen;
  gfunknr[92] = 1;
  const int tiefe = wtiefe;
  ASSERT_TRUE(win::automation::script_start_text("key Enter\n")) << win::automation::script_error();
  /* the name built here, so that the check of every page the sources name
  ** does not take it for one */
  const std::string fehlt = std::string("KAP_2B\\") + "GIBTSNICHT.html";
  zmask::hilfeseite_oeffnen(fehlt);
  const int tiefe_danach = wtiefe;
  const bool enter_uebrig = win::automation::script_active();
  zmask::tastatur_leeren();
  gfunkma[92] = nullptr;
  gfunknr[92] = 0;
  EXPECT_EQ(tiefe_danach, tiefe) << "no window opened";
  EXPECT_TRUE(enter_uebrig) << "no box took the scripted Enter";
  EXPECT_TRUE(zshell::werkbank().hilfe_aufrufe.empty());
  const std::string ordner_hilfe = zshell::hilfe_ordner();
  ASSERT_EQ(g_meldungen.size(), 1u);
  EXPECT_EQ(g_meldungen[0], "Fehler 2. Seite nicht gefunden: " + (ordner_hilfe.empty() ? std::string("hilfe") : ordner_hilfe) +
                                "/KAP_2B/GIBTSNICHT.html");
  /* the Enter left over is taken, so that the script ends with the test */
  if (enter_uebrig) __wait_key();
}

/* F1 shows "Auskunft": the key names of the current key table beside the
** actions; a changed table changes the screen; in graphics mode the second
** mask (22 rows, "Raster ein/aus") is shown. */
TEST_F(DesignerTest, KeyOverview) {
  designer(1, "key F1\ndump auskunft\nsnap auskunft\nkey Esc\ndump danach\nkey Esc\n");
  dstest::Ebene a = dstest::ebene(datei("auskunft.txt"), 1);
  EXPECT_EQ(a.titel, "Auskunft");
  EXPECT_EQ(a.zeilen, 23);
  EXPECT_EQ(a.spalten, 78);
  EXPECT_EQ(a.bei(2, 4, 10), "^K DEL    ");
  EXPECT_EQ(a.bei(2, 17, 15), win::oem_to_utf8(OEM("Löschen Zeichen")));
  EXPECT_EQ(a.bei(18, 4, 10), "^A F1     ");
  EXPECT_EQ(a.bei(3, 43, 10), "^E F12    ");
  EXPECT_EQ(a.bei(2, 43, 3), "ESC");
  EXPECT_EQ(a.bei(21, 4, 1), "^");
  EXPECT_FALSE(dstest::ebene(datei("danach.txt"), 1).da) << "any key closes the overview";
  zshell::werkbank().parameter[73] = "^A SF12";
  designer(1, "key Ctrl+A\ndump neu\nkey x\nkey Esc\n");
  a = dstest::ebene(datei("neu.txt"), 1);
  EXPECT_EQ(a.bei(18, 4, 10), "^A SF12   ");
  maske_oeffnen(1);
  zmask::masken_zustand().grafikmodus = 1;
  zmask::masken_zustand().zeichenmodus_weiter = 0;
  ASSERT_TRUE(win::automation::script_start_text("dump grafik\nkey Esc\n"));
  zshell::programm_starten("progausk");
  a = dstest::ebene(datei("grafik.txt"), 1);
  EXPECT_EQ(a.zeilen, 22);
  EXPECT_EQ(a.bei(16, 56, 14), "Raster ein/aus");
}

/* The overview shows its colour pairs with the run time's standard colours
** off, whatever they were; the key that closes it switches them on again
** only when the workbench draws in standard colours. */
TEST_F(DesignerTest, KeyOverviewLeavesTheStandardColoursAsTheWorkbenchUsesThem) {
  struct Fall {
    int standardfarben, danach;
  } const faelle[] = {{1, 1}, {0, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.standardfarben);
    maske_oeffnen(1);
    zmask::masken_zustand().standardfarben = f.standardfarben;
    win_standard = 1;
    ASSERT_TRUE(win::automation::script_start_text("dump ausk\nkey Esc\n"));
    zshell::programm_starten("progausk");
    EXPECT_NE(datei("ausk.txt").find("Auskunft"), std::string::npos);
    EXPECT_EQ(win_standard, f.danach);
  }
  zmask::masken_zustand().standardfarben = 0;
  win_standard = 1;
}

/* The box tests: the box under a cell (frame included, the lowest number
** of overlapping ones, never a deleted one, none while boxes are hidden in
** character mode); the stretch a box touches; the boxes beside a cell. */
TEST(BoxenAmCursor, Tests) {
  zmask::Maskenzustand z;
  z.boxanzahl = 3;
  z.box[1] = "0501010020S10NN0N0100 -01-01-01";
  z.box[2] = "0601508030S10NN1N0100 -01-01-01";
  z.box[3] = "1501016020S10NN0N0100 -01-01-01";
  z.box_geloescht[3] = 1;
  z.boxen_anzeigen = 1;
  EXPECT_EQ(zmask::cursor_box_suchen(z, 5, 10).box, 1) << "top-left corner";
  EXPECT_EQ(zmask::cursor_box_suchen(z, 10, 20).box, 1) << "bottom-right corner";
  EXPECT_EQ(zmask::cursor_box_suchen(z, 7, 17).box, 1) << "both contain it: the lower number";
  EXPECT_EQ(zmask::cursor_box_suchen(z, 7, 25).box, 2);
  EXPECT_EQ(zmask::cursor_box_suchen(z, 7, 25).stil, 11);
  EXPECT_EQ(zmask::cursor_box_suchen(z, 15, 12).box, 0) << "a deleted box";
  EXPECT_EQ(zmask::cursor_box_suchen(z, 11, 12).box, 0);
  z.boxen_anzeigen = 0;
  EXPECT_EQ(zmask::cursor_box_suchen(z, 5, 10).box, 0) << "hidden";
  z.grafikmodus = 1;
  EXPECT_EQ(zmask::cursor_box_suchen(z, 5, 10).box, 1) << "graphics mode";
  z.grafikmodus = 0;
  z.boxen_anzeigen = 1;
  EXPECT_EQ(zmask::strecke_box_suchen(z, 4, 1, 9), 1) << "the row above, ending one column before the box";
  EXPECT_EQ(zmask::strecke_box_suchen(z, 4, 1, 8), 0);
  EXPECT_EQ(zmask::strecke_box_suchen(z, 3, 1, 40), 0) << "two rows above";
  EXPECT_EQ(zmask::strecke_box_suchen(z, 11, 21, 40), 1);
  const zmask::BoxTreffer b = zmask::box_rechteck(z, 1);
  EXPECT_TRUE(zmask::box_neben_zelle(b, 7, 9)) << "left of the left column, any row";
  EXPECT_TRUE(zmask::box_neben_zelle(b, 40, 9));
  EXPECT_TRUE(zmask::box_neben_zelle(b, 7, 21)) << "right of the right column, within the rows";
  EXPECT_FALSE(zmask::box_neben_zelle(b, 12, 21)) << "right of it, but two rows below";
  EXPECT_TRUE(zmask::box_neben_zelle(b, 4, 70)) << "the row above its top, any column";
  EXPECT_TRUE(zmask::box_neben_zelle(b, 11, 21));
  EXPECT_FALSE(zmask::box_neben_zelle(b, 11, 22));
}

/* The boxes by rows that the key loop keeps give, at every cell, the box
** under it and the boxes beside it as testing every box does: boxes that
** overlap, a deleted one, one whose digits do not read, one with its rows
** the wrong way round, one in the first row and column; the index built
** again after a box moved follows it. */
TEST(BoxenAmCursor, TheIndexFindsWhatTestingEveryBoxFinds) {
  zmask::Maskenzustand z;
  const char* boxen[] = {"0501010020S10NN0N0100 -01-01-01", "0601508030S10NN1N0100 -01-01-01",
                         "1501016020S10NN0N0100 -01-01-01", "0100102005S10NN0N0100 -01-01-01",
                         "12x3014040S10NN0N0100 -01-01-01", "2004018010S10NN0N0100 -01-01-01",
                         "0701208025S10NN0N0100 -01-01-01", "3029934299S10NN0N0100 -01-01-01"};
  z.boxanzahl = 0;
  for (const char* t : boxen) z.box[++z.boxanzahl] = t;
  z.box_geloescht[3] = 1;
  auto gleich = [&](zmask::Boxzeilen& x, const char* was) {
    for (int r = -1; r <= zmask::kZeilenFeld + 2; ++r) {
      for (int c = -1; c <= 320; c += (c > 60 && c < 290 ? 7 : 1)) {
        const zmask::Zellboxen a = zmask::zellboxen_suchen(z, r, c), b = zmask::zellboxen_suchen(z, x, r, c);
        ASSERT_EQ(a.eigen.box, b.eigen.box) << was << ": row " << r << ", column " << c;
        ASSERT_EQ(std::vector<int>(a.nachbar, a.nachbar + a.nachbarn), std::vector<int>(b.nachbar, b.nachbar + b.nachbarn))
            << was << ": row " << r << ", column " << c;
      }
    }
  };
  static zmask::Boxzeilen x;
  x.gebaut = false;
  z.boxen_anzeigen = 1;
  gleich(x, "shown");
  z.boxen_anzeigen = 0;
  gleich(x, "hidden");
  z.boxen_anzeigen = 1;
  z.box[2].replace(0, 10, "0902510035");
  x.gebaut = false;
  gleich(x, "moved");
}


/* The field walk on a full field table: a field that gets no AT text is
** passed over with the capacity message; no other field's text changes. */
TEST_F(DesignerTest, FullFieldTableSkipsTheField) {
  maske_oeffnen(1);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  zmask::maske_laden(z);
  z.feldanzahl = 0;
  for (int k = 1; k <= zmask::kFelderMax; ++k) {
    zmask::feld_vorbelegen(z, zmask::at_position(20, k), zmask::feldvorgaben());
    z.at_texte[++z.feldanzahl] = z.akt_at_text;
  }
  const std::vector<std::string> vorher(z.at_texte + 1, z.at_texte + 1 + z.feldanzahl);
  z.cursor_zeile = 3;
  z.cursor_spalte = 12;
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  d.m = &zmask::progmask_modul();
  d.verlassen = false;
  zmask::maske_pruefen(d, 0);
  ASSERT_EQ(z.feldliste_anzahl, 1);
  ASSERT_EQ(z.feldliste_aktuell, 1);
  ASSERT_TRUE(win::automation::script_start_text("dump voll\nkey Enter\n"));
  zmask::feldliste_abarbeiten(d);
  EXPECT_NE(datei("voll.txt").find("Maskenfelder verarbeitet werden."), std::string::npos);
  EXPECT_EQ(z.feldanzahl, zmask::kFelderMax);
  for (int k = 1; k <= zmask::kFelderMax; ++k) {
    std::string t = z.at_texte[k];
    zmask::at_set_mark(t, ' ');
    std::string v = vorher[static_cast<size_t>(k - 1)];
    zmask::at_set_mark(v, ' ');
    EXPECT_EQ(t, v) << k;
  }
}

/* The actions' keys and the key bar follow the key table in force: an
** entry changed while the designer runs (as the key dialog changes it) is
** its action's key at the next key and its button moves, the old key selects
** it no longer and its button empties; the entry set back gives the old keys. */
TEST_F(DesignerTest, ActionKeysAndTheKeyBarFollowTheKeyTable) {
  using zmask::Aktion;
  const int k = zmask::nummer(Aktion::cursor_links10);
  std::string& eintrag = zshell::taste(zshell::Tastentabelle::maskeneditor, k);
  const std::string alt = eintrag;
  auto f = [](int n) { return zmask::tastenfolge(zshell::text(e_f[n])); };
  zmask::Designer& d = zmask::designer();
  zmask::Maskenzustand& z = zmask::masken_zustand();
  d.z = &z;
  d.m = &zmask::progmask_modul();
  auto knopf = [&](int slot) { return std::string(d.m->funkte[slot] ? d.m->funkte[slot] : ""); };
  const std::string icon = "g_left.ico";
  /* SF10 selects no other action; F7 is Stammdaten-Maske's key, which the
  ** lookup finds first, but the bar shows the last action of a key */
  eintrag = "^- SF10   ";
  EXPECT_EQ(zmask::aktion_suchen(f(22)), Aktion::cursor_links10);
  EXPECT_EQ(zmask::aktion_suchen(f(4)), Aktion::keine);
  EXPECT_EQ(zmask::aktion_suchen({31}), Aktion::cursor_links10) << "Ctrl+- stays its key";
  zmask::leiste_zeigen(d);
  EXPECT_EQ(knopf(4).find(icon), std::string::npos) << knopf(4);
  eintrag = "^- F7     ";
  EXPECT_EQ(zmask::aktion_suchen(f(7)), Aktion::stammdatenmaske);
  zmask::leiste_zeigen(d);
  EXPECT_NE(knopf(7).find(icon), std::string::npos) << knopf(7);
  eintrag = alt;
  EXPECT_EQ(zmask::aktion_suchen(f(4)), Aktion::cursor_links10);
  EXPECT_EQ(zmask::aktion_suchen(f(22)), Aktion::keine);
  zmask::leiste_zeigen(d);
  EXPECT_NE(knopf(4).find(icon), std::string::npos) << knopf(4);
  EXPECT_EQ(knopf(7).find(icon), std::string::npos) << knopf(7);
}

/* The buttons of the key bar in a dump. */
std::string knoepfe(const std::string& dump) {
  std::string t;
  size_t p = 0;
  while ((p = dump.find("    button ", p)) != std::string::npos) {
    const size_t e = dump.find('\n', p);
    t += dump.substr(p, e - p + 1);
    p = e;
  }
  return t;
}

/* Typed keys leave the key bar standing; a workbench menu opened and left
** with Esc between typed keys, a key dialog's Esc, an action and the
** characters after them: the bar shows the designer's keys each time as
** the first pass built it. */
TEST_F(DesignerTest, TypedKeysLeaveTheKeyBarAsItWasBuilt) {
  designer(1, "dump vorher\ntype abc\ndump getippt\nkey Alt+d\nkey Esc\nkey Esc\ntype de\ndump menue\n"
              "key Shift+F12\ntype f\ndump aktion\nkey Esc\nkey N\n");
  const std::string vorher = knoepfe(datei("vorher.txt"));
  ASSERT_NE(vorher.find("icon"), std::string::npos) << vorher;
  EXPECT_EQ(knoepfe(datei("getippt.txt")), vorher);
  EXPECT_EQ(knoepfe(datei("menue.txt")), vorher);
  EXPECT_EQ(knoepfe(datei("aktion.txt")), vorher);
  EXPECT_EQ(zeile(1, 6), "abcdef");
}

}  // namespace
