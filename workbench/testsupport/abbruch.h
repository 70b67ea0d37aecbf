/*
** Tests that end the workbench by SIGKILL in the middle of a command, as a
** power cut or kill -9 ends it: the test library abbruch.so, preloaded into
** zolmgen, counts the calls that change a file below the working directory
** (write, pwrite, ftruncate, rename, unlink) and sends SIGKILL before the
** chosen one; a first run only counts them, with their files, into
** abbruch.log. Header only, on top of werkbank.h; the test target names the
** library (ZOLM_ABBRUCH).
*/
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "workbench/testsupport/werkbank.h"

namespace zolm_wb {

class Abbruchwerkbank : public Werkbank {
 protected:
  /* The start directory and its working directory as they are now, kept
  ** to start each round from. */
  void festhalten() {
    namespace fs = std::filesystem;
    fs::remove_all(dir_ + "/vorher");
    fs::create_directories(dir_ + "/vorher");
    fs::copy(dir_ + "/Beispiel", dir_ + "/vorher/Beispiel", fs::copy_options::recursive);
    fs::copy_file(dir_ + "/zol4dat.dat", dir_ + "/vorher/zol4dat.dat");
  }
  void zuruecksetzen() {
    namespace fs = std::filesystem;
    fs::remove_all(dir_ + "/Beispiel");
    fs::copy(dir_ + "/vorher/Beispiel", dir_ + "/Beispiel", fs::copy_options::recursive);
    fs::copy_file(dir_ + "/vorher/zol4dat.dat", dir_ + "/zol4dat.dat", fs::copy_options::overwrite_existing);
  }

  /* zolmgen under the script with the kill library: killed before call
  ** `bei` (0: not killed; the calls are logged to abbruch.log). */
  int mit_abbruch(const std::string& skript, long bei) {
    std::filesystem::remove(dir_ + "/abbruch.log");
    std::vector<std::string> env = {"LD_PRELOAD=" + std::string(ZOLM_ABBRUCH), "ZOLM_ABBRUCH_ORDNER=" + arbeit_,
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    if (bei > 0)
      env.push_back("ZOLM_ABBRUCH_BEI=" + std::to_string(bei));
    else
      env.push_back("ZOLM_ABBRUCH_LOG=" + dir_ + "/abbruch.log");
    return starten(skript, env);
  }

  /* The libraries opened at the workbench's start (description library,
  ** macro library, lock file) that the kill left marked unclean: each asks
  ** its question at the next start. */
  int unsaubere_beim_start() {
    int n = 0;
    for (const char* b : {"zolmdlib", "zolmmlib", "zolmmlok"}) {
      if (pruefen(b) != 0 && ausgabe_.find("not closed cleanly") != std::string::npos) ++n;
    }
    return n;
  }

  /* Every library of the working directory repaired where the check finds
  ** a fault. */
  void alle_reparieren() {
    for (const std::string& b : bibliotheken()) {
      if (pruefen(b) != 0) {
        EXPECT_EQ(reparieren(b), 0) << b << ": " << ausgabe_;
      }
    }
  }
};

/* The questions of the next start answered "Ja" (the default button). */
inline std::string fragen_beantworten(int fragen) {
  std::string s;
  for (int i = 0; i < fragen; ++i) s += "key Enter\n";
  return s;
}

}  // namespace zolm_wb
