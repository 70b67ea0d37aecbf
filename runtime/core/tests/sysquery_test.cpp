/* What a macro asks of the program's surroundings (sysquery.cpp): the
** environment, the user and the computer, temporary names, the program
** folder on the search path, the part flags of the configuration dialog. */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "values/tests/screen_recorder.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

// Copies exactly len bytes, so the result owns its text and does not change when a later call
// returns another STRING.
std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }
STRING k(const std::string& s) { return __konst(s.c_str()); }

class SysQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals belong to the whole process, so they are set again before each test instead of
    // carrying over from the one before.
    hilf_frei = akt_frei = fu_frei = fu_flag = 0;
    win_err_fl = 1;
    zo_ansi = 0;
    screen.install();
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    ::testing::internal::GetCapturedStderr();
    // Teardown runs in the reverse order of SetUp. The stderr capture has to be ended as well,
    // since gtest allows just one at a time.
    screen.uninstall();
  }
  zolm_test::ScreenRecorder screen;
};

TEST_F(SysQuery, EnvironmentUserComputerAndTemporaryNames) {
  EXPECT_EQ(__zoputenv(k("ZOLM_TEST_PUT=Wert 1")), 0);
  EXPECT_EQ(text(__zogetenv(k("ZOLM_TEST_PUT"))), "Wert 1");
  // An empty value removes the variable: getenv then gives a null pointer, not an empty string.
  EXPECT_EQ(__zoputenv(k("ZOLM_TEST_PUT=")), 0);
  EXPECT_EQ(std::getenv("ZOLM_TEST_PUT"), nullptr);
  // An empty name and a text without an equals sign are both refused with -1.
  EXPECT_EQ(__zoputenv(k("=x")), -1);
  EXPECT_EQ(__zoputenv(k("OHNE_GLEICH")), -1);
  EXPECT_EQ(text(__get_username()), win::user_name());
  EXPECT_FALSE(text(__get_computername()).empty());
  // A new name each time, its file made and private to the owner.
  const std::string a = text(__tmpnam()), b = text(__tmpnam());
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_EQ(std::filesystem::status(a).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  // __tmpnam has already created both files, so the test must delete them.
  std::filesystem::remove(a);
  std::filesystem::remove(b);
  EXPECT_GE(__get_processtime(), 0);
  EXPECT_EQ(__pready(1), 1);
  EXPECT_EQ(__pready(0), 0);
}

TEST_F(SysQuery, ProgramFolderOnTheSearchPath) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string dir = std::filesystem::temp_directory_path() / ("zolm_appl_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/meinprog") << "x";
  const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The search has to get past a folder that does not exist before it reaches the right one.
  setenv("PATH", ("/nonexistent:" + dir + ":" + old).c_str(), 1);
  EXPECT_EQ(text(__getpath_appl(k("meinprog"))), dir + "/");
  EXPECT_EQ(text(__getpath_appl(k("gibtsnicht_zolm"))), "");
  EXPECT_EQ(text(__getpath_appl(k("../meinprog"))), "");
  setenv("PATH", old.c_str(), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(SysQuery, ConfigurationPartFlagsByName) {
  int flag = 0;
  EXPECT_EQ(__zoconfig_status("styles", &flag), 1);
  EXPECT_EQ(flag, 1);
  // Case and trailing blanks do not count: this switches off the flag read as "STYLES" below.
  EXPECT_EQ(__zoconfig_enable(0, k("Styles  ")), 1);
  __zoconfig_status("STYLES", &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(__zoconfig_enable(1, k("STYLES")), 1);
  __zoconfig_status("STYLES", &flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(__zoconfig_enable(0, k("KEINE")), -1);
  // An unknown name overwrites the 1 left in flag with -1, distinct from off (0) and on (1).
  __zoconfig_status("KEINE", &flag);
  EXPECT_EQ(flag, -1);
}

}  // namespace
