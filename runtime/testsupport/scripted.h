/*
** Acceptance tests that run a test program as a process of its own: each
** test gets a folder of its own (removed afterwards), the program runs in
** it on the headless display driven by an automation script, and the test
** reads back what the program left there (its log, text dumps, snapshots).
** Header only.
*/
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/deadline.h"

namespace zolm_test {

class ScriptedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = win::temp_directory() + "/zolm_" + t->test_suite_name() + "_" +
           std::to_string(win::current_process_id()) + "_" + t->name();
    std::filesystem::remove_all(dir_);
    win::make_directory(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /* The settings of a scripted run: the display, the script in this test's
  ** folder, snapshots there, a 1024 x 768 screen and a time limit in
  ** seconds (by default a generous one, testsupport/deadline.h). */
  std::vector<std::string> scripted_env(const std::string& display = "headless",
                                        int timeout_s = deadline_s(60)) const {
    return {"ZOLM_DISPLAY=" + display, "ZOLM_SCRIPT=" + dir_ + "/script.txt", "ZOLM_SNAPSHOTS=" + dir_,
            "ZOLM_SCREEN=1024x768", "ZOLM_SCRIPT_TIMEOUT=" + std::to_string(timeout_s)};
  }

  /* Starts argv in this test's folder with the environment and waits for its
  ** end: its exit code, -1 when it could not start, -2 when it ran longer
  ** than wait_ms (by default longer than the scripted run's own limit). */
  int run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  int wait_ms = deadline_ms(90000)) const {
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = env;
    int pid = win::spawn_process(argv, o);
    if (pid < 0) return -1;
    int code = -1;
    if (win::wait_process(pid, wait_ms, &code) != 1) return -2;
    return code;
  }

  /* Writes the script and runs argv headless under it; extra entries are
  ** added to the environment. */
  int run_scripted(const std::vector<std::string>& argv, const std::string& script,
                   const std::vector<std::string>& extra_env = {}, int timeout_s = deadline_s(60)) const {
    std::ofstream(dir_ + "/script.txt") << script;
    std::vector<std::string> env = scripted_env("headless", timeout_s);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    return run_process(argv, env);
  }

  /* A file of this test's folder, whole. */
  std::string file(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  /* The lines of a text, without their line ends (LF or CR LF). */
  static std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> lines(const std::string& name) const { return text_lines(file(name)); }

  /* Row `row` (1-based) of window level `level` in a text dump, without the
  ** bars around it. */
  static std::string dump_row(const std::string& dump, int level, int row) {
    size_t p = dump.find("level " + std::to_string(level) + " ");
    if (p == std::string::npos) return "<no level>";
    for (int i = 0; i < row; ++i) {
      p = dump.find("\n  |", p);
      if (p == std::string::npos) return "<no row>";
      p += 4;
    }
    size_t e = dump.find("|\n", p);
    return dump.substr(p, e - p);
  }

  std::string dir_;
};

}  // namespace zolm_test
