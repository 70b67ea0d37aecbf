/*
** Texts placed into generated C.
*/
#include "workbench/emit/c/ctext.h"

#include <cstdlib>

#include "workbench/codegen/genstate.h"

namespace gen {

std::string c_literal(std::string_view text) {
  std::string r;
  r.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '"' || c == '?') r += '\\';
    r += c;
  }
  return r;
}

std::string c_zeichen(char c) {
  if (c == '\\' || c == '\'' || c == '?') return std::string("\\") + c;
  return std::string(1, c);
}

void backslash_verdoppeln(std::string& text) {
  std::string r;
  r.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '\\') r += '\\';
    r += c;
  }
  text.swap(r);
}

int ist_leer(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos ? 1 : 0; }

bool bildzeichen(char c) { return c == '&' || c == '#' || c == '$' || c == '^'; }

namespace {

/* A character that ends a picture run begun by anfang. */
bool beendet_lauf(char anfang, char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (c == ' ' || u < 32 || u > 127) return true;
  if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return true;
  if (!bildzeichen(c) || c == anfang) return false;
  return !(anfang == '$' && c == '#');
}

}  // namespace

std::string bilder_weg(std::string_view text) {
  std::string r(text);
  size_t i = 0;
  while (i < r.size()) {
    if (!bildzeichen(r[i])) {
      ++i;
      continue;
    }
    const char anfang = r[i];
    size_t ende = i; /* last picture character of the run */
    size_t j = i + 1;
    for (; j < r.size() && !beendet_lauf(anfang, r[j]); ++j) {
      if (bildzeichen(r[j])) ende = j;
    }
    for (size_t k = i; k <= ende; ++k) r[k] = ' ';
    i = ende + 1;
  }
  return r;
}

void c_text(int modus, std::string& text, Zustand& g) {
  if (modus == 1) text = ohne_endblanks(text);
  const std::string ohne = bilder_weg(text);
  std::string r;
  r.reserve(ohne.size() + 8);
  for (char c : ohne) {
    if (c == '\r') {
      r += "\\r";
      continue;
    }
    if (c == '\\' || c == '"' || (c == '?' && !g.z.java)) r += '\\';
    r += c;
  }
  text = modus == 1 ? ohne_endblanks(r) : r;
}

int zahl_bei(std::string_view satz, size_t pos, size_t n) { return std::atoi(stelle(satz, pos, n).c_str()); }

}  // namespace gen
