/* The screen statements of screen.cpp that need no window: WORKINGLINE's
** check of its arguments against the main screen, and PRINTSCREEN. */
#include <gtest/gtest.h>

#include "values/tests/screen_recorder.h"
#include "zolm.h"

TEST(ScreenStatements, WorkinglineChecksItsArguments) {
  zolm_test::ScreenRecorder screen;
  screen.install();
  EXPECT_EQ(__workline(1, 1, 80, 100, 1, 2), 1);
  EXPECT_EQ(__workline(24, 10, 5, 0, 1, 2), 1);
  EXPECT_EQ(__workline(1, 1, 10, 101, 1, 2), 0);
  EXPECT_EQ(__workline(1, 75, 7, 50, 1, 2), 0);
  EXPECT_EQ(__workline(0, 1, 1, 50, 1, 2), 0);
  EXPECT_EQ(__workline(25, 1, 1, 50, 1, 2), 0);
  EXPECT_EQ(__workline(1, 1, -1, 50, 1, 2), 0);
  screen.uninstall();
  EXPECT_EQ(__prscrn(), 1);
}
