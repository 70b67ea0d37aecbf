/*
** Speed of zolm-load: a text of 10,000 macros of 10 lines loaded into a new
** macro library, against the floor of the same work's output: the files
** the load wrote (directory, its index, the text file), written anew with
** one write each and one sync each at the end, then the folder synced.
**
**     bench-load [--macros N] [--rounds R]      (10000, 5)
**
** Each round loads the text into a fresh folder (a process of its own, as
** a user runs it; its CPU time is the child's) and writes the floor's files
** into another; the two alternate their order from round to round. The
** tool is started as a shell starts it (posix_spawn, no shell between):
** its time is its own process's from the start to the end, not the copy
** of this program's address space (the text and the files it keeps) that
** a fork would make. The
** medians of wall and CPU time, their ratio (aim: at most 2), the load and
** this process's CPU time are printed.
**
** The work is checked: zolm-load ends with 0 every round and writes the
** same files; the text file holds a header and a record for every line;
** zolm-dump of the loaded library gives back the text it was loaded from
** (after its comment line). The run ends with status 1 otherwise.
*/
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string lesen(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/* The text: n macros "PROG.M00000".. of 10 lines, in the form and order
** zolm-dump writes. */
std::string text(int n) {
  std::string t = "library = MACROS\nname = \"zolmmlib\"\n";
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%05d", i);
    t += "\n[macro]\nname = \"PROG." + std::string(name) + "\"\n";
    for (int j = 0; j < 10; ++j) t += "line = \"ZAEHLER = ZAEHLER + " + std::to_string(j) + "\"\n";
  }
  return t;
}

/* Runs the program args[0] with args, as a shell starts it: its wall time
** from the start to its end and its CPU time. */
bench::Zeit starten(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const double w = bench::wand(), c = bench::kinder_cpu();
  pid_t pid = 0;
  int status = -1;
  const bool started = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
  const bool ended = started && waitpid(pid, &status, 0) == pid;
  const bench::Zeit z{bench::wand() - w, bench::kinder_cpu() - c};
  bench::pruefen(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0, "failed: %s", args[0].c_str());
  return z;
}

/* Runs befehl through the shell: its wall time and its processes' CPU time. */
bench::Zeit ausfuehren(const std::string& befehl) {
  const double w = bench::wand(), c = bench::kinder_cpu();
  bench::pruefen(std::system(befehl.c_str()) == 0, "failed: %s", befehl.c_str());
  return bench::Zeit{bench::wand() - w, bench::kinder_cpu() - c};
}

/* The floor: each file written with one write and synced, then the folder. */
void boden(const std::string& ordner, const std::map<std::string, std::string>& dateien) {
  for (const auto& [name, inhalt] : dateien) {
    const int fd = open((ordner + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bench::pruefen(fd >= 0 && write(fd, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size()) &&
                       fsync(fd) == 0,
                   "the floor's file %s was not written", name.c_str());
    close(fd);
  }
  const int d = open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
  bench::pruefen(d >= 0 && fsync(d) == 0, "the floor's folder was not synced");
  close(d);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-load [--macros N] [--rounds R]"};
  o.nur({"--macros", "--rounds"});
  const int macros = o.zahl("--macros", 10000), runden = o.zahl("--rounds", 5);
  bench::start();
  const std::string bin = ZOLM_BINARY_DIR "/bin/";
  const std::string dir = fs::temp_directory_path().string() + "/zolm_bench_load_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string t = text(macros);
  std::ofstream(dir + "/macros.txt", std::ios::binary) << t;

  bench::Reihe laden, schreiben;
  std::map<std::string, std::string> dateien; /* the files of the first load */
  for (int r = 0; r < runden; ++r) {
    const std::string ziel = dir + "/geladen", floor = dir + "/boden";
    fs::remove_all(ziel);
    fs::remove_all(floor);
    fs::create_directories(ziel);
    fs::create_directories(floor);
    for (int k = 0; k < 2; ++k) {
      if ((k + r) % 2 == 0) {
        laden.add(starten({bin + "zolm-load", "--dir", ziel, dir + "/macros.txt"}));
        std::map<std::string, std::string> jetzt;
        for (const auto& e : fs::directory_iterator(ziel)) jetzt[e.path().filename().string()] = lesen(e.path().string());
        if (dateien.empty()) {
          dateien = jetzt;
          const size_t soll = 88u * (1u + 10u * static_cast<size_t>(macros));
          bench::pruefen(dateien["zolmmlib.mcr"].size() == soll, "the text file holds %zu bytes, not %zu",
                         dateien["zolmmlib.mcr"].size(), soll);
          const std::string dump = dir + "/dump.txt";
          ausfuehren(bin + "zolm-dump '" + ziel + "/zolmmlib.mcr' > '" + dump + "'");
          const std::string d = lesen(dump);
          bench::pruefen(d.substr(d.find('\n') + 1) == t, "the dump of the loaded library is not the text loaded");
        }
        std::string anders;
        for (const auto& [name, inhalt] : dateien) {
          if (jetzt[name].size() != inhalt.size()) anders = name;
        }
        bench::pruefen(jetzt.size() == dateien.size() && anders.empty(), "round %d wrote other files (%s)", r + 1,
                       anders.c_str());
      } else if (!dateien.empty()) {
        schreiben.add(bench::messen([&] { boden(floor, dateien); }));
      }
    }
  }
  /* a first round that began with the floor had nothing to write yet */
  if (static_cast<int>(schreiben.w.size()) < runden) {
    schreiben.add(bench::messen([&] { boden(dir + "/boden", dateien); }));
  }
  fs::remove_all(dir);
  size_t bytes = 0;
  for (const auto& [name, inhalt] : dateien) bytes += inhalt.size();
  std::printf("zolm-load of %d macros of 10 lines (%zu bytes in %zu files), medians of %d rounds\n", macros, bytes,
              dateien.size(), runden);
  std::printf("zolm-load                                   %8.3f s wall, %8.3f s CPU\n", laden.wand(), laden.cpu());
  std::printf("floor: the same files written, one sync each %8.3f s wall, %8.3f s CPU\n", schreiben.wand(),
              schreiben.cpu());
  std::printf("ratio %.2f wall (aim: at most 2)\n", laden.wand() / schreiben.wand());
  bench::urteil("zolm-load ended with 0 every round and its dump gave back the text");
  return 0;
}
