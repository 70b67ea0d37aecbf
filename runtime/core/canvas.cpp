/*
** The canvas of the mask designer: design objects on the current window
** level, in text-cell units.
**
** The graphics-mode mask designer draws the fields and boxes of a mask as
** design objects and marks, moves and hit-tests them with the mouse. Each
** operation converts to the cell geometry of the current window and calls
** the graphics layer (graphics_services), which keeps the objects under the
** negative of the designer's id, so they never meet a program's own
** graphic objects; afterwards the design-change hook runs.
*/
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

/* The design-change hook: a routine the program may set; it runs after
** objects were made, deleted, selected or moved. */
void (*__gobj_geaendert)(void) = nullptr;

}  // extern "C"

namespace {

void geaendert() {
  if (__gobj_geaendert) __gobj_geaendert();
}

HWND fenster() { return ebene_fenster(wtiefe); }

}  // namespace

extern "C" {

/* Creates or replaces design object id: kinds "B", "C" and "R" become
** drawn controls (caption in "Arial", black own text, no transparent
** colour, the system colours, no focus frame; check boxes and radio
** buttons shown checked), every other kind a framed text object. The
** caption is in the Windows character set already (the designer converts
** it). */
void __gobj_neu(int id, const char* kind, double row, double col, double height, double width, const char* caption,
                const char* desc) {
  const char k = kind ? kind[0] : ' ';
  void* steuer = nullptr;
  void* text = nullptr;
  if (k == 'B' || k == 'C' || k == 'R') {
    steuer = graphics_services.grobj_new_control(k, desc ? desc : "", height, 0, 0, 0, -1, -1, -1, win_standard,
                                                 zolm_standard, id);
    if (steuer) {
      graphics_services.grobj_set_text(steuer, caption ? caption : "", "Arial");
      graphics_services.grobj_set_colors(steuer, GetSysColor(COLOR_WINDOWTEXT), std_farbe(wtiefe == 0 ? 0 : 1),
                                         GetSysColor(COLOR_HIGHLIGHT), 1, wtiefe == 0 ? 0 : 1);
      graphics_services.grobj_as_design(steuer);
    }
  } else {
    text = graphics_services.grobj_new_text(k, desc ? desc : "", wtiefe > 0 ? 1 : 0, caption ? caption : "");
  }
  if (!steuer && !text) return;
  if (!graphics_services.grobj_put(fenster(), wtiefe, -id, col, row, width, height, steuer, text)) return;
  graphics_services.grobj_redraw(-id, font_hoe, font_brei);
  geaendert();
}

/* Erases and deletes design object id. */
void __gobj_weg(int id) {
  graphics_services.grobj_delete(-id, font_hoe, font_brei);
  geaendert();
}

/* Selects (1) or deselects (0) design object id, or every one of the
** window for id 0, drawing or erasing the sizing handles. */
void __gobj_schieb(int id, int flag) {
  graphics_services.grobj_select(fenster(), id ? -id : 0, flag, font_hoe, font_brei);
  geaendert();
}

/* Moves every selected design object by lines and columns. */
void __gobj_versatz(double lines, double columns) {
  graphics_services.grobj_move_selected(fenster(), lines, columns, font_hoe, font_brei);
  geaendert();
}

/* The design object under the last mouse position (0 none) and whether it
** is selected. */
int __gobj_maus(int* id, int* selected) {
  int sel = 0;
  const int r = graphics_services.grobj_hit_design(&sel);
  if (id) *id = r;
  if (selected) *selected = r ? sel : 0;
  return 0;
}

/* The selected design object and its sizing handle (1..8) under the
** mouse, or 0, 0. */
int __gobj_treffer(int* id, int* handle) {
  int griff = 0;
  const int r = graphics_services.grobj_hit_handle(&griff);
  if (id) *id = r ? -r : 0;
  if (handle) *handle = r ? griff : 0;
  return 0;
}

/* The ids of the selected design objects, separated by ";", and their
** count. */
int __gobj_liste(int* count, STRING list) {
  int n = 0;
  char* t = graphics_services.grobj_selected_ids(fenster(), &n);
  if (count) *count = n;
  if (list) zolm::assign_text(list, t ? t : "", t ? static_cast<int>(std::strlen(t)) : 0);
  std::free(t);
  return 0;
}

/* The pointer onto sizing handle 1..8 of design object id, and a mouse
** event there, so that the designer starts dragging that handle. */
int __gobj_fokus(int id, int handle) {
  graphics_services.grobj_cursor_to_handle(-id, handle, font_hoe, font_brei);
  HWND w = fenster();
  if (!w) return 0;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(w, &p);
  wm_maus(w, 0, MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)), 4);
  return 0;
}

/* Redraws design object id (its handles when it is selected). */
int __gobj_zeichne(int id) {
  graphics_services.grobj_refresh(-id, font_hoe, font_brei);
  return 0;
}

/* Redraws every graphic object of the current window. */
int __gobj_alle(void) {
  HWND w = fenster();
  if (!w) return 0;
  HDC dc = GetDC(w);
  graphics_services.grobj_paint(w, dc, font_hoe, font_brei);
  ReleaseDC(w, dc);
  return 0;
}

}  // extern "C"
