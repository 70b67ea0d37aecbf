/*
** The test program's helper: an owner-drawn push button on the current
** window level, made the way the mask's control creation makes one (a
** control state from the description, the caption in the Windows
** character set and the face "Arial", the button colours following the
** system colours, under the control id 6000 + 512 x level + number, one
** row high), and where it lies on the screen.
*/
#include <string>

#include "core/textscreen.h"
#include "graphics/grafik.h"

using namespace win;

extern "C" {

int __knopf_setzen(int nummer, int zeile, int spalte, int breite, const char* text, const char* stil) {
  int r, g, b;
  zgr::transparent_rgb(&r, &g, &b);
  CTLSTATE* st = __grobj_new_control('B', stil, 1.0, -1, -1, -1, r, g, b, win_standard, zolm_standard, nummer);
  std::string t = text;
  __oemansi(t.data(), t.data());
  __grobj_set_text(st, t.c_str(), "Arial");
  __grobj_set_colors(st, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_HIGHLIGHT), 1,
                     -1);
  const int id = 6000 + 512 * wtiefe + nummer;
  if (!__grobj_put(zolm::ebene_fenster(wtiefe), wtiefe, id, spalte, zeile, breite, 1.0, st, nullptr)) return 0;
  __grobj_redraw(id, font_brei, font_hoe);
  return 1;
}

int __knopf_lage(int nummer, long* x, long* y, long* b, long* h) {
  const int i = __grobj_find(6000 + 512 * wtiefe + nummer);
  if (i < 0) return 0;
  GROBJ* o = grobj_tab[i];
  const GRECT g = __grobj_rect(o, font_brei, font_hoe);
  POINT p{g.x, g.y};
  ClientToScreen(o->window, &p);
  *x = p.x;
  *y = p.y;
  *b = g.w;
  *h = g.h;
  return 1;
}

}  // extern "C"
