/*
** The commands of the workbench that change what a user keeps: one row per
** menu entry and per key of a module that writes, with what it writes as
** one unit and the lock it takes first. Every entry of the main menu has a
** row (a test holds the menu to the table), also those that write nothing,
** so that a command added to the menu is added here and gets its unit and
** its lock on purpose.
**
** The units:
**   kKeine        nothing of a library or a file of the user is written
**                 (printing, lists, checks; the help pages)
**   kSicherung    records of one library in one save through its save log
**                 (descriptions/savelog.h): a program ended at any moment
**                 leaves all of them or none once the library is opened
**                 for writing again, or after zolmtree-check --repair
**   kMacros       texts and directory records of the macro library
**                 (macro_change_whole, descriptions/macrofile.h): the texts
**                 in fresh records first, the directory in one save
**   kErsetzen     a whole library replaced by a complete new one (the
**                 engine's replacement: a program copy, a reorganisation,
**                 which the next open finishes once its header is written)
**   kPlan         the macro library's reorganisation, finished from its
**                 plan "zolmmlib.reo" by the next open
**   kDatei        a file written beside its place and renamed into it
**                 (settings, the state file, archives, recorder files,
**                 generated sources): the old file or the new one, whole
**   kEntfernen    the files of a program description removed, its data
**                 file first (without it the program is gone)
** The locks: the one an editor holds while it changes the object, taken at
** once or not at all before the first change; another workbench that holds
** it refuses the command with the object's box ("Datei-Beschreibung ist
** gesperrt", "Der Macro ist gesperrt", "Programm-Beschreibung ist gesperrt",
** "Report ist gesperrt"), and nothing is written. kAllein: the library is
** opened for this program alone (a reorganisation), which another program
** that has it open refuses. The same locks make an editor that opens an
** object while a command changes it refused, in both directions.
*/
#pragma once

#include <string>
#include <vector>

namespace zshell {

enum class Einheit { kKeine, kSicherung, kMacros, kErsetzen, kPlan, kDatei, kEntfernen };
enum class Sperre { kKeine, kDateibeschreibung, kMacro, kProgramm, kReport, kAllein };

struct Befehl {
  const char* name;    /* "datei.loeschen": what the tests call the row */
  const char* menue;   /* the main menu's entry that leads to it (code page 850) */
  const char* taste;   /* the key or button in that module; nullptr: the entry itself */
  const char* schreibt; /* what it changes */
  Einheit einheit;
  Sperre sperre;
};

/* The table, in the order of the menu. */
const std::vector<Befehl>& befehle();
/* The row of a name, or nullptr. */
const Befehl* befehl_namens(const std::string& name);
/* The box of an object that another workbench holds (code page 850). */
const char* gesperrt_text(Sperre sperre);

/* Every entry of the main menu by its text as chosen (code page 850, no
** "&"), the drop-downs' entries and the menus without entries, in the
** order of the menu bar (progzol2). */
std::vector<std::string> menue_eintraege();

}  // namespace zshell
