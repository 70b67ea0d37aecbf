/*
** The build of the dialog library from a program description's dialogs,
** and the control descriptors that show one of them.
**
** All three files live in one folder, the workbench's working directory
** (where the program descriptions are): the resource script
** "zolmdlle.rc", the batch "zolmrc.bat" and the library "zolmdnte.dll",
** which the batch builds with zolm-dlglib and which the run time's dialog
** display reads from that folder (__dlgdll_ordner). The batch is run by
** zolm-batch in that folder and waited for; its exit status decides.
**
**   dialog_skript(3, &text)                      "zolmdlle.rc" as text
**   dialog_batch(3, ordner, batchprogramm, &m)   script, batch, run
**   dialog_controls(3, dialog)                the descriptors of a dialog
**
** Guarantees: script and batch are each written whole or not at all (a
** new file renamed over the old one), so is the library (zolm-dlglib);
** a build that failed says so: its result is false with the message to
** show; nothing tells the caller a stale library is new.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace zdial {

/* The resource script of every dialog of the description: the "#include"
** line, an empty line, then per dialog in number order its "H_" + number
** + " DIALOG" line, the header pieces, BEGIN, the statements, END. Lines
** end in CR LF. */
zdesc::Status dialog_skript(int datei, std::string* text);
/* The batch that builds the library from the script. */
std::string dialog_batch_text();
/* Writes script and batch into `ordner` (with its separator), runs the
** batch with `batchprogramm` (zolm-batch) and waits. True when the library
** was built; else *meldung is the message to show. */
bool dialog_batch(int datei, const std::string& ordner, const std::string& batchprogramm, std::string* meldung);
/* The 19-character descriptors of the dialog's DA records (1-based; entry
** 0 unused). */
std::vector<std::string> dialog_controls(int datei, int dialog);

}  // namespace zdial
