/*
** The mask's measures and the one column limit for positions.
*/
#include "workbench/maskdesign/zustand.h"

#include <gtest/gtest.h>

using namespace zmask;

/* Heights and widths from the mask's header: rows 1..99 (two digits in
** every record), columns up to the stored width 324; the rows kept are the
** stock of 48 or the height when that is more. */
TEST(Zustand, MeasuresOfTheMask) {
  struct Fall {
    double hoehe, breite;
    int zeilen, spalten, bis;
  } faelle[] = {
      {24, 80, 24, 80, 48}, {60, 300, 60, 300, 60}, {120, 400, 99, 324, 99}, {0, 0, 1, 1, 48}, {15.7, 40.2, 15, 40, 48},
  };
  for (const Fall& f : faelle) {
    Maskenzustand z;
    z.masken_hoehe = f.hoehe;
    z.masken_breite = f.breite;
    masse_setzen(z);
    EXPECT_EQ(z.zeilenzahl, f.zeilen) << f.hoehe;
    EXPECT_EQ(z.spaltenzahl, f.spalten) << f.breite;
    EXPECT_EQ(zeilen_bis(z), f.bis) << f.hoehe;
    EXPECT_EQ(z.letzte_zeile, f.zeilen);
    EXPECT_EQ(z.letzte_spalte, f.spalten);
  }
}

/* A position that a user or the clipboard sets lies inside the mask and
** at column 255 at most, also in a mask stored 300 columns wide. */
TEST(Zustand, PositionsEndAtColumn255) {
  Maskenzustand z;
  z.masken_hoehe = 24;
  z.masken_breite = 300;
  masse_setzen(z);
  EXPECT_TRUE(position_erlaubt(z, 1, 1));
  EXPECT_TRUE(position_erlaubt(z, 24, 255));
  EXPECT_FALSE(position_erlaubt(z, 24, 256));
  EXPECT_FALSE(position_erlaubt(z, 10, 300));
  EXPECT_FALSE(position_erlaubt(z, 25, 10));
  EXPECT_FALSE(position_erlaubt(z, 0, 10));
  EXPECT_FALSE(position_erlaubt(z, 10, 0));
  z.masken_breite = 80;
  masse_setzen(z);
  EXPECT_TRUE(position_erlaubt(z, 3, 80));
  EXPECT_FALSE(position_erlaubt(z, 3, 81));
}
