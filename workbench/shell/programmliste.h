/*
** The program list of the working directory, shared by the generation
** dialog and the macro library management: the "*.pgm" descriptions (at
** most 1000), each line "NAME;text" with the "PB" text of its description.
**
**   programmliste_lesen()               the names, 0 after "Keine
**                                       Programmbeschreibungen gefunden"
**   programmliste_zeigen(m, "KUN", a)   the list from the first name not
**                                       below "KUN"; the chosen name or ""
**
** A module binds two macros of its own to the list (ProgrammlistenArt):
** one calls programmliste_zeilen (the cursor and page keys, and once at
** the open through a queued cursor-left key), the other
** programmliste_tippen (a character typed).
**
** Guarantees: a description is read only when its line is shown, at most
** once per line and showing, so a page costs at most 18 opens whatever
** the folder holds; the workbench's own descriptions (ZOLM...) are left
** out, as no module accepts their names; typing up to 8 characters
** reopens the list at the first program that begins with them (a bell
** when none does); every binding the list makes is removed before
** programmliste_zeigen returns.
** A module's own macro bound to the open list may take entries out of
** programmliste().eintraege (a deletion) and close the list with suche set
** and nothing typed: it opens again with the entries left, at the same
** place.
** Caveat: one program list at a time.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/shell/frame.h"

namespace zshell {

/* What a module gives its list. */
struct ProgrammlistenArt {
  int macro_zeilen;  /* its macro that calls programmliste_zeilen */
  int macro_tippen;  /* its macro that calls programmliste_tippen */
  int sichtbar;      /* lines of the list window, 0 for the run time's default */
  /* The "PB" text of a program's description, "" when it has none. */
  std::string (*beschreibung)(const std::string& name);
};

/* The list read: entries 1..n, the name, or once its line was shown
** "NAME;text"; the run-time strings while it is shown. */
struct Programmliste {
  std::vector<std::string> eintraege;
  std::vector<STRING> zeilen;
  const ProgrammlistenArt* art = nullptr;
  std::string getippt;      /* the type-ahead text */
  bool suche = false;       /* closed by typing: reopen at the typed name */
  bool erste_auffrischung = false;
  long gelesen = 0;         /* descriptions read since the start */
};
Programmliste& programmliste();

int programmliste_lesen();
std::string programmliste_zeigen(Modul& m, const std::string& aktuell, const ProgrammlistenArt& art);
void programmliste_zeilen();
void programmliste_tippen();

}  // namespace zshell
