/*
** The text screen: cursor, colours, palette, fonts and painting of the
** window levels (internal interface of textscreen.cpp, paint.cpp,
** fonts.cpp, winoutput.cpp and palette.cpp).
**
** Every window level is a grid of character cells font_brei pixels wide;
** one row step is font_hoe + 1 pixels. Output goes to the current level
** (wtiefe) in the current text output state `tz` (drawlist.h): it is
** recorded in the level's drawing list and drawn at once; the window
** procedures repaint a level from its list only (__wmalen).
**
** The routines that generated programs call are declared in zolm.h; this
** header adds the ones that take window-system types and the run time's
** own state.
**
** Guarantees:
**   - Painting restores the text output state, the current level and the
**     colours of the device context it was given.
**   - A repaint from the list draws the same pixels as the drawing at the
**     time of the output (both go through the same item painter).
**   - Fonts 0..13 exist from the main window's creation on (0 where a face
**     cannot be had); they are reused through a cache.
*/
#pragma once

#include "core/drawlist.h"
#include "platform/user.h"
#include "zolm.h"

namespace zolm {

/* ---------------------------------------------------------------- text state (textscreen.cpp) */

extern int cur_zeile, cur_spalte;       /* text cursor of the current level, 1-based */
extern double cur_bruch_z, cur_bruch_s; /* sub-cell part set by GR_CURSOR */
extern int caret_sichtbar;              /* last visibility given to the cursor */
extern int vordergrund, hintergrund;    /* current colours (foreground 0..31) */
extern int schirm_modus;                /* last mode of __scrn, -1 at start */
extern int zeichnen_aus;                /* 1: output is recorded, not drawn (painting deferred) */
extern int liste_modus;                 /* a browse table or selection list builds its window */
/* The palette: 16 entries of red, green, blue. */
extern int palette[16][3];
/* The control-character table: the character that code 0..31 stands for. */
extern const unsigned char steuerzeichen_tabelle[32];
/* Colour settings 1..20 (red, green, blue; -1 not set) and the two
** background gradients (red1, green1, blue1, red2, green2, blue2, mode):
** index 0 main window, 1 sub-windows. The configuration reader writes them. */
extern int farbeinstellungen[21][3];
extern int verlauf[2][7];
/* The standard look (GR_ZOLM_STANDARD, grey backgrounds). */
int standard_look();
/* Foreground and background of colour pair n (1..9). */
void farbpaar(int n, int* fg, int* bg);
/* Text cursor of the level, as the caret shows it. */
void cursor_setzen(int row, int col);

/* The text screen's routines in the message and PRINT tables (start-up). */
void textschirm_anmelden();

/* ---------------------------------------------------------------- painting (paint.cpp) */

/* The browse table's text suppression switch: backgrounds only. */
extern int text_unterdrueckt;
/* The blink phase painting uses: the timer's phase while it runs, else 1. */
int blink_phase_jetzt();

/* The device context painting draws on while __wmalen runs (boxes). */
win::HDC paint_dc();
/* Paints one text item in the current state at row, col of level on dc
** (both passes: the text, then its box-drawing characters as lines).
** blink_phase 0 draws the background only for a blinking text. */
void text_malen(win::HDC dc, win::HWND w, int level, double row, double col, const char* text,
                int len, int blink_phase);
/* Paints one drawing item (its state loaded first). */
void element_malen(win::HDC dc, win::HWND w, int level, ZEICHENELEM* e, const win::RECT* update);
/* Where the painter puts the character at pos (0-based; the end of the
** text for pos >= its length) of a text run written at row, col in the
** current text output state: x in the window, scroll offsets applied. */
int text_zeichen_x(win::HDC dc, win::HWND w, int level, double row, double col, const char* text,
                   int pos);
/* Draws the characters von..bis-1 of a text run as marked text: a band of
** the line (inset 3 pixels at top and bottom) in colour hg under exactly
** the places the painter gives those characters, and the characters in
** colour vg, in the run's font. The current text output state decides the
** layout, as for __textlauf. The item of the drawing list that holds the
** text at row, col keeps the mark until the text is written again, so
** every repaint draws it too. 0 when nothing was drawn. */
int text_markieren(win::HDC dc, win::HWND w, int level, double row, double col, const char* text,
                   int von, int bis, win::COLORREF hg, win::COLORREF vg);
/* The window of a level (0: the main window). */
win::HWND ebene_fenster(int level);
/* Standard colours 0..5 (main background, window background, mark
** background, highlight text, hilite background, face) and brushes 0..8;
** rebuilt after a colour setting or the look changed. */
win::COLORREF std_farbe(int n);
win::HBRUSH std_pinsel(int n);
enum StandardStift { STIFT_HELL, STIFT_DUNKEL, STIFT_TEXT, STIFT_GRAU, STIFT_HILITE };
win::HPEN std_stift(int n);
void standardfarben_neu();  /* forget them: the next use builds them again */
void standardfarben_frei(); /* delete them (program end) */
/* Brush of the level's cleared background (as CLS fills it). */
win::HBRUSH hintergrund_pinsel(int level);
/* Fills the part r (client coordinates) of a level's window with the
** level's background as painting the level draws it: the configured
** gradient across the whole text area, clipped to r, else the level's
** colour or brush. CLS, the strip a scroll uncovers and a repaint all
** fill through it, so they give the same pixels. True when the background
** is a gradient. */
bool hintergrund_malen(win::HDC dc, win::HWND w, int level, const win::RECT& r);
/* The gradient switch of the text output: a text row whose background is
** to show the configured background gradient of the current level
** (GR_WINDOW_BACKGROUNDGRADIENT, on the main window GR_MAIN_...) gets it
** as a gradient rectangle from the row's column col over width cells,
** left to right, recorded like GR_FILLRECT_GRADIENT; the texts written
** over it then leave their background out (field style -1). False, and
** nothing drawn, when no gradient is set: the caller draws as usual. */
bool zeilen_verlauf(double row, double col, double width);
/* Paints the pictures of a level (those its list keeps and the graphics
** part's own) over the part r of its window; CLS keeps the pictures and
** shows them again at once. */
void bilder_malen(win::HDC dc, win::HWND w, int level, const win::RECT& r);

/* ---------------------------------------------------------------- window output (winoutput.cpp) */

extern int caret_gezeigt;   /* the caret is shown (the mask engine's caret creation clears it) */
extern int vscroll_zeilen;  /* line count of the vertical scroll bar of __vscroll (100) */
extern int scroll_kopie;    /* the mask engine's scroll-copy switch: scrolling by one line keeps the edge line */
/* Width in cells of a field of one and of two characters (at least 1.0 and
** 2.0 are used): the field display fits such a field's text into it and
** the painter draws its frame that wide. */
extern double breite_faktor_1, breite_faktor_2;

/* The cell (1-based row and column of the level's grid) of the character
** at the level's caret: in a field the character at the caret's position
** in the field's text (winoutput.cpp). */
bool caret_zelle(int level, int* row, int* col);

/* ---------------------------------------------------------------- palette objects (palette.cpp) */

win::HBRUSH palette_pinsel(int n);
win::HPEN palette_stift(int n);
win::HPEN palette_stift_dunkel(int n);
win::HPEN palette_stift_hell(int n);
void palette_objekte_frei();

/* ---------------------------------------------------------------- fonts (fonts.cpp) */

extern win::HFONT leistenfont[3];       /* the three button-bar fonts */
extern win::HFONT statusfont;           /* status line */
extern win::HFONT tastenfont;           /* function-key labels */
extern int feldfont_fest;               /* the measured field font is fixed-pitch */
extern int breite_prozent;              /* GR_FONTWIDTH in percent, 0 = natural width */
extern int zellen_hoehe, zellen_breite; /* requested cell size */
extern int system_zeilenhoehe;          /* line height of font 8 + 2 */
extern int iconschrift_modus;           /* button-label font mode (1: 6 points below the cell) */
extern char font_prop_name[51];         /* proportional face (GR_FONTNAME, ini key font) */
extern char font_fest_name[51];         /* fixed face (GR_FIXEDFONTNAME, ini key fontfixed) */
/* Screen font n (0..13), made and fitted to the cell when it is first
** used after __font_fest/__font_prop asked for it; null when it cannot be
** had. */
win::HFONT schirm_font(int n);
/* Line height of font n (tmHeight + tmExternalLeading) in dc. */
int font_zeilenhoehe(win::HDC dc, int n, int size);
/* Fitting a text into its cells: the average character width (a font
** width) at which the font selected in dc draws the ANSI text in at most
** `ziel` pixels, 0 when it fits as it is. font_schmal selects the font of
** dc narrowed to that width (same face, height, style and angle; cached)
** and returns the font it replaced, null when none could be made. */
int font_einpassen(win::HDC dc, const char* ansi, int n, int ziel);
win::HFONT font_schmal(win::HDC dc, int breite);
/* Deletes every font (program end). */
void fonts_frei();

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- painting */
int __zeile_pix(double row, int level);
int __spalte_pix(double col, int level);
int __wmalen(win::HWND w, win::HDC dc, int level, const win::RECT* update);
int __textlauf(win::HDC dc, win::HWND w, double row, double col, const char* text, int level,
               int draw);
int __textsegmente(int measure, win::HWND w, win::HDC dc, double row, double col, const char* text,
                   win::RECT* r, int level);
int __zellen(win::HDC dc, win::HWND w, win::RECT* r, win::RECT* gap, int style, int level, int mode);
int __farbpaar(win::HDC dc, int fg, int bg);
int __attrib(win::HDC dc, int pair);
int __is_boxchar(int c);
int __symbolzeichen(char* c);
int __zeichenklasse(int c);
int __verlauf(win::HDC dc, int left, int top, int right, int bottom, int level, int r1, int g1,
              int b1, int r2, int g2, int b2, int mode);
int __rect_offset(int sign, win::RECT* r);
int __moveto(int flag, win::HDC dc, int x, int y);
int __lineto(int flag, win::HDC dc, int x, int y);
int __kasten(int level, win::HDC dc, win::HWND w, win::RECT* r, win::RECT* gap);
int __level_farbe(win::HDC dc, win::RECT* r, int level);
int __scrollbereich(void);
int __raster_zeichnen(int level, win::HDC dc, double row_step, double col_step, int size, int r,
                      int g, int b);

/* ---------------------------------------------------------------- palette, pens */
int __farbe_objekte(int n, int r, int g, int b);
win::HPEN __schatten_stift(win::COLORREF colour, int delta, win::HDC dc);
int __pfeil_taste(int kind, win::HDC dc, win::RECT* r);
int __pfeil_taste_gedrueckt(int kind, win::HDC dc, win::RECT* r);

/* ---------------------------------------------------------------- fonts */
int __fonts_anlegen(int height, int width, int mode);
int __font_fest(int n, int height, int width);
int __font_prop(int n, int height, int width);
int __fontcache_aufraeumen(void);
win::HFONT __font_sel(win::HDC dc, int n, int size, int angle);
int __fontmass(int n);

/* ---------------------------------------------------------------- window output */
int __wcls(void);
int __wfarbe(int fg, int bg);
int __wtext(double row, double col, const char* text);
int __wscroll_auf(int n, int r1, int r2, int c1, int c2);
int __wscroll_ab(int n, int r1, int r2, int c1, int c2);
int __textrect(double row, double col, int level, const char* text, win::HDC dc, win::RECT* r);
int __statusrahmen(win::HDC dc, int left, int top, int right, int bottom);

/* ---------------------------------------------------------------- box-drawing characters */
int __draw_boxchar(int flag, win::HDC dc, int code, int x, int y, int w, int h, int pen);

}  // extern "C"
