/*
** The block-statement completion of the full-screen macro editor
** ("Syntax-Automatik"): when the blank after a keyword is typed at the end
** of a line, the closing lines of IF, WHILE, CASE and FOR are inserted
** below it, and after a file statement an ON ERROR clause with its error
** statement is typed (through the type-ahead queue, so that it arrives as
** keys in the current insert or overwrite mode) and its END inserted.
**
** Inserted keywords stand under the first letter of the typed keyword.
** What does not fit is refused: a line that the full text cannot take is
** refused with " Keine Zeilen mehr frei " (and the lines after it with
** it); a clause that would need more new lines than the text has free is
** not typed at all, with the bell.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "workbench/macroedit/kern.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zedit {

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(0, n)), ' '); }

/* wort_vor_cursor: the word that ends before the blank in column c, from
** the character after the blank before it; upper case. */
std::string wort_vor_cursor(int c) {
  const std::string& s = text(ed().akt);
  const size_t ende = static_cast<size_t>(c - 1);
  const size_t b = s.rfind(' ', ende - 1);
  const size_t a = b == std::string::npos ? 0 : b + 1;
  return zshell::gross(s.substr(a, ende - a));
}

/* Which characters of a line lie inside a string literal (the quotes
** themselves included). */
std::vector<bool> im_literal(const std::string& s) {
  std::vector<bool> v(s.size(), false);
  bool in = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      v[i] = true;
      in = !in;
    } else {
      v[i] = in;
    }
  }
  return v;
}

/* vorheriges_wort: the word before the word before the cursor; quoted
** text belongs to a word (also to the word before the cursor when that
** closes a literal), blanks between may span earlier lines; upper case,
** empty when there is none. */
std::string vorheriges_wort(int c) {
  int slot = ed().akt;
  std::string s = text(slot);
  std::vector<bool> lit = im_literal(s);
  auto teil_des_worts = [&](long i) { return s[static_cast<size_t>(i)] != ' ' || lit[static_cast<size_t>(i)]; };
  /* the word before the cursor, with the literal it closes */
  long i = c - 2;
  while (i >= 0 && teil_des_worts(i)) --i;
  for (;;) {
    while (i >= 0 && s[static_cast<size_t>(i)] == ' ' && !lit[static_cast<size_t>(i)]) --i;
    if (i >= 0) break;
    slot = vorige(slot);
    if (slot == 0) return "";
    s = text(slot);
    lit = im_literal(s);
    i = static_cast<long>(s.size()) - 1;
  }
  const long ende = i;
  while (i >= 0 && teil_des_worts(i)) --i;
  return zshell::gross(s.substr(static_cast<size_t>(i + 1), static_cast<size_t>(ende - i)));
}

/* folgt_wort: the first text after column c, on this line or the next
** lines, is the word followed by a blank or the line's end. */
bool folgt_wort(int c, const std::string& wort) {
  int slot = ed().akt;
  size_t ab = static_cast<size_t>(c);
  while (slot != 0) {
    const std::string s = zshell::gross(text(slot));
    const size_t a = s.find_first_not_of(' ', ab);
    if (a != std::string::npos) {
      return s.compare(a, wort.size(), wort) == 0 && (a + wort.size() >= s.size() || s[a + wort.size()] == ' ');
    }
    slot = naechste(slot);
    ab = 0;
  }
  return false;
}

bool beginnt(const std::string& s, const char* w) { return s.rfind(w, 0) == 0; }

/* Lines inserted below the typed line; the cursor goes back to it, column
** c. The first line the text cannot take ends the insertion. */
void zeilen_darunter(const std::vector<std::string>& zeilen, int c) {
  Zustand& z = ed();
  int eingefuegt = 0;
  for (const std::string& s : zeilen) {
    if (zeile_anhaengen(normal(s.substr(0, kBreite))) != 1) break;
    ++eingefuegt;
  }
  for (int i = 0; i < eingefuegt; ++i) cursor_hoch();
  z.spalte = c;
}

}  // namespace

std::string fehlertext_bilden(const std::string& anweisung, const std::string& name) {
  std::string t = dauer().fehlervorlage;
  if (t.find_first_not_of(' ') == std::string::npos) t = "\"Fehler\" + STR$(OK) + STR$(OK2) + \"bei % #\"";
  const size_t p = t.find('%');
  if (p != std::string::npos) t.replace(p, 1, anweisung);
  const size_t r = t.find('#');
  if (r != std::string::npos) {
    const std::string a = t.substr(0, r), b = t.substr(r + 1);
    if (name.find_first_of("$\"") != std::string::npos) {
      t = a + "\" + " + name;
      if (b.find_first_not_of(" \"") != std::string::npos) t += " + \"" + b;
    } else {
      t = a + name + b;
    }
  }
  if (t.empty() || t.back() != ' ') t += ' ';
  return t;
}

int text_tippen(int s, const std::string& t) {
  /* the new lines the pieces need must be free, or nothing is typed */
  std::vector<std::string> stuecke;
  if (s + static_cast<int>(t.size()) <= kBreite) {
    stuecke.push_back(t);
  } else {
    size_t a = 0;
    while (a < t.size()) {
      /* a piece ends before column 80: a character typed there would
      ** make the editor wrap the line itself */
      size_t e = std::min(t.size() - 1, a + static_cast<size_t>(std::max(0, 78 - s)));
      size_t x = e;
      /* back while inside a string literal (quotes counted from the
      ** pieces' ends) or not on a blank, but not back to the start */
      auto im_literal = [&](size_t p) { return std::count(t.begin() + static_cast<long>(p) + 1, t.end(), '"') % 2 == 1; };
      while (x > a && (t[x] != ' ' || im_literal(x))) --x;
      if (x == a) x = t.size() - 1;
      stuecke.push_back(t.substr(a, x - a + 1));
      a = x + 1;
    }
  }
  std::string rest;
  int neue_zeilen = 0;
  for (size_t i = 0; i < stuecke.size(); ++i) {
    rest += stuecke[i];
    bool weiter = false;
    for (size_t j = i + 1; j < stuecke.size(); ++j) weiter = weiter || stuecke[j].find_first_not_of(' ') != std::string::npos;
    if (weiter) {
      rest += "\r\xff\x47" + blanks(s - 1);
      ++neue_zeilen;
    }
  }
  if (anzahl() + neue_zeilen > ed().max) {
    glocke();
    return -1;
  }
  __puff_ein(rest.c_str());
  return 1;
}

/* The file rule: ON ERROR, the error statement, END below. */
static void datei_regel(int c, const std::string& anweisung, const std::string& name) {
  text_tippen(c, "ON ERROR ");
  text_tippen(c + 9 > 75 ? c : c + 9, fehlertext_bilden(anweisung, name));
  zeilen_darunter({blanks(std::min(c, 76)) + "END "}, c);
}

int syntax_ergaenzen() {
  Zustand& z = ed();
  const int c = z.spalte;
  const std::string& s = text(z.akt);
  if (c < 2 || static_cast<size_t>(c) > s.size()) return 1;
  if (s.find_first_not_of(' ', static_cast<size_t>(c)) != std::string::npos) return 1;
  if (s[static_cast<size_t>(c - 2)] == ' ') return 1;
  const std::string w = wort_vor_cursor(c);
  if (w == "IF") {
    if (!folgt_wort(c, "THEN")) {
      const std::string p = blanks(std::min(c - 3, 75));
      zeilen_darunter({p + "THEN ", p + "ELSE ", p + "ENDIF "}, c);
    }
    return 1;
  }
  if (w == "WHILE") {
    if (!folgt_wort(c, "DO")) zeilen_darunter({blanks(c - 6) + "DO ", blanks(c - 6) + "ENDDO "}, c);
    return 1;
  }
  if (w == "CASE") {
    if (!folgt_wort(c, "OF")) zeilen_darunter({blanks(c - 5) + "  OF ", blanks(c - 5) + "ENDCASE "}, c);
    return 1;
  }
  if (w == "FOR") {
    if (!folgt_wort(c, "ENDLOOP")) zeilen_darunter({blanks(std::min(c - 4, 73)) + "ENDLOOP "}, c);
    return 1;
  }
  if (w != "ERROR") {
    if (w == "READSELECT") {
      if (!folgt_wort(c, "ON")) datei_regel(c, "READSELECT", "");
      return 1;
    }
    const std::string v = vorheriges_wort(c);
    if (v == "READ" || v == "START" || v == "READ-NEXT" || v == "READ-PREVIOUS" || beginnt(v, "READS(") ||
        beginnt(v, "STARTS(") || beginnt(v, "READS-NEXT(") || beginnt(v, "READS-PREVIOUS(")) {
      if (!folgt_wort(c, "ON")) datei_regel(c, "READ", w);
      return 1;
    }
    if (v == "WRITE" || v == "DELETE" || v == "REORG" || v == "KILL") {
      if (!folgt_wort(c, "ON")) datei_regel(c, v, w);
    }
    return 1;
  }
  if (vorheriges_wort(c) == "ON" && !folgt_wort(c, "END")) {
    text_tippen(c, dauer().fehleranweisung);
    zeilen_darunter({blanks(c - 9) + "END "}, c);
  }
  return 1;
}

int syntax_automatik_setzen(const std::string& schalter, const std::string& vorlage, const std::string& sonst) {
  Dauer& d = dauer();
  d.ergaenzen = !schalter.empty() && schalter[0] == 'J';
  d.fehlervorlage = vorlage.substr(0, 255);
  d.fehleranweisung = sonst.substr(0, 255);
  if (d.fehleranweisung.empty() || d.fehleranweisung.back() != ' ') d.fehleranweisung += ' ';
  return 1;
}

}  // namespace zedit
