#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"
#include "platform/kernel.h"

namespace {

/* A system clipboard that records what it was given. */
struct FakeSystem {
  std::string text;
  bool has = false;
  int publishes = 0;
};

void publish(const std::string& utf8, void* ctx) {
  auto* f = static_cast<FakeSystem*>(ctx);
  f->text = utf8;
  f->has = !utf8.empty();
  ++f->publishes;
}

bool fetch(std::string* utf8, void* ctx) {
  auto* f = static_cast<FakeSystem*>(ctx);
  if (!f->has) return false;
  *utf8 = f->text;
  return true;
}

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    win::system_clipboard = win::system_clipboard_defaults();
    ASSERT_TRUE(win::OpenClipboard(nullptr));
    win::EmptyClipboard();
  }
  void TearDown() override {
    win::CloseClipboard();
    win::system_clipboard = win::system_clipboard_defaults();
  }
};

const std::string kOemUmlauts = "\x84\x94\x81\xe1 \xb3\xc4";  // äöüß and two box-drawing characters

TEST_F(Clipboard, OemTextComesBackByteForByteAndConvertsForOtherFormats) {
  ASSERT_TRUE(win::SetClipboardData(win::CF_OEMTEXT, kOemUmlauts + std::string("\0tail", 5)));
  EXPECT_EQ(win::GetClipboardData(win::CF_OEMTEXT), kOemUmlauts);  // cut at the zero
  EXPECT_EQ(win::GetClipboardData(win::CF_TEXT).value().substr(0, 4), "\xe4\xf6\xfc\xdf");
  std::string utf16 = win::GetClipboardData(win::CF_UNICODETEXT).value();
  ASSERT_GE(utf16.size(), 8u);
  EXPECT_EQ(utf16.substr(0, 2), std::string("\xe4\x00", 2));
  EXPECT_TRUE(win::IsClipboardFormatAvailable(win::CF_TEXT));
}

TEST_F(Clipboard, OpenTwiceFailsAndClosedClipboardRefuses) {
  EXPECT_FALSE(win::OpenClipboard(nullptr));
  win::CloseClipboard();
  EXPECT_FALSE(win::SetClipboardData(win::CF_TEXT, "x"));
  EXPECT_FALSE(win::GetClipboardData(win::CF_TEXT).has_value());
  EXPECT_FALSE(win::EmptyClipboard());
  ASSERT_TRUE(win::OpenClipboard(nullptr));
}

TEST_F(Clipboard, EmptyRemovesEveryFormat) {
  win::SetClipboardData(win::CF_TEXT, "abc");
  win::SetClipboardData(42, std::string("\x01\x00\x02", 3));
  ASSERT_TRUE(win::EmptyClipboard());
  EXPECT_FALSE(win::GetClipboardData(win::CF_TEXT).has_value());
  EXPECT_FALSE(win::GetClipboardData(42).has_value());
  EXPECT_FALSE(win::IsClipboardFormatAvailable(win::CF_OEMTEXT));
}

TEST_F(Clipboard, SystemClipboardGetsUtf8AndOwnBytesSurviveTheRoundTrip) {
  FakeSystem sys;
  win::ClipboardHook hook{publish, fetch, &sys};
  win::system_clipboard = hook;
  ASSERT_TRUE(win::SetClipboardData(win::CF_OEMTEXT, kOemUmlauts));
  EXPECT_EQ(sys.text, "äöüß │─");
  // Still ours: the exact bytes come back, not a conversion of the UTF-8 text.
  EXPECT_EQ(win::GetClipboardData(win::CF_OEMTEXT), kOemUmlauts);
  // Another program copies text: it replaces the store.
  sys.text = "Grüße €";
  EXPECT_EQ(win::GetClipboardData(win::CF_OEMTEXT), std::string("Gr\x81\xe1" "e ?"));
  EXPECT_EQ(win::GetClipboardData(win::CF_TEXT), std::string("Gr\xfc\xdf" "e \x80"));
  // Emptying empties the system clipboard too.
  win::EmptyClipboard();
  EXPECT_FALSE(sys.has);
  EXPECT_FALSE(win::GetClipboardData(win::CF_TEXT).has_value());
}

/* Text crossing to the system clipboard and back is well-formed UTF-8 and
** UTF-16 whatever it held: a lone surrogate of UTF-16 and bad bytes from
** another program become U+FFFD, and the characters around them stay. */
TEST_F(Clipboard, MalformedTextCrossesAsReplacementCharacters) {
  FakeSystem sys;
  win::ClipboardHook hook{publish, fetch, &sys};
  win::system_clipboard = hook;
  const std::string lone_surrogate("a\0\x00\xd8" "b\0\x3d\xd8\x00\xde", 10);  // a, U+D800 alone, b, U+1F600
  ASSERT_TRUE(win::SetClipboardData(win::CF_UNICODETEXT, lone_surrogate));
  EXPECT_EQ(sys.text, "a\xEF\xBF\xBD" "b\xF0\x9F\x98\x80");
  EXPECT_TRUE(win::utf8_valid(sys.text));
  sys.text = "x\xC0\xAFy\xE2\x82";  // an overlong "/" and a sequence cut short
  EXPECT_EQ(win::GetClipboardData(win::CF_UNICODETEXT),
            std::string("x\0\xfd\xff\xfd\xffy\0\xfd\xff", 10));
  EXPECT_EQ(win::GetClipboardData(win::CF_OEMTEXT), "x??y?");
}

}  // namespace
