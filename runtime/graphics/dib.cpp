/*
** Device-independent bitmaps, palettes and .bmp files.
**
** A packed DIB is one block: the info header (40 bytes, or the 12-byte core
** form), the colour table and the pixel rows, bottom-up, each padded to 4
** bytes. Everything that reads a DIB first measures it with dib_messen,
** which checks the header (size, width, height, planes, bit count, colour
** count, compression) against the caps and the block's own length with
** 64-bit arithmetic; a DIB that fails is treated as one that cannot be
** locked. The .bmp reader does the same with the file's headers before it
** allocates anything, and only delivers a DIB whose rows are all in the
** file; a run-length coded file must hold at least one byte of codes for
** every kRlePixelJeByte pixels, so that a small file cannot claim a huge
** picture.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafik.h"
#include "platform/clipboard.h"
#include "platform/kernel.h"

using namespace win;

namespace {

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

/* The layout of a DIB as its header describes it. */
struct Mass {
  uint32_t kopf = 0;     /* header size: 40 or 12 */
  int breite = 0, hoehe = 0; /* hoehe negative: rows top-down */
  int bits = 0;
  uint32_t farben = 0;   /* colour table entries */
  uint32_t tabelle = 0;  /* colour table bytes */
  uint32_t zeile = 0;    /* row size */
  uint32_t bild = 0;     /* pixel bytes */
  uint32_t kompression = 0;
};

bool bitzahl_gut(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

/* Checks a header's fields and computes the layout; false when the header
** is not one this system draws: sizes out of the caps, a bit count other
** than 1, 4, 8, 16, 24, 32, more colours than the bit count can index (at
** most 256), compression other than none (for a file: or run-length
** coding of 8 or 4 bits, bottom-up), planes other than 1. */
bool kopf_messen(const unsigned char* h, size_t n, Mass* m, bool lauflaenge = false) {
  if (n < 4) return false;
  m->kopf = le32(h);
  int64_t w, ht;
  uint32_t used = 0;
  if (m->kopf == 12) {
    if (n < 12) return false;
    w = le16(h + 4);
    ht = le16(h + 6);
    if (le16(h + 8) != 1) return false;
    m->bits = le16(h + 10);
  } else if (m->kopf == 40) {
    if (n < 40) return false;
    w = static_cast<int32_t>(le32(h + 4));
    ht = static_cast<int32_t>(le32(h + 8));
    if (le16(h + 12) != 1) return false;
    m->bits = le16(h + 14);
    m->kompression = le32(h + 16);
    used = le32(h + 32);
  } else {
    return false;
  }
  const int64_t ah = ht < 0 ? -ht : ht;
  if (w < 1 || ah < 1 || w > kMaxSeite || ah > kMaxSeite || w * ah > kMaxPixel) return false;
  const bool rle = lauflaenge && ((m->kompression == BI_RLE8 && m->bits == 8) ||
                                   (m->kompression == BI_RLE4 && m->bits == 4) || m->kompression == BI_RGB);
  if (!bitzahl_gut(m->bits) || (m->kompression != BI_RGB && !rle) || (m->kompression != BI_RGB && ht < 0))
    return false;
  const uint32_t fest = m->bits <= 8 ? (1u << m->bits) : 0;
  if (used > 256 || (m->bits <= 8 && used > fest)) return false;
  m->farben = used ? used : fest;
  m->breite = static_cast<int>(w);
  m->hoehe = static_cast<int>(ht);
  m->tabelle = m->farben * (m->kopf == 12 ? 3 : 4);
  const int64_t zeile = (static_cast<int64_t>(m->bits) * w + 31) / 32 * 4;
  m->zeile = static_cast<uint32_t>(zeile);
  m->bild = static_cast<uint32_t>(zeile * ah);
  return true;
}

/* A DIB block measured: header, table and pixels all inside the block. */
bool dib_messen(HGLOBAL dib, Mass* m) {
  unsigned char* p = zgr::block_daten(dib);
  const size_t n = zgr::block_laenge(dib);
  if (!p || !kopf_messen(p, n, m)) return false;
  return static_cast<uint64_t>(m->kopf) + m->tabelle + m->bild <= n;
}

/* Sources of a .bmp file: a file handle or bytes in memory. */
struct DateiQuelle {
  int fd;
  long lesen(void* buf, size_t n) { return read(fd, buf, n); }
  bool setzen(int64_t pos) { return lseek(fd, pos, SEEK_FROM_START) == pos; }
  int64_t groesse() { return file_size(fd); }
};
struct SpeicherQuelle {
  const unsigned char* p;
  size_t n;
  size_t pos = 0;
  long lesen(void* buf, size_t k) {
    k = std::min(k, n - pos);
    std::memcpy(buf, p + pos, k);
    pos += k;
    return static_cast<long>(k);
  }
  bool setzen(int64_t at) {
    if (at < 0 || static_cast<uint64_t>(at) > n) return false;
    pos = static_cast<size_t>(at);
    return true;
  }
  int64_t groesse() { return static_cast<int64_t>(n); }
};

template <class Q>
bool ganz_lesen(Q& q, void* buf, size_t n) {
  auto* b = static_cast<unsigned char*>(buf);
  while (n > 0) {
    const long k = q.lesen(b, n);
    if (k <= 0) return false;
    b += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

/* The most pixels a run-length coded picture may have per byte of its
** codes. A run covers at most 255 pixels with two bytes and an end of line
** ends a row with two, so a picture coded run by run (as Windows codes
** one) stays far below this; a few hundred bytes that claim millions of
** pixels (skips, rows ended at once) would cost the memory and time of
** the whole picture and are refused like any picture beyond the caps. */
constexpr int64_t kRlePixelJeByte = 256;

/* Run-length coded rows (RLE8, RLE4) into the rows of a DIB of the same
** size, bottom-up; runs and deltas that leave the picture are cut, and a
** code that reads past the data ends the picture. */
void rle_entpacken(const unsigned char* q, size_t n, int bits, const Mass& m, unsigned char* ziel) {
  const int w = m.breite, h = m.hoehe;
  int x = 0, y = 0;
  auto setzen = [&](int index) {
    if (x < w && y < h) {
      unsigned char* z = ziel + static_cast<size_t>(y) * m.zeile;
      if (bits == 8) {
        z[x] = static_cast<unsigned char>(index);
      } else {
        z[x / 2] = static_cast<unsigned char>(x % 2 ? (z[x / 2] & 0xF0) | (index & 15) : (z[x / 2] & 0x0F) | (index << 4));
      }
    }
    ++x;
  };
  size_t i = 0;
  while (i + 1 < n && y < h) {
    const int anzahl = q[i], wert = q[i + 1];
    i += 2;
    if (anzahl > 0) {
      for (int k = 0; k < anzahl && x < w; ++k) setzen(bits == 8 ? wert : (k % 2 ? wert & 15 : wert >> 4));
      continue;
    }
    if (wert == 0) {
      x = 0;
      ++y;
    } else if (wert == 1) {
      return;
    } else if (wert == 2) {
      if (i + 1 >= n) return;
      x += q[i];
      y += q[i + 1];
      i += 2;
    } else {
      const size_t bytes = bits == 8 ? wert : (wert + 1) / 2;
      if (i + bytes > n) return;
      for (int k = 0; k < wert; ++k) setzen(bits == 8 ? q[i + k] : (k % 2 ? q[i + k / 2] & 15 : q[i + k / 2] >> 4));
      i += bytes + (bytes & 1);
    }
  }
}

/* Reads a .bmp file: the 14-byte file header, an info header of 40 bytes
** or of one of the longer forms (108, 124; their extra fields are not
** used), the colour table and the pixel rows at the bits offset. Every
** field is checked and the file must hold all rows before the block is
** allocated. The DIB gets a 40-byte header with colours-used and the image
** size filled in. */
template <class Q>
HGLOBAL bmp_lesen(Q& q) {
  unsigned char fh[14], ih[40];
  if (!ganz_lesen(q, fh, 14) || fh[0] != 'B' || fh[1] != 'M') return nullptr;
  if (!ganz_lesen(q, ih, 40)) return nullptr;
  const uint32_t kopf = le32(ih);
  if (kopf != 40 && kopf != 52 && kopf != 56 && kopf != 108 && kopf != 124) return nullptr;
  put32(ih, 40);
  Mass m;
  if (!kopf_messen(ih, 40, &m, true)) return nullptr;
  const int64_t tabelle_ab = 14 + static_cast<int64_t>(kopf);
  const uint32_t offset = le32(fh + 10);
  const int64_t bits_ab = offset ? offset : tabelle_ab + m.tabelle;
  const int64_t groesse = q.groesse();
  /* Run-length coded pixels are as many bytes as the header says, and
  ** they must be enough for the picture (see kRlePixelJeByte). */
  const bool rle = m.kompression != BI_RGB;
  const int64_t daten = rle ? le32(ih + 20) : m.bild;
  if (offset && offset < tabelle_ab + m.tabelle) return nullptr;
  if (groesse < 0 || tabelle_ab + m.tabelle > groesse || bits_ab + daten > groesse || (rle && daten == 0))
    return nullptr;
  const int64_t pixel = static_cast<int64_t>(m.breite) * (m.hoehe < 0 ? -m.hoehe : m.hoehe);
  if (rle && pixel > daten * kRlePixelJeByte) return nullptr;
  put32(ih + 16, BI_RGB);
  put32(ih + 32, m.farben);
  put32(ih + 20, m.bild);
  HGLOBAL dib = zgr::block_neu(40 + static_cast<size_t>(m.tabelle) + m.bild);
  if (!dib) return nullptr;
  unsigned char* p = zgr::block_daten(dib);
  std::memcpy(p, ih, 40);
  bool ok = q.setzen(tabelle_ab) && ganz_lesen(q, p + 40, m.tabelle) && q.setzen(bits_ab);
  if (ok && rle) {
    std::vector<unsigned char> kodiert(static_cast<size_t>(daten));
    ok = ganz_lesen(q, kodiert.data(), kodiert.size());
    if (ok) rle_entpacken(kodiert.data(), kodiert.size(), m.bits, m, p + 40 + m.tabelle);
  } else if (ok) {
    ok = ganz_lesen(q, p + 40 + m.tabelle, m.bild);
  }
  if (!ok) {
    delete dib;
    return nullptr;
  }
  return dib;
}

/* A screen context with a palette selected and realised, given back on
** every path. */
struct SchirmDC {
  HDC dc = GetDC(nullptr);
  HPALETTE alt = nullptr;
  bool palette_ok = true, realisiert = true;
  explicit SchirmDC(HPALETTE pal) {
    if (dc && pal) {
      alt = SelectPalette(dc, pal, FALSE);
      palette_ok = alt != nullptr;
      realisiert = RealizePalette(dc) != static_cast<UINT>(-1);
    }
  }
  ~SchirmDC() {
    if (dc && alt) {
      SelectPalette(dc, alt, TRUE);
      RealizePalette(dc);
    }
    if (dc) ReleaseDC(nullptr, dc);
  }
};

HPALETTE palette_aus(const unsigned char* tab, uint32_t n, int schritt) {
  std::vector<unsigned char> lp(4 + 4 * static_cast<size_t>(n));
  put16(lp.data(), 0x300);
  put16(lp.data() + 2, static_cast<uint16_t>(n));
  for (uint32_t i = 0; i < n; ++i) {
    const unsigned char* q = tab + i * schritt;
    lp[4 + 4 * i] = q[2];
    lp[5 + 4 * i] = q[1];
    lp[6 + 4 * i] = q[0];
    lp[7 + 4 * i] = 0;
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(lp.data()));
}

}  // namespace

namespace zgr {
/* The .bmp reader over bytes in memory (resources, fuzzing). */
HGLOBAL bmp_aus_speicher(const void* data, size_t n) {
  SpeicherQuelle q{static_cast<const unsigned char*>(data), n};
  return bmp_lesen(q);
}
}  // namespace zgr

extern "C" {

HGLOBAL __global_copy(HGLOBAL block) {
  if (!block) return nullptr;
  HGLOBAL c = zgr::block_roh(zgr::block_laenge(block));
  if (c) std::memcpy(c->p, block->p, c->n);
  return c;
}

void __free_dib(HGLOBAL dib) { delete dib; }

int __dib_num_colors(const void* header) {
  const auto* h = static_cast<const unsigned char*>(header);
  if (!h) return 0;
  const uint32_t kopf = le32(h);
  int bits;
  if (kopf == 40) {
    if (le32(h + 32)) return static_cast<int>(std::min<uint32_t>(le32(h + 32), 256));
    bits = le16(h + 14);
  } else {
    bits = le16(h + 10);
  }
  return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

int __dib_palette_size(const void* header) {
  if (!header) return 0;
  return __dib_num_colors(header) * (le32(static_cast<const unsigned char*>(header)) == 12 ? 3 : 4);
}

unsigned char* __dib_bits(void* header) {
  auto* h = static_cast<unsigned char*>(header);
  return h ? h + le32(h) + __dib_palette_size(h) : nullptr;
}

HGLOBAL __bitmap_to_dib(HBITMAP bitmap, HPALETTE palette) {
  if (!bitmap) return nullptr;
  BITMAP bm{};
  if (!GetObjectA(bitmap, sizeof bm, &bm)) return nullptr;
  BITMAPINFOHEADER bi{};
  bi.biSize = 40;
  bi.biWidth = bm.bmWidth;
  bi.biHeight = bm.bmHeight;
  bi.biPlanes = 1;
  bi.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
  bi.biCompression = BI_RGB;
  const int tabelle = __dib_palette_size(&bi);
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  SchirmDC s(palette);
  if (!s.dc) return nullptr;
  HGLOBAL dib = zgr::block_neu(40 + static_cast<size_t>(tabelle));
  if (!dib) return nullptr;
  std::memcpy(zgr::block_daten(dib), &bi, 40);
  auto* info = reinterpret_cast<BITMAPINFO*>(zgr::block_daten(dib));
  if (!GetDIBits(s.dc, bitmap, 0, static_cast<UINT>(bi.biHeight), nullptr, info, DIB_RGB_COLORS)) {
    delete dib;
    return nullptr;
  }
  BITMAPINFOHEADER kopf = info->bmiHeader;
  if (kopf.biSizeImage == 0)
    kopf.biSizeImage = static_cast<DWORD>((kopf.biBitCount * kopf.biWidth + 31) / 32 * 4 * kopf.biHeight);
  if (!zgr::block_groesse(dib, 40 + static_cast<size_t>(tabelle) + kopf.biSizeImage)) {
    delete dib;
    return nullptr;
  }
  info = reinterpret_cast<BITMAPINFO*>(zgr::block_daten(dib));
  info->bmiHeader = kopf;
  if (!GetDIBits(s.dc, bitmap, 0, static_cast<UINT>(kopf.biHeight), zgr::block_daten(dib) + 40 + tabelle, info,
                 DIB_RGB_COLORS)) {
    delete dib;
    return nullptr;
  }
  return dib;
}

HBITMAP __dib_to_bitmap(HGLOBAL dib, HPALETTE palette, int* error) {
  int dummy;
  int& e = error ? *error : dummy;
  e = 0;
  if (!dib) return e = -1, nullptr;
  Mass m;
  if (!dib_messen(dib, &m) || m.kopf != 40) return e = -2, nullptr;
  unsigned char* p = zgr::block_daten(dib);
  if (m.bild == 0) return e = -3, nullptr;
  SchirmDC s(palette);
  if (!s.dc) return e = -4, nullptr;
  if (!s.palette_ok) return e = -5, nullptr;
  if (!s.realisiert) return e = -6, nullptr;
  HBITMAP bm = CreateDIBitmap(s.dc, reinterpret_cast<BITMAPINFOHEADER*>(p), CBM_INIT, p + 40 + m.tabelle,
                              reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
  if (!bm) e = -7;
  return bm;
}

int __save_dib(HGLOBAL dib, const char* file) {
  if (!dib) return -1;
  unsigned char* p = zgr::block_daten(dib);
  if (!p || zgr::block_laenge(dib) < 4) return -3;
  if (le32(p) != 40) return -4;
  Mass m;
  if (!dib_messen(dib, &m)) return -3;
  /* The image size is written into the header before the header is. */
  put32(p + 20, m.bild);
  const uint32_t dib_groesse = 40 + m.tabelle + m.bild;
  std::string daten(14 + static_cast<size_t>(dib_groesse), '\0');
  auto* d = reinterpret_cast<unsigned char*>(daten.data());
  d[0] = 'B';
  d[1] = 'M';
  put32(d + 2, 14 + dib_groesse);
  put32(d + 10, 14 + 40 + m.tabelle);
  std::memcpy(d + 14, p, dib_groesse);
  /* The whole file is written at once and replaces an old one only when
  ** it is complete: a file that cannot be written leaves nothing behind. */
  if (!file || !*file || replace_file(file, daten) != 0) return -2;
  return 0;
}

int __save_bitmap(HBITMAP bitmap, HPALETTE palette, const char* file, HWND w) {
  HGLOBAL dib = __bitmap_to_dib(bitmap, palette);
  if (!dib) return -1;
  if (file && *file) {
    const int r = __save_dib(dib, file);
    __free_dib(dib);
    return r;
  }
  if (!OpenClipboard(w)) {
    __free_dib(dib);
    return -1;
  }
  EmptyClipboard();
  const std::string bytes(reinterpret_cast<const char*>(zgr::block_daten(dib)), zgr::block_laenge(dib));
  SetClipboardData(CF_DIB, bytes);
  /* The device bitmap travels as the same bytes: whoever takes it makes a
  ** bitmap of its own (nobody shares the handle). */
  int e = 0;
  if (HBITMAP copy = __dib_to_bitmap(dib, palette, &e)) {
    SetClipboardData(CF_BITMAP, bytes);
    DeleteObject(copy);
  }
  PALETTEENTRY pe[20];
  const UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, pe);
  std::string lp(4 + 4 * static_cast<size_t>(n), '\0');
  put16(reinterpret_cast<unsigned char*>(lp.data()), 0x300);
  put16(reinterpret_cast<unsigned char*>(lp.data()) + 2, static_cast<uint16_t>(n));
  if (n) std::memcpy(lp.data() + 4, pe, 4 * static_cast<size_t>(n));
  SetClipboardData(CF_PALETTE, lp);
  CloseClipboard();
  __free_dib(dib);
  return 0;
}

HGLOBAL __read_bmp(int fd) {
  DateiQuelle q{fd};
  return bmp_lesen(q);
}

HGLOBAL __read_bmp_file(const char* file) {
  int v, h;
  SetCursor(static_cast<HCURSOR>(__cb_offset(2, &v, &h)));
  HGLOBAL dib = nullptr;
  const std::string pfad = zgr::datei_name(file);
  const int fd = sopen(pfad, OF_READ, SH_DENYWR);
  if (fd >= 0) {
    dib = __read_bmp(fd);
    close(fd);
  }
  SetCursor(static_cast<HCURSOR>(__cb_offset(1, &v, &h)));
  return dib;
}

HPALETTE __dib_palette(HGLOBAL dib, int* error) {
  int dummy;
  int& e = error ? *error : dummy;
  e = 0;
  if (!dib) return e = -1, nullptr;
  Mass m;
  if (!dib_messen(dib, &m)) return e = -2, nullptr;
  if (m.farben == 0) return nullptr;
  HPALETTE pal = palette_aus(zgr::block_daten(dib) + m.kopf, m.farben, m.kopf == 12 ? 3 : 4);
  if (!pal) e = -5;
  return pal;
}

HPALETTE __dib_palette_plain(HGLOBAL dib) {
  Mass m;
  if (!dib || !dib_messen(dib, &m) || m.kopf != 40 || m.farben == 0) return nullptr;
  return palette_aus(zgr::block_daten(dib) + 40, m.farben, 4);
}

int __device_colors(HDC dc) {
  const int n = GetDeviceCaps(dc, SIZEPALETTE);
  return n ? n : GetDeviceCaps(dc, NUMCOLORS);
}

HPALETTE __system_palette(HDC dc) {
  HDC s = dc ? dc : GetDC(nullptr);
  const int n = s ? __device_colors(s) : 0;
  if (!dc && s) ReleaseDC(nullptr, s);
  /* A true-colour display has no palette of its own (it reports -1
  ** colours): there is none to map onto. */
  if (n <= 0 || n > 256) return nullptr;
  std::vector<unsigned char> lp(4 + 4 * static_cast<size_t>(n));
  put16(lp.data(), 0x300);
  put16(lp.data() + 2, static_cast<uint16_t>(n));
  for (int i = 0; i < n; ++i) {
    lp[4 + 4 * i] = static_cast<unsigned char>(i & 0xFF);
    lp[5 + 4 * i] = static_cast<unsigned char>(i >> 8);
    lp[6 + 4 * i] = 0;
    lp[7 + 4 * i] = PC_EXPLICIT;
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(lp.data()));
}

HBITMAP __capture_rect_bitmap(const RECT* r) {
  if (!r) return nullptr;
  HDC s = GetDC(nullptr);
  RECT c{std::max<LONG>(0, r->left), std::max<LONG>(0, r->top), r->right, r->bottom};
  if (s) {
    c.right = std::min<LONG>(c.right, GetDeviceCaps(s, HORZRES));
    c.bottom = std::min<LONG>(c.bottom, GetDeviceCaps(s, VERTRES));
    ReleaseDC(nullptr, s);
  }
  return screen_bitmap(&c);
}

HGLOBAL __capture_rect_dib(const RECT* r) {
  HBITMAP bm = __capture_rect_bitmap(r);
  if (!bm) return nullptr;
  HPALETTE pal = __system_palette(nullptr);
  HGLOBAL dib = __bitmap_to_dib(bm, pal);
  DeleteObject(bm);
  if (pal) DeleteObject(pal);
  return dib;
}

void __print_page_rect(HDC dc, RECT* r, int source_w, int source_h) {
  if (!r) return;
  const int hr = GetDeviceCaps(dc, HORZRES);
  const double lx = GetDeviceCaps(dc, LOGPIXELSX), ly = GetDeviceCaps(dc, LOGPIXELSY);
  r->left = 0;
  r->top = 0;
  r->right = hr;
  r->bottom = source_w > 0 && lx > 0 ? static_cast<LONG>(static_cast<double>(source_h) * hr * ly / (source_w * lx)) : 0;
}

short __print_window_rect(HDC printer, RECT* r) {
  if (!r) return -1;
  HGLOBAL dib = __capture_rect_dib(r);
  if (!dib) return -1;
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(zgr::block_daten(dib));
  __print_page_rect(printer, r, h->biWidth, h->biHeight);
  SetMapMode(printer, MM_TEXT);
  const int ok = __paint_dib(printer, dib, 1, r->left, r->top, r->right - r->left, r->bottom - r->top);
  __free_dib(dib);
  return ok ? 0 : -2;
}

int __stretch_dib_clipped(HDC dc, const RECT* dest, const RECT* clip, const void* header, const void* bits) {
  const auto* h = static_cast<const BITMAPINFOHEADER*>(header);
  if (!dest || !clip || !h || h->biWidth <= 0 || h->biHeight == 0) return -1;
  const double sx = static_cast<double>(dest->right - dest->left) / h->biWidth;
  const double sy = static_cast<double>(dest->bottom - dest->top) / std::abs(h->biHeight);
  RECT r;
  if (!IntersectRect(&r, dest, clip) || sx <= 0 || sy <= 0) return 0;
  auto runden = [](double v) { return static_cast<int>(v + 0.5); };
  const int qx = runden((r.left - dest->left) / sx), qy = runden((r.top - dest->top) / sy);
  const int qr = runden(qx + (r.right - r.left) / sx), qu = runden(qy + (r.bottom - r.top) / sy);
  const int ok = StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, qx, std::abs(h->biHeight) - qu,
                               qr - qx, qu - qy, bits, reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS,
                               SRCCOPY);
  return ok ? 0 : -1;
}

int __paint_dib(HDC dc, HGLOBAL dib, int size_flag, int x, int y, int w, int h) {
  Mass m;
  if (!dib_messen(dib, &m) || m.kopf != 40) return 0;
  unsigned char* p = zgr::block_daten(dib);
  RECT d{x, y, x + (size_flag ? w : m.breite), y + (size_flag ? h : std::abs(m.hoehe))};
  const int alt_modus = SetBkMode(dc, OPAQUE);
  const COLORREF alt_farbe = SetBkColor(dc, RGB(255, 255, 255));
  __stretch_dib_clipped(dc, &d, &d, p, p + 40 + m.tabelle);
  SetBkColor(dc, alt_farbe);
  SetBkMode(dc, alt_modus);
  return 1;
}

int __draw_dib(int natural, HGLOBAL dib, HDC dc, int x, int y, int w, int h) {
  Mass m;
  if (!dib || !dib_messen(dib, &m) || m.kopf != 40) return -1;
  unsigned char* p = zgr::block_daten(dib);
  HPALETTE pal = nullptr, alt = nullptr;
  if (m.bits <= 8) {
    pal = __dib_palette_plain(dib);
    if (pal) {
      alt = SelectPalette(dc, pal, FALSE);
      RealizePalette(dc);
    }
  }
  const int alt_modus = SetStretchBltMode(dc, COLORONCOLOR);
  const int ah = std::abs(m.hoehe);
  StretchDIBits(dc, x, y, natural ? m.breite : w, natural ? ah : h, 0, 0, m.breite, ah, p + 40 + m.tabelle,
                reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, alt_modus);
  if (pal) {
    SelectPalette(dc, alt, FALSE);
    DeleteObject(pal);
  }
  return 0;
}

}  // extern "C"
