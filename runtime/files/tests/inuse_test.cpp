/* A file in use is never repaired under the programs that have it open.
** Three writer processes change the customers file of the program fileprog
** in shared mode, logging every statement once it is committed; meanwhile
** fileprog opens the file single-user (and would answer the repair question
** with "Ja"), fileprog asks for a REORG, and the check tool is run on the
** file, with and without --repair. The single-user open is refused as locked
** and asks nothing, the REORG says that other programs use the file, the
** check names them and does not call the file damaged; afterwards every
** committed record is in the file, under both keys, and the file is sound. */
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
#include "platform/kernel.h"

using namespace ztest;

namespace {

/* The customers file of fileprog: 40-byte records, key 1 the number
** (columns 1-6), key 2 the group (7-10) and the packed turnover (31-34). */
const std::string kKunden = "40|6\x7f" "1}6|8\x7f" "7}4\x7f" "31}4";

std::string kunde(const std::string& nr, const std::string& gruppe, unsigned stamp) {
  char name[21];
  std::snprintf(name, sizeof name, "%-20u", stamp);
  return nr + gruppe + name + "0000" + "000001";
}
std::string keys_of(const std::string& r) { return r.substr(0, 6) + "|" + r.substr(6, 4) + r.substr(30, 4); }

bool exists(const std::string& p) { return win::file_exists(p); }

/* One writer: new customers "<tag>nnnnn", rewrites and deletes of its own,
** until stop.flg exists; every statement is logged after the engine answered
** 0/0 ("W", "R", "D" and the record), "END" after a clean close. */
int writer(const std::string& dir, int i) {
  std::ofstream log(dir + "/writer" + std::to_string(i) + ".log");
  const char tag = static_cast<char>('A' + i);
  if (!zopen(1, dir + "/kunden", 1, kKunden, 2, 1024).ok()) return 2;
  std::mt19937 rng(4711u + static_cast<unsigned>(i));
  std::map<std::string, std::string> mine;
  auto gruppe = [&] {
    char g[5];
    std::snprintf(g, sizeof g, "G%03u", static_cast<unsigned>(rng() % 50));
    return std::string(g);
  };
  unsigned stamp = 0;
  bool told = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (!exists(dir + "/stop.flg") && std::chrono::steady_clock::now() < limit) {
    const unsigned what = rng() % 10;
    ++stamp;
    if (what < 5 || mine.size() < 30) {
      char nr[7];
      std::snprintf(nr, sizeof nr, "%c%05u", tag, static_cast<unsigned>(rng() % 100000));
      if (mine.count(nr)) continue;
      const std::string r = kunde(nr, gruppe(), stamp);
      const Res x = zwrite(1, keys_of(r), r);
      if (!x.ok()) {
        log << "FAIL write " << r << " " << x.a << "/" << x.b << "\n";
        return 3;
      }
      mine[nr] = r;
      log << "W " << r << "\n";
    } else {
      auto it = mine.begin();
      std::advance(it, static_cast<long>(rng() % mine.size()));
      const std::string old = it->second;
      if (what < 8) {
        const std::string r = kunde(old.substr(0, 6), what % 2 ? gruppe() : old.substr(6, 4), stamp);
        const Res x = zrewrite(1, keys_of(old), keys_of(r), r);
        if (!x.ok()) {
          log << "FAIL rewrite " << old << " " << x.a << "/" << x.b << "\n";
          return 4;
        }
        it->second = r;
        log << "R " << r << "\n";
      } else {
        const Res x = zdel(1, keys_of(old));
        if (!x.ok()) {
          log << "FAIL delete " << old << " " << x.a << "/" << x.b << "\n";
          return 5;
        }
        mine.erase(it);
        log << "D " << old << "\n";
      }
    }
    log.flush();
    if (!told && stamp > 20) {
      std::ofstream(dir + "/started" + std::to_string(i) + ".flg") << "";
      told = true;
    }
  }
  if (!zclose(1).ok()) return 6;
  log << "END\n";
  return 0;
}

/* A tool or program run in the folder with its output (stdout and stderr)
** and its exit status (-1: it did not end normally). */
std::string run(const std::string& dir, const std::string& command, int* rc) {
  const std::string cmd = "cd '" + dir + "' && " + command + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (!p) {
    *rc = -1;
    return out;
  }
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
  const int st = pclose(p);
  *rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

/* fileprog with a scenario word, headless; a script when given. */
std::string fileprog(const std::string& dir, const std::string& scenario, const std::string& script, int* rc) {
  std::string env = "ZOLM_DISPLAY=headless ZOLM_SCREEN=1024x768 ZOLM_SNAPSHOTS='" + dir + "'";
  if (!script.empty()) {
    std::ofstream(dir + "/" + scenario + ".script") << script;
    env += " ZOLM_SCRIPT='" + dir + "/" + scenario + ".script' ZOLM_SCRIPT_TIMEOUT=120";
  }
  return run(dir, env + " '" FILEPROG "' " + scenario, rc);
}

/* The text of the boxes above the main window in a dump: their rows without
** the bars, trimmed, joined by one blank (a wrapped line reads as one). */
std::string boxes(const std::string& dump) {
  std::string t;
  bool above = false;
  std::istringstream in(dump);
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("level ", 0) == 0) above = z.rfind("level 0 ", 0) != 0;
    if (!above || z.rfind("  |", 0) != 0 || z.size() < 4) continue;
    std::string row = z.substr(3, z.size() - 4);
    const size_t a = row.find_first_not_of(' '), e = row.find_last_not_of(' ');
    if (a != std::string::npos) t += (t.empty() ? "" : " ") + row.substr(a, e - a + 1);
  }
  return t;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> v;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
  }
  return v;
}

}  // namespace

class InUse : public EngineTest {};

TEST_F(InUse, AFileThatProgramsShareIsNeitherRebuiltNorCalledDamagedUnderThem) {
  int rc = 0;
  /* the program makes its files: five customers, one deleted again */
  fileprog(dir_, "anlegen", "", &rc);
  ASSERT_EQ(rc, 0);

  const int kWriters = 3;
  std::vector<pid_t> pids;
  for (int i = 0; i < kWriters; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      zolm_test_program_init(1000);
      __bt_frage = __bt_frage_unbeaufsichtigt;
      lockwait_sek = 30;
      _exit(writer(dir_, i));
    }
    pids.push_back(pid);
  }
  auto stop_writers = [&] {
    spit(path("stop.flg"), "");
    for (pid_t& pid : pids) {
      if (pid <= 0) continue;
      /* a writer still running long after the stop hangs */
      int st = 0;
      for (int t = 0; t < 3000 && waitpid(pid, &st, WNOHANG) == 0; ++t) usleep(100000);
      if (waitpid(pid, &st, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        ADD_FAILURE() << "a writer hangs";
      }
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "writer status " << st;
      pid = -1;
    }
  };
  bool started = false;
  for (int t = 0; t < 1200 && !started; ++t) {
    started = true;
    for (int i = 0; i < kWriters; ++i) started = started && exists(path("started" + std::to_string(i) + ".flg"));
    if (!started) usleep(100000);
  }
  if (!started) {
    stop_writers();
    FAIL() << "the writers did not start";
  }

  /* the check names the programs and never calls the shared file damaged */
  std::string out = run(dir_, "'" ZOLMTREE_CHECK "' kunden", &rc);
  EXPECT_TRUE(rc == 0 || rc == 3) << rc << "\n" << out;
  EXPECT_NE(out.find("in use by 3 programs in shared mode"), std::string::npos) << out;
  EXPECT_EQ(out.find("counter"), std::string::npos) << out;
  /* the repair refuses before it lists or touches anything */
  out = run(dir_, "'" ZOLMTREE_CHECK "' --repair kunden", &rc);
  EXPECT_EQ(rc, 3) << out;
  EXPECT_NE(out.find("in use by 3 programs in shared mode"), std::string::npos) << out;
  EXPECT_EQ(out.find(": repaired"), std::string::npos) << out;

  /* the single-user open is refused as locked; the repair question, were it
  ** asked, would be answered "Ja" */
  out = fileprog(dir_, "allein", "dump offen\nkey Alt+j\nkey Enter\n", &rc);
  EXPECT_EQ(rc, 0) << out;
  const std::string offen = boxes(slurp(path("offen.txt")));
  EXPECT_NE(offen.find("KUNDEN 1071 907."), std::string::npos) << offen;
  EXPECT_NE(offen.find("Datei ist exklusiv gesperrt."), std::string::npos) << offen;
  EXPECT_EQ(offen.find("defekt"), std::string::npos) << offen;
  EXPECT_EQ(out.find("reorganisiert"), std::string::npos) << out;
  EXPECT_TRUE(lines_of(path("allein.log")).empty());

  /* REORG while they share it: in use by other programs; the program goes
  ** on with the file */
  out = fileprog(dir_, "reorg", "", &rc);
  EXPECT_EQ(rc, 0) << out;
  const std::vector<std::string> reorg = lines_of(path("reorg.log"));
  ASSERT_FALSE(reorg.empty());
  EXPECT_EQ(reorg.front(), "REORG 1071 928");
  EXPECT_EQ(reorg.back(), "ENDE");
  for (const std::string& l : reorg) EXPECT_NE(l.rfind("FEHLER", 0), 0u) << l;

  stop_writers();

  /* every committed statement is in the file */
  std::map<std::string, std::string> want;
  long statements = 0;
  for (int i = 0; i < kWriters; ++i) {
    const std::vector<std::string> log = lines_of(path("writer" + std::to_string(i) + ".log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "END") << "writer " << i;
    for (const std::string& l : log) {
      if (l == "END") continue;
      ASSERT_TRUE(l.size() == 42 && l[1] == ' ') << "writer " << i << ": " << l;
      const std::string r = l.substr(2);
      if (l[0] == 'D') want.erase(r.substr(0, 6));
      else want[r.substr(0, 6)] = r;
      ++statements;
    }
  }
  EXPECT_GT(statements, 60);
  std::printf("%ld statements committed by %d writers\n", statements, kWriters);
  ASSERT_TRUE(zopen(1, path("kunden"), 1, kKunden, 2).ok());
  /* the program's own four customers and the writers' */
  EXPECT_EQ(zcount(1).value, static_cast<int>(want.size()) + 4);
  for (const auto& [nr, r] : want) {
    std::string got;
    const Res x = zread(1, 1, nr, &got);
    ASSERT_TRUE(x.ok()) << nr << " " << x.a << "/" << x.b;
    ASSERT_EQ(got, r);
  }
  std::set<std::string> by_key2;
  std::string got, key;
  for (Res x = zstart(1, 2, std::string(8, ' '), &got, &key); x.ok(); x = znext(1, 2, &got, &key)) {
    if (got[0] >= 'A' && got[0] <= 'C') by_key2.insert(got);
  }
  std::set<std::string> wanted;
  for (const auto& [nr, r] : want) wanted.insert(r);
  EXPECT_TRUE(by_key2 == wanted) << by_key2.size() << " records by key 2, " << wanted.size() << " wanted";
  ASSERT_TRUE(zclose(1).ok());
  out.clear();
  EXPECT_EQ(check(path("kunden"), &out), 0) << out;
}
