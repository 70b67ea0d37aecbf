/*
** Picture objects: pictures placed on a window at a text position, by
** LOAD_PICTURE, the picture cells of browse tables and selection lists and
** the animation slots.
**
** A picture object has id 0 and a picture record. Style 0 draws the
** picture at its natural size, 1 stretched to a width and height in cells,
** 2 over the level's whole client area (a background). Positions are
** compared for exact equality.
*/
#include <string>

#include "graphics/chart.h"
#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace {

bool bild_objekt(const GROBJ* o, HWND w) {
  return o && o->instance == instanz() && o->window == w && o->id == 0 && o->picture && !o->control && !o->text &&
         !o->chart;
}

/* Invalidates an object's area, then empties its slot. */
void weg(int i, int invalidate, int cw, int ch) {
  if (invalidate >= 0) __grobj_erase(grobj_tab[i], 1, cw, ch, invalidate);
  slot_frei(i);
}

}  // namespace

extern "C" {

int __grobj_add_picture(HWND w, int level, const char* name, double row, double col, int style, double height,
                        double width, int replace, int ch, int cw, int r, int g, int b) {
  for (int i = 0; i < kObjekte; ++i) {
    GROBJ* o = grobj_tab[i];
    if (!bild_objekt(o, w)) continue;
    if (replace == 1) weg(i, 1, cw, ch);
    else if (replace == 2 && o->row == row && o->col == col) weg(i, -1, cw, ch);
  }
  int err = 0;
  PICREC* rec = __picrec_load(-1, name, &err);
  if (!rec) return 7500;
  __picrec_set_transparent(rec, r, g, b);
  const char art = style == 1 ? 'G' : style == 2 ? 'T' : 'O';
  GROBJ* o = __grobj_new(w, level, 0, col, row, width, height, art, rec, nullptr, nullptr, nullptr);
  for (GROBJ*& slot : grobj_tab) {
    if (slot) continue;
    slot = o;
    return __grobj_draw(o, nullptr, cw, ch) != 0 ? 7701 : 0;
  }
  __grobj_free(o);
  return 7700;
}

int __grobj_remove_pictures(HWND w, const char* name, int ch, int cw, double row, double col, int invalidate) {
  const bool mit_name = name && *name;
  const std::string n = mit_name ? bildname(name) : std::string();
  int entfernt = 0;
  for (int i = 0; i < kObjekte; ++i) {
    GROBJ* o = grobj_tab[i];
    if (!bild_objekt(o, w)) continue;
    if (!(row == 0 && col == 0) && !(o->row == row && o->col == col)) continue;
    if (mit_name && n != (o->picture->name ? o->picture->name : "")) continue;
    weg(i, invalidate, cw, ch);
    ++entfernt;
    if (mit_name) break;
  }
  return entfernt ? 0 : 7500;
}

int __grobj_move_picture(HWND w, const char* name, double* row, double* col, double new_row, double new_col, int ch,
                         int cw) {
  const std::string n = bildname(name);
  const bool irgendwo = *row == 0 && *col == 0;
  for (GROBJ* o : grobj_tab) {
    if (!bild_objekt(o, w) || n != (o->picture->name ? o->picture->name : "")) continue;
    if (!irgendwo && !(o->row == *row && o->col == *col)) continue;
    __grobj_erase(o, 1, cw, ch, 1);
    *row = o->row;
    *col = o->col;
    o->row = new_row;
    o->col = new_col;
    return __grobj_draw(o, nullptr, cw, ch) != 0 ? 7701 : 0;
  }
  return 7500;
}

int __grobj_scroll_pictures(HWND w, int rows, int last_row) {
  for (int i = 0; i < kObjekte; ++i) {
    GROBJ* o = grobj_tab[i];
    if (!bild_objekt(o, w)) continue;
    o->row += rows;
    if (o->row < 1 || o->row >= last_row + 1) slot_frei(i);
  }
  return 0;
}

void __grobj_paint_pictures(int mode, double row, double col, const char* name, HWND w, HDC dc, const RECT* paint,
                            int ch, int cw) {
  /* Mode 1 paints the pictures of one drawing-list item, in the list's
  ** order; mode 2 ends a repaint: the picture objects no item stood for
  ** (placed without one), then the charts; mode 0 paints all pictures. */
  static unsigned durchgang = 1;
  const bool mit_name = mode == 1 && name && *name;
  const std::string n = mit_name ? bildname(name) : std::string();
  for (GROBJ* o : grobj_tab) {
    if (!bild_objekt(o, w)) continue;
    if (mode == 1 && (!(o->row == row && o->col == col) || (mit_name && n != (o->picture->name ? o->picture->name : ""))))
      continue;
    if (mode == 2 && o->gemalt == durchgang) continue;
    if (mode == 1) o->gemalt = durchgang;
    GRECT g = __grobj_rect(o, cw, ch);
    RECT r{g.x, g.y, g.x + g.w, g.y + g.h}, x;
    if (o->level == 0) {
      int dx = 0, dy = 0;
      versatz(&dx, &dy);
      OffsetRect(&r, -dx, -dy);
    }
    if (!paint || IntersectRect(&x, &r, paint)) __grobj_draw(o, dc, cw, ch);
  }
  if (mode != 1) {
    chart_dienste.malen(w, dc, paint, ch, cw);
    ++durchgang;
  }
}

}  // extern "C"
