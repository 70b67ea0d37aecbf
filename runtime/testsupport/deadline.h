/*
** Deadlines of tests. A test waits for the state it expects (a file, a
** screen, an answer, the end of a process), never for a fixed time; its
** deadline only ends a wait that would otherwise never end, so that a hang
** fails instead of stopping the run.
**
** Each deadline is written as what a quiet machine needs with room to
** spare and multiplied here by ZOLM_TEST_SLOWDOWN (a whole number, default
** 5): on a busy 2-core machine a program takes many times as long as on a
** quiet one, and a test that passes there only slower must not fail. A
** deadline never decides whether a test passes; where a test checks that
** something does NOT happen, it waits for a later state that shows it
** (the end of the program, a second answer) instead.
**
** The deadlines of a test case together stay below CTest's limit for one
** test (cmake/Zolm.cmake), which is a last resort only.
** Header only.
*/
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace zolm_test {

/* The factor of every deadline: ZOLM_TEST_SLOWDOWN when it is a whole
** number from 1 to 100, else 5. */
inline int slowdown() {
  static const int factor = [] {
    const char* s = std::getenv("ZOLM_TEST_SLOWDOWN");
    if (!s || !*s) return 5;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    return (*end == 0 && v >= 1 && v <= 100) ? static_cast<int>(v) : 5;
  }();
  return factor;
}

/* The deadline of a wait that a quiet machine ends within quiet_ms. */
inline int deadline_ms(int quiet_ms) { return quiet_ms * slowdown(); }
inline int deadline_s(int quiet_s) { return quiet_s * slowdown(); }

/* The same as a setting of the time limit of a scripted run
** ("ZOLM_SCRIPT_TIMEOUT=..."), for a run that a quiet machine ends within
** quiet_s seconds. */
inline std::string script_timeout(int quiet_s) { return "ZOLM_SCRIPT_TIMEOUT=" + std::to_string(deadline_s(quiet_s)); }

/* Polls until done() holds, every step_ms, for at most deadline_ms(quiet_ms);
** whether it held. */
inline bool wait_until(const std::function<bool()>& done, int quiet_ms, int step_ms = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms(quiet_ms));
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
  }
}

}  // namespace zolm_test
