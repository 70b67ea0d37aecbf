#include <gtest/gtest.h>

#include "platform/kernel.h"

TEST(Process, SpawnWaitsForExitStatus) {
  int pid = win::spawn_process({"/bin/sh", "-c", "exit 3"});
  ASSERT_GT(pid, 0);
  int code = -1;
  EXPECT_EQ(win::wait_process(pid, -1, &code), 1);
  EXPECT_EQ(code, 3);
}

TEST(Process, WaitWithTimeLimitAndSignalledChild) {
  /* it sleeps far longer than a busy machine takes to look */
  int pid = win::spawn_process({"sleep", "600"});
  ASSERT_GT(pid, 0);
  int code = -1;
  uint64_t t0 = win::tick_count_ms();
  EXPECT_EQ(win::wait_process(pid, 50, &code), 0);
  EXPECT_GE(win::tick_count_ms() - t0, 45u);
  EXPECT_TRUE(win::process_running(pid));
  kill(pid, SIGKILL);
  EXPECT_EQ(win::wait_process(pid, -1, &code), 1);
  EXPECT_EQ(code, 128 + SIGKILL);
}

TEST(Process, EnvironmentAndWorkingFolderReachTheChild) {
  win::SpawnOptions o;
  o.cwd = "/tmp";
  o.env_set = {"ZOLM_TEST_VALUE=\x84"};  // CP850 a-umlaut arrives as UTF-8
  int pid = win::spawn_process({"/bin/sh", "-c", "[ \"$(pwd)\" = /tmp ] && [ \"$ZOLM_TEST_VALUE\" = \x84 ]"}, o);  // arguments are CP850 too
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, -1, &code), 1);
  EXPECT_EQ(code, 0);
}

TEST(Process, MissingProgramFails) {
  EXPECT_EQ(win::spawn_process({"/nonexistent/program"}), -1);
}

TEST(System, NamesVersionAndEnvironment) {
  EXPECT_FALSE(win::user_name().empty());
  std::string host = win::computer_name();
  EXPECT_FALSE(host.empty());
  for (char c : host) EXPECT_FALSE(c >= 'a' && c <= 'z');
  auto v = win::os_version();
  EXPECT_EQ(v.platform_id, 2);
  EXPECT_EQ(v.major, 5);
  EXPECT_EQ(v.minor, 1);
  ASSERT_EQ(win::set_env("ZOLM_X", "\x81"), 0);
  EXPECT_EQ(win::get_env("ZOLM_X").value_or(""), "\x81");
  EXPECT_STREQ(getenv("ZOLM_X"), "ü");
  win::unset_env("ZOLM_X");
  EXPECT_FALSE(win::get_env("ZOLM_X").has_value());
}

/* Present memory is zeroed and writable in full; nothing for zero bytes. */
TEST(Memory, PresentMemoryIsZeroedAndWritable) {
  const size_t n = 3 * 1024 * 1024 + 123;
  unsigned char* p = static_cast<unsigned char*>(win::present_memory(n));
  ASSERT_NE(p, nullptr);
  bool null = true;
  for (size_t i = 0; i < n; i += 4093) null = null && p[i] == 0;
  EXPECT_TRUE(null);
  p[0] = 1;
  p[n - 1] = 2;
  EXPECT_EQ(p[0] + p[n - 1], 3);
  win::free_present_memory(p, n);
  EXPECT_EQ(win::present_memory(0), nullptr);
}

/* Present memory of every size, below, at and above the size from which it
** lies in huge pages, is zeroed and writable to its last byte; giving one
** block back leaves the others whole. */
TEST(Memory, PresentMemoryOfEverySizeStaysApart) {
  for (const size_t n : {size_t{1}, size_t{3 * 4096 + 5}, size_t{(1 << 20) - 1}, size_t{1 << 20},
                         size_t{(2 << 20) + 1}, size_t{3 * 1024 * 1024 + 123}, size_t{4 << 20}}) {
    SCOPED_TRACE(n);
    unsigned char* a = static_cast<unsigned char*>(win::present_memory(n));
    unsigned char* b = static_cast<unsigned char*>(win::present_memory(n));
    unsigned char* c = static_cast<unsigned char*>(win::present_memory(n));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b[0] + b[n / 2] + b[n - 1], 0);
    for (unsigned char* p : {a, b, c}) {
      p[0] = 7;
      p[n - 1] = 9;
    }
    win::free_present_memory(b, n);
    for (unsigned char* p : {a, c}) {
      EXPECT_EQ(p[n - 1], 9);
      if (n > 1) EXPECT_EQ(p[0], 7);
    }
    win::free_present_memory(a, n);
    win::free_present_memory(c, n);
  }
}
