/*
** The workbench's program-wide variables and the input histories.
*/
#include "workbench/shell/werkbank.h"

namespace zshell {

Werkbank& werkbank() {
  static Werkbank w;
  return w;
}

void historie_eintragen(std::string* h, const std::string& t) {
  if (h[1] == t) return;
  /* An equal entry further down leaves its place: the entries below it
  ** move up one place (the last one stays as it is). */
  for (int i = 2; i <= kHistorie; ++i) {
    if (h[i] != t) continue;
    for (int k = i; k < kHistorie; ++k) h[k] = h[k + 1];
  }
  for (int i = kHistorie; i > 1; --i) h[i] = h[i - 1];
  h[1] = t;
}

}  // namespace zshell
