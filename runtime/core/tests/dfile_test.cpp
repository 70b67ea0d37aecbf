/*
 * Drives the handle-based file calls against real files: text lines, fixed-length records, share
 * classes, printer names and record locks. Each test gets its own temporary directory, and the
 * fixture sets up the lock table and the wait time again, so a test may change these globals
 * without touching the next. Locks are checked from two sides: by looking into the lock table, and
 * by trying the same record through a second handle or from a forked child. In the lock calls 0
 * means granted, -1 refused and -2 that the waiting time ran out.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/registry.h"
#include "core/tests/testprogram.h"
#include "zolm.h"

namespace {

class DFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the template must be a writable
    // array.
    char tmpl[] = "/tmp/zolm-dfile-XXXXXX";
    dir_ = mkdtemp(tmpl);
    zolm::schichten_anmelden();
    zolm_test_program_init(1000);
    lockwait_sek = 5;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string slurp(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Counts the occupied slots. This can be less than lotabakt + 1, because lotabakt is the highest
  // index in use and free slots may lie below it.
  int used_entries() const {
    int n = 0;
    for (int i = 0; i <= lotabmax; ++i) n += lotab_fh[i] != -1;
    return n;
  }
  std::string dir_;
};

TEST_F(DFile, TextLinesWithCrLfEmptyLinesAndMissingLastTerminator) {
  int h = __dopen(0, path("t.txt").c_str(), 'o');
  ASSERT_GE(h, 0);
  // The result counts the characters passed in, 5 + 1 + 1 + 5 = 12, not the 14 bytes that reach
  // the file once each line feed has become CR LF.
  EXPECT_EQ(__dputs(h, "first\n\nthird"), 12);
  ASSERT_EQ(__dclose(h), 0);
  EXPECT_EQ(slurp("t.txt"), "first\r\n\r\nthird");

  h = __dopen(0, path("t.txt").c_str(), 'i');
  char line[64];
  EXPECT_EQ(__dgetline(h, line, sizeof line), 5);
  EXPECT_STREQ(line, "first");
  // An empty line gives 1 with an empty buffer, which leaves 0 to mean the end of the file, as the
  // last call shows.
  EXPECT_EQ(__dgetline(h, line, sizeof line), 1);  // the empty line
  EXPECT_STREQ(line, "");
  EXPECT_EQ(__deof(h), 0);
  EXPECT_EQ(__dgetline(h, line, sizeof line), 5);
  EXPECT_STREQ(line, "third");
  EXPECT_EQ(__deof(h), 1);
  EXPECT_EQ(__dgetline(h, line, sizeof line), 0);
  __dclose(h);
}

TEST_F(DFile, LongLinesAreCutAtTheCapacityAndReadingGoesOn) {
  std::string longline(2000, 'x');
  std::ofstream(path("l.txt"), std::ios::binary) << longline << "\r\nnext\r\n";
  int h = __dopen(0, path("l.txt").c_str(), 'i');
  char line[16];
  // A capacity of 16 holds 15 characters and the closing zero. The other 1985 characters of the
  // line are skipped, so the next call starts at the following line.
  EXPECT_EQ(__dgetline(h, line, sizeof line), 15);
  EXPECT_EQ(std::string(line), std::string(15, 'x'));
  EXPECT_EQ(__dgetline(h, line, sizeof line), 4);
  EXPECT_STREQ(line, "next");
  __dclose(h);
}

TEST_F(DFile, ModeLettersAndWrongUses) {
  // An unknown mode letter must be refused before the file is created.
  EXPECT_EQ(__dopen(0, path("z").c_str(), 'q'), -1);
  EXPECT_FALSE(std::filesystem::exists(path("z")));
  EXPECT_EQ(__dopen_sh(0, path("missing").c_str(), 'r', 0, 0), -1);  // no create flag
  int h = __dopen(0, path("g.bin").c_str(), 'g');
  char line[8];
  EXPECT_EQ(__dgetline(h, line, sizeof line), -1);  // not a text input handle
  EXPECT_EQ(__dclose(h), 0);
  // A free slot inside the table is an error, while a number outside the table gives 0, so 0 does
  // not prove that something was closed.
  EXPECT_EQ(__dclose(h), -1);     // already closed
  EXPECT_EQ(__dclose(5000), 0);   // outside the table: nothing happens
}

TEST_F(DFile, RecordsPadBeyondTheEndAndUse64BitOffsets) {
  int h = __dopen_sh(0, path("r.dat").c_str(), 'r', 1, 1);
  ASSERT_GE(h, 0);
  ASSERT_EQ(__satzschr(h, 2, 4, "BBBB"), 0);
  ASSERT_EQ(__satzschr_of(h, 10, 1, 4, "CCCC"), 0);
  char buf[5] = {};
  EXPECT_EQ(__satzles(h, 2, 4, buf), 0);
  EXPECT_STREQ(buf, "BBBB");
  EXPECT_EQ(__satzles_of(h, 10, 1, 4, buf), 0);
  EXPECT_STREQ(buf, "CCCC");
  // Reading past the end succeeds and fills the buffer with blanks; the return value does not tell
  // it from a stored record.
  EXPECT_EQ(__satzles(h, 99, 4, buf), 0);  // beyond the end: blanks
  EXPECT_STREQ(buf, "    ");
  // 21474836480, beyond 32 bits. The LL is needed, since shifting a 32-bit int by 32 is undefined.
  long long far = 5LL << 32;
  ASSERT_EQ(__blockschr(h, 100, far, 3, "far"), 0);
  char b3[4] = {};
  EXPECT_EQ(__blockles(h, 100, far, 3, b3), 0);
  EXPECT_STREQ(b3, "far");
  EXPECT_EQ(__satzles(h, 0, 4, buf), -1);  // record 0 lies before the file
  __dclose(h);
}

TEST_F(DFile, ShareClassesRefuseASecondExclusiveOpen) {
  int a = __dopen_sh(0, path("s").c_str(), 'r', 2, 1);
  ASSERT_GE(a, 0);
  // Cleared first, so that the 13 below must come from the refused open.
  errno = 0;
  EXPECT_EQ(__dopen_sh(0, path("s").c_str(), 'r', 2, 1), -1);
  EXPECT_EQ(errno, 13);
  // The exclusive handle also shuts out an open with class 1; two handles of class 1 get along
  // once it is closed.
  EXPECT_EQ(__dopen_sh(0, path("s").c_str(), 'r', 1, 1), -1);
  __dclose(a);
  int b = __dopen_sh(0, path("s").c_str(), 'r', 1, 1);
  int c = __dopen_sh(0, path("s").c_str(), 'r', 1, 1);
  EXPECT_GE(b, 0);
  EXPECT_GE(c, 0);
  __dclose(b);
  __dclose(c);
}

TEST_F(DFile, PrinterNames) {
  std::string old_cwd = std::filesystem::current_path();
  // The names below carry no directory, so the file lpt1 has to lie in the current directory to be
  // found before the printer of that name.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  std::ofstream("lpt1") << "a file";
  /* printers set up, none of them the default or answering to these names
  ** (a system without any printer set up has a PDF printer for them) */
  setenv("ZOLM_WINDIR", dir_.c_str(), 1);
  std::ofstream("win.ini") << "[devices]\r\nAnders=raw,anders.txt,LPT9:\r\n";
  struct Case {
    const char* name;
    int mode;
    bool printer;
  } cases[] = {
      {"lpt1", 'i', false}, {"LPT2:", 'o', true}, {"   ", 'a', true},
      {"com1", 'o', false}, {"prn", 'o', true},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    int h = __dopen(1, c.name, c.mode);
    std::string err = ::testing::internal::GetCapturedStderr();
    // The message is the evidence that a name was taken for a printer; the handle alone would not
    // tell.
    bool asked_printer = err.find("Kein Drucker konfiguriert") != std::string::npos;
    EXPECT_EQ(asked_printer, c.printer) << c.name;
    if (h >= 0) __dclose(h);
  }
  std::string long_name = "lpt1" + std::string(125, ' ') + "x";  // 130 characters
  ::testing::internal::CaptureStderr();
  int h = __dopen(1, long_name.c_str(), 'o');
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_GE(h, 0);
  __dclose(h);
  unsetenv("ZOLM_WINDIR");
  // Directory and environment belong to the whole process. Going back must happen before TearDown
  // deletes the directory.
  ASSERT_EQ(chdir(old_cwd.c_str()), 0);
}

TEST_F(DFile, RegisteredLocksAreCountedOnceAndReleased) {
  int h = __dopen_sh(0, path("k").c_str(), 'r', 1, 1);
  EXPECT_EQ(__satzlok(h, 0, 3, 10, 1), 0);
  EXPECT_EQ(__satzlok(h, 0, 3, 10, 1), 0);
  EXPECT_EQ(used_entries(), 1);
  EXPECT_EQ(__satzlok(h, 0, 4, 10, 1), 0);
  EXPECT_EQ(__satzlok(h, 100, 3, 10, 1), 0);  // other base: other lock
  // The locks sit at 0 (record 3), 1 (record 4) and 2 (record 3, base 100). Freeing slot 1 leaves
  // the top at 2; freeing slot 2 then drops it to 0, since slot 1 is already empty.
  EXPECT_EQ(lotabakt, 2);
  __satzfrei(h, 4, 0);
  EXPECT_EQ(lotabakt, 2);
  __satzfrei(h, 3, 100);
  EXPECT_EQ(lotabakt, 0);  // lowered past the free entries
  __satzfrei(h, 3, 0);
  EXPECT_EQ(lotabakt, -1);
  EXPECT_EQ(used_entries(), 0);
  EXPECT_EQ(__dlock(h, 1), 0);
  EXPECT_EQ(used_entries(), 1);
  // Releasing answers 1 where taking answered 0.
  EXPECT_EQ(__dlock(h, 0), 1);
  EXPECT_EQ(used_entries(), 0);
  __dclose(h);
}

TEST_F(DFile, FullLockTableReportsAndLeavesNothingLocked) {
  // Room for a single lock, so the second one overflows the table.
  zolm_test_program_init(1);
  int h = __dopen_sh(0, path("full").c_str(), 'r', 1, 1);
  int other = __dopen_sh(0, path("full").c_str(), 'r', 1, 1);
  ASSERT_EQ(__satzlok(h, 0, 1, 8, 1), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(__satzlok(h, 0, 2, 8, 1), -1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Überlauf der Lock-Tabelle"), std::string::npos);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(__satzlok1(other, 0, 2, 8, 0), 0);  // record 2 was not left locked
  // Refused within the same process: the lock belongs to the handle. Plain POSIX locks belong to
  // the process and would let this through.
  EXPECT_EQ(__satzlok1(other, 0, 1, 8, 0), -1);
  __dclose(other);
  __dclose(h);
}

/* Two processes contend for one record: the second gets -2 after its
** retries and the lock once the first releases it; closing another handle
** of the file in the first process does not drop its lock. */
TEST_F(DFile, TwoProcessesContendForARecordLock) {
  std::string p = path("shared.dat");
  int h = __dopen_sh(0, p.c_str(), 'r', 1, 1);
  int second_handle = __dopen_sh(0, p.c_str(), 'r', 1, 1);
  ASSERT_EQ(__satzlok(h, 0, 7, 96, 1), 0);
  // With plain POSIX locks, closing any descriptor of the file would drop the lock just taken.
  __dclose(second_handle);

  int to_child[2], to_parent[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(to_parent), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The child inherits the parent's lock table and starts with an empty one of its own.
    zolm_test_program_init(10);
    lockwait_sek = 1;
    int c = __dopen_sh(0, p.c_str(), 'r', 1, 1);
    // One bit for each check, so the exit status names the failures: 6 means a wrong answer and a
    // wrong waiting time.
    int code = 0;
    if (__satzlok1(c, 0, 7, 96, 1) != -1) code |= 1;
    auto t0 = std::chrono::steady_clock::now();
    if (__satzlok(c, 0, 7, 96, 1) != -2) code |= 2;
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (waited < 0.9 || waited > 3.0) code |= 4;
    if (__satzlok(c, 0, 8, 96, 1) != 0) code |= 8;  // the next record is free
    char go = 0;
    if (write(to_parent[1], "w", 1) != 1 || read(to_child[0], &go, 1) != 1) code |= 16;
    lockwait_sek = 5;
    if (__satzlok(c, 0, 7, 96, 1) != 0) code |= 32;
    // _exit keeps the child from returning into the test runner, where TearDown would delete the
    // directory the parent still uses.
    _exit(code);
  }
  char ready = 0;
  ASSERT_EQ(read(to_parent[0], &ready, 1), 1);
  // Released before the go byte is sent, so the child's last attempt finds the record free.
  __satzfrei(h, 7, 0);
  ASSERT_EQ(write(to_child[1], "g", 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  __dclose(h);
}

TEST_F(DFile, ClosingAHandleReleasesItsLocks) {
  int h = __dopen_sh(0, path("c").c_str(), 'r', 1, 1);
  int other = __dopen_sh(0, path("c").c_str(), 'r', 1, 1);
  __satzlok(h, 0, 1, 4, 1);
  __satzlok(h, 0, 2, 4, 1);
  EXPECT_EQ(used_entries(), 2);
  __dclose(h);
  EXPECT_EQ(used_entries(), 0);
  EXPECT_EQ(__satzlok1(other, 0, 1, 4, 0), 0);
  __dclose(other);
}

TEST_F(DFile, LockedReadAndWrite) {
  int h = __dopen_sh(0, path("lr").c_str(), 'r', 1, 1);
  int other = __dopen_sh(0, path("lr").c_str(), 'r', 1, 1);
  EXPECT_EQ(__satzschr_lok(h, 0, 1, 3, "abc"), 0);
  char buf[4] = {};
  lockwait_sek = 1;
  // The locked write keeps its lock after writing, so this read waits one second and gives up.
  EXPECT_EQ(__satzles_lok(other, 0, 1, 3, buf), -2);
  __satzfrei(h, 1, 0);
  EXPECT_EQ(__satzles_lok(other, 0, 1, 3, buf), 0);
  EXPECT_STREQ(buf, "abc");
  __dclose(other);
  __dclose(h);
}

TEST_F(DFile, DeviceNamesCompareWithoutCaseAndColon) {
  EXPECT_EQ(__devgleich("LPT1:", "lpt1"), 1);
  EXPECT_EQ(__devgleich("lpt1", "LPT1"), 1);
  // Only one closing colon is ignored.
  EXPECT_EQ(__devgleich("lpt1::", "lpt1"), 0);
  EXPECT_EQ(__devgleich("lpt1", "lpt2"), 0);
}

}  // namespace
