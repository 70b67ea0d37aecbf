/*
** A writer whose files cannot grow, as on a full disk (here the file-size
** limit of its process): each statement is done whole or fails, leaving the
** files as they were before it; the failure is reported with its cause; and
** afterwards the file is sound without a repair and every record whose
** statement succeeded is found by every key.
*/
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "files/tests/fixture.h"
#include "platform/kernel.h"

using namespace ztest;

namespace {

struct Shape {
  const char* what;
  std::string structure;
  int nkeys;
  int reclen;
  long limit; /* bytes a file of the writer may grow to */
  int share;
  int b = 0;  /* the buffered-write switch of the changes */
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

/* The keys text and the record of key value v. */
std::string record_of(const Shape& s, unsigned v, int version) {
  char k1[13];
  std::snprintf(k1, sizeof k1, "%012u", v);
  std::string rec = k1;
  if (s.nkeys >= 2) {
    rec += std::string(30, static_cast<char>('a' + v % 26)) + std::to_string(v);
    rec.resize(42, '-');
    rec += std::string(30, static_cast<char>('A' + (v / 7) % 26)) + std::to_string(v % 1000);
    rec.resize(72, '-');
  }
  rec += "v" + std::to_string(version);
  rec.resize(static_cast<size_t>(s.reclen), '.');
  return rec;
}

std::string keys_of(const Shape& s, const std::string& rec) {
  if (s.nkeys == 1) return rec.substr(0, 12);
  return rec.substr(0, 12) + "|" + rec.substr(12, 30) + "|" + rec.substr(42, 30);
}

/* What the child pid wrote into fd (the read end of its pipe) until it
** ended; the test fails unless it ended with 0. */
void output_of_child(pid_t pid, int fd, std::string* lines) {
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) lines->append(buf, static_cast<size_t>(n));
  close(fd);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

/* The writer: inserts, rewrites and deletes under the size limit until
** well past the first failure; each statement that succeeded goes to fd
** as a line "W rec", "D key" (deleted), failures as "F a/b". */
[[noreturn]] void write_until_full(const Shape& s, const std::string& base, int fd) {
  win::report_file_size_limit();
  rlimit lim{static_cast<rlim_t>(s.limit), static_cast<rlim_t>(s.limit)};
  if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(9);
  FILE* out = fdopen(fd, "w");
  if (!zopen(1, base, s.share, s.structure, s.nkeys, 1024).ok()) _exit(3);
  std::mt19937 rng(1234);
  std::map<unsigned, std::string> live; /* key value -> the record as stored */
  int failures = 0;
  auto note = [&](const Res& r, const std::string& done) {
    if (r.ok()) {
      std::fprintf(out, "%s\n", done.c_str());
      return true;
    }
    std::fprintf(out, "F %d/%d\n", r.a, r.b);
    ++failures;
    return false;
  };
  for (int i = 0; i < 20000 && failures < 300; ++i) {
    const unsigned v = rng() % 100000000u;
    const int what = static_cast<int>(rng() % 10);
    if (what < 2 && !live.empty()) {
      auto it = live.lower_bound(v);
      if (it == live.end()) it = live.begin();
      const std::string old = it->second;
      if (what == 0) {
        if (note(zdel(1, keys_of(s, old), nullptr, s.b), "D " + old.substr(0, 12))) live.erase(it);
      } else {
        /* a rewrite that moves keys 2 and 3 */
        std::string moved = record_of(s, it->first, static_cast<int>(rng() % 1000));
        if (s.nkeys >= 2) moved.replace(12, 3, std::to_string(100 + rng() % 900));
        if (note(zrewrite(1, keys_of(s, old), keys_of(s, moved), moved, s.b), "W " + moved)) it->second = moved;
      }
      continue;
    }
    if (live.count(v)) continue;
    const std::string rec = record_of(s, v, 0);
    if (note(zwrite(1, keys_of(s, rec), rec, s.b), "W " + rec)) live[v] = rec;
  }
  std::fflush(out);
  Res c = zclose(1);
  std::fprintf(out, "C %d/%d\n", c.a, c.b);
  std::fclose(out);
  _exit(0);
}

class FullDisk : public EngineTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(FullDisk, EveryStatementIsWholeOrUndoneAndTheFileStaysSound) {
  const Shape& s = GetParam();
  const std::string base = path("voll");
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(p[0]);
    write_until_full(s, base, p[1]);
  }
  close(p[1]);
  std::string lines;
  ASSERT_NO_FATAL_FAILURE(output_of_child(pid, p[0], &lines));
  std::map<std::string, std::string> committed;
  std::map<std::string, int> failures;
  std::string closed;
  std::istringstream in(lines);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("W ", 0) == 0) committed[l.substr(2, 12)] = l.substr(2);
    else if (l.rfind("D ", 0) == 0) committed.erase(l.substr(2));
    else if (l.rfind("F ", 0) == 0) ++failures[l.substr(2)];
    else if (l.rfind("C ", 0) == 0) closed = l.substr(2);
  }
  ASSERT_FALSE(failures.empty()) << "the limit was reached";
  for (const auto& [why, count] : failures) {
    EXPECT_TRUE(why == "2027/27" || why == "2028/28") << why << " x" << count << ": the cause is the file size";
  }
  EXPECT_EQ(closed, "0/0") << "the file closes cleanly";
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
  ASSERT_TRUE(zopen(1, base, s.share, s.structure, s.nkeys, 1024).ok());
  EXPECT_TRUE(questions_.empty()) << "no repair is offered: " << questions_[0];
  EXPECT_EQ(zcount(1).value, static_cast<int>(committed.size()));
  int wrong = 0;
  for (const auto& [key, rec] : committed) {
    std::string got;
    Res r = zread(1, 1, key, &got);
    if (!r.ok() || got != rec) {
      if (++wrong <= 5) ADD_FAILURE() << key << ": " << r.a << "/" << r.b;
    }
    if (s.nkeys >= 2) {
      Res r2 = zread(1, 2, rec.substr(12, 30), &got);
      if (!r2.ok() && ++wrong <= 5) ADD_FAILURE() << key << " by key 2: " << r2.a << "/" << r2.b;
    }
  }
  EXPECT_EQ(wrong, 0);
  zclose(1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FullDisk,
    ::testing::Values(Shape{"index_first_shared", "80|12\x7f" "1}12|30\x7f" "13}30|30\x7f" "43}30", 3, 80, 96 * 1024, 1},
                      Shape{"data_first_shared", "400|12\x7f" "1}12", 1, 400, 96 * 1024, 1},
                      Shape{"index_first_exclusive", "80|12\x7f" "1}12|30\x7f" "13}30|30\x7f" "43}30", 3, 80, 96 * 1024, 2},
                      Shape{"index_first_single", "80|12\x7f" "1}12|30\x7f" "13}30|30\x7f" "43}30", 3, 80, 96 * 1024, 0},
                      /* each record written when its WRITE returns, into the
                      ** room taken ahead of it while the limit allows (a
                      ** limit above the least room taken at once) */
                      Shape{"data_first_single_switch1", "400|12\x7f" "1}12", 1, 400, 3000 * 1024, 0, 1},
                      Shape{"data_first_exclusive_switch1", "400|12\x7f" "1}12", 1, 400, 3000 * 1024, 2, 1},
                      Shape{"index_first_single_switch1", "80|12\x7f" "1}12|30\x7f" "13}30|30\x7f" "43}30", 3, 80, 96 * 1024, 0, 1}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.what); });

}  // namespace

/* Two programs in shared mode (here the same file under two file numbers,
** each with a handle and record locks of its own): the WRITE of the first
** fails at its record's write, which the file-size limit cuts off after
** some of its bytes. Its record number goes back whole: the bytes the write
** left are taken back (NULs), and no lock of that number stays, so that
** the next WRITE, of the other program, which gets the same number, is
** not refused for a lock nobody needs. The records are as long as records
** can be, so that the data file passes the limit while the index, far
** shorter, is written as ever. */
TEST_F(EngineTest, AFailedWriteInSharedModeGivesItsRecordNumberBackWhole) {
  const std::string base = path("zwei");
  const std::string structure = "32765|12\x7f" "1}12";
  const int L = 32765;
  auto record = [L](const std::string& key, char fill) {
    std::string r = key + std::string(static_cast<size_t>(L) - key.size(), fill);
    return r;
  };
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(p[0]);
    FILE* out = fdopen(p[1], "w");
    auto say = [out](const std::string& what, const Res& r) { std::fprintf(out, "%s %d/%d\n", what.c_str(), r.a, r.b); };
    win::report_file_size_limit();
    say("open 1", zopen(1, base, 1, structure, 1));
    say("open 2", zopen(2, base, 1, structure, 1));
    say("write A", zwrite(1, "00000000000A", record("00000000000A", 'a')));
    /* record 3 begins at 2 * L: the limit lets 100 of its bytes in */
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    const rlim_t hard = lim.rlim_max;
    lim.rlim_cur = static_cast<rlim_t>(2 * L + 100);
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(9);
    say("write B", zwrite(1, "00000000000B", record("00000000000B", 'b')));
    lim.rlim_cur = hard;
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(9);
    /* what the failed write left of record 3 */
    const std::string data = slurp(base);
    const size_t at = 2 * static_cast<size_t>(L);
    std::fprintf(out, "left %s\n",
                 data.size() <= at || data.find_first_not_of('\0', at) == std::string::npos ? "nothing" : "bytes");
    /* a lock of the number that stayed would hold C up for the lock wait
    ** time and refuse it */
    lockwait_sek = 1;
    say("write C", zwrite(2, "00000000000C", record("00000000000C", 'c')));
    say("close 1", zclose(1));
    say("close 2", zclose(2));
    std::fclose(out);
    _exit(0);
  }
  close(p[1]);
  std::string lines;
  ASSERT_NO_FATAL_FAILURE(output_of_child(pid, p[0], &lines));
  EXPECT_EQ(lines,
            "open 1 0/0\nopen 2 0/0\nwrite A 0/0\nwrite B 2027/27\nleft nothing\nwrite C 0/0\nclose 1 0/0\n"
            "close 2 0/0\n");
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
  ASSERT_TRUE(zopen(1, base, 1, structure, 1).ok());
  std::string got;
  EXPECT_TRUE(zread(1, 1, "00000000000A", &got).ok());
  EXPECT_TRUE(got == record("00000000000A", 'a')) << "A as written";
  EXPECT_TRUE(zread(1, 1, "00000000000C", &got).ok());
  EXPECT_TRUE(got == record("00000000000C", 'c')) << "C as written";
  EXPECT_EQ(zread(1, 1, "00000000000B", &got).a, 1051);
  EXPECT_EQ(zcount(1).value, 2);
}
