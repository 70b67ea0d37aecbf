/*
** The end of the workbench on a signal: SIGTERM (a kill, a logout) and
** SIGHUP (the session went away) end it as the menu's "Ende" does - the
** settings files written, the libraries closed cleanly, their locks freed,
** exit code 0 - instead of killing it in whatever it was doing.
**
**   signalende_einrichten()      from now on the signals are only noted
**                                (zolmgen calls it before the start)
**   signalende_laeuft()          whether the workbench ends on a signal
**   signalende_ohne_antwort(t)   a box with buttons met during that end:
**                                said on the standard error stream; nobody
**                                is there to answer it
**
** The signal handler only writes into a pipe (platform/kernel.h,
** note_end_signals); the workbench reads it where it waits for input and
** ends from there, in two steps:
**   1. The main window gets WM_CLOSE, as from its close box: the ON EXIT
**      handler of the module that is active runs (progende writes the
**      parameter and state files), the files close, the process exits 0.
**   2. When that end is refused - a module asks (a changed macro, a
**      changed file description) and its box, which waits for nobody,
**      answers "no answer" (ESC: the module keeps its work and refuses the
**      end) - the workbench ends as its main program does: ON EXIT bound
**      to the main program's end (progende), the files closed, exit 0.
** What the module kept unsaved is not stored: no one confirmed it, and
** the libraries keep what was last saved in them. The question it asked is
** said on the standard error stream ("zolmgen: Ende auf Signal, ohne
** Antwort: ..." and "zolmgen: Ende auf Signal: das Modul lehnt das Ende
** ab; ..."), so the loss is not silent.
**
** Guarantees:
**   - Nothing but the pipe write happens in the signal handler.
**   - A second SIGTERM ends the process at once (its default action).
**   - Without a main window (the signal came before the window opened)
**     the signal takes its default action: nothing is open yet.
** Caveats:
**   - A wait of the end that is not a box of the workbench (an error line
**     of the run time waiting for RETURN) waits; a second SIGTERM ends it.
**   - A signal while the question of an end waits (the user closed the
**     window and left the question open; ON EXIT is unbound while its
**     handler runs) ends with the main program's end all the same; during
**     the start, before the start screen was shown, the run time's end
**     alone (the settings are not read yet: nothing would be written but
**     defaults).
**   - On the terminal display the back end takes these signals itself
**     (its end of input closes the main window the same way).
*/
#pragma once

#include <string>

namespace zshell {

void signalende_einrichten();
bool signalende_laeuft();
void signalende_ohne_antwort(const std::string& text);

}  // namespace zshell
