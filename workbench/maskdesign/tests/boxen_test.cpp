/*
** Boxes in character mode: box editing (progmsk2, request 16) with the
** keys and the mouse, the box attribute dialogs (progms5w), the box text
** read and written by the dialog, and the overlap test; headless under
** scripts, the KT records read back from the library.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/window.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/zustand.h"
#include "zolm.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;

/* The KT records of mask nr in the library dump, record by record. */
std::string kt_saetze(const std::string& dump, int nr) {
  char nummer[32];
  std::snprintf(nummer, sizeof nummer, "number = %03d\n", nr);
  std::string aus;
  for (size_t a = dump.find("[record]\n"); a != std::string::npos;) {
    const size_t e = dump.find("\n\n", a);
    const std::string satz = dump.substr(a, e == std::string::npos ? std::string::npos : e - a + 1);
    if (satz.find(nummer) != std::string::npos && satz.find("type = \"KT\"") != std::string::npos) aus += satz;
    a = e == std::string::npos ? e : dump.find("[record]\n", e);
  }
  return aus;
}

std::string n_mal(const char* taste, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("key ") + taste + "\n";
  return s;
}

/* The data of the first KT record of mask nr. */
std::string kt_daten(const std::string& dump, int nr) {
  const std::string s = kt_saetze(dump, nr);
  const size_t a = s.find("data = \"");
  return a == std::string::npos ? std::string() : s.substr(a + 8, s.find('"', a + 8) - a - 8);
}

/* On a new mask: box mode from row 3, column 5; a 3 x 10 box drawn with the
** keys, its attribute dialog opened and left, the box moved one column
** right, duplicated below itself, Tab back to the first box, which is
** deleted; the save question stores the one box left (the duplicate). */
TEST_F(DesignerTest, BoxModeDrawsMovesDuplicatesAndDeletes) {
  designer(7, n_mal("Down", 2) + n_mal("Right", 4) + "key Shift+F3\ndump boxmodus\n" + n_mal("Down", 2) +
                  n_mal("Right", 9) + "key Enter\ndump attribute\nkey Esc\nkey PgDn\nkey Right\nkey Shift+F5\n"
                  "key Tab\ndump tab\nkey Del\ndump frage\nkey J\nkey Shift+F3\ndump speichern\nkey J\nkey Esc\n");
  const std::string modus = datei("boxmodus.txt");
  const std::vector<std::string> p = dstest::panes(modus);
  ASSERT_GE(p.size(), 1u);
  EXPECT_EQ(p[0], "Boxen zeichnen");
  EXPECT_NE(modus.find("message \"Box kann mit Maus/Cursortasten gezeichnet werden.\""), std::string::npos);
  EXPECT_NE(modus.find("\"@G_BOXSIZ.ICO\" pressed"), std::string::npos) << "the boxes button is pressed";
  EXPECT_EQ(dstest::ebene(datei("attribute.txt"), 1).titel, "Boxen-Attribute");
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find(win::oem_to_utf8(OEM("Box löschen ?"))), std::string::npos);
  EXPECT_NE(werkbank_test::kastentext("speichern.txt").find("Boxen wurden"), std::string::npos);
  EXPECT_EQ(kt_saetze(bibliothek(), 7), dstest::slurp(std::string(MASK_TESTDATA) + "/boxen_kt.txt"));
  EXPECT_EQ(zmask::masken_zustand().boxmodus, 0);
}

/* The attribute dialog on mask 1's box (rows 8-10, columns 5-50): the
** values typed and F12 give the box text; the background colour comes from
** "Hintergrundfarbe Box", where 300 is refused with its message and made
** 255. */
TEST_F(DesignerTest, BoxAttributesAreWrittenIntoTheBoxText) {
  const std::string zur_box = n_mal("Down", 8) + n_mal("Right", 9) + "key Shift+F3\nkey Enter\n";
  struct Fall {
    const char* name;
    std::string skript;
    std::string daten;
  } faelle[] = {
      {"style, size, heading", "key Tab\nkey Tab\n" + n_mal("Down", 12) + n_mal("Tab", 7) +
                                   "type 1,50\nkey Tab\ntype Z\nkey Tab\ntype Titel\nkey F12\nkey Esc\nkey J\n",
       "0800510050S20NN1N0150Z-01-01-01Titel"},
      {"background colour", "key Tab\nkey Enter\ntype 10\nkey Tab\ntype 200\nkey Tab\ntype 300\nkey Tab\n"
                            "dump bereich\nkey Enter\nkey Tab\nkey Enter\nkey F12\nkey Esc\nkey J\n",
       "0800510050S10NN0N0100 010200255"},
      {"Esc writes nothing, nothing asks", "key Tab\nkey Tab\n" + n_mal("Down", 3) + "key Esc\nkey Esc\n", "0800510050S10NN0N0100 -01-01-01"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    designer(1, zur_box + f.skript + "key Esc\n");
    EXPECT_EQ(kt_daten(bibliothek(), 1), f.daten);
    laden("designer.txt");
  }
  EXPECT_NE(datei("bereich.txt").find(win::oem_to_utf8(OEM("Der maximal zulässige Wert ist 255."))), std::string::npos);
}

/* With 100 boxes a new one is refused with the message and not stored;
** the boxes key tries it once more (refused again) and asks to save; the
** key bar's boxes button is raised again when box mode ends. */
TEST_F(DesignerTest, HundredAndFirstBoxIsRefused) {
  /* Mask 7 with 100 boxes of one cell in rows 20-23. */
  std::string fixture = dstest::slurp(std::string(MASK_TESTDATA) + "/designer.txt");
  for (int i = 0; i < 100; ++i) {
    char b[200];
    const int r = 20 + i / 25, c = 1 + i % 25 * 3;
    std::snprintf(b, sizeof b, "\n[record]\nnumber = 007\ntype = \"KT\"\nsub = %02d\nline = %03d\n"
                  "data = \"%02d%03d%02d%03dS10NN0N0100 -01-01-01\"\n", r, c, r, c, r, c);
    fixture += b;
  }
  const std::string pfad = ordner + "/viele.txt";
  FILE* f = std::fopen(pfad.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(fixture.data(), 1, fixture.size(), f);
  std::fclose(f);
  laden(pfad);
  designer(7, "key Down\nkey Right\nkey Shift+F3\nkey Down\nkey Enter\ndump voll\nkey Enter\nkey Shift+F3\nkey Enter\n"
              "dump frage\nkey N\ndump ende\nkey Esc\n");
  EXPECT_NE(werkbank_test::kastentext("voll.txt").find("Mehr als 100 Boxen sind nicht m"), std::string::npos)
      << werkbank_test::kastentext("voll.txt");
  EXPECT_EQ(zmask::masken_zustand().boxanzahl, 100);
  EXPECT_EQ(dstest::ebene(datei("voll.txt"), 1).titel, "Fehler") << "the attribute dialog was not opened";
  /* the boxes key tries the refused box once more, then asks to save */
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Boxen wurden ge"), std::string::npos)
      << werkbank_test::kastentext("frage.txt");
}

/* With the mouse: a box drawn by dragging from 3/5 to 6/20; the release
** stores it and turns to move mode, so that dragging its corner on to
** 10/30 moves the whole box; a double click on it opens its attributes. */
TEST_F(DesignerTest, BoxDrawnAndMovedWithTheMouse) {
  designer(7, "dump start\nkey Esc\n");
  const std::string d = datei("start.txt");
  designer(7, "key Shift+F3\ndrag " + dstest::zelle(d, 3, 5) + " " + dstest::zelle(d, 6, 20) + "\nkey x\ndump gezogen\ndrag " +
                  dstest::zelle(d, 6, 20) + " " + dstest::zelle(d, 10, 30) + "\nclick " + dstest::zelle(d, 10, 30) + " double\ndump doppel\nkey Esc\n"
                  "key Esc\nkey J\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("doppel.txt"), 1).titel, "Boxen-Attribute") << "a double click opens the attributes";
  const std::vector<std::string> p = dstest::panes(datei("gezogen.txt"));
  ASSERT_GE(p.size(), 1u);
  EXPECT_EQ(p[0], "Boxen verschieben") << "the release turned to move mode";
  EXPECT_EQ(kt_daten(bibliothek(), 7), "0701510030S10NN0N0100 -01-01-01");
}

/* Page Down in the attribute dialog of box editing leaves it and opens the
** next box's attributes (after the last, the first's). */
TEST_F(DesignerTest, PageDownInTheBoxDialogStepsToTheNextBox) {
  designer(7, n_mal("Down", 2) + n_mal("Right", 4) + "key Shift+F3\n" + n_mal("Down", 2) + n_mal("Right", 9) +
                  "key Shift+F5\nkey Enter\ndump zweite\nkey PgDn\ndump erste\nkey Esc\nkey Esc\nkey J\nkey Esc\n");
  const std::vector<std::string> zweite = dstest::panes(datei("zweite.txt")), erste = dstest::panes(datei("erste.txt"));
  ASSERT_EQ(zweite.size(), 4u);
  ASSERT_EQ(erste.size(), 4u);
  EXPECT_EQ(zweite[2], "Zeile: 8") << "the duplicate's corner";
  EXPECT_EQ(erste[2], "Zeile: 5") << "the first box's corner";
  EXPECT_EQ(dstest::ebene(datei("erste.txt"), 1).titel, "Boxen-Attribute");
  EXPECT_EQ(zmask::masken_zustand().boxanzahl, 2);
}

/* The box text from the dialog's values: style digits apart, the size in
** hundredths, the background colour, the heading in two lines. */
TEST(Boxtext, ValuesWrittenAndRead) {
  const std::string alt = "0800510050S10NN0N0100 -01-01-01";
  struct Fall {
    const char* name;
    void (*setzen)(zmask::Boxwerte& w);
    std::string erwartet;
  } faelle[] = {
      {"unchanged", [](zmask::Boxwerte&) {}, alt},
      {"style 12 by name", [](zmask::Boxwerte& w) { w.stilname = "3D Linie"; }, "0800510050S20NN1N0100 -01-01-01"},
      {"colour by name, X stays", [](zmask::Boxwerte& w) { w.farbname = "Meldung"; }, "0800510050E10NN0N0100 -01-01-01"},
      {"size 12,25", [](zmask::Boxwerte& w) { w.schriftgroesse = 12.25; }, "0800510050S10NN0N1225 -01-01-01"},
      {"size 9,5", [](zmask::Boxwerte& w) { w.schriftgroesse = 9.5; }, "0800510050S10NN0N0950 -01-01-01"},
      {"size cut after two decimals", [](zmask::Boxwerte& w) { w.schriftgroesse = 1.239; }, "0800510050S10NN0N0123 -01-01-01"},
      {"background", [](zmask::Boxwerte& w) { w.rot = 1; w.gruen = 20; w.blau = 255; }, "0800510050S10NN0N0100 001020255"},
      {"one component -1", [](zmask::Boxwerte& w) { w.rot = 1; w.gruen = -1; w.blau = 255; }, "0800510050S10NN0N0100 -01-01-01"},
      {"a negative other than -1 is no colour", [](zmask::Boxwerte& w) { w.rot = -7; w.gruen = 5; w.blau = 5; },
       "0800510050S10NN0N0100 -01-01-01"},
      {"over 255", [](zmask::Boxwerte& w) { w.rot = 999; w.gruen = 0; w.blau = 0; }, "0800510050S10NN0N0100 255000000"},
      {"system font clears bold and italic", [](zmask::Boxwerte& w) { w.schriftart = "s"; w.fett = "J"; w.kursiv = "J"; },
       "0800510050S12NN0N0100 -01-01-01"},
      {"heading in two lines", [](zmask::Boxwerte& w) { w.ausrichtung = "L"; w.titel1 = "Kopf"; w.titel2 = "Rest"; },
       "0800510050S10NN0N0100L-01-01-01Kopf" + std::string(33, ' ') + "Rest"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zmask::Boxwerte w = zmask::boxwerte_lesen(alt);
    f.setzen(w);
    EXPECT_EQ(zmask::boxwerte_schreiben(alt, w), f.erwartet);
  }
  const zmask::Boxwerte w = zmask::boxwerte_lesen("0800510050X22JN1J0150R010020030" + std::string(50, 'h'));
  EXPECT_EQ(w.stil, 12);
  EXPECT_EQ(w.stilname, "3D Linie");
  EXPECT_EQ(w.farbname, "Standard") << "letter X";
  EXPECT_EQ(w.schriftart, "s");
  EXPECT_DOUBLE_EQ(w.schriftgroesse, 1.5);
  EXPECT_EQ(w.titel1, std::string(37, 'h'));
  EXPECT_EQ(w.titel2, std::string(13, 'h'));
  EXPECT_EQ(zmask::boxwerte_lesen("0800510050S10NN0N0100L-01-01-01" + std::string(37, 't')).titel2, "");
}

/* The overlap test: a shared cell, borders included, and two boxes that
** cross with no corner of either inside the other. */
TEST(Boxen, OverlapFindsEverySharedCell) {
  zmask::Maskenzustand z;
  z.zeilenzahl = 24;
  z.spaltenzahl = 80;
  z.boxanzahl = 3;
  z.box[1] = "0501010020S10NN0N0100 -01-01-01";  /* rows 5-10, columns 10-20 */
  z.box[2] = "1204012060S10NN0N0100 -01-01-01";  /* rows 12-12, columns 40-60 */
  z.box[3] = "0203003090S10NN0N0100 -01-01-01";
  z.box_geloescht[3] = 1;
  struct Fall {
    const char* name;
    zmask::Rechteck r;
    int box;
  } faelle[] = {
      {"side by side, common border column", {5, 20, 8, 30}, 1},
      {"inside", {6, 12, 7, 14}, 1},
      {"around", {1, 1, 20, 30}, 1},
      {"cross: tall and narrow through a wide flat box", {10, 50, 14, 52}, 2},
      {"cross the other way round", {3, 5, 11, 25}, 1},
      {"beside, one column apart", {5, 21, 10, 30}, 0},
      {"a deleted box is not there", {2, 30, 3, 90}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(zmask::box_ueberlappt(z, f.r, 0), f.box);
  }
  EXPECT_EQ(zmask::box_ueberlappt(z, {6, 12, 7, 14}, 1), 0) << "the box being worked on is skipped";
}

}  // namespace

namespace zolm {
/* The boxes of a level as the run time keeps them (boxes.cpp). */
int boxen_anzahl(int level);
bool box_geometrie(int level, int i, win::RECT* r, win::RECT* titel);
}  // namespace zolm

namespace {

/* Whether the screen now is what a repaint of the whole main window shows
** (no cell left undrawn, no stale frame). */
bool wie_neu_gezeichnet(const std::string& name) {
  const std::string a = werkbank_test::ordner() + "/" + name + "_a.png", b = werkbank_test::ordner() + "/" + name + "_b.png";
  if (!win::automation::snapshot_png(a.c_str())) return false;
  win::InvalidateRect(zolm::haupt_hwnd, nullptr, win::FALSE);
  win::UpdateWindow(zolm::haupt_hwnd);
  if (!win::automation::snapshot_png(b.c_str())) return false;
  const std::string x = dstest::slurp(a);
  return !x.empty() && x == dstest::slurp(b);
}

/* The mask of the box tests: 24 rows of 80 'o' in the main window, no
** boxes yet. */
zmask::Maskenzustand& maske_voller_os() {
  zmask::Maskenzustand& z = zmask::masken_zustand();
  z = zmask::Maskenzustand{};
  z.maskennr = 1;
  z.masken_hoehe = 24;
  z.masken_breite = 80;
  z.fenstermaske = "N";
  zmask::masse_setzen(z);
  z.schirmzeilen = 24;
  for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, 'o');
  return z;
}

/* Shows the mask with its boxes and paints the window. */
void boxen_zeigen(zmask::Maskenzustand& z) {
  z.boxen_anzeigen = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  zmask::maske_zeichnen(z, 0);
  zmask::boxen_zeichnen(z, 2);
  win::UpdateWindow(zolm::haupt_hwnd);
}

}  // namespace

/* Typing on the row above two boxes (one titled) redraws them as boxes
** beside the cell: while they stand unchanged they keep their place, nothing
** of the window is marked for repainting, and the screen is what a repaint
** shows (the frame and title the character covered drawn again). A box whose
** text changed is put up anew. */
TEST_F(DesignerTest, UnchangedBoxesBesideATypedCellStayStanding) {
  zmask::Maskenzustand& z = maske_voller_os();
  z.boxanzahl = 2;
  z.box[1] = "0500510020S10NN0N0100 -01-01-01Titel";
  z.box[2] = "0503010040S30NN0N0100 -01-01-01";
  z.box_geloescht[1] = z.box_geloescht[2] = 0;
  boxen_zeigen(z);
  ASSERT_EQ(zolm::boxen_anzahl(wtiefe), 2);
  win::RECT vorher[2];
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(zolm::box_geometrie(wtiefe, i, &vorher[i], nullptr));
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  /* the row above both boxes (box 1's title reaches into it), the cell
  ** left of box 2, a cell under box 1's title */
  const std::pair<int, int> zellen[] = {{4, 4}, {4, 6}, {4, 12}, {4, 29}, {4, 30}, {7, 29}, {5, 8}};
  for (const auto& [zeile, c] : zellen) {
    SCOPED_TRACE(std::to_string(zeile) + "/" + std::to_string(c));
    z.cursor_zeile = zeile;
    z.cursor_spalte = c;
    zmask::zeichen_tippen(d, 'x');
    win::RECT r{};
    EXPECT_FALSE(win::GetUpdateRect(zolm::haupt_hwnd, &r, win::FALSE)) << "marked for repainting: " << r.left << ","
                                                                       << r.top << " " << r.right << "," << r.bottom;
    ASSERT_EQ(zolm::boxen_anzahl(wtiefe), 2);
    for (int i = 0; i < 2; ++i) {
      win::RECT jetzt{};
      ASSERT_TRUE(zolm::box_geometrie(wtiefe, i, &jetzt, nullptr));
      EXPECT_TRUE(win::EqualRect(&jetzt, &vorher[i])) << "box " << i << " moved in the chain";
    }
    EXPECT_TRUE(wie_neu_gezeichnet("stehen")) << "the screen after typing differs from a repaint";
  }
  /* box 2 in another style: drawn anew, the window painted once */
  z.box[2] = "0503010040S20NN0N0100 -01-01-01";
  z.cursor_zeile = 4;
  z.cursor_spalte = 35;
  zmask::zeichen_tippen(d, 'y');
  EXPECT_TRUE(win::GetUpdateRect(zolm::haupt_hwnd, nullptr, win::FALSE)) << "the old box's area is to be repainted";
  win::UpdateWindow(zolm::haupt_hwnd);
  EXPECT_TRUE(wie_neu_gezeichnet("neu")) << "the screen after the new box differs from a repaint";
}

/* Two boxes a row apart, the later one's area reaching into the earlier
** one's, and a third after them: typing beside the first (above it, left of
** it, under the second) leaves all standing in their order, nothing marked
** for repainting, and the screen is what a repaint shows. A box taken off
** the window by other output while its text stays is put up again at the
** next key beside it. */
TEST_F(DesignerTest, StackedBoxesBesideATypedCellKeepTheirOrder) {
  zmask::Maskenzustand& z = maske_voller_os();
  z.boxanzahl = 3;
  z.box[1] = "0300505020S10NN0N0100 -01-01-01Oben";
  z.box[2] = "0600508020S10NN0N0100 -01-01-01Unten";
  z.box[3] = "0302505040S30NN0N0100 -01-01-01";
  for (int b = 1; b <= 3; ++b) z.box_geloescht[b] = 0;
  boxen_zeigen(z);
  ASSERT_EQ(zolm::boxen_anzahl(wtiefe), 3);
  win::RECT vorher[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(zolm::box_geometrie(wtiefe, i, &vorher[i], nullptr));
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  const std::pair<int, int> zellen[] = {{2, 10}, {4, 4}, {9, 12}, {5, 21}, {2, 24}};
  for (const auto& [zeile, c] : zellen) {
    SCOPED_TRACE(std::to_string(zeile) + "/" + std::to_string(c));
    z.cursor_zeile = zeile;
    z.cursor_spalte = c;
    zmask::zeichen_tippen(d, 'x');
    EXPECT_FALSE(win::GetUpdateRect(zolm::haupt_hwnd, nullptr, win::FALSE)) << "marked for repainting";
    ASSERT_EQ(zolm::boxen_anzahl(wtiefe), 3);
    for (int i = 0; i < 3; ++i) {
      win::RECT jetzt{};
      ASSERT_TRUE(zolm::box_geometrie(wtiefe, i, &jetzt, nullptr));
      EXPECT_TRUE(win::EqualRect(&jetzt, &vorher[i])) << "box " << i << " moved in the chain";
    }
    EXPECT_TRUE(wie_neu_gezeichnet("gestapelt")) << "the screen after typing differs from a repaint";
  }
  /* box 1 taken off the window, its text unchanged: the next key above it
  ** puts it up again */
  __box(99, "0300505020", "", nullptr, -1, -1, -1);
  ASSERT_EQ(zolm::boxen_anzahl(wtiefe), 2);
  z.cursor_zeile = 2;
  z.cursor_spalte = 12;
  zmask::zeichen_tippen(d, 'y');
  EXPECT_EQ(zolm::boxen_anzahl(wtiefe), 3) << "the box beside the cell was not put up again";
  win::UpdateWindow(zolm::haupt_hwnd);
  EXPECT_TRUE(wie_neu_gezeichnet("wieder")) << "the screen after the box came back differs from a repaint";
}
