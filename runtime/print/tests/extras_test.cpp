/*
** Figures on the list printer (GR_LPLINE, GR_LPCIRCLE, GR_LPFILLRECT,
** GR_LPPOLYGON, LPRINT_PICTURE): the records they write while recording,
** the pixels they draw on the PNG printer, and the printer queries (bins,
** names, colours) with their failure values.
*/
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/grafik.h"
#include "values/zstring.h"
#include "print/tests/umgebung.h"

namespace {

struct string konst(const char* t) {
  struct string s;
  s.p = const_cast<char*>(t);
  s.len = s.max = static_cast<int>(std::strlen(t));
  return s;
}

std::string text(STRING s) { return zolm::text_of(s); }

/* Pixels of a PNG page with exactly that colour (0xRRGGBB). */
int pixels_of(const std::string& png, unsigned rgb) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  int n = -1;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    n = 0;
    const int h = cairo_image_surface_get_height(s), w = cairo_image_surface_get_width(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* p = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unsigned v = *reinterpret_cast<const uint32_t*>(p + y * stride + 4 * x) & 0xFFFFFFu;
        if (v == rgb) ++n;
      }
    }
  }
  cairo_surface_destroy(s);
  return n;
}

/* A grey 24-bit bitmap file of w x h pixels. */
void write_bmp(const std::string& path, int w, int h) {
  std::string bmp(54, '\0');
  const int row = (w * 3 + 3) / 4 * 4;
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B', bmp[1] = 'M';
  put32(2, 54 + row * h), put32(10, 54), put32(14, 40), put32(18, w), put32(22, h);
  bmp[26] = 1, bmp[28] = 24;
  bmp += std::string(static_cast<size_t>(row * h), '\x7f');
  dt::schreiben(path, bmp);
}

class Extras : public dt::DruckTest {
 protected:
  /* The run time keeps the pictures it read by name for the life of the
  ** program: a test's own "bild.bmp" is read afresh. */
  void SetUp() override {
    dt::DruckTest::SetUp();
    __piccache_free(nullptr);
  }
  void TearDown() override {
    lp_recorder_on = 0;
    gr_gdiprint_fl = 1;
    dt::DruckTest::TearDown();
  }
  /* The figure records of a recorded document ("@L", "@I", "@R", "@Y", "@P"). */
  std::vector<std::string> figures(const std::string& name) {
    std::vector<std::string> out;
    std::ifstream f(dir + "/" + name, std::ios::binary);
    for (std::string line; std::getline(f, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 1 && line[0] == '@' && std::string("LIRYP").find(line[1]) != std::string::npos) {
        out.push_back(line);
      }
    }
    return out;
  }
  void record(const std::string& name) {
    zolm::assign_text(zo_lp_recorder_file, name.data(), static_cast<int>(name.size()));
    lp_recorder_on = 1;
  }
  void stop_recording() {
    __prin("", 0);
    lp_recorder_on = 0;
  }
};

TEST_F(Extras, FiguresAreRecordedInTwipsOfTheirUnit) {
  record("figuren.rec");
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  struct string dreieck = konst("0,0;72,0;72,72");
  // points, millimetres, twips, raster cells, fractions cut toward zero
  EXPECT_EQ(__gr_lpline(2, 10, 20, 10, 120, 1, 255, 0, 0), 1);
  EXPECT_EQ(__gr_lpline(3, 25.4, 0, 0, 0, 20, 0, 0, 0), 1);
  EXPECT_EQ(__gr_lpline(1, 0.99, -0.5, 0, 0, 5, 1, 2, 3), 1);
  EXPECT_EQ(__gr_lpline(2, -0.5, 0, 0, 0, 1, 0, 0, 0), 1);
  EXPECT_EQ(__gr_lpfillrect(1, 100, 200, 300, 400, 0, 0, 255), 1);
  EXPECT_EQ(__gr_lpcircle(2, 50, 100, 10, 1, 20, 0, 255, 0), 1);
  EXPECT_EQ(__gr_lppolygon(2, &dreieck, 1, 10, 9, 8, 7), 1);
  stop_recording();
  const std::vector<std::string> r = figures("figuren.rec");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0], "@L 400 200  2400 200  255 0 0  1");
  EXPECT_EQ(r[1], "@L 0 1440  0 0  0 0 0  20");
  EXPECT_EQ(r[2], "@L 0 0  0 0  1 2 3  5");
  EXPECT_EQ(r[3], "@L 0 -10  0 0  0 0 0  1");
  EXPECT_EQ(r[4], "@R 200 100 400 300 0 0 255");
  EXPECT_EQ(r[5], "@I 2000 1000 200 1 20 0 255 0");
  EXPECT_EQ(r[6].substr(0, 18), "@Y 2 9 8 7 1 10 3 ");
  EXPECT_EQ(r[6].substr(r[6].size() - 15), " 0,0;72,0;72,72");
}

TEST_F(Extras, FiguresAreDrawnOnThePrinterPage) {
  __prin("lpt2", 0);  // the PNG printer, 150 dots per inch
  struct string dreieck = konst("0,0;72,0;72,72");
  // one inch squares: 150 x 150 pixels
  ASSERT_EQ(__gr_lpfillrect(1, 1440, 1440, 1440, 1440, 255, 0, 0), 1);
  ASSERT_EQ(__gr_lpcircle(1, 5000, 5000, 720, 1, 1, 0, 0, 255), 1);
  ASSERT_EQ(__gr_lppolygon(2, &dreieck, 1, 1, 0, 255, 0), 1);
  __prin("", 0);
  const std::string page = dir + "/seite-1.png";
  EXPECT_NEAR(pixels_of(page, 0xFF0000), 150 * 150, 150 * 4);
  EXPECT_NEAR(pixels_of(page, 0x0000FF), 3.14159 * 75 * 75, 150 * 4);
  EXPECT_NEAR(pixels_of(page, 0x00FF00), 150 * 150 / 2, 150 * 4);
}

TEST_F(Extras, WithoutGraphicPrintModeEveryFigureAndQueryFails) {
  gr_gdiprint_fl = 0;
  struct string name = konst("bild.bmp"), punkte = konst("1,1;2,2");
  EXPECT_EQ(__gr_lpline(1, 0, 0, 10, 10, 1, 0, 0, 0), -1);
  EXPECT_EQ(__gr_lpcircle(1, 0, 0, 10, 0, 1, 0, 0, 0), -1);
  EXPECT_EQ(__gr_lpfillrect(1, 0, 0, 10, 10, 0, 0, 0), -1);
  EXPECT_EQ(__gr_lppolygon(1, &punkte, 0, 1, 0, 0, 0), -1);
  EXPECT_EQ(__lprint_picture(1, 1, 1, 1, 0, &name), 7604);
  EXPECT_EQ(__gr_lppaperboxnumber(&name), -1);
  EXPECT_EQ(text(__gr_lppaperboxnames()), "");
  EXPECT_EQ(text(__gr_lpdevicename()), "");
  EXPECT_EQ(__get_lpcolor(), -1);
}

TEST_F(Extras, PrinterQueries) {
  struct string bin = konst("Automatisch   "), klein = konst("automatisch"), komma = konst(", "),
                leer = konst(""), liste = konst("Liste"), fremd = konst("Fremd");
  EXPECT_EQ(text(__gr_lppaperboxnames()), "Automatisch");
  EXPECT_GT(__gr_lppaperboxnumber(&bin), 0);  // trailing blanks do not count
  EXPECT_EQ(__gr_lppaperboxnumber(&klein), 0);  // letter case does
  EXPECT_EQ(text(__gr_lpdevicename()), "Liste");
  EXPECT_EQ(__get_lpcolor(), 1);
  EXPECT_EQ(text(__gr_get_printernames(&komma)), "Liste, Bilder, Roh");
  EXPECT_EQ(text(__gr_get_printernames(&leer)), "ListeBilderRoh");
  long count = 99;
  EXPECT_EQ(text(__gr_lpqueuestatus(&liste, &count)), "");
  EXPECT_EQ(count, 0);
  __gr_lpqueuestatus(&fremd, &count);
  EXPECT_EQ(count, -1);
  const std::string fonts = text(__gr_get_fontnames(0, 0, &komma));
  EXPECT_NE(fonts.find("Courier New"), std::string::npos);
}

/* A CUPS queue's bins are its input slots (stand-ins for lpoptions and lp
** on PATH take the place of a CUPS server): names in the queue's order,
** numbers from 256; the names joined stop at 511 characters. */
TEST_F(Extras, BinsOfACupsQueueAreItsInputSlots) {
  const std::string bin = dir + "/bin";
  win::make_directory(bin);
  std::string slots;
  for (int i = 1; i <= 30; ++i) slots += " Fach" + std::to_string(100 + i) + std::string(15, 'x');
  dt::schreiben(bin + "/lpoptions", "#!/bin/sh\necho 'InputSlot/Media Source: *Auto Tray2" + slots + "'\n");
  dt::schreiben(bin + "/lp", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(bin + "/lpoptions", std::filesystem::perms::owner_all);
  std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
  const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin + ":" + old_path).c_str(), 1);
  std::ofstream(dir + "/win.ini", std::ios::app) << "Buero=pdf,lp:Buero\r\n";
  __prin("@Buero", 0);
  struct string auto_ = konst("Auto"), tray2 = konst("Tray2 "), letztes = konst("Fach130xxxxxxxxxxxxxxx");
  EXPECT_EQ(__gr_lppaperboxnumber(&auto_), 256);
  EXPECT_EQ(__gr_lppaperboxnumber(&tray2), 257);
  EXPECT_EQ(__gr_lppaperboxnumber(&letztes), 287);
  const std::string names = text(__gr_lppaperboxnames());
  EXPECT_EQ(names.size(), 511u);
  EXPECT_EQ(names.substr(0, 40), "Auto;Tray2;Fach101xxxxxxxxxxxxxxx;Fach10");
  setenv("PATH", old_path.c_str(), 1);
}

/* A record longer than the old 100-character line is written whole: a
** stretched picture (not looked at) with a name of 300 characters. */
TEST_F(Extras, ALongPictureRecordIsWrittenWhole) {
  const std::string lang = std::string(296, 'b') + ".bmp";
  struct string name = konst(lang.c_str());
  __prin("lpt2", 0);
  record("lang.rec");
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  EXPECT_EQ(__lprint_picture(2, 3, 2, 3, 1, &name), 0);
  stop_recording();
  const std::vector<std::string> r = figures("lang.rec");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].substr(0, 3), "@P ");
  EXPECT_EQ(r[0].substr(r[0].size() - lang.size() - 3), " 1 " + lang);
}

TEST_F(Extras, PicturesAreRecordedInTheirOwnSizeOrTheCellsGiven) {
  // a 300 x 150 pixel bitmap on a 150 dpi printer: 2880 x 1440 twips
  write_bmp(dir + "/bild.bmp", 300, 150);
  struct string name = konst("bild.bmp"), fehlt = konst("fehlt.bmp");
  __prin("lpt2", 0);
  record("bild.rec");
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  EXPECT_EQ(__lprint_picture(1, 1, 2, 3, 0, &name), 0);
  EXPECT_EQ(__lprint_picture(2, 3, 2, 3, 1, &fehlt), 0);  // stretched: the picture is not looked at
  EXPECT_EQ(__lprint_picture(1, 1, 2, 3, 0, &fehlt), 7500);
  stop_recording();
  const std::vector<std::string> r = figures("bild.rec");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "@P 0 0 2880 1440 0 bild.bmp");
  EXPECT_EQ(r[1].substr(0, 3), "@P ");
  EXPECT_NE(r[1].find(" 1 fehlt.bmp"), std::string::npos);
}

TEST_F(Extras, FilmsStartOnlyWithAllPicturesAndStopByTheirArguments) {
  write_bmp(dir + "/bild.bmp", 16, 16);
  struct string film = konst("bild.bmp;bild.bmp"), luecke = konst("bild.bmp;fehlt.bmp"), leer = konst("");
  EXPECT_EQ(__play_pictures(1, 100, 2, 3, 0, 0, 0, &luecke), 7500);
  EXPECT_EQ(__play_pictures(1, 100, 2, 3, 0, 0, 0, &leer), 7500);
  ASSERT_EQ(__play_pictures(1, 100, 2, 3, 0, 0, 0, &film), 0);
  EXPECT_EQ(__play_pictures(0, 150, 2, 3, 0, 0, 0, &film), -1) << "another interval: another film";
  EXPECT_EQ(__play_pictures(0, 100, 2, 3, 0, 0, 0, &film), 0);
  EXPECT_EQ(__play_pictures(0, 100, 2, 3, 0, 0, 0, &film), -1) << "stopped already";
  // sixteen slots, then none is free
  for (int i = 0; i < 16; ++i) ASSERT_EQ(__play_pictures(1, 1000, i + 1, 1, 0, 0, 0, &film), 0) << i;
  EXPECT_EQ(__play_pictures(1, 1000, 20, 1, 0, 0, 0, &film), -2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(__play_pictures(0, 1000, i + 1, 1, 0, 0, 0, &film), 0) << i;
}

}  // namespace
