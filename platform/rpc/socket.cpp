/*
** Sockets of the database-server transport: string bindings, connecting and
** listening (TCP and Unix sockets), a buffered connection that reads and
** writes whole frames, and the handing of a connection to another process.
**
** Connections are blocking sockets. Where a read that sleeps is woken only
** by the peer's bytes, a connection waits in the read itself: a pipe (the
** server's frames on a connection of frame version 3) and TCP. A Unix
** socket instead wakes every sleeper of a read each time the peer takes
** bytes that this side sent (its send room grows), so there a connection
** waits for bytes in a poll, which wakes only for bytes to read, and then
** reads what the socket holds. (The channel between the server's processes
** is read once poll found it readable; its messages come whole.) Before a
** read that sleeps, a connection with an activity page may look for the
** peer's next frame for up to kLookUs without sleeping: where the peer runs
** on another processor its frame comes within that time, and then neither
** side sleeps nor wakes the other. Each connection keeps how often its looks
** found the frame lately (a running share that starts whole, rises by an
** eighth of what is missing on a find and falls by an eighth on a miss) and
** looks only while that share is at least three quarters (below it a miss
** costs more than the finds save), and at every 256th wait to find out
** whether looking pays again: on a busy machine, where the peer waits for
** the processor that would look, it soon only sleeps. TCP connections send
** at once (no delay) and probe an idle peer (keep-alive), so that a peer
** that vanished is noticed by the next call.
**
** The server's end of a pipe is non-blocking, so that the master never
** waits for a client that does not read (its output waits in the
** connection instead); a session's write that finds the pipe full waits in
** poll for room. The client's end blocks. Only the server writes into a
** pipe (it ignores SIGPIPE); the client writes on its socket, whose send
** raises no signal.
*/
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/kernel.h"
#include "platform/rpc/wire.h"

namespace rpc {

/* ---------------------------------------------------------------- string bindings */

namespace {

bool supported(const std::string& p) { return p == "ncacn_ip_tcp" || p == "ncalrpc"; }

bool plain_name(const std::string& s) {
  if (s.empty() || s[0] == '.' || s.size() > 64) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int compose(const char* protseq, const char* address, const char* endpoint, std::string* out) {
  std::string p = protseq ? protseq : "", a = address ? address : "", e = endpoint ? endpoint : "";
  if (p.empty() || !supported(p)) return RPC_S_PROTSEQ_NOT_SUPPORTED;
  if (a.find_first_of("[]") != std::string::npos || e.find_first_of("[]") != std::string::npos)
    return RPC_S_INVALID_STRING_BINDING;
  *out = p + ":" + a + (e.empty() ? "" : "[" + e + "]");
  return 0;
}

std::string local_socket_path(const std::string& name) {
  std::string base;
  if (auto x = win::get_env("XDG_RUNTIME_DIR"); x && !x->empty() && (*x)[0] == '/') base = *x;
  else base = "/tmp/zolm-" + std::to_string(getuid());
  return base + "/zolm-server-" + name;
}

int parse_binding(const std::string& binding, Endpoint* out) {
  size_t colon = binding.find(':');
  if (colon == std::string::npos) return RPC_S_INVALID_STRING_BINDING;
  std::string p = binding.substr(0, colon), rest = binding.substr(colon + 1);
  if (!supported(p)) return RPC_S_PROTSEQ_NOT_SUPPORTED;
  std::string addr = rest, ep;
  size_t open = rest.find('[');
  if (open != std::string::npos) {
    if (rest.back() != ']') return RPC_S_INVALID_STRING_BINDING;
    addr = rest.substr(0, open);
    ep = rest.substr(open + 1, rest.size() - open - 2);
    if (ep.find_first_of("[]") != std::string::npos) return RPC_S_INVALID_STRING_BINDING;
  } else if (rest.find(']') != std::string::npos) {
    return RPC_S_INVALID_STRING_BINDING;
  }
  Endpoint e;
  if (p == "ncacn_ip_tcp") {
    e.tcp = true;
    e.host = addr;
    char* end = nullptr;
    long port = ep.empty() ? 0 : std::strtol(ep.c_str(), &end, 10);
    if (ep.empty() || *end || port < 1 || port > 65535) return RPC_S_INVALID_ENDPOINT_FORMAT;
    e.port = static_cast<int>(port);
  } else {
    /* The endpoint is a text of the system (code page 850, "\\" or "/"
    ** separators): its path is the Linux path it names. */
    if (ep.find_first_of("/\\") != std::string::npos) e.path = win::native_path(ep);
    else if (plain_name(ep)) {
      e.path = local_socket_path(ep);
      e.own_folder = true;
    }
    else return RPC_S_INVALID_ENDPOINT_FORMAT;
    if (e.path.size() >= sizeof(sockaddr_un{}.sun_path)) return RPC_S_INVALID_ENDPOINT_FORMAT;
  }
  *out = e;
  return 0;
}

}  // namespace rpc

namespace rpc::wire {

namespace {

/* The folder of a socket path belongs to this user and is closed to others. */
bool own_folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st{};
  return lstat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

void tcp_options(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  int idle = 30, intvl = 10, cnt = 3;
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intvl, sizeof intvl);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &cnt, sizeof cnt);
}

bool is_tcp(int fd) {
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  return getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 &&
         (a.ss_family == AF_INET || a.ss_family == AF_INET6);
}

/* connect() with a time limit. */
bool connect_within(int fd, const sockaddr* a, socklen_t n, int ms) {
  int fl = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, fl | O_NONBLOCK);
  int r = ::connect(fd, a, n);
  if (r != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    r = -1;
    if (poll(&p, 1, ms) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) r = 0;
    }
  }
  fcntl(fd, F_SETFL, fl);
  return r == 0;
}

/* Sends all n bytes; *sent (when given) counts those that went. */
bool send_all(int fd, const char* p, size_t n, size_t* sent = nullptr) {
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
    if (sent) *sent += static_cast<size_t>(w);
  }
  return true;
}

/* A read of a pipe that does not wait: the bytes, 0 at its end, -1 with
** EAGAIN when none are there. */
ssize_t read_now(int fd, char* p, size_t n) {
  iovec v{p, n};
  ssize_t r = preadv2(fd, &v, 1, -1, RWF_NOWAIT);
  if (r >= 0 || (errno != EOPNOTSUPP && errno != EINVAL)) return r;
  /* a system without RWF_NOWAIT for pipes: look first */
  pollfd q{fd, POLLIN, 0};
  if (poll(&q, 1, 0) != 1) {
    errno = EAGAIN;
    return -1;
  }
  return ::read(fd, p, n);
}

/* "[address:]port" into its parts; false when the port is not 1..65535. */
bool split_listen(const std::string& spec, std::string* host, std::string* port) {
  size_t colon = spec.rfind(':');
  *host = colon == std::string::npos ? "127.0.0.1" : spec.substr(0, colon);
  *port = colon == std::string::npos ? spec : spec.substr(colon + 1);
  if (host->size() >= 2 && (*host)[0] == '[' && host->back() == ']') *host = host->substr(1, host->size() - 2);
  char* end = nullptr;
  long p = std::strtol(port->c_str(), &end, 10);
  return !port->empty() && !*end && p >= 1 && p <= 65535;
}

}  // namespace

int connect_endpoint(const Endpoint& e) {
  if (!e.tcp) {
    if (e.own_folder && !own_folder_of(e.path)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, e.path.c_str(), sizeof a.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string port = std::to_string(e.port);
  if (getaddrinfo(e.host.empty() ? nullptr : e.host.c_str(), port.c_str(), &hints, &list) != 0) return -1;
  int fd = -1;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    if (connect_within(fd, ai->ai_addr, ai->ai_addrlen, 10000)) break;
    ::close(fd);
    fd = -1;
  }
  freeaddrinfo(list);
  if (fd >= 0) tcp_options(fd);
  return fd;
}

int listen_tcp(const std::string& spec, std::string* why) {
  std::string host, port;
  if (!split_listen(spec, &host, &port)) {
    *why = "TCP-Angabe " + spec + " ist kein [Adresse:]Port";
    return -1;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* list = nullptr;
  if (int r = getaddrinfo(host.c_str(), port.c_str(), &hints, &list); r != 0) {
    *why = "Adresse " + host + ": " + gai_strerror(r);
    return -1;
  }
  int fd = -1;
  for (addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
    fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, ai->ai_addr, ai->ai_addrlen) != 0 || listen(fd, 64) != 0) {
      *why = "TCP " + spec + ": " + std::strerror(errno);
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(list);
  return fd;
}

int listen_unix(const std::string& path, int mode, std::string* why) {
  sockaddr_un a{};
  if (path.empty() || path.size() >= sizeof a.sun_path) {
    *why = "Socket-Pfad zu lang: " + path;
    return -1;
  }
  /* A missing folder is made for the user alone; the runtime folder of
  ** plain endpoint names must be the user's own. */
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string dir = path.substr(0, slash);
    mkdir(dir.c_str(), 0700);
    const std::string base = local_socket_path("x");
    if (dir == base.substr(0, base.rfind('/')) && !own_folder_of(path)) {
      *why = "Der Ordner " + dir + " gehört nicht diesem Benutzer allein.";
      return -1;
    }
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *why = std::strerror(errno);
    return -1;
  }
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  /* A socket file that nobody listens on any more is a leftover. */
  struct stat st{};
  if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
    int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool alive = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (probe >= 0) ::close(probe);
    if (alive) {
      *why = "Auf " + path + " wartet schon ein Server.";
      ::close(fd);
      return -1;
    }
    unlink(path.c_str());
  }
  mode_t old = umask(0177);
  int r = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  umask(old);
  if (r != 0 || chmod(path.c_str(), static_cast<mode_t>(mode)) != 0 || listen(fd, 64) != 0) {
    *why = path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool loopback_socket(int fd) {
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return false;
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
    return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
  }
  if (a.ss_family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(&a)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

int accept_conn(int listener) {
  int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0 && is_tcp(fd)) tcp_options(fd);
  return fd;
}

std::string peer_text(int fd) {
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && (a.ss_family == AF_INET || a.ss_family == AF_INET6)) {
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (a.ss_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
      inet_ntop(AF_INET, &v4->sin_addr, host, sizeof host);
      port = ntohs(v4->sin_port);
    } else {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
      inet_ntop(AF_INET6, &v6->sin6_addr, host, sizeof host);
      port = ntohs(v6->sin6_port);
    }
    return std::string(host) + ":" + std::to_string(port);
  }
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0)
    return "uid " + std::to_string(cred.uid) + " pid " + std::to_string(cred.pid);
  return "?";
}

int wait_readable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  int r = poll(&p, 1, timeout_ms);
  if (r < 0) return errno == EINTR ? 0 : -1;
  return r;
}

namespace {

/* The most descriptors a message passes: a socket, the pipe of its
** server's frames and its activity page, and one spare that a receiver
** closes. */
constexpr size_t kMaxPassed = 4;

/* Hands each descriptor that came with the received message m to take,
** in their order. */
template <class Take>
void each_passed(msghdr& m, Take take) {
  for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    const size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < n; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      take(fd);
    }
  }
}

}  // namespace

/* Sends len bytes of data on socket sock in one sendmsg with the count
** descriptors of fds passed beside them (none when count is 0, at most
** kMaxPassed); what sendmsg returns (-1 with errno set, EINVAL for more). */
ssize_t send_passing(int sock, const void* data, size_t len, const int* fds, size_t count) {
  if (count > kMaxPassed) {
    errno = EINVAL;
    return -1;
  }
  iovec v{const_cast<void*>(data), len};
  alignas(cmsghdr) char ctl[CMSG_SPACE(kMaxPassed * sizeof(int))] = {};
  msghdr m{};
  m.msg_iov = &v;
  m.msg_iovlen = 1;
  if (count > 0) {
    m.msg_control = ctl;
    m.msg_controllen = CMSG_SPACE(count * sizeof(int));
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(count * sizeof(int));
    std::memcpy(CMSG_DATA(c), fds, count * sizeof(int));
  }
  ssize_t w;
  do {
    w = sendmsg(sock, &m, MSG_NOSIGNAL);
  } while (w < 0 && errno == EINTR);
  return w;
}

bool send_conn(int channel, int fd, int pipe, int page, const std::string& bytes, uint32_t version) {
  /* an 8-byte head (the length of the bytes that follow, the connection's
  ** frame version) with the descriptors; a page goes only with a pipe */
  unsigned char head[8];
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  std::memcpy(head, &n, 4);
  std::memcpy(head + 4, &version, 4);
  const int fds[3] = {fd, pipe, page};
  const size_t count = pipe < 0 ? 1 : page < 0 ? 2 : 3;
  return send_passing(channel, head, 8, fds, count) == 8 && send_all(channel, bytes.data(), bytes.size());
}

int recv_conn(int channel, std::string* bytes, uint32_t* version, int* pipe, int* page) {
  unsigned char head[8] = {};
  iovec iov{head, 8};
  alignas(cmsghdr) char ctl[CMSG_SPACE(kMaxPassed * sizeof(int))] = {};
  msghdr m{};
  m.msg_iov = &iov;
  m.msg_iovlen = 1;
  m.msg_control = ctl;
  m.msg_controllen = sizeof ctl;
  ssize_t r;
  do {
    r = recvmsg(channel, &m, MSG_WAITALL | MSG_CMSG_CLOEXEC);
  } while (r < 0 && errno == EINTR);
  int fds[3] = {-1, -1, -1};
  size_t count = 0;
  bool extra = false;
  if (r >= 0) {
    each_passed(m, [&](int fd) {
      if (count < 3) {
        fds[count++] = fd;
      } else {
        ::close(fd);
        extra = true;
      }
    });
  }
  uint32_t n = 0, v = 0;
  std::memcpy(&n, head, 4);
  std::memcpy(&v, head + 4, 4);
  /* version 3 comes with its pipe (and maybe its page), the others alone */
  const bool whole = r == 8 && !extra && (v == kPipeFrameVersion ? count >= 2 : count == 1);
  auto fail = [&] {
    for (size_t i = 0; i < count; ++i) ::close(fds[i]);
    return -1;
  };
  if (!whole || n > kHead + kMaxBody || v < kFirstFrameVersion || v > kFrameVersion) return fail();
  bytes->assign(n, '\0');
  size_t got = 0;
  while (got < n) {
    ssize_t k = recv(channel, bytes->data() + got, n - got, 0);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return fail();
    got += static_cast<size_t>(k);
  }
  *version = v;
  *pipe = fds[1];
  *page = fds[2];
  return fds[0];
}

bool answer_pipe_usable(int fd) {
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
  const int fl = fcntl(fd, F_GETFL);
  return fl >= 0 && (fl & O_ACCMODE) == O_WRONLY;
}

bool answer_page_usable(int fd) {
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(kPageBytes))
    return false;
  /* it can neither shrink under a mapping (a read there would end the
  ** process) nor be sealed against writing later */
  const int seals = fcntl(fd, F_GET_SEALS);
  const int needed = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
  return seals >= 0 && (seals & needed) == needed && !(seals & (F_SEAL_WRITE | F_SEAL_FUTURE_WRITE));
}

int make_activity_page() {
  const int fd = memfd_create("zolm-rpc", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (ftruncate(fd, static_cast<off_t>(kPageBytes)) != 0 ||
      fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/* ---------------------------------------------------------------- a connection */

Conn::~Conn() { close(); }

void Conn::close() {
  for (int* fd : {&fd_, &pipe_, &passed_[0], &passed_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  drop_page();
  pipe_writes_ = tcp_ = keep_passed_ = false;
  in_.clear();
  used_ = 0;
  out_.clear();
  out_sent_ = 0;
}

int Conn::release(std::string* pending, int* pipe, int* page) {
  *pending = in_.substr(used_);
  int fd = fd_;
  *pipe = pipe_;
  *page = page_fd_;
  page_fd_ = -1;
  drop_page();
  fd_ = pipe_ = -1;
  for (int& p : passed_) {
    if (p >= 0) ::close(p);
    p = -1;
  }
  pipe_writes_ = tcp_ = keep_passed_ = false;
  in_.clear();
  used_ = 0;
  return fd;
}

void Conn::take(int fd, const std::string& pending, uint32_t version, int pipe, int page) {
  close();
  fd_ = fd;
  in_ = pending;
  used_ = 0;
  peer_closed_ = false;
  version_ = version;
  tcp_ = is_tcp(fd);
  if (pipe >= 0) writes_into_pipe(pipe);
  if (page >= 0) {
    if (pipe >= 0) uses_page(page);
    else ::close(page);
  }
}

bool Conn::uses_page(int page) {
  drop_page();
  void* m = mmap(nullptr, kPageBytes, PROT_READ | PROT_WRITE, MAP_SHARED, page, 0);
  if (m == MAP_FAILED) {
    ::close(page);
    return false;
  }
  page_ = static_cast<ActivityPage*>(m);
  page_fd_ = page;
  seen_ = peer_count().load(std::memory_order_acquire);
  return true;
}

/* Unmaps the page and closes its descriptor. */
void Conn::drop_page() {
  if (page_) munmap(page_, kPageBytes);
  if (page_fd_ >= 0) ::close(page_fd_);
  page_ = nullptr;
  page_fd_ = -1;
}

namespace {

/* Whether this process may run on more than one processor: where it may
** not, looking for the peer's frame would only keep the peer from sending
** it. */
bool several_processors() {
  static const bool several = [] {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
  }();
  return several;
}

/* A pause of the processor inside a loop that waits for memory. */
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

constexpr int kPaysFull = 1024, kProbeEvery = 256;

}  // namespace

bool Conn::look_for_frame() {
  if (!page_ || !several_processors()) return false;
  const std::atomic<uint32_t>& count = peer_count();
  if (count.load(std::memory_order_acquire) != seen_) return true;
  if (pays_ < kPaysFull * 3 / 4 && ++looks_ % kProbeEvery != 0) return false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(kLookUs);
  for (unsigned i = 1;; ++i) {
    if (count.load(std::memory_order_acquire) != seen_) {
      pays_ += (kPaysFull - pays_) / 8;
      return true;
    }
    relax();
    if (i % 32 == 0 && Clock::now() >= until) break;
  }
  pays_ -= pays_ / 8;
  return false;
}

bool Conn::writes_into_pipe(int pipe) {
  if (output_waiting()) {
    ::close(pipe);
    return false;
  }
  const int fl = fcntl(pipe, F_GETFL);
  if (fl >= 0 && !(fl & O_NONBLOCK)) fcntl(pipe, F_SETFL, fl | O_NONBLOCK);
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = pipe;
  pipe_writes_ = true;
  return true;
}

void Conn::reads_from_pipe(int pipe) {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = pipe;
  pipe_writes_ = false;
}

int Conn::take_passed(int i) {
  const int fd = passed_[i];
  passed_[i] = -1;
  return fd;
}

bool Conn::fill() { return receive(false); }

bool Conn::wait_in_read() { return receive(true); }

/* Reads what the connection's read side holds (wait: sleeps until bytes
** come, the socket's receive time limit runs out or a signal comes): false
** when the peer closed or failed. */
bool Conn::receive(bool wait) {
  if (used_ > 0 && used_ == in_.size()) {
    in_.clear();
    used_ = 0;
  }
  char buf[65536];
  const int rfd = read_fd();
  for (;;) {
    ssize_t r;
    if (rfd != fd_) {
      r = wait ? ::read(rfd, buf, sizeof buf) : read_now(rfd, buf, sizeof buf);
    } else if (keep_passed_) {
      /* the descriptors that come with the bytes: one is kept */
      iovec v{buf, sizeof buf};
      alignas(cmsghdr) char ctl[CMSG_SPACE(kMaxPassed * sizeof(int))];
      msghdr m{};
      m.msg_iov = &v;
      m.msg_iovlen = 1;
      m.msg_control = ctl;
      m.msg_controllen = sizeof ctl;
      r = recvmsg(fd_, &m, MSG_CMSG_CLOEXEC | (wait ? 0 : MSG_DONTWAIT));
      if (r >= 0) {
        each_passed(m, [&](int fd) {
          if (passed_[0] < 0) passed_[0] = fd;
          else if (passed_[1] < 0) passed_[1] = fd;
          else ::close(fd);
        });
      }
    } else {
      r = recv(fd_, buf, sizeof buf, wait ? 0 : MSG_DONTWAIT);
    }
    if (r < 0 && errno == EINTR) {
      if (wait) return true;
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (r == 0 || (r < 0 && errno == ECONNRESET)) peer_closed_ = true;
    if (r <= 0) return false;
    in_.append(buf, static_cast<size_t>(r));
    return true;
  }
}

bool Conn::buffered_frame(Head* h, std::string* body, bool* bad) {
  *bad = false;
  size_t have = in_.size() - used_;
  if (have < kHead) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in_.data()) + used_;
  if (!decode_head(p, h)) {
    *bad = true;
    return false;
  }
  if (have < kHead + h->length) return false;
  body->assign(in_, used_ + kHead, h->length);
  used_ += kHead + h->length;
  if (used_ == in_.size()) {
    in_.clear();
    used_ = 0;
  }
  return true;
}

int Conn::read_frame(Head* h, std::string* body, int timeout_ms, const volatile int* stop) {
  if (fd_ < 0) return RPC_S_CALL_FAILED;
  uint64_t start = win::tick_count_ms();
  bool looked = false;
  for (;;) {
    bool bad = false;
    if (buffered_frame(h, body, &bad)) return 0;
    if (bad) return RPC_X_BAD_STUB_DATA;
    if (stop && *stop) return -2;
    if (timeout_ms < 0 && !stop) {
      /* no limit: looked for on the page, then awaited in the read itself
      ** where only the peer's bytes wake it, else in poll */
      if (!looked) {
        looked = true;
        look_for_frame();
      }
      if (sleeps_in_read() ? !receive(true) : (wait_readable(fd_, -1) < 0 || !fill())) return RPC_S_CALL_FAILED;
      continue;
    }
    int wait = 1000;
    if (timeout_ms >= 0) {
      uint64_t spent = win::tick_count_ms() - start;
      if (spent >= static_cast<uint64_t>(timeout_ms)) return -2;
      wait = std::min<int>(wait, static_cast<int>(timeout_ms - static_cast<int>(spent)));
    }
    int r = wait_readable(read_fd(), wait);
    if (r < 0) return RPC_S_CALL_FAILED;
    if (r == 0) continue;
    if (!fill()) return RPC_S_CALL_FAILED;
  }
}

/* Writes all n bytes where this side's frames go: the socket (no signal
** when the peer is gone) or the pipe (whose non-blocking end waits in poll
** for room); *sent counts those that went. */
bool Conn::put_all(const char* p, size_t n, size_t* sent) {
  const int w = write_fd();
  if (w == fd_) return send_all(fd_, p, n, sent);
  while (n > 0) {
    ssize_t k = ::write(w, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      /* room in the pipe, or the client's end of the socket: a client that
      ** closed its socket but left the pipe's read end open somewhere
      ** would keep this write waiting for ever */
      pollfd q[2] = {{w, POLLOUT, 0}, {fd_, POLLRDHUP, 0}};
      if (poll(q, 2, -1) < 0 && errno != EINTR) return false;
      if (q[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) {
        errno = EPIPE;
        return false;
      }
      continue;
    }
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
    *sent += static_cast<size_t>(k);
  }
  return true;
}

int Conn::write_frame(Kind kind, int proc, const std::string& body) {
  unsent_ = false;
  if (fd_ < 0) return RPC_S_CALL_FAILED;
  std::string& f = frame_;
  frame_into(&f, kind, proc, body);
  /* the peer's count before this frame: its next frame answers this one */
  if (page_) seen_ = peer_count().load(std::memory_order_acquire);
  if (queued_) {
    if (!output_waiting()) {
      out_.clear();
      out_sent_ = 0;
      out_since_ = win::tick_count_ms();
    }
    out_ += f;
    if (!flush()) return RPC_S_CALL_FAILED;
    if (page_) own_count().fetch_add(1, std::memory_order_release);
    return 0;
  }
  size_t sent = 0;
  if (put_all(f.data(), f.size(), &sent)) {
    if (page_) own_count().fetch_add(1, std::memory_order_release);
    return 0;
  }
  if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
  unsent_ = sent == 0;
  return RPC_S_CALL_FAILED;
}

int Conn::write_frame_passing(Kind kind, int proc, const std::string& body, int fd1, int fd2) {
  unsent_ = false;
  if (fd_ < 0 || queued_ || write_fd() != fd_) return RPC_S_CALL_FAILED;
  frame_into(&frame_, kind, proc, body);
  const int fds[2] = {fd1, fd2};
  const size_t count = fd1 < 0 ? 0 : fd2 < 0 ? 1 : 2;
  const ssize_t w = send_passing(fd_, frame_.data(), frame_.size(), fds, count);
  size_t sent = w > 0 ? static_cast<size_t>(w) : 0;
  if (w > 0 && (sent == frame_.size() || send_all(fd_, frame_.data() + sent, frame_.size() - sent))) return 0;
  if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
  unsent_ = sent == 0;
  return RPC_S_CALL_FAILED;
}

bool Conn::flush() {
  const int w = write_fd();
  while (fd_ >= 0 && output_waiting()) {
    const char* p = out_.data() + out_sent_;
    const size_t n = out_.size() - out_sent_;
    ssize_t k = w == fd_ ? ::send(w, p, n, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(w, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (k <= 0) {
      if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
      return false;
    }
    out_sent_ += static_cast<size_t>(k);
  }
  if (!output_waiting()) {
    out_.clear();
    out_sent_ = 0;
  }
  return fd_ >= 0;
}

}  // namespace rpc::wire
