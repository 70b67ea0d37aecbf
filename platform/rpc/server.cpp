/*
** The server side of the database-server transport.
**
** Method. One master process listens on every socket and greets every new
** connection (the handshake); it never waits for one client (see
** platform/rpc.h, the guarantees). It answers the small procedures itself (the
** version, the keep-alive, the connection test, the user removal). A file
** request of session 0 starts a session: the master forks a process for it,
** which takes the connection and serves it from then on. A file request of a
** known session is handed, connection and all, to that session's process
** (the socket and the frame version agreed at its hello travel over a
** socket pair); one of a session that no longer exists is answered 1251,
** "the server ended the connection". A session process that gets a request
** of another session hands the connection back to the master the same way,
** and so does a session that ends.
**
** Each session process is one program on the files: the service (the engine
** side) runs in it on its own, and the sessions of several users share files
** through the engine's own locks. A table in memory shared by all the
** processes holds per session its number, process, identity, the time of its
** last sign of life and the files on which it holds record locks, so that a
** session that finds a record locked can name who holds it.
**
** Waiting. A session process with one connection whose read sleeps until
** its client's bytes come (frame version 3, whose answers go through a pipe,
** and TCP) waits for the next request in that read: a request costs it one
** read, the engine's work and one write. With an activity page it first
** looks for the client's next request for a moment, where that has paid
** lately (platform/rpc/wire.h). Its other events reach it as
** signals, which end the read: SIGTERM (the server's end, or the master's
** end: the session asks the system for that signal when its parent ends)
** and SIGUSR1, which the master sends when it hands the session another
** connection while the session says in the table that it sleeps in such a
** read. The session says so before it looks whether connections wait for
** it, the master counts a handed connection before it looks whether the
** session sleeps, so one of the two sees the other; a signal that comes
** just before the read begins cuts the socket's receive time limit short,
** so that the read returns at once. With several connections, or none, or
** one that a sleeping read would not serve (a Unix socket of frame version
** 1 or 2: its read is woken each time the client takes an answer), the
** session waits in poll as the master does.
*/
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/kernel.h"
#include "platform/rpc/wire.h"

namespace rpc {

using namespace wire;

/* ---------------------------------------------------------------- callbacks */

struct CallbackChannel {
  Conn* conn;
  const volatile int* stop;
  bool broken = false;
};

namespace {

int exchange(CallbackChannel& ch, int proc, const std::string& body, std::string* reply) {
  if (ch.broken || !ch.conn) return RPC_S_CALL_FAILED;
  Head h;
  int r = ch.conn->write_frame(kCallback, proc, body);
  if (r == 0) r = ch.conn->read_frame(&h, reply, -1, ch.stop);
  if (r == 0 && (h.kind != kCallbackReply || h.proc != proc)) r = RPC_S_PROTOCOL_ERROR;
  if (r != 0) {
    ch.broken = true;
    return r < 0 ? RPC_S_CALL_FAILED : r;
  }
  return 0;
}

int broken(CallbackChannel& ch) {
  ch.broken = true;
  return RPC_X_BAD_STUB_DATA;
}

}  // namespace

int cb_abfrage(CallbackChannel& ch, int32_t* code, std::string& text1, std::string& text2, int32_t value) {
  CbAbfrage c{*code, text1, text2, value};
  std::string reply;
  if (int r = exchange(ch, 0, callback_call(c), &reply); r != 0) return r;
  if (!decode_callback_reply(reply, &c)) return broken(ch);
  *code = c.code;
  text1 = c.text1;
  text2 = c.text2;
  return 0;
}

int cb_datei(CallbackChannel& ch, const std::string& name, int32_t mode, const std::string& text) {
  std::string reply;
  if (int r = exchange(ch, 1, callback_call(CbDatei{name, mode, text}), &reply); r != 0) return r;
  return decode_empty(reply) ? 0 : broken(ch);
}

int cb_feldinfo(CallbackChannel& ch, int32_t* count, int32_t field, std::string& type, std::string& name,
                int32_t* length, int32_t* decimals, int32_t file, int32_t slot) {
  CbFeldinfo c{*count, field, type, name, *length, *decimals, file, slot};
  std::string reply;
  if (int r = exchange(ch, 2, callback_call(c), &reply); r != 0) return r;
  if (!decode_callback_reply(reply, &c)) return broken(ch);
  *count = c.count;
  type = c.type;
  name = c.name;
  *length = c.length;
  *decimals = c.decimals;
  return 0;
}

int cb_werte(CallbackChannel& ch, int32_t* a, int32_t* b, int32_t slot) {
  CbWerte c{*a, *b, slot};
  std::string reply;
  if (int r = exchange(ch, 3, callback_call(c), &reply); r != 0) return r;
  if (!decode_callback_reply(reply, &c)) return broken(ch);
  *a = c.a;
  *b = c.b;
  return 0;
}

/* ---------------------------------------------------------------- the session table */

namespace {

constexpr int kMaxLocks = 32;
constexpr int kIdentity = 256;

enum { kFree = 0, kLive = 1, kEnding = 2 };

struct Entry {
  std::atomic<int32_t> state;
  std::atomic<int32_t> pid;
  std::atomic<int32_t> session;
  std::atomic<int64_t> alive_ms;
  std::atomic<uint32_t> seq; /* odd while identity or locks change */
  std::atomic<int32_t> sleeping; /* the session sleeps in the read of its one connection */
  std::atomic<int32_t> handed;   /* connections handed to the session and not yet taken */
  char identity[kIdentity];
  int32_t nlocks;
  FileKey locks[kMaxLocks];
};

Entry* g_table = nullptr;
int g_size = 0;
int g_mine = -1;       /* the entry of this session process */
int g_log = -1;
volatile int g_stop = 0;
ServerConfig g_config;
pid_t g_master = 0; /* the master process */

int64_t now_ms() { return static_cast<int64_t>(win::tick_count_ms()); }

void write_entry(Entry& e, const std::string* identity, const std::vector<FileKey>* locks) {
  e.seq.fetch_add(1);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (identity) {
    size_t n = std::min(identity->size(), sizeof e.identity - 1);
    std::memcpy(e.identity, identity->data(), n);
    e.identity[n] = 0;
  }
  if (locks) {
    e.nlocks = static_cast<int32_t>(std::min<size_t>(locks->size(), kMaxLocks));
    for (int i = 0; i < e.nlocks; ++i) e.locks[i] = (*locks)[static_cast<size_t>(i)];
  }
  std::atomic_thread_fence(std::memory_order_seq_cst);
  e.seq.fetch_add(1);
}

/* A consistent copy of an entry's identity when it holds the key. */
bool holds(Entry& e, const FileKey& key, std::string* identity) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint32_t s = e.seq.load();
    if (s & 1) continue;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    bool found = false;
    int n = std::min<int32_t>(e.nlocks, kMaxLocks);
    for (int i = 0; i < n; ++i) found = found || e.locks[i] == key;
    char id[kIdentity];
    std::memcpy(id, e.identity, sizeof id);
    id[kIdentity - 1] = 0;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (e.seq.load() != s) continue;
    if (found) *identity = id;
    return found;
  }
  return false;
}

Entry* find_session(int32_t session) {
  if (session == 0) return nullptr;
  for (int i = 0; i < g_size; ++i) {
    if (g_table[i].state.load() == kLive && g_table[i].session.load() == session) return &g_table[i];
  }
  return nullptr;
}

/* Ends the sessions of the number, or (number 0) those whose identity or
** user name is the text: how many. */
int32_t remove_user(int32_t number, const std::string& text) {
  int32_t count = 0;
  for (int i = 0; i < g_size; ++i) {
    Entry& e = g_table[i];
    if (e.state.load() != kLive) continue;
    bool hit = number != 0 && e.session.load() == number;
    if (number == 0 && !text.empty()) {
      std::string id = e.identity;
      size_t a = id.find(' '), b = a == std::string::npos ? a : id.find(' ', a + 1);
      std::string user = a == std::string::npos ? "" : id.substr(a + 1, b == std::string::npos ? b : b - a - 1);
      hit = id == text || user == text;
    }
    if (hit && e.pid.load() > 0 && kill(e.pid.load(), SIGTERM) == 0) ++count;
  }
  return count;
}

/* ---------------------------------------------------------------- log */

/* Opens the log asked for; false when it cannot be written. */
bool open_log(const std::string& path) {
  if (path.empty()) return true;
  g_log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  return g_log >= 0;
}

/* ---------------------------------------------------------------- answers */

/* The connection whose read a session sleeps in (-1: none), for the signal
** handlers; and whether a signal cut its receive time limit short. */
volatile int g_sleeping_fd = -1;
volatile sig_atomic_t g_cut_short = 0;

/* The receive time limit of socket fd for a read that sleeps. */
void read_limit(int fd, int us) {
  timeval t{us / 1000000, us % 1000000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
}

/* For a signal handler: a read that sleeps ends with EINTR, and one that is
** about to begin returns at once, as the socket's receive time limit is cut
** to a moment (the session sets it back). */
void cut_sleep_short() {
  const int fd = g_sleeping_fd;
  if (fd < 0) return;
  g_cut_short = 1;
  read_limit(fd, 1);
}

void on_signal(int) {
  g_stop = 1;
  cut_sleep_short();
}

void catch_signals() {
  struct sigaction sa{};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

/* The procedures that need no session: true when the frame was one of them
** and its answer went out (ok false when the connection must go). */
bool answer_small(Conn& c, const Head& h, const std::string& body, bool* ok) {
  if (h.kind != kCall || h.proc == 1 || h.proc >= kProcedures) return false;
  int32_t v = 0;
  std::string text;
  std::string reply;
  bool good = true;
  switch (h.proc) {
    case 0:
      good = decode_number(body, &v);
      reply = numbers(g_config.version);
      log_line("version " + std::to_string(v));
      break;
    case 2:
      good = decode_number(body, &v);
      if (Entry* e = good ? find_session(v) : nullptr) e->alive_ms.store(now_ms());
      log_line("lebenszeichen " + std::to_string(v));
      break;
    case 3:
      good = decode_number(body, &v);
      reply = numbers(v);
      log_line("verbindung");
      break;
    case 4:
      good = decode_number_text(body, &v, &text);
      reply = numbers(good ? remove_user(v, text) : 0);
      log_line("user_beenden " + std::to_string(v) + " " + text);
      break;
  }
  if (!good) {
    c.write_frame(kFault, h.proc, fault_body(RPC_X_BAD_STUB_DATA));
    *ok = false;
    return true;
  }
  *ok = c.write_frame(kReply, h.proc, reply) == 0;
  return true;
}

/* ---------------------------------------------------------------- a session process */

/* How long a session waits in one poll before it looks at its state
** again; a read that sleeps (its events come as signals) waits at most
** kSleepMs. */
constexpr int kWaitMs = 1000;
constexpr int kSleepMs = 60000;

struct Session {
  int ctl = -1;
  int32_t number = 0;
  const Service* service = nullptr;
  int requests = 0;
  std::vector<std::unique_ptr<Conn>> conns;
  bool fresh = true; /* the request that made the session has not run yet */
  bool ending = false;
  /* the frame and the request being served, and the request's texts as
  ** they came: kept from one request to the next, so that their strings
  ** keep their memory */
  std::string body;
  Anfrage call, received;
  std::vector<pollfd> waits; /* the channel and the connections, for poll */
};

/* Closes the descriptors of a connection that went to another process. */
void close_all(int fd, int pipe, int page) {
  for (int d : {fd, pipe, page}) {
    if (d >= 0) ::close(d);
  }
}

/* Hands a connection (with the frame just read, which is then served there)
** to the master. */
void hand_back(Session& s, Conn& c, const Head& h, const std::string& body) {
  std::string rest;
  const uint32_t version = c.version();
  int pipe = -1, page = -1;
  int fd = c.release(&rest, &pipe, &page);
  send_conn(s.ctl, fd, pipe, page, frame(static_cast<Kind>(h.kind), h.proc, body) + rest, version);
  close_all(fd, pipe, page);
}

/* Ends the session once: its service lets go of what it holds (its files)
** before any connection goes back to the master, so that a client told of
** the end finds its files free when it comes back in a new session. */
void end_session(Session& s) {
  if (s.ending) return;
  s.ending = true;
  g_table[g_mine].state.store(kEnding);
  if (s.service->end) s.service->end();
}

/* One frame of a connection of the session; false when the connection is
** gone from this process. */
bool session_frame(Session& s, Conn& c, const Head& h, const std::string& body) {
  bool ok = true;
  if (answer_small(c, h, body, &ok)) return ok;
  Anfrage& a = s.call;
  if (h.kind != kCall || h.proc != 1 || !decode_anfrage_call(body, &a, c.version())) {
    c.write_frame(kFault, h.proc, fault_body(RPC_X_BAD_STUB_DATA));
    c.close();
    return false;
  }
  if (a.session == 0 && s.fresh) a.session = s.number;
  s.fresh = false;
  if (a.session != s.number || s.ending) {
    hand_back(s, c, h, body);
    return false;
  }
  ++s.requests;
  if (g_config.cut_after > 0 && s.requests > g_config.cut_after) {
    log_line("verbindung getrennt " + std::to_string(s.number));
    c.close();
    return false;
  }
  if (g_config.end_after > 0 && s.requests > g_config.end_after) {
    log_line("sitzung beendet " + std::to_string(s.number));
    end_session(s);
    hand_back(s, c, h, body);
    return false;
  }
  g_table[g_mine].alive_ms.store(now_ms());
  if (g_log >= 0) log_line(std::string("anfrage ") + std::to_string(s.number) + " " + a.op + " " + std::to_string(a.n));
  CallbackChannel ch{&c, &g_stop};
  bool end = false;
  /* the answer goes as what differs from the call received */
  Anfrage& received = s.received;
  if (c.version() >= 2) {
    received.text1 = a.text1;
    received.text2 = a.text2;
    received.record = a.record;
  }
  s.service->request(a, ch, &end);
  g_table[g_mine].alive_ms.store(now_ms());
  if (ch.broken || c.write_frame(kReply, 1, anfrage_reply(a, received, c.version())) != 0) {
    c.close();
    return false;
  }
  if (end) end_session(s);
  return true;
}

/* Serves the frames a connection holds; false when it is gone. */
bool drain(Session& s, Conn& c) {
  for (;;) {
    Head h;
    std::string& body = s.body;
    bool bad = false;
    if (!c.buffered_frame(&h, &body, &bad)) {
      if (bad) c.close();
      return !bad;
    }
    if (!session_frame(s, c, h, body)) return false;
  }
}

/* SIGUSR1: the master handed this session a connection. */
void on_handed(int) { cut_sleep_short(); }

/* The session's signals: SIGTERM when its master ends (a master that ended
** before the session asked counts as ended), SIGUSR1 for a handed
** connection. */
void session_signals() {
  struct sigaction sa{};
  sa.sa_handler = on_handed;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGUSR1, &sa, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != g_master) g_stop = 1;
}

/* Waits for the next request of the session's one connection in its read;
** false when the connection is gone. Returns at once (true) when a
** connection was handed to the session meanwhile: the poll of the caller
** takes it. */
bool sleep_in_read(Conn& c) {
  Entry& e = g_table[g_mine];
  g_sleeping_fd = c.fd();
  e.sleeping.store(1);
  bool ok = true;
  if (e.handed.load() == 0 && !g_stop) {
    c.look_for_frame();
    ok = c.wait_in_read();
  }
  e.sleeping.store(0);
  g_sleeping_fd = -1;
  if (g_cut_short) {
    g_cut_short = 0;
    read_limit(c.fd(), kSleepMs * 1000);
  }
  return ok;
}

/* A connection the session takes (from its start or from the master). */
void session_takes(Session& s, int fd, const std::string& bytes, uint32_t version, int pipe, int page) {
  s.conns.push_back(std::make_unique<Conn>());
  s.conns.back()->take(fd, bytes, version, pipe, page);
  /* a read that sleeps looks at the session's state at least this often
  ** (its events come as signals: the limit only bounds what they might
  ** miss) */
  if (s.conns.back()->sleeps_in_read()) read_limit(fd, kSleepMs * 1000);
}

[[noreturn]] void run_session(int ctl, int fd, int pipe, int page, const std::string& bytes, uint32_t version,
                              int32_t number, const Service& service) {
  Session s;
  s.ctl = ctl;
  s.number = number;
  s.service = &service;
  session_signals();
  session_takes(s, fd, bytes, version, pipe, page);
  log_line("sitzung " + std::to_string(number));
  if (service.begin) service.begin(number);
  const int64_t idle = static_cast<int64_t>(g_config.idle_seconds) * 1000;
  bool client_left = false;
  Entry& me = g_table[g_mine];
  while (!g_stop && !s.ending) {
    for (size_t i = 0; i < s.conns.size();) {
      if (!drain(s, *s.conns[i]) || !s.conns[i]->open()) {
        client_left = client_left || s.conns[i]->closed_by_peer();
        s.conns.erase(s.conns.begin() + static_cast<long>(i));
        me.alive_ms.store(now_ms()); /* the idle time counts from here */
      } else {
        ++i;
      }
      if (s.ending) break;
    }
    if (s.ending || g_stop) break;
    /* A client that closed its connection is gone (its program ended, or
    ** let go of the server): the session ends now and frees its place. The
    ** idle time is for clients that fell silent. */
    if (client_left && s.conns.empty()) {
      log_line("sitzung beendet, verbindung vom client geschlossen " + std::to_string(number));
      break;
    }
    /* An open connection is a client that is there (a process that ends
    ** closes its sockets; TCP probes an idle peer); without one the session
    ** lives on its keep-alives. */
    if (idle > 0 && s.conns.empty() && now_ms() - me.alive_ms.load() > idle) {
      log_line("sitzung ohne lebenszeichen " + std::to_string(number));
      break;
    }
    /* The next request in the read of the one connection, unless the
    ** master handed over another one */
    if (s.conns.size() == 1 && s.conns[0]->sleeps_in_read() && me.handed.load() == 0) {
      if (!sleep_in_read(*s.conns[0])) s.conns[0]->close();
      continue;
    }
    /* The next request, a connection the master hands over or the
    ** master's end (its side of the channel closes) */
    std::vector<pollfd>& p = s.waits;
    p.assign(1, {ctl, POLLIN, 0});
    for (auto& c : s.conns) p.push_back({c->fd(), POLLIN, 0});
    if (poll(p.data(), p.size(), kWaitMs) <= 0) continue;
    if (p[0].revents) {
      std::string more;
      uint32_t v = kFirstFrameVersion;
      int more_pipe = -1, more_page = -1;
      int got = recv_conn(ctl, &more, &v, &more_pipe, &more_page);
      if (got < 0) break; /* the master is gone */
      if (me.handed.load() > 0) me.handed.fetch_sub(1);
      session_takes(s, got, more, v, more_pipe, more_page);
    }
    for (size_t i = 1; i < p.size(); ++i) {
      if (p[i].revents && !s.conns[i - 1]->fill()) s.conns[i - 1]->close();
    }
  }
  end_session(s);
  /* Its connections go back, so that their next request is answered. */
  for (auto& c : s.conns) {
    if (!c->open()) continue;
    std::string rest;
    const uint32_t v = c->version();
    int cpipe = -1, cpage = -1;
    int cfd = c->release(&rest, &cpipe, &cpage);
    send_conn(ctl, cfd, cpipe, cpage, rest, v);
    close_all(cfd, cpipe, cpage);
  }
  log_line("sitzung ende " + std::to_string(number));
  _exit(0);
}

/* ---------------------------------------------------------------- the master */

struct Worker {
  int pid = 0;
  int ctl = -1;
  int entry = -1;
};

/* A connection the master holds: a new one until it has said hello (and,
** over TCP with a secret, answered the challenge), then one between its
** sessions' requests (small procedures, a new session). */
struct Held {
  std::unique_ptr<Conn> conn;
  bool greeted = false;
  bool tcp = false;      /* came through a TCP listener */
  std::string challenge; /* sent, its response awaited */
  int64_t since = 0;     /* when it came */
  std::string peer;      /* who it is, for the log */
};

struct Master {
  const Service* service = nullptr;
  std::vector<int> listeners;
  size_t tcp_listeners = 0; /* the first ones are TCP */
  std::vector<Held> conns;
  std::vector<Worker> workers;
  uint32_t next_session = 1;
  /* A descriptor kept in reserve: when no other is left, it is given up for
  ** the moment it takes to accept a waiting connection and refuse it. */
  int reserve = -1;
  /* Accepting failed for want of resources: the listeners rest until then,
  ** so that a waiting connection does not keep the master busy. */
  int64_t rest_until = 0;
};

void keep_reserve(Master& m) {
  if (m.reserve < 0) m.reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

/* Refuses a connection that the server cannot serve: its handshake is
** answered with the status (the client hears why), nothing more is read. */
void refuse(int fd, int status, const std::string& why) {
  log_line("abgewiesen " + peer_text(fd) + ": " + why);
  std::string f = frame(kHelloAck, 0, hello_ack_body(status));
  if (::send(fd, f.data(), f.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
  }
  ::shutdown(fd, SHUT_WR);
  char buf[512];
  while (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
  ::close(fd);
}

int32_t new_session_number(Master& m) {
  uint32_t n = m.next_session++ & 0x7fffffffu;
  if (n == 0) n = m.next_session++ & 0x7fffffffu;
  return static_cast<int32_t>(n);
}

/* A new session that cannot be had: the client hears that the server is
** too busy, the log why. */
void refuse_session(Held& held, const Head& h, const std::string& why) {
  log_line("abgewiesen " + held.peer + ": " + why);
  held.conn->write_frame(kFault, h.proc, fault_body(RPC_S_SERVER_TOO_BUSY));
  held.conn->close();
}

/* Starts a session process for the connection whose frame was just read. */
void start_session(Master& m, Held& held, const Head& h, const std::string& body) {
  Conn& c = *held.conn;
  int slot = -1;
  for (int i = 0; i < g_size && slot < 0; ++i) {
    if (g_table[i].state.load() == kFree) slot = i;
  }
  if (slot < 0) {
    refuse_session(held, h, "alle " + std::to_string(g_size) + " Sitzungen belegt");
    return;
  }
  int sp[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sp) != 0) {
    refuse_session(held, h, std::string("keine Verbindung zur Sitzung: ") + std::strerror(errno));
    return;
  }
  int32_t number = new_session_number(m);
  Entry& e = g_table[slot];
  e.session.store(number);
  e.alive_ms.store(now_ms());
  e.pid.store(0);
  e.sleeping.store(0);
  e.handed.store(0);
  write_entry(e, nullptr, nullptr);
  e.nlocks = 0;
  e.identity[0] = 0;
  e.state.store(kLive);
  std::string rest;
  const uint32_t version = c.version();
  int pipe = -1, page = -1;
  int fd = c.release(&rest, &pipe, &page);
  std::string bytes = frame(static_cast<Kind>(h.kind), h.proc, body) + rest;
  pid_t pid = fork();
  if (pid == 0) {
    /* the session keeps only its own connection: a copy of another one's
    ** pipe here would keep that client from seeing its server's end */
    ::close(sp[0]);
    for (int l : m.listeners) ::close(l);
    for (Held& o : m.conns) o.conn->close();
    for (Worker& w : m.workers) ::close(w.ctl);
    if (m.reserve >= 0) ::close(m.reserve);
    g_mine = slot;
    e.pid.store(getpid());
    run_session(sp[1], fd, pipe, page, bytes, version, number, *m.service);
  }
  ::close(sp[1]);
  close_all(fd, pipe, page);
  if (pid < 0) {
    log_line("abgewiesen " + held.peer + ": kein Prozess für die Sitzung: " + std::strerror(errno));
    ::close(sp[0]);
    e.state.store(kFree);
    return;
  }
  e.pid.store(pid);
  m.workers.push_back({pid, sp[0], slot});
}

/* A request answered by the master: the session is unknown (1251). */
void answer_ended(Conn& c, Anfrage& a) {
  const Anfrage received = a;
  a.ok1 = 1251;
  a.ok2 = 0;
  log_line("sitzung unbekannt " + std::to_string(a.session));
  if (c.write_frame(kReply, 1, anfrage_reply(a, received, c.version())) != 0) c.close();
}

/* The response to the challenge of a TCP connection: right, the
** connection is greeted; wrong or missing, it is refused with its reason in
** the log. */
void check_response(Held& held, const Head& h, const std::string& body) {
  Conn& c = *held.conn;
  std::string response;
  if (h.kind != kResponse || !decode_response(body, &response)) {
    log_line("abgewiesen " + held.peer + ": keine Antwort auf die Anfrage nach dem Geheimnis");
    c.close();
    return;
  }
  const bool right = !response.empty() && same_bytes(response, challenge_response(g_config.secret, held.challenge));
  held.challenge.clear();
  if (!right) {
    log_line("abgewiesen " + held.peer + (response.empty() ? ": ohne Geheimnis" : ": falsches Geheimnis"));
    c.write_frame(kHelloAck, 0, hello_ack_body(RPC_S_ACCESS_DENIED));
    c.close();
    return;
  }
  log_line("handschlag " + held.peer + " rahmenversion " + std::to_string(c.version()));
  if (c.write_frame(kHelloAck, 0, hello_ack_body(0, c.version())) != 0) c.close();
  held.greeted = true;
}

/* The hello of a new connection: another interface is refused; over TCP
** with a secret the challenge goes out, else the hello is acknowledged. */
void greet(Held& held, const Head& h, const std::string& body) {
  Conn& c = *held.conn;
  if (!held.challenge.empty()) {
    check_response(held, h, body);
    return;
  }
  int status = RPC_S_PROTOCOL_ERROR;
  uint32_t version = kFirstFrameVersion;
  /* the pipe for this side's frames and the activity page that came with
  ** the hello (version 3) */
  const int pipe = c.take_passed(0);
  int page = c.take_passed(1);
  c.keep_passed(false);
  if (h.kind != kHello || !check_hello(body, &status, &version)) {
    close_all(-1, pipe, page);
    log_line("abgewiesen " + held.peer + ": kein Handschlag");
    c.close();
    return;
  }
  const bool with_pipe = status == 0 && version >= kPipeFrameVersion && !held.tcp && answer_pipe_usable(pipe);
  if (!with_pipe || !answer_page_usable(page)) {
    if (page >= 0) ::close(page);
    page = -1;
  }
  if (!with_pipe) {
    if (pipe >= 0) ::close(pipe);
    version = std::min(version, kPipeFrameVersion - 1);
  }
  c.set_version(version);
  if (status != 0) {
    log_line("abgewiesen " + held.peer + ": andere Schnittstelle oder Version (" + std::to_string(status) + ")");
  } else if (held.tcp && !g_config.secret.empty()) {
    held.challenge = random_challenge();
    if (held.challenge.empty()) {
      log_line("abgewiesen " + held.peer + ": keine Zufallszahlen für die Anfrage nach dem Geheimnis");
      c.close();
    } else if (c.write_frame(kChallenge, 0, challenge_body(held.challenge)) != 0) {
      c.close();
    }
    return;
  }
  if (status == 0) log_line("handschlag " + held.peer + " rahmenversion " + std::to_string(version));
  if (c.write_frame(kHelloAck, 0, hello_ack_body(status, version)) != 0 || status != 0) {
    if (with_pipe) close_all(-1, pipe, page);
    c.close();
  } else if (with_pipe && !c.writes_into_pipe(pipe)) {
    /* the acknowledgement waits for the socket still: the pipe's frames
    ** would overtake it */
    if (page >= 0) ::close(page);
    c.close();
  } else if (page >= 0) {
    c.uses_page(page);
  }
  held.greeted = true;
}

/* One frame of a connection the master holds. */
void master_frame(Master& m, size_t i, const Head& h, const std::string& body) {
  Held& held = m.conns[i];
  Conn& c = *held.conn;
  if (!held.greeted) {
    greet(held, h, body);
    return;
  }
  bool ok = true;
  if (answer_small(c, h, body, &ok)) {
    if (!ok) c.close();
    return;
  }
  Anfrage a;
  if (h.kind != kCall || h.proc != 1 || !decode_anfrage_call(body, &a, c.version())) {
    c.write_frame(kFault, h.proc, fault_body(RPC_X_BAD_STUB_DATA));
    c.close();
    return;
  }
  if (a.session == 0) {
    if (a.op == '-') {
      c.write_frame(kReply, 1, anfrage_reply(a, a, c.version()));
      return;
    }
    start_session(m, held, h, body);
    return;
  }
  Entry* e = find_session(a.session);
  Worker* w = nullptr;
  for (Worker& x : m.workers) {
    if (e && x.entry == e - g_table) w = &x;
  }
  if (!w) {
    answer_ended(c, a);
    return;
  }
  std::string rest;
  const uint32_t version = c.version();
  int pipe = -1, page = -1;
  int fd = c.release(&rest, &pipe, &page);
  if (send_conn(w->ctl, fd, pipe, page, frame(static_cast<Kind>(h.kind), h.proc, body) + rest, version)) {
    /* counted before the look at its sleep, which the session says before
    ** it looks at the count (see the head comment) */
    Entry& s = g_table[w->entry];
    s.handed.fetch_add(1);
    if (s.sleeping.load()) kill(w->pid, SIGUSR1);
  }
  close_all(fd, pipe, page);
}

/* Serves the frames that connection i holds; while an answer waits for the
** client to take it, its next frames wait too. */
void drain_master(Master& m, size_t i) {
  for (;;) {
    Conn& c = *m.conns[i].conn;
    if (!c.open() || c.output_waiting()) return;
    Head h;
    std::string body;
    bool bad = false;
    if (!c.buffered_frame(&h, &body, &bad)) {
      if (bad) c.close();
      return;
    }
    master_frame(m, i, h, body);
  }
}

void add_conn(Master& m, int fd, const std::string& bytes, bool greeted, bool tcp = false,
              uint32_t version = kFirstFrameVersion, int pipe = -1, int page = -1) {
  Held held;
  held.conn = std::make_unique<Conn>();
  held.conn->take(fd, bytes, version, pipe, page);
  held.conn->queue_writes(true);
  /* a Unix socket's hello may bring the pipe for this side's frames */
  held.conn->keep_passed(!greeted && !tcp);
  held.greeted = greeted;
  held.tcp = tcp;
  held.since = now_ms();
  held.peer = peer_text(fd);
  m.conns.push_back(std::move(held));
  drain_master(m, m.conns.size() - 1);
}

/* Takes a new connection of listener l. Without a descriptor left the
** reserve is given up to take the connection and refuse it; when accepting
** fails for want of resources all the same, the listeners rest a second. */
void accept_one(Master& m, int l, std::vector<int>* accepted) {
  int fd = accept_conn(l);
  if (fd >= 0) {
    accepted->push_back(fd);
    return;
  }
  const int e = errno;
  if (e == EMFILE || e == ENFILE) {
    if (m.reserve >= 0) {
      ::close(m.reserve);
      m.reserve = -1;
    }
    fd = accept_conn(l);
    if (fd >= 0) refuse(fd, RPC_S_SERVER_TOO_BUSY, "keine Dateideskriptoren frei");
    keep_reserve(m);
    if (fd < 0 || m.reserve < 0) m.rest_until = now_ms() + 1000;
  } else if (e == ENOBUFS || e == ENOMEM) {
    log_line(std::string("annehmen fehlgeschlagen: ") + std::strerror(e));
    m.rest_until = now_ms() + 1000;
  }
}

/* Drops the connections that did not say hello within their time, and
** those that did not take an answer within its time. */
void expire(Master& m, int64_t now) {
  for (Held& held : m.conns) {
    Conn& c = *held.conn;
    if (!c.open()) continue;
    if (!held.greeted && now - held.since > g_config.hello_ms) {
      log_line("getrennt " + held.peer + ": kein Handschlag in " + std::to_string(g_config.hello_ms) + " ms");
      c.close();
    } else if (c.output_waiting() && now - static_cast<int64_t>(c.output_since()) > g_config.answer_ms) {
      log_line("getrennt " + held.peer + ": Antwort nicht abgenommen in " + std::to_string(g_config.answer_ms) + " ms");
      c.close();
    }
  }
}

/* How long the master may wait for the next event: at most a second, and
** no longer than the first time limit of a connection. */
int wait_limit(const Master& m, int64_t now) {
  int64_t limit = 1000;
  for (const Held& held : m.conns) {
    const Conn& c = *held.conn;
    if (!c.open()) continue;
    if (!held.greeted) limit = std::min<int64_t>(limit, held.since + g_config.hello_ms + 1 - now);
    if (c.output_waiting())
      limit = std::min<int64_t>(limit, static_cast<int64_t>(c.output_since()) + g_config.answer_ms + 1 - now);
  }
  if (m.rest_until > now) limit = std::min<int64_t>(limit, m.rest_until - now);
  return static_cast<int>(std::max<int64_t>(limit, 0));
}

void reap(Master& m) {
  for (;;) {
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid <= 0) return;
    for (size_t i = 0; i < m.workers.size(); ++i) {
      if (m.workers[i].pid != pid) continue;
      Worker w = m.workers[i];
      /* connections it handed back before it ended */
      for (;;) {
        if (wait_readable(w.ctl, 0) != 1) break;
        std::string bytes;
        uint32_t version = kFirstFrameVersion;
        int pipe = -1, page = -1;
        int fd = recv_conn(w.ctl, &bytes, &version, &pipe, &page);
        if (fd < 0) break;
        add_conn(m, fd, bytes, true, false, version, pipe, page);
      }
      ::close(w.ctl);
      g_table[w.entry].state.store(kFree);
      m.workers.erase(m.workers.begin() + static_cast<long>(i));
      break;
    }
  }
}

void sweep(Master& m) {
  std::erase_if(m.conns, [](const Held& held) { return !held.conn->open(); });
}

void stop_workers(Master& m) {
  for (Worker& w : m.workers) kill(w.pid, SIGTERM);
  for (Worker& w : m.workers) {
    int code = 0;
    for (int t = 0; t < 100 && waitpid(w.pid, &code, WNOHANG) == 0; ++t) usleep(50000);
    if (waitpid(w.pid, &code, WNOHANG) == 0) {
      kill(w.pid, SIGKILL);
      waitpid(w.pid, &code, 0);
    }
    ::close(w.ctl);
  }
  m.workers.clear();
}

}  // namespace

/* ---------------------------------------------------------------- public */

FileKey file_key(int fd) {
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void session_identity(const std::string& identity) {
  if (g_mine < 0) return;
  Entry& e = g_table[g_mine];
  if (identity == e.identity) return;
  write_entry(e, &identity, nullptr);
}

void session_locks(const std::vector<FileKey>& keys) {
  if (g_mine < 0) return;
  write_entry(g_table[g_mine], nullptr, &keys);
}

std::string lock_holder(const FileKey& key) {
  std::string id;
  for (int i = 0; i < g_size; ++i) {
    if (i == g_mine || g_table[i].state.load() != kLive) continue;
    if (holds(g_table[i], key, &id)) return id;
  }
  return "";
}

void log_line(const std::string& text) {
  if (g_log < 0) return;
  std::string line = std::to_string(getpid()) + " " + text + "\n";
  if (::write(g_log, line.data(), line.size()) < 0) {
  }
}

int serve(const ServerConfig& config, const Service& service, void (*ready)()) {
  g_config = config;
  g_master = getpid();
  if (!open_log(config.log_path)) {
    std::fprintf(stderr, "zolm-server: Protokoll %s kann nicht geschrieben werden: %s\n", config.log_path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  g_size = config.max_sessions > 0 ? config.max_sessions : 1;
  void* mem = mmap(nullptr, sizeof(Entry) * static_cast<size_t>(g_size), PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    std::fprintf(stderr, "zolm-server: kein gemeinsamer Speicher\n");
    return 1;
  }
  g_table = static_cast<Entry*>(mem);
  for (int i = 0; i < g_size; ++i) new (&g_table[i]) Entry();
  Master m;
  m.service = &service;
  uint32_t seed = 0;
  if (getrandom(&seed, sizeof seed, 0) != sizeof seed) seed = static_cast<uint32_t>(win::wall_time());
  m.next_session = (seed % 1000000u) * 1000u + 1u;
  std::string why;
  for (const std::string& t : config.tcp) {
    int fd = listen_tcp(t, &why);
    if (fd < 0) break;
    m.listeners.push_back(fd);
    /* without a secret, whoever reaches the port could use the files */
    if (config.secret.empty() && !loopback_socket(fd)) {
      why = "TCP " + t + " ohne Geheimnis: ohne --secret nimmt der Server nur Verbindungen über die Loopback-Adresse an";
      break;
    }
  }
  m.tcp_listeners = m.listeners.size();
  for (const std::string& u : config.unix_paths) {
    if (!why.empty()) break;
    int fd = listen_unix(u, config.unix_mode, &why);
    if (fd < 0) break;
    m.listeners.push_back(fd);
  }
  if (!why.empty() || m.listeners.empty()) {
    std::fprintf(stderr, "zolm-server: %s\n", why.empty() ? "kein Socket angegeben" : why.c_str());
    for (int l : m.listeners) ::close(l);
    return 1;
  }
  catch_signals();
  keep_reserve(m);
  if (!config.tcp.empty()) {
    const std::string said = config.secret.empty()
                                 ? "TCP ohne Geheimnis: nur Verbindungen über die Loopback-Adresse"
                                 : "TCP mit Geheimnis: jede Verbindung muss es beweisen";
    std::fprintf(stderr, "zolm-server: %s\n", said.c_str());
    std::fflush(stderr);
    log_line(said);
  }
  log_line("server version " + std::to_string(config.version));
  if (ready) ready();
  while (!g_stop) {
    int64_t now = now_ms();
    expire(m, now);
    sweep(m);
    const bool listening = now >= m.rest_until;
    std::vector<pollfd> p;
    for (int l : m.listeners) p.push_back({l, static_cast<short>(listening ? POLLIN : 0), 0});
    for (const Held& held : m.conns) {
      /* an answer that waits, waits for room where this side writes */
      const Conn& c = *held.conn;
      const bool out = c.output_waiting();
      p.push_back({out ? c.write_fd() : c.read_fd(), static_cast<short>(out ? POLLOUT : POLLIN), 0});
    }
    for (Worker& w : m.workers) p.push_back({w.ctl, POLLIN, 0});
    int r = poll(p.data(), p.size(), wait_limit(m, now));
    /* Ended sessions are reaped after the events are served: the
    ** connections they hand back join the table, which the events of this
    ** round are counted against. */
    if (r <= 0) {
      reap(m);
      continue;
    }
    size_t k = 0;
    std::vector<int> accepted, accepted_tcp;
    for (size_t i = 0; i < m.listeners.size(); ++i, ++k) {
      if (listening && p[k].revents) accept_one(m, m.listeners[i], i < m.tcp_listeners ? &accepted_tcp : &accepted);
    }
    size_t nconns = m.conns.size();
    for (size_t i = 0; i < nconns; ++i, ++k) {
      Conn& c = *m.conns[i].conn;
      if (!p[k].revents || !c.open()) continue;
      if (p[k].events & POLLOUT) {
        /* an answer waited for the client: on with it, then its next frames */
        if (!c.flush()) c.close();
        else drain_master(m, i);
      } else if (!c.fill()) {
        c.close();
      } else {
        drain_master(m, i);
      }
    }
    std::vector<int> ctls;
    for (size_t i = 0; k < p.size(); ++i, ++k) {
      if (p[k].revents) ctls.push_back(p[k].fd);
    }
    for (int ctl : ctls) {
      std::string bytes;
      uint32_t version = kFirstFrameVersion;
      int pipe = -1, page = -1;
      int fd = recv_conn(ctl, &bytes, &version, &pipe, &page);
      if (fd >= 0) add_conn(m, fd, bytes, true, false, version, pipe, page);
    }
    for (int fd : accepted_tcp) add_conn(m, fd, "", false, true);
    for (int fd : accepted) add_conn(m, fd, "", false);
    reap(m);
    sweep(m);
  }
  stop_workers(m);
  if (m.reserve >= 0) ::close(m.reserve);
  for (int l : m.listeners) ::close(l);
  for (const std::string& u : config.unix_paths) unlink(u.c_str());
  log_line("server ende");
  return 0;
}

}  // namespace rpc
