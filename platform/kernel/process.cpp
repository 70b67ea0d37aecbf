/*
** Processes, time, memory, environment and system information.
**
** Programs are started with posix_spawn, never through a shell; waiting uses
** a pidfd so that a wait with a time limit sleeps in poll() instead of
** polling the child.
*/
#include "platform/kernel.h"

#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <atomic>

extern char** environ;

namespace win {
namespace {

int status_to_exit_code(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

/* Reaps pid without blocking: 1 ended, 0 running, -1 error. */
int try_reap(int pid, int* exit_code) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (r == 0) return 0;
  if (exit_code) *exit_code = status_to_exit_code(status);
  return 1;
}

}  // namespace

int spawn_process(const std::vector<std::string>& argv, const SpawnOptions& opts) {
  if (argv.empty()) {
    errno = EINVAL;
    return -1;
  }
  std::vector<std::string> args;
  for (const auto& a : argv) args.push_back(oem_to_utf8(a));
  args[0] = native_path(argv[0]);
  std::vector<char*> cargs;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool replaced = false;
    for (const auto& s : opts.env_set) {
      size_t eq = s.find('=');
      if (eq != std::string::npos && entry.substr(0, eq + 1) == std::string_view(s).substr(0, eq + 1)) {
        replaced = true;
        break;
      }
    }
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& s : opts.env_set) env.push_back(oem_to_utf8(s));
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string cwd = opts.cwd.empty() ? std::string() : native_path(opts.cwd);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  if (opts.stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, opts.stderr_fd, 2);
  pid_t pid = -1;
  int rc = opts.search_path ? posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data())
                            : posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  return pid;
}

int wait_process(int pid, int timeout_ms, int* exit_code) {
  int r = try_reap(pid, exit_code);
  if (r != 0 || timeout_ms == 0) return r;
  int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pfd < 0) {
    /* No pidfd: fall back to short sleeps. */
    uint64_t end = tick_count_ms() + static_cast<uint64_t>(timeout_ms);
    for (;;) {
      sleep_ms(10);
      r = try_reap(pid, exit_code);
      if (r != 0) return r;
      if (timeout_ms > 0 && tick_count_ms() >= end) return 0;
    }
  }
  uint64_t end = tick_count_ms() + static_cast<uint64_t>(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    int wait_for = -1;
    if (timeout_ms >= 0) {
      uint64_t now = tick_count_ms();
      wait_for = now >= end ? 0 : static_cast<int>(end - now);
    }
    struct pollfd p {pfd, POLLIN, 0};
    int pr = ::poll(&p, 1, wait_for);
    if (pr < 0 && errno == EINTR) continue;
    r = try_reap(pid, exit_code);
    if (r != 0 || pr == 0) break;
  }
  ::close(pfd);
  return r;
}

bool process_running(int pid) {
  if (pid > 0 && ::kill(pid, 0) == 0) return true;
  set_last_error(pid > 0 ? error_number(errno) : ERR_SRCH);
  return false;
}

int process_descriptor(int pid) {
  if (pid <= 0) return -1;
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int reap_process(int pid, int* exit_code) { return pid > 0 ? try_reap(pid, exit_code) : -1; }

int current_process_id() { return static_cast<int>(::getpid()); }

int parent_process_id() { return static_cast<int>(::getppid()); }

bool is_executable(std::string_view path) { return ::access(native_path(path).c_str(), X_OK) == 0; }

std::string module_file_name() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  return oem_path(buf);
}

void report_file_size_limit() { ::signal(SIGXFSZ, SIG_IGN); }

/* ---------------------------------------------------------------- time */

uint64_t monotonic_ns() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t tick_count_ms() { return monotonic_ns() / 1000000u; }

void sleep_ms(unsigned ms) {
  struct timespec ts {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

/* ---------------------------------------------------------------- memory */

namespace {

/* A huge page of the system (x86-64, and the common size elsewhere). */
constexpr size_t kGrosseSeite = size_t{2} << 20;

/* The bytes present_memory maps for n: from 1 MB on, whole huge pages. */
size_t present_laenge(size_t n) {
  return n >= kGrosseSeite / 2 ? (n + kGrosseSeite - 1) & ~(kGrosseSeite - 1) : n;
}

/* len bytes (whole huge pages) at a huge-page boundary, asked to be huge
** pages and made present; null when the system has no such memory. A
** first touch of each 4 KB page costs a fault, which on a virtual machine
** costs many times the writing of the page: a fresh window surface of
** 3 MB took longer to paint once than the rest of a program's start. */
void* grosse_seiten(size_t len) {
  void* roh = ::mmap(nullptr, len + kGrosseSeite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (roh == MAP_FAILED) return nullptr;
  const uintptr_t anfang = reinterpret_cast<uintptr_t>(roh);
  const uintptr_t p = (anfang + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  /* the bytes before the boundary, and the rest (never none) behind len */
  if (p > anfang) ::munmap(roh, p - anfang);
  ::munmap(reinterpret_cast<void*>(p + len), anfang + kGrosseSeite - p);
  void* m = reinterpret_cast<void*>(p);
  advise_huge_pages(m, len);
#ifdef MADV_POPULATE_WRITE
  if (::madvise(m, len, MADV_POPULATE_WRITE) == 0) return m;
#endif
  /* (a system before MADV_POPULATE_WRITE: one write to each page) */
  for (size_t i = 0; i < len; i += 4096) static_cast<volatile char*>(m)[i] = 0;
  return m;
}

}  // namespace

void* present_memory(size_t n) {
  if (n == 0) return nullptr;
  const size_t len = present_laenge(n);
  if (len != n) {
    if (void* m = grosse_seiten(len)) return m;
  }
  void* p = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (p == MAP_FAILED) {
    set_last_error(error_number(errno));
    return nullptr;
  }
  return p;
}

void free_present_memory(void* p, size_t n) {
  if (p && n) ::munmap(p, present_laenge(n));
}

time_t wall_time() { return ::time(nullptr); }

std::tm local_time(time_t t) {
  std::tm tm {};
  ::localtime_r(&t, &tm);
  return tm;
}

/* ---------------------------------------------------------------- environment */

namespace {
/* The environment as the process found it, taken before main runs. */
std::vector<std::string>& start_environment() {
  static std::vector<std::string> v;
  return v;
}
__attribute__((constructor)) void take_start_environment() {
  for (char** e = environ; e && *e; ++e) start_environment().emplace_back(*e);
}
}  // namespace

std::vector<std::string> environment_changes() {
  std::vector<std::string> out;
  const auto& at_start = start_environment();
  for (char** e = environ; e && *e; ++e) {
    if (std::find(at_start.begin(), at_start.end(), *e) == at_start.end()) out.push_back(utf8_to_oem(*e));
  }
  return out;
}

std::optional<std::string> get_env(std::string_view name) {
  const char* v = std::getenv(oem_to_utf8(name).c_str());
  if (!v) return std::nullopt;
  return utf8_to_oem(v);
}

int set_env(std::string_view name, std::string_view value) {
  return ::setenv(oem_to_utf8(name).c_str(), oem_to_utf8(value).c_str(), 1);
}

int unset_env(std::string_view name) { return ::unsetenv(oem_to_utf8(name).c_str()); }

/* ---------------------------------------------------------------- system */

std::string user_name() {
  if (struct passwd* pw = ::getpwuid(::geteuid())) return utf8_to_oem(pw->pw_name);
  if (const char* u = std::getenv("USER")) return utf8_to_oem(u);
  return {};
}

/* The short host name in capitals, as the original platform's computer
** names are. */
std::string computer_name() {
  char buf[256] = {0};
  if (::gethostname(buf, sizeof buf - 1) != 0) return {};
  std::string name(buf);
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return utf8_to_oem(name);
}

OsVersion os_version() { return OsVersion{2, 5, 1}; }

uint64_t physical_memory_bytes() {
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) : 0;
}

namespace {
std::atomic<long> g_beeps{0};
}

long beeps() { return g_beeps.load(); }

void message_beep() {
  ++g_beeps;
  if (::isatty(2)) {
    ssize_t r = ::write(2, "\a", 1);
    (void)r;
  }
}

}  // namespace win
