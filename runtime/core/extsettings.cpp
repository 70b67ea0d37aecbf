/*
** Settings of the extended statements that act on the window system:
** scroll positions of the current window, the height of combo-box lists,
** the menu bar made after the start, the size of menu check marks, and
** leaving window levels for a while.
**
** What each does where nothing else fixes it:
**   GR_HSCROLLPOS = n, GR_VSCROLLPOS = n  move the thumb of the current
**       level's horizontal / vertical scroll bar to n (the window's range
**       limits it); 1, or 0 when the level has no window.
**   GR_COMBOBOXHEIGHT = n  sets gr_comboboxheight, the program header's
**       setting of the lines a dropped-down combo-box list shows (0: its
**       own height), for combo boxes made from now on; negatives count 0.
**   GR_CREATE_MENUE  gives the main window the program's menu bar when it
**       started without one (gr_menue 0); a second call changes nothing.
**   GR_GET_MENUE_BITMAPSIZE(&h, &w)  the size in pixels that a picture of
**       a menu entry (its check mark) has.
**   WQUIT [(n)]  leaves n window levels for the time until WRETURN, as
**       SET_WDEPTH does (n 0 or beyond the depth: down to the main window).
*/
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

namespace {

int scroll_to(int bar, int n) {
  HWND w = zolm::wlevel[wtiefe].hwnd;
  if (!w) return 0;
  SetScrollPos(w, bar, n, TRUE);
  return 1;
}

}  // namespace

extern "C" {

int __gr_hscrollpos(int n) { return scroll_to(SB_HORZ, n); }

int __gr_vscrollpos(int n) { return scroll_to(SB_VERT, n); }

int __gr_comboboxheight(int n) {
  gr_comboboxheight = n < 0 ? 0 : n;
  return 1;
}

int __gr_create_menue(int) {
  if (gr_menue == 1 || !zolm::haupt_hwnd) return 1;
  gr_menue = 1;
  __menue_bau(0);
  SetMenu(zolm::haupt_hwnd, zolm::menue_handle(0));
  DrawMenuBar(zolm::haupt_hwnd);
  return 1;
}

int __gr_get_menue_bitmapsize(long* height, long* width) {
  if (height) *height = GetSystemMetrics(SM_CYMENUCHECK);
  if (width) *width = GetSystemMetrics(SM_CXMENUCHECK);
  return 1;
}

int __wquit(int n) { return __set_wdepth(n); }

}  // extern "C"
