/*
** The text formatter of the full-screen macro editor ("Text formatieren",
** Shift+F7): every line gets the indentation of its block depth, block
** keywords that share a line with other statements go to lines of their
** own, lines longer than 80 columns are wrapped, and everything outside
** string literals and comments becomes upper case.
**
** The formatter reads the text line by line and keeps, for the line being
** worked on, its rest (`text`) and an analysis copy of the same length in
** which literals and comments are blanked and letters upper case; keywords
** are looked for only in the copy, as whole words. A statement sequence
** runs until a closing keyword or the end of the text; each block routine
** (IF, WHILE, FOR, CASE) runs the sequences of its parts and checks the
** keyword that closes it. The text is replaced only when the whole macro
** could be analysed and at most 1000 lines come out.
*/
#include <algorithm>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/macroedit/kern.h"
#include "zolm.h"

namespace zedit {

namespace {

constexpr size_t kKeinWort = std::string::npos;

struct Formatierer {
  std::vector<std::string>* aus = nullptr;
  bool ueberlauf = false;
  int einzug = 0;   /* blanks before every emitted line */
  int aenderung = 0; /* added to the indentation after the next emitted line */
  int quelle = 0;   /* slot of the next source line */
  int gelesen = 0;  /* source lines read */
  std::string text, analyse;

  /* ------------------------------------------------------------ words */

  static bool wortzeichen(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '%';
  }

  /* wort_position: the first whole-word occurrence of w in the analysis
  ** copy at or after `ab`, or kKeinWort. */
  size_t wort_position(const std::string& w, size_t ab) const {
    for (size_t p = analyse.find(w, ab); p != std::string::npos; p = analyse.find(w, p + 1)) {
      const bool vorn =
          p == 0 || (!wortzeichen(analyse[p - 1]) && analyse[p - 1] != '.' && analyse[p - 1] != '#');
      const size_t e = p + w.size();
      const bool hinten =
          e >= analyse.size() || (!wortzeichen(analyse[e]) && analyse[e] != ':' && analyse[e] != '.');
      if (vorn && hinten) return p;
    }
    return kKeinWort;
  }

  /* ------------------------------------------------------------ lines */

  /* formatzeile_vorbereiten: the analysis copy of `text`, and `text`
  ** upper-cased where the copy is not blank. */
  void vorbereiten() {
    analyse = text;
    bool literal = false;
    for (size_t i = 0; i < analyse.size(); ++i) {
      char& c = analyse[i];
      if (literal) {
        if (c == '"') literal = false;
        c = ' ';
        continue;
      }
      if (c == '"') {
        literal = true;
        c = ' ';
        continue;
      }
      if (c == '/' && i + 1 < analyse.size() && analyse[i + 1] == '*') {
        std::fill(analyse.begin() + static_cast<long>(i), analyse.end(), ' ');
        break;
      }
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      else if (c == '\x84') c = '\x8e';
      else if (c == '\x94') c = '\x99';
      else if (c == '\x81') c = '\x9a';
      if (c != ' ') text[i] = c;
    }
  }

  /* formatzeile_lesen: the next source line without its leading blanks;
  ** false at the end of the text. */
  bool lesen() {
    if (quelle == 0) return false;
    std::string s = zedit::text(quelle);
    quelle = naechste(quelle);
    ++gelesen;
    const size_t a = s.find_first_not_of(' ');
    text = a == std::string::npos ? std::string() : s.substr(a);
    vorbereiten();
    return true;
  }

  /* The rest of the current text from position p, its leading blanks
  ** dropped. */
  void rest_ab(size_t p) {
    if (p >= text.size()) {
      text.clear();
      analyse.clear();
      return;
    }
    const size_t a = text.find_first_not_of(' ', p);
    if (a == std::string::npos) {
      text.clear();
      analyse.clear();
      return;
    }
    text = text.substr(a);
    analyse = analyse.substr(a);
  }

  bool leer() const { return text.find_first_not_of(' ') == std::string::npos; }

  /* umbruchstelle: where a line longer than 80 characters breaks: the
  ** last position at column 80 or before, after the indentation `vorn`,
  ** outside a string literal (quotes counted from the end), that holds a
  ** blank, a double quote (the literal's opening one), "+", "-" or "=";
  ** 0 when there is none. */
  static size_t umbruchstelle(const std::string& z, size_t vorn) {
    bool literal = false;
    for (size_t p = z.size(); p-- > 0;) {
      const char c = z[p];
      if (c == '"') {
        if (literal && p < kBreite && p > vorn) return p;
        literal = !literal;
        continue;
      }
      if (!literal && p < kBreite && p > vorn && (c == ' ' || c == '+' || c == '-' || c == '=')) return p;
    }
    return 0;
  }

  /* formatzeile_ausgeben: the indentation and the text as the next line;
  ** then the pending change goes to the indentation. A line longer than
  ** 80 characters is wrapped, its rest emitted as a further line. */
  void ausgeben(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    std::string z = std::string(static_cast<size_t>(std::max(0, einzug)), ' ') + t;
    size_t vorn = static_cast<size_t>(std::max(0, einzug));
    std::string rest;
    while (z.size() > kBreite) {
      const size_t p = umbruchstelle(z, vorn);
      if (p > 0) {
        rest = z.substr(p);
        z.resize(p);
        break;
      }
      if (vorn > 0 && z[0] == ' ') {
        z.erase(0, 1);
        --vorn;
        continue;
      }
      rest = z.substr(kBreite);
      z.resize(kBreite);
      break;
    }
    if (aus->size() >= static_cast<size_t>(zdesc::kLineTableSize)) {
      ueberlauf = true;
    } else {
      aus->push_back(z);
    }
    einzug += aenderung;
    aenderung = 0;
    if (!rest.empty() && !ueberlauf) ausgeben(rest);
  }

  /* The text before position p as a line of its own, when there is any;
  ** the text then starts at p. */
  void davor_ausgeben(size_t p) {
    const std::string vor = text.substr(0, p);
    if (vor.find_first_not_of(' ') != std::string::npos) ausgeben(vor);
    text = text.substr(p);
    analyse = analyse.substr(p);
  }

  /* ------------------------------------------------------------ statement sequence */

  /* anweisungsfolge: statements from `ab` until a closing keyword (its
  ** number 1..7, the current text holding it), the end of the text (0), or
  ** an error (-1). */
  int anweisungsfolge(size_t ab) {
    static const char* const schluss[8] = {"", "ELSE", "ENDIF", "ENDDO", "ENDCASE", "ENDLOOP", "OF", "OFREST"};
    static const char* const oeffnen[4] = {"IF", "WHILE", "FOR", "CASE"};
    for (;;) {
      /* 1. a closing keyword before the first opening one */
      size_t erstes_oeffnen = kKeinWort;
      for (const char* o : oeffnen) erstes_oeffnen = std::min(erstes_oeffnen, wort_position(o, ab));
      int nr = 0;
      size_t bei = kKeinWort;
      for (int i = 1; i <= 7; ++i) {
        const size_t p = wort_position(schluss[i], ab);
        if (p < bei && p < erstes_oeffnen) {
          bei = p;
          nr = i;
        }
      }
      if (nr != 0) return nr;
      /* 2. an opening keyword: the first of the list that occurs */
      int block = -1;
      size_t p = kKeinWort;
      for (int i = 0; i < 4 && block < 0; ++i) {
        p = wort_position(oeffnen[i], ab);
        if (p != kKeinWort) block = i;
      }
      if (block >= 0) {
        const int breite = block == 0 ? dauer().einzug_if : block == 1 ? dauer().einzug_while : dauer().einzug_for;
        if (static_cast<int>(p - ab) > breite) davor_ausgeben(p);
        const int r = block == 0 ? if_block() : block == 1 ? while_block() : block == 2 ? for_block() : case_block();
        if (r < 0) return -1;
        if (!leer()) {
          ab = 0;
          continue;
        }
      } else {
        /* 3. no keyword: the line as it is */
        ausgeben(text);
      }
      /* 4. */
      if (!lesen()) return 0;
      ab = 0;
    }
  }

  /* The part after THEN, ELSE or DO: the keyword alone on its line with a
  ** narrow width, else its line stays at the block's indentation and the
  ** next lines move right; an empty rest reads the next line. The scan
  ** start of the part's statements, or kKeinWort at the end of the text. */
  size_t teil_beginnen(const std::string& wort, int breite, int schmal) {
    if (breite <= schmal) {
      ausgeben(wort);
      rest_ab(wort.size());
      einzug += breite;
      if (leer() && !lesen()) return kKeinWort;
      return 0;
    }
    aenderung += breite;
    if (text.size() <= wort.size() || text.find_first_not_of(' ', wort.size()) == std::string::npos) {
      /* the keyword alone: its line, then the next */
      ausgeben(text);
      if (!lesen()) return kKeinWort;
      return 0;
    }
    return wort.size();
  }

  /* The keyword at the start of the text closes a part: the indentation
  ** goes back at once; elsewhere the text before it is its own line and
  ** the decrease follows that line. */
  void teil_schliessen(size_t p, int breite) {
    if (text.find_first_not_of(' ') == p) {
      einzug -= breite;
      text = text.substr(p);
      analyse = analyse.substr(p);
    } else {
      aenderung -= breite;
      davor_ausgeben(p);
    }
  }

  /* IF, WHILE: condition up to THEN or DO, the parts, the closing word. */
  int bedingter_block(const char* dann, int breite, int schmal, bool mit_else, int ende_nr, const char* ende) {
    /* 1. the condition goes on until THEN */
    size_t p;
    while ((p = wort_position(dann, 0)) == kKeinWort) {
      ausgeben(text);
      if (!lesen()) return -1;
    }
    /* 2. */
    if (p > 0) davor_ausgeben(p);
    size_t ab = teil_beginnen(dann, breite, schmal);
    if (ab == kKeinWort) return -1;
    int r = anweisungsfolge(ab);
    if (mit_else && r == 1) {
      teil_schliessen(wort_position("ELSE", 0), breite);
      ab = teil_beginnen("ELSE", breite, schmal);
      if (ab == kKeinWort) return -1;
      r = anweisungsfolge(ab);
    }
    if (r != ende_nr) return -1;
    teil_schliessen(wort_position(ende, 0), breite);
    ausgeben(ende);
    rest_ab(std::string(ende).size());
    return 0;
  }

  int if_block() { return bedingter_block("THEN", dauer().einzug_if, 4, true, 2, "ENDIF"); }
  int while_block() { return bedingter_block("DO", dauer().einzug_while, 2, false, 3, "ENDDO"); }

  int for_block() {
    const int breite = dauer().einzug_for;
    aenderung += breite;
    const int r = anweisungsfolge(wort_position("FOR", 0) + 4);
    if (r != 5) return -1;
    teil_schliessen(wort_position("ENDLOOP", 0), breite);
    ausgeben("ENDLOOP");
    rest_ab(7);
    return 0;
  }

  int case_block() {
    const int breite = dauer().einzug_case;
    const int einzug0 = einzug, aenderung0 = aenderung;
    int r = anweisungsfolge(wort_position("CASE", 0) + 5);
    for (;;) {
      einzug = einzug0;
      aenderung = aenderung0;
      if (r == 4) {
        const size_t p = wort_position("ENDCASE", 0);
        davor_ausgeben(p);
        ausgeben("ENDCASE");
        rest_ab(7);
        return 0;
      }
      if (r != 6 && r != 7) return -1;
      const char* wort = r == 6 ? "OF" : "OFREST";
      davor_ausgeben(wort_position(wort, 0));
      aenderung += breite;
      r = anweisungsfolge(std::string(wort).size());
    }
  }
};

}  // namespace

int text_formatieren(int erste, std::vector<std::string>& aus, bool& ueberlauf) {
  Formatierer f;
  f.aus = &aus;
  f.quelle = erste;
  if (!f.lesen()) return 1;
  const int r = f.anweisungsfolge(0);
  ueberlauf = f.ueberlauf;
  if (r == 0) return 1;
  return r < 0 ? -1 : -2;
}

int einzug_setzen(int wenn, int solange, int fuer, int fall) {
  Dauer& d = dauer();
  d.einzug_if = wenn;
  d.einzug_while = solange;
  d.einzug_for = fuer;
  d.einzug_case = fall;
  return 1;
}

void formatieren_befehl() {
  Zustand& z = ed();
  auswahl() = Auswahl{};
  caller_macro(19);
  editor_tastenleiste();
  stile_aus();
  if (auswahl().code == 0) return;
  std::vector<std::string> aus;
  bool ueberlauf = false;
  const int r = text_formatieren(erste(), aus, ueberlauf);
  if (r < 0) {
    __errmes(OEM("Syntaxfehler. Formatierung nicht möglich. Starten Sie den Macrocompiler zur Überprüfung der Syntax."));
  } else if (ueberlauf) {
    __errmes(OEM("Formatierung nicht möglich, da mehr als 1000 Zeilen benötigt werden."));
  }
  if (r < 0 || ueberlauf || aus.empty()) {
    stile_aus();
    editor_tastenleiste();
    return;
  }
  zdesc::LineTable& t = *z.t;
  for (int i = 0; i <= zdesc::kLineTableSize; ++i) t.next[i] = t.prev[i] = 0;
  for (int i = t.count; i > static_cast<int>(aus.size()); --i) t.line[i].clear();
  t.count = static_cast<int>(aus.size());
  for (int i = 1; i <= t.count; ++i) {
    std::string s = aus[static_cast<size_t>(i - 1)];
    s.resize(kBreite, ' ');
    t.line[i] = s;
    t.prev[i] = i - 1;
    t.next[i - 1] = i;
  }
  z.letzte = t.count;
  z.akt = 1;
  z.zeile = 2;
  z.markieren = false;
  z.mark_anf = z.mark_end = 0;
  z.zeile_geaendert = false;
  z.spalte = std::min(z.spalte, kBreite);
  ab_reihe_zeichnen(2);
  z.geaendert = true;
}

}  // namespace zedit
