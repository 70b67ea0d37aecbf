/*
** Fuzz target: JPEG files. Every input is decoded through libjpeg (its
** error exit jumps back inside the C decoder only); a DIB that comes back
** is turned into a bitmap. Nothing may crash, hang (progressive scans are
** capped) or allocate beyond the caps.
*/
#include <cstdint>
#include <cstdio>

#include "graphics/grafik.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!f) return 0;
  char text[256];
  HGLOBAL dib = zgr::jpeg_lesen(f, text);
  std::fclose(f);
  if (!dib) return 0;
  win::HPALETTE pal = __dib_palette(dib, nullptr);
  win::HBITMAP bm = __dib_to_bitmap(dib, pal, nullptr);
  if (bm) win::DeleteObject(bm);
  if (pal) win::DeleteObject(pal);
  __free_dib(dib);
  return 0;
}
