/*
** The controls as the field loop and the field editor meet them: the focus
** that follows the field being edited, the value a control event brings
** into the field variable, the edit selection kept around macros, the
** combo box that is left with its list dropped down.
**
** Each routine works on the field at a position of a mask-run record and
** does nothing for fields that own no control.
*/
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/editor.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

namespace zolm {

namespace {

const char* desc_von(const fles_felder* f, int pos) {
  if (!f || !f->feldatt || !f->frf || pos < 1 || pos > *f->feldmax) return nullptr;
  const int n = f->frf[pos];
  return n > 0 ? f->feldatt[n] : nullptr;
}

char ctl_art(const fles_felder* f, int pos) {
  const char* d = desc_von(f, pos);
  return d && ist_control_art(d_art(d)) ? d_art(d) : 0;
}

}  // namespace

/* Entering the field at pos: its control gets the focus (not while a
** run-through passes it); an edit that has not the keyboard focus yet gets
** its deferred selection (message 1337) once it has. */
void ctl_feld_betreten(fles_felder* f, int pos) {
  const char art = ctl_art(f, pos);
  if (!art) {
    /* A text field takes its keys through the level's window: a control
    ** that kept the keyboard focus gives it back. */
    HWND w = wlevel[f->ebene].hwnd;
    HWND fokus = GetFocus();
    if (w && app_aktiv && fokus && fokus != w && IsChild(w, fokus)) SetFocus(w);
    return;
  }
  if (durchlauf) return;
  __ctl_fokus(1, pos, f->feldatt, f->frf, *f->feldmax);
  if (art == 'E') {
    ctl_satz* c = ctl_von_position(pos, f->feldatt, f->frf);
    if (c && c->hwnd && GetFocus() != c->hwnd) __edit_alles_markieren(f->ebene, pos, f->feldatt, f->frf);
  }
}

/* Whether the control event that left the field at pos chose that field
** itself (a click on the check box being edited): it is entered again at
** once. A jump holds the target's field number, another exit its position. */
static bool klick_auf_sich(const fles_felder* f, int pos) {
  if (!f->ctl_klick) return false;
  return *f->sprung >= 1 ? *f->fenr == (f->frf ? f->frf[pos] : pos) : *f->fenr == pos;
}

/* After the editor left the field at pos: its control loses the focus
** state (without moving the keyboard focus when a jump leaves a combo box
** or an edit that had it: the next field takes it); a button whose own
** click left it keeps its look, as it is entered again at once. Pending
** messages of lists and edits are run. */
void ctl_feld_verlassen(fles_felder* f, int pos) {
  const char art = ctl_art(f, pos);
  if (!art) return;
  if ((art == 'B' || art == 'P' || art == 'C' || art == 'R') && klick_auf_sich(f, pos)) return;
  int mode = 0;
  if (*f->sprung == 1) {
    ctl_satz* c = ctl_von_position(pos, f->feldatt, f->frf);
    const bool hatte = c && c->hwnd && (GetFocus() == c->hwnd || (c->edit && GetFocus() == c->edit));
    /* A jump onto a combo box (a click on its arrow dropped its list down)
    ** leaves it the keyboard focus, or the list would close again. */
    const int ziel = *f->fenr;
    const int felder = f->feldattmax ? *f->feldattmax : *f->feldmax;
    const char* zd = f->feldatt && ziel >= 1 && ziel <= felder ? f->feldatt[ziel] : nullptr;
    if (art == 'L' || (art == 'E' && hatte) || (zd && d_art(zd) == 'L')) mode = 4;
  }
  __ctl_fokus(mode, pos, f->feldatt, f->frf, *f->feldmax);
  if (art == 'L' || art == 'I' || art == 'E') __pump();
}

/* The focus of the control at pos is given again (after a macro, a
** refused leave, pseudo key 5003). */
void ctl_fokus_wieder(fles_felder* f, int pos) {
  if (!ctl_art(f, pos)) return;
  __ctl_fokus(1, pos, f->feldatt, f->frf, *f->feldmax);
}

/* The control at pos loses its focus state for a macro (the keyboard hook
** of its kind goes with it). */
void ctl_fokus_nehmen(fles_felder* f, int pos) {
  if (!ctl_art(f, pos)) return;
  __ctl_fokus(4, pos, f->feldatt, f->frf, *f->feldmax);
}

/* The edit selection of the field at pos is kept around a macro. */
void ctl_sel_sichern(fles_felder* f, int pos) {
  if (ctl_art(f, pos) == 'E') __edit_sel_sichern(pos, f->feldatt, f->frf, *f->feldmax);
}

void ctl_sel_laden(fles_felder* f, int pos) {
  if (ctl_art(f, pos) == 'E') __edit_sel_laden(pos, f->feldatt, f->frf, *f->feldmax);
}

/* A control event of the field at pos: the edit's text or the list's
** selection goes into the field variable. */
void ctl_wert_holen(fles_felder* f, int pos) {
  const char art = ctl_art(f, pos);
  const int n = f->frf[pos];
  char* var = f->feldvar ? f->feldvar[n] : nullptr;
  if (!var) return;
  if (art == 'E') __edit_setzen(f->ebene, 0, pos, f->feldatt, var, f->frf);
  if (art == 'L' || art == 'I') __list_select(f->ebene, 0, pos, f->feldatt, var, f->frf);
  ctl_wert_neu(f);
}

void ctl_wert_neu(fles_felder* f) {
  /* only while the field being edited is that control's, a text field: a
  ** macro may have gone on to other fields (another page of a tab control) */
  if (!f || !f->akt_ctlvar || !f->feldvar || !f->frf || !f->feldatt || !f->feldmax) return;
  const int pos = f->edit_pos;
  if (pos < 1 || pos > *f->feldmax) return;
  const int n = f->frf[pos];
  if (n <= 0 || f->feldvar[n] != f->akt_ctlvar) return;
  const char* d = f->feldatt[n];
  if (d && ist_control_art(d_art(d)) && d_typ(d) == 'A') f->akt_wert = als_string(f->akt_ctlvar)->p;
}

/* Deferred control handlers still waiting (messages 1333 and 1423) are
** dropped when a macro left the field. */
void handler_verwerfen() {
  if (!haupt_hwnd) return;
  MSG m;
  for (UINT msg : {static_cast<UINT>(MSG_HANDLER), static_cast<UINT>(MSG_HANDLER2)}) {
    while (PeekMessageA(&m, haupt_hwnd, msg, msg, PM_REMOVE)) delete reinterpret_cast<HandlerBlock*>(m.lParam);
  }
}

/* The field at pos is a combo box whose list is dropped down. */
bool combo_offen(fles_felder* f, int pos) {
  if (ctl_art(f, pos) != 'L') return false;
  return __ctl_fokus_setzen(2, __ctl_index(pos, f->feldatt, f->frf), 'L', f->ebene) > 0;
}

/* A combo box left while its list is dropped down: the list closes first
** and the key that left it is given once more (cursor up for the back keys,
** Enter for the others), so that it leaves the closed combo box. True when
** the field stays. */
bool combo_verlassen(fles_felder* f, int pos, int key_code) {
  if (!combo_fl || !combo_offen(f, pos)) return false;
  __ctl_fokus(0, pos, f->feldatt, f->frf, *f->feldmax);
  if (*f->sprung != -1) return false;
  const bool zurueck = key_code == back_taste || key_code == key::kShiftTab;
  tast_code(zurueck ? key::kUp : key::kReturn);
  return true;
}

}  // namespace zolm
