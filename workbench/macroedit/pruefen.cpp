/*
** The checks of a placeholder's input in the statement templates: file,
** key and field names against the file descriptions (ZOLMDLIB of the
** workbench's file table), quoted texts and single characters by their
** form, names and macro names by their characters and length, expressions
** and variables through the macro compiler's check. A check either
** accepts, or answers its message and the column for the cursor.
*/
#include <cctype>
#include <string>

#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "zolm.h"

namespace zedit {

namespace {

// Decides whether the text typed for one placeholder of a statement template is accepted, and may
// rewrite that text on the way. platzhalter_pruefen calls pruefen, which lets pruefen_typ judge
// the input and then turns accepted names to upper case. pruefen_typ looks at the placeholder's
// name first, then at its type; a type with "|" is split and each part goes to alternative until
// one accepts. An accepted file name is kept in anweisungsdatei of the shared Editorprogramm, and
// key numbers, field names and marker fields are looked up under it, so the file has to be
// accepted before them.
constexpr int kDlib = zdesc::kZOLMDLIB;

/* The answer of one check. */
struct Ergebnis {
  bool ok = true;
  std::string meldung;
  // Counts from 1 in the input without its leading blanks; 0 means that the check names no
  // position.
  int spalte = 0;
};
Ergebnis ja() { return {}; }
Ergebnis nein(const std::string& m = "", int spalte = 0) { return {false, m, spalte}; }

std::string gross(const std::string& s) { return zshell::gross(s); }

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool ziffer(char c) { return c >= '0' && c <= '9'; }
// Upper case only, so callers pass text through gross first; a lower-case letter or an umlaut
// counts as a wrong character.
bool buchstabe(char c) { return c >= 'A' && c <= 'Z'; }

/* Whether ZOLMDLIB holds the record of a file and item. */
bool beschreibung(const std::string& datei, const std::string& posten) {
  // Overwrites the first two field variables of the file table with the search key. A name picked
  // from a list has to be copied out of them before the next lookup. A table that is not open
  // gives false, the same answer as a missing record.
  STRING* d = zshell::feldvariablen(kDlib);
  if (!d || datopen[kDlib] != 1) return false;
  zshell::gdinit(kDlib);
  zshell::fest_setzen(d[1], gross(datei));
  zshell::fest_setzen(d[2], gross(posten));
  __drd(1, kDlib, 0);
  return ok1 == 0;
}

/* The name check: letters A-Z, digits and the extra characters; the
** 1-based position of the first other character, 0 when all are good. */
int falsches_zeichen(const std::string& s, const std::string& extra) {
  // The result serves both as a condition and as a column: "AB-C" gives 3, and callers add the
  // length of any prefix they cut off.
  for (size_t i = 0; i < s.size(); ++i) {
    if (!buchstabe(s[i]) && !ziffer(s[i]) && extra.find(s[i]) == std::string::npos) return static_cast<int>(i) + 1;
  }
  return 0;
}

/* The compiler's check of mode 1..4; the message "Fehler n: text". */
Ergebnis compiler(int modus, const std::string& text, int versatz = 0) {
  // The callers use mode 1 for string expressions, 2 for numeric expressions, 3 for string
  // variables and 4 for numeric variables.
  int art = modus, fehler = 0, spalte = 0;
  std::string meldung;
  zshell::syntax_pruefen(art, text, fehler, spalte, meldung);
  if (fehler == 0) return ja();
  // The column is moved from base 0 to base 1, and versatz adds the characters cut off before
  // text, so the cursor lands in the full input.
  return nein("Fehler " + std::to_string(fehler) + ": " + meldung, spalte + 1 + versatz);
}

/* The variable check of a string (true) or numeric variable. */
Ergebnis variable(const std::string& ein, bool alpha, int versatz = 0) {
  // Form is tested here first, and only a well-formed name reaches the compiler. Only a string
  // variable may carry an index; in a numeric one the "(" fails the character test.
  std::string s = ohne_blanks_hinten(gross(ein));
  if (s.empty()) return nein();
  std::string name = s;
  if (alpha) {
    const size_t k = s.find('(');
    if (k != std::string::npos) {
      if (s.back() != ')') return nein("Fehler 1: ) fehlt", 0);
      // The closing ")" tested above lies behind the "(", so the length cannot drop below zero.
      // For "A$(1,2)" k is 2 and the index is "1,2".
      const std::string index = s.substr(k + 1, s.size() - k - 2);
      for (size_t i = 0; i < index.size(); ++i) {
        const char c = index[i];
        if (c == ',') {
          // The two end tests come first because they keep i - 1 and i + 1 inside the index. In
          // "A$(1,)" the comma has i = 1 and k = 2, which gives column 5, its place counted from
          // 1.
          if (i == 0 || i + 1 >= index.size() || !ziffer(index[i - 1]) || !ziffer(index[i + 1]))
            return nein(OEM("Fehler 1: Komma nur zwischen Ziffern zulässig"), versatz + static_cast<int>(k + i) + 2);
        } else if (!ziffer(c)) {
          return nein("Fehler 1: Als Index sind nur Ziffern erlaubt", versatz + static_cast<int>(k + i) + 2);
        }
      }
      name = s.substr(0, k);
    }
    if (name.empty() || name.back() != '$') return nein(OEM("Fehler 1: Alphanumerische Variable muß mit '$' enden"));
  } else if (!name.empty() && name.back() == '$') {
    return nein(OEM("Fehler 2: Numerische Variablen darf nicht mit '$' enden"));
  }
  // For a string variable the test above has already ensured a final "$", so cutting one character
  // is valid even when nothing remains.
  const std::string ohne_dollar = alpha ? name.substr(0, name.size() - 1) : name;
  if (const int p = falsches_zeichen(ohne_dollar, "_"))
    return nein(OEM("Unzulässiges Zeichen in Variablenname"), versatz + p);
  return compiler(alpha ? 3 : 4, s, versatz);
}

/* A file name (upper case) that has a description; an empty one is chosen
** from the file list first. */
bool datei_name(std::string& ein) {
  if (ein.empty()) {
    if (zshell::dateien_auswahl(1, 4, 20, "") != 1) return false;
    // The selection leaves the chosen file in the table's field variables; it is copied here
    // before beschreibung writes its own key into them.
    ein = zshell::ohne_blanks(zshell::text(zshell::feldvariablen(kDlib)[1]));
  }
  ein = gross(ein);
  return beschreibung(ein, "#TYP");
}

bool schluessel_da(const std::string& datei, const std::string& nummer) {
  // Key records carry two digits: "3" is looked up as "#K03", "12" as "#K12".
  const std::string k = nummer.size() <= 1 ? "#K0" + nummer : "#K" + nummer.substr(0, 2);
  return beschreibung(datei, k);
}

/* "#", digits: the length of the part; 0 when it is not there. */
size_t nummer_mit_raute(const std::string& s) {
  if (s.empty() || s[0] != '#') return 0;
  // A "#" without digits gives 0, while "#12.#A" gives 3, the index of the character behind the
  // number.
  size_t i = 1;
  while (i < s.size() && ziffer(s[i])) ++i;
  return i > 1 ? i : 0;
}

/* A field "FILE.FIELD" of a described file. */
bool datei_feld(const std::string& s) {
  const size_t p = s.find('.');
  if (p == std::string::npos) return false;
  return beschreibung(s.substr(0, p), s.substr(p + 1));
}

/* One alternative of a type with several. */
Ergebnis alternative(const std::string& alt, std::string& ein, const std::string& anweisung, const Vorlage& v,
                     std::string& compiler_meldung, bool& ende) {
  // A plain refusal lets the caller try the next alternative. Setting ende makes the refusal
  // final, for input whose kind is already clear, so that its specific message is not replaced by
  // the general one.
  Editorprogramm& e = editorprogramm();
  const std::string s = ohne_blanks_hinten(gross(ein));
  if (alt == "<INDEXDATEI-NAME>") {
    std::string n = s;
    if (!datei_name(n)) return nein();
    ein = n;
    if (anweisung == "READS" || anweisung == "READS-NEXT" || anweisung == "READS-PREVIOUS" || anweisung == "STARTS") {
      // These statements read by a key whose number stands in the template's first placeholder, so
      // the file is accepted only together with that key. If the key is missing, a selection is
      // offered, and its results of 0 and below are final refusals.
      const std::string nr = v.platz.empty() ? "" : zshell::ohne_blanks(v.platz[0].eingabe);
      if (!schluessel_da(n, nr)) {
        const int k = zshell::schluessel_auswahl(7, 10, n);
        if (k == 0) {
          ende = true;
          return nein(OEM("Primärkey ist nicht zulässig"));
        }
        if (k < 0) {
          ende = true;
          return nein(OEM("Schlüssel nicht vorhanden"));
        }
      }
    }
    e.anweisungsdatei = n;
    return ja();
  }
  if (alt == "<STRING-AUSDRUCK>" || alt == "<NUM-AUSDRUCK>") {
    Ergebnis r = compiler(alt == "<STRING-AUSDRUCK>" ? 1 : 2, s);
    // Kept for the caller, which shows it if no later alternative accepts; a later expression
    // alternative overwrites it.
    if (!r.ok) compiler_meldung = r.meldung;
    return r;
  }
  if (alt == "<INDEXDATEI-FELDNAME>") return beschreibung(e.anweisungsdatei, s) ? ja() : nein();
  if (alt == "<INDEXDATEI-NAME>.<FELDNAME>") {
    if (s.find('.') == std::string::npos) return nein();
    if (datei_feld(s)) return ja();
    ende = true;
    return nein("Indexdatei oder Feldname nicht vorhanden");
  }
  if (alt == "\"<ZEICHENKETTE>\"") {
    // The second quote must be the last character, so no quote can stand inside. An empty literal
    // of two quotes passes here, but not where the quoted text is the placeholder's only type.
    const bool gut = s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1;
    return gut ? ja() : nein();
  }
  if (alt == "<STRING-VARIABLE>") return variable(s, true);
  // A final "%" is refused here and left to the alternative that has the "%" in its pattern.
  if (alt == "<NUM-VARIABLE>") return !s.empty() && s.back() != '%' ? variable(s, false) : nein();
  if (alt == "<NUM-VARIABLE>%") {
    return !s.empty() && s.back() == '%' ? variable(s.substr(0, s.size() - 1), false) : nein();
  }
  // The offset 1 counts the "$" cut off: in "$A-B$" the "-" is second in the name and is reported
  // as column 3.
  if (alt == "$<STRING-VARIABLE>") return !s.empty() && s[0] == '$' ? variable(s.substr(1), true, 1) : nein();
  if (alt == "<SPRUNG-MARKE>") return !s.empty() && falsches_zeichen(s, "_") == 0 ? ja() : nein();
  if (alt == "#<MASKEN-NUMMER>") {
    const size_t n = nummer_mit_raute(s);
    return n > 0 && n == s.size() ? ja() : nein();
  }
  const bool mit_radio = alt.find("[,<RADIOBUTTON-AUSWAHL>]") != std::string::npos;
  if (alt.rfind("#<MASKEN-NUMMER>.#", 0) == 0 || alt.rfind("#<DIALOG-NUMMER>.#", 0) == 0) {
    std::string t = s;
    if (mit_radio) {
      // The radio button part is cut off first, so that the rest can be checked as a plain target.
      // Behind the comma may stand nothing or one quoted character: "#3.#FELD$,"J"" leaves
      // "#3.#FELD$".
      const size_t k = t.find(',');
      if (k != std::string::npos) {
        const std::string r = t.substr(k + 1);
        if (!r.empty() && !(r.size() == 3 && r[0] == '"' && r[2] == '"' && r[1] != '"')) return nein();
        t = t.substr(0, k);
      }
    }
    const size_t n = nummer_mit_raute(t);
    // When the input ends right behind the number, the comparison sees an empty piece and refuses.
    if (n == 0 || t.compare(n, 2, ".#") != 0) return nein();
    const std::string rest = t.substr(n + 2);
    if (rest.empty()) return nein();
    if (rest.find('.') != std::string::npos) return datei_feld(rest) ? ja() : nein();
    // A "$" anywhere in the rest selects the string check. With "#3.#FELD$" n is 2 and the offset
    // 4, so the first letter of the name is column 5.
    return variable(rest, rest.find('$') != std::string::npos, static_cast<int>(n) + 2);
  }
  if (alt == "#<MASKEN-NUMMER>.<FELD-NUMMER>") {
    const size_t n = nummer_mit_raute(s);
    if (n == 0 || n >= s.size() || s[n] != '.') return nein();
    return compiler(2, s.substr(n + 1), static_cast<int>(n) + 1);
  }
  if (alt == "#.<FELD-NUMMER>") return s.rfind("#.", 0) == 0 ? compiler(2, s.substr(2), 2) : nein();
  if (alt == "#.+<DISTANZ>" || alt == "#.-<DISTANZ>") {
    // The first three characters of the alternative are the fixed part, "#.+" or "#.-"; what
    // follows must be a numeric expression.
    return s.compare(0, 3, alt.substr(0, 3)) == 0 ? compiler(2, s.substr(3), 3) : nein();
  }
  // An alternative without "<" is a fixed word and is compared whole, regardless of case.
  if (alt.find('<') == std::string::npos) return s == gross(alt) ? ja() : nein();
  return nein();
}

Ergebnis pruefen_typ(const Vorlage& v, int nr, const std::string& anweisung, std::string& ein);

/* The names, variables and macro names an input names are taken upper
** case; expressions and quoted texts as typed. */
bool gross_nehmen(const std::string& t) {
  // The whole type is compared, so a type made of several alternatives does not match and its
  // input keeps its case unless the alternative itself rewrites it.
  for (const char* w : {"<STRING-VARIABLE>", "<NUM-VARIABLE>", "<NUM-VARIABLE>%", "<NAME>$", "<NAME>", "<MACRO-NAME>",
                        "<INDEXDATEI-NAME>.<FELDNAME>", "<INDEXDATEI-STRING-VARIABLE>"}) {
    if (t == w) return true;
  }
  return false;
}

Ergebnis pruefen(const Vorlage& v, int nr, const std::string& anweisung, std::string& ein) {
  Ergebnis r = pruefen_typ(v, nr, anweisung, ein);
  const Platzhalter& h = v.platz[static_cast<size_t>(nr)];
  // Done only after acceptance, so refused input keeps the case in which it was typed.
  if (r.ok && (gross_nehmen(h.typ) || h.name == "<MARKIER-FELD>")) ein = gross(ein);
  return r;
}

Ergebnis pruefen_typ(const Vorlage& v, int nr, const std::string& anweisung, std::string& ein) {
  Editorprogramm& e = editorprogramm();
  const Platzhalter& h = v.platz[static_cast<size_t>(nr)];
  const size_t a = ein.find_first_not_of(' ');
  // Leading blanks are removed from the caller's text itself, even if the check then refuses, so
  // that reported columns fit the text the caller gets back.
  ein = a == std::string::npos ? std::string() : ein.substr(a);
  const std::string s = ohne_blanks_hinten(gross(ein));
  /* an empty optional placeholder, unless an earlier one of its bracket
  ** has an input */
  if (s.empty() && h.gruppe > 0) {
    bool andere = false;
    // Only earlier placeholders of the same group and depth count. If the first of two is filled,
    // an empty second one goes on to the normal checks; if both are empty, both are accepted.
    for (int i = 0; i < nr; ++i) {
      const Platzhalter& g = v.platz[static_cast<size_t>(i)];
      if (g.gruppe == h.gruppe && g.tiefe == h.tiefe && !zshell::ohne_blanks(g.eingabe).empty()) andere = true;
    }
    if (!andere) return ja();
  }
  if (h.name == "<INDEXDATEI-NAME>") {
    std::string n = s;
    if (n.empty()) {
      if (zshell::dateien_auswahl(1, 4, 20, "") != 1) return nein();
      n = gross(zshell::ohne_blanks(zshell::text(zshell::feldvariablen(kDlib)[1])));
    }
    if (const int p = falsches_zeichen(n, "")) return nein("", p);
    if (!beschreibung(n, "#TYP")) return nein("Datei-Beschreibung nicht vorhanden");
    ein = n;
    e.anweisungsdatei = n;
    return ja();
  }
  if (h.name == OEM("<SCHLÜSSEL-NUMMER>")) {
    return schluessel_da(e.anweisungsdatei, s) ? ja() : nein(OEM("Schlüssel nicht vorhanden"));
  }
  if (h.name == "<MARKIER-FELD>") {
    // The "$" is part of the field name in the description, so the lookup keeps it.
    if (s.empty() || s.back() != '$') return nein(OEM("Feldname muß mit $ enden."));
    return beschreibung(e.anweisungsdatei, s) ? ja() : nein("Dateifeld existiert nicht");
  }
  const std::string& t = h.typ;
  if (t.find('|') != std::string::npos) {
    std::string compiler_meldung;
    size_t von = 0;
    for (;;) {
      const size_t bis = t.find('|', von);
      const std::string alt = t.substr(von, bis == std::string::npos ? std::string::npos : bis - von);
      bool ende = false;
      // Each alternative works on a copy, so a failed attempt cannot change the input. The first
      // one that accepts wins, which makes the order within the type significant.
      std::string versuch = ein;
      Ergebnis r = alternative(alt, versuch, anweisung, v, compiler_meldung, ende);
      if (r.ok) {
        ein = versuch;
        return r;
      }
      if (ende) return r;
      if (bis == std::string::npos) break;
      von = bis + 1;
    }
    // A compiler message says more than the general text and is preferred, but its column is not
    // passed on.
    return nein(compiler_meldung.empty() ? OEM("Unzulässige Eingabe") : compiler_meldung);
  }
  if (t == "<STRING-AUSDRUCK>" || t == "<NUM-AUSDRUCK>") {
    if (s.empty()) return nein();
    return compiler(t == "<STRING-AUSDRUCK>" ? 1 : 2, s);
  }
  if (t == "<ZAHL>") return !s.empty() && s.find(' ') == std::string::npos ? ja() : nein();
  if (t == "<STRING-VARIABLE>") return variable(s, true);
  if (t == "<NUM-VARIABLE>") return variable(s, false);
  if (t == "<NUM-VARIABLE>%") {
    if (s.empty() || s.back() != '%') return nein(OEM("Name muß mit % enden"));
    return variable(s.substr(0, s.size() - 1), false);
  }
  if (t == "\"<ZEICHENKETTE>\"") {
    const bool gut = s.size() > 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1;
    return gut ? ja() : nein(OEM("Unzulässige Eingabe"));
  }
  if (t == "\"<EINZEL-ZEICHEN>\"") {
    // Taken from the input as typed, not from the upper-case copy.
    const std::string r = ohne_blanks_hinten(ein);
    return r.size() == 3 && r[0] == '"' && r[2] == '"' && r[1] != '"' ? ja() : nein(OEM("Unzulässige Eingabe"));
  }
  if (t == "<NAME>$") {
    if (s.empty() || s.back() != '$') return nein(OEM("Name muß mit $ enden"));
    const std::string n = s.substr(0, s.size() - 1);
    if (n.empty()) return nein(OEM("Unzulässiger Name"));
    if (const int p = falsches_zeichen(n, "_")) return nein(OEM("Unzulässiges Zeichen in Name"), p);
    return ja();
  }
  if (t == "<NAME>") {
    if (s.empty()) return nein();
    if (const int p = falsches_zeichen(s, "_")) return nein(OEM("Unzulässiges Zeichen in Name"), p);
    return ja();
  }
  if (t == "<MACRO-NAME>") {
    if (const int p = falsches_zeichen(s, ".")) return nein(OEM("Unzulässiges Zeichen in Macroname"), p);
    // Column 33 is the first character beyond the limit. Program descriptions and cross reference
    // records hold macro names in fields of 32 characters.
    if (s.size() > 32) return nein("Macroname hat mehr als 32 Zeichen", 33);
    return ja();
  }
  if (t == "<INDEXDATEI-NAME>.<FELDNAME>" || t == "<INDEXDATEI-STRING-VARIABLE>") {
    if (s.find('.') == std::string::npos) return nein(OEM("Unzulässige Eingabe"));
    if (!datei_feld(s)) return nein("Indexdatei oder Feldname nicht vorhanden");
    if (t == "<INDEXDATEI-STRING-VARIABLE>" && s.back() != '$') return nein(OEM("Name muß mit $ enden"));
    return ja();
  }
  // A type not handled above is accepted without a check, whereas an unknown alternative is
  // refused.
  return ja();
}

}  // namespace

// nr counts from 0 and must be a valid index into v.platz. Returns 1 or 0 and always sets meldung
// and spalte; a refusal may come with an empty message, so callers must go by the return value.
int platzhalter_pruefen(const Vorlage& v, int nr, const std::string& anweisung, std::string& eingabe,
                        std::string& meldung, int& spalte) {
  const Ergebnis r = pruefen(v, nr, anweisung, eingabe);
  meldung = r.meldung;
  spalte = r.spalte;
  return r.ok ? 1 : 0;
}

}  // namespace zedit
