/*
** What the tests of the small programs share: a folder per test in which
** the programs run headless, each with its own script, and whose
** "xdg/zolm" is their channel folder (XDG_RUNTIME_DIR), so that the
** programs of one test see each other and nothing else; waiting for a
** file or a process with a generous limit; and program messages written
** straight into a program's socket, from a process of its own (forked,
** optionally as another user), as a foreign program would send them.
*/
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel.h"
#include "runtime/testsupport/deadline.h"

namespace zolm_peers {

/* A new folder for a test, with its private channel folder's parent. */
inline std::string new_folder(const char* name) {
  std::string tmpl = std::string("/tmp/zolm-") + name + "-XXXXXX";
  std::vector<char> b(tmpl.begin(), tmpl.end());
  b.push_back(0);
  std::string dir = mkdtemp(b.data());
  std::filesystem::create_directory(dir + "/xdg");
  std::filesystem::permissions(dir + "/xdg", std::filesystem::perms::owner_all);
  return dir;
}

inline std::string channel_folder(const std::string& dir) { return dir + "/xdg/zolm"; }

/* The socket of a program's channel: its window class and process. */
inline std::string socket_of(const std::string& dir, const std::string& cls, int pid) {
  return channel_folder(dir) + "/" + cls + "." + std::to_string(pid);
}

/* Starts a program headless in dir with the script dir/<script> (none
** when empty); more "NAME=value" settings in env. The process id, or -1. */
inline int start(const std::string& program, const std::string& dir, const std::string& script,
                 const std::vector<std::string>& env = {}) {
  win::SpawnOptions o;
  o.cwd = dir;
  o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SNAPSHOTS=" + dir, zolm_test::script_timeout(120),
               "XDG_RUNTIME_DIR=" + dir + "/xdg", "ZOLM_SCRIPT=" + (script.empty() ? "" : dir + "/" + script)};
  o.env_set.insert(o.env_set.end(), env.begin(), env.end());
  return win::spawn_process({program}, o);
}

/* Polls until the condition holds, at most ms milliseconds (by default a
** generous deadline, testsupport/deadline.h). */
inline bool wait_until(const std::function<bool()>& holds, int ms = zolm_test::deadline_ms(90000)) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

/* The exit code of a started program, waiting at most ms; -1 when it does
** not end (it is killed then). */
inline int finish(int pid, int ms = zolm_test::deadline_ms(150000)) {
  int code = -1;
  if (pid <= 0) return -1;
  if (win::wait_process(pid, ms, &code) != 1) {
    ::kill(pid, SIGKILL);
    win::wait_process(pid, -1, &code);
    return -1;
  }
  return code;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* A program message block: sender, target, text, value. */
inline std::string message_block(const std::string& sender, const std::string& target, const std::string& text,
                                 int32_t value) {
  std::string b(1048, '\0');
  std::memcpy(&b[0], sender.data(), std::min<size_t>(sender.size(), 8));
  std::memcpy(&b[9], target.data(), std::min<size_t>(target.size(), 8));
  std::memcpy(&b[18], text.data(), std::min<size_t>(text.size(), 1023));
  for (int i = 0; i < 4; ++i) b[1044 + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return b;
}

/* Writes one program message into the socket from a child process (as the
** user as_user when not 0) and returns the low byte of the answer: 255 no
** answer, 254 no connection, 253 the user could not be taken on, 252
** the bytes could not be written. */
inline int send_from_child(const std::string& path, const std::string& block, uid_t as_user = 0) {
  pid_t pid = fork();
  if (pid == 0) {
    if (as_user && setuid(as_user) != 0) _exit(253);
    signal(SIGPIPE, SIG_IGN);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(254);
    std::string frame = "ZMC1";
    auto le32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) frame += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le32(1);
    le32(static_cast<uint32_t>(block.size()));
    le32(static_cast<uint32_t>(getpid()));
    frame += std::string("\0\0", 2);
    frame += block;
    /* A receiver that refuses may close before the bytes are written:
    ** that is no answer. */
    if (::write(fd, frame.data(), frame.size()) < 0 && errno != EPIPE && errno != ECONNRESET) _exit(252);
    shutdown(fd, SHUT_WR);
    unsigned char answer[4];
    size_t got = 0;
    while (got < 4) {
      ssize_t n = ::read(fd, answer + got, 4 - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    _exit(got == 4 ? answer[0] : 255);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zolm_peers
