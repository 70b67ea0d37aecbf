/*
** Internal helpers of the dynamic strings for the built-ins.
**
** make_temporary() is the producer pattern in one call: reserve the ring
** temporary at hilf_frei for n characters, copy them, terminate, advance;
** pnull when the ring overflowed and the program went on. For producers
** that write their text in place: reserve_temporary(n) gives the prepared
** record (or null), finish_temporary(n) terminates it and advances.
**
** FIELD variables are views into the record buffer of a random channel:
** their text points into that buffer. Assigning to one must not free or
** grow its text; it writes into the field's slice instead, cut or padded
** with blanks to the field length. field_view_count is above 0 while any
** view exists, so ordinary assignments pay one test of a global.
*/
#pragma once

#include <ctime>
#include <string>

#include "zolm.h"

namespace zolm {

STRING make_temporary(const char* text, int n);
STRING reserve_temporary(int n);
STRING finish_temporary(int n);

extern int field_view_count;
/* The field length when s is a FIELD view, else -1. */
int field_view_length(STRING s);
/* Writes n characters into the slice of the FIELD view s: cut to the field
** length, padded with blanks; the length of s stays the field length. */
void field_view_write(STRING s, const char* text, int n);

/* Gives s the n characters of text as its value (no temporaries released):
** into the slice for a FIELD view, else into s's own buffer, grown when
** needed. text may point into s. */
void assign_text(STRING s, const char* text, int n);

/* The value of s as a text of its own; empty for a null string. */
inline std::string text_of(const struct string* s) {
  return s && s->p && s->len > 0 ? std::string(s->p, static_cast<size_t>(s->len)) : std::string();
}

/* Appends one entry of a GET_FILEINFO$ listing to out, each value followed
** by sep: the name; for kind 2 also the size; for a kind other than 1 and 2
** the size, the date (dd.mm.yyyy) and the time (hh:mm:ss) in local time.
** FTP_GETFILEINFO$ lists a remote folder in the same form. */
void append_file_info(std::string& out, const std::string& name, long long size, time_t mtime, char sep, int kind);

}  // namespace zolm
