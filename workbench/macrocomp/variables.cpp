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
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


/* The error number of a variable that the kind does not accept, 0 when
** it accepts it (checks in the order of their precedence). */
int art_fehler(Uebersetzung& u, int art) {
  const bool text = u.wortart == kStringvariable;
  const bool zahl = u.wortart == kNumvariable;
  const bool hilfsvariable = u.wort_index == 0 || u.wort_index == 2;
  const bool dateifeld = u.wort_index == 1;
  if (art == 1 && !text) return 243;
  if (art == 11 && !text) return 255;
  if ((art == 2 || art == 12) && !zahl) return 191;
  if (!hilfsvariable) {
    if (art == 1) return 243;
    if (art == 10) return 263;
    if (art == 2) return 191;
    if (art == 13) return 257;
  }
  if ((art == 0 || art == 10 || art == 11 || art == 12) && (!(text || zahl) || u.wort_index == 3 || u.wort_index == 4)) {
    return 101;
  }
  if (u.wort_integer && art != 10 && art != 13) return 246;
  if (!u.wort_integer && art == 13) return 257;
  if (art == 3 && !(dateifeld && text)) return 247;
  if (art == 4 && !(dateifeld && zahl)) return 191;
  return 0;
}

/* The type tag before a helper variable of kind 0 or 10. */
std::string typkennung(Uebersetzung& u, int art) {
  const bool text = u.wortart == kStringvariable;
  if (art == 0) return ziel(u).typkennung(text);
  if (art == 10) {
    if (text) return "1,";
    return (u.wort_integer ? "3," : "2,") + std::string(ziel(u).adresse);
  }
  return "";
}

}  // namespace

int variable_uebersetzen(Uebersetzung& u, int art, int nummernmodus) {
  const int c = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (c != 1 || !ist_buchstabe(u.zeichen)) {
    if (c != -1) compiler_fehler(u, 101);
    return -1;
  }
  if (name_lesen(u, 0) != 1) return -1;
  if (keine_reservierte_variable(u) < 0) return -1;
  if (const int f = art_fehler(u, art)) return fehler_melden(u, f);
  if (u.wort_index == 1) {
    if (art == 11 || art == 12) {
      ausgabe_anhaengen(u, u.operand_text);
    } else {
      ausgabe_anhaengen(u, std::string(u.wortart == kStringvariable ? "1," : "2,") + std::to_string(u.wort_datei) + "," +
                        ziel(u).feldverweis(u));
    }
    return u.wortart;
  }
  const int typ = u.wortart;
  const bool nummer = nummernmodus == 1 && (art == 0 || art == 1 || art == 13);
  ausgabe_anhaengen(u, typkennung(u, art));
  const std::string name = u.wort;
  const bool index = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  hv_anfrage_neu(u);
  u.hv.art = typ == kStringvariable ? 1 : u.wort_integer ? 3 : 2;
  u.hv.feld = index ? 0 : -1;
  if (gen::hvar_nummer(name, u.hv, u.g) < 0) return -1;
  u.operand_text = u.hv.c_name;
  if (nummer && u.operand_text.rfind("hh_", 0) == 0) return fehler_melden(u, 275);
  const std::string ziel = nummer ? std::string(u.hv.nummer_text()) : u.operand_text;
  const bool dimensioniert = u.hv.feld != -1;
  if (!index) {
    if (dimensioniert) {
      u.fehlerspalte = u.spalte - 1;
      compiler_fehler(u, 143);
    }
    ausgabe_anhaengen(u, nummer ? ziel + ",-1" : ziel);
    return typ;
  }
  if (!dimensioniert) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 139);
  }
  ausgabe_anhaengen(u, ziel);
  Feldzugriff f;
  f.name = name;
  f.text = u.operand_text;
  f.nummer = ganzzahl_bei(u.hv.nummer_text());
  f.nummernmodus = nummer;
  return feldelement_uebersetzen(u, f) < 0 ? -1 : typ;
}

int keine_reservierte_variable(Uebersetzung& u) {
  if (u.wort_index != 1 && u.wortart != kReserviert && systemvariable_suchen(u)) return fehler_melden(u, 117);
  if (u.wortart == kReserviert) return fehler_melden(u, 116);
  return 1;
}

int macroname_lesen(Uebersetzung& u, int praefix, int nummer) {
  const int c = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (c != 1 || !(ist_buchstabe(u.zeichen) || ist_ziffer(u.zeichen))) {
    if (c != -1) compiler_fehler(u, 146);
    return -1;
  }
  std::string name;
  for (char z = zeichen_bei(u, u.spalte); ist_buchstabe(z) || ist_ziffer(z) || z == '.'; z = zeichen_bei(u, ++u.spalte)) {
    name += z;
  }
  if (name.size() > 32) return fehler_melden(u, 192);
  const char danach = zeichen_bei(u, u.spalte);
  if (danach != ' ' && danach != ')' && danach != ',' && danach != 0) return fehler_melden(u, 146);
  const int n = gen::macro_nummer(gen::auffuellen(name, 32), u.g);
  if (n < 0) return -1;
  u.arbeitstext = std::to_string(n);
  if (praefix) ausgabe_anhaengen(u, "__mac");
  if (nummer) ausgabe_anhaengen(u, u.arbeitstext);
  return 1;
}

std::string farbattribut_nummer(Uebersetzung& u) {
  static const struct {
    const char* wort;
    const char* nummer;
  } kFarben[] = {{"NORMAL", "1"},   {"INTENSIVE", "2"}, {"INVERSE", "3"}, {"INVERS", "3"},
                 {"DARK", "4"},     {"STANDARD", "5"},  {"MESSAGE", "6"}, {"HEADER", "7"}};
  for (const auto& f : kFarben) {
    if (wort_folgt(u, f.wort)) return f.nummer;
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
