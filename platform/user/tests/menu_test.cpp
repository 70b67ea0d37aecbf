/*
** Tests of menus: the menu bar and pop-up menus worked with keys and the
** mouse as a person works them (input through the display's input calls),
** what the owner is told, the system menu, the dump of open menus and
** accelerator tables.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"

using namespace win;

namespace {

// Plays a person at the menus of a real window on the headless display and checks what its owner
// was told. The tests queue keys and mouse input first and then call pump(); the menu's own loop
// runs inside one of the dispatched messages and eats the rest of the queue. A look at a menu that
// is still open goes through when_open, whose timer fires inside that loop. owner_proc writes what
// it hears into these globals, and SetUp clears them, because they outlive a test.
std::vector<UINT> g_commands;     /* WM_COMMAND ids from menus */
std::vector<UINT> g_accels;       /* WM_COMMAND ids from accelerators */
std::vector<UINT> g_syscommands;  /* WM_SYSCOMMAND ids other than the menu keys */
int g_closed_menus = 0;           /* WM_MENUSELECT 0xFFFF, 0 */
int g_init_popups = 0;

// The high word of WM_COMMAND tells the sources apart: 0 for a menu, 1 for an accelerator. A
// control would also put its handle in lp, so lp must be 0 for both lists.
LRESULT owner_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      if (HIWORD(wp) == 0 && lp == 0) g_commands.push_back(LOWORD(wp));
      if (HIWORD(wp) == 1 && lp == 0) g_accels.push_back(LOWORD(wp));
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved, so the comparison masks them, but the
      // full value is stored: an own entry such as 1801 would otherwise be kept as 1792. The break
      // matters too, since DefWindowProcA has to get the command to open the menu.
      if ((wp & 0xFFF0) != SC_KEYMENU && (wp & 0xFFF0) != SC_MOUSEMENU) g_syscommands.push_back(static_cast<UINT>(wp));
      break;
    case WM_MENUSELECT:
      if (HIWORD(wp) == 0xFFFF && lp == 0) ++g_closed_menus;
      return 0;
    case WM_INITMENUPOPUP: ++g_init_popups; return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// Returns when the queue is empty. A menu opened by a dispatched message is tracked within that
// call, so the menu is closed again when pump() comes back; a test that queues nothing to end the
// menu would hang here.
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void send_key(unsigned vk, bool down, bool text = false) {
  bool ext = false;
  unsigned scan = display::vk_to_scan(vk, &ext);
  display::input_key(vk, scan, ext, down, text);
}

/* A key as a person presses it (with Alt held when alt is set). */
void key(unsigned vk, bool alt = false) {
  if (alt) send_key(VK_LMENU, true);
  // With Alt held no text is sent, so the letter acts as a menu key and not as typed input.
  // Function keys are left out by their codes, which lie in the range of printable characters.
  unsigned ch = alt ? 0 : display::vk_to_char(vk);
  bool text = ch >= 0x20 && ch < 0x7F && !(vk >= VK_F1 && vk <= VK_F24);
  send_key(vk, true, text);
  // No Shift is pressed, so a letter is typed in lower case: the key 'D' (68) gives 'd' (100).
  if (text) display::input_text(static_cast<char32_t>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch));
  send_key(vk, false);
  if (alt) send_key(VK_LMENU, false);
}

/* Runs fn once while a menu is tracked (from a thread timer, which the
** menu's loop dispatches). */
std::function<void()> g_during;
// Timers repeat, so this one is killed first. The function is moved out and g_during emptied
// before the call, which lets it call when_open again for a later step without that new function
// being wiped.
void during_proc(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto f = std::move(g_during);
  g_during = nullptr;
  if (f) f();
}
// Holds one function at a time; a second call before the timer fires replaces the first. What
// opens the menu must already be queued, as pump() alone would return before the 10 ms are over.
// Locals captured by reference must live until then.
void when_open(std::function<void()> f) {
  g_during = std::move(f);
  SetTimer(nullptr, 0, 10, during_proc);
}

/* The lines of the dump that belong to open pop-up levels. */
std::string popup_lines() {
  std::string d = automation::dump_text(), out;
  size_t at = 0;
  bool in = false;
  while (at < d.size()) {
    size_t e = d.find('\n', at);
    std::string line = d.substr(at, e - at);
    at = e == std::string::npos ? d.size() : e + 1;
    // A line starting with "window " begins a new window and decides whether the following lines
    // count. With several levels open their items come one after the other, in the order of the
    // dump.
    if (line.rfind("window ", 0) == 0) in = line.find("class \"#32768\"") != std::string::npos;
    else if (in && line != "  popup") out += line + "\n";
  }
  return out;
}

class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    WNDCLASSA wc{};
    wc.lpfnWndProc = owner_proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "menu_owner";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_commands.clear();
    g_accels.clear();
    g_syscommands.clear();
    g_closed_menus = g_init_popups = 0;
    bar = CreateMenu();
    HMENU datei = CreatePopupMenu();
    // The label is in code page 1252, where D6 is "Ö"; the dump gives it back in UTF-8 and writes
    // the tab as a backslash and a t, so the expected texts look different from this one.
    AppendMenuA(datei, MF_STRING, 101, "\xD6&ffnen\tF10");
    AppendMenuA(datei, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(datei, MF_STRING | MF_GRAYED, 102, "&Drucken");
    AppendMenuA(datei, MF_STRING, 103, "&Ende");
    HMENU bearb = CreatePopupMenu();
    AppendMenuA(bearb, MF_STRING | MF_CHECKED, 201, "&Kopieren");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 301, "&Eins");
    AppendMenuA(sub, MF_STRING, 302, "&Zwei");
    AppendMenuA(bearb, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Weiteres");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(datei), "&Datei");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bearb), "&Bearbeiten");
    AppendMenuA(bar, MF_STRING, 401, "&Hilfe");
    w = CreateWindowExA(0, "menu_owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr, bar,
                        nullptr, nullptr);
    SetForegroundWindow(w);
    pump();
  }
  void TearDown() override {
    if (IsWindow(w)) DestroyWindow(w);
    pump();
  }
  /* Screen point of the bar item whose label starts at about dx pixels. */
  POINT bar_point(int dx) {
    RECT r;
    GetWindowRect(w, &r);
    // Steps over the frame (4) and the caption, then 9 pixels down into the menu bar.
    return POINT{r.left + 4 + dx, r.top + 4 + GetSystemMetrics(SM_CYCAPTION) + 9};
  }
  HMENU bar = nullptr;
  HWND w = nullptr;
};

TEST_F(MenuTest, KeysWalkTheBarAndSubMenusAndReturnChooses) {
  key(VK_F10);
  key(VK_RIGHT);
  key(VK_DOWN);   /* opens "Bearbeiten" on "Kopieren" */
  key(VK_DOWN);   /* "Weiteres" */
  key(VK_RIGHT);  /* opens it on "Eins" */
  key(VK_DOWN);
  key(VK_RETURN);
  pump();
  EXPECT_EQ(g_commands, std::vector<UINT>{302});
  EXPECT_EQ(g_closed_menus, 1);
  // "Bearbeiten" and "Weiteres" were opened. "Datei" was merely selected on the bar when Right
  // moved on, so it counts for nothing.
  EXPECT_EQ(g_init_popups, 2);
  EXPECT_TRUE(popup_lines().empty()) << "every pop-up level is gone";
}

TEST_F(MenuTest, DownSkipsSeparatorsButStopsOnGreyItemsWhichCannotBeChosen) {
  key(VK_F10);
  key(VK_DOWN);   /* "Öffnen" */
  key(VK_DOWN);   /* over the separator to the grey "Drucken" */
  key(VK_RETURN); /* nothing */
  std::string seen;
  // The keys queued above are handled before the timer fires. Return on the grey item has left the
  // pop-up open, so the dump can still show it; the second Down and Return then choose 103.
  when_open([&] {
    seen = popup_lines();
    key(VK_DOWN);
    key(VK_RETURN);
  });
  pump();
  EXPECT_EQ(seen,
            "    101 \"Ö&ffnen\\tF10\"\n"
            "    -\n"
            "    102 \"&Drucken\" grayed selected\n"
            "    103 \"&Ende\"\n");
  EXPECT_EQ(g_commands, std::vector<UINT>{103});
}

TEST_F(MenuTest, AltWithALetterOpensThatItemAndEscClosesOneLevelAtATime) {
  key('B', true);
  std::string open_dump, bar_dump;
  when_open([&] {
    open_dump = popup_lines();
    key(VK_ESCAPE);
    // A fresh timer gives the loop time to handle the first Esc before the bar is looked at. The
    // second Esc then leaves the bar and ends the tracking.
    when_open([&] {
      bar_dump = automation::dump_text();
      key(VK_ESCAPE);
    });
  });
  pump();
  EXPECT_EQ(open_dump,
            "    201 \"&Kopieren\" checked selected\n"
            "    -1 \"&Weiteres\"\n");
  EXPECT_NE(bar_dump.find("  -1 \"&Bearbeiten\" selected\n"), std::string::npos) << bar_dump;
  EXPECT_EQ(bar_dump.find("#32768"), std::string::npos) << "the pop-up closed, the bar item stays selected";
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(g_closed_menus, 1);
}

TEST_F(MenuTest, LettersInsideAPopupChooseAndACommandOnTheBarRunsAtOnce) {
  key(VK_F10);
  key('D');       /* opens "Datei" by its letter */
  key('E');       /* "Ende" */
  pump();
  key(VK_F10);
  key('H');       /* "Hilfe" is a command of the bar itself */
  pump();
  EXPECT_EQ(g_commands, (std::vector<UINT>{103, 401}));
}

TEST_F(MenuTest, MouseOpensTheBarItemAndAClickOnAnItemChooses) {
  POINT p = bar_point(10);
  display::input_mouse_move(p.x, p.y);
  display::input_mouse_button(1, true, p.x, p.y);
  display::input_mouse_button(1, false, p.x, p.y);
  std::string seen;
  when_open([&] {
    seen = popup_lines();
    HWND popup = FindWindowA("#32768", nullptr);
    RECT r;
    GetWindowRect(popup, &r);
    // Down to the middle of "Ende": 3 for the border, 18 for "Öffnen", 8 for the separator, 18 for
    // "Drucken" and half a row of 9, together 56.
    POINT q{r.left + 30, r.top + 3 + 18 + 8 + 18 + 9};  /* "Ende", past the grey item */
    display::input_mouse_move(q.x, q.y);
    display::input_mouse_button(1, true, q.x, q.y);
    display::input_mouse_button(1, false, q.x, q.y);
  });
  pump();
  EXPECT_NE(seen.find("101 \"Ö&ffnen\\tF10\""), std::string::npos) << seen;
  EXPECT_EQ(g_commands, std::vector<UINT>{103});
}

TEST_F(MenuTest, APressOutsideTheMenusEndsTrackingWithoutACommand) {
  key(VK_F10);
  key(VK_DOWN);
  when_open([&] {
    RECT r;
    GetWindowRect(w, &r);
    display::input_mouse_button(1, true, r.right - 20, r.bottom - 20);
    display::input_mouse_button(1, false, r.right - 20, r.bottom - 20);
  });
  pump();
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(g_closed_menus, 1);
  EXPECT_TRUE(popup_lines().empty());
}

TEST_F(MenuTest, TrackPopupMenuReturnsTheChosenIdOrPostsIt) {
  HMENU m = CreatePopupMenu();
  AppendMenuA(m, MF_STRING, 11, "&Rot");
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, MF_STRING, 12, "&Gr\xFCn");
  // TrackPopupMenu does not return before the menu is closed, so its keys have to be in the queue
  // beforehand. The first Down selects "Rot", the second passes the separator to "Grün", which is
  // 12.
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 100, 100, 0, w, nullptr), 12);
  pump();
  EXPECT_TRUE(g_commands.empty()) << "with TPM_RETURNCMD nothing is posted";
  key(VK_ESCAPE);
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 100, 100, 0, w, nullptr), 0);
  key('G');
  EXPECT_EQ(TrackPopupMenu(m, 0, 100, 100, 0, w, nullptr), TRUE);
  pump();
  EXPECT_EQ(g_commands, std::vector<UINT>{12});
  DestroyMenu(m);
}

TEST_F(MenuTest, AltSpaceOpensTheSystemMenuWhoseChoiceIsASystemCommand) {
  HMENU sys = GetSystemMenu(w, FALSE);
  AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(sys, MF_STRING, 1801, "&Konfiguration...");
  key(VK_SPACE, true);
  std::string seen;
  when_open([&] {
    seen = popup_lines();
    // Up from the first item wraps round to the last one, the entry appended above.
    key(VK_UP);
    key(VK_RETURN);
  });
  pump();
  EXPECT_NE(seen.find("61728 \"&Wiederherstellen\" grayed selected\n"), std::string::npos)
      << "the first item is selected, grey or not: " << seen;
  EXPECT_NE(seen.find("61536 \"&Schließen\\tAlt+F4\"\n"), std::string::npos) << seen;
  EXPECT_EQ(g_syscommands, std::vector<UINT>{1801});
  EXPECT_TRUE(g_commands.empty());
}

TEST_F(MenuTest, AcceleratorTablesTurnKeysIntoCommands) {
  ACCEL a[] = {{FVIRTKEY | FCONTROL, 'O', 501}, {FVIRTKEY, VK_F5, 502}};
  HACCEL t = CreateAcceleratorTableA(a, 2);
  std::vector<UINT> got;
  auto run = [&](unsigned vk, bool ctrl) {
    if (ctrl) send_key(VK_LCONTROL, true);
    send_key(vk, true);
    send_key(vk, false);
    if (ctrl) send_key(VK_LCONTROL, false);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // The table must see the message first. A key it takes is neither translated nor dispatched,
      // so it yields no character and no second handling.
      if (TranslateAcceleratorA(w, t, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  };
  run('O', true);
  run('O', false);
  run(VK_F5, false);
  EXPECT_EQ(g_accels, (std::vector<UINT>{501, 502})) << "O without Ctrl is no accelerator";
  EXPECT_TRUE(g_commands.empty());
  DestroyAcceleratorTable(t);
}

}  // namespace

namespace {

TEST_F(MenuTest, AnOpenMenuShowsTheSelectedItemInTheHighlightColour) {
  key(VK_F10);
  key(VK_RIGHT);
  key(VK_DOWN);
  key(VK_DOWN);
  key(VK_RIGHT);
  std::string png = std::string(ZOLM_BINARY_DIR) + "/tests/menu_open.png";
  COLORREF sel = 0, other = 0;
  when_open([&] {
    automation::snapshot_png(png.c_str());
    HWND sub = nullptr;  /* the level furthest right */
    // Sub-menus open to the right of their parent, so the pop-up with the largest left edge is the
    // one holding "Eins" and "Zwei".
    RECT best{-1, 0, 0, 0}, r;
    for (HWND h = FindWindowA("#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr))
      if (GetWindowRect(h, &r) && r.left > best.left) best = r, sub = h;
    HDC dc = GetWindowDC(sub);
    // The window's DC counts from its outer corner, hence the border of 3 before the rows of 18: y
    // 12 is the middle of the first row and y 30 of the second. x 6 lies before the text, so no
    // glyph is hit.
    sel = GetPixel(dc, 6, 3 + 9);        /* left of "Eins", inside the selection */
    other = GetPixel(dc, 6, 3 + 18 + 9); /* beside "Zwei" */
    ReleaseDC(sub, dc);
    // One Esc for each level: the sub-menu, "Bearbeiten" and the selection on the bar. With fewer
    // of them pump() would not return.
    key(VK_ESCAPE);
    key(VK_ESCAPE);
    key(VK_ESCAPE);
  });
  pump();
  EXPECT_EQ(sel, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(other, GetSysColor(COLOR_MENU));
  EXPECT_TRUE(g_commands.empty());
}

}  // namespace
