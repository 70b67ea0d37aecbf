/*
** The standard controls as character cells (the terminal display), in the
** forms of character programs: a push button "< OK >", a check box
** "[X] text", a radio button "(*) text", a group box as a frame with its
** caption, a static text in its lines, an edit control's text with the
** caret and the selection, a list box's lines with the selected ones
** reversed, a combo box's text with a down mark, a scroll bar's arrows and
** thumb. The control with the focus is reversed where its pixels would not
** show it. Each painter asks its control through the control's messages,
** as a program would, and changes nothing.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/user/textview.h"

namespace win {
namespace controls {

namespace {

using textview::Canvas;

std::string window_text(HWND h) {
  const int n = GetWindowTextLengthA(h);
  std::string t(static_cast<size_t>(std::max(0, n)) + 1, '\0');
  t.resize(static_cast<size_t>(std::max(0, GetWindowTextA(h, t.data(), n + 1))));
  return t;
}

/* The lines of a text broken at line ends, and with wrap at blanks to fit
** cols. */
std::vector<std::string> text_lines(const std::string& t, int cols, bool wrap) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= t.size()) {
    size_t end = t.find('\n', start);
    std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (wrap && cols > 0 && static_cast<int>(line.size()) > cols) {
      size_t cut = line.rfind(' ', static_cast<size_t>(cols));
      if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(cols);
      out.push_back(line.substr(0, cut));
      line = line.substr(cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

int middle(const Canvas& c) { return std::max(0, (c.rows() - 1) / 2); }

void paint_button(HWND h, Canvas& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  const DWORD type = style & BS_TYPEMASK;
  const bool focus = GetFocus() == h;
  const std::string t = window_text(h);
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      const int state = static_cast<int>(SendMessageA(h, BM_GETCHECK, 0, 0));
      const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
      if (style & BS_PUSHLIKE) {
        textview::push_button(c, middle(c), 0, c.cols(), t, focus || state);
      } else {
        textview::check_box(c, middle(c), 0, c.cols(), t, state, radio, focus);
      }
      return;
    }
    case BS_GROUPBOX: {
      c.frame(0, 0, c.rows(), c.cols());
      const std::string cap = textview::without_mnemonic(t);
      if (!cap.empty()) c.text(0, 2, " " + cap.substr(0, static_cast<size_t>(std::max(0, c.cols() - 6))) + " ");
      return;
    }
    case BS_OWNERDRAW:
    case BS_USERBUTTON:
      return;
    default:
      textview::push_button(c, middle(c), 0, c.cols(), t, focus);
  }
}

void paint_static(HWND h, Canvas& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: {
      std::string t = window_text(h);
      if (!(style & SS_NOPREFIX)) t = textview::without_mnemonic(t);
      const bool wrap = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
      const std::vector<std::string> lines = text_lines(t, c.cols(), wrap);
      for (int r = 0; r < c.rows() && r < static_cast<int>(lines.size()); ++r) {
        const int len = static_cast<int>(lines[static_cast<size_t>(r)].size());
        const int col = type == SS_CENTER ? (c.cols() - len) / 2 : type == SS_RIGHT ? c.cols() - len : 0;
        c.text(r, std::max(0, col), lines[static_cast<size_t>(r)]);
      }
      return;
    }
    case SS_ETCHEDHORZ:
      for (int col = 0; col < c.cols(); ++col) c.put(0, col, U'─');
      return;
    case SS_ETCHEDVERT:
      for (int r = 0; r < c.rows(); ++r) c.put(r, 0, U'│');
      return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDFRAME:
      c.frame(0, 0, c.rows(), c.cols());
      return;
    default:
      return;
  }
}

void paint_edit(HWND h, Canvas& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  std::string t = window_text(h);
  const char pw = static_cast<char>(SendMessageA(h, EM_GETPASSWORDCHAR, 0, 0));
  if (pw) t.assign(t.size(), '*');
  DWORD start = 0, end = 0;
  SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool focus = GetFocus() == h;
  const int caret = static_cast<int>(end);
  if (!(style & ES_MULTILINE)) {
    /* one line: the part that holds the caret */
    const int row = middle(c);
    const int first = std::max(0, caret - c.cols() + 1);
    c.text(row, 0, t.substr(std::min(t.size(), static_cast<size_t>(first))));
    if (focus && end > start)
      c.colours(row, static_cast<int>(start) - first, 1, static_cast<int>(end - start),
                textview::cell_colour(GetSysColor(COLOR_HIGHLIGHTTEXT)), textview::cell_colour(GetSysColor(COLOR_HIGHLIGHT)));
    if (focus) c.caret(row, caret - first);
    return;
  }
  const int top = static_cast<int>(SendMessageA(h, EM_GETFIRSTVISIBLELINE, 0, 0));
  const std::vector<std::string> lines = text_lines(t, 0, false);
  for (int r = 0; r < c.rows() && top + r < static_cast<int>(lines.size()); ++r)
    c.text(r, 0, lines[static_cast<size_t>(top + r)]);
  if (focus) {
    const int line = static_cast<int>(SendMessageA(h, EM_LINEFROMCHAR, static_cast<WPARAM>(caret), 0));
    const int index = static_cast<int>(SendMessageA(h, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    c.caret(line - top, caret - index);
  }
}

/* A list's lines from its first shown item in the list's colours, the
** selected ones in the highlight's (a line of text stands for an item,
** whatever height its pixels have); a click on a line goes to its item.
** Items beyond the lines are marked with arrows in the last column. */
void paint_list(HWND h, Canvas& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  const int count = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
  const int top = std::max(0, static_cast<int>(SendMessageA(h, LB_GETTOPINDEX, 0, 0)));
  const int cur = static_cast<int>(SendMessageA(h, LB_GETCURSEL, 0, 0));
  const bool multi = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  const bool owner = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
  const int width = c.cols() - (count > c.rows() ? 1 : 0);
  for (int r = 0; r < c.rows() && top + r < count; ++r) {
    const int i = top + r;
    if (!owner) {
      const int n = static_cast<int>(SendMessageA(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      std::string t(static_cast<size_t>(std::max(0, n)) + 1, '\0');
      t.resize(static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data())))));
      for (char& ch : t)
        if (ch == '\t') ch = ' ';
      c.text(r, 0, t.substr(0, static_cast<size_t>(std::max(0, width))));
    }
    const bool selected = multi ? SendMessageA(h, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == cur;
    if (selected) {
      c.colours(r, 0, 1, width, textview::cell_colour(GetSysColor(COLOR_HIGHLIGHTTEXT)), textview::cell_colour(GetSysColor(COLOR_HIGHLIGHT)));
    } else {
      c.colours(r, 0, 1, width, textview::cell_colour(GetSysColor(COLOR_WINDOWTEXT)), textview::cell_colour(GetSysColor(COLOR_WINDOW)));
    }
    RECT ir{};
    if (SendMessageA(h, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ir)) != LB_ERR)
      c.link(r, 0, width, POINT{(ir.left + ir.right) / 2, (ir.top + ir.bottom) / 2});
  }
  if (count > c.rows()) {
    if (top > 0) c.put(0, c.cols() - 1, U'▲');
    if (top + c.rows() < count) c.put(c.rows() - 1, c.cols() - 1, U'▼');
  }
}

void paint_combo(HWND h, Canvas& c) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
  RECT cr{};
  GetClientRect(h, &cr);
  const int row = 0;
  if ((style & 3) == CBS_DROPDOWNLIST) {
    const std::string t = window_text(h);
    c.text(row, 0, t.substr(0, static_cast<size_t>(std::max(0, c.cols() - 2))));
    if (GetFocus() == h) c.add_attrs(row, 0, 1, c.cols() - 2, display::TEXT_REVERSE);
  }
  /* the editable kinds show their text in their edit child */
  if ((style & 3) != CBS_SIMPLE) {
    c.put(row, c.cols() - 1, U'▼');
    c.link(row, c.cols() - 1, 1, POINT{cr.right - 8, 10});
  }
}

void paint_scrollbar(HWND h, Canvas& c) {
  const bool vert = (GetWindowLongA(h, GWL_STYLE) & SBS_VERT) != 0;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(h, SB_CTL, &si);
  const int len = vert ? c.rows() : c.cols();
  if (len < 2) return;
  auto at = [&](int i, char32_t ch) {
    if (vert) c.put(i, 0, ch);
    else c.put(0, i, ch);
  };
  at(0, vert ? U'▲' : U'◄');
  at(len - 1, vert ? U'▼' : U'►');
  for (int i = 1; i < len - 1; ++i) at(i, U'░');
  const int span = si.nMax - si.nMin - std::max(0, static_cast<int>(si.nPage) - 1);
  if (len > 2 && span > 0) {
    const int thumb = 1 + (si.nPos - si.nMin) * (len - 3) / span;
    at(std::clamp(thumb, 1, len - 2), U'█');
  }
}

}  // namespace

void register_text_forms() {
  textview::set_class_painter("Button", paint_button);
  textview::set_class_painter("Static", paint_static);
  textview::set_class_painter("Edit", paint_edit);
  textview::set_class_painter("RichEdit20A", paint_edit);
  textview::set_class_painter("RICHEDIT", paint_edit);
  textview::set_class_painter("ListBox", paint_list);
  textview::set_class_painter("ComboLBox", paint_list);
  textview::set_class_painter("ComboBox", paint_combo);
  textview::set_class_painter("ScrollBar", paint_scrollbar);
  textview::set_class_painter("SysTreeView32", paint_treeview);
  textview::set_class_painter("SysListView32", paint_listview);
}

}  // namespace controls
}  // namespace win
