/*
** The statement pages of the reference handbook: reading the descriptions,
** checking them against the compiler's tables, writing the pages.
*/
#include "workbench/hilfe/handbuch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/kernel.h"
#include "workbench/macrocomp/compiler.h"

namespace zhb {

namespace fs = std::filesystem;

// Turns plain-text descriptions of the compiler's words into the HTML pages of the handbook.
// quellen_lesen feeds the description files line by line through a Leser into a Quellen, then
// checks names, links and line lengths and fills the maps from a name to the index of its entry.
// seiten_schreiben takes this Quellen and writes word pages, redirect pages and the two lists, so
// it has to run after a quellen_lesen that returned true. The word table built here from the
// compiler's .def files is the shared base: lookups, page names and lists go through it. Errors
// are gathered as text, and success means that this text stayed empty.
const std::vector<Wort>& woerter() {
  static const std::vector<Wort> w = {
#define ZOLM_KW(n, a, c) {n, a, c, ""},
#include "workbench/macrocomp/keywords.def"
#undef ZOLM_KW
#define ZOLM_SV(n, c, w, j) {n, kSystemvariable, 0, c},
#include "workbench/macrocomp/sysvars.def"
#undef ZOLM_SV
  };
  return w;
}

// Decides by the C text of a system variable, not by its name: a text that starts with "zo_",
// "mod" or "end" counts as assignable. rfind(a, 0) == 0 is a plain prefix test. Words of another
// kind are never assignable.
bool zuweisbar(const Wort& w) {
  if (w.art != kSystemvariable) return false;
  for (const char* a : {"zo_", "mod", "end"}) {
    if (w.c_text.rfind(a, 0) == 0) return true;
  }
  return false;
}

namespace {

// Returns nullptr for a name the compiler does not know, so it also serves as the test for a known
// word. The index is built once and points into the static table of woerter(), which must not
// change afterwards. If a name occurs twice in the table, emplace keeps the first.
const Wort* wort_von(const std::string& name) {
  static const std::map<std::string, const Wort*> index = [] {
    std::map<std::string, const Wort*> m;
    for (const Wort& w : woerter()) m.emplace(w.name, &w);
    return m;
  }();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

/* Whether a page file is that of one of the compiler's words. */
bool seite_eines_worts(const std::string& datei) {
  // Words that share a page give the same file name, and the set holds it once.
  static const std::set<std::string> seiten = [] {
    std::set<std::string> r;
    for (const Wort& w : woerter()) r.insert(seitenname(w.name));
    return r;
  }();
  return seiten.count(datei) > 0;
}

std::vector<std::string> woerter_von(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  for (std::string w; in >> w;) r.push_back(w);
  return r;
}

// The end loses blanks, tabs and carriage returns, the front only blanks. The carriage return
// matters because files are read in binary mode and lines may end in CR LF.
std::string ohne_blanks(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  size_t a = 0;
  while (a < s.size() && s[a] == ' ') ++a;
  return s.substr(a);
}

/* The reader of one description file. */
struct Leser {
  Quellen& q;
  std::string datei;
  std::string& fehler;
  std::string thema;
  int zeile = 0;
  // The entry being filled, null until the first "== " line. It points into q.eintraege, which may
  // move its elements when it grows, so eintrag_beginnen sets it again right after each
  // emplace_back.
  Eintrag* e = nullptr;
  std::vector<std::string>* block = nullptr; /* the text or example being read */

  void melden(const std::string& text) { fehler += datei + ":" + std::to_string(zeile) + ": " + text + "\n"; }

  // Blank lines at the end of a block only separate it from what follows and are dropped; blank
  // lines inside stay, as they part paragraphs. Without an open block nothing happens, so it can
  // be called before every key and again at the end of the file.
  void block_schliessen() {
    if (block) {
      while (!block->empty() && block->back().empty()) block->pop_back();
      if (block->empty()) melden("leerer Block");
    }
    block = nullptr;
  }

  void eintrag_beginnen(const std::string& namen) {
    // The entry is created even when the topic is missing, so that reading goes on and one run
    // reports as many errors as possible.
    if (thema.empty()) melden("\"thema:\" fehlt vor dem ersten Eintrag");
    q.eintraege.emplace_back();
    e = &q.eintraege.back();
    e->namen = woerter_von(namen);
    e->thema = thema;
    e->datei = datei;
    e->zeile = zeile;
    if (e->namen.empty()) melden("Eintrag ohne Namen");
  }

  // Handles one "key: value" line. Keys such as kurz or ergebnis overwrite an earlier value of the
  // entry, while syntax, schema, hilfename, arg, fehler and beispiel add to a list.
  void schluessel(const std::string& k, const std::string& v) {
    if (k == "thema") {
      // The topic holds for the entries that follow until the next "thema:" line. q.themen keeps
      // each topic once, in order of first appearance, and nach_themen prints the topics in that
      // order.
      thema = v;
      if (std::find(q.themen.begin(), q.themen.end(), v) == q.themen.end()) q.themen.push_back(v);
      return;
    }
    if (!e) return melden("\"" + k + ":\" vor dem ersten Eintrag");
    if (k == "kurz") e->kurz = v;
    else if (k == "syntax") e->syntax.push_back(v);
    else if (k == "schema") e->schema.push_back(v);
    else if (k == "ergebnis") e->ergebnis = v;
    else if (k == "ziele") e->ziele = v;
    else if (k == "laufzeit") e->laufzeit = v;
    else if (k == "siehe") e->siehe = woerter_von(v);
    else if (k == "hilfename") e->hilfenamen.push_back(v);
    else if (k == "fehler") {
      for (const std::string& n : woerter_von(v)) {
        // atoi turns text that is no number into 0, which is then looked up like any other number.
        const int nr = std::atoi(n.c_str());
        if (*mc::compiler_fehlertext(nr) == 0) melden("Fehler " + n + " hat keinen Text beim Compiler");
        e->fehler.push_back(nr);
      }
    } else if (k == "arg") {
      Argument a;
      std::vector<std::string> teile;
      std::string rest = v;
      // Only the first two bars separate, so the description may itself contain bars: "A | Zahl |
      // x|y" gives "A", "Zahl" and "x|y". With fewer than two bars the argument is reported and
      // not stored.
      for (int i = 0; i < 2; ++i) {
        const size_t p = rest.find('|');
        if (p == std::string::npos) break;
        teile.push_back(ohne_blanks(rest.substr(0, p)));
        rest = rest.substr(p + 1);
      }
      if (teile.size() != 2) return melden("arg: NAME | Art | Text erwartet");
      e->argumente.push_back({teile[0], teile[1], ohne_blanks(rest)});
    } else if (k == "text") {
      // The block starts on the next line; zeile_lesen fills it through the pointer. A second
      // "text:" in the same entry replaces the first, whereas each "beispiel:" opens a new block.
      e->text.clear();
      block = &e->text;
    } else if (k == "beispiel") {
      e->beispiele.emplace_back();
      block = &e->beispiele.back();
    } else {
      melden("unbekannter Schlüssel \"" + k + "\"");
    }
  }

  void zeile_lesen(const std::string& roh) {
    ++zeile;
    const std::string z = ohne_blanks(roh).empty() ? "" : roh.substr(0, roh.find_last_not_of(" \r\t") + 1);
    // Inside a block, empty lines and lines starting with a blank belong to it. The two leading
    // characters are the indentation of the file and are cut, deeper indentation stays: "    IF"
    // becomes "  IF".
    if (block && (z.empty() || z[0] == ' ')) {
      block->push_back(z.size() >= 2 ? z.substr(2) : "");
      return;
    }
    // A line that starts in the first column ends the block, even a "#" comment. This must come
    // before the line is interpreted, because a new entry or example may move the vector that
    // block points to.
    block_schliessen();
    if (z.empty() || z[0] == '#') return;
    if (z.rfind("== ", 0) == 0) return eintrag_beginnen(z.substr(3));
    const size_t p = z.find(':');
    if (p == std::string::npos || z[0] == ' ') return melden("Zeile ohne Schlüssel: " + z);
    // The split is at the first colon, so a value may contain more of them.
    schluessel(z.substr(0, p), ohne_blanks(z.substr(p + 1)));
  }
};

/* The characters of a UTF-8 text (as the macro library holds them, one
** byte each in code page 850). */
size_t zeichen(const std::string& t) {
  size_t n = 0;
  // Continuation bytes of UTF-8 have the form 10xxxxxx and are not counted. "Ü" is C3 9C: C3
  // counts, 9C does not, which makes one character.
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

// Adds to the given lines and returns false if the file cannot be opened. Carriage returns stay in
// the lines and are left to the callers.
bool datei_lesen(const std::string& pfad, std::vector<std::string>* zeilen) {
  std::ifstream in(pfad, std::ios::binary);
  if (!in) return false;
  for (std::string z; std::getline(in, z);) zeilen->push_back(z);
  return true;
}

}  // namespace

// Reads everything first and checks afterwards, gathering messages instead of stopping at the
// first. Only fehler is cleared here: q has to come in empty, since entries already in it would be
// reported as described twice.
bool quellen_lesen(const std::string& ordner, Quellen* q, std::string* fehler) {
  fehler->clear();
  const fs::path befehle = fs::path(ordner) / "befehle";
  std::vector<fs::path> dateien;
  std::error_code ec;
  for (const auto& d : fs::directory_iterator(befehle, ec)) {
    if (d.path().extension() == ".txt" && d.path().filename() != "offen.txt") dateien.push_back(d.path());
  }
  // A folder that cannot be opened sets ec and makes the loop above run zero times, so both cases
  // are caught here.
  if (ec || dateien.empty()) {
    *fehler = befehle.string() + ": keine Beschreibungen\n";
    return false;
  }
  // The order of a directory listing is not defined. Sorting fixes the order of topics and
  // entries, and thereby which of two entries for the same word counts as the duplicate.
  std::sort(dateien.begin(), dateien.end());
  for (const fs::path& p : dateien) {
    std::vector<std::string> zeilen;
    datei_lesen(p.string(), &zeilen);
    // A new reader for each file lets the topic and the line count start afresh, while entries and
    // messages go into the shared q and fehler.
    Leser l{*q, p.filename().string(), *fehler, "", 0, nullptr, nullptr};
    for (const std::string& z : zeilen) l.zeile_lesen(z);
    // At the end of the file no further line closes an open block, so its trailing blank lines and
    // the check for an empty one are dealt with here.
    l.block_schliessen();
  }
  std::vector<std::string> offen_zeilen;
  datei_lesen((befehle / "offen.txt").string(), &offen_zeilen);
  for (const std::string& z : offen_zeilen) {
    if (z.empty() || z.rfind("# ", 0) == 0) continue; /* a word may begin with "#" */
    for (const std::string& n : woerter_von(z)) q->offen.push_back(n);
  }

  // A null entry stands for a message about offen.txt, which has no entry and gets no line number.
  auto melden = [&](const Eintrag* e, const std::string& text) {
    *fehler += (e ? e->datei + ":" + std::to_string(e->zeile) : std::string("offen.txt")) + ": " + text + "\n";
  };
  for (size_t i = 0; i < q->eintraege.size(); ++i) {
    const Eintrag& e = q->eintraege[i];
    for (const std::string& n : e.namen) {
      if (!wort_von(n)) melden(&e, n + " kennt der Compiler nicht");
      // The map holds the index of the entry, not a pointer. emplace does not overwrite, so the
      // first description of a word stays and the second is reported.
      if (!q->eintrag_von.emplace(n, i).second) melden(&e, n + " ist schon beschrieben");
    }
    for (const std::string& n : e.hilfenamen) {
      // The pages of these names are written after the word pages in seiten_schreiben. A name that
      // maps to a word's page would overwrite it, hence the check against seite_eines_worts.
      if (n.find(' ') == std::string::npos || seite_eines_worts(seitenname(n))) {
        melden(&e, "hilfename " + n + ": kein Name mit Blank oder die Seite eines Worts");
      }
      if (!q->hilfename_von.emplace(n, i).second) melden(&e, "hilfename " + n + " steht doppelt");
    }
    for (const std::vector<std::string>& b : e.beispiele) {
      for (const std::string& z : b) {
        // The limit is in characters, because an umlaut takes two bytes in these UTF-8 files but
        // one in the macro library.
        if (zeichen(z) > kZeilenlaenge) {
          melden(&e, "Beispielzeile länger als " + std::to_string(kZeilenlaenge) + " Zeichen: " + z);
        }
      }
    }
    if (e.kurz.empty()) melden(&e, "\"kurz:\" fehlt");
    if (e.text.empty()) melden(&e, "\"text:\" fehlt");
  }
  // Needs its own loop: "siehe" may name a word that is described later, and eintrag_von is
  // complete only after the loop above.
  for (const Eintrag& e : q->eintraege) {
    for (const std::string& s : e.siehe) {
      if (!q->eintrag_von.count(s)) melden(&e, "siehe " + s + ": keine beschriebene Seite");
    }
  }
  std::set<std::string> offen;
  // The open list and the described words must not overlap: a word that has an entry has to leave
  // the list, otherwise nach_themen would show it twice.
  for (const std::string& n : q->offen) {
    if (!wort_von(n)) melden(nullptr, n + " kennt der Compiler nicht");
    if (q->eintrag_von.count(n)) melden(nullptr, n + " ist beschrieben: aus offen.txt streichen");
    if (!offen.insert(n).second) melden(nullptr, n + " steht doppelt");
  }
  return fehler->empty();
}

// The file name a word would have if it shared no page. Characters that are awkward in file names
// or links become "_", so PRTAB$ gives "PRTAB_.html". Different names can therefore end in the
// same file.
std::string seitenname_ohne_gemeinsame(const std::string& name) {
  std::string s = name;
  for (char& c : s) {
    if (c == '#' || c == '$' || c == '(' || c == ')' || c == ' ' || c == '<' || c == '>') c = '_';
  }
  return s + ".html";
}

// The file that really holds the description of a word. Whatever follows MID$ in a name is cut, so
// these words share MID_.html, and names starting with PRTAB$ share PRTAB.html. Links and written
// files both use this function and so agree.
std::string seitenname(const std::string& name) {
  std::string s = name;
  if (s == "F1$" || s.rfind("MID$", 0) == 0) s = s.substr(0, s.find('$') + 1);
  if (s.rfind("PRTAB$", 0) == 0) return "PRTAB.html";
  return seitenname_ohne_gemeinsame(s);
}

// Collects the placeholders of a syntax line: names in capitals that are neither the statement
// itself nor known to the compiler, each once, in order of appearance. For "COPY A1, B$, \"X\",
// A1" with the statement COPY the result is A1 and B$, provided the compiler knows neither as a
// word.
std::vector<std::string> syntax_namen(const std::string& syntax, const std::string& befehl) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < syntax.size()) {
    const char c = syntax[i];
    if (c == '"') {
      const size_t e = syntax.find('"', i + 1);
      // Quoted text is literal and holds no placeholders. Without a closing quote the rest of the
      // line is skipped.
      i = e == std::string::npos ? syntax.size() : e + 1;
    } else if ((c >= 'A' && c <= 'Z') || c == '_') {
      size_t e = i;
      while (e < syntax.size() && ((syntax[e] >= 'A' && syntax[e] <= 'Z') || (syntax[e] >= '0' && syntax[e] <= '9') ||
                                   syntax[e] == '_' || syntax[e] == '-' || syntax[e] == '.')) {
        ++e;
      }
      if (e < syntax.size() && syntax[e] == '$') ++e;
      // A name right after "#" is passed over, as the "#" is not part of w and the lookup of w
      // alone would not find a compiler statement.
      const bool nach_raute = i > 0 && syntax[i - 1] == '#';
      const std::string w = syntax.substr(i, e - i);
      if (!nach_raute && w != befehl && !wort_von(w) && std::find(r.begin(), r.end(), w) == r.end()) r.push_back(w);
      i = e;
    } else if (c >= '0' && c <= '9') {
      while (i < syntax.size() && ((syntax[i] >= '0' && syntax[i] <= '9') || syntax[i] == '.')) ++i;
    } else {
      ++i;
    }
  }
  return r;
}

// Writes out each way of leaving out or keeping the bracketed parts, the shorter form first.
// "A[B[C]]D" gives AD, ABD and ABCD: the rest "D" has one form, the inside "B[C]" has two. Parts
// side by side multiply, so n simple ones give 2 to the power n variants.
std::vector<std::string> syntax_varianten(const std::string& syntax) {
  const size_t a = syntax.find('[');
  if (a == std::string::npos) return {syntax};
  int tiefe = 0;
  size_t e = a;
  // Counting the depth finds the bracket that closes the first one, not merely the next "]". If
  // there is none, the line is returned unchanged as its only variant.
  for (; e < syntax.size(); ++e) {
    if (syntax[e] == '[') ++tiefe;
    if (syntax[e] == ']' && --tiefe == 0) break;
  }
  if (e >= syntax.size()) return {syntax};
  std::vector<std::string> r;
  for (const std::string& rest : syntax_varianten(syntax.substr(e + 1))) {
    r.push_back(syntax.substr(0, a) + rest);
    for (const std::string& innen : syntax_varianten(syntax.substr(a + 1, e - a - 1))) {
      r.push_back(syntax.substr(0, a) + innen + rest);
    }
  }
  return r;
}

namespace {

// Quotes are escaped as well, so the result also fits into an attribute value.
std::string html(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '"') r += "&quot;";
    else r += c;
  }
  return r;
}

std::string verweis(const std::string& name) {
  return "<a href=\"" + seitenname(name) + "\"><code>" + html(name) + "</code></a>";
}

/* A text line: `code` and [[NAME]] links, the rest escaped. */
std::string inline_html(const std::string& t) {
  std::string r;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '`') {
      const size_t e = t.find('`', i + 1);
      // A backquote without a partner falls through to the end of the loop and is printed as it
      // stands.
      if (e != std::string::npos) {
        r += "<code>" + html(t.substr(i + 1, e - i - 1)) + "</code>";
        i = e + 1;
        continue;
      }
    }
    if (t.compare(i, 2, "[[") == 0) {
      const size_t e = t.find("]]", i + 2);
      const std::string innen = e == std::string::npos ? "" : t.substr(i + 2, e - i - 2);
      const size_t strich = innen.find('|');
      // A known word wins over the form with a bar. [[index.html|Start]] is no word and becomes a
      // link to ../index.html with the text Start. Double brackets that fit neither form are
      // printed as written.
      if (wort_von(innen)) {
        r += verweis(innen);
        i = e + 2;
        continue;
      }
      if (strich != std::string::npos) { /* a page of the help folder and its text */
        r += "<a href=\"../" + html(innen.substr(0, strich)) + "\">" + html(innen.substr(strich + 1)) + "</a>";
        i = e + 2;
        continue;
      }
    }
    // Escaping byte by byte does not harm UTF-8, since only ASCII characters are replaced and the
    // bytes of an umlaut pass through unchanged.
    r += html(std::string(1, t[i]));
    ++i;
  }
  return r;
}

// Joins lines into a paragraph until an empty line. A line starting with "- " ends the paragraph
// and forms one of its own, so a list point must fit on a single line: the line after it starts a
// normal paragraph.
std::string absaetze(const std::vector<std::string>& zeilen) {
  std::string r, absatz;
  // An empty paragraph is not written, so several blank lines in a row leave no trace.
  auto schliessen = [&] {
    if (!absatz.empty()) r += "<p>" + absatz + "</p>\n";
    absatz.clear();
  };
  for (const std::string& z : zeilen) {
    if (z.empty()) {
      schliessen();
    } else if (z.rfind("- ", 0) == 0) {
      schliessen();
      r += "<p class=\"punkt\">" + inline_html(z.substr(2)) + "</p>\n";
    } else {
      absatz += (absatz.empty() ? "" : "\n") + inline_html(z);
    }
  }
  schliessen();
  return r;
}

std::string art_text(const Wort& w) {
  switch (w.art) {
    case kAnweisung: return w.name[0] == '#' ? "Compiler-Anweisung" : "Anweisung";
    case kTextfunktion: return "Funktion mit Text-Ergebnis";
    case kZahlfunktion: return "Funktion mit Zahl-Ergebnis";
    default: return w.name.back() == '$' ? "Systemvariable (Text)" : "Systemvariable (Zahl)";
  }
}

// Works on bytes: letters and digits become lower case, other bytes "_", so "Text und Zahl" gives
// "text_und_zahl". Links and headings must both take their anchor from here. The unsigned char is
// needed, as isalnum is undefined for negative values.
std::string themen_anker(const std::string& thema) {
  std::string r;
  for (unsigned char c : thema) r += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return r;
}

// The opening of every page, to be closed with kFuss. The "../" paths require that the pages lie
// one folder below the help folder with hilfe.css.
std::string kopf(const std::string& titel) {
  return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html(titel) +
         "</title>\n<link rel=\"stylesheet\" href=\"../hilfe.css\">\n</head>\n<body>\n"
         "<p class=\"pfad\"><a href=\"../index.html\">Referenz-Handbuch</a> &gt; <a href=\"index.html\">Befehle von A "
         "bis Z</a> &gt; <a href=\"themen.html\">Befehle nach Themen</a></p>\n";
}

const char* kFuss = "</body>\n</html>\n";

/* The targets of a "ziele:" value: Windows, UNIX, Java (Java-2T: only
** the client-server programs of Java). */
bool ziele_von(const std::string& z, bool* w, bool* u, bool* j) {
  static const std::map<std::string, std::array<bool, 3>> k = {
      {"alle", {true, true, true}},     {"C", {true, true, false}},       {"Java", {false, false, true}},
      {"Windows", {true, false, false}}, {"Win32", {true, false, false}}, {"Windows+Java", {true, false, true}},
      {"Win32+Java", {true, false, true}}, {"Java-2T", {false, false, true}}};
  const auto it = k.find(z);
  // For an unknown value the three flags stay untouched, and seite leaves out the table of target
  // systems.
  if (it == k.end()) return false;
  *w = it->second[0];
  *u = it->second[1];
  *j = it->second[2];
  return true;
}

// Builds the page of one word. Without an entry it ends early with a note that the description is
// still to come; with one, the sections follow in a fixed order, and those without content are
// mostly left out. The words of an entry get the same text under their own heading.
std::string seite(const Wort& w, const Eintrag* e) {
  std::string s = kopf(w.name + " – Referenz-Handbuch");
  s += "<h1>" + html(w.name) + "</h1>\n";
  s += "<p class=\"art\">" + art_text(w);
  if (e) s += " – " + inline_html(e->kurz);
  s += "</p>\n";
  // The compiler holds its error texts in the OEM code page, so they are converted to UTF-8 before
  // they are escaped, here and in the error table below.
  if (w.art == kSystemvariable) {
    s += zuweisbar(w) ? "<p>Das Programm kann die Variable lesen und ihr einen Wert zuweisen.</p>\n"
                      : "<p>Das Programm kann die Variable nur lesen; eine Zuweisung ist Fehler 117 („" +
                            html(win::oem_to_utf8(mc::compiler_fehlertext(117))) + "“).</p>\n";
  }
  if (!e) {
    s += "<p class=\"offen\">Diese Seite ist noch nicht ausgearbeitet. Der Compiler kennt <code>" + html(w.name) +
         "</code> als " + art_text(w) + ".</p>\n";
    return s + kFuss;
  }
  if (e->namen.size() > 1) {
    s += "<p>Diese Seite beschreibt zusammen:";
    for (const std::string& n : e->namen) s += " " + (n == w.name ? "<code>" + html(n) + "</code>" : verweis(n));
    s += ".</p>\n";
  }
  if (!e->syntax.empty() || !e->schema.empty()) {
    s += "<h2>Syntax</h2>\n<pre>";
    for (const std::string& z : e->syntax) s += html(z) + "\n";
    for (const std::string& z : e->schema) s += html(z) + "\n";
    s += "</pre>\n";
    if (!e->syntax.empty() && e->syntax[0].find('[') != std::string::npos) {
      s += "<p>Was in eckigen Klammern steht, kann fehlen.</p>\n";
    }
  }
  if (!e->argumente.empty()) {
    s += "<h2>Argumente</h2>\n<table>\n<tr><th>Argument</th><th>Art</th><th>Bedeutung</th></tr>\n";
    for (const Argument& a : e->argumente) {
      s += "<tr><td><code>" + html(a.name) + "</code></td><td>" + inline_html(a.art) + "</td><td>" +
           inline_html(a.text) + "</td></tr>\n";
    }
    s += "</table>\n";
  }
  if (!e->ergebnis.empty()) s += "<h2>Ergebnis</h2>\n<p>" + inline_html(e->ergebnis) + "</p>\n";
  s += "<h2>Beschreibung</h2>\n" + absaetze(e->text);
  bool win = false, unx = false, jav = false;
  // An entry without "ziele:" counts as valid for all targets.
  if (ziele_von(e->ziele.empty() ? "alle" : e->ziele, &win, &unx, &jav)) {
    auto ja = [](bool b) { return b ? "ja" : "nein (der Compiler schreibt einen Ersatzwert)"; };
    const std::string java = e->ziele == "Java-2T" ? "nur Java-2T (Client-Server); die anderen Java-Ziele "
                                                     "bekommen einen Ersatzwert"
                                                   : ja(jav);
    // ja returns a C string; std::string around the first one makes the "+" join text, as two
    // character pointers cannot be added.
    s += "<h2>Zielsysteme</h2>\n<table>\n<tr><th>Windows (WIN32)</th><td>" + std::string(ja(win)) +
         "</td></tr>\n<tr><th>UNIX</th><td>" + ja(unx) + "</td></tr>\n<tr><th>Java</th><td>" + java +
         "</td></tr>\n</table>\n";
  }
  if (!e->fehler.empty()) {
    s += "<h2>Fehler beim Übersetzen</h2>\n<table>\n<tr><th>Nummer</th><th>Text</th></tr>\n";
    for (int n : e->fehler) {
      s += "<tr><td>" + std::to_string(n) + "</td><td>" + html(win::oem_to_utf8(mc::compiler_fehlertext(n))) +
           "</td></tr>\n";
    }
    s += "</table>\n";
  }
  if (!e->laufzeit.empty()) s += "<h2>Zur Laufzeit</h2>\n<p>" + inline_html(e->laufzeit) + "</p>\n";
  for (size_t i = 0; i < e->beispiele.size(); ++i) {
    s += i == 0 ? "<h2>Beispiel</h2>\n" : "";
    s += "<pre class=\"beispiel\">";
    for (const std::string& z : e->beispiele[i]) s += html(z) + "\n";
    s += "</pre>\n";
  }
  if (!e->siehe.empty()) {
    s += "<h2>Siehe auch</h2>\n<p>";
    for (size_t i = 0; i < e->siehe.size(); ++i) s += (i ? ", " : "") + verweis(e->siehe[i]);
    s += "</p>\n";
  }
  s += "<p class=\"thema\">Thema: <a href=\"themen.html#" + themen_anker(e->thema) + "\">" + html(e->thema) +
       "</a></p>\n";
  return s + kFuss;
}

/* A page that leads to the page of the word `wort`: for a statement
** help's name with a blank ("ENABLE SCHALTER") the first word of its entry,
** for a word the page it shares (PRTAB_.html leads to PRTAB.html). */
std::string verweisseite(const std::string& name, const std::string& wort, const std::string& kurz) {
  const std::string ziel = seitenname(wort);
  std::string s = kopf(name + " – Referenz-Handbuch");
  // The browser moves on at once to the target page. kopf always writes "<title>", so find has a
  // hit. The body keeps an ordinary link for readers whose browser does not follow the refresh.
  s.insert(s.find("<title>"), "<meta http-equiv=\"refresh\" content=\"0; url=" + ziel + "\">\n");
  s += "<h1>" + html(name) + "</h1>\n<p>Beschrieben unter " + verweis(wort) + " – " + inline_html(kurz) + ".</p>\n";
  return s + kFuss;
}

bool schreiben(const fs::path& p, const std::string& text, std::string* fehler) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test brings out errors that appear only when the buffer is flushed, such as
  // a full disk. A file that could not be opened also ends in this message.
  out.close();
  if (!out) *fehler += p.string() + ": kann nicht geschrieben werden\n";
  return static_cast<bool>(out);
}

// Returns finished HTML, already escaped, so the caller must not escape it again.
std::string kurz_von(const Wort& w, const Quellen& q) {
  const auto it = q.eintrag_von.find(w.name);
  return it == q.eintrag_von.end() ? "<i>noch ohne Beschreibung</i>" : inline_html(q.eintraege[it->second].kurz);
}

std::string alphabetisch(const Quellen& q) {
  std::vector<const Wort*> liste;
  for (const Wort& w : woerter()) liste.push_back(&w);
  // Compiler statements are sorted without their "#", so "#X" stands under X. If two keys are
  // equal, stable_sort keeps the order of the word table.
  auto schluessel = [](const std::string& n) { return n[0] == '#' ? n.substr(1) : n; };
  std::stable_sort(liste.begin(), liste.end(),
                   [&](const Wort* a, const Wort* b) { return schluessel(a->name) < schluessel(b->name); });
  std::string s = kopf("Befehle von A bis Z – Referenz-Handbuch");
  s += "<h1>Befehle von A bis Z</h1>\n<p>Alle Anweisungen, Funktionen und Systemvariablen, die der "
       "Macro-Compiler kennt (Compiler-Anweisungen mit <code>#</code> unter ihrem Buchstaben). "
       "<a href=\"themen.html\">Nach Themen geordnet</a>.</p>\n<p class=\"buchstaben\">";
  std::string buchstaben;
  for (const Wort* w : liste) {
    const char b = schluessel(w->name)[0];
    if (buchstaben.find(b) == std::string::npos) buchstaben += b;
  }
  for (char b : buchstaben) s += "<a href=\"#b_" + std::string(1, b) + "\">" + std::string(1, b) + "</a> ";
  s += "</p>\n";
  char letzter = 0;
  for (const Wort* w : liste) {
    const char b = schluessel(w->name)[0];
    // The list is sorted, so equal letters are adjacent and each gets one heading and one table.
    // letzter is 0 as long as no table is open, which also keeps the closing tag out for an empty
    // list.
    if (b != letzter) {
      s += std::string(letzter ? "</table>\n" : "") + "<h2 id=\"b_" + std::string(1, b) + "\">" +
           std::string(1, b) + "</h2>\n<table>\n";
      letzter = b;
    }
    s += "<tr><td>" + verweis(w->name) + "</td><td>" + art_text(*w) + "</td><td>" + kurz_von(*w, q) + "</td></tr>\n";
  }
  if (letzter) s += "</table>\n";
  return s + kFuss;
}

std::string nach_themen(const Quellen& q) {
  std::string s = kopf("Befehle nach Themen – Referenz-Handbuch");
  s += "<h1>Befehle nach Themen</h1>\n<ul>\n";
  for (const std::string& t : q.themen) s += "<li><a href=\"#" + themen_anker(t) + "\">" + html(t) + "</a></li>\n";
  if (!q.offen.empty()) s += "<li><a href=\"#offen\">Noch ohne Beschreibung</a></li>\n";
  s += "</ul>\n";
  for (const std::string& t : q.themen) {
    s += "<h2 id=\"" + themen_anker(t) + "\">" + html(t) + "</h2>\n<table>\n";
    for (const Eintrag& e : q.eintraege) {
      // Walks all entries for each topic. The entries of a topic thus appear in reading order,
      // even when they come from several files.
      if (e.thema != t) continue;
      s += "<tr><td>";
      for (size_t i = 0; i < e.namen.size(); ++i) s += (i ? " " : "") + verweis(e.namen[i]);
      s += "</td><td>" + inline_html(e.kurz) + "</td></tr>\n";
    }
    s += "</table>\n";
  }
  if (!q.offen.empty()) {
    s += "<h2 id=\"offen\">Noch ohne Beschreibung</h2>\n<p>Diese Wörter kennt der Compiler; ihre Seiten sind noch "
         "nicht ausgearbeitet.</p>\n<p>";
    for (size_t i = 0; i < q.offen.size(); ++i) s += (i ? ", " : "") + verweis(q.offen[i]);
    s += "</p>\n";
  }
  return s + kFuss;
}

}  // namespace

// Writes the pages in an order that matters: word pages first, then the redirects. A file that
// cannot be written adds a message but does not stop the others; only a folder that cannot be
// created ends the run. An existing folder is no error, and its pages are overwritten.
bool seiten_schreiben(const std::string& ordner, const Quellen& q, std::string* fehler) {
  fehler->clear();
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec) {
    *fehler = ordner + ": " + ec.message();
    return false;
  }
  // Words without an entry get a page too, so links to them have a target. Words that share a page
  // write the same file, and the last one in the table remains.
  for (const Wort& w : woerter()) {
    const auto it = q.eintrag_von.find(w.name);
    const Eintrag* e = it == q.eintrag_von.end() ? nullptr : &q.eintraege[it->second];
    schreiben(fs::path(ordner) / seitenname(w.name), seite(w, e), fehler);
  }
  for (const auto& [name, i] : q.hilfename_von) {
    const Eintrag& e = q.eintraege[i];
    // namen[0] relies on the check in Leser that an entry has at least one name.
    schreiben(fs::path(ordner) / seitenname(name), verweisseite(name, e.namen[0], e.kurz), fehler);
  }
  for (const Wort& w : woerter()) {
    const std::string eigene = seitenname_ohne_gemeinsame(w.name);
    // A redirect is needed only if the word's own file name differs from the page it shares, and
    // it must not replace the page of another word. PRTAB$ has PRTAB_.html as its own name and
    // PRTAB.html as its page, so it gets one.
    if (eigene == seitenname(w.name) || seite_eines_worts(eigene)) continue;
    const auto it = q.eintrag_von.find(w.name);
    // Without a description, the kind of the word takes the place of the short text in the
    // redirect.
    const std::string kurz = it == q.eintrag_von.end() ? art_text(w) : q.eintraege[it->second].kurz;
    schreiben(fs::path(ordner) / eigene, verweisseite(w.name, w.name, kurz), fehler);
  }
  schreiben(fs::path(ordner) / "index.html", alphabetisch(q), fehler);
  schreiben(fs::path(ordner) / "themen.html", nach_themen(q), fehler);
  return fehler->empty();
}

}  // namespace zhb
