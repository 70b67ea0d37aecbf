/*
** Fields added to a mask at run time (ADDFIELD, DELFIELD, STARTFIELD) and
** CLEAR.
**
** ADDFIELD turns a compact definition text (kind letter, row, column,
** decimals, switches, allowed characters, picture; at least 36 characters)
** into a field descriptor. On the main window and on a mask window the
** field joins the running mask at once; on a window of the WINDOW
** statement it goes into the level's list of added fields (the program's
** helper tables hfeldatt, hbuttatt, hfeldvar), which STARTFIELD then runs as
** the special mask 9999: the program's nested mask call builds that mask's
** tables from the list (__zuwfld) and runs it. Each level counts its added
** fields; the count starts at 0 when a level's window is opened.
**
** The descriptors and control attribute texts made here are the run time's
** copies; only those are freed again (__freefld, __delfld, a list that is
** filled anew), never a text of the program.
**
** Errors are the numbers 6100 to 6124 of the mask fields added at run time.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/masks.h"
#include "zolm.h"

using namespace zolm;

namespace {

/* Texts the run time allocated for added fields. */
std::set<char*>& eigene() {
  static std::set<char*> s;
  return s;
}

char* kopie(const std::string& t) {
  char* c = static_cast<char*>(std::malloc(t.size() + 1));
  if (!c) {
    __nospace();
    std::abort();
  }
  std::memcpy(c, t.c_str(), t.size() + 1);
  eigene().insert(c);
  return c;
}

void frei(char*& t) {
  if (t && eigene().erase(t)) std::free(t);
  t = nullptr;
}

/* An empty control attribute text that may be freed like a copy. */
char* leer_text() { return kopie(""); }

/* Per level: the window the count belongs to, and the count. */
struct Zaehler {
  win::HWND fenster = nullptr;
  int anzahl = 0;
};
Zaehler g_zaehler[kLevels];

/* The active STARTFIELDs: the callers' flags (at most 32). */
int* g_aktiv[32] = {};

bool ja_nein(char c) { return c == 'J' || c == 'N'; }

int fenster_zeilen() { return wtiefe > 0 ? wlevel[wtiefe].zeilen : haupt_zeilen; }
int fenster_spalten() { return wtiefe > 0 ? wlevel[wtiefe].spalten : haupt_spalten; }

/* Builds the descriptor of a definition; 0 or the error number. */
int beschreibung(const std::string& def, int typ, int datei, const char* dezimal, char* var, int vor, int nach,
                 std::string* out, char** var_out) {
  if (def.size() < 36) return 6117;
  const char art = def[0];
  if (!std::strchr("BCPRSE", art) || art == 0) return 6101;
  const bool numerisch = typ == 2 || typ == 4;
  const bool hilf = typ == 3 || typ == 4;
  const int zeile = std::atoi(def.substr(1, 2).c_str());
  const int spalte = std::atoi(def.substr(3, 2).c_str());
  const int dez = std::atoi(def.substr(5, 2).c_str());
  if (zeile > fenster_zeilen()) return 6102;
  if (spalte > fenster_spalten()) return 6103;
  const std::string bild = def.substr(36);
  const char punkt = dezimal && *dezimal ? *dezimal : ',';
  int laenge = 0, nach_punkt = 0, punkte = 0;
  for (char c : bild) {
    if (c == '&' || c == '#' || c == '$' || c == '^') {
      ++laenge;
      if (punkte > 0 && (c == '#' || c == '$')) ++nach_punkt;
    } else if (numerisch && c == punkt) {
      ++punkte;
    }
  }
  const bool datum = bild.find('^') != std::string::npos;
  const bool knopf = art == 'C' || art == 'R';
  if (knopf) laenge = 1;
  if (numerisch && dez > laenge) return 6105;
  if (typ == 2 && dez != nach_punkt) return 6106;
  if (numerisch && punkte > 1) return 6107;
  if (numerisch && !ja_nein(def[7])) return 6108;
  if (!ja_nein(def[8])) return 6109;
  if (!std::strchr("DEIMNSU", def[9]) || def[9] == 0) return 6110;
  if (!ja_nein(def[10])) return 6111;
  if (def[11] != 'I' && def[11] != 'A') return 6112;
  if (!numerisch && def[12] != 'A' && def[12] != 'G' && def[12] != 'K') return 6113;
  if (!numerisch && !ja_nein(def[13])) return 6114;
  if (hilf && def[14] != ' ' && !(def[14] >= '0' && def[14] <= '9')) return 6115;
  if (!ja_nein(def[15])) return 6116;
  if (datum && bild != "^^.^^.^^" && bild != "^^^^.^^.^^" && bild != "^^.^^.^^^^") return 6117;
  if ((typ == 1 || typ == 2) && art != 'S' && !knopf && var &&
      static_cast<int>(std::strlen(var)) != laenge) {
    return 6104;
  }

  char kind = art;
  if (art == 'E') kind = typ == 1 || typ == 2 ? 'D' : 'H';
  const bool sysdatum = art == 'S';
  char typbuchstabe = 'A';
  if (numerisch) typbuchstabe = datum ? 'D' : 'N';
  if (sysdatum) typbuchstabe = 'N';

  char kopf[32];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d%02d", std::clamp(zeile, 0, 99), std::clamp(spalte, 0, 99),
                std::clamp(laenge, 0, 999), typ == 1 || typ == 3 ? 0 : std::clamp(dez, 0, 99));
  std::string d = kopf;
  d += typ == 1 || typ == 3 ? ' ' : def[7];
  d += def[8];
  d += kind;
  d += def[9];
  d += sysdatum ? 'N' : def[10];
  d += def[11];
  d += numerisch ? ' ' : def[12];
  d += numerisch ? ' ' : def[13];
  d += def.substr(16, 10);
  d += typ == 1 || typ == 2 ? ' ' : def[14];
  d += def[15];
  char makros[8];
  std::snprintf(makros, sizeof makros, "%03d%03d", sysdatum ? 0 : std::clamp(vor, 0, 999),
                sysdatum ? 0 : std::clamp(nach, 0, 999));
  d += makros;
  d += typbuchstabe;
  char nr[8];
  std::snprintf(nr, sizeof nr, "%02d", std::clamp(datei, 0, 99));
  d += nr;
  d += "  ";   /* 3D style: the default */
  d += ' ';    /* key number, tens */
  d += ' ';    /* reserved */
  d += def.substr(26, 10);
  std::snprintf(nr, sizeof nr, "%03d", std::clamp(spalte, 0, 999));
  d += nr;
  d += bild;
  *out = d;
  if (var_out) {
    *var_out = var;
    if (sysdatum) *var_out = bild == "^^.^^.^^" ? date1->p : date2->p;
  }
  return 0;
}

}  // namespace

/* The program's per-level count of added fields (generated code reads it
** in its set-up of mask 9999), kept in step with the run time's count. */
extern "C" int wsichadd[];

namespace zolm {

namespace {

void spiegeln(int level, int n) {
  if (level <= windmax) wsichadd[level] = n;
}

}  // namespace

int addfelder_anzahl(int level) {
  if (level < 0 || level >= kLevels) return 0;
  Zaehler& z = g_zaehler[level];
  if (z.fenster != wlevel[level].hwnd) {
    z.fenster = wlevel[level].hwnd;
    z.anzahl = 0;
    spiegeln(level, 0);
  }
  return z.anzahl;
}

void addfelder_setzen(int level, int n) {
  if (level < 0 || level >= kLevels) return;
  addfelder_anzahl(level);
  g_zaehler[level].anzahl = std::max(0, n);
  spiegeln(level, g_zaehler[level].anzahl);
}

}  // namespace zolm

namespace {

/* ADDFIELD and ADDCONTROL: the field goes to the level's helper lists (a
** window of the WINDOW statement) or straight into the running mask, with
** `steuertext` as its control attribute text (empty for ADDFIELD). */
int feld_hinzufuegen(char** feldatt, char** feldvar, int* frf, int* frf2, int* feldmax, int feldattmax,
                     const char* dezimal, int addfields, char** hfeldatt, char** hbuttatt, char** hfeldvar,
                     int* funkma, const std::string& steuertext, STRING definition, int typ, int datei,
                     char* var, int vor, int nach, int (*macros)(int), int* startfld_aktiv, char** buttatt) {
  if (startfld_aktiv && *startfld_aktiv == 1) return 6121;
  const std::string def = zolm::text_of(definition);
  std::string d;
  char* v = nullptr;
  const int fehler = beschreibung(def, typ, datei, dezimal, var, vor, nach, &d, &v);
  if (fehler) return fehler;

  const int L = wtiefe;
  if (L > 0 && wlevel[L].art == 0) {
    /* A window of the WINDOW statement: the level's list. */
    const int n = addfelder_anzahl(L);
    if (n >= addfields || !hfeldatt || !hfeldvar) return 6100;
    for (int i = n + 1; i <= addfields; ++i) {
      frei(hfeldatt[i]);
      if (hbuttatt) frei(hbuttatt[i]);
    }
    hfeldatt[n + 1] = kopie(d);
    hfeldvar[n + 1] = v;
    if (hbuttatt) hbuttatt[n + 1] = kopie(steuertext);
    addfelder_setzen(L, n + 1);
    return 0;
  }
  /* The main window or a mask window: the running mask. */
  if (!feldatt || !feldvar || !frf || !frf2 || !feldmax || *feldmax >= feldattmax) return 6100;
  const int n = *feldmax + 1;
  *feldmax = n;
  fles_felder* f = ebene_maske(L);
  if (f && f->feldmax == feldmax) f->s_feldmax = n;
  feldatt[n] = kopie(d);
  feldvar[n] = v;
  frf[n] = frf2[n] = n;
  if (buttatt) buttatt[n] = kopie(steuertext);
  addfelder_setzen(L, addfelder_anzahl(L) + 1);
  const char art = d_art(feldatt[n]);
  if (art == 'B' || art == 'P' || art == 'R' || art == 'C') {
    __create_buttons(2, feldvar, feldatt, buttatt, n, frf, macros, funkma);
  }
  if (f && f->feldatt == feldatt) felder_anzeigen(f, n);
  return 0;
}

}  // namespace

extern "C" {

/* ADDFIELD: 0 or an error number 6100..6121. */
int __addfld(char** feldatt, char** feldvar, int* frf, int* frf2, int* feldmax, int feldattmax,
             const char* dezimal, int addfields, char** hfeldatt, char** hbuttatt, char** hfeldvar,
             int* funkma, STRING definition, int typ, int datei, char* var, int vor, int nach,
             int (*macros)(int), int* startfld_aktiv, char** buttatt) {
  return feld_hinzufuegen(feldatt, feldvar, frf, frf2, feldmax, feldattmax, dezimal, addfields, hfeldatt,
                          hbuttatt, hfeldvar, funkma, "", definition, typ, datei, var, vor, nach, macros,
                          startfld_aktiv, buttatt);
}

/* ADDCONTROL: ADDFIELD with the control's attribute text (the list-box or
** button attributes a mask control carries). */
int __addctrl(char** feldatt, char** feldvar, int* frf, int* frf2, int* feldmax, int feldattmax,
              const char* dezimal, int addfields, char** hfeldatt, char** hbuttatt, char** hfeldvar,
              int* funkma, STRING steuertext, STRING definition, int typ, int datei, char* var, int vor,
              int nach, int (*macros)(int), int* startfld_aktiv, char** buttatt) {
  return feld_hinzufuegen(feldatt, feldvar, frf, frf2, feldmax, feldattmax, dezimal, addfields, hfeldatt,
                          hbuttatt, hfeldvar, funkma, zolm::text_of(steuertext), definition, typ, datei, var,
                          vor, nach, macros, startfld_aktiv, buttatt);
}

/* STARTFIELD: runs the level's added fields as mask 9999 through the
** program's nested mask call; 0 or 6118, 6119, 6120, 6124. */
int __strtfld(int (*calmsk)(int, int, void*, int, int), int* startfld_aktiv, int hfrei) {
  if (startfld_aktiv && *startfld_aktiv == 1) return 6120;
  if (wtiefe == 0 || wlevel[wtiefe].art == 1) return 6118;
  if (addfelder_anzahl(wtiefe) == 0) return 6119;
  int slot = -1;
  for (int i = 0; i < 32; ++i) {
    if (!g_aktiv[i]) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return 6124;
  static int eigener = 0;
  int* flag = startfld_aktiv ? startfld_aktiv : &eigener;
  *flag = 1;
  g_aktiv[slot] = flag;
  if (calmsk) calmsk(9999, hfrei, nullptr, 1, 0);
  *flag = 0;
  g_aktiv[slot] = nullptr;
  return 0;
}

/* The input of added fields is abandoned (a menu macro is left): every
** registered flag goes to 0 and the table is emptied. */
int __strtfld_abbrechen(void) {
  for (int*& a : g_aktiv) {
    if (a) *a = 0;
    a = nullptr;
  }
  return 1;
}

/* The tables of mask 9999 from the level's list of added fields. The
** mask being built (the running mask record) gets their number as its
** field count. */
int __zuwfld(char** feldatt, char** feldvar, char** buttatt, int* frf, int* frf2, char** hfeldatt,
             char** hbuttatt, char** hfeldvar, int addfields) {
  const int n = addfelder_anzahl(wtiefe);
  for (int i = 1; i <= n; ++i) {
    if (i > addfields) return 6100;
    if (feldatt) {
      if (eigene().count(feldatt[i])) frei(feldatt[i]);
      feldatt[i] = hfeldatt && hfeldatt[i] ? kopie(hfeldatt[i]) : nullptr;
    }
    if (feldvar) feldvar[i] = hfeldvar ? hfeldvar[i] : nullptr;
    if (buttatt) {
      if (eigene().count(buttatt[i])) frei(buttatt[i]);
      buttatt[i] = hbuttatt && hbuttatt[i] ? kopie(hbuttatt[i]) : leer_text();
    }
    if (frf) frf[i] = i;
    if (frf2) frf2[i] = i;
  }
  fles_felder* f = aktuelle_maske;
  if (f && f->feldmax && (!f->p_feldatt || *f->p_feldatt == feldatt)) {
    *f->feldmax = n;
    if (f->feldmax1) *f->feldmax1 = 0;
  }
  disp = 1;
  return 0;
}

/* Frees the descriptors and control attribute texts of the added fields
** of the current level's mask 9999. */
int __freefld(char** feldatt, char** buttatt) {
  const int n = addfelder_anzahl(wtiefe);
  for (int i = 1; i <= n; ++i) {
    if (feldatt) frei(feldatt[i]);
    if (buttatt && buttatt[i] && buttatt[i][0]) {
      frei(buttatt[i]);
      buttatt[i] = const_cast<char*>("");
    }
  }
  return 0;
}

/* DELFIELD: removes the added field at row and column; 0, 6122 (no field
** there) or 6123 (the current field). */
int __delfld(char** feldatt, char** feldvar, int* frf, int* frf2, int* feldmax, int feldmax1, int* fenr,
             char** hfeldatt, char** hbuttatt, char** hfeldvar, int zeile, int spalte,
             int (*macros)(int), int* startfld_aktiv, char** buttatt) {
  (void)macros;
  const int L = wtiefe;
  auto passt = [&](const char* d) { return d && d_zeile(d) == zeile && d_spalte(d) == spalte; };
  auto aus_maske = [&](int von) {
    if (!feldatt || !feldmax) return 6122;
    for (int i = von; i <= *feldmax; ++i) {
      if (!passt(feldatt[i])) continue;
      const int pos = frf2 && frf2[i] > 0 ? frf2[i] : i;
      if (fenr && pos == *fenr) return 6123;
      frei(feldatt[i]);
      if (buttatt) {
        if (eigene().count(buttatt[i])) frei(buttatt[i]);
        buttatt[i] = const_cast<char*>("");
      }
      for (int j = i; j < *feldmax; ++j) {
        feldatt[j] = feldatt[j + 1];
        if (feldvar) feldvar[j] = feldvar[j + 1];
        if (buttatt) buttatt[j] = buttatt[j + 1];
      }
      feldatt[*feldmax] = nullptr;
      if (feldvar) feldvar[*feldmax] = nullptr;
      if (buttatt) buttatt[*feldmax] = nullptr;
      if (fenr && *fenr > pos) --*fenr;
      --*feldmax;
      fles_felder* f = ebene_maske(L);
      if (f && f->feldmax == feldmax) f->s_feldmax = *feldmax;
      for (int j = von; j <= *feldmax; ++j) {
        if (frf) frf[j] = j;
        if (frf2) frf2[j] = j;
      }
      addfelder_setzen(L, addfelder_anzahl(L) - 1);
      return 0;
    }
    return 6122;
  };
  if (L == 0 || wlevel[L].art == 1) return aus_maske(feldmax1 + 1);
  if (startfld_aktiv && *startfld_aktiv == 1) return aus_maske(1);
  const int n = addfelder_anzahl(L);
  for (int i = 1; i <= n; ++i) {
    if (!hfeldatt || !passt(hfeldatt[i])) continue;
    frei(hfeldatt[i]);
    if (hbuttatt) frei(hbuttatt[i]);
    for (int j = i; j < n; ++j) {
      hfeldatt[j] = hfeldatt[j + 1];
      if (hfeldvar) hfeldvar[j] = hfeldvar[j + 1];
      if (hbuttatt) hbuttatt[j] = hbuttatt[j + 1];
    }
    hfeldatt[n] = nullptr;
    if (hfeldvar) hfeldvar[n] = nullptr;
    if (hbuttatt) hbuttatt[n] = nullptr;
    addfelder_setzen(L, n - 1);
    return 0;
  }
  return 6122;
}

/* CLEAR: the field variables of the current mask by kind. */
int __clear(char** feldatt, char** feldvar, int feldmax) {
  for (int i = 1; i <= feldmax && feldatt && feldvar; ++i) {
    const char* d = feldatt[i];
    char* v = feldvar[i];
    if (!d || !v) continue;
    const char art = d_art(d);
    const bool alpha = d_typ(d) == 'A';
    if (art == 'B' || art == 'P' || art == 'T') continue;
    if (art == 'H' || (ist_control_art(art) && !alpha)) {
      if (alpha) {
        STRING s = als_string(v);
        if (s->p) std::memset(s->p, ' ', static_cast<size_t>(std::max(0, s->len)));
      } else {
        *reinterpret_cast<double*>(v) = 0;
      }
      continue;
    }
    if (ist_control_art(art)) {
      STRING s = als_string(v);
      if (s->p) std::memset(s->p, ' ', static_cast<size_t>(std::max(0, s->len)));
      continue;
    }
    const char fuell = art == 'D' && !alpha ? '0' : ' ';
    std::memset(v, fuell, std::strlen(v));
  }
  return 1;
}

}  // extern "C"
