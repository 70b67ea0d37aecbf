/*
** The save log: a save that changes several records of one library (a
** file description, the rows or the field attributes of a mask) is carried
** out whole even when the program is ended in the middle of it.
**
** Before such a save changes its first record, it writes the log of every
** change it is going to make, beside the library's files: the records it
** writes (whole) and the primary keys of the records it deletes, then an
** end line with their count and a checksum. The log is synced to disk and
** only then put under its final name "<library>.sav.<process id>" (a
** rename, the folder synced). Then the save makes its changes and removes
** the log. The saving program holds a lock on the log while it exists.
**
** A program that opens the library for writing (lib_open; the workbench
** after it has opened one of its own libraries, savelog_recover) looks for
** logs whose writer is gone (nobody holds their lock) and carries each one
** out again - every record written, every key deleted, which does no harm
** where the save had got to already - and removes it.
**
** Guarantees:
**   - After a crash or a kill at any moment the save is found not begun
**     (no log under its final name: the old records are untouched) or,
**     once the log is replayed, whole: never a mix of old and new records.
**     The engine's repair of the library (the question at the next open,
**     or zolmtree-check --repair) runs first, so the replay writes into a
**     sound library.
**   - A log that a running program still holds is never replayed, and a
**     save or sequence under way is not disturbed by another program's
**     open: a log it is still writing (under a temporary name) is left
**     alone while the process that writes it exists.
**   - A log that is not whole (cut short, checksum wrong) is never
**     replayed; savelog_pending names it.
** Not guaranteed:
**   - A temporary log left by a program ended on another computer (a
**     shared folder) whose process id runs here stays until it does not.
**   - A save that fails inside a running program is taken back by the
**     caller's journal (libraries.h), not by the log, which it removes.
**   - A save made of several steps is whole only inside a sequence
**     (savelog_sequence_begin below).
**   - Saves that write one record need no log and take none.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"

namespace zdesc {

struct SaveLog {
  std::string path; /* the log's final name; empty: no log */
  int fd = -1;      /* holds the lock while the log exists */
};

/* Writes the log of a save to library n (open, file number of this
** process): the records to write and the primary keys (key 1) of the
** records to delete. The library is looked at first (lib_recheck): a
** damaged one is refused with its box and the damage status 1090/912. 0/0
** with the log in place, or the failure (2000 + error number / error
** number; nothing is in place then, and the save must not begin). An empty
** save, and one that writes or deletes one record, takes no log (the
** engine changes one record whole). A log is replayed into the library whatever name it
** is opened under, as long as its records and keys are the same. */
Status savelog_begin(int n, const std::vector<std::string>& writes, const std::vector<std::string>& deletes,
                     SaveLog* log);
/* The save is done (or taken back): the log is removed. */
void savelog_end(SaveLog& log);

/* Why save_whole failed: the step ('W' the log or a write, 'D' a delete;
** 'L' the object's lock of save_whole_held, nothing written) and whether taking the changes back failed too (the records are then
** partly new). */
struct SaveFailure {
  char step = 0;
  bool undo_failed = false;
};

/* A save of several records to library j.n carried out whole: its log
** first (savelog_begin), then every write and then every delete through the
** journal j (writing before deleting keeps an old record until its new one
** stands), then the log is removed. On a failure every change in j, those
** of earlier steps too, is taken back (journal_undo) before the log goes,
** so the stored records are the ones before j's first change; the failure
** is returned and *why (when given) says where. Nothing is shown. */
Status save_whole(Journal& j, const std::vector<std::string>& writes, const std::vector<std::string>& deletes,
                  SaveFailure* why = nullptr);
/* save_whole under the lock of the object whose record of key 1 is `lock`
** (its head, as its editors hold it): taken first, at once or with the
** library's lock wait, unless this program holds it already; another
** holder's lock is returned (1901) and nothing is written. A lock taken
** here is given back afterwards, and the records this program held before
** stay held. */
Status save_whole_held(Journal& j, const std::string& lock, bool at_once, const std::vector<std::string>& writes,
                       const std::vector<std::string>& deletes, SaveFailure* why = nullptr);

/* Replays the logs of library n (open for writing) whose writers are gone.
** 0/0 (*replayed tells how many), or the first failure (the logs not
** replayed stay). */
Status savelog_recover(int n, int* replayed = nullptr);

/* The logs beside the library whose files begin with base (folder and
** base name, any case of the name; a system path) that wait for a replay,
** one line each for tools: "<log>: an unfinished save of N records", or
** what is wrong with a log that cannot be replayed. A log another program
** holds is not named. So are the marks of a removal (".weg", progdesc.h)
** and of a replacement (".rh") that a program left unfinished. */
std::vector<std::string> savelog_pending(const std::string& base);

/* A save in several steps (a mask's field attributes, rows, scroll area
** and boxes, each written by a step of its own with questions between
** them): while the sequence runs, every step first adds the records it is
** going to change, as they stand before the sequence, to the sequence's
** undo log "<library>.rueck.<process id>" (synced), then writes its save
** log and its records. A program ended in the middle of the sequence
** leaves the undo log: the next open for writing puts those records back
** (and drops the step's save log), so the save is found not begun. The end
** of the sequence, the next sequence's begin and the program's normal end
** remove the log.
** Not guaranteed: a sequence on one library at a time. */
void savelog_sequence_begin(int n);
void savelog_sequence_end();

/* Test hook: savelog_begin fails as a full disk does (2028/28) after the
** next `bytes` bytes of logs; -1 switches it off. */
void savelog_fail_after(long bytes);

}  // namespace zdesc
