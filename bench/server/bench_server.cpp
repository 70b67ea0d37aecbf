/*
** bench-server: READ and WRITE through zolm-server against the same
** operations on a local file, against a bare round trip and against
** PostgreSQL, in one run on one machine.
**
**     bench-server [--records N] [--rounds R] [--server PATH] [--frames V]
**
** Each round writes N records (96 bytes, a 28-byte primary key) into a new
** file and reads N of them back in random order by key, once on a local
** file, once on a file of the server over its Unix socket and once over
** TCP on the loopback address; the paths run in turn, their order rotating
** from round to round. The operations are the file layer's WRITE and READ
** of one record each (the functions a program's file table holds), in
** single-user mode with the buffered-write switch as programs have it:
** nothing is batched beyond what the file layer itself does. The keys and
** records the reads take and check are made before the reads are timed.
**
** The reference for the server's READ is a bare round trip of the same
** sizes over the same channels: a child process answers every request of
** the size a READ sends with an answer of the size a READ gets back (both
** counted in this process's send, recv and read over READs of the server
** before the rounds), the request on a Unix stream socket and the answer
** through a pipe as frame version 3 sends them (on the socket for versions
** 1 and 2), each side waiting in a plain read. It runs as a further path in
** the rotation, so the figures show what the server adds to the system's
** own round trip.
**
** The peer a user would pick instead: PostgreSQL, started by the benchmark
** in a folder of its own as the ODBC tests start it (files/tests/pgserver.h;
** commits without waiting for the disk), the same records in a table keyed
** by the same 28-byte primary key, read in the same order by a prepared
** SELECT through libpq over its Unix socket; a path of the rotation too.
** Built where libpq is installed; where no PostgreSQL server can be started,
** the run says so and measures the rest. The server is build/bin/zolm-server
** beside this program unless --server names another one. The client speaks
** the newest frame version (3: the server's frames through a pipe) unless
** --frames names an older one (2: all on the socket; 1: the first, which
** sends the record buffer with a READ).
**
** Figures, one line each, the median of the rounds per operation: per
** second, wall time, the processor time of this process (the client), of
** the other side (the server's master and session processes, the bare
** child, PostgreSQL's backend: /proc/PID/schedstat) and of both:
**     <operation> <path> <per second> <us wall> <us CPU> + <us CPU there> = <us CPU both>
** then the ratios to the local file, to the bare round trip and to
** PostgreSQL, and how much faster than PostgreSQL the bare round trip
** itself is (the most a server could reach over these channels). The aims, judged from 10000 records and 3 rounds on:
**   - a READ over the Unix socket takes at most 1.5 times the bare round
**     trip;
**   - it is at least 2 times as fast as PostgreSQL's SELECT;
**   - it costs less processor time, client and server together, than the
**     SELECT costs client and backend together.
** The verdict covers them: a run that misses one ends with "verdict:
** FAILED: aim not met: ..." and status 1; so does one where PostgreSQL
** does not run, whose aims against it cannot be measured.
**
** The work is checked: the server starts, every WRITE ends with 0, every
** READ returns its record, every bare answer comes whole, and every SELECT
** of PostgreSQL returns its record; the run ends with status 1 otherwise,
** before any figure.
*/
#include <fcntl.h>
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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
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
/* The aims, and the smallest run they are judged for. */
constexpr double kAimBare = 1.5, kAimPg = 2.0;
constexpr int kAimRecords = 10000, kAimRounds = 3;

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

/* ---------------------------------------------------------------- what a phase costs */

/* Processor seconds that process pid has run so far (/proc/PID/schedstat,
** in nanoseconds); -1 when it cannot be read. */
double laufzeit(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  if (!(in >> ns)) return -1;
  return ns * 1e-9;
}

/* The same of a process and its children (the server's master and its
** session processes). */
double laufzeit_mit_kindern(int pid) {
  double summe = laufzeit(pid);
  if (summe < 0) return -1;
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  for (int kind; in >> kind;) summe += std::max(0.0, laufzeit(kind));
  return summe;
}

/* One phase: its wall time, the processor time of this process and of the
** other side (-1: not known; 0 and gibt_es false: there is none). */
struct Messung {
  double wand = 0, hier = 0, dort = 0;
  bool gibt_es = false;
};

/* Runs f; dort() tells the other side's processor seconds so far (null:
** no other side). */
Messung messen(const std::function<void()>& f, const std::function<double()>& dort) {
  const double d0 = dort ? dort() : 0;
  const bench::Zeit z = bench::messen(f);
  const double d1 = dort ? dort() : 0;
  return {z.wand, z.cpu, d0 < 0 || d1 < 0 ? -1 : d1 - d0, static_cast<bool>(dort)};
}

/* The medians of a path's rounds. */
struct Reihe {
  std::vector<double> w, h, d, b;
  bool dort_gibt_es = false;
  void add(const Messung& m) {
    dort_gibt_es = m.gibt_es;
    w.push_back(m.wand);
    h.push_back(m.hier);
    d.push_back(m.dort);
    b.push_back(m.dort < 0 ? -1 : m.hier + m.dort);
  }
  bool leer() const { return w.empty(); }
  double wand() const { return bench::median(w); }
  double hier() const { return bench::median(h); }
  double dort() const { return std::ranges::any_of(d, [](double x) { return x < 0; }) ? -1 : bench::median(d); }
  double beide() const { return dort() < 0 ? -1 : bench::median(b); }
};

/* ---------------------------------------------------------------- the file layer */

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
Messung write_phase(int f, int n, const std::function<double()>& dort) {
  std::vector<char> rec(kRec + 1), key(kKey + 1);
  return messen(
      [&] {
        for (int i = 0; i < n; ++i) {
          std::string r = record_of(i), k = key_of(i);
          std::memcpy(rec.data(), r.c_str(), kRec + 1);
          std::memcpy(key.data(), k.c_str(), kKey + 1);
          __ewrite(f, rec.data(), key.data());
          bench::pruefen(ok1 == 0, "write %d: %d %d", i, ok1, ok2);
        }
      },
      dort);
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
Messung read_phase(int f, const std::vector<int>& order, const std::function<double()>& dort) {
  std::vector<char> rec(kRec + 1), key(kKey + 1), ret(static_cast<size_t>(zo_suchkeylen));
  const std::vector<std::string> soll = records_in(order);
  return messen(
      [&] {
        for (size_t j = 0; j < order.size(); ++j) {
          std::memcpy(key.data(), soll[j].data(), kKey);
          key[kKey] = 0;
          __eread(0, f, rec.data(), 0, key.data(), ret.data());
          bench::pruefen(ok1 == 0 && std::memcmp(rec.data(), soll[j].data(), kRec) == 0, "read %d: %d %d", order[j],
                         ok1, ok2);
        }
      },
      dort);
}

/* ---------------------------------------------------------------- the bare round trip */

/* Bytes through send, recv and read while counted (the sizes of a READ). */
bool g_zaehlen = false;
long g_gesendet = 0, g_empfangen = 0;

/* Reads or writes all n bytes; false at the end or an error. */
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
** a bytes; the request on a Unix stream socket, the answer through a pipe
** (answer_pipe) or on the socket. */
struct Bare {
  int out = -1, in = -1, pid = -1;
  size_t q = 0, a = 0;

  void start(size_t request, size_t answer, bool answer_pipe) {
    q = request;
    a = answer;
    int sv[2], p[2] = {-1, -1};
    bench::pruefen(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) == 0, "no Unix socket pair");
    bench::pruefen(!answer_pipe || pipe2(p, O_CLOEXEC) == 0, "no pipe");
    pid = fork();
    if (pid == 0) {
      close(sv[0]);
      if (p[0] >= 0) close(p[0]);
      const int reply = answer_pipe ? p[1] : sv[1];
      std::vector<char> request_bytes(q), answer_bytes(a, 'x');
      while (whole(sv[1], request_bytes.data(), q, false) && whole(reply, answer_bytes.data(), a, true)) {
      }
      _exit(0);
    }
    close(sv[1]);
    out = sv[0];
    in = sv[0];
    if (answer_pipe) {
      close(p[1]);
      in = p[0];
    }
  }
  /* n round trips */
  Messung phase(int n) {
    std::vector<char> answer(a), request(q, 'k');
    return messen(
        [&] {
          for (int i = 0; i < n; ++i) {
            answer[a - 1] = 0;
            bench::pruefen(whole(out, request.data(), q, true) && whole(in, answer.data(), a, false) &&
                               answer[a - 1] == 'x',
                           "the bare round trip %d did not come back whole", i);
          }
        },
        [&] { return laufzeit(pid); });
  }
  void stop() {
    close(out);
    if (in != out) close(in);
    int st = 0;
    waitpid(pid, &st, 0);
  }
};

/* ---------------------------------------------------------------- the server */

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

double server_laufzeit() { return laufzeit_mit_kindern(g_server_pid); }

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
  Messung phase(const std::vector<int>& order) {
    const std::vector<std::string> soll = records_in(order);
    std::vector<std::string> keys;
    for (const std::string& r : soll) keys.push_back(r.substr(0, kKey));
    const int backend = PQbackendPID(c);
    return messen(
        [&] {
          for (size_t j = 0; j < order.size(); ++j) {
            const std::string &r = soll[j], &k = keys[j];
            const int i = order[j];
            const char* werte[1] = {k.c_str()};
            PGresult* a = PQexecPrepared(c, "lesen", 1, werte, nullptr, nullptr, 0);
            const bool ok = PQresultStatus(a) == PGRES_TUPLES_OK && PQntuples(a) == 1 &&
                            r.compare(0, kKey, PQgetvalue(a, 0, 0)) == 0 &&
                            r.compare(kKey, std::string::npos, PQgetvalue(a, 0, 1)) == 0;
            PQclear(a);
            bench::pruefen(ok, "PostgreSQL's SELECT of record %d did not return it", i);
          }
        },
        [&] { return laufzeit(backend); });
  }
  ~Peer() {
    if (c) PQfinish(c);
  }
};
#endif

/* ---------------------------------------------------------------- figures and aims */

/* "<op> <path> <per second> <us wall> <us CPU> + <us CPU there> = <us CPU both>" */
void zeile(const char* op, const char* name, int records, const Reihe& z) {
  std::printf("%s %-6s %9.0f/s %7.2f us %7.2f us CPU", op, name, records / z.wand(), 1e6 * z.wand() / records,
              1e6 * z.hier() / records);
  if (z.dort_gibt_es && z.dort() >= 0)
    std::printf(" + %7.2f us CPU there = %7.2f us CPU", 1e6 * z.dort() / records, 1e6 * z.beide() / records);
  else if (z.dort_gibt_es)
    std::printf(" + ? us CPU there (/proc/PID/schedstat not readable)");
  std::printf("\n");
}

/* "<op> <path> <wall ratio>x <reference> (CPU <ratio>x)": the CPU of both
** sides where both are known. */
void verhaeltnis(const char* op, const char* name, const Reihe& z, const Reihe& ref, const char* refname) {
  const bool beide = z.beide() >= 0 && ref.beide() >= 0;
  std::printf("%s %-6s %6.2fx %s (CPU%s %.2fx)\n", op, name, z.wand() / ref.wand(), refname,
              beide ? " of both sides" : "", beide ? z.beide() / ref.beide() : z.hier() / ref.hier());
}

std::string format(const char* f, double a, double b = 0) {
  char t[160];
  std::snprintf(t, sizeof t, f, a, b);
  return t;
}

}  // namespace

/* The transport's send and recv and the reads of the answer pipe, counted
** while g_zaehlen is set: they tell the sizes of a READ's frames, taken
** over READs before the rounds. */
extern "C" ssize_t send(int fd, const void* p, size_t n, int flags) {
  const long r = syscall(SYS_sendto, fd, p, n, flags, nullptr, 0);
  if (g_zaehlen && r > 0) g_gesendet += r;
  return r;
}
extern "C" ssize_t recv(int fd, void* p, size_t n, int flags) {
  const long r = syscall(SYS_recvfrom, fd, p, n, flags, nullptr, nullptr);
  if (g_zaehlen && r > 0) g_empfangen += r;
  return r;
}
extern "C" ssize_t read(int fd, void* p, size_t n) {
  const long r = syscall(SYS_read, fd, p, n);
  if (g_zaehlen && r > 0) g_empfangen += r;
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
    write_phase(2, n, nullptr);
    std::vector<int> lesen;
    for (int i : order) {
      if (i < n) lesen.push_back(i);
    }
    g_zaehlen = true;
    read_phase(2, lesen, nullptr);
    g_zaehlen = false;
    close_file(2);
    const size_t q = static_cast<size_t>(g_gesendet / n), a = static_cast<size_t>(g_empfangen / n);
    bench::pruefen(q > kKey && a > kRec, "a READ sent %zu and got %zu bytes", q, a);
    std::printf("a READ over the Unix socket (frame version %d): %zu bytes sent, %zu bytes received%s\n", frames, q, a,
                frames >= 3 ? " through a pipe" : "");
    bare.start(q, a, frames >= 3);
  }

  /* paths 0..2 as kPaths; 3 the bare round trip, 4 PostgreSQL (reads only) */
  Reihe writes[3], reads[5];
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < wege; ++k) {
      const int idx = (k + r) % wege;
      if (idx == 3) {
        reads[3].add(bare.phase(records));
        continue;
      }
#ifdef ZOLM_BENCH_PQ
      if (idx == 4) {
        reads[4].add(peer.phase(order));
        continue;
      }
#endif
      const Path& p = kPaths[idx];
      const std::function<double()> dort = idx == 0 ? std::function<double()>() : server_laufzeit;
      open_file(p.file, "B" + std::to_string(r) + p.name);
      writes[idx].add(write_phase(p.file, records, dort));
      reads[idx].add(read_phase(p.file, order, dort));
      close_file(p.file);
    }
  }
  bare.stop();
  aufraeumen();

  std::printf("%d records of %d bytes, medians of %d rounds; CPU: this process (the client) + the other side "
              "(the server's processes, the bare child, PostgreSQL's backend)\n",
              records, kRec, rounds);
  for (int i = 0; i < 3; ++i) zeile("write", kPaths[i].name, records, writes[i]);
  for (int i = 1; i < 3; ++i) verhaeltnis("write", kPaths[i].name, writes[i], writes[0], "local");
  for (int i = 0; i < 3; ++i) zeile("read ", kPaths[i].name, records, reads[i]);
  zeile("read ", "bare", records, reads[3]);
  if (mit_pg) zeile("read ", "pg", records, reads[4]);
  for (int i = 1; i < 3; ++i) verhaeltnis("read ", kPaths[i].name, reads[i], reads[0], "local");
  verhaeltnis("read ", "unix", reads[1], reads[3], "the bare round trip");
  if (mit_pg) verhaeltnis("read ", "unix", reads[1], reads[4], "PostgreSQL's prepared SELECT");
  /* what a server with no work of its own would reach against PostgreSQL:
  ** the ceiling of the second aim on this machine at this load */
  if (mit_pg)
    std::printf("read  bare   %6.2fx as fast as PostgreSQL's prepared SELECT (a server that adds nothing)\n",
                reads[4].wand() / reads[3].wand());
#ifdef ZOLM_BENCH_PQ
  if (!mit_pg) std::printf("PostgreSQL: not compared (no server starts here: initdb and pg_ctl of PostgreSQL 13..17)\n");
#else
  std::printf("PostgreSQL: not compared (built without libpq)\n");
#endif

  bench::Ziele ziele;
  if (records < kAimRecords || rounds < kAimRounds)
    ziele.nicht_fuer = "the aims are for " + std::to_string(kAimRecords) + " records and " +
                       std::to_string(kAimRounds) + " rounds and more";
  const Reihe &unix_ = reads[1], &bare_ = reads[3], &pg = reads[4];
  ziele.ziel("READ over the Unix socket at most 1.5 times the bare round trip", unix_.wand() <= kAimBare * bare_.wand(),
             format("%.2f times", unix_.wand() / bare_.wand()));
  const char* gegen_pg = "READ over the Unix socket at least 2 times as fast as PostgreSQL's SELECT";
  const char* cpu_pg = "CPU per READ (client and server) below PostgreSQL's (client and backend)";
  if (mit_pg) {
    ziele.ziel(gegen_pg, kAimPg * unix_.wand() <= pg.wand(), format("%.2f times as fast", pg.wand() / unix_.wand()));
    if (unix_.beide() >= 0 && pg.beide() >= 0)
      ziele.ziel(cpu_pg, unix_.beide() < pg.beide(),
                 format("%.2f us against %.2f us", 1e6 * unix_.beide() / records, 1e6 * pg.beide() / records));
    else
      ziele.ohne(cpu_pg, "the processor time of a server process could not be read (/proc/PID/schedstat)");
  } else {
    ziele.ohne(gegen_pg, "PostgreSQL did not run");
    ziele.ohne(cpu_pg, "PostgreSQL did not run");
  }
  return ziele.urteil(
      "every write ended with 0, every read and SELECT returned its record, every bare answer came whole");
}
