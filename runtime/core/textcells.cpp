/*
** The window levels as character cells: what the terminal display shows of
** the run time's windows (the hooks of the window system's text view,
** platform/user/textview.h).
**
** The main window is the screen: at its top left, below the menu bar, the
** button bar's key labels (when the bar shows), then the rows of the text
** grid, then the status line. A level's window stands where the level's
** row and column put it in the main grid: its caption (the frame's top
** line) on the level's row, its text from the next row on; a level without
** a caption has its text on its row, its frame around it. Child levels
** (tab pages, windows inside the previous one) stand where their pixels lie.
** Every level shows the characters of its drawing list, row by row, as the
** automation dump lists them, and its drawn controls in their text forms;
** their colours are those of the level's pixels.
**
** The screen the program needs: the main window's rows with the bars, at
** least 25 rows of 80 columns.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "core/buttonbar.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/user.h"
#include "platform/user/textview.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

bool ist_status(HWND w) {
  char k[32] = {};
  GetClassNameA(w, k, sizeof k);
  return std::strcmp(k, "status_wnd") == 0;
}

int menue_zeilen() { return haupt_hwnd && GetMenu(haupt_hwnd) ? 1 : 0; }
int leisten_zeilen() { return leiste_sichtbar() ? 1 : 0; }
bool status_an() { return gr_statusline_fl && haupt_hwnd; }

bool platz(HWND w, textview::Place* p) {
  if (!haupt_hwnd) return false;
  const int ch = font_hoe + 1, cw = font_brei;
  if (w == haupt_hwnd) {
    p->screen = true;
    p->row = menue_zeilen();
    p->col = 0;
    p->rows = leisten_zeilen() + haupt_zeilen + (status_an() ? 1 : 0);
    p->cols = haupt_spalten;
    p->cell_w = cw;
    p->cell_h = ch;
    p->x0 = zentrier_x - scroll_x;
    p->y0 = leiste_hoehe + 1 - scroll_y - leisten_zeilen() * ch;
    return true;
  }
  if (ist_status(w) && GetParent(w) == haupt_hwnd) {
    RECT r;
    GetClientRect(w, &r);
    p->row = leisten_zeilen() + haupt_zeilen;
    p->col = 0;
    p->rows = 1;
    p->cols = haupt_spalten;
    p->cell_w = cw;
    p->cell_h = std::max(1, static_cast<int>(r.bottom - r.top));
    return true;
  }
  const int l = level_of_window(w);
  if (l < 1 || wlevel[l].hwnd != w) return false;
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  if (style & WS_CHILD) return false;
  const Level& lv = wlevel[l];
  const bool titel = (style & WS_CAPTION) == WS_CAPTION;
  p->row = menue_zeilen() + leisten_zeilen() + lv.oben - 1 + (titel ? 1 : 0);
  p->col = lv.links - 1;
  p->rows = std::max(1, lv.zeilen);
  p->cols = std::max(1, lv.spalten);
  p->cell_w = cw;
  p->cell_h = ch;
  p->frame = (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0;
  return true;
}

/* The rows of a level's grid from canvas row `erste` on, and the cell of
** its caret (the character the caret stands on). */
void raster(int level, int rows, int cols, int erste, textview::Canvas& c) {
  std::string zeile(static_cast<size_t>(std::max(0, cols)), ' ');
  for (int r = 1; r <= rows; ++r) {
    if (!c.row_shown(erste + r - 1)) continue;
    textzeile(level, r, zeile.data(), cols);
    c.text_oem(erste + r - 1, 0, zeile);
  }
  int cr = 0, cc = 0;
  if (caret_zelle(level, &cr, &cc)) c.caret(erste + cr - 1, cc - 1);
}

bool malen(HWND w, textview::Canvas& c) {
  if (!haupt_hwnd) return false;
  if (w == haupt_hwnd) {
    if (leisten_zeilen()) leiste_text(c, 0);
    raster(0, haupt_zeilen, haupt_spalten, leisten_zeilen(), c);
    graphics_services.grobj_text(w, c);
    return true;
  }
  if (ist_status(w) && GetParent(w) == haupt_hwnd) {
    status_text(c);
    return true;
  }
  const int l = level_of_window(w);
  if (l < 1 || wlevel[l].hwnd != w) return false;
  raster(l, wlevel[l].zeilen, wlevel[l].spalten, 0, c);
  graphics_services.grobj_text(w, c);
  return true;
}

void bedarf(int* rows, int* cols) {
  if (!haupt_hwnd) return;
  *rows = std::max(25, menue_zeilen() + leisten_zeilen() + haupt_zeilen + (status_an() ? 1 : 0));
  *cols = std::max(80, haupt_spalten);
}

}  // namespace

namespace zolm {

void textzellen_anmelden() { textview::hooks = textview::Hooks{platz, malen, bedarf}; }

}  // namespace zolm
