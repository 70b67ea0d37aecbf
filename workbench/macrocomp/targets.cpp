/*
** What the two emitters share (targets.h).
*/
#include "workbench/macrocomp/targets.h"

namespace mc {

void macroname_zeile(Uebersetzung& u) {
  // Any one of test_an, option 10 or option 11 at 'J' is enough to write the line.
  if (!u.test_an && gen::option(10, u.g) != 'J' && gen::option(11, u.g) != 'J') return;
  zeile_schreiben(u, ziel(u).macroname_setzen(u.macro_nr_text));
}

std::string form_einsetzen(const char* vorlage, const std::vector<std::string>& werte) {
  std::string t;
  for (const char* p = vorlage; *p; ++p) {
    // Inserted values are not scanned again, so a "%1" inside one stays; "%0" is plain text.
    if (*p == '%' && p[1] >= '1' && p[1] <= '9') {
      const size_t n = static_cast<size_t>(p[1] - '1');
      // With two values, "%3" writes nothing.
      if (n < werte.size()) t += werte[n];
      ++p;
    } else {
      t += *p;
    }
  }
  return t;
}

}  // namespace mc
