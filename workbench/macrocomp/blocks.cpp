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
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


void einruecken(Uebersetzung& u, int n) { u.g.einrueckung += n; }

/* Each block statement keeps blockpfad and the indentation, and puts them
** back when it ends, also after an error. */
struct Rahmen {
  explicit Rahmen(Uebersetzung& w) : u(w) {}
  Uebersetzung& u;
  std::string pfad = u.blockpfad;
  int einrueckung = u.g.einrueckung;
  ~Rahmen() {
    u.blockpfad = pfad;
    u.g.einrueckung = einrueckung;
  }
};

/* A new block: its number at the end of blockpfad (ersetzen 1: in place of
** the last one, for the ELSE branch). */
void block_nummer(Uebersetzung& u, int ersetzen) {
  ++u.blocknummer;
  blockpfad_setzen(u, ersetzen);
}

void oeffnen(Uebersetzung& u) {
  zeile_schreiben(u, "{");
  einruecken(u, 2);
}

void schliessen(Uebersetzung& u, const std::string& pfad) {
  einruecken(u, -2);
  u.blockpfad = pfad;
  zeile_schreiben(u, "}");
}

/* The end of IF and WHILE: "}", the trace of the end word, then what the
** condition asks for (temporaries, jump test) once more behind the block. */
int bedingungsblock_ende(Uebersetzung& u, const std::string& pfad, int ende, bool t, bool j) {
  schliessen(u, pfad);
  trace_schreiben(u, ende);
  freigabe_und_sprung(u, t, j);
  u.sprung_pruefen = false;
  return 1;
}

/* The statements of a body up to its end word, in a Java goto loop when
** the body holds a label. The end word's code, or -1 when the macro ended
** first (also at a restart, ESC or a read error). */
int rumpf(Uebersetzung& u, int c1, int c2, int c3) {
  const std::string schleife = java_schleife_oeffnen(u, c1, c2, c3);
  const int r = block_uebersetzen(u);
  java_schleife_schliessen(u, schleife);
  return r == 1 ? wort_code(u) : -1;
}

/* The word w must follow, else the error at the scan position. */
int wort_erwarten(Uebersetzung& u, const char* w, int fehler) {
  if (wort_folgt(u, w)) return 1;
  u.fehlerspalte = u.spalte;
  return fehler_melden(u, fehler);
}

/* The line of IF or WHILE with its condition. */
int bedingungszeile(Uebersetzung& u, const char* kopf) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  u.bedingungstext = kopf;
  if (bedingung_uebersetzen(u) < 0) return -1;
  u.bedingungstext += ")";
  zeile_schreiben(u, u.bedingungstext);
  return 1;
}

/* The helper variable that holds a CASE selector of the type. */
int case_variable(Uebersetzung& u, int typ, std::string* h) {
  hv_anfrage_neu(u);
  u.hv.art = typ == 1 ? 1 : 2;
  u.hv.feld = -1;
  if (gen::hvar_nummer(typ == 1 ? "$case$" : "$case", u.hv, u.g) < 0) return -1;
  *h = u.hv.c_name;
  return 1;
}

/* The loop variable of FOR at the scan position. */
int laufvariable_lesen(Uebersetzung& u, Laufvariable* l) {
  const int r = wort_lesen(u);
  if (r != 1 || u.wortart != kNumvariable) {
    if (r == 1 || r == 0 || (u.marke_offen && !u.neustart)) compiler_fehler(u, 191);
    return -1;
  }
  if (u.wort_index == 3) return fehler_melden(u, 273);
  l->integer = u.wort_integer != 0;
  l->feld = u.wort_index == 1;
  l->objekt = u.datei_objekt;
  l->index = u.feld_index_text;
  l->nachkomma = u.feld_nachkomma_text;
  return 1;
}

}  // namespace

std::string java_schleife_oeffnen(Uebersetzung& u, int c1, int c2, int c3) {
  return ziel(u).schleife_oeffnen(u, c1, c2, c3);
}

void java_schleife_schliessen(Uebersetzung& u, const std::string& name) { ziel(u).schleife_schliessen(u, name); }

void freigabe_und_sprung(Uebersetzung& u, bool temporaere, bool sprung) {
  if (temporaere) temporaere_freigeben(u, true);
  if (!sprung) return;
  u.sprung_pruefen = true;
  sprungtest_schreiben(u, false);
}

int if_uebersetzen(Uebersetzung& u, int) {
  if (bedingungszeile(u, "if (") < 0) return -1;
  if (wort_erwarten(u, "THEN", 118) < 0) return -1;
  bool t = u.hilf_frei_ruecksetzen, j = u.sprung_pruefen;
  Rahmen rahmen(u);
  block_nummer(u, 0);
  oeffnen(u);
  freigabe_und_sprung(u, t, j);
  trace_schreiben(u, kTHEN);
  const int ende = rumpf(u, kELSE, kENDIF, -1);
  if (ende != kELSE && ende != kENDIF) return fehler_melden(u, 124);
  if (ende == kELSE) {
    einruecken(u, -2);
    zeile_schreiben(u, "}");
    zeile_schreiben(u, "else");
    zeile_schreiben(u, "{");
    block_nummer(u, 1);
    einruecken(u, 2);
    const std::string schleife = java_schleife_oeffnen(u, kENDIF, -1, -1);
    freigabe_und_sprung(u, t, j);
    t = j = false;
    trace_schreiben(u, kELSE);
    const int r = block_uebersetzen(u);
    java_schleife_schliessen(u, schleife);
    if (r != 1 || wort_code(u) != kENDIF) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 125);
    }
  }
  return bedingungsblock_ende(u, rahmen.pfad, kENDIF, t, j);
}

int while_uebersetzen(Uebersetzung& u, int) {
  if (bedingungszeile(u, "while (") < 0) return -1;
  if (wort_erwarten(u, "DO", 128) < 0) return -1;
  const bool t = u.hilf_frei_ruecksetzen, j = u.sprung_pruefen;
  Rahmen rahmen(u);
  block_nummer(u, 0);
  oeffnen(u);
  freigabe_und_sprung(u, t, j);
  trace_schreiben(u, kDO);
  if (rumpf(u, kENDDO, -1, -1) != kENDDO) return fehler_melden(u, 126);
  return bedingungsblock_ende(u, rahmen.pfad, kENDDO, t, j);
}

int for_uebersetzen(Uebersetzung& u, int) {
  u.hilf_frei_ruecksetzen = false;
  Laufvariable l;
  if (laufvariable_lesen(u, &l) < 0) return -1;
  if (zuweisung_uebersetzen(u, kForStart) < 0) return -1;
  const std::string a = u.anweisungstext;
  if (!l.feld && a.find('=', 1) == std::string::npos) return fehler_melden(u, 191);
  l.start = u.ebenen_text[0];
  if (wort_erwarten(u, "TO", 150) < 0) return -1;
  if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  const std::string e = u.ebenen_text[0];
  std::string s;
  if (wort_folgt(u, "STEP")) {
    if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    s = u.ebenen_text[0];
  }
  zeile_schreiben(u, ziel(u).for_kopf(u, l, a, e, s));
  const bool t = u.hilf_frei_ruecksetzen && *ziel(u).freigabe;
  zeile_schreiben(u, t ? std::string("{ ") + ziel(u).freigabe : "{");
  Rahmen rahmen(u);
  einruecken(u, 2);
  block_nummer(u, 0);
  if (rumpf(u, kENDLOOP, -1, -1) != kENDLOOP) return fehler_melden(u, 151);
  schliessen(u, rahmen.pfad);
  trace_schreiben(u, kENDLOOP);
  freigabe_und_sprung(u, t, false);
  return 1;
}

int case_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  if (ausdruck_uebersetzen(u, 0, 0) < 0) return -1;
  const int typ = u.ebenen_typ[0];
  const std::string selektor = u.ebenen_text[0];
  std::string h;
  if (case_variable(u, typ, &h) < 0) return -1;
  if (typ != 1) {
    zeile_schreiben(u, h + "= " + selektor + ";");
  } else {
    ziel(u).case_zuweisung(u, h, selektor);
  }
  if (wort_erwarten(u, "OF", 157) < 0) return -1;
  Rahmen rahmen(u);
  for (bool erste = true;; erste = false) {
    if (ausdruck_uebersetzen(u, typ, 0) < 0) return -1;
    zeile_schreiben(u, (erste ? "" : "else ") + ziel(u).case_test(u, typ, h));
    oeffnen(u);
    block_nummer(u, 0);
    trace_schreiben(u, kOF);
    const int ende = rumpf(u, kOF, kOFREST, kENDCASE);
    if (ende != kOF && ende != kOFREST && ende != kENDCASE) return fehler_melden(u, 162);
    schliessen(u, rahmen.pfad);
    if (ende == kENDCASE) break;
    if (ende == kOF) continue;
    zeile_schreiben(u, "else");
    oeffnen(u);
    block_nummer(u, 0);
    trace_schreiben(u, kOFREST);
    const int rest = rumpf(u, kENDCASE, -1, -1);
    if (rest == kOF) return fehler_melden(u, 160);
    if (rest != kENDCASE) return fehler_melden(u, 159);
    schliessen(u, rahmen.pfad);
    break;
  }
  freigabe_und_sprung(u, true, false);
  trace_schreiben(u, kENDCASE);
  return 1;
}

int fehlerblock_uebersetzen(Uebersetzung& u, int pflicht) {
  const bool da = naechstes_zeichen(u) == 1;
  const int anfang = u.spalte;
  /* Without the duty to follow, "ON" belongs to this block only when ERROR
  ** follows it on its line; otherwise it starts the next statement. */
  if (!pflicht && (!da || u.quellzeile.find("ERROR", static_cast<size_t>(u.spalte)) == std::string::npos)) return 1;
  if (!da || !wort_folgt(u, "ON")) {
    if (!pflicht) return 1;
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 145);
  }
  if (!wort_folgt(u, "ERROR")) {
    if (!pflicht) {
      u.spalte = anfang;
      return 1;
    }
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 141);
  }
  if (wort_folgt(u, "END")) return 1;
  zeile_schreiben(u, ziel(u).fehlertest);
  Rahmen rahmen(u);
  oeffnen(u);
  block_nummer(u, 0);
  trace_schreiben(u, kERROR);
  if (rumpf(u, kEND, -1, -1) != kEND) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 140);
  }
  schliessen(u, rahmen.pfad);
  trace_schreiben(u, kEND);
  return 1;
}

}  // namespace mc
