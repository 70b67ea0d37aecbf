/*
** The designer's link to the tool palette designtools, and the mouse
** pointer over the design objects.
**
** The palette is a program of its own. The designer starts it from the
** folder of the installed programs (by its path, with an argument vector,
** no command interpreter), waits for its handshake ("processid" with its
** id) while the palette runs, at most 2000 ms, answers with its own id
** (also when the handshake comes later), and then commands it with program
** messages ("Typ", "activate", "deactivate", "minimize", "restore",
** "Beenden"); the palette reports the tool pressed ("Button" and 1..13),
** the name of the button under the pointer (value 99) and its end
** ("Beendet", which the designer takes as Shift+F11). Messages go between
** this workbench and the palette it started only (the run time addresses
** a program's starter and the programs it started first), so several
** workbenches with their palettes work side by side.
**
** Each designer module that links to the palette keeps its own
** Palettenstand (its id of the palette, the macros its events run); the
** tool and the deactivated flag are shared (Grafikzustand).
**
** Guarantees:
**   - Only messages from the process the designer started, whose sender
**     is designtools, are obeyed (the channel checks the user); after the
**     handshake also only while its id is the one the handshake gave.
**   - The start waits without spinning (the key wait's message wait)
**     until the handshake, the palette's end or 2000 ms without an
**     answer; a palette that cannot be started ends the wait at once. When
**     the designer goes on without a palette it says so on the message
**     line ("Ohne Werkzeug-Palette: ..."); a handshake that comes later
**     still links the palette and takes the notice back.
**   - Deactivating and quitting unbind the five events of the link, so
**     that no palette message, mouse or double-click handler runs inside a
**     dialog.
*/
#pragma once

#include <cstdint>
#include <string>

#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zmask {

/* The run-time events of the link. */
enum PalettenEreignis {
  kEvNachricht = 192,
  kEvZeitgeber = 198,
  kEvMausEreignis = 199,
  kEvGroesse = 220,
  kEvDoppelklickMaske = 221,
  kEvAktivierung = 222,
};

/* The link of one designer module. */
struct Palettenstand {
  zshell::Modul* modul = nullptr;
  /* the module's macros the events run */
  int macro_empfang = 0, macro_zeitablauf = 0, macro_aktivierung = 0, macro_groesse = 0;
  int macro_maus = 0, macro_doppelklick = 0;
  int palette_kennung = 0; /* 0 no answer yet, -1 timed out, else the palette's id */
  int zeichenwerkzeug = 0; /* 1 while a drawing tool (not the cursor tool) is chosen */
  int pid = 0;             /* the process started */
  uint64_t beginn_ms = 0;  /* when it was started */
  std::string gemeldet;    /* the notice that the designer works without it */
};

/* The palette program: the installed programs' folder and "designtools"
** unless set (tests set the path of their build). */
std::string& palette_programm();

void palette_starten(Palettenstand& p);
/* Event 198: the start timed out. */
void palette_zeitablauf(Palettenstand& p);
/* Event 192: a program message. */
void palette_empfangen(Palettenstand& p);
/* Event 222: the workbench was activated or deactivated. */
void palette_aktivierung(Palettenstand& p);
/* Event 220: the main window was resized. */
void palette_groesse(Palettenstand& p);
/* Around a dialog of the designer. */
void palette_deaktivieren(Palettenstand& p);
void palette_aktivieren(Palettenstand& p);
/* "Beenden", the events unbound, the standard pointer. */
void palette_beenden(Palettenstand& p);
/* "Typ" with the current tool. */
void werkzeug_senden();
/* The name of tool w ("" for the cursor tool and unknown numbers). */
const char* werkzeug_name(int w);
/* The current tool's name on the message line. */
void werkzeug_melden();

/* The mouse pointer for the last mouse event (event 199) over the mask's
** design objects; returns the pointer name it set ("" the arrow). */
std::string mauszeiger_waehlen(Maskenzustand& z, const Palettenstand& p);
/* The pointer name of sizing handle 1..8. */
const char* griffzeiger(int griff);
/* The pointer name set last by the designer. */
const std::string& letzter_mauszeiger();
/* The normal pointer set to name ("" the standard arrow). */
void mauszeiger_setzen(const std::string& name);

}  // namespace zmask
