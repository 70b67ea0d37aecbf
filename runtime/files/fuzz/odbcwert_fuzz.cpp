/*
** Fuzz target: the values that a database gives for the columns of a file
** of type O (files/odbcwert.h).
**
** The first three bytes choose the field (kind, length, decimals), the rest
** is the column's value. A value that the field takes must fill exactly
** its bytes, and must come back from the record as a value that gives the
** same bytes again; nothing may crash.
*/
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/odbcwert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using zodbc::Art;
  if (size < 3) return 0;
  const Art arten[] = {Art::kText, Art::kZahl, Art::kGepackt, Art::kDatum};
  zodbc::Feld f;
  f.art = arten[data[0] % 4];
  f.laenge = f.art == Art::kDatum ? (data[1] & 1 ? 8 : 6) : 1 + data[1] % 40;
  f.dezimalen = f.art == Art::kZahl || f.art == Art::kGepackt ? data[2] % (f.laenge + 1) : 0;
  f.bytes = f.art == Art::kGepackt ? f.laenge / 2 + 1 : f.laenge;
  const char* wert = reinterpret_cast<const char*>(data + 3);
  const size_t laenge = size - 3;
  const bool null = laenge == 0 && (data[0] & 0x80);

  constexpr char kWache = '#';
  std::vector<char> satz(static_cast<size_t>(f.bytes) + 8, kWache);
  if (!zodbc::satz_aus_wert(f, null ? nullptr : wert, laenge, satz.data())) return 0;
  for (size_t i = static_cast<size_t>(f.bytes); i < satz.size(); ++i)
    if (satz[i] != kWache) std::abort();

  std::string zurueck;
  const bool da = zodbc::wert_aus_satz(f, satz.data(), &zurueck);
  std::vector<char> zweiter(satz.size(), kWache);
  if (!zodbc::satz_aus_wert(f, da ? zurueck.data() : nullptr, zurueck.size(), zweiter.data())) std::abort();
  if (std::memcmp(satz.data(), zweiter.data(), satz.size()) != 0) std::abort();
  return 0;
}
