/*
** Creating, marking and moving design objects in the graphics editor: the
** steps that turn a gesture with a palette tool into fields, controls and
** boxes, the display picture of a field and its run in the mask row, the
** rubber band that lays the block frame, and the move of the marked
** objects with its one limit at the mask's edges.
**
**   feldbild_bauen / feldbild_schreiben   the display picture of a field
**                                         and its run written into its row
**   standardgroesse     the default rectangle of a click with a tool
**   rahmen_markieren    the block frame over a rubber band
**   box_aufziehen       a new box over a rectangle
**   objekt_anlegen      a new field or control over a rectangle
**   verschiebung_begrenzen   the step of a move limited to the mask
**   markierte_verschieben    the marked objects moved by one step
**   markierte_felder_nachziehen   the moved fields' runs written back
**
** Guarantees:
**   - No step writes into a mask row outside columns 1..spaltenzahl, and no
**     object is moved outside rows 1..zeilenzahl, columns 1..spaltenzahl:
**     every move goes through verschiebung_begrenzen.
**   - At the field or box limit the error box is shown and nothing is
**     created or changed.
**   - A rectangle of zero height or width creates and marks nothing.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/maskdesign/objekte.h"

namespace zmask {

/* x rounded half away from zero. */
int naechste(double x);

/* The display picture of field f for rectangle o (length n: feldlaenge)
** and the two format characters of its kind. */
struct Feldbild {
  std::string bild;
  char paar[2] = {'&', '&'};
};
Feldbild feldbild_bauen(Maskenzustand& z, int f, const ObjektRechteck& o);
/* Writes the picture of field f into row zeile from column links (never
** past the row's end): the run is remembered as the field's, and a format
** character of the pair just left or right of it becomes a blank. */
void feldbild_schreiben(Maskenzustand& z, int f, const Feldbild& b, int zeile, int links);

/* The tool's remembered size around a click at o's top-left corner: the
** object's top row is the click row, its width centred on the click and
** kept within the mask; an empty rectangle for a tool that never drew. */
void standardgroesse(const Maskenzustand& z, int werkzeug, ObjektRechteck& o);
/* The rubber band of the cursor tool: the block frame over o and every
** live field wholly inside it marked; false for an empty rectangle. */
bool rahmen_markieren(Maskenzustand& z, const ObjektRechteck& o);
/* A new box over o (corners inclusive), drawn, made an object and marked;
** false for an empty rectangle or a full box table. */
bool box_aufziehen(Maskenzustand& z, const ObjektRechteck& o);
/* A new field of the tool's kind over o, its run written into the row, its
** object made and marked; false at the field limit. */
bool objekt_anlegen(Maskenzustand& z, const ObjektRechteck& o, int werkzeug, Objektstand& s);

/* A copy of the template field (its AT text and run, the last field
** clicked) centred on the click at zeile, spalte: the field found there or
** a new one gets the template's attributes at its new place, its run is
** written (cut from the left at the right margin) and its object made and
** marked alone; false at the field limit or without a template. */
bool vorlage_einsetzen(Maskenzustand& z, const std::string& vorlage_at, const std::string& vorlage_lauf, int zeile,
                       int spalte, Objektstand& s);

/* The step (dy, dx) of the marked objects limited so that every one stays
** inside the mask; true when it had to be limited. */
bool verschiebung_begrenzen(Maskenzustand& z, const std::string& markiert, int& dy, int& dx);
/* The marked objects moved by dy rows and dx columns (limited first): the
** objects, the AT texts' positions, the box texts; false when the step was
** limited to nothing. */
bool markierte_verschieben(Maskenzustand& z, const std::string& markiert, int dy, int dx);
/* The runs of the marked fields lifted out of their rows (before a move). */
void markierte_aufheben(Maskenzustand& z, const std::string& markiert);
/* The runs of the marked fields written at their positions again. */
void markierte_felder_nachziehen(Maskenzustand& z, const std::string& markiert);

/* One resize step of object id grabbed at handle griff (1..8): the
** rectangle start of the press changed by drow rows and dcol columns as
** tool werkzeug allows (mask fields keep their one row, date fields their
** left edge); the rectangle now is in aktuell. A step that changes the
** object puts the pointer on the handle at its new place. A step that
** would invert the object, leave the mask or cover another field's run is
** refused: bell, the object as it was, the pointer back on its handle;
** false. Rows go by the grid's step where the grid is shown (whole rows
** for lists, edit fields and boxes), to the step nearest drow. */
bool objekt_groesse_aendern(Maskenzustand& z, int id, int griff, const ObjektRechteck& start, double drow,
                            double dcol, int werkzeug, ObjektRechteck& aktuell, Objektstand& s);
/* The tool that draws field f's kind (the tool a grabbed field's resize
** follows). */
int werkzeug_der_art(Maskenzustand& z, int f);

/* The text of the block rows oben..unten, columns links..rechts moved by
** brow rows and bcol columns (inside the mask: the caller limited the
** step): every character that is no part of a field's run is copied
** unless it would cover a run, and the old place left by the block is
** blanked; the runs stay where they are. */
void block_verschieben(Maskenzustand& z, int oben, int links, int unten, int rechts, int brow, int bcol);

/* The column of a box's title under the mouse column maus_spalte in row
** zeile: the title is drawn in the box's own font (kind and size from its
** box text, centred or not), so the cell whose drawn character's centre
** lies nearest the mouse wins; 0 when no box holds the cell. */
int boxtitel_spalte(const Maskenzustand& z, int zeile, double maus_spalte);
/* The text cursor at cursor_zeile, cursor_spalte shown (or hidden): in
** box `box` (0 none) at the fractional column where the box's font draws
** that column's character, one row lower per row of the font's size
** beyond 1. */
void textcursor_zeigen(const Maskenzustand& z, int box, bool sichtbar);
/* The width in cells of text in font kind art at size faktor, from the
** advances of its characters (each measured once with __gr_len and kept
** per font). */
double textbreite(const std::string& text, int art, double faktor);

/* Keeps the text cursor out of field objects: a cursor inside a live
** field's cells is moved past it in the direction of the last step
** (richtung: 0 right, 1 left, -1 down, 2 up), wrapping at the edit area's
** edges; after 31 attempts without a free cell it goes to row 1, column
** 1. With ueberschrieben set, the objects next to the start cell are
** drawn again (a typed character may have painted over them). Returns
** whether a field object moved the cursor (wrapping at an edge alone does
** not count). */
bool cursor_pruefen(Maskenzustand& z, int richtung, bool ueberschrieben, int start_zeile, int start_spalte);

/* The ids of a marked-object list ("3;1002"). */
std::vector<int> objekt_ids(const std::string& markiert);

}  // namespace zmask
