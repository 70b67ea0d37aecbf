/*
** Program start-up and end.
**
** Every program starts in the run time's entry (zolm_winmain, called by the
** library's main, runtime/main): it prepares the process-wide state the other layers
** rely on (callbacks of the print and hook layer, the function-key button
** buffers, the screen scale, the configuration, the window classes, the
** main window and its system menu, the pointers) and then calls the
** program's main routine ZolmMain, which never returns while the program
** runs. The generated main routine calls __init before anything else: the
** entry's __init registers the layers and runs laufzeit_init here.
**
** Program end is cooperative: the program's __indcl asks __endmac whether
** the program may end (its ON EXIT macro may refuse, which queues the pseudo
** key 5003), closes its files and calls __ende, which dismantles the
** windows and posts the quit message.
**
** The arithmetic trap (SIGFPE) shows a run-time error and the program goes
** on (see fpe_gemeldet below; the platform catches the trap); the math
** error hook of the number built-ins is in values/numbers.cpp.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/buttonbar.h"
#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/message.h"
#include "values/program.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {
int __gr_header(char* text);
int __textcolor(int n, int r, int g, int b);
int __cb_taste(char* ch);
}

namespace zolm {

HINSTANCE instanz = nullptr;
char modulname[128] = {};
HWND haupt_hwnd = nullptr;
int haupt_zustand = 1;
int window_ready = 0;
int window_ready2 = 0;
RECT taskbar = {0, 0, 0, 0};
int pixel_x_rest = 0, pixel_y_rest = 0;
int logpixelsy = 96;
int rahmen_x = 0, rahmen_y = 0;
int os_nt = 1, os_major = 5, os_minor = 1;
int checkmark_breite = 11;
HMENU haupt_menue = nullptr, system_menue = nullptr;
UINT taskbar_created_msg = 0;
int haupt_zeilen = 24, haupt_spalten = 80;
int start_zeilen = 24, start_spalten = 80;
int max_start = 0;

}  // namespace zolm

namespace {

/* The arithmetic trap (SIGFPE, caught by the platform, which prepares
** the interrupted context): the program goes on after the run-time error
** "Floating-point error. Wird ignoriert. Bitte RETURN drücken."; where it
** cannot, the program ends with the text on the terminal. */
void fpe_gemeldet(bool fortsetzbar) {
  if (!fortsetzbar) {
    win::display::restore_now();
    std::fputs("Floating-point error. Wird ignoriert. Bitte RETURN drücken.\n", stderr);
    std::_Exit(1);
  }
  __mess_fehler(OEM("Floating-point error. Wird ignoriert. Bitte RETURN drücken."));
}

void set_text(STRING s, const char* text, int n) { zolm::assign_text(s, text, n); }

std::string g_kommandozeile;

}  // namespace

extern "C" {

int e_processid = 0; /* ZOLM_PROCESSID: the id of the main thread, set by __init */
STRING e_command = zolm::neuer_string("", 0);
STRING e_mainprogname = zolm::neuer_string("", 0);
STRING date1 = zolm::neuer_string("00.00.00", 8);
STRING date2 = zolm::neuer_string("00.00.0000", 10);
STRING dateg8 = zolm::neuer_string("00000000", 8);
STRING date_us = zolm::neuer_string("00-00-0000", 10);
STRING date6 = zolm::neuer_string("000000", 6);
STRING zo_push_name = zolm::neuer_string("ZOLM_TYPE_00;;;;;J", 18);
STRING zo_radio_name = zolm::neuer_string("ZOLM_TYPE_00;;;;;J", 18);
STRING zo_check_name = zolm::neuer_string("ZOLM_TYPE_00;;;;;J", 18);
int opencl_fl = 1;

int __taskbar_pos(void) {
  taskbar = RECT{0, 0, 0, 0};
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExA(&v);
  if (v.dwPlatformId != VER_PLATFORM_WIN32_NT && v.dwMinorVersion <= 94) return 1;
  APPBARDATA d{};
  d.cbSize = sizeof d;
  if (SHAppBarMessage(ABM_GETSTATE, &d) == 1) return 1;
  if (SHAppBarMessage(ABM_GETTASKBARPOS, &d)) taskbar = d.rc;
  return 1;
}

int __getversion(long* nt, long* major, long* minor) {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExA(&v);
  *nt = v.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;
  *major = static_cast<long>(v.dwMajorVersion);
  *minor = static_cast<long>(v.dwMinorVersion);
  return 1;
}

int win_sizemin(void) {
  if (haupt_hwnd) PostMessageA(haupt_hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  __pump();
  return 0;
}

int __sysdatum(void) {
  time_t t = win::wall_time();
  std::tm tm = win::local_time(t);
  char clock[32] = {};
  if (t == static_cast<time_t>(-1) || !std::strftime(clock, sizeof clock, "%a %b %e %H:%M:%S %Y", &tm) ||
      std::strlen(clock) != 24) {
    __scrn(2);
    __mess_fehler(OEM("Das Systemdatum ist fehlerhaft."));
    std::exit(0);
  }
  const char* mon = clock + 4;
  const char* mm;
  switch (mon[0]) {
    case 'A': mm = (mon[1] == 'U' || mon[1] == 'u') ? "08" : "04"; break;
    case 'D': mm = "12"; break;
    case 'F': mm = "02"; break;
    case 'J': mm = (mon[1] == 'A' || mon[1] == 'a') ? "01" : (mon[2] == 'N' || mon[2] == 'n') ? "06" : "07"; break;
    case 'M': mm = (mon[2] == 'I' || mon[2] == 'Y' || mon[2] == 'i' || mon[2] == 'y') ? "05" : "03"; break;
    case 'N': mm = "11"; break;
    case 'O': mm = "10"; break;
    default: mm = "09";
  }
  char kurz[9] = {clock[8], clock[9], '.', mm[0], mm[1], '.', clock[22], clock[23], 0};
  for (char& c : kurz) {
    if (c == ' ') c = '0';
  }
  const char* jahr = clock + 20;
  char us[11] = {kurz[3], kurz[4], '-', kurz[0], kurz[1], '-', jahr[0], jahr[1], jahr[2], jahr[3], 0};
  char d6[7] = {kurz[0], kurz[1], kurz[3], kurz[4], kurz[6], kurz[7], 0};
  char d8[9] = {kurz[0], kurz[1], kurz[3], kurz[4], jahr[0], jahr[1], jahr[2], jahr[3], 0};
  char lang[11] = {kurz[0], kurz[1], '.', kurz[3], kurz[4], '.', jahr[0], jahr[1], jahr[2], jahr[3], 0};
  set_text(date1, kurz, 8);
  set_text(date_us, us, 10);
  set_text(date6, d6, 6);
  set_text(dateg8, d8, 8);
  set_text(date2, lang, 10);
  sysdat = date6->p;
  sysdat8 = dateg8->p;
  return 1;
}

}  // extern "C"

namespace zolm {

int laufzeit_init() {
  /* The run time's side of the messages below the text screen. */
  message_screen.wait_key = fehler_taste;
  message_screen.bell = __bell;
  message_screen.end_windows = __ende;
  __meldtab_ansi();
  set_text(zo_push_name, "ZOLM_TYPE_00;;;;;J", 18);
  set_text(zo_radio_name, "ZOLM_TYPE_00;;;;;J", 18);
  set_text(zo_check_name, "ZOLM_TYPE_00;;;;;J", 18);
  set_text(e_command, "", 0);
  e_processid = static_cast<int>(GetCurrentThreadId());
  if (e_progname) set_text(e_mainprogname, e_progname->p, e_progname->len);
  zolm::key_strings_reset();
  win::catch_arithmetic_traps(fpe_gemeldet);
  for (TastenKnopf& k : tasten_knoepfe) k.neu = 1;
  for (int& h : kanaltab) h = -1;
  file_services.dateien_init();
  akt_zeilen = haupt_zeilen;
  akt_spalten = haupt_spalten;
  __wfarb(1);
  __sysdatum();
  __ini_lesen(2);
  return 1;
}

}  // namespace zolm

extern "C" {

int __endmac(int n) {
  if (zolm::event_bound(180)) {
    int (*handler)(int) = gfunkma[180];
    int arg = gfunknr[180];
    /* Unbound while it runs: an end requested inside the macro ends
    ** without asking again. */
    gfunkma[180] = nullptr;
    gfunknr[180] = 0;
    zo_event_flag = 0;
    zo_event_result = 1.0;
    handler(arg);
    gfunkma[180] = handler;
    gfunknr[180] = arg;
    if (zo_event_flag == 1 || zo_event_result == 0.0) {
      zo_event_flag = 0;
      tast_pseudo(3);
      return -1;
    }
  }
  /* The notice goes to the message line of the main window (a program
  ** without windows has none). */
  if (n > 0 && opencl_fl == 1 && haupt_hwnd) __gmess(OEM("Dateien werden geschlossen"));
  return 1;
}

int __ende(void) {
  zolm::testhilfe_ende();
  __lprint_close();
  if (!haupt_hwnd) {
    /* No window was opened (a program with a main of its own): only the
    ** settings are written. */
    __ini_schreiben();
    return 1;
  }
  __wret();
  while (wtiefe > 0) {
    if (!wschliessen()) break;
  }
  __winhelp_ende();
  fenster_abbau();
  PostQuitMessage(0);
  __pump();
  return 1;
}

int __konfig_lesen(int* noini, int* rows, int* cols, int* r11, int* g11, int* b11, int* r12,
                   int* g12, int* b12, int* maxicons, int* look, int* r10, int* g10, int* b10) {
  int c10[3], c11[3], c12[3];
  zolm::farbeinstellung(10, c10);
  zolm::farbeinstellung(11, c11);
  zolm::farbeinstellung(12, c12);
  *noini = gr_noini;
  *rows = gr_mainsize_y;
  *cols = gr_mainsize_x;
  *r11 = c11[0];
  *g11 = c11[1];
  *b11 = c11[2];
  *r12 = c12[0];
  *g12 = c12[1];
  *b12 = c12[2];
  *maxicons = gr_maxicons;
  *look = zolm::aktueller_look();
  *r10 = c10[0];
  *g10 = c10[1];
  *b10 = c10[2];
  return 1;
}

}  // extern "C"

namespace zolm {

namespace {

/* The screen's size in pixels. */
struct Schirm {
  int w0 = 0, h0 = 0;
};

/* Registers the callbacks of the print and keyboard-hook layer. Slots
** whose layers are not part of the program yet stay empty. There is no
** limit on the number of programs that register. False when the layer
** refuses. */
bool rueckrufe_anmelden() {
  int reg = DRUCK_RUECKRUF(reinterpret_cast<void*>(&__bell), reinterpret_cast<void*>(&__indcl),
                           reinterpret_cast<void*>(&__mess_fehler),
                           reinterpret_cast<void*>(&__tmp_release), reinterpret_cast<void*>(&__pos_pix),
                           reinterpret_cast<void*>(&__cb_font), reinterpret_cast<void*>(&__cb_rect),
                           reinterpret_cast<void*>(&__cb_offset), reinterpret_cast<void*>(&__cb_farbe),
                           reinterpret_cast<void*>(&__cb_taste), reinterpret_cast<void*>(&__os_minor95),
                           reinterpret_cast<void*>(&__dgetline),
                           reinterpret_cast<void*>(&__setcursor), program_ansi(),
                           zo_charset, nullptr, nullptr,
                           reinterpret_cast<void*>(&__cb_nooffset));
  return reg != -1;
}

/* The task bar and the restored size of the main window from the screen's
** size (without the task bar). */
Schirm schirm_messen() {
  __taskbar_pos();
  HDC sdc = GetDC(nullptr);
  Schirm s{GetDeviceCaps(sdc, HORZRES), GetDeviceCaps(sdc, VERTRES)};
  logpixelsy = GetDeviceCaps(sdc, LOGPIXELSY);
  ReleaseDC(nullptr, sdc);
  int w = s.w0;
  if (taskbar.left > 0 || taskbar.right < w) w -= taskbar.right - taskbar.left;
  if (gr_mainsize_x > 0) pixel_x_rest = (w * gr_pixel_x / 640) / gr_mainsize_x * gr_mainsize_x;
  int h = s.h0;
  if (taskbar.top > 0 || taskbar.bottom < h) h -= taskbar.bottom - taskbar.top;
  pixel_y_rest = h * gr_pixel_y / 480;
  fontbrei_ini = 0;
  fonthoe_ini = 0;
  return s;
}

/* Colour settings not set; the configuration (but not the grid, which the
** program fixed); the main window's grid. */
void konfiguration_lesen() {
  for (int n : {4, 5, 6, 7, 13}) __textcolor(n, -1, -1, -1);
  int rows = gr_mainsize_y, cols = gr_mainsize_x;
  __ini_lesen(1);
  gr_mainsize_y = rows;
  gr_mainsize_x = cols;
  haupt_zeilen = start_zeilen = gr_mainsize_y;
  haupt_spalten = start_spalten = gr_mainsize_x;
}

/* Position, sizes and font cells clamped to the screen. */
void an_schirm_anpassen(const Schirm& s) {
  if (gr_mainpos_x > s.w0) gr_mainpos_x = 0;
  if (gr_mainpos_y > s.h0) gr_mainpos_y = 0;
  if (gr_pixel_x > s.w0) gr_pixel_x = s.w0;
  if (gr_pixel_y > s.h0) gr_pixel_y = s.h0;
  if (pixel_x_rest > s.w0) pixel_x_rest = s.w0;
  if (pixel_y_rest > s.h0) pixel_y_rest = s.h0;
  if (haupt_spalten > 0 && fontbrei_ini * haupt_spalten > s.w0) fontbrei_ini = s.w0 / haupt_spalten;
  if (haupt_zeilen > 0 && fonthoe_ini * haupt_zeilen > s.h0) fonthoe_ini = s.h0 / haupt_zeilen;
}

/* Registers the window classes: the main window's ("zolm_" and the
** program's name, in the window system's character set), the windows'
** and the status line's. Returns the main window's class. */
std::string fensterklassen_anmelden() {
  char prog[64] = {};
  if (e_progname) std::strncpy(prog, e_progname->p, sizeof prog - 1);
  std::string klasse = std::string("zolm_") + prog;
  win::OemToCharA(klasse.data(), klasse.data());
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = wproc_haupt;
  wc.hInstance = instanz;
  wc.hIcon = static_cast<HICON>(__icon_laden(gr_icon && gr_icon[0] ? gr_icon : "ZOLM", 0));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = klasse.c_str();
  RegisterClassA(&wc);
  wc.style = 0x80B;
  wc.lpfnWndProc = wproc_fenster;
  wc.hIcon = nullptr;
  wc.lpszClassName = "zolm_wnd";
  RegisterClassA(&wc);
  wc.lpfnWndProc = wproc_status;
  wc.lpszClassName = "status_wnd";
  RegisterClassA(&wc);
  taskbar_created_msg = RegisterWindowMessageA("TaskbarCreated");
  register_level_dump();
  textzellen_anmelden();
  textschirm_anmelden();
  statuszeile_anmelden();
  return klasse;
}

/* The system's version, and the width of a check mark that follows it. */
void version_lesen() {
  long nt, major, minor;
  __getversion(&nt, &major, &minor);
  os_nt = static_cast<int>(nt);
  os_major = static_cast<int>(major);
  os_minor = static_cast<int>(minor);
  checkmark_breite = os_major == 3 ? 13 : 11;
}

/* The main window's style and frame from the program's switches; a
** maximised start or a screen smaller than the window drops the font
** cells of the configuration. */
DWORD fensterstil(const Schirm& s) {
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (gr_nominimize) style &= ~WS_MINIMIZEBOX;
  if (gr_nomaximize) style &= ~WS_MAXIMIZEBOX;
  if (gr_sizemax == 1 || s.w0 < gr_pixel_x || s.h0 < gr_pixel_y) {
    fontbrei_ini = 0;
    fonthoe_ini = 0;
  }
  if (gr_nothickframe) {
    rahmen_y = GetSystemMetrics(SM_CYDLGFRAME);
    rahmen_x = GetSystemMetrics(SM_CXDLGFRAME);
    style &= ~WS_THICKFRAME;
  } else {
    rahmen_y = GetSystemMetrics(SM_CYFRAME);
    rahmen_x = GetSystemMetrics(SM_CXFRAME);
  }
  if (gr_fontheight > 0) {
    style |= WS_HSCROLL | WS_VSCROLL;
    virtueller_schirm = 1;
  }
  max_start = gr_sizemax == 1;
  return style;
}

/* Creates the main window (level 0) and announces it. */
HWND hauptfenster_anlegen(const std::string& klasse, DWORD style, WGeo* g0) {
  HWND hw = CreateWindowExA(0, klasse.c_str(), "", style, gr_mainpos_x, gr_mainpos_y, gr_pixel_x,
                            gr_pixel_y, nullptr, haupt_menue, instanz, nullptr);
  haupt_hwnd = hw;
  wlevel[0].hwnd = hw;
  __vollbild();
  g0->titel_h = haupt_titelhoehe();
  graphics_services.grobj_free_window(hw);
  mask_services.hook_merken(hw, instanz, instanz);
  /* Program messages of other programs reach the main window. */
  AnnounceProgramWindow(hw);
  zolm::starter_merken();
  return hw;
}

/* Shows the main window maximised, minimised or normal; adds the
** configuration entry to its system menu. */
void hauptfenster_zeigen(HWND hw) {
  if (gr_sizemax == 1) {
    ShowWindow(hw, SW_SHOWMAXIMIZED);
    haupt_zustand = 2;
  } else if (gr_sizemax == 2) {
    win_sizemin();
    haupt_zustand = 0;
  } else {
    ShowWindow(hw, SW_SHOWNORMAL);
    haupt_zustand = 1;
  }
  if (gr_noconfig != 1 && gr_noini != 1) {
    system_menue = GetSystemMenu(hw, FALSE);
    AppendMenuA(system_menue, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system_menue, MF_STRING, SYSMENU_KONFIG, "&Konfiguration...");
  }
}

/* Pointers, level 0, caption and status line; the window is ready. Shown
** normal, its restored size is the size the grid fit gave it. */
void bereit_melden(HWND hw, WGeo* g0) {
  for (int k = 1; k <= 3; ++k) __cursor_laden(k);
  wlevel[0].farbe = 0;
  wlevel[0].zeilen = haupt_zeilen;
  wlevel[0].spalten = haupt_spalten;
  wlevel[0].ready = 1;
  __gr_header(gr_header ? gr_header : const_cast<char*>(""));
  __pump();
  __stat_mess("");
  window_ready = 1;
  window_ready2 = 1;
  RECT r;
  GetWindowRect(hw, &r);
  g0->x = r.left;
  g0->y = r.top;
  if (haupt_zustand == 1) {
    pixel_x_rest = r.right - r.left;
    pixel_y_rest = r.bottom - r.top;
  }
}

}  // namespace

int fenster_starten(const char* module, const char* command_line, int (*gr_stat_fl)()) {
  std::strncpy(modulname, module ? module : "", sizeof modulname - 1);
  modulname[sizeof modulname - 1] = 0;
  g_kommandozeile = command_line ? command_line : "";
  instanz = GetModuleHandleA(nullptr);
  __pump();
  if (!rueckrufe_anmelden()) {
    std::fprintf(stderr, "%s\n", win::oem_to_utf8(OEM("Programm kann nicht gestartet werden.")).c_str());
    return 0;
  }
  /* No button bar. */
  if (gr_maxicons == 0) {
    leiste_hoehe = 0;
    knopf_breite = 0;
    knopf_hoehe = 0;
  }
  /* Function-key buttons; the program's status-line switch. */
  knoepfe_anlegen();
  if (gr_stat_fl) gr_stat_fl();
  const Schirm schirm = schirm_messen();
  konfiguration_lesen();
  an_schirm_anpassen(schirm);
  knopf_abstaende_standard();
  wtiefe = 0;
  const std::string klasse = fensterklassen_anmelden();
  WGeo* g0 = wgeo(0);
  *g0 = WGeo{};
  g0->x = gr_mainpos_x;
  g0->y = gr_mainpos_y;
  version_lesen();
  haupt_menue = nullptr;
  if (gr_menue == 1) {
    __menue_bau(0);
    haupt_menue = menue_handle(0);
  }
  const DWORD style = fensterstil(schirm);
  HWND hw = hauptfenster_anlegen(klasse, style, g0);
  hauptfenster_zeigen(hw);
  bereit_melden(hw, g0);
  return 1;
}

int zolm_winmain(const char* module, const char* command_line, int (*zolm_main)(char*, char*),
                 int (*gr_stat_fl)()) {
  if (!fenster_starten(module, command_line, gr_stat_fl)) return 1;
  /* 24. The program. */
  zolm_main(modulname, g_kommandozeile.data());
  return 0;
}

}  // namespace zolm
