/*
** Contents of the mask controls: values between the field variables and
** the controls, the list statements, the edit selection that the field
** loop keeps, tab stops and horizontal extents of list boxes, and the
** scroll events of scroll-bar fields.
**
** A control's value lives in its field variable (code page 850); the
** control shows it (code page 1252). The field display writes variables
** into controls (direction 1); a change the user makes is read back
** (direction 0) when its notification reaches the field editor. A field
** bound to a file field (descriptor column 26 "D") has a fixed-length
** buffer: a value read back is written into its characters, padded with
** blanks, and never changes its length.
**
** While the run time fills an edit it sets edit_fuellen, so that the
** change notification the edit sends is not taken for user input.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int edit_fuellen = 0;
int edit_spalte = 1;

namespace {

/* The field number and descriptor of a position. */
const char* desc_von(int position, char** feldatt, int* frf, int* feld) {
  if (!feldatt || position < 1) return nullptr;
  const int n = frf ? frf[position] : position;
  if (feld) *feld = n;
  return n > 0 ? feldatt[n] : nullptr;
}

/* A value read from a control goes into its variable: into the characters
** of a file field's fixed buffer, or as the string's new value. */
void wert_schreiben(const char* desc, char* var, const std::string& oem) {
  if (!var) return;
  STRING s = als_string(var);
  if (d_zeichen(desc, 26) == 'D') {
    for (int i = 0; i < s->len; ++i) s->p[i] = i < static_cast<int>(oem.size()) ? oem[static_cast<size_t>(i)] : ' ';
    return;
  }
  zolm::assign_text(s, oem.data(), static_cast<int>(oem.size()));
}

std::string ohne_blanks(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

/* The text of item i of a list or combo box (code page 1252). */
std::string item_text(HWND w, bool combo, int i) {
  const int n = static_cast<int>(SendMessageA(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
  if (n < 0) return std::string();
  std::string t(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(w, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
  t.resize(std::strlen(t.c_str()));
  return t;
}

int item_anzahl(HWND w, bool combo) {
  return static_cast<int>(SendMessageA(w, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

/* The list or combo box of a field of the current mask, for the list
** statements: null unless the mask is the current one and its level has
** controls. */
ctl_satz* listen_satz(int mnr, int mask, int field, char** feldatt, int* frf, int feldmax) {
  if (mask != mnr || !ctl_kopf(wtiefe) || field < 1 || field > feldmax) return nullptr;
  ctl_satz* c = ctl_von_position(field, feldatt, frf);
  return c && c->hwnd && (c->art == 'L' || c->art == 'I') ? c : nullptr;
}

namespace {

bool extent_flag(const ctl_satz* c) {
  return c->art == 'I' && a_laenge(c->attr) >= 5 && a_ja(c->attr, 4);
}

}  // namespace

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- lists */

/* Exchanges the value of a list or combo box with its field variable:
** direction 0 control to variable, 1 variable to control. */
int __list_select(int level, int direction, int position, char** feldatt, char* value, int* frf) {
  int feld = 0;
  const char* d = desc_von(position, feldatt, frf, &feld);
  ctl_satz* c = d ? ctl_nummer(level, __ctl_index(position, feldatt, frf)) : nullptr;
  if (!c || !c->hwnd || !value) return 1;
  const bool combo = d_art(d) == 'L';
  HWND w = c->hwnd;
  DWORD sel = 0;
  if (combo && c->combo_edit) sel = static_cast<DWORD>(SendMessageA(w, CB_GETEDITSEL, 0, 0));
  if (direction == 0) {
    std::string t;
    bool da = false;
    if (combo) {
      const int i = static_cast<int>(SendMessageA(w, CB_GETCURSEL, 0, 0));
      if (c->combo_edit) {
        t = fenster_text(w);
        da = true;
      } else if (i >= 0) {
        t = item_text(w, true, i);
        da = true;
      }
    } else {
      const int i = static_cast<int>(SendMessageA(w, LB_GETCURSEL, 0, 0));
      if (i >= 0 && SendMessageA(w, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
        t = item_text(w, false, i);
        da = true;
      }
    }
    if (da) wert_schreiben(d, value, nach_oem(t));
  } else {
    const std::string t = ohne_blanks(nach_ansi(zolm::text_of(als_string(value))));
    if (combo && c->combo_edit) {
      edit_fuellen = 1;
      SetWindowTextA(w, t.c_str());
      edit_fuellen = 0;
    }
    const int n = item_anzahl(w, combo);
    int treffer = -1;
    for (int i = 0; i < n && treffer < 0; ++i) {
      const int len = static_cast<int>(SendMessageA(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      if (len > static_cast<int>(t.size())) continue;
      if (item_text(w, combo, i) == t) treffer = i;
    }
    if (combo) {
      if (treffer >= 0 && SendMessageA(w, CB_GETCURSEL, 0, 0) != treffer) SendMessageA(w, CB_SETCURSEL, static_cast<WPARAM>(treffer), 0);
    } else if (a_laenge(c->attr) >= 32 && a_ja(c->attr, 31)) {
      if (treffer >= 0) SendMessageA(w, LB_SELITEMRANGE, TRUE, MAKELPARAM(treffer, treffer));
      else SendMessageA(w, LB_SETSEL, FALSE, -1);
    } else if (SendMessageA(w, LB_GETCURSEL, 0, 0) != treffer) {
      SendMessageA(w, LB_SETCURSEL, static_cast<WPARAM>(treffer), 0);
    }
  }
  if (combo && c->combo_edit) SendMessageA(w, CB_SETEDITSEL, 0, static_cast<LPARAM>(sel));
  (void)feld;
  return 1;
}

/* The horizontal extent of a list box: the widest entry, tabs counted in
** whole tab widths (mode 1: with a text being added; mode 2: without the
** entry index being deleted). The extent kept is the widest entry so far,
** so an entry added only widens it, and only the widest entry going makes
** the others be measured again (a list of 1000 lines that gains and loses
** one a time measures one or two texts, not all). */
int __lb_breite(int mode, int index, HWND list, const char* text, void* record) {
  ctl_satz* c = static_cast<ctl_satz*>(record);
  if (!list) return 1;
  HDC dc = GetDC(list);
  HFONT f = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  HGDIOBJ alt = SelectObject(dc, f ? f : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int avg = std::max<int>(1, tm.tmAveCharWidth);
  const int tabw = std::max(1, (c ? c->tab_breite : 8) * avg);
  auto breite = [&](const std::string& t) {
    int w = 0;
    size_t a = 0;
    for (;;) {
      const size_t tab = t.find('\t', a);
      SIZE s{0, 0};
      const std::string teil = t.substr(a, tab == std::string::npos ? std::string::npos : tab - a);
      if (!teil.empty()) GetTextExtentPoint32A(dc, teil.c_str(), static_cast<int>(teil.size()), &s);
      if (tab == std::string::npos) return w + s.cx + avg;
      w += std::max(1, (s.cx + tabw - 1) / tabw) * tabw;
      a = tab + 1;
    }
  };
  const int bisher = static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
  const int n = item_anzahl(list, false);
  int groesste = 0;
  bool alle = true;
  if (mode == 1 && text) {
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
    groesste = std::max(bisher, s.cx + avg);
    alle = false;
  } else if (mode == 2 && index >= 0 && index < n && breite(item_text(list, false, index)) < bisher) {
    groesste = bisher;
    alle = false;
  }
  if (alle) {
    groesste = 0;
    for (int i = 0; i < n; ++i) {
      if (mode == 2 && i == index) continue;
      groesste = std::max(groesste, breite(item_text(list, false, i)));
    }
  }
  SelectObject(dc, alt);
  ReleaseDC(list, dc);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(groesste), 0);
  return 1;
}

/* One tab stop every width characters of the list's font. */
int __lb_tabstops(void* record, int width) {
  ctl_satz* c = static_cast<ctl_satz*>(record);
  if (!c || !c->hwnd) return 0;
  c->tab_breite = width;
  HDC dc = GetDC(c->hwnd);
  HFONT f = reinterpret_cast<HFONT>(SendMessageA(c->hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ alt = SelectObject(dc, f ? f : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  ReleaseDC(c->hwnd, dc);
  c->tab_pixel = width * std::max<int>(1, tm.tmAveCharWidth);
  const int einheit = std::max(1, c->dlg_einheit);
  int stop = c->tab_pixel * 4 / einheit;
  return static_cast<int>(SendMessageA(c->hwnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)));
}

/* GR_ADDLISTBOX and its removal (mode 1 add, 2 remove; an empty text
** removes every item): 0 done, -1 not the current mask or no controls, -2
** adding failed or the text is not an item. */
int __gr_listbox_add(int mode, int mnr, int mask, int field, char** feldatt, char** feldvar, char** buttatt,
                     int feldmax, int* frf, STRING text) {
  (void)feldvar;
  (void)buttatt;
  ctl_satz* c = listen_satz(mnr, mask, field, feldatt, frf, feldmax);
  if (!c) return -1;
  const bool combo = c->art == 'L';
  HWND w = c->hwnd;
  const std::string t = nach_ansi(zolm::text_of(text));
  if (mode == 1) {
    if (extent_flag(c)) __lb_breite(1, -1, w, t.c_str(), c);
    const LRESULT r = SendMessageA(w, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    return r < 0 ? -2 : 0;
  }
  if (t.empty()) {
    for (int n = item_anzahl(w, combo); n > 0; --n) {
      if (n == 1 && extent_flag(c)) __lb_breite(2, 0, w, nullptr, c);
      SendMessageA(w, combo ? CB_DELETESTRING : LB_DELETESTRING, 0, 0);
    }
    return 0;
  }
  const int n = item_anzahl(w, combo);
  for (int i = 0; i < n; ++i) {
    const int len = static_cast<int>(SendMessageA(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    if (len > static_cast<int>(t.size()) || item_text(w, combo, i) != t) continue;
    if (extent_flag(c)) __lb_breite(2, i, w, nullptr, c);
    SendMessageA(w, combo ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    return 0;
  }
  return -2;
}

/* GR_GET_LISTBOX_ITEMS$: the items joined by the separator's first
** character (";" when empty), as a temporary (code page 850). */
STRING __gr_get_listbox_items(int mnr, int mask, int field, char** feldatt, char** feldvar, int feldmax, int* frf,
                              STRING separator) {
  (void)feldvar;
  ctl_satz* c = listen_satz(mnr, mask, field, feldatt, frf, feldmax);
  if (!c) return pnull;
  const char trenner = separator && separator->len > 0 ? separator->p[0] : ';';
  const bool combo = c->art == 'L';
  std::string alle;
  const int n = item_anzahl(c->hwnd, combo);
  for (int i = 0; i < n; ++i) {
    if (i > 0) alle += trenner;
    alle += item_text(c->hwnd, combo, i);
  }
  alle = nach_oem(alle);
  return zolm::make_temporary(alle.data(), static_cast<int>(alle.size()));
}

/* ---------------------------------------------------------------- edits */

/* The stream callback of a rich edit: the rest of the text, at most
** size - 1 characters per call; E_FAIL (and 0 bytes) when nothing is left. */
DWORD __rtf_stream(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
  std::string* rest = reinterpret_cast<std::string*>(cookie);
  if (!rest || rest->empty()) {
    if (done) *done = 0;
    return 0x80004005u;
  }
  const size_t n = std::min(rest->size(), static_cast<size_t>(std::max<LONG>(0, size - 1)));
  std::memcpy(buffer, rest->data(), n);
  rest->erase(0, n);
  if (done) *done = static_cast<LONG>(n);
  return 0;
}

/* Exchanges the text of an edit with its field variable: direction 1
** variable to control, 0 control to variable (a rich edit is not read
** back). The selection (and the scroll states of a multi-line edit) stay
** where they were. */
int __edit_setzen(int level, int direction, int position, char** feldatt, char* value, int* frf) {
  int feld = 0;
  const char* d = desc_von(position, feldatt, frf, &feld);
  ctl_satz* c = d ? ctl_nummer(level, __ctl_index(position, feldatt, frf)) : nullptr;
  if (!c || !c->hwnd || !value || c->art != 'E') return 1;
  HWND w = c->hwnd;
  DWORD von = 0, bis = 0;
  SendMessageA(w, EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  if (c->mehrzeilig == 'J') {
    c->h_info.cbSize = c->v_info.cbSize = sizeof(SCROLLINFO);
    c->h_info.fMask = c->v_info.fMask = SIF_ALL;
    c->h_ok = GetScrollInfo(w, SB_HORZ, &c->h_info);
    c->v_ok = GetScrollInfo(w, SB_VERT, &c->v_info);
  }
  if (direction == 1) {
    std::string t = zolm::text_of(als_string(value));
    if (d_zeichen(d, 26) == 'D') t = ohne_blanks(t);
    t = nach_ansi(t);
    if (fenster_text(w) != t) {
      edit_fuellen = 1;
      if (c->rich) {
        std::string rest = t;
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&rest), 0, __rtf_stream};
        SendMessageA(w, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&es));
      } else {
        SetWindowTextA(w, t.c_str());
      }
      edit_fuellen = 0;
    }
  } else if (!c->rich) {
    wert_schreiben(d, value, nach_oem(fenster_text(w)));
  }
  SendMessageA(w, EM_SETSEL, von, bis);
  SendMessageA(w, EM_SCROLLCARET, 0, 0);
  if (c->mehrzeilig == 'J') {
    if (c->h_ok) SetScrollInfo(w, SB_HORZ, &c->h_info, TRUE);
    if (c->v_ok) SetScrollInfo(w, SB_VERT, &c->v_info, TRUE);
  }
  c->auswahl = (von & 0xFFFF) | (bis << 16);
  (void)feld;
  return 1;
}

/* Entering an edit field: its whole text is selected (select-on-entry on;
** not for read-only and rich edits), through message 1337 to the main
** window once the edit has the focus; otherwise the caret goes to the
** edit caret column. */
int __edit_alles_markieren(int level, int position, char** feldatt, int* frf) {
  int feld = 0;
  const char* d = desc_von(position, feldatt, frf, &feld);
  ctl_satz* c = d ? ctl_nummer(level, __ctl_index(position, feldatt, frf)) : nullptr;
  if (!c || !c->hwnd || c->art != 'E') return 1;
  if (fieldmark_fl && !c->lesen_nur && !c->rich) {
    c->auswahl = 0xFFFF0000u;
    if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_EDITSEL, reinterpret_cast<WPARAM>(c->hwnd), MAKELPARAM(0, 65535));
  }
  return 1;
}

/* The edit's selection is kept; the edit caret column follows its end. */
void* __edit_sel_merken(int position, char** feldatt, int* frf) {
  ctl_satz* c = ctl_von_position(position, feldatt, frf);
  if (!c || !c->hwnd || c->art != 'E') return nullptr;
  DWORD von = 0, bis = 0;
  SendMessageA(c->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  c->auswahl = (von & 0xFFFF) | (bis << 16);
  edit_spalte = static_cast<int>(bis) + 1;
  return c;
}

/* The caret (an empty selection) at the edit caret column. */
int __edit_sel_setzen(int position, char** feldatt, int* frf) {
  ctl_satz* c = ctl_von_position(position, feldatt, frf);
  if (!c || !c->hwnd || c->art != 'E') return 1;
  const int p = std::max(0, edit_spalte - 1);
  SendMessageA(c->hwnd, EM_SETSEL, static_cast<WPARAM>(p), p);
  SendMessageA(c->hwnd, EM_SCROLLCARET, 0, 0);
  c->auswahl = static_cast<unsigned>(p) | (static_cast<unsigned>(p) << 16);
  return 1;
}

/* Saves (EM_GETSEL) and restores (EM_SETSEL, the caret scrolled into view)
** an edit's selection around a macro. */
int __edit_sel_sichern(int position, char** feldatt, int* frf, int feldmax) {
  if (position < 1 || position > feldmax) return 1;
  ctl_satz* c = ctl_von_position(position, feldatt, frf);
  if (!c || !c->hwnd || c->art != 'E') return 1;
  DWORD von = 0, bis = 0;
  SendMessageA(c->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&von), reinterpret_cast<LPARAM>(&bis));
  c->auswahl = (von & 0xFFFF) | (bis << 16);
  return 1;
}

int __edit_sel_laden(int position, char** feldatt, int* frf, int feldmax) {
  if (position < 1 || position > feldmax) return 1;
  ctl_satz* c = ctl_von_position(position, feldatt, frf);
  if (!c || !c->hwnd || c->art != 'E') return 1;
  SendMessageA(c->hwnd, EM_SETSEL, c->auswahl & 0xFFFF, c->auswahl >> 16);
  SendMessageA(c->hwnd, EM_SCROLLCARET, 0, 0);
  return 1;
}

/* ---------------------------------------------------------------- scroll bars and static texts */

/* The scroll bar of a position shows its variable's value, clamped to the
** minimum and maximum of its attribute string. */
int __scroll_setzen(int position, char** feldatt, char* value, int* frf) {
  int feld = 0;
  const char* d = desc_von(position, feldatt, frf, &feld);
  if (!d || !d_aenderbar(d) || !value) return 1;
  ctl_satz* c = ctl_nummer(wtiefe, __ctl_index(position, feldatt, frf));
  if (!c || !c->hwnd || c->art != 'O') return 1;
  const int mn = a_zahl(c->attr, 7, 5), mx = a_zahl(c->attr, 12, 5), seite = a_zahl(c->attr, 17, 5);
  int v = d_typ(d) == 'A' ? std::atoi(zolm::text_of(als_string(value)).c_str())
                          : static_cast<int>(*reinterpret_cast<double*>(value));
  v = std::clamp(v, mn, std::max(mn, mx));
  __scrollbar(c->hwnd, 2, seite, mn, mx, v);
  return 1;
}

/* A static text shows its text (centred and right-aligned texts without
** their trailing blanks). */
int __static_setzen(int position, char** feldatt, char* text, int* frf) {
  int feld = 0;
  const char* d = desc_von(position, feldatt, frf, &feld);
  if (!d || !text) return 1;
  ctl_satz* c = ctl_nummer(wtiefe, __ctl_index(position, feldatt, frf));
  if (!c || !c->hwnd || c->art != 'T') return 1;
  std::string t = nach_ansi(text);
  if (c->ausrichtung == 'Z' || c->ausrichtung == 'R') t = ohne_blanks(t);
  if (fenster_text(c->hwnd) == t) return 1;
  SetWindowTextA(c->hwnd, t.c_str());
  InvalidateRect(c->hwnd, nullptr, TRUE);
  return 1;
}

/* A scroll event of a scroll-bar control: the field's value moves by the
** code within the minimum and maximum, the control follows, and the
** field's macro after runs later (message 1423). 1 when the control
** belongs to the levels, 0 otherwise. */
int __scroll_ereignis(HWND control, int code, int pos) {
  const int bis = wlevel[wtiefe].hwnd ? wtiefe : std::max(0, wtiefe - 1);
  int level = 0;
  ctl_satz* c = ctl_von_fenster(control, bis, &level);
  if (!c || c->art != 'O') return 0;
  if (level != wtiefe) return 1;
  const char* d = c->feldatt && c->feld > 0 ? c->feldatt[c->feld] : nullptr;
  char* var = c->feldvar && c->feld > 0 ? c->feldvar[c->feld] : nullptr;
  if (!d || !var) return 1;
  const int mn = a_zahl(c->attr, 7, 5), mx = std::max(mn, a_zahl(c->attr, 12, 5)), seite = a_zahl(c->attr, 17, 5);
  const bool text = d_typ(d) == 'A';
  int v = text ? std::atoi(zolm::text_of(als_string(var)).c_str()) : static_cast<int>(*reinterpret_cast<double*>(var));
  switch (code) {
    case SB_LINEUP: v -= 1; break;
    case SB_LINEDOWN: v += 1; break;
    case SB_PAGEUP: v -= seite; break;
    case SB_PAGEDOWN: v += seite; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = pos; break;
    case SB_TOP: v = mn; break;
    case SB_BOTTOM: v = mx; break;
    default: return 1;
  }
  v = std::clamp(v, mn, mx);
  if (text) {
    const std::string t = std::to_string(v);
    zolm::assign_text(als_string(var), t.data(), static_cast<int>(t.size()));
  } else {
    *reinterpret_cast<double*>(var) = v;
  }
  __scroll_setzen(c->position, c->feldatt, var, c->frf);
  if (c->macros && c->macro_nach > 0 && haupt_hwnd) {
    HandlerBlock* b = new HandlerBlock{c->macros, 0, 0, level, c->feld};
    PostMessageA(haupt_hwnd, MSG_HANDLER2, static_cast<WPARAM>(c->macro_nach), reinterpret_cast<LPARAM>(b));
  }
  return 1;
}

}  // extern "C"
