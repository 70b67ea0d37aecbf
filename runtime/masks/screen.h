/*
** What the mask engine needs of the text screen, the drawing lists and the
** painter, gathered in one place (internal interface).
**
** The field display and the boxes describe each output completely (row,
** column, text, colours, output modes) and hand it to text_ausgeben; this
** layer turns it into the text screen's calls. Tests install a watcher that
** sees every output with its modes, so the display can be checked without
** pixels.
**
** Guarantees:
**   - Every output mode set for a field is reset before the next output.
**   - The pixel conversions follow the cell size font_brei x (font_hoe + 1).
*/
#pragma once

#include <string>

#include "platform/gdi.h"
#include "platform/user.h"

namespace zolm {

/* The output modes of one text output (set per field, reset afterwards). */
struct Ausgabe {
  int alpha_fit = 0;          /* the text is clipped to the field's pixel width */
  int numerisch = 0;          /* digits right-aligned */
  int datum = 0;              /* a date field */
  int sichtbar = 0;           /* visible width in characters (alpha-fit) */
  int inplace = 0;            /* in-place edit of a browse cell (column + 0.5) */
  int text_rgb[3] = {-1, -1, -1};
  int hg_rgb[3] = {-1, -1, -1};
  int font = -1;              /* font number; -1 the current one */
  int stil = -1;              /* field style: 3D style 0..12, -1 plain text, 14/15 centred */
  int blink = 0;
  int markiert = 0;
  int groesse = 0;            /* text size in percent; 0: the current one */
  int raster = 0;             /* placed on the grid: pieces at their columns, fitted into their cells */
  int raum = 0;               /* with raster: the cells the text may take from its column (0: its own) */
  int vg = -1, hg = -1;       /* palette colours (current colours when -1) */
};

/* Writes text at (row, column) of the current level with the modes. */
void text_ausgeben(double row, double col, const std::string& text, const Ausgabe& a);
/* Draws characters von..bis-1 (0-based) of a text that text_ausgeben wrote
** at (row, column) with the modes as marked text: on the colour hg, in the
** colour vg, each character exactly where the text has it. The text's
** drawing item keeps the mark until the text is written again, so a repaint
** shows the field marked as well. False when nothing was drawn. */
bool markierung_ausgeben(double row, double col, const std::string& text, const Ausgabe& a, int von,
                         int bis, win::COLORREF hg, win::COLORREF vg);
/* The watcher of every output (tests put theirs in and put the stand-in,
** which watches nothing, back): level, row, column, text, modes. */
struct Ausgabebeobachter {
  void (*ausgabe)(int level, double row, double col, const std::string& text, const Ausgabe& a);
};
extern Ausgabebeobachter ausgabe_beobachter;
Ausgabebeobachter ausgabe_beobachter_defaults();

/* The current text colours as the field display sets them. */
void farben_setzen(int vg, int hg);
void farben_lesen(int& vg, int& hg);
/* Colour pair n (1..9) as palette colours. */
void paar_farben(int pair, int& vg, int& hg);
/* The colour pair of the current level's windows (5 on the main window). */
int ebene_paar();

/* Settings the display reads. */
int feldfont();              /* field font number */
int textfont();              /* text font number */
int feldstil_standard();     /* default field style (GR_FIELDSTYLE) */
bool raster_genau();         /* the fixed field font fills exactly one cell per character */
bool font_fest(int n);       /* odd font numbers are fixed-pitch */

/* Text to pixels (1-based rows and columns, fractions allowed). */
int zeile_pix(double row, int level);
int spalte_pix(double col, int level);

/* Colour setting n (1..22) as red, green, blue (-1 not set). */
void farbeinstellung_lesen(int n, int rgb[3]);

/* Painting of boxes: a device context of a level's window and its release. */
win::HDC ebene_dc(int level, win::HWND* w);
void ebene_dc_frei(win::HWND w, win::HDC dc);
/* Background and frame of a 3D style around a rectangle (mode 0 both,
** 1 background only, 2 frame only); the gap is left open in the top edge. */
void zellen(win::HDC dc, win::HWND w, win::RECT* r, const win::RECT* gap, int style, int level,
            int mode, const int rgb[3], int vg, int hg);
/* Records a kind '5' drawing item for a box; removes the box's items. */
void box_item(void* box, double row, double col);
void box_items_weg(void* box);

}  // namespace zolm
