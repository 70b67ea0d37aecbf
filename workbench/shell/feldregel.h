/*
** The field descriptors of the masks that the workbench's modules build in
** code (the generation set-up, the file, dialog and program description
** editors), written from a few named columns: place, length, kind,
** attribute, whether it can be changed, the case rule, the allowed
** characters and the macros run before and after the field. The rest of
** the mask engine's descriptor string is the same for every field of these
** dialogs. The names keep the namespace genparam of the generation set-up,
** whose masks they were first written for.
*/
#pragma once

#include <string>

namespace genparam {

struct Regel {
  int zeile, spalte, laenge;
  char art;             /* M text, H number, C check box, L combo, B, P buttons */
  char attribut = 'D';
  bool aenderbar = true;
  char schreibweise = 'A'; /* G upper case */
  const char* erlaubt = "";
  int vor = 0, nach = 0;
};

/* n with leading zeros to `breite` digits (more digits stay). */
std::string ziffern(int n, int breite);
/* The descriptor string of a field and its picture. */
std::string beschreibung(const Regel& r);

}  // namespace genparam
