/*
** Fuzz target: the text file of a mask or report layout. The first byte
** chooses the reading designer (mask or report, the report's sections)
** and the size of the field table; the rest is the file. Reading must keep
** every row inside the layout at the layout's width, the field count
** within the table, and the row offsets within their table.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/maskdesign/auftraege.h"

using namespace zmask;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool report = data[0] & 1;
  const int felder_max = 1 + (data[0] >> 1) % 50;
  const int zeilen = 1 + (data[0] >> 2) % 40, breite = 1 + data[0] % 90;
  static std::string rows[kZeilenFeld + 1], alt[kZeilenFeld + 1], felder[kFelderMax + 1];
  static int art[kZeilenFeld + 1];
  static Maskenzustand z;
  int feldanzahl = 7, geaendert = 0;
  for (int i = 0; i <= kZeilenFeld; ++i) {
    rows[i] = i <= zeilen ? std::string(static_cast<size_t>(breite), ' ') : std::string();
    art[i] = report ? (i * 7 + data[0]) % 6 : 6;
  }
  Textlayout l;
  l.report = report;
  l.zeilen = rows;
  l.zeilen_alt = alt;
  l.art = art;
  l.felder = felder;
  l.feldanzahl = &feldanzahl;
  l.felder_max = felder_max;
  l.letzte_zeile = zeilen;
  l.letzte_spalte = breite;
  l.attribute_geaendert = &geaendert;
  l.maske = &z;
  static int versatz[kVersatzMax + 1];
  textdatei_lesen(l, std::string(reinterpret_cast<const char*>(data + 1), size - 1), versatz);
  if (feldanzahl < 0 || feldanzahl > felder_max) std::abort();
  for (int i = 1; i <= zeilen; ++i) {
    if (rows[i].size() != static_cast<size_t>(breite)) std::abort();
  }
  for (int i = zeilen + 1; i <= kZeilenFeld; ++i) {
    if (!rows[i].empty()) std::abort();
  }
  return 0;
}
