/*
** What the object table needs of the charts (internal interface).
**
** Charts are graphic objects like pictures, but their drawing, freeing and
** removal belong to the chart module, which is built after the object
** table. Until it exists the entries are stand-ins that answer as if no
** chart were ever made: drawing fails (-1), freeing and the table set-up
** do nothing, repainting and removing find no chart. The chart module puts
** its routines in when it registers.
*/
#pragma once

#include "graphics/grafik.h"

namespace zgr {

struct ChartDienste {
  /* Draws a chart object into its rectangle g with the plot area innen on
  ** background hg; 0, or -1 when drawing failed. */
  int (*zeichnen)(GROBJ* o, win::HDC dc, const GRECT* g, const GRECT* innen, win::COLORREF hg);
  void (*frei)(void* chart);
  void (*tabellen)();
  /* The chart objects of a window that meet the paint rectangle. */
  void (*malen)(win::HWND w, win::HDC dc, const win::RECT* paint, int ch, int cw);
  /* Removes the chart objects of a window (all when row and column are
  ** 0); 0, or 7400 when none was removed. */
  int (*entfernen)(win::HWND w, double row, double col, int ch, int cw);
};
extern ChartDienste chart_dienste;

}  // namespace zgr

/* ================================================================ the charts themselves
**
** A chart (line, bar or pie) is described by twelve parameter texts. The
** builder (chartparm.cpp) parses them once into a chart_state; labels
** (chartlabel.cpp) keep long texts as words that can be set on several
** lines, turned or in a narrowed font; the axes (chartachse.cpp), bars and
** dots (chartbalken.cpp), lines (chartlinie.cpp) and pies (charttorte.cpp)
** draw into the plot area that the renderer (chartrender.cpp) leaves after
** background, border, title and legend; chartentry.cpp checks the strict
** parameters and sends a chart to a window, a device context, a .bmp file,
** the clipboard or the print recorder ("@B" records).
**
** Guarantees: building never fails (a malformed field takes its default);
** number formats are parsed into a sign flag and 0..15 decimals and never
** become a printf pattern; a value axis whose minimum equals its maximum
** is widened by one unit each way before anything divides by its range;
** label texts are cut at 1023 bytes; recorded "@B" lines never hold a line
** break. Every drawing gives back the pens, brushes, fonts, regions and
** contexts that it made. Every position and length in pixels lies within
** +-kPixelGrenze (recorded geometry of any size, values of any size on an
** axis with limits of its own), so sums of a few of them stay inside int.
*/
#include <cmath>
#include <string>
#include <vector>

namespace zgr {

/* The largest pixel position or length a chart works with: far beyond
** any device, and small enough that a sum of several stays an int. */
constexpr int kPixelGrenze = 1 << 28;

/* A pixel position or length worked out in floating point, as an int
** within +-kPixelGrenze (NaN as 0). */
inline int chart_px(double v) {
  if (std::isnan(v)) return 0;
  if (v > kPixelGrenze) return kPixelGrenze;
  if (v < -kPixelGrenze) return -kPixelGrenze;
  return static_cast<int>(v);
}

struct ChartFont {
  int size = 0;               /* points, 0 inherit */
  std::string face;           /* empty inherit */
  win::COLORREF colour = 0;
  int colour_given = 0;
  int bold = 0, italic = 0, underline = 0;
  int style_given = 0;
};

/* A text kept as words or as the lines of one layout. */
struct ChartLabel {
  std::vector<std::string> lines;
  std::vector<win::SIZE> sizes;
  std::vector<int> offsets;
  int total_w = 0, total_h = 0;
  int turned = 0;
};

/* A set of labels (value labels or axis-1 labels) with its layouts and
** statistics; layouts[k] holds every label broken into at most k + 1 lines. */
struct ChartLabels {
  std::vector<ChartLabel> labels;
  std::vector<std::vector<ChartLabel>> layouts;
  int max_w = 0, max_h = 0, max_words = 0;
  std::vector<int> lay_h, lay_w, lay_lines;
  char orientation = 'A';
  int line_count = 0;
  bool empty() const { return labels.empty(); }
};

struct ChartAxis {
  char kind = 'T';
  int grid = 0;
  double step = 0;
  double min = 0, max = 0;
  int divisions = 1;
  int label_count = 0;
  int label_mode = 0;
  int zero_index = -1;
  int zero_pos = 0;
  double min_step = 0;
  int ascending = 1, descending = 1;
  /* "T": category texts at the points; "V": the value fields */
  int text_flag = 0;
  std::string tick_suffix;
  int tick_plus = 0, tick_dec = 0;
  int value_flag = 0;
  std::string value_prefix, value_suffix;
  int value_plus = 0, value_dec = 0;
  int pct_flag = 0;
  std::string pct_suffix;
  int pct_plus = 0, pct_dec = 0;
  std::vector<std::string> texts;            /* [point] */
  std::vector<std::vector<double>> values;   /* [series][point] */
  std::vector<double> sums;                  /* [series] */
};

struct ChartState {
  char type = 'B', legend = 'N';
  int direct = 0, zoom = 100;
  int em_w = 0, em_h = 0, gap = 0;
  int line_width = 1, marks = 0, smooth = 0, series_colour = 0;
  int bar3d = 0;
  int points = 1, series = 1, colours = 1;
  ChartLabels value_labels;                  /* labels [series * points + point] */
  ChartLabels axis1_labels;
  std::vector<std::string> axis2_labels;
  std::vector<std::string> legend_texts;
  std::vector<win::COLORREF> colour;
  std::vector<win::HBRUSH> brush;
  std::vector<win::HPEN> pen;
  std::vector<std::string> dash;
  std::vector<int> exploded;
  ChartAxis ax[2];
  std::string title;
  ChartFont title_font;
  win::HBRUSH bg_brush_opt = nullptr;
  win::COLORREF bg_colour_opt = 0;
  int bg_given = 0;
  win::HBRUSH bg_brush = nullptr;
  win::COLORREF bg_colour = 0;
  int border = 0, lw = 1, mono = 0;
  ChartFont font_spec;
  win::COLORREF text_colour = 0, contrast = 0;
  win::HPEN text_pen = nullptr, contrast_pen = nullptr;
  win::HFONT font = nullptr, vfont = nullptr;
};

/* A device context and the region that follows its clip. */
struct ClipHalter {
  win::HDC dc;
  win::HRGN clip = nullptr;
};

/* ---- parameters and state (chartparm.cpp) */
struct ChartTexte {
  char type, sep, legend;
  const char *type_opts, *general, *title, *axis1, *list1, *axis2, *list2, *legend_texts, *styles;
};
ChartState* chart_build(win::HDC dc, int direct, int zoom, int colour_mode, const ChartTexte& t);
void chart_free(ChartState* s);
void chart_init_tables();
extern const win::COLORREF kChartFarben[21];
/* "[blanks][+]digits": the sign flag and the decimals (0..15). */
void chart_format_parse(const std::string& field, int* plus, int* decimals);
std::string chart_number(double v, int plus, int decimals);
/* Code page 850 to the Windows character set. */
std::string chart_ansi(const std::string& oem);
win::COLORREF chart_darker(win::COLORREF c);

/* ---- labels (chartlabel.cpp) */
ChartLabel label_split(const std::string& text);
void label_measure(win::HDC dc, ChartLabel& l, int turned, int word_gap);
ChartLabel label_break(win::HDC dc, const ChartLabel& words, int k);
void label_draw(win::HDC dc, const ChartLabel& l, int x, int y, win::HBRUSH bg);
void labels_prepare(win::HDC dc, ChartLabels& set);
win::HFONT chart_font(win::HDC dc, const ChartFont* spec, const ChartFont* fallback, int height, int escapement,
                      int width, int zoom);
struct LayoutWahl {
  int layout = 0;
  int turned = 0;
  win::HFONT font = nullptr;
};
LayoutWahl layout_choose(ChartState* s, win::HDC dc, const ChartLabels& set, int avail_w, int avail_h);
/* The chosen label of a set, measured in the chosen orientation. */
ChartLabel layout_label(win::HDC dc, const ChartLabels& set, const LayoutWahl& w, size_t index);
void font_done(ChartState* s, win::HDC dc, win::HFONT chosen);
win::SIZE text_size(win::HDC dc, const std::string& t, int turned);

/* ---- drawing parts */
void clip_set(ClipHalter* c, const GRECT* r);
void clip_remove(ClipHalter* c);
/* The area in which the shapes of a chart (3D faces, pie discs) enter the
** regions that place its labels and measure it: the device and as much
** again on each side. A label that reaches into the device is placed as
** if the shapes went on; a shape far beyond the device (a huge size from
** a recorded chart) costs no more than that area. */
win::RECT region_feld(win::HDC dc);
struct Reserve {
  int l = 0, t = 0, r = 0, b = 0;
};
GRECT chart_axes(int level, ChartState* s, ClipHalter* c, int draw, GRECT plot, const Reserve& res);
int chart_bars(int level, ChartState* s, ClipHalter* c, GRECT d, int draw, Reserve* res);
void chart_dots(ChartState* s, ClipHalter* c, GRECT d);
int chart_lines(int level, ChartState* s, ClipHalter* c, GRECT d);
void dashed_polyline(win::HDC dc, const win::POINT* p, int n, int lw, const std::string& pattern);
double direction(win::POINT a, win::POINT b);
int chart_pie(int level, ChartState* s, win::HDC dc, GRECT inner, const std::vector<win::SIZE>& legend_sizes);
GRECT legend_layout(int level, int draw, ClipHalter* c, GRECT r, ChartState* s,
                    const std::vector<win::SIZE>& sizes);
int legend_place(int level, ClipHalter* c, GRECT inner, ChartState* s, const std::vector<win::SIZE>& sizes,
                 GRECT* legend, GRECT* plot);
int chart_render(int level, ChartState* s, const char* file, win::HWND w, win::HDC dc, GRECT outer, GRECT inner,
                 win::HBRUSH def_brush, win::COLORREF def_colour);

}  // namespace zgr

extern "C" {
/* The chart entry: see chartentry.cpp. */
int __chart_draw(int target, int replay, win::HWND w, int level, win::HDC dc, int recorder, const char* file,
                 int colour_mode, double line, double col, double height, double width, int cell_h, int cell_w,
                 const GRECT* outer, const GRECT* inner, float a, float b, float c, int zoom, const char* type,
                 const char* sep, const char* type_opts, const char* general, const char* title,
                 const char* legend, const char* axis1, const char* list1, const char* axis2, const char* list2,
                 const char* legend_texts, const char* styles);
int __chart_record_line(int recorder, const char* text);
int __chart_replay(int source, win::HDC dc, int recorder, char* line, char** list, int count, int* index, float a,
                   float b, float c, int zoom, int colour_mode);
void __chart_paint_in_rect(win::HWND w, const win::RECT* r, int cell_h, int cell_w);
int __grobj_remove_charts(win::HWND w, double line, double col, int cell_h, int cell_w);
}

namespace zgr {
void charts_anmelden();
}
