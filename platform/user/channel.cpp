/*
** WM_COPYDATA between processes: the channel of program messages.
**
** Method. A program announces its main window; the window layer then
** listens on a Unix-domain socket named "<class>.<pid>" in a folder that
** belongs to the user alone (mode 0700, under XDG_RUNTIME_DIR or the
** temporary folder). A sender lists the sockets of that folder to find the
** other programs, connects, writes one frame and closes its writing side:
**
**   "ZMC1"  dwData (4)  cbData (4)  sender pid (4)  class length (2)  class  data
**
** (little-endian). The receiver takes a connection only from a process of
** its own user (the socket's peer credentials), reads the frame with a time
** limit, refuses it unless it is whole and exactly as long as announced
** (at most 64 KiB, nothing after it), hands it to the announced window as
** WM_COPYDATA (wParam 0; the peer's process id, from its credentials, not
** from the frame, is CopyDataSenderProcess meanwhile) and answers with the
** procedure's result (4 bytes).
** The listening socket is a watched descriptor of the display, so a
** waiting program takes a message at once; a sender waiting for its answer
** takes the messages sent to itself meanwhile, so two programs that send
** to each other at the same moment do not block each other.
*/
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

constexpr uint32_t kMaxData = 65536;
constexpr int kReadLimitMs = 2000, kAnswerLimitMs = 5000;

std::string g_folder_override;
int g_listen = -1;
std::string g_path;
HWND g_window = nullptr;
int g_refused = 0, g_taken = 0;
int g_sender = 0; /* the peer whose message the window is handling */

/* The user's private folder (a folder given for tests is taken as it is);
** empty when there is none that is safe. */
std::string folder() { return g_folder_override.empty() ? private_directory() : g_folder_override; }
bool folder_ready() { return !folder().empty(); }

bool socket_address(const std::string& path, sockaddr_un* a) {
  if (path.size() >= sizeof a->sun_path) return false;
  std::memset(a, 0, sizeof *a);
  a->sun_family = AF_UNIX;
  std::memcpy(a->sun_path, path.c_str(), path.size() + 1);
  return true;
}

/* A name usable in a socket's file name. */
bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
  return true;
}

int64_t now() { return static_cast<int64_t>(tick_count_ms()); }

/* Reads exactly n bytes before the deadline. */
bool read_all(int fd, void* buf, size_t n, int64_t deadline) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    int64_t left = deadline - now();
    if (left <= 0) return false;
    pollfd pf{fd, POLLIN, 0};
    int r = ::poll(&pf, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    ssize_t got = ::read(fd, p, n);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

/* The writing side of the peer closed with nothing more to read. */
bool at_end(int fd, int64_t deadline) {
  char c;
  for (;;) {
    int64_t left = deadline - now();
    if (left <= 0) return false;
    pollfd pf{fd, POLLIN, 0};
    int r = ::poll(&pf, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return got == 0;
  }
}

bool write_all(int fd, const void* buf, size_t n) {
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      pollfd pf{fd, POLLOUT, 0};
      if (::poll(&pf, 1, kAnswerLimitMs) <= 0) return false;
      continue;
    }
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

/* One connection: checked, read, delivered and answered. */
void serve(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
    ++g_refused;
    return;
  }
  int64_t deadline = now() + kReadLimitMs;
  unsigned char head[18];
  if (!read_all(fd, head, sizeof head, deadline) || std::memcmp(head, "ZMC1", 4) != 0) {
    ++g_refused;
    return;
  }
  uint32_t kind = get32(head + 4), size = get32(head + 8);
  unsigned name_len = head[16] | (head[17] << 8);
  std::string name(name_len, '\0');
  std::vector<char> data(size);
  if (size > kMaxData || name_len > 256 || !read_all(fd, name.data(), name_len, deadline) ||
      !read_all(fd, data.data(), size, deadline) || !at_end(fd, deadline)) {
    ++g_refused;
    return;
  }
  LRESULT r = 0;
  if (IsWindow(g_window)) {
    COPYDATASTRUCT cd{kind, size, data.data()};
    const int outer = g_sender;
    g_sender = static_cast<int>(cred.pid);
    r = SendMessageA(g_window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
    g_sender = outer;
    ++g_taken;
  }
  std::string answer;
  put32(answer, static_cast<uint32_t>(r));
  write_all(fd, answer.data(), answer.size());
}

void close_channel() {
  if (g_listen < 0) return;
  WatchDescriptor(g_listen, nullptr, nullptr);
  ::close(g_listen);
  g_listen = -1;
  if (!g_path.empty()) ::unlink(g_path.c_str());
  g_path.clear();
  g_window = nullptr;
}

}  // namespace

void channel_poll() {
  if (g_listen < 0) return;
  for (;;) {
    int fd = ::accept4(g_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    serve(fd);
    ::close(fd);
  }
}

int channel_refused() { return g_refused; }
int channel_taken() { return g_taken; }

void channel_window_destroyed(HWND h) {
  if (h == g_window) close_channel();
}

}  // namespace user

using namespace user;

int CopyDataSenderProcess() { return g_sender; }

std::string program_channel_folder() { return folder(); }
void set_program_channel_folder(const std::string& dir) { g_folder_override = dir; }

BOOL AnnounceProgramWindow(HWND h) {
  if (!IsWindow(h)) return FALSE;
  char cls[80] = {};
  GetClassNameA(h, cls, sizeof cls);
  if (!plain_name(cls) || !folder_ready()) return FALSE;
  close_channel();
  std::string path = folder() + "/" + cls + "." + std::to_string(::getpid());
  sockaddr_un a;
  if (!socket_address(path, &a)) return FALSE;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return FALSE;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return FALSE;
  }
  ::chmod(path.c_str(), 0600);
  g_listen = fd;
  g_path = path;
  g_window = h;
  WatchDescriptor(fd, [](int, void*) { channel_poll(); }, nullptr);
  static bool registered = false;
  if (!registered) registered = std::atexit(close_channel) == 0;
  return TRUE;
}

std::vector<ProgramWindow> EnumProgramWindows() {
  std::vector<ProgramWindow> out;
  std::string f = folder();
  if (!folder_ready()) return out;
  DIR* d = ::opendir(f.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    size_t dot = n.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    std::string cls = n.substr(0, dot), pid_text = n.substr(dot + 1);
    if (!plain_name(cls) || pid_text.empty() || pid_text.size() > 9 ||
        !std::all_of(pid_text.begin(), pid_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    int pid = std::atoi(pid_text.c_str());
    if (pid == ::getpid()) continue;
    struct stat st;
    std::string path = f + "/" + n;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
      ::unlink(path.c_str());  /* left behind by a program that ended */
      continue;
    }
    out.push_back(ProgramWindow{cls, pid});
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const ProgramWindow& a, const ProgramWindow& b) { return a.pid < b.pid; });
  return out;
}

LRESULT SendCopyData(const ProgramWindow& target, const COPYDATASTRUCT* cd) {
  if (!cd || cd->cbData > kMaxData || (cd->cbData && !cd->lpData) || !plain_name(target.class_name)) return 0;
  std::string path = folder() + "/" + target.class_name + "." + std::to_string(target.pid);
  sockaddr_un a;
  if (!socket_address(path, &a)) return 0;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (errno == ECONNREFUSED) ::unlink(path.c_str());
    ::close(fd);
    return 0;
  }
  std::string frame = "ZMC1";
  put32(frame, static_cast<uint32_t>(cd->dwData));
  put32(frame, cd->cbData);
  put32(frame, static_cast<uint32_t>(::getpid()));
  std::string me;
  if (IsWindow(g_window)) {
    char cls[80] = {};
    GetClassNameA(g_window, cls, sizeof cls);
    me = cls;
  }
  frame += static_cast<char>(me.size() & 0xFF);
  frame += static_cast<char>((me.size() >> 8) & 0xFF);
  frame += me;
  frame.append(static_cast<const char*>(cd->lpData), cd->cbData);
  LRESULT result = 0;
  if (write_all(fd, frame.data(), frame.size()) && ::shutdown(fd, SHUT_WR) == 0) {
    /* Waiting for the answer, messages sent to this program are taken. */
    int64_t deadline = now() + kAnswerLimitMs;
    unsigned char answer[4];
    size_t got = 0;
    while (got < sizeof answer) {
      int64_t left = deadline - now();
      if (left <= 0) break;
      pollfd pf[2] = {{fd, POLLIN, 0}, {g_listen, POLLIN, 0}};
      int r = ::poll(pf, g_listen >= 0 ? 2 : 1, static_cast<int>(left));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      if (g_listen >= 0 && pf[1].revents) channel_poll();
      if (!pf[0].revents) continue;
      ssize_t n = ::read(fd, answer + got, sizeof answer - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == sizeof answer) result = static_cast<LRESULT>(static_cast<int32_t>(get32(answer)));
  }
  ::close(fd);
  return result;
}

}  // namespace win
