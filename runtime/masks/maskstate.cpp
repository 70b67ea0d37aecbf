/*
** Window levels, mask state records and window calls.
**
** A program has one set of mask variables for all its masks. Each window
** level that shows a mask keeps that mask's record: pointers to the
** program's variables, a snapshot of their values, the scroll-region line
** buffers, the function-key table and labels, and a block of saved display
** and input switches. Whenever another level's mask takes over the
** variables, the level being left keeps its snapshot (__fles_aktualisieren_f)
** and the level coming back writes its snapshot into the variables again
** (__fles_holen).
**
** A window call (WINDOWCALL) opens a mask in a window of its own and returns
** at once: its field loop runs up to the first key wait and keeps the
** record with the new level, marked as a window-call level at rest. Each key
** that arrives while that level is current re-enters the record
** (__fles_aktivieren): the function keys, switches and variables of the
** caller are exchanged for the record's, one key is processed, and the
** caller's come back. When the window-call mask is left for good, its exit
** macro runs once.
*/
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

/* The run-time switches that a mask keeps for its window level: the
** ENABLE and DISABLE switches of the macro language (the switch table of a
** generated program), the window and screen switches, the field editor's
** keys, the ANSI switch and the text-output switch. The window-focus switch
** (wfocus_fl, entry 0) is saved but never taken back. A block holds at
** most 84 of them. */
int* const* schalter(int* n) {
  static int* const t[] = {
      &wfocus_fl,  &win_standard,   &border_fl,    &windowpos_fl, &window_fl,    &f10_fl,
      &longjmp_fl, &waitcurs_fl,    &gr_listbox_fl, &mouse_fl,    &win_err_fl,   &mainmess_fl,
      &home_esc,   &back_fl,        &end_fl,       &stv_fl,       &rotate_fl,    &checkfields_fl,
      &windowopen_fl, &zerodate_fl, &tab_fl,       &clear_fl,     &autodisplay_fl, &fieldmark_fl,
      &zo_fill,    &end_taste,      &back_taste,   &prchk_fl,     &read_record_fl, &readstep_fl,
      &autoreorg_fl, &reorg_abfrage, &chr0_fl,     &lockmess_fl,  &blink_fl,     &bell_fl,
      &autowrap_fl, &gr_title_fl,   &gr_iconhelp_fl, &opencl_fl,  &numright_fl,  &no_fl,
      &ret_fl,     &ret_fl_num,     &cr_fl,        &fieldmess_fl, &button_fl,    &zo_ansi,
      &chain_fl,   &char_fl,        &cls_fl,       &justier_fl,   &gr_men_esc,   &focus_flag,
      &noasync_fl, &gr_showshell_fl, &gr_terminate_fl, &tr_hori_fl, &tr_verti_fl, &gr_waitshell_fl,
      &home_fl,    &lock_fl,        &conv_fl,      &fscr_fl,      &restore_fl,   &scroffcl_fl,
      &seldouble_fl, &shad_fl,      &showicon_fl,  &write_fl,     &autohelp_fl,  &menuecls_fl,
      &gr_gdiprint_fl, &gr_lptrunc_fl, &select_ascending_fl, &menue_wait_fl, &no_macro_on_exit_fl,
      &select_search_fl, &select_vert_fl, &gr_lpconvert_oem_fl, &zeichnen_aus,
  };
  static_assert(sizeof t / sizeof t[0] <= 84, "a settings block holds 84 switches");
  *n = static_cast<int>(sizeof t / sizeof t[0]);
  return t;
}

/* Label copies the engine made; only these are freed when replaced. */
std::set<char*>& eigene_labels() {
  static std::set<char*> s;
  return s;
}

char* label_kopie(const char* t) {
  if (!t) return nullptr;
  char* c = __xstrdup(t);
  eigene_labels().insert(c);
  return c;
}

void label_frei(char* t) {
  if (t && eigene_labels().erase(t)) std::free(t);
}

/* The mask variables of a record, as the caller left them. */
struct Variablen {
  int feldmax, feldmax1, feldattmax, fenr, nextfld, sprung, mnr, stv, stvnr;
  int rollanf, rollend, rolla, rolle, rolly;
  char** feldatt;
  char** buttatt;
  char** feldvar;
  int* frf;
  int* frf2;
  char** rollz;
};

void merken(const fles_felder* f, Variablen& v) {
  v = Variablen{*f->feldmax, *f->feldmax1, *f->feldattmax, *f->fenr, *f->nextfld, *f->sprung,
                *f->mnr, *f->stv, *f->stvnr, *f->rollanf, *f->rollend, *f->rolla, *f->rolle,
                *f->rolly, *f->p_feldatt, f->p_buttatt ? *f->p_buttatt : nullptr, *f->p_feldvar,
                *f->p_frf, *f->p_frf2, f->p_rollz ? *f->p_rollz : nullptr};
}

void zurueck(fles_felder* f, const Variablen& v) {
  *f->feldmax = v.feldmax;
  *f->feldmax1 = v.feldmax1;
  *f->feldattmax = v.feldattmax;
  *f->fenr = v.fenr;
  *f->nextfld = v.nextfld;
  *f->sprung = v.sprung;
  *f->mnr = v.mnr;
  *f->stv = v.stv;
  *f->stvnr = v.stvnr;
  *f->rollanf = v.rollanf;
  *f->rollend = v.rollend;
  *f->rolla = v.rolla;
  *f->rolle = v.rolle;
  *f->rolly = v.rolly;
  *f->p_feldatt = v.feldatt;
  if (f->p_buttatt) *f->p_buttatt = v.buttatt;
  *f->p_feldvar = v.feldvar;
  *f->p_frf = v.frf;
  *f->p_frf2 = v.frf2;
  if (f->p_rollz) *f->p_rollz = v.rollz;
}

}  // namespace

namespace zolm {

void tasten_tauschen(fles_felder* f, int alt_nr[44], char* alt_label[44]) {
  for (int i = 1; i < 44; ++i) {
    alt_nr[i] = f->funkma ? f->funkma[i] : 0;
    if (f->funkma) f->funkma[i] = f->funkma_kopie[i];
    alt_label[i] = f->funkte && f->funkte[i] ? label_kopie(f->funkte[i]) : nullptr;
    if (f->funkte) {
      label_frei(f->funkte[i]);
      f->funkte[i] = f->funkte_kopie[i] ? label_kopie(f->funkte_kopie[i]) : nullptr;
    }
  }
}

/* The record keeps the program's current keys; the caller's come back. */
void tasten_zurueck(fles_felder* f, const int alt_nr[44], char* const alt_label[44]) {
  for (int i = 1; i < 44; ++i) {
    if (f->funkma) {
      f->funkma_kopie[i] = f->funkma[i];
      f->funkma[i] = alt_nr[i];
    }
    std::free(f->funkte_kopie[i]);
    f->funkte_kopie[i] = f->funkte && f->funkte[i] ? __xstrdup(f->funkte[i]) : nullptr;
    if (f->funkte) {
      label_frei(f->funkte[i]);
      f->funkte[i] = alt_label[i];
    } else {
      label_frei(alt_label[i]);
    }
  }
}

}  // namespace zolm

extern "C" {

int __einst_sichern(int* block) {
  if (!block) return 1;
  int n = 0;
  int* const* t = schalter(&n);
  for (int i = 0; i < n; ++i) block[i] = t[i] ? *t[i] : 0;
  return 1;
}

int __einst_zurueck(int* block) {
  if (!block) return 1;
  int n = 0;
  int* const* t = schalter(&n);
  /* Entry 0 is the window-focus switch: it keeps its current value. */
  for (int i = 1; i < n; ++i) {
    if (t[i]) *t[i] = block[i];
  }
  return 1;
}

/* Snapshot of the program's mask variables; the program's table variables
** point at the record's tables, rollz at its line buffers. */
int __fles_aktualisieren_f(struct fles_felder* f) {
  if (!fles_lebt(f)) return 1;
  f->s_feldmax = *f->feldmax;
  f->s_feldmax1 = *f->feldmax1;
  f->s_feldattmax = *f->feldattmax;
  f->s_fenr = *f->fenr;
  f->s_nextfld = *f->nextfld;
  f->s_sprung = *f->sprung;
  f->s_mnr = *f->mnr;
  f->s_stv = *f->stv;
  f->s_stvnr = *f->stvnr;
  f->s_rollanf = *f->rollanf;
  f->s_rollend = *f->rollend;
  f->s_rolla = *f->rolla;
  f->s_rolle = *f->rolle;
  f->s_rolly = *f->rolly;
  if (f->p_feldatt) *f->p_feldatt = f->feldatt;
  if (f->p_buttatt) *f->p_buttatt = f->buttatt;
  if (f->p_feldvar) *f->p_feldvar = f->feldvar;
  if (f->p_frf) *f->p_frf = f->frf;
  if (f->p_frf2) *f->p_frf2 = f->frf2;
  if (f->p_rollz) *f->p_rollz = f->rollz_tab;
  if (!f->akt_desc && *f->fenr > 0 && f->feldatt && *f->feldmax > 0 && *f->fenr <= *f->feldmax &&
      f->frf) {
    const int n = f->frf[*f->fenr];
    if (n > 0) {
      f->akt_desc = f->feldatt[n];
      f->akt_ctlvar = f->feldvar ? f->feldvar[n] : nullptr;
    }
  }
  return 1;
}

/* The inverse: the snapshot goes back into the program's variables. */
int __fles_holen(struct fles_felder* f) {
  if (!fles_lebt(f)) return 1;
  *f->feldmax = f->s_feldmax;
  *f->feldmax1 = f->s_feldmax1;
  *f->feldattmax = f->s_feldattmax;
  *f->fenr = f->s_fenr;
  *f->nextfld = f->s_nextfld;
  *f->sprung = f->s_sprung;
  *f->mnr = f->s_mnr;
  *f->stv = f->s_stv;
  *f->stvnr = f->s_stvnr;
  *f->rollanf = f->s_rollanf;
  *f->rollend = f->s_rollend;
  *f->rolla = f->s_rolla;
  *f->rolle = f->s_rolle;
  *f->rolly = f->s_rolly;
  if (f->p_feldatt) *f->p_feldatt = f->feldatt;
  if (f->p_buttatt) *f->p_buttatt = f->buttatt;
  if (f->p_feldvar) *f->p_feldvar = f->feldvar;
  if (f->p_frf) *f->p_frf = f->frf;
  if (f->p_frf2) *f->p_frf2 = f->frf2;
  if (f->p_rollz) *f->p_rollz = f->rollz_tab;
  return 1;
}

/* Makes the record the mask of the current window level (called by the
** program's mask switch once the mask is built) and shows its fields. */
int __fles_felder_setzen(struct fles_felder* f) {
  if (!fles_lebt(f)) return 0;
  /* A record that this level showed before is released (freed with its
  ** line buffers and labels once nothing else holds it; one whose field
  ** loop still runs is set aside until that loop ends). */
  const int L = wtiefe;
  f->maskenart = mwindow;
  f->ebene = L;
  if (f->p_feldatt) f->feldatt = *f->p_feldatt;
  if (f->p_buttatt) f->buttatt = *f->p_buttatt;
  if (f->p_feldvar) f->feldvar = *f->p_feldvar;
  if (f->p_frf) f->frf = *f->p_frf;
  if (f->p_frf2) f->frf2 = *f->p_frf2;
  f->akt_desc = nullptr;
  f->akt_wert = nullptr;
  f->geleert = 0;
  ebene_maske_setzen(L, f);
  __fles_aktualisieren_f(f);
  felder_anzeigen(f, 0);
  return 1;
}

/* Frees the descriptors of the fields added at run time (entries
** feldmax1 + 1 .. feldmax) before a mask is built again. */
int __loeatt(int feldmax, int feldmax1, char** feldatt) {
  if (!feldatt || feldmax1 >= feldmax) return 1;
  for (int i = feldmax1 + 1; i <= feldmax; ++i) {
    std::free(feldatt[i]);
    feldatt[i] = nullptr;
  }
  return 1;
}

/* WINDOWCALL: runs a mask as a window of its own and returns at once. */
int __windowcall(int maske, int exit_macro, int unbenutzt, char** feldatt, char** buttatt,
                 char** feldvar, int* frf, int* frf2, int* feldmax, int* fenr,
                 int (*macros)(int), int* nextfld, int* sprung, int* mnr,
                 int (*masken)(int, struct fles_felder*), int* stv, int* stvnr, int feld_inv,
                 char* (*help)(int, int, int), int* funkma, char** funkte, char*** rollz,
                 int* rollanf, int* rollend, int* rolla, int* rolle, int* rolly,
                 int (*dform)(void), char*** p_feldatt, char*** p_buttatt, char*** p_feldvar,
                 int** p_frf, int** p_frf2, int* feldattmax, int* feldmax1) {
  fles_felder* f = fles_neu();
  f->feldmax = feldmax;
  f->feldmax1 = feldmax1;
  f->feldattmax = feldattmax;
  f->fenr = fenr;
  f->nextfld = nextfld;
  f->sprung = sprung;
  f->mnr = mnr;
  f->stv = stv;
  f->stvnr = stvnr;
  f->rollanf = rollanf;
  f->rollend = rollend;
  f->rolla = rolla;
  f->rolle = rolle;
  f->rolly = rolly;
  f->p_feldatt = p_feldatt;
  f->p_buttatt = p_buttatt;
  f->p_feldvar = p_feldvar;
  f->p_frf = p_frf;
  f->p_frf2 = p_frf2;
  f->p_rollz = rollz;

  /* 1. The caller's variables. */
  Variablen vorher;
  merken(f, vorher);

  /* 2. The record of the new mask. */
  *mnr = maske;
  *fenr = 1;
  f->typ = 8;
  f->feldatt = feldatt;
  f->buttatt = buttatt;
  f->feldvar = feldvar;
  f->frf = frf;
  f->frf2 = frf2;
  f->start_fenr = 1;
  f->macros = macros;
  f->masken = masken;
  f->feld_inv = feld_inv;
  f->help = help;
  f->funkma = funkma;
  f->funkte = funkte;
  f->dform = dform;
  f->exit_macro = exit_macro;
  f->wcall_fl = 1;
  f->ebene = wtiefe;
  __einst_sichern(f->einst);

  /* 3. The mask builds in its window and runs up to its first key wait. */
  int tasten[44] = {};
  for (int i = 1; i < 44; ++i) tasten[i] = funkma ? funkma[i] : 0;
  fles_felder* lauf = f;
  fles_ref(lauf);
  feldschleife(lauf);
  fles_unref(lauf);

  /* 4. The record keeps the keys the mask set up; the caller's macro
  ** numbers come back (the labels stay as the mask left them). */
  if (fles_lebt(f)) {
    for (int i = 1; i < 44; ++i) {
      f->funkma_kopie[i] = funkma ? funkma[i] : 0;
      std::free(f->funkte_kopie[i]);
      f->funkte_kopie[i] = funkte && funkte[i] ? __xstrdup(funkte[i]) : nullptr;
      if (funkma) funkma[i] = tasten[i];
    }
    /* 5. The level rests as a window-call level and owns itself. */
    const int L = f->ebene;
    if (L > 0 && L < kLevels) {
      wlevel[L].eingabe_art = 1;
      wlevel[L].wcall = L;
      win_windowcall[L] = 1;
      /* 6. The window list of the system menu. */
      if (wlevel[L].tab_control != 1 && wlevel[L].hwnd) {
        if (__wliste_anfuegen(wlevel[L].hwnd)) __wmenue(0);
      }
    }
    f->typ = 8;
  }
  zurueck(f, vorher);
  fles_unref(f);
  (void)unbenutzt;
  return 1;
}

/* A key arrived while a window-call level is current: the record takes
** the key (see the file comment). */
int __fles_aktivieren(int code) {
  fles_felder* f = ebene_maske(wtiefe);
  if (!f) return 1;
  if (wlevel[wtiefe].eingabe_art == -1) {
    /* The record is already working on a key: this one waits for it. */
    f->pending_key = code;
    return 1;
  }
  fles_ref(f);

  /* 1. The caller's variables, 2. function keys, 3. switches. */
  Variablen vorher;
  merken(f, vorher);
  int alt_nr[44] = {};
  char* alt_label[44] = {};
  tasten_tauschen(f, alt_nr, alt_label);
  int einst[128] = {};
  __einst_sichern(einst);
  __einst_zurueck(f->einst);

  /* 4. Re-entry with the key. */
  f->typ = 9;
  f->pending_key = code;
  __fles_holen(f);
  f->start_mnr = f->s_mnr;
  const int L0 = wtiefe;
  wlevel[L0].eingabe_art = -1;
  fles_felder* lauf = f;
  fles_ref(lauf);
  int r = feldschleife(lauf);
  fles_unref(lauf);

  /* 5. The level that holds the record now (the current level, or the
  ** lowest one below it). */
  const int L = ebene_von(f);
  if (fles_lebt(f)) f->typ = 0;

  if (r == -999) {
    /* 6. Left for good: the caller's keys come back, the exit macro runs
    ** with the call's mask variables (its mask number, its position). */
    tasten_zurueck(f, alt_nr, alt_label);
    if (L >= 0) wlevel[L].eingabe_art = 0;
    /* A tab page's call ends its tab control first (page and control
    ** windows close, the control is freed); the record lives on through
    ** this call's own reference until the exit macro has run. */
    if (L > 0 && wlevel[L].tab_control == 1) graphics_services.tab_end(wlevel[L - 1].hwnd);
    if (f->exit_macro > 0 && f->macros) f->macros(f->exit_macro);
    /* Then the caller's variables and switches are in force again. */
    zurueck(f, vorher);
    __einst_zurueck(einst);
  } else {
    /* 7. The user went to another window: the level rests again. */
    if (L >= 0) wlevel[L].eingabe_art = 1;
    __fles_aktualisieren_f(f);
    zurueck(f, vorher);
    __einst_sichern(f->einst);
    __einst_zurueck(einst);
    tasten_zurueck(f, alt_nr, alt_label);
  }
  fles_unref(f);
  return 1;
}

}  // extern "C"
