/*
 * Exercises the string values by playing the part of generated code: the tests set the ring
 * counters themselves, build temporaries, assign them to variables and check texts, lengths and
 * the ring position. hilf_frei moves up with each temporary, and an assignment that releases sets
 * it back to akt_frei, or to fu_frei while fu_flag is above 0. These counters and the refusal flag
 * are process globals, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "values/tests/valueprogram.h"
#include "zolm.h"

namespace {

std::string text(STRING s) { return std::string(s->p, s->len); }

class ZString : public ::testing::Test {
 protected:
  void SetUp() override {
    hilf_frei = akt_frei = fu_frei = fu_flag = 0;
    zolm_test_refuse_end = 0;
  }
};

TEST_F(ZString, RingStaysBoundedUnderTheMacroProtocol) {
  STRING var = __hinit(1);
  int hfrei = hilf_frei;
  int afrei = akt_frei;
  akt_frei = hilf_frei;
  for (int stmt = 0; stmt < 10000; ++stmt) {
    // Takes four temporaries: two constants, the copy of var and the joined text. Without the
    // release in __zuwh the ring of 255 would be full in the 64th statement.
    __zuwh(var, __plus(__konst("a"), __string(var), __konst("b"), NULL));
    if (var->len > 100) __zuwc(var, "");
    EXPECT_EQ(hilf_frei, akt_frei);
    hilf_frei = fu_frei = hfrei;
  }
  akt_frei = afrei;
  EXPECT_EQ(hilf_frei, 0);
}

TEST_F(ZString, TemporariesStayValidWithinAStatement) {
  STRING first = __konst("first");
  // 1 + 253 + 1 temporaries fill the ring exactly; only a further one would overflow.
  for (int i = 0; i < 253; ++i) __konst("filler text that is longer");
  STRING last = __konst("last");
  EXPECT_EQ(hilf_frei, 255);
  EXPECT_EQ(text(first), "first");
  EXPECT_EQ(text(last), "last");
}

TEST_F(ZString, OverflowEndsTheProgramWithTabellenueberlauf) {
  EXPECT_EXIT(
      {
        for (int i = 0; i < 256; ++i) __konst("x");
      },
      ::testing::ExitedWithCode(0), "Tabellenüberlauf");
}

TEST_F(ZString, RefusedOverflowEndKeepsLiveTemporaries) {
  zolm_test_refuse_end = 1;
  ::testing::internal::CaptureStderr();
  STRING keep[255];
  for (int i = 0; i < 255; ++i) keep[i] = __konst(std::to_string(i).c_str());
  // The ring is full at 255, so this result comes from the overflow area and keep[0] is not
  // overwritten. hilf_frei becomes 256, which no longer equals the ring size, so the next
  // temporary raises no second message.
  STRING extra = __plus(keep[0], keep[254], NULL);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Tabellenüberlauf"), std::string::npos);
  EXPECT_EQ(text(extra), "0254");
  for (int i = 0; i < 255; ++i) EXPECT_EQ(text(keep[i]), std::to_string(i));
  // Served past the ring silently until the statement ends.
  STRING more = __konst("more");
  EXPECT_EQ(text(more), "more");
  __tmp_release();
  EXPECT_EQ(hilf_frei, 0);
}

TEST_F(ZString, FixedLengthAssignmentPadsCutsAndGrows) {
  struct Case {
    const char* src;
    int n;
    const char* want;
  } cases[] = {{"ab", 5, "ab   "}, {"abcdefg", 5, "abcde"}, {"", 3, "   "}, {"xyz", 0, ""}};
  for (const auto& c : cases) {
    STRING dest = __minit(5, 1);
    __zuwa(dest, c.n, __konst(c.src));
    EXPECT_EQ(text(dest), c.want);
    EXPECT_EQ(dest->p[dest->len], 0);
  }
  STRING small = __minit(2, 1);
  __zuwa(small, 8, __konst("grown"));
  EXPECT_EQ(text(small), "grown   ");
  EXPECT_GE(small->max, 8);
  // Source and destination share one buffer, so no copy is made; the text is cut to 3 in place.
  __zuwa(small, 3, small);  // shares the buffer with itself
  EXPECT_EQ(text(small), "gro");
}

TEST_F(ZString, ConcatenationKeepsZeroBytes) {
  struct string chr0 = {1, 1, const_cast<char*>("\0")};
  STRING s = __plus(&chr0, __konst("ab"), NULL);
  EXPECT_EQ(s->len, 3);
  EXPECT_EQ(std::string(s->p, 3), std::string("\0ab", 3));
  STRING v = __hinit(1);
  __zuwh(v, s);
  EXPECT_EQ(v->len, 3);
  EXPECT_EQ(std::string(v->p, 3), std::string("\0ab", 3));
}

TEST_F(ZString, SelfAssignmentKeepsTheValueAndReleases) {
  STRING v = __hinit(1);
  __zuwc(v, "value");
  akt_frei = 0;
  __konst("t1");
  __konst("t2");
  // Equal buffers skip the copy, but the two temporaries must still be released.
  __zuwh(v, v);
  EXPECT_EQ(text(v), "value");
  EXPECT_EQ(hilf_frei, 0);
}

TEST_F(ZString, AssignmentInsideAFunctionKeepsTheCallersTemporaries) {
  akt_frei = 0;
  STRING caller = __konst("caller's part");
  // user FUNCTION entry: fu_flag++; fu_frei=hilf_frei;
  ++fu_flag;
  // The caller's text holds slot 0, so releases inside the function stop at 1 instead of
  // akt_frei's 0.
  fu_frei = hilf_frei;
  STRING local = __hinit(1);
  __zuwh(local, __plus(__konst("in"), __konst("side"), NULL));
  EXPECT_EQ(hilf_frei, 1);
  // Copies the text into a temporary, so the result does not depend on local's buffer.
  STRING ret = __string(local);
  --fu_flag;
  EXPECT_EQ(text(caller), "caller's part");
  EXPECT_EQ(text(ret), "inside");
  free(local->p);
  free(local);
}

TEST_F(ZString, VariablesAreMadeAsGeneratedCodeExpects) {
  STRING alpha = __minit(4, 1), num = __minit(3, 0), h = __hinit(10);
  EXPECT_EQ(text(alpha), "    ");
  EXPECT_EQ(text(num), "000");
  EXPECT_EQ(h->len, 0);
  // __hinit counts the terminator in its size, so 10 bytes hold 9 characters.
  EXPECT_EQ(h->max, 9);
  STRING arr[3];
  __tinit(arr, 3);
  for (STRING s : arr) EXPECT_EQ(s->max, 0);
  STRING init = __minit(__zomax(6, static_cast<int>(strlen("abc"))), 1);
  __zomaxcpy(6, init->p, "abc");
  EXPECT_STREQ(init->p, "abc   ");

  char key[64] = "K";
  // A first source equal to the destination means append; otherwise the old text is replaced.
  _cat(key, key, "12", "ab", NULL);
  EXPECT_STREQ(key, "K12ab");
  _cat(key, "x", "y", NULL);
  EXPECT_STREQ(key, "xy");
  char buf[8] = "abcdefg";
  _move2(buf, 2, 4, buf, 0);  // overlapping
  EXPECT_STREQ(buf, "ababcdg");
  _move(buf, 0, 0, "zz", 0);
  EXPECT_STREQ(buf, "ababcdg");
}

TEST_F(ZString, NumericFieldAssignmentWritesDigitTexts) {
  // The expected texts have no decimal point, drop surplus decimals (12.6 gives 00012), keep the
  // low digits when too long, and give the sign one position.
  struct Case {
    double x;
    int len, dec;
    const char* want;
  } cases[] = {
      {12.6, 5, 0, "00012"}, {-5, 4, 0, "-005"},    {123456, 4, 0, "3456"},
      {1.5, 5, 2, "00150"},  {0, 3, 0, "000"},      {0.999999, 5, 0, "00000"},
      {-0.25, 4, 2, "-025"}, {123.456, 7, 2, "0012345"},
  };
  for (const auto& c : cases) {
    STRING v = __minit(c.len, 0);
    __zuwn(v, c.len, c.dec, c.x);
    EXPECT_EQ(text(v), c.want) << c.x << " " << c.len << " " << c.dec;
  }
}

}  // namespace
