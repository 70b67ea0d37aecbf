/*
** Start-up of a generated program: the sample `zolmsample` started headless
** in an empty folder with a script that ends it as soon as its first mask
** is painted and it waits for input ("quit"), against the bare program
** bench-startup-bare (a 1024 x 768 Cairo surface painted, with text and
** without). Each round starts the three once, in turn; the medians of the
** wall times from start to end and of the processor times (user and
** system, less disturbed by other load on the machine) and the ratios are
** printed.
*/
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"

extern char** environ;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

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
  const int runden = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  const std::string dir = win::temp_directory() + "/zolm_bench_startup_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  std::ofstream(dir + "/script.txt") << "quit\n";
  const std::vector<std::string> env = {"ZOLM_DISPLAY=headless", "ZOLM_SCREEN=1024x768",
                                        "ZOLM_SCRIPT=" + dir + "/script.txt", "ZOLM_SNAPSHOTS=" + dir};
  Zeiten beispiel, text, leer;
  for (int r = 0; r < runden; ++r) {
    if (!lauf({ZOLMSAMPLE}, dir, env, beispiel) || !lauf({BARE, "text"}, dir, {}, text) ||
        !lauf({BARE}, dir, {}, leer)) {
      std::fprintf(stderr, "bench-startup: a program failed\n");
      return 1;
    }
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
  return 0;
}
