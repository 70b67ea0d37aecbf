/*
** The terminal back end: the screen as character cells on the terminal of
** standard input and output, through ncurses.
**
** The window system draws its pixels as with every back end (snapshots and
** dumps stay the same; the virtual screen is the headless one); what shows
** on the terminal are the cells it composes from its windows (the text
** source of the display interface). A window that changed marks the cells
** its pixels stand for; before the program waits, those cells are composed
** again, compared with what the terminal shows, and the cells that differ
** go to ncurses, which writes what changed. The caret is the terminal's
** cursor. Colours map to the terminal's: 256 colours to the nearest of the
** colour cube and grey ramp, 8 or 16 to the nearest standard colour (a
** bright character colour as bold), none to reverse where the background
** is darker than the character and bold for coloured characters. Line
** characters are the terminal's own (ncurses' line-drawing set).
**
** Input: the terminal's keys become key presses of the German layout, as
** a keyboard gives them (input_press, input_type): function keys F1-F12
** and their Shift, Ctrl and Alt forms, cursor and paging keys, Ins, Del,
** Home, End, Tab and Shift+Tab, Backspace, Enter, Esc; Esc directly
** followed by a key is that key with Alt; Ctrl+letter; characters (UTF-8,
** umlauts included) as typed. Mouse buttons and the wheel, where the
** terminal reports them, go to the point the cell stands for.
**
** The bytes of the terminal are read here first and ncurses decodes keys
** from a pipe of its own that gets what is no mouse report: the reports
** (the SGR form "ESC [ < b ; x ; y M" and the older "ESC [ M" with three
** bytes) are taken apart here, and one that is broken or longer than a
** report can be is dropped whole. ncurses' own decoding of SGR reports
** keeps their parameters in a buffer of its own that a report with many
** of them overflows, so ncurses never sees a report, and its mouse
** support stays off: the reports are switched on and off here.
**
** Faults: TERM unset or unknown runs on a plain vt100 description, said
** once on stderr. A terminal smaller than the program's screen shows one
** line that says so and takes no keys until it is large enough; a resize
** wakes the wait whenever it comes (ncurses alone notes it for its next
** read, which waited for the next key when the resize came while the
** program was busy). A hang-up
** (the terminal went away), and SIGTERM or SIGINT, end the input: the back
** end counts as no longer interactive, so the window system's end-of-input
** rule closes the main window as its close box would (the program closes
** its files) and ends a program that still waits; a second SIGTERM or
** SIGINT ends it at once. The terminal is given back as it was found on
** every way out: at exit, on those signals, on a crash signal (the
** sequences to leave the screen and the terminal modes are prepared at the
** start, so a signal handler only writes them), and from restore_now. A
** program that was stopped and goes on (SIGCONT) sets the terminal's
** modes and the whole screen again.
** While the screen is on, what the program writes to standard output and
** to standard error on the same terminal is kept in a temporary file and
** written to the terminal when the screen is given back, so that no text
** is lost and none is drawn across the screen.
*/
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/display/display_internal.h"
#include "platform/kernel.h"

/* ncurses after the platform's headers: its TRUE, FALSE, OK and the
** capability names of term.h are macros. */
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace win::display {

namespace {

/* ---------------------------------------------------------------- state */

struct Terminal {
  SCREEN* screen = nullptr;
  FILE* out = nullptr;           /* ncurses' output: a copy of standard output's descriptor */
  int out_fd = -1;
  TextScreen want, shown;        /* composed cells, cells on the terminal */
  bool full = true;              /* compose every cell anew */
  bool lost = false;             /* the terminal's contents and modes are lost: set both again */
  std::vector<TextRect> parts;   /* compose the cells of these anew (apart, they stay small) */
  bool too_small = false;
  int colours = 0;               /* 0, 8, 16 or 256 */
  bool default_colours = false;  /* the terminal's own colours can be asked for */
  std::map<uint64_t, int> pairs;
  int pair_limit = 0;
  bool input_ended = false;      /* a hang-up or a signal ended the input */
  bool gone = false;             /* the terminal went away: nothing is drawn */
  uint64_t last_flush = 0;
  std::map<int, std::pair<unsigned, unsigned>> keys; /* key code: virtual key, modifiers */
};
Terminal g;
Backend g_backend;
bool g_started = false;

/* What a signal handler may touch. */
std::atomic<bool> g_on{false};
int g_tty_fd = -1;                 /* the terminal (a copy of standard output) */
int g_in_fd = 0;                   /* the terminal's input, read here */
int g_curses_in[2] = {-1, -1};     /* what ncurses decodes keys from */
struct termios g_saved_modes;
bool g_have_modes = false;
char g_leave[256];                 /* the sequences that leave the screen */
size_t g_leave_len = 0;
int g_capture = -1;                /* standard output and error while the screen is on */
int g_saved_stdout = -1, g_saved_stderr = -1;
int g_pipe[2] = {-1, -1};          /* signals to the loop */
volatile sig_atomic_t g_signal_count = 0;
volatile sig_atomic_t g_hangup = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;
/* ncurses' own SIGWINCH handler, which notes the new size for its next read */
struct sigaction g_curses_winch{};

enum : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

/* ---------------------------------------------------------------- giving the terminal back */

/* Writes the kept output to the terminal (async-signal-safe). */
void replay_capture(int to) {
  if (g_capture < 0 || to < 0) return;
  char buf[4096];
  if (lseek(g_capture, 0, SEEK_SET) < 0) return;
  for (;;) {
    const ssize_t n = read(g_capture, buf, sizeof buf);
    if (n <= 0) break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = write(to, buf + done, static_cast<size_t>(n - done));
      if (w <= 0) return;
      done += w;
    }
  }
}

/* Standard output and error back on the terminal (async-signal-safe). */
void uncapture() {
  if (g_saved_stdout >= 0) dup2(g_saved_stdout, 1);
  if (g_saved_stderr >= 0) dup2(g_saved_stderr, 2);
  replay_capture(g_saved_stdout >= 0 ? g_saved_stdout : g_tty_fd);
  if (g_capture >= 0) close(g_capture);
  g_capture = -1;
}

/* The screen given back from anywhere: the prepared sequences and the
** saved modes (async-signal-safe). */
void restore_raw() {
  if (!g_on.exchange(false)) return;
  if (g_tty_fd >= 0 && g_leave_len) {
    ssize_t r = write(g_tty_fd, g_leave, g_leave_len);
    (void)r;
  }
  if (g_have_modes) tcsetattr(g_in_fd, TCSADRAIN, &g_saved_modes);
  uncapture();
}

/* The screen given back at the program's end or when the back end stops. */
void restore() {
  if (!g_on.load()) return;
  if (!g.gone) {
    std::fflush(stdout);
    std::fflush(stderr);
    endwin();
    if (g.out) std::fflush(g.out);
    g_on = false;
    uncapture();
  } else {
    restore_raw();
  }
}

void on_crash(int sig) {
  restore_raw();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

/* The screen given back by a signal that ends the program at once: as
** restore_raw, but nothing in it may wait or run long, whatever the
** program was doing when the signal came: the writes to the terminal do not
** wait for it to take them (a terminal that takes no output keeps the rest),
** the modes are set without waiting for the output to drain, and of the
** kept output only its last part is written (async-signal-safe). */
void restore_at_once() {
  if (!g_on.exchange(false)) return;
  if (g_tty_fd >= 0) {
    const int flags = fcntl(g_tty_fd, F_GETFL);
    if (flags >= 0) fcntl(g_tty_fd, F_SETFL, flags | O_NONBLOCK);
    if (g_leave_len) {
      ssize_t r = write(g_tty_fd, g_leave, g_leave_len);
      (void)r;
    }
  }
  if (g_have_modes) tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  if (g_saved_stdout >= 0) dup2(g_saved_stdout, 1);
  if (g_saved_stderr >= 0) dup2(g_saved_stderr, 2);
  const int to = g_saved_stdout >= 0 ? g_saved_stdout : g_tty_fd;
  if (g_capture >= 0 && to >= 0) {
    constexpr off_t kLetzterTeil = 64 * 1024;
    const off_t ende = lseek(g_capture, 0, SEEK_END);
    if (ende > 0 && lseek(g_capture, ende > kLetzterTeil ? ende - kLetzterTeil : 0, SEEK_SET) >= 0) {
      const int flags = fcntl(to, F_GETFL);
      if (flags >= 0) fcntl(to, F_SETFL, flags | O_NONBLOCK);
      char buf[4096];
      for (ssize_t n; (n = read(g_capture, buf, sizeof buf)) > 0;) {
        if (write(to, buf, static_cast<size_t>(n)) != n) break;
      }
    }
  }
}

/* SIGHUP, SIGTERM, SIGINT: the first ends the input, a second ends the
** program at once: the handler gives the terminal back and the signal
** ends the process; should it come back, the process ends all the same.
** Every one of these signals is blocked while the handler runs, so that a
** third one cannot break into the second's ending. */
void on_end_signal(int sig) {
  if (sig == SIGHUP) g_hangup = 1;
  g_signal_count = g_signal_count + 1;
  if (g_signal_count > 1 && sig != SIGHUP) {
    restore_at_once();
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t nur{};
    sigemptyset(&nur);
    sigaddset(&nur, sig);
    /* the signal again, now with its default action, and unblocked at
    ** once rather than on the handler's return */
    kill(getpid(), sig);
    sigprocmask(SIG_UNBLOCK, &nur, nullptr);
    _exit(128 + sig);
  }
  const char c = 1;
  ssize_t r = write(g_pipe[1], &c, 1);
  (void)r;
}

/* SIGCONT: the program was stopped, and the terminal may have been used
** meanwhile; its modes and the whole screen are set again. */
void on_continue(int) {
  g_continued = 1;
  const char c = 2;
  ssize_t r = write(g_pipe[1], &c, 1);
  (void)r;
}

/* SIGWINCH: ncurses notes the new size (its next read gives KEY_RESIZE),
** and the wait is woken: a resize that came while the program was not
** waiting would otherwise show only with the next key. */
void on_resize(int sig) {
  const auto& c = g_curses_winch;
  if (c.sa_flags & SA_SIGINFO) {
    if (c.sa_sigaction) c.sa_sigaction(sig, nullptr, nullptr);
  } else if (c.sa_handler != SIG_DFL && c.sa_handler != SIG_IGN && c.sa_handler) {
    c.sa_handler(sig);
  }
  g_resized = 1;
  const char b = 3;
  ssize_t r = write(g_pipe[1], &b, 1);
  (void)r;
}

void at_exit() { restore(); }

/* The sequences that leave the screen: the normal screen back, the cursor
** shown, attributes and keypad mode off, mouse reports off. */
void prepare_leave() {
  std::string s;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* v = tigetstr(const_cast<char*>(cap));
    if (v && v != reinterpret_cast<char*>(-1)) s += v;
  }
  s += "\033[?1000l\033[?1006l\r\n";
  g_leave_len = std::min(s.size(), sizeof g_leave);
  std::memcpy(g_leave, s.data(), g_leave_len);
}

/* Standard output and (when it is the same terminal) standard error go to
** a temporary file while the screen is on. */
void capture() {
  struct stat o{}, e{};
  if (fstat(1, &o) != 0) return;
  std::string dir = get_env("TMPDIR").value_or("/tmp");
  std::string path = dir + "/zolm-term-XXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return;
  unlink(path.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  g_capture = fd;
  g_saved_stdout = dup(1);
  dup2(fd, 1);
  if (isatty(2) && fstat(2, &e) == 0 && e.st_rdev == o.st_rdev) {
    g_saved_stderr = dup(2);
    dup2(fd, 2);
  }
}

/* ---------------------------------------------------------------- colours */

struct Rgb {
  int r, g, b;
};
Rgb rgb(uint32_t c) { return Rgb{static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255)}; }
int dist(Rgb a, Rgb b) { return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b); }

const Rgb kStandard[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                           {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                           {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                           {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

int nearest_standard(Rgb c, int n) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (dist(c, kStandard[i]) < dist(c, kStandard[best])) best = i;
  return best;
}

/* The nearest colour of the 256-colour cube (16..231) or grey ramp
** (232..255). */
int nearest_256(Rgb c) {
  static const int level[6] = {0, 95, 135, 175, 215, 255};
  auto idx = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(v - level[i]) < std::abs(v - level[best])) best = i;
    return best;
  };
  const int ri = idx(c.r), gi = idx(c.g), bi = idx(c.b);
  const Rgb cube{level[ri], level[gi], level[bi]};
  int grey = std::clamp(((c.r + c.g + c.b) / 3 - 8 + 5) / 10, 0, 23);
  const Rgb g{8 + 10 * grey, 8 + 10 * grey, 8 + 10 * grey};
  return dist(c, g) < dist(c, cube) ? 232 + grey : 16 + 36 * ri + 6 * gi + bi;
}

int luminance(uint32_t c) {
  const Rgb x = rgb(c);
  return (299 * x.r + 587 * x.g + 114 * x.b) / 1000;
}

/* The terminal's colour pair for two cell colours (-1: its own). */
int pair_of(int fg, int bg) {
  const uint64_t key = (static_cast<uint64_t>(fg + 1) << 16) | static_cast<uint64_t>(bg + 1);
  auto it = g.pairs.find(key);
  if (it != g.pairs.end()) return it->second;
  if (static_cast<int>(g.pairs.size()) + 1 >= g.pair_limit) {
    /* Every pair is taken: start again and draw everything anew. */
    g.pairs.clear();
    g.full = true;
    clearok(curscr, TRUE);
  }
  const int n = static_cast<int>(g.pairs.size()) + 1;
  init_pair(static_cast<short>(n), static_cast<short>(fg), static_cast<short>(bg));
  g.pairs[key] = n;
  return n;
}

/* The attributes and pair that show a cell's colours on this terminal. */
void cell_style(const TextCell& t, attr_t* attrs, int* pair) {
  *attrs = 0;
  *pair = 0;
  if (t.attrs & TEXT_BOLD) *attrs |= A_BOLD;
  if (t.attrs & TEXT_UNDERLINE) *attrs |= A_UNDERLINE;
  bool reverse = (t.attrs & TEXT_REVERSE) != 0;
  const bool fg_def = t.fg == TEXT_DEFAULT_COLOUR, bg_def = t.bg == TEXT_DEFAULT_COLOUR;
  if (g.colours == 0) {
    if (!fg_def && !bg_def) {
      if (luminance(t.bg) + 40 < luminance(t.fg)) reverse = !reverse;
      const Rgb f = rgb(t.fg);
      if (std::max({f.r, f.g, f.b}) - std::min({f.r, f.g, f.b}) > 96) *attrs |= A_BOLD;
    }
  } else {
    int fg = -1, bg = -1;
    if (g.colours >= 256) {
      if (!fg_def) fg = nearest_256(rgb(t.fg));
      if (!bg_def) bg = nearest_256(rgb(t.bg));
    } else {
      if (!fg_def) {
        fg = nearest_standard(rgb(t.fg), 16);
        if (g.colours < 16 && fg >= 8) {
          fg -= 8;
          *attrs |= A_BOLD;
        }
      }
      if (!bg_def) bg = nearest_standard(rgb(t.bg), g.colours < 16 ? 8 : 16);
    }
    if (!g.default_colours) {
      if (fg < 0) fg = 7;
      if (bg < 0) bg = 0;
    }
    *pair = pair_of(fg, bg);
  }
  if (reverse) *attrs |= A_REVERSE;
}

/* The terminal's line character for a Unicode one (null for others). */
const cchar_t* line_char(char32_t c) {
  switch (c) {
    case U'─': return WACS_HLINE;
    case U'│': return WACS_VLINE;
    case U'┌': return WACS_ULCORNER;
    case U'┐': return WACS_URCORNER;
    case U'└': return WACS_LLCORNER;
    case U'┘': return WACS_LRCORNER;
    case U'├': return WACS_LTEE;
    case U'┤': return WACS_RTEE;
    case U'┬': return WACS_TTEE;
    case U'┴': return WACS_BTEE;
    case U'┼': return WACS_PLUS;
    case U'═': return WACS_D_HLINE;
    case U'║': return WACS_D_VLINE;
    case U'╔': return WACS_D_ULCORNER;
    case U'╗': return WACS_D_URCORNER;
    case U'╚': return WACS_D_LLCORNER;
    case U'╝': return WACS_D_LRCORNER;
    case U'╠': return WACS_D_LTEE;
    case U'╣': return WACS_D_RTEE;
    case U'╦': return WACS_D_TTEE;
    case U'╩': return WACS_D_BTEE;
    case U'╬': return WACS_D_PLUS;
    case U'░': return WACS_BOARD;
    case U'▒': return WACS_CKBOARD;
    case U'█': return WACS_BLOCK;
    default: return nullptr;
  }
}

void draw_cell(int row, int col, const TextCell& t) {
  attr_t a;
  int pair;
  cell_style(t, &a, &pair);
  cchar_t cc;
  if (const cchar_t* line = line_char(t.ch)) {
    wchar_t w[CCHARW_MAX + 1] = {};
    attr_t la = 0;
    short lp = 0;
    getcchar(line, w, &la, &lp, nullptr);
    setcchar(&cc, w, a | la, 0, &pair);
  } else {
    const wchar_t w[2] = {static_cast<wchar_t>(t.ch), 0};
    setcchar(&cc, w, a, 0, &pair);
  }
  mvwadd_wch(stdscr, row, col, &cc);
}

/* ---------------------------------------------------------------- drawing */

/* A blank's character colour does not show: it takes that of the cell
** before it, so that a run of cells stays in one colour pair. */
void blanks_follow(TextScreen& s, const TextRect& r) {
  for (int row = r.row; row < r.row + r.rows; ++row) {
    TextCell* line = &s.cells[static_cast<size_t>(row) * s.cols];
    for (int c = std::max(1, r.col); c < r.col + r.cols; ++c)
      if (line[c].ch == U' ' && !(line[c].attrs & TEXT_UNDERLINE) && line[c].bg == line[c - 1].bg)
        line[c].fg = line[c - 1].fg;
  }
}

/* The line that says the terminal is too small, in the longest of its
** forms that fits cols cells (the shortest cut to them). */
std::string too_small_line(int need_cols, int need_rows, int cols, int rows) {
  const std::string braucht = std::to_string(need_cols) + " x " + std::to_string(need_rows);
  const std::string hat = std::to_string(cols) + " x " + std::to_string(rows);
  const std::string formen[] = {
      "Das Terminal ist zu klein: das Programm braucht " + braucht + " Zeichen, es hat " + hat + ".",
      "Terminal zu klein: " + braucht + " Zeichen nötig, es hat " + hat + ".",
      "Terminal zu klein: " + braucht + " nötig, hat " + hat,
      "Zu klein: " + braucht + " nötig, hat " + hat,
      "Zu klein: " + braucht + " nötig",
      "Zu klein: " + braucht,
      std::to_string(need_cols) + "x" + std::to_string(need_rows),
  };
  /* cells, not bytes: "ö" is two bytes and one cell */
  auto zellen = [](const std::string& t) {
    size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (const std::string& f : formen)
    if (zellen(f) <= static_cast<size_t>(std::max(cols, 0))) return f;
  return formen[6].substr(0, static_cast<size_t>(std::max(cols, 0)));
}

void show_too_small(int rows, int cols) {
  werase(stdscr);
  const std::string t = too_small_line(g.want.need_cols, g.want.need_rows, cols, rows);
  mvwaddstr(stdscr, 0, 0, t.c_str());
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

/* Whether the terminal reports the mouse: its description names the
** report (kmous) in the form of the terminals that report as xterm does,
** or it is an xterm. */
bool reports_mouse() {
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  if (kmous && kmous != reinterpret_cast<char*>(-1) && std::strncmp(kmous, "\033[", 2) == 0) return true;
  const char* name = termname();
  return name && std::strstr(name, "xterm");
}

/* Switches the terminal's mouse reports on: presses and releases, in the
** SGR form where the terminal knows it (the leave sequences switch them
** off). */
void mouse_reports_on() {
  if (!reports_mouse() || !g.out) return;
  std::fputs("\033[?1000h\033[?1006h", g.out);
  std::fflush(g.out);
}

/* Brings the terminal up to date with the windows. */
void flush() {
  if (g.gone || !g_on.load()) return;
  g.last_flush = tick_count_ms();
  if (g.lost) {
    /* the cells are known still: ncurses writes them all again */
    g.lost = false;
    reset_prog_mode();
    mouse_reports_on();
    clearok(curscr, TRUE);
  }
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  if (rows != g.want.rows || cols != g.want.cols) {
    g.want = TextScreen{};
    g.want.rows = rows;
    g.want.cols = cols;
    g.want.cells.assign(static_cast<size_t>(rows) * cols, TextCell{});
    g.shown = g.want;
    g.full = true;
    clearok(curscr, TRUE);
  }
  std::vector<TextRect> areas;
  if (g.full) {
    areas = {TextRect{0, 0, rows, cols}};
  } else if (!g.parts.empty()) {
    areas.swap(g.parts);
  } else if (!g.too_small) {
    /* nothing changed since the last time (a caret that moves changes
    ** pixels too) */
    doupdate();
    return;
  }
  g.parts.clear();
  if (areas.empty()) areas.push_back(TextRect{});
  for (const TextRect& a : areas) text_compose(&g.want, a);
  const bool small = g.want.need_rows > rows || g.want.need_cols > cols;
  if (small) {
    show_too_small(rows, cols);
    g.too_small = true;
    g.full = true;
    return;
  }
  if (g.too_small) {
    /* the whole screen again, the line gone */
    g.too_small = false;
    werase(stdscr);
    for (TextCell& t : g.shown.cells) t = TextCell{U'\0', 0, 0, 0};
    areas = {TextRect{0, 0, rows, cols}};
    text_compose(&g.want, areas[0]);
  }
  g.full = false;
  for (const TextRect& a : areas) {
    blanks_follow(g.want, a);
    for (int r = a.row; r < a.row + a.rows; ++r) {
      for (int c = a.col; c < a.col + a.cols; ++c) {
        const size_t i = static_cast<size_t>(r) * cols + c;
        if (g.want.cells[i] == g.shown.cells[i]) continue;
        draw_cell(r, c, g.want.cells[i]);
        g.shown.cells[i] = g.want.cells[i];
      }
    }
  }
  if (g.want.caret) {
    wmove(stdscr, g.want.caret_row, g.want.caret_col);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

/* Cells to compose again: a part that touches another joins it; parts
** apart stay apart (a caret and a changed text far from it), up to a few,
** beyond which they join into one. */
void mark(TextRect r) {
  if (g.full) return;
  auto touches = [](const TextRect& a, const TextRect& b) {
    return a.row <= b.row + b.rows && b.row <= a.row + a.rows && a.col <= b.col + b.cols && b.col <= a.col + a.cols;
  };
  auto join = [](const TextRect& a, const TextRect& b) {
    const int r0 = std::min(a.row, b.row), c0 = std::min(a.col, b.col);
    const int r1 = std::max(a.row + a.rows, b.row + b.rows), c1 = std::max(a.col + a.cols, b.col + b.cols);
    return TextRect{r0, c0, r1 - r0, c1 - c0};
  };
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < g.parts.size(); ++i) {
      if (!touches(g.parts[i], r)) continue;
      r = join(r, g.parts[i]);
      g.parts.erase(g.parts.begin() + static_cast<long>(i));
      again = true;
      break;
    }
  }
  g.parts.push_back(r);
  if (g.parts.size() > 6) {
    TextRect all = g.parts[0];
    for (const TextRect& p : g.parts) all = join(all, p);
    g.parts = {all};
  }
}

/* ---------------------------------------------------------------- keys */

void press(unsigned vk, unsigned mods) {
  input_press(vk, (mods & kShift) != 0, (mods & kCtrl) != 0, (mods & kAlt) != 0);
}

/* The keys that ncurses names: cursor and paging keys, the function keys
** with their modifiers (xterm numbers them on: F13 is Shift+F1, F25
** Ctrl+F1, F37 Ctrl+Shift+F1, F49 Alt+F1), and the modified cursor keys
** of the terminal's description (kUP5 is Ctrl+Up ...). */
void build_keys() {
  auto& k = g.keys;
  const struct {
    int code;
    unsigned vk, mods;
  } fixed[] = {
      {KEY_UP, VK_UP, 0},          {KEY_DOWN, VK_DOWN, 0},       {KEY_LEFT, VK_LEFT, 0},
      {KEY_RIGHT, VK_RIGHT, 0},    {KEY_HOME, VK_HOME, 0},       {KEY_END, VK_END, 0},
      {KEY_PPAGE, VK_PRIOR, 0},    {KEY_NPAGE, VK_NEXT, 0},      {KEY_IC, VK_INSERT, 0},
      {KEY_DC, VK_DELETE, 0},      {KEY_BACKSPACE, VK_BACK, 0},  {KEY_ENTER, VK_RETURN, 0},
      {KEY_BTAB, VK_TAB, kShift},  {KEY_SR, VK_UP, kShift},      {KEY_SF, VK_DOWN, kShift},
      {KEY_SLEFT, VK_LEFT, kShift}, {KEY_SRIGHT, VK_RIGHT, kShift}, {KEY_SHOME, VK_HOME, kShift},
      {KEY_SEND, VK_END, kShift},  {KEY_SDC, VK_DELETE, kShift}, {KEY_SIC, VK_INSERT, kShift},
      {KEY_SNEXT, VK_NEXT, kShift}, {KEY_SPREVIOUS, VK_PRIOR, kShift}, {KEY_B2, VK_CLEAR, 0},
      {KEY_A1, VK_HOME, 0},        {KEY_A3, VK_PRIOR, 0},        {KEY_C1, VK_END, 0},
      {KEY_C3, VK_NEXT, 0},
  };
  for (const auto& f : fixed) k[f.code] = {f.vk, f.mods};
  const unsigned fmods[5] = {0, kShift, kCtrl, kCtrl | kShift, kAlt};
  for (int set = 0; set < 5; ++set)
    for (int n = 1; n <= 12; ++n) k[KEY_F(set * 12 + n)] = {VK_F1 + static_cast<unsigned>(n - 1), fmods[set]};
  const struct {
    const char* name;
    unsigned vk;
  } modified[] = {{"kUP", VK_UP},   {"kDN", VK_DOWN}, {"kLFT", VK_LEFT}, {"kRIT", VK_RIGHT}, {"kHOM", VK_HOME},
                  {"kEND", VK_END}, {"kPRV", VK_PRIOR}, {"kNXT", VK_NEXT}, {"kDC", VK_DELETE}, {"kIC", VK_INSERT}};
  for (const auto& m : modified) {
    for (int x = 2; x <= 8; ++x) {
      const std::string cap = std::string(m.name) + std::to_string(x);
      const char* seq = tigetstr(const_cast<char*>(cap.c_str()));
      if (!seq || seq == reinterpret_cast<char*>(-1)) continue;
      const int code = key_defined(seq);
      /* x - 1 holds the modifiers as bits: Shift 1, Alt 2, Ctrl 4 */
      const unsigned bits = static_cast<unsigned>(x - 1);
      if (code > 0)
        k[code] = {m.vk, ((bits & 1) ? kShift : 0u) | ((bits & 2) ? kAlt : 0u) | ((bits & 4) ? kCtrl : 0u)};
    }
  }
}

/* The terminal's keys as keys (keypad, 8-bit input, no waiting for a key).
** ncurses' mouse decoding stays off and its mouse key is taken out, so
** that no input of the terminal reaches it as a mouse report. */
void take_keys() {
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  mousemask(0, nullptr);
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  if (kmous && kmous != reinterpret_cast<char*>(-1) && *kmous) define_key(kmous, 0);
  build_keys();
}

/* ---------------------------------------------------------------- mouse reports */

/* A mouse report of the terminal: its button code (the low two bits the
** button, 3 none; 32 a move, 64 the wheel), the cell (0-based) and whether
** it is the release of the SGR form. */
struct MouseReport {
  int code = 0, row = 0, col = 0;
  bool release = false;
};

/* The longest report taken: three numbers of five digits, their two
** separators and the frame. */
constexpr size_t kMouseReportMax = 3 + 3 * 5 + 2 + 1;

/* What begins at input[i]: 0 no mouse report; 1 a report of len bytes
** (out filled); -1 len bytes of a broken report (unfinished at the end of
** the input, with numbers other than three of at most five digits, or an
** old-form report whose bytes name no cell), which are dropped. */
int mouse_report_at(const std::string& in, size_t i, size_t* len, MouseReport* out) {
  if (in.compare(i, 3, "\033[<") == 0) {
    int numbers[3] = {0, 0, 0}, n = 0, digits = 0;
    bool good = true;
    size_t j = i + 3;
    for (; j < in.size() && ((in[j] >= '0' && in[j] <= '9') || in[j] == ';'); ++j) {
      if (in[j] == ';') {
        good = good && digits > 0;
        ++n;
        digits = 0;
      } else if (n < 3 && ++digits <= 5) {
        numbers[n] = numbers[n] * 10 + (in[j] - '0');
      } else {
        good = false;
      }
    }
    *len = j - i;
    if (j == in.size() || (in[j] != 'M' && in[j] != 'm')) return -1;
    ++*len;
    if (!good || n != 2 || digits == 0 || numbers[1] < 1 || numbers[2] < 1) return -1;
    *out = MouseReport{numbers[0], numbers[2] - 1, numbers[1] - 1, in[j] == 'm'};
    return 1;
  }
  if (in.compare(i, 3, "\033[M") == 0) {
    *len = std::min<size_t>(6, in.size() - i);
    if (*len < 6) return -1;
    const auto b = [&](size_t k) { return static_cast<unsigned char>(in[i + k]); };
    if (b(3) < 32 || b(4) < 33 || b(5) < 33) return -1;
    *out = MouseReport{b(3) - 32, b(5) - 33, b(4) - 33, false};
    return 1;
  }
  return 0;
}

/* Whether the input ends inside an escape sequence, which the terminal
** may send in more than one part: an Esc, "Esc O", or "Esc [" with
** parameters and no final byte yet (a mouse report is one), not longer
** than a report can be. */
bool unfinished(const std::string& in) {
  const size_t esc = in.rfind('\033');
  if (esc == std::string::npos || in.size() - esc > kMouseReportMax) return false;
  const std::string t = in.substr(esc + 1);
  if (t.empty() || t == "O") return true;
  if (t[0] != '[') return false;
  if (t.compare(0, 2, "[M") == 0) return t.size() < 5;
  for (size_t k = 1; k < t.size(); ++k)
    if (t[k] < 0x20 || t[k] > 0x3F) return false;
  return true;
}

/* A mouse report as pointer and button input at the point its cell stands
** for. The buttons: the left one is button 1, the right one 2, the middle
** one 3. A release of the old form names no button: every button down goes
** up; a release of a button that is not down is nothing. */
void mouse_event(const MouseReport& m) {
  POINT p;
  if (!text_point_of(m.row, m.col, &p)) return;
  input_mouse_move(p.x, p.y);
  if (m.code & 128) return; /* buttons beyond the fifth */
  if (m.code & 64) {
    /* the wheel: 64 up, 65 down (66 and 67, sideways, are not taken) */
    if (!m.release && (m.code & 3) < 2) input_mouse_wheel((m.code & 1) ? -120 : 120, p.x, p.y);
    return;
  }
  if (m.code & 32) return; /* a move with a button held */
  static bool down[4];
  static const int button_of[3] = {1, 3, 2};
  if ((m.code & 3) == 3) {
    for (int b = 1; b <= 3; ++b) {
      if (!down[b]) continue;
      down[b] = false;
      input_mouse_button(b, false, p.x, p.y);
    }
    return;
  }
  const int b = button_of[m.code & 3];
  if (m.release) {
    if (!down[b]) return;
    down[b] = false;
    input_mouse_button(b, false, p.x, p.y);
  } else {
    down[b] = true;
    input_mouse_button(b, true, p.x, p.y);
  }
}

/* One key of the terminal (a key code of ncurses, or a character), with
** Alt when it followed an Esc at once. */
void key(int rc, wint_t c, unsigned alt) {
  if (rc == KEY_CODE_YES) {
    if (c == KEY_RESIZE) {
      g.full = true;
      return;
    }
    auto it = g.keys.find(static_cast<int>(c));
    if (it != g.keys.end()) press(it->second.first, it->second.second | alt);
    return;
  }
  switch (c) {
    case 9: press(VK_TAB, alt); return;
    case 13: press(VK_RETURN, alt); return;
    case 27: press(VK_ESCAPE, alt); return;
    case 8:
    case 127: press(VK_BACK, alt); return;
    case 0: press(VK_SPACE, kCtrl | alt); return;
    default: break;
  }
  if (c >= 1 && c <= 26) {
    press('A' + static_cast<unsigned>(c) - 1, kCtrl | alt);
    return;
  }
  if (c < 32) return;
  /* no character of Unicode (a byte sequence of no UTF-8 character that
  ** the decoder passed on): nothing is typed */
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
  if (alt) {
    /* Alt with the key that types the character */
    const int a = unicode_to_ansi(static_cast<char32_t>(c), -1);
    unsigned vk;
    bool shift, altgr;
    if (a >= 0 && char_to_key(static_cast<unsigned char>(a), &vk, &shift, &altgr) && !altgr)
      press(vk, kAlt | (shift ? kShift : 0u));
    return;
  }
  input_type(static_cast<char32_t>(c));
}

/* Takes every key ncurses has decoded from what it was given. True when
** one was there. */
bool curses_keys() {
  bool any = false;
  for (;;) {
    wint_t c;
    const int rc = wget_wch(stdscr, &c);
    if (rc == ERR) break;
    any = true;
    if (g.too_small && !(rc == KEY_CODE_YES && c == KEY_RESIZE)) continue;
    if (rc == OK && c == 27) {
      /* Esc followed at once by a key: that key with Alt. A resize or a
      ** mouse report right after it is no key: the Esc stays an Esc (one
      ** pressed while the terminal was resized was lost), and the report
      ** is taken as it is. */
      wint_t n;
      const int r2 = wget_wch(stdscr, &n);
      const bool bericht = r2 == KEY_CODE_YES && (n == KEY_RESIZE || n == KEY_MOUSE);
      if (r2 != ERR && !(r2 == OK && n == 27) && !bericht) {
        key(r2, n, kAlt);
        continue;
      }
      key(OK, 27, 0);
      if (r2 == OK || bericht) key(r2, n, 0);
      continue;
    }
    key(rc, c, 0);
  }
  return any;
}

/* Hands bytes of the terminal to ncurses and takes the keys it decodes
** from them (and a resize it noted). They go into its pipe in parts that
** the pipe holds, each taken before the next, and no part ends inside an
** escape sequence that the next one finishes. */
bool to_curses(const char* p, size_t n) {
  constexpr size_t kTeil = 4096;
  bool any = false;
  do {
    size_t teil = std::min(n, kTeil);
    if (teil < n) {
      const std::string t(p, teil);
      const size_t esc = t.rfind('\033');
      if (esc != std::string::npos && esc > 0 && unfinished(t)) teil = esc;
    }
    for (size_t done = 0; done < teil;) {
      const ssize_t w = write(g_curses_in[1], p + done, teil - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    any = curses_keys() || any;
    p += teil;
    n -= teil;
  } while (n > 0);
  return any;
}

/* What the terminal has ready, read whole; a sequence it sent in parts is
** waited for (as long as ncurses waits after an Esc). */
std::string take_input() {
  std::string in;
  char buf[4096];
  for (;;) {
    pollfd p{g_in_fd, POLLIN, 0};
    const int wait = in.empty() || !unfinished(in) ? 0 : get_escdelay();
    if (::poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN)) break;
    const ssize_t n = read(g_in_fd, buf, sizeof buf);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
    /* a paste is taken in parts */
    if (in.size() >= 16 * sizeof buf && !unfinished(in)) break;
  }
  return in;
}

/* Takes every key and mouse report the terminal has ready. True when one
** was there. */
bool read_keys() {
  const std::string in = take_input();
  bool any = false;
  size_t plain = 0;
  for (size_t i = 0; i < in.size();) {
    size_t len = 0;
    MouseReport m;
    const int r = in[i] == '\033' ? mouse_report_at(in, i, &len, &m) : 0;
    if (r == 0) {
      ++i;
      continue;
    }
    to_curses(in.data() + plain, i - plain);
    any = true;
    if (r > 0 && !g.too_small) mouse_event(m);
    i += len;
    plain = i;
  }
  return to_curses(in.data() + plain, in.size() - plain) || any;
}

/* The input ends: the window system's end-of-input rule takes over. */
void end_input(bool gone) {
  if (!g.input_ended) {
    g.input_ended = true;
  }
  if (gone) g.gone = true;
}

/* Takes what the signal handlers noted. True when the terminal was
** resized. */
bool take_signals() {
  char buf[16];
  while (read(g_pipe[0], buf, sizeof buf) > 0) {
  }
  if (g_hangup) end_input(true);
  if (g_signal_count > 0) end_input(false);
  if (g_continued) {
    g_continued = 0;
    g.lost = true;
  }
  const bool resized = g_resized != 0;
  g_resized = 0;
  return resized;
}

/* Waits up to timeout_ms (< 0: no limit) for a key, a signal or a watched
** descriptor; takes what came. */
bool wait_for(int timeout_ms) {
  std::vector<pollfd> p;
  const bool keys = !g.input_ended;
  p.push_back(pollfd{keys ? g_in_fd : -1, POLLIN, 0});
  p.push_back(pollfd{g_pipe[0], POLLIN, 0});
  for (int fd : watched_descriptors()) p.push_back(pollfd{fd, POLLIN, 0});
  const int r = ::poll(p.data(), p.size(), timeout_ms);
  bool got = false;
  if (r < 0) {
    /* a signal: a resize shows as a key */
    return keys && read_keys();
  }
  if (p[1].revents) {
    /* ncurses gives the resize as a key at its next read */
    if (take_signals() && keys) curses_keys();
    got = true;
  }
  if (keys && p[0].revents) {
    int pending = 0;
    if ((p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) ||
        ((p[0].revents & POLLIN) && ioctl(g_in_fd, FIONREAD, &pending) == 0 && pending == 0)) {
      /* the terminal hung up or its input ended */
      end_input(true);
      got = true;
    } else {
      got = read_keys() || got;
    }
  }
  for (size_t i = 2; i < p.size(); ++i)
    if (p[i].revents) got = true;
  return got;
}

/* ---------------------------------------------------------------- the back end's entries */

void t_stop() { restore(); }
void t_window_created(HWND, const WindowInfo&) { g.full = true; }
void t_window_destroyed(HWND) { g.full = true; }
void t_geometry(HWND, const RECT&) { g.full = true; }
void t_visible(HWND, bool) { g.full = true; }
void t_raised(HWND) { g.full = true; }
void t_title(HWND, const char*) { g.full = true; }

void t_present(HWND w, const RECT& r) {
  TextRect t;
  if (text_area_of(w, r, &t)) {
    mark(t);
  } else {
    g.full = true;
  }
  /* A program that works without waiting still shows its progress. */
  if (tick_count_ms() - g.last_flush >= 100) flush();
}

void t_cursor(const CursorShape*) {}
void t_warp(int, int) {}

bool t_wait(int timeout_ms) {
  flush();
  return wait_for(timeout_ms);
}

void t_poll() {
  wait_for(0);
  if ((g.full || !g.parts.empty()) && tick_count_ms() - g.last_flush >= 100) flush();
}

/* The pipe that ncurses decodes keys from (its read end, as ncurses'
** input), fed from the terminal's input `from`; null when no pipe can be
** made. */
FILE* curses_input(int from) {
  g_in_fd = from;
  if (pipe(g_curses_in) != 0) return nullptr;
  for (int fd : g_curses_in) fcntl(fd, F_SETFD, FD_CLOEXEC);
  fcntl(g_curses_in[1], F_SETFL, fcntl(g_curses_in[1], F_GETFL) | O_NONBLOCK);
  return fdopen(g_curses_in[0], "r");
}

bool start_terminal() {
  if (!isatty(0) || !isatty(1)) return false;
  /* Characters in and out in the terminal's UTF-8. */
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  g_in_fd = 0;
  g_have_modes = tcgetattr(g_in_fd, &g_saved_modes) == 0;
  if (pipe(g_pipe) != 0) return false;
  for (int fd : g_pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), fcntl(fd, F_SETFD, FD_CLOEXEC);
  g.out_fd = dup(1);
  g_tty_fd = g.out_fd;
  fcntl(g.out_fd, F_SETFD, FD_CLOEXEC);
  g.out = fdopen(g.out_fd, "w");
  if (!g.out) return false;
  /* The terminal's description; without one a plain vt100. */
  FILE* keys = curses_input(g_in_fd);
  if (!keys) return false;
  std::string term = get_env("TERM").value_or("");
  std::string said;
  if (!term.empty()) g.screen = newterm(term.c_str(), g.out, keys);
  if (!g.screen) {
    said = term.empty() ? "zolm: TERM is not set; the terminal is taken for a vt100\n"
                        : "zolm: the terminal type \"" + term + "\" is unknown; the terminal is taken for a vt100\n";
    g.screen = newterm("vt100", g.out, keys);
  }
  if (!g.screen) return false;
  set_term(g.screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  if (has_colors() && start_color() == OK) {
    g.default_colours = use_default_colors() == OK;
    g.colours = COLORS >= 256 ? 256 : COLORS >= 16 ? 16 : 8;
    g.pair_limit = std::min(COLOR_PAIRS, 32767);
  }
  take_keys();
  mouse_reports_on();
  prepare_leave();
  capture();
  /* said on stderr, which shows it when the screen is given back (the
  ** screen would cover it now) */
  if (!said.empty()) std::fputs(said.c_str(), stderr);
  g_on = true;
  std::atexit(at_exit);
  struct sigaction sa{};
  sa.sa_handler = on_end_signal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGHUP, SIGTERM, SIGINT}) sigaddset(&sa.sa_mask, s);
  /* the program's own reads and writes go on where the signal met them */
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGHUP, SIGTERM, SIGINT}) sigaction(s, &sa, nullptr);
  /* none of them blocked, whatever the process that started this one left
  ** blocked: the promise of the second signal holds */
  sigset_t ende{};
  sigemptyset(&ende);
  for (int s : {SIGHUP, SIGTERM, SIGINT}) sigaddset(&ende, s);
  sigprocmask(SIG_UNBLOCK, &ende, nullptr);
  sa.sa_handler = on_continue;
  sigaction(SIGCONT, &sa, nullptr);
  sa.sa_handler = on_resize;
  sigaction(SIGWINCH, &sa, &g_curses_winch);
  sa.sa_handler = on_crash;
  sa.sa_flags = 0;
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGFPE}) sigaction(s, &sa, nullptr);
  g.full = true;
  return true;
}

}  // namespace

const Backend* terminal_backend() {
  if (g_started) return &g_backend;
  if (!start_terminal()) return nullptr;
  g_started = true;
  g_backend = backend_defaults();
  g_backend.name = "terminal";
  g_backend.stop = t_stop;
  g_backend.window_created = t_window_created;
  g_backend.window_destroyed = t_window_destroyed;
  g_backend.window_geometry = t_geometry;
  g_backend.window_visible = t_visible;
  g_backend.window_raised = t_raised;
  g_backend.window_title = t_title;
  g_backend.present = t_present;
  g_backend.set_cursor = t_cursor;
  g_backend.warp_pointer = t_warp;
  g_backend.wait_events = t_wait;
  g_backend.poll_events = t_poll;
  /* until a hang-up or a signal ends the input */
  g_backend.interactive = [] { return !g.input_ended; };
  return &g_backend;
}

const Backend* terminal_backend_if_started() { return g_started ? &g_backend : nullptr; }

void terminal_restore_now() { restore_raw(); }

bool terminal_interrupt() {
  std::raise(SIGINT);
  return true;
}

bool terminal_decoder_start(const char* term, FILE* in, FILE* out) {
  if (g.screen) return true;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  FILE* keys = curses_input(fileno(in));
  if (!keys) return false;
  g.screen = newterm(term, out, keys);
  if (!g.screen) return false;
  set_term(g.screen);
  set_escdelay(0);
  take_keys();
  return true;
}

void terminal_decoder_take() { read_keys(); }

}  // namespace win::display
