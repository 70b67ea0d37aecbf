/*
** Reading the maximum input characters out of a control attribute text.
*/
#include "workbench/maskdesign/steuertext.h"

#include "workbench/descriptions/maskrec.h"

namespace zmask {

namespace {

bool hat_form(const std::string& s, const char* marke) { return s.compare(0, 2, marke) == 0; }

/* The numeric value of positions pos.. (1-based) over width. */
int wert(const std::string& s, size_t pos, size_t breite) {
  return pos - 1 < s.size() ? static_cast<int>(zdesc::text_value(s.substr(pos - 1, breite))) : 0;
}

}  // namespace

int editfeld_maximum(const std::string& s, int feldlaenge) { return hat_form(s, "@E") ? wert(s, 3, 5) : feldlaenge; }

int listen_maximum(const std::string& s, int feldlaenge, char* listenart) {
  *listenart = 'O';
  if (!hat_form(s, "@L")) return feldlaenge;
  if (s.size() > 2 && (s[2] == 'O' || s[2] == 'M' || s[2] == 'L')) *listenart = s[2];
  return wert(s, 8, 5);
}

int alpha_maximum(const std::string& s, int feldlaenge) {
  if (!hat_form(s, "@A")) return feldlaenge;
  const int n = wert(s, 3, 5);
  return n == 0 ? feldlaenge : n;
}

}  // namespace zmask
