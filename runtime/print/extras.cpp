/*
** Drawing and asking on the list printer: lines, circles, filled
** rectangles, polygons and pictures on the printer page, its paper bins,
** its name and colours, the installed printers and fonts, and showing a
** recorder file.
**
** Every figure is first written as the recorder record that describes it
** ("@L", "@I", "@R", "@Y", "@P", positions in twips from the top-left
** corner of the printable area). While printer output is recorded the
** record goes to the recorder file; otherwise the same record is drawn at
** once by the replay's record drawing, so a figure looks the same printed
** directly, printed from a recording and in the preview, and there is one
** drawing routine per figure, not two.
**
** Positions and sizes come in a unit: 1 twips, 2 points, 3 millimetres,
** any other value cells of the character raster (a position is a 1-based
** row or column, a size a number of rows or columns). Converted values are
** cut toward zero to whole twips.
*/
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "values/zstring.h"
#include "graphics/grafik.h"
#include "print/context.h"
#include "print/recorder.h"

using namespace win;

namespace zolm::druck {
namespace {

double unit_twips(int unit) { return unit == 1 ? 1.0 : unit == 2 ? 20.0 : kTwipsPerMm; }
bool raster_unit(int unit) { return unit < 1 || unit > 3; }

/* A position across (column) or down (row) in twips. */
int position(PrintContext* c, int unit, double v, bool across) {
  if (raster_unit(unit)) {
    return static_cast<int>((v - 1) * (across ? cell_size_width(c) : cell_size_height(c)));
  }
  return static_cast<int>(v * unit_twips(unit));
}

/* A length across or down in twips. */
int length(PrintContext* c, int unit, double v, bool across) {
  if (raster_unit(unit)) return static_cast<int>(v * (across ? cell_size_width(c) : cell_size_height(c)));
  return static_cast<int>(v * unit_twips(unit));
}

/* The steps every list-printer figure takes first: graphic print mode,
** the list printer's context (opened on the chosen printer when needed),
** and a page begun when `page` is set. Null with *result = failure when
** there is no context; null with *result = success when the printer has
** no drawing context (nothing to draw on: no operation). */
PrintContext* figure_context(const char* caller, bool page, int failure, int success, int* result) {
  *result = failure;
  PrintContext* c = gr_gdiprint_fl ? list_context(caller) : nullptr;
  if (!c) return nullptr;
  *result = success;
  if (!c->dc) return nullptr;
  if (page && !c->page_open) begin_page(c);
  return c;
}

/* Records the figure's record, or draws it at once. */
void record_or_draw(PrintContext* c, const std::string& record) {
  if (records(c)) {
    __lprecorder_printf("%s\n", record.c_str());
    return;
  }
  ReplayState st{};
  st.dpi_x = c->dpi_x;
  st.dpi_y = c->dpi_y;
  draw_record(c, record, &st);
}

std::string text(const char* form, ...) __attribute__((format(printf, 1, 2)));
std::string text(const char* form, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, form);
  std::vsnprintf(buf, sizeof buf, form, ap);
  va_end(ap);
  return buf;
}

/* The paper bins of the context's printer: names and numbers in the
** driver's order; empty when it reports none. */
std::vector<std::pair<std::string, int>> paper_bins(PrintContext* c) {
  std::vector<std::pair<std::string, int>> bins;
  if (!c->has_bins) return bins;
  const char* dev = c->printer.device.c_str();
  const char* port = c->printer.port.c_str();
  int n = DeviceCapabilitiesA(dev, port, DC_BINS, nullptr, nullptr);
  if (n <= 0) return bins;
  std::vector<WORD> numbers(static_cast<size_t>(n));
  std::vector<char> names(static_cast<size_t>(n) * 24);
  DeviceCapabilitiesA(dev, port, DC_BINS, reinterpret_cast<char*>(numbers.data()), nullptr);
  DeviceCapabilitiesA(dev, port, DC_BINNAMES, names.data(), nullptr);
  for (int i = 0; i < n; ++i) {
    const char* p = names.data() + i * 24;
    bins.emplace_back(std::string(p, strnlen(p, 24)), numbers[static_cast<size_t>(i)]);
  }
  return bins;
}

STRING joined(const std::vector<std::string>& parts, const std::string& sep) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? sep : std::string()) + parts[i];
  return zolm::make_temporary(s.data(), static_cast<int>(s.size()));
}

}  // namespace
}  // namespace zolm::druck

using namespace zolm::druck;

extern "C" {

/* GR_LPLINE unit, y1, x1, y2, x2, width, red, green, blue: 1 drawn,
** recorded or nothing to draw on; -1 graphic print mode off or no list
** printer. */
int __gr_lpline(int unit, double row, double col, double row2, double col2, int pen, int r, int g, int b) {
  int result;
  PrintContext* c = figure_context("__gr_lpline", true, -1, 1, &result);
  if (!c) return result;
  record_or_draw(c, text("@L %d %d  %d %d  %d %d %d  %d", position(c, unit, col, true),
                         position(c, unit, row, false), position(c, unit, col2, true),
                         position(c, unit, row2, false), r, g, b, pen));
  return 1;
}

/* GR_LPCIRCLE unit, y, x, radius, filled, width, red, green, blue: a circle
** around (y, x); the radius counts in the unit across (raster columns for
** the raster unit); filled 1 fills it with the colour. Results as
** GR_LPLINE. */
int __gr_lpcircle(int unit, double row, double col, double radius, double filled, int pen, int r, int g, int b) {
  int result;
  PrintContext* c = figure_context("__gr_lpcircle", true, -1, 1, &result);
  if (!c) return result;
  record_or_draw(c, text("@I %d %d %d %d %d %d %d %d", position(c, unit, col, true), position(c, unit, row, false),
                         length(c, unit, radius, true), filled == 1 ? 1 : 0, pen, r, g, b));
  return 1;
}

/* GR_LPFILLRECT unit, y, x, height, width, red, green, blue: a rectangle
** filled with the colour (white paints nothing). Results as GR_LPLINE. */
int __gr_lpfillrect(int unit, double row, double col, double height, double width, int r, int g, int b) {
  int result;
  PrintContext* c = figure_context("__gr_lpfillrect", true, -1, 1, &result);
  if (!c) return result;
  record_or_draw(c, text("@R %d %d %d %d %d %d %d", position(c, unit, col, true), position(c, unit, row, false),
                         length(c, unit, width, true), length(c, unit, height, false), r, g, b));
  return 1;
}

/* GR_LPPOLYGON unit, points$, filled, width, red, green, blue: points$ is
** "y,x;y,x;..." in the unit; a closed outline, or filled (1). At most 1024
** points are drawn. -1 also for a list without points. */
int __gr_lppolygon(int unit, STRING points, int filled, int pen, int r, int g, int b) {
  int result;
  PrintContext* c = figure_context("__gr_lppolygon", true, -1, 1, &result);
  if (!c) return result;
  std::string list = zolm::text_of(points);
  if (list.empty()) return -1;
  int n = 1;
  for (char ch : list) n += ch == ';';
  if (list.back() == ';') --n;
  std::string head = text("@Y %d %d %d %d %d %d %d %d %d %.5f %.5f", unit, r, g, b, filled == 1 ? 1 : 0, pen,
                          n, c->x_offset, c->y_offset, cell_size_width(c), cell_size_height(c));
  record_or_draw(c, head + " " + list);
  return 1;
}

/* LPRINT_PICTURE row, column, height, width, stretch, name$ (raster cells):
** 0 done or nothing to draw on, 7500 picture not found, 7604 graphic print
** mode off or no list printer. Recorded with stretch 0, the record carries
** the picture's own size at the printer's resolution. */
int __lprint_picture(double row, double col, double height, double width, int mode, STRING name) {
  int result;
  PrintContext* c = figure_context("__lprint_picture", true, 7604, 0, &result);
  if (!c) return result;
  std::string file = zolm::text_of(name);
  int x = position(c, 4, col, true), y = position(c, 4, row, false);
  int w = length(c, 4, width, true), h = length(c, 4, height, false);
  if (!records(c)) return __win_picture(c, x + c->x_offset, y + c->y_offset, w, h, mode, file.c_str()) ? 0 : 7500;
  if (mode == 0) {
    int pw = 0, ph = 0;
    if (__picture_size(file.c_str(), &pw, &ph) != 0) return 7500;
    w = c->dpi_x ? static_cast<int>(static_cast<long long>(pw) * 1440 / c->dpi_x) : 0;
    h = c->dpi_y ? static_cast<int>(static_cast<long long>(ph) * 1440 / c->dpi_y) : 0;
  }
  __lprecorder_printf("@P %d %d %d %d %d %s\n", x, y, w, h, mode, file.c_str());
  return 0;
}

/* GR_LPPAPERBOXNUMBER(name$): the number of the list printer's bin of that
** name (trailing blanks ignored, letter case counts); 0 not found, no bins
** or nothing to draw on; -1 graphic print mode off or no list printer. */
int __gr_lppaperboxnumber(STRING name) {
  int result;
  PrintContext* c = figure_context("__gr_lppaperboxnumber", false, -1, 0, &result);
  if (!c) return result;
  std::string want = zolm::text_of(name);
  while (!want.empty() && want.back() == ' ') want.pop_back();
  for (const auto& [bin, number] : paper_bins(c)) {
    if (bin == want) return number;
  }
  return 0;
}

/* GR_LPPAPERBOXNAMES$: the list printer's bin names joined by ";" (at most
** 511 characters); the empty string on every failure. */
STRING __gr_lppaperboxnames(void) {
  int result;
  PrintContext* c = figure_context("__gr_lppaperboxnames", false, 0, 0, &result);
  if (!c) return pnull;
  std::vector<std::string> names;
  for (const auto& bin : paper_bins(c)) names.push_back(bin.first);
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) s += (i ? ";" : "") + names[i];
  if (s.size() > 511) s.resize(511);
  return zolm::make_temporary(s.data(), static_cast<int>(s.size()));
}

/* GR_LPDEVICENAME$: the name of the printer the list printer prints on;
** the empty string when graphic print mode is off or there is none. */
STRING __gr_lpdevicename(void) {
  PrintContext* c = gr_gdiprint_fl ? list_context("__gr_lpdevicename") : nullptr;
  if (!c) return pnull;
  return zolm::make_temporary(c->printer.device.data(), static_cast<int>(c->printer.device.size()));
}

/* GR_LPQUEUESTATUS$(printer$, &count): the state of a printer's queue.
** This system's spooler hands every job to the printer's port when the
** job ends and keeps no queue, so a known printer has no waiting jobs:
** count 0 and the empty text; an unknown printer gives count -1 and the
** empty text. */
STRING __gr_lpqueuestatus(STRING printer, long* count) {
  PrinterInfo info;
  const bool known = find_printer(zolm::text_of(printer), &info);
  if (count) *count = known ? 0 : -1;
  return pnull;
}

/* GR_GET_PRINTERNAMES$(separator$): the installed printers' names in the
** order of the printer list, joined by the separator. */
STRING __gr_get_printernames(STRING sep) {
  std::vector<std::string> names;
  for (const PrinterInfo& p : printer_list()) names.push_back(p.device);
  return joined(names, zolm::text_of(sep));
}

/* GR_GET_FONTNAMES$(device, kind, separator$): the face names a program can
** ask for, in the order of the alphabet, joined by the separator. Screen
** and printer draw with the same fonts here, so the device number (0
** screen, else printer) and the kind number select nothing. */
STRING __gr_get_fontnames(int, int, STRING sep) {
  std::vector<std::string> names;
  for (const FaceName& f : font_face_names()) names.push_back(f.name);
  return joined(names, zolm::text_of(sep));
}

/* GET_LPCOLOR: 1 when the list printer prints in colour, 0 when it prints
** black and white, -1 graphic print mode off or no list printer. */
int __get_lpcolor(void) {
  int result;
  PrintContext* c = figure_context("__get_lpcolor", false, -1, 0, &result);
  if (!c) return result;
  return c->colors > 2 ? 1 : 0;
}

/* GR_SHOW_LPRECORDER_FILE name$ [, key]: the print preview of a recorder
** file, printing from it with function key `key` (1 when not given). */
int __show_lprecorder_file(STRING name, int mode) {
  return __lprecorder_preview(zolm::text_of(name).c_str(), mode);
}

}  // extern "C"
