/*
** Statement templates: a statement's syntax and placeholder definitions
** read from its help lines (ZOLMHELP), and the statement built from the
** inputs. Pure text work; progsynt.cpp shows the dialog around it.
**
** The help lines: the syntax block runs from line 1 to the first empty
** line, the definition block from there to the next empty line (or line
** 21). Each line is taken without its leading and trailing blanks, " oder "
** becomes "|" and every blank goes, so a keyword and the placeholder after
** it stand together; an empty line is a line-end mark (CHR$(13)).
** Placeholders are written in angle brackets, optional parts in square
** brackets, a repeatable part ends with "]..".
*/
#include <algorithm>
#include <string>
#include <vector>

#include "workbench/macroedit/progfull.h"
#include "workbench/shell/meldungen.h"

namespace zedit {

namespace {

constexpr char kZeilenende = '\r';
constexpr char kWert = '\x01';
constexpr char kWiederholung = '\x02';

std::string ohne_blanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string normalisiert(const std::string& zeile) {
  std::string t = ohne_blanks(zeile);
  if (t.empty()) return std::string(1, kZeilenende);
  for (size_t p; (p = t.find(" oder ")) != std::string::npos;) t.replace(p, 6, "|");
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t;
}

void ersetzen_alle(std::string& s, const std::string& was, const std::string& durch) {
  for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p + durch.size())) s.replace(p, was.size(), durch);
}

bool buchstabe(char c) { return c >= 'A' && c <= 'Z'; }

/* The statement's head: the syntax up to its first placeholder, before its
** first optional part. */
std::string kopf_bilden(const std::string& syntax, const std::string& art) {
  std::string k = syntax.substr(0, syntax.find('<'));
  k = k.substr(0, k.find('['));
  while (!k.empty() && k.back() == ' ') k.pop_back();
  if (k.rfind("CALL__", 0) == 0 || k.rfind("LINEINPUT", 0) == 0) k.insert(4, " ");
  if (!k.empty() && k.back() == '#') k.insert(k.size() - 1, " ");
  if ((art == "A" || art == "C") && !k.empty() && buchstabe(k.back())) k += ' ';
  if (k.rfind("READSELECT", 0) == 0) k = "READSELECT ON ERROR END";
  return k;
}

}  // namespace

bool vorlage_lesen(const std::string& name, const std::string& art, const std::string* zeilen, Vorlage& v) {
  v = Vorlage{};
  if (art == "V") {
    v.kopf = ohne_blanks(name);
    return true;
  }
  std::string syntax, definitionen;
  int i = 1;
  for (; i <= 21 && !ohne_blanks(zeilen[i]).empty(); ++i) syntax += normalisiert(zeilen[i]);
  for (++i; i <= 21 && !ohne_blanks(zeilen[i]).empty(); ++i) definitionen += normalisiert(zeilen[i]);
  definitionen += kZeilenende;
  ersetzen_alle(syntax, ">AS<", "> AS <");
  v.kopf = kopf_bilden(syntax, art);

  std::vector<int> stapel; /* numbers of the open brackets */
  int klammern = 0;
  size_t p = 0;
  for (;;) {
    const size_t lt = syntax.find('<', p);
    if (lt == std::string::npos) break;
    const size_t gt = syntax.find('>', lt);
    if (gt == std::string::npos) break;
    /* the brackets before the placeholder */
    for (size_t k = p; k < lt; ++k) {
      if (syntax[k] == '[') stapel.push_back(++klammern);
      if (syntax[k] == ']' && !stapel.empty()) stapel.pop_back();
    }
    Platzhalter h;
    h.name = syntax.substr(lt, gt - lt + 1);
    h.tiefe = static_cast<int>(stapel.size());
    h.gruppe = stapel.empty() ? 0 : stapel.back();
    if (h.tiefe > 0) {
      int tiefe = 0;
      for (size_t k = gt + 1; k < syntax.size(); ++k) {
        if (syntax[k] == '[') ++tiefe;
        if (syntax[k] == ']') {
          if (tiefe == 0) {
            h.wiederholt = syntax.compare(k + 1, 2, "..") == 0 ? 1 : 0;
            break;
          }
          --tiefe;
        }
      }
    }
    /* the literal text since the previous ">" or "]": its part inside the
    ** placeholder's brackets is the optional text before it */
    size_t ende_vorher = 0;
    for (size_t k = lt; k-- > 0;) {
      if (syntax[k] == '>' || syntax[k] == ']') {
        ende_vorher = k + 1;
        break;
      }
    }
    const std::string literal = syntax.substr(ende_vorher, lt - ende_vorher);
    int offen = 0;
    size_t k = literal.size();
    while (k > 0 && offen < h.tiefe) {
      --k;
      if (literal[k] == '[') ++offen;
    }
    auto ohne_klammern = [](std::string t) {
      t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '[' || c == ']'; }), t.end());
      return t;
    };
    h.opt_vorher = ohne_klammern(offen < h.tiefe ? literal : literal.substr(k));
    h.vorher = v.platz.empty() || offen < h.tiefe ? std::string() : ohne_klammern(literal.substr(0, k));
    if (gt + 2 < syntax.size() && (syntax[gt + 1] == ',' || syntax[gt + 1] == ')') && syntax[gt + 2] == ']') {
      h.trenner = std::string(1, syntax[gt + 1]);
    } else {
      h.trenner = art == "A" || art == "C" ? " " : "";
    }
    /* the type from the definitions */
    h.typ = h.name;
    const size_t d = definitionen.find(h.name + "=");
    if (d != std::string::npos) {
      const size_t a = d + h.name.size() + 1;
      size_t e = definitionen.find(kZeilenende, a);
      const size_t naechste = definitionen.find(">=", a);
      if (naechste != std::string::npos) {
        const size_t l = definitionen.rfind('<', naechste);
        if (l != std::string::npos && l >= a) e = l;
      }
      h.typ = definitionen.substr(a, e - a);
    }
    if (static_cast<int>(v.platz.size()) == kPlatzhalter) {
      zshell::meldung(1, "Die Anweisung " + ohne_blanks(name) + " hat mehr als " + std::to_string(kPlatzhalter) +
                             " Platzhalter");
      v.platz.clear();
      return false;
    }
    v.platz.push_back(h);
    p = gt + 1;
  }
  return true;
}

namespace {

bool ausserhalb_literal(const std::string& s, size_t p) {
  return std::count(s.begin(), s.begin() + static_cast<long>(p), '"') % 2 == 0;
}

void hinten_kuerzen(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::string anweisung_bilden(const std::string& name, const Vorlage& v, const std::string& speicher) {
  std::string s = v.kopf;
  const int n = static_cast<int>(v.platz.size());
  for (int i = 0; i < n; ++i) {
    const Platzhalter& h = v.platz[static_cast<size_t>(i)];
    if (!h.vorher.empty()) {
      hinten_kuerzen(s);
      s += h.vorher;
    }
    if (h.wiederholt && !speicher.empty()) {
      std::vector<std::string> werte;
      size_t a = 0;
      for (;;) {
        const size_t e = speicher.find(kWert, a);
        std::string w = speicher.substr(a, e == std::string::npos ? std::string::npos : e - a);
        if (!w.empty() && w.back() == kWiederholung) w.pop_back();
        if (!w.empty() && w.front() == kWiederholung) w.erase(0, 1);
        werte.push_back(w);
        if (e == std::string::npos) break;
        a = e + 1;
      }
      size_t x = 0;
      do {
        for (int j = i; j < n; ++j) {
          const Platzhalter& g = v.platz[static_cast<size_t>(j)];
          std::string w = x < werte.size() ? werte[x++] : std::string();
          hinten_kuerzen(w);
          s += g.opt_vorher + w + g.trenner;
        }
      } while (x < werte.size());
      hinten_kuerzen(s);
      if (!s.empty() && s.back() == ',') s.pop_back();
      break;
    }
    std::string eingabe = h.eingabe;
    hinten_kuerzen(eingabe);
    if (h.gruppe > 0 && eingabe.empty()) continue;
    if (!h.opt_vorher.empty()) hinten_kuerzen(s);
    s += h.opt_vorher + eingabe + h.trenner;
  }
  hinten_kuerzen(s);
  /* unclosed parentheses outside literals */
  int offen = 0;
  bool literal = false;
  for (char c : s) {
    if (c == '"') literal = !literal;
    if (literal) continue;
    if (c == '(') ++offen;
    if (c == ')' && offen > 0) --offen;
  }
  s.append(static_cast<size_t>(offen), ')');
  const std::string nm = ohne_blanks(name);
  for (const char* a : {"CLOSE", "DELETE", "READ", "WRITE", "READ-NEXT", "READ-PREVIOUS", "START", "GET", "PUT",
                        "INPUT", "LINE INPUT", "KILL", "OPEN", "REORG"}) {
    if (nm == a) s += " ON ERROR END";
  }
  for (const char* a : {"READS", "READS-NEXT", "READS-PREVIOUS", "STARTS"}) {
    if (nm != a) continue;
    size_t k = std::string::npos;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '(' && ausserhalb_literal(s, i)) {
        k = s.find(')', i);
        break;
      }
    }
    if (k != std::string::npos) s.insert(k + 1, " ");
    s += " ON ERROR END";
  }
  /* outside literals: cut before "...", single blanks, no blank before "," */
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    if (s.compare(i, 3, "...") == 0 && ausserhalb_literal(s, i)) {
      s.resize(i);
      break;
    }
  }
  std::string t;
  literal = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') literal = !literal;
    if (!literal && c == ' ' && (i + 1 < s.size()) && (s[i + 1] == ' ' || s[i + 1] == ',')) continue;
    t += c;
  }
  hinten_kuerzen(t);
  return t;
}

}  // namespace zedit
