/*
** Sockets of the database-server transport: string bindings, connecting and
** listening (TCP and Unix sockets), a buffered connection that reads and
** writes whole frames, and the handing of a connection to another process.
**
** Connections are blocking sockets. A connection waits for bytes in a
** poll and then reads what the socket holds, never in a read that sleeps:
** a sleeping read of a Unix socket is woken (and sleeps again) each time
** the peer takes bytes this side sent, because the socket wakes every
** sleeper when its send room grows, and the poll wakes only for bytes to
** read. (The channel between the server's processes is read once poll
** found it readable; its messages come whole.) A connection to a peer on
** the same machine can look for its reply without sleeping for a few
** microseconds first (spin_for_replies): a server answers a READ in about
** the time it takes to wake a sleeping process. TCP connections send at
** once (no delay) and probe an idle peer (keep-alive), so that a peer that
** vanished is noticed by the next call.
*/
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

/* A message of an 8-byte head (the length of the bytes that follow, the
** connection's frame version) with room for one passed socket. */
struct PassMessage {
  unsigned char head[8] = {};
  iovec iov{head, 8};
  alignas(cmsghdr) char ctl[CMSG_SPACE(sizeof(int))] = {};
  msghdr m{};
  PassMessage() {
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = ctl;
    m.msg_controllen = sizeof ctl;
  }
};

}  // namespace

bool send_conn(int channel, int fd, const std::string& bytes, uint32_t version) {
  PassMessage pm;
  uint32_t n = static_cast<uint32_t>(bytes.size());
  std::memcpy(pm.head, &n, 4);
  std::memcpy(pm.head + 4, &version, 4);
  cmsghdr* c = CMSG_FIRSTHDR(&pm.m);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
  ssize_t w;
  do {
    w = sendmsg(channel, &pm.m, MSG_NOSIGNAL);
  } while (w < 0 && errno == EINTR);
  return w == 8 && send_all(channel, bytes.data(), bytes.size());
}

int recv_conn(int channel, std::string* bytes, uint32_t* version) {
  PassMessage pm;
  ssize_t r;
  do {
    r = recvmsg(channel, &pm.m, MSG_WAITALL | MSG_CMSG_CLOEXEC);
  } while (r < 0 && errno == EINTR);
  int fd = -1;
  for (cmsghdr* c = CMSG_FIRSTHDR(&pm.m); c; c = CMSG_NXTHDR(&pm.m, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&fd, CMSG_DATA(c), sizeof(int));
  }
  uint32_t n = 0, v = 0;
  std::memcpy(&n, pm.head, 4);
  std::memcpy(&v, pm.head + 4, 4);
  if (r != 8 || fd < 0 || n > kHead + kMaxBody || v < kFirstFrameVersion || v > kFrameVersion) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  bytes->assign(n, '\0');
  size_t got = 0;
  while (got < n) {
    ssize_t k = recv(channel, bytes->data() + got, n - got, 0);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      ::close(fd);
      return -1;
    }
    got += static_cast<size_t>(k);
  }
  *version = v;
  return fd;
}

/* ---------------------------------------------------------------- a connection */

Conn::~Conn() { close(); }

void Conn::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  in_.clear();
  used_ = 0;
  out_.clear();
  out_sent_ = 0;
}

int Conn::release(std::string* pending) {
  *pending = in_.substr(used_);
  int fd = fd_;
  fd_ = -1;
  in_.clear();
  used_ = 0;
  return fd;
}

void Conn::take(int fd, const std::string& pending, uint32_t version) {
  close();
  fd_ = fd;
  in_ = pending;
  used_ = 0;
  peer_closed_ = false;
  version_ = version;
}

bool Conn::fill() { return receive(MSG_DONTWAIT); }

/* Reads what comes within the connection's spin time without sleeping: 1
** when bytes came, 0 when none came (or the connection does not spin), -1
** when the peer closed or failed. */
int Conn::spin_for_bytes() {
  if (spin_us_ <= 0) return 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(spin_us_);
  const size_t had = in_.size() - used_;
  do {
    if (!fill()) return -1;
    if (in_.size() - used_ != had) return 1;
  } while (Clock::now() < until);
  return 0;
}

bool Conn::receive(int flags) {
  if (used_ > 0 && used_ == in_.size()) {
    in_.clear();
    used_ = 0;
  }
  char buf[65536];
  for (;;) {
    ssize_t r = recv(fd_, buf, sizeof buf, flags);
    if (r < 0 && errno == EINTR) continue;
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
  for (;;) {
    bool bad = false;
    if (buffered_frame(h, body, &bad)) return 0;
    if (bad) return RPC_X_BAD_STUB_DATA;
    if (stop && *stop) return -2;
    if (timeout_ms < 0 && !stop) {
      /* no limit: looked for in the spin, then awaited in poll */
      const int spun = spin_for_bytes();
      if (spun < 0) return RPC_S_CALL_FAILED;
      if (spun == 0 && (wait_readable(fd_, -1) < 0 || !fill())) return RPC_S_CALL_FAILED;
      continue;
    }
    int wait = 1000;
    if (timeout_ms >= 0) {
      uint64_t spent = win::tick_count_ms() - start;
      if (spent >= static_cast<uint64_t>(timeout_ms)) return -2;
      wait = std::min<int>(wait, static_cast<int>(timeout_ms - static_cast<int>(spent)));
    }
    int r = wait_readable(fd_, wait);
    if (r < 0) return RPC_S_CALL_FAILED;
    if (r == 0) continue;
    if (!fill()) return RPC_S_CALL_FAILED;
  }
}

int Conn::write_frame(Kind kind, int proc, const std::string& body) {
  unsent_ = false;
  if (fd_ < 0) return RPC_S_CALL_FAILED;
  std::string& f = frame_;
  frame_into(&f, kind, proc, body);
  if (queued_) {
    if (!output_waiting()) {
      out_.clear();
      out_sent_ = 0;
      out_since_ = win::tick_count_ms();
    }
    out_ += f;
    return flush() ? 0 : RPC_S_CALL_FAILED;
  }
  size_t sent = 0;
  if (send_all(fd_, f.data(), f.size(), &sent)) return 0;
  if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
  unsent_ = sent == 0;
  return RPC_S_CALL_FAILED;
}

bool Conn::flush() {
  while (fd_ >= 0 && output_waiting()) {
    ssize_t w = ::send(fd_, out_.data() + out_sent_, out_.size() - out_sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (w <= 0) {
      if (errno == EPIPE || errno == ECONNRESET) peer_closed_ = true;
      return false;
    }
    out_sent_ += static_cast<size_t>(w);
  }
  if (!output_waiting()) {
    out_.clear();
    out_sent_ = 0;
  }
  return fd_ >= 0;
}

}  // namespace rpc::wire
