/*
** Inside the drawing layer: the object table, device contexts and the
** helpers that the window system (platform/user) and the display back ends
** use to make window contexts and to learn which pixels changed.
*/
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace win::gdi {

struct FontInstance;

enum ObjKind : DWORD {
  K_PEN = OBJ_PEN, K_BRUSH = OBJ_BRUSH, K_FONT = OBJ_FONT, K_BITMAP = OBJ_BITMAP,
  K_REGION = OBJ_REGION, K_PALETTE = OBJ_PAL,
};

/* One drawing object. A flat record for every kind: only the fields of its
** kind are used. */
struct Object {
  DWORD kind = 0;
  bool stock = false;
  int selected = 0;          /* number of contexts it is selected into */
  bool delete_pending = false;
  /* pen */
  int pen_style = PS_SOLID;
  int pen_width = 1;
  COLORREF color = 0;        /* pen and brush colour */
  /* brush */
  UINT brush_style = BS_SOLID;
  int hatch = 0;
  cairo_surface_t* pattern = nullptr; /* BS_PATTERN: RGB24 copy of the bitmap */
  int sys_color = -1;        /* a system-colour brush: its index */
  /* font */
  LOGFONTA lf{};
  FontInstance* font = nullptr; /* resolved on first use */
  FontInstance* mapped_font = nullptr; /* in a mapping mode: the last size in device units */
  LONG mapped_height = 0, mapped_width = 0;
  /* bitmap */
  cairo_surface_t* surface = nullptr; /* RGB24 or ARGB32 */
  int bpp = 32;              /* 1 for monochrome bitmaps (pixels black/white only) */
  bool has_alpha = false;
  /* region */
  cairo_region_t* region = nullptr;
  /* palette */
  std::vector<PALETTEENTRY> entries;
};

Object* obj(HGDIOBJ h, DWORD kind = 0);
HGDIOBJ add_object(Object* o);
void release_if_pending(HGDIOBJ h);

/* Everything SaveDC keeps. */
struct DCState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  COLORREF text = 0x000000;
  COLORREF bk = 0xFFFFFF;
  int bkmode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch = BLACKONWHITE;
  int polyfill = ALTERNATE;
  UINT align = 0;
  int extra = 0;
  POINT cur{0, 0};
  int mapmode = MM_TEXT;
  POINT wndorg{0, 0}, vporg{0, 0};
  SIZE wndext{1, 1}, vpext{1, 1};
  POINT brushorg{0, 0};
  COLORREF dcbrush = 0xFFFFFF, dcpen = 0;
  cairo_region_t* clip = nullptr; /* device coordinates; null: none */
};

enum DCKind { DC_WINDOW = 1, DC_WINDOW_NC, DC_MEMORY, DC_SCREEN, DC_INFO, DC_PRINTER };

/* The page a printer context draws on: its printable area in device units
** (dots), its resolution and the printable size in millimetres, its number
** of colours; the whole sheet in dots and where the printable area begins
** on it (the unprintable margin). Device (0, 0) is the top left corner of
** the printable area, as on a printer. */
struct PrinterPage {
  int width = 0, height = 0;
  int dpi_x = 0, dpi_y = 0;
  int width_mm = 0, height_mm = 0;
  int colors = 0;
  int paper_width = 0, paper_height = 0; /* 0: as the printable area */
  int offset_x = 0, offset_y = 0;
};

struct DC {
  DCKind kind = DC_MEMORY;
  HWND hwnd = nullptr;       /* the window a window context belongs to */
  HWND top = nullptr;        /* its top-level window (owner of the surface) */
  cairo_surface_t* surface = nullptr; /* window contexts: a reference to the top-level surface */
  POINT origin{0, 0};        /* device (0,0) in surface coordinates */
  cairo_region_t* vis = nullptr; /* visible region in surface coordinates; null: the whole surface */
  DCState st;
  std::vector<DCState> saved;
  cairo_region_t* eff = nullptr; /* cached: vis intersected with the clip, surface coordinates */
  bool eff_valid = false;
  bool paint = false;        /* made by BeginPaint */
  PrinterPage page;          /* printer contexts */
  /* Text drawn on a printer context with a vector surface (PDF) and not
  ** yet handed to Cairo: glyphs in surface coordinates, all of one scaled
  ** font and colour. Each drawing call is one operation that Cairo's PDF
  ** surface records, measures and writes out at the end of the page, so
  ** runs of text become one call; anything else that touches the surface,
  ** a change of clip or of surface, and the end of a page draw it first. */
  std::vector<cairo_glyph_t> text_run;
  cairo_scaled_font_t* text_run_font = nullptr;
  COLORREF text_run_color = 0;
};

DC* dc_of(HDC h);
HDC add_dc(DC* d);
/* Makes a window context (called by the window system). vis is taken over. */
HDC make_window_dc(DCKind kind, HWND w, HWND top, cairo_surface_t* s, POINT origin,
                   cairo_region_t* vis);
void free_dc(HDC h);
/* Printer contexts (the printing layer makes them): a context that draws
** on s in dots of the page's resolution (the surface's device scale maps
** dots to its own units, points for a PDF surface). The surface and the
** page may change between pages (ResetDC, a new PNG page); s may be null
** between pages, and drawing then does nothing. */
HDC make_printer_dc(cairo_surface_t* s, const PrinterPage& page);
void set_printer_surface(HDC h, cairo_surface_t* s, const PrinterPage& page);
/* Draws the text a printer context still holds (see DC::text_run); the
** printing layer calls it before it ends a page. */
void finish_printer_drawing(HDC h);
void flush_text_run(DC* d);

/* The surface a context draws on (a memory context: its bitmap's); text a
** printer context still holds is drawn first. */
cairo_surface_t* target(DC* d);
/* The effective clip in surface coordinates (null: no clip at all). */
cairo_region_t* effective_clip(DC* d);
void clip_changed(DC* d);

/* Logical to device to surface coordinates. */
void lp_to_dp(const DC* d, double& x, double& y);
int xform_x(const DC* d, int x);
int xform_y(const DC* d, int y);
int scale_len_x(const DC* d, int len);
int scale_len_y(const DC* d, int len);
POINT to_surface(const DC* d, int x, int y);

/* A cairo context on the target with the clip applied and antialiasing
** off (shapes), or null when nothing is visible. With bounds (surface
** coordinates) that the drawing stays inside, only the clip's part within
** them is applied: a clip of many rectangles costs its whole path on every
** call otherwise. */
cairo_t* begin_cairo(DC* d, const RECT* bounds = nullptr);
/* A plain 1:1 copy of pixels of a 32-bit image surface onto the target
** at surface point (x, y), through the clip; false when it cannot be done
** this way (nothing copied). */
bool copy_pixels(DC* d, int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy);
/* Pixels of the target changed inside r (surface coordinates). */
void touched(DC* d, const RECT& r);


/* Colours. */
inline uint32_t px_of(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline COLORREF colorref_of(uint32_t px) { return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF); }
COLORREF resolve_color(COLORREF c); /* palette indices become plain colours */
void set_source(cairo_t* cr, COLORREF c);

/* Brush fill of a region of surface pixels (clip already applied to the
** path). Returns false for a null brush. */
bool set_brush_source(cairo_t* cr, DC* d, HBRUSH b);

/* Regions */
cairo_region_t* region_of(HRGN h);

/* Bitmaps */
cairo_surface_t* bitmap_surface(HBITMAP h);
HBITMAP make_bitmap(int w, int h, int bpp);

/* Text rendering used by the window layer (captions, menu bar). */
BOOL text_out_codepage(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                       int n, const INT* dx, int codepage);
BOOL text_extent_codepage(HDC dc, const char* text, int n, SIZE* out, int codepage);
enum { CP_FONT = 0, CP_ANSI = 1252, CP_OEM = 850, CP_UTF8 = 65001 };

/* The 1x1 default bitmap of memory contexts, stock objects. */
void init_stock();

/* ---------------------------------------------------------------- what the layers above lend it */

/* The services of the layers above that the drawing layer calls: the
** window system's system colours and screen size and its notice of changed
** pixels, and the printing layer's end of a job whose printer context is
** deleted. The table starts as its stand-ins (the standard grey with white
** window colour, a 1024 x 768 screen at 96 dpi, no notice, no job to end);
** the window system puts its entries in when it starts
** (user::ensure_started), the printing layer its entry before it makes its
** first printer context. */
struct GdiServices {
  COLORREF (*sys_color)(int index);
  void (*screen)(int* w, int* h, int* dpi);
  /* Pixels of a top-level window's surface changed inside r (window
  ** coordinates). */
  void (*touched)(HWND top, const RECT& r);
  void (*printer_dc_freed)(HDC h);
};
extern GdiServices gdi_services;
GdiServices gdi_services_defaults();

/* The system colours and the screen size for GetDeviceCaps, as the table
** answers them. */
COLORREF sys_color(int index);
void screen_info(int* w, int* h, int* dpi);

/* Writes a surface as PNG (RGB, no alpha for RGB24 surfaces). */
bool write_png(cairo_surface_t* s, const char* path);

}  // namespace win::gdi

namespace win::gdi {
/* Icons and cursors: an ARGB image with a hot spot. shape names a system
** shape ("arrow", "wait", ...) or a resource; the display uses it to pick a
** native pointer. */
HICON make_icon(cairo_surface_t* argb, int hot_x, int hot_y, bool is_icon, const char* shape);
cairo_surface_t* icon_surface(HICON h, int* hot_x, int* hot_y);
const char* icon_shape(HICON h);
bool icon_valid(HICON h);
/* Marks an icon as shared under a shape name beginning with "*":
** DestroyIcon then leaves it alone. */
void icon_share(HICON h, const char* shape);
}  // namespace win::gdi
