/*
** Picture records: one loaded picture as a graphic object, a control's
** state picture or a picture drawn by name uses it.
**
** A record either owns its handles or shares them with an entry of the
** picture cache: resource pictures always go into the cache, file
** pictures only while the core's caching switch is on (the animation
** slots), and every clipboard picture gets an entry of its own under
** "<CLIPBOARD>" and a running number. Releasing a shared record only
** lowers the entry's use count.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/window.h"
#include "graphics/grafik.h"

using namespace win;

namespace {

int ablage_zaehler = 0; /* clipboard pictures taken in this run */

/* A picture name as the loader and the cache compare it: trimmed, upper-
** cased, in the Windows character set, ".BMP" appended to a name without
** a dot (not to icons and not to "<CLIPBOARD>"). Empty for a blank name. */
std::string aufloesen(const char* name) {
  std::string n = name ? name : "";
  const size_t a = n.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  n = n.substr(a, n.find_last_not_of(' ') - a + 1);
  __picname_upper(n.data());
  if (n.find(".ICO") == std::string::npos && n != "<CLIPBOARD>" && n.find('.') == std::string::npos) n += ".BMP";
  return n;
}

PICCACHE_ENTRY* eintrag_von(const PICREC* r) {
  if (!r->bitmap && !r->icon && !r->palette) return nullptr;
  for (PICCACHE_ENTRY* e : piccache) {
    if (e && e->owner == zgr::instanz() && e->bitmap == r->bitmap && e->icon == r->icon && e->palette == r->palette)
      return e;
  }
  return nullptr;
}

/* Colour under an icon that is drawn stretched: the target's pixel at the
** top left, or the first visible one of the rectangle. */
COLORREF untergrund(HDC dc, int x, int y, int w, int h) {
  for (int yy = y; yy < y + std::max(1, h); ++yy) {
    for (int xx = x; xx < x + std::max(1, w); ++xx) {
      const COLORREF c = GetPixel(dc, xx, yy);
      if (c != CLR_INVALID) return c;
    }
  }
  return GetSysColor(COLOR_BTNFACE);
}

int auf_drucker(PICREC* r, HDC dc, int natural, int x, int y, int w, int h) {
  HGLOBAL dib = r->bitmap ? __bitmap_to_dib(r->bitmap, r->palette) : r->dib;
  if (!dib) return -11;
  const int ok = __paint_dib(dc, dib, !natural, x, y, w, h);
  if (dib != r->dib) __free_dib(dib);
  return ok ? 0 : -10;
}

/* The icon put together in a 32 x 32 bitmap over what lies under it. */
int icon_bild(PICREC* r, HDC dc, HDC mem, int natural, int x, int y, int w, int h, HBITMAP* bm) {
  *bm = CreateCompatibleBitmap(dc, 32, 32);
  if (!*bm) return -6;
  if (!SelectObject(mem, *bm)) return -7;
  if (natural) {
    if (!BitBlt(mem, 0, 0, 32, 32, dc, x, y, SRCCOPY)) return -13;
  } else {
    HBRUSH b = CreateSolidBrush(untergrund(dc, x, y, w, h));
    RECT q{0, 0, 32, 32};
    const int ok = FillRect(mem, &q, b);
    DeleteObject(b);
    if (!ok) return -9;
  }
  return DrawIcon(mem, 0, 0, r->icon) ? 0 : -8;
}

}  // namespace

namespace zgr {
std::string bildname(const char* name) { return aufloesen(name); }
}  // namespace zgr

extern "C" {

PICREC* __picrec_load(int type, const char* name, int* error) {
  int dummy;
  int& err = error ? *error : dummy;
  err = 0;
  std::string n = aufloesen(name);
  if (n.empty()) return err = -1, nullptr;
  auto* r = zgr::satz_neu<PICREC>();
  if (!r) return nullptr;
  if (PICCACHE_ENTRY* e = __piccache_find(n.c_str())) {
    __piccache_hold(e);
    r->name = __str_copy(n.c_str());
    r->bitmap = e->bitmap;
    r->icon = e->icon;
    r->palette = e->palette;
    r->width = e->width;
    r->height = e->height;
    return r;
  }
  int ff = 0;
  if (n.find(".ICO") != std::string::npos) {
    r->icon = __load_icon(zolm::instanz, zolm::instanz, n.data(), &ff);
    if (!r->icon) err = -1;
    r->width = type >= 0 ? 29 : 32;
    r->height = 32;
    if (n.size() >= 4 && n[3] == 'K') {
      r->width = 20;
      r->height = 18;
    }
    if (r->icon) r->palette = __system_palette(nullptr);
  } else {
    int size[2] = {0, 0}, e = 0;
    r->bitmap = __load_bitmap(zolm::instanz, zolm::instanz, n.data(), &r->palette, size, &ff, &e, &r->dib);
    if (e) err = e - 10;
    r->width = size[0];
    r->height = size[1];
  }
  if (err || (!r->bitmap && !r->icon && !r->dib)) {
    if (!err) err = -1;
    r->name = nullptr;
    __picrec_free(r);
    return nullptr;
  }
  if (n == "<CLIPBOARD>") n += std::to_string(++ablage_zaehler);
  r->name = __str_copy(n.c_str());
  if ((!ff || zgr::bildcache_fl > 0) && (r->bitmap || r->icon))
    __piccache_add(r->name, r->bitmap, r->icon, r->palette, r->width, r->height);
  return r;
}

void __picrec_set_transparent(PICREC* rec, int r, int g, int b) {
  if (!rec) return;
  if (r == -1 || g == -1 || b == -1) {
    rec->transparent = 0;
    return;
  }
  rec->transparent = 1;
  rec->transparent_colour = RGB(r, g, b);
}

void __picrec_free(PICREC* rec) {
  if (!rec) return;
  if (PICCACHE_ENTRY* e = eintrag_von(rec)) {
    if (e->use > 0) --e->use;
  } else {
    if (rec->bitmap) DeleteObject(rec->bitmap);
    if (rec->palette) DeleteObject(rec->palette);
    if (rec->icon) DestroyIcon(rec->icon);
    __free_dib(rec->dib);
  }
  std::free(rec->name);
  std::free(rec);
}

int __picrec_draw(int level, PICREC* rec, HDC dc, int natural, int x, int y, int w, int h, int device) {
  if (!rec || !dc) return -2;
  if (device && (rec->bitmap || rec->dib)) return auf_drucker(rec, dc, natural, x, y, w, h);
  if (level == 0 && !device) {
    int dx = 0, dy = 0;
    zgr::versatz(&dx, &dy);
    x -= dx;
    y -= dy;
  }
  if (rec->dib) return __draw_dib(natural, rec->dib, dc, x, y, w, h) ? -10 : 0;
  if (natural) {
    w = rec->width;
    h = rec->height;
  }
  HPALETTE alt_pal = nullptr;
  if (rec->palette) {
    alt_pal = SelectPalette(dc, rec->palette, FALSE);
    if (!alt_pal) return -5;
    if (RealizePalette(dc) == static_cast<UINT>(-1)) {
      SelectPalette(dc, alt_pal, FALSE);
      return -1;
    }
  }
  int ergebnis = 0;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP icon_bm = nullptr;
  HGDIOBJ alt_bm = nullptr;
  if (!mem) {
    ergebnis = -12;
  } else {
    if (rec->palette) {
      SelectPalette(mem, rec->palette, FALSE);
      RealizePalette(mem);
    }
    alt_bm = GetCurrentObject(mem, OBJ_BITMAP);
    if (rec->bitmap) {
      if (!SelectObject(mem, rec->bitmap)) ergebnis = -7;
    } else if (rec->icon) {
      ergebnis = icon_bild(rec, dc, mem, natural, x, y, w, h, &icon_bm);
    }
  }
  if (ergebnis == 0 && rec->bitmap && rec->transparent) {
    if (!TransparentBlt(dc, x, y, w, h, mem, 0, 0, rec->width, rec->height, rec->transparent_colour)) ergebnis = -4;
  } else if (ergebnis == 0) {
    if (natural) {
      if (!BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY)) ergebnis = -2;
    } else if (!__stretch_blt(dc, x, y, w, h, mem, 0, 0, rec->width, rec->height)) {
      ergebnis = -3;
    }
  }
  if (mem) {
    SelectObject(mem, alt_bm);
    DeleteDC(mem);
  }
  if (icon_bm) DeleteObject(icon_bm);
  if (alt_pal) {
    SelectPalette(dc, alt_pal, FALSE);
    RealizePalette(dc);
  }
  return ergebnis;
}

int __picture_size(const char* name, int* width, int* height) {
  int err = 0;
  PICREC* r = __picrec_load(-1, name, &err);
  if (!r) {
    *width = *height = 0;
    return 7500;
  }
  *width = r->width;
  *height = r->height;
  __picrec_free(r);
  return 0;
}

int __draw_picture(int level, HDC dc, char style, int x, int y, int w, int h, const char* name, int device, int r,
                   int g, int b) {
  int err = 0;
  PICREC* rec = __picrec_load(-1, name, &err);
  if (!rec) return 7500;
  __picrec_set_transparent(rec, r, g, b);
  __picrec_draw(level, rec, dc, style == 'O', x, y, w, h, device);
  __picrec_free(rec);
  return 0;
}

}  // extern "C"
