/*
** The controls of a mask while it runs: destroying them with their level,
** enabling and disabling, the focus as the field loop walks the mask, the
** default-button look, the check state and captions that follow the field
** variables, a pressed look, typed characters and accelerators.
**
** Focus as the run time sees it is a state of the record (fokus), set when
** the field loop enters the control's field and cleared when it leaves.
** Push buttons show it as the default-button look, check boxes and radio
** buttons as their pressed look with a frame around the caption; edits,
** lists, combo boxes and scroll bars get the keyboard focus (through
** message 1325 to the main window, which sets it once the program runs its
** queue) and the keyboard hook of their kind, so that the keys the mask
** needs reach the key queue first.
*/
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <link.h>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int fokus_zurueck_fl = 1;

namespace {

/* ---------------------------------------------------------------- writable descriptors */

/* Generated programs assign their descriptors as string literals, which
** lie in read-only memory here; the changeable flag of such a descriptor is
** written into a copy that takes its place (and takes it again whenever the
** mask is built anew, so a field stays disabled as the program left it).
** Descriptors in writable memory are changed in place. */
std::map<const char*, char*>& kopien() {
  static std::map<const char*, char*> m;
  return m;
}

bool nur_lesbar(const void* p) {
  struct Suche {
    uintptr_t adresse;
    bool gefunden;
  } s{reinterpret_cast<uintptr_t>(p), false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        Suche* s = static_cast<Suche*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
          const uintptr_t von = info->dlpi_addr + ph.p_vaddr;
          if (s->adresse >= von && s->adresse < von + ph.p_memsz) {
            s->gefunden = true;
            return 1;
          }
        }
        return 0;
      },
      &s);
  return s.gefunden;
}

}  // namespace

/* The descriptor of a field made writable (see above). */
char* desc_schreibbar(char** feldatt, int feld) {
  char* d = feldatt[feld];
  if (!d || !nur_lesbar(d)) return d;
  char*& k = kopien()[d];
  if (!k) k = __xstrdup(d);
  feldatt[feld] = k;
  return k;
}

/* A mask built anew takes the changed copies of its literal descriptors. */
void desc_kopien_einsetzen(char** feldatt, int* frf, int feldmax) {
  if (!feldatt || kopien().empty()) return;
  for (int p = 1; p <= feldmax; ++p) {
    const int feld = frf ? frf[p] : p;
    if (feld <= 0 || !feldatt[feld]) continue;
    auto it = kopien().find(feldatt[feld]);
    if (it != kopien().end()) feldatt[feld] = it->second;
  }
}

/* ---------------------------------------------------------------- destroying */

void ctl_loeschen_ebene(int level) {
  ctl_satz*& kopf = ctl_kopf(level);
  if (!kopf || resource_dialog(level)) return;
  ctl_satz* c = kopf;
  kopf = nullptr;
  HWND fenster = ebene_fenster(level);
  HWND fokus = GetFocus();
  bool fokus_weg = false;
  for (ctl_satz* r = c; r; r = r->next) {
    if (r->fokus) {
      if (r->art == 'E') hook_weg(r->mehrzeilig == 'J' ? 4 : 3);
      if (r->art == 'L' || r->art == 'I') hook_weg(r->combo_edit ? 2 : 1);
      if (r->art == 'O') hook_weg(6);
    }
    if (r->hwnd) {
      if (fokus && (fokus == r->hwnd || IsChild(r->hwnd, fokus))) fokus_weg = true;
      DestroyWindow(r->hwnd);
    }
    if (r->schrift) DeleteObject(r->schrift);
  }
  if (fenster) graphics_services.grobj_free_window(fenster);
  __ctl_liste_frei(c);
  if (fokus_weg && fenster && IsWindow(fenster)) SetFocus(fenster);
}

}  // namespace zolm

namespace {

/* The record of a position of the current level, with its descriptor. */
ctl_satz* satz_und_desc(int position, char** feldatt, int* frf, const char** desc) {
  if (!feldatt || position < 1) return nullptr;
  const int feld = frf ? frf[position] : position;
  const char* d = feld > 0 ? feldatt[feld] : nullptr;
  if (desc) *desc = d;
  if (!d) return nullptr;
  return ctl_nummer(wtiefe, __ctl_index(position, feldatt, frf));
}

void post_fokus(HWND w, int level) {
  if (w && haupt_hwnd) PostMessageA(haupt_hwnd, MSG_FOKUS, reinterpret_cast<WPARAM>(w), level);
}

}  // namespace

extern "C" {

int __ctl_loeschen(void) {
  ctl_loeschen_ebene(wtiefe);
  return 1;
}

/* ENABLE_FIELD, DISABLE_FIELD, ENABLE_BUTTON, DISABLE_BUTTON. */
int __enable_button(int on, int position, char** feldatt, int* frf, int feldmax) {
  if (!feldatt || position < 1 || position > feldmax) return 1;
  const int feld = frf ? frf[position] : position;
  if (feld <= 0 || !feldatt[feld]) return 1;
  char* d = desc_schreibbar(feldatt, feld);
  d[13] = on ? 'J' : 'N';
  if (!ist_control_art(d_art(d))) return 1;
  ctl_satz* c = ctl_nummer(wtiefe, __ctl_index(position, feldatt, frf));
  if (!c) return 1;
  if (c->hwnd) {
    EnableWindow(c->hwnd, on ? TRUE : FALSE);
    InvalidateRect(c->hwnd, nullptr, TRUE);
  }
  if (c->grafik) graphics_services.grobj_set_disabled(c->id, on ? 0 : 1, font_hoe, font_brei);
  if (c->art == 'P') __ctl_fokus(on ? 1 : 0, position, feldatt, frf, feldmax);
  return 1;
}

/* Focus operation on the control of a position (mode as __ctl_fokus_setzen). */
int __ctl_fokus(int mode, int position, char** feldatt, int* frf, int feldmax) {
  const char* d = nullptr;
  if (!feldatt || position < 1 || position > feldmax) return 1;
  satz_und_desc(position, feldatt, frf, &d);
  if (!d || !ist_control_art(d_art(d))) return 1;
  if (mode == 1 && !d_aenderbar(d)) return 1;
  const char art = d_art(d);
  if (mode == 1 && (art == 'B' || art == 'P')) {
    /* One default push button at a time. */
    for (int p = 1; p <= feldmax; ++p) {
      const int feld = frf ? frf[p] : p;
      const char* dp = feld > 0 ? feldatt[feld] : nullptr;
      if (p == position || !dp || d_art(dp) != 'P' || !d_aenderbar(dp)) continue;
      __ctl_fokus_setzen(0, __ctl_index(p, feldatt, frf), 'P', wtiefe);
    }
  }
  return __ctl_fokus_setzen(mode, __ctl_index(position, feldatt, frf), art, wtiefe);
}

/* The focus operation: 0 take away, 1 give, 2 is the combo's list
** dropped down, 3 drop it down, 4 take away without returning the keyboard
** focus, 5 close the dropped-down list. 0 when the control does not exist. */
int __ctl_fokus_setzen(int mode, int nummer, int art, int level) {
  ctl_satz* c = ctl_nummer(level, nummer);
  if (!c) return 0;
  HWND w = c->hwnd;
  const int focus_fg = coli1, focus_bg = coli2;
  (void)art;
  switch (mode) {
    case 1:
      c->fokus = 1;
      switch (c->art) {
        case 'B':
        case 'P':
          if (w) SendMessageA(w, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
          if (c->grafik) graphics_services.grobj_set_focus(c->id, 1, font_hoe, font_brei, focus_fg, focus_bg);
          break;
        case 'C':
        case 'R':
          if (w) {
            SendMessageA(w, BM_SETSTATE, 1, 0);
            if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_FOKUSRAHMEN, 1, reinterpret_cast<LPARAM>(w));
          }
          if (c->grafik) graphics_services.grobj_set_focus(c->id, 1, font_hoe, font_brei, focus_fg, focus_bg);
          break;
        case 'E':
          post_fokus(w, level);
          hook_setzen(c->mehrzeilig == 'J' ? 4 : 3, c->funkma);
          break;
        case 'L':
        case 'I':
          hook_setzen(c->combo_edit ? 2 : 1, c->funkma);
          if (app_aktiv) post_fokus(c->combo_edit && c->edit ? c->edit : w, level);
          break;
        case 'O':
          post_fokus(w, level);
          hook_setzen(6, c->funkma);
          break;
        default: break;
      }
      return 1;
    case 0:
    case 4:
      switch (c->art) {
        case 'B':
        case 'P':
          if (w) SendMessageA(w, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
          if (c->grafik) graphics_services.grobj_set_focus(c->id, 0, font_hoe, font_brei, focus_fg, focus_bg);
          c->fokus = 0;
          break;
        case 'C':
        case 'R':
          if (w) {
            SendMessageA(w, BM_SETSTATE, 0, 0);
            if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_FOKUSRAHMEN, static_cast<WPARAM>(mode), reinterpret_cast<LPARAM>(w));
          }
          if (c->grafik) graphics_services.grobj_set_focus(c->id, 0, font_hoe, font_brei, focus_fg, focus_bg);
          c->fokus = 0;
          break;
        case 'E':
          hook_weg(c->mehrzeilig == 'J' ? 4 : 3);
          if (c->mehrzeilig != 'J' && w) {
            SendMessageA(w, EM_SETSEL, 0, 0);
            SendMessageA(w, EM_SCROLLCARET, 0, 0);
          }
          c->fokus = 0;
          break;
        case 'L':
        case 'I':
          hook_weg(c->combo_edit ? 2 : 1);
          c->fokus = 0;
          if (!c->markiert) return 1;
          if (c->art == 'L' && w) SendMessageA(w, CB_SHOWDROPDOWN, 0, 0);
          break;
        case 'O':
          c->fokus = 0;
          hook_weg(6);
          break;
        default: break;
      }
      if (mode == 0 && app_aktiv && fokus_zurueck_fl) {
        HWND eigen = ebene_fenster(wtiefe);
        if (eigen && GetFocus() != eigen) SetFocus(eigen);
      }
      return 1;
    case 2: return w ? static_cast<int>(SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0)) : 0;
    case 3:
      if (w) PostMessageA(w, CB_SHOWDROPDOWN, 1, 0);
      return 1;
    case 5:
      if (w) SendMessageA(w, CB_SHOWDROPDOWN, 0, 0);
      return 1;
    default: return 1;
  }
}

/* The record becomes the marked one of its level; the others lose their
** mark and their focus state. */
int __ctl_markieren(int level, void* record) {
  for (ctl_satz* c = ctl_kopf(level); c; c = c->next) {
    if (c == record) {
      c->markiert = 1;
    } else {
      c->markiert = 0;
      c->fokus = 0;
    }
  }
  return 1;
}

/* The focus frame of a check box or radio button: drawn (1) on the
** control's client area right of the check mark, or erased (0). */
int __ctl_fokusrahmen(int mode, HWND control) {
  if (!control || !IsWindow(control)) return 1;
  std::string t = fenster_text(control);
  if (t.size() > 128) t.resize(128);
  if (t.empty()) return 1;
  RECT r;
  GetClientRect(control, &r);
  r.left += check_zugabe() + 3;
  r.top += 1;
  if (mode != 1) {
    InvalidateRect(control, &r, TRUE);
    return 1;
  }
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
  HDC dc = GetDC(control);
  HGDIOBJ alt_p = SelectObject(dc, win_standard == 1 ? std_stift(STIFT_HILITE) : palette_stift(coli2));
  HGDIOBJ alt_b = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  HGDIOBJ alt_f = SelectObject(dc, schirm_font(0));
  SetROP2(dc, R2_COPYPEN);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, 6, 6);
  SelectObject(dc, alt_f);
  SelectObject(dc, alt_b);
  SelectObject(dc, alt_p);
  ReleaseDC(control, dc);
  return 1;
}

/* The focus of the controls whose focus state is set is given again (the
** level was painted or activated). */
int __ctl_fokus_neu(int level) {
  int n = 0;
  for (ctl_satz* c = ctl_kopf(level); c; c = c->next) {
    ++n;
    if (!c->fokus) continue;
    const bool immer = c->art == 'C' || c->art == 'R' || c->art == 'B' || c->art == 'P';
    const bool hier = level == wtiefe && (c->art == 'L' || c->art == 'I' || c->art == 'E');
    if (!immer && !hier) continue;
    c->fokus = 0;
    __ctl_fokus_setzen(1, n, c->art, level);
  }
  return 1;
}

/* Check state and place of a check box or radio button. */
int __ctl_position(int unfocus, int level, int check, int position, char** feldatt, int* frf, int move) {
  if (!feldatt || position < 1) return 1;
  const int feld = frf ? frf[position] : position;
  const char* d = feld > 0 ? feldatt[feld] : nullptr;
  if (!d) return 1;
  ctl_satz* c = ctl_nummer(level, __ctl_index(position, feldatt, frf));
  if (!c) return 1;
  if (unfocus && c->grafik) graphics_services.grobj_set_focus(c->id, 0, font_hoe, font_brei, coli1, coli2);
  if ((c->art == 'C' || c->art == 'R') && (check == 0 || check == 1)) {
    if (!c->grafik || !graphics_services.grobj_set_check(c->id, check, font_hoe, font_brei)) {
      if (c->hwnd && SendMessageA(c->hwnd, BM_GETCHECK, 0, 0) != check) SendMessageA(c->hwnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }
  }
  if (move != 1) return 1;
  int h = 0, b = 0;
  const std::string cap = cr_caption(feldatt, feld);
  cr_masse(cap, c->art, &h, &b, nullptr);
  int x = __spalte_pix(d_spalte(d), level) - 2, y = __zeile_pix(d_zeile(d), level);
  if (level == 0) {
    x -= scroll_x;
    y -= scroll_y;
  }
  if (c->hwnd) {
    MoveWindow(c->hwnd, std::max(0, x), std::max(0, y), b, h, TRUE);
    const std::string t = nach_ansi(cap);
    SetWindowTextA(c->hwnd, t.c_str());
  }
  c->kuerzel = kuerzel_von(cap);
  return 1;
}

/* The caption of the push button of a position (called by the field
** display). */
int __ctl_text(int position, const char* text, char** feldatt, int* frf) {
  if (!feldatt || position < 1) return 1;
  const int feld = frf ? frf[position] : position;
  const char* d = feld > 0 ? feldatt[feld] : nullptr;
  if (!d) return 1;
  ctl_satz* c = ctl_nummer(wtiefe, __ctl_index(position, feldatt, frf));
  if (!c || (c->art != 'B' && c->art != 'P')) return 1;
  std::string t = text ? text : "";
  if (t.size() > 511) t.resize(511);
  t = knopf_caption(t, c->breite);
  c->kuerzel = kuerzel_von(t);
  const std::string ansi = nach_ansi(t);
  if (c->hwnd) {
    if (fenster_text(c->hwnd) != ansi) SetWindowTextA(c->hwnd, ansi.c_str());
  } else if (c->grafik) {
    graphics_services.grobj_set_text(c->grafik, ansi.c_str(), nullptr);
    graphics_services.grobj_redraw_changed(c->id, font_hoe, font_brei);
  }
  return 1;
}

/* A push button activated by a key shows itself pressed for 150 ms. */
int __ctl_druecken(int position, char** feldatt, int* frf) {
  ctl_satz* c = ctl_von_position(position, feldatt, frf);
  if (!c) return 1;
  if (c->grafik) {
    graphics_services.grobj_set_pressed(c->id, 1, font_hoe, font_brei);
  } else if (c->hwnd) {
    SendMessageA(c->hwnd, BM_SETSTATE, 1, 0);
    UpdateWindow(c->hwnd);
  }
  __sleep_pump(150, 0);
  if (c->grafik) {
    graphics_services.grobj_set_pressed(c->id, 0, font_hoe, font_brei);
  } else if (c->hwnd) {
    SendMessageA(c->hwnd, BM_SETSTATE, 0, 0);
    UpdateWindow(c->hwnd);
  }
  return 1;
}

/* A character typed while the field of a control is edited goes to the
** control as typed text (WM_CHAR, repeat count 1). */
int __ctl_char(int position, char** feldatt, int* frf, int index, int ch) {
  const int n = index > 0 ? index : __ctl_index(position, feldatt, frf);
  ctl_satz* c = ctl_nummer(wtiefe, n);
  if (!c) return 1;
  HWND w = c->combo_edit && c->edit ? c->edit : c->hwnd;
  if (!w) return 1;
  const unsigned char a = zo_ansi ? static_cast<unsigned char>(ch) : win::oem_to_ansi(static_cast<unsigned char>(ch));
  PostMessageA(w, WM_CHAR, a, 1);
  return 1;
}

}  // extern "C"

namespace zolm {

/* Keeps control hot keys on the current window level (a switch of the
** settings block of a mask). */
int ctl_hotkey_fl = 1;

}  // namespace zolm

extern "C" {

/* A control accelerator: the changeable controls of the current level
** first (a match queues a control event while the field editor waits),
** then, unless the switch keeps hot keys on the current level, every level
** from the current one down, where the first control with the letter gets
** a click. 1 when a control took the letter. */
int __ctl_hotkey(int letter) {
  auto passt = [&](const ctl_satz* c) {
    if (c->art == 'S' || c->kuerzel != static_cast<char>(letter) || c->kuerzel == ' ') return false;
    const char* d = c->feldatt && c->feld > 0 ? c->feldatt[c->feld] : nullptr;
    return d && d_aenderbar(d);
  };
  if (ctl_hotkey_fl || mask_input()) {
    int n = 0;
    for (ctl_satz* c = ctl_kopf(wtiefe); c; c = c->next) {
      ++n;
      if (!passt(c)) continue;
      if (mask_input()) {
        __tast_maus_weg();
        tast_control(wtiefe, n);
      }
      return 1;
    }
    if (ctl_hotkey_fl && !mask_input()) return 0;
  }
  for (int l = mask_input() ? wtiefe - 1 : wtiefe; l >= 0; --l) {
    for (ctl_satz* c = ctl_kopf(l); c; c = c->next) {
      if (!passt(c)) continue;
      if (wm_befehl(ebene_fenster(l), MAKEWPARAM(c->id, 0), reinterpret_cast<LPARAM>(c->hwnd), 9)) return 1;
    }
  }
  return 0;
}

}  // extern "C"
