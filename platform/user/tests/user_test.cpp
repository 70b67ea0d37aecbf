/*
** Tests of the window system: queue order, nested pumping, timers, focus,
** activation, capture, keys and their characters, mouse routing, painting,
** scroll bars and the non-client area.
*/
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"

using namespace win;

namespace {

// Records the messages that probe windows receive and compares them with the order, targets and
// parameters the window system promises. Tests create windows with make(), feed posted messages or
// display input, call pump() and read g_log, which log_proc fills before it passes a message on to
// DefWindowProcA. Creating and showing windows already logs messages, so many tests clear the log
// just before the step they examine. Painting tests read pixels from the window's surface or from
// a PNG instead. SetUp empties the log, and TearDown destroys the windows and drains the queue so
// that nothing leaks into the next test.
struct Rec {
  HWND h;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Rec> g_log;
// Logs everything when set. WM_PAINT is not among the interesting messages, so a test that counts
// paints needs it; SetUp switches it off again.
bool g_log_all = false;

// Keeps out messages such as WM_MOUSEMOVE, WM_NCHITTEST and WM_PAINT, whose number depends on
// circumstances. Tests that check the size of the log or its last entry rely on this; a message
// added here may break them.
bool interesting(UINT m) {
  switch (m) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_MOUSEACTIVATE: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_ACTIVATE: case WM_ACTIVATEAPP: case WM_NCACTIVATE: case WM_TIMER: case WM_VSCROLL: case WM_HSCROLL:
    case WM_PARENTNOTIFY: case WM_CREATE: case WM_DESTROY: case WM_NCDESTROY: case WM_CLOSE: case WM_SYSCOMMAND:
      return true;
  }
  return m >= WM_USER;
}

LRESULT log_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Logged before the default handling, so messages that DefWindowProcA sends in turn stand after
  // the one that caused them.
  if (g_log_all || interesting(m)) g_log.push_back({h, m, wp, lp});
  return DefWindowProcA(h, m, wp, lp);
}

// Returns the wParam of each logged message of kind m, not the message number: the characters for
// WM_CHAR, the keys for WM_KEYDOWN. Its size is the count of such messages.
std::vector<UINT> msgs_of(UINT m) {
  std::vector<UINT> v;
  for (auto& r : g_log)
    if (r.msg == m) v.push_back(static_cast<UINT>(r.wp));
  return v;
}

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

class UserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    WNDCLASSA wc{};
    // Double clicks are reported to classes with CS_DBLCLKS; "probe_nodbl" is the same class
    // without it, for comparison.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = log_proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "probe";
    RegisterClassA(&wc);
    wc.style = 0;
    wc.lpszClassName = "probe_nodbl";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_log.clear();
    g_log_all = false;
  }
  void TearDown() override {
    // Parents usually stand before their children in this list and take them along, and some tests
    // destroy windows themselves, so each handle is checked first.
    for (HWND h : made)
      if (IsWindow(h)) DestroyWindow(h);
    pump();
  }
  HWND make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, const char* cls = "probe",
            int id = 0) {
    // For a child window the menu parameter carries its id. The default 0 becomes a null handle,
    // which means no menu for a top-level window.
    HWND r = CreateWindowExA(0, cls, "Probe", style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    made.push_back(r);
    return r;
  }
  std::vector<HWND> made;
};

/* ---------------------------------------------------------------- queue */

TEST_F(UserTest, PostedMessagesComeInOrderAndSendIsImmediate) {
  HWND w = make(WS_OVERLAPPED, 10, 10, 200, 100);
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostMessageA(w, WM_USER + 2, 0, 0);
  SendMessageA(w, WM_USER + 3, 0, 0);
  // The sent message is already logged although two posted ones were queued before it:
  // SendMessageA calls the window procedure directly and does not pass through the queue.
  ASSERT_EQ(g_log.back().msg, WM_USER + 3u);
  g_log.clear();
  pump();
  std::vector<UINT> order;
  for (auto& r : g_log)
    if (r.msg >= WM_USER) order.push_back(r.msg - WM_USER);
  EXPECT_EQ(order, (std::vector<UINT>{1, 2}));
}

TEST_F(UserTest, PeekFiltersByRangeAndWindowAndKeepsWithNoRemove) {
  HWND a = make(WS_OVERLAPPED, 0, 0, 100, 100);
  HWND b = make(WS_OVERLAPPED, 0, 0, 100, 100);
  pump();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_USER + 3, 0, 0);
  MSG m;
  // The window filter passes over the older message of a. As PM_NOREMOVE leaves the message of b
  // in the queue, it turns up again below, still behind the older one: the messages are taken in
  // the order 3, 1, 2.
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3u);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER + 100, PM_REMOVE));
}

/* A handler that waits for messages again gets the ones posted after its
** own message, and the outer loop goes on afterwards. */
int g_nested_seen = 0;
// Each event appends a decimal digit, so the final number shows the order: 1 for message 11, 2 for
// the end of the handler of 10, 3 for message 12.
LRESULT nested_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER + 10) {
    PostMessageA(h, WM_USER + 11, 0, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
      DispatchMessageA(&msg);
      // Tested after the dispatch, so message 11 has been handled before the inner loop ends. The
      // number therefore grows from 3 to 31 to 312.
      if (msg.message == WM_USER + 11) break;
    }
    g_nested_seen = g_nested_seen * 10 + 2;
    return 0;
  }
  if (m == WM_USER + 11) g_nested_seen = g_nested_seen * 10 + 1;
  if (m == WM_USER + 12) g_nested_seen = g_nested_seen * 10 + 3;
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(UserTest, NestedPumpingInsideAHandler) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = nested_proc;
  wc.lpszClassName = "nested";
  RegisterClassA(&wc);
  HWND w = make(WS_OVERLAPPED, 0, 0, 50, 50, nullptr, "nested");
  pump();
  g_nested_seen = 0;
  PostMessageA(w, WM_USER + 10, 0, 0);
  PostMessageA(w, WM_USER + 12, 0, 0);
  pump();
  /* 12 was queued before 11 but 11 is what the inner loop waits for: the
  ** inner loop dispatches 12 first (FIFO), then 11, then the handler ends. */
  EXPECT_EQ(g_nested_seen, 312);
}

TEST_F(UserTest, TimersFireAfterTheirIntervalAndAfterPostedMessages) {
  HWND w = make(WS_OVERLAPPED, 0, 0, 50, 50);
  pump();
  uint64_t start = tick_count_ms();
  SetTimer(w, 7, 40, nullptr);
  MSG m;
  /* Nothing before the interval (a busy machine may have let it pass
  ** before the look). */
  const bool early = PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE);
  // A timer seen at the first look is accepted if its 40 ms have really passed by then.
  EXPECT_TRUE(!early || tick_count_ms() - start >= 40u);
  while (!PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT);
  EXPECT_GE(tick_count_ms() - start, 40u);
  EXPECT_LT(tick_count_ms() - start, 2000u);
  // The timer is already due and was looked at without being taken. The message posted now is
  // still delivered first, because WM_TIMER is made when no posted message is waiting.
  PostMessageA(w, WM_USER + 5, 0, 0);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 5u) << "posted messages go before WM_TIMER";
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(m.wParam, 7u);
  // Taking WM_TIMER starts the interval again, so the next one is not due yet.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "taken timer is rearmed";
  EXPECT_TRUE(KillTimer(w, 7));
  // The second call fails because the first one has removed the timer.
  EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(UserTest, WaitWithTimeLimitBlocksWithoutMessages) {
  uint64_t start = tick_count_ms();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60, QS_ALLINPUT), WAIT_TIMEOUT);
  // Five milliseconds less than the limit are allowed for the rounding of the clock.
  EXPECT_GE(tick_count_ms() - start, 55u);
}

TEST_F(UserTest, QuitComesAfterPostedMessages) {
  HWND w = make(WS_OVERLAPPED, 0, 0, 50, 50);
  pump();
  // Quitting is a state and not an entry in the queue: it is reported when no posted message is
  // left, even if one was posted after it. GetMessageA then returns FALSE and wParam carries the
  // exit code.
  PostQuitMessage(5);
  PostMessageA(w, WM_USER + 1, 0, 0);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 1u);
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.wParam, 5u);
}

/* ---------------------------------------------------------------- activation and focus */

TEST_F(UserTest, ShowingActivatesAndFocusMovesWithKillThenSet) {
  // Both windows are created hidden, so that ShowWindow is what activates them.
  HWND a = make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
  HWND b = make(WS_OVERLAPPEDWINDOW, 50, 50, 200, 150);
  ShowWindow(a, SW_SHOWNORMAL);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  g_log.clear();
  ShowWindow(b, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  std::vector<std::pair<HWND, UINT>> seq;
  for (auto& r : g_log)
    if (r.msg == WM_NCACTIVATE || r.msg == WM_ACTIVATE || r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS)
      seq.push_back({r.h, r.msg});
  // The old window is deactivated first, then the new one activated, and the focus moves last. The
  // filter above leaves out other messages that showing a window logs.
  std::vector<std::pair<HWND, UINT>> want{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE},
                                          {b, WM_ACTIVATE},   {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
  EXPECT_EQ(seq, want);
  HWND child = make(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, b, "probe", 3);
  // Creating the child has logged messages of its own. After this the log must hold exactly two,
  // since moving the focus inside the active window changes no activation.
  g_log.clear();
  SetFocus(child);
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].msg, static_cast<UINT>(WM_KILLFOCUS));
  // WM_KILLFOCUS names the window that gets the focus next.
  EXPECT_EQ(g_log[0].wp, reinterpret_cast<WPARAM>(child));
  EXPECT_EQ(g_log[1].msg, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(GetFocus(), child);
}

/* A window in the topmost band stays above the others: another window
** brought to the top or shown goes under it, the windows it owns stay
** above it, and HWND_BOTTOM ends the band; the dump says which windows
** are in it. */
TEST_F(UserTest, TopmostWindowsStayAboveTheOthers) {
  HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150);
  ASSERT_EQ(GetTopWindow(nullptr), b);
  // The flags leave position, size and activation alone, so the call changes nothing but the place
  // in the stacking order.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  BringWindowToTop(b);
  ShowWindow(b, SW_SHOWNORMAL);
  EXPECT_EQ(GetTopWindow(nullptr), a) << "b goes under the band";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // For a WS_POPUP window the parent parameter names the owner. The box itself is not created
  // topmost; it gets into the band through a.
  HWND box = CreateWindowExA(0, "probe", "Box", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, a, nullptr, nullptr, nullptr);
  made.push_back(box);
  BringWindowToTop(box);
  BringWindowToTop(b);
  EXPECT_EQ(GetTopWindow(nullptr), box) << "a window that a topmost one owns is in the band";
  const std::string dump = automation::dump_text();
  EXPECT_NE(dump.find("\"Probe\" class \"probe\" x 10 y 10 w 200 h 150 client"), std::string::npos);
  const size_t zeile_a = dump.find("x 10 y 10 w 200");
  // Cuts the dump down to the rest of this window's line, so that " topmost" on another window's
  // line cannot satisfy or spoil the check. The position and width in the search text identify the
  // window.
  EXPECT_NE(dump.substr(zeile_a, dump.find('\n', zeile_a) - zeile_a).find(" topmost"), std::string::npos) << dump;
  const size_t zeile_b = dump.find("x 50 y 50 w 200");
  EXPECT_EQ(dump.substr(zeile_b, dump.find('\n', zeile_b) - zeile_b).find(" topmost"), std::string::npos) << dump;
  // Besides moving a to the bottom this takes WS_EX_TOPMOST from it, which is why b can be brought
  // above it afterwards.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr) << "at the bottom of them all";
  BringWindowToTop(b);
  EXPECT_EQ(GetTopWindow(nullptr), b);
}

TEST_F(UserTest, AppActivationSendsActivateAppToAllWindows) {
  HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150);
  g_log.clear();
  display::input_app_active(false);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  int deact = 0;
  for (auto& r : g_log)
    if (r.msg == WM_ACTIVATEAPP && r.wp == FALSE) ++deact;
  // At least two, because the message goes to the top-level windows and not just to the active
  // one.
  EXPECT_GE(deact, 2);
  g_log.clear();
  display::input_app_active(true);
  // The window that was active before the program lost activation gets it back; b was shown last
  // and was therefore active.
  EXPECT_EQ(GetActiveWindow(), b);
  bool a_got = false;
  for (auto& r : g_log)
    if (r.msg == WM_ACTIVATEAPP && r.wp == TRUE && r.h == a) a_got = true;
  EXPECT_TRUE(a_got);
}

/* ---------------------------------------------------------------- keys */

struct KeyCase {
  unsigned vk;
  // AltGr has no key code of its own here: the test presses left Ctrl and left Alt together, as
  // Windows reports that key on a German keyboard.
  bool shift, altgr, ctrl;
  unsigned ch; /* code page 1252; 0: none */
};

TEST_F(UserTest, KeysBecomeKeyDownWithScanCodeAndGermanCharacters) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  ASSERT_EQ(GetFocus(), w);
  const KeyCase cases[] = {
      {'A', false, false, false, 'a'},       {'A', true, false, false, 'A'},
      {VK_OEM_7, false, false, false, 0xE4}, {VK_OEM_7, true, false, false, 0xC4},
      {VK_OEM_3, false, false, false, 0xF6}, {VK_OEM_1, true, false, false, 0xDC},
      {VK_OEM_4, false, false, false, 0xDF}, {'Z', false, false, false, 'z'},
      {'Q', false, true, false, '@'},        {'2', true, false, false, '"'},
      {'3', true, false, false, 0xA7},       {'A', false, false, true, 1},
      {VK_RETURN, false, false, false, 13},  {VK_F1, false, false, false, 0},
  };
  for (const KeyCase& c : cases) {
    g_log.clear();
    bool ext = false;
    auto press = [&](unsigned vk, bool down) {
      // The last argument says that no text follows, so the character must come from the keyboard
      // layout and the modifier state. TextInputReplacesTheCharacterOfTheKey covers the other way.
      display::input_key(vk, MapVirtualKeyA(vk, MAPVK_VK_TO_VSC), false, down, false);
    };
    if (c.shift) press(VK_LSHIFT, true);
    if (c.ctrl || c.altgr) press(VK_LCONTROL, true);
    if (c.altgr) press(VK_LMENU, true);
    press(c.vk, true);
    press(c.vk, false);
    // Modifiers are released in the opposite order, and none stays down for the next case.
    if (c.altgr) press(VK_LMENU, false);
    if (c.ctrl || c.altgr) press(VK_LCONTROL, false);
    if (c.shift) press(VK_LSHIFT, false);
    pump();
    (void)ext;
    bool found_key = false;
    for (auto& r : g_log)
      if ((r.msg == WM_KEYDOWN || r.msg == WM_SYSKEYDOWN) && r.wp == c.vk) {
        found_key = true;
        // Bits 16 to 23 of lParam hold the scan code.
        EXPECT_EQ((r.lp >> 16) & 0xFF, static_cast<LPARAM>(MapVirtualKeyA(c.vk, MAPVK_VK_TO_VSC))) << c.vk;
      }
    EXPECT_TRUE(found_key) << c.vk;
    std::vector<UINT> chars = msgs_of(WM_CHAR);
    // Ctrl+A gives the control character 1 and Return gives 13. F1 has no character, so no WM_CHAR
    // may come at all.
    if (c.ch) {
      ASSERT_EQ(chars.size(), 1u) << "vk " << c.vk;
      EXPECT_EQ(chars[0], c.ch) << "vk " << c.vk;
    } else {
      EXPECT_TRUE(chars.empty()) << "vk " << c.vk;
    }
  }
}

TEST_F(UserTest, ScanCodesOfFunctionAndCursorKeys) {
  // A scan code names the place of the key. On the German layout Z and Y are swapped against the
  // US one, so 'Z' has 21 and 'Y' has 44.
  const std::pair<int, unsigned> cases[] = {
      {VK_F1, 59},    {VK_F10, 68},   {VK_F11, 87},  {VK_F12, 88},    {VK_LEFT, 75},
      {VK_UP, 72},    {VK_RIGHT, 77}, {VK_DOWN, 80}, {VK_HOME, 71},   {VK_END, 79},
      {VK_PRIOR, 73}, {VK_NEXT, 81},  {VK_INSERT, 82}, {VK_DELETE, 83}, {VK_TAB, 15},
      {VK_OEM_MINUS, 53}, {VK_OEM_7, 40}, {'Z', 21}, {'Y', 44},
  };
  for (auto [vk, scan] : cases) EXPECT_EQ(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC), scan) << vk;
}

TEST_F(UserTest, TextInputReplacesTheCharacterOfTheKey) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  (void)w;
  // The last argument announces that text follows. The key must then produce no character itself,
  // or there would be two; the single WM_CHAR comes from input_text, turned into code page 1252 as
  // E4.
  display::input_key(VK_OEM_7, 0x28, false, true, true);
  display::input_text(U'ä');
  display::input_key(VK_OEM_7, 0x28, false, false);
  pump();
  EXPECT_EQ(msgs_of(WM_CHAR), (std::vector<UINT>{0xE4}));
}

TEST_F(UserTest, TypeAheadFollowsTheFocus) {
  HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND c1 = make(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, a, "probe", 1);
  HWND c2 = make(WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, a, "probe", 2);
  SetFocus(c1);
  pump();
  // Typed while c1 has the focus but taken from the queue after it has moved to c2. The receiver
  // is found when the message is taken, so the character goes to c2.
  display::input_text(U'x');
  SetFocus(c2);
  g_log.clear();
  pump();
  ASSERT_EQ(msgs_of(WM_CHAR).size(), 1u);
  for (auto& r : g_log) {
    if (r.msg == WM_CHAR) {
      EXPECT_EQ(r.h, c2);
    }
  }
}

TEST_F(UserTest, KeyboardHookSwallowsKeys) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  (void)w;
  // Static, because a lambda used as a hook procedure cannot capture. It is set to 0 separately,
  // as a static keeps its value if the test is repeated in one process.
  static int calls;
  calls = 0;
  HHOOK h = SetWindowsHookExA(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    ++calls;
    // A value other than 0 swallows the key; other keys go on to the next hook.
    if (wp == VK_F5) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
  }, nullptr, GetCurrentThreadId());
  display::input_key(VK_F5, 0x3F, false, true);
  display::input_key(VK_F6, 0x40, false, true);
  pump();
  // The hook runs when messages are taken from the queue, so it must stay in place until pump() is
  // done.
  UnhookWindowsHookEx(h);
  EXPECT_EQ(msgs_of(WM_KEYDOWN), (std::vector<UINT>{VK_F6}));
  EXPECT_EQ(calls, 2);
  // Both keys are released, even the swallowed one, so that no later test finds them held down.
  display::input_key(VK_F5, 0x3F, false, false);
  display::input_key(VK_F6, 0x40, false, false);
  pump();
}

TEST_F(UserTest, KeyboardHookThatSwallowsAKeyAlsoSwallowsItsTypedCharacter) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  (void)w;
  HHOOK h = SetWindowsHookExA(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (wp == 'X') return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
  }, nullptr, GetCurrentThreadId());
  // Both keys send the same sequence of press, text and release. The text of X is a separate
  // input, yet it has to vanish with its key, while the 'y' shows that other text still comes
  // through.
  for (auto [vk, ch] : {std::pair<unsigned, char32_t>{'X', U'x'}, {'Y', U'y'}}) {
    display::input_key(vk, MapVirtualKeyA(vk, MAPVK_VK_TO_VSC), false, true, true);
    display::input_text(ch);
    display::input_key(vk, MapVirtualKeyA(vk, MAPVK_VK_TO_VSC), false, false);
  }
  pump();
  UnhookWindowsHookEx(h);
  EXPECT_EQ(msgs_of(WM_CHAR), (std::vector<UINT>{'y'}));
}

TEST_F(UserTest, KeyStateFollowsTakenMessagesAsyncFollowsInput) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  (void)w;
  display::input_key(VK_LSHIFT, 0x2A, false, true);
  // A negative value means that the key is down. The asynchronous state changes as soon as the
  // input arrives; GetKeyState still reports it as up until pump() has taken the message.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  pump();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  display::input_key(VK_LSHIFT, 0x2A, false, false);
  pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

/* ---------------------------------------------------------------- mouse */

TEST_F(UserTest, ClicksArriveInClientCoordinatesAndDoubleClicksNeedTheClassStyle) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  POINT o{0, 0};
  // Mouse input is given in screen coordinates, so the client origin is added to each point; the
  // messages must then carry 20 and 30 again.
  ClientToScreen(w, &o);
  pump();
  g_log.clear();
  for (int i = 0; i < 2; ++i) {
    display::input_mouse_button(1, true, o.x + 20, o.y + 30);
    display::input_mouse_button(1, false, o.x + 20, o.y + 30);
  }
  pump();
  std::vector<UINT> kinds;
  for (auto& r : g_log)
    if (r.msg >= WM_LBUTTONDOWN && r.msg <= WM_LBUTTONDBLCLK) {
      kinds.push_back(r.msg);
      EXPECT_EQ(GET_X_LPARAM(r.lp), 20);
      EXPECT_EQ(GET_Y_LPARAM(r.lp), 30);
    }
  // The second press is replaced by the double click and not followed by it, and its release is an
  // ordinary one.
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  // Placed at x 500, clear of the first window, which ends at 400, so that its clicks cannot hit
  // that one.
  HWND n = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 300, 200, nullptr, "probe_nodbl");
  o = POINT{0, 0};
  ClientToScreen(n, &o);
  pump();
  g_log.clear();
  for (int i = 0; i < 2; ++i) {
    display::input_mouse_button(1, true, o.x + 5, o.y + 5);
    display::input_mouse_button(1, false, o.x + 5, o.y + 5);
  }
  pump();
  kinds.clear();
  for (auto& r : g_log)
    if (r.msg >= WM_LBUTTONDOWN && r.msg <= WM_LBUTTONDBLCLK && r.h == n) kinds.push_back(r.msg);
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

/* A script's clicks are its own: a press at the same place just before the
** script began, well inside the double-click time, leaves the script's
** click a single click; within the script "double" is still a double
** click. (Programs that run one script after another in a process, as
** the workbench's tests do, would otherwise see a double click.) */
TEST_F(UserTest, AScriptsFirstClickNeverPairsWithAPressBeforeTheScript) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  POINT o{0, 0};
  ClientToScreen(w, &o);
  pump();
  const std::string bei = std::to_string(o.x + 20) + " " + std::to_string(o.y + 30);
  auto skript = [&](const std::string& text) {
    ASSERT_TRUE(automation::script_start_text(text)) << automation::script_error();
    MSG m;
    // Gives up after 200 rounds of at most 5 ms of waiting each, about a second, so a script that
    // hangs makes the following check fail and does not block the test.
    for (int i = 0; i < 200 && automation::script_active(); ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    pump();
  };
  // Returns the button messages of w and empties the log, so that the next script is judged by its
  // own clicks alone.
  auto arten = [&] {
    std::vector<UINT> k;
    for (auto& r : g_log)
      if (r.msg >= WM_LBUTTONDOWN && r.msg <= WM_LBUTTONDBLCLK && r.h == w) k.push_back(r.msg);
    g_log.clear();
    return k;
  };
  display::input_mouse_button(1, true, o.x + 20, o.y + 30);
  display::input_mouse_button(1, false, o.x + 20, o.y + 30);
  pump();
  g_log.clear();
  skript("click " + bei + "\n");
  EXPECT_EQ(arten(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  skript("click " + bei + " double\n");
  // The list starts with a plain press: the click of the previous script at the same place does
  // not pair with this one either.
  EXPECT_EQ(arten(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(UserTest, ClickOnInactiveWindowAsksMouseActivateAndActivates) {
  HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 10, 200, 150);
  // The window shown last is active, so the click below goes to the inactive one. At x 400 it does
  // not cover a.
  ASSERT_EQ(GetActiveWindow(), b);
  POINT o{0, 0};
  ClientToScreen(a, &o);
  g_log.clear();
  display::input_mouse_button(1, true, o.x + 5, o.y + 5);
  display::input_mouse_button(1, false, o.x + 5, o.y + 5);
  pump();
  ASSERT_FALSE(g_log.empty());
  bool asked = false;
  for (auto& r : g_log)
    if (r.msg == WM_MOUSEACTIVATE && r.h == a) {
      asked = true;
      // The low word of lParam is the hit test result: the click fell on the client area.
      EXPECT_EQ(LOWORD(r.lp), HTCLIENT);
    }
  EXPECT_TRUE(asked);
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(UserTest, CaptureTakesTheMouseAndParentsHearAboutChildClicks) {
  HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND c = make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, a, "probe", 9);
  POINT o{0, 0};
  ClientToScreen(c, &o);
  pump();
  g_log.clear();
  display::input_mouse_button(1, true, o.x + 2, o.y + 2);
  pump();
  bool notified = false;
  // The low word of wParam says what happened in the child. The parent hears of the press although
  // the click itself goes to the child.
  for (auto& r : g_log)
    if (r.msg == WM_PARENTNOTIFY && r.h == a && LOWORD(r.wp) == WM_LBUTTONDOWN) notified = true;
  EXPECT_TRUE(notified);
  SetCapture(c);
  g_log.clear();
  // Far outside the child, which is 50 by 50. The release still goes to c because it holds the
  // capture, and its x counts from the child's origin, so it is 200 and beyond the child's width.
  display::input_mouse_button(1, false, o.x + 200, o.y + 100);
  pump();
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.back().h, c);
  EXPECT_EQ(g_log.back().msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(GET_X_LPARAM(g_log.back().lp), 200);
  ReleaseCapture();
}

/* A child that answers HTTRANSPARENT lets the mouse through to a sibling
** below it, else to its parent. */
TEST_F(UserTest, TransparentChildPassesClicksToTheSiblingBelow) {
  WNDCLASSA wc{};
  // Everything but the hit test is passed to log_proc, so a click that did reach this window would
  // appear in the log and fail the test.
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return log_proc(h, m, wp, lp);
  };
  wc.lpszClassName = "see_through";
  RegisterClassA(&wc);
  HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND below = make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, "probe", 1);
  HWND glass = make(WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, top, "see_through", 2);
  pump();
  g_log.clear();
  // The first point lies in both children and goes to the sibling under the glass. The second lies
  // in the glass alone, as the sibling ends at 60, and goes to the parent.
  for (POINT c : {POINT{20, 20}, POINT{150, 80}}) {
    POINT p = c;
    ClientToScreen(top, &p);
    display::input_mouse_button(1, true, p.x, p.y);
    display::input_mouse_button(1, false, p.x, p.y);
  }
  pump();
  std::vector<HWND> got;
  for (auto& r : g_log)
    if (r.msg == WM_LBUTTONDOWN) got.push_back(r.h);
  EXPECT_EQ(got, (std::vector<HWND>{below, top}));
  (void)glass;
}

TEST_F(UserTest, HitTestsOfTheClassicFrame) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  RECT r;
  GetWindowRect(w, &r);
  auto hit = [&](int x, int y) {
    // Sent directly to the window with no button pressed, so nothing is activated or moved.
    // Offsets count from the outer corner; 299, 199 is therefore the last pixel at the bottom
    // right.
    return static_cast<int>(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y)));
  };
  EXPECT_EQ(hit(150, 10), HTCAPTION);
  EXPECT_EQ(hit(8, 10), HTSYSMENU);
  EXPECT_EQ(hit(300 - 12, 10), HTCLOSE);
  EXPECT_EQ(hit(300 - 30, 10), HTMAXBUTTON);
  EXPECT_EQ(hit(300 - 45, 10), HTMINBUTTON);
  EXPECT_EQ(hit(1, 100), HTLEFT);
  EXPECT_EQ(hit(299, 199), HTBOTTOMRIGHT);
  EXPECT_EQ(hit(150, 100), HTCLIENT);
  RECT c;
  GetClientRect(w, &c);
  // The client area is what remains after the frame on both sides and, in height, the caption.
  // This window has neither a menu nor scroll bars, which would take more.
  EXPECT_EQ(c.right, 300 - 2 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(c.bottom, 200 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(UserTest, CloseBoxClickClosesTheWindow) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  RECT r;
  GetWindowRect(w, &r);
  int x = r.right - 12, y = r.top + 10;
  display::input_mouse_button(1, true, x, y);
  // The press is handled before the release exists, so its handler must come back without waiting
  // for the release. Closing happens on the release inside the same box.
  pump();
  display::input_mouse_button(1, false, x, y);
  pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(msgs_of(WM_CLOSE).empty());
}

TEST_F(UserTest, CaptionDragMovesTheWindow) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  // The point lies in the caption, 150 to the right of and 10 below the window's corner. The mouse
  // then moves by 50 in both directions, so the corner goes from 100, 100 to 150, 150.
  display::input_mouse_button(1, true, 250, 110);
  pump();
  display::input_mouse_move(300, 160);
  display::input_mouse_button(1, false, 300, 160);
  pump();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 150);
}

/* ---------------------------------------------------------------- scroll bars */

TEST_F(UserTest, ScrollInfoClampsAndArrowClicksSendScrollCodes) {
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 100, 100, 300, 200);
  // The last position is the maximum less the page plus one: 99 - 10 + 1 = 90. The requested 200
  // is cut down to that, and the call returns the position really set.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 200, 0};
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 90);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 90);
  // Moves away from the end, so that the down arrow has room to scroll.
  SetScrollPos(w, SB_VERT, 5, TRUE);
  RECT r, c;
  GetWindowRect(w, &r);
  GetClientRect(w, &c);
  POINT o{0, 0};
  ClientToScreen(w, &o);
  // The vertical bar lies outside the client area, at its right: 8 pixels past the edge is inside
  // the bar and 8 above the bottom is on the down arrow.
  int x = o.x + c.right + 8, y = o.y + c.bottom - 8;
  g_log.clear();
  display::input_mouse_button(1, true, x, y);
  pump();
  display::input_mouse_button(1, false, x, y);
  pump();
  std::vector<UINT> codes;
  for (auto& r2 : g_log)
    if (r2.msg == WM_VSCROLL) codes.push_back(LOWORD(r2.wp));
  // The press sends the line step, and the release sends the end of scrolling.
  EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
  /* Count 0 hides the bar: the client area grows. */
  SCROLLINFO off{sizeof off, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  SetScrollInfo(w, SB_VERT, &off, TRUE);
  RECT c2;
  GetClientRect(w, &c2);
  EXPECT_EQ(c2.right, c.right + GetSystemMetrics(SM_CXVSCROLL));
}

/* A child window's bar that goes or comes is painted at once: the strip a
** hidden bar leaves is the child's client (its white background), and the
** other bar is drawn along its new length. */
TEST_F(UserTest, AChildsScrollBarThatGoesOrComesIsRepaintedAtOnce) {
  HWND top = make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = make(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 10, 10, 150, 150, top, "probe", 5);
  pump();
  const int bar = GetSystemMetrics(SM_CYHSCROLL);
  PixelView v;
  auto px = [&](int x, int y) {
    // The view is fetched again for each pixel, so no pointer is kept across a repaint. The stride
    // is in bytes, so a quarter of it is the row length in pixels; the mask drops the top byte.
    display::window_surface(top, &v);
    return v.pixels[y * v.stride / 4 + x] & 0xFFFFFF;
  };
  /* x 20, just above the bottom edge: inside the horizontal bar's strip. */
  const int strip_y = 10 + 150 - bar / 2;
  ASSERT_NE(px(20, strip_y), 0xFFFFFFu) << "the horizontal bar is drawn";
  struct Case {
    UINT range_max;
    bool white;
  } cases[] = {{0, true}, {400, false}};
  for (const Case& k : cases) {
    // With a page of 50 a range of 0 to 0 needs no scrolling and the bar goes; a range of 0 to 400
    // brings it back. The second case therefore starts from the hidden bar that the first one
    // leaves.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, static_cast<int>(k.range_max), 50, 0, 0};
    SetScrollInfo(child, SB_HORZ, &si, TRUE);
    pump();
    EXPECT_EQ(px(20, strip_y) == 0xFFFFFFu, k.white) << "range " << k.range_max;
  }
}

/* ---------------------------------------------------------------- painting */

TEST_F(UserTest, InvalidateGivesOnePaintWithTheUnion) {
  g_log_all = true;
  HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  pump();
  g_log.clear();
  // The update rectangle encloses both: left and top 10 from the first, right 60 and bottom 45
  // from the second, including the space between them.
  RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
  InvalidateRect(w, &a, TRUE);
  InvalidateRect(w, &b, FALSE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.bottom, 45);
  pump();
  EXPECT_EQ(msgs_of(WM_PAINT).size(), 1u);
  // Painting has made the area valid again. Without that the window would get WM_PAINT over and
  // over and pump() would not return.
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST_F(UserTest, ChildPixelsClipIntoTheTopLevelSurface) {
  // A pop-up without a frame, so the client coordinates of the window are also those of its
  // surface.
  HWND top = make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, "probe", 4);
  pump();
  HDC dc = GetDC(child);
  RECT big{-50, -50, 200, 200};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &big, red);
  ReleaseDC(child, dc);
  DeleteObject(red);
  PixelView v;
  ASSERT_TRUE(display::window_surface(top, &v));
  auto px = [&](int x, int y) { return v.pixels[y * v.stride / 4 + x] & 0xFFFFFF; };
  // The child covers 10 to 29 in both directions: 29 is the last pixel it may colour and 30 the
  // first it may not. The surface keeps red in bits 16 to 23, unlike a COLORREF, which has it in
  // the low byte.
  EXPECT_EQ(px(10, 10), 0xFF0000u);
  EXPECT_EQ(px(29, 29), 0xFF0000u);
  EXPECT_NE(px(30, 30), 0xFF0000u);
  EXPECT_NE(px(9, 9), 0xFF0000u);
}

TEST_F(UserTest, DestroyWindowSendsDestroyParentFirstNcDestroyChildFirst) {
  g_log.clear();
  HWND top = make(WS_OVERLAPPED, 0, 0, 100, 100);
  HWND child = make(WS_CHILD, 0, 0, 10, 10, top, "probe", 1);
  g_log.clear();
  DestroyWindow(top);
  std::vector<std::pair<HWND, UINT>> seq;
  for (auto& r : g_log)
    if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) seq.push_back({r.h, r.msg});
  // WM_DESTROY goes down from the parent while the children still exist. WM_NCDESTROY comes back
  // up, so the parent's is the last message of all.
  std::vector<std::pair<HWND, UINT>> want{{top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(UserTest, SystemMenuHasTheStandardItemsAndTakesAnEntry) {
  HWND w = make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  HMENU m = GetSystemMenu(w, FALSE);
  ASSERT_TRUE(m);
  EXPECT_EQ(GetMenuItemCount(m), 7);
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, MF_STRING, 1801, "&Konfiguration...");
  char buf[64];
  // The length counts the ampersand and the three dots and leaves out the closing zero: 1 + 13 + 3
  // = 17.
  EXPECT_EQ(GetMenuStringA(m, 1801, buf, sizeof buf, MF_BYCOMMAND), 17);
  EXPECT_STREQ(buf, "&Konfiguration...");
  // Positions count from 0. The seven standard items take 0 to 6 and the separator 7, so the new
  // entry is at 8.
  EXPECT_EQ(GetMenuItemID(m, 8), 1801u);
  std::string dump = win::automation::dump_text();
  EXPECT_NE(dump.find("1801 \"&Konfiguration...\""), std::string::npos) << dump;
}

/* A top-level window made in the memory that a closed window of its size
** left starts with the dialog face colour, never with the closed window's
** pixels. */
TEST_F(UserTest, AWindowInTheMemoryOfAClosedOneStartsWithTheFaceColour) {
  const std::string png = std::string(ZOLM_BINARY_DIR) + "/tests/reused_surface.png";
  auto mitte = [&png](HWND w) {
    EXPECT_TRUE(win::automation::window_png(w, png.c_str()));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    // The middle of a window of 120 by 90. The PNG pixel has red in the high byte of its 24 bits,
    // so the result is put together again with RGB to be comparable with GetSysColor.
    const uint32_t c = px[45 * stride + 60] & 0xFFFFFF;
    cairo_surface_destroy(s);
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  };
  // From the second round on, a window of the same size filled with red has just been closed, and
  // its memory may be used again.
  for (int runde = 0; runde < 3; ++runde) {
    HWND w = make(WS_POPUP, 10, 10, 120, 90);
    // Checked before the window is shown or painted, since a paint would cover leftover pixels
    // with the white background.
    EXPECT_EQ(mitte(w), GetSysColor(COLOR_BTNFACE)) << "round " << runde;
    ShowWindow(w, SW_SHOWNORMAL);
    pump();
    HDC dc = GetDC(w);
    RECT r{0, 0, 120, 90};
    HBRUSH rot = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, rot);
    DeleteObject(rot);
    ReleaseDC(w, dc);
    EXPECT_EQ(mitte(w), RGB(255, 0, 0));
    DestroyWindow(w);
    pump();
  }
}

/* A frame is drawn when what it shows changes, and a window activated and
** given its title before its first paint shows both after that paint: each
** picture equals the same window with its frame drawn anew. Activation
** changes and titles of a painted window show at once, without a paint. */
TEST_F(UserTest, TheFrameShowsActivationAndTitleAtOnceAndAfterTheFirstPaint) {
  // An array and not a pointer to a literal, because mkdtemp writes the real name over the X
  // characters.
  char vorlage[] = "/tmp/zolm-user-frame-XXXXXX";
  ASSERT_NE(mkdtemp(vorlage), nullptr);
  const std::string png = std::string(vorlage) + "/fenster.png";
  auto bild = [&png](HWND w) {
    // Stays empty if the PNG cannot be read. Two empty pictures would compare as equal, so the
    // first one is checked for content before anything is compared with it.
    std::vector<uint32_t> px;
    EXPECT_TRUE(win::automation::window_png(w, png.c_str()));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
      px.assign(p, p + cairo_image_surface_get_stride(s) / 4 * cairo_image_surface_get_height(s));
    }
    cairo_surface_destroy(s);
    return px;
  };
  auto neu_gezeichnet = [&bild](HWND w) {
    // Forces the frame and the background to be drawn at once; the result serves as the reference.
    // The picture under test must be taken before this call, which would otherwise repair a frame
    // that had not been drawn.
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return bild(w);
  };
  HWND w = make(WS_OVERLAPPEDWINDOW, 20, 20, 220, 120);
  SetWindowTextA(w, "Erster Titel");
  ShowWindow(w, SW_SHOWNORMAL);
  SetWindowTextA(w, "Zweiter Titel");
  pump();
  const std::vector<uint32_t> aktiv = bild(w);
  ASSERT_FALSE(aktiv.empty());
  EXPECT_TRUE(aktiv == neu_gezeichnet(w)) << "the first paint";
  // Calls the default procedure directly, so the caption changes its look while the window really
  // stays active. No pump() follows: the change must show without a paint.
  DefWindowProcA(w, WM_NCACTIVATE, FALSE, 0);
  const std::vector<uint32_t> inaktiv = bild(w);
  EXPECT_TRUE(inaktiv != aktiv) << "inactive caption not drawn";
  EXPECT_TRUE(inaktiv == neu_gezeichnet(w)) << "inactive";
  DefWindowProcA(w, WM_NCACTIVATE, FALSE, 0);
  // Repeating the same state must leave the picture as it is.
  EXPECT_TRUE(bild(w) == inaktiv) << "inactive again";
  DefWindowProcA(w, WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(bild(w) == aktiv) << "active again";
  SetWindowTextA(w, "Dritter Titel");
  const std::vector<uint32_t> titel = bild(w);
  EXPECT_TRUE(titel != aktiv) << "new title not drawn";
  EXPECT_TRUE(titel == neu_gezeichnet(w)) << "new title";
  std::filesystem::remove_all(vorlage);
}

/* The classic frame: caption with icon, title and buttons, menu bar, client
** edge, both scroll bars and the size grip. The layout is what is compared;
** a few pixels of text edges may differ between font renderer versions. */
TEST_F(UserTest, NonClientAreaMatchesTheExpectedPicture) {
  HWND w = CreateWindowExA(WS_EX_CLIENTEDGE, "probe", "Fenster \xE4", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                           20, 20, 260, 180, nullptr, nullptr, nullptr, nullptr);
  made.push_back(w);
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 2001, "&Datei");
  AppendMenuA(bar, MF_STRING | MF_GRAYED, 2002, "&Bearbeiten");
  SetMenu(w, bar);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 40, 0};
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  SetScrollInfo(w, SB_HORZ, &si, TRUE);
  ShowWindow(w, SW_SHOWNORMAL);
  pump();
  std::string got = std::string(ZOLM_BINARY_DIR) + "/tests/frame_got.png";
  std::string expected = std::string(ZOLM_SOURCE_DIR) + "/platform/user/testdata/frame.png";
  ASSERT_TRUE(win::automation::window_png(w, got.c_str()));
  // With this variable set, the present picture replaces the expected one and is then compared
  // with itself, so such a run proves nothing about the layout.
  if (getenv("ZOLM_UPDATE_EXPECTED")) win::automation::window_png(w, expected.c_str());
  cairo_surface_t* a = cairo_image_surface_create_from_png(got.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(expected.c_str());
  ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS) << expected;
  // The sizes must agree before the loop below, because it walks through both pictures with the
  // length of the first.
  ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
  auto* pa = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(a));
  auto* pb = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b));
  int n = cairo_image_surface_get_stride(a) / 4 * cairo_image_surface_get_height(a), diff = 0;
  for (int i = 0; i < n; ++i)
    if ((pa[i] & 0xFFFFFF) != (pb[i] & 0xFFFFFF)) ++diff;
  // One pixel in a hundred may differ: for 260 by 180, which is 46800 pixels, that makes 468.
  EXPECT_LE(diff, n / 100) << "pixels differing from " << expected;
  /* The frame itself has no text: its corner pixels are exact. */
  EXPECT_EQ(pa[0] & 0xFFFFFF, GetSysColor(COLOR_3DLIGHT));
  // The last pixel is the bottom right corner, on the dark outer edge. A COLORREF has red and blue
  // the other way round than the pixel, so this direct comparison holds for colours in which both
  // are equal, such as greys.
  EXPECT_EQ(pa[n - 1] & 0xFFFFFF, GetSysColor(COLOR_3DDKSHADOW));
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

}  // namespace
