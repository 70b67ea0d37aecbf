/*
** The statements of a resource script (".rc"), as both of its readers find
** them: zolm-rc, which makes the resources of a program from them
** (platform/tools), and the dialog manager's import, which keeps a dialog's
** statements as text in a program description (workbench/dialogedit).
** Each reader reads a statement's text by its own rule.
**
** Guarantees: any text gives a result (no exception, no read past the
** text); every line belongs to at most one statement.
** Caveats: "/ *" comments are not recognised; a dialog's head line must
** hold its name and the word DIALOG (or DIALOGEX).
*/
#pragma once

#include <string>
#include <vector>

namespace ztools {

/* The words of a line: blanks separate them outside double quotes; the
** quotes are removed ("" inside quotes is one quote). */
std::vector<std::string> woerter(const std::string& zeile);

/* One statement of a script: a DIALOG or DIALOGEX statement with its lines
** up to its END (each line ending in "\n"; ganz false when the script ends
** before that END), or any other line (trailing blanks cut). Blank lines,
** comments ("//") and preprocessor lines ("#") are no statements. A dialog
** ends at the END (or "}") of the BEGIN (or "{") that begins a line after
** its head line. */
struct Anweisung {
  int zeile;        /* its first line, 1-based */
  std::string name; /* its first word */
  std::string art;  /* its second word in capitals ("" when it has one) */
  std::string text; /* as written */
  bool ganz;
};

/* The statements of a script, in their order. */
std::vector<Anweisung> anweisungen(const std::string& text);

}  // namespace ztools
