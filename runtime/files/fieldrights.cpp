/*
** ALLOW_ACCESS and DENY_ACCESS: the field access switch of a data file.
**
** Each file has a bitmap feldrechte[n] with one bit per field (bit i of byte
** i/8 for field i+1), all set when the file's fields are set up. A cleared
** bit hides the field from the program: reading a record gives the field's
** variable blanks (zeros for a packed numeric field), and writing a record
** keeps the bytes stored under the field, whatever the variable holds. So a
** denied field is neither shown nor changed, and nothing stored is lost.
** Field number 0 switches every field of the file at once.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "values/memory.h"
#include "zolm.h"

namespace {

/* The most fields a file description has (the dBASE field tables). */
constexpr int kFelderHoechstens = 1000;

/* Makes room in file n's bitmap for field `feld` (new bits allowed). */
void platz_fuer(int n, int feld) {
  const int bytes = feld / 8 + 1;
  if (feldrechte[n] && feldrechte_lg[n] >= bytes) return;
  const int alt = feldrechte[n] ? feldrechte_lg[n] : 0;
  auto* neu = static_cast<unsigned char*>(zolm::xmalloc(static_cast<size_t>(bytes)));
  std::memset(neu, 255, static_cast<size_t>(bytes));
  if (alt > 0) std::memcpy(neu, feldrechte[n], static_cast<size_t>(alt));
  std::free(feldrechte[n]);
  feldrechte[n] = neu;
  feldrechte_lg[n] = bytes;
}

}  // namespace

extern "C" {

/* art 1 allows, 2 denies field `feld` of file `datei` (0: all its fields).
** 0, or -1 for a file number outside 1..250, another art or a negative
** field number (nothing changes then). */
int __field_access(int art, int datei, int feld) {
  if (datei < 1 || datei > 250 || (art != 1 && art != 2) || feld < 0) return -1;
  const bool erlaubt = art == 1;
  if (feld == 0) {
    platz_fuer(datei, erlaubt ? 0 : kFelderHoechstens - 1);
    std::memset(feldrechte[datei], erlaubt ? 255 : 0, static_cast<size_t>(feldrechte_lg[datei]));
    return 0;
  }
  const int b = feld - 1;
  platz_fuer(datei, b);
  const auto maske = static_cast<unsigned char>(1u << (b % 8));
  if (erlaubt) {
    feldrechte[datei][b / 8] = static_cast<unsigned char>(feldrechte[datei][b / 8] | maske);
  } else {
    feldrechte[datei][b / 8] = static_cast<unsigned char>(feldrechte[datei][b / 8] & ~maske);
  }
  return 0;
}

}  // extern "C"
