/*
** Fuzz target: the reader of the macro text file. The input is a whole
** "zolmmlib.mcr"; every chain from the first records is walked and must end
** (as text, or as a reported error) within the number of records the file
** has. Every 80-character text goes through the upper-casing rule.
*/
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kernel.h"
#include "workbench/descriptions/macrofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    std::string t = win::native_path(win::temp_directory()) + "/zolm-fuzz-mcr-XXXXXX";
    if (!mkdtemp(t.data())) abort();
    return t + "/zolmmlib.mcr";
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  zdesc::MacroLibrary lib;
  lib.text_path = path;
  lib.fd = win::sopen(path, win::OF_READ);
  if (lib.fd < 0) abort();
  zdesc::MacroError err;
  zdesc::macro_free_record(lib, &err);
  const long n = zdesc::macro_file_records(lib);
  int java = 0;
  for (long first = 0; first <= n + 1 && first < 48; ++first) {
    zdesc::ChainWalk w;
    zdesc::chain_begin(lib, first, &w);
    std::string rec;
    long steps = 0;
    int r;
    while ((r = zdesc::chain_next(lib, &w, &rec, &err)) == 1) {
      if (++steps > n || rec.size() != 88) abort();
      if (zdesc::stored_text(rec.substr(8), &java).size() != 80) abort();
    }
    if (r < 0 && (err.op != "GET" || err.damage.empty())) abort();
  }
  win::close(lib.fd);
  return 0;
}
