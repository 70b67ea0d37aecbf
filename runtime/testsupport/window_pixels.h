/*
** In-process window tests: the client area of a window as it stands in its
** top-level window's backing surface, as plain 0xRRGGBB pixels. Header only.
*/
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/user.h"
#include "testsupport/pictures.h"

namespace zolm_test {

/* The client pixels of w; an empty picture when its top-level window has
** no surface. */
inline Png client_pixels(win::HWND w) {
  Png b;
  win::HWND top = win::GetAncestor(w, win::GA_ROOT);
  win::PixelView v{};
  if (!win::display::window_surface(top, &v)) return b;
  win::RECT wr, cr;
  win::GetWindowRect(top, &wr);
  win::GetClientRect(w, &cr);
  win::POINT o{0, 0};
  win::ClientToScreen(w, &o);
  const int ox = o.x - wr.left, oy = o.y - wr.top;
  b.w = cr.right;
  b.h = cr.bottom;
  b.px.resize(static_cast<size_t>(b.w) * b.h);
  for (int y = 0; y < b.h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(v.pixels) +
                                                            static_cast<size_t>(oy + y) * v.stride);
    for (int x = 0; x < b.w; ++x) b.px[static_cast<size_t>(y) * b.w + x] = row[ox + x] & 0xFFFFFF;
  }
  return b;
}

}  // namespace zolm_test
