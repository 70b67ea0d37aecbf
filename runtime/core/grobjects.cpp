/*
** Graphic objects of windows (graphic controls, pictures, charts) as the
** window procedures reach them.
**
** Until the graphic objects are built (they move to runtime/graphics/), no
** window holds any: a click never lands on a graphic control and there is
** nothing to remove or repaint.
*/
#include "core/services.h"

extern "C" {

int __grobj_free_window(win::HWND w) { return 1; }
int __grobj_mouse_down(win::HWND w, int x, int y, int cell_h, int cell_w, int level) { return 0; }
int __grobj_mouse_move(win::HWND w, int x, int y, int cell_h, int cell_w) { return 0; }
int __grobj_mouse_up(win::HWND w, int x, int y, int display, int test, int cell_h, int cell_w) {
  return 0;
}
int __grobj_syscolors(void) { return 1; }
int __grobj_remove_window(win::HWND w) { return 1; }
int __charts_weg(win::HWND w) { return 1; }

}  // extern "C"

namespace zolm {

void bild_entfernen(int level, const char* name, double row, double col) {}
void bild_zeigen(int level, const char* name, double row, double col, double height, double width,
                 int stretch) {}

}  // namespace zolm
