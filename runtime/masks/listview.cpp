/*
** The list view of GR_LISTVIEW and its companions: the lines of a string
** array shown as rows of a list-view control, one column per field of a
** line, in a window of its own or in the current window; modal (the
** statement returns when the user confirms or cancels) or without waiting
** (the list stays open while the program goes on).
**
** Arguments of __list_view, in the order the macro compiler writes them:
**   sprung, funkte, macros  the program's jump flag, function-key labels
**                           and macro dispatcher
**   wait                    1 modal, 0 NOWAIT
**   macro                   exit macro run after the list closed (0 none)
**   interval                not used
**   rows, n                 the lines (1-based array) and their number;
**                           fields of a line are split by the separator
**   start                   the line selected at the start (found by the
**                           whole line, else by its first field; empty or
**                           not found: the first line)
**   separator               its first character splits lines and headings
**                           (";" when empty)
**   title                   caption of the list's own window; " " a window
**                           without caption text
**   c1, c2                  rows and columns of the own window (0: fitted)
**   c3, c4                  picture height and width: the cell of the
**                           large-icon view (0: the standard cell)
**   c5                      view at the start (GR_LISTVIEW_SET_MODE):
**                           0 report with column headings, 1 list, 2 small
**                           icons, 3 large icons
**   c6                      sort column: 0 the array's order, n > 0 the
**                           lines sorted by field n, n < 0 by field -n
**                           descending (numbers compare as numbers)
**   headings                column headings split by the separator
**   widths                  string variable: column widths in characters
**                           ("20;10;;8", empty fields fitted to the texts);
**                           gets the widths back when the list closes, so
**                           that a user's column sizes can be kept
**   flags                   1 grid lines, 2 no column headings
** Result: modal 1 when a line was chosen with Enter or a double click (its
** text in ZOLM_LISTVIEW$), 0 on Esc; NOWAIT 0 at once; -1 on an error with
** its number in OK. The companions return 0 or an error number:
**   7931 no window to hold the list    7936 no list view is open
**   7933 line not found                7942 line number outside the list
**   7935 the control failed            7944 view number outside 0..3
**
** Method. One record per open list view, registered for its window level;
** the companions act on the list of the current level or the nearest lower
** level that has one. The control keeps the display, the record keeps the
** lines as the program gave them (code page 850), in the control's order.
** The keyboard focus stays with the level's window, so keys reach the run
** time's key queue as everywhere else: a modal list takes them in its own
** loop, a NOWAIT list through the level's key handler. Keys that reach the
** control itself (after a click gave it the focus) are passed to the level
** window by a subclass procedure, which also runs the movement event of a
** click that moved the selection and turns a double click on a line into
** Enter; a right click selects the line under the pointer and runs the
** program's right-button event. Handlers the program set for a key (ON SELECT events) run
** with ZOLM_LISTVIEW$ holding the selected line; QUITSELECT and ENDSELECT
** in them end the list like Esc and Enter.
*/
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::liste;

extern "C" {
STRING e_listview = __hinit(1); /* ZOLM_LISTVIEW$: the selected line */
}

namespace {

using namespace win;

enum : int {
  kNoWindow = 7931, kNotFound = 7933, kNoControl = 7935, kNotOpen = 7936, kBadLine = 7942, kBadView = 7944,
};
/* Below the ids of mask controls (6000 and up), whose clicks the level
** window turns into control events, and outside the ids of menus and
** scroll buttons: a click on the list is the list's alone. */
constexpr int kControlId = 5930;

struct ListState {
  int* sprung = nullptr;
  char** funkte = nullptr;
  int (*macros)(int) = nullptr;
  int wait = 1, endmacro = 0, sprung_start = 0;
  char sep = ';';
  int sort = 0;                   /* sort column, negative descending */
  int columns = 1;
  STRING widths = nullptr;        /* the program's widths variable */
  std::vector<std::string> lines; /* code page 850, in the control's order */
  HWND ctl = nullptr;
  int level = 0;
  bool own_window = false;
  int ended = 0, result = 0;
  bool busy = false;              /* a key of a NOWAIT list is being handled */
  int moved = 0;                  /* the movement event of a click that moved the selection */
  std::vector<int (*)(int)> ev_ma;
  std::vector<int> ev_nr;
  int alt_eingabe = 0;
  int (*alt_handler)(int) = nullptr;
};

ListState* g_level[kLevels] = {};
WNDPROC g_ctl_proc = nullptr;     /* the list view's own procedure */

const char* text_of(STRING s) { return s && s->p ? s->p : ""; }
std::string string_of(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(std::max(0, s->len))) : ""; }

ListState* list_here() {
  for (int L = std::min(wtiefe, kLevels - 1); L >= 0; --L)
    if (g_level[L]) return g_level[L];
  return nullptr;
}

int count(const ListState& st) { return static_cast<int>(st.lines.size()); }

/* The open list and a line number of it: 0, or the error number. */
int open_line(ListState** st, long n) {
  *st = list_here();
  if (!*st) return kNotOpen;
  return n < 1 || n > count(**st) ? kBadLine : 0;
}

int selected(const ListState& st) {
  return st.ctl ? static_cast<int>(SendMessageA(st.ctl, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

void publish(const ListState& st) {
  const int i = selected(st);
  __zuwc(e_listview, i >= 0 && i < count(st) ? st.lines[static_cast<size_t>(i)].c_str() : "");
}

/* ---------------------------------------------------------------- sorting */

/* Field comparison: numbers as numbers, other texts byte by byte. */
int compare_fields(const std::string& a, const std::string& b) {
  char *ea = nullptr, *eb = nullptr;
  const double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
  if (!a.empty() && !b.empty() && *ea == 0 && *eb == 0) return x < y ? -1 : x > y ? 1 : 0;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

bool before(const ListState& st, const std::string& a, const std::string& b) {
  const size_t col = static_cast<size_t>(std::abs(st.sort) - 1);
  const std::vector<std::string> fa = split_cells(a, st.sep), fb = split_cells(b, st.sep);
  const int r = compare_fields(col < fa.size() ? fa[col] : "", col < fb.size() ? fb[col] : "");
  return st.sort > 0 ? r < 0 : r > 0;
}

/* Where a new line goes: its sorted place, or the end. */
int place_for(const ListState& st, const std::string& line) {
  if (!st.sort) return count(st);
  int i = 0;
  while (i < count(st) && !before(st, line, st.lines[static_cast<size_t>(i)])) ++i;
  return i;
}

/* ---------------------------------------------------------------- the control */

/* The fields of a line into row i; columns it has no field for get none. */
void set_fields(const ListState& st, int i, const std::string& line) {
  const std::vector<std::string> f = split_cells(line, st.sep);
  for (size_t c = 0; c < static_cast<size_t>(st.columns); ++c) {
    std::string t = c < f.size() ? nach_ansi(f[c]) : std::string();
    LVITEMA it{};
    it.iSubItem = static_cast<int>(c);
    it.pszText = t.data();
    SendMessageA(st.ctl, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
}

void insert_line(ListState& st, int at, const std::string& line) {
  LVITEMA it{};
  it.mask = LVIF_TEXT;
  it.iItem = at;
  std::string empty;
  it.pszText = empty.data();
  SendMessageA(st.ctl, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
  st.lines.insert(st.lines.begin() + at, line);
  set_fields(st, at, line);
}

void select_line(const ListState& st, int i, bool on) {
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = on ? it.stateMask : 0;
  SendMessageA(st.ctl, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  if (on) SendMessageA(st.ctl, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
}

/* View numbers of the program (0 report, 1 list, 2 small, 3 large icons). */
WPARAM view_of(int mode) {
  static const DWORD views[4] = {LV_VIEW_DETAILS, LV_VIEW_LIST, LV_VIEW_SMALLICON, LV_VIEW_ICON};
  return views[std::clamp(mode, 0, 3)];
}

ListState* list_of_control(HWND h) {
  for (ListState* st : g_level)
    if (st && st->ctl == h) return st;
  return nullptr;
}

/* Keys that reach the control go to the level window; a click that moves
** the selection runs the movement event (Down when the new line lies
** further down, else Up) through the key queue; a double click on a line
** confirms it. */
LRESULT subclass_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_LBUTTONDOWN: {
      ListState* st = list_of_control(h);
      const int before = st ? selected(*st) : -1;
      const LRESULT r = CallWindowProcA(g_ctl_proc, h, m, wp, lp);
      if (st && st == list_of_control(h)) {
        const int now = selected(*st);
        if (now >= 0 && now != before) {
          st->moved = now > before ? kEvCursU : kEvCursO;
          puff_ein(e_mouse->p, static_cast<size_t>(e_mouse->len));
        }
      }
      return r;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return SendMessageA(GetParent(h), m, wp, lp);
    case WM_RBUTTONDOWN: {
      /* the line under the pointer is selected, then the program's right
      ** button event runs */
      const LRESULT r = CallWindowProcA(g_ctl_proc, h, m, wp, lp);
      if (list_of_control(h)) puff_ein(e_rmouse->p, static_cast<size_t>(e_rmouse->len));
      return r;
    }
    case WM_LBUTTONDBLCLK: {
      const LRESULT r = CallWindowProcA(g_ctl_proc, h, m, wp, lp);
      LVHITTESTINFO ht{{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, 0, -1, 0};
      if (SendMessageA(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)) >= 0) puff_ein(e_ret->p, static_cast<size_t>(e_ret->len));
      return r;
    }
    default: return CallWindowProcA(g_ctl_proc, h, m, wp, lp);
  }
}

/* Column widths in characters from the program's variable ("20;;8"). */
void apply_widths(const ListState& st, int columns) {
  const std::vector<std::string> w = split_cells(text_of(st.widths), ';');
  for (int c = 0; c < columns; ++c) {
    const int chars = static_cast<size_t>(c) < w.size() ? std::atoi(w[static_cast<size_t>(c)].c_str()) : 0;
    const int px = chars > 0 ? chars * std::max(1, font_brei) : LVSCW_AUTOSIZE_USEHEADER;
    SendMessageA(st.ctl, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(static_cast<unsigned>(px), 0));
  }
}

/* The report view's column widths in characters, as the variable takes them. */
std::string widths_text(const ListState& st) {
  const int view = static_cast<int>(SendMessageA(st.ctl, LVM_GETVIEW, 0, 0));
  SendMessageA(st.ctl, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
  std::string out;
  for (int c = 0; c < st.columns; ++c) {
    const int px = static_cast<int>(SendMessageA(st.ctl, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (c > 0) out += ';';
    out += std::to_string((px + std::max(1, font_brei) / 2) / std::max(1, font_brei));
  }
  SendMessageA(st.ctl, LVM_SETVIEW, static_cast<WPARAM>(view), 0);
  return out;
}

/* ---------------------------------------------------------------- keys */

void snapshot_events(ListState& st) {
  st.ev_ma.assign(gfunkma, gfunkma + kEventSlots);
  st.ev_nr.assign(gfunknr, gfunknr + kEventSlots);
}

void end_list(ListState& st, int result) {
  st.ended = 1;
  st.result = result;
}

/* Runs the handler of event ev with the selection published; QUITSELECT
** and ENDSELECT in it end the list. */
void run_event(ListState& st, int ev) {
  if (!bound(ev)) return;
  publish(st);
  endselect = 0;
  const int sprung = st.sprung ? *st.sprung : 0;
  Level& lv = wlevel[st.level];
  int (*hook)(int) = lv.tasten_handler;
  lv.tasten_handler = nullptr;
  gfunkma[ev](gfunknr[ev]);
  if (g_level[st.level] != &st) return; /* the handler closed the level */
  lv.tasten_handler = hook;
  snapshot_events(st);
  if (st.sprung) *st.sprung = sprung;
  if (endselect == 1) end_list(st, 0);
  else if (endselect == 2 && selected(st) >= 0) end_list(st, 1);
  endselect = 0;
  if (st.funkte) __anzeig_icons(0);
}

/* A key for the control as a virtual key, with its list event. */
struct Nav {
  int key, vk, ev;
};
constexpr Nav kNav[] = {
    {key::kUp, VK_UP, kEvCursO},   {key::kDown, VK_DOWN, kEvCursU},  {key::kLeft, VK_LEFT, kEvCursL},
    {key::kRight, VK_RIGHT, kEvCursR}, {key::kPgUp, VK_PRIOR, kEvPgUp}, {key::kPgDn, VK_NEXT, kEvPgDn},
    {key::kHome, VK_HOME, 0},      {key::kEnd, VK_END, kEvEnd},
};

void turn(ListState& st, int k) {
  if (k < 0 && st.moved) {
    const int ev = st.moved;
    st.moved = 0;
    run_event(st, ev);
    return;
  }
  if (k == key::kRightDown) {
    run_event(st, kEvRMouse);
    return;
  }
  if (k == 997 || k == 998 || k == 999 || k >= 5000 || k == 0 || k < 0) return;
  if (k == 1090 || k == 6) {
    __prscrn();
    return;
  }
  for (const Nav& n : kNav) {
    if (k != n.key) continue;
    CallWindowProcA(g_ctl_proc, st.ctl, WM_KEYDOWN, static_cast<WPARAM>(n.vk), 0);
    if (n.ev) run_event(st, n.ev);
    return;
  }
  if (int ev = bound_key_event(k)) {
    run_event(st, ev);
    return;
  }
  if (k == key::kReturn) {
    if (selected(st) >= 0) end_list(st, 1);
    else beep();
    return;
  }
  if (k == key::kEscape) {
    end_list(st, 0);
    return;
  }
  if (k >= 0x20 && k <= 255) {
    CallWindowProcA(g_ctl_proc, st.ctl, WM_CHAR, static_cast<WPARAM>(win::oem_to_ansi(static_cast<unsigned char>(k))), 0);
    if (bound(kEvKey)) {
      e_sel_key = k;
      run_event(st, kEvKey);
    }
    return;
  }
  beep();
}

/* ---------------------------------------------------------------- open and close */

/* Ends the list: publishes the chosen line (nothing after Esc), gives the widths back, removes
** the control, closes the own window, runs the exit macro. */
int finish(ListState* st) {
  const int result = st->result;
  if (result == 1) publish(*st);
  else __zuwc(e_listview, "");
  if (st->widths && st->widths != pnull && st->ctl) __zuwc(st->widths, widths_text(*st).c_str());
  if (g_level[st->level] == st) {
    g_level[st->level] = nullptr;
    wlevel[st->level].eingabe_art = st->alt_eingabe;
    wlevel[st->level].tasten_handler = st->alt_handler;
  }
  if (st->ctl && IsWindow(st->ctl)) DestroyWindow(st->ctl);
  if (st->funkte) {
    __icons(0, 0, st->funkte);
    __anzeig_icons(0);
  }
  if (st->own_window) {
    while (wtiefe >= st->level && wtiefe > 0) __wclose(1);
  }
  if (wtiefe > 0) level_restore_position(wtiefe);
  if (st->sprung) *st->sprung = st->sprung_start;
  const int endmacro = st->endmacro;
  int (*macros)(int) = st->macros;
  delete st;
  if (endmacro && macros) macros(endmacro);
  return result;
}

int key_hook(int k) {
  ListState* st = g_level[wtiefe];
  if (!st) return 1;
  std::vector<int (*)(int)> ma(gfunkma, gfunkma + kEventSlots);
  std::vector<int> nr(gfunknr, gfunknr + kEventSlots);
  std::copy(st->ev_ma.begin(), st->ev_ma.end(), gfunkma);
  std::copy(st->ev_nr.begin(), st->ev_nr.end(), gfunknr);
  st->busy = true;
  turn(*st, k);
  st->busy = false;
  std::copy(ma.begin(), ma.end(), gfunkma);
  std::copy(nr.begin(), nr.end(), gfunknr);
  if (g_level[st->level] != st) delete st; /* a handler closed its level */
  else if (st->ended) finish(st);
  return 1;
}

int fail(ListState* st, int error) {
  if (st->ctl && IsWindow(st->ctl)) DestroyWindow(st->ctl);
  if (g_level[st->level] == st) g_level[st->level] = nullptr;
  if (st->own_window) {
    while (wtiefe >= st->level && wtiefe > 0) __wclose(1);
  }
  delete st;
  ok1 = error;
  return -1;
}

/* Rows and columns of an own window fitted to the list. */
void fitted_size(const ListState& st, int columns, int* rows, int* cols) {
  if (*rows <= 0) *rows = std::clamp(count(st) + 2, 5, std::max(5, haupt_zeilen - 4));
  if (*cols <= 0) {
    int chars = 0;
    for (int c = 0; c < columns; ++c) {
      size_t w = 4;
      for (const std::string& l : st.lines) {
        const std::vector<std::string> f = split_cells(l, st.sep);
        if (static_cast<size_t>(c) < f.size()) w = std::max(w, f[static_cast<size_t>(c)].size());
      }
      chars += static_cast<int>(w) + 2;
    }
    *cols = std::clamp(chars + 2, 20, std::max(20, haupt_spalten - 2));
  }
}

}  // namespace

extern "C" {

int __list_view(int* sprung, char** funkte, int (*macros)(int), int wait, int macro, int interval, STRING* rows,
                STRING start, long n, STRING separator, STRING title, int c1, int c2, int c3, int c4, int c5, int c6,
                STRING headings, STRING widths, int flags) {
  (void)interval;
  ListState* stp = new ListState;
  ListState& st = *stp;
  st.sprung = sprung;
  st.funkte = funkte;
  st.macros = macros;
  st.wait = wait;
  st.endmacro = macro;
  st.sprung_start = sprung ? *sprung : 0;
  st.widths = widths;
  st.sort = c6;
  if (text_of(separator)[0]) st.sep = text_of(separator)[0];
  std::vector<std::string> given;
  for (long i = 1; rows && i <= n; ++i) given.push_back(string_of(rows[i]));
  const std::vector<std::string> heads = split_cells(string_of(headings), st.sep);
  int columns = string_of(headings).empty() ? 1 : static_cast<int>(heads.size());
  for (const std::string& l : given) columns = std::max(columns, static_cast<int>(split_cells(l, st.sep).size()));
  st.columns = columns;
  snapshot_events(st);

  /* own window or the current one */
  const std::string caption = text_of(title);
  const Level& here = wlevel[wtiefe];
  st.own_window = !caption.empty() || wtiefe == 0 || g_level[wtiefe] || here.maske || !here.hwnd;
  if (st.own_window) {
    st.lines = given;
    int r = c1, c = c2;
    fitted_size(st, columns, &r, &c);
    st.lines.clear();
    const int alt_pos = windowpos_fl;
    windowpos_fl = (wy || wx) ? 1 : 0;
    std::string t = caption == " " ? std::string() : caption;
    const int ok = __window(0, 0, r, c, 1, 0, t.data(), 0);
    windowpos_fl = alt_pos;
    if (!ok || !wlevel[wtiefe].hwnd) return fail(stp, kNoWindow);
    if (!wait && __wliste_anfuegen(wlevel[wtiefe].hwnd)) __wmenue(0);
  }
  st.level = wtiefe;
  HWND parent = wlevel[st.level].hwnd;
  if (!parent) return fail(stp, kNoWindow);

  /* the control over the client area */
  RECT cr{};
  GetClientRect(parent, &cr);
  DWORD style = WS_CHILD | WS_VISIBLE | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_REPORT;
  if (flags & 2) style |= LVS_NOCOLUMNHEADER;
  st.ctl = CreateWindowExA(0, WC_LISTVIEWA, "", style, 0, 0, cr.right, cr.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kControlId)), nullptr, nullptr);
  if (!st.ctl) return fail(stp, kNoControl);
  if (HFONT f = schirm_font(zo_select_font >= 0 && zo_select_font <= 13 ? zo_select_font : 0))
    SendMessageA(st.ctl, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
  SendMessageA(st.ctl, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
               LVS_EX_FULLROWSELECT | ((flags & 1) ? LVS_EX_GRIDLINES : 0));
  if (c3 > 0 || c4 > 0)
    SendMessageA(st.ctl, LVM_SETICONSPACING, 0, MAKELPARAM(static_cast<unsigned>(std::max(c4, 32) + 16), static_cast<unsigned>(std::max(c3, 32) + 24)));
  for (int c = 0; c < columns; ++c) {
    std::string h = static_cast<size_t>(c) < heads.size() ? nach_ansi(heads[static_cast<size_t>(c)]) : std::string();
    LVCOLUMNA col{LVCF_TEXT | LVCF_WIDTH, LVCFMT_LEFT, 80, h.data(), 0, c};
    SendMessageA(st.ctl, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  g_ctl_proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(st.ctl, GWLP_WNDPROC));
  g_level[st.level] = stp;
  SetWindowLongPtrA(st.ctl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc));
  for (const std::string& l : given) insert_line(st, place_for(st, l), l);
  apply_widths(st, columns);
  SendMessageA(st.ctl, LVM_SETVIEW, view_of(c5), 0);

  /* the line selected at the start */
  const std::string want = text_of(start);
  int pre = 0;
  if (!want.empty()) {
    auto it = std::find(st.lines.begin(), st.lines.end(), want);
    if (it == st.lines.end())
      it = std::find_if(st.lines.begin(), st.lines.end(), [&](const std::string& l) { return split_cells(l, st.sep)[0] == want; });
    if (it != st.lines.end()) pre = static_cast<int>(it - st.lines.begin());
  }
  if (count(st) > 0) select_line(st, pre, true);
  if (funkte) {
    __icons(0, 0, funkte);
    __anzeig_icons(0);
  }
  st.alt_eingabe = wlevel[st.level].eingabe_art;
  st.alt_handler = wlevel[st.level].tasten_handler;
  wlevel[st.level].eingabe_art = 5;
  __wfokus(st.level);
  ok1 = 0;
  publish(st);

  if (!wait) {
    wlevel[st.level].tasten_handler = key_hook;
    return 0;
  }
  while (!st.ended) {
    if (g_level[st.level] != stp) break; /* its level was closed meanwhile */
    wlevel[st.level].tasten_handler = nullptr;
    const int k = __wait_key();
    if (k == -1 && !haupt_hwnd) {
      end_list(st, 0);
      break;
    }
    turn(st, k);
  }
  return finish(stp);
}

int __listview_delete_item(STRING item) {
  ListState* st = list_here();
  if (!st) return kNotOpen;
  const std::string want = string_of(item);
  auto it = std::find(st->lines.begin(), st->lines.end(), want);
  if (it == st->lines.end())
    it = std::find_if(st->lines.begin(), st->lines.end(), [&](const std::string& l) { return split_cells(l, st->sep)[0] == want; });
  if (want.empty() || it == st->lines.end()) return kNotFound;
  const int i = static_cast<int>(it - st->lines.begin());
  const bool was_selected = selected(*st) == i;
  st->lines.erase(it);
  SendMessageA(st->ctl, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
  if (was_selected && count(*st) > 0) select_line(*st, std::min(i, count(*st) - 1), true);
  publish(*st);
  return 0;
}

int __listview_insert_item(STRING item) {
  ListState* st = list_here();
  if (!st) return kNotOpen;
  const std::string line = string_of(item);
  const int at = place_for(*st, line);
  insert_line(*st, at, line);
  select_line(*st, at, true);
  publish(*st);
  return 0;
}

int __gr_listview_hilite(long row, int mode) {
  ListState* st = nullptr;
  if (int e = open_line(&st, row)) return e;
  select_line(*st, static_cast<int>(row - 1), mode != 0);
  publish(*st);
  return 0;
}

int __listview_change_text(int n, STRING text) {
  ListState* st = nullptr;
  if (int e = open_line(&st, n)) return e;
  const std::string line = string_of(text);
  st->lines[static_cast<size_t>(n - 1)] = line;
  set_fields(*st, n - 1, line);
  publish(*st);
  return 0;
}

int __listview_set_mode(int mode) {
  ListState* st = list_here();
  if (!st) return kNotOpen;
  if (mode < 0 || mode > 3) return kBadView;
  SendMessageA(st->ctl, LVM_SETVIEW, view_of(mode), 0);
  return 0;
}

}  // extern "C"

namespace zolm {

/* A level is being closed by other code than the list: a modal list ends
** with 0 at its loop's next turn; a NOWAIT list is forgotten at once. */
void listview_ebene_zu(int level) {
  if (level < 0 || level >= kLevels || !g_level[level]) return;
  ListState* st = g_level[level];
  g_level[level] = nullptr;
  st->own_window = false;
  st->ctl = nullptr;
  if (!st->ended) end_list(*st, 0);
  if (!st->wait && !st->busy) delete st;
}

}  // namespace zolm
