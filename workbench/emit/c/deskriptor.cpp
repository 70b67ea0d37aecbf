/*
** The descriptor of a mask field from its AT record and what its caller
** decided about it.
*/
#include "workbench/emit/c/deskriptor.h"

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/records.h"
#include "workbench/emit/c/ctext.h"

namespace gen {

std::string maskendeskriptor(std::string_view satz, const Deskriptorangaben& a) {
  auto s = [satz](size_t pos, size_t n) { return stelle(satz, pos, n); };
  std::string t(55, ' ');
  t.replace(0, 4, s(5, 4));
  t.replace(4, 13, stelle(a.laenge, 0, 5) + s(45, 8));
  t[11] = a.art;
  t[12] = a.anzeige;
  /* a system date shown with a date picture is never typed into */
  if (a.art == 'S' && !a.bild.empty() && a.bild[0] == '^') t[13] = 'N';
  t.replace(17, 10, s(53, 10));
  if (a.versatz != 0) t.replace(21, 2, ziffern(a.versatz, 2));
  if (a.dateibindung) t[26] = 'D';
  t[27] = a.schluessel_einer;
  t[28] = s(128, 1)[0];
  t.replace(29, 3, ziffern(a.makro_vor, 3));
  t.replace(32, 3, ziffern(a.makro_nach, 3));
  t[35] = a.typ;
  t.replace(36, 2, a.datei_nr > 0 ? ziffern(a.datei_nr, 2) : "00");
  t.replace(38, 2, s(144, 2));
  t[40] = a.schluessel_zehner;
  /* allowed characters 11-20; "****" is the old mark of none */
  const std::string zulaessig = s(134, 10);
  if (!ist_leer(zulaessig) && ohne_endblanks(zulaessig) != "****") t.replace(42, 10, zulaessig);
  t.replace(52, 3, s(208, 3));
  return t + a.bild;
}

}  // namespace gen
