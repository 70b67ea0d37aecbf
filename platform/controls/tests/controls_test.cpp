/*
** Tests of the standard controls: their messages, what they notify their
** parent of, keyboard and mouse as a user works them (input goes the same
** way as a person's, through the display's input calls), their colours
** and look on the pixels, and the dialog manager's keys.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "platform/user/user_internal.h"
#include "testsupport/window_pixels.h"

using namespace win;

namespace {

// Drives the controls on a headless display and checks what they report, hold and paint. The
// fixture makes a new parent window for each test; its procedure, parent_proc, writes
// notifications into global lists and answers from other globals that a test may set beforehand.
// Input enters through the display calls, and pump then dispatches the messages, so results are
// read after a pump. SetUp resets the lists and answers, and a test that wants to see one step
// alone clears its list in between.
struct Note {
  int id;
  int code;
  HWND from;
};
std::vector<Note> g_notes;         /* WM_COMMAND from controls */
std::vector<std::pair<int, int>> g_scrolls; /* code, pos of WM_xSCROLL from controls */
std::vector<UINT> g_draws;         /* action << 16 | state of WM_DRAWITEM */
// Counts the WM_LBUTTONDOWN messages that reach the parent, which shows whether a click passed
// through a control or was eaten.
int g_parent_clicks = 0;
int g_parent_paints = 0;
/* WM_NOTIFY from tree views: code, action, the new item's text. */
struct TreeNote {
  // Notification codes are negative numbers kept in an unsigned type, so a range test needs a cast
  // to int first.
  UINT code;
  // Filled from tree notifications that carry an NMTREEVIEWA; label edits and NM_ codes leave it
  // 0.
  UINT action;
  // A copy, because the text pointer in a notification belongs to the sender and need not outlive
  // the message.
  std::string text;
};
std::vector<TreeNote> g_tree_notes;

/* An item record that asks for or sets the text of item h. */
TVITEMA text_item(UINT mask, HTREEITEM h, char* text, int max) {
  // Starts zeroed, so fields outside the mask hold nothing stray. The buffer stays the caller's
  // and must live until the message has been sent; max counts when text is read, and a caller that
  // sets text passes 0.
  TVITEMA item{};
  item.mask = mask;
  item.hItem = h;
  item.pszText = text;
  item.cchTextMax = max;
  return item;
}
LRESULT g_tree_answer = 0; /* the parent's answer to TVN_ and NM_ notifications */
HBRUSH g_ctl_brush = nullptr;      /* the parent's answer to WM_CTLCOLOR... */
// CLR_INVALID means the parent leaves the text colour alone. It has an effect only while
// g_ctl_brush is set, as parent_proc looks at the brush first.
COLORREF g_ctl_text = CLR_INVALID;
bool g_ctl_transparent = false;

// Stands in for a program's window: it records what controls send and answers as the globals say.
// Messages it leaves with break still get the default handling.
LRESULT parent_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      // lp is the window of the sending control; a WM_COMMAND without one is not recorded. The low
      // word of wp is the control's id, the high word its code.
      if (lp) g_notes.push_back({LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)});
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The position travels in 16 bits; the cast to short keeps its sign, so 0xFFFF is recorded
      // as -1.
      if (lp) g_scrolls.push_back({LOWORD(wp), static_cast<short>(HIWORD(wp))});
      return 0;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      // Packs two values into one number: action 2 (ODA_SELECT) with state 1 (ODS_SELECTED) is
      // stored as 0x20001. Tests take the action back with >> 16 and test the state bits directly.
      g_draws.push_back(d->itemAction << 16 | d->itemState);
      return TRUE;
    }
    case WM_LBUTTONDOWN: ++g_parent_clicks; return 0;
    case WM_NOTIFY: {
      const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
      TreeNote n{nm->code, 0, ""};
      // The label codes must be tested before the range below: they lie in it too, but bring an
      // NMTVDISPINFOA, whose layout differs from NMTREEVIEWA.
      if (nm->code == TVN_ENDLABELEDITA || nm->code == TVN_BEGINLABELEDITA) {
        const auto* di = reinterpret_cast<const NMTVDISPINFOA*>(lp);
        // A cancelled edit reports a null text. The marker keeps it apart from a label edited to
        // an empty string.
        n.text = di->item.pszText ? di->item.pszText : "(null)";
      } else if (static_cast<int>(nm->code) <= -400) {
        // Tree view codes start at -400 and go down. NM_SETFOCUS and the other general codes lie
        // above that and carry just the NMHDR, so nothing more may be read from them.
        const auto* tv = reinterpret_cast<const NMTREEVIEWA*>(lp);
        n.action = tv->action;
        n.text = tv->itemNew.pszText ? tv->itemNew.pszText : "";
      }
      g_tree_notes.push_back(n);
      // One answer serves all notifications, so a test that wants to refuse one has to set the
      // global just before it and set it back after.
      return g_tree_answer;
    }
    // Counted, then passed on: the default procedure validates the window. Without that WM_PAINT
    // would come again and again and pump would not end.
    case WM_PAINT: ++g_parent_paints; break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      // Without a brush the message gets its default answer, so the tests that set no colours see
      // the system's.
      if (!g_ctl_brush) break;
      if (g_ctl_text != CLR_INVALID) SetTextColor(reinterpret_cast<HDC>(wp), g_ctl_text);
      if (g_ctl_transparent) SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return reinterpret_cast<LRESULT>(g_ctl_brush);
  }
  return DefWindowProcA(h, m, wp, lp);
}

// The codes one control sent, in order of arrival. Tests compare the whole list, so an extra or
// misplaced notification fails as well as a missing one.
std::vector<int> codes_of(int id) {
  std::vector<int> v;
  for (const Note& n : g_notes)
    if (n.id == id) v.push_back(n.code);
  return v;
}

// Bits for the mods argument of key; they combine, so SHIFT | CTRL is 3.
constexpr int SHIFT = 1, CTRL = 2, ALT = 4;

// The window class and the font are made once for the whole suite, the parent window anew for each
// test. Controls are its children and go with it in TearDown.
class Controls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The 1 replaces a value already in the environment, and ZOLM_SCRIPT is removed, so the
    // caller's settings for these two do not reach the tests.
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    register_standard_controls();
    WNDCLASSA wc{};
    // With CS_DBLCLKS a quick second click on the parent arrives as WM_LBUTTONDBLCLK, which
    // g_parent_clicks does not count.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = parent_proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "ctltest_parent";
    RegisterClassA(&wc);
    // A negative height asks for the size of the characters without internal leading. The cell is
    // therefore measured by font_height rather than taken as 11.
    font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  }
  void SetUp() override {
    // Everything is reset before the window is made, because making and showing it already sends
    // messages to parent_proc.
    g_notes.clear();
    g_scrolls.clear();
    g_draws.clear();
    g_parent_clicks = g_parent_paints = 0;
    g_tree_notes.clear();
    g_tree_answer = 0;
    g_ctl_brush = nullptr;
    g_ctl_text = CLR_INVALID;
    g_ctl_transparent = false;
    // WS_CLIPCHILDREN keeps the parent's painting off its controls. The colour test takes the
    // style away to see the parent's background through a static.
    parent = CreateWindowExA(0, "ctltest_parent", "Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                             560, 420, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(parent);
    pump();
  }
  void TearDown() override {
    // A test may have destroyed the parent itself, hence the question first.
    if (IsWindow(parent)) DestroyWindow(parent);
    pump();
    // Lets go of the modifiers after each test, so that a test that ended early with one held down
    // does not change the keys of the next.
    for (unsigned vk : {VK_LSHIFT, VK_LCONTROL, VK_LMENU}) send_key(vk, false);
    pump();
  }

  HWND make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD ex = 0) {
    // For a child window the menu argument carries the control id. The step through uintptr_t
    // widens the int to pointer size before the cast.
    HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    // The font goes in after creation, so a control first exists with its default font and has to
    // take its measures again. A failed creation is returned as null for the caller to check.
    if (c) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    pump();
    return c;
  }

  /* Takes every message; with dlg the dialog manager sees them first. */
  void pump(HWND dlg = nullptr) {
    MSG m;
    // PeekMessageA returns at once when the queue is empty, so pump ends there where GetMessageA
    // would wait.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // A message the dialog manager has used must not be dispatched again, or a Tab would move
      // the focus and then reach the control as well.
      if (dlg && IsDialogMessageA(dlg, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Sends a single press or release without pumping. Tests call it directly to hold a modifier
  // down over several mouse clicks.
  static void send_key(unsigned vk, bool down, bool text = false) {
    bool ext = false;
    unsigned scan = display::vk_to_scan(vk, &ext);
    display::input_key(vk, scan, ext, down, text);
  }
  /* A key as a person presses it: modifiers, the key (its character as
  ** text input when it is printable), release. */
  void key(unsigned vk, int mods = 0, HWND dlg = nullptr) {
    if (mods & CTRL) send_key(VK_LCONTROL, true);
    if (mods & ALT) send_key(VK_LMENU, true);
    if (mods & SHIFT) send_key(VK_LSHIFT, true);
    // The key state is put together from mods, so the character is found for exactly the modifiers
    // asked for. The high bit, 0x80, marks a key as down.
    BYTE st[256] = {};
    if (mods & SHIFT) st[VK_SHIFT] = 0x80;
    if (mods & CTRL) st[VK_CONTROL] = 0x80;
    if (mods & ALT) st[VK_MENU] = 0x80;
    unsigned ch = display::translate_char(vk, st, nullptr);
    // A key gives text if its character is printable and Ctrl and Alt are both down or both up;
    // both together are AltGr. Ctrl+A therefore sends no text, Shift+A does.
    bool text = ch >= 0x20 && ch != 0x7F && ((mods & CTRL) != 0) == ((mods & ALT) != 0);
    send_key(vk, true, text);
    // The character comes between press and release, as it does when a person types.
    if (text) display::input_text(ansi_to_unicode(static_cast<unsigned char>(ch)));
    send_key(vk, false);
    // Modifiers are released after the key and in the reverse order of their pressing, so the
    // key's own release still happens under them.
    if (mods & SHIFT) send_key(VK_LSHIFT, false);
    if (mods & ALT) send_key(VK_LMENU, false);
    if (mods & CTRL) send_key(VK_LCONTROL, false);
    pump(dlg);
  }
  // Enters characters without key presses. The loop variable is unsigned so that a byte such as
  // 0xE4 reaches the conversion as 228 and not as a negative number.
  void type(const std::string& s, HWND dlg = nullptr) {
    for (unsigned char c : s) display::input_text(ansi_to_unicode(c));
    pump(dlg);
  }
  // The display's input calls work in screen coordinates, while the tests give points in a
  // window's client area.
  static POINT screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  // Moves the pointer to the point before pressing, as a control may ask where the pointer is.
  // Button 1 is the left one.
  void press(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    display::input_mouse_move(p.x, p.y);
    display::input_mouse_button(1, true, p.x, p.y);
    pump();
  }
  void move(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    display::input_mouse_move(p.x, p.y);
    pump();
  }
  // Sends no move of its own. A drag needs a move call first, and the release is then given the
  // same point.
  void release(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    display::input_mouse_button(1, false, p.x, p.y);
    pump();
  }
  void click(HWND h, int x, int y) {
    press(h, x, y);
    release(h, x, y);
  }
  // Asks the control for its text. What does not fit into 511 characters is cut off.
  static std::string text_of(HWND h) {
    char buf[512] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  static std::pair<int, int> sel_of(HWND h) {
    DWORD s = 0, e = 0;
    // Both ends are fetched through pointers; the packed return value has just 16 bits for each.
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
  }
  static std::string describe(HWND h) {
    std::string out;
    user::describe_window(h, out);
    return out;
  }
  // The height of the font's cell, ascent plus descent, measured on a screen DC. Expected heights
  // of edits, combo boxes and dialog units are built on it, so they hold for whatever font is
  // found.
  static int font_height() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back before the DC is released, since a screen DC is shared and must not
    // keep the test's font.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
  }
  static int width_of(const std::string& s) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sz{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return sz.cx;
  }
  static zolm_test::Png pixels(HWND h) {
    // Outstanding painting is done first, because the pixels are those already drawn.
    UpdateWindow(GetAncestor(h, GA_ROOT));
    return zolm_test::client_pixels(h);
  }

  // Static, so that the static measuring helpers can use it. It is made before the first test and
  // kept to the end of the run.
  static inline HFONT font = nullptr;
  HWND parent = nullptr;
};

// Looks for one exact colour, written 0xRRGGBB, in a rectangle whose right and lower edges are not
// included. Parts beyond the picture are left out, so too large a rectangle does no harm.
bool has_color(const zolm_test::Png& p, uint32_t rgb, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1 && y < p.h; ++y)
    for (int x = x0; x < x1 && x < p.w; ++x)
      if (p.at(x, y) == rgb) return true;
  return false;
}

/* ---------------------------------------------------------------- buttons */

TEST_F(Controls, PushButtonClicksOnReleaseInsideAndOnTheSpaceBar) {
  HWND b = make("Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24, 1);
  press(b, 10, 10);
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_TRUE(codes_of(1).empty()) << "nothing before the release";
  release(b, 10, 10);
  // The click is reported on release; the press before it moved the focus and the pushed state but
  // sent no WM_COMMAND.
  EXPECT_EQ(codes_of(1), std::vector<int>{BN_CLICKED});
  /* Pressed, dragged out and released there: no click. */
  press(b, 10, 10);
  // x = 150 lies outside the button, which is 80 wide. The pushed state must go while the mouse is
  // still held there, and the release must leave the count at 1.
  move(b, 150, 10);
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  release(b, 150, 10);
  EXPECT_EQ(codes_of(1).size(), 1u);
  key(VK_SPACE);
  EXPECT_EQ(codes_of(1).size(), 2u);
  // BM_CLICK is the program's way to click: it notifies the parent just as the mouse and the space
  // bar did, which makes the third.
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(codes_of(1).size(), 3u);
}

// WS_GROUP on r1 and on other makes two groups: r1 with r2, and other alone. An automatic radio
// button may clear the check of its own group's members and no more.
TEST_F(Controls, CheckBoxesAndRadioButtonsFollowTheirKinds) {
  HWND check = make("Button", "A", BS_AUTOCHECKBOX, 10, 10, 100, 18, 1);
  HWND three = make("Button", "B", BS_AUTO3STATE, 10, 30, 100, 18, 2);
  HWND plain = make("Button", "C", BS_CHECKBOX, 10, 50, 100, 18, 3);
  HWND r1 = make("Button", "R1", BS_AUTORADIOBUTTON | WS_GROUP, 10, 80, 100, 18, 4);
  HWND r2 = make("Button", "R2", BS_AUTORADIOBUTTON, 10, 100, 100, 18, 5);
  HWND other = make("Button", "R3", BS_AUTORADIOBUTTON | WS_GROUP, 10, 130, 100, 18, 6);
  click(check, 5, 9);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  click(check, 5, 9);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  std::vector<LRESULT> states;
  // Three clicks take the box once round its cycle, from unchecked through checked and
  // indeterminate back to unchecked. The state is read after each click.
  for (int i = 0; i < 3; ++i) {
    click(three, 5, 9);
    states.push_back(SendMessageA(three, BM_GETCHECK, 0, 0));
  }
  EXPECT_EQ(states, (std::vector<LRESULT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
  click(plain, 5, 9);
  EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a plain check box is the program's to check";
  EXPECT_EQ(codes_of(3), std::vector<int>{BN_CLICKED});
  // Checked beforehand, so that a click in the first group that wrongly reached into the second
  // would show.
  SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
  click(r1, 5, 9);
  click(r2, 5, 9);
  EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group keeps its check";
  EXPECT_TRUE(GetWindowLongA(r2, GWL_STYLE) & WS_TABSTOP) << "Tab enters a group at its checked button";
  EXPECT_FALSE(GetWindowLongA(r1, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(describe(r2), " kind autoradiobutton checked");
  EXPECT_EQ(describe(three), " kind auto3state unchecked");
}

TEST_F(Controls, OwnerDrawnButtonDrawsThroughItsParentAsItIsPressed) {
  HWND b = make("Button", "", BS_OWNERDRAW, 10, 10, 40, 40, 7);
  // Making the button has drawn it already. Clearing here leaves the drawing caused by the press.
  g_draws.clear();
  press(b, 5, 5);
  ASSERT_FALSE(g_draws.empty());
  EXPECT_EQ(g_draws.back() >> 16, ODA_SELECT);
  EXPECT_TRUE(g_draws.back() & ODS_SELECTED);
  EXPECT_TRUE(codes_of(7).empty()) << "the press is drawn before the click is reported";
  release(b, 5, 5);
  EXPECT_EQ(g_draws.back() >> 16, ODA_SELECT);
  EXPECT_FALSE(g_draws.back() & ODS_SELECTED);
  EXPECT_EQ(codes_of(7), std::vector<int>{BN_CLICKED});
  g_draws.clear();
  // Drawing on request must give exactly one WM_DRAWITEM, with the action for the whole item and
  // not the one for a changed selection.
  InvalidateRect(b, nullptr, TRUE);
  UpdateWindow(b);
  ASSERT_EQ(g_draws.size(), 1u);
  EXPECT_EQ(g_draws[0] >> 16, ODA_DRAWENTIRE);
}

TEST_F(Controls, DefaultPushButtonHasItsBlackFrameAndLosesIt) {
  HWND b = make("Button", "OK", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 1);
  const uint32_t black = 0x000000;
  zolm_test::Png p = pixels(b);
  // (0, 12) is on the left edge at half the height of 24, (40, 0) on the top edge in the middle of
  // 80; both lie on the frame and away from the rounded look of corners and the text.
  EXPECT_EQ(p.at(0, 12), black);
  EXPECT_EQ(p.at(40, 0), black);
  // TRUE asks for a redraw. The new style must also show in the description and in the dialog
  // code, which the dialog manager reads to find the default button.
  SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  p = pixels(b);
  EXPECT_NE(p.at(0, 12), black);
  EXPECT_EQ(describe(b), " kind pushbutton");
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Controls, DialogCodesOfTheKinds) {
  struct Case {
    const char* cls;
    DWORD style;
    LRESULT code;
  } cases[] = {
      {"Button", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {"Button", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"Button", BS_CHECKBOX, DLGC_BUTTON},
      {"Button", BS_GROUPBOX, DLGC_STATIC},
      {"Static", SS_LEFT, DLGC_STATIC},
      {"Edit", 0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
      {"ListBox", 0, DLGC_WANTARROWS | DLGC_WANTCHARS},
      {"ScrollBar", SBS_VERT, DLGC_WANTARROWS},
  };
  int id = 1;
  for (const Case& c : cases) {
    // The controls lie on top of each other. That does not matter, as they are asked by message
    // and no mouse is used.
    HWND w = make(c.cls, "x", c.style, 10, 10, 60, 40, id++);
    EXPECT_EQ(SendMessageA(w, WM_GETDLGCODE, 0, 0), c.code) << c.cls << " " << c.style;
  }
}

TEST_F(Controls, GroupBoxAndPlainStaticLetClicksThrough) {
  HWND radio = make("Button", "R", BS_AUTORADIOBUTTON, 20, 30, 80, 18, 2);
  make("Button", "Gruppe", BS_GROUPBOX, 10, 10, 200, 100, 1); /* made later: lies above the radio */
  // The point lies inside the group box as well as the radio button, so the click gets to the
  // button only if the box lets it through.
  click(radio, 5, 9);
  EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND label = make("Static", "Text", SS_LEFT, 250, 10, 80, 16, 3);
  click(label, 5, 5);
  EXPECT_EQ(g_parent_clicks, 1) << "a static without SS_NOTIFY is transparent";
  HWND notifying = make("Static", "Text", SS_LEFT | SS_NOTIFY, 250, 40, 80, 16, 4);
  click(notifying, 5, 5);
  // Still 1: the click on the notifying static went to the static and not to the parent as well.
  EXPECT_EQ(g_parent_clicks, 1);
  EXPECT_EQ(codes_of(4), std::vector<int>{STN_CLICKED});
}

/* ---------------------------------------------------------------- colours */

TEST_F(Controls, ColoursComeFromTheParent) {
  HWND label = make("Static", "Wort", SS_LEFT, 10, 10, 80, 20, 1);
  HWND edit = make("Edit", "abc", 0, 10, 40, 80, 20, 2);
  // The colours are set after the controls were made and painted, so both have to be invalidated
  // before the new answer is asked for.
  g_ctl_brush = CreateSolidBrush(RGB(255, 0, 0));
  g_ctl_text = RGB(0, 0, 255);
  InvalidateRect(label, nullptr, TRUE);
  InvalidateRect(edit, nullptr, TRUE);
  zolm_test::Png p = pixels(label);
  // (78, 18) is near the lower right corner of an 80 by 20 control, beyond the end of the short
  // text, so it shows plain background.
  EXPECT_EQ(p.at(78, 18), 0xFF0000u) << "background from the parent's brush";
  EXPECT_TRUE(has_color(p, 0x0000FF, 0, 0, 40, 20)) << "text in the parent's colour";
  p = pixels(edit);
  EXPECT_EQ(p.at(78, 18), 0xFF0000u);
  /* A hollow brush leaves what the parent painted under the static. */
  HBRUSH red = g_ctl_brush;
  g_ctl_brush = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  g_ctl_transparent = true;
  // With WS_CLIPCHILDREN the parent would not paint under the label, and the red from before would
  // still be there behind the hollow brush.
  SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) & ~WS_CLIPCHILDREN);
  InvalidateRect(parent, nullptr, TRUE);
  p = pixels(label);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF has red in its lowest byte, the pixel values have it in the highest; the shifts
  // turn one order into the other.
  EXPECT_EQ(p.at(78, 18), static_cast<uint32_t>(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
  EXPECT_TRUE(has_color(p, 0x0000FF, 0, 0, 40, 20));
  DeleteObject(red);
}

/* ---------------------------------------------------------------- edit */

TEST_F(Controls, EditKeysMoveSelectAndDelete) {
  HWND e = make("Edit", "Hallo Welt", ES_AUTOHSCROLL, 10, 10, 200, 20, 1, WS_EX_CLIENTEDGE);
  SetFocus(e);
  pump();
  // The steps build on each other, so their order matters. Shift+Left takes the caret from 10 to 9
  // and Ctrl+Shift+Left on to the start of "Welt" at 6; Backspace then deletes 6 to 10 and leaves
  // "Hallo ".
  struct Step {
    unsigned vk;
    int mods;
    std::string text;
    std::pair<int, int> sel;
  } steps[] = {
      {VK_END, 0, "Hallo Welt", {10, 10}},
      {VK_LEFT, SHIFT, "Hallo Welt", {9, 10}},
      {VK_LEFT, SHIFT | CTRL, "Hallo Welt", {6, 10}},
      {VK_BACK, 0, "Hallo ", {6, 6}},
      {VK_HOME, 0, "Hallo ", {0, 0}},
      {VK_DELETE, 0, "allo ", {0, 0}},
      {VK_RIGHT, CTRL, "allo ", {5, 5}},
      {VK_HOME, SHIFT, "allo ", {0, 5}},
  };
  for (const Step& s : steps) {
    key(s.vk, s.mods);
    EXPECT_EQ(text_of(e), s.text) << s.vk;
    EXPECT_EQ(sel_of(e), s.sel) << s.vk;
  }
  // The last step left the whole text selected, so the typed characters replace it instead of
  // being added.
  type("Neu");
  EXPECT_EQ(text_of(e), "Neu");
  key('A', CTRL);
  EXPECT_EQ(sel_of(e), (std::pair<int, int>{0, 3}));
}

TEST_F(Controls, EditLimitFiltersAndTheOriginalWidthRule) {
  HWND e = make("Edit", "", ES_AUTOHSCROLL | ES_UPPERCASE, 10, 10, 200, 20, 1);
  SendMessageA(e, EM_LIMITTEXT, 5, 0);
  SetFocus(e);
  // Seven characters against a limit of five: five are taken, each with its EN_CHANGE, and the
  // last two give one EN_MAXTEXT each. The umlauts must change case like the letters.
  type("abc\xE4\xF6\xFC!");
  EXPECT_EQ(text_of(e), "ABC\xC4\xD6");
  std::vector<int> codes = codes_of(1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2) << "each character that did not fit";
  SetWindowTextA(e, "viel zu langer Text");
  EXPECT_EQ(text_of(e), "viel zu langer Text") << "the limit binds the user, not the program";
  HWND n = make("Edit", "", ES_NUMBER | ES_LOWERCASE, 10, 40, 200, 20, 2);
  SetFocus(n);
  // ES_NUMBER drops the letters one by one and keeps the digits around them.
  type("1a2B3");
  EXPECT_EQ(text_of(n), "123");
  /* Without ES_AUTOHSCROLL a single-line edit takes only what fits. */
  HWND narrow = make("Edit", "", 0, 10, 70, 40, 20, 3);
  SetFocus(narrow);
  type("WWWWWWWWWWWWWWWW");
  // How many characters fit depends on the font, so the test asks for some but not all of the 16,
  // and for a measured width within the control's 40 pixels.
  int len = static_cast<int>(text_of(narrow).size());
  EXPECT_GT(len, 0);
  EXPECT_LT(len, 16);
  EXPECT_LE(width_of(text_of(narrow)), 40);
  EXPECT_EQ(codes_of(3).back(), EN_MAXTEXT);
}

TEST_F(Controls, EditNotifiesUpdateThenChangeAndFocus) {
  HWND single = make("Edit", "", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  HWND multi = make("Edit", "", ES_MULTILINE, 10, 40, 200, 60, 2);
  SetFocus(single);
  pump();
  type("x");
  SetWindowTextA(single, "neu");
  SetWindowTextA(multi, "neu");
  SetFocus(multi);
  pump();
  // The typed "x" gives one pair of EN_UPDATE and EN_CHANGE, SetWindowTextA the second. The focus
  // codes frame them.
  EXPECT_EQ(codes_of(1), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
  EXPECT_EQ(codes_of(2), (std::vector<int>{EN_SETFOCUS})) << "WM_SETTEXT of a multi-line edit sends no EN_CHANGE";
}

TEST_F(Controls, PasswordEditShowsMaskAndKeepsItsTextFromTheClipboard) {
  HWND e = make("Edit", "geheim", ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  EXPECT_EQ(text_of(e), "geheim");
  char buf[32];
  // This reads the text kept with the window, without asking the control. GetWindowTextA does ask
  // it, and so text_of gets the real text.
  InternalGetWindowText(e, buf, sizeof buf);
  EXPECT_STREQ(buf, "******") << "the window's own text (dumps) is masked";
  OpenClipboard(nullptr);
  EmptyClipboard();
  // A known text goes in first. If Ctrl+C or Ctrl+X copied anything, it would be gone afterwards.
  SetClipboardData(CF_TEXT, "vorher");
  CloseClipboard();
  SetFocus(e);
  key('A', CTRL);
  key('C', CTRL);
  key('X', CTRL);
  EXPECT_EQ(text_of(e), "geheim");
  OpenClipboard(nullptr);
  // The clipboard call returns an optional here; an empty clipboard becomes "" and fails the
  // comparison instead of stopping the test.
  EXPECT_EQ(GetClipboardData(CF_TEXT).value_or(""), "vorher");
  CloseClipboard();
}

TEST_F(Controls, EditClipboardKeysAndPastedLineEnds) {
  HWND a = make("Edit", "Kunde 4711", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  HWND b = make("Edit", "", ES_AUTOHSCROLL, 10, 40, 200, 20, 2);
  HWND m = make("Edit", "", ES_MULTILINE, 10, 70, 200, 60, 3);
  HWND ro = make("Edit", "nur lesen", ES_READONLY, 10, 140, 200, 20, 4);
  SetFocus(a);
  // Characters 6 to 10 of "Kunde 4711" are "4711"; the blank before them stays.
  SendMessageA(a, EM_SETSEL, 6, 10);
  key('X', CTRL);
  EXPECT_EQ(text_of(a), "Kunde ");
  SetFocus(b);
  key('V', CTRL);
  // Shift+Insert is the older key for pasting. The number standing there twice shows that both
  // keys work and that pasting leaves the clipboard as it is.
  key(VK_INSERT, SHIFT);
  EXPECT_EQ(text_of(b), "47114711");
  OpenClipboard(nullptr);
  EmptyClipboard();
  // Two kinds of line end in one text: a lone \n and a \r\n. The multi-line edit must make both
  // into \r\n without doubling the second.
  SetClipboardData(CF_TEXT, "eins\nzwei\r\ndrei");
  CloseClipboard();
  key('V', CTRL);
  EXPECT_EQ(text_of(b), "47114711eins") << "a single-line edit keeps the first line";
  SetFocus(m);
  key('V', CTRL);
  EXPECT_EQ(text_of(m), "eins\r\nzwei\r\ndrei");
  SetFocus(ro);
  type("x");
  key(VK_BACK);
  EXPECT_EQ(text_of(ro), "nur lesen");
  SendMessageA(ro, EM_SETSEL, 0, 3);
  // Ctrl+Insert copies. A read-only edit refuses changes, but its text can still be selected and
  // copied.
  key(VK_INSERT, CTRL);
  OpenClipboard(nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT).value_or(""), "nur");
  CloseClipboard();
}

TEST_F(Controls, MultiLineEditWrapsWordsAndMovesByLines) {
  const std::string text = "Ein Satz mit vielen Worten, der nicht in eine Zeile passt.\r\nZweiter Absatz";
  HWND e = make("Edit", text.c_str(), ES_MULTILINE | WS_VSCROLL, 10, 10, 120, 80, 1, WS_EX_CLIENTEDGE);
  int lines = static_cast<int>(SendMessageA(e, EM_GETLINECOUNT, 0, 0));
  EXPECT_GT(lines, 3);
  RECT fr;
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
  std::string joined;
  for (int ln = 0; ln < lines; ++ln) {
    // EM_GETLINE reads the room available from the first word of the buffer and writes no closing
    // zero, so the string is made from the returned length.
    char buf[128] = {};
    *reinterpret_cast<WORD*>(buf) = sizeof buf - 1;
    int n = static_cast<int>(SendMessageA(e, EM_GETLINE, ln, reinterpret_cast<LPARAM>(buf)));
    std::string s(buf, static_cast<size_t>(n));
    EXPECT_LE(width_of(s), fr.right - fr.left) << s;
    joined += s;
  }
  // A wrapped line keeps the blank it was broken at, while a real line end is not part of the
  // line. The joined text thus lacks just the \r\n before "Zweiter".
  EXPECT_EQ(joined, "Ein Satz mit vielen Worten, der nicht in eine Zeile passt.Zweiter Absatz");
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  GetScrollInfo(e, SB_VERT, &si);
  // The bar counts lines from 0, so its end is one less than their number.
  EXPECT_EQ(si.nMax, lines - 1);
  SetFocus(e);
  key(VK_HOME, CTRL);
  key(VK_DOWN);
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);
  key(VK_END, CTRL);
  key(VK_RETURN);
  type("neu");
  EXPECT_EQ(text_of(e), text + "\r\nneu");
  int last = static_cast<int>(SendMessageA(e, EM_GETLINECOUNT, 0, 0)) - 1;
  // The added line starts behind the old text and the two characters of its line end.
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, last, 0), static_cast<LRESULT>(text.size() + 2));
  // Ctrl+Left goes from the end of "neu" to its start. The next Left has to pass \r and \n in one
  // step, as a caret between the two would split the line end.
  key(VK_LEFT, CTRL);
  key(VK_LEFT);
  EXPECT_EQ(sel_of(e).first, static_cast<int>(text.size())) << "one step over a line end";
}

TEST_F(Controls, EditsScrollToKeepTheCaretInView) {
  HWND single = make("Edit", "", ES_AUTOHSCROLL, 10, 10, 60, 20, 1);
  SetFocus(single);
  type("Ein langer Text, der nicht hineinpasst");
  LRESULT at = SendMessageA(single, EM_POSFROMCHAR, static_cast<WPARAM>(sel_of(single).second), 0);
  // The coordinate is a signed 16 bit number; a caret scrolled out to the left would read as a
  // large positive one without the cast.
  EXPECT_GE(static_cast<short>(LOWORD(at)), 0);
  EXPECT_LE(static_cast<short>(LOWORD(at)), 60);
  EXPECT_GT(SendMessageA(single, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the first character shown";
  key(VK_HOME);
  EXPECT_EQ(SendMessageA(single, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // Room for three lines; the 4 is taken by the client edge, two pixels above and two below.
  HWND multi = make("Edit", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 10, 40, 120, 3 * font_height() + 4, 2,
                    WS_EX_CLIENTEDGE);
  SetFocus(multi);
  for (int i = 1; i <= 6; ++i) {
    type("Zeile " + std::to_string(i));
    key(VK_RETURN);
  }
  // Six times Enter makes seven lines with the caret on index 6. With three lines shown the first
  // is 6 - 3 + 1 = 4.
  EXPECT_EQ(SendMessageA(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 4) << "lines 5 to 7 shown, the caret on 7";
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(multi, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 4);
  // Scrolling by the bar leaves the caret where it is, so the view may move away from it, and the
  // parent hears EN_VSCROLL.
  SendMessageA(multi, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageA(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_EQ(codes_of(2).back(), EN_VSCROLL);
}

TEST_F(Controls, EditUndoTakesBackATypingRunAtOnce) {
  HWND e = make("Edit", "Start", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  SetFocus(e);
  key(VK_END);
  // Nine characters typed in a row count as one change, so a single Ctrl+Z takes back the lot.
  type(" und mehr");
  EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
  key('Z', CTRL);
  EXPECT_EQ(text_of(e), "Start");
  key('Z', CTRL);
  EXPECT_EQ(text_of(e), "Start und mehr") << "undo of an undo redoes";
}

TEST_F(Controls, EditMousePlacesCaretDragsAndSelectsWords) {
  HWND e = make("Edit", "eins zwei drei", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
  // A point given as 1 plus the width of a beginning of the text lies where the caret stands after
  // it: here after "eins zw", position 7.
  int x = 1 + width_of("eins zw");
  click(e, x, 8);
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(sel_of(e), (std::pair<int, int>{7, 7}));
  press(e, 1 + width_of("ei"), 8);
  // From after "ei" to after "eins zwei dr" is 2 to 12. The move comes before the release, as the
  // selection follows the pointer.
  move(e, 1 + width_of("eins zwei dr"), 8);
  release(e, 1 + width_of("eins zwei dr"), 8);
  EXPECT_EQ(sel_of(e), (std::pair<int, int>{2, 12}));
  click(e, x, 8);
  // The second click is soon enough and at the same place, so it counts as a double click.
  // Position 7 lies in "zwei", which runs from 5 to 9 without the blank.
  click(e, x, 8);
  EXPECT_EQ(sel_of(e), (std::pair<int, int>{5, 9})) << "a double click selects the word";
}

std::vector<std::string> g_menu_items;
UINT g_menu_answer = 0;
// Takes the place of the menu's tracking: it notes the entries, marked + if they can be chosen and
// - if grey, and returns the test's choice at once. The real one would wait for the user.
BOOL fake_tracker(HMENU m, UINT, int, int, HWND) {
  g_menu_items.clear();
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    char buf[64] = {};
    GetMenuStringA(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    // Separators have no text and are left out, so the indexes in g_menu_items count the worded
    // entries.
    if (!buf[0]) continue;
    bool grey = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
    g_menu_items.push_back(std::string(grey ? "-" : "+") + buf);
  }
  return static_cast<BOOL>(g_menu_answer);
}

TEST_F(Controls, EditMenuOfTheRightButtonOffersWhatCanBeDone) {
  HWND e = make("Edit", "Wort", ES_AUTOHSCROLL | ES_READONLY, 10, 10, 200, 20, 1);
  // The tracker is global and outlives the test. It is put back below, before the remaining
  // checks.
  menu_tracker.track = fake_tracker;
  // The menu's commands carry the numbers of the messages they stand for, so this choice means
  // "select everything".
  g_menu_answer = EM_SETSEL;
  POINT p = screen(e, 5, 5);
  display::input_mouse_button(2, true, p.x, p.y);
  display::input_mouse_button(2, false, p.x, p.y);
  pump();
  // The literal is split after \xFC because the c that follows is a hexadecimal digit and would be
  // read as part of the escape.
  EXPECT_EQ(g_menu_items, (std::vector<std::string>{"-&R\xFC" "ckg\xE4ngig", "-&Ausschneiden", "-&Kopieren",
                                                    "-E&inf\xFCgen", "-&L\xF6schen", "+Alles &markieren"}))
      << "a read-only edit without a selection";
  EXPECT_EQ(sel_of(e), (std::pair<int, int>{0, 4}));
  g_menu_answer = WM_COPY;
  // Shift+F10 opens the same menu from the keyboard. The first choice has selected the text, so
  // copying is now on offer.
  key(VK_F10, SHIFT);
  menu_tracker = menu_tracker_defaults();
  EXPECT_EQ(g_menu_items[2], "+&Kopieren");
  OpenClipboard(nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT).value_or(""), "Wort");
  CloseClipboard();
}

TEST_F(Controls, EditFormattingRectangleMovesTheText) {
  HWND e = make("Edit", "Text", ES_MULTILINE, 10, 10, 200, 40, 1);
  RECT r;
  SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  LRESULT before = SendMessageA(e, EM_POSFROMCHAR, 0, 0);
  r.left += 5;
  SendMessageA(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
  // Moving the left edge of the rectangle by 5 moves the first character by 5; the low word is its
  // x.
  EXPECT_EQ(LOWORD(SendMessageA(e, EM_POSFROMCHAR, 0, 0)), LOWORD(before) + 5);
}

// The source of a stream: a text and how far it has been read. The test's object is handed to the
// callback as its cookie and must live until EM_STREAMIN returns.
struct Chunks {
  std::string text;
  size_t at = 0;
};
DWORD give_three(DWORD_PTR cookie, BYTE* buf, LONG size, LONG* done) {
  Chunks* c = reinterpret_cast<Chunks*>(cookie);
  // At most three bytes a call, so the control has to join many small pieces. The 21 bytes of the
  // first text take seven calls; an eighth delivers 0, which ends the stream.
  size_t n = std::min<size_t>({3, static_cast<size_t>(size), c->text.size() - c->at});
  std::memcpy(buf, c->text.data() + c->at, n);
  c->at += n;
  *done = static_cast<LONG>(n);
  // 0 means no error, so reading goes on.
  return 0;
}

TEST_F(Controls, RichEditReadsPlainTextStreamsAndReportsChangesByItsMask) {
  HWND r = make(RICHEDIT_CLASSA, "", ES_MULTILINE, 10, 10, 200, 60, 1);
  Chunks c{"Zeile eins\nZeile zwei"};
  EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&c), 0, give_three};
  // The result counts the 21 bytes read, although the control holds 22 characters once \n has
  // become \r\n.
  EXPECT_EQ(SendMessageA(r, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&es)), 21);
  EXPECT_EQ(text_of(r), "Zeile eins\r\nZeile zwei");
  SendMessageA(r, EM_SETSEL, 6, 10);
  Chunks d{"drei"};
  EDITSTREAM es2{reinterpret_cast<DWORD_PTR>(&d), 0, give_three};
  // SFF_SELECTION puts the stream in place of the selection, 6 to 10, which is "eins"; without it
  // the whole text would be replaced.
  SendMessageA(r, EM_STREAMIN, SF_TEXT | SFF_SELECTION, reinterpret_cast<LPARAM>(&es2));
  EXPECT_EQ(text_of(r), "Zeile drei\r\nZeile zwei");
  SetFocus(r);
  g_notes.clear();
  type("x");
  EXPECT_TRUE(codes_of(1).empty()) << "no EN_CHANGE without ENM_CHANGE";
  // A rich edit reports changes only after its event mask asks for them, where a plain edit
  // reports them unasked.
  SendMessageA(r, EM_SETEVENTMASK, 0, ENM_CHANGE);
  type("y");
  EXPECT_EQ(codes_of(1), std::vector<int>{EN_CHANGE});
  EXPECT_EQ(SendMessageA(r, EM_GETLIMITTEXT, 0, 0), 32767);
}

/* ---------------------------------------------------------------- list box */

std::vector<std::string> items_of(HWND list, UINT count_msg = LB_GETCOUNT, UINT text_msg = LB_GETTEXT) {
  // Works for combo boxes too when the caller passes their messages for count and text. An item
  // must fit the 128 byte buffer.
  std::vector<std::string> v;
  int n = static_cast<int>(SendMessageA(list, count_msg, 0, 0));
  for (int i = 0; i < n; ++i) {
    char buf[128] = {};
    SendMessageA(list, text_msg, i, reinterpret_cast<LPARAM>(buf));
    v.push_back(buf);
  }
  return v;
}

TEST_F(Controls, SortedListOrdersAsTheOriginalAndFindsItems) {
  HWND l = make("ListBox", "", LBS_SORT | LBS_NOTIFY, 10, 10, 150, 120, 1);
  for (const char* s : {"birne", "\xC4pfel", "Apfel", "apfel", "Zitrone", "\xDF" "e"})
    SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Not byte order: the lower case comes just before the upper, the umlaut follows its base
  // letter, and \xDF sorts as ss, between "birne" and "Zitrone".
  EXPECT_EQ(items_of(l), (std::vector<std::string>{"apfel", "Apfel", "\xC4pfel", "birne", "\xDF" "e", "Zitrone"}));
  // -1 starts the search at the first item. It compares beginnings and ignores case, so "BI" finds
  // "birne" at 3.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BI")), 3);
  // The search starts behind item 3, finds nothing to the end and goes on at the top, where
  // "apfel" is 0.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("a")), 0) << "the search wraps";
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ZITRONE")), 5);
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Zitron")), LB_ERR);
  SendMessageA(l, LB_SETCURSEL, 4, 0);
  // Item 4 is selected. Deleting item 1 moves it to 3, and the selection with it; deleting 3 then
  // removes the selected item itself.
  SendMessageA(l, LB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 3) << "the selection follows its item";
  SendMessageA(l, LB_DELETESTRING, 3, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageA(l, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zuerst"));
  EXPECT_EQ(items_of(l)[0], "zuerst") << "an insert at an index is not sorted";
  EXPECT_TRUE(codes_of(1).empty()) << "the program's own messages notify nothing";
}

TEST_F(Controls, ListSelectionByKeysAndMouseIsReported) {
  HWND l = make("ListBox", "", LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 100, 1);
  for (int i = 0; i < 20; ++i) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("Eintrag " + std::to_string(i)).c_str()));
  SetFocus(l);
  pump();
  // Nothing is selected yet, so the first Down goes to item 0 and not to 1.
  key(VK_DOWN);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 0);
  key(VK_END);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 19);
  EXPECT_GT(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0) << "scrolled to show it";
  key(VK_HOME);
  type("e");
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1) << "a typed letter finds the next item with it";
  // Four changes for Down, End, Home and the typed letter. The same letter starts all items, so
  // the search must go on from the current one.
  EXPECT_EQ(codes_of(1), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  g_notes.clear();
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  // The row height times 2, plus 2, is a point just inside the third row, whatever the font.
  press(l, 10, ih * 2 + 2);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(codes_of(1).empty()) << "reported at the release";
  release(l, 10, ih * 2 + 2);
  // A second click on the same spot counts as double: it gives LBN_DBLCLK and no second
  // LBN_SELCHANGE.
  click(l, 10, ih * 2 + 2);
  EXPECT_EQ(codes_of(1), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
  EXPECT_NE(describe(l).find("selected 2 \"Eintrag 2\""), std::string::npos) << describe(l);
}

TEST_F(Controls, ExtendedSelectionWithShiftAndCtrl) {
  HWND l = make("ListBox", "", LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 150, 200, 1);
  for (int i = 0; i < 8; ++i) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  // Reads the indexes of the selected items, at most 16, which is more than the list's eight.
  auto selected = [&] {
    int buf[16];
    int n = static_cast<int>(SendMessageA(l, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(buf)));
    return std::vector<int>(buf, buf + n);
  };
  click(l, 5, ih * 1 + 2);
  // The key stays down over the click, which key() could not do as it lets go again. The pump
  // makes the control see it down before the mouse arrives.
  send_key(VK_LSHIFT, true);
  pump();
  click(l, 5, ih * 4 + 2);
  send_key(VK_LSHIFT, false);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
  send_key(VK_LCONTROL, true);
  pump();
  // Ctrl+click turns one item over: 2 goes out of {1, 2, 3, 4} and 6 comes in.
  click(l, 5, ih * 2 + 2);
  click(l, 5, ih * 6 + 2);
  send_key(VK_LCONTROL, false);
  pump();
  EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4, 6}));
  // The last Ctrl+click made 6 the anchor. Shift+Down selects from there to 7 and drops the
  // separate items.
  key(VK_DOWN, SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{6, 7})) << "Shift+arrow: a range from the anchor";
  // Adds items 0 to 2 to the selected 6 and 7, hence five.
  SendMessageA(l, LB_SELITEMRANGEEX, 0, 2);
  EXPECT_EQ(SendMessageA(l, LB_GETSELCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 1, 0), LB_ERR) << "no single selection in a multiple-selection list";
}

TEST_F(Controls, TabStopsExtentAndIntegralHeight) {
  HWND l = make("ListBox", "", LBS_USETABSTOPS, 10, 10, 200, 100, 1);
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  RECT cr;
  GetClientRect(l, &cr);
  EXPECT_EQ(cr.bottom % ih, 0) << "the height holds whole items";
  HWND free_height = make("ListBox", "", LBS_NOINTEGRALHEIGHT | WS_HSCROLL, 220, 10, 100, 100, 2);
  GetClientRect(free_height, &cr);
  EXPECT_EQ(cr.bottom, 100);
  SendMessageA(free_height, LB_SETHORIZONTALEXTENT, 300, 0);
  EXPECT_TRUE(GetWindowLongA(free_height, GWL_STYLE) & WS_HSCROLL) << "the extent needs the bar";
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(free_height, SB_HORZ, &si);
  // Positions run from 0, so an extent of 300 pixels ends at 299.
  EXPECT_EQ(si.nMax, 299);
  /* A tab stop of 40 dialog units: the second column starts at 40 * base / 4. */
  int tab = 40;
  SendMessageA(l, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("I\tI"));
  HDC dc = GetDC(l);
  SIZE sz;
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
  ReleaseDC(l, dc);
  // The base unit is the mean width of the 52 letters, rounded, and a tab stop is a quarter of it
  // times its number. With a base of 6, 40 units are 60 pixels, and the 2 is where the item's text
  // begins.
  int stop = 2 + 40 * ((sz.cx / 26 + 1) / 2) / 4;
  zolm_test::Png p = pixels(l);
  int first_dark_after = -1;
  // Starts just right of the first "I" and goes column by column until a dark pixel is found,
  // which is the left edge of the second one.
  for (int x = 2 + width_of("I") + 1; x < p.w && first_dark_after < 0; ++x)
    for (int y = 0; y < ih; ++y)
      if ((p.at(x, y) & 0x808080) == 0) first_dark_after = x;
  EXPECT_GE(first_dark_after, stop);
  EXPECT_LE(first_dark_after, stop + 3);
}

/* ---------------------------------------------------------------- combo box */

TEST_F(Controls, DropDownListByKeysAndItsPopUp) {
  HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 10, 10, 150, 120, 1);
  for (const char* s : {"Kiel", "Bonn", "Essen", "Aachen"}) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(items_of(c, CB_GETCOUNT, CB_GETLBTEXT), (std::vector<std::string>{"Aachen", "Bonn", "Essen", "Kiel"}));
  RECT wr;
  GetWindowRect(c, &wr);
  // The 120 asked for at creation is the height with the list down. Closed, the window has the
  // height of its field: the font's cell and 8 pixels.
  EXPECT_EQ(wr.bottom - wr.top, font_height() + 8) << "the window is as high as its field";
  SendMessageA(c, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(text_of(c), "Bonn");
  SetFocus(c);
  pump();
  key(VK_DOWN);
  EXPECT_EQ(text_of(c), "Essen");
  key(VK_F4);
  ASSERT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // The dropped list is a window of its own, not a child of the combo box, and is found by its
  // class.
  HWND popup = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(popup);
  RECT pr;
  GetWindowRect(popup, &pr);
  EXPECT_EQ(pr.top, wr.bottom) << "the list drops below the field";
  // Up in the open list goes from "Essen" back to "Bonn" and sends CBN_SELCHANGE at once. Esc then
  // closes with CBN_SELENDCANCEL but does not undo the step.
  key(VK_UP);
  key(VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(text_of(c), "Bonn") << "arrows in the dropped list are reported at once; Esc keeps that";
  EXPECT_EQ(codes_of(1), (std::vector<int>{CBN_SETFOCUS, CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL,
                                           CBN_CLOSEUP}));
}

TEST_F(Controls, DropDownListWithTheMouse) {
  HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 120, 1);
  for (const char* s : {"eins", "zwei", "drei", "vier"}) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  click(c, 20, 8);
  HWND popup = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(popup);
  // The list holds the mouse capture, so clicks outside it come to it too. That is how it learns
  // it should close.
  EXPECT_EQ(GetCapture(), popup);
  int ih = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0));
  move(popup, 10, ih * 2 + 2);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2) << "the pointer marks";
  EXPECT_EQ(codes_of(1), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN})) << "marking reports nothing";
  click(popup, 10, ih * 2 + 2);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(text_of(c), "drei");
  // The choice is settled and the list closed before CBN_SELCHANGE is sent, so a parent that
  // handles it finds the box already shut.
  EXPECT_EQ(codes_of(1), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  /* Dropped again and a click elsewhere: closed, nothing chosen, the click eaten. */
  click(c, 20, 8);
  popup = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(popup);
  // The pointer marks the first item, "eins", before the click elsewhere. The text must still be
  // "drei", so marking alone chooses nothing.
  move(popup, 10, 2);
  click(parent, 400, 300);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(text_of(c), "drei");
  EXPECT_EQ(g_parent_clicks, 0);
}

TEST_F(Controls, EditableComboBoxTypingAndSelection) {
  HWND c = make("ComboBox", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 10, 10, 150, 120, 1);
  HWND other = make("Edit", "", 0, 10, 200, 100, 20, 2);
  for (const char* s : {"Hamburg", "Hannover", "Husum"}) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageA(c, CB_LIMITTEXT, 6, 0);
  HWND edit = GetDlgItem(c, COMBO_EDIT_ID);
  ASSERT_TRUE(edit);
  SetFocus(c);
  pump();
  EXPECT_EQ(GetFocus(), edit) << "the edit part takes the focus";
  // Of the 11 characters the limit lets 6 in, and those six are the CBN_EDITCHANGE messages
  // counted below.
  type("Bremerhaven");
  EXPECT_EQ(text_of(c), "Bremer");
  key(VK_DOWN);
  // "Hamburg" has 7 characters: the limit holds for typing, not for an item taken from the list.
  EXPECT_EQ(text_of(c), "Hamburg");
  EXPECT_EQ(sel_of(edit), (std::pair<int, int>{0, 7}));
  SetFocus(other);
  pump();
  std::vector<int> codes = codes_of(1);
  int edits = 0;
  for (int x : codes) edits += x == CBN_EDITCHANGE;
  EXPECT_EQ(edits, 6) << "one per typed character that fitted, none for the selection";
  EXPECT_EQ(codes.front(), CBN_SETFOCUS);
  EXPECT_EQ(codes.back(), CBN_KILLFOCUS);
  // The focus goes from the combo box on to its edit. For the parent this is one arrival, not two.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SETFOCUS), 1);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
}

TEST_F(Controls, ComboBoxKeepsItsFieldHeightWhenMovedAndDropsTheRest) {
  HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 60, 1);
  for (int i = 0; i < 30; ++i) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
  // The 200 pixels are field and list together; the window itself keeps the field's height and
  // remembers the rest for the list.
  MoveWindow(c, 10, 10, 150, 200, TRUE);
  RECT wr;
  GetWindowRect(c, &wr);
  int field = wr.bottom - wr.top;
  EXPECT_EQ(field, font_height() + 8);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  HWND popup = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(popup);
  RECT pr;
  GetWindowRect(popup, &pr);
  int ih = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0));
  // Whole rows plus 2 for the list's border. With a field of 21 and rows of 13 there are 177
  // pixels left, which hold 13 rows: 169 + 2 = 171.
  EXPECT_EQ(pr.bottom - pr.top, (200 - field - 2) / ih * ih + 2) << "whole items in the rest";
  EXPECT_TRUE(GetWindowLongA(popup, GWL_STYLE) & WS_VSCROLL);
  SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(IsWindow(popup));
  /* A combo box destroyed while its list is down takes the list with it. */
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  popup = FindWindowA("ComboLBox", nullptr);
  ASSERT_TRUE(popup);
  // The list is not a child, so it does not go by itself; the combo box has to close it, and the
  // capture has to be given up with it.
  DestroyWindow(c);
  pump();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(GetCapture(), nullptr);
}

/* ---------------------------------------------------------------- scroll bar */

TEST_F(Controls, ScrollBarTellsItsParentAndTheParentMovesIt) {
  HWND s = make("ScrollBar", "", SBS_VERT | WS_TABSTOP, 10, 10, 17, 100, 1);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
  SetScrollInfo(s, SB_CTL, &si, TRUE);
  EXPECT_EQ(GetScrollPos(s, SB_CTL), 30);
  EXPECT_EQ(SetScrollPos(s, SB_CTL, 500, TRUE), 30);
  // The page takes part in the limit: 100 - 10 + 1 = 91. SetScrollPos returned the position
  // before, 30.
  EXPECT_EQ(GetScrollPos(s, SB_CTL), 91) << "at most max - page + 1";
  SetScrollPos(s, SB_CTL, 30, TRUE);
  // On a bar 100 high, y = 4 is in the upper arrow, 96 in the lower one and 20 in the track above
  // the thumb, which pages up.
  click(s, 8, 4);
  click(s, 8, 96);
  click(s, 8, 20);
  EXPECT_EQ(g_scrolls, (std::vector<std::pair<int, int>>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0},
                                                         {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(s, SB_CTL), 30) << "the control does not move itself";
  g_scrolls.clear();
  RECT r{0, 0, 17, 100};
  user::ScrollBar sb;
  // The same values as the control's, so the thumb's place is calculated by the code the control
  // uses and not written down as pixels.
  sb.min = 0, sb.max = 100, sb.page = 10, sb.pos = 30;
  RECT th = user::scroll_thumb_rect(r, true, sb);
  press(s, 8, th.top + 2);
  // Pulled down by 30 pixels, so the position has to rise above 30. The single move gives one
  // SB_THUMBTRACK.
  move(s, 8, th.top + 32);
  release(s, 8, th.top + 32);
  ASSERT_GE(g_scrolls.size(), 3u);
  EXPECT_EQ(g_scrolls[0].first, SB_THUMBTRACK);
  EXPECT_GT(g_scrolls[0].second, 30);
  // The position where the thumb is let go must be the one last tracked, and it comes just before
  // SB_ENDSCROLL.
  EXPECT_EQ(g_scrolls[g_scrolls.size() - 2], (std::pair<int, int>{SB_THUMBPOSITION, g_scrolls[0].second}));
  EXPECT_EQ(g_scrolls.back().first, SB_ENDSCROLL);
  g_scrolls.clear();
  SetFocus(s);
  // The press sends the code and the release SB_ENDSCROLL, so two keys make four entries.
  key(VK_NEXT);
  key(VK_HOME);
  EXPECT_EQ(g_scrolls, (std::vector<std::pair<int, int>>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_TOP, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(describe(s), " kind scrollbar vert range 0 100 page 10 pos 30");
}

/* ---------------------------------------------------------------- dialog manager */

TEST_F(Controls, TabAndArrowsWalkTheControlsInTheirOrder) {
  HWND e1 = make("Edit", "eins", WS_TABSTOP, 10, 10, 100, 20, 1);
  make("Edit", "aus", WS_TABSTOP | WS_DISABLED, 10, 40, 100, 20, 2);
  HWND r1 = make("Button", "&Rot", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 10, 70, 100, 18, 3);
  HWND r2 = make("Button", "&Gr\xFCn", BS_AUTORADIOBUTTON, 10, 90, 100, 18, 4);
  make("Static", "&Name:", SS_LEFT, 10, 120, 50, 16, 5);
  // WS_GROUP here ends the group begun at r1, so the arrow keys stay between the radio buttons and
  // do not run on into the edit.
  HWND e2 = make("Edit", "zwei", WS_TABSTOP | WS_GROUP, 60, 120, 100, 20, 6);
  HWND ok = make("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 150, 80, 24, IDOK);
  SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(e1);
  // Pumping with the parent lets the dialog manager see the messages first; Tab, the arrows and
  // the mnemonics work in this test through it alone.
  pump(parent);
  key(VK_TAB, 0, parent);
  EXPECT_EQ(GetFocus(), r1) << "the disabled edit is left out";
  // Down goes from r1 to r2 within the group. As r2 is checked now, the later Shift+Tab comes back
  // to it and not to r1.
  key(VK_DOWN, 0, parent);
  EXPECT_EQ(GetFocus(), r2);
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), BST_CHECKED) << "an arrow onto a radio button clicks it";
  key(VK_TAB, 0, parent);
  EXPECT_EQ(GetFocus(), e2);
  EXPECT_EQ(sel_of(e2), (std::pair<int, int>{0, 4})) << "Tab into an edit selects its text";
  key(VK_TAB, SHIFT, parent);
  EXPECT_EQ(GetFocus(), r2) << "back into the group at its checked button";
  key(VK_TAB, SHIFT, parent);
  EXPECT_EQ(GetFocus(), e1);
  // From the first control Shift+Tab goes round to the last one that can take the focus.
  key(VK_TAB, SHIFT, parent);
  EXPECT_EQ(GetFocus(), ok) << "round to the end";
  key('N', ALT, parent);
  EXPECT_EQ(GetFocus(), e2) << "a static's mnemonic focuses the control after it";
  g_notes.clear();
  key('R', ALT, parent);
  EXPECT_EQ(GetFocus(), r1);
  EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), BST_CHECKED);
  SetFocus(e2);
  key(VK_RETURN, 0, parent);
  key(VK_ESCAPE, 0, parent);
  std::vector<int> ids;
  // One number for id and code: BN_CLICKED is 0, so a click on IDOK counts as 100 and one on
  // IDCANCEL as 200. The focus codes of the edits give other numbers.
  for (const Note& n : g_notes) ids.push_back(n.id * 100 + n.code);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), IDOK * 100 + BN_CLICKED), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), IDCANCEL * 100 + BN_CLICKED), 1);
}

TEST_F(Controls, DialogUnitsAndItemHelpers) {
  HWND e = make("Edit", "", WS_TABSTOP, 10, 10, 100, 20, 10);
  make("Button", "C", BS_CHECKBOX, 10, 40, 100, 18, 11);
  // The value travels unsigned; TRUE says it is signed, so "-42" is written and read back and not
  // a large number.
  SetDlgItemInt(parent, 10, static_cast<UINT>(-42), TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(parent, 10, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  SetWindowTextA(e, "12x");
  // "12x" starts with digits but is no number as a whole, so ok must come back FALSE.
  GetDlgItemInt(parent, 10, &ok, TRUE);
  EXPECT_FALSE(ok);
  CheckDlgButton(parent, 11, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent, 11), BST_CHECKED);
  SendMessageA(parent, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Four units across and eight down are one mean character width and one character height. The
  // mapped rectangle therefore shows the two base units themselves.
  RECT r{0, 0, 4, 8};
  MapDialogRect(parent, &r);
  HDC dc = GetDC(parent);
  SelectObject(dc, font);
  SIZE sz;
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
  ReleaseDC(parent, dc);
  EXPECT_EQ(r.right, (sz.cx / 26 + 1) / 2);
  EXPECT_EQ(r.bottom, font_height());
}

/* ---------------------------------------------------------------- hooks, subclassing, painting, dumps */

HHOOK g_hook = nullptr;
std::vector<WPARAM> g_hooked;
LRESULT swallow_f2_and_x(int code, WPARAM wp, LPARAM lp) {
  // The top bit of lp is set for a release, so only presses are noted. With a negative code the
  // hook may do nothing but pass the call on.
  if (code >= 0 && !(lp & 0x80000000)) {
    g_hooked.push_back(wp);
    // A nonzero answer takes the key away: the control gets neither the key nor its character.
    if (wp == VK_F2 || wp == 'X') return 1;
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

TEST_F(Controls, KeyboardHookSeesKeysBeforeTheControlAndCanTakeThem) {
  HWND e = make("Edit", "", ES_AUTOHSCROLL, 10, 10, 100, 20, 1);
  SetFocus(e);
  g_hooked.clear();
  g_hook = SetWindowsHookExA(WH_KEYBOARD, swallow_f2_and_x, nullptr, GetCurrentThreadId());
  key('A');
  key('X');
  key(VK_F2);
  key('B');
  // The hook is removed before the checks, so it is gone for the tests that follow.
  UnhookWindowsHookEx(g_hook);
  EXPECT_EQ(text_of(e), "ab") << "a swallowed key types nothing";
  EXPECT_EQ(g_hooked, (std::vector<WPARAM>{'A', 'X', VK_F2, 'B'}));
}

WNDPROC g_old_edit = nullptr;
LRESULT digits_only(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Control characters below 0x20 pass, so Backspace and Enter still work; of the printable ones
  // the digits alone get through.
  if (m == WM_CHAR && wp >= 0x20 && (wp < '0' || wp > '9')) return 0;
  return CallWindowProcA(g_old_edit, h, m, wp, lp);
}

TEST_F(Controls, SubclassedControlKeepsItsStateAndItsDescription) {
  HWND e = make("Edit", "", ES_AUTOHSCROLL, 10, 10, 100, 20, 1);
  // The former procedure has to be kept, as the new one hands the control's messages on to it.
  g_old_edit = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(digits_only)));
  SetFocus(e);
  type("1a2b3");
  EXPECT_EQ(text_of(e), "123");
  // Replacing the procedure must not cost the control its record: text, selection and kind are
  // still found for the window.
  EXPECT_EQ(describe(e), " kind edit sel 3 3");
}

int g_control_paints = 0;
// The former procedures by control id. An id used with count_paints has to be below 64; the test
// uses 1 to 30.
WNDPROC g_old_procs[64];
LRESULT count_paints(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  int id = GetDlgCtrlID(h);
  if (m == WM_PAINT) ++g_control_paints;
  return CallWindowProcA(g_old_procs[id], h, m, wp, lp);
}

TEST_F(Controls, TabRepaintsOnlyTheTwoControlsWhoseFocusChanged) {
  std::vector<HWND> all;
  for (int i = 0; i < 30; ++i) {
    const char* cls = i % 3 == 0 ? "Edit" : i % 3 == 1 ? "Button" : "ListBox";
    DWORD style = WS_TABSTOP | (i % 3 == 1 ? BS_AUTOCHECKBOX : 0);
    // A grid of five columns and six rows, 100 and 60 pixels apart, with edits, check boxes and
    // list boxes in turn. No control touches another, so a repaint can only come from its own
    // change.
    HWND c = make(cls, "x", style, 10 + (i % 5) * 100, 10 + (i / 5) * 60, 90, 50, i + 1);
    g_old_procs[i + 1] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(count_paints)));
    all.push_back(c);
  }
  SetFocus(all[0]);
  pump(parent);
  for (int i = 0; i < 10; ++i) {
    // Counted anew for each Tab, so a step that paints too much is not hidden by the others.
    g_parent_paints = g_control_paints = 0;
    key(VK_TAB, 0, parent);
    EXPECT_EQ(GetFocus(), all[static_cast<size_t>(i) + 1]);
    EXPECT_EQ(g_parent_paints, 0);
    // At most two: the control that lost the focus and the one that got it.
    EXPECT_LE(g_control_paints, 2);
  }
}

TEST_F(Controls, DumpListsEveryControlWithItsState) {
  HWND c = make("Button", "&Aktiv", BS_AUTOCHECKBOX, 10, 10, 100, 18, 6001);
  make("ComboBox", "", CBS_DROPDOWNLIST, 10, 40, 100, 100, 6002);
  SendDlgItemMessageA(parent, 6002, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("K\xF6ln"));
  SendDlgItemMessageA(parent, 6002, CB_SETCURSEL, 0, 0);
  make("Edit", "a\r\nb", ES_MULTILINE | WS_DISABLED, 10, 70, 100, 40, 6003);
  SendMessageA(c, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(c);
  std::string d = automation::dump_text();
  // The expected text runs up to the line end, so a further state word after "focus" would fail
  // too.
  EXPECT_NE(d.find("child \"Button\" id 6001 x 10 y 10 w 100 h 18 text \"&Aktiv\" kind autocheckbox checked focus\n"),
            std::string::npos) << d;
  // The item went in as the single byte 0xF6, while the dump is compared with this file's own
  // \"Köln\" as written.
  EXPECT_NE(d.find("text \"Köln\" kind combobox dropdownlist items 1 selected 0 \"Köln\"\n"), std::string::npos) << d;
  // A line end inside a text is written out as \\r\\n, which keeps each control on one line of the
  // dump.
  EXPECT_NE(d.find("text \"a\\r\\nb\" kind edit multiline sel 0 0 disabled\n"), std::string::npos) << d;
}

/* ---------------------------------------------------------------- tree view */

/* A tree from lines of (depth, text) in display order; returns the items. */
std::vector<HTREEITEM> fill_tree(HWND tree, const std::vector<std::pair<int, std::string>>& lines) {
  // last holds the newest item of each depth, up to depth 7.
  std::vector<HTREEITEM> items, last(8, TVI_ROOT);
  for (const auto& [depth, text] : lines) {
    TVINSERTSTRUCTA ins{};
    // The parent is the newest item one level up: "A1" at depth 2 goes below the "A" put in at
    // depth 1 before it. A line may therefore be at most one level deeper than the line before.
    ins.hParent = depth == 0 ? TVI_ROOT : last[static_cast<size_t>(depth) - 1];
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<char*>(text.c_str());
    HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
    last[static_cast<size_t>(depth)] = h;
    items.push_back(h);
  }
  return items;
}

std::string rows_of(HWND tree) {
  std::string d;
  user::describe_window(tree, d);
  size_t p = d.find(" rows");
  // The 5 skips the word " rows" itself. Without it the whole description is returned, so a
  // failing comparison shows what was there.
  return p == std::string::npos ? d : d.substr(p + 5);
}

// The codes in order of arrival, without the focus ones, which depend on when the tree gets the
// focus and not on what is tested.
std::vector<UINT> tree_codes() {
  std::vector<UINT> v;
  for (const TreeNote& n : g_tree_notes)
    if (n.code != NM_SETFOCUS && n.code != NM_KILLFOCUS) v.push_back(n.code);
  return v;
}

constexpr DWORD kTreeStyle = WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

TEST_F(Controls, TreeKeysMoveExpandAndCollapseAsTheyShould) {
  HWND tree = make("SysTreeView32", "", kTreeStyle | TVS_EDITLABELS, 10, 10, 240, 300, 7001);
  auto it = fill_tree(tree, {{0, "Wurzel"}, {1, "A"}, {2, "A1"}, {2, "A2"}, {1, "B"}, {2, "B1"}});
  SetFocus(tree);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it[0]));
  pump();
  EXPECT_EQ(rows_of(tree), " \"+Wurzel\"") << "every branch starts closed";
  // The steps build on each other. In rows, a dot stands for each level below the root, then + for
  // a closed branch, - for an open one and a blank for a leaf.
  struct Fall {
    const char* was;
    unsigned vk;
    const char* rows;
    const char* selected;
  } faelle[] = {
      {"Right opens the root", VK_RIGHT, " \"-Wurzel\" \".+A\" \".+B\"", "Wurzel"},
      {"Right again goes to the first child", VK_RIGHT, " \"-Wurzel\" \".+A\" \".+B\"", "A"},
      {"'*' opens everything below", VK_MULTIPLY, " \"-Wurzel\" \".-A\" \".. A1\" \".. A2\" \".+B\"", "A"},
      {"End goes to the last row", VK_END, " \"-Wurzel\" \".-A\" \".. A1\" \".. A2\" \".+B\"", "B"},
      {"Up goes one row up", VK_UP, " \"-Wurzel\" \".-A\" \".. A1\" \".. A2\" \".+B\"", "A2"},
      {"Left on a leaf goes to its parent", VK_LEFT, " \"-Wurzel\" \".-A\" \".. A1\" \".. A2\" \".+B\"", "A"},
      {"Left on an open item closes it", VK_LEFT, " \"-Wurzel\" \".+A\" \".+B\"", "A"},
      {"'-' closes the item", VK_SUBTRACT, " \"-Wurzel\" \".+A\" \".+B\"", "A"},
      {"Home goes to the root", VK_HOME, " \"-Wurzel\" \".+A\" \".+B\"", "Wurzel"},
      {"'-' on the root closes the tree", VK_SUBTRACT, " \"+Wurzel\"", "Wurzel"},
  };
  for (const Fall& f : faelle) {
    // '*' and '-' go in as characters, the other keys as key presses.
    if (f.vk == VK_MULTIPLY) type("*");
    else if (f.vk == VK_SUBTRACT) type("-");
    else key(f.vk);
    EXPECT_EQ(rows_of(tree), f.rows) << f.was;
    char buf[32] = {};
    // Asks for the selected item's text, so that the selection can be compared as a name and not
    // as a handle.
    TVITEMA item = text_item(TVIF_TEXT, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)), buf, 32);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(buf, f.selected) << f.was;
  }
}

TEST_F(Controls, TreeTellsItsParentWhatTheUserDidAndTheParentMayRefuse) {
  HWND tree = make("SysTreeView32", "", kTreeStyle, 10, 10, 240, 300, 7002);
  auto it = fill_tree(tree, {{0, "Wurzel"}, {1, "A"}, {1, "B"}});
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(it[0]));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it[1]));
  SetFocus(tree);
  pump();
  g_tree_notes.clear();
  key(VK_DOWN);
  // The question comes before the change and the report after it; both are sent for a single key.
  ASSERT_EQ(tree_codes(), (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
  EXPECT_EQ(g_tree_notes.back().action, TVC_BYKEYBOARD);
  EXPECT_EQ(g_tree_notes.back().text, "B");
  /* A parent that answers TVN_SELCHANGING with TRUE keeps the selection. */
  g_tree_notes.clear();
  // With a TRUE answer the second notification must stay out and the selection must remain on "B",
  // it[2].
  g_tree_answer = TRUE;
  key(VK_UP);
  EXPECT_EQ(tree_codes(), (std::vector<UINT>{TVN_SELCHANGINGA}));
  EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(it[2]));
  g_tree_answer = 0;
  /* A click on the root's +/- box closes it; the selection inside moves up to it. */
  g_tree_notes.clear();
  RECT r{};
  std::memcpy(&r, &it[0], sizeof it[0]); /* the item goes in where the rectangle comes back */
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&r)));
  const int indent = static_cast<int>(SendMessageA(tree, TVM_GETINDENT, 0, 0));
  // Half an indent from the left is the middle of the first column, where the root has its box.
  click(tree, indent / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(rows_of(tree), " \"+Wurzel\"");
  // The selection has to leave the rows that disappear, so its two notifications fall between the
  // announcement of the closing and its report.
  EXPECT_EQ(tree_codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_SELCHANGINGA, TVN_SELCHANGEDA, TVN_ITEMEXPANDEDA}));
  EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(it[0]));
}

TEST_F(Controls, TreeScrollsToKeepTheSelectionInView) {
  HWND tree = make("SysTreeView32", "", kTreeStyle, 10, 10, 200, 120, 7003);
  std::vector<std::pair<int, std::string>> lines{{0, "Wurzel"}};
  for (int i = 1; i <= 30; ++i) lines.push_back({1, "Eintrag " + std::to_string(i)});
  auto it = fill_tree(tree, lines);
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(it[0]));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it[0]));
  SetFocus(tree);
  pump();
  const int page = static_cast<int>(SendMessageA(tree, TVM_GETVISIBLECOUNT, 0, 0));
  // With fewer than three rows, or with all 31 in view, the scrolling checked below would prove
  // nothing.
  ASSERT_GT(page, 2);
  ASSERT_LT(page, 31);
  auto first_visible = [&] { return SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0); };
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  EXPECT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
  // 31 rows numbered from 0. The page equals the rows in view, which makes the bar's thumb the
  // right size.
  EXPECT_EQ(si.nMax, 30);
  EXPECT_EQ(static_cast<int>(si.nPage), page);
  key(VK_END);
  // With 7 rows in view the first would be 31 - 7 = 24, and rows 24 to 30 fill the window.
  EXPECT_EQ(first_visible(), reinterpret_cast<LRESULT>(it[static_cast<size_t>(31 - page)])) << "the last row at the bottom";
  key(VK_HOME);
  EXPECT_EQ(first_visible(), reinterpret_cast<LRESULT>(it[0]));
  key(VK_NEXT);
  // From row 0 one page down goes to the last row in view, page - 1, so nothing has to scroll yet.
  EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(it[static_cast<size_t>(page - 1)]));
  EXPECT_EQ(first_visible(), reinterpret_cast<LRESULT>(it[0])) << "a page down stays on the page's last row";
  SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(first_visible(), reinterpret_cast<LRESULT>(it[1]));
  /* Closing the root leaves one row: nothing to scroll. */
  SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(it[0]));
  EXPECT_EQ(first_visible(), reinterpret_cast<LRESULT>(it[0]));
}

TEST_F(Controls, TreeLabelEditingEndsWithEnterOrEscape) {
  HWND tree = make("SysTreeView32", "", kTreeStyle | TVS_EDITLABELS, 10, 10, 240, 200, 7004);
  auto it = fill_tree(tree, {{0, "Wurzel"}, {1, "Alt"}});
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(it[0]));
  struct Fall {
    const char* was;
    unsigned end_key;
    // The parent's answer to the end of the edit: TRUE takes the new text over, FALSE leaves the
    // old one.
    LRESULT accept;
    const char* reported;
    const char* text_after;
  } faelle[] = {
      {"Enter with the parent's consent", VK_RETURN, TRUE, "Neu", "Neu"},
      {"Enter without it keeps the text", VK_RETURN, FALSE, "Neu", "Alt"},
      {"Esc cancels", VK_ESCAPE, TRUE, "(null)", "Alt"},
  };
  for (const Fall& f : faelle) {
    // Puts the old label back, as the round before may have changed it. The text is only read,
    // which is why the const can be cast away.
    TVITEMA set = text_item(TVIF_HANDLE | TVIF_TEXT, it[1], const_cast<char*>("Alt"), 0);
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set));
    g_tree_notes.clear();
    // The answer must be 0 while the edit begins: a TRUE answer to TVN_BEGINLABELEDIT would forbid
    // it and no edit window would come.
    g_tree_answer = 0;
    HWND edit = reinterpret_cast<HWND>(SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(it[1])));
    ASSERT_TRUE(edit) << f.was;
    pump();
    EXPECT_EQ(GetFocus(), edit) << f.was;
    type("Neu");
    // Set once the edit is open, so the answer meets the notification that ends it.
    g_tree_answer = f.accept;
    key(f.end_key);
    EXPECT_FALSE(IsWindow(edit)) << f.was;
    ASSERT_FALSE(g_tree_notes.empty());
    // The parent is told of the end even when Esc cancels; then the text is null, recorded as
    // "(null)".
    EXPECT_EQ(g_tree_notes.back().code, TVN_ENDLABELEDITA) << f.was;
    EXPECT_EQ(g_tree_notes.back().text, f.reported) << f.was;
    char buf[32] = {};
    TVITEMA get = text_item(TVIF_TEXT, it[1], buf, 32);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(buf, f.text_after) << f.was;
  }
}

TEST_F(Controls, TreeDeletingAnItemTakesItsBranchAndMovesTheSelection) {
  HWND tree = make("SysTreeView32", "", kTreeStyle, 10, 10, 240, 200, 7005);
  auto it = fill_tree(tree, {{0, "Wurzel"}, {1, "A"}, {2, "A1"}, {1, "B"}});
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it[2]));
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 4);
  EXPECT_TRUE(SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(it[1])));
  // "A" takes "A1" with it, so two of four remain. The selection was on "A1" and moves to "B", the
  // sibling after the deleted branch.
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(it[3]));
  // The handle of "A1" is still in the test's list but its item is gone; the tree has to notice
  // this and refuse.
  EXPECT_FALSE(SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(it[2]))) << "a deleted item is no item";
  EXPECT_TRUE(SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), 0);
}

TEST_F(Controls, ImageListKeepsTransparentPartsOfItsPictures) {
  /* A 4x4 picture: red with a white corner; a mask colour of white leaves
  ** the corner out, no mask keeps it. */
  HDC dc = CreateCompatibleDC(nullptr);
  // Twice as wide as one picture. The white corner is in the left half alone, so the second
  // picture is plain red.
  HBITMAP bm = CreateBitmap(8, 4, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  RECT all{0, 0, 8, 4}, corner{0, 0, 1, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The bitmap has to be out of the DC before the image list reads it.
  SelectObject(dc, old);
  HIMAGELIST l = ImageList_Create(4, 4, ILC_COLORDDB | ILC_MASK, 2, 2);
  EXPECT_EQ(ImageList_AddMasked(l, bm, RGB(255, 255, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(l), 2) << "a bitmap twice the width gives two pictures";
  // The result is the index of the first new picture: two are there already, so 2. Without a mask
  // the white corner belongs to the picture.
  EXPECT_EQ(ImageList_Add(l, bm, nullptr), 2);
  HBITMAP target = CreateBitmap(4, 4, 1, 32, nullptr);
  old = SelectObject(dc, target);
  struct Fall {
    int index;
    COLORREF corner;
  } faelle[] = {{0, RGB(0, 0, 255)}, {2, RGB(255, 255, 255)}};
  // Each round starts from blue: in picture 0 the blue shows through the corner, in picture 2 the
  // corner stays white.
  for (const Fall& f : faelle) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ASSERT_TRUE(ImageList_Draw(l, f.index, dc, 0, 0, ILD_TRANSPARENT));
    // Drawing may still be waiting; the flush completes it before pixels are read.
    gdi_flush(dc);
    EXPECT_EQ(GetPixel(dc, 0, 0), f.corner) << f.index;
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0)) << f.index;
  }
  SelectObject(dc, old);
  ImageList_Destroy(l);
  DeleteObject(target);
  DeleteObject(bm);
  DeleteObject(red);
  DeleteDC(dc);
}

}  // namespace

/* ---------------------------------------------------------------- text in a box */

/* The pixels a text puts on a control: the values, sorted, of the pixels
** where the control drawn with the text differs from it drawn without. */
std::vector<uint32_t> ink_of(const zolm_test::Png& with, const zolm_test::Png& without) {
  // The values are sorted and their places dropped, so that text drawn at different places can be
  // compared.
  std::vector<uint32_t> v;
  for (size_t i = 0; i < with.px.size() && i < without.px.size(); ++i)
    if (with.px[i] != without.px[i]) v.push_back(with.px[i]);
  std::sort(v.begin(), v.end());
  return v;
}

/* The same text drawn freely, with room all round, in text colour fg on
** background bg (0xRRGGBB): every pixel of every glyph, none cut off. */
std::vector<uint32_t> free_ink(HFONT font, const std::string& text, uint32_t fg, uint32_t bg) {
  // Turns 0xRRGGBB into a COLORREF, which has red in the lowest byte.
  auto ref = [](uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
  HDC dc = CreateCompatibleDC(nullptr);
  const int w = 400, h = 80;
  HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
  HGDIOBJ old_bm = SelectObject(dc, bm), old_font = SelectObject(dc, font);
  RECT all{0, 0, w, h};
  HBRUSH b = CreateSolidBrush(ref(bg));
  FillRect(dc, &all, b);
  DeleteObject(b);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ref(fg));
  // The text starts at (10, 20) in a bitmap of 400 by 80, which leaves room on all sides for
  // accents and descenders.
  TextOutA(dc, 10, 20, text.c_str(), static_cast<int>(text.size()));
  gdi_flush(dc);
  std::vector<uint32_t> v;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      // Whatever differs from the background is ink, the blended pixels at the edges of the glyphs
      // included.
      if (rgb != bg) v.push_back(rgb);
    }
  SelectObject(dc, old_font);
  SelectObject(dc, old_bm);
  DeleteObject(bm);
  DeleteDC(dc);
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Controls, CapitalsWithAccentsAndDescendersShowWholeInEveryTextBox) {
  /* Umlauts and accents reach the top row of the font's cell, descenders
  ** its bottom row: a control whose frame, highlight or clip takes one of
  ** those rows loses them ("Österreich" shown as "Osterreich"). Each control
  ** is drawn with the text and with an empty one; what the text adds must be
  ** exactly the glyphs drawn freely in the control's colours. */
  const std::string text = "\xC4\xD6\xDC\xC9 gjpqy";
  // How the text gets into a control: as its window text, or as an item that is added and
  // selected.
  enum Fill { WINDOW_TEXT, ITEM };
  struct Fall {
    const char* what;
    const char* cls;
    DWORD style;
    Fill fill;
    bool focus;
  } faelle[] = {
      {"edit", "Edit", WS_BORDER | ES_AUTOHSCROLL, WINDOW_TEXT, false},
      {"push button", "Button", BS_PUSHBUTTON, WINDOW_TEXT, false},
      {"check box", "Button", BS_AUTOCHECKBOX, WINDOW_TEXT, false},
      {"radio button", "Button", BS_AUTORADIOBUTTON, WINDOW_TEXT, false},
      {"static text", "Static", SS_LEFT, WINDOW_TEXT, false},
      {"list box", "ListBox", WS_BORDER | LBS_NOTIFY, ITEM, false},
      {"drop-down list", "ComboBox", CBS_DROPDOWNLIST, ITEM, false},
      {"drop-down list with the focus", "ComboBox", CBS_DROPDOWNLIST, ITEM, true},
  };
  for (const Fall& f : faelle) {
    HWND c = make(f.cls, "", f.style, 10, 10, 220, f.fill == ITEM ? 60 : font_height() + 10, 1);
    ASSERT_TRUE(c) << f.what;
    const bool combo = std::strcmp(f.cls, "ComboBox") == 0;
    const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING, cursel = combo ? CB_SETCURSEL : LB_SETCURSEL;
    // Shows a text and returns the pixels. For a list the old item is removed first and the new
    // one selected, so the text stands on the highlight both times.
    auto show = [&](const std::string& s) {
      if (f.fill == WINDOW_TEXT) {
        SetWindowTextA(c, s.c_str());
      } else {
        SendMessageA(c, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        SendMessageA(c, add, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageA(c, cursel, 0, 0);
      }
      if (f.focus) SetFocus(c);
      pump();
      InvalidateRect(c, nullptr, TRUE);
      return pixels(c);
    };
    // Same control, same state, once with the text and once empty: frame, check mark and highlight
    // cancel out, and what differs is the text.
    const zolm_test::Png with = show(text), without = show("");
    const std::vector<uint32_t> ink = ink_of(with, without);
    ASSERT_FALSE(ink.empty()) << f.what;
    /* The background is what the text covers; its colour the ink farthest from it. */
    uint32_t bg = 0;
    // The first pixel the text changes tells, in the empty picture, what lies behind it. This also
    // works on a highlight.
    for (size_t i = 0; i < with.px.size(); ++i)
      if (with.px[i] != without.px[i]) { bg = without.px[i]; break; }
    // The distance of two colours is the sum of the differences of their three channels, from 0 to
    // 765 between black and white.
    auto dist = [](uint32_t a, uint32_t b) {
      int d = 0;
      for (int s : {0, 8, 16}) d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
      return d;
    };
    const uint32_t fg = *std::max_element(ink.begin(), ink.end(), [&](uint32_t a, uint32_t b) { return dist(a, bg) < dist(b, bg); });
    /* Window and bitmap blend edges a shade apart: the pixels counted are
    ** those at least half way from the background to the text colour, and
    ** a lost row of dots or descenders takes far more than the two allowed. */
    auto strong = [&](const std::vector<uint32_t>& v) {
      // For black on white the distance is 765, so a pixel counts from 383 on; fainter edge pixels
      // drop out.
      return std::count_if(v.begin(), v.end(), [&](uint32_t p) { return 2 * dist(p, bg) >= dist(fg, bg); });
    };
    EXPECT_NEAR(strong(ink), strong(free_ink(font, text, fg, bg)), 2) << f.what << ": glyph pixels cut off or covered";
    // Goes before the next case, which makes its control in the same place with the same id.
    DestroyWindow(c);
    pump();
  }
}
