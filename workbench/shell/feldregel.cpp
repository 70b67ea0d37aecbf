/*
** The field descriptors of the masks the workbench builds in code.
*/
#include "workbench/shell/feldregel.h"

#include <algorithm>

namespace genparam {

// Pads but never cuts: 7 to three digits gives "007", 1234 stays "1234". beschreibung fills slots
// of fixed width, so a row above 99 or a length or macro number above 999 would shift everything
// behind it.
std::string ziffern(int n, int breite) {
  std::string t = std::to_string(n);
  return std::string(static_cast<size_t>(std::max(0, breite - static_cast<int>(t.size()))), '0') + t;
}

std::string beschreibung(const Regel& r) {
  std::string d(55, ' ');
  const bool zahl = r.art == 'H';
  d.replace(0, 2, ziffern(r.zeile, 2));
  // The two-digit slot stops at 99: column 120 is written as "99" here and in full as "120" at
  // position 52.
  d.replace(2, 2, ziffern(std::min(r.spalte, 99), 2));
  d.replace(4, 3, ziffern(r.laenge, 3));
  d.replace(7, 2, "00");
  d[9] = zahl ? 'N' : ' ';
  d[10] = 'N';
  d[11] = r.art;
  d[12] = r.attribut;
  d[13] = r.aenderbar ? 'J' : 'N';
  d[14] = 'I';
  d[15] = zahl ? ' ' : r.schreibweise;
  d[16] = zahl ? ' ' : 'J';
  // At most ten characters are taken, into positions 17 to 26.
  for (size_t i = 0; r.erlaubt[i] && i < 10; ++i) d[17 + i] = r.erlaubt[i];
  /* check boxes and one-character fields end their input by themselves */
  d[28] = r.art == 'C' || (r.art == 'M' && r.laenge == 1) ? 'J' : 'N';
  d.replace(29, 3, ziffern(r.vor, 3));
  d.replace(32, 3, ziffern(r.nach, 3));
  d[35] = zahl ? 'N' : 'A';
  d.replace(36, 2, "00");
  d.replace(52, 3, ziffern(r.spalte, 3));
  d += std::string(static_cast<size_t>(std::max(1, r.laenge)), zahl ? '$' : '&');
  return d;
}

}  // namespace genparam
