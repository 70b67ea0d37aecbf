/*
** The sample program that `make run` starts, driven headless: F9 in the
** "Erfassen" mode enters the example articles, the file passes the engine's
** check tool, and a second run shows article 1002 in the "Anzeigen" mode.
*/
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel.h"

namespace {

class Sample : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolm-sample-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + dir_ + "/script.txt", "ZOLM_SNAPSHOTS=" + dir_,
                 "ZOLM_SCRIPT_TIMEOUT=60"};
    int pid = win::spawn_process({ZOLMSAMPLE}, o);
    int code = -1;
    if (pid < 0 || win::wait_process(pid, 90000, &code) != 1) return -1;
    return code;
  }
  std::string text(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return win::oem_to_utf8(s.str());
  }
  std::string dir_;
};

TEST_F(Sample, EntersTheExampleArticlesAndShowsOne) {
  ASSERT_EQ(run("key 1\nkey F9\ndump angelegt\nkey Esc\n"), 0);
  EXPECT_NE(text("angelegt.txt").find("Drei Beispiel-Artikel angelegt"), std::string::npos);
  std::string cmd = std::string(ZOLMTREE_CHECK) + " " + dir_ + "/artikel";
  FILE* p = popen(cmd.c_str(), "r");
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << line;
  EXPECT_NE(std::string(line).find("3 records"), std::string::npos) << line;

  ASSERT_EQ(run("key 4\ntype 1002\nkey Enter\ndump anzeigen\nkey Esc\n"), 0);
  std::string dump = text("anzeigen.txt");
  EXPECT_NE(dump.find("Bezeichnung: Nagel 3x40"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Preis:       ____0,25"), std::string::npos) << dump;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/zolmbsp1.ini"));
}

/* Started where no display is reachable and with no script, the program says
** so and how to get one, instead of ending without a word. */
TEST_F(Sample, SaysWhenNoDisplayIsFound) {
  std::string cmd = "cd " + dir_ + " && env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLM_DISPLAY -u ZOLM_SCRIPT " +
                    ZOLMSAMPLE + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  EXPECT_NE(out.find("no display found"), std::string::npos) << out;
  EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
}

}  // namespace
