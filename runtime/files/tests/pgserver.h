/*
** A PostgreSQL server of its own for the ODBC tests and benchmarks: a fresh
** cluster in a temporary folder, on a private port of the loopback address,
** stopped and removed again at the end. Every user logs in without a
** password except the user "geheim", who must give his (scram-sha-256):
** the tests of wrong passwords and passwords with special characters need
** one that is checked.
**
**     zpg::server().laeuft     // started at the first use in the process
**     zpg::server().verbindung // "DRIVER={PostgreSQL Unicode};Servername=..."
**
** The cluster runs as the user postgres when the test runs as root (the
** server refuses root). Nothing is left behind: the destructor stops the
** server and removes the folder, and a watcher does the same when the
** process was killed before.
*/
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/testsupport/deadline.h"

namespace zpg {

struct PgServer {
  std::string ordner, bin, verbindung, optionen;
  int port = 0;
  bool laeuft = false;

  /* extra: more options of the server ("-c name=value ...") */
  explicit PgServer(const std::string& extra = "") { starten(extra); }
  ~PgServer() { stoppen(); }
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  /* Stops the server as its administrator does (pg_ctl stop -m fast: every
  ** connection is ended) and starts it again on its port; whether it runs. */
  bool neu_starten() {
    if (!laeuft) return false;
    sh(als_benutzer(bin + "/pg_ctl -D " + ordner + "/daten -m fast -w stop") + " > /dev/null 2>&1");
    laeuft = sh(als_benutzer(bin + "/pg_ctl -D " + ordner + "/daten -l " + ordner + "/server.log -w -t " +
                             std::to_string(zolm_test::deadline_s(60)) + " -o \"" +
                             optionen + "\" start") +
                " > /dev/null 2>&1") == 0;
    return laeuft;
  }

  /* The connection string for another port (a server that is not there). */
  static std::string verbindung_zu(int port) {
    return "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + std::to_string(port) + ";Database=postgres";
  }

 private:
  static int sh(const std::string& befehl) { return std::system(befehl.c_str()); }
  std::string als_benutzer(const std::string& befehl) const {
    return geteuid() == 0 ? "runuser -u postgres -- " + befehl : befehl;
  }
  void starten(const std::string& extra) {
    namespace fs = std::filesystem;
    for (const char* v : {"17", "16", "15", "14", "13"}) {
      const std::string b = std::string("/usr/lib/postgresql/") + v + "/bin";
      if (fs::exists(b + "/initdb")) {
        bin = b;
        break;
      }
    }
    if (bin.empty()) return;
    char muster[] = "/tmp/zolm-pg-XXXXXX";
    if (!mkdtemp(muster)) return;
    ordner = muster;
    if (geteuid() == 0) {
      const passwd* pw = getpwnam("postgres");
      if (!pw || chown(ordner.c_str(), pw->pw_uid, pw->pw_gid) != 0) return;
    }
    const std::string daten = ordner + "/daten";
    if (sh(als_benutzer(bin + "/initdb -D " + daten + " -A trust -U zolm -E UTF8 --locale=C.UTF-8") + " > " + ordner +
           "/initdb.log 2>&1") != 0) {
      return;
    }
    /* the first matching line counts: "geheim" before everybody's trust */
    const std::string hba = daten + "/pg_hba.conf";
    std::stringstream alt;
    alt << std::ifstream(hba).rdbuf();
    std::ofstream(hba) << "host all geheim 127.0.0.1/32 scram-sha-256\n" << alt.str();
    /* A port of this process below the system's ephemeral ports (32768 on),
    ** where no outgoing connection holds it; one that another program
    ** holds after all (the server then ends at once) gives way to the next
    ** of a few others. pg_ctl waits until the server takes connections,
    ** long enough for a busy machine. */
    for (int versuch = 0; versuch < 5 && !laeuft; ++versuch) {
      port = 20000 + static_cast<int>((getpid() + versuch * 997) % 12000);
      optionen = "-p " + std::to_string(port) + " -k " + ordner + " -c listen_addresses=127.0.0.1 " + extra;
      laeuft = sh(als_benutzer(bin + "/pg_ctl -D " + daten + " -l " + ordner + "/server.log -w -t " +
                               std::to_string(zolm_test::deadline_s(60)) + " -o \"" + optionen + "\" start") +
                  " > /dev/null 2>&1") == 0;
    }
    if (!laeuft) return;
    verbindung = verbindung_zu(port);
    waechter_starten();
  }
  /* A process killed before its destructor ran (a timeout, a crash, a
  ** signal) would leave its server running: a watcher of its own session
  ** waits for the process to end and then stops the server and removes the
  ** folder. */
  void waechter_starten() const {
    const std::string stopp = als_benutzer(bin + "/pg_ctl -D " + ordner + "/daten -m immediate stop");
    sh("setsid sh -c 'while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done; " + stopp +
       "; rm -rf " + ordner + "' > /dev/null 2>&1 < /dev/null &");
  }
  void stoppen() {
    if (laeuft) sh(als_benutzer(bin + "/pg_ctl -D " + ordner + "/daten -m immediate stop") + " > /dev/null 2>&1");
    laeuft = false;
    if (!ordner.empty()) std::filesystem::remove_all(ordner);
    ordner.clear();
  }
};

/* The process's one server, started at its first use (a test that needs
** none starts none) and stopped at the end of the process. */
inline PgServer& server() {
  static PgServer s;
  return s;
}

}  // namespace zpg
