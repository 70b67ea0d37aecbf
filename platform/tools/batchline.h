/*
** One line of a batch file taken apart as the command interpreter reads
** it, nothing run: "%NAME%" expanded, the redirections cut out, the words
** split, and an "if" condition separated from its command.
**
** Guarantees: any input, however malformed, gives a result (no exception,
** no read past the line); the words are later handed to programs as they
** are, never to a shell.
*/
#pragma once

#include <string>
#include <vector>

namespace ztools {

/* One redirection of a line: handle 0 (input), 1 (output) or 2 (error
** output) to a file, or to the handle kopie ("2>&1", ">&2"). */
struct Umleitungsschritt {
  int handle = 1;
  std::string datei;
  int kopie = -1;
  bool anhaengen = false;
};

/* The redirections of a line in their order ("N>FILE", "N>>FILE",
** "N>&M", "<FILE"; N 1 or 2, M 1 or 2, N left out for 1), and the last
** file of the output and of the input (empty when not given). A
** redirection the runner has no handle for ("3>x", ">&4", "<&1", "2>&") is
** kept in `unbekannt` as written: the line is refused, never run with it
** taken for a file name. */
struct Umleitung {
  std::string aus, ein;
  bool anhaengen = false;
  std::vector<Umleitungsschritt> schritte;
  std::string unbekannt;
};

struct BatchZeile {
  std::string text; /* the line without its redirections */
  std::vector<std::string> woerter;
  Umleitung umleitung;
  std::string befehl; /* the first word in lower case ("" when none) */
  std::string rest;   /* the text after the first word and one separator */
  /* "if [not] exist FILE cmd" / "if [not] errorlevel N cmd" */
  bool bedingt = false, nicht = false, errorlevel = false;
  std::string operand;
  std::string dann; /* the command after the condition, redirections appended */
};

/* %NAME% from the environment (as written, upper or lower case), "%%" as
** "%"; an unknown name expands to nothing, an unclosed "%" stays. The
** expansion stops once it has more than grenze characters (the caller
** refuses such a line), so a line that names a long variable many times
** takes no more memory than that and one value. */
std::string erweitern(const std::string& zeile, size_t grenze = std::string::npos);

/* The parts of an expanded line. */
BatchZeile zeile_zerlegen(const std::string& zeile);

}  // namespace ztools
