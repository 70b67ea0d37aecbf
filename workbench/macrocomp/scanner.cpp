/*
** The operand scanner: reads one token at the current position.
**
**   name      letters, digits, "_", "." (a file field FILE.FIELD), ending in
**             "$" (string) or "%" (integer); a reserved word when the
**             keyword table holds it; "#NAME" must be a directive
**   number    digits with at most one point; leading zeros blanked so C
**             never sees an octal literal; Java marks long integers "L"
**   literal   "..." with backslashes doubled and, in C, "?" escaped; two
**             literals joined by "+" (also across lines) become one
**   #m.f      field f of mask m, resolved in the program description
**   other     any other character, not consumed
**
** The result stays in the compiler state (wort, wortart, wort_index ...).
** Errors are reported at the token's column; the reader then returns -1.
** Blanks are skipped across lines (naechstes_zeichen), so a statement may
** continue on the next line; a token never spans two lines except joined
** literals.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

bool wortzeichen(char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '.'; }

void wortrest_ueberspringen() {
  while (wortzeichen(zeichen_bei(spalte))) ++spalte;
}

int fehler(int nummer) {
  compiler_fehler(nummer);
  return nummer;
}

void zahlklasse_setzen(int klasse) {
  if (zahlklasse[ebene] != 2) zahlklasse[ebene] = klasse;
}

/* The attributes of the file field whose description record dateifeld
** left in the generator state: its type (an alphanumeric field is a string
** operand, any other a numeric one), length, decimals, number class, and
** the file's Java object and the field's number for the Java forms. */
void feldattribute(int datei) {
  const std::string& s = gen::g.satz;
  const char typ = s.size() > 34 ? s[34] : 'A';
  const int laenge = std::atoi(s.substr(35, 3).c_str());
  const int nachkomma = std::atoi(s.substr(38, 3).c_str());
  const char dateiart = gen::g.dateien[static_cast<size_t>(datei - 1)].art;
  int laenge_text = laenge;
  if (typ != 'A' && dateiart == 'C') {
    const std::string frei = s.size() > 61 ? s.substr(61) : "";
    static const struct {
      const char* typ;
      int ziffern;
    } kCTypen[] = {{"INTTYPE", 6}, {"LONGTYPE", 12}, {"FLOATTYPE", 9}, {"DOUBLETYPE", 15}, {"DECIMALTYPE", 15}};
    for (const auto& t : kCTypen) {
      if (frei.rfind(t.typ, 0) == 0) laenge_text = t.ziffern;
    }
  }
  if (typ != 'A') {
    feld_nachkomma_text = std::to_string(nachkomma);
    if (dateiart == 'D' && nachkomma > 0) --laenge_text;
    zahlklasse_setzen(nachkomma > 0 || laenge >= 10 ? 2 : 1);
  }
  feld_laenge_text = std::to_string(laenge_text);
  wort_datei = datei;
  wortart = typ == 'A' ? kStringvariable : kNumvariable;
  datei_objekt = gen::g.java_dateiobjekt;
  feld_index_text = gen::g.feldindex_text;
}

/* Resolves FILE.FIELD (file name of 8, field name of 20 characters). */
int dateifeld_aufloesen(const std::string& datei, const std::string& feld) {
  gen::g.dateiname = gen::auffuellen(datei, 8);
  const int nr = gen::datei_nummer();
  if (nr < 0) return fehler(102);
  if (feld.size() > 20) return fehler(103);
  gen::g.feldname = gen::auffuellen(feld, 20);
  if (gen::dateifeld(nr) < 0) return fehler(103);
  operand_text = gen::g.c_name;
  feldattribute(nr);
  return 1;
}

/* The digits at spalte as a number, at most 10000. */
int nummer_lesen() {
  int n = 0;
  while (ist_ziffer(zeichen_bei(spalte))) {
    n = std::min(10000, n * 10 + (zeichen_bei(spalte++) - '0'));
  }
  return n;
}

/* Reads more text of a literal from spalte up to its closing quote. */
int literal_fortsetzen(int anfang, int* zusatz) {
  for (;;) {
    const char c = zeichen_bei(spalte);
    if (c == 0) {
      fehlerspalte = anfang;
      return fehler(112);
    }
    ++spalte;
    if (c == '"') return 1;
    literal_text += c;
    if (c == '\\') {
      wort += '\\';
      ++*zusatz;
    } else if (c == '?' && !gen::g.z.java) {
      wort += '\\';
      ++*zusatz;
    }
    wort += c;
  }
}

}  // namespace

int naechstes_zeichen() {
  for (;;) {
    if (neustart) return -1;
    if (marke_offen) return -2;
    zeichen = zeichen_bei(spalte);
    if (zeichen == ' ') {
      ++spalte;
      continue;
    }
    if (zeichen == 0) {
      const int r = zeile_lesen();
      if (r <= 0) return r;
      continue;
    }
    return 1;
  }
}

int wort_lesen() {
  fehlerspalte = spalte;
  const int r = naechstes_zeichen();
  if (r == 0 || r == -1) return r;
  if (r == -2) return -1;
  fehlerspalte = spalte;
  int e;
  if (ist_buchstabe(zeichen)) {
    e = name_lesen(0);
  } else if (ist_ziffer(zeichen)) {
    e = zahl_lesen();
  } else if (zeichen == '"') {
    e = zeichenkette_lesen(1);
  } else if (zeichen != '#') {
    wortart = kZeichen;
    return 1;
  } else if (!ist_buchstabe(zeichen_bei(spalte + 1))) {
    e = maskenfeld_lesen();
  } else {
    wort = "#";
    ++spalte;
    e = name_lesen(1);
  }
  return e == 1 ? 1 : -1;
}

int name_lesen(int mit_raute) {
  wortart = kNumvariable;
  wort_index = 0;
  wort_integer = 0;
  if (!mit_raute) wort.clear();
  wort += zeichen_bei(spalte);
  ++spalte;
  size_t punkt = std::string::npos;
  std::string datei;
  for (;;) {
    const char c = zeichen_bei(spalte);
    if (ist_buchstabe(c) || ist_ziffer(c)) {
      wort += c;
    } else if (c == '$') {
      wort += c;
      ++spalte;
      wortart = kStringvariable;
      break;
    } else if (c == '%') {
      if (punkt != std::string::npos) break;
      wort += c;
      ++spalte;
      wort_integer = 1;
      break;
    } else if (c == '.') {
      if (wort_index == 2) return fehler(102);
      if (punkt == std::string::npos) {
        punkt = wort.size();
        datei = punkt <= 8 ? wort : std::string();
        wort_index = 1;
      }
      wort += c;
    } else if (c == '_') {
      wort += c;
      if (punkt == std::string::npos) wort_index = 2;
    } else {
      break;
    }
    ++spalte;
  }
  wortlaenge = static_cast<int>(wort.size());
  if (punkt != std::string::npos) return dateifeld_aufloesen(datei, wort.substr(punkt + 1));
  if (!wort_integer) schluesselwort_suchen();
  if (wort[0] == '#' && wortart != kReserviert) return fehler(245);
  if (wortart == kNumvariable) zahlklasse_setzen(wort_integer ? 1 : 2);
  return 1;
}

int zahl_lesen() {
  wortart = kZahl;
  wort_index = 0;
  wort_integer = 0;
  wort.clear();
  for (;;) {
    const char c = zeichen_bei(spalte);
    if (ist_ziffer(c)) {
      wort += c;
    } else if (c == '.') {
      if (wort_index == 1) {
        fehlerspalte = spalte;
        wortrest_ueberspringen();
        return fehler(123);
      }
      wort_index = 1;
      wort += c;
    } else if (ist_buchstabe(c)) {
      fehlerspalte = spalte;
      wortrest_ueberspringen();
      return fehler(110);
    } else {
      break;
    }
    ++spalte;
  }
  wortlaenge = static_cast<int>(wort.size());
  const bool ganz = wort_index == 0 && wort.size() <= 9;
  zahlklasse_setzen(ganz ? 1 : 2);
  /* A whole number with more digits than a long holds is written as a
  ** floating literal: as an integer constant it would not compile in Java
  ** and would wrap around in C. */
  const size_t fuehrend = wort.find_first_not_of('0');
  const bool zu_lang = wort_index == 0 && fuehrend != std::string::npos && wort.size() - fuehrend > 18;
  if (zu_lang) {
    wort += '.';
  } else if (gen::g.z.java && wort_index == 0 && wort.size() > 9) {
    wort += 'L';
  }
  for (size_t i = 0; i + 1 < wort.size() && wort[i] == '0' && wort[i + 1] != '.'; ++i) wort[i] = ' ';
  return 1;
}

int zeichenkette_lesen(int umwandeln) {
  wortart = kLiteral;
  wort_index = 0;
  wort_integer = 0;
  wort = "\"";
  literal_text.clear();
  int zusatz = 0;
  int anfang = spalte;
  ++spalte;
  int r = literal_fortsetzen(anfang, &zusatz);
  if (r != 1) return r;
  while (wort.size() < 900) {
    const Leseposition p = position_merken();
    vorschau = true;
    bool weiter = naechstes_zeichen() == 1 && zeichen == '+';
    if (weiter) {
      ++spalte;
      weiter = naechstes_zeichen() == 1 && zeichen == '"';
    }
    vorschau = false;
    if (!weiter) {
      position_setzen(p);
      break;
    }
    anfang = spalte;
    ++spalte;
    r = literal_fortsetzen(anfang, &zusatz);
    if (r != 1) return r;
  }
  wort += '"';
  wortlaenge = static_cast<int>(wort.size()) - zusatz;
  if (umwandeln == 1 && !literal_roh && !pruefmodus && !literal_text.empty()) {
    if (gen::g.z.java) {
      gen::java_text(wort);
    } else {
      gen::text_konstante(7, wort);
    }
    wortlaenge = static_cast<int>(wort.size());
  }
  return 1;
}

int maskenfeld_lesen() {
  fehlerspalte = spalte;
  ++spalte;
  while (zeichen_bei(spalte) == ' ') ++spalte;
  if (!ist_ziffer(zeichen_bei(spalte))) return fehler(193);
  const int maske = nummer_lesen();
  while (zeichen_bei(spalte) == ' ') ++spalte;
  if (zeichen_bei(spalte) != '.') return fehler(170);
  ++spalte;
  while (zeichen_bei(spalte) == ' ') ++spalte;
  if (!ist_ziffer(zeichen_bei(spalte))) return fehler(193);
  const int feld = nummer_lesen();
  /* Masks and fields are numbered with three digits. */
  if (maske > 999 || feld > 999) return fehler(109);
  char key[32];
  std::snprintf(key, sizeof key, "%03d%03d", maske, feld);
  std::string satz;
  if (gen::satz_suchen(gen::kZolmprgm, 2, key, &satz) != 0) return fehler(109);
  satz.resize(231, ' ');
  wortart = satz[45] == ' ' ? kStringvariable : kNumvariable;
  wort_index = 0;
  wort_integer = 0;
  const char art = satz[47];
  const std::string datei = satz.substr(12, 8);
  const std::string name = satz.substr(20, 20);
  const bool hat_datei = datei.find_first_not_of(' ') != std::string::npos;
  const bool hat_name = name.find_first_not_of(' ') != std::string::npos;
  if (art == 'D' || (std::strchr("BPRLEC", art) && hat_datei && hat_name)) {
    wort_index = 1;
    return dateifeld_aufloesen(gen::ohne_endblanks(datei), gen::ohne_endblanks(name));
  }
  if (art == 'H' || (std::strchr("BPRLEOTC", art) && !hat_datei && hat_name)) {
    wort = gen::ohne_endblanks(name);
    wortlaenge = static_cast<int>(wort.size());
  } else if (art == 'M' || (std::strchr("BPT", art) && !hat_datei && !hat_name)) {
    wort_index = 3;
    feld_laenge_text = std::to_string(std::atoi(satz.substr(40, 3).c_str()));
    feld_nachkomma_text = std::to_string(std::atoi(satz.substr(43, 2).c_str()));
    const std::string m = "m" + std::string(key, 3) + "_" + std::string(key + 3, 3);
    operand_text = gen::g.z.java && wortart == kStringvariable ? "zolm.getString(" + m + ")" : m;
  } else if (art == 'S') {
    wort_index = 4;
    wortart = kStringvariable;
    operand_text = "date1";
  }
  if (wortart == kNumvariable) zahlklasse[ebene] = 2;
  return 1;
}

int wort_folgt(const char* w) {
  if (naechstes_zeichen() != 1) return 0;
  const size_t n = std::strlen(w);
  if (quellzeile.compare(static_cast<size_t>(spalte), n, w) != 0) return 0;
  const char danach = zeichen_bei(spalte + static_cast<int>(n));
  if (ist_buchstabe(danach) || ist_ziffer(danach) || danach == '_') return 0;
  spalte += static_cast<int>(n);
  return 1;
}

int zeichen_erwarten(char c) {
  if (naechstes_zeichen() == 1 && zeichen == c) {
    ++spalte;
    return 0;
  }
  fehlerspalte = spalte;
  compiler_fehler(c == ',' ? 115 : c == '(' ? 114 : c == '=' ? 111 : 104);
  return -1;
}

int gleich_erwarten() { return zeichen_erwarten('='); }
int komma_erwarten() { return zeichen_erwarten(','); }
int klammer_auf_erwarten() { return zeichen_erwarten('('); }
int klammer_zu_erwarten() { return zeichen_erwarten(')'); }

int ziffern_lesen() {
  arbeitstext.clear();
  if (naechstes_zeichen() != 1 || !ist_ziffer(zeichen)) {
    fehlerspalte = spalte;
    compiler_fehler(237);
    return -1;
  }
  while (ist_ziffer(zeichen_bei(spalte))) arbeitstext += zeichen_bei(spalte++);
  return 1;
}

}  // namespace mc
