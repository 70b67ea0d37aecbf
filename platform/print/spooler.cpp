/*
** The printer list and the spooler.
**
** Printers are read from win.ini each time they are asked for, so that a
** change of the file takes effect without a restart, as it did on the
** original platform. A system on which no printer is set up (win.ini names
** neither a default printer nor any printer of [devices], or does not
** exist) has one all the same: the PDF printer "PDF", the default printer,
** which answers to LPT1: and writes its documents to the file zolm.pdf in
** the program's current folder; the first printer set up replaces it. A job (raw bytes, or a drawn document as PDF) is
** collected in a spool file made with mkstemp and handed to the printer's
** port when it ends: `lp` for a queue, else the port is a file. Delivery
** is the one place where a job can still fail, and its failure is the
** job's result.
*/
#include <cerrno>
#include <chrono>
#include <csignal>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/kernel.h"
#include "platform/print.h"
#include "platform/print/print_internal.h"

namespace win {

namespace {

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
  unsigned long n = GetProfileStringA(section, key, "", buf, sizeof buf - 1);
  return std::string(buf, n);
}

bool program_on_path(const char* prog) {
  std::optional<std::string> path = get_env("PATH");
  if (!path) return false;
  for (const std::string& dir : split(*path, ':')) {
    if (!dir.empty() && file_exists(oem_path(dir + "/" + prog))) return true;
  }
  return false;
}

bool is_queue_port(const std::string& driver, const std::string& port) {
  return strncasecmp(port.c_str(), "lp:", 3) == 0 || strcasecmp(driver.c_str(), "cups") == 0;
}

std::string queue_of(const std::string& port) {
  return strncasecmp(port.c_str(), "lp:", 3) == 0 ? port.substr(3) : port;
}

/* The standard output of a program found on PATH (no shell; standard
** error discarded), at most 64 KB; empty when it cannot be run, does not
** end with 0, or does not end within 3 seconds (a print service that does
** not answer must not hold up the program: the child is killed). */
std::string program_output(const std::vector<std::string>& argv) {
  int fd[2];
  if (pipe2(fd, O_CLOEXEC) != 0) return std::string();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int e = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fd[1]);
  std::string out;
  bool in_time = true;
  if (e == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    char buf[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd[0], POLLIN, 0};
      const int r = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        in_time = r < 0;
        break;
      }
      const ssize_t n = read(fd[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (out.size() < 65536) out.append(buf, static_cast<size_t>(n));
    }
    if (!in_time) kill(pid, SIGKILL);
  }
  close(fd[0]);
  if (e != 0) return std::string();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return in_time && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

/* The input slots of a CUPS queue (empty queue: the default destination)
** as `lpoptions -l` lists them: the keywords of the line
** "InputSlot/<title>: *Auto Tray1 Manual" in their order, the default's
** star taken off. Empty when lpoptions is missing or the queue has none. */
std::vector<std::string> input_slots(const std::string& queue) {
  std::vector<std::string> slots;
  if (!program_on_path("lpoptions")) return slots;
  std::vector<std::string> argv = {"lpoptions"};
  if (!queue.empty()) argv.insert(argv.end(), {"-p", queue});
  argv.push_back("-l");
  const std::string out = program_output(argv);
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    const size_t colon = line.find(':');
    if (line.compare(0, 9, "InputSlot") != 0 || (line[9] != '/' && line[9] != ':') || colon == std::string::npos) {
      continue;
    }
    size_t from = colon + 1;
    while (from < line.size()) {
      while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
      size_t to = from;
      while (to < line.size() && line[to] != ' ' && line[to] != '\t' && line[to] != '\r') ++to;
      std::string word = line.substr(from, to - from);
      if (!word.empty() && word[0] == '*') word.erase(0, 1);
      if (!word.empty()) slots.push_back(word);
      from = to;
    }
    break;
  }
  return slots;
}

/* The bins of a printer: a CUPS queue's input slots, numbered from
** DMBIN_USER in their order, else the one tray that takes what it gets. */
std::vector<std::pair<WORD, std::string>> printer_bins(const PrinterInfo& p) {
  const std::string port = p.ports.empty() ? std::string() : p.ports[0];
  std::vector<std::pair<WORD, std::string>> bins;
  if (is_queue_port(p.driver, port)) {
    for (const std::string& slot : input_slots(queue_of(port))) {
      if (bins.size() >= 256) break;
      bins.emplace_back(static_cast<WORD>(DMBIN_USER + bins.size()), slot);
    }
  }
  if (bins.empty()) bins.emplace_back(static_cast<WORD>(DMBIN_AUTO), "Automatisch");
  return bins;
}

/* Why the last delivery failed, in the print command's words (code page
** 850); empty after a delivery that succeeded or whose error number says
** all. */
std::string g_delivery_failure;

/* The last line that a failed print command wrote to its standard error
** (collected in the file of handle fd), in code page 850, at most 240
** characters. */
std::string command_reason(int fd) {
  std::string text;
  char buf[4096];
  long r;
  while (text.size() < 65536 && (r = pread(fd, buf, sizeof buf, static_cast<int64_t>(text.size()))) > 0)
    text.append(buf, static_cast<size_t>(r));
  std::string line;
  for (const std::string& l : split(text, '\n')) {
    if (!l.empty()) line = l;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.size() > 240) line.resize(240);
  return utf8_to_oem(line);
}

/* Hands a spool file to lp: 0, or -1 with the error number and, when lp
** said why, its reason in g_delivery_failure. */
int spool_to_lp(const std::vector<std::string>& argv) {
  std::string reason_path;
  SpawnOptions options;
  options.stderr_fd = make_temp_file(reason_path, "zolmlp");
  int pid = spawn_process(argv, options);
  int e = last_error();
  int code = 0;
  int result = 0;
  if (pid < 0) {
    if (e == ERR_NOENT) g_delivery_failure = "Druckbefehl lp nicht vorhanden";
    result = -1;
  } else if (wait_process(pid, -1, &code) != 1 || code != 0) {
    if (options.stderr_fd >= 0) g_delivery_failure = command_reason(options.stderr_fd);
    e = ERR_IO;
    result = -1;
  }
  if (options.stderr_fd >= 0) {
    close(options.stderr_fd);
    remove_file(reason_path);
  }
  if (result != 0) set_last_error(e);
  return result;
}

/* Copies the spool file to the port file: appended (raw jobs) or as the
** whole file (documents). Programs that end jobs on one port at the same
** time take turns: each delivery holds a lock on the port file's first byte
** from before the file is emptied until its last byte is written, so raw
** jobs follow one another whole and a document is never mixed with another.
** A port that is a device is written as it is.
** 0 or -1 with the error number. */
int copy_to_file(const std::string& spool, const std::string& port, bool append) {
  int in = sopen(spool, OF_READ);
  if (in < 0) return -1;
  int out = sopen(port, append ? OF_WRITE | OF_CREATE | OF_APPEND : OF_WRITE | OF_CREATE);
  struct stat st {};
  const bool regular = out >= 0 && fstat(out, &st) == 0 && S_ISREG(st.st_mode);
  if (out < 0 || (regular && (lock_range(out, 0, 1, true, true) != 0 || (!append && truncate(out, 0) != 0)))) {
    int e = last_error();
    close(in);
    if (out >= 0) close(out);
    set_last_error(e ? e : ERR_IO);
    return -1;
  }
  char buf[65536];
  int result = 0;
  for (;;) {
    long r = read(in, buf, sizeof buf);
    if (r < 0) result = -1;
    if (r <= 0) break;
    if (write(out, buf, static_cast<size_t>(r)) != r) {
      result = -1;
      break;
    }
  }
  int e = last_error();
  close(in);
  if (close(out) != 0) result = -1;
  if (result != 0) set_last_error(e ? e : ERR_IO);
  return result;
}

struct Printer {
  PrinterInfo info;
  /* the raw job */
  bool in_doc = false;
  int spool = -1;
  std::string spool_path;
  std::string title;
  bool failed = false;
};

}  // namespace

/* ---------------------------------------------------------------- the printer list */

namespace {

/* The default printer that win.ini sets up ([windows] device=). */
bool default_set_up(PrinterInfo* out) {
  std::vector<std::string> d = split(profile("windows", "device"), ',');
  if (d.size() != 3 || d[0].empty()) return false;
  if (out) *out = PrinterInfo{d[0], d[1], {d[2]}};
  return true;
}

/* The printers of win.ini's [devices], in file order (at most 99). */
std::vector<PrinterInfo> printers_set_up() {
  char keys[1025];
  unsigned long n = GetProfileStringA("devices", nullptr, "", keys, sizeof keys - 1);
  std::vector<PrinterInfo> out;
  for (unsigned long i = 0; i < n && out.size() < 99; i += std::strlen(keys + i) + 1) {
    if (!keys[i]) continue;
    std::vector<std::string> parts = split(profile("devices", keys + i), ',');
    if (parts.size() > 99) parts.resize(99);
    PrinterInfo p{keys + i, parts[0], {}};
    p.ports.assign(parts.begin() + 1, parts.end());
    out.push_back(std::move(p));
  }
  return out;
}

/* The printer of a system that has none set up: it prints every document
** as a PDF file beside the program, so that a fresh installation prints. */
PrinterInfo unset_up_pdf_printer() { return PrinterInfo{kUnsetUpPdfPrinter, "pdf", {kUnsetUpPdfFile, "LPT1:"}}; }

}  // namespace

bool default_printer(PrinterInfo* out) {
  if (default_set_up(out)) return true;
  if (!printers_set_up().empty()) return false;
  if (out) *out = unset_up_pdf_printer();
  return true;
}

std::vector<PrinterInfo> printer_list() {
  std::vector<PrinterInfo> out = printers_set_up();
  if (out.empty() && !default_set_up(nullptr)) out.push_back(unset_up_pdf_printer());
  return out;
}

std::string printer_settings_file() {
  const std::string dir = windows_directory();
  return dir.empty() ? std::string() : dir + "/win.ini";
}

bool find_printer(const std::string& device, PrinterInfo* out) {
  PrinterInfo def;
  for (PrinterInfo& p : printer_list()) {
    if (strcasecmp(p.device.c_str(), device.c_str()) == 0) {
      if (out) *out = std::move(p);
      return true;
    }
  }
  /* The default printer counts even when [devices] does not list it. */
  if (default_printer(&def) && strcasecmp(def.device.c_str(), device.c_str()) == 0) {
    if (out) *out = std::move(def);
    return true;
  }
  return false;
}

bool queue_missing(const std::string& driver, const std::string& port) {
  return is_queue_port(driver, port) && !program_on_path("lp");
}

std::string delivery_failure() { return g_delivery_failure; }

namespace print {

void forget_delivery_failure() { g_delivery_failure.clear(); }

double unprintable_margin_mm(const PrinterInfo& p) {
  const double standard = strcasecmp(p.driver.c_str(), "pdf") == 0 ? kPdfMargin : 0.0;
  std::string t = trim(profile("margins", p.device.c_str()));
  if (t.empty()) return standard;
  for (char& c : t) {
    if (c == ',') c = '.';
  }
  /* read as the C locale writes numbers, whatever the program's locale */
  double mm = -1;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), mm);
  /* a value that is no number of millimetres within reason keeps the default */
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !(mm >= 0.0 && mm <= 50.0)) return standard;
  return mm;
}

int deliver(const PrinterInfo& p, const std::string& spool_path, const std::string& title, bool raw, short bin) {
  g_delivery_failure.clear();
  const std::string port = p.ports.empty() ? std::string() : p.ports[0];
  if (is_queue_port(p.driver, port)) {
    std::string queue = queue_of(port);
    std::vector<std::string> argv = {"lp", "-s"};
    if (raw) {
      argv.push_back("-o");
      argv.push_back("raw");
    }
    if (bin >= DMBIN_USER) {
      for (const auto& [number, slot] : printer_bins(p)) {
        if (number == bin) argv.insert(argv.end(), {"-o", "InputSlot=" + slot});
      }
    }
    argv.push_back("-t");
    argv.push_back(title.empty() ? "ZOLM" : title);
    if (!queue.empty()) {
      argv.push_back("-d");
      argv.push_back(queue);
    }
    argv.push_back(spool_path);
    return spool_to_lp(argv);
  }
  if (port.empty()) {
    set_last_error(ERR_NOENT);
    return -1;
  }
  return copy_to_file(spool_path, port, raw);
}

}  // namespace print

/* ---------------------------------------------------------------- the spooler */

BOOL OpenPrinterA(const char* device, HPRINTER* out, void*) {
  if (!out) return FALSE;
  *out = nullptr;
  PrinterInfo info;
  if (!device || !find_printer(device, &info)) {
    set_last_error(ERR_NOENT);
    return FALSE;
  }
  Printer* p = new Printer;
  p->info = std::move(info);
  *out = reinterpret_cast<HPRINTER>(p);
  return TRUE;
}

static void drop_spool(Printer* p) {
  if (p->spool >= 0) close(p->spool);
  if (!p->spool_path.empty()) remove_file(p->spool_path);
  p->spool = -1;
  p->spool_path.clear();
  p->in_doc = false;
}

BOOL ClosePrinter(HPRINTER h) {
  Printer* p = reinterpret_cast<Printer*>(h);
  if (!p) return FALSE;
  drop_spool(p);
  delete p;
  return TRUE;
}

LONG DocumentPropertiesA(HWND, HPRINTER h, const char* device, DEVMODEA* out, const DEVMODEA* in,
                         DWORD mode) {
  Printer* p = reinterpret_cast<Printer*>(h);
  PrinterInfo info;
  if (!p && !(device && find_printer(device, &info))) {
    set_last_error(ERR_NOENT);
    return -1;
  }
  if (mode == 0 || !out) return sizeof(DEVMODEA);
  DEVMODEA dm{};
  std::string name = p ? p->info.device : info.device;
  std::strncpy(dm.dmDeviceName, name.c_str(), sizeof dm.dmDeviceName - 1);
  dm.dmSize = sizeof(DEVMODEA);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmDefaultSource = DMBIN_AUTO;
  dm.dmCopies = 1;
  if ((mode & DM_IN_BUFFER) && in) {
    if ((in->dmFields & DM_ORIENTATION) &&
        (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
      dm.dmOrientation = in->dmOrientation;
    if ((in->dmFields & DM_DEFAULTSOURCE) && in->dmDefaultSource > 0) dm.dmDefaultSource = in->dmDefaultSource;
    if (in->dmCopies > 0) dm.dmCopies = in->dmCopies;
  }
  *out = dm;
  return sizeof(DEVMODEA);
}

int DeviceCapabilitiesA(const char* device, const char*, WORD capability, char* out, const DEVMODEA*) {
  PrinterInfo info;
  if (!device || !find_printer(device, &info)) return -1;
  if (capability != DC_BINS && capability != DC_BINNAMES) return 0;
  const std::vector<std::pair<WORD, std::string>> bins = printer_bins(info);
  if (out) {
    for (size_t i = 0; i < bins.size(); ++i) {
      if (capability == DC_BINS) {
        std::memcpy(out + i * sizeof(WORD), &bins[i].first, sizeof(WORD));
      } else {
        std::memset(out + i * 24, 0, 24);
        std::strncpy(out + i * 24, bins[i].second.c_str(), 23);
      }
    }
  }
  return static_cast<int>(bins.size());
}

DWORD StartDocPrinterA(HPRINTER h, DWORD, const DOC_INFO_1A* info) {
  Printer* p = reinterpret_cast<Printer*>(h);
  if (!p || p->in_doc) {
    set_last_error(ERR_INVAL);
    return 0;
  }
  p->spool = make_temp_file(p->spool_path, "zolmspool");
  if (p->spool < 0) {
    p->spool_path.clear();
    return 0;
  }
  p->title = info && info->pDocName ? info->pDocName : "";
  p->in_doc = true;
  p->failed = false;
  return 1;
}

BOOL StartPagePrinter(HPRINTER h) { return h && reinterpret_cast<Printer*>(h)->in_doc ? TRUE : FALSE; }
BOOL EndPagePrinter(HPRINTER h) { return StartPagePrinter(h); }

BOOL WritePrinter(HPRINTER h, const void* data, DWORD n, DWORD* written) {
  Printer* p = reinterpret_cast<Printer*>(h);
  if (written) *written = 0;
  if (!p || !p->in_doc) {
    set_last_error(ERR_BADF);
    return FALSE;
  }
  long w = write(p->spool, data, n);
  if (w != static_cast<long>(n)) {
    p->failed = true;
    if (w >= 0) set_last_error(ERR_NOSPC);
    return FALSE;
  }
  if (written) *written = n;
  return TRUE;
}

BOOL EndDocPrinter(HPRINTER h) {
  Printer* p = reinterpret_cast<Printer*>(h);
  if (!p || !p->in_doc) {
    set_last_error(ERR_BADF);
    return FALSE;
  }
  close(p->spool);
  p->spool = -1;
  print::forget_delivery_failure();
  int result = p->failed ? -1 : print::deliver(p->info, p->spool_path, p->title, true);
  int e = last_error();
  drop_spool(p);
  set_last_error(e);
  return result == 0 ? TRUE : FALSE;
}

/* ---------------------------------------------------------------- the print dialog */

namespace {

DWORD g_commdlg_error = 0;

/* No dialog: the printer asked for, else the default one. */
BOOL no_dialog(PRINTDLGA* pd) {
  PrinterInfo info;
  bool found = pd->hDevNames && !pd->hDevNames->device.empty() ? find_printer(pd->hDevNames->device, &info)
                                                                 : default_printer(&info);
  if (!found) {
    g_commdlg_error = pd->hDevNames ? PDERR_PRINTERNOTFOUND : PDERR_NODEFAULTPRN;
    return FALSE;
  }
  return print_dialog_chose(pd, info, pd->hDevNames ? pd->hDevNames->output : std::string());
}

}  // namespace

PrintDialogs print_dialogs_defaults() { return {no_dialog}; }

PrintDialogs print_dialogs = print_dialogs_defaults();

void set_commdlg_error(DWORD code) { g_commdlg_error = code; }
DWORD CommDlgExtendedError() { return g_commdlg_error; }

BOOL PrintDlgA(PRINTDLGA* pd) {
  g_commdlg_error = 0;
  if (!pd) return FALSE;
  return print_dialogs.print_dialog(pd);
}

BOOL print_dialog_chose(PRINTDLGA* pd, const PrinterInfo& info, const std::string& output) {
  PrinterInfo def;
  bool is_default = default_printer(&def) && strcasecmp(def.device.c_str(), info.device.c_str()) == 0;
  std::string port = !output.empty() ? output : info.ports.empty() ? std::string() : info.ports[0];
  DEVMODEA dm{};
  DocumentPropertiesA(pd->hwndOwner, nullptr, info.device.c_str(), &dm, pd->hDevMode,
                      DM_OUT_BUFFER | DM_IN_BUFFER);
  if (pd->Flags & PD_RETURNDC) {
    pd->hDC = CreatePrinterDCA(info.driver.c_str(), info.device.c_str(), port.c_str(), &dm);
    if (!pd->hDC) {
      g_commdlg_error = PDERR_PRINTERNOTFOUND;
      return FALSE;
    }
  }
  if (pd->hDevMode) *pd->hDevMode = dm;
  if (pd->hDevNames) *pd->hDevNames = DEVNAMES{info.driver, info.device, port, is_default};
  return TRUE; /* the page range stays as given: all pages, or the range asked for */
}

}  // namespace win
