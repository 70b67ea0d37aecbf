/*
** What a benchmark of the run time's windows checks: the text a window
** level shows. For the benchmarks that run the run time in their process
** (they include this after zolm.h; the run time's text screen keeps every
** level's rows).
*/
#ifndef ZOLM_BENCH_FENSTER_H
#define ZOLM_BENCH_FENSTER_H

#include <string>

#include "core/levels.h"
#include "core/services.h"

namespace bench {

/* True when a row of the top window level holds text. */
inline bool fenster_zeigt(const std::string& text) {
  const int spalten = zolm::wlevel[::wtiefe].spalten;
  for (int r = 1; r <= zolm::wlevel[::wtiefe].zeilen; ++r) {
    std::string z(static_cast<size_t>(spalten), ' ');
    zolm::textzeile(::wtiefe, r, z.data(), spalten);
    if (z.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace bench

#endif
