/*
** Program description records: one program's description file
** (<program>.pgm/.pgi/.zol, the ZOLMPRGM layout of 231 bytes).
**
** Every record carries the number of the object it belongs to (000 the
** program, 1..999 a mask, report or dialog), a two-letter record type, a
** sub-number and a line number; together they are key 1. Masks, reports and
** dialogs share one number space. Key 4 (sub-number, line number, type,
** number) walks the records of one type in number order.
**
** Guarantees:
**   - prog_read reads by key 1; a missing record reads as blank data (the
**     DP record as ","), so a missing record and a blank value are the same
**     to every reader.
**   - prog_write sets the second sub-number from the line number (its last
**     two digits) before it writes, as the description's keys of the older
**     211-byte layout need.
**   - prog_set_value writes a single-valued record (PB, VI, IM, CH, MB, MM,
**     M2): a blank value deletes the record, a missing blank does nothing.
**   - ue_save writes a mask header only when the whole record differs from
**     the stored one.
** Not guaranteed:
**   - The layouts of the types that other parts of the workbench write (RR,
**     RB, the report lines, DK, DA, DD, GG, SC, ...) are not interpreted
**     here; they are records with a number, type, sub-number, line number
**     and data. The records of a mask (BS, B2, B3, KT, AT, HE, IN, RO) are
**     read and built by maskrec.h.
*/
#pragma once

#include <string>

#include "workbench/descriptions/libraries.h"

namespace zdesc {

/* A record image with number, type, sub-number and line number set, the
** rest cleared. */
std::string prog_record(int number, const std::string& type, int sub = 0, int line = 0);
/* Key 1 of such a record. */
std::string prog_key(int number, const std::string& type, int sub = 0, int line = 0);
/* Data positions 1-108 (record positions 41-148). */
std::string prog_data(const std::string& rec);
void prog_set_data(std::string& rec, const std::string& data);

/* Reads one record; *found tells whether it exists (missing: 0/0 and a
** cleared record). */
Status prog_read(int n, int number, const std::string& type, int sub, int line, std::string* rec, bool* found);
/* The data of a single-valued record of the program (number 0) or of an
** object, trailing blanks removed; DP reads "," when missing. */
Status prog_value(int n, int number, const std::string& type, std::string* value);
Status prog_write(int n, std::string rec);
/* The record as prog_write stores it (the second sub-number set from the
** line number). */
std::string prog_image(std::string rec);
Status prog_set_value(int n, int number, const std::string& type, const std::string& value);
/* DP and IX are always written. */
Status prog_set_decimal_point(int n, char dp);
Status prog_set_index_files(int n, const std::string names[8]);

/* ------------------------------------------------------------ masks */

struct MaskHeader {
  char flag = ' '; /* "N" once saved by the manager */
  char show_date = 'J';
  std::string heading;   /* 56 characters */
  char window = 'N';     /* blank reads as "N" */
  char background = ' '; /* colour code 1-7 */
  char border = ' ';     /* 0 none, 1 single, 2 double */
  char border_colour = ' ';
  std::string rows;    /* two digits, or blank */
  std::string columns; /* three digits, or blank */
};

/* The header of a new mask: " J", 56 blanks and "N" in data positions 1-59,
** blank after. */
std::string ue_new(int mask);
MaskHeader ue_parse(const std::string& rec);
void ue_apply(std::string& rec, const MaskHeader& h);
/* Writes the header when it differs from the stored record; *written tells. */
Status ue_save(int n, const std::string& rec, bool* written);

/* The next mask after number (number 0: the first mask) and the previous
** mask before number, by key 4; *mask 0 when there is none. */
Status mask_next(int n, int number, int* mask);
Status mask_prev(int n, int number, int* mask);
/* The same for the heads of another type ("RR" reports, "DK" dialogs). */
Status head_next(int n, const std::string& type, int number, int* found);
Status head_prev(int n, const std::string& type, int number, int* found);
/* What owns a number: 'M' a mask (UE), 'R' a report (RR), 'D' a dialog
** (DK), 0 nothing. */
Status object_kind(int n, int number, char* kind);
/* Whether a number is taken by a report or a dialog, as the mask number
** checks ask it: 'R' when the report header (number, RR, 00, 000) exists,
** 'D' when any dialog head (DK) of that number exists, whatever its
** sub-number (key 1 started at number, DK, 00, 000), 0 otherwise. */
Status number_owner(int n, int number, char* kind);

/* ------------------------------------------------------------ whole descriptions */

/* The name of the library a whole-program copy writes before it replaces
** its target (lower case, in the target's folder): "zolmk" and the
** process id, a name no program may have (names beginning with ZOLM are
** reserved), so that two workbenches copying into one folder never meet
** and the next start tells a copy whose program is gone. */
std::string prog_copy_name();
/* Replaces the description target of folder dir (lower-case names) by the
** whole description source of the same folder, closed: crash-safe, as the
** engine's reorganisation replaces its files. source's data file and
** index become target's replacement files, the header of the replacement
** (target.rh) is written and synced, and from that moment the copy counts
** as done: an open of target through file number n (left closed) then
** puts the new files in place. A program ended before the header is
** written leaves target as it was (the next open removes the replacement
** files); one ended after it leaves the replacement, which the next open
** of target (the workbench's, or zolmtree-check --repair) finishes. 0/0,
** or the failure (2000 + error number / error number). */
Status prog_replace(int n, const std::string& dir, const std::string& source, const std::string& target);
/* A replacement of the description name of folder dir (lower-case name)
** that a program did not finish (its mark name.rh) finished: the
** description opened alone through file number n (left closed) and
** closed, which puts the new files in place. Nothing without a mark. */
void prog_replace_finish(int n, const std::string& dir, const std::string& name);
/* Whether base (folder and lower-case name, a system path) is a program
** description with a replacement left unfinished: its mark base.rh, and
** its data file base.pgm or index base.pgi, or the replacement's data file
** base.r where no library of that name without extension is (the
** workbench's own libraries are finished by their opens). */
bool prog_replace_pending(const std::string& base);
/* Removes the description name of folder dir (lower-case name), closed,
** crash-safe: the mark "name.weg" is written and synced first, from which
** moment the description counts as removed, then its three files, then the
** mark. A program ended in the middle leaves the mark, and the next open
** of the description (lib_open, which then finds none) or the workbench's
** next start removes what is left. 0/0, or the failure (2000 + error
** number / error number); before the mark is in place nothing is removed. */
Status prog_remove(const std::string& dir, const std::string& name);
/* A removal of the description base (folder and lower-case name) that a
** program did not finish carried out (nothing when there is no mark). */
void prog_remove_finish(const std::string& base);
/* What commands ended in the middle left in folder dir carried out or
** removed: the libraries of whole-program copies whose programs are gone
** (prog_copy_name), the replacements of descriptions (prog_replace, through
** file number n) and their removals (prog_remove). The workbench's start
** does it for its working directory. */
void prog_copies_remove(int n, const std::string& dir);

}  // namespace zdesc
