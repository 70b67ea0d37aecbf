/*
** Fuzz target: icon files as picture objects and buttons use them. Every
** input is written as an .ico file and loaded by name as a picture record
** (the name upper-cased as programs give it, found on disk without regard
** to case), drawn at its natural size and stretched (the icon put together
** over what lies under it), and made into a bitmap of 32 x 32; nothing may
** crash, leak or read past the data.
*/
#include <cstdint>
#include <fstream>
#include <string>

#include "graphics/grafik.h"
#include "platform/kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pfad =
      win::temp_directory() + "/zolm_fuzz_icon_" + std::to_string(win::current_process_id()) + ".ico";
  {
    std::ofstream f(win::native_path(pfad), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int err = 0;
  PICREC* r = __picrec_load(-1, pfad.c_str(), &err);
  if (!r) return 0;
  win::HDC dc = win::CreateCompatibleDC(nullptr);
  win::HBITMAP ziel = win::CreateCompatibleBitmap(dc, 48, 48);
  win::HGDIOBJ alt = win::SelectObject(dc, ziel);
  __picrec_draw(1, r, dc, 1, 0, 0, 0, 0, 0);
  __picrec_draw(1, r, dc, 0, 4, 4, 40, 20, 0);
  int groesse[2];
  win::HBITMAP bm = __icon_to_bitmap(nullptr, r->icon, 0, groesse, 32, 32, &err);
  if (bm) win::DeleteObject(bm);
  win::SelectObject(dc, alt);
  win::DeleteObject(ziel);
  win::DeleteDC(dc);
  __picrec_free(r);
  return 0;
}
