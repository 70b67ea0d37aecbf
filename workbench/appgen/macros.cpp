/*
** The macros of a generated master-data program, filled from templates.
**
** Every macro has one template (workbench/appgen/vorlagen/<name>.txt,
** compiled into the area), written as the macro's text with placeholders:
**   <m> <file> <k> <k+1> <keynr> <sub> <n> <lfd> <dp> <r> <pre> <top>
**   <bottom-top> <title>            values of the generation
**   {SAVE} {SAVE-} {ON.READ} ...    a generated macro's name: 32 characters,
**                                   or with "-" its trailing blanks removed
**   {indent F+n} {indent S+n}       blanks: the length of <file> (<sub>) + n
**   {pad n}                         the text before it padded to n
**   [condition] at the start        the line only when the condition holds
**                                   (the bracket and one blank are no part
**                                   of it; a condition alone: an empty line)
**   [+ group]                       the lines of a group built here
** Lines of a template that begin with "##" are comments of the template.
** Templates are UTF-8 and become code page 850 when they are read.
**
** Texts from the developer (headings, the window title) go through
** literal(); a subordinate field missing in its description stops the
** building with the message of the description layer's error box.
*/
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "generator_vorlagen.h"
#include "platform/kernel.h"
#include "workbench/appgen/generator.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/shell/frame.h"

namespace zappgen {

namespace {

using zshell::ohne_blanks_hinten;

/* The template of a macro as code page 850 lines. */
std::vector<std::string> vorlage(const std::string& name) {
  // The text is converted before it is split, so from here on one byte is one character, and the
  // widths that are counted later match columns of the generated program.
  for (const Generatorvorlage& v : kGeneratorvorlagen) {
    if (name != v.name) continue;
    const std::string text = win::utf8_to_oem(std::string_view(reinterpret_cast<const char*>(v.data), v.size));
    std::vector<std::string> zeilen;
    size_t a = 0;
    while (a < text.size()) {
      // The last line may lack its line feed. A line feed at the very end adds no empty line,
      // because the loop stops once a reaches the size of the text.
      size_t b = text.find('\n', a);
      if (b == std::string::npos) b = text.size();
      std::string z = text.substr(a, b - a);
      if (!z.empty() && z.back() == '\r') z.pop_back();
      // Empty lines are kept, since they become empty lines of the macro. Lines starting with "##"
      // are dropped here, before conditions or placeholders are looked at.
      if (z.rfind("##", 0) != 0) zeilen.push_back(z);
      a = b + 1;
    }
    return zeilen;
  }
  // This is a logic_error and not a Fehlt, so macros_bilden does not catch it: a wrong template
  // name in kFolge passes through to the caller instead of showing an error box.
  throw std::logic_error("template missing: " + name);
}

/* A subordinate field that its description lacks. */
struct Fehlt {
  // The finished message text. macros_bilden shows it in the error box and also hands it to its
  // caller.
  std::string meldung;
};

// Holds what is derived once from the generation's data, and fills templates from it. The
// constructor sets all members and the filling methods are const, so one object serves the whole
// sequence of macros and their order cannot influence the values.
struct Fueller {
  // p and w are references, and ks and ku point into the descriptions inside p, so the
  // Programmlage and its wahl must outlive this object.
  const Programmlage& p;
  const Stammdatenwahl& w;
  std::string m, datei, sub, dp;
  std::vector<std::string> felder, ueberschriften; /* subordinate fields and headings */
  // Counted from 1 within felder. It stays 0 when the last key field of the subordinate file is
  // not among the listed fields.
  int r = 0;                                      /* running-number column */
  std::string pre, lfd;
  const zdesc::KeyDesc* ks = nullptr;
  const zdesc::KeyDesc* ku = nullptr;

  explicit Fueller(const Programmlage& lage) : p(lage), w(*lage.wahl) {
    m = std::to_string(p.maske);
    datei = p.datei;
    sub = ohne_blanks_hinten(w.unterdatei);
    // One character at most is taken over, and a comma stands in for an empty setting.
    dp = p.dezimalpunkt.empty() ? "," : p.dezimalpunkt.substr(0, 1);
    if (!p.beschreibung.keys.empty()) ks = &p.beschreibung.keys[0];
    if (!p.unterbeschreibung.keys.empty()) ku = &p.unterbeschreibung.keys[0];
    // For the other kinds the field lists, lfd and pre stay empty and r stays 0. The positions
    // groups rely on the lists, so they belong in templates for kind 3.
    if (w.art != "3") return;
    felder = liste_teilen(w.unterfelder);
    ueberschriften = liste_teilen(w.unterueberschriften);
    if (ku) {
      int letzte = 0;
      // A key has nine slots and 0 marks an unused one. The last used slot gives the running
      // number: parts 1, 2, 0, ... make field 2 the lfd. Without such a field lfd stays empty.
      for (int i = 0; i < 9; ++i) {
        if (ku->parts[i] != 0) letzte = ku->parts[i];
      }
      if (const zdesc::FieldDesc* f = feld_nummer(p.unterbeschreibung, letzte)) lfd = ohne_blanks_hinten(f->name);
    }
    for (size_t i = 0; i < felder.size(); ++i) {
      // The test for an empty lfd keeps an empty list entry from being taken for the running
      // number.
      if (felder[i] == lfd && !lfd.empty()) r = static_cast<int>(i) + 1;
    }
    if (r == 0) pre = "\"\"";
    // pre is the generated expression for the empty columns before the running number. With r = 3
    // it is ";;" in quotes followed by a plus sign, with r = 1 it is nothing at all, and with r =
    // 0 it is a complete empty string without a plus sign.
    if (r > 1) pre = "\"" + std::string(static_cast<size_t>(r - 1), ';') + "\" + ";
  }

  static const zdesc::FieldDesc* nach_name(const zdesc::FileDescription& d, const std::string& name) {
    // Stored names may have trailing blanks, which are removed for the comparison. Upper and lower
    // case must agree.
    for (const zdesc::FieldDesc& f : d.fields) {
      if (ohne_blanks_hinten(f.name) == name) return &f;
    }
    return nullptr;
  }
  std::string name(const zdesc::FileDescription& d, int nr) const {
    const zdesc::FieldDesc* f = feld_nummer(d, nr);
    if (f == nullptr) {
      // When the description has no file name of its own, its address decides whether the message
      // names the main or the subordinate file. Callers must therefore pass the description inside
      // p, not a copy.
      throw Fehlt{"Datei-Beschreibung " + ohne_blanks_hinten(d.file.empty() ? (&d == &p.beschreibung ? datei : sub)
                                                                            : d.file) +
                  " ist fehlerhaft."};
    }
    return ohne_blanks_hinten(f->name);
  }
  /* A subordinate field of the lists (n: which list, for the message). */
  const zdesc::FieldDesc& unterfeld(const std::string& g, int n) const {
    // The callers number themselves in n: 1 for the headings, 2 for the value lines, 3 for H1 and
    // H2, 4 for the field assignments. The number appears in the message as Feldname1 to
    // Feldname4.
    const zdesc::FieldDesc* f = nach_name(p.unterbeschreibung, g);
    if (f == nullptr) {
      throw Fehlt{"Fehler 1051 0 beim Lesen der Dateibeschreibung " + sub + ": Feldname" + std::to_string(n) + "=" +
                  g};
    }
    return *f;
  }
  bool im_unterschluessel(const zdesc::FieldDesc& f) const {
    if (!ku) return false;
    // Key parts are field numbers, so they are compared with the field's sequence and not with its
    // position in felder.
    for (int i = 0; i < 9; ++i) {
      if (ku->parts[i] != 0 && ku->parts[i] == f.sequence) return true;
    }
    return false;
  }

  std::string macro(const std::string& suffix, bool kurz) const {
    // The dot is added here, so templates write {SAVE} for the suffix ".SAVE" of kFolge.
    const std::string n = macroname(p.programm, p.maske, "." + suffix);
    return kurz ? ohne_blanks_hinten(n) : n;
  }

  bool bedingung(const std::string& b) const {
    if (b == "kind 2") return w.art == "2";
    if (b == "kind 3") return w.art == "3";
    if (b == "selection button") return w.auswahl == "J";
    if (b == "clear on new") return w.loeschen_neu == "J";
    if (b == "clear after delete") return w.loeschen_danach == "J";
    if (b == "ask before delete") return w.abfrage_loeschen == "J";
    if (b == "notice") return w.hinweis_geloescht == "J";
    if (b == "from start") return w.auswahl_anfang == "J";
    if (b == "not from start") return w.auswahl_anfang != "J";
    if (b == "no title bar") return w.titelleiste != "J";
    if (b == "r = 0") return r == 0;
    if (b == "r > 0") return r > 0;
    // An unknown condition throws instead of counting as false; otherwise a misspelled one would
    // silently drop its line from the generated macro.
    throw std::logic_error("condition unknown: " + b);
  }

  /* ------------------------------------------------------------ groups */

  void gruppe(const std::string& g, std::vector<std::string>& aus) const {
    if (g == "reset group") {
      for (const std::string& z : {std::string("ON ESC RESET"), std::string("ON EXIT RESET"),
                                   std::string("ON MENUE RESET"), "ON BEGIN_READ(" + datei + ") RESET",
                                   "ON READ(" + datei + ") RESET"})
        aus.push_back(z);
    } else if (g == "key save group" || g == "key restore group") {
      // Saving and restoring share this loop, so that both use the same variable names. A text
      // part in second place gives SICH_2$, a numeric one SICH_2.
      for (size_t i = 0; i < p.schluessel.size(); ++i) {
        /* a text key part is saved in a text variable: its name may lack the "$" */
        const std::string n = ohne_blanks_hinten(p.schluessel[i].name);
        const bool text = n.find('$') != std::string::npos || p.schluessel[i].type == 'A';
        const std::string sich = "SICH_" + std::to_string(i + 1) + (text ? "$" : "");
        aus.push_back(g == "key save group" ? sich + " = " + datei + "." + n : datei + "." + n + " = " + sich);
      }
    } else if (g == "heading lines") {
      ueberschriftzeilen(aus);
    } else if (g == "select lines") {
      selectzeilen(aus);
    } else if (g == "positions deletion") {
      // This goes back into fuellen with another template. That template must not ask for the same
      // group, or the recursion would not end.
      fuellen("positionen_loeschen", aus);
    } else if (g == "key assignment group with value 0") {
      schluesselzuweisung("0", aus);
    } else if (g == "key assignment group with an empty value") {
      schluesselzuweisung("", aus);
    } else if (g == "loop condition group") {
      schleifenbedingung(false, aus);
    } else if (g == "loop condition group, bounded") {
      schleifenbedingung(true, aus);
    } else if (g == "position heading lines") {
      positionsueberschriften(aus);
    } else if (g == "value lines") {
      wertzeilen(aus);
    } else if (g == "H1 lines" || g == "H2 lines") {
      h_zeilen(g == "H1 lines", aus);
    } else if (g == "field assignment lines") {
      feldzuweisungen(aus);
    } else {
      // Lines of a group go into the macro as they are built. They do not pass through ersetzen,
      // so a placeholder written in one would stay as text.
      throw std::logic_error("group unknown: " + g);
    }
  }

  /* SEL_UEB$: wrapped before 75 characters. */
  void ueberschriftzeilen(std::vector<std::string>& aus) const {
    // Each heading gets a semicolon in front, the first one too: Nr and Name give ";Nr;Name". The
    // eleven blanks of a continuation line put its quote under the quote of the first line.
    std::string z = "SEL_UEB$ = \"";
    for (const std::string& h0 : liste_teilen(w.auswahl_ueberschriften)) {
      // The length is taken after literal(), because that is the text which lands in the line.
      const std::string h = literal(h0);
      if (z.size() + h.size() > 75) {
        aus.push_back(z + "\"+");
        z = std::string(11, ' ') + "\"";
      }
      z += ";" + h;
    }
    aus.push_back(z + "\"");
  }

  /* The SELECT call: wrapped before 70 characters. */
  void selectzeilen(std::vector<std::string>& aus) const {
    std::string z = "H% = SELECT(" + datei + "," + std::to_string(w.auswahl_schluessel) + ",0,\"Auswahl " + datei +
                    "\",SEL_UEB$,2,1,3,";
    // Each field is followed by two commas, and the last pair is cut off again before the bracket
    // closes: fields A and B end the call as A,,B). The wrap is decided before a field is added,
    // so the final line still ends with the pair that is cut.
    for (const std::string& f : liste_teilen(w.auswahl_felder)) {
      if (z.size() + f.size() > 70) {
        aus.push_back(z);
        z = std::string(12, ' ');
      }
      z += f + ",,";
    }
    z.resize(z.size() >= 2 ? z.size() - 2 : 0);
    aus.push_back(z + ")");
  }

  // Assigns the subordinate key slot by slot. A slot that the main key also uses takes the main
  // record's field; a further slot takes wert. If the main key has one part and the subordinate
  // key two, "0" gives two lines.
  void schluesselzuweisung(const std::string& wert, std::vector<std::string>& aus) const {
    if (!ku) throw Fehlt{"Datei-Beschreibung " + sub + " ist fehlerhaft."};
    for (int i = 0; i < 9; ++i) {
      if (ku->parts[i] == 0) continue;
      const std::string links = sub + "." + name(p.unterbeschreibung, ku->parts[i]) + " = ";
      if (ks && ks->parts[i] != 0) {
        aus.push_back(links + datei + "." + name(p.beschreibung, ks->parts[i]));
      } else {
        // With an empty wert the assignments end at the first slot the main key does not fill,
        // leaving that part and those after it untouched.
        if (wert.empty()) return;
        aus.push_back(links + wert);
      }
    }
  }

  // Compares the slots of the main key, so that the loop stays on positions of the current main
  // record. WHILE and AND are padded to the same six characters to keep the conditions aligned.
  void schleifenbedingung(bool begrenzt, std::vector<std::string>& aus) const {
    if (!ku || !ks) throw Fehlt{"Datei-Beschreibung " + sub + " ist fehlerhaft."};
    bool erste = true;
    for (int i = 0; i < 9; ++i) {
      if (ks->parts[i] == 0) continue;
      aus.push_back(std::string(erste ? "WHILE " : "AND   ") + sub + "." + name(p.unterbeschreibung, ku->parts[i]) +
                    " = " + datei + "." + name(p.beschreibung, ks->parts[i]));
      erste = false;
    }
    if (!begrenzt) return;
    for (int i = 0; i < 9; ++i) {
      // The bounded form also limits the parts that the subordinate key has beyond the main key.
      // For mask 7 the limit is T7_MAX%.
      if (ku->parts[i] != 0 && ks->parts[i] == 0) {
        aus.push_back("AND   " + sub + "." + name(p.unterbeschreibung, ku->parts[i]) + " <= T" + m + "_MAX%");
      }
    }
  }

  /* S_UEB$: wrapped after 65 characters. */
  void positionsueberschriften(std::vector<std::string>& aus) const {
    std::string z = "S_UEB$ = \"";
    for (size_t i = 0; i < felder.size(); ++i) {
      // The type in front of a heading is marked by "@" for numeric fields (N and P) and "#" for
      // dates. The field is looked up first, so a missing one stops the building here.
      const zdesc::FieldDesc& f = unterfeld(felder[i], 1);
      // The separator is added before the length test, so after a wrap it ends the old line and
      // the new one starts with the heading. The test does not count the heading still to come,
      // which may carry a line past 65.
      if (i > 0) z += ";";
      if (z.size() > 65) {
        aus.push_back(z + "\"+");
        z = std::string(9, ' ') + "\"";
      }
      if (f.type == 'N' || f.type == 'P') z += "@";
      if (f.type == 'D') z += "#";
      z += literal(i < ueberschriften.size() ? ueberschriften[i] : "");
    }
    aus.push_back(z + "\"");
  }

  void wertzeilen(std::vector<std::string>& aus) const {
    // a is the decimal character and b the other of the two. A dp of "," gives a comma and a
    // point; any other dp gives a point and a comma.
    const std::string a = dp == "," ? "," : ".", b = dp == "," ? "." : ",";
    for (size_t i = 0; i < felder.size(); ++i) {
      const zdesc::FieldDesc& f = unterfeld(felder[i], 2);
      const std::string rr = sub + "." + ohne_blanks_hinten(f.name);
      std::string z = "   ";
      if (f.type == 'N' || f.type == 'P') {
        z += "NOBLANK$(0,STRNUM$(" + rr + ",22," + std::to_string(f.decimals) + ",\"" + a + "\",\"" + b + "\",0,1))";
      } else if (f.type == 'D') {
        z += "STRDATE$(" + rr + ",0)";
      } else {
        z += "NOBLANK$(1," + rr + ")";
      }
      // The last line gets no plus sign, because it ends the expression. The semicolons set the
      // columns that feldzuweisungen later reads back with SUBSTR$, so both must run over felder
      // in the same order.
      if (i + 1 < felder.size()) z += " + \";\" +";
      aus.push_back(z);
    }
  }

  void h_zeilen(bool h1, std::vector<std::string>& aus) const {
    std::string z = h1 ? "H1$ = \"" : "H2$ = \"";
    bool erste = true;
    for (size_t i = 0; i < felder.size(); ++i) {
      const zdesc::FieldDesc& f = unterfeld(felder[i], 3);
      // Key fields are left out, but the numbers in H1$ still count the whole list: of three
      // fields with the first in the key, H1$ is "2;3". H1$ and H2$ skip the same fields and so
      // stay parallel.
      if (im_unterschluessel(f)) continue;
      // The flag is needed instead of i > 0, as the first fields of the list may have been
      // skipped.
      if (!erste) z += ";";
      erste = false;
      if (z.size() > 65) {
        aus.push_back(z + (h1 ? "\" +" : "\"+"));
        z = std::string(6, ' ') + "\"";
      }
      if (h1) {
        z += std::to_string(i + 1);
      } else {
        // Type P is written as N. A P field of length 8 with 2 decimals becomes N,8,2,1.
        z += std::string(1, f.type == 'P' ? 'N' : f.type) + "," + std::to_string(f.length) + "," +
             std::to_string(f.decimals) + ",1";
      }
    }
    aus.push_back(z + "\"");
  }

  void feldzuweisungen(std::vector<std::string>& aus) const {
    for (size_t i = 0; i < felder.size(); ++i) {
      const zdesc::FieldDesc& f = unterfeld(felder[i], 4);
      if (im_unterschluessel(f)) continue;
      // The SUBSTR$ call is left open here and each branch below closes it together with its own
      // brackets: three for VAL and STRVAL$, two for NUMDATE, one for plain text. For mask 7 and
      // the third field it starts as SUBSTR$(T7$(I%),";",3.
      const std::string c = "SUBSTR$(T" + m + "$(I%),\";\"," + std::to_string(i + 1);
      std::string z = std::string(9, ' ') + sub + "." + ohne_blanks_hinten(f.name) + " = ";
      if (f.type == 'N' || f.type == 'P') {
        z += std::string("VAL(STRVAL$(") + (dp == "," ? "1," : "0,") + c + ")))";
      } else if (f.type == 'D') {
        z += "NUMDATE(" + c + "))";
      } else {
        z += c + ")";
      }
      aus.push_back(z);
    }
  }

  /* ------------------------------------------------------------ lines */

  /* The value of a placeholder <name>; false for a text that is none. */
  bool wert(const std::string& name, std::string* aus) const {
    // Names are compared as a whole, so "k" and "k+1" do not get in each other's way. A blank
    // window title becomes one blank.
    const int k = p.schluessel_anzahl;
    const std::string titel = ohne_blanks_hinten(w.fenster_ueberschrift);
    const std::pair<const char*, std::string> werte[] = {
        {"k+1", std::to_string(k + 1)},
        {"k", std::to_string(k)},
        {"m", m},
        {"file", datei},
        {"keynr", std::to_string(w.auswahl_schluessel)},
        {"sub", sub},
        {"n", std::to_string(w.positionen)},
        {"lfd", lfd},
        {"dp", dp},
        {"r", std::to_string(r)},
        {"pre", pre},
        {"top", std::to_string(oben())},
        {"bottom-top", std::to_string(unten() - oben())},
        {"title", titel.empty() ? " " : literal(titel)},
    };
    for (const auto& [n, v] : werte) {
      if (name == n) {
        *aus = v;
        return true;
      }
    }
    return false;
  }

  /* The value of a placeholder {name}: a generated macro's name, blanks. */
  std::string klammer(const std::string& innen, size_t spalte) const {
    // The letter at index 7 selects the file and the number starts at index 9, after the plus
    // sign. With a file name of 5 characters, "indent F+3" gives 8 blanks.
    if (innen.rfind("indent ", 0) == 0) {
      const int basis = static_cast<int>((innen[7] == 'S' ? sub : datei).size());
      return std::string(static_cast<size_t>(basis + std::atoi(innen.c_str() + 9)), ' ');
    }
    // spalte is the length of the line as filled so far, not its length in the template. At 12
    // characters "pad 20" adds 8 blanks; at 20 or more it adds none.
    if (innen.rfind("pad ", 0) == 0) {
      const size_t breite = static_cast<size_t>(std::atoi(innen.c_str() + 4));
      return spalte < breite ? std::string(breite - spalte, ' ') : std::string();
    }
    if (!innen.empty() && innen.back() == '-') return macro(innen.substr(0, innen.size() - 1), true);
    return macro(innen, false);
  }

  /* A template line with its placeholders filled, in one pass from the
  ** left, so that a filled-in text (a heading, say) is never read as a
  ** placeholder itself. */
  std::string ersetzen(const std::string& z) const {
    std::string aus;
    for (size_t i = 0; i < z.size();) {
      const char c = z[i];
      // A "<" that starts no known placeholder is copied alone and the search goes on with the
      // next character. In "A < <k>" the first one stays and <k> is still replaced. A closed pair
      // of braces, in contrast, is always taken as a placeholder.
      const size_t e = c == '<' ? z.find('>', i) : c == '{' ? z.find('}', i) : std::string::npos;
      if (e != std::string::npos) {
        const std::string innen = z.substr(i + 1, e - i - 1);
        std::string v;
        if (c == '{') {
          aus += klammer(innen, aus.size());
          i = e + 1;
          continue;
        }
        if (wert(innen, &v)) {
          aus += v;
          i = e + 1;
          continue;
        }
      }
      aus += c;
      ++i;
    }
    return aus;
  }

  /* The rows of the positions window (".POSITIONEN"). */
  int oben() const {
    // The window starts two rows below the last text row, but is moved up if fewer than 5 rows
    // would remain to its bottom. With a bottom of 21, a last text row of 10 gives 12, and one of
    // 18 gives 16 instead of 20.
    int o = p.letzte_textzeile + 2;
    if (unten() - o < 5) o = unten() - 5;
    return o;
  }
  int unten() const { return p.letzte_zeile - (w.titelleiste == "J" ? 3 : 2); }

  void fuellen(const std::string& name, std::vector<std::string>& aus) const {
    for (std::string z : vorlage(name)) {
      bool gilt = true;
      // Several conditions may stand in a row, and the line is kept if all of them hold. They are
      // removed even after one has failed, so each is still checked for being known. "[+" is left
      // for the group test below.
      while (z.size() > 1 && z[0] == '[' && z[1] != '+') {
        const size_t e = z.find(']');
        if (!bedingung(z.substr(1, e - 1))) gilt = false;
        z.erase(0, e + 1);
        if (!z.empty() && z[0] == ' ') z.erase(0, 1);
      }
      if (!gilt) continue;
      if (z.rfind("[+ ", 0) == 0) {
        gruppe(z.substr(3, z.find(']') - 3), aus);
        continue;
      }
      aus.push_back(ersetzen(z));
    }
  }
};

/* The macros in the order of the emission driver: suffix and template. */
struct Eintrag {
  // Has its leading dot here, and is empty for the macro of the mask itself.
  const char* suffix;
  const char* vorlage;
};
// macros_bilden compares these suffixes as text to leave macros out. Renaming one means changing
// the comparison there as well.
const Eintrag kFolge[] = {
    {"", "maske"},
    {".FENR", "fenr"},
    {".DISABLE", "disable"},
    {".READ", "read"},
    {".WRITE", "write"},
    {".WRITE.1", "write_1"},
    {".DELETE", "delete"},
    {".SAVE", "save"},
    {".ESC", "esc"},
    {".MENUE", "menue"},
    {".EXIT", "exit"},
    {".ENDPROG", "endprog"},
    {".SELECT", "select"},
    {".CLEAR", "clear"},
    {".ON.READ", "on_read"},
    {".ON.BEGIN.READ", "on_begin_read"},
    {".POSITIONEN", "positionen"},
    {".LESEN", "lesen"},
    {".ON.SELA.RETURN", "on_sela_return"},
    {".ON.SELA.INS", "on_sela_ins"},
    {".ON.SELA.DEL", "on_sela_del"},
    {".WRITE.2", "write_2"},
};

}  // namespace

std::vector<Macro> macros_bilden(const Programmlage& p, std::string* fehler) {
  const Stammdatenwahl& w = *p.wahl;
  // p.wahl has been dereferenced just above and must not be null.
  const Fueller f(p);
  std::vector<Macro> macros;
  try {
    for (const Eintrag& e : kFolge) {
      const std::string s = e.suffix;
      // Macros that the chosen options do not need are left out before their template is read.
      // ".CLEAR" is built as soon as either of its two occasions is chosen.
      if (s == ".WRITE.1" && w.art != "2") continue;
      if (s == ".SELECT" && w.auswahl != "J") continue;
      if (s == ".CLEAR" && w.loeschen_neu != "J" && w.loeschen_danach != "J") continue;
      if ((s == ".POSITIONEN" || s == ".LESEN" || s.rfind(".ON.SELA", 0) == 0 || s == ".WRITE.2") && w.art != "3")
        continue;
      Macro m;
      m.suffix = s;
      f.fuellen(e.vorlage, m.zeilen);
      // Wrapping comes after filling, since the lengths are not known before.
      m.zeilen = zeilen_umbrechen(m.zeilen);
      macros.push_back(std::move(m));
    }
  } catch (const Fehlt& fehlt) {
    // The macros built so far are discarded with the empty result, so the caller never gets a
    // partial set.
    zdesc::hooks.error_box(fehlt.meldung.c_str());
    if (fehler) *fehler = fehlt.meldung;
    return {};
  }
  return macros;
}

}  // namespace zappgen
