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
**
** A tool's stop requests (Ctrl+C, SIGTERM): the first one noted for the
** tool to stop where it can, a second one obeyed.
**
** The arithmetic trap (SIGFPE), caught for the run time, which shows an
** error and lets the program go on: the handler makes the interrupted
** context continuable first (catch_arithmetic_traps in kernel.h says how).
** Caveat: the routine it calls runs in the signal's context, and the run
** time's shows a message box there, which is not async-signal-safe: a trap
** of the program's own computation meets it where it computes, but one
** that another process sends may meet it anywhere.
*/
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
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

/* ------------------------------------------------ the arithmetic trap */

#if defined(__x86_64__) && defined(__linux__)

/* The length of an integer DIV or IDIV instruction at p and its operand
** width in bytes (1, 2, 4 or 8); 0 when the bytes are no such instruction.
** Prefixes: operand size (66), address size (67), segments, LOCK, REP, and
** one REX prefix (40-4F) right before the opcode F6 or F7 /6 or /7. */
int division_length(const unsigned char* p, int* width) {
  int n = 0;
  bool word = false, rex_w = false;
  for (;; ++n) {
    const unsigned char c = p[n];
    if (n > 4) return 0;
    if (c == 0x66) {
      word = true;
    } else if (c != 0x67 && c != 0xF0 && c != 0xF2 && c != 0xF3 && c != 0x2E && c != 0x36 && c != 0x3E &&
               c != 0x26 && c != 0x64 && c != 0x65) {
      break;
    }
  }
  if ((p[n] & 0xF0) == 0x40) rex_w = (p[n++] & 0x08) != 0;
  const unsigned char op = p[n++];
  if (op != 0xF6 && op != 0xF7) return 0;
  const unsigned char modrm = p[n++];
  const int reg = (modrm >> 3) & 7, mod = modrm >> 6, rm = modrm & 7;
  if (reg != 6 && reg != 7) return 0;
  if (mod != 3) {
    if (rm == 4) {
      const int base = p[n++] & 7; /* SIB byte; without a base register a disp32 follows */
      if (mod == 0 && base == 5) n += 4;
    } else if (mod == 0 && rm == 5) {
      n += 4; /* RIP-relative */
    }
    if (mod == 1) n += 1;
    if (mod == 2) n += 4;
  }
  *width = op == 0xF6 ? 1 : rex_w ? 8 : word ? 2 : 4;
  return n;
}

/* Steps over the division that trapped: quotient and remainder 0 in the
** registers the instruction writes. False when it is no division. */
bool skip_division(ucontext_t* uc) {
  greg_t* r = uc->uc_mcontext.gregs;
  int width = 0;
  const int n = division_length(reinterpret_cast<const unsigned char*>(r[REG_RIP]), &width);
  if (n == 0) return false;
  if (width <= 2) {
    /* AL and AH, or AX and DX: the rest of the registers stays */
    r[REG_RAX] &= ~static_cast<greg_t>(0xFFFF);
    if (width == 2) r[REG_RDX] &= ~static_cast<greg_t>(0xFFFF);
  } else {
    /* a 32-bit result clears the upper half as well */
    r[REG_RAX] = 0;
    r[REG_RDX] = 0;
  }
  r[REG_RIP] += n;
  return true;
}

/* Masks every floating-point exception of the interrupted context and
** clears the flags raised, in SSE and x87 alike. */
bool mask_float_exceptions(ucontext_t* uc) {
  if (!uc->uc_mcontext.fpregs) return false;
  uc->uc_mcontext.fpregs->mxcsr = (uc->uc_mcontext.fpregs->mxcsr | 0x1F80u) & ~0x3Fu;
  uc->uc_mcontext.fpregs->cwd |= 0x3F;
  uc->uc_mcontext.fpregs->swd &= static_cast<unsigned short>(~0x80FFu);
  return true;
}

/* Prepares the interrupted context so that the program can go on; false
** when it cannot. */
bool continuable(const siginfo_t* info, void* context) {
  if (info->si_code <= 0) return true; /* sent by a process */
  ucontext_t* uc = static_cast<ucontext_t*>(context);
  switch (info->si_code) {
    case FPE_INTDIV:
    case FPE_INTOVF: return skip_division(uc);
    case FPE_FLTDIV:
    case FPE_FLTOVF:
    case FPE_FLTUND:
    case FPE_FLTRES:
    case FPE_FLTINV:
    case FPE_FLTSUB: return mask_float_exceptions(uc);
    default: return false;
  }
}

#else

bool continuable(const siginfo_t* info, void*) { return info->si_code <= 0; }

#endif

/* The run time's routine that a trap calls. */
struct Trap {
  void (*trapped)(bool can_go_on) = nullptr;
};
Trap g_trap;

/* The handler of SIGFPE: the context prepared, then the run time told. */
void on_arithmetic_trap(int, siginfo_t* info, void* context) {
  const bool can_go_on = continuable(info, context);
  if (g_trap.trapped) g_trap.trapped(can_go_on);
}

}  // namespace

/* SA_NODEFER: a second trap while the first is reported (its box runs the
** program's windows) is handled the same way instead of ending the
** process, which a blocked SIGFPE from an instruction does. */
void catch_arithmetic_traps(void (*trapped)(bool can_go_on)) {
  g_trap.trapped = trapped;
  struct sigaction sa {};
  sa.sa_sigaction = on_arithmetic_trap;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigaction(SIGFPE, &sa, nullptr);
}

void end_as_terminated() {
  ::signal(SIGTERM, SIG_DFL);
  ::raise(SIGTERM);
}

namespace {

volatile sig_atomic_t g_stop = 0;

/* SIGINT, SIGTERM of a tool: the first noted, a second one obeyed. */
void on_stop_request(int sig) {
  if (g_stop) {
    ::signal(sig, SIG_DFL);
    ::raise(sig);
  }
  g_stop = 1;
}

}  // namespace

void note_stop_requests() {
  ::signal(SIGINT, on_stop_request);
  ::signal(SIGTERM, on_stop_request);
}

bool stop_requested() { return g_stop != 0; }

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
