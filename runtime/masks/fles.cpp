/*
** The mask run contract: __fles, the mask-run state records and the macro
** call wrapper (the dispatcher epilogue __hole_5004 lives with the key
** queues it works on).
**
** __fles takes pointers to the program's mask tables and variables in one
** fixed 33-argument call, allocates a record, saves the display switches,
** snapshots the program's variables and runs the field loop. The engine
** never owns the program's tables; it writes its position back into the
** program's variables before every macro call so that macros see it and may
** change it (sprung, fenr, mnr).
**
** Records are counted (see masks.h): the running call holds one reference,
** the window level whose mask it is holds another. A nested run on the same
** level (a macro calls a mask without a window) takes the level's record
** aside and puts it back when it ends, so the outer mask continues with its
** own state. A run in a sub-window leaves its record with the level, which
** keeps it for repaint until the level is closed or another record
** replaces it.
*/
#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <vector>

#include "core/buttonbar.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/memory.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

/* The program's table of records per window depth (windmax + 1 entries;
** the library's default, progdefaults.def, has kLevels). */
extern "C" {
extern struct fles_felder* win_f[];
}

namespace {

std::set<const fles_felder*>& lebende() {
  static std::set<const fles_felder*> s;
  return s;
}

/* Records set aside per level by a nested run on the same level. */
std::vector<fles_felder*>* verdeckt() {
  static std::vector<fles_felder*> t[kLevels];
  return t;
}

/* The button bar's label table while a mask run shows its key labels
** (funkte): the run gives the bar back the table it showed before when it
** ends, also when it is left by the menu's unwinding (another menu item
** chosen while it waits for input). The labels of a run are often the
** caller's local table (a message box's), which is gone with its frame: a
** bar left with it would read it at its next redraw. */
struct LeisteZurueck {
  char** funkte;
  int art = -1;
  char** tabelle = nullptr;
  bool offen = true;
  explicit LeisteZurueck(char** f) : funkte(f) { leiste_tabelle(&art, &tabelle); }
  LeisteZurueck(const LeisteZurueck&) = delete;
  LeisteZurueck& operator=(const LeisteZurueck&) = delete;
  /* Gives the table back now (the end of the run); once only. */
  void jetzt() {
    if (!offen) return;
    offen = false;
    leiste_zurueckgeben(funkte, art, tabelle);
  }
  ~LeisteZurueck() { jetzt(); }
};

void win_f_setzen(int level, fles_felder* f) {
  if (level >= 0 && level <= windmax && level < kLevels) win_f[level] = f;
}

}  // namespace

namespace zolm {

fles_felder* aktuelle_maske = nullptr;

fles_felder* fles_neu() {
  fles_felder* f = new (std::nothrow) fles_felder();
  if (!f) {
    __nospace();
    std::abort();
  }
  f->refs = 1;
  lebende().insert(f);
  return f;
}

bool fles_lebt(const fles_felder* f) { return f && lebende().count(f) != 0; }

void fles_ref(fles_felder* f) {
  if (fles_lebt(f)) ++f->refs;
}

void rollpuffer_frei(fles_felder* f) {
  if (!f) return;
  for (int i = 0; i < 50; ++i) {
    std::free(f->rollz_tab[i]);
    f->rollz_tab[i] = nullptr;
    f->rollz_cap[i] = 0;
  }
}

char* rollpuffer(fles_felder* f, int row, size_t n) {
  if (!f || row < 1 || row > 49) return nullptr;
  if (n < 130) n = 130;
  if (f->rollz_cap[row] < n + 1) {
    const size_t alt = f->rollz_tab[row] ? std::strlen(f->rollz_tab[row]) : 0;
    char* p = static_cast<char*>(xrealloc(f->rollz_tab[row], n + 1));
    std::memset(p + alt, ' ', n - alt);
    p[n] = 0;
    f->rollz_tab[row] = p;
    f->rollz_cap[row] = n + 1;
  }
  return f->rollz_tab[row];
}

void fles_unref(fles_felder* f) {
  if (!fles_lebt(f)) return;
  if (--f->refs > 0) return;
  rollpuffer_frei(f);
  for (int i = 1; i < 44; ++i) {
    std::free(f->funkte_kopie[i]);
    f->funkte_kopie[i] = nullptr;
  }
  lebende().erase(f);
  if (aktuelle_maske == f) aktuelle_maske = nullptr;
  delete f;
}

fles_felder* ebene_maske(int level) {
  if (level < 0 || level >= kLevels) return nullptr;
  return wlevel[level].maske;
}

void ebene_maske_setzen(int level, fles_felder* f) {
  if (level < 0 || level >= kLevels) return;
  fles_felder* alt = wlevel[level].maske;
  if (alt == f) {
    win_f_setzen(level, f);
    return;
  }
  if (f) fles_ref(f);
  std::vector<fles_felder*>& v = verdeckt()[level];
  if (alt && f && fles_lebt(alt) && alt->laeuft > 0) {
    v.push_back(alt); /* the level's reference stays with it */
    alt = nullptr;
  }
  if (!f) {
    while (!v.empty()) {
      fles_felder* g = v.back();
      v.pop_back();
      if (fles_lebt(g) && g->laeuft > 0) {
        f = g;
        break;
      }
      fles_unref(g);
    }
  }
  wlevel[level].maske = f;
  win_f_setzen(level, f);
  if (alt) fles_unref(alt);
}

void ebene_zustand(int level, fles_felder* f) {
  if (level < 0 || level >= kLevels) return;
  wlevel[level].maske = f;
  win_f_setzen(level, f);
}

void ebene_leeren(int level) {
  if (level < 0 || level >= kLevels) return;
  std::vector<fles_felder*>& v = verdeckt()[level];
  while (!v.empty()) {
    fles_felder* g = v.back();
    v.pop_back();
    fles_unref(g);
  }
  fles_felder* alt = wlevel[level].maske;
  wlevel[level].maske = nullptr;
  win_f_setzen(level, nullptr);
  if (alt) fles_unref(alt);
}

int ebene_von(const fles_felder* f) {
  if (!f) return -1;
  const int top = std::min(top_level(), kLevels - 1);
  for (int l = 0; l <= top; ++l) {
    if (wlevel[l].maske == f) return l;
  }
  return -1;
}

int taste_ende() { return end_taste; }
int taste_zurueck() { return back_taste; }

/* The macro call wrapper: the program's dispatcher runs macro n with the
** mask's position published; afterwards the engine continues with the
** record that still belongs to a window level. */
int macro_rufen(int typ, fles_felder*& f, int (*dispatcher)(int), int n) {
  if (!f) return 1;
  /* 1. The level whose window is locked while the macro runs. */
  const int ebene = wtiefe;
  HWND eigen = wlevel[ebene].hwnd;
  const bool war_aktiv = eigen && IsWindowEnabled(eigen);
  HWND fokus = GetFocus();
  int sperr = ebene;
  if (wlevel[ebene].tab_control == 1 && ebene > 0) sperr = ebene - 1;
  HWND gesperrt = nullptr;
  if (war_aktiv && sperr > 0 && wlevel[sperr].ready && wlevel[sperr].hwnd) {
    gesperrt = wlevel[sperr].hwnd;
    EnableWindow(gesperrt, FALSE);
  }

  /* 2. The value of the current field for the macro. */
  if (f->akt_desc && f->akt_wert) {
    const char typ_w = d_typ(f->akt_desc);
    if (typ_w == 'A') {
      __zuwc(zo_fadata, f->akt_wert);
      zo_fndata = __val(f->akt_wert);
    } else {
      std::string w = f->akt_wert;
      if (typ_w == 'D' && (w.size() == 6 || w.size() == 8)) __datum_dreh(w.data(), static_cast<int>(w.size()), 2);
      zo_fndata = __festkomma_s(w.c_str(), d_dezimalen(f->akt_desc));
      __zuwh(zo_fadata, __str(1, zo_fndata));
      __tmp_release();
    }
  }

  /* 3. Snapshot, then the macro outside the field editor. */
  __fles_aktualisieren_f(f);
  fles_ref(f);
  fles_felder* gerufen = f;
  const int im_editor = mask_input();
  set_mask_input(0);
  if (dispatcher) dispatcher(n);
  set_mask_input(im_editor);

  /* 4. The locked window takes input again; the focus goes back. When the
  ** macro jumps, it goes to the level's window, and the target field takes
  ** it: a combo box given the focus again reports that as the user entering
  ** it, an event that would bring the input back to the field it left. */
  if (gesperrt && IsWindow(gesperrt)) EnableWindow(gesperrt, TRUE);
  if (fokus && IsWindow(fokus) && GetFocus() != fokus) {
    const bool springt = typ != 9 && f->sprung && *f->sprung >= 1 && eigen && IsWindow(eigen) && IsChild(eigen, fokus);
    SetFocus(springt ? eigen : fokus);
  }

  /* 5. Does the record still belong to a window level? */
  const bool gehoert = ebene_von(gerufen) >= 0;
  if (!gehoert) {
    fles_unref(gerufen);
    if (typ == 9) return 1;
    fles_felder* neu = ebene_maske(wtiefe);
    if (neu && neu != f) {
      fles_ref(neu);
      fles_felder* alt = f;
      f = neu;
      fles_unref(alt);
    }
  } else {
    fles_unref(gerufen);
  }

  /* 6. The dispatcher's epilogue. */
  __hole_5004();

  /* 7. Same level again: done. */
  if (typ == 9 || wtiefe == f->ebene) return 1;

  /* 8. The macro left another level current (a window of its own): keys
  ** are read until the record's level is current again; the last one goes
  ** to the field editor first. */
  while (wtiefe != f->ebene && ebene_von(f) >= 0) {
    int k = __wait_key();
    if (k == -1 && !haupt_hwnd) break;
    f->pending_key = k;
  }

  /* 9. The level's variables come back. */
  __fles_holen(f);
  __fles_aktualisieren_f(f);
  return 1;
}

}  // namespace zolm

extern "C" {

int __macro_rufen(int typ, struct fles_felder* f, int (*dispatcher)(int), int n) {
  fles_felder* r = f;
  return macro_rufen(typ, r, dispatcher, n);
}

/* Runs one mask of the program (see the file comment). */
int __fles(int typ, char** feldatt, char** buttatt, char** feldvar, int* frf, int* frf2, int* feldmax,
           int* fenr, int (*macros)(int), int* nextfld, int* sprung, int* mnr,
           int (*masken)(int, struct fles_felder*), int* stv, int* stvnr, int feld_inv,
           char* (*help)(int, int, int), int* funkma, char** funkte, char*** rollz, int* rollanf,
           int* rollend, int* rolla, int* rolle, int* rolly, int (*dform)(void), char*** p_feldatt,
           char*** p_buttatt, char*** p_feldvar, int** p_frf, int** p_frf2, int* feldattmax,
           int* feldmax1) {
  fles_felder* f = fles_neu();
  f->typ = typ;
  f->feldatt = feldatt;
  f->buttatt = buttatt;
  f->feldvar = feldvar;
  f->frf = frf;
  f->frf2 = frf2;
  f->feldmax = feldmax;
  f->feldmax1 = feldmax1;
  f->feldattmax = feldattmax;
  f->fenr = fenr;
  f->start_fenr = fenr ? *fenr : 1;
  f->macros = macros;
  f->nextfld = nextfld;
  f->sprung = sprung;
  f->mnr = mnr;
  f->masken = masken;
  f->stv = stv;
  f->stvnr = stvnr;
  f->feld_inv = feld_inv;
  f->help = help;
  f->funkma = funkma;
  f->funkte = funkte;
  f->p_rollz = rollz;
  f->rollanf = rollanf;
  f->rollend = rollend;
  f->rolla = rolla;
  f->rolle = rolle;
  f->rolly = rolly;
  f->dform = dform;
  f->p_feldatt = p_feldatt;
  f->p_buttatt = p_buttatt;
  f->p_feldvar = p_feldvar;
  f->p_frf = p_frf;
  f->p_frf2 = p_frf2;
  f->ebene = wtiefe;
  __einst_sichern(f->einst);
  __fles_aktualisieren_f(f);

  fles_felder* vorher_aktiv = aktuelle_maske;
  if (vorher_aktiv) fles_ref(vorher_aktiv);

  /* The field loop holds a reference of its own to the record it works
  ** on (it may move on to the record of another level). */
  fles_felder* lauf = f;
  fles_ref(lauf);
  LeisteZurueck leiste(funkte);
  int r = feldschleife(lauf);
  fles_unref(lauf);
  leiste.jetzt();

  if (wtiefe != 0 && typ != 3 && typ != 4) {
    /* The record stays the mask of its level (repaint, re-activation). */
  } else {
    /* The record goes; a record that a nested run set aside on this level
    ** becomes the level's mask again. */
    rollpuffer_frei(f);
    if (ebene_maske(wtiefe) == f) ebene_maske_setzen(wtiefe, nullptr);
  }
  if (fles_lebt(vorher_aktiv)) aktuelle_maske = vorher_aktiv;
  if (aktuelle_maske == f && ebene_von(f) < 0) aktuelle_maske = nullptr;
  if (vorher_aktiv) fles_unref(vorher_aktiv);
  fles_unref(f);
  return r;
}

/* A window level closes: it gives back its reference to its record. */
int __fles_frei(struct fles_felder* f) {
  if (!f) return 1;
  for (int l = kLevels - 1; l >= 0; --l) {
    if (wlevel[l].maske == f) {
      ebene_leeren(l);
      break;
    }
  }
  return 1;
}

/* The record becomes the run time's current mask record. */
int __fles_aktiv_setzen(struct fles_felder* f) {
  if (fles_lebt(f)) aktuelle_maske = f;
  return 1;
}

}  // extern "C"
