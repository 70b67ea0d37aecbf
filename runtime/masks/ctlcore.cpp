/*
** What the core's command translation asks of the mask controls (through
** mask_services): a control by identifier, the values that a command
** changes while no mask input waits for it, a control that lost the focus
** or became its level's current one.
*/
#include "core/keycodes.h"
#include "core/levels.h"
#include "core/services.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "zolm.h"

using namespace win;

namespace zolm {

namespace {

ctl_satz* satz_von(const CtlInfo* c) { return c ? ctl_nummer(c->ebene, c->nummer) : nullptr; }

char* variable(const ctl_satz* c) { return c->feldvar && c->feld > 0 ? c->feldvar[c->feld] : nullptr; }

const char* beschreibung(const ctl_satz* c) { return c->feldatt && c->feld > 0 ? c->feldatt[c->feld] : nullptr; }

/* The focus state goes with the hook of the control's kind. */
void hook_der_art_weg(const ctl_satz* c) {
  switch (c->art) {
    case 'E': hook_weg(c->mehrzeilig == 'J' ? 4 : 3); break;
    case 'L':
    case 'I': hook_weg(c->combo_edit ? 2 : 1); break;
    case 'O': hook_weg(6); break;
    default: break;
  }
}

}  // namespace

/* The control with identifier id on a level 0..to_level. */
bool ctl_suchen(int id, int to_level, CtlInfo* out) {
  const int n = id - key::kControl;
  if (n <= 0) return false;
  const int level = n / key::kControlsPerLevel, nummer = n % key::kControlsPerLevel;
  if (level > to_level || level >= kLevels) return false;
  ctl_satz* c = ctl_nummer(level, nummer);
  if (!c || c->art == 'S') return false;
  if (out) {
    out->art = c->art;
    out->ebene = level;
    out->nummer = nummer;
    out->position = c->position;
    out->hwnd = c->hwnd;
    out->handler = c->macros;
    out->macro = c->macro_nach;
    out->fuellen = edit_fuellen;
  }
  return true;
}

/* A click on a check box toggles its value between the check character and
** blank; one on a radio button gives the variable the radio's own value.
** The controls of the same variable on that level show the new value. */
void ctl_wert_umschalten(CtlInfo* info) {
  ctl_satz* c = satz_von(info);
  const char* d = c ? beschreibung(c) : nullptr;
  char* var = c ? variable(c) : nullptr;
  if (!d || !var || d_typ(d) != 'A') return;
  STRING s = als_string(var);
  if (c->art == 'C') {
    if (s->len == 0) __zuwc(s, " ");
    const bool war_an = s->p[0] == static_cast<char>(zo_check_y);
    const char neu[2] = {static_cast<char>(war_an ? zo_check_n : zo_check_y), 0};
    __zuwc(s, neu);
  } else if (c->art == 'R') {
    const char neu[2] = {d_zeichen(d, 17), 0};
    __zuwc(s, neu);
  } else {
    return;
  }
  for (ctl_satz* r = ctl_kopf(info->ebene); r; r = r->next) {
    if ((r->art != 'C' && r->art != 'R') || variable(r) != var) continue;
    const char* rd = beschreibung(r);
    const bool an = r->art == 'C' ? s->p[0] == static_cast<char>(zo_check_y) : s->p[0] == d_zeichen(rd, 17);
    if (r->hwnd) SendMessageA(r->hwnd, BM_SETCHECK, an ? 1 : 0, 0);
    if (r->grafik) graphics_services.grobj_set_check(r->id, an ? 1 : 0, font_hoe, font_brei);
  }
}

/* The text of an edit or the selection of a list goes into the variable. */
void ctl_wert_speichern(CtlInfo* info) {
  ctl_satz* c = satz_von(info);
  char* var = c ? variable(c) : nullptr;
  if (!var) return;
  if (c->art == 'E') __edit_setzen(info->ebene, 0, c->position, c->feldatt, var, c->frf);
  if (c->art == 'L' || c->art == 'I') __list_select(info->ebene, 0, c->position, c->feldatt, var, c->frf);
}

/* The control lost the keyboard focus: its focus state and hook go; on the
** current level's running mask the current field loses its focus state
** without taking the keyboard focus back. */
void ctl_fokus_weg(CtlInfo* info) {
  ctl_satz* c = satz_von(info);
  if (!c) return;
  c->fokus = 0;
  hook_der_art_weg(c);
  fles_felder* f = ebene_maske(info->ebene);
  if (info->ebene == wtiefe && f && f->feldatt && f->frf && f->feldmax && *f->fenr >= 1) {
    __ctl_fokus(4, *f->fenr, f->feldatt, f->frf, *f->feldmax);
  }
}

/* The control becomes its level's current one, with the hook of its kind. */
void ctl_markieren(CtlInfo* info, int hook_kind) {
  ctl_satz* c = satz_von(info);
  if (!c) return;
  __ctl_markieren(info->ebene, c);
  if (hook_kind <= 0) return;
  if (c->art == 'L' || c->art == 'I') hook_kind = c->combo_edit ? 2 : 1;
  if (c->art == 'E') hook_kind = c->mehrzeilig == 'J' ? 4 : 3;
  hook_setzen(hook_kind, c->funkma);
}

}  // namespace zolm
