/*
** The workbench's help pages: HTML files of the help folder, shown by the
** desktop's opener (ZOLM_OPENER or xdg-open, started with the file as its
** one argument, never through a shell).
**
**   hilfeseite_oeffnen(seite)   the help button of every module: the page a
**                               module names (its `hilfeseite`, relative to
**                               the help folder, "\" or "/" between folders)
**   hilfe_anzeigen(datei)       a page of the help folder, e.g. "index.html"
**
** The help folder is "hilfe" in the current folder, else $ZOLM_HELP, else
** "hilfe" beside the program or one level above it.
**
** Page names. "#", "$", "(", ")", blank, "<" and ">" are written "_"
** (the page of LEFT$ is BEFEHLE/LEFT_.html); the statements whose page
** begins "BEFEHLE\F1$", "BEFEHLE\MID$" or "BEFEHLE\PRTAB$" share the pages
** F1_.html, MID_.html and PRTAB.html. A page name comes from what the user
** typed (the statement under the editor's cursor), so after the rule each
** folder and file name keeps only letters, digits and "_" (the file its
** extension): "..", "/" and "\" lead nowhere outside the help folder.
**
** Without a display (headless) a page is not opened: its path is recorded
** in werkbank().hilfe_aufrufe and said on the standard error stream.
*/
#pragma once

#include <string>

namespace zshell {

/* The help folder (its system path in code page 850, no trailing "/"),
** or empty when there is none. */
std::string hilfe_ordner();
/* The path below the help folder that a page name gives ("/" between
** folders); empty when nothing of it is left. */
std::string hilfe_datei(const std::string& seite);
/* The shared pages: `seite` itself becomes "BEFEHLE\F1$.html",
** "BEFEHLE\MID$.html" or "BEFEHLE\PRTAB.html" when it begins as they do. */
void hilfe_gemeinsam(std::string& seite);
/* Opens file `datei` (below the help folder): 0, or 2 when it does not
** exist, or the opener's error. */
int hilfe_anzeigen(const std::string& datei);
/* The help button: the shared pages mapped (in `seite`), 300 ms later the
** page opened; a page that cannot be opened gives the error line "Fehler",
** the code, ". Seite nicht gefunden: " and its path. Returns 1. */
int hilfeseite_oeffnen(std::string& seite);

/* The statement help library ZOLMHELP of the start directory `ordner`
** ("/" at its end): where the folder holds none of its files (zolmhelp,
** zolmhelp.i1, zolmhelp.zol), the library that comes with the system (in
** `quelle`, the data folder of the installation when empty) is copied
** there, so that a new user's statement list is filled; an existing one is
** left as it is. 1 copied, 0 nothing to do (or nothing shipped), -1 the
** copy failed (what was copied is removed again: the workbench then creates
** the library empty, as without a shipped one). */
int anweisungshilfe_bereitstellen(const std::string& ordner, const std::string& quelle = "");

}  // namespace zshell
