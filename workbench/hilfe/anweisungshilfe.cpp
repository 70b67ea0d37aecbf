/*
** The statement help library ZOLMHELP written from the handbook's
** descriptions: one record per described word and help name, its syntax
** put into the template form of the macro editor's statement builder where
** it fits (handbuch.h, Hilfesatz).
**
** A form becomes a template when the builder can put it together again
** from the inputs: the builder joins the lines without their blanks, so no
** keyword may stand between two placeholders (but AS), nothing but closing
** parentheses after the last one, and no alternatives; between the word and
** its first placeholder only "(", "#" or the "=" of a setting. The
** placeholders are the described arguments, the words of a form written in
** lower case and, in a syntax line the compiler translates, every other
** name that is no word of the compiler. The file statements lose their
** "ON ERROR ... END", which the builder appends itself; an option of
** keywords right after the word ("READ[-NEXT]") is left out, and "x ...]"
** becomes the repeatable group "x]..". A word without a form of its own
** takes the form of another word of its entry.
*/
#include <algorithm>
#include <cctype>
#include <set>

#include "workbench/hilfe/handbuch.h"
#include "workbench/macrocomp/compiler.h"

namespace zhb {

namespace {

constexpr size_t kBreite = 78;    /* characters of a help line */
constexpr size_t kZeilen = 21;    /* help lines of a record */
constexpr size_t kPlatzhalter = 25; /* placeholders the builder holds */

/* The statements after which the builder appends " ON ERROR END". */
const char* const kDateianweisungen[] = {"CLOSE", "DELETE", "READ",  "WRITE", "READ-NEXT", "READ-PREVIOUS",
                                         "START", "GET",    "PUT",   "INPUT", "LINE INPUT", "KILL",
                                         "OPEN",  "REORG",  "READS", "READS-NEXT", "READS-PREVIOUS", "STARTS"};

/* Words of the forms that stand for any text: no check of their input. */
const char* const kUngeprueft[] = {"bedingung", "anweisung", "anweisungen", "ausdruck", "wert", "name",
                                   "feld",      "marke",     "parameter",   "text",     "befehl"};

/* Code points of a UTF-8 text. */
size_t zeichen(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

/* The first n code points of s. */
std::string vorne(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && k++ == n) break;
  }
  return s.substr(0, i);
}

bool ist_buchstabe(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  return std::isalpha(c) || c == '_' || (c == 0xC3 && i + 1 < s.size());
}

bool ist_klein(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c >= 'a' && c <= 'z') return true;
  if (c != 0xC3 || i + 1 >= s.size()) return false;
  const unsigned char d = static_cast<unsigned char>(s[i + 1]);
  return d == 0xA4 || d == 0xB6 || d == 0xBC || d == 0x9F; /* ä ö ü ß */
}

/* Upper case, with the umlauts. */
std::string gross(const std::string& s) {
  std::string r = s;
  for (size_t i = 0; i < r.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') r[i] = static_cast<char>(c - 32);
    if (c == 0xC3 && i + 1 < r.size()) {
      const unsigned char d = static_cast<unsigned char>(r[i + 1]);
      if (d == 0xA4 || d == 0xB6 || d == 0xBC) r[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return r;
}

std::string ohne_raender(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void ersetzen(std::string& s, const std::string& alt, const std::string& neu) {
  for (size_t p = 0; (p = s.find(alt, p)) != std::string::npos; p += neu.size()) s.replace(p, alt.size(), neu);
}

/* A text of the descriptions as a help line shows it: code marks and links
** without their markup, typographic quotes and the ellipsis as the code
** page has them. */
std::string schlicht(std::string s) {
  for (size_t a; (a = s.find("[[")) != std::string::npos;) {
    const size_t e = s.find("]]", a);
    if (e == std::string::npos) break;
    std::string innen = s.substr(a + 2, e - a - 2);
    if (const size_t b = innen.find('|'); b != std::string::npos) innen = innen.substr(b + 1);
    s.replace(a, e + 2 - a, innen);
  }
  s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
  ersetzen(s, "\xE2\x80\x9E", "\"");
  ersetzen(s, "\xE2\x80\x9C", "\"");
  ersetzen(s, "\xE2\x80\x9D", "\"");
  ersetzen(s, "\xE2\x80\xA6", "...");
  return s;
}

/* A text broken at blanks into lines of at most kBreite characters, the
** lines after the first indented by einzug blanks. */
std::vector<std::string> umbrechen(const std::string& text, size_t einzug = 0) {
  std::vector<std::string> r;
  std::string zeile;
  size_t p = 0;
  while (p < text.size()) {
    const size_t a = text.find_first_not_of(' ', p);
    if (a == std::string::npos) break;
    size_t e = text.find(' ', a);
    if (e == std::string::npos) e = text.size();
    std::string wort = text.substr(a, e - a);
    p = e;
    for (;;) {
      const std::string neu = zeile.empty() ? (r.empty() ? "" : std::string(einzug, ' ')) + wort : zeile + " " + wort;
      if (zeichen(neu) <= kBreite) {
        zeile = neu;
        break;
      }
      if (!zeile.empty() && zeile.find_first_not_of(' ') != std::string::npos) {
        r.push_back(zeile);
        zeile.clear();
        continue;
      }
      /* a word longer than a line */
      const std::string anfang = r.empty() ? "" : std::string(einzug, ' ');
      const size_t platz = kBreite - zeichen(anfang);
      r.push_back(anfang + vorne(wort, platz));
      wort = wort.substr(vorne(wort, platz).size());
      zeile.clear();
      if (wort.empty()) break;
    }
  }
  if (!zeile.empty()) r.push_back(zeile);
  return r;
}

/* ------------------------------------------------------------ templates */

struct Platz {
  std::string name, typ; /* "<TEXT$>", "<STRING-AUSDRUCK>" ("" untyped) */
};

std::string erstes_wort(const std::string& s) { return s.substr(0, s.find_first_of(" ,")); }

/* The basic type of an argument's kind; "" where the templates take any
** input. */
std::string typ_der_art(const std::string& art) {
  const std::string w = erstes_wort(art);
  if (w == "Zahl" || w == "ganze" || w == "Datumszahl") return "<NUM-AUSDRUCK>";
  if (w == "Zahlvariable") return "<NUM-VARIABLE>";
  if (w == "ganzzahlige") return "<NUM-VARIABLE>%";
  if (w == "Ziffern") return "<ZAHL>";
  if (w == "Text") return "<STRING-AUSDRUCK>";
  if (w == "Textvariable" || w == "Textbereich") return "<STRING-VARIABLE>";
  if (w == "Dateifeld") return "<INDEXDATEI-NAME>.<FELDNAME>";
  if (w == "Macroname" || w == "Macro-Name") return "<MACRO-NAME>";
  return "";
}

Platz platz_des_arguments(const Argument& a) {
  const std::string w = erstes_wort(a.art);
  if (w == "Datei" || w == "Dateiname") return {"<INDEXDATEI-NAME>", ""};
  return {"<" + gross(a.name) + ">", typ_der_art(a.art)};
}

/* The type of a variable passed by reference ("&ANZAHL%"). */
std::string variablentyp(const std::string& w) {
  if (w.back() == '%') return "<NUM-VARIABLE>%";
  return w.back() == '$' ? "<STRING-VARIABLE>" : "<NUM-VARIABLE>";
}

/* A word of a form written in lower case ("datei", "text$", "datei.feld");
** davor the character before it: after "#" a mask's or field's name,
** after "&" a variable. */
Platz platz_des_formworts(const std::string& w, char davor) {
  if (w == "datei") return {"<INDEXDATEI-NAME>", ""};
  if (w == "schl\xC3\xBCssel") return {"<SCHL\xC3\x9CSSEL-NUMMER>", "<ZAHL>"};
  const std::string name = "<" + gross(w) + ">";
  if (davor == '#') return {name, ""};
  if (davor == '&') return {name, variablentyp(w)};
  if (w.find('.') != std::string::npos) return {name, "<INDEXDATEI-NAME>.<FELDNAME>"};
  if (w.rfind("macro", 0) == 0) return {name, "<MACRO-NAME>"};
  if (w.back() == '$') return {name, w.rfind("variable", 0) == 0 ? "<STRING-VARIABLE>" : "<STRING-AUSDRUCK>"};
  if (w == "variable") return {name, "<NUM-VARIABLE>"};
  for (const char* u : kUngeprueft) {
    if (w == u) return {name, ""};
  }
  return {name, "<NUM-AUSDRUCK>"};
}

bool ist_compilerwort(const std::string& w) {
  static const std::set<std::string> woerter_ = [] {
    std::set<std::string> r;
    for (const Wort& x : woerter()) r.insert(x.name);
    return r;
  }();
  return woerter_.count(w) > 0;
}

/* A name of a form in upper case that is no word of the compiler and no
** described argument ("TITEL$", "LISTE" of "#1.#LISTE", "GESAMT%" of
** "&GESAMT%"): a variable of the example, typed by its ending. */
Platz platz_des_namens(const std::string& w, char davor) {
  const std::string name = "<" + w + ">";
  if (davor == '#') return {name, ""};
  if (w.back() == '%' || davor == '&') return {name, variablentyp(w)};
  return {name, w.back() == '$' ? "<STRING-AUSDRUCK>" : "<NUM-AUSDRUCK>"};
}

/* Whether s begins with the word w as a whole word. */
bool beginnt_mit_wort(const std::string& s, const std::string& w) {
  if (s.compare(0, w.size(), w) != 0) return false;
  if (s.size() == w.size()) return true;
  const char c = s[w.size()];
  return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '%' || c == '-' || c == '.');
}

/* The end of the identifier at i: letters, digits, "_", "." before a
** letter, then "$" or "%". */
size_t wortende(const std::string& s, size_t i) {
  while (i < s.size()) {
    if (ist_buchstabe(s, i)) {
      i += static_cast<unsigned char>(s[i]) == 0xC3 ? 2 : 1;
    } else if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s[i] == '.' && i + 1 < s.size() && ist_buchstabe(s, i + 1)) {
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && (s[i] == '$' || s[i] == '%')) ++i;
  return i;
}

/* Whether the builder can put the template t (placeholders n) together
** again: checked on t without its blanks, as the builder reads it. */
bool zusammensetzbar(const std::string& wort, const std::string& t, size_t n) {
  std::string s;
  for (char c : t) {
    if (c != ' ') s += c;
  }
  std::string w = wort;
  w.erase(std::remove(w.begin(), w.end(), ' '), w.end());
  if (n == 0 || n > kPlatzhalter) return false;
  /* the head: the word, then only "(", "[", "#" or the "=" of a setting */
  const size_t erstes = s.find('<');
  if (s.find_first_not_of("([#=", w.size()) != erstes) return false;
  /* a "]" closes a placeholder, a bracket or the placeholder's separator */
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ']') continue;
    const char v = s[i - 1];
    if (v == '>' || v == ']') continue;
    if ((v == ',' || v == ')') && i >= 2 && s[i - 2] == '>') continue;
    return false;
  }
  /* the literal texts between placeholders: no word but AS */
  size_t p = s.find('>');
  for (;;) {
    const size_t lt = s.find('<', p);
    std::string stueck = s.substr(p + 1, lt == std::string::npos ? std::string::npos : lt - p - 1);
    std::string kern;
    for (char c : stueck) {
      if (c != '[' && c != ']' && c != '.') kern += c;
    }
    if (lt == std::string::npos) return kern.find_first_not_of(')') == std::string::npos;
    if (kern != "AS") {
      for (size_t i = 0; i < kern.size(); ++i) {
        if (ist_buchstabe(kern, i)) return false;
      }
    }
    p = s.find('>', lt);
  }
}

/* The template of a form of the word (UTF-8, with blanks as written) and
** its placeholders; false when the form does not fit the template form. A
** form the compiler translates (uebersetzt, a syntax line) has variables
** in upper case; in the other forms upper case is a keyword. */
bool vorlage_bilden(const std::string& wort, const std::string& form, bool uebersetzt, const Eintrag& e,
                    std::string* vorlage, std::vector<Platz>* platz) {
  if (!beginnt_mit_wort(form, wort)) return false;
  std::string rest = form.substr(wort.size());
  /* an option of keywords right after the word is left out */
  if (!rest.empty() && rest[0] == '[') {
    const size_t z = rest.find(']');
    bool nur_woerter = z != std::string::npos;
    for (size_t i = 1; nur_woerter && i < z;) {
      if (ist_buchstabe(rest, i)) {
        const size_t j = wortende(rest, i);
        const std::string w = rest.substr(i, j - i);
        if (ist_klein(rest, i) || std::any_of(e.argumente.begin(), e.argumente.end(),
                                               [&](const Argument& a) { return a.name == w; })) {
          nur_woerter = false;
        }
        i = j;
      } else {
        ++i;
      }
    }
    if (nur_woerter) rest = rest.substr(z + 1);
  }
  if (std::find(std::begin(kDateianweisungen), std::end(kDateianweisungen), wort) != std::end(kDateianweisungen)) {
    if (const size_t p = rest.find(" ON ERROR"); p != std::string::npos) rest = rest.substr(0, p);
  }
  for (size_t p; (p = rest.find("...]")) != std::string::npos;) {
    size_t a = p;
    while (a > 0 && rest[a - 1] == ' ') --a;
    rest.replace(a, p + 4 - a, "]..");
  }
  if (rest.find("...") != std::string::npos || rest.find('|') != std::string::npos) return false;

  std::string t = wort;
  platz->clear();
  for (size_t i = 0; i < rest.size();) {
    if (!ist_buchstabe(rest, i)) {
      /* digits stay with their number */
      const size_t j = std::isdigit(static_cast<unsigned char>(rest[i])) ? wortende(rest, i) : i + 1;
      t += rest.substr(i, j - i);
      i = j;
      continue;
    }
    const size_t j = wortende(rest, i);
    const std::string w = rest.substr(i, j - i);
    const auto a = std::find_if(e.argumente.begin(), e.argumente.end(), [&](const Argument& x) { return x.name == w; });
    const char davor = i > 0 ? rest[i - 1] : ' ';
    if (a != e.argumente.end()) {
      platz->push_back(platz_des_arguments(*a));
      if (davor == '&') platz->back().typ = variablentyp(w);
    } else if (ist_klein(rest, i)) {
      platz->push_back(platz_des_formworts(w, davor));
    } else if (uebersetzt && !ist_compilerwort(w)) {
      platz->push_back(platz_des_namens(w, davor));
    } else {
      t += w;
      i = j;
      continue;
    }
    t += platz->back().name;
    i = j;
  }
  if (!zusammensetzbar(wort, t, platz->size())) return false;
  *vorlage = t;
  return true;
}

/* The forms of the entry that begin with the word: its syntax lines, then
** the forms shown. */
std::vector<std::string> formen_des_worts(const Eintrag& e, const std::string& wort) {
  std::vector<std::string> r;
  for (const auto* liste : {&e.syntax, &e.schema}) {
    for (const std::string& f : *liste) {
      if (beginnt_mit_wort(f, wort)) r.push_back(f);
    }
  }
  return r;
}

char art_des_worts(const std::string& name) {
  for (const Wort& w : woerter()) {
    if (w.name != name) continue;
    if (w.art == kSystemvariable) return 'V';
    if (w.art == kTextfunktion || w.art == kZahlfunktion) return 'F';
    return name[0] == '#' ? 'C' : 'A';
  }
  return 'A';
}

/* The description part of a record: the short line, the other forms, the
** arguments, the result and the text, as far as the lines go. */
void beschreibung_anhaengen(const Eintrag& e, const std::vector<std::string>& formen,
                            const std::vector<Platz>& platz, std::vector<std::string>& z) {
  auto anhaengen = [&](const std::vector<std::string>& zeilen) {
    for (const std::string& l : zeilen) z.push_back(l);
  };
  std::string kurz = schlicht(e.kurz);
  if (!kurz.empty() && kurz[0] >= 'a' && kurz[0] <= 'z') kurz[0] = static_cast<char>(kurz[0] - 32);
  anhaengen(umbrechen(kurz + "."));
  for (const std::string& f : formen) anhaengen(umbrechen("Form: " + schlicht(f), 6));
  for (const Argument& a : e.argumente) {
    /* an argument of the template under its placeholder's name */
    const std::string p = platz_des_arguments(a).name;
    const bool im_platz = std::any_of(platz.begin(), platz.end(), [&](const Platz& x) { return x.name == p; });
    anhaengen(umbrechen((im_platz ? p : a.name) + ": " + schlicht(a.text), 2));
  }
  if (!e.ergebnis.empty()) anhaengen(umbrechen("Ergebnis: " + schlicht(e.ergebnis), 2));
  std::string absatz;
  auto absatz_schliessen = [&] {
    if (!absatz.empty()) anhaengen(umbrechen(absatz));
    absatz.clear();
  };
  for (const std::string& l : e.text) {
    const std::string t = ohne_raender(l);
    if (t.empty() || t.rfind("- ", 0) == 0 || t.rfind("* ", 0) == 0) absatz_schliessen();
    if (!t.empty()) {
      absatz += (absatz.empty() ? "" : " ") + schlicht(t);
    }
  }
  absatz_schliessen();
}

/* The record of a word or help name `name` described by e. */
Hilfesatz satz_bilden(const std::string& name, char art, const Eintrag& e) {
  Hilfesatz s;
  s.name = name;
  s.art = art;
  const std::vector<std::string> formen = formen_des_worts(e, name);
  /* The forms tried as templates: the word's own; without them, those of
  ** the other words of the entry, which share them ("DISABLE_FIELD
  ** #maske.#feld" for ENABLE_FIELD). */
  struct Kandidat {
    std::string form;
    bool uebersetzt;
  };
  std::vector<Kandidat> kandidaten;
  auto ist_syntax = [&](const std::string& f) {
    return std::find(e.syntax.begin(), e.syntax.end(), f) != e.syntax.end();
  };
  for (const std::string& f : formen) kandidaten.push_back({f, ist_syntax(f)});
  if (formen.empty()) {
    for (const std::string& n : e.namen) {
      for (const std::string& f : formen_des_worts(e, n)) {
        if (n != name) kandidaten.push_back({name + f.substr(n.size()), ist_syntax(f)});
      }
    }
  }
  std::string vorlage;
  std::vector<Platz> platz;
  size_t genommen = kandidaten.size();
  if (art != 'V') {
    for (size_t i = 0; i < kandidaten.size(); ++i) {
      if (vorlage_bilden(name, kandidaten[i].form, kandidaten[i].uebersetzt, e, &vorlage, &platz)) {
        genommen = i;
        break;
      }
    }
  }
  std::vector<std::string>& z = s.zeilen;
  if (genommen < kandidaten.size()) {
    for (const std::string& l : umbrechen(vorlage)) z.push_back(l);
    z.push_back("");
    std::set<std::string> definiert;
    for (const Platz& p : platz) {
      if (!p.typ.empty() && definiert.insert(p.name).second) z.push_back(p.name + " = " + p.typ);
    }
    /* the syntax and its definitions must fit, with the empty line after */
    if (z.size() >= kZeilen) {
      z.clear();
      platz.clear();
      genommen = kandidaten.size();
    }
  }
  /* the other forms follow in the text: the word's own, or those of the
  ** entry that name it, or its first ones */
  std::vector<std::string> andere;
  for (size_t i = 0; i < formen.size(); ++i) {
    if (i != genommen) andere.push_back(formen[i]);
  }
  if (formen.empty()) {
    for (int runde = 0; runde < 2 && andere.empty(); ++runde) {
      for (const auto* liste : {&e.syntax, &e.schema}) {
        for (const std::string& f : *liste) {
          if (andere.size() < 3 && (runde == 1 || f.find(name) != std::string::npos)) andere.push_back(f);
        }
      }
    }
  }
  if (genommen < kandidaten.size()) {
    s.vorlage = true;
  } else {
    /* the word alone: a template inserts it */
    z.push_back(name);
    z.push_back("");
  }
  z.push_back("");
  beschreibung_anhaengen(e, andere, platz, z);
  z.resize(kZeilen);
  return s;
}

/* A switch statement's record: its syntax and every switch word. */
Hilfesatz schalter_satz(const std::string& name) {
  Hilfesatz s;
  s.name = name;
  const std::string wort = name.substr(0, name.find(' '));
  s.art = wort == "GETSWITCH" ? 'F' : 'A';
  s.vorlage = true;
  s.zeilen.push_back(wort == "GETSWITCH" ? "GETSWITCH(<SCHALTER>)" : wort + " <SCHALTER>");
  s.zeilen.push_back("");
  std::string liste = "<SCHALTER> =";
  const std::vector<std::string> w = mc::schalter_woerter();
  for (size_t i = 0; i < w.size(); ++i) liste += " " + w[i] + (i + 1 < w.size() ? "," : "");
  for (const std::string& l : umbrechen(liste, 13)) s.zeilen.push_back(l);
  s.zeilen.resize(kZeilen);
  return s;
}

bool ist_schaltername(const std::string& n) {
  for (const char* a : {"ENABLE ", "DISABLE ", "GETSWITCH "}) {
    if (n.rfind(a, 0) == 0) return true;
  }
  return false;
}

std::string quoted(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

}  // namespace

std::vector<Hilfesatz> hilfesaetze(const Quellen& q) {
  std::vector<Hilfesatz> r;
  for (const Eintrag& e : q.eintraege) {
    for (const std::string& n : e.namen) {
      const bool durch_schalter = std::any_of(e.hilfenamen.begin(), e.hilfenamen.end(), [&](const std::string& h) {
        return ist_schaltername(h) && h.rfind(n + " ", 0) == 0;
      });
      if (!durch_schalter) r.push_back(satz_bilden(n, art_des_worts(n), e));
    }
    for (const std::string& h : e.hilfenamen) {
      r.push_back(ist_schaltername(h) ? schalter_satz(h) : satz_bilden(h, 'A', e));
    }
  }
  std::sort(r.begin(), r.end(), [](const Hilfesatz& a, const Hilfesatz& b) { return a.name < b.name; });
  return r;
}

std::string hilfesaetze_text(const std::vector<Hilfesatz>& saetze) {
  std::string t =
      "# The statement help of the macro editor, written by zolm-hilfe from the\n"
      "# handbook's descriptions.\n"
      "library = ZOLMHELP\n"
      "name = \"zolmhelp\"\n";
  for (const Hilfesatz& s : saetze) {
    t += "\n[record]\nname = " + quoted(s.name) + "\nkind = \"" + std::string(1, s.art) + "\"\n";
    for (size_t i = 0; i < s.zeilen.size(); ++i) {
      if (!s.zeilen[i].empty()) t += "line" + std::to_string(i + 1) + " = " + quoted(s.zeilen[i]) + "\n";
    }
  }
  return t;
}

}  // namespace zhb
