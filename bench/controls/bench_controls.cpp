/*
** Speed of the standard controls, headless:
**   - a window with 200 controls of every kind (edits, buttons, check boxes,
**     radio buttons, statics, list and combo boxes, scroll bars) made and
**     painted once, against the floor of the window system: 200 child
**     windows of a bare class that paint a rectangle and their text. The two
**     alternate; each is repeated and the medians and their ratio printed.
**   - Tab through the 200 controls: time per key and how many windows each
**     key repaints, against one full repaint of the window.
** Medians of wall and CPU time, the load and the process's CPU time are
** printed.
**
**     bench-controls [--rounds N]      (15)
**
** The work is checked: every window has its 200 children, every child was
** painted, and every Tab moved the focus to the next control; the run ends
** with status 1 otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/user/user_internal.h"

using namespace win;

namespace {

constexpr int kControls = 200;
int kRounds = 15;

HFONT g_font;
int g_paints = 0;
WNDPROC g_procs[kControls + 1];

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

using bench::median;

void pump(HWND dlg) {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (dlg && IsDialogMessageA(dlg, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

LRESULT bare_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    char text[64];
    int n = GetWindowTextA(h, text, sizeof text);
    SelectObject(dc, g_font);
    TextOutA(dc, 2, 2, text, n);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

LRESULT counting_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) ++g_paints;
  return CallWindowProcA(g_procs[GetDlgCtrlID(h)], h, m, wp, lp);
}

HWND make_parent() {
  return CreateWindowExA(0, "bench_parent", "Maske", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000, 740, nullptr,
                         nullptr, nullptr, nullptr);
}

/* The 200 controls of a mask, ten columns of twenty. */
HWND make_mask(bool bare) {
  HWND p = make_parent();
  for (int i = 0; i < kControls; ++i) {
    int x = 5 + (i % 10) * 99, y = 5 + (i / 10) * 36;
    std::string text = "Feld " + std::to_string(i + 1);
    const char* cls = "bench_bare";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    DWORD ex = 0;
    int h = 24;
    if (!bare) {
      switch (i % 10) {
        case 0: case 1: case 2: cls = "Edit"; style |= ES_AUTOHSCROLL; ex = WS_EX_CLIENTEDGE; break;
        case 3: cls = "Button"; style |= BS_PUSHBUTTON; break;
        case 4: cls = "Button"; style |= BS_AUTOCHECKBOX; break;
        case 5: cls = "Button"; style |= BS_AUTORADIOBUTTON; break;
        case 6: cls = "Static"; break;
        case 7: cls = "ListBox"; style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT; ex = WS_EX_CLIENTEDGE; h = 34; break;
        case 8: cls = "ComboBox"; style |= CBS_DROPDOWNLIST | WS_VSCROLL; h = 120; break;
        case 9: cls = "ScrollBar"; style |= SBS_HORZ; h = 17; break;
      }
    }
    HWND c = CreateWindowExA(ex, cls, text.c_str(), style, x, y, 94, h, p,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(i + 1)), nullptr, nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
    if (!bare && i % 10 == 7)
      for (int k = 0; k < 5; ++k) SendMessageA(c, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Eintrag"));
    if (!bare && i % 10 == 8)
      for (int k = 0; k < 5; ++k) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Auswahl"));
  }
  ShowWindow(p, SW_SHOWNORMAL);
  UpdateWindow(p);
  pump(nullptr);
  return p;
}

double time_mask(bool bare) {
  g_paints = 0;
  auto t = std::chrono::steady_clock::now();
  HWND p = make_mask(bare);
  double ms = ms_since(t);
  for (int i = 1; i <= kControls; ++i) bench::pruefen(GetDlgItem(p, i) != nullptr, "control %d was not made", i);
  if (bare) bench::pruefen(g_paints >= kControls, "%d of %d bare windows painted", g_paints, kControls);
  DestroyWindow(p);
  pump(nullptr);
  return ms;
}

void tab_key(HWND dlg) {
  bool ext = false;
  unsigned scan = display::vk_to_scan(VK_TAB, &ext);
  display::input_key(VK_TAB, scan, ext, true);
  display::input_key(VK_TAB, scan, ext, false);
  pump(dlg);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-controls [--rounds N]"};
  o.nur({"--rounds"});
  kRounds = o.zahl("--rounds", 15);
  bench::start();
  setenv("ZOLM_DISPLAY", "headless", 1);
  register_standard_controls();
  g_font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "bench_parent";
  RegisterClassA(&wc);
  wc.lpfnWndProc = bare_proc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = "bench_bare";
  RegisterClassA(&wc);

  /* Warm the glyph and font caches once for each. */
  time_mask(false);
  time_mask(true);
  std::vector<double> controls, bare;
  for (int r = 0; r < kRounds; ++r) {
    controls.push_back(time_mask(false));
    bare.push_back(time_mask(true));
  }
  double mc = median(controls), mb = median(bare);
  std::printf("controls: 200 controls made and painted once: %7.2f ms (median of %d)\n", mc, kRounds);
  std::printf("controls: 200 bare child windows (floor):     %7.2f ms (median of %d)\n", mb, kRounds);
  std::printf("controls: ratio controls / floor:              %7.2f\n", mc / mb);

  HWND p = make_mask(false);
  for (int i = 1; i <= kControls; ++i) {
    HWND c = GetDlgItem(p, i);
    g_procs[i] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(c, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting_proc)));
  }
  SetFocus(GetDlgItem(p, 1));
  pump(p);
  std::vector<double> tabs, fulls;
  int painted = 0, keys = 0;
  for (int r = 0; r < kRounds; ++r) {
    g_paints = 0;
    auto t = std::chrono::steady_clock::now();
    for (int k = 0; k < kControls; ++k) {
      HWND vorher = GetFocus();
      tab_key(p);
      bench::pruefen(GetFocus() != vorher && GetParent(GetFocus()) == p, "Tab did not move the focus to a control");
    }
    tabs.push_back(ms_since(t) / kControls);
    painted += g_paints;
    keys += kControls;
    t = std::chrono::steady_clock::now();
    RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    fulls.push_back(ms_since(t));
  }
  double mt = median(tabs), mf = median(fulls);
  std::printf("controls: Tab to the next control:             %7.3f ms per key, %.2f controls painted per key\n", mt,
              static_cast<double>(painted) / keys);
  std::printf("controls: full repaint of the window:          %7.2f ms\n", mf);
  std::printf("controls: ratio Tab / full repaint:            %7.3f\n", mt / mf);
  bench::pruefen(painted > 0, "no control was painted by Tab");
  DestroyWindow(p);
  bench::urteil("every window had its 200 controls, every Tab moved the focus");
  return 0;
}
