/*
** The edit control, single-line and multi-line, and the rich edit control
** as a plain multi-line edit.
**
** The text is one string in code page 1252; a multi-line edit keeps its
** line ends as CR LF. The selection runs from an anchor to the caret; the
** caret is where typing goes. A multi-line edit without a horizontal
** scroll bar or ES_AUTOHSCROLL wraps words at the right edge of its
** formatting rectangle; lines are laid out again after every change.
**
** Typing replaces the selection. What is typed or pasted is filtered as
** the styles say (ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER; a single-line
** edit keeps what comes before a line end), cut to the text limit
** (EM_LIMITTEXT; EN_MAXTEXT when something was cut), and - in a
** single-line edit without ES_AUTOHSCROLL - to what fits the width, as
** the original does. A read-only edit takes no changes but selects and
** copies. A password edit shows its characters as the password character
** and does not copy or cut.
**
** Keys: the arrows (Ctrl: by words), Home/End (Ctrl: the whole text),
** PgUp/PgDn, Shift with any of them to select; Delete, Backspace;
** Ctrl+C / Ctrl+Insert copy, Ctrl+V / Shift+Insert paste, Ctrl+X /
** Shift+Delete cut, Ctrl+Z undo (one step; a run of typing is one step),
** Ctrl+A selects all. The mouse places the caret, drags a selection,
** Shift+click extends it and a double click selects a word. The right
** button (or Shift+F10, the menu key) opens the edit's own menu with
** those commands.
**
** Notifications: EN_SETFOCUS, EN_KILLFOCUS; EN_UPDATE then EN_CHANGE
** after every change the user makes, and after WM_SETTEXT of a
** single-line edit; EN_MAXTEXT; EN_HSCROLL / EN_VSCROLL when its scroll
** bars are used. A rich edit sends EN_CHANGE / EN_UPDATE only when its
** event mask asks for them, paints with its own background colour and asks
** its parent for no colours.
*/
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "platform/clipboard.h"
#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

// Soft-wrapped lines follow each other without a gap, so the next start equals start + len; after
// a CR LF the next start is two higher. index_at and the End key tell the two kinds of break apart
// by this. Blanks at a soft break count in len.
struct Line {
  int start, len; /* characters shown, without the line end */
};

// State of one edit window. anchor, caret and the line starts are byte indexes into text, and
// lines is derived from text, font and format, so a change to one of those needs layout before
// anything that looks up positions.
struct Edit {
  std::string text;
  int anchor = 0, caret = 0;
  int limit = INT_MAX - 1;
  bool own_limit = false; /* set by EM_LIMITTEXT */
  char password = 0;
  bool modified = false;
  bool focus = false, tracking = false;
  // Set while the program has given its own rectangle with EM_SETRECT; a change of size, font or
  // margins then leaves format's sides and top as they are.
  bool own_format = false;
  RECT format{};
  int margin_left = 1, margin_right = 1;
  int xoff = 0;      /* horizontal scroll in pixels */
  int top_line = 0;  /* first line shown (multi-line) */
  // Measured with xoff added, so that it stays valid when the view scrolls sideways; -1 means that
  // the next vertical move takes it from the caret.
  int goal_x = -1;   /* column kept by Up and Down */
  std::vector<Line> lines;
  /* undo: one step */
  std::string undo_text;
  int undo_anchor = 0, undo_caret = 0;
  bool can_undo = false;
  // Together with run_end this says whether the next typed character continues the last input;
  // replace_selection then keeps the older undo step instead of saving a new one.
  bool typing_run = false;
  int run_end = -1;
  /* rich edit */
  bool rich = false;
  LPARAM event_mask = 0;
  // CLR_INVALID stands for the system window colour, looked up at each painting, so a changed
  // system colour is followed.
  COLORREF background = CLR_INVALID;
};

DWORD estyle(HWND h) { return style_of(h); }
bool multiline(HWND h) { return (estyle(h) & ES_MULTILINE) != 0; }
bool readonly(HWND h) { return (estyle(h) & ES_READONLY) != 0; }
// Read from the style on each call, so nothing has to be kept in step when the style changes. A
// wrapping edit has no horizontal scrolling, which scroll_to_caret relies on.
bool wraps(HWND h) { return multiline(h) && !(estyle(h) & (WS_HSCROLL | ES_AUTOHSCROLL)); }

int text_len(const Edit& e) { return static_cast<int>(e.text.size()); }
int sel_min(const Edit& e) { return std::min(e.anchor, e.caret); }
int sel_max(const Edit& e) { return std::max(e.anchor, e.caret); }

/* What is shown of text[from, from + n): the password character in place
** of every character of a password edit. */
std::string shown(const Edit& e, int from, int n) {
  // One password character for each byte keeps the indexes of the shown string equal to those of
  // the text.
  if (e.password) return std::string(static_cast<size_t>(n), e.password);
  return e.text.substr(static_cast<size_t>(from), static_cast<size_t>(n));
}

int width_of(const Edit& e, const FontInfo& f, int from, int n) {
  // Measuring has to match what shown() gives, otherwise caret and selection would drift away from
  // the painted characters.
  if (e.password) return n * f.widths[static_cast<unsigned char>(e.password)];
  return text_width(f, e.text.data() + from, static_cast<size_t>(n));
}

/* ---------------------------------------------------------------- layout */

RECT default_format(HWND h, const Edit& e) {
  RECT r = client_rect(h);
  r.left += e.margin_left;
  // Margins wider than the window give an empty rectangle here, not one with its right side left
  // of its left side.
  r.right = std::max(r.left, r.right - e.margin_right);
  return r;
}

// An empty rectangle counts as one pixel wide, so the callers can work with a positive width.
int format_width(const Edit& e) { return std::max<int>(1, e.format.right - e.format.left); }

// Rebuilds lines from the text. With characters 10 wide and a width of 50, "aaa bbb" takes five
// characters, goes back from index 5 to the blank at 3 and breaks after it: the lines are {0,4}
// and {4,3}.
void layout(HWND h, Edit& e, const FontInfo& f) {
  e.lines.clear();
  const int n = text_len(e);
  if (!multiline(h)) {
    // A single-line edit is one line whatever the text holds, line ends included; the functions
    // that look up lines then need no case of their own for it.
    e.lines.push_back(Line{0, n});
    return;
  }
  const bool wrap = wraps(h);
  const int width = format_width(e);
  int pos = 0;
  for (;;) {
    size_t nl = e.text.find("\r\n", static_cast<size_t>(pos));
    int end = nl == std::string::npos ? n : static_cast<int>(nl);
    /* One paragraph: [pos, end). */
    int p = pos;
    // The body runs at least once, so that an empty paragraph still gets a line of length 0 for
    // the caret to stand on.
    do {
      int w = 0, k = p;
      if (wrap) {
        while (k < end && w + f.widths[static_cast<unsigned char>(e.text[static_cast<size_t>(k)])] <= width) {
          w += f.widths[static_cast<unsigned char>(e.text[static_cast<size_t>(k)])];
          ++k;
        }
      } else {
        k = end;
      }
      // The rest of the paragraph fits. When the blanks skipped below reach end exactly, the loop
      // condition ends the paragraph instead, and no empty line is added after them.
      if (k >= end) {
        e.lines.push_back(Line{p, end - p});
        p = end;
        break;
      }
      /* Break after the last blank that fits; a word longer than the line
      ** is broken where the line is full. */
      int brk = k;
      while (brk > p && e.text[static_cast<size_t>(brk)] != ' ') --brk;
      // The search started at k, the first character that did not fit. A blank there still belongs
      // to this line and hangs over the edge, as do the blanks after it, so the next line starts
      // with a word or at the paragraph's end.
      if (brk > p || e.text[static_cast<size_t>(p)] == ' ') {
        brk += 1;
        while (brk < end && e.text[static_cast<size_t>(brk)] == ' ') ++brk;
      } else {
        // At least one character goes on the line even when it is wider than the rectangle;
        // without p + 1 the loop would stay at p for ever.
        brk = std::max(k, p + 1);
      }
      e.lines.push_back(Line{p, brk - p});
      p = brk;
    } while (p < end);
    if (nl == std::string::npos) break;
    pos = end + 2;
    // A text that ends in CR LF has an empty last line: "a\r\n" gives {0,1} and {3,0}.
    if (pos >= n) {
      e.lines.push_back(Line{pos, 0});
      break;
    }
  }
  // line_of, pos_of and others index lines without asking whether it is empty, so one entry has to
  // be there.
  if (e.lines.empty()) e.lines.push_back(Line{0, 0});
}

int line_of(const Edit& e, int index) {
  auto it = std::upper_bound(e.lines.begin(), e.lines.end(), index, [](int i, const Line& l) { return i < l.start; });
  int ln = static_cast<int>(it - e.lines.begin()) - 1;
  return std::max(0, ln);
}

int line_width(const Edit& e, const FontInfo& f, int ln) {
  const Line& l = e.lines[static_cast<size_t>(ln)];
  return width_of(e, f, l.start, l.len);
}

/* x of the line's start inside the formatting rectangle (alignment). */
int line_origin(HWND h, const Edit& e, const FontInfo& f, int ln) {
  DWORD s = estyle(h);
  // The room left over in the rectangle. A line that fills it or is wider starts at 0, so that
  // xoff alone decides which part of it is seen.
  int slack = format_width(e) - line_width(e, f, ln);
  if (slack <= 0 || (!multiline(h) && (s & ES_AUTOHSCROLL) && !(s & (ES_CENTER | ES_RIGHT)))) return 0;
  if (s & ES_RIGHT) return slack;
  if (s & ES_CENTER) return slack / 2;
  return 0;
}

/* Client position of a character index. */
POINT pos_of(HWND h, const Edit& e, const FontInfo& f, int index) {
  int ln = line_of(e, index);
  const Line& l = e.lines[static_cast<size_t>(ln)];
  // An index past the shown characters, such as one inside a line end, is placed at the end of its
  // line.
  int at = std::min(index, l.start + l.len) - l.start;
  int x = e.format.left + line_origin(h, e, f, ln) + width_of(e, f, l.start, at) - e.xoff;
  // The row counts from top_line, so a position scrolled out of view lies above or below the
  // rectangle; callers get it unclipped.
  int y = e.format.top + (ln - e.top_line) * f.height;
  return POINT{x, y};
}

/* The index nearest to a client point. */
int index_at(HWND h, const Edit& e, const FontInfo& f, POINT p) {
  int ln = multiline(h) ? e.top_line + (p.y - e.format.top) / std::max(1, f.height) : 0;
  if (p.y < e.format.top && multiline(h)) ln = e.top_line - 1;
  ln = std::clamp(ln, 0, static_cast<int>(e.lines.size()) - 1);
  const Line& l = e.lines[static_cast<size_t>(ln)];
  int x = p.x - e.format.left - line_origin(h, e, f, ln) + e.xoff;
  int w = 0;
  for (int i = 0; i < l.len; ++i) {
    int cw = e.password ? f.widths[static_cast<unsigned char>(e.password)]
                        : f.widths[static_cast<unsigned char>(e.text[static_cast<size_t>(l.start + i)])];
    // The middle of a character decides. With characters 8 wide, x = 3 gives the index before the
    // first one and x = 4 the index after it.
    if (x < w + cw / 2) return l.start + i;
    w += cw;
  }
  /* After a soft break the caret belongs before the next line. */
  int end = l.start + l.len;
  // The start of the next line equals end just at a soft break. line_of would put the index end on
  // that next line, so a click right of the text would make the caret jump down; end - 1 keeps it
  // on the line clicked.
  if (ln + 1 < static_cast<int>(e.lines.size()) && e.lines[static_cast<size_t>(ln) + 1].start == end && l.len > 0 &&
      e.text[static_cast<size_t>(end - 1)] == ' ')
    return end - 1;
  return end;
}

int visible_lines(const Edit& e, const FontInfo& f) {
  // Counts whole rows. The lower bound of 1 keeps paging and scrolling going in a window lower
  // than one line.
  return std::max(1, static_cast<int>(e.format.bottom - e.format.top) / std::max(1, f.height));
}

/* ---------------------------------------------------------------- scroll bars and caret */

int widest_line(const Edit& e, const FontInfo& f) {
  // Measures the whole text line by line; update_bars calls it when there is a horizontal scroll
  // bar, so its cost comes with each change there.
  int widest = 0;
  for (int i = 0; i < static_cast<int>(e.lines.size()); ++i) widest = std::max(widest, line_width(e, f, i));
  return widest;
}

void update_bars(HWND h, Edit& e, const FontInfo& f) {
  if (!multiline(h)) return;
  DWORD s = estyle(h);
  if (s & WS_VSCROLL) {
    // With 10 lines and 4 rows the range is 0 to 9 and the page 4, which lets the thumb reach 6;
    // scroll_message limits top_line to the same lines - rows. SIF_DISABLENOSCROLL greys a bar
    // that is not needed instead of hiding it, so the client width does not change.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                  static_cast<int>(e.lines.size()) - 1, static_cast<UINT>(visible_lines(e, f)), e.top_line, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
  if (s & WS_HSCROLL) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, widest_line(e, f),
                  static_cast<UINT>(format_width(e)), e.xoff, 0};
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  }
}

void place_caret(HWND h, const Edit& e, const FontInfo& f) {
  // The system has one caret for the thread's windows, so without the focus this would move a
  // caret that belongs to another control.
  if (!e.focus) return;
  POINT p = pos_of(h, e, f, e.caret);
  SetCaretPos(p.x, p.y);
}

/* Scrolls so that the caret can be seen; true when the view moved. */
bool scroll_to_caret(HWND h, Edit& e, const FontInfo& f) {
  // Changes top_line and xoff and nothing else; lines must be up to date, and the caller redraws
  // and updates the scroll bars when the result is true.
  bool moved = false;
  int ln = line_of(e, e.caret);
  if (multiline(h)) {
    int rows = visible_lines(e, f);
    int top = e.top_line;
    if (ln < top) top = ln;
    else if (ln >= top + rows) top = ln - rows + 1;
    if (top != e.top_line) {
      e.top_line = top;
      moved = true;
    }
  }
  if (!wraps(h)) {
    const Line& l = e.lines[static_cast<size_t>(ln)];
    int x = line_origin(h, e, f, ln) + width_of(e, f, l.start, e.caret - l.start);
    int w = format_width(e);
    // With w = 100 and xoff = 0, a caret at x = 120 gives 120 - 100 + 1 + 25 = 46 and so stands 74
    // pixels into the view. Going back, x = 150 with xoff = 200 gives 125.
    int xoff = e.xoff;
    /* Out of view: jump by a quarter of the width, as the original does. */
    if (x < xoff) xoff = std::max(0, x - w / 4);
    else if (x > xoff + w - 1) xoff = x - w + 1 + w / 4;
    // Keeps the offset between 0 and the caret's x, so that the caret cannot end up left of the
    // view.
    xoff = std::max(0, std::min(xoff, std::max(0, x)));
    if (xoff != e.xoff) {
      e.xoff = xoff;
      moved = true;
    }
  }
  return moved;
}

/* ---------------------------------------------------------------- painting */

void paint(HWND h, HDC dc, Edit& e) {
  RECT r = client_rect(h);
  bool on = enabled(h);
  HBRUSH br;
  HBRUSH own = nullptr;
  if (e.rich) {
    // This brush is made here and has to be deleted at the end; the one from control_colors is not
    // deleted, which is why own is kept apart from br.
    own = CreateSolidBrush(e.background != CLR_INVALID ? e.background : GetSysColor(COLOR_WINDOW));
    br = own;
    SetTextColor(dc, GetSysColor(on ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  } else {
    // A read-only or disabled edit asks its parent for the colours of a static control, as in
    // Windows.
    br = control_colors(h, dc, (readonly(h) || !on) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // Comes after the parent was asked, so that grey wins over the parent's text colour.
    if (!on) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  FillRect(dc, &r, br);
  const FontInfo& f = font_info(dc);
  // Keeps the colour chosen above, since painting selected pieces changes the colour in the device
  // context.
  COLORREF text = GetTextColor(dc);
  SetBkMode(dc, TRANSPARENT);
  RECT clip = e.format;
  IntersectRect(&clip, &clip, &r);
  const bool show_sel = (e.focus || (estyle(h) & ES_NOHIDESEL)) && e.anchor != e.caret;
  const int s0 = sel_min(e), s1 = sel_max(e);
  int first = multiline(h) ? e.top_line : 0;
  // One row more than fits whole, so that a line cut by the lower edge is painted too.
  int last = multiline(h) ? std::min<int>(static_cast<int>(e.lines.size()), first + visible_lines(e, f) + 1)
                          : 1;
  for (int ln = first; ln < last; ++ln) {
    const Line& l = e.lines[static_cast<size_t>(ln)];
    int y = e.format.top + (ln - e.top_line) * f.height;
    if (y >= clip.bottom) break;
    int x = e.format.left + line_origin(h, e, f, ln) - e.xoff;
    // Splits the line into plain, selected and plain. For a line from 10 to 20 and a selection
    // from 5 to 15, a is 10 and b is 15: the first piece is empty, 10 to 15 is highlighted, 15 to
    // 20 plain. Without a visible selection both are the line's end and the first piece is the
    // whole line.
    int a = show_sel ? std::clamp(s0, l.start, l.start + l.len) : l.start + l.len;
    int b = show_sel ? std::clamp(s1, l.start, l.start + l.len) : l.start + l.len;
    auto piece = [&](int from, int to, bool sel) {
      if (to <= from) return;
      int px = x + width_of(e, f, l.start, from - l.start);
      int pw = width_of(e, f, from, to - from);
      if (sel) {
        RECT hr{px, y, px + pw, y + f.height};
        // ETO_CLIPPED limits the text alone; the highlight has to be cut to the rectangle by hand
        // or it would run into the margins.
        IntersectRect(&hr, &hr, &clip);
        FillRect(dc, &hr, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        SetTextColor(dc, text);
      }
      std::string s = shown(e, from, to - from);
      ExtTextOutA(dc, px, y, ETO_CLIPPED, &clip, s.c_str(), static_cast<UINT>(s.size()), nullptr);
    };
    piece(l.start, a, false);
    piece(a, b, true);
    piece(b, l.start + l.len, false);
    /* A selected line end shows as a small highlighted block. */
    if (show_sel && multiline(h) && s0 <= l.start + l.len && s1 > l.start + l.len) {
      // The block is as wide as a blank and starts after the last character, so a selected empty
      // line can be seen as well.
      int px = x + line_width(e, f, ln);
      RECT hr{px, y, px + f.widths[' '], y + f.height};
      IntersectRect(&hr, &hr, &clip);
      FillRect(dc, &hr, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
  }
  SetTextColor(dc, text);
  if (own) DeleteObject(own);
}

/* ---------------------------------------------------------------- changes */

const FontInfo& font_of(HWND h) { return window_font_info(h); }

// For changes that do not come from typing: the view is not scrolled to the caret and no
// notification is sent. layout comes first because the scroll bars and the caret position are
// worked out from lines.
void refresh(HWND h, Edit& e) {
  const FontInfo& f = font_of(h);
  layout(h, e, f);
  update_bars(h, e, f);
  InvalidateRect(h, nullptr, FALSE);
  place_caret(h, e, f);
}

void sync_text(HWND h, const Edit& e) {
  // The window's own text gets the password characters in the same length; the real text stays in
  // the record, where WM_GETTEXT reads it.
  sync_window_text(h, e.password ? std::string(e.text.size(), e.password) : e.text);
}

// event_mask counts for a rich edit alone; a plain edit reports its changes whatever the mask.
bool wants_change_events(const Edit& e, LPARAM bit) { return !e.rich || (e.event_mask & bit); }

void changed(HWND h, Edit& e) {
  sync_text(h, e);
  if (wants_change_events(e, ENM_UPDATE)) notify(h, EN_UPDATE);
  // The parent may destroy the window while it handles EN_UPDATE, so this is asked before e is
  // used again.
  if (!IsWindow(h)) return;
  if (wants_change_events(e, ENM_CHANGE)) notify(h, EN_CHANGE);
}

/* After the user changed the text: laid out again, the caret in view,
** shown, reported. */
void text_changed(HWND h, Edit& e) {
  e.modified = true;
  const FontInfo& f = font_of(h);
  // The order matters: scrolling needs the new lines, the scroll bars show the new top_line and
  // xoff, and the parent is told last, when a handler that asks the edit finds everything
  // finished.
  layout(h, e, f);
  scroll_to_caret(h, e, f);
  update_bars(h, e, f);
  InvalidateRect(h, nullptr, FALSE);
  place_caret(h, e, f);
  changed(h, e);
}

void save_undo(Edit& e) {
  // Keeps a copy of the whole text with its selection. There is one step, so the one before it is
  // lost.
  e.undo_text = e.text;
  e.undo_anchor = e.anchor;
  e.undo_caret = e.caret;
  e.can_undo = true;
}

/* CR LF for every line end (CR, LF or CR LF). */
std::string normalised_line_ends(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // Skips the LF of a pair, which would otherwise count as a second line end: "a\rb\nc\r\n"
      // becomes "a\r\nb\r\nc\r\n".
      if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

/* The text of one input filtered by the styles. */
std::string filtered(HWND h, const std::string& in) {
  DWORD s = estyle(h);
  // Without a line end find_first_of gives npos, and substr then takes the whole input.
  std::string src = multiline(h) ? normalised_line_ends(in) : in.substr(0, in.find_first_of("\r\n"));
  std::string out;
  // unsigned char, so that the letters above 0x7F reach the comparisons and the case functions as
  // 128 to 255 and not as negative numbers.
  for (unsigned char c : src) {
    // Line ends pass the number filter, so a multi-line number edit can still hold several lines.
    if ((s & ES_NUMBER) && (c < '0' || c > '9') && c != '\r' && c != '\n') continue;
    if (s & ES_UPPERCASE) c = upper_1252(c);
    else if (s & ES_LOWERCASE) c = lower_1252(c);
    out += static_cast<char>(c);
  }
  return out;
}

/* Replaces the selection by text as the user's input: filtered, limited,
** undoable. Returns false when nothing could change. */
bool replace_selection(HWND h, Edit& e, const std::string& in, bool typing) {
  // Typing, deleting, pasting and cutting pass through this function, so the read-only test here
  // covers them; EM_REPLACESEL and EM_STREAMIN lift the style around their call to get past it.
  if (readonly(h)) return false;
  std::string ins = filtered(h, in);
  const int s0 = sel_min(e), s1 = sel_max(e);
  bool cut = false;
  // The selected characters are going away and leave room: limit 10, text 8 and selection 3 give
  // 5. The result is negative when set_text, which does not apply the limit, has stored a longer
  // text; then nothing is inserted. A line end counts as two.
  long room = static_cast<long>(e.limit) - (text_len(e) - (s1 - s0));
  if (static_cast<long>(ins.size()) > room) {
    ins.resize(static_cast<size_t>(std::max(0L, room)));
    /* A line end is not split. */
    if (!ins.empty() && ins.back() == '\r') ins.pop_back();
    cut = true;
  }
  if (!multiline(h) && !(estyle(h) & ES_AUTOHSCROLL)) {
    /* Only what fits the width. */
    const FontInfo& f = font_of(h);
    // The width of the text that remains on both sides of the selection. With 60 kept, a width of
    // 100 and characters 15 wide, two more fit (90) and the third (105) is dropped.
    int keep = width_of(e, f, 0, s0) + width_of(e, f, s1, text_len(e) - s1);
    int w = format_width(e);
    size_t n = 0;
    int used = keep;
    while (n < ins.size()) {
      int cw = f.widths[static_cast<unsigned char>(e.password ? e.password : ins[n])];
      if (used + cw > w) break;
      used += cw;
      ++n;
    }
    if (n < ins.size()) {
      ins.resize(n);
      cut = true;
    }
  }
  if (cut) notify(h, EN_MAXTEXT);
  // With a selection the call goes on even when nothing is left to insert, because the selection
  // is still to be deleted.
  if (ins.empty() && s0 == s1) {
    if (cut) MessageBeep(0);
    return false;
  }
  // Typing "abc" saves before "a" alone, since "b" and "c" start at run_end without a selection;
  // one undo removes all three. A deletion arrives with its characters selected and so saves a
  // step of its own, and what is typed straight after it joins that step.
  if (!(typing && e.typing_run && e.run_end == s0 && s0 == s1)) save_undo(e);
  e.text.replace(static_cast<size_t>(s0), static_cast<size_t>(s1 - s0), ins);
  // The caret ends behind the inserted text with nothing selected. Both indexes must be set before
  // text_changed, which looks up the caret in the new text.
  e.anchor = e.caret = s0 + static_cast<int>(ins.size());
  e.typing_run = typing;
  e.run_end = e.caret;
  e.goal_x = -1;
  text_changed(h, e);
  return true;
}

/* The step of a caret move over one character: a CR LF counts as one. */
int step_left(const Edit& e, int i) {
  if (i <= 0) return 0;
  // Steps over both bytes, so that the caret does not stop between CR and LF.
  if (i >= 2 && e.text.compare(static_cast<size_t>(i - 2), 2, "\r\n") == 0) return i - 2;
  return i - 1;
}
int step_right(const Edit& e, int i) {
  if (i >= text_len(e)) return text_len(e);
  if (e.text.compare(static_cast<size_t>(i), 2, "\r\n") == 0) return i + 2;
  return i + 1;
}

// Letters, digits and underscore by their codes in page 1252, independent of the locale. 0xD7 and
// 0xF7 are the multiplication and division signs among the accented letters; the codes below 0xC0
// are the few letters outside that block.
bool word_char(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A ||
         c == 0x9C || c == 0x9E || c == 0x9F;
}

// First back over what is not a word, then to the start of the word: in "foo, bar" from 8 to 5 and
// from there to 0. A line end is no word character, so the move crosses it.
int word_left(const Edit& e, int i) {
  while (i > 0 && !word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(i - 1)]))) --i;
  while (i > 0 && word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(i - 1)]))) --i;
  return i;
}
// Goes to the end of the word and on to the start of the next: in "foo, bar" from 0 to 5. The
// second loop does not run past a CR.
int word_right(const Edit& e, int i) {
  int n = text_len(e);
  while (i < n && word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(i)]))) ++i;
  while (i < n && !word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(i)])) &&
         e.text[static_cast<size_t>(i)] != '\r')
    ++i;
  return i;
}

/* Moves the caret (extending the selection when extend). */
void move_caret(HWND h, Edit& e, int to, bool extend) {
  // The caret's way for keys and mouse. Ending the typing run makes the next character start a new
  // undo step; goal_x is left alone, and callers that move sideways reset it themselves.
  to = std::clamp(to, 0, text_len(e));
  bool had_sel = e.anchor != e.caret;
  e.caret = to;
  if (!extend) e.anchor = to;
  e.typing_run = false;
  const FontInfo& f = font_of(h);
  bool moved = scroll_to_caret(h, e, f);
  // had_sel covers a selection that has just been dropped: its highlight has to be painted over
  // although nothing is selected now. A plain caret move without scrolling needs no repainting.
  if (moved || had_sel || e.anchor != e.caret) {
    update_bars(h, e, f);
    InvalidateRect(h, nullptr, FALSE);
  }
  place_caret(h, e, f);
}

void set_selection(HWND h, Edit& e, int start, int end) {
  int n = text_len(e);
  // A start of -1 drops the selection and leaves the caret where it is; an end of -1 means the end
  // of the text, so 0 and -1 select everything. start may be greater than end, and the caret then
  // stands at the lower index.
  if (start == -1) {
    end = e.caret;
    start = e.caret;
  } else {
    if (end == -1 || end > n) end = n;
    start = std::clamp(start, 0, n);
    end = std::clamp(end, 0, n);
  }
  /* Never inside a CR LF. */
  auto snap = [&](int i) { return (i > 0 && i < n && e.text[static_cast<size_t>(i - 1)] == '\r' && e.text[static_cast<size_t>(i)] == '\n') ? i - 1 : i; };
  e.anchor = snap(start);
  e.caret = snap(end);
  e.typing_run = false;
  // The view is not scrolled here; a program that wants to see the caret sends EM_SCROLLCARET
  // afterwards.
  e.goal_x = -1;
  InvalidateRect(h, nullptr, FALSE);
  place_caret(h, e, font_of(h));
}

/* ---------------------------------------------------------------- clipboard */

void copy(HWND h, const Edit& e) {
  if (e.password || e.anchor == e.caret) return;
  if (!OpenClipboard(h)) return;
  // Removes the formats of the earlier owner, which would otherwise stay beside the new text, and
  // makes this window the owner.
  EmptyClipboard();
  SetClipboardData(CF_TEXT, e.text.substr(static_cast<size_t>(sel_min(e)), static_cast<size_t>(sel_max(e) - sel_min(e))));
  CloseClipboard();
}

void paste(HWND h, Edit& e) {
  if (readonly(h) || !OpenClipboard(h)) return;
  std::optional<std::string> t = GetClipboardData(CF_TEXT);
  // Closed before the text is inserted, because the notifications that follow run the parent's
  // code, which may want the clipboard itself.
  CloseClipboard();
  if (t) replace_selection(h, e, *t, false);
}

void cut(HWND h, Edit& e) {
  // Read-only is tested before copying, so that a cut that may not delete leaves the clipboard
  // alone as well.
  if (e.password || readonly(h) || e.anchor == e.caret) return;
  copy(h, e);
  replace_selection(h, e, "", false);
}

void undo(HWND h, Edit& e) {
  if (!e.can_undo || readonly(h)) return;
  // Exchanges the current state with the saved one instead of dropping it, so a second undo brings
  // the change back; can_undo stays set for this reason.
  std::swap(e.text, e.undo_text);
  std::swap(e.anchor, e.undo_anchor);
  std::swap(e.caret, e.undo_caret);
  e.typing_run = false;
  text_changed(h, e);
}

/* The edit's own menu at a screen point (the caret for the keyboard):
** undo, cut, copy, paste, delete and select all, each where it can act. */
void context_menu(HWND h, Edit& e, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // The position -1 marks a menu opened from the keyboard. pos_of gives client coordinates, while
  // the menu wants screen ones.
  if (lp == -1) {
    p = pos_of(h, e, font_of(h), e.caret);
    ClientToScreen(h, &p);
  }
  const bool sel = e.anchor != e.caret, ro = readonly(h), pw = e.password != 0;
  bool clip = false;
  if (OpenClipboard(h)) {
    clip = IsClipboardFormatAvailable(CF_TEXT);
    CloseClipboard();
  }
  auto state = [](bool on) { return on ? UINT{MF_ENABLED} : UINT{MF_GRAYED}; };
  HMENU m = CreatePopupMenu();
  // The command numbers are the messages themselves, so the choice can be sent on without a table.
  // The literal is split after \xFC because the following c is a hex digit and would be read as
  // part of the escape.
  AppendMenuA(m, state(e.can_undo && !ro), WM_UNDO, "&R\xFC" "ckg\xE4ngig");
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, state(sel && !ro && !pw), WM_CUT, "&Ausschneiden");
  AppendMenuA(m, state(sel && !pw), WM_COPY, "&Kopieren");
  AppendMenuA(m, state(clip && !ro), WM_PASTE, "E&inf\xFCgen");
  AppendMenuA(m, state(sel && !ro), WM_CLEAR, "&L\xF6schen");
  AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(m, state(sel_max(e) - sel_min(e) < text_len(e)), EM_SETSEL, "Alles &markieren");
  // TPM_RETURNCMD gives the choice as the result, 0 when the menu was dismissed; TPM_NONOTIFY
  // keeps the menu from sending messages to the edit as well.
  UINT cmd = static_cast<UINT>(TrackPopupMenu(m, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, p.x, p.y, 0, h, nullptr));
  DestroyMenu(m);
  // Select all needs 0 and -1 as parameters; the other commands take none.
  if (cmd == EM_SETSEL) SendMessageA(h, EM_SETSEL, 0, -1);
  else if (cmd) SendMessageA(h, cmd, 0, 0);
}

/* ---------------------------------------------------------------- keys */

void delete_char(HWND h, Edit& e, bool forward) {
  if (e.anchor == e.caret) {
    // Without a selection the neighbouring character, or a whole CR LF, is selected first and then
    // deleted like a selection. At the start or end of the text the step gives the same index and
    // nothing happens.
    int other = forward ? step_right(e, e.caret) : step_left(e, e.caret);
    if (other == e.caret) return;
    e.anchor = other;
  }
  replace_selection(h, e, "", true);
}

void vertical_move(HWND h, Edit& e, int lines, bool extend) {
  const FontInfo& f = font_of(h);
  int ln = line_of(e, e.caret);
  POINT p = pos_of(h, e, f, e.caret);
  // Taken once at the start of a run of vertical moves, so that passing a short line does not lose
  // the column.
  if (e.goal_x < 0) e.goal_x = p.x + e.xoff;
  int target = std::clamp(ln + lines, 0, static_cast<int>(e.lines.size()) - 1);
  // There is no line further on: up from the first line goes to its start, down from the last one
  // to its end.
  if (target == ln) {
    move_caret(h, e, lines < 0 ? e.lines[static_cast<size_t>(ln)].start : e.lines[static_cast<size_t>(ln)].start + e.lines[static_cast<size_t>(ln)].len, extend);
    return;
  }
  int goal = e.goal_x;
  // index_at adds xoff again, so the goal is turned back into a client position here.
  POINT q{goal - e.xoff, e.format.top + (target - e.top_line) * f.height};
  int i = index_at(h, e, f, q);
  move_caret(h, e, i, extend);
  e.goal_x = goal;
}

bool key_down(HWND h, Edit& e, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool ml = multiline(h);
  const int ln = line_of(e, e.caret);
  // This reference stays valid through the caret moves below, since they do not lay out the lines
  // again.
  const Line& l = e.lines[static_cast<size_t>(ln)];
  const FontInfo& f = font_of(h);
  switch (vk) {
    case VK_LEFT: move_caret(h, e, ctrl ? word_left(e, e.caret) : step_left(e, e.caret), shift); e.goal_x = -1; return true;
    case VK_RIGHT: move_caret(h, e, ctrl ? word_right(e, e.caret) : step_right(e, e.caret), shift); e.goal_x = -1; return true;
    case VK_UP:
      // Up and Down act as Left and Right in a single-line edit; Shift and Ctrl are read again in
      // the inner call and keep their effect.
      if (!ml) return key_down(h, e, VK_LEFT);
      vertical_move(h, e, -1, shift);
      return true;
    case VK_DOWN:
      if (!ml) return key_down(h, e, VK_RIGHT);
      vertical_move(h, e, 1, shift);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      if (!ml) return false;
      // One line less than the window shows, so that a line of the old page stays as context; with
      // 10 rows that is 9.
      vertical_move(h, e, (vk == VK_PRIOR ? -1 : 1) * std::max(1, visible_lines(e, f) - 1), shift);
      return true;
    case VK_HOME: move_caret(h, e, ctrl ? 0 : l.start, shift); e.goal_x = -1; return true;
    case VK_END: {
      int end = l.start + l.len;
      /* At a soft break the end of the line is before its trailing blank. */
      if (ln + 1 < static_cast<int>(e.lines.size()) && e.lines[static_cast<size_t>(ln) + 1].start == end && l.len > 0 &&
          e.text[static_cast<size_t>(end - 1)] == ' ')
        --end;
      move_caret(h, e, ctrl ? text_len(e) : end, shift);
      e.goal_x = -1;
      return true;
    }
    case VK_DELETE:
      if (shift) cut(h, e);
      else delete_char(h, e, true);
      return true;
    // Insert alone does nothing but counts as handled; there is no overwrite mode.
    case VK_INSERT:
      if (shift) paste(h, e);
      else if (ctrl) copy(h, e);
      return true;
  }
  return false;
}

// The input of WM_CHAR. Ctrl with a letter arrives as the letter's number in the alphabet, so the
// clipboard and undo shortcuts are handled here and not in key_down.
void char_typed(HWND h, Edit& e, unsigned char ch) {
  switch (ch) {
    case 1: set_selection(h, e, 0, -1); return;   /* Ctrl+A */
    case 3: copy(h, e); return;                    /* Ctrl+C */
    case 8: delete_char(h, e, false); return;      /* Backspace */
    case 22: paste(h, e); return;                  /* Ctrl+V */
    case 24: cut(h, e); return;                    /* Ctrl+X */
    case 26: undo(h, e); return;                   /* Ctrl+Z */
    case '\r':
      // Return arrives as a single CR and is stored as CR LF, the form layout and the caret steps
      // look for.
      if (multiline(h)) replace_selection(h, e, "\r\n", true);
      return;
    case '\t':
      if (multiline(h)) replace_selection(h, e, "\t", true);
      return;
  }
  // Drops the remaining control codes, among them 0x7F, which Ctrl+Backspace sends.
  if (ch < 0x20 || ch == 0x7F) return;
  if (readonly(h)) {
    MessageBeep(0);
    return;
  }
  replace_selection(h, e, std::string(1, static_cast<char>(ch)), true);
}

void select_word(HWND h, Edit& e, int at) {
  // In "foo, bar" index 6 selects 5 to 8. On a blank or a sign that one character is selected; at
  // a line end or at the end of the text the selection is empty.
  int n = text_len(e);
  int s = at, t = at;
  if (at < n && word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(at)]))) {
    while (s > 0 && word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(s - 1)]))) --s;
    while (t < n && word_char(static_cast<unsigned char>(e.text[static_cast<size_t>(t)]))) ++t;
  } else if (at < n && e.text[static_cast<size_t>(at)] != '\r') {
    t = at + 1;
  }
  // Set before the call, because move_caret with extend keeps the anchor and moves the caret
  // alone.
  e.anchor = s;
  move_caret(h, e, t, true);
}

/* ---------------------------------------------------------------- text in and out */

void set_text(HWND h, Edit& e, const std::string& t) {
  // The program's text is taken without the limit or the filters for typing, which
  // replace_selection applies. No notification is sent; callers that want one call changed
  // afterwards.
  e.text = multiline(h) ? normalised_line_ends(t) : t;
  e.anchor = e.caret = 0;
  e.xoff = 0;
  e.top_line = 0;
  e.modified = false;
  e.can_undo = false;
  e.typing_run = false;
  refresh(h, e);
  sync_text(h, e);
}

LRESULT stream_in(HWND h, Edit& e, WPARAM format, EDITSTREAM* es) {
  if (!es || !es->pfnCallback) return 0;
  std::string in;
  BYTE buf[4096];
  for (;;) {
    LONG done = 0;
    // Called until it reports an error or gives no more bytes. What was read before an error is
    // still put into the edit.
    DWORD err = es->pfnCallback(es->dwCookie, buf, sizeof buf, &done);
    if (err) {
      es->dwError = err;
      break;
    }
    if (done <= 0) break;
    // The count comes from the program's callback and is capped at the buffer size, so that no
    // bytes behind buf are read.
    in.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(std::min<LONG>(done, sizeof buf)));
  }
  // SFF_SELECTION is the one flag looked at. With it the input replaces the selection and can be
  // undone; otherwise it becomes the whole text and the undo step is dropped.
  if (format & SFF_SELECTION) {
    bool ro = readonly(h);
    if (ro) SetWindowLongPtrA(h, GWL_STYLE, estyle(h) & ~ES_READONLY);
    replace_selection(h, e, in, false);
    if (ro) SetWindowLongPtrA(h, GWL_STYLE, estyle(h) | ES_READONLY);
  } else {
    set_text(h, e, in);
    changed(h, e);
  }
  return static_cast<LRESULT>(in.size());
}

LRESULT stream_out(const Edit& e, EDITSTREAM* es) {
  if (!es || !es->pfnCallback) return 0;
  size_t at = 0;
  while (at < e.text.size()) {
    LONG n = static_cast<LONG>(std::min<size_t>(4096, e.text.size() - at)), done = 0;
    // The callback gets a copy, so it cannot write into the edit's text.
    std::string chunk = e.text.substr(at, static_cast<size_t>(n));
    DWORD err = es->pfnCallback(es->dwCookie, reinterpret_cast<BYTE*>(chunk.data()), n, &done);
    if (err || done <= 0) {
      es->dwError = err;
      break;
    }
    // Goes on by what the callback took, not by what was offered: if it takes 1000 of 4096 bytes,
    // the next chunk starts at 1000.
    at += static_cast<size_t>(done);
  }
  return static_cast<LRESULT>(at);
}

LRESULT dialog_code(HWND h, const MSG* m) {
  LRESULT r = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (!m || m->message != WM_KEYDOWN) return r;
  if (HWND combo = combo_of_edit(h)) {
    // While the list is open, Return and Escape belong to the combo box; with the list closed they
    // stay with the dialog for its default and cancel buttons.
    if ((m->wParam == VK_RETURN || m->wParam == VK_ESCAPE) && SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) r |= DLGC_WANTMESSAGE;
    return r;
  }
  // Without ES_WANTRETURN the dialog keeps Return, and it presses the default button instead of
  // starting a new line.
  if (multiline(h) && m->wParam == VK_RETURN && (estyle(h) & ES_WANTRETURN)) r |= DLGC_WANTMESSAGE;
  return r;
}

void scroll_message(HWND h, Edit& e, UINT msg, WPARAM wp) {
  const FontInfo& f = font_of(h);
  const int lines = static_cast<int>(e.lines.size());
  if (msg == WM_VSCROLL) {
    int rows = visible_lines(e, f), top;
    if (!scroll_target(wp, e.top_line, 1, std::max(1, rows - 1), lines, &top)) return;
    // Stops where the last page is full: 10 lines and 4 rows allow a top line up to 6. The caret
    // keeps its index and may be left out of view.
    top = std::clamp(top, 0, std::max(0, lines - rows));
    if (top == e.top_line) return;
    e.top_line = top;
    notify(h, EN_VSCROLL);
  } else {
    int x;
    // The furthest offset is where the widest line ends at the right edge; it is 0 when every line
    // fits.
    int end = std::max(0, widest_line(e, f) - format_width(e));
    if (!scroll_target(wp, e.xoff, f.avg, format_width(e), end, &x) || std::max(0, x) == e.xoff) return;
    e.xoff = std::max(0, x);
    notify(h, EN_HSCROLL);
  }
  update_bars(h, e, f);
  InvalidateRect(h, nullptr, FALSE);
  place_caret(h, e, f);
}

void font_or_size_changed(HWND h, Edit& e) {
  if (!e.own_format) e.format = default_format(h, e);
  const FontInfo& f = font_of(h);
  if (!multiline(h)) {
    /* A single-line edit shows its line at the top, within the client area. */
    e.format.bottom = e.format.top + f.height;
  }
  if (e.focus) {
    // The caret takes its height from the font, so it is made anew, which replaces the old one. A
    // new caret is hidden until ShowCaret, and refresh then puts it in its place.
    CreateCaret(h, nullptr, 1, f.height);
    ShowCaret(h);
  }
  refresh(h, e);
}

/* The messages of the window itself: creation, size, painting, focus, font,
** keys and characters; none for any other or one the default procedure
** finishes. */
std::optional<LRESULT> window_message(HWND h, Edit* e, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      // The style is read from the creation data, before WM_CREATE sets the first text, so that
      // text is already measured and passed on as password characters.
      if (cs->style & ES_PASSWORD) e->password = '*';
      if (!(cs->style & ES_MULTILINE)) e->limit = 30000;
      // The default procedure has to finish WM_NCCREATE, since its result decides whether the
      // window is created.
      return std::nullopt;
    }
    case WM_CREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      e->format = default_format(h, *e);
      font_or_size_changed(h, *e);
      // The window's title becomes the first text. It is set without a notification.
      set_text(h, *e, cs->lpszName ? cs->lpszName : "");
      return 0;
    }
    case WM_SIZE: font_or_size_changed(h, *e); return 0;
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { paint(h, dc, *e); });
      return 0;
    // Reports the background as erased, because paint fills the whole client area itself; erasing
    // first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return dialog_code(h, reinterpret_cast<const MSG*>(lp));
    case WM_SETFOCUS: {
      e->focus = true;
      const FontInfo& f = font_of(h);
      // The caret must exist before it can be placed, and focus must be set already, as
      // place_caret does nothing without it.
      CreateCaret(h, nullptr, 1, f.height);
      place_caret(h, *e, f);
      ShowCaret(h);
      InvalidateRect(h, nullptr, FALSE);
      notify(h, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      e->focus = false;
      e->tracking = false;
      DestroyCaret();
      InvalidateRect(h, nullptr, FALSE);
      notify(h, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_SETFONT:
      // The default procedure gets 0 for lp, which asks for no redraw; the call below lays out the
      // text anew and invalidates the window anyway.
      DefWindowProcA(h, msg, wp, 0);
      font_or_size_changed(h, *e);
      return 0;
    case WM_CONTEXTMENU:
      if (GetFocus() != h) SetFocus(h);
      // SetFocus runs the handlers of both windows, which may destroy this one, so the record is
      // fetched again before it is used.
      if ((e = record_of<Edit>(h))) context_menu(h, *e, lp);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The edit of a combo box offers its keys to the combo first and acts on those it does not
      // take.
      if (HWND combo = combo_of_edit(h); combo && combo_edit_key(combo, msg, wp)) return 0;
      if (wp == VK_APPS || (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0)) {
        SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), -1);
        return 0;
      }
      if (msg == WM_KEYDOWN && key_down(h, *e, wp)) return 0;
      return std::nullopt;
    case WM_CHAR: char_typed(h, *e, static_cast<unsigned char>(wp)); return 0;
  }
  return std::nullopt;
}

/* The mouse and scroll messages; none for any other. */
std::optional<LRESULT> mouse_message(HWND h, Edit* e, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      if (!(e = record_of<Edit>(h))) return 0;
      const FontInfo& f = font_of(h);
      int i = index_at(h, *e, f, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      // Shift keeps the anchor and extends the selection; without it the anchor moves along and
      // becomes the start of the drag.
      move_caret(h, *e, i, (wp & MK_SHIFT) != 0);
      e->goal_x = -1;
      e->tracking = true;
      SetCapture(h);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const FontInfo& f = font_of(h);
      // Does not set tracking, so moving the mouse after a double click leaves the selected word
      // as it is.
      select_word(h, *e, index_at(h, *e, f, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->tracking) {
        const FontInfo& f = font_of(h);
        move_caret(h, *e, index_at(h, *e, f, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->tracking) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to this
        // window.
        e->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: e->tracking = false; return 0;
    case WM_MOUSEWHEEL:
      // Three lines for each wheel message; of the distance turned, the sign alone counts.
      if (multiline(h))
        for (int k = 0; k < 3; ++k) scroll_message(h, *e, WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: scroll_message(h, *e, msg, wp); return 0;
  }
  return std::nullopt;
}

/* The messages of the text, the clipboard, undo, the selection, the limit,
** the format rectangle, the margins and the modified flag; none for any
** other. */
std::optional<LRESULT> text_message(HWND h, Edit* e, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETTEXT: {
      set_text(h, *e, lp ? reinterpret_cast<const char*>(lp) : "");
      if (!multiline(h)) changed(h, *e);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // wp counts the closing null: room for 5 takes 4 characters of "Hallo" and the null.
      size_t n = std::min<size_t>(e->text.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), e->text.data(), n);
      reinterpret_cast<char*>(lp)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->text.size());
    case WM_CUT: cut(h, *e); return 0;
    case WM_COPY: copy(h, *e); return 0;
    case WM_PASTE: paste(h, *e); return 0;
    case WM_CLEAR:
      if (e->anchor != e->caret) replace_selection(h, *e, "", false);
      return 0;
    case WM_UNDO:
    case EM_UNDO: undo(h, *e); return e->can_undo;
    case EM_CANUNDO: return e->can_undo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: e->can_undo = false; return 0;
    case EM_GETSEL: {
      DWORD s0 = static_cast<DWORD>(sel_min(*e)), s1 = static_cast<DWORD>(sel_max(*e));
      if (wp) *reinterpret_cast<DWORD*>(wp) = s0;
      if (lp) *reinterpret_cast<DWORD*>(lp) = s1;
      // Two positions fit the result just up to 65535 each; beyond that it is -1, and the caller
      // has to use the values stored through the pointers.
      return (s0 > 0xFFFF || s1 > 0xFFFF) ? -1 : MAKELONG(s0, s1);
    }
    case EM_SETSEL: set_selection(h, *e, static_cast<int>(static_cast<intptr_t>(wp)), static_cast<int>(lp)); return 0;
    case EM_EXGETSEL:
      if (lp) *reinterpret_cast<CHARRANGE*>(lp) = CHARRANGE{sel_min(*e), sel_max(*e)};
      return 0;
    case EM_EXSETSEL:
      if (lp) set_selection(h, *e, reinterpret_cast<const CHARRANGE*>(lp)->cpMin, reinterpret_cast<const CHARRANGE*>(lp)->cpMax);
      return sel_max(*e);
    case EM_REPLACESEL: {
      bool ro = readonly(h);
      if (ro) SetWindowLongPtrA(h, GWL_STYLE, estyle(h) & ~ES_READONLY);
      replace_selection(h, *e, lp ? reinterpret_cast<const char*>(lp) : "", false);
      if (ro) SetWindowLongPtrA(h, GWL_STYLE, estyle(h) | ES_READONLY);
      // A zero wp means that the replacement cannot be undone. There is one step, so an earlier
      // one is gone too.
      if (!wp) e->can_undo = false;
      return 0;
    }
    case EM_SCROLLCARET: {
      const FontInfo& f = font_of(h);
      if (scroll_to_caret(h, *e, f)) {
        update_bars(h, *e, f);
        InvalidateRect(h, nullptr, FALSE);
      }
      place_caret(h, *e, f);
      return TRUE;
    }
    case EM_LIMITTEXT:
      // 0 removes the limit here, while EM_EXLIMITTEXT takes 0 as 32767. Text already longer than
      // the new limit is not shortened.
      e->limit = wp ? static_cast<int>(std::min<WPARAM>(wp, INT_MAX - 1)) : INT_MAX - 1;
      e->own_limit = true;
      return 0;
    case EM_EXLIMITTEXT:
      e->limit = lp ? static_cast<int>(std::min<LPARAM>(lp, INT_MAX - 1)) : 32767;
      e->own_limit = true;
      return 0;
    case EM_GETLIMITTEXT: return e->limit;
    case EM_GETRECT:
      if (lp) *reinterpret_cast<RECT*>(lp) = e->format;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // A null rectangle gives control back to the edit, which then follows its size and margins
      // again.
      e->own_format = lp != 0;
      e->format = lp ? *reinterpret_cast<const RECT*>(lp) : default_format(h, *e);
      refresh(h, *e);
      return 0;
    case EM_SETMARGINS:
      if (wp & EC_LEFTMARGIN) e->margin_left = LOWORD(lp) == EC_USEFONTINFO ? 1 : LOWORD(lp);
      if (wp & EC_RIGHTMARGIN) e->margin_right = HIWORD(lp) == EC_USEFONTINFO ? 1 : HIWORD(lp);
      font_or_size_changed(h, *e);
      return 0;
    case EM_GETMARGINS: return MAKELONG(static_cast<unsigned>(e->margin_left), static_cast<unsigned>(e->margin_right));
    case EM_GETMODIFY: return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY: e->modified = wp != 0; return 0;
  }
  return std::nullopt;
}

/* The messages of lines, scrolling, read-only, password character,
** positions, events, background and streams; none for any other. */
std::optional<LRESULT> line_message(HWND h, Edit* e, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case EM_GETLINECOUNT: return multiline(h) ? static_cast<LRESULT>(e->lines.size()) : 1;
    case EM_LINEINDEX: {
      int ln = static_cast<int>(static_cast<intptr_t>(wp));
      if (ln == -1) ln = line_of(*e, e->caret);
      // -1 for a line that does not exist; a wp of -1 was replaced by the caret's line before.
      return ln >= 0 && ln < static_cast<int>(e->lines.size()) ? e->lines[static_cast<size_t>(ln)].start : -1;
    }
    case EM_LINELENGTH: {
      // wp is a character index and not a line number; an index past the end counts as the end of
      // the text.
      int i = static_cast<int>(static_cast<intptr_t>(wp));
      if (i < 0) return e->anchor == e->caret ? e->lines[static_cast<size_t>(line_of(*e, e->caret))].len : 0;
      return e->lines[static_cast<size_t>(line_of(*e, std::min(i, text_len(*e))))].len;
    }
    case EM_LINEFROMCHAR: {
      int i = static_cast<int>(static_cast<intptr_t>(wp));
      return line_of(*e, i < 0 ? e->caret : std::min(i, text_len(*e)));
    }
    case EM_GETLINE: {
      int ln = static_cast<int>(wp);
      if (!lp || ln < 0 || ln >= static_cast<int>(e->lines.size())) return 0;
      WORD room;
      // The caller passes the size of the buffer in its first two bytes, so it must be read before
      // the text overwrites it. No closing null is written.
      std::memcpy(&room, reinterpret_cast<void*>(lp), sizeof room);
      const Line& l = e->lines[static_cast<size_t>(ln)];
      size_t n = std::min<size_t>(room, static_cast<size_t>(l.len));
      std::memcpy(reinterpret_cast<char*>(lp), e->text.data() + l.start, n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
      if (multiline(h)) return e->top_line;
      // A single-line edit answers with the first character seen at the left edge, not with a
      // line.
      return index_at(h, *e, font_of(h), POINT{e->format.left, e->format.top});
    case EM_LINESCROLL:
      if (!multiline(h)) return FALSE;
      for (int k = 0; k < std::abs(static_cast<int>(lp)); ++k)
        scroll_message(h, *e, WM_VSCROLL, static_cast<int>(lp) < 0 ? SB_LINEUP : SB_LINEDOWN);
      return TRUE;
    case EM_SCROLL: {
      if (!multiline(h)) return FALSE;
      int before = e->top_line;
      scroll_message(h, *e, WM_VSCROLL, wp);
      // The low word tells how many lines the view really moved, 0 at either end of the text.
      return MAKELONG(static_cast<unsigned>(e->top_line - before), TRUE);
    }
    case EM_SETREADONLY: {
      DWORD s = estyle(h);
      SetWindowLongPtrA(h, GWL_STYLE, wp ? (s | ES_READONLY) : (s & ~ES_READONLY));
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      if (multiline(h)) return 0;
      e->password = static_cast<char>(wp);
      // The password character changes widths and shown text, so lines, caret and the window's own
      // text are renewed; 0 shows the real text again.
      refresh(h, *e);
      sync_text(h, *e);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(e->password);
    case EM_POSFROMCHAR: {
      int i = static_cast<int>(static_cast<intptr_t>(wp));
      if (i < 0 || i > text_len(*e)) return -1;
      POINT p = pos_of(h, *e, font_of(h), i);
      return MAKELONG(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    }
    case EM_CHARFROMPOS: {
      int i = index_at(h, *e, font_of(h), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return MAKELONG(static_cast<unsigned>(i), static_cast<unsigned>(line_of(*e, i)));
    }
    case EM_SETEVENTMASK: {
      LPARAM old = e->event_mask;
      e->event_mask = lp;
      return old;
    }
    case EM_GETEVENTMASK: return e->event_mask;
    case EM_SETBKGNDCOLOR: {
      COLORREF old = e->background != CLR_INVALID ? e->background : GetSysColor(COLOR_WINDOW);
      // A nonzero wp returns to the system colour and ignores lp. The old colour is worked out
      // first, because it is the result.
      e->background = wp ? CLR_INVALID : static_cast<COLORREF>(lp);
      InvalidateRect(h, nullptr, FALSE);
      return static_cast<LRESULT>(old);
    }
    case EM_STREAMIN: return stream_in(h, *e, wp, reinterpret_cast<EDITSTREAM*>(lp));
    case EM_STREAMOUT: return stream_out(*e, reinterpret_cast<EDITSTREAM*>(lp));
  }
  return std::nullopt;
}

}  // namespace

LRESULT edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Edit* e = record_for<Edit>(h, msg);
  if (!e) return DefWindowProcA(h, msg, wp, lp);
  // Each group answers its own messages and gives none for the rest, so the first answer ends the
  // search; what no group answers goes to the default procedure.
  for (auto step : {window_message, mouse_message, text_message, line_message}) {
    if (const std::optional<LRESULT> r = step(h, e, msg, wp, lp)) return *r;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

LRESULT richedit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_NCCREATE) return edit_proc(h, msg, wp, lp);
  // The plain edit handles WM_NCCREATE first, so that the limit it sets there for a single-line
  // edit is replaced below.
  LRESULT r = edit_proc(h, msg, wp, lp);
  if (Edit* e = record_of<Edit>(h)) {
    e->rich = true;
    e->limit = 32767;
  }
  return r;
}

void describe_edit(HWND h, std::string& out) {
  Edit* e = record_of<Edit>(h);
  if (!e) return;
  out += e->rich ? " kind richedit" : " kind edit";
  if (multiline(h)) out += " multiline";
  if (e->password) out += " password";
  if (readonly(h)) out += " readonly";
  out += " sel " + std::to_string(sel_min(*e)) + " " + std::to_string(sel_max(*e));
  // The limit is named just when a message has set it, so the defaults for the kinds of edit do
  // not appear.
  if (e->own_limit) out += " limit " + std::to_string(e->limit);
}

}  // namespace controls
}  // namespace win
