/*
** Painting: update regions, window device contexts, scrolling, and the
** hand-over of changed pixels to the display.
**
** Every window keeps an update region in client coordinates; invalidating a
** window also invalidates the parts of its visible children that the area
** covers (their pixels live in the same surface). WM_PAINT is made for the
** first window with an update region, parents before children, when the
** queue holds nothing else; BeginPaint sends WM_NCPAINT when the frame must
** be drawn and WM_ERASEBKGND when the background must, clips to the update
** region and validates it.
**
** A window context clips to the window's visible region in its top-level
** surface: its client area (or whole window) within every parent's client
** area, less the siblings above it when WS_CLIPSIBLINGS is set, less its
** children when WS_CLIPCHILDREN is set. Pixels that drawing changes are
** collected per top-level window and shown by the display when the program
** next looks at its queue.
*/
#include <algorithm>
#include <map>
#include <vector>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {
/* Per top-level window, the rectangle that holds every pixel changed since
** the display was last given them (the display is given that rectangle
** whole, so a rectangle is all that is kept: drawing 200 controls does
** not build a region of 200 pieces). */
std::map<HWND, RECT>& dirty() {
  // Being local to the function, the map is built on first use, so no other static initialiser can
  // reach it too early.
  static std::map<HWND, RECT> d;
  return d;
}

// Cairo wants a corner and a size instead of four edges: {10, 20, 110, 70} becomes x 10, y 20,
// width 100, height 50.
cairo_rectangle_int_t cr_of(const RECT& r) {
  return cairo_rectangle_int_t{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

/* The window rectangle of h in its top-level surface. */
RECT rect_in_top(HWND h) {
  // The handle must be a live window, because w is used without a test. Only the size is read from
  // w->rect; the position comes from the origin lookup.
  Window* w = win_of(h);
  POINT o = window_origin_in_top(h);
  return RECT{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
}
RECT client_in_top(HWND h) {
  Window* w = win_of(h);
  POINT o = client_origin_in_top(h);
  return RECT{o.x, o.y, o.x + w->client.right - w->client.left, o.y + w->client.bottom - w->client.top};
}
}  // namespace

// Adds r, in surface coordinates, to what the next present_dirty shows for top. The result is a
// bounding box: after {0,0,10,10} and {90,90,100,100} the entry is {0,0,100,100}. A first touch
// finds the empty rectangle that the map inserted and replaces it.
void touch(HWND top, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  RECT& d = dirty()[top];
  if (IsRectEmpty(&d)) d = r;
  else UnionRect(&d, &d, &r);
}

void present_dirty() {
  auto& d = dirty();
  if (d.empty()) return;
  std::map<HWND, RECT> work;
  // The map is emptied before the display is called, so a touch made during presenting lands in
  // the fresh map and waits for the next round. Entries of windows that are gone, hidden or
  // minimized are dropped here.
  work.swap(d);
  for (auto& [top, r] : work) {
    Window* w = win_of(top);
    if (w && w->surface && visible(top) && !w->minimized) {
      // Cairo may still hold drawing back; the flush puts it into the surface before the display
      // reads the pixels.
      cairo_surface_flush(w->surface);
      display::backend().present(top, r);
    }
  }
}

// Returns a new region in surface coordinates that the caller must destroy. An unknown window
// gives an empty region, not null, so callers can go on with region operations.
cairo_region_t* visible_region(HWND h, bool client, bool clipchildren) {
  Window* w = win_of(h);
  if (!w) return cairo_region_create();
  cairo_rectangle_int_t r = cr_of(client ? client_in_top(h) : rect_in_top(h));
  cairo_region_t* rgn = cairo_region_create_rectangle(&r);
  /* The visible windows of list up to stop that overlap the region taken
  ** from it at once (one region of them subtracted: one pass, where one
  ** subtraction per window costs the square of their number). */
  std::vector<cairo_rectangle_int_t> weg;
  // Subtracts the windows that stand before stop in liste; a stop of nullptr takes the whole list.
  // The list runs from the top window down, so those before stop lie above it.
  auto abziehen = [&](const std::vector<HWND>& liste, HWND stop) {
    if (cairo_region_is_empty(rgn)) return;
    cairo_rectangle_int_t e;
    cairo_region_get_extents(rgn, &e);
    // The bounding box of what is left serves as a cheap filter: windows that miss it are not
    // collected. It is taken afresh on every call, as the region shrinks on the way up.
    const RECT ausdehnung{e.x, e.y, e.x + e.width, e.y + e.height};
    weg.clear();
    for (HWND s : liste) {
      if (s == stop) break;
      Window* sw = win_of(s);
      // A hidden or dead window becomes an empty rectangle, which IntersectRect reports as no
      // overlap, so it cuts nothing away.
      RECT sr = sw && (sw->style & WS_VISIBLE) ? rect_in_top(s) : RECT{};
      if (IntersectRect(&sr, &sr, &ausdehnung)) weg.push_back(cr_of(sr));
    }
    if (weg.empty()) return;
    cairo_region_t* teile = cairo_region_create_rectangles(weg.data(), static_cast<int>(weg.size()));
    cairo_region_subtract(rgn, teile);
    cairo_region_destroy(teile);
  };
  /* Within every ancestor's client area, less higher clipping siblings. */
  HWND cur = h;
  while (Window* cw = win_of(cur)) {
    if (!cw->parent) break;
    Window* pw = win_of(cw->parent);
    cairo_rectangle_int_t pc = cr_of(client_in_top(cw->parent));
    cairo_region_intersect_rectangle(rgn, &pc);
    // The style tested is that of the window at this level, not that of h. A sibling lying over an
    // ancestor thus cuts into h even if h itself lacks WS_CLIPSIBLINGS.
    if (cw->style & WS_CLIPSIBLINGS) abziehen(pw->children, cur);
    cur = cw->parent;
  }
  if (clipchildren) abziehen(w->children, nullptr);
  return rgn;
}

// client_rgn is in client coordinates of h and stays the caller's, since a copy is used; null
// stands for the whole client area. No message is sent from here, so callers may loop over window
// lists around it.
void invalidate(HWND h, cairo_region_t* client_rgn, bool erase, bool children) {
  Window* w = win_of(h);
  if (!w) return;
  RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  cairo_rectangle_int_t all = cr_of(cr);
  cairo_region_t* add = client_rgn ? cairo_region_copy(client_rgn) : cairo_region_create_rectangle(&all);
  cairo_region_intersect_rectangle(add, &all);
  if (!cairo_region_is_empty(add)) {
    if (!w->update) w->update = cairo_region_create();
    cairo_region_union(w->update, add);
    // The flag is only ever raised here: a later call without erase must not cancel a background
    // erase that an earlier one asked for.
    if (erase) w->erase = true;
  }
  if (children) {
    for (HWND c : w->children) {
      Window* k = win_of(c);
      if (!k || !(k->style & WS_VISIBLE)) continue;
      cairo_region_t* kr = cairo_region_copy(add);
      // The area goes from the parent's client coordinates to the child's window coordinates here,
      // and to the child's client coordinates before the recursion. With rect.left 10 and
      // client.left 2, a parent x of 15 becomes 5 and then 3.
      cairo_region_translate(kr, -k->rect.left, -k->rect.top);
      cairo_rectangle_int_t kw{0, 0, k->rect.right - k->rect.left, k->rect.bottom - k->rect.top};
      cairo_region_intersect_rectangle(kr, &kw);
      if (!cairo_region_is_empty(kr)) {
        /* The child's frame lies in the area too. */
        cairo_rectangle_int_t kc = cr_of(k->client);
        cairo_region_t* fr = cairo_region_copy(kr);
        // What remains after taking out the client rectangle is border or caption. A frame is
        // redrawn whole, so one flag is enough and no region is kept for it.
        cairo_region_subtract_rectangle(fr, &kc);
        if (!cairo_region_is_empty(fr)) k->nc_dirty = true;
        cairo_region_destroy(fr);
        cairo_region_translate(kr, -k->client.left, -k->client.top);
        invalidate(c, kr, erase, true);
      }
      cairo_region_destroy(kr);
    }
  }
  cairo_region_destroy(add);
}

// Only sets the mark. WM_NCPAINT goes out later, from BeginPaint, from paint_now or when the queue
// looks for paint work.
void invalidate_frame(Window* w) {
  w->nc_dirty = true;
}

// A hidden or minimized window ends the search for its whole subtree. The region is tested for
// emptiness as well as for null, because validating part by part can leave an empty region object
// behind.
static HWND find_paint(HWND h) {
  Window* w = win_of(h);
  if (!w || !(w->style & WS_VISIBLE) || w->minimized) return nullptr;
  if (w->nc_dirty || w->internal_paint || (w->update && !cairo_region_is_empty(w->update))) return h;
  for (HWND c : w->children)
    if (HWND r = find_paint(c)) return r;
  return nullptr;
}

HWND next_paint_window() {
  std::vector<HWND> list = toplevels();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (HWND r = find_paint(*it)) return r;
  return nullptr;
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- contexts */

static HDC window_dc(HWND h, bool whole, cairo_region_t* extra_clip) {
  ensure_started();
  // The screen context has no window, no surface and no clip region.
  if (!h) return gdi::make_window_dc(gdi::DC_SCREEN, nullptr, nullptr, nullptr, POINT{0, 0}, nullptr);
  Window* w = win_of(h);
  if (!w) return nullptr;
  HWND top = top_of(h);
  Window* tw = win_of(top);
  // The surface must exist before its pointer is passed on below; a top-level window may not have
  // had one until now.
  ensure_surface(tw);
  cairo_region_t* vis = visible_region(h, !whole, (w->style & WS_CLIPCHILDREN) != 0);
  // extra_clip must already be in surface coordinates, like vis. It is only read, so it stays with
  // the caller.
  if (extra_clip) cairo_region_intersect(vis, extra_clip);
  POINT origin = whole ? window_origin_in_top(h) : client_origin_in_top(h);
  HDC dc = gdi::make_window_dc(whole ? gdi::DC_WINDOW_NC : gdi::DC_WINDOW, h, top, tw->surface, origin, vis);
  if (w->font) SelectObject(dc, w->font);
  return dc;
}

HDC GetDC(HWND h) { return window_dc(h, false, nullptr); }
HDC GetWindowDC(HWND h) { return window_dc(h, true, nullptr); }
HDC GetDCEx(HWND h, HRGN clip, DWORD flags) {
  cairo_region_t* extra = nullptr;
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    cairo_region_t* r = gdi::region_of(clip);
    if (r) {
      Window* w = win_of(h);
      POINT o = (flags & DCX_WINDOW) ? window_origin_in_top(h) : client_origin_in_top(h);
      extra = cairo_region_copy(r);
      // The given region is taken relative to the window or client corner, depending on
      // DCX_WINDOW, and moved to surface coordinates for window_dc.
      cairo_region_translate(extra, o.x, o.y);
      if (flags & DCX_EXCLUDERGN) {
        // Exclusion is turned into an intersection with the complement: a box from -100000 to
        // 100000 on both axes less the region. window_dc then needs just one kind of extra clip.
        cairo_rectangle_int_t big{-100000, -100000, 200000, 200000};
        cairo_region_t* all = cairo_region_create_rectangle(&big);
        cairo_region_subtract(all, extra);
        cairo_region_destroy(extra);
        extra = all;
      }
      (void)w;
    }
  }
  HDC dc = window_dc(h, (flags & DCX_WINDOW) != 0, extra);
  if (extra) cairo_region_destroy(extra);
  return dc;
}

int ReleaseDC(HWND, HDC dc) {
  gdi::DC* d = gdi::dc_of(dc);
  // A context of any other kind is refused and left alive.
  if (!d || (d->kind != gdi::DC_WINDOW && d->kind != gdi::DC_WINDOW_NC && d->kind != gdi::DC_SCREEN)) return 0;
  gdi::free_dc(dc);
  return 1;
}

HDC BeginPaint(HWND h, PAINTSTRUCT* ps) {
  Window* w = win_of(h);
  if (!w || !ps) return nullptr;
  if (w->nc_dirty) {
    SendMessageA(h, WM_NCPAINT, 1, 0);
    // The WM_NCPAINT handler may have destroyed the window, so the pointer is looked up again
    // before it is used.
    if (!(w = win_of(h))) return nullptr;
    w->nc_dirty = false;
  }
  // Drawing over a visible caret would leave its remains on the screen. EndPaint shows it again,
  // so the two calls must come in pairs.
  HideCaret(h);
  cairo_region_t* upd = w->update ? w->update : cairo_region_create();
  // The region is detached from the window before the program draws. Whatever it invalidates from
  // now on starts a new region and leads to another WM_PAINT. With no region pending, the empty
  // one clips all drawing away.
  w->update = nullptr;
  w->internal_paint = false;
  bool erase = w->erase;
  // Cleared before WM_ERASEBKGND is sent, so that an erase requested inside that handler is not
  // lost.
  w->erase = false;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(upd, &e);
  POINT o = client_origin_in_top(h);
  cairo_region_t* clip = cairo_region_copy(upd);
  cairo_region_translate(clip, o.x, o.y);
  HDC dc = window_dc(h, false, clip);
  cairo_region_destroy(clip);
  cairo_region_destroy(upd);
  gdi::DC* d = gdi::dc_of(dc);
  if (d) d->paint = true;
  ps->hdc = dc;
  // This is the bounding box in client coordinates. The clip follows the exact region, so drawing
  // inside rcPaint can still be cut off.
  ps->rcPaint = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
  ps->fRestore = FALSE;
  ps->fIncUpdate = FALSE;
  ps->fErase = erase ? TRUE : FALSE;
  // A handler that returns zero did not erase; fErase then stays TRUE and tells the program to
  // fill the background itself.
  if (erase) ps->fErase = SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  ReleaseDC(h, ps->hdc);
  ShowCaret(h);
  return TRUE;
}

/* ---------------------------------------------------------------- invalidation */

BOOL InvalidateRgn(HWND h, HRGN rgn, BOOL erase) {
  ensure_started();
  // Without a window, every top-level window is invalidated with its children, and its frame is
  // marked as well, since invalidate marks the frames of children only.
  if (!h) {
    for (HWND t : toplevels()) {
      invalidate(t, nullptr, erase, true);
      if (Window* w = win_of(t)) w->nc_dirty = true;
    }
    return TRUE;
  }
  if (!win_of(h)) return FALSE;
  invalidate(h, rgn ? gdi::region_of(rgn) : nullptr, erase != 0, true);
  return TRUE;
}

BOOL InvalidateRect(HWND h, const RECT* r, BOOL erase) {
  if (!r) return InvalidateRgn(h, nullptr, erase);
  if (!win_of(h)) return FALSE;
  cairo_rectangle_int_t c{r->left, r->top, r->right - r->left, r->bottom - r->top};
  // An empty or inverted rectangle counts as success and changes nothing; a negative size never
  // reaches cairo.
  if (c.width <= 0 || c.height <= 0) return TRUE;
  cairo_region_t* rg = cairo_region_create_rectangle(&c);
  invalidate(h, rg, erase != 0, true);
  cairo_region_destroy(rg);
  return TRUE;
}

// A null region validates everything and drops the pending erase. A partial one leaves the erase
// flag set, even when nothing remains of the region. Children keep their own update regions.
static void validate(HWND h, cairo_region_t* rgn) {
  Window* w = win_of(h);
  if (!w || !w->update) return;
  if (!rgn) {
    cairo_region_destroy(w->update);
    w->update = nullptr;
    w->erase = false;
  } else {
    cairo_region_subtract(w->update, rgn);
  }
}

BOOL ValidateRect(HWND h, const RECT* r) {
  if (!win_of(h)) return FALSE;
  if (!r) {
    validate(h, nullptr);
    return TRUE;
  }
  cairo_rectangle_int_t c{r->left, r->top, r->right - r->left, r->bottom - r->top};
  if (c.width <= 0 || c.height <= 0) return TRUE;
  cairo_region_t* rg = cairo_region_create_rectangle(&c);
  validate(h, rg);
  cairo_region_destroy(rg);
  return TRUE;
}

BOOL ValidateRgn(HWND h, HRGN rgn) {
  if (!win_of(h)) return FALSE;
  validate(h, rgn ? gdi::region_of(rgn) : nullptr);
  return TRUE;
}

BOOL GetUpdateRect(HWND h, RECT* out, BOOL erase) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  bool any = w->update && !cairo_region_is_empty(w->update);
  if (out) {
    *out = RECT{0, 0, 0, 0};
    if (any) {
      cairo_rectangle_int_t e;
      cairo_region_get_extents(w->update, &e);
      *out = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    }
  }
  if (any && erase && w->erase) {
    HDC dc = GetDC(h);
    // If the handler returns zero the flag stays set, and BeginPaint will ask for the erase again.
    w->erase = !SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(h, dc);
  }
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND h, HRGN out, BOOL) {
  Window* w = win_of(h);
  if (!w || !gdi::region_of(out)) return ERROR;
  if (!w->update || cairo_region_is_empty(w->update)) {
    SetRectRgn(out, 0, 0, 0, 0);
    return NULLREGION;
  }
  // The update region is put into a temporary region object so that CombineRgn can do the copying
  // and work out the kind to return. The object owns its cairo region, hence the old one is
  // destroyed before it is replaced.
  HRGN tmp = CreateRectRgn(0, 0, 0, 0);
  gdi::Object* o = gdi::obj(tmp, gdi::K_REGION);
  cairo_region_destroy(o->region);
  o->region = cairo_region_copy(w->update);
  int k = CombineRgn(out, tmp, nullptr, RGN_COPY);
  DeleteObject(tmp);
  return k;
}

static void paint_now(HWND h, bool children) {
  Window* w = win_of(h);
  if (!w || !visible(h)) return;
  // A frame that needs drawing alone is handled here. When there is an update region too,
  // BeginPaint sends WM_NCPAINT during WM_PAINT, and sending it here would draw the frame twice.
  if (w->nc_dirty && !(w->update && !cairo_region_is_empty(w->update))) {
    SendMessageA(h, WM_NCPAINT, 1, 0);
    if ((w = win_of(h))) w->nc_dirty = false;
  }
  if (w && w->update && !cairo_region_is_empty(w->update)) SendMessageA(h, WM_PAINT, 0, 0);
  if (!children || !(w = win_of(h))) return;
  // Handlers may create or destroy children, so the walk uses a copy of the list; a dead handle is
  // rejected on entry to the next call. Going from back to front paints lower siblings first.
  std::vector<HWND> kids = w->children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) paint_now(*it, true);
}

BOOL UpdateWindow(HWND h) {
  if (!win_of(h)) return FALSE;
  paint_now(h, true);
  return TRUE;
}

BOOL RedrawWindow(HWND h, const RECT* r, HRGN rgn, UINT flags) {
  ensure_started();
  if (!h) {
    for (HWND t : toplevels()) RedrawWindow(t, r, rgn, flags);
    return TRUE;
  }
  Window* w = win_of(h);
  if (!w) return FALSE;
  // Null keeps its meaning of the whole client area for both invalidate and validate. A valid
  // region takes precedence over the rectangle.
  cairo_region_t* area = nullptr;
  if (rgn && gdi::region_of(rgn)) area = cairo_region_copy(gdi::region_of(rgn));
  else if (r) {
    cairo_rectangle_int_t c{r->left, r->top, r->right - r->left, r->bottom - r->top};
    area = cairo_region_create_rectangle(&c);
  }
  bool kids = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) {
    // Children are left out only when RDW_NOCHILDREN is given without RDW_ALLCHILDREN.
    invalidate(h, area, (flags & RDW_ERASE) != 0, kids || !(flags & RDW_NOCHILDREN));
    if (flags & RDW_FRAME) w->nc_dirty = true;
  }
  if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
  if (flags & RDW_VALIDATE) {
    // Validation comes after invalidation, so it wins where a call asks for both. It does not
    // reach the children.
    validate(h, area);
    if (flags & RDW_NOFRAME) w->nc_dirty = false;
  }
  if (area) cairo_region_destroy(area);
  // Comes last because the handlers run inside it and may destroy the window; w is not used
  // afterwards.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) paint_now(h, !(flags & RDW_NOCHILDREN));
  return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

/* ---------------------------------------------------------------- scrolling */

/* Moves the pixels of area (surface coordinates) by dx, dy within area. */
static void move_pixels(cairo_surface_t* s, cairo_region_t* area, int dx, int dy) {
  cairo_rectangle_int_t e;
  cairo_region_get_extents(area, &e);
  if (e.width <= 0 || e.height <= 0) return;
  // Source and target overlap in the same surface, so the pixels go through a copy. Its pixel 0,0
  // is the corner of the area's bounding box.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, e.width, e.height);
  cairo_t* c1 = cairo_create(copy);
  cairo_set_source_surface(c1, s, -e.x, -e.y);
  cairo_set_operator(c1, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c1);
  cairo_destroy(c1);
  cairo_region_t* dst = cairo_region_copy(area);
  cairo_region_translate(dst, dx, dy);
  // Only places whose source also lies in the area's shifted shape are written. For an area from x
  // 0 to 100 and dx -10, the target is 0 to 90, and 90 to 100 keeps its old pixels.
  cairo_region_intersect(dst, area);
  cairo_t* c2 = cairo_create(s);
  int n = cairo_region_num_rectangles(dst);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(dst, i, &r);
    cairo_rectangle(c2, r.x, r.y, r.width, r.height);
  }
  // If the shift is larger than the area there are no rectangles, and clipping to an empty path
  // keeps the paint below from changing anything.
  cairo_clip(c2);
  cairo_set_source_surface(c2, copy, e.x + dx, e.y + dy);
  cairo_set_operator(c2, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c2);
  cairo_destroy(c2);
  cairo_region_destroy(dst);
  cairo_surface_destroy(copy);
}

int ScrollWindowEx(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* update_rect, UINT flags) {
  Window* w = win_of(h);
  if (!w) return ERROR;
  RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT sr = scroll ? *scroll : cr;
  // The area is the scroll rectangle cut to the client area and then to clip; nothing outside it
  // receives pixels.
  IntersectRect(&sr, &sr, &cr);
  if (clip) IntersectRect(&sr, &sr, clip);
  cairo_rectangle_int_t sc{sr.left, sr.top, sr.right - sr.left, sr.bottom - sr.top};
  cairo_region_t* area = cairo_region_create_rectangle(&sc);
  /* Pixels: only the visible part moves. */
  POINT o = client_origin_in_top(h);
  cairo_region_t* vis = visible_region(h, true, (w->style & WS_CLIPCHILDREN) != 0);
  // Brought back to client coordinates to meet the area there. The result goes to surface
  // coordinates only for moving the pixels and marking them as changed.
  cairo_region_translate(vis, -o.x, -o.y);
  cairo_region_t* movable = cairo_region_copy(area);
  cairo_region_intersect(movable, vis);
  Window* tw = win_of(top_of(h));
  ensure_surface(tw);
  cairo_region_translate(movable, o.x, o.y);
  move_pixels(tw->surface, movable, dx, dy);
  cairo_rectangle_int_t me;
  cairo_region_get_extents(movable, &me);
  touch(tw->h, RECT{me.x, me.y, me.x + me.width, me.y + me.height});
  cairo_region_translate(movable, -o.x, -o.y);
  /* What did not receive moved pixels must be painted: the area less the
  ** moved visible part. */
  cairo_region_t* got = cairo_region_copy(movable);
  cairo_region_translate(got, dx, dy);
  cairo_region_intersect(got, movable);
  // With a fully visible client 100 high and dy -20, moved pixels fill 0 to 80, leaving 80 to 100
  // to paint. Covered parts of the area are included, as they got no pixels either.
  cairo_region_t* inval = cairo_region_copy(area);
  cairo_region_subtract(inval, got);
  /* A pending update region moves with the pixels. */
  if (w->update) {
    // Stale pixels have moved too, so their marks must follow or the new place would never be
    // repainted. With dy -20, pending rows 50 to 60 become 30 to 40; what leaves the area is
    // dropped, and what lay outside it stays.
    cairo_region_t* moved = cairo_region_copy(w->update);
    cairo_region_intersect(moved, area);
    cairo_region_subtract(w->update, area);
    cairo_region_translate(moved, dx, dy);
    cairo_region_intersect(moved, area);
    cairo_region_union(w->update, moved);
    cairo_region_destroy(moved);
  }
  if (!scroll || (flags & SW_SCROLLCHILDREN)) {
    for (HWND c : w->children) {
      Window* k = win_of(c);
      if (!k) continue;
      RECT kr = k->rect;
      OffsetRect(&kr, dx, dy);
      if (!scroll || (flags & SW_SCROLLCHILDREN)) {
        k->rect = kr;
        // A moved child is repainted whole at its new place instead of relying on the copied
        // pixels. Its client rectangle is relative to its own window and needs no shift.
        invalidate(c, nullptr, true, true);
        k->nc_dirty = true;
      }
    }
  }
  if (update && gdi::region_of(update)) {
    gdi::Object* ob = gdi::obj(update, gdi::K_REGION);
    cairo_region_destroy(ob->region);
    ob->region = cairo_region_copy(inval);
  }
  if (update_rect) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(inval, &e);
    *update_rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
  }
  // Done after the children have moved, so the exposed area is matched against their new
  // positions. Without SW_INVALIDATE it is merely reported through update and update_rect.
  if (flags & SW_INVALIDATE) invalidate(h, inval, (flags & SW_ERASE) != 0, true);
  int kind = cairo_region_is_empty(inval) ? NULLREGION : SIMPLEREGION;
  cairo_region_destroy(inval);
  cairo_region_destroy(got);
  cairo_region_destroy(movable);
  cairo_region_destroy(vis);
  cairo_region_destroy(area);
  return kind;
}

BOOL ScrollWindow(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(h, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* update_rect) {
  gdi::DC* d = gdi::dc_of(dc);
  if (!d) return FALSE;
  cairo_surface_t* s = gdi::target(d);
  if (!s) return FALSE;
  // Without a rectangle a very large box is used, which the context's clip region then cuts down.
  RECT sr = scroll ? *scroll : RECT{-100000, -100000, 100000, 100000};
  if (clip) IntersectRect(&sr, &sr, clip);
  POINT a = gdi::to_surface(d, sr.left, sr.top), b = gdi::to_surface(d, sr.right, sr.bottom);
  cairo_rectangle_int_t c{a.x, a.y, b.x - a.x, b.y - a.y};
  // The context keeps its own clip region, so a copy is cut down here.
  cairo_region_t* area = gdi::effective_clip(d) ? cairo_region_copy(gdi::effective_clip(d)) : cairo_region_create_rectangle(&c);
  cairo_region_intersect_rectangle(area, &c);
  move_pixels(s, area, dx, dy);
  cairo_region_t* got = cairo_region_copy(area);
  cairo_region_translate(got, dx, dy);
  cairo_region_intersect(got, area);
  cairo_region_t* inval = cairo_region_copy(area);
  cairo_region_subtract(inval, got);
  // Reported relative to the context's origin instead of the surface. No window is invalidated:
  // the caller has to paint the exposed part.
  cairo_region_translate(inval, -d->origin.x, -d->origin.y);
  if (update && gdi::region_of(update)) {
    gdi::Object* ob = gdi::obj(update, gdi::K_REGION);
    cairo_region_destroy(ob->region);
    ob->region = cairo_region_copy(inval);
  }
  if (update_rect) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(inval, &e);
    *update_rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
  }
  cairo_rectangle_int_t e;
  cairo_region_get_extents(area, &e);
  // The whole area is reported as changed, a simple bound that also covers every pixel moved.
  gdi::touched(d, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
  cairo_region_destroy(inval);
  cairo_region_destroy(got);
  cairo_region_destroy(area);
  return TRUE;
}

}  // namespace win
