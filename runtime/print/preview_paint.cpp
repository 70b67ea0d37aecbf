/*
** The page area of the print preview: scrolling and painting.
**
** Method. The document is one strip of pages, tops in twips. The page
** area's device context is mapped from twips to pixels at the zoom
** (MM_ANISOTROPIC, y upwards as on the printer) with its origin at the
** page's top-left corner less the scroll offsets, and every record of a
** page that meets the painted rows goes through the printer's own record
** drawing (draw_record). Pictures and charts need pixels: they are drawn
** here. A search hit is drawn again over its text record in the system's
** highlight colours.
*/
#include <algorithm>
#include <cmath>

#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/grafik.h"
#include "print/preview.h"

using namespace win;

namespace zolm::druck {

namespace {

// A dragged thumb reports its position in the 16-bit high word of the scroll message, so a
// vertical range of at most 30000 units still fits there.
constexpr int kMaxRange = 30000;
constexpr UINT kShowFailedPictures = WM_USER + 1;
// Holds the names only until the posted message has reported them. vorschau.failed_pictures keeps
// the same names for longer, so that later paints skip those pictures.
std::vector<std::string> g_failed_new; /* picture names to report after the paint */

VorschauDokument* doc() { return current_document(); }

int client_width() {
  RECT r{};
  if (vorschau.display) GetClientRect(vorschau.display, &r);
  return r.right;
}

void set_bar(int bar, int range, int page, int pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // Windows lets the thumb go no further than nMax - nPage + 1, so the page is added to make the
  // last position equal the range. With range 53 and page 31, nMax is 83 and the thumb stops at
  // 53. Range 0 gives an empty bar, which Windows hides.
  si.nMax = range > 0 ? range + page - 1 : 0;
  si.nPage = static_cast<UINT>(range > 0 ? page : 0);
  si.nPos = pos;
  SetScrollInfo(vorschau.display, bar, &si, TRUE);
}

/* Range and unit of one direction: the unit grows when the range would
** pass the limit (vertically only). */
void range_of(int doc_px, int client_px, int* unit, int* range, bool capped) {
  *range = doc_px <= client_px ? 0 : (doc_px - client_px) / std::max(1, *unit) + 1;
  if (capped && *range > kMaxRange) {
    *range = kMaxRange;
    *unit = std::max(1, (doc_px - client_px) / (kMaxRange - 1));
  }
}

void update_label() {
  int n = page_at_view_top() + 1;
  // Paints and scrolls both end up here, so an unchanged number leaves the label alone. Without a
  // label the number is still kept in vorschau.seite.
  if (n == vorschau.seite && vorschau.label) return;
  vorschau.seite = n;
  if (vorschau.label) SetWindowTextA(vorschau.label, ("Seite " + std::to_string(n)).c_str());
}

/* The page's top and bottom rows in document pixels. */
int page_top_px(const VorschauSeite& s) { return px_y(s.top); }
// The sum is converted, not the two parts separately. The bottom of a page then rounds to the same
// pixel as the top of the next one, and no gap or overlap of a pixel appears.
int page_bottom_px(const VorschauSeite& s) { return px_y(s.top + s.height); }

/* ---------------------------------------------------------------- painting */

struct PagePainter {
  // One painter serves a whole paint. Mapped drawing is the normal state of dc: the methods that
  // work in pixels call unmap() first and must call map() again before they return, or the next
  // record lands in the wrong place.
  HDC dc;
  PrintContext c;
  ReplayState st;
  int origin_x = 0, origin_y = 0; /* the page's top-left corner in client pixels */
  int top_row = 0, bottom_row = 0; /* painted client rows */

  /* Pixels of the page area (MM_TEXT keeps the viewport origin). */
  void unmap() {
    // Pixel drawing adds origin_x and origin_y itself, so the viewport origin must go back to 0;
    // otherwise the page offset would count twice.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
  }

  void map() {
    // The mode is set first because Windows ignores extents set under MM_TEXT. The ratio is dpi *
    // zoom to 144000: at 96 dpi and zoom 100, 1440 twips become 96 pixels. The negative vertical
    // extent turns y upwards, so a record at y twips down the page is drawn at -y.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1440 * 100, 1440 * 100, nullptr);
    SetViewportExtEx(dc, vorschau.dpi_x * vorschau_zoom, -vorschau.dpi_y * vorschau_zoom, nullptr);
    SetViewportOrgEx(dc, origin_x, origin_y, nullptr);
  }

  /* The state every paint starts from. */
  void reset() {
    // The context needs its dc and resolution before the font and pen calls below use it. The
    // defaults are black on white, 10 characters per inch (1440 / 144) and 6 lines per inch (1440
    // / 240), with a line of 20 twips, which is one point.
    c.dc = dc;
    c.dpi_x = vorschau.dpi_x;
    c.dpi_y = vorschau.dpi_y;
    c.text_color = 0;
    c.back_color = 0xFFFFFF;
    c.cell_width = 144;
    c.cell_height = 240;
    st.line_height = 240;
    map();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    select_font(&c, "Courier New", 0, -240, 144, false, 0);
    set_line_pen(&c, 0, 20);
  }

  bool visible_row(int y_twips, int above_twips) const {
    int y = origin_y + px_y(y_twips);
    return y <= bottom_row && y + px_y(above_twips) >= top_row;
  }

  void picture(const std::string& line) {
    Fields f{line};
    int x = static_cast<int>(f.next()), y = static_cast<int>(f.next());
    int w = static_cast<int>(f.next()), h = static_cast<int>(f.next());
    int stretch = static_cast<int>(f.next());
    if (!f.ok) return;
    std::string name = f.rest();
    auto& failed = vorschau.failed_pictures;
    // A picture that failed once is not tried again while its name is in the list, so repeated
    // paints neither search for it again nor report it again.
    if (std::find(failed.begin(), failed.end(), name) != failed.end()) return;
    if (!visible_row(y, -std::max(0, h)) && !visible_row(y + h, 0)) return;
    unmap();
    const bool ok = __draw_picture(0, dc, stretch ? 'G' : 'O', origin_x + px_x(x), origin_y + px_y(y), px_x(w),
                                   px_y(h), name.c_str(), 0, -1, -1, -1) == 0;
    map();
    if (!ok) {
      failed.push_back(name);
      g_failed_new.push_back(name);
    }
  }

  /* Box characters in pixels, each in its cell: the cells advance by the
  ** cell width, the lines have the line width and colour of "@G". */
  void boxes(const std::string& line) {
    Fields f{line};
    int x = static_cast<int>(f.next()), y = static_cast<int>(f.next());
    long n = f.next();
    if (!f.ok) return;
    std::string codes = f.bytes(n);
    unmap();
    // Mapping is off here, so positions are converted by hand from twips to client pixels.
    const int X = origin_x + px_x(x), Y = origin_y + px_y(y);
    const int cell_h = px_y(c.cell_height + 20);
    if (c.back_color != 0xFFFFFF) {
      RECT r{X, Y, X + px_x(static_cast<double>(codes.size()) * c.cell_width + 20), Y + cell_h};
      HBRUSH b = CreateSolidBrush(c.back_color);
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
    // At a small zoom the line width can round to 0 pixels; one pixel keeps the lines visible.
    const int width = std::max(1, px_x(c.line_width));
    HPEN pen = CreatePen(PS_SOLID, width, c.line_color);
    HGDIOBJ old = SelectObject(dc, pen);
    for (size_t i = 0; i < codes.size(); ++i) {
      // Both edges of a cell are computed from the start of the record, and the width is their
      // difference, so rounding does not add up along the line. With cells of 7.2 pixels, five
      // cells from x = 0 end at pixel 36, not at 35.
      int cx = origin_x + px_x(x + static_cast<double>(i) * c.cell_width);
      int cw = origin_x + px_x(x + static_cast<double>(i + 1) * c.cell_width) - cx;
      __draw_boxchar(-1, dc, static_cast<unsigned char>(codes[i]), cx, Y, std::max(1, cw), cell_h, width);
    }
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
    map();
  }

  // Must directly follow the drawing of the same record: the text is measured and drawn again in
  // the font that record left selected, and under the twip mapping.
  void highlight(const std::string& line, const VorschauSeite& s) {
    RecText t;
    if (!text_record(line, &t)) return;
    // The hit is cut to the text actually recorded. A hit from 8 to 14 in a text of 10 characters
    // marks the last two; an empty remainder draws nothing.
    int from = std::clamp(s.hit_start, 0, static_cast<int>(t.text.size()));
    int to = std::clamp(s.hit_end, from, static_cast<int>(t.text.size()));
    if (to <= from) return;
    SIZE a{}, b{};
    // The text before the hit and the text up to its end are measured separately, which gives both
    // edges in proportional fonts too. For a right-aligned record the text starts at t.x less its
    // width.
    GetTextExtentPoint32A(dc, t.text.data(), from, &a);
    GetTextExtentPoint32A(dc, t.text.data(), to, &b);
    int x = t.right ? t.x - t.width : t.x;
    RECT r{x + a.cx, -(t.y + st.line_height), x + b.cx, -t.y};
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, x + a.cx, -t.y, t.text.data() + from, to - from);
    SetTextColor(dc, old);
  }

  void page(const VorschauDokument& d, int index, const VorschauSeite& s) {
    const std::vector<std::string>& rec = s.page->records;
    for (size_t i = 0; i < rec.size(); ++i) {
      const std::string& r = rec[i];
      if (r.size() < 2) continue;
      char kind = r[1];
      if (kind == 'B') {
        std::vector<const char*> group;
        // A chart goes to the chart drawing as one group: this record and up to nine after it,
        // fewer at the end of the page. From index 40 of 45 records the group has five, and i
        // moves to 44 so that the loop goes on behind them.
        for (size_t k = i; k < rec.size() && k < i + 10; ++k) group.push_back(rec[k].c_str());
        SetMapMode(dc, MM_TEXT);
        // The chart is drawn in pixels relative to the page, so here the viewport origin is the
        // page corner and not 0.
        SetViewportOrgEx(dc, origin_x, origin_y, nullptr);
        graphics_services.chart_replay(dc, group.data(), static_cast<int>(group.size()), vorschau_zoom);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        map();
        i += group.size() - 1;
        continue;
      }
      if (kind == 'P') {
        picture(r);
        continue;
      }
      // Text and box records are left out by position. The other kinds that reach draw_record are
      // passed on wherever they lie, since they can change the state in c and st that later
      // records depend on.
      if (kind == 'T' || kind == 'D') {
        Fields f{r};
        f.next();
        int y = static_cast<int>(f.next());
        if (!visible_row(y, -st.line_height * 3 / 2 - c.cell_height) && !visible_row(y + st.line_height, 0)) continue;
      }
      if (kind == 'D') boxes(r);
      else draw_record(&c, r, &st);
      if (kind == 'T' && d.hit_page == index && s.hit_record == static_cast<int>(i)) highlight(r, s);
    }
  }
};

void paint(HWND w) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint also run without a document, because otherwise the area stays invalid
  // and Windows keeps sending WM_PAINT.
  HDC dc = BeginPaint(w, &ps);
  VorschauDokument* d = doc();
  if (d && !d->seiten.empty()) {
    const int sx = vorschau.scroll_x * vorschau.unit_x, sy = vorschau.scroll_y * vorschau.unit_y;
    // The painted rows are moved into document pixels, the same measure as page_top_px and
    // page_bottom_px, so that pages can be compared with them directly.
    const int top = ps.rcPaint.top + sy, bottom = ps.rcPaint.bottom + sy;
    // The former value is put back at the end, so a paint that comes while replaying is already
    // set does not clear it.
    bool was = replaying;
    replaying = true;
    PagePainter p{dc, {}, {}};
    p.top_row = ps.rcPaint.top;
    p.bottom_row = ps.rcPaint.bottom;
    p.reset();
    int last_drawn = -1;
    for (size_t i = 0; i < d->seiten.size(); ++i) {
      const VorschauSeite& s = d->seiten[i];
      if (page_bottom_px(s) < top || page_top_px(s) > bottom) continue;
      p.origin_x = -sx;
      p.origin_y = page_top_px(s) - sy;
      p.map();
      p.page(*d, static_cast<int>(i), s);
      last_drawn = static_cast<int>(i);
    }
    /* Page edges: a line at the top of every page after the first, and at
    ** the bottom of the last page. */
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ old = SelectObject(dc, pen);
    for (size_t i = 1; i < d->seiten.size(); ++i) {
      int y = page_top_px(d->seiten[i]) - sy;
      if (y < ps.rcPaint.top || y >= ps.rcPaint.bottom) continue;
      MoveToEx(dc, ps.rcPaint.left, y, nullptr);
      LineTo(dc, ps.rcPaint.right, y);
    }
    // The bottom edge is drawn only if the last page itself was drawn in this paint.
    if (last_drawn == static_cast<int>(d->seiten.size()) - 1) {
      int y = page_bottom_px(d->seiten.back()) - sy;
      MoveToEx(dc, ps.rcPaint.left, y, nullptr);
      LineTo(dc, ps.rcPaint.right, y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    free_context_objects(&p.c);
    replaying = was;
  }
  EndPaint(w, &ps);
  update_label();
  // Posted rather than reported here, so that the messages come after the paint has ended.
  if (!g_failed_new.empty()) PostMessageA(w, kShowFailedPictures, 0, 0);
}

void scroll_message(UINT m, WPARAM wp) {
  int code = LOWORD(wp);
  if (m == WM_VSCROLL) {
    // A page is the number of whole units in the client area, at least one: 600 pixels at 19 per
    // unit give 31. Targets beyond the range need no check here, as scroll_to_y clamps them.
    int page = std::max(1, client_height() / vorschau.unit_y);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (code) {
      case SB_LINEUP: scroll_to_y(vorschau.scroll_y - 1); break;
      case SB_LINEDOWN: scroll_to_y(vorschau.scroll_y + 1); break;
      case SB_PAGEUP: ctrl ? page_step(-1) : scroll_to_y(vorschau.scroll_y - page); break;
      case SB_PAGEDOWN: ctrl ? page_step(1) : scroll_to_y(vorschau.scroll_y + page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: scroll_to_y(HIWORD(wp)); break;
      case SB_TOP: scroll_to_y(0); break;
      case SB_BOTTOM: scroll_to_y(vorschau.range_y); break;
      default: break;
    }
  } else {
    switch (code) {
      case SB_LINELEFT: scroll_to_x(vorschau.scroll_x - 1); break;
      case SB_LINERIGHT: scroll_to_x(vorschau.scroll_x + 1); break;
      case SB_PAGELEFT: scroll_to_x(vorschau.scroll_x - 8); break;
      case SB_PAGERIGHT: scroll_to_x(vorschau.scroll_x + 8); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: scroll_to_x(HIWORD(wp)); break;
      default: break;
    }
  }
}

}  // namespace

// The pointer leads into vorschau.docs and holds only until that vector changes. An index out of
// range gives null, which callers must check.
VorschauDokument* current_document() {
  if (vorschau.current < 0 || vorschau.current >= static_cast<int>(vorschau.docs.size())) return nullptr;
  return &vorschau.docs[static_cast<size_t>(vorschau.current)];
}

int client_height() {
  RECT r{};
  if (vorschau.display) GetClientRect(vorschau.display, &r);
  return r.bottom;
}

// The order matters: resolution, base units, document size, ranges, then the clamped positions and
// the bars. The units start again from dpi / 5 (19 at 96 dpi), so a unit enlarged for a long
// document does not stay enlarged. A document 1000 pixels taller than the client gets 1000 / 19 +
// 1 = 53 units, enough to reach its end. Without a document all sizes and positions become 0. The
// page area is not invalidated here.
void display_layout() {
  if (!vorschau.display) return;
  HDC dc = GetDC(vorschau.display);
  vorschau.dpi_x = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  vorschau.dpi_y = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(vorschau.display, dc);
  vorschau.unit_x = std::max(1, vorschau.dpi_x / 5);
  vorschau.unit_y = std::max(1, vorschau.dpi_y / 5);
  VorschauDokument* d = doc();
  vorschau.doc_w = d ? px_x(d->max_width) : 0;
  vorschau.doc_h = d ? px_y(d->total_height) : 0;
  range_of(vorschau.doc_h, client_height(), &vorschau.unit_y, &vorschau.range_y, true);
  range_of(vorschau.doc_w, client_width(), &vorschau.unit_x, &vorschau.range_x, false);
  vorschau.scroll_y = std::clamp(vorschau.scroll_y, 0, vorschau.range_y);
  vorschau.scroll_x = std::clamp(vorschau.scroll_x, 0, vorschau.range_x);
  set_bar(SB_VERT, vorschau.range_y, client_height() / vorschau.unit_y, vorschau.scroll_y);
  set_bar(SB_HORZ, vorschau.range_x, client_width() / vorschau.unit_x, vorschau.scroll_x);
}

namespace {

/* One scroll position moved (clamped to its range), the area repainted. */
bool scroll_axis(int bar, int* position, int range, int to) {
  to = std::clamp(to, 0, range);
  // False means that nothing moved and no repaint was asked for.
  if (to == *position || !vorschau.display) return false;
  *position = to;
  // The new position is already stored, because UpdateWindow below paints at once and paint()
  // reads it. Painting at once lets the pages follow a dragged thumb.
  InvalidateRect(vorschau.display, nullptr, TRUE);
  SetScrollPos(vorschau.display, bar, to, TRUE);
  UpdateWindow(vorschau.display);
  return true;
}

}  // namespace

void scroll_to_y(int pos) {
  if (scroll_axis(SB_VERT, &vorschau.scroll_y, vorschau.range_y, pos)) update_label();
}

void scroll_to_x(int pos) { scroll_axis(SB_HORZ, &vorschau.scroll_x, vorschau.range_x, pos); }

int page_at_view_top() {
  VorschauDokument* d = doc();
  if (!d || d->seiten.empty()) return 0;
  const int y = vorschau.scroll_y * vorschau.unit_y;
  const int n = static_cast<int>(d->seiten.size());
  for (int i = 0; i < n; ++i) {
    const VorschauSeite& s = d->seiten[static_cast<size_t>(i)];
    if (y >= page_bottom_px(s)) continue;
    // A page with less than one unit left in view counts as passed, because positions are whole
    // units and a page top is rarely a multiple of one. With a page top at pixel 1056 and unit 19,
    // page_step goes to 55, which is pixel 1045; the 11 pixels left of the page before must not
    // make it the page shown.
    if (page_bottom_px(s) - y < vorschau.unit_y && i + 1 < n) return i + 1;
    return i;
  }
  return n - 1;
}

void page_step(int direction) {
  VorschauDokument* d = doc();
  if (!d || d->seiten.empty()) return;
  int cur = page_at_view_top();
  const int u = vorschau.unit_y;
  if (direction > 0) {
    if (cur + 1 >= static_cast<int>(d->seiten.size())) return;
    // At least one unit forward, even if the division rounds the target down to the present
    // position.
    scroll_to_y(std::max(vorschau.scroll_y + 1, page_top_px(d->seiten[static_cast<size_t>(cur + 1)]) / u));
    return;
  }
  int target = page_top_px(d->seiten[static_cast<size_t>(cur)]) / u;
  // From within a page the first target is its own top; from that top it is the page before. With
  // a page top at unit 55, position 70 goes to 55, and position 55 goes to the previous page. At
  // position 0 the result is -1, which is clamped to 0 and moves nothing.
  if (target >= vorschau.scroll_y && cur > 0) target = page_top_px(d->seiten[static_cast<size_t>(cur - 1)]) / u;
  scroll_to_y(std::min(target, vorschau.scroll_y - 1));
}

LRESULT preview_key(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  /* Ctrl with Page up / down pages here: the key queue does not keep the
  ** Ctrl state. */
  if (m == WM_KEYDOWN && (wp == VK_NEXT || wp == VK_PRIOR) && GetKeyState(VK_CONTROL) < 0) {
    page_step(wp == VK_NEXT ? 1 : -1);
    return 0;
  }
  if (m == WM_CHAR && wp == '\t') return 0;
  return tastatur_nachricht(w, m, wp, lp, 1);
}

LRESULT display_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_PAINT:
      paint(w);
      return 0;
    case WM_SIZE:
      // WM_SIZE can arrive while the window is still being created, before vorschau.display holds
      // its handle.
      if (w == vorschau.display) display_layout();
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      scroll_message(m, wp);
      return 0;
    case WM_MOUSEWHEEL:
      // One unit per wheel message; only the sign of the delta counts, not its size.
      scroll_to_y(vorschau.scroll_y + (GET_WHEEL_DELTA_WPARAM(wp) > 0 ? -1 : 1));
      return 0;
    case WM_LBUTTONDOWN:
      if (!level_above_open()) SetFocus(w);
      return 0;
    case WM_MOUSEMOVE:
      __tast_tip(0, ""); /* the pointer left the button bar: its tip goes */
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return preview_key(w, m, wp, lp);
    case kShowFailedPictures: {
      std::vector<std::string> names;
      // The list is emptied before the first message appears. A paint that happens meanwhile can
      // add names without disturbing the loop, and a second posted message finds nothing to
      // repeat.
      names.swap(g_failed_new);
      for (const std::string& n : names) __mess_fehler(("Datei " + n + " nicht gefunden").c_str());
      return 0;
    }
    default: break;
  }
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace zolm::druck
