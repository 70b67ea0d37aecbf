/*
** The signals that ask a program to end (SIGTERM: a kill, a logout;
** SIGHUP: the session or terminal went away), noted instead of obeyed, so
** that the program ends from its wait for input the way its own end command
** ends it (its settings written, its files closed).
**
** Guarantees:
**   - The handler does nothing but write one byte into a pipe (and, for a
**     second SIGTERM, end the process): async-signal-safe wherever the
**     signal meets the program. The program watches the pipe's read end
**     where it waits and does the ending there.
**   - A second SIGTERM after one was noted ends the process at once with
**     SIGTERM's default action (its parent sees it killed by SIGTERM), so a
**     program stuck in its ending can still be stopped. A SIGHUP never does:
**     a logout sends it together with SIGTERM.
**   - The pipe's descriptors are non-blocking and closed on exec: a full
**     pipe drops the byte (one unread byte is enough to wake the program),
**     and started programs do not inherit it. Programs started later get
**     the signals' default actions (exec resets caught signals).
**   - Both signals are unblocked, whatever the starting process left
**     blocked, so that the promise of the second SIGTERM holds.
** Caveats:
**   - One pipe per process: a second call answers the same descriptor.
**   - A back end that takes these signals itself later (the terminal
**     display) replaces the handler; its own rule then ends the program.
*/
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel.h"

namespace win {

namespace {

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_terms = 0;

/* SIGTERM, SIGHUP: noted in the pipe; the second SIGTERM ends the process
** with the signal's default action. Both signals are blocked while the
** handler runs, so that none breaks into the second one's ending. */
void on_end_signal(int sig) {
  const int saved = errno;
  if (sig == SIGTERM) g_terms = g_terms + 1;
  if (sig == SIGTERM && g_terms > 1) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTERM, &dfl, nullptr);
    sigset_t nur{};
    sigemptyset(&nur);
    sigaddset(&nur, SIGTERM);
    /* the signal again, now with its default action, unblocked at once
    ** rather than on the handler's return */
    kill(getpid(), SIGTERM);
    sigprocmask(SIG_UNBLOCK, &nur, nullptr);
    _exit(128 + SIGTERM);
  }
  const char c = 1;
  const ssize_t r = write(g_pipe[1], &c, 1);
  (void)r;
  errno = saved;
}

}  // namespace

int note_end_signals() {
  if (g_pipe[0] >= 0) return g_pipe[0];
  int p[2];
  if (::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  g_pipe[0] = p[0];
  g_pipe[1] = p[1];
  struct sigaction sa {};
  sa.sa_handler = on_end_signal;
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGTERM);
  sigaddset(&sa.sa_mask, SIGHUP);
  /* the program's own reads and writes go on where the signal met them */
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigset_t ende{};
  sigemptyset(&ende);
  sigaddset(&ende, SIGTERM);
  sigaddset(&ende, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &ende, nullptr);
  return g_pipe[0];
}

int take_end_signals(int fd) {
  int n = 0;
  char buf[64];
  for (ssize_t r; (r = ::read(fd, buf, sizeof buf)) != 0;) {
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    n += static_cast<int>(r);
  }
  return n;
}

}  // namespace win
