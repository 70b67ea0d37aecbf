/*
** The expression translator: a macro expression becomes the text of a C or
** Java expression.
**
** A macro expression is a string expression (string operands joined by
** "+") or a numeric one (numeric operands joined by "+", "-", "*", "/",
** with unary minus and parentheses). Nothing is evaluated or reordered:
** operators and parentheses are copied in source order, so the target's
** precedence applies. What is rewritten are the operands:
**
**   number        as written (leading zeros blanked by the scanner)
**   literal       C __konst("..."), Java zolm.getString("...") when it
**                 holds a letter
**   string var    C a copy __left(h_n,(long)(h_n->len)), so that the
**                 run time's assignment never reads a text it is writing
**   numeric var   h_n; file fields and mask variables through their
**                 digit texts (__dnks, atol, atof)
**   array element h_n[(int)(index)]..., with the bounds check __prf
**   function      by the built-in function translator or the user
**                 function call, whose arguments are translated one level
**                 deeper (teilausdruck_uebersetzen)
**
** A C concatenation becomes one call __plus(a,b,...,CHNULL); Java keeps
** its chain of "+". Parentheses that enclose a whole concatenation are
** dropped around the call.
**
** Each level keeps its text, type, number class, open parentheses and
** concatenation mark (state.h). The operator loop is iterative: an operator
** reads its right operand and the loop goes on, so a long expression does
** not deepen the stack.
**
** Beyond the letter of the language's rules, so that the C is right:
**   - a unary minus after a minus is written " -" ("A - -2" is not the
**     decrement "--2");
**   - PRTAB$ and PRLEN are read with their index like ZOLM_FILENAME$ (they
**     are arrays of the run time);
**   - in a condition's operand, the ")" that close the condition's own "("
**     are found by counting outside string literals, so a concatenation
**     with parentheses of its own still becomes one __plus call;
**   - an argument in its own parentheses gets its ")" after the __plus call
**     that its concatenation became, and "->p" only for a string;
**   - in C a whole-number literal multiplied by a whole-number literal is
**     cast to long ("24*60*60*1000*365" would overflow an int).
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

bool ganze_zahl(const std::string& w) {
  return !w.empty() && w.find_first_not_of(" 0123456789") == std::string::npos;
}

/* The level's text ends with a whole-number literal: digits that no name,
** decimal point or other digit run stands in front of. */
bool endet_mit_ganzzahl(const std::string& t) {
  size_t i = t.size();
  while (i > 0 && t[i - 1] >= '0' && t[i - 1] <= '9') --i;
  if (i == t.size()) return false;
  return i == 0 || !(ist_buchstabe(t[i - 1]) || t[i - 1] == '_' || t[i - 1] == '.');
}

/* The first operand decides the level's type; an operand of the other
** type is error 107, and the translation goes on. */
void typ_pruefen(Uebersetzung& u, int typ) {
  int& t = u.ebenen_typ[u.ebene];
  if (t == 0) {
    t = typ;
  } else if (t != typ) {
    compiler_fehler(u, 107);
  }
}

/* The text without the parentheses that enclose it as a whole: its
** leading "(" as far as ")" at its end close them. A string level can hold
** no other parentheses there ("(" after "+" is 208, "+" after ")" 209). */
std::string_view umschliessende_klammern_weg(std::string_view s) {
  size_t k = 0;
  while (k < s.size() && s[k] == '(') ++k;
  size_t ende = s.size(), weg = 0;
  while (weg < k && ende > 0 && s[ende - 1] == ')') {
    --ende;
    ++weg;
  }
  return s.substr(weg, ende - weg);
}

}  // namespace

size_t fremde_klammer(const std::string& s) {
  int tiefe = 0;
  bool literal = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (literal) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        literal = false;
      }
    } else if (c == '"') {
      literal = true;
    } else if (c == '(') {
      ++tiefe;
    } else if (c == ')' && --tiefe < 0) {
      return i;
    }
  }
  return s.size();
}

namespace {

/* Level 0 of a C concatenation as one __plus call. In a condition (mode
** 1) the ")" that close the condition's own "(" stand behind the call. */
void plus_aufbauen(Uebersetzung& u, int modus) {
  std::string& t = u.ebenen_text[0];
  const size_t j = modus == 1 ? fremde_klammer(t) : t.size();
  /* built in the work text, which then changes places with the level's:
  ** both keep their memory for the next expression */
  std::string& neu = u.verkettungstext;
  neu.clear();
  ziel(u).verkettung(neu, umschliessende_klammern_weg(std::string_view(t).substr(0, j)));
  neu.append(t, j, std::string::npos);
  t.swap(neu);
  u.hilf_frei_ruecksetzen = true;
}

/* Whether the field resolved last is the one whose texts u holds now:
** then its number text, once made, serves every later use. */
bool feldbezug_gilt(const Uebersetzung& u) {
  const Feldbezug* b = u.feldbezug;
  return b && b->operand_text == u.operand_text && b->laenge_text == u.feld_laenge_text &&
         b->nachkomma_text == u.feld_nachkomma_text && b->datei_objekt == u.datei_objekt &&
         b->index_text == u.feld_index_text;
}

int dateifeld_operand(Uebersetzung& u) {
  if (u.wortart == kStringvariable) return ausgabe_anhaengen(u, u.operand_text);
  if (!feldbezug_gilt(u)) return ausgabe_anhaengen(u, ziel(u).dateifeld_zahl(u));
  std::string& zahl = u.feldbezug->zahl_text;
  if (zahl.empty()) zahl = ziel(u).dateifeld_zahl(u);
  return ausgabe_anhaengen(u, zahl);
}

int maskenfeld_operand(Uebersetzung& u) {
  if (u.wortart == kStringvariable) {
    return ausgabe_anhaengen(u, u.wort_index == 3 ? ziel(u).maskentext(u.operand_text) : u.operand_text);
  }
  return ausgabe_anhaengen(u, ziel(u).zifferntext(u.operand_text, std::atoi(u.feld_nachkomma_text.c_str()),
                                                std::atoi(u.feld_laenge_text.c_str()), 9));
}

/* Appends the text of a helper variable as an operand: itself, or for a
** C string variable in a plain expression a temporary copy. */
inline void kopierregel(Uebersetzung& u, bool index) {
  const bool zahl = u.hv.art == 2 || u.hv.art == 3;
  const bool lokal = beginnt_mit(u.operand_text, "hh_");
  std::string& aus = u.ebenen_text[u.ebene];
  if (zahl || lokal || index || u.dll_argumente || (u.funktionsargument_ebene != 0 && u.funktionsargument_ebene == u.ebene)) {
    aus += u.operand_text;
    return;
  }
  if (ziel(u).textkopie(aus, u.operand_text)) u.hilf_frei_ruecksetzen = true;
}

/* Registers or finds the helper variable wort; false on a full table. */
bool hilfsvariable_holen(Uebersetzung& u, bool index) {
  hv_anfrage_neu(u);
  u.hv.art = u.wortart == kStringvariable ? 1 : u.wort_integer ? 3 : 2;
  u.hv.feld = index ? 0 : -1;
  u.hv.global_zuerst = u.dll_argumente && u.ebene == 1 && !index;
  if (gen::hvar_nummer(u.wort, u.hv, u.g) < 0) return false;
  u.operand_text = u.hv.c_name;
  return true;
}

bool ganzes_feld_erlaubt(Uebersetzung& u) { return u.dll_argumente && u.ebene == 1; }

/* An indexed system variable: its element "[(int)(index)]". Without its
** index the variable is reported and the expression goes on after it
** (stepping over whatever stands there would read it as an index). */
int systemtabelle_element(Uebersetzung& u) {
  if (u.zeichen != '(') {
    u.fehlerspalte = u.spalte - 1;
    compiler_fehler(u, 143);
    return 1;
  }
  ++u.spalte;
  ausgabe_anhaengen(u, "[(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  ausgabe_anhaengen(u, ")]");
  return klammer_zu_erwarten(u) < 0 ? -1 : 1;
}

/* A name: user function, system variable or helper variable (with its
** array element). Results as operand_lesen. */
int name_operand(Uebersetzung& u) {
  if (beginnt_mit(u.wort, "FN")) return funktion_aufrufen(u) == 1 ? 1 : -1;
  int konstant = -1;
  if (u.wort_mit_klammer) {
    u.wort_mit_klammer = false;
    if (const size_t k = u.wort.find('('); k != std::string::npos) {
      konstant = std::atoi(u.wort.c_str() + k + 1);
      u.wort.erase(k);
    }
  }
  const int c = naechstes_zeichen(u);
  if (c <= 0) {
    /* The macro text ends (or a label line follows) right after the name. */
    if (systemvariable_suchen(u)) {
      if (ist_systemtabelle(u.operand_text)) {
        u.fehlerspalte = u.spalte - 1;
        compiler_fehler(u, 143);
        return -1;
      }
      ausgabe_anhaengen(u, u.operand_text);
      return 2;
    }
    if (!hilfsvariable_holen(u, false)) return -1;
    kopierregel(u, false);
    if (u.hv.feld != -1 && !ganzes_feld_erlaubt(u)) {
      u.fehlerspalte = u.spalte - 1;
      compiler_fehler(u, 143);
      return -1;
    }
    return c == -1 ? -1 : 2;
  }
  if (systemvariable_suchen(u)) {
    ausgabe_anhaengen(u, u.operand_text);
    return ist_systemtabelle(u.operand_text) ? systemtabelle_element(u) : 1;
  }
  const bool index = u.zeichen == '(' || konstant >= 0;
  if (!hilfsvariable_holen(u, index)) return -1;
  kopierregel(u, index);
  const bool dimensioniert = u.hv.feld != -1;
  if (index && !dimensioniert) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 139);
  } else if (!index && dimensioniert && !ganzes_feld_erlaubt(u)) {
    u.fehlerspalte = u.spalte - 1;
    compiler_fehler(u, 143);
  }
  if (!index) return 1;
  Feldzugriff f;
  f.name = u.wort;
  f.text = u.operand_text;
  f.nummer = ganzzahl_bei(u.hv.nummer_text());
  f.konstant = konstant;
  return feldelement_uebersetzen(u, f) < 0 ? -1 : 1;
}

/* Reads one operand, with the unary minus signs and opening parentheses
** before it, and writes its text. 1: the operator loop follows; 2: the
** expression ends with it (no further macro text, or a label line); -1:
** an error was reported. */
int operand_lesen(Uebersetzung& u) {
  for (;;) {
    const int r = wort_lesen(u);
    if (r == 0) return fehler_melden(u, 105);
    if (r < 0) {
      /* A label line where the operand must stand: the statement is
      ** incomplete, and is reported rather than dropped. */
      if (u.marke_offen && !u.neustart) {
        u.fehlerspalte = 8;
        compiler_fehler(u, 105);
      }
      return -1;
    }
    if (u.wortart != kZeichen) break;
    if (u.zeichen == '-' && u.ebenen_typ[u.ebene] != 1) {
      /* "A - -2" must not become the C decrement "--2". */
      ++u.spalte;
      const std::string& t = u.ebenen_text[u.ebene];
      ausgabe_anhaengen(u, !t.empty() && t.back() == '-' ? " -" : "-");
      u.ebenen_typ[u.ebene] = 2;
      continue;
    }
    if (u.zeichen == '(') {
      if (u.verkettung[u.ebene]) {
        u.fehlerspalte = u.spalte;
        compiler_fehler(u, 208);
        return -1;
      }
      ++u.spalte;
      ausgabe_anhaengen(u, '(');
      ++u.klammer_offen[u.ebene];
      continue;
    }
    compiler_fehler(u, 105);
    return -1;
  }
  switch (u.wortart) {
    case kReserviert: {
      const int art = schluesselwort_art[u.wort_index];
      if (art == 0) return fehler_melden(u, 116);
      typ_pruefen(u, art);
      return dienste.funktion(u) < 0 ? -1 : 1;
    }
    case kZahl:
      typ_pruefen(u, 2);
      if (u.langes_produkt_ebene == u.ebene && ganze_zahl(u.wort)) ausgabe_anhaengen(u, "(long)");
      u.langes_produkt_ebene = -1;
      return ausgabe_anhaengen(u, u.wort);
    case kLiteral: {
      typ_pruefen(u, 1);
      u.hilf_frei_ruecksetzen = true;
      ziel(u).literal(u.ebenen_text[u.ebene], u.wort);
      return 1;
    }
    default:
      break;
  }
  typ_pruefen(u, u.wortart);
  if (u.wort_index == 1) return dateifeld_operand(u);
  if (u.wort_index == 3 || u.wort_index == 4) return maskenfeld_operand(u);
  return name_operand(u);
}

}  // namespace

bool ist_systemtabelle(const std::string& text) {
  const std::string t = ohne_java_objekt(text);
  return beginnt_mit(t, "ifile") || ist_drucktabelle(t);
}

bool ist_drucktabelle(const std::string& text) {
  const std::string t = ohne_java_objekt(text);
  return t == "zo_prtab" || t == "zo_prlen";
}

int ausdruck_uebersetzen(Uebersetzung& u, int typ, int modus) {
  u.ebene = 0;
  u.ebenen_typ[0] = typ;
  u.verkettung[0] = false;
  u.ebenen_text[0].clear();
  /* A standalone expression owns all its parentheses: an error in the
  ** statement before must not leave one open here. */
  if (modus == 0) u.klammer_offen[0] = 0;
  if (operand_uebersetzen(u) < 0) return -1;
  if (modus == 0 && u.klammer_offen[0] != 0) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 104);
    return -1;
  }
  if (ziel(u).verkettung_als_aufruf && u.verkettung[0]) plus_aufbauen(u, modus);
  return operatoren_uebersetzen(u);
}

int teilausdruck_uebersetzen(Uebersetzung& u, int typ, int klammer) {
  if (klammer && klammer_auf_erwarten(u) < 0) return -1;
  if (u.ebene >= kEbenen - 1) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 127);
    return -1;
  }
  ++u.ebene;
  u.ebenen_typ[u.ebene] = typ;
  u.zahlklasse[u.ebene] = 0;
  u.klammer_offen[u.ebene] = 0;
  u.verkettung[u.ebene] = false;
  u.ebenen_text[u.ebene].clear();
  int r = operand_uebersetzen(u);
  if (r >= 0 && u.klammer_offen[u.ebene] != 0) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 104);
    r = -1;
  }
  if (r >= 0 && klammer && klammer_zu_erwarten(u) < 0) r = -1;
  /* the deeper level's text stays where it is until that level is used again */
  const std::string& s = u.ebenen_text[u.ebene];
  const bool plus = u.verkettung[u.ebene];
  const bool text = u.ebenen_typ[u.ebene] == 1;
  --u.ebene;
  if (r < 0) return -1;
  if (plus) u.hilf_frei_ruecksetzen = true;
  if (u.ebene == u.verworfen_ebene) return 1;
  const bool zeiger = text && u.zeiger_ebene == u.ebene;
  std::string& aussen = u.ebenen_text[u.ebene];
  if (zeiger) {
    std::string teil;
    if (plus) {
      ziel(u).verkettung(teil, umschliessende_klammern_weg(s));
    } else {
      teil = s;
    }
    aussen += ziel(u).textzeiger(teil, plus);
  } else if (plus) {
    ziel(u).verkettung(aussen, umschliessende_klammern_weg(s));
  } else {
    aussen += s;
  }
  if (klammer) aussen += ')';
  return 1;
}

int operand_uebersetzen(Uebersetzung& u) {
  const int r = operand_lesen(u);
  if (r < 0) return -1;
  return r == 2 ? 1 : operatoren_uebersetzen(u);
}

int operatoren_uebersetzen(Uebersetzung& u) {
  char vorher = 0;
  for (;;) {
    const int c = naechstes_zeichen(u);
    if (c <= 0) return c == -1 ? -1 : 1;
    const char z = u.zeichen;
    if (ist_buchstabe(z) || ist_ziffer(z)) return 1;
    if (z == ')') {
      if (u.klammer_offen[u.ebene] < 1) return 1; /* it belongs to an enclosing construct */
      ++u.spalte;
      ausgabe_anhaengen(u, ')');
      --u.klammer_offen[u.ebene];
      vorher = ')';
      continue;
    }
    const int typ = u.ebenen_typ[u.ebene];
    if (z == '+' && typ == 1) {
      if (vorher == ')') {
        u.fehlerspalte = u.spalte;
        compiler_fehler(u, 209);
        return -1;
      }
      u.verkettung[u.ebene] = true;
      ausgabe_anhaengen(u, ziel(u).verkettung_trenner);
      ++u.spalte;
    } else if (typ != 2) {
      return 1;
    } else if (z == '+' || z == '-' || z == '*' || z == '/') {
      if (z == '*' && ziel(u).lange_produkte && endet_mit_ganzzahl(u.ebenen_text[u.ebene])) {
        u.langes_produkt_ebene = u.ebene;
      }
      ++u.spalte;
      ausgabe_anhaengen(u, z);
      if (z == '/') {
        ausgabe_anhaengen(u, "(double)");
        u.zahlklasse[u.ebene] = 2;
      }
    } else if (z == '^') {
      u.fehlerspalte = u.spalte;
      compiler_fehler(u, 190);
      return -1;
    } else {
      return 1;
    }
    const int r = operand_lesen(u);
    u.langes_produkt_ebene = -1;
    if (r != 1) return r < 0 ? -1 : 1;
    vorher = 0;
  }
}

int zahl_argument(Uebersetzung& u) {
  if (teilausdruck_uebersetzen(u, 2, 1) < 0) return -1;
  return ausgabe_anhaengen(u, ")");
}

/* The subscripts of an array element, at the "(" after its name (or a
** constant index from a mask field): per dimension d
**   [(int)(index)]                                   plain
**   [__prf(line,"NAME",d,bound,(int)(index))]         array-bounds option
** with the bound h_d_n in C (the highest index of dimension d of helper
** variable n), 255 for a print table, and in Java the array's length and
** the macro's name. In number mode (Java passes the variable by its
** number) the index follows after "," and only one dimension is allowed. */
int feldelement_uebersetzen(Uebersetzung& u, const Feldzugriff& f) {
  if (f.konstant < 0) ++u.spalte;
  const bool pruefen = gen::option(11, u.g) == 'J';
  for (int d = 1;; ++d) {
    std::string kopf = f.nummernmodus ? "," : "[";
    if (pruefen) {
      kopf += ziel(u).laufzeit + std::string("__prf(") + u.zeilennummer_text + ",\"" + f.name + "\"," +
              std::to_string(d) + "," + ziel(u).feldgrenze(u, f, d) + ",";
    }
    ausgabe_anhaengen(u, kopf + "(int)(");
    if (f.konstant >= 0) {
      ausgabe_anhaengen(u, std::to_string(f.konstant));
    } else if (teilausdruck_uebersetzen(u, 2, 0) < 0) {
      return -1;
    }
    ausgabe_anhaengen(u, std::string(pruefen ? ")" : "") + (f.nummernmodus ? ")" : ")]"));
    if (f.konstant >= 0) return 1;
    if (naechstes_zeichen(u) == 1 && u.zeichen == ',') {
      ++u.spalte;
      if (f.nummernmodus) {
        u.fehlerspalte = u.spalte - 1;
        compiler_fehler(u, 269);
      }
      continue;
    }
    return klammer_zu_erwarten(u) < 0 ? -1 : 1;
  }
}

int ausdruck_text(Uebersetzung& u, int typ, std::string* x) {
  if (ausdruck_uebersetzen(u, typ, 0) < 0) return -1;
  *x = u.ebenen_text[0];
  return 1;
}

void temporaere_freigeben(Uebersetzung& u, bool verlangt) {
  if (verlangt && *ziel(u).freigabe) zeile_schreiben(u, ziel(u).freigabe);
}

void sprungtest_schreiben(Uebersetzung& u, bool zuweisung) {
  if (!u.sprung_pruefen) return;
  u.sprung_pruefen = false;
  ziel(u).sprungtest(u, zuweisung);
}

}  // namespace mc
