/*
** The start of the workbench's main program inside a test's own process,
** on the headless display, in a fresh folder of its own: the way zolmgen
** starts (the library's start-up ends in zolmgen's ZolmMain). The test
** binary brings its module list (zshell::module_anmelden); a progzol1 that
** asks for the program end makes the start-up leave before any library
** opens, and ZolmMain returns with the main window left for the tests.
** Header only.
*/
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/registry.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace werkbank_test {

inline std::string& ordner() {
  static std::string o;
  return o;
}

inline int& zolmmain_ergebnis() {
  static int r = -1;
  return r;
}

inline int zolmmain_rufen(char* command, char* cmdline) {
  zolmmain_ergebnis() = ZolmMain(command, cmdline);
  return zolmmain_ergebnis();
}

/* The process's one start, in a folder named after `name`; the folder goes
** with this process (not with a death test's child). */
inline void einmal_starten(const char* name) {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  ordner() = win::temp_directory() + "/" + name + "_" + std::to_string(win::current_process_id());
  std::filesystem::remove_all(ordner());
  std::filesystem::create_directories(ordner());
  if (chdir(ordner().c_str()) != 0) std::abort();
  static const int prozess = win::current_process_id();
  std::atexit([] {
    if (win::current_process_id() == prozess) std::filesystem::remove_all(ordner());
  });
  zolm::schichten_anmelden();
  zolm::zolm_winmain("/opt/zolm/zolmgen", "", zolmmain_rufen, __gr_stat_fl);
}

/* A file the scripts wrote: dumps and snapshots land in the folder, or in
** ZOLM_SNAPSHOTS when it is set (to keep the pictures of a run). */
inline std::string datei(const std::string& name) {
  const char* schnapp = std::getenv("ZOLM_SNAPSHOTS");
  std::ifstream in((schnapp && *schnapp ? std::string(schnapp) : ordner()) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* The text rows of a dump's levels above the main window, without their
** bars, blanks at either end, joined by one blank: a box's wrapped lines
** read as one text (UTF-8, as dumps are). */
inline std::string kastentext(const std::string& name) {
  const std::string d = werkbank_test::datei(name);
  std::string t;
  bool oben = false;
  size_t a = 0;
  for (size_t e; (e = d.find('\n', a)) != std::string::npos; a = e + 1) {
    const std::string z = d.substr(a, e - a);
    if (z.rfind("level ", 0) == 0) oben = z.rfind("level 0 ", 0) != 0;
    if (!oben || z.rfind("  |", 0) != 0) continue;
    std::string inhalt = z.substr(3, z.size() > 4 ? z.size() - 4 : 0);
    const size_t v = inhalt.find_first_not_of(' '), h = inhalt.find_last_not_of(' ');
    if (v == std::string::npos) continue;
    t += (t.empty() ? "" : " ") + inhalt.substr(v, h - v + 1);
  }
  return t;
}

/* A tool of the build run with its output and error stream (the arguments
** hold no quote); *rc is its exit status, -1 when it did not end normally. */
inline std::string ausfuehren(const std::vector<std::string>& argv, int* rc) {
  std::string cmd;
  for (const std::string& a : argv) cmd += "'" + a + "' ";
  cmd += "2>&1";
  std::string aus;
  *rc = -1;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return aus;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, p)) > 0) aus.append(b, n);
  const int st = pclose(p);
  *rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return aus;
}

}  // namespace werkbank_test
