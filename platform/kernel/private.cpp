/*
** Files that one program of the user hands another through the user's
** private folder (platform/kernel.h): written whole into a new file of mode
** 0600 there, and read back only when the file is still what such a write
** made - a plain file in that folder, of this user, mode 0600, one name - so
** that another user cannot plant one and a link cannot lead the reader
** elsewhere.
*/
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"

namespace win {

namespace {

/* Writes n bytes whole; false on failure (errno). */
bool write_whole(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

/* Whether the folder of the Linux path is the private folder itself (links
** resolved on both sides). */
bool in_private_directory(const std::string& native) {
  const std::string dir = private_directory();
  const size_t slash = native.rfind('/');
  if (dir.empty() || slash == std::string::npos) return false;
  char* real_folder = ::realpath(native.substr(0, slash).c_str(), nullptr);
  char* real_private = ::realpath(dir.c_str(), nullptr);
  const bool same = real_folder && real_private && std::strcmp(real_folder, real_private) == 0;
  std::free(real_folder);
  std::free(real_private);
  return same;
}

}  // namespace

int write_private_file(std::string_view prefix, std::string_view suffix, std::string_view data,
                       std::string& path_out) {
  path_out.clear();
  const std::string dir = private_directory();
  if (dir.empty()) {
    set_last_error(ERR_ACCES);
    return -1;
  }
  const std::string name = dir + "/" + std::string(prefix) + "XXXXXX" + std::string(suffix);
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back(0);
  const int fd = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return -1;
  path_out = oem_path(buf.data());
  if (!write_whole(fd, data.data(), data.size())) {
    const int e = errno;
    ::close(fd);
    ::unlink(buf.data());
    errno = e;
    return -2;
  }
  ::close(fd);
  return 0;
}

int read_private_file(std::string_view path, size_t max_bytes, std::string& data_out) {
  data_out.clear();
  const std::string sys = native_path(path);
  if (!in_private_directory(sys)) {
    set_last_error(ERR_ACCES);
    return -1;
  }
  const int fd = ::open(sys.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0600 ||
      st.st_nlink != 1 || static_cast<uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    set_last_error(ERR_ACCES);
    return -1;
  }
  data_out.assign(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < data_out.size()) {
    const ssize_t n = ::read(fd, data_out.data() + got, data_out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = n == 0 ? EIO : errno;
      ::close(fd);
      data_out.clear();
      errno = e;
      return -2;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return 0;
}

}  // namespace win
