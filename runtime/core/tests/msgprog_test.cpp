/*
** Acceptance of program messages and of starting programs: the programs
** msgempf and msgsend (one source in generated form, built under two
** names) run headless as processes of their own, each with the test's
** folder as its private runtime folder, and are checked on their logs,
** dumps and snapshots.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class MsgProgram : public zolm_test::ScriptedProgram {
 protected:
  std::vector<std::string> env() const {
    std::vector<std::string> e = scripted_env();
    e.push_back("XDG_RUNTIME_DIR=" + dir_);
    return e;
  }
  /* Waits until a program's channel appears in the private folder (a quiet
  ** machine's ms, scaled for a busy one). */
  bool channel_appears(const std::string& klasse, int ms) const {
    return zolm_test::wait_until(
        [&] {
          std::error_code ec;
          for (const auto& e : std::filesystem::directory_iterator(dir_ + "/zolm", ec))
            if (e.path().filename().string().rfind(klasse + ".", 0) == 0) return true;
          return false;
        },
        ms, 50);
  }
};

TEST_F(MsgProgram, TwoProgramsExchangeAMessage) {
  std::ofstream(dir_ + "/script.txt") << "";
  win::SpawnOptions o;
  o.cwd = dir_;
  o.env_set = env();
  int empf = win::spawn_process({MSGEMPF, "empfang"}, o);
  ASSERT_GT(empf, 0);
  ASSERT_TRUE(channel_appears("zolm_msgempf", 10000));
  EXPECT_EQ(run_process({MSGSEND, "senden"}, env()), 0);
  int code = -1;
  ASSERT_EQ(win::wait_process(empf, zolm_test::deadline_ms(20000), &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines("msgempf.log"), std::vector<std::string>{"msgsend|Hallo vom Sender 4711"})
      << "sender, text and value arrive; the target was lowered";
  EXPECT_EQ(lines("msgsend.log"), std::vector<std::string>{"GESENDET"});
}

TEST_F(MsgProgram, ShellWaitsForTheStartedProgramWhileTheWindowPaints) {
  const uint64_t start = win::tick_count_ms();
  std::ofstream(dir_ + "/script.txt") << "wait 700\ndump waehrend\nsnap waehrend\n";
  ASSERT_EQ(run_process({MSGEMPF, "shell"}, env()), 0);
  EXPECT_GE(win::tick_count_ms() - start, 2000u) << "SHELL returned only after sleep 2 ended";
  std::vector<std::string> log = lines("msgempf.log");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "SHELL 0");
  EXPECT_EQ(log[2], "FEHLT 2") << "a program that cannot be found gives its error number";
  EXPECT_NE(file("waehrend.txt").find("|    Vor SHELL "), std::string::npos)
      << "the script ran and the window was painted while SHELL waited";
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/waehrend.png"));
}

TEST_F(MsgProgram, AWaitingShellCostsNoProcessorTime) {
  std::ofstream(dir_ + "/script.txt") << "";
  ASSERT_EQ(run_process({MSGEMPF, "shell"}, env()), 0);
  std::vector<std::string> log = lines("msgempf.log");
  ASSERT_EQ(log.size(), 3u);
  ASSERT_EQ(log[1].rfind("CPU ", 0), 0u);
  EXPECT_LT(std::stoi(log[1].substr(4)), 100) << "milliseconds of processor time in two seconds of waiting";
}

}  // namespace
