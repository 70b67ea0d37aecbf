/*
** Boxes of the mask being edited: the box editing of the character-mode
** designer (progmsk2, request 16), the box attribute dialogs (progms5w)
** and what the designers share around them: the overlap test, the box
** text read into the dialog values and written back.
**
**   box_ueberlappt        the first other box that meets a rectangle
**   boxwerte_lesen        box text -> dialog values (Boxwerte)
**   boxwerte_schreiben    dialog values -> box text (the save of the dialog)
**   boxattribute_rufen    the attribute call for box akt_box: the dialog
**                         run and, when the text changed, the redraw
**   boxen_bearbeiten      box editing (request 16 of progmsk2)
**
** Guarantees:
**   - Positions stored in a box text lie inside the mask (rows
**     1..zeilenzahl, columns 1..spaltenzahl); a store beyond boxen_max
**     boxes is refused with "Mehr als 100 Boxen sind nicht möglich.".
**   - The overlap test finds every pair of rectangles that share a cell,
**     borders included: boxes that cross without a corner of one inside the
**     other are found too.
**   - A background colour is stored as three three-digit numbers 000..255,
**     or as "-01-01-01" (none) when any component is negative.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zshell {
struct Modul;
}

namespace zmask {

/* A rectangle of the character grid, rows and columns 1-based, inclusive. */
struct Rechteck {
  int oben = 0, links = 0, unten = 0, rechts = 0;
};

/* The text of a new box before its rectangle is written. */
extern const char* const kNeueBox;

/* The first box 1..boxanzahl (not `ausser`, not deleted) that shares a cell
** with r; 0 none. */
int box_ueberlappt(const Maskenzustand& z, const Rechteck& r, int ausser);
/* The rectangle of box b from its text (positions 1-10). */
Rechteck box_rechteck_von(const Maskenzustand& z, int b);
/* Writes r into positions 1-10 of box b, clamped to the mask. */
void box_rechteck_setzen(Maskenzustand& z, int b, Rechteck r);

/* The values of the box attribute dialog. */
struct Boxwerte {
  std::string farbe = "S";     /* colour letter (11) */
  std::string farbname;        /* its name in the list */
  int stil = 1;                /* frame style 0..12 (16 tens, 12 units) */
  std::string stilname;
  int schriftnr = 0;           /* 0 proportional, 1 fixed, 2 system (13) */
  std::string schriftart = "p";
  std::string fett = "N", kursiv = "N", zentriert = "N";
  double schriftgroesse = 1;   /* 18-21 / 100 */
  std::string ausrichtung = " "; /* L, R, Z, blank (22) */
  std::string titel1, titel2;  /* heading, 37 characters each */
  double rot = -1, gruen = -1, blau = -1; /* 23-31, -1 none */
  int blaettern = 2;           /* 1: from box editing (PgUp, PgDn step on) */
};
/* The dialog's values (main-program variables of the designers). */
Boxwerte& boxwerte();

/* The names of the colour and style lists, and a name's letter or number
** (the value unchanged when no name matches). */
const char* farbname(char buchstabe);
std::string farbliste();
std::string stilliste();
const char* stilname(int stil);
void farbe_aus_name(Boxwerte& w);
void stil_aus_name(Boxwerte& w);
/* schriftart "p", "f", "s" -> schriftnr; with the system font bold and
** italic become "N". */
void schrift_aus_art(Boxwerte& w);

/* Box text -> values (with the list names and the font letter). */
Boxwerte boxwerte_lesen(const std::string& boxtext);
/* Values -> box text: the rectangle kept, the rest written anew. */
std::string boxwerte_schreiben(const std::string& boxtext, Boxwerte w);

/* The attribute call for box akt_box (the graphics editor's and the
** designers' own, blaettern 2): values prepared, progms5w run from the
** designer module `rufer` in a centred window, its window closed; true
** when the program is to end. When the text changed the box is taken off
** the screen, the boxes that met it are drawn again, and the box too. */
bool boxattribute_rufen(Maskenzustand& z, int blaettern, zshell::Modul& rufer);
/* Removes box b from the screen and draws again the boxes that met its
** rectangle (the redraw after a box change). */
void box_neu_zeichnen(Maskenzustand& z, int b, const Rechteck& alt);

/* One step of box b by dz rows and ds columns as a cursor key moves it in
** box editing: refused (false, the bell) at the mask's edge or against
** another box; only the rows around the box and the boxes there are drawn
** again. */
bool box_schritt(Maskenzustand& z, int b, int dz, int ds);

/* The mouse button held (MOUSE_STATUS: 1 left, 2 right, 0 none) after
** waiting for the next input message (at most 20 ms): a drag loop that
** polls it lets the pointer's moves arrive. */
int maustaste_halten();

/* Box editing: request 16 of progmsk2 (its module m) on the mask z. */
void boxen_bearbeiten(Maskenzustand& z, zshell::Modul& m);

}  // namespace zmask
