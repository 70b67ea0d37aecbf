/* zolm-server as the peer of a test: started with its data folder, socket
** and log where the test wants them, and stopped again (header only; the
** test's build names the server program in ZOLM_SERVER). */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "runtime/testsupport/deadline.h"

namespace ztest {

/* The seconds that the lock notice "<head> seit N Sek. Abbruch mit Esc." in
** text tells (head is "<holder> sperrt Datensatz in FILE"), or -1 when text
** has no such notice. The notice counts the seconds really waited, which on
** a busy machine can be one more than the attempts' count, so tests compare
** it with a lower bound. */
inline int lock_notice_seconds(const std::string& text, const std::string& head) {
  const std::string start = head + " seit ";
  size_t at = text.find(start);
  if (at == std::string::npos) return -1;
  at += start.size();
  size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const std::string tail = " Sek. Abbruch mit Esc.";
  if (end == at || text.compare(end, tail.size(), tail) != 0) return -1;
  return std::stoi(text.substr(at, end - at));
}

/* A port of the loopback address that the system has free now (for a
** server over TCP). */
inline int free_port() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&a), &n) != 0)
    a.sin_port = 0;
  close(probe);
  return ntohs(a.sin_port);
}

/* A file that only its owner may read (a secret), or one of another mode. */
inline void private_file(const std::string& path, const std::string& text, int mode = 0600) {
  std::filesystem::remove(path);
  std::ofstream(path) << text;
  chmod(path.c_str(), static_cast<mode_t>(mode));
}

class ServerPeer {
 public:
  ~ServerPeer() {
    stop();
    if (!short_folder_.empty()) std::filesystem::remove_all(short_folder_);
  }
  /* A socket path for a test's folder that fits a socket address: "s" in
  ** that folder, or, where a long temporary folder makes that too long for
  ** the address, "s" in a short folder of the peer's own under /tmp, removed
  ** with the peer. */
  std::string socket_path(const std::string& folder) {
    const std::string wanted = folder + "/s";
    if (wanted.size() < 100) return wanted;
    if (short_folder_.empty()) {
      char name[] = "/tmp/zolm-s-XXXXXX";
      if (mkdtemp(name) == nullptr) return wanted;
      short_folder_ = name;
    }
    return short_folder_ + "/s";
  }
  /* Starts the server and waits until it listens: it logs its start once
  ** the socket takes connections (the socket's file is there a moment
  ** earlier, when a connection is still refused). */
  void start(const std::string& data_dir, const std::string& socket, const std::string& log,
             const std::vector<std::string>& extra = {}) {
    win::remove_file(socket);
    const int before = starts_logged(log);
    std::vector<std::string> argv = {ZOLM_SERVER, "--dir", data_dir, "--unix", socket, "--log", log};
    argv.insert(argv.end(), extra.begin(), extra.end());
    pid_ = win::spawn_process(argv);
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(zolm_test::wait_until([&] { return starts_logged(log) > before; }, 10000))
        << "zolm-server did not start";
  }
  /* The server's main process killed at once (SIGKILL), as a crash would
  ** end it; its sessions are left to notice. */
  void kill_now() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int code = 0;
      win::wait_process(pid_, 10000, &code);
    }
    pid_ = 0;
  }
  int pid() const { return pid_; }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int code = 0;
      if (win::wait_process(pid_, zolm_test::deadline_ms(10000), &code) != 1) {
        kill(pid_, SIGKILL);
        win::wait_process(pid_, -1, &code);
      }
    }
    pid_ = 0;
  }

 private:
  /* The starts of a server that the log holds. */
  static int starts_logged(const std::string& log) {
    std::ifstream in(log);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find("server version") != std::string::npos;
    return n;
  }

  int pid_ = 0;
  std::string short_folder_;
};

}  // namespace ztest
