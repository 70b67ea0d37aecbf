/*
** JPEG pictures: files written by libjpeg's own encoder (an independent
** tool: our code only decodes) in grey, RGB and Adobe CMYK, read as packed
** DIBs; the layout of the DIB; damaged and foreign files.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics/tests/umgebung.h"
#include "testsupport/jpeg_schreiben.h"

using gt::le32;

namespace {

/* A JPEG file at quality 100 without chroma subsampling, so that flat
** areas decode to the values written; densities 72 and 96. */
void jpeg_schreiben(const std::string& pfad, int w, int h, J_COLOR_SPACE raum, int komponenten,
                    const std::function<void(int, int, unsigned char*)>& muster, bool progressiv = false) {
  zolm_test::JpegArt a;
  a.raum = raum;
  a.komponenten = komponenten;
  a.voll = true;
  a.progressiv = progressiv;
  a.x_dichte = 72;
  a.y_dichte = 96;
  ASSERT_TRUE(zolm_test::jpeg_schreiben(pfad, w, h, a, muster));
}

class Jpeg : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gt::starten(); }
  void SetUp() override { dir = gt::ordner("jpeg"); }
  std::string dir;
  char text[256];
};

const unsigned char* bits(HGLOBAL d) {
  const unsigned char* p = zgr::block_daten(d);
  return p + 40 + 4 * le32(p + 32);
}

bool nah(int a, int b) { return a - b <= 2 && b - a <= 2; }

}  // namespace

TEST_F(Jpeg, GreyBecomesEightBitsWithTheGreyRamp) {
  jpeg_schreiben(dir + "/grau.jpg", 16, 8, JCS_GRAYSCALE, 1, [](int x, int, unsigned char* p) { *p = x < 8 ? 40 : 200; });
  HGLOBAL d = __read_jpeg((dir + "/grau.jpg").c_str(), text);
  ASSERT_TRUE(d) << text;
  const unsigned char* p = zgr::block_daten(d);
  EXPECT_EQ(le32(p), 40u);
  EXPECT_EQ(le32(p + 4), 16u);
  EXPECT_EQ(le32(p + 8), 8u);
  EXPECT_EQ(p[14], 8);
  EXPECT_EQ(le32(p + 32), 256u);
  EXPECT_EQ(le32(p + 24), 72u);
  EXPECT_EQ(le32(p + 28), 96u);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(p[40 + 4 * i], i);
    EXPECT_EQ(p[42 + 4 * i], i);
  }
  EXPECT_TRUE(nah(bits(d)[0], 40));
  EXPECT_TRUE(nah(bits(d)[15], 200));
  EXPECT_STREQ(text, "This is not a valid JPEG/JFIF file !");
  __free_dib(d);
}

TEST_F(Jpeg, ColourIsStoredBlueFirstAndBottomUp) {
  /* 3 x 1 pixels: rows of 9 bytes padded to 12, blue stored first. */
  jpeg_schreiben(dir + "/zeile.jpg", 3, 1, JCS_RGB, 3, [](int, int, unsigned char* p) { p[0] = 10, p[1] = 20, p[2] = 200; });
  HGLOBAL d = __read_jpeg((dir + "/zeile.jpg").c_str(), text);
  ASSERT_TRUE(d) << text;
  const unsigned char* p = zgr::block_daten(d);
  EXPECT_EQ(p[14], 24);
  EXPECT_EQ(le32(p + 32), 0u);
  EXPECT_EQ(zgr::block_laenge(d), 40u + 12u);
  EXPECT_TRUE(nah(bits(d)[0], 200) && nah(bits(d)[1], 20) && nah(bits(d)[2], 10))
      << int(bits(d)[0]) << " " << int(bits(d)[1]) << " " << int(bits(d)[2]);
  __free_dib(d);
  /* Red on top, blue below: the first decoded row is the block's last. */
  jpeg_schreiben(dir + "/streifen.jpg", 8, 16, JCS_RGB, 3, [](int, int y, unsigned char* q) {
    q[0] = y < 8 ? 255 : 0;
    q[1] = 0;
    q[2] = y < 8 ? 0 : 255;
  });
  d = __read_jpeg((dir + "/streifen.jpg").c_str(), text);
  ASSERT_TRUE(d) << text;
  const unsigned char* unten = bits(d);
  const unsigned char* oben = bits(d) + 15 * 24;
  EXPECT_GT(unten[0], 240); /* blue */
  EXPECT_LT(unten[2], 16);
  EXPECT_GT(oben[2], 240); /* red */
  EXPECT_LT(oben[0], 16);
  __free_dib(d);
}

TEST_F(Jpeg, AdobeCmykBecomesColour) {
  /* Adobe CMYK is stored inverted: 255 is no ink. */
  jpeg_schreiben(dir + "/cmyk.jpg", 16, 8, JCS_CMYK, 4, [](int x, int, unsigned char* p) {
    if (x < 8) {
      p[0] = p[1] = p[2] = p[3] = 255;
    } else {
      p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 0;
    }
  });
  HGLOBAL d = __read_jpeg((dir + "/cmyk.jpg").c_str(), text);
  ASSERT_TRUE(d) << text;
  EXPECT_EQ(zgr::block_daten(d)[14], 24);
  const unsigned char* b = bits(d);
  EXPECT_TRUE(nah(b[0], 254) && nah(b[1], 254) && nah(b[2], 254));
  EXPECT_EQ(b[3 * 12], 0);
  EXPECT_EQ(b[3 * 12 + 1], 0);
  EXPECT_EQ(b[3 * 12 + 2], 0);
  __free_dib(d);
}

TEST_F(Jpeg, ProgressiveFilesAreRead) {
  jpeg_schreiben(dir + "/prog.jpg", 40, 30, JCS_RGB, 3, [](int x, int y, unsigned char* p) {
    p[0] = static_cast<unsigned char>(x * 6);
    p[1] = static_cast<unsigned char>(y * 8);
    p[2] = 90;
  }, true);
  HGLOBAL d = __read_jpeg((dir + "/prog.jpg").c_str(), text);
  ASSERT_TRUE(d) << text;
  EXPECT_EQ(le32(zgr::block_daten(d) + 4), 40u);
  __free_dib(d);
}

TEST_F(Jpeg, ForeignAndDamagedFiles) {
  gt::schreiben(dir + "/text.jpg", "Hallo Welt");
  EXPECT_FALSE(__read_jpeg((dir + "/text.jpg").c_str(), text));
  EXPECT_STREQ(text, "Not a JPEG file: starts with 0x48 0x61");
  EXPECT_FALSE(__read_jpeg((dir + "/fehlt.jpg").c_str(), text));
  EXPECT_STREQ(text, "Can't open file for reading !");
  /* A header that claims a picture beyond the caps. */
  jpeg_schreiben(dir + "/klein.jpg", 8, 8, JCS_GRAYSCALE, 1, [](int, int, unsigned char* p) { *p = 1; });
  std::string b = gt::lesen(dir + "/klein.jpg");
  const size_t sof = b.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  b[sof + 5] = b[sof + 6] = b[sof + 7] = b[sof + 8] = '\x7F'; /* 32639 x 32639 */
  gt::schreiben(dir + "/riesig.jpg", b);
  EXPECT_FALSE(__read_jpeg((dir + "/riesig.jpg").c_str(), text));
  EXPECT_STREQ(text, "Image too large");
  /* Cut in the middle of the data: libjpeg fills the rest. */
  b = gt::lesen(dir + "/klein.jpg");
  gt::schreiben(dir + "/kurz.jpg", b.substr(0, b.size() - 20));
  HGLOBAL d = __read_jpeg((dir + "/kurz.jpg").c_str(), text);
  __free_dib(d);
  /* Through the loader: an unreadable JPEG is -1. */
  char name[] = "DAMAGED.JPG";
  gt::schreiben(dir + "/damaged.jpg", "\xFF\xD8\xFF\xDB garbage");
  const std::string alt = win::current_directory();
  win::change_directory(dir);
  int size[2], ff, err;
  HGLOBAL fb = nullptr;
  EXPECT_FALSE(__load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb));
  EXPECT_EQ(err, -1);
  win::change_directory(alt);
}

TEST_F(Jpeg, LoaderMakesABitmap) {
  jpeg_schreiben(dir + "/foto.jpg", 20, 10, JCS_RGB, 3, [](int, int, unsigned char* p) { p[0] = 250, p[1] = 10, p[2] = 10; });
  const std::string alt = win::current_directory();
  win::change_directory(dir);
  char name[] = "FOTO.JPG";
  int size[2], ff, err;
  HGLOBAL fb = nullptr;
  win::HBITMAP bm = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb);
  win::change_directory(alt);
  ASSERT_TRUE(bm);
  EXPECT_EQ(ff, 1);
  EXPECT_EQ(size[0], 20);
  EXPECT_EQ(size[1], 10);
  const uint32_t p = gt::pixel(bm, 5, 5);
  EXPECT_TRUE(nah(static_cast<int>(p >> 16), 250) && nah(static_cast<int>(p & 0xFF), 10));
  win::DeleteObject(bm);
}

/* The seed inputs of the JPEG fuzz target are files that the reader takes
** whole, of every kind it reads (grey and colour, baseline with each
** chroma subsampling, progressive, restart markers, optimised tables,
** Adobe CMYK): a fuzzer starts from them deep inside the decoder. */
TEST_F(Jpeg, TheFuzzSeedsAreWholePicturesOfEveryKind) {
  const std::string corpus = std::string(ZOLM_SOURCE_DIR) + "/runtime/graphics/testdata/jpeg-corpus";
  const std::vector<win::DirEntry> seeds = win::find_files(corpus, "*.jpg");
  ASSERT_FALSE(seeds.empty());
  for (const win::DirEntry& e : seeds) {
    SCOPED_TRACE(e.name);
    const std::string pfad = corpus + "/" + e.name;
    HGLOBAL d = __read_jpeg(pfad.c_str(), text);
    ASSERT_TRUE(d) << text;
    const unsigned char* p = zgr::block_daten(d);
    EXPECT_GT(le32(p + 4), 0);  // width
    EXPECT_NE(le32(p + 8), 0);  // height
    __free_dib(d);
  }
}
