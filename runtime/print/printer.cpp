/*
** Printer handles and raw printer output.
**
** A printer handle is the descriptor of a temporary file that the printer
** context creates, so it never equals the handle of an open file. Raw
** output (the bytes of PRINT #, LPRINT and of file channels opened on a
** printer name) is collected in that file, with a carriage return put
** before every line feed as the spooler of the original platform did, and
** handed to the printer when the job ends.
**
** Printers come from the settings file win.ini, as the programs of this
** system know them:
**     [windows]  device=<name>,<driver>,<port>         the default printer
**     [devices]  <name>=<driver>,<port>[,<alias>...]   every printer
** A printer name is resolved like this: "prn" is the default printer;
** "@name", "lpt1".."lpt3" and the keys of [ports] select the printer of
** [devices] that has that name or lists that name among its port and
** aliases ("LPT1:", compared without case and trailing colon); any other
** name becomes the output port of the default printer. The port says where
** a job goes:
** "lp:" or "lp:<queue>" (or the driver "cups" with the queue as port) sends
** it through `lp -o raw`, when lp is installed; any other port is a file
** that receives the job's bytes appended. Without a matching printer the
** handle is opened all the same and its output is dropped, after the
** message "Kein Drucker konfiguriert für <name>".
**
** Drawing on printer pages (graphic print mode) and the print dialog come
** with the printing subsystem; the raw path here is complete on its own.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dfile.h"
#include "core/memory.h"
#include "core/registry.h"
#include "print/print.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

constexpr int kMaxContexts = 50;

struct PrinterEntry {
  std::string driver, device, port;
  bool known = false;
};

struct PrintContext {
  int handle = -1;
  std::string temp_path;
  std::string title;
  PrinterEntry printer;
  bool document_started = false;
};

std::vector<PrintContext>& contexts() {
  static std::vector<PrintContext> table;
  return table;
}

PrintContext* find_context(int handle, const char* caller) {
  for (PrintContext& c : contexts()) {
    if (c.handle == handle) return &c;
  }
  char text[160];
  std::snprintf(text, sizeof text, "Printerhandle %d nicht gefunden, Aufrufer: %s", handle, caller);
  __mess_fehler(text);
  return nullptr;
}

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    size_t c = s.find(sep, from);
    out.push_back(trim(s.substr(from, c == std::string::npos ? std::string::npos : c - from)));
    if (c == std::string::npos) break;
    from = c + 1;
  }
  return out;
}

std::string profile(const char* section, const char* key) {
  char buf[1025];
  unsigned long n = win::GetProfileStringA(section, key, "", buf, sizeof buf - 1);
  return std::string(buf, n);
}

std::vector<std::string> profile_keys(const char* section) {
  char buf[2049];
  unsigned long n = win::GetProfileStringA(section, nullptr, "", buf, sizeof buf - 1);
  std::vector<std::string> out;
  for (unsigned long i = 0; i < n; i += std::strlen(buf + i) + 1) {
    if (buf[i]) out.emplace_back(buf + i);
  }
  return out;
}

bool same_device(const std::string& a, const std::string& b) {
  return __devgleich(a.c_str(), b.c_str()) == 1;
}

/* The printer a name stands for (see the head comment). */
PrinterEntry resolve(const std::string& name) {
  PrinterEntry def;
  std::vector<std::string> d = split(profile("windows", "device"), ',');
  if (d.size() == 3 && !d[0].empty()) {
    def.device = d[0];
    def.driver = d[1];
    def.port = d[2];
    def.known = true;
  }
  bool search = !name.empty() && (name[0] == '@' || name == "lpt1" || name == "lpt2" || name == "lpt3" ||
                                  name == "lpt1:" || name == "lpt2:" || name == "lpt3:" ||
                                  __portname(name.c_str()));
  if (name == "prn" || name.empty()) return def;
  if (!search) {
    if (def.known) def.port = name;
    return def;
  }
  for (const std::string& device : profile_keys("devices")) {
    std::vector<std::string> parts = split(profile("devices", device.c_str()), ',');
    if (parts.size() < 2) continue;
    if (name[0] == '@') {
      if (lower(device) == lower(name.substr(1))) return PrinterEntry{parts[0], device, parts[1], true};
      continue;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
      if (same_device(parts[i], name)) return PrinterEntry{parts[0], device, parts[1], true};
    }
  }
  return PrinterEntry{};
}

bool is_lp_port(const PrinterEntry& p) { return p.port.rfind("lp:", 0) == 0 || lower(p.driver) == "cups"; }

bool program_on_path(const char* prog) {
  std::optional<std::string> path = win::get_env("PATH");
  if (!path) return false;
  for (const std::string& dir : split(*path, ':')) {
    if (!dir.empty() && win::file_exists(win::oem_path(dir + "/" + prog))) return true;
  }
  return false;
}

/* Hands a finished job to its port: 0, or -1 with the platform's error
** number. */
int deliver(const PrintContext& c) {
  const PrinterEntry& p = c.printer;
  if (is_lp_port(p)) {
    std::string queue = p.port.rfind("lp:", 0) == 0 ? p.port.substr(3) : p.port;
    std::vector<std::string> argv = {"lp", "-s", "-o", "raw", "-t", c.title.empty() ? "ZOLM" : c.title};
    if (!queue.empty()) {
      argv.push_back("-d");
      argv.push_back(queue);
    }
    argv.push_back(c.temp_path);
    int pid = win::spawn_process(argv);
    if (pid < 0) return -1;
    int code = 0;
    if (win::wait_process(pid, -1, &code) != 1 || code != 0) {
      win::set_last_error(win::ERR_IO);
      return -1;
    }
    return 0;
  }
  int in = win::sopen(c.temp_path, win::OF_READ);
  if (in < 0) return -1;
  int out = win::sopen(p.port, win::OF_WRITE | win::OF_APPEND | win::OF_CREATE);
  if (out < 0) {
    int e = win::last_error();
    win::close(in);
    win::set_last_error(e);
    return -1;
  }
  char buf[8192];
  int result = 0;
  for (;;) {
    long r = win::read(in, buf, sizeof buf);
    if (r < 0) result = -1;
    if (r <= 0) break;
    if (win::write(out, buf, static_cast<size_t>(r)) != r) {
      result = -1;
      break;
    }
  }
  int e = win::last_error();
  win::close(in);
  if (win::close(out) != 0) result = -1;
  win::set_last_error(e);
  return result;
}

}  // namespace

extern "C" {

int __win_openpri(const char* title, const char* device, void* options) {
  if (contexts().size() >= kMaxContexts) {
    __mess_fehler(OEM("Zu viele Drucker geöffnet"));
    win::set_last_error(win::ERR_NOENT);
    return -1;
  }
  std::string name = device ? device : "";
  PrintContext c;
  c.printer = resolve(name);
  c.title = title ? title : "";
  if (!c.printer.known) {
    std::string text = OEM("Kein Drucker konfiguriert für ");
    text += name;
    __mess_fehler(text.c_str());
    win::set_last_error(win::ERR_NOENT);
  } else if (is_lp_port(c.printer) && !program_on_path("lp")) {
    /* The queue cannot be reached: the job is dropped like a job to no
    ** printer, after saying why. */
    std::string text = OEM("Kein Drucker konfiguriert für ");
    text += name;
    __mess_fehler(text.c_str());
    c.printer.known = false;
    win::set_last_error(win::ERR_NOENT);
  }
  int saved = win::last_error();
  c.handle = win::make_temp_file(c.temp_path, "zolmprn");
  if (c.handle < 0) {
    __mess_fehler(OEM("Temporäre Datei kann nicht geöffnet werden"));
    return -1;
  }
  win::set_last_error(saved);
  contexts().push_back(std::move(c));
  return contexts().back().handle;
}

int __win_outpri(int handle, const char* text, int length) {
  PrintContext* c = find_context(handle, "__win_outpri");
  if (!c) return -1;
  if (!c->printer.known) return 1;
  c->document_started = true;
  std::string raw;
  raw.reserve(static_cast<size_t>(length) + 16);
  for (int i = 0; i < length; ++i) {
    if (text[i] == '\n') raw.push_back('\r');
    raw.push_back(text[i]);
  }
  /* A failed write leaves its error number for the caller (disk full ...). */
  if (win::write(c->handle, raw.data(), raw.size()) != static_cast<long>(raw.size())) return -1;
  return length;
}

int __win_endpri(int handle) {
  PrintContext* c = find_context(handle, "__win_endpri");
  if (!c) return -1;
  std::vector<PrintContext>& table = contexts();
  long index = c - table.data();
  PrintContext done = std::move(*c);
  table.erase(table.begin() + index);
  int result = 0;
  if (done.printer.known && done.document_started && deliver(done) != 0) {
    std::string text = OEM("Fehler beim Drucken: ") + win::error_text(win::last_error());
    __mess_fehler(text.c_str());
    result = 0; /* the job is lost, but the handle is ended */
  }
  win::close(done.handle);
  win::remove_file(done.temp_path);
  return result;
}

/* Prints the main window: needs the screen and the print dialog. Without
** them the user can choose no printer, which counts as cancelled. */
int __win_prscrn(void) { return 0; }

}  // extern "C"

namespace zolm {

/* The printer routines in the core's print table (program start). */
void druck_anmelden() {
  print_services.win_openpri = __win_openpri;
  print_services.win_outpri = __win_outpri;
  print_services.win_endpri = __win_endpri;
  print_services.win_prscrn = __win_prscrn;
  print_services.lprecorder_drop = __lprecorder_drop;
}

}  // namespace zolm
