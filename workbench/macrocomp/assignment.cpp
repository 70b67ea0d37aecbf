/*
** The assignment statement: target = expression.
**
** The target is a helper variable (also an array element), a system
** variable that may be assigned (its run-time name begins with "zo_",
** "mod" or "end"), a file field FILE.FIELD, a mask field #mask.field, or
** MID$(string variable, start[, length]). C forms:
**
**   A$ = e            __zuwh(h_1,e);        the run time copies and
**                                           releases the temporaries
**   N = e             h_2= e;               then hilf_frei=fu_frei=hfrei;
**                                           when e used temporaries
**   FILE.NAME = e     __zuwa(d_1[2],30,e);  fixed length, blank-padded
**   FILE.SUM = e      __zuwn(d_1[3],8,2,(double)(e));  digit text
**   MID$(A$,s,n) = e  __midz(h_1,(long)(s),(long)(n),e);  n -9999: rest
**   X = ROUNDED(d) e  X= __zoround(-(int)(d),(double)(e));
**
** ROUNDED(d) keeps d decimal places, as the language documents it; a
** negative d rounds to tens (-1), hundreds (-2) and so on. The run time's
** __zoround counts the other way (a negative count keeps decimals, as its
** other callers use it), so the count is passed negated.
**
** The same routine builds the target part of the statements that store
** into a variable; its mode (state.h) says how much: the GETCHAR line,
** FOR's start value (built, not written), a plain reference for LSET and
** RSET, the head of an INPUT assignment, and the variable descriptor of
** SWAP.
*/
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


/* A number written with a decimal point, with or without a minus sign:
** blanks anywhere are passed over, a minus only before everything else;
** then digits and exactly one point. */
bool dezimalliteral(std::string_view t) {
  size_t i = t.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (t[i] == '-') ++i;
  int punkte = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.') {
      if (++punkte > 1) return false;
    } else if (c != ' ' && !ist_ziffer(c)) {
      return false;
    }
  }
  return punkte == 1;
}

/* A file field or mask variable as target (its text is known). */
int feldziel(Uebersetzung& u, int modus, Zuweisungsziel& z) {
  z.feld = true;
  z.maske = u.wort_index == 3;
  z.dezimal = std::atoi(u.feld_nachkomma_text.c_str()) != 0;
  z.referenz = u.operand_text;
  z.laenge = u.feld_laenge_text;
  z.nachkomma = u.feld_nachkomma_text;
  z.objekt = u.datei_objekt;
  z.index = u.feld_index_text;
  if (modus == kVerweis) {
    u.anweisungstext += z.referenz;
  } else if (modus == kSwapTeil) {
    u.anweisungstext += ziel(u).tauschteil(z);
  } else {
    ziel(u).zuweisungskopf(u.anweisungstext, z, modus);
  }
  return 1;
}

/* A helper variable or system variable as target. */
int hilfsziel(Uebersetzung& u, int modus, Zuweisungsziel& z) {
  /* the name is read in wort up to the subscripts (a subscript's
  ** expression reads words of its own): no copy for a plain variable */
  const std::string& name = u.wort;
  hv_anfrage_neu(u);
  u.hv.art = z.typ == kStringvariable ? 1 : z.integer ? 3 : 2;
  u.hv.feld = -1;
  u.hv.deklariert = !z.mid && modus != kVerweis && modus != kSwapTeil ? 1 : 0;
  if (systemvariable_suchen(u)) {
    z.system = name;
    const std::string n = ohne_java_objekt(u.operand_text);
    if (modus != kZuweisung || z.mid || !(beginnt_mit(n, "zo_") || beginnt_mit(n, "mod") || beginnt_mit(n, "end"))) {
      compiler_fehler(u, 117);
      return -1;
    }
  }
  const int nach_name = u.spalte;
  const int c = naechstes_zeichen(u);
  if (modus == kZuweisung && c <= 0) {
    if (c != -1) {
      u.fehlerspalte = nach_name;
      compiler_fehler(u, 111);
    }
    return -1;
  }
  const bool index = c == 1 && u.zeichen == '(';
  u.ebene = 0;
  u.ebenen_typ[0] = z.typ;
  u.klammer_offen[0] = 0;
  u.verkettung[0] = false;
  bool dimensioniert;
  bool drucktabelle = false;
  if (z.system.empty()) {
    u.hv.feld = index ? 0 : -1;
    if (gen::hvar_nummer(name, u.hv, u.g) < 0) return -1;
    if (u.hv.art == 4 && !z.mid && modus != kVerweis) return fehler_melden(u, 197);
    dimensioniert = u.hv.feld != -1;
  } else {
    drucktabelle = ist_drucktabelle(u.operand_text);
    dimensioniert = ist_systemtabelle(u.operand_text);
  }
  if (index && !dimensioniert) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 139);
  } else if (!index && dimensioniert) {
    u.fehlerspalte = u.spalte - 1;
    compiler_fehler(u, 143);
  }
  /* the target's text: the helper variable's C name as the lookup gave
  ** it, or the system variable's run-time name (no statement reads the
  ** target back from operand_text) */
  const std::string& text = z.system.empty() ? u.hv.c_name : u.operand_text;
  if (index) {
    /* the lookup's answer still stands: the subscripts are read below */
    Feldzugriff f;
    f.nummer = z.system.empty() ? ganzzahl_bei(u.hv.nummer_text()) : 0;
    f.drucktabelle = drucktabelle;
    f.name = name;
    f.text = text;
    u.ebenen_text[0] = text;
    if (feldelement_uebersetzen(u, f) < 0) return -1;
    z.referenz = u.ebenen_text[0];
  } else {
    /* the expression after "=" begins level 0 anew: the target's text is
    ** not kept there */
    z.referenz = text;
  }
  const std::string& r = z.referenz;
  if (modus == kVerweis) {
    u.anweisungstext += r;
  } else if (modus == kSwapTeil) {
    u.anweisungstext += ziel(u).tauschteil(z);
  } else {
    ziel(u).zuweisungskopf(u.anweisungstext, z, modus);
  }
  return 1;
}

/* MID$'s start and length after the target: ",(long)(s),(long)(n),". */
int mid_argumente(Uebersetzung& u) {
  if (komma_erwarten(u) < 0) return -1;
  const std::string kopf = std::string(",") + ziel(u).ganzzahl;
  if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  std::string t = kopf + u.ebenen_text[0] + ")";
  const bool weiter = naechstes_zeichen(u) == 1;
  if (weiter && u.zeichen == ')') {
    ++u.spalte;
    t += kopf + "-9999),";
  } else if (weiter && u.zeichen == ',') {
    ++u.spalte;
    if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    t += kopf + u.ebenen_text[0] + "),";
    if (klammer_zu_erwarten(u) < 0) return -1;
  } else {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 153);
    return -1;
  }
  u.anweisungstext += t;
  return 1;
}

/* GETCHAR: the target takes the next input character. */
int getchar_zeile(Uebersetzung& u, const Zuweisungsziel& z) {
  zeile_schreiben(u, ziel(u).getchar(u, z));
  temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  return 1;
}

/* ROUNDED(d) before the expression of a numeric target; true when it
** stands there. */
int rounded_lesen(Uebersetzung& u, const Zuweisungsziel& z, bool* gelesen) {
  *gelesen = false;
  /* most expressions begin with anything but the word's first letter */
  if (naechstes_zeichen(u) != 1 || u.zeichen != 'R') return 1;
  const int anfang = u.spalte;
  if (!wort_folgt(u, "ROUNDED")) return 1;
  if (z.typ != kNumvariable) {
    u.fehlerspalte = anfang;
    compiler_fehler(u, 149);
    return -1;
  }
  u.ebene = 0;
  u.ebenen_typ[0] = 2;
  u.zahlklasse[0] = 2;
  u.klammer_offen[0] = 0;
  u.verkettung[0] = false;
  u.ebenen_text[0].clear();
  if (teilausdruck_uebersetzen(u, 2, 1) < 0) return -1;
  u.anweisungstext += ziel(u).laufzeit + std::string("__zoround(-(int)(") + u.ebenen_text[0] + ",(double)(";
  *gelesen = true;
  return 1;
}

}  // namespace

int zuweisung_uebersetzen(Uebersetzung& u, int modus) {
  unerreichbar_pruefen(u);
  Zuweisungsziel z;
  if (u.wortart == kReserviert && schluesselwort_art[u.wort_index] != 0 && schluesselwort_code[u.wort_index] == kMID) {
    z.mid = true;
    if (klammer_auf_erwarten(u) < 0) return -1;
    const int r = wort_lesen(u);
    if (r != 1) {
      if (r == 0 || (u.marke_offen && !u.neustart)) compiler_fehler(u, 105);
      return -1;
    }
    if (u.wortart != kStringvariable) return fehler_melden(u, 168);
  }
  u.hilf_frei_ruecksetzen = false;
  u.sprung_pruefen = false;
  if (u.wortart == kZahl) return fehler_melden(u, 121);
  if (u.wortart == kLiteral) return fehler_melden(u, 120);
  if ((u.wortart != kStringvariable && u.wortart != kNumvariable) || u.wort_index == 4) return fehler_melden(u, 105);
  z.typ = u.wortart;
  z.integer = u.wort_integer != 0;
  const bool feld = u.wort_index == 1 || u.wort_index == 3;
  if ((feld ? feldziel(u, modus, z) : hilfsziel(u, modus, z)) < 0) return -1;
  if (modus == kVerweis || modus == kSwapTeil || modus == kInputKopf) return 1;
  if (modus == kGetchar) return getchar_zeile(u, z);
  if (z.mid && mid_argumente(u) < 0) return -1;
  if (gleich_erwarten(u) < 0) return -1;
  if (!z.feld && !z.mid) ziel(u).zuweisungsmitte(u, z);
  bool rounded = false;
  if (modus == kZuweisung && rounded_lesen(u, z, &rounded) < 0) return -1;
  if (ausdruck_uebersetzen(u, z.typ, 0) < 0) return -1;
  /* C: a decimal literal assigned to an integer variable is cut by an
  ** explicit cast, which the compilers accept without a warning. */
  const bool abschneiden = ziel(u).abschneiden && z.integer && !z.feld && !z.mid && z.typ == kNumvariable && !rounded &&
                           dezimalliteral(u.ebenen_text[0]);
  std::string& a = u.anweisungstext;
  if (abschneiden) a += "(long)(";
  a += u.ebenen_text[0];
  if (abschneiden) a += ')';
  if (rounded) a += "))";
  ziel(u).zuweisungsschluss(u.anweisungstext, z);
  if (modus == kForStart) return 1;
  zeile_schreiben(u, u.anweisungstext);
  if (!z.feld && z.typ == kNumvariable) temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  sprungtest_schreiben(u, true);
  if (!z.system.empty()) ziel(u).systemvariable_gesetzt(u, z.system);
  return 1;
}

}  // namespace mc
