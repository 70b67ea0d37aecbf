/*
** Icons and cursors: ARGB images with a hot spot in a table of their own.
** CreateIconIndirect combines a colour bitmap with an AND mask (mask white =
** transparent) or takes a 32-bit colour bitmap's alpha when there is no
** mask; DrawIcon paints with alpha.
*/
#include <map>
#include <string>

#include "platform/gdi/gdi_internal.h"

namespace win {
namespace gdi {

namespace {
struct Icon {
  cairo_surface_t* argb = nullptr;
  int hx = 0, hy = 0;
  bool is_icon = true;
  std::string shape;
};
std::map<uintptr_t, Icon>& icons() {
  static std::map<uintptr_t, Icon> m;
  return m;
}
uintptr_t next_icon = 0x5000000;
}  // namespace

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

cairo_surface_t* icon_surface(HICON h, int* hot_x, int* hot_y) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  if (it == icons().end()) return nullptr;
  if (hot_x) *hot_x = it->second.hx;
  if (hot_y) *hot_y = it->second.hy;
  return it->second.argb;
}

const char* icon_shape(HICON h) {
  auto it = icons().find(reinterpret_cast<uintptr_t>(h));
  return it == icons().end() ? "" : it->second.shape.c_str();
}

bool icon_valid(HICON h) { return icons().count(reinterpret_cast<uintptr_t>(h)) != 0; }

}  // namespace gdi

using namespace gdi;

HICON CreateIconIndirect(ICONINFO* ii) {
  if (!ii || !ii->hbmColor) return nullptr;
  Object* color = obj(ii->hbmColor, K_BITMAP);
  Object* mask = obj(ii->hbmMask, K_BITMAP);
  if (!color) return nullptr;
  int w = cairo_image_surface_get_width(color->surface), h = cairo_image_surface_get_height(color->surface);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(color->surface);
  if (mask) cairo_surface_flush(mask->surface);
  auto* op = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out));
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
      bool transparent = mp && x < mw && y < mh && (mp[y * ms + x] & 0xFFFFFF);
      op[y * os + x] = transparent ? 0 : (0xFF000000u | c);
    }
  cairo_surface_mark_dirty(out);
  return make_icon(out, static_cast<int>(ii->xHotspot), static_cast<int>(ii->yHotspot), ii->fIcon, "");
}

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
      bool opaque = (v >> 24) >= 128;
      cv.pixels[y * cv.stride / 4 + x] = opaque ? (v & 0xFFFFFF) : 0;
      mv.pixels[y * mv.stride / 4 + x] = opaque ? 0 : 0xFFFFFF;
    }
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
  if (it->second.argb) cairo_surface_destroy(it->second.argb);
  icons().erase(it);
  return TRUE;
}

BOOL DrawIconEx(HDC h, int x, int y, HICON icon, int w, int hh, UINT, HBRUSH, UINT flags) {
  DC* d = dc_of(h);
  cairo_surface_t* s = icon_surface(icon, nullptr, nullptr);
  if (!d || !s) return FALSE;
  int iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
  if (w <= 0) w = iw;
  if (hh <= 0) hh = ih;
  POINT p = to_surface(d, x, y);
  cairo_t* cr = begin_cairo(d);
  if (!cr) return TRUE;
  cairo_translate(cr, p.x, p.y);
  cairo_scale(cr, static_cast<double>(w) / iw, static_cast<double>(hh) / ih);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  if (flags == DI_MASK) cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  touched(d, RECT{p.x, p.y, p.x + w, p.y + hh});
  return TRUE;
}

BOOL DrawIcon(HDC h, int x, int y, HICON icon) { return DrawIconEx(h, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

}  // namespace win
