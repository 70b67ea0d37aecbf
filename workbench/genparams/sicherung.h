/*
** The backup of the workbench data: the list file of the files to save,
** the archiver command completed with full names, the run with the
** libraries closed, and the copy of the archive.
**
**   sicherungsliste(dir, programme, muster)   the lines of the list file
**   kommando_vervollstaendigen(...)           the archiver's command line
**   sicherung_ausfuehren(s, dir, programme)   the whole run
**
** Guarantees:
**   - The list names the files of the working directory's state (the macro
**     library with its lock file, the file description library, the state
**     file "zol4dat2.dat", and "zol4dat.dat" when it lies there), then per
**     program its ".pgm", ".pgi" and ".zol", then the additional files (a
**     pattern with "*" or "?" gives every matching plain file of its
**     folder, sorted by name; a name without one is listed as it is), each
**     relative to the working directory, in which the archiver runs: the
**     archive unpacks into any folder.
**   - The libraries are closed while the archiver runs (the archive holds
**     them closed cleanly) and the state file is written first.
**   - Names put into the command are quoted for the command interpreter;
**     the command the developer typed runs as typed.
**   - The archive is written anew by every run: the archiver writes it
**     under a hidden name beside it (".zolmpack.<process>.zip"), which
**     replaces the archive by a rename once the archiver ended well and
**     the new file is on the disk. So the archive holds the files of this
**     backup only (nothing deleted since an earlier one), an updating
**     archiver never finds "nothing to do", and a failed run leaves the old
**     archive as it was (the new file is removed).
**   - The archiver's exit status, a failed rename and a failed copy are
**     reported in a box; after a failure nothing is copied. Error numbers of the
**     system are shown with their words on a line of their own ("30: Das
**     Dateisystem ist schreibgeschützt"); the archiver's exit status is its
**     own number and shown bare. A backup that went well says so in the
**     status line, in a length the line shows whole. The libraries are
**     open again when the run returns, whatever failed.
** Caveats:
**   - The command runs through the command interpreter (/bin/sh), as typed
**     apart from the two names: it may redirect ("-@ < zolmpack.inp").
**   - An archiver that ignores the archive name of the command (or adds an
**     extension to it) leaves no new file under that name: the run then
**     says that it cannot open it ("Fehler 2 bei OPEN ...").
*/
#pragma once

#include <string>
#include <vector>

namespace genparam {

/* The settings of the backup mask (the state-file lines 84..97). */
struct Sicherung {
  std::string kommando, liste, archiv, ziel;
  std::string muster[11]; /* additional files 1..10 */
};

std::vector<std::string> sicherungsliste(const std::string& dir, const std::vector<std::string>& programme,
                                         const std::string (&muster)[11]);
/* The first occurrence of the archive name and of the list file name, each
** followed by a blank, replaced by its full name (upper case comparison).
** The run puts the name of the new archive in the archive's place. */
std::string kommando_vervollstaendigen(const std::string& kommando, const std::string& archiv,
                                       const std::string& liste, const std::string& dir);
/* The run; "" when it went well (*erledigt then says what was done, for
** the status line), else the last message shown. */
std::string sicherung_ausfuehren(const Sicherung& s, const std::string& dir, std::string* erledigt = nullptr);

}  // namespace genparam
