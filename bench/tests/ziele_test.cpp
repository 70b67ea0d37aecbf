/*
** The verdict of the benchmarks (bench::Ziele): every aim printed is
** judged, a missed one and one whose peer did not run end the run with
** status 1 and a FAILED verdict naming it, and a run of a size the aims
** are not for says so and ends with 0.
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.h"

namespace {

struct Fall {
  const char* name;
  bool klein;                  /* a run of a size the aims are not for */
  double wert;                 /* the measured ratio, at most 1.3 */
  bool peer_lief;              /* whether the reference ran */
  int status;
  const char* verdict;
};

const Fall kFaelle[] = {
    {"met", false, 1.2, true, 0, "verdict: the work; every aim met (2)"},
    {"missed", false, 1.5, true, 1, "verdict: FAILED: aim not met: ratio (1.50 (aim <= 1.3))"},
    {"peer did not run", false, 1.2, false, 1,
     "verdict: FAILED: aim not met: against the peer (not measured: the peer did not run)"},
    {"small run, missed", true, 1.5, false, 0,
     "verdict: the work; 0 aims met, 2 not judged (the aims are for big runs)"},
};

/* Runs the verdict of one case: ends the process. */
[[noreturn]] void urteilen(const Fall& f) {
  bench::Ziele z;
  if (f.klein) z.nicht_fuer = "the aims are for big runs";
  z.hoechstens("ratio", f.wert, 1.3);
  if (f.peer_lief)
    z.ziel("against the peer", true, "1.00");
  else
    z.ohne("against the peer", "the peer did not run");
  std::exit(z.urteil("the work"));
}

/* The status, and the verdict as the last such line on standard output. */
TEST(BenchZiele, EveryAimIsJudgedInTheStatusAndTheVerdict) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    char vorlage[] = "/tmp/zolm_bench_ziele_XXXXXX";
    const int fd = mkstemp(vorlage);
    ASSERT_GE(fd, 0);
    EXPECT_EXIT(
        {
          std::fflush(stdout);
          dup2(fd, 1);
          urteilen(f);
        },
        testing::ExitedWithCode(f.status), "");
    std::FILE* in = std::fopen(vorlage, "r");
    ASSERT_NE(in, nullptr);
    std::string alles;
    char b[512];
    while (std::fgets(b, sizeof b, in)) alles += b;
    std::fclose(in);
    close(fd);
    std::remove(vorlage);
    EXPECT_NE(alles.find(std::string(f.verdict) + "\n"), std::string::npos) << alles;
    EXPECT_EQ(alles.rfind("verdict: "), alles.find(f.verdict)) << alles;
  }
}

}  // namespace
