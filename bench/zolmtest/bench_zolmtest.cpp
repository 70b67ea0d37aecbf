/*
** The test aid under load. VERFOLGT, a program whose start macro runs a loop
** (2 n + 3 statements), is generated twice from the same description: with
** the test aid for macros, so that each statement sends its line to
** zolmtest, and without it (the floor). Each round runs the plain program,
** then zolmtest and the traced program together, all headless in a folder
** of their own; the traced program ends when its loop is done, zolmtest
** when it has taken every line (its script waits for them), dumped its list
** and is confirmed. The medians of the wall and processor times give the
** traced program's slowdown against the plain one, the lines per second it
** sent, and the lines per second zolmtest took and showed. A round counts
** only when every program ended with 0 and zolmtest's dump shows the last
** line in its full list; otherwise the benchmark fails.
**
**     bench-zolmtest [--lines L] [--rounds R]     (L odd, at least 5; 4001, 5)
*/
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench.h"
#include "programs/testsupport/peers.h"

namespace {

using namespace zolm_peers;
using Uhr = std::chrono::steady_clock;

using bench::median;

using bench::ms_seit;


/* Waits for a started program: its processor milliseconds, or -1 when it
** did not end with 0. */
double ende(int pid) {
  int status = 0;
  struct rusage ru {};
  if (pid <= 0 || wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto ms = [](const timeval& v) { return v.tv_sec * 1000.0 + v.tv_usec / 1000.0; };
  return ms(ru.ru_utime) + ms(ru.ru_stime);
}

struct Messung {
  std::vector<double> ohne, ohne_cpu, mit, mit_cpu, hilfe, hilfe_cpu;
};

/* One round; false (with the reason on stderr) when a program failed or
** the test aid did not show every line. */
bool runde(const std::string& dir, int zeilen, Messung& m) {
  const std::vector<std::string> runden = {"VERFOLGT_RUNDEN=" + std::to_string((zeilen - 3) / 2)};
  for (const char* f : {"bereit.txt", "ende.txt", "verfolgt.ini", "zolmtest.ini"}) std::filesystem::remove(dir + "/" + f);

  auto t = Uhr::now();
  const double ohne_cpu = ende(start(PLAIN, dir, "quit.txt", runden));
  m.ohne.push_back(ms_seit(t));
  m.ohne_cpu.push_back(ohne_cpu);
  if (ohne_cpu < 0) {
    std::fprintf(stderr, "bench-zolmtest: the plain program failed\n");
    return false;
  }

  const int hilfe = start(ZOLMTEST, dir, "zolmtest.txt");
  if (!wait_until([&] { return exists(dir + "/bereit.txt"); })) {
    std::fprintf(stderr, "bench-zolmtest: zolmtest did not start\n");
    ende(hilfe);
    return false;
  }
  t = Uhr::now();
  const double mit_cpu = ende(start(TRACED, dir, "quit.txt", runden));
  m.mit.push_back(ms_seit(t));
  m.mit_cpu.push_back(mit_cpu);
  const bool gezeigt = wait_until([&] { return exists(dir + "/ende.txt"); }, 600000);
  m.hilfe.push_back(ms_seit(t));
  const double hilfe_cpu = ende(hilfe);
  m.hilfe_cpu.push_back(hilfe_cpu);
  const std::string dump = read_file(dir + "/ende.txt");
  const std::string letzte = "items " + std::to_string(std::min(zeilen, 1000)) + " selected " +
                             std::to_string(std::min(zeilen, 1000) - 1) + " \"" + std::to_string(zeilen) +
                             ": VERFOLGT.START Zeile 5\"";
  if (mit_cpu < 0 || !gezeigt || hilfe_cpu < 0 || dump.find(letzte) == std::string::npos ||
      dump.find("Programm VERFOLGT wurde beendet.") == std::string::npos) {
    std::fprintf(stderr, "bench-zolmtest: the traced program or zolmtest failed, or zolmtest did not show %s\n",
                 letzte.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-zolmtest [--lines L] [--rounds R]   (L odd, at least 5)"};
  o.nur({"--lines", "--rounds"});
  const int zeilen = o.zahl("--lines", 4001), runden = o.zahl("--rounds", 5);
  if (zeilen < 5 || zeilen % 2 == 0) o.falsch();
  bench::start();
  const std::string dir = new_folder("bench-zolmtest");
  std::ofstream(dir + "/quit.txt") << "quit\n";
  std::ofstream(dir + "/zolmtest.txt") << "dump bereit\nwait message " << zeilen + 2 << "\ndump ende\nkey Enter\n";
  const std::string last_vorher = bench::last();
  Messung m;
  bool ok = true;
  for (int r = 0; r < runden && ok; ++r) ok = runde(dir, zeilen, m);
  std::filesystem::remove_all(dir);
  bench::pruefen(ok, "a program failed or zolmtest did not show every line");

  const double ohne = median(m.ohne), mit = median(m.mit), hilfe = median(m.hilfe);
  std::printf("trace: %d lines, %d rounds, medians; load %s before, %s after\n", zeilen, runden, last_vorher.c_str(),
              bench::last().c_str());
  std::printf("trace: program without the test aid      %8.1f ms (processor %7.1f ms)\n", ohne, median(m.ohne_cpu));
  std::printf("trace: program traced by zolmtest        %8.1f ms (processor %7.1f ms)  ratio %.2f slower\n", mit,
              median(m.mit_cpu), mit / ohne);
  std::printf("trace: zolmtest has shown every line     %8.1f ms (processor %7.1f ms)\n", hilfe, median(m.hilfe_cpu));
  std::printf("trace: lines per second sent %.0f, shown by zolmtest %.0f\n", zeilen / (mit / 1000.0),
              zeilen / (hilfe / 1000.0));
  bench::urteil("every program ended with 0, zolmtest showed every line");
  return 0;
}
