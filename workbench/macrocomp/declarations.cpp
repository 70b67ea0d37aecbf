/*
** Declarations and the statements on a random channel's record buffer.
**
**   DIM A(10,5), B$(3)   nothing written: the helper-variable table gets
**                        the dimension text [11][6] (indices 0..bound),
**                        from which the code generator declares it
**   SHARED X, Y(4)       the same, marked as a main program's variable
**   LOCAL A$, N          the first statement of a macro: declarations
**                        of hh_1, hh_2 (the name in a comment) before
**                        the prologue; the locals hide helper variables
**   SWAP A, B            __swap(descriptor a, descriptor b, hfrei);
**   FIELD 1, 6 AS N$     __field((int)(1),(long)(6),h_1,...,CHNULL);
**   GET 1, R / PUT 1, R  ok1 = __get((int)(1),(long)(h_2),hfrei);
**   CLOSE 1              ok1=__zoclose((int)(1));
**   BUFFERS = 20         __buffer((int)(20),hfrei);
**
** GET, PUT and CLOSE are followed by their ON ERROR block.
*/
#include <algorithm>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


/* The dimension mark of a helper variable before it is declared: -1 used
** without index, 0 used as an array, 1 dimensioned; -2 not yet known. */
int feldmarke_vorher(Uebersetzung& u, const std::string& name) {
  const int nr = gen::hvar_index_suchen(u.g, name);
  return nr == 0 ? -2 : u.g.hilfsvariablen[static_cast<size_t>(nr - 1)].feldmarke;
}

/* The bounds of a DIM after its "(": the dimension text, "" after an
** error. */
std::string grenzen_lesen(Uebersetzung& u) {
  std::string text;
  for (;;) {
    naechstes_zeichen(u);
    u.fehlerspalte = u.spalte;
    long long grenze = 0;
    bool ziffer = false;
    while (ist_ziffer(zeichen_bei(u, u.spalte))) {
      grenze = std::min(grenze * 10 + (zeichen_bei(u, u.spalte++) - '0'), 1000000000LL);
      ziffer = true;
    }
    if (!ziffer || grenze == 0) {
      compiler_fehler(u, 193);
      return "";
    }
    text += "[" + std::to_string(grenze + 1) + "]";
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') return text;
    ++u.spalte;
  }
}

/* A local of LOCAL: registered and declared once. */
int lokale_deklarieren(Uebersetzung& u, const std::string& name, int typ) {
  for (const gen::Lokale& l : u.g.lokale) {
    if (l.name == name) return 1;
  }
  if (lokale_anlegen(u, name, typ) < 0) return -1;
  const std::string h = "hh_" + std::to_string(u.g.lokale.size());
  zeile_schreiben(u, ziel(u).lokale_deklaration(u, typ, h, "; /* " + name + " */"));
  return 1;
}

/* One name of DIM, SHARED or LOCAL. */
int deklaration(Uebersetzung& u, int code) {
  const bool lokal = code == kLOCAL, shared = code == kSHARED;
  if (name_erwarten(u) < 0) return -1;
  if (keine_reservierte_variable(u) < 0) return -1;
  if ((u.wortart != kStringvariable && u.wortart != kNumvariable) || u.wort_index == 1) return fehler_melden(u, 155);
  if (shared && u.wort.size() > 40) return fehler_melden(u, 203);
  const std::string name = u.wort;
  const int anfang = u.fehlerspalte;
  const int typ = u.wort_integer ? 3 : u.wortart;
  hv_anfrage_neu(u);
  u.hv.art = typ;
  u.hv.haupt = shared && !u.g.unterprogramm;
  if (naechstes_zeichen(u) != 1 || u.zeichen != '(') {
    if (shared) return gen::hvar_nummer(name, u.hv, u.g) < 0 ? -1 : 1;
    if (lokal) return lokale_deklarieren(u, name, typ);
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 114);
    return -1;
  }
  if (lokal) {
    u.fehlerspalte = u.spalte;
    compiler_fehler(u, 213);
    return -1;
  }
  ++u.spalte;
  u.hv.arbeitstext = grenzen_lesen(u);
  if (u.hv.arbeitstext.empty()) return -1;
  u.hv.feld = 1;
  if (!(shared && u.g.unterprogramm)) {
    /* In a sub-program the main program's declaration holds. */
    const int vorher = feldmarke_vorher(u, name);
    if (gen::hvar_nummer(name, u.hv, u.g) < 0) return -1;
    u.wort = name;
    if (vorher == -1) {
      compiler_fehler(u, 139);
    } else if (vorher == 1) {
      u.fehlerspalte = anfang;
      compiler_fehler(u, 171);
    }
  }
  return klammer_zu_erwarten(u) < 0 ? -1 : 1;
}

/* Steps over a parenthesised index on the current line, so that the
** statement goes on after it. */
void index_ueberspringen(Uebersetzung& u) {
  int tiefe = 0;
  for (char c = zeichen_bei(u, u.spalte); c != 0; c = zeichen_bei(u, ++u.spalte)) {
    if (c == '(') ++tiefe;
    if (c == ')' && --tiefe == 0) {
      ++u.spalte;
      return;
    }
  }
}

/* The numeric expression at the scan position into text; false after an
** error. */
bool zahl(Uebersetzung& u, std::string* text) {
  if (ausdruck_uebersetzen(u, 2, 0) < 0) return false;
  *text = u.ebenen_text[0];
  return true;
}

void ok_map_schreiben(Uebersetzung& u) {
  if (*ziel(u).sync_schluss) zeile_schreiben(u, ziel(u).sync_schluss);
}

Tauschvariable tauschvariable(Uebersetzung& u) {
  Tauschvariable v;
  v.feld = u.wort_index == 1;
  v.integer = u.wort_integer != 0;
  v.objekt = u.datei_objekt;
  v.index = u.feld_index_text;
  v.laenge = u.feld_laenge_text;
  v.nachkomma = u.feld_nachkomma_text;
  return v;
}

}  // namespace

int name_erwarten(Uebersetzung& u) {
  const int c = naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (c != 1 || !ist_buchstabe(u.zeichen)) {
    if (c != -1) compiler_fehler(u, 142);
    return -1;
  }
  return name_lesen(u, 0) == 1 ? 1 : -1;
}

int lokale_anlegen(Uebersetzung& u, const std::string& name, int typ) {
  if (u.g.lokale.size() >= 199) {
    gen::piep();
    gen::gen_fehler("Mehr als 200 lokale Variablen", u.g);
    u.g.status = gen::kStatusFehler;
    return -1;
  }
  u.g.lokale.push_back(gen::Lokale{name, typ});
  return 1;
}

int dim_uebersetzen(Uebersetzung& u, int code) {
  if (code == kLOCAL) {
    if (!u.prolog_offen) return fehler_melden(u, 212);
    u.g.lokale.clear();
  }
  if (u.funktion_aktuell != 0) return fehler_melden(u, 225);
  for (;;) {
    if (deklaration(u, code) < 0) return -1;
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') break;
    ++u.spalte;
  }
  if (code == kLOCAL) {
    ziel(u).lokale_initialisieren(u);
    macro_prolog(u);
  }
  return 1;
}

int swap_uebersetzen(Uebersetzung& u, int) {
  int r = wort_lesen(u);
  if (r < 0 && !(u.marke_offen && !u.neustart)) return -1;
  if (r != 1 || (u.wortart != kStringvariable && u.wortart != kNumvariable)) return fehler_melden(u, 101);
  const bool text = u.wortart == kStringvariable;
  const int art = u.wortart;
  const Tauschvariable v1 = tauschvariable(u);
  u.anweisungstext = ziel(u).tausch_kopf(u, text, v1);
  if (zuweisung_uebersetzen(u, kSwapTeil) < 0) return -1;
  if (komma_erwarten(u) < 0) return -1;
  ziel(u).tausch_mitte(u, text, v1);
  r = wort_lesen(u);
  if (r < 0 && !(u.marke_offen && !u.neustart)) return -1;
  if (r != 1 || u.wortart != art) return fehler_melden(u, text ? 168 : 191);
  const Tauschvariable v2 = tauschvariable(u);
  const size_t anfang = u.anweisungstext.size();
  if (zuweisung_uebersetzen(u, kSwapTeil) < 0) return -1;
  ziel(u).tausch_schluss(u, text, v1, v2, u.anweisungstext.substr(anfang));
  zeile_schreiben(u, u.anweisungstext);
  return 1;
}

int field_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = false;
  u.hilf_frei_ruecksetzen = false;
  if (u.funktion_aktuell != 0) return fehler_melden(u, 225);
  std::string n;
  if (!zahl(u, &n)) return -1;
  std::string zeile = ziel(u).laufzeit + std::string("__field((int)(") + n + ")," + ziel(u).ganzzahl;
  const size_t anfang = zeile.size();
  if (komma_erwarten(u) < 0) return -1;
  for (;;) {
    std::string laenge;
    if (!zahl(u, &laenge)) return -1;
    zeile += laenge + "),";
    if (!wort_folgt(u, "AS")) {
      u.fehlerspalte = u.spalte;
      compiler_fehler(u, 167);
      return -1;
    }
    if (name_erwarten(u) < 0) return -1;
    if (u.wortart != kStringvariable) return fehler_melden(u, 168);
    if ((u.wort_index != 0 && u.wort_index != 2) || systemvariable_suchen(u)) return fehler_melden(u, 198);
    hv_anfrage_neu(u);
    u.hv.art = 4;
    if (gen::hvar_nummer(u.wort, u.hv, u.g) < 0) return -1;
    if (u.hv.deklariert) compiler_fehler(u, 199);
    if (u.hv.feld != -1) compiler_fehler(u, 143);
    if (naechstes_zeichen(u) == 1 && u.zeichen == '(') {
      u.fehlerspalte = u.spalte;
      compiler_fehler(u, 122);
      index_ueberspringen(u);
    }
    ziel(u).field_variable(u, zeile, anfang);
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') break;
    ++u.spalte;
  }
  ziel(u).field_schluss(u, zeile);
  temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  sprungtest_schreiben(u, false);
  return 1;
}

int get_put_uebersetzen(Uebersetzung& u, int code) {
  const std::string aufruf = code == kPUT ? "__put((int)(" : "__get((int)(";
  std::string kanal, satz;
  if (!zahl(u, &kanal)) return -1;
  if (komma_erwarten(u) < 0) return -1;
  if (!zahl(u, &satz)) return -1;
  zeile_schreiben(u, form_einsetzen(ziel(u).get_put_zeile, {aufruf, kanal, satz}));
  ok_map_schreiben(u);
  return fehlerblock_uebersetzen(u, 1);
}

int close_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = false;
  u.hilf_frei_ruecksetzen = false;
  std::string kanal;
  if (!zahl(u, &kanal)) return -1;
  zeile_schreiben(u, form_einsetzen(ziel(u).close_zeile, {kanal}));
  temporaere_freigeben(u, u.hilf_frei_ruecksetzen);
  sprungtest_schreiben(u, false);
  ok_map_schreiben(u);
  return fehlerblock_uebersetzen(u, 1);
}

int buffers_uebersetzen(Uebersetzung& u, int) {
  if (gleich_erwarten(u) < 0) return -1;
  std::string n;
  if (!zahl(u, &n)) return -1;
  zeile_schreiben(u, form_einsetzen(ziel(u).buffers_zeile, {n}));
  return 1;
}

}  // namespace mc
