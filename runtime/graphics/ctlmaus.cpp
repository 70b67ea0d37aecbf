/*
** The mouse on owner-drawn controls, and the state setters of the mask
** engine.
**
** Owner-drawn controls are no windows and get no clicks of their own: the
** window procedures hand every left press, move and release on a mask
** window to this module. A press arms the control under the pointer and
** shows it pressed; while the button is held the control shows pressed
** over it and released off it; the release over it posts the WM_COMMAND a
** button control would send (wParam the id, lParam 0x10000 | the window's
** low word), which the core turns into the control's key code. A release
** off the control, on another window or on a design object posts nothing.
** A latching push button keeps the look its click gave it: a released one
** stays pressed, a pressed one is released.
**
** States of one press: idle -> armed (pressed object set) -> over/off ->
** idle at the release.
*/
#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace zgr {

MausZustand& maus() {
  static MausZustand m[2];
  return m[instanz()];
}

}  // namespace zgr

namespace {

bool drin(int x, int y, int rx, int ry, int rw, int rh) { return x >= rx && x <= rx + rw && y >= ry && y <= ry + rh; }

/* Step 5 of a press: the control shows pressed; a latching push button
** shows the opposite of its look when the press began. */
void gedrueckt_zeigen(CTLSTATE* st) {
  if (st->kind == 'B') {
    st->pressed = st->latch ? !maus().gespeichert : 1;
  } else if (st->type != 0 && st->framed) {
    st->pressed = 1;
    st->pressed_look = 1;
  } else {
    st->focus = 1;
  }
}

int reichweite(char kind, int push, int radio, int check) {
  return kind == 'B' ? push : kind == 'R' ? radio : check;
}

GROBJ* objekt_mit(int id) {
  const int i = __grobj_find(id);
  return i < 0 ? nullptr : grobj_tab[i];
}

}  // namespace

extern "C" {

int __grobj_in_area(GROBJ* o, int x, int y) {
  if (!o) return 0;
  if (drin(x, y, o->px, o->py, o->pw, o->ph)) return 1;
  const CTLSTATE* st = o->control;
  return st && st->kind != 'B' && drin(x, y, st->cap_x, st->cap_y, st->cap_w, st->cap_h);
}

int __grobj_mouse_down(HWND w, int x, int y, int cw, int ch, int push_reach, int radio_reach, int check_reach,
                       int active_level) {
  GROBJ* treffer = nullptr;
  for (GROBJ* o : grobj_tab) {
    if (!o || o->instance != instanz() || o->window != w || !o->control) continue;
    if (!__grobj_in_area(o, x, y)) continue;
    if (o->level + reichweite(o->control->kind, push_reach, radio_reach, check_reach) < active_level) continue;
    treffer = o;
    break;
  }
  if (!treffer || treffer->control->disabled) return 0;
  CTLSTATE* st = treffer->control;
  maus().gespeichert = st->pressed;
  maus().gedrueckt = treffer;
  if (treffer->id < 0) return 0;
  gedrueckt_zeigen(st);
  __grobj_draw(treffer, nullptr, cw, ch);
  return st->field;
}

void __grobj_mouse_move(HWND w, int x, int y, int cw, int ch) {
  MausZustand& m = maus();
  m.x = x;
  m.y = y;
  m.fenster = w;
  GROBJ* o = m.gedrueckt;
  if (!o || o->id < 0 || !o->control) return;
  CTLSTATE* st = o->control;
  const int vorher[3] = {st->pressed, st->pressed_look, st->focus};
  if (w == o->window && __grobj_in_area(o, x, y)) {
    gedrueckt_zeigen(st);
  } else if (st->kind == 'B') {
    st->pressed = st->latch ? m.gespeichert : 0;
  } else if (st->type != 0 && st->framed) {
    st->pressed = m.gespeichert;
    st->pressed_look = 0;
  } else {
    st->focus = 0;
  }
  if (vorher[0] != st->pressed || vorher[1] != st->pressed_look || vorher[2] != st->focus)
    __grobj_draw(o, nullptr, cw, ch);
}

int __grobj_mouse_up(HWND w, int x, int y, int query, int cw, int ch) {
  GROBJ* o = maus().gedrueckt;
  if (!query) maus().gedrueckt = nullptr;
  if (!o || o->window != w || !__grobj_in_area(o, x, y) || o->id < 0) return 0;
  if (query) return 1;
  if (o->control->kind == 'B' && !o->control->latch) {
    o->control->pressed = 0;
    __grobj_draw(o, nullptr, cw, ch);
  }
  PostMessageA(o->window, WM_COMMAND, static_cast<WPARAM>(o->id),
               static_cast<LPARAM>(0x10000 | LOWORD(reinterpret_cast<uintptr_t>(o->window))));
  return 1;
}

int __grobj_at_point(HWND w, int x, int y) {
  for (GROBJ* o : grobj_tab) {
    if (o && o->instance == instanz() && o->window == w && o->control && __grobj_in_area(o, x, y))
      return o->control->field;
  }
  return 0;
}

int __grobj_set_pressed(int id, int pressed, int cw, int ch) {
  GROBJ* o = objekt_mit(id);
  if (!o) return 0;
  if (o->control && o->control->pressed != pressed) {
    o->control->pressed = pressed;
    __grobj_draw(o, nullptr, cw, ch);
  }
  return 1;
}

int __grobj_set_latch(int id, int flag) {
  GROBJ* o = objekt_mit(id);
  if (!o || !o->control) return 0;
  o->control->latch = flag != 0;
  return 1;
}

int __grobj_set_check(int id, int checked, int cw, int ch) {
  GROBJ* o = objekt_mit(id);
  if (!o || !o->control || o->control->kind == 'B') return 0;
  CTLSTATE* st = o->control;
  const int neu = checked != 0;
  if (st->pressed_look != 0 || st->pressed != neu) {
    st->pressed_look = 0;
    st->pressed = neu;
    __grobj_draw(o, nullptr, cw, ch);
  }
  return 1;
}

int __grobj_set_focus(int id, int focus, int cw, int ch, COLORREF focus_text, COLORREF focus_bg) {
  GROBJ* o = objekt_mit(id);
  if (!o || !o->control) return 0;
  CTLSTATE* st = o->control;
  st->focus_text = focus_text;
  st->focus_background = focus_bg;
  if (st->focus != focus) {
    st->focus = focus;
    __grobj_draw(o, nullptr, cw, ch);
  }
  return 1;
}

int __grobj_set_disabled(int id, int disabled, int cw, int ch) {
  GROBJ* o = objekt_mit(id);
  if (!o || !o->control) return 0;
  if (o->control->disabled != disabled) {
    o->control->disabled = disabled;
    __grobj_draw(o, nullptr, cw, ch);
  }
  return 1;
}

int __grobj_redraw_changed(int id, int cw, int ch) {
  GROBJ* o = objekt_mit(id);
  if (!o) return 0;
  if (o->control && o->control->changed) __grobj_draw(o, nullptr, cw, ch);
  return 1;
}

}  // extern "C"
