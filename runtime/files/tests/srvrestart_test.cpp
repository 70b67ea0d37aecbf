/*
** Programs on a ZOLM-Server that goes away and comes back: six writer
** programs (zolm-srvwriter, the run time's server client in a process of its
** own) write new customers while the server's main process is killed and
** started again, twice. A
** statement cut off is reported and not repeated; the next one connects
** again, and where the server lost the session a new session opens the file
** again, so every program goes on writing without being restarted. After
** the run every record that a program saw committed is in the file once,
** and nothing is there that no program wrote.
*/
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "files/tests/fixture.h"
#include "files/tests/server_peer.h"
#include "platform/kernel.h"

using namespace ztest;

namespace {

/* The records of KUNDEN: key 1 the number (columns 1-6), key 2 the group
** and the packed number. */
const std::string kSt = "30|6\x7f" "1}6|8\x7f" "7}4\x7f" "21}4";
constexpr int kWriters = 6;

/* What a writer's log says so far. */
struct WriterLog {
  std::vector<std::pair<std::string, int>> writes; /* number, ok1 in order */
  std::vector<std::string> boxes;
  bool ended = false;
  int ok_after(size_t from) const {
    int n = 0;
    for (size_t i = from; i < writes.size(); ++i) n += writes[i].second == 0;
    return n;
  }
  int failures_after(size_t from) const {
    int n = 0;
    for (size_t i = from; i < writes.size(); ++i) n += writes[i].second != 0;
    return n;
  }
};

WriterLog read_log(const std::string& path, std::vector<std::string>* odd) {
  WriterLog w;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string kind, nr;
    int a = 0, b = 0;
    if (line.rfind("W ", 0) == 0 && (s >> kind >> nr >> a >> b)) {
      w.writes.emplace_back(nr, a);
      if (a != 0 && odd && a != 1202) odd->push_back(line);
    } else if (line.rfind("BOX ", 0) == 0) {
      w.boxes.push_back(line.substr(4));
    } else if (line == "ENDE") {
      w.ended = true;
    } else if (odd && !line.empty()) {
      odd->push_back(line);
    }
  }
  return w;
}

/* Whether a process is gone (ended, or a zombie waiting for its parent). */
bool gone(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  if (!std::getline(stat, all)) return true;
  size_t close = all.rfind(')');
  return close == std::string::npos || close + 2 >= all.size() || all[close + 2] == 'Z';
}

class ServerRestart : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    win::make_directory(path("srv"));
  }
  void TearDown() override {
    for (int pid : writers_) {
      if (pid > 0 && !gone(pid)) kill(pid, SIGKILL);
      int code = 0;
      if (pid > 0) win::wait_process(pid, 10000, &code);
    }
    server_.stop();
    EngineTest::TearDown();
  }
  void start_server() { server_.start(path("srv"), path("s"), path("srv.log")); }
  std::string log_of(int i) const { return path("w" + std::to_string(i) + ".log"); }
  std::vector<WriterLog> logs() const {
    std::vector<WriterLog> all;
    for (int i = 0; i < kWriters; ++i) all.push_back(read_log(log_of(i), nullptr));
    return all;
  }
  /* Waits (at most three minutes: a loaded machine) until every writer has
  ** `ok` more committed writes after the given counts, and failures there
  ** too when `failing`. */
  bool wait_for_writers(const std::vector<size_t>& from, int ok, bool failing) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<WriterLog> all = logs();
      bool done = true;
      for (int i = 0; i < kWriters && done; ++i) {
        const size_t f = from.empty() ? 0 : from[static_cast<size_t>(i)];
        done = failing ? all[static_cast<size_t>(i)].failures_after(f) > 0 : all[static_cast<size_t>(i)].ok_after(f) >= ok;
      }
      if (done) return true;
      win::sleep_ms(50);
    }
    return false;
  }
  std::vector<size_t> counts() const {
    std::vector<size_t> c;
    for (const WriterLog& w : logs()) c.push_back(w.writes.size());
    return c;
  }
  /* The session processes that the server's log names since its start
  ** number `start` ("PID sitzung N" lines). */
  std::vector<int> sessions(int start) const {
    std::ifstream in(path("srv.log"));
    std::string line;
    std::vector<int> pids;
    int starts = 0;
    static const std::regex session(R"(^(\d+) sitzung \d+$)");
    std::smatch m;
    while (std::getline(in, line)) {
      if (line.find(" server version ") != std::string::npos) ++starts;
      if (starts == start && std::regex_match(line, m, session)) pids.push_back(std::stoi(m[1]));
    }
    return pids;
  }
  /* Kills the server's main process and waits until every session of that
  ** server has ended with it. */
  void kill_server(int start) {
    ASSERT_GT(server_.pid(), 0);
    const std::vector<int> pids = sessions(start);
    EXPECT_EQ(pids.size(), static_cast<size_t>(kWriters)) << "a session for each program";
    server_.kill_now();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int pid : pids) {
      while (!gone(pid) && std::chrono::steady_clock::now() < deadline) win::sleep_ms(20);
      EXPECT_TRUE(gone(pid)) << "session process " << pid << " outlived the server";
    }
  }

  ServerPeer server_;
  std::vector<int> writers_;
};

TEST_F(ServerRestart, ProgramsWriteOnAfterTheServerIsKilledAndStartedAgain) {
  start_server();
  for (int i = 0; i < kWriters; ++i) {
    win::SpawnOptions o;
    o.cwd = dir_;
    writers_.push_back(win::spawn_process(
        {ZOLM_SRVWRITER, path("s"), std::to_string(i + 1), log_of(i), path("stop.flg")}, o));
    ASSERT_GT(writers_.back(), 0);
  }
  ASSERT_TRUE(wait_for_writers({}, 30, false)) << "every program writes";

  for (int round = 1; round <= 2; ++round) {
    /* the main process killed: every session ends at once, and every
    ** program's next statement reports that the server is not there */
    kill_server(round);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(wait_for_writers(counts(), 0, true)) << "round " << round << ": the programs report the lost server";
    /* the server back: every program writes again, in a new session */
    const std::vector<size_t> before = counts();
    start_server();
    ASSERT_TRUE(wait_for_writers(before, 30, false)) << "round " << round << ": the programs write again";
  }

  win::replace_file(path("stop.flg"), "");
  for (int pid : writers_) {
    int code = -1;
    EXPECT_EQ(win::wait_process(pid, 180000, &code), 1) << "a writer did not end";
    EXPECT_EQ(code, 0);
  }
  writers_.clear();
  server_.stop();

  /* what the programs saw committed, and what they tried */
  std::set<std::string> committed, tried;
  std::vector<std::string> odd;
  for (int i = 0; i < kWriters; ++i) {
    const WriterLog w = read_log(log_of(i), &odd);
    EXPECT_TRUE(w.ended) << "writer " << i;
    for (const auto& [nr, a] : w.writes) {
      tried.insert(nr);
      if (a == 0) committed.insert(nr);
    }
    for (const std::string& box : w.boxes) {
      /* a lost session is opened again, never reported as one the server ended */
      EXPECT_EQ(box.find("wurde getrennt"), std::string::npos) << "writer " << i << ": " << box;
    }
  }
  EXPECT_TRUE(odd.empty()) << "only statements cut off (1202) fail: " << odd.front();
  ASSERT_TRUE(zopen(1, path("srv/kunden"), 0, kSt, 2).ok());
  std::set<std::string> present;
  std::string rec, key;
  Res x = zstart(1, 1, std::string(6, ' '), &rec, &key);
  while (x.ok()) {
    const std::string nr = rec.substr(0, 6);
    EXPECT_TRUE(present.insert(nr).second) << nr << " twice";
    EXPECT_EQ(rec.substr(10, 7), "Kunde " + nr.substr(0, 1)) << rec;
    x = znext(1, 1, &rec, &key);
  }
  EXPECT_EQ(x.a, 1051);
  ASSERT_TRUE(zclose(1).ok());
  for (const std::string& nr : committed) EXPECT_TRUE(present.count(nr)) << "committed " << nr << " is lost";
  for (const std::string& nr : present) EXPECT_TRUE(tried.count(nr)) << nr << " was never written";
  std::printf("%zu records committed, %zu written, %zu in the file\n", committed.size(), tried.size(), present.size());
  std::string out;
  EXPECT_EQ(check(path("srv/kunden"), &out), 0) << out;
}

}  // namespace
