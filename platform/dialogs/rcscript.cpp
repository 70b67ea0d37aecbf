/*
** The statements of a resource script (platform/rcscript.h).
*/
#include "platform/rcscript.h"

#include <cctype>
#include <utility>

namespace ztools {

namespace {

std::string gross(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

/* Splits a line into words, a double-quoted text being one word. */
std::vector<std::string> woerter(const std::string& zeile) {
  std::vector<std::string> r;
  std::string w;
  bool in_quotes = false, hat_wort = false;
  for (size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (c == '"') {
      if (in_quotes && i + 1 < zeile.size() && zeile[i + 1] == '"') {
        w += '"';
        ++i;
      } else {
        in_quotes = !in_quotes;
      }
      hat_wort = true;
    } else if (!in_quotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (hat_wort) r.push_back(w);
      w.clear();
      hat_wort = false;
    } else {
      w += c;
      hat_wort = true;
    }
  }
  if (hat_wort) r.push_back(w);
  return r;
}

/* Cuts a script into its statements: line by line, a dialog from its head
** line to the END of its BEGIN. */
std::vector<Anweisung> anweisungen(const std::string& text) {
  std::vector<Anweisung> r;
  std::vector<std::string> zeilen;
  size_t a = 0;
  for (size_t e; (e = text.find('\n', a)) != std::string::npos; a = e + 1) zeilen.push_back(text.substr(a, e - a));
  if (a < text.size()) zeilen.push_back(text.substr(a));
  for (size_t i = 0; i < zeilen.size(); ++i) {
    std::string z = zeilen[i];
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ' || z.back() == '\t')) z.pop_back();
    const std::vector<std::string> w = woerter(z);
    if (w.empty() || w[0][0] == '#' || w[0].rfind("//", 0) == 0) continue;
    Anweisung s{static_cast<int>(i) + 1, w[0], w.size() > 1 ? gross(w[1]) : "", z, true};
    if (s.art == "DIALOG" || s.art == "DIALOGEX") {
      /* The dialog's statement up to its END, kept as written. */
      s.text += "\n";
      int tiefe = 0;
      bool begonnen = false;
      while (++i < zeilen.size()) {
        std::string t = zeilen[i];
        while (!t.empty() && t.back() == '\r') t.pop_back();
        s.text += t + "\n";
        const std::vector<std::string> tw = woerter(t);
        const std::string k = tw.empty() ? "" : gross(tw[0]);
        if (k == "BEGIN" || k == "{") ++tiefe, begonnen = true;
        if ((k == "END" || k == "}") && --tiefe == 0 && begonnen) break;
      }
      s.ganz = tiefe == 0 && begonnen;
    }
    r.push_back(std::move(s));
  }
  return r;
}

}  // namespace ztools
