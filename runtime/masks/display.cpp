/*
** Mask field display: every field of every mask is drawn here.
**
** A field's value becomes its display text by the descriptor: the picture
** places the value's characters (alpha '&', digits '#', '$' with leading
** zeros shown as the fill character, date digits '^', everything else a
** literal), push-button captions are centred with their hot key, check
** boxes and radio buttons show one character (in the character forms
** between brackets, "[X] Aktiv"), password fields stars. The
** text is written in the colour pair of the field's display attribute, its
** 3D style and the field font, with the output modes that keep it inside the
** field (alpha-fit, right-aligned numbers, dates). The lines of a scroll
** region are drawn from the record's saved line buffers, the current line
** from the field variables.
**
** The marked part of the field being edited is drawn over the field with
** the painter's own layout of the field's text: in the field's font, each
** marked character where the field shows it (the marks are value
** positions; the picture's literal characters between them are marked
** with them).
**
** A mask whose level was cleared (CLS) after it was shown is no longer on
** the screen: its fields are not drawn again, whatever the field loop or a
** redisplay asks, until the mask is built again.
**
** The display text buffer, the output modes and the mark request are module
** state: one field is drawn completely before the next one starts.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int invers_zeichnen = 0;   /* a box in the inverse pair is being drawn */
int doppelt_hell = 0;      /* a box in the double-bright pair is being drawn */

std::string& anzeige_puffer() {
  static std::string s;
  return s;
}

}  // namespace zolm

extern "C" int __feld_markierung(int mode);

namespace {

/* Output modes of the field being drawn (set by __feld_text). */
Ausgabe g_modi;
/* Fill character in force while a field is drawn (set by __feld_zeigen;
** __feld_text called on its own takes the field's fill character). */
int g_fill = ' ';
int g_in_zeigen = 0;

/* The pending mark request: the field's output as it was written (row,
** column, visible text and modes) and the marked characters of that text
** (1-based, first and last). */
struct Markierung {
  bool offen = false;
  double zeile = 0, spalte = 0;
  int anfang = 0, ende = 0;
  Ausgabe ausgabe;
  std::string text;
};
Markierung g_mark;

int fuellzeichen() {
  int f = zo_fill & 255;
  return f == 0 ? ' ' : f;
}

/* The caption text of a check box, radio button or list field. */
std::string bezug_text(char** feldatt, int feld, char art) {
  const void* r = feld_bezug(feldatt, feld);
  if (!r) return std::string();
  if (art == 'C' || art == 'R') {
    STRING s = static_cast<STRING>(const_cast<void*>(r));
    return zolm::text_of(s);
  }
  return std::string(static_cast<const char*>(r));
}

/* The caption of a check box or radio button of the current mask: the text
** its descriptor refers to, else the picture text from column 56 ('&' still
** in it). */
std::string ankreuz_text(const char* desc, char art) {
  int feld = 0;
  if (aktuelle_maske && aktuelle_maske->feldatt) {
    for (int i = 1; i <= *aktuelle_maske->feldmax; ++i) {
      if (aktuelle_maske->feldatt[i] == desc) feld = i;
    }
  }
  std::string cap = aktuelle_maske ? bezug_text(aktuelle_maske->feldatt, feld, art) : "";
  if (cap.empty()) {
    const size_t n = std::strlen(desc);
    cap = n > 56 ? std::string(desc + 56) : std::string();
  }
  return cap;
}

/* Removes the first '&' of a caption; its 1-based position, 0 when none. */
int hotkey_weg(std::string& s, int* ch) {
  size_t p = s.find('&');
  if (p == std::string::npos || p + 1 > s.size()) return 0;
  s.erase(p, 1);
  if (ch) *ch = p < s.size() ? static_cast<unsigned char>(s[p]) : 0;
  return static_cast<int>(p) + 1;
}

/* Numeric and date display text of a digit text by the picture. */
std::string zahl_text(const std::string& wert, const char* desc, int fill) {
  const char* pic = d_bild(desc);
  const int plen = static_cast<int>(std::strlen(pic));
  const bool datum = d_typ(desc) == 'D';
  int d = d_dezimalen(desc);
  if (std::strtol(wert.c_str(), nullptr, 10) == 0) d = 0;
  std::string out;
  bool fuehrend = !datum;
  size_t vi = 0;
  for (int i = 0; i < plen; ++i) {
    const char c = pic[i];
    if (c == '#' || c == '$' || c == '^') {
      char ch = vi < wert.size() ? wert[vi] : '0';
      ++vi;
      if (fuehrend) {
        const bool hinten = d > 0 && i >= plen - (d + 2);
        if (ch == '0' && c == '$' && !hinten) {
          ch = static_cast<char>(fill);
        } else if (ch != '-') {
          fuehrend = false;
        }
      }
      out += ch;
    } else {
      if (fuehrend && fill == ' ' && raster_genau() && font_fest(feldfont())) {
        out += ' ';
      } else {
        out += c;
      }
    }
  }
  if (!wert.empty() && wert[0] == '-' && !out.empty()) out[0] = '-';
  if (datum && !zerodate_fl) {
    bool null = true;
    for (char c : out) {
      if (c != '0' && c != dtrennz && c != '.') null = false;
    }
    if (null) out.assign(out.size(), ' ');
  }
  return out;
}

/* The value text of field n (position pos) for the display. */
std::string wert_fuer_anzeige(char** feldatt, char** buttatt, char** feldvar, int n) {
  const char* desc = feldatt[n];
  int ovr = laenge_override(desc, buttatt ? buttatt[n] : nullptr);
  return feld_wert_text(feldatt, feldvar, n, ovr);
}

/* The part of an alpha field's display text that its L cells show. The
** painter fits up to L characters into the cells (a proportional font that
** would run wider is narrowed), so a text of the field's length shows
** whole, whatever the cursor does. A longer text (a length override) shows
** L characters that hold the cursor's character (the last one for a cursor
** after the end); erst, the first character shown (0-based), follows the
** cursor. */
std::string sichtbarer_teil(const std::string& t, int L, int cursorpos, int& erst) {
  const int n = static_cast<int>(t.size());
  if (L < 1 || n <= L) {
    erst = 0;
    std::string s = t;
    if (static_cast<int>(s.size()) < L) s.resize(static_cast<size_t>(L), ' ');
    return s;
  }
  const int c = std::clamp(cursorpos, 1, n);
  erst = std::clamp(erst, 0, n - L);
  if (erst > c - 1) erst = c - 1;
  if (c - erst > L) erst = c - L;
  return t.substr(static_cast<size_t>(erst), static_cast<size_t>(L));
}

/* A control shows the value text of its field: a push button's caption,
** the check mark of a check box (the check character) or radio button (its
** own value), the entry of a list or combo box, the text of an edit or a
** static text, the position of a scroll bar. */
void control_zeigen(int pos, char** feldatt, int* frf, const char* desc, const char* text) {
  const char art = d_art(desc);
  const std::string t = text ? text : "";
  struct string s = {static_cast<int>(t.size()), static_cast<int>(t.size()), const_cast<char*>(t.c_str())};
  char* var = reinterpret_cast<char*>(&s);
  switch (art) {
    case 'B':
    case 'P': __ctl_text(pos, t.c_str(), feldatt, frf); break;
    case 'C': __ctl_position(0, wtiefe, !t.empty() && t[0] == static_cast<char>(zo_check_y) ? 1 : 0, pos, feldatt, frf, 0); break;
    case 'R': __ctl_position(0, wtiefe, !t.empty() && t[0] == d_zeichen(desc, 17) ? 1 : 0, pos, feldatt, frf, 0); break;
    case 'L':
    case 'I': __list_select(wtiefe, 1, pos, feldatt, var, frf); break;
    case 'E': __edit_setzen(wtiefe, 1, pos, feldatt, var, frf); break;
    case 'T': __static_setzen(pos, feldatt, const_cast<char*>(t.c_str()), frf); break;
    default: break;
  }
}

/* Settings of the current text output around a field. */
Ausgabe feld_ausgabe(const char* desc) {
  Ausgabe a;
  a.font = feldfont();
  int st = d_stil(desc);
  a.stil = st >= 0 ? st : feldstil_standard();
  return a;
}

}  // namespace

namespace zolm {

void ein_zeichen(STRING s) {
  if (s->len == 0) {
    __zuwc(s, " ");
  } else if (s->len > 1) {
    s->len = 1;
    s->p[1] = 0;
  }
}

/* The value of field n as text, the field's length long where it has one. */
std::string feld_wert_text(char** feldatt, char** feldvar, int n, int ovr) {
  const char* desc = feldatt ? feldatt[n] : nullptr;
  char* var = feldvar ? feldvar[n] : nullptr;
  if (!desc || !var) return std::string();
  const char art = d_art(desc);
  const char typ = d_typ(desc);
  int len = d_laenge(desc);
  if (ovr > 0 && typ == 'A' && (art == 'H' || art == 'D' || art == 'M')) len = ovr;
  if (ist_control_art(art)) {
    if (typ != 'A' && art == 'O') {
      char buf[64];
      __festtext(*reinterpret_cast<double*>(var), buf, std::clamp(len, 1, 60), d_dezimalen(desc));
      return buf;
    }
    STRING s = als_string(var);
    return zolm::text_of(s);
  }
  if (art == 'H') {
    if (typ == 'A') {
      STRING s = als_string(var);
      std::string t = zolm::text_of(s);
      t.resize(static_cast<size_t>(std::max(0, len)), ' ');
      /* The variable takes the padded text, so that it always holds the
      ** field's length. */
      if (s->len != len || (s->p && std::memcmp(s->p, t.data(), t.size()) != 0)) {
        __zuwc(s, t.c_str());
      }
      return t;
    }
    std::string buf(static_cast<size_t>(std::max(1, len)) + 2, '0');
    __festtext(*reinterpret_cast<double*>(var), buf.data(), len, d_dezimalen(desc));
    buf.resize(std::strlen(buf.c_str()));
    return buf;
  }
  return std::string(var);
}

int laenge_override(const char* desc, const char* ba) {
  if (!desc || !ba) return -1;
  const char art = d_art(desc);
  if (d_typ(desc) != 'A' || (art != 'H' && art != 'D' && art != 'M')) return -1;
  int v = std::atoi(ba);
  return v > 0 ? v : -1;
}

}  // namespace zolm

extern "C" {

/* The colour pair of the descriptor's display attribute (column 12). */
int __attr_farben(const char* desc, int* vg, int* hg) {
  int pair = 0;
  switch (d_attribut(desc)) {
    case 'N': pair = 1; break;
    case 'D': pair = 2; break;
    case 'I': pair = 3; break;
    case 'M': pair = 4; break;
    case 'S': pair = 5; break;
    case 'E': pair = 6; break;
    case 'U': pair = 7; break;
    default: return 1;
  }
  int v = 0, h = 0;
  paar_farben(pair, v, h);
  if (vg) *vg = v;
  if (hg) *hg = h;
  return 1;
}

/* The display text of a text field, built into the display buffer. */
int __feld_text(int row, int col, const char* value, const char* desc, int* hotkey, int* hotpos,
                int draw, int mode, int len_override) {
  std::string& out = anzeige_puffer();
  out.clear();
  if (hotkey) *hotkey = 0;
  if (hotpos) *hotpos = 0;
  g_modi.alpha_fit = g_modi.numerisch = g_modi.datum = 0;
  if (!desc) return 1;
  const char art = d_art(desc);
  const char typ = d_typ(desc);
  std::string wert = value ? std::string(value).substr(0, 1000) : std::string();
  if (!g_in_zeigen) g_fill = d_aenderbar(desc) && win_standard != 1 ? fuellzeichen() : ' ';
  const char* pic = d_bild(desc);
  const int plen = static_cast<int>(std::strlen(pic));

  if (art == 'E' || art == 'L' || art == 'I' || art == 'O' || art == 'T') {
    if ((art == 'L' || art == 'I') && draw && aktuelle_maske) {
      /* A list or combo box whose item list starts with '@' has a caption:
      ** '@', row, ',', column, ',' and the caption up to the first ';'. */
      int feld = 0;
      for (int i = 1; aktuelle_maske->feldatt && i <= *aktuelle_maske->feldmax; ++i) {
        if (aktuelle_maske->feldatt[i] == desc) feld = i;
      }
      std::string def = bezug_text(aktuelle_maske->feldatt, feld, art);
      if (!def.empty() && def[0] == '@') {
        def = def.substr(0, std::min(def.find(';'), static_cast<size_t>(128)));
        int z = std::atoi(def.c_str() + 1);
        size_t k1 = def.find(',');
        size_t k2 = k1 == std::string::npos ? k1 : def.find(',', k1 + 1);
        if (k2 != std::string::npos) {
          int s = std::atoi(def.c_str() + k1 + 1);
          std::string cap = def.substr(k2 + 1);
          hotkey_weg(cap, hotkey);
          int vg, hg;
          paar_farben(ebene_paar(), vg, hg);
          Ausgabe a;
          a.vg = vg;
          a.hg = hg;
          text_ausgeben(z, s, cap, a);
        }
      }
    }
    return 1;
  }

  if (typ == 'A') {
    if (art == 'B' || art == 'P') {
      size_t b = wert.find_first_not_of(' ');
      std::string cap = b == std::string::npos ? std::string() : wert.substr(b);
      if (static_cast<int>(cap.size()) > plen) cap.resize(static_cast<size_t>(plen));
      int hp = hotkey_weg(cap, hotkey);
      while (!cap.empty() && cap.back() == ' ') cap.pop_back();
      int vor = (plen - static_cast<int>(cap.size())) / 2;
      if (vor < 0) vor = 0;
      out.assign(static_cast<size_t>(vor), ' ');
      out += cap;
      if (static_cast<int>(out.size()) < plen) out.resize(static_cast<size_t>(plen), ' ');
      if (hotpos) *hotpos = hp > 0 ? hp + vor : 0;
      return 1;
    }
    if (art == 'C' || art == 'R') {
      std::string cap = ankreuz_text(desc, art);
      int hp = hotkey_weg(cap, hotkey);
      if (hotpos) *hotpos = hp;
      if (draw) {
        int vg, hg;
        paar_farben(ebene_paar(), vg, hg);
        Ausgabe a;
        a.vg = vg;
        a.hg = hg;
        text_ausgeben(row, col + 2, cap, a);
      }
      char ch = ' ';
      if (art == 'C') {
        ch = wert.empty() ? ' ' : wert[0];
      } else if (!wert.empty() && wert[0] == d_zeichen(desc, 17)) {
        ch = static_cast<char>(254);
      }
      out.assign(1, ch);
      return 1;
    }
    /* Other alpha fields: trailing blanks show the fill character. */
    size_t e = wert.find_last_not_of(' ');
    size_t n_inhalt = e == std::string::npos ? 0 : e + 1;
    for (size_t i = n_inhalt; i < wert.size(); ++i) wert[i] = static_cast<char>(g_fill);
    size_t vi = 0;
    int gezeigt = 0;
    bool abgebrochen = false;
    for (int i = 0; i < plen; ++i) {
      if (len_override > 0 && gezeigt >= len_override) {
        abgebrochen = true;
        break;
      }
      if (pic[i] == '&') {
        out += vi < wert.size() ? wert[vi] : static_cast<char>(g_fill);
        ++vi;
        ++gezeigt;
      } else {
        out += pic[i];
      }
    }
    if (len_override > 0 && !abgebrochen) {
      while (gezeigt < len_override) {
        out += vi < wert.size() ? wert[vi] : static_cast<char>(g_fill);
        ++vi;
        ++gezeigt;
      }
    }
    g_modi.alpha_fit = 1;
    return 1;
  }

  out = zahl_text(wert, desc, g_fill);
  if (!font_fest(feldfont()) || !raster_genau()) {
    g_modi.numerisch = 1;
    g_modi.datum = typ == 'D' ? 1 : 0;
  }
  (void)mode;
  return 1;
}

/* Builds the displayed text of a number or date field from its digit text. */
int __zahl_anzeige(int row, int cursor, const char* value, const char* desc, char* out, int* width,
                   int zero, int typ, int len) {
  std::string t = zahl_text(value ? value : "", desc, d_aenderbar(desc) ? fuellzeichen() : ' ');
  if (out) std::memcpy(out, t.c_str(), t.size() + 1);
  if (width) *width = static_cast<int>(t.size());
  return 1;
}

namespace {

/* The frame of a check box or radio button shown as text: the brackets
** beside its one character ("[" and "]", or "(" and ")" for a radio button)
** and its caption after a blank, in the colours of the window level. The
** caption is the one __feld_text finds (its '&' taken out). A field in the
** first column has no room for the opening bracket. */
void ankreuz_rahmen(int row, int col, char art, const char* desc) {
  std::string cap = ankreuz_text(desc, art);
  hotkey_weg(cap, nullptr);
  int vg, hg;
  paar_farben(ebene_paar(), vg, hg);
  Ausgabe a;
  a.vg = vg;
  a.hg = hg;
  if (col > 1) text_ausgeben(row, col - 1, art == 'R' ? "(" : "[", a);
  text_ausgeben(row, col + 1, std::string(art == 'R' ? ")" : "]") + " " + cap, a);
}

}  // namespace

/* Draws one field at row and column with its picture, colours and mark. */
int __feld_zeigen(int row, int col, const char* text, const char* desc, int pos, char** feldatt,
                  char** buttatt, int* frf, int cursorpos, int* erstes, int mark_start,
                  int mark_end, int mode) {
  if (!desc) return 1;
  const char art = d_art(desc);
  const int feld = frf && pos > 0 ? frf[pos] : pos;
  Ausgabe a = feld_ausgabe(desc);
  a.blink = d_zeichen(desc, 10) == 'J' ? 1 : 0;
  /* A program of the character forms (UNIX) has no control attribute
  ** strings and creates no controls: its check boxes, radio buttons and
  ** push buttons are text fields, the check character or the caption in
  ** the picture. A check box or radio button shows as character programs
  ** show it, its character between brackets with the caption after a
  ** blank ("[X] Aktiv", "( ) Bar"), in the cells the control would cover. */
  const bool als_text = buttatt == nullptr && (art == 'C' || art == 'R' || art == 'B' || art == 'P') &&
                        ctl_von_position(pos, feldatt, frf) == nullptr;
  if (ist_control_art(art) && !als_text) {
    /* Controls show their value through their own window (caption, check
    ** mark, list selection); nothing is written into the text grid. */
    control_zeigen(pos, feldatt, frf, desc, text);
    return 1;
  }
  const int fill_vorher = g_fill;
  const int in_vorher = g_in_zeigen;
  g_fill = d_aenderbar(desc) && win_standard != 1 ? fuellzeichen() : ' ';
  g_in_zeigen = 1;

  /* Colour overrides: the field colours, or the disabled colours for a
  ** field that cannot be changed. */
  if (!invers_zeichnen) {
    farbeinstellung_lesen(12, a.text_rgb);
    farbeinstellung_lesen(11, a.hg_rgb);
  }
  if (!d_aenderbar(desc)) {
    int t[3], h[3];
    farbeinstellung_lesen(18, t);
    farbeinstellung_lesen(19, h);
    if (t[0] >= 0 && t[1] >= 0 && t[2] >= 0) std::memcpy(a.text_rgb, t, sizeof t);
    if (h[0] >= 0 && h[1] >= 0 && h[2] >= 0) std::memcpy(a.hg_rgb, h, sizeof h);
  }

  int ovr = laenge_override(desc, buttatt && feld > 0 ? buttatt[feld] : nullptr);
  int hk = 0, hp = 0;
  __feld_text(row, col, text, desc, &hk, &hp, 0, mode, ovr);
  std::string t = anzeige_puffer();
  if (als_text && (art == 'C' || art == 'R')) ankreuz_rahmen(row, col, art, desc);
  a.alpha_fit = g_modi.alpha_fit;
  a.numerisch = g_modi.numerisch;
  a.datum = g_modi.datum;

  if (d_zeichen(desc, 15) == 'P') {
    int letzt = -1;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      if (t[i] != ' ' && t[i] != static_cast<char>(g_fill)) letzt = i;
    }
    for (int i = 0; i <= letzt; ++i) t[i] = '*';
  }

  int erst = erstes ? *erstes : 0;
  double spalte = mode == 4 ? col + 0.5 : col;
  a.inplace = mode == 4 ? 1 : 0;
  if (a.alpha_fit) {
    const char typ = d_typ(desc);
    int L = static_cast<int>(t.size());
    if (typ == 'A' && (art == 'H' || art == 'D' || art == 'M')) {
      L = static_cast<int>(std::strlen(d_bild(desc)));
      if (ovr > 0) L = static_cast<int>(t.size());
    }
    t = sichtbarer_teil(t, L, cursorpos, erst);
    a.sichtbar = L;
  }
  if (erstes) *erstes = erst;
  text_ausgeben(row, spalte, t, a);

  if (mark_start >= 0) {
    /* The marks are value positions; the text shows the picture's literal
    ** characters between the value's characters. */
    const int von = mark_start > 0 ? mark_start + literale(desc, mark_start - 1) : mark_start;
    const int bis = mark_end > 0 ? mark_end + literale(desc, mark_end - 1) : mark_end;
    g_mark.offen = true;
    g_mark.zeile = row;
    g_mark.spalte = spalte;
    g_mark.anfang = std::max(von - erst, 1);
    g_mark.ende = bis - erst;
    g_mark.ausgabe = a;
    g_mark.text = t;
    __feld_markierung(0);
  }
  g_modi = Ausgabe();
  g_fill = fill_vorher;
  g_in_zeigen = in_vorher;
  return 1;
}

/* Draws a pending mark request: the marked characters on the mark
** background, black or white by the brightness of the mark colour, placed
** and measured exactly as the field's text is (the painter lays the text
** out once for both). */
int __feld_markierung(int mode) {
  if (!g_mark.offen) return 0;
  g_mark.offen = false;
  if (g_mark.ende < g_mark.anfang) return 0;
  int m[3];
  farbeinstellung_lesen(4, m);
  const COLORREF c = m[0] >= 0 && m[1] >= 0 && m[2] >= 0 ? RGB(m[0], m[1], m[2]) : GetSysColor(COLOR_HIGHLIGHT);
  const int summe = GetRValue(c) + GetGValue(c) + GetBValue(c);
  (void)mode;
  return markierung_ausgeben(g_mark.zeile, g_mark.spalte, g_mark.text, g_mark.ausgabe, g_mark.anfang - 1,
                             std::min(g_mark.ende, static_cast<int>(g_mark.text.size())), c,
                             summe > 382 ? RGB(0, 0, 0) : RGB(255, 255, 255))
             ? 1
             : 0;
}

/* Shows field position n (0 or -1 all positions; 0 also the saved lines
** of the scroll region) of a mask from its variables. */
int __felder_zeigen(int n, char** feldatt, char** buttatt, char** feldvar, int* frf2, int* feldmax,
                    char** rollz, int* rollanf, int* rollend, int* rolly, int* frf, int mode) {
  const int fmax = feldmax ? *feldmax : 0;
  if (fmax == 0 || n > fmax || !feldatt || !frf) return 0;
  if (n < 1) anzeige_anfordern = 0;
  const int von = n < 1 ? 1 : n;
  const int bis = n < 1 ? fmax : n;
  const int ranf = rollanf ? *rollanf : 0;
  const int rend = rollend ? *rollend : 0;
  const int ry = rolly ? *rolly : -1;
  int vg_alt, hg_alt;
  farben_lesen(vg_alt, hg_alt);

  if (n == 0 && ranf != 0 && rollz) {
    for (int z = ranf; z <= rend && z < 50; ++z) {
      if (z == ry || !rollz[z]) continue;
      const std::string zeile = rollz[z];
      for (int pos = 1; pos <= fmax; ++pos) {
        const int feld = frf[pos];
        const char* desc = feld > 0 ? feldatt[feld] : nullptr;
        if (!desc || d_zeile(desc) != ranf) continue;
        const char art = d_art(desc);
        if (art && std::strchr("BPOLIET", art)) continue;
        const int sp = d_spalte(desc);
        const int len = d_laenge(desc);
        std::string w = static_cast<size_t>(sp) < zeile.size() ? zeile.substr(static_cast<size_t>(sp), static_cast<size_t>(len)) : "";
        w.resize(static_cast<size_t>(std::max(0, len)), ' ');
        int vg = vg_alt, hg = hg_alt;
        __attr_farben(desc, &vg, &hg);
        farben_setzen(vg, hg);
        int erst = 0;
        __feld_zeigen(z, sp, w.c_str(), desc, pos, feldatt, buttatt, frf, 1, &erst, -1, -1, mode);
      }
    }
  }

  for (int pos = von; pos <= bis; ++pos) {
    const int feld = frf[pos];
    if (feld <= 0) continue;
    const char* desc = feldatt[feld];
    if (!desc || !feldvar || !feldvar[feld]) continue;
    const char art = d_art(desc);
    if (art == 'L' || art == 'I') {
      __list_select(wtiefe, 1, pos, feldatt, feldvar[feld], frf);
      continue;
    }
    if (art == 'E') {
      __edit_setzen(wtiefe, 1, pos, feldatt, feldvar[feld], frf);
      continue;
    }
    if (art == 'O') {
      __scroll_setzen(pos, feldatt, feldvar[feld], frf);
      continue;
    }
    std::string w = wert_fuer_anzeige(feldatt, buttatt, feldvar, feld);
    if (art == 'T') {
      __static_setzen(pos, feldatt, w.data(), frf);
      continue;
    }
    int vg = vg_alt, hg = hg_alt;
    __attr_farben(desc, &vg, &hg);
    farben_setzen(vg, hg);
    const bool datum = d_typ(desc) == 'D' && (w.size() == 6 || w.size() == 8);
    if (datum) __datum_dreh(w.data(), static_cast<int>(w.size()), 1);
    const int zeile = ranf != 0 && d_zeile(desc) == ranf && ry > 0 ? ry : d_zeile(desc);
    int erst = 0;
    __feld_zeigen(zeile, d_spalte(desc), w.c_str(), desc, pos, feldatt, buttatt, frf, 1, &erst, -1,
                  -1, mode);
  }
  farben_setzen(vg_alt, hg_alt);
  (void)frf2;
  return 1;
}

/* Redisplays field n (0 all, -1 all without the scroll lines) of the mask
** of the current window level. */
int __hanzg(int n) {
  fles_felder* f = ebene_maske(wtiefe);
  if (!f) return 0;
  if ((f->mnr && *f->mnr <= 0) || f->geleert) return 1;
  char** rz = f->p_rollz ? *f->p_rollz : f->rollz_tab;
  fles_felder* vorher = aktuelle_maske;
  aktuelle_maske = f;
  int pos = n;
  /* Field n is looked up in the order only when the mask has it. */
  if (n > 0 && (!f->feldmax || n > *f->feldmax)) pos = 0;
  if (n > 0 && pos > 0 && f->frf2) pos = f->frf2[n];
  if (n > 0 && pos <= 0) {
    aktuelle_maske = vorher;
    return 1;
  }
  __felder_zeigen(pos, f->feldatt, f->buttatt, f->feldvar, f->frf2, f->feldmax, rz, f->rollanf,
                  f->rollend, f->rolly, f->frf, 1);
  aktuelle_maske = vorher;
  return 1;
}

/* Width and height of a text measured character by character in the
** current font of the device context. */
int __textbreite(HDC dc, const char* text, int count, SIZE* extent) {
  SIZE s{0, 0};
  for (int i = 0; text && i < count && text[i]; ++i) {
    SIZE c{0, 0};
    if (dc) {
      GetTextExtentPointOem(dc, text + i, 1, &c);
    } else {
      c.cx = font_brei;
      c.cy = font_hoe;
    }
    s.cx += c.cx;
    s.cy = std::max(s.cy, c.cy);
  }
  if (extent) *extent = s;
  return 1;
}

/* The display value of a field as plain text, for the mouse. */
int __feld_wert(int pad, int pos, int edit_pos, char* buffer, char** feldatt, char** feldvar,
                int* frf, int* rollanf, int* rolly, int* rollend, const char* editbuf, int len,
                int dec, char** rollz, int rollrow) {
  if (!buffer) return 1;
  buffer[0] = 0;
  const int feld = frf ? frf[pos] : pos;
  const char* desc = feld > 0 && feldatt ? feldatt[feld] : nullptr;
  if (!desc || !feldvar || !feldvar[feld]) return 1;
  const char art = d_art(desc);
  const char typ = d_typ(desc);
  if (art == 'E' || art == 'I' || art == 'L' || art == 'O') return 1;
  std::string t;
  /* The STR$ text of a number; its temporary goes back at once, so that the
  ** caller finds the temporaries as it left them. */
  auto zahl = [&](double x) {
    const int frei = hilf_frei;
    STRING s = __str(1, x);
    t = zolm::text_of(s);
    hilf_frei = frei;
  };
  if (art == 'H') {
    if (typ == 'A') {
      STRING s = als_string(feldvar[feld]);
      t = s->p ? s->p : "";
    } else if (pos == edit_pos && editbuf) {
      std::string w = editbuf;
      if (typ == 'D' && (w.size() == 6 || w.size() == 8)) __datum_dreh(w.data(), static_cast<int>(w.size()), 2);
      zahl(__festkomma_s(w.c_str(), dec));
    } else {
      zahl(*reinterpret_cast<double*>(feldvar[feld]));
    }
  } else if (typ == 'A') {
    t = ist_control_art(art) ? feld_wert_text(feldatt, feldvar, feld) : std::string(feldvar[feld]);
  } else {
    zahl(__festkomma_s(feldvar[feld], dec));
  }
  const int ranf = rollanf ? *rollanf : 0;
  if (ranf && d_zeile(desc) == ranf && rollz && rolly && rollend && rollrow >= ranf &&
      rollrow <= *rollend && rollrow != *rolly && rollrow < 50 && rollz[rollrow]) {
    std::string zeile = rollz[rollrow];
    const int sp = d_spalte(desc);
    std::string w = static_cast<size_t>(sp) < zeile.size() ? zeile.substr(static_cast<size_t>(sp), static_cast<size_t>(len)) : "";
    if (typ == 'A') {
      t = w;
    } else {
      if (typ == 'D' && (w.size() == 6 || w.size() == 8)) __datum_dreh(w.data(), static_cast<int>(w.size()), 2);
      zahl(__festkomma_s(w.c_str(), dec));
    }
  }
  if (pad) t.resize(static_cast<size_t>(std::max(0, len)), ' ');
  std::memcpy(buffer, t.c_str(), t.size() + 1);
  return 1;
}

}  // extern "C"

namespace zolm {

void feld_anzeigen(fles_felder* f, int pos, bool hervorheben) {
  if (!f || !f->frf || pos < 1 || pos > *f->feldmax || f->geleert) return;
  const int feld = f->frf[pos];
  if (feld <= 0 || !f->feldatt[feld]) return;
  const char* desc = f->feldatt[feld];
  fles_felder* vorher = aktuelle_maske;
  aktuelle_maske = f;
  int vg_alt, hg_alt;
  farben_lesen(vg_alt, hg_alt);
  int vg = vg_alt, hg = hg_alt;
  __attr_farben(desc, &vg, &hg);
  if (hervorheben) {
    /* The edited field: inverse colours, or double bright when the field
    ** already shows the inverse background. */
    int iv, ih, dv, dh;
    paar_farben(3, iv, ih);
    paar_farben(2, dv, dh);
    if (hg == ih) {
      vg = dv;
      hg = dh;
    } else {
      vg = iv;
      hg = ih;
    }
  }
  farben_setzen(vg, hg);
  std::string w;
  if (f->akt_wert && pos == f->edit_pos) {
    w = f->akt_wert;
  } else {
    w = wert_fuer_anzeige(f->feldatt, f->buttatt, f->feldvar, feld);
    if (d_typ(desc) == 'D' && (w.size() == 6 || w.size() == 8)) __datum_dreh(w.data(), static_cast<int>(w.size()), 1);
  }
  const int ranf = *f->rollanf;
  const int zeile = ranf != 0 && d_zeile(desc) == ranf && *f->rolly > 0 ? *f->rolly : d_zeile(desc);
  int erst = f->verschiebung;
  __feld_zeigen(zeile, d_spalte(desc), w.c_str(), desc, pos, f->feldatt, f->buttatt, f->frf,
                std::max(1, f->cursor - d_spalte(desc) + 1), &erst, f->sel_start, f->sel_ende, f->typ == 4 ? 4 : 1);
  f->verschiebung = erst;
  farben_setzen(vg_alt, hg_alt);
  aktuelle_maske = vorher;
}

void felder_anzeigen(fles_felder* f, int n) {
  if (!f || f->geleert) return;
  fles_felder* vorher = aktuelle_maske;
  aktuelle_maske = f;
  char** rz = f->p_rollz ? *f->p_rollz : f->rollz_tab;
  __felder_zeigen(n, f->feldatt, f->buttatt, f->feldvar, f->frf2, f->feldmax, rz, f->rollanf,
                  f->rollend, f->rolly, f->frf, f->typ == 4 ? 4 : 1);
  aktuelle_maske = vorher;
}

}  // namespace zolm
