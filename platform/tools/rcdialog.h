/*
** zolm-rc's DIALOG statements: the statement of a resource script (head
** line to END) as a dialog template record (platform/dlgformat.h).
*/
#pragma once

#include <string>

namespace ztools {

/* The template record of a DIALOG or DIALOGEX statement; false with the
** reason and the line of the statement (1-based) it concerns. */
bool rc_dialog(const std::string& statement, std::string* record, std::string* fehler, int* zeile);

}  // namespace ztools
