/*
** progmacv: the macro library management of the workbench. The main
** menu's "Macro" commands call it with the menu function (menuewahl) of
** the command; the module opens the mask of that command, runs it until
** the developer leaves it and returns to the menu.
**
**   21 Fullscreen-Editor (mask 1)        25 Löschen Macros (mask 8)
**   221, 222, 223 Drucken (masks 2-4)    26 Macro-Inhaltsverzeichnis (mask 9)
**   23 Kopieren Macros (mask 5, 6)       27 Ändern Macro-Name (mask 10)
**   24 Reorganisieren (mask 7)           28 Suchen in Macros (mask 12)
**                                        29 Löschen unbenutzte Macros (13, 14)
**
** Every change of the library goes through macrofile.h under the
** library's write lock (delete, rename); the workbench's own open of the
** macro directory (logical file 2, which the lists read) is opened anew
** after each change so that it sees it.
**
** The selection pattern of the "Auswahl" fields: "*" stands for any text.
**   muster_normalisieren("A**B***")  "A*B*"; "" gives "*"
**   muster_praefix("AB*C")           "AB": the walk starts there
**   muster_pruefen("A*C", name)      the pieces in order; the first piece
**                                    may stand anywhere in the name, the
**                                    prefix walk of the caller restricts
**                                    the candidates to names beginning
**                                    with the prefix
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zedit {

using zshell::kProgrammHistorie;

/* "**" becomes "*" until none is left, trailing blanks go, and an empty
** pattern becomes "*". */
std::string muster_normalisieren(std::string muster);
/* The text before the first "*" (the whole pattern without one). */
std::string muster_praefix(const std::string& muster);
/* Whether a directory name (trailing blanks ignored) matches the pattern. */
bool muster_pruefen(const std::string& muster, const std::string& name);

/* The module's variables that other modules and the tests see. */
struct Macroverwaltung {
  STRING macro_name = nullptr;    /* 32: "Macro-Name" */
  STRING programm_name = nullptr; /* 8: "Programm-Name" */
  STRING muster = nullptr;        /* 32: "Auswahl" */
  STRING neuer_name = nullptr;    /* 32: "Neuer Name" of mask 10 */
  std::string hilfeseite;
  /* the last cross reference (macro 73): the used macros, sorted, and
  ** whether the run went to its end (an incomplete run proves nothing
  ** unused) */
  std::vector<std::string> macroliste;
  bool macroliste_vollstaendig = true;
  /* the file number of an open cross reference (ZOLMREF) into which the
  ** next run writes its references; 0 none */
  int referenzdatei = 0;
  int abbruchflag = 0; /* the cancel check's answer: 1 cancel */
  int cursor_spalte = 0; /* the column the next name field starts at (0: none) */
};
Macroverwaltung& macroverwaltung();

/* The program history (zshell, shared with the generation dialog). */
using zshell::programm_historie;

int progmacv();
/* Enters progmacv into the workbench's module table. */
void macroverwaltung_anmelden();

}  // namespace zedit
