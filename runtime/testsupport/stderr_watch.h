/*
** What this process writes to stderr, watched while a call of the test
** waits: once the text shows, an action runs (on the watch's own thread),
** so that a test can answer a state it sees instead of guessing a time.
** The usual case: another program holds a record until the test's program
** shows that it waits for it with its notice, and only then lets go.
**
** The action runs exactly once: when the text shows, when the deadline
** (testsupport/deadline.h) passes without it, or at the latest when the
** watch ends, so that a program waiting for it is never left hanging.
** Header only.
*/
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "testsupport/deadline.h"

namespace zolm_test {

class StderrWatch {
 public:
  StderrWatch(const std::string& text, std::function<void()> action, int quiet_ms = 30000) {
    std::fflush(stderr);
    int p[2];
    if (pipe(p) != 0) {
      action();
      return;
    }
    saved_ = dup(2);
    dup2(p[1], 2);
    close(p[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms(quiet_ms));
    thread_ = std::thread([this, in = p[0], text, action = std::move(action), end] {
      bool done = false;
      for (;;) {
        pollfd f{in, POLLIN, 0};
        if (poll(&f, 1, 50) > 0) {
          char buf[4096];
          const ssize_t n = read(in, buf, sizeof buf);
          if (n <= 0) break; /* the watch ended */
          std::lock_guard<std::mutex> lock(mutex_);
          got_.append(buf, static_cast<size_t>(n));
        }
        if (!done) {
          bool seen;
          {
            std::lock_guard<std::mutex> lock(mutex_);
            seen = got_.find(text) != std::string::npos;
          }
          if (seen || std::chrono::steady_clock::now() > end) {
            done = true;
            action();
          }
        }
      }
      close(in);
      if (!done) action();
    });
  }
  ~StderrWatch() { finish(); }
  StderrWatch(const StderrWatch&) = delete;
  StderrWatch& operator=(const StderrWatch&) = delete;

  /* Gives stderr back; what came meanwhile. */
  std::string finish() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return got_;
  }

 private:
  int saved_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::string got_;
};

}  // namespace zolm_test
