/*
** The KEY statement and GETMACROS$ / PUTMACROS, without a window: labels
** need a bound macro, the saved string's layout, the round trip of key
** bindings, event handlers and help texts, and that PUTMACROS binds only
** the program's own dispatchers (a handler number it does not know, or an
** address written into the string, leaves the event unbound).
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "zolm.h"

namespace {

std::string von(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }

int g_aufrufe = 0;
int macros_a(int) { return ++g_aufrufe; }
int macros_b(int) { return ++g_aufrufe; }

class KeyTable : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 44; ++i) {
      funkma[i] = 0;
      funkte[i] = nullptr;
    }
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    for (int i = 1; i <= 24; ++i) __onselfu(i, nullptr);
  }
  void TearDown() override {
    for (int i = 1; i <= 43; ++i) __onfu(i, funkma, funkte, -1, nullptr);
  }
  int funkma[44];
  char* funkte[44];
};

TEST_F(KeyTable, LabelsNeedABoundMacro) {
  __onfu(5, funkma, funkte, 0, const_cast<char*>("@F5.ICO,Suchen"));
  EXPECT_EQ(funkma[5], 0);
  EXPECT_EQ(funkte[5], nullptr);
  __onfu(5, funkma, funkte, 7, const_cast<char*>("@F5.ICO,Suchen"));
  EXPECT_EQ(funkma[5], 7);
  ASSERT_NE(funkte[5], nullptr);
  EXPECT_STREQ(funkte[5], "@F5.ICO,Suchen");
  /* -2 changes only the label (of a bound key). */
  __onfu(5, funkma, funkte, -2, const_cast<char*>("Neu"));
  EXPECT_EQ(funkma[5], 7);
  EXPECT_STREQ(funkte[5], "Neu");
  /* Keys above 39 bind a macro but keep no label. */
  __onfu(40, funkma, funkte, 3, const_cast<char*>("Text"));
  EXPECT_EQ(funkma[40], 3);
  EXPECT_EQ(funkte[40], nullptr);
  /* -1 unbinds and frees the label. */
  __onfu(5, funkma, funkte, -1, const_cast<char*>(""));
  EXPECT_EQ(funkma[5], 0);
  EXPECT_EQ(funkte[5], nullptr);
  /* Outside 1..43 nothing happens. */
  __onfu(44, funkma, funkte, 9, const_cast<char*>("x"));
  __onfu(0, funkma, funkte, 9, const_cast<char*>("x"));
  EXPECT_EQ(funkma[0], 0);
}

TEST_F(KeyTable, EmptyTablesGive258Zeros) {
  EXPECT_EQ(von(__getmac(funkma, funkte, 0)), std::string(258, '0'));
}

TEST_F(KeyTable, KeyBindingsRoundTrip) {
  __onfu(1, funkma, funkte, 12, const_cast<char*>("@F1.ICO,Hilfe"));
  __onfu(12, funkma, funkte, 1234, const_cast<char*>("Ende"));
  __onfu(43, funkma, funkte, 5, nullptr);
  funkma[20] = -5;
  const std::string s = von(__getmac(funkma, funkte, 0));
  /* Numbers: 3 digits, zero-filled, '-' first, lower digits kept. */
  EXPECT_EQ(s.substr(0, 3), "012");
  EXPECT_EQ(s.substr(33, 3), "234");
  EXPECT_EQ(s.substr(57, 3), "-05");
  EXPECT_EQ(s.substr(126, 3), "005");
  EXPECT_EQ(s.substr(129, 16), "013@F1.ICO,Hilfe");
  int ma[44] = {};
  char* te[44] = {};
  STRING str = __konst(s.c_str());
  EXPECT_EQ(__putmac(ma, te, str, 0), 1);
  EXPECT_EQ(ma[1], 12);
  EXPECT_EQ(ma[12], 234);
  EXPECT_EQ(ma[20], -5);
  EXPECT_EQ(ma[43], 5);
  ASSERT_NE(te[1], nullptr);
  EXPECT_STREQ(te[1], "@F1.ICO,Hilfe");
  EXPECT_STREQ(te[12], "Ende");
  /* A bound key without a label gets the empty button. */
  ASSERT_NE(te[20], nullptr);
  EXPECT_STREQ(te[20], "@leer.ico");
  EXPECT_EQ(te[2], nullptr);
  for (int i = 1; i <= 43; ++i) __onfu(i, ma, te, -1, nullptr);
}

TEST_F(KeyTable, EventHandlersRoundTripThroughTheRegistry) {
  gfunkma[180] = macros_a;
  gfunknr[180] = 7;
  gfunkma[198] = macros_b;
  gfunknr[198] = 3;
  __onselfu(2, const_cast<char*>("Hilfe zu F2"));
  const std::string s = von(__getmac(funkma, funkte, 1));
  ASSERT_GE(s.size(), 1097u * 14);
  EXPECT_EQ(s.substr(180 * 14, 3), "007");
  EXPECT_EQ(s.find("Hilfe zu F2"), 1097u * 14 + 3 + 3);
  for (int n = 0; n < 1424; ++n) {
    gfunkma[n] = nullptr;
    gfunknr[n] = 0;
  }
  __onselfu(2, nullptr);
  STRING str = __konst(s.c_str());
  __putmac(funkma, funkte, str, 1);
  EXPECT_EQ(gfunkma[180], &macros_a);
  EXPECT_EQ(gfunknr[180], 7);
  EXPECT_EQ(gfunkma[198], &macros_b);
  EXPECT_EQ(gfunknr[198], 3);
  EXPECT_EQ(gfunkma[181], nullptr);
  /* The help texts came back: saving again gives the same string. */
  EXPECT_EQ(von(__getmac(funkma, funkte, 1)), s);
}

TEST_F(KeyTable, PutmacrosNeverBindsAnAddressFromTheString) {
  gfunkma[180] = macros_a;
  gfunknr[180] = 7;
  std::string s = von(__getmac(funkma, funkte, 1));
  /* Entry 180's handler field replaced by a number the registry does not
  ** hold, entry 181's by the address of a function of the program. */
  s.replace(180 * 14 + 3, 11, "00000099999");
  char addr[32];
  std::snprintf(addr, sizeof addr, "%011lu",
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&macros_b)) % 100000000000ul);
  s.replace(181 * 14, 14, std::string("003") + addr);
  gfunkma[180] = nullptr;
  gfunknr[180] = 0;
  g_aufrufe = 0;
  __putmac(funkma, funkte, __konst(s.c_str()), 1);
  EXPECT_EQ(gfunkma[180], nullptr);
  EXPECT_EQ(gfunknr[180], 0);
  EXPECT_EQ(gfunkma[181], nullptr);
  EXPECT_EQ(gfunknr[181], 0);
  EXPECT_EQ(g_aufrufe, 0);
  /* A short string: the missing characters read as '0' (all unbound). */
  gfunkma[5] = macros_a;
  gfunknr[5] = 1;
  __putmac(funkma, funkte, __konst("001"), 1);
  EXPECT_EQ(gfunkma[5], nullptr);
}

}  // namespace
