/*
** zolm-link: the linker call of the compile batch ("link"), carried out
** by the host's C compiler driver with the run-time library's link flags
** from zolmc.pc (read from the file; pkg-config is not run).
**
**     zolm-link @responsefile      zolm-link < responsefile
**     zolm-link --cl CL-ARGUMENTS... -- @responsefile
**
** With "--cl" the compile of the batch's cl line (its arguments as zolm-cl
** takes them) is joined to the link: each of its sources goes into the
** compiler driver's link run in place of the object it would become, so
** that compiling and linking take one driver run, and no object file is
** written. When the link does not take every object of that compile, the
** compile runs first on its own (zolm-cl) and the link follows as without
** "--cl". zolm-batch asks for the join; the batch's cl line then runs
** nothing.
** The response file names the objects (".obj" added when a name has no
** extension), the compiled resources (".res", made by zolm-rc), the
** libraries and the options. "/OUT:" names the program (default: the
** first object's name with ".exe"); the other options (/DEF:,
** /SUBSYSTEM:, /INCREMENTAL:, /NOD, /E ...) have no meaning here. The
** Windows system libraries and the Windows forms of the run-time library
** are left out: the program links libzolmc instead, the static library,
** or the shared one (with the run path of its folder) when the response
** file names the import library of the run time's DLL (zolmv90..., a
** program generated with the DLL calling convention). On a machine that
** lacks the development files of the libraries the static run-time library
** needs (zolmc.pc's Libs.private: an installed system without the -dev
** packages), the program is linked with the shared one, and zolm-link says
** so on stdout: asked only when the static link fails, so a machine with
** the files pays nothing for the question. Any other library
** must exist as a file. On the command line, a word beginning with "-"
** other than --cl, --help and --version (and the cl switches after --cl)
** is refused with the usage, exit status 2. Exit status 0, 1 on a missing
** input (also zolmc.pc or the run-time library of this installation, named
** on stderr), else the compiler driver's status.
**
** The compiler driver's messages of a static link are held in a temporary
** file of the temporary folder ($TMPDIR) until it is known whether they
** are shown; the file has no name (it is removed once opened).
*/
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/options.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

/* The Windows libraries and the run-time library's Windows forms, which
** libzolmc and the C library replace. */
bool ersetzt(const std::string& lib) {
  static const char* const kSystem[] = {"winspool", "shell32", "tapi32", "ole32", "oleaut32", "wininet", "uuid", "winmm",
                                        "user32", "gdi32", "odbc32", "odbccp32", "comdlg32", "comctl32", "advapi32",
                                        "msimg32", "rpcrt4", "kernel32", "ctl3dv2", "odbc", "odbcinst", "llibcew",
                                        "oldnames", "shell", "mmsystem", "libw", "commdlg", "ddeml", "lzexpand", "toolhelp"};
  std::string n = klein(lib);
  const size_t s = n.find_last_of("/\\");
  if (s != std::string::npos) n = n.substr(s + 1);
  if (endung(n) == ".lib") n = n.substr(0, n.size() - 4);
  if (n.rfind("zolm", 0) == 0 || n.rfind("zov90", 0) == 0) return true;
  for (const char* k : kSystem)
    if (n == k) return true;
  return false;
}

/* The import library of the run time's DLL (zolmv90.lib, zolmv90n.lib):
** the program uses the shared run-time library. */
bool laufzeit_dll(const std::string& lib) {
  std::string n = klein(lib);
  const size_t s = n.find_last_of("/\\");
  if (s != std::string::npos) n = n.substr(s + 1);
  return n.rfind("zolmv90", 0) == 0;
}

/* The link flags of the run-time library: the shared library with the
** run path of its folder, or the static one (-lzolmc of zolmc.pc made the
** archive itself). Empty with a message when a part is missing. */
std::vector<std::string> laufzeit_flags(bool geteilt) {
  std::vector<std::string> flags;
  if (const std::string fehlt = zolmc_fehlt(); !fehlt.empty()) {
    std::fprintf(stderr, "zolm-link: %s\n", fehlt.c_str());
    return {};
  }
  if (!zolmc_flags(geteilt ? Zolmc::libs : Zolmc::static_libs, &flags)) {
    std::fprintf(stderr, "zolm-link: %s/zolmc.pc cannot be read\n", win::pkgconfig_folder().c_str());
    return {};
  }
  const std::string libdir = zolmc_variable("libdir");
  for (const char* datei : geteilt ? std::vector<const char*>{"libzolmc.so", "libzolmc_main.a"}
                                   : std::vector<const char*>{"libzolmc.a"}) {
    if (!vorhanden(libdir + "/" + datei)) {
      std::fprintf(stderr, "zolm-link: the run-time library %s/%s is missing\n", libdir.c_str(), datei);
      return {};
    }
  }
  if (geteilt) {
    flags.push_back("-Wl,-rpath," + libdir);
  } else {
    for (std::string& f : flags)
      if (f == "-lzolmc") f = "-l:libzolmc.a";
  }
  return flags;
}

/* Whether the compiler driver links the libraries of FLAGS (their -L
** folders and -l names) into a shared object of nothing: true when it finds
** every one of them. Its messages are not shown. */
bool bindbar(const std::vector<std::string>& cc, const std::vector<std::string>& flags) {
  std::string ziel;
  const int fd = temp_datei("zolm-link-", "", &ziel);
  if (fd < 0) return true; /* no place to try: the link itself will tell */
  close(fd);
  std::vector<std::string> aufruf = cc;
  aufruf.insert(aufruf.end(), {"-shared", "-o", ziel});
  aufruf.insert(aufruf.end(), flags.begin(), flags.end());
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool ok = warten(starten(aufruf, null, null)) == 0;
  if (null >= 0) close(null);
  unlink(ziel.c_str());
  return ok;
}

/* The libraries that the static run-time library needs beside itself
** (zolmc.pc's Libs.private) which cannot be linked here: a machine that has
** the libraries but not their development files (the links libNAME.so of
** the -dev packages). Empty when all of them link. */
std::vector<std::string> fehlende_bibliotheken(const std::vector<std::string>& cc,
                                               const std::vector<std::string>& flags) {
  std::vector<std::string> ordner, namen;
  for (const std::string& f : flags) {
    if (f.rfind("-L", 0) == 0) ordner.push_back(f);
    else if (f.rfind("-l", 0) == 0 && f != "-l:libzolmc.a" && f != "-lzolmc_main") namen.push_back(f);
  }
  std::vector<std::string> alle = ordner;
  alle.insert(alle.end(), namen.begin(), namen.end());
  if (bindbar(cc, alle)) return {};
  /* one by one, to name what is missing */
  std::vector<std::string> fehlen;
  for (const std::string& n : namen) {
    std::vector<std::string> eine = ordner;
    eine.push_back(n);
    if (!bindbar(cc, eine)) fehlen.push_back(n);
  }
  if (fehlen.empty()) fehlen = namen; /* only together: name them all */
  return fehlen;
}

/* "/NAME", "/NAME:value" or several of them ("/E/NOE/ST:8192"), unless a
** file of that name exists or the word names a file in an existing folder
** other than the root: the workbench names its objects by their whole path
** without ".obj", and a folder such as /home/anna/Zolm/Beispiel has
** letters and slashes only, as options have. */
bool ist_option(const std::string& w) {
  if (w[0] != '/') return false;
  const std::string vor = w.substr(0, w.find(':'));
  for (char c : vor)
    if (!(std::isalpha(static_cast<unsigned char>(c)) || c == '/')) return false;
  const size_t schnitt = vor.rfind('/');
  struct stat st;
  if (schnitt > 0 && ::stat(vor.substr(0, schnitt).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  std::FILE* f = std::fopen(w.c_str(), "rb");
  if (f) std::fclose(f);
  return !f;
}

std::string lesen(const std::string& pfad) {
  if (pfad.empty()) {
    /* the standard input, up to the bound of every file a tool reads */
    std::string t;
    char b[65536];
    while (std::cin.read(b, sizeof b) || std::cin.gcount() > 0) {
      if (t.size() + static_cast<size_t>(std::cin.gcount()) > kDateiGrenze) return "\x01";
      t.append(b, static_cast<size_t>(std::cin.gcount()));
    }
    return t;
  }
  std::string t;
  return datei_lesen(linux_pfad(pfad), &t) ? t : "\x01";
}

const char* const kUsage =
    "usage: zolm-link @responsefile | zolm-link < responsefile | zolm-link object... [/OUT:program] [library...]\n"
    "  links the objects and compiled resources of a generated program with the run-time library\n"
    "  (zolmc.pc): the static one, or the shared one for the import library of the run time's DLL\n";

enum { kCl = 1 };

const win::Option kOptionen[] = {{"cl", 0, false, kCl},
                                 {"help", 'h', false, win::kOptHelp},
                                 {"version", 0, false, win::kOptVersion},
                                 {}};

/* The switches of the compile joined by --cl are the compiler's own: read
** by cl_lesen; anywhere else they are refused below. */
bool cl_wort(const std::string& wort) { return cl_schalter(wort); }

const win::CommandLine kBefehlszeile = {.program = "zolm-link", .usage = kUsage, .options = kOptionen, .own_word = cl_wort};

/* The tool: the command line read, the program linked. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  win::report_file_size_limit();
  /* "--cl ARGS... --": the compile of the batch's cl line, joined to this
  ** link (zolm-batch asks for it when the link is the next thing the batch
  ** does with the objects); the words after it (after "--" when --cl is
  ** given) are the link's */
  std::vector<std::string> cl_argumente, link_woerter;
  const bool mit_cl = !argumente.empty() && argumente[0].key == kCl;
  bool im_cl = mit_cl, nach_ende = false;
  for (size_t i = mit_cl ? 1 : 0; i < argumente.size(); ++i) {
    const win::Argument& a = argumente[i];
    if (a.key == win::kOptEnd) {
      /* the end of the compile's part, or of the options */
      im_cl = false;
      nach_ende = true;
    } else if (a.key == kCl) {
      return win::usage_error(kBefehlszeile, "--cl stands first");
    } else if (im_cl) {
      cl_argumente.push_back(a.value);
    } else if (!nach_ende && a.value.size() > 1 && a.value[0] == '-') {
      /* a compiler switch outside the compile's part */
      return win::usage_error(kBefehlszeile, win::unknown_argument(kBefehlszeile, a.value));
    } else {
      link_woerter.push_back(a.value);
    }
  }
  ClAufruf cl;
  if (mit_cl) {
    if (const std::string fehler = cl_lesen(cl_argumente, &cl); !fehler.empty()) {
      std::fprintf(stderr, "zolm-link: the compile: %s\n", fehler.c_str());
      return 2;
    }
  }
  std::string text;
  bool antwort = false, geteilt = false;
  for (const std::string& a : link_woerter) {
    if (a[0] == '@') {
      const std::string t = lesen(a.substr(1));
      if (t == "\x01") {
        std::fprintf(stderr, "zolm-link: cannot read the response file %s\n", a.c_str() + 1);
        return 1;
      }
      text += t + "\n";
      antwort = true;
    } else {
      text += "\"" + a + "\"\n";
    }
  }
  if (!antwort && link_woerter.empty()) {
    text = lesen("");
    if (text == "\x01") {
      std::fprintf(stderr, "zolm-link: the standard input has more than %zu bytes\n", kDateiGrenze);
      return 1;
    }
  }
  /* Separators of the response file: blanks, line ends, "+", "," and ";". */
  for (char& c : text)
    if (c == '+' || c == ',' || c == ';') c = ' ';
  std::vector<std::string> objekte, bibliotheken;
  std::vector<std::pair<std::string, bool>> kandidaten; /* the objects named, and whether each is a ".res" */
  std::string ausgabe;
  int fehler = 0;
  for (const std::string& w : woerter(text)) {
    if (w.empty()) continue;
    if (w[0] == '/' && w.find(':') != std::string::npos && klein(w.substr(0, 5)) == "/out:") {
      ausgabe = linux_pfad(w.substr(5));
      continue;
    }
    if (ist_option(w)) continue;
    if (w[0] == '(' || w[0] == ')') continue;
    const std::string e = endung(w);
    if (e == ".lib" || e == ".a" || e == ".so") {
      geteilt = geteilt || laufzeit_dll(w);
      if (ersetzt(w)) continue;
      const std::string p = linux_pfad(w);
      if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
        std::fclose(f);
        bibliotheken.push_back(p);
      } else {
        std::fprintf(stderr, "zolm-link: library %s not found\n", w.c_str());
        fehler = 1;
      }
      continue;
    }
    const std::string p = linux_pfad(e.empty() ? w + ".obj" : w);
    if (e == ".exe" || e == ".map" || e == ".def") continue;
    bool doppelt = false;
    for (const auto& k : kandidaten) doppelt = doppelt || k.first == p;
    if (!doppelt) kandidaten.emplace_back(p, e == ".res");
  }
  if (fehler) return 1;
  /* The compile joined to the link: each source goes into the compiler
  ** driver's link run in place of its object, when every object the
  ** compile makes is linked here; otherwise it is compiled first on its
  ** own, as the cl line would have done. */
  auto kompiliert = [&](const std::string& objekt) -> const ClAufruf::Quelle* {
    for (const ClAufruf::Quelle& q : cl.quellen)
      if (q.objekt == objekt) return &q;
    return nullptr;
  };
  bool verbunden = mit_cl;
  for (const ClAufruf::Quelle& q : cl.quellen) {
    bool gelinkt = false;
    for (const auto& k : kandidaten) gelinkt = gelinkt || k.first == q.objekt;
    verbunden = verbunden && gelinkt;
  }
  if (mit_cl && !verbunden) {
    std::vector<std::string> c = {programm_ordner() + "/zolm-cl"};
    c.insert(c.end(), cl_argumente.begin(), cl_argumente.end());
    if (const int status = ausfuehren(c); status != 0) return status;
  }
  for (const auto& [p, res] : kandidaten) {
    if (verbunden && kompiliert(p)) {
      objekte.push_back(p);
    } else if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
      std::fclose(f);
      objekte.push_back(p);
    } else if (!res) {
      std::fprintf(stderr, "zolm-link: object %s not found\n", p.c_str());
      fehler = 1;
    }
  }
  if (fehler) return 1;
  if (objekte.empty()) {
    std::fprintf(stderr, "zolm-link: no object to link\n");
    return 1;
  }
  if (ausgabe.empty()) ausgabe = mit_endung(objekte[0], ".exe");
  std::vector<std::string> flags = laufzeit_flags(geteilt);
  if (flags.empty()) return 1;
  const char* cc = std::getenv("ZOLM_CC");
  /* LLVM's linker where it is installed: the library's debug sections are
  ** what a link spends its time on */
  std::vector<std::string> treiber = {cc && *cc ? cc : "cc"};
  if (startbar("ld.lld")) treiber.push_back("-fuse-ld=lld");
  auto aufruf = [&](const std::vector<std::string>& laufzeit) {
    std::vector<std::string> a = treiber;
    a.insert(a.end(), {"-o", ausgabe});
    for (const std::string& o : objekte) {
      const ClAufruf::Quelle* q = verbunden ? kompiliert(o) : nullptr;
      if (!q) {
        a.push_back(o);
        continue;
      }
      /* the source, compiled as zolm-cl compiles it, then the linker's
      ** inputs again */
      a.insert(a.end(), cl.optionen.begin(), cl.optionen.end());
      a.insert(a.end(), {"-I" + q->ordner, q->quelle, "-x", "none"});
    }
    a.insert(a.end(), bibliotheken.begin(), bibliotheken.end());
    /* No debug information (the program is linked without it, as the
    ** original link is). */
    a.push_back("-Wl,--strip-debug");
    a.push_back("-Wl,--as-needed");
    a.insert(a.end(), laufzeit.begin(), laufzeit.end());
    a.push_back("-lm");
    return a;
  };
  if (geteilt) return ausfuehren(aufruf(flags));
  /* The static link at once, its messages held back: only when it fails
  ** is it asked whether the development files of the libraries the static
  ** run-time library needs are missing (an installed system without the
  ** -dev packages); then the program is linked with the shared one, and
  ** zolm-link says so. Otherwise its messages are shown as they came. */
  std::FILE* meldungen = temp_datei_ohne_namen("zolm-link-");
  const int status = warten(starten(aufruf(flags), -1, meldungen ? fileno(meldungen) : -1));
  const std::vector<std::string> fehlen = status == 0 ? std::vector<std::string>{} : fehlende_bibliotheken(treiber, flags);
  if (meldungen) {
    if (fehlen.empty()) {
      std::rewind(meldungen);
      char b[4096];
      for (size_t n; (n = std::fread(b, 1, sizeof b, meldungen)) > 0;) std::fwrite(b, 1, n, stderr);
    }
    std::fclose(meldungen);
  }
  if (fehlen.empty()) return status;
  std::string namen;
  for (const std::string& f : fehlen) namen += (namen.empty() ? "" : " ") + f;
  flags = laufzeit_flags(true);
  if (flags.empty()) return 1;
  std::printf("zolm-link: %s is linked with the shared run-time library libzolmc.so: the development files "
              "of %s, which the static one needs, are not installed\n",
              ausgabe.c_str(), namen.c_str());
  win::output_written();
  return ausfuehren(aufruf(flags));
}

}  // namespace

/* The output is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
