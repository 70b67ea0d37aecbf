/*
** zolm-generate: one unattended generation run for one program of the
** libraries in a folder.
**
**     zolm-generate [--dir DIR] [--target T] [--check] [--options TEXT]
**                   [--option N=X] [--sub-of MAIN] [--settings TEXT]
**                   [--switches TEXT] [--lock-wait SEC] [--quiet]
**                   [the further values of a generation run] PROGRAM
**
** Every value that the workbench's generation set-up passes to a run can be
** given (see --help): the lock-table size, the window depth, the key texts,
** the version text, the index files, the calling convention, the count of
** link response files, the follow-up path, the stack sizes and the Java
** values; what is not given has the workbench's preset. The default target
** is win32, whose program runs here with windows.
**
** The run is the workbench's generation run with the caller's choices on
** the command line in place of the generation set-up: nothing waits for a
** key, every error goes to the error list "zolmerr.dat" in the current
** folder and to the standard error stream, the progress lines go to the
** standard output. Ctrl+C stops the run as ESC does in the workbench.
** The libraries it reads (zolmdlib and the macro library) must be there and
** whole, checked as zolmtree-check and zolm-dump check them: a missing or
** damaged one ends the run before it begins, with exit status 2.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/emit/c/cemit.h"
#include "workbench/emit/java/jemit.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/libsources.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/options.h"
#include "workbench/genrun/generation.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/descriptions/tools/toolmain.h"

namespace {

/* The state of the tool's one generation run; the display's call-backs
** name the program it works on. */
gen::Zustand g_lauf;

const char kUsage[] =
    "usage: zolm-generate [OPTIONS] PROGRAM\n"
    "Generates PROGRAM, described in the libraries of a folder, and the programs\n"
    "it pulls in (CHAIN, RUN, sub-programs; options 1 and 2): one unattended\n"
    "generation run. A C program gets its source and header, a Windows program\n"
    "its resource script, every program its listing (.inf); after the run the\n"
    "compile batch zolmcc.bat (UNIX: the script zolmcc) in the current folder\n"
    "gets the commands that build the programs (run it with zolm-batch).\n"
    "\n"
    "  --dir DIR         folder of the libraries (zolmdlib, the macro library,\n"
    "                    PROGRAM.pgm) and of the generated files; default: the\n"
    "                    current folder\n"
    "  --target T        a target number 1..26, or unix (21), win32 (22),\n"
    "                    java (23), java-2t (24), applet (25); default win32\n"
    "  --check           macro check: read the description and translate the\n"
    "                    macros, write no file\n"
    "  --options TEXT    the 21 one-letter options (default NNLHNJNF_NN1.NN3NNNNJ)\n"
    "  --option N=X      option N (1..21) set to the letter X\n"
    "  --sub-of MAIN     PROGRAM is generated as a sub-program of MAIN (option 5)\n"
    "  --settings TEXT   settings of descriptions without a GG record: 14 two-digit\n"
    "                    colours, options 8..13, the access letter of files, the\n"
    "                    data path; default 28 zeros, options 8..13, \"M\", none\n"
    "  --switches TEXT   the 86 switches of the generated program (blank = off);\n"
    "                    default all \"J\"\n"
    "  --lock-wait SEC   wait at most SEC seconds for a record that another\n"
    "                    program holds locked (default 10)\n"
    "  --quiet           no progress lines\n"
    "\n"
    "The further values of a generation run (default: the workbench's preset):\n"
    "  --lock-table N    size of the program's record-lock table, 30..32767\n"
    "                    (default 100; the program ZOLMSERV 10000)\n"
    "  --window-depth N  highest window number, 10..999 (default 20)\n"
    "  --key N=TEXT      key text N (1..16) of the key table, padded to 10\n"
    "                    (defaults ^A F1, ^B INS, ^D F5, ^E END, ^F F11, ^H,\n"
    "                    ^K DEL, ^L F6, ^O F2, ^P F7, ^Q F14, ^R, ^U F9, ^Z F19,\n"
    "                    ^+ F3, ^- F4)\n"
    "  --version-text T  the version text of the generator (default zolm-generate)\n"
    "  --index-files L   up to eight file names of 1..8 characters, separated by\n"
    "                    commas, opened by a main program (the description's IX\n"
    "                    record, when it has one, takes their place)\n"
    "  --dll-convention X  J: DLL calling convention for Windows programs,\n"
    "                    N: plain (default N)\n"
    "  --response-files N  the compile batch already calls N link response\n"
    "                    files zolmcN.inp; this run's follow them (default 0:\n"
    "                    they begin at zolmc1.inp)\n"
    "  --follow-up-path P  the path of follow-up programs (CHAIN, RUN) when the\n"
    "                    description gives none\n"
    "  --stack-dos N, --stack-win16 N, --stack-win32 N\n"
    "                    stack sizes in bytes, 0..16777216 (default 0)\n"
    "  --picture-extension E  .png, .gif or .jpg for \".ico\" pictures of Java\n"
    "                    programs (default .gif)\n"
    "  --java-compiler-memory MB  at least 128 (default 128)\n"
    "  --java-memory MB  memory of a Java program, at least 64 (default 64)\n"
    "  --server-2t NAME  the 2T server of Java-2T programs (default localhost)\n"
    "\n"
    "Files of a program with base name b in DIR: b.c (Java: the class file) and\n"
    "for C its header b.h, written whole and only when the program was generated\n"
    "without error; b.h2 and b.c2 exist only during the run.\n"
    "Errors: \"zolmerr.dat\" in the current folder, one line per error (the\n"
    "program's name in 8 characters, three blanks, the message, CR LF), and\n"
    "stderr. Exit status: 0 every program generated without error, 1 errors\n"
    "were reported (also by the macro check), 2 wrong arguments or the\n"
    "libraries cannot be opened (missing or damaged), 3 stopped with Ctrl+C\n"
    "(the current program's files are discarded; a second Ctrl+C ends at once).\n"
    "A progress line that cannot be written to the standard output is named on\n"
    "stderr; the run goes on and ends with 1 if it would have ended with 0.\n";

/* The options of the command line; each value is checked where it is taken. */
enum Schalter {
  kDir = 1, kTarget, kCheck, kOptions, kOption, kSubOf, kSettings, kSwitches, kLockWait, kQuiet,
  kLockTable, kWindowDepth, kKey, kVersionText, kIndexFiles, kDllConvention, kResponseFiles,
  kFollowUpPath, kStackDos, kStackWin16, kStackWin32, kPictureExtension, kJavaCompilerMemory,
  kJavaMemory, kServer2t
};

const win::Option kSchalter[] = {{"dir", 0, true, kDir},
                                 {"target", 0, true, kTarget},
                                 {"check", 0, false, kCheck},
                                 {"options", 0, true, kOptions},
                                 {"option", 0, true, kOption},
                                 {"sub-of", 0, true, kSubOf},
                                 {"settings", 0, true, kSettings},
                                 {"switches", 0, true, kSwitches},
                                 {"lock-wait", 0, true, kLockWait},
                                 {"quiet", 0, false, kQuiet},
                                 {"lock-table", 0, true, kLockTable},
                                 {"window-depth", 0, true, kWindowDepth},
                                 {"key", 0, true, kKey},
                                 {"version-text", 0, true, kVersionText},
                                 {"index-files", 0, true, kIndexFiles},
                                 {"dll-convention", 0, true, kDllConvention},
                                 {"response-files", 0, true, kResponseFiles},
                                 {"follow-up-path", 0, true, kFollowUpPath},
                                 {"stack-dos", 0, true, kStackDos},
                                 {"stack-win16", 0, true, kStackWin16},
                                 {"stack-win32", 0, true, kStackWin32},
                                 {"picture-extension", 0, true, kPictureExtension},
                                 {"java-compiler-memory", 0, true, kJavaCompilerMemory},
                                 {"java-memory", 0, true, kJavaMemory},
                                 {"server-2t", 0, true, kServer2t},
                                 {"help", 'h', false, win::kOptHelp},
                                 {"version", 0, false, win::kOptVersion},
                                 {}};

const win::CommandLine kBefehlszeile = {.program = "zolm-generate", .usage = kUsage, .options = kSchalter};

const char* const kTasten[16] = {"^A F1", "^B INS", "^D F5",  "^E END", "^F F11", "^H",     "^K DEL", "^L F6",
                                 "^O F2", "^P F7",  "^Q F14", "^R",     "^U F9",  "^Z F19", "^+ F3",  "^- F4"};

bool leise = false;
bool geschrieben = false;

/* The key poll: Ctrl+C (or SIGTERM) asks the run to stop as ESC does (at
** the next line it writes), so ESC comes once after it, as a key is taken
** once; a second one ends the program at once (win::note_stop_requests). */
int taste() {
  static bool gegeben = false;
  if (!win::stop_requested() || gegeben) return 0;
  gegeben = true;
  return gen::kTasteEsc;
}

/* A text of the run on a terminal: code page 850 as UTF-8, and the arrow
** (byte 24) that the compiler puts under the place of an error as the
** arrow it stands for, not as a control character the terminal hides. */
void utf8(std::FILE* f, const std::string& oem) {
  for (const char c : win::oem_to_utf8(oem)) {
    if (c == 24) std::fputs("\u2191", f);
    else std::fputc(c, f);
  }
}

/* A compiler message was just named on stderr with its place: the line
** of the error list that follows for it is not shown a second time. */
bool ort_gemeldet = false;

void fortschritt(const char* text) {
  ort_gemeldet = false;
  if (leise) return;
  utf8(stdout, text);
  /* a line that cannot be written is named at once (once), with its reason */
  win::output_written();
  geschrieben = true;
}

int zeile() { return geschrieben ? 2 : 1; }

void fehler(const char* text) {
  std::fputs("zolm-generate: ", stderr);
  utf8(stderr, text);
  std::fputc('\n', stderr);
}

void dateifehler(const char* text, int a, int b) {
  fehler((std::string(text) + " " + std::to_string(a) + " " + std::to_string(b)).c_str());
}

/* The message line: each line of the error list is shown there. */
void listenzeile(const char* text) {
  if (ort_gemeldet) {
    ort_gemeldet = false;
    return;
  }
  if (*text) fehler((gen::ohne_endblanks(g_lauf.programmname) + ": " + text).c_str());
}

/* Every compiler error and warning, with the macro, line and column it is
** in; the error list keeps its fixed form. */
void compilermeldung(const char* macro, int zeile, int spalte, const char* text) {
  std::string ort = gen::ohne_endblanks(g_lauf.programmname) + ": macro " + macro + ", line " + std::to_string(zeile);
  if (spalte > 0) ort += ", column " + std::to_string(spalte);
  fehler((ort + ": " + text).c_str());
  ort_gemeldet = true;
}

/* The compiler shows each error it reports in its error colour: the macro
** check writes no error list, so this is how its errors reach the exit
** status. */
bool fehler_gezeigt = false;
void farbe(int f) {
  if (f == gen::kFarbeFehler) fehler_gezeigt = true;
}

const gen::Anzeige kAnzeige = {
    .taste_abfragen = taste,
    .schreiben = fortschritt,
    .farbe = farbe,
    .cursor_zeile = zeile,
    .cursor_spalte = zeile,
    .meldung = fehler,
    .dateifehler = dateifehler,
    .meldungszeile = listenzeile,
    .compilermeldung = compilermeldung};

/* A whole argument as a decimal number; -1 when it is anything else. */
long zahl(const std::string& t) {
  char* ende = nullptr;
  const long n = std::strtol(t.c_str(), &ende, 10);
  return !t.empty() && t[0] != '-' && t[0] != '+' && t[0] != ' ' && *ende == 0 ? n : -1;
}

int ziel_von(const std::string& t) {
  static const struct {
    const char* name;
    int ziel;
  } namen[] = {{"unix", 21}, {"win32", 22}, {"java", 23}, {"java-2t", 24}, {"applet", 25}};
  for (const auto& n : namen) {
    if (t == n.name) return n.ziel;
  }
  const long n = zahl(t);
  return n >= 1 && n <= 26 ? static_cast<int>(n) : 0;
}

bool name_gueltig(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    const bool gut = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!gut) return false;
  }
  return true;
}

/* The libraries the run reads are there and whole: a missing or damaged
** one is a library that cannot be opened. "" when they are, else what is
** wrong. A program without data files needs no file descriptions, so a
** missing zolmdlib is told only when the run asks for a description
** (dateibibliothek_fehlt). The mark of an unclean close is left to the open, which tells it
** from programs that have a library open. The macro directory the check
** read goes to *verzeichnis, and the macro library stays open in *pruef
** (under file numbers of its own) when it is sound: the caller opens its
** libraries before it closes that one, so that the directory is still
** the one of the text file then, and reads the macros' texts from what
** the check read (gen::verzeichnis_vorgeben). */
std::string bibliotheken_pruefen(const std::string& ordner, std::vector<zdesc::MacroEntry>* verzeichnis,
                                 zdesc::MacroLibrary* pruef) {
  std::string d = ordner.empty() ? std::string(".") : ordner;
  if (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
  const std::string wo = " in " + d;
  std::string fehler;
  if (win::file_exists(d + "/zolmdlib.zol")) {
    fehler = ztool::tree_fault(d + "/zolmdlib");
    if (!fehler.empty()) return "zolmdlib: " + fehler + " (repair: zolmtree-check --repair " + d + "/zolmdlib)";
  }
  if (!win::file_exists(d + "/zolmmlib.zol")) return "the macro library zolmmlib is missing" + wo;
  zdesc::Status st;
  zdesc::MacroOptions o;
  o.dir_file = zdesc::kRecoverDirFile;
  o.lock_file = zdesc::kRecoverLockFile;
  if (zdesc::macrolib_check(d, o, &fehler, &st, verzeichnis, pruef) == 0) return "";
  if (!st.ok()) return "zolmmlib: cannot be opened: " + ztool::explain(st, d + "/zolmmlib");
  return fehler + (fehler.rfind("zolmmlib:", 0) == 0 ? " (repair: zolmtree-check --repair " + d + "/zolmmlib)" : "");
}

/* True when the folder holds no library of file descriptions: a run that
** failed then failed for want of a library that cannot be opened. */
bool dateibibliothek_fehlt(const std::string& ordner) {
  const std::string d = ordner.empty() ? std::string("./") : ordner;
  return !win::file_exists(d + "zolmdlib.zol");
}

/* A whole argument as a number of lo..hi; false when it is anything else. */
bool zahl_von(const std::string& t, long lo, long hi, long* n) {
  *n = zahl(t);
  return *n >= lo && *n <= hi;
}

/* "--index-files A,B": at most eight names of 1..8 letters, digits or _,
** each padded to 8 characters. */
bool indexdateien_von(const std::string& liste, std::string* text) {
  text->clear();
  size_t a = 0;
  for (int n = 0; a <= liste.size() && !liste.empty(); ++n) {
    const size_t e = std::min(liste.find(',', a), liste.size());
    const std::string name = liste.substr(a, e - a);
    if (n == 8 || !name_gueltig(name)) return false;
    *text += gen::auffuellen(gen::gross(name), 8);
    a = e + 1;
  }
  *text = gen::auffuellen(*text, 64);
  return true;
}

int falsch(const std::string& was) { return win::usage_error(kBefehlszeile, was); }

/* What the command line asks for: the generator's arguments and what the
** run does around them. */
struct Aufruf {
  gen::Argumente a;
  std::string ordner, einstellungen, programm;
  bool einstellungen_gegeben = false;
  bool sperrtabelle_gegeben = false;
  int warten = 10; /* seconds a lock is waited for */
};

/* The arguments a run without options has. */
void vorgaben_setzen(gen::Argumente& a) {
  a.ziel = gen::kZielHier;
  a.optionen = "NNLHNJNF_NN1.NN3NNNNJ";
  a.schalter = std::string(86, 'J');
  a.version = "zolm-generate";
  a.indexdateien = std::string(64, ' ');
  /* the workbench's generation run passes "N" */
  a.dll_konvention = "N";
  for (int i = 0; i < 16; ++i) a.tasten[i] = kTasten[i];
}

/* The options that give a number: the sizes of tables, stacks and memory,
** counts. win::kGoOn, or the exit status of a wrong value. */
int zahl_lesen(Aufruf& r, const win::Argument& w) {
  gen::Argumente& a = r.a;
  const std::string& wert = w.value;
  long n = 0;
  switch (w.key) {
    case kLockWait:
      n = zahl(wert);
      if (n < 0 || n > 86400) return falsch("--lock-wait wants seconds (0..86400)");
      r.warten = static_cast<int>(n);
      break;
    case kLockTable:
      if (!zahl_von(wert, 30, 32767, &n)) return falsch("--lock-table wants a size of 30..32767");
      a.lotabmax = static_cast<int>(n);
      r.sperrtabelle_gegeben = true;
      break;
    case kWindowDepth:
      if (!zahl_von(wert, 10, 999, &n)) return falsch("--window-depth wants a number of 10..999");
      a.windmax = static_cast<int>(n);
      break;
    case kResponseFiles:
      if (!zahl_von(wert, 0, 9999, &n)) return falsch("--response-files wants a count of 0..9999");
      a.antwortdateien = static_cast<int>(n);
      break;
    case kStackDos:
    case kStackWin16:
    case kStackWin32: {
      const char* name = w.key == kStackDos ? "--stack-dos" : w.key == kStackWin16 ? "--stack-win16" : "--stack-win32";
      if (!zahl_von(wert, 0, 16777216, &n)) return falsch(std::string(name) + " wants a size of 0..16777216");
      (w.key == kStackDos ? a.stack_dos : w.key == kStackWin16 ? a.stack_win16 : a.stack_win32) = static_cast<int>(n);
      break;
    }
    case kJavaCompilerMemory:
      if (!zahl_von(wert, 128, 65536, &n)) return falsch("--java-compiler-memory wants 128..65536 MB");
      a.java_heap = static_cast<int>(n);
      break;
    case kJavaMemory:
      if (!zahl_von(wert, 64, 65536, &n)) return falsch("--java-memory wants 64..65536 MB");
      a.java_speicher = static_cast<int>(n);
      break;
    default:
      break;
  }
  return win::kGoOn;
}

/* The options that give a text, a letter or a name (and the program's
** name, the operand). win::kGoOn, or the exit status of a wrong value. */
int text_lesen(Aufruf& r, const win::Argument& w) {
  gen::Argumente& a = r.a;
  const std::string& wert = w.value;
  long n = 0;
  switch (w.key) {
    case kDir:
      r.ordner = ztool::system_path(wert);
      break;
    case kTarget:
      a.ziel = ziel_von(wert);
      if (a.ziel == 0) return falsch("unknown target " + wert);
      break;
    case kCheck:
      a.modus = gen::kNurPruefen;
      break;
    case kOptions:
      a.optionen = win::utf8_to_oem(wert);
      if (a.optionen.size() != 21) return falsch("--options wants the 21 one-letter options");
      break;
    case kOption: {
      const size_t gleich = wert.find('=');
      n = gleich == std::string::npos ? -1 : zahl(wert.substr(0, gleich));
      if (gleich == std::string::npos || n < 1 || n > 21 || wert.size() != gleich + 2) {
        return falsch("--option wants N=X with N 1..21 and one letter X");
      }
      a.optionen[static_cast<size_t>(n - 1)] = wert[gleich + 1];
      break;
    }
    case kSubOf:
      a.hauptprogramm = gen::gross(wert);
      if (!name_gueltig(a.hauptprogramm)) return falsch("a program name has 1 to 8 letters, digits or _");
      a.optionen[4] = 'J';
      break;
    case kSettings:
      r.einstellungen = win::utf8_to_oem(wert);
      r.einstellungen_gegeben = true;
      break;
    case kSwitches:
      a.schalter = gen::auffuellen(wert, 86);
      break;
    case kQuiet:
      leise = true;
      break;
    case kKey: {
      const size_t gleich = wert.find('=');
      if (gleich == std::string::npos || !zahl_von(wert.substr(0, gleich), 1, 16, &n) ||
          wert.size() - gleich - 1 > 40)
        return falsch("--key wants N=TEXT with N 1..16 and at most 40 characters");
      a.tasten[n - 1] = win::utf8_to_oem(wert.substr(gleich + 1));
      break;
    }
    case kVersionText:
      a.version = win::utf8_to_oem(wert);
      if (a.version.size() > 40) return falsch("--version-text wants at most 40 characters");
      break;
    case kIndexFiles:
      if (!indexdateien_von(wert, &a.indexdateien))
        return falsch("--index-files wants up to eight names of 1 to 8 letters, digits or _, separated by commas");
      break;
    case kDllConvention:
      a.dll_konvention = wert;
      if (a.dll_konvention != "J" && a.dll_konvention != "N") return falsch("--dll-convention wants J or N");
      break;
    case kFollowUpPath:
      a.g2 = win::utf8_to_oem(wert);
      if (a.g2.size() > 64) return falsch("--follow-up-path wants at most 64 characters");
      break;
    case kPictureExtension:
      a.bildendung = wert;
      if (a.bildendung != ".png" && a.bildendung != ".gif" && a.bildendung != ".jpg")
        return falsch("--picture-extension wants .png, .gif or .jpg");
      break;
    case kServer2t:
      a.server_host = win::utf8_to_oem(wert);
      if (a.server_host.empty() || a.server_host.size() > 32)
        return falsch("--server-2t wants a name of 1..32 characters");
      break;
    case win::kOptOperand:
      if (!r.programm.empty()) return falsch("one program only: " + wert + " is one too many");
      r.programm = wert;
      break;
    default:
      return zahl_lesen(r, w);
  }
  return win::kGoOn;
}

/* What the options give together: the program's name, the date format,
** the settings, the folder. win::kGoOn, or the exit status. */
int aufruf_vervollstaendigen(Aufruf& r) {
  gen::Argumente& a = r.a;
  if (!name_gueltig(r.programm)) return falsch("a program name has 1 to 8 letters, digits or _");
  /* the date format is written into the program's source as a number */
  if (a.optionen[11] < '0' || a.optionen[11] > '9') return falsch("option 12 (the date format) wants a digit");
  if (r.einstellungen_gegeben &&
      (r.einstellungen.size() < 33 || r.einstellungen[32] < '0' || r.einstellungen[32] > '9'))
    return falsch("--settings wants a digit for the date format (option 12) at position 33");
  a.programm = gen::gross(r.programm);
  /* the database server's own program gets the table of a server */
  if (a.programm == "ZOLMSERV" && !r.sperrtabelle_gegeben) a.lotabmax = 10000;
  a.einstellungen = r.einstellungen_gegeben ? r.einstellungen : std::string(28, '0') + a.optionen.substr(7, 6) + "M";
  if (!r.ordner.empty() && r.ordner.back() != '/' && r.ordner.back() != '\\') r.ordner += '/';
  a.pfad = r.ordner;
  if (!r.ordner.empty() && !win::is_directory(r.ordner)) {
    std::fprintf(stderr, "zolm-generate: %s is no folder\n", win::oem_to_utf8(r.ordner).c_str());
    return 2;
  }
  return win::kGoOn;
}

/* The libraries of the folder could not be opened: the message names the
** library that needs a repair. */
void oeffnen_gescheitert(const std::string& ordner, const zdesc::Status& st) {
  std::string d = ordner.empty() ? std::string(".") : ordner, bibliothek;
  if (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
  for (const char* n : {"zolmdlib", "zolmmlib"}) {
    if (bibliothek.empty() && !zfile::tree_check(zfile::tree_base(win::native_path(d + "/" + n))).unclean.empty())
      bibliothek = d + "/" + n;
  }
  std::fprintf(stderr, "zolm-generate: the libraries of %s cannot be opened: %s\n", win::oem_to_utf8(d).c_str(),
               win::oem_to_utf8(ztool::explain(st, bibliothek)).c_str());
}

/* The exit status of a finished run: 3 stopped, 1 errors, 2 errors for
** want of the library of file descriptions, 0 clean. */
int ausgang(const Aufruf& r, const gen::Zustand& g, int ergebnis) {
  if (g.abgebrochen) return 3;
  if (fehler_gezeigt && r.a.modus == gen::kNurPruefen) {
    std::fputs("zolm-generate: the macro check found errors (shown above)\n", stderr);
  }
  bool fehlerhaft = ergebnis != 0 || fehler_gezeigt || gen::fehlerliste_gefuellt(g);
  for (const gen::Programmeintrag& e : g.letzte_programmliste) fehlerhaft = fehlerhaft || e.status == '*';
  if (fehlerhaft && dateibibliothek_fehlt(r.ordner)) {
    std::fprintf(stderr, "zolm-generate: the library of file descriptions zolmdlib is missing in %s\n",
                 win::oem_to_utf8(r.ordner.empty() ? std::string(".") : r.ordner).c_str());
    return 2;
  }
  return fehlerhaft ? 1 : 0;
}

/* The run: the libraries checked and opened, the generator run with the
** steps of its emitters, the libraries closed. The exit status. */
int generieren_lassen(Aufruf& r) {
  std::vector<zdesc::MacroEntry> verzeichnis;
  zdesc::MacroLibrary pruef;
  const std::string unbrauchbar = bibliotheken_pruefen(r.ordner, &verzeichnis, &pruef);
  if (!unbrauchbar.empty()) {
    std::fprintf(stderr, "zolm-generate: %s\n", win::oem_to_utf8(unbrauchbar).c_str());
    return 2;
  }
  zdesc::set_lock_wait(r.warten * 1000);
  gen::gen_init();
  gen::Zustand& g = g_lauf;
  /* the link response files of earlier runs in the batch, which the
  ** workbench counts over the runs of a session */
  g.antwortdatei_zaehler = r.a.antwortdateien;
  gen::Bibliotheken bib;
  const zdesc::Status st = gen::bibliotheken_oeffnen(bib, r.ordner);
  /* the directory of the check serves the first program: read from the
  ** library that was open until the run's own was; the macros' texts are
  ** read from what the check read, so the check's library stays open
  ** until the run's libraries are closed */
  if (st.ok() && bib.macros.open) gen::verzeichnis_vorgeben(bib, std::move(verzeichnis), &pruef);
  if (!st.ok()) {
    zdesc::macrolib_close(pruef);
    oeffnen_gescheitert(r.ordner, st);
    return 2;
  }
  const gen::Quellen quellen = gen::bibliotheken_routinen(bib);
  gen::quellen_setzen(&quellen, g);
  static gen::Schritte schritte{};
  gen::c_emitter_anmelden(schritte);
  gen::java_emitter_anmelden(schritte);
  gen::buildfiles_anmelden(schritte);
  gen::schritte_setzen(&schritte);
  gen::anzeige_setzen(&kAnzeige);
  g.unbeaufsichtigt = true;
  win::note_stop_requests();

  int ergebnis = 0;
  r.a.ergebnis = &ergebnis;
  gen::generieren(r.a, g);

  gen::quellen_setzen(nullptr, g);
  gen::anzeige_setzen(nullptr);
  gen::bibliotheken_schliessen(bib);
  zdesc::macrolib_close(pruef);
  if (geschrieben) std::fputc('\n', stdout);
  return ausgang(r, g, ergebnis);
}

/* The tool: the command line read, the run made. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  ztool::start();
  /* the library check's tables and the compiler's texts are taken and
  ** freed again and again: their memory stays with the process instead of
  ** being mapped anew (and faulted in page by page) each time */
  win::keep_freed_memory();
  Aufruf r;
  vorgaben_setzen(r.a);
  for (const win::Argument& w : argumente) {
    if (const int ende = text_lesen(r, w); ende != win::kGoOn) return ende;
  }
  if (const int ende = aufruf_vervollstaendigen(r); ende != win::kGoOn) return ende;
  return generieren_lassen(r);
}

}  // namespace

/* The output is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
