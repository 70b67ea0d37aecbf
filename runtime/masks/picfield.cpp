/*
** Single-field input with a picture (__pic_field, behind SELEDIT$).
**
** One value is edited at a row and column of the current window as a mask
** of a single field built at run time: the picture and the option string
** become a field descriptor of a helper field (a string for text pictures,
** a number for number and date pictures), the mask engine runs it with the
** type of the single-field input on one-entry tables, and the edited value
** goes back into the caller's variable. Everything the input changes (the
** caller's mask variables, the level's mask-run record) is put back.
**
** The descriptor is built in a string of its own, so pictures and option
** texts of any length are taken or refused by their errors, never written
** past a fixed buffer.
*/
#include <cctype>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "zolm.h"

using namespace zolm;

extern "C" {

/* The fixed callbacks of the single-field mask run: the mask routine makes
** the record current (which shows the field), the help text is empty, the
** form routine does nothing. */
int __pic_masken(int n, struct fles_felder* f) {
  (void)n;
  wartende_maske = nullptr;
  __fles_felder_setzen(f);
  return 1;
}

char* __pic_help(int, int, int) {
  static char leer[1] = {0};
  return leer;
}

int __pic_dform(void) { return 1; }

}  // extern "C"

namespace {

/* The descriptor templates by picture kind (1 text, 2 number, 3 date). */
const char* vorlage(int art) {
  switch (art) {
    case 1: return "000000000 NHDJIAJ           N000000A00              000";
    case 2: return "000000000JNHDJI             N000000N00              000";
    default: return "000000000NNHDJIAJ           N000000D00              000";
  }
}

void zahl_setzen(std::string& d, int col, int width, int value) {
  char t[16];
  std::snprintf(t, sizeof t, "%0*d", width, value % (width == 2 ? 100 : 1000));
  d.replace(static_cast<size_t>(col), static_cast<size_t>(width), t);
}

/* The option string into the descriptor; 0 or the error of the first bad
** option character. */
int optionen(std::string& d, const std::string& opt, int art) {
  struct Spalte {
    int col;
    const char* text;   /* allowed values for text pictures */
    const char* zahl;   /* for number pictures */
    const char* datum;  /* for date pictures */
    int fehler;
  };
  static const Spalte kSpalten[8] = {
      {9, " ", "JN", " ", 6108},    {10, "JN", "JN", "JN", 6109},
      {12, "DEIMNSU", "DEIMNSU", "DEIMNSU", 6110}, {13, "JN", "JN", "JN", 6111},
      {14, "IA", "IA", "IA", 6112}, {15, "AGK", " ", " ", 6113},
      {16, "JN", " ", " ", 6114},   {28, "JN", "JN", "JN", 6116},
  };
  for (size_t i = 0; i < opt.size() && i < 8; ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(opt[i])));
    const Spalte& s = kSpalten[i];
    const char* erlaubt = art == 1 ? s.text : art == 2 ? s.zahl : s.datum;
    if (c == 0 || !std::strchr(erlaubt, c)) return s.fehler;
    d[static_cast<size_t>(s.col)] = c;
  }
  if (art == 1 && opt.size() > 8) {
    std::string z = opt.substr(8, 20);
    z.resize(20, ' ');
    d.replace(17, 10, z.substr(0, 10));
    d.replace(42, 10, z.substr(10, 10));
  }
  return 0;
}

}  // namespace

extern "C" {

/* SELEDIT$'s single-field input (see the file comment). Returns 0 after an
** input, else the error without input: 6130 invalid picture, 6131 a
** decimal separator other than "." and ",", 6132 the field does not fit the
** window, 6108..6116 an invalid option character. */
int __pic_field(int typ, int* funkma, char** funkte, int (*macros)(int), int* callmask, int* sprung, int* mnr,
                int* fenr, int row, int col, STRING value, STRING picture, STRING options, STRING dp,
                STRING result) {
  (void)typ; /* always the single-field input (4) */
  /* 1., 2. Kind, length and decimals of the picture. */
  int art = 0;
  if (!picture || !value || __picture_typ(&art, picture, dp) == -1) return 6130;
  const std::string bild = zolm::text_of(picture);
  const char sep = dp && dp->len > 0 ? dp->p[0] : '.';
  if (art == 2 && sep != '.' && sep != ',') return 6131;
  int laenge = 0, dez = 0;
  bool nach_komma = false;
  for (char c : bild) {
    if (c == '#' || c == '$' || c == '&' || c == '^') {
      ++laenge;
      if (nach_komma) ++dez;
    }
    if (art == 2 && c == sep) nach_komma = true;
  }
  /* 3. The field fits the window. */
  const int breite = wtiefe == 0 ? haupt_spalten : wlevel[wtiefe].spalten;
  if (col + laenge - 1 > breite) return 6132;

  /* 4., 5. The descriptor. */
  std::string d = vorlage(art);
  zahl_setzen(d, 0, 2, row);
  zahl_setzen(d, 2, 2, col);
  zahl_setzen(d, 52, 3, col);
  zahl_setzen(d, 4, 3, laenge);
  zahl_setzen(d, 7, 2, dez);
  if (const int f = optionen(d, zolm::text_of(options), art)) return f;
  d += bild;
  double zahl = 0;
  if (art == 2) {
    STRING s = __strval(sep == ',' ? 1 : 0, value);
    zahl = __val(s->p ? s->p : "");
  } else if (art == 3) {
    zahl = __val(zolm::text_of(value).c_str());
  }

  /* 6. The caller's values, set for the input; the level's record aside. */
  const int s_callmask = callmask ? *callmask : 0, s_sprung = *sprung, s_mnr = *mnr, s_fenr = *fenr;
  if (callmask) *callmask = 1;
  *sprung = 0;
  *mnr = 1;
  *fenr = 1;
  fles_felder* vorher = ebene_maske(wtiefe);
  fles_ref(vorher);

  /* 7. The mask engine on one-entry tables. */
  char* feldatt[2] = {nullptr, d.data()};
  char* buttatt[2] = {nullptr, nullptr};
  char* feldvar[2] = {nullptr, art == 1 ? reinterpret_cast<char*>(value) : reinterpret_cast<char*>(&zahl)};
  int frf[2] = {0, 1}, frf2[2] = {0, 1};
  int feldmax = 1, feldmax1 = 1, feldattmax = 1, nextfld = 0, stv = 0, stvnr = 0;
  int rollanf = 0, rollend = 0, rolla = 0, rolle = 0, rolly = 0;
  char** p_feldatt = feldatt;
  char** p_buttatt = buttatt;
  char** p_feldvar = feldvar;
  int* p_frf = frf;
  int* p_frf2 = frf2;
  char** rollz = nullptr;
  const int ende = __fles(4, feldatt, buttatt, feldvar, frf, frf2, &feldmax, fenr, macros, &nextfld,
                          sprung, mnr, __pic_masken, &stv, &stvnr, 1, __pic_help, funkma, funkte, &rollz, &rollanf,
                          &rollend, &rolla, &rolle, &rolly, __pic_dform, &p_feldatt, &p_buttatt, &p_feldvar, &p_frf,
                          &p_frf2, &feldattmax, &feldmax1);

  /* 8. The level's record back; the value into the variable. */
  if (fles_lebt(vorher)) ebene_maske_setzen(wtiefe, vorher);
  fles_unref(vorher);
  if (art == 2) {
    const char dps[2] = {sep, 0};
    __feld_format(2, value, zahl, dez, dps);
  } else if (art == 3) {
    __feld_format(3, value, zahl, 0, nullptr);
  }

  /* 9. The caller's values back. */
  if (callmask) *callmask = s_callmask;
  *sprung = s_sprung;
  *mnr = s_mnr;
  *fenr = s_fenr;

  /* 10. The key that ended the input, in the key-queue form. */
  if (result) {
    char k[3] = {0, 0, 0};
    if (ende >= 0 && ende < 1000) {
      k[0] = static_cast<char>(ende);
      zolm::assign_text(result, k, 1);
    } else {
      k[0] = static_cast<char>(255);
      k[1] = static_cast<char>(ende - 1000);
      zolm::assign_text(result, k, 2);
    }
  }
  return 0;
}

}  // extern "C"
