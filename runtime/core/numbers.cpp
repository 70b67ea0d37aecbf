/*
** Numbers of the macro language and their fixed-width digit texts.
**
** Mask and file fields hold a number as a digit text of a fixed length len
** with dec implied decimals and a '-' in the first position when negative.
*/
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zolm.h"

namespace {

/* The significant digits of v >= 0 rounded to `digits` places, as the
** standard exponent-style conversion gives them; k receives the number of
** integer digits (the decimal exponent + 1). */
void significant_digits(double v, int digits, char* out, int& k) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  char* e = std::strchr(buf, 'e');
  k = std::atoi(e + 1) + 1;
  int n = 0;
  for (char* p = buf; p < e; ++p) {
    if (*p >= '0' && *p <= '9') out[n++] = *p;
  }
  out[n] = 0;
}

}  // namespace

extern "C" {

int __festtext(double x, char* dst, int len, int dec) {
  if (len < 0) len = 0;
  double scaled = x;
  for (int i = 0; i < dec; ++i) scaled *= 10;
  int n = len;
  if (len >= 15 && scaled < 1e14) n = 14;
  double mag = std::fabs(scaled);
  char digits[400];
  int k = 0;
  if (!std::isfinite(mag)) mag = 0;
  significant_digits(mag, n + 1, digits, k);
  if (k > len) significant_digits(mag, k, digits, k);
  int pos = 0;
  if (k < len) {
    int zeros = len - (k > 0 ? k : 0);
    std::memset(dst, '0', static_cast<size_t>(zeros));
    pos = zeros;
  }
  if (k > 0) {
    int from = k > len ? k - len : 0;
    std::memcpy(dst + pos, digits + from, static_cast<size_t>(k - from));
    pos += k - from;
  }
  dst[len] = 0;
  if (x < 0 && len > 0) dst[0] = '-';
  return 1;
}

}  // extern "C"
