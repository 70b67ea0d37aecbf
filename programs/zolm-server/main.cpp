/*
** zolm-server: the database server of this system on the Zolmtree engine.
**
**   zolm-server [--dir DIR] [--unix PATH|NAME]... [--tcp [ADDRESS:]PORT]...
**               [--unix-mode MODE] [--max-sessions N] [--idle SECONDS]
**               [--secret FILE] [--log FILE]
**
** Serves the files of DIR (default: the current folder) to programs whose
** files name this server (SERVER statement: protocol sequence ncalrpc with
** the socket's name or path as endpoint, or ncacn_ip_tcp with the host and
** port). Without a socket switch it listens on the Unix socket named "zolm".
** TCP listens on the loopback address unless an address is given. With
** --secret every TCP connection must prove the secret of FILE (a file that
** only its owner may read); without it the server refuses to listen on an
** address beyond the loopback addresses.
**
** "zolm-server --version" prints the system's version, "--help" the usage.
** Switches the usage does not show make it a test peer: it answers another
** version (--test-version N), ends a session itself after N file requests
** (--end-after N: the client hears 1251) or cuts its connection at that
** request (--cut-after N), answers the first N reads of every session as
** locked by HOLDER (--fake-locks N[:HOLDER]), or answers every request with
** one letter with a fixed result pair (--fail LETTER:RESULT:DETAIL). They
** are long options like the others, so that a test starts the server as a
** user does; a user never needs them.
**
** A switch the server does not know, or one without its value, ends it at
** the start with "unbekannte Angabe ..." or "Angabe ... ohne Wert" and the
** usage, exit status 2.
**
** This file also holds what the run time expects of a program (lock table,
** dBASE field table, end routine): a server session is one program on the
** files.
*/

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/srvdienst.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "platform/rpc.h"
#include "zolm.h"

/* ---------------------------------------------------------------- the program's tables */

extern "C" {

int lotab_of[10000];
int lotab_fh[10000];
int lotab_lg[10000];
long lotab_sa[10000];
int lotab_user[10000];

static char g_dbnames[1024][21];
char* dbname[1024];
char dbtyp[1024];
int dblaenge[1024];
int dbnks[1024];
int zo_dblen = 1024;

int __db(int n) { return zfile::server_db(n); }

/* The size of the key buffers of the program's record statements. */
int zo_suchkeylen = 2069;

/* Nothing in the server ends the program through the file table. */
int __indcl(int type) { return 1; }

}  // extern "C"

namespace {

const char* const kUsage =
    "usage: zolm-server [--dir DIR] [--unix PATH|NAME]... [--tcp [ADDRESS:]PORT]... [--unix-mode MODE]\n"
    "                   [--max-sessions N] [--idle SECONDS] [--secret FILE] [--log FILE]\n";

enum {
  kDir = 1, kUnix, kTcp, kUnixMode, kMaxSessions, kIdle, kSecret, kLog,
  /* the test peer's switches, which the usage does not show */
  kTestVersion, kEndAfter, kCutAfter, kFakeLocks, kFail
};

const win::Option kOptions[] = {{"dir", 0, true, kDir},
                                {"unix", 0, true, kUnix},
                                {"tcp", 0, true, kTcp},
                                {"unix-mode", 0, true, kUnixMode},
                                {"max-sessions", 0, true, kMaxSessions},
                                {"idle", 0, true, kIdle},
                                {"secret", 0, true, kSecret},
                                {"log", 0, true, kLog},
                                {"test-version", 0, true, kTestVersion},
                                {"end-after", 0, true, kEndAfter},
                                {"cut-after", 0, true, kCutAfter},
                                {"fake-locks", 0, true, kFakeLocks},
                                {"fail", 0, true, kFail},
                                {"help", 0, false, win::kOptHelp},
                                {"version", 0, false, win::kOptVersion},
                                {}};

const win::CommandLine kLine = {.program = "zolm-server", .usage = kUsage, .options = kOptions, .german = true};

bool number(const char* s, long lo, long hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

/* Access bits in octal, 0..0777: the whole text or nothing. */
bool octal_mode(const char* s, int* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 8);
  if (!*s || *s == '-' || *s == '+' || *end || v < 0 || v > 0777) return false;
  *out = static_cast<int>(v);
  return true;
}

bool fail_switch(const std::string& v, zfile::ServerFaults* f) {
  size_t a = v.find(':'), b = a == std::string::npos ? a : v.find(':', a + 1);
  if (a != 1 || b == std::string::npos) return false;
  f->fail_op = v[0];
  return number(v.substr(2, b - 2).c_str(), -100000, 100000, &f->fail1) &&
         number(v.substr(b + 1).c_str(), -100000, 100000, &f->fail2);
}

void ready() {
  std::fprintf(stderr, "zolm-server: bereit\n");
  std::fflush(stderr);
}

/* The server: the command line read, then serving until SIGTERM. */
int serve(int argc, char** argv) {
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(kLine, argc, argv, &args); end != win::kGoOn) return end;
  /* a session that fills the file system gets the error, not its end */
  win::report_file_size_limit();
  rpc::ServerConfig cfg;
  zfile::ServerFaults faults;
  std::string dir, secret_file;
  for (const win::Argument& a : args) {
    const char* v = a.value.c_str();
    bool ok = true;
    switch (a.key) {
      case kDir: dir = v; break;
      case kUnix: cfg.unix_paths.push_back(std::strchr(v, '/') ? v : rpc::local_socket_path(v)); break;
      case kTcp: cfg.tcp.push_back(v); break;
      case kUnixMode: ok = octal_mode(v, &cfg.unix_mode); break;
      case kMaxSessions: ok = number(v, 1, 4096, &cfg.max_sessions); break;
      case kIdle: ok = number(v, 0, 86400 * 365, &cfg.idle_seconds); break;
      case kTestVersion: ok = number(v, 0, 1000000, &cfg.version); break;
      case kLog: cfg.log_path = v; break;
      case kSecret: secret_file = v; break;
      case kEndAfter: ok = number(v, 0, 1 << 30, &cfg.end_after); break;
      case kCutAfter: ok = number(v, 0, 1 << 30, &cfg.cut_after); break;
      case kFail: ok = fail_switch(v, &faults); break;
      case kFakeLocks: {
        const std::string f = v;
        const size_t c = f.find(':');
        faults.fake_holder = c == std::string::npos ? "?" : f.substr(c + 1);
        ok = number(f.substr(0, c).c_str(), 0, 1 << 30, &faults.fake_locks);
        break;
      }
      case win::kOptEnd:
        break;
      default:
        /* an operand: the server takes none */
        return win::usage_error(kLine, win::unknown_argument(kLine, a.value));
    }
    if (!ok) {
      const char* name = "";
      for (const win::Option* o = kOptions; o->name; ++o)
        if (o->key == a.key) name = o->name;
      return win::usage_error(kLine, std::string("falsche Angabe --") + name + " " + a.value);
    }
  }
  if (!secret_file.empty()) {
    std::string why;
    if (!rpc::read_secret_file(secret_file, &cfg.secret, &why)) {
      std::fprintf(stderr, "zolm-server: %s\n", why.c_str());
      return 1;
    }
  }
  /* names relative to the folder of the start, before the data folder */
  const std::string cwd = win::current_directory();
  const std::string here = cwd.empty() ? std::string() : win::native_path(cwd) + "/";
  if (!cfg.log_path.empty() && cfg.log_path[0] != '/') cfg.log_path = here + cfg.log_path;
  for (std::string& u : cfg.unix_paths) {
    if (u[0] != '/') u = here + u;
  }
  if (!dir.empty() && win::change_directory(win::oem_path(dir)) != 0) {
    std::fprintf(stderr, "zolm-server: Ordner %s fehlt\n", dir.c_str());
    return 1;
  }
  /* a link in the data folder never hands out a file outside it */
  win::confine_relative_paths();
  if (cfg.unix_paths.empty() && cfg.tcp.empty()) cfg.unix_paths.push_back(rpc::local_socket_path("zolm"));
  for (int i = 0; i < 1024; ++i) dbname[i] = g_dbnames[i];
  lotabmax = 9999;
  lotabakt = -1;
  for (int i = 0; i <= lotabmax; ++i) lotab_fh[i] = -1;
  return rpc::serve(cfg, zfile::file_service(faults), ready);
}

}  // namespace

/* The output (--help, --version) is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(serve(argc, argv)); }
