/*
** The checks of the control attribute form (mask 3 of progdial): order
** number, index file, field or variable name, key number. Each returns a
** finding and shows nothing; the form shows the text and keeps the input
** in the field. The texts are the mask designer's (zmask::pruef_text).
**
** The file checks read the file-description library open as logical file
** 1 (ZOLMDLIB); a read error counts as a missing record.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zdial {

struct Befund {
  bool fehler = false;
  std::string text;
  int spalte = 0;        /* the faulty character (1-based), 0 none */
  bool sofort = false;   /* the box is shown even where a fault opens a selection */
};

/* 0 refused; an order number of a control that comes earlier in the dialog
** (its DD record's sub-number and line as a number is smaller than
** `link`'s) refused; a later control's is accepted. */
Befund reihenfolge_pruefen(const zmask::Maskenzustand& z, const std::string& link, int reihenfolge);
/* A non-blank index file must have a description. */
Befund indexdatei_pruefen(const std::string& datei);
/* A field of `datei` or, with a blank file, a variable: "A$", "A$(12)". */
Befund feldname_pruefen(const std::string& datei, const std::string& name);
/* A non-blank key (one or two digits) must be a key of the file. */
Befund schluessel_pruefen(const std::string& datei, const std::string& schluessel);
/* The characters of a macro name (A..Z, 0..9, "."). */
Befund macroname_pruefen(const std::string& name);

}  // namespace zdial
