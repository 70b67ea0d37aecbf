/*
** What every benchmark of bench/ shares: its clocks, its options, the
** machine's load and its verdict.
**
** Guarantees. A benchmark that uses this header prints figures only for
** work it checked: `bench::pruefen` and `bench::scheitern` end the run with
** status 1 and a line "verdict: FAILED: <why>" (on standard output, where
** the figures go, and on standard error), and `bench::urteil` prints the
** line "verdict: <what was checked>" that a run which did its work ends
** with. `bench::Ziele` judges every aim a run prints and ends it with
** the verdict that covers them. `bench::last_und_zeit` gives the load (/proc/loadavg, 1, 5 and 15
** minutes) and the wall and processor time of the process since
** `bench::start`, so that a figure from a busy machine can be told apart.
**
** Options. `bench::Optionen` reads "--name N" pairs (whole numbers, at
** least 1), "--name TEXT" pairs and switches; "--help" prints the usage
** and ends the run with status 0 before any work; any other argument ends
** the run with the usage text and status 2. The tests of bench/ run each
** benchmark with tiny sizes this way and check its status and its verdict
** line; the figures are not judged there.
**
** Caveats. Header only: each benchmark is a program of its own. The
** processor time is the whole process's (all its threads), not that of
** the children it waits for unless `kinder_cpu` is asked.
*/
#ifndef ZOLM_BENCH_BENCH_H
#define ZOLM_BENCH_BENCH_H

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/* Seconds on a steady clock. */
inline double wand() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/* Processor seconds of this process, every thread. */
inline double cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/* Processor seconds of the children this process has waited for. */
inline double kinder_cpu() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

/* The wall and processor time of one measured piece of work. */
struct Zeit {
  double wand = 0, cpu = 0;
};

/* Runs f and returns its wall and processor time. */
template <typename F>
Zeit messen(F&& f) {
  const double w = wand(), c = cpu();
  f();
  return Zeit{wand() - w, cpu() - c};
}

/* The median (the upper one of an even count); 0 for none. */
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/* Milliseconds on the steady clock since t. */
inline double ms_seit(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

/* f and g timed in turn, n calls each per round, for `runden` rounds: the
** medians of their milliseconds per call (the reference g runs in the same
** rounds, so a busy machine slows both alike). */
inline std::pair<double, double> im_wechsel(int runden, int n, const std::function<void()>& f,
                                            const std::function<void()>& g) {
  std::vector<double> a, b;
  for (int r = 0; r < runden; ++r) {
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    a.push_back(ms_seit(t) / n);
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) g();
    b.push_back(ms_seit(t) / n);
  }
  return {median(a), median(b)};
}

/* Medians of a series of measured rounds. */
struct Reihe {
  std::vector<double> w, c;
  void add(const Zeit& z) {
    w.push_back(z.wand);
    c.push_back(z.cpu);
  }
  double wand() const { return median(w); }
  double cpu() const { return median(c); }
};

/* The load averages of 1, 5 and 15 minutes. */
inline std::string last() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

inline double& start_wand() {
  static double w = wand();
  return w;
}
inline double& start_cpu() {
  static double c = cpu();
  return c;
}

/* Marks the start of the measured run (the first call of wand/cpu
** otherwise). */
inline void start() {
  start_wand() = wand();
  start_cpu() = cpu();
}

/* "load A B C; wall W s, CPU C s since the start" */
inline std::string last_und_zeit() {
  char b[160];
  std::snprintf(b, sizeof b, "load %s; wall %.2f s, CPU %.2f s of this process since the start", last().c_str(),
                wand() - start_wand(), cpu() - start_cpu());
  return b;
}

/* Ends the run: the work was not done. */
[[noreturn]] inline void vscheitern(const char* format, va_list a) {
  char b[1024];
  std::vsnprintf(b, sizeof b, format, a);
  std::fflush(stdout);
  std::printf("verdict: FAILED: %s\n", b);
  std::fflush(stdout);
  std::fprintf(stderr, "verdict: FAILED: %s\n", b);
  std::exit(1);
}

[[noreturn]] inline void scheitern(const char* format, ...) {
  va_list a;
  va_start(a, format);
  vscheitern(format, a);
}

/* Ends the run unless ok. */
inline void pruefen(bool ok, const char* format, ...) {
  if (ok) return;
  va_list a;
  va_start(a, format);
  vscheitern(format, a);
}

/* The last lines of a run that did its work: load and time, the verdict. */
inline void urteil(const char* format, ...) {
  char b[1024];
  va_list a;
  va_start(a, format);
  std::vsnprintf(b, sizeof b, format, a);
  va_end(a);
  std::printf("%s\nverdict: %s\n", last_und_zeit().c_str(), b);
  std::fflush(stdout);
}

/* The aims a run prints and the verdict that covers every one of them.
** Each aim is judged where it is stated: met, missed, or (its peer, the
** program or engine it is compared with, did not run) failed, saying so.
** A run whose size is not one its aims are for sets `nicht_fuer` to what
** they are for; its aims are then printed as not judged, and its verdict
** says so. `urteil` ends the run: status 0 with the work's verdict line
** when no judged aim was missed, else "verdict: FAILED: aim not met: ..."
** naming every aim missed, and status 1. */
struct Ziele {
  std::string nicht_fuer;       /* empty: the aims are judged */
  std::vector<std::string> verfehlt;
  int erreicht = 0, offen = 0;  /* aims met, aims not judged */

  /* Judges one aim (its figures in werte) without printing it: "met",
  ** "NOT met" or "not judged (...)". */
  std::string beurteilen(const std::string& was, bool ok, const std::string& werte) {
    if (!nicht_fuer.empty()) {
      ++offen;
      return "not judged (" + nicht_fuer + ")";
    }
    if (ok) {
      ++erreicht;
      return "met";
    }
    verfehlt.push_back(was + " (" + werte + ")");
    return "NOT met";
  }

  /* One aim and its figures: "aim: <was>: <werte>, <judgement>". */
  void ziel(const std::string& was, bool ok, const std::string& werte) {
    std::printf("aim: %s: %s, %s\n", was.c_str(), werte.c_str(), beurteilen(was, ok, werte).c_str());
  }

  /* A value that must reach at least (or at most) grenze. */
  void mindestens(const std::string& was, double wert, double grenze) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f (aim >= %g)", wert, grenze);
    ziel(was, wert >= grenze, b);
  }
  void hoechstens(const std::string& was, double wert, double grenze) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f (aim <= %g)", wert, grenze);
    ziel(was, wert <= grenze, b);
  }

  /* An aim that could not be measured: its peer did not run (warum). It
  ** is missed wherever the aims are judged. */
  void ohne(const std::string& was, const std::string& warum) { ziel(was, false, "not measured: " + warum); }

  /* Ends the run: arbeit is what was checked. */
  int urteil(const char* arbeit) {
    if (!verfehlt.empty()) {
      std::string alle;
      for (const std::string& v : verfehlt) alle += (alle.empty() ? "" : "; ") + v;
      std::printf("%s\n", last_und_zeit().c_str());
      scheitern("aim not met: %s", alle.c_str());
    }
    if (erreicht == 0 && offen == 0) {
      bench::urteil("%s; no aim measured in this run", arbeit);
    } else if (offen == 0) {
      bench::urteil("%s; every aim met (%d)", arbeit, erreicht);
    } else {
      bench::urteil("%s; %d aims met, %d not judged (%s)", arbeit, erreicht, offen,
                    nicht_fuer.empty() ? "see the aims above" : nicht_fuer.c_str());
    }
    return 0;
  }
};

/* "--name N" options with their defaults, "--name TEXT" and switches
** without a value. "--help" (or "-h") anywhere prints the usage on
** standard output and ends the run with status 0 before any work. */
struct Optionen {
  int argc;
  char** argv;
  const char* usage;

  /* The value of --name, or standard. */
  int zahl(const char* name, int standard) const {
    for (int i = 1; i + 1 < argc; ++i) {
      if (std::strcmp(argv[i], name) == 0) {
        char* ende = nullptr;
        const long v = std::strtol(argv[i + 1], &ende, 10);
        if (*ende || v < 1 || v > 1000000000) falsch();
        return static_cast<int>(v);
      }
    }
    return standard;
  }

  /* The text after --name, or standard. */
  std::string text(const char* name, const char* standard) const {
    for (int i = 1; i + 1 < argc; ++i)
      if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return standard;
  }

  /* Whether the switch --name is given. */
  bool schalter(const char* name) const {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], name) == 0) return true;
    return false;
  }

  /* Answers --help; then ends the run with the usage text unless every
  ** argument is one of namen followed by its value, or one of the
  ** switches. */
  void nur(std::initializer_list<const char*> namen, std::initializer_list<const char*> schalter = {}) const {
    auto eines = [](std::initializer_list<const char*> l, const char* a) {
      return std::any_of(l.begin(), l.end(), [&](const char* n) { return std::strcmp(n, a) == 0; });
    };
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
        std::printf("usage: %s\n", usage);
        std::fflush(stdout);
        std::exit(0);
      }
    }
    for (int i = 1; i < argc; ++i) {
      if (eines(schalter, argv[i])) continue;
      if (i + 1 >= argc || !eines(namen, argv[i])) falsch();
      ++i;
    }
  }

  [[noreturn]] void falsch() const {
    std::fprintf(stderr, "usage: %s\n", usage);
    std::exit(2);
  }
};

}  // namespace bench

#endif
