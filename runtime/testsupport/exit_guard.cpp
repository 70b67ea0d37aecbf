/*
** A test that ends its process while it runs (code under test calling
** exit, a stand-in module that quits the program, a handler that leaves
** through exit) would leave the test binary with status 0: the test is
** counted as passed although nothing after that point ran. This listener
** notes the test that runs; an exit while one runs, in the process that
** started it, names the test and ends the process with status 1.
**
** Not affected: a child that a test forks (its pid differs) and the child
** of a death test (EXPECT_EXIT checks that child's own status).
*/
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

const testing::TestInfo* g_running = nullptr; /* the test under way, or null */
pid_t g_test_pid = 0;                         /* the process it runs in */

/* Run by exit: fails the process when a test is still under way in it. */
void fail_exit_during_test() {
  if (!g_running || getpid() != g_test_pid || testing::internal::InDeathTestChild()) return;
  std::fprintf(stderr, "%s.%s ended the process (exit) before it finished\n", g_running->test_suite_name(),
               g_running->name());
  std::fflush(stderr);
  _exit(1);
}

class ExitGuard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& t) override {
    g_running = &t;
    g_test_pid = getpid();
  }
  void OnTestEnd(const testing::TestInfo&) override { g_running = nullptr; }
};

/* Installed before main: gtest_main's InitGoogleTest keeps the listeners
** appended so far. */
const bool g_installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ExitGuard);
  std::atexit(fail_exit_during_test);
  return true;
}();

}  // namespace
