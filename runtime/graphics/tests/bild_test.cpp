/*
** Pictures: .bmp files written and read, the checks of the .bmp reader on
** damaged headers, the lookup order of picture names (resources, files,
** the clipboard), the picture cache, picture records and the helpers.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "graphics/tests/umgebung.h"
#include "platform/clipboard.h"

using namespace win;
using gt::le32;
using gt::put32;

namespace {

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gt::starten(); }
  void SetUp() override {
    dir = gt::ordner("bilder");
    alt = current_directory();
    change_directory(dir);
    __piccache_free(nullptr);
  }
  void TearDown() override {
    __piccache_free(nullptr);
    change_directory(alt);
  }
  std::string dir, alt;
};

/* A .bmp file of a 24-bit picture w x h in one colour. */
std::string bmp24(int w, int h, uint32_t farbe) {
  HGLOBAL d = gt::dib(w, h, 24, [&](int, int) { return farbe; });
  const std::string datei = win::temp_directory() + "/zolm_bmp24_" + std::to_string(win::current_process_id());
  __save_dib(d, datei.c_str());
  __free_dib(d);
  std::string b = gt::lesen(datei);
  win::remove_file(datei);
  return b;
}

HGLOBAL aus_bytes(const std::string& bytes) {
  const std::string datei = win::temp_directory() + "/zolm_bmpin_" + std::to_string(win::current_process_id());
  gt::schreiben(datei, bytes);
  HGLOBAL d = __read_bmp_file(datei.c_str());
  win::remove_file(datei);
  return d;
}

}  // namespace

TEST_F(Pictures, SmallBmpIsSeventyBytesAndReadsBack) {
  HGLOBAL d = gt::dib(2, 2, 24, [](int x, int y) { return x == 0 && y == 0 ? 0xFF0000u : 0x00FF80u; });
  ASSERT_EQ(__save_dib(d, (dir + "/klein.bmp").c_str()), 0);
  const std::string f = gt::lesen(dir + "/klein.bmp");
  ASSERT_EQ(f.size(), 70u);
  const auto* p = reinterpret_cast<const unsigned char*>(f.data());
  EXPECT_EQ(p[0], 'B');
  EXPECT_EQ(p[1], 'M');
  EXPECT_EQ(le32(p + 2), 70u);
  EXPECT_EQ(le32(p + 10), 54u);
  EXPECT_EQ(le32(p + 14 + 20), 16u); /* image size: two rows of 8 bytes */
  HGLOBAL r = __read_bmp_file((dir + "/klein.bmp").c_str());
  ASSERT_TRUE(r);
  ASSERT_EQ(zgr::block_laenge(r), 56u);
  EXPECT_EQ(std::memcmp(zgr::block_daten(r), p + 14, 56), 0);
  int e = 0;
  HBITMAP bm = __dib_to_bitmap(r, nullptr, &e);
  ASSERT_TRUE(bm);
  EXPECT_EQ(gt::pixel(bm, 0, 0), 0xFF0000u);
  EXPECT_EQ(gt::pixel(bm, 1, 1), 0x00FF80u);
  DeleteObject(bm);
  __free_dib(r);
  __free_dib(d);
}

TEST_F(Pictures, SavedDibLayouts) {
  HGLOBAL acht = gt::dib(3, 2, 8, [](int x, int) { return static_cast<uint32_t>(x); });
  ASSERT_EQ(__save_dib(acht, "acht.bmp"), 0);
  const std::string f = gt::lesen(dir + "/acht.bmp");
  EXPECT_EQ(le32(reinterpret_cast<const unsigned char*>(f.data()) + 10), 1078u);
  EXPECT_EQ(f.size(), 1078u + 8u);
  /* A 12-byte header is not written, and no file appears. */
  HGLOBAL kern = zgr::block_neu(12 + 6 + 8);
  put32(zgr::block_daten(kern), 12);
  EXPECT_EQ(__save_dib(kern, "kern.bmp"), -4);
  EXPECT_FALSE(file_exists(dir + "/kern.bmp"));
  EXPECT_EQ(__save_dib(nullptr, "x.bmp"), -1);
  /* A header that claims more pixels than the block holds. */
  HGLOBAL kurz = gt::dib(4, 4, 24, [](int, int) { return 0u; });
  zgr::block_groesse(kurz, 60);
  EXPECT_EQ(__save_dib(kurz, "kurz.bmp"), -3);
  EXPECT_EQ(__save_dib(acht, (dir + "/fehlt/acht.bmp").c_str()), -2);
  __free_dib(acht);
  __free_dib(kern);
  __free_dib(kurz);
}

TEST_F(Pictures, FourBitWithoutColourCountGetsSixteenEntries) {
  HGLOBAL d = gt::dib(5, 3, 4, [](int x, int y) { return static_cast<uint32_t>((x + y) & 15); });
  ASSERT_EQ(__save_dib(d, "vier.bmp"), 0);
  std::string f = gt::lesen(dir + "/vier.bmp");
  put32(reinterpret_cast<unsigned char*>(f.data()) + 14 + 32, 0); /* colours used */
  put32(reinterpret_cast<unsigned char*>(f.data()) + 14 + 20, 0); /* image size */
  HGLOBAL r = aus_bytes(f);
  ASSERT_TRUE(r);
  const unsigned char* p = zgr::block_daten(r);
  EXPECT_EQ(le32(p + 32), 16u);
  EXPECT_EQ(le32(p + 20), 12u); /* 3 rows of 4 bytes */
  EXPECT_EQ(zgr::block_laenge(r), 40u + 64u + 12u);
  __free_dib(r);
  __free_dib(d);
}

/* Every header field of a .bmp file is checked before anything is
** allocated: these files are refused. */
TEST_F(Pictures, DamagedBmpHeadersAreRefused) {
  const std::string gut = bmp24(4, 3, 0x123456);
  ASSERT_TRUE(aus_bytes(gut));
  struct Fall {
    const char* name;
    std::function<void(std::string&)> aendern;
  };
  auto feld32 = [](size_t at, uint32_t v) { return [=](std::string& s) { put32(reinterpret_cast<unsigned char*>(s.data()) + at, v); }; };
  auto feld16 = [](size_t at, uint16_t v) {
    return [=](std::string& s) {
      s[at] = static_cast<char>(v & 0xFF);
      s[at + 1] = static_cast<char>(v >> 8);
    };
  };
  const Fall faelle[] = {
      {"no BM", [](std::string& s) { s[0] = 'X'; }},
      {"width 0", feld32(18, 0)},
      {"height 0", feld32(22, 0)},
      {"width beyond the cap", feld32(18, 40000)},
      {"negative width", feld32(18, 0xFFFFFFF0u)},
      {"pixels beyond the cap", [&](std::string& s) { put32(reinterpret_cast<unsigned char*>(s.data()) + 18, 30000); put32(reinterpret_cast<unsigned char*>(s.data()) + 22, 30000); }},
      {"bit count 3", feld16(28, 3)},
      {"bit count 0", feld16(28, 0)},
      {"planes 2", feld16(26, 2)},
      {"run-length compression", feld32(30, 1)},
      {"colours used 2^32 - 1", feld32(46, 0xFFFFFFFFu)},
      {"colours used 257", feld32(46, 257)},
      {"header size 12", feld32(14, 12)},
      {"header size 2000", feld32(14, 2000)},
      {"bits offset beyond the file", feld32(10, 0x7FFFFFF0u)},
      {"bits offset inside the header", feld32(10, 20)},
      {"rows cut short", [](std::string& s) { s.resize(s.size() - 1); }},
      {"only the file header", [](std::string& s) { s.resize(14); }},
      {"empty", [](std::string& s) { s.clear(); }},
  };
  for (const Fall& f : faelle) {
    std::string b = gut;
    f.aendern(b);
    HGLOBAL d = aus_bytes(b);
    EXPECT_FALSE(d) << f.name;
    __free_dib(d);
  }
  /* 8 bits with a table of 2 entries is a sound file; 1 bit with 3 is not. */
  HGLOBAL acht = gt::dib(2, 2, 8, [](int x, int) { return static_cast<uint32_t>(x); });
  __save_dib(acht, "acht.bmp");
  std::string b = gt::lesen(dir + "/acht.bmp");
  put32(reinterpret_cast<unsigned char*>(b.data()) + 46, 2);
  HGLOBAL d = aus_bytes(b);
  EXPECT_TRUE(d);
  __free_dib(d);
  __free_dib(acht);
}

/* Run-length coded files (8 and 4 bits) are read into plain rows. */
TEST_F(Pictures, RunLengthCodedFilesAreUnpacked) {
  auto datei = [](int w, int h, int bits, const std::string& kodiert) {
    const int farben = 1 << bits;
    std::string f(54 + 4 * farben, '\0');
    auto* p = reinterpret_cast<unsigned char*>(f.data());
    p[0] = 'B', p[1] = 'M';
    put32(p + 10, 54 + 4 * farben);
    put32(p + 14, 40);
    put32(p + 18, static_cast<uint32_t>(w));
    put32(p + 22, static_cast<uint32_t>(h));
    p[26] = 1;
    p[28] = static_cast<unsigned char>(bits);
    put32(p + 30, bits == 8 ? 1 : 2);
    put32(p + 34, static_cast<uint32_t>(kodiert.size()));
    for (int i = 0; i < farben; ++i) p[54 + 4 * i + 2] = static_cast<unsigned char>(i * 40); /* red i * 40 */
    return f + kodiert;
  };
  /* Row 0: four pixels of index 1; row 1: 2, 3, 1 as they stand, then one 2. */
  const std::string acht("\x04\x01\x00\x00\x00\x03\x02\x03\x01\x00\x01\x02\x00\x01", 14);
  HGLOBAL d = aus_bytes(datei(4, 2, 8, acht));
  ASSERT_TRUE(d);
  const unsigned char* p = zgr::block_daten(d);
  EXPECT_EQ(le32(p + 16), 0u);
  const unsigned char* bits = p + 40 + 1024;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bits), 8), std::string("\x01\x01\x01\x01\x02\x03\x01\x02", 8));
  HBITMAP bm = __dib_to_bitmap(d, nullptr, nullptr);
  EXPECT_EQ(gt::pixel(bm, 1, 0), 120u << 16); /* the top row is the second one coded */
  DeleteObject(bm);
  __free_dib(d);
  /* 4 bits: a run of five alternating 1 and 2. */
  d = aus_bytes(datei(5, 1, 4, std::string("\x05\x12\x00\x01", 4)));
  ASSERT_TRUE(d);
  EXPECT_EQ(zgr::block_daten(d)[40 + 64], 0x12);
  EXPECT_EQ(zgr::block_daten(d)[40 + 64 + 2], 0x10);
  __free_dib(d);
  /* Codes that leave the picture or the data are cut, not followed. */
  d = aus_bytes(datei(4, 2, 8, std::string("\x00\x02\xFF\xFF\xFF\x07\x00\x09\x01", 9)));
  EXPECT_TRUE(d);
  __free_dib(d);
  /* No coded size: refused. */
  std::string ohne = datei(4, 2, 8, acht);
  put32(reinterpret_cast<unsigned char*>(ohne.data()) + 34, 0);
  EXPECT_FALSE(aus_bytes(ohne));

  /* A picture coded run by run is read however wide; a few bytes that
  ** claim far more pixels than codes could cover (256 per byte) are
  ** refused before the picture is allocated. */
  auto lauf_fuer_lauf = [](int w, int h) {
    std::string k;
    for (int y = 0; y < h; ++y) {
      for (int rest = w; rest > 0; rest -= 255) k += std::string(1, static_cast<char>(std::min(rest, 255))) + "\x11";
      k += std::string("\x00\x00", 2);
    }
    return k + std::string("\x00\x01", 2);
  };
  const std::string breit = lauf_fuer_lauf(1543, 20);
  d = aus_bytes(datei(1543, 20, 4, breit));
  ASSERT_TRUE(d);
  EXPECT_EQ(zgr::block_daten(d)[40 + 64 + 772 * 19 + 771], 0x10) << "the last pixel of the top row";
  __free_dib(d);
  const struct {
    int w, h;
    size_t bytes;
    bool gelesen;
  } faelle[] = {{1543, 8454, 280, false}, {1543, 8454, 50000, false}, {256, 100, 100, true}, {257, 100, 100, false},
                {4, 2, 14, true}};
  for (const auto& f : faelle) {
    /* end-of-line codes, then the end of the picture */
    std::string k;
    while (k.size() + 2 < f.bytes) k += std::string("\x00\x00", 2);
    k += std::string("\x00\x01", 2);
    d = aus_bytes(datei(f.w, f.h, 4, k));
    EXPECT_EQ(d != nullptr, f.gelesen) << f.w << " x " << f.h << " in " << f.bytes << " bytes";
    if (d) __free_dib(d);
  }
}

TEST_F(Pictures, LongerInfoHeadersAreRead) {
  std::string gut = bmp24(3, 2, 0xA0B0C0);
  /* The same picture with a 124-byte header (the extra fields zero). */
  std::string lang = gut.substr(0, 14) + gut.substr(14, 40) + std::string(84, '\0') + gut.substr(54);
  put32(reinterpret_cast<unsigned char*>(lang.data()) + 14, 124);
  put32(reinterpret_cast<unsigned char*>(lang.data()) + 10, 14 + 124);
  HGLOBAL d = aus_bytes(lang);
  ASSERT_TRUE(d);
  EXPECT_EQ(le32(zgr::block_daten(d)), 40u);
  HBITMAP bm = __dib_to_bitmap(d, nullptr, nullptr);
  EXPECT_EQ(gt::pixel(bm, 2, 1), 0xA0B0C0u);
  DeleteObject(bm);
  __free_dib(d);
}

TEST_F(Pictures, NamesAreNormalised) {
  struct Fall {
    const char* ein;
    const char* aus;
  };
  /* Code page 850: a-umlaut 132, o-umlaut 148, u-umlaut 129 become 142,
  ** 153, 154 and then the Windows character set (196, 214, 220). */
  const Fall faelle[] = {{"logo.bmp", "LOGO.BMP"}, {"b\x84ume", "B\xC4UME"}, {"\x94l\x81", "\xD6L\xDC"}, {"<clipboard>", "<CLIPBOARD>"}};
  for (const Fall& f : faelle) {
    std::string s = f.ein;
    EXPECT_EQ(__picname_upper(s.data()), 1);
    EXPECT_EQ(s, f.aus);
  }
}

/* The resource table lives as long as the program and keeps what a test
** registered: every run of this test looks up a name that no test has
** registered before it (a repeated run, RecordNamesResolve's "LOGO"). */
TEST_F(Pictures, LookupOrderResourceThenFilesWithoutAndWithExtension) {
  const std::string rot = bmp24(2, 2, 0xFF0000), gruen = bmp24(3, 3, 0x00FF00), blau = bmp24(4, 4, 0x0000FF);
  static int lauf = 0;
  const std::string stamm = "SUCHE" + std::to_string(++lauf), klein = "suche" + std::to_string(lauf);
  std::string name_text = stamm + ".BMP";
  char* name = name_text.data();
  int size[2], ff = -1, err = 7;
  HGLOBAL dib = nullptr;
  /* Neither resource nor file. */
  EXPECT_FALSE(__load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &dib));
  EXPECT_EQ(err, -1);
  EXPECT_STREQ(name, (stamm + ".BMP").c_str());
  /* The file with the extension; then the file without it wins. */
  gt::schreiben(dir + "/" + klein + ".bmp", blau);
  HBITMAP bm = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &dib);
  ASSERT_TRUE(bm);
  EXPECT_EQ(ff, 1);
  EXPECT_EQ(size[0], 4);
  EXPECT_STREQ(name, (stamm + ".BMP").c_str());
  DeleteObject(bm);
  gt::schreiben(dir + "/" + klein, gruen);
  bm = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &dib);
  EXPECT_EQ(size[0], 3);
  DeleteObject(bm);
  /* A resource of that name comes first, and is no file picture. */
  static std::deque<std::string> bilder; /* registered bytes live as long as the program */
  bilder.push_back(rot);
  const std::string& res = bilder.back();
  register_resource(RT_BITMAP, stamm.c_str(), res.data(), res.size());
  bm = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &dib);
  EXPECT_EQ(size[0], 2);
  EXPECT_EQ(ff, 0);
  EXPECT_EQ(gt::pixel(bm, 0, 0), 0xFF0000u);
  EXPECT_STREQ(name, (stamm + ".BMP").c_str());
  DeleteObject(bm);
  /* A ".JPG" name never looks for resources; ".JPEG" is no JPEG name. */
  register_resource(RT_BITMAP, "BILD", res.data(), res.size());
  char jpg[] = "BILD.JPG", jpeg[] = "BILD.JPEG";
  EXPECT_FALSE(__load_bitmap(nullptr, nullptr, jpg, nullptr, size, &ff, &err, &dib));
  EXPECT_EQ(err, -1);
  bm = __load_bitmap(nullptr, nullptr, jpeg, nullptr, size, &ff, &err, &dib);
  EXPECT_FALSE(bm);
  EXPECT_STREQ(jpg, "BILD.JPG");
}

TEST_F(Pictures, TwentyFourBitFilePictureHasNoPaletteAndNoError) {
  gt::schreiben(dir + "/bunt.bmp", bmp24(2, 2, 0x102030));
  char name[] = "BUNT.BMP";
  HPALETTE pal = reinterpret_cast<HPALETTE>(1);
  int size[2], ff, err = 5;
  HGLOBAL dib = nullptr;
  HBITMAP bm = __load_bitmap(nullptr, nullptr, name, &pal, size, &ff, &err, &dib);
  EXPECT_TRUE(bm);
  EXPECT_FALSE(pal);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(dib);
  DeleteObject(bm);
  /* An 8-bit picture brings its palette. */
  HGLOBAL acht = gt::dib(2, 2, 8, [](int x, int) { return static_cast<uint32_t>(x); });
  __save_dib(acht, "acht.bmp");
  char name8[] = "ACHT.BMP";
  bm = __load_bitmap(nullptr, nullptr, name8, &pal, size, &ff, &err, &dib);
  EXPECT_TRUE(bm);
  EXPECT_TRUE(pal);
  PALETTEENTRY pe[2];
  EXPECT_EQ(GetPaletteEntries(pal, 254, 2, pe), 2u);
  EXPECT_EQ(pe[1].peRed, 255);
  DeleteObject(pal);
  DeleteObject(bm);
  __free_dib(acht);
}

/* A picture from the clipboard is a bitmap of our own: the clipboard
** keeps its data, and deleting the bitmap twice over (once by the cache,
** once by the clipboard) cannot happen. */
TEST_F(Pictures, ClipboardPicturesAreCopies) {
  HGLOBAL d = gt::dib(3, 2, 24, [](int, int) { return 0x445566u; });
  const std::string bytes(reinterpret_cast<const char*>(zgr::block_daten(d)), zgr::block_laenge(d));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, bytes);
  CloseClipboard();
  char name[] = "<CLIPBOARD>";
  int size[2], ff, err;
  HGLOBAL fb = nullptr;
  HBITMAP a = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb);
  HBITMAP b = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(ff, 0);
  EXPECT_EQ(gt::pixel(a, 2, 1), 0x445566u);
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_EQ(gt::pixel(b, 0, 0), 0x445566u);
  DeleteObject(b);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_BITMAP).value_or(""), bytes);
  /* With a DIB beside it the DIB is taken; with nothing usable: -1. */
  HGLOBAL d2 = gt::dib(1, 1, 24, [](int, int) { return 0x0000FFu; });
  SetClipboardData(CF_DIB, std::string(reinterpret_cast<const char*>(zgr::block_daten(d2)), zgr::block_laenge(d2)));
  CloseClipboard();
  a = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb);
  EXPECT_EQ(size[0], 1);
  DeleteObject(a);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, "kein Bild");
  CloseClipboard();
  EXPECT_FALSE(__load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb));
  EXPECT_EQ(err, -1);
  __free_dib(d);
  __free_dib(d2);
}

TEST_F(Pictures, CacheKeepsHeldEntriesAndReplacesAReleasedOne) {
  for (int i = 0; i < kCacheSlots; ++i)
    ASSERT_EQ(__piccache_add(("K" + std::to_string(i)).c_str(), CreateBitmap(1, 1, 1, 32, nullptr), nullptr, nullptr, 1, 1), 1);
  const int objekte = gdi_object_count();
  HBITMAP neu = CreateBitmap(1, 1, 1, 32, nullptr);
  EXPECT_EQ(__piccache_add("NEU", neu, nullptr, nullptr, 1, 1), 0);
  EXPECT_FALSE(__piccache_find("NEU"));
  EXPECT_TRUE(__piccache_find("K7"));
  __piccache_find("K7")->use = 0;
  EXPECT_EQ(__piccache_add("NEU", neu, nullptr, nullptr, 1, 1), 1);
  EXPECT_FALSE(__piccache_find("K7"));
  EXPECT_EQ(piccache[7], __piccache_find("NEU"));
  EXPECT_EQ(gdi_object_count(), objekte); /* K7's bitmap went, NEU's came */
  /* The menu prefix frees the menu entries only. */
  __piccache_add("!GET:A", nullptr, nullptr, nullptr, 1, 1);
  __piccache_free("!GET:");
  EXPECT_TRUE(__piccache_find("NEU"));
  __piccache_free(nullptr);
  EXPECT_FALSE(__piccache_find("NEU"));
}

TEST_F(Pictures, MenuPictureIsCachedAtItsFirstSize) {
  static const std::string res = bmp24(8, 4, 0x00FF00);
  register_resource(RT_BITMAP, "MENU1", res.data(), res.size());
  HBITMAP a = __menu_picture("menu1", nullptr, 16, 16, 1, 0, RGB(255, 255, 255));
  ASSERT_TRUE(a);
  EXPECT_EQ(gt::groesse(a).cx, 16);
  /* Proportional: 8 x 4 scaled by 2 to 16 x 8, centred on white. */
  EXPECT_EQ(gt::pixel(a, 8, 1), 0xFFFFFFu);
  EXPECT_EQ(gt::pixel(a, 8, 8), 0x00FF00u);
  HBITMAP b = __menu_picture("MENU1", nullptr, 32, 20, 1, 0, RGB(255, 255, 255));
  EXPECT_EQ(a, b);
  EXPECT_EQ(__piccache_find("!GET:MENU1")->use, 2);
  EXPECT_FALSE(__menu_picture("fehlt", nullptr, 16, 16, 0, 0, 0));
}

TEST_F(Pictures, FittingABitmap) {
  HGLOBAL d = gt::dib(4, 2, 24, [](int, int) { return 0xFF0000u; });
  HBITMAP quelle = __dib_to_bitmap(d, nullptr, nullptr);
  int err = 1;
  /* Centred in a larger target. */
  HBITMAP z = __bitmap_fit(nullptr, quelle, 4, 2, 8, 6, 0, 1, RGB(0, 0, 255), &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gt::pixel(z, 2, 2), 0xFF0000u);
  EXPECT_EQ(gt::pixel(z, 1, 2), 0x0000FFu);
  DeleteObject(z);
  /* Centre asked but the target is lower than the source: the stretch rule. */
  z = __bitmap_fit(nullptr, quelle, 4, 2, 8, 1, 0, 1, RGB(0, 0, 255), &err);
  EXPECT_EQ(gt::pixel(z, 0, 0), 0xFF0000u);
  EXPECT_EQ(gt::pixel(z, 7, 0), 0xFF0000u);
  DeleteObject(z);
  EXPECT_EQ(gt::pixel(quelle, 0, 0), 0xFF0000u); /* the source stays */
  DeleteObject(quelle);
  __free_dib(d);
}

TEST_F(Pictures, RecordNamesResolve) {
  static const std::string res = bmp24(5, 4, 0x808080);
  register_resource(RT_BITMAP, "LOGO", res.data(), res.size());
  int err = 0;
  PICREC* r = __picrec_load(-1, "  logo  ", &err);
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->name, "LOGO.BMP");
  EXPECT_EQ(r->width, 5);
  __picrec_free(r);
  EXPECT_FALSE(__picrec_load(-1, "   ", &err));
  gt::schreiben(dir + "/pic.jpg", "kein jpeg");
  EXPECT_FALSE(__picrec_load(-1, "pic.jpg", &err));
  EXPECT_EQ(err, -11);
}

TEST_F(Pictures, ResourcePicturesShareOneCacheEntry) {
  static const std::string res = bmp24(5, 4, 0x808080);
  register_resource(RT_BITMAP, "TEILEN", res.data(), res.size());
  int err = 0;
  PICREC* a = __picrec_load(-1, "teilen", &err);
  PICREC* b = __picrec_load(-1, "TEILEN.BMP", &err);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->bitmap, b->bitmap);
  PICCACHE_ENTRY* e = __piccache_find("TEILEN.BMP");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->use, 2);
  HBITMAP bm = a->bitmap;
  __picrec_free(a);
  __picrec_free(b);
  EXPECT_EQ(e->use, 0);
  EXPECT_EQ(GetObjectType(bm), static_cast<DWORD>(OBJ_BITMAP)); /* still alive */
  /* A file picture is its own, unless the caching switch is on. */
  gt::schreiben(dir + "/datei.bmp", res);
  a = __picrec_load(-1, "datei", &err);
  EXPECT_FALSE(__piccache_find("DATEI.BMP"));
  __picrec_free(a);
  zgr::bildcache_fl = 1;
  a = __picrec_load(-1, "datei", &err);
  zgr::bildcache_fl = 0;
  EXPECT_TRUE(__piccache_find("DATEI.BMP"));
  __picrec_free(a);
}

TEST_F(Pictures, ClipboardRecordsGetRunningNumbers) {
  HGLOBAL d = gt::dib(2, 2, 24, [](int, int) { return 0x445566u; });
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, std::string(reinterpret_cast<const char*>(zgr::block_daten(d)), zgr::block_laenge(d)));
  CloseClipboard();
  int err = 0;
  PICREC* a = __picrec_load(-1, "<clipboard>", &err);
  PICREC* b = __picrec_load(-1, "<CLIPBOARD>", &err);
  ASSERT_TRUE(a && b);
  const int n = std::atoi(a->name + 11);
  EXPECT_EQ(std::string(a->name), "<CLIPBOARD>" + std::to_string(n));
  EXPECT_EQ(std::string(b->name), "<CLIPBOARD>" + std::to_string(n + 1));
  EXPECT_TRUE(__piccache_find(a->name));
  EXPECT_NE(a->bitmap, b->bitmap);
  __picrec_free(a);
  __picrec_free(b);
  __free_dib(d);
}

TEST_F(Pictures, TransparentColourAndSize) {
  static const std::string res = bmp24(7, 3, 0x808080);
  register_resource(RT_BITMAP, "GROSS", res.data(), res.size());
  int err = 0;
  PICREC* r = __picrec_load(-1, "gross", &err);
  __picrec_set_transparent(r, 255, 0, 255);
  EXPECT_EQ(r->transparent, 1);
  EXPECT_EQ(r->transparent_colour, RGB(255, 0, 255));
  __picrec_set_transparent(r, 255, -1, 0);
  EXPECT_EQ(r->transparent, 0);
  __picrec_free(r);
  int w = 1, h = 1;
  EXPECT_EQ(__picture_size("gross", &w, &h), 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(__picture_size("nirgends", &w, &h), 7500);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  struct string s = {5, 5, const_cast<char*>("gross")};
  long lh = 1, lw = 1; /* the integer variables of a program */
  EXPECT_EQ(__gr_get_bitmapsize(&s, &lh, &lw), 0);
  EXPECT_EQ(lh, 3); /* the first output is the height */
  EXPECT_EQ(lw, 7);
  struct string fehlt = {8, 8, const_cast<char*>("nirgends")};
  EXPECT_EQ(__gr_get_bitmapsize(&fehlt, &lh, &lw), 7500);
  EXPECT_EQ(lh, 0);
  EXPECT_EQ(lw, 0);
}

TEST_F(Pictures, BuiltInPicturesAreResources) {
  int err = 0;
  PICREC* r = __picrec_load(0, "ZOLMBR01.ico", &err);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->icon);
  EXPECT_EQ(r->width, 29);
  __picrec_free(r);
  r = __picrec_load(1, "ZOLKBP05.ico", &err);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->width, 20);
  EXPECT_EQ(r->height, 18);
  __picrec_free(r);
  r = __picrec_load(3, "ZOLMRP03", &err);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->bitmap);
  EXPECT_EQ(r->width, 13);
  __picrec_free(r);
}

TEST_F(Pictures, SmallHelpers) {
  EXPECT_EQ(__is_blank(nullptr), 1);
  EXPECT_EQ(__is_blank(""), 1);
  EXPECT_EQ(__is_blank("  "), 1);
  EXPECT_EQ(__is_blank(" a"), 0);
  EXPECT_EQ(__rtrim_len("AB  "), 2);
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(__points_to_pixels(dc, 12, 'y', 100), 16);
  EXPECT_EQ(__points_to_pixels(dc, 12, 'x', 50), 8);
  ReleaseDC(nullptr, dc);
  char t[] = "a;b;c";
  EXPECT_STREQ(__split_at(t, ';'), "b;c");
  EXPECT_STREQ(t, "a");
  EXPECT_FALSE(__split_at(t, ';'));
  GRECT g;
  __rect_grow(&g, 10, 10, 4, 4, -1);
  EXPECT_EQ(g.x, 11);
  EXPECT_EQ(g.w, 2);
}

TEST_F(Pictures, SavingABitmapToFileOrClipboard) {
  HGLOBAL d = gt::dib(3, 2, 24, [](int, int) { return 0x204060u; });
  HBITMAP bm = __dib_to_bitmap(d, nullptr, nullptr);
  ASSERT_EQ(__save_bitmap(bm, nullptr, "bild.bmp", nullptr), 0);
  HGLOBAL r = __read_bmp_file((dir + "/bild.bmp").c_str());
  ASSERT_TRUE(r);
  HBITMAP zurueck = __dib_to_bitmap(r, nullptr, nullptr);
  EXPECT_EQ(gt::pixel(zurueck, 2, 1), 0x204060u);
  ASSERT_EQ(__save_bitmap(bm, nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
  CloseClipboard();
  /* And back as a picture. */
  char name[] = "<CLIPBOARD>";
  int size[2], ff, err;
  HGLOBAL fb = nullptr;
  HBITMAP b = __load_bitmap(nullptr, nullptr, name, nullptr, size, &ff, &err, &fb);
  EXPECT_EQ(gt::pixel(b, 0, 0), 0x204060u);
  /* The clipboard cannot be opened while it is open: -1. */
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(__save_bitmap(bm, nullptr, nullptr, nullptr), -1);
  CloseClipboard();
  for (HBITMAP x : {bm, zurueck, b}) DeleteObject(x);
  __free_dib(d);
  __free_dib(r);
}

TEST_F(Pictures, PageRectangleKeepsTheAspect) {
  HDC dc = GetDC(nullptr);
  RECT r{5, 5, 9, 9};
  __print_page_rect(dc, &r, 800, 600);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, GetDeviceCaps(dc, HORZRES));
  EXPECT_EQ(r.bottom, GetDeviceCaps(dc, HORZRES) * 3 / 4);
  ReleaseDC(nullptr, dc);
}

TEST_F(Pictures, CaptureIsClippedToTheScreen) {
  RECT r{1000, 700, 1100, 800};
  HBITMAP bm = __capture_rect_bitmap(&r);
  ASSERT_TRUE(bm);
  EXPECT_EQ(gt::groesse(bm).cx, 24);
  EXPECT_EQ(gt::groesse(bm).cy, 68);
  DeleteObject(bm);
  RECT leer{50, 50, 50, 80};
  EXPECT_FALSE(__capture_rect_bitmap(&leer));
}
