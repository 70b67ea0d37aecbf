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
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

bool wortzeichen(char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '.'; }

void wortrest_ueberspringen(Uebersetzung& u) {
  while (wortzeichen(zeichen_bei(u, u.spalte))) ++u.spalte;
}

int fehler(Uebersetzung& u, int nummer) {
  compiler_fehler(u, nummer);
  return nummer;
}

void zahlklasse_setzen(Uebersetzung& u, int klasse) {
  if (u.zahlklasse[u.ebene] != 2) u.zahlklasse[u.ebene] = klasse;
}

/* The attributes of a file field from what dateifeld found: its type (an
** alphanumeric field is a string operand, any other a numeric one),
** length, decimals, number class, and the file's Java object (of the file
** named name) and the field's number for the Java forms. Returns the
** field's number class (0 for an alphanumeric field). */
int feldattribute(Uebersetzung& u, int datei, const std::string& name, const gen::Dateifeld& f) {
  const std::string& s = f.satz;
  const char typ = s.size() > 34 ? s[34] : 'A';
  const int laenge = std::atoi(s.substr(35, 3).c_str());
  const int nachkomma = std::atoi(s.substr(38, 3).c_str());
  const char dateiart = u.g.dateien[static_cast<size_t>(datei - 1)].art;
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
  const int klasse = typ == 'A' ? 0 : nachkomma > 0 || laenge >= 10 ? 2 : 1;
  if (klasse != 0) {
    u.feld_nachkomma_text = std::to_string(nachkomma);
    if (dateiart == 'D' && nachkomma > 0) --laenge_text;
    zahlklasse_setzen(u, klasse);
  }
  u.feld_laenge_text = std::to_string(laenge_text);
  u.wort_datei = datei;
  u.wortart = typ == 'A' ? kStringvariable : kNumvariable;
  u.datei_objekt = gen::java_dateiobjekt(name);
  u.feld_index_text = f.index_text;
  return klasse;
}

/* Sets what a resolved file field gives the scanner, as feldattribute
** set it when the field was resolved. */
void feldbezug_setzen(Uebersetzung& u, Feldbezug& b) {
  u.feldbezug = &b;
  u.operand_text = b.operand_text;
  if (b.zahlklasse != 0) {
    u.feld_nachkomma_text = b.nachkomma_text;
    zahlklasse_setzen(u, b.zahlklasse);
  }
  u.feld_laenge_text = b.laenge_text;
  u.wort_datei = b.datei;
  u.wortart = b.wortart;
  u.datei_objekt = b.datei_objekt;
  u.feld_index_text = b.index_text;
}

/* Keeps what the field just resolved gave the scanner under its key. */
void feldbezug_merken(Uebersetzung& u, const std::string& schluessel, int zahlklasse) {
  Feldbezug b;
  b.datei = u.wort_datei;
  b.wortart = u.wortart;
  b.zahlklasse = zahlklasse;
  b.operand_text = u.operand_text;
  b.laenge_text = u.feld_laenge_text;
  if (zahlklasse != 0) b.nachkomma_text = u.feld_nachkomma_text;
  b.datei_objekt = u.datei_objekt;
  b.index_text = u.feld_index_text;
  u.feldbezug = &u.feldbezuege.emplace(schluessel, std::move(b)).first->second;
}

/* Resolves FILE.FIELD (file name of 8, field name of 20 characters); a
** field resolved before in this compilation is taken from its list. */
int dateifeld_aufloesen(Uebersetzung& u, const std::string& datei, const std::string& feld) {
  std::string& schluessel = u.feldschluessel;
  schluessel.assign(datei).append(1, '.').append(feld);
  const auto bekannt = u.feldbezuege.find(schluessel);
  if (bekannt != u.feldbezuege.end()) {
    feldbezug_setzen(u, bekannt->second);
    return 1;
  }
  const std::string name = gen::auffuellen(datei, 8);
  const int nr = gen::datei_nummer(name, u.g);
  if (nr < 0) return fehler(u, 102);
  if (feld.size() > 20) return fehler(u, 103);
  const gen::Dateifeld f = gen::dateifeld(nr, name, gen::auffuellen(feld, 20), u.g);
  if (f.nummer < 0) return fehler(u, 103);
  u.operand_text = f.c_name;
  feldbezug_merken(u, schluessel, feldattribute(u, nr, name, f));
  return 1;
}

/* A name with a point, FILE.FIELD, in wort (the point at index punkt):
** the file field. Kept apart from the scan of the names, whose most
** frequent kind it is not, so that theirs need no strings of its own. */
[[gnu::noinline]] int punktname_aufloesen(Uebersetzung& u, size_t punkt) {
  if (punkt > 0 && punkt <= 8) {
    /* wort is the key a resolved field is kept under */
    const auto bekannt = u.feldbezuege.find(std::string_view(u.wort));
    if (bekannt != u.feldbezuege.end()) {
      feldbezug_setzen(u, bekannt->second);
      return 1;
    }
  }
  const std::string datei = punkt <= 8 ? u.wort.substr(0, punkt) : std::string();
  return dateifeld_aufloesen(u, datei, u.wort.substr(punkt + 1));
}

/* The digits at spalte as a number, at most 10000. */
int nummer_lesen(Uebersetzung& u) {
  int n = 0;
  while (ist_ziffer(zeichen_bei(u, u.spalte))) {
    n = std::min(10000, n * 10 + (zeichen_bei(u, u.spalte++) - '0'));
  }
  return n;
}

/* Whether a "+" may follow the literal that ends at spalte: on its line,
** or (when the rest of the line is blank) first on the next line, unless
** that line plainly starts with something else. What only the reader can
** tell (a directive, a comment, a blank line before the next one) counts
** as possible; the caller then reads ahead for certain. */
bool plus_moeglich(const Uebersetzung& u) {
  const std::string& z = u.quellzeile;
  size_t i = static_cast<size_t>(u.spalte);
  /* from zeilenende on the line holds only blanks (its padding): the
  ** blanks are passed over up to there only */
  const size_t ende = std::min(u.zeilenende, z.size());
  while (i < ende && z[i] == ' ') ++i;
  if (i < ende && z[i] != 0) return z[i] == '+' || (z[i] == '/' && i + 1 < z.size() && z[i + 1] == '*');
  if (u.pruefmodus || u.naechster_satz < 1 || static_cast<size_t>(u.naechster_satz) > u.macro_zeilen.size()) return true;
  const std::string& n = u.macro_zeilen[static_cast<size_t>(u.naechster_satz - 1)];
  const size_t j = n.find_first_not_of(' ');
  return j == std::string::npos || n[j] == '+' || n[j] == '#' || n[j] == '/';
}

/* The characters that end a piece of a literal taken as it stands, by
** byte value: the line's end (0), the closing quote, a backslash and, in
** the second table, the question mark a target escapes. */
constexpr auto literal_halt(bool fragezeichen) {
  std::array<bool, 256> t{};
  t[0] = t[static_cast<unsigned char>('"')] = t[static_cast<unsigned char>('\\')] = true;
  if (fragezeichen) t[static_cast<unsigned char>('?')] = true;
  return t;
}
constexpr std::array<bool, 256> kLiteralHalt[2] = {literal_halt(false), literal_halt(true)};

/* Reads more text of a literal from spalte up to its closing quote. */
int literal_fortsetzen(Uebersetzung& u, int anfang, int* zusatz) {
  const std::array<bool, 256>& halt = kLiteralHalt[ziel(u).fragezeichen_maskieren ? 1 : 0];
  /* the line ends in a 0 */
  const char* z = u.quellzeile.c_str();
  for (;;) {
    /* the characters that are taken as they stand, as one piece */
    const size_t von = static_cast<size_t>(u.spalte);
    size_t bis = von;
    while (!halt[static_cast<unsigned char>(z[bis])]) ++bis;
    u.literal_text.append(z + von, bis - von);
    u.wort.append(z + von, bis - von);
    u.spalte = static_cast<int>(bis);
    const char c = z[bis];
    if (c == 0) {
      u.fehlerspalte = anfang;
      return fehler(u, 112);
    }
    ++u.spalte;
    if (c == '"') return 1;
    /* a backslash, or a question mark the target escapes: doubled */
    u.literal_text += c;
    u.wort += '\\';
    ++*zusatz;
    u.wort += c;
  }
}

}  // namespace

int naechstes_zeichen_lesen(Uebersetzung& u) {
  for (;;) {
    if (u.neustart) return -1;
    if (u.marke_offen) return -2;
    /* the blanks of a line (its padding too) in one tight loop */
    const std::string& z = u.quellzeile;
    const size_t ende = std::min(u.zeilenende, z.size());
    size_t i = u.spalte < 0 ? ende : static_cast<size_t>(u.spalte);
    while (i < ende && z[i] == ' ') ++i;
    if (i >= ende) i = std::max(i, z.size()); /* past the content only blanks, as far as the line goes */
    if (u.spalte >= 0) u.spalte = static_cast<int>(i);
    u.zeichen = i < ende ? z[i] : 0;
    if (u.zeichen != 0) return 1;
    const int r = zeile_lesen(u);
    if (r <= 0) return r;
  }
}

int wort_lesen(Uebersetzung& u) {
  u.fehlerspalte = u.spalte;
  const int r = naechstes_zeichen(u);
  if (r == 0 || r == -1) return r;
  if (r == -2) return -1;
  u.fehlerspalte = u.spalte;
  int e;
  if (ist_buchstabe(u.zeichen)) {
    e = name_lesen(u, 0);
  } else if (ist_ziffer(u.zeichen)) {
    e = zahl_lesen(u);
  } else if (u.zeichen == '"') {
    e = zeichenkette_lesen(u, 1);
  } else if (u.zeichen != '#') {
    u.wortart = kZeichen;
    return 1;
  } else if (!ist_buchstabe(zeichen_bei(u, u.spalte + 1))) {
    e = maskenfeld_lesen(u);
  } else {
    u.wort = "#";
    ++u.spalte;
    e = name_lesen(u, 1);
  }
  return e == 1 ? 1 : -1;
}

int name_lesen(Uebersetzung& u, int mit_raute) {
  u.wortart = kNumvariable;
  u.wort_index = 0;
  u.wort_integer = 0;
  if (!mit_raute) u.wort.clear();
  /* the name is scanned in the line first and copied into wort once */
  const std::string& z = u.quellzeile;
  const size_t anfang = static_cast<size_t>(u.spalte);
  const size_t vorn = u.wort.size();
  size_t i = anfang + 1;
  size_t punkt = std::string::npos;
  /* the string ends in a 0, which is no letter or digit: the run of them
  ** needs no test of the length */
  const char* p = z.c_str();
  for (;; ++i) {
    while (kBuchstabeOderZiffer[static_cast<unsigned char>(p[i])]) ++i;
    const char c = p[i];
    if (c == '$') {
      ++i;
      u.wortart = kStringvariable;
      break;
    }
    if (c == '%') {
      if (punkt != std::string::npos) break;
      ++i;
      u.wort_integer = 1;
      break;
    }
    if (c == '.') {
      if (u.wort_index == 2) {
        u.wort.append(z, anfang, i - anfang);
        u.spalte = static_cast<int>(i);
        return fehler(u, 102);
      }
      if (punkt == std::string::npos) {
        punkt = vorn + (i - anfang);
        u.wort_index = 1;
      }
    } else if (c == '_') {
      if (punkt == std::string::npos) u.wort_index = 2;
    } else {
      break;
    }
  }
  u.wort.append(p + anfang, i - anfang);
  u.spalte = static_cast<int>(i);
  u.wortlaenge = static_cast<int>(u.wort.size());
  if (punkt != std::string::npos) return punktname_aufloesen(u, punkt);
  if (!u.wort_integer) schluesselwort_suchen(u);
  if (u.wort[0] == '#' && u.wortart != kReserviert) return fehler(u, 245);
  if (u.wortart == kNumvariable) zahlklasse_setzen(u, u.wort_integer ? 1 : 2);
  return 1;
}

int zahl_lesen(Uebersetzung& u) {
  u.wortart = kZahl;
  u.wort_index = 0;
  u.wort_integer = 0;
  /* the digits are scanned in the line (it ends in a 0) and copied into
  ** wort once */
  const char* z = u.quellzeile.c_str();
  const size_t anfang = static_cast<size_t>(u.spalte);
  size_t i = anfang;
  int stoerung = 0;
  for (;; ++i) {
    const char c = z[i];
    if (ist_ziffer(c)) continue;
    if (c == '.' && u.wort_index == 0) {
      u.wort_index = 1;
      continue;
    }
    if (c == '.') stoerung = 123;
    if (ist_buchstabe(c)) stoerung = 110;
    break;
  }
  u.wort.clear();
  u.wort.append(z + anfang, i - anfang);
  u.spalte = static_cast<int>(i);
  if (stoerung != 0) {
    u.fehlerspalte = u.spalte;
    wortrest_ueberspringen(u);
    return fehler(u, stoerung);
  }
  u.wortlaenge = static_cast<int>(u.wort.size());
  const bool ganz = u.wort_index == 0 && u.wort.size() <= 9;
  zahlklasse_setzen(u, ganz ? 1 : 2);
  /* A whole number with more digits than a long holds is written as a
  ** floating literal: as an integer constant it would not compile in Java
  ** and would wrap around in C. */
  bool zu_lang = false;
  if (u.wort_index == 0 && u.wort.size() > 18) {
    const size_t fuehrend = u.wort.find_first_not_of('0');
    zu_lang = fuehrend != std::string::npos && u.wort.size() - fuehrend > 18;
  }
  if (zu_lang) {
    u.wort += '.';
  } else if (u.wort_index == 0 && u.wort.size() > 9) {
    u.wort += ziel(u).lange_ganzzahl;
  }
  for (size_t i = 0; i + 1 < u.wort.size() && u.wort[i] == '0' && u.wort[i + 1] != '.'; ++i) u.wort[i] = ' ';
  return 1;
}

int zeichenkette_lesen(Uebersetzung& u, int umwandeln) {
  u.wortart = kLiteral;
  u.wort_index = 0;
  u.wort_integer = 0;
  u.wort = "\"";
  u.literal_text.clear();
  int zusatz = 0;
  int anfang = u.spalte;
  ++u.spalte;
  int r = literal_fortsetzen(u, anfang, &zusatz);
  if (r != 1) return r;
  while (u.wort.size() < 900 && plus_moeglich(u)) {
    const Leseposition p = position_merken(u);
    const int fehlerspalte = u.fehlerspalte;
    u.vorschau = true;
    bool weiter = naechstes_zeichen(u) == 1 && u.zeichen == '+';
    if (weiter) {
      ++u.spalte;
      weiter = naechstes_zeichen(u) == 1 && u.zeichen == '"';
    }
    u.vorschau = false;
    if (!weiter) {
      /* an error at the literal stands at the literal, not at the line read ahead */
      position_setzen(u, p);
      u.fehlerspalte = fehlerspalte;
      break;
    }
    anfang = u.spalte;
    ++u.spalte;
    r = literal_fortsetzen(u, anfang, &zusatz);
    if (r != 1) return r;
  }
  u.wort += '"';
  u.wortlaenge = static_cast<int>(u.wort.size()) - zusatz;
  if (umwandeln == 1 && !u.literal_roh && !u.pruefmodus && !u.literal_text.empty()) {
    ziel(u).literal_eintragen(u);
    u.wortlaenge = static_cast<int>(u.wort.size());
  }
  return 1;
}

int maskenfeld_lesen(Uebersetzung& u) {
  u.wort_mit_klammer = true;
  u.fehlerspalte = u.spalte;
  ++u.spalte;
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler(u, 193);
  const int maske = nummer_lesen(u);
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  if (zeichen_bei(u, u.spalte) != '.') return fehler(u, 170);
  ++u.spalte;
  while (zeichen_bei(u, u.spalte) == ' ') ++u.spalte;
  if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler(u, 193);
  const int feld = nummer_lesen(u);
  /* Masks and fields are numbered with three digits. */
  if (maske > 999 || feld > 999) return fehler(u, 109);
  char key[32];
  std::snprintf(key, sizeof key, "%03d%03d", maske, feld);
  std::string satz;
  if (!gen::satz_suchen(gen::kZolmprgm, 2, key, &satz, u.g).ok()) return fehler(u, 109);
  satz.resize(231, ' ');
  u.wortart = satz[45] == ' ' ? kStringvariable : kNumvariable;
  u.wort_index = 0;
  u.wort_integer = 0;
  const char art = satz[47];
  const std::string datei = satz.substr(12, 8);
  const std::string name = satz.substr(20, 20);
  const bool hat_datei = datei.find_first_not_of(' ') != std::string::npos;
  const bool hat_name = name.find_first_not_of(' ') != std::string::npos;
  if (art == 'D' || (std::strchr("BPRLEC", art) && hat_datei && hat_name)) {
    u.wort_index = 1;
    return dateifeld_aufloesen(u, gen::ohne_endblanks(datei), gen::ohne_endblanks(name));
  }
  if (art == 'H' || (std::strchr("BPRLEOTC", art) && !hat_datei && hat_name)) {
    u.wort = gen::ohne_endblanks(name);
    u.wortlaenge = static_cast<int>(u.wort.size());
  } else if (art == 'M' || (std::strchr("BPT", art) && !hat_datei && !hat_name)) {
    u.wort_index = 3;
    u.feld_laenge_text = std::to_string(std::atoi(satz.substr(40, 3).c_str()));
    u.feld_nachkomma_text = std::to_string(std::atoi(satz.substr(43, 2).c_str()));
    const std::string m = "m" + std::string(key, 3) + "_" + std::string(key + 3, 3);
    u.operand_text = m;
  } else if (art == 'S') {
    u.wort_index = 4;
    u.wortart = kStringvariable;
    u.operand_text = "date1";
  }
  if (u.wortart == kNumvariable) u.zahlklasse[u.ebene] = 2;
  return 1;
}

int wort_folgt_ab(Uebersetzung& u, const char* w) {
  const size_t n = std::strlen(w);
  if (u.quellzeile.compare(static_cast<size_t>(u.spalte), n, w) != 0) return 0;
  const char danach = zeichen_bei(u, u.spalte + static_cast<int>(n));
  if (ist_buchstabe(danach) || ist_ziffer(danach) || danach == '_') return 0;
  u.spalte += static_cast<int>(n);
  return 1;
}

int zeichen_fehlt(Uebersetzung& u, char c) {
  u.fehlerspalte = u.spalte;
  compiler_fehler(u, c == ',' ? 115 : c == '(' ? 114 : c == '=' ? 111 : 104);
  return -1;
}

int ziffern_lesen(Uebersetzung& u) {
  u.arbeitstext.clear();
  if (naechstes_zeichen(u) != 1 || !ist_ziffer(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 237);
    return -1;
  }
  while (ist_ziffer(zeichen_bei(u, u.spalte))) u.arbeitstext += zeichen_bei(u, u.spalte++);
  return 1;
}

}  // namespace mc
