/*
** The window system of the platform layer, in the vocabulary of the classic
** Windows USER interface: window classes and procedures, one message queue
** with nested pumping, timers, focus, activation and capture, the caret,
** window scroll bars, cursors, system metrics and colours, key state, and
** the non-client area (caption, frames, menu bar area, scroll bars) drawn in
** the classic 3D look.
**
** One thread: every call is made from the thread that first used the layer.
** Window procedures run inside SendMessage, DispatchMessage and the calls
** that send messages (CreateWindowEx, ShowWindow, SetFocus ...), so a
** handler may wait for messages again (nested pumping).
**
** Guarantees:
**   - Message numbers, styles, codes and structure layouts are those of the
**     original platform (WM_USER = 1024; lParam of key messages carries the
**     repeat count, the PC scan code in bits 16..23, the extended-key flag in
**     bit 24, Alt in bit 29, the previous state in bit 30 and the transition
**     in bit 31).
**   - One queue for the process. PeekMessage/GetMessage return posted and
**     input messages in the order they arrived, then WM_QUIT, then WM_PAINT
**     (a window with an update region, parents before children), then
**     WM_TIMER (a due timer); WM_PAINT and WM_TIMER are made when nothing
**     else waits. Keyboard messages go to the window that has the focus when
**     they are taken from the queue (type-ahead follows focus changes).
**   - Timers run on a monotonic clock; a timer that fell behind fires once.
**   - Waiting (GetMessage, WaitMessage) blocks on the display's event source
**     with the next timer as the time limit; it never polls.
**   - TranslateMessage makes WM_CHAR / WM_SYSCHAR in code page 1252 from key
**     messages by the German keyboard layout (a-umlaut, o-umlaut, u-umlaut
**     and sharp s on their keys, AltGr characters, Ctrl+letter 1..26).
**   - Window texts, class names and menu texts are code page 1252.
**   - Menus: menu bars, pop-up menus and the system menu are drawn in the
**     classic look and tracked in a modal loop as on the original platform
**     (keyboard with Alt, F10, arrows, Return, Esc and "&" letters; mouse),
**     which dispatches every other message meanwhile; a chosen item is
**     posted to the owner as WM_COMMAND (WM_SYSCOMMAND for the system menu).
** Not guaranteed:
**   - Messages to windows of other processes (program messages between
**     processes go through their own channel, see design).
*/
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"

namespace win {

/* ---------------------------------------------------------------- procedures */

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
typedef LRESULT (*HOOKPROC)(int, WPARAM, LPARAM);

/* Resource names given as numbers (IDC_ARROW, IDI_APPLICATION ...). */
inline LPCSTR MAKEINTRESOURCEA(unsigned id) {
  return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

/* ---------------------------------------------------------------- messages */

enum : UINT {
  WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
  WM_SETREDRAW = 0x000B, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
  WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUERYENDSESSION = 0x0011, WM_QUIT = 0x0012,
  WM_QUERYOPEN = 0x0013, WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015,
  WM_ENDSESSION = 0x0016, WM_SHOWWINDOW = 0x0018, WM_SETTINGCHANGE = 0x001A,
  WM_ACTIVATEAPP = 0x001C, WM_FONTCHANGE = 0x001D, WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020,
  WM_MOUSEACTIVATE = 0x0021, WM_CHILDACTIVATE = 0x0022, WM_GETMINMAXINFO = 0x0024,
  WM_NEXTDLGCTL = 0x0028, WM_DRAWITEM = 0x002B, WM_MEASUREITEM = 0x002C, WM_DELETEITEM = 0x002D,
  WM_VKEYTOITEM = 0x002E, WM_CHARTOITEM = 0x002F, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031,
  WM_WINDOWPOSCHANGING = 0x0046, WM_WINDOWPOSCHANGED = 0x0047, WM_COPYDATA = 0x004A,
  WM_NOTIFY = 0x004E, WM_HELP = 0x0053, WM_CONTEXTMENU = 0x007B, WM_STYLECHANGING = 0x007C,
  WM_STYLECHANGED = 0x007D, WM_GETICON = 0x007F, WM_SETICON = 0x0080, WM_NCCREATE = 0x0081,
  WM_NCDESTROY = 0x0082, WM_NCCALCSIZE = 0x0083, WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085,
  WM_NCACTIVATE = 0x0086, WM_GETDLGCODE = 0x0087, WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2, WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_NCRBUTTONDOWN = 0x00A4, WM_NCRBUTTONUP = 0x00A5, WM_NCRBUTTONDBLCLK = 0x00A6,
  WM_NCMBUTTONDOWN = 0x00A7, WM_NCMBUTTONUP = 0x00A8, WM_NCMBUTTONDBLCLK = 0x00A9,
  WM_KEYFIRST = 0x0100, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
  WM_DEADCHAR = 0x0103, WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106,
  WM_SYSDEADCHAR = 0x0107, WM_KEYLAST = 0x0108, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
  WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F, WM_MENUCHAR = 0x0120,
  WM_ENTERIDLE = 0x0121, WM_CTLCOLORMSGBOX = 0x0132, WM_CTLCOLOREDIT = 0x0133,
  WM_CTLCOLORLISTBOX = 0x0134, WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORDLG = 0x0136,
  WM_CTLCOLORSCROLLBAR = 0x0137, WM_CTLCOLORSTATIC = 0x0138, WM_MOUSEFIRST = 0x0200,
  WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_MOUSELAST = 0x020A,
  WM_PARENTNOTIFY = 0x0210, WM_ENTERMENULOOP = 0x0211, WM_EXITMENULOOP = 0x0212,
  WM_CAPTURECHANGED = 0x0215, WM_MOVING = 0x0216, WM_ENTERSIZEMOVE = 0x0231,
  WM_EXITSIZEMOVE = 0x0232, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303, WM_UNDO = 0x0304, WM_USER = 0x0400, WM_APP = 0x8000,
};

/* WM_ACTIVATE */
enum : WORD { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
/* WM_MOUSEACTIVATE results */
enum : LRESULT { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };
/* WM_SIZE */
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2, SIZE_MAXSHOW = 3, SIZE_MAXHIDE = 4 };
/* WM_SHOWWINDOW lParam */
enum : LPARAM { SW_PARENTCLOSING = 1, SW_OTHERZOOM = 2, SW_PARENTOPENING = 3, SW_OTHERUNZOOM = 4 };
/* Mouse and key state bits of wParam in mouse messages */
enum : WPARAM { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };
constexpr int WHEEL_DELTA = 120;
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<short>(HIWORD(w)); }

/* WM_NCHITTEST results */
enum : int {
  HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTSYSMENU = 3,
  HTGROWBOX = 4, HTSIZE = HTGROWBOX, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7, HTMINBUTTON = 8,
  HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14,
  HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17, HTBORDER = 18, HTREDUCE = HTMINBUTTON,
  HTZOOM = HTMAXBUTTON, HTCLOSE = 20, HTHELP = 21,
};

/* WM_SYSCOMMAND (wParam & 0xFFF0) */
enum : WPARAM {
  SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
  SC_NEXTWINDOW = 0xF040, SC_PREVWINDOW = 0xF050, SC_CLOSE = 0xF060, SC_VSCROLL = 0xF070,
  SC_HSCROLL = 0xF080, SC_MOUSEMENU = 0xF090, SC_KEYMENU = 0xF100, SC_RESTORE = 0xF120,
  SC_TASKLIST = 0xF130, SC_ICON = SC_MINIMIZE, SC_ZOOM = SC_MAXIMIZE,
};

/* WM_HSCROLL / WM_VSCROLL codes, scroll bar kinds and SCROLLINFO */
enum : int {
  SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
  SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
  SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8,
};
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
enum : UINT {
  SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8, SIF_TRACKPOS = 0x10,
  SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };
/* Messages of the scroll-bar control; the scroll-bar calls with SB_CTL send them. */
enum : UINT {
  SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2, SBM_GETRANGE = 0x00E3,
  SBM_ENABLE_ARROWS = 0x00E4, SBM_SETRANGEREDRAW = 0x00E6, SBM_SETSCROLLINFO = 0x00E9,
  SBM_GETSCROLLINFO = 0x00EA,
};
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

/* PeekMessage */
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1, PM_NOYIELD = 2 };
/* MsgWaitForMultipleObjects */
enum : DWORD { QS_KEY = 1, QS_MOUSEMOVE = 2, QS_MOUSEBUTTON = 4, QS_POSTMESSAGE = 8, QS_TIMER = 0x10,
               QS_PAINT = 0x20, QS_SENDMESSAGE = 0x40, QS_ALLINPUT = 0xFF };
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD INFINITE = 0xFFFFFFFFu;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;   /* milliseconds of the monotonic clock */
  POINT pt;     /* pointer position on the screen when the message was made */
  DWORD lPrivate; /* 1: a key message whose printable character also arrives as text input */
};
typedef MSG* LPMSG;

/* WM_COPYDATA */
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  LPVOID lpData;
};

/* WM_GETMINMAXINFO */
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

/* WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED, SetWindowPos */
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
enum : UINT {
  SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
  SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020, SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100, SWP_NOOWNERZORDER = 0x0200,
  SWP_NOSENDCHANGING = 0x0400, SWP_DRAWFRAME = SWP_FRAMECHANGED, SWP_NOREPOSITION = SWP_NOOWNERZORDER,
};
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
inline HWND const HWND_DESKTOP = nullptr;
inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(0xFFFF);
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(-3);

/* WM_NCCALCSIZE */
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

/* WM_CREATE / WM_NCCREATE lParam */
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA CREATESTRUCT;

/* WM_NOTIFY header, WM_DRAWITEM / WM_MEASUREITEM records (controls) */
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT {
  ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10,
  ODS_DEFAULT = 0x20,
};

/* ---------------------------------------------------------------- styles */

enum : DWORD {
  WS_OVERLAPPED = 0x00000000u, WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u,
  WS_MINIMIZE = 0x20000000u, WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u,
  WS_CLIPSIBLINGS = 0x04000000u, WS_CLIPCHILDREN = 0x02000000u, WS_MAXIMIZE = 0x01000000u,
  WS_CAPTION = 0x00C00000u, WS_BORDER = 0x00800000u, WS_DLGFRAME = 0x00400000u,
  WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u, WS_SYSMENU = 0x00080000u,
  WS_THICKFRAME = 0x00040000u, WS_GROUP = 0x00020000u, WS_TABSTOP = 0x00010000u,
  WS_MINIMIZEBOX = 0x00020000u, WS_MAXIMIZEBOX = 0x00010000u, WS_TILED = WS_OVERLAPPED,
  WS_ICONIC = WS_MINIMIZE, WS_SIZEBOX = WS_THICKFRAME, WS_CHILDWINDOW = WS_CHILD,
  WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                        WS_MAXIMIZEBOX,
  WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU,
  WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW,
};
enum : DWORD {
  WS_EX_DLGMODALFRAME = 0x00000001u, WS_EX_NOPARENTNOTIFY = 0x00000004u, WS_EX_TOPMOST = 0x00000008u,
  WS_EX_ACCEPTFILES = 0x00000010u, WS_EX_TRANSPARENT = 0x00000020u, WS_EX_TOOLWINDOW = 0x00000080u,
  WS_EX_WINDOWEDGE = 0x00000100u, WS_EX_CLIENTEDGE = 0x00000200u, WS_EX_CONTEXTHELP = 0x00000400u,
  WS_EX_CONTROLPARENT = 0x00010000u, WS_EX_STATICEDGE = 0x00020000u, WS_EX_APPWINDOW = 0x00040000u,
  WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE,
};
/* Class styles */
enum : UINT {
  CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_OWNDC = 0x0020,
  CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080, CS_NOCLOSE = 0x0200, CS_SAVEBITS = 0x0800,
  CS_BYTEALIGNCLIENT = 0x1000, CS_BYTEALIGNWINDOW = 0x2000, CS_GLOBALCLASS = 0x4000,
};
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

/* ShowWindow */
enum : int {
  SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
  SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7,
  SW_SHOWNA = 8, SW_RESTORE = 9, SW_SHOWDEFAULT = 10, SW_FORCEMINIMIZE = 11,
};

/* GetWindowLong(Ptr) */
enum : int {
  GWL_WNDPROC = -4, GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWL_HINSTANCE = -6,
  GWLP_HWNDPARENT = -8, GWL_ID = -12, GWLP_ID = -12, GWL_STYLE = -16, GWL_EXSTYLE = -20,
  GWL_USERDATA = -21, GWLP_USERDATA = -21,
};
/* GetClassLong(Ptr) */
enum : int {
  GCL_MENUNAME = -8, GCLP_HBRBACKGROUND = -10, GCL_HBRBACKGROUND = -10, GCLP_HCURSOR = -12,
  GCL_HCURSOR = -12, GCLP_HICON = -14, GCL_HICON = -14, GCL_CBWNDEXTRA = -18, GCLP_WNDPROC = -24,
  GCL_STYLE = -26, GCLP_HICONSM = -34,
};
/* GetWindow */
enum : UINT {
  GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4, GW_CHILD = 5,
  GW_ENABLEDPOPUP = 6,
};
/* GetAncestor */
enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };
/* ChildWindowFromPointEx */
enum : UINT { CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2, CWP_SKIPTRANSPARENT = 4 };
/* RedrawWindow */
enum : UINT {
  RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
  RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020, RDW_NOCHILDREN = 0x0040,
  RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100, RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400,
  RDW_NOFRAME = 0x0800,
};
/* ScrollWindowEx */
enum : UINT { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };
/* GetDCEx */
enum : DWORD {
  DCX_WINDOW = 0x1, DCX_CACHE = 0x2, DCX_PARENTCLIP = 0x20, DCX_CLIPSIBLINGS = 0x10,
  DCX_CLIPCHILDREN = 0x8, DCX_EXCLUDERGN = 0x40, DCX_INTERSECTRGN = 0x80,
};

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
enum : UINT { WPF_SETMINPOSITION = 1, WPF_RESTORETOMAXIMIZED = 2 };

/* ---------------------------------------------------------------- window classes */

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground; /* a brush, or a COLOR_ index + 1 */
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

/* Class names compare case-insensitively. Registering a name twice fails. */
ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(LPCSTR name, HINSTANCE inst); /* fails while windows of the class exist */
BOOL GetClassInfoA(HINSTANCE inst, LPCSTR name, WNDCLASSA* out);
int GetClassNameA(HWND w, LPSTR out, int size);
ULONG_PTR GetClassLongPtrA(HWND w, int index);
ULONG_PTR SetClassLongPtrA(HWND w, int index, LONG_PTR value);

/* The instance handle of the program (GetModuleHandle(NULL)). */
HINSTANCE GetModuleHandleA(LPCSTR name);

/* ---------------------------------------------------------------- windows */

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                     int w, int h, HWND parent, HMENU menu_or_id, HINSTANCE inst, LPVOID param);
inline HWND CreateWindowA(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int w,
                          int h, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  return CreateWindowExA(0, class_name, title, style, x, y, w, h, parent, menu, inst, param);
}
BOOL DestroyWindow(HWND w);
BOOL IsWindow(HWND w);
BOOL IsWindowVisible(HWND w);    /* the window and all its parents have WS_VISIBLE */
BOOL IsWindowEnabled(HWND w);
BOOL EnableWindow(HWND w, BOOL enable); /* returns TRUE when it was disabled */
BOOL ShowWindow(HWND w, int cmd);       /* returns TRUE when it was visible */
BOOL IsIconic(HWND w);
BOOL IsZoomed(HWND w);
BOOL MoveWindow(HWND w, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND w, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND w);
BOOL GetWindowPlacement(HWND w, WINDOWPLACEMENT* out);
BOOL SetWindowPlacement(HWND w, const WINDOWPLACEMENT* in);
BOOL CloseWindow(HWND w);        /* minimises */
BOOL OpenIcon(HWND w);           /* restores */

int GetWindowTextA(HWND w, LPSTR out, int size);
int GetWindowTextLengthA(HWND w);
BOOL SetWindowTextA(HWND w, LPCSTR text);
int InternalGetWindowText(HWND w, LPSTR out, int size); /* without WM_GETTEXT */

BOOL GetWindowRect(HWND w, RECT* out);   /* screen coordinates */
BOOL GetClientRect(HWND w, RECT* out);   /* 0, 0, width, height of the client area */
BOOL ClientToScreen(HWND w, POINT* p);
BOOL ScreenToClient(HWND w, POINT* p);
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT n);
BOOL AdjustWindowRect(RECT* r, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* r, DWORD style, BOOL menu, DWORD ex_style);

HWND GetParent(HWND w);          /* the parent of a child, the owner of a top-level window */
HWND SetParent(HWND w, HWND parent);
HWND GetAncestor(HWND w, UINT flags);
HWND GetWindow(HWND w, UINT cmd);
HWND GetTopWindow(HWND w);       /* w null: the topmost top-level window */
BOOL IsChild(HWND parent, HWND w);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT p);
HWND ChildWindowFromPoint(HWND parent, POINT client_point);
HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags);
BOOL EnumWindows(WNDENUMPROC fn, LPARAM lp);               /* top-level windows, top first */
BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp);
BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC fn, LPARAM lp);
HWND FindWindowA(LPCSTR class_name, LPCSTR title);
HWND FindWindowExA(HWND parent, HWND after, LPCSTR class_name, LPCSTR title);
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND w);

LONG GetWindowLongA(HWND w, int index);
LONG SetWindowLongA(HWND w, int index, LONG value);
/* GWLP_WNDPROC replaces the procedure (subclassing) and returns the old
** one; GWLP_USERDATA is free for the owner of the window; indices >= 0
** address the window's extra bytes (cbWndExtra). */
LONG_PTR GetWindowLongPtrA(HWND w, int index);
LONG_PTR SetWindowLongPtrA(HWND w, int index, LONG_PTR value);
BOOL SetPropA(HWND w, LPCSTR name, void* data);
void* GetPropA(HWND w, LPCSTR name);
void* RemovePropA(HWND w, LPCSTR name);

DWORD GetWindowThreadProcessId(HWND w, DWORD* pid);
DWORD GetCurrentThreadId();

/* ---------------------------------------------------------------- messages and the queue */

LRESULT SendMessageA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* HWND_BROADCAST sends to every top-level window. */
BOOL PostMessageA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
BOOL PostThreadMessageA(DWORD thread, UINT msg, WPARAM wp, LPARAM lp);
BOOL SendNotifyMessageA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* w: only messages of that window and its children; (HWND)-1: only thread
** messages; first..last: message range (0, 0 = all). */
BOOL PeekMessageA(MSG* out, HWND w, UINT first, UINT last, UINT remove);
/* Returns 0 for WM_QUIT, else 1; blocks while nothing arrives. */
BOOL GetMessageA(MSG* out, HWND w, UINT first, UINT last);
BOOL TranslateMessage(const MSG* m);
LRESULT DispatchMessageA(const MSG* m);
BOOL WaitMessage();
/* Waits for a message or until ms passed (INFINITE: no limit). Handles are
** not supported (count must be 0). Returns WAIT_OBJECT_0 when a message
** waits, WAIT_TIMEOUT when the time ran out. */
DWORD MsgWaitForMultipleObjects(DWORD count, const void* handles, BOOL wait_all, DWORD ms,
                                DWORD wake_mask);
DWORD GetQueueStatus(UINT flags);
void PostQuitMessage(int exit_code);
LONG GetMessageTime();
DWORD GetMessagePos();
UINT RegisterWindowMessageA(LPCSTR name); /* 0xC000..0xFFFF, the same number for the same name */
LRESULT DefWindowProcA(HWND w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProcA(WNDPROC proc, HWND w, UINT msg, WPARAM wp, LPARAM lp);
BOOL InSendMessage();

/* ---------------------------------------------------------------- timers */

/* Starts or restarts timer id of window w (w null: a new id is returned and
** the timer belongs to the thread). Intervals below 10 ms count as 10 ms.
** WM_TIMER carries the id in wParam and the procedure in lParam. */
UINT_PTR SetTimer(HWND w, UINT_PTR id, UINT ms, TIMERPROC proc);
BOOL KillTimer(HWND w, UINT_PTR id);

/* ---------------------------------------------------------------- focus, activation, capture */

HWND SetFocus(HWND w);           /* w null: nothing has the focus; returns the previous focus */
HWND GetFocus();
HWND SetActiveWindow(HWND w);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND w);
HWND GetForegroundWindow();
HWND SetCapture(HWND w);
HWND GetCapture();
BOOL ReleaseCapture();
/* A disabled owner of an enabled owned pop-up, for modal loops. */
HWND GetLastActivePopup(HWND w);

/* ---------------------------------------------------------------- painting */

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;     /* TRUE: the background still has to be erased */
  RECT rcPaint;    /* client coordinates */
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
HDC BeginPaint(HWND w, PAINTSTRUCT* ps);
BOOL EndPaint(HWND w, const PAINTSTRUCT* ps);
HDC GetDC(HWND w);               /* w null: the screen */
HDC GetDCEx(HWND w, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND w);         /* the whole window including the non-client area */
int ReleaseDC(HWND w, HDC dc);
BOOL InvalidateRect(HWND w, const RECT* r, BOOL erase);   /* r null: the whole client area */
BOOL InvalidateRgn(HWND w, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND w, const RECT* r);
BOOL ValidateRgn(HWND w, HRGN rgn);
BOOL GetUpdateRect(HWND w, RECT* out, BOOL erase);
int GetUpdateRgn(HWND w, HRGN out, BOOL erase);
BOOL UpdateWindow(HWND w);
BOOL RedrawWindow(HWND w, const RECT* r, HRGN rgn, UINT flags);
/* Moves client pixels by dx, dy; the uncovered area becomes invalid. */
BOOL ScrollWindow(HWND w, int dx, int dy, const RECT* scroll, const RECT* clip);
int ScrollWindowEx(HWND w, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* update_rect, UINT flags);
BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
              RECT* update_rect);
BOOL LockWindowUpdate(HWND w);
BOOL GdiFlush();

/* ---------------------------------------------------------------- caret */

/* bitmap null: a solid caret, (HBITMAP)1: a grey one. Blinks every
** GetCaretBlinkTime() ms while shown. */
BOOL CreateCaret(HWND w, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND w);          /* w null: the caret's window; hide/show calls nest */
BOOL HideCaret(HWND w);
BOOL SetCaretPos(int x, int y);  /* client coordinates of the caret's window */
BOOL GetCaretPos(POINT* out);
BOOL SetCaretBlinkTime(UINT ms);
UINT GetCaretBlinkTime();

/* ---------------------------------------------------------------- window scroll bars */

/* bar SB_HORZ / SB_VERT: the window's own scroll bars; SB_CTL: w is a
** scroll-bar control and the call becomes its SBM_ message. */

int SetScrollInfo(HWND w, int bar, const SCROLLINFO* si, BOOL redraw); /* returns the position */
BOOL GetScrollInfo(HWND w, int bar, SCROLLINFO* si);
int SetScrollPos(HWND w, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND w, int bar);
BOOL SetScrollRange(HWND w, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND w, int bar, int* min, int* max);
BOOL ShowScrollBar(HWND w, int bar, BOOL show);
BOOL EnableScrollBar(HWND w, UINT bar, UINT arrows);

/* ---------------------------------------------------------------- cursors and icons */

/* System cursors and icons (LoadCursor/LoadIcon with a null instance). */
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline LPCSTR const IDC_SIZE = MAKEINTRESOURCEA(32640);
inline LPCSTR const IDC_ICON = MAKEINTRESOURCEA(32641);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline LPCSTR const IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline LPCSTR const IDC_NO = MAKEINTRESOURCEA(32648);
inline LPCSTR const IDC_HAND = MAKEINTRESOURCEA(32649);
inline LPCSTR const IDC_APPSTARTING = MAKEINTRESOURCEA(32650);
inline LPCSTR const IDC_HELP = MAKEINTRESOURCEA(32651);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDI_HAND = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCEA(32516);
inline LPCSTR const IDI_WINLOGO = MAKEINTRESOURCEA(32517);
inline LPCSTR const IDI_WARNING = IDI_EXCLAMATION;
inline LPCSTR const IDI_ERROR = IDI_HAND;
inline LPCSTR const IDI_INFORMATION = IDI_ASTERISK;

/* A null instance loads a system shape. With the program's instance, a
** name loads the program's cursor resource of that name (case-insensitive):
** one registered with register_cursor_resource, a built-in shape of the
** system's own resources ("dragcurs", "rec_cur1", "rec_cur2", "rec_cur3"),
** or a .cur file of that name in the resource folders; null when none. */
HCURSOR LoadCursorA(HINSTANCE inst, LPCSTR name);
/* A number loads a system icon; a name the program's icon resource of that
** name (register_resource, RT_ICON), shared: DestroyIcon leaves it. */
HICON LoadIconA(HINSTANCE inst, LPCSTR name);
HCURSOR SetCursor(HCURSOR c);    /* returns the previous cursor */
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL DestroyCursor(HCURSOR c);
HCURSOR CopyCursor(HCURSOR c);
BOOL GetCursorPos(POINT* out);
BOOL SetCursorPos(int x, int y); /* moves the pointer (mouse-move messages follow) */
BOOL ClipCursor(const RECT* r);
/* Makes a named cursor resource of the program from a 32-bit ARGB image. */
HCURSOR register_cursor_resource(LPCSTR name, int w, int h, const uint32_t* argb, int hot_x,
                                 int hot_y);
/* The name of a cursor's shape ("arrow", "wait", "dragcurs" ...), for dumps and tests. */
const char* cursor_shape_name(HCURSOR c);

/* ---------------------------------------------------------------- system metrics and colours */

enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
  SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_MOUSEPRESENT = 19,
  SM_CYVSCROLL = 20, SM_CXHSCROLL = 21, SM_DEBUG = 22, SM_SWAPBUTTON = 23, SM_CXMIN = 28,
  SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32, SM_CYFRAME = 33,
  SM_CXMINTRACK = 34, SM_CYMINTRACK = 35, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
  SM_CXICONSPACING = 38, SM_CYICONSPACING = 39, SM_MENUDROPALIGNMENT = 40,
  SM_CMOUSEBUTTONS = 43, SM_CXFIXEDFRAME = SM_CXDLGFRAME, SM_CYFIXEDFRAME = SM_CYDLGFRAME,
  SM_CXSIZEFRAME = SM_CXFRAME, SM_CYSIZEFRAME = SM_CYFRAME, SM_CXEDGE = 45, SM_CYEDGE = 46,
  SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51, SM_CXSMSIZE = 52, SM_CYSMSIZE = 53,
  SM_CXMENUSIZE = 54, SM_CYMENUSIZE = 55, SM_CXMINIMIZED = 57, SM_CYMINIMIZED = 58,
  SM_CXMAXTRACK = 59, SM_CYMAXTRACK = 60, SM_CXMAXIMIZED = 61, SM_CYMAXIMIZED = 62,
  SM_CXDRAG = 68, SM_CYDRAG = 69, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
  SM_MOUSEWHEELPRESENT = 75, SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80,
};
int GetSystemMetrics(int index);
/* What the screen shows inside r (screen coordinates): the windows over the
** desktop, as a new bitmap of r's size; null for an empty rectangle. The
** original platform's BitBlt from the screen's device context. */
HBITMAP screen_bitmap(const RECT* r);

enum : int {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_DESKTOP = 1, COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_3DFACE = 15, COLOR_BTNSHADOW = 16,
  COLOR_3DSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20, COLOR_3DHIGHLIGHT = 20, COLOR_3DHILIGHT = 20, COLOR_BTNHILIGHT = 20,
  COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
};
constexpr int COLOR_COUNT = 29;
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);   /* a shared brush that DeleteObject keeps */
/* Changes system colours and sends WM_SYSCOLORCHANGE to every top-level window. */
BOOL SetSysColors(int n, const int* indices, const COLORREF* colors);

enum : UINT { SPI_GETWORKAREA = 0x0030, SPI_GETNONCLIENTMETRICS = 0x0029 };
/* SPI_GETWORKAREA: the screen less the task bar (here: the whole screen). */
BOOL SystemParametersInfoA(UINT action, UINT param, void* out, UINT win_ini);

/* Dialog base units: LOWORD average width, HIWORD height of the system font. */
LONG GetDialogBaseUnits();

/* ---------------------------------------------------------------- keyboard */

/* The virtual keys (VK_...) are those of platform/display.h. */
/* Bit 15 (result < 0): the key is down; bit 0: toggled (Caps, Num, Scroll Lock).
** GetKeyState follows the messages taken from the queue, GetAsyncKeyState
** the input as it arrives. */
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* state256);
BOOL SetKeyboardState(const BYTE* state256);
enum : UINT { MAPVK_VK_TO_VSC = 0, MAPVK_VSC_TO_VK = 1, MAPVK_VK_TO_CHAR = 2 };
UINT MapVirtualKeyA(UINT code, UINT type);
/* The character (code page 1252) that a key gives on the German layout with
** the given key state, 0 when none: the rule of TranslateMessage. */
int ToAsciiA(UINT vk, UINT scan, const BYTE* state256, WORD* out, UINT flags);
short VkKeyScanA(char ch);       /* low byte vk, high byte 1 Shift, 2 Ctrl, 4 Alt */
/* Case mapping of one code page 1252 character (accented letters included). */
unsigned char upper_1252(unsigned char c);
unsigned char lower_1252(unsigned char c);
/* The letter after the first single "&" of a caption or menu label, in
** upper case ("&&" stands for a plain "&"); 0 when there is none. */
unsigned char mnemonic_letter(const char* text);

/* Keyboard hooks: in-process filter chains, called when a key message of
** keyboard input is taken from the queue (WH_KEYBOARD; code HC_ACTION, or
** HC_NOREMOVE for a peek; key messages posted by the program do not pass
** them) or by CallMsgFilter (WH_MSGFILTER, WH_SYSMSGFILTER). A hook that
** returns non-zero swallows the key. The newest hook is called first. */
enum : int { WH_MSGFILTER = -1, WH_KEYBOARD = 2, WH_GETMESSAGE = 3, WH_SYSMSGFILTER = 6 };
enum : int { HC_ACTION = 0, HC_NOREMOVE = 3 };
enum : int { MSGF_DIALOGBOX = 0, MSGF_MESSAGEBOX = 1, MSGF_MENU = 2, MSGF_SCROLLBAR = 5 };
HHOOK SetWindowsHookExA(int kind, HOOKPROC fn, HINSTANCE mod, DWORD thread);
BOOL UnhookWindowsHookEx(HHOOK h);
LRESULT CallNextHookEx(HHOOK h, int code, WPARAM wp, LPARAM lp);
BOOL CallMsgFilterA(MSG* m, int code);

/* ---------------------------------------------------------------- menus (contents) */

enum : UINT {
  MF_INSERT = 0x0, MF_CHANGE = 0x80, MF_APPEND = 0x100, MF_DELETE = 0x200, MF_REMOVE = 0x1000,
  MF_BYCOMMAND = 0x0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_ENABLED = 0x0,
  MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_UNCHECKED = 0x0, MF_CHECKED = 0x8, MF_STRING = 0x0,
  MF_BITMAP = 0x4, MF_OWNERDRAW = 0x100, MF_POPUP = 0x10, MF_MENUBARBREAK = 0x20,
  MF_MENUBREAK = 0x40, MF_UNHILITE = 0x0, MF_HILITE = 0x80, MF_DEFAULT = 0x1000,
  MF_SYSMENU = 0x2000, MF_HELP = 0x4000, MF_RIGHTJUSTIFY = 0x4000, MF_MOUSESELECT = 0x8000,
};
constexpr UINT MF_END = 0x80;
enum : UINT {
  TPM_LEFTBUTTON = 0x0, TPM_RIGHTBUTTON = 0x2, TPM_LEFTALIGN = 0x0, TPM_CENTERALIGN = 0x4,
  TPM_RIGHTALIGN = 0x8, TPM_TOPALIGN = 0x0, TPM_VCENTERALIGN = 0x10, TPM_BOTTOMALIGN = 0x20,
  TPM_NONOTIFY = 0x80, TPM_RETURNCMD = 0x100,
};
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU m);
BOOL IsMenu(HMENU m);
/* item: the command id, or the sub-menu handle with MF_POPUP; text: code page 1252. */
BOOL AppendMenuA(HMENU m, UINT flags, UINT_PTR item, LPCSTR text);
BOOL InsertMenuA(HMENU m, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL ModifyMenuA(HMENU m, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL DeleteMenu(HMENU m, UINT position, UINT flags);  /* destroys a sub-menu */
BOOL RemoveMenu(HMENU m, UINT position, UINT flags);  /* keeps a sub-menu */
UINT EnableMenuItem(HMENU m, UINT item, UINT flags);  /* previous state, or -1 */
DWORD CheckMenuItem(HMENU m, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU m, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU m, UINT item, UINT flags);
int GetMenuItemCount(HMENU m);
UINT GetMenuItemID(HMENU m, int position);            /* -1 for a sub-menu */
HMENU GetSubMenu(HMENU m, int position);
int GetMenuStringA(HMENU m, UINT item, LPSTR out, int size, UINT flags);
BOOL SetMenuItemBitmaps(HMENU m, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
LONG GetMenuCheckMarkDimensions();
BOOL SetMenu(HWND w, HMENU m);   /* the window gets (or loses) its menu bar area */
HMENU GetMenu(HWND w);
BOOL DrawMenuBar(HWND w);
/* revert TRUE: back to the standard system menu (returns null); FALSE: the
** window's own copy, which the caller may change. The standard items are
** Wiederherstellen, Verschieben, Größe ändern, Minimieren, Maximieren and
** Schließen (Alt+F4), with the SC_ commands; items the window's style
** does not allow are greyed. */
HMENU GetSystemMenu(HWND w, BOOL revert);
BOOL HiliteMenuItem(HWND w, HMENU m, UINT item, UINT flags);
/* Shows a pop-up menu at x, y (screen; TPM_ alignment flags) and tracks it
** until the user chooses or leaves. Without TPM_RETURNCMD the chosen item
** is posted to owner as WM_COMMAND and the result is TRUE; with it the
** result is the chosen id (0: none). FALSE while another menu is tracked. */
BOOL TrackPopupMenu(HMENU m, UINT flags, int x, int y, int reserved, HWND owner, const RECT* r);
/* Ends the menu being tracked (as Esc would, without a command). */
BOOL EndMenu();
/* Test seam: how TrackPopupMenu tracks a pop-up menu. The stand-in is the
** built-in tracking; a test puts in a tracker of its own and puts back
** menu_tracker_defaults(). */
struct MenuTracker {
  BOOL (*track)(HMENU m, UINT flags, int x, int y, HWND owner);
};
extern MenuTracker menu_tracker;
MenuTracker menu_tracker_defaults();

/* Accelerator tables: TranslateAccelerator sends WM_COMMAND with the
** command in the low word and 1 in the high word of wParam when a key
** message matches an entry (FVIRTKEY: a virtual key with exactly the
** modifiers named; otherwise a character, with or without FALT). */
struct HACCEL__;
typedef HACCEL__* HACCEL;
enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int n);
BOOL DestroyAcceleratorTable(HACCEL t);
int TranslateAcceleratorA(HWND w, HACCEL t, MSG* m);

/* ---------------------------------------------------------------- other sources of input */

/* fn(fd, data) runs from the queue's wait after descriptor fd became
** readable (the wait ends for it as for input); a null fn stops watching
** fd. For the end of a started program (a process descriptor) and the
** like; fn may send messages. */
typedef void (*DescriptorHandler)(int fd, void* data);
void WatchDescriptor(int fd, DescriptorHandler fn, void* data);

/* ---------------------------------------------------------------- other programs */

/* Program messages between processes: WM_COPYDATA reaches the announced
** window of another running program of the same user through a channel of
** its own - one Unix-domain socket per program in a folder that belongs to
** the user alone (mode 0700, under XDG_RUNTIME_DIR, else the temporary
** folder), named after the announced window's class. A receiver takes a
** message only from a process of its own user (the socket's peer
** credentials) and only whole: exactly as long as announced, at most 64 KiB.
** It hands the message to the announced window's procedure as WM_COPYDATA
** (wParam 0) while it waits for input; the sender waits for that (at most
** 5 seconds) and takes the messages sent to itself meanwhile.
** Not guaranteed: windows of other programs are not top-level windows of
** this process (EnumWindows, FindWindow and ShowWindow do not reach them). */
struct ProgramWindow {
  std::string class_name;  /* class of the announced window, code page 1252 */
  int pid;
};
/* w becomes this program's receiver; FALSE when the channel folder is not
** safe to use (then the program takes no messages from other programs). */
BOOL AnnounceProgramWindow(HWND w);
/* The other programs that announced a window, in the order of their
** process ids (channels left behind by ended programs are removed). */
std::vector<ProgramWindow> EnumProgramWindows();
/* WM_COPYDATA to another program: the result of its window procedure, 0
** when the message could not be delivered. */
LRESULT SendCopyData(const ProgramWindow& target, const COPYDATASTRUCT* cd);
/* While the announced window handles a WM_COPYDATA of another program: that
** program's process id, as the system vouches for it (the socket's peer
** credentials, not anything the sender wrote); 0 at any other time, so
** also for a WM_COPYDATA sent within this process. */
int CopyDataSenderProcess();
/* The channels' folder; tests may point it elsewhere (then it is used as
** it is, without the owner and mode checks). */
std::string program_channel_folder();
void set_program_channel_folder(const std::string& dir);

/* ---------------------------------------------------------------- shell and system */

/* Opens a document or address (operation "open", "explore", "edit" or none)
** with the desktop's program for it - xdg-open, or the program that the
** variable ZOLM_OPENER names - or prints it ("print": lp). The file is one
** argument of that program; nothing passes through a command interpreter.
** A result above 32 means started; SE_ERR_FNF: the file does not exist;
** SE_ERR_NOASSOC: no program to open it. The started program is reaped
** when it ends. */
enum : int { SE_ERR_FNF = 2, SE_ERR_PNF = 3, SE_ERR_ACCESSDENIED = 5, SE_ERR_OOM = 8,
             SE_ERR_NOASSOC = 31 };
HINSTANCE ShellExecuteA(HWND w, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                        int show);
/* Opens an existing file (system path) with the desktop's opener as
** ShellExecuteA "open" does, and says why when that fails: 1 when the
** opener was started - when it ends with an error, `failed` runs from the
** queue's wait with the reason -, or 0 when it could not be started, with
** the reason in *why. A reason is the opener's last line on its standard
** error, else what its exit status means, in code page 850 and naming the
** opener ("xdg-open nicht vorhanden", "xdg-open: Datei nicht vorhanden"). */
typedef void (*OpenerFailed)(const std::string& why, void* data);
int open_document(const std::string& path, OpenerFailed failed, void* data, std::string* why);

/* Icons of the notification area: kept as set (there is no task bar to
** draw them on) and listed by the text dump as
**   tray <id> message <callback message> icon yes|none tip "<tip>" */
enum : DWORD { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };
enum : UINT { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4 };
struct NOTIFYICONDATAA {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);

BOOL MessageBeep(UINT type);
enum : UINT { MB_OK = 0x0, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
              MB_ICONASTERISK = 0x40 };

/* SHAppBarMessage: there is no task bar; ABM_GETSTATE answers 0 (not
** auto-hide, not on top) and ABM_GETTASKBARPOS fails (0). */
struct APPBARDATA {
  DWORD cbSize;
  HWND hWnd;
  UINT uCallbackMessage;
  UINT uEdge;
  RECT rc;
  LPARAM lParam;
};
enum : DWORD { ABM_NEW = 0, ABM_REMOVE = 1, ABM_QUERYPOS = 2, ABM_SETPOS = 3, ABM_GETSTATE = 4,
               ABM_GETTASKBARPOS = 5 };
enum : UINT { ABS_AUTOHIDE = 1, ABS_ALWAYSONTOP = 2 };
UINT_PTR SHAppBarMessage(DWORD msg, APPBARDATA* data);

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
enum : DWORD { VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };
BOOL GetVersionExA(OSVERSIONINFOA* out); /* NT 5.1 */

}  // namespace win
