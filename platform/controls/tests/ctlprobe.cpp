/*
** A program with a window that holds every kind of standard control, for
** the acceptance tests of the controls under the automation driver. Its
** message loop hands every message to the dialog manager first, as a
** program with a dialog-like window does. It logs the notifications of
** its controls to ZOLM_PROBE_LOG, one a line:
**   command <id> <code>      WM_COMMAND from a control
**   scroll <id> <code> <pos> WM_HSCROLL / WM_VSCROLL from a scroll bar
**   hook <vk>                a key the keyboard hook saw (ZOLM_PROBE_HOOK)
** and moves its scroll bars where their messages say, as programs do.
** ZOLM_PROBE_HOOK installs a keyboard hook that swallows F5 and X.
*/
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls.h"
#include "platform/display.h"

using namespace win;

namespace {

// Stays null when ZOLM_PROBE_LOG is unset or the file can't be opened; log_line then drops its
// lines and the program runs on as usual.
FILE* g_log = nullptr;
// Parent of every control that make creates, so it must be set before build runs.
HWND g_main = nullptr;
HHOOK g_hook = nullptr;

// ID_OK and ID_CANCEL take the standard values, which the dialog manager uses for Enter and
// Escape. The count therefore has to restart by hand at 110. Keep the three radio ids consecutive
// (113 to 115), as CheckRadioButton takes them as a range.
enum : int {
  ID_NAME = 101, ID_PASSWORD, ID_READONLY, ID_UPPER, ID_NOTES, ID_RICH, ID_OK = IDOK, ID_CANCEL = IDCANCEL,
  ID_OWNER = 110, ID_CHECK, ID_THREE, ID_RADIO1, ID_RADIO2, ID_RADIO3, ID_LIST, ID_COMBO, ID_COMBOEDIT,
  ID_HSCROLL, ID_VSCROLL, ID_GROUP, ID_LABEL, ID_CENTER, ID_RIGHT, ID_ICON, ID_MULTI,
};

void log_line(const std::string& s) {
  if (!g_log) return;
  std::fprintf(g_log, "%s\n", s.c_str());
  // Flushed line by line so that a test can read the log while the program still runs.
  std::fflush(g_log);
}

// For a child window the menu argument carries the control id. The order of the calls is also the
// tab order, so moving a call changes the keyboard navigation.
HWND make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD ex = 0) {
  return CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, g_main,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), GetModuleHandleA(nullptr), nullptr);
}

// A scroll bar control only reports what the user did; its thumb stays put until the owner sets
// the position. With position 30 and page 10, SB_PAGEDOWN gives 40. A step may leave the range (5
// less a page is -5), and SetScrollPos is left to limit it.
void scroll(HWND bar, int code, int pos) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &si);
  int v = si.nPos;
  switch (code) {
    case SB_LINEUP: --v; break;
    case SB_LINEDOWN: ++v; break;
    case SB_PAGEUP: v -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: v += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: v = pos; break;
    case SB_TOP: v = si.nMin; break;
    case SB_BOTTOM: v = si.nMax; break;
    // Codes that ask for no movement, such as SB_ENDSCROLL, end here; proc has already logged
    // them.
    default: return;
  }
  SetScrollPos(bar, SB_CTL, v, TRUE);
}

LRESULT proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_COMMAND:
      // The low word is the control id and the high word the notification code, so a click on OK
      // logs "command 1 0". Menus and accelerators send no window handle and are skipped.
      if (lp) log_line("command " + std::to_string(LOWORD(wp)) + " " + std::to_string(HIWORD(wp)));
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lp) {
        HWND bar = reinterpret_cast<HWND>(lp);
        // Logged before the bar moves: the line holds the position from the message, not the
        // resulting one. The cast to short keeps negative positions negative.
        log_line("scroll " + std::to_string(GetDlgCtrlID(bar)) + " " + std::to_string(LOWORD(wp)) + " " +
                 std::to_string(static_cast<short>(HIWORD(wp))));
        scroll(bar, LOWORD(wp), static_cast<short>(HIWORD(wp)));
      }
      return 0;
    // The control id isn't checked because ID_OWNER is the one owner-drawn control. The whole face
    // is repainted whatever the action, so a focus rectangle from an earlier paint, which is drawn
    // by XOR, can't linger.
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      // A copy, since the rectangle is shrunk below for the focus frame.
      RECT r = d->rcItem;
      HBRUSH b = CreateSolidBrush((d->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(0, 128, 128));
      FillRect(d->hDC, &r, b);
      DeleteObject(b);
      SetBkMode(d->hDC, TRANSPARENT);
      SetTextColor(d->hDC, RGB(255, 255, 255));
      DrawTextA(d->hDC, "Eigen", 5, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (d->itemState & ODS_FOCUS) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(d->hDC, &r);
      }
      return TRUE;
    }
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// Bit 31 of lp is set when a key is released, so presses and their repeats are logged, releases
// not. A negative code must go straight to the next hook. Returning 1 keeps the key from the
// program; 'X' is a virtual key code and so covers both cases of the letter.
LRESULT hook(int code, WPARAM wp, LPARAM lp) {
  if (code >= 0 && !(lp & 0x80000000)) {
    log_line("hook " + std::to_string(wp));
    if (wp == VK_F5 || wp == 'X') return 1;
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

// Creates the controls first, then sets fonts, then fills in contents. WM_SETFONT doesn't copy the
// font, so both fonts must outlive the controls.
void build() {
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  HFONT fixed = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
  make("Button", "Adr&esse", BS_GROUPBOX | WS_GROUP, 8, 6, 300, 150, ID_GROUP);
  // A static can't take the focus, so its mnemonic Alt+N goes to the next control, the name field.
  // Keep the two calls adjacent.
  make("Static", "&Name:", SS_LEFT, 18, 28, 70, 16, ID_LABEL);
  // Umlauts are single ANSI bytes. A hex escape runs on through any following hex digit, so the
  // letter after it must not be one of 0-9 or a-f.
  make("Edit", "M\xFCller", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 92, 26, 200, 21, ID_NAME, WS_EX_CLIENTEDGE);
  make("Static", "Kennwort:", SS_LEFT, 18, 54, 70, 16, 0);
  make("Edit", "geheim", WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 92, 52, 200, 21, ID_PASSWORD, WS_EX_CLIENTEDGE);
  make("Static", "Nummer:", SS_LEFT, 18, 80, 70, 16, 0);
  make("Edit", "4711", WS_TABSTOP | ES_READONLY, 92, 78, 90, 21, ID_READONLY, WS_EX_CLIENTEDGE);
  make("Edit", "", WS_TABSTOP | ES_UPPERCASE, 190, 78, 102, 21, ID_UPPER, WS_EX_CLIENTEDGE);
  make("Static", "zentriert", SS_CENTER | SS_SUNKEN, 18, 108, 130, 18, ID_CENTER);
  make("Static", "rechts", SS_RIGHT, 160, 108, 132, 18, ID_RIGHT);
  make("Static", "#32516", SS_ICON, 18, 0, 32, 32, ID_ICON);
  // Moves the icon without changing its size or its place in the tab order; the two zeros are
  // ignored.
  SetWindowPos(GetDlgItem(g_main, ID_ICON), nullptr, 260, 118, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  make("Edit", "Erste Zeile\r\nZweite Zeile mit etwas mehr Text, der umbricht\r\nDritte", WS_TABSTOP | WS_VSCROLL |
       ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 8, 162, 300, 70, ID_NOTES, WS_EX_CLIENTEDGE);
  make(RICHEDIT_CLASSA, "", WS_TABSTOP | ES_MULTILINE, 8, 238, 300, 44, ID_RICH, WS_EX_CLIENTEDGE);
  make("Button", "&OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 8, 292, 80, 26, ID_OK);
  make("Button", "Abbrechen", WS_TABSTOP | BS_PUSHBUTTON, 96, 292, 80, 26, ID_CANCEL);
  make("Button", "", WS_TABSTOP | BS_OWNERDRAW, 184, 292, 80, 26, ID_OWNER);
  make("Button", "&Aktiv", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 320, 10, 120, 18, ID_CHECK);
  make("Button", "Drei Zust\xE4nde", WS_TABSTOP | BS_AUTO3STATE, 320, 32, 120, 18, ID_THREE);
  // WS_GROUP opens the radio group and the list box's WS_GROUP ends it. Within it the arrow keys
  // move, and checking one button clears the others.
  make("Button", "&Rot", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 320, 58, 70, 18, ID_RADIO1);
  make("Button", "&Gr\xFCn", BS_AUTORADIOBUTTON, 320, 78, 70, 18, ID_RADIO2);
  make("Button", "&Blau", BS_AUTORADIOBUTTON, 320, 98, 70, 18, ID_RADIO3);
  make("ListBox", "", WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS, 320, 124, 180, 80,
       ID_LIST, WS_EX_CLIENTEDGE);
  make("ListBox", "", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT |
       LBS_DISABLENOSCROLL, 510, 124, 110, 80, ID_MULTI, WS_EX_CLIENTEDGE);
  // The height of a combo box includes its dropped list.
  make("ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 320, 212, 180, 120, ID_COMBO);
  make("ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 320, 240, 180, 120, ID_COMBOEDIT);
  make("ScrollBar", "", WS_TABSTOP | SBS_HORZ, 320, 272, 180, 17, ID_HSCROLL);
  make("ScrollBar", "", SBS_VERT, 600, 10, 17, 100, ID_VSCROLL);

  for (HWND c = GetWindow(g_main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Must follow the loop, which would otherwise overwrite the fixed font.
  SendMessageA(GetDlgItem(g_main, ID_NOTES), WM_SETFONT, reinterpret_cast<WPARAM>(fixed), FALSE);
  HWND list = GetDlgItem(g_main, ID_LIST);
  int tab = 40;
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  for (const char* s : {"Birne\t12", "Apfel\t7", "\xC4pfel\t3", "Zitrone\t1", "Kirsche\t40", "Mango\t9"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  HWND multi = GetDlgItem(g_main, ID_MULTI);
  for (const char* s : {"eins", "zwei", "drei", "vier", "f\xFCnf mit einem langen Text"})
    SendMessageA(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // A list box doesn't measure its strings; without an extent wider than its 110 pixels it would
  // not scroll sideways.
  SendMessageA(multi, LB_SETHORIZONTALEXTENT, 200, 0);
  for (int id : {ID_COMBO, ID_COMBOEDIT})
    for (const char* s : {"Hamburg", "Berlin", "M\xFCnchen", "K\xF6ln", "Bremen", "Dresden", "Essen", "Kiel"})
      SendDlgItemMessageA(g_main, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // ID_COMBO is sorted, so index 0 is Berlin, although Hamburg was added first.
  SendDlgItemMessageA(g_main, ID_COMBO, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageA(g_main, ID_COMBOEDIT, CB_LIMITTEXT, 12, 0);
  // Range 0 to 100, page 10, position 30. The page takes up the end of the range, so the highest
  // position is 100 - 10 + 1 = 91.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
  SetScrollInfo(GetDlgItem(g_main, ID_HSCROLL), SB_CTL, &si, TRUE);
  SetScrollInfo(GetDlgItem(g_main, ID_VSCROLL), SB_CTL, &si, TRUE);
  CheckRadioButton(g_main, ID_RADIO1, ID_RADIO3, ID_RADIO1);
}

}  // namespace

int main() {
  if (const char* p = std::getenv("ZOLM_PROBE_LOG")) g_log = std::fopen(p, "w");
  // Has to come before build, which creates windows of these classes.
  register_standard_controls();
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "zolm_ctlprobe";
  RegisterClassA(&wc);
  // Created without WS_VISIBLE, so the window stays hidden while build fills it.
  g_main = CreateWindowExA(0, "zolm_ctlprobe", "Steuerelemente", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                           40, 30, 640, 360, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  build();
  if (std::getenv("ZOLM_PROBE_HOOK")) g_hook = SetWindowsHookExA(WH_KEYBOARD, hook, nullptr, GetCurrentThreadId());
  ShowWindow(g_main, SW_SHOWNORMAL);
  // After ShowWindow, because activation puts the focus on the main window itself.
  SetFocus(GetDlgItem(g_main, ID_NAME));
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0)) {
    // A true result means the message has already been processed; dispatching it again would
    // handle it twice.
    if (!IsDialogMessageA(g_main, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Written once the loop has ended through WM_QUIT, so a log without this line shows that the
  // program didn't finish normally.
  log_line("end");
  return static_cast<int>(m.wParam);
}
