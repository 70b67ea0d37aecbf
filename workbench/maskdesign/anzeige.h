/*
** Drawing the mask being edited in the character grid of the workbench:
** the colours of mask text, boxes and the marked box, the whole mask (its
** window, the rows of the edit area, the file label, the title preview and,
** in graphics mode, the dot grid), one row, all boxes, the boxes that touch
** the cursor cell, the status line of the designer and its key bar. Every
** designer module (character mode, part 2, the generators, graphics mode)
** draws through these routines, so they behave alike everywhere.
**
** Output goes to the current window level: the mask's own window when the
** mask is a window mask or smaller than the grid, else the main window.
** Texts are written in the fixed-pitch font with the line characters 1..31
** of mask texts drawn as lines; the colour operations set the colour pair,
** the print style (PRINTSTYLE) and the print font (PRINTFONT) the output
** takes.
**
**   maske_zeichnen        the whole mask: window, rows, label, title
**   zeile_zeigen          one row (or a stretch of it) and the boxes
**                         around it: what every keystroke redraws
**   boxen_zeichnen        all boxes (mode 0 wipe, 1 with the current box
**                         marked, 2 as they are)
**   nachbarboxen_zeichnen the boxes a character written at the cursor may
**                         have covered
**   cursor_box_suchen, strecke_box_suchen   the box tests
**
** Guarantees:
**   - A row redraw pads the row to the mask's width and stores it padded;
**     it prints only inside the edit area and puts the cursor back.
**   - Nothing here reads a key or changes a record.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/maskdesign/zustand.h"

namespace zshell {
struct Modul;
}

namespace zmask {

/* ------------------------------------------------------------ colours and output */

/* Colours of mask text, of boxes and text inside them, of the marked box
** (colour pair, PRINTSTYLE, PRINTFONT). */
void textfarben_setzen(const Maskenzustand& z);
void boxfarben_setzen(const Maskenzustand& z);
void markierfarben_setzen(const Maskenzustand& z);
/* Writes text at row, column of the current window in the colours, print
** style and print font in force. */
void ausgeben(int zeile, int spalte, const std::string& text);

/* The text font of mask texts from the configuration (key "gr_textfont"
** of section "zolm"; blank gives 2 and the select style 10): TEXTFONT
** becomes it when it lies in 0..8, else 0. */
void textschrift_setzen();
/* The display settings after the key overview: the text font again. */
void anzeige_zuruecksetzen(Maskenzustand& z);
/* The workbench's colours after the macro editor or the preview: palette
** entries 1 to 7 get the fixed colours, the seven colour pairs come from
** the workbench's colour setting (parameter line 121: two-digit
** foreground and background per pair) when it holds one. */
void farben_zuruecksetzen(Maskenzustand& z);

/* ------------------------------------------------------------ the mask */

/* The title as the designer shows it: without trailing blanks, a variable
** ("NAME$") as "<NAME$>". */
std::string titel_anzeige(const std::string& titel);
/* Whether the mask is drawn in a window of its own (a window mask, or a
** mask whose height is not the grid's). */
bool eigenes_fenster(const Maskenzustand& z);

/* Draws the whole mask: closes the windows above `grundtiefe`, clears the
** screen, opens the mask's window when it has one, sets the edit area to
** the whole mask and shows rows, file label, title preview and (graphics
** mode) the grid. Boxes are drawn by the caller. */
void maske_zeichnen(Maskenzustand& z, int grundtiefe);
/* The colour pair of the mask's window (its background 1..7, else 5). */
int maskenfarbe(const Maskenzustand& z);
/* Opens the mask's own window (its height, width, frame, colours and
** title) at the place WINDOW chooses. */
void maskenfenster_oeffnen(const Maskenzustand& z);
/* Edit area reset and the rows, file label, title preview and grid. */
void maske_anzeigen(Maskenzustand& z);
void zeilen_anzeigen(Maskenzustand& z);
void titelzeile_zeigen(Maskenzustand& z);
void raster_zeichnen(const Maskenzustand& z);
/* The grid's row step: the number at the start of rasterung ("1 Zeile",
** "0.5 Zeilen", "0.25 Zeilen"), 1 when that is 0 or missing, and always 1
** for boxes. */
double rasterschritt(const Maskenzustand& z, bool box);
/* Row r on the grid of step s: s times the whole number nearest r / s
** (halves away from zero), kept to two decimals. */
double einrasten(double r, double s);
/* Row w of the edit area, columns von..bis (0: the whole row), then the
** boxes that touch it. */
void zeile_zeigen(Maskenzustand& z, int w, int von = 0, int bis = 0);

/* ------------------------------------------------------------ boxes */

struct BoxTreffer {
  int box = 0;  /* 0: none */
  int stil = 0; /* frame style: tens digit (position 16), units (12) */
  int oben = 0, links = 0, unten = 0, rechts = 0;
};
/* The rectangle of box b from its text. */
BoxTreffer box_rechteck(const Maskenzustand& z, int b);
/* The lowest box (not deleted) that contains the cell, frame included;
** only while boxes are shown or in graphics mode. */
BoxTreffer cursor_box_suchen(const Maskenzustand& z, int zeile, int spalte);
/* Sets the colours and print style for a character typed at the cell: a
** box's colours and frame style inside a box, else the text colours; the
** box that holds the cell (box 0: none). */
BoxTreffer zellfarben_setzen(Maskenzustand& z, int zeile, int spalte);
/* The same for the box b that holds the cell (box 0: none). */
void zellfarben_setzen(Maskenzustand& z, const BoxTreffer& b);
/* What a character typed at a cell touches, from one pass over the boxes:
** the box that holds it (as cursor_box_suchen finds it) and the boxes
** beside it (box_neben_zelle), in the order of their numbers. */
struct Zellboxen {
  BoxTreffer eigen;
  int nachbarn = 0;
  int nachbar[kBoxenMax];
};
Zellboxen zellboxen_suchen(const Maskenzustand& z, int zeile, int spalte);
/* The boxes of a mask by the rows they reach (each widened by one) and by
** their left column, so that a key tests only the boxes near its cell.
** Built from the boxes as they stand when first asked; it knows nothing of
** later changes: whoever keeps it over several keys clears `gebaut` when
** boxes may have been added, moved, deleted or loaded since. */
struct Boxzeilen {
  bool gebaut = false;
  std::vector<int> zeile[kZeilenFeld + 2]; /* by row: boxes that reach it */
  std::vector<int> spalte[1001];           /* by column: boxes that begin there */
  std::vector<int> immer;                  /* boxes whose digits do not read: tested at every cell */
  std::vector<BoxTreffer> rechteck;        /* by box number: box_rechteck when the index was built */
};
/* zellboxen_suchen through the index: the same result. */
Zellboxen zellboxen_suchen(const Maskenzustand& z, Boxzeilen& index, int zeile, int spalte);
/* The first box that touches the stretch von..bis of row zeile (its rows
** widened by one, its columns by one on each side); 0 none. */
int strecke_box_suchen(const Maskenzustand& z, int zeile, int von, int bis);
/* Draws box b (mode of box_zeichnen: 0 remove, 1 own style, 2 marked). */
void box_malen(Maskenzustand& z, int b, int modus);
/* Draws box b (0: a box not stored yet, in the default style) at the
** rectangle given, in any mode of box_zeichnen (10 and 11 included). */
void box_malen_bei(Maskenzustand& z, int b, int oben, int links, int unten, int rechts, int modus);
/* All boxes not deleted in mode 0, 1 or 2; the box under the cursor
** becomes akt_box (returned) and, in mode 1, is drawn marked; the cursor
** then goes to its bottom-right corner. */
int boxen_zeichnen(Maskenzustand& z, int modus);
/* Whether a character written at row r, column c may have covered a piece
** of the box's frame: the box begins in the row below or the column right
** of the cell (any column or row), or ends in the row above or the column
** left of it with the cell within its columns or rows widened by one. */
bool box_neben_zelle(const BoxTreffer& t, int r, int c);
/* The boxes whose frame lies next to the cursor cell (box_neben_zelle),
** then the frames over the cell itself; boxen: what zellboxen_suchen found
** for the cursor cell when the caller has it already. */
void nachbarboxen_zeichnen(Maskenzustand& z, const Zellboxen& boxen);
void nachbarboxen_zeichnen(Maskenzustand& z);
/* True when box b, drawn again in its own style (box_malen mode 1) in the
** colours set now, would put up the frame that stands on the screen
** already (the boxes drawn after it keep their place above it): the caller
** may leave it and draw its frame over the cells it printed
** (zolm::boxrahmen_in_zellen, or a repaint of those cells). */
bool box_steht_schon(const Maskenzustand& z, int b);
/* The mask text inside box b among the cells oben..unten, links..rechts,
** printed in the box's colours as drawing the box prints it (after a row
** was printed through a box left standing, and its face painted again,
** zolm::boxgrund_in_zellen). */
void box_innen_zeigen(Maskenzustand& z, int b, int oben, int links, int unten, int rechts);

/* ------------------------------------------------------------ labels, status line, key bar */

/* The "S:"/"R:" label of the master-data or report file in the corner of
** the edit area (cleared when there is none), then the status line. */
void dateilabel_zeigen(Maskenzustand& z);
/* The label again when a stretch of row w from column von to bis printed
** over its cells. */
void dateilabel_ueber_zeile(Maskenzustand& z, int w, int von, int bis);
/* The status-line text of the designer (the size pane of graphics mode,
** "3,20;" or empty, in front of the mask pane). */
std::string statustext(const Maskenzustand& z, const std::string& groesse = "");
void statuszeile_zeigen(const Maskenzustand& z, const std::string& groesse = "");
/* The key bar of the designer on module m's key tables: character-mode or
** graphics-mode bar from the key table, the reference-manual button and
** the mode button. leer_macro: the module's macro that does nothing. */
void tastenleiste_bauen(zshell::Modul& m, Maskenzustand& z, int leer_macro);
/* The mode button alone (slot 38): it offers the other mode. */
void modusknopf_setzen(zshell::Modul& m, const Maskenzustand& z, int macro);
/* The key table of a designer dialog module in its standard state: the
** bar keys off but F11 (slot 11 keeps its binding), Shift+F10 the help
** page (hilfe_macro, also the handler of event 188) with the
** reference-manual label, which is slot 22's help text too, Shift+F12
** the refresh (refresh_macro) labelled "-----", and the further keys of
** slots 27, 28, 34, 35, 30, 31 and 24 off. */
void dialogtasten_setzen(zshell::Modul& m, int hilfe_macro, int refresh_macro);
/* The reduced state: slots 1..20, 36, 38 and 39 off, the reference-manual
** label on slot 37 bound to leer_macro; the other slots untouched. */
void dialogtasten_reduziert(zshell::Modul& m, int leer_macro);
/* The reference-manual label: the workbench's, or the standard one. */
std::string handbuch_knopf();
/* The pressed box and block buttons raised again. */
void tasten_freigeben(Maskenzustand& z);
/* The slot text of the character-mode (grafik false) or graphics-mode
** bar for slot i (1..23), from the key table in force. */
std::string tastenknopf_text(int i, bool grafik, int* box_slot = nullptr, int* block_slot = nullptr);

}  // namespace zmask
