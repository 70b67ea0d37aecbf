/*
** Device contexts: the drawing state (selected objects, colours, modes,
** coordinate mapping, clipping) and the surface it draws on. A window
** context draws into its top-level window's surface at an origin, clipped to
** the visible region the window system computed when it handed the context
** out; a memory context draws into its selected bitmap; a printer context
** draws on its page at the origin of the printable area, clipped to it.
**
** Coordinates go logical -> device (mapping mode, origins, extents) ->
** surface (plus the origin). The effective clip is the visible region
** intersected with the context's clip region, kept in surface coordinates
** and rebuilt only when one of them changes.
*/
#include <cmath>
#include <cstring>
#include <strings.h>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace win {
namespace gdi {

namespace {
// A function-local static is built at first use, so the table exists however early a context is
// created. It holds each context from add_dc until free_dc erases and deletes it.
std::unordered_map<uintptr_t, DC*>& dcs() {
  static std::unordered_map<uintptr_t, DC*> t;
  return t;
}

/* The context looked up last: drawing calls name the same context one
** after the other. Handles are never given out twice; freeing a context
** drops the entry. */
uintptr_t last_dc_key = 0;
// A null pointer marks the cache as empty. dc_of tests it together with the key, so a null handle,
// which equals the initial key 0, is not taken for a hit.
DC* last_dc = nullptr;
// Raised by 8 before each use, so the first context gets 0x7000008 and the next 0x7000010.
uintptr_t next_dc = 0x7000000;
// Made by the first CreateCompatibleDC and shared by later memory contexts, each of which adds its
// own selection count.
HBITMAP default_bitmap = nullptr;

// Gives back what one state holds: a selection count on each object and the clip region. The
// object handles stay in the state, so it must be overwritten or discarded afterwards; a second
// call would lower the counts twice.
void unselect_all(DCState& s) {
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush),
                    static_cast<HGDIOBJ>(s.font), static_cast<HGDIOBJ>(s.bitmap),
                    static_cast<HGDIOBJ>(s.palette)}) {
    // A slot may name no object, as the bitmap slot of a context that is not a memory context;
    // such slots are skipped. The count goes down before release_if_pending looks at the object.
    if (Object* o = obj(h)) {
      --o->selected;
      release_if_pending(h);
    }
  }
  if (s.clip) cairo_region_destroy(s.clip);
  s.clip = nullptr;
}

void select_ref(HGDIOBJ h) {
  if (Object* o = obj(h)) ++o->selected;
}

// Produces a state that can be passed to unselect_all independently of the first one, with its own
// selection counts and its own clip region.
DCState copy_state(const DCState& s) {
  DCState c = s;
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush),
                    static_cast<HGDIOBJ>(s.font), static_cast<HGDIOBJ>(s.bitmap),
                    static_cast<HGDIOBJ>(s.palette)})
    select_ref(h);
  // The plain copy above shares the region pointer. Without a separate region, both states would
  // destroy the same one, and clipping after SaveDC would alter the saved level.
  if (s.clip) c.clip = cairo_region_copy(s.clip);
  return c;
}

// Selects the stock objects and counts each selection, so that the later unselect_all balances.
// The bitmap is left alone; CreateCompatibleDC adds one for memory contexts.
void default_state(DCState& s) {
  init_stock();
  s.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  s.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  s.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  s.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  select_ref(s.pen);
  select_ref(s.brush);
  select_ref(s.font);
  select_ref(s.palette);
}
}  // namespace

// Turns a handle into its context, or null for a handle that is unknown or already freed. A failed
// lookup leaves the cached entry as it was.
DC* dc_of(HDC h) {
  const uintptr_t k = reinterpret_cast<uintptr_t>(h);
  if (k == last_dc_key && last_dc) return last_dc;
  auto& t = dcs();
  auto it = t.find(k);
  if (it == t.end()) return nullptr;
  last_dc_key = k;
  last_dc = it->second;
  return last_dc;
}

// The table takes over the context here; from now on it is ended through free_dc, not by deleting
// the pointer.
HDC add_dc(DC* d) {
  next_dc += 8;
  dcs()[next_dc] = d;
  return reinterpret_cast<HDC>(next_dc);
}

// Takes its own reference on the surface but takes over the visible region as it is: free_dc
// destroys vis, so the caller must not do so as well.
HDC make_window_dc(DCKind kind, HWND w, HWND top, cairo_surface_t* s, POINT origin,
                   cairo_region_t* vis) {
  DC* d = new DC;
  d->kind = kind;
  d->hwnd = w;
  d->top = top;
  d->surface = s ? cairo_surface_reference(s) : nullptr;
  d->origin = origin;
  d->vis = vis;
  default_state(d->st);
  return add_dc(d);
}

// No visible region is set, so device_area describes the page instead: its printable size placed
// at the offset that becomes the origin here.
HDC make_printer_dc(cairo_surface_t* s, const PrinterPage& page) {
  DC* d = new DC;
  d->kind = DC_PRINTER;
  d->surface = s ? cairo_surface_reference(s) : nullptr;
  d->page = page;
  d->origin = POINT{page.offset_x, page.offset_y};
  default_state(d->st);
  return add_dc(d);
}

void set_printer_surface(HDC h, cairo_surface_t* s, const PrinterPage& page) {
  DC* d = dc_of(h);
  if (!d || d->kind != DC_PRINTER) return;
  // Held text belongs to the old surface and the old origin, so it has to be drawn before either
  // is replaced.
  flush_text_run(d);
  // The new surface is referenced before the old one is let go. If both are the same surface, the
  // other order could destroy it in between.
  if (s) cairo_surface_reference(s);
  if (d->surface) cairo_surface_destroy(d->surface);
  d->surface = s;
  d->page = page;
  d->origin = POINT{page.offset_x, page.offset_y};
  // The page size and the origin both enter the effective clip, so the cached one no longer fits.
  clip_changed(d);
}

void free_dc(HDC h) {
  DC* d = dc_of(h);
  if (!d) return;
  // Called while the handle is still in the table, so the receiver can still look the context up.
  if (d->kind == DC_PRINTER) gdi_services.printer_dc_freed(h);
  dcs().erase(reinterpret_cast<uintptr_t>(h));
  // Without this, dc_of would go on returning the deleted context for this handle, since it asks
  // the cache before the table.
  if (last_dc_key == reinterpret_cast<uintptr_t>(h)) last_dc = nullptr;
  unselect_all(d->st);
  // Every saved level holds its own counts and clip region from copy_state, so each is given back
  // separately.
  for (auto& s : d->saved) unselect_all(s);
  if (d->surface) cairo_surface_destroy(d->surface);
  if (d->vis) cairo_region_destroy(d->vis);
  if (d->eff) cairo_region_destroy(d->eff);
  delete d;
}

void finish_printer_drawing(HDC h) {
  if (DC* d = dc_of(h)) flush_text_run(d);
}

// Returns the surface to draw on, borrowed from the bitmap or the context, and null if there is
// none. Held text is drawn first, so that whatever the caller draws next lands on top of it.
cairo_surface_t* target(DC* d) {
  if (d->kind == DC_MEMORY) return bitmap_surface(d->st.bitmap);
  if (!d->text_run.empty()) flush_text_run(d);
  return d->surface;
}

/* Held text is drawn with the clip it was drawn under: the cached
** effective clip is still the old one here. */
void clip_changed(DC* d) {
  if (!d->text_run.empty()) flush_text_run(d);
  // Only marks the region as stale. The old one is destroyed in effective_clip when it is next
  // needed, so several changes in a row cost one rebuild.
  d->eff_valid = false;
}

/* What the context can show before any clip region, in surface
** coordinates: the visible region of a window, else the page or the
** bitmap. The caller owns the region. */
static cairo_region_t* device_area(DC* d) {
  if (d->vis) return cairo_region_copy(d->vis);
  cairo_surface_t* s = target(d);
  // Stays empty when there is neither a page nor an image surface, which makes the area empty and
  // lets begin_cairo draw nothing.
  cairo_rectangle_int_t whole{0, 0, 0, 0};
  if (d->kind == DC_PRINTER) {
    whole.x = d->origin.x;
    whole.y = d->origin.y;
    whole.width = d->page.width;
    whole.height = d->page.height;
  } else if (s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    whole.width = cairo_image_surface_get_width(s);
    whole.height = cairo_image_surface_get_height(s);
  }
  return cairo_region_create_rectangle(&whole);
}

// Returns the cached region, rebuilding it if clip_changed marked it stale. The context owns the
// result: callers must not destroy or change it, nor keep it past the next clip change.
cairo_region_t* effective_clip(DC* d) {
  if (d->eff_valid) return d->eff;
  if (d->eff) cairo_region_destroy(d->eff);
  d->eff = device_area(d);
  if (d->st.clip) {
    // The clip region is stored in device coordinates, without the origin, so a copy is shifted
    // and the stored one stays put. With origin (100, 50), a clip from x 0 to 10 covers 100 to 110
    // on the surface.
    cairo_region_t* c = cairo_region_copy(d->st.clip);
    cairo_region_translate(c, d->origin.x, d->origin.y);
    cairo_region_intersect(d->eff, c);
    cairo_region_destroy(c);
  }
  d->eff_valid = true;
  return d->eff;
}

// Converts in place without rounding, and the result does not yet include the context's origin. In
// MM_LOENGLISH at 96 dpi the extents are 100 and 96, with y negated, so with both origins at 0 the
// point (50, 50) becomes (48, -48).
void lp_to_dp(const DC* d, double& x, double& y) {
  const DCState& s = d->st;
  if (s.mapmode == MM_TEXT) {
    x = x - s.wndorg.x + s.vporg.x;
    y = y - s.wndorg.y + s.vporg.y;
    return;
  }
  // A zero window extent counts as scale 1 instead of causing a division by zero.
  double ex = s.wndext.cx ? static_cast<double>(s.vpext.cx) / s.wndext.cx : 1.0;
  double ey = s.wndext.cy ? static_cast<double>(s.vpext.cy) / s.wndext.cy : 1.0;
  x = (x - s.wndorg.x) * ex + s.vporg.x;
  y = (y - s.wndorg.y) * ey + s.vporg.y;
}

// The axes are independent, so 0 can stand in for the other coordinate. Halves round away from
// zero, and the context's origin is not added.
int xform_x(const DC* d, int x) {
  double fx = x, fy = 0;
  lp_to_dp(d, fx, fy);
  return static_cast<int>(std::lround(fx));
}
int xform_y(const DC* d, int y) {
  double fx = 0, fy = y;
  lp_to_dp(d, fx, fy);
  return static_cast<int>(std::lround(fy));
}
// Lengths such as widths depend on the scale alone, so the mapping origins are left out. In
// MM_TWIPS at 96 dpi, 100 units give 100 * 96 / 1440 = 6.67, rounded to 7. Outside MM_TEXT the
// result is not negative.
int scale_len_x(const DC* d, int len) {
  const DCState& s = d->st;
  if (s.mapmode == MM_TEXT || !s.wndext.cx) return len;
  return static_cast<int>(std::lround(std::fabs(static_cast<double>(len) * s.vpext.cx / s.wndext.cx)));
}
// The absolute value matters most here: the metric and English modes have a negative vertical
// viewport extent, which would otherwise turn heights negative.
int scale_len_y(const DC* d, int len) {
  const DCState& s = d->st;
  if (s.mapmode == MM_TEXT || !s.wndext.cy) return len;
  return static_cast<int>(std::lround(std::fabs(static_cast<double>(len) * s.vpext.cy / s.wndext.cy)));
}
// Rounds before adding the origin, so a shape has the same pixel pattern wherever its window lies
// on the surface.
POINT to_surface(const DC* d, int x, int y) {
  double fx = x, fy = y;
  lp_to_dp(d, fx, fy);
  return POINT{static_cast<LONG>(std::lround(fx)) + d->origin.x,
               static_cast<LONG>(std::lround(fy)) + d->origin.y};
}

// Opens a cairo context clipped to what may be drawn, or returns null when nothing could show;
// callers must check for that and destroy the context when done. bounds is optional and in surface
// coordinates, and lets drawing outside a complex clip be dropped early.
cairo_t* begin_cairo(DC* d, const RECT* bounds) {
  cairo_surface_t* s = target(d);
  if (!s) return nullptr;
  cairo_region_t* clip = effective_clip(d);
  if (clip && cairo_region_is_empty(clip)) return nullptr;
  cairo_region_t* teil = nullptr; /* the clip within bounds */
  // Narrowing pays only when the clip has several rectangles: it keeps those that miss the bounds
  // out of the path. The cached region must not change, hence the copy.
  if (clip && bounds && cairo_region_num_rectangles(clip) > 1) {
    const cairo_rectangle_int_t b{bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top};
    teil = cairo_region_copy(clip);
    cairo_region_intersect_rectangle(teil, &b);
    if (cairo_region_is_empty(teil)) {
      cairo_region_destroy(teil);
      return nullptr;
    }
    clip = teil;
  }
  cairo_t* cr = cairo_create(s);
  if (clip) {
    int n = cairo_region_num_rectangles(clip);
    // All rectangles go into one path that is clipped once. cairo_clip intersects with the clip
    // already set, so clipping to two separate rectangles in turn would leave nothing.
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t c;
      cairo_region_get_rectangle(clip, i, &c);
      cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    }
    cairo_clip(cr);
  }
  // The path holds the coordinates themselves, so the temporary region is no longer needed.
  if (teil) cairo_region_destroy(teil);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// Reports a changed rectangle, in surface coordinates, to the top-level window. It is cut to the
// extents of the clip, not its exact shape: with clip parts at x 0 to 10 and 90 to 100, a change
// at 40 to 50 is still reported.
void touched(DC* d, const RECT& r) {
  if (!d->top || (d->kind != DC_WINDOW && d->kind != DC_WINDOW_NC)) return;
  RECT c = r;
  cairo_region_t* clip = effective_clip(d);
  if (clip) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(clip, &e);
    RECT cr{e.x, e.y, e.x + e.width, e.y + e.height};
    if (!IntersectRect(&c, &c, &cr)) return;
  }
  gdi_services.touched(d->top, c);
}

}  // namespace gdi

using namespace gdi;

// The handle passed in is not used: each memory context starts with the shared 1x1 bitmap at depth
// 1, whatever it is meant to be compatible with.
HDC CreateCompatibleDC(HDC) {
  DC* d = new DC;
  d->kind = DC_MEMORY;
  default_state(d->st);
  if (!default_bitmap) default_bitmap = make_bitmap(1, 1, 1);
  d->st.bitmap = default_bitmap;
  select_ref(default_bitmap);
  return add_dc(d);
}

// Accepts only the driver name DISPLAY, in upper or lower case. No surface is attached to the new
// context.
HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!driver || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  DC* d = new DC;
  d->kind = DC_SCREEN;
  default_state(d->st);
  return add_dc(d);
}
// Differs from CreateDCA only in the kind. If creation failed, dc_of finds nothing and the null
// handle is passed on.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  HDC h = CreateDCA(driver, device, output, init);
  if (DC* d = dc_of(h)) d->kind = DC_INFO;
  return h;
}

// Refuses window contexts, which stay valid; they are not ended through this call.
BOOL DeleteDC(HDC h) {
  DC* d = dc_of(h);
  if (!d || d->kind == DC_WINDOW || d->kind == DC_WINDOW_NC) return FALSE;
  free_dc(h);
  return TRUE;
}

// The return value is the new depth of the stack, which RestoreDC accepts as a level: the first
// save gives 1, and 0 means failure.
int SaveDC(HDC h) {
  DC* d = dc_of(h);
  if (!d) return 0;
  d->saved.push_back(copy_state(d->st));
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC h, int n) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  int size = static_cast<int>(d->saved.size());
  // A positive n names a level, a negative one counts back from the newest. With three saved
  // states, -1 gives level 3 and -3 gives level 1; -4 gives 0 and is refused, as is n = 0.
  int level = n < 0 ? size + n + 1 : n;
  if (level < 1 || level > size) return FALSE;
  // States above the wanted level are thrown away, so they cannot be restored later.
  while (static_cast<int>(d->saved.size()) > level) {
    unselect_all(d->saved.back());
    d->saved.pop_back();
  }
  unselect_all(d->st);
  // The saved state's counts and clip region pass to the current state with this copy. That is why
  // the entry is then popped without unselect_all.
  d->st = d->saved.back();
  d->saved.pop_back();
  clip_changed(d);
  return TRUE;
}

// Answers for printers come from the page, for memory contexts the depth comes from the bitmap,
// and the rest comes from the screen. An index the printer table lacks, such as PLANES, falls
// through to the screen values, and so does an unknown handle.
int GetDeviceCaps(HDC h, int index) {
  DC* d = dc_of(h);
  int w = 1024, hh = 768, dpi = 96;
  screen_info(&w, &hh, &dpi);
  if (d && d->kind == DC_PRINTER) {
    const PrinterPage& p = d->page;
    switch (index) {
      case TECHNOLOGY: return DT_RASPRINTER;
      case HORZRES: return p.width;
      // Without a known paper size, the printable width stands in for it.
      case PHYSICALWIDTH: return p.paper_width > 0 ? p.paper_width : p.width;
      case VERTRES: return p.height;
      case PHYSICALHEIGHT: return p.paper_height > 0 ? p.paper_height : p.height;
      case HORZSIZE: return p.width_mm;
      case VERTSIZE: return p.height_mm;
      case LOGPIXELSX: return p.dpi_x;
      case LOGPIXELSY: return p.dpi_y;
      case NUMCOLORS: return p.colors;
      case PHYSICALOFFSETX: return p.offset_x;
      case PHYSICALOFFSETY: return p.offset_y;
      case BITSPIXEL: return p.colors <= 2 ? 1 : 24;
      default: break;
    }
  }
  if (d && d->kind == DC_MEMORY) {
    if (index == BITSPIXEL) {
      Object* o = obj(d->st.bitmap, K_BITMAP);
      return o ? o->bpp : 32;
    }
  }
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return w;
    case VERTRES: return hh;
    // Pixels to whole millimetres at 25.4 per inch, in integers: 1024 pixels at 96 dpi give 260096
    // / 960 = 270.
    case HORZSIZE: return w * 254 / (dpi * 10);
    case VERTSIZE: return hh * 254 / (dpi * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
  }
  // An index without an entry gives 0.
  return 0;
}

HWND WindowFromDC(HDC h) {
  DC* d = dc_of(h);
  return d ? d->hwnd : nullptr;
}

// Puts the object into the slot for its kind and returns the handle it displaces, which callers
// select again when done. Null means that the handle was bad or that the object does not fit this
// context.
HGDIOBJ SelectObject(HDC h, HGDIOBJ o) {
  DC* d = dc_of(h);
  Object* ob = obj(o);
  if (!d || !ob) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (ob->kind) {
    case K_PEN: slot = reinterpret_cast<HGDIOBJ*>(&d->st.pen); break;
    case K_BRUSH: slot = reinterpret_cast<HGDIOBJ*>(&d->st.brush); break;
    case K_FONT: slot = reinterpret_cast<HGDIOBJ*>(&d->st.font); break;
    case K_PALETTE: slot = reinterpret_cast<HGDIOBJ*>(&d->st.palette); break;
    case K_BITMAP:
      // Only a memory context draws into its bitmap; the others have a surface of their own.
      if (d->kind != DC_MEMORY) return nullptr;
      slot = reinterpret_cast<HGDIOBJ*>(&d->st.bitmap);
      break;
    // A region does not take a slot. It is copied as the clip, and the return value is the
    // complexity code cast to a handle, not a former object.
    case K_REGION: {
      int r = SelectClipRgn(h, static_cast<HRGN>(o));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default: return nullptr;
  }
  HGDIOBJ old = *slot;
  // Selecting the current object again must leave its count alone.
  if (old == o) return old;
  ++ob->selected;
  *slot = o;
  if (Object* oo = obj(old)) --oo->selected;
  // The size of the bitmap bounds the effective clip of a memory context.
  if (ob->kind == K_BITMAP) clip_changed(d);
  HGDIOBJ ret = old;
  // Comes after the count went down, so that an object whose release was waiting for this can go.
  release_if_pending(old);
  return ret;
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  DC* d = dc_of(h);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->st.pen;
    case OBJ_BRUSH: return d->st.brush;
    case OBJ_FONT: return d->st.font;
    case OBJ_BITMAP: return d->st.bitmap;
    case OBJ_PAL: return d->st.palette;
  }
  return nullptr;
}

// Stores the value unchecked and returns the former one. A bad handle gives 0, which can also be a
// real former value, such as black for a colour. Settings with a limited range have their own
// functions below.
#define DC_SETTER(Name, Type, field)                 \
  Type Name(HDC h, Type v) {                         \
    DC* d = dc_of(h);                                \
    if (!d) return 0;                                \
    Type old = static_cast<Type>(d->st.field);       \
    d->st.field = v;                                 \
    return old;                                      \
  }
#define DC_GETTER(Name, Type, field) \
  Type Name(HDC h) {                 \
    DC* d = dc_of(h);                \
    return d ? static_cast<Type>(d->st.field) : 0; \
  }

DC_SETTER(SetTextColor, COLORREF, text)
DC_GETTER(GetTextColor, COLORREF, text)
DC_SETTER(SetBkColor, COLORREF, bk)
DC_GETTER(GetBkColor, COLORREF, bk)
DC_GETTER(GetBkMode, int, bkmode)
DC_SETTER(SetTextAlign, UINT, align)
DC_GETTER(GetTextAlign, UINT, align)
DC_SETTER(SetTextCharacterExtra, int, extra)
DC_GETTER(GetROP2, int, rop2)
DC_GETTER(GetStretchBltMode, int, stretch)
DC_SETTER(SetDCBrushColor, COLORREF, dcbrush)
DC_SETTER(SetDCPenColor, COLORREF, dcpen)
DC_GETTER(GetMapMode, int, mapmode)

int SetBkMode(HDC h, int mode) {
  // A refused mode leaves the state unchanged and returns 0, which is not a valid mode. The other
  // checked setters below do the same.
  DC* d = dc_of(h);
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = d->st.bkmode;
  d->st.bkmode = mode;
  return old;
}
int SetROP2(HDC h, int rop) {
  DC* d = dc_of(h);
  if (!d || rop < R2_BLACK || rop > R2_WHITE) return 0;
  int old = d->st.rop2;
  d->st.rop2 = rop;
  return old;
}
int SetStretchBltMode(HDC h, int mode) {
  DC* d = dc_of(h);
  if (!d || mode < 1 || mode > 4) return 0;
  int old = d->st.stretch;
  d->st.stretch = mode;
  return old;
}
int SetPolyFillMode(HDC h, int mode) {
  DC* d = dc_of(h);
  if (!d || (mode != ALTERNATE && mode != WINDING)) return 0;
  int old = d->st.polyfill;
  d->st.polyfill = mode;
  return old;
}
BOOL SetBrushOrgEx(HDC h, int x, int y, POINT* old) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  if (old) *old = d->st.brushorg;
  d->st.brushorg = POINT{x, y};
  return TRUE;
}
COLORREF GetNearestColor(HDC, COLORREF c) { return resolve_color(c); }

/* ---------------------------------------------------------------- mapping */

int SetMapMode(HDC h, int mode) {
  DC* d = dc_of(h);
  if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = d->st.mapmode;
  /* MM_TEXT has fixed extents of 1: nothing to set again */
  if (mode == MM_TEXT && old == MM_TEXT) return old;
  d->st.mapmode = mode;
  // Asked through the context, so a printer uses its own resolution and not that of the screen.
  int dpi = GetDeviceCaps(h, LOGPIXELSX);
  /* Device units per logical unit: extents as on the original platform,
  ** from the resolution of the device; y grows upwards in the metric and
  ** English modes. */
  auto metric = [&](int per_inch_num, int per_inch_den) {
    // Example for MM_LOMETRIC at 96 dpi: the window extent is 254 and the viewport extent (96,
    // -96), so 254 units of 0.1 mm, one inch, cover 96 pixels, and positive y goes up.
    d->st.wndext = SIZE{per_inch_num, per_inch_num};
    d->st.vpext = SIZE{dpi * per_inch_den, -dpi * per_inch_den};
  };
  switch (mode) {
    case MM_TEXT: d->st.wndext = SIZE{1, 1}; d->st.vpext = SIZE{1, 1}; break;
    case MM_LOMETRIC: metric(254, 1); break;     /* 0.1 mm */
    case MM_HIMETRIC: metric(2540, 1); break;    /* 0.01 mm */
    case MM_LOENGLISH: metric(100, 1); break;    /* 0.01 inch */
    case MM_HIENGLISH: metric(1000, 1); break;   /* 0.001 inch */
    case MM_TWIPS: metric(1440, 1); break;       /* 1/1440 inch */
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      // Coming from a metric or English mode, its extents are kept as the starting scale.
      if (old == MM_TEXT) {
        d->st.wndext = SIZE{1, 1};
        d->st.vpext = SIZE{1, 1};
      }
      break;
  }
  return old;
}

// Mapping changes do not call clip_changed: the clip is kept in device coordinates, so moving an
// origin affects later drawing but not the clip already set.
#define ORG_FUNCS(SetName, GetName, OffName, field)                 \
  BOOL SetName(HDC h, int x, int y, POINT* old) {                  \
    DC* d = dc_of(h);                                              \
    if (!d) return FALSE;                                          \
    if (old) *old = d->st.field;                                   \
    d->st.field = POINT{x, y};                                     \
    return TRUE;                                                   \
  }                                                                \
  BOOL GetName(HDC h, POINT* out) {                                \
    DC* d = dc_of(h);                                              \
    if (!d || !out) return FALSE;                                  \
    *out = d->st.field;                                            \
    return TRUE;                                                   \
  }                                                                \
  BOOL OffName(HDC h, int dx, int dy, POINT* old) {                \
    DC* d = dc_of(h);                                              \
    if (!d) return FALSE;                                          \
    if (old) *old = d->st.field;                                   \
    d->st.field.x += dx;                                           \
    d->st.field.y += dy;                                           \
    return TRUE;                                                   \
  }
ORG_FUNCS(SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx, wndorg)
ORG_FUNCS(SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx, vporg)

static BOOL set_ext(HDC h, int x, int y, SIZE* old, bool window) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  SIZE& e = window ? d->st.wndext : d->st.vpext;
  // Filled in before any check, so the caller gets the current extent even if the new one is not
  // taken.
  if (old) *old = e;
  // The other modes have fixed extents. The call reports success and changes nothing.
  if (d->st.mapmode != MM_ISOTROPIC && d->st.mapmode != MM_ANISOTROPIC) return TRUE;
  // Extents serve as divisors in the mapping and in DPtoLP, so zero is refused.
  if (x == 0 || y == 0) return FALSE;
  e = SIZE{x, y};
  // Runs after a change of either extent. With window (100, 100) and viewport (200, -50) the
  // scales are 2 and -0.5; the smaller size wins, so the viewport becomes (50, -50) and each axis
  // keeps its direction.
  if (d->st.mapmode == MM_ISOTROPIC) {
    /* Same scale on both axes: shrink the larger viewport extent. */
    double sx = static_cast<double>(d->st.vpext.cx) / d->st.wndext.cx;
    double sy = static_cast<double>(d->st.vpext.cy) / d->st.wndext.cy;
    if (std::fabs(sx) < std::fabs(sy))
      d->st.vpext.cy = static_cast<LONG>(std::lround(d->st.wndext.cy * std::fabs(sx) * (sy < 0 ? -1 : 1)));
    else if (std::fabs(sy) < std::fabs(sx))
      d->st.vpext.cx = static_cast<LONG>(std::lround(d->st.wndext.cx * std::fabs(sy) * (sx < 0 ? -1 : 1)));
  }
  return TRUE;
}
BOOL SetWindowExtEx(HDC h, int x, int y, SIZE* old) { return set_ext(h, x, y, old, true); }
BOOL SetViewportExtEx(HDC h, int x, int y, SIZE* old) { return set_ext(h, x, y, old, false); }
BOOL GetWindowExtEx(HDC h, SIZE* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  *out = d->st.wndext;
  return TRUE;
}
BOOL GetViewportExtEx(HDC h, SIZE* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  *out = d->st.vpext;
  return TRUE;
}
// Converts in place. The results are relative to the context's own origin, unlike those of
// to_surface.
BOOL LPtoDP(HDC h, POINT* pts, int n) {
  DC* d = dc_of(h);
  if (!d || !pts) return FALSE;
  for (int i = 0; i < n; ++i) {
    double x = pts[i].x, y = pts[i].y;
    lp_to_dp(d, x, y);
    pts[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  return TRUE;
}
BOOL DPtoLP(HDC h, POINT* pts, int n) {
  DC* d = dc_of(h);
  if (!d || !pts) return FALSE;
  const DCState& s = d->st;
  double ex = s.mapmode == MM_TEXT ? 1.0 : static_cast<double>(s.vpext.cx) / s.wndext.cx;
  double ey = s.mapmode == MM_TEXT ? 1.0 : static_cast<double>(s.vpext.cy) / s.wndext.cy;
  for (int i = 0; i < n; ++i) {
    // Undoes lp_to_dp in reverse order: viewport origin off, scale out, window origin on. In
    // MM_LOENGLISH at 96 dpi, device (48, -48) goes back to (50, 50) when both origins are 0.
    double x = (pts[i].x - s.vporg.x) / ex + s.wndorg.x;
    double y = (pts[i].y - s.vporg.y) / ey + s.wndorg.y;
    pts[i] = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  }
  return TRUE;
}
BOOL GetDCOrgEx(HDC h, POINT* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  *out = d->origin;
  return TRUE;
}

/* ---------------------------------------------------------------- clipping */

int SelectClipRgn(HDC h, HRGN rgn) { return ExtSelectClipRgn(h, rgn, RGN_COPY); }

// Describes the effective clip, not the region just set: a region wholly outside the visible area
// gives NULLREGION. Asking also rebuilds the clip if it is stale.
static int clip_kind(DC* d) {
  cairo_region_t* e = effective_clip(d);
  if (!e) return SIMPLEREGION;
  int n = cairo_region_num_rectangles(e);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Combines a region with the clip. Its coordinates are taken as device units and do not pass
// through the mapping, unlike those of IntersectClipRect.
int ExtSelectClipRgn(HDC h, HRGN rgn, int mode) {
  DC* d = dc_of(h);
  if (!d) return ERROR;
  cairo_region_t* r = region_of(rgn);
  if (!r) {
    // Only RGN_COPY can do without a region: it removes the clip, leaving the whole device area
    // open.
    if (mode != RGN_COPY) return ERROR;
    if (d->st.clip) cairo_region_destroy(d->st.clip);
    d->st.clip = nullptr;
  } else if (mode == RGN_COPY || !d->st.clip) {
    // The context keeps its own copy, so the caller may change or delete its region afterwards.
    cairo_region_t* c = cairo_region_copy(r);
    if (mode == RGN_DIFF && !d->st.clip) {
      /* Everything but rgn: start from the surface. */
      cairo_rectangle_int_t big{-100000, -100000, 200000, 200000};
      cairo_region_t* all = cairo_region_create_rectangle(&big);
      cairo_region_subtract(all, c);
      cairo_region_destroy(c);
      c = all;
    }
    if (d->st.clip) cairo_region_destroy(d->st.clip);
    d->st.clip = c;
  } else {
    switch (mode) {
      case RGN_AND: cairo_region_intersect(d->st.clip, r); break;
      case RGN_OR: cairo_region_union(d->st.clip, r); break;
      case RGN_XOR: cairo_region_xor(d->st.clip, r); break;
      case RGN_DIFF: cairo_region_subtract(d->st.clip, r); break;
      default: return ERROR;
    }
  }
  clip_changed(d);
  return clip_kind(d);
}

// Corners are sorted because a mapping can flip them. In MM_LOMETRIC at 96 dpi, top 0 and bottom
// 254 map to 0 and -96, which gives y -96 and height 96.
static cairo_rectangle_int_t dev_rect(DC* d, int l, int t, int r, int b) {
  int x0 = xform_x(d, l), y0 = xform_y(d, t), x1 = xform_x(d, r), y1 = xform_y(d, b);
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return cairo_rectangle_int_t{x0, y0, x1 - x0, y1 - y0};
}

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
  DC* d = dc_of(h);
  if (!d) return ERROR;
  cairo_rectangle_int_t c = dev_rect(d, l, t, r, b);
  // No clip region means no limit, so the intersection is the rectangle itself.
  if (!d->st.clip) {
    d->st.clip = cairo_region_create_rectangle(&c);
  } else {
    cairo_region_t* x = cairo_region_create_rectangle(&c);
    cairo_region_intersect(d->st.clip, x);
    cairo_region_destroy(x);
  }
  clip_changed(d);
  return clip_kind(d);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
  DC* d = dc_of(h);
  if (!d) return ERROR;
  cairo_rectangle_int_t c = dev_rect(d, l, t, r, b);
  // A subtraction needs something to subtract from, so an unlimited clip first becomes a very
  // large rectangle.
  if (!d->st.clip) {
    cairo_rectangle_int_t big{-100000, -100000, 200000, 200000};
    d->st.clip = cairo_region_create_rectangle(&big);
  }
  cairo_region_t* x = cairo_region_create_rectangle(&c);
  cairo_region_subtract(d->st.clip, x);
  cairo_region_destroy(x);
  clip_changed(d);
  return clip_kind(d);
}

int OffsetClipRgn(HDC h, int dx, int dy) {
  DC* d = dc_of(h);
  if (!d) return ERROR;
  // Only the context's own clip region moves. The visible region stays, and without a clip region
  // there is nothing to shift.
  if (d->st.clip) cairo_region_translate(d->st.clip, scale_len_x(d, dx), scale_len_y(d, dy));
  clip_changed(d);
  return clip_kind(d);
}

namespace {

/* The extents of a region in surface coordinates as a rectangle in the
** logical units of the context. */
RECT logical_extents(HDC h, DC* d, cairo_region_t* e) {
  cairo_rectangle_int_t x{0, 0, 0, 0};
  if (e) cairo_region_get_extents(e, &x);
  // The origin comes off first, since DPtoLP expects coordinates relative to the context.
  POINT p[2] = {{x.x - d->origin.x, x.y - d->origin.y},
                {x.x + x.width - d->origin.x, x.y + x.height - d->origin.y}};
  DPtoLP(h, p, 2);
  // Sorted again because in modes where y grows upwards the upper device edge has the larger
  // logical value.
  return RECT{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x),
              std::max(p[0].y, p[1].y)};
}

}  // namespace

int GetClipBox(HDC h, RECT* out) {
  DC* d = dc_of(h);
  if (!d || !out) return ERROR;
  *out = logical_extents(h, d, effective_clip(d));
  return clip_kind(d);
}

// Like GetClipBox, but for the area before any clip region, so a clip set by the program does not
// shrink the result.
int device_box(HDC h, RECT* out) {
  DC* d = dc_of(h);
  if (!d || !out) return ERROR;
  cairo_region_t* a = device_area(d);
  *out = logical_extents(h, d, a);
  const int n = cairo_region_num_rectangles(a);
  cairo_region_destroy(a);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Returns 1 with a copy of the clip region, 0 if none is set, leaving out untouched, and -1 for a
// bad handle. The visible region is not included.
int GetClipRgn(HDC h, HRGN out) {
  DC* d = dc_of(h);
  cairo_region_t* r = region_of(out);
  if (!d || !r) return -1;
  if (!d->st.clip) return 0;
  Object* o = obj(out, K_REGION);
  // The region behind the handle is exchanged, so the caller's handle stays the same while its
  // former contents are lost.
  cairo_region_destroy(o->region);
  o->region = cairo_region_copy(d->st.clip);
  return 1;
}

BOOL PtVisible(HDC h, int x, int y) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  POINT p = to_surface(d, x, y);
  cairo_region_t* e = effective_clip(d);
  return !e || cairo_region_contains_point(e, p.x, p.y);
}

// A partial overlap is enough to count as visible. The corners are sorted because the mapping may
// swap them.
BOOL RectVisible(HDC h, const RECT* r) {
  DC* d = dc_of(h);
  if (!d || !r) return FALSE;
  POINT a = to_surface(d, r->left, r->top), b = to_surface(d, r->right, r->bottom);
  cairo_rectangle_int_t c{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  cairo_region_t* e = effective_clip(d);
  return !e || cairo_region_contains_rectangle(e, &c) != CAIRO_REGION_OVERLAP_OUT;
}

void gdi_flush(HDC h) {
  DC* d = dc_of(h);
  if (!d) return;
  // Two stages: target draws the held text, then cairo completes its own pending drawing on the
  // surface.
  if (cairo_surface_t* s = target(d)) cairo_surface_flush(s);
}

// Gives direct access to the pixels of an image surface and fails for other surfaces. The memory
// still belongs to the surface, so the view must not outlive it.
BOOL dc_pixels(HDC h, PixelView* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  // cairo requires a flush before its pixel memory is accessed directly; otherwise pending drawing
  // could be missing.
  cairo_surface_flush(s);
  out->pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  out->stride = cairo_image_surface_get_stride(s);
  out->width = cairo_image_surface_get_width(s);
  out->height = cairo_image_surface_get_height(s);
  /* A window context looks at its own window: start at its origin. */
  if (d->kind == DC_WINDOW || d->kind == DC_WINDOW_NC) {
    // The stride counts bytes, so the rows are skipped on a byte pointer and the columns on a
    // pixel pointer. Origin (10, 5) with stride 400 skips 2000 bytes and then 10 pixels of 4
    // bytes, 2040 in all.
    out->pixels = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(out->pixels) +
                                              d->origin.y * out->stride) + d->origin.x;
    // What remains reaches to the edge of the surface, not of the window. The stride stays that of
    // the whole surface.
    out->width -= d->origin.x;
    out->height -= d->origin.y;
  }
  return TRUE;
}

}  // namespace win
