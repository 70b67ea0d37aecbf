/*
** The object table of the drawing layer: pens, brushes, fonts, bitmaps,
** regions and palettes live in one table keyed by handle value. Handle
** values count up and are never reused, so a stale handle finds nothing.
** Stock objects are made once and never deleted; an object selected into a
** context is deleted when the last context lets go of it.
**
** Also here: the rectangle helpers and MulDiv.
*/
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace win {

namespace gdi {

namespace {
/* Never destroyed: objects that live until the process ends (stock
** objects, the default bitmap) stay reachable for leak checkers. */
std::unordered_map<uintptr_t, Object*>& table() {
  static auto* t = new std::unordered_map<uintptr_t, Object*>;
  return *t;
}

/* The objects looked up last, by handle: drawing asks for the same few
** objects (the selected pen, brush and font) again and again. A handle is
** never given out twice, so an entry is only wrong once its object is
** gone: erasing an object drops its entry. */
struct Zuletzt {
  // One slot of the lookup cache. A slot whose o is null counts as empty whatever its key says,
  // because obj tests both fields before it uses one.
  uintptr_t key = 0;
  Object* o = nullptr;
};
Zuletzt zuletzt[16];
// Handles grow in steps of 4, so dropping the two low bits gives neighbouring handles neighbouring
// slots: 0x10004 falls in slot 1, 0x10008 in slot 2, and 0x10044 shares slot 1 again.
Zuletzt& zuletzt_fuer(uintptr_t k) { return zuletzt[(k >> 2) & 15]; }

// Takes the handle out of the table and the cache but leaves the object itself alone. The callers
// run destroy afterwards, with the pointer they already hold.
void erase_object(uintptr_t k) {
  table().erase(k);
  Zuletzt& z = zuletzt_fuer(k);
  // The slot may by now belong to another handle with the same index, and that entry stays.
  // Without this reset, obj would go on returning a pointer to a destroyed object.
  if (z.key == k) z = Zuletzt{};
}
uintptr_t next_id = 0x10000;
HGDIOBJ stock[20];
bool stock_ready = false;

// Drops the Cairo parts that the object holds and frees it. The handle must be out of the table
// first, so that no lookup can reach the freed memory.
void destroy(Object* o) {
  if (o->pattern) cairo_surface_destroy(o->pattern);
  if (o->surface) cairo_surface_destroy(o->surface);
  if (o->region) cairo_region_destroy(o->region);
  delete o;
}
}  // namespace

// Finds the object behind a handle, or null when the handle is unknown or of another kind; kind 0
// accepts them all. The pointer is borrowed and lasts until the object is destroyed.
Object* obj(HGDIOBJ h, DWORD kind) {
  const uintptr_t k = reinterpret_cast<uintptr_t>(h);
  Zuletzt& z = zuletzt_fuer(k);
  Object* o = z.o;
  // The test of o matters for the null handle: its key 0 equals that of an empty slot, so it must
  // go on to the table, where it is not found.
  if (z.key != k || !o) {
    auto& t = table();
    auto it = t.find(k);
    if (it == t.end()) return nullptr;
    o = it->second;
    z = Zuletzt{k, o};
  }
  if (kind && o->kind != kind) return nullptr;
  return o;
}

// Takes ownership of the object and gives it the next handle. The counter moves before it is used,
// so the first handle is 0x10004 and null is not handed out.
HGDIOBJ add_object(Object* o) {
  next_id += 4;
  table()[next_id] = o;
  return reinterpret_cast<HGDIOBJ>(next_id);
}

// Second half of a deletion that DeleteObject put off: the object goes once it is marked and no
// selection is left. In other cases the call changes nothing.
void release_if_pending(HGDIOBJ h) {
  Object* o = obj(h);
  if (o && o->delete_pending && o->selected <= 0) {
    erase_object(reinterpret_cast<uintptr_t>(h));
    destroy(o);
  }
}

/* ---------------------------------------------------------------- the services of the layers above */

namespace {

COLORREF standard_color(int index) { return index == 5 ? RGB(255, 255, 255) : RGB(192, 192, 192); }

void standard_screen(int* w, int* h, int* dpi) {
  *w = 1024;
  *h = 768;
  *dpi = 96;
}

// These two do nothing, but they keep the default table free of null pointers, so that its entries
// can be called without a test.
void no_notice(HWND, const RECT&) {}

void no_job(HDC) {}

}  // namespace

// The values are matched to the members by position, so their order here has to follow the order
// in GdiServices.
GdiServices gdi_services_defaults() { return {standard_color, standard_screen, no_notice, no_job}; }

// The table in force. The two wrappers below read it at each call, so an entry replaced later
// takes effect from the next call on.
GdiServices gdi_services = gdi_services_defaults();

COLORREF sys_color(int index) { return gdi_services.sys_color(index); }
void screen_info(int* w, int* h, int* dpi) { gdi_services.screen(w, h, dpi); }

// Turns a colour value into plain RGB. A top byte of 1 selects a palette entry: 0x01000009 gives
// entry 9, pure red. With other top bytes the low 24 bits are taken as they are.
COLORREF resolve_color(COLORREF c) {
  if ((c & 0xFF000000u) == 0x01000000u) {
    /* PALETTEINDEX: the index into the 16-colour standard palette. */
    static const COLORREF vga[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    // An index past the table wraps round: 17 gives entry 1, dark red.
    return vga[(c & 0xFFFF) % 16];
  }
  return c & 0x00FFFFFFu;
}

void set_source(cairo_t* cr, COLORREF c) {
  c = resolve_color(c);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Makes the stock objects on the first call and returns at once on later ones. The creating
// functions call it themselves, so no separate start-up call is needed.
void init_stock() {
  if (stock_ready) return;
  stock_ready = true;
  // The stock mark is what makes DeleteObject leave the object alone and gdi_object_count pass
  // over it.
  auto mk = [](Object* o) {
    o->stock = true;
    return add_object(o);
  };
  auto brush = [&](COLORREF c, UINT style = BS_SOLID) {
    Object* o = new Object;
    o->kind = K_BRUSH;
    o->brush_style = style;
    o->color = c;
    return mk(o);
  };
  auto pen = [&](COLORREF c, int style = PS_SOLID) {
    Object* o = new Object;
    o->kind = K_PEN;
    o->pen_style = style;
    o->color = c;
    return mk(o);
  };
  // A positive height is that of the character cell, a negative one that of the characters without
  // internal leading, as usual in LOGFONT.
  auto font = [&](int height, int weight, BYTE charset, BYTE pitch, const char* face) {
    Object* o = new Object;
    o->kind = K_FONT;
    o->lf.lfHeight = height;
    o->lf.lfWeight = weight;
    o->lf.lfCharSet = charset;
    o->lf.lfPitchAndFamily = pitch;
    std::strncpy(o->lf.lfFaceName, face, LF_FACESIZE - 1);
    return mk(o);
  };
  stock[WHITE_BRUSH] = brush(RGB(255, 255, 255));
  stock[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
  stock[GRAY_BRUSH] = brush(RGB(128, 128, 128));
  stock[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
  stock[BLACK_BRUSH] = brush(RGB(0, 0, 0));
  stock[NULL_BRUSH] = brush(0, BS_NULL);
  stock[WHITE_PEN] = pen(RGB(255, 255, 255));
  stock[BLACK_PEN] = pen(RGB(0, 0, 0));
  stock[NULL_PEN] = pen(0, PS_NULL);
  stock[OEM_FIXED_FONT] = font(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH, "Terminal");
  stock[ANSI_FIXED_FONT] = font(13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH, "Courier New");
  stock[ANSI_VAR_FONT] = font(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH, "MS Sans Serif");
  stock[SYSTEM_FONT] = font(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH, "System");
  // Two indexes share one handle here, so this line has to come after the system font is made.
  stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
  {
    Object* o = new Object;
    o->kind = K_PALETTE;
    // The twenty entries are only value-initialised; no colours are filled in.
    o->entries.resize(20);
    stock[DEFAULT_PALETTE] = mk(o);
  }
  stock[SYSTEM_FIXED_FONT] = font(16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH, "FIXEDSYS");
  stock[DEFAULT_GUI_FONT] = font(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH, "MS Sans Serif");
  stock[DC_BRUSH] = brush(RGB(255, 255, 255));
  stock[DC_PEN] = pen(RGB(0, 0, 0));
}

}  // namespace gdi

using namespace gdi;

// Computes a * b / c in 64 bits and rounds halves away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3,
// and -5 * 1 / 2 gives -3. A zero divisor or a result outside int gives -1, which can also be a
// genuine result.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = static_cast<long long>(a) * b;
  // The rounding works on absolute values and the sign is put back afterwards, since integer
  // division cuts towards zero.
  long long q = (p >= 0) == (c > 0) ? (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c)
                                    : -((std::llabs(p) + std::llabs(c) / 2) / std::llabs(c));
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

/* ---------------------------------------------------------------- rectangles */

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
// A null pointer and reversed edges count as empty too, which the functions below rely on.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
// The right and bottom edges are outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
// Negative amounts shrink, and the edges may cross: 0,0,4,4 by -3 becomes 3,3,1,1, which
// IsRectEmpty reports as empty.
BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
// The result is built in a local first, so dst may be one of the sources. Rectangles that only
// touch have no common pixel and give FALSE and a zeroed dst.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty rectangle is left out of the union; otherwise its position alone would stretch the
  // result.
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      *dst = RECT{0, 0, 0, 0};
      return FALSE;
    }
    *dst = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}
// Cuts b from a only where the rest is still a rectangle: b must span the full height or width of
// a and reach one side. From 0,0,10,10 a b of 6,-1,20,20 leaves 0,0,6,10; a b in the middle leaves
// a whole.
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    if (i.top <= r.top && i.bottom >= r.bottom) {
      if (i.left <= r.left) r.left = std::min(r.right, i.right);
      else if (i.right >= r.right) r.right = std::max(r.left, i.left);
    } else if (i.left <= r.left && i.right >= r.right) {
      if (i.top <= r.top) r.top = std::min(r.bottom, i.bottom);
      else if (i.bottom >= r.bottom) r.bottom = std::max(r.top, i.top);
    }
  }
  if (IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

/* ---------------------------------------------------------------- pens and brushes */

HPEN CreatePen(int style, int width, COLORREF c) {
  init_stock();
  Object* o = new Object;
  o->kind = K_PEN;
  o->pen_style = (style < 0 || style > PS_INSIDEFRAME) ? PS_SOLID : style;
  // Widths of zero and below become one pixel.
  o->pen_width = width < 1 ? 1 : width;
  o->color = c;
  return static_cast<HPEN>(add_object(o));
}
HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}
HBRUSH CreateSolidBrush(COLORREF c) {
  init_stock();
  Object* o = new Object;
  o->kind = K_BRUSH;
  o->brush_style = BS_SOLID;
  o->color = c;
  return static_cast<HBRUSH>(add_object(o));
}
HBRUSH CreateHatchBrush(int hatch, COLORREF c) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  init_stock();
  Object* o = new Object;
  o->kind = K_BRUSH;
  o->brush_style = BS_HATCHED;
  o->hatch = hatch;
  o->color = c;
  return static_cast<HBRUSH>(add_object(o));
}
// Copies the bitmap's pixels into a surface of its own, so the brush does not depend on the bitmap
// afterwards.
HBRUSH CreatePatternBrush(HBITMAP bm) {
  cairo_surface_t* s = bitmap_surface(bm);
  if (!s) return nullptr;
  init_stock();
  Object* o = new Object;
  o->kind = K_BRUSH;
  o->brush_style = BS_PATTERN;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  o->pattern = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(o->pattern);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  Object* src = obj(bm, K_BITMAP);
  // The RGB24 copy no longer shows the source's depth, so it is kept beside it.
  o->bpp = src ? src->bpp : 32;
  return static_cast<HBRUSH>(add_object(o));
}
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // This is the shared stock handle, not a new object; deleting it reports success and does
    // nothing.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
  }
  return nullptr;
}

/* ---------------------------------------------------------------- palettes */

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp) return nullptr;
  init_stock();
  Object* o = new Object;
  o->kind = K_PALETTE;
  o->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return static_cast<HPALETTE>(add_object(o));
}
// Without a buffer it returns the palette's size. Otherwise it copies what exists from start on: 5
// entries from 18 in a palette of 20 give 2.
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT n, PALETTEENTRY* out) {
  Object* o = obj(pal, K_PALETTE);
  if (!o) return 0;
  if (!out) return static_cast<UINT>(o->entries.size());
  UINT k = 0;
  for (UINT i = start; i < o->entries.size() && k < n; ++i) out[k++] = o->entries[i];
  return k;
}
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT n, const PALETTEENTRY* in) {
  Object* o = obj(pal, K_PALETTE);
  if (!o || !in) return 0;
  UINT k = 0;
  for (UINT i = start; i < o->entries.size() && k < n; ++i) o->entries[i] = in[k++];
  return k;
}

/* ---------------------------------------------------------------- generic */

HGDIOBJ GetStockObject(int index) {
  init_stock();
  if (index < 0 || index >= 20) return nullptr;
  return stock[index];
}

DWORD GetObjectType(HGDIOBJ h) {
  // Contexts are asked for first because they are looked up through dc_of and not in the object
  // table.
  if (dc_of(reinterpret_cast<HDC>(h))) {
    DC* d = dc_of(reinterpret_cast<HDC>(h));
    return d->kind == DC_MEMORY ? OBJ_MEMDC : OBJ_DC;
  }
  Object* o = obj(h);
  return o ? o->kind : 0;
}

// Without a buffer the size needed comes back. Pens, brushes and bitmaps are copied whole or not
// at all, while a font is cut to the size given.
int GetObjectA(HGDIOBJ h, int size, LPVOID out) {
  Object* o = obj(h);
  if (!o) return 0;
  switch (o->kind) {
    case K_PEN: {
      if (!out) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      LOGPEN lp{static_cast<UINT>(o->pen_style), POINT{o->pen_width, 0}, o->color};
      std::memcpy(out, &lp, sizeof lp);
      return sizeof lp;
    }
    case K_BRUSH: {
      if (!out) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{o->brush_style, o->color, static_cast<ULONG_PTR>(o->hatch)};
      std::memcpy(out, &lb, sizeof lb);
      return sizeof lb;
    }
    case K_FONT: {
      if (!out) return sizeof(LOGFONTA);
      int n = std::min<int>(size, sizeof(LOGFONTA));
      std::memcpy(out, &o->lf, n);
      return n;
    }
    case K_BITMAP: {
      if (!out) return sizeof(BITMAP);
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      BITMAP bm{};
      bm.bmWidth = cairo_image_surface_get_width(o->surface);
      bm.bmHeight = cairo_image_surface_get_height(o->surface);
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(o->bpp);
      // One-bit rows are padded to 16 bits: 17 pixels give (32 / 16) * 2 = 4 bytes. Other depths
      // report four bytes a pixel.
      bm.bmWidthBytes = o->bpp == 1 ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
      bm.bmBits = nullptr;
      std::memcpy(out, &bm, sizeof bm);
      return sizeof bm;
    }
    case K_PALETTE: {
      if (!out || size < 2) return 2;
      WORD n = static_cast<WORD>(o->entries.size());
      std::memcpy(out, &n, 2);
      return 2;
    }
  }
  return 0;
}

// Stock and system colour objects report success and stay. A selected object is only marked, so
// its handle goes on working until release_if_pending removes it.
BOOL DeleteObject(HGDIOBJ h) {
  Object* o = obj(h);
  if (!o) return FALSE;
  if (o->stock || o->sys_color >= 0) return TRUE;
  if (o->selected > 0) {
    o->delete_pending = true;
    return TRUE;
  }
  erase_object(reinterpret_cast<uintptr_t>(h));
  destroy(o);
  return TRUE;
}

// Objects waiting for deselection are left out, so the count falls as soon as DeleteObject is
// called.
int gdi_object_count() {
  int n = 0;
  for (auto& [k, o] : table())
    if (!o->stock && o->sys_color < 0 && !o->delete_pending) ++n;
  return n;
}

}  // namespace win

namespace win {
HPALETTE SelectPalette(HDC dc, HPALETTE pal, BOOL) {
  return static_cast<HPALETTE>(SelectObject(dc, pal));
}
UINT RealizePalette(HDC) { return 0; }
UINT GetSystemPaletteEntries(HDC, UINT start, UINT n, PALETTEENTRY* out) {
  if (!out) return 256;
  for (UINT i = 0; i < n; ++i) {
    UINT k = start + i;
    // The index is read as three bits of red, three of green and two of blue, each stretched to
    // 0..255: 0xE0 gives pure red, and 36 gives 36, 36, 0.
    out[i] = PALETTEENTRY{static_cast<BYTE>(((k >> 5) & 7) * 255 / 7), static_cast<BYTE>(((k >> 2) & 7) * 255 / 7),
                          static_cast<BYTE>((k & 3) * 255 / 3), 0};
  }
  return n;
}
}  // namespace win
