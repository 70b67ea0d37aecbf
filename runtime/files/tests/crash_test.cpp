/* A writer killed with SIGKILL at random points: the files it leaves open
** with the repair offer. (After the repair by reorganisation every
** surviving record must be found by every key; that check belongs with the
** reorganisation.) A writer that ends normally leaves a sound file. */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "files/tests/fixture.h"

using namespace ztest;

namespace {

/* Starts the writer; returns its pid after it reported its first change. */
pid_t start_writer(const std::string& base, int share, int seed, long count = 0) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    std::string s = std::to_string(share), sd = std::to_string(seed), c = std::to_string(count);
    if (count > 0) execl(ZOLMTREE_WRITER, ZOLMTREE_WRITER, base.c_str(), s.c_str(), sd.c_str(), c.c_str(), nullptr);
    else execl(ZOLMTREE_WRITER, ZOLMTREE_WRITER, base.c_str(), s.c_str(), sd.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  char buf[16] = {};
  ssize_t got = ::read(out[0], buf, 6);
  close(out[0]);
  if (got != 6) return -1;
  return pid;
}

}  // namespace

class Crash : public EngineTest {};

TEST_F(Crash, KilledWriterLeavesTheRepairOffer) {
  std::mt19937 rng(4711);
  for (int round = 0; round < 6; ++round) {
    int share = round % 2;
    SCOPED_TRACE("round " + std::to_string(round) + " share " + std::to_string(share));
    std::string base = path("k" + std::to_string(round));
    pid_t pid = start_writer(base, share, round);
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>(20000 + rng() % 300000));
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFSIGNALED(st));
    /* the header marks the file as not closed cleanly */
    EXPECT_NE(slurp(base + ".zol").find("\r\n1N\r\n"), std::string::npos);
    questions_.clear();
    Res r = zopen(1, base, share, "", 2, 512, 1, false);
    EXPECT_EQ(r.a * 1000 + r.b, 1090 * 1000 + 912);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], "Die Datei " + base + " ist defekt.|Soll die Datei reorganisiert werden ?");
    /* refused: the file stays marked and is offered again */
    questions_.clear();
    r = zopen(1, base, share, "", 2, 512, 1, false);
    EXPECT_EQ(r.a, 1090);
    EXPECT_EQ(questions_.size(), 1u);
  }
}

TEST_F(Crash, WriterThatEndsNormallyLeavesASoundFile) {
  for (int share : {0, 1}) {
    std::string base = path("n" + std::to_string(share));
    pid_t pid = start_writer(base, share, 99, 3000);
    ASSERT_GT(pid, 0);
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    EXPECT_TRUE(zopen(1, base, share, "", 2, 512, 1, false).ok());
    zclose(1);
  }
}
