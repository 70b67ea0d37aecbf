/*
 * Checks the numeric and date routines, largely through tables of arguments and expected results:
 * digit texts, number formatting and parsing, rounding, index checks, swaps, calendar arithmetic
 * and the checked math functions. String results are read through text() and string arguments are
 * built with k(), which makes temporaries; SetUp sets the temporary counters back to 0, so a test
 * can tell whether a routine released or leaked any. Tests that change other globals, such as
 * dformat or zolm_test_refuse_end, put them back themselves. Cases that end the program run as
 * death tests, in a child process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "values/tests/valueprogram.h"
#include "zolm.h"

namespace {

// Uses the stored length and not the terminator, so padding and zero bytes remain visible in
// comparisons.
std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }
STRING k(const char* s) { return __konst(s); }

class Numbers : public ::testing::Test {
 protected:
  void SetUp() override { hilf_frei = akt_frei = fu_frei = fu_flag = 0; }
};

// The value is scaled by its decimals, truncated and filled with zeros: 12.6 gives "00012", and
// 12.34 with 2 decimals gives "001234". A minus takes one of the places ("-005"), and digits that
// do not fit are lost on the left, as in 123456 to "3456".
TEST_F(Numbers, DigitTextsOfFixedWidth) {
  struct Case {
    double x;
    int len, dec;
    const char* want;
  } cases[] = {
      {12.6, 5, 0, "00012"},    {-5, 4, 0, "-005"},        {123456, 4, 0, "3456"},
      {0, 3, 0, "000"},         {12.34, 6, 2, "001234"},   {-0.5, 4, 2, "-050"},
      {0.07, 3, 2, "007"},      {1234567.891, 10, 2, "0123456789"},
      {99999999999999.0, 16, 0, "0099999999999999"}, {1.5e20, 21, 0, "150000000000000000000"},
  };
  for (const Case& c : cases) {
    char buf[64];
    // The fill makes a missing terminator show up, because the comparison would run on into the x
    // characters.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(__festtext(c.x, buf, c.len, c.dec), 1);
    EXPECT_STREQ(buf, c.want) << c.x;
  }
  double v = 0;
  // The decimal point is implied: 12345 with 2 decimals is 123.45.
  __festkomma("0012345", 7, 2, &v);
  EXPECT_DOUBLE_EQ(v, 123.45);
  __festkomma("-01234", 6, 0, &v);
  EXPECT_DOUBLE_EQ(v, -1234);
  EXPECT_DOUBLE_EQ(__festkomma_s("0012345", 2), 123.45);
  EXPECT_DOUBLE_EQ(__festkomma_s("-005", 1), -0.5);
  EXPECT_DOUBLE_EQ(__festkomma_s("000000123456", 3), 123.456);  // longer than 9: through the text
  // A numeric field read in an expression: the same digit texts.
  EXPECT_DOUBLE_EQ(__dnks("00012345", 2), 123.45);
  EXPECT_DOUBLE_EQ(__dnks("-0001250", 3), -1.25);
  EXPECT_DOUBLE_EQ(__dnks("000000000000125", 2), 1.25);

  char b[32];
  EXPECT_EQ(__itoa(-42, b), 0);
  EXPECT_STREQ(b, "-42");
  __itoa2(7, b);
  EXPECT_STREQ(b, "7");
  // A width of 4 keeps the last four digits; for -7 the sign uses one place and zeros fill the
  // rest.
  __itoa0(1234567, b, 4);
  EXPECT_STREQ(b, "4567");
  __itoa0(-7, b, 4);
  EXPECT_STREQ(b, "-007");
  // The start counts from 0, so offset 2 and length 3 pick "123". A length beyond the end, as in
  // the next call, is cut to what is there.
  EXPECT_EQ(__teilzahl("ab1234cd", 2, 3), 123);
  EXPECT_EQ(__teilzahl("ab12", 2, 10), 12);
  EXPECT_EQ(__teilzahl("ab", 5, 2), 0); /* a short descriptor: nothing read past its end */
}

// Flag 1 keeps a leading place for the sign, blank when the number is not negative. No zero is
// written before the point, and digits stop at fifteen, which turns 0.1 + 0.2 into ".3".
TEST_F(Numbers, StrAndStrn) {
  struct Case {
    int flag;
    double x;
    const char* want;
  } cases[] = {
      {1, 0.5, " .5"},     {0, 0.5, ".5"},       {1, 0, " 0"},      {0, 0, "0"},
      {1, -2.5, "-2.5"},   {1, 1234, " 1234"},   {0, 1e20, "100000000000000000000"},
      {1, -0.25, "-.25"},  {0, 0.1 + 0.2, ".3"}, {0, 1.0 / 3, ".333333333333333"},
      {0, 1e-5, ".00001"}, {0, 123.456, "123.456"}, {0, 1e-300, "0"}, {0, 1e-20, ".000000000000000"},
      {0, -5, "-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(__str(c.flag, c.x)), c.want) << c.x;
  // Unlike __str, flag 1 puts the blank in front of a negative number too.
  EXPECT_EQ(text(__stl(1, -5)), " -5");
  EXPECT_EQ(text(__stl(1, 12)), " 12");
  EXPECT_EQ(text(__stl(0, -5)), "-5");
}

// A number too wide for its field loses digits on the left: 1234567.891 in 10 places becomes
// "234.567,89" and needs 12 to be complete. With minus 1 the sign moves to the first column ("-
// 5"); with blank 0 zeros fill the space, even before the sign ("00-5"). An empty decimal sign
// still yields a point when decimals are asked for.
TEST_F(Numbers, StrnumFormatsIntoAFixedWidth) {
  struct Case {
    double x;
    int len, dec;
    const char* dp;
    const char* sep;
    int minus, blank;
    const char* want;
  } cases[] = {
      {1234567.891, 10, 2, ",", ".", 0, 1, "234.567,89"},
      {1234567.891, 12, 2, ",", ".", 0, 1, "1.234.567,89"},
      {1234567, 10, 0, "", ".", 0, 1, " 1.234.567"},
      {-5, 4, 0, "", "", 0, 1, "  -5"},
      {-0.5, 5, 2, ",", "", 0, 1, "-0,50"},
      {-5, 4, 0, "", "", 1, 1, "-  5"},
      {-5, 4, 0, "", "", 0, 0, "00-5"},
      {12.5, 6, 2, "", "", 0, 0, "012.50"},
      {0, 5, 2, ".", "", 0, 1, " 0.00"},
      {-1234.5, 10, 2, ",", ".", 0, 1, " -1.234,50"},
      {987, 3, 0, "", ",", 0, 1, "987"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(__strnum(c.x, c.len, c.dec, k(c.dp), k(c.sep), c.minus, c.blank)), c.want) << c.x;
  }
  // The defaults the generated code writes for omitted arguments.
  EXPECT_EQ(text(__strnum(12, 4, 0, pnull, pnull, 0, 1)), "  12");
  // The first argument picks the notation: with 1 the comma is the decimal sign and points are
  // dropped, with 0 the roles are swapped.
  EXPECT_EQ(text(__strval(1, k("1.234,50"))), "1234.50");
  EXPECT_EQ(text(__strval(0, k("1,234.50"))), "1234.50");
  // Reading stops at the first character that is no part of a plain number. Exponents and hex are
  // not understood, so "12E3" is 12 and "0x10" is 0.
  EXPECT_DOUBLE_EQ(__val("12E3"), 12);
  EXPECT_DOUBLE_EQ(__val("  7.5kg"), 7.5);
  EXPECT_DOUBLE_EQ(__val("0x10"), 0);
  EXPECT_DOUBLE_EQ(__val("abc"), 0);
  EXPECT_DOUBLE_EQ(__val("-3.25"), -3.25);
}

// The first argument is the power of ten to round to: -2 means hundredths, 2 means hundreds, so
// 1250 becomes 1300 and -149 becomes -100. As a double, 2.675 lies slightly below its decimal
// value, and only the correction brings it to 2.68.
TEST_F(Numbers, RoundedHalfAwayFromZeroWithTheCorrection) {
  struct Case {
    int d;
    double x, want;
  } cases[] = {
      {-2, 2.675, 2.68}, {-2, -2.675, -2.68}, {2, 1250, 1300}, {0, 2.5, 3},   {0, -2.5, -3},
      {-1, 0.05, 0.1},   {-2, 1.005, 1.01},   {0, 0.49999999, 0}, {-3, 1234.5675, 1234.568},
      {-20, 1.5, 1.5},     {-1, 0, 0},          {2, -149, -100},
  };
  // Compared exactly: the result has to be the very double that the literal gives.
  for (const Case& c : cases) EXPECT_EQ(__zoround(c.d, c.x), c.want) << c.d << " " << c.x;
  int level = hilf_frei;
  __zoround(-2, 3.14159);
  EXPECT_EQ(hilf_frei, level);
}

TEST_F(Numbers, ArrayBoundsCheckPassesIndexesOfTheArray) {
  // Arguments are source line, array name, dimension, upper bound and index; a permitted index is
  // returned unchanged. The lower bound is 0, so an upper bound of 0 still allows index 0.
  EXPECT_EQ(__prf(12, "A", 1, 10, 0), 0);
  EXPECT_EQ(__prf(12, "A", 1, 10, 10), 10);
  EXPECT_EQ(__prf(12, "A", 2, 0, 0), 0);
}

TEST_F(Numbers, ArrayBoundsCheckEndsTheProgramOutsideTheArray) {
  EXPECT_EXIT(__prf(12, "A", 1, 10, 11), ::testing::ExitedWithCode(0),
              "Index außerhalb des Feldes: A\\(11\\), Dimension 1: 0 bis 10, Zeile 12");
}

TEST_F(Numbers, RefusedEndKeepsTheIndexInsideTheArray) {
  // While this is set, ending the program is refused and __prf returns. It must then give the
  // nearest valid index, 6 to 5 and -1 to 0, because the caller goes on to use it. Left set, it
  // would affect later tests that expect an end.
  zolm_test_refuse_end = 1;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(__prf(7, "B$", 2, 5, 6), 5);
  EXPECT_EQ(__prf(7, "B$", 1, 5, -1), 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  zolm_test_refuse_end = 0;
  EXPECT_NE(err.find("B$(-1), Dimension 1: 0 bis 5, Zeile 7"), std::string::npos) << err;
}

TEST_F(Numbers, RandomLoopTestAndSwap) {
  __rand();
  for (int i = 0; i < 200; ++i) {
    double r = __rnd();
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 1.0);
    // Results are whole multiples of 1/32767 with both ends included, so multiplying back has to
    // land on an integer.
    EXPECT_NEAR(r * 32767.0, std::floor(r * 32767.0 + 0.5), 1e-6);
  }
  // Returns whether the loop continues: x <= limit for a step of 0 or more, x >= limit for a
  // negative one.
  EXPECT_EQ(__for(1, 5, 1), 1);
  EXPECT_EQ(__for(6, 5, 1), 0);
  EXPECT_EQ(__for(5, 5, 0), 1);  // step 0 goes on while x <= limit
  EXPECT_EQ(__for(5, 1, -1), 1);
  EXPECT_EQ(__for(0, 1, -1), 0);

  STRING fixed = __minit(5, 1);
  __zuwa(fixed, 5, k("abcde"));
  STRING dynamic = __hinit(1);
  __zuwc(dynamic, "xy");
  // An additional temporary, so that the count of 0 after the swap shows a real release.
  __konst("temporary");
  __swap(1, 5, fixed, 0, 0, 0, dynamic, 0, 0);
  EXPECT_EQ(text(fixed), "xy   ");
  EXPECT_EQ(text(dynamic), "abcde");
  EXPECT_EQ(hilf_frei, 0);

  double d = 2.75;
  long l = 9;
  // The casts only carry the addresses of a double and a long to the routine; nothing is read as a
  // string.
  __swap(2, 0, reinterpret_cast<STRING>(&d), 0, 4, 0, reinterpret_cast<STRING>(&l), 0, 0);
  EXPECT_EQ(d, 9.0);
  EXPECT_EQ(l, 2);  // truncated towards zero
  STRING field = __minit(6, 0);
  __zuwn(field, 6, 2, 12.34);
  double e = -1.5;
  // The field holds six digits with 2 implied decimals: -1.5 is stored as "-00150", and "001234"
  // comes out as 12.34.
  __swap(3, 6, field, 2, 2, 0, reinterpret_cast<STRING>(&e), 0, 0);
  EXPECT_EQ(text(field), "-00150");
  EXPECT_DOUBLE_EQ(e, 12.34);
}

/* ---------------------------------------------------------------- dates */

TEST_F(Numbers, DayNumbersAndDateChecks) {
  // Six-digit dates cover 1950 to 2049 and day 1 is 1.1.1950. The last day is 36525, that is 100
  // times 365 plus 25 leap days.
  EXPECT_EQ(__tagnr(6, 1, 1, 50), 1);
  EXPECT_EQ(__tagnr(6, 31, 12, 49), 36525);
  // The same day has different numbers in the two kinds, so subtracting gives a count of days only
  // within one kind.
  EXPECT_EQ(__tagnr(8, 1, 1, 2000) - __tagnr(6, 1, 1, 0), 712300);
  EXPECT_EQ(__tagnr(8, 30, 2, 2000), -1);
  EXPECT_EQ(__tagnr(8, 1, 13, 2000), -1);
  EXPECT_EQ(__tagnr(8, 1, 3, 2000) - __tagnr(8, 28, 2, 2000), 2);

  struct Case {
    const char* t;
    int kind;
    int want;
  } cases[] = {
      {"20000230", 8, -1}, {"20010431", 8, -1}, {"20000229", 8, 1}, {"19000229", 8, 1},
      {"000000", 6, 1},    {"00000000", 8, 1},  {"991231", 6, 1},   {"990230", 6, -1},
      {"9912", 6, -1},     {"99123a", 6, -1},   {"20241231", 6, -1},
      {"      ", 6, 1},    {"  0000", 6, 1},    {"        ", 8, 1}, {" 91231", 6, -1},
  };
  // All zeros, all blanks or blanks followed by zeros count as an empty date and pass. A wrong
  // length, a letter or a day the month lacks gives -1.
  for (const Case& c : cases) EXPECT_EQ(__datum_ok(c.t, c.kind), c.want) << c.t;
}

TEST_F(Numbers, DateaddDatediffStrdateNumdate) {
  // Dates are plain numbers, so leading zeros vanish: the day after 991231 is 101, meaning
  // 1.1.2000. After 491231 the two-digit year runs on to 500101. An invalid date gives -1.
  struct Add {
    long a, b, want;
  } adds[] = {
      {991231, 1, 101},           {20000228, 1, 20000229},   {491231, 1, 500101},
      {20000301, -1, 20000229},   {0, 1, -1},                {100000000, 1, -1},
      {20000230, 1, -1},          {20241231, 365, 20251231}, {500101, -1, 491231},
  };
  for (const Add& c : adds) EXPECT_EQ(__datadd(1, c.a, c.b), c.want) << c.a << " + " << c.b;
  EXPECT_EQ(__datadd(2, 20000301, 20000228), 2);
  EXPECT_EQ(__datadd(2, 101, 991231), 1);
  EXPECT_EQ(__datadd(2, 20000228, 20000301), -2);
  // An invalid date needs a value far outside normal results here, since a difference such as -2
  // is legitimate.
  EXPECT_EQ(__datadd(2, 0, 20000301), -999999);
  EXPECT_EQ(__datadd(2, 20000301, 20000230), -999999);

  // For date 0 the mode decides: 0 gives an empty text, 1 and 2 give zeros with a two- or
  // four-digit year. A number of nine digits gives an empty text.
  struct Sdat {
    long n;
    int mode;
    const char* want;
  } sdats[] = {
      {991231, 1, "31.12.99"}, {20001231, 1, "31.12.2000"}, {101, 1, "01.01.00"}, {0, 0, ""},
      {0, 1, "00.00.00"},      {0, 2, "00.00.0000"},        {123456789, 1, ""},   {991231, 0, "31.12.99"},
  };
  for (const Sdat& c : sdats) EXPECT_EQ(text(__sdat(c.n, c.mode)), c.want) << c.n;

  // The length of the year selects the result: four digits give yyyymmdd, two give yymmdd, three
  // are refused with -1.
  EXPECT_EQ(__ndat(k("31.12.1999")), 19991231);
  EXPECT_EQ(__ndat(k("31.12.99")), 991231);
  EXPECT_EQ(__ndat(k("")), 0);
  EXPECT_EQ(__ndat(k("31.12.199")), -1);
}

TEST_F(Numbers, DigitOrderTodayTimeAndEmptyDates) {
  // dformat is shared by the whole program, so it is put back after the loop.
  int saved = dformat;
  struct Case {
    int format, kind, dir;
    const char* in;
    const char* want;
  } cases[] = {
      {1, 8, 1, "20241231", "31122024"}, {1, 8, 0, "31122024", "20241231"}, {1, 6, 1, "241231", "311224"},
      {1, 6, 0, "311224", "241231"},     {2, 6, 1, "241231", "123124"},     {2, 6, 0, "123124", "241231"},
      {2, 8, 1, "20241231", "12312024"}, {3, 8, 1, "20241231", "20241231"},
  };
  for (const Case& c : cases) {
    dformat = c.format;
    char t[16];
    std::strcpy(t, c.in);
    // Works in place. Direction 1 turns year-month-day into the order of dformat (1 day first, 2
    // month first, 3 unchanged), direction 0 turns it back.
    __datum_dreh(t, c.kind, c.dir);
    EXPECT_STREQ(t, c.want) << c.format << " " << c.in;
  }
  dformat = saved;

  char today[16];
  __heute(today, 1);
  EXPECT_EQ(std::strlen(today), 8u);
  EXPECT_EQ(today[2], '.');
  __heute(today, 2);
  EXPECT_EQ(std::strlen(today), 10u);
  STRING t1 = __time();
  EXPECT_EQ(t1->len, 8);
  EXPECT_EQ(t1->p[2], ':');
  EXPECT_EQ(__time(), t1);  // the one TIME$ string, overwritten

  char zeros[] = "000000";
  char empty[] = "";
  char date[] = "20240101";
  // Zeros or an empty text yield eight blanks from elsewhere; a real date comes back as the same
  // pointer, which the last check compares.
  EXPECT_STREQ(__null_blank(zeros), "        ");
  EXPECT_STREQ(__null_blank(empty), "        ");
  EXPECT_EQ(__null_blank(date), date);
}

TEST_F(Numbers, FixSgnAndBits) {
  EXPECT_EQ(__fix(2.7), 2);
  EXPECT_EQ(__fix(-2.7), -2);
  EXPECT_EQ(__sgn(-0.5), -1);
  EXPECT_EQ(__sgn(0), 0);
  EXPECT_EQ(__sgn(7), 1);
  EXPECT_EQ(__bit_and(12, 10), 8);
  EXPECT_EQ(__bit_or(12, 10), 14);
  EXPECT_EQ(__bit_xor(12, 10), 6);
  EXPECT_EQ(__bit_cmp(0), -1);
}

TEST_F(Numbers, WeekdayWeekEasterAndDateParts) {
  // Monday is 1. A week belongs to the year that holds its Thursday, so 31.12.2018 is in week 1
  // and 1.1.2021 in week 53.
  struct Day {
    long date, weekday, week;
  } days[] = {
      {20261214, 1, 51}, {20261220, 7, 51}, {261214, 1, 51},  {20210101, 5, 53}, {20200101, 3, 1},
      {20181231, 1, 1},  {19000301, 4, 9},  {20000229, 2, 9}, {501231, 7, 52},   {20201231, 4, 53},
  };
  for (const Day& d : days) {
    EXPECT_EQ(__wotag(d.date), d.weekday) << d.date;
    EXPECT_EQ(__week(d.date), d.week) << d.date;
  }
  for (long bad : {20260230L, 0L, 20261301L, -5L}) {
    EXPECT_EQ(__wotag(bad), -1) << bad;
    EXPECT_EQ(__week(bad), -1) << bad;
    EXPECT_EQ(__get_ddmmyy(1, static_cast<int>(bad)), -1) << bad;
  }
  // A two-digit year gives a six-digit date. 1582 and 10000 lie just outside the accepted years;
  // 1818 and 2285 have the earliest possible Easter, 22 March.
  struct Easter {
    int year;
    long date;
  } easters[] = {{2024, 20240331}, {2025, 20250420}, {2026, 20260405}, {1818, 18180322},
                 {2285, 22850322}, {26, 260405},     {1582, -1},         {10000, -1}};
  for (const Easter& e : easters) EXPECT_EQ(__date_easter_sunday(e.year), e.date) << e.year;
  EXPECT_EQ(__get_ddmmyy(1, 20261214), 14);
  EXPECT_EQ(__get_ddmmyy(2, 20261214), 12);
  EXPECT_EQ(__get_ddmmyy(3, 20261214), 2026);
  // The two-digit window again: 49 is 2049 and 50 is 1950.
  EXPECT_EQ(__get_ddmmyy(3, 491231), 2049);
  EXPECT_EQ(__get_ddmmyy(3, 501231), 1950);
}

/* The checked forms of the C library's functions that generated code
** calls: an argument outside the domain (a NaN argument too), a pole and an
** overflow each give 0 and exactly one math error naming the function and
** the kind; an underflow, an infinite argument and every value inside the
** domains give the C library's result and no message. */
TEST_F(Numbers, MathErrorsGiveZeroAndTheirMessage) {
  const double inf = HUGE_VAL;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything; that is why they spell out
    // HUGE_VAL and do not use inf.
    double (*f)();
    double want;
    const char* kind; /* the message's kind text; nullptr: no message */
  } cases[] = {
      {"sqrt(-1)", [] { return __zo_sqrt(-1); }, 0, "sqrt: Argument ungültig"},
      {"sqrt(NaN)", [] { return __zo_sqrt(std::nan("")); }, 0, "sqrt: Argument ungültig"},
      {"log(-1)", [] { return __zo_log(-1); }, 0, "log: Argument ungültig"},
      {"log(0)", [] { return __zo_log(0); }, 0, "log: Singuläres Ergebnis"},
      {"exp(1000)", [] { return __zo_exp(1000); }, 0, "exp: Overflow"},
      {"pow(-8, 1/3)", [] { return __zo_pow(-8, 1.0 / 3); }, 0, "pow: Argument ungültig"},
      {"pow(0, -1)", [] { return __zo_pow(0, -1); }, 0, "pow: Singuläres Ergebnis"},
      {"pow(10, 400)", [] { return __zo_pow(10, 400); }, 0, "pow: Overflow"},
      {"pow(-10, 401)", [] { return __zo_pow(-10, 401); }, 0, "pow: Overflow"},
      {"sin(inf)", [] { return __zo_sin(HUGE_VAL); }, 0, "sin: Argument ungültig"},
      {"cos(inf)", [] { return __zo_cos(HUGE_VAL); }, 0, "cos: Argument ungültig"},
      {"tan(inf)", [] { return __zo_tan(HUGE_VAL); }, 0, "tan: Argument ungültig"},
      {"atan(NaN)", [] { return __zo_atan(std::nan("")); }, 0, "atan: Argument ungültig"},
      {"exp(-1000)", [] { return __zo_exp(-1000); }, 0, nullptr},
      {"pow(10, -400)", [] { return __zo_pow(10, -400); }, 0, nullptr},
      {"exp(inf)", [] { return __zo_exp(HUGE_VAL); }, inf, nullptr},
      {"atan(inf)", [] { return __zo_atan(HUGE_VAL); }, std::atan(inf), nullptr},
      {"sqrt(16)", [] { return __zo_sqrt(16); }, 4, nullptr},
      {"log(1)", [] { return __zo_log(1); }, 0, nullptr},
      {"exp(0)", [] { return __zo_exp(0); }, 1, nullptr},
      {"pow(2, 10)", [] { return __zo_pow(2, 10); }, 1024, nullptr},
      {"pow(0, 0)", [] { return __zo_pow(0, 0); }, 1, nullptr},
      {"pow(-8, 3)", [] { return __zo_pow(-8, 3); }, -512, nullptr},
      {"sin(0)", [] { return __zo_sin(0); }, 0, nullptr},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const double got = c.f();
    // The capture encloses a single call and the whole output is compared, so a second message or
    // a stray one fails the case.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, c.want) << c.what;
    const std::string want = c.kind ? "Matherr bei " + std::string(c.kind) + ". Bitte RETURN drücken.\n" : "";
    EXPECT_EQ(said, want) << c.what;
  }
}

}  // namespace
