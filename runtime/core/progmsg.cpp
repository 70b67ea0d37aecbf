/*
** Program messages, starting programs and the task bar.
**
** Program messages. A message block (1048 bytes: sender, target, text,
** value) goes as WM_COPYDATA kind 1 to every window whose class begins with
** "zolm_": the top-level windows of this process and the programs that the
** window layer's channel reaches (other programs of the same user only; see
** platform/user.h). A receiver takes a block only when it is exactly 1048
** bytes long and reads each part only up to its field's end, so a missing
** terminator cannot make it read further; the block is copied and handled
** by event 192 from the program's own key wait (message 1332). A program
** started by another program of the system (its parent process announced
** a window) takes a message that names the starter as its sender only from
** the starter's own process: another process of the user cannot claim the
** name (the tool palette obeys the workbench that started it alone).
**
** The test aid. A program generated with the test aid for macros calls
** __thilf before every macro statement it runs. While the test aid
** zolmtest runs (it announced itself with "gestartet", or it ran already
** when the program traced its first line), the program tells it its name
** (value 1), sends one line per statement, "macro name Zeile n" (value 2),
** and at its end its name again (value 3). The lines go to the test aid's
** channel alone, which is found once and kept while it takes them; when it
** takes none, the program stops tracing until a test aid announces itself.
**
** Starting programs. SHELL runs a command line as the original's
** CreateProcess did: the first word is the program, the others its
** arguments, and no command interpreter sees the line - unless it begins
** with COMMAND.COM, whose rest then runs through /bin/sh -c, as asked. A
** program that cannot be found gives its error number (ok1 > 0). Every
** started program is reaped when it ends (its process descriptor is
** watched by the key wait); SHELL with wait waits in the key wait, so the
** windows keep painting and an idle wait costs nothing, and keeps the
** program's exit status (__starte_status) for a caller that judges it.
**
** The environment file of "-zolmenv=" holds only what the calling program
** meant to pass - the variables it set or changed itself (the started
** program inherits the others anyway) - in a new 0600 file of the user's
** private 0700 folder. A program reads and deletes such a file only when it
** is a plain file of its own user with mode 0600 in that folder.
*/
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"

using namespace win;
using namespace zolm;

extern "C" {
char macro[33] = "";
int gr_waitshell_fl = 1;
int gr_showshell_fl = 1;
int zo_shellw_mode = 1;
int zolmtest_aktiv = 0;
STRING e_message_sender = zolm::neuer_string("", 0);
STRING e_message = zolm::neuer_string("", 0);
int e_message_type = 0;
}

namespace zolm {

namespace {

constexpr size_t kBlock = 1048, kDrop = 272;

/* ---------------------------------------------------------------- the message block */

struct Nachricht {
  std::string sender, ziel, text;
  int32_t wert = 0;
  int pid = 0; /* the sending process, 0 unknown */
};
int g_absender_pid = 0; /* the sender of the message event 192 handles now */

/* A part of a received block: up to its terminator, never past its field. */
std::string feld(const unsigned char* b, size_t at, size_t size) {
  const char* p = reinterpret_cast<const char*>(b + at);
  return std::string(p, strnlen(p, size));
}

bool lesen(const COPYDATASTRUCT* cd, Nachricht* n) {
  if (!cd || cd->dwData != 1 || cd->cbData != kBlock || !cd->lpData) return false;
  const unsigned char* b = static_cast<const unsigned char*>(cd->lpData);
  n->sender = feld(b, 0, 9);
  n->ziel = feld(b, 9, 9);
  n->text = feld(b, 18, 1024);
  n->wert = static_cast<int32_t>(b[1044] | (b[1045] << 8) | (b[1046] << 16) | (static_cast<uint32_t>(b[1047]) << 24));
  return true;
}

void schreiben(unsigned char* b, size_t at, size_t max, const std::string& s) {
  size_t n = std::min(s.size(), max);
  std::memcpy(b + at, s.data(), n);
  b[at + n] = 0;
}

void wert_schreiben(unsigned char* b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

std::string string_von(STRING s) { return s && s->p ? std::string(s->p, strnlen(s->p, static_cast<size_t>(std::max(0, s->len)))) : std::string(); }

/* A message block: sender (this program), target, text and value. */
std::vector<unsigned char> block_bauen(const std::string& ziel, const std::string& text, int32_t wert) {
  std::vector<unsigned char> block(kBlock, 0);
  schreiben(block.data(), 0, 8, string_von(e_mainprogname).substr(0, 8));
  schreiben(block.data(), 9, 8, ziel);
  schreiben(block.data(), 18, 1023, text);
  wert_schreiben(block.data(), 1044, wert);
  return block;
}

/* ---------------------------------------------------------------- the starter */

struct Starter {
  std::string name; /* its program name as messages carry it */
  int pid = 0;
};
Starter g_starter;

/* ---------------------------------------------------------------- the test aid */

ProgramWindow g_testhilfe;     /* its channel, while known */
bool g_testhilfe_bekannt = false;
bool g_testhilfe_gesucht = false; /* looked once whether it runs */
bool g_angemeldet = false;        /* it was told this program's name */

bool testhilfe_finden() {
  g_testhilfe_bekannt = false;
  for (const ProgramWindow& p : EnumProgramWindows()) {
    if (p.class_name == "zolm_zolmtest") {
      g_testhilfe = p;
      g_testhilfe_bekannt = true;
    }
  }
  return g_testhilfe_bekannt;
}

/* One message to the test aid; false when no test aid takes it (the
** channel kept is looked up again once, for a test aid started anew). */
bool an_testhilfe(const std::string& text, int32_t wert) {
  std::vector<unsigned char> block = block_bauen("zolmtest", text, wert);
  for (int versuch = 0; versuch < 2; ++versuch) {
    if (!g_testhilfe_bekannt && !testhilfe_finden()) return false;
    COPYDATASTRUCT cd{1, static_cast<DWORD>(kBlock), block.data()};
    if (SendCopyData(g_testhilfe, &cd) != 0) return true;
    g_testhilfe_bekannt = false;
  }
  return false;
}

/* Tracing stops until a test aid announces itself again. */
void testhilfe_weg() {
  zolmtest_aktiv = 0;
  g_angemeldet = false;
}

/* ---------------------------------------------------------------- started programs */

struct Kind {
  int pid;
  int fd;
  bool ende = false;
  int code = 0;
};
std::vector<Kind>& kinder() {
  static std::vector<Kind> k;
  return k;
}
int g_letztes = -1;  /* the last program started (one at a time) */
int g_status = -1;   /* exit status of the last program __starte waited for */

Kind* kind_von(int pid) {
  for (Kind& k : kinder())
    if (k.pid == pid) return &k;
  return nullptr;
}

void kind_vorbei(int fd, void* data) {
  int pid = static_cast<int>(reinterpret_cast<intptr_t>(data));
  int code = 0;
  if (reap_process(pid, &code) == 0) return;
  WatchDescriptor(fd, nullptr, nullptr);
  close(fd);
  if (Kind* k = kind_von(pid)) {
    k->ende = true;
    k->code = code;
    k->fd = -1;
  }
  /* Only the last program's end is still asked for. */
  auto& v = kinder();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Kind& k) { return k.ende && k.pid != g_letztes; }), v.end());
}

/* Words of a command line: blanks separate, double quotes group. */
std::vector<std::string> woerter(const std::string& zeile) {
  std::vector<std::string> w;
  std::string cur;
  bool in = false, any = false;
  for (size_t i = 0; i < zeile.size(); ++i) {
    char c = zeile[i];
    if (c == '"') {
      in = !in;
      any = true;
    } else if ((c == ' ' || c == '\t') && !in) {
      if (any || !cur.empty()) w.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  if (any || !cur.empty()) w.push_back(cur);
  return w;
}

bool endet_exe(const std::string& s) {
  if (s.size() < 4) return false;
  std::string e = s.substr(s.size() - 4);
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ".exe";
}


bool im_pfad(const std::string& name) {
  const char* p = std::getenv("PATH");
  std::string path = p ? p : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= path.size()) {
    size_t c = path.find(':', at);
    std::string dir = path.substr(at, c == std::string::npos ? std::string::npos : c - at);
    if (is_executable(utf8_to_oem(dir.empty() ? "." : dir) + "/" + name)) return true;
    if (c == std::string::npos) break;
    at = c + 1;
  }
  return false;
}

/* The program word of a command line as this system has it: a name of the
** original with ".EXE" is the same name without it when only that exists. */
std::string programm(const std::string& wort) {
  bool pfad = wort.find('/') != std::string::npos || wort.find('\\') != std::string::npos;
  auto da = [&](const std::string& w) { return pfad ? is_executable(resolve_case(w)) : im_pfad(w); };
  if (da(wort) || !endet_exe(wort)) return pfad ? resolve_case(wort) : wort;
  std::string ohne = wort.substr(0, wort.size() - 4);
  if (da(ohne)) return pfad ? resolve_case(ohne) : ohne;
  std::string klein = ohne;
  for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return da(klein) ? (pfad ? resolve_case(klein) : klein) : wort;
}

/* Starts argv; 0 or the error number. */
int starten_argv(std::vector<std::string> argv) {
  if (argv.empty() || argv[0].empty()) return ERR_NOENT;
  argv[0] = programm(argv[0]);
  /* A scripted run hands the programs it starts the script of
  ** ZOLM_CHILD_SCRIPT, or none: never its own, whose keys are meant for
  ** this program (a started program would type them into itself and
  ** write its snapshots over this one's). */
  SpawnOptions o;
  const char* kind = std::getenv("ZOLM_CHILD_SCRIPT");
  o.env_set = {std::string("ZOLM_SCRIPT=") + (kind ? kind : ""), "ZOLM_CHILD_SCRIPT="};
  int pid = spawn_process(argv, o);
  if (pid < 0) {
    int e = last_error();
    return e > 0 ? e : ERR_NOENT;
  }
  g_letztes = pid;
  int fd = process_descriptor(pid);
  kinder().push_back(Kind{pid, fd});
  if (fd >= 0) WatchDescriptor(fd, kind_vorbei, reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
  return 0;
}

std::string gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void fehler(const std::string& text) {
  __bell();
  __mess_fehler(text.c_str());
}

/* Of the running programs of one name, the one a message to that name is
** meant for: the program that started this one, when it bears the name;
** else the programs of that name that this one started and that still
** run; else the first. Several programs of a name run when the user works
** in several workbenches at once: each workbench and its tool palette then
** talk with each other only. */
std::vector<ProgramWindow> partner_waehlen(const std::string& ziel, const std::vector<ProgramWindow>& alle) {
  std::vector<ProgramWindow> wahl;
  for (const ProgramWindow& p : alle) {
    if (g_starter.pid != 0 && p.pid == g_starter.pid && g_starter.name == ziel) return {p};
  }
  for (const ProgramWindow& p : alle) {
    const Kind* k = kind_von(p.pid);
    if (k && !k->ende) wahl.push_back(p);
  }
  if (wahl.empty() && !alle.empty()) wahl.push_back(alle.front());
  return wahl;
}

/* ---------------------------------------------------------------- tray icons */

struct TrayEintrag {
  int id;
  std::string icon, tip;
};
std::vector<TrayEintrag>& tray() {
  static std::vector<TrayEintrag> t;
  return t;
}

}  // namespace

/* The environment file for a program start (a new 0600 file of the user's
** private folder): the command line with " -zolmenv=" and the file's name,
** or an empty text after an error. */
std::string env_schreiben(const std::string& zeile) {
  std::string inhalt;
  for (const std::string& e : environment_changes()) inhalt += oem_to_utf8(e) + "\n";
  std::string name;
  const int r = write_private_file("env", ".tmp", inhalt, name);
  if (r == -1) {
    fehler(OEM("Fehler bei temporärer Datei. Environment wird nicht übergeben."));
    return {};
  }
  if (r != 0) {
    fehler("Fehler " + std::to_string(last_error()) + " beim Schreiben des Environments in Datei " + name);
    return {};
  }
  return zeile + " -zolmenv=" + name;
}

/* The program that started this one, when it is a program of the system
** (once, after the main window was announced: the starter's window is
** there before it starts anything). */
void starter_merken() {
  const int eltern = parent_process_id();
  for (const ProgramWindow& p : EnumProgramWindows()) {
    if (p.pid == eltern && p.class_name.compare(0, 5, "zolm_") == 0)
      g_starter = Starter{p.class_name.substr(5, 8), eltern};
  }
}

/* At the program's end: the test aid that traced it learns of it. */
void testhilfe_ende() {
  if (zolmtest_aktiv && g_angemeldet) an_testhilfe(string_von(e_mainprogname), 3);
  testhilfe_weg();
}

/* The show modes of GR_SHOWWINDOW and GR_SET_WINDOWSTYLE: 1 maximised,
** 2 normal size, 3 minimised, 4 hidden; any other mode brings back a
** minimised window and leaves the rest as it is. */
void fenster_zeigen(HWND w, int mode) {
  switch (mode) {
    case 1: ShowWindow(w, SW_SHOWMAXIMIZED); break;
    case 2: ShowWindow(w, SW_RESTORE); break;
    case 3: ShowWindow(w, SW_SHOWMINIMIZED); break;
    case 4: ShowWindow(w, SW_HIDE); break;
    default:
      if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
  }
}

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- program messages */

static int __sende_an_fenster(HWND w, const unsigned char* block) {
  char klasse[15] = {};
  GetClassNameA(w, klasse, sizeof klasse);
  if (std::strncmp(klasse, "zolm_", 5) != 0) return 1;
  const std::string ziel = feld(block, 9, 9);
  if (!ziel.empty() && ziel != klasse + 5) return 1;
  COPYDATASTRUCT cd{1, static_cast<DWORD>(kBlock), const_cast<unsigned char*>(block)};
  SendMessageA(w, WM_COPYDATA, reinterpret_cast<WPARAM>(haupt_hwnd), reinterpret_cast<LPARAM>(&cd));
  return ziel.empty() ? 1 : 0;
}

int __gr_send_zolm_message(STRING ziel_s, STRING text_s, long wert) {
  std::string ziel = string_von(ziel_s).substr(0, 8);
  std::vector<char> klein(ziel.begin(), ziel.end());
  klein.push_back(0);
  __klein(klein.data());
  ziel = klein.data();
  std::vector<unsigned char> block = block_bauen(ziel, string_von(text_s), static_cast<int32_t>(wert));
  /* The windows of this process first, then the other programs. */
  std::vector<HWND> fenster;
  EnumWindows([](HWND w, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&fenster));
  for (HWND w : fenster) {
    if (w == haupt_hwnd || !IsWindow(w)) continue;
    if (__sende_an_fenster(w, block.data()) == 0) return 1;
  }
  std::vector<ProgramWindow> andere;
  for (const ProgramWindow& p : EnumProgramWindows()) {
    if (p.class_name.compare(0, 5, "zolm_") != 0) continue;
    if (!ziel.empty() && p.class_name.substr(5) != ziel) continue;
    andere.push_back(p);
  }
  for (const ProgramWindow& p : ziel.empty() ? andere : partner_waehlen(ziel, andere)) {
    COPYDATASTRUCT cd{1, static_cast<DWORD>(kBlock), block.data()};
    SendCopyData(p, &cd);
  }
  return 1;
}

int __nachricht_ein(WPARAM, const COPYDATASTRUCT* cd) {
  Nachricht n;
  if (!lesen(cd, &n)) return 0;
  if (!n.ziel.empty() && n.ziel != string_von(e_mainprogname)) return 0;
  const int von = CopyDataSenderProcess();
  if (von != 0 && !g_starter.name.empty() && n.sender == g_starter.name && von != g_starter.pid) return 0;
  if (n.sender == "zolmtest") {
    if (n.text == "gestartet") {
      /* A test aid new to this program: it learns the name first. */
      testhilfe_weg();
      zolmtest_aktiv = 1;
    }
    if (n.text == "beendet") testhilfe_weg();
    return 1;
  }
  if (!event_bound(192)) return 0;
  auto* kopie = new Nachricht(n);
  kopie->pid = von;
  PostMessageA(haupt_hwnd, MSG_NACHRICHT, 0, reinterpret_cast<LPARAM>(kopie));
  return 1;
}

int __nachricht_an(WPARAM, LPARAM lp) {
  auto* n = reinterpret_cast<Nachricht*>(lp);
  if (!n) return 0;
  if (event_bound(192)) {
    assign_text(e_message_sender, n->sender.c_str(), static_cast<int>(n->sender.size()));
    assign_text(e_message, n->text.c_str(), static_cast<int>(n->text.size()));
    e_message_type = n->wert;
    const int vorher = g_absender_pid;
    g_absender_pid = n->pid;
    __ereignis(192);
    g_absender_pid = vorher;
  }
  delete n;
  return 1;
}

/* The trace call before a macro statement (line of the macro, the
** statement's code; a negative line only announces the program). */
int __thilf(int zeile, int code) {
  (void)code;
  if (!zolmtest_aktiv) {
    /* A test aid that ran before this program sent it no "gestartet". */
    if (g_testhilfe_gesucht) return 1;
    g_testhilfe_gesucht = true;
    if (!testhilfe_finden()) return 1;
    zolmtest_aktiv = 1;
  }
  if (!g_angemeldet) {
    if (!an_testhilfe(string_von(e_mainprogname), 1)) {
      testhilfe_weg();
      return 1;
    }
    g_angemeldet = true;
  }
  if (zeile < 0) return 1;
  const std::string zeilentext = std::string(macro, strnlen(macro, sizeof macro)) + " Zeile " + std::to_string(zeile);
  if (!an_testhilfe(zeilentext, 2)) testhilfe_weg();
  return 1;
}

int __sende_daten(HWND ziel, const char* text, int y, int x, int wert1, int wert2) {
  std::vector<unsigned char> satz(kDrop, 0);
  wert_schreiben(satz.data(), 0, y);
  wert_schreiben(satz.data(), 4, x);
  wert_schreiben(satz.data(), 8, wert1);
  wert_schreiben(satz.data(), 12, wert2);
  schreiben(satz.data(), 16, 255, text ? text : "");
  COPYDATASTRUCT cd{2, static_cast<DWORD>(kDrop), satz.data()};
  if (IsWindow(ziel)) SendMessageA(ziel, WM_COPYDATA, reinterpret_cast<WPARAM>(haupt_hwnd), reinterpret_cast<LPARAM>(&cd));
  return 1;
}

int __gr_showwindow(STRING text_s, int mode) {
  std::string text = string_von(text_s);
  HWND gefunden = nullptr;
  if (text.size() > 1 && text[0] == ';' &&
      std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    gefunden = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text.c_str() + 1, nullptr, 10)));
    if (!IsWindow(gefunden)) return -1;
  } else {
    std::string ansi = text;
    for (char& c : ansi) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
    std::vector<HWND> fenster;
    EnumWindows([](HWND w, LPARAM lp) {
      reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
      return TRUE;
    }, reinterpret_cast<LPARAM>(&fenster));
    if (fenster.empty()) return -2;
    for (HWND w : fenster) {
      char titel[512] = {};
      GetWindowTextA(w, titel, sizeof titel);
      if (std::strncmp(titel, ansi.c_str(), ansi.size()) == 0) {
        gefunden = w;
        break;
      }
    }
    if (!gefunden) return -1;
  }
  fenster_zeigen(gefunden, mode);
  if (mode != 4) SetForegroundWindow(gefunden);
  return 0;
}

/* ---------------------------------------------------------------- starting programs */

int __proc_active(int pid) {
  Kind* k = kind_von(pid);
  if (k && k->ende) return 0;
  if (k && k->fd >= 0) return 1;
  int code = 0;
  const int r = reap_process(pid, &code);
  if (r == 1 && k) {
    /* ended without a watched descriptor: its status is kept all the same */
    k->ende = true;
    k->code = code;
  }
  return r == 0 ? 1 : 0;
}

/* A command line started as CreateProcess starts it: no interpreter. The
** show flag has no meaning here (the started program places its windows). */
int __proc_start(const char* zeile, int) { return starten_argv(woerter(zeile ? zeile : "")); }

int __starte_exe(const char* text) {
  std::string zeile = text ? text : "";
  std::vector<std::string> w = woerter(zeile);
  if (!w.empty() && w[0].find('.') == std::string::npos) {
    /* The original's name: the program with ".EXE"; programm() finds it
    ** without when only that exists. */
    w[0] += ".EXE";
  }
  std::string neu;
  for (size_t i = 0; i < w.size(); ++i) neu += (i ? " " : "") + (w[i].find(' ') != std::string::npos ? "\"" + w[i] + "\"" : w[i]);
  kind_warten = 1;
  int modus = zo_shellw_mode;
  zo_shellw_mode = 1;
  std::string mit_env = env_schreiben(neu);
  int r = mit_env.empty() ? ERR_NOENT : __proc_start(mit_env.c_str(), 1);
  zo_shellw_mode = modus;
  kind_warten = 0;
  return r;
}

int __starte(const char* befehl, int interpreter) {
  std::string zeile = ohne_blanks_hinten(befehl ? befehl : "");
  std::string gr = gross(zeile.substr(0, 255));
  if (interpreter == 0 && gr.find("COMMAND.COM") == std::string::npos) return __starte_exe(zeile.c_str());
  int r;
  if (gr.rfind("COMMAND.COM", 0) == 0) {
    /* The command interpreter: the rest of the line (its /C or /K dropped)
    ** runs through the system's one. */
    std::string rest = zeile.substr(11);
    size_t a = rest.find_first_not_of(' ');
    rest = a == std::string::npos ? "" : rest.substr(a);
    if (rest.size() >= 2 && rest[0] == '/' && (rest[1] == 'c' || rest[1] == 'C' || rest[1] == 'k' || rest[1] == 'K'))
      rest = rest.substr(2);
    r = starten_argv({"/bin/sh", "-c", rest});
  } else {
    r = __proc_start(zeile.c_str(), gr_showshell_fl);
  }
  g_status = -1;
  if (r == 0 && gr_waitshell_fl == 1) {
    if (haupt_hwnd) SetTimer(haupt_hwnd, TIMER_WECKEN, 1000, nullptr);
    int pid = g_letztes;
    while (__proc_active(pid)) __warten();
    if (haupt_hwnd) KillTimer(haupt_hwnd, TIMER_WECKEN);
    if (const Kind* k = kind_von(pid); k && k->ende) g_status = k->code;
  }
  return r;
}

int __starte_status(void) { return g_status; }

}  // extern "C"

namespace zolm {

int programm_starten(const std::vector<std::string>& argv, int* pid) {
  if (pid) *pid = 0;
  const int r = starten_argv(argv);
  if (r == 0 && pid) *pid = g_letztes;
  return r;
}

int nachricht_absender() { return g_absender_pid; }

bool programm_laeuft(int pid) {
  const Kind* k = pid > 0 ? kind_von(pid) : nullptr;
  return k && !k->ende;
}

}  // namespace zolm

extern "C" {

int __syst(const char* befehl, int hfrei) {
  __curs(1, 1, 0);
  ok1 = __starte(befehl, 1);
  if (hfrei != -1) hilf_frei = hfrei;
  return ok1 >= 1 ? ok1 : 0;
}

int __shellw(const char* befehl, int hfrei) { return __syst(befehl, hfrei); }

int __lade_environment(char* command) {
  std::string c = command ? command : "";
  if (c.compare(0, 9, "-zolmenv=") != 0) return 0;
  std::string name = ohne_blanks_hinten(c.substr(c.size() > 9 && c[9] == ' ' ? 10 : 9));
  auto abgelehnt = [&](int e) {
    fehler("Fehler " + std::to_string(e) + " bei OPEN " + name + ". Environment wird nicht geladen.");
    return 0;
  };
  /* Only a plain 0600 file of this user in the user's private folder. */
  std::string inhalt;
  const int r = read_private_file(name, 1 << 20, inhalt);
  if (r == -1) return abgelehnt(last_error());
  if (r != 0) {
    fehler("Fehler " + std::to_string(last_error()) + " bei Lesen Environment");
    return 0;
  }
  size_t at = 0;
  while (at < inhalt.size()) {
    size_t e = inhalt.find('\n', at);
    std::string zeile = inhalt.substr(at, e == std::string::npos ? std::string::npos : e - at);
    at = e == std::string::npos ? inhalt.size() : e + 1;
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    size_t gleich = zeile.find('=');
    if (gleich == std::string::npos || gleich == 0) continue;
    std::string n = zeile.substr(0, gleich);
    if (!std::all_of(n.begin(), n.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
      continue;
    set_env(utf8_to_oem(n), utf8_to_oem(zeile.substr(gleich + 1)));
  }
  remove_file(name);
  return 1;
}

int __shell_execute(STRING operation, STRING datei, int mode) {
  std::string op = string_von(operation), f = string_von(datei);
  for (char& c : op) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
  for (char& c : f) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
  int show = mode == 1 ? SW_SHOWMAXIMIZED : mode == 2 ? SW_MINIMIZE : SW_SHOW;
  HINSTANCE h = ShellExecuteA(wlevel[wtiefe].hwnd, op.c_str(), f.c_str(), nullptr, nullptr, show);
  intptr_t r = reinterpret_cast<intptr_t>(h);
  if (r > 32) return 0;
  return r == 0 ? -1 : static_cast<int>(r);
}

/* ---------------------------------------------------------------- tray icons */

static int tray_hinzu(int id, const std::string& icon, const std::string& tip) {
  std::string name = icon;
  if (name.empty()) name = gr_icon && *gr_icon ? gr_icon : "ZOLM";
  NOTIFYICONDATAA d{};
  d.cbSize = 88;
  d.hWnd = haupt_hwnd;
  d.uID = static_cast<UINT>(id);
  d.uFlags = NIF_MESSAGE | NIF_ICON | (tip.empty() ? 0u : UINT{NIF_TIP});
  d.uCallbackMessage = MSG_TRAY;
  d.hIcon = static_cast<HICON>(__icon_laden(name.c_str(), 0));
  std::string t = tip.substr(0, 63);
  for (char& c : t) c = static_cast<char>(oem_to_ansi(static_cast<unsigned char>(c)));
  std::memcpy(d.szTip, t.data(), t.size());
  BOOL ok = Shell_NotifyIconA(NIM_ADD, &d);
  if (d.hIcon) DestroyIcon(d.hIcon);
  return ok ? 1 : 0;
}

int __taskbaraddicon(int mode, int id, STRING icon, STRING tip) {
  if (mode == 1 && tray().size() >= 32) return -1;
  int ok = tray_hinzu(id, string_von(icon), string_von(tip));
  if (!ok || mode == 0) return 0;
  tray().push_back(TrayEintrag{id, string_von(icon), string_von(tip)});
  return 1;
}

int __taskbardelicon(int id) {
  auto& t = tray();
  auto it = std::find_if(t.begin(), t.end(), [&](const TrayEintrag& e) { return e.id == id; });
  if (it != t.end()) t.erase(it);
  NOTIFYICONDATAA d{};
  d.cbSize = 88;
  d.hWnd = haupt_hwnd;
  d.uID = static_cast<UINT>(id);
  return Shell_NotifyIconA(NIM_DELETE, &d) ? 1 : 0;
}

int __taskbaraddicon_alle(void) {
  for (const TrayEintrag& e : tray()) tray_hinzu(e.id, e.icon, e.tip);
  return 1;
}

int __taskbardelicon_alle(void) {
  while (!tray().empty()) __taskbardelicon(tray().front().id);
  return 1;
}

}  // extern "C"
