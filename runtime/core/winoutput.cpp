/*
** Window output services: pointer, caret position and window scroll bars
** of the window levels.
**
** The pointer of a level follows its state (0 working, 1 waiting for input,
** 4 drag) as the window procedures and the key wait set it. The caret
** position is remembered per level; until the text screen draws a caret,
** none is shown.
*/
#include <cstring>

#include "core/events.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

/* Kind 0 and 1 store the level's pointer state (working, waiting for
** input), 4 drag, 3 shows the normal pointer, 2 and 5 show the stored state
** again. */
int win_mauszeiger(int kind) {
  if (haupt_hwnd) KillTimer(haupt_hwnd, TIMER_WARTEZEIGER);
  Level& l = wlevel[wtiefe];
  if (kind == 4) {
    l.zeiger = 4;
    __setcursor(3);
    return 1;
  }
  if (kind == 3) {
    __setcursor(1);
    return 1;
  }
  if (l.spezial == 1 || l.spezial == 2) {
    __setcursor(1);
    return 1;
  }
  if (kind == 0 || kind == 1) l.zeiger = kind;
  if (l.zeiger == 4) {
    __setcursor(3);
  } else if (l.zeiger == 1) {
    if (kind != 2) __setcursor(1);
  } else if (waitcurs_fl) {
    __setcursor(2);
  }
  return 1;
}

int __caret_pos(double row, double col, int show, int textmode, const char* text, int pos,
                int date) {
  Level& l = wlevel[wtiefe];
  if (row != 0) l.caret_zeile = row;
  if (col != 0) l.caret_spalte = col;
  l.caret_modus = textmode;
  l.caret_pos = pos;
  l.caret_datum = date;
  if (textmode == 1 && text) {
    std::strncpy(l.text, text, sizeof l.text - 1);
    l.text[sizeof l.text - 1] = 0;
  }
  if (show == 0 || show == 1) l.caret_gewuenscht = show;
  return 0;
}

int __caret_wieder(void) {
  const Level& l = wlevel[wtiefe];
  return __caret_pos(l.caret_zeile, l.caret_spalte, 2, 0, nullptr, l.caret_pos, l.caret_datum) == 0;
}

/* Shows a window scroll bar with a range and page, or hides it when the
** minimum is not below the count. */
int __scrollbar(HWND w, int bar, int page, int minimum, int count, int position) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.nMin = minimum;
  si.nMax = count + page - 1;
  si.nPage = static_cast<UINT>(page < 0 ? 0 : page);
  si.nPos = position;
  si.fMask = position == -1 ? SIF_RANGE | SIF_PAGE : SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  const int sb = bar == 0 ? SB_HORZ : SB_VERT;
  if (minimum < count) {
    ShowScrollBar(w, sb, TRUE);
    SetScrollInfo(w, sb, &si, TRUE);
  } else {
    ShowScrollBar(w, sb, FALSE);
  }
  return 1;
}

/* The shared brushes of the colour set (none are kept yet). */
int __pinsel_frei(void) { return 1; }

}  // extern "C"
