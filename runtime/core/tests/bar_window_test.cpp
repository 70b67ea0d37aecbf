/*
** The button bar, the status line, the main window's size and placement,
** and window activation with the window list, in this process on the
** headless display: a main window with 22 buttons, clicks and hovering on
** the bar, labels and icons from the label tables, the status line's panes
** and its incremental drawing, GR_MAINSIZE, GET_MAINSIZE, GR_MOVEWINDOW,
** and the system menu's window list.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"

namespace zolm {
/* The status line's font (fonts.cpp). */
extern win::HFONT statusfont;
}  // namespace zolm

using namespace win;

namespace {

const int kHeadless = (set_env("ZOLM_DISPLAY", "headless"), set_env("ZOLM_SCREEN", "1024x768"), 0);

class Bar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    static bool started = false;
    if (!started) {
      started = true;
      gr_maxicons = 22;
      gr_icon_right = 0;
      gr_center_icons = 0;
      gr_noiconstretch = 1;
      zolm_test::programm_starten("/opt/zolm/zolmtest");
      /* The program starts without status line; tests switch it on. */
      zolm::app_aktiv = 1;
    }
  }

  void SetUp() override {
    __wclear();
    zolm::clear_queues();
    windowpos_fl = 1;
    border_fl = 1;
    windmax = 50;
    wx = wy = 0;
    f10_fl = 1;
    zolm::app_aktiv = 1;
    for (int i = 0; i < 44; ++i) {
      funkma[i] = 0;
      funkte[i] = nullptr;
    }
    for (int& e : zo_enab) e = 1;
    zolm::icon_grau = 1;
    zolm::icon_rand = 0;
    /* F10 from a button of an earlier test asked for the menu of a window
    ** that has none, which leaves the system-key state set until the next
    ** activation: tips would stay hidden */
    zolm::system_taste = 0;
    zolm::assign_text(zo_iconhelptext_prefix, "", 0);
    __leiste_hover_weg();
    __icons(0, 0, funkte);
    __anzeig_icons(0);
    __anzeig_icons(6); /* the look may have changed: every button again */
    __pump();
    zolm::clear_queues();
  }

  void TearDown() override {
    for (int i = 1; i <= 43; ++i) __onfu(i, funkma, funkte, -1, nullptr);
    __wclear();
    __pump();
    zolm::clear_queues();
  }

  static std::vector<int> drain() {
    __pump();
    std::vector<int> codes;
    while (!zolm::queues_empty()) {
      int k = __next_key();
      if (k != 0) codes.push_back(k);
    }
    return codes;
  }

  static POINT screen(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  }
  static POINT slot_mitte(int slot) {
    return screen(zolm::haupt_hwnd, zolm::fkey_x(slot) + zolm::knopf_breite / 2, 4 + zolm::knopf_hoehe / 2);
  }
  static void klick(POINT p) {
    display::input_mouse_move(p.x, p.y);
    display::input_mouse_button(1, true, p.x, p.y);
    display::input_mouse_button(1, false, p.x, p.y);
    __pump();
  }
  /* The colour of a client pixel of a window, as 0xRRGGBB. */
  static uint32_t pixel(HWND w, int x, int y) {
    __pump();
    HWND top = GetAncestor(w, GA_ROOT);
    PixelView pv{};
    if (!display::window_surface(top, &pv)) return 0xFFFFFFFF;
    POINT p = screen(w, x, y);
    RECT r;
    GetWindowRect(top, &r);
    return pv.pixels[(p.y - r.top) * (pv.stride / 4) + (p.x - r.left)] & 0xFFFFFF;
  }
  static std::string dump() {
    __pump();
    return win::automation::dump_text();
  }
  static std::string zeile(const std::string& d, const std::string& start) {
    size_t p = d.find(start);
    if (p == std::string::npos) return std::string();
    return d.substr(p, d.find('\n', p) - p);
  }

  int funkma[44];
  char* funkte[44];
};

TEST_F(Bar, StandardIconsOfTheProgramsKeys) {
  EXPECT_GT(zolm::leiste_hoehe, 0);
  EXPECT_EQ(zolm::knopf_breite, gr_iconsize_x + 4);
  EXPECT_EQ(zolm::leiste_hoehe, zolm::knopf_hoehe + 8);
  const std::string d = dump();
  EXPECT_NE(d.find("buttonbar height " + std::to_string(zolm::leiste_hoehe) + " buttons 22"), std::string::npos) << d;
  /* g_func of the program: F1..F9 keys of functions 1..9, F11 of 11,
  ** Shift+F1 of 12 (entry 13), Shift+F3 of 13 (entry 15). */
  EXPECT_EQ(zeile(d, "    button 1 "), "    button 1 x " + std::to_string(zolm::fkey_x(1)) + " icon \"@F1.ICO\" flat")
      << d;
  EXPECT_NE(zeile(d, "    button 9 ").find("icon \"@F9.ICO\" flat"), std::string::npos);
  EXPECT_NE(zeile(d, "    button 10 ").find("empty"), std::string::npos);
  EXPECT_NE(zeile(d, "    button 11 ").find("icon \"@F11.ICO\""), std::string::npos);
  EXPECT_NE(zeile(d, "    button 13 ").find("icon \"@F12.ICO\""), std::string::npos);
  EXPECT_NE(zeile(d, "    button 15 ").find("icon \"@F13.ICO\""), std::string::npos);
  /* Default gaps: 2 before the first button, 9 more after each group of four. */
  EXPECT_EQ(zolm::fkey_x(1), 2);
  EXPECT_EQ(zolm::fkey_x(5), 4 * zolm::knopf_breite + 2 + 9);
  EXPECT_EQ(zolm::fkey_x(13), 12 * zolm::knopf_breite + 2 + 27);
  /* The F1 icon (a navy card) is drawn inside its button. */
  int navy = 0;
  for (int y = 4; y < 4 + zolm::knopf_hoehe; ++y) {
    for (int x = zolm::fkey_x(1); x < zolm::fkey_x(1) + zolm::knopf_breite; ++x) {
      if (pixel(zolm::haupt_hwnd, x, y) == 0x000080) ++navy;
    }
  }
  EXPECT_GT(navy, 50);
}

TEST_F(Bar, GapsRightAlignedButtonsAndToggleButtons) {
  RECT cr;
  GetClientRect(zolm::haupt_hwnd, &cr);
  const int w = zolm::knopf_breite;
  /* GR_ICONSPACE: gaps of the program's choosing before every button. */
  __gr_iconspace(0, 3);
  __gr_iconspace(5, 12);
  EXPECT_EQ(zolm::fkey_x(1), 3);
  EXPECT_EQ(zolm::fkey_x(4), 3 * w + 12);
  EXPECT_EQ(zolm::fkey_x(5), 4 * w + 24);
  /* GR_ICON_RIGHT: buttons from 21 on stand at the right edge. */
  __gr_icon_right(21);
  EXPECT_EQ(zolm::fkey_x(22), cr.right - (3 + w + 1));
  EXPECT_EQ(zolm::fkey_x(21), cr.right - 2 * (3 + w + 1));
  __gr_icon_right(0);
  zolm::knopf_abstaende_standard();
  EXPECT_EQ(zolm::fkey_x(5), 4 * w + 2 + 9);
  /* GR_ICONMODE 2: a toggle button drawn pressed; a click flips it and
  ** still queues its key; mode 1 makes it an ordinary button again. */
  __icon_mode(3, 2);
  EXPECT_NE(zeile(dump(), "    button 3 ").find("pressed"), std::string::npos);
  klick(slot_mitte(3));
  EXPECT_EQ(drain(), std::vector<int>{1061});
  EXPECT_EQ(zeile(dump(), "    button 3 ").find("pressed"), std::string::npos);
  __sleep(600); /* no double click; the popup label shows over the bar now */
  klick(slot_mitte(3));
  EXPECT_EQ(drain(), std::vector<int>{1061});
  EXPECT_NE(zeile(dump(), "    button 3 ").find("pressed"), std::string::npos) << dump();
  __icon_mode(3, 1);
  EXPECT_EQ(zeile(dump(), "    button 3 ").find("pressed"), std::string::npos);
  __icon_mode(30, 2); /* no such slot */
}

TEST_F(Bar, ClickQueuesTheButtonsKey) {
  klick(slot_mitte(3));
  klick(slot_mitte(13));
  klick(slot_mitte(22));
  EXPECT_EQ(drain(), (std::vector<int>{1061, 1084, 1093}));
  /* Pressed, moved away and released: nothing. */
  POINT p = slot_mitte(4), q = screen(zolm::haupt_hwnd, 400, 300);
  display::input_mouse_move(p.x, p.y);
  display::input_mouse_button(1, true, p.x, p.y);
  display::input_mouse_move(q.x, q.y);
  display::input_mouse_button(1, false, q.x, q.y);
  __pump();
  EXPECT_TRUE(drain().empty());
  /* Slot 10 while F10 belongs to the menu bar queues no key. */
  f10_fl = 0;
  klick(slot_mitte(10));
  EXPECT_TRUE(drain().empty());
  f10_fl = 1;
  klick(slot_mitte(10));
  EXPECT_EQ(drain(), std::vector<int>{1068});
}

TEST_F(Bar, LabelsOfTheKeyTableAndTheKeyStatement) {
  __onfu(2, funkma, funkte, 11, const_cast<char*>("@F5.ICO,Suchen"));
  __onfu(4, funkma, funkte, 12, const_cast<char*>("Neu"));
  __onfu(36, funkma, funkte, 13, const_cast<char*>(OEM("Zwölf")));
  __icons(0, 0, funkte);
  __anzeig_icons(0);
  std::string d = dump();
  EXPECT_NE(zeile(d, "    button 2 ").find("icon \"@F5.ICO\""), std::string::npos) << d;
  EXPECT_NE(zeile(d, "    button 4 ").find("text \"NEU\""), std::string::npos) << d;
  EXPECT_NE(zeile(d, "    button 21 ").find("text \"ZWÖLF\""), std::string::npos) << d;
  /* KEY changes a label; the bar shows it at the next drawing. */
  __onfu(4, funkma, funkte, -2, const_cast<char*>("Alt"));
  __anzeig_icons(0);
  EXPECT_NE(zeile(dump(), "    button 4 ").find("text \"ALT\""), std::string::npos);
  /* Unbound: the standard icon again. */
  __onfu(4, funkma, funkte, -1, const_cast<char*>(""));
  __anzeig_icons(0);
  EXPECT_NE(zeile(dump(), "    button 4 ").find("icon \"@F4.ICO\""), std::string::npos);
  /* A table entry changed behind the bar's back shows once its slot is
  ** marked: slots 21..24 by their own numbers as by their entries 36..39. */
  funkma[37] = 14;
  funkte[37] = strdup("Rechts");
  funkma[36] = 15;
  funkte[36] = strdup("Links");
  __icons(0, 22, funkte);
  __anzeig_icons(0);
  EXPECT_NE(zeile(dump(), "    button 22 ").find("text \"RECHTS\""), std::string::npos) << dump();
  __icons(0, 36, funkte);
  __anzeig_icons(0);
  EXPECT_NE(zeile(dump(), "    button 21 ").find("text \"LINKS\""), std::string::npos) << dump();
}

/* A 32 x 32 icon file of 24 bits whose pixel (x, y) is blue inside the
** top-left w x h pixels and red outside them. */
std::string icon_datei(int w, int h) {
  auto put16 = [](std::string& v, size_t at, unsigned x) {
    v[at] = static_cast<char>(x & 0xFF);
    v[at + 1] = static_cast<char>((x >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& v, size_t at, uint32_t x) {
    put16(v, at, x & 0xFFFF);
    put16(v, at + 2, x >> 16);
  };
  const size_t bild = 40 + 32 * 32 * 3 + 32 * 4;
  std::string v(6 + 16 + bild, '\0');
  put16(v, 2, 1);
  put16(v, 4, 1);
  v[6] = v[7] = 32;
  put16(v, 6 + 4, 1);
  put16(v, 6 + 6, 24);
  put32(v, 6 + 8, static_cast<uint32_t>(bild));
  put32(v, 6 + 12, 22);
  put32(v, 22, 40);
  put32(v, 22 + 4, 32);
  put32(v, 22 + 8, 64);
  put16(v, 22 + 12, 1);
  put16(v, 22 + 14, 24);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const size_t p = 62 + static_cast<size_t>(31 - y) * 96 + 3 * static_cast<size_t>(x);
      const bool innen = x < w && y < h;
      v[p] = static_cast<char>(innen ? 0xFF : 0x00);     /* blue */
      v[p + 2] = static_cast<char>(innen ? 0x00 : 0xFF); /* red */
    }
  }
  return v;
}

TEST_F(Bar, AProgramsOwnIconShowsItsTopLeftCorner) {
  /* Icons made for the bar keep their picture in the top-left
  ** gr_iconsize_x x gr_iconsize_y pixels of the icon; the rest of the
  ** icon is not shown. */
  const std::string dir = temp_directory() + "/zolm_bar_icon_" + std::to_string(current_process_id());
  make_directory(dir);
  std::ofstream(native_path(dir + "/eigen.ico"), std::ios::binary) << icon_datei(gr_iconsize_x, gr_iconsize_y);
  const std::string vorher = current_directory();
  change_directory(dir);
  __onfu(6, funkma, funkte, 11, const_cast<char*>("@EIGEN.ICO,Eigenes"));
  __icons(0, 0, funkte);
  __anzeig_icons(0);
  change_directory(vorher);
  remove_file(dir + "/eigen.ico");
  remove_directory(dir);
  EXPECT_NE(zeile(dump(), "    button 6 ").find("icon \"@EIGEN.ICO\" flat"), std::string::npos) << dump();
  int blau = 0, rot = 0;
  for (int y = 4; y < 4 + zolm::knopf_hoehe; ++y) {
    for (int x = zolm::fkey_x(6); x < zolm::fkey_x(6) + zolm::knopf_breite; ++x) {
      const uint32_t c = pixel(zolm::haupt_hwnd, x, y);
      blau += c == 0x0000FF;
      rot += c == 0xFF0000;
    }
  }
  EXPECT_GT(blau, 100);
  EXPECT_EQ(rot, 0);
}

TEST_F(Bar, DisabledFunctionsAndSpecialModes) {
  zo_enab[11] = 0;
  __icons_enab(11);
  EXPECT_NE(zeile(dump(), "    button 11 ").find("empty"), std::string::npos);
  zo_enab[11] = 1;
  __icons_enab(11);
  EXPECT_NE(zeile(dump(), "    button 11 ").find("@F11.ICO"), std::string::npos);
  __anzeig_icons(1);
  std::string d = dump();
  for (int i = 1; i <= 22; ++i) EXPECT_NE(zeile(d, "    button " + std::to_string(i) + " ").find("empty"), std::string::npos);
  __anzeig_icons(5);
  d = dump();
  EXPECT_NE(zeile(d, "    button 1 ").find("@PRNTR.ICO"), std::string::npos) << d;
  EXPECT_NE(zeile(d, "    button 3 ").find("@F3.ICO"), std::string::npos);
  EXPECT_NE(zeile(d, "    button 11 ").find("@F11.ICO"), std::string::npos);
  EXPECT_NE(zeile(d, "    button 5 ").find("empty"), std::string::npos);
  EXPECT_EQ(d.find(" missing"), std::string::npos) << "every built-in icon is found";
  /* Help-text table: only texts, the print-screen button and slot 10. */
  __onselfu(7, const_cast<char*>("Sieben"));
  __icons(1, 0, nullptr);
  __anzeig_icons(0);
  d = dump();
  EXPECT_NE(zeile(d, "    button 7 ").find("text \"SIEBEN\""), std::string::npos) << d;
  EXPECT_NE(zeile(d, "    button 1 ").find("empty"), std::string::npos);
  EXPECT_NE(zeile(d, "    button 11 ").find("@F11.ICO"), std::string::npos);
  __onselfu(7, nullptr);
}

TEST_F(Bar, HoverRaisesAndShowsThePopupLabel) {
  __onfu(5, funkma, funkte, 11, const_cast<char*>("@F5.ICO,Suchen"));
  __icons(0, 0, funkte);
  __anzeig_icons(0);
  zolm::assign_text(zo_iconhelptext_prefix, "F%: ", 4);
  POINT p = slot_mitte(5);
  display::input_mouse_move(p.x, p.y);
  std::string d = dump();
  EXPECT_NE(zeile(d, "    button 5 ").find("raised"), std::string::npos) << d;
  EXPECT_NE(zeile(d, "    button 6 ").find("flat"), std::string::npos);
  EXPECT_NE(d.find("tip slot 5 \" F5: Suchen \""), std::string::npos) << d;
  /* A standard function's text; Shift keys count from 1 again. */
  p = slot_mitte(13);
  display::input_mouse_move(p.x, p.y);
  d = dump();
  EXPECT_NE(d.find("tip slot 13 \" Shift/F1: Eingabe-Ende \""), std::string::npos) << d;
  /* Grey look: only the button under the mouse keeps its colours. */
  zolm::icon_grau = 2;
  __anzeig_icons(6);
  p = slot_mitte(1);
  display::input_mouse_move(p.x, p.y);
  __pump();
  int navy1 = 0, navy_other = 0;
  for (int y = 4; y < 4 + zolm::knopf_hoehe; ++y) {
    for (int x = 0; x < zolm::knopf_breite; ++x) {
      if (pixel(zolm::haupt_hwnd, zolm::fkey_x(1) + x, y) == 0x000080) ++navy1;
      if (pixel(zolm::haupt_hwnd, zolm::fkey_x(2) + x, y) == 0xFFFF00) ++navy_other;
    }
  }
  EXPECT_GT(navy1, 0);
  EXPECT_EQ(navy_other, 0); /* F2's yellow is grey while the mouse is elsewhere */
  /* Off the bar the label goes. */
  POINT q = screen(zolm::haupt_hwnd, 400, 300);
  display::input_mouse_move(q.x, q.y);
  EXPECT_EQ(dump().find("    tip slot"), std::string::npos);
}

TEST_F(Bar, StatusLinePanesAndIncrementalDrawing) {
  ASSERT_EQ(__gr_stat(1), 1);
  __pump();
  /* The window grew by the status line below the grid. */
  RECT c;
  GetClientRect(zolm::haupt_hwnd, &c);
  EXPECT_EQ(zolm::status_hoehe, __status_hoehe());
  EXPECT_GT(zolm::status_hoehe, 0);
  EXPECT_EQ(c.bottom, zolm::haupt_zeilen * (font_hoe + 1) + zolm::leiste_hoehe + zolm::status_hoehe);
  __mess(const_cast<char*>("Hallo Welt"));
  __zo_status_text(__konst(";12:00;Kunde"));
  __stat_einfg(1);
  std::string d = dump();
  const std::string s = zeile(d, "  statusline ");
  EXPECT_NE(s.find("message \"Hallo Welt\" pane \"12:00\" pane \"Kunde\" NUM "), std::string::npos) << d;
  EXPECT_NE(s.find(" Einfg"), std::string::npos) << s;
  EXPECT_NE(s.find(" h " + std::to_string(__status_hoehe())), std::string::npos) << s;
  /* Paint over the message pane: the same message does not redraw it,
  ** another one does. */
  HWND st = FindWindowExA(zolm::haupt_hwnd, nullptr, "status_wnd", nullptr);
  ASSERT_TRUE(st);
  HDC dc = GetDC(st);
  HBRUSH rot = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{8, 6, 30, 12};
  FillRect(dc, &r, rot);
  ReleaseDC(st, dc);
  __mess(const_cast<char*>("Hallo Welt"));
  EXPECT_EQ(pixel(st, 10, 8), 0xFF0000u);
  __mess(const_cast<char*>("Anders"));
  EXPECT_NE(pixel(st, 10, 8), 0xFF0000u);
  /* A message longer than 160 characters is cut to them; wider than its
  ** pane even in narrowed letters, the dump says it was cut at the edge. */
  __mess(std::string(200, 'x').c_str());
  EXPECT_NE(dump().find("message \"" + std::string(160, 'x') + "\" cut pane"), std::string::npos) << dump();
  /* A clock that changes in digits only redraws its own pane. */
  RECT sr;
  GetClientRect(st, &sr);
  dc = GetDC(st);
  RECT ganz{sr.right / 2, 6, sr.right, 12};
  FillRect(dc, &ganz, rot);
  ReleaseDC(st, dc);
  __zo_status_text(__konst(";12:01;Kunde"));
  int rot_rest = 0;
  for (int x = sr.right / 2; x < sr.right; ++x) rot_rest += pixel(st, x, 8) == 0xFF0000u;
  EXPECT_GT(rot_rest, 0);       /* the unchanged panes were left alone */
  EXPECT_LT(rot_rest, sr.right / 2); /* the clock pane was drawn again */
  DeleteObject(rot);
  /* Heights: cells of 12 give 22 pixels, cells of 16 give 23. */
  const int fh = font_hoe;
  font_hoe = 12;
  EXPECT_EQ(__status_hoehe(), 22);
  font_hoe = 16;
  EXPECT_EQ(__status_hoehe(), 23);
  font_hoe = fh;
  __zo_status_text(__konst(""));
  __stat_einfg(0);
  __gr_stat(0);
  __pump();
  EXPECT_EQ(zolm::status_hoehe, 0);
  EXPECT_FALSE(FindWindowExA(zolm::haupt_hwnd, nullptr, "status_wnd", nullptr));
}

/* The lowest row a text's glyphs reach when drawn at y 0 in a font,
** with room all round. */
int lowest_ink_row(HFONT font, const char* text) {
  HDC dc = CreateCompatibleDC(nullptr);
  const int w = 300, h = 120;
  HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
  HGDIOBJ old_bm = SelectObject(dc, bm), old_font = SelectObject(dc, font);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 20, text, static_cast<int>(std::strlen(text)));
  gdi_flush(dc);
  int lowest = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) lowest = y - 20;
  SelectObject(dc, old_font);
  SelectObject(dc, old_bm);
  DeleteObject(bm);
  DeleteDC(dc);
  return lowest;
}

TEST_F(Bar, DescendersOfTheStatusMessageShowWhole) {
  /* The message pane's clip must hold the font's whole cell: its bottom row
  ** carries the feet of g, j, p, q and y. */
  ASSERT_EQ(__gr_stat(1), 1);
  __pump();
  HWND st = FindWindowExA(zolm::haupt_hwnd, nullptr, "status_wnd", nullptr);
  ASSERT_TRUE(st);
  RECT sr;
  GetClientRect(st, &sr);
  const int x0 = 8, x1 = 80; /* inside the message pane, left of the other panes */
  auto rows_of = [&](const char* message) {
    __mess(const_cast<char*>(message));
    __pump();
    std::vector<uint32_t> v;
    for (int y = 0; y < sr.bottom; ++y)
      for (int x = x0; x < x1; ++x) v.push_back(pixel(st, x, y));
    return v;
  };
  const std::vector<uint32_t> with = rows_of("gjpqy"), without = rows_of("");
  int lowest = -1;
  for (size_t i = 0; i < with.size(); ++i)
    if (with[i] != without[i]) lowest = static_cast<int>(i) / (x1 - x0);
  ASSERT_TRUE(zolm::statusfont);
  EXPECT_EQ(lowest - (3 + 2), lowest_ink_row(zolm::statusfont, "gjpqy")) << "the text starts 2 pixels into the pane";
  __mess(const_cast<char*>(""));
  __gr_stat(0);
  __pump();
}

TEST_F(Bar, LockKeysShowTheirLabelsInTheStatusLine) {
  ASSERT_EQ(__gr_stat(1), 1);
  __pump();
  /* Only the three key-state panes: no message, no text pane. */
  __mess(const_cast<char*>(""));
  __zo_status_text(__konst(";"));
  HWND st = FindWindowExA(zolm::haupt_hwnd, nullptr, "status_wnd", nullptr);
  ASSERT_TRUE(st);
  RECT sr;
  GetClientRect(st, &sr);
  /* Black pixels below the top line: the labels (the frames are grey and white). */
  auto schwarz = [&]() {
    int n = 0;
    for (int y = 2; y < sr.bottom; ++y) {
      for (int x = 0; x < sr.right; ++x) n += pixel(st, x, y) == 0x000000u;
    }
    return n;
  };
  auto lock_taste = [](unsigned vk, unsigned scan) {
    display::input_key(vk, scan, false, true);
    display::input_key(vk, scan, false, false);
    __pump();
    drain();
  };
  EXPECT_NE(zeile(dump(), "  statusline ").find("NUM off CAPS off SCR off"), std::string::npos) << dump();
  EXPECT_EQ(schwarz(), 0);
  /* Num Lock on: its pane gets its label as the key is released. */
  lock_taste(VK_NUMLOCK, 0x45);
  EXPECT_NE(zeile(dump(), "  statusline ").find("NUM on CAPS off SCR off"), std::string::npos) << dump();
  const int num = schwarz();
  EXPECT_GT(num, 0);
  lock_taste(VK_CAPITAL, 0x3A);
  EXPECT_NE(zeile(dump(), "  statusline ").find("NUM on CAPS on SCR off"), std::string::npos) << dump();
  EXPECT_GT(schwarz(), num);
  /* Both off again: the labels go. */
  lock_taste(VK_NUMLOCK, 0x45);
  lock_taste(VK_CAPITAL, 0x3A);
  EXPECT_EQ(schwarz(), 0);
  __zo_status_text(__konst(""));
  __gr_stat(0);
  __pump();
}

TEST_F(Bar, MainSizeInCells) {
  const int rows = zolm::haupt_zeilen, cols = zolm::haupt_spalten;
  EXPECT_EQ(__gr_mainsize(rows, cols, 0, 0, -9999, -9999), 1); /* unchanged: nothing */
  EXPECT_EQ(__gr_mainsize(0, 90, 0, 0, -9999, -9999), 1);
  EXPECT_EQ(zolm::haupt_zeilen, rows);
  ASSERT_EQ(__gr_mainsize(30, 100, 0, 0, -9999, -9999), 1);
  __pump();
  EXPECT_EQ(zolm::haupt_zeilen, 30);
  EXPECT_EQ(zolm::haupt_spalten, 100);
  EXPECT_EQ(gr_mainsize_y, 30);
  RECT r, c;
  GetWindowRect(zolm::haupt_hwnd, &r);
  GetClientRect(zolm::haupt_hwnd, &c);
  /* The cells shrank until the window fits the screen from its place. */
  EXPECT_LE(r.right, 1024);
  EXPECT_LE(r.bottom, 768);
  EXPECT_EQ(c.right, 100 * font_brei);
  EXPECT_EQ(c.bottom, 30 * (font_hoe + 1) + zolm::leiste_hoehe + zolm::status_hoehe);
  EXPECT_GE(__get_mainsize(1), 30 * (font_hoe + 1));
  EXPECT_EQ(__get_mainsize(2), 100 * font_brei);
  EXPECT_EQ(__get_maincoordinate(2), static_cast<double>(__get_mainsize(1) / (font_hoe + 1) + 1));
  EXPECT_NE(win::automation::dump_text().find("level 0 current title \"ZOLMTEST\" row 1 column 1 rows 30 columns 100"),
            std::string::npos);
  /* A given size and place. */
  ASSERT_EQ(__gr_mainsize(24, 80, 500, 700, 20, 30), 1);
  __pump();
  GetWindowRect(zolm::haupt_hwnd, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(zolm::haupt_spalten, 80);
}

/* A grid enlarged for a while shrinks the cells to fit the screen; the grid
** of before brings back the window's own size and cells (those a size in
** pixels or the user gave it), not the shrunk ones. */
TEST_F(Bar, MainSizeBackGivesTheOwnCells) {
  ASSERT_EQ(__gr_mainsize(23, 80, 0, 0, -9999, -9999), 1);
  ASSERT_EQ(__gr_mainsize(22, 80, 753, 888, 7, 68), 1);
  __pump();
  RECT eigen;
  GetWindowRect(zolm::haupt_hwnd, &eigen);
  const int hoe = font_hoe, brei = font_brei;
  struct Fall {
    int zeilen, spalten;
    bool gezogen; /* the user resizes the window while the grid is enlarged */
  };
  const Fall faelle[] = {{24, 80, false}, {30, 100, false}, {24, 80, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.zeilen) + "x" + std::to_string(f.spalten) + (f.gezogen ? " resized" : ""));
    ASSERT_EQ(__gr_mainsize(f.zeilen, f.spalten, 0, 0, -9999, -9999), 1);
    __pump();
    EXPECT_LT(font_hoe, hoe) << "the enlarged grid did not need smaller cells";
    int hoe_danach = hoe, brei_danach = brei;
    if (f.gezogen) {
      RECT r;
      GetWindowRect(zolm::haupt_hwnd, &r);
      MoveWindow(zolm::haupt_hwnd, r.left, r.top, r.right - r.left - 100, r.bottom - r.top - 150, TRUE);
      __pump();
      hoe_danach = font_hoe;
      brei_danach = font_brei;
    }
    ASSERT_EQ(__gr_mainsize(22, 80, 0, 0, -9999, -9999), 1);
    __pump();
    EXPECT_EQ(font_hoe, hoe_danach);
    EXPECT_EQ(font_brei, brei_danach);
    RECT r;
    GetWindowRect(zolm::haupt_hwnd, &r);
    EXPECT_EQ(r.left, eigen.left);
    EXPECT_EQ(r.top, eigen.top);
    if (!f.gezogen) {
      EXPECT_EQ(r.right - r.left, eigen.right - eigen.left);
      EXPECT_EQ(r.bottom - r.top, eigen.bottom - eigen.top);
    }
    EXPECT_EQ(zolm::pixel_y_rest, r.bottom - r.top);
    /* the own size again for the next case */
    MoveWindow(zolm::haupt_hwnd, eigen.left, eigen.top, eigen.right - eigen.left, eigen.bottom - eigen.top, TRUE);
    __pump();
  }
}

TEST_F(Bar, MoveWindowInCells) {
  __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Fenster"), 0);
  zolm::Level& l = zolm::wlevel[1];
  ASSERT_TRUE(l.hwnd);
  RECT vorher;
  GetWindowRect(l.hwnd, &vorher);
  /* Row and column 0 centre the window; rows 0 keep its height. */
  __move_window(0, 0, 0, 0);
  EXPECT_EQ(l.oben, (zolm::haupt_zeilen - 10) / 2 + 1);
  EXPECT_EQ(l.links, (zolm::haupt_spalten - 40) / 2 + 1);
  RECT r;
  GetWindowRect(l.hwnd, &r);
  EXPECT_EQ(r.bottom - r.top, vorher.bottom - vorher.top);
  __move_window(3, 5, 12, 0);
  GetWindowRect(l.hwnd, &r);
  const zolm::WGeo* g0 = zolm::wgeo(0);
  EXPECT_EQ(r.top, g0->y + 2 * (font_hoe + 1) + zolm::haupt_titelhoehe());
  EXPECT_EQ(r.left, g0->x + 4 * font_brei + 2 + zolm::zentrier_x);
  EXPECT_EQ(r.bottom - r.top, 12 * (font_hoe + 1) + zolm::wgeo(1)->rahmen_h);
  EXPECT_EQ(l.zeilen, 12);
  EXPECT_EQ(l.spalten, 40);
  /* On the main window row and column are pixels. */
  __wclose(1);
  __pump();
  RECT m;
  GetWindowRect(zolm::haupt_hwnd, &m);
  __move_window(40, 50, 0, 0);
  RECT m2;
  GetWindowRect(zolm::haupt_hwnd, &m2);
  EXPECT_EQ(m2.left, 50);
  EXPECT_EQ(m2.top, 40);
  EXPECT_EQ(m2.right - m2.left, m.right - m.left);
  MoveWindow(zolm::haupt_hwnd, m.left, m.top, m.right - m.left, m.bottom - m.top, TRUE);
}

TEST_F(Bar, WindowListInTheSystemMenu) {
  const char* titel[] = {"Eins", "Zwei", "Drei"};
  for (int i = 0; i < 3; ++i) {
    wx = wy = 2 + 3 * i;
    __window(0, 0, 5, 20, 1, 0, const_cast<char*>(titel[i]), 0);
    zolm::wlevel[wtiefe].wcall = wtiefe;
    zolm::wlevel[wtiefe].weitere_marke = 1;
    if (__wliste_anfuegen(zolm::wlevel[wtiefe].hwnd)) __wmenue(0);
  }
  HMENU m = GetSystemMenu(zolm::haupt_hwnd, FALSE);
  char t[64] = {};
  GetMenuStringA(m, 1811, t, sizeof t, MF_BYCOMMAND);
  EXPECT_STREQ(t, "&1 Eins");
  GetMenuStringA(m, 1813, t, sizeof t, MF_BYCOMMAND);
  EXPECT_STREQ(t, "&3 Drei");
  EXPECT_TRUE(GetMenuState(m, 1810, MF_BYCOMMAND) & MF_SEPARATOR);
  EXPECT_NE(win::automation::dump_text().find("1812 \"&2 Zwei\""), std::string::npos);
  /* Choosing an item activates its window's level. */
  drain();
  SendMessageA(zolm::haupt_hwnd, WM_SYSCOMMAND, 1811, 0);
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(drain(), std::vector<int>{5009});
  /* The current level's window: nothing to do. */
  EXPECT_EQ(__wakt_hwnd(zolm::wlevel[1].hwnd, 0), 1);
  EXPECT_TRUE(drain().empty());
  /* A disabled window is refused. */
  EnableWindow(zolm::wlevel[2].hwnd, FALSE);
  EXPECT_EQ(__wakt_hwnd(zolm::wlevel[2].hwnd, 0), 0);
  EnableWindow(zolm::wlevel[2].hwnd, TRUE);
  /* A listed window that closes leaves the list; the rest are numbered again. */
  __wliste_entfernen(zolm::wlevel[2].hwnd);
  __wmenue(1);
  GetMenuStringA(m, 1812, t, sizeof t, MF_BYCOMMAND);
  EXPECT_STREQ(t, "&2 Drei");
  EXPECT_EQ(GetMenuState(m, 1813, MF_BYCOMMAND), static_cast<UINT>(-1));
  __wliste_entfernen(zolm::wlevel[1].hwnd);
  __wliste_entfernen(zolm::wlevel[3].hwnd);
  __wmenue(1);
  EXPECT_EQ(GetMenuState(m, 1810, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(Bar, TheModalBarrierDecidesWhatAClickMakesCurrent) {
  /* Level 1 was opened by a window call and rests; level 2 is a plain
  ** window without input; level 3 runs a mask and is current. */
  const char* titel[] = {"Aufruf", "Ohne", "Maske"};
  for (int i = 0; i < 3; ++i) {
    wx = wy = 2 + 3 * i;
    __window(0, 0, 5, 20, 1, 0, const_cast<char*>(titel[i]), 0);
  }
  zolm::Level* l = zolm::wlevel;
  l[1].eingabe_art = 1;
  l[1].wcall = 1;
  l[1].weitere_marke = 1;
  l[3].weitere_marke = 1;
  ASSERT_EQ(wtiefe, 3);
  drain();
  /* Below the mask, a window without a window call stays where it is,
  ** whether clicked or asked for by the run time; so does the main window. */
  struct Fall {
    HWND fenster;
    int modus;
  } bleibt[] = {{l[2].hwnd, 0}, {l[2].hwnd, 1}, {zolm::haupt_hwnd, 0}, {zolm::haupt_hwnd, 1}};
  for (const Fall& f : bleibt) {
    EXPECT_EQ(__wakt_hwnd(f.fenster, f.modus), 1);
    EXPECT_EQ(wtiefe, 3) << f.modus;
    EXPECT_TRUE(drain().empty());
  }
  /* The window-call level comes up: its mask learns of it by 5009. */
  EXPECT_EQ(__wakt_hwnd(l[1].hwnd, 0), 1);
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(drain(), std::vector<int>{5009});
  /* From there a click on the mask's window leads back to the mask. */
  EXPECT_EQ(__wakt_hwnd(l[3].hwnd, 0), 1);
  EXPECT_EQ(wtiefe, 3);
  EXPECT_EQ(wq_tiefe, 0);
  EXPECT_EQ(drain(), std::vector<int>{5009});
  /* A window that belongs to no level is refused. */
  HWND fremd = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(__wakt_hwnd(fremd, 0), 0);
  DestroyWindow(fremd);
}

TEST_F(Bar, TheShowStateAtTheEndDecidesWhatTheFileKeeps) {
  const std::string dir = temp_directory() + "/zolm_bar_ini_" + std::to_string(current_process_id());
  make_directory(dir);
  set_env("ZOLMINI", dir);
  RECT vorher;
  GetWindowRect(zolm::haupt_hwnd, &vorher);
  auto wert = [&](const char* key) {
    STRING n = __hinit(0);
    __get_ininame(n);
    char buf[64] = {};
    GetPrivateProfileStringA("zolm", key, "", buf, sizeof buf, std::string(n->p, n->len).c_str());
    return std::string(buf);
  };
  /* Minimised: "sizemax" 0, the size of the normal window and its place. */
  ShowWindow(zolm::haupt_hwnd, SW_MINIMIZE);
  __pump();
  ASSERT_TRUE(IsIconic(zolm::haupt_hwnd));
  __ini_schreiben();
  EXPECT_EQ(wert("sizemax"), "0");
  EXPECT_EQ(wert("pixel_x"), std::to_string(zolm::pixel_x_rest));
  EXPECT_EQ(wert("pixel_y"), std::to_string(zolm::pixel_y_rest));
  EXPECT_EQ(wert("mainpos_x"), std::to_string(gr_mainpos_x));
  /* Maximised: "sizemax" 1. */
  ShowWindow(zolm::haupt_hwnd, SW_RESTORE);
  ShowWindow(zolm::haupt_hwnd, SW_MAXIMIZE);
  __pump();
  ASSERT_TRUE(IsZoomed(zolm::haupt_hwnd));
  __ini_schreiben();
  EXPECT_EQ(wert("sizemax"), "1");
  /* Restored by the user: the next start is normal again. */
  ShowWindow(zolm::haupt_hwnd, SW_RESTORE);
  __pump();
  __ini_schreiben();
  EXPECT_EQ(wert("sizemax"), "0");
  MoveWindow(zolm::haupt_hwnd, vorher.left, vorher.top, vorher.right - vorher.left, vorher.bottom - vorher.top, TRUE);
  __pump();
  for (const auto& e : find_files(dir, "*")) remove_file(dir + "/" + e.name);
  remove_directory(dir);
  unset_env("ZOLMINI");
}

/* The restored size is the size of the window in its normal state: kept
** while the window is maximised, and the window comes back to it when it is
** restored (the configuration file writes it as "pixel_x_rest" and
** "pixel_y_rest"). */
TEST_F(Bar, AMaximisedWindowComesBackToTheRestoredSizeItKept) {
  ASSERT_FALSE(IsZoomed(zolm::haupt_hwnd));
  RECT normal;
  GetWindowRect(zolm::haupt_hwnd, &normal);
  EXPECT_EQ(zolm::pixel_x_rest, normal.right - normal.left);
  EXPECT_EQ(zolm::pixel_y_rest, normal.bottom - normal.top);
  ShowWindow(zolm::haupt_hwnd, SW_MAXIMIZE);
  __pump();
  ASSERT_TRUE(IsZoomed(zolm::haupt_hwnd));
  EXPECT_EQ(zolm::pixel_x_rest, normal.right - normal.left) << "kept while maximised";
  EXPECT_EQ(zolm::pixel_y_rest, normal.bottom - normal.top);
  ShowWindow(zolm::haupt_hwnd, SW_RESTORE);
  __pump();
  RECT zurueck;
  GetWindowRect(zolm::haupt_hwnd, &zurueck);
  EXPECT_EQ(zurueck.right - zurueck.left, zolm::pixel_x_rest);
  EXPECT_EQ(zurueck.bottom - zurueck.top, zolm::pixel_y_rest);
  EXPECT_EQ(zurueck.left, normal.left);
  EXPECT_EQ(zurueck.top, normal.top);
}

TEST_F(Bar, TheTenthWindowStaysOutOfTheList) {
  std::vector<HWND> offen;
  for (int i = 0; i < 10; ++i) {
    wx = wy = 1 + i;
    __window(0, 0, 4, 20, 1, 0, const_cast<char*>("W"), 0);
    offen.push_back(zolm::wlevel[wtiefe].hwnd);
    if (__wliste_anfuegen(offen.back())) __wmenue(0);
  }
  EXPECT_EQ(__wliste_fenster(9), offen[8]);
  EXPECT_EQ(__wliste_fenster(10), nullptr);
  HMENU m = GetSystemMenu(zolm::haupt_hwnd, FALSE);
  EXPECT_EQ(GetMenuState(m, 1820, MF_BYCOMMAND), static_cast<UINT>(-1));
  for (HWND w : offen) __wliste_entfernen(w);
  __wmenue(1);
}

}  // namespace
