/*
** Icons and cursors: ARGB images with a hot spot in a table of their own.
** CreateIconIndirect combines a colour bitmap with an AND mask (mask white =
** transparent) or takes a 32-bit colour bitmap's alpha when there is no
** mask; DrawIcon paints with alpha.
**
** The .ico reader (CreateIconFromIcoData, ExtractIconA) takes the bytes of
** an icon file: a directory of images, each a device-independent bitmap of
** 1, 4, 8, 24 or 32 bits per pixel with twice its height (the colour rows,
** then the 1-bit AND mask), or a PNG stream. Every size and offset is
** checked against the data before it is used; an image that does not fit
** its data, or is larger than 1024 pixels either way, is refused (null),
** never read past.
*/
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel.h"

#include "platform/gdi/gdi_internal.h"

namespace win {
namespace gdi {

namespace {
// The table entry owns one reference to argb, which DestroyIcon drops. Copying an Icon copies just
// the pointer, so a second stored copy would need a reference of its own.
struct Icon {
  cairo_surface_t* argb = nullptr;
  int hx = 0, hy = 0;
  bool is_icon = true;
  std::string shape;
};
// Handles are looked up here by value and not dereferenced, so a null, stale or foreign handle
// simply misses the map.
std::map<uintptr_t, Icon>& icons() {
  static auto* m = new std::map<uintptr_t, Icon>; /* never destroyed, as the object table */
  return *m;
}
// The counter is stepped by 4 before use, so the first handle is 0x5000004. It does not go back
// when an icon is destroyed, so an old handle does not come to name a newer icon.
uintptr_t next_icon = 0x5000000;
}  // namespace

// Takes over the caller's reference to argb: none is added here, so the caller must not destroy
// the surface afterwards. A null shape is stored as an empty string.
HICON make_icon(cairo_surface_t* argb, int hot_x, int hot_y, bool is_icon, const char* shape) {
  next_icon += 4;
  Icon ic;
  ic.argb = argb;
  ic.hx = hot_x;
  ic.hy = hot_y;
  ic.is_icon = is_icon;
  ic.shape = shape ? shape : "";
  icons()[next_icon] = ic;
  return reinterpret_cast<HICON>(next_icon);
}

// The surface is lent, not referenced: it stays valid until DestroyIcon. For an unknown handle the
// result is null and the hot spot outputs are left unwritten.
cairo_surface_t* icon_surface(HICON h, int* hot_x, int* hot_y) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  if (it == icons().end()) return nullptr;
  if (hot_x) *hot_x = it->second.hx;
  if (hot_y) *hot_y = it->second.hy;
  return it->second.argb;
}

// The pointer leads into the table entry, so it goes stale when the icon is destroyed or
// icon_share replaces the name.
const char* icon_shape(HICON h) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  return it == icons().end() ? "" : it->second.shape.c_str();
}

bool icon_valid(HICON h) { return icons().count(reinterpret_cast<uintptr_t>(h)) != 0; }

// Names without the leading star are ignored, because DestroyIcon recognises a shared icon by that
// first character.
void icon_share(HICON h, const char* shape) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  if (it != icons().end() && shape && shape[0] == '*') it->second.shape = shape;
}

}  // namespace gdi

using namespace gdi;

// The pixels are copied into a new surface, so both bitmaps remain the caller's and may be deleted
// once this returns.
HICON CreateIconIndirect(ICONINFO* ii) {
  if (!ii || !ii->hbmColor) return nullptr;
  Object* color = obj(ii->hbmColor, K_BITMAP);
  Object* mask = obj(ii->hbmMask, K_BITMAP);
  if (!color) return nullptr;
  int w = cairo_image_surface_get_width(color->surface), h = cairo_image_surface_get_height(color->surface);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Pending Cairo drawing must reach the image memory before the pixels are read directly.
  cairo_surface_flush(color->surface);
  if (mask) cairo_surface_flush(mask->surface);
  auto* op = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
  // Cairo gives strides in bytes; the loops index 32-bit words, hence the division by 4.
  int os = cairo_image_surface_get_stride(out) / 4;
  auto* cp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(color->surface));
  int cs = cairo_image_surface_get_stride(color->surface) / 4;
  uint32_t* mp = mask ? reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mask->surface)) : nullptr;
  int ms = mask ? cairo_image_surface_get_stride(mask->surface) / 4 : 0;
  int mw = mask ? cairo_image_surface_get_width(mask->surface) : 0;
  int mh = mask ? cairo_image_surface_get_height(mask->surface) : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = cp[y * cs + x] & 0xFFFFFF;
      // A mask pixel that is not black means transparent. Pixels beyond a smaller mask stay
      // opaque: with a 16x16 mask on a 32x32 colour bitmap, (20, 5) is kept.
      bool transparent = mp && x < mw && y < mh && (mp[y * ms + x] & 0xFFFFFF);
      // Both results are valid premultiplied values: alpha 0 needs colour 0, and alpha 255 leaves
      // the colour unscaled.
      op[y * os + x] = transparent ? 0 : (0xFF000000u | c);
    }
  cairo_surface_mark_dirty(out);
  return make_icon(out, static_cast<int>(ii->xHotspot), static_cast<int>(ii->yHotspot), ii->fIcon, "");
}

// Splits the icon into a new colour bitmap and a new mask, both handed to the caller to delete.
// The arguments are checked before the bitmaps are made, so a failed call leaves nothing behind;
// hx and hy are set only when the handle was found.
BOOL GetIconInfo(HICON h, ICONINFO* out) {
  int hx, hy;
  cairo_surface_t* s = icon_surface(h, &hx, &hy);
  if (!s || !out) return FALSE;
  int w = cairo_image_surface_get_width(s), hh = cairo_image_surface_get_height(s);
  HBITMAP color = make_bitmap(w, hh, 32), mask = make_bitmap(w, hh, 1);
  cairo_surface_flush(s);
  auto* sp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  int ss = cairo_image_surface_get_stride(s) / 4;
  PixelView cv, mv;
  bitmap_pixels(color, &cv);
  bitmap_pixels(mask, &mv);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = sp[y * ss + x];
      // A 1-bit mask cannot hold partial alpha, so it is cut at half: 127 becomes transparent
      // (mask white, colour black), 128 opaque (mask black).
      bool opaque = (v >> 24) >= 128;
      cv.pixels[y * cv.stride / 4 + x] = opaque ? (v & 0xFFFFFF) : 0;
      mv.pixels[y * mv.stride / 4 + x] = opaque ? 0 : 0xFFFFFF;
    }
  // The pixels were written behind Cairo's back; without this it could go on using cached
  // contents.
  cairo_surface_mark_dirty(bitmap_surface(color));
  cairo_surface_mark_dirty(bitmap_surface(mask));
  *out = ICONINFO{icons()[reinterpret_cast<uintptr_t>(h)].is_icon, static_cast<DWORD>(hx),
                  static_cast<DWORD>(hy), mask, color};
  return TRUE;
}

BOOL DestroyIcon(HICON h) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  if (it == icons().end()) return FALSE;
  if (!it->second.shape.empty() && it->second.shape[0] == '*') return TRUE; /* shared system shape */
  // The surface is released before the erase, which invalidates the iterator that leads to it.
  if (it->second.argb) cairo_surface_destroy(it->second.argb);
  icons().erase(it);
  return TRUE;
}

// A width or height of zero or less means the icon's own size. The frame step and the brush are
// ignored.
BOOL DrawIconEx(HDC h, int x, int y, HICON icon, int w, int hh, UINT, HBRUSH, UINT flags) {
  DC* d = dc_of(h);
  cairo_surface_t* s = icon_surface(icon, nullptr, nullptr);
  if (!d || !s) return FALSE;
  int iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
  if (w <= 0) w = iw;
  if (hh <= 0) hh = ih;
  POINT p = to_surface(d, x, y);
  cairo_t* cr = begin_cairo(d);
  // No context means nothing is visible, which counts as success.
  if (!cr) return TRUE;
  // The move comes before the scaling so that p stays in surface pixels. The other way round, a
  // 16-pixel icon drawn 32 wide at x = 10 would land at 20.
  cairo_translate(cr, p.x, p.y);
  cairo_scale(cr, static_cast<double>(w) / iw, static_cast<double>(hh) / ih);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source.
  // Nearest keeps hard pixel edges when the icon is stretched.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  if (flags == DI_MASK) cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  touched(d, RECT{p.x, p.y, p.x + w, p.y + hh});
  return TRUE;
}

BOOL DrawIcon(HDC h, int x, int y, HICON icon) { return DrawIconEx(h, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

/* ---------------------------------------------------------------- .ico files */

namespace {

// Reading byte by byte works at any alignment and on any host byte order. Neither reader checks
// bounds; callers do so first.
uint32_t le16(const unsigned char* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before the shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

/* Reads a PNG image from memory with Cairo. */
struct PngSource {
  const unsigned char* p;
  size_t left;
};
// Gives the whole request or nothing. A truncated stream thus ends in a read error, which Cairo
// turns into an error surface and decode_image into null.
cairo_status_t png_read(void* closure, unsigned char* out, unsigned int n) {
  auto* s = static_cast<PngSource*>(closure);
  if (n > s->left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, s->p, n);
  s->p += n;
  s->left -= n;
  return CAIRO_STATUS_SUCCESS;
}

/* One image of an icon file as a premultiplied ARGB surface, or null. */
cairo_surface_t* decode_image(const unsigned char* d, size_t n) {
  // The bytes themselves tell PNG from bitmap, as the directory entry has no field for it.
  if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) {
    /* The size in the image header (big-endian, after the signature and
    ** the chunk's length and type) is checked first, with the limits of
    ** the bitmap images: a few bytes must not make the decoder allocate a
    ** picture of gigabytes. */
    if (n < 24) return nullptr;
    const auto be32 = [](const unsigned char* p) {
      return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
             (static_cast<uint32_t>(p[2]) << 8) | p[3];
    };
    const uint32_t pw = be32(d + 16), ph = be32(d + 20);
    if (pw == 0 || pw > 1024 || ph == 0 || ph > 1024) return nullptr;
    PngSource src{d, n};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(png_read, &src);
    // Cairo reports failure through a surface in an error state, not a null pointer, and that
    // surface is destroyed too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return s;
    /* Other formats are copied into ARGB. */
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Other functions here read icon pixels as 32-bit ARGB words, so the format must be the same
    // for all icons. A picture without alpha comes out opaque.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
  }
  if (n < 40) return nullptr;
  const uint32_t hsize = le32(d);
  // The header's own size also says where the palette starts, so it must lie within the data.
  if (hsize < 40 || hsize > n) return nullptr;
  const int32_t w = static_cast<int32_t>(le32(d + 4));
  // Read as signed so that a negative height fails the range check. A 32x32 image stores 64 here.
  const int32_t h2 = static_cast<int32_t>(le32(d + 8));
  const uint32_t bpp = le16(d + 14);
  const uint32_t compression = le32(d + 16);
  uint32_t colours = le32(d + 32);
  /* The height counts the colour rows and the mask rows. */
  if (w <= 0 || w > 1024 || h2 <= 0 || h2 > 2048 || compression != 0) return nullptr;
  // A stored height of 1 gives no colour row and is refused next.
  const int h = h2 / 2;
  if (h <= 0) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  if (bpp <= 8) {
    // Zero means the full palette, and larger counts are cut to it: at 4 bits both 0 and 20 become
    // 16.
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
  } else {
    colours = 0;
  }
  const size_t pal_off = hsize;
  const size_t pal_size = static_cast<size_t>(colours) * 4;
  // Rows are padded to whole 32-bit words. For w = 17 at 4 bits, 68 bits need 3 words, so 12
  // bytes; the mask row needs 1 word, 4 bytes.
  const size_t row = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  const size_t mask_row = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const size_t bits_off = pal_off + pal_size;
  const size_t mask_off = bits_off + row * static_cast<size_t>(h);
  if (bits_off > n || mask_off > n) return nullptr;
  /* The AND mask may be missing in 32-bit images (their alpha decides). */
  const bool has_mask = mask_off + mask_row * static_cast<size_t>(h) <= n;
  if (!has_mask && bpp != 32) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  bool any_alpha = false;
  // A 32-bit image whose alpha bytes are all zero is taken to carry no alpha; otherwise it would
  // be wholly invisible. Its pixels then start opaque and the mask, if present, decides.
  if (bpp == 32) {
    for (int y = 0; y < h && !any_alpha; ++y) {
      const unsigned char* r = d + bits_off + row * static_cast<size_t>(y);
      for (int x = 0; x < w; ++x) {
        if (r[4 * x + 3] != 0) {
          any_alpha = true;
          break;
        }
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    /* Rows are stored bottom-up. */
    const unsigned char* r = d + bits_off + row * static_cast<size_t>(h - 1 - y);
    // The mask is stored bottom-up like the colours, so both pointers use the same flipped row:
    // for h = 32, output row 0 reads stored row 31.
    const unsigned char* m = has_mask ? d + mask_off + mask_row * static_cast<size_t>(h - 1 - y) : nullptr;
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = 0, a = 255;
      if (bpp <= 8) {
        uint32_t idx;
        if (bpp == 8) {
          idx = r[x];
        } else if (bpp == 4) {
          // The high half of the byte is the left pixel: 0x3A gives 3 for even x and 10 for odd x.
          idx = (r[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
        } else {
          // The top bit is the leftmost pixel.
          idx = (r[x / 8] >> (7 - (x & 7))) & 1;
        }
        // A shortened palette may have fewer entries than the index can name. Such pixels stay
        // black instead of taking colours from the bytes after the palette.
        if (idx < colours) {
          const unsigned char* q = d + pal_off + 4 * idx;
          rgb = (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
        }
      } else if (bpp == 24) {
        const unsigned char* q = r + 3 * x;
        rgb = (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
      } else {
        const unsigned char* q = r + 4 * x;
        rgb = (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
        if (any_alpha) a = q[3];
      }
      // A set mask bit means transparent, but real alpha in a 32-bit image overrides the mask.
      if (m && !(bpp == 32 && any_alpha) && ((m[x / 8] >> (7 - (x & 7))) & 1)) a = 0;
      /* Cairo keeps premultiplied colours. */
      uint32_t pr = ((rgb >> 16) & 0xFF) * a / 255, pg = ((rgb >> 8) & 0xFF) * a / 255, pb = (rgb & 0xFF) * a / 255;
      // For example, red 200 with alpha 128 is stored as 200 * 128 / 255 = 100.
      out[y * stride + x] = (a << 24) | (pr << 16) | (pg << 8) | pb;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

// Picks one directory entry and decodes just that one; if it fails, no other image is tried. The
// icon keeps no pointer into data, so the caller may free the bytes.
HICON CreateIconFromIcoData(const void* data, size_t size, int want_w, int want_h) {
  const auto* d = static_cast<const unsigned char*>(data);
  if (!d || size < 6 || le16(d) != 0) return nullptr;
  const uint32_t type = le16(d + 2), count = le16(d + 4);
  if ((type != 1 && type != 2) || count == 0 || 6 + 16 * static_cast<size_t>(count) > size) return nullptr;
  if (want_w <= 0) want_w = 32;
  if (want_h <= 0) want_h = 32;
  /* The best image: the wanted size with the most colours, else the one
  ** nearest to it in size. */
  long best = -1;
  // Scores can be negative, so this start value means nothing until best is set.
  long best_score = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = d + 6 + 16 * i;
    // The size is a single byte, in which 0 stands for 256.
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    // In cursor files (type 2) these bytes hold the hot spot, so the depth is estimated from the
    // colour count instead: 2 gives 1 bit, 16 gives 4.
    int bits = type == 1 ? static_cast<int>(le16(e + 6)) : 0;
    if (bits == 0 && e[2]) bits = e[2] <= 2 ? 1 : e[2] <= 16 ? 4 : 8;
    const uint32_t len = le32(e + 8), off = le32(e + 12);
    // Testing off first keeps size - off from wrapping; adding off and len could overflow 32 bits.
    // Entries that fail are skipped, not fatal.
    if (off > size || len > size - off || len == 0) continue;
    long dist = std::labs(static_cast<long>(w) - want_w) + std::labs(static_cast<long>(h) - want_h);
    // One pixel of distance outweighs the usual depths up to 32 bits. Wanting 32x32, a 4-bit 32x32
    // image scores 4 and a 32-bit 48x48 one -32 * 64 + 32 = -2016. On a tie the earlier entry
    // stays.
    long score = -dist * 64 + bits;
    if (best < 0 || score > best_score) {
      best = i;
      best_score = score;
    }
  }
  if (best < 0) return nullptr;
  // The winner's range was checked in the loop, so it can be read again without another test.
  const unsigned char* e = d + 6 + 16 * best;
  const uint32_t len = le32(e + 8), off = le32(e + 12);
  cairo_surface_t* s = decode_image(d + off, len);
  if (!s) return nullptr;
  int hx = 0, hy = 0;
  if (type == 2) {
    hx = static_cast<int>(le16(e + 4));
    hy = static_cast<int>(le16(e + 6));
  }
  return make_icon(s, hx, hy, type == 1, "");
}

// Supports index 0 alone and returns the image best matching 32x32, the size that the zeros passed
// below stand for.
HICON ExtractIconA(HINSTANCE, LPCSTR file, UINT index) {
  if (!file || !*file || index != 0) return nullptr;
  std::string path = resolve_case(file);
  std::ifstream in(native_path(path), std::ios::binary);
  if (!in) return nullptr;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Files above 16 MiB are refused. An empty file passes here and is turned down by the reader's
  // check for 6 header bytes.
  if (bytes.size() > (16u << 20)) return nullptr;
  return CreateIconFromIcoData(bytes.data(), bytes.size(), 0, 0);
}

// Reports the size of the decoded surface, which may differ from what the file's directory
// claimed. On failure out is left as it was.
BOOL GetIconSize(HICON icon, SIZE* out) {
  cairo_surface_t* s = icon_surface(icon, nullptr, nullptr);
  if (!s || !out) return FALSE;
  out->cx = cairo_image_surface_get_width(s);
  out->cy = cairo_image_surface_get_height(s);
  return TRUE;
}

}  // namespace win
