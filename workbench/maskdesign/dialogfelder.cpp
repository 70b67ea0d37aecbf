/*
** Field descriptors of the designer's dialog masks.
*/
#include "workbench/maskdesign/dialogfelder.h"

#include <algorithm>
#include <cstdio>

namespace zmask {

std::string feldbeschreibung(const Feldangaben& f) {
  std::string bild;
  if (!f.bild.empty()) {
    bild = f.bild;
  } else if (f.typ == 'N') {
    const int ganz = f.laenge - (f.nachkomma > 0 ? f.nachkomma + 1 : 0);
    bild = std::string(static_cast<size_t>(std::max(ganz, 1)), '$');
    if (f.nachkomma > 0) bild += "," + std::string(static_cast<size_t>(f.nachkomma), '$');
  } else {
    bild = std::string(static_cast<size_t>(f.laenge), '&');
  }
  /* allowed characters 1-10 in columns 17-26, 11-20 in columns 42-51 */
  std::string erlaubt = f.erlaubt;
  erlaubt.resize(20, ' ');
  /* the length counts the picture's places, not a decimal comma or the
  ** points of a date */
  int laenge = 0;
  for (char c : bild) laenge += c == '&' || c == '$' || c == '#' || c == '^' ? 1 : 0;
  char d[128];
  std::snprintf(d, sizeof d, "%02d%02d%03d%02d%cN%c%cJI%cJ%s %c%03d%03d%c00    %s%03d", f.zeile, f.spalte % 100,
                laenge, f.nachkomma, f.typ == 'N' && !f.vorzeichen ? 'N' : ' ', f.art, f.attribut, f.fall,
                erlaubt.substr(0, 10).c_str(), f.autoende, f.vor, f.nach, f.typ, erlaubt.substr(10).c_str(), f.spalte);
  return std::string(d) + bild;
}

}  // namespace zmask
