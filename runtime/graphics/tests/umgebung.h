/*
** What the graphics tests share: the run time started once in the test's
** process on the headless display, a folder of its own for picture files,
** packed DIBs built by hand, and pixels of bitmaps and windows.
*/
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "graphics/grafik.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "testsupport/window_pixels.h"

namespace gt {

inline void starten() {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/grafiktest");
}

/* The folders made by ordner(), removed when the test program ends. */
struct Ordnerliste {
  std::vector<std::string> namen;
  ~Ordnerliste() {
    std::error_code ec;
    for (const auto& n : namen) std::filesystem::remove_all(n, ec);
  }
};

/* A folder of the test's own, made empty, and made the current folder. */
inline std::string ordner(const std::string& name) {
  static Ordnerliste angelegt;
  const std::string d = win::temp_directory() + "/zolm_grafik_" + name + "_" + std::to_string(win::current_process_id());
  win::make_directory(d);
  angelegt.namen.push_back(d);
  for (const auto& e : win::find_files(d, "*")) win::remove_file(d + "/" + e.name);
  return d;
}

inline void schreiben(const std::string& pfad, const std::string& bytes) {
  std::ofstream f(pfad, std::ios::binary);
  f << bytes;
}

inline std::string lesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

/* A packed DIB of w x h pixels and `bits` bits, colours-used 0 (a full
** table for 8 bits and less: entry i grey i * 255 / (entries - 1)); pixel
** (x, y) of the top-down picture gets farbe(x, y): 0x00RRGGBB, or the
** palette index for 8 bits and less. */
inline HGLOBAL dib(int w, int h, int bits, const std::function<uint32_t(int, int)>& farbe) {
  const int farben = bits <= 8 ? 1 << bits : 0;
  const int zeile = (w * bits + 31) / 32 * 4;
  HGLOBAL d = zgr::block_neu(40 + 4 * static_cast<size_t>(farben) + static_cast<size_t>(zeile) * h);
  unsigned char* p = zgr::block_daten(d);
  put32(p, 40);
  put32(p + 4, static_cast<uint32_t>(w));
  put32(p + 8, static_cast<uint32_t>(h));
  p[12] = 1;
  p[14] = static_cast<unsigned char>(bits);
  for (int i = 0; i < farben; ++i) {
    const unsigned char g = static_cast<unsigned char>(farben > 1 ? i * 255 / (farben - 1) : 0);
    p[40 + 4 * i] = p[41 + 4 * i] = p[42 + 4 * i] = g;
  }
  unsigned char* bits_p = p + 40 + 4 * farben;
  for (int y = 0; y < h; ++y) {
    unsigned char* r = bits_p + static_cast<size_t>(h - 1 - y) * zeile;
    for (int x = 0; x < w; ++x) {
      const uint32_t v = farbe(x, y);
      switch (bits) {
        case 24:
          r[3 * x] = v & 0xFF;
          r[3 * x + 1] = (v >> 8) & 0xFF;
          r[3 * x + 2] = (v >> 16) & 0xFF;
          break;
        case 8: r[x] = static_cast<unsigned char>(v); break;
        case 4: r[x / 2] |= static_cast<unsigned char>((v & 15) << (x % 2 ? 0 : 4)); break;
        case 1: r[x / 8] |= static_cast<unsigned char>((v & 1) << (7 - x % 8)); break;
        default: break;
      }
    }
  }
  return d;
}

/* The pixel of a bitmap (0xRRGGBB). */
inline uint32_t pixel(win::HBITMAP bm, int x, int y) {
  win::PixelView v{};
  if (!win::bitmap_pixels(bm, &v)) return 0xFFFFFFFF;
  return v.pixels[y * (v.stride / 4) + x] & 0xFFFFFF;
}

inline win::SIZE groesse(win::HBITMAP bm) {
  win::BITMAP b{};
  win::GetObjectA(bm, sizeof b, &b);
  return win::SIZE{b.bmWidth, b.bmHeight};
}

}  // namespace gt
