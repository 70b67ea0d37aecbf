/*
** Dates and times of the macro language.
**
** Dates are stored as digit texts in year-month-day order, six digits
** (yymmdd, yy > 49 meaning 19yy) or eight (yyyymmdd), and handled in macros
** as the numbers yymmdd or yyyymmdd. Date arithmetic rests on a day count
** with the classic formula
**     N = trunc(365.25 * Y') + trunc(30.6001 * M') + d
** (Y', M' the year and month shifted so that the year starts in March),
** which takes every fourth year as a leap year: 29.02.1900 and 29.02.2100
** count as valid, and between 01.03.1900 and 28.02.2100 N is the true day
** count. Six-digit dates count from 01.01.1950 (day 1): N - 712300.
** A date is valid when converting its day number back gives it again.
*/
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "zolm.h"

extern "C" {

int dformat = 1;
char dtrennz = '.';

}  // extern "C"

namespace {

constexpr long kShortOffset = 712300;

struct Ymd {
  long year, month, day;
};

/* The full day count of a date with a four-digit year. */
long day_count(long d, long m, long y) {
  long yy = m <= 2 ? y - 1 : y;
  long mm = m <= 2 ? m + 13 : m + 1;
  return static_cast<long>(std::trunc(365.25 * static_cast<double>(yy))) +
         static_cast<long>(std::trunc(30.6001 * static_cast<double>(mm))) + d;
}

/* The date of a full day count (four-digit year). */
Ymd from_count(long n) {
  long a = static_cast<long>(std::trunc((static_cast<double>(n) - 122.1) / 365.25));
  long r = n - static_cast<long>(std::trunc(365.25 * static_cast<double>(a)));
  long b = static_cast<long>(std::trunc(static_cast<double>(r) / 30.6001));
  Ymd out;
  out.day = r - static_cast<long>(std::trunc(30.6001 * static_cast<double>(b)));
  out.month = b > 13 ? b - 13 : b - 1;
  out.year = out.month < 3 ? a + 1 : a;
  return out;
}

long full_year(int kind, long y) {
  if (kind != 6) return y;
  return y > 49 ? 1900 + y : 2000 + y;
}

long short_year(long y) { return y < 2000 ? y - 1900 : y - 2000; }

/* Day number of a date number (yymmdd or yyyymmdd), -1 when invalid. */
long day_number_of(long a, int* kind) {
  if (a <= 0 || a > 99999999) return -1;
  *kind = a > 999999 ? 8 : 6;
  return __tagnr(*kind, static_cast<int>(a % 100), static_cast<int>(a / 100 % 100), static_cast<int>(a / 10000));
}

/* The parts of a valid date number, the year with its century. */
Ymd ymd_of(long date) {
  const int kind = date > 999999 ? 8 : 6;
  return Ymd{full_year(kind, date / 10000), date / 100 % 100, date % 100};
}

/* Days since 01.01.1970 in the Gregorian calendar (the week and Easter
** need the true calendar, not the day count above) and back. */
long gregorian_days(const Ymd& d) {
  const long y = d.month <= 2 ? d.year - 1 : d.year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

/* 0 Monday .. 6 Sunday of a Gregorian day (day 0, 01.01.1970, was a
** Thursday). */
long weekday_index(long days) { return ((days + 3) % 7 + 7) % 7; }

Ymd civil_of(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  return Ymd{yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string two(long v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02ld", v);
  return b;
}

}  // namespace

extern "C" {

long __tagnr(int kind, int day, int month, int year) {
  long y = full_year(kind, year);
  long n = day_count(day, month, y);
  Ymd back = from_count(n);
  long by = kind == 6 ? short_year(back.year) : back.year;
  if (back.day != day || back.month != month || by != year) return -1;
  return kind == 6 ? n - kShortOffset : n;
}

int __datum_ok(const char* t, int kind) {
  if (!t) return -1;
  size_t n = std::strlen(t);
  if (n != 6 && n != 8) return -1;
  /* A text whose value is 0 is the empty date: zeros, or the blanks an
  ** emptied date input leaves. Any other text must be digits only. */
  if (std::strspn(t, "0 ") == n) return 1;
  for (size_t i = 0; i < n; ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
  }
  int ylen = kind == 8 ? 4 : 2;
  if (static_cast<int>(n) != ylen + 4) return -1;
  int y = __teilzahl(t, 0, ylen);
  int m = __teilzahl(t, ylen, 2);
  int d = __teilzahl(t, ylen + 2, 2);
  return __tagnr(kind, d, m, y) >= 0 ? 1 : -1;
}

int __datum_dreh(char* t, int kind, int dir) {
  if (dformat == 3) return 1;
  char w[9];
  if (dformat == 1) {
    if (kind == 6) {
      std::memcpy(w, t + 4, 2);
      std::memcpy(w + 2, t + 2, 2);
      std::memcpy(w + 4, t, 2);
      std::memcpy(t, w, 6);
    } else if (dir == 1) {
      /* yyyymmdd -> ddmmyyyy */
      std::memcpy(w, t + 6, 2);
      std::memcpy(w + 2, t + 4, 2);
      std::memcpy(w + 4, t, 4);
      std::memcpy(t, w, 8);
    } else {
      /* ddmmyyyy -> yyyymmdd */
      std::memcpy(w, t + 4, 4);
      std::memcpy(w + 4, t + 2, 2);
      std::memcpy(w + 6, t, 2);
      std::memcpy(t, w, 8);
    }
    return 1;
  }
  if (kind == 6) {
    if (dir == 1) {
      /* yymmdd -> mmddyy */
      std::memcpy(w, t + 2, 4);
      std::memcpy(w + 4, t, 2);
    } else {
      /* mmddyy -> yymmdd */
      std::memcpy(w, t + 4, 2);
      std::memcpy(w + 2, t, 4);
    }
    std::memcpy(t, w, 6);
  } else {
    std::memcpy(w, t + 4, 4);
    std::memcpy(w + 4, t, 4);
    std::memcpy(t, w, 8);
  }
  return 1;
}

int __heute(char* buf, int mode) {
  std::tm t = win::local_time(win::wall_time());
  if (mode == 1) std::sprintf(buf, "%02d.%02d.%02d", t.tm_mday, t.tm_mon + 1, (t.tm_year + 1900) % 100);
  else std::sprintf(buf, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  return 1;
}

char* __null_blank(char* t) {
  static char blanks[9] = "        ";
  for (const char* p = t; *p; ++p) {
    if (*p != '0') return t;
  }
  return blanks;
}

STRING __sdat(long n, int mode) {
  if (n > 99999999 || n < 0 || (n == 0 && mode == 0)) return zolm::make_temporary("", 0);
  bool long_form = n > 999999 || (n == 0 && mode != 0 && mode != 1);
  char digits[16];
  std::snprintf(digits, sizeof digits, long_form ? "%08ld" : "%06ld", n);
  int ylen = long_form ? 4 : 2;
  std::string t = std::string(digits + ylen + 2, 2) + "." + std::string(digits + ylen, 2) + "." +
                  std::string(digits, static_cast<size_t>(ylen));
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

long __ndat(STRING s) {
  auto group = [&](int from, int count) {
    std::string g(s->p + from, static_cast<size_t>(count));
    return std::strtol(g.c_str(), nullptr, 10);
  };
  switch (s->len) {
    case 0: return 0;
    case 8: return group(6, 2) * 10000 + group(3, 2) * 100 + group(0, 2);
    case 10: return group(6, 4) * 10000 + group(3, 2) * 100 + group(0, 2);
    default: return -1;
  }
}

long __datadd(int mode, long a, long b) {
  long invalid = mode == 2 ? -999999 : -1;
  int kind = 0;
  long na = day_number_of(a, &kind);
  if (na < 0) return invalid;
  if (mode == 1) {
    long full = (kind == 6 ? na + kShortOffset : na) + b;
    Ymd d = from_count(full);
    long y = kind == 6 ? short_year(d.year) : d.year;
    return y * 10000 + d.month * 100 + d.day;
  }
  if (mode != 2) return -1;
  int kind_b = 0;
  long nb = day_number_of(b, &kind_b);
  if (nb < 0) return invalid;
  return na - nb;
}

/* DAYOFWEEK: 1 Monday .. 7 Sunday; -1 for an invalid date. */
long __wotag(long date) {
  int kind = 0;
  if (day_number_of(date, &kind) < 0) return -1;
  return weekday_index(gregorian_days(ymd_of(date))) + 1;
}

/* WEEKOFYEAR: the calendar week (weeks start on Monday; week 1 holds the
** year's first Thursday), so 01.01.2021 is in week 53; -1 for an invalid
** date. */
long __week(long date) {
  int kind = 0;
  if (day_number_of(date, &kind) < 0) return -1;
  const Ymd d = ymd_of(date);
  const long days = gregorian_days(d);
  const long thursday = days - weekday_index(days) + 3; /* the Thursday of its week */
  const Ymd t = civil_of(thursday);
  return (thursday - gregorian_days(Ymd{t.year, 1, 1})) / 7 + 1;
}

/* DATE_EASTER_SUNDAY: the date of Easter Sunday of a year (Gregorian
** calendar) as yyyymmdd, or yymmdd for a two-digit year; -1 for a year
** before 1583 (and not below 100) or after 9999. */
long __date_easter_sunday(int year) {
  const bool short_form = year >= 0 && year < 100;
  const long y = full_year(short_form ? 6 : 8, year);
  if (y < 1583 || y > 9999) return -1;
  const long a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const long f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const long i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const long m = (a + 11 * h + 22 * l) / 451;
  const long month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return (short_form ? short_year(y) : y) * 10000 + month * 100 + day;
}

/* GET_DAY (1), GET_MONTH (2), GET_YEAR (3) of a date number; the year of
** a six-digit date with its century; -1 for an invalid date. */
long __get_ddmmyy(int part, int date) {
  int kind = 0;
  if (day_number_of(date, &kind) < 0) return -1;
  const Ymd d = ymd_of(date);
  return part == 1 ? d.day : part == 2 ? d.month : part == 3 ? d.year : -1;
}

STRING __time(void) {
  static STRING time_string = __minit(8, 1);
  std::tm t = win::local_time(win::wall_time());
  std::string s = two(t.tm_hour) + ":" + two(t.tm_min) + ":" + two(t.tm_sec);
  zolm::assign_text(time_string, s.data(), 8);
  return time_string;
}

}  // extern "C"
