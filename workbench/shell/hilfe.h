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
** The help folders, asked in this order: "hilfe" in the current folder,
** $ZOLM_HELP, "hilfe" beside the program and one level above it (the
** build's build/hilfe), the installation's share/zolm/hilfe (the data
** folder beside the program's bin/). A page is opened from the first of
** them that holds it, so a "hilfe" of the current folder without pages (as
** `make run` finds the build system's folder of that name) hides nothing.
**
** Page names. "#", "$", "(", ")", blank, "<" and ">" are written "_"
** (the page of LEFT$ is BEFEHLE/LEFT_.html); the statements whose page
** begins "BEFEHLE\F1$", "BEFEHLE\MID$" or "BEFEHLE\PRTAB$" share the pages
** F1_.html, MID_.html and PRTAB.html. A page name comes from what the user
** typed (the statement under the editor's cursor), so after the rule each
** folder and file name keeps only letters, digits and "_" (the file its
** extension): "..", "/" and "\" lead nowhere outside the help folder.
**
** When no browser can be started - the opener is missing, or it ends with
** an error (xdg-open finds no program for HTML) - a box "Hilfe" says so,
** with the reason and the page's path, and the standard error stream says
** it too ("zolmgen: Hilfeseite nicht angezeigt (reason): path"); while a
** box of the workbench is open already, the message line says it.
**
** Without a display (headless) a page's path is recorded in
** werkbank().hilfe_aufrufe and said on the standard error stream
** ("zolmgen: Hilfeseite path"); it is opened only when ZOLM_OPENER names
** the program to open it with (there is no screen a browser could use).
*/
#pragma once

#include <string>

namespace zshell {

/* The help folder (its system path in code page 850, no trailing "/"):
** the first folder of the order above that holds the start page
** index.html, else the first that exists; empty when there is none. */
std::string hilfe_ordner();
/* The system path of page `datei` (below a help folder, "/" between
** folders) in the first help folder that holds it as a file; empty when
** none does. */
std::string hilfe_seitenpfad(const std::string& datei);
/* The path below the help folder that a page name gives ("/" between
** folders); empty when nothing of it is left. */
std::string hilfe_datei(const std::string& seite);
/* The shared pages: `seite` itself becomes "BEFEHLE\F1$.html",
** "BEFEHLE\MID$.html" or "BEFEHLE\PRTAB.html" when it begins as they do. */
void hilfe_gemeinsam(std::string& seite);
/* Opens file `datei` (below a help folder): 2 when no help folder holds
** it, else 0 (opened, or a box said why no browser could show it). */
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
