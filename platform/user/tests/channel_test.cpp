/*
** Tests of the channel of program messages: a process of its own (forked)
** connects to this program's socket as another program would and writes
** frames; this program takes them while it waits for input. Frames of the
** wrong size and connections of another user are refused.
*/
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "platform/user/user_internal.h"

using namespace win;

namespace {

struct Got {
  ULONG_PTR kind;
  std::string data;
  int sender;
};
std::vector<Got> g_got;
int g_closed = 0;

LRESULT receiver_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COPYDATA) {
    auto* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    g_got.push_back({cd->dwData, std::string(static_cast<const char*>(cd->lpData), cd->cbData),
                     CopyDataSenderProcess()});
    return 1000 + static_cast<LRESULT>(cd->cbData);
  }
  if (m == WM_CLOSE) {
    ++g_closed;
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

std::string le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

/* A frame as another program writes it; size_field may lie about the data. */
std::string frame(uint32_t kind, const std::string& data, uint32_t size_field) {
  std::string f = "ZMC1" + le32(kind) + le32(size_field) + le32(4711);
  f += std::string("\x05\x00", 2) + "zolm_";
  return f + data;
}

class Channel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ZOLM_DISPLAY", "headless", 1);
    unsetenv("ZOLM_SCRIPT");
    WNDCLASSA wc{};
    wc.lpfnWndProc = receiver_proc;
    wc.lpszClassName = "zolm_empf";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    g_got.clear();
    dir = temp_directory() + "/zolm_channel_" + std::to_string(current_process_id());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    set_program_channel_folder(dir);
    w = CreateWindowExA(0, "zolm_empf", "Empf", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(AnnounceProgramWindow(w));
    socket_path = dir + "/zolm_empf." + std::to_string(current_process_id());
  }
  void TearDown() override {
    DestroyWindow(w);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    set_program_channel_folder("");
    std::filesystem::remove_all(dir);
  }

  /* A child process that connects, optionally as another user, writes the
  ** bytes, closes its writing side and exits with the answer's low byte
  ** (255: no answer, 254: could not connect, 252: could not write). While it runs this program
  ** waits for input as usual. */
  int send_from_child(const std::string& bytes, uid_t as_user = 0) {
    pid_t pid = fork();
    last_child = pid;
    if (pid == 0) {
      if (as_user && setuid(as_user) != 0) _exit(253);
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      std::strncpy(a.sun_path, socket_path.c_str(), sizeof a.sun_path - 1);
      if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(254);
      /* A peer that refuses may close before the bytes are written: that
      ** is no answer, not a broken pipe that kills the child. */
      signal(SIGPIPE, SIG_IGN);
      if (::write(fd, bytes.data(), bytes.size()) < 0 && errno != EPIPE && errno != ECONNRESET) _exit(252);
      shutdown(fd, SHUT_WR);
      unsigned char ans[4];
      size_t got = 0;
      while (got < 4) {
        ssize_t n = ::read(fd, ans + got, 4 - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      _exit(got == 4 ? ans[0] : 255);
    }
    int status = 0;
    for (;;) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      if (waitpid(pid, &status, WNOHANG) == pid) break;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string dir, socket_path;
  HWND w = nullptr;
  pid_t last_child = 0;
};

TEST_F(Channel, AWholeFrameOfTheSameUserReachesTheWindow) {
  std::string data = "hallo";
  data += '\0';
  EXPECT_EQ(send_from_child(frame(1, data, static_cast<uint32_t>(data.size()))), (1000 + 6) & 0xFF);
  ASSERT_EQ(g_got.size(), 1u);
  EXPECT_EQ(g_got[0].kind, 1u);
  EXPECT_EQ(g_got[0].data, data);
  /* The frame says 4711; the credentials name the child. */
  EXPECT_EQ(g_got[0].sender, static_cast<int>(last_child));
  EXPECT_EQ(CopyDataSenderProcess(), 0) << "only while the message is handled";
}

/* "wait message N" holds the script until N messages of other programs
** came, counting those that came before it, and the end of input does not
** close a program that waits like that. */
TEST_F(Channel, AScriptWaitsForMessagesOfOtherPrograms) {
  g_closed = 0;
  ASSERT_TRUE(automation::script_start_text("wait message 2\nquit\nwait message\nquit\n"));
  MSG m;
  auto pumpen = [&] {
    for (int i = 0; i < 20; ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
  };
  EXPECT_EQ(send_from_child(frame(1, "a", 1)), (1000 + 1) & 0xFF);
  pumpen();
  EXPECT_EQ(g_closed, 0) << "one message of two";
  EXPECT_EQ(send_from_child(frame(1, "b", 1)), (1000 + 1) & 0xFF);
  pumpen();
  EXPECT_EQ(g_closed, 1) << "the second message lets the script go on";
  pumpen();
  EXPECT_EQ(g_closed, 1) << "the next wait counts from there";
  EXPECT_EQ(send_from_child(frame(1, "c", 1)), (1000 + 1) & 0xFF);
  pumpen();
  EXPECT_EQ(g_closed, 2);
  EXPECT_FALSE(automation::script_active());
}

TEST_F(Channel, FramesOfTheWrongSizeAreRefusedUnread) {
  int before = user::channel_refused();
  struct Fall {
    std::string bytes;
    const char* why;
  };
  const Fall faelle[] = {
      {frame(1, "abc", 10), "shorter than announced"},
      {frame(1, "abcdef", 3), "longer than announced"},
      {frame(1, "", 70000), "beyond 64 KiB"},
      {"ZMC2" + frame(1, "x", 1).substr(4), "not a frame"},
      {"ZM", "cut in its head"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(send_from_child(f.bytes), 255) << f.why;
  EXPECT_TRUE(g_got.empty());
  EXPECT_EQ(user::channel_refused() - before, static_cast<int>(std::size(faelle)));
}

TEST_F(Channel, AnotherUsersProgramIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a second user id needs root";
  /* Let everybody reach the socket, so that only the credential check can
  ** refuse. */
  chmod(dir.c_str(), 0777);
  chmod(socket_path.c_str(), 0666);
  int before = user::channel_refused();
  EXPECT_EQ(send_from_child(frame(1, "x", 1), 65534), 255);
  EXPECT_TRUE(g_got.empty());
  EXPECT_EQ(user::channel_refused() - before, 1);
}

TEST_F(Channel, TheDefaultFolderBelongsToTheUserAlone) {
  set_program_channel_folder("");
  std::string f = program_channel_folder();
  HWND other = CreateWindowExA(0, "zolm_empf", "Zwei", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(AnnounceProgramWindow(other));
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
  std::string sock = f + "/zolm_empf." + std::to_string(current_process_id());
  ASSERT_EQ(stat(sock.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  DestroyWindow(other);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  EXPECT_NE(stat(sock.c_str(), &st), 0) << "the channel goes with its window";
  set_program_channel_folder(dir);
  ASSERT_TRUE(AnnounceProgramWindow(w));
}

}  // namespace
