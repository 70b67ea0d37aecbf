/*
** bench-server: READ and WRITE through zolm-server against the same
** operations on a local file, in one run on one machine.
**
**     bench-server [--records N] [--rounds R] [--server PATH]
**
** Each round writes N records (96 bytes, a 28-byte primary key) into a new
** file and reads N of them back in random order by key, once on a local
** file, once on a file of the server over its Unix socket and once over
** TCP on the loopback address; the three run in turn, their order rotating
** from round to round. The operations are the file layer's WRITE and READ
** of one record each (the functions a program's file table holds), in
** single-user mode with the buffered-write switch as programs have it:
** nothing is batched beyond what the file layer itself does. Figures, one
** line each, the median of the rounds:
**     <operation> <path> <records per second> [<times slower than local>]
** The server is build/bin/zolm-server beside this program unless --server
** names another one.
*/
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/tests/testprogram.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

constexpr int kRec = 96, kKey = 28;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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
  if (ok1 != 0) {
    std::fprintf(stderr, "bench-server: open %s: %d %d\n", name.c_str(), ok1, ok2);
    return false;
  }
  datopen[n] = 1;
  return true;
}

void close_file(int n) {
  __iclose(n);
  datopen[n] = 0;
}

/* Records per second of n writes resp. reads on file f. */
double write_phase(int f, int n) {
  std::vector<char> rec(kRec + 1), key(kKey + 1);
  double t = now();
  for (int i = 0; i < n; ++i) {
    std::string r = record_of(i), k = key_of(i);
    std::memcpy(rec.data(), r.c_str(), kRec + 1);
    std::memcpy(key.data(), k.c_str(), kKey + 1);
    __ewrite(f, rec.data(), key.data());
    if (ok1 != 0) {
      std::fprintf(stderr, "bench-server: write %d: %d %d\n", i, ok1, ok2);
      return 0;
    }
  }
  return n / (now() - t);
}

double read_phase(int f, const std::vector<int>& order) {
  std::vector<char> rec(kRec + 1), key(kKey + 1), ret(static_cast<size_t>(zo_suchkeylen));
  double t = now();
  for (int i : order) {
    std::string k = key_of(i);
    std::memcpy(key.data(), k.c_str(), kKey + 1);
    __eread(0, f, rec.data(), 0, key.data(), ret.data());
    if (ok1 != 0 || std::memcmp(rec.data(), record_of(i).data(), kRec) != 0) {
      std::fprintf(stderr, "bench-server: read %d: %d %d\n", i, ok1, ok2);
      return 0;
    }
  }
  return order.size() / (now() - t);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int records = 20000, rounds = 5;
  std::string server = std::filesystem::path(win::module_file_name()).parent_path() / "zolm-server";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--records") records = std::max(100, std::atoi(argv[i + 1]));
    else if (a == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--server") server = argv[i + 1];
  }
  char tmpl[] = "/tmp/zolm-bench-server-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  std::filesystem::create_directories(dir + "/lokal");
  std::filesystem::create_directories(dir + "/srv");
  const std::string sock = dir + "/s";
  const std::string port = std::to_string(30000 + getpid() % 20000);
  int pid = win::spawn_process({server, "--dir", dir + "/srv", "--unix", sock, "--tcp", "127.0.0.1:" + port});
  if (pid <= 0) {
    std::fprintf(stderr, "bench-server: %s does not start\n", server.c_str());
    return 1;
  }
  for (int i = 0; i < 500 && !std::filesystem::exists(sock); ++i) usleep(10000);
  usleep(100000);

  zolm_test_program_init(1000);
  __dateien_init();
  zfile::dateien_anmelden();
  __ipath(1, 1, (dir + "/lokal").c_str(), 0);
  __iserver(2, const_cast<char*>("ncalrpc"), const_cast<char*>(""), const_cast<char*>(sock.c_str()), 0);
  __iserver(3, const_cast<char*>("ncacn_ip_tcp"), const_cast<char*>("127.0.0.1"), const_cast<char*>(port.c_str()), 0);

  std::vector<int> order(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(42));

  std::vector<double> writes[3], reads[3];
  bool ok = true;
  for (int r = 0; r < rounds && ok; ++r) {
    for (int k = 0; k < 3 && ok; ++k) {
      const Path& p = kPaths[(k + r) % 3];
      int idx = (k + r) % 3;
      ok = open_file(p.file, "B" + std::to_string(r) + p.name);
      if (!ok) break;
      writes[idx].push_back(write_phase(p.file, records));
      reads[idx].push_back(read_phase(p.file, order));
      close_file(p.file);
    }
  }
  kill(pid, SIGTERM);
  int code = 0;
  win::wait_process(pid, 10000, &code);
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  const double w0 = median(writes[0]), r0 = median(reads[0]);
  for (int i = 0; i < 3; ++i) {
    double w = median(writes[i]), rd = median(reads[i]);
    if (i == 0) {
      std::printf("write %s %.0f\nread %s %.0f\n", kPaths[i].name, w, kPaths[i].name, rd);
    } else {
      std::printf("write %s %.0f %.2fx\nread %s %.0f %.2fx\n", kPaths[i].name, w, w0 / w, kPaths[i].name, rd, r0 / rd);
    }
  }
  return 0;
}
