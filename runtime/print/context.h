/*
** Printer contexts (internal interface of the printing layer).
**
** A printer handle owns one context: the printer it resolved to, the
** drawing context of a graphic printer (none for a raw text printer or a
** context without a printer), its document and page state, the current
** position in twips from the top-left corner of the printable area (y
** downwards), the selected font, colours and line pen. printer.cpp keeps
** the table; page.cpp draws pages and text on a context; recorder.cpp
** writes and replays print recorder files.
**
** A context has a device context only for a printer whose driver draws
** pages ("pdf", "png"); raw text printers ("raw", "cups" queues taking raw
** bytes) keep the byte stream of PRINT # and LPRINT in every mode.
*/
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/print.h"
#include "zolm.h"

namespace zolm::druck {

struct PrinterEntry {
  std::string driver, device, port;
  bool known = false;
  bool is_default = false;
};

/* A font and raster to take at the next page begun. */
struct RasterRequest {
  std::string face;
  int height = 0, width = 0, style = 0, angle = 0;
};

/* A grid position asked for while no page was open. */
struct GridRequest {
  bool explicit_raster = false;
  int columns = 0, lines = 0;
  double column = 0, row = 0;
  bool twips = false;       /* column and row are a position in twips (GR_LPCURSOR) */
};

struct PrintContext {
  int handle = -1;
  std::string temp_path;
  std::string title;
  PrinterEntry printer;
  win::HDC dc = nullptr;
  win::DEVMODEA devmode{};
  bool has_bins = false;
  bool document_started = false, page_open = false;
  int page_count = 0;
  /* the page (page_count) that a report's footer filled: a report that
  ** follows in the same print job begins a page of its own */
  int report_filled_page = 0;
  std::unique_ptr<RasterRequest> pending_raster;
  std::unique_ptr<GridRequest> pending_grid;
  bool line_feed_seen = false, outside_raster = false, form_feed_done = false;
  int x = 0, y = 0;
  double column = 1.0;
  int width = 11000, height = 15000; /* printable size, twips */
  int x_offset = 0, y_offset = 0;
  int dpi_x = 300, dpi_y = 300, colors = 2;
  int applied_orientation = 0, applied_bin = 0;
  win::HFONT font = nullptr;
  bool font_cached = false;
  std::string face;
  int style = 0, font_height = 0, font_width = 0, font_angle = 0;
  win::COLORREF text_color = 0, back_color = 0xFFFFFF;
  win::HPEN pen = nullptr;
  int cell_height = 240;
  double cell_width = 144.0;
  win::COLORREF line_color = 0;
  int line_width = 20;
  /* raw output */
  bool raw_started = false;
};

/* A length or place in twips computed from a recording (outside input) as
** an int: NaN is 0, and values beyond a few miles of paper are held there,
** so that a wild number draws nothing sensible but never overflows. */
inline int twips_of(double v) {
  if (!(v == v)) return 0;
  constexpr double kFar = 1e9;
  return static_cast<int>(v < -kFar ? -kFar : v > kFar ? kFar : v);
}

/* The in/out record of a printer open through the print dialog. */
struct PrintOptions {
  int orientation = 0, paper_bin = 0;  /* out */
  int from_page = 0, to_page = 0;      /* in/out; 0: no page range */
  std::string title;                   /* in; empty: the dialog's own caption */
  bool setup = false, no_device_names = false, orientation_fixed = false;
  int cancelled = 0;                   /* out */
  int copies = 1;                      /* out: copies asked for in the dialog */
};

constexpr double kTwipsPerMm = 56.69291338582678;

/* The character raster of the program (one for all contexts). */
extern int raster_columns, raster_lines, raster_x_rest, raster_y_rest;
extern bool raster_explicit;
double cell_size_width(const PrintContext* c);
double cell_size_height(const PrintContext* c);

/* ---------------------------------------------------------------- printer.cpp */

/* The context of a handle; none with the message naming the caller. */
PrintContext* context_of(int handle, const char* caller);
/* The list printer's context, opening the list printer first. */
PrintContext* list_context(const char* caller);
/* The list printer's handle (-1: closed). */
int list_handle();
/* Printable size from the device (algorithm of the page size). */
void measure_page(PrintContext* c);
/* Applies the orientation and paper-bin settings before a page. */
void apply_orientation(PrintContext* c);
/* While set, output goes to the printer even when recording is on. */
extern bool replaying;
/* While set (a screen print from inside the preview), closing a printer
** shows no preview of its own. */
extern bool screen_print_in_preview;

/* ---------------------------------------------------------------- page.cpp */

void begin_page(PrintContext* c);
void end_page(PrintContext* c);
void end_document(PrintContext* c);
/* The same: 1, or <= 0 when the printer's document failed. */
int end_document_result(PrintContext* c);
/* Keeps the list of contexts whose cached fonts the cache clearing resets. */
void track_context(PrintContext* c, bool live);
/* The report engine's right-aligned field: text ends at its cell's edge. */
void set_right_align(bool on);
/* LPRINT bytes on a graphic printer: 1, or -1 when drawing failed. */
int graphic_output(PrintContext* c, const char* bytes, int length);
/* The character raster of the program (computed once when the first
** context is built). */
void compute_raster(PrintContext* c);
void select_font(PrintContext* c, const std::string& face, int style, int height, int width, bool fit,
                 int angle);
void font_cache_clear();
void free_context_objects(PrintContext* c);
/* Whether the context writes records instead of drawing. */
bool records(const PrintContext* c);
/* Draws the box characters of a run at (x, y) in cells of the context. */
void draw_box_run(PrintContext* c, int x, int y, const unsigned char* codes, int count);
/* Selects a solid line pen of the colour and width. */
void set_line_pen(PrintContext* c, win::COLORREF color, int width);

/* ---------------------------------------------------------------- recorder.cpp */

/* Opens the recorder of a document beginning: true when the document is
** recorded (its "@S" written), false when it is neither recorded nor
** printed (the preview file could not be made). */
bool recorder_open_document(PrintContext* c);
void recorder_close();
bool recorder_is_open();
/* The open recorder file's handle (writable with __dputs), -1 none. */
int recorder_handle();
/* The records of a page begun, of a font, of colours, of the pen. */
void record_page(PrintContext* c);
void record_font(PrintContext* c);
void record_colors(PrintContext* c);
void record_pen(PrintContext* c);
void record_text(int x, int y, int right, int width, const char* bytes, int n);
void record_boxes(int x, int y, const unsigned char* codes, int n);
/* The preview recording of the list printer has just ended: shows it. */
bool preview_pending();
void show_preview_and_drop();

}  // namespace zolm::druck


extern "C" {
int __win_lpopen(zolm::druck::PrintOptions* options);
win::HDC __win_getcontext(void);
int __win_fontpitch(win::HDC dc);
int replay_recorder(const char* file, int first, int last, int with_title, int with_dialog);
}
