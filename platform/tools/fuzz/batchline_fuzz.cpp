/*
** Fuzz target: batch lines as zolm-batch takes them apart before it runs
** anything. Every input line is expanded and split, and the command of an
** "if" is split again, as the runner does; nothing is run.
*/
#include <cstdint>
#include <string>

#include "platform/tools/batchline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t a = 0;
  while (a <= text.size()) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    ztools::BatchZeile b = ztools::zeile_zerlegen(ztools::erweitern(text.substr(a, e - a)));
    for (int tiefe = 0; b.bedingt && tiefe < 8; ++tiefe) b = ztools::zeile_zerlegen(b.dann);
    a = e + 1;
  }
  return 0;
}
