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
** it through `lp -o raw`; any other port is a file that receives the job's
** bytes appended. Without a matching printer the handle is opened all the
** same and its output is dropped, after the message "Kein Drucker
** konfiguriert für <name>." with the file in which printers are set up (a
** system without any printer set up has the PDF printer of
** platform/print.h, which writes zolm.pdf). A queue's printer on a machine
** without lp likewise, after "Druckbefehl lp nicht vorhanden für <name>". A
** job that lp refuses is reported with lp's own reason. When several
** printers answer to the name, the print set-up dialog lets the user pick
** one (its cancel leaves the handle without a printer, and without the
** message).
**
** A printer whose driver draws pages ("pdf", "png": platform/print.h) gets
** a device context as well. In graphic print mode (GR_LPGDI, on at start)
** LPRINT output to such a printer is drawn on pages (page.cpp); every
** other handle, and every printer of a raw driver, keeps the byte stream.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

#include "core/channels.h"
#include "core/dfile.h"
#include "values/memory.h"
#include "core/registry.h"
#include "core/levels.h"
#include "core/window.h"
#include "platform/dialogs.h"
#include "values/zstring.h"
#include "graphics/grafik.h"
#include "print/context.h"
#include "print/print.h"
#include "print/report.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "platform/print/print_internal.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zolm::druck;

extern "C" {
int gr_gdiprint_fl = 1, gr_lptrunc_fl = 1, gr_lpconvert_oem_fl = 1;
int gr_lpcolor1 = 0, gr_lpcolor2 = 15, gr_lp_x_offset = 0, gr_lp_y_offset = 0;
int zo_lpfont = 0, zo_lpfontheight = 0, zo_lpfontwidth = 0;
int zo_lp_orientation = 0, zo_lp_paperbox = 0;
int autorecorder_fl = 0, show_f1button = 0, lp_recorder_on = 0;
/* Printing system variables that no routine reads yet: they hold what the
** program assigns. */
int zo_lprintmode = 0;         /* ZOLM_LPRINTMODE */
int zo_lprint_orientation = 0; /* ZOLM_LPRINT_ORIENTATION */
int zo_print_orientation = 0;  /* ZOLM_PRINT_ORIENTATION */
int zo_lp_dpi_x = 0;           /* ZOLM_LP_DPI_X */
int zo_lp_dpi_y = 0;           /* ZOLM_LP_DPI_Y */
int zo_get_lpgridcursor = 0;   /* ZOLM_GET_LPGRIDCURSOR */
int zo_winprint_status = 0;    /* ZOLM_WINPRINT_STATUS */
}
static char g_fontname_text[64] = "Courier New";
static struct string g_fontname_rec = {11, 63, g_fontname_text};
STRING zo_lpfontname = &g_fontname_rec;
static char g_recfile_text[1] = "";
static struct string g_recfile_rec = {0, 0, g_recfile_text};
STRING zo_lp_recorder_file = &g_recfile_rec;

namespace zolm::druck {
bool replaying = false;
bool screen_print_in_preview = false;
}

namespace {

constexpr int kMaxContexts = 50;

std::vector<std::unique_ptr<PrintContext>>& contexts() {
  static std::vector<std::unique_ptr<PrintContext>> table;
  return table;
}

bool g_raster_computed_once = false;
std::string g_current_device; /* the printer chosen in the last print dialog */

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

bool same_device(const std::string& a, const std::string& b) {
  return __devgleich(a.c_str(), b.c_str()) == 1;
}

/* The printer a name stands for (see the head comment); the count of
** printers that matched goes to *matches. */
PrinterEntry resolve(const std::string& name, int* matches) {
  *matches = 0;
  PrinterEntry def;
  win::PrinterInfo d;
  if (win::default_printer(&d)) {
    def = PrinterEntry{d.driver, d.device, d.ports.empty() ? "" : d.ports[0], true, true};
  }
  bool com = name.size() >= 4 && name.compare(0, 3, "com") == 0 && name[3] >= '1' && name[3] <= '4';
  bool search = !name.empty() && (name[0] == '@' || name == "lpt1" || name == "lpt2" || name == "lpt3" ||
                                  name == "lpt1:" || name == "lpt2:" || name == "lpt3:" ||
                                  __portname(name.c_str()) || (com && gr_gdiprint_fl));
  if (name == "prn" || name.empty()) {
    *matches = def.known ? 1 : 0;
    return def;
  }
  if (!search) {
    if (!def.known) return def;
    def.port = name;
    *matches = 1;
    return def;
  }
  PrinterEntry first;
  for (const win::PrinterInfo& p : win::printer_list()) {
    if (p.ports.empty()) continue;
    if (name[0] == '@') {
      if (lower(p.device) != lower(name.substr(1))) continue;
      if (!first.known) first = PrinterEntry{p.driver, p.device, p.ports[0], true, false};
      ++*matches;
      continue;
    }
    for (const std::string& port : p.ports) {
      if (!same_device(port, name)) continue;
      if (!first.known) first = PrinterEntry{p.driver, p.device, p.ports[0], true, false};
      ++*matches;
    }
  }
  return first;
}

bool draws_pages(const PrinterEntry& p) {
  return strcasecmp(p.driver.c_str(), "pdf") == 0 || strcasecmp(p.driver.c_str(), "png") == 0;
}

/* The document name under which the spooler lists every raw job. */
constexpr const char* kRawDocumentName = "32-Bit-Raw-Output";

/* Hands a finished raw job to its port: 0, or -1 with the platform's error
** number. */
int deliver(const PrintContext& c) {
  win::PrinterInfo info{c.printer.device, c.printer.driver, {c.printer.port}};
  return win::print::deliver(info, c.temp_path, kRawDocumentName, true);
}

/* The device mode for the printer with the orientation and bin settings. */
void make_devmode(PrintContext* c, int orientation, int bin) {
  win::DEVMODEA in = c->devmode;
  if (orientation == 1 || orientation == 2) {
    in.dmFields |= win::DM_ORIENTATION;
    in.dmOrientation = static_cast<short>(orientation);
  }
  if (bin > 0) {
    in.dmFields |= win::DM_DEFAULTSOURCE;
    in.dmDefaultSource = static_cast<short>(bin);
  }
  win::DocumentPropertiesA(nullptr, nullptr, c->printer.device.c_str(), &c->devmode, &in,
                           win::DM_OUT_BUFFER | win::DM_IN_BUFFER);
}

void read_device(PrintContext* c) {
  measure_page(c);
  c->dpi_x = win::GetDeviceCaps(c->dc, win::LOGPIXELSX);
  c->dpi_y = win::GetDeviceCaps(c->dc, win::LOGPIXELSY);
  c->colors = win::GetDeviceCaps(c->dc, win::NUMCOLORS);
}

void close_raw(PrintContext* c);

/* The second sentence of "Kein Drucker konfiguriert": the file in which
** the printers are set up, so that the user knows where to add one. */
std::string where_printers_are_set_up() {
  const std::string file = win::printer_settings_file();
  if (file.empty()) return OEM("Drucker werden in win.ini des Einstellungsverzeichnisses (ZOLM_WINDIR) eingerichtet.");
  return OEM("Drucker werden in ") + win::oem_path(file) + " eingerichtet.";
}

/* A job that could not be printed: the message says why, in the print
** command's own words when it gave them. */
void print_failed() {
  const std::string reason = win::delivery_failure();
  std::string text = OEM("Fehler beim Drucken: ") + (reason.empty() ? win::error_text(win::last_error()) : reason);
  __mess_fehler(text.c_str());
}

}  // namespace

/* ---------------------------------------------------------------- the context table */

namespace zolm::druck {

PrintContext* context_of(int handle, const char* caller) {
  for (auto& c : contexts()) {
    if (c->handle == handle) return c.get();
  }
  char text[160];
  std::snprintf(text, sizeof text, "Printerhandle %d nicht gefunden, Aufrufer: %s", handle, caller);
  __mess_fehler(text);
  return nullptr;
}

int list_handle() { return zolm::list_printer_handle(); }

PrintContext* list_context(const char* caller) {
  if (list_handle() < 0) __lprint_open();
  return context_of(list_handle(), caller);
}

void measure_page(PrintContext* c) {
  if (!c->dc) return;
  c->width = static_cast<int>(win::GetDeviceCaps(c->dc, win::HORZSIZE) * kTwipsPerMm - c->x_offset - 20);
  c->height = static_cast<int>(win::GetDeviceCaps(c->dc, win::VERTSIZE) * kTwipsPerMm - c->y_offset - 20);
}

void apply_orientation(PrintContext* c) {
  if (!c->dc || !c->printer.known || !c->has_bins) return;
  if (zo_lp_orientation != c->applied_orientation || zo_lp_paperbox != c->applied_bin) {
    make_devmode(c, zo_lp_orientation, zo_lp_paperbox);
    /* The context keeps its font and pen across the reset. */
    win::ResetDCA(c->dc, &c->devmode);
    read_device(c);
  }
  c->applied_orientation = zo_lp_orientation;
  c->applied_bin = zo_lp_paperbox;
}

}  // namespace zolm::druck

namespace {

bool choose_printer(PrintOptions* o, const PrinterEntry& proposed, std::string* device);

/* A name that several printers answer to: the user picks one in the print
** set-up dialog, which names none of them at first. Cancelled: no printer,
** and no message either. */
PrinterEntry pick_among(const PrinterEntry& first, bool* cancelled) {
  PrintOptions o;
  o.setup = true;
  o.no_device_names = true;
  std::string device;
  *cancelled = false;
  if (!choose_printer(&o, first, &device)) {
    *cancelled = o.cancelled != 0;
    return PrinterEntry{};
  }
  int matches = 0;
  return resolve(lower("@" + device), &matches);
}

/* Builds the context of a new handle (steps of the open); null when no
** temporary file can be had. */
std::unique_ptr<PrintContext> build_context(const char* title, const std::string& name) {
  auto c = std::make_unique<PrintContext>();
  int matches = 0;
  bool cancelled = false;
  c->printer = resolve(name, &matches);
  if (c->printer.known && matches == 0) c->printer.known = false;
  if (matches > 1) c->printer = pick_among(c->printer, &cancelled);
  c->title = title ? title : "";
  const bool no_command = c->printer.known && win::queue_missing(c->printer.driver, c->printer.port);
  if (no_command) {
    /* the printer is there, the command that would print on it is not */
    std::string text = OEM("Druckbefehl lp nicht vorhanden für ") + name;
    __mess_fehler(text.c_str());
    c->printer.known = false;
    win::set_last_error(win::ERR_NOENT);
  } else if (c->printer.known) {
    c->has_bins = win::DeviceCapabilitiesA(c->printer.device.c_str(), c->printer.port.c_str(), win::DC_BINS,
                                           nullptr, nullptr) > 0;
    make_devmode(c.get(), zo_lp_orientation, zo_lp_paperbox);
    if (draws_pages(c->printer)) {
      c->dc = win::CreatePrinterDCA(c->printer.driver.c_str(), c->printer.device.c_str(),
                                    c->printer.port.c_str(), &c->devmode);
    }
  } else if (!cancelled) {
    const std::string text = OEM("Kein Drucker konfiguriert für ") + name + ". " + where_printers_are_set_up();
    __mess_fehler(text.c_str());
    win::set_last_error(win::ERR_NOENT);
  }
  int saved = win::last_error();
  c->handle = win::make_temp_file(c->temp_path, "zolmprn");
  if (c->handle < 0) {
    __mess_fehler(OEM("Temporäre Datei kann nicht geöffnet werden"));
    if (c->dc) win::DeleteDC(c->dc);
    return nullptr;
  }
  win::set_last_error(saved);
  if (gr_gdiprint_fl) {
    c->x_offset = gr_lp_x_offset * 20;
    c->y_offset = gr_lp_y_offset * 20;
  }
  if (c->dc) {
    win::SetMapMode(c->dc, win::MM_TWIPS);
    win::SetBkMode(c->dc, win::TRANSPARENT);
    read_device(c.get());
    /* The printer's own font, as a line printer has it: Courier of 12
    ** points, 10 characters an inch. */
    c->font = win::CreateFontA(-240, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::ANSI_CHARSET, 0, 0, 0,
                               win::FIXED_PITCH, "Courier New");
    win::SelectObject(c->dc, c->font);
  }
  c->applied_orientation = zo_lp_orientation;
  c->applied_bin = zo_lp_paperbox;
  if (!g_raster_computed_once) {
    g_raster_computed_once = true;
    compute_raster(c.get());
    zolm::druck::raster_explicit = false;
  }
  return c;
}

void close_raw(PrintContext* c) {
  if (!c->raw_started || !c->printer.known) return;
  if (deliver(*c) != 0) print_failed();
}

}  // namespace

extern "C" {

int __win_openpri(const char* title, const char* device, void* options) {
  (void)options;
  if (contexts().size() >= kMaxContexts) {
    __mess_fehler(OEM("Zu viele Drucker geöffnet"));
    win::set_last_error(win::ERR_NOENT);
    return -1;
  }
  std::unique_ptr<PrintContext> c = build_context(title, device ? device : "");
  if (!c) return -1;
  track_context(c.get(), true);
  contexts().push_back(std::move(c));
  return contexts().back()->handle;
}

int __win_outpri(int handle, const char* text, int length) {
  PrintContext* c = context_of(handle, "__win_outpri");
  if (!c) return -1;
  if (!c->printer.known) return 1;
  if (gr_gdiprint_fl && c->dc && handle == list_handle()) {
    return graphic_output(c, text, length) < 0 ? -1 : 1;
  }
  c->raw_started = true;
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
  PrintContext* c = context_of(handle, "__win_endpri");
  if (!c) return -1;
  if (c->dc) {
    if (c->page_open) end_page(c);
    if (c->document_started && end_document_result(c) <= 0) print_failed();
  }
  close_raw(c);
  auto& table = contexts();
  std::unique_ptr<PrintContext> done;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].get() == c) {
      done = std::move(table[i]);
      table.erase(table.begin() + static_cast<long>(i));
      break;
    }
  }
  free_context_objects(done.get());
  if (done->dc) win::DeleteDC(done->dc);
  win::close(done->handle);
  win::remove_file(done->temp_path);
  font_cache_clear();
  if (preview_pending() && !replaying && !screen_print_in_preview) show_preview_and_drop();
  return 0;
}

int __win_devices(void) { return static_cast<int>(win::printer_list().size()); }

/* The printable height or width of the list printer in a unit. */
static int page_size(int unit, bool height) {
  if (!gr_gdiprint_fl) return -1;
  PrintContext* c = list_context(height ? "__win_pageheight" : "__win_pagewidth");
  if (!c) return -1;
  if (!c->dc) return height ? 15000 : 11000;
  if (!c->page_open) apply_orientation(c);
  if (unit == 3) return win::GetDeviceCaps(c->dc, height ? win::VERTRES : win::HORZRES);
  measure_page(c);
  int t = height ? c->height : c->width;
  switch (unit) {
    case 1: return t;
    case 2: return t / 20;
    case 4: return static_cast<int>(t / kTwipsPerMm);
    default: {
      double cell = height ? cell_size_height(c) : cell_size_width(c);
      return cell > 0 ? static_cast<int>(t / cell) : 0;
    }
  }
}

int __win_pageheight(int unit) { return page_size(unit, true); }
int __win_pagewidth(int unit) { return page_size(unit, false); }

}  // extern "C"

namespace {

/* The hook of the print and set-up dialog: a fixed orientation cannot be
** changed, the options' title is the caption, the dialog stands centred
** a 24th of the screen above the middle, and the main window learns of it. */
win::UINT_PTR print_dialog_hook(win::HWND dialog, win::UINT msg, win::WPARAM, win::LPARAM lp) {
  if (msg != win::WM_INITDIALOG) return 0;
  const auto* pd = reinterpret_cast<const win::PRINTDLGA*>(lp);
  const auto* o = pd ? reinterpret_cast<const PrintOptions*>(pd->lCustData) : nullptr;
  if (o && o->orientation_fixed) {
    win::EnableWindow(win::GetDlgItem(dialog, 1056), win::FALSE);
    win::EnableWindow(win::GetDlgItem(dialog, 1057), win::FALSE);
  }
  if (o && !o->title.empty()) {
    std::string ansi;
    for (char ch : o->title) ansi.push_back(static_cast<char>(win::oem_to_ansi(static_cast<unsigned char>(ch))));
    win::SetWindowTextA(dialog, ansi.c_str());
  }
  win::center_window(dialog, win::GetSystemMetrics(win::SM_CYSCREEN) / 24);
  if (zolm::haupt_hwnd) win::SendMessageA(zolm::haupt_hwnd, zolm::MSG_DIALOGFENSTER, 0, reinterpret_cast<win::LPARAM>(dialog));
  return 1;
}

/* The print dialog (its set-up variant when asked) proposing a printer
** unless the options say to name none: true with the device name of the
** printer chosen; the orientation, bin and page range it gives go to the
** options and the orientation and bin settings. */
bool choose_printer(PrintOptions* o, const PrinterEntry& proposed, std::string* device) {
  win::DEVNAMES names;
  if (!o->no_device_names && proposed.known)
    names = win::DEVNAMES{proposed.driver, proposed.device, proposed.port, proposed.is_default};
  win::DEVMODEA dm{};
  dm.dmFields = 0;
  if (zo_lp_orientation == 1 || zo_lp_orientation == 2) {
    dm.dmFields |= win::DM_ORIENTATION;
    dm.dmOrientation = static_cast<short>(zo_lp_orientation);
  }
  win::PRINTDLGA pd{};
  pd.hDevMode = &dm;
  pd.hDevNames = &names;
  pd.Flags = win::PD_RETURNDC | win::PD_ENABLEPRINTHOOK | win::PD_ENABLESETUPHOOK |
             win::PD_USEDEVMODECOPIESANDCOLLATE | (o->setup ? static_cast<win::DWORD>(win::PD_PRINTSETUP) : 0u) |
             (o->from_page && o->to_page ? win::PD_SELECTION | win::PD_PAGENUMS
                                         : win::PD_NOSELECTION | win::PD_NOPAGENUMS);
  pd.nFromPage = static_cast<win::WORD>(o->from_page ? o->from_page : 0xFFFF);
  pd.nMinPage = 1;
  pd.nToPage = pd.nMaxPage = static_cast<win::WORD>(o->to_page ? o->to_page : 0xFFFF);
  pd.lCustData = reinterpret_cast<win::LPARAM>(o);
  pd.lpfnPrintHook = pd.lpfnSetupHook = print_dialog_hook;
  if (zolm::haupt_hwnd) pd.hwndOwner = zolm::wlevel[wtiefe].hwnd ? zolm::wlevel[wtiefe].hwnd : zolm::haupt_hwnd;
  /* The dialog takes the current level's place while it is open (the hook
  ** tells the main window); afterwards the level has its own window again,
  ** so that closing the level closes that window and not the dialog's. */
  const int tiefe = wtiefe;
  const win::HWND fenster = zolm::wlevel[tiefe].hwnd;
  const win::BOOL gewaehlt = win::PrintDlgA(&pd);
  if (wtiefe == tiefe && zolm::wlevel[tiefe].hwnd != fenster) zolm::wlevel[tiefe].hwnd = fenster;
  if (!gewaehlt) {
    o->cancelled = win::CommDlgExtendedError() == 0 ? 1 : 0;
    return false;
  }
  if (pd.hDC) win::DeleteDC(pd.hDC); /* the handle makes its own context on the printer chosen */
  o->orientation = (dm.dmFields & win::DM_ORIENTATION) ? dm.dmOrientation : 0;
  o->paper_bin = (dm.dmFields & win::DM_DEFAULTSOURCE) ? dm.dmDefaultSource : 0;
  o->copies = (dm.dmFields & win::DM_COPIES) && dm.dmCopies > 0 ? dm.dmCopies : 1;
  if (o->from_page && o->to_page) {
    o->from_page = pd.nFromPage;
    o->to_page = pd.nToPage;
  }
  o->cancelled = 0;
  if (o->orientation) zo_lp_orientation = o->orientation;
  if (o->paper_bin) zo_lp_paperbox = o->paper_bin;
  *device = names.device;
  return true;
}

}  // namespace

extern "C" {

/* The list printer chosen in the print dialog: 1 when it is open. The
** orientation and page range the dialog gives go to options. */
int __win_lpopen(PrintOptions* o) {
  if (list_handle() >= 0) zolm::close_list_printer();
  std::string name = lower(trim(zolm::text_of(e_printer)));
  if (name.empty() || name.size() > 128) name = "prn";
  int matches = 0;
  std::string device;
  if (!choose_printer(o, resolve(name, &matches), &device)) return 0;
  int h = __win_openpri(e_druckjob->p, lower("@" + device).c_str(), nullptr);
  if (h < 0) return 0;
  if (h >= 1007 || !zolm::open_list_printer_on(h)) {
    __win_endpri(h);
    return 0;
  }
  g_current_device = device;
  return 1;
}

static int g_last_dialog_orientation = 0;

/* The print dialog of CALL __WINPRINT: h is an integer helper variable of
** the program (1: the set-up dialog first), the job name pnull for none. */
int __winprint(long* h, STRING title) {
  PrintOptions o;
  if (title) o.title = zolm::text_of(title);
  o.setup = h && *h == 1;
  int r = __win_lpopen(&o);
  if (h) *h = r;
  g_last_dialog_orientation = o.orientation;
  return 0;
}

/* PRINTSCREEN: the main window on a printer chosen in the set-up dialog. */
int __win_prscrn(void) {
  int orientation = zo_lp_orientation, bin = zo_lp_paperbox, gdi = gr_gdiprint_fl;
  if (list_handle() >= 0) zolm::close_list_printer();
  long h = 1;
  __winprint(&h, pnull);
  int result = 0;
  if (h == 1) {
    gr_gdiprint_fl = 1;
    zo_lp_orientation = g_last_dialog_orientation;
    zo_lp_paperbox = 0;
    replaying = true;
    PrintContext* c = list_context("__win_prscrn");
    if (!c) {
      result = 7604;
    } else if (c->dc) {
      begin_page(c);
      win::HWND main = zolm::haupt_hwnd;
      win::RECT r{};
      if (main) win::GetWindowRect(main, &r);
      __print_window_rect(c->dc, &r);
      zolm::close_list_printer();
    }
    replaying = false;
  }
  zo_lp_orientation = orientation;
  zo_lp_paperbox = bin;
  gr_gdiprint_fl = gdi;
  return result;
}

}  // extern "C"

namespace zolm {

/* The printer routines in the core's print table (program start). */
/* The list printer's device context for a chart, a page begun, with its
** character raster in twips; null while the list printer draws no pages. */
win::HDC drucker_fuer_charts(int* cell_h, int* cell_w) {
  if (druck::list_handle() < 0) return nullptr;
  druck::PrintContext* c = druck::context_of(druck::list_handle(), "GR_GRAPHIC");
  if (!c || !c->dc) return nullptr; /* while recording the context measures, the recorder keeps the chart */
  if (!c->page_open) druck::begin_page(c);
  *cell_h = c->cell_height;
  *cell_w = static_cast<int>(c->cell_width);
  return c->dc;
}

void druck_anmelden() {
  /* The print settings' texts move to the heap, where assignments may grow
  ** them: the copy holds its text, so an assignment that is longer grows it. */
  for (STRING s : {zo_lpfontname, zo_lp_recorder_file}) {
    if (s->p != g_fontname_text && s->p != g_recfile_text) continue;
    s->p = __xstrdup(s->p);
    s->max = s->len;
  }
  print_services.win_openpri = __win_openpri;
  print_services.win_outpri = __win_outpri;
  print_services.win_endpri = __win_endpri;
  print_services.win_prscrn = __win_prscrn;
  print_services.lprecorder_drop = __lprecorder_drop;
  print_services.recorder_datei = druck::recorder_handle;
  print_services.drucker_dc = drucker_fuer_charts;
  print_services.report_abbruch = report_abbruch;
  win::register_print_dialog();
}

}  // namespace zolm
