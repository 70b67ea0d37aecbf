/*
** Speed and output of the terminal display: the bytes it writes to the
** terminal and the time it takes, against ncurses drawing the same cells
** directly, for
**   - a full repaint of an 80 x 25 mask after the terminal's contents were
**     lost (a program that was stopped and goes on): every cell written;
**   - a new mask: the run time drew another mask, and the display composes
**     every cell from the windows and writes those that changed;
**   - one keystroke in a field: a character where the caret stood and the
**     caret a cell on.
** The reference is a second ncurses screen on a terminal of its own that
** gets the very cells (characters, attributes, colour pairs) that the
** display put on its terminal and writes them with mvwadd_wch and one
** refresh. The run time runs in this process on the terminal display,
** whose terminal is a pseudo-terminal (its standard input and output); a
** thread on each pseudo-terminal counts the bytes up to a mark the bench
** writes after each operation. The display's time is its wait that writes
** (composing, comparing and writing the cells), less its wait with nothing
** to write (the wait's own look at the terminal); the run time's drawing of
** the pixels, the same on every display, is not in it. Rounds alternate;
** medians and their ratios are printed, with the load and the processor
** time of the run. `--keys N` only types N keystrokes (for a profiler).
** The work is checked: every row of the terminal shows the mask's row as
** ncurses knows it, every keystroke's character is on the terminal, and
** every operation wrote something; the program ends with status 1
** otherwise, and prints no figure.
**
**     bench-terminal [--rounds R]      (31)
*/
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench.h"

#include "core/drawlist.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

constexpr int kZeilen = 24, kSpalten = 80;

FILE* g_out = nullptr; /* the results: the bench's own standard output */

/* A pseudo-terminal whose output a thread reads and counts. The bytes of
** one operation are those before a mark that the bench writes to the
** terminal after it (writes to a terminal arrive in their order). */
struct Pty {
  int master = -1, slave = -1;
  std::mutex m;
  std::condition_variable cv;
  long counted = 0;  /* bytes before the last mark seen */
  long marks = 0;
  std::thread reader;
  static constexpr char kMark[] = "\033_zolm-bench\033\\";
  void open_it() {
    winsize ws{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
      std::perror("openpty");
      std::exit(1);
    }
    reader = std::thread([this] {
      /* the signals of the run (SIGCONT) go to the main thread */
      sigset_t alle;
      sigfillset(&alle);
      pthread_sigmask(SIG_BLOCK, &alle, nullptr);
      char buf[65536];
      const size_t len = sizeof kMark - 1;
      size_t matched = 0;
      long bytes = 0;
      for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
          ++bytes;
          matched = buf[i] == kMark[matched] ? matched + 1 : buf[i] == kMark[0] ? 1 : 0;
          if (matched == len) {
            std::lock_guard<std::mutex> g(m);
            counted = bytes - static_cast<long>(len);
            bytes = 0;
            matched = 0;
            ++marks;
            cv.notify_all();
          }
        }
      }
    });
    reader.detach();
  }
  /* The bytes written since the last mark. */
  long mark() {
    std::unique_lock<std::mutex> g(m);
    const long vorher = marks;
    ssize_t r = write(slave, kMark, sizeof kMark - 1);
    (void)r;
    cv.wait(g, [&] { return marks > vorher; });
    return counted;
  }
};

double us_seit(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count();
}

using bench::median;

/* An article mask of 24 rows: heading, labels and filled fields in their
** colours, a key line. */
void maske(int variante) {
  __wfarb(1);
  __cls();
  __wfarb(5);
  __print_at(1, 30 + variante % 2, "  Artikelstamm  ");
  const char* const namen[] = {"Artikel-Nr:", "Bezeichnung:", "Gruppe:", "Lieferant:", "Preis:", "Rabatt:",
                               "Lager:", "Bestand:", "Mindestbestand:", "Datum:"};
  for (int i = 0; i < 20; ++i) {
    __wfarb(2);
    __print_at(3 + i, 3, namen[i % 10]);
    __wfarb(3);
    char feld[48];
    std::snprintf(feld, sizeof feld, "%-30s",
                  ("Wert " + std::to_string((i + variante) * 4711 % 9973) + " M\x81ller").c_str());
    __print_at(3 + i, 20, feld);
    __wfarb(variante % 2 ? 4 : 7);
    __print_at(3 + i, 55, i % 3 ? "St\x81\x63k" : "Karton");
  }
  __wfarb(6);
  __print_at(24, 3, "F1 Hilfe   F2 Suche   F3/F4 Bl\x84ttern   Esc Ende");
  __pump();
}

/* The display's screen as ncurses knows it (its current screen). */
struct Zellen {
  std::vector<cchar_t> c;
  std::vector<short> paare;
};
Zellen lesen(SCREEN* s) {
  set_term(s);
  Zellen z;
  z.c.resize(static_cast<size_t>(LINES) * COLS);
  short hoechstes = 0;
  for (int r = 0; r < LINES; ++r) {
    for (int c = 0; c < COLS; ++c) {
      cchar_t& cc = z.c[static_cast<size_t>(r) * COLS + c];
      mvwin_wch(curscr, r, c, &cc);
      wchar_t w[CCHARW_MAX + 1];
      attr_t a;
      short p;
      getcchar(&cc, w, &a, &p, nullptr);
      hoechstes = std::max(hoechstes, p);
    }
  }
  for (short p = 1; p <= hoechstes; ++p) {
    short f = 0, b = 0;
    pair_content(p, &f, &b);
    z.paare.push_back(f);
    z.paare.push_back(b);
  }
  return z;
}

/* The text of row r of what ncurses shows on a screen (UTF-8 would do;
** the check compares with the grid's code page 850 through Unicode). */
std::u32string zeile(SCREEN* s, int r) {
  set_term(s);
  std::u32string out;
  for (int c = 0; c < COLS; ++c) {
    cchar_t cc;
    mvwin_wch(curscr, r, c, &cc);
    wchar_t w[CCHARW_MAX + 1] = {};
    attr_t a;
    short p;
    getcchar(&cc, w, &a, &p, nullptr);
    out += static_cast<char32_t>(w[0] ? w[0] : L' ');
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool nur_tasten = argc == 3 && std::strcmp(argv[1], "--keys") == 0;
  const bench::Optionen o{nur_tasten ? 1 : argc, argv, "bench-terminal [--rounds R] | --keys N"};
  o.nur({"--rounds"});
  const int runden = o.zahl("--rounds", 31);
  bench::start();
  g_out = fdopen(dup(1), "w");
  Pty a, b;
  a.open_it();
  b.open_it();
  /* the display's terminal is this process's standard input and output */
  dup2(a.slave, 0);
  dup2(a.slave, 1);
  win::set_env("TERM", "xterm-256color");
  win::set_env("ZOLM_DISPLAY", "terminal");
  win::set_env("ZOLM_SCREEN", "1024x768");
  const std::string ini = win::temp_directory() + "/zolm_bench_terminal_" + std::to_string(win::current_process_id());
  win::make_directory(ini);
  win::set_env("ZOLMINI", ini.c_str());
  gr_mainsize_y = kZeilen;
  gr_mainsize_x = kSpalten;
  gr_noini = 1;
  /* the reference: ncurses on the second terminal, made first, so that
  ** the display's screen is the one made after it */
  SCREEN* ref = newterm("xterm-256color", fdopen(dup(b.slave), "w"), fdopen(dup(b.slave), "r"));
  start_color();
  use_default_colors();
  zolm_test::programm_starten("/opt/zolm/benchterminal");
  if (std::strcmp(win::display::name(), "terminal") != 0) {
    std::fprintf(g_out, "the terminal display did not start\n");
    return 1;
  }
  SCREEN* ours = set_term(ref);
  set_term(ours);
  const win::display::Backend& be = win::display::backend();
  maske(0);
  be.wait_events(0);

  /* `--keys N`: only N keystrokes of the display (for a profiler) */
  if (nur_tasten) {
    for (int i = std::atoi(argv[2]); i > 0; --i) {
      const char ch[2] = {static_cast<char>('a' + i % 26), 0};
      __print_at(3 + i % 20, 20 + i % 25, ch);
      __caret_pos(3 + i % 20, 21 + i % 25, 1, 0, "", 0, 0);
      __pump();
      be.wait_events(0);
    }
    win::remove_directory(ini);
    return 0;
  }
  /* One measure: the display's times and bytes and ncurses' for the same. */
  struct Mass {
    const char* name;
    std::vector<double> t_ours, t_ref;
    std::vector<long> b_ours, b_ref;
  };
  Mass voll{"full repaint 80x25 (contents lost)", {}, {}, {}, {}};
  Mass neu{"new mask (cells changed)", {}, {}, {}, {}};
  Mass taste{"one keystroke", {}, {}, {}, {}};
  bool ok = true;

  /* The display's wait that writes what the run time drew, less its wait
  ** with nothing to write (the wait's own look at the terminal); a round
  ** in which the display wrote while the run time drew (as it does for a
  ** program busy for a while) counts its bytes, not its time. */
  auto display_schreibt = [&](Mass& m, long vorher) {
    auto t = std::chrono::steady_clock::now();
    be.wait_events(0);
    const double mit = us_seit(t);
    m.b_ours.push_back(vorher + a.mark());
    t = std::chrono::steady_clock::now();
    be.wait_events(0);
    const double ohne = us_seit(t);
    if (vorher == 0) m.t_ours.push_back(mit - ohne);
  };
  /* ncurses alone writes the cells the display's terminal shows now (all
  ** of them anew, or those that changed) and puts the cursor. */
  auto ncurses_schreibt = [&](Mass& m, bool alles, int caret_row, int caret_col) {
    const Zellen z = lesen(ours);
    set_term(ref);
    for (size_t p = 0; p < z.paare.size(); p += 2)
      init_pair(static_cast<short>(p / 2 + 1), z.paare[p], z.paare[p + 1]);
    b.mark();
    auto t = std::chrono::steady_clock::now();
    if (alles) clearok(curscr, TRUE);
    for (int r = 0; r < LINES; ++r)
      for (int c = 0; c < COLS; ++c) mvwadd_wch(stdscr, r, c, &z.c[static_cast<size_t>(r) * COLS + c]);
    if (caret_row >= 0) wmove(stdscr, caret_row, caret_col);
    wnoutrefresh(stdscr);
    doupdate();
    m.t_ref.push_back(us_seit(t));
    m.b_ref.push_back(b.mark());
    set_term(ours);
  };

  for (int i = 0; i < runden; ++i) {
    /* full repaint: the terminal's contents lost, the cells known */
    set_term(ours);
    kill(getpid(), SIGCONT);
    be.wait_events(0); /* takes the signal */
    a.mark();
    auto t = std::chrono::steady_clock::now();
    be.wait_events(0);
    voll.t_ours.push_back(us_seit(t));
    voll.b_ours.push_back(a.mark());
    ncurses_schreibt(voll, true, -1, -1);

    /* a new mask: the run time draws it, the display composes every cell */
    be.wait_events(0);
    a.mark();
    maske(i + 1);
    display_schreibt(neu, a.mark());
    ncurses_schreibt(neu, false, -1, -1);

    /* one keystroke in a field: a character where the caret stands, the
    ** caret a cell on */
    const int row = 3 + i % 20, col = 20 + i % 25;
    __caret_pos(row, col, 1, 0, "", 0, 0);
    __pump();
    be.wait_events(0);
    const char ch[2] = {static_cast<char>('a' + i % 26), 0};
    a.mark();
    __wfarb(3);
    __print_at(row, col, ch);
    __caret_pos(row, col + 1, 1, 0, "", 0, 0);
    __pump();
    display_schreibt(taste, a.mark());
    /* ncurses alone: that cell and the cursor */
    cchar_t cc;
    mvwin_wch(curscr, row - 1, col - 1, &cc);
    set_term(ref);
    b.mark();
    t = std::chrono::steady_clock::now();
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);
    wmove(stdscr, row - 1, col);
    wnoutrefresh(stdscr);
    doupdate();
    taste.t_ref.push_back(us_seit(t));
    taste.b_ref.push_back(b.mark());
    set_term(ours);
    if (zeile(ours, row - 1)[static_cast<size_t>(col - 1)] != static_cast<char32_t>(ch[0])) {
      std::fprintf(g_out, "round %d: the keystroke's character is not on the terminal\n", i);
      ok = false;
    }
  }
  /* the check: the terminal shows every row of the mask */
  set_term(ours);
  for (int r = 1; r <= kZeilen; ++r) {
    std::string oem(kSpalten, ' ');
    zolm::textzeile(0, r, oem.data(), kSpalten);
    std::u32string soll;
    for (char c : oem) soll += win::oem_to_unicode(static_cast<unsigned char>(c));
    if (zeile(ours, r - 1) != soll) {
      std::fprintf(g_out, "row %d of the terminal is not the mask's\n", r);
      ok = false;
    }
  }
  auto med = [](std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
  };
  std::string figuren;
  for (Mass* m : {&voll, &neu, &taste}) {
    for (long n : m->b_ours)
      if (n <= 0) {
        std::fprintf(g_out, "%s: the display wrote nothing\n", m->name);
        ok = false;
      }
    for (long n : m->b_ref)
      if (n <= 0) {
        std::fprintf(g_out, "%s: ncurses wrote nothing\n", m->name);
        ok = false;
      }
    if (m->t_ours.empty()) m->t_ours.push_back(0);
    const double to = median(m->t_ours), tr = median(m->t_ref), bo = med(m->b_ours), br = med(m->b_ref);
    char zeile_aus[256];
    std::snprintf(zeile_aus, sizeof zeile_aus,
                  "%-35s display %7.1f us %6.0f bytes, ncurses alone %7.1f us %6.0f bytes, ratio time %.2f bytes %.2f "
                  "(aim 1.2)\n",
                  m->name, to, bo, tr, br, to / tr, bo / br);
    figuren += zeile_aus;
  }
  /* Figures only for work that was done; the verdict on the saved output. */
  if (ok) {
    std::fprintf(g_out, "%s%s\nverdict: every row and keystroke reached the terminal, every operation wrote\n",
                 figuren.c_str(), bench::last_und_zeit().c_str());
  } else {
    std::fprintf(g_out, "verdict: FAILED: the terminal does not show what it should\n");
  }
  std::fflush(g_out);
  win::remove_directory(ini);
  set_term(ref);
  endwin();
  set_term(ours);
  return ok ? 0 : 1;
}
