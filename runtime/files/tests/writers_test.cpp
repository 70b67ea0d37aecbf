/* Several programs changing one shared file at once: four processes insert,
** rewrite and delete records with their own primary keys and secondary keys
** that all of them share, for a while (30 seconds unless
** ZOLM_WRITERS_SECONDS says otherwise). No program may wait for another one
** for ever (a hang), none may see the question that a lock held too long
** asks, no statement may fail; afterwards every statement that a program saw
** committed is in the file under both keys, nothing else is, and the check
** tool finds the file sound. */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "files/tests/fixture.h"
#include "testsupport/deadline.h"

using namespace ztest;

namespace {

/* 40-byte records: key 1 in columns 1-12, key 2 in columns 13-20. */
const std::string kSt = "40|12\x7f" "1}12|8\x7f" "13}8";

std::string g_log_path; /* the running writer's log */

int question_is_a_failure(char* t1, char* t2) {
  std::ofstream(g_log_path, std::ios::app) << "QUESTION " << t1 << " | " << t2 << "\n";
  return 78;
}

std::string record(const std::string& k1, const std::string& k2, unsigned stamp) {
  char tail[21];
  std::snprintf(tail, sizeof tail, "%020u", stamp);
  return k1 + k2 + tail;
}

/* One writer: random statements on its own primary keys ("<tag>" + 11
** digits) with secondary keys from a small set that all writers use, until
** the time is up: of ten statements `inserts` write a new record, the last
** `deletes` delete one, the others rewrite one. Each statement is logged once the engine answered 0/0;
** the log's last line is "END" when the writer closed the file cleanly. */
int writer(const std::string& base, char tag, unsigned seed, double seconds, unsigned inserts, unsigned deletes) {
  std::ofstream log(g_log_path);
  if (!zopen(1, base, 1, kSt, 2, 512).ok()) return 2;
  std::mt19937 rng(seed);
  std::map<std::string, std::string> mine; /* key 1 -> record */
  auto k2 = [&] {
    char k[9];
    std::snprintf(k, sizeof k, "%08u", static_cast<unsigned>(rng() % 300));
    return std::string(k);
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  unsigned stamp = 0;
  while (std::chrono::steady_clock::now() < end) {
    unsigned what = rng() % 10;
    ++stamp;
    if (what < inserts || mine.size() < 50) {
      char k1[13];
      std::snprintf(k1, sizeof k1, "%c%011u", tag, static_cast<unsigned>(rng() % 100000));
      if (mine.count(k1)) continue;
      std::string r = record(k1, k2(), stamp);
      Res x = zwrite(1, r.substr(0, 12) + "|" + r.substr(12, 8), r);
      if (!x.ok()) {
        log << "FAIL write " << k1 << " " << x.a << "/" << x.b << "\n";
        return 3;
      }
      mine[k1] = r;
      log << "W " << r << "\n";
    } else {
      auto it = mine.begin();
      std::advance(it, static_cast<long>(rng() % mine.size()));
      const std::string old = it->second;
      const std::string oldkeys = old.substr(0, 12) + "|" + old.substr(12, 8);
      if (what < 10 - deletes) {
        std::string r = record(old.substr(0, 12), what % 3 ? k2() : old.substr(12, 8), stamp);
        Res x = zrewrite(1, oldkeys, r.substr(0, 12) + "|" + r.substr(12, 8), r);
        if (!x.ok()) {
          log << "FAIL rewrite " << old << " " << x.a << "/" << x.b << "\n";
          return 4;
        }
        it->second = r;
        log << "R " << r << "\n";
      } else {
        Res x = zdel(1, oldkeys);
        if (!x.ok()) {
          log << "FAIL delete " << old << " " << x.a << "/" << x.b << "\n";
          return 5;
        }
        mine.erase(it);
        log << "D " << old << "\n";
      }
    }
    log.flush();
  }
  if (!zclose(1).ok()) return 6;
  log << "END\n";
  return 0;
}

/* Fills the file with records of its own and deletes most of them again,
** so that the free lists of record numbers and blocks run over many list
** blocks; the writers then take from and give back to them all the time,
** and the heads of the lists change hands. The records kept are added to
** *kept. */
void seed_long_free_lists(const std::string& base, std::map<std::string, std::string>* kept) {
  ASSERT_TRUE(zopen(1, base, 0, kSt, 2, 512).ok());
  const int kRecords = 6000;
  for (int i = 0; i < kRecords; ++i) {
    char k1[13], k2[9];
    std::snprintf(k1, sizeof k1, "Z%011d", i);
    std::snprintf(k2, sizeof k2, "%08d", i % 300);
    std::string r = record(k1, k2, 0);
    ASSERT_TRUE(zwrite(1, r.substr(0, 12) + "|" + r.substr(12, 8), r).ok());
    (*kept)[k1] = r;
  }
  for (int i = 0; i < kRecords; ++i) {
    if (i % 6 == 0) continue;
    char k1[13];
    std::snprintf(k1, sizeof k1, "Z%011d", i);
    const std::string r = (*kept)[k1];
    ASSERT_TRUE(zdel(1, r.substr(0, 12) + "|" + r.substr(12, 8)).ok());
    kept->erase(k1);
  }
  ASSERT_TRUE(zclose(1).ok());
}

}  // namespace

class Writers : public EngineTest {
 protected:
  void run_writers(const std::string& base, double seconds, std::map<std::string, std::string> want,
                   unsigned inserts, unsigned deletes);
};

TEST_F(Writers, FourWritersNeverWaitForEachOtherForEverAndLoseNothing) {
  double seconds = 30;
  if (const char* env = std::getenv("ZOLM_WRITERS_SECONDS")) seconds = std::atof(env);
  const std::string base = path("w");
  ASSERT_TRUE(zopen(1, base, 0, kSt, 2, 512).ok());
  ASSERT_TRUE(zclose(1).ok());
  run_writers(base, seconds, {}, 5, 2);
}

/* The heads of the free lists are list blocks that every writer locks in
** turn after block 1; one held past the change of the list (while the
** writer goes on into a tree) closes a circle with a writer that holds a
** tree block and waits for block 1. */
TEST_F(Writers, FourWritersShareLongFreeListsWithoutACircleOfWaits) {
  double seconds = 15;
  if (const char* env = std::getenv("ZOLM_WRITERS_SECONDS")) seconds = std::atof(env) / 2;
  const std::string base = path("w");
  std::map<std::string, std::string> kept;
  seed_long_free_lists(base, &kept);
  if (HasFatalFailure()) return;
  run_writers(base, seconds, std::move(kept), 4, 4);
}

void Writers::run_writers(const std::string& base, double seconds, std::map<std::string, std::string> want,
                          unsigned inserts, unsigned deletes) {
  const int kWriters = 4;
  std::vector<pid_t> pids;
  for (int i = 0; i < kWriters; ++i) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      zolm_test_program_init(1000);
      g_log_path = path("log" + std::to_string(i));
      __bt_frage = question_is_a_failure;
      /* a circle of waits still runs out; a busy machine's slow turns do not */
      lockwait_sek = zolm_test::deadline_s(5);
      _exit(writer(base, static_cast<char>('A' + i), 1000u + static_cast<unsigned>(i), seconds, inserts, deletes));
    }
    pids.push_back(pid);
  }
  /* a writer still running long after its time is up hangs */
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + zolm_test::deadline_s(60));
  std::vector<int> status(kWriters, -1);
  for (int done = 0; done < kWriters;) {
    for (int i = 0; i < kWriters; ++i) {
      int st = 0;
      if (status[i] == -1 && waitpid(pids[i], &st, WNOHANG) == pids[i]) {
        status[i] = WIFEXITED(st) ? WEXITSTATUS(st) : 100 + WTERMSIG(st);
        ++done;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      for (int i = 0; i < kWriters; ++i) {
        if (status[i] != -1) continue;
        kill(pids[i], SIGKILL);
        waitpid(pids[i], nullptr, 0);
        status[i] = 200;
        ++done;
      }
    }
    usleep(20000);
  }

  /* what the logs say is in the file */
  long statements = 0;
  for (int i = 0; i < kWriters; ++i) {
    std::ifstream in(path("log" + std::to_string(i)));
    std::string line, last;
    while (std::getline(in, line)) {
      last = line;
      if (line.size() == 42 && line[1] == ' ') {
        std::string r = line.substr(2);
        if (line[0] == 'D') want.erase(r.substr(0, 12));
        else want[r.substr(0, 12)] = r;
        ++statements;
      } else if (line != "END") {
        ADD_FAILURE() << "writer " << i << ": " << line;
      }
    }
    EXPECT_EQ(status[i], 0) << "writer " << i << (status[i] == 200 ? " hangs" : "") << ", last log line: " << last;
  }
  EXPECT_GT(statements, 0);
  std::printf("%ld statements of %d writers in %.0f s\n", statements, kWriters, seconds);

  ASSERT_TRUE(zopen(1, base, 0, kSt, 2).ok());
  EXPECT_EQ(zcount(1).value, static_cast<int>(want.size()));
  for (const auto& [k1, r] : want) {
    std::string got;
    Res x = zread(1, 1, k1, &got);
    ASSERT_TRUE(x.ok()) << k1 << " " << x.a << "/" << x.b;
    ASSERT_EQ(got, r);
  }
  std::multiset<std::string> by_key2, wanted;
  for (const auto& [k1, r] : want) wanted.insert(r);
  std::string got, key;
  Res x = zstart(1, 2, std::string(8, ' '), &got, &key);
  while (x.ok()) {
    EXPECT_EQ(got.substr(12, 8), key);
    by_key2.insert(got);
    x = znext(1, 2, &got, &key);
  }
  EXPECT_EQ(x.a, 1051);
  EXPECT_TRUE(by_key2 == wanted) << by_key2.size() << " records by key 2, " << wanted.size() << " wanted";
  ASSERT_TRUE(zclose(1).ok());
  std::string out;
  EXPECT_EQ(check(base, &out), 0) << out;
}
