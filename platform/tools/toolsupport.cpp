/*
** Shared steps of the build-tool stand-ins (toolsupport.h).
*/
#include "toolsupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kernel.h"

namespace ztools {

std::vector<std::string> woerter(const std::string& zeile) {
  std::vector<std::string> r;
  std::string w;
  bool in_quotes = false, hat_wort = false;
  for (size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (c == '"') {
      if (in_quotes && i + 1 < zeile.size() && zeile[i + 1] == '"') {
        w += '"';
        ++i;
      } else {
        in_quotes = !in_quotes;
      }
      hat_wort = true;
    } else if (!in_quotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (hat_wort) r.push_back(w);
      w.clear();
      hat_wort = false;
    } else {
      w += c;
      hat_wort = true;
    }
  }
  if (hat_wort) r.push_back(w);
  return r;
}

std::string linux_pfad(const std::string& pfad) {
  if (pfad.empty()) return pfad;
  return win::resolve_case(win::native_path(pfad));
}

std::string shell_pfad(const std::string& pfad) { return linux_pfad(win::oem_path(pfad)); }

std::string programm_ordner() { return win::program_folder(); }

void pkgconfig_pfad_setzen() {
  const std::string eigener = win::pkgconfig_folder();
  const char* a = std::getenv("PKG_CONFIG_PATH");
  const std::string alt = a ? a : "";
  if (alt == eigener || alt.rfind(eigener + ":", 0) == 0) return; /* set already, by this tool or its caller */
  setenv("PKG_CONFIG_PATH", (alt.empty() ? eigener : eigener + ":" + alt).c_str(), 1);
}

std::string zolmc_fehlt() {
  const std::string pc = win::pkgconfig_folder() + "/zolmc.pc";
  if (vorhanden(pc)) return "";
  return "the pkg-config file of the run-time library " + pc + " is missing";
}

namespace {

/* What pkg-config prints for its arguments about zolmc; false when it
** fails. */
bool pkgconfig(const std::vector<std::string>& argumente, std::string* text) {
  pkgconfig_pfad_setzen();
  std::string befehl = "pkg-config";
  for (const std::string& a : argumente) befehl += " " + a;
  befehl += " zolmc";
  std::FILE* p = popen(befehl.c_str(), "r");
  if (!p) return false;
  char b[4096];
  for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) text->append(b, n);
  return pclose(p) == 0;
}

}  // namespace

std::string zolmc_variable(const std::string& name) {
  std::string text;
  if (!pkgconfig({"--variable=" + name}, &text)) return "";
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.empty()) return text;
  /* "${pcfiledir}/.." of an installed zolmc.pc, as the folder it names */
  std::string pfad = std::filesystem::path(text).lexically_normal().string();
  if (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
  return pfad;
}

bool vorhanden(const std::string& pfad) { return access(pfad.c_str(), F_OK) == 0; }

bool zolmc_flags(const std::vector<std::string>& argumente, std::vector<std::string>* flags) {
  std::string text;
  if (!pkgconfig(argumente, &text)) return false;
  std::string w;
  for (char c : text + " ") {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!w.empty()) flags->push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  return true;
}

int ausfuehren(const std::vector<std::string>& argv, bool still) {
  if (argv.empty()) return 0;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    if (still) {
      const int fd = open("/dev/null", O_WRONLY);
      if (fd >= 0) dup2(fd, 1);
    }
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execvp(a[0], a.data());
    std::fprintf(stderr, "%s: cannot be started\n", a[0]);
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int regulaere_datei(const std::string& pfad, size_t grenze, std::string* text, std::string* warum) {
  const int fd = open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *warum = std::strerror(errno);
    return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
  }
  struct stat st {};
  int ergebnis = 1;
  if (fstat(fd, &st) != 0) {
    *warum = std::strerror(errno);
    ergebnis = -1;
  } else if (!S_ISREG(st.st_mode)) {
    *warum = S_ISDIR(st.st_mode) ? "it is a folder" : "it is no regular file (a device, a pipe or a socket)";
    ergebnis = -1;
  } else if (static_cast<uint64_t>(st.st_size) > grenze) {
    *warum = "it has " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(grenze);
    ergebnis = -1;
  }
  /* read to the limit and one byte more: a file that grows meanwhile is
  ** not read without end */
  char b[65536];
  while (ergebnis == 1) {
    const ssize_t n = read(fd, b, sizeof b);
    if (n < 0) {
      *warum = std::strerror(errno);
      ergebnis = -1;
    } else if (n == 0) {
      break;
    } else if (text->size() + static_cast<size_t>(n) > grenze) {
      *warum = "it has more than " + std::to_string(grenze) + " bytes";
      ergebnis = -1;
    } else {
      text->append(b, static_cast<size_t>(n));
    }
  }
  close(fd);
  return ergebnis;
}

bool datei_lesen(const std::string& pfad, std::string* text) {
  std::string warum;
  return regulaere_datei(pfad, kDateiGrenze, text, &warum) == 1;
}

std::string klein(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string endung(const std::string& name) {
  const size_t p = name.find_last_of("./\\");
  if (p == std::string::npos || name[p] != '.') return "";
  return klein(name.substr(p));
}

std::string mit_endung(const std::string& name, const std::string& neu) {
  const size_t p = name.find_last_of("./\\");
  if (p == std::string::npos || name[p] != '.') return name + neu;
  return name.substr(0, p) + neu;
}

}  // namespace ztools
