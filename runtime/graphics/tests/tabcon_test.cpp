/*
** Tab control records: the order string, captions with pictures and
** mnemonics, the style, and the geometry of header, page and outer
** rectangle, in this process on the headless display.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/registry.h"
#include "core/textscreen.h"
#include "graphics/tabcon.h"
#include "graphics/tests/umgebung.h"

using namespace zgr;

namespace {

char* texte(int nr) {
  switch (nr) {
    case 1: return const_cast<char*>("&Datei");
    case 2: return const_cast<char*>("Druck");
    case 3: return const_cast<char*>("@b13.bmp,Farben");
    default: return const_cast<char*>("");
  }
}

TEST(Tabcon, OrderStringCaptionsAndMnemonics) {
  gt::starten();
  Tabcon* t = tabcon_new(0, 7, texte, "1;2;3;12");
  EXPECT_EQ(t->style, 1) << "a style outside 1..3 is 1";
  ASSERT_EQ(t->count(), 4);
  EXPECT_EQ(t->tabs[3].number, 12);
  EXPECT_EQ(t->tabs[0].caption, "Datei");
  EXPECT_EQ(t->tabs[0].mnemonic, 0);
  EXPECT_EQ(t->tabs[1].mnemonic, 1) << "D is taken: Druck gets r";
  EXPECT_EQ(t->tabs[2].picture, "b13.bmp");
  EXPECT_EQ(t->tabs[2].caption, "Farben");
  EXPECT_EQ(tabcon_index(t, 2), 1);
  EXPECT_EQ(tabcon_index(t, 7), -1);
  tabcon_free(t);
  zo_tabcon = 3;
  t = tabcon_new(0, 0, texte, "5");
  EXPECT_EQ(t->style, 3) << "style 0 takes ZOLM_TABCONTROL";
  EXPECT_EQ(t->count(), 1);
  EXPECT_EQ(t->ring, 1);
  tabcon_free(t);
  zo_tabcon = 1;
}

TEST(Tabcon, GeometryAndFit) {
  gt::starten();
  Tabcon* t = tabcon_new(1, 1, texte, "1;2;3");
  t->row = 4;
  t->col = 3;
  t->width = 40;
  t->height = 10;
  t->per_row = 4;
  tabcon_rows(t);
  EXPECT_EQ(t->rows, 1);
  const GRECT P = tabcon_page_rect(t), H = tabcon_header_rect(t), O = tabcon_outer_rect(t);
  EXPECT_EQ(P.w, 40 * font_brei);
  EXPECT_EQ(P.h, 10 * (font_hoe + 1));
  EXPECT_EQ(H.y + H.h + 2, P.y) << "the header sits t pixels above the page";
  EXPECT_EQ(H.x, P.x - 2);
  EXPECT_EQ(O.h, P.h + H.h + 2 + 3);
  win::RECT gross{0, 0, 2000, 2000}, klein{0, 0, 100, 100};
  EXPECT_EQ(tabcon_fit(t, 24, 80, gross), 0);
  EXPECT_EQ(tabcon_fit(t, 12, 80, gross), -1) << "row + height beyond the window";
  EXPECT_EQ(tabcon_fit(t, 24, 80, klein), -2);
  /* Too low for the bottom margin: the margin goes, and the control is
  ** taken when it then ends at most one pixel below the window's bottom. */
  const int ohne_rand = O.y + O.h - 3;
  const struct {
    int unten, ergebnis;
  } faelle[] = {{ohne_rand, 0}, {ohne_rand - 1, 0}, {ohne_rand - 2, -2}};
  for (const auto& f : faelle) {
    t->bottom_margin = 1;
    win::RECT c{0, 0, 2000, f.unten};
    EXPECT_EQ(tabcon_fit(t, 24, 80, c), f.ergebnis) << "bottom " << f.unten << ", control " << O.y + O.h;
    if (f.ergebnis == 0) EXPECT_EQ(t->bottom_margin, 0);
  }
  tabcon_free(t);
}

TEST(Tabcon, AbandonedMenuCommandDiscardsTheNoWaitControls) {
  gt::starten();
  tabcon_hooks_install();
  Tabcon* ohne = tabcon_new(0, 1, texte, "1;2");
  ohne->wait = 0;
  Tabcon* mit = tabcon_new(0, 1, texte, "1;2");
  ASSERT_TRUE(tabcon_register(ohne));
  ASSERT_TRUE(tabcon_register(mit));
  zolm::graphics_services.tab_menu_cancel();
  int ohne_da = 0, mit_da = 0;
  for (Tabcon* t : tabcon_tab) ohne_da += t == ohne, mit_da += t == mit;
  EXPECT_EQ(ohne_da, 0) << "the no-wait control is unregistered and freed";
  EXPECT_EQ(mit_da, 1) << "a wait-mode control belongs to its running call";
  tabcon_unregister(mit);
  tabcon_free(mit);
}

/* Three window levels over the main window: the control's (1), its
** page's (2) and one more (3); a no-wait control on level 1 with two tabs
** side by side at the top of its window. */
Tabcon* ohne_warten_auf_ebenen() {
  gt::starten();
  tabcon_hooks_install();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(__window(0, 0, 10, 40, 1, 0, const_cast<char*>(""), 0), 1);
  Tabcon* t = tabcon_new(1, 1, texte, "1;2");
  t->wait = 0;
  t->window = zolm::wlevel[1].hwnd;
  t->page_open = 1;
  for (int i = 0; i < 2; ++i) {
    TabconTab& tab = t->tabs[static_cast<size_t>(i)];
    tab.x = 60 * i;
    tab.y = 0;
    tab.w = 50;
    tab.h = 20;
    tab.colour_pair = 4 + i;
  }
  EXPECT_TRUE(tabcon_register(t));
  return t;
}

void aufraeumen(Tabcon* t) {
  tabcon_unregister(t);
  tabcon_free(t);
  for (int l = 1; l <= 3; ++l) zolm::wlevel[l].wcall = 0;
  while (wtiefe > 0) __wclose(0);
}

/* A click on a tab of a no-wait control: while the page's window call has
** a window open above its page the click is the core's; else the tab
** switches with its page current. */
TEST(Tabcon, AClickOnANoWaitControlWaitsForItsPagesWindowCall) {
  Tabcon* t = ohne_warten_auf_ebenen();
  zolm::wlevel[2].wcall = 7;
  zolm::wlevel[3].wcall = 7;
  EXPECT_EQ(zolm::graphics_services.tab_mouse(t->window, 70, 10), 0);
  EXPECT_EQ(t->current, 0);
  EXPECT_EQ(wtiefe, 3);
  zolm::wlevel[3].wcall = 0;
  EXPECT_EQ(zolm::graphics_services.tab_mouse(t->window, 70, 10), 1);
  EXPECT_EQ(t->current, 1);
  EXPECT_EQ(wtiefe, 2) << "the page is the current level";
  aufraeumen(t);
}

/* The page's background is painted in the shown tab's colour pair, which
** its level records (a window closed above the page gives the page those
** colours back). */
TEST(Tabcon, ThePageLevelRecordsTheColourPairOfItsTab) {
  Tabcon* t = ohne_warten_auf_ebenen();
  win::HDC dc = win::GetDC(zolm::wlevel[2].hwnd);
  const win::RECT r{0, 0, 10, 10};
  for (int i : {1, 0}) {
    t->current = i;
    EXPECT_EQ(zolm::graphics_services.level_paint(1, dc, &r), 1);
    EXPECT_EQ(zolm::wlevel[2].farbe & 15, 4 + i);
  }
  win::ReleaseDC(zolm::wlevel[2].hwnd, dc);
  aufraeumen(t);
}

}  // namespace
