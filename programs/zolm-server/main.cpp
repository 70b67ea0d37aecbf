/*
** zolm-server: the database server of this system on the Zolmtree engine.
**
**   zolm-server [--dir DIR] [--unix PATH|NAME]... [--tcp [ADDRESS:]PORT]...
**               [--unix-mode MODE] [--max-sessions N] [--idle SECONDS]
**               [--secret FILE] [--version N] [--log FILE]
**               [--end-after N] [--cut-after N] [--fake-locks N[:HOLDER]]
**               [--fail LETTER:RESULT:DETAIL]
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
** "zolm-server --version" prints the system's version. The remaining
** switches make it a test peer: it answers another version (--version N),
** ends a session itself after N file requests (the client hears 1251) or
** cuts its connection at that request, answers the first N reads of every
** session as locked by HOLDER, or answers every request with one letter with
** a fixed result pair.
**
** This file also holds what the run time expects of a program (lock table,
** dBASE field table, end routine): a server session is one program on the
** files.
*/

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/srvdienst.h"
#include "platform/kernel.h"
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

/* The usage: on stdout when asked for with --help, else on stderr. */
void usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: zolm-server [--dir DIR] [--unix PATH|NAME]... [--tcp [ADDRESS:]PORT]... [--unix-mode MODE]\n"
               "                   [--max-sessions N] [--idle SECONDS] [--secret FILE] [--version N] [--log FILE]\n"
               "                   [--end-after N] [--cut-after N] [--fake-locks N[:HOLDER]] [--fail LETTER:RESULT:DETAIL]\n");
}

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

}  // namespace

int main(int argc, char** argv) {
  /* "--version" alone is the system's version; with a number it is the
  ** test switch below */
  if (win::version_asked(argc, argv)) return 0;
  /* a session that fills the file system gets the error, not its end */
  win::report_file_size_limit();
  rpc::ServerConfig cfg;
  zfile::ServerFaults faults;
  std::string dir, secret_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      usage(stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zolm-server: Angabe %s ohne Wert\n", a.c_str());
      usage();
      return 2;
    }
    const char* v = argv[++i];
    bool ok = true;
    if (a == "--dir") dir = v;
    else if (a == "--unix") cfg.unix_paths.push_back(std::strchr(v, '/') ? v : rpc::local_socket_path(v));
    else if (a == "--tcp") cfg.tcp.push_back(v);
    else if (a == "--unix-mode") ok = octal_mode(v, &cfg.unix_mode);
    else if (a == "--max-sessions") ok = number(v, 1, 4096, &cfg.max_sessions);
    else if (a == "--idle") ok = number(v, 0, 86400 * 365, &cfg.idle_seconds);
    else if (a == "--version") ok = number(v, 0, 1000000, &cfg.version);
    else if (a == "--log") cfg.log_path = v;
    else if (a == "--secret") secret_file = v;
    else if (a == "--end-after") ok = number(v, 0, 1 << 30, &cfg.end_after);
    else if (a == "--cut-after") ok = number(v, 0, 1 << 30, &cfg.cut_after);
    else if (a == "--fail") ok = fail_switch(v, &faults);
    else if (a == "--fake-locks") {
      std::string s = v;
      size_t c = s.find(':');
      faults.fake_holder = c == std::string::npos ? "?" : s.substr(c + 1);
      ok = number(s.substr(0, c).c_str(), 0, 1 << 30, &faults.fake_locks);
    } else {
      std::fprintf(stderr, "zolm-server: unbekannte Angabe %s\n", a.c_str());
      usage();
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "zolm-server: falsche Angabe %s %s\n", a.c_str(), v);
      usage();
      return 2;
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
