/*
** The client's file that the database server writes through callback 1.
**
** The server names the file, so the name is outside input: it is taken only
** when it is the output file that the running request itself named (the
** program chose that path), or a plain file name, which goes into the
** download folder. A folder, a drive, "." and ".." are refused, and a file
** stops growing at its size limit. One file is open at a time per process.
*/
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/kernel.h"
#include "platform/rpc.h"

namespace rpc {

namespace {

int g_fd = -1;
int64_t g_written = 0;
bool g_over = false;

int64_t size_limit() {
  if (auto v = win::get_env("ZOLM_DOWNLOAD_MAX"); v && !v->empty()) {
    char* end = nullptr;
    long long n = std::strtoll(v->c_str(), &end, 10);
    if (!*end && n >= 0) return n;
  }
  return 64LL << 20;
}

bool plain_file_name(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (unsigned char c : s) {
    if (c < 32 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

/* A line on stderr: a UTF-8 text and the file's name (code page 850). */
void note(const char* what, const std::string& name) {
  std::fprintf(stderr, "%s%s\n", what, win::oem_to_utf8(name).c_str());
  std::fflush(stderr);
}

void close_file() {
  if (g_fd >= 0) ::close(g_fd);
  g_fd = -1;
}

}  // namespace

int client_file(const std::string& name, int32_t mode, const std::string& text, const std::string& requested) {
  if (mode == 0) {
    close_file();
    return 0;
  }
  if (mode == 1) {
    close_file();
    std::string path;
    if (!requested.empty() && name == requested) {
      path = win::native_path(name);
    } else if (plain_file_name(name)) {
      std::string dir = win::get_env("ZOLM_DOWNLOAD").value_or("");
      path = (dir.empty() ? std::string(".") : win::native_path(dir)) + "/" + win::native_path(name);
    } else {
      note("Datei vom Server abgelehnt: ", name);
      return -1;
    }
    g_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    g_written = 0;
    g_over = false;
    if (g_fd < 0) {
      note("Datei vom Server nicht angelegt: ", name);
      return -1;
    }
  }
  if (g_fd < 0) return -1;
  int64_t limit = size_limit();
  size_t n = text.size();
  if (g_written + static_cast<int64_t>(n) > limit) {
    n = static_cast<size_t>(limit - g_written);
    if (!g_over) note("Datei vom Server zu groß, gekürzt: ", name);
    g_over = true;
  }
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(g_fd, text.data() + done, n - done);
    if (w <= 0) return -1;
    done += static_cast<size_t>(w);
  }
  g_written += static_cast<int64_t>(n);
  return g_over ? -1 : 0;
}

}  // namespace rpc
