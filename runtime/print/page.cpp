/*
** Printer pages, the character raster and text output.
**
** In graphic print mode LPRINT output to the list printer is drawn on
** pages: the device context is in twips (MM_TWIPS, y upwards) and the
** model keeps positions in twips from the top-left corner of the printable
** area, y downwards; a position (x, y) is drawn at (x + x offset,
** -(y + y offset)). The program's row and column positions map onto the
** page through one character raster for the whole program: a cell is
** (printable width - x remainder) / columns wide and (printable height -
** y remainder) / lines high.
**
** Text is cut at line feeds and form feeds; each piece is split into runs
** of box-drawing characters (drawn as lines), characters printed from the
** Symbol font and ordinary text (converted from code page 850). A run
** that passes the right edge is cut at a character boundary and either
** dropped (GR_LPGDI_TRUNC) or continued on the next line; every pass
** prints at least one character, so that nothing wraps without end. A
** recording context (print recorder, preview) writes records instead of
** drawing and never starts documents or pages on the printer.
**
** Fonts are created once per face, style, height, width and angle and
** kept in a cache of 20, since fitting one costs many creations.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "core/textscreen.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "print/context.h"

using namespace win;

namespace zolm::druck {

int raster_columns = 80, raster_lines = 72, raster_x_rest = 0, raster_y_rest = 0;
bool raster_explicit = true;

double cell_size_width(const PrintContext* c) {
  return raster_columns > 0 ? static_cast<double>(c->width - raster_x_rest) / raster_columns : 0;
}
double cell_size_height(const PrintContext* c) {
  return raster_lines > 0 ? static_cast<double>(c->height - raster_y_rest) / raster_lines : 0;
}

namespace {

bool g_right_align = false; /* the report engine's right-aligned field */

struct CachedFont {
  std::string face;
  int style, height, width, angle;
  HFONT font;
};
constexpr size_t kFontCache = 20;
std::vector<CachedFont>& font_cache() {
  static std::vector<CachedFont> t;
  return t;
}

std::vector<PrintContext*>& live_contexts() {
  static std::vector<PrintContext*> t;
  return t;
}

std::string print_face() {
  std::string f = zo_lpfontname ? std::string(zo_lpfontname->p, static_cast<size_t>(zo_lpfontname->len)) : "";
  while (!f.empty() && f.back() == ' ') f.pop_back();
  return f;
}

COLORREF palette_color(int n) { return RGB(palette[n][0], palette[n][1], palette[n][2]); }

/* The metrics of the font selected on a device context. A report line
** asks for them for every field it places, while the font changes seldom,
** so for a printer context's device context the last answer is kept with
** its font and mapping mode; putting a font on a context, emptying the
** font cache and freeing a context forget it (handles come back). */
struct MetricsSeen {
  HDC dc = nullptr;
  HGDIOBJ font = nullptr;
  int map_mode = 0;
  TEXTMETRICA tm{};
} g_metrics_seen;

void forget_metrics() { g_metrics_seen = MetricsSeen{}; }

bool printer_dc(HDC dc) {
  for (const PrintContext* c : live_contexts()) {
    if (c->dc == dc) return true;
  }
  return false;
}

TEXTMETRICA metrics(HDC dc) {
  MetricsSeen& m = g_metrics_seen;
  if (!dc || !printer_dc(dc)) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm;
  }
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  int map_mode = GetMapMode(dc);
  if (m.dc != dc || m.font != font || m.map_mode != map_mode) {
    m = MetricsSeen{dc, font, map_mode, {}};
    if (!GetTextMetricsA(dc, &m.tm)) m.dc = nullptr;
  }
  return m.tm;
}

int extent(HDC dc, const char* p, int n) {
  SIZE s{0, 0};
  if (n > 0) GetTextExtentPoint32A(dc, p, n, &s);
  return s.cx;
}

char pitch_of(HDC dc) {
  if (!dc) return 'F';
  return (metrics(dc).tmPitchAndFamily & TMPF_FIXED_PITCH) ? 'P' : 'F';
}

double average_width(HDC dc) {
  if (pitch_of(dc) == 'F') return extent(dc, "MMMMMWWWWW", 10) / 10.0;
  return metrics(dc).tmAveCharWidth;
}

/* The line height: the height asked for, else that of the selected font. */
int line_height(PrintContext* c, bool from_request) {
  int h = from_request && c->pending_raster ? c->pending_raster->height : zo_lpfontheight;
  if (h == 0 && c->dc) {
    TEXTMETRICA tm = metrics(c->dc);
    h = tm.tmHeight + tm.tmExternalLeading;
  }
  return h;
}

void put_font(PrintContext* c, HFONT f, bool cached) {
  forget_metrics(); /* the handle of a deleted font may come back for another */
  SelectObject(c->dc, f);
  if (c->font && c->font != f && !c->font_cached) DeleteObject(c->font);
  c->font = f;
  c->font_cached = cached;
}

HFONT create_font(PrintContext* c, int height, int width) {
  int s = c->style >= 0 && c->style <= 7 ? c->style : 0;
  /* tenths of a degree; an angle of ten turns and more (a recorded font
  ** line may hold any number) is taken as its direction within one turn */
  long long e = c->font_angle != 0 ? (static_cast<long long>(c->font_angle) + 180) * 10 : 0;
  if (e > 36000 || e < -36000) e = (e % 3600 + 3600) % 3600;
  const int esc = static_cast<int>(e);
  char face[LF_FACESIZE] = "";
  if (c->face.empty()) GetTextFaceA(c->dc, sizeof face, face);
  HFONT f = CreateFontA(height, width, esc, esc, (s & 1) ? FW_BOLD : FW_NORMAL, (s & 2) ? 1 : 0, (s & 4) ? 1 : 0,
                        0, DEFAULT_CHARSET, 0, 0, 0, 0, c->face.empty() ? face : c->face.c_str());
  put_font(c, f, false);
  return f;
}

/* Fits the font to the context's line height and average width in steps
** of 2 twips, at most 50 twips away from the start. */
void fit_font(PrintContext* c) {
  const int H = c->font_height, W = c->font_width;
  const int start = H - metrics(c->dc).tmExternalLeading;
  int fh = start, fw = W, dh = 2, dw = 2;
  for (int pass = 0; pass < 200; ++pass) {
    create_font(c, fh, fw);
    TEXTMETRICA tm = metrics(c->dc);
    int L = tm.tmHeight + tm.tmExternalLeading;
    bool changed = false;
    if (H != 0) {
      if ((dh < 0 && L > H) || (dh > 0 && L < H)) fh += dh, changed = true;
      else if (dh > 0 && L > H) dh = -dh, fh += dh, changed = true;
    }
    if (W != 0) {
      double A = average_width(c->dc);
      if ((dw < 0 && A > W) || (dw > 0 && A < W)) fw += dw, changed = true;
      else if (dw > 0 && A > W) dw = -dw, fw += dw, changed = true;
    }
    if (!changed || std::abs(fw - W) > 50 || std::abs(fh - start) > 50) break;
  }
}

/* ---------------------------------------------------------------- colours and pen */

void text_colors(PrintContext* c) {
  bool valid = gr_lpcolor1 >= 0 && gr_lpcolor1 <= 15 && gr_lpcolor2 >= 0 && gr_lpcolor2 <= 15;
  COLORREF fg = valid ? palette_color(gr_lpcolor1) : 0;
  COLORREF bg = valid ? palette_color(gr_lpcolor2) : 0xFFFFFF;
  if (fg == c->text_color && bg == c->back_color) return;
  c->text_color = fg;
  c->back_color = bg;
  if (c->dc) SetTextColor(c->dc, fg);
  if (records(c)) record_colors(c);
}

void line_pen(PrintContext* c) {
  bool valid = gr_lpcolor1 >= 0 && gr_lpcolor1 <= 15 && gr_lpcolor2 >= 0 && gr_lpcolor2 <= 15;
  COLORREF color = valid ? palette_color(gr_lpcolor1) : 0;
  /* to the five decimals the recorder keeps, so that a replay lays the
  ** cells out exactly as the page itself */
  double cw = std::round(cell_size_width(c) * 1e5) / 1e5;
  int ch = static_cast<int>(cell_size_height(c));
  int lw = zo_lpfont >= 0 && zo_lpfont <= 7 ? 20 : 10;
  if (color == c->line_color && cw == c->cell_width && ch == c->cell_height && lw == c->line_width && c->pen)
    return;
  c->cell_width = cw;
  c->cell_height = ch;
  set_line_pen(c, color, lw);
  if (records(c)) record_pen(c);
}

void fill_background(PrintContext* c, int X, int Y, int w, int h) {
  if (c->back_color == 0xFFFFFF || w <= 0 || h <= 0) return;
  HBRUSH b = CreateSolidBrush(c->back_color);
  RECT r{X, -(Y + h), X + w, -Y};
  FillRect(c->dc, &r, b);
  DeleteObject(b);
}

/* ---------------------------------------------------------------- text */

void line_feed(PrintContext* c) {
  if (!c->page_open) begin_page(c);
  if (c->outside_raster) return;
  c->x = 0;
  c->y += line_height(c, false);
  c->column = 1.0;
  c->line_feed_seen = true;
}

/* Draws or records n bytes that fit at the current position. */
int put_text(PrintContext* c, const char* p, int n, int cx) {
  int result = 1;
  if (records(c)) {
    bool blank = std::all_of(p, p + n, [](char ch) { return ch == ' '; });
    if (!(blank && c->back_color == 0xFFFFFF)) {
      int x = g_right_align ? c->x + static_cast<int>(c->cell_width) : c->x;
      record_text(x, c->y, g_right_align ? 1 : 0, cx, p, n);
    }
  } else {
    int X = c->x + c->x_offset, Y = c->y + c->y_offset;
    if (g_right_align) X += static_cast<int>(c->cell_width) - cx;
    fill_background(c, X, Y, cx, line_height(c, false));
    if (!TextOutA(c->dc, X, -Y, p, n)) result = -1;
  }
  c->x += cx;
  c->column += n;
  return result;
}

/* Text output of a run in the selected font, wrapping or cutting it at
** the right edge. */
int output_text(PrintContext* c, const char* p, int n) {
  while (n > 0) {
    SIZE sz{0, 0};
    GetTextExtentPoint32A(c->dc, p, n, &sz);
    if (c->y + sz.cy > c->height && c->line_feed_seen) {
      end_page(c);
      begin_page(c);
    }
    if (c->x + sz.cx <= c->width || g_right_align) return put_text(c, p, n, sz.cx);
    int room = c->width - c->x;
    int widest = metrics(c->dc).tmMaxCharWidth;
    int k = widest > 0 && room > 0 ? std::min(room / widest, n) : 0;
    while (k < n && extent(c->dc, p, k) < room) ++k;
    if (k > 0 && extent(c->dc, p, k) > room) --k;
    /* Not even one character fits on an empty line: it is printed all
    ** the same, so that the rest can move on. */
    if (k == 0 && c->x == 0) k = 1;
    if (k > 0 && put_text(c, p, k, extent(c->dc, p, k)) < 0) return -1;
    if (gr_lptrunc_fl) return 0;
    line_feed(c);
    p += k;
    n -= k;
  }
  return 1;
}

/* Code page 850 characters printed from the Symbol font. */
unsigned char symbol_code(unsigned char b) {
  static const unsigned char from[] = {224, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236,
                                       237, 238, 240, 241, 242, 246, 247, 248, 249, 250, 251};
  static const unsigned char to[] = {97,  71,  112, 229, 115, 109, 116, 70,  113, 87,  100, 165,
                                     198, 206, 186, 177, 179, 184, 187, 176, 183, 215, 214};
  for (size_t i = 0; i < sizeof from; ++i) {
    if (from[i] == b) return to[i];
  }
  return 0;
}

enum RunKind { RUN_TEXT, RUN_BOX, RUN_SYMBOL };

RunKind kind_of(unsigned char b) {
  if (zo_ansi || b < 179) return RUN_TEXT; /* box and Symbol characters lie above */
  if (b >= 179 && b <= 218) return RUN_BOX;
  return symbol_code(b) ? RUN_SYMBOL : RUN_TEXT;
}

void select_print_font(PrintContext* c, const std::string& face) {
  select_font(c, face, zo_lpfont, zo_lpfontheight, zo_lpfontwidth, true, c->font_angle);
}

int box_output(PrintContext* c, const unsigned char* codes, int count);

int output_run(PrintContext* c, RunKind kind, const char* p, int n, const std::string& face) {
  if (kind == RUN_BOX) {
    line_pen(c);
    return box_output(c, reinterpret_cast<const unsigned char*>(p), n);
  }
  std::string run(p, static_cast<size_t>(n));
  if (kind == RUN_SYMBOL) {
    select_print_font(c, "Symbol");
    for (char& ch : run) ch = static_cast<char>(symbol_code(static_cast<unsigned char>(ch)));
  } else {
    select_print_font(c, face);
    OemToCharBuffA(run.data(), run.data(), run.size());
  }
  return output_text(c, run.data(), n);
}

/* A piece of text between line ends. */
int output_piece(PrintContext* c, const char* p, int n) {
  if (!c->page_open) begin_page(c);
  if (c->outside_raster || n <= 0) return 1;
  std::string face = print_face();
  if (!gr_lpconvert_oem_fl || strcasecmp(face.c_str(), "wingdings") == 0 ||
      strcasecmp(face.c_str(), "symbol") == 0 || strcasecmp(face.c_str(), "marlett") == 0) {
    select_print_font(c, face);
    return output_text(c, p, n);
  }
  int result = 1;
  for (int i = 0; i < n;) {
    RunKind k = kind_of(static_cast<unsigned char>(p[i]));
    int j = i + 1;
    while (j < n && kind_of(static_cast<unsigned char>(p[j])) == k) ++j;
    int r = output_run(c, k, p + i, j - i, face);
    if (r < 0) return -1;
    if (r == 0) result = 0;
    i = j;
  }
  return result;
}

/* ---------------------------------------------------------------- box characters */

int aligned_x(PrintContext* c) {
  return c->column != 0 ? static_cast<int>((c->column - 1) * cell_size_width(c)) : c->x;
}

int box_direct(PrintContext* c, const unsigned char* codes, int count) {
  c->x = aligned_x(c);
  while (count > 0) {
    int fit = c->cell_width > 0 ? twips_of((c->width - c->x) / c->cell_width) : 0;
    int k = std::max(0, std::min(fit, count));
    if (k == 0 && c->x == 0) k = std::min(count, 1); /* the cell is wider than the page */
    draw_box_run(c, c->x, c->y, codes, k);
    c->x = twips_of(c->x + k * c->cell_width);
    c->column += k;
    if (fit >= count || gr_lptrunc_fl || c->cell_width <= 0) break;
    line_feed(c);
    codes += k;
    count -= k;
  }
  return 1;
}

int box_recorded(PrintContext* c, const unsigned char* codes, int count) {
  double x = aligned_x(c);
  int x0 = static_cast<int>(x);
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (c->y + c->cell_height > c->height) {
      int keep = static_cast<int>(x);
      end_page(c);
      begin_page(c);
      c->x = keep;
    }
    if (x + c->cell_width > c->width && !line.empty()) {
      record_boxes(x0, c->y, reinterpret_cast<const unsigned char*>(line.data()), static_cast<int>(line.size()));
      line.clear();
      if (gr_lptrunc_fl) {
        count = i;
        break;
      }
      line_feed(c);
      x = x0 = 0;
    }
    line.push_back(static_cast<char>(codes[i]));
    x += c->cell_width;
  }
  record_boxes(x0, c->y, reinterpret_cast<const unsigned char*>(line.data()), static_cast<int>(line.size()));
  c->x = static_cast<int>(x);
  c->column += count;
  return 1;
}

int box_output(PrintContext* c, const unsigned char* codes, int count) {
  return records(c) ? box_recorded(c, codes, count) : box_direct(c, codes, count);
}

/* Grid position (row, column from 1) on the raster given. */
int grid_position(PrintContext* c, double row, double column, int columns, int lines) {
  if (column >= 1 && column <= columns && row >= 1 && row <= lines) {
    c->outside_raster = false;
    c->x = static_cast<int>((column - 1) * cell_size_width(c));
    c->y = static_cast<int>((row - 1) * cell_size_height(c));
    c->column = column;
    return 1;
  }
  c->outside_raster = true;
  return -1;
}

/* A position in twips from the top-left corner of the printable area; box
** characters then start at it, not at a raster column. */
void twips_position(PrintContext* c, double down, double across) {
  c->outside_raster = false;
  c->x = static_cast<int>(std::lround(across));
  c->y = static_cast<int>(std::lround(down));
  c->column = 0;
}

/* The list printer's context in graphic print mode, or none. */
PrintContext* graphic_list(const char* caller) {
  if (!gr_gdiprint_fl) return nullptr;
  return list_context(caller);
}

void start_document(PrintContext* c) {
  c->document_started = true;
  c->page_count = 0;
  if (gr_gdiprint_fl && (autorecorder_fl || lp_recorder_on) && !replaying) {
    recorder_open_document(c);
    return;
  }
  DOCINFOA di{sizeof(DOCINFOA), c->title.c_str(), nullptr, nullptr, 0};
  StartDocA(c->dc, &di);
}

}  // namespace

/* ---------------------------------------------------------------- pages */

void begin_page(PrintContext* c) {
  if (!c->dc) return;
  apply_orientation(c);
  if (!c->document_started) start_document(c);
  if (!records(c)) StartPage(c->dc);
  SetMapMode(c->dc, MM_TWIPS);
  SetBkMode(c->dc, TRANSPARENT);
  if (c->font) SelectObject(c->dc, c->font);
  if (c->pen) SelectObject(c->dc, c->pen);
  SetTextColor(c->dc, c->text_color);
  int columns = raster_columns, lines = raster_lines;
  if (c->pending_raster) {
    compute_raster(c);
    c->pending_raster.reset();
  }
  if (c->pending_grid) {
    GridRequest g = *c->pending_grid;
    c->pending_grid.reset();
    if (g.twips) twips_position(c, g.row, g.column);
    else grid_position(c, g.row, g.column, g.explicit_raster ? g.columns : raster_columns,
                       g.explicit_raster ? g.lines : raster_lines);
  }
  if (raster_explicit) {
    raster_columns = columns;
    raster_lines = lines;
  }
  if (records(c)) {
    record_page(c);
    record_font(c);
    record_colors(c);
    record_pen(c);
  }
  c->page_open = true;
  ++c->page_count;
  c->outside_raster = false;
}

void end_page(PrintContext* c) {
  c->x = c->y = 0;
  c->column = 1.0;
  c->page_open = false;
  if (c->dc && !records(c)) EndPage(c->dc);
}

int end_document_result(PrintContext* c) {
  c->document_started = false;
  if (!c->dc) return 1;
  if (records(c)) {
    recorder_close();
    return 1;
  }
  return EndDoc(c->dc);
}

void end_document(PrintContext* c) { end_document_result(c); }

int graphic_output(PrintContext* c, const char* bytes, int length) {
  text_colors(c);
  int result = 1, start = 0;
  for (int i = 0; i <= length; ++i) {
    bool end = i == length;
    char ch = end ? 0 : bytes[i];
    if (!end && ch != '\n' && ch != '\f') continue;
    if (i > start) {
      if (output_piece(c, bytes + start, i - start) < 0) result = -1;
      c->form_feed_done = false;
    }
    if (ch == '\n') {
      line_feed(c);
    } else if (ch == '\f') {
      if (!c->form_feed_done && c->page_open) end_page(c);
    }
    if (!end) c->form_feed_done = false;
    start = i + 1;
  }
  return result;
}

void compute_raster(PrintContext* c) {
  if (!c->dc) {
    raster_columns = 80;
    raster_lines = 60;
    raster_x_rest = raster_y_rest = 0;
    return;
  }
  if (c->pending_raster) {
    const RasterRequest& r = *c->pending_raster;
    select_font(c, r.face, r.style, r.height, r.width, true, r.angle);
  } else {
    select_font(c, print_face(), zo_lpfont, zo_lpfontheight, zo_lpfontwidth, true, c->font_angle);
  }
  double a = average_width(c->dc);
  int h = line_height(c, true);
  raster_columns = a > 0 ? static_cast<int>(c->width / a) : 80;
  raster_lines = h > 0 ? c->height / h : 60;
  raster_x_rest = c->width - static_cast<int>(raster_columns * a);
  raster_y_rest = h > 0 ? c->height - raster_lines * h : 0;
}

void select_font(PrintContext* c, const std::string& face_in, int style, int height, int width, bool fit,
                 int angle) {
  if (!c->dc) return;
  std::string face = face_in.substr(0, 31);
  while (!face.empty() && face.back() == ' ') face.pop_back();
  if (height == 0) {
    height = c->font_height > 0 ? c->font_height : 0;
    if (height == 0) {
      TEXTMETRICA tm = metrics(c->dc);
      height = tm.tmHeight + tm.tmExternalLeading;
    }
  }
  if (c->font && face == c->face && style == c->style && height == c->font_height && width == c->font_width &&
      angle == c->font_angle)
    return;
  c->face = face;
  c->style = style;
  c->font_height = height;
  c->font_width = width;
  c->font_angle = angle;
  for (const CachedFont& f : font_cache()) {
    if (f.face == face && f.style == style && f.height == height && f.width == width && f.angle == angle) {
      put_font(c, f.font, true);
      if (records(c)) record_font(c);
      return;
    }
  }
  if (fit) {
    create_font(c, height, 0);
    fit_font(c);
  } else {
    create_font(c, height, width);
  }
  if (font_cache().size() < kFontCache) {
    font_cache().push_back(CachedFont{face, style, height, width, angle, c->font});
    c->font_cached = true;
  }
  if (records(c)) record_font(c);
}

void font_cache_clear() {
  for (PrintContext* c : live_contexts()) {
    if (c->font_cached) {
      c->font = nullptr;
      c->font_cached = false;
      c->face.clear();
    }
  }
  forget_metrics();
  for (CachedFont& f : font_cache()) DeleteObject(f.font);
  font_cache().clear();
}

void track_context(PrintContext* c, bool live) {
  auto& t = live_contexts();
  if (live) t.push_back(c);
  else t.erase(std::remove(t.begin(), t.end(), c), t.end());
}

void free_context_objects(PrintContext* c) {
  forget_metrics();
  track_context(c, false);
  if (c->dc) {
    SelectObject(c->dc, GetStockObject(DEVICE_DEFAULT_FONT));
    SelectObject(c->dc, GetStockObject(BLACK_PEN));
  }
  if (c->font && !c->font_cached) DeleteObject(c->font);
  if (c->pen) DeleteObject(c->pen);
  c->font = nullptr;
  c->pen = nullptr;
}

bool records(const PrintContext* c) {
  return c->dc && gr_gdiprint_fl && !replaying && (preview_pending() || lp_recorder_on);
}

void set_line_pen(PrintContext* c, COLORREF color, int width) {
  if (c->pen && color == c->line_color && width == c->line_width) return;
  c->line_color = color;
  c->line_width = width;
  if (!c->dc) return;
  HPEN pen = CreatePen(PS_SOLID, width, color);
  SelectObject(c->dc, pen);
  if (c->pen) DeleteObject(c->pen);
  c->pen = pen;
}

void draw_box_run(PrintContext* c, int x, int y, const unsigned char* codes, int count) {
  if (!c->dc || count <= 0) return;
  int X = x + c->x_offset, Y = y + c->y_offset;
  fill_background(c, X, Y, twips_of(count * c->cell_width), c->cell_height);
  for (int i = 0; i < count; ++i) {
    int cx = twips_of(X + i * c->cell_width);
    __draw_boxchar(-1, c->dc, codes[i], cx, Y, twips_of(c->cell_width), c->cell_height, c->line_width);
  }
}

void set_right_align(bool on) { g_right_align = on; }

}  // namespace zolm::druck

using namespace zolm::druck;

/* ---------------------------------------------------------------- the print statements */

extern "C" {

int __gr_set_raster(int lines, int columns) {
  PrintContext* c = graphic_list("__gr_set_raster");
  if (!c) return -1;
  if (!c->dc) return 1;
  if (lines <= 0 || columns <= 0) return -1; /* a raster needs cells */
  raster_explicit = true;
  raster_columns = columns;
  raster_lines = lines;
  raster_x_rest = raster_y_rest = 0;
  return 1;
}

int __gr_compute_raster(void) {
  PrintContext* c = graphic_list("__gr_compute_raster");
  if (!c) return -1;
  if (!c->dc) return 1;
  raster_explicit = false;
  compute_raster(c);
  c->pending_raster = std::make_unique<RasterRequest>(
      RasterRequest{print_face(), zo_lpfontheight, zo_lpfontwidth, zo_lpfont, c->font_angle});
  return 1;
}

int __gr_set_gridcursor(double row, double column) {
  PrintContext* c = graphic_list("__gr_set_gridcursor");
  if (!c) return -1;
  if (!c->dc) return 1;
  if (c->page_open) return grid_position(c, row, column, raster_columns, raster_lines);
  c->pending_grid = std::make_unique<GridRequest>(
      GridRequest{raster_explicit, raster_columns, raster_lines, column, row});
  return 1;
}

/* GR_LPCURSOR unit, down, across: the print position in twips (unit 1),
** points (2) or millimetres (3) from the top-left corner of the printable
** area, pending until the page is begun; any other unit counts raster
** cells, as GR_LPGRIDCURSOR does. A negative position is refused (-1). */
int __gr_set_cursor(int unit, double down, double across) {
  if (unit < 1 || unit > 3) return __gr_set_gridcursor(down, across);
  PrintContext* c = graphic_list("__gr_set_cursor");
  if (!c) return -1;
  if (!c->dc) return 1;
  const double twips = unit == 1 ? 1.0 : unit == 2 ? 20.0 : kTwipsPerMm;
  if (down < 0 || across < 0) return -1;
  if (c->page_open) {
    twips_position(c, down * twips, across * twips);
    return 1;
  }
  c->pending_grid = std::make_unique<GridRequest>(GridRequest{false, 0, 0, across * twips, down * twips, true});
  return 1;
}

int __gr_get_gridcursor(double* row, double* column) {
  double r = 0, k = 0;
  PrintContext* c = graphic_list("__gr_get_gridcursor");
  const double h = c && c->dc ? cell_size_height(c) : 0, w = c && c->dc ? cell_size_width(c) : 0;
  const GridRequest* pending = c && c->dc && !c->page_open ? c->pending_grid.get() : nullptr;
  if (pending && !pending->twips) {
    r = pending->row;
    k = pending->column;
  } else if (h > 0 && w > 0 && (pending || !c->outside_raster)) {
    /* the cell the print position (or a GR_LPCURSOR position waiting for
    ** the page) stands in, counted from 1; a position is a cell's start cut
    ** to whole device units, so one unit is added */
    const double y = pending ? pending->row : c->y, x = pending ? pending->column : c->x;
    r = std::floor((y + 1.0) / h) + 1;
    k = std::floor((x + 1.0) / w) + 1;
  }
  if (row) *row = r;
  if (column) *column = k;
  return r > 0 ? 1 : -1;
}

double __gr_lplen(int unit, const char* text, int style, int height, int width) {
  PrintContext* c = graphic_list("__gr_lplen");
  if (!c || !text) return 0.0;
  int n = static_cast<int>(std::strlen(text));
  double t;
  if (c->dc) {
    select_font(c, print_face(), style, height, width, true, 0);
    std::string ansi(text, static_cast<size_t>(n));
    OemToCharBuffA(ansi.data(), ansi.data(), ansi.size());
    t = extent(c->dc, ansi.data(), n);
  } else {
    t = static_cast<double>(n) * height;
  }
  switch (unit) {
    case 1: return t;
    case 2: return t / 20;
    case 3: return t / kTwipsPerMm;
    default: {
      double cw = cell_size_width(c);
      return cw > 0 ? t / cw : 0.0;
    }
  }
}

HDC __win_getcontext(void) {
  PrintContext* c = graphic_list("__win_getcontext");
  if (!c || !c->dc) return nullptr;
  select_print_font(c, print_face());
  return c->dc;
}

int __win_fontpitch(HDC dc) { return pitch_of(dc); }

int __win_startpage(void) {
  PrintContext* c = graphic_list("__win_startpage");
  if (!c) return -1;
  if (c->dc && !c->page_open) begin_page(c);
  return 1;
}

int __rep_chr12(void) {
  PrintContext* c = graphic_list("__rep_chr12");
  if (!c) return 0;
  if (c->dc) {
    c->form_feed_done = true;
    if (c->page_open) end_page(c);
    begin_page(c);
  }
  return 1;
}

}  // extern "C"
