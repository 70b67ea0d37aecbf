/*
** What a generation asks of the kernel: zolm-generate on a program of
** 20,000 macro lines that name file fields on every fifth line, its system
** calls counted (its own and those of any process it starts) by tracing it
** from here. A generation only reads its libraries, so the count follows
** the libraries it reads and the files it writes, not the lines: at most
** one call for every five macro lines.
*/
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <map>

#include "testsupport/deadline.h"
#include "workbench/codegen/tests/genfixture.h"

namespace {

constexpr int kMacros = 20;
constexpr int kZeilenJeMacro = 1000;

/* The number that line z of macro m adds. */
long zahl(int m, int z) { return 100000L * m + z; }

/* The macros: GROSS.START calls GROSS.M01 .. GROSS.M20, each 1,000 lines of
** arithmetic, conditions, comments and reads and writes of file fields. */
std::string macrotext(int* zeilen) {
  std::string t = "library = MACROS\n\n[macro]\nname = \"GROSS.START\"\n";
  *zeilen = 0;
  for (int m = 1; m <= kMacros; ++m) {
    t += "line = \"MACRO GROSS.M" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "\"\n";
    ++*zeilen;
  }
  static const char* const kArten[10] = {"A$ = KUNDEN.NAME + \\\"X\\\"", "I = I + 1",      "IF I > 10 THEN",
                                         "I = 0",                         "ENDIF",          "J = J * 2 + I",
                                         "B$ = A$ + \\\"Y\\\"",          "/* ein Kommentar */", "KUNDEN.NAME = B$",
                                         "K = I + J - 1"};
  for (int m = 1; m <= kMacros; ++m) {
    t += "\n[macro]\nname = \"GROSS.M" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "\"\n";
    for (int z = 0; z < kZeilenJeMacro; ++z) {
      /* the second line of ten adds a number of its own (macro and line),
      ** so that the program shows each line read in its place */
      t += std::string("line = \"") + (z % 10 == 1 ? "I = I + " + std::to_string(zahl(m, z)) : kArten[z % 10]) + "\"\n";
    }
    *zeilen += kZeilenJeMacro;
  }
  return t;
}

const char kProgramm[] =
    "library = ZOLMPRGM\nname = \"gross\"\n\n"
    "[record]\ntype = \"IX\"\nname1 = \"KUNDEN\"\n\n"
    "[record]\ntype = \"VI\"\ndata = \"GROSS.START\"\n";

/* The traced program, killed when the test's deadline passes. */
pid_t verfolgt = 0;
void frist_abgelaufen(int) { kill(verfolgt, SIGKILL); }

/* Runs argv in folder dir under the tracer and counts the system calls of
** the program and of every process it starts; the program's exit status
** in *rc (137 when it was killed at the deadline). -1 when this machine
** allows no tracing. je_nummer (when given, x86-64) counts the calls per
** system call number, ergebnisse sums their results (of the calls that
** did not fail) per number. */
long systemaufrufe(const std::vector<std::string>& argv, const std::string& dir, int* rc,
                   std::map<long, long>* je_nummer = nullptr, std::map<long, long>* ergebnisse = nullptr) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(125);
    const int aus = open((dir + "/ausgabe.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(aus, 1);
    dup2(aus, 2);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  int status = 0;
  /* the stop after the program was loaded */
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return -1;
  }
  verfolgt = pid;
  std::signal(SIGALRM, frist_abgelaufen);
  alarm(static_cast<unsigned>(zolm_test::deadline_ms(300000) / 1000));
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK | PTRACE_O_TRACECLONE |
             PTRACE_O_EXITKILL);
  ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
  std::map<pid_t, bool> im_aufruf; /* per process: between entry and exit */
  long anzahl = 0;
  int laufend = 1;
  while (laufend > 0) {
    const pid_t w = waitpid(-1, &status, __WALL);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (w == pid) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      im_aufruf.erase(w);
      --laufend;
      continue;
    }
    int signal = 0;
    const int sig = WSTOPSIG(status);
    if (sig == (SIGTRAP | 0x80)) {
      bool& drin = im_aufruf[w];
      if (!drin) ++anzahl;
#if defined(__x86_64__)
      user_regs_struct regs{};
      if ((je_nummer || ergebnisse) && ptrace(PTRACE_GETREGS, w, nullptr, &regs) == 0) {
        const long nummer = static_cast<long>(regs.orig_rax);
        if (!drin && je_nummer) ++(*je_nummer)[nummer];
        /* at the call's end: its result */
        if (drin && ergebnisse && static_cast<long>(regs.rax) > 0) (*ergebnisse)[nummer] += static_cast<long>(regs.rax);
      }
#endif
      drin = !drin;
    } else if (status >> 16 != 0) {
      /* a new process or thread: traced from its start */
      if ((status >> 16) == PTRACE_EVENT_FORK || (status >> 16) == PTRACE_EVENT_VFORK ||
          (status >> 16) == PTRACE_EVENT_CLONE)
        ++laufend;
    } else if (sig == SIGSTOP && im_aufruf.find(w) == im_aufruf.end()) {
      im_aufruf[w] = false; /* the first stop of a new process */
    } else {
      signal = sig;
    }
    ptrace(PTRACE_SYSCALL, w, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  alarm(0);
  return anzahl;
}

class Systemaufrufe : public gentest::GenTest {};

TEST_F(Systemaufrufe, EineGenerierungLiestIhreBibliothekenNichtDenKern) {
  int zeilen = 0;
  dtest::spit(ordner + "gross_macros.txt", macrotext(&zeilen));
  dtest::spit(ordner + "gross.txt", kProgramm);
  const dtest::Run l =
      dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "gross_macros.txt", ordner + "gross.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;
  ASSERT_GE(zeilen, 20000);

  int rc = -1;
  const long anzahl = systemaufrufe({ZOLM_GENERATE, "--quiet", "--target", "unix", "GROSS"}, dir, &rc);
  if (anzahl < 0 && rc == 126) GTEST_SKIP() << "this machine allows no tracing of a process";
  ASSERT_EQ(rc, 0) << datei("ausgabe.txt") << datei("zolmerr.dat");
  /* the work was done: every macro is a function of the program */
  const std::string c = datei("gross.c");
  size_t funktionen = 0;
  for (size_t at = 0; (at = c.find("static int __mac", at)) != std::string::npos; ++at) ++funktionen;
  EXPECT_GE(funktionen, static_cast<size_t>(kMacros + 1)) << c.size();
  EXPECT_NE(c.find("KUNDEN"), std::string::npos);
  /* every line was read from its record, in order: the numbers of the
  ** macros' lines stand in the program one after the other */
  size_t an = 0;
  for (int m = 1; m <= kMacros && an != std::string::npos; ++m) {
    for (int z = 1; z < kZeilenJeMacro && an != std::string::npos; z += 10) {
      const std::string n = std::to_string(zahl(m, z));
      an = c.find(n, an);
      EXPECT_NE(an, std::string::npos) << "line " << z + 1 << " of macro " << m << " (" << n << ")";
    }
  }
  std::printf("%ld system calls for %d macro lines (%.3f a line)\n", anzahl, zeilen,
              static_cast<double>(anzahl) / zeilen);
  EXPECT_LE(anzahl, zeilen / 5) << "system calls of one generation of " << zeilen << " macro lines";
}

/* A program of many short macros: the generation reads the macro directory
** once (the check before the run, whose directory the generation then looks
** names up in), all its records at once. A step through the directory per
** macro would read its leaf and its record and take their locks for every
** macro; a second walk would do it twice. */
TEST_F(Systemaufrufe, DerGangDurchDasVerzeichnisLiestJedesBlattEinmal) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "system call numbers are read on x86-64 only";
#endif
  constexpr int kKurze = 1000;
  std::string t = "library = MACROS\n\n[macro]\nname = \"KURZ.START\"\nline = \"I = 1\"\n";
  for (int m = 1; m <= kKurze; ++m)
    t += "\n[macro]\nname = \"KURZ.M" + std::to_string(10000 + m) + "\"\nline = \"I = I + " + std::to_string(m) + "\"\n";
  dtest::spit(ordner + "kurz_macros.txt", t);
  dtest::spit(ordner + "kurz.txt",
              "library = ZOLMPRGM\nname = \"kurz\"\n\n[record]\ntype = \"VI\"\ndata = \"KURZ.START\"\n");
  const dtest::Run l = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "kurz_macros.txt", ordner + "kurz.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;

  int rc = -1;
  std::map<long, long> je_nummer;
  const long anzahl = systemaufrufe({ZOLM_GENERATE, "--quiet", "--target", "unix", "KURZ"}, dir, &rc, &je_nummer);
  if (anzahl < 0 && rc == 126) GTEST_SKIP() << "this machine allows no tracing of a process";
  ASSERT_EQ(rc, 0) << datei("ausgabe.txt") << datei("zolmerr.dat");
  EXPECT_NE(datei("kurz.c").find("static int __mac"), std::string::npos);
  const long lesen = je_nummer[SYS_pread64] + je_nummer[SYS_read];
  const long sperren = je_nummer[SYS_fcntl];
  std::printf("%ld system calls, %ld reads, %ld lock calls for %d macros\n", anzahl, lesen, sperren, kKurze + 1);
  /* two walks of a step each per macro: the leaf once and the record once,
  ** with room for the libraries' other reads */
  EXPECT_LE(lesen, 5L * kKurze) << "reads of one generation of " << kKurze + 1 << " macros";
  /* one walk: two reads a macro, and the locks of one step (the leaf's and
  ** the record's, each taken and given back) */
  EXPECT_LE(lesen, 3L * kKurze) << "reads of one generation of " << kKurze + 1 << " macros: one walk";
  EXPECT_LE(sperren, 5L * kKurze) << "lock calls of one generation of " << kKurze + 1 << " macros: one walk";
  /* the directory read at once: no read or lock per macro */
  EXPECT_LE(lesen, kKurze / 5) << "reads of one generation of " << kKurze + 1 << " macros: the directory at once";
  EXPECT_LE(sperren, kKurze / 5) << "lock calls of one generation of " << kKurze + 1 << " macros: the directory at once";
}

/* The macro text file is read once a run: the check at the run's start
** reads it through a map, and the generation takes the macros' lines out of
** that map. The bytes that read calls deliver (the libraries' small files,
** the macro functions read back to be appended to the source) stay below
** the text file's size plus the source's; two readings of the text file
** with read calls came to twice its size besides. */
TEST_F(Systemaufrufe, DieMacrotexteWerdenEinmalGelesen) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "system call numbers are read on x86-64 only";
#endif
  int zeilen = 0;
  dtest::spit(ordner + "gross_macros.txt", macrotext(&zeilen));
  dtest::spit(ordner + "gross.txt", kProgramm);
  const dtest::Run l =
      dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", ordner + "gross_macros.txt", ordner + "gross.txt"});
  ASSERT_EQ(l.rc, 0) << l.err;
  const size_t text = datei("zolmmlib.mcr").size();
  /* large enough to be read through a map (1 MB) */
  ASSERT_GT(text, size_t{1} << 20);

  int rc = -1;
  std::map<long, long> je_nummer, bytes;
  const long anzahl = systemaufrufe({ZOLM_GENERATE, "--quiet", "--target", "unix", "GROSS"}, dir, &rc, &je_nummer, &bytes);
  if (anzahl < 0 && rc == 126) GTEST_SKIP() << "this machine allows no tracing of a process";
  ASSERT_EQ(rc, 0) << datei("ausgabe.txt") << datei("zolmerr.dat");
  const size_t quelle = datei("gross.c").size();
  ASSERT_NE(datei("gross.c").find(std::to_string(zahl(kMacros, 991))), std::string::npos);
  const long gelesen = bytes[SYS_pread64] + bytes[SYS_read];
  std::printf("%ld bytes read (text file %zu bytes, source %zu bytes)\n", gelesen, text, quelle);
  EXPECT_LT(static_cast<size_t>(gelesen), text + quelle) << "bytes read by one generation";
}

}  // namespace
