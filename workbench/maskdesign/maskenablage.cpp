/*
** The clipboard text of mask data: writer and reader (maskenablage.h).
*/
#include "workbench/maskdesign/maskenablage.h"

#include <cstddef>

namespace zmask {

namespace {

/* The text split at each CR LF; the part after the last CR LF (usually
** empty) is the last element. */
std::vector<std::string> teilen(const std::string& t) {
  // There is at least one element, even for an empty text, so ablage_lesen may use teile[0]
  // unchecked. "ZOLM1", "6ab" and "0", each with CR LF, give four elements, the last one empty.
  std::vector<std::string> teile;
  size_t a = 0;
  for (size_t i = t.find("\r\n"); i != std::string::npos; i = t.find("\r\n", a)) {
    teile.push_back(t.substr(a, i - a));
    a = i + 2;
  }
  teile.push_back(t.substr(a));
  return teile;
}

/* A count: one to four decimal digits, nothing else. */
bool zahl(const std::string& s, int* n) {
  // Four digits limit the value to 9999, so v cannot overflow.
  if (s.empty() || s.size() > 4) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *n = v;
  return true;
}

}  // namespace

std::string ablage_text(const Ablage& a) {
  std::string t = "ZOLM" + std::to_string(a.zeilen.size()) + "\r\n";
  for (size_t i = 0; i < a.zeilen.size(); ++i) {
    // A row without an entry in art is written as a mask row.
    t += i < a.art.size() ? a.art[i] : '6';
    t += a.zeilen[i] + "\r\n";
  }
  t += std::to_string(a.felder.size()) + "\r\n";
  for (const std::string& f : a.felder) t += f + "\r\n";
  return t;
}

bool ablage_position(const std::string& f, int* zeile, int* spalte) {
  if (f.size() < 5) return false;
  // All five digits are tested before anything is stored, so the results stay untouched on false.
  // "03015" gives row 3, column 15.
  for (size_t i = 0; i < 5; ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
  }
  *zeile = (f[0] - '0') * 10 + (f[1] - '0');
  *spalte = (f[2] - '0') * 100 + (f[3] - '0') * 10 + (f[4] - '0');
  return true;
}

bool ablage_lesen(const std::string& text, Ablage* a, int max_zeilen, int max_felder) {
  *a = Ablage{};
  if (text.compare(0, 4, "ZOLM") != 0) return false;
  const std::vector<std::string> teile = teilen(text);
  int n = 0, m = 0;
  if (!zahl(teile[0].substr(4), &n)) return false;
  // Element 0 is the header and 1 to n are the rows, so the field count stands at n + 1.
  const size_t feldzeile = static_cast<size_t>(n) + 1;
  if (feldzeile >= teile.size() || !zahl(teile[feldzeile], &m)) return false;
  // The last field line has the index feldzeile + m and must exist: n = 2 and m = 1 need at least
  // five elements.
  if (feldzeile + static_cast<size_t>(m) >= teile.size()) return false;
  for (int i = 1; i <= n; ++i) {
    // Rows over the limit are skipped without moving the fields, because feldzeile was worked out
    // from the full n.
    if (i > max_zeilen) break;
    const std::string& s = teile[static_cast<size_t>(i)];
    // An empty line still adds to both lists, so art and zeilen stay the same length.
    a->art.push_back(s.empty() ? '0' : s[0]);
    a->zeilen.push_back(s.empty() ? std::string() : s.substr(1));
  }
  // The limit counts the fields accepted, so a dropped line uses up no place.
  for (int j = 1; j <= m && static_cast<int>(a->felder.size()) < max_felder; ++j) {
    const std::string& f = teile[feldzeile + static_cast<size_t>(j)];
    int r = 0, c = 0;
    if (ablage_position(f, &r, &c)) a->felder.push_back(f);
  }
  return true;
}

}  // namespace zmask
