/*
** Boxes on masks: geometry with its margins and limits, titles, removal
** and the hit tests, on the main window's level without a window.
*/
#include <gtest/gtest.h>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/gdi.h"
#include "zolm.h"

using namespace zolm;

extern "C" {
extern double box_rand_v, box_rand_h;
extern int zo_box_style;
int __box_treffer(int level, int row, int col, char* farbe, int* stil, void** box);
int __box_suchen(double row, double col, void** box);
int __box_rechteck(win::RECT* out, double row, double col);
}

namespace zolm {
int boxen_anzahl(int level);
bool box_geometrie(int level, int i, win::RECT* r, win::RECT* titel);
}

namespace {

// Runs on level 0 with fixed measures instead of a real font. Cells are 8 pixels wide, and the
// expected values use 16 pixels per row, one more than the font height of 15.
class MaskBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box list outlives a test, so it is emptied before and after each one; otherwise index 0
    // could be a box left by another test.
    __boxen_frei_ebene(0);
    font_brei = 8;
    font_hoe = 15;
    haupt_zeilen = 24;
    haupt_spalten = 80;
    box_rand_v = box_rand_h = 0;
    // -1 leaves the style of the definition in force; a value such as 3 overrides it.
    zo_box_style = -1;
  }
  void TearDown() override { __boxen_frei_ebene(0); }

  static int x(int col) { return __spalte_pix(col, 0); }
  static int y(int row) { return __zeile_pix(row, 0); }
};

}  // namespace

TEST_F(MaskBoxes, CoverTheirCellsWithATwoPixelMargin) {
  // The definition reads row 05, column 002, last row 10, last column 060, colour S, style 08 and,
  // at its end, the title's alignment. Both ends are included, which gives 6 rows and 59 columns.
  __box(1, "0500210060S08\201L", "Titel", nullptr, -1, -1, -1);
  win::RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  EXPECT_EQ(r.left, x(2) - 2);
  EXPECT_EQ(r.top, y(5) - 2);
  EXPECT_EQ(r.right, x(2) + 59 * 8 + 2);
  EXPECT_EQ(r.bottom, y(5) + 6 * 16 + 2);
  EXPECT_EQ(t.left, r.left + 4) << "a left title starts 4 pixels into the frame";
  EXPECT_EQ(t.top, r.top - 15 / 2 - 1);
}

TEST_F(MaskBoxes, NeverReachAboveTheFirstRowOrBeyondTheLastColumn) {
  // One row of margin is 16 pixels. It shows in full below the box, while the other three sides
  // are cut off at the window's limits.
  box_rand_v = 1.0;
  box_rand_h = 1.0;
  __box(1, "0100107080N01\201L", "", nullptr, -1, -1, -1);
  win::RECT r;
  ASSERT_TRUE(box_geometrie(0, 0, &r, nullptr));
  EXPECT_EQ(r.top, y(1)) << "not above row 1";
  EXPECT_EQ(r.left, x(1) - 2) << "left of column 1: two pixels left of it";
  EXPECT_EQ(r.right, x(81) + 2) << "the window's right edge plus two pixels";
  EXPECT_EQ(r.bottom, y(1) + 7 * 16 + 16) << "one row of margin below row 7";
}

TEST_F(MaskBoxes, ATitleOnTheFirstRowStaysInsideTheWindow) {
  __box(1, "0100104036N12\201R", "Innen", nullptr, -1, -1, -1);
  win::RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  EXPECT_EQ(r.top, y(1));
  EXPECT_EQ(t.top, y(1)) << "not half above the window";
  EXPECT_EQ(t.bottom, y(1) + 15);
}

TEST_F(MaskBoxes, ACentredTitleWiderThanTheBoxStartsAtItsLeftEdge) {
  // Columns 2 to 5 are 32 pixels, but 21 characters of 8 pixels need 168. Plain centring would
  // start far left of the frame.
  __box(1, "0300203005N08\201Z", "Ein sehr langer Titel", nullptr, -1, -1, -1);
  win::RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  EXPECT_EQ(t.left, r.left);
  EXPECT_LE(t.right, r.right);
}

TEST_F(MaskBoxes, TheTitleStringWinsOverTheText) {
  struct string s = {4, 4, const_cast<char*>("Kopf")};
  __box(1, "0300203040N08\201R", "Text", &s, -1, -1, -1);
  win::RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  EXPECT_EQ(t.right, r.right - 6) << "a right title ends 6 pixels before the frame's right edge";
  // The text takes 4 * 8 = 32 pixels; the 6 on its right and 2 more on its left make up the 40.
  EXPECT_EQ(t.left, r.right - 4 * 8 - 8);
}

TEST_F(MaskBoxes, ModeNinetyNineRemovesEveryBoxAtThatPlace) {
  __box(1, "0300203040N08\201L", "a", nullptr, -1, -1, -1);
  __box(1, "0300203040S01\201L", "b", nullptr, -1, -1, -1);
  __box(1, "1000203040S01\201L", "c", nullptr, -1, -1, -1);
  ASSERT_EQ(boxen_anzahl(0), 3);
  // Only the start, row 3 and column 2, decides. The end, colour and style differ from boxes a and
  // b, and both go; c starts in row 10 and stays.
  __box(99, "0300299099N00\201L", "", nullptr, -1, -1, -1);
  EXPECT_EQ(boxen_anzahl(0), 1);
  __box(99, "2000299099N00\201L", "", nullptr, -1, -1, -1);
  EXPECT_EQ(boxen_anzahl(0), 1) << "removing a box that does not exist does nothing";
}

TEST_F(MaskBoxes, HitTestsFindTheFirstBoxInCreationOrder) {
  // Cell 3,10 lies in both boxes, and this one wins because it was created first. Column 45 is
  // past its last column 40, so the second box answers there.
  __box(1, "0300203040I00\201L", "", nullptr, -1, -1, -1);
  __box(1, "0200105050S08\201L", "", nullptr, -1, -1, -1);
  char farbe = 0;
  int stil = -1;
  void* b = nullptr;
  EXPECT_EQ(__box_treffer(0, 3, 10, &farbe, &stil, &b), 2) << "style 0";
  EXPECT_EQ(farbe, 'I');
  EXPECT_EQ(__box_treffer(0, 5, 45, &farbe, &stil, &b), 1);
  EXPECT_EQ(farbe, 'S');
  EXPECT_EQ(stil, 8);
  EXPECT_EQ(__box_treffer(0, 9, 10, &farbe, &stil, &b), 0);
  EXPECT_EQ(__box_suchen(2.5, 1.0, &b), 1);
  EXPECT_EQ(__box_suchen(6.0, 1.0, &b), 0);
  win::RECT r;
  EXPECT_EQ(__box_rechteck(&r, 3.0, 2.0), 1);
  // This rectangle covers the bare cells, without the two pixels that box_geometrie adds on each
  // side.
  EXPECT_EQ(r.left, x(2));
  EXPECT_EQ(r.right, x(2) + 39 * 8);
  EXPECT_EQ(__box_rechteck(&r, 20.0, 70.0), 0);
  EXPECT_TRUE(win::IsRectEmpty(&r));
}

TEST_F(MaskBoxes, TheStyleOverrideAppliesToFramedBoxesOnly) {
  zo_box_style = 3;
  __box(1, "0300203040N08\201L", "", nullptr, -1, -1, -1);
  __box(1, "0600208040N00\201L", "", nullptr, -1, -1, -1);
  int stil = -1;
  // Null is accepted for the outputs a caller does not want. The result follows the overridden
  // style: 1 for the framed box, 2 for the one of style 0.
  EXPECT_EQ(__box_treffer(0, 3, 3, nullptr, &stil, nullptr), 1);
  EXPECT_EQ(stil, 3);
  EXPECT_EQ(__box_treffer(0, 6, 3, nullptr, &stil, nullptr), 2);
  EXPECT_EQ(stil, 0);
}
