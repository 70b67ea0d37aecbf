/*
** Tests of the drawing layer: pixels of lines, rectangles and fills, raster
** operations, clipping, text metrics against the face map, box-drawing
** glyphs, and a layout compared with an expected PNG.
*/
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi.h"

using namespace win;

namespace {

// Gives each test a memory context with a white 64 x 48 bitmap selected into it, and two readers,
// px and count, that look at the bitmap's pixels directly. The tests draw through the public calls
// and then compare single pixels and totals, so a stray pixel shows up as well as one that is
// absent.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the first context is made, so that the tests ask for the headless display from
    // the start.
    setenv("ZOLM_DISPLAY", "headless", 1);
    dc = CreateCompatibleDC(nullptr);
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // Made to match the screen and not dc: in Win32 a fresh memory context holds a monochrome
    // bitmap, and a bitmap compatible with it would be monochrome too.
    bm = CreateCompatibleBitmap(screen, 64, 48);
    DeleteDC(screen);
    old = SelectObject(dc, bm);
    RECT all{0, 0, 64, 48};
    // The tests count on this white ground: a pixel that is still 0xFFFFFF was not drawn on, or
    // was painted white.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The bitmap is deselected first. DeleteObject would otherwise only mark it and leave the
  // removal to a later deselection.
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  // Returns the pixel as 0xRRGGBB, the reverse byte order of a COLORREF, so red reads 0xFF0000.
  // The stride is in bytes, hence the division by 4, and the mask drops the unused top byte.
  // Coordinates are not checked and must lie on the canvas.
  uint32_t px(int x, int y) {
    PixelView v;
    EXPECT_TRUE(dc_pixels(dc, &v));
    return v.pixels[y * v.stride / 4 + x] & 0xFFFFFF;
  }
  // Counts the pixels of exactly this colour over the whole bitmap, with colours written as in px.
  int count(uint32_t color) {
    PixelView v;
    dc_pixels(dc, &v);
    int n = 0;
    for (int y = 0; y < v.height; ++y)
      for (int x = 0; x < v.width; ++x)
        if ((v.pixels[y * v.stride / 4 + x] & 0xFFFFFF) == color) ++n;
    return n;
  }
  HDC dc = nullptr;
  HBITMAP bm = nullptr;
  HGDIOBJ old = nullptr;
};

// The first line covers x = 2..11, ten pixels, and moves the current position to the end point it
// left out. The second starts there and covers y = 5..14, so the total is 20 with no pixel drawn
// twice.
TEST_F(Canvas, LineToLeavesOutTheEndPoint) {
  MoveToEx(dc, 2, 5, nullptr);
  LineTo(dc, 12, 5);
  EXPECT_EQ(px(2, 5), 0u);
  EXPECT_EQ(px(11, 5), 0u);
  EXPECT_EQ(px(12, 5), 0xFFFFFFu);
  EXPECT_EQ(count(0), 10);
  POINT cur;
  GetCurrentPositionEx(dc, &cur);
  EXPECT_EQ(cur.x, 12);
  LineTo(dc, 12, 15);
  EXPECT_EQ(count(0), 20);
}

/* Bresenham's walk from a to b (b left out), step by step, as a
** reference: the pixels of it that lie on the 64 x 48 canvas. */
std::vector<std::pair<int, int>> walk_on_canvas(long long x0, long long y0, long long x1, long long y1) {
  std::vector<std::pair<int, int>> out;
  const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // dy is negative, so err starts as the difference of the two lengths. From 0,0 to 3,1 it starts
  // at 3 - 1 = 2, and the walk visits 0,0, then 1,0, then 2,1 before it stops at the end point.
  long long err = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {
    if (x0 >= 0 && x0 < 64 && y0 >= 0 && y0 < 48) out.push_back({static_cast<int>(x0), static_cast<int>(y0)});
    // Doubled once, before either step: both tests must see the same error, and when both hold the
    // walk moves diagonally.
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return out;
}

/* Lines whose ends lie far off the canvas (a million pixels, and the
** ends of the int range) draw the pixels of the whole walk that fall on
** the canvas: the walk is not cut short, shifted or overflowed. */
TEST_F(Canvas, ALineFarBeyondTheCanvasDrawsTheWalksPixels) {
  struct Line {
    int x0, y0, x1, y1;
  };
  // A shallow and a steep slope, a near diagonal and a falling line, with odd offsets so that the
  // rounding along the way decides which canvas pixels are hit.
  const Line lines[] = {{-1000003, -700001, 1000005, 700007},
                        {1000000, -999980, -1000000, 1000020},
                        {30, -1500000, 33, 1500000},
                        {-2000000, 47, 2000000, -1}};
  for (const Line& l : lines) {
    SCOPED_TRACE(std::to_string(l.x0) + "," + std::to_string(l.y0) + " - " + std::to_string(l.x1) + "," +
                 std::to_string(l.y1));
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    MoveToEx(dc, l.x0, l.y0, nullptr);
    LineTo(dc, l.x1, l.y1);
    const auto soll = walk_on_canvas(l.x0, l.y0, l.x1, l.y1);
    // Makes sure that the line really crosses the canvas; with an empty reference the checks below
    // would pass without testing anything.
    ASSERT_GT(soll.size(), 20u);
    for (const auto& p : soll) ASSERT_EQ(px(p.first, p.second), 0u) << "pixel " << p.first << "," << p.second;
    // The loop shows that the expected pixels are there, the total that there are no others.
    EXPECT_EQ(count(0), static_cast<int>(soll.size()));
  }
  /* across the whole range of int: the diagonal through the canvas */
  RECT all{0, 0, 64, 48};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The distance between the ends is 4294967294, more than an int holds. Walking it step by step
  // would take too long, so the diagonal is checked directly: it meets the canvas at i,i for its
  // 48 rows.
  MoveToEx(dc, -2147483647, -2147483647, nullptr);
  LineTo(dc, 2147483647, 2147483647);
  for (int i = 0; i < 48; ++i) ASSERT_EQ(px(i, i), 0u) << "pixel " << i << "," << i;
  EXPECT_EQ(count(0), 48);
}

// The outline lies within the 10 x 6 area: two rows of 10 and two columns of 4 are black, and 8 x
// 4 are left for the brush. With the null pen the last column and row stay out, so a 10 x 10 call
// fills 9 x 9.
TEST_F(Canvas, RectangleOutlineInsideAndNullPenOnePixelSmaller) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ ob = SelectObject(dc, red);
  Rectangle(dc, 10, 10, 20, 16);
  EXPECT_EQ(px(10, 10), 0u);
  EXPECT_EQ(px(19, 15), 0u);
  EXPECT_EQ(px(20, 15), 0xFFFFFFu);
  EXPECT_EQ(px(15, 12), 0xFF0000u);
  EXPECT_EQ(count(0), 2 * 10 + 2 * 4);
  EXPECT_EQ(count(0xFF0000), 8 * 4);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 30, 30, 40, 40);
  EXPECT_EQ(count(0xFF0000), 8 * 4 + 9 * 9);
  // Both stock pen and old brush go back before the red brush is deleted, so that it is removed at
  // once and not just marked.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, ob);
  DeleteObject(red);
}

// The right and bottom edges are outside, so 5,6 to 9,10 is 4 x 4 = 16 pixels. The frame is 10
// wide and 5 high: two rows of 10 and, between them, two columns of 3.
TEST_F(Canvas, FillRectFillsHalfOpenAreaAndFrameRectOutlines) {
  RECT r{5, 6, 9, 10};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(count(0), 16);
  RECT f{20, 20, 30, 25};
  FrameRect(dc, &f, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(count(0), 16 + 2 * 10 + 2 * 3);
}

TEST_F(Canvas, ClippingRectanglesAndRegions) {
  IntersectClipRect(dc, 10, 10, 30, 30);
  // Cuts a 5 x 5 hole into the 20 x 20 clip. The hole leaves 375 pixels to paint and makes the
  // clip a complex region, while its bounding box stays as it was.
  ExcludeClipRect(dc, 15, 15, 20, 20);
  RECT all{0, 0, 64, 48};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(count(0), 20 * 20 - 5 * 5);
  EXPECT_EQ(px(17, 17), 0xFFFFFFu);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 30);
  // A null region takes the clip away altogether.
  SelectClipRgn(dc, nullptr);
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  // The region is target and source at once, which works because CombineRgn computes on a copy.
  // XOR leaves both squares without their overlap 5..10, so 7,7 is out while 2,2 and 12,12 are in.
  CombineRgn(a, a, b, RGN_XOR);
  SelectClipRgn(dc, a);
  // The pixel 12,12 was painted black under the first clip and lies in the region, so it turns
  // white; 25,25 was black too but lies outside and keeps its colour.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(px(12, 12), 0xFFFFFFu) << "inside the region: painted";
  EXPECT_EQ(px(25, 25), 0u) << "outside the region: kept";
  EXPECT_TRUE(PtInRegion(a, 2, 2));
  EXPECT_FALSE(PtInRegion(a, 7, 7));
  EXPECT_TRUE(PtInRegion(a, 12, 12));
  DeleteObject(a);
  DeleteObject(b);
}

// One raster operation with its source, target and brush colours and the colour it should leave,
// written as 0xRRGGBB like the results of px.
struct RopCase {
  DWORD rop;
  uint32_t src, dst, pat, want;
};

TEST_F(Canvas, BitBltRasterOperations) {
  // The colours are chosen so that the operations can be told apart: 0x0F0F0F with 0xFF00FF gives
  // 0xF00FF0 by XOR, 0x0F000F by AND and 0xFF0FFF by OR. Operands that an operation does not use
  // are 0 or hold a colour that must vanish.
  const RopCase cases[] = {
      {SRCCOPY, 0x123456, 0xABCDEF, 0, 0x123456},
      {SRCINVERT, 0x0F0F0F, 0xFF00FF, 0, 0xF00FF0},
      {SRCAND, 0x0F0F0F, 0xFF00FF, 0, 0x0F000F},
      {SRCPAINT, 0x0F0F0F, 0xFF00FF, 0, 0xFF0FFF},
      {NOTSRCCOPY, 0x0F0F0F, 0, 0, 0xF0F0F0},
      {PATINVERT, 0, 0x00FF00, 0x0000FF, 0x00FFFF},
      {DSTINVERT, 0, 0x00FF00, 0, 0xFF00FF},
      {BLACKNESS, 0, 0x123456, 0, 0},
      {WHITENESS, 0, 0x123456, 0, 0xFFFFFF},
      {PATCOPY, 0, 0x123456, 0xABCDEF, 0xABCDEF},
  };
  HDC src = CreateCompatibleDC(dc);
  HBITMAP sb = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ so = SelectObject(src, sb);
  for (const RopCase& c : cases) {
    // Swaps the byte order: the table is written as 0xRRGGBB, while brushes take a COLORREF with
    // red in the low byte.
    auto cr = [](uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };
    RECT r{0, 0, 4, 4};
    HBRUSH s = CreateSolidBrush(cr(c.src)), d = CreateSolidBrush(cr(c.dst)), p = CreateSolidBrush(cr(c.pat));
    FillRect(src, &r, s);
    FillRect(dc, &r, d);
    HGDIOBJ ob = SelectObject(dc, p);
    BitBlt(dc, 0, 0, 4, 4, src, 0, 0, c.rop);
    // The pattern brush has to leave the context before it is deleted further down, and before the
    // next case selects its own.
    SelectObject(dc, ob);
    EXPECT_EQ(px(1, 1), c.want) << std::hex << c.rop;
    DeleteObject(s);
    DeleteObject(d);
    DeleteObject(p);
  }
  SelectObject(src, so);
  DeleteObject(sb);
  DeleteDC(src);
}

TEST_F(Canvas, MonochromeSourceTakesTextAndBackgroundColours) {
  // The highest bit is the leftmost pixel. Row 0 is 0xF0, so pixels 0 to 3 are ones and 4 to 7
  // zeros; row 1 is the reverse. The second byte of each row is padding.
  const unsigned char bits[] = {0xF0, 0x00, 0x0F, 0x00};  /* 8x2, rows word aligned */
  HBITMAP mono = CreateBitmap(8, 2, 1, 1, bits);
  HDC src = CreateCompatibleDC(dc);
  HGDIOBJ so = SelectObject(src, mono);
  // The two colours belong to the target context, and they are set before the copy because the
  // copy is what turns bits into colours.
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkColor(dc, RGB(0, 0, 255));
  BitBlt(dc, 0, 0, 8, 2, src, 0, 0, SRCCOPY);
  EXPECT_EQ(px(0, 0), 0x0000FFu) << "white (1) bits take the background colour";
  EXPECT_EQ(px(7, 0), 0xFF0000u) << "black (0) bits take the text colour";
  EXPECT_EQ(px(7, 1), 0x0000FFu);
  SelectObject(src, so);
  DeleteDC(src);
  DeleteObject(mono);
}

// Two source pixels spread over eight columns, four each: x = 3 is the last red column and x = 4
// the first green one. The single source row fills all four target rows.
TEST_F(Canvas, StretchBltScalesByNearestPixel) {
  HDC src = CreateCompatibleDC(dc);
  HBITMAP sb = CreateCompatibleBitmap(dc, 2, 1);
  HGDIOBJ so = SelectObject(src, sb);
  SetPixel(src, 0, 0, RGB(255, 0, 0));
  SetPixel(src, 1, 0, RGB(0, 255, 0));
  StretchBlt(dc, 0, 0, 8, 4, src, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(px(3, 3), 0xFF0000u);
  EXPECT_EQ(px(4, 0), 0x00FF00u);
  SelectObject(src, so);
  DeleteObject(sb);
  DeleteDC(src);
}

// The rectangle is drawn by inverting, so a second call with the same edges undoes the first. The
// count in between shows that the first call drew something; without it two calls that do nothing
// would pass.
TEST_F(Canvas, FocusRectTwiceRestoresThePixels) {
  RECT r{3, 3, 30, 20};
  DrawFocusRect(dc, &r);
  EXPECT_GT(count(0), 20);
  DrawFocusRect(dc, &r);
  EXPECT_EQ(count(0xFFFFFF), 64 * 48);
}

TEST_F(Canvas, GradientRectangleRunsFromColourToColour) {
  // Vertex colours have 16 bits per channel, so 0xFF00 stands for 255. The gradient runs across
  // the full width in rows 0 to 9, and row 20 must stay white.
  TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {64, 10, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
  EXPECT_EQ(px(0, 5), 0xFF0000u);
  EXPECT_EQ(px(63, 5), 0x0000FFu);
  EXPECT_EQ(px(10, 20), 0xFFFFFFu);
}

/* Drawing under a clip of two small rectangles far apart (as a repaint of a
** few cells gets) gives inside them exactly the pixels of the same drawing
** without a clip, and leaves everything outside them alone: a triangle
** gradient, a text longer than the canvas, a hatched fill and a copy of a
** bitmap across both rectangles. */
TEST_F(Canvas, DrawingUnderAClipMatchesTheUnclippedPixelsInsideIt) {
  // Draws the whole scene. It runs once without and once with the clip and must do the same both
  // times, so it sets its text colour and mode itself and deletes the objects it makes.
  auto zeichnen = [&] {
    TRIVERTEX v[4] = {{0, 0, 0xFF00, 0x2000, 0, 0},
                      {64, 48, 0, 0x8000, 0xFF00, 0},
                      {64, 0, 0x8000, 0x5000, 0x8000, 0},
                      {0, 48, 0x8000, 0x5000, 0x8000, 0}};
    // Both triangles share the edge from vertex 0 to vertex 1, the diagonal of the canvas, and
    // together they cover it.
    GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {0, 1, 3}};
    GradientFill(dc, v, 4, t, 2, GRADIENT_FILL_TRIANGLE);
    HFONT f = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, OEM_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
    HGDIOBJ of = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::string lang(40, 'W');
    // The text starts left of the canvas and runs past its right side, so that leaving out
    // characters beyond the clip must not shift the rest.
    TextOutA(dc, -30, 20, lang.c_str(), static_cast<int>(lang.size()));
    SelectObject(dc, of);
    DeleteObject(f);
    HBRUSH schraffur = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
    RECT feld{0, 24, 58, 34};
    FillRect(dc, &feld, schraffur);
    DeleteObject(schraffur);
    HDC src = CreateCompatibleDC(dc);
    HBITMAP sb = CreateCompatibleBitmap(dc, 60, 12);
    HGDIOBJ so = SelectObject(src, sb);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 60; ++x) SetPixel(src, x, y, RGB(x * 4, y * 20, (x * y) & 0xFF));
    // Source pixel x,y lands at x + 1, y + 8. The colour of each pixel is computed from its
    // position, so a copy that is shifted by one is noticed.
    BitBlt(dc, 1, 8, 60, 12, src, 0, 0, SRCCOPY);
    SelectObject(src, so);
    DeleteObject(sb);
    DeleteDC(src);
  };
  zeichnen();
  PixelView v;
  ASSERT_TRUE(dc_pixels(dc, &v));
  // The reference is kept without row padding, 64 values to a row, whereas the view is read
  // through its own stride.
  std::vector<uint32_t> ganz(static_cast<size_t>(64 * 48));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ganz[static_cast<size_t>(y * 64 + x)] = v.pixels[y * v.stride / 4 + x] & 0xFFFFFF;
  RECT all{0, 0, 64, 48};
  // Back to white, so that outside the clip the expected colour of the second pass is plain white.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Two separate rectangles, 6 x 12 and 10 x 30 pixels. Their bounding box covers a wide gap that
  // must not be painted.
  HRGN a = CreateRectRgn(2, 18, 8, 30), b = CreateRectRgn(50, 5, 60, 35);
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(dc, a);
  zeichnen();
  SelectClipRgn(dc, nullptr);
  int innen = 0, text = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool drin = PtInRegion(a, x, y);
      const uint32_t soll = drin ? ganz[static_cast<size_t>(y * 64 + x)] : 0xFFFFFFu;
      ASSERT_EQ(px(x, y), soll) << "pixel " << x << "," << y << (drin ? " inside" : " outside") << " the clip";
      innen += drin;
      // Within the clip, black stands for the text.
      text += drin && soll == 0;
    }
  EXPECT_GT(innen, 100);
  EXPECT_GT(text, 0) << "the text reaches into both rectangles";
  // Worked out from the formula: 54 * 4 = 0xD8, 7 * 20 = 0x8C, and 54 * 7 = 378, whose low byte is
  // 0x7A. It pins the picture to known values, where the loop above only compares two passes with
  // each other.
  EXPECT_EQ(px(55, 15), 0xD88C7Au) << "the bitmap's pixel (54, 7)";
  EXPECT_EQ(px(2, 19), 0x04DC0Bu) << "the bitmap's pixel (1, 11)";
  DeleteObject(a);
  DeleteObject(b);
}

/* A triangle gradient painted again at the same place in other colours,
** or over other corners, shows the new one: what an earlier paint kept of
** a triangle is not taken for another. */
TEST_F(Canvas, ATriangleGradientInOtherColoursIsNotTheOneBefore) {
  // All three corners get the same colour, so the triangle is flat and a pixel inside it has one
  // exact value. The last argument moves the corner on the top edge.
  auto malen = [&](COLOR16 rot, COLOR16 blau, LONG rechts) {
    TRIVERTEX v[3] = {{0, 0, rot, 0, blau, 0}, {rechts, 0, rot, 0, blau, 0}, {0, 48, rot, 0, blau, 0}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    GradientFill(dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE);
  };
  malen(0xFF00, 0, 64);
  EXPECT_EQ(px(2, 2), 0xFF0000u);
  malen(0, 0xFF00, 64);
  EXPECT_EQ(px(2, 2), 0x0000FFu);
  RECT all{0, 0, 64, 48};
  // The wider triangle had covered 40,2, so the canvas is cleared before the narrow one is drawn;
  // otherwise that pixel would be blue from before.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  malen(0, 0xFF00, 32); /* a narrower triangle: the pixels right of it stay white */
  EXPECT_EQ(px(2, 2), 0x0000FFu);
  EXPECT_EQ(px(40, 2), 0xFFFFFFu);
}

TEST(Fonts, FaceMapAndMetrics) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  FontMatch m;
  // Asserted and not just expected, because the family is only worth reading after a match.
  ASSERT_TRUE(font_face_match("Courier New", 400, FALSE, ANSI_CHARSET, &m));
  EXPECT_STREQ(m.family, "Liberation Mono");
  ASSERT_TRUE(font_face_match("Arial", 700, FALSE, ANSI_CHARSET, &m));
  EXPECT_STREQ(m.family, "Liberation Sans");
  ASSERT_TRUE(font_face_match("Times New Roman", 400, FALSE, ANSI_CHARSET, &m));
  EXPECT_STREQ(m.family, "Liberation Serif");
  ASSERT_TRUE(font_face_match("FIXEDSYS", 400, FALSE, ANSI_CHARSET, &m));
  EXPECT_STREQ(m.family, "DejaVu Sans Mono");
  // Without a face name the character set has to decide, and the OEM set leads to a fixed-pitch
  // family.
  ASSERT_TRUE(font_face_match("", 400, FALSE, OEM_CHARSET, &m));
  EXPECT_STREQ(m.family, "DejaVu Sans Mono");

  HDC dc = CreateCompatibleDC(nullptr);
  HFONT mono = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS, 0, 0, FIXED_PITCH, "Courier New");
  HGDIOBJ of = SelectObject(dc, mono);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  /* Liberation Mono has the metrics of the original face: at 16 pixels the
  ** cell is 18 high and 10 wide. */
  EXPECT_EQ(tm.tmHeight, 18);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  // The name of the bit misleads: in TEXTMETRIC it is set for variable pitch and clear for fixed
  // pitch.
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "fixed pitch clears the bit";
  SIZE sz;
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "MMMMMWWWWW", 10, &sz));
  EXPECT_EQ(sz.cx, 100);
  EXPECT_EQ(sz.cy, 18);
  HFONT prop = CreateFontA(20, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
  // This also deselects the first font. The handle kept from the very first selection is the one
  // that goes back at the end, so that the three fonts can be deleted.
  SelectObject(dc, prop);
  GetTextMetricsA(dc, &tm);
  EXPECT_LE(tm.tmHeight, 20) << "a positive height is the cell height";
  EXPECT_GE(tm.tmHeight, 18);
  EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  SIZE i, w;
  GetTextExtentPoint32A(dc, "iiii", 4, &i);
  GetTextExtentPoint32A(dc, "WWWW", 4, &w);
  // In a fixed-pitch font both texts would be equally wide, so this shows that a proportional face
  // was chosen.
  EXPECT_LT(i.cx, w.cx);
  /* Width request: the average character width follows it. */
  HFONT narrow = CreateFontA(-16, 6, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
  SelectObject(dc, narrow);
  GetTextExtentPoint32A(dc, "0123456789", 10, &sz);
  // Ten characters at the requested width of 6 make 60; the margin allows for a width that is not
  // met exactly.
  EXPECT_NEAR(sz.cx, 60, 5);
  SelectObject(dc, of);
  DeleteObject(mono);
  DeleteObject(prop);
  DeleteObject(narrow);
  DeleteDC(dc);
}

TEST_F(Canvas, TextExtentMatchesWhatIsDrawnAndBoxCharactersSpanTheCell) {
  HFONT f = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, OEM_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
  HGDIOBJ of = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  /* Code page 850 0xC4 is a horizontal box line: it reaches both cell edges. */
  const char line[] = "\xC4\xC4\xC4";
  SIZE sz;
  GetTextExtentPointOem(dc, line, 3, &sz);
  TextOutOem(dc, 0, 0, line, 3);
  // Both start beyond the possible values, so if nothing is drawn the checks below fail.
  int left = 99, right = -1;
  for (int y = 0; y < sz.cy; ++y)
    for (int x = 0; x < 64; ++x)
      if (px(x, y) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_EQ(left, 0);
  // Three cells side by side must fill the measured width to its last column, since a gap at a
  // cell edge would break a box line drawn from several characters.
  EXPECT_EQ(right, sz.cx - 1);
  SelectObject(dc, of);
  DeleteObject(f);
}

/* A font object keeps what it resolved (its instance at the size in device
** units, the glyphs of bytes by code page); measuring the same object again
** under another mapping mode or through another code page must give what a
** fresh object gives for the same text in UTF-8. Bytes 0x84 and 0x94 are
** "ä" and "ö" in code page 850, low and right double quotes in 1252. */
TEST(Fonts, AFontMeasuredAgainAnswersAsAFreshOne) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  HDC dc = CreateCompatibleDC(nullptr);
  // The height is in logical units, so one font has very different sizes by mapping mode: 240
  // pixels under MM_TEXT and 12 points under MM_TWIPS.
  auto make = [] { return CreateFontA(-240, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial"); };
  enum Call { ANSI, OEM, UTF8 };
  // Sets the mapping mode first, then selects the font, and puts the old font back before it
  // returns. The font is thus deselected between measurements, and the caller may delete it right
  // away.
  auto measure = [&](HFONT f, int mode, Call call, const char* text) {
    SetMapMode(dc, mode);
    HGDIOBJ of = SelectObject(dc, f);
    SIZE sz{0, 0};
    int n = static_cast<int>(strlen(text));
    if (call == OEM) GetTextExtentPointOem(dc, text, n, &sz);
    else if (call == UTF8) GetTextExtentPointUtf8(dc, text, n, &sz);
    else GetTextExtentPoint32A(dc, text, n, &sz);
    SelectObject(dc, of);
    return sz;
  };
  struct Case {
    int mode;
    Call call;
    const char* bytes;
    const char* utf8;
  };
  // The literal is split after \x94 because a hex escape takes in the hex digits that follow, and
  // the next letter, e, is one.
  const char* oem = "Stra\x84\x94" "e Wiesenweg";
  const char* oem_utf8 = "Stra\xc3\xa4\xc3\xb6" "e Wiesenweg";
  // The bytes are the same as in the OEM text; only the call decides which characters they mean.
  const char* ansi = "Stra\x84\x94" "e Wiesenweg";
  const char* ansi_utf8 = "Stra\xe2\x80\x9e\xe2\x80\x9d" "e Wiesenweg";
  // Mapping mode and code page change from case to case and come back to earlier values, so a kept
  // size or glyph that belongs to another case would show.
  const Case cases[] = {
      {MM_TWIPS, ANSI, ansi, ansi_utf8}, {MM_TEXT, ANSI, ansi, ansi_utf8},   {MM_LOMETRIC, ANSI, ansi, ansi_utf8},
      {MM_TWIPS, OEM, oem, oem_utf8},    {MM_TWIPS, ANSI, ansi, ansi_utf8}, {MM_TEXT, OEM, oem, oem_utf8},
      {MM_TEXT, ANSI, ansi, ansi_utf8},
  };
  HFONT kept = make();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.call == OEM ? " oem" : " ansi"));
    // A new object for each case has nothing kept from earlier ones, so its answer serves as the
    // reference for the long-lived font.
    HFONT fresh = make();
    SIZE want = measure(fresh, c.mode, UTF8, c.utf8);
    DeleteObject(fresh);
    SIZE got = measure(kept, c.mode, c.call, c.bytes);
    EXPECT_GT(want.cx, 0);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
  }
  /* The cases differ where it matters: the size follows the mapping, the
  ** width the code page. */
  EXPECT_NE(measure(kept, MM_TWIPS, ANSI, ansi).cx, measure(kept, MM_LOMETRIC, ANSI, ansi).cx);
  // If both code pages gave the same width, a mix-up between them could go unnoticed in the cases
  // above.
  EXPECT_NE(measure(kept, MM_TEXT, ANSI, ansi).cx, measure(kept, MM_TEXT, OEM, oem).cx);
  DeleteObject(kept);
  SetMapMode(dc, MM_TEXT);
  DeleteDC(dc);
}

/* The layout of the shapes is what this compares; shapes are drawn without
** antialiasing, so the pixels are fixed. */
TEST(Layout, ShapesMatchTheExpectedPicture) {
  setenv("ZOLM_DISPLAY", "headless", 1);
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateCompatibleBitmap(screen, 120, 80);
  DeleteDC(screen);
  HGDIOBJ old = SelectObject(dc, bm);
  RECT all{0, 0, 120, 80};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 160));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(160, 0, 0));
  HPEN thick = CreatePen(PS_SOLID, 3, RGB(0, 128, 0));
  HGDIOBJ ob = SelectObject(dc, blue);
  Rectangle(dc, 4, 4, 40, 30);
  // The solid brush is followed by a hatched one while the default pen stays, so the outlines of
  // these three shapes are thin and black.
  SelectObject(dc, hatch);
  Ellipse(dc, 44, 4, 84, 30);
  RoundRect(dc, 88, 4, 116, 30, 10, 10);
  HGDIOBJ op = SelectObject(dc, thick);
  MoveToEx(dc, 6, 40, nullptr);
  LineTo(dc, 60, 76);
  // The thick pen is only for the line; the triangle is outlined with the pen from before.
  SelectObject(dc, op);
  POINT tri[3] = {{70, 40}, {116, 76}, {64, 76}};
  SelectObject(dc, blue);
  Polygon(dc, tri, 3);
  RECT e{8, 60, 40, 76};
  DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  SelectObject(dc, ob);
  std::string expected = std::string(ZOLM_SOURCE_DIR) + "/platform/gdi/testdata/shapes.png";
  // With this variable set, the picture just drawn becomes the expected one, and the comparison
  // below then reads it back. Such a run renews the file and says nothing about the drawing.
  if (getenv("ZOLM_UPDATE_EXPECTED")) bitmap_write_png(bm, expected.c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png(expected.c_str());
  // Cairo reports a file that is absent or unreadable through the status of the surface it
  // returns, not through a null pointer.
  ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << expected;
  PixelView v;
  ASSERT_TRUE(bitmap_pixels(bm, &v));
  ASSERT_EQ(cairo_image_surface_get_width(want), v.width);
  auto* wp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(want));
  // The two images may pad their rows differently, so each is addressed through its own stride.
  // The top byte is masked out because it carries no colour.
  int ws = cairo_image_surface_get_stride(want) / 4, diff = 0;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x)
      if ((wp[y * ws + x] & 0xFFFFFF) != (v.pixels[y * v.stride / 4 + x] & 0xFFFFFF)) ++diff;
  EXPECT_EQ(diff, 0);
  cairo_surface_destroy(want);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteObject(blue);
  DeleteObject(hatch);
  DeleteObject(thick);
  DeleteDC(dc);
}

TEST(Objects, DeletedAndStaleHandlesAreRefused) {
  // Compared relative to this count, so objects that other tests leave behind do not matter.
  int before = gdi_object_count();
  HPEN p = CreatePen(PS_SOLID, 1, 0);
  EXPECT_EQ(gdi_object_count(), before + 1);
  EXPECT_TRUE(DeleteObject(p));
  EXPECT_EQ(gdi_object_count(), before);
  // Handle values are not reused, so the second call cannot hit a newer object by mistake and
  // simply fails.
  EXPECT_FALSE(DeleteObject(p));
  EXPECT_EQ(GetObjectType(p), 0u);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(dc, p), nullptr);
  /* A selected object is deleted once it is deselected. */
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ ob = SelectObject(dc, b);
  EXPECT_TRUE(DeleteObject(b));
  // Deletion is pending but the brush is still selected, so its handle must go on answering. It
  // turns unknown only after the old brush is selected again.
  EXPECT_EQ(GetObjectType(b), static_cast<DWORD>(OBJ_BRUSH));
  SelectObject(dc, ob);
  EXPECT_EQ(GetObjectType(b), 0u);
  DeleteDC(dc);
}

/* ---------------------------------------------------------------- regions */

/* Whether the centre of pixel (x, y) lies inside the polygon (even-odd or
** winding), worked out here by crossings, as a reference: a centre on an
** edge belongs to the pixels right of it. */
bool centre_inside(const std::vector<POINT>& p, int x, int y, int mode) {
  const double cx = x + 0.5, cy = y + 0.5;
  int wind = 0, cross = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const POINT a = p[i], b = p[(i + 1) % p.size()];
    // An edge counts when its ends lie on different sides of the centre line. Horizontal edges are
    // thus skipped, which also keeps the division below away from zero.
    if ((a.y <= cy) == (b.y <= cy)) continue;
    const double xs = a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
    // Only crossings at or left of the centre count. In the slotted square the pixel 27,20 has
    // crossings at 5 and 25 to its left; two is even, so it lies in the slot and outside the
    // shape.
    if (xs <= cx) {
      ++cross;
      wind += b.y > a.y ? 1 : -1;
    }
  }
  return mode == WINDING ? wind != 0 : (cross % 2) == 1;
}

// A polygon with its fill mode; the name appears in the message when a case fails.
struct PolygonCase {
  const char* name;
  std::vector<POINT> points;
  int mode;
};

// Shared by the pixel test and the box test. The star comes twice with the same points: its middle
// is wound round twice, so it is a hole by even-odd and filled by winding.
const std::vector<PolygonCase>& polygon_cases() {
  static const std::vector<PolygonCase> cases = {
      {"triangle", {{3, 2}, {40, 9}, {12, 37}}, ALTERNATE},
      {"sheared face of a 3D bar", {{10, 30}, {25, 15}, {25, 44}, {10, 59}}, ALTERNATE},
      {"star, even-odd", {{30, 2}, {40, 40}, {5, 15}, {55, 15}, {20, 40}}, ALTERNATE},
      {"star, winding", {{30, 2}, {40, 40}, {5, 15}, {55, 15}, {20, 40}}, WINDING},
      {"square with a slot", {{5, 5}, {50, 5}, {50, 40}, {30, 40}, {30, 12}, {25, 12}, {25, 40}, {5, 40}},
       ALTERNATE},
  };
  return cases;
}

TEST(Regions, PolygonPixelsAreThoseWhoseCentreLiesInside) {
  for (const PolygonCase& c : polygon_cases()) {
    SCOPED_TRACE(c.name);
    HRGN r = CreatePolygonRgn(c.points.data(), static_cast<int>(c.points.size()), c.mode);
    int inside = 0;
    // The area is a little larger than the shapes on all sides, so pixels wrongly added beyond an
    // edge are found too.
    for (int y = -2; y < 64; ++y)
      for (int x = -2; x < 64; ++x) {
        const bool soll = centre_inside(c.points, x, y, c.mode);
        ASSERT_EQ(PtInRegion(r, x, y) != FALSE, soll) << "pixel " << x << "," << y;
        inside += soll;
      }
    // Guards against a case in which both sides agree only because the polygon covers next to
    // nothing.
    EXPECT_GT(inside, 50);
    DeleteObject(r);
  }
}

/* Whether two regions hold the same pixels (two empty ones may differ in
** their extents, which EqualRgn compares). */
bool same_pixels(HRGN a, HRGN b) {
  // With no buffer the call just returns the number of rectangles. Cairo keeps them in one fixed
  // order of bands, so equal pixel sets give equal lists and can be compared entry by entry.
  const int n = region_rectangles(a, nullptr, 0);
  if (n != region_rectangles(b, nullptr, 0)) return false;
  std::vector<RECT> ra(static_cast<size_t>(n)), rb(static_cast<size_t>(n));
  region_rectangles(a, ra.data(), n);
  region_rectangles(b, rb.data(), n);
  for (int i = 0; i < n; ++i) {
    const RECT &x = ra[static_cast<size_t>(i)], &y = rb[static_cast<size_t>(i)];
    if (x.left != y.left || x.top != y.top || x.right != y.right || x.bottom != y.bottom) return false;
  }
  return true;
}

TEST(Regions, AShapeWithinABoxIsTheWholeShapeCutToTheBox) {
  // The boxes contain the shapes nearly whole, cut through them, start at negative coordinates and
  // miss them entirely. The last is the second with its edges reversed, which must make no
  // difference.
  const RECT boxes[] = {{0, 0, 64, 48}, {12, 10, 33, 29}, {-20, 20, 20, 100}, {70, 70, 90, 90}, {33, 29, 12, 10}};
  for (const RECT& box : boxes) {
    SCOPED_TRACE("box " + std::to_string(box.left) + "," + std::to_string(box.top) + " - " +
                 std::to_string(box.right) + "," + std::to_string(box.bottom));
    HRGN cut = CreateRectRgn(box.left, box.top, box.right, box.bottom);
    for (const PolygonCase& c : polygon_cases()) {
      SCOPED_TRACE(c.name);
      const int n = static_cast<int>(c.points.size());
      HRGN whole = CreatePolygonRgn(c.points.data(), n, c.mode);
      HRGN within = polygon_region_within(c.points.data(), n, c.mode, &box);
      // Cuts the whole shape afterwards, which is the slow way to the same pixels that the box
      // version collects directly.
      CombineRgn(whole, whole, cut, RGN_AND);
      EXPECT_TRUE(same_pixels(whole, within));
      DeleteObject(whole);
      DeleteObject(within);
    }
    HRGN disc = CreateEllipticRgn(4, 3, 51, 40);
    HRGN disc_within = ellipse_region_within(4, 3, 51, 40, &box);
    CombineRgn(disc, disc, cut, RGN_AND);
    EXPECT_TRUE(same_pixels(disc, disc_within)) << "ellipse";
    DeleteObject(disc);
    DeleteObject(disc_within);
    DeleteObject(cut);
  }
}

/* A face a quarter of a thousand million rows tall and wide, as a chart of
** that size makes, within the box of a small device: only the box's rows
** are visited, so it is made at once, and it holds the pixels it should. */
TEST(Regions, AHugeShapeWithinASmallBoxCostsTheBox) {
  const int big = 1 << 28;
  // Near the box the lower edge runs down to the left at 45 degrees, from 40 rows above the box's
  // bottom. The upper rows are therefore full and the lower ones get shorter from the right, which
  // makes the region complex while it still touches all four sides of the box.
  const POINT face[4] = {{0, big}, {big, 0}, {big, big - 40}, {0, 2 * (big - 20)}};
  const RECT box{big - 64, big - 48, big, big};
  HRGN r = polygon_region_within(face, 4, ALTERNATE, &box);
  RECT e;
  EXPECT_EQ(GetRgnBox(r, &e), COMPLEXREGION);
  EXPECT_EQ(e.left, big - 64);
  EXPECT_EQ(e.right, big);
  EXPECT_EQ(e.top, big - 48);
  EXPECT_EQ(e.bottom, big);
  const std::vector<POINT> pts(face, face + 4);
  // Every third column is enough to follow the slanted edge and keeps the number of checks down.
  for (int y = big - 48; y < big; ++y)
    for (int x = big - 64; x < big; x += 3) ASSERT_EQ(PtInRegion(r, x, y) != FALSE, centre_inside(pts, x, y, ALTERNATE));
  DeleteObject(r);
  // The box lies near the corner big,big, about 1.41 times the radius from the centre, so none of
  // its pixels belong to the disc.
  HRGN disc = ellipse_region_within(-big, -big, big, big, &box);
  EXPECT_EQ(GetRgnBox(disc, &e), NULLREGION) << "the box lies outside the disc";
  DeleteObject(disc);
  const RECT small{-10, -10, 10, 10};
  // Around the centre the box is filled completely. All its rows are alike and merge into one
  // band, hence a simple region.
  disc = ellipse_region_within(-big, -big, big, big, &small);
  EXPECT_EQ(GetRgnBox(disc, &e), SIMPLEREGION);
  EXPECT_EQ(e.left, -10);
  EXPECT_EQ(e.bottom, 10);
  DeleteObject(disc);
}

TEST(Regions, TheDeviceBoxIgnoresTheClip) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateCompatibleBitmap(screen, 70, 30);
  DeleteDC(screen);
  HGDIOBJ old = SelectObject(dc, bm);
  // The clip is in place before the first query, so a result taken from the clip would be 5 x 5
  // and not 70 x 30.
  IntersectClipRect(dc, 5, 5, 10, 10);
  RECT b;
  EXPECT_EQ(device_box(dc, &b), SIMPLEREGION);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 0);
  EXPECT_EQ(b.right, 70);
  EXPECT_EQ(b.bottom, 30);
  // The box comes back in logical units: with the window origin at 100,200 the device's first
  // pixel has those coordinates, and the right edge is 100 + 70 = 170.
  SetWindowOrgEx(dc, 100, 200, nullptr);
  EXPECT_EQ(device_box(dc, &b), SIMPLEREGION);
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(b.top, 200);
  EXPECT_EQ(b.right, 170);
  EXPECT_EQ(b.bottom, 230);
  EXPECT_EQ(device_box(nullptr, &b), ERROR);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
}

}  // namespace
