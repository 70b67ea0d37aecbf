/*
** The "Syntax-Automatik" settings of the full-screen macro editor.
*/
#include "workbench/macroedit/kern.h"

namespace zedit {

int syntax_automatik_setzen(const std::string& schalter, const std::string& vorlage, const std::string& sonst) {
  Dauer& d = dauer();
  d.ergaenzen = !schalter.empty() && schalter[0] == 'J';
  d.fehlervorlage = vorlage.substr(0, 255);
  d.fehleranweisung = sonst.substr(0, 255);
  if (d.fehleranweisung.empty() || d.fehleranweisung.back() != ' ') d.fehleranweisung += ' ';
  return 1;
}

int syntax_ergaenzen() { return 1; }

}  // namespace zedit
