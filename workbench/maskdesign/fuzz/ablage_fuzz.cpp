/*
** Fuzz target: the clipboard text of mask data. Any text is read; when it
** holds mask data the text written of it reads back the same, and it is
** pasted into a mask of 24 rows and 80 columns at a
** cursor the first byte chooses. The paste must keep every row at its
** width and the field table within its capacity, every AT text at least
** 303 characters and its place inside the edit area.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/maskenablage.h"

using namespace zmask;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  Ablage a;
  if (!ablage_lesen(text, &a)) return 0;
  if (ablage_text(a).size() > text.size() + 16) std::abort();
  Ablage b;
  if (!ablage_lesen(ablage_text(a), &b) || b.art != a.art || b.zeilen != a.zeilen || b.felder != a.felder) std::abort();
  static Maskenzustand z;
  z = Maskenzustand{};
  z.zeilenzahl = z.letzte_zeile = 24;
  z.spaltenzahl = z.letzte_spalte = 80;
  for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, ' ');
  z.cursor_zeile = 1 + data[0] % 24;
  z.cursor_spalte = 1 + data[0] % 80;
  if (!ablage_einfuegen(z, text)) std::abort();
  for (int r = 1; r <= 24; ++r) {
    if (z.maskenzeile[r].size() != 80) std::abort();
  }
  if (z.feldanzahl < 0 || z.feldanzahl > kFelderMax) std::abort();
  for (int i = 1; i <= z.feldanzahl; ++i) {
    const int r = at_number(z.at_texte[i], at_row), c = at_number(z.at_texte[i], at_col);
    if (z.at_texte[i].size() < 303 || r < 1 || r > 24 || c < 1 || c > 80) std::abort();
  }
  return 0;
}
