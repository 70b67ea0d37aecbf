/*
** JPEG pictures as packed DIBs.
**
** The decoding itself is jpeg_decode.c; here the DIB block is laid out for
** it: a 40-byte header, for grey pictures the 256 entries of the grey ramp,
** then the rows, bottom-up and padded to 4 bytes, all zero at first. The
** error text starts as the message of a file that is no JPEG file and is
** left so on success, as the callers expect.
*/
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/grafik.h"
#include "graphics/jpeg_decode.h"
#include "platform/kernel.h"

static_assert(ZJPEG_MAX_SEITE == kMaxSeite && ZJPEG_MAX_PIXEL == static_cast<unsigned long long>(kMaxPixel),
              "the JPEG reader keeps the caps of the other readers");

namespace {

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

/* Lays the block out once the size is known (called from the decoder;
** returns normally in every case). */
unsigned char* anlegen(void* ctx, unsigned w, unsigned h, int bits, unsigned xd, unsigned yd, long* stride) {
  auto* ziel = static_cast<HGLOBAL*>(ctx);
  const uint64_t zeile = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
  const uint32_t farben = bits == 8 ? 256 : 0;
  /* The decoder writes every pixel: only the header and the padding at
  ** the end of each row are zeroed here. */
  HGLOBAL dib = zgr::block_roh(40 + farben * 4 + zeile * h);
  if (!dib) return nullptr;
  unsigned char* p = zgr::block_daten(dib);
  std::memset(p, 0, 40);
  const uint64_t voll = static_cast<uint64_t>(w) * (bits / 8);
  if (voll < zeile) {
    for (unsigned y = 0; y < h; ++y) std::memset(p + 40 + farben * 4 + y * zeile + voll, 0, zeile - voll);
  }
  put32(p, 40);
  put32(p + 4, w);
  put32(p + 8, h);
  p[12] = 1;
  p[14] = static_cast<unsigned char>(bits);
  put32(p + 24, xd);
  put32(p + 28, yd);
  put32(p + 32, farben);
  for (uint32_t i = 0; i < farben; ++i) p[40 + 4 * i] = p[41 + 4 * i] = p[42 + 4 * i] = static_cast<unsigned char>(i);
  *ziel = dib;
  *stride = static_cast<long>(zeile);
  return p + 40 + farben * 4;
}

}  // namespace

namespace zgr {
/* The decoder over an open stream (files, and memory for fuzzing). */
HGLOBAL jpeg_lesen(std::FILE* f, char* err) {
  std::snprintf(err, 256, "%s", "This is not a valid JPEG/JFIF file !");
  HGLOBAL dib = nullptr;
  zjpeg_ziel ziel{&dib, anlegen};
  if (zjpeg_decode(f, &ziel, err) != ZJPEG_OK) {
    delete dib;
    return nullptr;
  }
  std::snprintf(err, 256, "%s", "This is not a valid JPEG/JFIF file !");
  return dib;
}
}  // namespace zgr

extern "C" HGLOBAL __read_jpeg(const char* file, char* err) {
  std::snprintf(err, 256, "%s", "This is not a valid JPEG/JFIF file !");
  const std::string pfad = win::native_path(zgr::datei_name(file));
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) {
    std::snprintf(err, 256, "%s", "Can't open file for reading !");
    return nullptr;
  }
  HGLOBAL dib = zgr::jpeg_lesen(f, err);
  std::fclose(f);
  return dib;
}
