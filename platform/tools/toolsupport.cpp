/*
** Shared steps of the build-tool stand-ins (toolsupport.h).
*/
#include "toolsupport.h"

#include <fcntl.h>
#include <spawn.h>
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
#include <map>

#include "platform/kernel.h"

namespace ztools {

// An empty path stays empty, which cl_lesen relies on: without an output name its folder text is
// empty and the object gets a bare file name.
std::string linux_pfad(const std::string& pfad) {
  if (pfad.empty()) return pfad;
  return win::resolve_case(win::native_path(pfad));
}

std::string shell_pfad(const std::string& pfad) { return linux_pfad(win::oem_path(pfad)); }

std::string programm_ordner() { return win::program_folder(); }

// Puts the tool's own folder in front of the search list, so its .pc files win over others of the
// same name. "/a:/b" becomes "<own>:/a:/b"; an empty or unset list becomes just the own folder,
// without a trailing colon. Programs started later inherit it, as starten passes environ on.
void pkgconfig_pfad_setzen() {
  const std::string eigener = win::pkgconfig_folder();
  const char* a = std::getenv("PKG_CONFIG_PATH");
  const std::string alt = a ? a : "";
  if (alt == eigener || alt.rfind(eigener + ":", 0) == 0) return; /* set already, by this tool or its caller */
  setenv("PKG_CONFIG_PATH", (alt.empty() ? eigener : eigener + ":" + alt).c_str(), 1);
}

// An empty result means the file is there; otherwise the text is a message that cl_lesen hands on
// unchanged.
std::string zolmc_fehlt() {
  const std::string pc = win::pkgconfig_folder() + "/zolmc.pc";
  if (vorhanden(pc)) return "";
  return "the pkg-config file of the run-time library " + pc + " is missing";
}

namespace {

/* zolmc.pc as pkg-config reads it: its variables and its fields (Cflags,
** Libs, Libs.private ...) with the variables put in. */
struct PcDatei {
  // Set after the last line has been taken in. While it is false the maps may be half filled, so
  // readers must test it first.
  bool gelesen = false;
  // Values are stored already expanded, so a variable must be defined above the line that uses it.
  std::map<std::string, std::string> variablen, felder;
};

/* "${name}" replaced by the variable's value ("$$" is "$"); an unknown
** variable leaves the text empty, as pkg-config then fails. */
bool einsetzen(const std::map<std::string, std::string>& variablen, const std::string& text, std::string* r) {
  r->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    // "$$" is tested before "${", so "$${x}" gives the plain text "${x}". A "$" before anything
    // else is copied as it stands.
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '$') {
      *r += '$';
      ++i;
    } else if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{') {
      // In "${prefix}/lib" i is 0 and e is 8, so the name is the 6 characters from 2 on. Setting i
      // to e lets the loop go on at "/". The inserted value is not scanned again.
      const size_t e = text.find('}', i + 2);
      if (e == std::string::npos) return false;
      const auto v = variablen.find(text.substr(i + 2, e - i - 2));
      if (v == variablen.end()) return false;
      *r += v->second;
      i = e;
    } else {
      *r += text[i];
    }
  }
  return true;
}

/* The file of this installation, read on the first call (its lines
** "name=value" and "Field: value", comments after "#", a line that ends in
** "\" joined with the next); gelesen false when it cannot be read or
** names an unknown variable. */
const PcDatei& zolmc_pc() {
  static PcDatei pc;
  static bool versucht = false;
  if (versucht) return pc;
  // Set before the reading, so a failure is remembered too and later calls do not try the file
  // again.
  versucht = true;
  const std::string ordner = win::pkgconfig_folder();
  std::string text;
  if (!datei_lesen(ordner + "/zolmc.pc", &text)) return pc;
  // Defined before the first line is read, because the file's own variables may build on it.
  pc.variablen["pcfiledir"] = ordner;
  std::string zeile;
  size_t a = 0;
  while (a < text.size()) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    zeile += text.substr(a, e - a);
    a = e + 1;
    // The carriage return goes first; otherwise a "\" before it would not be seen as the end of
    // the line.
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    if (!zeile.empty() && zeile.back() == '\\' && a < text.size()) {
      // A blank takes the place of the "\", and the continue skips the clear below, so the next
      // line is appended to this one. On the last line of the text there is nothing to join and
      // the "\" stays.
      zeile.back() = ' ';
      continue;
    }
    for (size_t i = 0; i < zeile.size(); ++i) {
      // "\#" does not start a comment. Its "\" stays in the value and is removed from a field by
      // shell_woerter.
      if (zeile[i] == '#' && (i == 0 || zeile[i - 1] != '\\')) {
        zeile.resize(i);
        break;
      }
    }
    // The first of the two signs decides the kind: "Cflags: -DX=1" is a field although it holds
    // "=", and "dirs=/a:/b" is a variable.
    const size_t n = zeile.find_first_of("=:");
    if (n != std::string::npos) {
      std::string name = zeile.substr(0, n), wert = zeile.substr(n + 1), ersetzt;
      auto trimmen = [](std::string& s) {
        // For text of blanks alone this erases everything; the next line then computes npos + 1,
        // which is 0, and erases from the start of an empty string.
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
      };
      trimmen(name);
      trimmen(wert);
      // A line whose name is empty or holds a blank is passed over without an error.
      if (!name.empty() && name.find_first_of(" \t") == std::string::npos) {
        if (!einsetzen(pc.variablen, wert, &ersetzt)) return pc;
        (zeile[n] == '=' ? pc.variablen : pc.felder)[name] = ersetzt;
      }
    }
    zeile.clear();
  }
  pc.gelesen = true;
  return pc;
}

/* The words of a field as a shell splits them (blanks; quotes and "\"
** escapes removed), added to flags. */
void shell_woerter(const std::string& text, std::vector<std::string>* flags) {
  std::string w;
  // Kept apart from w because a quoted empty word ("") is a word as well, though w is empty. The
  // text -DA="x y" -I/b gives the two words "-DA=x y" and "-I/b".
  bool hat_wort = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < text.size() && std::strchr("\"\\$`", text[i + 1])) w += text[++i];
      else w += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      hat_wort = true;
    } else if (c == '\\' && i + 1 < text.size()) {
      w += text[++i];
      hat_wort = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (hat_wort) flags->push_back(w);
      w.clear();
      hat_wort = false;
    } else {
      w += c;
      hat_wort = true;
    }
  }
  if (hat_wort) flags->push_back(w);
}

}  // namespace

// Gives "" for an unread file, an unknown name and an empty value alike. Otherwise the value is
// tidied as text, without looking at the disk: "/opt/z/lib/pkgconfig/../.." becomes "/opt/z/" and
// then "/opt/z".
std::string zolmc_variable(const std::string& name) {
  const PcDatei& pc = zolmc_pc();
  const auto v = pc.variablen.find(name);
  if (!pc.gelesen || v == pc.variablen.end() || v->second.empty()) return "";
  /* "${pcfiledir}/.." of an installed zolmc.pc, as the folder it names */
  std::string pfad = std::filesystem::path(v->second).lexically_normal().string();
  if (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
  return pfad;
}

// True for a folder as well as a file; a link whose target is gone counts as absent.
bool vorhanden(const std::string& pfad) { return access(pfad.c_str(), F_OK) == 0; }

// Appends to flags and leaves them untouched when it returns false. A field the file lacks adds
// nothing and is no error.
bool zolmc_flags(Zolmc art, std::vector<std::string>* flags) {
  const PcDatei& pc = zolmc_pc();
  if (!pc.gelesen) return false;
  auto feld = [&pc](const char* name) {
    const auto f = pc.felder.find(name);
    return f == pc.felder.end() ? std::string() : f->second;
  };
  if (art == Zolmc::cflags) {
    shell_woerter(feld("Cflags"), flags);
  } else {
    shell_woerter(feld("Libs"), flags);
    // These follow Libs because a linker takes static libraries from left to right: what a library
    // needs must come after it.
    if (art == Zolmc::static_libs) shell_woerter(feld("Libs.private"), flags);
  }
  return true;
}

// Tells beforehand whether starten can find the program; a name with "/" is tested as it is,
// without the search list.
bool startbar(const std::string& programm) {
  if (programm.empty()) return false;
  if (programm.find('/') != std::string::npos) return access(programm.c_str(), X_OK) == 0;
  const char* pfad = std::getenv("PATH");
  const std::string liste = pfad ? pfad : "/usr/local/bin:/usr/bin:/bin";
  size_t a = 0;
  for (;;) {
    const size_t e = liste.find(':', a);
    std::string ordner = liste.substr(a, e == std::string::npos ? std::string::npos : e - a);
    // An empty entry means the current folder: "/a::/b" is searched as "/a", "." and "/b".
    if (ordner.empty()) ordner = ".";
    const std::string kandidat = ordner + "/" + programm;
    struct stat st {};
    // The test for a regular file is needed because a folder with the search permission passes
    // X_OK too.
    if (stat(kandidat.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(kandidat.c_str(), X_OK) == 0) return true;
    if (e == std::string::npos) return false;
    a = e + 1;
  }
}

// A negative descriptor leaves that stream as the caller has it. The result is a process the
// caller must hand to warten, or -1 when nothing was started.
pid_t starten(const std::vector<std::string>& argv, int ausgabe, int fehler) {
  if (argv.empty()) return -1;
  // Buffered output is written out first, so that it comes before the child's when both go to the
  // same place.
  std::fflush(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  // The copy made by dup2 lacks the close-on-exec mark, so a descriptor opened with O_CLOEXEC
  // still reaches the child as its stream.
  if (ausgabe >= 0) posix_spawn_file_actions_adddup2(&aktionen, ausgabe, 1);
  if (fehler >= 0) posix_spawn_file_actions_adddup2(&aktionen, fehler, 2);
  std::vector<char*> a;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so the result is compared with 0 and not with
  // -1.
  const int e = posix_spawnp(&pid, a[0], &aktionen, nullptr, a.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  if (e != 0) {
    std::fprintf(stderr, "%s: cannot be started\n", a[0]);
    return -1;
  }
  return pid;
}

// Follows the shell's numbers: 127 for a program that was not started, 128 plus the signal for one
// that was killed, so signal 9 gives 137. The -1 of starten can therefore be passed in directly.
int warten(pid_t pid) {
  if (pid < 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ausfuehren(const std::vector<std::string>& argv, bool still) {
  if (argv.empty()) return 0;
  // The value -1 stands both for output that is wanted and for a failed open; either way the child
  // keeps the caller's output.
  const int null = still ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
  const int status = warten(starten(argv, null));
  if (null >= 0) close(null);
  return status;
}

// Returns 1 when read, 0 when there is no such file and -1 for other failures, with the reason in
// warum for the last two. The bytes are appended to text, so what it already holds counts towards
// the limit, and after -1 it may hold a part of the file.
int regulaere_datei(const std::string& pfad, size_t grenze, std::string* text, std::string* warum) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe. The kind is then
  // checked on the open descriptor, so the file tested is the file read.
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

// Takes over fd and closes it in every case. Returns 0 or the number of the first error.
int schreiben_und_schliessen(int fd, const std::string& bytes) {
  size_t n = 0;
  int fehler = 0;
  // A write may take just part of the bytes, so n moves on by what was taken. An interrupted write
  // matches none of the branches and is tried again.
  while (n < bytes.size() && !fehler) {
    const ssize_t w = write(fd, bytes.data() + n, bytes.size() - n);
    if (w > 0) n += static_cast<size_t>(w);
    else if (w < 0 && errno != EINTR) fehler = errno;
    else if (w == 0) fehler = EIO;
  }
  // Some file systems report a failed write at the close, so its result counts unless an earlier
  // error is already held.
  if (close(fd) != 0 && !fehler) fehler = errno;
  return fehler;
}

// Writes a new file beside the target and renames it over it, so a reader finds the old content or
// the new, not a half-written file. The temporary name must stay in the target's folder, as rename
// does not cross file systems.
bool datei_ersetzen(const std::string& ziel, const std::string& bytes) {
  std::string temp = ziel + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The mask can be read just by setting it, so it is put back at once. mkostemp creates the file
  // for its owner alone; with a mask of 022 the fchmod makes it 0644, like a file created
  // normally.
  const mode_t maske = umask(0);
  umask(maske);
  fchmod(fd, 0666 & ~maske);
  int fehler = schreiben_und_schliessen(fd, bytes);
  if (!fehler && std::rename(temp.c_str(), ziel.c_str()) != 0) fehler = errno;
  if (fehler) {
    unlink(temp.c_str());
    // Set after the unlink, which may change errno, so the caller sees the error that stopped the
    // work.
    errno = fehler;
  }
  return !fehler;
}

int temp_datei(const std::string& praefix, const std::string& endung, std::string* pfad) {
  std::string vorlage = win::native_path(win::temp_directory()) + "/" + praefix + "XXXXXX" + endung;
  // The length of the ending tells mkostemps where the six X stand. The file exists from here on,
  // and the caller must close and delete it; pfad is set on success alone.
  const int fd = mkostemps(vorlage.data(), static_cast<int>(endung.size()), O_CLOEXEC);
  if (fd >= 0) *pfad = vorlage;
  return fd;
}

std::FILE* temp_datei_ohne_namen(const std::string& praefix) {
  std::string pfad;
  const int fd = temp_datei(praefix, "", &pfad);
  if (fd < 0) return nullptr;
  // The name goes at once, but the file's content lives until the stream is closed, so nothing is
  // left behind even if the program dies.
  unlink(pfad.c_str());
  std::FILE* f = fdopen(fd, "w+b");
  if (!f) close(fd);
  return f;
}

// Drops the difference between a missing and an unreadable file; like regulaere_datei it appends
// to text.
bool datei_lesen(const std::string& pfad, std::string* text) {
  std::string warum;
  return regulaere_datei(pfad, kDateiGrenze, text, &warum) == 1;
}

std::string klein(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which a char above 127
  // may have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string endung(const std::string& name) {
  // Searching for the separators too keeps a dot in a folder name from counting: "sub.d/main" has
  // no ending, while "DIR\X.OBJ" gives ".obj".
  const size_t p = name.find_last_of("./\\");
  if (p == std::string::npos || name[p] != '.') return "";
  return klein(name.substr(p));
}

std::string mit_endung(const std::string& name, const std::string& neu) {
  const size_t p = name.find_last_of("./\\");
  if (p == std::string::npos || name[p] != '.') return name + neu;
  return name.substr(0, p) + neu;
}

// Tells whether a switch is known, not whether it has an effect; letter case matters.
bool cl_schalter(const std::string& wort) {
  if (wort.size() < 2 || (wort[0] != '-' && wort[0] != '/')) return false;
  const std::string o = wort.substr(1);
  for (const char* genau : {"c", "J", "f", "w", "w0", "qc"}) {
    if (o == genau) return true;
  }
  /* the families: optimisation, code generation, precompiled header,
  ** structure packing and the object's place take any rest; a folder of
  ** headers is named at once; the memory models are five letters */
  for (const char* familie : {"O", "YX", "Zp", "Fo"}) {
    if (o.rfind(familie, 0) == 0) return true;
  }
  if ((o[0] == 'G' || o[0] == 'I') && o.size() > 1) return true;
  return o.size() == 2 && o[0] == 'A' && std::strchr("SMCLH", o[1]) != nullptr;
}

// Returns "" on success and otherwise the message. The result a is written after the checks have
// passed, so it is unchanged on an error.
std::string cl_lesen(const std::vector<std::string>& argumente, ClAufruf* a) {
  std::string ausgabe, optimierung = "-O0";
  bool warnungen = true;
  std::vector<std::string> quellen, includes;
  for (const std::string& arg : argumente) {
    // A path such as "/src/main.c" starts like a switch; its ending makes it a source.
    if (arg.size() > 1 && (arg[0] == '-' || arg[0] == '/') && endung(arg) != ".c") {
      if (!cl_schalter(arg)) return kUnbekannt + arg;
      const std::string o = arg.substr(1);
      // Both "-Foout/" and "-Fo=out/" give "out/". In this chain "Od" must come before the test
      // for "O", which would turn it into -O2; the last optimisation switch wins.
      if (o.rfind("Fo", 0) == 0) ausgabe = o.substr(o.size() > 2 && o[2] == '=' ? 3 : 2);
      else if (o == "Od") optimierung = "-O0";
      else if (o.rfind("O", 0) == 0) optimierung = "-O2";
      else if (o == "w" || o == "w0") warnungen = false;
      else if (o.rfind("I", 0) == 0 && o.size() > 1) includes.push_back("-I" + linux_pfad(o.substr(1)));
    } else {
      quellen.push_back(arg);
    }
  }
  if (quellen.empty()) return "no source file";
  if (const std::string fehlt = zolmc_fehlt(); !fehlt.empty()) return fehlt;
  std::vector<std::string> flags;
  if (!zolmc_flags(Zolmc::cflags, &flags)) return win::pkgconfig_folder() + "/zolmc.pc cannot be read";
  if (const std::string kopf = zolmc_variable("includedir") + "/zolm.h"; !vorhanden(kopf))
    return "the header of the run-time library " + kopf + " is missing";
  a->optionen = {"-x", "c", "-std=gnu11", optimierung, "-g0"};
  if (!warnungen) a->optionen.push_back("-w");
  a->optionen.insert(a->optionen.end(), flags.begin(), flags.end());
  a->optionen.insert(a->optionen.end(), includes.begin(), includes.end());
  const std::string ordner = linux_pfad(ausgabe);
  // Tested on the name as given, where "\" may still end a folder. With no output name,
  // "src/main.c" gives "main.obj"; with one source and a name like "x.obj", that name is used
  // whole.
  const bool ist_ordner = ausgabe.empty() || ausgabe.back() == '\\' || ausgabe.back() == '/' || quellen.size() > 1;
  a->quellen.clear();
  for (const std::string& q : quellen) {
    const std::string quelle = linux_pfad(q);
    const size_t s = quelle.rfind('/');
    const std::string basis = mit_endung(s == std::string::npos ? quelle : quelle.substr(s + 1), ".obj");
    a->quellen.push_back({quelle, ist_ordner ? ordner + basis : ordner,
                          s == std::string::npos ? std::string(".") : quelle.substr(0, s)});
  }
  return "";
}

}  // namespace ztools
