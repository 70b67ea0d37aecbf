/*
** The graphics-mode editor headless: the mask's fields, controls and boxes
** as design objects, marking with Tab and the mouse, the pointer over a
** marked object and its handles, the way back to character mode; without
** a palette program, with one that never answers, and with the real tool
** palette designtools.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/window.h"
#include "platform/user.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/palette.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "workbench/shell/funktionen.h"
#include "values/zstring.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace {

using werkbank_test::datei;

/* The program messages of this test binary go through a channel folder of
** its own, set before the workbench starts: the tool palette finds this
** workbench, never one that another test runs at the same time. */
const bool g_eigener_kanal = [] {
  static const std::string ordner = win::temp_directory() + "/zolm_grafik_" + std::to_string(win::current_process_id());
  std::filesystem::create_directories(ordner + "/xdg");
  setenv("XDG_RUNTIME_DIR", (ordner + "/xdg").c_str(), 1);
  static const int prozess = win::current_process_id();
  std::atexit([] {
    if (win::current_process_id() == prozess) std::filesystem::remove_all(ordner);
  });
  return true;
}();

/* The screen point of a fractional cell (row, column) of the main window's
** grid, as the designer's 24 x 80 mask has it, moved by dx, dy pixels. The
** grid is set first: between its runs the designer leaves the window in
** the workbench's own grid and cells. */
std::string punkt(double zeile, double spalte, int dx = 0, int dy = 0) {
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  win::POINT p{0, 0};
  win::ClientToScreen(zolm::haupt_hwnd, &p);
  const int x = p.x + zolm::zentrier_x + static_cast<int>((spalte - 1) * font_brei) + dx;
  const int y = p.y + zolm::leiste_hoehe + static_cast<int>((zeile - 1) * (font_hoe + 1)) + dy;
  return std::to_string(x) + " " + std::to_string(y);
}

/* What a click saw while the editor ran. */
struct Klick {
  int objekt = 0;
  std::vector<int> feldobjekte;
  int werkzeug = 0;
};
std::vector<Klick> g_klicks;

void klick_merken(zmask::Grafikeditor& e) {
  Klick k;
  int markiert = 0;
  __gobj_maus(&k.objekt, &markiert);
  for (int i = 1; i <= e.z->feldanzahl; ++i) k.feldobjekte.push_back(e.z->feldobjekt[i]);
  k.werkzeug = zmask::grafik_zustand().werkzeug;
  g_klicks.push_back(k);
  __gobj_schieb(0, 0);
  if (k.objekt) __gobj_schieb(k.objekt, 1);
}

std::string zeile(int r, int n) { return zmask::masken_zustand().maskenzeile[r].substr(0, static_cast<size_t>(n)); }

class Grafikeditor : public dstest::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    laden("grafik.txt");
    zmask::palette_programm() = ordner + "/keine-palette";
    zmask::grafik_zustand() = zmask::Grafikzustand{};
    g_klicks.clear();
    zmask::Grafikdienste d;
    d.maus_klick = klick_merken;
    zmask::grafikdienste_anmelden(d);
  }
  void TearDown() override {
    zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
    DesignerTest::TearDown();
  }
};

/* Shift+F11 on a mask with a field, a button, a check box and a box: every
** one is an object (the box's frame drawn, the field's picture in its
** object, not in the text grid); a click finds the button's object, Tab
** marks the field, whose corner handle shows a sizing pointer and whose
** middle the standard arrow (a data field), the button the move pointer;
** Shift+F11 goes back to character mode with the rows as they were and
** no object left. Without a palette program nothing is said. */
TEST_F(Grafikeditor, ObjekteMarkierenZeigerZurueck) {
  __gr_mainsize(24, 80, 0, 0, -9999, -9999); /* the grid as the designer sizes it, for the points */
  designer(1, "key Shift+F11\ndump grafik\nsnap grafik\n"
              "key Tab\nmove " + punkt(4.0, 21.0, 3, 3) + "\ndump griff\nsnap griff\n"
              "move " + punkt(3.5, 15) + "\ndump mitte\n"
              "click " + punkt(5.7, 45) + "\nmove " + punkt(5.7, 46) + "\ndump knopf\n"
              "key Shift+F11\ndump zeichen\nkey Esc\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  const dstest::Ebene g = dstest::ebene(datei("grafik.txt"), 0);
  EXPECT_EQ(g.bei(3, 1, 20), "Kunde:              ") << "the field's run is its object's";
  EXPECT_EQ(g.bei(9, 7, 10), "In der Box");
  EXPECT_FALSE(dstest::ebene(datei("grafik.txt"), 1).da) << "no message without a palette";
  ASSERT_EQ(g_klicks.size(), 1u);
  EXPECT_EQ(g_klicks[0].objekt, 2) << "the button under the click";
  EXPECT_EQ(g_klicks[0].feldobjekte, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(datei("griff.txt").find("  pointer \"IDC_SIZENWSE\""), std::string::npos) << "handle 8";
  EXPECT_EQ(datei("mitte.txt").find("  pointer "), std::string::npos) << "a marked data field: the arrow";
  EXPECT_NE(datei("knopf.txt").find("  pointer \"IDC_SIZE\""), std::string::npos) << "a marked control";
  const dstest::Ebene c = dstest::ebene(datei("zeichen.txt"), 0);
  EXPECT_EQ(c.bei(3, 1, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(zeile(3, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(z.grafikmodus, 0);
  for (int i = 1; i <= z.feldanzahl; ++i) EXPECT_EQ(z.feldobjekt[i], 0) << i;
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The designer fits the main window to its 24-row grid while it runs and
** gives the window back its own size and cells when it is left, from
** character mode and from graphics mode alike. */
TEST_F(Grafikeditor, FensterGroesseZurueck) {
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  win::RECT vorher{};
  win::GetWindowRect(zolm::haupt_hwnd, &vorher);
  const int hoe = font_hoe, brei = font_brei;
  const struct {
    const char* modus;
    std::string skript;
  } faelle[] = {{"character", "dump drin\nkey Esc\n"}, {"graphics", "key Shift+F11\ndump drin\nkey Esc\n"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.modus);
    designer(1, f.skript);
    EXPECT_NE(datei("drin.txt").find("rows 24 columns 80"), std::string::npos) << datei("drin.txt");
    EXPECT_EQ(datei("drin.txt").find("w " + std::to_string(vorher.right - vorher.left) + " h " +
                                     std::to_string(vorher.bottom - vorher.top) + " client"),
              std::string::npos)
        << "the designer's grid did not need other cells";
    win::RECT nachher{};
    win::GetWindowRect(zolm::haupt_hwnd, &nachher);
    EXPECT_EQ(nachher.left, vorher.left);
    EXPECT_EQ(nachher.top, vorher.top);
    EXPECT_EQ(nachher.right, vorher.right);
    EXPECT_EQ(nachher.bottom, vorher.bottom);
    EXPECT_EQ(font_hoe, hoe);
    EXPECT_EQ(font_brei, brei);
    EXPECT_EQ(dstest::tasten_uebrig(), 0);
  }
}

/* A palette program that never answers: the editor waits its 2000 ms
** and is then usable, with nothing said; ESC leaves the designer and
** keeps graphics mode for its next run. */
TEST_F(Grafikeditor, PaletteOhneAntwort) {
  std::ofstream(ordner + "/stumm") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(ordner + "/stumm", std::filesystem::perms::owner_all);
  zmask::palette_programm() = ordner + "/stumm";
  designer(1, "key Shift+F11\ndump grafik\nkey Tab\nkey Esc\n");
  EXPECT_EQ(zmask::grafikeditor().palette.palette_kennung, -1);
  EXPECT_FALSE(dstest::ebene(datei("grafik.txt"), 1).da);
  EXPECT_EQ(zmask::masken_zustand().grafikmodus, 1);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The real palette: the handshake gives its id, its first report makes
** the cursor tool current, a tool pressed on the palette (tool 3, by its
** keys) becomes the current tool, and closing the palette takes the
** editor back to character mode as Shift+F11 does, the rows unchanged.
** The palette's script keeps in step with the messages it takes. */
TEST_F(Grafikeditor, MitPalette) {
  zmask::palette_programm() = DESIGNTOOLS;
  const std::string palettenskript = ordner + "/palette.txt";
  setenv("ZOLM_CHILD_SCRIPT", palettenskript.c_str(), 1);
  /* processid, "Button" 1; then the editor goes and says "Beenden" */
  std::ofstream(palettenskript) << "wait message 2\n";
  designer(1, "key Shift+F11\nwait message 2\nkey Shift+F11\nkey Esc\n");
  EXPECT_GT(zmask::grafikeditor().palette.palette_kennung, 0);
  EXPECT_EQ(zmask::grafik_zustand().werkzeug, 1);
  EXPECT_EQ(zmask::masken_zustand().grafikmodus, 0);

  /* processid, "Button" 1, "Button" 3, "Beendet" */
  std::ofstream(palettenskript) << "wait message\nkey Tab\nkey Tab\nkey Enter\nquit\n";
  designer(1, "key Shift+F11\nwait message 4\ndump zeichen\nkey Esc\n");
  unsetenv("ZOLM_CHILD_SCRIPT");
  EXPECT_EQ(zmask::grafik_zustand().werkzeug, 3);
  EXPECT_EQ(zmask::grafikeditor().palette.zeichenwerkzeug, 1);
  EXPECT_EQ(zmask::masken_zustand().grafikmodus, 0) << "the closed palette took the editor to character mode";
  EXPECT_EQ(dstest::ebene(datei("zeichen.txt"), 0).bei(3, 1, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The palette's tools and the mouse (the editor's own click handling):
** a click with tool 10 after a field of width 12 was drawn makes a field of
** width 12 centred on the click, shifted left at the right margin; a tool
** that never drew makes nothing; an edit control drawn two rows high is
** multi-line without automatic horizontal scroll; a rubber band that only
** partly covers a field does not mark it; a marked field at the right
** margin dragged to the right stays. Back in character mode the new runs
** stand in the rows. */
TEST_F(Grafikeditor, WerkzeugeUndZiehen) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::Grafikzustand& g = zmask::grafik_zustand();
  g.groesse_breite[10] = 12;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  struct Fall {
    const char* was;
    int werkzeug;
    std::string geste;
    bool geaendert; /* leaving asks whether to save */
  };
  const Fall faelle[] = {
      {"tool 10 click", 10, "click " + punkt(12.3, 40.2) + "\n", true},
      {"tool 10 click at the right margin", 10, "click " + punkt(14.3, 78.2) + "\n", true},
      {"tool 4 never drew", 4, "click " + punkt(16.3, 20.2) + "\n", false},
      {"tool 8 drawn two rows high", 8, "drag " + punkt(18.1, 10.1) + " " + punkt(20.1, 30.1) + "\n", true},
      {"rubber band over half the field", 1, "drag " + punkt(2.2, 8.1) + " " + punkt(4.2, 15.1) + "\n", false},
  };
  for (const Fall& f : faelle) {
    g.werkzeug = f.werkzeug;
    /* Esc and "N" leave the designer with the mask as edited in memory */
    designer(1, "key Shift+F11\n" + f.geste + "wait idle\nsnap w" + std::to_string(f.werkzeug) + "\nkey Esc\n" +
                    (f.geaendert ? "key n\n" : ""));
    EXPECT_EQ(dstest::tasten_uebrig(), 0) << f.was;
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    if (f.werkzeug == 10) {
      const bool rand = std::string(f.was).find("margin") != std::string::npos;
      const int r = rand ? 14 : 12, c = rand ? 69 : 34;
      EXPECT_EQ(z.maskenzeile[r].substr(static_cast<size_t>(c - 2), 14), " &&&&&&&&&&&&" + std::string(rand ? "" : " "))
          << f.was;
      bool da = false;
      for (int i = 1; i <= z.feldanzahl; ++i) da = da || z.at_texte[i].substr(0, 5) == zmask::at_position(r, c);
      EXPECT_TRUE(da) << f.was;
    }
    if (f.werkzeug == 4) {
      EXPECT_EQ(z.feldanzahl, 3) << f.was;
    }
    if (f.werkzeug == 8) {
      int e = 0;
      for (int i = 1; i <= z.feldanzahl; ++i) {
        if (zmask::at_get(z.at_texte[i], zmask::at_kind) == "E") e = i;
      }
      ASSERT_NE(e, 0) << f.was;
      zmask::Steuerwerte w;
      const std::string st = zmask::at_get(z.at_texte[e], zmask::at_ctl1) + zmask::at_get(z.at_texte[e], zmask::at_ctl2);
      ASSERT_TRUE(zmask::steuerung_lesen('E', st, 20, "", &w)) << st;
      EXPECT_EQ(w.w[zmask::kE_hoehe].zahl, 2) << st;
      EXPECT_EQ(w.w[zmask::kE_mehrzeilig].text, "J") << st;
      EXPECT_EQ(w.w[zmask::kE_autoscroll_h].text, "N") << st;
    }
    if (f.werkzeug == 1) {
      EXPECT_EQ(g.blockrahmen, 0) << "the frame goes with the editor";
    }
  }
}

/* A mask-field tool (alphanumeric, numeric, date) drawn from below right
** up to the first cell of an existing control takes that control over:
** it stays a control of its kind and gets the drawn width as a run of
** "&" (a check box keeps its one cell). On
** free ground the numeric tool makes a field of the presets' kind with a
** numeric run. */
TEST_F(Grafikeditor, MaskenfeldWerkzeugAufSteuerelement) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  struct Fall {
    const char* was;
    int werkzeug;
    int zeile, spalte; /* the first cell the frame ends on */
    const char* art;   /* the kind the field has afterwards */
    const char* lauf;  /* its run in the row from that cell on */
  };
  const Fall faelle[] = {
      {"alphanumeric tool on the button", 10, 5, 40, "B", "&&&&&&&&&&&& "},
      {"numeric tool on the button", 11, 5, 40, "B", "&&&&&&&&&&&& "},
      {"date tool on the check box", 12, 7, 40, "C", "& "},
      {"numeric tool on free ground", 11, 12, 20, "M", "$$$$$$$$$$$# "},
  };
  for (const Fall& f : faelle) {
    zmask::grafik_zustand().werkzeug = f.werkzeug;
    designer(1, "key Shift+F11\ndrag " + punkt(f.zeile + 2.5, f.spalte + 12.0) + " " + punkt(f.zeile + 0.3, f.spalte + 0.3) +
                    "\nwait idle\nkey Esc\nkey n\n");
    EXPECT_EQ(dstest::tasten_uebrig(), 0) << f.was;
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    int feld = 0;
    for (int i = 1; i <= z.feldanzahl; ++i) {
      if (z.at_texte[i].substr(0, 5) == zmask::at_position(f.zeile, f.spalte)) feld = i;
    }
    ASSERT_NE(feld, 0) << f.was;
    const std::string& t = z.at_texte[feld];
    EXPECT_EQ(zmask::at_get(t, zmask::at_kind), f.art) << f.was << ": " << t;
    const std::string lauf = f.lauf;
    EXPECT_EQ(z.maskenzeile[f.zeile].substr(static_cast<size_t>(f.spalte - 1), lauf.size()), lauf) << f.was;
    EXPECT_EQ(zmask::at_number(t, zmask::at_length), static_cast<int>(lauf.size()) - 1) << f.was << ": " << t;
    EXPECT_EQ(z.feldanzahl, f.art[0] == 'M' ? 4 : 3) << f.was << ": a control is taken over, not joined by a field";
  }
}

/* Dragging an unmarked field marks and moves it: two rows down its run
** goes with it and its old place is blank; dragged past the right edge it
** stops with its last column on the mask's last; its neighbours and the
** texts stay. */
TEST_F(Grafikeditor, Verschieben) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  const struct {
    const char* was;
    std::string geste;
    int zeile, spalte;
  } faelle[] = {
      {"two rows down", "drag " + punkt(3.5, 15.2) + " " + punkt(5.5, 15.2) + "\n", 5, 11},
      {"past the right edge", "drag " + punkt(3.3, 17.2) + " " + punkt(3.3, 81.6) + "\n", 3, 71},
  };
  for (const auto& f : faelle) {
    designer(1, "key Shift+F11\n" + f.geste + "wait idle\nsnap verschoben\nkey Esc\nkey n\n");
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    EXPECT_EQ(z.at_texte[1].substr(0, 5), zmask::at_position(f.zeile, f.spalte)) << f.was;
    EXPECT_EQ(z.maskenzeile[f.zeile].substr(static_cast<size_t>(f.spalte - 1), 10), "&&&&&&&&&&") << f.was;
    if (f.zeile != 3) {
      EXPECT_EQ(z.maskenzeile[3].substr(0, 20), "Kunde:              ") << f.was;
    }
    EXPECT_EQ(z.at_texte[2].substr(0, 5), "05040") << "the button stays";
    EXPECT_EQ(dstest::tasten_uebrig(), 0) << f.was;
  }
}

/* "Ende Maskeneingabe" saves the rows and the fields, not the boxes: the
** field and the box, marked, dragged a row down; F12 (the order dialog
** confirmed, the attribute dialog left with ESC) saves the field at its new
** place and leaves the box unsaved, and the box question on leaving
** decides: "Nein" keeps the stored box, "Ja" stores the moved one. */
TEST_F(Grafikeditor, EndOfMaskInputLeavesTheBoxesToTheirQuestion) {
  zmask::Grafikdienste d;
  d.kopieren = [](zmask::Grafikeditor&) {
    for (int id : {1, zmask::kBlockrahmen + 1}) __gobj_schieb(id, 1);
  };
  zmask::grafikdienste_anmelden(d);
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  const struct {
    const char* antwort;
    const char* kt;
  } faelle[] = {{"N", "0800510050"}, {"J", "0900511050"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.antwort);
    laden("grafik.txt");
    const std::string a = punkt(3.5, 15.2), b = punkt(4.5, 15.2);
    designer(1, "key Shift+F11\nkey Ctrl+C\npress " + a + "\nmove " + b + "\nrelease " + b +
                    "\nwait idle\nkey F12\nkey F12\nkey Esc\nkey Esc\ndump boxfrage\nkey " + f.antwort + "\n");
    EXPECT_NE(werkbank_test::kastentext("boxfrage.txt").find("Boxen wurden"), std::string::npos)
        << datei("boxfrage.txt");
    const std::string bib = bibliothek();
    EXPECT_NE(bib.find("sub = 04\nsub2 = 11"), std::string::npos) << "the field saved at row 4\n" << bib;
    EXPECT_NE(bib.find("data = \"" + std::string(f.kt)), std::string::npos) << bib;
    EXPECT_EQ(dstest::tasten_uebrig(), 0);
  }
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
}

/* Resizing by a handle on the mask window: a check box pulled at handle 5
** becomes square (its size is its new width); a button's left edge pulled
** past its right edge stops one column before it; a mask field keeps its
** one row at its bottom handle; a step that leaves the mask is refused
** and leaves the field as it was. */
TEST_F(Grafikeditor, Groesse) {
  maske_oeffnen(1);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  ASSERT_TRUE(zmask::maske_laden(z).ok());
  z.grafikmodus = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  zmask::maske_zeichnen(z, 0);
  zmask::Objektstand s;
  zmask::alle_objekte_anlegen(z, s);
  zmask::Grafikzustand& g = zmask::grafik_zustand();

  /* the check box, field 3 at row 7, column 40 */
  g.feldformat[3] = "&";
  zmask::ObjektRechteck start = zmask::feld_rechteck(z, 3), jetzt = start;
  EXPECT_TRUE(zmask::objekt_groesse_aendern(z, 3, 5, start, 0, 2, zmask::werkzeug_der_art(z, 3), jetzt, s));
  zmask::Buttonwerte b;
  const std::string st3 = zmask::at_get(z.at_texte[3], zmask::at_ctl1) + zmask::at_get(z.at_texte[3], zmask::at_ctl2);
  ASSERT_TRUE(zmask::buttonform_lesen(st3, nullptr, &b)) << st3;
  EXPECT_EQ(b.groesse, 3) << st3;
  EXPECT_EQ(jetzt.unten - jetzt.oben, 3);

  /* the button, field 2 at row 5, columns 40 to 49: its left edge pulled
  ** 15 columns to the right */
  g.feldformat[2] = "&&&&&&&&&&";
  start = zmask::feld_rechteck(z, 2);
  jetzt = start;
  EXPECT_TRUE(zmask::objekt_groesse_aendern(z, 2, 4, start, 0, 15, 3, jetzt, s));
  EXPECT_EQ(jetzt.rechts - jetzt.links, 1);
  EXPECT_EQ(z.at_texte[2].substr(0, 5), "05049");
  EXPECT_EQ(zmask::at_number(z.at_texte[2], zmask::at_length), 1);

  /* the mask field, field 1 at row 3, columns 11 to 20 */
  g.feldformat[1] = "&&&&&&&&&&";
  start = zmask::feld_rechteck(z, 1);
  jetzt = start;
  EXPECT_TRUE(zmask::objekt_groesse_aendern(z, 1, 8, start, 2, 3, 10, jetzt, s));
  EXPECT_EQ(jetzt.unten - jetzt.oben, 1) << "one row";
  EXPECT_EQ(z.maskenzeile[3].substr(10, 14), "&&&&&&&&&&&&& ");
  start = jetzt;
  EXPECT_FALSE(zmask::objekt_groesse_aendern(z, 1, 4, start, 0, -15, 10, jetzt, s)) << "past the left edge";
  EXPECT_EQ(jetzt.links, 11);
  EXPECT_EQ(z.maskenzeile[3].substr(10, 14), "&&&&&&&&&&&&& ") << "the run where it was";
  zmask::objekte_entfernen(z);
}

/* A field drawn in graphics mode is saved: Esc, "J" saves the mask (the
** save's attribute walk confirmed by the queued keys) and the library
** holds its run in the row and its AT record. */
TEST_F(Grafikeditor, NeuesFeldGespeichert) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::Grafikzustand& g = zmask::grafik_zustand();
  g.groesse_breite[10] = 6;
  g.werkzeug = 10;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  designer(1, "key Shift+F11\nclick " + punkt(12.3, 40.2) + "\nkey Esc\ndump frage\nkey j\n");
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Die Maske wurde ver"), std::string::npos)
      << werkbank_test::kastentext("frage.txt");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
  EXPECT_EQ(zmask::masken_zustand().grafikmodus, 1) << "Esc keeps graphics mode";
  std::string bs, at;
  bool da = false;
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 1, "BS", 12, 0, &bs, &da).ok());
  ASSERT_TRUE(da);
  EXPECT_EQ(zdesc::prog_data(bs).substr(35, 8), " &&&&&& ") << "centred on column 40";
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 1, "AT", 12, 37, &at, &da).ok());
  EXPECT_TRUE(da);
}

/* A rubber band over a row's text and field marks both with the block
** frame; dragging the frame two rows down takes the text and the field
** along and blanks the old row. */
TEST_F(Grafikeditor, BlockVerschieben) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  designer(1, "key Shift+F11\ndrag " + punkt(3.1, 1.2) + " " + punkt(4.1, 25.2) + "\nwait idle\nsnap band\n" +
                  "drag " + punkt(3.4, 3.4) + " " + punkt(5.4, 3.4) + "\nwait idle\nsnap block\nkey Esc\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(z.maskenzeile[5].substr(0, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(z.maskenzeile[3].substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(z.at_texte[1].substr(0, 5), "05011");
  EXPECT_EQ(z.at_texte[2].substr(0, 5), "05040") << "the button outside the band stays";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* A second click on the one marked data field edits its format characters
** in place: a separator replaces the "&" under the cursor, a letter is
** refused, Return ends; the run stays as long as it was. */
TEST_F(Grafikeditor, FormatZeichen) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  designer(1, "key Shift+F11\nkey Tab\nclick " + punkt(3.5, 13.5) + "\ntype .\nkey x\ndump format\nkey Enter\n" +
                  "key Esc\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(z.maskenzeile[3].substr(0, 21), "Kunde:    &&.&&&&&&& ");
  EXPECT_NE(datei("format.txt").find(win::oem_to_utf8(OEM("Unzulässiges Format-Zeichen"))), std::string::npos);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The text cursor in a box title: in the fixed font the column under the
** mouse; in a proportional font the column whose drawn character's centre
** is nearest, moving on with the mouse, never outside the box's inside;
** a double blank keeps its own column. */
TEST_F(Grafikeditor, BoxtitelCursor) {
  zmask::Maskenzustand& z = zmask::masken_zustand();
  z = zmask::Maskenzustand{};
  z.spaltenzahl = 80;
  z.zeilenzahl = 24;
  z.grafikmodus = 1;
  for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, ' ');
  z.maskenzeile[9].replace(6, 16, "In der  Box WWii");
  z.boxanzahl = 1;
  z.box[1] = "0800510050S11NN0N0100 -01-01-01"; /* font kind 1 at size 1: fixed */
  EXPECT_EQ(zmask::boxtitel_spalte(z, 9, 12.4), 12);
  EXPECT_EQ(zmask::boxtitel_spalte(z, 9, 14.6), 14) << "the double blank";
  EXPECT_EQ(zmask::boxtitel_spalte(z, 12, 12.4), 0) << "no box there";
  z.box[1] = "0800510050S10NN0N0150 -01-01-01"; /* the proportional font at 1.5 */
  int vorher = 0;
  for (double m = 6.5; m < 48; m += 0.5) {
    const int c = zmask::boxtitel_spalte(z, 9, m);
    EXPECT_GE(c, 6) << m;
    EXPECT_LE(c, 49) << m;
    EXPECT_GE(c, vorher) << m;
    vorher = c;
  }
  EXPECT_GT(vorher, 22) << "the columns right of the title are reached";
}

/* Shift+click's copy of the last field clicked: centred on the click with
** the template's attributes; near the right margin its run is shortened
** from the left. */
TEST_F(Grafikeditor, VorlageEinsetzen) {
  maske_oeffnen(1);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  ASSERT_TRUE(zmask::maske_laden(z).ok());
  z.grafikmodus = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  zmask::maske_zeichnen(z, 0);
  zmask::Objektstand s;
  zmask::alle_objekte_anlegen(z, s);
  const std::string vorlage = z.at_texte[1], lauf = "&&&&&&&&&&&&&&&&&&&&";
  ASSERT_TRUE(zmask::vorlage_einsetzen(z, vorlage, lauf, 15, 40, s));
  EXPECT_EQ(z.maskenzeile[15].substr(29, 20), lauf) << "centred: columns 30 to 49";
  EXPECT_EQ(z.at_texte[z.akt_feld].substr(0, 5), "15030");
  EXPECT_EQ(z.at_texte[z.akt_feld].substr(5, 40), vorlage.substr(5, 40)) << "the template's attributes";
  ASSERT_TRUE(zmask::vorlage_einsetzen(z, vorlage, lauf, 17, 75, s));
  EXPECT_EQ(z.maskenzeile[17].substr(64, 16), std::string(16, '&')) << "cut at the margin";
  EXPECT_EQ(zmask::at_number(z.at_texte[z.akt_feld], zmask::at_length), 16);
  EXPECT_NE(z.feldobjekt[z.akt_feld], 0);
  zmask::objekte_entfernen(z);
}

/* Deleting marked objects: one marked field goes at once (marked "D", its
** run blanked); with several marked the question comes, ESC keeps them,
** "J" blanks the block's text except the runs and deletes the field. */
TEST_F(Grafikeditor, Loeschen) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  designer(1, "key Shift+F11\nkey Tab\nkey Del\nkey Esc\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(zmask::at_mark(z.at_texte[1]), 'D');
  EXPECT_EQ(z.maskenzeile[3].substr(0, 21), "Kunde:               ");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);

  designer(1, "key Shift+F11\ndrag " + punkt(3.1, 1.2) + " " + punkt(4.1, 25.2) + "\nkey Del\ndump frage\nkey Esc\n" +
                  "dump behalten\nkey Del\nkey j\nkey Esc\nkey n\n");
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Sollen alle markierten Objekte"), std::string::npos)
      << werkbank_test::kastentext("frage.txt");
  EXPECT_EQ(dstest::ebene(datei("behalten.txt"), 0).bei(3, 1, 6), "Kunde:") << "ESC keeps them";
  EXPECT_EQ(z.maskenzeile[3].substr(0, 21), std::string(21, ' ')) << "the block's text and the field's run";
  EXPECT_EQ(zmask::at_mark(z.at_texte[1]), 'D');
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* Shift+Insert offers the clipboard and the deleted objects: with nothing
** deleted the notice says so; a deleted field comes back with its run
** after "Ja" to the question. */
TEST_F(Grafikeditor, Wiederherstellen) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  designer(1, "key Shift+F11\nkey Shift+Ins\ndump wahl\nkey g\ndump keine\nkey Enter\nkey Tab\nkey Del\n"
              "key Shift+Ins\nkey g\ndump frage\nkey j\nkey Esc\nkey n\n");
  EXPECT_NE(werkbank_test::kastentext("wahl.txt").find("Was soll eingef"), std::string::npos)
      << werkbank_test::kastentext("wahl.txt");
  EXPECT_NE(werkbank_test::kastentext("keine.txt").find("Es sind keine gel"), std::string::npos)
      << werkbank_test::kastentext("keine.txt");
  EXPECT_NE(werkbank_test::kastentext("frage.txt").find("Es ist ein gel"), std::string::npos)
      << werkbank_test::kastentext("frage.txt");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_EQ(zmask::at_mark(z.at_texte[1]), ' ');
  EXPECT_EQ(z.maskenzeile[3].substr(0, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

std::string ablage() {
  zshell::Zwischenwerte zw;
  return zshell::text(__get_clipboard(1));
}

void ablage_setzen(const std::string& t) {
  zshell::Zwischenwerte zw;
  __put_clipboard(1, zolm::make_temporary(t.data(), static_cast<int>(t.size())));
}

/* Ctrl+C in graphics mode: with the block frame over rows 3-4, columns
** 1-25 (a band to the middle of cell 5/26) the clipboard holds those cells and the field that starts inside;
** with only the field marked (Tab), its cells; with nothing marked the
** clipboard is left as it was. Shift+Del copies too and removes nothing. */
TEST_F(Grafikeditor, Kopieren) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  const std::string feld = zmask::masken_zustand().at_texte[1];
  designer(1, "key Shift+F11\ndrag " + punkt(3.1, 1.2) + " " + punkt(5.1, 26.2) + "\nkey Ctrl+C\nkey Esc\nkey n\n");
  const std::string kopf = "ZOLM2\r\n6Kunde:    &&&&&&&&&&     \r\n6" + std::string(25, ' ') + "\r\n1\r\n";
  std::string t = ablage();
  ASSERT_EQ(t.substr(0, kopf.size()), kopf) << t;
  EXPECT_EQ(t.substr(kopf.size(), 5), "01011");
  EXPECT_EQ(t.find("\r\n", kopf.size()), t.size() - 2) << "one field line";

  designer(1, "key Shift+F11\nkey Tab\nkey Shift+Del\nkey Esc\nkey n\n");
  t = ablage();
  const std::string nur = "ZOLM1\r\n6&&&&&&&&&&\r\n1\r\n01001";
  EXPECT_EQ(t.substr(0, nur.size()), nur) << t;
  EXPECT_EQ(zmask::masken_zustand().maskenzeile[3].substr(0, 20), "Kunde:    &&&&&&&&&&") << "nothing removed";
  EXPECT_EQ(zmask::at_mark(zmask::masken_zustand().at_texte[1]), ' ');

  ablage_setzen("vorher");
  designer(1, "key Shift+F11\nkey Ctrl+C\nkey Esc\n");
  EXPECT_EQ(ablage(), "vorher") << "nothing marked: nothing copied";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* Copied in graphics mode, pasted in character mode, and the reverse: the
** same rows and the field at the shifted place. Text of another program
** gives the message and changes nothing. */
TEST_F(Grafikeditor, AblageZwischenModi) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  std::string oben, nach12, rechts24;
  for (int i = 0; i < 24; ++i) oben += "key Up\n";
  for (int i = 0; i < 9; ++i) nach12 += "key Down\n";
  for (int i = 0; i < 24; ++i) rechts24 += "key Right\n";
  designer(1, "key Shift+F11\ndrag " + punkt(3.1, 1.2) + " " + punkt(4.1, 25.2) + "\nkey Ctrl+C\nkey Shift+F11\n" +
                  "key Home\n" + oben + nach12 + "dump vor\nkey Ctrl+V\ndump nach\nkey Esc\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  const std::vector<std::string> p = dstest::panes(datei("vor.txt"));
  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(p[2], "Spalte: 1");
  const int ziel = std::atoi(p[1].c_str() + 7);
  ASSERT_GT(ziel, 9);
  EXPECT_EQ(z.maskenzeile[ziel].substr(0, 25), z.maskenzeile[3].substr(0, 25));
  auto felder_bei = [&](const char* pos) {
    int n = 0;
    for (int i = 1; i <= z.feldanzahl; ++i) n += z.at_texte[i].compare(0, 5, pos) == 0 && zmask::at_mark(z.at_texte[i]) != 'D';
    return n;
  };
  EXPECT_EQ(felder_bei((std::to_string(ziel) + "011").c_str()), 1) << "character mode's paste of the graphics copy";

  designer(1, oben + "key Down\nkey Down\nkey Home\nkey Shift+F8\n" + rechts24 + "key Ctrl+C\nkey Esc\n" +
              "key Shift+F11\nclick " + punkt(15.5, 5.5) + "\nkey Shift+Ins\nkey z\nwait idle\nsnap eingefuegt\nkey Esc\nkey n\n");
  EXPECT_EQ(z.maskenzeile[15].substr(4, 20), "Kunde:    &&&&&&&&&&");
  EXPECT_EQ(felder_bei("15015"), 1) << "graphics mode's paste of the character copy";

  ablage_setzen("Hallo Welt\r\n");
  designer(1, "key Shift+F11\nkey Shift+Ins\nkey z\ndump fehler\nkey Enter\nkey Esc\n");
  EXPECT_NE(datei("fehler.txt").find("In der Zwischenablage befinden sich keine Maskendaten."), std::string::npos)
      << datei("fehler.txt");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* Shift+F3 opens "Raster" over the grid settings: "&Abbrechen" after
** changing all three gives them back; "&OK" keeps the check box and the
** two lists' choices and draws the grid. */
TEST_F(Grafikeditor, RasterDialog) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  z.raster_anzeigen = "N";
  z.rasterung = "1 Zeile";
  z.rasterstaerke = "1 Pixel";
  designer(1, "key Shift+F11\nkey Shift+F3\nwait idle\ndump raster\nsnap raster\nkey Space\nkey Tab\nkey Down\n"
              "key Tab\nkey Down\ndump geaendert\nkey Alt+A\ndump zurueck\nkey Esc\n");
  const std::string d = datei("raster.txt");
  EXPECT_EQ(dstest::ebene(d, 1).titel, "Raster") << d;
  EXPECT_NE(d.find("Rasterung"), std::string::npos) << d;
  const std::string g = datei("geaendert.txt");
  EXPECT_NE(g.find("kind checkbox checked"), std::string::npos) << g;
  EXPECT_NE(g.find("selected 1 \"0.5 Zeilen\""), std::string::npos) << g;
  EXPECT_NE(g.find("selected 1 \"2 Pixel\""), std::string::npos) << g;
  EXPECT_FALSE(dstest::ebene(datei("zurueck.txt"), 1).da) << "the dialog is closed";
  EXPECT_EQ(z.raster_anzeigen, "N");
  EXPECT_EQ(z.rasterung, "1 Zeile");
  EXPECT_EQ(z.rasterstaerke, "1 Pixel");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);

  designer(1, "key Shift+F11\nkey Shift+F3\nkey Space\nkey Tab\nkey Down\nkey Down\nkey Tab\nkey Down\n"
              "key Alt+O\nwait idle\nsnap gitter\nkey Esc\n");
  EXPECT_EQ(z.raster_anzeigen, "J");
  EXPECT_EQ(z.rasterung, "0.25 Zeilen");
  EXPECT_EQ(z.rasterstaerke, "2 Pixel");
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The grid's row snap: the step nearest the row (halves away from zero),
** two decimals; boxes and a missing or zero step on whole rows. */
TEST(Raster, Einrasten) {
  const struct {
    const char* rasterung;
    bool box;
    double zeile, erwartet;
  } faelle[] = {
      {"0.25 Zeilen", false, 5.3, 5.25},  {"0.25 Zeilen", true, 5.3, 5},   {"0.5 Zeilen", false, 3.3, 3.5},
      {"0.5 Zeilen", true, 3.3, 3},       {"1 Zeile", false, 5.3, 5},      {"0.25 Zeilen", false, 5.374, 5.25},
      {"0.25 Zeilen", false, 5.375, 5.5}, {"0.5 Zeilen", false, 0.9, 1},   {"0.5 Zeilen", false, -0.6, -0.5},
      {"0.5 Zeilen", false, -0.8, -1},    {"", false, 5.6, 6},             {"0 Zeilen", false, 5.4, 5},
      {"Zeilen", false, 2.5, 3},          {"0.25 Zeilen", false, 24.9, 25},
  };
  for (const auto& f : faelle) {
    zmask::Maskenzustand z;
    z.rasterung = f.rasterung;
    EXPECT_DOUBLE_EQ(zmask::einrasten(f.zeile, zmask::rasterschritt(z, f.box)), f.erwartet)
        << f.rasterung << (f.box ? " box " : " ") << f.zeile;
  }
}

/* A button's bottom edge pulled at handle 7 goes to the grid step nearest
** the pointer where the grid is shown, by whole rows where it is not, and
** a list box by whole rows whatever the grid; an accepted step puts the
** pointer on the handle at the new edge, a step that changes nothing
** leaves it where it was. */
TEST_F(Grafikeditor, GroesseImRaster) {
  zmask::Maskenzustand& z = zmask::masken_zustand();
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  const struct {
    const char* anzeigen;
    const char* rasterung;
    int feld;
    double drow, zuwachs;
  } faelle[] = {
      {"J", "0.5 Zeilen", 2, 0.9, 1},     {"J", "0.5 Zeilen", 2, 0.6, 0.5}, {"J", "0.25 Zeilen", 2, 0.3, 0.25},
      {"J", "0.25 Zeilen", 2, -0.3, -0.25}, {"N", "0.5 Zeilen", 2, 0.6, 1}, {"J", "1 Zeile", 2, 0.4, 0},
      {"J", "0.5 Zeilen", 2, 1.74, 1.5},
  };
  for (const auto& f : faelle) {
    maske_oeffnen(1);
    ASSERT_TRUE(zmask::maske_laden(z).ok());
    z.grafikmodus = 1;
    z.raster_anzeigen = f.anzeigen;
    z.rasterung = f.rasterung;
    zmask::maske_zeichnen(z, 0);
    zmask::Objektstand s;
    zmask::alle_objekte_anlegen(z, s);
    zmask::grafik_zustand().feldformat[f.feld] = "&&&&&&&&&&";
    const zmask::ObjektRechteck start = zmask::feld_rechteck(z, f.feld);
    zmask::ObjektRechteck jetzt = start;
    gr_mouse_y = 0;
    EXPECT_TRUE(zmask::objekt_groesse_aendern(z, f.feld, 7, start, f.drow, 0, 3, jetzt, s)) << f.drow;
    EXPECT_DOUBLE_EQ(jetzt.unten - start.unten, f.zuwachs) << f.anzeigen << " " << f.rasterung << " " << f.drow;
    if (f.zuwachs != 0) {
      EXPECT_NEAR(gr_mouse_y, jetzt.unten, 0.5) << "the pointer on the handle at the new edge, " << f.drow;
    } else {
      EXPECT_EQ(gr_mouse_y, 0) << "no step, the pointer stays";
    }
    zmask::objekte_entfernen(z);
  }
}

/* Resizing with the mouse: the check box pulled at handle 5 two columns
** to the right grows square, and the accepted step puts the pointer on
** the handle at its new place: a release there keeps the size, one column
** further from there adds one (the next step measures from the handle);
** pulled back past its left edge it keeps one column. */
TEST_F(Grafikeditor, GroesseMitDerMaus) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  /* the screen points of handle 5 of the check box (field 3) before and
  ** after a step of two columns */
  zmask::Maskenzustand& z = zmask::masken_zustand();
  maske_oeffnen(1);
  ASSERT_TRUE(zmask::maske_laden(z).ok());
  z.grafikmodus = 1;
  zmask::maske_zeichnen(z, 0);
  zmask::Objektstand s;
  zmask::alle_objekte_anlegen(z, s);
  __gobj_schieb(3, 1);
  __gobj_fokus(3, 5);
  win::POINT vorher{}, nachher{};
  win::GetCursorPos(&vorher);
  zmask::grafik_zustand().feldformat[3] = "&";
  const zmask::ObjektRechteck start = zmask::feld_rechteck(z, 3);
  zmask::ObjektRechteck jetzt = start;
  ASSERT_TRUE(zmask::objekt_groesse_aendern(z, 3, 5, start, 0, 2, 4, jetzt, s));
  win::GetCursorPos(&nachher);
  win::POINT weiter{};
  ASSERT_TRUE(zmask::objekt_groesse_aendern(z, 3, 5, start, 0, 3, 4, jetzt, s));
  win::GetCursorPos(&weiter);
  EXPECT_GT(nachher.x, vorher.x + font_brei) << "the pointer went with the handle";
  zmask::objekte_entfernen(z);
  z.grafikmodus = 0;
  auto bei = [](win::POINT p, int spalten) { return std::to_string(p.x + spalten * font_brei) + " " + std::to_string(p.y); };
  const struct {
    std::string geste;
    double groesse;
  } faelle[] = {
      {"press " + bei(vorher, 0) + "\nmove " + bei(vorher, 2) + "\nwait idle\nrelease " + bei(nachher, 0) + "\n",
       start.rechts - start.links + 2},
      {"press " + bei(vorher, 0) + "\nmove " + bei(vorher, 2) + "\nwait idle\nmove " + bei(nachher, 1) + "\nwait idle\n" +
           "release " + bei(weiter, 0) + "\n",
       start.rechts - start.links + 3},
      {"drag " + bei(vorher, 0) + " " + bei(vorher, -3) + "\n", 1},
  };
  for (const auto& f : faelle) {
    designer(1, "key Shift+F11\nclick " + punkt(7.5, 40.5) + "\n" + f.geste + "wait idle\nsnap kasten" +
                    std::to_string(&f - faelle) + "\nkey Esc\nkey n\n");
    const std::string st = zmask::at_get(z.at_texte[3], zmask::at_ctl1) + zmask::at_get(z.at_texte[3], zmask::at_ctl2);
    zmask::Buttonwerte b;
    ASSERT_TRUE(zmask::buttonform_lesen(st, nullptr, &b)) << st;
    EXPECT_DOUBLE_EQ(b.groesse, f.groesse) << f.geste << st;
    EXPECT_EQ(z.at_texte[3].substr(0, 5), "07040") << f.geste;
    EXPECT_EQ(dstest::tasten_uebrig(), 0) << f.geste;
  }
}

/* A button drawn with the mouse: its bottom edge snaps to the grid step
** nearest the pointer (1.75 rows high at a quarter row, 2 on whole rows);
** its top row is the row of the press. */
TEST_F(Grafikeditor, KnopfImRaster) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  const struct {
    const char* rasterung;
    int zeile; /* each press elsewhere: one place twice would be a double click */
    double hoehe;
  } faelle[] = {{"0.25 Zeilen", 10, 1.75}, {"0.5 Zeilen", 13, 2}, {"1 Zeile", 16, 2}, {"0.5 Zeilen", 19, 1.5}};
  for (const auto& f : faelle) {
    zmask::grafik_zustand().werkzeug = 3;
    zshell::parameter(zshell::par::raster_abstand) = f.rasterung; /* the workbench's setting */
    const double unten = f.zeile + (f.hoehe == 1.5 ? 1.6 : 1.8);
    designer(1, "key Shift+F11\ndrag " + punkt(f.zeile + 0.1, 55.1) + " " + punkt(unten, 65.1) +
                    "\nwait idle\nkey Esc\nkey n\n");
    const zmask::Maskenzustand& z = zmask::masken_zustand();
    int k = 0;
    for (int i = 1; i <= z.feldanzahl; ++i) {
      if (z.at_texte[i].substr(0, 5) == zmask::at_position(f.zeile, 55)) k = i;
    }
    ASSERT_NE(k, 0) << f.rasterung;
    const std::string st = zmask::at_get(z.at_texte[k], zmask::at_ctl1) + zmask::at_get(z.at_texte[k], zmask::at_ctl2);
    zmask::Buttonwerte b;
    ASSERT_TRUE(zmask::buttonform_lesen(st, nullptr, &b)) << st;
    EXPECT_DOUBLE_EQ(b.groesse, f.hoehe) << f.rasterung << " " << st;
    EXPECT_EQ(dstest::tasten_uebrig(), 0) << f.rasterung;
  }
}

/* After Shift+F11 and "N" the edits of graphics mode stay in memory: the
** moved field stands at its new place in character mode, the library
** still holds the old row, and leaving asks again. */
TEST_F(Grafikeditor, ZeichenmodusBehaeltAenderungen) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  zmask::grafik_zustand().werkzeug = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  designer(1, "key Shift+F11\ndrag " + punkt(3.5, 15.2) + " " + punkt(5.5, 15.2) +
                  "\nwait idle\nkey Shift+F11\ndump frage1\nkey n\ndump zeichen\nsnap zeichen\nkey Esc\ndump frage2\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  EXPECT_NE(werkbank_test::kastentext("frage1.txt").find("Die Maske wurde ver"), std::string::npos);
  const dstest::Ebene c = dstest::ebene(datei("zeichen.txt"), 0);
  EXPECT_EQ(c.bei(3, 1, 20), "Kunde:              ");
  EXPECT_EQ(c.bei(5, 11, 10), "&&&&&&&&&&") << "the moved field in character mode";
  EXPECT_EQ(z.maskenzeile[5].substr(10, 10), "&&&&&&&&&&");
  EXPECT_EQ(z.at_texte[1].substr(0, 5), "05011");
  EXPECT_EQ(z.grafikmodus, 0);
  EXPECT_NE(werkbank_test::kastentext("frage2.txt").find("Die Maske wurde ver"), std::string::npos)
      << "still not saved";
  std::string bs;
  bool da = false;
  ASSERT_TRUE(zdesc::prog_read(zdesc::kZOLMPRGM, 1, "BS", 3, 0, &bs, &da).ok());
  EXPECT_EQ(zdesc::prog_data(bs).substr(0, 20), "Kunde:    &&&&&&&&&&") << "nothing saved";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* A refresh of the first row shows the generator's marker again: a
** character deleted in row 1 of a master-data mask leaves "S:KUNDEN" in
** its corner. */
TEST_F(Grafikeditor, GeneratorkennungBleibt) {
  zmask::grafikdienste_anmelden(zmask::Grafikdienste{});
  laden("designer.txt");
  designer(4, "key Shift+F11\ndump vorher\nkey Del\ndump nachher\nsnap kennung\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("vorher.txt"), 1).bei(1, 1, 8), "S:KUNDEN");
  EXPECT_EQ(dstest::ebene(datei("nachher.txt"), 1).bei(1, 1, 8), "S:KUNDEN");
  EXPECT_EQ(zmask::masken_zustand().cursor_zeile, 1);
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* What each check of the insert test saw: the screen against a repaint,
** the field's column, the object changes since the check before. */
struct Bildpruefung {
  bool wie_neu = false;
  int spalte = 0, aenderungen = 0;
  std::string zeile9;
};
std::vector<Bildpruefung> g_pruefungen;
int g_objekt_aenderungen = 0;

/* A click while the editor runs: the screen after the keys before it
** compared with a repaint of the whole main window. */
void bild_pruefen(zmask::Grafikeditor& e) {
  Bildpruefung p;
  const std::string a = werkbank_test::ordner() + "/vorher.png", b = werkbank_test::ordner() + "/nachher.png";
  if (win::automation::snapshot_png(a.c_str())) {
    win::InvalidateRect(zolm::haupt_hwnd, nullptr, win::FALSE);
    win::UpdateWindow(zolm::haupt_hwnd);
    const std::string x = dstest::slurp(a);
    p.wie_neu = win::automation::snapshot_png(b.c_str()) && !x.empty() && x == dstest::slurp(b);
  }
  p.spalte = zmask::at_number(e.z->at_texte[1], zmask::at_col);
  p.aenderungen = g_objekt_aenderungen;
  p.zeile9 = e.z->maskenzeile[9].substr(0, 20);
  g_objekt_aenderungen = 0;
  g_pruefungen.push_back(p);
  e.cursor_gesetzt = true;
}

/* Insert mode in graphics mode: characters typed in front of the field
** move its object right, deleting them moves it back, a character typed
** right of it leaves every object standing, and text shifted inside a box
** shows there; characters typed over the row of a check box beside it
** leave it standing; after each the screen is what a repaint shows. */
TEST_F(Grafikeditor, EinfuegenUndLoeschenWieNeuGezeichnet) {
  zmask::Grafikdienste d;
  d.maus_klick = bild_pruefen;
  zmask::grafikdienste_anmelden(d);
  g_pruefungen.clear();
  __gobj_geaendert = [] { ++g_objekt_aenderungen; };
  /* each check clicks elsewhere: two clicks at one place would be a double click */
  auto pruefen = [](int n) { return "click " + punkt(24, 10 + 12 * n) + "\n"; };
  std::string rechts; /* from column 3 to column 38, two left of the check box */
  for (int i = 0; i < 35; ++i) rechts += "key Right\n";
  designer(1, "key Shift+F11\nkey Down\nkey Down\nkey Ins\ntype AB\n" + pruefen(0) + "key Home\nkey Del\nkey Del\n" +
                  pruefen(1) + "key End\n" + pruefen(2) + "type Z\n" + pruefen(3) +
                  "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Home\ntype xy\n" + pruefen(4) +
                  "key Ins\nkey Up\nkey Up\n" + rechts + "type ab\n" + pruefen(5) + "key Esc\nkey n\n");
  __gobj_geaendert = nullptr;
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  ASSERT_EQ(g_pruefungen.size(), 6u);
  const struct {
    const char* nach;
    int spalte;
    bool bewegt;
  } soll[] = {{"AB typed", 13, true}, {"AB deleted", 11, true}, {"End", 11, false}, {"Z typed", 11, false},
              {"xy typed in row 9", 11, false}, {"ab typed over row 7 beside the check box", 11, false}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(soll[i].nach);
    EXPECT_TRUE(g_pruefungen[i].wie_neu) << "the screen differs from a repaint";
    EXPECT_EQ(g_pruefungen[i].spalte, soll[i].spalte);
    if (i > 0) {
      EXPECT_EQ(g_pruefungen[i].aenderungen > 0, soll[i].bewegt) << g_pruefungen[i].aenderungen;
    }
  }
  EXPECT_EQ(g_pruefungen[4].zeile9, "xy      In der Box  ");
  EXPECT_EQ(z.maskenzeile[3].substr(0, 22), "Kunde:    &&&&&&&&&&  ");
  EXPECT_EQ(z.maskenzeile[3].substr(79, 1), "Z");
  EXPECT_EQ(z.maskenzeile[7].substr(37, 2), "ab") << z.maskenzeile[7];
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* Ctrl+C while the editor runs: the first marks the field, the button and
** the check box and the box; each later one compares the screen with a
** repaint. */
void markieren_oder_pruefen(zmask::Grafikeditor& e) {
  if (g_pruefungen.empty() && g_objekt_aenderungen == 0) {
    for (int id : {1, 2, 3, zmask::kBlockrahmen + 1}) __gobj_schieb(id, 1);
    g_objekt_aenderungen = 1;
    return;
  }
  bild_pruefen(e);
}

/* A marked field, button, check box (its caption beside it) and box
** dragged with the mouse a column right, back and right again: each step
** moves every marked object (the box's text with it) and leaves the
** screen as a repaint of the window shows it, the hatched frames at the
** new places and nothing of them left at the old ones. */
TEST_F(Grafikeditor, ZiehenMarkierterObjekteWieNeuGezeichnet) {
  zmask::Grafikdienste d;
  d.kopieren = markieren_oder_pruefen;
  zmask::grafikdienste_anmelden(d);
  zmask::grafik_zustand().werkzeug = 1;
  g_pruefungen.clear();
  g_objekt_aenderungen = 0;
  const std::string a = punkt(3.5, 15.2), b = punkt(3.5, 16.2);
  designer(1, "key Shift+F11\nkey Ctrl+C\npress " + a + "\nmove " + b + "\nkey Ctrl+C\nmove " + a + "\nmove " + b +
                  "\nkey Ctrl+C\nrelease " + b + "\nwait idle\nkey Ctrl+C\nkey Esc\nkey n\n");
  const zmask::Maskenzustand& z = zmask::masken_zustand();
  ASSERT_EQ(g_pruefungen.size(), 3u) << "a check after the first step, after the third, after the release";
  for (size_t i = 0; i < g_pruefungen.size(); ++i) {
    EXPECT_TRUE(g_pruefungen[i].wie_neu) << "check " << i << ": the screen differs from a repaint";
    EXPECT_EQ(g_pruefungen[i].spalte, 12) << "check " << i;
  }
  EXPECT_EQ(z.at_texte[2].substr(0, 5), "05041") << "the marked button went with the field";
  EXPECT_EQ(z.at_texte[3].substr(0, 5), "07041") << "the marked check box went with the field";
  EXPECT_EQ(z.box[1].substr(0, 10), "0800610051") << "the marked box went with them";
  EXPECT_EQ(dstest::tasten_uebrig(), 0);
}

/* The cursor row's objects: a change in the row makes again the objects
** of the fields that end right of the cursor and leaves the others. */
TEST_F(Grafikeditor, CursorzeileErneuern) {
  zmask::Maskenzustand& z = zmask::masken_zustand();
  maske_oeffnen(1);
  ASSERT_TRUE(zmask::maske_laden(z).ok());
  z.grafikmodus = 1;
  __gr_mainsize(24, 80, 0, 0, -9999, -9999);
  zmask::maske_zeichnen(z, 0);
  zmask::Grafikeditor& e = zmask::grafikeditor();
  e.z = &z;
  zmask::alle_objekte_anlegen(z, e.objekte);
  static int aenderungen = 0;
  __gobj_geaendert = [] { ++aenderungen; };
  const struct {
    int zeile, spalte;
    bool neu;
  } faelle[] = {{3, 5, true}, {3, 20, true}, {3, 21, false}, {4, 5, false}};
  for (const auto& f : faelle) {
    z.cursor_zeile = f.zeile;
    z.cursor_spalte = f.spalte;
    aenderungen = 0;
    zmask::cursorzeile_erneuern(e);
    EXPECT_EQ(aenderungen > 0, f.neu) << f.zeile << "," << f.spalte;
    EXPECT_EQ(z.feldobjekt[1], 1);
  }
  __gobj_geaendert = nullptr;
  zmask::objekte_entfernen(z);
}

/* The objects drawn again over a redisplayed row: an edit control two
** rows high from row 5 for rows 5 and 6, not for row 7; a field marked
** deleted never. */
TEST(Auffrischen, ObjekteDerZeile) {
  zmask::Maskenzustand z;
  z.spaltenzahl = 80;
  z.zeilenzahl = 24;
  z.grafikmodus = 1;
  for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, ' ');
  zmask::Steuerwerte w;
  ASSERT_TRUE(zmask::steuerung_lesen('E', "", 20, "", &w));
  w.w[zmask::kE_hoehe].zahl = 2;
  std::string st = zmask::steuerung_schreiben(w);
  st.resize(80, ' ');
  zmask::feld_vorbelegen(z, zmask::at_position(5, 10), zmask::feldvorgaben());
  zmask::at_put(z.akt_at_text, zmask::at_kind, "E");
  zmask::at_put(z.akt_at_text, zmask::at_length, "020");
  zmask::at_put(z.akt_at_text, zmask::at_ctl1, st.substr(0, 60));
  zmask::at_put(z.akt_at_text, zmask::at_ctl2, st.substr(60, 20));
  zmask::at_set_mark(z.akt_at_text, ' ');
  z.feldanzahl = 1;
  z.at_texte[1] = z.akt_at_text;
  z.feldobjekt[1] = 1;
  const struct {
    int zeile;
    char marke;
    int objekte;
  } faelle[] = {{5, ' ', 1}, {6, ' ', 1}, {7, ' ', 0}, {4, ' ', 0}, {6, 'X', 1}, {6, 'D', 0}};
  for (const auto& f : faelle) {
    zmask::at_set_mark(z.at_texte[1], f.marke);
    EXPECT_EQ(zmask::zeile_objekte_zeichnen(z, f.zeile), f.objekte) << f.zeile << " '" << f.marke << "'";
  }
}

/* The boxes drawn again after rows changed: the box of rows 8 to 10 for a
** change in rows 7 to 11 (it touches or borders them), not for rows 6 or
** 12, and never once it is deleted. */
TEST(Auffrischen, BoxenNebenDenZeilen) {
  zmask::Maskenzustand z;
  z.spaltenzahl = 80;
  z.zeilenzahl = 24;
  z.grafikmodus = 1;
  z.boxanzahl = 1;
  z.box[1] = "0800510050S10NN0N0100 -01-01-01";
  const struct {
    int von, bis, geloescht, boxen;
  } faelle[] = {{11, 11, 0, 1}, {12, 14, 0, 0}, {7, 7, 0, 1}, {3, 6, 0, 0}, {9, 9, 0, 1}, {1, 24, 0, 1}, {9, 9, 1, 0}};
  for (const auto& f : faelle) {
    z.box_geloescht[1] = f.geloescht;
    EXPECT_EQ(zmask::boxen_auffrischen(z, f.von, f.bis), f.boxen) << f.von << ".." << f.bis;
  }
}

/* The picture of a field written into its row: a format character of its
** own kind just left or right of it becomes a blank, another stays; the
** row's end is never passed. */
TEST(Feldbild, NachbarnUndRand) {
  zmask::Maskenzustand z;
  z.spaltenzahl = 20;
  z.feldanzahl = 1;
  z.at_texte[1] = std::string(303, ' ');
  z.maskenzeile[1] = "        &           ";
  zmask::Feldbild b;
  b.bild = "&&&&";
  zmask::feldbild_schreiben(z, 1, b, 1, 10);
  EXPECT_EQ(z.maskenzeile[1], "         &&&&       ") << "column 9 blanked";
  z.maskenzeile[2] = "        $      &    ";
  zmask::feldbild_schreiben(z, 1, b, 2, 10);
  EXPECT_EQ(z.maskenzeile[2], "        $&&&&  &    ") << "another kind stays";
  z.maskenzeile[3] = std::string(20, ' ');
  zmask::feldbild_schreiben(z, 1, b, 3, 18);
  EXPECT_EQ(z.maskenzeile[3], std::string(17, ' ') + "&&&") << "cut at the row's end";
  EXPECT_EQ(z.maskenzeile[3].size(), 20u);
}

}  // namespace
