/*
** bench-server: READ and WRITE through zolm-server against the same
** operations on a local file, in one run on one machine.
**
**     bench-server [--records N] [--rounds R] [--server PATH] [--frames V]
**
** Each round writes N records (96 bytes, a 28-byte primary key) into a new
** file and reads N of them back in random order by key, once on a local
** file, once on a file of the server over its Unix socket and once over
** TCP on the loopback address; the three run in turn, their order rotating
** from round to round. The operations are the file layer's WRITE and READ
** of one record each (the functions a program's file table holds), in
** single-user mode with the buffered-write switch as programs have it:
** nothing is batched beyond what the file layer itself does. The keys and
** records the reads take and check are made before the reads are timed.
**
** The reference for the server's READ is a bare round trip of the same
** sizes over the same kind of socket: a child process on the other end of
** a Unix stream socket answers every request of the size a READ sends with
** an answer of the size a READ gets back (both counted in this process's
** send and recv over READs of the server before the rounds). It runs as a
** fourth path in the rotation, once as a plain blocking exchange (the aim's
** reference) and once ("bare-s") with its answer looked for as the client
** looks for a reply over a Unix socket (rpc::kReplySpinUs without sleeping
** first), so that the figures also show what the server adds to a round
** trip that waits the same way.
** Figures, one line each, the median of the rounds with its wall and CPU
** time per operation:
**     <operation> <path> <per second> <us wall> <us CPU> [<ratio to the reference>]
** where the reference of write and read is the local file, and of the
** server's reads over the Unix socket also the bare round trip (aim: at
** most 1.5).
**
** The peer a user would pick instead: PostgreSQL, started by the benchmark
** in a folder of its own as the ODBC tests start it (files/tests/pgserver.h;
** commits without waiting for the disk), the same records in a table keyed
** by the same 28-byte primary key, read in the same order by a prepared
** SELECT through libpq over its Unix socket; a fifth path of the rotation,
** its time against the server's READ over the Unix socket (aim: the server
** at least 2 times faster). Built where libpq is installed; where no
** PostgreSQL server can be started, the run says so and measures the rest.
** The server is build/bin/zolm-server beside this program unless --server
** names another one. The client speaks the newest frame version, in which
** a READ sends its key and the record's length and gets the record back;
** --frames 1 makes it speak the first one, which sends the record buffer.
**
** The work is checked: the server starts, every WRITE ends with 0, every
** READ returns its record, every bare answer comes whole, and every SELECT
** of PostgreSQL returns its record; the run ends
** with status 1 otherwise, before any figure.
*/
#include <signal.h>
#ifdef ZOLM_BENCH_PQ
#include <libpq-fe.h>
#endif
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "files/tests/pgserver.h"
#include "core/tests/testprogram.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "platform/rpc.h"
#include "runtime/testsupport/deadline.h"
#include "zolm.h"

namespace {

constexpr int kRec = 96, kKey = 28;

struct Path {
  const char* name;
  int file;
};
const Path kPaths[] = {{"local", 1}, {"unix", 2}, {"tcp", 3}};

std::string key_of(int i) {
  char k[64];
  std::snprintf(k, sizeof k, "K%09dPRIMARY-%017d", i * 7919 % 1000003, i);
  return std::string(k, kKey);
}

std::string record_of(int i) {
  std::string r = key_of(i);
  for (int j = kKey; j < kRec; ++j) r += static_cast<char>('a' + (i + j) % 26);
  return r;
}

/* Opens file n as a new file of this round. */
bool open_file(int n, const std::string& name) {
  std::snprintf(iopenname[n], sizeof iopenname[n], "%s", name.c_str());
  datopen[n] = 0;
  datei_typ[n] = 'E';
  datensatz_laenge[n] = kRec;
  keytyp[n] = const_cast<char*>("3");
  schreibrecht[n] = -1;
  char structure[] = "96|28\x7f" "1}28";
  char flags[] = "JXXXXXXXXXXXXXXXXXXXX";
  __iopen(1, n, 0, 1, 1024, structure, flags, 1);
  bench::pruefen(ok1 == 0, "open %s: %d %d", name.c_str(), ok1, ok2);
  datopen[n] = 1;
  return true;
}

void close_file(int n) {
  __iclose(n);
  datopen[n] = 0;
}

/* n writes on file f. */
bench::Zeit write_phase(int f, int n) {
  std::vector<char> rec(kRec + 1), key(kKey + 1);
  return bench::messen([&] {
    for (int i = 0; i < n; ++i) {
      std::string r = record_of(i), k = key_of(i);
      std::memcpy(rec.data(), r.c_str(), kRec + 1);
      std::memcpy(key.data(), k.c_str(), kKey + 1);
      __ewrite(f, rec.data(), key.data());
      bench::pruefen(ok1 == 0, "write %d: %d %d", i, ok1, ok2);
    }
  });
}

/* The records of order, in the order of the reads: a read takes its key
** and checks its record from here (a program has its key at hand), so that
** building them is not timed with the reads; the bare round trip builds
** nothing either. */
std::vector<std::string> records_in(const std::vector<int>& order) {
  std::vector<std::string> r;
  r.reserve(order.size());
  for (int i : order) r.push_back(record_of(i));
  return r;
}

/* The reads of order on file f, each checked against its record. */
bench::Zeit read_phase(int f, const std::vector<int>& order) {
  std::vector<char> rec(kRec + 1), key(kKey + 1), ret(static_cast<size_t>(zo_suchkeylen));
  const std::vector<std::string> soll = records_in(order);
  return bench::messen([&] {
    for (size_t j = 0; j < order.size(); ++j) {
      std::memcpy(key.data(), soll[j].data(), kKey);
      key[kKey] = 0;
      __eread(0, f, rec.data(), 0, key.data(), ret.data());
      bench::pruefen(ok1 == 0 && std::memcmp(rec.data(), soll[j].data(), kRec) == 0, "read %d: %d %d", order[j], ok1,
                     ok2);
    }
  });
}

long g_gesendet = 0, g_empfangen = 0; /* bytes through send and recv */

/* This process's bytes received and sent on sockets so far. */
void io_bytes(long* read, long* written) {
  *read = g_empfangen;
  *written = g_gesendet;
}

/* Reads or writes all n bytes on a socket; false at its end or an error. */
bool whole(int fd, char* p, size_t n, bool schreiben) {
  while (n > 0) {
    const ssize_t k = schreiben ? ::write(fd, p, n) : ::read(fd, p, n);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

/* The bare round trip: a child that answers each request of q bytes with
** a bytes, on a Unix stream socket. */
struct Bare {
  int fd = -1, pid = -1;
  size_t q = 0, a = 0;

  void start(size_t request, size_t answer) {
    q = request;
    a = answer;
    int sv[2];
    bench::pruefen(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) == 0, "no Unix socket pair");
    pid = fork();
    if (pid == 0) {
      close(sv[0]);
      std::vector<char> in(q), out(a, 'x');
      while (whole(sv[1], in.data(), q, false) && whole(sv[1], out.data(), a, true)) {
      }
      _exit(0);
    }
    close(sv[1]);
    fd = sv[0];
  }
  /* n round trips; with spin_us, each answer is looked for that long
  ** without sleeping before the read waits for the rest. */
  bench::Zeit phase(int n, int spin_us) {
    std::vector<char> in(a), out(q, 'k');
    return bench::messen([&] {
      for (int i = 0; i < n; ++i) {
        in[a - 1] = 0;
        bench::pruefen(whole(fd, out.data(), q, true) && answer(in.data(), spin_us) && in[a - 1] == 'x',
                       "the bare round trip %d did not come back whole", i);
      }
    });
  }
  bool answer(char* p, int spin_us) {
    size_t n = a;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spin_us);
    while (n > 0 && spin_us > 0 && std::chrono::steady_clock::now() < until) {
      const ssize_t k = ::recv(fd, p, n, MSG_DONTWAIT);
      if (k == 0 || (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
      if (k > 0) {
        p += k;
        n -= static_cast<size_t>(k);
      }
    }
    return whole(fd, p, n, false);
  }
  void stop() {
    close(fd);
    int st = 0;
    waitpid(pid, &st, 0);
  }
};

/* What the run leaves until its end: the server, its folder. Also on a
** failed check (bench::scheitern ends the process through exit). */
int g_server_pid = 0;
std::string g_dir;
void aufraeumen() {
  if (g_server_pid > 0) {
    kill(g_server_pid, SIGTERM);
    int code = 0;
    win::wait_process(g_server_pid, 10000, &code);
    g_server_pid = 0;
  }
  if (!g_dir.empty()) std::filesystem::remove_all(g_dir);
  g_dir.clear();
}

#ifdef ZOLM_BENCH_PQ
/* PostgreSQL with the records in table r, and the prepared point SELECT. */
struct Peer {
  zpg::PgServer server{"-c synchronous_commit=off -c fsync=off"};
  PGconn* c = nullptr;

  void pruefen_ok(PGresult* r, ExecStatusType soll, const char* was) {
    const bool ok = PQresultStatus(r) == soll;
    const std::string fehler = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    bench::pruefen(ok, "PostgreSQL: %s: %s", was, fehler.c_str());
  }
  /* false when no PostgreSQL server can be started here: the run then
  ** says so and measures the rest */
  bool start(int n) {
    if (!server.laeuft) return false;
    const std::string info =
        "host=" + server.ordner + " port=" + std::to_string(server.port) + " dbname=postgres user=zolm";
    c = PQconnectdb(info.c_str());
    bench::pruefen(PQstatus(c) == CONNECTION_OK, "no connection to PostgreSQL over its Unix socket: %s",
                   PQerrorMessage(c));
    pruefen_ok(PQexec(c, "CREATE TABLE r (k char(28) PRIMARY KEY, v char(68) NOT NULL)"), PGRES_COMMAND_OK, "CREATE");
    pruefen_ok(PQexec(c, "COPY r FROM STDIN"), PGRES_COPY_IN, "COPY");
    std::string zeilen;
    for (int i = 0; i < n; ++i) {
      const std::string r = record_of(i);
      zeilen += r.substr(0, kKey) + "\t" + r.substr(kKey) + "\n";
    }
    bench::pruefen(PQputCopyData(c, zeilen.data(), static_cast<int>(zeilen.size())) == 1 &&
                       PQputCopyEnd(c, nullptr) == 1,
                   "PostgreSQL: COPY: %s", PQerrorMessage(c));
    pruefen_ok(PQgetResult(c), PGRES_COMMAND_OK, "COPY");
    pruefen_ok(PQexec(c, "VACUUM ANALYZE r"), PGRES_COMMAND_OK, "VACUUM");
    pruefen_ok(PQprepare(c, "lesen", "SELECT k, v FROM r WHERE k = $1", 1, nullptr), PGRES_COMMAND_OK, "PREPARE");
    return true;
  }
  bench::Zeit phase(const std::vector<int>& order) {
    const std::vector<std::string> soll = records_in(order);
    std::vector<std::string> keys;
    for (const std::string& r : soll) keys.push_back(r.substr(0, kKey));
    return bench::messen([&] {
      for (size_t j = 0; j < order.size(); ++j) {
        const std::string &r = soll[j], &k = keys[j];
        const int i = order[j];
        const char* werte[1] = {k.c_str()};
        PGresult* a = PQexecPrepared(c, "lesen", 1, werte, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(a) == PGRES_TUPLES_OK && PQntuples(a) == 1 &&
                        r.compare(0, kKey, PQgetvalue(a, 0, 0)) == 0 && r.compare(kKey, std::string::npos, PQgetvalue(a, 0, 1)) == 0;
        PQclear(a);
        bench::pruefen(ok, "PostgreSQL's SELECT of record %d did not return it", i);
      }
    });
  }
  ~Peer() {
    if (c) PQfinish(c);
  }
};
#endif

}  // namespace

/* The transport's send and recv, counted: they tell the sizes of a READ's
** frames on the socket, taken over READs before the rounds. */
extern "C" ssize_t send(int fd, const void* p, size_t n, int flags) {
  const long r = syscall(SYS_sendto, fd, p, n, flags, nullptr, 0);
  if (r > 0) g_gesendet += r;
  return r;
}
extern "C" ssize_t recv(int fd, void* p, size_t n, int flags) {
  const long r = syscall(SYS_recvfrom, fd, p, n, flags, nullptr, nullptr);
  if (r > 0) g_empfangen += r;
  return r;
}

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-server [--records N] [--rounds R] [--server PATH] [--frames V]"};
  o.nur({"--records", "--rounds", "--server", "--frames"});
  const int frames = o.zahl("--frames", static_cast<int>(rpc::kNewestFrameVersion));
  bench::pruefen(frames >= 1 && frames <= static_cast<int>(rpc::kNewestFrameVersion), "--frames: 1 to %u",
                 rpc::kNewestFrameVersion);
  rpc::offer_frame_version(static_cast<uint32_t>(frames));
  const int records = std::max(100, o.zahl("--records", 20000)), rounds = o.zahl("--rounds", 5);
  const std::string server =
      o.text("--server", (std::filesystem::path(win::module_file_name()).parent_path() / "zolm-server").c_str());
  bench::start();
  char tmpl[] = "/tmp/zolm-bench-server-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  std::filesystem::create_directories(dir + "/lokal");
  std::filesystem::create_directories(dir + "/srv");
  const std::string sock = dir + "/s";
  const std::string port = std::to_string(30000 + getpid() % 20000);
  g_dir = dir;
  std::atexit(aufraeumen);
  const int pid = win::spawn_process({server, "--dir", dir + "/srv", "--unix", sock, "--tcp", "127.0.0.1:" + port});
  bench::pruefen(pid > 0, "%s does not start", server.c_str());
  g_server_pid = pid;
  /* its Unix socket takes connections once it listens on both (TCP first) */
  bench::pruefen(zolm_test::wait_until(
                     [&] {
                       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                       sockaddr_un a{};
                       a.sun_family = AF_UNIX;
                       std::strncpy(a.sun_path, sock.c_str(), sizeof a.sun_path - 1);
                       const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
                       ::close(fd);
                       return up;
                     },
                     5000),
                 "%s does not listen", server.c_str());

  zolm_test_program_init(1000);
  __dateien_init();
  zfile::dateien_anmelden();
  __ipath(1, 1, (dir + "/lokal").c_str(), 0);
  __iserver(2, const_cast<char*>("ncalrpc"), const_cast<char*>(""), const_cast<char*>(sock.c_str()), 0);
  __iserver(3, const_cast<char*>("ncacn_ip_tcp"), const_cast<char*>("127.0.0.1"), const_cast<char*>(port.c_str()), 0);

  std::vector<int> order(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(42));

#ifdef ZOLM_BENCH_PQ
  Peer peer;
  const bool mit_pg = peer.start(records);
#else
  const bool mit_pg = false;
#endif
  const int wege = mit_pg ? 5 : 4;

  /* The sizes of a READ's request and answer on the Unix socket. */
  Bare bare;
  {
    const int n = std::min(records, 1000);
    open_file(2, "Bgroesse");
    write_phase(2, n);
    long r0 = 0, w0 = 0, r1 = 0, w1 = 0;
    const std::vector<int> erste(order.begin(), order.begin() + n);
    std::vector<int> lesen;
    for (int i : order) {
      if (i < n) lesen.push_back(i);
    }
    io_bytes(&r0, &w0);
    read_phase(2, lesen);
    io_bytes(&r1, &w1);
    close_file(2);
    const size_t q = static_cast<size_t>((w1 - w0) / n), a = static_cast<size_t>((r1 - r0) / n);
    bench::pruefen(q > kKey && a > kRec, "a READ sent %zu and got %zu bytes", q, a);
    std::printf("a READ over the Unix socket (frame version %d): %zu bytes sent, %zu bytes received\n", frames, q, a);
    bare.start(q, a);
  }


  /* paths 0..2 as kPaths; 3 the bare round trip, 4 PostgreSQL (reads only),
  ** 5 the bare round trip that looks for its answer as the client does */
  bench::Reihe writes[3], reads[6];
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < wege; ++k) {
      const int idx = (k + r) % wege;
      if (idx == 3) {
        reads[3].add(bare.phase(records, 0));
        reads[5].add(bare.phase(records, rpc::kReplySpinUs));
        continue;
      }
#ifdef ZOLM_BENCH_PQ
      if (idx == 4) {
        reads[4].add(peer.phase(order));
        continue;
      }
#endif
      const Path& p = kPaths[idx];
      open_file(p.file, "B" + std::to_string(r) + p.name);
      writes[idx].add(write_phase(p.file, records));
      reads[idx].add(read_phase(p.file, order));
      close_file(p.file);
    }
  }
  bare.stop();
  aufraeumen();
  auto zeile = [&](const char* op, const char* name, const bench::Reihe& z, const bench::Reihe* ref, const char* refname) {
    std::printf("%s %-6s %9.0f/s %7.2f us %7.2f us CPU", op, name, records / z.wand(), 1e6 * z.wand() / records,
                1e6 * z.cpu() / records);
    if (ref) std::printf("  %.2fx %s (CPU %.2fx)", z.wand() / ref->wand(), refname, z.cpu() / ref->cpu());
    std::printf("\n");
  };
  std::printf("%d records of %d bytes, medians of %d rounds\n", records, kRec, rounds);
  for (int i = 0; i < 3; ++i) zeile("write", kPaths[i].name, writes[i], i ? &writes[0] : nullptr, "local");
  for (int i = 0; i < 3; ++i) zeile("read ", kPaths[i].name, reads[i], i ? &reads[0] : nullptr, "local");
  zeile("read ", "bare", reads[3], nullptr, "");
  zeile("read ", "unix", reads[1], &reads[3], "the bare round trip (aim 1.5)");
  zeile("read ", "bare-s", reads[5], nullptr, "");
  zeile("read ", "unix", reads[1], &reads[5], "the bare round trip that looks for its answer as the client does");
#ifdef ZOLM_BENCH_PQ
  if (mit_pg) {
    zeile("read ", "pg", reads[4], nullptr, "");
    zeile("read ", "unix", reads[1], &reads[4], "PostgreSQL's prepared SELECT (aim 0.5)");
  } else {
    std::printf("PostgreSQL: not compared (no server starts here: initdb and pg_ctl of PostgreSQL 13..17)\n");
  }
#else
  std::printf("PostgreSQL: not compared (built without libpq)\n");
#endif
  bench::urteil("every write ended with 0, every read and SELECT returned its record, every bare answer came whole");
  return 0;
}
