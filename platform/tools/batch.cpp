/*
** zolm-batch: runs the batch files the system writes ("zolmcc.bat" and
** the developer's set-up batches) on this machine, and its UNIX script
** ("zolmcc") under /bin/sh.
**
**     zolm-batch FILE
**
** A FILE ending in ".bat" is read line by line as the command interpreter
** reads it: "@" and "echo on/off", "rem", "%NAME%" (environment; "%%" is
** "%"), "set NAME=value", "if [not] exist FILE command", "if [not]
** errorlevel N command", "call", "del" (with * and ?), "pause" (shows its
** text, never waits), "exit", and the redirections ">nul", ">FILE",
** ">>FILE" and "<FILE", each also for the error output ("2>FILE",
** "2>>FILE") and onto the other output ("2>&1", "1>&2", ">&2"), applied in
** their order; a redirection of any other handle ("3>x", "<&1") fails its
** line, never becomes a file name. Words are split at blanks outside double quotes
** and handed to the programs as they are: no second shell reads them.
** "cl", "link" and "rc" run the stand-ins zolm-cl, zolm-link and zolm-rc
** beside this program, as "zolm-dlglib" (the workbench's dialog build)
** runs the one beside it; a "cl" line that the batch follows with a "link"
** line, with nothing between but echoes, remarks, pauses, "if errorlevel"
** lines of these and "rc" lines, is compiled by that link, in one run of
** the compiler driver (zolm-link --cl; its objects are not written as
** files then, and a compile error is named at the link line); "seterr1" (the developer's own tool) sets the
** error level to 0; "javac" gets "-encoding ISO-8859-1" (the generated
** Java sources are ISO-8859-1); the Java tools get "/" for "\" in paths
** and ":" for ";" in class paths. Any other command runs from PATH. In
** the UNIX script, cc leaves out the switches of the XENIX compiler that
** the host's cc does not know (memory model -M..., -SEG..., -LARGE).
**
** A batch runs the commands it names, as a shell script does: it is a
** program, and only a batch of one's own or of the generator should be run.
** A line is at most 8191 characters, before and after "%NAME%" is expanded
** (and so a variable that a "set" line gives): a longer one is named with
** its place and fails as a command does (nothing of it runs; a "set" leaves
** the variable as it was). "call" nests at most 16 batches deep.
**
** The compile batch ("zolmcc.bat", UNIX "zolmcc"), which every generation
** appends to, is deleted after it ran, as the workbench's build run deletes
** it: the next generation begins a new one. Other batches stay.
**
** A command that cannot be started, or that ends with a status other than
** 0, and a line that cannot run are named with the batch and the line:
** "zolm-batch: zolmcc.bat: line 4: xyz: cannot be started".
**
** What the runner shows (the lines it runs, echo and pause) goes to its
** standard output; when that cannot be written, it is named on the standard
** error stream once and the batch, which goes on, fails. An echo redirected
** into a file that cannot be written fails its line.
**
** Exit status: 0 when every command succeeded, 1 when one failed (the
** batch goes on, as the command interpreter does; "exit N" with N other
** than 0 ends it as failed, a call nested too deep fails) or the output
** could not be written, 2 when FILE cannot be read or the command line is
** wrong (an option other than --help and --version).
*/
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batchline.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

/* The longest line and variable value, as the command interpreter's. */
constexpr size_t kLaengeMax = 8191;

struct Lauf {
  bool echo = true;
  int errorlevel = 0;
  bool fehlgeschlagen = false;
  bool beendet = false; /* "exit" ran */
  int tiefe = 0;
  std::string datei; /* the batch and line being run, for messages */
  int zeile = 0;
  const std::string* text = nullptr; /* the batch being run, and where its next line begins */
  size_t weiter = 0;
  /* the arguments of a cl line whose compile is joined to the link that
  ** follows it (cl_offen until that link runs) */
  std::vector<std::string> cl_argumente;
  bool cl_offen = false;
};

/* A line between a compile and its link that leaves the compile's objects
** alone and always lets the batch go on to the next line: an echo, a
** remark, a pause (which never waits), an "if errorlevel" with one of
** these, and a resource compile. */
bool nebenbei(const BatchZeile& b) {
  const std::string& k = b.befehl;
  if (k.empty() || k == "rem" || k.rfind("::", 0) == 0 || k == "echo" || k == "echo." || k == "pause" || k == "rc")
    return true;
  if (k == "if" && b.bedingt && b.errorlevel) {
    const std::string dann = zeile_zerlegen(b.dann).befehl;
    return dann == "echo" || dann == "echo." || dann == "pause";
  }
  return false;
}

/* Whether the batch, after the line being run, goes on to a link line
** with nothing but such lines between: then a cl line's compile can be
** joined to that link (one compiler driver run, see zolm-link). */
bool link_folgt(const Lauf& l) {
  if (!l.text) return false;
  const std::string& text = *l.text;
  for (size_t a = l.weiter; a < text.size();) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    std::string z = text.substr(a, e - a);
    a = e + 1;
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ')) z.pop_back();
    const size_t anfang = z.find_first_not_of(" \t");
    if (anfang == std::string::npos) continue;
    if (z.size() > kLaengeMax) return false;
    z = z.substr(anfang);
    if (z[0] == '@') z = z.substr(1);
    const std::string erweitert = erweitern(z, kLaengeMax);
    if (erweitert.size() > kLaengeMax) return false;
    const BatchZeile b = zeile_zerlegen(erweitert);
    if (b.befehl == "link") return true;
    if (!nebenbei(b)) return false;
  }
  return false;
}

/* What went wrong on the line being run, named with the batch and the
** line ("zolmcc.bat: line 4: ..."). */
void melden(const Lauf& l, const std::string& was) {
  std::fprintf(stderr, "zolm-batch: %s: line %d: %s\n", win::oem_to_utf8(l.datei).c_str(), l.zeile, was.c_str());
}

/* A line of the batch that cannot run: named with its place, it fails as a
** command does. */
void scheitern(Lauf& l, const std::string& warum) {
  melden(l, warum);
  l.errorlevel = 1;
  l.fehlgeschlagen = true;
}

/* A line of the batch (code page 850, as the system writes it) shown on
** the terminal. */
void zeigen(const char* vorsatz, const std::string& text) {
  std::printf("%s%s\n", vorsatz, win::oem_to_utf8(text).c_str());
}

/* Java tools: "/" for "\" in paths, ":" for ";" in class paths. */
void java_argumente(std::vector<std::string>& a) {
  for (size_t i = 1; i < a.size(); ++i) {
    for (char& c : a[i])
      if (c == '\\') c = '/';
    if ((a[i - 1] == "-classpath" || a[i - 1] == "-cp"))
      for (char& c : a[i])
        if (c == ';') c = ':';
  }
}

/* Runs tun with the line's redirections in place of standard input,
** output and error output, applied in their order as the command
** interpreter does ("cmd >f 2>&1": both into f); its status, or -1 (tun
** not run, named with the line) when a file cannot be written or read. What
** tun wrote into a redirected output that could not be written (a full
** disk) fails it: named with the line, status 1. */
template <typename Tun>
int umgeleitet(const Lauf& l, const Umleitung& u, Tun tun) {
  bool aus_umgeleitet = false;
  for (const Umleitungsschritt& s : u.schritte) aus_umgeleitet = aus_umgeleitet || s.handle == 1;
  /* the runner's own output, checked (and a failure named) before the
  ** redirection takes its place; the stream's mark of a failure is then
  ** the redirection's alone */
  win::output_written();
  if (aus_umgeleitet) std::clearerr(stdout);
  std::fflush(stderr);
  const int alt[3] = {dup(0), dup(1), dup(2)};
  int nicht_geschrieben = 0; /* why what went into a redirected output was lost */
  auto zurueck = [&] {
    if (aus_umgeleitet) {
      /* the standard output is the redirection's here: its failure is the
      ** line's, not the runner's own output's */
      const bool vorher = std::ferror(stdout) != 0;
      errno = 0;
      if (std::fflush(stdout) != 0 || vorher) nicht_geschrieben = errno ? errno : EIO;
      std::clearerr(stdout);
    } else {
      win::output_written();
    }
    std::fflush(stderr);
    for (int h = 0; h < 3; ++h) dup2(alt[h], h), close(alt[h]);
  };
  for (const Umleitungsschritt& s : u.schritte) {
    if (s.kopie >= 0) {
      dup2(s.kopie, s.handle);
      continue;
    }
    const std::string ziel = klein(s.datei) == "nul" ? "/dev/null" : linux_pfad(s.datei);
    const int fd = s.handle == 0 ? open(ziel.c_str(), O_RDONLY)
                                 : open(ziel.c_str(), O_WRONLY | O_CREAT | (s.anhaengen ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) {
      zurueck();
      melden(l, win::oem_to_utf8(s.datei) + (s.handle == 0 ? " cannot be read" : " cannot be written"));
      return -1;
    }
    dup2(fd, s.handle), close(fd);
  }
  const int status = tun();
  zurueck();
  if (nicht_geschrieben) {
    melden(l, "the output cannot be written: " + std::string(std::strerror(nicht_geschrieben)));
    return status == 0 ? 1 : status;
  }
  return status;
}

/* The text of echo and pause: on the terminal in UTF-8; redirected into a
** file the batch's own bytes with CR LF, as the command interpreter wrote
** them. A redirection that fails fails the command. */
void ausgeben(const BatchZeile& b, Lauf& l) {
  const int status = umgeleitet(l, b.umleitung, [&] {
    if (b.umleitung.aus.empty()) zeigen("", b.rest);
    else std::printf("%s\r\n", b.rest.c_str());
    return 0;
  });
  if (status != 0) l.errorlevel = 1, l.fehlgeschlagen = true;
}

bool existiert(const std::string& muster) {
  glob_t g{};
  const bool ja = glob(linux_pfad(muster).c_str(), 0, nullptr, &g) == 0 && g.gl_pathc > 0;
  globfree(&g);
  return ja;
}

int batch_ausfuehren(const std::string& datei, Lauf& l);

/* One command (after "@"): taken apart, then run. */
void befehl(const std::string& zeile, Lauf& l) {
  const BatchZeile b = zeile_zerlegen(zeile);
  std::vector<std::string> w = b.woerter;
  const std::string& k = b.befehl;
  if (w.empty() || k == "rem" || k.rfind("::", 0) == 0) return;
  /* a redirection of a handle the runner does not have is no file name:
  ** the line is refused (an "if" passes it on to its command) */
  if (!b.umleitung.unbekannt.empty() && k != "if") {
    scheitern(l, "the redirection " + win::oem_to_utf8(b.umleitung.unbekannt) + " is not supported; the line is not run");
    return;
  }
  if (k == "echo" || k == "echo.") {
    if (klein(b.rest) == "off") l.echo = false;
    else if (klein(b.rest) == "on") l.echo = true;
    else ausgeben(b, l);
    return;
  }
  if (k == "if") {
    if (!b.bedingt) return;
    const bool wahr = b.errorlevel ? l.errorlevel >= std::atoi(b.operand.c_str()) : existiert(b.operand);
    if (wahr != b.nicht) befehl(b.dann, l);
    return;
  }
  if (k == "set") {
    const size_t gleich = b.rest.find('=');
    const size_t anfang = b.rest.find_first_not_of(" \t");
    if (gleich == std::string::npos || anfang >= gleich) return;
    setenv(b.rest.substr(anfang, gleich - anfang).c_str(), b.rest.substr(gleich + 1).c_str(), 1);
    return;
  }
  if (k == "pause") {
    ausgeben(b, l);
    return;
  }
  if (k == "seterr1") {
    l.errorlevel = 0;
    return;
  }
  if (k == "exit") {
    /* the batch ends; a status other than 0 is a failure */
    if (w.size() > 1 && std::atoi(w.back().c_str()) != 0) l.fehlgeschlagen = true;
    l.beendet = true;
    return;
  }
  if (k == "del" || k == "erase") {
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i].empty() || w[i][0] == '/') continue;
      glob_t g{};
      if (glob(linux_pfad(w[i]).c_str(), 0, nullptr, &g) == 0)
        for (size_t j = 0; j < g.gl_pathc; ++j) unlink(g.gl_pathv[j]);
      globfree(&g);
    }
    l.errorlevel = 0;
    return;
  }
  if (k == "call" && w.size() > 1 && endung(w[1]) == ".bat") {
    const std::string datei = l.datei;
    const int zeile = l.zeile;
    const std::string* text = l.text;
    const size_t weiter = l.weiter;
    l.errorlevel = batch_ausfuehren(linux_pfad(w[1]), l);
    l.datei = datei;
    l.zeile = zeile;
    l.text = text;
    l.weiter = weiter;
    if (l.errorlevel != 0 && l.errorlevel != 1) l.errorlevel = 1, l.fehlgeschlagen = true;
    return;
  }
  if (k == "call") w.erase(w.begin());
  if (w.empty()) return;
  const std::string wort = win::oem_to_utf8(w[0]); /* as the batch names it */
  const std::string n = klein(w[0]);
  if (n == "cl" && !l.cl_offen && b.umleitung.schritte.empty() && link_folgt(l)) {
    /* compiled with the link that follows, in one driver run */
    l.cl_argumente.assign(w.begin() + 1, w.end());
    l.cl_offen = true;
    l.errorlevel = 0;
    return;
  }
  if (n == "link" && l.cl_offen) {
    std::vector<std::string> v = {"link", "--cl"};
    v.insert(v.end(), l.cl_argumente.begin(), l.cl_argumente.end());
    v.push_back("--");
    v.insert(v.end(), w.begin() + 1, w.end());
    w = v;
    l.cl_offen = false;
  }
  if (n == "cl" || n == "link" || n == "rc") {
    w[0] = programm_ordner() + "/zolm-" + n;
  } else if (n == "zolm-dlglib") {
    w[0] = programm_ordner() + "/" + n;
  } else if (n == "javac" || n == "jar" || n == "java") {
    java_argumente(w);
    if (n == "javac") w.insert(w.begin() + 1, {"-encoding", "ISO-8859-1"});
  }
  if (!startbar(w[0])) {
    scheitern(l, wort + ": cannot be started");
    return;
  }
  const int status = umgeleitet(l, b.umleitung, [&] { return ausfuehren(w); });
  l.errorlevel = status < 0 ? 1 : status;
  if (status == 0) return;
  l.fehlgeschlagen = true;
  if (status > 0) melden(l, wort + " ended with status " + std::to_string(status));
}

int batch_ausfuehren(const std::string& datei, Lauf& l) {
  if (l.tiefe == 16) {
    scheitern(l, "calls nested more than 16 deep: " + win::oem_to_utf8(datei) + " is not run");
    return 1;
  }
  std::string text;
  if (!datei_lesen(datei, &text)) {
    if (l.tiefe > 0) {
      scheitern(l, win::oem_to_utf8(datei) + " cannot be read");
      return 1;
    }
    std::fprintf(stderr, "zolm-batch: %s cannot be read\n", datei.c_str());
    return 2;
  }
  ++l.tiefe;
  l.datei = datei;
  l.zeile = 0;
  size_t a = 0;
  while (a < text.size() && !l.beendet) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    std::string z = text.substr(a, e - a);
    a = e + 1;
    ++l.zeile;
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ')) z.pop_back();
    const size_t anfang = z.find_first_not_of(" \t");
    if (anfang == std::string::npos) continue;
    if (z.size() > kLaengeMax) {
      scheitern(l, "the line is longer than " + std::to_string(kLaengeMax) + " characters; it is not run");
      continue;
    }
    z = z.substr(anfang);
    const bool still = z[0] == '@';
    if (still) z = z.substr(1);
    if (l.echo && !still) zeigen("> ", z);
    win::output_written();
    const std::string erweitert = erweitern(z, kLaengeMax);
    if (erweitert.size() > kLaengeMax) {
      scheitern(l, "the line is longer than " + std::to_string(kLaengeMax) + " characters once its variables are "
                   "put in; it is not run");
      continue;
    }
    l.text = &text;
    l.weiter = a;
    befehl(erweitert, l);
  }
  --l.tiefe;
  return l.errorlevel;
}

/* The compile batch that the generator appends to. */
bool ist_compile_batch(const std::string& datei) {
  const size_t s = datei.find_last_of('/');
  const std::string name = klein(s == std::string::npos ? datei : datei.substr(s + 1));
  return name == "zolmcc.bat" || name == "zolmcc";
}

const char* const kUsage = "usage: zolm-batch FILE   (FILE.bat: batch lines; any other FILE: /bin/sh)\n";

const win::Option kOptionen[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

const win::CommandLine kBefehlszeile = {.program = "zolm-batch", .usage = kUsage, .options = kOptionen};

/* The tool: the command line read, the batch or script run. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  win::report_file_size_limit();
  std::vector<std::string> dateien;
  for (const win::Argument& a : argumente)
    if (a.key == win::kOptOperand) dateien.push_back(a.value);
  if (dateien.size() != 1)
    return win::usage_error(kBefehlszeile, dateien.empty() ? "no batch file named" : "one batch file only");
  pkgconfig_pfad_setzen();
  /* FILE comes from the shell; the batch's own lines are code page 850 */
  const std::string datei = shell_pfad(dateien[0]);
  int status = 0;
  if (endung(datei) != ".bat") {
    std::string text;
    if (!datei_lesen(datei, &text)) {
      std::fprintf(stderr, "zolm-batch: %s cannot be read\n", dateien[0].c_str());
      return 2;
    }
    /* the UNIX script links its programs with the shared library of this
    ** installation (zolmc.pc's Libs): they find it by its folder */
    const std::string libdir = zolmc_variable("libdir");
    if (!libdir.empty() && !std::getenv("LD_RUN_PATH")) setenv("LD_RUN_PATH", libdir.c_str(), 1);
    /* The XENIX target's compile line carries its compiler's memory-model
    ** switches (-Mlt30, -SEG384, -LARGE); cc here takes them for errors, so
    ** the script runs with a cc that leaves them out. */
    const std::string cc =
        "cc() { for a do shift; case $a in -M[a-z0-9]*|-SEG[0-9]*|-LARGE) ;; *) set -- \"$@\" \"$a\";; esac; done; "
        "command cc \"$@\"; }; . \"$0\"";
    const std::string pfad = datei.find('/') == std::string::npos ? "./" + datei : datei;
    status = ausfuehren({"/bin/sh", "-e", "-c", cc, pfad}) == 0 ? 0 : 1;
  } else {
    Lauf l;
    if (batch_ausfuehren(datei, l) == 2 && !l.fehlgeschlagen) return 2;
    status = l.fehlgeschlagen ? 1 : 0;
  }
  if (ist_compile_batch(datei) && unlink(datei.c_str()) != 0)
    std::fprintf(stderr, "zolm-batch: %s cannot be deleted: %s\n", dateien[0].c_str(), std::strerror(errno));
  return status;
}

}  // namespace

/* The runner's own output is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
