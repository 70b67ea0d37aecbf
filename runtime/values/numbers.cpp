/*
** Numbers of the macro language and their texts.
**
** Numbers are IEEE doubles (longs for whole-number variables). Mask and file
** fields hold a number as a digit text of a fixed length len with dec
** implied decimals and a '-' in the first position when negative:
** __festtext writes one, __festkomma reads one back. STR$, STRN$, STRNUM$,
** STRVAL$ and VAL convert between numbers and the texts a user reads;
** ROUNDED rounds half away from zero with a small correction that carries
** values stored just below the half (2.675 is 2.67499999... as a double).
**
** The C library's mathematical functions reach generated code through
** checked forms (__zo_sqrt ...): a domain, pole or overflow error is shown
** through the math error hook __matherr and the result is 0.0, as the
** programs of this system have always seen it; the C library itself says
** nothing and returns a NaN or an infinity. Underflow is no error: the
** result too small to be held is the value.
**
** Digits come from the C library's exponent-style conversion ("%.*e"),
** which rounds the last digit taken to the nearest value; everything else
** is plain byte work on the digit texts. The build keeps strict IEEE
** arithmetic (no fast-math, no contraction), so the results are the same
** on every machine.
*/
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "values/memory.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/numbers.h"
#include "zolm.h"

namespace {

/* The leading significant digits of v >= 0, the last one rounded to the
** nearest value, and k, the number of integer digits (decimal exponent + 1).
** At most 340 digits are asked for: a double has no more than 309 integer
** digits. */
std::string significant_digits(double v, int digits, int& k) {
  if (digits < 1) digits = 1;
  if (digits > 340) digits = 340;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  const char* e = std::strchr(buf, 'e');
  k = e ? std::atoi(e + 1) + 1 : 1;
  std::string out;
  for (const char* p = buf; *p && p != e; ++p) {
    if (*p >= '0' && *p <= '9') out.push_back(*p);
  }
  return out;
}

double power10(int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

/* STR$ / STRN$ text of a double. */
std::string str_text(int flag, double x) {
  if (x == 0 || !std::isfinite(x)) return flag == 1 ? " 0" : "0";
  int k = 0;
  std::string d = significant_digits(std::fabs(x), 15, k);
  if (k - 1 < -235 || k - 1 > 235) return flag == 1 ? " 0" : "0";
  std::string out = x < 0 ? "-" : flag == 1 ? " " : "";
  if (k > 0) {
    /* Trailing zeros of the fraction go; integer digits stay. */
    size_t keep = d.size();
    while (keep > static_cast<size_t>(k) && d[keep - 1] == '0') --keep;
    if (static_cast<size_t>(k) >= d.size()) {
      out += d + std::string(static_cast<size_t>(k) - d.size(), '0');
    } else {
      out += d.substr(0, static_cast<size_t>(k));
      if (keep > static_cast<size_t>(k)) out += "." + d.substr(static_cast<size_t>(k), keep - static_cast<size_t>(k));
    }
  } else {
    size_t keep = d.size();
    while (keep > 0 && d[keep - 1] == '0') --keep;
    int zeros = -k > 15 ? 15 : -k;
    size_t room = static_cast<size_t>(15 - zeros);
    out += "." + std::string(static_cast<size_t>(zeros), '0') + d.substr(0, keep < room ? keep : room);
  }
  return out;
}

/* STRNUM$ text: exactly len characters. */
std::string strnum_text(double x, int len, int dec, char dp, char sep, int minus, int blank) {
  if (len <= 0) return {};
  bool negative = x < 0;
  std::string t(static_cast<size_t>(len) + 1, '0');
  __festtext(std::fabs(x), t.data(), len, dec);
  t.resize(static_cast<size_t>(len));
  bool has_point = dec > 0 && dec < len;
  if (has_point) {
    int shift = len - dec - 1;
    std::memmove(t.data(), t.data() + 1, static_cast<size_t>(shift));
    t[static_cast<size_t>(shift)] = dp;
  }
  /* Last digit of the integer part. */
  int int_end = has_point ? len - dec - 2 : dec <= 0 ? len - 1 : -1;
  if (blank) {
    for (int i = 0; i < int_end && t[static_cast<size_t>(i)] == '0'; ++i) t[static_cast<size_t>(i)] = ' ';
  }
  if (sep) {
    for (int p = dec > 0 ? len - dec - 5 : len - 4; p >= 0; p -= 4) {
      if (p > 0 && t[static_cast<size_t>(p)] == ' ') break;
      std::memmove(t.data(), t.data() + 1, static_cast<size_t>(p));
      t[static_cast<size_t>(p)] = sep;
    }
    for (int i = 0; i < int_end; ++i) {
      char c = t[static_cast<size_t>(i)];
      if (c != ' ' && c != sep) break;
      t[static_cast<size_t>(i)] = ' ';
    }
  }
  if (negative) {
    char first = t[0];
    if (minus || (first != '0' && first != ' ')) {
      t[0] = '-';
    } else {
      int q = 0;
      while (q < len && (t[static_cast<size_t>(q)] == '0' || t[static_cast<size_t>(q)] == ' ')) ++q;
      int target = q;
      if (int_end >= 0 && int_end < target) target = int_end;
      if (target >= 1) t[static_cast<size_t>(target - 1)] = '-';
      else t[0] = '-';
    }
  }
  return t;
}

/* ---------------------------------------------------------------- random numbers */

/* The standard linear congruential generator with values 0..32767. */
unsigned long g_seed = 1;

int next_random() {
  g_seed = g_seed * 214013UL + 2531011UL;
  return static_cast<int>((g_seed >> 16) & 0x7fff);
}

/* ---------------------------------------------------------------- record fields */

double digit_value(STRING s, int dec) {
  double v = std::strtod(s->p, nullptr);
  for (int i = 0; i < dec; ++i) v /= 10;
  return v;
}

}  // namespace

namespace zolm {

std::string record_field_in(const char* field, int width, int dec) {
  if (dec < 0) return std::string(field, static_cast<size_t>(width));
  std::string text;
  for (int i = 0; i < width; ++i) {
    char c = field[i];
    if (dec > 0 && c == '.') continue;
    text.push_back(c);
  }
  bool minus = false;
  for (char& c : text) {
    if (c == '-') {
      minus = true;
      c = '0';
    } else if (c == ' ') {
      c = '0';
    }
  }
  size_t want = static_cast<size_t>(dec > 0 ? width - 1 : width);
  if (text.size() > want) text.erase(0, text.size() - want);
  else if (text.size() < want) text.insert(0, want - text.size(), '0');
  if (minus && !text.empty()) text[0] = '-';
  return text;
}

void record_field_out(const char* value, int vlen, char* field, int width, int dec, bool date) {
  std::string text(value ? value : "", static_cast<size_t>(vlen > 0 ? vlen : 0));
  if (dec < 0) {
    if (date && std::strtol(text.c_str(), nullptr, 10) == 0) text = "        ";
    text.resize(static_cast<size_t>(width), ' ');
  } else {
    if (dec > 0) {
      size_t ints = text.size() > static_cast<size_t>(dec) ? text.size() - static_cast<size_t>(dec) : 0;
      text = text.substr(0, ints) + "." + text.substr(ints);
    }
    text.resize(static_cast<size_t>(width), '0');
    /* leading zeros blanked up to the last integer digit, a leading '-'
    ** moved before the first digit that stays */
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text[0] = '0';
    size_t point = text.find('.');
    size_t last_int = point == std::string::npos ? text.size() - 1 : (point == 0 ? 0 : point - 1);
    size_t i = 0;
    while (i < last_int && text[i] == '0') text[i++] = ' ';
    if (negative) {
      if (i > 0) text[i - 1] = '-';
      else text[0] = '-';
    }
  }
  std::memcpy(field, text.data(), static_cast<size_t>(width));
}

}  // namespace zolm

extern "C" {

/* ---------------------------------------------------------------- digit texts */

int __festtext(double x, char* dst, int len, int dec) {
  if (len < 0) len = 0;
  double scaled = x;
  for (int i = 0; i < dec; ++i) scaled *= 10;
  int n = len;
  if (len >= 15 && scaled < 1e14) n = 14;
  double mag = std::fabs(scaled);
  if (!std::isfinite(mag)) mag = 0;
  int k = 0;
  std::string digits = significant_digits(mag, n + 1, k);
  if (k > len) digits = significant_digits(mag, k, k);
  int pos = 0;
  int int_digits = k > 0 ? k : 0;
  if (int_digits < len) {
    std::memset(dst, '0', static_cast<size_t>(len - int_digits));
    pos = len - int_digits;
  }
  if (int_digits > 0) {
    int from = int_digits > len ? int_digits - len : 0;
    for (int i = from; i < int_digits; ++i) dst[pos++] = i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
  }
  dst[len] = 0;
  if (x < 0 && len > 0) dst[0] = '-';
  return 1;
}

int __festkomma(const char* t, int len, int dec, double* out) {
  char work[128];
  int n = 0;
  int whole = len - dec;
  for (int i = 0; i < whole && n < 126 && t[i]; ++i) work[n++] = t[i];
  if (n < 126) work[n++] = '.';
  if (dec >= 1) {
    for (int i = 0; i < dec && n < 127 && t[whole + i]; ++i) work[n++] = t[whole + i];
  }
  work[n] = 0;
  *out = std::strtod(work, nullptr);
  return 1;
}

double __festkomma_s(const char* t, int dec) {
  size_t n = std::strlen(t);
  if (n > 9) {
    std::string w(t);
    if (dec > 0 && static_cast<size_t>(dec) <= n) w.insert(n - static_cast<size_t>(dec), ".");
    return std::strtod(w.c_str(), nullptr);
  }
  return static_cast<double>(std::strtol(t, nullptr, 10)) / power10(dec);
}

double __dnks(const char* t, int dec) { return t ? __festkomma_s(t, dec) : 0; }

int __itoa(int n, char* buf) {
  std::sprintf(buf, "%d", n);
  return 0;
}

int __itoa2(int n, char* buf) { return __itoa(n, buf); }

int __itoa0(int n, char* buf, int len) {
  if (len <= 0) {
    if (len == 0) buf[0] = 0;
    return 0;
  }
  unsigned long v = n < 0 ? 0UL - static_cast<unsigned long>(static_cast<long>(n)) : static_cast<unsigned long>(n);
  for (int i = len - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  buf[len] = 0;
  if (n < 0) buf[0] = '-';
  return 0;
}

int __teilzahl(const char* t, int pos, int len) {
  char work[32];
  if (len > 31) len = 31;
  if (pos < 0 || strnlen(t, static_cast<size_t>(pos)) < static_cast<size_t>(pos)) return 0; /* text ends before pos */
  int n = 0;
  while (n < len && t[pos + n]) {
    work[n] = t[pos + n];
    ++n;
  }
  work[n] = 0;
  return std::atoi(work);
}

/* ---------------------------------------------------------------- number texts */

STRING __str(int flag, double x) {
  std::string t = str_text(flag, x);
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

STRING __stl(int flag, long n) {
  std::string t = (flag == 1 ? " " : "") + std::to_string(n);
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

STRING __strnum(double x, int len, int dec, STRING dp, STRING sep, int minus, int blank) {
  char d = dp && dp->len > 0 ? dp->p[0] : '.';
  char s = sep && sep->len > 0 ? sep->p[0] : 0;
  std::string t = strnum_text(x, len, dec, d, s, minus, blank);
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

STRING __strval(int mode, STRING s) {
  std::string t;
  for (int i = 0; i < s->len; ++i) {
    char c = s->p[i];
    if (mode == 1) {
      if (c == '.') continue;
      if (c == ',') c = '.';
    } else if (c == ',') {
      continue;
    }
    t.push_back(c);
  }
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

double __val(const char* t) {
  if (!t) return 0;
  std::string w;
  for (const char* p = t; *p; ++p) {
    char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) break;
    w.push_back(c);
  }
  return std::strtod(w.c_str(), nullptr);
}

double __zoround(int d, double x) {
  if (d < -15) d = -15;
  if (d > 15) d = 15;
  for (int i = 0; i < -d; ++i) x *= 10;
  for (int i = 0; i < d; ++i) x /= 10;
  double t = x >= 0 ? std::floor(x) : -std::floor(-x);
  double mag = std::fabs(x);
  if (x != 0 && mag < 1e14) {
    /* |x| below 10 to the power j: the correction is 5 x 10^(j - 16). */
    int j = 0;
    double bound = 1;
    while (mag >= bound) {
      bound *= 10;
      ++j;
    }
    double e = 5;
    for (int i = 0; i < 16 - j; ++i) e /= 10;
    x += x < 0 ? -e : e;
  }
  if (x >= 0) {
    if (x - t >= 0.5) t += 1;
  } else {
    if (x - t <= -0.5) t -= 1;
  }
  if (d == 0) return t;
  int saved = hilf_frei;
  STRING s = __str(0, std::fabs(t));
  std::string digits(s->p, static_cast<size_t>(s->len));
  hilf_frei = saved;
  if (d < 0) {
    size_t places = static_cast<size_t>(-d);
    if (digits.size() < places) digits.insert(0, places - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
  } else {
    digits.append(static_cast<size_t>(d), '0');
  }
  double r = std::strtod(digits.c_str(), nullptr);
  return t < 0 ? -r : r;
}

/* Outside the array the program ends, as at a full ring of temporaries;
** when its ON EXIT macro refuses the end, the index is brought into the
** array, so that no memory beside it is read or written. */
int __prf(int line, const char* name, int dim, int bound, int index) {
  if (index >= 0 && index <= bound) return index;
  std::string t = OEM("Index außerhalb des Feldes: ") + std::string(name ? name : "") + "(" + std::to_string(index) +
                  "), Dimension " + std::to_string(dim) + ": 0 bis " + std::to_string(bound) + ", Zeile " +
                  std::to_string(line);
  __mess_fehler(t.c_str());
  __indcl(1);
  return index < 0 || bound < 0 ? 0 : bound;
}

/* FIX: the number cut toward zero; SGN: -1, 0 or 1. */
double __fix(double x) { return std::trunc(x); }
double __sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

/* ---------------------------------------------------------------- math errors */

/* The mathematical error hook: the text for a function's error of a kind
** (1 argument, 2 singular, 3 overflow, 4 underflow, 5 and 6 significance),
** shown as a run-time error; the result becomes 0.0 and the error counts
** as handled (1). */
int __matherr(int kind, const char* name, double* result) {
  std::string t = "Matherr bei ";
  t += name ? name : "";
  t += ": ";
  switch (kind) {
    case 1: t += OEM("Argument ungültig"); break;
    case 2: t += OEM("Singuläres Ergebnis"); break;
    case 3: t += "Overflow"; break;
    case 4: t += "Underflow"; break;
    case 5:
    case 6: t += "Signifikanz"; break;
    default: break;
  }
  t += OEM(". Bitte RETURN drücken.");
  __mess_fehler(t.c_str());
  if (result) *result = 0.0;
  return 1;
}

}  // extern "C"

namespace {

/* The kind of error that a result of the C library stands for: 1 when it
** is no number (an argument outside the function's domain, or no number
** given), 2 when it is infinite at finite arguments where the function has
** a pole, 3 when it is infinite at finite arguments elsewhere (overflow);
** 0 for a number. A result too small to be held is 0 or a subnormal
** number: that is the value, no error. */
int fehlerart(double r, bool endlich, bool pol) {
  if (std::isnan(r)) return 1;
  if (std::isinf(r) && endlich) return pol ? 2 : 3;
  return 0;
}

/* r, or 0.0 after the math error hook reported an error of its kind. */
double geprueft(const char* name, double r, int art) {
  if (art != 0) __matherr(art, name, &r);
  return r;
}

/* A function of one argument without a pole: sqrt, exp, sin ... */
double ohne_pol(const char* name, double (*f)(double), double x) {
  const double r = f(x);
  return geprueft(name, r, fehlerart(r, std::isfinite(x), false));
}

}  // namespace

extern "C" {

/* The mathematical functions of the C library as generated code calls them
** (zolm.h maps the names): their domain, pole and overflow errors go
** through __matherr, which shows "Matherr bei sqrt: Argument ungültig.
** Bitte RETURN drücken." and gives 0.0, where the C library of this
** platform returns a NaN or an infinity and says nothing. */
double __zo_sqrt(double x) { return ohne_pol("sqrt", [](double v) { return std::sqrt(v); }, x); }
double __zo_exp(double x) { return ohne_pol("exp", [](double v) { return std::exp(v); }, x); }
double __zo_sin(double x) { return ohne_pol("sin", [](double v) { return std::sin(v); }, x); }
double __zo_cos(double x) { return ohne_pol("cos", [](double v) { return std::cos(v); }, x); }
double __zo_tan(double x) { return ohne_pol("tan", [](double v) { return std::tan(v); }, x); }
double __zo_atan(double x) { return ohne_pol("atan", [](double v) { return std::atan(v); }, x); }

/* log has its pole at 0. */
double __zo_log(double x) {
  const double r = std::log(x);
  return geprueft("log", r, fehlerart(r, std::isfinite(x), x == 0));
}

/* pow has its pole at base 0 with a negative exponent. */
double __zo_pow(double x, double y) {
  const double r = std::pow(x, y);
  return geprueft("pow", r, fehlerart(r, std::isfinite(x) && std::isfinite(y), x == 0 && y < 0));
}

/* BIT_AND, BIT_OR, BIT_XOR and BIT_CMP (the complement) of 32-bit integers. */
int __bit_and(int a, int b) { return a & b; }
int __bit_or(int a, int b) { return a | b; }
int __bit_xor(int a, int b) { return a ^ b; }
int __bit_cmp(int a) { return ~a; }

double __rnd(void) { return next_random() / 32767.0; }

int __rand(void) {
  std::tm t = win::local_time(win::wall_time());
  g_seed = static_cast<unsigned long>(t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec);
  return 1;
}

int __for(double x, double limit, double step) { return step >= 0 ? (x <= limit ? 1 : 0) : (x >= limit ? 1 : 0); }

/* ---------------------------------------------------------------- SWAP */

int __swap(int type1, int len1, STRING a, int dec1, int type2, int len2, STRING b, int dec2, int hfrei) {
  if (type1 < 2) {
    std::string copy(a->p, static_cast<size_t>(a->len));
    struct string keep = {static_cast<int>(copy.size()), static_cast<int>(copy.size()), copy.data()};
    if (type1 == 0) __zuwh(a, b);
    else __zuwa(a, len1, b);
    if (type2 == 0) __zuwh(b, &keep);
    else __zuwa(b, len2, &keep);
  } else {
    auto read = [](int type, STRING v, int dec) -> double {
      if (type == 2) return *reinterpret_cast<double*>(v);
      if (type == 4) return static_cast<double>(*reinterpret_cast<long*>(v));
      return digit_value(v, dec);
    };
    auto store = [](int type, STRING v, int len, int dec, double x) {
      if (type == 2) *reinterpret_cast<double*>(v) = x;
      else if (type == 4) *reinterpret_cast<long*>(v) = static_cast<long>(x);
      else __zuwn(v, len, dec, x);
    };
    double va = read(type1, a, dec1);
    double vb = read(type2, b, dec2);
    store(type1, a, len1, dec1, vb);
    store(type2, b, len2, dec2, va);
  }
  hilf_frei = hfrei;
  return 1;
}

}  // extern "C"
