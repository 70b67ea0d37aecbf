/*
** Screenshots in tests: a PNG file read into plain 0xRRGGBB pixels, and the
** share of pixels two pictures have alike inside a rectangle. Header only;
** the test that includes it links Cairo.
*/
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zolm_test {

struct Png {
  int w = 0, h = 0;
  std::vector<uint32_t> px; /* row by row, 0xRRGGBB */
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  bool operator==(const Png& o) const { return w == o.w && h == o.h && px == o.px; }
};

/* The pixels of a PNG file; an empty picture when it cannot be read. */
inline Png read_png(const std::string& path) {
  Png p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    p.px.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride);
      for (int x = 0; x < p.w; ++x) p.px[static_cast<size_t>(y) * p.w + x] = row[x] & 0xFFFFFF;
    }
  }
  cairo_surface_destroy(s);
  return p;
}

/* Share of the pixels inside the rectangle that two pictures have alike. */
inline double pixels_alike(cairo_surface_t* a, cairo_surface_t* b, int x0, int y0, int w, int h) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  auto* pa = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(a));
  auto* pb = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b));
  const int sa = cairo_image_surface_get_stride(a) / 4, sb = cairo_image_surface_get_stride(b) / 4;
  long same = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) same += (pa[y * sa + x] & 0xFFFFFF) == (pb[y * sb + x] & 0xFFFFFF);
  return static_cast<double>(same) / (static_cast<double>(w) * h);
}

}  // namespace zolm_test
