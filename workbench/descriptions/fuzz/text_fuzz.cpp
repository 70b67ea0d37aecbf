/*
** Fuzz target: the parser of the text form that zolm-load reads. Every
** record it accepts must survive being written as a block and read again;
** a value read as a view must give what decoding it gives.
*/
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbench/descriptions/textform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<zdesc::text::Section> sections;
  std::string error;
  if (!zdesc::text::parse(input, &sections, &error)) {
    if (error.rfind("line ", 0) != 0) abort();
    return 0;
  }
  for (const zdesc::text::Section& s : sections) {
    /* a value as a view gives the same bytes and verdict as decoded */
    for (const zdesc::text::Block& b : s.blocks) {
      for (const zdesc::text::Pair& p : b.pairs) {
        std::string bytes, scratch, e1, e2;
        std::string_view v;
        bool q1 = false, q2 = false;
        const bool ok = zdesc::text::value_bytes(p.value, &bytes, &q1, &e1);
        if (zdesc::text::value_view(p.value, &scratch, &v, &q2, &e2) != ok) abort();
        if (ok ? v != bytes || q1 != q2 : e1 != e2) abort();
      }
    }
    const zdesc::LibraryDef* def = zdesc::library_by_name(s.library);
    if (!def) continue;
    for (const zdesc::text::Block& b : s.blocks) {
      std::string rec, back;
      if (!zdesc::text::record_from_block(*def, b, &rec, &error)) continue;
      if (static_cast<int>(rec.size()) != def->reclen) abort();
      std::vector<zdesc::text::Section> again;
      const std::string written = "library = " + s.library + "\n" + zdesc::text::record_block(*def, rec);
      if (!zdesc::text::parse(written, &again, &error)) abort();
      if (!zdesc::text::record_from_block(*def, again.at(0).blocks.at(0), &back, &error) || back != rec) abort();
    }
  }
  return 0;
}
