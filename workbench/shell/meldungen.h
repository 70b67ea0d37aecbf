/*
** The workbench's message, question and error boxes, the search dialog
** and the file dialog of the macro editor: the one way every module of the
** workbench talks to the developer.
**
**   meldung(typ, "Titel|Zeile 1;Zeile 2")   a box of type 0..8; its answer
**   frage("/05Soll ... gelöscht werden")    Ja 1, Nein 0, Abbrechen or ESC -1
**   hinweis(text)                           a box without buttons that stays
**                                           open; the caller closes it (WCLOSE)
**   fehlermeldung(text)                     "Fehler" with OK
**   dateifehler("READ zolmdlib")            the result pair ok1/ok2 explained
**   suchen_ersetzen(...), datei_dialog(...) the macro editor's dialogs
**
** Box types, their buttons and answers:
**   0, 6  none; the window stays open; the answer is the window-depth
**         offset as text ("0")
**   1     "&OK": "O"                           ESC does nothing
**   2     "&Ja", "&Nein": "J", "N"             ESC does nothing
**   3     "&Ja", "&Nein", "&Abbrechen"         ESC answers the escape text
**   4     "&Einfach", "&Doppelt", "&Abbrechen" as type 3
**   5     "&Ja", "&Nein", "A&lle", "&Abbrechen" ("L" for "A&lle"); ESC does nothing
**   7     "&Kopieren", "&Verschieben", "&Abbrechen" as type 3
**   8     "&OK", "&Abbrechen": "J", "N"        ESC does nothing
** The escape text is the one character of code 27.
**
** The text: a title before the first "|"; ";" separates lines; the first
** "^" of a line shows as ";"; lines wider than 68 cells of the box's font
** wrap at a blank; at most 15 lines (the last line of a longer message
** takes the place of line 15).
**
** Guarantees:
**   - A box with buttons returns only when a button answered, and every
**     answer is the one of this box: the answer is cleared before the box,
**     and a box whose input could not start answers the escape text (frage
**     then -1), never an earlier box's "J". While the workbench ends on a
**     signal (signalende.h) a box with buttons is not shown: it answers
**     the escape text at once and its text goes to the standard error.
**   - Keys typed while a box was open do not reach the caller.
**   - What the box changes of the run time (colours, the main program's
**     key table, the standard buttons 1, 5 and 6 of the button bar, a
**     SET_WDEPTH redirection) is put back before it returns.
** Caveats:
**   - The buttons are fields added at run time to the main program's
**     field list (haupt()): a box with buttons cannot be opened while the
**     main program runs its own added fields (STARTFIELD).
**   - A box of type 0 or 6 is the current output window until the caller
**     closes it.
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/shell/frame.h"

namespace zshell {

/* The layout of a box: title, lines (1-based: zeilen[0] unused), the
** widest line in cells, the window's rows and columns and the columns of
** its buttons (row H - 1). Computed from the text, the type and the main
** window's height in rows. */
struct Kasten {
  std::string titel;
  std::vector<std::string> zeilen;
  int breite = 0;
  int hoehe = 0, spalten = 0; /* H, W */
  std::vector<int> knopf_spalten;
};
Kasten kasten_berechnen(int typ, const std::string& text, int hauptfenster_zeilen);

/* The layout group of a type: 1, 2, 3 or 5 (0: no buttons). */
int knopf_gruppe(int typ);

std::string meldung(int typ, const std::string& text);
int frage(const std::string& text);
int hinweis(const std::string& text);
int fehlermeldung(const std::string& text);
/* The error box of the last file operation (ok1, ok2), or of a given pair. */
int dateifehler(const std::string& label);
int dateifehler(const std::string& label, int ok1, int ok2);
/* Its text: "Fehler 1071 902 bei READ zolmdlib;1071: ...;902:  ...". */
std::string dateifehler_text(const std::string& label, int ok1, int ok2);

/* The search dialog (mask 1 of the main program): 1 and the four texts
** filled (the count only for a replace, the case "1" or "0"), or -1 with
** them unchanged. */
int suchen_ersetzen(std::string& suchen, std::string& ersetzen, std::string& anzahl, std::string& gross);
/* The file dialog of the macro editor (mode 1 read, 2 write all lines, 3
** write the marked lines): 1 with the chosen path in name, or -1. */
int datei_dialog(int modus, std::string& name);

/* The boxes become the description layer's and the generator's way to
** show errors and ask questions. */
void meldungen_anmelden();

/* The main program's macros of the boxes' buttons and keys. */
void macro25_ok(Modul& m);
void macro26_ja(Modul& m);
void macro27_nein(Modul& m);
void macro28_abbrechen(Modul& m);
void macro29_alle(Modul& m);
void macro30_nichts(Modul& m);
void macro31_zurueck(Modul& m);

}  // namespace zshell
