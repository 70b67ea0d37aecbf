/*
** Fuzz target: dialog templates and the dialog library as bytes. Every
** input is read as one template and as a library; a template that is read
** is written again and must read back the same, and every template the
** library holds is looked up; nothing may crash, leak or read past the
** data.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dlgformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = win::dialog_decode(data, size)) {
    const std::string b = win::dialog_encode(d->t);
    auto wieder = win::dialog_decode(b.data(), b.size());
    if (!wieder || win::dialog_encode(wieder->t) != b) std::abort();
  }
  win::DialogLibrary lib;
  if (win::dialog_library_decode(std::string(reinterpret_cast<const char*>(data), size), &lib)) {
    for (const auto& [name, record] : lib.templates) win::dialog_library_find(lib, name);
  }
  return 0;
}
