/*
** Bitmaps, device-independent bitmaps, blits and icons.
**
** Every bitmap is a Cairo image surface of 32-bit pixels; a monochrome
** bitmap holds only black and white pixels and remembers its depth of 1, so
** that blits convert the way the original platform does (mono to colour:
** black becomes the text colour, white the background colour of the target;
** colour to mono: the source context's background colour becomes white,
** everything else black). Raster operations are the 256 ternary operations
** on pattern, source and destination bits; the copy goes straight through
** Cairo.
**
** Icons and cursors are ARGB images with a hot spot, kept in their own
** table (they are no drawing objects).
*/
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/gdi_internal.h"

namespace win {
namespace gdi {

bool set_brush_source(cairo_t* cr, DC* d, HBRUSH b);

namespace {

// Buffer that CreateDIBSection hands to its caller, with the shape sync_dib needs to write the
// bitmap into it. h is a positive row count; the sign of the header's height survives in top_down.
struct DibInfo {
  void* bits = nullptr;
  int w = 0, h = 0, bpp = 32;
  bool top_down = false;
  bool owns = false;
};
// Keyed by the numeric value of the bitmap handle. The map is built on first use, so it does not
// depend on the order in which static objects are initialised.
std::map<uintptr_t, DibInfo>& dibs() {
  static std::map<uintptr_t, DibInfo> m;
  return m;
}

// Bits 16 to 23 of rop are a truth table: bit i holds the result for pattern bit (i & 4), source
// bit (i & 2) and destination bit (i & 1). The switch gives frequent tables a shortcut with the
// same result as the loop.
uint32_t rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  unsigned code = (rop >> 16) & 0xFF;
  switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0xAA: return d;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0x33: return ~s & 0xFFFFFF;
  }
  // Ors together one term for each set table entry, for all 24 colour bits at once. SRCERASE has
  // table 0x44, entries 2 and 6: source set, destination clear, pattern either way, which adds up
  // to s & ~d.
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    uint32_t pp = (i & 4) ? p : ~p, ss = (i & 2) ? s : ~s, dd = (i & 1) ? d : ~d;
    r |= pp & ss & dd;
  }
  return r & 0xFFFFFF;
}

// Compares the table entries for source 1 with those for source 0; if they agree, the source
// cannot matter. SRCCOPY (0xCC) gives 0x33 against 0x00, so it needs a source; PATCOPY (0xF0)
// gives 0x30 twice, so it does not.
bool uses_source(DWORD rop) {
  unsigned c = (rop >> 16) & 0xFF;
  return ((c >> 2) & 0x33) != (c & 0x33);
}
// The same test for the pattern, whose entries lie four bits apart: 0xF0 gives 0xF against 0x0 and
// depends on it, 0xCC gives 0xC twice and does not.
bool uses_pattern(DWORD rop) {
  unsigned c = (rop >> 16) & 0xFF;
  return ((c >> 4) & 0x0F) != (c & 0x0F);
}

// A depth of 1 comes only from a memory context whose selected bitmap is monochrome. Other
// contexts, and a memory context without a valid bitmap, count as 32.
int depth_of(DC* d) {
  if (d->kind != DC_MEMORY) return 32;
  Object* o = obj(d->st.bitmap, K_BITMAP);
  return o ? o->bpp : 32;
}

// Returns the stride in pixels, not in bytes as bitmap_pixels does, so rows are reached by y *
// stride on the uint32_t pointer. The flush completes pending Cairo drawing before direct access;
// whoever writes through the pointer must call cairo_surface_mark_dirty afterwards.
uint32_t* pixels(cairo_surface_t* s, int* stride) {
  cairo_surface_flush(s);
  *stride = cairo_image_surface_get_stride(s) / 4;
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
}

/* The pattern pixel of the context's brush at surface (x, y). */
struct PatternSampler {
  uint32_t solid = 0;
  cairo_surface_t* tile = nullptr;
  uint32_t* tp = nullptr;
  int ts = 0, tw = 0, th = 0, ox = 0, oy = 0;
  bool none = true;
  PatternSampler(DC* d) {
    Object* b = obj(d->st.brush, K_BRUSH);
    // With a null brush or no brush, tile stays null and solid stays 0, so at() yields black.
    if (!b || b->brush_style == BS_NULL) return;
    none = false;
    if (b->brush_style == BS_SOLID) {
      // A brush bound to a system colour looks it up at each blit, so it follows a change of that
      // colour. The stock DC_BRUSH takes its colour from the context instead of the object.
      COLORREF c = b->sys_color >= 0 ? sys_color(b->sys_color) : b->color;
      if (d->st.brush == GetStockObject(DC_BRUSH)) c = d->st.dcbrush;
      solid = px_of(resolve_color(c));
      return;
    }
    /* Render one tile through the common brush source. */
    tw = th = 8;
    if (b->brush_style == BS_PATTERN && b->pattern) {
      tw = cairo_image_surface_get_width(b->pattern);
      th = cairo_image_surface_get_height(b->pattern);
    }
    tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, tw, th);
    cairo_t* cr = cairo_create(tile);
    ox = d->origin.x + d->st.brushorg.x;
    oy = d->origin.y + d->st.brushorg.y;
    cairo_translate(cr, ox, oy);
    // The background colour goes down first, so that places the brush leaves transparent, such as
    // gaps between hatch lines, show it.
    set_source(cr, d->st.bk);
    cairo_paint(cr);
    set_brush_source(cr, d, d->st.brush);
    cairo_paint(cr);
    cairo_destroy(cr);
    tp = pixels(tile, &ts);
  }
  // The sampler owns the tile and tp points into it. Copying a sampler would destroy the surface
  // twice, so keep it a local object as blit_pixels does.
  ~PatternSampler() {
    if (tile) cairo_surface_destroy(tile);
  }
  uint32_t at(int x, int y) const {
    if (!tile) return solid;
    // The remainder of a negative number is negative in C++, hence the second step: 3 pixels left
    // of the origin with a tile width of 8 gives -3, then 5, then 5, a valid column.
    int tx = (((x - ox) % tw) + tw) % tw, ty = (((y - oy) % th) + th) % th;
    return tp[ty * ts + tx] & 0xFFFFFF;
  }
};

/* The general blit: dst box (surface coordinates) from src pixels already
** scaled to the box size (src_img, or null without source). */
void blit_pixels(DC* dd, int x, int y, int w, int h, cairo_surface_t* src_img, int sx0, int sy0,
                 DC* sd, DWORD rop) {
  cairo_surface_t* t = target(dd);
  if (!t || cairo_surface_get_type(t) != CAIRO_SURFACE_TYPE_IMAGE) return;
  int tw = cairo_image_surface_get_width(t), th = cairo_image_surface_get_height(t);
  cairo_region_t* clip = effective_clip(dd);
  cairo_rectangle_int_t box{x, y, w, h};
  // The clip is copied because the intersections below change the region in place, and the
  // context's own clip must stay as it is. A null clip means unclipped, so the box itself is the
  // start.
  cairo_region_t* area = clip ? cairo_region_copy(clip) : cairo_region_create_rectangle(&box);
  cairo_region_intersect_rectangle(area, &box);
  cairo_rectangle_int_t bounds{0, 0, tw, th};
  // Cutting the area to the surface is what keeps the row and column indexes below inside the
  // pixel memory, even for a box with negative coordinates.
  cairo_region_intersect_rectangle(area, &bounds);
  int dstride, sstride = 0;
  uint32_t* dp = pixels(t, &dstride);
  uint32_t* sp = src_img ? pixels(src_img, &sstride) : nullptr;
  int sw = src_img ? cairo_image_surface_get_width(src_img) : 0;
  int sh = src_img ? cairo_image_surface_get_height(src_img) : 0;
  bool src_mono = sd && depth_of(sd) == 1;
  bool dst_mono = depth_of(dd) == 1;
  // Colours for the mono conversions: text and background colour of the target when a mono source
  // meets a colour target, background colour of the source context in the other direction.
  uint32_t fg = px_of(resolve_color(dd->st.text)), bg = px_of(resolve_color(dd->st.bk));
  uint32_t src_bk = sd ? px_of(resolve_color(sd->st.bk)) : 0xFFFFFF;
  PatternSampler pat(dd);
  bool need_p = uses_pattern(rop);
  int n = cairo_region_num_rectangles(area);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(area, i, &c);
    for (int yy = c.y; yy < c.y + c.height; ++yy) {
      // Pixels are combined in place, so the source image must not be the target surface: an
      // overlapping blit would read pixels already overwritten. StretchBlt passes a separate copy
      // for this reason.
      uint32_t* row = dp + yy * dstride;
      for (int xx = c.x; xx < c.x + c.width; ++xx) {
        uint32_t s = 0;
        if (sp) {
          int ssx = xx - x + sx0, ssy = yy - y + sy0;
          // Target pixels whose source pixel falls outside the source image are left unchanged.
          if (ssx < 0 || ssy < 0 || ssx >= sw || ssy >= sh) continue;
          // The top byte of a pixel is unused and may hold leftovers, for example from
          // SetBitmapBits, so it is masked off before any comparison or raster operation.
          s = sp[ssy * sstride + ssx] & 0xFFFFFF;
          if (src_mono && !dst_mono) s = s ? bg : fg;
          else if (!src_mono && dst_mono) s = s == src_bk ? 0xFFFFFF : 0;
        }
        uint32_t p = need_p ? pat.at(xx, yy) : 0;
        uint32_t v = rop3(rop, p, s, row[xx] & 0xFFFFFF);
        // A mono target must hold just black and white. The mean of the three channels decides:
        // 0x808080 averages 128 and becomes white, pure red averages 85 and becomes black.
        if (dst_mono) v = (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) / 3 >= 128 ? 0xFFFFFF : 0;
        row[xx] = v;
      }
    }
  }
  cairo_region_destroy(area);
  cairo_surface_mark_dirty(t);
  // Reports the whole box, not the clipped area.
  touched(dd, RECT{x, y, x + w, y + h});
}

}  // namespace

cairo_surface_t* bitmap_surface(HBITMAP h) {
  Object* o = obj(h, K_BITMAP);
  return o ? o->surface : nullptr;
}

// Sizes below 1 are raised to 1, so callers that pass a computed size of zero still get a usable
// surface. Any depth other than 1 is stored as 32, which is why the rest of the code tests just
// for bpp == 1.
HBITMAP make_bitmap(int w, int h, int bpp) {
  init_stock();
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  Object* o = new Object;
  o->kind = K_BITMAP;
  o->bpp = bpp == 1 ? 1 : 32;
  o->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (o->bpp == 1) {
    /* A new monochrome bitmap starts black. */
    cairo_t* cr = cairo_create(o->surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  return static_cast<HBITMAP>(add_object(o));
}

// Accepts a null surface, so bitmap_write_png can pass on the result of bitmap_surface for a wrong
// handle and gets false.
bool write_png(cairo_surface_t* s, const char* path) {
  if (!s || !path) return false;
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateCompatibleBitmap(HDC h, int w, int hh) {
  DC* d = dc_of(h);
  if (!d) return nullptr;
  // The depth follows the bitmap selected in the context: a memory context holding a mono bitmap
  // yields another mono bitmap, a window context a 32-bit one.
  return make_bitmap(w, hh, depth_of(d) == 1 ? 1 : 32);
}

/* Rows of a device-dependent bitmap are word aligned; mono: bit 7 leftmost, 1 = white. */
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
  if (w <= 0 || h <= 0) return nullptr;
  // Only one plane of one bit makes a mono bitmap.
  int depth = (planes * bpp) == 1 ? 1 : 32;
  HBITMAP bm = make_bitmap(w, h, depth);
  // The huge size lifts the byte limit of SetBitmapBits, so bits must hold all h rows:
  // word-aligned bit rows for mono, 4 bytes per pixel otherwise.
  if (bits) SetBitmapBits(bm, 0x7FFFFFFF, bits);
  (void)planes;
  return bm;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

LONG SetBitmapBits(HBITMAP h, DWORD size, const void* bits) {
  Object* o = obj(h, K_BITMAP);
  if (!o || !bits) return 0;
  int w = cairo_image_surface_get_width(o->surface), hh = cairo_image_surface_get_height(o->surface);
  int stride;
  uint32_t* px = pixels(o->surface, &stride);
  const auto* b = static_cast<const unsigned char*>(bits);
  DWORD used = 0;
  if (o->bpp == 1) {
    // Bytes per row, rounded up to 16 bits: a width of 17 needs 2 words, 4 bytes.
    int row = ((w + 15) / 16) * 2;
    // Copies whole rows while they fit in size; a trailing part of a row is ignored and does not
    // count in the returned byte count.
    for (int y = 0; y < hh && used + row <= size; ++y, used += row)
      for (int x = 0; x < w; ++x) px[y * stride + x] = (b[y * row + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
  } else {
    for (int y = 0; y < hh && used + 4u * w <= size; ++y, used += 4 * w)
      std::memcpy(px + y * stride, b + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  cairo_surface_mark_dirty(o->surface);
  return static_cast<LONG>(used);
}

LONG GetBitmapBits(HBITMAP h, LONG size, LPVOID out) {
  Object* o = obj(h, K_BITMAP);
  if (!o || !out) return 0;
  int w = cairo_image_surface_get_width(o->surface), hh = cairo_image_surface_get_height(o->surface);
  int stride;
  uint32_t* px = pixels(o->surface, &stride);
  auto* b = static_cast<unsigned char*>(out);
  LONG used = 0;
  if (o->bpp == 1) {
    int row = ((w + 15) / 16) * 2;
    for (int y = 0; y < hh && used + row <= size; ++y, used += row) {
      // The row is cleared first because the loop below just sets bits for white pixels; this also
      // leaves the padding bits zero.
      std::memset(b + y * row, 0, row);
      for (int x = 0; x < w; ++x)
        if (px[y * stride + x] & 0xFFFFFF) b[y * row + x / 8] |= 0x80 >> (x % 8);
    }
  } else {
    for (int y = 0; y < hh && used + 4 * w <= size; ++y, used += 4 * w)
      std::memcpy(b + static_cast<size_t>(y) * w * 4, px + y * stride, static_cast<size_t>(w) * 4);
  }
  return used;
}

BOOL GetBitmapDimensionEx(HBITMAP h, SIZE* out) {
  if (!obj(h, K_BITMAP) || !out) return FALSE;
  *out = SIZE{0, 0};
  return TRUE;
}

/* ---------------------------------------------------------------- DIBs */

static int dib_stride(int w, int bpp) { return ((w * bpp + 31) / 32) * 4; }

static bool dib_color(const BITMAPINFO* bmi, int index, uint32_t* out) {
  // A used-colour count of 0 stands for the full table of the depth, such as 16 entries at 4 bits.
  // An index past the table returns false and leaves *out alone, so callers start from 0 and get
  // black.
  int n = bmi->bmiHeader.biClrUsed ? static_cast<int>(bmi->bmiHeader.biClrUsed) : (1 << bmi->bmiHeader.biBitCount);
  if (index >= n) return false;
  const RGBQUAD& q = bmi->bmiColors[index];
  *out = (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
  return true;
}

/* Reads DIB rows into a surface of the same size (rows start..start+lines). */
static int dib_to_surface(cairo_surface_t* s, UINT start, UINT lines, const void* bits,
                          const BITMAPINFO* bmi) {
  const BITMAPINFOHEADER& bh = bmi->bmiHeader;
  // Run-length encoded data is refused, since the row addressing below relies on rows of fixed
  // length.
  if (bh.biCompression != BI_RGB && bh.biCompression != BI_BITFIELDS) return 0;
  int w = bh.biWidth, h = std::abs(bh.biHeight), bpp = bh.biBitCount;
  if (w <= 0 || h <= 0) return 0;
  bool top_down = bh.biHeight < 0;
  // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, rounded up to 128, so 16 bytes.
  int stride = dib_stride(w, bpp);
  int sstride;
  uint32_t* px = pixels(s, &sstride);
  int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  const auto* b = static_cast<const unsigned char*>(bits);
  uint32_t pal8[256] = {};
  if (bpp == 8) {
    for (int i = 0; i < 256; ++i) dib_color(bmi, i, &pal8[i]);
  }
  int done = 0;
  for (UINT k = 0; k < lines; ++k) {
    // k counts rows in the buffer and dib_row rows in the image, so bits begins with row start. In
    // a bottom-up image 10 rows high with start 2, the first buffer row lands on surface row 7.
    int dib_row = static_cast<int>(start + k);  /* counted from the bottom for bottom-up */
    if (dib_row >= h) break;
    int y = top_down ? dib_row : h - 1 - dib_row;
    if (y >= sh) continue;
    const unsigned char* row = b + static_cast<size_t>(k) * stride;
    uint32_t* out = px + static_cast<size_t>(y) * sstride;
    const int n = std::min(w, sw);
    if (bpp == 24) {
      /* The common depths of pictures in one tight loop each. */
      /* Blue, green, red bytes read four at a time are the pixel 0x00RRGGBB
      ** with the next pixel's blue on top; the last pixel byte by byte. */
      int x = 0;
      for (; x + 1 < n; ++x, row += 3) {
        uint32_t v;
        std::memcpy(&v, row, 4);
        out[x] = v & 0xFFFFFF;
      }
      // Here row already points at the last pixel. A four-byte read would take one byte beyond it,
      // and with 4 pixels (12 bytes, no padding) that byte lies outside the row.
      if (x < n) out[x] = (row[2] << 16) | (row[1] << 8) | row[0];
      ++done;
      continue;
    }
    // The shortcut is limited to RGB24 surfaces; 8-bit images for other formats take the general
    // loop. pal8 starts zeroed, so indexes beyond the colour table come out black.
    if (bpp == 8 && cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) {
      for (int x = 0; x < n; ++x) out[x] = pal8[row[x]] & 0xFFFFFF;
      ++done;
      continue;
    }
    for (int x = 0; x < w && x < sw; ++x) {
      uint32_t v = 0;
      switch (bpp) {
        case 1: dib_color(bmi, (row[x / 8] >> (7 - x % 8)) & 1, &v); break;
        case 4: dib_color(bmi, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF, &v); break;
        case 8: dib_color(bmi, row[x], &v); break;
        case 16: {
          unsigned p = row[2 * x] | (row[2 * x + 1] << 8);
          // Five bits per channel, red highest, stretched to 0..255: 31 gives 255 and 16 gives
          // 131.
          v = (((p >> 10) & 31) * 255 / 31) << 16 | (((p >> 5) & 31) * 255 / 31) << 8 | ((p & 31) * 255 / 31);
          break;
        }
        case 24: v = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x]; break;
        case 32: v = (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x] | (row[4 * x + 3] << 24); break;
        // An unsupported depth ends at the first pixel, before anything was written, so the result
        // is 0 rows.
        default: return done;
      }
      // Surfaces with alpha keep the fourth byte of 32-bit pixels; for RGB24 the unused byte is
      // held at zero.
      if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) v &= 0xFFFFFF;
      px[y * sstride + x] = v;
    }
    ++done;
  }
  cairo_surface_mark_dirty(s);
  return done;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT, void** bits, void*, DWORD) {
  if (!bmi) return nullptr;
  const BITMAPINFOHEADER& bh = bmi->bmiHeader;
  int w = bh.biWidth, h = std::abs(bh.biHeight);
  // Other depths are refused. sync_dib relies on this, as its header has no room for a colour
  // table.
  if (w <= 0 || h <= 0 || (bh.biBitCount != 24 && bh.biBitCount != 32)) return nullptr;
  HBITMAP bm = make_bitmap(w, h, 32);
  size_t size = static_cast<size_t>(dib_stride(w, bh.biBitCount)) * h;
  DibInfo info;
  // The caller's buffer is zeroed memory separate from the Cairo surface. What is drawn on the
  // bitmap appears in it after sync_dib or GdiFlush.
  info.bits = std::calloc(1, size);
  info.w = w;
  info.h = h;
  info.bpp = bh.biBitCount;
  info.top_down = bh.biHeight < 0;
  info.owns = true;
  dibs()[reinterpret_cast<uintptr_t>(bm)] = info;
  if (bits) *bits = info.bits;
  return bm;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage) {
  if (!header) return nullptr;
  // Size and depth come from header, while the layout of the bits is read from bmi; without
  // CBM_INIT the bitmap is created without reading bits.
  HBITMAP bm = make_bitmap(header->biWidth, std::abs(header->biHeight), header->biBitCount == 1 ? 1 : 32);
  if ((init & CBM_INIT) && bits && bmi)
    SetDIBits(dc, bm, 0, static_cast<UINT>(std::abs(header->biHeight)), bits, bmi, usage);
  return bm;
}

int SetDIBits(HDC, HBITMAP bm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT) {
  cairo_surface_t* s = bitmap_surface(bm);
  if (!s || !bits || !bmi) return 0;
  return dib_to_surface(s, start, lines, bits, bmi);
}

int GetDIBits(HDC, HBITMAP bm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT) {
  Object* o = obj(bm, K_BITMAP);
  if (!o || !bmi) return 0;
  BITMAPINFOHEADER& bh = bmi->bmiHeader;
  int w = cairo_image_surface_get_width(o->surface), h = cairo_image_surface_get_height(o->surface);
  // A query without a buffer. A bit count of 0 asks for the bitmap's own format; with any other
  // count just the image size is computed for that depth. The height is returned as the row count.
  if (!bits) {
    if (bh.biBitCount == 0) {
      bh.biWidth = w;
      bh.biHeight = h;
      bh.biPlanes = 1;
      bh.biBitCount = static_cast<WORD>(o->bpp == 1 ? 1 : 32);
      bh.biCompression = BI_RGB;
    }
    bh.biSizeImage = static_cast<DWORD>(dib_stride(w, bh.biBitCount ? bh.biBitCount : 32) * h);
    return h;
  }
  int bpp = bh.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return 0;
  bool top_down = bh.biHeight < 0;
  int stride = dib_stride(w, bpp);
  int sstride;
  uint32_t* px = pixels(o->surface, &sstride);
  auto* b = static_cast<unsigned char*>(bits);
  /* Palettes for the small depths: black/white, the 16 standard colours, a 3-3-2 cube. */
  int ncol = bpp <= 8 ? (1 << bpp) : 0;
  std::vector<uint32_t> pal(ncol);
  for (int i = 0; i < ncol; ++i) {
    if (bpp == 1) pal[i] = i ? 0xFFFFFF : 0;
    else if (bpp == 4) pal[i] = px_of(resolve_color(PALETTEINDEX(i)));
    else pal[i] = ((i >> 5) * 255 / 7) << 16 | (((i >> 2) & 7) * 255 / 7) << 8 | ((i & 3) * 255 / 3);
    bmi->bmiColors[i] = RGBQUAD{static_cast<BYTE>(pal[i] & 0xFF), static_cast<BYTE>((pal[i] >> 8) & 0xFF),
                                static_cast<BYTE>((pal[i] >> 16) & 0xFF), 0};
  }
  // Index of the palette colour with the smallest squared distance in red, green and blue; on a
  // tie the lower index stays.
  auto nearest = [&](uint32_t v) {
    int best = 0;
    long bd = 1L << 40;
    for (int i = 0; i < ncol; ++i) {
      long dr = static_cast<long>((v >> 16) & 0xFF) - ((pal[i] >> 16) & 0xFF);
      long dg = static_cast<long>((v >> 8) & 0xFF) - ((pal[i] >> 8) & 0xFF);
      long db = static_cast<long>(v & 0xFF) - (pal[i] & 0xFF);
      long dd = dr * dr + dg * dg + db * db;
      if (dd < bd) {
        bd = dd;
        best = i;
      }
    }
    return best;
  };
  int done = 0;
  for (UINT k = 0; k < lines; ++k) {
    int dib_row = static_cast<int>(start + k);
    if (dib_row >= h) break;
    int y = top_down ? dib_row : h - 1 - dib_row;
    unsigned char* row = b + static_cast<size_t>(k) * stride;
    // Clearing the row zeroes its padding and is needed for depths 1 and 4, whose pixels are or-ed
    // into shared bytes.
    std::memset(row, 0, stride);
    for (int x = 0; x < w; ++x) {
      uint32_t v = px[y * sstride + x] & 0xFFFFFF;
      switch (bpp) {
        case 1: if (nearest(v)) row[x / 8] |= 0x80 >> (x % 8); break;
        case 4: row[x / 2] |= nearest(v) << (x % 2 ? 0 : 4); break;
        case 8: row[x] = static_cast<unsigned char>(nearest(v)); break;
        case 24:
          row[3 * x] = v & 0xFF;
          row[3 * x + 1] = (v >> 8) & 0xFF;
          row[3 * x + 2] = (v >> 16) & 0xFF;
          break;
        case 32:
          row[4 * x] = v & 0xFF;
          row[4 * x + 1] = (v >> 8) & 0xFF;
          row[4 * x + 2] = (v >> 16) & 0xFF;
          row[4 * x + 3] = 0;
          break;
      }
    }
    ++done;
  }
  // The size covers the whole image, even when fewer rows were asked for.
  bh.biSizeImage = static_cast<DWORD>(stride * h);
  return done;
}

int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  if (!bmi || !bits) return 0;
  int bw = bmi->bmiHeader.biWidth, bhh = std::abs(bmi->bmiHeader.biHeight);
  HBITMAP tmp = make_bitmap(bw, bhh, 32);
  SetDIBits(dc, tmp, 0, static_cast<UINT>(bhh), bits, bmi, usage);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, tmp);
  /* DIB source rectangles count rows from the bottom for bottom-up DIBs. */
  int top = bmi->bmiHeader.biHeight > 0 ? bhh - sy - sh : sy;
  // top is the source rectangle counted from the upper edge, as the temporary bitmap is stored: 10
  // rows bottom-up with sy 2 and sh 3 give 10 - 2 - 3 = 5.
  StretchBlt(dc, x, y, w, h, mem, sx, top, sw, sh, rop);
  // The order matters: DeleteObject keeps a bitmap that is still selected, so the old one goes
  // back before the temporary one is deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(tmp);
  return sh;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  if (!bmi || !bits) return 0;
  (void)start;
  return StretchDIBits(dc, x, y, static_cast<int>(w), static_cast<int>(h), sx, sy, static_cast<int>(w),
                       static_cast<int>(h), bits, bmi, usage, SRCCOPY) ? static_cast<int>(lines) : 0;
}

// Copies the surface into the section's buffer, in the row order the section was created with.
// Handles without an entry are ignored. Depths are 24 or 32 here, so GetDIBits writes no colour
// table into the one-entry BITMAPINFO.
void sync_dib(HBITMAP bm) {
  auto it = dibs().find(reinterpret_cast<uintptr_t>(bm));
  if (it == dibs().end()) return;
  DibInfo& di = it->second;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = di.w;
  bmi.bmiHeader.biHeight = di.top_down ? -di.h : di.h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = static_cast<WORD>(di.bpp);
  GetDIBits(nullptr, bm, 0, static_cast<UINT>(di.h), di.bits, &bmi, DIB_RGB_COLORS);
}

BOOL GdiFlush() {
  for (auto& [h, di] : dibs()) sync_dib(reinterpret_cast<HBITMAP>(h));
  return TRUE;
}

/* ---------------------------------------------------------------- blits */

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop) {
  DC* dd = dc_of(dst);
  if (!dd) return FALSE;
  // Both corners are converted, so a negative size or a mapping mode with a reversed axis shows up
  // as b before a. In plain pixel units, x 100 with w -20 becomes a box from 80, 20 wide,
  // mirrored.
  POINT a = to_surface(dd, x, y), b = to_surface(dd, x + w, y + h);
  int dx0 = std::min(a.x, b.x), dy0 = std::min(a.y, b.y);
  int dw = std::abs(b.x - a.x), dh = std::abs(b.y - a.y);
  bool flip_x = (b.x < a.x), flip_y = (b.y < a.y);
  if (dw == 0 || dh == 0) return TRUE;
  // Decided before src is looked at, so operations without a source work with a null context;
  // PatBlt depends on this.
  if (!uses_source(rop)) {
    blit_pixels(dd, dx0, dy0, dw, dh, nullptr, 0, 0, nullptr, rop);
    return TRUE;
  }
  DC* sd = dc_of(src);
  if (!sd) return FALSE;
  cairo_surface_t* ss = target(sd);
  if (!ss || cairo_surface_get_type(ss) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  POINT sa = to_surface(sd, sx, sy), sb = to_surface(sd, sx + sw, sy + sh);
  int sx0 = std::min(sa.x, sb.x), sy0 = std::min(sa.y, sb.y);
  int ssw = std::abs(sb.x - sa.x), ssh = std::abs(sb.y - sa.y);
  if (ssw == 0 || ssh == 0) return TRUE;
  // A mirrored source toggles the flag, so mirroring on both sides cancels out.
  if (sb.x < sa.x) flip_x = !flip_x;
  if (sb.y < sa.y) flip_y = !flip_y;
  /* Source pixels to the target box (nearest neighbour, as COLORONCOLOR). */
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  // Cairo applies the last added step first: move the source corner to 0, scale, then shift back a
  // mirrored image. With source 5..15 onto 20 mirrored pixels, x 5 maps to 20 and x 15 to 0.
  cairo_matrix_translate(&m, flip_x ? dw : 0, flip_y ? dh : 0);
  cairo_matrix_scale(&m, (flip_x ? -1.0 : 1.0) * dw / ssw, (flip_y ? -1.0 : 1.0) * dh / ssh);
  cairo_matrix_translate(&m, -sx0, -sy0);
  // Takes over the context and destroys it, so a caller must not use or destroy cr afterwards.
  auto scaled = [&](cairo_t* cr) {
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, ss, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, sx0, sy0, ssw, ssh);
    cairo_fill(cr);
    cairo_destroy(cr);
  };
  // Different depths need the mono conversion of blit_pixels, so even SRCCOPY is not simple
  // between them.
  bool simple = rop == SRCCOPY && depth_of(sd) == depth_of(dd);
  if (simple && ss != target(dd)) {
    /* A plain copy between two surfaces goes straight onto the target,
    ** which it changes only inside the target box. */
    const RECT kasten{dx0, dy0, dx0 + dw, dy0 + dh};
    // An unscaled, unmirrored copy first tries copy_pixels; when that returns false, the Cairo
    // path below does the work.
    if (dw == ssw && dh == ssh && !flip_x && !flip_y && copy_pixels(dd, dx0, dy0, dw, dh, ss, sx0, sy0)) {
      touched(dd, kasten);
      return TRUE;
    }
    if (cairo_t* c2 = begin_cairo(dd, &kasten)) {
      cairo_translate(c2, dx0, dy0);
      scaled(c2);
      touched(dd, RECT{dx0, dy0, dx0 + dw, dy0 + dh});
    }
    return TRUE;
  }
  /* Otherwise through a copy of the source at the target size (the source
  ** may be the target itself, or the raster operation needs its pixels). */
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dw, dh);
  cairo_t* cr = cairo_create(img);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  scaled(cr);
  // Simple here means that source and target are the same surface. The copy in img was finished
  // before the target changes, so overlapping areas, as in scrolling, come out right.
  if (simple) {
    const RECT kasten{dx0, dy0, dx0 + dw, dy0 + dh};
    cairo_t* c2 = begin_cairo(dd, &kasten);
    if (c2) {
      cairo_set_operator(c2, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(c2, img, dx0, dy0);
      cairo_rectangle(c2, dx0, dy0, dw, dh);
      cairo_fill(c2);
      cairo_destroy(c2);
      touched(dd, RECT{dx0, dy0, dx0 + dw, dy0 + dh});
    }
  } else {
    // img already has the size of the box, so its origin is 0, 0; sd is passed along for its depth
    // and background colour.
    blit_pixels(dd, dx0, dy0, dw, dh, img, 0, 0, sd, rop);
  }
  cairo_surface_destroy(img);
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
  // PATCOPY or DSTINVERT pass; SRCCOPY is refused because there is no source to read.
  if (uses_source(rop)) return FALSE;
  return StretchBlt(dc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    UINT transparent) {
  DC* dd = dc_of(dst);
  DC* sd = dc_of(src);
  if (!dd || !sd) return FALSE;
  HBITMAP tmp = make_bitmap(std::abs(w), std::abs(h), 32);
  HDC mem = CreateCompatibleDC(dst);
  HGDIOBJ old = SelectObject(mem, tmp);
  // Scaling comes before the colour test. Nearest-neighbour scaling mixes no colours, so the key
  // colour still matches exactly afterwards.
  StretchBlt(mem, 0, 0, std::abs(w), std::abs(h), src, sx, sy, sw, sh, SRCCOPY);
  cairo_surface_t* img = bitmap_surface(tmp);
  int stride;
  uint32_t* px = pixels(img, &stride);
  uint32_t key = px_of(resolve_color(transparent));
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::abs(w), std::abs(h));
  int astride;
  uint32_t* ap = pixels(argb, &astride);
  for (int yy = 0; yy < std::abs(h); ++yy)
    for (int xx = 0; xx < std::abs(w); ++xx) {
      uint32_t v = px[yy * stride + xx] & 0xFFFFFF;
      // ARGB32 pixels are premultiplied, so a left-out pixel must be 0 in all four bytes; the
      // others get full alpha.
      ap[yy * astride + xx] = v == key ? 0 : (0xFF000000u | v);
    }
  cairo_surface_mark_dirty(argb);
  POINT p = to_surface(dd, x, y);
  cairo_t* cr = begin_cairo(dd);
  if (cr) {
    cairo_set_source_surface(cr, argb, p.x, p.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    touched(dd, RECT{p.x, p.y, p.x + std::abs(w), p.y + std::abs(h)});
  }
  cairo_surface_destroy(argb);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(tmp);
  return TRUE;
}

BOOL bitmap_pixels(HBITMAP bm, PixelView* out) {
  cairo_surface_t* s = bitmap_surface(bm);
  if (!s || !out) return FALSE;
  cairo_surface_flush(s);
  out->pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Stride in bytes, as PixelView promises. The pointer refers to the surface's own memory and
  // must not be used after the bitmap is gone.
  out->stride = cairo_image_surface_get_stride(s);
  out->width = cairo_image_surface_get_width(s);
  out->height = cairo_image_surface_get_height(s);
  return TRUE;
}

BOOL bitmap_write_png(HBITMAP bm, const char* path) { return write_png(bitmap_surface(bm), path); }

}  // namespace win
