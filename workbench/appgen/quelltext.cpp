/*
** Generated text: literals, macro names, names from descriptions, the
** defaults of the master-data dialog; the helpers on descriptions and
** ";"-lists the generators share.
*/
#include <cstdio>
#include <cstdlib>

#include "workbench/appgen/generator.h"

namespace zappgen {

// Looks up by the sequence number, not by the position in the vector. The pointer leads into
// d.fields, so it holds only while d lives and its fields stay unchanged; null means no field has
// that number.
const zdesc::FieldDesc* feld_nummer(const zdesc::FileDescription& d, int nr) {
  for (const zdesc::FieldDesc& f : d.fields) {
    if (f.sequence == nr) return &f;
  }
  return nullptr;
}

// Empty text gives no items, but empty items between or after separators are kept: "A;;B;" gives
// "A", "", "B", "". A list of one empty item therefore does not survive liste_verbinden and back.
std::vector<std::string> liste_teilen(const std::string& text) {
  std::vector<std::string> r;
  if (text.empty()) return r;
  size_t a = 0;
  for (;;) {
    const size_t b = text.find(';', a);
    r.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return r;
}

std::string liste_verbinden(const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) s += (i ? ";" : "") + items[i];
  return s;
}

std::string literal(const std::string& text) {
  std::string t;
  for (char c : text) {
    if (c == '"') {
      // Closes the literal, adds the quote by its character code and opens the literal again; the
      // caller supplies the outer quotes.
      t += "\"+CHR$(34)+\"";
    } else {
      t += c;
    }
  }
  return t;
}

// Cuts at the last "," or "+" that fits and indents the remainder, until it is at most 80
// characters long or offers no place to break. Such a remainder is kept overlong rather than cut
// inside a literal or comment.
std::vector<std::string> zeile_umbrechen(const std::string& zeile) {
  constexpr size_t kBreite = 80;
  std::vector<std::string> aus;
  std::string rest = zeile;
  size_t einzug = 0;
  while (rest.size() > kBreite) {
    /* the last place after a "," or "+" within the width, outside a literal;
    ** a comment ends the search */
    size_t bruch = 0, klammer = 0;
    bool literal = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      const char c = rest[i];
      if (c == '"') literal = !literal;
      if (literal) continue;
      if (c == '/' && i + 1 < rest.size() && rest[i + 1] == '*') break;
      if (c == '(' && klammer == 0) klammer = i + 1;
      // The break must lie beyond the indent: what is cut off is then longer than the blanks put
      // in front, so each pass shortens the rest and the loop ends.
      if ((c == ',' || c == '+') && i + 1 <= kBreite && i + 1 > einzug) bruch = i + 1;
    }
    if (bruch == 0 || bruch >= rest.size()) break;
    // Fixed at the first break and kept for all continuation lines. An opening bracket as 7th
    // character gives 7 blanks, which aligns them with the text after it; without a bracket in the
    // first 20 characters it is 4.
    if (aus.empty()) einzug = klammer > 0 && klammer <= 20 ? klammer : 4;
    aus.push_back(rest.substr(0, bruch));
    std::string weiter = rest.substr(bruch);
    weiter.erase(0, weiter.find_first_not_of(' '));
    rest = std::string(einzug, ' ') + weiter;
  }
  aus.push_back(rest);
  return aus;
}

std::vector<std::string> zeilen_umbrechen(const std::vector<std::string>& zeilen) {
  std::vector<std::string> aus;
  for (const std::string& z : zeilen) {
    for (std::string& t : zeile_umbrechen(z)) aus.push_back(std::move(t));
  }
  return aus;
}

std::string macroname(const std::string& programm, int maske, const std::string& suffix) {
  std::string p = programm;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  std::string n = p + ".M" + std::to_string(maske) + suffix;
  // Pads to 32 characters but never cuts: "KUNDE", 3 and ".READ" give the 13 characters
  // "KUNDE.M3.READ" and 19 blanks, while a longer name stays whole.
  if (n.size() < 32) n.resize(32, ' ');
  return n;
}

/* Letters, digits and "_" (a leading digit refused), "$" only at the end;
** the umlauts of the descriptions' names are no letters of the macro
** language. */
bool name_verwendbar(const std::string& name) {
  // Trailing blanks are padding and do not count; a blank inside the name is refused.
  std::string n = name;
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (n.empty() || (n[0] >= '0' && n[0] <= '9')) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    const char c = n[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    (c == '$' && i + 1 == n.size());
    if (!ok) return false;
  }
  return true;
}

// Fills only blank entries, so choices already made survive. With erzwingen they are all
// overwritten, the subordinate file and its positions are cleared, and abfrage_loeschen becomes
// "N" instead of the "J" used for a blank entry.
void vorgaben_setzen(Stammdatenwahl& w, bool erzwingen) {
  auto vorgabe = [](std::string& s, const char* v) {
    if (s.find_first_not_of(' ') == std::string::npos) s = v;
  };
  vorgabe(w.art, "2");
  vorgabe(w.auswahl, "J");
  vorgabe(w.loeschen_neu, "N");
  vorgabe(w.abfrage_loeschen, "J");
  vorgabe(w.loeschen_danach, "N");
  vorgabe(w.hinweis_geloescht, "J");
  if (!erzwingen) return;
  w.art = "2";
  w.auswahl = "J";
  w.loeschen_neu = "N";
  w.abfrage_loeschen = "N";
  w.loeschen_danach = "N";
  w.hinweis_geloescht = "J";
  w.unterdatei.clear();
  w.positionen = 0;
}

bool grafische_bearbeitung(const zmask::Maskenzustand& z) {
  if (z.grafikmodus == 1) return true;
  const double raster = std::strtod(z.rasterung.c_str(), nullptr);
  // strtod stops at the slash and reads "1/2" as 1, which the range test would refuse, hence the
  // test on the text. Empty or non-numeric text reads as 0 and does not count as a fine grid.
  return z.rasterung.rfind("1/2", 0) == 0 || (raster > 0 && raster < 1);
}

}  // namespace zappgen
