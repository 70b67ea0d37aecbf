/*
** Servers of Debian's packages for the tests of FTP and mail, started by a
** test on free ports of the loopback address and ended with it:
**
**   FtpServer    python3-pyftpdlib: one user in a folder
**   FtpsServer   vsftpd: anonymous downloads of a folder over explicit TLS
**                only (and no MLSD, as vsftpd has none)
**   SmtpSink     python3-aiosmtpd: keeps every mail as N.eml and N.env in
**                a folder (and delivers it into a maildir for IMAP), with or
**                without a login
**   ImapServer   dovecot: one user whose maildir the test fills
**
** Each start() returns "" when the server runs, else why it does not (the
** package is missing): the tests then skip with that text. A server that
** is there is waited for as long as a busy machine needs to start it
** (testsupport/deadline.h), so that a slow start is no reason to skip. scripts/
** install-deps installs the packages, so that make test runs them all.
** Debian's Python modules are those of /usr/bin/python3 (a python3 earlier
** on PATH may be another installation without them).
*/
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "runtime/testsupport/deadline.h"

namespace zcomm_test {

inline const char kPython[] = "/usr/bin/python3";

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* Whether /usr/bin/python3 has the module. */
inline bool python_has(const std::string& module) {
  win::SpawnOptions o;
  o.search_path = false;
  int pid = win::spawn_process({kPython, "-c", "import " + module}, o);
  int code = -1;
  return pid > 0 && win::wait_process(pid, zolm_test::deadline_ms(20000), &code) == 1 && code == 0;
}

/* A started process that is ended (and reaped) with the object. */
struct Process {
  int pid = -1;
  ~Process() { stop(); }
  void stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int code;
    if (win::wait_process(pid, zolm_test::deadline_ms(10000), &code) != 1) {
      ::kill(pid, SIGKILL);
      win::wait_process(pid, -1, &code);
    }
    pid = -1;
  }
};

/* Waits for the port file a server writes once it listens (0: the server
** ended, or never wrote it). The file is written whole before it is
** renamed into place. */
inline int wait_for_port(const std::string& file, const Process& p) {
  int port = 0;
  zolm_test::wait_until(
      [&] {
        int code;
        if (std::filesystem::exists(file)) port = std::atoi(slurp(file).c_str());
        return port > 0 || win::reap_process(p.pid, &code) == 1;
      },
      15000);
  return port;
}

struct FtpServer {
  Process process;
  int port = 0;
  /* root: the folder it serves; without_mlsd: a server that does not
  ** know MLSD. */
  std::string start(const std::string& root, const std::string& user, const std::string& password,
                    const std::string& portfile, bool without_mlsd = false) {
    if (!python_has("pyftpdlib")) return "python3-pyftpdlib is not installed (scripts/install-deps)";
    std::vector<std::string> argv = {kPython, ZOLM_SOURCE_DIR "/runtime/comm/tests/testdata/ftpserver.py", root,
                                     user, password, portfile};
    win::SpawnOptions o;
    o.search_path = false;
    if (without_mlsd) o.env_set = {"ZOLM_TEST_NO_MLSD=1"};
    process.pid = win::spawn_process(argv, o);
    port = process.pid > 0 ? wait_for_port(portfile, process) : 0;
    return port > 0 ? "" : "the FTP server did not start";
  }
};

/* A self-signed certificate for 127.0.0.1 (cert.pem, key.pem in dir):
** "" or why not. */
inline std::string make_certificate(const std::string& dir) {
  win::SpawnOptions o;
  int pid = win::spawn_process({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", dir + "/key.pem",
                                "-out", dir + "/cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                "subjectAltName=IP:127.0.0.1"},
                               o);
  int code = -1;
  if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(60000), &code) != 1 || code != 0)
    return "openssl made no certificate (scripts/install-deps)";
  return "";
}

struct SmtpSink {
  Process process;
  int port = 0;
  /* tls: "CERT:KEY", the sink then demands STARTTLS */
  std::string start(const std::string& outdir, const std::string& portfile, const std::string& maildir = "-",
                    const std::string& user = "", const std::string& password = "", const std::string& tls = "") {
    if (!python_has("aiosmtpd")) return "python3-aiosmtpd is not installed (scripts/install-deps)";
    std::vector<std::string> argv = {kPython, ZOLM_SOURCE_DIR "/runtime/comm/tests/testdata/smtpsink.py", outdir,
                                     portfile, maildir};
    if (!user.empty()) {
      argv.push_back(user);
      argv.push_back(password);
    }
    win::SpawnOptions o;
    o.search_path = false;
    if (!tls.empty()) o.env_set = {"ZOLM_TEST_TLS=" + tls};
    process.pid = win::spawn_process(argv, o);
    port = process.pid > 0 ? wait_for_port(portfile, process) : 0;
    return port > 0 ? "" : "the SMTP sink did not start";
  }
};

/* Whether a server takes connections on the port of the loopback address. */
inline bool listens(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return up;
}

/* A free port of the loopback address (for a server that cannot report
** the port it took). */
inline int free_port() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

/* vsftpd serving the folder root (which must not be writable for
** others) to anonymous users, who must log in and move data over TLS with
** the certificate of make_certificate(dir). */
struct FtpsServer {
  Process process;
  int port = 0;
  std::string start(const std::string& dir, const std::string& root) {
    if (!std::filesystem::exists("/usr/sbin/vsftpd")) return "vsftpd is not installed (scripts/install-deps)";
    port = free_port();
    std::ofstream(dir + "/vsftpd.conf")
        << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << port
        << "\nbackground=NO\nanonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\nanon_root=" << root
        << "\nssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
        << "require_ssl_reuse=NO\nrsa_cert_file=" << dir << "/cert.pem\nrsa_private_key_file=" << dir
        << "/key.pem\npasv_enable=YES\npasv_address=127.0.0.1\nseccomp_sandbox=NO\nxferlog_enable=NO\n"
        << "secure_chroot_dir=" << dir << "/empty\n" << (::geteuid() == 0 ? "" : "run_as_launching_user=YES\n");
    std::filesystem::create_directories(dir + "/empty");
    ::chmod((dir + "/empty").c_str(), 0555);
    win::SpawnOptions o;
    o.search_path = false;
    process.pid = win::spawn_process({"/usr/sbin/vsftpd", dir + "/vsftpd.conf"}, o);
    bool up = false;
    if (process.pid > 0)
      zolm_test::wait_until(
          [&] {
            int code;
            return (up = listens(port)) || win::reap_process(process.pid, &code) == 1;
          },
          5000);
    if (up) return "";
    process.stop();
    return "vsftpd did not start";
  }
};

/* dovecot for one user (password "geheim" unless told), its maildir under
** dir/home/<user>/Maildir (folders open to all: the mail processes run as
** the dovecot user when the test runs as root). */
struct ImapServer {
  std::string dir, maildir, run; /* run: dovecot's sockets, on a short path */
  int port = 0;
  bool running = false;
  std::string start(const std::string& folder, const std::string& user, const std::string& password) {
    if (!std::filesystem::exists("/usr/sbin/dovecot")) return "dovecot-imapd is not installed (scripts/install-deps)";
    dir = folder;
    maildir = dir + "/home/" + user + "/Maildir";
    for (const char* sub : {"/new", "/cur", "/tmp"}) std::filesystem::create_directories(maildir + sub);
    for (std::string p = maildir + "/new";; p = std::filesystem::path(p).parent_path().string()) {
      ::chmod(p.c_str(), 0777);
      if (p == dir) break;
    }
    for (const char* sub : {"/cur", "/tmp"}) ::chmod((maildir + sub).c_str(), 0777);
    std::ofstream(dir + "/passwd") << user << ":{PLAIN}" << password << "\n";
    const passwd* me = getpwuid(::geteuid());
    const bool root = ::geteuid() == 0;
    const std::string name = me ? me->pw_name : "root";
    const std::string internal = root ? "dovecot" : name, login = root ? "dovenull" : name;
    port = free_port();
    char short_dir[] = "/tmp/zdvXXXXXX";
    if (!::mkdtemp(short_dir)) return "no folder for dovecot's sockets";
    run = short_dir;
    ::chmod(run.c_str(), 0755);
    std::ofstream(dir + "/dovecot.conf")
        << "base_dir = " << run << "\nstate_dir = " << run << "\nlog_path = " << dir << "/dovecot.log\n"
        << "protocols = imap\nlisten = 127.0.0.1\nssl = no\ndisable_plaintext_auth = no\n"
        << "auth_mechanisms = plain login\nauth_failure_delay = 0\nfirst_valid_uid = 0\n"
        << "default_internal_user = " << internal << "\ndefault_login_user = " << login << "\n"
        << "mail_location = maildir:" << dir << "/home/%u/Maildir\n"
        << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << dir << "/passwd\n}\n"
        << "userdb {\n  driver = static\n  args = uid=" << internal << " gid=" << internal << " home=" << dir
        << "/home/%u\n}\n"
        << "service imap-login {\n  chroot =\n  inet_listener imap {\n    address = 127.0.0.1\n    port = " << port
        << "\n  }\n  inet_listener imaps {\n    port = 0\n  }\n}\nservice anvil {\n  chroot =\n}\n";
    ::chmod(dir.c_str(), 0755);
    win::SpawnOptions o;
    o.search_path = false;
    int pid = win::spawn_process({"/usr/sbin/dovecot", "-c", dir + "/dovecot.conf"}, o);
    int code = -1;
    running = true;
    if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(20000), &code) != 1 || code != 0)
      return "dovecot did not start: " + slurp(dir + "/dovecot.log");
    /* it listens once its master has forked its services */
    if (zolm_test::wait_until([&] { return listens(port); }, 5000)) return "";
    return "dovecot does not listen: " + slurp(dir + "/dovecot.log");
  }
  /* A message into the inbox, as a mail server delivers it. */
  void deliver(const std::string& name, const std::string& message) const {
    std::string tmp = maildir + "/tmp/" + name;
    std::ofstream(tmp, std::ios::binary) << message;
    ::chmod(tmp.c_str(), 0666);
    std::filesystem::rename(tmp, maildir + "/new/" + name);
  }
  ~ImapServer() {
    if (!running) return;
    int pid = std::atoi(slurp(run + "/master.pid").c_str());
    if (pid > 0) ::kill(pid, SIGTERM);
    if (pid > 0) zolm_test::wait_until([&] { return ::kill(pid, 0) != 0; }, 10000);
    std::filesystem::remove_all(run);
  }
};

}  // namespace zcomm_test
