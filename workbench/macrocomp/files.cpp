/*
** File statements: the 28 statements on the program's indexed data files
** (dateianweisung_uebersetzen). A statement never names a record or a key
** value: the run time builds the key from the file's field variables and
** moves a record read into them. It names the file, for READS and STARTS
** the key number, and for the assignment-like statements a value.
**
** A file is a name of at most 8 letters and digits (its logical number
** from the generator's file registry) or a string expression looked up at
** run time ("__indfil(...)"); the forms without a parenthesised file apply
** to all files ("999"). The record statements are followed by their ON
** ERROR block, IOPEN and ICLOSE of one file may be:
**
**   WRITE KUNDEN            __dwr(1,1);            ON ERROR ... END
**   READS-NEXT(2) KUNDEN    __dnex(1,1,2);         ON ERROR ... END
**   UNLOCK ALL              { int i; for (i=1;i<=datei_max;i++) (*__xunlok[i])(i); }
**   PATH(KUNDEN) = D$       __ipath(1,1,h_1->p,hfrei);
**
** In Java every record operation runs synchronised on zolmmain.ok_sync.
** The translator raises the usage marks of the file registry (1 read,
** 2 written) and never lowers them; a sub-program that writes a file the
** main program opens read-only is not generated.
*/
#include <string>

#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using enum datei::Code;


bool ist(int c, std::initializer_list<int> l) {
  for (int x : l) {
    if (x == c) return true;
  }
  return false;
}

bool satzanweisung(int c) { return ist(c, {kDELETE, kREAD, kREADS, kSTART, kSTARTS, kWRITE}); }
bool odbc(int c) { return c >= kODBC_USERID && c <= kODBC_TABLE; }
/* The statements whose file stands in parentheses and may be left out. */
bool wahlweise_geklammert(int c) {
  return ist(c, {kPATH, kOPENMODE, kFILEACCESS, kSERVER, kDATA_SERVER}) || odbc(c);
}
bool sperranweisung(int c) { return ist(c, {kUNLOCK, kNOUNLOCK, kREADLOCK, kHOLDLOCK, kNOREADLOCK, kNOHOLDLOCK}); }

/* Step 4: "(" key number ")" of READS and STARTS. */
int schluesselnummer(Uebersetzung& u, Dateianweisung& a) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) != 1 || !ist_ziffer(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 193);
  }
  const char erste = u.zeichen;
  if (erste == '0') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 185);
  }
  ++u.spalte;
  a.schluessel = std::string(1, erste);
  if (naechstes_zeichen(u) == 1 && ist_ziffer(u.zeichen)) {
    a.schluessel += u.zeichen;
    ++u.spalte;
  }
  return klammer_zu_erwarten(u);
}

}  // namespace

int dateiname_abgrenzen(Uebersetzung& u, int* anfang, int* ende, bool* ausdruck) {
  if (naechstes_zeichen(u) != 1 || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 148);
  }
  *anfang = *ende = u.spalte;
  while (ist_buchstabe(zeichen_bei(u, *ende)) || ist_ziffer(zeichen_bei(u, *ende))) ++*ende;
  const char danach = zeichen_bei(u, *ende);
  *ausdruck = *ende - *anfang > 8 || danach == '$' || danach == '_';
  return 1;
}

int benannte_datei(Uebersetzung& u, int anfang, int ende, std::string* name) {
  *name = gen::auffuellen(u.quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(ende - anfang)), 8);
  u.spalte = ende;
  const int nummer = gen::datei_nummer(*name, u.g);
  if (nummer < 0) {
    u.fehlerspalte = anfang;
    return fehler_melden(u, 102);
  }
  return nummer;
}

namespace {

/* Step 6: a file name or a string expression naming the file. */
int dateioperand(Uebersetzung& u, Dateianweisung& a) {
  int anfang = 0, ende = 0;
  bool ausdruck = false;
  if (dateiname_abgrenzen(u, &anfang, &ende, &ausdruck) < 0) return -1;
  if (ausdruck) {
    u.ebene = 0;
    u.ebenen_typ[0] = 1;
    u.verkettung[0] = false;
    u.klammer_offen[0] = 0;
    const bool satz = satzanweisung(a.code);
    u.ebenen_text[0] = ziel(u).datei_ausdruck(satz);
    if (teilausdruck_uebersetzen(u, 1, 0) < 0 || ausgabe_anhaengen(u, ")") < 0) return -1;
    a.n = u.ebenen_text[0];
    a.objekt = ziel(u).ausdrucksdatei_objekt(a.n, satz);
    return 1;
  }
  a.nummer = benannte_datei(u, anfang, ende, &a.name);
  if (a.nummer < 0) return -1;
  a.n = std::to_string(a.nummer);
  a.objekt = gen::java_dateiobjekt(a.name);
  return 1;
}

/* Step 7: the key record "#Knn" of READS and STARTS of a named file. */
int schluessel_pruefen(Uebersetzung& u, const Dateianweisung& a) {
  if (a.name.empty() || (a.code != kREADS && a.code != kSTARTS)) return 1;
  const std::string nn = a.schluessel.size() == 1 ? "0" + a.schluessel : a.schluessel;
  std::string satz;
  if (!gen::satz_suchen(gen::kZolmdlib, 1, gen::auffuellen(a.name + "#K" + nn, 28), &satz, u.g).ok()) {
    return fehler_melden(u, 144);
  }
  return 1;
}

/* Step 8: the usage marks, and the read-only rule of sub-programs. */
int benutzung_merken(Uebersetzung& u, const Dateianweisung& a) {
  const int c = a.code;
  const bool schreibt = c == kDELETE || c == kWRITE || c == kREORG;
  const bool liest = ist(c, {kREAD, kREADS, kSTART, kSTARTS});
  if (!schreibt && !liest) return 1;
  int& marke = a.name.empty() ? u.g.dateien_strings_benutzt : u.g.dateien[static_cast<size_t>(a.nummer - 1)].benutzt;
  if (!a.name.empty() && schreibt && u.g.modus == gen::kGenerieren && u.g.unterprogramm &&
      u.g.dateien[static_cast<size_t>(a.nummer - 1)].zugriff == 'R') {
    gen::piep();
    gen::gen_fehler(std::string(OEM("WRITE/DELETE unverträglich mit Read-Only: ")) + a.name, u.g);
    u.g.status = gen::kStatusFehler;
    return -1;
  }
  if (schreibt) marke = 2;
  else if (marke == 0) marke = 1;
  return 1;
}

/* Steps 8 and 9 of the assignment-like statements: "=" and the value(s);
** the line to write in *zeile ("" for none); 0 when the statement writes
** nothing at all on this target. */
int wertzeile(Uebersetzung& u, const Dateianweisung& a, std::string* zeile) {
  const int quellzeile_nr = u.zeilennummer;
  const int c = a.code;
  if (a.geklammert && klammer_zu_erwarten(u) < 0) return -1;
  if (gleich_erwarten(u) < 0) return -1;
  std::string s[3];
  if (c == kOPENMODE || c == kFILEACCESS) {
    if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    s[0] = u.ebenen_text[0];
  } else {
    const int anzahl = c == kSERVER ? 3 : 1;
    for (int i = 0; i < anzahl; ++i) {
      if (i > 0 && komma_erwarten(u) < 0) return -1;
      if (ausdruck_uebersetzen(u, 1, 0) < 0) return -1;
      s[i] = u.ebenen_text[0];
    }
    if (ist(c, {kRECORD, kPATH, kNEWNAME, kSERVER, kDATA_SERVER})) u.hilf_frei_ruecksetzen = false;
    if (odbc(c)) {
      u.g.odbc_benutzt = true;
      if (c == kODBC_PASSWORD) kennwort_pruefen(u, s[0], "ODBC_PASSWORD", quellzeile_nr);
    }
  }
  return ziel(u).dateiwert(u, a, s, quellzeile_nr, zeile) ? 1 : 0;
}

/* Step 9: the line, the temporaries line and the jump test. */
void schreiben(Uebersetzung& u, const std::string& zeile) {
  if (!zeile.empty()) zeile_schreiben(u, zeile);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
}

/* Steps 1 and 2: the all-files forms without parentheses; 1 when the
** statement was one of them, 0 when a file follows, -1 on an error. */
int ohne_klammer(Uebersetzung& u, Dateianweisung& a) {
  const int c = a.code;
  if (!ist(c, {kIOPEN, kICLOSE, kDONTOPEN}) && !wahlweise_geklammert(c)) return 0;
  /* (skipping blanks here only: READ -NEXT must see the blank) */
  const bool auf = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  if (ist(c, {kIOPEN, kICLOSE, kDONTOPEN})) {
    if (!auf) {
      a.n = "999";
      ziel(u).alle_dateien(u, c);
      return 1;
    }
    ++u.spalte;
    a.geklammert = true;
    return 0;
  }
  if (wahlweise_geklammert(c)) {
    if (!auf) {
      a.n = "999";
      a.alle = true;
      return 0;
    }
    ++u.spalte;
    a.geklammert = true;
  }
  return 0;
}

}  // namespace

int dateianweisung_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = false;
  u.hilf_frei_ruecksetzen = false;
  Dateianweisung a;
  a.code = wort_code(u);
  const int c = a.code;
  const int r = ohne_klammer(u, a);
  if (r != 0) return r;
  /* step 3: "-NEXT" or "-PREVIOUS" right after READ and READS */
  if ((c == kREAD || c == kREADS) && zeichen_bei(u, u.spalte) == '-') {
    ++u.spalte;
    if (wort_folgt(u, "NEXT")) a.richtung = 1;
    else if (wort_folgt(u, "PREVIOUS")) a.richtung = 2;
  }
  if ((c == kREADS || c == kSTARTS) && schluesselnummer(u, a) < 0) return -1;
  if ((c == kRECORD || c == kNEWNAME)) {
    if (klammer_auf_erwarten(u) < 0) return -1;
    a.geklammert = true;
  }
  if (sperranweisung(c) && wort_folgt(u, "ALL")) a.alle = true;
  if (!a.alle && dateioperand(u, a) < 0) return -1;
  if (schluessel_pruefen(u, a) < 0) return -1;
  if (benutzung_merken(u, a) < 0) return -1;

  std::string zeile;
  if (sperranweisung(c)) {
    zeile = ziel(u).sperrzeile(a);
  } else if (c == kRECORD || c == kNEWNAME || wahlweise_geklammert(c)) {
    const int w = wertzeile(u, a, &zeile);
    if (w <= 0) return w < 0 ? -1 : 1;
  } else {
    if (a.geklammert && klammer_zu_erwarten(u) < 0) return -1;
    zeile = ziel(u).dateizeile(a);
  }
  schreiben(u, zeile);

  /* step 10: the endings and the ON ERROR blocks */
  if (c == kIOPEN || c == kICLOSE) {
    ziel(u).dateianweisung_schluss(u, c);
    return fehlerblock_uebersetzen(u, 0);
  }
  if (satzanweisung(c) || c == kREORG) {
    ziel(u).dateianweisung_schluss(u, c);
    return fehlerblock_uebersetzen(u, 1);
  }
  return 1;
}

}  // namespace mc
