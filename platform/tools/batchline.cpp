/*
** Taking a batch line apart. Quotes protect blanks, ">" and "<"; the
** redirection targets are single words or a handle ("2>&1"), and a digit
** standing right before ">" is the handle redirected. An "if" keeps the text of its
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

/* The redirection at z[i] ('>' or '<'), whose handle digit, when the line
** gave one, has already been taken off the text: its step, or the text of
** one the runner cannot follow in *unbekannt. The index of its last
** character. */
size_t umleitung_lesen(const std::string& z, size_t i, int handle, Umleitung* u, std::string* unbekannt) {
  const char c = z[i];
  const bool aus = c == '>';
  Umleitungsschritt s;
  s.handle = handle >= 0 ? handle : aus ? 1 : 0;
  const size_t anfang = i;
  if (aus && i + 1 < z.size() && z[i + 1] == '>') {
    s.anhaengen = true;
    ++i;
  }
  size_t a = i + 1;
  while (a < z.size() && blank(z[a])) ++a;
  const std::string vorsatz = handle >= 0 ? std::to_string(handle) : "";
  if (a < z.size() && z[a] == '&') {
    /* a handle as the target */
    const bool ziffer = a + 1 < z.size() && z[a + 1] >= '0' && z[a + 1] <= '9';
    const size_t ende = ziffer ? a + 2 : a + 1;
    s.kopie = ziffer ? z[a + 1] - '0' : -1;
    if (!aus || s.kopie < 1 || s.kopie > 2 || s.handle < 1 || s.handle > 2) {
      if (unbekannt->empty()) *unbekannt = vorsatz + z.substr(anfang, ende - anfang);
    } else {
      u->schritte.push_back(s);
    }
    return ende - 1;
  }
  if (a == z.size()) return z.size();
  const size_t e = wortende(z, a);
  const std::vector<std::string> w = woerter(z.substr(a, e - a));
  s.datei = w.empty() ? "" : w[0];
  if ((aus && (s.handle < 1 || s.handle > 2)) || (!aus && s.handle != 0)) {
    if (unbekannt->empty()) *unbekannt = vorsatz + z.substr(anfang, e - anfang);
    return e - 1;
  }
  if (s.handle == 1) {
    u->aus = s.datei;
    u->anhaengen = s.anhaengen;
  } else if (s.handle == 0) {
    u->ein = s.datei;
  }
  u->schritte.push_back(s);
  return e - 1;
}

/* The line without its redirections, which go into *u. A digit right
** before ">" or "<" that stands as a word of its own start ("2>") is the
** handle, as the command interpreter reads it. */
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
    int handle = -1;
    const size_t n = r.size();
    if (n > 0 && r[n - 1] >= '0' && r[n - 1] <= '9' && (n == 1 || blank(r[n - 2]))) {
      handle = r[n - 1] - '0';
      r.pop_back();
    }
    i = umleitung_lesen(z, i, handle, u, &u->unbekannt);
  }
  return r;
}

/* A redirection step as text, so that an "if" command taken apart again
** gets it back. */
std::string als_text(const Umleitungsschritt& s) {
  std::string t = " ";
  if (s.handle == 2) t += "2";
  t += s.handle == 0 ? "<" : s.anhaengen ? ">>" : ">";
  return t + (s.kopie >= 0 ? "&" + std::to_string(s.kopie) : "\"" + s.datei + "\"");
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
  for (const Umleitungsschritt& s : b.umleitung.schritte) b.dann += als_text(s);
  if (!b.umleitung.unbekannt.empty()) b.dann += " " + b.umleitung.unbekannt;
  return b;
}

}  // namespace ztools
