/*
** The keyboard part of the dialog manager: moving the focus between the
** controls of a window with Tab, Shift+Tab and the arrow keys, Enter for
** the default push button, Esc for IDCANCEL, "&" mnemonics; and the small
** helpers that address a window's controls by id.
**
** Order: the tab order is the order in which the controls were made
** (oldest first), descending into children that have WS_EX_CONTROLPARENT.
** A group starts at a control with WS_GROUP and runs to the next one.
** Every control decides through WM_GETDLGCODE which keys it keeps.
*/
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

/* The controls of dlg in tab order. */
void collect(HWND parent, std::vector<HWND>& out) {
  std::vector<HWND> kids;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  /* The window list is newest first; the tab order is oldest first. */
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (GetWindowLongPtrA(*it, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) collect(*it, out);
    else out.push_back(*it);
  }
}

std::vector<HWND> controls_of(HWND dlg) {
  std::vector<HWND> v;
  collect(dlg, v);
  return v;
}

/* The control of dlg that h is or lies in (a combo box for its edit part). */
HWND control_of(HWND dlg, HWND h) {
  while (h && h != dlg) {
    HWND p = GetParent(h);
    if (p == dlg || (p && (GetWindowLongPtrA(p, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))) return h;
    h = p;
  }
  return nullptr;
}

bool usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

LRESULT code_of(HWND h, const MSG* m) { return SendMessageA(h, WM_GETDLGCODE, m ? m->wParam : 0, reinterpret_cast<LPARAM>(m)); }

/* Focus to a control as the dialog manager gives it: an edit gets its
** whole text selected. */
void focus_control(HWND h) {
  if (!h) return;
  SetFocus(h);
  HWND f = GetFocus();
  if (f && (code_of(f, nullptr) & DLGC_HASSETSEL)) SendMessageA(f, EM_SETSEL, 0, -1);
}

HWND default_button(HWND dlg) {
  LRESULT r = SendMessageA(dlg, DM_GETDEFID, 0, 0);
  if (HIWORD(r) == DC_HASDEFID) return GetDlgItem(dlg, LOWORD(r));
  for (HWND c : controls_of(dlg))
    if (code_of(c, nullptr) & DLGC_DEFPUSHBUTTON) return c;
  return nullptr;
}

void command(HWND dlg, int id, HWND ctl) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

/* A control with the mnemonic ch: a button is clicked (a group box or a
** static passes the focus to the next control); true when one was found. */
bool mnemonic(HWND dlg, HWND focus, unsigned char ch) {
  ch = upper_1252(ch);
  std::vector<HWND> list = controls_of(dlg);
  if (list.empty()) return false;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == focus) start = i + 1;
  for (size_t k = 0; k < list.size(); ++k) {
    HWND c = list[(start + k) % list.size()];
    if (!usable(c)) continue;
    LRESULT code = code_of(c, nullptr);
    if (code & DLGC_STATIC) {
      if (style_of(c) & SS_NOPREFIX) {
        char cls[16] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (strcasecmp(cls, "Static") == 0) continue;
      }
    } else if (!(code & DLGC_BUTTON)) {
      continue;
    }
    if (mnemonic_of(window_text(c)) != ch) continue;
    if (code & DLGC_STATIC) {
      focus_control(GetNextDlgTabItem(dlg, c, FALSE));
    } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessageA(c, BM_CLICK, 0, 0);
    } else {
      SetFocus(c);
      SendMessageA(c, BM_CLICK, 0, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

}  // namespace controls

using namespace controls;

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> list = controls_of(dlg);
  const int n = static_cast<int>(list.size());
  if (!n) return nullptr;
  ctl = control_of(dlg, ctl);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == ctl) at = i;
  int step = previous ? -1 : 1;
  if (at < 0) at = previous ? 0 : n - 1;
  for (int k = 1; k <= n; ++k) {
    HWND c = list[static_cast<size_t>(((at + step * k) % n + n) % n)];
    if (usable(c) && (style_of(c) & WS_TABSTOP)) return c;
  }
  return ctl;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> list = controls_of(dlg);
  const int n = static_cast<int>(list.size());
  ctl = control_of(dlg, ctl);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == ctl) at = i;
  if (at < 0) return n ? list[0] : nullptr;
  /* The group: from its WS_GROUP control to the one before the next. */
  int first = at;
  while (first > 0 && !(style_of(list[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(style_of(list[static_cast<size_t>(last) + 1]) & WS_GROUP)) ++last;
  int size = last - first + 1;
  for (int k = 1; k < size; ++k) {
    int i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
    if (usable(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
  }
  return ctl;
}

BOOL IsDialogMessageA(HWND dlg, MSG* m) {
  if (!m || !dlg || !m->hwnd || (m->hwnd != dlg && !IsChild(dlg, m->hwnd))) return FALSE;
  if (CallMsgFilterA(m, MSGF_DIALOGBOX)) return TRUE;
  HWND focus = m->hwnd;
  switch (m->message) {
    case WM_KEYDOWN: {
      LRESULT code = code_of(focus, m);
      if (code & DLGC_WANTMESSAGE) break;
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      switch (m->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          focus_control(GetNextDlgTabItem(dlg, focus, shift));
          return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          HWND next = GetNextDlgGroupItem(dlg, focus, m->wParam == VK_LEFT || m->wParam == VK_UP);
          if (!next || next == control_of(dlg, focus)) return TRUE;
          focus_control(next);
          if (code_of(next, nullptr) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
          return TRUE;
        }
        case VK_RETURN: {
          HWND ctl = control_of(dlg, focus);
          if (ctl && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(ctl)) {
            SendMessageA(ctl, BM_CLICK, 0, 0);
            return TRUE;
          }
          HWND def = default_button(dlg);
          if (def && !IsWindowEnabled(def)) return TRUE;
          command(dlg, def ? GetDlgCtrlID(def) : IDOK, def);
          return TRUE;
        }
        case VK_ESCAPE: command(dlg, IDCANCEL, GetDlgItem(dlg, IDCANCEL)); return TRUE;
      }
      break;
    }
    case WM_CHAR: {
      LRESULT code = code_of(focus, m);
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
      if (m->wParam >= 0x20 && mnemonic(dlg, control_of(dlg, focus), static_cast<unsigned char>(m->wParam))) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (mnemonic(dlg, control_of(dlg, focus), static_cast<unsigned char>(m->wParam))) return TRUE;
      break;
  }
  TranslateMessage(m);
  DispatchMessageA(m);
  return TRUE;
}

BOOL MapDialogRect(HWND dlg, RECT* r) {
  if (!r || !IsWindow(dlg)) return FALSE;
  int bx, by;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0));
  if (font) {
    HDC dc = GetDC(dlg);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    bx = base_unit_width(dc);
    by = tm.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(dlg, dc);
  } else {
    LONG u = GetDialogBaseUnits();
    bx = LOWORD(u);
    by = HIWORD(u);
  }
  r->left = MulDiv(r->left, bx, 4);
  r->right = MulDiv(r->right, bx, 4);
  r->top = MulDiv(r->top, by, 8);
  r->bottom = MulDiv(r->bottom, by, 8);
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SendMessageA(c, msg, wp, lp) : 0;
}

BOOL SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dlg, int id, LPSTR out, int size) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    if (out && size > 0) out[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(c, out, size));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed) {
  char buf[16];
  if (is_signed) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dlg, id, buf);
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL is_signed) {
  char buf[32] = {};
  if (ok) *ok = FALSE;
  if (!GetDlgItemTextA(dlg, id, buf, sizeof buf)) return 0;
  char* end = nullptr;
  const char* p = buf;
  while (*p == ' ') ++p;
  long long v = std::strtoll(p, &end, 10);
  while (end && *end == ' ') ++end;
  if (end == p || (end && *end) || (!is_signed && (v < 0 || v > 0xFFFFFFFFLL)) ||
      (is_signed && (v < INT32_MIN || v > INT32_MAX)))
    return 0;
  if (ok) *ok = TRUE;
  return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessageA(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessageA(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

}  // namespace win
