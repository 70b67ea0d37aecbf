/*
** Painting a window level from its drawing list.
**
** The cell size font_brei x (font_hoe + 1) pixels is the unit of every
** level's layout; the main window procedure computes it from the window's
** size. Until the drawing lists are built, painting fills the level with
** the window background and blinking has nothing to redraw.
*/
#include "core/services.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;

extern "C" {

int font_brei = 8;
int font_hoe = 15;

/* Paints the update rectangle of a level's window with the background. */
int __wmalen(HWND w, HDC dc, const RECT* update, int level) {
  if (dc && update) FillRect(dc, update, GetSysColorBrush(COLOR_WINDOW));
  (void)w;
  (void)level;
  return 1;
}

}  // extern "C"

namespace zolm {

/* Redraws the blinking items of a level: none until the drawing lists exist. */
int blink_zeichnen(int level, int phase) {
  (void)level;
  (void)phase;
  return 0;
}

}  // namespace zolm
