/*
** The workbench's program-wide variables and the input histories.
*/
#include "workbench/shell/werkbank.h"

#include "workbench/shell/frame.h"

namespace zshell {

Werkbank& werkbank() {
  static Werkbank w;
  return w;
}

void gemeinsame_vorgaben() {
  Werkbank& w = werkbank();
  w.ohne_konvertierung = 1;
  w.zeilentabelle = 1000;
  w.macros_je_liste = 50;
  w.grafik_slots = 12;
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

void verzeichnis_eintragen(std::string* h, const std::string& verzeichnis) {
  const std::string neu = ohne_blanks_hinten(verzeichnis);
  if (ohne_blanks(neu).empty()) return;
  auto gleich = [&neu](const std::string& e) { return ohne_blanks_hinten(e) == neu; };
  if (gleich(h[1])) return;
  for (int i = 2; i <= kVerzeichnisse; ++i) {
    if (!gleich(h[i])) continue;
    for (int k = i; k < kVerzeichnisse; ++k) h[k] = h[k + 1];
  }
  for (int i = kVerzeichnisse; i > 1; --i) h[i] = h[i - 1];
  h[1] = neu;
}

}  // namespace zshell
