/*
** Creating the controls of a mask (__create_buttons).
**
** Generated mask code calls the creation after it has shown the mask's
** texts. Mode 1 destroys the level's controls and makes one control for
** every position whose field is a control kind; any other mode appends the
** control of the last position only (a field added at run time). For each
** control the method is: read the field's descriptor and attribute string,
** compute the size and the style bits of the kind, make the window (or a
** graphic control of the graphics layer), give it its font and contents,
** and append its record to the level's chain; a list or combo box is
** followed by the record of its label. At the end the first default push
** button gets the default look and the edits and lists are laid out.
**
** Sizes are in pixels of the current cell (font_brei x font_hoe + 1); a
** control is placed at its field's row and column, shifted so that its
** frame sits around the field's text cells, and cut at the window's edges.
*/
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "masks/controls.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

/* ZOLM_PUSHBUTTON_SIZE, ZOLM_RADIOBUTTON_SIZE, ZOLM_CHECKBOX_SIZE: heights
** in lines; ZOLM_TABSTOPS: tab width of list boxes in characters (0: 8);
** ZOLM_STATIC_FONTNAME$ and ZOLM_STATIC_FONTHEIGHT: the font of static
** texts without a font of their own. */
double zo_push_size = 1.5;
double zo_radio_size = 1.0;
double zo_check_size = 1.0;
int zo_tabstops = 0;
STRING zo_static_fontname = zolm::neuer_string("", 0);
int zo_static_fontheight = 0;

}  // extern "C"

namespace zolm {

fles_felder* wartende_maske = nullptr;

/* Every creation and every re-layout first raises the size factors below
** 0.5 to 0.5. */
void groessen_anheben() {
  zo_push_size = std::max(zo_push_size, 0.5);
  zo_radio_size = std::max(zo_radio_size, 0.5);
  zo_check_size = std::max(zo_check_size, 0.5);
}

/* The character set of fonts made from attribute strings. */
BYTE schrift_zeichensatz() { return zo_charset >= 3 ? zo_charset : static_cast<BYTE>(DEFAULT_CHARSET); }

/* A font of an attribute string: face (default "Arial"), point size (0:
** the cell's line height - 2), bold, italic. */
HFONT attr_schrift(const std::string& face, int punkte, bool fett, bool kursiv) {
  const int h = punkte > 0 ? -MulDiv(punkte, logpixelsy, 72) : font_hoe - 2;
  std::string f = face;
  while (!f.empty() && f.back() == ' ') f.pop_back();
  if (f.empty()) f = "Arial";
  return CreateFontA(h, 0, 0, 0, fett ? 700 : 0, kursiv ? 1 : 0, 0, 0, schrift_zeichensatz(), 0, 0, 0, 0,
                     f.c_str());
}

/* Width of a text (code page 1252) in a font, in pixels. */
int text_breite_in(HFONT font, const std::string& ansi) {
  if (ansi.empty()) return 0;
  HDC dc = GetDC(haupt_hwnd);
  HGDIOBJ alt = SelectObject(dc, font ? font : schirm_font(0));
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, ansi.c_str(), static_cast<int>(ansi.size()), &s);
  SelectObject(dc, alt);
  ReleaseDC(haupt_hwnd, dc);
  return s.cx;
}

/* The line height of a screen font (the item height of list boxes that
** keep the Windows default font: screen font 8). */
int schrift_hoehe(int n) {
  HDC dc = GetDC(haupt_hwnd);
  HFONT f = schirm_font(n);
  HGDIOBJ alt = SelectObject(dc, f ? f : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  ReleaseDC(haupt_hwnd, dc);
  return tm.tmHeight;
}

namespace {

/* The window of a level is a child window inside another level. */
bool kind_ebene(int level) {
  HWND w = ebene_fenster(level);
  return w && (GetWindowLongA(w, GWL_STYLE) & WS_CHILD);
}

/* The text of a field's variable (code page 850). */
std::string var_text(char** feldvar, int feld) {
  if (!feldvar || !feldvar[feld]) return std::string();
  return zolm::text_of(als_string(feldvar[feld]));
}

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The size factor of a control's description string: ";" and up to five
** characters of a decimal number (up to the next ";"); 0 when none. */
double beschreibung_faktor(const char* a) {
  if (!a || a[0] != ';' || a[1] == ';' || a[1] == 0) return 0;
  std::string t;
  for (int i = 1; i <= 5 && a[i] && a[i] != ';'; ++i) t += a[i];
  return std::atof(t.c_str());
}

/* Item list of a list or combo box: the items and an optional label. */
struct Liste {
  bool label = false;
  int zeile = 0, spalte = 0;
  std::string label_text;
  std::vector<std::string> items;
};

Liste liste_lesen(const std::string& t) {
  Liste l;
  if (t.empty()) return l;
  size_t a = 0;
  bool erst = true;
  for (;;) {
    const size_t e = t.find(';', a);
    std::string item = t.substr(a, e == std::string::npos ? std::string::npos : e - a);
    if (erst && !item.empty() && item[0] == '@') {
      l.label = true;
      l.zeile = std::atoi(item.c_str() + 1);
      const size_t k1 = item.find(',');
      const size_t k2 = k1 == std::string::npos ? k1 : item.find(',', k1 + 1);
      if (k1 != std::string::npos) l.spalte = std::atoi(item.c_str() + k1 + 1);
      if (k2 != std::string::npos) l.label_text = item.substr(k2 + 1);
    } else {
      l.items.push_back(item);
    }
    erst = false;
    if (e == std::string::npos) break;
    a = e + 1;
  }
  return l;
}

/* Default visible lines of a list or combo box: the items, cut to the
** rows of the text screen below the field. */
int liste_zeilen(int items, int row) {
  const int R = akt_zeilen > 0 ? akt_zeilen : haupt_zeilen;
  int lines = items;
  if (row < R - 2) {
    if (row + lines > R - 1) lines = R - row - 1;
  } else {
    lines = R - 4;
  }
  return std::max(1, lines);
}

/* What one control becomes: class, styles, rectangle, caption. */
struct Plan {
  const char* klasse = "button";
  DWORD stil = WS_CHILD | WS_VISIBLE;
  DWORD exstil = 0;
  int x = 0, y = 0, b = 0, h = 0;
  std::string caption;   /* code page 1252 */
  int lines = 0;
  HFONT schrift = nullptr;
  int schrift_nr = 0;    /* screen font when no own font */
  bool schrift_ohne_groesse = false;
};

/* The control-state record of a push button, check box or radio button
** from the graphics layer, with the program-wide look of its kind; null
** (and the record freed) when the control stays a Win32 button. The size
** factor becomes the record's when it has one. */
void* zustand_neu(ctl_satz& c, const char* a, int level, int pos) {
  const char art = c.art;
  double f = art == 'B' || art == 'P' ? zo_push_size : art == 'R' ? zo_radio_size : zo_check_size;
  if (c.faktor > 0) f = c.faktor;
  int tf[3], tr[3];
  farbeinstellung_lesen(art == 'B' || art == 'P' ? 1 : art == 'C' ? 3 : 2, tf);
  farbeinstellung_lesen(10, tr);
  void* z = graphics_services.grobj_new_control(art, a ? a : "", f, tf[0], tf[1], tf[2], tr[0], tr[1], tr[2],
                                                win_standard, zolm_standard, pos);
  if (!z) return nullptr;
  STRING look = art == 'B' || art == 'P' ? zo_push_name : art == 'R' ? zo_radio_name : zo_check_name;
  graphics_services.grobj_set_desc(z, zolm::text_of(look).c_str());
  if (graphics_services.grobj_plain(z)) {
    graphics_services.grobj_free(z);
    return nullptr;
  }
  if (graphics_services.grobj_factor(z) > 0) c.faktor = static_cast<float>(graphics_services.grobj_factor(z));
  (void)level;
  return z;
}

/* The colours and place of a drawn control: the attribute's pair (the
** system colours with the standard colours), its window's background or
** the box's own colour; then the graphic object under the identifier. */
void grafik_anlegen(ctl_satz& c, int level, const std::string& caption, int breite_wert) {
  char letter = 0;
  int stil = 0;
  box_satz* box = nullptr;
  const int box_art = box_unter(level, c.zeile, c.spalte, &letter, &stil, &box);
  COLORREF text = 0, text2 = 0, hinten = 0;
  int nummer = -1;
  if (c.win_std == 1) {
    text = GetSysColor(COLOR_WINDOWTEXT);
    text2 = GetSysColor(COLOR_HIGHLIGHT);
    nummer = level == 0 ? 0 : 1;
  } else {
    char d[16];
    std::memset(d, ' ', sizeof d);
    d[12] = box_art ? letter : c.attribut;
    d[15] = 0;
    int vg = 0, hg = 7;
    __attr_farben(d, &vg, &hg);
    if (box_art && hg == 0) hg = 7;
    text = text2 = RGB(palette[vg & 15][0], palette[vg & 15][1], palette[vg & 15][2]);
    hinten = RGB(palette[hg & 15][0], palette[hg & 15][1], palette[hg & 15][2]);
  }
  if (box_art && (stil == 10 || stil == 11) && letter != 'I' && letter != 'D') {
    hinten = RGB(192, 192, 192);
    nummer = -1;
  }
  int eigen[3] = {-1, -1, -1};
  if (box) box_rgb(box, eigen);
  if (box_art && eigen[0] >= 0 && eigen[1] >= 0 && eigen[2] >= 0) {
    hinten = RGB(eigen[0], eigen[1], eigen[2]);
    nummer = -1;
  }
  graphics_services.grobj_set_text(c.grafik, caption.c_str(), "Arial");
  graphics_services.grobj_set_colors(c.grafik, text, hinten, text2, c.win_std == 1, nummer);
  /* A full object table frees the record: the control is then shown neither
  ** drawn nor as a window. */
  if (!graphics_services.grobj_put(ebene_fenster(level), level, c.id, c.spalte, c.zeile, breite_wert, 1.0, c.grafik,
                                   nullptr)) {
    c.grafik = nullptr;
    return;
  }
  const char* d = c.feldatt[c.feld];
  if (!d_aenderbar(d)) graphics_services.grobj_set_disabled(c.id, 1, font_hoe, font_brei);
}

/* The own font of an attribute string: size, bold, italic and face from
** their columns; made when a face or a size is given. */
void schrift_lesen(ctl_satz& c, const char* a, int groesse, int fett, int kursiv, int face_von, int face_bis) {
  c.punkte = a_zahl(a, groesse, 2);
  c.fett = a_ja(a, fett);
  c.kursiv = a_ja(a, kursiv);
  for (int i = face_von; i <= face_bis; ++i) c.face += a_zeichen(a, i);
  c.face = ohne_blanks_hinten(c.face);
}

void schrift_machen(ctl_satz& c) {
  if (c.face.empty() && c.punkte <= 0) return;
  c.schrift = attr_schrift(c.face, c.punkte, c.fett, c.kursiv);
  c.schrift_ohne_groesse = c.punkte <= 0;
}

/* Style bits that columns of an attribute string switch on ("J"). */
struct StilSpalte {
  int spalte;
  DWORD stil, exstil;
};
void stil_bits(Plan& p, const char* a, std::initializer_list<StilSpalte> spalten) {
  for (const StilSpalte& s : spalten) {
    if (!a_ja(a, s.spalte)) continue;
    p.stil |= s.stil;
    p.exstil |= s.exstil;
  }
}

/* Cuts a control's height at the bottom of the room (at least 1). */
int hoehe_kappen(int level, int y, int h) {
  const RECT r = ctl_raum(level);
  if (y + h > r.bottom) h = r.bottom - y;
  return std::max(1, h);
}

/* The bottom of O and T controls: the window's (less the status line on
** the main window), or the last text row with a fixed font height. */
int unten_ot(int level) {
  if (level == 0 && gr_fontheight > 0) return __zeile_pix(haupt_zeilen + 1, 0) - scroll_y;
  return ctl_raum(level).bottom;
}

void plan_knopf(Plan& p, ctl_satz& c, const char* d, int level, int x, int y) {
  const int cw = font_brei, lh = font_hoe;
  p.klasse = "button";
  p.x = x - cw / 2 - 1;
  p.y = y;
  p.b = (c.breite + 1) * cw;
  if (d_spalte(d) == 1) p.b -= cw / 2;
  const RECT r = ctl_raum(level);
  if (p.x + p.b >= r.right) p.b = r.right - p.x;
  double f = c.faktor;
  if (f <= 0 && d_zeichen(d, 17) == '@') {
    char t[5] = {d_zeichen(d, 18), d_zeichen(d, 19), d_zeichen(d, 20), d_zeichen(d, 21), 0};
    f = std::atof(t);
  }
  if (f <= 0) f = zo_push_size;
  p.h = hoehe_kappen(level, p.y, static_cast<int>(f * (lh + 1)));
}

}  // namespace

/* The caption of a check box or radio button: the referenced caption, or
** the descriptor's text from column 56; cut to 511 characters, trailing
** blanks cut (code page 850). */
std::string cr_caption(char** feldatt, int feld) {
  const char* d = feldatt[feld];
  std::string cap = ctl_bezug(feldatt, feld, d_art(d));
  if (cap.empty() && std::strlen(d) > 56) cap = d + 56;
  if (cap.size() > 511) cap.resize(511);
  return ohne_blanks_hinten(cap);
}

/* The caption of a push button from its variable (code page 850): cut to
** the display length when it holds 512 characters or more, trailing and
** leading blanks cut. */
std::string knopf_caption(const std::string& v, int len) {
  std::string t = v;
  if (t.size() >= 512) t.resize(static_cast<size_t>(std::clamp(len, 0, 511)));
  t = ohne_blanks_hinten(t);
  const size_t b = t.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : t.substr(b);
}

/* Size of a check box or radio button with a caption (code page 850):
** height by the kind's size factor, width by the caption without '&' in
** screen font 0 plus the check allowance and 11 pixels, two characters
** without caption; the width value for a drawn control is the text width
** + 2 (2 without caption). */
void cr_masse(const std::string& caption, char art, int* hoehe, int* breite, int* breite_wert) {
  std::string cap = caption;
  cap.erase(std::remove(cap.begin(), cap.end(), '&'), cap.end());
  if (cap.size() > 128) cap.resize(128);
  const std::string ansi = nach_ansi(ohne_blanks_hinten(cap));
  const int tb = text_breite_in(schirm_font(0), ansi);
  if (breite) *breite = ansi.empty() ? 2 * font_brei : tb + check_zugabe() + 11;
  if (breite_wert) *breite_wert = ansi.empty() ? 2 : tb + 2;
  if (hoehe) *hoehe = static_cast<int>((art == 'R' ? zo_radio_size : zo_check_size) * (font_hoe + 1));
}

}  // namespace zolm

extern "C" {

/* Size of the check box or radio button of a descriptor of the current
** mask (see cr_masse). */
int __ctl_cr_groesse(int level, int* height, int* width, const char* desc, int* width_chars, void* state) {
  (void)level;
  (void)state;
  if (!desc) return 0;
  std::string cap;
  fles_felder* m = ebene_maske(wtiefe);
  int feld = 0;
  for (int i = 1; m && m->feldatt && i <= *m->feldmax; ++i) {
    if (m->feldatt[i] == desc) feld = i;
  }
  if (feld > 0) {
    cap = cr_caption(m->feldatt, feld);
  } else if (std::strlen(desc) > 56) {
    cap = ohne_blanks_hinten(std::string(desc + 56).substr(0, 511));
  }
  cr_masse(cap, d_art(desc), height, width, width_chars);
  return 1;
}

}  // extern "C"

namespace zolm {

namespace {

/* What the creation of one control works with: its record, its
** descriptor and attributes, where it stands, and the plan of its window. */
struct Anlage {
  ctl_satz& c;
  int level = 0;
  int feld = 0;
  const char* d = nullptr; /* the descriptor */
  const char* a = nullptr; /* the attributes (may be null) */
  int al = 0;              /* their length */
  char art = 0;
  int x = 0, y = 0;        /* the descriptor's place in pixels */
  int cw = 0, lh = 0;      /* character width, line height */
  RECT raum{};
  Liste liste;
  Plan p;

  explicit Anlage(ctl_satz& satz) : c(satz) {}
};

/* Step 4a: the record from the descriptor of position pos. */
void satz_fuellen(Anlage& an, int pos, char** feldvar, char** feldatt, char** buttatt, int* frf) {
  ctl_satz& c = an.c;
  c.art = an.art;
  c.zeile = d_zeile(an.d);
  c.spalte = d_spalte(an.d);
  c.position = pos;
  c.feld = an.feld;
  c.attribut = d_attribut(an.d);
  c.breite = static_cast<int>(std::strlen(d_bild(an.d)));
  c.win_std = win_standard;
  c.macro_nach = d_macro_nach(an.d);
  c.feldatt = feldatt;
  c.feldvar = feldvar;
  c.buttatt = buttatt;
  c.frf = frf;
  c.attr = an.a;
  c.ebene = an.level;
  c.tab_breite = zo_tabstops > 0 ? zo_tabstops : 8;
  c.dlg_einheit = LOWORD(GetDialogBaseUnits());
}

/* The plan of a push button. */
void plan_knopf_art(Anlage& an) {
  ctl_satz& c = an.c;
  c.faktor = static_cast<float>(beschreibung_faktor(an.a));
  c.grafik = zustand_neu(c, an.a, an.level, c.position);
  plan_knopf(an.p, c, an.d, an.level, an.x, an.y);
  std::string cap = knopf_caption(var_text(c.feldvar, an.feld), c.breite);
  c.kuerzel = kuerzel_von(cap);
  an.p.caption = nach_ansi(cap);
  an.p.stil |= BS_PUSHBUTTON;
}

/* The plan of a check box or radio button. */
void plan_cr(Anlage& an) {
  ctl_satz& c = an.c;
  Plan& p = an.p;
  c.faktor = static_cast<float>(beschreibung_faktor(an.a));
  c.grafik = zustand_neu(c, an.a, an.level, c.position);
  std::string cap = cr_caption(c.feldatt, an.feld);
  c.kuerzel = kuerzel_von(cap);
  p.caption = nach_ansi(cap);
  int h = 0, b = 0;
  cr_masse(cap, an.art, &h, &b, nullptr);
  if (c.faktor > 0) h = static_cast<int>(c.faktor * (an.lh + 1));
  p.x = an.x - 2;
  p.y = an.y;
  p.b = b;
  p.h = h;
  p.stil |= an.art == 'C' ? BS_CHECKBOX : BS_RADIOBUTTON;
}

/* The plan of a combo box ('L') or list box ('I') with its items. */
void plan_liste(Anlage& an) {
  ctl_satz& c = an.c;
  Plan& p = an.p;
  const char* a = an.a;
  const int al = an.al;
  an.liste = liste_lesen(ctl_bezug(c.feldatt, an.feld, an.art));
  if (an.liste.label) c.kuerzel = kuerzel_von(an.liste.label_text);
  c.combo_edit = an.art == 'L' && a_zeichen(a, 0) == 'M';
  c.ohne_schrift = al > 10 && a_ja(a, 10);
  const int ih = c.ohne_schrift ? schrift_hoehe(8) : an.lh;
  int lines = liste_zeilen(static_cast<int>(an.liste.items.size()), c.zeile);
  if (al > 3 && a_zahl(a, 2, 2) > 0) lines = a_zahl(a, 2, 2);
  c.faktor = static_cast<float>(lines);
  c.limit = c.breite;
  if (c.combo_edit && al > 10 && a_zahl(a, 5, 5) > 0) c.limit = a_zahl(a, 5, 5);
  p.exstil = WS_EX_CLIENTEDGE;
  p.stil |= WS_BORDER | WS_VSCROLL;
  const bool sortiert = al >= 2 && a_ja(a, 1);
  if (an.art == 'L') {
    p.klasse = "combobox";
    p.stil |= c.combo_edit ? (CBS_DROPDOWN | CBS_AUTOHSCROLL) : CBS_DROPDOWNLIST;
    if (sortiert) p.stil |= CBS_SORT;
    p.x = an.x - 2;
    p.y = an.y;
    p.h = (ih - 2) * lines + ih + 8;
    p.schrift_nr = 10;
  } else {
    p.klasse = "listbox";
    p.stil &= ~WS_VSCROLL;
    p.stil |= LBS_DISABLENOSCROLL | LBS_USETABSTOPS | LBS_NOTIFY;
    if (sortiert) p.stil |= LBS_SORT;
    const bool horiz = al >= 5 && a_ja(a, 4);
    if (horiz) p.stil |= WS_HSCROLL | LBS_NOINTEGRALHEIGHT;
    if (al >= 32 && a_ja(a, 31)) p.stil |= LBS_EXTENDEDSEL;
    const bool nur_bei_bedarf = al >= 31 && a_zeichen(a, 30) == 'N';
    if (!nur_bei_bedarf ||
        (al > 3 && a_zahl(a, 2, 2) > 0 && a_zahl(a, 2, 2) < static_cast<int>(an.liste.items.size())))
      p.stil |= WS_VSCROLL;
    p.x = an.x - 3;
    p.y = an.y + 1;
    p.b = c.breite * an.cw + 6;
    p.h = (ih - 2) * lines + 6 + (horiz ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    p.schrift_nr = 11;
  }
  if (al > 14) {
    schrift_lesen(c, a, 11, 13, 14, 15, 29);
    schrift_machen(c);
  }
  if (an.art == 'L') {
    /* measured in the font that step 7 gives the control */
    std::vector<std::string> eintraege;
    for (const std::string& item : an.liste.items) eintraege.push_back(nach_ansi(item));
    const HFONT f = c.schrift ? c.schrift : c.ohne_schrift ? nullptr : schirm_font(p.schrift_nr);
    p.b = combo_breite(c.breite, an.cw, f, eintraege);
  }
}

/* The plan of an edit field (or rich edit). */
void plan_edit(Anlage& an) {
  ctl_satz& c = an.c;
  Plan& p = an.p;
  const char* a = an.a;
  p.klasse = "Edit";
  p.exstil = WS_EX_CLIENTEDGE;
  int lines = 1;
  if (an.al > 16) {
    c.limit = a_zahl(a, 0, 5);
    lines = a_zahl(a, 5, 2);
    stil_bits(p, a, {{7, ES_MULTILINE, 0}, {8, WS_HSCROLL, 0}, {9, ES_AUTOHSCROLL, 0}, {10, WS_VSCROLL, 0},
                     {11, ES_AUTOVSCROLL, 0}, {12, ES_PASSWORD, 0}, {13, ES_WANTRETURN, 0}, {14, WS_BORDER, 0}});
    if (a_zeichen(a, 15) == 'Z') p.stil |= ES_CENTER;
    if (a_zeichen(a, 15) == 'R') p.stil |= ES_RIGHT;
    c.ohne_schrift = a_ja(a, 16);
    c.mehrzeilig = a_ja(a, 7) ? 'J' : 'N';
  } else {
    c.limit = c.breite;
  }
  if (an.al > 20) schrift_lesen(c, a, 17, 19, 20, 21, 35);
  c.lesen_nur = a_ja(a, 36);
  c.rich = a_ja(a, 38);
  if (c.lesen_nur) p.stil |= ES_READONLY;
  if (d_zeichen(an.d, 15) == 'G') p.stil |= ES_UPPERCASE;
  if (d_zeichen(an.d, 15) == 'K') p.stil |= ES_LOWERCASE;
  if (c.rich) {
    p.klasse = "RichEdit20A";
    if (!c.lesen_nur) p.stil |= WS_THICKFRAME;
  }
  c.faktor = static_cast<float>(lines);
  p.x = an.x - 3;
  p.y = an.y - 1;
  p.b = c.breite * an.cw + 6;
  if (c.rich && c.limit == 0) p.b = an.raum.right - p.x;
  p.h = std::max(1, lines) * an.lh + 3;
  if (c.rich && lines == 0) p.h = an.raum.bottom - p.y;
  schrift_machen(c);
  p.schrift_nr = c.mehrzeilig == 'J' ? 0 : 9;
}

/* The plan of a scroll bar. */
void plan_bildlauf(Anlage& an) {
  ctl_satz& c = an.c;
  Plan& p = an.p;
  const char* a = an.a;
  p.klasse = "scrollbar";
  c.waagrecht = a_zeichen(a, 0) == 'H';
  p.stil |= c.waagrecht ? SBS_HORZ : SBS_VERT;
  const int zehntel_h = a_zahl(a, 1, 3);
  int zehntel_b = a_zahl(a, 4, 3);
  if (an.al > 25 && a_zahl(a, 22, 4) > 0) zehntel_b = a_zahl(a, 22, 4);
  c.breite = zehntel_b;
  c.faktor = static_cast<float>(zehntel_h);
  p.x = an.x;
  p.y = an.y;
  p.b = zehntel_b > 0 ? zehntel_b * an.cw / 10 : an.cw;
  p.h = zehntel_h > 0 ? zehntel_h * (an.lh + 1) / 10 : an.lh;
  if (p.y + p.h > unten_ot(an.level)) p.h = std::max(1, unten_ot(an.level) - p.y);
}

/* The plan of a static text. */
void plan_text(Anlage& an) {
  ctl_satz& c = an.c;
  Plan& p = an.p;
  const char* a = an.a;
  p.klasse = "static";
  p.stil |= 0x20;
  const int zehntel_h = a_zahl(a, 0, 3);
  int zehntel_b = a_zahl(a, 3, 3);
  if (a_zahl(a, 33, 4) > 0) zehntel_b = a_zahl(a, 33, 4);
  c.breite = zehntel_b;
  c.faktor = static_cast<float>(zehntel_h);
  c.ausrichtung = a_zeichen(a, 23) == 'Z' || a_zeichen(a, 23) == 'R' ? a_zeichen(a, 23) : 'L';
  if (c.ausrichtung == 'Z') p.stil |= SS_CENTER;
  if (c.ausrichtung == 'R') p.stil |= SS_RIGHT;
  stil_bits(p, a, {{24, WS_DISABLED, 0}, {25, SS_LEFTNOWORDWRAP, 0}, {26, SS_NOPREFIX, 0}, {27, WS_BORDER, 0},
                   {28, SS_SUNKEN, 0}, {29, 0, WS_EX_CLIENTEDGE}, {30, 0, WS_EX_DLGMODALFRAME}});
  schrift_lesen(c, a, 6, 31, 32, 8, 22);
  if (c.face.empty()) c.face = ohne_blanks_hinten(zolm::text_of(zo_static_fontname));
  if (c.punkte <= 0) c.punkte = zo_static_fontheight;
  schrift_machen(c);
  if (!c.schrift) p.schrift_nr = 2 * (c.fett ? 1 : 0) + 4 * (c.kursiv ? 1 : 0);
  p.x = an.x;
  p.y = an.y;
  p.b = zehntel_b > 0 ? zehntel_b * an.cw / 10 : an.cw;
  p.h = zehntel_h > 0 ? zehntel_h * an.lh / 10 : an.lh;
  if (p.y + p.h > unten_ot(an.level)) p.h = std::max(1, unten_ot(an.level) - p.y);
}

/* Step 4b: the plan of the control's window by its kind; false for a kind
** that has no control. */
bool planen(Anlage& an) {
  switch (an.art) {
    case 'B':
    case 'P': plan_knopf_art(an); break;
    case 'C':
    case 'R': plan_cr(an); break;
    case 'L':
    case 'I': plan_liste(an); break;
    case 'E': plan_edit(an); break;
    case 'O': plan_bildlauf(an); break;
    case 'T': plan_text(an); break;
    default: return false;
  }
  if (an.p.x < 0) an.p.x = 0;
  return true;
}

/* Steps 6 to 8 for a made window: the scroll states of a multi-line edit,
** fonts and limits, the items of list and combo boxes. */
void fenster_einrichten(Anlage& an) {
  ctl_satz& c = an.c;
  const char art = an.art;
  /* 6. A multi-line edit keeps its scroll states. */
  if (art == 'E' && c.mehrzeilig == 'J') {
    c.h_info.cbSize = c.v_info.cbSize = sizeof(SCROLLINFO);
    c.h_info.fMask = c.v_info.fMask = SIF_ALL;
    c.h_ok = GetScrollInfo(c.hwnd, SB_HORZ, &c.h_info);
    c.v_ok = GetScrollInfo(c.hwnd, SB_VERT, &c.v_info);
  }
  /* 7. Fonts, limits. */
  HFONT f = nullptr;
  switch (art) {
    case 'E':
      if (!c.ohne_schrift) f = c.schrift ? c.schrift : schirm_font(an.p.schrift_nr);
      if (c.limit > 0 && !c.rich) SendMessageA(c.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
      if (c.rich) {
        RECT r{};
        SendMessageA(c.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        r.left += 5;
        SendMessageA(c.hwnd, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
      }
      break;
    case 'L':
    case 'I':
      if (c.schrift) f = c.schrift;
      else if (!c.ohne_schrift) f = schirm_font(an.p.schrift_nr);
      break;
    case 'T': f = c.schrift ? c.schrift : schirm_font(an.p.schrift_nr); break;
    default: f = schirm_font(0); break;
  }
  if (f) SendMessageA(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
  if (art == 'I') __lb_tabstops(&c, c.tab_breite);
  if (art == 'L' && c.combo_edit) {
    c.edit = GetDlgItem(c.hwnd, COMBO_EDIT_ID);
    if (c.limit > 0) SendMessageA(c.hwnd, CB_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
  }
  if (art == 'O') {
    __scrollbar(c.hwnd, 2, a_zahl(an.a, 17, 5), a_zahl(an.a, 7, 5), a_zahl(an.a, 12, 5), -1);
  }
  InvalidateRect(c.hwnd, nullptr, TRUE);

  /* 8. Items of list and combo boxes. */
  if (art == 'L' || art == 'I') {
    for (const std::string& item : an.liste.items) {
      const std::string t = nach_ansi(item);
      SendMessageA(c.hwnd, art == 'L' ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    if (art == 'I' && an.al >= 5 && a_ja(an.a, 4)) __lb_breite(0, -1, c.hwnd, nullptr, &c);
  }
}

/* Step 4 for one position: the record, the plan and the window. Returns
** false when the program must end (a window could not be made). */
bool control_anlegen(ctl_satz& c, int level, int pos, char** feldvar, char** feldatt, char** buttatt,
                     int* frf, int& nummer) {
  Anlage an(c);
  an.level = level;
  an.feld = frf ? frf[pos] : pos;
  an.d = feldatt[an.feld];
  an.art = d_art(an.d);
  an.a = buttatt ? buttatt[an.feld] : nullptr;
  an.al = a_laenge(an.a);
  satz_fuellen(an, pos, feldvar, feldatt, buttatt, frf);
  const char art = an.art;
  Plan& p = an.p;
  if (!d_aenderbar(an.d) && art != 'T') p.stil |= WS_DISABLED;
  an.cw = font_brei;
  an.lh = font_hoe;
  an.x = __spalte_pix(c.spalte, level);
  an.y = __zeile_pix(c.zeile, level);
  if (level == 0) {
    an.x -= scroll_x;
    an.y -= scroll_y;
  }
  an.raum = ctl_raum(level);
  if (!planen(an)) return true;

  /* e. The control number and its identifier. */
  ++nummer;
  c.id = key::kControl + key::kControlsPerLevel * level + nummer;
  if (c.grafik) {
    /* f. A control the graphics layer draws: no window. */
    int breite_wert = c.breite + 1;
    if (art == 'C' || art == 'R') cr_masse(cr_caption(feldatt, an.feld), art, nullptr, nullptr, &breite_wert);
    grafik_anlegen(c, level, p.caption, breite_wert);
    /* A drawn check box or radio button takes its height as its width. */
    c.pix_breite = art == 'C' || art == 'R' ? p.h : p.b;
    c.pix_hoehe = p.h;
    return true;
  }

  HWND parent = ebene_fenster(level);
  c.hwnd = CreateWindowExA(p.exstil, p.klasse, art == 'B' || art == 'P' || art == 'C' || art == 'R' ? p.caption.c_str() : "",
                           p.stil, p.x, p.y, std::max(1, p.b), std::max(1, p.h), parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), instanz, nullptr);
  if (!c.hwnd) {
    /* h. A control that cannot be made ends the program. */
    __bell();
    __mess_fehler(OEM("Fehler: Control konnte nicht erzeugt werden."));
    if (c.rich) __mess_fehler(OEM("Überprüfen Sie, ob die neueste Version von riched32.dll installiert ist."));
    __mess_fehler(OEM("Das Programm wird beendet."));
    return false;
  }
  c.pix_breite = std::max(1, p.b);
  c.pix_hoehe = std::max(1, p.h);
  fenster_einrichten(an);
  return true;
}

/* The label record after a list or combo box, with its static window. */
ctl_satz* label_anlegen(const ctl_satz& c, int level, const Liste& l) {
  ctl_satz* s = static_cast<ctl_satz*>(__ctl_satz_neu());
  s->art = 'S';
  s->attribut = 'S';
  s->position = c.position;
  s->feld = c.feld;
  s->feldatt = c.feldatt;
  s->feldvar = c.feldvar;
  s->buttatt = c.buttatt;
  s->frf = c.frf;
  s->funkma = c.funkma;
  s->ebene = level;
  s->win_std = win_standard;
  if (!l.label) return s;
  s->zeile = l.zeile;
  s->spalte = l.spalte;
  const std::string t = nach_ansi(ohne_blanks_hinten(l.label_text));
  const int b = text_breite_in(schirm_font(0), t) + 5;
  int x = __spalte_pix(l.spalte, level) - 2, y = __zeile_pix(l.zeile, level) + 3;
  if (level == 0) {
    x -= scroll_x;
    y -= scroll_y;
  }
  s->hwnd = CreateWindowExA(0, "static", t.c_str(), WS_CHILD, std::max(0, x), std::max(0, y), b, font_hoe,
                            ebene_fenster(level), nullptr, instanz, nullptr);
  if (s->hwnd) {
    SendMessageA(s->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(schirm_font(0)), FALSE);
    ShowWindow(s->hwnd, SW_SHOWNA);
  }
  s->breite = b;
  s->pix_breite = b;
  s->pix_hoehe = font_hoe;
  return s;
}

/* Static texts, check boxes and radio buttons outside framed boxes and on
** levels that are no child windows take the subclass procedure that
** paints the gradient behind them. */
void unterklasse(ctl_satz& c, int level, int box_art, int stil) {
  if (!c.hwnd || (c.art != 'T' && c.art != 'C' && c.art != 'R')) return;
  if ((box_art != 0 && stil != 0 && stil != 9 && stil != 12) || kind_ebene(level)) return;
  c.alte_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(__ctl_wndproc)));
}

/* The error of a mask with more than 511 control places. */
void zu_viele_controls() {
  __bell();
  __mess_fehler(OEM("Fehler: Eine Maske hat mehr Controls als ein Fenster aufnehmen kann (höchstens 511)."));
}

}  // namespace

}  // namespace zolm

extern "C" {

/* Creates the controls of a mask (see the file comment). */
int __create_buttons(int mode, char** feldvar, char** feldatt, char** buttatt, int feldmax, int* frf,
                     int (*macros)(int), int* funkma) {
  groessen_anheben();
  const int level = wtiefe;
  if (resource_dialog() || !feldatt || !ebene_fenster(level)) {
    wartende_maske = nullptr;
    return 1;
  }
  /* Fields a program disabled keep their changed descriptors. */
  desc_kopien_einsetzen(feldatt, frf, feldmax);
  const int anzahl = __ctl_index(feldmax, feldatt, frf);
  int nummer = 0;
  ctl_satz* letzter = nullptr;
  if (mode == 1) {
    ctl_loeschen_ebene(level);
    if (anzahl == 0) {
      wartende_maske = nullptr;
      return 1;
    }
  } else {
    for (ctl_satz* c = ctl_kopf(level); c; c = c->next) letzter = c;
    nummer = std::max(0, anzahl - 1);
  }
  bool voll_gemeldet = false;
  bool gezeichnete = false; /* a control the graphics layer draws was made */
  for (int pos = 1; pos <= feldmax; ++pos) {
    const int feld = frf ? frf[pos] : pos;
    if (feld <= 0 || !feldatt[feld] || !ist_control_art(d_art(feldatt[feld]))) continue;
    if (mode != 1 && pos != feldmax) continue;
    const char art = d_art(feldatt[feld]);
    if (nummer + (art == 'L' || art == 'I' ? 2 : 1) >= key::kControlsPerLevel) {
      if (!voll_gemeldet) zu_viele_controls();
      voll_gemeldet = true;
      continue;
    }
    ctl_satz* c = static_cast<ctl_satz*>(__ctl_satz_neu());
    c->macros = macros;
    c->funkma = funkma;
    if (!control_anlegen(*c, level, pos, feldvar, feldatt, buttatt, frf, nummer)) {
      delete c;
      __indcl(1);
      return 1;
    }
    if (c->grafik) gezeichnete = true;
    char letter = 0;
    int stil = 0;
    const int box_art = box_unter(level, c->zeile, c->spalte, &letter, &stil, nullptr);
    unterklasse(*c, level, box_art, stil);
    (letzter ? letzter->next : ctl_kopf(level)) = c;
    letzter = c;
    if (art == 'L' || art == 'I') {
      const std::string t = ctl_bezug(feldatt, feld, art);
      ctl_satz* s = label_anlegen(*c, level, liste_lesen(t));
      ++nummer;
      letzter->next = s;
      letzter = s;
    }
  }
  /* 9. The graphic objects of the level repainted: a new mask's through
  ** the level's paint, which comes once for the mask and its fields (they
  ** are given their values before it); a control added to a shown mask at
  ** once. Then the default push button, the layout of edits and lists, the
  ** mask state. */
  if (HWND w = ebene_fenster(level)) {
    if (mode == 1) {
      if (gezeichnete) InvalidateRect(w, nullptr, FALSE);
    } else {
      HDC dc = GetDC(w);
      graphics_services.grobj_paint(w, dc, font_hoe, font_brei);
      ReleaseDC(w, dc);
    }
  }
  const int p = default_knopf_pos(feldatt, frf, feldmax);
  if (p > 0) __ctl_fokus(1, p, feldatt, frf, feldmax);
  __ctl_layout(2, level, level);
  if (mode == 1 && wartende_maske) __fles_felder_setzen(wartende_maske);
  wartende_maske = nullptr;
  return 1;
}

}  // extern "C"
