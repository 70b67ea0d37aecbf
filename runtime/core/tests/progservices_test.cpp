/*
** Services of single macro statements in this process on the headless
** display: the main window maximised and restored, a line on standard
** output in UTF-8, the date variables computed again.
*/
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

namespace {

// Runs single macro statements inside the test process and checks what they leave behind: the
// window state, the bytes on descriptor 1, the date variables. The display settings enter the
// environment during static initialisation, so they are in place before the suite's set-up starts
// the program. The tests then share that one running program and its globals.
const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

class Dienste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    zolm_test::programm_einmal_starten("/opt/zolm/zolmtest");
  }
};

TEST_F(Dienste, TheMainWindowIsMaximisedAndRestored) {
  ASSERT_NE(zolm::haupt_hwnd, nullptr);
  win_sizemax();
  EXPECT_TRUE(win::IsZoomed(zolm::haupt_hwnd));
  win_sizerestore();
  EXPECT_FALSE(win::IsZoomed(zolm::haupt_hwnd));
  EXPECT_FALSE(win::IsIconic(zolm::haupt_hwnd));
}

TEST_F(Dienste, StdoutWritesTheTextAsUtf8WithALineEnd) {
  const std::string datei = ::testing::TempDir() + "stdout.txt";
  // Empties the stdio buffer while descriptor 1 is still the old output; text left in it would
  // land in the file.
  std::fflush(stdout);
  const int alt = dup(1);
  const int neu = open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(neu, 0);
  dup2(neu, 1);
  const std::string oem = win::utf8_to_oem("Größe: 5");
  struct string s = {static_cast<int>(oem.size()), static_cast<int>(oem.size()), const_cast<char*>(oem.c_str())};
  __stdout(&s);
  __stdout(&s);
  // Must come before descriptor 1 is put back, or buffered text would miss the file.
  std::fflush(stdout);
  dup2(alt, 1);
  close(alt);
  close(neu);
  std::FILE* f = std::fopen(datei.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char puffer[64] = {};
  const size_t n = std::fread(puffer, 1, sizeof puffer - 1, f);
  std::fclose(f);
  // Each line is 10 bytes of UTF-8 plus the line feed, so 22 bytes in all.
  EXPECT_EQ(std::string(puffer, n), "Größe: 5\nGröße: 5\n");
}

TEST_F(Dienste, ComputeDateSetsTheDateVariablesToToday) {
  // Neither start value can equal a date, so a match proves the call wrote both.
  zolm::assign_text(date1, "xx.xx.xx", 8);
  zolm::assign_text(date2, "", 0);
  __idatum();
  const std::time_t t = std::time(nullptr);
  std::tm tm = *std::localtime(&t);
  char kurz[16], lang[16];
  std::strftime(kurz, sizeof kurz, "%d.%m.%y", &tm);
  std::strftime(lang, sizeof lang, "%d.%m.%Y", &tm);
  EXPECT_EQ(std::string(date1->p, static_cast<size_t>(date1->len)), kurz);
  EXPECT_EQ(std::string(date2->p, static_cast<size_t>(date2->len)), lang);
}

}  // namespace
