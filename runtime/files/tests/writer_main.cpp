/*
** zolmtree-writer BASE SHARE SEED: writes and deletes records in a
** Zolmtree file until it is killed; the crash test kills it at random points.
** Prints "ready" once its first change is made.
*/
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/tests/testprogram.h"
#include "files/tests/enginetest.h"

using namespace ztest;

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  zolm_test_program_init(1000);
  std::string base = argv[1];
  int share = std::atoi(argv[2]);
  std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[3])));
  const std::string st = "40|12\x7f" "1}12|8\x7f" "13}8";
  if (!zopen(1, base, share, st, 2, 512).ok()) return 3;
  bool told = false;
  for (long i = 0;; ++i) {
    char k1[13], k2[9];
    std::snprintf(k1, sizeof k1, "%012u", static_cast<unsigned>(rng() % 1000000));
    std::snprintf(k2, sizeof k2, "%08u", static_cast<unsigned>(rng() % 5000));
    std::string rec = std::string(k1) + k2 + std::string(20, 'w');
    Res r = zwrite(1, std::string(k1) + "|" + k2, rec);
    if (r.a == 1061) {
      std::string old;
      if (zread(1, 1, k1, &old).ok()) zdel(1, old.substr(0, 12) + "|" + old.substr(12, 8));
    } else if (!r.ok()) {
      std::fprintf(stderr, "write: %d/%d\n", r.a, r.b);
      return 4;
    }
    if (!told) {
      std::printf("ready\n");
      std::fflush(stdout);
      told = true;
    }
    if (argc > 4 && i + 1 >= std::atol(argv[4])) break;
  }
  return zclose(1).ok() ? 0 : 5;
}
