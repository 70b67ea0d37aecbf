/*
** In-place edit of a line of the selection list (SELAEDIT): a macro bound
** to a key of an open SELECTA list lets the user edit the cells of the
** line under the cursor bar, one column after the other, right where the
** list shows them. The program's array element of the line is rewritten
** after each cell, so the line always holds every value taken so far.
**
** The call names the editable columns ("2;3;5") and, in the same order,
** their kinds as "type,length,decimals,1" ("A,20,0,1;N,8,2,1;D,8,0,1": text,
** number, date; P counts as N), the decimal point of the numbers and the
** variable that gets the key that ended the edit. Each cell runs as the
** single-field input over the cell's place (the list scrolls sideways to
** show it), with a picture made from its kind:
**   - text: the value without trailing blanks; a column separator typed
**     into it becomes a blank, so the line keeps its columns;
**   - number: written back as the list shows numbers, with the decimal
**     point given and the other of "." and "," between thousands;
**   - date: the date as STRDATE$ writes it.
** Enter and Tab take the cell and go to the next editable column (after
** the last one the edit ends), Shift+Tab goes back one column; Esc ends the
** edit and drops only the cell being edited; any other key that ends the
** input (cursor up and down, paging, function keys) takes the cell and ends
** the edit. The two macros, when given, run before and after each cell with
** ZOLM_SELECT_COLUMN set to the column.
**
** Result: 0 the edit ended (the key in the variable), 1 it ended with Esc,
** 2 no list with columns is open at the current window level, 3 the column
** lists are wrong (other counts, a column the list does not have, an
** unknown type, a length below 1), else the error of the single-field input
** (6108..6132).
*/
#include <algorithm>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;

namespace {

/* One editable column: its number and its kind. */
struct Spalte {
  int nummer = 0;
  char typ = 'A';
  int laenge = 0, dez = 0;
};

/* The column lists; empty when they are wrong. */
std::vector<Spalte> spalten_lesen(const std::string& nummern, const std::string& arten) {
  const std::vector<std::string> n = liste::split_cells(nummern, ';'), a = liste::split_cells(arten, ';');
  std::vector<Spalte> out;
  if (n.size() != a.size()) return {};
  for (size_t i = 0; i < n.size(); ++i) {
    const std::vector<std::string> f = liste::split_cells(a[i], ',');
    Spalte s;
    s.nummer = std::atoi(n[i].c_str());
    char typ = f[0].empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(f[0][0])));
    if (typ == 'P') typ = 'N';
    s.typ = typ;
    s.laenge = f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
    s.dez = f.size() > 2 ? std::atoi(f[2].c_str()) : 0;
    if (s.nummer < 1 || s.laenge < 1 || s.dez < 0 || (typ != 'A' && typ != 'N' && typ != 'D')) return {};
    if (typ == 'N') s.dez = std::min(s.dez, std::max(0, s.laenge - 1));
    out.push_back(s);
  }
  return out;
}

/* The input picture of a column. */
std::string bild_von(const Spalte& s, char dp) {
  if (s.typ == 'A') return std::string(static_cast<size_t>(s.laenge), '&');
  if (s.typ == 'D') return "^^.^^.^^^^";
  const int ganz = std::max(1, s.laenge - s.dez);
  std::string b = std::string(static_cast<size_t>(ganz - 1), '$') + "#";
  if (s.dez > 0) b += dp + std::string(static_cast<size_t>(s.dez), '#');
  return b;
}

/* A cell's text as the input takes it, and the input's value as the cell. */
std::string zur_eingabe(const Spalte& s, const std::string& zelle) {
  if (s.typ != 'D') return zelle;
  const long n = __ndat(__konst(zelle.c_str()));
  return n ? zolm::text_of(__str(0, static_cast<double>(n))) : "0";
}

std::string zur_zelle(const Spalte& s, const std::string& wert, char dp, char trenner) {
  if (s.typ == 'A') {
    std::string t = zolm::text_of(__noblan(1, __konst(wert.c_str())));
    std::replace(t.begin(), t.end(), trenner, ' ');
    return t;
  }
  if (s.typ == 'D') return zolm::text_of(__sdat(static_cast<long>(__val(wert.c_str())), 0));
  const char dps[2] = {dp, 0}, tausend[2] = {dp == ',' ? '.' : ',', 0};
  const double x = __val(zolm::text_of(__strval(dp == ',' ? 1 : 0, __konst(wert.c_str()))).c_str());
  return zolm::text_of(__noblan(0, __strnum(x, 22, s.dez, __konst(dps), __konst(tausend), 0, 1)));
}

/* The key code of the input's key text (one character, or 255 and the
** special key's code less 1000). */
int taste_von(STRING t) {
  if (!t || t->len < 1) return 0;
  const int a = static_cast<unsigned char>(t->p[0]);
  return t->len >= 2 && a == 255 ? 1000 + static_cast<unsigned char>(t->p[1]) : a;
}

/* Cell n of a line replaced, the columns kept. */
std::string zeile_mit(const std::string& zeile, char sep, int n, const std::string& zelle) {
  std::vector<std::string> z = liste::split_cells(zeile, sep);
  if (static_cast<int>(z.size()) < n) z.resize(static_cast<size_t>(n));
  z[static_cast<size_t>(n - 1)] = zelle;
  std::string out;
  for (size_t i = 0; i < z.size(); ++i) out += (i ? std::string(1, sep) : std::string()) + z[i];
  return out;
}

}  // namespace

extern "C" {

int __selaedit(int* frf, int* callmask, int* sprung, int* mnr, int* fenr, int* nextfld, STRING a, STRING b,
               STRING c, STRING var, int* funkma, char** funkte, int (*macros)(int), int macro1, int macro2) {
  (void)nextfld;
  const std::vector<Spalte> spalten = spalten_lesen(zolm::text_of(a), zolm::text_of(b));
  SelaZelle z;
  if (!sela_zelle(1, z) || !z.items || z.index < 1) return 2;
  if (spalten.empty()) return 3;
  for (const Spalte& s : spalten) {
    if (!sela_zelle(s.nummer, z)) return 3;
  }
  const char dp = c && c->len > 0 && (c->p[0] == ',' || c->p[0] == '.') ? c->p[0] : '.';
  const char dps[2] = {dp, 0};
  static STRING wert = __hinit(1);
  static STRING taste = __hinit(1);
  const int level = wtiefe;
  int ergebnis = 0;
  size_t i = 0;
  while (i < spalten.size()) {
    const Spalte& s = spalten[i];
    e_sel_column = s.nummer;
    if (macro1 && macros) macros(macro1);
    if (!sela_zelle(s.nummer, z) || z.index < 1) return 2;
    STRING zeile = z.items[z.index];
    const std::string alt = zeile ? zolm::text_of(zeile) : std::string();
    const std::vector<std::string> zellen = liste::split_cells(alt, z.trenner);
    std::string zelle = zellen.size() >= static_cast<size_t>(s.nummer) ? zellen[static_cast<size_t>(s.nummer - 1)] : "";
    /* an alignment mark stays in front of the value */
    std::string marke;
    if (!zelle.empty() && zelle[0] && (zelle[0] == z.rechts || zelle[0] == z.mitte)) {
      marke = zelle.substr(0, 1);
      zelle.erase(0, 1);
    }
    const std::string v = zur_eingabe(s, zelle);
    zolm::assign_text(wert, v.c_str(), static_cast<int>(v.size()));
    const std::string bild = bild_von(s, dp);
    const int W = std::max(1, wlevel[level].spalten);
    const int laenge = static_cast<int>(bild.size());
    const int spalte = std::max(1, std::min(z.spalte, W - laenge + 1));
    const int s_frf = frf ? frf[1] : 0;
    if (frf) frf[1] = 1;
    const int font = tz.font;
    tz.font = zo_select_font;
    __caret_aus();
    __caret_an(wlevel[level].hwnd);
    const int fehler = __pic_field(4, funkma, funkte, macros, callmask, sprung, mnr, fenr, z.zeile, spalte, wert,
                                   __konst(bild.c_str()), pnull, __konst(dps), taste);
    tz.font = font;
    __caret_aus();
    if (frf) frf[1] = s_frf;
    /* the input's frame may reach past the list's last cell: the window is
    ** painted anew from its lines */
    if (wlevel[level].hwnd) win::InvalidateRect(wlevel[level].hwnd, nullptr, win::TRUE);
    if (fehler) return fehler;
    const int k = taste_von(taste);
    if (var) __zuwh(var, taste);
    if (k == key::kEscape || k == abbruch_taste) {
      __selarfr(0, 0, pnull);
      ergebnis = 1;
      break;
    }
    /* the cell into the line, the line into the list */
    STRING neu = z.items[z.index];
    if (neu) {
      const std::string t = zeile_mit(zolm::text_of(neu), z.trenner, s.nummer, marke + zur_zelle(s, zolm::text_of(wert), dp, z.trenner));
      zolm::assign_text(neu, t.c_str(), static_cast<int>(t.size()));
    }
    __selarfr(0, 0, pnull);
    e_sel_column = s.nummer;
    if (macro2 && macros) macros(macro2);
    if (k == key::kTab || k == key::kReturn) {
      ++i;
    } else if (k == key::kShiftTab) {
      if (i > 0) --i;
    } else {
      break;
    }
  }
  return ergebnis;
}

}  // extern "C"
