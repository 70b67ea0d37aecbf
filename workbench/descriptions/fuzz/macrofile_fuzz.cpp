/*
** Fuzz target: the reader of the macro text file. The input is a whole
** "zolmmlib.mcr"; every chain from the first records is walked and must end
** (as text, or as a reported error) within the number of records the file
** has. Every 80-character text goes through the upper-casing rule. The bulk
** reading of a generation (one reader for every chain, its window kept from
** chain to chain) must give every chain exactly as the walk does, or fail
** where the walk fails.
*/
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
  zdesc::BulkReader bulk;
  std::vector<std::string> bulk_lines;
  for (long first = 0; first <= n + 1 && first < 48; ++first) {
    zdesc::ChainWalk w;
    zdesc::chain_begin(lib, first, &w);
    std::string rec;
    std::vector<std::string> lines;
    long steps = 0;
    int r;
    while ((r = zdesc::chain_next(lib, &w, &rec, &err)) == 1) {
      if (++steps > n || rec.size() != 88) abort();
      if (zdesc::stored_text(rec.substr(8), &java).size() != 80) abort();
      lines.push_back(rec.substr(8));
    }
    if (r < 0 && (err.op != "GET" || err.damage.empty())) abort();
    size_t count = 0;
    zdesc::MacroError bulk_err;
    const int b = zdesc::bulk_read_chain(lib, bulk, first, &bulk_lines, &count, &bulk_err);
    if ((b == 0) != (r == 0)) abort();
    if (b < 0 && (bulk_err.op != "GET" || bulk_err.damage.empty())) abort();
    if (b == 0 && (count != lines.size() || !std::equal(lines.begin(), lines.end(), bulk_lines.begin()))) abort();
  }
  win::close(lib.fd);
  return 0;
}
