/*
** Error numbers as the programs of this system see them.
**
** Channels, KILL, RENAME and the file engine report the standard library's
** error number of a failed call in OK (ok1) or OK2, and messages show it
** with its standard text. Programs and their users know the numbers of the
** Windows C library, which agree with Linux for 1..34 and differ above.
** errno_code() turns a Linux errno into that numbering: the same number
** where both libraries have the condition (ENAMETOOLONG 36 becomes 38 and
** so on), and a number of 43..99 (80 excepted), which the Windows library
** leaves unused, for a condition it does not know (ELOOP, EDQUOT, EUCLEAN,
** ...). errno_text() gives the standard text of such a number: a
** condition's own text, never the text of another condition. Only
** conditions that calls on files never report (STREAMS, XENIX, library
** loading) share the number of an input/output failure.
*/
#pragma once

#include <string>

namespace zolm {

/* The error number of a Linux errno value (0 stays 0). */
int errno_code(int linux_errno);
/* The standard text of an error number of errno_code(); "Unknown error"
** for a number that no condition has. */
std::string errno_text(int code);
/* errno_code(errno) of the last failed call. */
int last_error_code();

}  // namespace zolm
