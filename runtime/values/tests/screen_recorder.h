/* A message screen that records what the message routines show. */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "values/message.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace zolm_test {

struct Shown {
  std::string where;  /* "main", "window", "status", "box" */
  // Meaningful for "main" and "window"; the other two record 0.
  int row;
  std::string text;   /* UTF-8 */
  // The highlight flag for "main", the colour pair for "window", otherwise 0.
  int highlighted;
};

struct ScreenRecorder {
  std::vector<Shown> shown;
  std::deque<int> keys;  /* answered by the key wait; -1 when used up */
  int beeps = 0;
  int level = 0;
  int status_line = 0;
  int rows = 24;
  int columns = 80;
  int window_pair = 1;

  // The hooks are lambdas without captures and reach the recorder through this one pointer. So one
  // recorder is active at a time, and it must live until uninstall().
  static ScreenRecorder*& current() {
    static ScreenRecorder* r = nullptr;
    return r;
  }

  void install() {
    current() = this;
    // Starting from the defaults keeps a valid function in any hook that is not replaced below.
    zolm::MessageScreen s = zolm::message_screen_defaults();
    s.status_line_on = [] { return current()->status_line; };
    s.status_message = [](const char* t) { current()->shown.push_back({"status", 0, win::oem_to_utf8(t), 0}); };
    s.level = [] { return current()->level; };
    s.rows = [] { return current()->rows; };
    s.columns = [] { return current()->columns; };
    s.window_rows = [] { return 10; };
    s.window_columns = [] { return 40; };
    s.window_colour_pair = [] { return current()->window_pair; };
    s.main_row = [](int row, const char* t, int len, int hl, int) {
      current()->shown.push_back({"main", row, win::oem_to_utf8(std::string(t, static_cast<size_t>(len))), hl});
    };
    s.window_row = [](int row, const char* t, int len, int pair) {
      current()->shown.push_back({"window", row, win::oem_to_utf8(std::string(t, static_cast<size_t>(len))), pair});
    };
    s.stopbox = [](const char* t) {
      current()->shown.push_back({"box", 0, win::oem_to_utf8(t), 0});
      return 1;
    };
    s.wait_key = [] {
      ScreenRecorder* r = current();
      // An empty queue answers -1, which ends a wait for RETURN that would otherwise never finish.
      if (r->keys.empty()) return -1;
      int k = r->keys.front();
      r->keys.pop_front();
      return k;
    };
    s.bell = [] {
      ++current()->beeps;
      return 0;
    };
    zolm::message_screen = s;
  }
  void uninstall() {
    // The hooks go first, then the pointer, so no installed hook can meet a null recorder.
    zolm::message_screen = zolm::message_screen_defaults();
    current() = nullptr;
  }
  /* The texts shown in error boxes, in order. */
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) {
      if (s.where == "box") out.push_back(s.text);
    }
    return out;
  }
  std::string last_box() const {
    std::vector<std::string> b = boxes();
    // Without a box the result is empty, so a comparison fails cleanly where back() on an empty
    // vector would be undefined.
    return b.empty() ? std::string() : b.back();
  }
};

}  // namespace zolm_test
