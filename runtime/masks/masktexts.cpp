/*
** Around a running mask: its fixed texts, the master-data mode line, the
** field order tables, the length of check-box variables and the scroll
** region ("roll" region).
**
** Mask texts come in two tables, masktxt1 (position and style) and masktext
** (the text). Plain entries (five digits: row, column) are drawn first,
** styled ones (colour letter, J/N, attribute byte, size, row, column) over
** them, then the boxes of the level are drawn again. Mask texts are laid
** out in the character grid as the designer placed them: their pieces
** (split at double blanks and separator runs) stand at their own columns.
** A text owns the blank cells after it up to the next text or field of its
** row, and is drawn in the text font as it is wherever it fits there; only
** a piece that a proportional font makes wider than that room is narrowed
** into it, so it never runs into the field beside it.
**
** The scroll region repeats the field line of row rollanf on the rows
** rollanf..rollend. The line being edited lives in the field variables; the
** other lines are kept as texts in the record's line buffers (one per
** screen row, each field's text at the offset of its column). Moving the
** region stores the current line, moves the buffers with the screen rows
** and loads the new line into the field variables. The buffers grow to the
** longest line of the region.
**
** Further around the field editor: its notices (a beep, then the mask notice
** line, or the message line in the single-field input), the invalid-date
** notice, the literal count of a picture, the field style and the style of
** the field being edited, the default push button, the context icons of the
** button bar (the icons of the built-in function keys that apply to the
** field) and the file error notice of the master-data mode.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/controls.h"
#include "masks/editor.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm;

extern "C" int __feldstil(const char* desc);

extern "C" {
int __boxen_zeigen(int mode, int level);
}

namespace {

bool hat_boxzeichen(const char* t) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(t); *p; ++p) {
    if (*p >= 179 && *p <= 218) return true;
  }
  return false;
}

int paar_von_buchstabe(char c) {
  switch (c) {
    case 'N': return 1;
    case 'D': return 2;
    case 'I': return 3;
    case 'M': return 4;
    case 'S': return 5;
    case 'E': return 6;
    case 'U': return 7;
    default: return 0;
  }
}

/* Row and column of a masktxt1 entry, past its style prefix; false for an
** entry too short for its kind. */
bool text_stelle(const char* pos, int* zeile, int* spalte) {
  const char* p = pos;
  if (!(p[0] >= '0' && p[0] <= '9')) {
    const int praefix = 3 + 4 + (p[1] == 'J' ? 3 : 0);
    if (static_cast<int>(std::strlen(pos)) < praefix + 5) return false;
    p += praefix;
  }
  *zeile = __teilzahl(p, 0, 2);
  *spalte = __teilzahl(p, 2, 3);
  return true;
}

/* The cells a mask text at (zeile, spalte) may take: up to the next text
** or field of its row, or the last column of the window. The fields are
** those of the mask being built (its tables are the program's by now). */
int text_raum(int zeile, int spalte, char** masktxt1, char** masktext, int textmax) {
  int ende = static_cast<int>(wlevel[wtiefe].spalten) + 1;
  if (ende <= 1) ende = akt_spalten + 1;
  for (int i = 1; i <= textmax; ++i) {
    int z, sp;
    if (!masktxt1[i] || !masktext[i] || !*masktxt1[i] || !text_stelle(masktxt1[i], &z, &sp)) continue;
    if (z == zeile && sp > spalte) ende = std::min(ende, sp);
  }
  const fles_felder* f = wartende_maske ? wartende_maske : ebene_maske(wtiefe);
  char** feldatt = f ? (f->p_feldatt ? *f->p_feldatt : f->feldatt) : nullptr;
  const int felder = f && f->feldmax ? *f->feldmax : 0;
  for (int n = 1; feldatt && n <= felder; ++n) {
    const char* d = feldatt[n];
    if (d && d_zeile(d) == zeile && d_spalte(d) > spalte) ende = std::min(ende, d_spalte(d));
  }
  return ende - spalte;
}

/* The record whose line-buffer table is rollz. */
fles_felder* record_von(char** rollz) {
  fles_felder* f = ebene_maske(wtiefe);
  if (f && f->rollz_tab == rollz) return f;
  if (aktuelle_maske && aktuelle_maske->rollz_tab == rollz) return aktuelle_maske;
  for (int l = 0; l < kLevels; ++l) {
    if (wlevel[l].maske && wlevel[l].maske->rollz_tab == rollz) return wlevel[l].maske;
  }
  return nullptr;
}

/* The text of one field of the scroll line as it is stored in a line. */
std::string zeilen_text(const char* desc, char* var) {
  const int len = d_laenge(desc);
  std::string t;
  if (d_art(desc) == 'H') {
    if (d_typ(desc) == 'A') {
      STRING s = als_string(var);
      t.assign(s->p ? s->p : "", static_cast<size_t>(std::max(0, s->len)));
    } else {
      std::string buf(static_cast<size_t>(std::max(1, len)) + 2, '0');
      __festtext(*reinterpret_cast<double*>(var), buf.data(), len, d_dezimalen(desc));
      t = buf.c_str();
    }
  } else {
    t = var;
  }
  t.resize(static_cast<size_t>(std::max(0, len)), ' ');
  if (d_typ(desc) == 'D' && (len == 6 || len == 8)) __datum_dreh(t.data(), len, 1);
  return t;
}

/* Loads one field of the scroll line from a stored text. */
void zeilen_laden(const char* desc, char* var, std::string t) {
  const int len = d_laenge(desc);
  t.resize(static_cast<size_t>(std::max(0, len)), ' ');
  if (d_typ(desc) == 'D' && (len == 6 || len == 8)) __datum_dreh(t.data(), len, 2);
  if (d_art(desc) == 'H') {
    versteckt_zurueck(desc, var, t);
  } else if (!ist_control_art(d_art(desc))) {
    std::memcpy(var, t.data(), t.size());
  }
}

}  // namespace

extern "C" {

/* Draws the mask texts first..textmax, then the boxes of the level. */
int __mtext(char** masktxt1, char** masktext, int erster, int textmax) {
  if (!masktxt1 || !masktext || textmax <= 0) {
    __boxen_zeigen(1, wtiefe);
    return 1;
  }
  int basis_vg, basis_hg;
  if (mwindow) {
    farben_lesen(basis_vg, basis_hg);
  } else {
    paar_farben(5, basis_vg, basis_hg);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = std::max(1, erster); i <= textmax; ++i) {
      const char* pos = masktxt1[i];
      const char* text = masktext[i];
      if (!pos || !text || !*pos) continue;
      const bool gestylt = !(pos[0] >= '0' && pos[0] <= '9');
      if (gestylt != (pass == 1)) continue;
      Ausgabe a;
      a.vg = basis_vg;
      a.hg = basis_hg;
      a.font = textfont();
      /* The default text style of the window; plain text where it is 0 and
      ** for texts that draw boxes. */
      a.stil = zo_text_style == 0 || hat_boxzeichen(text) ? -1 : zo_text_style;
      a.groesse = 100;
      int zeile, spalte;
      if (!text_stelle(pos, &zeile, &spalte)) continue;
      if (gestylt) {
        int paar = paar_von_buchstabe(pos[0]);
        if (paar) paar_farben(paar, a.vg, a.hg);
        a.stil = pos[1] == 'J' ? 14 : 15;
        /* A configured text font (GR_TEXTFONT other than its start value)
        ** wins over the text's own font byte. */
        a.font = zo_text_font > 0 ? zo_text_font : static_cast<unsigned char>(pos[2]) & 127;
        const int groesse = __teilzahl(pos, 3, 4);
        a.groesse = groesse > 0 ? groesse : 100;
      }
      /* Mask texts are laid out in the character grid: their pieces stand
      ** at their own columns and keep to their room. */
      a.raster = 1;
      a.raum = text_raum(zeile, spalte, masktxt1, masktext, textmax);
      text_ausgeben(zeile, spalte, text, a);
    }
  }
  farben_setzen(basis_vg, basis_hg);
  __boxen_zeigen(1, wtiefe);
  return 1;
}

/* The master-data mode line: row 1 of a sub-window, row 2 of the main
** window, from column 2. */
int __stvmod(int mode) {
  const int zeile = wtiefe > 0 ? 1 : 2;
  int vg, hg;
  paar_farben(ebene_paar(), vg, hg);
  /* The eleven blanks are laid out as a field of eleven cells with its
  ** background: they cover the cells whatever the font (blanks of a
  ** proportional font are narrower), so the mode text they replace goes
  ** from the screen and from the drawing list. */
  Ausgabe a;
  a.vg = vg;
  a.hg = hg;
  a.stil = 0;
  a.alpha_fit = 1;
  a.sichtbar = 11;
  text_ausgeben(zeile, 2, std::string(11, ' '), a);
  if (mode >= 1 && mode <= 4) {
    static const char* const oem[] = {OEM("Erfassen"), OEM("Ändern"), OEM("Löschen"), OEM("Anzeigen")};
    Ausgabe b;
    paar_farben(3, b.vg, b.hg);
    text_ausgeben(zeile, 2, oem[mode - 1], b);
  }
  win::HWND w = wlevel[wtiefe].hwnd;
  if (w) {
    win::RECT r;
    r.left = spalte_pix(2, wtiefe);
    r.right = spalte_pix(15, wtiefe);
    r.top = zeile_pix(zeile, wtiefe);
    r.bottom = zeile_pix(zeile + 2, wtiefe);
    win::InvalidateRect(w, &r, win::FALSE);
  }
  return 1;
}

/* The field order tables: identity, or from the mask's order list. */
int __feldrf(int flag, int n, const char* liste, int* frf, int* frf2) {
  if (!frf || !frf2) return 1;
  if (flag == 0 || !liste) {
    for (int i = 1; i <= n; ++i) frf[i] = frf2[i] = i;
    return 1;
  }
  for (int i = 1; i <= n; ++i) frf[i] = frf2[i] = 0;
  const char* p = liste;
  for (int i = 1; i <= n; ++i) {
    int m = 0;
    if (p && *p) {
      m = std::atoi(p);
      const char* k = std::strchr(p, ',');
      p = k ? k + 1 : nullptr;
    }
    frf[i] = m;
    if (m >= 1 && m <= n) frf2[m] = i;
  }
  return 1;
}

/* Makes a string variable exactly n characters long. */
int __laenge(STRING var, int n) {
  if (!var || n < 0) return 1;
  std::string t(var->p ? var->p : "", static_cast<size_t>(std::max(0, var->len)));
  t.resize(static_cast<size_t>(n), ' ');
  __zuwc(var, t.c_str());
  return 1;
}

/* Moves the scroll region: 1 / -1 one line forward / back, 2 / -2 only
** store the current line, 3 / -3 move without storing or loading. */
int __roll(int richtung, int* rolla, int* rolle, int* rolly, char** rollz, int* rollanf,
           int* rollend, char** feldatt, char** feldvar, int* frf, int* funkma,
           int (*macros)(int), int* sprung, int* nextfld, int* fenr) {
  if (!rollanf || *rollanf == 0 || !rolly || !feldatt || !frf) return 0;
  fles_felder* f = record_von(rollz);
  const int sp_alt = sprung ? *sprung : 0;
  const int nf_alt = nextfld ? *nextfld : 0;
  const int anf = *rollanf, end = std::min(*rollend, 49);

  /* Width of a line: the end of the rightmost field of the scroll line. */
  size_t breite = 130;
  for (int p = *rolla; p >= 1 && p <= *rolle; ++p) {
    const char* d = frf[p] > 0 ? feldatt[frf[p]] : nullptr;
    if (d && d_zeile(d) == anf) breite = std::max(breite, static_cast<size_t>(d_spalte(d) + d_laenge(d) + 1));
  }

  if (richtung != 3 && richtung != -3 && *rolly >= 1 && *rolly <= 49 && f) {
    char* zeile = rollpuffer(f, *rolly, breite);
    for (int p = *rolla; p >= 1 && p <= *rolle; ++p) {
      const int n = frf[p];
      const char* d = n > 0 ? feldatt[n] : nullptr;
      if (!d || d_zeile(d) != anf || !feldvar || !feldvar[n]) continue;
      std::string t = zeilen_text(d, feldvar[n]);
      std::memcpy(zeile + d_spalte(d), t.data(), t.size());
    }
    __fles_aktualisieren_f(f);
    if (richtung == 2 || richtung == -2) return 0;
  }

  const int spalten = wtiefe > 0 ? wlevel[wtiefe].spalten : haupt_spalten;
  if (richtung < 0) {
    if (*rolly > anf) {
      --*rolly;
    } else {
      __scroll_down(1, anf - 1, end - 1, 0, std::max(0, spalten - 1));
      if (f) {
        std::free(f->rollz_tab[end]);
        for (int r = end; r > anf; --r) {
          f->rollz_tab[r] = f->rollz_tab[r - 1];
          f->rollz_cap[r] = f->rollz_cap[r - 1];
        }
        f->rollz_tab[anf] = nullptr;
        f->rollz_cap[anf] = 0;
      }
    }
  } else {
    if (*rolly < end) {
      ++*rolly;
    } else {
      __scroll_up(1, anf - 1, end - 1, 0, std::max(0, spalten - 1));
      if (f) {
        std::free(f->rollz_tab[anf]);
        for (int r = anf; r < end; ++r) {
          f->rollz_tab[r] = f->rollz_tab[r + 1];
          f->rollz_cap[r] = f->rollz_cap[r + 1];
        }
        f->rollz_tab[end] = nullptr;
        f->rollz_cap[end] = 0;
      }
    }
  }

  if ((richtung == 1 || richtung == -1) && f && *rolly >= 1 && *rolly <= 49 && f->rollz_tab[*rolly]) {
    const std::string zeile = f->rollz_tab[*rolly];
    for (int p = *rolla; p >= 1 && p <= *rolle; ++p) {
      const int n = frf[p];
      const char* d = n > 0 ? feldatt[n] : nullptr;
      if (!d || d_zeile(d) != anf || !feldvar || !feldvar[n]) continue;
      const size_t off = static_cast<size_t>(d_spalte(d));
      zeilen_laden(d, feldvar[n], off < zeile.size() ? zeile.substr(off, static_cast<size_t>(d_laenge(d))) : "");
    }
  }

  if (funkma && macros) {
    const int slot = richtung > 0 ? 21 : 22;
    if (funkma[slot] > 0) {
      if (f) {
        macro_rufen(f->typ, f, macros, funkma[slot]);
      } else {
        macros(funkma[slot]);
      }
    }
  }
  if (sprung) *sprung = sp_alt;
  if (nextfld) *nextfld = nf_alt;
  /* The field style of the field at fenr when it lies on the scroll line,
  ** else of its first field; the font goes back to the field font. */
  const int pos = fenr && *fenr >= *rolla && *fenr <= *rolle ? *fenr : *rolla;
  const char* stil_d = pos >= 1 && frf[pos] > 0 ? feldatt[frf[pos]] : nullptr;
  if (stil_d) {
    tz.feldstil = __feldstil(stil_d);
    tz.font = feldfont();
  }
  if (f) __fles_aktualisieren_f(f);
  return 0;
}

}  // extern "C"

/* ---------------------------------------------------------------- editor notices, styles, icons */

namespace zolm {

const char* datum_formatname(int len) {
  static const char* const kurz[] = {"TTMMJJ", "MMTTJJ", "JJMMTT"};
  static const char* const lang[] = {"TTMMJJJJ", "MMTTJJJJ", "JJJJMMTT"};
  const int i = dformat >= 1 && dformat <= 3 ? dformat - 1 : 0;
  return len == 6 ? kurz[i] : lang[i];
}

void editor_hinweis(int typ, const char* text) {
  if (!text) text = "";
  __bell();
  static const std::string erlaubt = OEM("Zulässige Zeichen: <");
  if (!fieldmess_fl && std::strncmp(text, erlaubt.c_str(), erlaubt.size()) == 0) return;
  int vg, hg;
  farben_lesen(vg, hg);
  if (typ == 4) {
    __mess(text);
  } else {
    __mess_maske(text);
  }
  farben_setzen(vg, hg);
}

void datum_hinweis(int typ, int len) {
  std::string t = OEM("Datum ist fehlerhaft. Format ist ");
  t += datum_formatname(len);
  editor_hinweis(typ, t.c_str());
}

int literale(const char* desc, int n) {
  const char* pic = d_bild(desc);
  int werte = 0, lit = 0;
  for (const char* p = pic; *p; ++p) {
    if (ist_bildzeichen(*p)) {
      if (werte == n) break;
      ++werte;
    } else {
      ++lit;
    }
  }
  return lit;
}

int default_knopf_pos(char** feldatt, int* frf, int feldmax) {
  if (!feldatt || !frf) return 0;
  for (int p = 1; p <= feldmax; ++p) {
    const int n = frf[p];
    const char* d = n > 0 ? feldatt[n] : nullptr;
    if (d && d_art(d) == 'P' && d_aenderbar(d)) return p;
  }
  return 0;
}

int default_knopf(char** feldatt, int* frf, int feldmax) {
  /* The default-button look belongs to the controls; the position is what
  ** the editor needs (Enter presses that button). */
  return default_knopf_pos(feldatt, frf, feldmax);
}

void tasten_icons(fles_felder* f, const char* desc) {
  static const char* const leer = "@LEER.ICO";
  /* The mask's key labels are the bar's table while it runs (a label may
  ** name an icon of the program's resource script, "@BILD.ICO"). Every
  ** slot is marked, also when the table is already the bar's: a menu may
  ** have taken the standard icons off meanwhile (a module's mask opened
  ** again from the menu brings the same table back); a slot whose name
  ** stays is not drawn again. */
  if (f && f->funkte) __icons(0, 0, f->funkte);
  const bool control = desc && ist_control_art(d_art(desc));
  for (int i = 1; i <= 24; ++i) {
    const int fn = zolm::funktion_von(i);
    const char* icon = nullptr;
    bool gilt = false;
    switch (fn) {
      case 3: icon = "@F3.ICO"; gilt = desc && d_datei(desc) > 0; break;
      case 4: icon = "@F4.ICO"; gilt = desc && d_datei(desc) > 0; break;
      case 5: icon = "@F5.ICO"; gilt = desc && !control; break;
      case 6: icon = "@F6.ICO"; gilt = desc && !control; break;
      case 14: icon = "@F14.ICO"; gilt = desc && !control; break;
      case 7: icon = "@F7.ICO"; gilt = f && f->stv && *f->stv != 0; break;
      case 8: icon = "@F8.ICO"; gilt = f && f->rollanf && *f->rollanf != 0; break;
      /* Fill character and colours belong to the character display. */
      case 9: icon = "@F9.ICO"; gilt = false; break;
      case 13: icon = "@F13.ICO"; gilt = false; break;
      default: break;
    }
    if (!icon) continue;
    if (!desc && fn != 7 && fn != 8 && fn != 9 && fn != 13) continue;
    TastenKnopf& k = tasten_knoepfe[i];
    const std::string neu = gilt ? icon : leer;
    if (k.standard != neu) {
      k.standard = neu;
      k.neu = 1;
    }
  }
  __anzeig_icons(0);
}

}  // namespace zolm

extern "C" {

/* A notice of the field editor (type 4: the single-field input) in its
** colours; the colours in force come back afterwards. */
int __feld_meldung(int typ, int vg, int hg, const char* text) {
  int alt_vg, alt_hg;
  farben_lesen(alt_vg, alt_hg);
  if (vg >= 0 || hg >= 0) farben_setzen(vg >= 0 ? vg : alt_vg, hg >= 0 ? hg : alt_hg);
  editor_hinweis(typ, text);
  farben_setzen(alt_vg, alt_hg);
  return 1;
}

/* The invalid-date notice for a date field of the given length. */
int __datum_meldung(int typ, int len) {
  datum_hinweis(typ, len);
  return 1;
}

/* Literal picture characters before value position n + 1. */
int __literale(const char* desc, int n) { return literale(desc, n); }

/* The 3D style of a field: columns 38-39, or the default field style. */
int __feldstil(const char* desc) {
  const int s = d_stil(desc);
  return s >= 0 ? s : feldstil_standard();
}

/* The style of the field being edited: 2 and 3, 4 and 5, 10 and 11 swap. */
int __feldstil_hell(const char* desc) {
  const int s = __feldstil(desc);
  switch (s) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 4;
    case 10: return 11;
    case 11: return 10;
    default: return s;
  }
}

/* The first changeable default push button of a mask; 0 when none. */
int __default_knopf(char** feldatt, int* frf, int feldmax) { return default_knopf(feldatt, frf, feldmax); }

/* The context icons of the button bar for the field at the current
** position of the mask of the current level. */
int __tasten_icons(void) {
  fles_felder* f = ebene_maske(wtiefe);
  const char* d = nullptr;
  if (f && f->frf && f->feldatt && *f->fenr >= 1 && *f->fenr <= *f->feldmax && f->frf[*f->fenr] > 0) {
    d = f->feldatt[f->frf[*f->fenr]];
  }
  tasten_icons(f, d);
  return 1;
}

/* A file error of the master-data mode: the text, the result pair and the
** error text of the pair, with a beep, as a run-time error message. */
int __stv_fehler(const char* text) {
  std::string t = text ? text : "";
  t += std::to_string(ok1) + " " + std::to_string(ok2) + ".";
  char fehler[512] = "";
  __fehlertext(fehler, ok1, ok2);
  t += fehler;
  __bell();
  __mess_fehler(t.c_str());
  return 1;
}

}  // extern "C"
