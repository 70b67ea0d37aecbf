/*
** Texts placed into generated C.
*/
#include "workbench/emit/c/ctext.h"

namespace gen {

// Escapes text byte by byte for C literals; c_literal leaves an apostrophe bare, c_zeichen a
// double quote, as neither ends its literal.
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

}  // namespace gen
