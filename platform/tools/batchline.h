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

/* ">FILE", ">>FILE" and "<FILE" of a line (empty when not given). */
struct Umleitung {
  std::string aus, ein;
  bool anhaengen = false;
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
