/*
** Graphic objects: the object table, control states and their description
** strings, the edges and glyphs pixel by pixel, the painting of owner-
** drawn controls, the mouse on them, picture objects, design objects and
** the mock-ups of the mask designer. The drawing tests draw into memory
** bitmaps on level 1 (no scroll shift); the window tests use a window
** level of the run time started in this process.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/tests/umgebung.h"

using namespace win;

namespace {

/* A memory bitmap to draw on, filled with one colour. */
struct Leinwand {
  HDC dc;
  HBITMAP bm;
  HGDIOBJ alt;
  Leinwand(int w, int h, COLORREF c = RGB(255, 255, 255)) {
    HDC s = GetDC(nullptr);
    dc = CreateCompatibleDC(s);
    bm = CreateCompatibleBitmap(s, w, h);
    ReleaseDC(nullptr, s);
    alt = SelectObject(dc, bm);
    __fill_rect_color(1, dc, 0, 0, w, h, c);
  }
  ~Leinwand() {
    SelectObject(dc, alt);
    DeleteDC(dc);
    DeleteObject(bm);
  }
  uint32_t at(int x, int y) const { return gt::pixel(bm, x, y); }
  bool gleich(const Leinwand& o, int w, int h) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) != o.at(x, y)) return false;
    return true;
  }
};

/* A pixel of dark text (antialiased glyphs are not all black). */
bool dunkel(uint32_t p) { return ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100; }

uint32_t px(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

CTLSTATE* knopf(char kind, const char* desc, double hoehe = 1.0) {
  return __grobj_new_control(kind, desc, hoehe, -1, -1, -1, -1, -1, -1, 0, 0, 7);
}

class GraphicObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gt::starten(); }
  void SetUp() override {
    leeren();
    ASSERT_EQ(__window(0, 0, 20, 60, 1, 0, const_cast<char*>("Objekte"), 0), 1);
    level = wtiefe;
    w = zolm::wlevel[level].hwnd;
    __pump();
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void TearDown() override {
    leeren();
    while (wtiefe > 0) __wclose(0);
    __pump();
  }
  static void leeren() {
    for (int i = 0; i < kObjekte; ++i) zgr::slot_frei(i);
  }
  /* Puts a control under an id at a cell of the window. */
  GROBJ* setzen(int id, CTLSTATE* st, int col, int row, double breite = 10, double hoehe = 1) {
    EXPECT_EQ(__grobj_put(w, level, id, col, row, breite, hoehe, st, nullptr), 1);
    return grobj_tab[__grobj_find(id)];
  }
  /* The WM_COMMAND messages waiting for the window. */
  std::vector<MSG> befehle() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageA(&m, w, WM_COMMAND, WM_COMMAND, PM_REMOVE)) out.push_back(m);
    return out;
  }
  int level = 0;
  HWND w = nullptr;
};

}  // namespace

/* ---------------------------------------------------------------- the table */

TEST_F(GraphicObjects, PutReplacesInItsSlotAndTheTableHoldsAThousandTwentyFour) {
  setzen(6001, knopf('B', ""), 1, 1);
  setzen(6002, knopf('B', ""), 1, 3);
  const int slot = __grobj_find(6001);
  CTLSTATE* neu = knopf('C', "");
  setzen(6001, neu, 5, 5);
  EXPECT_EQ(__grobj_find(6001), slot);
  EXPECT_EQ(__grobj_state(6001), neu);
  leeren();
  for (int i = 0; i < kObjekte; ++i) ASSERT_EQ(__grobj_put(w, level, 7000 + i, 1, 1, 1, 1, knopf('B', ""), nullptr), 1);
  CTLSTATE* zuviel = knopf('B', "");
  EXPECT_EQ(__grobj_put(w, level, 9999, 1, 1, 1, 1, zuviel, nullptr), 0);
  __grobj_free_control(zuviel);
  zgr::slot_frei(500);
  EXPECT_EQ(__grobj_put(w, level, 9999, 1, 1, 1, 1, knopf('B', ""), nullptr), 1);
  EXPECT_EQ(__grobj_find(9999), 500);
}

TEST_F(GraphicObjects, LookupSeesOnlyTheCallersInstance) {
  GROBJ* o = setzen(6005, knopf('B', ""), 1, 1);
  EXPECT_EQ(__grobj_find(6005), 0);
  o->instance = 1;
  EXPECT_EQ(__grobj_find(6005), -1);
  EXPECT_FALSE(__grobj_state(6005));
  EXPECT_EQ(__grobj_redraw(6005, 8, 16), 7500);
  o->instance = 0;
  /* Freeing a window takes its controls only. */
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMRR03", 5, 5, 0, 0, 0, 0, 16, 8, -1, -1, -1), 0);
  __grobj_free_window(w);
  EXPECT_EQ(__grobj_find(6005), -1);
  EXPECT_EQ(__grobj_find(0), 1);
}

TEST_F(GraphicObjects, PixelRectangles) {
  /* A push button half a character left of the window is cut at x = 0. */
  GROBJ* b = setzen(6001, knopf('B', ""), 1, 1, 10, 1);
  GRECT g = __grobj_rect(b, 8, 16);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.w, 80 - 3);
  EXPECT_EQ(g.h, 17);
  /* A check box one row high in a 16-pixel cell: 14 x 14, two pixels below
  ** the row's top and two left of the column. */
  GROBJ* c = setzen(6002, knopf('C', ""), 5, 3);
  g = __grobj_rect(c, 8, 16);
  EXPECT_EQ(g.w, 14);
  EXPECT_EQ(g.h, 14);
  EXPECT_EQ(g.x, zgr::pos_pix(1, 5, level) - 2);
  EXPECT_EQ(g.y, zgr::pos_pix(2, 3, level) + 2);
}

/* ---------------------------------------------------------------- descriptions */

TEST_F(GraphicObjects, DescriptionTypes) {
  CTLSTATE* st = knopf('B', "ZOLM_TYPE_07");
  EXPECT_EQ(st->type, 0);
  EXPECT_EQ(st->framed, 1);
  EXPECT_EQ(st->standard, 0);
  __grobj_free_control(st);
  static const std::string bild = gt::lesen(ZOLM_SOURCE_DIR "/resources/pictures/ZOLMCR03.bmp");
  for (const char* n : {"ZOLM_TYPE_1", "OK", "PK", "FK", "GK"}) register_resource(RT_BITMAP, n, bild.data(), bild.size());
  st = knopf('B', "ZOLM_TYPE_1");
  EXPECT_EQ(st->type, -1);
  EXPECT_STREQ(st->pictures[0]->name, "ZOLM_TYPE_1.BMP");
  EXPECT_EQ(st->framed, 0);
  __grobj_free_control(st);
  st = knopf('B', "ok.bmp,P,F,G;;;;J");
  ASSERT_TRUE(st->pictures[3]);
  EXPECT_STREQ(st->pictures[0]->name, "OK.BMP");
  EXPECT_STREQ(st->pictures[1]->name, "PK.BMP");
  EXPECT_STREQ(st->pictures[2]->name, "FK.BMP");
  EXPECT_STREQ(st->pictures[3]->name, "GK.BMP");
  EXPECT_STREQ(st->pic_name, "GK.BMP");
  EXPECT_EQ(st->framed, 1);
  __grobj_free_control(st);
  /* Built-in type 2 of a check box loads nothing and is framed; a missing
  ** picture file leaves a framed control without pictures. */
  st = knopf('C', "ZOLM_TYPE_02");
  EXPECT_EQ(st->type, 2);
  EXPECT_FALSE(st->pictures[0]);
  EXPECT_EQ(st->framed, 1);
  __grobj_free_control(st);
  st = knopf('R', "gibtsnicht.bmp");
  EXPECT_EQ(st->type, 0);
  EXPECT_EQ(st->framed, 1);
  EXPECT_FALSE(st->pictures[0]);
  __grobj_free_control(st);
  st = knopf('R', "ZOLM_TYPE_03");
  EXPECT_EQ(st->type, 3);
  ASSERT_TRUE(st->pictures[1]);
  EXPECT_STREQ(st->pictures[1]->name, "ZOLMRP03.BMP");
  __grobj_free_control(st);
}

/* Picture files of a button are found in the program's folder whatever the
** case of their names on disk; a name that matches no file leaves the
** button plain (no pictures, built-in look 0) instead of failing. */
TEST_F(GraphicObjects, ButtonPictureFilesIgnoreTheCaseOnDisk) {
  const std::string dir = gt::ordner("knopfbilder");
  const std::string alt = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  const std::string bild = gt::lesen(ZOLM_SOURCE_DIR "/resources/pictures/ZOLMCR03.bmp");
  gt::schreiben(dir + "/Knopf.Bmp", bild);
  gt::schreiben(dir + "/pnopf.bmp", bild);
  gt::schreiben(dir + "/FNOPF.BMP", bild);
  struct Fall {
    const char* desc;
    int geladen; /* how many of the four state pictures are there */
    int type;
  } faelle[] = {
      {"knopf.bmp;;;;J", 1, -1},   {"KNOPF.BMP,P,F;;;;J", 3, -1}, {"Knopf;;;;J", 1, -1},
      {"knopf.bmp,X;;;;J", 1, -1}, {"fehlt.bmp,P;;;;J", 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.desc);
    CTLSTATE* st = knopf('B', f.desc);
    int n = 0;
    for (PICREC* p : st->pictures) n += p != nullptr;
    EXPECT_EQ(n, f.geladen);
    EXPECT_EQ(st->type, f.type);
    __grobj_free_control(st);
  }
  std::filesystem::current_path(alt);
}

TEST_F(GraphicObjects, DescriptionItems) {
  CTLSTATE* st = knopf('B', "ZOLM_TYPE_03;;50,0;;J;J;L;A;;");
  EXPECT_EQ(st->type, 3);
  EXPECT_DOUBLE_EQ(st->h_offset, 0.5);
  EXPECT_EQ(st->edges_given, 1);
  EXPECT_EQ(st->pic_mode, 'O'); /* built-in pictures keep their size */
  __grobj_free_control(st);
  /* A blank before the J does not count as given: a program-wide
  ** description may still set the edges. */
  st = knopf('B', ";;;;; J");
  EXPECT_EQ(st->edges_3d, 1);
  EXPECT_EQ(st->edges_given, 0);
  EXPECT_EQ(st->standard, 0);
  __grobj_set_desc(st, ";;;;;N");
  EXPECT_EQ(st->edges_3d, 0);
  __grobj_free_control(st);
  st = knopf('B', ";;;;;j");
  __grobj_set_desc(st, ";;;;;N");
  EXPECT_EQ(st->edges_3d, 1);
  __grobj_free_control(st);
  /* A standard control takes the whole program-wide description. */
  st = knopf('B', "");
  __grobj_set_desc(st, "ZOLM_TYPE_04;1;;;J;;L;A;");
  EXPECT_EQ(st->type, 4);
  EXPECT_STREQ(st->description, "ZOLM_TYPE_04;1;;;J;;L;A;");
  __grobj_free_control(st);
  /* The font scale of a push button stays 0.2 below its height. */
  st = knopf('B', ";1;;2");
  EXPECT_DOUBLE_EQ(st->font_scale, 0.8);
  __grobj_free_control(st);
  st = knopf('C', ";2");
  EXPECT_EQ(st->standard, 0);
  EXPECT_DOUBLE_EQ(st->height, 2.0);
  __grobj_free_control(st);
}

TEST_F(GraphicObjects, Captions) {
  CTLSTATE* st = knopf('B', "");
  __grobj_set_text(st, "Spei&chern", nullptr);
  ASSERT_EQ(st->line_count, 1);
  EXPECT_STREQ(st->lines[0].text, "Speichern");
  EXPECT_EQ(st->lines[0].mnemonic, 4);
  st->changed = 0;
  __grobj_set_text(st, "Spei&chern", nullptr);
  EXPECT_EQ(st->changed, 1); /* the stored caption has no "&" */
  __grobj_set_text(st, "eins\r\nzwei\ndrei", "Arial");
  EXPECT_EQ(st->line_count, 3);
  EXPECT_STREQ(st->lines[2].text, "drei");
  EXPECT_STREQ(st->face, "Arial");
  __grobj_set_text(st, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", nullptr);
  EXPECT_EQ(st->line_count, 10);
  EXPECT_STREQ(st->lines[9].text, "10");
  st->changed = 0;
  __grobj_set_text(st, "1", nullptr);
  st->changed = 0;
  __grobj_set_text(st, "1", nullptr);
  EXPECT_EQ(st->changed, 0);
  __grobj_free_control(st);
  char name[40];
  __grobj_builtin_name('B', "04", name, 'K');
  EXPECT_STREQ(name, "ZOLKBR04.ico");
  __grobj_builtin_name('r', "03", name, ' ');
  EXPECT_STREQ(name, "ZOLMRR03");
}

TEST_F(GraphicObjects, DescriptionsForAllControlsOfAKind) {
  setzen(6001, knopf('B', ""), 1, 1);
  setzen(6002, knopf('B', ";;;;;J"), 1, 3);
  setzen(6003, knopf('R', ""), 1, 5);
  EXPECT_EQ(__grobj_set_desc_all(w, 1, 0, "ZOLM_TYPE_02", ";;;;;N", 8, 16, 10, 20, 30), 0);
  EXPECT_EQ(__grobj_state(6001)->type, 2);
  EXPECT_EQ(__grobj_state(6001)->edges_3d, 0);
  EXPECT_EQ(__grobj_state(6002)->edges_3d, 1);
  EXPECT_EQ(__grobj_state(6001)->own_g, 20);
  EXPECT_EQ(__grobj_state(6003)->type, 0);
  EXPECT_EQ(__grobj_set_desc_all(w, 1, 1, "", "", 8, 16, 0, 0, 0), 0);
  EXPECT_EQ(__grobj_state(6001)->type, 0);
  EXPECT_EQ(__grobj_state(6001)->own_g, -1);
  EXPECT_EQ(__grobj_set_desc_all(w, 3, 0, "", "", 8, 16, 0, 0, 0), 7705);
  EXPECT_EQ(__grobj_set_desc_all(w, 6003, 0, "ZOLM_TYPE_01", "", 8, 16, 0, 0, 0), 0);
  EXPECT_EQ(__grobj_state(6003)->type, 1);
}

TEST_F(GraphicObjects, ChangeBitmapOfOneFieldOrOfAllButtons) {
  /* Fields 1 list box (two control numbers), 2 push button, 3 edit field. */
  std::string d1(40, ' '), d2(40, ' '), d3(40, ' ');
  d1[11] = 'I', d2[11] = 'B', d3[11] = 'A';
  char* feldatt[4] = {nullptr, d1.data(), d2.data(), d3.data()};
  int frf[4] = {0, 1, 2, 3};
  const int id = 6000 + 512 * level + 3;
  setzen(id, knopf('B', ""), 5, 5);
  setzen(6000 + 512 * level + 9, knopf('B', ""), 5, 8);
  struct string typ = {12, 12, const_cast<char*>("ZOLM_TYPE_02")};
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, 2, -1, &typ), 0);
  EXPECT_EQ(__grobj_state(id)->type, 2);
  EXPECT_EQ(__grobj_state(6000 + 512 * level + 9)->type, 0);
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, -2, 7, &typ), 0); /* reset */
  EXPECT_EQ(__grobj_state(id)->type, 0);
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, 3, -1, &typ), -1); /* no button */
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, 2, 8, &typ), -1);  /* a foreign mask */
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, 1, 0, &typ), 0);   /* every push button */
  EXPECT_EQ(__grobj_state(6000 + 512 * level + 9)->type, 2);
  EXPECT_EQ(__zo_button_bitmap(7, feldatt, 3, frf, 3, 0, &typ), 7705); /* no check box */
}

/* ---------------------------------------------------------------- edges and glyphs */

TEST_F(GraphicObjects, EdgesPixelByPixel) {
  Leinwand a(20, 20), b(20, 20), f(20, 20);
  __grobj_edge(1, a.dc, 1, 0, 1, 2, 2, 16, 16);
  __grobj_edge(1, b.dc, 5, 0, 1, 2, 2, 16, 16);
  EXPECT_TRUE(a.gleich(b, 20, 20));
  /* Sunken: black on the upper left, highlight on the lower right. */
  EXPECT_EQ(b.at(5, 2), 0u);
  EXPECT_EQ(b.at(17, 10), px(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(b.at(5, 3), px(GetSysColor(COLOR_BTNSHADOW)));
  /* Every flat edge starts with a black outline. */
  for (int stil = 0; stil <= 4; ++stil) {
    Leinwand c(20, 20);
    __grobj_edge(1, c.dc, stil, 0, 0, 2, 2, 16, 16);
    EXPECT_EQ(c.at(2, 2), 0u) << stil;
    EXPECT_EQ(c.at(17, 17), 0u) << stil;
    EXPECT_EQ(c.at(10, 17), 0u) << stil;
  }
  /* On the main window's level the scroll offsets move every drawing. */
  zolm::scroll_x = 5;
  zolm::scroll_y = 3;
  __grobj_edge(0, f.dc, 2, 0, 0, 10, 10, 8, 8);
  zolm::scroll_x = zolm::scroll_y = 0;
  EXPECT_EQ(f.at(5, 7), 0u);
  EXPECT_EQ(f.at(10, 10), 0xFFFFFFu);
}

TEST_F(GraphicObjects, ArrowButtonsAndGlyphs) {
  /* 8 pixels wide: no room for an up arrow (7 + 2 > 8). */
  Leinwand a(12, 12), b(12, 12);
  __grobj_arrow_button(1, a.dc, 0, 0, 8, 10, 0, 0);
  __grobj_button_face(1, b.dc, 0, 0, 8, 10);
  EXPECT_TRUE(a.gleich(b, 12, 12));
  Leinwand c(20, 20);
  __grobj_arrow_button(1, c.dc, 0, 0, 16, 16, 1, 0);
  /* Down: the widest line on top, at x + w/2 - 7/2 - 1, y + h/2 - 2. */
  EXPECT_EQ(c.at(4, 6), 0u);
  EXPECT_EQ(c.at(10, 6), 0u);
  EXPECT_EQ(c.at(7, 9), 0u);
  EXPECT_NE(c.at(6, 9), 0u);
  /* A disabled hatch over 4 x 10. */
  Leinwand h(10, 14);
  __grobj_disabled_hatch(1, h.dc, 0, 0, 4, 10, RGB(255, 0, 0));
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {3, 3}})
    EXPECT_EQ(h.at(x, y), 0xFF0000u) << x << "," << y;
  for (auto [x, y] : {std::pair{1, 0}, {0, 3}, {5, 0}}) EXPECT_EQ(h.at(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(GraphicObjects, CheckMarkAndDiamond) {
  Leinwand a(12, 12);
  __grobj_check_mark(1, a.dc, 0, 0, 12, 12);
  const uint32_t navy = 0x000080u, blau = 0x0000FFu, schatten = px(GetSysColor(COLOR_BTNSHADOW));
  int blaue = 0, graue = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      blaue += a.at(x, y) == navy || a.at(x, y) == blau;
      graue += a.at(x, y) == schatten;
    }
  EXPECT_GT(blaue, 10);
  EXPECT_GT(graue, 3);
  Leinwand b(6, 6);
  __grobj_check_mark(1, b.dc, 0, 0, 6, 6);
  graue = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) graue += b.at(x, y) == schatten;
  EXPECT_EQ(graue, 0);
  /* 14 x 14 becomes 11 x 11, one pixel right and down. */
  Leinwand d(14, 14);
  __grobj_diamond(1, d.dc, 0, 0, 0, 14, 14);
  EXPECT_EQ(d.at(2, 7), 0xFFFFFFu); /* the left point, raised: white */
  EXPECT_EQ(d.at(1, 7), 0xC0C0C0u);
  EXPECT_EQ(d.at(4, 5), 0xFFFFFFu);
  EXPECT_EQ(d.at(13, 7), 0x808080u); /* the right point: grey */
  Leinwand e(30, 30);
  __grobj_diamond(1, e.dc, 1, 0, 0, 30, 30);
  EXPECT_EQ(e.at(15, 15), 0u); /* the black centre of a checked diamond */
  EXPECT_EQ(e.at(2, 15), 0x808080u); /* sunken: grey on the left */
}

/* ---------------------------------------------------------------- painting */

TEST_F(GraphicObjects, PushButtonCaptionIsCentredAndMovesWhenPressed) {
  CTLSTATE* st = knopf('B', "");
  __grobj_set_colors(st, 0, RGB(255, 255, 255), 0, 0, -1);
  __grobj_set_text(st, "OK", nullptr);
  Leinwand a(100, 30), b(100, 30);
  __grobj_draw_control(1, st, a.dc, 0, 0, 100, 30, 8, 16, nullptr);
  int links = 100, rechts = -1, oben = 100;
  for (int y = 3; y < 27; ++y)
    for (int x = 3; x < 97; ++x)
      if (dunkel(a.at(x, y))) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
        oben = std::min(oben, y);
      }
  ASSERT_GE(rechts, 0);
  EXPECT_LE(std::abs((links + rechts) / 2 - 50), 3);
  /* Raised: highlight at the top left, black at the bottom right. */
  EXPECT_EQ(a.at(10, 0), px(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(a.at(10, 29), 0u);
  st->pressed = 1;
  __grobj_draw_control(1, st, b.dc, 0, 0, 100, 30, 8, 16, nullptr);
  /* The glyphs one pixel right and down (the focus rectangle that a
  ** pressed button shows lies left of them). */
  auto erstes = [](const Leinwand& l, int y, int ab) {
    for (int x = ab; x < 97; ++x)
      if (dunkel(l.at(x, y))) return x;
    return -1;
  };
  const int zeile = oben + 4;
  ASSERT_GE(erstes(a, zeile, links), 0);
  EXPECT_EQ(erstes(b, zeile + 1, links), erstes(a, zeile, links) + 1);
  EXPECT_EQ(b.at(10, 0), 0u); /* the pressed edge: sunken, black at the top */
  __grobj_free_control(st);
}

TEST_F(GraphicObjects, CaptionThatDoesNotFitShrinks) {
  CTLSTATE* st = knopf('B', ";;;2");
  __grobj_set_text(st, "Ein sehr langer Knopftext", nullptr);
  Leinwand a(60, 20);
  st->font_scale = 1.5;
  __grobj_draw_control(1, st, a.dc, 0, 0, 60, 20, 8, 16, nullptr);
  ASSERT_TRUE(st->font);
  EXPECT_EQ(st->font_shared, 0);
  HGDIOBJ alt = SelectObject(a.dc, st->font);
  SIZE s{};
  GetTextExtentPoint32A(a.dc, st->lines[0].text, st->lines[0].length, &s);
  SelectObject(a.dc, alt);
  EXPECT_LE(s.cx, 60 - 4 - 4);
  __grobj_free_control(st);
}

/* The screen fonts made again at another cell size (the zoom changed)
** delete the font a button drew its caption with: the next painting draws
** with the screen font in force, never with the deleted one. */
TEST_F(GraphicObjects, ACaptionFollowsTheScreenFontMadeAgain) {
  ASSERT_EQ(gr_fontheight, 0) << "cell sizes in pixels";
  const int alt_h = zolm::zellen_hoehe, alt_b = zolm::zellen_breite;
  CTLSTATE* st = knopf('B', "", 2.0); /* two rows: the caption in the screen font */
  __grobj_set_text(st, "OK", nullptr);
  Leinwand a(160, 60);
  __grobj_draw_control(1, st, a.dc, 0, 0, 160, 60, 8, 16, nullptr);
  ASSERT_EQ(st->font, zgr::kern_font(-1)) << "the caption in the screen font";
  __fonts_anlegen(alt_h + 7, alt_b + 3, 0);
  EXPECT_NE(zgr::kern_font(-1), nullptr);
  __grobj_draw_control(1, st, a.dc, 0, 0, 160, 60, 8, 16, nullptr);
  const HFONT gezeichnet = st->font;
  const HFONT in_kraft = zgr::kern_font(-1);
  __fonts_anlegen(alt_h, alt_b, 0);
  EXPECT_EQ(gezeichnet, in_kraft);
  __grobj_free_control(st);
}

TEST_F(GraphicObjects, CheckBoxCaptionPlaces) {
  CTLSTATE* st = knopf('C', ";;-10150");
  __grobj_set_colors(st, 0, RGB(255, 255, 255), 0, 0, -1);
  __grobj_set_text(st, "Links", nullptr);
  Leinwand a(200, 30);
  __grobj_draw_control(1, st, a.dc, 120, 5, 14, 14, 8, 16, nullptr);
  EXPECT_EQ(st->cap_x + st->cap_w, 120 - 12); /* one and a half characters left of the box */
  __grobj_free_control(st);
  /* Disabled: embossed in lighter and darker shades of the background. */
  st = knopf('C', "");
  __grobj_set_colors(st, 0, RGB(100, 100, 100), 0, 0, -1);
  __grobj_set_text(st, "Aus", nullptr);
  st->disabled = 1;
  Leinwand b(200, 30, RGB(100, 100, 100));
  __grobj_draw_control(1, st, b.dc, 10, 5, 14, 14, 8, 16, nullptr);
  bool hell = false, dunkel = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 30; x < 200; ++x) {
      hell |= b.at(x, y) == 0x7D7D7Du;
      dunkel |= b.at(x, y) == 0x414141u;
    }
  EXPECT_TRUE(hell);
  EXPECT_TRUE(dunkel);
  __grobj_free_control(st);
}

TEST_F(GraphicObjects, FocusedRadioButtonGetsARoundedFrame) {
  GROBJ* o = setzen(6001, knopf('R', ""), 5, 5);
  __grobj_set_colors(o->control, 0, RGB(255, 255, 255), RGB(255, 0, 0), 0, -1);
  __grobj_set_text(o->control, "Radio", nullptr);
  Leinwand a(400, 200);
  o->control->focus = 1;
  __grobj_draw(o, a.dc, 8, 16);
  const CTLSTATE* st = o->control;
  EXPECT_EQ(a.at(st->cap_x + st->cap_w / 2, st->cap_y), 0xFF0000u);
  EXPECT_EQ(a.at(st->cap_x - 2, st->cap_y + st->cap_h / 2), 0xFF0000u);
}

/* ---------------------------------------------------------------- the mouse */

TEST_F(GraphicObjects, PressMoveOffReleasePostsNothing) {
  GROBJ* o = setzen(6001, knopf('B', ""), 5, 2, 10, 1);
  __grobj_draw(o, nullptr, 8, 16);
  const int x = o->px + 5, y = o->py + 5;
  EXPECT_EQ(__grobj_mouse_down(w, x, y, 8, 16, 0, 0, 0, level), 7);
  EXPECT_EQ(o->control->pressed, 1);
  __grobj_mouse_move(w, x + 300, y, 8, 16);
  EXPECT_EQ(o->control->pressed, 0);
  EXPECT_EQ(__grobj_mouse_up(w, x + 300, y, 0, 8, 16), 0);
  EXPECT_TRUE(befehle().empty());
  /* Press, off, back on, release: one command. */
  __grobj_mouse_down(w, x, y, 8, 16, 0, 0, 0, level);
  __grobj_mouse_move(w, x + 300, y, 8, 16);
  __grobj_mouse_move(w, x, y, 8, 16);
  EXPECT_EQ(o->control->pressed, 1);
  EXPECT_EQ(__grobj_mouse_up(w, x, y, 1, 8, 16), 1); /* the query changes nothing */
  EXPECT_EQ(__grobj_mouse_up(w, x, y, 0, 8, 16), 1);
  EXPECT_EQ(o->control->pressed, 0);
  const auto b = befehle();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].wParam, 6001u);
  EXPECT_EQ(static_cast<uintptr_t>(b[0].lParam), 0x10000u | LOWORD(reinterpret_cast<uintptr_t>(w)));
  EXPECT_EQ(__grobj_mouse_up(w, x, y, 0, 8, 16), 0); /* no press before it */
}

TEST_F(GraphicObjects, LatchingPushButtonKeepsTheLookOfItsLastClick) {
  GROBJ* o = setzen(6001, knopf('B', ""), 5, 2, 10, 1);
  __grobj_draw(o, nullptr, 8, 16);
  const int x = o->px + 5, y = o->py + 5;
  EXPECT_EQ(__grobj_set_latch(6001, 1), 1);
  EXPECT_EQ(__grobj_set_latch(6099, 1), 0); /* no such object */
  /* Each row: where the release happens, the look while held off the
  ** button, and the look afterwards. A click toggles; a release off the
  ** button gives back the look the press began with. */
  struct Fall {
    bool drauf;
    int gehalten_daneben, danach;
  } const faelle[] = {{true, 0, 1}, {true, 1, 0}, {false, 0, 0}, {true, 0, 1}, {false, 1, 1}};
  for (const Fall& f : faelle) {
    const int vorher = o->control->pressed;
    __grobj_mouse_down(w, x, y, 8, 16, 0, 0, 0, level);
    EXPECT_EQ(o->control->pressed, !vorher);
    __grobj_mouse_move(w, x + 300, y, 8, 16);
    EXPECT_EQ(o->control->pressed, f.gehalten_daneben);
    if (f.drauf) __grobj_mouse_move(w, x, y, 8, 16);
    __grobj_mouse_up(w, f.drauf ? x : x + 300, y, 0, 8, 16);
    EXPECT_EQ(o->control->pressed, f.danach);
  }
  EXPECT_EQ(befehle().size(), 3u); /* every click on the button still commands */
  /* Latch off: the button is released after the click again. */
  EXPECT_EQ(__grobj_set_latch(6001, 0), 1);
  __grobj_mouse_down(w, x, y, 8, 16, 0, 0, 0, level);
  __grobj_mouse_up(w, x, y, 0, 8, 16);
  EXPECT_EQ(o->control->pressed, 0);
  befehle();
}

TEST_F(GraphicObjects, DisabledAndOutOfReachControlsDoNotArm) {
  GROBJ* o = setzen(6001, knopf('B', ""), 5, 2, 10, 1);
  __grobj_draw(o, nullptr, 8, 16);
  o->control->disabled = 1;
  EXPECT_EQ(__grobj_mouse_down(w, o->px + 5, o->py + 5, 8, 16, 0, 0, 0, level), 0);
  EXPECT_EQ(__grobj_mouse_up(w, o->px + 5, o->py + 5, 0, 8, 16), 0);
  o->control->disabled = 0;
  /* A radio button of this level answers one level up with reach 1. */
  GROBJ* r = setzen(6002, knopf('R', "ZOLM_TYPE_01"), 5, 6);
  __grobj_draw(r, nullptr, 8, 16);
  EXPECT_EQ(__grobj_mouse_down(w, r->px + 2, r->py + 2, 8, 16, 0, 0, 0, level + 1), 0);
  EXPECT_EQ(__grobj_mouse_down(w, r->px + 2, r->py + 2, 8, 16, 0, 1, 0, level + 1), 7);
  EXPECT_EQ(r->control->pressed_look, 1);
  __grobj_mouse_up(w, r->px + 2, r->py + 2, 0, 8, 16);
  befehle();
}

TEST_F(GraphicObjects, CaptionOfACheckBoxArmsIt) {
  GROBJ* c = setzen(6003, knopf('C', ""), 5, 8);
  __grobj_set_text(c->control, "Aktiv", nullptr);
  __grobj_draw(c, nullptr, 8, 16);
  const CTLSTATE* st = c->control;
  EXPECT_EQ(__grobj_at_point(w, st->cap_x + st->cap_w - 1, st->cap_y + 2), 7);
  EXPECT_EQ(__grobj_mouse_down(w, st->cap_x + st->cap_w - 1, st->cap_y + 2, 8, 16, 0, 0, 0, level), 7);
  EXPECT_EQ(st->focus, 1);
  __grobj_mouse_up(w, st->cap_x + 1, st->cap_y + 2, 0, 8, 16);
  EXPECT_EQ(befehle().size(), 1u);
  EXPECT_EQ(st->pressed, 0); /* the mask engine checks it */
  EXPECT_EQ(__grobj_set_check(6003, 5, 8, 16), 1);
  EXPECT_EQ(st->pressed, 1);
}

TEST_F(GraphicObjects, StateSetters) {
  setzen(6001, knopf('B', ""), 5, 2);
  EXPECT_EQ(__grobj_set_check(6001, 1, 8, 16), 0);
  EXPECT_EQ(__grobj_set_pressed(6001, 1, 8, 16), 1);
  EXPECT_EQ(__grobj_set_pressed(6099, 1, 8, 16), 0);
  GROBJ* o = grobj_tab[__grobj_find(6001)];
  /* A button set pressed pops up at the next click on it. */
  __grobj_mouse_down(w, o->px + 5, o->py + 5, 8, 16, 0, 0, 0, level);
  __grobj_mouse_up(w, o->px + 5, o->py + 5, 0, 8, 16);
  EXPECT_EQ(o->control->pressed, 0);
  befehle();
  EXPECT_EQ(__grobj_set_focus(6001, 1, 8, 16, RGB(1, 2, 3), RGB(4, 5, 6)), 1);
  EXPECT_EQ(o->control->focus_text, RGB(1, 2, 3));
  EXPECT_EQ(__grobj_set_disabled(6001, 1, 8, 16), 1);
  EXPECT_EQ(o->control->disabled, 1);
  EXPECT_EQ(__grobj_redraw_changed(6099, 8, 16), 0);
}

TEST_F(GraphicObjects, SystemColourChangeReachesButtonsThatFollowThem) {
  GROBJ* o = setzen(6001, knopf('C', ""), 5, 2);
  __grobj_set_colors(o->control, RGB(1, 1, 1), 0, 0, 1, -1);
  const int idx = COLOR_WINDOWTEXT;
  const COLORREF alt = GetSysColor(idx), neu = RGB(10, 200, 30);
  SetSysColors(1, &idx, &neu);
  EXPECT_EQ(__grobj_syscolors(), 0);
  EXPECT_EQ(o->control->text_colour, neu);
  SetSysColors(1, &idx, &alt);
  __grobj_syscolors();
}

/* ---------------------------------------------------------------- picture objects */

TEST_F(GraphicObjects, PictureObjects) {
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCR03", 2, 2, 0, 0, 0, 0, 16, 8, -1, -1, -1), 0);
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCP03", 2, 2, 0, 0, 0, 2, 16, 8, -1, -1, -1), 0);
  int n = 0;
  for (GROBJ* o : grobj_tab) n += o && o->id == 0;
  EXPECT_EQ(n, 1);
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCR03", 4, 2, 1, 2, 3, 0, 16, 8, -1, -1, -1), 0);
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCR03", 10, 2, 0, 0, 0, 0, 16, 8, -1, -1, -1), 0);
  EXPECT_EQ(__grobj_add_picture(w, level, "nichtda", 1, 1, 0, 0, 0, 0, 16, 8, -1, -1, -1), 7500);
  /* With a name only the first match goes. */
  EXPECT_EQ(__grobj_remove_pictures(w, "zolmcr03", 16, 8, 0, 0, 1), 0);
  n = 0;
  for (GROBJ* o : grobj_tab) n += o && o->id == 0;
  EXPECT_EQ(n, 2);
  /* Scrolling: row 10 moves to 9; by -1 again the picture of row 1... */
  __grobj_add_picture(w, level, "ZOLMCR03", 1, 5, 0, 0, 0, 0, 16, 8, -1, -1, -1);
  __grobj_scroll_pictures(w, -1, 10);
  bool neun = false, eins = false;
  for (GROBJ* o : grobj_tab) {
    neun |= o && o->id == 0 && o->row == 9;
    eins |= o && o->id == 0 && o->col == 5;
  }
  EXPECT_TRUE(neun);
  EXPECT_FALSE(eins);
  __grobj_scroll_pictures(w, 1, 9);
  for (GROBJ* o : grobj_tab) EXPECT_FALSE(o && o->id == 0 && o->row == 10);
  EXPECT_EQ(__grobj_remove_pictures(w, nullptr, 16, 8, 0, 0, 1), 0);
  EXPECT_EQ(__grobj_remove_pictures(w, nullptr, 16, 8, 0, 0, 1), 7500);
}

TEST_F(GraphicObjects, BackgroundPictureFollowsTheClientArea) {
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCR03", 1, 1, 2, 0, 0, 0, 16, 8, -1, -1, -1), 0);
  GROBJ* o = grobj_tab[__grobj_find(0)];
  RECT c;
  GetClientRect(w, &c);
  GRECT g = __grobj_rect(o, 8, 16);
  EXPECT_EQ(g.w, c.right);
  EXPECT_EQ(g.h, c.bottom);
}

TEST_F(GraphicObjects, FullTableRefusesAPicture) {
  for (int i = 0; i < kObjekte; ++i) ASSERT_EQ(__grobj_put(w, level, 7000 + i, 1, 1, 1, 1, knopf('B', ""), nullptr), 1);
  EXPECT_EQ(__grobj_add_picture(w, level, "ZOLMCR03", 1, 1, 0, 0, 0, 0, 16, 8, -1, -1, -1), 7700);
}

/* ---------------------------------------------------------------- design objects */

TEST_F(GraphicObjects, DesignHitTests) {
  TEXTOBJ* rahmen = __grobj_new_text('X', "", 1, "Rahmen");
  TEXTOBJ* feld = __grobj_new_text('E', "", 1, "Feld");
  ASSERT_EQ(__grobj_put(w, level, -9, 2, 2, 30, 6, nullptr, rahmen), 1);
  ASSERT_EQ(__grobj_put(w, level, -3, 4, 4, 10, 1, nullptr, feld), 1);
  ASSERT_EQ(__grobj_put(w, level, -5, 6, 4, 10, 1, knopf('B', ""), nullptr), 1);
  for (GROBJ* o : grobj_tab)
    if (o) __grobj_draw(o, nullptr, 8, 16);
  GROBJ* f = grobj_tab[__grobj_find(-3)];
  GROBJ* k = grobj_tab[__grobj_find(-5)];
  int sel = 9;
  /* The field beats the frame around it although its number is smaller. */
  __grobj_mouse_move(w, f->px + 2, f->py + 2, 8, 16);
  EXPECT_EQ(__grobj_hit_design(&sel), 3);
  EXPECT_EQ(sel, 0);
  /* Where field and button overlap, the larger number wins; a selected one beats it. */
  const int ox = std::max(f->px, k->px) + 1, oy = std::max(f->py, k->py) + 1;
  __grobj_mouse_move(w, ox, oy, 8, 16);
  EXPECT_EQ(__grobj_hit_design(&sel), 5);
  EXPECT_EQ(__grobj_select(w, -3, 1, 8, 16), 0);
  EXPECT_EQ(__grobj_hit_design(&sel), 3);
  EXPECT_EQ(sel, 1);
  /* Three pixels above and left of its corner: handle 1. */
  __grobj_mouse_move(w, f->px - 3, f->py - 3, 8, 16);
  int h = 0;
  EXPECT_EQ(__grobj_hit_handle(&h), -3);
  EXPECT_EQ(h, 1);
  __grobj_mouse_move(w, f->px + f->pw + 7, f->py + f->ph + 7, 8, 16);
  EXPECT_EQ(__grobj_hit_handle(&h), 0);
  EXPECT_EQ(h, 0);
  /* The pointer put on handle 8 lands in the middle of its square. */
  EXPECT_EQ(__grobj_cursor_to_handle(-3, 8, 8, 16), 0);
  POINT p{0, 0}, z{f->px + f->pw + 3, f->py + f->ph + 3};
  GetCursorPos(&p);
  ClientToScreen(w, &z);
  EXPECT_EQ(p.x, z.x);
  EXPECT_EQ(p.y, z.y);
  EXPECT_EQ(__grobj_cursor_to_handle(-77, 8, 8, 16), 7500);
}

TEST_F(GraphicObjects, RepaintDrawsSelectedObjectsLast) {
  /* Two overlapping mock-ups: the selected one in the first slot, the
  ** other over the same cells in the second. */
  ASSERT_EQ(__grobj_put(w, level, -1, 5, 5, 10, 1, nullptr, __grobj_new_text('E', "", 1, "")), 1);
  ASSERT_EQ(__grobj_put(w, level, -2, 5, 5, 10, 1, nullptr, __grobj_new_text('T', "", 1, "")), 1);
  grobj_tab[__grobj_find(-1)]->text->selected = 1;
  /* The static text in a colour of the colour table other than the edit
  ** field's window colour. */
  const uint32_t fenster = px(GetSysColor(COLOR_WINDOW));
  int index = 0;
  while (index < 5 && px(zgr::farbtabelle(index)) == fenster) ++index;
  ASSERT_NE(px(zgr::farbtabelle(index)), fenster);
  grobj_tab[__grobj_find(-2)]->text->colour_index = index;
  Leinwand a(800, 400, RGB(1, 2, 3));
  __grobj_paint_window(w, a.dc, 8, 16);
  const GROBJ* e = grobj_tab[__grobj_find(-1)];
  EXPECT_EQ(a.at(e->px + e->pw / 2, e->py + e->ph / 2), fenster); /* the selected edit field on top */
}

TEST_F(GraphicObjects, ObjectMinusThousandHasNoHandles) {
  ASSERT_EQ(__grobj_put(w, level, -1000, 3, 3, 10, 2, nullptr, __grobj_new_text('T', "", 1, "")), 1);
  EXPECT_EQ(__grobj_select(w, -1000, 1, 8, 16), 0);
  GROBJ* o = grobj_tab[__grobj_find(-1000)];
  __grobj_mouse_move(w, o->px - 3, o->py - 3, 8, 16);
  int h = 5;
  EXPECT_EQ(__grobj_hit_handle(&h), 0);
  /* Its frame is hatched all round: a frame with handles leaves the corner solid. */
  Leinwand a(100, 60), b(100, 60);
  __grobj_sel_frame(1, a.dc, 20, 20, 40, 20, 1, RGB(255, 255, 255));
  __grobj_sel_frame(1, b.dc, 20, 20, 40, 20, 0, RGB(255, 255, 255));
  const uint32_t aktiv = px(GetSysColor(COLOR_ACTIVECAPTION));
  int weiss_a = 0, weiss_b = 0;
  for (int y = 14; y < 20; ++y)
    for (int x = 14; x < 20; ++x) {
      weiss_a += a.at(x, y) == 0xFFFFFFu;
      weiss_b += b.at(x, y) == 0xFFFFFFu;
    }
  EXPECT_GT(weiss_a, 0);
  EXPECT_EQ(weiss_b, 0);
  EXPECT_EQ(b.at(15, 15), aktiv);
}

/* A selection frame copies its hatched bars from drawings it keeps: the
** pixels are those of the bars drawn as lines, which a context with a
** scaling map mode (here one to one) still gets, for frames with and
** without handles, of many sizes (bars too short to keep among them), each
** drawn twice, under a clip of two rectangles as a repaint has it. */
TEST_F(GraphicObjects, SelectionFrameLooksAsItsLines) {
  struct Fall {
    int x, y, w, h, ohne_griffe;
  };
  const Fall faelle[] = {{20, 20, 80, 16, 0}, {20, 20, 80, 16, 1}, {15, 12, 41, 33, 0}, {30, 25, 7, 5, 0},
                         {30, 25, 3, 2, 1},   {10, 40, 131, 9, 0}, {8, 8, 150, 60, 1}};
  for (int runde = 0; runde < 2; ++runde) {
    for (const Fall& f : faelle) {
      Leinwand kopie(180, 90, RGB(1, 2, 3)), linien(180, 90, RGB(1, 2, 3));
      SetMapMode(linien.dc, MM_ANISOTROPIC);
      SetWindowExtEx(linien.dc, 1, 1, nullptr);
      SetViewportExtEx(linien.dc, 1, 1, nullptr);
      HRGN a = CreateRectRgn(0, 0, 180, 30), b = CreateRectRgn(40, 0, 70, 90);
      CombineRgn(a, a, b, RGN_OR);
      for (HDC dc : {kopie.dc, linien.dc}) {
        SelectClipRgn(dc, a);
        __grobj_sel_frame(1, dc, f.x, f.y, f.w, f.h, f.ohne_griffe, RGB(255, 255, 255));
        SelectClipRgn(dc, nullptr);
      }
      DeleteObject(a);
      DeleteObject(b);
      EXPECT_TRUE(kopie.gleich(linien, 180, 90)) << f.w << "x" << f.h << (f.ohne_griffe ? " without" : " with")
                                                 << " handles, round " << runde;
      int weiss = 0; /* the hatch shows */
      for (int x = 0; x < 180; ++x) weiss += kopie.at(x, f.y - 3) == 0xFFFFFFu;
      EXPECT_GT(weiss, 0) << f.w << "x" << f.h;
    }
  }
}

TEST_F(GraphicObjects, SelectedIdsMoveAndDelete) {
  ASSERT_EQ(__grobj_put(w, level, -12, 10, 2, 5, 1, nullptr, __grobj_new_text('E', "", 1, "")), 1);
  ASSERT_EQ(__grobj_put(w, level, -3, 10, 4, 5, 1, nullptr, __grobj_new_text('E', "", 1, "")), 1);
  ASSERT_EQ(__grobj_put(w, level, -7, 10, 6, 5, 1, knopf('B', ""), nullptr), 1);
  ASSERT_EQ(__grobj_put(w, level, -8, 10, 8, 5, 1, knopf('C', ""), nullptr), 1);
  grobj_tab[__grobj_find(-12)]->col = 10.5;
  for (int id : {-7, -12, -3}) __grobj_select(w, id, 1, 8, 16);
  int n = 0;
  char* t = __grobj_selected_ids(w, &n);
  EXPECT_STREQ(t, "12;3;7");
  EXPECT_EQ(n, 3);
  __xfree(t);
  EXPECT_EQ(__grobj_move_selected(w, 0, 2, 8, 16), 0);
  EXPECT_DOUBLE_EQ(grobj_tab[__grobj_find(-12)]->col, 12.5);
  EXPECT_DOUBLE_EQ(grobj_tab[__grobj_find(-8)]->col, 10);
  EXPECT_EQ(__grobj_select(w, 0, 0, 8, 16), 0);
  t = __grobj_selected_ids(w, &n);
  EXPECT_STREQ(t, "");
  EXPECT_EQ(n, 0);
  __xfree(t);
  EXPECT_EQ(__grobj_delete(-3, 8, 16), 0);
  EXPECT_EQ(__grobj_find(-3), -1);
  EXPECT_EQ(__grobj_delete(-3, 8, 16), 7500);
  EXPECT_EQ(__grobj_refresh(-3, 8, 16), 7500);
}

/* The run time hands cells to the layer's registry entries as (line
** height, cell width); with cells far from square a swapped pair would
** place and size every object wrongly. Each entry below draws its object:
** the drawn rectangle must be the one of these cells. */
TEST_F(GraphicObjects, RegistryEntriesTakeLineHeightThenCellWidth) {
  const int lh = 23, cw = 7;
  auto& g = zolm::graphics_services;
  GROBJ* b = setzen(6001, knopf('B', ""), 4, 2, 10, 1);
  GROBJ* c = setzen(6002, knopf('C', ""), 4, 4, 10, 1);
  void* st = g.grobj_new_control('B', "", 1.0, 0, 0, 0, -1, -1, -1, 0, 0, 9);
  ASSERT_NE(st, nullptr);
  ASSERT_EQ(g.grobj_put(w, level, -9, 20, 6, 8, 2, st, nullptr), 1);
  GROBJ* d = grobj_tab[__grobj_find(-9)];
  struct Fall {
    const char* name;
    GROBJ* o;
    std::function<void()> rufen;
  };
  const Fall faelle[] = {
      {"redraw", b, [&] { g.grobj_redraw(6001, lh, cw); }},
      {"set_disabled", b, [&] { g.grobj_set_disabled(6001, 1, lh, cw); }},
      {"set_focus", b, [&] { g.grobj_set_focus(6001, 1, lh, cw, 0, 7); }},
      {"set_pressed", b, [&] { g.grobj_set_pressed(6001, 1, lh, cw); }},
      {"redraw_changed", b, [&] {
         b->control->changed = 1;
         g.grobj_redraw_changed(6001, lh, cw);
       }},
      {"set_check", c, [&] { g.grobj_set_check(6002, 1, lh, cw); }},
      {"select", d, [&] { g.grobj_select(w, -9, 1, lh, cw); }},
      {"refresh", d, [&] { g.grobj_refresh(-9, lh, cw); }},
      {"move_selected", d, [&] { g.grobj_move_selected(w, 1, 2, lh, cw); }},
  };
  for (const Fall& f : faelle) {
    f.o->px = f.o->py = f.o->pw = f.o->ph = -1;
    f.rufen();
    const GRECT e = __grobj_rect(f.o, cw, lh);
    EXPECT_EQ(f.o->px, e.x) << f.name;
    EXPECT_EQ(f.o->py, e.y) << f.name;
    EXPECT_EQ(f.o->pw, e.w) << f.name;
    EXPECT_EQ(f.o->ph, e.h) << f.name;
  }
  /* The pointer goes onto the lower right handle of the rectangle drawn. */
  ASSERT_EQ(g.grobj_cursor_to_handle(-9, 8, lh, cw), 0);
  POINT p{0, 0};
  GetCursorPos(&p);
  ScreenToClient(w, &p);
  EXPECT_EQ(p.x, d->px + d->pw + 3);
  EXPECT_EQ(p.y, d->py + d->ph + 3);
}

TEST_F(GraphicObjects, DesignerCanvasMakesMarksAndMovesObjects) {
  /* The designer hands the caption over in the Windows character set
  ** already: it is kept as it is, not converted a second time. */
  __gobj_neu(4, "B", 3, 5, 1.0, 10.0, "Kn\xF6pfchen", "");
  __gobj_neu(6, "E", 5, 5, 1.0, 12.0, "Eingabe", "");
  const int b = __grobj_find(-4), e = __grobj_find(-6);
  ASSERT_GE(b, 0);
  ASSERT_GE(e, 0);
  EXPECT_STREQ(grobj_tab[b]->control->lines[0].text, "Kn\xF6pfchen");
  EXPECT_EQ(grobj_tab[b]->control->focus_frame, 0);
  __gobj_schieb(0, 1);
  int anzahl = 0;
  struct string liste = {0, 0, nullptr};
  __gobj_liste(&anzahl, &liste);
  EXPECT_EQ(anzahl, 2);
  EXPECT_EQ(std::string(liste.p, static_cast<size_t>(liste.len)), "4;6");
  __gobj_versatz(1, -2);
  EXPECT_DOUBLE_EQ(grobj_tab[b]->row, 4);
  EXPECT_DOUBLE_EQ(grobj_tab[e]->col, 3);
  int id = 0, sel = 0;
  __grobj_mouse_move(w, grobj_tab[e]->px + 3, grobj_tab[e]->py + 3, 8, 16);
  __gobj_maus(&id, &sel);
  EXPECT_EQ(id, 6);
  EXPECT_EQ(sel, 1);
  __gobj_weg(4);
  EXPECT_EQ(__grobj_find(-4), -1);
}

/* ---------------------------------------------------------------- mock-ups */

TEST_F(GraphicObjects, MockUps) {
  /* A static text whose attribute text has 34 characters: no frame. */
  TEXTOBJ* t = __grobj_new_text('T', std::string(29, ' ').append("JJJJJ").c_str(), 1, "");
  Leinwand a(60, 30);
  __grobj_draw_mockup(1, t, a.dc, 5, 5, 40, 16, 0, 16);
  EXPECT_EQ(a.at(5, 5), px(t->colour));
  std::free(t->text), std::free(t->attrib), std::free(t);
  /* With 35 characters and J at 29: a frame. */
  t = __grobj_new_text('T', std::string(29, ' ').append("J     ").c_str(), 1, "");
  Leinwand b(60, 30, RGB(1, 2, 3));
  __grobj_draw_mockup(1, t, b.dc, 5, 5, 40, 16, 0, 16);
  EXPECT_EQ(b.at(5, 5), 0u);
  std::free(t->text), std::free(t->attrib), std::free(t);
  /* A vertical scroll bar lower than two arrows: two halves, no thumb. */
  t = __grobj_new_text('O', "  V", 1, "");
  Leinwand c(40, 40), d(40, 40);
  __grobj_draw_mockup(1, t, c.dc, 0, 0, 17, 20, 0, 16);
  __grobj_arrow_button(1, d.dc, 0, 0, 17, 10, 0, 0);
  __grobj_arrow_button(1, d.dc, 0, 10, 17, 10, 1, 0);
  EXPECT_TRUE(c.gleich(d, 40, 40));
  std::free(t->text), std::free(t->attrib), std::free(t);
  /* A combo box four rows high is drawn one character high. */
  t = __grobj_new_text('L', "", 1, "");
  Leinwand e(80, 80, RGB(1, 2, 3));
  __grobj_draw_mockup(1, t, e.dc, 0, 0, 60, 68, 0, 16);
  EXPECT_EQ(e.at(30, 15), 0u);         /* the bottom of its outline */
  EXPECT_EQ(e.at(30, 30), 0x010203u); /* nothing below */
  std::free(t->text), std::free(t->attrib), std::free(t);
}

TEST_F(GraphicObjects, MockUpTrackMovesAwayFromTheWindowColour) {
  const int idx = COLOR_SCROLLBAR;
  const COLORREF alt = GetSysColor(idx);
  TEXTOBJ* t = __grobj_new_text('O', "  V", 1, "");
  const COLORREF fenster = t->colour;
  SetSysColors(1, &idx, &fenster);
  Leinwand c(40, 120);
  __grobj_draw_mockup(1, t, c.dc, 0, 0, 17, 100, 0, 16);
  const uint32_t spur = c.at(8, 70);
  const int y = (GetRValue(fenster) + GetGValue(fenster) + GetBValue(fenster)) / 3;
  const int d = y > 127 ? -32 : 32;
  EXPECT_EQ(spur, px(RGB(std::clamp(GetRValue(fenster) + d, 0, 255), std::clamp(GetGValue(fenster) + d, 0, 255),
                         std::clamp(GetBValue(fenster) + d, 0, 255))));
  SetSysColors(1, &idx, &alt);
  std::free(t->text), std::free(t->attrib), std::free(t);
}

/* ---------------------------------------------------------------- progress bars */

/* The core draws the bars (under the graphic objects of the window): a
** repaint of the window with its objects must keep them. */

TEST_F(GraphicObjects, ProgressBarIsDrawnRepaintedAndForgotten) {
  auto farbe = [](int n) { return static_cast<uint32_t>((zolm::palette[n][0] << 16) | (zolm::palette[n][1] << 8) | zolm::palette[n][2]); };
  /* Two colour pairs with backgrounds of their own. */
  int fg = 0, bg1 = 0, bg2 = 0, p2 = 0;
  zolm::farbpaar(1, &fg, &bg1);
  for (int p = 2; p <= 9 && !p2; ++p) {
    zolm::farbpaar(p, &fg, &bg2);
    if (farbe(bg2) != farbe(bg1)) p2 = p;
  }
  ASSERT_NE(p2, 0);
  __progress_draw(w, level, 0, 3, 2, 20, 25, 1, p2);
  __pump();
  const int links = __spalte_pix(2, level), oben = __zeile_pix(3, level);
  const int breite = 20 * font_brei;
  auto pruefen = [&](bool da) {
    const zolm_test::Png b = zolm_test::client_pixels(w);
    if (da) {
      EXPECT_EQ(b.at(links + 2, oben + 1), farbe(bg2));
      EXPECT_EQ(b.at(links + breite - 2, oben + 1), farbe(bg1));
      EXPECT_EQ(b.at(links - 1, oben + 1), 0u); /* the frame */
    } else {
      EXPECT_NE(b.at(links - 1, oben + 1), 0u);
    }
  };
  pruefen(true);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  __pump();
  pruefen(true);
  __progress_forget(w);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  __pump();
  pruefen(false);
}
