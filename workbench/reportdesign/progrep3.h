/*
** progrep3: the layout editor's functions that run outside its key loop,
** chosen by the function code the editor sets in the workbench's
** menuewahl before CALL PROGRAM "progrep3":
**   11  the character table (the mask designer's, progmsk3 code 11)
**   13  the test print: the mask "Probedruck" asks for the output device
**       (the workbench's setting "Ausgabegerät für Druck" itself); leaving
**       the field prints every line of the text model that is not a
**       separator, in full width, and a form feed
**   19  the block operation started by the block key function
**   20  the block operation started by a mouse click in the layout
** Any other code ends the module at once.
**
** Where the test print goes:
**   - graphical list printing "J" and a device blank, "PRN" or "LPT1" ..
**     "LPT3" (with or without ":", any case): the print dialog (set-up
**     form) on the default printer; its choice is drawn in Courier New on
**     a raster of 132 columns by the lines per page, with the left indent
**     of the settings; a cancelled dialog prints nothing and the cursor
**     stays in the field;
**   - otherwise raw bytes: "PRN" and "LPT1".."LPT3" go to the default
**     printer, any other name to the configured printer of that name
**     (win.ini [devices], platform/print.h); a name no printer has is
**     refused with a message and nothing is printed. With graphical list
**     printing "N" the printer control characters of the settings come
**     first (groups of three digits, a blank group skipped).
** The bytes of the lines are sent as the editor holds them: line-drawing
** characters (codes 7 to 31) byte for byte.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/reportdesign/zustand.h"

namespace zrep {

/* The module's entry (CALL PROGRAM "progrep3"); returns 1. */
int progrep3();

/* The list output of the workbench's printing to a device (the choice
** above: the print dialog, or raw to the device's printer after the
** control characters); false when the dialog was cancelled or no printer
** has the name (the message shown). LPRINT then writes to it;
** druck_schliessen ends the job and puts the print mode back. */
struct Druckausgabe {
  int gdi_vorher = 0;
};
bool druck_oeffnen(const std::string& geraet, Druckausgabe* d);
void druck_schliessen(const Druckausgabe& d);

/* The printer a raw test print to a device name goes to ("prn" the
** default printer, "@name" a configured printer); empty when no printer
** has that name. */
std::string rohdrucker(const std::string& geraet);

}  // namespace zrep
