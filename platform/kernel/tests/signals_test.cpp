/*
** The end signals noted instead of obeyed (note_end_signals), in a child
** process of the test: SIGTERM and SIGHUP become bytes of the pipe and the
** child runs on, also when its starter left them blocked; a second SIGTERM
** ends it at once, killed by the signal; SIGHUPs never do. A tool's stop
** requests (note_stop_requests): the first noted, the second obeyed. The
** arithmetic trap (catch_arithmetic_traps): a division by zero and a sent
** SIGFPE reported as continuable, and the program goes on after them.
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

/* A child's wait status after `schritt` ran in it; the child exits with
** its answer. */
template <typename F>
int status_im_kind(F schritt) {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(schritt());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(StopRequests, TheFirstIsNotedTheSecondObeyed) {
  for (const int sig : {SIGINT, SIGTERM}) {
    const int status = status_im_kind([sig] {
      win::note_stop_requests();
      if (win::stop_requested()) return 10;
      ::raise(sig);
      if (!win::stop_requested()) return 11;
      ::raise(sig);
      return 12;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << sig << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
  }
}

TEST(EndSignals, EndAsTerminatedIsAKillBySigterm) {
  const int status = status_im_kind([] {
    win::note_end_signals();
    win::end_as_terminated();
    return 10;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

/* The traps the child met, and whether each could go on. */
int g_fallen = 0, g_fortsetzbar = 0;
void falle(bool can_go_on) {
  ++g_fallen;
  g_fortsetzbar += can_go_on ? 1 : 0;
}

/* The division by zero that the trap is to catch. The sanitizer build
 * checks divisions itself and would stop at its own report before the
 * processor traps, so this one division is left to the processor. */
__attribute__((no_sanitize("integer-divide-by-zero"), noinline))
int teile(volatile int& zaehler, volatile int& nenner, int* rest) {
  const int quotient = zaehler / nenner;  /* two divisions: two traps */
  *rest = zaehler % nenner;
  return quotient;
}

TEST(ArithmeticTrap, ADivisionByZeroAndASentSignalGoOn) {
  const int status = status_im_kind([] {
    win::catch_arithmetic_traps(falle);
    volatile int zaehler = 7, nenner = 0;
    int rest = -1;
    const int quotient = teile(zaehler, nenner, &rest);
    ::raise(SIGFPE);
    /* quotient and remainder 0, three traps, each continuable */
    return quotient == 0 && rest == 0 && g_fallen == 3 && g_fortsetzbar == 3 ? 0 : 20 + g_fallen;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
