/*
** Folders as the file and folder dialogs see them: paths handed in by
** programs made into the system's paths, folder listings, name patterns.
*/
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/kernel.h"

namespace win::dialogs {

// Turns the programs' paths into absolute system paths and answers the dialogs' questions about
// them. system_path() is the way in and shown_path() the way back; the other functions expect
// names already in system form. system_path() leaves no "..", doubled slash or slash at the end,
// and parent_of() and join() rely on that form. list_folder() supplies the sorted names, which
// matches() can then filter.
std::string system_path(const std::string& ansi) {
  std::string p = ansi_to_utf8(ansi);
  for (char& c : p)
    if (c == '\\') c = '/';
  // The drive letter is dropped: "C:/Daten" becomes "/Daten", and "C:brief" becomes "brief", which
  // is then relative to the current directory.
  if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') p = p.substr(2);
  if (p.empty() || p[0] != '/') {
    char cwd[4096];
    std::string base = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    p = base + "/" + p;
  }
  // Resolved on the text alone, without looking at the disk: "/home/a/../b//c" gives "/home/b/c".
  // A ".." at the root is ignored.
  std::vector<std::string> teile;
  size_t at = 0;
  while (at <= p.size()) {
    size_t s = p.find('/', at);
    std::string t = p.substr(at, s == std::string::npos ? std::string::npos : s - at);
    if (t == "..") {
      if (!teile.empty()) teile.pop_back();
    } else if (!t.empty() && t != ".") {
      teile.push_back(t);
    }
    if (s == std::string::npos) break;
    at = s + 1;
  }
  std::string out;
  for (const std::string& t : teile) out += "/" + t;
  return out.empty() ? "/" : out;
}

std::string shown_path(const std::string& system) { return utf8_to_ansi(system); }

// "/home/a" gives "/home", "/home" gives "/". The root is its own parent, so climbing loops must
// test for "/".
std::string parent_of(const std::string& system) {
  size_t s = system.rfind('/');
  if (s == std::string::npos || s == 0) return "/";
  return system.substr(0, s);
}

// The root already ends in a slash; without the case apart, the result would be "//name".
std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// stat() follows symbolic links, so a link to a folder counts as a folder.
bool is_folder(const std::string& system) {
  struct stat st;
  return ::stat(system.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& system) {
  struct stat st;
  return ::stat(system.c_str(), &st) == 0;
}

// Both lists are emptied first, so a folder that cannot be opened gives empty lists.
void list_folder(const std::string& system, std::vector<std::string>* folders, std::vector<std::string>* files) {
  folders->clear();
  files->clear();
  DIR* d = ::opendir(system.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    // Skips hidden names and with them "." and ".."; the dialogs add ".." themselves.
    if (n.empty() || n[0] == '.') continue;
    (is_folder(join(system, n)) ? folders : files)->push_back(n);
  }
  ::closedir(d);
  auto by_name = [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  };
  std::sort(folders->begin(), folders->end(), by_name);
  std::sort(files->begin(), files->end(), by_name);
}

// Tries the patterns between semicolons in turn; one match is enough. "*.txt; *.log" works too, as
// blanks around each are cut.
bool matches(const std::string& name, const std::string& patterns) {
  if (patterns.empty()) return true;
  size_t at = 0;
  while (at <= patterns.size()) {
    size_t s = patterns.find(';', at);
    std::string p = patterns.substr(at, s == std::string::npos ? std::string::npos : s - at);
    while (!p.empty() && p.front() == ' ') p.erase(0, 1);
    while (!p.empty() && p.back() == ' ') p.pop_back();
    /* "*.*" of the original means every file, with a dot or without. */
    if (p == "*.*" || p == "*") return true;
    // Case is ignored, so "*.txt" finds "BRIEF.TXT". An empty piece, as after a closing semicolon,
    // matches nothing.
    if (!p.empty() && ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    if (s == std::string::npos) break;
    at = s + 1;
  }
  return false;
}

std::string folder_entry(const std::string& shown_name) { return "[" + shown_name + "]"; }

}  // namespace win::dialogs
