/*
** Dialogs from templates: the dialog class "#32770", its default procedure,
** the modal loop, and the message box.
**
** Method. A dialog is made hidden, gets its font, takes the size of its
** template (dialog units of that font), makes its controls in template
** order (which is the tab order), sends WM_INITDIALOG and shows itself. Its
** window procedure hands every message to the program's DLGPROC first; a
** message the DLGPROC does not take goes to DefDlgProc. The modal loop is a
** message loop of its own that offers every message to the dialog manager
** (IsDialogMessage) and ends when EndDialog was called.
*/
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/kernel.h"
#include "platform/print.h"

namespace win {
namespace dialogs {

namespace {

// Keeps one DlgState per dialog window in a map, and that entry ties the parts together:
// make_dialog stores the DLGPROC in it, dialog_wndproc calls it, EndDialog marks it as ended and
// run_modal watches for the mark. The entry disappears with WM_NCDESTROY, so a missing entry means
// that the dialog is gone. DialogBoxIndirectParamA joins make_dialog and run_modal, while
// CreateDialogIndirectParamA uses the first alone. MessageBoxA measures its text, builds a
// template from it and takes the same path. The map, the font cache and the last error are plain
// statics without a lock.
struct DlgState {
  DLGPROC proc = nullptr;
  INT_PTR result = 0;
  bool ended = false;
  // 0 means that no DM_SETDEFID has come; DM_GETDEFID then searches the children for the default
  // button.
  int defid = 0;
  // The child that had the focus when the dialog was deactivated. It may have been destroyed
  // since, so it is tested with IsWindow before use.
  HWND last_focus = nullptr;
};
// A std::map keeps its elements in place when others are added, so a DlgState pointer stays good
// while a nested dialog opens. It ends when its own window is destroyed.
std::map<HWND, DlgState>& states() {
  static std::map<HWND, DlgState> m;
  return m;
}
DlgState* state_of(HWND h) {
  auto it = states().find(h);
  return it == states().end() ? nullptr : &it->second;
}

/* Messages whose DLGPROC result is the message's result itself. */
bool direct_result(UINT m) {
  return (m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC) || m == WM_INITDIALOG || m == WM_VKEYTOITEM ||
         m == WM_CHARTOITEM;
}

// A nonzero DLGPROC result means that the message was taken. The procedure may destroy the dialog
// and with it the entry behind s, so s is not read again after the call.
LRESULT dialog_wndproc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  DlgState* s = state_of(h);
  if (s && s->proc) {
    // Cleared before each call, so a DLGPROC that takes a message without setting a result answers
    // 0 and not the value of an earlier message.
    SetWindowLongPtrA(h, DWLP_MSGRESULT, 0);
    INT_PTR r = s->proc(h, m, wp, lp);
    // The last message a window receives: the state goes and the default handling runs, whatever
    // the DLGPROC returned.
    if (m == WM_NCDESTROY) {
      states().erase(h);
      return DefWindowProcA(h, m, wp, lp);
    }
    if (r) return direct_result(m) ? r : GetWindowLongPtrA(h, DWLP_MSGRESULT);
  }
  if (m == WM_NCDESTROY) states().erase(h);
  return DefDlgProcA(h, m, wp, lp);
}

void register_class() {
  static bool done = false;
  if (done) return;
  done = true;
  register_standard_controls();
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = dialog_wndproc;
  // Room for the dialog slots such as DWLP_MSGRESULT, which dialog_wndproc writes on each message:
  // 24 bytes where LONG_PTR has 8.
  wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32770";
  RegisterClassA(&wc);
}

DWORD g_error = 0;

}  // namespace

// Fonts are shared by face and size and stay in the cache, so callers must not delete them. 8
// points give MulDiv(8, 96, 72) = 11, passed as -11 to mean character height.
HFONT dialog_font(const char* face, int points) {
  static std::map<std::pair<std::string, int>, HFONT> cache;
  auto key = std::make_pair(std::string(face ? face : "MS Sans Serif"), points);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  HFONT f = CreateFontA(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH,
                        key.first.c_str());
  cache[key] = f;
  return f;
}

/* The error is kept here and given to the print layer, which answers
** CommDlgExtendedError for every common dialog. */
void set_error(DWORD e) {
  g_error = e;
  set_commdlg_error(e);
}

// Returns a finished but still hidden dialog, or nullptr for a null template, a failed creation or
// a DLGPROC that destroyed the window during WM_INITDIALOG. The caller shows it and is responsible
// for destroying it.
HWND make_dialog(const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init) {
  if (!t) return nullptr;
  register_class();
  DWORD style = t->style ? t->style : (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  style &= ~WS_VISIBLE;
  DWORD ex = (style & DS_MODALFRAME) ? DWORD{WS_EX_DLGMODALFRAME} : 0u;
  // The low 16 bits hold the DS_ flags, which are evaluated here and not passed on as window
  // style. The size of 100 by 100 is provisional, as the real one depends on the font.
  HWND dlg = CreateWindowExA(ex, "#32770", t->title.c_str(), style & ~0xFFFFu, 0, 0, 100, 100, owner, nullptr,
                             nullptr, nullptr);
  if (!dlg) return nullptr;
  // Entered only after creation, so the DLGPROC does not see the creation messages; the first it
  // gets is WM_SETFONT.
  states()[dlg].proc = proc;
  HFONT font = dialog_font(t->font, t->point_size);
  // Must come before the first MapDialogRect, which converts by the dialog's font.
  SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT r{0, 0, t->cx, t->cy};
  MapDialogRect(dlg, &r);
  // The template gives the client size. Adding the frame moves left and top below zero, hence the
  // differences in the next call.
  AdjustWindowRectEx(&r, style & ~0xFFFFu, FALSE, ex);
  SetWindowPos(dlg, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (t->has_position && !(style & DS_CENTER)) {
    RECT p{t->x, t->y, 0, 0};
    MapDialogRect(dlg, &p);
    POINT o{p.left, p.top};
    if (owner) ClientToScreen(owner, &o);
    SetWindowPos(dlg, nullptr, o.x, o.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    center_window(dlg, 0);
  }
  for (const DialogItem& it : t->items) {
    RECT c{it.x, it.y, it.x + it.cx, it.y + it.cy};
    MapDialogRect(dlg, &c);
    HWND ctl = CreateWindowExA(it.exstyle, it.cls, it.text ? it.text : "", WS_CHILD | WS_VISIBLE | it.style, c.left,
                               c.top, c.right - c.left, c.bottom - c.top, dlg,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(it.id)), nullptr, nullptr);
    if (ctl) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // A DLGPROC that set the focus itself returns FALSE and is left alone. The IsWindow tests are
  // needed because the handler may have destroyed the dialog or the control.
  if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && IsWindow(dlg) && first &&
      IsWindow(first)) {
    SetFocus(first);
    // Selects the text of an edit field, so the first typed character replaces it.
    if (SendMessageA(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(first, EM_SETSEL, 0, -1);
  }
  return IsWindow(dlg) ? dlg : nullptr;
}

// Returns the EndDialog result and destroys the dialog. The answer is -1 if there is no dialog, if
// it was destroyed without EndDialog, or if the program is quitting.
INT_PTR run_modal(HWND dlg, HWND owner) {
  if (!dlg) return -1;
  // Only an owner that was enabled is disabled and enabled again, so an inner dialog does not
  // release a window that an outer one has blocked.
  bool disabled_owner = owner && IsWindowEnabled(owner);
  if (disabled_owner) EnableWindow(owner, FALSE);
  // Remembered before showing, because activation can send WM_SETFOCUS and DefDlgProcA would then
  // move the focus to the first tab stop. The message box depends on this for its second or third
  // button.
  HWND focus = GetFocus();
  ShowWindow(dlg, SW_SHOW);
  if (focus && IsChild(dlg, focus)) SetFocus(focus);
  INT_PTR result = -1;
  for (;;) {
    // Looked up anew in each round, as the message just dispatched may have destroyed the dialog.
    DlgState* s = state_of(dlg);
    if (!s || !IsWindow(dlg)) break;
    if (s->ended) {
      result = s->result;
      break;
    }
    MSG m;
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      // WM_QUIT is posted again, so the loop outside this one ends as well.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!IsDialogMessageA(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // The owner must be enabled before the dialog is destroyed; otherwise the system would activate
  // some other window.
  if (disabled_owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

DWORD last_error_code() { return g_error; }

}  // namespace dialogs

using namespace dialogs;

void center_window(HWND w, int dy) {
  RECT r, a;
  if (!GetWindowRect(w, &r)) return;
  HWND owner = GetParent(w);
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &a);
  else a = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  int width = r.right - r.left, height = r.bottom - r.top;
  int x = a.left + ((a.right - a.left) - width) / 2;
  int y = a.top + ((a.bottom - a.top) - height) / 2 - dy;
  // Keeps the window on the screen. The inner max keeps the upper bound from falling below 0 for a
  // window wider than the screen, which std::clamp does not allow.
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
  SetWindowPos(w, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init) {
  return run_modal(make_dialog(t, owner, proc, init), owner);
}

HWND CreateDialogIndirectParamA(HINSTANCE, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init) {
  HWND dlg = make_dialog(t, owner, proc, init);
  if (dlg && (t->style & WS_VISIBLE)) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

// Only marks and hides the dialog; run_modal notices the mark in its next round and destroys the
// window. FALSE means that the window has no DlgState.
BOOL EndDialog(HWND dlg, INT_PTR result) {
  DlgState* s = state_of(dlg);
  if (!s) return FALSE;
  s->ended = true;
  s->result = result;
  ShowWindow(dlg, SW_HIDE);
  return TRUE;
}

LRESULT DefDlgProcA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  DlgState* s = state_of(h);
  switch (m) {
    case WM_CLOSE:
      // Closing is posted as a click on the cancel button, so the DLGPROC decides whether the
      // dialog ends.
      PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
      return 0;
    case DM_GETDEFID:
      if (s && s->defid) return MAKELONG(static_cast<unsigned>(s->defid), DC_HASDEFID);
      for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return MAKELONG(GetDlgCtrlID(c), DC_HASDEFID);
      return 0;
    case DM_SETDEFID:
      if (s) s->defid = static_cast<int>(wp);
      return TRUE;
    case WM_ACTIVATE:
      if (s && LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(h, f)) s->last_focus = f;
      } else if (s && s->last_focus && IsWindow(s->last_focus)) {
        SetFocus(s->last_focus);
        // Returns without DefWindowProcA, which would give the focus to the dialog itself.
        return 0;
      }
      break;
    case WM_SETFOCUS: {
      HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
      if (first) SetFocus(first);
      return 0;
    }
  }
  return DefWindowProcA(h, m, wp, lp);
}

/* ---------------------------------------------------------------- the message box */

namespace {

INT_PTR box_proc(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED && LOWORD(wp) >= IDOK && LOWORD(wp) <= IDNO) {
    EndDialog(h, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  struct Knopf {
    int id;
    const char* text;
  };
  std::vector<Knopf> knoepfe;
  switch (type & 0xF) {
    case MB_OKCANCEL: knoepfe = {{IDOK, "OK"}, {IDCANCEL, "Abbrechen"}}; break;
    case MB_ABORTRETRYIGNORE: knoepfe = {{IDABORT, "&Abbrechen"}, {IDRETRY, "&Wiederholen"}, {IDIGNORE, "&Ignorieren"}}; break;
    case MB_YESNOCANCEL: knoepfe = {{IDYES, "&Ja"}, {IDNO, "&Nein"}, {IDCANCEL, "Abbrechen"}}; break;
    case MB_YESNO: knoepfe = {{IDYES, "&Ja"}, {IDNO, "&Nein"}}; break;
    case MB_RETRYCANCEL: knoepfe = {{IDRETRY, "&Wiederholen"}, {IDCANCEL, "Abbrechen"}}; break;
    default: knoepfe = {{IDOK, "OK"}}; break;
  }
  const int def = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  /* The text's size in dialog units of the box's font. */
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dialog_font("MS Sans Serif", 8));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE avg{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &avg);
  // Average letter width, rounded: 52 letters of 312 pixels give 312 / 26 = 12, then 13 / 2 = 6.
  // The lower limit of 1 protects the divisions below.
  int bx = std::max(1, static_cast<int>((avg.cx / 26 + 1) / 2)), by = std::max(1, static_cast<int>(tm.tmHeight));
  std::string t = text ? text : "";
  RECT tr{0, 0, 360, 0};
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Pixels to dialog units, with a margin so that the text does not wrap differently: 100 pixels
  // at bx 6 give 105 * 4 / 6 = 70, plus 2 is 72.
  short tw = static_cast<short>((tr.right + bx - 1) * 4 / bx + 2), th = static_cast<short>((tr.bottom + by - 1) * 8 / by);
  const bool icon = (type & 0xF0) != 0;
  short left = icon ? 40 : 10;
  // Each button is 50 wide with a gap of 6, so two take 2 * 56 - 6 = 106.
  short buttons_w = static_cast<short>(knoepfe.size() * 56 - 6);
  DialogTemplate d;
  d.title = caption ? caption : "Fehler";
  d.cx = static_cast<short>(std::max<int>(left + tw + 10, buttons_w + 20));
  // The 38 holds 10 units above the text and the button row below. A text height of 23 gives 61:
  // the text ends at 33 and the buttons run from 40 to 54.
  d.cy = static_cast<short>(std::max<int>(th, icon ? 22 : 0) + 38);
  if (icon) d.items.push_back({"Static", "", 20, SS_ICON, 10, 10, 21, 20});
  // The item points into t, which must live until make_dialog has run. SS_NOPREFIX matches
  // DT_NOPREFIX above, so an ampersand is measured and shown alike.
  d.items.push_back({"Static", t.c_str(), 0xFFFF, SS_LEFT | SS_NOPREFIX, left, 10, tw, th});
  short x = static_cast<short>((d.cx - buttons_w) / 2);
  for (size_t i = 0; i < knoepfe.size(); ++i) {
    DWORD st = WS_TABSTOP | (static_cast<int>(i) == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? DWORD{WS_GROUP} : 0u);
    d.items.push_back({"Button", knoepfe[i].text, knoepfe[i].id, st, x, static_cast<short>(d.cy - 21), 50, 14});
    x = static_cast<short>(x + 56);
  }
  HWND dlg = make_dialog(&d, owner, box_proc, 0);
  if (!dlg) return 0;
  // box_proc returns FALSE for WM_INITDIALOG, so make_dialog sets no focus and the default button
  // gets it here.
  if (HWND b = GetDlgItem(dlg, knoepfe[static_cast<size_t>(def)].id)) SetFocus(b);
  if (icon) {
    LPCSTR id = (type & 0xF0) == MB_ICONERROR ? IDI_HAND : (type & 0xF0) == MB_ICONQUESTION ? IDI_QUESTION
                : (type & 0xF0) == MB_ICONWARNING ? IDI_EXCLAMATION : IDI_ASTERISK;
    SendDlgItemMessageA(dlg, 20, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, id)), 0);
  }
  return static_cast<int>(run_modal(dlg, owner));
}

}  // namespace win
