/*
** Boxes on masks: framed rectangles of text cells with a frame style, a
** colour pair, an optional background colour and an optional title set
** into the top edge.
**
** Each window level keeps its boxes in a chain in creation order. Creating
** a box records a drawing item of kind '5' that refers to it, so that a
** repaint paints its background in drawing order (__box_malen), and paints
** it at once (while output is only recorded, marks its area for the next
** paint instead); the frames and titles of all boxes of a level are drawn after
** the level's drawing list (__boxen_zeigen). Controls and texts ask which
** box lies under a cell (__box_treffer, __box_suchen) to take its
** background. The chain lives until the level is cleared or closed.
**
** Geometry: a box covers the cells of its rows and columns and grows by a
** margin on every side (a factor of the cell height and width; 0 means two
** pixels), but never above the first row, left of the first column minus 2
** pixels, below the row after the last minus 1 pixel or right of the column
** after the last plus 2 pixels.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

/* One box of a level. */
struct box_satz {
  int oben = 0, links = 0, unten = 0, rechts = 0;
  char farbe = 'N';
  int stil = 0;
  unsigned char font = 0;
  std::string titel;          /* alignment letter and title; empty: no title */
  int standard = 0;           /* win_standard when the box was made */
  int rgb[3] = {-1, -1, -1};  /* background colour of its own; -1: none */
  int modus = 1;
  int ebene = 0;
  box_satz* next = nullptr;
};

extern "C" {
/* BOXSTYLE and BOXFONT of the configuration (GET_DATA): the frame style
** override (used when above 0) and the title font override (used when 0
** or more); both -1 at start. */
extern int zo_box_style;
extern int zo_box_font;
double box_rand_v = 0;  /* vertical margin in cell heights; 0: two pixels */
double box_rand_h = 0;  /* horizontal margin in cell widths; 0: two pixels */
}

namespace zolm {

extern int invers_zeichnen;
extern int doppelt_hell;

}  // namespace zolm

namespace {

box_satz* g_boxen[kLevels];
/* Counts every change of a chain (a box added or removed, a level's boxes
** let go): a caller that found a box standing may trust that while the
** count stays. */
unsigned g_boxen_stand = 1;

int paar_von(char c) {
  switch (c) {
    case 'D': return 2;
    case 'E': return 6;
    case 'I': return 3;
    case 'M': return 4;
    case 'S': return 5;
    case 'U': return 7;
    default: return 1;
  }
}

int ebene_zeilen(int level) { return level > 0 ? wlevel[level].zeilen : haupt_zeilen; }
int ebene_spalten(int level) { return level > 0 ? wlevel[level].spalten : haupt_spalten; }

/* What the frame rectangles of a level's boxes share: the margins and the
** pixel edges of the level's first row and column and of those past its
** last. */
struct Rahmenmass {
  int ebene = -1;
  int rv = 0, rh = 0, y1 = 0, x1 = 0, y_nach = 0, x_nach = 0;
};

Rahmenmass rahmenmass(int L) {
  Rahmenmass m;
  m.ebene = L;
  m.rv = box_rand_v > 0 ? static_cast<int>(box_rand_v * (font_hoe + 1)) : 2;
  m.rh = box_rand_h > 0 ? static_cast<int>(box_rand_h * font_brei) : 2;
  m.y1 = zeile_pix(1, L);
  m.x1 = spalte_pix(1, L);
  m.y_nach = zeile_pix(ebene_zeilen(L) + 1, L);
  m.x_nach = spalte_pix(ebene_spalten(L) + 1, L);
  return m;
}

/* The pixel rectangle of a box with its margins, m the measures of its
** level. */
RECT rahmen_rechteck(const box_satz* b, const Rahmenmass& m) {
  const int L = b->ebene;
  RECT r;
  r.left = spalte_pix(b->links, L);
  r.top = zeile_pix(b->oben, L);
  r.right = r.left + (b->rechts - b->links + 1) * font_brei;
  r.bottom = r.top + (b->unten - b->oben + 1) * (font_hoe + 1);
  r.top -= m.rv;
  if (r.top < m.y1) r.top = m.y1;
  r.left -= m.rh;
  if (r.left < m.x1) r.left = m.x1 - 2;
  r.bottom += m.rv;
  if (r.bottom > m.y_nach) r.bottom = m.y_nach - 1;
  r.right += m.rh;
  if (r.right > m.x_nach) r.right = m.x_nach + 2;
  return r;
}

/* The pixel rectangle of a box with its margins. */
RECT rahmen_rechteck(const box_satz* b) { return rahmen_rechteck(b, rahmenmass(b->ebene)); }

int box_fontnummer(const box_satz* b) { return zo_box_font >= 0 ? zo_box_font : (b->font & 127); }

/* The font of titles: the bold variant of the box font (numbers 2, 3, 6
** and 7 stay, the others get 2 added), one of the screen fonts fitted to
** the cell like every text of the window. */
int titel_fontnummer(const box_satz* b) {
  const int n = box_fontnummer(b);
  if (n == 2 || n == 3 || n == 6 || n == 7) return n;
  return n + 2 <= 7 ? n + 2 : n;
}

int titel_breite(HDC dc, const box_satz* b) {
  if (b->titel.size() < 2) return 0;
  const std::string t = b->titel.substr(1);
  SIZE s{static_cast<LONG>(t.size()) * font_brei, font_hoe};
  if (dc) {
    HGDIOBJ alt = __font_sel(dc, titel_fontnummer(b), 100, 0);
    GetTextExtentPointOem(dc, t.c_str(), static_cast<int>(t.size()), &s);
    SelectObject(dc, alt);
  }
  return s.cx;
}

/* The painter's device context while it paints a level, else the level
** window's own. */
HDC dc_holen(int level, HWND* w, bool* eigen) {
  if (paint_dc()) {
    *eigen = false;
    *w = wlevel[level].hwnd;
    return paint_dc();
  }
  *eigen = true;
  return ebene_dc(level, w);
}

/* The box that BOX (mode 1 or 2) makes on level L from its descriptor,
** title and own background colour, not yet in a chain. */
box_satz box_aus(int L, int mode, const char* desc, const char* titel, STRING titel_s, int r, int g, int b) {
  box_satz x;
  x.ebene = L;
  x.oben = __teilzahl(desc ? desc : "", 0, 2);
  x.links = __teilzahl(desc ? desc : "", 2, 3);
  x.unten = __teilzahl(desc ? desc : "", 5, 2);
  x.rechts = __teilzahl(desc ? desc : "", 7, 3);
  x.farbe = d_zeichen(desc, 10);
  x.stil = __teilzahl(desc ? desc : "", 11, 2);
  if (zo_box_style > 0 && x.stil > 0) x.stil = zo_box_style;
  x.font = static_cast<unsigned char>(d_zeichen(desc, 13));
  char ausr = d_zeichen(desc, 14);
  if (ausr != 'L' && ausr != 'R' && ausr != 'Z') ausr = 'L';
  std::string t;
  if (titel_s && titel_s->p) {
    t.assign(titel_s->p, static_cast<size_t>(std::max(0, titel_s->len)));
  } else if (titel && *titel) {
    t = titel;
  }
  if (!t.empty()) x.titel = std::string(1, ausr) + t;
  x.standard = win_standard;
  x.rgb[0] = r;
  x.rgb[1] = g;
  x.rgb[2] = b;
  x.modus = mode;
  return x;
}

/* The pixel area a box paints: its frame with the margins, the title half
** a row above the top edge and one cell around for the frame styles'
** shadows (as the window's client coordinates before scrolling). Nothing
** of a box reaches more than a pixel above the first row (its frame and
** its title are kept below that row's top, an edge is drawn one pixel
** outside the frame): the area stops two pixels above it. */
RECT box_flaeche(const box_satz* b) {
  RECT r = rahmen_rechteck(b);
  r.left -= font_brei;
  r.right += font_brei;
  r.top -= font_hoe + 1;
  r.bottom += font_hoe + 1;
  const int oben = zeile_pix(1, b->ebene) - 2;
  if (r.top < oben) r.top = oben;
  return r;
}

/* The pixel rectangle of a box's own cells, without its margins. */
RECT eigene_zellen(const box_satz* b) {
  const int L = b->ebene;
  return RECT{spalte_pix(b->links, L), zeile_pix(b->oben, L), spalte_pix(b->rechts + 1, L), zeile_pix(b->unten + 1, L)};
}

/* Whether a box paints a background (a frame style with a face, the marked
** box, a colour of its own); the others show what lies under them. */
bool hat_hintergrund(const box_satz* b) {
  return (b->stil != 0 && b->stil != 9 && b->stil != 12) || b->modus == 2 ||
         (b->rgb[0] >= 0 && b->rgb[1] >= 0 && b->rgb[2] >= 0);
}

/* Paints the background of box b, margins included (or the part `teil` of
** it), on dc in the box's colours and colour mode. */
void hintergrund_zeichnen(box_satz* b, HDC dc, HWND w, const RECT* teil = nullptr) {
  const int std_vorher = win_standard;
  win_standard = b->standard;
  int vg, hg;
  paar_farben(paar_von(b->farbe), vg, hg);
  invers_zeichnen = b->farbe == 'I';
  doppelt_hell = b->farbe == 'D';
  RECT r = teil ? *teil : rahmen_rechteck(b);
  zellen(dc, w, &r, nullptr, b->stil, b->ebene, 1, b->rgb, vg, hg);
  invers_zeichnen = doppelt_hell = 0;
  win_standard = std_vorher;
}

/* Whether box b's cells meet the cells oben..unten, links..rechts. */
bool trifft_zellen(const box_satz* b, int oben, int links, int unten, int rechts) {
  return b->oben <= unten && b->unten >= oben && b->links <= rechts && b->rechts >= links;
}

/* The boxes that go with the boxes gemalt of a level (boxen_nach_hinten)
** and the cells they cover together, as they were found last. The chain,
** the boxes' rectangles and the margins stay while the count of box
** changes, the level's measures, the cell size and the margins do: the
** next keys typed beside the same boxes find them here. */
struct Gehende {
  bool gilt = false;
  int level = -1;
  unsigned stand = 0;
  int font_brei = 0, font_hoe = 0;
  double rand_v = 0, rand_h = 0;
  Rahmenmass mass;
  std::vector<const box_satz*> gemalt, gehen;
  int u_oben = 0, u_unten = -1, u_links = 0, u_rechts = -1;
};

bool gleiches_mass(const Rahmenmass& a, const Rahmenmass& b) {
  return a.ebene == b.ebene && a.rv == b.rv && a.rh == b.rh && a.y1 == b.y1 && a.x1 == b.x1 && a.y_nach == b.y_nach &&
         a.x_nach == b.x_nach;
}

/* Fills g.gehen: the boxes gemalt of a level, and with them every later
** box of the chain whose area meets one of those that go, in chain order;
** and the cells they cover together. */
void gehende_suchen(int level, const std::vector<const box_satz*>& gemalt, Gehende& g) {
  std::vector<const box_satz*>& gehen = g.gehen;
  static std::vector<RECT> flaechen;
  gehen.clear();
  flaechen.clear();
  /* boxes whose cells lie further apart than two margins are passed over
  ** by their rows and columns */
  const int zr = 1 + static_cast<int>(2 * box_rand_v), sr = 1 + static_cast<int>(2 * box_rand_h);
  /* the cells of all boxes that go so far: a box further from them than
  ** two margins is further from each of them */
  int u_oben = 0, u_unten = -1, u_links = 0, u_rechts = -1;
  /* the level's measures, taken once for all the boxes' rectangles */
  Rahmenmass mass = g.mass;
  auto rahmen = [&](const box_satz* b) {
    if (mass.ebene != b->ebene) mass = rahmenmass(b->ebene);
    return rahmen_rechteck(b, mass);
  };
  /* gemalt comes in the chain's order (its callers walk the chain): the
  ** boxes before the next of it are passed over at one comparison */
  size_t naechste = 0;
  for (const box_satz* b = g_boxen[level]; b; b = b->next) {
    bool mit = false;
    if (naechste < gemalt.size()) {
      const auto ab = gemalt.begin() + static_cast<std::ptrdiff_t>(naechste);
      mit = *ab == b || std::find(ab, gemalt.end(), b) != gemalt.end();
      if (*ab == b) ++naechste;
    }
    if (!mit && (gehen.empty() || b->oben > u_unten + zr || b->unten < u_oben - zr || b->links > u_rechts + sr ||
                 b->rechts < u_links - sr)) {
      continue;
    }
    RECT f{};
    bool f_da = false;
    for (size_t i = 0; !mit && i < gehen.size(); ++i) {
      const box_satz* x = gehen[i];
      if (b->oben > x->unten + zr || b->unten < x->oben - zr || b->links > x->rechts + sr || b->rechts < x->links - sr) {
        continue;
      }
      if (!f_da) {
        f = rahmen(b);
        f_da = true;
      }
      RECT y;
      mit = IntersectRect(&y, &f, &flaechen[i]);
    }
    if (!mit) continue;
    if (gehen.empty()) {
      u_oben = b->oben;
      u_unten = b->unten;
      u_links = b->links;
      u_rechts = b->rechts;
    } else {
      u_oben = std::min(u_oben, b->oben);
      u_unten = std::max(u_unten, b->unten);
      u_links = std::min(u_links, b->links);
      u_rechts = std::max(u_rechts, b->rechts);
    }
    gehen.push_back(b);
    flaechen.push_back(f_da ? f : rahmen(b));
  }
  g.u_oben = u_oben;
  g.u_unten = u_unten;
  g.u_links = u_links;
  g.u_rechts = u_rechts;
}

/* The boxes `gemalt` of a level go to the end of its drawing list, and
** with them every later box of the chain whose area meets one of those
** that go (their order among each other shows where they overlap), in
** chain order, each text inside the cells of one of them that came after
** its item keeping its place after it: a repaint then paints a text printed
** beside them since before their backgrounds, as drawing the boxes again
** would, while their own texts stay on top. Nothing is painted. The list is
** walked from its end back to the first item that goes; when nothing but
** what was printed after them lies between those that go, that goes in
** front of them instead (the same order, a text moved instead of boxes). */
void boxen_nach_hinten(int level, const std::vector<const box_satz*>& gemalt) {
  ZListe* l = zliste(level);
  if (!l || gemalt.empty()) return;
  static Gehende g;
  const Rahmenmass mass = rahmenmass(level);
  if (!g.gilt || g.level != level || g.stand != g_boxen_stand || g.font_brei != font_brei || g.font_hoe != font_hoe ||
      g.rand_v != box_rand_v || g.rand_h != box_rand_h || !gleiches_mass(g.mass, mass) || g.gemalt != gemalt) {
    g.gilt = true;
    g.level = level;
    g.stand = g_boxen_stand;
    g.font_brei = font_brei;
    g.font_hoe = font_hoe;
    g.rand_v = box_rand_v;
    g.rand_h = box_rand_h;
    g.mass = mass;
    g.gemalt = gemalt;
    gehende_suchen(level, gemalt, g);
  }
  const std::vector<const box_satz*>& gehen = g.gehen;
  const int u_oben = g.u_oben, u_unten = g.u_unten, u_links = g.u_links, u_rechts = g.u_rechts;
  /* whether item e goes: the box item of one that goes, or a text inside
  ** the cells of one of them (a text outside all their cells is passed
  ** over by its row and column). The walk meets a box's texts one after
  ** the other: the box that held the last text is tested first; and the
  ** boxes' items mostly from the last box that goes back to the first: the
  ** one before the box last met is tested first. */
  const box_satz* zuletzt = nullptr;
  size_t box_zuletzt = gehen.size();
  auto geht = [&](const ZEICHENELEM* e) {
    if (e->art == '5') {
      if (box_zuletzt > 0 && gehen[box_zuletzt - 1] == e->objekt) {
        --box_zuletzt;
        return true;
      }
      const auto b = std::find(gehen.begin(), gehen.end(), e->objekt);
      if (b == gehen.end()) return false;
      box_zuletzt = static_cast<size_t>(b - gehen.begin());
      return true;
    }
    if (e->art != '1' || e->zeile < u_oben || e->zeile > u_unten || e->spalte < u_links) return false;
    const double bis = e->spalte + std::max(e->textbreite, 1.0) - 1;
    if (bis > u_rechts) return false;
    auto innen = [&](const box_satz* b) {
      return e->zeile >= b->oben && e->zeile <= b->unten && e->spalte >= b->links && bis <= b->rechts;
    };
    if (zuletzt && innen(zuletzt)) return true;
    for (const box_satz* b : gehen) {
      if (innen(b)) {
        zuletzt = b;
        return true;
      }
    }
    return false;
  };
  static std::vector<ZEICHENELEM*> heben;
  heben.clear();
  /* the items after the last one that goes (what was printed since), and
  ** whether all between the first and the last that go go too */
  ZEICHENELEM* schwanz = nullptr;
  size_t im_schwanz = 0;
  bool geschlossen = true;
  size_t offen = gehen.size();
  for (ZEICHENELEM* e = l->ende; e && e != l->kopf && offen > 0; e = e->prev) {
    if (!geht(e)) {
      if (heben.empty()) {
        schwanz = e;
        ++im_schwanz;
      } else {
        geschlossen = false;
      }
      continue;
    }
    heben.push_back(e);
    if (e->art == '5') --offen;
  }
  if (heben.empty()) return;
  /* Those that go stand together, only the tail after them: the tail goes
  ** in front of them, which gives the same order as taking them to the end
  ** and moves only what was printed since (mostly one text), unless the
  ** tail is the longer. */
  if (geschlossen && im_schwanz <= heben.size()) {
    ZEICHENELEM* const vor = heben.back();
    ZEICHENELEM* n = schwanz ? schwanz->next : nullptr;
    if (!schwanz || zliste_davor(l, schwanz, vor)) {
      for (ZEICHENELEM* e = n; e; e = n) {
        n = e->next;
        zliste_davor(l, e, vor);
      }
      return;
    }
  }
  for (auto e = heben.rbegin(); e != heben.rend(); ++e) zliste_nach_hinten(l, *e);
}

}  // namespace

extern "C" {

/* The title rectangle of a box (empty at the frame's right edge without a
** title). */
int __box_titel(box_satz* b, RECT* out, HDC dc) {
  if (!b || !out) return 1;
  RECT f = rahmen_rechteck(b);
  if (b->titel.size() < 2) {
    SetRect(out, f.right, f.top, f.right, f.top);
    return 1;
  }
  const int W = titel_breite(dc, b);
  RECT r;
  r.top = f.top - font_hoe / 2 - 1;
  /* A box on the first row keeps its title inside the window. */
  r.top = std::max(r.top, static_cast<LONG>(zeile_pix(1, b->ebene)));
  r.bottom = r.top + font_hoe;
  switch (b->titel[0]) {
    case 'R':
      r.left = f.right - W - 8;
      r.right = f.right - 6;
      break;
    case 'Z': {
      int off = (f.right - f.left - W - 4) / 2;
      if (off < 0) off = 0;
      r.left = f.left + off;
      r.right = r.left + W + 2;
      break;
    }
    default:
      r.left = f.left + 4;
      r.right = f.left + W + 6;
      break;
  }
  if (r.right > f.right) r.right = f.right;
  if (r.left < f.left) r.left = f.left;
  *out = r;
  return 1;
}

/* Paints a box's background on the painter's (or the level window's)
** device context. */
int __box_malen(void* box) {
  box_satz* b = static_cast<box_satz*>(box);
  if (!b) return 1;
  HWND w = nullptr;
  bool eigen = false;
  HDC dc = dc_holen(b->ebene, &w, &eigen);
  if (dc && hat_hintergrund(b)) hintergrund_zeichnen(b, dc, w);
  if (eigen) ebene_dc_frei(w, dc);
  return 1;
}

}  // extern "C"

namespace zolm {

/* Draws box b's frame and title on dc; nur (device coordinates, or null):
** the rectangle the caller clipped dc to, a title that lies outside it is
** neither chosen a font nor drawn (it would change no pixel). */
static void rahmen_malen(box_satz* b, int level, HDC dc, HWND w, const RECT* nur) {
  int vg, hg;
  paar_farben(paar_von(b->farbe), vg, hg);
  RECT r = rahmen_rechteck(b);
  if (b->titel.size() < 2) {
    zellen(dc, w, &r, nullptr, b->stil, level, 2, b->rgb, vg, hg);
    return;
  }
  RECT t;
  __box_titel(b, &t, dc);
  zellen(dc, w, &r, &t, b->stil, level, 2, b->rgb, vg, hg);
  RECT clip = t, x;
  if (level == 0) OffsetRect(&clip, -scroll_x, -scroll_y);
  if (nur && !IntersectRect(&x, &clip, nur)) return;
  HGDIOBJ alt = __font_sel(dc, titel_fontnummer(b), 100, 0);
  SetBkMode(dc, TRANSPARENT);
  COLORREF farbe;
  if (b->standard) {
    farbe = b->farbe == 'I' ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
  } else {
    /* The text colour of the box's colour pair, as the program's palette
    ** (GR_RGB) has it now. */
    const int* p = palette[vg & 15];
    farbe = RGB(p[0], p[1], p[2]);
  }
  SetTextColor(dc, farbe);
  int tx = t.left + 1, ty = t.top + 1;
  if (level == 0) {
    tx -= scroll_x;
    ty -= scroll_y;
  }
  ExtTextOutOem(dc, tx, ty, ETO_CLIPPED, &clip, b->titel.c_str() + 1, static_cast<UINT>(b->titel.size() - 1), nullptr);
  SelectObject(dc, alt);
}

/* Whether what rahmen_malen draws of box b (f its frame rectangle) may
** touch the pixel rectangle zellen. The frame styles' lines lie in the
** pixel columns f.left - 1 .. f.left + 1 and f.right - 2 .. f.right and
** the pixel rows f.top - 1 .. f.top + 1 and f.bottom - 1 .. f.bottom (but
** a right edge beyond the window's client area is drawn at its last
** columns, from rechts_min on), a title within the band half a row above
** the frame's top edge where __box_titel puts it, between the frame's left
** and right edges. */
static bool rahmen_trifft(const box_satz* b, const RECT& f, const RECT& zellen, LONG rechts_min) {
  RECT a = f, x;
  InflateRect(&a, 2, 2);
  const bool innen = zellen.left >= f.left + 2 && zellen.top >= f.top + 2 && zellen.bottom <= f.bottom - 1 &&
                     zellen.right <= std::min(f.right - 2, rechts_min);
  if (IntersectRect(&x, &a, &zellen) && !innen) return true;
  if (b->titel.size() < 2) return false;
  const LONG oben = std::max(static_cast<LONG>(f.top - font_hoe / 2 - 1), static_cast<LONG>(zeile_pix(1, b->ebene)));
  const RECT band{f.left, oben, f.right, oben + font_hoe};
  return IntersectRect(&x, &band, &zellen);
}

}  // namespace zolm

extern "C" {

/* Draws one box's frame and title. */
int __box_rahmen(box_satz* b, int level, HDC dc, HWND w) {
  if (!b || !dc) return 1;
  zolm::rahmen_malen(b, level, dc, w, nullptr);
  return 1;
}

/* Marks the area a box painted (its frame, its title above the top edge,
** one cell around for the frame styles' shadows) to be painted again: what
** lies there comes back without the box at the next paint, and the rest of
** the window is left as it is. */
static void box_flaeche_ungueltig(const box_satz* b) {
  RECT r = box_flaeche(b);
  HWND w = wlevel[b->ebene].hwnd;
  InvalidateRect(w, &r, TRUE);
  if (b->ebene == 0 && (scroll_x != 0 || scroll_y != 0)) {
    OffsetRect(&r, -scroll_x, -scroll_y);
    InvalidateRect(w, &r, TRUE);
  }
}

/* Draws the frames and titles of every box of a level (mode 1: on the
** level window's own device context). */
int __boxen_zeigen(int mode, int level) {
  if (level < 0 || level >= kLevels || !g_boxen[level]) return 1;
  HWND w = nullptr;
  bool eigen = false;
  HDC dc = nullptr;
  if (mode == 1 || !paint_dc()) {
    dc = ebene_dc(level, &w);
    eigen = true;
  } else {
    dc = paint_dc();
    w = wlevel[level].hwnd;
  }
  if (!dc) return 1;
  const int std_vorher = win_standard;
  for (box_satz* b = g_boxen[level]; b; b = b->next) {
    win_standard = b->standard;
    __box_rahmen(b, level, dc, w);
  }
  win_standard = std_vorher;
  if (eigen) ebene_dc_frei(w, dc);
  return 1;
}

/* Draws again the frames and titles of the boxes of a level that meet the
** cells oben..unten, links..rechts or the cell around them (a frame's
** margin and a title half a row above the top edge reach there), in the
** chain's order, on the level window's device context: what printing in
** those cells covered of a frame comes back, and the frames elsewhere are
** left as they are. */
int __boxen_zeigen_bei(int level, int oben, int links, int unten, int rechts) {
  if (level < 0 || level >= kLevels || !g_boxen[level]) return 1;
  HWND w = nullptr;
  HDC dc = paint_dc();
  const bool eigen = !dc;
  /* while output is only recorded nothing covered a frame on the screen;
  ** the next paint draws the frames over what it paints */
  if (eigen && zeichnen_aus) return 1;
  if (eigen) {
    dc = ebene_dc(level, &w);
  } else {
    w = wlevel[level].hwnd;
  }
  if (!dc) return 1;
  const int std_vorher = win_standard;
  for (box_satz* b = g_boxen[level]; b; b = b->next) {
    if (b->unten < oben - 1 || b->oben > unten + 1 || b->rechts < links - 1 || b->links > rechts + 1) continue;
    win_standard = b->standard;
    __box_rahmen(b, level, dc, w);
  }
  win_standard = std_vorher;
  if (eigen) ebene_dc_frei(w, dc);
  return 1;
}

/* BOX: adds a frame to the current window level (mode 1 and 2) or removes
** the boxes at the descriptor's top row and left column (mode 99). */
int __box(int mode, const char* desc, const char* titel, STRING titel_s, int r, int g, int b) {
  const int L = wtiefe >= 0 && wtiefe < kLevels ? wtiefe : 0;
  const int oben = __teilzahl(desc ? desc : "", 0, 2);
  const int links = __teilzahl(desc ? desc : "", 2, 3);
  ++g_boxen_stand;
  if (mode == 99) {
    box_satz** p = &g_boxen[L];
    while (*p) {
      box_satz* x = *p;
      if (x->oben == oben && x->links == links) {
        if (wlevel[L].hwnd) box_flaeche_ungueltig(x);
        box_items_weg(x);
        *p = x->next;
        delete x;
      } else {
        p = &x->next;
      }
    }
    return 0;
  }
  box_satz* x = new box_satz(box_aus(L, mode, desc, titel, titel_s, r, g, b));
  box_satz** p = &g_boxen[L];
  while (*p) p = &(*p)->next;
  *p = x;
  box_item(x, oben, links);
  /* While output is only recorded, the box is painted with the rest by the
  ** next paint of its area, not drawn now and again by that paint. */
  if (zeichnen_aus) {
    if (wlevel[L].hwnd) box_flaeche_ungueltig(x);
  } else {
    __box_malen(x);
  }
  return 1;
}

/* Frees a chain of boxes. */
int __boxen_frei(box_satz* erste) {
  if (erste) ++g_boxen_stand;
  while (erste) {
    box_satz* n = erste->next;
    box_items_weg(erste);
    delete erste;
    erste = n;
  }
  return 1;
}

/* A level is cleared or closed: its boxes go. */
int __boxen_frei_ebene(int level) {
  if (level < 0 || level >= kLevels) return 1;
  box_satz* b = g_boxen[level];
  g_boxen[level] = nullptr;
  ++g_boxen_stand;
  return __boxen_frei(b);
}

/* Hit test of the boxes of a level at a text cell: 0 none, 1 a box with a
** frame, 2 a box of style 0, 9 or 12. */
int __box_treffer(int level, int row, int col, char* farbe, int* stil, box_satz** box) {
  if (level < 0 || level >= kLevels) return 0;
  for (box_satz* b = g_boxen[level]; b; b = b->next) {
    if (row >= b->oben && row <= b->unten && col >= b->links && col <= b->rechts) {
      if (farbe) *farbe = b->farbe;
      if (stil) *stil = b->stil;
      if (box) *box = b;
      return b->stil == 0 || b->stil == 9 || b->stil == 12 ? 2 : 1;
    }
  }
  return 0;
}

/* The box of the current level that contains a fractional position. */
int __box_suchen(double row, double col, box_satz** box) {
  const int L = wtiefe >= 0 && wtiefe < kLevels ? wtiefe : 0;
  for (box_satz* b = g_boxen[L]; b; b = b->next) {
    if (row >= b->oben && row <= b->unten && col >= b->links && col <= b->rechts) {
      if (box) *box = b;
      return 1;
    }
  }
  return 0;
}

/* The pixel rectangle of the box of the current level that contains a
** fractional position; an empty rectangle and 0 when there is none. */
int __box_rechteck(RECT* out, double row, double col) {
  box_satz* b = nullptr;
  if (!__box_suchen(row, col, &b)) {
    if (out) SetRectEmpty(out);
    return 0;
  }
  if (out) {
    const int L = b->ebene;
    out->left = spalte_pix(b->links, L);
    out->top = zeile_pix(b->oben, L);
    out->right = out->left + (b->rechts - b->links + 1) * font_brei;
    out->bottom = out->top + (b->unten - b->oben + 1) * (font_hoe + 1);
  }
  return 1;
}

}  // extern "C"

namespace zolm {

/* A box's own background colour (red, green, blue; -1 none). */
void box_rgb(const box_satz* b, int rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = b ? b->rgb[i] : -1;
}

unsigned boxen_stand() { return g_boxen_stand; }

/* The boxes of a level in creation order (tests and the automation dump). */
int boxen_anzahl(int level) {
  int n = 0;
  if (level < 0 || level >= kLevels) return 0;
  for (box_satz* b = g_boxen[level]; b; b = b->next) ++n;
  return n;
}

/* The frame rectangle of box i (0-based) of a level, with its margins. */
bool box_geometrie(int level, int i, RECT* r, RECT* titel) {
  if (level < 0 || level >= kLevels) return false;
  box_satz* b = g_boxen[level];
  while (b && i-- > 0) b = b->next;
  if (!b) return false;
  if (r) *r = rahmen_rechteck(b);
  if (titel) __box_titel(b, titel, nullptr);
  return true;
}

/* True when level holds exactly one box at the descriptor's top row and
** left column, equal in every part to the box BOX (mode 2) would make of
** desc, titel and the colour, and (zuoberst) no box after it in the chain
** reaches its area: removing it and adding it again would change no pixel
** and no drawing order that shows, so a caller may leave it standing.
** Without zuoberst the boxes after it keep their place above it: a caller
** that repairs the cells it printed over (boxrahmen_in_zellen) leaves the
** picture as a repaint of the level shows it. */
bool box_wie_gezeigt(int level, const char* desc, const char* titel, int r, int g, int b, bool zuoberst) {
  if (level < 0 || level >= kLevels || !desc) return false;
  const box_satz neu = box_aus(level, 2, desc, titel, nullptr, r, g, b);
  const box_satz* alt = nullptr;
  for (const box_satz* x = g_boxen[level]; x; x = x->next) {
    if (x->oben == neu.oben && x->links == neu.links) {
      if (alt) return false;
      alt = x;
      continue;
    }
    if (alt && zuoberst) {
      RECT a = box_flaeche(alt), f = box_flaeche(x), s;
      if (IntersectRect(&s, &a, &f)) return false;
    }
  }
  return alt && alt->unten == neu.unten && alt->rechts == neu.rechts && alt->farbe == neu.farbe &&
         alt->stil == neu.stil && alt->font == neu.font && alt->titel == neu.titel && alt->standard == neu.standard &&
         alt->modus == neu.modus && std::equal(alt->rgb, alt->rgb + 3, neu.rgb);
}

/* Paints the part x of box b's background with the clip the caller set,
** leaving out the own cells of box ab (b itself or the box after it) and of
** every later box that meets the cells oben..unten, links..rechts: their
** backgrounds and texts lie above b's. */
static void hintergrund_unter_spaeteren(box_satz* b, const box_satz* ab, HDC dc, HWND w, const RECT& x, int level,
                                        int oben, int links, int unten, int rechts) {
  for (const box_satz* c = ab; c; c = c->next) {
    if (c != b && !trifft_zellen(c, oben, links, unten, rechts)) continue;
    RECT aus = eigene_zellen(c);
    if (level == 0) __rect_offset(-1, &aus);
    ExcludeClipRect(dc, aus.left, aus.top, aus.right, aus.bottom);
  }
  hintergrund_zeichnen(b, dc, w, &x);
}

/* Paints again, clipped to the cells oben..unten, links..rechts, the
** backgrounds of the boxes of a level over their own cells there (not over
** the cells of a later box that meets them), in the chain's order, and
** those boxes go after what was printed there in the drawing list
** (boxen_nach_hinten): after a row was printed through the cells of boxes,
** the boxes' faces are back under the texts the caller prints into them
** next, on the screen and at every repaint. While output is only recorded
** only the drawing list changes (the caller marks the cells for painting). */
int boxgrund_in_zellen(int level, int oben, int links, int unten, int rechts) {
  if (level < 0 || level >= kLevels || !g_boxen[level]) return 1;
  const RECT zellen{spalte_pix(links, level), zeile_pix(oben, level), spalte_pix(rechts + 1, level),
                    zeile_pix(unten + 1, level)};
  static std::vector<const box_satz*> gemalt;
  gemalt.clear();
  HWND w = nullptr;
  HDC dc = nullptr;
  for (box_satz* b = g_boxen[level]; b; b = b->next) {
    if (!trifft_zellen(b, oben, links, unten, rechts) || !hat_hintergrund(b)) continue;
    const RECT eigen = eigene_zellen(b);
    RECT x;
    if (!IntersectRect(&x, &eigen, &zellen)) continue;
    /* while output is only recorded, the paint of the cells the caller
    ** marks draws the faces: only the drawing list's order changes */
    if (zeichnen_aus) {
      gemalt.push_back(b);
      continue;
    }
    if (!dc) dc = ebene_dc(level, &w);
    if (!dc) return 1;
    const int gesichert = SaveDC(dc);
    RECT clip = x;
    if (level == 0) __rect_offset(-1, &clip);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    hintergrund_unter_spaeteren(b, b->next, dc, w, x, level, oben, links, unten, rechts);
    RestoreDC(dc, gesichert);
    gemalt.push_back(b);
  }
  if (dc) ebene_dc_frei(w, dc);
  boxen_nach_hinten(level, gemalt);
  return 1;
}

/* Draws again, clipped to the cells oben..unten, links..rechts (and rand
** pixels either side, where a text in a field style reaches), what the
** boxes of a level put over those cells, in the chain's order: the margins
** of their backgrounds that reach out of their own cells into the cells
** (not over the cells of a later box, whose background and text lie above
** them), then the frames and titles. After a text was printed over those
** cells they show what drawing the boxes again would show there, and the
** boxes whose margins were painted go after the text in the drawing list
** (boxen_nach_hinten), so a repaint shows the same. No pixel outside the
** cells is touched: a title's letters drawn twice over themselves would
** come out darker at their edges. While output is only recorded only the
** drawing list changes (the caller marks the cells for painting). */
int boxrahmen_in_zellen(int level, int oben, int links, int unten, int rechts, int rand) {
  if (level < 0 || level >= kLevels || !g_boxen[level]) return 1;
  /* A box whose cells lie further away than its margins, the title and the
  ** shadow's cell can reach is passed over without its pixel rectangle; a
  ** print of a few cells far from every box draws nothing. */
  const int zr = 2 + static_cast<int>(box_rand_v), sr = 2 + static_cast<int>(box_rand_h) + (rand > 0 ? 1 : 0);
  auto nah = [&](const box_satz* b) {
    return b->unten >= oben - zr && b->oben <= unten + zr && b->rechts >= links - sr && b->links <= rechts + sr;
  };
  bool eine = false;
  for (const box_satz* b = g_boxen[level]; b && !eine; b = b->next) eine = nah(b);
  if (!eine) return 1;
  const RECT zellen{spalte_pix(links, level) - rand, zeile_pix(oben, level), spalte_pix(rechts + 1, level) + rand,
                    zeile_pix(unten + 1, level)};
  /* the boxes whose margins reach into the cells out of their own cells,
  ** and those whose frame or title meets the cells: what is drawn, found
  ** before a device context is taken (mostly there is none) */
  static std::vector<box_satz*> raender, rahmen;
  raender.clear();
  rahmen.clear();
  const Rahmenmass mass = rahmenmass(level);
  /* where a frame's right edge cut at the client area's right edge may be
  ** drawn (its columns as the boxes' rectangles count them) */
  RECT cr{0, 0, 0, 0};
  if (wlevel[level].hwnd) GetClientRect(wlevel[level].hwnd, &cr);
  int dy = 0, dx = 0;
  if (level == 0) __cb_offset(1, &dy, &dx);
  const LONG rechts_min = std::min(cr.right - 1, cr.right - 1 + dx) - 2;
  for (box_satz* b = g_boxen[level]; b; b = b->next) {
    if (!nah(b)) continue;
    const RECT f = b->ebene == level ? rahmen_rechteck(b, mass) : rahmen_rechteck(b);
    RECT x;
    if (hat_hintergrund(b) && IntersectRect(&x, &f, &zellen)) {
      const RECT eigen = eigene_zellen(b);
      if (!(x.left >= eigen.left && x.right <= eigen.right && x.top >= eigen.top && x.bottom <= eigen.bottom)) {
        raender.push_back(b);
      }
    }
    if (rahmen_trifft(b, f, zellen, rechts_min)) rahmen.push_back(b);
  }
  static std::vector<const box_satz*> gemalt;
  gemalt.assign(raender.begin(), raender.end());
  /* while output is only recorded, the paint of the cells the caller marks
  ** draws margins and frames: only the drawing list's order changes */
  if (!zeichnen_aus && (!raender.empty() || !rahmen.empty())) {
    HWND w = nullptr;
    HDC dc = ebene_dc(level, &w);
    if (!dc) return 1;
    RECT clip = zellen;
    if (level == 0) __rect_offset(-1, &clip);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    /* the margins of the backgrounds, each box's own cells and those of
    ** the later boxes that meet the cells left out */
    for (box_satz* b : raender) {
      const RECT f = rahmen_rechteck(b);
      RECT x;
      IntersectRect(&x, &f, &zellen);
      /* mostly the margin's piece in the cells is a strip of two pixels
      ** outside every box's cells: it is filled as it is */
      bool ueber_zellen = false;
      for (const box_satz* c = b; c && !ueber_zellen; c = c->next) {
        if (c != b && !trifft_zellen(c, oben, links, unten, rechts)) continue;
        RECT e = eigene_zellen(c), y;
        ueber_zellen = IntersectRect(&y, &e, &x);
      }
      if (!ueber_zellen) {
        hintergrund_zeichnen(b, dc, w, &x);
      } else {
        const int gesichert = SaveDC(dc);
        hintergrund_unter_spaeteren(b, b, dc, w, x, level, oben, links, unten, rechts);
        RestoreDC(dc, gesichert);
      }
    }
    const int std_vorher = win_standard;
    for (box_satz* b : rahmen) {
      win_standard = b->standard;
      rahmen_malen(b, level, dc, w, &clip);
    }
    win_standard = std_vorher;
    ebene_dc_frei(w, dc);
  }
  boxen_nach_hinten(level, gemalt);
  return 1;
}

}  // namespace zolm
