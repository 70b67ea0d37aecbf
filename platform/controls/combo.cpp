/*
** The combo box: a selection field (CBS_DROPDOWNLIST) or an edit part
** (CBS_DROPDOWN, the child edit with id 1001) with a drop button, and a
** list that drops down below it (above when there is no room) in a pop-up
** window of class "ComboLBox".
**
** The items live in the combo box's own List; the pop-up window exists
** only while the list is dropped down and shows that List. While it is
** down it holds the mouse capture: the pointer moving over it marks an
** item, a release on an item chooses it, a press outside closes it - on
** the combo box itself keeping what is marked, elsewhere going back to the
** selection from before. Keys while it is down: the arrows mark items,
** Enter (or F4, Alt+Up) keeps, Esc goes back. Closed, the arrows step
** through the items; F4 or Alt+Down drops the list down.
**
** Height: the window is as high as its selection field (the font's height
** + 8); the height it was given (at creation or by moving it) is the
** height of field and list together, so the list gets the rest.
**
** Notifications: CBN_DROPDOWN before the list shows, CBN_SELENDOK or
** CBN_SELENDCANCEL and CBN_CLOSEUP when it closes, CBN_SELCHANGE when the
** user changed the selection (at once with a key, when the list closes
** with the mouse), CBN_EDITUPDATE / CBN_EDITCHANGE for typing in the edit
** part, CBN_SETFOCUS / CBN_KILLFOCUS when the focus comes from or goes to
** another window than the combo box's own parts.
*/
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

constexpr int kButton = 16; /* width of the drop button */

struct Combo {
  List list;
  HWND edit = nullptr;
  HWND popup = nullptr;
  int total_height = 0;  /* field and dropped list together */
  int field_height = 0;  /* the window's height */
  int dropped_width = 0;
  int limit = 0;
  int reported = -1;     /* the selection the parent was last told of */
  bool focus = false;
  bool button_down = false;
  bool extended_ui = false;
  bool resizing = false;
  bool setting_text = false; /* the combo box itself changes the edit's text */
};

bool has_edit(HWND h) { return (style_of(h) & 0x3) == CBS_DROPDOWN; }

Combo* combo_record(HWND h) {
  char cls[16] = {};
  GetClassNameA(h, cls, sizeof cls);
  return strcasecmp(cls, "ComboBox") == 0 ? record_of<Combo>(h) : nullptr;
}

std::string item_text(const Combo& c, int i) {
  return i >= 0 && i < static_cast<int>(c.list.items.size()) ? c.list.items[static_cast<size_t>(i)].text : std::string();
}

RECT button_rect(HWND h) {
  RECT r = client_rect(h);
  return RECT{std::max<LONG>(0, r.right - kButton), 0, r.right, r.bottom};
}

/* The text the combo box shows: the edit's text or the selected item. */
std::string shown_text(HWND h, const Combo& c) {
  return c.edit ? window_text(c.edit) : item_text(c, c.list.cur);
}

void redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

/* Text into the edit part without reporting it as typed. */
void set_edit_text(Combo* c, const std::string& text) {
  c->setting_text = true;
  SetWindowTextA(c->edit, text.c_str());
  c->setting_text = false;
}

/* The selected item's text into the field or edit part. */
void show_selection(HWND h, Combo* c) {
  if (c->edit) {
    if (c->list.cur >= 0) {
      set_edit_text(c, item_text(*c, c->list.cur));
      SendMessageA(c->edit, EM_SETSEL, 0, -1);
    }
  } else {
    sync_window_text(h, item_text(*c, c->list.cur));
    redraw(h);
  }
}

void report_selection(HWND h, Combo* c) {
  if (c->list.cur == c->reported) return;
  c->reported = c->list.cur;
  notify(h, CBN_SELCHANGE);
}

void layout_parts(HWND h, Combo* c) {
  if (!c->edit) return;
  RECT r = client_rect(h), b = button_rect(h);
  MoveWindow(c->edit, 1, 1, std::max<LONG>(0, b.left - 2), std::max<LONG>(0, r.bottom - 2), TRUE);
}

/* The window's height becomes the field's; the height it was given is
** remembered as field and list together. */
void fit_height(HWND h, Combo* c) {
  c->field_height = window_font_info(h).height + 8;
  if (!c->list.own_height) c->list.item_height = window_font_info(h).height;
  RECT wr;
  GetWindowRect(h, &wr);
  c->resizing = true;
  SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, c->field_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  c->resizing = false;
  layout_parts(h, c);
}

void paint(HWND h, HDC dc, Combo* c) {
  RECT r = client_rect(h), b = button_rect(h);
  bool on = enabled(h);
  HBRUSH br = control_colors(h, dc, on ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC);
  RECT field{0, 0, b.left, r.bottom};
  FillRect(dc, &field, br);
  if (!c->edit) {
    /* The field is the font's cell plus 2 pixels above and below. The
    ** highlight and the focus frame take the outer pixel of that margin, so
    ** the frame runs round the cell and never over its top or bottom row,
    ** where accents, umlaut dots and descenders are drawn. */
    RECT inner = field;
    InflateRect(&inner, -1, -1);
    bool marked = c->focus && !c->popup && on;
    if (marked) {
      FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!on) {
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    std::string t = item_text(*c, c->list.cur);
    RECT text = inner;
    text.left += 2;
    text.right -= 1;
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (c->focus && !c->popup) DrawFocusRect(dc, &inner);
  }
  UINT state = DFCS_SCROLLDOWN | (c->button_down ? DFCS_PUSHED | DFCS_FLAT : 0u) | (on ? 0u : DFCS_INACTIVE);
  DrawFrameControl(dc, &b, DFC_SCROLL, state);
}

void drop_down(HWND h, Combo* c) {
  if (c->popup || !enabled(h)) return;
  notify(h, CBN_DROPDOWN);
  if (!(c = record_of<Combo>(h)) || c->popup) return;
  RECT wr;
  GetWindowRect(h, &wr);
  int ih = std::max(1, c->list.item_height);
  int n = std::max<int>(1, static_cast<int>(c->list.items.size()));
  /* The height left for the list, in whole items (at least one, at most all). */
  int avail = std::max(ih + 2, c->total_height - c->field_height);
  int height = (style_of(h) & CBS_NOINTEGRALHEIGHT) ? std::min(avail, n * ih + 2)
                                                    : std::clamp((avail - 2) / ih, 1, n) * ih + 2;
  int width = std::max<int>(c->dropped_width, wr.right - wr.left);
  int y = wr.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0) y = wr.top - height;
  c->popup = CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS,
                             wr.left, y, width, height, h, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE)), h);
  if (!c->popup) return;
  SendMessageA(c->popup, WM_SETFONT, static_cast<WPARAM>(SendMessageA(h, WM_GETFONT, 0, 0)), 0);
  list_select(c->popup, c->list, c->list.cur);
  ShowWindow(c->popup, SW_SHOWNA);
  SetCapture(c->popup);
  redraw(h);
}

void close_up(HWND h, Combo* c, bool keep) {
  if (!c->popup) return;
  HWND p = c->popup;
  c->popup = nullptr;
  c->button_down = false;
  if (GetCapture() == p) ReleaseCapture();
  DestroyWindow(p);
  if (!(c = record_of<Combo>(h))) return;
  if (!keep) list_select(nullptr, c->list, c->reported);
  show_selection(h, c);
  notify(h, keep ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!(c = record_of<Combo>(h))) return;
  notify(h, CBN_CLOSEUP);
  if (keep && (c = record_of<Combo>(h))) report_selection(h, c);
  redraw(h);
}

/* A selection step by a key, shown and reported at once. */
void key_select(HWND h, Combo* c, WPARAM vk) {
  if (list_key(c->popup, c->list, vk) == 1) {
    show_selection(h, c);
    report_selection(h, c);
  }
}

/* The keys of the combo box (also those its edit part hands on). */
bool combo_key(HWND h, Combo* c, UINT msg, WPARAM vk) {
  bool alt = msg == WM_SYSKEYDOWN;
  if (vk == VK_F4 && !alt) {
    if (c->popup) close_up(h, c, true);
    else drop_down(h, c);
    return true;
  }
  if (alt && (vk == VK_DOWN || vk == VK_UP)) {
    if (c->popup) close_up(h, c, true);
    else drop_down(h, c);
    return true;
  }
  if (alt) return false;
  if (c->popup && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    close_up(h, c, vk == VK_RETURN);
    return true;
  }
  if (vk == VK_DOWN && c->extended_ui && !c->popup) {
    drop_down(h, c);
    return true;
  }
  bool nav = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
             (!c->edit && (vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT));
  if (!nav) return false;
  key_select(h, c, vk == VK_LEFT ? WPARAM{VK_UP} : vk == VK_RIGHT ? WPARAM{VK_DOWN} : vk);
  return true;
}

void focus_in(HWND h, Combo* c) {
  if (c->focus) return;
  c->focus = true;
  redraw(h);
  notify(h, CBN_SETFOCUS);
}

void focus_out(HWND h, Combo* c) {
  HWND f = GetFocus();
  if (!c->focus || f == h || (c->edit && f == c->edit)) return;
  c->focus = false;
  close_up(h, c, false);
  if (!(c = record_of<Combo>(h))) return;
  redraw(h);
  notify(h, CBN_KILLFOCUS);
}

/* The CB_ messages that are the list's LB_ ones. */
UINT list_equivalent(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    case CB_GETHORIZONTALEXTENT: return LB_GETHORIZONTALEXTENT;
    case CB_SETHORIZONTALEXTENT: return LB_SETHORIZONTALEXTENT;
  }
  return 0;
}

LRESULT combo_message(HWND h, Combo* c, UINT msg, WPARAM wp, LPARAM lp) {
  if (UINT lb = list_equivalent(msg)) {
    int before = c->list.cur;
    LRESULT r = list_message(c->popup, c->list, lb, wp, lp);
    if (c->list.cur != before) {
      c->reported = c->list.cur;
      if (!c->edit) show_selection(h, c);
    }
    return r;
  }
  switch (msg) {
    case CB_RESETCONTENT:
      list_message(c->popup, c->list, LB_RESETCONTENT, 0, 0);
      c->reported = -1;
      if (c->edit) set_edit_text(c, "");
      show_selection(h, c);
      return CB_OKAY;
    case CB_SETCURSEL:
    case CB_SELECTSTRING: {
      int i = msg == CB_SETCURSEL ? static_cast<int>(static_cast<intptr_t>(wp))
                                  : static_cast<int>(list_message(nullptr, c->list, LB_FINDSTRING, wp, lp));
      if (msg == CB_SELECTSTRING && i < 0) return CB_ERR;
      list_select(c->popup, c->list, i);
      c->reported = c->list.cur;
      if (c->edit && c->list.cur < 0) set_edit_text(c, "");
      show_selection(h, c);
      return c->list.cur >= 0 ? c->list.cur : CB_ERR;
    }
    case CB_GETCURSEL: return c->list.cur;
    case CB_SHOWDROPDOWN:
      if (wp) drop_down(h, c);
      else close_up(h, c, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c->popup ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lp) return CB_ERR;
      RECT wr;
      GetWindowRect(h, &wr);
      *reinterpret_cast<RECT*>(lp) = RECT{wr.left, wr.top, std::max<LONG>(wr.right, wr.left + c->dropped_width),
                                          wr.top + std::max(c->total_height, c->field_height)};
      return TRUE;
    }
    case CB_LIMITTEXT:
      if (!c->edit) return CB_ERR;
      c->limit = static_cast<int>(wp);
      SendMessageA(c->edit, EM_LIMITTEXT, wp, 0);
      return TRUE;
    case CB_GETEDITSEL: {
      if (!c->edit) return CB_ERR;
      DWORD s = 0, e = 0;
      SendMessageA(c->edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
      if (wp) *reinterpret_cast<DWORD*>(wp) = s;
      if (lp) *reinterpret_cast<DWORD*>(lp) = e;
      return MAKELONG(s, e);
    }
    case CB_SETEDITSEL:
      if (!c->edit) return CB_ERR;
      SendMessageA(c->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lp))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(lp))));
      return TRUE;
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(static_cast<intptr_t>(wp)) == -1) return CB_OKAY;
      c->list.item_height = std::max(1, static_cast<int>(lp));
      c->list.own_height = true;
      return CB_OKAY;
    case CB_GETITEMHEIGHT:
      return static_cast<int>(static_cast<intptr_t>(wp)) == -1 ? c->field_height - 6 : std::max(1, c->list.item_height);
    case CB_SETEXTENDEDUI: c->extended_ui = wp != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return c->extended_ui ? TRUE : FALSE;
    case CB_GETDROPPEDWIDTH: return std::max<int>(c->dropped_width, client_rect(h).right);
    case CB_SETDROPPEDWIDTH: c->dropped_width = static_cast<int>(wp); return c->dropped_width;
  }
  return CB_ERR;
}

}  // namespace

HWND combo_of_edit(HWND edit) {
  HWND p = GetParent(edit);
  return p && GetDlgCtrlID(edit) == COMBO_EDIT_ID && combo_record(p) ? p : nullptr;
}

HWND combo_of_list(HWND h) {
  char cls[16] = {};
  if (!GetClassNameA(h, cls, sizeof cls) || strcasecmp(cls, "ComboLBox") != 0) return nullptr;
  List* l = record_of<List>(h);
  return l ? l->combo : nullptr;
}

bool combo_edit_key(HWND combo, UINT msg, WPARAM vk) {
  Combo* c = record_of<Combo>(combo);
  return c && combo_key(combo, c, msg, vk);
}

void combo_list_done(HWND combo, bool chosen) {
  if (Combo* c = record_of<Combo>(combo)) close_up(combo, c, chosen);
}

LRESULT combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Combo* c = record_for<Combo>(h, msg);
  if (!c) return DefWindowProcA(h, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      DWORD s = static_cast<DWORD>(cs->style);
      c->list.style = LBS_NOTIFY | ((s & CBS_SORT) ? LBS_SORT : 0) | ((s & CBS_DISABLENOSCROLL) ? LBS_DISABLENOSCROLL : 0);
      c->list.want_v = true;
      c->total_height = cs->cy;
      /* The frame is the combo box's own sunken edge; the scroll bar is the list's. */
      SetWindowLongPtrA(h, GWL_STYLE, s & ~(WS_BORDER | WS_VSCROLL | WS_HSCROLL));
      SetWindowLongPtrA(h, GWL_EXSTYLE, GetWindowLongPtrA(h, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
      break;
    }
    case WM_CREATE: {
      if (has_edit(h)) {
        DWORD s = style_of(h);
        DWORD es = WS_CHILD | WS_VISIBLE | ((s & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                   ((s & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((s & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        c->edit = CreateWindowExA(0, "Edit", "", es, 0, 0, 10, 10, h,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(COMBO_EDIT_ID)),
                                  reinterpret_cast<const CREATESTRUCTA*>(lp)->hInstance, nullptr);
        if (!c->edit) return -1;
        if (!enabled(h)) EnableWindow(c->edit, FALSE);
      }
      fit_height(h, c);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      WINDOWPOS* p = reinterpret_cast<WINDOWPOS*>(lp);
      if (!(p->flags & SWP_NOSIZE) && !c->resizing && p->cy != c->field_height && c->field_height > 0) {
        c->total_height = p->cy;
        p->cy = c->field_height;
      }
      return 0;
    }
    case WM_SIZE: layout_parts(h, c); return 0;
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { paint(h, dc, c); });
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      DefWindowProcA(h, msg, wp, 0);
      if (c->edit) SendMessageA(c->edit, WM_SETFONT, wp, lp);
      fit_height(h, c);
      if (lp) redraw(h);
      return 0;
    case WM_DESTROY:
      if (HWND p = c->popup) {
        /* The pop-up belongs to the top-level window: it goes with the combo box. */
        c->popup = nullptr;
        if (GetCapture() == p) ReleaseCapture();
        DestroyWindow(p);
      }
      return 0;
    case WM_ENABLE:
      if (c->edit) EnableWindow(c->edit, wp != 0);
      if (!wp) close_up(h, c, false);
      redraw(h);
      return 0;
    case WM_GETDLGCODE: {
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      LRESULT r = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (c->popup && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        r |= DLGC_WANTMESSAGE;
      return r;
    }
    case WM_SETFOCUS:
      if (c->edit) {
        SetFocus(c->edit);
        if ((c = record_of<Combo>(h)) && c->edit) SendMessageA(c->edit, EM_SETSEL, 0, -1);
        return 0;
      }
      focus_in(h, c);
      return 0;
    case WM_KILLFOCUS: focus_out(h, c); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      if (!(c = record_of<Combo>(h))) return 0;
      RECT b = button_rect(h);
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (!c->edit || PtInRect(&b, p)) {
        c->button_down = true;
        drop_down(h, c);
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (combo_key(h, c, msg, wp)) return 0;
      break;
    case WM_CHAR:
      if (!c->edit && wp >= 0x20) {
        int i = list_find_char(c->list, static_cast<unsigned char>(wp));
        if (i >= 0) {
          list_select(c->popup, c->list, i);
          show_selection(h, c);
          report_selection(h, c);
        }
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (c->popup) SendMessageA(c->popup, msg, wp, lp);
      else if (c->focus) key_select(h, c, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lp) == c->edit && c->edit) {
        switch (HIWORD(wp)) {
          case EN_SETFOCUS: focus_in(h, c); break;
          case EN_KILLFOCUS: focus_out(h, c); break;
          case EN_UPDATE:
            if (!c->setting_text) notify(h, CBN_EDITUPDATE);
            break;
          case EN_CHANGE: {
            std::string t = window_text(c->edit);
            sync_window_text(h, t);
            if (c->popup) {
              int i = static_cast<int>(list_message(nullptr, c->list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(t.c_str())));
              if (i >= 0) list_select(c->popup, c->list, i);
            }
            if (!c->setting_text) notify(h, CBN_EDITCHANGE);
            break;
          }
        }
      }
      return 0;
    case WM_SETTEXT: {
      const char* t = reinterpret_cast<const char*>(lp);
      if (c->edit) {
        set_edit_text(c, t ? t : "");
        return TRUE;
      }
      int i = static_cast<int>(list_message(nullptr, c->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lp));
      if (i < 0) return CB_ERR;
      list_select(c->popup, c->list, i);
      c->reported = i;
      show_selection(h, c);
      return TRUE;
    }
    case WM_GETTEXT: {
      std::string t = shown_text(h, *c);
      if (!lp || wp == 0) return 0;
      size_t n = std::min<size_t>(t.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), t.data(), n);
      reinterpret_cast<char*>(lp)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(shown_text(h, *c).size());
  }
  if (msg >= CB_GETEDITSEL && msg <= CB_SETDROPPEDWIDTH) return combo_message(h, c, msg, wp, lp);
  return DefWindowProcA(h, msg, wp, lp);
}

/* ---------------------------------------------------------------- the pop-up list */

namespace {
/* The item under the pointer becomes the marked one; false when the
** pointer is outside the list's client area. */
bool mark_at(HWND h, List& l, LPARAM lp) {
  RECT r = client_rect(h);
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (!PtInRect(&r, p)) return false;
  int i = list_item_at(h, l, p.y);
  if (i >= 0) list_select(h, l, i);
  return true;
}
}  // namespace

LRESULT combo_list_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    HWND combo = static_cast<HWND>(reinterpret_cast<const CREATESTRUCTA*>(lp)->lpCreateParams);
    Combo* c = record_of<Combo>(combo);
    if (!c) return FALSE;
    c->list.combo = combo;
    set_record(h, &c->list);
    return DefWindowProcA(h, msg, wp, lp);
  }
  List* l = record_of<List>(h);
  if (msg == WM_NCDESTROY) set_record(h, nullptr);
  if (!l || msg == WM_NCDESTROY) return DefWindowProcA(h, msg, wp, lp);
  HWND combo = l->combo;
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: mark_at(h, *l, lp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (mark_at(h, *l, lp)) return 0;
      POINT s{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(h, &s);
      RECT wr;
      GetWindowRect(h, &wr);
      if (PtInRect(&wr, s)) {
        /* The pop-up's own scroll bar. */
        int hit = static_cast<int>(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y)));
        return DefWindowProcA(h, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(s.x, s.y));
      }
      GetWindowRect(combo, &wr);
      combo_list_done(combo, PtInRect(&wr, s) != FALSE);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (Combo* c = record_of<Combo>(combo); c && c->button_down) {
        c->button_down = false;
        redraw(combo);
      }
      RECT r = client_rect(h);
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (PtInRect(&r, p) && list_item_at(h, *l, p.y) >= 0) combo_list_done(combo, true);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != h) combo_list_done(combo, false);
      return 0;
  }
  LRESULT r;
  if (list_window_message(h, *l, msg, wp, lp, &r)) return r;
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_combo(HWND h, std::string& out) {
  Combo* c = record_of<Combo>(h);
  if (!c) return;
  out += has_edit(h) ? " kind combobox dropdown" : " kind combobox dropdownlist";
  describe_list(c->list, out);
  if (c->popup) out += " dropped";
}

}  // namespace controls
}  // namespace win
