/*
** Picture loading: a picture name becomes a device bitmap (with its
** palette and size, or the packed DIB when no bitmap could be made), an
** icon, a bitmap of an icon, or a bitmap fitted to a size.
**
** The name C:\PIC\LOGO.BMP is tried as the bitmap resource LOGO, as the
** file C:\PIC\LOGO and as the file C:\PIC\LOGO.BMP, in this order; a name
** ending in ".JPG" only as a JPEG file; "<CLIPBOARD>" takes the clipboard's
** picture. The caller's name text is cut and restored during a call and is
** byte for byte the same afterwards.
**
** A bitmap from the clipboard is always one of our own, made from the
** clipboard's bytes: the clipboard keeps its data and the cache may delete
** the bitmap it holds.
*/
#include <cstring>
#include <string>

#include "core/window.h"
#include "graphics/grafik.h"
#include "platform/clipboard.h"
#include "platform/kernel.h"

using namespace win;

namespace {

bool endet_mit(const char* s, const char* ende) {
  const size_t n = std::strlen(s), m = std::strlen(ende);
  return n >= m && std::strcmp(s + n - m, ende) == 0;
}

/* The part of a name behind its last "\" or ":". */
const char* ressourcen_name(const char* name) {
  const char* r = name;
  for (const char* p = name; *p; ++p) {
    if (*p == '\\' || *p == ':' || *p == '/') r = p + 1;
  }
  return r;
}

/* A DIB as a bitmap with its palette; the palette is handed back when
** wanted, else deleted. err: the palette's error code, or 0. */
HBITMAP dib_bitmap(HGLOBAL dib, HPALETTE* palette, int* err) {
  int e = 0;
  HPALETTE pal = __dib_palette(dib, &e);
  if (e) {
    if (err) *err = e;
    return nullptr;
  }
  HBITMAP bm = __dib_to_bitmap(dib, pal, nullptr);
  if (palette && !*palette) {
    *palette = pal;
  } else if (pal) {
    DeleteObject(pal);
  }
  return bm;
}

/* The clipboard's picture: a DIB (CF_DIB) or a bitmap (CF_BITMAP, in
** this system the same bytes), as a bitmap of our own. A metafile cannot
** be played here and is no picture. */
HBITMAP aus_ablage(HPALETTE* palette) {
  if (!OpenClipboard(nullptr)) return nullptr;
  HBITMAP bm = nullptr;
  for (unsigned format : {CF_DIB, CF_BITMAP}) {
    if (bm || !IsClipboardFormatAvailable(format)) continue;
    std::optional<std::string> daten = GetClipboardData(format);
    if (!daten || daten->empty()) continue;
    HGLOBAL kopie = zgr::block_neu(daten->size());
    if (!kopie) continue;
    std::memcpy(zgr::block_daten(kopie), daten->data(), daten->size());
    int e = 0;
    if (format == CF_DIB) {
      bm = dib_bitmap(kopie, palette, &e);
    } else {
      bm = __dib_to_bitmap(kopie, nullptr, nullptr);
    }
    __free_dib(kopie);
    if (!bm) break;
  }
  CloseClipboard();
  return bm;
}

/* A bitmap resource (the bytes of a .bmp file) by name. */
HBITMAP aus_ressource(HINSTANCE inst, const char* name, HPALETTE* palette) {
  size_t n = 0;
  const void* daten = find_resource(inst, RT_BITMAP, ressourcen_name(name), &n);
  if (!daten) return nullptr;
  HGLOBAL dib = zgr::bmp_aus_speicher(daten, n);
  if (!dib) return nullptr;
  HBITMAP bm = dib_bitmap(dib, palette, nullptr);
  __free_dib(dib);
  return bm;
}

/* A picture file: the DIB of a .bmp or JPEG file. */
HGLOBAL aus_datei(char* name, char* bmp, bool jpeg) {
  if (jpeg) {
    char text[256];
    return __read_jpeg(name, text);
  }
  HGLOBAL dib = __read_bmp_file(name);
  if (!dib && bmp) {
    *bmp = '.';
    dib = __read_bmp_file(name);
  }
  return dib;
}

/* The window's context and two compatible memory contexts with their
** bitmaps selected; everything is given back by the destructor. */
struct Speicher {
  HWND w;
  HDC dc = nullptr, a = nullptr, b = nullptr;
  HGDIOBJ alt_a = nullptr, alt_b = nullptr;
  explicit Speicher(HWND fenster) : w(fenster), dc(GetDC(fenster)) {}
  ~Speicher() {
    if (a && alt_a) SelectObject(a, alt_a);
    if (b && alt_b) SelectObject(b, alt_b);
    if (a) DeleteDC(a);
    if (b) DeleteDC(b);
    if (dc) ReleaseDC(w, dc);
  }
};

void fuellen(HDC dc, int w, int h, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  RECT r{0, 0, w, h};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

}  // namespace

extern "C" {

int __picname_upper(char* text) {
  if (!text) return 1;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<unsigned char>(*p - 'a' + 'A');
    else if (*p == 132) *p = 142;
    else if (*p == 148) *p = 153;
    else if (*p == 129) *p = 154;
  }
  __oemansi(text, text);
  return 1;
}

HBITMAP __load_bitmap(HINSTANCE module, HINSTANCE program, char* name, HPALETTE* palette, int* size,
                      int* from_file, int* error, HGLOBAL* dib_out) {
  int dummy_e, dummy_f;
  int& err = error ? *error : dummy_e;
  int& ff = from_file ? *from_file : dummy_f;
  HGLOBAL dummy_d;
  HGLOBAL& fallback = dib_out ? *dib_out : dummy_d;
  err = 0;
  fallback = nullptr;
  if (palette) *palette = nullptr;
  if (!name) return err = -1, nullptr;
  char* bmp = std::strstr(name, ".BMP");
  const bool jpeg = endet_mit(name, ".JPG");
  HBITMAP bm = nullptr;
  if (!jpeg) {
    if (bmp) *bmp = 0;
    ff = 0;
    if (std::strcmp(name, "<CLIPBOARD>") == 0) {
      bm = aus_ablage(palette);
      if (!bm) {
        if (bmp) *bmp = '.';
        return err = -1, nullptr;
      }
    } else {
      bm = aus_ressource(module, name, palette);
      if (!bm && program && program != module) bm = aus_ressource(program, name, palette);
    }
    if (bm && palette && !*palette) *palette = __system_palette(nullptr);
  }
  if (!bm) {
    HGLOBAL dib = aus_datei(name, bmp, jpeg);
    if (bmp) *bmp = '.';
    if (!dib) return err = -1, nullptr;
    int e = 0;
    HPALETTE pal = __dib_palette(dib, &e);
    if (e) {
      __free_dib(dib);
      return err = -2, nullptr;
    }
    bm = __dib_to_bitmap(dib, pal, nullptr);
    if (palette) {
      *palette = pal;
    } else if (pal) {
      DeleteObject(pal);
    }
    ff = 1;
    if (bm) {
      __free_dib(dib);
    } else {
      fallback = dib;
    }
  }
  if (bmp) *bmp = '.';
  if (size) {
    size[0] = size[1] = 0;
    BITMAP info{};
    if (bm && GetObjectA(bm, sizeof info, &info)) {
      size[0] = info.bmWidth;
      size[1] = info.bmHeight;
    } else if (fallback && zgr::block_laenge(fallback) >= 40) {
      const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(zgr::block_daten(fallback));
      size[0] = h->biWidth;
      size[1] = h->biHeight;
    }
  }
  return bm;
}

HICON __load_icon(HINSTANCE module, HINSTANCE program, char* name, int* from_file) {
  if (!name) return nullptr;
  char* ico = std::strstr(name, ".ICO");
  if (ico) *ico = 0;
  const char* res = ressourcen_name(name);
  HICON icon = *res ? LoadIconA(module, res) : nullptr;
  if (!icon && *res && program && program != module) icon = LoadIconA(program, res);
  if (ico) *ico = '.';
  if (icon) {
    if (from_file) *from_file = 0;
    return icon;
  }
  icon = ExtractIconA(module, zgr::datei_name(name).c_str(), 0);
  if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;
  if (from_file) *from_file = 1;
  return icon;
}

HBITMAP __icon_to_bitmap(HWND w, HICON icon, COLORREF background, int* size, int width, int height, int* error) {
  int dummy;
  int& err = error ? *error : dummy;
  err = 0;
  if (size) {
    size[0] = width;
    size[1] = height;
  }
  Speicher s(w);
  if (!s.dc) return err = -1, nullptr;
  s.a = CreateCompatibleDC(s.dc);
  if (!s.a) return err = -2, nullptr;
  HBITMAP bm = CreateCompatibleBitmap(s.dc, width, height);
  if (!bm) return err = -3, nullptr;
  s.alt_a = SelectObject(s.a, bm);
  if (!s.alt_a) return err = -4, bm;
  fuellen(s.a, width, height, background);
  if (!DrawIcon(s.a, 0, 0, icon)) err = -5;
  return bm;
}

int __stretch_blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
  const int alt = SetStretchBltMode(dst, COLORONCOLOR);
  const int ok = StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
  SetStretchBltMode(dst, alt);
  return ok;
}

HBITMAP __bitmap_fit(HWND w, HBITMAP bitmap, int sw, int sh, int tw, int th, int proportional, int centre,
                     COLORREF background, int* error) {
  int dummy;
  int& err = error ? *error : dummy;
  err = 0;
  Speicher s(w);
  if (!s.dc) return err = -1, nullptr;
  s.a = CreateCompatibleDC(s.dc);
  if (!s.a) return err = -2, nullptr;
  s.alt_a = SelectObject(s.a, bitmap);
  if (!s.alt_a) return err = -3, nullptr;
  s.b = CreateCompatibleDC(s.dc);
  if (!s.b) return err = -4, nullptr;
  HBITMAP ziel = CreateCompatibleBitmap(s.dc, tw, th);
  if (!ziel) return err = -5, nullptr;
  s.alt_b = SelectObject(s.b, ziel);
  if (!s.alt_b) return err = -6, ziel;
  int ok;
  if (centre && tw >= sw && th >= sh) {
    fuellen(s.b, tw, th, background);
    ok = BitBlt(s.b, (tw - sw) / 2, (th - sh) / 2, sw, sh, s.a, 0, 0, SRCCOPY);
  } else if (proportional && sw > 0 && sh > 0) {
    fuellen(s.b, tw, th, background);
    const double qw = static_cast<double>(tw) / sw, qh = static_cast<double>(th) / sh;
    const double f = qw < qh ? qw : qh;
    const int gw = static_cast<int>(sw * f), gh = static_cast<int>(sh * f);
    ok = __stretch_blt(s.b, (tw - gw) / 2, (th - gh) / 2, gw, gh, s.a, 0, 0, sw, sh);
  } else {
    ok = __stretch_blt(s.b, 0, 0, tw, th, s.a, 0, 0, sw, sh);
  }
  if (!ok) err = -7;
  return ziel;
}

HBITMAP __menu_picture(const char* name, HWND w, int width, int height, int proportional, int centre,
                       COLORREF background) {
  if (!name) return nullptr;
  std::string norm = name;
  __picname_upper(norm.data());
  const std::string key = "!GET:" + norm;
  if (PICCACHE_ENTRY* e = __piccache_find(key.c_str())) return __piccache_hold(e)->bitmap;
  HBITMAP bm = nullptr;
  int size[2] = {0, 0}, ff = 0, err = 0;
  if (norm.find(".ICO") != std::string::npos) {
    if (HICON icon = __load_icon(zolm::instanz, zolm::instanz, norm.data(), &ff)) {
      bm = __icon_to_bitmap(w, icon, background, size, 32, 32, &err);
      DestroyIcon(icon);
    }
  } else {
    HGLOBAL dib = nullptr;
    bm = __load_bitmap(zolm::instanz, zolm::instanz, norm.data(), nullptr, size, &ff, &err, &dib);
    __free_dib(dib);
  }
  if (bm && (size[0] != width || size[1] != height)) {
    HBITMAP fit = __bitmap_fit(w, bm, size[0], size[1], width, height, proportional, centre, background, &err);
    DeleteObject(bm);
    bm = fit;
  }
  if (bm && (!ff || zgr::bildcache_fl > 0)) __piccache_add(key.c_str(), bm, nullptr, nullptr, width, height);
  return bm;
}

}  // extern "C"
