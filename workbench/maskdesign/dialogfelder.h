/*
** Field descriptors of the designer's own dialog masks (the attribute
** dialogs): the mask engine's fixed columns from a field's place, kind
** and input rules, so that each dialog lists its fields as data.
*/
#pragma once

#include <string>

namespace zmask {

struct Feldangaben {
  int zeile = 1, spalte = 1, laenge = 1; /* a number's picture length, with its comma */
  char art = 'H';          /* H input, C check box, R radio button, L combo box, B push button */
  char attribut = 'D';     /* display attribute */
  char fall = 'A';         /* G upper case, A any */
  char autoende = 'N';     /* the input ends when the field is full */
  int vor = 0, nach = 0;   /* macros before and after */
  char typ = 'A';          /* A text, N number */
  int nachkomma = 0;       /* decimals of a number */
  bool vorzeichen = false; /* a number may be negative */
  std::string erlaubt;     /* allowed characters; a radio button's value */
  std::string bild;        /* a picture of its own (a date's "^^.^^.^^"), or empty */
};

/* The descriptor: row, column, length, decimals, sign, kind, attribute,
** changeable, case, ends-when-full, allowed characters, macros, type, the
** column again and the picture ("&" per character; a number's digits "$"
** with "," before its decimals, its length the digits without it). */
std::string feldbeschreibung(const Feldangaben& f);

}  // namespace zmask
