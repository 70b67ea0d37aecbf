/*
** The table of graphic objects: 1024 slots, one for the whole process.
**
** Each record carries the program instance that made it; every lookup,
** scan and repaint sees only the calling instance's records. A record
** holds one of a picture, a control state, a text object (mock-up) or a
** chart, and its place in text cells; its pixel rectangle is worked out
** again at every drawing from the window grid's cell (cw x ch, a row step
** being ch + 1 pixels). Records never move between slots: a put with an
** id that exists replaces that record in its slot, a new one takes the
** lowest empty slot.
*/
#include <cstdlib>
#include <cstring>

#include "graphics/grafik.h"
#include "graphics/chart.h"

using namespace win;

GROBJ* grobj_tab[kObjekte] = {};

namespace zgr {

namespace {

HGDIOBJ std_objekte[2][kStdObjekte] = {};

void std_objekte_neu(int inst) {
  HGDIOBJ* o = std_objekte[inst];
  o[PEN_HIGHLIGHT] = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  o[PEN_SHADOW] = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  o[PEN_FACE] = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  o[PEN_NAVY] = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
  o[PEN_LIGHTGREY] = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  o[PEN_GREY] = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  o[BRUSH_HIGHLIGHT] = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
  o[BRUSH_SHADOW] = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  o[BRUSH_FACE] = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  o[BRUSH_WINDOW] = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  o[BRUSH_BLUE] = CreateSolidBrush(RGB(0, 0, 255));
}

void std_objekte_weg(int inst) {
  for (HGDIOBJ& o : std_objekte[inst]) {
    if (o) DeleteObject(o);
    o = nullptr;
  }
}

bool eigenes(const GROBJ* o) { return o && o->instance == instanz(); }

}  // namespace

HGDIOBJ std_objekt(int n) {
  const int inst = instanz();
  if (!std_objekte[inst][0]) std_objekte_neu(inst);
  return std_objekte[inst][n];
}

void slot_frei(int i) {
  GROBJ* o = grobj_tab[i];
  if (!o) return;
  grobj_tab[i] = nullptr;
  if (maus().gedrueckt == o) maus().gedrueckt = nullptr;
  __grobj_free(o);
}

int* ausgewaehlt(GROBJ* o) {
  if (o->control) return &o->control->selected;
  if (o->text) return &o->text->selected;
  return nullptr;
}

void ungueltig(int level, HWND w, int x, int y, int wd, int ht, bool erase) {
  if (!w) return;
  RECT r{x, y, x + wd, y + ht};
  if (level == 0) {
    int dx = 0, dy = 0;
    versatz(&dx, &dy);
    OffsetRect(&r, -dx, -dy);
  }
  InvalidateRect(w, &r, erase ? TRUE : FALSE);
}

/* Whether the whole client area of a window waits for its paint (a
** window just made, a mask being built): an object drawn into it now would
** be drawn again by that paint, which shows its state as it is then. */
bool wartet_ganz(HWND w) {
  RECT c{}, u{};
  if (!w || !GetClientRect(w, &c) || IsRectEmpty(&c)) return false;
  /* the common case, nothing waiting, costs no regions */
  if (!GetUpdateRect(w, &u, FALSE) || u.left > c.left || u.top > c.top || u.right < c.right || u.bottom < c.bottom)
    return false;
  HRGN offen = CreateRectRgn(0, 0, 0, 0);
  bool ganz = false;
  if (GetUpdateRgn(w, offen, FALSE) > NULLREGION) {
    HRGN rest = CreateRectRgnIndirect(&c);
    ganz = CombineRgn(rest, rest, offen, RGN_DIFF) == NULLREGION;
    DeleteObject(rest);
  }
  DeleteObject(offen);
  return ganz;
}

}  // namespace zgr

using namespace zgr;

extern "C" {

GROBJ* __grobj_new(HWND w, int level, int id, double col, double row, double width, double height, char kind,
                   PICREC* picture, CTLSTATE* control, TEXTOBJ* text, void* chart) {
  auto* o = zgr::satz_neu<GROBJ>();
  if (!o) return nullptr;
  o->col = col;
  o->row = row;
  o->width = width;
  o->height = height;
  o->kind = kind;
  o->instance = instanz();
  o->window = w;
  o->level = level;
  o->id = id;
  o->picture = picture;
  o->control = control;
  o->text = text;
  o->chart = chart;
  return o;
}

void __grobj_free(GROBJ* o) {
  if (!o) return;
  __picrec_free(o->picture);
  __grobj_free_control(o->control);
  if (o->text) {
    std::free(o->text->text);
    std::free(o->text->attrib);
    std::free(o->text);
  }
  if (o->chart) chart_dienste.frei(o->chart);
  std::free(o);
}

int __grobj_put(HWND w, int level, int id, double col, double row, double width, double height, CTLSTATE* control,
                TEXTOBJ* text) {
  int slot = __grobj_find(id);
  if (slot < 0) {
    for (int i = 0; i < kObjekte && slot < 0; ++i) {
      if (!grobj_tab[i]) slot = i;
    }
    if (slot < 0) return 0;
  } else {
    slot_frei(slot);
  }
  grobj_tab[slot] = __grobj_new(w, level, id, col, row, width, height, 'G', nullptr, control, text, nullptr);
  return 1;
}

int __grobj_find(int id) {
  for (int i = 0; i < kObjekte; ++i) {
    if (eigenes(grobj_tab[i]) && grobj_tab[i]->id == id) return i;
  }
  return -1;
}

CTLSTATE* __grobj_state(int id) {
  const int i = __grobj_find(id);
  return i < 0 ? nullptr : grobj_tab[i]->control;
}

int __grobj_free_window(HWND w) {
  maus().gedrueckt = nullptr;
  for (int i = 0; i < kObjekte; ++i) {
    GROBJ* o = grobj_tab[i];
    if (eigenes(o) && o->window == w && o->control) slot_frei(i);
  }
  return 1;
}

GRECT __grobj_rect(GROBJ* o, int cw, int ch) {
  GRECT g{pos_pix(1, o->col, o->level), pos_pix(2, o->row, o->level), static_cast<int>(cw * o->width),
          static_cast<int>((ch + 1) * o->height)};
  const RECT R = client_rect(o->level);
  if (o->chart) {
    if (o->col > 1.5) {
      g.x -= cw / 2;
      g.w += cw;
    }
    if (o->row > 1.5) {
      g.y -= ch / 2;
      g.h += ch;
    }
  }
  if (o->picture) {
    if (o->kind == 'T') {
      g = GRECT{R.left, R.top, R.right - R.left, R.bottom - R.top};
    } else if (o->kind != 'G') {
      g.w = o->picture->width;
      g.h = o->picture->height;
    }
  }
  if (CTLSTATE* c = o->control) {
    g.h = static_cast<int>((ch + 1) * c->height);
    if (c->kind == 'B') {
      g.x = g.x - cw / 2 + 1;
      if (g.x < 0 && g.x + cw > 0) {
        g.w -= -g.x;
        g.x = 0;
      }
      if (g.x + g.w > R.right && g.x + g.w - cw <= R.right) g.w = R.right - g.x;
      if (g.y + g.h > R.bottom && g.y < R.bottom) g.h = R.bottom - g.y;
    } else {
      g.x -= 2;
      g.y += 1;
      g.h -= 1;
      const int d = (ch + 1) / 8 - 1;
      if (g.h >= 16) {
        g.y += d;
        g.h -= 2 * d;
      }
      g.w = g.h;
    }
  }
  if (TEXTOBJ* t = o->text) {
    if (t->kind == 'X' && o->id != -1000) {
      g.x -= 2;
      g.w += 5;
    } else if (t->kind == 'E') {
      g.x -= 2;
      g.w += 4;
    } else if (t->kind == 'L') {
      g.h -= 1;
    }
  }
  return g;
}

int __grobj_draw(GROBJ* o, HDC dc, int cw, int ch) {
  if (!o) return 0;
  if (!dc && wartet_ganz(o->window)) return 0;
  HDC eigen = dc ? nullptr : fenster_dc(o->window);
  if (!dc) dc = eigen;
  if (!dc) return 0;
  const GRECT g = __grobj_rect(o, cw, ch);
  o->px = g.x;
  o->py = g.y;
  o->pw = g.w;
  o->ph = g.h;
  int ergebnis = 0;
  if (o->picture) {
    if (__picrec_draw(o->level, o->picture, dc, o->kind == 'O', g.x, g.y, g.w, g.h, 0) != 0) ergebnis = -1;
  } else if (o->chart) {
    const COLORREF hg = farbtabelle(o->level == 0 ? 0 : 1);
    const GRECT innen{g.x + cw / 2, g.y + ch / 2, g.w - cw, g.h - ch};
    if (chart_dienste.zeichnen(o, dc, &g, &innen, hg) != 0) ergebnis = -1;
  } else if (o->control) {
    __grobj_draw_control(o->level, o->control, dc, g.x, g.y, g.w, g.h, cw, ch, o->window);
  } else if (o->text) {
    __grobj_draw_mockup(o->level, o->text, dc, g.x, g.y, g.w, g.h, o->id == -1000, ch);
  }
  if (eigen) ReleaseDC(o->window, eigen);
  return ergebnis;
}

/* Whether a mock-up object may show on dc: its rectangle with the sizing
** handles' margin and a frame's title row above meets the clip. A paint of
** a few cells then draws the few objects there, not every one clipped. */
static bool mockup_sichtbar(GROBJ* o, HDC dc, int cw, int ch) {
  if (!o->text) return true;
  const GRECT g = __grobj_rect(o, cw, ch);
  RECT r{g.x - 8, g.y - 8 - (ch + 1), g.x + g.w + 8, g.y + g.h + 8};
  if (o->level == 0) {
    int dx = 0, dy = 0;
    versatz(&dx, &dy);
    OffsetRect(&r, -dx, -dy);
  }
  return RectVisible(dc, &r) != FALSE;
}

int __grobj_paint_window(HWND w, HDC dc, int cw, int ch) {
  for (int pass = 0; pass < 2; ++pass) {
    for (GROBJ* o : grobj_tab) {
      if (!eigenes(o) || o->window != w || (!o->control && !o->text)) continue;
      if ((*ausgewaehlt(o) != 0) == (pass == 1) && mockup_sichtbar(o, dc, cw, ch)) __grobj_draw(o, dc, cw, ch);
    }
  }
  return 1;
}

int __grobj_redraw(int id, int cw, int ch) {
  const int i = __grobj_find(id);
  if (i < 0) return 7500;
  __grobj_draw(grobj_tab[i], nullptr, cw, ch);
  return 0;
}

int __grobj_erase(GROBJ* o, int handles, int cw, int ch, int invalidate) {
  if (!o) return 0;
  GRECT g{o->px, o->py, o->pw, o->ph};
  const int* sel = (o->control || o->text) ? ausgewaehlt(o) : nullptr;
  if (handles && sel && *sel) __rect_grow(&g, g.x, g.y, g.w, g.h, 6);
  if (CTLSTATE* c = o->control; c && c->kind != 'B') {
    GRECT k{c->cap_x - 2, c->cap_y, c->cap_w + 4, c->cap_h};
    if (!c->focus) __rect_grow(&k, k.x, k.y, k.w, k.h, 1);
    int dx = 0, dy = 0;
    if (o->level == 0) versatz(&dx, &dy);
    HRGN r = CreateRoundRectRgn(k.x - dx, k.y - dy, k.x + k.w - dx, k.y + k.h - dy, 6, 6);
    InvalidateRgn(o->window, r, FALSE);
    DeleteObject(r);
  }
  if (o->text && o->text->kind == 'X') {
    /* a frame's title row above it; a frame on the first row keeps its
    ** title inside the window, so above that row only the handles' margin
    ** is marked, not the strip where the row above would be */
    const int oben = std::max(g.y - (ch + 1), std::min(g.y, pos_pix(2, 1, o->level) - 6));
    g.h += g.y - oben;
    g.y = oben;
  }
  if (invalidate == 1) ungueltig(o->level, o->window, g.x, g.y, g.w, g.h, false);
  return 1;
}

int __grobj_syscolors(void) {
  for (GROBJ* o : grobj_tab) {
    if (!eigenes(o)) continue;
    if (CTLSTATE* c = o->control) {
      if (c->follows_system) {
        c->text_colour = GetSysColor(COLOR_WINDOWTEXT);
        c->highlight = GetSysColor(COLOR_HIGHLIGHT);
      }
      if (c->colour_index >= 0) c->background = farbtabelle(c->colour_index);
    }
    if (TEXTOBJ* t = o->text) t->colour = farbtabelle(t->colour_index);
  }
  std_objekte_weg(instanz());
  std_objekte_neu(instanz());
  return 0;
}

int __gr_init_instance(void) {
  std_objekte_weg(instanz());
  std_objekte_neu(instanz());
  maus() = MausZustand{};
  chart_dienste.tabellen();
  return 1;
}

int __gr_term_instance(void) {
  __piccache_free(nullptr);
  std_objekte_weg(instanz());
  return 1;
}

}  // extern "C"
