/*
** What the engine's fuzz targets share: the folder their files are written
** to, writing one such file, and the check that a result pair is one the
** engine specifies (any other ends the run).
*/
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_files {

inline std::string g_dir;

inline void put(const std::string& name, const uint8_t* p, size_t n) {
  FILE* f = std::fopen((g_dir + "/" + name).c_str(), "wb");
  if (!f) abort();
  if (n) std::fwrite(p, 1, n, f);
  std::fclose(f);
}

/* extra: one more first code the caller's operations may give. */
inline void expect_known(int a, int b, int extra = 0) {
  if (a == 0 && b == 0) return;
  switch (a) {
    case 1021: case 1041: case 1042: case 1051: case 1061: case 1062: case 1063: case 1071: case 1072:
    case 1090: case 1097: case 1901: case 1903: case 1904: case 1905:
      return;
    default:
      if (extra != 0 && a == extra) return;
      if (a >= 2000 && a < 2200 && b == a - 2000) return;
  }
  std::fprintf(stderr, "unexpected result pair %d/%d\n", a, b);
  abort();
}

}  // namespace fuzz_files
