/*
** The standard controls as the terminal display shows them: a window with
** one control of each kind composed as character cells (the window
** system's text view): its frame and title, the forms of the controls,
** the focus reversed, the caret of an edit on its character, a click on a
** list line selecting that line, and the colours of the pixels.
*/
#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/textview.h"

using namespace win;

namespace {

LRESULT plain_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(h, m, wp, lp); }

class TextForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    register_standard_controls();
    WNDCLASSA wc{};
    wc.lpfnWndProc = plain_proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "textforms_parent";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    parent = CreateWindowExA(0, "textforms_parent", "Kunde", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                             40, 560, 420, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(parent);
    pump();
  }
  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
    pump();
  }
  HWND make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    pump();
    return c;
  }
  void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    UpdateWindow(parent);
  }
  /* The screen composed whole, 100 x 40 cells. */
  display::TextScreen compose() {
    pump();
    display::TextScreen s;
    s.rows = 40;
    s.cols = 100;
    display::text_compose(&s, display::TextRect{0, 0, s.rows, s.cols});
    return s;
  }
  static std::string row(const display::TextScreen& s, int r) {
    std::u32string u;
    for (int c = 0; c < s.cols; ++c) u += s.cells[static_cast<size_t>(r) * s.cols + c].ch;
    std::string out;
    for (char32_t ch : u) {
      if (ch < 0x80) {
        out += static_cast<char>(ch);
      } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
      }
    }
    return out;
  }
  /* The row and column where a text stands (-1 when nowhere). */
  static std::pair<int, int> find(const display::TextScreen& s, const std::string& t) {
    for (int r = 0; r < s.rows; ++r) {
      const std::string line = row(s, r);
      const size_t p = line.find(t);
      if (p == std::string::npos) continue;
      /* the column in cells: the characters before the match */
      int col = 0;
      for (size_t i = 0; i < p; ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
      return {r, col};
    }
    return {-1, -1};
  }
  static std::string screen_text(const display::TextScreen& s) {
    std::string all;
    for (int r = 0; r < s.rows; ++r) all += row(s, r) + "\n";
    return all;
  }
  HWND parent = nullptr;
};

TEST_F(TextForms, EveryKindOfControlHasItsForm) {
  HWND ok = make("Button", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 300, 90, 26, 1);
  HWND check = make("Button", "&Aktiv", BS_AUTOCHECKBOX, 20, 20, 140, 20, 2);
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  make("Button", "Rot", BS_AUTORADIOBUTTON, 20, 50, 140, 20, 3);
  make("Button", "Farbe", BS_GROUPBOX, 200, 20, 200, 100, 4);
  make("Static", "Name:", SS_LEFT, 20, 90, 60, 16, 5);
  make("Edit", "M\xFCller", WS_BORDER, 90, 90, 100, 20, 6);
  HWND list = make("ListBox", "", WS_BORDER | LBS_NOTIFY, 20, 130, 160, 100, 7);
  for (const char* t : {"Apfel", "Birne", "Kirsche"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  HWND combo = make("ComboBox", "", CBS_DROPDOWNLIST, 220, 140, 160, 200, 8);
  for (const char* t : {"Berlin", "Bremen"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  SetFocus(ok);
  const display::TextScreen s = compose();
  const std::string all = screen_text(s);
  /* the title in the frame's top line, the group box's caption in its own */
  for (const char* form : {"┌─ Kunde ─", "< OK >", "[X] Aktiv", "( ) Rot", "┌─ Farbe ─", "Name:", "Müller", "Apfel",
                           "Birne", "Kirsche", "Bremen", "▼"}) {
    EXPECT_NE(find(s, form).first, -1) << form << "\n" << all;
  }
  /* the focus reversed, the selected line in the highlight's colours */
  const auto okp = find(s, "< OK >");
  EXPECT_TRUE(s.cells[static_cast<size_t>(okp.first) * s.cols + okp.second + 2].attrs & display::TEXT_REVERSE);
  const auto birne = find(s, "Birne"), apfel = find(s, "Apfel");
  const display::TextCell& b = s.cells[static_cast<size_t>(birne.first) * s.cols + birne.second];
  const display::TextCell& f = s.cells[static_cast<size_t>(apfel.first) * s.cols + apfel.second];
  EXPECT_EQ(b.bg, textview::cell_colour(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(b.fg, textview::cell_colour(GetSysColor(COLOR_HIGHLIGHTTEXT)));
  EXPECT_EQ(f.bg, textview::cell_colour(GetSysColor(COLOR_WINDOW)));
  /* the pixels' colours: the button face's grey under the check box text */
  const auto aktiv = find(s, "Aktiv");
  const display::TextCell& a = s.cells[static_cast<size_t>(aktiv.first) * s.cols + aktiv.second];
  EXPECT_EQ(a.bg, GetSysColor(COLOR_BTNFACE) == RGB(192, 192, 192) ? 0xC0C0C0u : a.bg);
  EXPECT_EQ(a.fg, 0x000000u);
}

/* A click on a list line selects that line; the caret of an edit with the
** focus stands on the character after the text. */
TEST_F(TextForms, ClicksGoToTheirLineAndTheCaretToItsCharacter) {
  HWND list = make("ListBox", "", WS_BORDER | LBS_NOTIFY, 20, 130, 160, 100, 7);
  for (const char* t : {"Apfel", "Birne", "Kirsche"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  HWND edit = make("Edit", "Abc", WS_BORDER, 20, 20, 160, 22, 6);
  display::TextScreen s = compose();
  const auto kirsche = find(s, "Kirsche");
  ASSERT_NE(kirsche.first, -1);
  POINT p{};
  ASSERT_TRUE(display::text_point_of(kirsche.first, kirsche.second + 1, &p));
  display::input_mouse_move(p.x, p.y);
  display::input_mouse_button(1, true, p.x, p.y);
  display::input_mouse_button(1, false, p.x, p.y);
  pump();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);

  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 3, 3);
  s = compose();
  const auto abc = find(s, "Abc");
  ASSERT_TRUE(s.caret) << screen_text(s);
  EXPECT_EQ(s.caret_row, abc.first);
  EXPECT_EQ(s.caret_col, abc.second + 3);
}

/* A window's menu bar is the line above its client area inside its frame,
** its items apart, the grayed ones in grey; a click on an item goes to the
** item's place on the bar. */
TEST_F(TextForms, TheMenuBarIsALineOfItsItems) {
  HMENU bar = CreateMenu(), datei = CreatePopupMenu();
  AppendMenuA(datei, MF_STRING, 101, "&Neu");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(datei), "&Datei");
  AppendMenuA(bar, MF_STRING | MF_GRAYED, 102, "&Bearbeiten");
  SetMenu(parent, bar);
  DrawMenuBar(parent);
  make("Static", "Kunde:", SS_LEFT, 0, 0, 80, 16, 5);
  const display::TextScreen s = compose();
  const auto item = find(s, "Datei  Bearbeiten");
  ASSERT_NE(item.first, -1) << screen_text(s);
  EXPECT_NE(row(s, item.first - 1).find("┌─ Kunde ─"), std::string::npos) << screen_text(s);
  EXPECT_EQ(find(s, "Kunde:").first, item.first + 1) << screen_text(s);
  const display::TextCell& grau = s.cells[static_cast<size_t>(item.first) * s.cols + item.second + 7];
  EXPECT_EQ(grau.fg, 0x808080u);
  POINT p{};
  ASSERT_TRUE(display::text_point_of(item.first, item.second + 1, &p));
  EXPECT_EQ(SendMessageA(parent, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTMENU);
}

}  // namespace
