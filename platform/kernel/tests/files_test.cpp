#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/deadline.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolm-files-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::string slurp(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_;
};

TEST_F(FilesTest, ShareModesRefuseConflictingOpens) {
  using namespace win;
  struct Case {
    unsigned first_flags;
    int first_share;
    unsigned second_flags;
    int second_share;
    bool allowed;
  } cases[] = {
      {OF_RDWR, SH_DENYNO, OF_RDWR, SH_DENYNO, true},
      {OF_RDWR, SH_DENYRW, OF_READ, SH_DENYNO, false},
      {OF_READ, SH_DENYNO, OF_RDWR, SH_DENYRW, false},
      {OF_RDWR, SH_DENYRW, OF_RDWR, SH_DENYRW, false},
      {OF_READ, SH_DENYWR, OF_READ, SH_DENYNO, true},
      {OF_READ, SH_DENYWR, OF_WRITE, SH_DENYNO, false},
      {OF_RDWR, SH_DENYNO, OF_READ, SH_DENYWR, false},
      {OF_READ, SH_COMPAT, OF_READ, SH_DENYWR, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string p = path(("f" + std::to_string(n++)).c_str());
    int a = sopen(p, c.first_flags | OF_CREATE, c.first_share);
    ASSERT_GE(a, 0);
    errno = 0;
    int b = sopen(p, c.second_flags, c.second_share);
    if (c.allowed) {
      EXPECT_GE(b, 0) << "case " << n;
    } else {
      EXPECT_EQ(b, -1) << "case " << n;
      EXPECT_EQ(errno, ESHARE) << "case " << n;
    }
    if (b >= 0) win::close(b);
    win::close(a);
    // Once the first handle is closed, the second open succeeds.
    b = sopen(p, c.second_flags, c.second_share);
    EXPECT_GE(b, 0);
    win::close(b);
  }
}

TEST_F(FilesTest, ExclusiveOpenIsRefusedInAnotherProcess) {
  std::string p = path("x");
  int a = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYRW);
  ASSERT_GE(a, 0);
  pid_t pid = fork();
  if (pid == 0) {
    int b = win::sopen(p, win::OF_READ, win::SH_DENYNO);
    _exit(b < 0 && errno == win::ESHARE ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  win::close(a);
}

TEST_F(FilesTest, TruncatingOpenRefusedBeforeItDestroysData) {
  std::string p = path("keep");
  int a = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYRW);
  ASSERT_EQ(win::write(a, "data", 4), 4);
  EXPECT_EQ(win::sopen(p, win::OF_WRITE | win::OF_TRUNC, win::SH_DENYNO), -1);
  EXPECT_EQ(win::file_size(a), 4);
  win::close(a);
}

TEST_F(FilesTest, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
  std::string p = path("t.txt");
  int fd = win::sopen(p, win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC | win::OF_TEXT);
  ASSERT_EQ(win::write(fd, "a\nbc\n", 5), 5);
  win::close(fd);
  EXPECT_EQ(slurp("t.txt"), "a\r\nbc\r\n");

  std::ofstream(path("z.txt"), std::ios::binary) << "x\r\ny\rz\r\n\x1Arest";
  fd = win::sopen(path("z.txt"), win::OF_READ | win::OF_TEXT);
  char buf[64];
  std::string got;
  long r;
  while ((r = win::read(fd, buf, 3)) > 0) got.append(buf, r);  // small reads cross CR LF pairs
  EXPECT_EQ(got, "x\ny\rz\n");
  EXPECT_EQ(win::read(fd, buf, sizeof buf), 0);
  win::close(fd);
}

TEST_F(FilesTest, ReadOnlyRequestRefusesWrites) {
  std::ofstream(path("r")) << "abc";
  int fd = win::sopen(path("r"), win::OF_READ);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(win::write(fd, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
  win::close(fd);
  EXPECT_EQ(slurp("r"), "abc");
}

TEST_F(FilesTest, LocksConflictBetweenHandlesAndSurviveClosingAnother) {
  std::string p = path("l");
  int a = win::sopen(p, win::OF_RDWR | win::OF_CREATE);
  int b = win::sopen(p, win::OF_RDWR);
  int c = win::sopen(p, win::OF_READ);
  ASSERT_EQ(win::lock_range(a, 100, 10), 0);
  EXPECT_EQ(win::lock_range(b, 105, 1), win::LOCK_BUSY);
  EXPECT_EQ(win::lock_range(b, 110, 5), 0);  // adjacent range is free
  win::close(c);                             // another handle of the same file
  EXPECT_EQ(win::range_locked(b, 100, 1), 1);
  EXPECT_EQ(win::lock_range(b, 100, 1), win::LOCK_BUSY);
  EXPECT_EQ(win::unlock_range(a, 100, 10), 0);
  EXPECT_EQ(win::lock_range(b, 100, 1), 0);
  EXPECT_EQ(win::lock_range(a, 0, 0), win::LOCK_ERROR);  // empty ranges are refused
  win::close(a);
  win::close(b);
}

/* A waiting lock: granted as soon as the other program gives the range up,
** refused with EAGAIN when the time runs out first; and the wait leaves
** nothing behind that could interrupt a later system call. */
TEST_F(FilesTest, WaitingLockIsGrantedOnReleaseOrRunsOutOfTime) {
  struct Case {
    bool holder_exclusive, waiter_exclusive;
    int release_after_ms; /* the holder ends then; -1: it holds on */
    int max_ms;
    bool granted;
  } cases[] = {
      {true, false, -1, 30, false},  /* a read lock waits for a write lock */
      {false, true, -1, 30, false},  /* and a write lock for a read lock */
      {false, false, -1, 30, true},  /* read locks share the range at once */
      {true, true, 40, zolm_test::deadline_ms(10000), true}, /* granted when the holder gives it up */
  };
  std::string p = path("w");
  int mine = win::sopen(p, win::OF_RDWR | win::OF_CREATE);
  ASSERT_GE(mine, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.holder_exclusive << c.waiter_exclusive << c.release_after_ms);
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      close(hold[1]);
      int h = win::sopen(p, win::OF_RDWR);
      if (h < 0 || win::lock_range(h, 4096, 100, c.holder_exclusive) != 0) _exit(1);
      if (::write(ready[1], "r", 1) != 1) _exit(1);
      if (c.release_after_ms >= 0) usleep(static_cast<useconds_t>(c.release_after_ms) * 1000);
      else if (::read(hold[0], &h, 1) < 0) _exit(1);
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char r;
    ASSERT_EQ(::read(ready[0], &r, 1), 1);
    errno = 0;
    int got = win::lock_range_wait(mine, 4100, 10, c.waiter_exclusive, c.max_ms);
    EXPECT_EQ(got == 0, c.granted);
    if (!c.granted) {
      EXPECT_EQ(got, win::LOCK_BUSY);
      EXPECT_EQ(errno, EAGAIN);
    }
    if (got == 0) {
      EXPECT_EQ(win::unlock_range(mine, 4100, 10), 0);
    }
    close(hold[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(ready[0]);
  }
  /* a blocking read after the waits is not cut short */
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    usleep(30000);
    _exit(::write(fds[1], "x", 1) == 1 ? 0 : 1);
  }
  char x = 0;
  EXPECT_EQ(::read(fds[0], &x, 1), 1);
  waitpid(pid, nullptr, 0);
  close(fds[0]);
  close(fds[1]);
  win::close(mine);
}

TEST_F(FilesTest, LockingAtCurrentPositionWith64BitOffsets) {
  int a = win::sopen(path("big"), win::OF_RDWR | win::OF_CREATE);
  int b = win::sopen(path("big"), win::OF_RDWR);
  int64_t far = int64_t(5) << 32;
  ASSERT_EQ(win::lseek(a, far, win::SEEK_FROM_START), far);
  ASSERT_EQ(win::locking(a, win::LK_NBLCK, 8), 0);
  win::lseek(b, far + 4, win::SEEK_FROM_START);
  EXPECT_EQ(win::locking(b, win::LK_NBLCK, 1), -1);
  EXPECT_EQ(win::locking(a, win::LK_UNLCK, 8), 0);
  EXPECT_EQ(win::locking(b, win::LK_NBLCK, 1), 0);
  win::close(a);
  win::close(b);
}

/* A seek from the start is made when the position is next used: reads,
** writes, relative seeks and locks all see it, in any order. */
TEST_F(FilesTest, SeekFromTheStartIsSeenByEveryUseOfThePosition) {
  int fd = win::sopen(path("pos"), win::OF_RDWR | win::OF_CREATE);
  ASSERT_EQ(win::write(fd, "0123456789", 10), 10);
  char c[4] = {};
  EXPECT_EQ(win::lseek(fd, 3, win::SEEK_FROM_START), 3);
  EXPECT_EQ(win::lseek(fd, 0, win::SEEK_FROM_CURRENT), 3);
  ASSERT_EQ(win::read(fd, c, 2), 2);
  EXPECT_EQ(std::string(c, 2), "34");
  EXPECT_EQ(win::lseek(fd, 8, win::SEEK_FROM_START), 8);
  ASSERT_EQ(win::write(fd, "ab", 2), 2);
  EXPECT_EQ(win::lseek(fd, -4, win::SEEK_FROM_END), 6);
  ASSERT_EQ(win::read(fd, c, 4), 4);
  EXPECT_EQ(std::string(c, 4), "67ab");
  EXPECT_EQ(win::lseek(fd, -1, win::SEEK_FROM_START), -1);
  int other = win::sopen(path("pos"), win::OF_RDWR);
  win::lseek(fd, 5, win::SEEK_FROM_START);
  ASSERT_EQ(win::locking(fd, win::LK_NBLCK, 2), 0);
  EXPECT_EQ(win::range_locked(other, 6, 1), 1);
  EXPECT_EQ(win::range_locked(other, 4, 1), 0);
  win::lseek(fd, 5, win::SEEK_FROM_START);
  EXPECT_EQ(win::locking(fd, win::LK_UNLCK, 2), 0);
  EXPECT_EQ(win::range_locked(other, 6, 1), 0);
  ASSERT_EQ(win::read(fd, c, 1), 1);
  EXPECT_EQ(c[0], '5');
  win::close(other);
  win::close(fd);
}

TEST_F(FilesTest, PositionedReadsOfLargeFilesSeeEveryWrite) {
  std::string p = path("big.dat");
  int fd = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_COMPAT);
  std::string block(4 << 20, 'a');
  ASSERT_EQ(win::pwrite(fd, block.data(), block.size(), 0), long(block.size()));
  char buf[8] = {};
  ASSERT_EQ(win::pread(fd, buf, 4, 1000), 4);  // served from the map
  EXPECT_EQ(std::string(buf, 4), "aaaa");
  ASSERT_EQ(win::pwrite(fd, "bcde", 4, 1000), 4);
  int other = win::sopen(p, win::OF_RDWR, win::SH_COMPAT);
  ASSERT_EQ(win::pwrite(other, "xy", 2, 1002), 2);  // another handle writes
  ASSERT_EQ(win::pread(fd, buf, 4, 1000), 4);
  EXPECT_EQ(std::string(buf, 4), "bcxy");
  ASSERT_EQ(win::pwrite(fd, "tail", 4, block.size() + 100), 4);  // past the mapped end
  ASSERT_EQ(win::pread(fd, buf, 4, block.size() + 100), 4);
  EXPECT_EQ(std::string(buf, 4), "tail");
  ASSERT_EQ(win::truncate(fd, 10), 0);
  EXPECT_EQ(win::pread(fd, buf, 8, 8), 2);  // short, and no fault
  win::close(other);
  win::close(fd);
}

/* Reads of a file too small for the map go to pread without looking at the
** size each time; they still see every change another handle makes, a file
** cut short reads short, and one grown large enough is read again right. */
TEST_F(FilesTest, PositionedReadsFollowAFileThatAnotherHandleChanges) {
  std::string p = path("grow.dat");
  int fd = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
  std::string block(64 << 10, 'a');
  ASSERT_EQ(win::pwrite(fd, block.data(), block.size(), 0), long(block.size()));
  char buf[8] = {};
  ASSERT_EQ(win::pread(fd, buf, 4, 1000), 4);
  EXPECT_EQ(std::string(buf, 4), "aaaa");
  int other = win::sopen(p, win::OF_RDWR, win::SH_DENYNO);
  for (int i = 0; i < 200; ++i) {
    char c[2] = {static_cast<char>('b' + i % 20), 0};
    ASSERT_EQ(win::pwrite(other, c, 1, 1001), 1);
    ASSERT_EQ(win::pread(fd, buf, 4, 1000), 4);
    ASSERT_EQ(buf[1], c[0]) << i;
  }
  ASSERT_EQ(::truncate(p.c_str(), 1002), 0);
  EXPECT_EQ(win::pread(fd, buf, 4, 1000), 2);
  EXPECT_EQ(win::pread(fd, buf, 4, 30000), 0);
  std::string big(4 << 20, 'z');
  ASSERT_EQ(win::pwrite(other, big.data(), big.size(), 0), long(big.size()));
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(win::pread(fd, buf, 4, 1000 + i), 4) << i;
    ASSERT_EQ(std::string(buf, 4), "zzzz") << i;
  }
  ASSERT_EQ(win::pread(fd, buf, 4, (4 << 20) - 4), 4);
  EXPECT_EQ(std::string(buf, 4), "zzzz");
  ASSERT_EQ(win::pwrite(other, "yy", 2, 3 << 20), 2);
  ASSERT_EQ(win::pread(fd, buf, 4, (3 << 20) - 2), 4);
  EXPECT_EQ(std::string(buf, 4), "zzyy");
  win::close(other);
  win::close(fd);
}

TEST_F(FilesTest, AFileCutShortBehindTheMapReadsShortInsteadOfFaulting) {
  std::string p = path("cut.dat");
  int fd = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
  std::string block(4 << 20, 'c');
  ASSERT_EQ(win::pwrite(fd, block.data(), block.size(), 0), long(block.size()));
  char buf[8];
  ASSERT_EQ(win::pread(fd, buf, 8, 3 << 20), 8);  // mapped now
  ASSERT_EQ(::truncate(p.c_str(), 4096), 0);       // another program cuts it short
  EXPECT_EQ(win::pread(fd, buf, 8, 3 << 20), 0);
  EXPECT_EQ(win::pread(fd, buf, 8, 0), 8);
  EXPECT_EQ(std::string(buf, 8), "cccccccc");
  win::close(fd);
}

/* Every copy that goes through the map, of every length it takes, after
** another program cut the file short behind it: the copy reports the pages
** gone (the read from the map false, a read or a write by system call then
** reads short or writes at the end), the program goes on, and the handle
** reads the rest of the file by system call from then on. */
TEST_F(FilesTest, EveryCopyThroughTheMapSurvivesAFileCutShort) {
  struct Copy {
    const char* what;
    std::function<bool(int fd, size_t n)> run; /* true when it behaved as it must after the cut */
  };
  const int64_t at = 3 << 20;
  std::vector<char> buf(64 << 10, 0);
  const Copy copies[] = {
      {"read from the map", [&](int fd, size_t n) { return !win::pread_mapped(fd, buf.data(), n, at); }},
      {"positioned read", [&](int fd, size_t n) { return win::pread(fd, buf.data(), n, at) == 0; }},
      {"positioned write",
       [&](int fd, size_t n) {
         std::memset(buf.data(), 'w', n);
         return win::pwrite(fd, buf.data(), n, at) == static_cast<long>(n);
       }},
  };
  int round = 0;
  for (const Copy& c : copies) {
    for (size_t n : {size_t{1}, size_t{15}, size_t{16}, size_t{31}, size_t{32}, size_t{96}, size_t{100}, size_t{4096}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " bytes");
      std::string p = path(("cut" + std::to_string(round++) + ".dat").c_str());
      int fd = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
      std::string block(4 << 20, 'c');
      ASSERT_EQ(win::pwrite(fd, block.data(), block.size(), 0), long(block.size()));
      char head[8];
      ASSERT_EQ(win::pread(fd, head, 8, at), 8); /* mapped now */
      ASSERT_TRUE(win::pread_mapped(fd, buf.data(), n, at));
      ASSERT_EQ(std::string(buf.data(), n), std::string(n, 'c'));
      ASSERT_EQ(::truncate(p.c_str(), 4096), 0); /* another program cuts it short */
      EXPECT_TRUE(c.run(fd, n));
      EXPECT_FALSE(win::pread_mapped(fd, buf.data(), 8, 100)); /* the map is given up */
      ASSERT_EQ(win::pread(fd, head, 8, 100), 8);
      EXPECT_EQ(std::string(head, 8), "cccccccc");
      win::close(fd);
    }
  }
}

/* Bytes read where they lie in the map: a reader guarded by read_guarded
** sees the file's bytes; after another program cut the file short its read
** of a lost page ends the reader (false), not the program, and the handle
** reads by system call from then on. */
TEST_F(FilesTest, AGuardedReaderOfAViewSurvivesAFileCutShort) {
  std::string p = path("view.dat");
  int fd = win::sopen(p, win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
  std::string block(4 << 20, 'v');
  ASSERT_EQ(win::pwrite(fd, block.data(), block.size(), 0), long(block.size()));
  EXPECT_EQ(win::map_view(fd, 0, 128 << 10), nullptr);  // larger than a read the map serves
  struct Reader {
    const char* view;
    char seen = 0;
    static void run(void* c) {
      Reader& r = *static_cast<Reader*>(c);
      r.seen = r.view[7];
    }
  };
  Reader far{win::map_view(fd, 3 << 20, 8)}, near{win::map_view(fd, 100, 8)};
  ASSERT_NE(far.view, nullptr);
  ASSERT_NE(near.view, nullptr);
  ASSERT_TRUE(win::read_guarded(Reader::run, &far));
  EXPECT_EQ(far.seen, 'v');
  ASSERT_EQ(win::pwrite(fd, "w", 1, 107), 1);
  ASSERT_TRUE(win::read_guarded(Reader::run, &near));
  EXPECT_EQ(near.seen, 'w');                      // a write shows at once
  ASSERT_EQ(::truncate(p.c_str(), 4096), 0);      // another program cuts it short
  far.seen = 0;
  EXPECT_FALSE(win::read_guarded(Reader::run, &far));
  EXPECT_EQ(far.seen, 0);
  EXPECT_EQ(win::map_view(fd, 3 << 20, 8), nullptr);
  char buf[8];
  EXPECT_EQ(win::pread(fd, buf, 8, 100), 8);
  EXPECT_EQ(std::string(buf, 8), "vvvvvvvw");
  win::close(fd);
}

TEST_F(FilesTest, PathsDropDriveLettersAndTurnBackslashes) {
  EXPECT_EQ(win::native_path("C:\\daten\\kunde.zol"), "/daten/kunde.zol");
  EXPECT_EQ(win::native_path("a\\\x84.txt"), "a/ä.txt");
  EXPECT_EQ(win::oem_path("/x/ä"), "/x/\x84");
}

TEST_F(FilesTest, FindFilesMatchesWildcardsWithoutFollowingLinks) {
  std::ofstream(path("Kunde.ZOL")) << "1";
  std::ofstream(path("kunde.i1")) << "22";
  std::filesystem::create_directory(path("sub"));
  std::filesystem::create_directory_symlink(path("sub"), path("link"));
  auto all = win::find_files(dir_, "*.*");
  EXPECT_EQ(all.size(), 4u);
  auto zol = win::find_files(dir_, "kunde.z?l");
  ASSERT_EQ(zol.size(), 1u);
  EXPECT_EQ(zol[0].name, "Kunde.ZOL");
  EXPECT_EQ(zol[0].size, 1);
  auto link = win::find_files(dir_, "link");
  ASSERT_EQ(link.size(), 1u);
  EXPECT_TRUE(link[0].is_link);
  EXPECT_FALSE(link[0].is_dir);
  EXPECT_EQ(win::resolve_case(path("KUNDE.I1")), path("kunde.i1"));
}

TEST_F(FilesTest, TemporaryFilesAreNewAndPrivate) {
  std::string a, b;
  int fa = win::make_temp_file(a, "zt");
  int fb = win::make_temp_file(b, "zt");
  ASSERT_GE(fa, 0);
  ASSERT_GE(fb, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(std::filesystem::status(a).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  win::close(fa);
  win::close(fb);
  win::remove_file(a);
  win::remove_file(b);
}

/* A file held while its name goes stays readable, and giving it up leaves
** the names as they are; a removal that frees later acts as one that does
** not. */
TEST_F(FilesTest, AHeldFileOutlivesItsNameUntilItIsReleased) {
  std::ofstream(path("old")) << "old contents";
  std::ofstream(path("new")) << "new";
  int held = win::hold_file(path("old"));
  ASSERT_GE(held, 0);
  EXPECT_EQ(win::hold_file(path("missing")), -1);
  ASSERT_EQ(win::rename_file(path("new"), path("old")), 0);
  char buf[16] = {};
  EXPECT_EQ(::pread(held, buf, 12, 0), 12);
  EXPECT_STREQ(buf, "old contents");
  win::release_held_file(held);
  win::release_held_file(-1);
  EXPECT_EQ(slurp("old"), "new");

  EXPECT_EQ(win::remove_file_freeing_later(path("old")), 0);
  EXPECT_FALSE(win::file_exists(path("old")));
  errno = 0;
  EXPECT_EQ(win::remove_file_freeing_later(path("old")), -1);
  EXPECT_EQ(errno, ENOENT);
}

/* Two spellings of one folder (a link, "." and a separator more) are the
** same file; another folder, or a path that is not there, is not. */
TEST_F(FilesTest, SameFileComparesTheFileNotItsPath) {
  std::filesystem::create_directories(path("a/b"));
  std::filesystem::create_directories(path("c"));
  std::filesystem::create_directory_symlink(path("a"), path("link"));
  struct Fall {
    std::string x, y;
    int same;
  };
  const Fall faelle[] = {
      {path("a"), path("link"), 1},         {path("a"), path("a/b/.."), 1}, {path("a/"), path("./a"), 1},
      {path("a"), path("c"), 0},             {path("a"), path("missing"), -1},
  };
  for (const Fall& f : faelle) EXPECT_EQ(win::same_file(f.x, f.y), f.same) << f.x << " " << f.y;
}

/* A replacement writes a new file in place of the old one; one that would
** change nothing leaves the file as it is (same file, not a new one). */
TEST_F(FilesTest, ReplacingWithTheSameContentsWritesNothing) {
  auto inode = [&](const char* name) {
    struct stat st {};
    return ::stat(path(name).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ASSERT_EQ(win::replace_file(path("a.ini"), "[zolm]\r\nx=1\r\n"), 0);
  const auto first = inode("a.ini");
  ASSERT_NE(first, 0u);
  ASSERT_EQ(win::replace_file(path("a.ini"), "[zolm]\r\nx=1\r\n"), 0);
  EXPECT_EQ(inode("a.ini"), first);
  ASSERT_EQ(win::replace_file(path("a.ini"), "[zolm]\r\nx=2\r\n"), 0);
  EXPECT_NE(inode("a.ini"), first);
  EXPECT_EQ(slurp("a.ini"), "[zolm]\r\nx=2\r\n");
  /* the same length, other bytes */
  ASSERT_EQ(win::replace_file(path("a.ini"), "[zolm]\r\nx=3\r\n"), 0);
  EXPECT_EQ(slurp("a.ini"), "[zolm]\r\nx=3\r\n");
}

/* A new file that a replacement makes gets 0666 less the umask, which is
** read without being set: a thread that creates a file meanwhile must not
** see another mask. The child forbids itself to call umask() (it fails
** there), so only a reading that leaves the mask alone gets it right. */
TEST_F(FilesTest, ANewFileGetsTheUmaskReadWithoutChangingIt) {
  const std::string file = path("neu.ini");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::umask(027);
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      _exit(77);
    if (win::replace_file(file, "[zolm]\r\n") != 0) _exit(2);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) _exit(3);
    _exit((st.st_mode & 0777) == 0640 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no seccomp filter here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the new file's mode is not 0640";
}

}  // namespace

/* Processes confined to a folder that open the same new file at one moment
** (the sessions of a server whose programs start together): with a plain
** create every one opens it, whichever made it; with an exclusive create
** one makes it and every other one is told that it exists (the program's
** create then opens the file another one made), never that it may not. A
** link to nothing where a new file would be still makes no file outside,
** with either create. */
TEST_F(FilesTest, ConfinedProcessesOpeningOneNewFileAtOnceAllOpenIt) {
  constexpr int kProcesses = 8, kRounds = 25;
  struct Create {
    const char* name;
    unsigned flags;
    bool exclusive;
  } const creates[] = {
      {"neu", win::OF_RDWR | win::OF_CREATE, false},
      {"excl", win::OF_RDWR | win::OF_CREATE | win::OF_EXCL, true},
  };
  auto in_folder = [this](const std::function<int()>& run) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(90);
      win::confine_relative_paths();
      _exit(run());
    }
    return pid;
  };
  for (const Create& c : creates) {
    SCOPED_TRACE(c.name);
    std::vector<pid_t> pids;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    for (int p = 0; p < kProcesses; ++p) {
      pids.push_back(in_folder([&] {
        close(start[1]);
        char go;
        if (read(start[0], &go, 1) != 0) return 91; /* all begin when the pipe closes */
        for (int r = 0; r < kRounds; ++r) {
          const std::string name = c.name + std::to_string(r) + ".dat";
          int fd = win::sopen(name, c.flags, win::SH_DENYNO);
          if (fd < 0 && !(c.exclusive && errno == EEXIST)) return errno == 0 ? 92 : errno;
          if (fd >= 0) win::close(fd);
        }
        return 0;
      }));
      ASSERT_GT(pids.back(), 0);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t pid : pids) {
      int st = 0;
      ASSERT_EQ(waitpid(pid, &st, 0), pid);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "a process failed with " << WEXITSTATUS(st);
    }
    const std::string outside = dir_ + "_draussen_" + c.name;
    const std::string link = path((std::string(c.name) + "link.dat").c_str());
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    const pid_t pid = in_folder([&] {
      return win::sopen(c.name + std::string("link.dat"), c.flags, win::SH_DENYNO) < 0 && errno == EACCES ? 0 : 1;
    });
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the link was followed";
    EXPECT_FALSE(std::filesystem::exists(outside));
  }
}

/* A file to be read piece by piece is opened only when it is a regular
** file: a folder, a device and a pipe without a writer are refused at once,
** with the reason, and nothing is read from them. */
TEST_F(FilesTest, OnlyARegularFileIsOpenedToBeRead) {
  {
    std::ofstream(path("t.txt")) << "library = MACROS\n";
  }
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  const int fd = win::open_regular_file(path("t.txt"));
  ASSERT_GE(fd, 0);
  char b[64];
  EXPECT_EQ(win::read(fd, b, sizeof b), 17);
  win::close(fd);
  struct Case {
    std::string path;
    int result, error;
  } cases[] = {
      {path("nothing"), -1, win::ERR_NOENT},
      {dir_, -2, win::ERR_ISDIR},
      {"/dev/zero", -2, win::ERR_NODEV},
      {path("pipe"), -2, win::ERR_NODEV},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::open_regular_file(c.path), c.result) << c.path;
    EXPECT_EQ(win::last_error(), c.error) << c.path;
  }
}

/* Pages provided ahead keep what the buffer holds, from a start inside a
** page to an end inside another. */
TEST_F(FilesTest, ProvidedPagesKeepTheirContents) {
  std::vector<char> buffer(5 * 4096 + 100);
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<char>(i * 7 + 1);
  const std::vector<char> before = buffer;
  win::provide_pages(buffer.data() + 10, buffer.size() - 20);
  EXPECT_TRUE(buffer == before);
}
