/*
** `make run`'s start command, scripts/run-workbench, on the headless
** display: the first run loads the sample into the working directory and
** opens the workbench on it; a later run keeps what the user changed there;
** a damaged library is named with its repair and nothing is written over
** it; without a display the command says so and fails.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel.h"
#include "testsupport/shell.h"

namespace {

namespace fs = std::filesystem;

using zolm_test::shell;

class RunWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm-runwb-" + std::to_string(win::current_process_id());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ + "/skript.txt") << "wait 200\nsnap start\nquit\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  /* The start command as `make run` gives it, with the start directory in
  ** the test's folder and the display named by `display`. */
  int starten(std::string* out, const std::string& display = "ZOLM_DISPLAY=headless") {
    return shell("env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLM_DISPLAY " + display + " ZOLM_SCRIPT=" + dir_ +
                     "/skript.txt ZOLM_SNAPSHOTS=" + dir_ + " timeout 120 " + RUN_WORKBENCH + " " + BUILD_DIR +
                     " " + dir_ + "/wb",
                 out);
  }
  std::string macros() {
    std::string out;
    shell(std::string(ZOLM_DUMP) + " " + dir_ + "/wb/Beispiel/zolmmlib.mcr", &out);
    return out;
  }
  std::string dir_;
};

TEST_F(RunWorkbench, TheFirstRunLoadsTheSampleAndALaterRunKeepsTheUsersChange) {
  std::string out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string beispiel = dir_ + "/wb/Beispiel";
  for (const char* f : {"zolmdlib", "zolmmlib", "zolmmlib.mcr", "zolmbsp1.pgm"})
    EXPECT_TRUE(fs::exists(beispiel + "/" + f)) << f;
  EXPECT_TRUE(fs::exists(dir_ + "/wb/zol4dat.dat")) << "the workbench ran in its start directory";
  EXPECT_TRUE(fs::exists(dir_ + "/start.png"));
  const std::string vorher = macros();
  ASSERT_NE(vorher.find("ZOLMBSP1.ANLEGEN"), std::string::npos) << vorher;

  /* The user's own macro library replaces the sample's. */
  std::ofstream(dir_ + "/eigen.txt") << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"EIGEN.TEST\"\n"
                                        "line = \"FEHLER = 1\"\n";
  ASSERT_EQ(shell(std::string(ZOLM_LOAD) + " --dir " + beispiel + " --replace " + dir_ + "/eigen.txt", &out), 0)
      << out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string nachher = macros();
  EXPECT_NE(nachher.find("EIGEN.TEST"), std::string::npos) << nachher;
  EXPECT_EQ(nachher.find("ZOLMBSP1.ANLEGEN"), std::string::npos) << "the sample was loaded again:\n" << nachher;
}

TEST_F(RunWorkbench, ADamagedLibraryIsNamedWithItsRepairAndKept) {
  std::string out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string index = dir_ + "/wb/Beispiel/zolmdlib.i1";
  std::ofstream(index, std::ios::binary | std::ios::trunc) << std::string(100, '\x5a');
  EXPECT_EQ(starten(&out), 2) << out;
  EXPECT_NE(out.find("zolmtree-check --repair " + dir_ + "/wb/Beispiel/zolmdlib"), std::string::npos) << out;
  EXPECT_EQ(fs::file_size(index), 100u) << "the damaged library was written over";
}

TEST_F(RunWorkbench, WithoutADisplayItSaysHowToGetOne) {
  std::string out;
  EXPECT_EQ(starten(&out, ""), 1) << out;
  EXPECT_NE(out.find("ssh -X"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ + "/wb/Beispiel/zolmdlib")) << "nothing is prepared for nobody";
}

}  // namespace
