/*
** A real terminal for tests: a tmux server of its own (its socket in the
** test's folder, no configuration read), one window of a fixed size
** running a command, keys sent as a person types them, and the screen read
** back as text (UTF-8, one line a row, without the blanks at its end) or
** with its escape sequences. The
** window stays when its command ends, so that its exit status can be read.
** Waiting is for a text to show, never for a time; the limits are a quiet
** machine's, scaled by testsupport/deadline.h.
** Header only.
*/
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/deadline.h"
#include "testsupport/shell.h"

namespace zolm_test {

class Terminal {
 public:
  /* Starts `command` (a shell command line) in a window of cols x rows in
  ** folder dir; the environment of the command gets env ("NAME=value"). */
  Terminal(const std::string& dir, int cols, int rows, const std::string& command,
           const std::vector<std::string>& env = {})
      : socket_(dir + "/tmux" + std::to_string(next_socket()++) + ".sock") {
    std::string vars;
    for (const std::string& e : env) vars += " " + quote(e);
    run("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
        quote("cd " + quote(dir) + " && exec env" + vars + " " + command));
    run("set-option -g remain-on-exit on");
  }
  ~Terminal() { run("kill-server"); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  /* Keys by tmux's names (Enter, Escape, F3, BSpace, Up, S-F1, C-a, M-x). */
  void key(const std::string& name) { run("send-keys -t 0 " + quote(name)); }
  /* Text typed character by character (UTF-8). */
  void type(const std::string& text) { run("send-keys -t 0 -l " + quote(text)); }
  /* The screen as text, or with colours and attributes as escape sequences. */
  std::string screen(bool escapes = false) { return run(std::string("capture-pane -p -t 0") + (escapes ? " -e" : "")); }
  /* The screen as text with the lines the terminal wrapped joined. */
  std::string joined() { return run("capture-pane -p -J -t 0"); }
  /* Row r of the screen (0-based) as text. */
  std::string row(int r) {
    const std::string s = screen();
    size_t p = 0;
    for (int i = 0; i < r && p != std::string::npos; ++i) {
      p = s.find('\n', p);
      if (p != std::string::npos) ++p;
    }
    if (p == std::string::npos) return std::string();
    return s.substr(p, s.find('\n', p) - p);
  }
  /* The cell (0-based row and column) where text first stands on the
  ** screen; false when it is not there. Columns count characters, not
  ** bytes (the line characters take three). */
  bool cell_of(const std::string& text, int* row_out, int* col_out) {
    const std::string s = screen();
    int r = 0;
    for (size_t a = 0; a < s.size(); ++r) {
      const size_t e = std::min(s.find('\n', a), s.size());
      const std::string z = s.substr(a, e - a);
      const size_t p = z.find(text);
      if (p != std::string::npos) {
        int c = 0;
        for (size_t i = 0; i < p; ++i) c += (static_cast<unsigned char>(z[i]) & 0xC0) != 0x80;
        *row_out = r;
        *col_out = c;
        return true;
      }
      a = e + 1;
    }
    return false;
  }
  /* Waits until the screen shows text (up to limit_s seconds on a quiet
  ** machine); false when it never did. */
  bool wait_for(const std::string& text, int limit_s = 30) {
    return poll([&] { return screen().find(text) != std::string::npos; }, limit_s);
  }
  /* Waits until the screen no longer shows text. */
  bool wait_gone(const std::string& text, int limit_s = 30) {
    return poll([&] { return screen().find(text) == std::string::npos; }, limit_s);
  }
  /* Waits until the cursor shows on row r. */
  bool wait_cursor_row(int r, int limit_s = 30) {
    return poll(
        [&] {
          int col = 0, row = -1;
          bool shown = false;
          cursor(&col, &row, &shown);
          return shown && row == r;
        },
        limit_s);
  }
  /* Waits until the command ended; its exit status (-1: it did not end). */
  int wait_end(int limit_s = 60) {
    if (!poll([&] { return run("display -p -t 0 '#{pane_dead}'").rfind("1", 0) == 0; }, limit_s)) return -1;
    return std::atoi(run("display -p -t 0 '#{pane_dead_status}'").c_str());
  }
  /* The cursor: column and row, and whether it shows. */
  void cursor(int* col, int* row, bool* shown) {
    const std::string s = run("display -p -t 0 '#{cursor_x} #{cursor_y} #{cursor_flag}'");
    int f = 0;
    std::sscanf(s.c_str(), "%d %d %d", col, row, &f);
    *shown = f != 0;
  }
  /* The window's size changes (the command sees a resize). */
  void resize(int cols, int rows) {
    run("resize-window -t 0 -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }
  /* A key and, at once after it (one command of tmux), a resize. */
  void key_then_resize(const std::string& name, int cols, int rows) {
    run("send-keys -t 0 " + quote(name) + " \\; resize-window -t 0 -x " + std::to_string(cols) + " -y " +
        std::to_string(rows));
  }
  /* The process id of the command. */
  int pid() { return std::atoi(run("display -p -t 0 '#{pane_pid}'").c_str()); }

  static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

 private:
  /* Each terminal its own server: a server that is still going away must
  ** not be asked to start the next. */
  static int& next_socket() {
    static int n = 0;
    return n;
  }
  template <class F>
  static bool poll(F done, int limit_s) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(deadline_s(limit_s));
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return true;
  }
  std::string run(const std::string& args) {
    std::string out;
    shell("LC_ALL=C.UTF-8 tmux -u -S " + quote(socket_) + " " + args, &out);
    return out;
  }
  std::string socket_;
};

}  // namespace zolm_test
