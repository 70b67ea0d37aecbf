/*
** Design objects of the mask designer: selection with sizing handles,
** moving, deleting, hit tests. The designer reaches them through its
** canvas operations in the core (core/canvas.cpp, __gobj_*), which call
** these routines through graphics_services.
**
** A design object is a graphic object with a negative id (object n has id
** -n) and a control state or a mock-up's text object. A selected object
** is drawn at once with its frame of eight 6 x 6 handles, and its area is
** validated so that the pending repaint does not paint over the frame.
** Moved objects are not drawn at once: the cells they leave and reach are
** invalidated, and the paint draws them once.
** The object -1000 gets a frame without handles and no handle hits. The
** hit tests use the last pointer position that the mouse handling saw.
**
** A frame's hatched bars are drawn once per size and colours into a small
** store of memory bitmaps and copied from there: a bar is some forty short
** lines, and every paint shows eight of them for each marked object. The
** copy leaves the pixels the lines would leave (the same routine drew them
** on the same ground, and a copy is clipped as lines are); a context with a
** scaling map mode or another raster operation gets the lines themselves.
*/
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/levels.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace {

bool eigenes(const GROBJ* o) { return o && o->instance == instanz(); }

bool design(const GROBJ* o) { return eigenes(o) && o->id < 0 && (o->control || o->text); }

GROBJ* mit_id(int id) {
  const int i = __grobj_find(id);
  return i < 0 ? nullptr : grobj_tab[i];
}

char art(const GROBJ* o) { return o->text ? o->text->kind : o->control ? o->control->kind : 0; }

/* Handle h (1..8) of a rectangle: its top left corner. */
POINT griff(int h, int x, int y, int w, int ht) {
  switch (h) {
    case 1: return {x - 6, y - 6};
    case 2: return {x + w / 2 - 3, y - 6};
    case 3: return {x + w, y - 6};
    case 4: return {x - 6, y + ht / 2 - 3};
    case 5: return {x + w, y + ht / 2 - 3};
    case 6: return {x - 6, y + ht};
    case 7: return {x + w / 2 - 3, y + ht};
    case 8: return {x + w, y + ht};
    default: return {0, 0};
  }
}

void auswaehlen(GROBJ* o, int flag, int cw, int ch) {
  int* sel = ausgewaehlt(o);
  if (flag) {
    *sel = 1;
    __grobj_draw(o, nullptr, cw, ch);
    nach_zeichnen(o, cw, ch);
  } else if (*sel) {
    __grobj_erase(o, 1, cw, ch, 1);
    *sel = 0;
  }
}

/* A hatched bar as drawn once over the frame's ground, kept for copying. */
struct Balken {
  int w = 0, h = 0, waagrecht = 0;
  COLORREF farbe = 0, grund = 0;
  HDC dc = nullptr;
  HBITMAP bild = nullptr;
  HGDIOBJ altes_bild = nullptr;
};

constexpr size_t kBalkenMax = 32; /* a mask shows few sizes of marked objects */

std::vector<Balken>& balkenvorrat() {
  static std::vector<Balken> v;
  return v;
}

void balken_freigeben(Balken& b) {
  SelectObject(b.dc, b.altes_bild);
  DeleteObject(b.bild);
  DeleteDC(b.dc);
}

/* The stored bar of this size and these colours, drawn on first use; null
** when no memory bitmap can be made. */
const Balken* balken_holen(COLORREF c, COLORREF grund, int w, int h, int waagrecht) {
  std::vector<Balken>& v = balkenvorrat();
  for (const Balken& b : v) {
    if (b.w == w && b.h == h && b.waagrecht == waagrecht && b.farbe == c && b.grund == grund) return &b;
  }
  if (v.size() >= kBalkenMax) {
    for (Balken& b : v) balken_freigeben(b);
    v.clear();
  }
  Balken b{w, h, waagrecht, c, grund};
  b.dc = CreateCompatibleDC(nullptr);
  b.bild = CreateBitmap(w, h, 1, 32, nullptr);
  if (!b.dc || !b.bild) {
    if (b.bild) DeleteObject(b.bild);
    if (b.dc) DeleteDC(b.dc);
    return nullptr;
  }
  b.altes_bild = SelectObject(b.dc, b.bild);
  HBRUSH boden = CreateSolidBrush(grund);
  __fill_rect(1, b.dc, 0, 0, w, h, boden);
  DeleteObject(boden);
  __grobj_hatch_bar(1, b.dc, c, 0, 0, w, h, waagrecht);
  v.push_back(b);
  return &v.back();
}

/* A hatched bar over the ground colour the frame was filled with. A bar
** shorter than six pixels draws a stroke beyond its end, so it gets the
** lines. */
void balken(int level, HDC dc, COLORREF c, COLORREF grund, int x, int y, int w, int h, int waagrecht) {
  const bool kopie = w >= 6 && h >= 6 && GetMapMode(dc) == MM_TEXT && GetROP2(dc) == R2_COPYPEN;
  const Balken* b = kopie ? balken_holen(c, grund, w, h, waagrecht) : nullptr;
  if (!b) {
    __grobj_hatch_bar(level, dc, c, x, y, w, h, waagrecht);
    return;
  }
  RECT r;
  __rect_from_pos(&r, level, x, y, w, h);
  BitBlt(dc, r.left, r.top, w, h, b->dc, 0, 0, SRCCOPY);
}

}  // namespace

namespace zgr {

void nach_zeichnen(GROBJ* o, int cw, int ch) {
  int dx = 0, dy = 0;
  if (o->level == 0) versatz(&dx, &dy);
  RECT r{o->px - 6 - dx, o->py - 6 - dy, o->px + o->pw + 6 - dx, o->py + o->ph + 6 - dy};
  ValidateRect(o->window, &r);
  const CTLSTATE* st = o->control;
  if (st && st->kind != 'B') {
    HRGN k = CreateRoundRectRgn(st->cap_x - 2 - dx, st->cap_y - dy, st->cap_x + st->cap_w + 2 - dx,
                                st->cap_y + st->cap_h - dy, 6, 6);
    ValidateRgn(o->window, k);
    DeleteObject(k);
  }
  if (o->text && o->text->kind == 'X') {
    __grobj_erase(o, 0, cw, ch, 1);
  } else if (o->text && o->text->kind == 'L') {
    ungueltig(o->level, o->window, o->px, o->py + ch, o->pw, o->ph - ch, false);
  } else if (st && st->kind == 'R') {
    ungueltig(o->level, o->window, o->px, o->py, o->pw, o->ph, false);
    HRGN e = CreateEllipticRgn(o->px - dx, o->py - dy, o->px + o->pw - dx, o->py + o->ph - dy);
    ValidateRgn(o->window, e);
    DeleteObject(e);
  }
}

}  // namespace zgr

extern "C" {

void __grobj_sel_frame(int level, HDC dc, int x, int y, int w, int h, int no_handles, COLORREF c) {
  GRECT G;
  __rect_grow(&G, x, y, w, h, 6);
  const COLORREF grund = GetSysColor(COLOR_ACTIVECAPTION);
  HBRUSH b = CreateSolidBrush(grund);
  __fill_rect(level, dc, G.x, G.y, 6, G.h, b);
  __fill_rect(level, dc, x + w, G.y, 6, G.h, b);
  __fill_rect(level, dc, G.x, G.y, G.w, 6, b);
  __fill_rect(level, dc, G.x, y + h, G.w, 6, b);
  DeleteObject(b);
  if (no_handles) {
    balken(level, dc, c, grund, G.x, G.y, G.w, 6, 1);
    balken(level, dc, c, grund, G.x, y + h, G.w, 6, 1);
    balken(level, dc, c, grund, G.x, G.y + 6, 6, G.h - 12, 0);
    balken(level, dc, c, grund, x + w, G.y + 6, 6, G.h - 12, 0);
    return;
  }
  const int a = (G.w - 18) / 2, bh = (G.h - 18) / 2;
  for (int yy : {G.y, y + h}) {
    balken(level, dc, c, grund, G.x + 6, yy, a, 6, 1);
    balken(level, dc, c, grund, G.x + a + 12, yy, G.w - 18 - a, 6, 1);
  }
  for (int xx : {G.x, x + w}) {
    balken(level, dc, c, grund, xx, G.y + 6, 6, bh, 0);
    balken(level, dc, c, grund, xx, G.y + bh + 12, 6, G.h - 18 - bh, 0);
  }
}

int __grobj_select(HWND w, int id, int select, int cw, int ch) {
  if (id != 0) {
    GROBJ* o = mit_id(id);
    if (!o || !ausgewaehlt(o)) return 7500;
    auswaehlen(o, select, cw, ch);
    return 0;
  }
  int n = 0;
  for (GROBJ* o : grobj_tab) {
    if (!design(o) || o->window != w) continue;
    auswaehlen(o, select, cw, ch);
    ++n;
  }
  return n ? 0 : 7500;
}

int __grobj_refresh(int id, int cw, int ch) {
  GROBJ* o = mit_id(id);
  if (!o) return 7500;
  const int* sel = ausgewaehlt(o);
  if (sel && *sel) {
    __grobj_draw(o, nullptr, cw, ch);
  } else {
    __grobj_erase(o, 1, cw, ch, 1);
  }
  return 0;
}

/* Moves the selected objects without drawing them: the cells each leaves
** and the cells it comes to (its handles, a frame's title row and a
** control's caption with it) are invalidated, and the window's next paint
** draws every object there once, in its order. Drawing each moved object
** at once would draw it and its hatched frame a second time wherever that
** paint meets it, and many marked objects move together. */
int __grobj_move_selected(HWND w, double rows, double cols, int cw, int ch) {
  for (GROBJ* o : grobj_tab) {
    if (!eigenes(o) || o->window != w || (!o->control && !o->text) || !*ausgewaehlt(o)) continue;
    __grobj_erase(o, 1, cw, ch, 1);
    o->row += rows;
    o->col += cols;
    if (o->control) o->control->height = o->height;
    const GRECT g = __grobj_rect(o, cw, ch);
    if (CTLSTATE* c = o->control) {
      /* the caption keeps its place beside the object */
      c->cap_x += g.x - o->px;
      c->cap_y += g.y - o->py;
    }
    o->px = g.x;
    o->py = g.y;
    o->pw = g.w;
    o->ph = g.h;
    __grobj_erase(o, 1, cw, ch, 1);
  }
  return 0;
}

int __grobj_delete(int id, int cw, int ch) {
  const int i = __grobj_find(id);
  if (i < 0) return 7500;
  GROBJ* o = grobj_tab[i];
  if (!o->control && !o->text) return 0;
  __grobj_erase(o, 1, cw, ch, 1);
  slot_frei(i);
  maus().gedrueckt = nullptr;
  maus().gespeichert = 0;
  return 0;
}

int __grobj_hit_design(int* selected) {
  const MausZustand& m = maus();
  GROBJ* sieger = nullptr;
  for (GROBJ* o : grobj_tab) {
    if (!design(o) || o->window != m.fenster || !__grobj_in_area(o, m.x, m.y)) continue;
    if (!sieger) {
      sieger = o;
      continue;
    }
    const int s1 = *ausgewaehlt(o), s2 = *ausgewaehlt(sieger);
    if (s1 != s2) {
      if (s1) sieger = o;
      continue;
    }
    const bool x1 = art(o) == 'X', x2 = art(sieger) == 'X';
    if (x1 != x2) {
      if (!x1) sieger = o;
      continue;
    }
    if (-o->id > -sieger->id) sieger = o;
  }
  if (selected) *selected = sieger ? *ausgewaehlt(sieger) : 0;
  return sieger ? -sieger->id : 0;
}

int __grobj_hit_handle(int* handle) {
  const MausZustand& m = maus();
  for (GROBJ* o : grobj_tab) {
    if (!design(o) || o->window != m.fenster || o->id == -1000 || !*ausgewaehlt(o)) continue;
    for (int h = 1; h <= 8; ++h) {
      const POINT p = griff(h, o->px, o->py, o->pw, o->ph);
      if (m.x >= p.x && m.x <= p.x + 6 && m.y >= p.y && m.y <= p.y + 6) {
        if (handle) *handle = h;
        return o->id;
      }
    }
  }
  if (handle) *handle = 0;
  return 0;
}

int __grobj_cursor_to_handle(int id, int handle, int cw, int ch) {
  GROBJ* o = mit_id(id);
  if (!o) return 7500;
  const GRECT g = __grobj_rect(o, cw, ch);
  POINT p = griff(handle, g.x, g.y, g.w, g.h);
  /* On the scrolled main window the handle lies where the scroll puts it. */
  if (o->level == 0) {
    int dx = 0, dy = 0;
    versatz(&dx, &dy);
    p.x -= dx;
    p.y -= dy;
  }
  ClientToScreen(o->window, &p);
  SetCursorPos(p.x + 3, p.y + 3);
  return 0;
}

char* __grobj_selected_ids(HWND w, int* count) {
  std::string t;
  int n = 0;
  for (GROBJ* o : grobj_tab) {
    if (!eigenes(o) || o->window != w || (!o->control && !o->text) || !*ausgewaehlt(o)) continue;
    if (n++) t += ';';
    t += std::to_string(o->id < 0 ? -o->id : o->id);
  }
  if (count) *count = n;
  return __str_copy(t.c_str());
}

}  // extern "C"
