/*
** FIELDMOVE and FIELDLOAD: the user rearranges the fields of the current
** mask, and the program keeps the new places.
**
** FIELDMOVE works on the mask shown on the current window level. The field
** in hand is shown marked; Tab and Shift+Tab take the next or the previous
** field in the mask's field order, the arrow keys move the field in hand by
** one row or column (never outside the window), Return keeps the new places
** and saves them, Esc puts every field back where it stood. The mask texts
** stay where they are.
**
** The places are saved per program in the text file "<program>.fld" (the
** program name in lower case) in the folder ZOLM_FIELDLOAD_PATH$ (empty:
** the current folder), one line per field: mask, field number, row and
** column ("%03d %03d %02d %03d", CR LF). A save replaces the lines of its
** own mask and keeps those of the program's other masks; the file is
** replaced as a whole, so a failed save leaves the old one. FIELDLOAD puts
** the saved places of the mask into its field descriptors; the mask shows
** them when it is displayed next (at once when it is shown now).
**
** A moved descriptor is a copy of the run time's (the program's descriptor
** texts are constants); the row stands in columns 1-2, the column in 3-4
** (at most 99) and 53-55 of the descriptor.
**
** Results: 0; 1 when FIELDMOVE was left with Esc or FIELDLOAD found no
** places of the mask; -1 when the mask has no fields, is not shown
** (FIELDMOVE) or the file cannot be read or written.
*/
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/textscreen.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

STRING zo_fieldload_path = zolm::neuer_string("", 0);

namespace {

struct Platz {
  int zeile = 0, spalte = 0;
};

/* The descriptors this file made; only those are freed again. */
std::set<char*>& eigene() {
  static std::set<char*> s;
  return s;
}

bool beschreibung_gueltig(const char* d) { return d && std::strlen(d) >= 55; }

/* Gives field i of the table the place, in a descriptor of its own. */
void platz_setzen(char** feldatt, int i, Platz p) {
  char* alt = feldatt[i];
  if (!beschreibung_gueltig(alt)) return;
  std::string d = alt;
  char z[8];
  std::snprintf(z, sizeof z, "%02d", std::clamp(p.zeile, 0, 99));
  d.replace(0, 2, z);
  std::snprintf(z, sizeof z, "%02d", std::clamp(p.spalte, 0, 99));
  d.replace(2, 2, z);
  std::snprintf(z, sizeof z, "%03d", std::clamp(p.spalte, 0, 999));
  d.replace(52, 3, z);
  char* neu = static_cast<char*>(std::malloc(d.size() + 1));
  if (!neu) {
    __nospace();
    std::abort();
  }
  std::memcpy(neu, d.c_str(), d.size() + 1);
  eigene().insert(neu);
  feldatt[i] = neu;
  if (eigene().erase(alt)) std::free(alt);
}

Platz platz_von(const char* d) { return {d_zeile(d), d_spalte(d)}; }

std::string dateiname(const char* progname) {
  std::string p = progname ? progname : "";
  while (!p.empty() && p.back() == ' ') p.pop_back();
  for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string ordner = text_of(zo_fieldload_path);
  while (!ordner.empty() && ordner.back() == ' ') ordner.pop_back();
  if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '\\';
  return ordner + p + ".fld";
}

/* The saved places of the file: per mask, per field. False when the file
** exists but cannot be read. */
using Plaetze = std::map<int, std::map<int, Platz>>;
bool lesen(const std::string& pfad, Plaetze* r) {
  if (!win::file_exists(pfad)) return true;
  /* only a regular file: a device in its place would be read without end */
  if (win::regular_file(pfad) < 0) return false;
  std::ifstream in(win::native_path(pfad), std::ios::binary);
  if (!in) return false;
  std::string zeile;
  while (std::getline(in, zeile)) {
    int m, f, z, s;
    if (std::sscanf(zeile.c_str(), "%d %d %d %d", &m, &f, &z, &s) == 4 && m >= 0 && f >= 1) (*r)[m][f] = {z, s};
  }
  return true;
}

bool speichern(const std::string& pfad, const Plaetze& p) {
  std::string text;
  char z[40];
  for (const auto& [m, felder] : p) {
    for (const auto& [f, pl] : felder) {
      std::snprintf(z, sizeof z, "%03d %03d %02d %03d\r\n", m, f, pl.zeile, pl.spalte);
      text += z;
    }
  }
  return win::replace_file(pfad, text) == 0;
}

/* The mask of the current level, when it runs on this descriptor table. */
fles_felder* gezeigte_maske(char** feldatt) {
  fles_felder* f = ebene_maske(wtiefe);
  return f && f->feldatt == feldatt && f->feldmax ? f : nullptr;
}

/* Takes the shown value of a field off the window: the field texts the
** mask engine drew in its row over its columns (the mask texts stay). */
void feld_wegnehmen(const char* d) {
  const double zeile = d_zeile(d), von = d_spalte(d), bis = von + std::max(1, d_laenge(d));
  ZListe* l = zliste(wtiefe);
  zliste_fuer_alle(wtiefe, [&](ZEICHENELEM* e) {
    const bool feldtext = e->art == '1' && (e->z.alpha || e->z.numerisch || e->z.datum);
    if (feldtext && e->zeile == zeile && e->spalte < bis && e->spalte + std::max(1.0, e->textbreite) > von) {
      zliste_entfernen(l, e);
    }
  });
  if (win::HWND w = ebene_fenster(wtiefe)) win::InvalidateRect(w, nullptr, win::TRUE);
}

/* Field `feld` of the shown mask goes to place p. */
void verschieben(char** feldatt, int feld, Platz p) {
  feld_wegnehmen(feldatt[feld]);
  platz_setzen(feldatt, feld, p);
}

int fensterzeilen() { return wtiefe > 0 ? wlevel[wtiefe].zeilen : haupt_zeilen; }
int fensterspalten() { return wtiefe > 0 ? wlevel[wtiefe].spalten : haupt_spalten; }

/* The field number at position pos of the mask's order. */
int feld_an(const int* frf, int pos) { return frf && frf[pos] > 0 ? frf[pos] : pos; }

}  // namespace

extern "C" {

int __fmove(char** feldatt, int* feldmax, char** masktxt1, char** masktext, int* textmax, int mnr,
            int (*dform)(void), int (*masken)(int, struct fles_felder*), char* progname, int* maskflag, char** mrf,
            int* frf, int* frf2, int* sprung, char*** p_feldatt) {
  (void)masktxt1, (void)masktext, (void)textmax, (void)dform, (void)masken, (void)maskflag, (void)mrf, (void)frf2,
      (void)sprung, (void)p_feldatt;
  const int n = feldatt && feldmax ? *feldmax : 0;
  fles_felder* f = gezeigte_maske(feldatt);
  if (n < 1 || !f) return -1;
  std::vector<Platz> vorher(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    if (beschreibung_gueltig(feldatt[i])) vorher[static_cast<size_t>(i)] = platz_von(feldatt[i]);
  }
  int pos = 1;
  feld_anzeigen(f, pos, true);
  __mess(OEM("Tab: nächstes Feld  Pfeile: verschieben  Return: sichern  Esc: zurück"));
  for (;;) {
    const int k = __wait_key();
    const int feld = feld_an(frf, pos);
    if (k == key::kEscape) {
      for (int i = 1; i <= n; ++i) {
        const Platz& alt = vorher[static_cast<size_t>(i)];
        if (!beschreibung_gueltig(feldatt[i])) continue;
        const Platz jetzt = platz_von(feldatt[i]);
        if (jetzt.zeile != alt.zeile || jetzt.spalte != alt.spalte) verschieben(feldatt, i, alt);
      }
      felder_anzeigen(f, 0);
      __mess("");
      return 1;
    }
    if (k == key::kReturn) break;
    if (k == key::kTab || k == key::kShiftTab) {
      feld_anzeigen(f, pos, false);
      pos = k == key::kTab ? pos % n + 1 : (pos + n - 2) % n + 1;
      feld_anzeigen(f, pos, true);
      continue;
    }
    if (!beschreibung_gueltig(feldatt[feld])) continue;
    Platz p = platz_von(feldatt[feld]);
    const Platz alt = p;
    const int breite = std::max(1, d_laenge(feldatt[feld]));
    if (k == key::kUp) p.zeile = std::max(1, p.zeile - 1);
    if (k == key::kDown) p.zeile = std::min(fensterzeilen(), p.zeile + 1);
    if (k == key::kLeft) p.spalte = std::max(1, p.spalte - 1);
    if (k == key::kRight) p.spalte = std::min(std::max(1, fensterspalten() - breite + 1), p.spalte + 1);
    if (p.zeile == alt.zeile && p.spalte == alt.spalte) continue;
    verschieben(feldatt, feld, p);
    felder_anzeigen(f, 0);
    feld_anzeigen(f, pos, true);
  }
  __mess("");
  feld_anzeigen(f, pos, false);
  const std::string pfad = dateiname(progname);
  Plaetze alle;
  if (!lesen(pfad, &alle)) return -1;
  std::map<int, Platz>& eigene_maske = alle[mnr];
  eigene_maske.clear();
  for (int i = 1; i <= n; ++i) {
    if (beschreibung_gueltig(feldatt[i])) eigene_maske[i] = platz_von(feldatt[i]);
  }
  return speichern(pfad, alle) ? 0 : -1;
}

int __fload(char** feldatt, int* feldmax, char** masktxt1, char** masktext, int* textmax, int mnr, char* progname,
            int* maskflag, char** mrf, int* frf, int* frf2) {
  (void)masktxt1, (void)masktext, (void)textmax, (void)maskflag, (void)mrf, (void)frf, (void)frf2;
  const int n = feldatt && feldmax ? *feldmax : 0;
  if (n < 1) return -1;
  Plaetze alle;
  if (!lesen(dateiname(progname), &alle)) return -1;
  const auto m = alle.find(mnr);
  if (m == alle.end() || m->second.empty()) return 1;
  fles_felder* f = gezeigte_maske(feldatt);
  for (const auto& [feld, p] : m->second) {
    if (feld > n || !beschreibung_gueltig(feldatt[feld])) continue;
    if (f) feld_wegnehmen(feldatt[feld]);
    platz_setzen(feldatt, feld, p);
  }
  if (f) felder_anzeigen(f, 0);
  return 0;
}

}  // extern "C"
