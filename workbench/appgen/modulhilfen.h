/*
** What the generator modules (progmsk3, progstrp) share of their dialogs:
** the key bar, jumps between fields, nested dialogs, the file name check
** and the data-file history. Each works on the module given (its key bar,
** its jump flags) and on the workbench's shared state.
**
** The key bar of tasten_einrichten binds the module's macros 2 (nothing),
** 3 (the help page) and 4 (redisplay): every module that calls it has them.
*/
#pragma once

#include <memory>
#include <string>

#include "workbench/descriptions/macrofile.h"
#include "workbench/shell/frame.h"

namespace zappgen {

/* A field's text without blanks at either end; a text cut or padded to n. */
std::string t(STRING s);
std::string breit(const std::string& s, size_t n);
/* The value of a check box: ticked or not. */
std::string haken(bool an);
std::string jn(STRING s);

/* A key of the key bar bound to a macro of the module, or switched off. */
void taste(zshell::Modul& m, int slot, int macro, const char* label);
void taste_aus(zshell::Modul& m, int slot);
/* The module's key bar at its start: keys switched off, help and redisplay. */
void tasten_einrichten(zshell::Modul& m);

/* The macro library of the working directory through the file numbers
** datei and datei + 1, opened into b on its first use (null after the
** error box when it cannot be); closed again, with the workbench's own
** open of its directory renewed to see what was written. */
zdesc::MacroLibrary* bibliothek(std::unique_ptr<zdesc::MacroLibrary>& b, int datei);
void bibliothek_schliessen(std::unique_ptr<zdesc::MacroLibrary>& b);

/* The current mask ends; the cursor goes to a field; a field redisplayed;
** a button enabled or disabled. */
void ende(zshell::Modul& m);
void springen(zshell::Modul& m, int feld);
void anzeigen(int feld);
void freigeben(zshell::Modul& m, int feld, bool an);
/* A nested dialog of the module, its window closed afterwards. */
void dialog(zshell::Modul& m, int nr);
/* The error box. */
void fehler(const std::string& text);

/* A name moved to the top of the workbench's data-file history
** (zshell::datei_historie). */
void datei_vorn(const std::string& name);
/* The name check and the "#TYP" record of the file in field feldnr: false
** with the message shown and the cursor kept there. */
bool datei_pruefen(zshell::Modul& m, STRING feld, int feldnr);
/* A history list as a selection list titled `titel`: the chosen entry, or
** empty; with no entry the error box `keine`. DEL in the list runs the
** module's macro loeschmacro (0: DEL does nothing). */
std::string historie_waehlen(zshell::Modul& m, std::string& (*eintrag)(int), const char* titel, const char* keine,
                             int loeschmacro);

/* The data-file field of a dialog: its two choice keys on the key bar
** (macros 11 and 12); the choice from the file list and from the data-file
** history (DEL there runs the module's macro loeschmacro, 0 none), each
** putting the name chosen into the field and redisplaying it. */
void dateitasten(zshell::Modul& m);
void datei_aus_liste(STRING feld, int feldnr);
void datei_aus_historie(zshell::Modul& m, STRING feld, int feldnr, int loeschmacro);

/* Field descriptors of the module's masks: row, column, length, kind,
** display attribute, case, value letter (radio buttons), macros before and
** after, data type and picture; and the common kinds built from it. */
std::string desk(int zeile, int spalte, int laenge, char art, char attr, char fall, char wert, int vor, int nach,
                 char typ, const std::string& bild);
std::string kasten(int zeile, int spalte, int vor, int nach);
std::string radio(int zeile, int spalte, char wert, int nach);
std::string knopf(int zeile, int spalte, int laenge, char art, int nach);
std::string hilfsfeld(int zeile, int spalte, int laenge, char fall, int vor, int nach, bool aenderbar = true);
std::string zahlfeld(int zeile, int spalte, int laenge, int vor, int nach);
std::string listenfeld(int zeile, int spalte, int laenge, int vor, int nach);

}  // namespace zappgen
