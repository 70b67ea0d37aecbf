/*
** Screen fonts and character cells.
**
** The text grid is measured in cells of font_brei x (font_hoe + 1) pixels.
** Fourteen numbered screen fonts fill them: 1, 3, 5, 7 the fixed face in
** plain, bold, italic and bold italic; 0, 2, 4, 6 the proportional face in
** the same styles; 8 the system font; 9, 10, 11 small proportional fonts;
** 12 an OEM font and 13 the "Symbol" font. The fixed fonts are fitted to
** the cell pixel by pixel: created at the requested size, measured, and
** created again one pixel larger or smaller until their line height and
** their width ("MMMMMWWWWW" / 10) match the cell. The proportional fonts
** are fitted to the line height and, with a width factor (GR_FONTWIDTH),
** to the stretched cell width. The face map of the platform gives the
** faces their files, so the cells fit the configured faces.
**
** Created fonts go into a cache of 200 records keyed by font number, face,
** height and width, so re-creating the fonts at the same cell size costs
** nothing; one extra scaled font serves text sizes other than 100 percent
** and rotated text, and is replaced when another size or angle is asked.
** Narrowed variants of a font (a text fitted into its cells) are kept in a
** small cache of their own.
*/
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/buttonbar.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

HFONT leistenfont[3] = {};
HFONT statusfont = nullptr;
HFONT tastenfont = nullptr;
int feldfont_fest = 1;
int breite_prozent = 0;
int zellen_hoehe = 0, zellen_breite = 0;
int system_zeilenhoehe = 0;
int iconschrift_modus = 0;
char font_prop_name[51] = "Arial";
char font_fest_name[51] = "Courier New";

}  // namespace zolm

extern "C" {
int gr_fieldfont = 0;
int zo_text_font = 0;
int zo_select_font = 0;
int zo_print_fontheight = 100;
}

namespace {

/* A created font in the cache. */
struct CacheSatz {
  HFONT font;
  std::string name;
  int breite, hoehe, nummer;
  int behalten; /* 0; -1 = to be removed */
};
constexpr size_t kCacheMax = 200;
std::vector<CacheSatz> g_cache;

/* Fonts are made when they are first used (schirm_font): making one means
** a font match and several measurements while it is fitted to the cell,
** and most programs use a few of the fourteen. Until then font n keeps its
** request, with the settings the fitting reads. */
struct Auftrag {
  int art = 0; /* 0 none, 1 fixed pitch, 2 proportional */
  int H = 0, W = 0;
  int breite_prozent = 0, punkthoehe = 0;
  std::string prop, fest;
};
Auftrag g_auftrag[14];
/* The screen fonts as made so far; every reader outside this file goes
** through schirm_font, which makes a requested font first. */
HFONT schirmfont[14] = {};

void auftragen(int n, int art, int H, int W) {
  Auftrag& a = g_auftrag[n];
  a.art = art;
  a.H = H;
  a.W = W;
  a.breite_prozent = breite_prozent;
  a.punkthoehe = gr_fontheight;
  a.prop = font_prop_name;
  a.fest = font_fest_name;
}

/* The scaled font and its key. */
HFONT g_skaliert = nullptr;
int g_sk_nummer = -1, g_sk_groesse = 0, g_sk_zelle = 0, g_sk_winkel = 0;

/* Narrowed variants of fonts (texts fitted into their cells), keyed by the
** font they narrow and the average character width asked for. */
struct SchmalSchluessel {
  std::string name;
  int hoehe, gewicht, kursiv, zeichensatz, winkel, breite;
  bool operator<(const SchmalSchluessel& o) const {
    return std::tie(name, hoehe, gewicht, kursiv, zeichensatz, winkel, breite) <
           std::tie(o.name, o.hoehe, o.gewicht, o.kursiv, o.zeichensatz, o.winkel, o.breite);
  }
};
std::map<SchmalSchluessel, HFONT> g_schmal;
constexpr size_t kSchmalMax = 64;

void schmal_frei() {
  for (auto& [k, f] : g_schmal) DeleteObject(f);
  g_schmal.clear();
}

/* The cell the window asked for last (before a point height applies). */
int g_fenster_h = 0, g_fenster_b = 0;

/* The faces and cell of the last complete creation. */
int g_letzte_h = -1, g_letzte_b = -1;
std::string g_letzte_prop, g_letzte_fest;

/* A memory context for measuring (the metrics are those of the screen). */
HDC mess_dc() {
  static HDC dc = CreateCompatibleDC(nullptr);
  SetMapMode(dc, MM_TEXT);
  return dc;
}

int punkt_pixel(int punkte) {
  HDC s = GetDC(nullptr);
  int dpi = GetDeviceCaps(s, LOGPIXELSY);
  ReleaseDC(nullptr, s);
  return MulDiv(punkte, dpi > 0 ? dpi : 96, 72);
}

bool upper_equal(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != *b) return false;
  }
  return *a == 0 && *b == 0;
}

bool ist_fest(int n) { return n == 1 || n == 3 || n == 5 || n == 7 || n == 12 || n == 13; }

int gewicht(int n) {
  switch (n) {
    case 2:
    case 3:
    case 6:
    case 7:
      return FW_BOLD;
    case 4:
    case 5:
    case 12:
    case 13:
      return 0;
    default:
      return FW_NORMAL;
  }
}

bool kursiv(int n) { return n == 4 || n == 5 || n == 6 || n == 7; }

BYTE zeichensatz() { return zo_charset < 3 ? static_cast<BYTE>(DEFAULT_CHARSET) : static_cast<BYTE>(zo_charset); }

const char* gesicht(int n) {
  if (n == 12) return "";
  if (n == 13) return "Symbol";
  return ist_fest(n) ? font_fest_name : font_prop_name;
}

HFONT erzeugen(int n, int hoehe, int breite, int escapement, int weight_override = -1) {
  BYTE cs = n == 12 ? static_cast<BYTE>(OEM_CHARSET) : n == 13 ? static_cast<BYTE>(ANSI_CHARSET) : zeichensatz();
  int w = weight_override >= 0 ? weight_override : gewicht(n);
  return CreateFontA(hoehe, breite, escapement, escapement, w, kursiv(n) ? 1 : 0, 0, 0, cs,
                     OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     ist_fest(n) ? FIXED_PITCH : VARIABLE_PITCH, gesicht(n));
}

/* Line height, cell width ("MMMMMWWWWW" / 10), average width and pitch of a font. */
struct Mass {
  int zeile = 0, breite = 0, mittel = 0;
  bool fest = true;
};
Mass messen(HFONT f) {
  Mass m;
  if (!f) return m;
  HDC dc = mess_dc();
  HGDIOBJ alt = SelectObject(dc, f);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE sz{};
  GetTextExtentPoint32A(dc, "MMMMMWWWWW", 10, &sz);
  SelectObject(dc, alt);
  m.zeile = tm.tmHeight + tm.tmExternalLeading;
  m.breite = sz.cx / 10;
  m.mittel = tm.tmAveCharWidth;
  m.fest = !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  return m;
}

HFONT cache_suchen(int n, int h, int w) {
  const char* name = gesicht(n);
  for (CacheSatz& c : g_cache) {
    if (c.nummer == n && c.hoehe == h && c.breite == w && c.name == name && c.behalten != -1) return c.font;
  }
  return nullptr;
}

bool im_cache(HFONT f) {
  for (const CacheSatz& c : g_cache) {
    if (c.font == f) return true;
  }
  return false;
}

void cache_eintragen(HFONT f, int n, int h, int w) {
  if (!f || im_cache(f) || g_cache.size() >= kCacheMax) return;
  g_cache.push_back(CacheSatz{f, gesicht(n), w, h, n, 0});
}

/* Font n takes its new handle; an old one outside the cache is deleted. */
void setzen(int n, HFONT f) {
  HFONT alt = schirmfont[n];
  schirmfont[n] = f;
  if (alt && alt != f && !im_cache(alt) && n != 8) DeleteObject(alt);
}

void skaliert_frei() {
  if (g_skaliert) {
    HDC dc = mess_dc();
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(g_skaliert);
  }
  g_skaliert = nullptr;
  g_sk_nummer = -1;
}

void neu_erzeugt(HFONT& slot, int hoehe, const char* face) {
  if (slot) DeleteObject(slot);
  slot = CreateFontA(hoehe, 0, 0, 0, FW_NORMAL, 0, 0, 0, zeichensatz(), OUT_CHARACTER_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, face);
}

void kleine_fonts() {
  const int h = knopf_hoehe > 0 ? knopf_hoehe : 25;
  neu_erzeugt(leistenfont[0], h == 30 ? 14 : h / 2, font_prop_name);
  neu_erzeugt(leistenfont[1], 3 * h / 7, font_prop_name);
  neu_erzeugt(leistenfont[2], 2 * h / 7, font_prop_name);
}

void status_fonts() {
  const int sh = status_hoehe > 0 ? status_hoehe - 2 * 3 - 1 : font_hoe;
  neu_erzeugt(statusfont, std::max(1, sh), font_prop_name);
  neu_erzeugt(tastenfont, std::max(1, GetSystemMetrics(SM_CYSCREEN) * 12 / 480), font_prop_name);
}

void fenster_neu_zeichnen() {
  for (int l = 0; l <= top_level() && l < kLevels; ++l) {
    const Level& lv = wlevel[l];
    if (lv.hwnd && (lv.spezial == 0 || lv.spezial == 3)) InvalidateRect(lv.hwnd, nullptr, FALSE);
  }
}

void namen_putzen(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
}

}  // namespace

namespace zolm {

int font_zeilenhoehe(HDC dc, int n, int size) {
  HGDIOBJ alt = __font_sel(dc, n, size, 0);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  return tm.tmHeight + tm.tmExternalLeading;
}

HFONT font_schmal(HDC dc, int breite) {
  HFONT basis = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  LOGFONTA lf{};
  if (!basis || breite < 1 || GetObjectA(basis, sizeof lf, &lf) <= 0) return nullptr;
  lf.lfWidth = breite;
  const SchmalSchluessel k{lf.lfFaceName, static_cast<int>(lf.lfHeight), static_cast<int>(lf.lfWeight),
                           lf.lfItalic, lf.lfCharSet, static_cast<int>(lf.lfEscapement), breite};
  auto it = g_schmal.find(k);
  HFONT f = nullptr;
  if (it != g_schmal.end()) {
    f = it->second;
  } else {
    /* The font selected now may be one of the cached ones: select the base
    ** font before the cache is emptied. */
    if (g_schmal.size() >= kSchmalMax) {
      bool benutzt = false;
      for (auto& [kk, ff] : g_schmal) benutzt = benutzt || ff == basis;
      if (!benutzt) schmal_frei();
    }
    f = CreateFontIndirectA(&lf);
    if (!f) return nullptr;
    g_schmal[k] = f;
  }
  return static_cast<HFONT>(SelectObject(dc, f));
}

int font_einpassen(HDC dc, const char* ansi, int n, int ziel) {
  if (!ansi || n <= 0 || ziel < 1) return 0;
  SIZE sz{};
  GetTextExtentPoint32A(dc, ansi, n, &sz);
  if (sz.cx <= ziel) return 0;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int a = std::max(1, static_cast<int>(static_cast<long long>(tm.tmAveCharWidth) * ziel / sz.cx));
  /* Advances are whole pixels: narrow further while the text is too wide. */
  for (;;) {
    HFONT alt = font_schmal(dc, a);
    if (!alt) return 0;
    GetTextExtentPoint32A(dc, ansi, n, &sz);
    SelectObject(dc, alt);
    if (sz.cx <= ziel || a <= 1) return a;
    --a;
  }
}

void fonts_frei() {
  schmal_frei();
  skaliert_frei();
  for (int n = 0; n < 14; ++n) {
    if (n != 8) setzen(n, nullptr);
    schirmfont[n] = nullptr;
    g_auftrag[n].art = 0;
  }
  for (CacheSatz& c : g_cache) DeleteObject(c.font);
  g_cache.clear();
  for (HFONT& f : leistenfont) {
    if (f) DeleteObject(f);
    f = nullptr;
  }
  if (statusfont) DeleteObject(statusfont);
  if (tastenfont) DeleteObject(tastenfont);
  statusfont = tastenfont = nullptr;
  g_letzte_h = g_letzte_b = -1;
}

}  // namespace zolm

extern "C" {

}  // extern "C"

namespace {

/* Makes fixed-pitch font n fitted to a cell of H x W. */
void fest_machen(int n, int H, int W) {
  const bool punkt = gr_fontheight > 0;
  for (int runde = 0; runde < 64; ++runde) {
    int h = H, w = punkt ? 0 : W;
    HFONT f = cache_suchen(n, h, w);
    if (!f) {
      bool gewachsen_h = false, gewachsen_w = false;
      for (int versuch = 0; versuch < 64; ++versuch) {
        f = erzeugen(n, punkt ? 3 - h : h, w, 0);
        if (!f) break;
        if (punkt || n == 12 || n == 13) break;
        const Mass m = messen(f);
        if (m.zeile == H && (W == 0 || m.breite == W)) break;
        if (upper_equal(gesicht(n), "FIXEDSYS")) {
          std::strcpy(font_fest_name, "Courier New");
          DeleteObject(f);
          f = nullptr;
          continue;
        }
        const int h0 = h, w0 = w;
        if (m.zeile < H && !gewachsen_h) {
          ++h;
          gewachsen_h = true;
        } else if (m.zeile > H && h > 1) {
          --h;
        } else if (W != 0 && m.breite < W && !gewachsen_w) {
          ++w;
          gewachsen_w = true;
        } else if (W != 0 && m.breite > W && w > 1) {
          --w;
        }
        if (h == h0 && w == w0) break;
        DeleteObject(f);
        f = nullptr;
      }
      if (f && (n == 3 || n == 7) && !punkt && W != 0 && messen(f).breite != W) {
        DeleteObject(f);
        f = erzeugen(n, h, w, 0, 0);
      }
      if (!f) {
        setzen(n, nullptr);
        return;
      }
      cache_eintragen(f, n, H, punkt ? 0 : W);
    }
    setzen(n, f);
    const int m = messen(f).zeile;
    if (!punkt && m > H && H > 1) {
      --H;
      continue;
    }
    break;
  }
}

/* Makes proportional font n for a cell of H x W. */
void prop_machen(int n, int H, int W) {
  const bool punkt = gr_fontheight > 0;
  int w = punkt ? 0 : static_cast<int>(W * breite_prozent / 100);
  int h = H;
  for (int runde = 0; runde < 128; ++runde) {
    HFONT f = cache_suchen(n, h, w);
    if (!f) {
      const bool neg = punkt && (n == 0 || n == 2 || n == 4 || n == 6);
      f = erzeugen(n, neg ? -h : h, w, 0);
      if (!f) {
        setzen(n, nullptr);
        return;
      }
      cache_eintragen(f, n, h, w);
    }
    setzen(n, f);
    if (punkt) return;
    const Mass m = messen(f);
    if (m.zeile > H && h > 1) {
      --h;
      continue;
    }
    if (m.mittel > W * breite_prozent / 100 && w > 1 && h > 1) {
      --w;
      continue;
    }
    break;
  }
}

}  // namespace

namespace zolm {

HFONT schirm_font(int n) {
  if (n < 0 || n > 13) return nullptr;
  Auftrag& a = g_auftrag[n];
  if (a.art != 0) {
    const Auftrag x = a;
    a.art = 0;
    /* the settings of the request while the font is made */
    const int bp = breite_prozent, fh = gr_fontheight;
    const std::string prop = font_prop_name, fest = font_fest_name;
    breite_prozent = x.breite_prozent;
    gr_fontheight = x.punkthoehe;
    std::strcpy(font_prop_name, x.prop.c_str());
    std::strcpy(font_fest_name, x.fest.c_str());
    if (x.art == 1) fest_machen(n, x.H, x.W);
    else prop_machen(n, x.H, x.W);
    breite_prozent = bp;
    gr_fontheight = fh;
    std::strcpy(font_prop_name, prop.c_str());
    /* a face the fitting replaced (Fixedsys) stays replaced */
    if (x.fest == font_fest_name) std::strcpy(font_fest_name, fest.c_str());
  }
  return schirmfont[n];
}

}  // namespace zolm

extern "C" {

int __font_fest(int n, int H, int W) {
  if (ist_fest(n)) auftragen(n, 1, H, W);
  return 1;
}

int __font_prop(int n, int H, int W) {
  if (n == 0 || n == 2 || n == 4 || n == 6 || n == 9 || n == 10 || n == 11) auftragen(n, 2, H, W);
  return 1;
}

int __fontcache_aufraeumen(void) {
  std::vector<CacheSatz> bleiben;
  for (CacheSatz& c : g_cache) {
    bool benutzt = false;
    for (HFONT f : schirmfont) benutzt = benutzt || f == c.font;
    if (!benutzt && c.behalten == 0) {
      DeleteObject(c.font);
    } else {
      bleiben.push_back(c);
    }
  }
  g_cache.swap(bleiben);
  return 1;
}

int __fonts_anlegen(int h, int w, int mode) {
  const bool punkt = gr_fontheight > 0;
  g_fenster_h = h;
  g_fenster_b = w;
  if (punkt) h = punkt_pixel(gr_fontheight) + 3;
  if (h == g_letzte_h && w == g_letzte_b && g_letzte_prop == font_prop_name &&
      g_letzte_fest == font_fest_name && schirm_font(1)) {
    __fontmass(1);
    return 1;
  }
  skaliert_frei();
  zellen_hoehe = h;
  zellen_breite = w;
  font_hoe = h;
  if (mode != 2) {
    const int h1 = punkt ? h : h - 1;
    __font_fest(1, h1, w);
    if (!schirm_font(1) && std::strcmp(font_fest_name, "Courier New") != 0) {
      std::strcpy(font_fest_name, "Courier New");
      __font_fest(1, h1, w);
    }
    int mh = h1, mb = w;
    if (!punkt && schirm_font(1)) {
      __fontmass(1);
      mh = messen(schirm_font(1)).zeile;
      mb = font_brei;
    }
    for (int n : {3, 5, 7, 12, 13}) __font_fest(n, mh, mb);
    schirmfont[8] = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    const int hp = punkt ? font_hoe - 5 : font_hoe - 2;
    __font_prop(0, hp, font_brei);
    if (!schirm_font(0) && std::strcmp(font_prop_name, "Arial") != 0) {
      std::strcpy(font_prop_name, "Arial");
      __font_prop(0, hp, font_brei);
    }
    for (int n : {2, 4, 6}) __font_prop(n, hp, font_brei);
    const int bp = breite_prozent;
    breite_prozent = 0; /* natural width */
    __font_prop(9, zellen_hoehe - 2, font_brei);
    __font_prop(10, iconschrift_modus == 1 ? font_hoe - 6 : font_hoe - 2, font_brei);
    __font_prop(11, font_hoe - 2, font_brei);
    breite_prozent = bp;
  }
  if (mode != 1) kleine_fonts();
  status_fonts();
  g_letzte_h = h;
  g_letzte_b = w;
  g_letzte_prop = font_prop_name;
  g_letzte_fest = font_fest_name;
  __fontcache_aufraeumen();
  __fontmass(gr_fieldfont);
  return 1;
}

HFONT __font_sel(HDC dc, int n, int size, int angle) {
  SetMapMode(dc, MM_TEXT);
  if (n < 0 || n > 13) n = 1;
  if (size == 0) size = 100;
  HFONT basis = schirm_font(n) ? schirm_font(n) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  if ((size == 100 && angle == 0) || (n >= 8 && n <= 11)) return static_cast<HFONT>(SelectObject(dc, basis));
  if (g_skaliert && g_sk_nummer == n && g_sk_groesse == size && g_sk_zelle == zellen_hoehe &&
      g_sk_winkel == angle) {
    return static_cast<HFONT>(SelectObject(dc, g_skaliert));
  }
  const int sz = size == 101 ? 100 : size;
  int hoehe, breite;
  if (size > 0) {
    hoehe = sz * zellen_hoehe / 100 - 1;
    if ((n & 1) && feldfont_fest) {
      breite = sz * zellen_breite / 100;
    } else {
      breite = static_cast<int>(zellen_breite * sz / 100.0 * breite_prozent / 100.0);
    }
    if (size == 101) breite = 0;
  } else {
    breite = 0;
    HDC s = GetDC(nullptr);
    const int dpi = std::max(1, GetDeviceCaps(s, LOGPIXELSY));
    ReleaseDC(nullptr, s);
    hoehe = size * dpi / 72;
    if (-hoehe * 72 / dpi < -size) --hoehe;
  }
  /* The old scaled font may be selected in this context. */
  HGDIOBJ alt = SelectObject(dc, basis);
  if (g_skaliert) {
    DeleteObject(g_skaliert);
    g_skaliert = nullptr;
  }
  HFONT f = erzeugen(n, hoehe, breite, angle * 10);
  while (f && size > 0 && hoehe >= 2) {
    const int m = messen(f).zeile;
    if (m <= sz * zellen_hoehe / 100 - 1) break;
    DeleteObject(f);
    --hoehe;
    f = erzeugen(n, hoehe, breite, angle * 10);
  }
  g_skaliert = f;
  g_sk_nummer = n;
  g_sk_groesse = size;
  g_sk_zelle = zellen_hoehe;
  g_sk_winkel = angle;
  SelectObject(dc, f ? static_cast<HGDIOBJ>(f) : static_cast<HGDIOBJ>(basis));
  return static_cast<HFONT>(alt);
}

int __fontmass(int n) {
  if (n < 0 || n > 13) n = 1;
  if (!(n & 1)) n = gr_fieldfont;
  if (!(n & 1) || n < 0 || n > 13) n = 1;
  if (!schirm_font(n) || !haupt_hwnd) return 0;
  HDC dc = mess_dc();
  HGDIOBJ alt = SelectObject(dc, schirm_font(n));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE sz{};
  GetTextExtentPoint32A(dc, "MMMMMWWWWW", 10, &sz);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA sys{};
  GetTextMetricsA(dc, &sys);
  SelectObject(dc, alt);
  font_brei = sz.cx / 10;
  font_hoe = zellen_hoehe;
  if (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) {
    feldfont_fest = 0;
    font_brei = zellen_breite;
  } else {
    feldfont_fest = 1;
  }
  if (font_brei < 1) font_brei = 1;
  int feld = gr_fieldfont;
  if (!(feld & 1)) feld = 1;
  if (!IsIconic(haupt_hwnd) && n == feld && gr_fontheight <= 0) {
    RECT cr;
    GetClientRect(haupt_hwnd, &cr);
    zentrier_x = (cr.right - font_brei * gr_mainsize_x) / 2;
    if (zentrier_x < 0) zentrier_x = 0;
  }
  system_zeilenhoehe = sys.tmHeight + sys.tmExternalLeading + 2;
  return tm.tmHeight + tm.tmExternalLeading;
}

/* ---------------------------------------------------------------- font statements */

int __font(int kind, char* name) {
  char neu[51] = {};
  if (name) std::strncpy(neu, name, 50);
  namen_putzen(neu);
  char* ziel = kind == 0 ? font_prop_name : font_fest_name;
  namen_putzen(font_prop_name);
  namen_putzen(font_fest_name);
  if (std::strcmp(neu, ziel) == 0) return 1;
  std::strcpy(ziel, neu);
  if (!haupt_hwnd || zellen_hoehe <= 0) return 1;
  __fonts_anlegen(zellen_hoehe, zellen_breite, 0);
  fenster_neu_zeichnen();
  mask_services.ctl_layout(0, 0, top_level());
  return 1;
}

int __gr_fontheight(int n) {
  if (n < 0) n = 0;
  if (n == gr_fontheight) return 0;
  gr_fontheight = n;
  if (n == 0) {
    virtueller_schirm = 0;
    scroll_x = scroll_y = 0;
    if (haupt_hwnd) {
      __scrollbar(haupt_hwnd, 0, 0, 0, 0, -1);
      __scrollbar(haupt_hwnd, 1, 0, 0, 0, -1);
    }
  }
  if (!haupt_hwnd) return 1;
  __fonts_anlegen(g_fenster_h > 0 ? g_fenster_h : font_hoe, g_fenster_b > 0 ? g_fenster_b : font_brei, 0);
  if (n > 0) {
    virtueller_schirm = 1;
    __scrollbereich();
  }
  PostMessageA(haupt_hwnd, MSG_LAYOUT, static_cast<WPARAM>(-1), -1);
  for (int l = 0; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].hwnd) InvalidateRect(wlevel[l].hwnd, nullptr, TRUE);
  }
  if (wlevel[wtiefe].caret_gewuenscht && wlevel[wtiefe].hwnd) {
    __caret_aus();
    __caret_an(wlevel[wtiefe].hwnd);
  }
  __caret_wieder();
  return 1;
}

int __gr_fontwidth(int flag, double x) {
  const int p = static_cast<int>(std::trunc(x * 100 + 0.0001));
  if (p == breite_prozent) return 1;
  breite_prozent = p;
  if (flag != 1 || !haupt_hwnd) return 1;
  for (int n : {0, 2, 4, 6}) __font_prop(n, font_hoe - 2, font_brei);
  __fontcache_aufraeumen();
  fenster_neu_zeichnen();
  mask_services.ctl_layout(0, 0, top_level());
  return 1;
}

int __gr_fieldfont(int n) {
  gr_fieldfont = n >= 0 && n <= 8 ? n : 0;
  HWND w = wlevel[wtiefe].hwnd;
  if (w) {
    __caret_aus();
    __caret_an(w);
  }
  return 1;
}

int __gr_printfontheight(double x) {
  if (x >= 0) {
    zo_print_fontheight = std::clamp(static_cast<int>(std::trunc(x * 100 + 0.0001)), 50, 2400);
  } else {
    zo_print_fontheight = static_cast<int>(std::trunc(x));
  }
  return 1;
}

int __get_selectfont(int* n) {
  if (n) *n = zo_select_font;
  return 1;
}

int __getscreensize(long* height, long* width) {
  if (height) *height = GetSystemMetrics(SM_CYSCREEN);
  if (width) *width = GetSystemMetrics(SM_CXSCREEN);
  return 1;
}

int __ohne_amp(char* text) {
  if (!text) return 1;
  char* d = text;
  for (const char* s = text; *s; ++s) {
    if (*s != '&') *d++ = *s;
  }
  *d = 0;
  return 1;
}

int __iconschrift(int mode) {
  iconschrift_modus = mode;
  const int bp = breite_prozent;
  breite_prozent = 0;
  __font_prop(10, mode == 1 ? font_hoe - 6 : font_hoe - 2, font_brei);
  breite_prozent = bp;
  return 1;
}

double __gr_len(char* text, int kind, double factor) {
  if (kind < 0 || kind > 11 || !text) return 0;
  const int n = static_cast<int>(std::strlen(text));
  if (kind == 1 && factor == 1.0) return n;
  if (n == 0) return 0;
  std::string ansi(text);
  __oemansi(ansi.c_str(), ansi.data());
  const int size = factor >= 0 ? static_cast<int>(std::trunc(factor * 100 + 0.0001)) : static_cast<int>(factor);
  HDC dc = mess_dc();
  HGDIOBJ alt = __font_sel(dc, kind, size, 0);
  SIZE sz{};
  GetTextExtentPoint32A(dc, ansi.c_str(), n, &sz);
  SelectObject(dc, alt);
  return static_cast<double>(sz.cx) / std::max(1, font_brei);
}

}  // extern "C"
