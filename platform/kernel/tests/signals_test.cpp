/*
** The end signals noted instead of obeyed (note_end_signals), in a child
** process of the test: SIGTERM and SIGHUP become bytes of the pipe and the
** child runs on, also when its starter left them blocked; a second SIGTERM
** ends it at once, killed by the signal; SIGHUPs never do.
*/
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/kernel.h"

namespace {

/* Runs `schritte` in a child that noted the end signals (SIGTERM blocked
** before, as a starter may leave it); the child reports how many signals
** the pipe held after them, then gets one more signal `zuletzt`. The
** count reported (-1: none) and the child's wait status. */
std::pair<int, int> im_kind(const std::vector<int>& schritte, int zuletzt) {
  int bericht[2];
  if (::pipe(bericht) != 0) return {-1, -1};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(bericht[0]);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigprocmask(SIG_BLOCK, &s, nullptr);
    const int fd = win::note_end_signals();
    if (fd < 0) _exit(10);
    for (int sig : schritte) ::raise(sig);
    const char n = static_cast<char>(win::take_end_signals(fd));
    if (::write(bericht[1], &n, 1) != 1) _exit(11);
    ::raise(zuletzt);
    _exit(win::take_end_signals(fd) == 1 ? 0 : 12);
  }
  ::close(bericht[1]);
  char n = -1;
  if (::read(bericht[0], &n, 1) != 1) n = -1;
  ::close(bericht[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {n, status};
}

TEST(EndSignals, AreNotedAndASecondSigtermEndsAtOnce) {
  const auto [gezaehlt, status] = im_kind({SIGHUP, SIGTERM}, SIGTERM);
  EXPECT_EQ(gezaehlt, 2) << "both noted, the child ran on";
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(EndSignals, HangUpsNeverEndAtOnce) {
  const auto [gezaehlt, status] = im_kind({SIGHUP, SIGHUP}, SIGHUP);
  EXPECT_EQ(gezaehlt, 2);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the third hang-up noted too";
}

}  // namespace
