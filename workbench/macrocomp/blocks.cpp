/*
** Block statements: IF, WHILE, FOR, CASE and the ON ERROR block.
**
**   IF c THEN ... [ELSE ...] ENDIF     if (c)  { ... } [else { ... }]
**   WHILE c DO ... ENDDO               while (c)  { ... }
**   FOR V = a TO e [STEP s] ... ENDLOOP
**                                      for (V=a;V <= e;V=V+1)  { ... }
**                                      for (V=a;__for((double)(V),(double)(e),
**                                        (double)(s))==1;V=(double)(V+s))  { ... }
**   CASE x OF v1 ... OF v2 ... [OFREST ...] ENDCASE
**                                      H= x;  if (H == v1) { ... }
**                                      else if (H == v2) { ... } [else { ... }]
**   file statement ON ERROR ... END    if (ok1!=0)  { ... }
**
** Every body is one block: its number (blocknummer, counted up within the
** macro) is appended to blockpfad while it is translated, so a label knows
** its block, and the indentation grows by 2. A Java body that holds a label
** is a goto loop of its own, "loopN: while (go_to >= 0)", which a GOTO to
** the label continues (labels.cpp).
**
** C: when a condition or header used string temporaries, the body starts
** with "hilf_frei=fu_frei=hfrei;" (each pass of a loop releases them), and
** the line follows the block again; when it may end the macro, the jump
** test follows likewise.
**
** The selector of CASE is kept in a helper variable of its own ("$case" for
** a number, "$case$" for a string); inside a FUNCTION it is a local one.
**
** FOR over a numeric field with decimal places reads the field's digit text
** with its decimals (__dnks), so the loop compares the value the field
** holds.
*/
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

void einruecken(int n) { g.einrueckung += n; }

/* Each block statement keeps blockpfad and the indentation, and puts them
** back when it ends, also after an error. */
struct Rahmen {
  std::string pfad = blockpfad;
  int einrueckung = g.einrueckung;
  ~Rahmen() {
    blockpfad = pfad;
    g.einrueckung = einrueckung;
  }
};

/* A new block: its number at the end of blockpfad (ersetzen 1: in place of
** the last one, for the ELSE branch). */
void block_nummer(int ersetzen) {
  ++blocknummer;
  blockpfad_setzen(ersetzen);
}

void oeffnen() {
  gen::zeile_schreiben("{");
  einruecken(2);
}

void schliessen(const std::string& pfad) {
  einruecken(-2);
  blockpfad = pfad;
  gen::zeile_schreiben("}");
}

/* The end of IF and WHILE: "}", the trace of the end word, then what the
** condition asks for (temporaries, jump test) once more behind the block. */
int bedingungsblock_ende(const std::string& pfad, int ende, bool t, bool j) {
  schliessen(pfad);
  trace_schreiben(ende);
  freigabe_und_sprung(t, j);
  sprung_pruefen = false;
  return 1;
}

/* The statements of a body up to its end word, in a Java goto loop when
** the body holds a label. The end word's code, or -1 when the macro ended
** first (also at a restart, ESC or a read error). */
int rumpf(int c1, int c2, int c3) {
  const std::string schleife = java_schleife_oeffnen(c1, c2, c3);
  const int r = block_uebersetzen();
  java_schleife_schliessen(schleife);
  return r == 1 ? wort_code() : -1;
}

/* The word w must follow, else the error at the scan position. */
int wort_erwarten(const char* w, int fehler) {
  if (wort_folgt(w)) return 1;
  fehlerspalte = spalte;
  return fehler_melden(fehler);
}

/* The line of IF or WHILE with its condition. */
int bedingungszeile(const char* kopf) {
  sprung_pruefen = hilf_frei_ruecksetzen = false;
  bedingungstext = kopf;
  if (bedingung_uebersetzen() < 0) return -1;
  bedingungstext += ")";
  gen::zeile_schreiben(bedingungstext);
  return 1;
}

/* The helper variable that holds a CASE selector of the type. */
int case_variable(int typ, std::string* h) {
  g.hv = gen::HvarAnfrage{};
  g.hv.art = typ == 1 ? 1 : 2;
  g.hv.feld = -1;
  if (gen::hvar_nummer(typ == 1 ? "$case$" : "$case") < 0) return -1;
  *h = g.hv.c_name;
  return 1;
}

/* The test of one CASE clause against the value at level 0. */
std::string case_test(int typ, const std::string& h) {
  const std::string& wert = ebenen_text[0];
  if (typ != 1) return "if (" + h + " == " + wert + ")";
  if (java_ziel()) return "if (zolmmain.__vgl(" + h + ",1," + wert + "))";
  const std::string text = beginnt_mit(wert, "__konst(") ? wert.substr(8, wert.size() - 9) : wert + "->p";
  return "if (__vgl(" + h + ",1," + text + "))";
}

/* What FOR knows of its loop variable. */
struct Laufvariable {
  bool integer = false;
  bool feld = false;  /* a numeric file field */
  std::string objekt, index, nachkomma;
  std::string start;  /* the start value's text */
};

/* The header line of FOR from the start assignment a, end e and step s
** ("" without STEP). */
std::string for_kopf(const Laufvariable& l, const std::string& a, const std::string& e, const std::string& s) {
  const bool java = java_ziel();
  const std::string test = java ? "zolmmain.__for(" : "__for(";
  const std::string plus = !s.empty() && s[0] == '-' ? "" : "+";
  const std::string schritt = s.empty() ? "+1" : plus + s;
  if (!l.feld) {
    const std::string v = a.substr(0, a.find('=', 1));
    if (s.empty()) return "for (" + a + v + " <= " + e + ";" + v + "=" + v + "+1)";
    return "for (" + a + test + "(double)(" + v + "),(double)(" + e + "),(double)(" + s + "))==1;" + v +
           (l.integer ? "=(int)(" : "=(double)(") + v + schritt + "))";
  }
  /* A file field is read through its digit text and written back through
  ** the assignment's head (C: the first three arguments of __zuwn). */
  std::string wert, setzen;
  if (java) {
    wert = l.objekt + ".value(" + l.index + ")";
    setzen = a.substr(0, a.size() - l.start.size() - 3); /* a: setzen + start + "));" */
  } else {
    const std::string rest = a.substr(7);
    const std::string v = rest.substr(0, rest.find(','));
    size_t k = 0;
    for (int i = 0; i < 3; ++i) k = rest.find(',', k) + 1;
    setzen = "__zuwn(" + rest.substr(0, k);
    wert = l.nachkomma != "0" ? "__dnks(" + v + "->p," + l.nachkomma + ")" : "atof(" + v + "->p)";
  }
  const std::string weiter = setzen + wert + schritt + (java ? "))" : ")");
  if (s.empty()) return "for (" + a + wert + "<=(double)(" + e + ");" + weiter + ")";
  return "for (" + a + test + wert + ",(double)(" + e + "),(double)(" + s + "))==1;" + weiter + ")";
}

/* The loop variable of FOR at the scan position. */
int laufvariable_lesen(Laufvariable* l) {
  const int r = wort_lesen();
  if (r != 1 || wortart != kNumvariable) {
    if (r == 1 || r == 0 || (marke_offen && !neustart)) compiler_fehler(191);
    return -1;
  }
  if (wort_index == 3) return fehler_melden(273);
  l->integer = wort_integer != 0;
  l->feld = wort_index == 1;
  l->objekt = datei_objekt;
  l->index = feld_index_text;
  l->nachkomma = feld_nachkomma_text;
  return 1;
}

}  // namespace

std::string java_schleife_oeffnen(int c1, int c2, int c3) {
  if (!java_ziel() || java_durchgang != 2 || java_marken_suchen(c1, c2, c3) != 1) return "";
  const std::string name = "loop" + std::to_string(blocknummer);
  gen::zeile_schreiben("go_to = 0;");
  gen::zeile_schreiben(name + ": while (go_to >= 0)");
  gen::zeile_schreiben("{ if (go_to == 0)");
  gen::zeile_schreiben("  { ");
  einruecken(4);
  return name;
}

void java_schleife_schliessen(const std::string& name) {
  if (name.empty()) return;
  einruecken(-4);
  gen::zeile_schreiben("  }");
  gen::zeile_schreiben("  break " + name + ";");
  gen::zeile_schreiben("}");
}

void freigabe_und_sprung(bool temporaere, bool sprung) {
  if (temporaere && !java_ziel()) gen::zeile_schreiben("hilf_frei=fu_frei=hfrei;");
  if (!sprung) return;
  sprung_pruefen = true;
  sprungtest_schreiben(false);
}

int if_uebersetzen(int) {
  if (bedingungszeile("if (") < 0) return -1;
  if (wort_erwarten("THEN", 118) < 0) return -1;
  bool t = hilf_frei_ruecksetzen, j = sprung_pruefen;
  Rahmen rahmen;
  block_nummer(0);
  oeffnen();
  freigabe_und_sprung(t, j);
  trace_schreiben(kTHEN);
  const int ende = rumpf(kELSE, kENDIF, -1);
  if (ende != kELSE && ende != kENDIF) return fehler_melden(124);
  if (ende == kELSE) {
    einruecken(-2);
    gen::zeile_schreiben("}");
    gen::zeile_schreiben("else");
    gen::zeile_schreiben("{");
    block_nummer(1);
    einruecken(2);
    const std::string schleife = java_schleife_oeffnen(kENDIF, -1, -1);
    freigabe_und_sprung(t, j);
    t = j = false;
    trace_schreiben(kELSE);
    const int r = block_uebersetzen();
    java_schleife_schliessen(schleife);
    if (r != 1 || wort_code() != kENDIF) {
      fehlerspalte = spalte;
      return fehler_melden(125);
    }
  }
  return bedingungsblock_ende(rahmen.pfad, kENDIF, t, j);
}

int while_uebersetzen(int) {
  if (bedingungszeile("while (") < 0) return -1;
  if (wort_erwarten("DO", 128) < 0) return -1;
  const bool t = hilf_frei_ruecksetzen, j = sprung_pruefen;
  Rahmen rahmen;
  block_nummer(0);
  oeffnen();
  freigabe_und_sprung(t, j);
  trace_schreiben(kDO);
  if (rumpf(kENDDO, -1, -1) != kENDDO) return fehler_melden(126);
  return bedingungsblock_ende(rahmen.pfad, kENDDO, t, j);
}

int for_uebersetzen(int) {
  hilf_frei_ruecksetzen = false;
  Laufvariable l;
  if (laufvariable_lesen(&l) < 0) return -1;
  if (zuweisung_uebersetzen(kForStart) < 0) return -1;
  const std::string a = anweisungstext;
  if (!l.feld && a.find('=', 1) == std::string::npos) return fehler_melden(191);
  l.start = ebenen_text[0];
  if (wort_erwarten("TO", 150) < 0) return -1;
  if (ausdruck_uebersetzen(2, 0) < 0) return -1;
  const std::string e = ebenen_text[0];
  std::string s;
  if (wort_folgt("STEP")) {
    if (ausdruck_uebersetzen(2, 0) < 0) return -1;
    s = ebenen_text[0];
  }
  gen::zeile_schreiben(for_kopf(l, a, e, s));
  const bool t = hilf_frei_ruecksetzen && !java_ziel();
  gen::zeile_schreiben(t ? "{ hilf_frei=fu_frei=hfrei;" : "{");
  Rahmen rahmen;
  einruecken(2);
  block_nummer(0);
  if (rumpf(kENDLOOP, -1, -1) != kENDLOOP) return fehler_melden(151);
  schliessen(rahmen.pfad);
  trace_schreiben(kENDLOOP);
  freigabe_und_sprung(t, false);
  return 1;
}

int case_uebersetzen(int) {
  sprung_pruefen = hilf_frei_ruecksetzen = false;
  if (ausdruck_uebersetzen(0, 0) < 0) return -1;
  const int typ = ebenen_typ[0];
  const std::string selektor = ebenen_text[0];
  std::string h;
  if (case_variable(typ, &h) < 0) return -1;
  if (typ != 1) {
    gen::zeile_schreiben(h + "= " + selektor + ";");
  } else {
    gen::zeile_schreiben(java_ziel() ? h + " = " + selektor + ";" : "__zuwh(" + h + "," + selektor + ");");
  }
  if (wort_erwarten("OF", 157) < 0) return -1;
  Rahmen rahmen;
  for (bool erste = true;; erste = false) {
    if (ausdruck_uebersetzen(typ, 0) < 0) return -1;
    gen::zeile_schreiben((erste ? "" : "else ") + case_test(typ, h));
    oeffnen();
    block_nummer(0);
    trace_schreiben(kOF);
    const int ende = rumpf(kOF, kOFREST, kENDCASE);
    if (ende != kOF && ende != kOFREST && ende != kENDCASE) return fehler_melden(162);
    schliessen(rahmen.pfad);
    if (ende == kENDCASE) break;
    if (ende == kOF) continue;
    gen::zeile_schreiben("else");
    oeffnen();
    block_nummer(0);
    trace_schreiben(kOFREST);
    const int rest = rumpf(kENDCASE, -1, -1);
    if (rest == kOF) return fehler_melden(160);
    if (rest != kENDCASE) return fehler_melden(159);
    schliessen(rahmen.pfad);
    break;
  }
  freigabe_und_sprung(true, false);
  trace_schreiben(kENDCASE);
  return 1;
}

int fehlerblock_uebersetzen(int pflicht) {
  const bool da = naechstes_zeichen() == 1;
  const int anfang = spalte;
  /* Without the duty to follow, "ON" belongs to this block only when ERROR
  ** follows it on its line; otherwise it starts the next statement. */
  if (!pflicht && (!da || quellzeile.find("ERROR", static_cast<size_t>(spalte)) == std::string::npos)) return 1;
  if (!da || !wort_folgt("ON")) {
    if (!pflicht) return 1;
    fehlerspalte = spalte;
    return fehler_melden(145);
  }
  if (!wort_folgt("ERROR")) {
    if (!pflicht) {
      spalte = anfang;
      return 1;
    }
    fehlerspalte = spalte;
    return fehler_melden(141);
  }
  if (wort_folgt("END")) return 1;
  gen::zeile_schreiben(java_ziel() ? "if (zolmmain.okMap_getOk1() != 0)" : "if (ok1!=0)");
  Rahmen rahmen;
  oeffnen();
  block_nummer(0);
  trace_schreiben(kERROR);
  if (rumpf(kEND, -1, -1) != kEND) {
    fehlerspalte = spalte;
    return fehler_melden(140);
  }
  schliessen(rahmen.pfad);
  trace_schreiben(kEND);
  return 1;
}

}  // namespace mc
