/*
** The .ico reader: images of every bit depth with their AND masks, PNG
** images, the choice among several images, and refusal of files whose
** sizes and offsets do not fit their data.
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/kernel.h"

using namespace win;

namespace {

void put16(std::vector<unsigned char>& v, size_t at, unsigned x) {
  v[at] = x & 0xFF;
  v[at + 1] = (x >> 8) & 0xFF;
}
void put32(std::vector<unsigned char>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}

/* A w x h image of bpp bits: pixel (x, y) has colour pick(x, y) (palette
** index or 0xRRGGBB, with alpha in the top byte for 32 bits), and the AND
** mask marks (x, y) transparent when clear(x, y). */
template <class Pick, class Clear>
std::vector<unsigned char> bmp_image(int w, int h, int bpp, const std::vector<uint32_t>& palette, Pick pick,
                                     Clear clear, bool with_mask = true) {
  const size_t row = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  const size_t mrow = ((static_cast<size_t>(w) + 31) / 32) * 4;
  std::vector<unsigned char> v(40 + 4 * palette.size() + row * h + (with_mask ? mrow * h : 0), 0);
  put32(v, 0, 40);
  put32(v, 4, static_cast<uint32_t>(w));
  put32(v, 8, static_cast<uint32_t>(2 * h));
  put16(v, 12, 1);
  put16(v, 14, static_cast<unsigned>(bpp));
  put32(v, 32, static_cast<uint32_t>(palette.size()));
  for (size_t i = 0; i < palette.size(); ++i) put32(v, 40 + 4 * i, palette[i]);
  const size_t bits = 40 + 4 * palette.size(), mask = bits + row * h;
  for (int y = 0; y < h; ++y) {
    unsigned char* r = v.data() + bits + row * (h - 1 - y);
    unsigned char* m = v.data() + mask + mrow * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      uint32_t c = pick(x, y);
      switch (bpp) {
        case 1: r[x / 8] |= (c & 1) << (7 - x % 8); break;
        case 4: r[x / 2] |= (c & 15) << ((x & 1) ? 0 : 4); break;
        case 8: r[x] = c & 0xFF; break;
        case 24: r[3 * x] = c & 0xFF; r[3 * x + 1] = (c >> 8) & 0xFF; r[3 * x + 2] = (c >> 16) & 0xFF; break;
        default: put32(v, static_cast<size_t>(r - v.data()) + 4 * x, c); break;
      }
      if (with_mask && clear(x, y)) m[x / 8] |= 1 << (7 - x % 8);
    }
  }
  return v;
}

/* An icon file of the images given as (width, height, bits, bytes). */
struct Entry {
  int w, h, bpp;
  std::vector<unsigned char> data;
};
std::vector<unsigned char> ico_file(const std::vector<Entry>& images) {
  std::vector<unsigned char> v(6 + 16 * images.size(), 0);
  put16(v, 2, 1);
  put16(v, 4, static_cast<unsigned>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const Entry& e = images[i];
    size_t d = 6 + 16 * i;
    v[d] = e.w & 0xFF;
    v[d + 1] = e.h & 0xFF;
    put16(v, d + 4, 1);
    put16(v, d + 6, static_cast<unsigned>(e.bpp));
    put32(v, d + 8, static_cast<uint32_t>(e.data.size()));
    put32(v, d + 12, static_cast<uint32_t>(v.size()));
    v.insert(v.end(), e.data.begin(), e.data.end());
  }
  return v;
}

/* The pixels of an icon drawn over a colour, as 0xRRGGBB. */
std::vector<uint32_t> drawn(HICON icon, int w, int h, COLORREF under) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
  DeleteDC(screen);
  HGDIOBJ old = SelectObject(dc, bm);
  HBRUSH b = CreateSolidBrush(under);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, b);
  DeleteObject(b);
  DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  gdi_flush(dc);
  PixelView v;
  std::vector<uint32_t> out;
  if (dc_pixels(dc, &v)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(v.pixels[y * v.stride / 4 + x] & 0xFFFFFF);
  }
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  return out;
}

const std::vector<uint32_t> kPalette16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TEST(IcoReader, EveryBitDepthWithItsMask) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  /* Pixel (x, y) of a 4 x 3 image: colour by the column, the last column
  ** transparent. Over magenta the transparent pixels stay magenta. */
  const uint32_t magenta = 0xFF00FF;
  struct Case {
    int bpp;
    std::vector<uint32_t> palette;
    uint32_t (*pick)(int, int);
    std::vector<uint32_t> expect_row;  /* colours of columns 0..2 */
  };
  const Case cases[] = {
      {1, {0x000000, 0xFFFFFF}, [](int x, int) -> uint32_t { return x & 1; }, {0x000000, 0xFFFFFF, 0x000000}},
      {4, kPalette16, [](int x, int) -> uint32_t { return static_cast<uint32_t>(9 + x); },
       {0xFF0000, 0x00FF00, 0xFFFF00}},
      {8, kPalette16, [](int x, int) -> uint32_t { return static_cast<uint32_t>(12 + x); },
       {0x0000FF, 0xFF00FF, 0x00FFFF}},
      {24, {}, [](int x, int) -> uint32_t { return 0x102030u * static_cast<uint32_t>(x + 1); },
       {0x102030, 0x204060, 0x306090}},
  };
  for (const Case& c : cases) {
    auto img = bmp_image(4, 3, c.bpp, c.palette, c.pick, [](int x, int) { return x == 3; });
    auto file = ico_file({{4, 3, c.bpp, img}});
    HICON icon = CreateIconFromIcoData(file.data(), file.size(), 0, 0);
    ASSERT_TRUE(icon) << c.bpp;
    SIZE sz{};
    ASSERT_TRUE(GetIconSize(icon, &sz));
    EXPECT_EQ(sz.cx, 4);
    EXPECT_EQ(sz.cy, 3);
    auto px = drawn(icon, 4, 3, RGB(255, 0, 255));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(px[y * 4 + x], c.expect_row[x]) << c.bpp << " " << x << "," << y;
      EXPECT_EQ(px[y * 4 + 3], magenta) << c.bpp;
    }
    DestroyIcon(icon);
  }
}

TEST(IcoReader, ThirtyTwoBitsUseTheirAlpha) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  /* Opaque red, fully transparent, and half-transparent black over white. */
  auto img = bmp_image(3, 1, 32, {},
                       [](int x, int) -> uint32_t { return x == 0 ? 0xFFFF0000u : x == 1 ? 0x00FF0000u : 0x80000000u; },
                       [](int, int) { return false; }, false);
  auto file = ico_file({{3, 1, 32, img}});
  HICON icon = CreateIconFromIcoData(file.data(), file.size(), 0, 0);
  ASSERT_TRUE(icon);
  auto px = drawn(icon, 3, 1, RGB(255, 255, 255));
  EXPECT_EQ(px[0], 0xFF0000u);
  EXPECT_EQ(px[1], 0xFFFFFFu);
  EXPECT_NEAR(static_cast<int>(px[2] & 0xFF), 127, 2);
  DestroyIcon(icon);
}

/* A blue w x h PNG image made by the drawing layer itself. */
std::vector<unsigned char> blue_png(int w, int h) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
  DeleteDC(screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT all{0, 0, w, h};
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  SelectObject(dc, old);
  DeleteDC(dc);
  const std::string png_path = temp_directory() + "/zolm_icon_test_" + std::to_string(current_process_id()) + ".png";
  std::vector<unsigned char> png;
  if (bitmap_write_png(bm, png_path.c_str())) {
    if (FILE* f = std::fopen(native_path(png_path).c_str(), "rb")) {
      for (int ch; (ch = std::fgetc(f)) != EOF;) png.push_back(static_cast<unsigned char>(ch));
      std::fclose(f);
    }
  }
  DeleteObject(bm);
  remove_file(png_path);
  return png;
}

TEST(IcoReader, PngImagesAndTheChoiceOfTheImage) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  const std::vector<unsigned char> png = blue_png(32, 32);
  ASSERT_GT(png.size(), 8u);
  /* A 16 x 16 red image and the 32 x 32 blue PNG: 32 x 32 is wanted. */
  auto small = bmp_image(16, 16, 24, {}, [](int, int) -> uint32_t { return 0xFF0000; }, [](int, int) { return false; });
  auto file = ico_file({{16, 16, 24, small}, {32, 32, 32, png}});
  HICON icon = CreateIconFromIcoData(file.data(), file.size(), 0, 0);
  ASSERT_TRUE(icon);
  SIZE sz{};
  GetIconSize(icon, &sz);
  EXPECT_EQ(sz.cx, 32);
  EXPECT_EQ(drawn(icon, 32, 32, RGB(0, 0, 0))[5], 0x0000FFu);
  DestroyIcon(icon);
  /* Asked for 16 x 16 the small one comes. */
  icon = CreateIconFromIcoData(file.data(), file.size(), 16, 16);
  ASSERT_TRUE(icon);
  GetIconSize(icon, &sz);
  EXPECT_EQ(sz.cx, 16);
  DestroyIcon(icon);
}

TEST(IcoReader, RefusesDataThatDoesNotFit) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  auto img = bmp_image(8, 8, 4, kPalette16, [](int, int) -> uint32_t { return 1; }, [](int, int) { return false; });
  const auto good = ico_file({{8, 8, 4, img}});
  ASSERT_TRUE(CreateIconFromIcoData(good.data(), good.size(), 0, 0));
  /* Cut anywhere inside the image: refused, never read past the data. */
  for (size_t n : {size_t{0}, size_t{5}, size_t{21}, size_t{40}, good.size() - 1}) {
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(n));
    EXPECT_FALSE(CreateIconFromIcoData(cut.data(), cut.size(), 0, 0)) << n;
  }
  auto bad = good;
  put32(bad, 6 + 12, 0xFFFFFFF0u); /* image offset past the end */
  EXPECT_FALSE(CreateIconFromIcoData(bad.data(), bad.size(), 0, 0));
  bad = good;
  put32(bad, 22 + 8, 0x7FFFFFFFu); /* bitmap height far beyond the data */
  EXPECT_FALSE(CreateIconFromIcoData(bad.data(), bad.size(), 0, 0));
  bad = good;
  put16(bad, 4, 0); /* no images */
  EXPECT_FALSE(CreateIconFromIcoData(bad.data(), bad.size(), 0, 0));
  bad = good;
  put16(bad, 22 + 14, 7); /* no such bit depth */
  EXPECT_FALSE(CreateIconFromIcoData(bad.data(), bad.size(), 0, 0));
  /* A sound PNG image larger than an icon can be: refused before the
  ** decoder makes room for it. */
  const std::vector<unsigned char> wide = blue_png(1025, 1);
  ASSERT_GT(wide.size(), 24u);
  const auto too_wide = ico_file({{0, 1, 32, wide}});
  EXPECT_FALSE(CreateIconFromIcoData(too_wide.data(), too_wide.size(), 0, 0));
  const auto fits = ico_file({{0, 1, 32, blue_png(1024, 1)}});
  HICON icon = CreateIconFromIcoData(fits.data(), fits.size(), 0, 0);
  EXPECT_TRUE(icon);
  DestroyIcon(icon);
}

TEST(IcoReader, ExtractIconReadsTheFileCaseInsensitively) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  HICON icon = ExtractIconA(nullptr, (std::string(ZOLM_SOURCE_DIR) + "/resources/icons/F1.ICO").c_str(), 0);
  ASSERT_TRUE(icon);
  SIZE sz{};
  GetIconSize(icon, &sz);
  EXPECT_EQ(sz.cx, 32);
  EXPECT_EQ(sz.cy, 32);
  DestroyIcon(icon);
  EXPECT_FALSE(ExtractIconA(nullptr, "/no/such/folder/x.ico", 0));
}

}  // namespace
