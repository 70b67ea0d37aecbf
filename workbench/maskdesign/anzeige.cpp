/*
** Drawing the mask, its rows and boxes, the status line and the key bar of
** the designer.
*/
#include "workbench/maskdesign/anzeige.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/drawlist.h"
#include "core/textscreen.h"
#include "masks/masks.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

std::string ohne_endblanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int ziffer(const std::string& t, size_t pos1) {
  if (pos1 < 1 || pos1 > t.size()) return 0;
  const char c = t[pos1 - 1];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool fenstermaske(const Maskenzustand& z) { return z.fenstermaske == "J"; }
int hintergrund(const Maskenzustand& z) { return static_cast<int>(zdesc::text_value(z.fenster_hintergrund)); }

/* The design's text state for one output: the print font and style, line
** characters of mask texts drawn as lines. */
class Schreibzustand {
 public:
  Schreibzustand() : font_(zolm::tz.font), stil_(zolm::tz.feldstil), grafik_(zolm::tz.steuergrafik) {
    zolm::tz.font = zo_print_font > 0 ? zo_print_font : 1;
    zolm::tz.feldstil = zo_print_style;
    zolm::tz.steuergrafik = 1;
  }
  ~Schreibzustand() {
    zolm::tz.font = font_;
    zolm::tz.feldstil = stil_;
    zolm::tz.steuergrafik = grafik_;
  }
  Schreibzustand(const Schreibzustand&) = delete;
  Schreibzustand& operator=(const Schreibzustand&) = delete;

 private:
  int font_, stil_, grafik_;
};

/* The shell's box drawing reads the boxes and the rows of the mask from
** the editors' tables: the boxes and rows oben..unten are put there. */
void editor_abgleichen(const Maskenzustand& z, int oben, int unten) {
  zshell::Editortabellen& e = zshell::editor();
  const size_t n = static_cast<size_t>(std::clamp(z.boxanzahl, 0, kBoxenMax));
  e.editor_boxen.resize(n + 1);
  e.box_entfernt.resize(n + 1);
  for (size_t b = 1; b <= n; ++b) {
    e.editor_boxen[b] = z.box[b];
    e.box_entfernt[b] = z.box_geloescht[b];
  }
  e.linienzeichen = z.linien;
  if (e.editor_zeilen.size() < static_cast<size_t>(kZeilenFeld + 1)) e.editor_zeilen.resize(kZeilenFeld + 1);
  for (int r = std::max(0, oben); r <= std::min(unten, kZeilenFeld); ++r) e.editor_zeilen[static_cast<size_t>(r)] = z.maskenzeile[r];
}

/* The stretch a..b of row w printed as it stands, or, when boxes touch it,
** in runs that leave out the cells inside boxes (but those of style 12,
** "3D Linie"). True when a box touches the stretch. The boxes of the row
** are taken once; a cell belongs to the lowest of them that holds it, as
** cursor_box_suchen finds it. */
bool stretch_drucken(const Maskenzustand& z, int w, const std::string& text, int a, int b) {
  const bool boxen = strecke_box_suchen(z, w, a, b) != 0;
  if (!boxen) {
    ausgeben(w, a, text.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1)));
    return false;
  }
  std::vector<BoxTreffer> in_zeile;
  for (int k = 1; k <= std::min(z.boxanzahl, kBoxenMax); ++k) {
    if (z.box_geloescht[k] != 0) continue;
    const BoxTreffer t = box_rechteck(z, k);
    if (t.oben <= w && w <= t.unten && t.rechts >= a && t.links <= b) in_zeile.push_back(t);
  }
  int lauf = 0;
  for (int c = a; c <= b + 1; ++c) {
    bool drucken = c <= b;
    if (drucken) {
      for (const BoxTreffer& t : in_zeile) {
        if (t.links <= c && c <= t.rechts) {
          drucken = t.stil == 12;
          break;
        }
      }
    }
    if (drucken && lauf == 0) lauf = c;
    if (!drucken && lauf != 0) {
      ausgeben(w, lauf, text.substr(static_cast<size_t>(lauf - 1), static_cast<size_t>(c - lauf)));
      lauf = 0;
    }
  }
  return true;
}

/* Row w padded to the mask's width, stored padded; the part the edit area
** shows (graphics mode: without pictures). */
std::string zeile_bereit(Maskenzustand& z, int w) {
  std::string& r = z.maskenzeile[w];
  if (static_cast<int>(r.size()) < z.spaltenzahl) r.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  std::string t = r.substr(0, static_cast<size_t>(std::max(0, z.letzte_spalte)));
  t.resize(static_cast<size_t>(std::max(z.letzte_spalte, z.spaltenzahl)), ' ');
  for (char& c : t) {
    if (c == 0) c = ' ';
  }
  if (z.grafikmodus == 1) zshell::bildmaske_leeren(t);
  return t;
}

bool box_beruehrt_zeile(const BoxTreffer& t, int w) { return t.oben - 1 <= w && w <= t.unten + 1; }

}  // namespace

/* ------------------------------------------------------------ colours and output */

void textfarben_setzen(const Maskenzustand& z) {
  if (z.standardfarben != 1 && fenstermaske(z)) {
    __wfarb(hintergrund(z));
  } else {
    __wfarb(5);
  }
  zo_print_style = 0;
  zo_print_font = 1;
}

void boxfarben_setzen(const Maskenzustand& z) {
  if (z.standardfarben == 1) {
    __wfarb(5);
  } else if (!fenstermaske(z)) {
    __wfarb(2);
  } else {
    __wfarb(hintergrund(z) == 2 ? 4 : 2);
  }
  zo_print_style = 15;
  zo_print_font = 1;
}

void markierfarben_setzen(const Maskenzustand& z) {
  __wfarb(z.standardfarben != 1 && fenstermaske(z) && hintergrund(z) == 3 ? 6 : 3);
  zo_print_style = 0;
  zo_print_font = 1;
}

void ausgeben(int zeile, int spalte, const std::string& text) {
  if (text.empty()) return;
  std::string t = text;
  for (char& c : t) {
    if (c == 0) c = ' ';
  }
  Schreibzustand s;
  __print_at(zeile, spalte, t.c_str());
}

void textschrift_setzen() {
  zshell::Zwischenwerte zw;
  STRING wert = __minit(20, 1);
  __getprofilestring(__konst(zshell::werkbank().ini_name.c_str()), __konst("zolm"), __konst("gr_textfont"), wert);
  const std::string t = zshell::ohne_blanks(zshell::text(wert));
  __xfree(wert->p);
  __xfree(wert);
  int n = 2;
  if (t.empty()) {
    zo_select_style = 10;
  } else {
    n = static_cast<int>(zdesc::text_value(t));
  }
  zo_text_font = n >= 0 && n <= 8 ? n : 0;
}

void anzeige_zuruecksetzen(Maskenzustand& z) {
  (void)z;
  textschrift_setzen();
}

void farben_zuruecksetzen(Maskenzustand& z) {
  (void)z;
  static const int kFarben[8][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                    {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192}};
  for (int n = 1; n <= 7; ++n) __gr_rgb(n, kFarben[n][0], kFarben[n][1], kFarben[n][2]);
  const std::string& f = zshell::werkbank().parameter[121];
  if (f.size() < 28 || f.find_first_not_of("0123456789") < 28) return;
  for (int p = 0; p < 7; ++p) {
    __setco2(p + 1, std::atoi(f.substr(static_cast<size_t>(p * 4), 2).c_str()),
             std::atoi(f.substr(static_cast<size_t>(p * 4 + 2), 2).c_str()));
  }
}

/* ------------------------------------------------------------ the mask */

std::string titel_anzeige(const std::string& titel) {
  const std::string t = ohne_endblanks(titel);
  if (!t.empty() && t.back() == '$') return "<" + t + ">";
  return t;
}

bool eigenes_fenster(const Maskenzustand& z) {
  return fenstermaske(z) || z.schirmzeilen != static_cast<int>(z.masken_hoehe);
}

namespace {

/* The edit area laid on the background of the mask's text before its rows
** are printed. The rows cover it but for the pixel line under a framed
** text (the file label and the title preview are printed over their cells
** in a field style that leaves that line alone, and take the cells of the
** row from the drawing list): that line then shows the mask's colour, as
** under the rest of the row, both when the rows are printed and when the
** window paints itself again from its drawing list, never the background
** of the window (the workbench's gradient) through the mask. */
void grund_legen(Maskenzustand& z) {
  if (z.spaltenzahl < 1) return;
  textfarben_setzen(z);
  int rgb[3];
  if (win_standard != 0) {
    const win::COLORREF c = zolm::std_farbe(wtiefe == 0 ? 0 : 1);
    rgb[0] = win::GetRValue(c);
    rgb[1] = win::GetGValue(c);
    rgb[2] = win::GetBValue(c);
  } else {
    const int* p = zolm::palette[(zolm::tz.attribut >> 4) & 7];
    std::copy(p, p + 3, rgb);
  }
  __gr_fillrect(1, 1, z.zeilenzahl, z.spaltenzahl, rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void maske_zeichnen(Maskenzustand& z, int grundtiefe) {
  while (wtiefe > grundtiefe) __wclose(1);
  __wfarb(1);
  __cls();
  z.zeilenzahl = std::clamp(static_cast<int>(z.masken_hoehe), 1, kZeilenMax);
  if (eigenes_fenster(z)) maskenfenster_oeffnen(z);
  grund_legen(z);
  maske_anzeigen(z);
}

int maskenfarbe(const Maskenzustand& z) { return hintergrund(z) >= 1 && hintergrund(z) <= 7 ? hintergrund(z) : 5; }

void maskenfenster_oeffnen(const Maskenzustand& z) {
  const std::string titel = titel_anzeige(z.masken_titel);
  const int farbe = maskenfarbe(z);
  __wfarb(farbe);
  wy = 0;
  wx = 0;
  __window(1, static_cast<int>(zdesc::text_value(z.fenster_rand)), z.masken_hoehe, z.masken_breite, farbe,
           static_cast<int>(zdesc::text_value(z.rand_farbe)), const_cast<char*>(titel.c_str()), 0);
}

void maske_anzeigen(Maskenzustand& z) {
  zo_print_font = 1;
  zo_print_style = 0;
  z.vollmaske_titel = !fenstermaske(z) && !zdesc::is_blank(z.masken_titel) &&
                              z.schirmzeilen == static_cast<int>(z.masken_hoehe)
                          ? 1
                          : 0;
  z.erste_zeile = 1;
  z.letzte_zeile = z.zeilenzahl;
  z.erste_spalte = 1;
  z.letzte_spalte = z.spaltenzahl;
  zeilen_anzeigen(z);
  titelzeile_zeigen(z);
  if (z.grafikmodus == 1 && z.raster_anzeigen == "J") raster_zeichnen(z);
}

/* Every row of the edit area as zeile_zeigen draws it; the boxes that
** touch the rows are drawn once at the end, not once per row (the picture
** is the same). */
void zeilen_anzeigen(Maskenzustand& z) {
  bool boxen = false;
  for (int w = z.erste_zeile; w <= z.letzte_zeile; ++w) {
    textfarben_setzen(z);
    const std::string t = zeile_bereit(z, w);
    if (z.spaltenzahl >= 1) boxen |= stretch_drucken(z, w, t, 1, z.spaltenzahl);
  }
  if (boxen && z.grafikmodus == 0 && z.boxen_anzeigen != 0) {
    for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
      const BoxTreffer t = box_rechteck(z, b);
      if (z.box_geloescht[b] != 0 || t.unten + 1 < z.erste_zeile || t.oben - 1 > z.letzte_zeile) continue;
      boxfarben_setzen(z);
      box_malen(z, b, 1);
    }
  }
  dateilabel_zeigen(z);
}

/* The title preview in row 2 of a full-screen mask: the mask's heading
** centred, the date picture at the right when the date is shown. */
void titel_zeigen(Maskenzustand& z) {
  if (z.vollmaske_titel != 1 || z.titel_im_editor != "J") return;
  __wfarb(5);
  zo_print_font = 1;
  zo_print_style = 1;
  const std::string t = " " + titel_anzeige(z.masken_titel) + " ";
  ausgeben(2, (z.spaltenzahl - static_cast<int>(t.size())) / 2 + 1, t);
  if (z.datum_anzeigen == "J") ausgeben(2, z.spaltenzahl - 11, "^^.^^.^^^^");
  zo_print_style = 0;
}

void zeile_zeigen(Maskenzustand& z, int w, int von, int bis) {
  if (w < z.erste_zeile || w > z.letzte_zeile || w < 1 || w > kZeilenFeld) return;
  textfarben_setzen(z);
  const std::string t = zeile_bereit(z, w);
  int a = von > 0 ? von : 1, b = bis > 0 ? bis : z.spaltenzahl;
  a = std::max(a, 1);
  b = std::min(b, z.spaltenzahl);
  if (a > b) return;
  const bool boxen = stretch_drucken(z, w, t, a, b);
  if (boxen && z.grafikmodus == 0 && z.boxen_anzeigen != 0) {
    for (int k = 1; k <= std::min(z.boxanzahl, kBoxenMax); ++k) {
      if (z.box_geloescht[k] != 0 || !box_beruehrt_zeile(box_rechteck(z, k), w)) continue;
      boxfarben_setzen(z);
      box_malen(z, k, 1);
    }
  }
  /* the row of the title preview written again (a box drawn from row 1
  ** redraws it) takes the preview back over the row, and the file label
  ** over its cells */
  if (w == 2) {
    textfarben_setzen(z);
    titel_zeigen(z);
    textfarben_setzen(z);
  }
  if (w <= 2) dateilabel_ueber_zeile(z, w, a, b);
}

void titelzeile_zeigen(Maskenzustand& z) {
  if (z.vollmaske_titel != 1) return;
  statuszeile_zeigen(z);
  __wfarb(5);
  zo_print_style = 8;
  zo_print_font = 1;
  titel_zeigen(z);
  zo_print_style = 0;
}

double rasterschritt(const Maskenzustand& z, bool box) {
  const double s = std::strtod(z.rasterung.c_str(), nullptr);
  return box || !(s > 0) ? 1 : s;
}

double einrasten(double r, double s) {
  const double n = r / s;
  const double ganz = n < 0 ? -std::floor(-n + 0.5) : std::floor(n + 0.5);
  const double g = s * ganz * 100;
  return (g < 0 ? -std::floor(-g + 0.5) : std::floor(g + 0.5)) / 100;
}

void raster_zeichnen(const Maskenzustand& z) {
  const double s = rasterschritt(z, false);
  const int p = static_cast<int>(zdesc::text_value(z.rasterstaerke));
  __gr_grid(s, 1, p, 0, 0, 0);
}

/* ------------------------------------------------------------ boxes */

BoxTreffer box_rechteck(const Maskenzustand& z, int b) {
  BoxTreffer t;
  if (b < 1 || b > std::min(z.boxanzahl, kBoxenMax)) return t;
  const std::string& x = z.box[b];
  t.box = b;
  t.stil = ziffer(x, 16) * 10 + ziffer(x, 12);
  /* the stored form: ten digits, read straight (every key tests the boxes) */
  auto d = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(x[i]) - '0'); };
  if (x.size() >= 10) {
    unsigned alle = 0;
    for (size_t i = 0; i < 10; ++i) alle |= d(i) > 9 ? 1u : 0u;
    if (alle == 0) {
      t.oben = static_cast<int>(d(0) * 10 + d(1));
      t.links = static_cast<int>(d(2) * 100 + d(3) * 10 + d(4));
      t.unten = static_cast<int>(d(5) * 10 + d(6));
      t.rechts = static_cast<int>(d(7) * 100 + d(8) * 10 + d(9));
      return t;
    }
  }
  /* the digits of positions pos+1..pos+n (the box texts hold digits there) */
  auto zahl = [&](size_t pos, size_t n) {
    int v = 0;
    for (size_t i = pos; i < pos + n && i < x.size() && x[i] >= '0' && x[i] <= '9'; ++i) v = v * 10 + (x[i] - '0');
    return v;
  };
  t.oben = zahl(0, 2);
  t.links = zahl(2, 3);
  t.unten = zahl(5, 2);
  t.rechts = zahl(7, 3);
  return t;
}

namespace {

/* The top and bottom row and the left column of box text x, read straight
** from the seven digits the stored form holds for them (box_rechteck reads
** the same numbers there); false when one of them is no digit, and
** box_rechteck decides. A key tests every box of the mask with these
** three numbers before it reads a box whole. */
bool box_kanten(const std::string& x, int* oben, int* unten, int* links) {
  if (x.size() < 7) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(x.data());
  unsigned d[7], keine = 0;
  for (int i = 0; i < 7; ++i) {
    d[i] = p[i] - static_cast<unsigned>('0');
    keine |= d[i] > 9 ? 1u : 0u;
  }
  if (keine != 0) return false;
  *oben = static_cast<int>(d[0] * 10 + d[1]);
  *links = static_cast<int>(d[2] * 100 + d[3] * 10 + d[4]);
  *unten = static_cast<int>(d[5] * 10 + d[6]);
  return true;
}

/* The frame style a character typed inside box t is printed in. */
int zellstil(const BoxTreffer& t) { return t.box == 0 ? 0 : (t.stil == 0 ? 1 : (t.stil >= 13 ? 0 : t.stil)); }

bool boxen_gezeigt(const Maskenzustand& z) { return !(z.boxen_anzeigen == 0 && z.grafikmodus == 0) && z.boxanzahl > 0; }

}  // namespace

BoxTreffer cursor_box_suchen(const Maskenzustand& z, int zeile, int spalte) {
  if (!boxen_gezeigt(z)) return {};
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    int oben, unten, links;
    if (box_kanten(z.box[b], &oben, &unten, &links) && (zeile < oben || zeile > unten || spalte < links)) continue;
    const BoxTreffer t = box_rechteck(z, b);
    if (t.oben <= zeile && zeile <= t.unten && t.links <= spalte && spalte <= t.rechts) return t;
  }
  return {};
}

namespace {

/* Box b's part of what a character typed at the cell touches, t its
** rectangle (box_rechteck). */
void zellbox_treffer(bool gezeigt, const BoxTreffer& t, int b, int zeile, int spalte, Zellboxen& e) {
  if (gezeigt && e.eigen.box == 0 && t.oben <= zeile && zeile <= t.unten && t.links <= spalte && spalte <= t.rechts) {
    e.eigen = t;
  }
  if (box_neben_zelle(t, zeile, spalte)) e.nachbar[e.nachbarn++] = b;
}

/* Box b's part of what a character typed at the cell touches (the test of
** every box in zellboxen_suchen). */
void zellbox_pruefen(const Maskenzustand& z, bool gezeigt, int b, int zeile, int spalte, Zellboxen& e) {
  if (z.box_geloescht[b] != 0) return;
  /* a box that neither holds the cell nor lies beside it: its rows do not
  ** reach the cell's row widened by one, it begins in no row below it and
  ** in no column right of it */
  int oben, unten, links;
  if (box_kanten(z.box[b], &oben, &unten, &links) && (zeile < oben - 1 || zeile > unten + 1) && oben != zeile + 1 &&
      links != spalte + 1) {
    return;
  }
  zellbox_treffer(gezeigt, box_rechteck(z, b), b, zeile, spalte, e);
}

/* The index of the boxes as they stand: each box under the rows oben-1 ..
** unten+1 and the row above its top, and under its left column. */
void boxzeilen_bauen(const Maskenzustand& z, Boxzeilen& x) {
  for (std::vector<int>& v : x.zeile) v.clear();
  for (std::vector<int>& v : x.spalte) v.clear();
  x.immer.clear();
  x.rechteck.assign(static_cast<size_t>(std::max(std::min(z.boxanzahl, kBoxenMax), 0) + 1), BoxTreffer{});
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    x.rechteck[static_cast<size_t>(b)] = box_rechteck(z, b);
    int oben, unten, links;
    if (!box_kanten(z.box[b], &oben, &unten, &links)) {
      x.immer.push_back(b);
      continue;
    }
    const int von = std::max(oben - 1, 0), bis = std::min(std::max(unten + 1, oben - 1), kZeilenFeld + 1);
    for (int r = von; r <= bis; ++r) x.zeile[r].push_back(b);
    x.spalte[links].push_back(b);
  }
  x.gebaut = true;
}

}  // namespace

Zellboxen zellboxen_suchen(const Maskenzustand& z, int zeile, int spalte) {
  Zellboxen e;
  const bool gezeigt = boxen_gezeigt(z);
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) zellbox_pruefen(z, gezeigt, b, zeile, spalte, e);
  return e;
}

Zellboxen zellboxen_suchen(const Maskenzustand& z, Boxzeilen& x, int zeile, int spalte) {
  if (zeile < 0 || zeile > kZeilenFeld + 1 || spalte + 1 < 0 || spalte + 1 > 1000) return zellboxen_suchen(z, zeile, spalte);
  if (!x.gebaut) boxzeilen_bauen(z, x);
  Zellboxen e;
  const bool gezeigt = boxen_gezeigt(z);
  /* the boxes of the row, of the column right of the cell and those always
  ** tested, merged in the order of their numbers */
  const std::vector<int>& a = x.zeile[zeile];
  const std::vector<int>& c = x.spalte[spalte + 1];
  const std::vector<int>& d = x.immer;
  size_t i = 0, j = 0, k = 0;
  for (;;) {
    int b = kBoxenMax + 1;
    if (i < a.size()) b = std::min(b, a[i]);
    if (j < c.size()) b = std::min(b, c[j]);
    if (k < d.size()) b = std::min(b, d[k]);
    if (b > kBoxenMax) break;
    if (i < a.size() && a[i] == b) ++i;
    if (j < c.size() && c[j] == b) ++j;
    if (k < d.size() && d[k] == b) ++k;
    /* the rectangle read when the index was built: its top and bottom row
    ** and left column are those box_kanten reads (the boxes always tested
    ** are read whole) */
    if (z.box_geloescht[b] != 0) continue;
    const BoxTreffer& t = x.rechteck[static_cast<size_t>(b)];
    if (zeile < t.oben - 1 || zeile > t.unten + 1) {
      const bool immer = k > 0 && d[k - 1] == b;
      if (!immer && t.oben != zeile + 1 && t.links != spalte + 1) continue;
    }
    zellbox_treffer(gezeigt, t, b, zeile, spalte, e);
  }
  return e;
}

void zellfarben_setzen(Maskenzustand& z, const BoxTreffer& b) {
  if (b.box != 0) {
    boxfarben_setzen(z);
    zo_print_style = zellstil(b);
  } else {
    textfarben_setzen(z);
  }
}

BoxTreffer zellfarben_setzen(Maskenzustand& z, int zeile, int spalte) {
  const BoxTreffer b = cursor_box_suchen(z, zeile, spalte);
  zellfarben_setzen(z, b);
  return b;
}

int strecke_box_suchen(const Maskenzustand& z, int zeile, int von, int bis) {
  if (z.boxen_anzeigen == 0 && z.grafikmodus == 0) return 0;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    const BoxTreffer t = box_rechteck(z, b);
    if (t.oben - 1 <= zeile && zeile <= t.unten + 1 && t.rechts >= von - 1 && t.links <= bis + 1) return b;
  }
  return 0;
}

void box_malen(Maskenzustand& z, int b, int modus) {
  const BoxTreffer t = box_rechteck(z, b);
  if (t.box == 0) return;
  box_malen_bei(z, b, t.oben, t.links, t.unten, t.rechts, modus);
}

void box_malen_bei(Maskenzustand& z, int b, int oben, int links, int unten, int rechts, int modus) {
  BoxTreffer t;
  t.oben = oben;
  t.links = links;
  t.unten = unten;
  t.rechts = rechts;
  editor_abgleichen(z, t.oben, t.unten);
  const std::string linie = z.linien.empty() ? std::string(" ") : z.linien.substr(0, 1);
  Schreibzustand s;
  zshell::box_zeichnen(modus, t.oben, t.links, t.unten, t.rechts, z.erste_spalte, z.letzte_spalte, b,
                       fenstermaske(z) ? 1 : 0, static_cast<unsigned char>(linie[0]), z.boxanzahl, 0, 0, 0);
}

int boxen_zeichnen(Maskenzustand& z, int modus) {
  int akt_box = 0;
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    const BoxTreffer t = box_rechteck(z, b);
    int stil = modus == 0 ? 0 : 1;
    if (modus == 0) {
      textfarben_setzen(z);
    } else {
      boxfarben_setzen(z);
    }
    if (t.oben <= z.cursor_zeile && z.cursor_zeile <= t.unten && t.links <= z.cursor_spalte &&
        z.cursor_spalte <= t.rechts) {
      akt_box = b;
      if (modus == 1) {
        markierfarben_setzen(z);
        stil = 2;
      }
      z.cursor_zeile = t.unten;
      z.cursor_spalte = t.rechts;
    }
    box_malen(z, b, stil);
    if (modus == 0) z.box[b] = std::string(20, ' ');
  }
  z.akt_box = akt_box;
  return akt_box;
}

bool box_neben_zelle(const BoxTreffer& t, int r, int c) {
  return t.oben == r + 1 || (r == t.unten + 1 && t.links - 1 <= c && c <= t.rechts + 1) || t.links == c + 1 ||
         (c == t.rechts + 1 && t.oben - 1 <= r && r <= t.unten + 1);
}

namespace {

/* What a box was found standing under: the run time's count of box
** changes, the level, the colour pair and the settings BOX reads. */
struct Stehstand {
  unsigned stand = 0;
  int ebene = -1, farbe = 0, standard = 0, stil = 0;
};

Stehstand stehstand_jetzt() { return Stehstand{zolm::boxen_stand(), wtiefe, __e_col(0), win_standard, zo_box_style}; }

bool steht_schon(const Maskenzustand& z, int b, const Stehstand& jetzt);

}  // namespace

void nachbarboxen_zeichnen(Maskenzustand& z, const Zellboxen& boxen) {
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  /* the box colours and what the boxes are tested under, set and read
  ** again only after a box was drawn */
  bool gesetzt = false;
  Stehstand jetzt;
  for (int i = 0; i < boxen.nachbarn; ++i) {
    const int b = boxen.nachbar[i];
    if (!gesetzt) {
      boxfarben_setzen(z);
      jetzt = stehstand_jetzt();
      gesetzt = true;
    }
    /* A box that stands on the screen as it would be drawn again keeps its
    ** place: taking it off and putting it back would repaint its whole
    ** area for a frame that the character could only have covered in its
    ** own cell, which is drawn again below. */
    if (steht_schon(z, b, jetzt)) continue;
    box_malen(z, b, 1);
    gesetzt = false;
  }
  /* The frames and titles over the cell (those of the boxes left standing,
  ** and a title that reaches down into a box's own cell) come back. */
  zolm::boxrahmen_in_zellen(wtiefe, r, c, r, c, zellstil(boxen.eigen) >= 1 ? 2 : 0);
}

void nachbarboxen_zeichnen(Maskenzustand& z) {
  nachbarboxen_zeichnen(z, zellboxen_suchen(z, z.cursor_zeile, z.cursor_spalte));
}

namespace {

/* What a box was found standing with: its text and what it was found
** standing under. While all of them stay, the box stands still; a typed
** key tests the boxes beside its cell without building their descriptors
** again. */
struct Stehend {
  std::string text;
  Stehstand unter;
};
Stehend g_stehend[kBoxenMax + 1];

bool steht_noch(const Stehend& s, const std::string& text, const Stehstand& jetzt) {
  const Stehstand& u = s.unter;
  return u.stand == jetzt.stand && u.ebene == jetzt.ebene && u.farbe == jetzt.farbe && u.standard == jetzt.standard &&
         u.stil == jetzt.stil && s.text == text;
}

/* box_steht_schon under the state jetzt (stehstand_jetzt, read once for
** the boxes a key tests). */
bool steht_schon(const Maskenzustand& z, int b, const Stehstand& jetzt) {
  if (b < 1 || b > std::min(z.boxanzahl, kBoxenMax)) return false;
  Stehend& s = g_stehend[b];
  if (steht_noch(s, z.box[b], jetzt)) return true;
  const BoxTreffer t = box_rechteck(z, b);
  /* the shell reads the box's text from the editors' table: that one entry
  ** is brought in line (not the whole table, a test per typed key) */
  zshell::Editortabellen& e = zshell::editor();
  const size_t n = static_cast<size_t>(std::clamp(z.boxanzahl, 0, kBoxenMax));
  if (e.editor_boxen.size() < n + 1) e.editor_boxen.resize(n + 1);
  if (e.box_entfernt.size() < n + 1) e.box_entfernt.resize(n + 1);
  if (e.editor_boxen[static_cast<size_t>(b)] != z.box[b]) e.editor_boxen[static_cast<size_t>(b)] = z.box[b];
  e.box_entfernt[static_cast<size_t>(b)] = z.box_geloescht[b];
  if (!zshell::box_steht(1, t.oben, t.links, t.unten, t.rechts, b, false)) return false;
  s.text = z.box[b];
  s.unter = jetzt;
  return true;
}

}  // namespace

bool box_steht_schon(const Maskenzustand& z, int b) { return steht_schon(z, b, stehstand_jetzt()); }

void box_innen_zeigen(Maskenzustand& z, int b, int oben, int links, int unten, int rechts) {
  const BoxTreffer t = box_rechteck(z, b);
  if (t.box == 0) return;
  const int o = std::max({oben, t.oben, z.erste_zeile, 1}), u = std::min({unten, t.unten, z.letzte_zeile, kZeilenFeld});
  const int l = std::max({links, t.links, 1}), r = std::min({rechts, t.rechts, z.spaltenzahl});
  if (o > u || l > r) return;
  boxfarben_setzen(z);
  for (int w = o; w <= u; ++w) {
    const std::string text = zeile_bereit(z, w);
    ausgeben(w, l, text.substr(static_cast<size_t>(l - 1), static_cast<size_t>(r - l + 1)));
  }
  zo_print_style = 0;
}

/* ------------------------------------------------------------ labels, status line, key bar */

namespace {

/* The place of the file label: row 1, column 1 in a window mask or a mask
** of fewer than 24 rows, row 2, column 2 in a full-screen mask with its
** title; false where the mask shows none. */
bool dateilabel_ort(const Maskenzustand& z, int* zeile, int* spalte) {
  if (fenstermaske(z) || z.masken_hoehe < 24) {
    *zeile = *spalte = 1;
  } else if (z.vollmaske_titel == 1) {
    *zeile = *spalte = 2;
  } else {
    return false;
  }
  return true;
}

/* A name at least 8 characters wide. */
std::string breit(std::string s) {
  s.resize(std::max<size_t>(s.size(), 8), ' ');
  return s;
}

/* "S:" and the master-data file, or "R:" and the report file, framed as a
** field; "" when neither is named. */
std::string dateilabel_text(const Maskenzustand& z) {
  if (!zdesc::is_blank(z.stammdaten_datei)) return "S:" + breit(z.stammdaten_datei);
  if (!zdesc::is_blank(z.report_datei)) return "R:" + breit(z.report_datei);
  return "";
}

void dateilabel_drucken(int zeile, int spalte, const std::string& text) {
  zo_print_style = 1;
  ausgeben(zeile, spalte, text);
  zo_print_style = 0;
}

}  // namespace

void dateilabel_zeigen(Maskenzustand& z) {
  textfarben_setzen(z);
  int zeile = 0, spalte = 0;
  if (!dateilabel_ort(z, &zeile, &spalte)) return;
  const std::string text = dateilabel_text(z);
  if (!text.empty()) {
    dateilabel_drucken(zeile, spalte, text);
  } else if (z.erste_zeile > 2) {
    ausgeben(zeile, spalte, "  " + breit(z.stammdaten_datei));
  } else {
    zeile_zeigen(z, 1);
  }
  statuszeile_zeigen(z);
}

/* The file label again where a stretch of row w from column von to bis was
** printed over it: the whole mask is drawn with the label over its rows and
** boxes, and so is a row that is printed again. */
void dateilabel_ueber_zeile(Maskenzustand& z, int w, int von, int bis) {
  int zeile = 0, spalte = 0;
  if (!dateilabel_ort(z, &zeile, &spalte) || w != zeile) return;
  const std::string text = dateilabel_text(z);
  if (text.empty() || bis < spalte || von >= spalte + static_cast<int>(text.size())) return;
  textfarben_setzen(z);
  dateilabel_drucken(zeile, spalte, text);
  textfarben_setzen(z);
}

namespace {

/* A status-line text built in place: the pane text is at most 255
** characters, the rest is cut. A key builds it without the allocations of
** joined strings. */
class Statuspuffer {
 public:
  void dazu(std::string_view t) {
    const size_t n = std::min(t.size(), sizeof text_ - 1 - laenge_);
    std::memcpy(text_ + laenge_, t.data(), n);
    laenge_ += n;
    text_[laenge_] = 0;
  }
  void zahl(int v) {
    char z[16];
    const char* ende = std::to_chars(z, z + sizeof z, v).ptr;
    dazu(std::string_view(z, static_cast<size_t>(ende - z)));
  }
  const char* text() const { return text_; }
  size_t laenge() const { return laenge_; }

 private:
  char text_[256] = {};
  size_t laenge_ = 0;
};

/* The text of statustext into p. */
void statustext_bauen(const Maskenzustand& z, std::string_view groesse, Statuspuffer& p) {
  p.dazu(groesse);
  bool modus = true;
  if (z.linienmodus >= 1) {
    p.dazu("Linienmodus ");
    p.zahl(z.linienmodus);
  } else if (z.boxmodus == 1) {
    p.dazu("Boxen zeichnen");
  } else if (z.boxmodus > 0) {
    p.dazu("Boxen verschieben");
  } else if (z.blockmodus == 1) {
    p.dazu("Block markieren");
  } else if (z.blockmodus > 0) {
    p.dazu("Block verschieben");
  } else {
    const bool stamm = !zdesc::is_blank(z.stammdaten_datei), report = !zdesc::is_blank(z.report_datei);
    if (report) {
      p.dazu("Standard-Report");
    } else if (stamm) {
      p.dazu("Stammdaten-Maske");
    }
    if (z.einfuegemodus == 1) {
      if (stamm || report) p.dazu(";");
      p.dazu(OEM("Einfügen"));
    }
    modus = stamm || report || z.einfuegemodus == 1;
  }
  if (modus) p.dazu(";");
  p.dazu("Maske: ");
  p.zahl(z.maskennr);
  p.dazu(";Zeile: ");
  p.zahl(z.cursor_zeile);
  p.dazu(";Spalte: ");
  p.zahl(z.cursor_spalte);
}

}  // namespace

std::string statustext(const Maskenzustand& z, const std::string& groesse) {
  Statuspuffer p;
  statustext_bauen(z, groesse, p);
  return std::string(p.text(), p.laenge());
}

namespace {

/* Graphics mode: with exactly one object marked, and that object a field,
** its size ("1.5,10;") in front of the panes; else nothing. */
std::string markiertes_feld_groesse(const Maskenzustand& z) {
  if (z.grafikmodus != 1) return {};
  int n = 0;
  std::string liste;
  {
    zshell::Zwischenwerte zw;
    STRING l = __konst("");
    __gobj_liste(&n, l);
    liste = zshell::text(l);
  }
  if (n != 1) return {};
  const int id = std::atoi(liste.c_str());
  if (id < 1 || id > std::min(z.feldanzahl, kFelderMax)) return {};
  return objektgroesse_text(z.at_texte[id]) + ";";
}

}  // namespace

void statuszeile_zeigen(const Maskenzustand& z, const std::string& groesse) {
  Statuspuffer p;
  statustext_bauen(z, groesse.empty() ? markiertes_feld_groesse(z) : groesse, p);
  __stat_einfg(0);
  zshell::Zwischenwerte zw;
  __zo_status_text(__konst(p.text()));
}

namespace {

struct Icon {
  Aktion aktion;
  const char* text;
};

const Icon kZeichenIcons[] = {
    {Aktion::auskunft, "@f1.ico,Auskunft"},
    {Aktion::loeschen_zeile, OEM("@f5.ico,Löschen Zeile")},
    {Aktion::ende_maskeneingabe, "@g_save.ico,Eingabe-Ende/Speichern"},
    {Aktion::erzeugen_menue, "@g_menue.ico,Erzeugen Menue"},
    {Aktion::ascii_zeichensatz, "@g_ascii.ico,Anzeigen ASCII-Zeichensatz"},
    {Aktion::linienmodus, "@g_linien.ico,Linien-Modus"},
    {Aktion::loeschen_zeilenrest, OEM("@f6.ico,Löschen Zeilenrest")},
    {Aktion::feldattribute, "@g_attr.ico,Attribute des aktuellen Masken-Feldes"},
    {Aktion::erzeugen_maskenfeld, "@g_erzeug.ico,Erzeugen Maskenfeld"},
    {Aktion::stammdatenmaske, "@g_stv.ico,Erzeugen Stammdaten-Maske"},
    {Aktion::standardreport, "@g_rep.ico,Erzeugen Standard-Report"},
    {Aktion::vorschau, "@g_prev.ico,Masken-Vorschau (Preview)"},
    {Aktion::boxen_zeichnen, "@g_boxen.ico,Erzeugen/Bearbeiten Boxen"},
    {Aktion::duplizieren_zeichen, "@g_dupzch.ico,Duplizieren Zeichen"},
    {Aktion::rollen_vorwaerts, OEM("@g_rollv.ico,Rollen vorwärts")},
    {Aktion::duplizieren_zeile, "@g_dupzl.ico,Duplizieren Zeile"},
    {Aktion::verschieben_block, "@g_schieb.ico,Markieren und Verschieben"},
    {Aktion::rollen_rueckwaerts, OEM("@g_rollr.ico,Rollen rückwärts")},
    {Aktion::datei_lesen_schreiben, "@g_readwr.ico,Maske in/aus Datei schreiben/lesen"},
    {Aktion::cursor_rechts10, "@g_right.ico,Cursor 10 Positionen nach rechts"},
    {Aktion::cursor_links10, "@g_left.ico,Cursor 10 Positionen nach links"},
};

const Icon kGrafikIcons[] = {
    {Aktion::auskunft, "@f1.ico,Auskunft"},
    {Aktion::ende_maskeneingabe, "@g_save.ico,Eingabe-Ende/Speichern"},
    {Aktion::erzeugen_menue, "@g_menue.ico,Erzeugen Menue"},
    {Aktion::ascii_zeichensatz, "@g_ascii.ico,Anzeigen ASCII-Zeichensatz"},
    {Aktion::linienmodus, "@g_linien.ico,Linien-Modus"},
    {Aktion::feldattribute, "@g_attr.ico,Attribute des aktuellen Masken-Feldes"},
    {Aktion::erzeugen_maskenfeld, "@g_erzeug.ico,Erzeugen Maskenfeld"},
    {Aktion::stammdatenmaske, "@g_stv.ico,Erzeugen Stammdaten-Maske"},
    {Aktion::standardreport, "@g_rep.ico,Erzeugen Standard-Report"},
    {Aktion::vorschau, "@g_prev.ico,Masken-Vorschau (Preview)"},
    {Aktion::boxen_zeichnen, "@g_raster.ico,Raster"},
    {Aktion::rollen_vorwaerts, OEM("@g_rollv.ico,Rollen vorwärts")},
    {Aktion::rollen_rueckwaerts, OEM("@g_rollr.ico,Rollen rückwärts")},
    {Aktion::datei_lesen_schreiben, "@g_readwr.ico,Maske in/aus Datei schreiben/lesen"},
    {Aktion::cursor_rechts10, "@g_right.ico,Cursor 10 Positionen nach rechts"},
    {Aktion::cursor_links10, "@g_left.ico,Cursor 10 Positionen nach links"},
};

constexpr const char* kLeer = "@leer.ico";
constexpr const char* kZeichenmodus = "@g_zeich.ico,Editieren im Zeichenmodus";
constexpr const char* kGrafikmodus = "@g_graph.ico,Editieren im Graphikmodus";
constexpr const char* kHandbuch = "@g_refhlp.ico,Referenz-Handbuch";

}  // namespace

std::string tastenknopf_text(int i, bool grafik, int* box_slot, int* block_slot) {
  std::vector<std::string> namen{"F" + std::to_string(i) + " "};
  if (i > 12) namen.push_back("SF" + std::to_string(i - 12) + " ");
  std::string text = kLeer;
  const auto& icons = grafik ? std::vector<Icon>(std::begin(kGrafikIcons), std::end(kGrafikIcons))
                             : std::vector<Icon>(std::begin(kZeichenIcons), std::end(kZeichenIcons));
  for (const Icon& a : icons) {
    const std::string belegung = tastentext(a.aktion);
    bool belegt = false;
    for (const std::string& n : namen) belegt |= zshell::taste_belegt(belegung, n) != 0;
    if (!belegt) continue;
    text = a.text;
    if (!grafik && a.aktion == Aktion::boxen_zeichnen && box_slot) *box_slot = i;
    if (!grafik && a.aktion == Aktion::verschieben_block && block_slot) *block_slot = i;
  }
  if (!grafik) {
    const std::string n = std::to_string(i);
    for (Aktion k : {Aktion::einfuegen_zeile, Aktion::einfuegen_zeilenrest}) {
      const std::string b = tastentext(k);
      for (const std::string& muster : {" F" + n + "F", " SF" + n + "F", " SF" + n + "SF", " F" + n + "SF"}) {
        if (b.find(muster) != std::string::npos) text = OEM("@g_f8.ico,Funktion rückgängig machen");
      }
    }
  }
  return text;
}

namespace {

/* The texts of the 23 key buttons as they were built last, and what they
** were built from: the mode and the keys of the actions (their number,
** tastenstand). The key loop builds the bar before every key; while the
** keys stay, the texts do. */
struct Knopftexte {
  bool gebaut = false, grafik = false;
  unsigned stand = 0;
  std::string texte[24];
  int box_slot = 0, block_slot = 0;
};

const Knopftexte& knopftexte(bool grafik) {
  static Knopftexte k;
  const unsigned stand = tastenstand();
  if (k.gebaut && k.grafik == grafik && k.stand == stand) return k;
  k.gebaut = true;
  k.grafik = grafik;
  k.stand = stand;
  k.box_slot = k.block_slot = 0;
  for (int i = 1; i <= 23; ++i) {
    int box_slot = 0, block_slot = 0;
    k.texte[i] = tastenknopf_text(i, grafik, &box_slot, &block_slot);
    if (box_slot) k.box_slot = i;
    if (block_slot) k.block_slot = i;
  }
  return k;
}

/* Key entry n of the module gets handler number macro and text; left
** alone when it holds them already (and so its button is not touched). */
void knopf_setzen(zshell::Modul& m, int n, int macro, const std::string& text) {
  if (m.funkma[n] == macro && m.funkte[n] && text.compare(m.funkte[n]) == 0) return;
  __onfu(n, m.funkma, m.funkte, macro, const_cast<char*>(text.c_str()));
}

const std::string& modusknopf_text(const Maskenzustand& z) {
  static const std::string zeichen = kZeichenmodus, grafik = kGrafikmodus;
  return z.grafikmodus != 0 ? zeichen : grafik;
}

}  // namespace

void tastenleiste_bauen(zshell::Modul& m, Maskenzustand& z, int leer_macro) {
  const bool grafik = z.grafikmodus == 1;
  if (grafik) tasten_freigeben(z);
  const Knopftexte& k = knopftexte(grafik);
  if (k.box_slot != 0) {
    __icon_mode(k.box_slot, 1);
    z.box_taste = k.box_slot;
  }
  if (k.block_slot != 0) {
    __icon_mode(k.block_slot, 1);
    z.block_taste = k.block_slot;
  }
  for (int i = 1; i <= 20; ++i) knopf_setzen(m, i, leer_macro, k.texte[i]);
  knopf_setzen(m, 36, leer_macro, k.texte[21]);
  const std::string& h = zshell::werkbank().hilfe_knopf;
  static const std::string standard_hilfe = kHandbuch;
  knopf_setzen(m, 37, leer_macro, h.empty() ? standard_hilfe : h);
  knopf_setzen(m, 38, leer_macro, modusknopf_text(z));
  __gr_maxicons(23);
  static int abstand = -1;
  const int neu = win::GetSystemMetrics(win::SM_CYSCREEN) == 480 ? 0 : 5;
  if (abstand != neu) {
    __gr_iconspace(23, neu);
    abstand = neu;
  }
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

std::string handbuch_knopf() {
  const std::string& h = zshell::werkbank().hilfe_knopf;
  return h.empty() ? kHandbuch : h;
}

namespace {

void taste_aus(zshell::Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }

}  // namespace

void dialogtasten_setzen(zshell::Modul& m, int hilfe_macro, int refresh_macro) {
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 38}) taste_aus(m, k);
  std::string hilfe = handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, hilfe_macro, hilfe.data());
  gfunkma[188] = m.r.macros;
  gfunknr[188] = hilfe_macro;
  __onselfu(22, hilfe.data());
  __onfu(39, m.funkma, m.funkte, refresh_macro, const_cast<char*>("-----"));
  for (int k : {27, 28, 34, 35, 30, 31, 24}) taste_aus(m, k);
}

void dialogtasten_reduziert(zshell::Modul& m, int leer_macro) {
  for (int k = 1; k <= 20; ++k) taste_aus(m, k);
  for (int k : {36, 38, 39}) taste_aus(m, k);
  std::string hilfe = handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, leer_macro, hilfe.data());
}

void modusknopf_setzen(zshell::Modul& m, const Maskenzustand& z, int macro) {
  std::string t = z.grafikmodus != 0 ? kZeichenmodus : kGrafikmodus;
  __onfu(38, m.funkma, m.funkte, macro, t.data());
}

void tasten_freigeben(Maskenzustand& z) {
  for (int* t : {&z.box_taste, &z.block_taste}) {
    if (*t > 0) __icon_mode(*t, 1);
    *t = 0;
  }
}

}  // namespace zmask
