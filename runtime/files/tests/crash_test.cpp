/* A writer killed with SIGKILL at random points: the files it leaves open
** with the repair offer, and after the repair by reorganisation every record
** that survived in the data file is found by every key. A writer that ends
** normally leaves a sound file. */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>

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

/* Forks a writer running body(ready), which writes a byte to the handle
** ready once it is under way and never returns; the writer's pid after
** that byte came, -1 when it did not come. */
template <class Body>
pid_t fork_writer(Body body) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    body(ready[1]);
    _exit(5);
  }
  close(ready[1]);
  char c = 0;
  const bool under_way = pid > 0 && ::read(ready[0], &c, 1) == 1;
  close(ready[0]);
  return under_way ? pid : -1;
}

/* The live records of the writer's data file (40 bytes, record 1 the
** file's own): every record whose bytes are not all NUL. A kill can land
** in the middle of the copy of a record into the file (between two stores
** of the copy, or between the pages of a write), leaving it half-written:
** the repair keeps such a record as it finds it (a delete half done
** leaves NULs in front of the old bytes), and a last record cut short
** padded with blanks, so both count as live here too. */
std::multiset<std::string> surviving(const std::string& base) {
  std::string data = slurp(base);
  std::multiset<std::string> live;
  for (size_t off = 40; off < data.size(); off += 40) {
    std::string r = data.substr(off, 40);
    r.resize(40, ' ');
    if (r != std::string(40, '\0')) live.insert(r);
  }
  return live;
}

}  // namespace

class Crash : public EngineTest {
 protected:
  /* A single-user file that a program left without closing it: its header
  ** marks it, and the open asks once and repairs it when the user agrees. */
  void reopen_repaired(const std::string& base) {
    EXPECT_NE(slurp(base + ".zol").find("\r\n1N\r\n"), std::string::npos);
    answer_ = 74;
    questions_.clear();
    Res r = zopen(1, base, 0, "", 2, 512, 1, false);
    answer_ = 78;
    ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
    EXPECT_EQ(questions_.size(), 1u);
  }
};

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

    /* repaired: every record that survived is found by every key */
    std::multiset<std::string> live = surviving(base);
    answer_ = 74;
    r = zopen(1, base, share, "", 2, 512, 1, false);
    answer_ = 78;
    ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
    /* a record a delete left half done begins with NULs: the test's calls
    ** pass keys and records as C texts, so it is counted, not asked for */
    std::multiset<std::string> askable;
    for (const std::string& rec : live) {
      if (rec[0] == 0) continue;
      askable.insert(rec);
      std::string got;
      ASSERT_TRUE(zread(1, 1, rec.substr(0, 12), &got).ok()) << rec;
      EXPECT_EQ(got, rec);
    }
    std::multiset<std::string> by_key2;
    std::string got;
    for (Res x = zstart(1, 2, std::string(8, ' '), &got); x.ok(); x = znext(1, 2, &got)) {
      if (!got.empty()) by_key2.insert(got);
    }
    EXPECT_EQ(by_key2, askable);
    EXPECT_EQ(zcount(1).value, static_cast<int>(live.size()));
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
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

namespace {

/* 20-byte records of the unseen-file tests: key 1 in columns 1-6, key 2 in
** columns 7-10. */
const std::string kUnseenSt = "20|6\x7f" "1}6|4\x7f" "7}4";

std::string unseen_key1(int i) {
  char k[8];
  std::snprintf(k, sizeof k, "%06d", i);
  return k;
}
/* Key 2 cycles through seven values, or (set) ascends with the records,
** ten to a value, so that the trees of a new file are built from the
** bottom up while the writes last. */
bool g_key2_ascending = false;

std::string unseen_key2(int i) {
  char k[8];
  std::snprintf(k, sizeof k, "%04d", g_key2_ascending ? i / 10 % 10000 : i % 7);
  return k;
}
std::string unseen_record(int i, char fill = '.') {
  return unseen_key1(i) + unseen_key2(i) + std::string(10, fill);
}
Res unseen_write(int n, int i, char fill = '.') {
  return zwrite(n, unseen_key1(i) + "|" + unseen_key2(i), unseen_record(i, fill));
}

}  // namespace

/* Files that nobody sees until their writer syncs them (a load into a
** folder of its own): the records that WRITEs append are gathered, yet
** every other use of the file sees them, a deleted record's number taken
** again breaks the run, and after the close the file is sound and closed
** cleanly, its records where they belong. */
TEST_F(Crash, UnseenFilesGatherRecordsThatEveryOtherUseSees) {
  for (const bool ascending : {false, true}) {
    SCOPED_TRACE(ascending ? "keys in order" : "key 2 out of order");
    g_key2_ascending = ascending;
    const std::string base = path(ascending ? "unseen2" : "unseen");
    zt::bt_unseen_files = 1;
    ASSERT_TRUE(zopen(1, base, 0, kUnseenSt, 2, 512).ok());
    const int count = 30000; /* 600 kB of records: more than one gathering */
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(unseen_write(1, i).ok()) << i;
      if (i == 1000) {
        /* a READ, a REWRITE and a DELETE in the middle of the run */
        std::string r;
        ASSERT_TRUE(zread(1, 1, unseen_key1(999), &r).ok());
        EXPECT_EQ(r, unseen_record(999));
        ASSERT_TRUE(zrewrite(1, unseen_key1(500) + "|" + unseen_key2(500), unseen_key1(500) + "|" + unseen_key2(500),
                             unseen_record(500, 'r'))
                        .ok());
        ASSERT_TRUE(zdel(1, unseen_key1(700) + "|" + unseen_key2(700)).ok());
      }
    }
    EXPECT_EQ(zcount(1).value, count - 1);
    std::string r;
    ASSERT_TRUE(zread(1, 2, unseen_key2(count), &r).ok());
    ASSERT_TRUE(zclose(1).ok());
    zt::bt_unseen_files = 0;

    /* closed cleanly, sound, every record read back from the file */
    EXPECT_NE(slurp(base + ".zol").find("\r\n0N\r\n"), std::string::npos);
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    questions_.clear();
    ASSERT_TRUE(zopen(1, base, 0, "", 2, 512, 1, false).ok());
    EXPECT_TRUE(questions_.empty());
    int seen = 0;
    for (Res x = zstart(1, 1, std::string(6, ' '), &r); x.ok(); x = znext(1, 1, &r)) {
      ++seen;
      const int i = std::atoi(r.substr(0, 6).c_str());
      EXPECT_EQ(r, unseen_record(i, i == 500 ? 'r' : '.')) << i;
      EXPECT_NE(i, 700);
    }
    EXPECT_EQ(seen, count - 1);
    ASSERT_TRUE(zclose(1).ok());
  }
  g_key2_ascending = false;
}

/* A writer of unseen files killed half-way leaves a file marked as not
** closed cleanly; its repair finds every record that reached the data
** file: whether the trees took the entries one by one (key 2 out of order)
** or were being built from the bottom up (every key in order). */
TEST_F(Crash, KilledWriterOfUnseenFilesLeavesTheRepairOffer) {
  for (const bool ascending : {false, true}) {
    SCOPED_TRACE(ascending ? "keys in order" : "key 2 out of order");
    g_key2_ascending = ascending;
    const std::string base = path(ascending ? "unseenkill2" : "unseenkill");
    const pid_t pid = fork_writer([&](int ready) {
      zt::bt_unseen_files = 1;
      if (!zopen(1, base, 0, kUnseenSt, 2, 512).ok()) _exit(2);
      for (int i = 1;; ++i) {
        if (!unseen_write(1, i).ok()) _exit(3);
        if (i == 20000 && ::write(ready, "w", 1) != 1) _exit(4);
      }
    });
    ASSERT_GT(pid, 0); /* the writer is under way */
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st));
    ASSERT_NO_FATAL_FAILURE(reopen_repaired(base));
    /* the records that reached the file: at least those of the first
    ** gatherings, each whole and found by its key, but the one the kill
    ** cut in the middle of a write: the last of the data file, which the
    ** repair takes as far as it got, padded with blanks */
    const int live = zcount(1).value;
    EXPECT_GE(live, 10000);
    std::string rec, cut;
    int seen = 0;
    for (Res x = zstart(1, 1, std::string(6, ' '), &rec); x.ok(); x = znext(1, 1, &rec)) {
      ++seen;
      EXPECT_TRUE(cut.empty()) << "a record after the cut one: " << rec;
      const std::string whole = unseen_record(std::atoi(rec.substr(0, 6).c_str()));
      if (rec == whole) continue;
      const size_t got = rec.find_last_not_of(' ') + 1;
      EXPECT_TRUE(got < whole.size() && rec.compare(0, got, whole, 0, got) == 0) << rec << " for " << whole;
      cut = rec;
    }
    EXPECT_EQ(seen, live);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
  }
  g_key2_ascending = false;
}

/* A run of WRITEs with the buffered-write switch at 0 gathers its records
** outside shared mode; every other call on the file, a WRITE with the
** switch at 1 again and the close hand them to the data file. In shared
** mode each record is in the data file when its WRITE returns, whatever
** the switch, since other programs read it. */
TEST_F(Crash, SwitchZeroGathersRecordsUntilTheFileIsUsedOtherwise) {
  const int L = 20;
  auto in_data = [&](const std::string& base, int i) {
    /* record number i + 1 (record 1 holds the file's own number) */
    const std::string data = slurp(base);
    const size_t off = static_cast<size_t>(i) * L;
    return data.size() >= off + L && data.substr(off, L) == unseen_record(i);
  };
  struct Case {
    const char* name;
    int share;
    bool gathers;
  };
  for (const Case& c : {Case{"single", 0, true}, Case{"exclusive", 2, true}, Case{"shared", 1, false}}) {
    SCOPED_TRACE(c.name);
    const std::string base = path(std::string("switch") + c.name);
    ASSERT_TRUE(zopen(1, base, c.share, kUnseenSt, 2, 512).ok());
    for (int i = 1; i <= 100; ++i) ASSERT_TRUE(zwrite(1, unseen_key1(i) + "|" + unseen_key2(i), unseen_record(i), 0).ok());
    EXPECT_EQ(in_data(base, 100), !c.gathers);
    /* a WRITE with the switch raised: the run before it is in the file */
    ASSERT_TRUE(zwrite(1, unseen_key1(101) + "|" + unseen_key2(101), unseen_record(101), 1).ok());
    for (int i = 1; i <= 101; ++i) ASSERT_TRUE(in_data(base, i)) << i;
    /* a read in the middle of a run sees the records of the run */
    for (int i = 102; i <= 200; ++i) ASSERT_TRUE(zwrite(1, unseen_key1(i) + "|" + unseen_key2(i), unseen_record(i), 0).ok());
    std::string r;
    ASSERT_TRUE(zread(1, 1, unseen_key1(150), &r).ok());
    EXPECT_EQ(r, unseen_record(150));
    EXPECT_TRUE(in_data(base, 200));
    /* a deleted record's number taken again by the run, then the close */
    ASSERT_TRUE(zdel(1, unseen_key1(160) + "|" + unseen_key2(160), nullptr, 0).ok());
    for (int i = 201; i <= 300; ++i) ASSERT_TRUE(zwrite(1, unseen_key1(i) + "|" + unseen_key2(i), unseen_record(i), 0).ok());
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    ASSERT_TRUE(zopen(1, base, c.share, "", 2, 512).ok());
    int seen = 0;
    for (Res x = zstart(1, 1, std::string(6, ' '), &r); x.ok(); x = znext(1, 1, &r)) {
      ++seen;
      const int i = std::atoi(r.substr(0, 6).c_str());
      EXPECT_EQ(r, unseen_record(i));
      EXPECT_NE(i, 160);
    }
    EXPECT_EQ(seen, 299);
    ASSERT_TRUE(zclose(1).ok());
  }
}

/* A program killed in a run of WRITEs with the switch at 0 loses at most
** the records gathered since the file was last used otherwise: what it
** wrote before it raised the switch is found after the repair, every record
** whole, the file sound. One that ends through exit() without closing the
** file keeps every record. */
TEST_F(Crash, KilledInARunWithTheSwitchAtZeroKeepsWhatWentBefore) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "exit without close");
    const std::string base = path(killed ? "switchkill" : "switchexit");
    const pid_t pid = fork_writer([&](int ready) {
      if (!zopen(1, base, 0, kUnseenSt, 2, 512).ok()) _exit(2);
      for (int i = 1;; ++i) {
        /* 5000 records in a run, the last with the switch raised again */
        const int b = i == 5000 ? 1 : 0;
        if (!zwrite(1, unseen_key1(i) + "|" + unseen_key2(i), unseen_record(i), b).ok()) _exit(3);
        if (i == 5000 && ::write(ready, "w", 1) != 1) _exit(4);
        if (!killed && i == 9000) std::exit(0);
      }
    });
    ASSERT_GT(pid, 0); /* the first run is written */
    if (killed) kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    if (killed) ASSERT_TRUE(WIFSIGNALED(st));
    else ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    ASSERT_NO_FATAL_FAILURE(reopen_repaired(base));
    const int live = zcount(1).value;
    if (killed) EXPECT_GE(live, 5000);
    else EXPECT_EQ(live, 9000);
    std::string rec;
    int seen = 0, expected = 1;
    for (Res x = zstart(1, 1, std::string(6, ' '), &rec); x.ok(); x = znext(1, 1, &rec)) {
      ++seen;
      /* no gaps: the records reach the file in the order they were written */
      EXPECT_EQ(rec, unseen_record(expected++));
    }
    EXPECT_EQ(seen, live);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
  }
}

namespace {

/* 200-byte records of the kill tests of WRITE with the switch at 1: key 1
** in columns 1-6, key 2 in columns 7-10, so that the data file passes the
** size from which the system layer writes into its map of the file after
** some 5000 records. */
const std::string kKillSt = "200|6\x7f" "1}6|4\x7f" "7}4";

std::string kill_record(int i) { return unseen_key1(i) + unseen_key2(i) + std::string(190, static_cast<char>('a' + i % 26)); }
std::string kill_keys(int i) { return unseen_key1(i) + "|" + unseen_key2(i); }

/* The writer of those tests: WRITEs of records 1, 2, ... with the switch
** at 1 (as a generated program runs them), every seventh step also a
** DELETE of the record four before (with the switch at 1); for each WRITE
** "W i" to the handle out once it returned, for each DELETE "D i" before
** it begins. Never returns. */
[[noreturn]] void write_and_tell(const std::string& base, int share, int out) {
  if (!zopen(1, base, share, kKillSt, 2, 512).ok()) _exit(2);
  char line[32];
  for (int i = 1;; ++i) {
    if (!zwrite(1, kill_keys(i), kill_record(i), 1).ok()) _exit(3);
    int n = std::snprintf(line, sizeof line, "W %d\n", i);
    if (::write(out, line, static_cast<size_t>(n)) != n) _exit(4);
    if (i % 7 == 0) {
      n = std::snprintf(line, sizeof line, "D %d\n", i - 4);
      if (::write(out, line, static_cast<size_t>(n)) != n) _exit(4);
      if (!zdel(1, kill_keys(i - 4), nullptr, 1).ok()) _exit(5);
    }
  }
}

}  // namespace

/* A program killed (SIGKILL) right after a WRITE with the switch at 1
** returned, at a random point: the repair at the next open finds every
** record whose WRITE returned, whole, by both keys, none whose DELETE
** returned, at most one more (the WRITE the kill interrupted), and the
** file is sound. In single-user and exclusive mode, where the records go
** into the room the engine takes ahead at the end of the data file, small
** files and those beyond the size the system layer maps. */
TEST_F(Crash, EveryWriteThatReturnedSurvivesAKill) {
  std::mt19937 rng(20261218u + static_cast<unsigned>(getpid()));
  for (int round = 0; round < 8; ++round) {
    const int share = round % 4 == 3 ? 2 : 0;
    /* the kill after this many lines: in the first 5000 records or beyond */
    const int lines = 1 + static_cast<int>(rng() % (round % 2 ? 4000u : 20000u));
    SCOPED_TRACE("round " + std::to_string(round) + " share " + std::to_string(share) + " kill after line " +
                 std::to_string(lines));
    const std::string base = path("wkill" + std::to_string(round));
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(p[0]);
      write_and_tell(base, share, p[1]);
    }
    ASSERT_GT(pid, 0);
    close(p[1]);
    FILE* in = fdopen(p[0], "r");
    ASSERT_NE(in, nullptr);
    /* the lines up to the kill, then those the writer wrote before it died */
    std::vector<std::string> told;
    char buf[64];
    while (static_cast<int>(told.size()) < lines && std::fgets(buf, sizeof buf, in)) told.emplace_back(buf);
    kill(pid, SIGKILL);
    while (std::fgets(buf, sizeof buf, in)) told.emplace_back(buf);
    std::fclose(in);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(st)) << "the writer ended on its own: " << st;
    ASSERT_GE(static_cast<int>(told.size()), lines);

    /* live: written and not deleted; maybe: a DELETE the kill may have
    ** cut short (the last line) */
    std::set<int> live, gone;
    int maybe = 0;
    for (size_t j = 0; j < told.size(); ++j) {
      const int i = std::atoi(told[j].c_str() + 2);
      if (told[j][0] == 'W') {
        live.insert(i);
      } else {
        live.erase(i);
        if (j + 1 == told.size()) maybe = i;
        else gone.insert(i);
      }
    }
    ASSERT_NO_FATAL_FAILURE(reopen_repaired(base));
    int wrong = 0;
    for (int i : live) {
      std::string got;
      const Res r = zread(1, 1, unseen_key1(i), &got);
      if ((!r.ok() || got != kill_record(i)) && ++wrong <= 5) ADD_FAILURE() << "record " << i << ": " << r.a << "/" << r.b;
    }
    for (int i : gone) {
      std::string got;
      if (zread(1, 1, unseen_key1(i), &got).ok() && ++wrong <= 5) ADD_FAILURE() << "deleted record " << i << " is back";
    }
    EXPECT_EQ(wrong, 0);
    const int extra = zcount(1).value - static_cast<int>(live.size());
    EXPECT_TRUE(extra == 0 || extra == 1) << extra << " records more than the WRITEs that returned (maybe " << maybe << ")";
    /* by key 2 as well: every record once */
    std::string rec;
    int by_key2 = 0;
    for (Res x = zstart(1, 2, std::string(4, ' '), &rec); x.ok(); x = znext(1, 2, &rec)) ++by_key2;
    EXPECT_EQ(by_key2, zcount(1).value);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
  }
}

/* WRITEs with the switch at 1 in single-user and exclusive mode, with
** READs, REWRITEs and DELETEs between them and a reorganisation in the
** middle: every call sees the records, and after the close the data file
** holds its records and nothing more (the room taken ahead is given back),
** the file sound and closed cleanly. */
TEST_F(Crash, RoomAheadIsGivenBackAtTheClose) {
  for (const int share : {0, 2}) {
    SCOPED_TRACE("share " + std::to_string(share));
    const std::string base = path("room" + std::to_string(share));
    ASSERT_TRUE(zopen(1, base, share, kKillSt, 2, 512).ok());
    const int count = 9000; /* 1.8 MB: beyond the size the system layer maps */
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(zwrite(1, kill_keys(i), kill_record(i), 1).ok()) << i;
      if (i % 1000 == 0) {
        std::string r;
        ASSERT_TRUE(zread(1, 1, unseen_key1(i - 1), &r).ok()) << i;
        EXPECT_EQ(r, kill_record(i - 1));
        std::string changed = kill_record(i - 2);
        changed.back() = '!';
        ASSERT_TRUE(zrewrite(1, kill_keys(i - 2), kill_keys(i - 2), changed, 1).ok()) << i;
        ASSERT_TRUE(zdel(1, kill_keys(i - 3), nullptr, 1).ok()) << i;
      }
      if (i == 5000) {
        /* the rebuild: the records alone are copied */
        const Res r = call('E', 1, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
        ASSERT_TRUE(r.ok()) << r.a << "/" << r.b;
      }
    }
    ASSERT_TRUE(zclose(1).ok());
    const std::string data = slurp(base);
    ASSERT_GE(data.size(), 11u);
    const long highest = std::atol(data.substr(0, 11).c_str());
    EXPECT_EQ(static_cast<long>(data.size()), highest * 200) << "the data file ends with its last record";
    EXPECT_EQ(data.find(std::string(200, '\0'), data.size() - 200), std::string::npos);
    EXPECT_NE(slurp(base + ".zol").find("\r\n0N\r\n"), std::string::npos);
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
    ASSERT_TRUE(zopen(1, base, 0, "", 2, 512).ok());
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(zcount(1).value, count - count / 1000);
    std::string r;
    ASSERT_TRUE(zread(1, 1, unseen_key1(count - 2), &r).ok());
    EXPECT_EQ(r.back(), '!');
    EXPECT_FALSE(zread(1, 1, unseen_key1(count - 3), &r).ok());
    ASSERT_TRUE(zclose(1).ok());
  }
}
