/*
** The rows of the full-screen macro editor: each text row is written in
** the current colours.
*/
#include "workbench/macroedit/kern.h"
#include "zolm.h"

namespace zedit {

int zeile_anzeigen(int reihe, int spalte, const std::string& s, int /*slot*/) {
  if (!s.empty()) __print_at(reihe, spalte, s.c_str());
  return 1;
}

}  // namespace zedit
