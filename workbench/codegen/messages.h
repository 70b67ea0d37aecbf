/*
** Error list and progress display of a generation run.
**
** Errors go to a message box when one program is generated with a person
** watching, or to the error list "zolmerr.dat" (one line per error: the
** program's name of 8 characters, three blanks, the message) when several
** programs are generated in one run (options 1 or 2), when the run is
** unattended, or when no display is registered: an error is never lost and
** never waits for a key in a run that nobody watches.
**
** Progress goes to the generation window: one message a line, prefixed with
** the program's name, wrapped at 70 columns, error blocks highlighted.
** Texts are code page 850.
*/
#pragma once

#include <string>

#include "workbench/codegen/genstate.h"

namespace gen {

/* Reports an error of a description or a table; returns 1. A message box
** shows it with the result pair of the failed request that it reports
** (paar; 0 0 for an error that follows no request). */
int gen_fehler(const std::string& text, Zustand& zustand, Antwort paar = {});
/* Reports an error of an output file with the last write's error number
** and its words (zdesc::error_words); returns 1. */
int gen_dateifehler(const std::string& text, Zustand& zustand);
/* Reports that file datei could not be written, with the last write's
** error number: one box "Fehler" that names the file once and says the
** error in the workbench's words (zdesc::write_error_text), or one line of
** the error list ("Fehler bei Datei-Schreiben " + datei, the number and
** its words). Without a file, "Fehler bei Datei-Schreiben ", the number
** and its words. Returns 1. */
int gen_schreibfehler(const std::string& datei, Zustand& zustand);
/* Creates the error list empty; a failure is shown ("Fehler OPEN-OUTPUT
** zolmerr.dat " and its reason); returns 1. */
int fehlerliste_anlegen(Zustand& zustand);
/* True when this run gave the error list at least one error (warnings aside)
** since the list was made. The file lies in the current folder, where a run
** that another process starts meanwhile empties it and writes its own lines:
** what the file holds is no measure of this run. */
bool fehlerliste_gefuellt(const Zustand& zustand);
/* Appends one line to the error list; returns 1. */
int fehlerliste_schreiben(const std::string& text, Zustand& zustand);
/* Appends a warning ("Warnung: " and text) to the error list without
** marking the program as failed: it is built all the same, and the run
** counts no error for it; returns 1. */
int warnung_schreiben(const std::string& text, const Zustand& zustand);
/* True when a line of the error list is a warning. */
bool ist_warnung(const std::string& zeile);
/* One message in the generation window; returns 1. */
int gen_protokoll(const std::string& text, const Zustand& zustand);
/* One line of the generation window; returns 1. */
int protokoll_zeile(const std::string& text);
/* Does nothing; returns 1. */
int gen_leer();
/* True when errors go to the error list rather than a message box. */
bool fehler_in_liste(const Zustand& zustand);

}  // namespace gen
