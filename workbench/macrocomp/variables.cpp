/*
** Variable references and small operand readers.
**
** variable_uebersetzen reads a variable where a statement or function
** takes one rather than an expression (an output argument the run time
** fills, a record field, a variable passed by number) and appends its
** target form to the current expression level. The caller names the kind
** it accepts:
**
**   0   any variable but an integer one   type-tagged reference
**   1   string helper variable            the variable
**   2   numeric helper variable           the variable
**   3   alphanumeric file field           tagged file-field reference
**   4   numeric file field                tagged file-field reference
**   10  helper variable, integer allowed  type-tagged reference
**   11  string variable or file field     the variable
**   12  numeric variable or file field    the variable
**   13  integer helper variable (A%)      the variable
**
** In number mode (Java callers whose run-time routine addresses the
** variable by its number; kinds 0, 1 and 13) the variable's number is
** written instead of its name, followed by ",-1" or by its one index. A
** local variable (LOCAL or a FUNCTION's) has no number there: 275. Java
** passes no addresses, so kind 10 tags numbers without the C "&".
**
** The small readers: ziffern_lesen (scanner.cpp), macroname_lesen,
** farbattribut_nummer and ganzzahl_text.
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

/* The error number of a variable that the kind does not accept, 0 when
** it accepts it (checks in the order of their precedence). */
int art_fehler(int art) {
  const bool text = wortart == kStringvariable;
  const bool zahl = wortart == kNumvariable;
  const bool hilfsvariable = wort_index == 0 || wort_index == 2;
  const bool dateifeld = wort_index == 1;
  if (art == 1 && !text) return 243;
  if (art == 11 && !text) return 255;
  if ((art == 2 || art == 12) && !zahl) return 191;
  if (!hilfsvariable) {
    if (art == 1) return 243;
    if (art == 10) return 263;
    if (art == 2) return 191;
    if (art == 13) return 257;
  }
  if ((art == 0 || art == 10 || art == 11 || art == 12) && (!(text || zahl) || wort_index == 3 || wort_index == 4)) {
    return 101;
  }
  if (wort_integer && art != 10 && art != 13) return 246;
  if (!wort_integer && art == 13) return 257;
  if (art == 3 && !(dateifeld && text)) return 247;
  if (art == 4 && !(dateifeld && zahl)) return 191;
  return 0;
}

/* The type tag before a helper variable of kind 0 or 10. */
std::string typkennung(int art) {
  const bool text = wortart == kStringvariable;
  if (art == 0) {
    if (java_ziel()) return text ? "3," : "4,";
    return text ? "3,0,(char *)" : "4,0,(char *)&";
  }
  if (art == 10) {
    /* Java passes no addresses. */
    const std::string adresse = java_ziel() ? "" : "&";
    if (text) return "1,";
    return (wort_integer ? "3," : "2,") + adresse;
  }
  return "";
}

}  // namespace

int variable_uebersetzen(int art, int nummernmodus) {
  const int c = naechstes_zeichen();
  fehlerspalte = spalte;
  if (c != 1 || !ist_buchstabe(zeichen)) {
    if (c != -1) compiler_fehler(101);
    return -1;
  }
  if (name_lesen(0) != 1) return -1;
  if (keine_reservierte_variable() < 0) return -1;
  if (const int f = art_fehler(art)) return fehler_melden(f);
  if (wort_index == 1) {
    if (art == 11 || art == 12) {
      ausgabe_anhaengen(operand_text);
    } else {
      ausgabe_anhaengen(std::string(wortart == kStringvariable ? "1," : "2,") + std::to_string(wort_datei) + "," +
                        (java_ziel() ? feld_index_text : operand_text + "->p"));
    }
    return wortart;
  }
  const int typ = wortart;
  const bool nummer = nummernmodus == 1 && (art == 0 || art == 1 || art == 13);
  ausgabe_anhaengen(typkennung(art));
  const std::string name = wort;
  const bool index = naechstes_zeichen() == 1 && zeichen == '(';
  g.hv = gen::HvarAnfrage{};
  g.hv.art = typ == kStringvariable ? 1 : wort_integer ? 3 : 2;
  g.hv.feld = index ? 0 : -1;
  if (gen::hvar_nummer(name) < 0) return -1;
  operand_text = g.hv.c_name;
  if (nummer && operand_text.rfind("hh_", 0) == 0) return fehler_melden(275);
  const std::string ziel = nummer ? g.hv.nummer_text : operand_text;
  const bool dimensioniert = g.hv.feld != -1;
  if (!index) {
    if (dimensioniert) {
      fehlerspalte = spalte - 1;
      compiler_fehler(143);
    }
    ausgabe_anhaengen(nummer ? ziel + ",-1" : ziel);
    return typ;
  }
  if (!dimensioniert) {
    fehlerspalte = spalte;
    compiler_fehler(139);
  }
  ausgabe_anhaengen(ziel);
  Feldzugriff f;
  f.name = name;
  f.text = operand_text;
  f.nummer = std::atoi(g.hv.nummer_text.c_str());
  f.nummernmodus = nummer;
  return feldelement_uebersetzen(f) < 0 ? -1 : typ;
}

int keine_reservierte_variable() {
  if (wort_index != 1 && wortart != kReserviert && systemvariable_suchen()) return fehler_melden(117);
  if (wortart == kReserviert) return fehler_melden(116);
  return 1;
}

int macroname_lesen(int praefix, int nummer) {
  const int c = naechstes_zeichen();
  fehlerspalte = spalte;
  if (c != 1 || !(ist_buchstabe(zeichen) || ist_ziffer(zeichen))) {
    if (c != -1) compiler_fehler(146);
    return -1;
  }
  std::string name;
  for (char z = zeichen_bei(spalte); ist_buchstabe(z) || ist_ziffer(z) || z == '.'; z = zeichen_bei(++spalte)) {
    name += z;
  }
  if (name.size() > 32) return fehler_melden(192);
  const char danach = zeichen_bei(spalte);
  if (danach != ' ' && danach != ')' && danach != ',' && danach != 0) return fehler_melden(146);
  const int n = gen::macro_nummer(gen::auffuellen(name, 32));
  if (n < 0) return -1;
  arbeitstext = std::to_string(n);
  if (praefix) ausgabe_anhaengen("__mac");
  if (nummer) ausgabe_anhaengen(arbeitstext);
  return 1;
}

std::string farbattribut_nummer() {
  static const struct {
    const char* wort;
    const char* nummer;
  } kFarben[] = {{"NORMAL", "1"},   {"INTENSIVE", "2"}, {"INVERSE", "3"}, {"INVERS", "3"},
                 {"DARK", "4"},     {"STANDARD", "5"},  {"MESSAGE", "6"}, {"HEADER", "7"}};
  for (const auto& f : kFarben) {
    if (wort_folgt(f.wort)) return f.nummer;
  }
  return "";
}

int ganzzahl_text(const std::string& text) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  for (; i < text.size(); ++i) {
    if (!ist_ziffer(text[i])) return 0;
  }
  return 1;
}

}  // namespace mc
