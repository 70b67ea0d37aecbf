/*
** Taking a batch line apart. Quotes protect blanks, ">" and "<"; the
** redirection targets are single words. An "if" keeps the text of its
** command as written (with the redirections put back) so that the command
** is taken apart again on its own, as the command interpreter does.
*/
#include "batchline.h"

#include <cstdlib>

#include "toolsupport.h"

namespace ztools {

std::string erweitern(const std::string& z, size_t grenze) {
  std::string r;
  for (size_t i = 0; i < z.size() && r.size() <= grenze; ++i) {
    if (z[i] != '%') {
      r += z[i];
      continue;
    }
    if (i + 1 < z.size() && z[i + 1] == '%') {
      r += '%';
      ++i;
      continue;
    }
    const size_t e = z.find('%', i + 1);
    if (e == std::string::npos) {
      r += z.substr(i);
      break;
    }
    const std::string name = z.substr(i + 1, e - i - 1);
    const char* v = name.empty() ? nullptr : std::getenv(name.c_str());
    if (!v && !name.empty()) {
      std::string g = name;
      for (char& c : g)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      v = std::getenv(g.c_str());
      if (!v) v = std::getenv(klein(name).c_str());
    }
    if (v) r += v;
    i = e;
  }
  return r;
}

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

/* The end of the word that starts at a (quotes keep blanks inside). */
size_t wortende(const std::string& z, size_t a) {
  bool q = false;
  while (a < z.size() && (q || !blank(z[a]))) q ^= z[a++] == '"';
  return a;
}

/* The start of the word after the first n words of z (z.size() when none). */
size_t nach_woertern(const std::string& z, size_t n) {
  size_t p = 0;
  for (size_t i = 0; i < n; ++i) {
    while (p < z.size() && blank(z[p])) ++p;
    p = wortende(z, p);
  }
  while (p < z.size() && blank(z[p])) ++p;
  return p;
}

std::string umleitungen(const std::string& z, Umleitung* u) {
  std::string r;
  bool quotes = false;
  for (size_t i = 0; i < z.size(); ++i) {
    const char c = z[i];
    if (c == '"') quotes = !quotes;
    if (quotes || (c != '>' && c != '<')) {
      r += c;
      continue;
    }
    const bool aus = c == '>';
    if (aus && i + 1 < z.size() && z[i + 1] == '>') {
      u->anhaengen = true;
      ++i;
    }
    size_t a = i + 1;
    while (a < z.size() && blank(z[a])) ++a;
    if (a == z.size()) break;
    const size_t e = wortende(z, a);
    const std::vector<std::string> w = woerter(z.substr(a, e - a));
    (aus ? u->aus : u->ein) = w.empty() ? "" : w[0];
    i = e - 1;
  }
  return r;
}

}  // namespace

BatchZeile zeile_zerlegen(const std::string& zeile) {
  BatchZeile b;
  b.text = umleitungen(zeile, &b.umleitung);
  b.woerter = woerter(b.text);
  if (b.woerter.empty()) return b;
  b.befehl = klein(b.woerter[0]);
  size_t r = 0;
  while (r < b.text.size() && blank(b.text[r])) ++r;
  r = wortende(b.text, r);
  b.rest = b.text.substr(r < b.text.size() ? r + 1 : r);
  if (b.befehl != "if") return b;
  size_t i = 1;
  if (i < b.woerter.size() && klein(b.woerter[i]) == "not") b.nicht = true, ++i;
  if (i + 1 >= b.woerter.size()) return b;
  const std::string art = klein(b.woerter[i]);
  if (art != "exist" && art != "errorlevel") return b;
  b.bedingt = true;
  b.errorlevel = art == "errorlevel";
  b.operand = b.woerter[i + 1];
  b.dann = b.text.substr(nach_woertern(b.text, i + 2));
  const Umleitung& u = b.umleitung;
  if (!u.aus.empty()) b.dann += (u.anhaengen ? " >>\"" : " >\"") + u.aus + "\"";
  if (!u.ein.empty()) b.dann += " <\"" + u.ein + "\"";
  return b;
}

}  // namespace ztools
