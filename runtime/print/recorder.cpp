/*
** The print recorder: recorder files, their reader and their replay.
**
** Graphic printer output can be recorded instead of printed: a text file
** of drawing records, one a line ended by CR LF, "@" and a letter, one
** blank and the fields. A document is an "@S" record followed by its
** pages; a page is an "@N" record followed by what is drawn on it:
**     @S xoff yoff  dpix dpiy  colours          @N width height  orient bin
**     @F reqwidth charheight lineheight style angle pitch face
**     @C r g b  r g b                           @G cellwidth cellheight pencolour penwidth
**     @T x y right width n <n bytes>           @D x y n <n box characters>
**     @L x1 y1  x2 y2  r g b  width             @P x y w h stretch file
**     @I x y radius fill width r g b            @R x y w h r g b
**     @Y unit r g b fill width n xoff yoff cw ch  a,b;a,b;...
**     @B ...  (ten lines: a chart, drawn by the chart layer)
** Coordinates are twips from the top-left corner of the printable area.
**
** The preview recording (LP_AUTORECORDER_ON) writes each document of the
** list printer to a new temporary file (mkstemp), shown in the preview
** when the printer handle closes, then deleted. The named recorder
** (LP_RECORDER_ON) appends documents to ZOLM_LPRECORDER_FILE$.
**
** Records are written whole whatever their length, and the reader takes
** lines of any length; a polygon keeps at most 1024 points. A line that
** does not begin with '@', and letters it does not know, are skipped.
*/
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/channels.h"
#include "core/registry.h"
#include "core/textscreen.h"
#include "graphics/grafik.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "print/context.h"
#include "print/print.h"
#include "print/recorder.h"

using namespace win;

namespace zolm::druck {

namespace {

int g_fd = -1;                 /* the open recorder file */
bool g_preview_mark = false;   /* the list printer's document goes to the preview */
std::string g_preview_name;    /* the current preview file */

bool write_all(const char* p, size_t n) {
  if (g_fd < 0) return false;
  return win::write(g_fd, p, n) == static_cast<long>(n);
}

/* Writes a text whose line feeds become CR LF. */
void write_text(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (char ch : s) {
    if (ch == '\n') out.push_back('\r');
    out.push_back(ch);
  }
  write_all(out.data(), out.size());
}

std::string vformat(const char* form, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, form, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(s.data(), s.size(), form, ap);
  s.resize(static_cast<size_t>(n));
  return s;
}

std::string format(const char* form, ...) {
  va_list ap;
  va_start(ap, form);
  std::string s = vformat(form, ap);
  va_end(ap);
  return s;
}

/* A header, bytes and the line end. */
void write_record(const std::string& head, const char* bytes, int n) {
  if (g_fd < 0) return;
  write_text(head);
  if (n > 0) write_all(bytes, static_cast<size_t>(n));
  write_text("\n");
}

int rgb_r(COLORREF c) { return GetRValue(c); }
int rgb_g(COLORREF c) { return GetGValue(c); }
int rgb_b(COLORREF c) { return GetBValue(c); }

}  // namespace

bool recorder_open_document(PrintContext* c) {
  recorder_close();
  if (autorecorder_fl) {
    __lprecorder_drop();
    g_preview_mark = true;
    std::string name;
    int fd = make_temp_file(name, "TMP");
    if (fd < 0) {
      std::string text = format(OEM("Fehler %d beim Öffnen der Autorecorder-Datei"), last_error());
      __mess_fehler(text.c_str());
      return false;
    }
    g_fd = fd;
    g_preview_name = name;
  } else {
    std::string name = zo_lp_recorder_file ? std::string(zo_lp_recorder_file->p,
                                                         static_cast<size_t>(zo_lp_recorder_file->len))
                                           : std::string();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    g_fd = name.empty() ? -1 : sopen(name, OF_WRITE | OF_CREATE | OF_APPEND);
    if (g_fd < 0) return false;
  }
  __lprecorder_printf("@S %d %d  %d %d  %d\n", c->x_offset, c->y_offset, c->dpi_x, c->dpi_y, c->colors);
  return true;
}

void recorder_close() {
  if (g_fd >= 0) win::close(g_fd);
  g_fd = -1;
}

bool recorder_is_open() { return g_fd >= 0; }
int recorder_handle() { return g_fd; }

void record_page(PrintContext* c) {
  __lprecorder_printf("@N %d %d  %d %d \n", c->width, c->height, zo_lp_orientation, zo_lp_paperbox);
}

void record_font(PrintContext* c) {
  if (!c->dc) return;
  TEXTMETRICA tm{};
  GetTextMetricsA(c->dc, &tm);
  char face[32] = "";
  GetTextFaceA(c->dc, sizeof face, face);
  int line = zo_lpfontheight ? zo_lpfontheight : tm.tmHeight + tm.tmExternalLeading;
  char pitch = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 'P' : 'F';
  __lprecorder_printf("@F %d %d %d %d %d %c %s\n", c->font_width, tm.tmHeight - tm.tmInternalLeading, line,
                      c->style, c->font_angle, pitch, face);
}

void record_colors(PrintContext* c) {
  __lprecorder_printf("@C %d %d %d  %d %d %d\n", rgb_r(c->text_color), rgb_g(c->text_color), rgb_b(c->text_color),
                      rgb_r(c->back_color), rgb_g(c->back_color), rgb_b(c->back_color));
}

void record_pen(PrintContext* c) {
  __lprecorder_printf("@G %.5f %d %lu %d \n", c->cell_width, c->cell_height,
                      static_cast<unsigned long>(c->line_color), c->line_width);
}

void record_text(int x, int y, int right, int width, const char* bytes, int n) {
  write_record(format("@T %d %d %d %d %d ", x, y, right, width, n), bytes, n);
}

void record_boxes(int x, int y, const unsigned char* codes, int n) {
  write_record(format("@D %d %d %d ", x, y, n), reinterpret_cast<const char*>(codes), n);
}

bool preview_pending() { return g_preview_mark; }

void show_preview_and_drop() {
  g_preview_mark = false;
  std::string name = g_preview_name;
  if (!name.empty()) __lprecorder_preview(name.c_str(), show_f1button);
  __lprecorder_drop();
}

/* ---------------------------------------------------------------- reading records */

std::vector<std::string> read_lines(const std::string& path, bool* ok) {
  std::vector<std::string> lines;
  /* only a regular file: a device such as /dev/zero named as the
  ** recording would be read without end */
  constexpr size_t kGrenze = size_t{1} << 30;
  std::string text;
  *ok = read_regular_file(path, kGrenze, text) == 0;
  size_t a = 0;
  while (*ok && a < text.size()) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(a, e - a);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    a = e + 1;
  }
  return lines;
}

std::vector<RecDocument> parse_recording(const std::vector<std::string>& lines) {
  std::vector<RecDocument> docs;
  for (const std::string& l : lines) {
    if (l.size() < 2 || l[0] != '@') continue;
    if (l[1] == 'S') {
      RecDocument d;
      d.head = l;
      docs.push_back(std::move(d));
      continue;
    }
    if (docs.empty()) continue;
    if (l[1] == 'N') {
      RecPage p;
      p.head = l;
      docs.back().pages.push_back(std::move(p));
      continue;
    }
    if (docs.back().pages.empty()) continue;
    docs.back().pages.back().records.push_back(l);
  }
  return docs;
}

RecDocHead parse_doc_head(const std::string& line) {
  Fields f{line};
  RecDocHead h;
  h.x_offset = static_cast<int>(f.next());
  h.y_offset = static_cast<int>(f.next());
  h.dpi_x = static_cast<int>(f.next());
  h.dpi_y = static_cast<int>(f.next());
  h.colors = static_cast<int>(f.next());
  return h;
}

RecPageHead parse_page_head(const std::string& line) {
  Fields f{line};
  RecPageHead h;
  h.width = static_cast<int>(f.next());
  h.height = static_cast<int>(f.next());
  h.orientation = static_cast<int>(f.next());
  h.bin = static_cast<int>(f.next());
  return h;
}

bool text_record(const std::string& line, RecText* t) {
  Fields f{line};
  t->x = static_cast<int>(f.next());
  t->y = static_cast<int>(f.next());
  t->right = static_cast<int>(f.next());
  t->width = static_cast<int>(f.next());
  long n = f.next();
  if (!f.ok) return false;
  t->text = f.bytes(n);
  return true;
}

namespace {

void fill_rect_color(HDC dc, int x, int y, int w, int h, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  RECT r{x, -(y + h), x + w, -y};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

/* A shape drawn with a solid pen of the colour and width, and a solid
** brush of the colour or a hollow one; the previous pen and brush return. */
struct ShapeTools {
  HDC dc;
  HPEN pen, old_pen;
  HBRUSH brush;
  HGDIOBJ old_brush;
  ShapeTools(HDC d, COLORREF color, int width, bool fill) : dc(d) {
    pen = CreatePen(PS_SOLID, width, color);
    old_pen = static_cast<HPEN>(SelectObject(dc, pen));
    brush = fill ? CreateSolidBrush(color) : nullptr;
    old_brush = SelectObject(dc, fill ? static_cast<HGDIOBJ>(brush) : GetStockObject(HOLLOW_BRUSH));
  }
  ~ShapeTools() {
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
};

void draw_polygon(PrintContext* c, const std::string& line) {
  Fields f{line};
  int unit = static_cast<int>(f.next());
  int r = static_cast<int>(f.next()), g = static_cast<int>(f.next()), b = static_cast<int>(f.next());
  int fill = static_cast<int>(f.next()), width = static_cast<int>(f.next());
  long n = f.next();
  int xo = static_cast<int>(f.next()), yo = static_cast<int>(f.next());
  double cw = twips_of(f.next_double()), ch = twips_of(f.next_double());
  if (!f.ok || n <= 0) return;
  n = std::min(n, 1024L);
  std::vector<POINT> pts;
  std::string rest = f.rest();
  const char* s = rest.c_str();
  for (long i = 0; i < n && *s; ++i) {
    char* end = nullptr;
    double a = std::strtod(s, &end);
    if (end == s || *end != ',') break;
    s = end + 1;
    double bb = std::strtod(s, &end);
    if (end == s) break;
    s = *end == ';' ? end + 1 : end;
    double x, y;
    switch (unit) {
      case 1: x = bb, y = a; break;
      case 2: x = bb * 20, y = a * 20; break;
      case 3: x = bb * 56.69291338582678, y = a * 56.69291338582678; break;
      default: x = (bb - 1) * cw, y = (a - 1) * ch; break;
    }
    /* a point of any value in the file stays a point in twips */
    pts.push_back(POINT{twips_of(x + xo), -twips_of(y + yo)});
  }
  if (pts.empty()) return;
  ShapeTools t(c->dc, RGB(r, g, b), width, fill == 1);
  if (fill == 1) {
    Polygon(c->dc, pts.data(), static_cast<int>(pts.size()));
  } else {
    pts.push_back(pts.front());
    Polyline(c->dc, pts.data(), static_cast<int>(pts.size()));
  }
}

}  // namespace

void draw_record(PrintContext* c, const std::string& line, ReplayState* st) {
  if (!c->dc || line.size() < 2) return;
  Fields f{line};
  switch (line[1]) {
    case 'F': {
      /* sizes held to what a page can show: a font of miles is nothing
      ** to draw with (the font layer would make it all the same) */
      auto size = [&f] { return static_cast<int>(std::clamp(f.next(), -32767L, 32767L)); };
      int req_width = size();
      int char_height = size();
      st->line_height = size();
      int style = static_cast<int>(f.next());
      int angle = static_cast<int>(f.next());
      /* then one blank, the pitch letter, one blank and the face */
      std::string face = f.pos + 3 < line.size() ? line.substr(f.pos + 3) : std::string();
      select_font(c, face, style, -char_height, req_width, false, angle);
      break;
    }
    case 'C': {
      int r = static_cast<int>(f.next()), g = static_cast<int>(f.next()), b = static_cast<int>(f.next());
      int br = static_cast<int>(f.next()), bg = static_cast<int>(f.next()), bb = static_cast<int>(f.next());
      c->text_color = RGB(r, g, b);
      c->back_color = RGB(br, bg, bb);
      SetTextColor(c->dc, c->text_color);
      break;
    }
    case 'G': {
      const double cw = f.next_double(); /* held to sizes of paper, as every place of a recording */
      c->cell_width = cw == cw ? std::clamp(cw, -1e6, 1e6) : 0.0;
      c->cell_height = static_cast<int>(f.next());
      unsigned long color = static_cast<unsigned long>(f.next());
      int width = static_cast<int>(f.next());
      set_line_pen(c, static_cast<COLORREF>(color), width);
      break;
    }
    case 'T': {
      RecText t;
      if (!text_record(line, &t)) break;
      int X = t.x + c->x_offset, Y = t.y + c->y_offset;
      if (t.right) X -= t.width;
      if (c->back_color != 0xFFFFFF) fill_rect_color(c->dc, X, Y, t.width, st->line_height, c->back_color);
      TextOutA(c->dc, X, -Y, t.text.data(), static_cast<int>(t.text.size()));
      break;
    }
    case 'D': {
      int x = static_cast<int>(f.next()), y = static_cast<int>(f.next());
      long n = f.next();
      if (!f.ok) break;
      std::string codes = f.bytes(n);
      draw_box_run(c, x, y, reinterpret_cast<const unsigned char*>(codes.data()), static_cast<int>(codes.size()));
      break;
    }
    case 'L': {
      int x1 = static_cast<int>(f.next()), y1 = static_cast<int>(f.next());
      int x2 = static_cast<int>(f.next()), y2 = static_cast<int>(f.next());
      int r = static_cast<int>(f.next()), g = static_cast<int>(f.next()), b = static_cast<int>(f.next());
      int w = static_cast<int>(f.next());
      if (!f.ok) break;
      __win_line(c->dc, x1 + c->x_offset, y1 + c->y_offset, x2 + c->x_offset, y2 + c->y_offset,
                 static_cast<int>(RGB(r, g, b)), w);
      break;
    }
    case 'P': {
      int x = static_cast<int>(f.next()), y = static_cast<int>(f.next());
      int w = static_cast<int>(f.next()), h = static_cast<int>(f.next());
      int stretch = static_cast<int>(f.next());
      if (!f.ok) break;
      std::string name = f.rest();
      if ((st->dpi_x != c->dpi_x || st->dpi_y != c->dpi_y) && w != 0 && h != 0) stretch = 1;
      __win_picture(c, x + c->x_offset, y + c->y_offset, w, h, stretch, name.c_str());
      break;
    }
    case 'I': {
      int x = static_cast<int>(f.next()) + c->x_offset, y = static_cast<int>(f.next()) + c->y_offset;
      int radius = static_cast<int>(f.next()), fill = static_cast<int>(f.next()), w = static_cast<int>(f.next());
      int r = static_cast<int>(f.next()), g = static_cast<int>(f.next()), b = static_cast<int>(f.next());
      if (!f.ok) break;
      ShapeTools t(c->dc, RGB(r, g, b), w, fill == 1);
      Ellipse(c->dc, x - radius, -(y - radius), x + radius + 1, -(y + radius + 1));
      break;
    }
    case 'R': {
      int x = static_cast<int>(f.next()), y = static_cast<int>(f.next());
      int w = static_cast<int>(f.next()), h = static_cast<int>(f.next());
      int r = static_cast<int>(f.next()), g = static_cast<int>(f.next()), b = static_cast<int>(f.next());
      if (!f.ok || RGB(r, g, b) == 0xFFFFFF) break;
      fill_rect_color(c->dc, x + c->x_offset, y + c->y_offset, w, h, RGB(r, g, b));
      break;
    }
    case 'Y': draw_polygon(c, line); break;
    default: break;
  }
}

/* Replays a document of a recording on the context, pages from..to (0:
** all). Charts ("@B") go to the chart layer through its registration. */
void replay_document(PrintContext* c, const RecDocument& doc, int from, int to) {
  if (!c->dc) return;
  SetMapMode(c->dc, MM_TWIPS);
  SetBkMode(c->dc, TRANSPARENT);
  RecDocHead h = parse_doc_head(doc.head);
  c->x_offset = h.x_offset;
  c->y_offset = h.y_offset;
  ReplayState st;
  st.dpi_x = h.dpi_x;
  st.dpi_y = h.dpi_y;
  int page_no = 0;
  for (const RecPage& page : doc.pages) {
    RecPageHead ph = parse_page_head(page.head);
    zo_lp_orientation = ph.orientation;
    zo_lp_paperbox = ph.bin;
    ++page_no;
    if (c->page_open) end_page(c);
    bool all = from == 0 && to == 0;
    if (!all && page_no > to) break;
    if (!all && page_no < from) continue;
    begin_page(c);
    for (size_t i = 0; i < page.records.size(); ++i) {
      const std::string& r = page.records[i];
      if (r[1] == 'B') {
        /* A chart: this line and the nine after it. */
        std::vector<std::string> group(page.records.begin() + static_cast<long>(i),
                                       page.records.begin() + static_cast<long>(std::min(i + 10, page.records.size())));
        std::vector<const char*> texts;
        for (const std::string& g : group) texts.push_back(g.c_str());
        zolm::graphics_services.chart_replay(c->dc, texts.data(), static_cast<int>(texts.size()), 100);
        i += group.size() - 1;
        continue;
      }
      draw_record(c, r, &st);
    }
  }
  if (c->page_open) end_page(c);
}

/* Replays documents first..last of a recording on the list printer (with
** the print dialog when asked), pages from..to of a single document (0:
** all): 0 or an error code (7600 file, 7601 document, 7602 dialog, 7604
** no list printer). */
int replay(const char* file, int first, int last, int with_title, int with_dialog, int from, int to) {
  PrintOptions o;
  int orientation = zo_lp_orientation, bin = zo_lp_paperbox, gdi = gr_gdiprint_fl;
  if (with_dialog && list_handle() >= 0) zolm::close_list_printer();
  if (first < last) o.title = "Alle Dokumente drucken";
  else if (with_title) o.title = format("Dokument %d drucken", first + 1);
  bool ok = false;
  std::vector<RecDocument> docs = parse_recording(read_lines(file ? file : "", &ok));
  int result = 0;
  if (!ok) result = 7600;
  else if (first < 0 || last >= static_cast<int>(docs.size()) || first > last) result = 7601;
  if (result == 0 && first == last) {
    o.from_page = from > 0 ? from : 1;
    o.to_page = to > 0 ? to : static_cast<int>(docs[static_cast<size_t>(first)].pages.size());
  }
  if (result == 0) {
    replaying = true;
    gr_gdiprint_fl = 1;
    o.orientation_fixed = true;
    if (with_dialog && !__win_lpopen(&o)) result = 7602;
  }
  if (result == 0) {
    __setcursor(2);
    PrintContext* c = list_context("replay_recorder");
    if (!c) {
      result = 7604;
    } else {
      if (first < last) o.from_page = o.to_page = 0;
      /* copies collated: the whole selection once per copy */
      for (int copy = 0; copy < std::max(o.copies, 1); ++copy) {
        for (int d = first; d <= last; ++d) replay_document(c, docs[static_cast<size_t>(d)], o.from_page, o.to_page);
      }
      zolm::close_list_printer();
    }
  }
  __setcursor(1);
  replaying = false;
  zo_lp_orientation = orientation;
  zo_lp_paperbox = bin;
  gr_gdiprint_fl = gdi;
  return result;
}


}  // namespace zolm::druck

using namespace zolm::druck;

extern "C" {

int __lprecorder_printf(const char* form, ...) {
  if (g_fd < 0) return 0;
  va_list ap;
  va_start(ap, form);
  std::string s = vformat(form, ap);
  va_end(ap);
  write_text(s);
  return 1;
}

int __lprecorder_drop(void) {
  g_preview_mark = false;
  if (!g_preview_name.empty()) {
    recorder_close();
    remove_file(g_preview_name);
  }
  g_preview_name.clear();
  return 1;
}

/* Draws a picture on the printer page: (x, y, w, h) in twips. */
int __win_picture(PrintContext* c, int x, int y, int w, int h, int stretch, const char* name) {
  if (!c || !c->dc) return 0;
  int px = x * c->dpi_x / 1440 + 1, py = y * c->dpi_y / 1440 + 1;
  int pw = w * c->dpi_x / 1440, ph = h * c->dpi_y / 1440;
  SetMapMode(c->dc, MM_TEXT);
  /* 0 when drawn, else the picture layer's error */
  const bool ok = __draw_picture(0, c->dc, stretch ? 'G' : 'O', px, py, pw, ph, name, 1, -1, -1, -1) == 0;
  SetMapMode(c->dc, MM_TWIPS);
  if (!ok) {
    std::string text = std::string("Datei ") + name + " nicht gefunden";
    __mess_fehler(text.c_str());
  }
  return ok;
}

int __win_line(HDC dc, int x1, int y1, int x2, int y2, int color, int width) {
  if (!dc) return 0;
  HPEN pen = CreatePen(PS_SOLID, width, static_cast<COLORREF>(color));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, -y1, nullptr);
  LineTo(dc, x2, -y2);
  SelectObject(dc, old);
  DeleteObject(pen);
  return 1;
}

int replay_recorder(const char* file, int first, int last, int with_title, int with_dialog) {
  return zolm::druck::replay(file, first, last, with_title, with_dialog, 0, 0);
}

int __lprint_lprecorder_file(STRING name) {
  bool ok = false;
  std::string file = name ? std::string(name->p, static_cast<size_t>(name->len)) : "";
  std::vector<RecDocument> docs = parse_recording(read_lines(file, &ok));
  if (!ok) return 7600;
  if (docs.empty()) return 7601;
  return replay_recorder(file.c_str(), 0, static_cast<int>(docs.size()) - 1, 0, 1);
}

}  // extern "C"
