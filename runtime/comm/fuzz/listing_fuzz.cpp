/*
** Fuzz target: the lines of a folder listing as an FTP server sends them to
** FTP_GETFILEINFO$ (MLSD, and LIST in the forms of ls -l and DOS), each
** taken apart into an entry whose name must not be "." or "..".
*/
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : zcomm::answer_lines(text)) {
    zcomm::Entry e;
    if (zcomm::parse_mlsd_line(line, &e) && (e.name.empty() || e.name == "." || e.name == "..")) __builtin_trap();
    zcomm::Entry l;
    if (zcomm::parse_list_line(line, &l) && (l.name.empty() || l.name == "." || l.name == "..")) __builtin_trap();
  }
  return 0;
}
