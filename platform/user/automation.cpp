/*
** The automation driver: a script of commands, one a line, run while the
** program is idle (waiting for input with nothing queued, nothing to paint
** and no timer due).
**
** A command becomes one or more steps; each step runs at an idle moment and
** injects its input through the same entry points as the SDL back end (key
** with scan code, text, pointer moves and buttons), so scripted input takes
** the path a person's input takes. Typing is one character per step and a
** click is press, then release, so every key and button is handled before
** the next arrives.
**
** End of input: when the program waits for input that cannot come (no
** script left, no timer set, nothing queued) in headless mode, or in sdl mode
** after a script ran out, WM_CLOSE goes to the main window once; when it
** waits like that again, the process ends with exit code 3, its files
** closed. When it waits on a question or a box in headless mode or after
** its script, it ends with exit code 3 at once, the question said on stderr
** and its files closed.
*/
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "platform/user/user_internal.h"

namespace win::automation {

using display::backend;
using display::char_to_key;
using display::input_mouse_button;
using display::input_mouse_move;
using display::input_text;

namespace {

std::vector<std::string> g_lines;
size_t g_next = 0;
bool g_loaded = false, g_ran_out = false, g_idle = false;
uint64_t g_deadline = 0;
/* "wait message": the count of messages from other programs that ends the
** wait (-1: none awaited), and how many earlier waits took. */
int g_messages_wanted = -1, g_messages_counted = 0;
std::deque<std::function<void()>> g_steps;
int g_eoi_stage = 0;
std::string g_error;
int g_line_no = 0;

bool g_driver_ends = false; /* the driver itself ends the process */

[[noreturn]] void end_run(int code) {
  g_driver_ends = true;
  std::exit(code);
}

[[noreturn]] void fail(const std::string& msg) {
  g_error = msg;
  std::fprintf(stderr, "zolm: script line %d: %s\n", g_line_no, msg.c_str());
  end_run(2);
}

/* A script line that cannot be taken: thrown while a line is parsed, so
** that a run ends with its message (fail) and a check reports it. */
struct ScriptError {
  std::string message;
};

[[noreturn]] void refuse(const std::string& msg) { throw ScriptError{msg}; }

bool is_command(const std::string& line) {
  size_t b = line.find_first_not_of(" \t\r\n");
  return b != std::string::npos && line[b] != '#';
}

/* At the program's end: a script that still has commands to run was not
** what the program did, and a test that relies on the exit code must see
** it. The first command not run is named and the exit code becomes 5. */
void report_unrun_lines() {
  if (g_driver_ends || !g_loaded || g_ran_out) return;
  int first = 0, left = 0;
  if (!g_steps.empty()) {
    first = g_line_no;
    ++left;
  }
  for (size_t i = g_next; i < g_lines.size(); ++i) {
    if (!is_command(g_lines[i])) continue;
    if (!first) first = static_cast<int>(i + 1);
    ++left;
  }
  if (!left) return;
  std::fprintf(stderr, "zolm: the program ended before its script: %d command%s not run, from line %d\n", left,
               left == 1 ? "" : "s", first);
  std::fflush(nullptr);
  display::restore_now();
  _exit(5);
}

void on_timeout(int) {
  display::restore_now();
  const char msg[] = "zolm: the scripted run took longer than ZOLM_SCRIPT_TIMEOUT; ended\n";
  ssize_t r = write(2, msg, sizeof msg - 1);
  (void)r;
  _exit(4);
}

/* Arms the time limit of the run; false (with the error set) when
** ZOLM_SCRIPT_TIMEOUT is no whole number of seconds, so that a typing
** slip ("2m") does not end a run after 2 seconds or never. */
bool arm_timeout() {
  long secs = 120;
  if (auto t = get_env("ZOLM_SCRIPT_TIMEOUT"); t && !t->empty()) {
    char* end = nullptr;
    secs = std::strtol(t->c_str(), &end, 10);
    if ((*t)[0] < '0' || (*t)[0] > '9' || *end != 0 || secs < 1 || secs > 86400) {
      g_error = "ZOLM_SCRIPT_TIMEOUT \"" + *t + "\" is not a number of seconds (1..86400)";
      return false;
    }
  }
  std::signal(SIGALRM, on_timeout);
  alarm(static_cast<unsigned>(secs));
  return true;
}

HWND main_window() {
  /* The first top-level window made that still exists: the bottom of the
  ** creation order is the smallest handle. */
  HWND best = nullptr;
  for (HWND h : user::toplevels())
    if (!best || reinterpret_cast<uintptr_t>(h) < reinterpret_cast<uintptr_t>(best)) best = h;
  return best;
}

/* ---------------------------------------------------------------- keys */

struct Mods {
  bool shift = false, ctrl = false, alt = false;
};

/* Presses a key with modifiers as a person's keyboard does. */
void press(unsigned vk, Mods m, bool altgr) {
  display::input_press(vk, m.shift, m.ctrl || altgr, m.alt || altgr);
}

void type_char(char32_t u) { display::input_type(u); }

/* The characters of a script's text; a script is UTF-8, and a line with
** bytes that are not is refused rather than typed as something else. */
std::u32string script_chars(const std::string& text, const char* what) {
  if (!utf8_valid(text)) refuse(std::string(what) + " is not UTF-8");
  return utf8_decode(text);
}

unsigned named_key(const std::string& n) {
  struct N {
    const char* name;
    unsigned vk;
  };
  static const N names[] = {
      {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},  {"Tab", VK_TAB},     {"Backspace", VK_BACK},
      {"Ins", VK_INSERT},   {"Del", VK_DELETE},  {"Home", VK_HOME},   {"End", VK_END},
      {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT},   {"Left", VK_LEFT},   {"Right", VK_RIGHT},
      {"Up", VK_UP},        {"Down", VK_DOWN},   {"Space", VK_SPACE},
  };
  for (const N& x : names)
    if (strcasecmp(x.name, n.c_str()) == 0) return x.vk;
  if (n.size() >= 2 && (n[0] == 'F' || n[0] == 'f')) {
    int k = std::atoi(n.c_str() + 1);
    if (k >= 1 && k <= 24 && n.find_first_not_of("0123456789", 1) == std::string::npos) return VK_F1 + k - 1;
  }
  return 0;
}

void queue_key(const std::string& key_text) {
  std::string rest = key_text;
  Mods m;
  for (;;) {
    if (strncasecmp(rest.c_str(), "Shift+", 6) == 0 && rest.size() > 6) {
      m.shift = true;
      rest = rest.substr(6);
    } else if (strncasecmp(rest.c_str(), "Ctrl+", 5) == 0 && rest.size() > 5) {
      m.ctrl = true;
      rest = rest.substr(5);
    } else if (strncasecmp(rest.c_str(), "Alt+", 4) == 0 && rest.size() > 4) {
      m.alt = true;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  if (unsigned vk = named_key(rest)) {
    g_steps.push_back([=] { press(vk, m, false); });
    return;
  }
  std::u32string u = script_chars(rest, "the key");
  if (u.size() != 1) refuse("unknown key \"" + key_text + "\"");
  int c = unicode_to_ansi(u[0], -1);
  unsigned vk;
  bool shift, altgr;
  if (c < 0 || !char_to_key(static_cast<unsigned char>(c), &vk, &shift, &altgr)) {
    if (m.shift || m.ctrl || m.alt) refuse("no key gives \"" + rest + "\"");
    char32_t ch = u[0];
    g_steps.push_back([=] { input_text(ch); });
    return;
  }
  Mods mm = m;
  /* A letter names its key: "Ctrl+A" and "Ctrl+a" are the same key. */
  bool letter = (vk >= 'A' && vk <= 'Z');
  if (!letter || !(m.ctrl || m.alt)) mm.shift = m.shift || shift;
  g_steps.push_back([=] { press(vk, mm, altgr); });
}

/* ---------------------------------------------------------------- commands */

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string x;
  while (in >> x) w.push_back(x);
  return w;
}

/* A whole number within [lo, hi]; anything else (a sign alone, trailing
** text, a value out of range) is a script error. */
int number(const std::string& s, long lo, long hi) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end || end == s.c_str()) refuse("not a number: \"" + s + "\"");
  if (errno == ERANGE || v < lo || v > hi)
    refuse("\"" + s + "\" is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
  return static_cast<int>(v);
}

/* Screen coordinates: generous room around any screen, small enough that
** the steps of a drag cannot overflow. */
int coordinate(const std::string& s) { return number(s, -100000, 100000); }

/* The file of a snap or dump: a plain name in the snapshot folder (made
** when missing); a name with a folder in it could write anywhere. */
std::string out_path(const std::string& name, const char* ext) {
  if (name.empty()) refuse("a name is missing");
  if (name.find('/') != std::string::npos || name == "." || name == "..")
    refuse("\"" + name + "\" is not a plain file name");
  std::string dir = snapshot_dir();
  if (!dir.empty() && !is_directory(dir)) {
    for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
      make_directory(dir.substr(0, slash));
    make_directory(dir);
    if (!is_directory(dir)) refuse("cannot make the folder " + dir);
  }
  return dir + "/" + name + ext;
}

/* Turns a script line into steps; false for blank lines and comments. */
bool parse(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos || line[b] == '#') return false;
  line = line.substr(b);
  size_t sp = line.find_first_of(" \t");
  std::string cmd = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", sp) == std::string::npos ? line.size() : line.find_first_not_of(" \t", sp));
  std::vector<std::string> a = words(rest);
  if (cmd == "key") {
    if (a.size() != 1) refuse("key needs one key name");
    queue_key(a[0]);
  } else if (cmd == "type") {
    /* The text begins after the one blank that ends the command: blanks
    ** in front of it are typed too. */
    const std::string text = sp == std::string::npos ? "" : line.substr(sp + 1);
    for (char32_t u : script_chars(text, "the text to type")) g_steps.push_back([=] { type_char(u); });
  } else if (cmd == "click") {
    if (a.size() < 2 || a.size() > 3) refuse("click needs X Y [right|double]");
    int x = coordinate(a[0]), y = coordinate(a[1]);
    std::string how = a.size() == 3 ? a[2] : "";
    if (!how.empty() && how != "right" && how != "double") refuse("click: unknown kind \"" + how + "\"");
    int button = how == "right" ? 2 : 1;
    int times = how == "double" ? 2 : 1;
    for (int i = 0; i < times; ++i) {
      /* the second click is a double click however long the program took
      ** over the first one */
      g_steps.push_back([=] {
        input_mouse_move(x, y);
        if (i == 1) user::double_click_next();
        input_mouse_button(button, true, x, y);
      });
      g_steps.push_back([=] { input_mouse_button(button, false, x, y); });
    }
  } else if (cmd == "drag") {
    if (a.size() != 4) refuse("drag needs X1 Y1 X2 Y2");
    int x1 = coordinate(a[0]), y1 = coordinate(a[1]), x2 = coordinate(a[2]), y2 = coordinate(a[3]);
    g_steps.push_back([=] {
      input_mouse_move(x1, y1);
      input_mouse_button(1, true, x1, y1);
    });
    for (int k = 1; k <= 4; ++k)
      g_steps.push_back([=] { input_mouse_move(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4); });
    g_steps.push_back([=] { input_mouse_button(1, false, x2, y2); });
  } else if (cmd == "press" || cmd == "release") {
    if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && a[2] != "right"))
      refuse(cmd + " needs X Y [right]");
    int x = coordinate(a[0]), y = coordinate(a[1]);
    int button = a.size() == 3 ? 2 : 1;
    bool down = cmd == "press";
    g_steps.push_back([=] {
      input_mouse_move(x, y);
      input_mouse_button(button, down, x, y);
    });
  } else if (cmd == "move") {
    if (a.size() != 2) refuse("move needs X Y");
    int x = coordinate(a[0]), y = coordinate(a[1]);
    g_steps.push_back([=] { input_mouse_move(x, y); });
  } else if (cmd == "wait") {
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[0] != "message"))
      refuse("wait needs idle, a time in ms or message [N]");
    if (a[0] == "message") {
      int n = a.size() == 2 ? number(a[1], 1, 1000000) : 1;
      g_steps.push_back([=] { g_messages_wanted = g_messages_counted + n; });
    } else if (a[0] != "idle") {
      int ms = number(a[0], 0, 24L * 3600 * 1000);
      g_steps.push_back([=] { g_deadline = tick_count_ms() + static_cast<uint64_t>(std::max(ms, 0)); });
    }
  } else if (cmd == "snap") {
    std::string p = out_path(rest, ".png");
    g_steps.push_back([=] {
      if (!snapshot_png(p.c_str())) fail("cannot write " + p);
    });
  } else if (cmd == "dump") {
    std::string p = out_path(rest, ".txt");
    g_steps.push_back([=] {
      if (!dump_file(p.c_str())) fail("cannot write " + p);
    });
  } else if (cmd == "quit") {
    g_steps.push_back([] {
      if (HWND m = main_window()) PostMessageA(m, WM_CLOSE, 0, 0);
    });
  } else {
    refuse("unknown command \"" + cmd + "\"");
  }
  return true;
}

}  // namespace

bool script_start_text(const std::string& text) {
  g_lines.clear();
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) g_lines.push_back(l);
  g_next = 0;
  g_loaded = true;
  g_ran_out = false;
  g_steps.clear();
  g_deadline = 0;
  g_messages_wanted = -1;
  g_messages_counted = user::channel_taken();
  g_eoi_stage = 0;
  g_error.clear();
  /* the script's first press is a click of its own, never the second
  ** click of a press at the same place just before the script began */
  user::forget_last_click();
  if (!arm_timeout()) {
    g_loaded = false;
    return false;
  }
  static bool registered = false;
  if (!registered) registered = std::atexit(report_unrun_lines) == 0;
  return true;
}

bool script_start(const char* path) {
  /* only a regular file: a folder holds no script, and a device or a pipe
  ** named as the script would be read without end */
  constexpr size_t kGrenze = size_t{64} << 20;
  std::string text;
  switch (read_regular_file(oem_path(path), kGrenze, text)) {
    case 0: return script_start_text(text);
    case -2:
      g_error = "cannot read the script " + std::string(path) +
                (last_error() == ERR_FBIG    ? ": it has more than 64 MB"
                 : last_error() == ERR_ISDIR ? ": it is a folder"
                                             : ": it is no regular file (a device, a pipe or a socket)");
      return false;
    default: return false;
  }
}

std::string script_check(const std::string& text) {
  std::deque<std::function<void()>> steps;
  steps.swap(g_steps);
  std::istringstream in(text);
  std::string error;
  int n = 0;
  for (std::string l; error.empty() && std::getline(in, l);) {
    ++n;
    try {
      parse(l);
    } catch (const ScriptError& e) {
      error = "line " + std::to_string(n) + ": " + e.message;
    }
  }
  steps.swap(g_steps);
  return error;
}

bool script_active() { return g_loaded && !g_ran_out; }
std::string script_error() { return g_error; }
bool idle() { return g_idle; }
uint64_t script_deadline() { return script_active() ? g_deadline : 0; }

/* True while a "wait message" still waits for messages of other
** programs; the messages it counted are taken off when it ends. */
static bool waiting_for_messages() {
  if (g_messages_wanted < 0) return false;
  if (user::channel_taken() < g_messages_wanted) return true;
  g_messages_counted = g_messages_wanted;
  g_messages_wanted = -1;
  return false;
}

/* A "wait message" that is the next command begins at once, after the step
** before it and without an idle moment of its own: it counts messages
** whenever they came and ends only at an idle moment, so beginning it early
** changes nothing it waits for. A program that is ended from outside just
** after that step (a test saw its snapshot and closes the window) has begun
** the wait, and its script is not reported unfinished. Not while another
** message wait runs: the next one counts from where that one ends. */
static void begin_message_wait() {
  if (!g_steps.empty() || g_messages_wanted >= 0) return;
  size_t n = g_next;
  while (n < g_lines.size() && !is_command(g_lines[n])) ++n;
  if (n == g_lines.size()) return;
  const std::vector<std::string> w = words(g_lines[n]);
  if (w.size() < 2 || w[0] != "wait" || w[1] != "message") return;
  g_next = n + 1;
  g_line_no = static_cast<int>(n + 1);
  try {
    parse(g_lines[n]);
  } catch (const ScriptError& e) {
    fail(e.message);
  }
  auto step = std::move(g_steps.front());
  g_steps.pop_front();
  step();
}

/* Runs the next step when one is due; false when none is. */
static bool run_step() {
  if (!script_active()) return false;
  if (g_deadline) {
    if (tick_count_ms() < g_deadline) return false;
    g_deadline = 0;
  }
  if (waiting_for_messages()) return false;
  while (g_steps.empty() && g_next < g_lines.size()) {
    g_line_no = static_cast<int>(g_next + 1);
    try {
      parse(g_lines[g_next++]);
    } catch (const ScriptError& e) {
      fail(e.message);
    }
  }
  if (g_steps.empty()) {
    g_ran_out = true;
    return false;
  }
  auto step = std::move(g_steps.front());
  g_steps.pop_front();
  step();
  begin_message_wait();
  return true;
}

/* Nesting count of hold_script: while above 0 the program waits for
** something else than input (a program it started) and the script waits. */
static int g_held = 0;

void hold_script(bool on) { g_held = std::max(0, g_held + (on ? 1 : -1)); }

bool on_idle_timed() {
  if (g_held > 0) return false;
  g_idle = true;
  bool ran = run_step();
  g_idle = false;
  return ran;
}

/* The questions and boxes that wait for their answer, innermost last:
** each as it is said on stderr. */
static std::vector<std::string> g_questions;

static void no_files() {}

QuestionHooks question_hooks_defaults() { return {no_files}; }

QuestionHooks question_hooks = question_hooks_defaults();

Question::Question(const std::string& title, const std::vector<std::string>& lines,
                   const std::vector<std::string>& buttons) {
  std::string t = title.empty() ? "the box:" : "the box \"" + title + "\":";
  for (const std::string& l : lines)
    if (l.find_first_not_of(' ') != std::string::npos) t += " " + l.substr(l.find_first_not_of(' '));
  for (std::string b : buttons) {
    if (const size_t amp = b.find('&'); amp != std::string::npos) b.erase(amp, 1);
    t += " [" + b + "]";
  }
  g_questions.push_back(t);
}

Question::~Question() { g_questions.pop_back(); }

/* The end of input ends the process with exit code 3, its line said on
** stderr first. The program's files are closed (the program's own close,
** as its end closes them), which may show a box of its own: that one ends
** the process at once. */
[[noreturn]] static void end_without_input(const std::string& line) {
  static bool ending = false;
  if (!ending) {
    ending = true;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    question_hooks.before_end();
  }
  end_run(3);
}

/* The end of input met a question: nobody can answer it. */
[[noreturn]] static void end_unanswered() {
  end_without_input("zolm: the program waits for an answer that cannot come; ended at " + g_questions.back());
}

bool on_idle(bool timer_pending) {
  if (g_held > 0) return false;
  g_idle = true;
  if (script_active()) {
    if ((g_deadline && tick_count_ms() < g_deadline) || waiting_for_messages()) {
      /* Input comes: the time runs out, or another program sends. */
      g_idle = false;
      return false;
    }
    if (run_step()) {
      g_idle = false;
      return true;
    }
  }
  g_idle = false;
  bool applies = !backend().interactive() || g_ran_out;
  if (!applies || timer_pending) return false;
  /* Nobody is there to answer a question in a run without a person
  ** (headless, or after its script): it ends there. A terminal that hung
  ** up and the signals that end a program's input are a wish to end: the
  ** main window closes, as below. */
  if (!g_questions.empty() && (g_ran_out || std::strcmp(display::name(), "headless") == 0)) end_unanswered();
  if (g_eoi_stage == 0) {
    g_eoi_stage = 1;
    if (HWND m = main_window()) {
      PostMessageA(m, WM_CLOSE, 0, 0);
      return true;
    }
  }
  /* the close refused (a module kept its work, or an exit handler ran
  ** already): the files close all the same */
  end_without_input("zolm: the program waits for input that cannot come; ended");
}

}  // namespace win::automation
