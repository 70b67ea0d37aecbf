/*
** Fuzz target: unpacking and packing an AT text. The first byte chooses
** the field's format character; the rest is the AT text, or (from 108
** bytes on) the data of an AT record followed by the rest of the text. The
** variables unpacked and packed again must give the same text a second
** time, and packing must keep row, column, length, decimals and the spare
** positions.
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/attext.h"

using namespace zmask;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kFormate[] = {"&", "#", "$", "^", " ", "x"};
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string text = rest;
  if (rest.size() >= 108) {
    /* an AT record with this data, and the rest as its control text */
    std::string at = zdesc::prog_record(1, "AT", 5, 12);
    zdesc::prog_set_data(at, rest.substr(0, 108));
    std::string in = zdesc::prog_record(1, "IN", 5, 12);
    zdesc::prog_set_data(in, rest.substr(108));
    text = zdesc::at_text_of(at, nullptr, &in);
  }
  Maskenzustand z;
  z.erstes_formatzeichen = kFormate[data[0] % 6];
  z.akt_at_text = text;
  at_entpacken(z);
  at_packen(z);
  const std::string einmal = z.akt_at_text;
  if (einmal.size() < static_cast<size_t>(zdesc::kAtText) || einmal.size() > 383) abort();
  std::string vorher = text;
  vorher.resize(std::max(vorher.size(), static_cast<size_t>(zdesc::kAtText)), ' ');
  for (int p : {1, 2, 3, 4, 5, 37, 38, 39, 40, 41, 126, 127, 128, 129, 130, 144}) {
    if (einmal[static_cast<size_t>(p - 1)] != vorher[static_cast<size_t>(p - 1)]) abort();
  }
  at_entpacken(z);
  at_packen(z);
  if (z.akt_at_text != einmal) abort();
  return 0;
}
