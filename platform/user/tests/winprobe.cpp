/*
** A small program on the window system for the automation tests: a main
** window with a caption, text and a caret, a child window, an owned
** sub-window with a caption, and a log of the input it receives
** (ZOLM_PROBE_LOG). With ZOLM_PROBE_REFUSE set it ignores WM_CLOSE. With
** ZOLM_PROBE_FRAGE "offen" it waits under a question; "verlassen": a
** question was left by an exception before the wait.
*/
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/user.h"
#include "platform/user/automation.h"

using namespace win;

namespace {

FILE* g_log = nullptr;
HWND g_main = nullptr;

// Both values are passed on every call, and fprintf ignores the ones a format doesn't use, so
// "close" needs no arguments. Formats must use %ld, as the values are long. Flushing each line
// lets a reader follow the log while the program still runs.
void log_line(const char* fmt, long a = 0, long b = 0) {
  if (!g_log) return;
  std::fprintf(g_log, fmt, a, b);
  std::fputc('\n', g_log);
  std::fflush(g_log);
}

// Serves both window classes, so painting, the caret and quitting test for g_main. That is still
// null while the main window is being created, so messages sent during creation don't match it.
LRESULT proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    // Bits 16 to 23 of lParam hold the scan code: 0x001E0001 gives 0x1E, logged as 30.
    case WM_KEYDOWN: log_line("keydown %ld %ld", static_cast<long>(wp), (lp >> 16) & 0xFF); break;
    case WM_SYSKEYDOWN: log_line("syskeydown %ld %ld", static_cast<long>(wp), (lp >> 16) & 0xFF); break;
    case WM_CHAR: log_line("char %ld", static_cast<long>(wp)); break;
    // Returning here keeps DefWindowProcA from treating the character as a menu mnemonic.
    // WM_SYSKEYDOWN does go on to it, so Alt+F4 still leads to WM_CLOSE.
    case WM_SYSCHAR: log_line("syschar %ld", static_cast<long>(wp)); return 0;
    case WM_LBUTTONDOWN: log_line("lbuttondown %ld %ld", GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); break;
    case WM_LBUTTONDBLCLK: log_line("lbuttondblclk %ld %ld", GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); break;
    case WM_RBUTTONDOWN: log_line("rbuttondown %ld %ld", GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Runs for the other windows too, since BeginPaint validates the update region; without it
      // WM_PAINT would keep coming.
      HDC dc = BeginPaint(h, &ps);
      if (h == g_main) {
        HFONT f = CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
        HGDIOBJ of = SelectObject(dc, f);
        SetBkMode(dc, TRANSPARENT);
        // The length counts bytes: 7 for "Kunde: " and 6 for the name, with \xFC as one ANSI byte.
        TextOutA(dc, 8, 8, "Kunde: M\xFCller", 13);
        // The font must be out of the DC before it is deleted.
        SelectObject(dc, of);
        DeleteObject(f);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_SETFOCUS:
      if (h == g_main) {
        CreateCaret(h, nullptr, 2, 14);
        SetCaretPos(8, 26);
        ShowCaret(h);
      }
      return 0;
    case WM_KILLFOCUS:
      if (h == g_main) DestroyCaret();
      return 0;
    case WM_CLOSE:
      log_line("close");
      // Any value refuses, even an empty one; the attempt is already logged by then.
      if (std::getenv("ZOLM_PROBE_REFUSE")) return 0;
      DestroyWindow(h);
      return 0;
    case WM_DESTROY:
      // Closing the sub-window leaves the message loop running.
      if (h == g_main) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

void dump_hook(HWND top, std::string& out) {
  if (top == g_main) out += "  grid 1 \"Kunde: Müller\"\n";
}

}  // namespace

int main() {
  if (const char* p = std::getenv("ZOLM_PROBE_LOG")) g_log = std::fopen(p, "w");
  win::automation::dump_hooks.levels = dump_hook;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "zolm_probe";
  RegisterClassA(&wc);
  // Registration has copied the structure, so these changes affect only the second class; style
  // and window procedure carry over.
  wc.hIcon = nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "zolm_wnd";
  RegisterClassA(&wc);
  // The literal is split because "f" is a hex digit and would otherwise extend the \xFC escape.
  g_main = CreateWindowExA(0, "zolm_probe", "Pr\xFC" "fung", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 50, 40, 400, 300,
                           nullptr, nullptr, nullptr, nullptr);
  HMENU sys = GetSystemMenu(g_main, FALSE);
  AppendMenuA(sys, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(sys, MF_STRING, 1801, "&Konfiguration...");
  // For a child window the menu argument carries its control ID, here 6001.
  CreateWindowExA(WS_EX_CLIENTEDGE, "zolm_wnd", "", WS_CHILD | WS_VISIBLE, 8, 150, 120, 60, g_main,
                  reinterpret_cast<HMENU>(6001), nullptr, nullptr);
  ShowWindow(g_main, SW_SHOWNORMAL);
  HWND sub = CreateWindowExA(WS_EX_DLGMODALFRAME, "zolm_wnd", "Unterfenster", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             250, 200, 220, 120, g_main, nullptr, nullptr, nullptr);
  // Shows the sub-window without activating it, so the main window keeps focus and caret.
  ShowWindow(sub, SW_SHOWNA);
  automation::question_hooks.before_end = [] { log_line("files closed"); };
  const std::string frage = std::getenv("ZOLM_PROBE_FRAGE") ? std::getenv("ZOLM_PROBE_FRAGE") : "";
  if (frage == "verlassen") {
    try {
      const automation::Question q("Frage", {"Weiter?"}, {"&Ja", "&Nein"});
      // Unwinding destroys q before the handler runs, so the loop below starts after that question
      // has gone.
      throw 1;
    } catch (int) {
    }
  }
  // Declared outside the loop so that the question lives while messages are dispatched; it is
  // destroyed when main returns, after "end" is logged.
  std::optional<automation::Question> offen;
  if (frage == "offen") offen.emplace("Frage", std::vector<std::string>{" Weiter?", ""}, std::vector<std::string>{"&Ja", "&Nein"});
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  /* Which drawing libraries the display pulled in: the sdl back end must
  ** present through a plain window surface, never an OpenGL driver. */
  if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
    char line[512];
    bool gl = false;
    while (std::fgets(line, sizeof line, maps)) gl |= std::strstr(line, "libGL") || std::strstr(line, "_dri.so");
    std::fclose(maps);
    if (gl) log_line("opengl loaded");
  }
  log_line("end");
  // WM_QUIT ended the loop, so wParam holds the code given to PostQuitMessage.
  return static_cast<int>(m.wParam);
}
