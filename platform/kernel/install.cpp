/*
** The version of the system and the folders of its installation, found from
** the running program's own place (platform/kernel.h, "installation").
**
** The build fixes the paths relative to the program's folder (bin/):
** ZOLM_BIN_TO_PKGCONFIG as `cmake --install` lays the prefix out
** (GNUInstallDirs), ZOLM_BUILD_BIN_TO_PKGCONFIG as the build tree does.
** Nothing absolute is compiled in, so a prefix may move.
*/
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/kernel.h"

namespace win {

namespace {

bool folder_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

/* "a/bin/../lib/pkgconfig" as "a/lib/pkgconfig". */
std::string normal(const std::string& path) {
  std::string p = std::filesystem::path(path).lexically_normal().string();
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

std::string program_folder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, static_cast<size_t>(n));
  const size_t slash = p.rfind('/');
  return slash == 0 ? "/" : p.substr(0, slash);
}

const char* system_version() { return ZOLM_VERSION; }

std::string pkgconfig_folder() {
  const std::string bin = program_folder();
  const std::string installed = normal(bin + "/" ZOLM_BIN_TO_PKGCONFIG);
  if (folder_exists(installed)) return installed;
  const std::string build = normal(bin + "/" ZOLM_BUILD_BIN_TO_PKGCONFIG);
  return folder_exists(build) ? build : installed;
}

std::string data_folder() { return normal(program_folder() + "/" ZOLM_BIN_TO_DATA); }

}  // namespace win
