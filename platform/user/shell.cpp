/*
** The shell's services: opening a document or address with the desktop's
** program for it, and the icons of the notification area.
**
** ShellExecute starts the opener (xdg-open, or the program that
** ZOLM_OPENER names) with the file as its one argument - never through a
** command interpreter, so no character of the name can change what runs.
** "print" hands the file to lp. The started program is reaped when it ends
** (its process descriptor is watched by the queue's wait). open_document
** keeps the opener's standard error and exit status, so that a caller
** learns why a document could not be opened.
**
** There is no notification area to draw into: the icons are kept as the
** program set them (identifier, window, callback message, icon, tip) and
** the text dump lists them, so tests see what a person would see there.
*/
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

struct TrayIcon {
  HWND h;
  UINT id;
  UINT callback;
  HICON icon;
  std::string tip;
};
std::vector<TrayIcon>& tray() {
  static std::vector<TrayIcon> t;
  return t;
}

void reap_when_done(int fd, void* data) {
  int pid = static_cast<int>(reinterpret_cast<intptr_t>(data));
  int code = 0;
  if (reap_process(pid, &code) != 0) {
    WatchDescriptor(fd, nullptr, nullptr);
    ::close(fd);
  }
}

bool looks_like_address(const std::string& s) {
  size_t colon = s.find("://");
  return (colon != std::string::npos && colon > 0) || s.rfind("mailto:", 0) == 0;
}

std::string as_oem(const std::string& ansi) {
  std::string oem;
  for (unsigned char c : ansi) oem += static_cast<char>(ansi_to_oem(c));
  return oem;
}

std::string opener() { return get_env("ZOLM_OPENER").value_or("xdg-open"); }

/* An opener started by open_document, watched until it ends. */
struct OpenerRun {
  int pid = -1;
  int err_fd = -1; /* its standard error, collected in a temporary file */
  std::string err_path;
  std::string name;
  OpenerFailed failed = nullptr;
  void* data = nullptr;
};

/* What an exit status of the opener means (the statuses of xdg-open). */
std::string status_meaning(int code) {
  switch (code) {
    case 1: return "Fehler in der Befehlszeile";
    case 2: return "Datei nicht vorhanden";
    case 3: return OEM("kein Programm zum Öffnen gefunden");
    case 4: return OEM("Öffnen fehlgeschlagen");
    default: return "endete mit Status " + std::to_string(code);
  }
}

/* The last line the opener wrote to its standard error (code page 850, at
** most 240 characters); empty when it wrote none. */
std::string last_error_line(int fd) {
  std::string text;
  char buf[4096];
  long r;
  while (text.size() < 65536 && (r = pread(fd, buf, sizeof buf, static_cast<int64_t>(text.size()))) > 0)
    text.append(buf, static_cast<size_t>(r));
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    std::string l = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
    if (!l.empty()) line = l;
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  if (line.size() > 240) line.resize(240);
  return utf8_to_oem(line);
}

void forget_run(OpenerRun* run) {
  if (run->err_fd >= 0) close(run->err_fd);
  if (!run->err_path.empty()) remove_file(run->err_path);
  delete run;
}

void opener_ended(int fd, void* data) {
  OpenerRun* run = static_cast<OpenerRun*>(data);
  int code = 0;
  int r = reap_process(run->pid, &code);
  if (r == 0) return;
  WatchDescriptor(fd, nullptr, nullptr);
  ::close(fd);
  if (r == 1 && code != 0 && run->failed) {
    std::string why = run->err_fd >= 0 ? last_error_line(run->err_fd) : std::string();
    if (why.empty()) why = run->name + ": " + status_meaning(code);
    run->failed(why, run->data);
  }
  forget_run(run);
}

}  // namespace

std::string tray_dump() {
  std::string out;
  for (const TrayIcon& t : tray()) {
    out += "tray " + std::to_string(t.id) + " message " + std::to_string(t.callback) + " icon " +
           (t.icon ? "yes" : "none") + " tip " + dump_quoted(t.tip) + "\n";
  }
  return out;
}

}  // namespace user

using namespace user;

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR, int) {
  auto code = [](intptr_t n) { return reinterpret_cast<HINSTANCE>(n); };
  std::string f = file ? file : "";
  while (!f.empty() && f.back() == ' ') f.pop_back();
  if (f.empty()) return code(SE_ERR_FNF);
  std::string op = operation ? operation : "";
  for (char& c : op) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  /* The argument in code page 850, as spawn_process takes it; a path of
  ** this system must exist. */
  std::string target = as_oem(f);
  if (!looks_like_address(f)) {
    target = resolve_case(target);
    struct stat st;
    if (::stat(native_path(target).c_str(), &st) != 0) return code(SE_ERR_FNF);
  }
  std::vector<std::string> argv;
  if (op == "print") {
    argv = {"lp", "--", target};
  } else {
    argv = {opener(), target};
    if (parameters && *parameters && looks_like_address(f) == false && op == "open") {
      /* Parameters belong to a program being opened: they follow as one
      ** argument each, split at blanks. */
      std::string p = parameters;
      size_t at = 0;
      while (at < p.size()) {
        size_t b = p.find(' ', at);
        std::string w = p.substr(at, b == std::string::npos ? std::string::npos : b - at);
        if (!w.empty()) argv.push_back(as_oem(w));
        if (b == std::string::npos) break;
        at = b + 1;
      }
    }
  }
  int pid = spawn_process(argv);
  if (pid < 0) return code(last_error() == ERR_NOENT ? SE_ERR_NOASSOC : 0);
  int fd = process_descriptor(pid);
  if (fd >= 0) WatchDescriptor(fd, reap_when_done, reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
  return code(42);
}

int open_document(const std::string& path, OpenerFailed failed, void* data, std::string* why) {
  auto* run = new OpenerRun;
  run->name = opener();
  run->failed = failed;
  run->data = data;
  SpawnOptions options;
  run->err_fd = make_temp_file(run->err_path, "zolmopen");
  options.stderr_fd = run->err_fd;
  run->pid = spawn_process({run->name, oem_path(path)}, options);
  if (run->pid < 0) {
    const int e = last_error();
    if (why) *why = run->name + (e == ERR_NOENT ? " nicht vorhanden" : ": " + error_text(e));
    forget_run(run);
    return 0;
  }
  int fd = process_descriptor(run->pid);
  if (fd < 0) {
    /* nothing to watch it by (as ShellExecuteA): started, its end unheard */
    forget_run(run);
    return 1;
  }
  WatchDescriptor(fd, opener_ended, run);
  return 1;
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
  if (!data) return FALSE;
  auto& t = tray();
  auto it = std::find_if(t.begin(), t.end(), [&](const TrayIcon& x) { return x.h == data->hWnd && x.id == data->uID; });
  switch (message) {
    case NIM_ADD: {
      if (it != t.end() || !IsWindow(data->hWnd)) return FALSE;
      TrayIcon n{data->hWnd, data->uID, 0, nullptr, {}};
      if (data->uFlags & NIF_MESSAGE) n.callback = data->uCallbackMessage;
      if (data->uFlags & NIF_ICON) n.icon = data->hIcon;
      if (data->uFlags & NIF_TIP) n.tip.assign(data->szTip, strnlen(data->szTip, sizeof data->szTip));
      t.push_back(n);
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == t.end()) return FALSE;
      if (data->uFlags & NIF_MESSAGE) it->callback = data->uCallbackMessage;
      if (data->uFlags & NIF_ICON) it->icon = data->hIcon;
      if (data->uFlags & NIF_TIP) it->tip.assign(data->szTip, strnlen(data->szTip, sizeof data->szTip));
      return TRUE;
    case NIM_DELETE:
      if (it == t.end()) return FALSE;
      t.erase(it);
      return TRUE;
  }
  return FALSE;
}

}  // namespace win
