/*
** Acceptance of the text screen through the automation driver: the program
** screenprog (written the way generated programs look) runs headless under
** a script and is checked on the character grid of its text dumps and on
** the pixels of its screenshots: colour pairs and palette colours, box
** characters drawn as lines, gradients, the 13 field frames, CLS, console
** output with wrapping and scrolling, the message line, and a main window
** that shows the same pixels after another window covered it.
*/
#include <gtest/gtest.h>


#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

using zolm_test::Png;
using zolm_test::read_png;

uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }

/* The 16 colours of the palette at start. */
const uint32_t kPalette[16] = {rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),   rgb(0, 128, 128),
                               rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0), rgb(192, 192, 192),
                               rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),   rgb(0, 255, 255),
                               rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0), rgb(255, 255, 255)};

class ScreenProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& scenario, const std::string& script) {
    return run_scripted({SCREENPROG, scenario}, script);
  }

  /* The character grid of level 0 in a dump: its 24 rows without the bars. */
  std::vector<std::string> grid(const std::string& dump, int level = 0) {
    std::vector<std::string> rows;
    std::istringstream in(dump);
    bool drin = false;
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("level ", 0) == 0) {
        drin = l.rfind("level " + std::to_string(level) + " ", 0) == 0;
        continue;
      }
      if (drin && l.rfind("  |", 0) == 0) {
        std::string r = l.substr(3, l.size() - 4);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        rows.push_back(r);
      } else if (drin) {
        drin = false;
      }
    }
    return rows;
  }

  /* The main window's client origin in a screenshot and the cell size,
  ** from the dump's window line. */
  struct Geometrie {
    int x0 = 0, y0 = 0, cw = 0, lh = 0;
  };
  Geometrie geometrie(const std::string& dump) {
    Geometrie g;
    const size_t p = dump.find("class \"zolm_screenprog\"");
    if (p == std::string::npos) return g;
    int x, y, w, h, cwid, chei;
    if (std::sscanf(dump.c_str() + p, "class \"zolm_screenprog\" x %d y %d w %d h %d client %dx%d", &x, &y, &w, &h,
                    &cwid, &chei) != 6) {
      return g;
    }
    const int rahmen_x = (w - cwid) / 2;
    const int rahmen_y = win::GetSystemMetrics(win::SM_CYFRAME);
    g.x0 = x + rahmen_x;
    g.y0 = y + h - chei - rahmen_y;
    g.cw = cwid / 80;
    g.lh = chei / 24;
    return g;
  }

};

TEST_F(ScreenProgram, ColoursBoxesGradientsAndFramesOnTheScreen) {
  ASSERT_EQ(run("bild", "dump bild\nsnap bild\ntype f\nsnap bedeckt\ntype c\nsnap wieder\ntype l\ndump leer\nsnap leer\nkey F12\n"),
            0);
  const std::string d = file("bild.txt");
  const std::vector<std::string> g = grid(d);
  ASSERT_EQ(g.size(), 24u) << d;
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(g[p - 1], " ─ Paar  " + std::to_string(p)) << p;
  EXPECT_EQ(g[10], "┌────┬────┐                            Stil  0             Stil  1");
  EXPECT_EQ(g[11], "│ ab │ cd │                            Stil  2             Stil  3");
  EXPECT_EQ(g[12], "╠════╬════╣                            Stil  4             Stil  5");
  EXPECT_EQ(g[13], "╚════╩════╝                            Stil  6             Stil  7");
  EXPECT_EQ(g[16], "                                       Stil  12");

  const Png bild = read_png(dir_ + "/bild.png");
  ASSERT_GT(bild.w, 0);
  const Geometrie geo = geometrie(d);
  ASSERT_GT(geo.cw, 0);
  auto px = [&](const Png& p, double col, double row, int dx, int dy) {
    return p.at(geo.x0 + static_cast<int>((col - 1) * geo.cw) + dx, geo.y0 + 1 + static_cast<int>((row - 1) * geo.lh) + dy);
  };
  const int mitte_y = geo.lh / 2, mitte_x = geo.cw / 2;
  /* pairs: background in the blank cell, foreground on the line (the spare
  ** pairs 8 and 9 are 0 on 0) */
  const int paare[10][2] = {{0, 0}, {3, 0}, {2, 0}, {15, 4}, {15, 0}, {14, 1}, {15, 2}, {15, 6}, {0, 0}, {0, 0}};
  for (int p = 1; p <= 9; ++p) {
    EXPECT_EQ(px(bild, 1, p, 2, 2), kPalette[paare[p][1]]) << p;
    EXPECT_EQ(px(bild, 2, p, 1, mitte_y), kPalette[paare[p][0]]) << p;
  }
  /* the 16 palette colours */
  for (int f = 0; f < 16; ++f) {
    EXPECT_EQ(px(bild, 2 + 4 * f, 10, 1, mitte_y), kPalette[f]) << f;
    EXPECT_EQ(px(bild, 1 + 4 * f, 10, 1, 1), kPalette[(f + 3) % 8]) << f;
  }
  /* box characters: the top line of the frame joins across all its cells */
  for (int dx = mitte_x; dx <= 10 * geo.cw + mitte_x; ++dx) ASSERT_EQ(px(bild, 1, 11, dx, mitte_y), kPalette[14]) << dx;
  /* gradients: red to blue from the left (mode 1) and from the top (mode 2) */
  EXPECT_GT((px(bild, 2, 16, 0, 3) >> 16) & 255, 230u);
  EXPECT_GT(px(bild, 12, 16, -1, 3) & 255, 230u);
  EXPECT_GT((px(bild, 15, 16, 0, 0) >> 16) & 255, 230u);
  EXPECT_GT(px(bild, 15, 18, 0, -2) & 255, 230u);
  /* mode 3 from the top-right corner, mode 0 from the top-left one; the
  ** two other corners take the middle colour */
  auto rot = [](uint32_t p) { return static_cast<int>((p >> 16) & 255); };
  auto blau = [](uint32_t p) { return static_cast<int>(p & 255); };
  auto mitte = [&](uint32_t p) { return rot(p) > 90 && rot(p) < 170 && blau(p) > 90 && blau(p) < 170; };
  EXPECT_GT(rot(px(bild, 12, 19, -2, 1)), 220);
  EXPECT_GT(blau(px(bild, 2, 21, 1, -3)), 220);
  EXPECT_TRUE(mitte(px(bild, 2, 19, 1, 1)));
  EXPECT_TRUE(mitte(px(bild, 12, 21, -2, -3)));
  EXPECT_GT(rot(px(bild, 13, 19, 1, 1)), 220);
  EXPECT_GT(blau(px(bild, 23, 21, -2, -3)), 220);
  EXPECT_TRUE(mitte(px(bild, 23, 19, -2, 1)));
  EXPECT_TRUE(mitte(px(bild, 13, 21, 1, -3)));
  /* field frames: style 1 has a black outline; style 0 none, only the
  ** field's background (pair 4: 0 on 7) on the screen's (pair 5: 14 on 1) */
  EXPECT_EQ(px(bild, 60, 11, -2, 4), rgb(0, 0, 0));
  EXPECT_EQ(px(bild, 40, 11, -1, 4), kPalette[1]);
  EXPECT_EQ(px(bild, 40, 11, 1, 4), kPalette[7]);
  /* every style at its left edge: the pixel two to the left of the field's
  ** first cell (framed runs grow two pixels) and the one next to it */
  const win::COLORREF s = win::GetSysColor(win::COLOR_BTNSHADOW);
  const uint32_t schwarz = rgb(0, 0, 0), weiss = rgb(255, 255, 255), grau = rgb(128, 128, 128),
                 hell = kPalette[7], schatten = rgb(win::GetRValue(s), win::GetGValue(s), win::GetBValue(s));
  const uint32_t kanten[13][2] = {{kPalette[1], kPalette[1]}, {schwarz, hell}, {schwarz, weiss}, {schwarz, grau},
                                  {schwarz, weiss},           {schwarz, grau}, {hell, grau},      {hell, weiss},
                                  {schatten, schwarz},        {schwarz, hell}, {weiss, hell},     {grau, hell},
                                  {grau, weiss}};
  for (int st = 0; st <= 12; ++st) {
    const int col = 40 + (st % 2) * 20, row = 11 + st / 2;
    EXPECT_EQ(px(bild, col, row, -2, 4), kanten[st][0]) << "style " << st;
    EXPECT_EQ(px(bild, col, row, -1, 4), kanten[st][1]) << "style " << st;
  }

  /* the window covered the screen; after it closed the screen is as before */
  const Png bedeckt = read_png(dir_ + "/bedeckt.png");
  const Png wieder = read_png(dir_ + "/wieder.png");
  EXPECT_NE(bedeckt.px, bild.px);
  EXPECT_EQ(wieder.px, bild.px);

  /* CLS: no text left, every pixel of the grid in the background colour
  ** (the window's pair 3, 15 on 4, stays the current colour after WCLOSE) */
  const std::vector<std::string> leer = grid(file("leer.txt"));
  ASSERT_EQ(leer.size(), 24u);
  for (const std::string& r : leer) EXPECT_EQ(r, "");
  const Png lp = read_png(dir_ + "/leer.png");
  for (int row = 1; row <= 24; row += 3) {
    for (int col = 1; col <= 80; col += 7) EXPECT_EQ(px(lp, col, row, 1, 1), kPalette[4]) << row << "," << col;
  }
}

TEST_F(ScreenProgram, PrintWrapsAndScrollsAndMessagesAppear) {
  ASSERT_EQ(run("konsole", "dump konsole\nkey F12\n"), 0);
  const std::vector<std::string> g = grid(file("konsole.txt"));
  ASSERT_EQ(g.size(), 24u);
  /* 30 lines, each ending in a new line, and a line of 100 characters that
  ** wraps after 80: the first eight lines scrolled out at the bottom. */
  EXPECT_EQ(g[0], "Zeile  9");
  EXPECT_EQ(g[20], "Zeile  29");
  EXPECT_EQ(g[21], "Zeile  30");
  EXPECT_EQ(g[23], std::string(20, '-'));
  /* the message line (row 23) is cleared from column 2 to 79 and shows the
  ** message from column 2; columns 1 and 80 keep the wrapped line */
  EXPECT_EQ(g[22], "=Fertig" + std::string(72, ' ') + "-");
}

}  // namespace
