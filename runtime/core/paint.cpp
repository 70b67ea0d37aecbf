/*
** Painting a window level from its drawing list.
**
** Text coordinates (1-based rows and columns, fractions allowed) become
** pixels through the cell: a row step is font_hoe + 1 pixels, a column
** font_brei; the main window's grid starts below the button bar and is
** centred by the left offset (zentrier_x). A level is painted by filling
** its background (colour, standard brush or gradient) and then drawing
** every item of its list in order, so later items lie on top.
**
** One text item is drawn in two passes: first the whole text with its
** box-drawing characters blanked (background, 3D field frame, the text in
** segments), then each box-drawing character alone in its cell, drawn as
** lines (__draw_boxchar). Text output draws an item the same way at once
** (winoutput.cpp), so the first paint and every repaint give the same
** pixels. A text is cut into segments at graphic characters (drawn with
** the "Symbol" or the OEM font) and, with the grid-split bit, at double
** blanks and separator runs; in a fixed font every segment starts at the
** pixel column of its own cell, so text stays on the grid whatever the
** glyph widths are. Texts on the grid (mask texts) in a proportional font
** keep to their cells: a piece wider than the room up to the next piece is
** drawn in a narrowed variant of its font.
**
** Fields are laid out in cells: the frame of an alpha or number field
** covers the field's cells (__textrect), an alpha field's text is clipped
** to them, a number's digits stand right-aligned in them one by one, and
** the frame grows only where digits wider than the cells need it. A text
** run is laid out first (where each character stands, in which font) and
** then drawn; the marked part of a field and the caret in a field use the
** same layout, so they stand exactly on the field's characters.
**
** Painting keeps no state: it saves the text output state and the
** current level and restores both.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/program.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {
int font_brei = 8;
int font_hoe = 15;
}

namespace zolm {

/* The control-character table: characters 1..31 as they are shown and
** printed (stored texts keep umlauts, sharp s and box characters so). */
const unsigned char steuerzeichen_tabelle[32] = {0,   142, 153, 154, 132, 148, 129, 179, 196, 218, 10,
                                                 192, 191, 204, 217, 195, 180, 194, 193, 197, 186, 205,
                                                 201, 200, 187, 188, 26,  185, 203, 202, 225, 206};


extern int blink_laeuft; /* events.cpp: timer 1 runs */

int blink_phase_jetzt() { return blink_laeuft ? blink_phase : 1; }

int text_unterdrueckt = 0;

}  // namespace zolm

namespace {

HDC g_paint_dc = nullptr;

int markierung_zeichnen(HDC dc, HWND w, int level, double row, double col, const char* text, int von, int bis,
                        COLORREF hg, COLORREF vg);

/* ---------------------------------------------------------------- standard colours */

struct Standardfarben {
  bool gebaut = false;
  COLORREF farbe[6] = {};
  HBRUSH pinsel[9] = {};
  HPEN stift[5] = {};
};
Standardfarben g_std;

COLORREF einstellung_oder(int n, COLORREF sonst) {
  const int* e = farbeinstellungen[n];
  if (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) return RGB(e[0], e[1], e[2]);
  return sonst;
}

void standard_bauen() {
  if (g_std.gebaut) return;
  const bool look = standard_look() != 0;
  const COLORREF grau = RGB(192, 192, 192);
  g_std.farbe[0] = einstellung_oder(6, look ? grau : GetSysColor(COLOR_APPWORKSPACE));
  g_std.farbe[1] = einstellung_oder(7, look ? grau : GetSysColor(COLOR_WINDOW));
  g_std.farbe[2] = einstellung_oder(4, GetSysColor(COLOR_BACKGROUND));
  g_std.farbe[3] = GetSysColor(COLOR_HIGHLIGHTTEXT);
  g_std.farbe[4] = einstellung_oder(5, GetSysColor(COLOR_HIGHLIGHT));
  g_std.farbe[5] = look ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
  for (int i = 0; i < 6; ++i) g_std.pinsel[i] = CreateSolidBrush(g_std.farbe[i]);
  g_std.pinsel[6] = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
  g_std.pinsel[7] = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  g_std.pinsel[8] = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  g_std.stift[STIFT_HELL] = CreatePen(PS_SOLID, 1, look ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNHIGHLIGHT));
  g_std.stift[STIFT_DUNKEL] = CreatePen(PS_SOLID, 1, look ? RGB(128, 128, 128) : GetSysColor(COLOR_BTNSHADOW));
  g_std.stift[STIFT_TEXT] = CreatePen(PS_SOLID, 1, look ? RGB(0, 0, 0) : GetSysColor(COLOR_WINDOWTEXT));
  g_std.stift[STIFT_GRAU] = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  g_std.stift[STIFT_HILITE] = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
  g_std.gebaut = true;
}

/* ---------------------------------------------------------------- small helpers */

int runden(double v) {
  double t = std::trunc(v);
  if (v - t >= 0.5) t += 1;
  return static_cast<int>(t);
}

void versatz(int level, int* dx, int* dy) {
  *dx = *dy = 0;
  if (level != 0) return;
  __cb_offset(1, dy, dx);
}

void rechteck_fuellen(HDC dc, RECT r, HBRUSH b, int level) {
  if (!b) return;
  if (level == 0) __rect_offset(-1, &r);
  FillRect(dc, &r, b);
}

void farbe_fuellen(HDC dc, RECT r, COLORREF c, int level) {
  HBRUSH b = CreateSolidBrush(c);
  rechteck_fuellen(dc, r, b, level);
  DeleteObject(b);
}

bool rgb_gesetzt(const int* c) { return c[0] >= 0 && c[1] >= 0 && c[2] >= 0; }

int attribut_hg(int attr) { return (attr >> 4) & 7; }
int attribut_vg(int attr) { return attr & 15; }

const unsigned char* kSteuer = steuerzeichen_tabelle;

unsigned char gezeigt(unsigned char c) {
  if (tz.steuergrafik && c >= 1 && c <= 31) return kSteuer[c];
  return c;
}

HWND fenster_oder(HWND w, int level) { return w ? w : ebene_fenster(level); }

RECT client(HWND w) {
  RECT r{0, 0, 0, 0};
  if (w) GetClientRect(w, &r);
  return r;
}

/* The current text colour as a pen of width 1 (box-drawing characters). */
struct TextStift {
  HDC dc;
  HPEN stift;
  HGDIOBJ alt;
  explicit TextStift(HDC d) : dc(d) {
    stift = CreatePen(PS_SOLID, 1, GetTextColor(d));
    alt = SelectObject(d, stift);
  }
  ~TextStift() {
    SelectObject(dc, alt);
    DeleteObject(stift);
  }
};

/* ---------------------------------------------------------------- segments */

enum Segmentart { SEG_TEXT, SEG_SYMBOL, SEG_BOX };
struct Segment {
  int start, ende; /* [start, ende) in the text */
  Segmentart art;
};

/* The segments of a text, into out (emptied first; a buffer that painting
** reuses, so that laying a run out allocates nothing in the common case). */
void segmente(const std::string& t, std::vector<Segment>& out) {
  out.clear();
  const int n = static_cast<int>(t.size());
  auto klasse = [&](int i) { return i < n ? __zeichenklasse(static_cast<unsigned char>(t[i])) : -1; };
  int i = 0;
  bool einzel = false;
  while (i < n) {
    int start = i;
    Segmentart art = SEG_TEXT;
    for (;;) {
      const int k = klasse(i);
      const bool hat = i > start;
      if (k == 0 || k == 2) einzel = false;
      if (k == 3 || k == 4) {
        if (hat && !einzel) break; /* ends before this character */
        einzel = true;
        art = k == 4 ? SEG_BOX : SEG_SYMBOL;
        ++i;
        break;
      }
      if (tz.raster && k == 1 && klasse(i + 1) == 1) {
        if (!einzel && i - start >= 2) break;
        einzel = true;
        ++i;
        break;
      }
      if (tz.raster && !tz.numerisch && t[i] == ' ' && i + 1 < n && t[i + 1] == ' ' && hat) break;
      ++i;
      if (einzel) break;
      if (klasse(i) == 4) break;
      if (i >= n) break;
    }
    if (i > start) out.push_back(Segment{start, i, art});
    else ++i;
    /* blanks after a segment are skipped */
    while (i < n && t[i] == ' ' && !out.empty()) ++i;
  }
}

/* ---------------------------------------------------------------- shapes */

HWND aktuelles_fenster() { return ebene_fenster(wtiefe); }

RECT form_rechteck(const ZEICHENELEM* e, int level) {
  return RECT{__spalte_pix(e->spalte, level), __zeile_pix(e->zeile, level), __spalte_pix(e->vierte, level),
              __zeile_pix(e->dritte, level)};
}

void invalidieren(HWND w, RECT r, int level) {
  if (level == 0) __rect_offset(-1, &r);
  if (w) InvalidateRect(w, &r, FALSE);
}

void polygon_punkte(const char* text, std::vector<POINT>& p, int level) {
  const char* s = text;
  while (*s && p.size() < 1024) {
    char* ende = nullptr;
    double r = std::strtod(s, &ende);
    if (ende == s) break;
    s = ende;
    if (*s == ',') ++s;
    double c = std::strtod(s, &ende);
    if (ende == s) break;
    s = ende;
    p.push_back(POINT{__spalte_pix(c, level), __zeile_pix(r, level)});
    while (*s == ';' || *s == ' ') ++s;
  }
}

void form_malen(HDC dc, HWND w, int level, ZEICHENELEM* e) {
  const TEXTZUSTAND& z = e->z;
  const bool loeschen = !rgb_gesetzt(z.text_rgb);
  const COLORREF farbe = loeschen ? 0 : RGB(z.text_rgb[0], z.text_rgb[1], z.text_rgb[2]);
  int dx, dy;
  versatz(level, &dx, &dy);
  switch (e->art) {
    case '3': {
      RECT r = form_rechteck(e, level);
      if (loeschen) return invalidieren(w, r, level);
      farbe_fuellen(dc, r, farbe, level);
      break;
    }
    case '8': {
      RECT r = form_rechteck(e, level);
      if (loeschen || !rgb_gesetzt(z.hg_rgb)) return invalidieren(w, r, level);
      if (level == 0) __rect_offset(-1, &r);
      __verlauf(dc, r.left, r.top, r.right, r.bottom, -1, z.text_rgb[0], z.text_rgb[1], z.text_rgb[2],
                z.hg_rgb[0], z.hg_rgb[1], z.hg_rgb[2], z.boxzeichen_aus);
      break;
    }
    case '2': {
      RECT r = form_rechteck(e, level);
      const int breite = std::max(1, z.feldstil);
      if (loeschen) {
        RECT u{std::min(r.left, r.right) - 1, std::min(r.top, r.bottom) - 1, std::max(r.left, r.right) + breite,
               std::max(r.top, r.bottom) + breite};
        return invalidieren(w, u, level);
      }
      HPEN p = CreatePen(PS_SOLID, breite, farbe);
      HGDIOBJ alt = SelectObject(dc, p);
      __moveto(level, dc, r.left, r.top);
      __lineto(level, dc, r.right, r.bottom);
      SelectObject(dc, alt);
      DeleteObject(p);
      break;
    }
    case '7': {
      const int cx = __spalte_pix(e->spalte, level) - dx, cy = __zeile_pix(e->zeile, level) - dy;
      const int rad = static_cast<int>(e->dritte * font_brei);
      RECT r{cx - rad, cy - rad, cx + rad, cy + rad};
      if (loeschen) {
        RECT u{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        if (w) InvalidateRect(w, &u, FALSE);
        return;
      }
      HPEN p = CreatePen(PS_SOLID, std::max(1, z.feldstil), farbe);
      HBRUSH b = e->vierte != 0 ? CreateSolidBrush(farbe) : nullptr;
      HGDIOBJ ap = SelectObject(dc, p);
      HGDIOBJ ab = SelectObject(dc, b ? static_cast<HGDIOBJ>(b) : GetStockObject(NULL_BRUSH));
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, ap);
      SelectObject(dc, ab);
      DeleteObject(p);
      if (b) DeleteObject(b);
      break;
    }
    case '9': {
      std::vector<POINT> p;
      polygon_punkte(e->text, p, level);
      if (p.empty()) return;
      for (POINT& q : p) {
        q.x -= dx;
        q.y -= dy;
      }
      if (loeschen) {
        RECT u{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const POINT& q : p) {
          u.left = std::min(u.left, q.x);
          u.top = std::min(u.top, q.y);
          u.right = std::max(u.right, q.x + 1);
          u.bottom = std::max(u.bottom, q.y + 1);
        }
        if (w) InvalidateRect(w, &u, FALSE);
        return;
      }
      const int breite = e->spalte <= 0 ? 1 : static_cast<int>(e->spalte);
      HPEN pen = CreatePen(PS_SOLID, breite, farbe);
      HBRUSH b = e->zeile != 0 ? CreateSolidBrush(farbe) : nullptr;
      HGDIOBJ ap = SelectObject(dc, pen);
      HGDIOBJ ab = SelectObject(dc, b ? static_cast<HGDIOBJ>(b) : GetStockObject(NULL_BRUSH));
      Polygon(dc, p.data(), static_cast<int>(p.size()));
      SelectObject(dc, ap);
      SelectObject(dc, ab);
      DeleteObject(pen);
      if (b) DeleteObject(b);
      break;
    }
    default:
      break;
  }
}

/* Records a shape with the colours set into the state and draws it. */
int form_aufnehmen(char art, double row, double col, double third, double fourth, const char* text,
                   int feldstil, const int* rgb1, const int* rgb2, int modus) {
  const TEXTZUSTAND alt = tz;
  for (int i = 0; i < 3; ++i) {
    tz.text_rgb[i] = rgb1[i];
    if (rgb2) tz.hg_rgb[i] = rgb2[i];
  }
  if (feldstil >= 0) tz.feldstil = feldstil;
  if (rgb2) tz.boxzeichen_aus = modus;
  __gliste(art, row, col, third, fourth, text, nullptr);
  HWND w = aktuelles_fenster();
  if (!zeichnen_aus && w) {
    ZEICHENELEM e;
    e.art = art;
    e.zeile = row;
    e.spalte = col;
    e.dritte = third;
    e.vierte = fourth;
    e.z = tz;
    e.ebene = wtiefe;
    e.text = const_cast<char*>(text);
    HDC dc = GetDC(w);
    form_malen(dc, w, wtiefe, &e);
    ReleaseDC(w, dc);
    e.text = nullptr;
  }
  tz = alt;
  return 1;
}

}  // namespace

namespace zolm {

HDC paint_dc() { return g_paint_dc; }

HWND ebene_fenster(int level) {
  if (level <= 0) return haupt_hwnd;
  if (level >= kLevels) return nullptr;
  return wlevel[level].hwnd;
}

COLORREF std_farbe(int n) {
  standard_bauen();
  return g_std.farbe[std::clamp(n, 0, 5)];
}

HBRUSH std_pinsel(int n) {
  standard_bauen();
  return g_std.pinsel[std::clamp(n, 0, 8)];
}

HPEN std_stift(int n) {
  standard_bauen();
  return g_std.stift[std::clamp(n, 0, 4)];
}

void standardfarben_frei() {
  for (HBRUSH& b : g_std.pinsel) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
  for (HPEN& p : g_std.stift) {
    if (p) DeleteObject(p);
    p = nullptr;
  }
  g_std.gebaut = false;
}

void standardfarben_neu() { standardfarben_frei(); }

HBRUSH hintergrund_pinsel(int level) {
  const Level& lv = wlevel[std::clamp(level, 0, kLevels - 1)];
  const bool standard = (lv.farbe & 16) != 0;
  if (level == 0) return standard ? std_pinsel(0) : palette_pinsel(win_standard_farbe);
  if (standard) return lv.tab_control ? std_pinsel(7) : std_pinsel(1);
  ZListe* l = zliste(level);
  int hg = l && l->cls_hg >= 0 ? l->cls_hg : -1;
  if (hg < 0) {
    int fg = 0;
    farbpaar(lv.farbe & 15, &fg, &hg);
  }
  return palette_pinsel(hg & 15);
}

bool hintergrund_malen(HDC dc, HWND w, int level, const RECT& r) {
  if (!dc || level < 0 || level >= kLevels) return false;
  w = fenster_oder(w, level);
  const Level& lv = wlevel[level];
  RECT flaeche = client(w);
  if (level == 0) {
    flaeche.top += leiste_hoehe;
    flaeche.bottom -= status_hoehe;
  }
  RECT teil;
  if (!IntersectRect(&teil, &flaeche, &r)) return false;
  const int gesichert = SaveDC(dc);
  IntersectClipRect(dc, teil.left, teil.top, teil.right, teil.bottom);
  const int* v = verlauf[level == 0 ? 0 : 1];
  const bool gradient = (level == 0 || !lv.fester_rahmen) &&
                        __verlauf(dc, flaeche.left, flaeche.top, flaeche.right, flaeche.bottom, level, v[0], v[1],
                                  v[2], v[3], v[4], v[5], v[6]);
  if (gradient) {
    /* drawn */
  } else if (level == 0) {
    FillRect(dc, &teil, window_ready && !(lv.farbe & 16) ? palette_pinsel(win_standard_farbe) : std_pinsel(0));
  } else if (lv.tab_control == 2 && lv.tab_eltern == 0) {
    FillRect(dc, &teil, (wlevel[0].farbe & 16) ? std_pinsel(0) : palette_pinsel(win_standard_farbe));
  } else if (lv.tab_control == 1) {
    if ((lv.farbe & 16) || !graphics_services.level_paint(level - 1, dc, &flaeche))
      FillRect(dc, &teil, std_pinsel(7));
  } else if (rgb_gesetzt(lv.hintergrund)) {
    __level_farbe(dc, &teil, level);
  } else {
    FillRect(dc, &teil, hintergrund_pinsel(level));
  }
  if (gesichert > 0) RestoreDC(dc, gesichert);
  return gradient;
}

void bilder_malen(HDC dc, HWND w, int level, const RECT& r) {
  w = fenster_oder(w, level);
  if (ZListe* l = zliste(level)) {
    for (ZEICHENELEM* e = l->kopf->next; e; e = e->next) {
      if (e->art == '6') element_malen(dc, w, level, e, &r);
    }
  }
  graphics_services.pictures_paint(w, dc, &r, font_hoe, font_brei);
}

void text_malen(HDC dc, HWND w, int level, double row, double col, const char* text, int len,
                int blink_phase) {
  if (!text || len <= 0) return;
  w = fenster_oder(w, level);
  const int zeichnen = tz.blinken && blink_phase == 0 ? 0 : 1;
  bool boxen = false;
  for (int i = 0; i < len && !boxen; ++i) boxen = __is_boxchar(static_cast<unsigned char>(text[i])) != 0;
  if (!boxen) {
    __textlauf(dc, w, row, col, text, level, zeichnen);
    return;
  }
  const TEXTZUSTAND s = tz;
  std::string t(text, static_cast<size_t>(len));
  for (char& c : t) {
    if (__is_boxchar(static_cast<unsigned char>(c))) c = ' ';
  }
  __textlauf(dc, w, row, col, t.c_str(), level, zeichnen);
  for (int i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    tz = s;
    if (!__is_boxchar(c)) continue;
    tz.feldstil = 0;
    tz.eingerueckt = 0;
    const char eins[2] = {static_cast<char>(c), 0};
    __textlauf(dc, w, row, col + i, eins, level, zeichnen);
  }
  tz = s;
}

/* Paints a text item in its state: the text, then the marked characters
** it keeps (not in the dark phase of a blinking text, nor while texts are
** suppressed). */
void text_element_malen(HDC dc, HWND w, int level, ZEICHENELEM* e, int blink_phase) {
  text_malen(dc, w, level, e->zeile, e->spalte, e->text, e->laenge, blink_phase);
  if (e->mark_bis <= e->mark_von || (e->z.blinken && blink_phase == 0) || text_unterdrueckt) return;
  __attr_aus_zeichen(e);
  wtiefe = level;
  w = fenster_oder(w, level);
  const bool caret = caret_gezeigt && w;
  if (caret) HideCaret(w);
  markierung_zeichnen(dc, w, level, e->zeile, e->spalte, e->text, e->mark_von, e->mark_bis, e->mark_hg, e->mark_vg);
  if (caret) ShowCaret(w);
}

void element_malen(HDC dc, HWND w, int level, ZEICHENELEM* e, const RECT* update) {
  switch (e->art) {
    case '2':
    case '3':
    case '7':
    case '8':
    case '9':
      form_malen(dc, w, level, e);
      break;
    case '5':
      __attr_aus_zeichen(e);
      wtiefe = level;
      mask_services.box_malen(e->objekt);
      break;
    case '6':
      if (e->dritte != 0 && e->vierte != 0 && update) {
        RECT r = form_rechteck(e, level), x;
        if (level == 0) __rect_offset(-1, &r);
        if (!IntersectRect(&x, &r, update)) break;
      }
      graphics_services.picture_paint(e->text, e->zeile, e->spalte, w, dc, update, font_hoe, font_brei);
      break;
    case '1': {
      __attr_aus_zeichen(e);
      wtiefe = level;
      if (tz.winkel == 0 && update) {
        const RECT cr = client(w);
        int dx, dy;
        versatz(level, &dx, &dy);
        RECT r;
        r.top = __zeile_pix(e->zeile, level);
        if (tz.groesse >= 0) {
          r.bottom = r.top + font_hoe * tz.groesse / 100 + 1;
        } else {
          r.bottom = r.top + font_zeilenhoehe(dc, tz.font, tz.groesse);
        }
        if (tz.rechts) {
          r.left = cr.left;
          r.right = __spalte_pix(e->spalte, level) + font_brei;
        } else {
          r.left = __spalte_pix(e->spalte, level) - font_brei;
          r.right = cr.right + dx;
        }
        /* The update rectangle is the bounding box of the update region,
        ** which a paint stretches to the client origin: a text outside the
        ** region itself would be laid out only to be clipped away. */
        if (!RectVisible(dc, &r)) break;
        OffsetRect(&r, -dx, -dy);
        RECT x;
        if (!IntersectRect(&x, &r, update)) break;
      }
      text_element_malen(dc, w, level, e, blink_phase_jetzt());
      break;
    }
    default:
      break;
  }
}

/* Redraws the blinking texts of a level in the blink phase; the count. */
int blink_zeichnen(int level, int phase) {
  ZListe* l = zliste(level);
  HWND w = ebene_fenster(level);
  if (!l || !l->blinkende || !w) return 0;
  const TEXTZUSTAND s = tz;
  const int alt = wtiefe;
  int n = 0;
  HDC dc = GetDC(w);
  for (ZEICHENELEM* e = l->kopf->next; e; e = e->next) {
    if (!e->z.blinken || e->art != '1') continue;
    ++n;
    __attr_aus_zeichen(e);
    wtiefe = level;
    text_element_malen(dc, w, level, e, phase);
  }
  ReleaseDC(w, dc);
  tz = s;
  wtiefe = alt;
  return n;
}

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- coordinates */

int __zeile_pix(double row, int level) {
  if (font_hoe == 0 || font_brei == 0) __fontmass(gr_fieldfont);
  double y = (row - 1) * (font_hoe + 1);
  if (level == 0) y += leiste_hoehe + 1;
  return runden(y);
}

int __spalte_pix(double col, int level) {
  if (font_hoe == 0 || font_brei == 0) __fontmass(gr_fieldfont);
  double x = (col - 1) * font_brei;
  if (level == 0) x += zentrier_x;
  return runden(x);
}

int __rect_offset(int sign, RECT* r) {
  if (!r) return 1;
  int v = 0, h = 0;
  __cb_offset(1, &v, &h);
  r->left += sign * h;
  r->right += sign * h;
  r->top += sign * v;
  r->bottom += sign * v;
  return 1;
}

int __moveto(int flag, HDC dc, int x, int y) {
  int v = 0, h = 0;
  if (flag == 0) __cb_offset(1, &v, &h);
  return MoveToEx(dc, x - h, y - v, nullptr);
}

int __lineto(int flag, HDC dc, int x, int y) {
  int v = 0, h = 0;
  if (flag == 0) __cb_offset(1, &v, &h);
  return LineTo(dc, x - h, y - v);
}

/* ---------------------------------------------------------------- colours */

int __farbpaar(HDC dc, int fg, int bg) {
  if (fg < 0 || fg > 15 || bg < 0 || bg > 15) return 1;
  SetTextColor(dc, RGB(palette[fg][0], palette[fg][1], palette[fg][2]));
  SetBkColor(dc, RGB(palette[bg][0], palette[bg][1], palette[bg][2]));
  tz.text_rgb[0] = tz.text_rgb[1] = tz.text_rgb[2] = -1;
  return 1;
}

int __attrib(HDC dc, int pair) {
  int fg = 0, bg = 0;
  farbpaar(pair >= 2 && pair <= 9 ? pair : 1, &fg, &bg);
  if (dc) __farbpaar(dc, fg, bg);
  tz.attribut = (bg << 4) | (fg & 15) | (fg > 15 ? 128 : 0);
  return 1;
}

int __level_farbe(HDC dc, RECT* r, int level) {
  if (!r || level < 0 || level >= kLevels) return 1;
  const int* c = wlevel[level].hintergrund;
  if (rgb_gesetzt(c)) farbe_fuellen(dc, *r, RGB(c[0], c[1], c[2]), level);
  return 1;
}

int __verlauf(HDC dc, int left, int top, int right, int bottom, int level, int r1, int g1, int b1,
              int r2, int g2, int b2, int mode) {
  if (r1 < 0 || g1 < 0 || b1 < 0 || r2 < 0 || g2 < 0 || b2 < 0) return 0;
  if (level >= 0 && level < kLevels && wlevel[level].tab_control != 0) return 0;
  auto v = [](int x, int y, int r, int g, int b) {
    return TRIVERTEX{x, y, static_cast<COLOR16>(r << 8), static_cast<COLOR16>(g << 8),
                     static_cast<COLOR16>(b << 8), 0};
  };
  const int rm = (r1 + r2) / 2, gm = (g1 + g2) / 2, bm = (b1 + b2) / 2;
  if (mode == 1 || mode == 2) {
    TRIVERTEX t[2] = {v(left, top, r1, g1, b1), v(right, bottom, r2, g2, b2)};
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, t, 2, &gr, 1, mode == 1 ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    return 1;
  }
  TRIVERTEX t[4];
  if (mode == 3) {
    t[0] = v(right, top, r1, g1, b1);
    t[1] = v(left, bottom, r2, g2, b2);
    t[2] = v(left, top, rm, gm, bm);
    t[3] = v(right, bottom, rm, gm, bm);
  } else {
    t[0] = v(left, top, r1, g1, b1);
    t[1] = v(right, bottom, r2, g2, b2);
    t[2] = v(right, top, rm, gm, bm);
    t[3] = v(left, bottom, rm, gm, bm);
  }
  GRADIENT_TRIANGLE tri[2] = {{0, 1, 2}, {0, 1, 3}};
  GradientFill(dc, t, 4, tri, 2, GRADIENT_FILL_TRIANGLE);
  return 1;
}

/* ---------------------------------------------------------------- characters */

int __is_boxchar(int c) {
  if (tz.boxzeichen_aus) return 0;
  c &= 255;
  if (c >= 179 && c <= 218) return 1;
  return (c >= 7 && c <= 29) || c == 31 ? 1 : 0;
}

int __symbolzeichen(char* c) {
  if (!c) return 0;
  static const unsigned char kVon[] = {3,   4,   5,   6,   24,  25,  26,  27,  29,  224, 226, 227,
                                       228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 240,
                                       241, 242, 246, 247, 248, 249, 250, 251};
  static const unsigned char kNach[] = {169, 168, 167, 170, 173, 175, 174, 172, 171, 97,  71,  112,
                                        229, 115, 109, 116, 70,  113, 87,  100, 165, 198, 206, 186,
                                        177, 179, 184, 187, 176, 183, 215, 214};
  const unsigned char z = static_cast<unsigned char>(*c);
  if (z > 29 && program_ansi() == 1) return 0;
  for (size_t i = 0; i < sizeof kVon; ++i) {
    if (kVon[i] == z) {
      *c = static_cast<char>(kNach[i]);
      return 1;
    }
  }
  return 0;
}

int __zeichenklasse(int c) {
  c &= 255;
  if (c == ' ') return 2;
  if (c == '-' || c == '.' || c == ':' || c == '=' || c == '_') return 1;
  if (c >= 179 && c <= 218) return tz.boxzeichen_aus ? 0 : 4;
  if (c == 129 || c == 132 || c == 142 || c == 148 || c == 153 || c == 154 || c == 225) return 0;
  if (c < 32 || c >= 128) {
    if (c >= 224 && program_ansi() != 1) return 3;
    return win::oem_to_ansi(static_cast<unsigned char>(c)) > 32 ? 0 : 3;
  }
  return 0;
}

/* ---------------------------------------------------------------- frames */

int __kasten(int level, HDC dc, HWND w, RECT* r, RECT* gap) {
  if (!r) return 1;
  RECT cr = client(fenster_oder(w, level));
  int dx = 0, dy = 0;
  versatz(level, &dx, &dy);
  const int rechts = std::min<int>(r->right, cr.right - 1 + dx);
  const int unten = r->bottom - 1;
  __moveto(level, dc, r->left, r->top);
  if (gap && gap->left < gap->right) {
    __lineto(level, dc, gap->left, r->top);
    __moveto(level, dc, gap->right, r->top);
  }
  __lineto(level, dc, rechts, r->top);
  __lineto(level, dc, rechts, unten);
  __lineto(level, dc, r->left, unten);
  __lineto(level, dc, r->left, r->top);
  return 1;
}

int __zellen(HDC dc, HWND w, RECT* r, RECT* gap, int style, int level, int mode) {
  if (!r) return 1;
  w = fenster_oder(w, level);
  if (mode == 0 && tz.eingerueckt && !tz.box_hg) {
    r->top += 3;
    r->bottom -= 2;
  }
  if (mode == 0 && (style == 1 || style == 9)) r->bottom -= 1;
  RECT s = *r;
  const RECT cr = client(w);
  if (gr_fontheight <= 0 && s.right >= cr.right) {
    s.right = cr.right - 1;
  } else if (tz.schmal) {
    s.right -= 3;
  }
  if (mode == 0 && tz.schmal && s.left != 0) s.left += 2;
  const bool std_farben = tz.standard != 0;
  const bool normal = !tz.ueberschrift && !tz.markiert;
  const int hg = attribut_hg(tz.attribut);
  const bool tab = level >= 0 && level < kLevels && wlevel[level].tab_control != 0;
  if (mode == 0 || mode == 1) {
    if (rgb_gesetzt(tz.hg_rgb)) {
      farbe_fuellen(dc, s, RGB(tz.hg_rgb[0], tz.hg_rgb[1], tz.hg_rgb[2]), level);
    } else {
      HBRUSH b;
      if ((style == 10 || style == 11) && normal) {
        b = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
      } else if (std_farben) {
        if ((style == 0 || style == 9 || style == 12) && normal) {
          b = tab ? std_pinsel(7) : level == 0 ? std_pinsel(0) : std_pinsel(1);
        } else if (tz.markiert) {
          b = std_pinsel(2);
        } else if (tz.ueberschrift) {
          b = std_pinsel(4);
        } else if (style == 8) {
          b = standard_look() ? std_pinsel(5) : std_pinsel(1);
        } else {
          b = style > 0 ? std_pinsel(5) : std_pinsel(level == 0 ? 0 : 1);
        }
      } else if (style == 12 && normal) {
        b = level == 0 ? std_pinsel(0) : std_pinsel(1);
      } else if (hg == 0 || (hg == 7 && style > 1)) {
        b = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
      } else {
        b = palette_pinsel(hg);
      }
      rechteck_fuellen(dc, s, b, level);
    }
  }
  if ((mode == 0 || mode == 2) && !tz.eingerueckt) {
    HPEN L = std_farben ? std_stift(STIFT_HELL) : palette_stift_hell(hg);
    HPEN D = std_farben ? std_stift(STIFT_DUNKEL) : palette_stift_dunkel(hg);
    HPEN weiss = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    HPEN schwarz = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HPEN grau = std_stift(STIFT_GRAU);
    const int B = mode == 0 ? s.bottom - 1 : s.bottom;
    const int li = s.left, ob = s.top, re = s.right;
    HGDIOBJ alt_stift = SelectObject(dc, schwarz);
    HGDIOBJ alt_pinsel = SelectObject(dc, GetStockObject(NULL_BRUSH));
    auto linie = [&](HPEN p, std::initializer_list<POINT> pts) {
      SelectObject(dc, p);
      auto it = pts.begin();
      __moveto(level, dc, it->x, it->y);
      for (++it; it != pts.end(); ++it) __lineto(level, dc, it->x, it->y);
    };
    auto rechteck = [&](HPEN p, int l, int t, int rr, int bb) {
      linie(p, {{l, t}, {rr - 1, t}, {rr - 1, bb - 1}, {l, bb - 1}, {l, t}});
    };
    bool umriss = !(style == 0 || style == 6 || style == 7 || style == 8 || style == 10 || style == 11 ||
                    style == 12 || style == 14 || style == 15);
    if (mode == 2 && (style == 6 || style == 7 || style == 14 || style == 15)) umriss = true;
    switch (style) {
      case 2:
        linie(L, {{li + 1, B - 1}, {li + 1, ob + 1}, {re, ob + 1}});
        linie(D, {{li + 1, B}, {re - 1, B}, {re - 1, ob + 1}});
        break;
      case 3:
      case 4: {
        HPEN p = style == 3 ? D : L;
        linie(p, {{li + 1, B}, {li + 1, ob + 1}, {re, ob + 1}});
        rechteck(p, li, ob, re, B);
        break;
      }
      case 5:
        linie(D, {{li + 1, B}, {li + 1, ob + 1}, {re, ob + 1}});
        linie(L, {{li + 1, B}, {re - 1, B}, {re - 1, ob}});
        if (std_farben) linie(L, {{li + 2, B - 1}, {re - 1, B - 1}});
        break;
      case 6:
        rechteck(D, li + 1, ob + 1, re - 1, B - 1);
        break;
      case 7:
        rechteck(std_farben ? L : palette_stift_hell(hg), li + 1, ob + 1, re - 1, B - 1);
        break;
      case 8: {
        /* sunken edge: shadow and highlight outside, black and face inside */
        HPEN schatten = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN licht = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HPEN flaeche = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
        linie(schatten, {{li, B}, {li, ob}, {re, ob}});
        linie(licht, {{li, B}, {re - 1, B}, {re - 1, ob - 1}});
        linie(schwarz, {{li + 1, B - 1}, {li + 1, ob + 1}, {re - 1, ob + 1}});
        linie(flaeche, {{li + 1, B - 1}, {re - 2, B - 1}, {re - 2, ob}});
        SelectObject(dc, schwarz);
        DeleteObject(schatten);
        DeleteObject(licht);
        DeleteObject(flaeche);
        break;
      }
      case 10:
        linie(weiss, {{li, B}, {li, ob}, {re, ob}});
        linie(grau, {{re - 1, ob}, {re - 1, B}, {li - 1, B}});
        break;
      case 11:
        linie(grau, {{li, B}, {li, ob}, {re, ob}});
        linie(weiss, {{re - 1, ob}, {re - 1, B}, {li - 1, B}});
        break;
      case 12:
        rechteck(grau, li, ob, re - 1, B);
        rechteck(weiss, li + 1, ob + 1, re, B + 1);
        break;
      default:
        break;
    }
    if (umriss) {
      SelectObject(dc, !std_farben && hg == 0 ? weiss : schwarz);
      RECT u{li, ob, re, (mode == 0 && (style == 1 || style == 9)) ? B : B + 1};
      __kasten(level, dc, w, &u, gap);
    }
    SelectObject(dc, alt_stift);
    SelectObject(dc, alt_pinsel);
  }
  return 1;
}

/* ---------------------------------------------------------------- text runs */

}  // extern "C"

namespace {

/* A text run is first laid out, then drawn: the layout says where every
** character of the run stands, so drawing the whole run, drawing a marked
** part of it and placing the caret in it all agree to the pixel. */
enum Stueckart { ST_TEXT, ST_SYMBOL, ST_BOX, ST_LUECKE };

struct Stueck {
  int von = 0, bis = 0;  /* characters [von, bis) of the run's text */
  int x = 0;             /* left edge in the window (scroll offsets applied) */
  int breite = 0;        /* advance in pixels */
  Stueckart art = ST_TEXT;
  char zeichen = 0;      /* a symbol piece: its code in the "Symbol" or OEM font */
  bool symbolfont = false;
  int schmal = 0;        /* > 0: drawn in the state's font narrowed to this width */
  bool klipp = false;    /* drawn clipped to the run's rectangle */
};

struct Lauf {
  std::string t;         /* the text, control characters mapped */
  std::vector<Stueck> stuecke;
  int y = 0;             /* top of the glyphs */
  int x_ende = 0;        /* end of the last piece (window coordinates) */
  bool ende_gilt = true; /* x_ende is the end of the text (not for centred texts) */
  RECT clip{};           /* the run's rectangle in window coordinates */
};

/* Width of an OEM text in the font selected in dc, converted as drawn. */
int ansi_breite(HDC dc, const std::string& oem) {
  if (oem.empty()) return 0;
  std::string a(oem);
  __oemansi(oem.c_str(), a.data());
  SIZE sz{};
  GetTextExtentPoint32A(dc, a.c_str(), static_cast<int>(a.size()), &sz);
  return static_cast<int>(sz.cx);
}

/* Width of part of a piece, in the font the piece is drawn in. */
int stueck_breite(HDC dc, const Stueck& p, const std::string& t, int von, int bis) {
  if (bis <= von) return 0;
  if (p.art != ST_TEXT) return von == p.von && bis == p.bis ? p.breite : 0;
  HFONT alt = p.schmal > 0 ? font_schmal(dc, p.schmal) : nullptr;
  const int b = ansi_breite(dc, t.substr(static_cast<size_t>(von), static_cast<size_t>(bis - von)));
  if (alt) SelectObject(dc, alt);
  return b;
}

/* The rectangle of a text run as __textlauf draws it: the text rectangle,
** the main window's edge columns, the measured end of a text in a
** proportional font, and the two or three pixels a framed run grows to
** each side (kept inside the grid). */
void lauf_rechteck(HDC dc, HWND w, double row, double col, const char* text, int level, RECT* r) {
  __textrect(row, col, level, text, dc, r);
  const int len = static_cast<int>(std::strlen(text));
  if (level == 0 && tz.feldstil == 0 && col == 1 && zentrier_x >= 1) r->left -= 2;
  if (level == 0 && tz.feldstil == 0 && zentrier_x >= 1 && col + len - 1 >= gr_mainsize_x) r->right += 3;
  if (!tz.alpha && !tz.numerisch && !text_unterdrueckt && (!(tz.font & 1) || !feldfont_fest)) {
    __textsegmente(1, w, dc, row, col, text, r, level);
  }
  if (tz.winkel != 0 || !*text) return;
  const bool box = __is_boxchar(gezeigt(static_cast<unsigned char>(text[0]))) != 0;
  if (box || !(tz.feldstil >= 1 || (tz.feldstil == 0 && tz.standard && tz.ueberschrift))) return;
  if (!tz.eingerueckt) {
    const int mehr = tz.feldstil == 0 ? 3 : 2;
    r->left -= mehr;
    r->right += mehr;
  }
  if (r->left < 0) r->left = 0;
  if (level == 0 && r->left < zentrier_x) r->left = zentrier_x;
  if (level == 0 && zentrier_x != 0) r->right = std::min<int>(r->right, zentrier_x + gr_mainsize_x * font_brei);
}

/* An alpha field keeps to its cells: where a proportional font makes its
** text run past the field's right edge (trailing blanks do not count), the
** pieces of the text are narrowed together, each in proportion to its
** width, and laid out again one after the other, so that the whole value
** stays visible. Returns the new end of the run. */
int feld_einpassen(HDC dc, int level, double row, double col, Lauf& l, int x_ende) {
  if (l.stuecke.empty()) return x_ende;
  int dx, dy;
  versatz(level, &dx, &dy);
  RECT zellen;
  __textrect(row, col, level, l.t.c_str(), dc, &zellen);
  const int ende = zellen.right - dx + 1;
  const Stueck& letztes = l.stuecke.back();
  const size_t e = l.t.find_last_not_of(' ');
  int sichtbar_ende = x_ende;
  if (letztes.art == ST_TEXT && e != std::string::npos && static_cast<int>(e) + 1 < letztes.bis) {
    sichtbar_ende = letztes.x + stueck_breite(dc, letztes, l.t, letztes.von, static_cast<int>(e) + 1);
  }
  if (sichtbar_ende <= ende) return x_ende;
  const int start = l.stuecke.front().x;
  int text = 0, rest = 0;
  for (const Stueck& p : l.stuecke) (p.art == ST_TEXT ? text : rest) += p.breite;
  const int raum = ende - start - rest;
  if (text <= 0 || raum < 1) return x_ende;
  int x = start;
  for (Stueck& p : l.stuecke) {
    if (p.art == ST_TEXT) {
      std::string a = l.t.substr(static_cast<size_t>(p.von), static_cast<size_t>(p.bis - p.von));
      __oemansi(a.c_str(), a.data());
      const int ziel = std::max(1, static_cast<int>(static_cast<long long>(p.breite) * raum / text));
      p.schmal = font_einpassen(dc, a.c_str(), static_cast<int>(a.size()), ziel);
      if (p.schmal > 0) p.breite = stueck_breite(dc, p, l.t, p.von, p.bis);
    }
    p.x = x;
    x += p.breite;
  }
  return x;
}

/* Digits one by one, right-aligned in the cells: blanks count as "9" for
** the width, leading blanks advance by a "9". x0 is where the run starts,
** dx the offset of its level. */
void ziffern_anordnen(HDC dc, int level, double col, int x0, int dx, Lauf& l) {
  const std::string& t = l.t;
  const int n = static_cast<int>(t.size());
  std::string neun(t);
  for (char& c : neun) {
    if (c == ' ') c = '9';
  }
  const int tw = ansi_breite(dc, neun);
  const int ende = __spalte_pix(col + static_cast<double>(n), level) - dx;
  int x = x0;
  if (tz.num_ausrichtung == 1 || (tz.num_ausrichtung == 0 && tw < ende - x0)) x = ende - tw;
  if (tz.feldwert[1] == 0) ++x;
  const int neun_b = ansi_breite(dc, "9");
  int i = 0;
  for (; i < n && t[static_cast<size_t>(i)] == ' '; ++i) {
    Stueck p;
    p.von = i;
    p.bis = i + 1;
    p.x = x;
    p.breite = neun_b;
    p.art = ST_LUECKE;
    l.stuecke.push_back(p);
    x += neun_b;
  }
  for (; i < n; ++i) {
    Stueck p;
    p.von = i;
    p.bis = i + 1;
    p.x = x;
    p.breite = ansi_breite(dc, t.substr(static_cast<size_t>(i), 1));
    if (t[static_cast<size_t>(i)] == ' ') p.art = ST_LUECKE;
    l.stuecke.push_back(p);
    x += p.breite;
  }
  l.x_ende = x;
}

/* The pieces of a run from its segments: texts, boxes and symbols (in the
** symbol font), each at its column, or after the piece before it in a
** proportional font; returns where the last piece ends. */
int stuecke_anordnen(HDC dc, int level, double col, int x0, int dx, bool proportional, bool nur_zeichnen, Lauf& l) {
  const std::string& t = l.t;
  static std::vector<Segment> segs;
  segmente(t, segs);
  int x_ende = x0;
  bool nach_symbol = false;
  for (const Segment& sg : segs) {
    const double scol = col + sg.start;
    int x = __spalte_pix(scol, level) - dx;
    if (proportional && (sg.art != SEG_TEXT || nach_symbol) && sg.start > 0) x = x_ende;
    if ((tz.alpha || tz.numerisch) && tz.feldwert[1] == 0) x += 1;
    Stueck p;
    p.von = sg.start;
    p.bis = sg.ende;
    p.x = x;
    if (sg.art == SEG_BOX) {
      p.art = ST_BOX;
      p.breite = font_brei;
      nach_symbol = true;
    } else if (sg.art == SEG_SYMBOL) {
      char z = t[static_cast<size_t>(sg.start)];
      p.symbolfont = __symbolzeichen(&z) != 0;
      p.zeichen = z;
      p.art = ST_SYMBOL;
      HGDIOBJ alt = __font_sel(dc, p.symbolfont ? 13 : 12, tz.groesse, tz.winkel);
      SIZE sz{};
      GetTextExtentPoint32A(dc, &z, 1, &sz);
      SelectObject(dc, alt);
      p.breite = static_cast<int>(sz.cx);
      nach_symbol = true;
    } else {
      p.breite = nur_zeichnen && !proportional
                     ? (sg.ende - sg.start) * font_brei
                     : ansi_breite(dc, t.substr(static_cast<size_t>(sg.start), static_cast<size_t>(sg.ende - sg.start)));
      p.klipp = tz.winkel == 0 && (tz.alpha || tz.feldstil == -1 || tz.feldstil == 15);
      nach_symbol = false;
    }
    l.stuecke.push_back(p);
    x_ende = x + p.breite;
  }
  return x_ende;
}

/* A grid run's text pieces narrowed to the room up to the next piece (see
** anordnen); returns where the run ends. */
int raster_einpassen(HDC dc, int level, double col, int dx, int x_ende, Lauf& l) {
  const std::string& t = l.t;
  const int n = static_cast<int>(t.size());
  for (size_t k = 0; k < l.stuecke.size(); ++k) {
    Stueck& p = l.stuecke[k];
    if (p.art != ST_TEXT) continue;
    const int naechste = k + 1 < l.stuecke.size() ? l.stuecke[k + 1].von : std::max(n, tz.raum);
    const int raum = __spalte_pix(col + naechste, level) - dx - p.x;
    if (p.breite <= raum) continue;
    std::string a = t.substr(static_cast<size_t>(p.von), static_cast<size_t>(p.bis - p.von));
    __oemansi(a.c_str(), a.data());
    p.schmal = font_einpassen(dc, a.c_str(), static_cast<int>(a.size()), raum);
    if (p.schmal > 0) p.breite = stueck_breite(dc, p, t, p.von, p.bis);
    if (k + 1 == l.stuecke.size()) x_ende = p.x + p.breite;
  }
  return x_ende;
}

/* The blanks between the pieces of run l as pieces of their own: not
** drawn, but each has its place, up to the next piece. */
void luecken_einfuegen(HDC dc, int x0, bool proportional, bool nur_zeichnen, Lauf& l) {
  const int n = static_cast<int>(l.t.size());
  static std::vector<Stueck> alle;
  alle.clear();
  const int leer = nur_zeichnen && !proportional ? font_brei : ansi_breite(dc, " ");
  int bei = 0, x_vorher = x0;
  for (size_t k = 0; k <= l.stuecke.size(); ++k) {
    const bool davor = k < l.stuecke.size();
    const int bis = davor ? l.stuecke[k].von : n;
    const int x_nach = davor ? l.stuecke[k].x : 0;
    for (; bei < bis; ++bei) {
      Stueck p;
      p.von = bei;
      p.bis = bei + 1;
      p.x = x_vorher;
      p.breite = leer;
      if (davor) {
        /* the blanks reach the next piece, wherever that starts */
        const int rest = std::max(0, x_nach - x_vorher);
        p.breite = bei + 1 == bis ? rest : std::min(leer, rest);
      }
      p.art = ST_LUECKE;
      alle.push_back(p);
      x_vorher += p.breite;
    }
    if (k < l.stuecke.size()) {
      alle.push_back(l.stuecke[k]);
      bei = l.stuecke[k].bis;
      x_vorher = l.stuecke[k].x + l.stuecke[k].breite;
    }
  }
  l.stuecke.swap(alle);
}

/* Lays a text run out in the current text output state; the state's font
** is selected in dc. r is the run's rectangle (__textrect). A run laid out
** only to be drawn whole (nur_zeichnen) in a fixed-pitch font does not
** measure its text pieces: each stands at its own cell, and its width is
** taken as its cells. */
Lauf& anordnen(HDC dc, HWND w, int level, double row, double col, const char* text, const RECT& r,
               bool nur_zeichnen = false) {
  /* One run is laid out at a time (nothing that lays a run out lays out
  ** another before it is done with it): the run is kept and reused, so that
  ** its buffers stay allocated from one text to the next. */
  static Lauf l;
  l.stuecke.clear();
  l.ende_gilt = true;
  l.y = l.x_ende = 0;
  int dx, dy;
  versatz(level, &dx, &dy);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int fonthoehe = tm.tmHeight + tm.tmExternalLeading;
  l.t = text;
  if (tz.steuergrafik) {
    for (char& c : l.t) c = static_cast<char>(gezeigt(static_cast<unsigned char>(c)));
  }
  const std::string& t = l.t;
  const int n = static_cast<int>(t.size());
  l.y = __zeile_pix(row, level) - dy + 1;
  if (tz.groesse > 0) l.y += (font_hoe * tz.groesse / 100 - fonthoehe - 1) / 2;
  l.clip = r;
  if (level == 0) __rect_offset(-1, &l.clip);
  if (tz.schmal) OffsetRect(&l.clip, -2, 0);
  const bool proportional = !(tz.font & 1) || ((tz.alpha || tz.numerisch) && !feldfont_fest);
  const int x0 = __spalte_pix(col, level) - dx;

  if (tz.feldstil == 14) {
    /* centred in the box, leading blanks dropped */
    const size_t a = t.find_first_not_of(' ');
    Stueck p;
    p.von = a == std::string::npos ? n : static_cast<int>(a);
    p.bis = n;
    p.breite = ansi_breite(dc, t.substr(static_cast<size_t>(p.von)));
    const int half = ((r.right - r.left) - p.breite) / 2;
    p.x = x0 + (half > 0 ? half : 0);
    p.klipp = true;
    if (p.bis > p.von) l.stuecke.push_back(p);
    l.x_ende = p.x + p.breite;
    l.ende_gilt = false;
    return l;
  }

  if (tz.numerisch && !tz.rechts) {
    ziffern_anordnen(dc, level, col, x0, dx, l);
    return l;
  }

  if (tz.rechts) {
    /* ends at the left edge of its column */
    Stueck p;
    p.von = 0;
    p.bis = n;
    p.breite = ansi_breite(dc, t);
    p.x = x0 - p.breite;
    l.stuecke.push_back(p);
    l.x_ende = x0;
    return l;
  }

  int x_ende = stuecke_anordnen(dc, level, col, x0, dx, proportional, nur_zeichnen, l);

  /* Texts placed on the grid (grid split) in a proportional font keep to
  ** their cells: a piece wider than the room up to the next piece is drawn
  ** narrowed. The last piece's room ends where the text's room does: at the
  ** next text or field of its row (the blank cells after a mask text are
  ** its own), at the end of its own cells when nothing says more. */
  if (tz.raster && proportional && !tz.alpha && !tz.numerisch && tz.winkel == 0 &&
      (tz.groesse == 100 || tz.groesse == 0)) {
    x_ende = raster_einpassen(dc, level, col, dx, x_ende, l);
  }

  if (tz.alpha && proportional && tz.winkel == 0 && (tz.groesse == 100 || tz.groesse == 0)) {
    x_ende = feld_einpassen(dc, level, row, col, l, x_ende);
  }

  /* The blanks between pieces: not drawn, but they have their place. */
  bool luecken = false;
  for (size_t k = 0, bei = 0; k <= l.stuecke.size() && !luecken; ++k) {
    const size_t bis = k < l.stuecke.size() ? static_cast<size_t>(l.stuecke[k].von) : static_cast<size_t>(n);
    luecken = bei < bis;
    if (k < l.stuecke.size()) bei = static_cast<size_t>(l.stuecke[k].bis);
  }
  if (!luecken) {
    l.x_ende = x_ende;
    return l;
  }
  luecken_einfuegen(dc, x0, proportional, nur_zeichnen, l);
  l.x_ende = x_ende;
  return l;
}

/* A solid background to fill under a run before its text: the rectangle
** in the window (offsets applied) and its colour. */
struct Grund {
  bool da = false;
  RECT r{};
  COLORREF farbe = 0;
};

/* The one piece of a run that draws anything, when it is a plain text
** piece: its background and its text then go out in one opaque output. */
const Stueck* einziges_textstueck(const Lauf& l) {
  const Stueck* einziges = nullptr;
  for (const Stueck& p : l.stuecke) {
    if (p.art == ST_LUECKE) continue;
    if (einziges || p.art != ST_TEXT || p.klipp) return nullptr;
    einziges = &p;
  }
  return einziges;
}

/* Draws the characters von..bis-1 of a laid-out run in the state's font and
** text colour, on the background g when one is given. */
void lauf_zeichnen(HDC dc, int level, double row, double col, const Lauf& l, int von, int bis,
                   const Grund* g = nullptr) {
  const std::string& t = l.t;
  const Stueck* opak = nullptr;
  if (g && g->da) {
    opak = einziges_textstueck(l);
    if (opak && (von > opak->von || bis < opak->bis)) opak = nullptr;
    if (!opak) {
      HBRUSH b = CreateSolidBrush(g->farbe);
      FillRect(dc, &g->r, b);
      DeleteObject(b);
    }
  }
  for (const Stueck& p : l.stuecke) {
    const int a = std::max(von, p.von), e = std::min(bis, p.bis);
    if (a >= e) continue;
    switch (p.art) {
      case ST_LUECKE:
        break;
      case ST_BOX: {
        TextStift stift(dc);
        __draw_boxchar(level, dc, static_cast<unsigned char>(t[static_cast<size_t>(p.von)]),
                       __spalte_pix(col + p.von, level), __zeile_pix(row, level), font_brei, font_hoe + 1, 1);
        break;
      }
      case ST_SYMBOL: {
        HGDIOBJ alt = __font_sel(dc, p.symbolfont ? 13 : 12, tz.groesse, tz.winkel);
        TextOutA(dc, p.x, l.y + (p.symbolfont ? -2 : 1), &p.zeichen, 1);
        SelectObject(dc, alt);
        break;
      }
      case ST_TEXT: {
        const int x = p.x + stueck_breite(dc, p, t, p.von, a);
        /* the piece in the ANSI code page (short pieces without the heap) */
        char kurz[128];
        std::string lang;
        char* s = kurz;
        const int m = e - a;
        if (m >= static_cast<int>(sizeof kurz)) {
          lang.resize(static_cast<size_t>(m) + 1);
          s = lang.data();
        }
        std::memcpy(s, t.data() + a, static_cast<size_t>(m));
        s[m] = 0;
        __oemansi(s, s);
        HFONT alt = p.schmal > 0 ? font_schmal(dc, p.schmal) : nullptr;
        if (&p == opak) {
          const COLORREF vorher = SetBkColor(dc, g->farbe);
          ExtTextOutA(dc, x, l.y, ETO_OPAQUE, &g->r, s, static_cast<UINT>(m), nullptr);
          SetBkColor(dc, vorher);
        } else if (p.klipp) {
          ExtTextOutA(dc, x, l.y, ETO_CLIPPED, &l.clip, s, static_cast<UINT>(m), nullptr);
        } else {
          TextOutA(dc, x, l.y, s, m);
        }
        if (alt) SelectObject(dc, alt);
        break;
      }
    }
  }
}

/* The pixel span [*x0, *x1) of the characters von..bis-1 of a laid-out run. */
bool lauf_spanne(HDC dc, const Lauf& l, int von, int bis, int* x0, int* x1) {
  bool gefunden = false;
  for (const Stueck& p : l.stuecke) {
    const int a = std::max(von, p.von), e = std::min(bis, p.bis);
    if (a >= e) continue;
    const int li = p.x + stueck_breite(dc, p, l.t, p.von, a);
    const int re = li + stueck_breite(dc, p, l.t, a, e);
    if (!gefunden) {
      *x0 = li;
      *x1 = re;
      gefunden = true;
    } else {
      *x0 = std::min(*x0, li);
      *x1 = std::max(*x1, re);
    }
  }
  return gefunden;
}

/* Draws the characters von..bis-1 of a text run as marked text (see
** text_markieren); nothing is recorded. */
int markierung_zeichnen(HDC dc, HWND w, int level, double row, double col, const char* text, int von, int bis,
                        COLORREF hg, COLORREF vg) {
  if (!dc || !text) return 0;
  const int n = static_cast<int>(std::strlen(text));
  von = std::max(0, von);
  bis = std::min(n, bis);
  if (bis <= von) return 0;
  RECT r;
  lauf_rechteck(dc, w, row, col, text, level, &r);
  HGDIOBJ alt = __font_sel(dc, tz.font, tz.groesse, tz.winkel);
  const Lauf& l = anordnen(dc, w, level, row, col, text, r);
  int x0 = 0, x1 = 0;
  if (!lauf_spanne(dc, l, von, bis, &x0, &x1)) {
    SelectObject(dc, alt);
    return 0;
  }
  int dx, dy;
  versatz(level, &dx, &dy);
  const int y = __zeile_pix(row, level) - dy;
  RECT m{x0, y + 3, x1, y + font_hoe + 1 - 3};
  /* A field's text shows no more than its cells. */
  if (tz.alpha) {
    m.left = std::max(m.left, l.clip.left);
    m.right = std::min(m.right, l.clip.right);
  }
  if (m.right > m.left) {
    HBRUSH b = CreateSolidBrush(hg);
    FillRect(dc, &m, b);
    DeleteObject(b);
  }
  const int alt_modus = SetBkMode(dc, TRANSPARENT);
  const COLORREF alt_farbe = SetTextColor(dc, vg);
  lauf_zeichnen(dc, level, row, col, l, von, bis);
  SetTextColor(dc, alt_farbe);
  SetBkMode(dc, alt_modus);
  SelectObject(dc, alt);
  return 1;
}

}  // namespace

namespace zolm {

int text_zeichen_x(HDC dc, HWND w, int level, double row, double col, const char* text, int pos) {
  w = fenster_oder(w, level);
  const std::string t = text ? text : "";
  const int n = static_cast<int>(t.size());
  RECT r;
  lauf_rechteck(dc, w, row, col, t.c_str(), level, &r);
  HGDIOBJ alt = __font_sel(dc, tz.font, tz.groesse, tz.winkel);
  const Lauf& l = anordnen(dc, w, level, row, col, t.c_str(), r);
  int dx, dy;
  versatz(level, &dx, &dy);
  int x = __spalte_pix(col, level) - dx;
  int x0 = 0, x1 = 0;
  if (n == 0) {
    /* nothing laid out */
  } else if (pos < n && lauf_spanne(dc, l, std::max(0, pos), std::max(0, pos) + 1, &x0, &x1)) {
    x = x0;
  } else if (lauf_spanne(dc, l, n - 1, n, &x0, &x1)) {
    x = x1;
  }
  SelectObject(dc, alt);
  return x;
}

int text_markieren(HDC dc, HWND w, int level, double row, double col, const char* text, int von, int bis,
                   COLORREF hg, COLORREF vg) {
  if (!dc || !text) return 0;
  w = fenster_oder(w, level);
  /* The field's item keeps the mark, so that a repaint of any part of the
  ** field draws it marked as it is on the screen. */
  if (ZEICHENELEM* e = zliste_text(level, row, col, text)) {
    e->mark_von = std::max(0, von);
    e->mark_bis = std::min(e->laenge, bis);
    e->mark_hg = hg;
    e->mark_vg = vg;
  }
  return markierung_zeichnen(dc, w, level, row, col, text, von, bis, hg, vg);
}

}  // namespace zolm

extern "C" {

}  // extern "C"

namespace {

/* __textsegmente with a background that drawing fills under the text. */
int segmente_malen(int measure, HWND w, HDC dc, double row, double col, const char* text, RECT* r, int level,
                   const Grund* g) {
  if (!text || !r) return 1;
  w = fenster_oder(w, level);
  const RECT cr = client(w);
  if (tz.feldstil == -1 && level > 0 && tz.winkel == 0 && r->right >= cr.right - 1) r->right = cr.right - 2;
  int dx, dy;
  versatz(level, &dx, &dy);
  HGDIOBJ alt_font = __font_sel(dc, tz.font, tz.groesse, tz.winkel);
  if (!measure && rgb_gesetzt(tz.text_rgb)) SetTextColor(dc, RGB(tz.text_rgb[0], tz.text_rgb[1], tz.text_rgb[2]));
  if (tz.feldstil == -2) {
    if (!measure && w) {
      RECT u = *r;
      if (level == 0) __rect_offset(-1, &u);
      InvalidateRect(w, &u, FALSE);
    }
    SelectObject(dc, alt_font);
    return 1;
  }
  const Lauf& l = anordnen(dc, w, level, row, col, text, *r, !measure);
  if (measure) {
    if (!(tz.font & 1) && l.ende_gilt) r->right = l.x_ende + dx;
  } else {
    lauf_zeichnen(dc, level, row, col, l, 0, static_cast<int>(l.t.size()), g);
  }
  SelectObject(dc, alt_font);
  return 1;
}

}  // namespace

extern "C" {

int __textsegmente(int measure, HWND w, HDC dc, double row, double col, const char* text, RECT* r,
                   int level) {
  return segmente_malen(measure, w, dc, row, col, text, r, level, nullptr);
}

int __textlauf(HDC dc, HWND w, double row, double col, const char* text, int level, int draw) {
  if (!dc || !text || !*text) return 1;
  w = fenster_oder(w, level);
  const bool caret = caret_gezeigt && w;
  if (caret) HideCaret(w);
  SetBkMode(dc, TRANSPARENT);
  SetMapMode(dc, MM_TEXT);
  /* colours */
  if (!tz.standard) {
    if (!rgb_gesetzt(tz.text_rgb)) {
      const int saved[3] = {tz.text_rgb[0], tz.text_rgb[1], tz.text_rgb[2]};
      __farbpaar(dc, attribut_vg(tz.attribut), attribut_hg(tz.attribut));
      std::memcpy(tz.text_rgb, saved, sizeof saved);
    }
  } else {
    auto schwarz_weiss = [](COLORREF c) {
      return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 383 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    };
    if (tz.ueberschrift) {
      const int* e = farbeinstellungen[5];
      SetTextColor(dc, rgb_gesetzt(e) ? schwarz_weiss(std_farbe(4)) : std_farbe(3));
      SetBkColor(dc, std_farbe(4));
    } else if (tz.markiert) {
      const int* e = farbeinstellungen[4];
      SetTextColor(dc, rgb_gesetzt(e) ? schwarz_weiss(std_farbe(2)) : std_farbe(3));
      SetBkColor(dc, std_farbe(2));
    } else {
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, std_farbe(level == 0 ? 0 : 1));
    }
  }
  RECT r;
  lauf_rechteck(dc, w, row, col, text, level, &r);
  Grund grund;
  RECT grund_rechteck{};
  const unsigned char erstes = gezeigt(static_cast<unsigned char>(text[0]));
  if (tz.winkel == 0) {
    const bool box = __is_boxchar(erstes) != 0;
    if (!box && (tz.feldstil >= 1 || (tz.feldstil == 0 && tz.standard && tz.ueberschrift))) {
      if ((tz.feldstil != 14 && tz.feldstil != 15) || tz.box_hg) {
        __zellen(dc, w, &r, nullptr, tz.feldstil, level, 0);
        if (tz.box_hg && tz.eingerueckt) tz.hg_rgb[0] = tz.hg_rgb[1] = tz.hg_rgb[2] = -1;
      }
    } else if (tz.feldstil >= 0) {
      RECT f = r;
      if (tz.eingerueckt && !tz.box_hg) {
        f.top += 3;
        f.bottom -= 2;
      }
      /* a solid colour goes out with the text (one output for both) */
      grund_rechteck = f;
      if (rgb_gesetzt(tz.hg_rgb)) {
        grund.da = true;
        grund.farbe = RGB(tz.hg_rgb[0], tz.hg_rgb[1], tz.hg_rgb[2]);
      } else if (!tz.standard) {
        if (!box && tz.feldstil != 14 && tz.feldstil != 15) {
          const int n = attribut_hg(tz.attribut);
          grund.da = true;
          grund.farbe = RGB(palette[n][0], palette[n][1], palette[n][2]);
        }
      } else {
        HBRUSH b = tz.markiert ? std_pinsel(2)
                   : tz.ueberschrift ? std_pinsel(4)
                   : (level > 0 && level < kLevels && wlevel[level].tab_control) ? std_pinsel(7)
                   : level > 0 ? std_pinsel(1)
                               : std_pinsel(0);
        rechteck_fuellen(dc, f, b, level);
      }
    }
  }
  if (grund.da) {
    grund.r = grund_rechteck;
    if (level == 0) __rect_offset(-1, &grund.r);
  }
  if (draw && !text_unterdrueckt) {
    segmente_malen(0, w, dc, row, col, text, &r, level, &grund);
  } else if (grund.da) {
    farbe_fuellen(dc, grund_rechteck, grund.farbe, level);
  }
  tz.eingerueckt = 0;
  if (caret) ShowCaret(w);
  return 1;
}

/* ---------------------------------------------------------------- painting a level */

int __wmalen(HWND w, HDC dc, int level, const RECT* update) {
  if (!dc || level < 0 || level >= kLevels) return 1;
  const TEXTZUSTAND gesichert = tz;
  const int alte_ebene = wtiefe;
  HDC alter_dc = g_paint_dc;
  g_paint_dc = dc;
  tz.eingerueckt = 0;
  Level& lv = wlevel[level];
  RECT cr = client(w);
  RECT ganz = update ? *update : cr;
  if (lv.spezial == 0) {
    if (level == 0) {
      wtiefe = 0;
      int sv = 0, sh = 0;
      __cb_offset(1, &sv, &sh);
      RECT leiste{cr.left, cr.top - sv, cr.right, cr.top - sv + leiste_hoehe}, x;
      /* Every paint takes in the pixel at the client origin, which lies in
      ** the bar: the bar is painted when more of it is to be painted. */
      const RECT ohne_ursprung[2] = {{leiste.left + 1, leiste.top, leiste.right, leiste.bottom},
                                     {leiste.left, leiste.top + 1, leiste.left + 1, leiste.bottom}};
      if (leiste_hoehe > 0 && IntersectRect(&x, &leiste, &ganz) &&
          (RectVisible(dc, &ohne_ursprung[0]) || RectVisible(dc, &ohne_ursprung[1]))) {
        __attrib(dc, 5);
        FillRect(dc, &leiste, std_pinsel(7));
        HPEN dunkel = __schatten_stift(GetSysColor(COLOR_BTNFACE), -64, dc);
        HPEN hell = __schatten_stift(GetSysColor(COLOR_BTNFACE), 32, dc);
        HGDIOBJ alt = SelectObject(dc, dunkel);
        MoveToEx(dc, leiste.left, leiste.top, nullptr);
        LineTo(dc, leiste.right, leiste.top);
        MoveToEx(dc, leiste.left, leiste.bottom - 2, nullptr);
        LineTo(dc, leiste.right, leiste.bottom - 2);
        SelectObject(dc, hell);
        MoveToEx(dc, leiste.left + 1, leiste.top + 1, nullptr);
        LineTo(dc, leiste.right - 1, leiste.top + 1);
        LineTo(dc, leiste.right - 1, leiste.bottom - 1);
        LineTo(dc, leiste.left + 1, leiste.bottom - 1);
        LineTo(dc, leiste.left + 1, leiste.top + 1);
        SelectObject(dc, alt);
        DeleteObject(dunkel);
        DeleteObject(hell);
        __leiste_malen(dc, &ganz);
      }
      hintergrund_malen(dc, w, 0, cr);
    } else {
      wtiefe = level;
      __attrib(dc, lv.farbe & 15);
      hintergrund_malen(dc, w, level, cr);
    }
    /* the items */
    ZListe* l = zliste(level);
    if (l) {
      for (ZEICHENELEM* e = l->kopf->next; e; e = e->next) {
        if (e->art == '4') continue;
        element_malen(dc, w, level, e, &ganz);
        tz = gesichert;
        tz.eingerueckt = 0;
        wtiefe = level;
      }
    }
    graphics_services.pictures_paint(w, dc, &ganz, font_hoe, font_brei);
    if (l) {
      for (ZEICHENELEM* e = l->kopf->next; e; e = e->next) {
        if (e->art != '4') continue;
        const int* c = e->z.text_rgb;
        __raster_zeichnen(level, dc, e->zeile, e->spalte, e->z.feldstil, c[0], c[1], c[2]);
      }
    }
    mask_services.boxen_zeigen(0, level);
    graphics_services.grobj_paint(w, dc, font_hoe, font_brei);
    graphics_services.paint_callback(w, dc, &ganz);
  }
  tz = gesichert;
  tz.markiert = 0;
  wtiefe = alte_ebene;
  if (level > 0) {
    int fg = 0, bg = 0;
    farbpaar(lv.farbe & 15, &fg, &bg);
    __farbpaar(dc, fg, bg);
    std::memcpy(tz.text_rgb, gesichert.text_rgb, sizeof tz.text_rgb);
  }
  __caret_wieder();
  if (haupt_hwnd) {
    PostMessageA(haupt_hwnd, MSG_FOKUS_NEU, static_cast<WPARAM>(level), 0);
    if (w) __progress_repaint(w);
    if (mask_input() && anzeige_anfordern) {
      __tast_ein_n("\xff\x05\x03", 3);
      anzeige_anfordern = 0;
    }
    if (event_bound(197) && level == 1) PostMessageA(haupt_hwnd, MSG_PAINT_EVENT, 1, 0);
    if (level == 0 && status_hoehe > 0) PostMessageA(haupt_hwnd, MSG_STATUS_POS, 0, 0);
  }
  g_paint_dc = alter_dc;
  return 1;
}

/* ---------------------------------------------------------------- shapes and the dot grid */

int __gr_fillrect(double row, double col, double height, double width, int r, int g, int b) {
  const int c[3] = {r, g, b};
  return form_aufnehmen('3', row, col, row + height, col + width, "", -1, c, nullptr, 0);
}

int __gr_fillrect_gradient(double row, double col, double height, double width, int r1, int g1, int b1,
                           int r2, int g2, int b2, int mode) {
  const int c1[3] = {r1, g1, b1}, c2[3] = {r2, g2, b2};
  return form_aufnehmen('8', row, col, row + height, col + width, "", -1, c1, c2, mode);
}

}  // extern "C"

namespace zolm {

bool zeilen_verlauf(double row, double col, double width) {
  const int* v = verlauf[wtiefe == 0 ? 0 : 1];
  for (int i = 0; i < 6; ++i) {
    if (v[i] < 0) return false;
  }
  if (width <= 0) return false;
  __gr_fillrect_gradient(row, col, 1, width, v[0], v[1], v[2], v[3], v[4], v[5], 1);
  return true;
}

}  // namespace zolm

extern "C" {

int __gr_line(double row, double col, double row2, double col2, int pen, int r, int g, int b) {
  const int c[3] = {r, g, b};
  return form_aufnehmen('2', row, col, row2, col2, "", std::max(1, pen), c, nullptr, 0);
}

int __gr_circle(double row, double col, double radius, double filled, int pen, int r, int g, int b) {
  const int c[3] = {r, g, b};
  return form_aufnehmen('7', row, col, radius, filled != 0 ? 1 : 0, "", std::max(1, pen), c, nullptr, 0);
}

int __gr_polygon(STRING points, int filled, int pen, int r, int g, int b) {
  const int c[3] = {r, g, b};
  return form_aufnehmen('9', filled != 0 ? 1 : 0, pen, 0, 0, points && points->p ? points->p : "", -1, c,
                        nullptr, 0);
}

int __raster_zeichnen(int level, HDC dc, double row_step, double col_step, int size, int r, int g, int b) {
  if (!dc || row_step <= 0 || col_step <= 0) return 1;
  const int rows = level == 0 ? haupt_zeilen : wlevel[std::clamp(level, 0, kLevels - 1)].zeilen;
  const int cols = level == 0 ? haupt_spalten : wlevel[std::clamp(level, 0, kLevels - 1)].spalten;
  const int d = std::max(1, size);
  HBRUSH pinsel = CreateSolidBrush(RGB(r & 255, g & 255, b & 255));
  for (double zr = 1; zr <= rows + 1; zr += row_step) {
    for (double sp = 1; sp <= cols; sp += col_step) {
      RECT q{__spalte_pix(sp, level), __zeile_pix(zr, level), 0, 0};
      q.right = q.left + d;
      q.bottom = q.top + d;
      if (level == 0) __rect_offset(-1, &q);
      FillRect(dc, &q, pinsel);
    }
  }
  DeleteObject(pinsel);
  return 1;
}

int __scrollbereich(void) {
  if (gr_fontheight <= 0 || !haupt_hwnd) return 1;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  int v = (font_hoe + 1) * haupt_zeilen + leiste_hoehe + status_hoehe + cr.top - cr.bottom - 1;
  if (v < 0) v = 0;
  scroll_y = std::clamp(scroll_y, 0, v);
  __scrollbar(haupt_hwnd, 1, cr.bottom - cr.top, 0, v, scroll_y);
  int h = haupt_spalten * font_brei + cr.left - cr.right;
  if (h < 0) h = 0;
  scroll_x = std::clamp(scroll_x, 0, h);
  __scrollbar(haupt_hwnd, 0, cr.right - cr.left, 0, h, scroll_x);
  return 1;
}

}  // extern "C"
