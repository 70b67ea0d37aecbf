/*
** Fuzz target: the parser of the text form that zolm-load reads. Every
** record it accepts must survive being written as a block and read again;
** a value read as a view must give what decoding it gives, and a value
** the parser marked plain the bytes between its quotes; the text read
** through a small window in small pieces must give what the whole text
** gives.
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "workbench/descriptions/textform.h"

namespace {

/* What a reading tells, as one text (heads, blocks with their pairs). */
std::string told_by(const std::function<bool(const std::function<bool(const zdesc::text::Section&)>&,
                                             const std::function<bool(const zdesc::text::Section&,
                                                                      const zdesc::text::Block&)>&,
                                             std::string*)>& read) {
  std::string t, error;
  const bool ok = read(
      [&](const zdesc::text::Section& s) {
        t += "<" + s.library + "|" + s.name + "|" + std::to_string(s.line) + ">";
        return true;
      },
      [&](const zdesc::text::Section&, const zdesc::text::Block& b) {
        t += "[" + b.kind + std::to_string(b.line);
        for (const zdesc::text::Pair& p : b.pairs)
          t += " " + std::string(p.key) + "=" + std::string(p.value) + "@" + std::to_string(p.line);
        t += "]";
        return true;
      },
      &error);
  return t + (ok ? "ok" : error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  /* the text through a window of 16 bytes, read 3 bytes at a time */
  size_t at = 0;
  const zdesc::text::ReadFn read = [&](char* to, size_t n) -> long {
    const size_t k = std::min({n, size_t{3}, input.size() - at});
    std::memcpy(to, input.data() + at, k);
    at += k;
    return static_cast<long>(k);
  };
  if (told_by([&](auto& s, auto& b, std::string* e) { return zdesc::text::parse_each(input, s, b, e); }) !=
      told_by([&](auto& s, auto& b, std::string* e) { return zdesc::text::parse_stream(read, 16, s, b, e); }))
    abort();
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
        /* a pair the parser marked plain has its bytes between its quotes */
        if (p.plain && (!ok || !q1 || bytes != p.value.substr(1, p.value.size() - 2))) abort();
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
