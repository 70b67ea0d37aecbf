/*
** A shell command for tests: its exit status, and its standard output and
** error together in *out when out is given. A command ended by a signal
** answers -1.
*/
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zolm_test {

inline int shell(const std::string& cmd, std::string* out = nullptr) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string o;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) o.append(buf, n);
  const int rc = pclose(p);
  if (out) *out = o;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace zolm_test
