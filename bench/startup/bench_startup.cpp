/*
** Start-up of a generated program: the sample `zolmsample` started headless
** in an empty folder with a script that ends it as soon as its first mask
** is painted and it waits for input ("quit"), against the bare program
** bench-startup-bare (a 1024 x 768 Cairo surface painted, with text and
** without). Each round starts the three once, in turn; the medians of the
** wall times from start to end and of the processor times (user and
** system, less disturbed by other load on the machine) and the ratios are
** printed with the load.
**
**     bench-startup [--rounds R]      (15)
**
** The aim: the sample's wall time at most 1.3 times the bare program's
** with text, judged from 5 rounds on; the verdict covers it, and a run that
** misses it ends with "verdict: FAILED: aim not met: ..." and status 1.
**
** The work is checked: a run of the sample before the rounds dumps its
** screen when it waits, and the dump must show the first mask; every
** program of every round must end with 0. The run ends with status 1
** otherwise.
*/
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "platform/kernel.h"

extern char** environ;

namespace {

/* A line of the sample's first mask, as its dump shows it. */
constexpr const char* ERSTE_MASKE = "Artikel-Nr:  ______";

using bench::median;

/* The aim: the sample's start at most 1.3 times the bare program's that
** writes text (the least a program showing a mask does), judged from 5
** rounds on (the median of fewer says little on a busy machine). */
constexpr double kZiel = 1.3;
constexpr int kZielRunden = 5;

struct Zeiten {
  std::vector<double> wand, cpu;
};

/* Starts argv in dir with the extra environment and waits for its end: the
** wall and processor milliseconds; false when it failed. */
bool lauf(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env,
          Zeiten& z) {
  std::vector<std::string> umgebung = env;
  for (char** e = environ; *e; ++e) umgebung.push_back(*e);
  std::vector<char*> a, u;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  for (const std::string& s : umgebung) u.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  u.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  const auto t = std::chrono::steady_clock::now();
  pid_t pid;
  const int rc = posix_spawn(&pid, a[0], &fa, nullptr, a.data(), u.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  struct rusage ru {};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  z.wand.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  auto ms = [](const timeval& v) { return v.tv_sec * 1000.0 + v.tv_usec / 1000.0; };
  z.cpu.push_back(ms(ru.ru_utime) + ms(ru.ru_stime));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-startup [--rounds R]"};
  o.nur({"--rounds"});
  const int runden = o.zahl("--rounds", 15);
  bench::start();
  const std::string dir = win::temp_directory() + "/zolm_bench_startup_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  std::ofstream(dir + "/script.txt") << "quit\n";
  const std::vector<std::string> env = {"ZOLM_DISPLAY=headless", "ZOLM_SCREEN=1024x768",
                                        "ZOLM_SCRIPT=" + dir + "/script.txt", "ZOLM_SNAPSHOTS=" + dir};
  /* The check, untimed: the sample shows its first mask when it waits. */
  {
    std::ofstream(dir + "/pruefen.txt") << "dump erste\nquit\n";
    Zeiten z;
    std::vector<std::string> e = env;
    e[2] = "ZOLM_SCRIPT=" + dir + "/pruefen.txt";
    bench::pruefen(lauf({ZOLMSAMPLE}, dir, e, z), "zolmsample did not end with 0");
    std::ifstream in(dir + "/erste.txt");
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bench::pruefen(dump.find(ERSTE_MASKE) != std::string::npos, "zolmsample's first mask does not show \"%s\"",
                   ERSTE_MASKE);
  }
  Zeiten beispiel, text, leer;
  for (int r = 0; r < runden; ++r) {
    bench::pruefen(lauf({ZOLMSAMPLE}, dir, env, beispiel), "zolmsample did not end with 0");
    bench::pruefen(lauf({BARE, "text"}, dir, {}, text) && lauf({BARE}, dir, {}, leer), "the bare program failed");
  }
  auto zeile = [&](const char* was, const Zeiten& z) {
    const double w = median(z.wand), c = median(z.cpu);
    std::printf("start-up: %-44s %7.1f ms (processor %6.1f ms)", was, w, c);
    if (&z != &beispiel) {
      std::printf("  ratio %.2f (processor %.2f)", median(beispiel.wand) / w, median(beispiel.cpu) / c);
    }
    std::printf("\n");
  };
  zeile("zolmsample headless to its first mask and end", beispiel);
  zeile("bare Cairo surface painted, with text", text);
  zeile("bare Cairo surface painted, without text", leer);
  for (const auto& e : win::find_files(dir, "*")) win::remove_file(dir + "/" + e.name);
  win::remove_directory(dir);
  bench::Ziele ziele;
  if (runden < kZielRunden) ziele.nicht_fuer = "the aim is for " + std::to_string(kZielRunden) + " rounds and more";
  ziele.hoechstens("zolmsample's start-up against the bare program with text (wall)",
                   median(beispiel.wand) / median(text.wand), kZiel);
  return ziele.urteil("zolmsample showed its first mask and every program ended with 0");
}
