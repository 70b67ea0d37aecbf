/*
** The print preview window.
**
** Method. The recorder file is read whole (recorder.cpp's reader) and
** taken into at most 1024 documents, each named on the message line while
** it is taken; each page gets its top in the strip of its document. The
** preview is a window level of the run time: a top window
** "PreviewTop" over the main window's client area below the button bar,
** with a tool bar (page label, zoom box, print, search and document
** buttons) and the page area "PreviewDisplay" (preview_paint.cpp). Keys
** come through the run time's key queue: the top window and the page area
** hand their keyboard messages to the run time's translation, and the
** display loop here reads the codes with __wait_key. A document change or
** a new zoom ends the display loop; the page area is then made anew.
**
** The release (button-bar labels back, preview file dropped, documents
** freed) happens once, whichever of the end of the preview, the run time's
** menu dispatcher or the window's destruction comes first.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/buttonbar.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "print/preview.h"
#include "print/print.h"

using namespace win;

namespace zolm::druck {

Vorschau vorschau;

bool level_above_open() { return vorschau.top && wtiefe > vorschau.level; }

int px_x(double twips) { return static_cast<int>(twips * vorschau.dpi_x / 1440.0 * vorschau_zoom / 100.0); }
int px_y(double twips) { return static_cast<int>(twips * vorschau.dpi_y / 1440.0 * vorschau_zoom / 100.0); }

namespace {

constexpr int kMaxDocuments = 1024;
constexpr long kProgressSize = 1024L * 500;
constexpr int kMaxLevels = 63;
constexpr int kShiftF7 = key::kShiftF1 + 6;
enum : int {
  ID_ZOOM = 1802, ID_LABEL = 1803, ID_PRINT = 1805, ID_NEXT = 1806, ID_PREVIOUS = 1807, ID_SEARCH = 1808,
};
const char* const kZoomItems[] = {"40 %", "60 %", "80 %", "90 %", "100 %", "110 %", "120 %", "150 %", "200 %", "400 %"};

HFONT g_font = nullptr;
int g_level_before = 0;
WNDPROC g_zoom_edit_proc = nullptr;

/* A code page 850 text as the window texts take it (code page 1252). */
std::string ansi(const char* oem_text) {
  std::string s;
  for (const char* p = oem_text; *p; ++p) s.push_back(static_cast<char>(oem_to_ansi(static_cast<unsigned char>(*p))));
  return s;
}

std::string formatted(const char* form, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, form, a, b);
  return buf;
}

/* ---------------------------------------------------------------- loading */

/* A recorder line of the kind ("@S", "@N", ...). */
bool is_record(const std::string& line, char kind) { return line.size() >= 2 && line[0] == '@' && line[1] == kind; }

/* One document from its "@S" line on: its pages ("@N" and the record lines
** after it) until the next "@S" or the end; the lines are moved out. */
VorschauDokument take_document(std::vector<std::string>& lines, size_t& i) {
  VorschauDokument v;
  v.doc.head = std::move(lines[i++]);
  v.colors = parse_doc_head(v.doc.head).colors;
  while (i < lines.size() && !is_record(lines[i], 'S')) {
    if (!is_record(lines[i], 'N')) {
      ++i;
      continue;
    }
    RecPage p;
    p.head = std::move(lines[i++]);
    for (; i < lines.size() && !is_record(lines[i], 'S') && !is_record(lines[i], 'N'); ++i) {
      if (lines[i].size() >= 2 && lines[i][0] == '@') p.records.push_back(std::move(lines[i]));
    }
    v.doc.pages.push_back(std::move(p));
  }
  for (const RecPage& p : v.doc.pages) {
    RecPageHead h = parse_page_head(p.head);
    VorschauSeite s;
    s.width = std::max(0, h.width);
    s.height = std::max(0, h.height);
    s.top = v.total_height;
    v.total_height += s.height;
    v.max_width = std::max<double>(v.max_width, s.width);
    v.seiten.push_back(s);
  }
  return v;
}

/* The documents of a recording with their page tops, at most 1024; the
** message line names each document as it is taken ("Dokument 3") and is
** cleared at the end. 7600, 7601 or 0. */
int load(const char* file) {
  bool ok = false;
  int64_t size = 0;
  int fd = sopen(file, OF_READ);
  if (fd >= 0) {
    size = file_size(fd);
    win::close(fd);
  }
  bool progress = size > kProgressSize && haupt_hwnd;
  int depth = wtiefe;
  if (progress) {
    wy = wx = 0;
    char title[] = "Druckvorschau";
    __window(0, 0, 5, 30, __e_col(0), 0, title, 0);
    __print_at(3, 4, "Daten werden gelesen...");
  }
  std::vector<std::string> lines = read_lines(file, &ok);
  for (size_t i = 0; ok && i < lines.size() && vorschau.docs.size() < kMaxDocuments;) {
    __mess(formatted("Dokument %d", static_cast<int>(vorschau.docs.size()) + 1).c_str());
    while (i < lines.size() && !is_record(lines[i], 'S')) ++i;
    if (i < lines.size()) vorschau.docs.push_back(take_document(lines, i));
  }
  if (ok) __mess("");
  if (progress && wtiefe == depth + 1) __wclose(1);
  if (!ok) return 7600;
  bool pages = false;
  /* The pages point into their documents, which have found their place. */
  for (VorschauDokument& v : vorschau.docs) {
    for (size_t i = 0; i < v.seiten.size(); ++i) v.seiten[i].page = &v.doc.pages[i];
    pages = pages || !v.seiten.empty();
  }
  return pages ? 0 : 7601;
}

/* ---------------------------------------------------------------- the top window */

int text_width(HDC dc, const std::string& s) {
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &sz);
  return sz.cx;
}

HWND control(const char* cls, const std::string& text, DWORD style, int x, int y, int w, int h, int id) {
  HWND c = CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, vorschau.top,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instanz, nullptr);
  if (c && g_font) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), 0);
  return c;
}

void set_zoom_text() {
  if (vorschau.zoom_box) SetWindowTextA(vorschau.zoom_box, formatted("%d %%", vorschau_zoom).c_str());
}

/* The edit field of the zoom box: Enter applies the zoom, Escape ends. */
LRESULT zoom_edit_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_KEYDOWN && (wp == VK_RETURN || wp == VK_ESCAPE)) {
    if (wp == VK_RETURN) vorschau.zoom_apply = true;
    tast_code(key::kEscape);
    return 0;
  }
  if (m == WM_CHAR && (wp == '\r' || wp == 27)) return 0;
  return CallWindowProcA(g_zoom_edit_proc, w, m, wp, lp);
}

/* The tool bar: label, zoom box and buttons, left to right. */
void make_toolbar() {
  HDC dc = GetDC(vorschau.top);
  HGDIOBJ old = SelectObject(dc, g_font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int u = text_width(dc, "F4=Zuruckblattern") > 0 ? tm.tmHeight * 3 / 2 : 20;
  int p = u / 4;
  vorschau.toolbar_h = u + 2 * p;
  int x = 2 * p;
  int wl = text_width(dc, "Seite 9999") * 5 / 4;
  int wz = text_width(dc, "9999 %") * 7 / 4 + GetSystemMetrics(SM_CXVSCROLL);
  int wp = text_width(dc, "F1=Drucken") * 6 / 5;
  int wb = text_width(dc, "F4=Zuruckblattern") * 6 / 5;
  SelectObject(dc, old);
  ReleaseDC(vorschau.top, dc);
  vorschau.label = control("Static", "Seite 1", SS_CENTER | WS_BORDER, x, p, wl, u, ID_LABEL);
  x += wl + 2 * p;
  vorschau.zoom_box = control("ComboBox", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, x, p, wz, u * 12, ID_ZOOM);
  for (const char* z : kZoomItems) SendMessageA(vorschau.zoom_box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(z));
  set_zoom_text();
  if (HWND edit = GetWindow(vorschau.zoom_box, GW_CHILD)) {
    g_zoom_edit_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(zoom_edit_proc)));
  }
  x += wz + 2 * p;
  if (vorschau.print_key) {
    control("Button", "F" + std::to_string(vorschau.print_key) + "=&Drucken", BS_PUSHBUTTON, x, p, wp, u, ID_PRINT);
    x += wp + 2 * p;
  }
  control("Button", "F2=Suchen", BS_PUSHBUTTON, x, p, wb, u, ID_SEARCH);
  x += wb + 2 * p;
  if (vorschau.docs.size() > 1) {
    control("Button", ansi(OEM("F3=Vorblättern")), BS_PUSHBUTTON, x, p, wb, u, ID_NEXT);
    x += wb + 2 * p;
    control("Button", ansi(OEM("F4=Zurückblättern")), BS_PUSHBUTTON, x, p, wb, u, ID_PREVIOUS);
  }
}

void layout_display() {
  if (!vorschau.top || !vorschau.display) return;
  RECT r{};
  GetClientRect(vorschau.top, &r);
  MoveWindow(vorschau.display, 0, vorschau.toolbar_h, r.right, std::max(0L, static_cast<long>(r.bottom) - vorschau.toolbar_h),
             TRUE);
}

LRESULT top_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
    case WM_SYSCOMMAND: {
      int id = LOWORD(wp);
      if (m == WM_SYSCOMMAND && id != ID_PRINT && id != ID_SEARCH) break;
      if (id == ID_PRINT && vorschau.print_key) {
        preview_print();
        return 0;
      }
      if (id == ID_SEARCH) {
        preview_search();
        return 0;
      }
      if (id == ID_NEXT || id == ID_PREVIOUS) {
        tast_code(id == ID_NEXT ? slot_tasten[3] : slot_tasten[4]);
        SetFocus(vorschau.display ? vorschau.display : w);
        return 0;
      }
      if (id == ID_ZOOM && HIWORD(wp) == CBN_SELENDOK) {
        /* The list closed on a choice: its text is the new zoom. */
        int sel = static_cast<int>(SendMessageA(vorschau.zoom_box, CB_GETCURSEL, 0, 0));
        if (sel >= 0 && sel < static_cast<int>(std::size(kZoomItems))) SetWindowTextA(vorschau.zoom_box, kZoomItems[sel]);
        vorschau.zoom_apply = true;
        tast_code(key::kEscape);
        return 0;
      }
      if (m == WM_COMMAND) return 0;
      break;
    }
    case WM_CLOSE:
      tast_code(key::kEscape);
      return 0;
    case WM_MOUSEACTIVATE:
      /* A box or mask opened over the preview keeps the activation. */
      if (level_above_open()) return MA_NOACTIVATE;
      break;
    case WM_SIZE:
      layout_display();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return preview_key(w, m, wp, lp);
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(w, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_DESTROY:
      vorschau.top = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProcA(w, m, wp, lp);
}

void register_classes() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.hInstance = instanz;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpfnWndProc = display_proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "PreviewDisplay";
  RegisterClassA(&wc);
  wc.lpfnWndProc = top_proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "PreviewTop";
  RegisterClassA(&wc);
}

/* The top window over the main window's client area below the button bar,
** as a new window level. */
bool make_top() {
  RECT r{0, 0, 640, 480};
  POINT o{0, 0};
  if (haupt_hwnd) {
    GetClientRect(haupt_hwnd, &r);
    ClientToScreen(haupt_hwnd, &o);
  }
  int y = o.y + (knopf_hoehe > 0 ? leiste_hoehe + 1 : 0);
  HWND owner = wlevel[wtiefe].hwnd ? wlevel[wtiefe].hwnd : haupt_hwnd;
  g_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  vorschau.top = CreateWindowExA(0, "PreviewTop", "Dokument 1",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                                 o.x, y, r.right, std::max(100, static_cast<int>(o.y + r.bottom - y)), owner, nullptr,
                                 instanz, nullptr);
  if (!vorschau.top) return false;
  g_level_before = wtiefe;
  ++wtiefe;
  vorschau.level = wtiefe;
  wlevel[wtiefe] = Level{};
  wlevel[wtiefe].eltern = g_level_before;
  wlevel[wtiefe].hwnd = vorschau.top;
  wlevel[wtiefe].spezial = 3;
  wlevel[wtiefe].geo = wgeo(wtiefe);
  if (vorschau.print_key) {
    HMENU sys = GetSystemMenu(vorschau.top, FALSE);
    AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(sys, MF_STRING, ID_PRINT, "Drucken...");
  }
  make_toolbar();
  ShowWindow(vorschau.top, SW_SHOW);
  return true;
}

void destroy_top() {
  if (vorschau.top) {
    HWND t = vorschau.top;
    DestroyWindow(t);
    vorschau.top = nullptr;
  }
  vorschau.zoom_box = vorschau.label = nullptr;
  if (wtiefe > g_level_before && wlevel[wtiefe].spezial == 3) {
    WGeo* g = wlevel[wtiefe].geo;
    wlevel[wtiefe] = Level{};
    wlevel[wtiefe].geo = g;
    wtiefe = g_level_before;
  }
}

/* ---------------------------------------------------------------- the display loop */

/* The zoom from the zoom box: its leading number, 100 without one. */
void take_zoom() {
  char text[101] = {};
  if (vorschau.zoom_box) GetWindowTextA(vorschau.zoom_box, text, sizeof text);
  int z = std::atoi(text);
  vorschau_zoom = z > 0 ? std::min(z, 1000) : 100;
  set_zoom_text();
}

bool zoom_has_focus() {
  HWND f = GetFocus();
  return f && vorschau.zoom_box && (f == vorschau.zoom_box || GetParent(f) == vorschau.zoom_box);
}

/* PRINTSCREEN from inside the preview: the printer it closes shows no
** preview of its own; the preview's button bar comes back afterwards. */
void screen_print() {
  screen_print_in_preview = true;
  __win_prscrn();
  screen_print_in_preview = false;
  show_preview_bar();
  if (vorschau.display) SetFocus(vorschau.display);
}

/* Shows the current document until a key ends it: 0 Escape, 1 previous
** document, 2 next document, 3 a new zoom. */
int display_loop() {
  RECT r{};
  GetClientRect(vorschau.top, &r);
  vorschau.display = CreateWindowExA(WS_EX_CLIENTEDGE, "PreviewDisplay", "",
                                     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_BORDER, 0, vorschau.toolbar_h,
                                     r.right, std::max(0L, static_cast<long>(r.bottom) - vorschau.toolbar_h),
                                     vorschau.top, nullptr, instanz, nullptr);
  if (!vorschau.display) return 0;
  display_layout();
  SetFocus(vorschau.display);
  const int several = vorschau.docs.size() > 1;
  int result = -1;
  while (result < 0 && !vorschau.released) {
    int k = __wait_key();
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (k == key::kEscape || k == -1) {
      result = 0;
    } else if (k == key::kReturn && zoom_has_focus()) {
      vorschau.zoom_apply = true;
      result = 0;
    } else if (k == key::kHome) {
      scroll_to_y(0);
    } else if (k == key::kEnd) {
      scroll_to_y(vorschau.range_y);
    } else if (k == key::kPgUp || k == key::kPgDn) {
      int dir = k == key::kPgDn ? 1 : -1;
      if (ctrl) page_step(dir);
      else scroll_to_y(vorschau.scroll_y + dir * std::max(1, client_height() / vorschau.unit_y));
    } else if (k == key::kUp || k == key::kDown) {
      scroll_to_y(vorschau.scroll_y + (k == key::kDown ? 1 : -1));
    } else if (k == key::kLeft || k == key::kRight) {
      scroll_to_x(vorschau.scroll_x + (k == key::kRight ? 8 : -8));
    } else if (k == kShiftF7 && zo_enab[11]) {
      screen_print();
    } else if (vorschau.print_key && k == slot_tasten[vorschau.print_key]) {
      preview_print();
    } else if (k == slot_tasten[2] || k == 6) {
      preview_search();
    } else if (several && k == slot_tasten[3] && vorschau.current + 1 < static_cast<int>(vorschau.docs.size())) {
      result = 2;
    } else if (several && k == slot_tasten[4] && vorschau.current > 0) {
      result = 1;
    }
  }
  if (vorschau.zoom_apply) {
    vorschau.zoom_apply = false;
    if (vorschau.top) SetFocus(vorschau.top);
    result = 3;
  }
  if (vorschau.display) DestroyWindow(vorschau.display);
  vorschau.display = nullptr;
  return std::max(result, 0);
}

void set_title() {
  if (!vorschau.top) return;
  int n = static_cast<int>(vorschau.docs.size());
  std::string t = n > 1 ? "Dokument " + std::to_string(vorschau.current + 1) + " von " + std::to_string(n)
                        : std::string("Dokument 1");
  SetWindowTextA(vorschau.top, t.c_str());
  if (n > 1) {
    EnableWindow(GetDlgItem(vorschau.top, ID_PREVIOUS), vorschau.current > 0);
    EnableWindow(GetDlgItem(vorschau.top, ID_NEXT), vorschau.current + 1 < n);
  }
}

}  // namespace

void show_preview_bar() {
  vorschau_druckslot(vorschau.print_key);
  /* The preview's own keys say what they do in the bar's popups: the
  ** print key prints, F3 and F4 page through the documents. */
  if (vorschau.print_key) vorschau_beschriftung(vorschau.print_key, "@prntr.ico,Drucken");
  if (vorschau.docs.size() > 1) {
    vorschau_beschriftung(3, OEM("@F3.ico,Vorblättern"));
    vorschau_beschriftung(4, OEM("@F4.ico,Zurückblättern"));
  }
  __anzeig_icons(vorschau.docs.size() > 1 ? 5 : 2);
  __anzeig_icons(6);
}

}  // namespace zolm::druck

using namespace zolm;
using namespace zolm::druck;

extern "C" {

int (*zo_preview_print_routine)(long) = nullptr;
long zo_preview_print_argument = 0;

int __preview_close(void) {
  if (vorschau.released) return 1;
  vorschau.released = true;
  if (vorschau.top || vorschau.docs.size()) {
    vorschau_druckslot(0);
    vorschau_beschriftung(0, nullptr);
    leiste_erneuern();
  }
  __lprecorder_drop();
  vorschau.failed_pictures.clear();
  for (VorschauDokument& d : vorschau.docs) d.seiten.clear();
  vorschau.docs.clear();
  return 1;
}

int __lprecorder_preview(const char* file, int print_key) {
  if (print_key < 0 || print_key > 24 || (print_key >= 2 && print_key <= 4)) print_key = 1;
  if (wtiefe >= kMaxLevels) return 7602;
  vorschau = Vorschau{};
  vorschau.print_key = print_key;
  vorschau.file = file ? file : "";
  if (zo_preview_print_routine && zo_preview_print_argument)
    assign_text(zo_lp_recorder_file, vorschau.file.c_str(), static_cast<int>(vorschau.file.size()));
  int error = load(file ? file : "");
  if (error == 0) {
    show_preview_bar();
    register_classes();
    if (!make_top()) error = 7603;
  }
  while (error == 0 && vorschau.top && !vorschau.released) {
    set_title();
    int r = display_loop();
    int old_zoom = vorschau_zoom;
    if (r == 1 && vorschau.current > 0) {
      --vorschau.current;
      vorschau.scroll_x = vorschau.scroll_y = 0;
    } else if (r == 2 && vorschau.current + 1 < static_cast<int>(vorschau.docs.size())) {
      ++vorschau.current;
      vorschau.scroll_x = vorschau.scroll_y = 0;
    } else if (r == 3) {
      take_zoom();
      vorschau.scroll_x = vorschau.scroll_x * vorschau_zoom / std::max(1, old_zoom);
      vorschau.scroll_y = vorschau.scroll_y * vorschau_zoom / std::max(1, old_zoom);
    } else if (r == 0) {
      break;
    }
  }
  destroy_top();
  bool printed = vorschau.printed;
  __preview_close();
  __anzeig_icons(0);
  if (error) return error;
  return printed ? 1 : 0;
}

}  // extern "C"
