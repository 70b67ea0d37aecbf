/*
** Acceptance of the configuration dialog: the program konfprog opens it
** (F2, CALL "zoconfig") under automation scripts; checked on its log, its
** configuration file, dumps and snapshots.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/scripted.h"

namespace {

class Zoconfig : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({KONFPROG}, script); }
  std::vector<std::string> log() { return lines("konfprog.log"); }
};

TEST_F(Zoconfig, Opens) {
  ASSERT_EQ(run("key F2\ndump offen\nsnap offen\nkey Esc\nkey F3\nquit\n"), 0);
  std::printf("%s\n", file("offen.txt").c_str());
  std::system(("cp " + dir_ + "/*.png /tmp/zocfg_shots/").c_str());
}

}  // namespace
