/*
** Start-up, window levels and the window procedures, in this process on the
** headless display: the main window from the program settings, WINDOW and
** its geometry, SET_WDEPTH and WRETURN, keys and mouse clicks translated to
** key codes, commands, timers, program end and the automation dump.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/tests/testprogram.h"
#include "core/window.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "testsupport/start.h"
#include "zolm.h"

extern "C" {
// Column as WINDOWPOS gave it, one entry per window level, not the place the window gets: for a
// centred window wx becomes 21 while wsichx[1] stays 0.
extern int wsichx[];
extern int wsichy[];
}

using namespace win;

namespace {

// The comma expression sets the environment during static initialisation, so the variables stand
// before any fixture starts the program. The screen size is part of the expected numbers: the
// geometry below is worked out from 1024 x 768.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

class Windows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    // Static, so a second run of the suite in the same process, as with gtest's repeat option,
    // does not start the program again.
    static bool started = false;
    if (!started) {
      started = true;
      zolm_test::programm_einmal_starten("/opt/zolm/zolmtest");
    }
  }

  // Every test shares one running program, so its global state is put back here. Levels are closed
  // first; the pump then delivers the messages this caused, and the second clearing of the queues
  // drops the key codes they left, which would otherwise show up in the next drain().
  void SetUp() override {
    __wclear();
    zolm::clear_queues();
    windowpos_fl = 1;
    border_fl = 1;
    windmax = 50;
    wx = wy = 0;
    home_esc = 1071;
    f10_fl = 1;
    zolm::set_mask_input(0);
    // A handler is a pointer in gfunkma and a number in gfunknr under the same event number; the
    // tests set both. Emptying both tables keeps a handler of one test from running in the next.
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    calls = 0;
    zolm_test_refuse_end = 0;
    __pump();
    zolm::clear_queues();
  }

  void TearDown() override {
    __wclear();
    __pump();
    zolm::clear_queues();
  }

  // Delivers the waiting messages, then empties the key queues in order. A 0 from __next_key is no
  // key code and is left out, so tests can compare the exact list.
  static std::vector<int> drain() {
    __pump();
    std::vector<int> codes;
    while (!zolm::queues_empty()) {
      int k = __next_key();
      if (k != 0) codes.push_back(k);
    }
    return codes;
  }

  /* Pumps until cond holds or about two seconds passed. */
  template <class F>
  static bool pump_until(F cond) {
    // The limit is turned into a fixed end time, so a slow condition or a long sleep does not
    // stretch it.
    const uint64_t end = win::tick_count_ms() + static_cast<uint64_t>(zolm_test::deadline_ms(2000));
    while (!cond() && win::tick_count_ms() < end) __sleep(10);
    // Asked once more after the loop, so that a condition that came true during the last sleep
    // still counts.
    return cond();
  }

  // Presses the modifiers, presses and releases the key, then releases the modifiers, so they are
  // held for the whole stroke. This only feeds the display; the caller has to pump, mostly through
  // drain(), before a code appears.
  static void key(unsigned vk, unsigned scan, bool ext, std::vector<std::pair<unsigned, unsigned>> mods = {}) {
    for (auto [mvk, mscan] : mods) display::input_key(mvk, mscan, false, true);
    display::input_key(vk, scan, ext, true);
    display::input_key(vk, scan, ext, false);
    for (auto [mvk, mscan] : mods) display::input_key(mvk, mscan, false, false);
  }

  // The display takes mouse input in screen coordinates, while the tests think in client
  // coordinates of one window.
  static POINT client_point(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  }

  // Button 1 is the left and 2 the right one. Press and release are both fed in before the pump,
  // so one call delivers the complete click.
  static void click(HWND w, int x, int y, int button = 1) {
    POINT p = client_point(w, x, y);
    display::input_mouse_move(p.x, p.y);
    display::input_mouse_button(button, true, p.x, p.y);
    display::input_mouse_button(button, false, p.x, p.y);
    __pump();
  }

  // Static because the handlers are plain functions without access to the fixture object; SetUp
  // sets it to 0 for each test.
  static int calls;
  static int counting(int) {
    ++calls;
    return 1;
  }
  // A handler that objects: the 0.0 in zo_event_result is the answer, not the return value, which
  // is 1 just as in counting().
  static int refusing(int) {
    ++calls;
    zo_event_result = 0.0;
    return 1;
  }
};

int Windows::calls = 0;

// Virtual key and keyboard scan code of the left-hand modifier, in the order key() takes them.
const std::pair<unsigned, unsigned> kShift{VK_SHIFT, 0x2A};
const std::pair<unsigned, unsigned> kCtrl{VK_CONTROL, 0x1D};
const std::pair<unsigned, unsigned> kAlt{VK_MENU, 0x38};

TEST_F(Windows, MainWindowFollowsTheProgramSettings) {
  HWND h = zolm::haupt_hwnd;
  ASSERT_TRUE(h);
  char buf[64];
  GetClassNameA(h, buf, sizeof buf);
  EXPECT_STREQ(buf, "zolm_zolmtest");
  GetWindowTextA(h, buf, sizeof buf);
  EXPECT_STREQ(buf, "ZOLMTEST");
  /* 560 x 480 on the 640 x 480 base, scaled to a 1024 x 768 screen; the
  ** cells divide the scaled window among 80 columns and 24 rows. */
  const int nc = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  // Multiplied before dividing, since 1024 / 640 would be cut to 1: 560 * 1024 / 640 = 896 pixels,
  // and 896 / 80 gives cells 11 pixels wide.
  const int cw = 560 * 1024 / 640 / 80;
  // A row is one pixel higher than font_hoe, hence the - 1 here and the (ch + 1) below. If caption
  // and frame took 30 pixels, (768 - 30) / 24 = 30 pixels per row and ch = 29.
  const int ch = (480 * 768 / 480 - nc) / 24 - 1;
  EXPECT_EQ(font_brei, cw);
  EXPECT_EQ(font_hoe, ch);
  // The outer size is built up again from whole cells, so what the divisions cut off is not part
  // of the window.
  const int w = cw * 80 + 2 * GetSystemMetrics(SM_CXFRAME);
  const int hh = (ch + 1) * 24 + nc;
  RECT r, c;
  GetWindowRect(h, &r);
  GetClientRect(h, &c);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, hh);
  EXPECT_EQ(r.left, (1024 - w) / 2);
  EXPECT_EQ(r.top, (768 - hh) / 2);
  EXPECT_EQ(c.right, cw * 80);
  EXPECT_EQ(c.bottom, (ch + 1) * 24);
  EXPECT_EQ(zolm::haupt_zustand, 1);
}

/* ZOLM_PROCESSID is what the window system reports for this program in
** WM_ACTIVATEAPP; on this system that is the process id. */
TEST_F(Windows, TheProcessIdIsSetAtStart) { EXPECT_EQ(e_processid, static_cast<int>(getpid())); }

TEST_F(Windows, SystemMenuHasTheConfigurationEntry) {
  // FALSE asks for the window's own copy of the menu; TRUE would reset it to the default and lose
  // the added entry.
  HMENU m = GetSystemMenu(zolm::haupt_hwnd, FALSE);
  int n = GetMenuItemCount(m);
  ASSERT_GE(n, 2);
  // The entry is the last one and the separator stands just before it, so both are looked up from
  // the end, whatever the standard entries are.
  EXPECT_EQ(GetMenuItemID(m, n - 1), 1801u);
  char text[64] = {};
  GetMenuStringA(m, n - 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Konfiguration...");
  EXPECT_TRUE(GetMenuState(m, n - 2, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(Windows, TheTextCaretIsTwoPixelsWideAndFollowsTheCell) {
  HWND w = zolm::haupt_hwnd;
  ASSERT_EQ(__caret_an(w), 1);
  EXPECT_EQ(__caret_an(nullptr), 0);
  SetForegroundWindow(w);
  SetCaretPos(10, 20);
  ShowCaret(w);
  RECT r{};
  ASSERT_TRUE(display::caret_rect(w, &r));
  EXPECT_EQ(r.right - r.left, 2);
  // Four pixels less than the row height of font_hoe + 1: with font_hoe 29 the caret is 26 pixels
  // high.
  EXPECT_EQ(r.bottom - r.top, font_hoe + 1 - 4);
  EXPECT_EQ(GetCaretBlinkTime(), 200u);
  __caret_aus();
  EXPECT_FALSE(display::caret_rect(w, &r));
}

TEST_F(Windows, WindowOpensCentredWithItsFrame) {
  // 10 rows and 40 columns with wy = wx = 0 from SetUp, which asks for centring: (80 - 40) / 2 + 1
  // = column 21, and (24 - 10) / 2 + 1 = row 8, less one for the border, gives row 7.
  ASSERT_EQ(__window(0, 0, 10, 40, 1, 0, const_cast<char*>("Fenster"), 0), 1);
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(wy, 7);
  EXPECT_EQ(wx, 21);
  EXPECT_EQ(akt_zeilen, 10);
  EXPECT_EQ(akt_spalten, 40);
  HWND w = zolm::wlevel[1].hwnd;
  ASSERT_TRUE(w);
  char cls[32];
  GetClassNameA(w, cls, sizeof cls);
  EXPECT_STREQ(cls, "zolm_wnd");
  RECT mr, r, c;
  GetWindowRect(zolm::haupt_hwnd, &mr);
  GetWindowRect(w, &r);
  GetClientRect(w, &c);
  POINT origin{0, 0};
  ClientToScreen(zolm::haupt_hwnd, &origin);
  // Columns and rows count from 1, so column 21 lies 20 cells to the right. The left edge is
  // measured from the main window's outer edge plus half its frame, the top edge from its client
  // area.
  EXPECT_EQ(r.left, mr.left + 20 * font_brei + GetSystemMetrics(SM_CXFRAME) / 2);
  EXPECT_EQ(r.top, origin.y + 6 * (font_hoe + 1));
  EXPECT_EQ(r.right - r.left, 40 * font_brei + 2 * GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(r.bottom - r.top,
            10 * (font_hoe + 1) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME));
  EXPECT_EQ(c.right, 40 * font_brei);
  EXPECT_EQ(c.bottom, 10 * (font_hoe + 1));
  /* The position WINDOWPOS gave goes to the program's table. */
  EXPECT_EQ(wsichx[1], 0);
  EXPECT_EQ(wsichy[1], 0);
  EXPECT_EQ(__wclose(1), 1);
  EXPECT_EQ(wtiefe, 0);
  EXPECT_FALSE(IsWindow(w));
  // Opening and closing together leave exactly one code, 5009; __set_wdepth leaves the same code
  // when it changes the level.
  EXPECT_EQ(drain(), std::vector<int>{5009});
}

TEST_F(Windows, PlacementRules) {
  windowpos_fl = 0;
  border_fl = 0;
  wy = 3;
  wx = 3;
  ASSERT_EQ(__window(0, 0, 10, 40, 1, 0, const_cast<char*>(""), 0), 1);
  EXPECT_EQ(wy, 8); /* centred whatever WINDOWPOS said; no border: not moved up */
  EXPECT_EQ(wx, 21);
  border_fl = 1;
  windowpos_fl = 1;
  // Row 20 of 24 leaves 24 - 20 + 1 = 5 of the 10 rows, and column 70 of 80 leaves 80 - 70 + 1 =
  // 11 of the 20 columns. The tables still get the position as it was asked for.
  wy = 20;
  wx = 70;
  ASSERT_EQ(__window(0, 0, 10, 20, 1, 0, const_cast<char*>(""), 0), 1);
  EXPECT_EQ(wtiefe, 2);
  EXPECT_EQ(zolm::wlevel[2].zeilen, 5); /* rows that do not fit are cut */
  EXPECT_EQ(zolm::wlevel[2].spalten_eff, 11); /* columns up to the grid's edge */
  EXPECT_EQ(wsichy[2], 20);
  EXPECT_EQ(wsichx[2], 70);
}

TEST_F(Windows, ListWindowSnapsToWholeCells) {
  // Requests for the next __window only; they have to be set before the call, which uses them up.
  zolm::wreq.listen_art = 2;
  zolm::wreq.listen_zeilen = 50;
  zolm::wreq.listen_seite = 10;
  ASSERT_EQ(__window(0, 0, 10, 30, 1, 0, const_cast<char*>("Liste"), 0), 1);
  EXPECT_EQ(wy, 7);
  EXPECT_EQ(wx, 25); /* centred, one column further left for a list */
  EXPECT_EQ(zolm::wreq.listen_art, 0); /* the requests are used up */
  HWND w = zolm::wlevel[1].hwnd;
  ASSERT_TRUE(w);
  EXPECT_EQ(zolm::wlevel[1].fester_rahmen, 1);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & WS_THICKFRAME);
  RECT r, c;
  GetWindowRect(w, &r);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 30 * font_brei);
  const int lh = font_hoe + 1;
  // Height of caption and frame together, needed because MoveWindow takes the outer size.
  const int fh = (r.bottom - r.top) - c.bottom;
  // Asks for a size between cells in both directions: two pixels over 32 columns fall back to 32,
  // while 10 rows and just over half a row become 11. With rows of 30 pixels that is 316 asked for
  // and 330 given.
  MoveWindow(w, r.left, r.top, (r.right - r.left) + 2 * font_brei + 2, fh + 10 * lh + lh / 2 + 1, TRUE);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 32 * font_brei);
  EXPECT_EQ(c.bottom, 11 * lh);
  EXPECT_EQ(zolm::wgeo(1)->spalten, 32);
  EXPECT_EQ(zolm::wgeo(1)->zeilen, 11);
  // The page length of the list follows the new number of rows, from the 10 requested to 11.
  EXPECT_EQ(zolm::wlevel[1].listen_seite, 11);
}

TEST_F(Windows, LimitOfWindowLevels) {
  windmax = 2;
  ASSERT_EQ(__window(0, 0, 5, 5, 1, 0, const_cast<char*>("1"), 0), 1);
  ASSERT_EQ(__window(0, 0, 5, 5, 1, 0, const_cast<char*>("2"), 0), 1);
  // Input is waiting when the third WINDOW is refused. Of the pseudo key 9 and the typed x and y,
  // only the y is left afterwards.
  zolm::tast_pseudo(9);
  __tast_ein("x");
  __tast_ein("y");
  EXPECT_EQ(__window(0, 0, 5, 5, 1, 0, const_cast<char*>("3"), 0), 0);
  EXPECT_EQ(wtiefe, 2);
  EXPECT_EQ(drain(), std::vector<int>{'y'});
}

TEST_F(Windows, SetWdepthRedirectsAndWreturnComesBack) {
  for (const char* t : {"1", "2", "3"}) __window(0, 0, 5, 10, 1, 0, const_cast<char*>(t), 0);
  HWND w3 = zolm::wlevel[3].hwnd;
  // Drops the codes of the three openings, so that the 5009 below belongs to __set_wdepth alone.
  zolm::clear_queues();
  // The argument counts levels downwards: from 3 by 1 to level 2. wq_tiefe keeps the level to come
  // back to, and 0 there means that no redirection is active.
  EXPECT_EQ(__set_wdepth(1), 1);
  EXPECT_EQ(wtiefe, 2);
  EXPECT_EQ(wq_tiefe, 3);
  // The window left behind takes no input while output is redirected below it.
  EXPECT_FALSE(IsWindowEnabled(w3));
  EXPECT_EQ(drain(), std::vector<int>{5009});
  /* A WINDOW during the redirection first returns to level 3. */
  __window(0, 0, 5, 10, 1, 0, const_cast<char*>("4"), 0);
  EXPECT_EQ(wtiefe, 4);
  EXPECT_EQ(wq_tiefe, 0);
  EXPECT_TRUE(IsWindowEnabled(w3));
  // Closes level 4, so level 3 is current again and the next redirection starts from there.
  __wclose(1);
  __set_wdepth(1);
  EXPECT_EQ(__wret(), 1);
  EXPECT_EQ(wtiefe, 3);
  EXPECT_EQ(wq_tiefe, 0);
}

TEST_F(Windows, ClosingBelowTheRedirectionMovesTheLevelsDown) {
  for (const char* t : {"1", "2", "3", "4"}) __window(0, 0, 5, 10, 1, 0, const_cast<char*>(t), 0);
  HWND w3 = zolm::wlevel[3].hwnd, w4 = zolm::wlevel[4].hwnd;
  // From level 4 down by 2, so level 2 is current while 3 and 4 stay open above it.
  __set_wdepth(2);
  ASSERT_EQ(wtiefe, 2);
  ASSERT_EQ(wq_tiefe, 4);
  // Closes level 2 in the middle of the stack. Windows 3 and 4 move to slots 2 and 3 with their
  // handles unchanged, the current level drops to 1, and wq_tiefe follows the moved top from 4 to
  // 3.
  __wclose(1);
  EXPECT_EQ(wtiefe, 1);
  EXPECT_EQ(wq_tiefe, 3);
  EXPECT_EQ(zolm::wlevel[2].hwnd, w3);
  EXPECT_EQ(zolm::wlevel[3].hwnd, w4);
  // Also takes the levels above the redirected one, not just those up to wtiefe.
  EXPECT_EQ(__wclear(), 1);
  EXPECT_EQ(wtiefe, 0);
  EXPECT_EQ(wq_tiefe, 0);
  EXPECT_FALSE(IsWindow(w4));
}

TEST_F(Windows, KeysBecomeKeyCodes) {
  struct Case {
    unsigned vk, scan;
    // Set for the separate cursor block, whose keys share their scan codes with the numeric
    // keypad.
    bool ext;
    std::vector<std::pair<unsigned, unsigned>> mods;
    // Unshifted cursor keys and F1 to F10 give 1000 plus the scan code: F1 is 0x3B = 59, so 1059,
    // and Left is 0x4B = 75, so 1075. F11, F12 and most shifted keys have numbers of their own;
    // keys that make a character give that character, with Ctrl the control code, as 1 for Ctrl+A.
    int code;
  } cases[] = {
      {VK_F1, 0x3B, false, {}, 1059},        {VK_F10, 0x44, false, {}, 1068},
      {VK_F11, 0x57, false, {}, 1133},       {VK_F12, 0x58, false, {}, 1134},
      {VK_F1, 0x3B, false, {kShift}, 1084},  {VK_F10, 0x44, false, {kShift}, 1093},
      {VK_F12, 0x58, false, {kShift}, 1136}, {VK_F10, 0x44, false, {kAlt}, 1068},
      {VK_LEFT, 0x4B, true, {}, 1075},       {VK_RIGHT, 0x4D, true, {}, 1077},
      {VK_UP, 0x48, true, {}, 1072},         {VK_DOWN, 0x50, true, {}, 1080},
      {VK_LEFT, 0x4B, true, {kShift}, 1242}, {VK_RIGHT, 0x4D, true, {kShift}, 1245},
      {VK_UP, 0x48, true, {kShift}, 1250},   {VK_DOWN, 0x50, true, {kShift}, 1251},
      {VK_PRIOR, 0x49, true, {}, 1073},      {VK_NEXT, 0x51, true, {}, 1081},
      {VK_PRIOR, 0x49, true, {kShift}, 1243}, {VK_NEXT, 0x51, true, {kShift}, 1244},
      {VK_HOME, 0x47, true, {}, 1071},       {VK_HOME, 0x47, true, {kShift}, 1248},
      {VK_END, 0x4F, true, {}, 1079},        {VK_END, 0x4F, true, {kShift}, 1249},
      {VK_INSERT, 0x52, true, {}, 1082},     {VK_INSERT, 0x52, true, {kShift}, 1246},
      {VK_DELETE, 0x53, true, {}, 1083},     {VK_DELETE, 0x53, true, {kShift}, 1247},
      {VK_TAB, 0x0F, false, {}, 9},          {VK_TAB, 0x0F, false, {kShift}, 1015},
      {VK_RETURN, 0x1C, false, {}, 13},      {VK_ESCAPE, 0x01, false, {}, 27},
      {VK_BACK, 0x0E, false, {}, 8},         {'A', 0x1E, false, {kCtrl}, 1},
      {'A', 0x1E, false, {}, 'a'},           {'A', 0x1E, false, {kShift}, 'A'},
      {VK_OEM_MINUS, 0x35, false, {kCtrl}, 31},
  };
  for (const Case& c : cases) {
    // Drained after each stroke, so the comparison also shows that releasing the key and the
    // modifiers adds no code.
    key(c.vk, c.scan, c.ext, c.mods);
    EXPECT_EQ(drain(), std::vector<int>{c.code}) << "virtual key " << c.vk;
  }
  /* German characters arrive in code page 850. */
  for (auto [ch, code] : {std::pair<char32_t, int>{U'ä', 132}, {U'Ö', 153}, {U'ß', 225}, {U'ü', 129}}) {
    // Fed in as a character, not as a key stroke, so no keyboard layout is involved.
    display::input_text(ch);
    EXPECT_EQ(drain(), std::vector<int>{code});
  }
}

TEST_F(Windows, KeysQueueTheCurrentKeyStrings) {
  // Kept because the key strings are global to the program and SetUp does not set them back.
  STRING saved = __string(e_curl);
  // A string of 0xFF and a second byte stands for 1000 plus that byte: 0x48 = 72 gives 1072, so
  // Left now delivers the code of Up.
  __zuwh(e_curl, __konst("\xff\x48"));
  key(VK_LEFT, 0x4B, true);
  EXPECT_EQ(drain(), std::vector<int>{1072});
  __zuwh(e_curl, saved);
  /* Home is always 1071, also when HOME$ holds the Escape character. */
  __zuwh(e_home, __konst("\x1b"));
  key(VK_HOME, 0x47, true);
  EXPECT_EQ(drain(), std::vector<int>{1071});
  __zuwh(e_home, __konst("\xff\x47"));
  hilf_frei = 0;
}

TEST_F(Windows, MouseClicksOnTheMainWindow) {
  HWND h = zolm::haupt_hwnd;
  click(h, 200, 200);
  EXPECT_EQ(drain(), std::vector<int>{-1});
  // Cells count from 1: with cells 11 pixels wide, 200 / 11 = 18, so the click is in column 19.
  EXPECT_EQ(mouse_x, 200 / font_brei + 1);
  EXPECT_EQ(mouse_y, 200 / (font_hoe + 1) + 1);
  /* A right click without RBUTTONUP and RMOUSE handlers is the escape key. */
  click(h, 200, 200, 2);
  EXPECT_EQ(drain(), std::vector<int>{1071});
  // With a handler for event 182 the right click runs the handler and leaves no key code.
  gfunkma[182] = counting;
  gfunknr[182] = 1;
  __sleep(600); /* no double click with the clicks before */
  click(h, 200, 200, 2);
  // The handler need not have run by the time click() returns, so the test waits for it.
  EXPECT_TRUE(pump_until([] { return calls == 1; }));
  EXPECT_TRUE(drain().empty());
}

TEST_F(Windows, MouseClicksWithSubWindows) {
  __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Liste"), 0);
  HWND sub = zolm::wlevel[1].hwnd;
  // Longer than the usual double-click time of 500 ms, so a click of an earlier test cannot pair
  // up with the next one. The drain then drops what opening the window left.
  __sleep(600);
  drain();
  click(sub, 30, 30);
  EXPECT_EQ(drain(), std::vector<int>{-1});
  // The level whose window was clicked, which tells the reader of the -1 where it came from.
  EXPECT_EQ(mouse_wtiefe, 1);
  /* A click on the main window while a sub-window is current is the MOUSE event. */
  gfunkma[132] = counting;
  gfunknr[132] = 1;
  click(zolm::haupt_hwnd, 10, 10);
  EXPECT_TRUE(pump_until([] { return calls == 1; }));
  EXPECT_TRUE(drain().empty());
  /* Right button on a selection list: pressed -3, released -4. */
  zolm::wlevel[1].eingabe_art = 5;
  __sleep(600);
  click(sub, 30, 30, 2);
  EXPECT_EQ(drain(), (std::vector<int>{-3, -4}));
  zolm::wlevel[1].eingabe_art = 0;
}

TEST_F(Windows, CommandsOfMenusAndQuestionButtons) {
  HWND h = zolm::haupt_hwnd;
  // SendMessageA runs the window procedure before it returns, so the codes are queued in the order
  // of the ids. These ids come out unchanged.
  for (WPARAM id : {2100, 2300, 2500}) SendMessageA(h, WM_COMMAND, id, 0);
  EXPECT_EQ(drain(), (std::vector<int>{2100, 2300, 2500}));
  // Button ids turn into the key that gives the same answer: 1100 to '1', 1103 to '4', 1110 and
  // 1111 to 'J' and 'N', 1120 to a space. 1104 and 1112 give the function codes 1071 and 1072.
  for (WPARAM id : {1100, 1103, 1110, 1111, 1120, 1104, 1112}) SendMessageA(h, WM_COMMAND, id, 0);
  EXPECT_EQ(drain(), (std::vector<int>{'1', '4', 'J', 'N', ' ', 1071, 1072}));
}

TEST_F(Windows, UserTimersRaiseTheirEvents) {
  const int saved = zo_timer_timeout;
  // Set before the first __user_timer, so the timers run at short intervals and the waits below
  // stay short.
  zo_timer_timeout = 20;
  gfunkma[198] = counting;
  gfunknr[198] = 1;
  __user_timer(198);
  EXPECT_TRUE(pump_until([] { return calls >= 2; }));
  gfunkma[198] = nullptr;
  gfunknr[198] = 0;
  // The same call that started the timer stops it once the event has no handler, so the tables
  // have to be emptied first.
  __user_timer(198);
  calls = 0;
  for (int ev : {484, 485, 486, 487}) {
    gfunkma[ev] = counting;
    gfunknr[ev] = 1;
    __user_timer(ev);
  }
  EXPECT_TRUE(pump_until([] { return calls >= 4; }));
  for (int ev : {484, 485, 486, 487}) {
    gfunkma[ev] = nullptr;
    gfunknr[ev] = 0;
    __user_timer(ev);
  }
  // Lets ticks already under way run out before the count is taken; a timer still running at 20 ms
  // would then show in the next 100 ms.
  __sleep(50);
  const int after = calls;
  __sleep(100);
  EXPECT_EQ(calls, after);
  // SetUp does not set the interval back, so the test has to.
  zo_timer_timeout = saved;
}

TEST_F(Windows, EndTimerAsksTheProgram) {
  // Makes the test program refuse to end; the tests run in the same process and would end with it.
  zolm_test_refuse_end = 1;
  const int before = zolm_test_indcl_calls;
  SetTimer(zolm::haupt_hwnd, zolm::TIMER_ENDE, 10, nullptr);
  EXPECT_TRUE(pump_until([&] { return zolm_test_indcl_calls > before; }));
  // Ten times the timer's interval, enough for further calls to show if it were still running.
  __sleep(100);
  EXPECT_EQ(zolm_test_indcl_calls, before + 1); /* the timer stopped itself */
}

TEST_F(Windows, CloseBoxWithRefusingExitMacroKeepsTheProgram) {
  gfunkma[180] = refusing;
  gfunknr[180] = 1;
  // The handler is asked once within the call. As it refuses, the window stays and the code 5003
  // is queued.
  EXPECT_EQ(SendMessageA(zolm::haupt_hwnd, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(IsWindow(zolm::haupt_hwnd));
  EXPECT_EQ(drain(), std::vector<int>{5003});
}

TEST_F(Windows, UserMessageOfOtherPrograms) {
  gfunkma[493] = counting;
  gfunknr[493] = 1;
  // The event text is message number, first and second parameter, separated by semicolons; the
  // last one is signed, so -1 stays -1.
  SendMessageA(zolm::haupt_hwnd, 1424, 7, -1);
  EXPECT_EQ(calls, 1);
  // Built from pointer and length, as the string carries its own length.
  EXPECT_EQ(std::string(e_user_message->p, static_cast<size_t>(e_user_message->len)), "1424;7;-1");
}

TEST_F(Windows, DropRecordsReachOnlyAWaitingMaskWithDropBound) {
  HWND h = zolm::haupt_hwnd;
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // Larger than the 272 bytes of a record, so that the call with 273 still reads inside the array.
  unsigned char rec[300] = {};
  // Writes a 32-bit value with the lowest byte first, whatever the machine's order: -2 becomes FE
  // FF FF FF.
  auto put = [&rec](int at, int32_t v) {
    for (int i = 0; i < 4; ++i) rec[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
  };
  // The record holds y at 0, x at 4, two values at 8 and 12, and 256 bytes of text at 16, together
  // 272. Three rows and 2 pixels below the origin lie in row 4, as zeile shows later.
  put(0, origin.y + 3 * (font_hoe + 1) + 2);
  put(4, origin.x + 10 * font_brei + 1);
  put(8, 7);
  put(12, -2);
  std::memset(rec + 16, 'T', sizeof rec - 16); /* a text without its zero */
  auto send = [&](DWORD size) {
    COPYDATASTRUCT cd{2, size, rec};
    return SendMessageA(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
  };
  gfunkma[186] = counting;
  gfunknr[186] = 1;
  // The message is answered with 1 even though the record is dropped for want of a waiting mask.
  EXPECT_EQ(send(272), 1);
  EXPECT_TRUE(drain().empty()) << "no mask input waits";
  zolm::set_mask_input(1);
  send(271);
  send(273);
  EXPECT_TRUE(drain().empty()) << "a drop record has exactly 272 bytes";
  send(272);
  EXPECT_EQ(drain(), std::vector<int>{5005});
  EXPECT_EQ(zolm::drop_daten.wert1, 7);
  EXPECT_EQ(zolm::drop_daten.wert2, -2);
  // The text fills its 256 bytes without an end mark, and more T follow in the array, so reading
  // on too far would give a longer string.
  EXPECT_EQ(zolm::drop_daten.text, std::string(256, 'T'));
  EXPECT_EQ(zolm::drop_daten.zeile, 4);
  POINT p;
  // The drop also moves the mouse pointer to the position in the record.
  GetCursorPos(&p);
  EXPECT_EQ(p.x, origin.x + 10 * font_brei + 1);
  EXPECT_EQ(calls, 0) << "the field editor runs the drop, not the window";
}

TEST_F(Windows, DumpAndSnapshotsShowTheLevels) {
  __window(0, 0, 10, 40, 1, 0, const_cast<char*>("Fenster"), 0);
  __pump();
  std::string dump = win::automation::dump_text();
  EXPECT_NE(dump.find("level 0 title \"ZOLMTEST\" row 1 column 1 rows 24 columns 80"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("level 1 current title \"Fenster\" row 7 column 21 rows 10 columns 40"),
            std::string::npos);
  // An empty row of the sub-window: its 40 columns as spaces between two bars.
  EXPECT_NE(dump.find("  |" + std::string(40, ' ') + "|\n"), std::string::npos);
  // The process id in the name keeps test runs at the same time out of each other's directory.
  std::string dir = win::temp_directory() + "/zolm_window_test_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  for (auto [w, name] : {std::pair{zolm::haupt_hwnd, "main.png"}, {zolm::wlevel[1].hwnd, "sub.png"}}) {
    std::string path = dir + "/" + name;
    ASSERT_TRUE(win::automation::window_png(w, path.c_str()));
    int fd = win::sopen(path, win::OF_READ);
    ASSERT_GE(fd, 0);
    unsigned char sig[8] = {};
    EXPECT_EQ(win::read(fd, sig, 8), 8);
    win::close(fd);
    // Compared as eight bytes, the fixed signature at the start of a PNG file.
    EXPECT_EQ(std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8), 0);
    win::remove_file(path);
  }
  win::remove_directory(dir);
  /* The active sub-window's caption is drawn in the active caption colour
  ** next to its frame (the classic look). */
  PixelView pv{};
  ASSERT_TRUE(display::window_surface(zolm::wlevel[1].hwnd, &pv));
  // Two pixels inside the frame lies on the caption's left end, before any text or button could
  // cover it.
  const int fx = GetSystemMetrics(SM_CXDLGFRAME) + 2, fy = GetSystemMetrics(SM_CYDLGFRAME) + 2;
  // The stride is in bytes and a pixel has four, hence the division; the mask drops the top byte,
  // which is no part of the colour.
  const uint32_t px = pv.pixels[fy * (pv.stride / 4) + fx] & 0xFFFFFF;
  // COLORREF has red in the lowest byte, the surface has blue there, so the parts are put together
  // in the other order.
  auto rgb = [](int sys) {
    const COLORREF c = GetSysColor(sys);
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  EXPECT_EQ(px, rgb(COLOR_ACTIVECAPTION));
  /* Both windows have the raised 3D frame; the main window's caption is
  ** inactive while the sub-window is the active one. */
  for (HWND w : {zolm::haupt_hwnd, zolm::wlevel[1].hwnd}) {
    ASSERT_TRUE(display::window_surface(w, &pv));
    // The frame is checked on its two outer rings: light at the top left corner and one pixel
    // further in, dark at the bottom right corner and one pixel further in.
    const int s = pv.stride / 4, r = pv.width - 1, b = pv.height - 1;
    EXPECT_EQ(pv.pixels[0] & 0xFFFFFF, rgb(COLOR_3DLIGHT));
    EXPECT_EQ(pv.pixels[s + 1] & 0xFFFFFF, rgb(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pv.pixels[b * s + r] & 0xFFFFFF, rgb(COLOR_3DDKSHADOW));
    EXPECT_EQ(pv.pixels[(b - 1) * s + r - 1] & 0xFFFFFF, rgb(COLOR_BTNSHADOW));
  }
  ASSERT_TRUE(display::window_surface(zolm::haupt_hwnd, &pv));
  // The main window has a sizing frame, so its width comes from SM_CXFRAME, not SM_CXDLGFRAME as
  // for the sub-window.
  const int mx = GetSystemMetrics(SM_CXFRAME) + 2, my = GetSystemMetrics(SM_CYFRAME) + 2;
  EXPECT_EQ(pv.pixels[my * (pv.stride / 4) + mx] & 0xFFFFFF, rgb(COLOR_INACTIVECAPTION));
}

}  // namespace
