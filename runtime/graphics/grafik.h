/*
** Graphic objects and pictures (internal interface of runtime/graphics).
**
** The run time draws some things on its windows itself instead of leaving
** them to window controls: owner-drawn push buttons, check boxes and radio
** buttons of masks, the objects of the mask designer, pictures placed on a
** window and charts. Each is a graphic object: one record in a
** table of 1024 slots, with a picture record, a control state or a text
** object attached. Pictures are named by their file or resource name and
** loaded once into a picture cache of 100 entries.
**
** The layer is built from these modules, lowest first:
**   kern.cpp     the core as this layer sees it; movable memory blocks
**   dib.cpp      DIBs, palettes, .bmp files, the clipboard as a target,
**                screen capture and printing of a screen rectangle
**   jpeg.cpp     JPEG files through libjpeg (jpeg_decode.c holds the only
**                code that libjpeg's error exit may jump through)
**   helpers.cpp  rectangles, lines, frames and small text helpers
**   laden.cpp    picture loading from resources, files and the clipboard;
**                icons to bitmaps, fitting; menu pictures
**   cache.cpp    the picture cache
**   picrec.cpp   picture records: load through the cache, draw, release
**   objtab.cpp   the object table, pixel rectangles, drawing, repaint
**   control.cpp  control state records and their description strings
**   glyphs.cpp   3D edges and the glyphs of the controls
**   ctlpaint.cpp painting owner-drawn controls
**   ctlmaus.cpp  the mouse on owner-drawn controls, state setters
**   picobj.cpp   picture objects on windows
**   design.cpp   design objects of the mask designer, selection
**   mockup.cpp   mock-ups of window controls for the mask designer
**   chart*.cpp   charts (chart.h): parameters, labels, axes, bars and
**                dots, lines, pies, rendering, the entry and "@B" records
**   tab*.cpp     tab controls (tabcon.h): records and layout, drawing,
**                pages and the core's hooks
**   anmelden.cpp the layer's registration and the statements of programs
**
** Conventions:
**   - Every drawing routine takes the window level first; on level 0 (the
**     main window with its scrollable virtual screen) it subtracts the main
**     window's scroll offsets from its pixel coordinates, unless the core's
**     no-offset switch is on. Rectangles are x, y, width, height.
**   - Picture names are normalised (ASCII letters and the umlauts upper-
**     cased, then converted to the Windows character set) before they
**     reach the loader or the cache. Files are opened with the name
**     converted back to code page 850, the case of the last part found as
**     the disk has it.
**   - Character cells are passed in by every caller as width cw and height
**     ch (the window grid's cell), in the order each routine lists them.
**   - Per-instance state is indexed by the program instance number, which
**     is 0 in every program of this system.
**
** Guarantees:
**   - Readers of outside input (.bmp, .ico, JPEG files, the clipboard)
**     check every header field (sizes, bit counts, colour counts, offsets,
**     dimensions up to kMaxSeite a side and kMaxPixel in all, checked
**     arithmetic) before they allocate, and never read past their data.
**   - Every routine gives back the device contexts, selections and blocks
**     it takes, on every path.
** Not guaranteed: threads (all of this runs on the program's one thread);
** enhanced metafiles (the platform has none: a metafile on the clipboard
** is no picture).
*/
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user.h"
#include "zolm.h"

/* ---------------------------------------------------------------- memory blocks (kern.cpp) */

/* A movable global memory block: the form in which packed DIBs travel
** between the readers, the graphic objects and the clipboard. */
struct GBlock {
  unsigned char* p = nullptr;
  size_t n = 0;
  GBlock() = default;
  GBlock(const GBlock&) = delete;
  GBlock& operator=(const GBlock&) = delete;
  ~GBlock() { std::free(p); }
};
typedef GBlock* HGLOBAL;

/* Rectangle of the helpers: x, y, width, height. */
struct GRECT {
  int x, y, w, h;
};

/* Largest picture the readers accept: a side, and all pixels. */
constexpr int kMaxSeite = 32767;
constexpr int64_t kMaxPixel = 50'000'000;

namespace zgr {
/* A zero-filled block of n bytes; null when n is 0 or there is no memory.
** block_roh leaves the bytes as they come, for a writer that fills them
** all (a decoder writing whole rows). */
HGLOBAL block_neu(size_t n);
HGLOBAL block_roh(size_t n);
/* Grows or shrinks a block (new bytes zero); false when there is no memory. */
bool block_groesse(HGLOBAL b, size_t n);
inline unsigned char* block_daten(HGLOBAL b) { return b ? b->p : nullptr; }
inline size_t block_laenge(HGLOBAL b) { return b ? b->n : 0; }
/* A zeroed record (the records of this layer are plain C records freed
** with free); lack of memory ends the program with its message. */
template <class T>
T* satz_neu() {
  auto* p = static_cast<T*>(std::calloc(1, sizeof(T)));
  if (!p) __nospace();
  return p;
}
}  // namespace zgr

/* ---------------------------------------------------------------- records */

/* A loaded picture (bitmap, icon or packed DIB) as the objects use it. */
struct PICREC {
  char* name;                 /* resolved picture name, also the cache key */
  win::HBITMAP bitmap;
  HGLOBAL dib;                /* packed picture when no bitmap could be made */
  win::HICON icon;
  win::HPALETTE palette;
  int width, height;          /* natural size */
  int transparent;            /* 1: the transparent colour is not drawn */
  win::COLORREF transparent_colour;
};

/* One entry of the picture cache. */
struct PICCACHE_ENTRY {
  char* key;
  int use;                    /* users holding it */
  int owner;                  /* program instance */
  win::HBITMAP bitmap;
  win::HICON icon;
  win::HPALETTE palette;
  int width, height;
};

/* One line of a control's caption. */
struct CAPLINE {
  char* text;
  int length;
  int mnemonic;               /* position of the character after "&", -1 none */
  int width, height;
};

/* State of an owner-drawn push button ('B'), check box ('C') or radio
** button ('R'). */
struct CTLSTATE {
  char kind;
  double height;              /* in text rows */
  double default_height;
  int framed;
  int edges_3d;
  int edges_given;
  int standard;
  int focus;
  int pressed;                /* push button pressed; check box or radio checked */
  int pressed_look;
  int latch;                  /* push button: a click toggles the look (GR_PUSHBUTTON_MODE) */
  int disabled;
  int selected;               /* in the mask designer */
  int changed;
  int focus_frame;
  win::COLORREF background, text_colour, highlight;
  int follows_system;
  int colour_index;           /* entry of the core's colour table, -1 none */
  int trans_r, trans_g, trans_b;
  int own_r, own_g, own_b;
  int def_r, def_g, def_b;
  win::COLORREF focus_text, focus_background;
  int colour_setting, look_setting;
  CAPLINE lines[10];
  char* caption;
  int line_count;
  double h_offset, v_offset;  /* in character widths and heights */
  double font_scale, last_font_scale;
  char* face;
  win::HFONT font;
  int font_shared;
  int font_cw, font_ch;
  int cap_x, cap_y, cap_w, cap_h; /* caption of a check box or radio as drawn */
  char pic_align;             /* 'L', 'M', 'R' */
  char pic_mode;              /* 'A', 'O', 'G', 'T' */
  double pic_hfactor, pic_wfactor;
  char* pic_name;
  int type;                   /* built-in 0..5, -1 picture file or resource */
  char size_class;            /* 'G', 'K' or blank */
  char* description;
  PICREC* pictures[4];        /* normal, pressed, focused, focused and pressed */
  int field;
};

/* The mock-up of a window control in the mask designer. */
struct TEXTOBJ {
  char kind;                  /* 'E', 'I', 'L', 'O', 'T', 'X' */
  int selected;
  int colour_index;
  win::COLORREF colour;
  char* text;
  char* attrib;
};

/* One graphic object. */
struct GROBJ {
  double col, row, width, height; /* text cells */
  char kind;                  /* 'G', 'O', 'T' */
  int instance;
  win::HWND window;
  int level;
  int id;
  int px, py, pw, ph;         /* pixel rectangle when last drawn */
  PICREC* picture;
  CTLSTATE* control;
  TEXTOBJ* text;
  void* chart;
  unsigned gemalt;            /* repaint pass that drew a picture object */
};

constexpr int kObjekte = 1024;
constexpr int kCacheSlots = 100;
extern GROBJ* grobj_tab[kObjekte];
extern PICCACHE_ENTRY* piccache[kCacheSlots];

/* ---------------------------------------------------------------- the core, as this layer sees it */

namespace zgr {
/* The calling program instance (0 in every program of this system). */
int instanz();
/* Entry n of the core's colour table: 0 main background, 1 window
** background, 2 mark background, 3 highlight text, 4 highlight background,
** 5 button face. */
win::COLORREF farbtabelle(int n);
/* A font of the core's screen fonts by kind (as the hook layer's font
** callback gives it): -3 the font of the flags passed in, -2 font 1, 1 the
** bold variant of the current text-font flags, 0 those flags without bold,
** any other kind the current flags (bit 2 bold, bit 4 italic). */
win::HFONT kern_font(int kind, int flags = 0);
int textfont_flags();       /* the current text-font flags */
win::BYTE zeichensatz();    /* character set of created fonts */
/* The main window's scroll offsets (0 with the no-offset switch on). */
void versatz(int* dx, int* dy);
/* Client rectangle of a level (level 0: between button bar and status line). */
win::RECT client_rect(int level);
/* Pixel of a column (kind 1) or row (kind 2) on a level's grid. */
int pos_pix(int kind, double value, int level);
/* The core's standard-colour setting and look switch, made current around
** a control's painting (save = 0 sets, 1 restores). */
void farbe_schalter(int restore, int colour_setting, int look_setting);
/* Set while the window paint routine repaints a window's objects. */
extern int malt_objekte;
/* The file-picture caching switch (the animation slots set it). */
extern int bildcache_fl;
/* Pictures of controls and pictures by name: the transparent colour
** (colour setting 10, BMP_TRANSPARENTCOLOR). */
void transparent_rgb(int* r, int* g, int* b);
/* A device context of a level's window (null when it has none). */
win::HDC fenster_dc(win::HWND w);
/* Level of a window: 0 the main window, else the level whose window it is. */
int ebene_von(win::HWND w);
/* The name's bytes in code page 850 as a path of the disk (last part in
** the case the disk has it). */
std::string datei_name(const char* ansi);
}  // namespace zgr

extern "C" {

/* ---------------------------------------------------------------- DIBs and .bmp files (dib.cpp) */

HGLOBAL __global_copy(HGLOBAL block);
void __free_dib(HGLOBAL dib);
int __dib_num_colors(const void* header);
int __dib_palette_size(const void* header);
unsigned char* __dib_bits(void* header);
HGLOBAL __bitmap_to_dib(win::HBITMAP bitmap, win::HPALETTE palette);
win::HBITMAP __dib_to_bitmap(HGLOBAL dib, win::HPALETTE palette, int* error);
int __save_dib(HGLOBAL dib, const char* file);
int __save_bitmap(win::HBITMAP bitmap, win::HPALETTE palette, const char* file, win::HWND w);
HGLOBAL __read_bmp_file(const char* file);
HGLOBAL __read_bmp(int fd);
win::HPALETTE __dib_palette(HGLOBAL dib, int* error);
win::HPALETTE __dib_palette_plain(HGLOBAL dib);
win::HPALETTE __system_palette(win::HDC dc);
int __device_colors(win::HDC dc);
win::HBITMAP __capture_rect_bitmap(const win::RECT* r);
HGLOBAL __capture_rect_dib(const win::RECT* r);
short __print_window_rect(win::HDC printer, win::RECT* r);
void __print_page_rect(win::HDC dc, win::RECT* r, int source_w, int source_h);
int __paint_dib(win::HDC dc, HGLOBAL dib, int size_flag, int x, int y, int w, int h);
int __stretch_dib_clipped(win::HDC dc, const win::RECT* dest, const win::RECT* clip, const void* header,
                          const void* bits);
int __draw_dib(int natural, HGLOBAL dib, win::HDC dc, int x, int y, int w, int h);

/* ---------------------------------------------------------------- JPEG (jpeg.cpp) */

/* Decodes a JPEG/JFIF file into a packed DIB (24 bits for colour and CMYK,
** 8 bits grey); none for an unreadable or damaged file, with the reason in
** err (256 characters). */
HGLOBAL __read_jpeg(const char* file, char* err);

/* ---------------------------------------------------------------- helpers (helpers.cpp) */

GRECT* __rect_grow(GRECT* out, int x, int y, int w, int h, int n);
win::RECT* __rect_from_pos(win::RECT* out, int flag, int x, int y, int w, int h);
GRECT* __rect_from_points(GRECT* out, int x1, int y1, int x2, int y2);
GRECT* __rect_set(GRECT* out, int a, int b, int c, int d);
int __fill_rect(int flag, win::HDC dc, int x, int y, int w, int h, win::HBRUSH brush);
int __fill_rect_color(int flag, win::HDC dc, int x, int y, int w, int h, win::COLORREF c);
int __draw_line(int flag, win::HDC dc, int x1, int y1, int x2, int y2);
int __draw_frame(int flag, win::HDC dc, int x, int y, int w, int h);
int __draw_edge(int flag, win::HDC dc, int x, int y, int w, int h, win::HPEN pen, char style);
int __draw_frames(int flag, win::HDC dc, int n, int round, int x, int y, int w, int h, win::HPEN pen,
                  win::HBRUSH brush);
int __points_to_pixels(win::HDC dc, int points, char axis, int percent);
char* __split_at(char* text, char c);
char* __str_copy(const char* text);
int __rtrim_len(const char* text);
int __is_blank(const char* text);

/* ---------------------------------------------------------------- loading and the cache (laden.cpp, cache.cpp) */

int __picname_upper(char* text);
win::HBITMAP __load_bitmap(win::HINSTANCE module, win::HINSTANCE program, char* name, win::HPALETTE* palette,
                           int* size, int* from_file, int* error, HGLOBAL* dib);
win::HICON __load_icon(win::HINSTANCE module, win::HINSTANCE program, char* name, int* from_file);
win::HBITMAP __icon_to_bitmap(win::HWND w, win::HICON icon, win::COLORREF background, int* size, int width,
                              int height, int* error);
win::HBITMAP __bitmap_fit(win::HWND w, win::HBITMAP bitmap, int sw, int sh, int tw, int th, int proportional,
                          int centre, win::COLORREF background, int* error);
win::HBITMAP __menu_picture(const char* name, win::HWND w, int width, int height, int proportional, int centre,
                            win::COLORREF background);
int __stretch_blt(win::HDC dst, int x, int y, int w, int h, win::HDC src, int sx, int sy, int sw, int sh);
PICCACHE_ENTRY* __piccache_find(const char* key);
PICCACHE_ENTRY* __piccache_hold(PICCACHE_ENTRY* e);
int __piccache_add(const char* key, win::HBITMAP bitmap, win::HICON icon, win::HPALETTE palette, int width,
                   int height);
int __piccache_free(const char* prefix);
PICCACHE_ENTRY* __piccache_entry_new(const char* key, win::HBITMAP bitmap, win::HICON icon,
                                     win::HPALETTE palette, int width, int height);
void __piccache_entry_free(PICCACHE_ENTRY* e);

/* ---------------------------------------------------------------- picture records (picrec.cpp) */

PICREC* __picrec_load(int type, const char* name, int* error);
void __picrec_set_transparent(PICREC* rec, int r, int g, int b);
void __picrec_free(PICREC* rec);
int __picrec_draw(int level, PICREC* rec, win::HDC dc, int natural, int x, int y, int w, int h, int device);
int __picture_size(const char* name, int* width, int* height);
int __draw_picture(int level, win::HDC dc, char style, int x, int y, int w, int h, const char* name,
                   int device, int r, int g, int b);

/* ---------------------------------------------------------------- the object table (objtab.cpp) */

GROBJ* __grobj_new(win::HWND w, int level, int id, double col, double row, double width, double height,
                   char kind, PICREC* picture, CTLSTATE* control, TEXTOBJ* text, void* chart);
void __grobj_free(GROBJ* o);
int __grobj_put(win::HWND w, int level, int id, double col, double row, double width, double height,
                CTLSTATE* control, TEXTOBJ* text);
int __grobj_find(int id);
CTLSTATE* __grobj_state(int id);
int __grobj_free_window(win::HWND w);
GRECT __grobj_rect(GROBJ* o, int cw, int ch);
int __grobj_draw(GROBJ* o, win::HDC dc, int cw, int ch);
int __grobj_paint_window(win::HWND w, win::HDC dc, int cw, int ch);
int __grobj_redraw(int id, int cw, int ch);
int __grobj_erase(GROBJ* o, int handles, int cw, int ch, int invalidate);
int __grobj_syscolors(void);
int __gr_init_instance(void);
int __gr_term_instance(void);

/* ---------------------------------------------------------------- control states (control.cpp) */

CTLSTATE* __grobj_new_control(char kind, const char* description, double default_height, int r, int g, int b,
                              int tr, int tg, int tb, int colour_setting, int look_setting, int field);
void __grobj_parse_desc(CTLSTATE* st, const char* description, int store);
void __grobj_set_desc(CTLSTATE* st, const char* description);
int __grobj_set_desc_all(win::HWND w, int selector, int reset, const char* description, const char* item6,
                         int cw, int ch, int r, int g, int b);
void __grobj_set_text(CTLSTATE* st, const char* caption, const char* face);
void __grobj_set_colors(CTLSTATE* st, win::COLORREF text, win::COLORREF background, win::COLORREF highlight,
                        int follows_system, int colour_index);
void __grobj_free_control(CTLSTATE* st);
void __objfrei(CTLSTATE* st);
void __grobj_builtin_name(char kind, const char* type, char* out, char size_class);
void __grobj_load_size_class(CTLSTATE* st, char size_class);

/* ---------------------------------------------------------------- edges and glyphs (glyphs.cpp) */

void __grobj_edge(int level, win::HDC dc, int style, int variant, int flag3d, int x, int y, int w, int h);
void __grobj_button_face(int level, win::HDC dc, int x, int y, int w, int h);
void __grobj_arrow_button(int level, win::HDC dc, int x, int y, int w, int h, int direction, int disabled);
void __grobj_arrow(int level, win::HDC dc, int x, int y, int direction, win::COLORREF c);
void __grobj_check_mark(int level, win::HDC dc, int x, int y, int w, int h);
void __grobj_diamond(int level, win::HDC dc, int checked, int x, int y, int w, int h);
void __grobj_tick(int level, win::HDC dc, win::COLORREF c, int x, int y, int w, int h);
void __grobj_dot(int level, win::HDC dc, win::COLORREF c, int x, int y, int d);
void __grobj_disabled_hatch(int level, win::HDC dc, int x, int y, int w, int h, win::COLORREF c);
void __grobj_hatch_bar(int level, win::HDC dc, win::COLORREF c, int x, int y, int w, int h, int horizontal);

/* ---------------------------------------------------------------- painting controls (ctlpaint.cpp) */

void __grobj_draw_control(int level, CTLSTATE* st, win::HDC dc, int x, int y, int w, int h, int cw, int ch,
                          win::HWND wnd);
void __grobj_draw_caption(int level, CTLSTATE* st, win::HDC dc, const GRECT* outer, const GRECT* inner,
                          const GRECT* pic, int cw, int ch, win::HWND wnd);
void __grobj_focus_frame(int level, CTLSTATE* st, win::HDC dc, int x, int y, int w, int h, win::HWND wnd);
void __grobj_fit_font(CTLSTATE* st, win::HDC dc, int w, int h);

/* ---------------------------------------------------------------- the mouse and state changes (ctlmaus.cpp) */

int __grobj_mouse_down(win::HWND w, int x, int y, int cw, int ch, int push_reach, int radio_reach,
                       int check_reach, int active_level);
void __grobj_mouse_move(win::HWND w, int x, int y, int cw, int ch);
int __grobj_mouse_up(win::HWND w, int x, int y, int query, int cw, int ch);
int __grobj_at_point(win::HWND w, int x, int y);
int __grobj_set_pressed(int id, int pressed, int cw, int ch);
int __grobj_set_latch(int id, int flag);
int __grobj_set_check(int id, int checked, int cw, int ch);
int __grobj_set_focus(int id, int focus, int cw, int ch, win::COLORREF focus_text, win::COLORREF focus_bg);
int __grobj_set_disabled(int id, int disabled, int cw, int ch);
int __grobj_redraw_changed(int id, int cw, int ch);
/* The area of a control object: its rectangle, for a check box or radio
** button also its caption (inside tests include both edges). */
int __grobj_in_area(GROBJ* o, int x, int y);

/* ---------------------------------------------------------------- picture objects (picobj.cpp) */

int __grobj_add_picture(win::HWND w, int level, const char* name, double row, double col, int style,
                        double height, double width, int replace, int ch, int cw, int r, int g, int b);
int __grobj_remove_pictures(win::HWND w, const char* name, int ch, int cw, double row, double col,
                            int invalidate);
/* Moves the first picture object of that name at *row, *col (anywhere
** when both are 0) to the new place; *row, *col receive where it stood.
** 0, 7500 when there is none, 7701 when it cannot be drawn. */
int __grobj_move_picture(win::HWND w, const char* name, double* row, double* col, double new_row, double new_col,
                         int ch, int cw);
int __grobj_scroll_pictures(win::HWND w, int rows, int last_row);
void __grobj_paint_pictures(int mode, double row, double col, const char* name, win::HWND w, win::HDC dc,
                            const win::RECT* paint, int ch, int cw);

/* ---------------------------------------------------------------- design objects (design.cpp) */

int __grobj_select(win::HWND w, int id, int select, int cw, int ch);
int __grobj_refresh(int id, int cw, int ch);
int __grobj_move_selected(win::HWND w, double rows, double cols, int cw, int ch);
int __grobj_delete(int id, int cw, int ch);
int __grobj_hit_design(int* selected);
int __grobj_hit_handle(int* handle);
int __grobj_cursor_to_handle(int id, int handle, int cw, int ch);
char* __grobj_selected_ids(win::HWND w, int* count);
void __grobj_sel_frame(int level, win::HDC dc, int x, int y, int w, int h, int no_handles, win::COLORREF c);

/* ---------------------------------------------------------------- mock-ups (mockup.cpp) */

TEXTOBJ* __grobj_new_text(char kind, const char* attrib, int colour_index, const char* text);
void __grobj_draw_mockup(int level, TEXTOBJ* t, win::HDC dc, int x, int y, int w, int h, int no_handles,
                         int ch);

}  // extern "C"

namespace zolm {
/* The layer's registration: its routines into the core's tables, its
** pictures into the program's resources (called by the program's start). */
void grafik_anmelden();
}  // namespace zolm

namespace zgr {
/* Per instance: the standard pens and brushes (objtab.cpp). */
enum StdObjekt {
  PEN_HIGHLIGHT, PEN_SHADOW, PEN_FACE, PEN_NAVY, PEN_LIGHTGREY, PEN_GREY,
  BRUSH_HIGHLIGHT, BRUSH_SHADOW, BRUSH_FACE, BRUSH_WINDOW, BRUSH_BLUE, kStdObjekte
};
win::HGDIOBJ std_objekt(int n);
/* Per instance: the pressed object and its saved state, the last mouse
** position and window (ctlmaus.cpp). */
struct MausZustand {
  GROBJ* gedrueckt = nullptr;
  int gespeichert = 0;
  int x = 0, y = 0;
  win::HWND fenster = nullptr;
};
MausZustand& maus();
/* The selected flag of a design object (control or mock-up). */
int* ausgewaehlt(GROBJ* o);
/* Empties slot i and frees its object. */
void slot_frei(int i);
/* Validates what drawing an object just painted, then invalidates what it
** does not cover (design.cpp, after a select or a move). */
void nach_zeichnen(GROBJ* o, int cw, int ch);
/* Invalidates a rectangle of a level's window, shifted for level 0. */
void ungueltig(int level, win::HWND w, int x, int y, int wd, int ht, bool erase);
/* The built-in pictures registered as resources (anmelden.cpp). */
void eingebaute_bilder();
/* The .bmp reader over bytes in memory (dib.cpp), the JPEG reader over an
** open stream (jpeg.cpp): resources and fuzzing use them. */
HGLOBAL bmp_aus_speicher(const void* data, size_t n);
HGLOBAL jpeg_lesen(std::FILE* f, char* err);
/* A picture name as the loader and the cache compare it (picrec.cpp). */
std::string bildname(const char* name);
}  // namespace zgr
