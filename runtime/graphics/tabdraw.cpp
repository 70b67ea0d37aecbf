/*
** Tab control drawing.
**
** The control draws its tabs and the frame round its page itself, in the
** system's 3D colours, in one of three looks: 1 rows of tabs with rounded
** corners (the row of the current tab moves to the front), 2 staircase
** rows of equal tabs with cut corners (the current caption in bold), 3 a
** spiral notebook with stacked sheets and a ring binding under the page.
** The header is composed in a memory bitmap over a saved copy of the
** window's background and copied to the window in one step, so switching
** tabs does not flicker. Captions that do not fit get a narrower font.
*/
#include <algorithm>
#include <cstring>

#include "core/window.h"
#include "core/textscreen.h"
#include "graphics/tabcon.h"

using namespace win;

namespace zgr {

namespace {

// The colour is read from the system at the moment of drawing, so a changed colour scheme shows at
// the next paint without anything to refresh here.
COLORREF sys(int i) { return GetSysColor(i); }

// LineTo leaves out its end point, so callers pass a coordinate one past the last pixel they want.
// Colour 0 uses the stock black pen, which is not deleted; another colour gets a pen of its own,
// deselected before it is deleted.
void linie(HDC dc, COLORREF c, int x1, int y1, int x2, int y2) {
  HPEN p = c == 0 ? nullptr : CreatePen(PS_SOLID, 1, c);
  HGDIOBJ alt = SelectObject(dc, p ? static_cast<HGDIOBJ>(p) : GetStockObject(BLACK_PEN));
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, alt);
  if (p) DeleteObject(p);
}

// FillRect leaves out the right and bottom edge, so exactly w by h pixels are filled. Zero or
// negative sizes, which small tabs can produce, draw nothing.
void fuellen(HDC dc, int x, int y, int w, int h, COLORREF c) {
  if (w <= 0 || h <= 0) return;
  RECT r{x, y, x + w, y + h};
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

std::string face() { return (zo_tabcon_font & 1) ? zolm::font_fest_name : zolm::font_prop_name; }

// The value 8 stands alone and yields the stock system font, whatever height, width and kind ask
// for; callers test for 8 before they delete a font. Otherwise bit 2 makes the font bold, as kind
// 1 does, and bit 4 italic. Width 0 lets Windows pick the normal width for the height.
HFONT font_create(int height, int width, int kind) {
  if (zo_tabcon_font == 8) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  const int weight = kind == 1 || (zo_tabcon_font & 2) ? 700 : 400;
  return CreateFontA(height, width, 0, 0, weight, (zo_tabcon_font & 4) ? 1 : 0, 0, 0, zeichensatz(),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face().c_str());
}

// Records the text cell size and the face at creation; tabcon_fonts_ensure compares them later to
// find out that the font is stale. The height is cut to whole pixels: a cell height of 18 and a
// text size of 1.5 give (18 - 2) * 1.5 = 24.
TabconFont* font_new(double text_size, int kind) {
  auto* f = new TabconFont{};
  f->height = static_cast<int>((font_hoe - 2) * text_size);
  f->kind = kind;
  f->cw = font_brei;
  f->fh = font_hoe;
  f->face = face();
  if (text_size == 1.0 && zo_tabcon_font == zo_text_font) {
    /* the core's text font of this kind: -1 the text font as set (bold
    ** when TEXTFONT is), 0 without bold, 1 bold */
    f->font = kern_font(kind);
    // A shared handle belongs to the core, so font_frei and squeeze must leave it alone.
    f->shared = 1;
  } else {
    f->font = font_create(f->height, 0, kind);
  }
  return f;
}

void font_frei(TabconFont* f) {
  if (!f) return;
  if (!f->shared && f->font && zo_tabcon_font != 8) DeleteObject(f->font);
  delete f;
}

int breite(HDC dc, HFONT f, const std::string& t) {
  HGDIOBJ alt = SelectObject(dc, f);
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &s);
  SelectObject(dc, alt);
  return s.cx;
}

/* Narrows the font until the text fits the limit. */
void squeeze(TabconFont* f, HDC dc, const std::string& text, int limit) {
  // The stock system font cannot be narrowed; its captions are just clipped in tab_malen.
  if (!f || zo_tabcon_font == 8) return;
  const int tw = breite(dc, f->font, text);
  if (tw <= limit) return;
  TEXTMETRICA tm{};
  HGDIOBJ alt = SelectObject(dc, f->font);
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  // First guess in proportion: limit 60, text width 80 and average character width 8 give 60 * 8 /
  // 80 = 6. The lower bound of 1 matters because width 0 would ask for the normal width again.
  int w = std::max(1, limit * tm.tmAveCharWidth / std::max(1, tw));
  HFONT neu = font_create(f->height, w, f->kind);
  // Real fonts do not scale exactly, so the width goes down step by step until the text fits. At
  // width 1 the loop ends even if the text is still too wide.
  while (breite(dc, neu, text) > limit && w > 1) {
    DeleteObject(neu);
    neu = font_create(f->height, --w, f->kind);
  }
  // The old handle is deleted only if it is the record's own. The replacement always belongs to
  // the record, hence shared is cleared.
  if (!f->shared) DeleteObject(f->font);
  f->font = neu;
  f->shared = 0;
  f->width = w;
}

/* One tab; stores its rectangle for hit testing. */
void tab_malen(Tabcon* t, TabconTab& tab, HDC dc, HFONT font, int x, int y, int w, int h, int hx, int hy,
               int selected) {
  // x and y are relative to the header bitmap, while hx and hy give the header's place in the
  // window. None of the three looks draws a bottom edge, so a tab can run into the page or the row
  // below it.
  const int st = t->style;
  const COLORREF hi = sys(COLOR_BTNHIGHLIGHT), sh = sys(COLOR_BTNSHADOW), fa = sys(COLOR_BTNFACE);
  if (st == 1) fuellen(dc, x + 1, y + 1, w - 2, h - 1, fa);
  if (st == 2) fuellen(dc, x + 1, y + 2, w - 3, h - 2, fa);
  if (st == 3) fuellen(dc, x + 1, y + 2, w - 2, h - 2, fa);
  if (st == 1) {
    linie(dc, hi, x, y + 2, x, y + h);
    linie(dc, hi, x + 1, y + 1, x + 2, y + 1);
    linie(dc, hi, x + 2, y, x + w - 2, y);
    linie(dc, 0, x + w - 2, y + 1, x + w - 1, y + 1);
    linie(dc, 0, x + w - 1, y + 2, x + w - 1, y + h);
    linie(dc, sh, x + w - 2, y + 2, x + w - 2, y + h);
  } else if (st == 2) {
    linie(dc, 0, x, y + 3, x + 3, y);
    linie(dc, 0, x + 3, y, x + w - 4, y);
    linie(dc, 0, x + w - 4, y + 1, x + w - 1, y + 4);
    linie(dc, 0, x + w - 1, y + 4, x + w - 1, y + h);
    // Draws one bevel, light at the left and top, shadowed at the right, with a and b as its
    // corner, c its width and d its height. The current tab gets two more inside the first and so
    // looks thicker.
    auto kante = [&](int a, int b, int c, int d) {
      linie(dc, hi, a, b + 3, a, b + d);
      linie(dc, hi, a + 1, b + 2, a + 3, b);
      linie(dc, hi, a + 3, b, a + c - 3, b);
      linie(dc, sh, a + c - 3, b + 1, a + c - 1, b + 3);
      linie(dc, sh, a + c - 1, b + 3, a + c - 1, b + d);
    };
    kante(x, y + 1, w - 1, h - 1);
    if (selected) {
      kante(x + 1, y + 1, w - 3, h - 1);
      kante(x + 1, y + 2, w - 3, h - 2);
    }
  } else {
    linie(dc, fa, x + 3, y + 1, x + w - 3, y + 1);
    linie(dc, 0, x, y + 3, x, y + h);
    linie(dc, 0, x + 3, y, x + w - 3, y);
    linie(dc, 0, x, y + 3, x + 3, y);
    linie(dc, 0, x + w - 4, y, x + w - 1, y + 3);
    linie(dc, 0, x + w - 1, y + 3, x + w - 1, y + h);
  }
  int slot = 0;
  if (!tab.picture.empty()) {
    int pw = 0, ph = 0;
    tabcon_picture_size(tab, &pw, &ph);
    // The picture takes its width plus one character cell on both sides; the caption is then
    // centred in what is left.
    slot = pw + 2 * font_brei;
    int r, g, b;
    transparent_rgb(&r, &g, &b);
    __draw_picture(-1, dc, 'G', x + font_brei, static_cast<int>(y + (tabcon_rh() * tab.header_size - ph) / 2), pw, ph,
                   bildname(tab.picture.c_str()).c_str(), 0, r, g, b);
  }
  HGDIOBJ alt_font = SelectObject(dc, font);
  const int alt_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF alt_farbe = GetTextColor(dc);
  SIZE s{0, 0};
  const std::string& c = tab.caption;
  GetTextExtentPoint32A(dc, c.c_str(), static_cast<int>(c.size()), &s);
  // With w 120, slot 32, font_brei 8 and a caption 40 wide, the text starts at x + (120 - 32 - 8 -
  // 40) / 2 + 32 = x + 52. Without a picture it would start at x + 40.
  const int tx = slot ? x + (w - slot - font_brei - s.cx) / 2 + slot : x + (w - s.cx) / 2;
  // Text that is as high as the tab or higher starts below the top edge instead of being centred,
  // so its upper part stays visible.
  const int ty = s.cy < h ? y + (h - s.cy) / 2 : y + 2;
  RECT clip{x + 2, y + 2, x + w - 2, y + h};
  if (tab.enabled) {
    SetTextColor(dc, sys(COLOR_BTNTEXT));
    ExtTextOutA(dc, tx, ty, ETO_CLIPPED, &clip, c.c_str(), static_cast<UINT>(c.size()), nullptr);
    // An index outside the caption, such as a negative one, means no underline. The ends of the
    // line come from measuring the text before the character and the text including it.
    if (tab.mnemonic >= 0 && static_cast<size_t>(tab.mnemonic) < c.size()) {
      SIZE a{0, 0}, b{0, 0};
      GetTextExtentPoint32A(dc, c.c_str(), tab.mnemonic, &a);
      GetTextExtentPoint32A(dc, c.c_str(), tab.mnemonic + 1, &b);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      // The text output clips itself to the rectangle but the line does not, so its ends are
      // limited here by hand.
      const int x1 = std::max<int>(tx + a.cx, clip.left), x2 = std::min<int>(tx + b.cx, clip.right);
      const int yy = ty + tm.tmAscent + 1;
      if (x1 < x2 && yy >= clip.top && yy < clip.bottom) linie(dc, 0, x1, yy, x2, yy);
    }
  } else {
    // A light copy one pixel to the right and below, then the shadow coloured text over it, gives
    // the engraved look of a disabled caption. The order matters, as the second text must cover
    // the first.
    SetTextColor(dc, sys(COLOR_BTNHIGHLIGHT));
    ExtTextOutA(dc, tx + 1, ty + 1, ETO_CLIPPED, &clip, c.c_str(), static_cast<UINT>(c.size()), nullptr);
    SetTextColor(dc, sys(COLOR_BTNSHADOW));
    ExtTextOutA(dc, tx, ty, ETO_CLIPPED, &clip, c.c_str(), static_cast<UINT>(c.size()), nullptr);
  }
  SetTextColor(dc, alt_farbe);
  SetBkMode(dc, alt_mode);
  SelectObject(dc, alt_font);
  // Stored in window coordinates. Where the current tab is drawn twice, the second call overwrites
  // the rectangle, so the one for hit testing matches what is seen.
  tab.x = hx + x;
  tab.y = hy + y;
  tab.w = w;
  tab.h = h;
}

HFONT sel_font(Tabcon* t) { return t->style == 2 && t->selected ? t->selected->font : t->normal->font; }

// Keeps the rectangle relative to the header, not to the window. The last tab_malen call of a look
// uses it to draw the current tab on top, and the frame functions use it to open the frame below
// that tab.
void merke_aktuell(Tabcon* t, int x, int y, int w, int h) {
  t->cx = x;
  t->cy = y;
  t->cw_ = w;
  t->ch_ = h;
}

// Draws all tabs at their natural width and only then tells whether they fit. After false the
// bitmap holds a useless row, which tabcon_paint wipes with the saved background.
bool einzeilig(Tabcon* t, HDC dc, const GRECT& H) {
  tabcon_fonts_ensure(t, dc, 0);
  const int avail = tabcon_avail_width(t, 1);
  // Look 1 starts two pixels in from the left and top, because the current tab grows by two pixels
  // on those sides.
  int x = t->style == 1 ? 2 : 0;
  const int y = x;
  const int th = static_cast<int>(font_hoe * t->header_size);
  if (t->style == 2) linie(dc, 0, x, y + 4, x, y + th), ++x;
  for (int i = 0; i < t->count(); ++i) {
    const int w = tabcon_tab_width(t, dc, static_cast<size_t>(i));
    tab_malen(t, t->tabs[static_cast<size_t>(i)], dc, t->normal->font, x, y, w, th, H.x, H.y, 0);
    if (i == t->current) {
      if (t->style == 1) merke_aktuell(t, x - 2, y - 2, w + 4, th + 2);
      else merke_aktuell(t, x, y, w, th);
    }
    x += w;
  }
  // The current tab comes last so that its enlarged edges cover its neighbours.
  tab_malen(t, t->tabs[static_cast<size_t>(t->current)], dc, sel_font(t), t->cx, t->cy, t->cw_, t->ch_, H.x, H.y, 1);
  return x < avail;
}

/* Rows of tabs with rounded corners, the current tab's row in front. */
void reihen(Tabcon* t, HDC dc, const GRECT& H) {
  // Row r is the front row at the bottom of the header, row 0 the one at the back.
  const int n = t->count(), k = std::max(1, t->per_row), r = t->rows - 1;
  const int avail = tabcon_avail_width(t, 1);
  std::vector<std::vector<int>> zeile(static_cast<size_t>(t->rows));
  for (int row = 0; row <= r; ++row) {
    // The front row takes the first tabs, and the back row the rest if the division leaves one.
    // With 7 tabs, 3 per row and 3 rows, row 2 gets tabs 0 to 2, row 1 gets 3 to 5 and row 0 gets
    // tab 6.
    const int anfang = (r - row) * k;
    const int anzahl = row == 0 ? (n % k ? n % k : k) : k;
    for (int j = 0; j < anzahl && anfang + j < n; ++j) zeile[static_cast<size_t>(row)].push_back(anfang + j);
  }
  for (int row = 0; row <= r; ++row) {
    auto& z = zeile[static_cast<size_t>(row)];
    // Only the row lists trade places, the tabs keep their indexes. Once the row has moved, the
    // last pass finds it in front and swaps it with itself, which changes nothing.
    if (std::find(z.begin(), z.end(), t->current) != z.end()) std::swap(z, zeile[static_cast<size_t>(r)]);
  }
  tabcon_fonts_ensure(t, dc, 0);
  // A local record with shared at 0, so squeeze may replace and delete its font. It is filled anew
  // for each tab because the captions are narrowed one by one.
  TabconFont f{};
  f.height = static_cast<int>((font_hoe - 2) * t->text_size);
  f.kind = 0;
  const int th = static_cast<int>(font_hoe * t->header_size), s = static_cast<int>(font_hoe * t->row_step);
  int y = H.h - th;
  for (int row = r; row >= 0; --row) {
    const int hoehe = row == r ? th : s;
    if (row != r) y -= s;
    const auto& z = zeile[static_cast<size_t>(row)];
    // Puts button colour behind the row, so the cut corners show the row behind and not the window
    // background. The back row has nothing behind it and keeps the background.
    if (row != 0) fuellen(dc, 7, y, avail - 10, hoehe, sys(COLOR_BTNFACE));
    int summe = 0;
    std::vector<int> b;
    for (int i : z) b.push_back(tabcon_tab_width(t, dc, static_cast<size_t>(i))), summe += b.back();
    if (!z.empty()) {
      // Spreads the spare width so that the row fills the header exactly. Widths 80, 90 and 98 in
      // 300 leave 32: each tab gets 10 and the last one 2 more, giving 90, 100 and 110. A negative
      // difference shrinks the tabs the same way, and squeeze then narrows the captions.
      const int diff = avail - summe, je = diff / static_cast<int>(z.size());
      for (int& w : b) w += je;
      b.back() += diff - je * static_cast<int>(z.size());
    }
    int x = 2;
    for (size_t j = 0; j < z.size(); ++j) {
      TabconTab& tab = t->tabs[static_cast<size_t>(z[j])];
      f.font = font_create(f.height, 0, 0);
      squeeze(&f, dc, tab.caption, b[j] - font_brei);
      tab_malen(t, tab, dc, f.font, x, y, b[j], hoehe, H.x, H.y, 0);
      // Two pixels wider at the left and right and two higher, while the bottom edge stays where
      // it was.
      if (z[j] == t->current) merke_aktuell(t, x - 2, y - 2, b[j] + 4, hoehe + 2);
      if (zo_tabcon_font != 8) DeleteObject(f.font);
      x += b[j];
    }
  }
  f.font = font_create(f.height, 0, 0);
  // Taking off the 4 pixels added by merke_aktuell's caller gives the same limit as in the loop,
  // so the caption keeps its width when it is drawn again.
  squeeze(&f, dc, t->tabs[static_cast<size_t>(t->current)].caption, t->cw_ - 4 - font_brei);
  tab_malen(t, t->tabs[static_cast<size_t>(t->current)], dc, f.font, t->cx, t->cy, t->cw_, t->ch_, H.x, H.y, 1);
  if (zo_tabcon_font != 8) DeleteObject(f.font);
}

/* Staircase rows of equal tabs; the current tab's row goes to the front. */
void treppe(Tabcon* t, HDC dc, const GRECT& H) {
  const int n = t->count(), k = std::max(1, t->per_row);
  // The current tab trades places with the tab of the same column in the first row; with 4 per
  // row, tab 6 and tab 2 are swapped and current becomes 2. This reorders t->tabs itself, so an
  // index kept from before a paint may mean another tab afterwards.
  if (t->current >= k) {
    const int ziel = t->current % k;
    std::swap(t->tabs[static_cast<size_t>(t->current)], t->tabs[static_cast<size_t>(ziel)]);
    t->current = ziel;
  }
  const int avail = tabcon_avail_width(t, 1);
  // One pixel is set aside for the black line at the left of the row. The last column takes the
  // remainder: 322 pixels and 4 per row give tabs of 80, 80, 80 and 81.
  const int tw = (avail - 1) / k;
  // The limit counts only if the fonts are created by this call; existing ones are kept as they
  // are.
  tabcon_fonts_ensure(t, dc, tw - font_brei);
  const int th = static_cast<int>(font_hoe * t->header_size), s = static_cast<int>(font_hoe * t->row_step);
  const double g = font_brei * t->staircase;
  const int zeilen = (n + k - 1) / k;
  int y = H.h - th, x0 = 0;
  for (int row = 0; row < zeilen; ++row) {
    const int hoehe = row == 0 ? th : s;
    // Going back, a row lies higher by the row step and further right by the staircase step.
    if (row) y -= s, x0 += static_cast<int>(g);
    int x = x0;
    const int hinten = zeilen - row - 1;
    // Number of tabs in the row behind this one, 0 for the last row. With 10 tabs and 4 per row
    // the three rows see 4, 2 and 0. A full row behind is filled up to the header's right edge,
    // with an edge line pair for each row further back; a partial one only below its tabs.
    const int v = row + 1 < zeilen ? std::min(k, n - (row + 1) * k) : 0;
    if (v == k) {
      fuellen(dc, x + 5, y, H.w - (x + 5), hoehe, sys(COLOR_BTNFACE));
      int ex = H.w - 2;
      for (int b = 0; b < hinten; ++b, ex -= static_cast<int>(g)) {
        linie(dc, sys(COLOR_BTNSHADOW), ex, y, ex, y + hoehe);
        linie(dc, 0, ex + 1, y, ex + 1, y + hoehe);
      }
    } else if (v > 0) {
      fuellen(dc, x + 5, y, tw * v, hoehe, sys(COLOR_BTNFACE));
    }
    linie(dc, 0, x, y + 4, x, y + hoehe);
    ++x;
    for (int j = 0; j < k && row * k + j < n; ++j) {
      const int i = row * k + j;
      const int w = (j == k - 1) ? tw + (avail - 1) % k : tw;
      tab_malen(t, t->tabs[static_cast<size_t>(i)], dc, t->normal->font, x, y, w, hoehe, H.x, H.y, 0);
      if (i == t->current) merke_aktuell(t, x, y, w, hoehe);
      x += w;
    }
  }
  // Drawn once more at the end, in the bold font if there is one, so that it lies over its
  // neighbours.
  tab_malen(t, t->tabs[static_cast<size_t>(t->current)], dc, sel_font(t), t->cx, t->cy, t->cw_, t->ch_, H.x, H.y, 1);
}

// Builds the notebook from the bottom of the header upwards: first the edges of the stacked
// sheets, then the tabs from right to left, at last the current tab in front.
void spirale(Tabcon* t, HDC dc, const GRECT& H) {
  tabcon_fonts_ensure(t, dc, 0);
  const GRECT P = tabcon_page_rect(t);
  const int sx = static_cast<int>(t->staircase), sy = static_cast<int>(t->row_step), n = t->count() + 2, hh = H.h;
  const COLORREF fa = sys(COLOR_BTNFACE);
  if (sx) linie(dc, 0, 1, hh - 1, sx * n, hh - sy * n);
  else if (t->left_margin) linie(dc, 0, 0, hh - 1, 0, hh - sy * n);
  const int lw = P.w + 1 + (t->left_margin ? 2 : 0);
  int x = sx ? 2 : t->left_margin ? 1 : 0, y = hh - 1;
  for (int b = 0; b < n; ++b) {
    for (int k = 0; k < sy; ++k) {
      // The last line of a sheet is black and marks its upper edge; with a row step of 3 a sheet
      // is two lines of button colour and one black line.
      const COLORREF c = k < sy - 1 ? fa : 0;
      linie(dc, c, x, y, x + lw, y);
      if (sx) linie(dc, fa, x + lw - 1, y, x + lw - 1, hh);
      if (sx) ++x;
      --y;
    }
  }
  linie(dc, 0, x, y, x + lw, y);
  linie(dc, 0, x + lw - 1, y, x + lw - 1, hh);
  if (!sx) linie(dc, 0, x + lw, y, x + lw, hh);
  int mw = 0;
  for (int i = 0; i < t->count(); ++i) mw = std::max(mw, tabcon_tab_width(t, dc, static_cast<size_t>(i)));
  int G = mw + 2;
  const int avail = tabcon_avail_width(t, 1);
  // If the tabs do not fit side by side, they are moved together until they overlap. With 5 tabs,
  // mw 98, G 100 and 338 pixels available, 240 is less than 400 and G becomes 60. The test for
  // more than one tab also prevents a division by zero.
  if (t->count() > 1 && avail - mw < (t->count() - 1) * G)
    G = static_cast<int>(static_cast<double>(G) * (avail - mw) / ((t->count() - 1) * G));
  const int th = static_cast<int>(font_hoe * t->header_size);
  int tx = (t->count() - 1) * G + 10, k = 0;
  for (int i = t->count() - 1; i >= 0; --i) {
    if (i != t->current) {
      tab_malen(t, t->tabs[static_cast<size_t>(i)], dc, t->normal->font, tx, k, mw, th, H.x, H.y, 0);
      k += sy;
    } else {
      // k has grown by sy for each tab to the right, so i * sy + k is always (count - 1) * sy: the
      // current tab sits at the same, lowest height whichever it is. It is not drawn yet, since
      // tabs further left would cover it.
      merke_aktuell(t, tx - i * sx, i * sy + k, mw, th);
    }
    tx -= G;
  }
  tab_malen(t, t->tabs[static_cast<size_t>(t->current)], dc, t->normal->font, t->cx, t->cy, t->cw_, t->ch_, H.x, H.y, 1);
}

// Copies the header area from the window into the control's own bitmap. The window must show its
// bare background there at this moment, otherwise old tabs would be saved as background.
void hintergrund_sichern(Tabcon* t, HDC dc, const RECT* r) {
  const GRECT H = tabcon_header_rect(t);
  if (!t->bg_dc) {
    t->bg_dc = CreateCompatibleDC(dc);
    t->bg_old = nullptr;
  }
  if (!t->bg_bitmap || t->bg_cw != font_brei || t->bg_fh != font_hoe) {
    HBITMAP b = CreateCompatibleBitmap(dc, std::max(1, H.w), std::max(1, H.h));
    // The new bitmap is selected before the old one is deleted, because a bitmap still selected in
    // a device context cannot be deleted. bg_old keeps the context's first bitmap only, not the
    // ones replaced later.
    HGDIOBJ alt = SelectObject(t->bg_dc, b);
    if (!t->bg_old) t->bg_old = alt;
    if (t->bg_bitmap) DeleteObject(t->bg_bitmap);
    t->bg_bitmap = b;
    t->bg_cw = font_brei;
    t->bg_fh = font_hoe;
  }
  RECT h{H.x, H.y, H.x + H.w, H.y + H.h}, x = h;
  // With a rectangle given, just the part of the header inside it is renewed; if they do not meet,
  // the saved copy stays as it is.
  if (r && !IntersectRect(&x, &h, r)) return;
  BitBlt(t->bg_dc, x.left - H.x, x.top - H.y, x.right - x.left, x.bottom - x.top, dc, x.left, x.top, SRCCOPY);
}

// Colour a goes to the left and top, b to the right and bottom, so light and shadow make a raised
// edge. Each line starts at the pixel the one before left out, which closes the corners.
void ring(HDC dc, GRECT r, COLORREF a, COLORREF b) {
  const int l = r.x, o = r.y, re = r.x + r.w - 1, u = r.y + r.h - 1;
  linie(dc, a, l, u, l, o);
  linie(dc, a, l, o, re, o);
  linie(dc, b, re, o, re, u);
  linie(dc, b, re, u, l, u);
}

GRECT gross(GRECT r, int n) { return GRECT{r.x - n, r.y - n, r.w + 2 * n, r.h + 2 * n}; }

// Lays rings round the page from the inside outwards, then breaks them below the current tab. It
// needs cx and cw_ from the header drawing, so the header has to be drawn first.
void rahmen_reihen(Tabcon* t, HDC dc) {
  const GRECT P = tabcon_page_rect(t), H = tabcon_header_rect(t);
  const COLORREF hi = sys(COLOR_BTNHIGHLIGHT), sh = sys(COLOR_BTNSHADOW), fa = sys(COLOR_BTNFACE);
  ring(dc, gross(P, 1), fa, fa);
  ring(dc, gross(P, 2), hi, sh);
  if (t->style == 2) ring(dc, gross(P, 3), hi, sh);
  const GRECT E = gross(P, t->style == 2 ? 4 : 3);
  const int er = E.x + E.w, eu = E.y + E.h;
  if (t->style == 2) {
    ring(dc, E, 0, 0);
  } else {
    linie(dc, 0, E.x + 1, eu - 1, er, eu - 1);
    linie(dc, 0, er - 1, E.y + 1, er - 1, eu);
  }
  const int X = H.x + t->cx, W = t->cw_;
  if (t->style == 2) {
    linie(dc, hi, X, P.y - 4, X + 2, P.y - 4);
    // Covers the three upper frame lines below the current tab with button colour, so that tab and
    // page look like one piece; the lines after it carry the tab's shadow on into the frame.
    fuellen(dc, X + 2, P.y - 4, W - 5, 3, fa);
    linie(dc, sh, X + W - 3, P.y - 4, X + W - 3, P.y - 1);
    linie(dc, sh, X + W - 2, P.y - 4, X + W - 2, P.y - 2);
    const int sw = static_cast<int>(font_brei * t->staircase), sd = static_cast<int>(font_hoe * t->row_step);
    int a = er, d = E.h - sd;
    // Draws the right ends of the sheets behind the page, one for each full row beyond the first.
    // The integer division drops a partial row: 10 tabs with 4 per row give 10 / 4 - 1 = 1 sheet.
    for (int i = 0; i < t->count() / std::max(1, t->per_row) - 1; ++i, a += sw, d -= sd) {
      const int b = E.y, c = sw;
      fuellen(dc, a, b, c - 2, d - 2, fa);
      linie(dc, sh, a, b + d - 2, a + c - 1, b + d - 2);
      linie(dc, 0, a, b + d - 1, a + c, b + d - 1);
      linie(dc, sh, a + c - 2, b, a + c - 2, b + d - 1);
      linie(dc, 0, a + c - 1, b, a + c - 1, b + d);
    }
  } else {
    linie(dc, fa, X + 1, P.y - 2, X + W - 2, P.y - 2);
    linie(dc, sh, X + W - 2, P.y - 2, X + W - 1, P.y - 2);
    linie(dc, 0, X + W - 1, P.y - 2, X + W, P.y - 2);
  }
}

void rahmen_spirale(Tabcon* t, HDC dc) {
  const GRECT P = tabcon_page_rect(t), H = tabcon_header_rect(t);
  const COLORREF fa = sys(COLOR_BTNFACE), sh = sys(COLOR_BTNSHADOW);
  GRECT r = gross(P, 1);
  ring(dc, r, fa, fa);
  if (t->ring) {
    // The binding needs a strip of 4 pixels below the page; enlarging r as well puts the black
    // outline round both.
    fuellen(dc, r.x, r.y + r.h, r.w, 4, fa);
    r.h += 4;
  }
  const GRECT R = gross(r, 1);
  ring(dc, R, 0, 0);
  // Overwrites the outline between the side edges of the current tab, which joins it to the page.
  linie(dc, fa, H.x + t->cx + 1, R.y, H.x + t->cx + t->cw_ - 1, R.y);
  if (t->ring) {
    const int n = (R.w - 2) / 13;
    // Holes are 6 wide and repeat every 13 pixels; the start centres them. With R.w 402 there are
    // 30 holes, the remainder is 10 and the first starts at (10 + 9) / 2 = 9, which leaves 10
    // pixels at the right.
    int x = R.x + ((R.w - 2) % 13 + 9) / 2;
    const int y = R.y + R.h - 5;
    for (int i = 0; i < n; ++i, x += 13) {
      fuellen(dc, x, y, 6, 3, sh);
      // The two wires begin inside the hole and end three pixels below the outline.
      linie(dc, RGB(255, 255, 255), x + 1, y + 1, x + 1, y + 8);
      linie(dc, RGB(255, 255, 255), x + 4, y + 1, x + 4, y + 8);
    }
  }
  const int s = static_cast<int>(t->staircase), sy = static_cast<int>(t->row_step);
  int a = R.x + R.w, b = R.y, d = R.h - 1 - (t->bottom_margin ? 0 : 2);
  if (s) {
    // The count of tabs plus two has to agree with the number of sheets that spirale stacks in the
    // header.
    for (int i = 0; i < t->count() + 2; ++i, a += s, b += sy, d -= sy) {
      fuellen(dc, a, b, s - 1, d - 2, fa);
      linie(dc, 0, a, b + d - 1, a + s, b + d - s - 1);
      linie(dc, 0, a, b + d - 2, a + s, b + d - s - 2);
      linie(dc, 0, a + s - 1, b, a + s - 1, b + d - s - 1);
    }
    linie(dc, 0, a, R.y, a, R.y + d + sy);
  } else {
    linie(dc, 0, R.x + R.w, R.y, R.x + R.w, R.y + R.h);
  }
}

}  // namespace

// Also clears the pointers, which makes the next tabcon_fonts_ensure create the fonts again. Fonts
// that were never created are accepted.
void tabcon_fonts_drop(Tabcon* t) {
  font_frei(t->normal);
  font_frei(t->selected);
  t->normal = t->selected = nullptr;
}

void tabcon_fonts_ensure(Tabcon* t, HDC dc, int limit) {
  if (t->normal && (t->normal->cw != font_brei || t->normal->fh != font_hoe || t->normal->face != face()))
    tabcon_fonts_drop(t);
  // Existing fonts stay even if this call brings another limit; to apply a new limit, call
  // tabcon_fonts_drop first.
  if (t->normal) return;
  if (t->style == 2) {
    t->normal = font_new(t->text_size, 0);
    t->selected = font_new(t->text_size, 1);
  } else {
    t->normal = font_new(t->text_size, -1);
  }
  if (limit > 0) {
    // Each caption is measured with the font as narrowed for those before it, so in the end one
    // width serves all captions.
    for (const TabconTab& tab : t->tabs) {
      if (t->selected) squeeze(t->selected, dc, tab.caption, limit);
      squeeze(t->normal, dc, tab.caption, limit);
    }
  }
}

int tabcon_tab_width(Tabcon* t, HDC dc, size_t i) {
  tabcon_fonts_ensure(t, dc, 0);
  const TabconTab& tab = t->tabs[i];
  int w = breite(dc, t->normal->font, tab.caption);
  // Looks at both fonts, so a tab keeps its width when it becomes the current one and its caption
  // turns bold.
  if (t->style == 2 && t->selected) w = std::max(w, breite(dc, t->selected->font, tab.caption));
  return w + 2 * font_brei + tab.pic_slot;
}

// Unlike tabcon_tab_width this measures with the normal font alone. Without tabs both results are
// 0.
void tabcon_tab_widths(Tabcon* t, HDC dc, int* widest, int* sum) {
  tabcon_fonts_ensure(t, dc, 0);
  *widest = *sum = 0;
  for (const TabconTab& tab : t->tabs) {
    const int w = breite(dc, t->normal->font, tab.caption) + 2 * font_brei + tab.pic_slot;
    *widest = std::max(*widest, w);
    *sum += w;
  }
}

void tabcon_paint(Tabcon* t, HDC dc, int save, const RECT* r) {
  HDC eigen = dc ? nullptr : GetDC(t->window);
  if (!dc) dc = eigen;
  if (!dc || t->tabs.empty()) return;
  // The background has to be saved before anything is drawn. Without a request to save, this
  // happens only the first time, and then for the whole header.
  if (save || !t->bg_bitmap) hintergrund_sichern(t, dc, save ? r : nullptr);
  const GRECT H = tabcon_header_rect(t);
  HDC m = CreateCompatibleDC(dc);
  HBITMAP bm = CreateCompatibleBitmap(dc, std::max(1, H.w), std::max(1, H.h));
  HGDIOBJ alt = SelectObject(m, bm);
  BitBlt(m, 0, 0, H.w, H.h, t->bg_dc, 0, 0, SRCCOPY);
  if (t->style == 3) {
    spirale(t, m, H);
  } else if (t->count() < t->per_row && einzeilig(t, m, H)) {
    /* one row fits */
  } else {
    if (t->count() < t->per_row) {
      // The single row was too wide. With per_row equal to the count, later paints no longer try
      // it; the fonts are dropped so that treppe can create them with its own limit, and the
      // background is copied again to wipe the failed row.
      t->per_row = t->count();
      tabcon_rows(t);
      tabcon_fonts_drop(t);
      BitBlt(m, 0, 0, H.w, H.h, t->bg_dc, 0, 0, SRCCOPY);
    }
    if (t->style == 2) treppe(t, m, H);
    else reihen(t, m, H);
  }
  BitBlt(dc, H.x, H.y, H.w, H.h, m, 0, 0, SRCCOPY);
  // The bitmap must be out of the context before it can be deleted.
  SelectObject(m, alt);
  DeleteObject(bm);
  DeleteDC(m);
  // The frame goes straight to the window and comes after the header, because it opens its upper
  // edge at the place the header drawing noted for the current tab.
  if (t->style == 3) rahmen_spirale(t, dc);
  else rahmen_reihen(t, dc);
  if (eigen) ReleaseDC(t->window, eigen);
}

}  // namespace zgr
