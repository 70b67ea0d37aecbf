/*
** Statements on single mask controls and on the scroll region of a mask:
** GR_PUSHBUTTON_MODE, GR_SET_SCROLLRANGE, ROLLCLEAR, and the field display
** of resource dialogs (DISPLAYDLG).
**
** The control statements act on the mask of the current window level and
** only when the program names that mask (the program's current mask number
** equals the statement's mask); a position whose field is no control, or a
** level without a running mask, leaves everything as it is and gives 0.
**
** A new scroll range is written into the scroll bar's attribute string
** (minimum, maximum and page in columns 7-21, five digits each), which the
** control then reads for every scroll event and every value it shows. The
** program's string is never written: the control gets a copy of its own,
** one per field of the attribute table, kept for the program's run.
*/
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "zolm.h"

using namespace zolm;

extern "C" {

/* The number of the dialog in each dialog slot (1..31) and the slot of the
** newest open dialog (0: none); the dialog run time keeps them current. */
int g_dlgnummer[32];
int dlg_anz = 0;

}  // extern "C"

namespace zolm {

int dlg_anzeige = 0;

}  // namespace zolm

namespace {

/* The control of position n of the current level's mask, when the program
** names the mask that runs there; null otherwise. */
ctl_satz* control_der_maske(int mnr, int maske, int n, char** feldatt, int* frf) {
  fles_felder* f = ebene_maske(wtiefe);
  if (!f || mnr != maske || !feldatt || n < 1) return nullptr;
  if (f->feldmax && n > *f->feldmax) return nullptr;
  return ctl_von_position(n, feldatt, frf);
}

/* The writable attribute string of a control, at least `laenge` long. */
char* eigene_attribute(ctl_satz* c, size_t laenge) {
  static std::map<std::pair<char**, int>, std::string> kopien;
  std::string& k = kopien[{c->buttatt, c->feld}];
  if (k.data() != c->attr) k = c->attr ? c->attr : "";
  if (k.size() < laenge) k.resize(laenge, ' ');
  c->attr = k.data();
  if (c->buttatt && c->feld > 0) c->buttatt[c->feld] = k.data();
  return k.data();
}

void zahl_schreiben(char* a, int col, int wert) {
  char t[8];
  std::snprintf(t, sizeof t, "%5d", std::clamp(wert, 0, 99999));
  std::copy(t, t + 5, a + col);
}

}  // namespace

extern "C" {

/* GR_PUSHBUTTON_MODE: mode 1 latch off and released, 2 latch on and
** pressed, 3 latch on and released, any other latch on with the look kept.
** A latched button changes its look with each click. */
int __gr_pushbutton_mode(int mnr, int maske, int n, char** feldatt, int* frf, int mode) {
  ctl_satz* c = control_der_maske(mnr, maske, n, feldatt, frf);
  if (!c || (c->art != 'B' && c->art != 'P')) return 0;
  graphics_services.grobj_set_latch(c->id, mode != 1);
  if (mode >= 1 && mode <= 3) graphics_services.grobj_set_pressed(c->id, mode == 2, font_hoe, font_brei);
  return 1;
}

/* GR_SET_SCROLLRANGE: minimum a, maximum b and page c of a scroll bar;
** the value of its field is shown again within the new range. */
int __gr_set_scrollrange(int mnr, int maske, int n, char** feldatt, char** feldvar, int* frf, int a, int b,
                         int c) {
  ctl_satz* s = control_der_maske(mnr, maske, n, feldatt, frf);
  if (!s || s->art != 'O') return 0;
  char* attr = eigene_attribute(s, 22);
  zahl_schreiben(attr, 7, a);
  zahl_schreiben(attr, 12, b);
  zahl_schreiben(attr, 17, c);
  if (s->hwnd) __scrollbar(s->hwnd, 2, a_zahl(attr, 17, 5), a_zahl(attr, 7, 5), a_zahl(attr, 12, 5), -1);
  if (feldvar && s->feld > 0) __scroll_setzen(n, feldatt, feldvar[s->feld], frf);
  return 1;
}

/* ROLLCLEAR: every line buffer of the scroll region blank; the program
** then shows the region again. */
int __rocl(char** rollz) {
  if (!rollz) return 0;
  for (int z = 0; z < 50; ++z)
    if (rollz[z]) std::fill(rollz[z], rollz[z] + std::char_traits<char>::length(rollz[z]), ' ');
  return 1;
}

/* DISPLAYDLG: the open dialog shows field n (0: all fields) again from its
** variable. */
int __dlg_feld(int n) {
  if (dlg_anz < 1) return 0;
  dlg_anzeige = n == 0 || (dlg_anzeige != 0 && dlg_anzeige != n) ? -1 : n;
  return 1;
}

}  // extern "C"
