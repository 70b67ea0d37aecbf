/*
** Profile (ini) files with the semantics of the original platform's
** GetPrivateProfileString / WritePrivateProfileString.
**
** A file is kept as its list of lines. Lookups parse the file once and keep
** the parsed copy while the file's identity (device, inode, size, mtime) is
** unchanged, so a program that reads fifty settings at start-up reads the
** file once. A write reads the current file, changes the lines it must and
** replaces the file as a whole: temporary file in the same folder, fsync,
** rename. Writers hold flock() on the folder meanwhile, so that two programs
** that write settings at the same time do not lose each other's keys.
**
** Lines: "[section]" starts a section, "key=value" is a key, lines that
** begin with ';' and lines without '=' are kept but never match. Names
** compare case-insensitively after trimming blanks; values lose surrounding
** blanks and one pair of matching quotes.
*/
#include "platform/kernel.h"
#include "platform/kernel/internal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace win {
namespace {

struct ProfileFile {
  std::vector<std::string> lines;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  struct timespec mtime {};
};

std::map<std::string, ProfileFile> g_cache;

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

/* Section name of a "[name]" line, or false. */
bool section_line(const std::string& line, std::string& name) {
  std::string t = trim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = trim(std::string_view(t).substr(1, close - 1));
  return true;
}

/* Key and value of a "key=value" line, or false. */
bool key_line(const std::string& line, std::string& key, std::string* value) {
  std::string t = trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = trim(std::string_view(t).substr(0, eq));
  if (value) {
    std::string v = trim(std::string_view(t).substr(eq + 1));
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    *value = v;
  }
  return true;
}

/* The Linux path of a profile file; empty when a bare name would lie in a
** settings folder that is not used (see windows_directory). */
std::string profile_path(const char* file) {
  std::string f = file ? file : "win.ini";
  if (f.find('/') == std::string::npos && f.find('\\') == std::string::npos) {
    std::string dir = windows_directory();
    return dir.empty() ? std::string() : native_path(dir) + "/" + native_path(f);
  }
  return native_path(f);
}

std::vector<std::string> split_lines(const std::string& data) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t nl = data.find('\n', start);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool read_whole(int fd, std::string& out) {
  char buf[8192];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) return true;
    out.append(buf, static_cast<size_t>(r));
  }
}

/* The parsed file, from the cache when the file did not change. A missing
** file is an empty one. */
const ProfileFile& load(const std::string& path) {
  ProfileFile& pf = g_cache[path];
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    pf = ProfileFile{};
    return pf;
  }
  if (pf.size == st.st_size && pf.dev == st.st_dev && pf.ino == st.st_ino &&
      pf.mtime.tv_sec == st.st_mtim.tv_sec && pf.mtime.tv_nsec == st.st_mtim.tv_nsec) {
    return pf;
  }
  pf = ProfileFile{};
  /* Only a regular file is read: a FIFO or device put in its place would
  ** block or feed the program endlessly. O_NONBLOCK keeps the open itself
  ** from waiting on a FIFO swapped in after the stat. */
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  std::string data;
  if (fd >= 0) {
    struct stat st2;
    bool ok = ::fstat(fd, &st2) == 0 && S_ISREG(st2.st_mode) && read_whole(fd, data);
    ::close(fd);
    if (ok) {
      pf.lines = split_lines(data);
      pf.dev = st2.st_dev;
      pf.ino = st2.st_ino;
      pf.size = st2.st_size;
      pf.mtime = st2.st_mtim;
    }
  }
  return pf;
}

/* Copies a NUL-separated list into buf with the truncation rule of the
** original: a list that does not fit is cut and ends in two NULs, result
** size - 2. */
unsigned long copy_list(const std::vector<std::string>& items, char* buf, unsigned long size) {
  if (!buf || size == 0) return 0;
  if (size == 1) {
    buf[0] = 0;
    return 0;
  }
  unsigned long pos = 0;
  for (const auto& it : items) {
    if (pos + it.size() + 1 > size - 1) {
      size_t room = size - 2 > pos ? size - 2 - pos : 0;
      std::memcpy(buf + pos, it.data(), room);
      buf[size - 2] = 0;
      buf[size - 1] = 0;
      return size - 2;
    }
    std::memcpy(buf + pos, it.data(), it.size());
    pos += it.size();
    buf[pos++] = 0;
  }
  buf[pos] = 0;
  if (pos == 0) buf[1] = 0;
  return pos;
}

unsigned long copy_value(const std::string& v, char* buf, unsigned long size) {
  if (!buf || size == 0) return 0;
  size_t n = v.size() < size - 1 ? v.size() : size - 1;
  std::memcpy(buf, v.data(), n);
  buf[n] = 0;
  return static_cast<unsigned long>(n);
}

/* Index of the line of a section header, or -1. */
long find_section(const std::vector<std::string>& lines, const char* section) {
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (section_line(lines[i], name) && iequal(name, trim(section))) return static_cast<long>(i);
  }
  return -1;
}

/* One past the last line of the section that starts at header. */
size_t section_end(const std::vector<std::string>& lines, size_t header) {
  std::string name;
  size_t i = header + 1;
  while (i < lines.size() && !section_line(lines[i], name)) ++i;
  return i;
}

int make_parent_dirs(const std::string& path) {
  for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
    std::string dir = path.substr(0, pos);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  }
  return 0;
}

/* Replaces the file with lines (CR LF), crash-safe. */
int write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& l : lines) {
    data += l;
    data += "\r\n";
  }
  return kernel::replace_file_native(path, data);
}

}  // namespace

namespace {

/* The settings folder before the safety check: $ZOLM_WINDIR, else "zolm" in
** the XDG config folder of the user (from the environment, else from the
** password database), else a folder of the user's own in /tmp. */
std::string settings_folder_candidate() {
  if (const char* w = std::getenv("ZOLM_WINDIR"); w && *w) return w;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/zolm";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/zolm";
  if (const struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
    return std::string(pw->pw_dir) + "/.config/zolm";
  return "/tmp/zolm-" + std::to_string(::getuid());
}

/* A folder another user could have put there, or that others may write
** into, could hand the program settings (printer ports, paths) that it did
** not write: it is not used. A folder that does not exist yet is made by
** the first write with mode 0700. */
bool settings_folder_trusted(const std::string& dir) {
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string windows_directory() {
  std::string dir = settings_folder_candidate();
  if (!settings_folder_trusted(dir)) {
    static bool told = false;
    if (!told) {
      std::fprintf(stderr, "zolm: the settings folder %s belongs to another user or others may write to it; "
                   "it is not used\n", dir.c_str());
      told = true;
    }
    return {};
  }
  return oem_path(dir);
}

unsigned long GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                                       char* buf, unsigned long size, const char* file) {
  const ProfileFile& pf = load(profile_path(file));
  std::string name;
  if (!section) {
    std::vector<std::string> names;
    for (const auto& l : pf.lines) {
      if (section_line(l, name)) names.push_back(name);
    }
    return copy_list(names, buf, size);
  }
  long header = find_section(pf.lines, section);
  if (!key) {
    std::vector<std::string> keys;
    if (header >= 0) {
      size_t end = section_end(pf.lines, static_cast<size_t>(header));
      for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        if (key_line(pf.lines[i], name, nullptr)) keys.push_back(name);
      }
    }
    return copy_list(keys, buf, size);
  }
  if (header >= 0) {
    size_t end = section_end(pf.lines, static_cast<size_t>(header));
    std::string value;
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      if (key_line(pf.lines[i], name, &value) && iequal(name, trim(key))) return copy_value(value, buf, size);
    }
  }
  std::string d = def ? def : "";
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return copy_value(d, buf, size);
}

unsigned GetPrivateProfileIntA(const char* section, const char* key, int def, const char* file) {
  char buf[64];
  if (GetPrivateProfileStringA(section, key, "", buf, sizeof buf, file) == 0) return static_cast<unsigned>(def);
  return static_cast<unsigned>(std::strtol(buf, nullptr, 10));
}

namespace {

/* Sets (value) or deletes (no value) one key in the lines of a file. */
bool set_key(std::vector<std::string>& lines, const char* section, const char* key, const char* value) {
  long header = find_section(lines, section);
  if (!key) {
    if (header < 0) return false;
    size_t end = section_end(lines, static_cast<size_t>(header));
    lines.erase(lines.begin() + header, lines.begin() + static_cast<long>(end));
    return true;
  }
  std::string name;
  long found = -1;
  size_t last_key = header >= 0 ? static_cast<size_t>(header) : 0;
  if (header >= 0) {
    size_t end = section_end(lines, static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      if (key_line(lines[i], name, nullptr)) {
        last_key = i;
        if (found < 0 && iequal(name, trim(key))) found = static_cast<long>(i);
      }
    }
  }
  if (!value) {
    if (found < 0) return false;
    lines.erase(lines.begin() + found);
    return true;
  }
  if (found >= 0) {
    key_line(lines[found], name, nullptr);
    lines[found] = name + "=" + value;
  } else if (header >= 0) {
    lines.insert(lines.begin() + static_cast<long>(last_key) + 1, trim(key) + "=" + value);
  } else {
    if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + trim(section) + "]");
    lines.push_back(trim(key) + "=" + value);
  }
  return true;
}

/* Runs change on the file's lines under the folder lock and replaces the
** file when change reports a change. */
template <class Change>
int rewrite_profile(const char* file, Change change) {
  std::string path = profile_path(file);
  if (path.empty()) {
    errno = EACCES;
    return 0;
  }
  if (make_parent_dirs(path) != 0) return 0;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return 0;
  while (::flock(dfd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::vector<std::string> lines = load(path).lines;
  int ok = 1;
  if (change(lines) && write_lines(path, lines) != 0) ok = 0;
  int e = errno;
  ::flock(dfd, LOCK_UN);
  ::close(dfd);
  errno = e;
  return ok;
}

}  // namespace

int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* file) {
  if (!section) {
    if (!key && !value) return 1; /* "flush the cache": nothing is cached for writing */
    errno = EINVAL;
    return 0;
  }
  return rewrite_profile(file, [&](std::vector<std::string>& lines) { return set_key(lines, section, key, value); });
}

int WritePrivateProfileKeys(const char* section,
                            const std::vector<std::pair<std::string, std::string>>& keys,
                            const char* file) {
  if (!section) {
    errno = EINVAL;
    return 0;
  }
  return rewrite_profile(file, [&](std::vector<std::string>& lines) {
    bool changed = false;
    for (const auto& [k, v] : keys) changed |= set_key(lines, section, k.c_str(), v.c_str());
    return changed;
  });
}

unsigned long GetProfileStringA(const char* section, const char* key, const char* def, char* buf,
                                unsigned long size) {
  return GetPrivateProfileStringA(section, key, def, buf, size, "win.ini");
}

int WriteProfileStringA(const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, "win.ini");
}

}  // namespace win
