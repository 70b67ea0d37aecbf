/*
** The field loop: walks the fields of the current mask in input order.
**
** For each field it takes the geometry and value from the descriptor, runs
** the field's macro before, hands the field to the field editor, and then
** evaluates how the editor or a macro left it: forward, back, end of the
** mask, a jump to another field (sprung > 0 with fenr a field number), a
** mask switch (mnr changed) or a request of the scroll region. It also runs
** the master-data mode of a mask (read, write or delete one record of the
** file stvnr through the mask) and moves between the masks of a main
** program. Every change of mask or position passes Evaluate.
**
** The states are those of a small machine, one routine each: Start, Mask
** start, Field entry, Editing, Master-data check, Advance, Evaluate, End,
** and Waiting for a key in a mask where no field takes input. The loop
** works on the program's variables through the record's pointers; the
** program's variables are the truth between macro calls.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "files/filetab.h"
#include "masks/controls.h"
#include "masks/editor.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;

namespace zolm {

int durchlauf = 0;          /* run-through: fields accept their values without keys */
int feldlos_macro = 0;      /* the macro of a mask without fields is running */


}  // namespace zolm

extern "C" {
int __stv_modusfrage(void);
int __stv_satzfrage(void);
int __stvmod(int mode);
int __roll(int richtung, int* rolla, int* rolle, int* rolly, char** rollz, int* rollanf,
           int* rollend, char** feldatt, char** feldvar, int* frf, int* funkma,
           int (*macros)(int), int* sprung, int* nextfld, int* fenr);
int __anzeig_icons(int mode);
}

namespace {

/* The states of the loop; FERTIG returns the editor's result at once. */
enum Zustand { MASKENSTART, FELDEINTRITT, STAMMPRUEFUNG, WEITER, AUSWERTEN, ENDE, EDITIEREN, FERTIG, WARTEN };

int feld_an(fles_felder* f, int pos) {
  if (!f->frf || pos < 1 || pos > *f->feldmax) return 0;
  return f->frf[pos];
}

const char* desc_an(fles_felder* f, int pos) {
  int n = feld_an(f, pos);
  return n > 0 && f->feldatt ? f->feldatt[n] : nullptr;
}

/* The program's table variables after a mask was built. */
void tabellen_laden(fles_felder* f) {
  if (f->p_feldatt) f->feldatt = *f->p_feldatt;
  if (f->p_buttatt) f->buttatt = *f->p_buttatt;
  if (f->p_feldvar) f->feldvar = *f->p_feldvar;
  if (f->p_frf) f->frf = *f->p_frf;
  if (f->p_frf2) f->frf2 = *f->p_frf2;
}

/* Builds mask n through the program's mask switch; the record is set aside
** on its level while the mask builds and comes back afterwards. -1 when the
** program does not know the mask. */
int masken_rufen(fles_felder* f, int n) {
  if (!f->masken) return -1;
  fles_ref(f);
  wartende_maske = f;
  int r = f->masken(n, f);
  wartende_maske = nullptr;
  if (fles_lebt(f)) {
    tabellen_laden(f);
    if (ebene_maske(wtiefe) != f) {
      f->ebene = wtiefe;
      ebene_maske_setzen(wtiefe, f);
    }
  }
  fles_unref(f);
  return r;
}

/* Builds mask n, or mask 1 when the program does not know n, and makes the
** mask built the one in force. The mask in force is not read back from mnr:
** an after-display macro run by the build may set mnr (0 ends the run,
** another number switches the mask), and Evaluate must see that change. */
void maske_bauen(fles_felder* f, int n) {
  f->maske_aktiv = n;
  if (masken_rufen(f, n) == -1) {
    *f->mnr = 1;
    f->maske_aktiv = 1;
    masken_rufen(f, 1);
  }
}

void hinweis(const char* text) { __mess_maske(text); }

/* True when some position of the mask holds a field the user can work in:
** one that is neither a static text nor marked not changeable. */
bool nimmt_eingabe(fles_felder* f) {
  for (int p = 1; p <= *f->feldmax; ++p) {
    const char* d = desc_an(f, p);
    if (d && d_art(d) != 'T' && d_aenderbar(d)) return true;
  }
  return false;
}

/* The date field's format name for the invalid-date notice. */
const char* datum_format(int len) {
  static const char* kurz[] = {"TTMMJJ", "MMTTJJ", "JJMMTT"};
  static const char* lang[] = {"TTMMJJJJ", "MMTTJJJJ", "JJJJMMTT"};
  int i = dformat >= 1 && dformat <= 3 ? dformat - 1 : 0;
  return len == 6 ? kurz[i] : lang[i];
}

/* The value text of a date field in storage order (empty for others). */
std::string datum_wert(fles_felder* f, const char* desc, int feld) {
  if (d_typ(desc) != 'D') return std::string();
  if (d_art(desc) == 'H') return f->editpuffer;
  return feld_wert_text(f->feldatt, f->feldvar, feld);
}

}  // namespace

namespace zolm {

namespace {

/* Marks the record as running while a field loop works on it. */
struct Laeuft {
  fles_felder*& f;
  fles_felder* g;
  explicit Laeuft(fles_felder*& r) : f(r), g(r) { ++g->laeuft; fles_ref(g); }
  ~Laeuft() {
    --g->laeuft;
    fles_unref(g);
  }
};

}  // namespace

namespace {

/* The record question of master-data mode at the last field: on "yes" the
** record is written ('W') or deleted ('D') with a notice while it runs and
** the error text when it fails; the back key at the question goes back a
** field. Then the program's macro after the question (slot 29) runs. True
** when the loop must evaluate at once: the back key, or a jump the macro
** set. */
bool satz_frage(fles_felder* f, char op, const char* laeuft, const char* fehler) {
  const int a = __stv_satzfrage();
  if (a == 1) {
    hinweis(laeuft);
    zfile::master_data_op(op, *f->stvnr);
    hinweis("");
    if (ok1 != 0) {
      char text[512] = "";
      __fehlertext(text, ok1, ok2);
      hinweis((std::string(fehler) + text).c_str());
      __bell();
    }
  } else {
    hinweis("");
    if (a == taste_zurueck()) {
      f->back_fl = 1;
      return true;
    }
  }
  if (f->funkma && f->funkma[29] > 0) {
    macro_rufen(f->typ, f, f->macros, f->funkma[29]);
    if (*f->sprung > 0) return true;
  }
  return false;
}

/* The mode question of a master-data mask before its first field: the
** program's mode when the question is off (STV), else the question; the
** end key at the question runs the program's end-key macro or ends the
** mask. FELDEINTRITT goes on with the mask. */
Zustand stv_modus(fles_felder*& f) {
  bool gefragt = false;
  for (;;) {
    if (!stv_fl && modus >= 1 && modus <= 4 && !gefragt) {
      __stvmod(modus);
      return FELDEINTRITT;
    }
    gefragt = true;
    const int a = __stv_modusfrage();
    if (a != taste_ende()) return FELDEINTRITT;
    /* The end key at the mode question. */
    if (f->funkma && f->funkma[23] > 0) {
      macro_rufen(f->typ, f, f->macros, f->funkma[23]);
      if (*f->sprung >= 1) return AUSWERTEN;
      if (modus >= 1 && modus <= 4) {
        __stvmod(modus);
        return FELDEINTRITT;
      }
      continue;
    }
    if (f->maske_aktiv == 1 || f->typ == 2) return ENDE;
    *f->mnr = 1;
    return AUSWERTEN;
  }
}

/* Mask start: a mask without fields runs its macro; the mode question of a
** master-data mask; the scroll region of the mask. */
Zustand maskenstart(fles_felder*& f) {
  if (*f->feldmax == 0) {
    *f->sprung = 0;
    feldlos_macro = 1;
    macro_rufen(f->typ, f, f->macros, manr);
    feldlos_macro = 0;
    __anzeig_icons(0);
    if (*f->sprung >= 1) {
      if (*f->mnr == f->maske_aktiv) return MASKENSTART;
      return AUSWERTEN;
    }
  }
  if (f->ebene == wtiefe) __caret_pos(0, 0, 0, 0, nullptr, 0, 0);
  if (*f->stv != 0) {
    const Zustand z = stv_modus(f);
    if (z != FELDEINTRITT) return z;
  }
  /* The scroll region. */
  *f->rolla = *f->rolle = 0;
  if (*f->rollanf != 0) {
    for (int p = 1; p <= *f->feldmax; ++p) {
      const char* d = desc_an(f, p);
      if (d && d_zeile(d) == *f->rollanf) {
        if (*f->rolla == 0) *f->rolla = p;
        *f->rolle = p;
      }
    }
  }
  *f->rolly = *f->rollanf;
  rollpuffer_frei(f);
  return FELDEINTRITT;
}

/* Geometry, colours and value of field feld (descriptor desc) into the
** record: a control's variable, a hidden field's value as edit text, or the
** field variable itself. */
void feld_laden(fles_felder* f, int feld, const char* desc) {
  const char art = d_art(desc);
  f->zeile = *f->rollanf != 0 && d_zeile(desc) == *f->rollanf && *f->rolly > 0 ? *f->rolly : d_zeile(desc);
  f->spalte = d_spalte(desc);
  f->laenge = d_laenge(desc);
  f->dezimalen = d_dezimalen(desc);
  f->macro_vor = d_macro_vor(desc);
  f->macro_nach = d_macro_nach(desc);
  f->vg = f->hg = 0;
  farben_lesen(f->vg, f->hg);
  __attr_farben(desc, &f->vg, &f->hg);
  f->akt_desc = f->feldatt[feld];
  f->akt_ctlvar = nullptr;
  char* var = f->feldvar ? f->feldvar[feld] : nullptr;
  if (ist_control_art(art) && var) {
    f->akt_ctlvar = var;
    if ((art == 'C' || art == 'R') && d_typ(desc) == 'A') {
      ein_zeichen(als_string(var));
    }
    f->akt_wert = d_typ(desc) == 'A' ? als_string(var)->p : nullptr;
  } else {
    const int ovr = laenge_override(desc, f->buttatt ? f->buttatt[feld] : nullptr);
    if (ovr > 0) f->laenge = ovr;
    if (art == 'H' && var) {
      if (d_typ(desc) == 'A') {
        STRING s = als_string(var);
        f->editpuffer.assign(s->p ? s->p : "", static_cast<size_t>(std::max(0, s->len)));
        if (f->typ != 4) f->editpuffer.resize(static_cast<size_t>(std::max(0, f->laenge)), ' ');
      } else {
        std::string buf(static_cast<size_t>(std::max(1, f->laenge)) + 2, '0');
        __festtext(*reinterpret_cast<double*>(var), buf.data(), f->laenge, f->dezimalen);
        f->editpuffer.assign(buf.c_str());
      }
      f->akt_wert = f->editpuffer.data();
    } else {
      f->akt_wert = var;
    }
  }
}

/* Field entry: a field that cannot be entered is passed over; geometry and
** value of the field; the macro before it. */
Zustand feldeintritt(fles_felder*& f) {
  if (*f->fenr > *f->feldmax || f->end_fl) return ENDE;
  *f->sprung = 0;
  *f->nextfld = 0;
  if (*f->fenr < 1) {
    *f->fenr = 1;
    f->back_fl = 0;
  }
  const int feld = feld_an(f, *f->fenr);
  const char* desc = feld > 0 ? f->feldatt[feld] : nullptr;
  const char art = desc ? d_art(desc) : 0;
  if (!desc || art == 'T' || (ist_control_art(art) && !d_aenderbar(desc))) {
    /* No field, a static text or a disabled control: passed over in
    ** the current direction. */
    if (f->back_fl) {
      if (*f->fenr > 1) {
        --*f->fenr;
        return FELDEINTRITT;
      }
      f->back_fl = 0;
    }
    return WEITER;
  }
  feld_laden(f, feld, desc);
  /* A run-through notes each field it leaves as its stop position and ends
  ** when the input comes back to or before it (round to the first field, a
  ** jump back), not at the next field forward. */
  if (durchlauf && f->stop_pos > 0 && *f->fenr <= f->stop_pos) durchlauf = 0;

  /* The macro before the field (an edit keeps its selection). */
  if (f->macro_vor > 0 && !f->ctl_klick) {
    *f->sprung = 0;
    const int d_alt = durchlauf;
    if (durchlauf && f->stop_pos > 0 && *f->fenr <= f->stop_pos) durchlauf = 0;
    const int maske = *f->mnr;
    const int pos = *f->fenr;
    ctl_sel_sichern(f, pos);
    macro_rufen(f->typ, f, f->macros, f->macro_vor);
    if (*f->sprung <= 0 && *f->mnr == maske) ctl_sel_laden(f, pos);
    /* A macro that showed the mask again took the field's value out of the
    ** record (__fles_felder_setzen): the field is loaded again, or every
    ** key typed into it would be refused and the input would go on in the
    ** next field. */
    if (*f->sprung <= 0 && *f->mnr == maske && *f->fenr == pos && !f->akt_wert) {
      const int neu = feld_an(f, pos);
      const char* d = neu > 0 ? f->feldatt[neu] : nullptr;
      if (d && !ist_control_art(d_art(d))) feld_laden(f, neu, d);
    }
    durchlauf = d_alt;
    __anzeig_icons(0);
    if (disp != 0 && *f->mnr == maske) felder_anzeigen(f, 0);
    if (*f->sprung > 0) {
      f->back_fl = 0;
      if (durchlauf) f->stop_pos = *f->fenr;
      return AUSWERTEN;
    }
  }
  f->ctl_klick = 0;
  if (*f->nextfld == 1) {
    if (durchlauf && f->stop_pos == *f->fenr) durchlauf = 0;
    if (f->back_fl) {
      --*f->fenr;
      if (*f->fenr < 1) {
        *f->fenr = 1;
        f->back_fl = 0;
      }
      return AUSWERTEN;
    }
    return STAMMPRUEFUNG;
  }
  return EDITIEREN;
}

/* The back exit of a field: the previous field, the scroll region turned
** back one line when the input leaves it upwards, a beep before the first
** field of a main or nested mask. */
Zustand rueckwaerts(fles_felder*& f) {
  const int alt = *f->fenr;
  --*f->fenr;
  const char* d_alt = desc_an(f, alt);
  if (*f->rollanf != 0 && d_alt && d_zeile(d_alt) == *f->rollanf && *f->fenr < *f->rolla &&
      *f->rolly != *f->rollanf) {
    __roll(-1, f->rolla, f->rolle, f->rolly, *f->p_rollz, f->rollanf, f->rollend, f->feldatt,
           f->feldvar, f->frf, f->funkma, f->macros, f->sprung, f->nextfld, f->fenr);
    felder_anzeigen(f, 0);
    *f->fenr = *f->rolle;
  }
  if (*f->fenr < 1) {
    *f->fenr = 1;
    f->back_fl = 0;
    if (f->typ == 1 || f->typ == 2) __bell();
  }
  return AUSWERTEN;
}

/* The end key left the mask: another mask of the main program goes back
** to mask 1, anything else ends the run. */
Zustand ende_taste(fles_felder*& f) {
  *f->mnr = f->typ == 1 && *f->mnr != 1 && *f->mnr != 9999 ? 1 : 0;
  f->end_fl = 0;
  *f->fenr = 1;
  return AUSWERTEN;
}

/* A mask none of whose fields takes input has nothing to stop at: going
** round its positions would keep the processor busy for ever. The loop
** waits here for the next key instead, as the editor waits on a field;
** the menu, the window's messages and an automation script go on while it
** waits. The end key and the key slots run their macros (without a macro
** the end key leaves the mask when the program allows it); a macro or a
** menu command that jumps or switches the mask is evaluated; when no input
** can come any more the mask is left as by the end key. Otherwise the
** loop goes on from where it waited, and waits there again.
** A window call's run takes the key its level handed it, and returns to
** its caller where the editor would (its level takes the keys). */
Zustand ohne_eingabe(fles_felder*& f, int eingang_typ, int& ergebnis) {
  const int maske = *f->mnr;
  int k = 0;
  *f->sprung = -1;
  if (f->pending_key) {
    k = f->pending_key;
    f->pending_key = 0;
  } else if (f->typ == 8 || eingang_typ == 8 || f->typ == 9 ||
             (f->wcall_fl && wlevel[f->ebene].eingabe_art == -1)) {
    set_mask_input(0);
    ergebnis = 1;
    return FERTIG;
  } else {
    set_mask_input(1);
    __fles_aktualisieren_f(f);
    k = eingabe_beendet() ? 0 : __wait_key();
    __pump();
    __fles_holen(f);
    if ((k == key::kClick && !haupt_hwnd) || eingabe_beendet()) return ende_taste(f);
  }
  /* The key's slots in the order the editor tries them. */
  const int slots[] = {k == taste_ende() ? 23 : 0, k == key::kPgUp ? 30 : k == key::kPgDn ? 31 : 0,
                       k == key::kF12 || k == key::kCtrlE ? 24 : 0, fkey_slot(k)};
  int macro = 0;
  for (int slot : slots) {
    if (macro == 0 && slot > 0 && f->funkma) macro = f->funkma[slot];
  }
  if (macro > 0) {
    macro_rufen(f->typ, f, f->macros, macro);
    __anzeig_icons(0);
    if (disp != 0 && *f->mnr == maske) felder_anzeigen(f, 0);
  } else if (k == taste_ende()) {
    if (end_fl) return ende_taste(f);
    __bell();
  }
  if (*f->sprung > 0 || *f->mnr != maske) return AUSWERTEN;
  *f->sprung = 0;
  return FELDEINTRITT;
}

/* Editing: the field editor, then how it (or the macro after the field)
** left the field: a jump, the end of the mask, the scroll region, forward
** or back. */
Zustand editieren(fles_felder*& f, int eingang_typ, int& ergebnis) {
  set_mask_input(1);
  if (f->typ != 9) {
    *f->sprung = -1;
    disp = 0;
    f->edit_pos = *f->fenr;
  }
  const int maske = *f->mnr;
  const int pos = *f->fenr;
  if (f->typ != 9) ctl_feld_betreten(f, pos);
  fles_felder* vorher = f;
  ergebnis = feldeditor(f, f->typ);
  if (f->typ == 8 || eingang_typ == 8 || ergebnis == -998) {
    set_mask_input(0);
    ergebnis = 1;
    return FERTIG;
  }
  if (f != vorher) {
    return AUSWERTEN;
  }
  const int feld = feld_an(f, *f->fenr);
  const char* desc = feld > 0 ? f->feldatt[feld] : nullptr;
  if (*f->mnr == maske) {
    ctl_feld_verlassen(f, pos);
    __pump();
    if (disp != 0) felder_anzeigen(f, 0);
  }
  if (!f->ctl_klick) f->blaettern_datei = f->blaettern_key = -1;
  if (*f->sprung >= 1) {
    durchlauf = 0;
    f->stop_pos = 0;
    f->end_fl = f->back_fl = f->roll_sprung = 0;
    return AUSWERTEN;
  }
  const char art = desc ? d_art(desc) : 0;
  const bool aenderbar = desc && d_aenderbar(desc);
  if (!checkfields_fl && desc && aenderbar && art != 'C' && art != 'R' && f->macro_nach > 0) {
    const int sp = *f->sprung, fe = *f->fenr;
    *f->sprung = -1;
    ctl_sel_sichern(f, pos);
    macro_rufen(f->typ, f, f->macros, f->macro_nach);
    ctl_sel_laden(f, pos);
    if (*f->sprung > 0) {
      durchlauf = 0;
      f->stop_pos = 0;
      f->end_fl = f->back_fl = f->roll_sprung = 0;
      return AUSWERTEN;
    }
    *f->sprung = sp;
    *f->fenr = fe;
  }
  if (desc && aenderbar && d_typ(desc) == 'D') {
    std::string w = datum_wert(f, desc, feld);
    if ((w.size() == 6 || w.size() == 8) && __datum_ok(w.c_str(), static_cast<int>(w.size())) != 1) {
      __bell();
      std::string t = OEM("Datum ist fehlerhaft. Format ist ");
      t += datum_format(static_cast<int>(w.size()));
      hinweis(t.c_str());
      durchlauf = 0;
      return EDITIEREN;
    }
  }
  if (durchlauf) f->stop_pos = *f->fenr;
  if (f->end_fl) return ende_taste(f);
  if (f->roll_sprung) {
    *f->fenr = *f->rolle + 1;
    f->roll_sprung = 0;
    return AUSWERTEN;
  }
  if (!f->back_fl) {
    /* Forward exit. */
    const bool knopf = art == 'B' || art == 'P';
    if (checkfields_fl && desc && aenderbar && art != 'C' && art != 'R' &&
        (!knopf || f->enter_ctl) && f->macro_nach > 0) {
      macro_rufen(f->typ, f, f->macros, f->macro_nach);
      if (*f->sprung > 0) {
        return AUSWERTEN;
      }
    }
    f->enter_ctl = 0;
    return STAMMPRUEFUNG;
  }
  return rueckwaerts(f);
}

/* Master-data check at the key field: the record is read; in the modes
** that need it the record question (delete) follows. */
Zustand stammpruefung(fles_felder*& f) {
  *f->sprung = 0;
  const int nf_gemerkt = *f->nextfld;
  *f->nextfld = 0;
  if (*f->fenr != *f->stv || *f->stv <= 0) {
    return WEITER;
  }
  zfile::master_data_op('R', *f->stvnr);
  char text[512] = "";
  if (modus != 1 && ok1 != 0) {
    std::string t = OEM("Datensatz nicht gefunden");
    __fehlertext(text, ok1, ok2);
    t += text;
    hinweis(t.c_str());
    if (nf_gemerkt == 1) *f->fenr = 1;
    return AUSWERTEN;
  }
  if (modus == 1 && ok1 == 0) {
    hinweis(OEM("Datensatz bereits vorhanden"));
    felder_anzeigen(f, 0);
    if (nf_gemerkt == 1) *f->fenr = 1;
    return AUSWERTEN;
  }
  if (disp != 0) felder_anzeigen(f, 0);
  if (modus != 3) {
    return WEITER;
  }
  if (!satz_frage(f, 'D', OEM("Datensatz wird gelöscht"), OEM("Fehler bei Datei-Löschen "))) *f->fenr = 1;
  return AUSWERTEN;
}

/* Advance: the record question after the last field of a master-data mask,
** the scroll region, the next field (rotating to the first). */
Zustand weiter(fles_felder*& f) {
  if (*f->fenr == *f->feldmax && *f->stv != 0) {
    *f->sprung = 0;
    *f->nextfld = 0;
    if (modus == 1 || modus == 2) {
      if (satz_frage(f, 'W', OEM("Datensatz wird geschrieben"), OEM("Fehler bei Datei-Schreiben "))) {
        return AUSWERTEN;
      }
    }
    if (*f->fenr == *f->rolle && *f->rolle > 0) {
      __roll(1, f->rolla, f->rolle, f->rolly, *f->p_rollz, f->rollanf, f->rollend, f->feldatt,
             f->feldvar, f->frf, f->funkma, f->macros, f->sprung, f->nextfld, f->fenr);
      felder_anzeigen(f, 0);
    }
    *f->fenr = 1;
    return AUSWERTEN;
  }
  /* Without a field to work in the loop would turn back for ever (to the
  ** first position, or to the scroll line's first one): it waits instead,
  ** and the scroll lines stay where they are. */
  if (*f->rolle > 0 && *f->fenr == *f->rolle) {
    if (!nimmt_eingabe(f)) return WARTEN;
    __roll(1, f->rolla, f->rolle, f->rolly, *f->p_rollz, f->rollanf, f->rollend, f->feldatt,
           f->feldvar, f->frf, f->funkma, f->macros, f->sprung, f->nextfld, f->fenr);
    felder_anzeigen(f, 0);
    *f->fenr = *f->rolla;
  } else {
    ++*f->fenr;
  }
  if ((*f->fenr > *f->feldmax || feld_an(f, *f->fenr) == 0) && *f->mnr == f->maske_aktiv &&
      rotate_fl) {
    *f->fenr = 1;
    if (!nimmt_eingabe(f)) return WARTEN;
  }
  return AUSWERTEN;
}

/* Evaluate: a mask switch or a jump goes to its mask and field; past the
** last field the next mask of a main program starts. */
Zustand auswerten(fles_felder*& f) {
  if (f->typ == 3 || f->typ == 4) {
    return ENDE;
  }
  bool gebaut = false;
  /* A macro that switches the mask with a jump (GOTO #mask.field)
  ** leaves a field number of the new mask in fenr. */
  bool sprung_ziel = false;
  if (*f->mnr != f->maske_aktiv || (f->maskenart == 1 && wtiefe == 0)) {
    if (*f->mnr == 0) {
      return ENDE;
    }
    sprung_ziel = *f->sprung > 0;
    f->maske_aktiv = *f->mnr;
    rollpuffer_frei(f);
    *f->sprung = 0;
    durchlauf = 0;
    f->stop_pos = 0;
    *f->rolly = -1;
    maske_bauen(f, *f->mnr);
    gebaut = true;
  } else {
    const bool gueltig = *f->fenr >= 1 && *f->fenr <= *f->feldmax && feld_an(f, *f->fenr) > 0;
    if (gueltig || f->typ != 1) {
      if (*f->sprung > 0) {
        /* A jump: fenr is a field number. */
        if (f->frf2 && *f->fenr >= 1 && *f->fenr <= *f->feldmax) *f->fenr = f->frf2[*f->fenr];
        if (*f->fenr < 1 || *f->fenr > *f->feldmax || feld_an(f, *f->fenr) == 0) *f->fenr = 1;
      } else if (*f->fenr < 1 || (*f->fenr <= *f->feldmax && feld_an(f, *f->fenr) == 0)) {
        *f->fenr = 1;
      }
      if (f->typ == 9) f->typ = 2;
      return FELDEINTRITT;
    }
    *f->fenr = 1;
    rollpuffer_frei(f);
    *f->sprung = 0;
    *f->rolly = -1;
    const int naechste = f->maske_aktiv + 1;
    if (masken_rufen(f, naechste) == -1) {
      if (f->maske_aktiv == 1 && !nimmt_eingabe(f)) {
        /* The only mask of the program, and nothing in it to work in. */
        *f->rolly = *f->rollanf;
        return WARTEN;
      }
      maske_bauen(f, 1);
    } else {
      f->maske_aktiv = naechste;
    }
    gebaut = true;
  }
  if (gebaut && *f->sprung < 1) {
    if (sprung_ziel && f->frf2 && *f->fenr >= 1 && *f->fenr <= *f->feldmax) *f->fenr = f->frf2[*f->fenr];
    if (*f->fenr < 1 || *f->fenr > *f->feldmax || feld_an(f, *f->fenr) == 0) *f->fenr = 1;
    return MASKENSTART;
  }
  return AUSWERTEN;
}

/* Start: the record's run state reset and the mask built. */
Zustand starten(fles_felder*& f) {
  f->editpuffer.clear();
  if (*f->mnr == 0) *f->mnr = 1;
  f->maske_aktiv = *f->mnr;
  const bool sprung_eintritt = *f->sprung > 0;
  f->end_fl = f->back_fl = f->stop_pos = 0;
  durchlauf = 0;
  f->klick_versatz = f->klick_spalte = f->klick_zeile = 0;
  *f->sprung = 0;
  *f->rolly = -1;
  aktuelle_maske = f;
  maske_bauen(f, *f->mnr);
  if (*f->sprung > 0) return AUSWERTEN;
  if (sprung_eintritt && f->frf2 && *f->fenr >= 1 && *f->fenr <= *f->feldmax) *f->fenr = f->frf2[*f->fenr];
  f->blaettern_datei = f->blaettern_key = -1;
  return MASKENSTART;
}

}  // namespace

/* The loop: Start (or editing again for a re-entered run, type 9), then
** the states until End. */
int feldschleife(fles_felder*& f) {
  Laeuft laeuft(f);
  const int eingang_typ = f->typ;
  int ergebnis = 0;
  set_mask_input(0);
  Zustand z = eingang_typ == 9 ? EDITIEREN : starten(f);
  for (;;) {
    switch (z) {
      case MASKENSTART: z = maskenstart(f); break;
      case FELDEINTRITT: z = feldeintritt(f); break;
      case EDITIEREN: z = editieren(f, eingang_typ, ergebnis); break;
      case STAMMPRUEFUNG: z = stammpruefung(f); break;
      case WEITER: z = weiter(f); break;
      case AUSWERTEN: z = auswerten(f); break;
      case WARTEN: z = ohne_eingabe(f, eingang_typ, ergebnis); break;
      case FERTIG: return ergebnis;
      case ENDE:
        rollpuffer_frei(f);
        __wfarb(ebene_paar());
        set_mask_input(0);
        return eingang_typ == 9 ? -999 : ergebnis;
    }
  }
}

}  // namespace zolm

extern "C" {

int __feldschleife(struct fles_felder* f) {
  fles_felder* r = f;
  return feldschleife(r);
}

}  // extern "C"
