/*
** Resource dialogs used as masks: the dialog procedure and the hooks.
**
** Method. While _windlg waits for keys, the user works in the dialog's
** controls. The procedure follows the focus at the start of every message
** (a control that newly has the focus becomes the slot's focused control
** and posts its focus macro), writes each change of a control back into
** its variable or file field at once, and posts the control's change
** macro. Macros run from posted private messages, so they run after the
** message that caused them, with the keyboard hooks removed; a busy
** counter keeps focus changes during a macro from starting further focus
** macros. The key hook turns Esc and the function keys into keys of the
** key queue, which the key loop of _windlg reads; the message filter makes
** the dialogs below the current window level unusable while a higher
** level is open.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/buttonbar.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/resdlg.h"

using namespace win;

namespace zolm {

namespace {

constexpr int kF12 = 1134;

HHOOK g_taste = nullptr, g_filter = nullptr;
HWND g_letzte_rechts = nullptr; /* a right click already handed on */

int macro_vor(const DlgSlot& s, int i) { return dlg_zahl(s, i, 2, 3); }
int macro_nach(const DlgSlot& s, int i) { return dlg_zahl(s, i, 5, 3); }
bool ist_edit(const DlgSlot& s, int i) { return dlg_art(s, i) == 'E' || dlg_art(s, i) == 'M'; }

/* The caret column + 1 of an edit control. */
int caret_spalte(HWND c) {
  DWORD von = 0, bis = 0;
  SendMessageA(c, EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  return static_cast<int>(bis) + 1;
}

/* Writes a control's text (code page 1252) back into its variable: H by
** string assignment, D with the field's own length; others nothing. */
void zurueckschreiben(DlgSlot& s, int i, const std::string& ansi) {
  STRING var = s.dlgvar ? s.dlgvar[i] : nullptr;
  if (!var) return;
  std::string oem = nach_oem(ansi);
  struct string t{static_cast<int>(oem.size()), static_cast<int>(oem.size()), oem.data()};
  const char b = dlg_spalte(s, i, 15);
  if (b == 'H') __zuwh(var, &t);
  else if (b == 'D') __zuwa(var, var->len, &t);
}

std::string listen_text(HWND c, bool combo) {
  const LRESULT n = SendMessageA(c, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  if (n < 0) return std::string();
  const LRESULT len = SendMessageA(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(n), 0);
  if (len < 0) return std::string();
  std::string t(static_cast<size_t>(len) + 1, '\0');
  SendMessageA(c, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(t.data()));
  t.resize(std::strlen(t.c_str()));
  return t;
}

void aender_macro_posten(DlgSlot& s, int i) {
  const int m = macro_nach(s, i);
  if (s.modus == 1 && m > 0) PostMessageA(s.hwnd, DLG_AENDER_MACRO, static_cast<WPARAM>(m), 0);
}

/* WM_COMMAND from control i: the value written back, then its macro. */
void befehl(DlgSlot& s, int i, int code) {
  HWND c = dlg_control(s, i);
  if (!c) return;
  switch (dlg_art(s, i)) {
    case 'C':
      zurueckschreiben(s, i, std::string(1, static_cast<char>(SendMessageA(c, BM_GETCHECK, 0, 0) == 1 ? zo_check_y
                                                                                                        : zo_check_n)));
      break;
    case 'E':
    case 'M':
      if (code != EN_CHANGE || edit_fuellen) return;
      zurueckschreiben(s, i, fenster_text(c));
      edit_spalte = caret_spalte(c);
      break;
    case 'L':
      if (code != LBN_SELCHANGE) return;
      if (SendMessageA(c, LB_GETCURSEL, 0, 0) >= 0) zurueckschreiben(s, i, listen_text(c, false));
      break;
    case 'O':
      if (code == CBN_SELCHANGE) {
        if (SendMessageA(c, CB_GETCURSEL, 0, 0) >= 0) zurueckschreiben(s, i, listen_text(c, true));
      } else if (code == CBN_EDITCHANGE) {
        zurueckschreiben(s, i, fenster_text(c));
      } else {
        return;
      }
      break;
    case 'R':
      zurueckschreiben(s, i, std::string(1, dlg_spalte(s, i, 1)));
      break;
    default: break;
  }
  aender_macro_posten(s, i);
}

/* A scroll bar with a fill value "min;max[;page]". */
void scrollen(DlgSlot& s, HWND c, int code, int daumen) {
  int i = 0;
  for (int n = 1; n <= s.anz; ++n)
    if (dlg_control(s, n) == c) i = n;
  STRING f = i && s.fuellvar ? s.fuellvar[i] : nullptr;
  if (!f || !f->p) return;
  const std::string t(f->p, static_cast<size_t>(std::max(0, f->len)));
  const size_t p1 = t.find(';');
  const size_t p2 = p1 == std::string::npos ? p1 : t.find(';', p1 + 1);
  const int lo = std::atoi(t.c_str());
  const int hi = p1 == std::string::npos ? 0 : std::atoi(t.c_str() + p1 + 1);
  const int seite = p2 == std::string::npos ? 0 : std::atoi(t.c_str() + p2 + 1);
  int pos = GetScrollPos(c, SB_CTL);
  switch (code) {
    case SB_LINEUP: pos = std::max(lo, pos - 1); break;
    case SB_LINEDOWN: pos = std::min(hi, pos + 1); break;
    case SB_PAGEUP: pos = std::max(lo, pos - seite); break;
    case SB_PAGEDOWN: pos = std::min(hi, pos + seite); break;
    case SB_TOP: pos = lo; break;
    case SB_BOTTOM: pos = hi; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = daumen; break;
    default: return;
  }
  SetScrollPos(c, SB_CTL, pos, TRUE);
  zurueckschreiben(s, i, std::to_string(pos));
  aender_macro_posten(s, i);
}

/* Focus tracking at the start of every message. */
void fokus_folgen(DlgSlot& s) {
  const int f = dlg_focused_control(s);
  if (f <= 0 || f == s.fokus) return;
  if (s.fokus > 0 && ist_edit(s, s.fokus)) edit_spalte = caret_spalte(dlg_control(s, s.fokus));
  if (s.busy != 0) return;
  s.fokus = f;
  dlg_kontrolle = dlg_zahl(s, f, 8, 6);
  PostMessageA(s.hwnd, s.modus == 2 ? DLG_RAHMEN : DLG_ICONS, 0, 0);
  if (s.modus == 1 && macro_vor(s, f) > 0) {
    ++s.busy;
    PostMessageA(s.hwnd, DLG_FOKUS_MACRO, static_cast<WPARAM>(macro_vor(s, f)), 0);
  }
}

/* Messages 1224, 1227 and 1231: a macro of the program. */
void macro_laufen(DlgSlot& s, UINT m, int n) {
  if (m != DLG_FOKUS_MACRO) ++s.busy;
  if (m == DLG_TASTEN_MACRO && s.fokus > 0 && ist_edit(s, s.fokus)) s.spalte = caret_spalte(dlg_control(s, s.fokus));
  HWND vorher = GetFocus();
  dlg_sonder_icons(false);
  disp = 0;
  dlg_hooks_off();
  if (s.sprung) *s.sprung = 0;
  if (s.nextfld) *s.nextfld = 0;
  if (s.macros) s.macros(n);
  /* The dialog may have gone while the macro ran (it closed every window). */
  if (!IsWindow(s.hwnd)) return;
  dlg_hooks_on();
  dlg_sonder_icons(true);
  if (disp) dlg_fuellen(s);
  const bool sprung = s.sprung && *s.sprung == 1;
  if (!sprung && vorher) PostMessageA(s.hwnd, DLG_FOKUS_ZURUECK, reinterpret_cast<WPARAM>(vorher), 0);
  if (s.modus == 2) {
    PostMessageA(s.hwnd, DLG_RAHMEN, 0, 0);
    PostMessageA(s.hwnd, DLG_ICONS, 0, 0);
  }
  int naechstes = 0;
  if (sprung) {
    if (s.mnr && *s.mnr != 0) naechstes = s.fenr ? *s.fenr : 0;
    else tast_code(27);
  }
  if (m == DLG_TASTEN_MACRO) {
    s.busy = std::max(0, s.busy - 1);
    if (s.fokus > 0 && ist_edit(s, s.fokus)) {
      HWND c = dlg_control(s, s.fokus);
      SendMessageA(c, EM_SETSEL, static_cast<WPARAM>(std::max(0, s.spalte - 1)), std::max(0, s.spalte - 1));
      SendMessageA(c, EM_SCROLLCARET, 0, 0);
    }
  } else {
    PostMessageA(s.hwnd, DLG_BUSY_AB, 0, 0);
  }
  if (naechstes > 0 && naechstes <= s.anz)
    PostMessageA(s.hwnd, DLG_FOKUS_SETZEN, reinterpret_cast<WPARAM>(dlg_control(s, naechstes)), ist_edit(s, naechstes));
}

/* The window the test display's frame is drawn on: the nearest dialog
** level at or below the current level (its number in *ebene). */
HWND rahmen_fenster(DlgSlot& s, int* ebene) {
  int L = wtiefe;
  while (L > 0 && !resource_dialog(L)) --L;
  if (ebene) *ebene = L;
  return wlevel[L].hwnd ? wlevel[L].hwnd : s.hwnd;
}

/* The frame drawn last is inverted back and forgotten. */
void rahmen_weg(DlgSlot& s) {
  if (s.rahmen) {
    const RECT& r = s.rahmen_rect;
    __drag_rect_pixel(rahmen_fenster(s, nullptr), r.top, r.left, r.bottom, r.right);
  }
  s.rahmen = false;
}

/* Message 1228 (test display): an XOR frame around the focused control. */
void rahmen(DlgSlot& s) {
  if (s.modus != 2) return;
  int L = 0;
  HWND ziel = rahmen_fenster(s, &L);
  if (L == wtiefe && GetActiveWindow() != s.hwnd) {
    PostMessageA(s.hwnd, DLG_AKTIVIEREN, 0, 0);
    return;
  }
  HWND f = GetFocus();
  while (f && GetParent(f) && GetParent(f) != s.hwnd) f = GetParent(f);
  if (!f || GetParent(f) != s.hwnd) return;
  RECT r{};
  GetWindowRect(f, &r);
  rahmen_weg(s);
  __drag_rect_pixel(ziel, r.top, r.left, r.bottom, r.right);
  s.rahmen = true;
  s.rahmen_rect = r;
}

LRESULT taste_proc(int code, WPARAM wp, LPARAM lp) { return __dlg_taste(code, wp, lp); }
LRESULT filter_proc(int code, WPARAM wp, LPARAM lp) { return __dlg_nachricht(code, wp, lp); }

}  // namespace

int dlg_focused_control(const DlgSlot& s) {
  HWND f = GetFocus();
  for (int i = 1; i <= s.anz && f; ++i) {
    HWND c = dlg_control(s, i);
    if (c && (c == f || IsChild(c, f))) return i;
  }
  return 0;
}

void dlg_focus(HWND w) {
  if (!w) return;
  SetFocus(w);
  HWND d = GetParent(w);
  if (d && dlg_slot(d)) PostMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(w), 1);
}

void dlg_icons(DlgSlot& s) {
  const bool datei = s.fokus > 0 && dlg_spalte(s, s.fokus, 15) == 'D';
  for (int slot = 1; slot <= 24; ++slot) {
    const int fn = funktion_von(slot);
    if (fn != 3 && fn != 4) continue;
    const std::string neu = datei ? "@F" + std::to_string(fn) + ".ICO" : "@LEER.ICO";
    TastenKnopf& k = tasten_knoepfe[slot];
    if (k.standard != neu) k.standard = neu, k.neu = 1;
  }
  if (s.funkte) __icons(0, 0, s.funkte);
  __anzeig_icons(0);
}

void dlg_hooks_on() {
  if (!g_taste) g_taste = SetWindowsHookExA(WH_KEYBOARD, taste_proc, instanz, 0);
  if (!g_filter) g_filter = SetWindowsHookExA(WH_SYSMSGFILTER, filter_proc, instanz, 0);
}

void dlg_hooks_off() {
  if (g_taste) UnhookWindowsHookEx(g_taste);
  if (g_filter) UnhookWindowsHookEx(g_filter);
  g_taste = g_filter = nullptr;
}

INT_PTR dlg_prozedur(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  DlgSlot* sp = dlg_slot(h);
  if (m == WM_INITDIALOG) return 1;
  if (!sp) return 0;
  DlgSlot& s = *sp;
  fokus_folgen(s);
  switch (m) {
    case DLG_FOKUS_MACRO:
    case DLG_AENDER_MACRO:
    case DLG_TASTEN_MACRO:
      macro_laufen(s, m, static_cast<int>(wp));
      return 1;
    case DLG_BUSY_AB:
      s.busy = std::max(0, s.busy - 1);
      return 1;
    case DLG_ICONS:
      dlg_icons(s);
      return 1;
    case DLG_RAHMEN:
      rahmen(s);
      return 1;
    case DLG_AKTIVIEREN:
      __wakt_post(wtiefe);
      return 1;
    case DLG_FOKUS_SETZEN: {
      HWND c = reinterpret_cast<HWND>(wp);
      dlg_focus(c);
      if (lp == 1) SendMessageA(c, EM_SETSEL, 0, -1);
      return 1;
    }
    case DLG_FOKUS_ZURUECK:
      if (GetFocus() != reinterpret_cast<HWND>(wp) && IsWindow(reinterpret_cast<HWND>(wp)))
        dlg_focus(reinterpret_cast<HWND>(wp));
      return 1;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && wlevel[wtiefe].hwnd != h) PostMessageA(h, DLG_AKTIVIEREN, 0, 0);
      return 0;
    case WM_PAINT:
      if (s.modus == 2) {
        s.rahmen = false;
        s.busy = 0;
        PostMessageA(h, DLG_RAHMEN, 0, 0);
      }
      return 0;
    case WM_CLOSE:
      tast_code(27);
      return 1;
    case WM_ACTIVATEAPP:
      if (wp) {
        dlg_hooks_on();
        if (s.modus == 2) s.busy = 0;
        if (wlevel[wtiefe].hwnd != h) PostMessageA(h, DLG_AKTIVIEREN, 0, 0);
      } else {
        dlg_hooks_off();
        if (s.modus == 2) {
          rahmen_weg(s);
          s.fokus = -1;
          s.busy = 1;
        }
      }
      return 0;
    case WM_MOUSEACTIVATE:
      /* Test display: a click into the dialog while a window opened from
      ** it is still on top asks that window to close (F12). */
      if (s.modus == 2 && wtiefe >= 1 && wlevel[wtiefe - 1].hwnd == h && resource_dialog(wtiefe - 1))
        tast_code(kF12);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lp) scrollen(s, reinterpret_cast<HWND>(lp), LOWORD(wp), static_cast<short>(HIWORD(wp)));
      return 1;
    case WM_COMMAND:
      if (s.modus == 2) return 0;
      for (int i = 1; i <= s.anz; ++i) {
        if (dlg_zahl(s, i, 8, 6) == static_cast<int>(LOWORD(wp))) {
          befehl(s, i, HIWORD(wp));
          break;
        }
      }
      return 1;
    default: return 0;
  }
}

/* The dialog key handler: 0 Enter, -1 Esc, 1..10 F1..F10, 11..20
** Shift+F1..F10. */
int dlg_key_hook(int n) {
  DlgSlot* s = dlg_aktuell();
  if (n == 0) {
    if (s && s->modus == 2) {
      const int i = dlg_focused_control(*s);
      if (i > 0) {
        dlg_kontrolle = dlg_zahl(*s, i, 8, 6);
        if (macro_nach(*s, i) > 0) {
          dlg_focus(dlg_control(*s, i));
          PostMessageA(s->hwnd, DLG_RAHMEN, 0, 0);
          PostMessageA(s->hwnd, DLG_AENDER_MACRO, static_cast<WPARAM>(macro_nach(*s, i)), 0);
        }
      }
    }
    return 0;
  }
  if (n == -1) {
    tast_code(27);
    return 1;
  }
  if (n >= 1 && n <= 10) tast_code(1058 + n);
  else if (n >= 11 && n <= 20) tast_code(1073 + n);
  return 1;
}

/* The dialog message filter: 1 passes the message on, 0 swallows it. */
int dlg_mouse_hook(HWND w, UINT m, WPARAM wp, MSG* msg) {
  DlgSlot* s = dlg_aktuell();
  const bool dialogebene = resource_dialog(wtiefe);
  if (s && s->modus == 2 && dialogebene && m == WM_LBUTTONDOWN) {
    for (int i = 1; i <= s->anz; ++i) {
      HWND c = dlg_control(*s, i);
      if (c && (c == w || IsChild(c, w)) && macro_nach(*s, i) > 0) {
        dlg_focus(c);
        PostMessageA(s->hwnd, DLG_RAHMEN, 0, 0);
        PostMessageA(s->hwnd, DLG_AENDER_MACRO, static_cast<WPARAM>(macro_nach(*s, i)), 0);
        return 0;
      }
    }
  }
  if (m == WM_RBUTTONUP) g_letzte_rechts = nullptr;
  HWND oben = wlevel[wtiefe].hwnd;
  if (!dialogebene && wlevel[wtiefe].eingabe_art != 5) {
    if (oben && GetActiveWindow() != oben) __win_activate(wtiefe);
    if (w == oben) return 1;
  }
  if (dialogebene && oben && (w == oben || IsChild(oben, w))) {
    if (m == WM_RBUTTONDOWN && g_letzte_rechts != w) {
      g_letzte_rechts = w;
      if (msg) wm_maus(w, wp, msg->lParam, 2);
      return 0;
    }
    return 1;
  }
  for (int n = 1; n <= dlg_anzahl; ++n) {
    HWND d = dlg_slots[n].hwnd;
    if (d && d != oben && (w == d || IsChild(d, w))) {
      if (m == WM_PAINT) return 1;
      __win_activate(wtiefe);
      return 0;
    }
  }
  return 1;
}

}  // namespace zolm
