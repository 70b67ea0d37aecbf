/*
** The icon converter of iconstrip: the first icon of an .ico file drawn at
** the top-left corner of a bitmap of a chosen size filled with a colour,
** saved as a device-independent .bmp file.
**
** Guarantees: nothing is written unless the whole bitmap was made; a size
** of 0 or less is refused before any bitmap is made (error -3, as for a
** bitmap the system cannot make), and so is a side beyond 32767 pixels;
** an existing bitmap file is replaced whole.
*/
#include "core/window.h"
#include "graphics/grafik.h"
#include "platform/kernel.h"
#include "zolm.h"

using namespace win;

extern "C" {

/* CALL __ICON_TO_BMP_FILE(icon$->P, bitmap$->P, red, green, blue, width,
** height, &error): 1 done (error 0); -1 failed, error the system's last
** error when the icon file has no icon, -1 .. -5 from making the bitmap
** (no window device context, no memory context, no bitmap, not
** selectable, icon not drawn), or the error of saving the file. Each
** colour is taken modulo 256. */
int __icon_to_bmp_file(char* icon, char* bitmap, long red, long green, long blue, long width, long height,
                       long* error) {
  long dummy = 0;
  long& err = error ? *error : dummy;
  err = 0;
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return err = -3, -1;
  HICON ic = ExtractIconA(zolm::instanz, icon, 0);
  if (!ic) {
    err = last_error();
    if (err == 0) err = -1;
    return -1;
  }
  const COLORREF fill = RGB(red & 255, green & 255, blue & 255);
  int size[2] = {0, 0}, made = 0;
  HBITMAP bm = __icon_to_bitmap(zolm::haupt_hwnd, ic, fill, size, static_cast<int>(width), static_cast<int>(height),
                                &made);
  err = made;
  DestroyIcon(ic);
  if (bm && err == 0) err = __save_bitmap(bm, nullptr, bitmap, zolm::haupt_hwnd);
  if (bm) DeleteObject(bm);
  if (!bm && err == 0) err = -3;
  return err == 0 ? 1 : -1;
}

}  // extern "C"
