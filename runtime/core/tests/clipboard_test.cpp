#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"
#include "zolm.h"

namespace {

std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }

TEST(ClipboardStatements, OemModeKeepsBytesAnsiModeConverts) {
  hilf_frei = akt_frei = 0;
  EXPECT_EQ(__put_clipboard(1, __konst("\x84 \xb3")), 1);  // ä and a box-drawing line
  ASSERT_TRUE(win::OpenClipboard(nullptr));
  EXPECT_EQ(win::GetClipboardData(win::CF_OEMTEXT), std::string("\x84 \xb3"));
  win::CloseClipboard();
  EXPECT_EQ(text(__get_clipboard(1)), "\x84 \xb3");

  EXPECT_EQ(__put_clipboard(0, __konst("\x84")), 1);
  ASSERT_TRUE(win::OpenClipboard(nullptr));
  EXPECT_EQ(win::GetClipboardData(win::CF_TEXT), std::string("\xe4"));  // the Windows ä
  win::CloseClipboard();
  EXPECT_EQ(text(__get_clipboard(0)), "\x84");
  EXPECT_EQ(text(__get_clipboard(1)), "\x84");

  // Mode -1 ignores the text and empties the clipboard.
  EXPECT_EQ(__put_clipboard(-1, __konst("ignoriert")), 1);
  EXPECT_EQ(text(__get_clipboard(0)), "");
  EXPECT_EQ(text(__get_clipboard(1)), "");

  // While another user holds the clipboard open: -1 and the empty string.
  ASSERT_TRUE(win::OpenClipboard(nullptr));
  EXPECT_EQ(__put_clipboard(1, __konst("x")), -1);
  EXPECT_EQ(text(__get_clipboard(1)), "");
  win::CloseClipboard();
}

}  // namespace
