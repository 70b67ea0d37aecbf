/* A layer above the platform that catches a signal past it. */
#include <csignal>
#include <signal.h>
#include <ucontext.h>

void on_trap(int) {}
void catch_traps() { std::signal(SIGFPE, on_trap); }
