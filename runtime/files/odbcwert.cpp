/*
** The values of a record of a file of type O and of its table's columns,
** each way (odbcwert.h).
*/
#include "files/odbcwert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/kernel.h"
#include "zolm.h"

namespace {

// Compares directly and not through isdigit, which is undefined for the negative values that bytes
// from 0x80 up have where char is signed.
bool ziffer(char c) { return c >= '0' && c <= '9'; }

/* Text of 7-bit characters without NUL: the same bytes in code page 850
** and UTF-8. */
bool ascii(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80 || p[i] == 0) return false;
  // Empty text passes too, so blank fields take the short way without a code page conversion.
  return true;
}

/* A number field's text (sign, digits, implied decimals) as a decimal
** text: "-00123450" with 2 decimals is "-1234.50". */
std::string zahl_text(const char* p, int n, int dez) {
  bool minus = false;
  std::string d;
  // The sign counts wherever it stands; characters other than '-' and digits are skipped.
  for (int i = 0; i < n; ++i) {
    if (p[i] == '-') minus = true;
    else if (ziffer(p[i])) d += p[i];
  }
  size_t erste = d.find_first_not_of('0');
  d = erste == std::string::npos ? std::string() : d.substr(erste);
  // Zero has no sign: "-000" with 2 decimals gives "0.00".
  if (d.empty()) minus = false;
  // Leaves at least one digit before the point: "5" with 2 decimals is filled up to "005" and
  // becomes "0.05".
  if (static_cast<int>(d.size()) <= dez) d.insert(0, static_cast<size_t>(dez + 1) - d.size(), '0');
  const size_t ganz = d.size() - static_cast<size_t>(dez);
  std::string r = (minus ? "-" : "") + d.substr(0, ganz);
  if (dez > 0) r += "." + d.substr(ganz);
  return r;
}

/* A decimal text of the database ("1234.5", "-3", "1.5e3") as a number
** field of n characters with dez implied decimals; false when it is no
** number or does not fit. */
bool zahl_feld(std::string_view t, int n, int dez, char* out) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  // Declared outside the block below because t may view it for the rest of the function.
  char b[128];
  if (std::any_of(t.begin(), t.end(), [](char c) { return c == 'e' || c == 'E'; })) {
    // strtold needs a terminated string, which a string_view does not promise. "1.5e3" with 2
    // decimals is printed as "1500.00" and then read like plain text.
    const std::string text(t);
    char* ende = nullptr;
    const long double x = std::strtold(text.c_str(), &ende);
    if (!ende || *ende) return false;
    const int l = std::snprintf(b, sizeof b, "%.*Lf", dez, x);
    if (l < 0 || l >= static_cast<int>(sizeof b)) return false;
    t = std::string_view(b, static_cast<size_t>(l));
  }
  bool minus = false;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  const size_t ganz_ab = i;
  while (i < t.size() && ziffer(t[i])) ++i;
  const std::string_view ganz = t.substr(ganz_ab, i - ganz_ab);
  std::string_view bruch;
  if (i < t.size() && t[i] == '.') {
    const size_t ab = ++i;
    while (i < t.size() && ziffer(t[i])) ++i;
    bruch = t.substr(ab, i - ab);
  }
  // The whole text must be used up and hold at least one digit: "5." and ".5" pass, while "", "."
  // and "12x" are refused.
  if (i != t.size() || (ganz.empty() && bruch.empty())) return false;
  /* the digits with dez decimals, rounded half away from zero */
  std::string d(ganz);
  for (int j = 0; j < dez; ++j) d += static_cast<size_t>(j) < bruch.size() ? bruch[static_cast<size_t>(j)] : '0';
  // The first dropped digit alone decides. "9.99" with 1 decimal has the digits "99"; the carry
  // turns them into "00" and puts a 1 in front, "100", which is 10.0. With no digits at all (".5"
  // without decimals) the same branch gives "1".
  if (static_cast<int>(bruch.size()) > dez && bruch[static_cast<size_t>(dez)] >= '5') {
    int j = static_cast<int>(d.size()) - 1;
    for (; j >= 0 && d[static_cast<size_t>(j)] == '9'; --j) d[static_cast<size_t>(j)] = '0';
    if (j < 0) d.insert(0, 1, '1');
    else ++d[static_cast<size_t>(j)];
  }
  const size_t erste = d.find_first_not_of('0');
  const std::string_view ziffern = erste == std::string::npos ? std::string_view() : std::string_view(d).substr(erste);
  // Tested after rounding, so that "-0.001" with 2 decimals is stored as plain zeros.
  if (ziffern.empty()) minus = false;
  // The sign takes one of the n characters: a field of 5 holds 99999 but only -9999. Nothing is
  // written to out before this check has passed.
  const int platz = minus ? n - 1 : n;
  if (static_cast<int>(ziffern.size()) > platz) return false;
  int o = 0;
  if (minus) out[o++] = '-';
  // "-1234.5" with n = 9 and 2 decimals has 6 digits for 8 places, which gives "-00123450". No NUL
  // is appended.
  for (int z = static_cast<int>(ziffern.size()); z < platz; ++z) out[o++] = '0';
  ziffern.copy(out + o, ziffern.size());
  return true;
}

}  // namespace

namespace zodbc {

bool wert_aus_satz(const Feld& f, const char* p, std::string* out) {
  switch (f.art) {
    case Art::kText: {
      size_t n = static_cast<size_t>(f.bytes);
      while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == 0)) --n;
      if (ascii(p, n)) {
        out->assign(p, n);
        return true;
      }
      std::string t(p, n);
      for (char& c : t)
        if (c == 0) c = ' ';
      *out = win::oem_to_utf8(t);
      return true;
    }
    case Art::kZahl: *out = zahl_text(p, f.laenge, f.dezimalen); return true;
    case Art::kGepackt: *out = zahl_text(__num_unpack(p, f.laenge), f.laenge, f.dezimalen); return true;
    case Art::kDatum: {
      bool leer = true;
      // Zeros, blanks and NULs, even mixed, count as the empty date, the one case that returns
      // false.
      for (int i = 0; i < f.bytes; ++i) leer = leer && (p[i] == '0' || p[i] == ' ' || p[i] == 0);
      if (leer) return false;
      std::string jahr;
      const char* md = p + 4;
      if (f.bytes == 6) {
        const int jj = (ziffer(p[0]) ? p[0] - '0' : 0) * 10 + (ziffer(p[1]) ? p[1] - '0' : 0);
        // 49 becomes 2049 and 50 becomes 1950; a character that is no digit counts as 0.
        jahr = std::to_string(jj > 49 ? 1900 + jj : 2000 + jj);
        md = p + 2;
      } else {
        jahr.assign(p, 4);
      }
      *out = jahr + "-" + std::string(md, 2) + "-" + std::string(md + 2, 2);
      return true;
    }
  }
  return true;
}

bool satz_aus_wert(const Feld& f, const char* w, size_t len, char* p) {
  switch (f.art) {
    case Art::kText: {
      // The blanks are both the value for NULL and the padding behind a shorter text. They are
      // written before the length check, so a refused text leaves the field blank.
      std::memset(p, ' ', static_cast<size_t>(f.bytes));
      if (!w) return true;
      while (len > 0 && (w[len - 1] == ' ' || w[len - 1] == 0)) --len;
      if (ascii(w, len)) {
        if (static_cast<int>(len) > f.bytes) return false;
        std::memcpy(p, w, len);
        return true;
      }
      /* a NUL (which a field variable cannot hold) is a blank */
      std::string t = win::utf8_to_oem(std::string_view(w, len));
      for (char& c : t)
        if (c == 0) c = ' ';
      while (!t.empty() && t.back() == ' ') t.pop_back();
      // The length is checked after the conversion, since a character such as "ü" takes two bytes
      // in UTF-8 but one in code page 850.
      if (static_cast<int>(t.size()) > f.bytes) return false;
      std::memcpy(p, t.data(), t.size());
      return true;
    }
    case Art::kZahl:
    case Art::kGepackt: {
      /* the digits on the stack for every usual length: a row's numbers
      ** cost no allocation */
      char kurz[64];
      // Declared outside the if because z points into it until the copy below.
      std::string lang;
      char* z = kurz;
      if (static_cast<size_t>(f.laenge) > sizeof kurz) {
        lang.resize(static_cast<size_t>(f.laenge));
        z = lang.data();
      }
      // NULL is stored as zero and therefore comes back from wert_aus_satz() as a number, not as
      // NULL. A refused number leaves p untouched, since the digits are built in z first.
      std::memset(z, '0', static_cast<size_t>(f.laenge));
      if (w && !zahl_feld(std::string_view(w, len), f.laenge, f.dezimalen, z)) return false;
      if (f.art == Art::kZahl) std::memcpy(p, z, static_cast<size_t>(f.bytes));
      else std::memcpy(p, __num_pack(z, f.laenge), static_cast<size_t>(f.bytes));
      return true;
    }
    case Art::kDatum: {
      std::memset(p, '0', static_cast<size_t>(f.bytes));
      if (!w) return true;
      // The length test comes first, so w[4] and w[7] are read only when present. Characters after
      // the tenth are ignored: "2024-03-15 10:20:00" is taken as its date.
      if (len < 10 || w[4] != '-' || w[7] != '-') return false;
      for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!ziffer(w[i])) return false;
      const char d[8] = {w[0], w[1], w[2], w[3], w[5], w[6], w[8], w[9]};
      // A 6-byte field drops the century: "2024-03-15" is stored as "240315".
      std::memcpy(p, d + (f.bytes == 6 ? 2 : 0), static_cast<size_t>(f.bytes));
      return true;
    }
  }
  return true;
}

}  // namespace zodbc
