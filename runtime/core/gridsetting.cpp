/*
** GR_GRIDSETTING = row step, column step, dot size, red, green, blue: the
** dot grid of the current window.
**
** A square dot of the dot size in pixels (at least 1) in the colour at every
** row step from row 1 to one row past the window's last row and every
** column step from column 1 to its last column. The grid is an item of the
** window's drawing list, so repaints show it again; a new setting replaces
** it, and a step of 0 or less removes it. Colour parts are clamped to
** 0..255.
*/
#include <algorithm>

#include "core/services.h"
#include "zolm.h"

extern "C" {

int __gr_grid(double rows, double cols, int size, int r, int g, int b) {
  auto teil = [](int v) { return std::clamp(v, 0, 255); };
  return __raster_punkte(rows, cols, std::max(1, size), teil(r), teil(g), teil(b)) == 1 ? 0 : -1;
}

}  // extern "C"
