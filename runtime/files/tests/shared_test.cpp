/* Shared mode between processes: user count, visibility of changes, the
** wait for a locked record with its notice, the change check of a record
** that another program changed, and concurrent writers. Every process opens
** its own handles (the fork comes before any open: locks belong to open
** file descriptions, which a fork would share). */
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "files/tests/fixture.h"
#include "platform/kernel.h"
#include "testsupport/stderr_watch.h"

using namespace ztest;

namespace {

const std::string kSt = "20|6\x7f" "1}6|4\x7f" "7}4";

std::string rec(const std::string& k1, const std::string& k2, const std::string& rest = "..........") {
  return k1 + k2 + rest;
}

/* A second program: runs body in a child process; the pipes let parent and
** child wait for each other. */
struct Peer {
  int to_child[2], to_parent[2];
  pid_t pid = -1;
  void start(const std::function<int(Peer&)>& body) {
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      zolm_test_program_init(1000);
      int rc = body(*this);
      _exit(rc);
    }
  }
  void tell_parent() { (void)!::write(to_parent[1], "x", 1); }
  void wait_parent() {
    char c;
    (void)!::read(to_child[0], &c, 1);
  }
  void tell_child() { (void)!::write(to_child[1], "x", 1); }
  void wait_child() {
    char c;
    (void)!::read(to_parent[0], &c, 1);
  }
  int finish() {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 100;
  }
};

}  // namespace

/* Files from `bytes` on are read through a map while it lives. */
struct MapFrom {
  int64_t saved = win::map_minimum_bytes;
  explicit MapFrom(int64_t bytes) { win::map_minimum_bytes = bytes; }
  ~MapFrom() { win::map_minimum_bytes = saved; }
};

class Shared : public EngineTest {
 protected:
  void reader_never_gets_a_record_under_a_key_it_does_not_have();
  void make() {
    ASSERT_TRUE(zopen(1, path("s"), 0, kSt, 2).ok());
    for (const char* k : {"aaa001", "aaa002", "aaa003"}) {
      std::string k2 = std::string("z") + k[5] + "zz";
      ASSERT_TRUE(zwrite(1, std::string(k) + "|" + k2, rec(k, k2)).ok());
    }
    ASSERT_TRUE(zclose(1).ok());
  }
};

TEST_F(Shared, TwoProgramsSeeEachOtherAndCountAsTwoUsers) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    p.tell_parent();
    p.wait_parent();  // the parent counted the users
    if (!zwrite(1, "bbb001|b1bb", rec("bbb001", "b1bb")).ok()) return 2;
    p.tell_parent();
    p.wait_parent();  // the parent changed aaa002
    std::string r;
    if (!zread(1, 1, "aaa002", &r).ok() || r != rec("aaa002", "y2yy", "parent....")) return 3;
    if (zcount(1).value != 4) return 4;
    return zclose(1).ok() ? 0 : 5;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  EXPECT_EQ(zusers(1).value, 2);
  peer.tell_child();
  peer.wait_child();
  std::string r;
  ASSERT_TRUE(zread(1, 1, "bbb001", &r).ok());
  EXPECT_EQ(r, rec("bbb001", "b1bb"));
  EXPECT_EQ(zcount(1).value, 4);
  ASSERT_TRUE(zrewrite(1, "aaa002|z2zz", "aaa002|y2yy", rec("aaa002", "y2yy", "parent....")).ok());
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  EXPECT_EQ(zusers(1).value, 1);
  /* while two programs had changed it the header counted both; now none */
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("s.zol")).find("\r\n0N\r\n"), std::string::npos);
  EXPECT_EQ(check(path("s")), 0);
}

TEST_F(Shared, LockedRecordIsAwaitedWithANotice) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    if (!znounlock(1).ok() && zread(1, 1, "aaa002").a != 0) return 2;
    if (!zread(1, 1, "aaa002").ok()) return 3;  // kept locked (NOUNLOCK)
    p.tell_parent();
    p.wait_parent();  // the parent's notice shows that it waits
    zunlock(1);
    p.wait_parent();
    return zclose(1).ok() ? 0 : 4;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  lockwait_sek = 1;
  lockmess_fl = 0;
  Res x = zread(1, 1, "aaa002");
  EXPECT_EQ(x.a, 1901);  // one attempt, then failure
  lockmess_fl = 1;
  zolm_test::StderrWatch watch(" ist gesperrt seit ", [&] { peer.tell_child(); });
  std::string r;
  x = zread(1, 1, "aaa002", &r);
  std::string err = watch.finish();
  EXPECT_TRUE(x.ok()) << x.a << "/" << x.b;
  EXPECT_EQ(r, rec("aaa002", "z2zz"));
  /* The notice counts the seconds waited (1 on an idle machine, more on a
  ** busy one). */
  const std::string notice = "Datensatz in " + path("s") + " ist gesperrt seit ";
  size_t at = err.find(notice);
  ASSERT_NE(at, std::string::npos) << err;
  size_t digits = at + notice.size();
  EXPECT_GE(std::atoi(err.c_str() + digits), 1) << err;
  EXPECT_NE(err.find(" Sek. Abbruch mit HOME/Pos1.", digits), std::string::npos) << err;
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
}

/* The change check of WRITE, as the record statements do it: the record as
** read is kept; before the rewrite it is read again under its lock (hold
** lock on) and compared. */
TEST_F(Shared, RecordChangedByAnotherProgramIsRefused) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    p.wait_parent();  // the parent has read aaa003
    if (!zrewrite(1, "aaa003|z3zz", "aaa003|z3zz", rec("aaa003", "z3zz", "other.....")).ok()) return 2;
    p.tell_parent();
    return zclose(1).ok() ? 0 : 3;
  });
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  std::string copy;
  ASSERT_TRUE(zread(1, 1, "aaa003", &copy).ok());
  peer.tell_child();
  peer.wait_child();
  auto write_checked = [&](const std::string& record) -> Res {
    holdlock[1] = 1;
    std::string stored;
    Res x = zread(1, 1, "aaa003", &stored, nullptr, 2);
    holdlock[1] = 0;
    if (!x.ok()) return x;
    if (stored != copy) {
      zunlock(1);
      return Res{1065, 926, 0};
    }
    return zrewrite(1, "aaa003|z3zz", "aaa003|z3zz", record);
  };
  Res x = write_checked(rec("aaa003", "z3zz", "mine......"));
  EXPECT_EQ(x.a * 1000 + x.b, 1065 * 1000 + 926);
  std::string now;
  ASSERT_TRUE(zread(1, 1, "aaa003", &now).ok());
  EXPECT_EQ(now, rec("aaa003", "z3zz", "other....."));
  copy = now;
  EXPECT_TRUE(write_checked(rec("aaa003", "z3zz", "mine......")).ok());
  EXPECT_EQ(peer.finish(), 0);
}

/* Which record locks a program keeps: after NOUNLOCK every record read stays
** locked until UNLOCK; READ in mode 3 keeps its record locked even while
** records are unlocked after each read. The other program probes with one
** attempt (lock-message switch 0) and answers one byte per record. A wait
** for a record the other program holds ends with 1901 at the abort key. */
TEST_F(Shared, RecordLocksKeptAfterNoUnlockAndModeThreeAndTheAbortKey) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    lockmess_fl = 0;
    auto probe = [&](const char* key) {
      Res x = zread(1, 1, key);
      char c = x.ok() ? 'f' : x.a == 1901 ? 'L' : '?';
      (void)!::write(p.to_parent[1], &c, 1);
    };
    for (int phase = 0; phase < 3; ++phase) {
      p.wait_parent();
      if (phase < 2) {
        probe("aaa001");
        probe("aaa002");
      } else {
        probe("aaa003");
      }
    }
    p.wait_parent();
    znounlock(1);
    if (!zread(1, 1, "aaa002").ok()) return 2;
    p.tell_parent();
    p.wait_parent();
    zunlock(1);
    return zclose(1).ok() ? 0 : 3;
  });
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  auto answers = [&](int n) {
    std::string got;
    for (int i = 0; i < n; ++i) {
      char c = 0;
      if (::read(peer.to_parent[0], &c, 1) != 1) break;
      got += c;
    }
    return got;
  };
  znounlock(1);
  ASSERT_TRUE(zread(1, 1, "aaa001").ok());
  ASSERT_TRUE(zread(1, 1, "aaa002").ok());
  peer.tell_child();
  EXPECT_EQ(answers(2), "LL");
  zunlock(1);
  peer.tell_child();
  EXPECT_EQ(answers(2), "ff");
  ASSERT_TRUE(zread(1, 1, "aaa003", nullptr, nullptr, 3).ok());
  peer.tell_child();
  EXPECT_EQ(answers(1), "L");

  peer.tell_child();
  peer.wait_child();  // the other program holds aaa002
  lockwait_sek = 1;
  abbruch_taste = 27;
  __puff3(1, "\x1b");
  testing::internal::CaptureStderr();
  Res x = zread(1, 1, "aaa002");
  std::string err = testing::internal::GetCapturedStderr();
  abbruch_taste = 1071;
  EXPECT_EQ(x.a, 1901);
  EXPECT_NE(err.find(" Sek. Abbruch mit ESC."), std::string::npos) << err;
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
}

/* An index block that another program keeps locked: after the third time
** the lock wait runs out the user is asked whether to try again. A refused
** read fails; a refused change is asked about once more, and refused again
** it marks the file in the header, so that the next open offers the repair. */
TEST_F(Shared, IndexBlockHeldTooLongAsksWhetherToRetry) {
  make();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  int other = __dopen_sh(0, path("s.i1").c_str(), 'r', 1, 0);  // a program that hangs
  ASSERT_GE(other, 0);
  ASSERT_EQ(win::lock_range(other, 1024, 1024), 0);  // the root of key 1
  lockwait_sek = 1;
  const std::string locked = "Datensatz in Indexdatei " + path("s") + ".I1 ist gesperrt. |Zugriff erneut versuchen ?";

  testing::internal::CaptureStderr();
  Res x = zread(1, 1, "aaa001");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(x.b, 0);
  EXPECT_EQ(x.a, 2000 + x.b);
  EXPECT_EQ(questions_, std::vector<std::string>{"READ: " + locked});
  EXPECT_NE(err.find("glicherweise defekt. Bitte RETURN dr"), std::string::npos) << err;

  questions_.clear();
  testing::internal::CaptureStderr();
  x = zwrite(1, "bbb001|b1bb", rec("bbb001", "b1bb"));
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(x.b, 0);
  EXPECT_EQ(x.a, 2000 + x.b);
  EXPECT_EQ(questions_, (std::vector<std::string>{"INSERT: " + locked, "|Zugriff erneut versuchen ?"}));
  EXPECT_NE(err.find("Indexdatei wird defekt, falls kein erneuter Zugriffsversuch unternommen wird"),
            std::string::npos)
      << err;
  __dclose(other);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("s.zol")).find("\r\n1N\r\n"), std::string::npos);
}

/* A program whose wait for an index block dispatches its window messages
** may run a macro that works on another file meanwhile: that engine call
** has a call of its own, so the waiting READ goes on with its own file,
** key and buffers when it gets the block and returns its own record. The
** other file has keys of other lengths, so that a READ going on with the
** other call's key could not find the record. */
namespace {
int g_other_fd = -1;
bool g_pumped = false;
std::string g_nested_record;
Res g_nested;
int nested_call_while_waiting() {
  if (g_pumped) return 0;
  g_pumped = true;
  g_nested = zread(2, 1, "tt0002", &g_nested_record);
  __dclose(g_other_fd); /* the program that held the block ends */
  g_other_fd = -1;
  return 0;
}
}  // namespace

TEST_F(Shared, ACallMadeWhileAReadWaitsForABlockLeavesTheReadItsOwnFile) {
  make();
  const std::string kOther = "14|6\x7f" "1}6|8\x7f" "7}8";
  ASSERT_TRUE(zopen(2, path("t"), 0, kOther, 2).ok());
  for (const char* k : {"tt0001", "tt0002"})
    ASSERT_TRUE(zwrite(2, std::string(k) + "|" + k + "xy", std::string(k) + k + "xy").ok());
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  g_other_fd = __dopen_sh(0, path("s.i1").c_str(), 'r', 1, 0);  // a program that holds the root of key 1
  ASSERT_GE(g_other_fd, 0);
  ASSERT_EQ(win::lock_range(g_other_fd, 1024, 1024), 0);
  lockwait_sek = 60;
  const auto saved = zolm::file_screen.pumpen;
  zolm::file_screen.pumpen = nested_call_while_waiting;
  std::string got;
  const Res x = zread(1, 1, "aaa002", &got);
  zolm::file_screen.pumpen = saved;
  ASSERT_TRUE(g_pumped) << "the read did not wait for the block";
  EXPECT_TRUE(g_nested.ok()) << g_nested.a << "/" << g_nested.b;
  EXPECT_EQ(g_nested_record, "tt0002tt0002xy");
  EXPECT_TRUE(x.ok()) << x.a << "/" << x.b;
  EXPECT_EQ(got, rec("aaa002", "z2zz"));
  ASSERT_TRUE(zclose(1).ok());
  ASSERT_TRUE(zclose(2).ok());
}

/* A NEXT that waits for the record of the following entry while the other
** program changes the leaf: the step is taken again from the old position,
** so the record the other program deleted is not returned and the entry it
** inserted before it is not skipped. */
TEST_F(Shared, StepRepeatedWhenTheLeafChangedDuringTheWait) {
  ASSERT_TRUE(zopen(1, path("s"), 0, kSt, 2).ok());
  for (const char* k : {"aaa010", "aaa020", "aaa030", "aaa040"}) {
    std::string k2 = std::string("z") + k[4] + "zz";
    ASSERT_TRUE(zwrite(1, std::string(k) + "|" + k2, rec(k, k2)).ok());
  }
  ASSERT_TRUE(zclose(1).ok());
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    znounlock(1);
    if (!zread(1, 1, "aaa020").ok()) return 2;  // held until the unlock below
    p.tell_parent();
    p.wait_parent();  // the parent's notice shows that it waits for aaa020
    if (!zwrite(1, "aaa015|z1zz", rec("aaa015", "z1zz", "inserted..")).ok()) return 3;
    if (!zdel(1, "aaa020|z2zz").ok()) return 4;
    zunlock(1);
    p.wait_parent();
    return zclose(1).ok() ? 0 : 5;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  lockwait_sek = 1;
  std::string r, k;
  ASSERT_TRUE(zstart(1, 1, "aaa010", &r).ok());
  zolm_test::StderrWatch watch(" ist gesperrt seit ", [&] { peer.tell_child(); });
  Res x = znext(1, 1, &r, &k);
  std::string err = watch.finish();
  EXPECT_NE(err.find(" ist gesperrt seit "), std::string::npos) << err;
  ASSERT_TRUE(x.ok()) << x.a << "/" << x.b;
  EXPECT_EQ(k, "aaa015");
  EXPECT_EQ(r, rec("aaa015", "z1zz", "inserted.."));
  ASSERT_TRUE(znext(1, 1, &r, &k).ok());
  EXPECT_EQ(k, "aaa030");
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_EQ(check(path("s")), 0);
}

/* A program that changed the file and still has it open leaves the header
** counter raised; a second program opening it in shared mode sees that the
** file is in use (the trial exclusive open fails) and opens it normally. */
TEST_F(Shared, FileChangedByAProgramStillRunningOpensWithoutTheRepairOffer) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    if (!zwrite(1, "ccc001|c1cc", rec("ccc001", "c1cc")).ok()) return 2;
    p.tell_parent();
    p.wait_parent();
    return zclose(1).ok() ? 0 : 3;
  });
  peer.wait_child();
  EXPECT_NE(slurp(path("s.zol")).find("\r\n1N\r\n"), std::string::npos);
  questions_.clear();
  Res x = zopen(1, path("s"), 1, kSt, 2);
  ASSERT_TRUE(x.ok()) << x.a << "/" << x.b;
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(zusers(1).value, 2);
  std::string r;
  ASSERT_TRUE(zread(1, 1, "ccc001", &r).ok());
  EXPECT_EQ(r, rec("ccc001", "c1cc"));
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("s.zol")).find("\r\n0N\r\n"), std::string::npos);
}

TEST_F(Shared, ConcurrentWritersKeepTheFileSound) {
  make();
  const int per = 400;
  auto writer = [&](char tag, int from) {
    for (int i = 0; i < per; ++i) {
      char k1[7], k2[5];
      std::snprintf(k1, sizeof k1, "%c%05d", tag, (i * 37 + from) % 100000);
      std::snprintf(k2, sizeof k2, "%04d", (i * 13) % 500);
      Res x = zwrite(1, std::string(k1) + "|" + k2, rec(k1, k2));
      if (!x.ok()) return x.a;
      if (i % 5 == 4) {
        std::snprintf(k1, sizeof k1, "%c%05d", tag, ((i - 2) * 37 + from) % 100000);
        std::snprintf(k2, sizeof k2, "%04d", ((i - 2) * 13) % 500);
        x = zdel(1, std::string(k1) + "|" + k2);
        if (!x.ok()) return x.a;
      }
    }
    return 0;
  };
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    p.tell_parent();
    p.wait_parent();
    int rc = writer('q', 7);
    zclose(1);
    return rc == 0 ? 0 : 2;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  peer.tell_child();
  EXPECT_EQ(writer('p', 3), 0);
  EXPECT_EQ(peer.finish(), 0);
  EXPECT_EQ(zcount(1).value, 3 + 2 * (per - per / 5));
  ASSERT_TRUE(zclose(1).ok());
  std::string out;
  EXPECT_EQ(check(path("s"), &out), 0) << out;
}

/* A reader in shared mode that reads by key and scans by both keys while
** another program deletes records and writes others (whose record numbers
** come back from the free list): every record it gets carries the key it
** was found under, so no record is ever taken from an entry that moved or
** vanished meanwhile. A step whose leaf changed finds its place again from
** the root without holding that leaf, so the writer, which holds the upper
** blocks and waits for the leaf, never waits out the lock time (which would
** end its change with the retry question). Run twice: with the small file
** read by system calls, and read through a map as large files are (the
** descent then searches the blocks where they lie in the map). */
TEST_F(Shared, ReaderNeverGetsARecordUnderAKeyItDoesNotHave) {
  for (int64_t minimum : {win::map_minimum_bytes, int64_t{0}}) {
    SCOPED_TRACE(minimum == 0 ? "through the map" : "by system calls");
    MapFrom map_from(minimum);
    for (const char* ext : {"", ".zol", ".i1"}) std::filesystem::remove(path("s") + ext);
    reader_never_gets_a_record_under_a_key_it_does_not_have();
  }
}

void Shared::reader_never_gets_a_record_under_a_key_it_does_not_have() {
  ASSERT_TRUE(zopen(1, path("s"), 0, kSt, 2, 512).ok());
  const int kRecords = 300;
  auto key1 = [](char tag, int i) {
    char k[7];
    std::snprintf(k, sizeof k, "%c%05d", tag, i);
    return std::string(k);
  };
  auto key2 = [](int i, int round) {
    char k[5];
    std::snprintf(k, sizeof k, "%04d", (i * 7 + round * 13) % 1000);
    return std::string(k);
  };
  for (int i = 0; i < kRecords; ++i)
    ASSERT_TRUE(zwrite(1, key1('a', i) + "|" + key2(i, 0), rec(key1('a', i), key2(i, 0))).ok());
  ASSERT_TRUE(zclose(1).ok());
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    p.tell_parent();
    /* record i moves between the tags a and b, its second key changing */
    std::vector<int> round(kRecords, 0);
    std::mt19937 rng(5);
    for (int n = 0; n < 3000; ++n) {
      int i = static_cast<int>(rng() % kRecords);
      char from = round[i] % 2 == 0 ? 'a' : 'b', to = from == 'a' ? 'b' : 'a';
      if (!zdel(1, key1(from, i) + "|" + key2(i, round[i])).ok()) return 2;
      ++round[i];
      if (!zwrite(1, key1(to, i) + "|" + key2(i, round[i]), rec(key1(to, i), key2(i, round[i]))).ok()) return 3;
    }
    return zclose(1).ok() ? 0 : 4;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  int got = 0, status = -1;
  std::mt19937 rng(9);
  while (status < 0) {
    int st = 0;
    if (waitpid(peer.pid, &st, WNOHANG) == peer.pid) status = WIFEXITED(st) ? WEXITSTATUS(st) : 100;
    for (int k = 1; k <= 2; ++k) {
      std::string r, key;
      Res x = zstart(1, k, std::string(k == 1 ? 6 : 4, ' '), &r, &key);
      while (x.ok()) {
        ASSERT_EQ(r.substr(k == 1 ? 0 : 6, k == 1 ? 6 : 4), key) << "key " << k;
        ++got;
        x = znext(1, k, &r, &key);
      }
      ASSERT_EQ(x.a, 1051) << x.b;
    }
    for (int j = 0; j < 50; ++j) {
      std::string r, key, want = key1(rng() % 2 ? 'a' : 'b', static_cast<int>(rng() % kRecords));
      Res x = zread(1, 1, want, &r, &key);
      if (x.a == 1051) continue;
      ASSERT_TRUE(x.ok()) << x.a << "/" << x.b;
      ASSERT_EQ(r.substr(0, 6), want);
      ++got;
    }
  }
  EXPECT_GT(got, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(zcount(1).value, kRecords);
  ASSERT_TRUE(zclose(1).ok());
  std::string out;
  EXPECT_EQ(check(path("s"), &out), 0) << out;
}

/* Whichever of the two programs opens first, the open that the other's mode
** forbids is refused as "exclusiv gesperrt", and the first goes on: an
** exclusive open beside any other, a single-user open beside any other (it
** holds the file from its open on, though it reads it on first use). */
TEST_F(Shared, ExclusiveModeRefusesOthersAndIsRefusedBesideThem) {
  make();
  const struct {
    int first, second;
    const char* keys;
  } cases[] = {{2, 1, "xxx001|x1xx"}, {1, 2, "xxx002|x2xx"}, {0, 1, "xxx003|x3xx"},
               {1, 0, "xxx004|x4xx"}, {0, 0, "xxx005|x5xx"}, {0, 2, "xxx006|x6xx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "open in mode " << c.second << " beside mode " << c.first);
    Peer peer;
    peer.start([&](Peer& p) {
      p.wait_parent();
      Res x = zopen(1, path("s"), c.second, kSt, 2);
      return x.a == 1071 && x.b == 907 ? 0 : 1;
    });
    ASSERT_TRUE(zopen(1, path("s"), c.first, kSt, 2).ok());
    peer.tell_child();
    EXPECT_EQ(peer.finish(), 0);
    const std::string k = c.keys;
    ASSERT_TRUE(zwrite(1, k, rec(k.substr(0, 6), k.substr(7))).ok());
    ASSERT_TRUE(zclose(1).ok());
  }
  EXPECT_EQ(check(path("s")), 0);
}

/* Another program cuts the index file short while this one reads it in
** shared mode, where the blocks of a descent are searched where they lie in
** the map of the file: every read after the cut either finds its record
** (its path lies before the cut) or reports the damaged index with its
** message; none ends the program with a fault of the lost pages. */
TEST_F(Shared, IndexCutShortByAnotherProgramIsReportedAsDefect) {
  const std::string kLong = "100|100\x7f" "1}100"; /* nine entries a leaf: a large index */
  const int kRecords = 16000;
  auto key = [](int i) {
    char k[16];
    std::snprintf(k, sizeof k, "K%07d", i);
    return std::string(k) + std::string(92, 'x');
  };
  struct Cut {
    const char* what;
    int64_t bytes; /* the index file's new size; 0: half of it */
  };
  for (Cut cut : {Cut{"to the first blocks", 3072}, Cut{"in the middle", 0}}) {
    SCOPED_TRACE(cut.what);
    std::filesystem::remove(path("big.i1"));
    std::filesystem::remove(path("big.zol"));
    std::filesystem::remove(path("big"));
    ASSERT_TRUE(zopen(1, path("big"), 0, kLong, 1).ok());
    for (int i = 0; i < kRecords; ++i) ASSERT_TRUE(zwrite(1, key(i), key(i)).ok());
    ASSERT_TRUE(zclose(1).ok());
    const int64_t size = static_cast<int64_t>(std::filesystem::file_size(path("big.i1")));
    ASSERT_GE(size, int64_t{2} << 20); /* large enough to be read through a map */
    ASSERT_TRUE(zopen(1, path("big"), 1, kLong, 1).ok());
    for (int i = 0; i < kRecords; i += 97) ASSERT_TRUE(zread(1, 1, key(i)).ok()) << i;
    ASSERT_EQ(::truncate(path("big.i1").c_str(), cut.bytes ? cut.bytes : size / 2), 0);
    int found = 0, defects = 0;
    for (int i = 0; i < kRecords; i += 89) {
      testing::internal::CaptureStderr();
      Res r = zread(1, 1, key(i));
      std::string err = testing::internal::GetCapturedStderr();
      if (r.ok()) {
        ++found;
        continue;
      }
      ASSERT_EQ(r.a * 1000 + r.b, 2000 * 1000) << i;
      ASSERT_NE(err.find("Indexdatei " + path("big") + " ist defekt."), std::string::npos) << err;
      ++defects;
    }
    EXPECT_GT(defects, 0);
    if (cut.bytes == 0) {
      EXPECT_GT(found, 0);
    }
    zclose(1);
  }
}

/* A scan in single-user mode copies its records out of the data file's
** read map; another program cuts the data file short in the middle of it.
** Every step after the cut ends as a read of its record by key ends then,
** and gives the records still whole as they were written, instead of
** ending the program with a fault of the lost pages. */
TEST_F(Shared, ADataFileCutShortUnderAScanReadsAsAReadByKey) {
  MapFrom map_from(0);
  const std::string st = "60|30\x7f" "1}30";
  auto key = [](int i) {
    char k[16];
    std::snprintf(k, sizeof k, "C%05d", i);
    return std::string(k) + std::string(24, 'k');
  };
  auto record = [&key](int i) { return key(i) + std::string(29, static_cast<char>('a' + i % 26)) + "|"; };
  const int kRecords = 400, kBeforeCut = 100;
  ASSERT_TRUE(zopen(1, path("cut"), 0, st, 1).ok());
  for (int i = 0; i < kRecords; ++i) ASSERT_TRUE(zwrite(1, key(i), record(i)).ok());
  ASSERT_TRUE(zclose(1).ok());
  ASSERT_TRUE(zopen(1, path("cut"), 0, st, 1).ok());
  std::string r, k;
  Res x = zstart(1, 1, std::string(30, ' '), &r, &k);
  for (int i = 0; i < kBeforeCut; ++i, x = znext(1, 1, &r, &k)) {
    ASSERT_TRUE(x.ok()) << i;
    ASSERT_EQ(r, record(i)) << i;
  }
  const auto size = std::filesystem::file_size(path("cut")); /* the data file */
  ASSERT_EQ(::truncate(path("cut").c_str(), static_cast<off_t>(size / 2)), 0);
  struct Step {
    Res x;
    std::string r;
  };
  std::vector<Step> steps;
  for (; x.ok() && static_cast<int>(steps.size()) < kRecords; x = znext(1, 1, &r, &k)) steps.push_back({x, r});
  steps.push_back({x, x.ok() ? r : ""});
  int whole = 0;
  for (size_t j = 0; j < steps.size() && kBeforeCut + static_cast<int>(j) < kRecords; ++j) {
    const int i = kBeforeCut + static_cast<int>(j);
    std::string by_key;
    const Res y = zread(1, 1, key(i), &by_key);
    ASSERT_EQ(steps[j].x.a * 1000 + steps[j].x.b, y.a * 1000 + y.b) << i;
    if (by_key != record(i)) continue; /* cut off, or cut through */
    ASSERT_EQ(steps[j].r, by_key) << i;
    ++whole;
  }
  EXPECT_GT(whole, 0);
  EXPECT_LT(whole, kRecords - kBeforeCut);
  zclose(1);
}

/* One program may have a file open under two file numbers, one of them
** shared: the counter of its own shared change is no defect for its
** single-user open, which asks nothing; another program is refused while
** the single-user one is open. */
TEST_F(Shared, TwoFileNumbersOfOneProgramOnOneFileAskNothing) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    p.wait_parent();
    Res y = zopen(1, path("s"), 1, kSt, 2);
    if (!(y.a == 1071 && y.b == 907)) return 1;
    p.tell_parent();
    p.wait_parent();
    return zopen(1, path("s"), 1, kSt, 2).ok() && zclose(1).ok() ? 0 : 2;
  });
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  ASSERT_TRUE(zwrite(1, "ddd001|d1dd", rec("ddd001", "d1dd")).ok());
  EXPECT_NE(slurp(path("s.zol")).find("\r\n1N\r\n"), std::string::npos);
  questions_.clear();
  Res x = zopen(2, path("s"), 0, kSt, 2);
  ASSERT_TRUE(x.ok()) << x.a << "/" << x.b;
  EXPECT_TRUE(questions_.empty());
  std::string r;
  ASSERT_TRUE(zread(2, 1, "ddd001", &r).ok());
  EXPECT_EQ(r, rec("ddd001", "d1dd"));
  /* another program is refused while the single-user one is open */
  peer.tell_child();
  peer.wait_child();
  ASSERT_TRUE(zclose(2).ok());
  ASSERT_TRUE(zclose(1).ok());
  EXPECT_NE(slurp(path("s.zol")).find("\r\n0N\r\n"), std::string::npos);
  /* and opens once this program has closed the file */
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  EXPECT_EQ(check(path("s")), 0);
}

/* The rebuild of a file that another program merely shares says that
** others use it (1071/928), not that it is locked exclusively, and the file
** stays open for the program. */
TEST_F(Shared, RebuildBesideAnotherProgramSaysThatOthersUseTheFile) {
  make();
  Peer peer;
  peer.start([&](Peer& p) {
    if (!zopen(1, path("s"), 1, kSt, 2).ok()) return 1;
    p.tell_parent();
    p.wait_parent();
    return zclose(1).ok() ? 0 : 2;
  });
  peer.wait_child();
  ASSERT_TRUE(zopen(1, path("s"), 1, kSt, 2).ok());
  Res x = call('E', 1, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0);
  EXPECT_EQ(x.a * 1000 + x.b, 1071 * 1000 + 928);
  std::string r;
  EXPECT_TRUE(zread(1, 1, "aaa001", &r).ok());
  ASSERT_TRUE(zclose(1).ok());
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  EXPECT_EQ(check(path("s")), 0);
}

/* Programs that open a file which does not exist yet, all at the same
** moment (as several programs do at their first start): one creates it, the
** others open what it made, none fails. An open that meets the create
** half-way (header made, data or index file not yet) waits for it, and a
** create that finds the header made by another program in the meantime
** opens that file. Every program then writes its record, and all of them
** are in the file. Several rounds, each on a new file, to meet the create
** at different steps. */
TEST_F(Shared, ProgramsOpeningANewFileAtOnceAllGetIt) {
  constexpr int kPrograms = 8;
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string base = path("neu" + std::to_string(round));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < kPrograms; ++i) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(go[1]);
        zolm_test_program_init(1000);
        char c;
        (void)!::read(go[0], &c, 1); /* all start when the parent closes the pipe */
        Res o = zopen(1, base, 1, kSt, 2);
        if (!o.ok()) {
          std::fprintf(stderr, "program %d: open %d/%d\n", i, o.a, o.b);
          _exit(1);
        }
        char k1[7], k2[5];
        std::snprintf(k1, sizeof k1, "p%05d", i);
        std::snprintf(k2, sizeof k2, "%04d", i);
        Res w = zwrite(1, std::string(k1) + "|" + k2, rec(k1, k2));
        if (!w.ok()) {
          std::fprintf(stderr, "program %d: write %d/%d\n", i, w.a, w.b);
          _exit(2);
        }
        _exit(zclose(1).ok() ? 0 : 3);
      }
      pids.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : pids) {
      int st = 0;
      waitpid(pid, &st, 0);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "a program failed: " << st;
    }
    ASSERT_TRUE(zopen(1, base, 1, kSt, 2).ok());
    EXPECT_EQ(zcount(1).value, kPrograms);
    ASSERT_TRUE(zclose(1).ok());
    std::string out;
    EXPECT_EQ(check(base, &out), 0) << out;
  }
}

/* A create held up after it has made all three files, before it has
** closed them (a program that the machine does not run for a while): an
** open that comes now waits for the create's end and opens the file; it
** does not take the held file for one that another program keeps open
** exclusively. The creating program is stopped right after its index file
** appears; a round counts where it was stopped before it closed the file. */
TEST_F(Shared, AnOpenWaitsForACreateHeldUpAfterItMadeTheFiles) {
  auto run = [](const std::string& base, bool creates) {
    pid_t pid = fork();
    if (pid == 0) {
      zolm_test_program_init(1000);
      Res o = creates ? zopen(1, base, 1, kSt, 2) : zopen(1, base, 1, kSt, 2, 1024, 1, false);
      if (!o.ok()) std::fprintf(stderr, "%s: open %d/%d\n", creates ? "create" : "open", o.a, o.b);
      _exit(o.ok() && zclose(1).ok() ? 0 : 1);
    }
    return pid;
  };
  auto ended_well = [](pid_t pid) {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
  };
  int caught = 0;
  for (int round = 0; round < 40 && caught < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string base = path("neu" + std::to_string(round));
    const pid_t creator = run(base, true);
    ASSERT_GT(creator, 0);
    const uint64_t until = win::tick_count_ms() + 10000;
    while (!win::file_exists(base + ".i1") && win::tick_count_ms() < until) {
    }
    kill(creator, SIGSTOP);
    bool held = false;
    win::probe_file(base + ".zol", &held);
    pid_t opener = -1;
    if (held) {
      ++caught;
      opener = run(base, false);
      win::sleep_ms(600); /* well past the grace for a create that takes no mark */
    }
    kill(creator, SIGCONT);
    EXPECT_TRUE(ended_well(creator));
    if (opener > 0) EXPECT_TRUE(ended_well(opener)) << "the open did not wait for the create";
  }
  EXPECT_GT(caught, 0) << "no create was stopped before its end";
}
