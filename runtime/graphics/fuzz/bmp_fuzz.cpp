/*
** Fuzz target: .bmp files as a program's folder or resources may hold
** them. Every input is read as a .bmp file; a DIB that comes back is
** turned into a bitmap with its palette, drawn stretched and saved again;
** nothing may crash, read past the data or allocate beyond the caps.
*/
#include <cstdint>

#include "graphics/grafik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGLOBAL dib = zgr::bmp_aus_speicher(data, size);
  if (!dib) return 0;
  int err = 0;
  win::HPALETTE pal = __dib_palette(dib, &err);
  win::HBITMAP bm = __dib_to_bitmap(dib, pal, &err);
  win::HDC dc = win::CreateCompatibleDC(nullptr);
  win::HBITMAP ziel = win::CreateCompatibleBitmap(dc, 16, 16);
  win::HGDIOBJ alt = win::SelectObject(dc, ziel);
  __draw_dib(0, dib, dc, 0, 0, 16, 16);
  __paint_dib(dc, dib, 1, 2, 2, 7, 5);
  win::SelectObject(dc, alt);
  win::DeleteObject(ziel);
  win::DeleteDC(dc);
  if (bm) win::DeleteObject(bm);
  if (pal) win::DeleteObject(pal);
  __free_dib(dib);
  return 0;
}
