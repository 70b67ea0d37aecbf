/*
** Acceptance of owner-drawn buttons, pictures and design objects: the
** program knopfprog (written the way generated programs look) runs
** headless under an automation script and is checked on its log, its
** snapshots and its dumps.
*/
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"
#include "testsupport/jpeg_schreiben.h"

namespace {

class Knopfprog : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& scenario, const std::string& script) {
    return run_scripted({KNOPFPROG, scenario}, script);
  }
  std::vector<std::string> log() { return lines("knopfprog.log"); }
  zolm_test::Png bild(const std::string& name) { return zolm_test::read_png(dir_ + "/" + name + ".png"); }
  static int zaehlen(const zolm_test::Png& b, uint32_t farbe) {
    int n = 0;
    for (uint32_t p : b.px) n += p == farbe;
    return n;
  }
};

/* A 24-bit .bmp file of one colour, written byte by byte. */
std::string bmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int zeile = (w * 3 + 3) / 4 * 4;
  std::string s(54 + static_cast<size_t>(zeile) * h, '\0');
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
  };
  s[0] = 'B';
  s[1] = 'M';
  put(2, static_cast<uint32_t>(s.size()));
  put(10, 54);
  put(14, 40);
  put(18, static_cast<uint32_t>(w));
  put(22, static_cast<uint32_t>(h));
  s[26] = 1;
  s[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = 54 + static_cast<size_t>(y) * zeile + 3 * static_cast<size_t>(x);
      s[at] = static_cast<char>(b);
      s[at + 1] = static_cast<char>(g);
      s[at + 2] = static_cast<char>(r);
    }
  return s;
}

/* A JPEG file of one colour. */
void jpeg(const std::string& pfad, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  zolm_test::jpeg_schreiben(pfad, w, h, zolm_test::JpegArt{}, [&](int, int, unsigned char* p) {
    p[0] = r, p[1] = g, p[2] = b;
  });
}

}  // namespace

TEST_F(Knopfprog, OwnerDrawnButtonRunsItsMacroOncePerClickOnIt) {
  /* The button's place: its line in the dump (client coordinates of the
  ** window "Knoepfe"), the window's client area on the screen. */
  ASSERT_EQ(run("knopf", "dump knopf\nkey F12\n"), 0);
  const std::vector<std::string> erste = log();
  ASSERT_FALSE(erste.empty());
  ASSERT_EQ(erste[0], "KNOPF");
  const std::string d = file("knopf.txt");
  const size_t f = d.find("\"Knoepfe\"");
  const size_t k = d.find("drawn id 6513 ", f);
  ASSERT_NE(f, std::string::npos) << d;
  ASSERT_NE(k, std::string::npos) << "the mask's button, drawn\n" << d;
  EXPECT_NE(d.find("text \"&Speichern\" kind pushbutton", k), std::string::npos) << d;
  int fx = 0, fy = 0, fw = 0, fh = 0, cb = 0, ch = 0, x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(d.c_str() + d.find(" x ", f), " x %d y %d w %d h %d client %dx%d", &fx, &fy, &fw, &fh, &cb, &ch), 6);
  ASSERT_EQ(std::sscanf(d.c_str() + k, "drawn id 6513 x %d y %d w %d h %d", &x, &y, &w, &h), 4);
  const int rand = (fw - cb) / 2;
  x += fx + rand;
  y += fy + fh - ch - rand;
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 8);
  const int cx = x + w / 2, cy = y + h / 2;
  const std::string p = std::to_string(cx) + " " + std::to_string(cy);
  const std::string weg = std::to_string(cx + 400) + " " + std::to_string(cy);
  ASSERT_EQ(run("knopf", "snap vorher\npress " + p + "\nsnap gedrueckt\nmove " + weg + "\nsnap daneben\nrelease " + weg +
                             "\nwait 700\npress " + p + "\nrelease " + p + "\nwait idle\nsnap danach\nkey F12\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"KNOPF", " 6513", "MAKRO 1", " 1134", "DATEIEN ZU"}));
  /* Held: the pressed (sunken) edge, black at the top left; moved off and
  ** after the click: raised again, the highlight at the top left. */
  const zolm_test::Png vorher = bild("vorher"), gedrueckt = bild("gedrueckt"), daneben = bild("daneben"),
                       danach = bild("danach");
  ASSERT_GT(gedrueckt.w, x + w);
  const uint32_t hell = 0xFFFFFF;
  EXPECT_EQ(vorher.at(x + w / 2, y), hell);
  EXPECT_EQ(gedrueckt.at(x + w / 2, y), 0u);
  EXPECT_EQ(gedrueckt.at(x, y + h / 2), 0u);
  EXPECT_EQ(gedrueckt.at(x + w / 2, y + h - 1), hell);
  EXPECT_EQ(daneben.at(x + w / 2, y), hell);
  EXPECT_EQ(danach.at(x + w / 2, y), hell);
  /* The caption moved one pixel right and down while held. */
  EXPECT_FALSE(vorher == gedrueckt);
}

TEST_F(Knopfprog, PicturesAreLoadedKeptByClsAndRemoved) {
  std::ofstream(dir_ + "/logo.bmp", std::ios::binary) << bmp(40, 20, 10, 200, 30);
  jpeg(dir_ + "/foto.jpg", 60, 30, 200, 30, 30);
  ASSERT_EQ(run("bild", "snap bild\ntype c\nsnap cls\ntype r\nsnap weg\ntype j\nsnap jpeg\nkey F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"LOAD_PICTURE 0", "GROESSE 20 40", "FEHLT 7500", " 99", " 114",
                                             "REMOVE_PICTURE 0", "REMOVE_PICTURE 7500", " 106", "JPEG 0", " 1134",
                                             "DATEIEN ZU"}));
  const uint32_t gruen = 0x0AC81E;
  EXPECT_EQ(zaehlen(bild("bild"), gruen), 800);
  EXPECT_EQ(zaehlen(bild("cls"), gruen), 800);
  EXPECT_EQ(zaehlen(bild("weg"), gruen), 0);
  /* The JPEG stretched over 4 rows and 30 columns. */
  int rot = 0;
  for (uint32_t p : bild("jpeg").px) {
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF);
    rot += r > 190 && g < 45;
  }
  EXPECT_GT(rot, 30 * 8 * 4 * 10);
}

TEST_F(Knopfprog, DesignObjectsAreMadeMarkedAndMoved) {
  ASSERT_EQ(run("design", "snap design\nkey F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"GEWAEHLT 2", "1;2", "GEWAEHLT 1", "2", " 1134", "DATEIEN ZU"}));
  /* The selected field shows its frame in the active caption colour below
  ** the caption of the main window. */
  const zolm_test::Png b = bild("design");
  const win::COLORREF a = win::GetSysColor(win::COLOR_ACTIVECAPTION);
  const uint32_t aktiv = (win::GetRValue(a) << 16) | (win::GetGValue(a) << 8) | win::GetBValue(a);
  int n = 0;
  for (int yy = b.h / 4; yy < b.h; ++yy)
    for (int xx = 0; xx < b.w; ++xx) n += b.at(xx, yy) == aktiv;
  EXPECT_GT(n, 100);
}
