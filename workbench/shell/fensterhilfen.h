/*
** Window helpers of the mask, report and dialog editors, on the current
** window level: frame boxes, painting and invalidating text cells, the
** output style, a resource dialog with the dialog editor's controls, and
** the test view of a mask drawn from the graphics mask designer's tables
** with sample contents in every field, without running it.
**
** Texts are code page 850; rows and columns are 1-based text cells.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/user.h"

namespace zshell {

struct Modul;

/* Mode 1 adds the box (descriptor with its title from character 25) to
** the current window and redraws the boxes around it (fenster_neu_bei);
** other modes remove the box at the descriptor's place. Returns the box
** routine's result. */
int box_setzen(int modus, const std::string& beschreibung, int farbe1, int farbe2, int farbe3);
/* Redraws every box of the current window level. */
int fenster_neu();
/* Redraws the boxes of the current window level that meet the cells
** oben..unten, links..rechts or the cell around them: after printing
** there, the frames it covered come back. Returns 1. */
int fenster_neu_bei(int oben, int links, int unten, int rechts);
/* Marks the text cells of the rectangle for repainting (painted when the
** program next waits, once with everything else the key changed). Returns 1. */
int zellen_zeichnen(int zeile_oben, int spalte_links, int zeile_unten, int spalte_rechts);
/* Marks a part of one row for repainting (last column 0: to the end of
** the row). Returns 1. */
int zeile_auffrischen(int zeile, int erste_spalte, int letzte_spalte);
/* The pixel rectangle zeile_auffrischen marks (2 pixels beyond the cells
** on either side, not left of 0; the row's top to the next row's top). */
win::RECT zeile_rechteck(int zeile, int erste_spalte, int letzte_spalte);
/* The output style of text written into a window (0 normal, the field
** styles, 14 and 15 box texts); stil_lesen gives it. */
int ausgabestil(int stil);
int stil_lesen(int& stil);
/* The two output switches the mask editors set around a styled character. */
int fensterflags();

/* Dialog `nummer` of the dialog library with copies of the controls'
** descriptors (1..anzahl), the key table and the macros of `modul` (the
** main program when null); key slot 20 is switched off and its macro
** number goes into characters 6 to 8 of each copy (the macro a click on
** the control runs; the control's ID in characters 9 to 14 stays).
** Returns 1. */
int dialog_zeigen(int anzahl, const std::string& art, const std::vector<std::string>& steuerungen, int nummer,
                  Modul* modul = nullptr);

/* The test view of a mask (tables 1-based; index 0 unused). */
struct Testansicht {
  std::vector<std::string> felder;      /* field descriptors */
  std::vector<std::string> attribute;   /* control attributes */
  std::string fensterflag;              /* "N": full-screen mask */
  std::string titel;
  std::vector<std::string> zeilen;      /* text line of each row */
  std::vector<std::string> boxen;       /* the designer's box records */
  std::vector<int> box_flags;           /* 0: the box is drawn */
  int stammdaten = 0;                   /* 1: a master-data mask */
  std::vector<std::string> feldtexte;   /* the designer's field text records */
};
/* The mask texts the test view collects (boxes first, then free texts):
** their position entries and texts, at most 500. */
struct Maskentexte {
  std::vector<std::string> positionen, texte;
};
Maskentexte testansicht_texte(const Testansicht& t);
/* Draws the test view into the current window (or, for "N", the main
** window). Returns 1. */
int maske_testansicht(const Testansicht& t);

}  // namespace zshell
