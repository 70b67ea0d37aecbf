/*
** The start screen of the main menu: two colour-gradient bands over the
** main window, the title in large shadowed letters, the logo above it, two
** notice lines below it and the workbench's version. It is the
** after-display macro of the menu's mask, so it is drawn at the start and
** after every menu command; a resize of the main window draws it again
** 500 ms later (the user timer of event 198), the first display 200 ms
** after the mask is built. With ZOLMAUTORUN set nothing is drawn.
**
** The logo is "logo1024.bmp", or "logo640.bmp" when the larger one does
** not fit above the title within 50 columns; one that still does not fit is
** shrunk in steps of 10 per cent; with no room above the title at all it is
** left out. The pictures are the workbench's resources (a file of that name
** in the current folder comes first).
**
** These are macros of progzol2 (their numbers there): the bindings they
** make run that module's macros 29 and 45.
*/
#pragma once

#include "workbench/shell/frame.h"

namespace zshell {

void startbild_macro4(Modul& m);  /* after display: decide whether and when to draw */
void startbild_macro29(Modul& m); /* ON WM_SIZE */
void startbild_macro30(Modul& m); /* the drawing 200 ms later */
void startbild_macro31(Modul& m); /* bands, title and notice lines */
void startbild_macro32(Modul& m); /* the logo */
void startbild_macro33(Modul& m); /* the version line */
void startbild_macro40(Modul& m); /* the logo removed */
void startbild_macro45(Modul& m); /* ON TIMER: drawn again */
/* Before a menu command hands the screen to a module: a drawing still
** pending on the user timer (the first display, a resize) is called off,
** so that the start screen never paints over the module's window. The
** refresh after the module draws it again. */
void startbild_anhalten(Modul& m);

/* What the last drawing did (for tests): the title's size factor, its
** row, the logo's name (empty: left out) and its size in cells. */
struct StartbildStand {
  double titel_groesse = 0, titel_zeile = 0;
  const char* logo = "";
  double logo_hoehe = 0, logo_breite = 0;
  int logo_skaliert = 0;
  int zeichnungen = 0; /* drawings of the bands and title so far */
};
const StartbildStand& startbild_stand();

}  // namespace zshell
