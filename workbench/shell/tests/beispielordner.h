/*
** zolmgen as a user runs it: a start directory of the test's own whose
** working directory "Beispiel" holds the sample (its file description,
** program description and macros, loaded with zolm-load as `make run`
** loads them), the workbench started there on the headless display under
** an automation script. The first start writes the parameter file; a test
** that needs a setting of it starts once and changes the line. Header only.
*/
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace beispiel_test {

class Beispielordner : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    /* a short folder name: a working directory has at most 64 characters */
    static int nummer = 0;
    std::filesystem::remove_all(dir_);
    dir_ = win::temp_directory() + "/zb" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/Beispiel");
    ASSERT_EQ(laden({std::string(SAMPLE_DIR) + "/artikel.txt", std::string(SAMPLE_DIR) + "/zolmbsp1.txt",
                     std::string(SAMPLE_DIR) + "/macros.txt"}),
              0)
        << file("laden.txt");
  }

  /* zolm-load of the texts into the working directory (--merge when asked);
  ** its messages in laden.txt. */
  int laden(const std::vector<std::string>& texte, bool dazu = false) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$@\" 2>laden.txt", "sh", ZOLM_LOAD, "--dir",
                                     dir_ + "/Beispiel"};
    if (dazu) argv.push_back("--merge");
    argv.insert(argv.end(), texte.begin(), texte.end());
    return run_process(argv, {});
  }

  /* zolmgen in the start directory under the script; its standard error
  ** stream into stderr.txt. `programm` is the workbench binary to run. */
  int starten(const std::string& skript, const std::vector<std::string>& umgebung = {},
              const std::string& programm = ZOLMGEN) {
    std::ofstream(dir_ + "/script.txt") << skript;
    std::vector<std::string> env = scripted_env("headless", 240);
    env.push_back("DISPLAY=");
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    return run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", programm}, env, 280000);
  }

  /* Line n (1-based) of the parameter file set to wert. */
  void parameterzeile(int n, const std::string& wert) {
    std::vector<std::string> z = lines("zol4dat.dat");
    ASSERT_GE(static_cast<int>(z.size()), n) << "the first start wrote no parameter file";
    z[static_cast<size_t>(n - 1)] = wert;
    std::ofstream f(dir_ + "/zol4dat.dat", std::ios::binary);
    for (const std::string& t : z) f << t << "\r\n";
  }

  /* A library of the working directory as zolm-dump shows it. */
  std::string bibliothek(const std::string& name) {
    std::ofstream(dir_ + "/leer.txt");
    run_process({"/bin/sh", "-c", "exec \"$0\" \"$1\" >dump.txt 2>&1", ZOLM_DUMP, dir_ + "/Beispiel/" + name}, {});
    return file("dump.txt");
  }

  /* The status line of a dump: its line beginning "  statusline". */
  std::string statuszeile(const std::string& dump) {
    for (const std::string& z : text_lines(file(dump)))
      if (z.rfind("  statusline", 0) == 0) return z;
    return "<no status line in " + dump + ">";
  }

  /* The lines of a dump that name a window level ("level n ..."). */
  std::vector<std::string> ebenen(const std::string& dump) {
    std::vector<std::string> v;
    for (const std::string& z : text_lines(file(dump)))
      if (z.rfind("level ", 0) == 0) v.push_back(z);
    return v;
  }

  /* The character rows of level `level` of a dump, joined by newlines. */
  std::string ebene_text(const std::string& dump, int level) {
    std::string t;
    bool drin = false;
    for (const std::string& z : text_lines(file(dump))) {
      if (z.rfind("level ", 0) == 0) {
        drin = z.rfind("level " + std::to_string(level) + " ", 0) == 0;
        continue;
      }
      if (drin && z.rfind("  |", 0) == 0) t += z.substr(3) + "\n";
    }
    return t;
  }

  /* The workbench's own lines of its standard error stream. */
  std::vector<std::string> werkbank_meldungen() {
    std::vector<std::string> v;
    for (const std::string& z : lines("stderr.txt"))
      if (z.rfind("zolmgen: ", 0) == 0) v.push_back(z.substr(9));
    return v;
  }
};

/* The keys that open the sample's program description ZOLMBSP1 in the
** program description manager. */
inline const char* const kProgrammOeffnen = "key Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n";

/* From there, the mask designer on mask `maske` (a new mask is created
** after its question). */
inline std::string designer(int maske) {
  std::string s = kProgrammOeffnen;
  for (int i = 0; i < 6; ++i) s += "key Enter\n";
  s += "key F12\n";
  if (maske == 1) return s + "key F12\n";
  return s + "type " + std::to_string(maske) + "\nkey Enter\nkey Enter\nkey F12\nkey F12\n";
}

}  // namespace beispiel_test
