/*
** Fuzz target: resource scripts as zolm-rc reads them, dialogs included.
** Picture files are not read; nothing may crash or read past the text.
*/
#include <cstdint>
#include <string>

#include "platform/tools/rcscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ztools::Leser l;
  l.still = true;
  l.ohne_dateien = true;
  ztools::lesen(l, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
