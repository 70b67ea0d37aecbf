/*
** Inside the standard controls: what the control kinds share.
**
** A control keeps its record behind the first pointer of its window's extra
** bytes (cbWndExtra of its class), so subclassing, which replaces the
** window procedure, leaves the record where every message finds it. The
** record is made at WM_NCCREATE and freed at WM_NCDESTROY.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

namespace win::textview {
class Canvas;
}

namespace win::controls {

/* ---------------------------------------------------------------- records */

template <class T>
T* record_of(HWND h) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(h, 0));
}
void set_record(HWND h, void* rec);
/* Makes a control's record at WM_NCCREATE and frees it at WM_NCDESTROY;
** returns the record (null after WM_NCDESTROY). */
template <class T>
T* record_for(HWND h, UINT msg) {
  T* r = record_of<T>(h);
  if (msg == WM_NCCREATE && !r) {
    r = new T;
    set_record(h, r);
  } else if (msg == WM_NCDESTROY && r) {
    set_record(h, nullptr);
    delete r;
    return nullptr;
  }
  return r;
}

DWORD style_of(HWND h);
bool enabled(HWND h);

/* ---------------------------------------------------------------- parent */

/* The window that gets a control's notifications and colour questions:
** its parent, or for the pop-up list of a combo box that combo box. */
HWND owner_of(HWND h);
/* WM_COMMAND (id, code) with the control's window to its owner. */
void notify(HWND h, WORD code);
/* Asks the owner for the colours of a control kind (WM_CTLCOLOR...):
** the context gets text colour, background colour and mode; returns the
** brush for the background (the default one when the owner answers 0). */
HBRUSH control_colors(HWND h, HDC dc, UINT msg);

/* ---------------------------------------------------------------- text */

/* Metrics of the font selected into a context, kept per font. */
struct FontInfo {
  int height = 0, ascent = 0, avg = 0;
  int widths[256] = {};
};
const FontInfo& font_info(HDC dc);
/* The same for a control's own font (WM_SETFONT, else the system font). */
const FontInfo& window_font_info(HWND h);
/* Width of text in pixels by the table. */
int text_width(const FontInfo& f, const char* s, size_t n);
/* The average character width of a font as dialog base units count it. */
int base_unit_width(HDC dc);

/* The window text as it stands (without WM_GETTEXT). */
std::string window_text(HWND h);
/* Keeps the window's own text in step with a control's text (dumps and
** InternalGetWindowText read it). */
void sync_window_text(HWND h, const std::string& text);

/* A caption as the classic look draws it: DrawText with the format; a
** disabled caption embossed (highlight shifted by one pixel under grey). */
void draw_caption(HDC dc, const std::string& text, RECT r, UINT format, bool is_enabled);
/* The character after the first single '&' of a caption, upper-cased;
** 0 when there is none (the window layer's mnemonic_letter). */
inline unsigned char mnemonic_of(const std::string& caption) { return mnemonic_letter(caption.c_str()); }
/* Order of list items as the original sorts them: letters first by their
** base letter regardless of case and accents, then by accents, then by case. */
int collate(const std::string& a, const std::string& b);
/* Case-insensitive comparisons of item texts. */
bool same_text(const std::string& a, const std::string& b);
bool starts_with_text(const std::string& item, const std::string& prefix);

/* ---------------------------------------------------------------- drawing */

/* Paints through the window's context at once (state changes that must
** show before the next WM_PAINT, e.g. a pressed button). */
template <class F>
void draw_now(HWND h, F paint) {
  if (!IsWindowVisible(h)) return;
  HDC dc = GetDC(h);
  paint(dc);
  ReleaseDC(h, dc);
}
RECT client_rect(HWND h);
/* WM_PAINT: paint(dc) between BeginPaint and EndPaint. */
template <class F>
void paint_message(HWND h, F paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  paint(dc);
  EndPaint(h, &ps);
}
/* The first line (or pixel) to show after a scroll code of WM_VSCROLL or
** WM_HSCROLL: pos is the current one, line and page the steps, end the
** largest. False for codes that do not scroll (SB_ENDSCROLL). */
bool scroll_target(WPARAM wp, int pos, int line, int page, int end, int* out);

/* ---------------------------------------------------------------- dumps */

/* Appends a text in double quotes for a dump line: UTF-8, with '"' and '\'
** escaped. */
void append_quoted(std::string& out, const std::string& ansi);

/* ---------------------------------------------------------------- the kinds */

LRESULT button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT richedit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT combo_list_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT scrollbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT treeview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT listview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

void describe_button(HWND h, std::string& out);
void describe_static(HWND h, std::string& out);
void describe_edit(HWND h, std::string& out);
void describe_listbox(HWND h, std::string& out);
void describe_combo(HWND h, std::string& out);
void describe_scrollbar(HWND h, std::string& out);
void describe_treeview(HWND h, std::string& out);
void describe_listview(HWND h, std::string& out);
/* The text forms of the controls (the terminal display): every standard
** class's painter registered (textforms.cpp); tree and list views paint
** from their own records. */
void register_text_forms();
void paint_treeview(HWND h, textview::Canvas& c);
void paint_listview(HWND h, textview::Canvas& c);

/* The edit part of a combo box: keys the combo box takes (F4, Alt+Up/Down,
** Up, Down, and Enter/Esc while the list is dropped) go to it. */
bool combo_edit_key(HWND combo, UINT msg, WPARAM vk);
/* The combo box of an edit part, null for other edits. */
HWND combo_of_edit(HWND edit);
/* A combo box's pop-up list tells it what the user did: a click on an
** item (chosen) or the end of tracking outside (cancelled). */
void combo_list_done(HWND combo, bool chosen);

/* The combo box whose pop-up list h is; null for other windows. */
HWND combo_of_list(HWND h);

/* ---------------------------------------------------------------- lists */

/* The items and selection of a list box. A combo box keeps one for its
** pop-up list, which exists only while it is dropped down: every list
** routine takes the window that shows the list, or null when none does. */
struct ListItem {
  std::string text;
  ULONG_PTR data = 0;
  bool sel = false;
};
struct List {
  std::vector<ListItem> items;
  DWORD style = 0;        /* LBS_ bits in force */
  int top = 0;            /* first item shown */
  int cur = -1;           /* the selected item of a single-selection list */
  int caret = 0;          /* the item with the focus rectangle */
  int anchor = 0;         /* where a range selection starts */
  int item_height = 0;
  bool own_height = false; /* set by LB_SETITEMHEIGHT: fonts keep it */
  int extent = 0;         /* horizontal extent in pixels */
  int hoffset = 0;        /* horizontal scroll in pixels */
  std::vector<int> tabs;  /* tab stops in pixels (empty: every 8 average widths) */
  bool focus = false;
  bool tracking = false;  /* the mouse button went down on it */
  bool changed = false;   /* the selection changed while tracking */
  bool want_v = false, want_h = false; /* made with WS_VSCROLL / WS_HSCROLL */
  int asked_height = 0;   /* the window height asked for (integral height) */
  HWND combo = nullptr;   /* the combo box of a pop-up list */
};
/* The LB_ messages on a list (its data, selection and scrolling). */
LRESULT list_message(HWND view, List& l, UINT msg, WPARAM wp, LPARAM lp);
/* A navigation key (arrows, PgUp/PgDn, Home/End) moves the selection as a
** user expects (Shift and Ctrl extend an extended selection). Returns -1
** for other keys, 1 when the selection changed, else 0; the caller sends
** the notification. */
int list_key(HWND view, List& l, WPARAM vk);
/* The next item after the caret that starts with a typed character
** (case-insensitive, from the top again after the end); -1 when none. */
int list_find_char(const List& l, unsigned char ch);
/* Selects one item of a single-selection list (LB_SETCURSEL). */
void list_select(HWND view, List& l, int index);
void list_paint(HWND view, List& l, HDC dc);
/* Scroll bars and the first item after changes of items or size. */
void list_layout(HWND view, List& l);
int list_item_at(HWND view, const List& l, int y);
int list_rows(HWND view, const List& l);
void describe_list(const List& l, std::string& out);
/* What the list box and the pop-up list share: painting, scrolling, fonts
** and the LB_ messages. Returns true (and the result) when it handled msg. */
bool list_window_message(HWND h, List& l, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

}  // namespace win::controls
