/*
** Low-level file layer: the handle table of the run time.
**
** Every file that the run time opens itself goes through __dopen_sh and is
** registered here by its handle number (0..1006). A row is valid from the
** open until __dclose sets its mode letter back to ' '. The file channels of
** BASIC keep their per-handle state (record buffer, FIELD variables, print
** column) in the same row.
*/
#pragma once

#include <string>
#include <vector>

#include "platform/kernel.h"
#include "zolm.h"

namespace zolm {

struct HandleRow {
  char mode = ' ';           /* 'i','o','a','b','g','r','x' while open; ' ' closed */
  int kind = 0;              /* 1 = file; handle + 1000 = printer handle */
  char* buffer = nullptr;    /* 512-byte read-ahead ('i','x'); record buffer of a random channel */
  int fill = 0;              /* valid bytes in buffer; record length of a random channel */
  int position = 0;          /* next unread byte in buffer */
  int print_column = 1;      /* column of the next character written by PRINT # */
  std::vector<STRING> fields;  /* FIELD variables of a random channel */
};

constexpr int kReadAhead = 512;

extern HandleRow dateitab[ZOLM_HANDLES];

/* The row of an open handle, or null. */
HandleRow* open_row(int handle);

/* __satzlok1 with registration, for callers that read and write records
** only at their offsets: the handle is not positioned at the record, which
** spares a system call per lock. LOCK_BUSY when another program holds the
** record; LOCK_ERROR when the call failed or the lock table is full (that
** one was announced). */
win::LockOutcome try_lock_record_in_place(int handle, long base, long record, int length);

/* The lock-wait time in seconds (0: without limit): the program's LOCKTIMEOUT
** (locksec) once it set one, else lockwait_sek. */
int lock_wartezeit();

/* A listing that goes into a file (the list printer, a report) is read by
** the user in a terminal or an editor: its CP850 text in the encoding of
** the user's locale (LC_ALL, LC_CTYPE, LANG): UTF-8, or Latin (CP1252)
** for a locale that names another character set. Output to a printer
** keeps the printer's encoding. */
std::string listing_text(const char* text, int length);

}  // namespace zolm
