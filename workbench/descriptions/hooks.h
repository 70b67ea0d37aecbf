/*
** What the description layer asks of the program around it: showing an
** error, asking a yes/no question, the file-error box, and pausing while a
** record lock of another program is waited for.
**
** The workbench's shell fills the table with its message boxes; without it (in
** tools, tests and build steps) the defaults show nothing on a screen: an
** error goes to the standard error stream (as UTF-8) and is kept as the last
** message, a question is answered "N", and a pause sleeps.
**
** Texts are code page 850.
*/
#pragma once

#include <string>

namespace zdesc {

struct Hooks {
  /* An error box "Fehler" with the text (lines separated by ";"). */
  void (*error_box)(const char* text);
  /* A question with the buttons "&Ja" and "&Nein": 'J' or 'N'. */
  int (*question)(const char* text);
  /* The file-error box of a failed library operation, labelled with the
  ** operation and the file in lower case ("WRITE zolmmlib"). */
  void (*file_error)(const char* label, int a, int b);
  /* Waits ms milliseconds (keeping the program's windows alive). */
  void (*pause)(int ms);
  /* A step of the macro library's reorganisation reached (macrofile.h);
  ** the default does nothing, a test stops the program there. */
  void (*reorg_step)(int step);
};

/* The hooks in force: the shell, a tool or a test puts its routines in
** (every entry stays set; a caller that keeps some defaults starts from
** hooks_defaults()). */
extern Hooks hooks;
Hooks hooks_defaults();

/* The text of the last error shown through the default hooks (tests). */
const std::string& last_error_text();
void clear_last_error_text();

/* The file-error text: "Fehler" + STR$(a) + STR$(b) + " bei " + label. */
std::string file_error_text(const char* label, int a, int b);

/* The words of the workbench for a system error number (the platform's
** numbering, win::last_error): German for what a file meets (a full disk,
** a file too large, no access, a file system mounted read-only, ...), the
** system's own words for any other number. */
std::string error_words(int number);
/* The box text of a file that cannot be written, the file named once:
**     Kein Platz mehr auf dem Datenträger.;Die Datei;PATH;kann nicht
**     geschrieben werden (Fehler 28).
** (the error's words first, lines separated by ";"). */
std::string write_error_text(const std::string& path, int number);

}  // namespace zdesc
