/*
** What the fuzz targets of the workbench's settings files share: the
** workbench started in the target's process, as zolmgen starts (on the
** headless display, in a folder of its own, the main program's module
** asking for the end at once), and a file of that folder written whole.
** Header only.
*/
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define EINSTELLUNGEN_FUZZ_LSAN 1
#endif
#endif

#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

namespace einstellungen_fuzz {

/* The start; what it makes lives as long as the process (window classes,
** the program's variables), which the leak check leaves out. The target's
** folder NAME_PID lies in TMPDIR, or in /tmp where TMPDIR is so long that
** the folder's path would be over the 64 characters of a working directory:
** the parameter file names the folder as the working directory, and the
** load would refuse it and ask for another. */
inline void starten(const char* name) {
  const std::string ordner = win::temp_directory() + "/" + name + "_" + std::to_string(win::current_process_id()) + "/";
  if (ordner.size() > 64) win::set_env("TMPDIR", "/tmp");
#ifdef EINSTELLUNGEN_FUZZ_LSAN
  __lsan_disable();
#endif
  werkbank_test::einmal_starten(name);
#ifdef EINSTELLUNGEN_FUZZ_LSAN
  __lsan_enable();
#endif
}

/* A line as it can be read on stderr: other bytes than printable ASCII as
** \xNN. */
inline std::string lesbar(const std::string& t) {
  std::string r;
  for (unsigned char c : t) {
    char b[8];
    std::snprintf(b, sizeof b, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    r += b;
  }
  return r;
}

/* Two texts of a settings file the same, or the first line that differs
** said on stderr and the run ended. */
inline void gleich(const std::string& geschrieben, const std::string& wieder) {
  if (geschrieben == wieder) return;
  size_t a = 0;
  for (int zeile = 1;; ++zeile) {
    const size_t e1 = geschrieben.find('\n', a), e2 = wieder.find('\n', a);
    const std::string z1 = geschrieben.substr(a, e1 == std::string::npos ? std::string::npos : e1 - a);
    const std::string z2 = wieder.substr(a, e2 == std::string::npos ? std::string::npos : e2 - a);
    if (z1 != z2 || e1 == std::string::npos || e2 == std::string::npos) {
      std::fprintf(stderr, "line %d written \"%s\", read back as \"%s\"\n", zeile, lesbar(z1).c_str(),
                   lesbar(z2).c_str());
      std::abort();
    }
    a = e1 + 1;
  }
}

inline void schreiben(const std::string& pfad, const std::string& text) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (!f) std::abort();
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
  std::fclose(f);
}

}  // namespace einstellungen_fuzz
