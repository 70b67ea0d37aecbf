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

namespace mc {

namespace {

using gen::g;

constexpr size_t kLokaleGrenze = 199;

/* The dimension mark of a helper variable before it is declared: -1 used
** without index, 0 used as an array, 1 dimensioned; -2 not yet known. */
int feldmarke_vorher(const std::string& name) {
  const auto it = g.hvar_index.find(name);
  return it == g.hvar_index.end() ? -2 : g.hilfsvariablen[static_cast<size_t>(it->second - 1)].feldmarke;
}

/* The name at the scan position (error 142 when none). */
int name_erwarten() {
  const int c = naechstes_zeichen();
  fehlerspalte = spalte;
  if (c != 1 || !ist_buchstabe(zeichen)) {
    if (c != -1) compiler_fehler(142);
    return -1;
  }
  return name_lesen(0) == 1 ? 1 : -1;
}

/* The bounds of a DIM after its "(": the dimension text, "" after an
** error. */
std::string grenzen_lesen() {
  std::string text;
  for (;;) {
    naechstes_zeichen();
    fehlerspalte = spalte;
    long long grenze = 0;
    bool ziffer = false;
    while (ist_ziffer(zeichen_bei(spalte))) {
      grenze = std::min(grenze * 10 + (zeichen_bei(spalte++) - '0'), 1000000000LL);
      ziffer = true;
    }
    if (!ziffer || grenze == 0) {
      compiler_fehler(193);
      return "";
    }
    text += "[" + std::to_string(grenze + 1) + "]";
    if (naechstes_zeichen() != 1 || zeichen != ',') return text;
    ++spalte;
  }
}

/* A local of LOCAL: registered and declared once. */
int lokale_deklarieren(const std::string& name, int typ) {
  for (const gen::Lokale& l : g.lokale) {
    if (l.name == name) return 1;
  }
  if (g.lokale.size() >= kLokaleGrenze) {
    gen::piep();
    gen::gen_fehler("Mehr als 200 lokale Variablen");
    g.status = gen::kStatusFehler;
    return -1;
  }
  g.lokale.push_back(gen::Lokale{name, typ});
  const std::string h = "hh_" + std::to_string(g.lokale.size());
  const std::string kommentar = "; /* " + name + " */";
  const bool java = java_ziel();
  if (typ == 1) {
    gen::zeile_schreiben(java ? "String " + h + "=\"\"" + kommentar : "  STRING " + h + kommentar);
  } else if (typ == 2) {
    gen::zeile_schreiben((java ? "double " : "  double ") + h + "=0" + kommentar);
  } else {
    const std::string wort = java ? (g.ganzzahlbreite == 'S' ? "int " : "long ") : "  long ";
    gen::zeile_schreiben(wort + h + "=0" + kommentar);
  }
  return 1;
}

/* One name of DIM, SHARED or LOCAL. */
int deklaration(int code) {
  const bool lokal = code == kLOCAL, shared = code == kSHARED;
  if (name_erwarten() < 0) return -1;
  if (keine_reservierte_variable() < 0) return -1;
  if ((wortart != kStringvariable && wortart != kNumvariable) || wort_index == 1) return fehler_melden(155);
  if (shared && wort.size() > 40) return fehler_melden(203);
  const std::string name = wort;
  const int anfang = fehlerspalte;
  const int typ = wort_integer ? 3 : wortart;
  g.hv = gen::HvarAnfrage{};
  g.hv.art = typ;
  g.hv.haupt = shared && !g.unterprogramm;
  if (naechstes_zeichen() != 1 || zeichen != '(') {
    if (shared) return gen::hvar_nummer(name) < 0 ? -1 : 1;
    if (lokal) return lokale_deklarieren(name, typ);
    fehlerspalte = spalte;
    compiler_fehler(114);
    return -1;
  }
  if (lokal) {
    fehlerspalte = spalte;
    compiler_fehler(213);
    return -1;
  }
  ++spalte;
  g.hv.arbeitstext = grenzen_lesen();
  if (g.hv.arbeitstext.empty()) return -1;
  g.hv.feld = 1;
  if (!(shared && g.unterprogramm)) {
    /* In a sub-program the main program's declaration holds. */
    const int vorher = feldmarke_vorher(name);
    if (gen::hvar_nummer(name) < 0) return -1;
    wort = name;
    if (vorher == -1) {
      compiler_fehler(139);
    } else if (vorher == 1) {
      fehlerspalte = anfang;
      compiler_fehler(171);
    }
  }
  return klammer_zu_erwarten() < 0 ? -1 : 1;
}

/* Steps over a parenthesised index on the current line, so that the
** statement goes on after it. */
void index_ueberspringen() {
  int tiefe = 0;
  for (char c = zeichen_bei(spalte); c != 0; c = zeichen_bei(++spalte)) {
    if (c == '(') ++tiefe;
    if (c == ')' && --tiefe == 0) {
      ++spalte;
      return;
    }
  }
}

/* The numeric expression at the scan position into text; false after an
** error. */
bool zahl(std::string* text) {
  if (ausdruck_uebersetzen(2, 0) < 0) return false;
  *text = ebenen_text[0];
  return true;
}

void ok_map_schreiben() {
  if (java_ziel()) gen::zeile_schreiben(" zolmmain.okMap_put(); }");
}

std::string ganzzahl_umwandlung() { return g.ganzzahlbreite == 'S' ? "(int) " : "(long) "; }

/* What SWAP needs of one variable besides its descriptor. */
struct Tauschvariable {
  bool feld = false;     /* a file field */
  bool integer = false;
  std::string objekt, index, laenge, nachkomma;
};

Tauschvariable tauschvariable() {
  Tauschvariable v;
  v.feld = wort_index == 1;
  v.integer = wort_integer != 0;
  v.objekt = datei_objekt;
  v.index = feld_index_text;
  v.laenge = feld_laenge_text;
  v.nachkomma = feld_nachkomma_text;
  return v;
}

/* Java: the record write of a file field, up to its value. */
std::string java_feld_schreiben(const Tauschvariable& v, bool text) {
  std::string t = v.objekt + ".set(" + v.index + ",";
  if (!text) t += "zolmmain.__dtoa(" + v.laenge + "," + v.nachkomma + ",";
  return t;
}

}  // namespace

int dim_uebersetzen(int code) {
  if (code == kLOCAL) {
    if (!prolog_offen) return fehler_melden(212);
    g.lokale.clear();
  }
  if (funktion_aktuell != 0) return fehler_melden(225);
  for (;;) {
    if (deklaration(code) < 0) return -1;
    if (naechstes_zeichen() != 1 || zeichen != ',') break;
    ++spalte;
  }
  if (code == kLOCAL) {
    if (!java_ziel()) {
      for (size_t i = 0; i < g.lokale.size(); ++i) {
        if (g.lokale[i].art == 1) gen::zeile_schreiben("  hh_" + std::to_string(i + 1) + "=__hinit(1);");
      }
    }
    macro_prolog();
  }
  return 1;
}

int swap_uebersetzen(int) {
  const bool java = java_ziel();
  int r = wort_lesen();
  if (r < 0 && !(marke_offen && !neustart)) return -1;
  if (r != 1 || (wortart != kStringvariable && wortart != kNumvariable)) return fehler_melden(101);
  const bool text = wortart == kStringvariable;
  const int art = wortart;
  const Tauschvariable v1 = tauschvariable();
  if (!java) {
    anweisungstext = "__swap(";
  } else if (text) {
    anweisungstext = "{ String s = ";
  } else if (v1.integer) {
    anweisungstext = g.ganzzahlbreite == 'S' ? "{ int d = " : "{ long d = ";
  } else {
    anweisungstext = "{ double d = ";
  }
  if (zuweisung_uebersetzen(kSwapTeil) < 0) return -1;
  if (komma_erwarten() < 0) return -1;
  if (!java) {
    anweisungstext += ",";
  } else {
    const std::string erster = anweisungstext.substr(anweisungstext.find("= ") + 2);
    anweisungstext += "; " + (v1.feld ? java_feld_schreiben(v1, text)
                                      : erster + " = " + (v1.integer ? ganzzahl_umwandlung() : ""));
  }
  r = wort_lesen();
  if (r < 0 && !(marke_offen && !neustart)) return -1;
  if (r != 1 || wortart != art) return fehler_melden(text ? 168 : 191);
  const Tauschvariable v2 = tauschvariable();
  const size_t anfang = anweisungstext.size();
  if (zuweisung_uebersetzen(kSwapTeil) < 0) return -1;
  if (!java) {
    anweisungstext += ",hfrei);";
  } else {
    const std::string zweiter = anweisungstext.substr(anfang);
    if (v1.feld) anweisungstext += text ? ")" : "))";
    if (v2.feld) {
      anweisungstext += "; " + java_feld_schreiben(v2, text) + (text ? "s); }" : "d)); }");
    } else if (text) {
      anweisungstext += "; " + zweiter + " = s; }";
    } else {
      anweisungstext += "; " + zweiter + " = " + (v2.integer ? ganzzahl_umwandlung() : "") + " d; }";
    }
  }
  gen::zeile_schreiben(anweisungstext);
  return 1;
}

int field_uebersetzen(int) {
  const bool java = java_ziel();
  sprung_pruefen = false;
  hilf_frei_ruecksetzen = false;
  if (funktion_aktuell != 0) return fehler_melden(225);
  std::string n;
  if (!zahl(&n)) return -1;
  std::string zeile = java ? "zolmmain.__field((int)(" + n + "),(int)(" : "__field((int)(" + n + "),(long)(";
  const size_t anfang = zeile.size();
  if (komma_erwarten() < 0) return -1;
  for (;;) {
    std::string laenge;
    if (!zahl(&laenge)) return -1;
    zeile += laenge + "),";
    if (!wort_folgt("AS")) {
      fehlerspalte = spalte;
      compiler_fehler(167);
      return -1;
    }
    if (name_erwarten() < 0) return -1;
    if (wortart != kStringvariable) return fehler_melden(168);
    if ((wort_index != 0 && wort_index != 2) || systemvariable_suchen()) return fehler_melden(198);
    g.hv = gen::HvarAnfrage{};
    g.hv.art = 4;
    if (gen::hvar_nummer(wort) < 0) return -1;
    if (g.hv.deklariert) compiler_fehler(199);
    if (g.hv.feld != -1) compiler_fehler(143);
    if (naechstes_zeichen() == 1 && zeichen == '(') {
      fehlerspalte = spalte;
      compiler_fehler(122);
      index_ueberspringen();
    }
    if (java) {
      gen::zeile_schreiben(zeile + g.hv.nummer_text + ",this);");
      zeile.resize(anfang);
    } else {
      zeile += g.hv.c_name;
    }
    if (naechstes_zeichen() != 1 || zeichen != ',') break;
    ++spalte;
    if (!java) zeile += ",(long)(";
  }
  if (!java) gen::zeile_schreiben(zeile + ",CHNULL);");
  temporaere_freigeben();
  sprungtest_schreiben(false);
  return 1;
}

int get_put_uebersetzen(int code) {
  const bool java = java_ziel();
  const std::string aufruf = code == kPUT ? "__put((int)(" : "__get((int)(";
  std::string kanal, satz;
  if (!zahl(&kanal)) return -1;
  if (komma_erwarten() < 0) return -1;
  if (!zahl(&satz)) return -1;
  if (java) {
    gen::zeile_schreiben("synchronized(zolmmain.ok_sync) { zolmmain.ok1 = zolmmain." + aufruf + kanal + "),(long)(" +
                         satz + "));");
  } else {
    gen::zeile_schreiben("ok1 = " + aufruf + kanal + "),(long)(" + satz + "),hfrei);");
  }
  ok_map_schreiben();
  return fehlerblock_uebersetzen(1);
}

int close_uebersetzen(int) {
  sprung_pruefen = false;
  hilf_frei_ruecksetzen = false;
  std::string kanal;
  if (!zahl(&kanal)) return -1;
  gen::zeile_schreiben(java_ziel() ? "synchronized(zolmmain.ok_sync) { zolmmain.ok1 = zolmmain.__zoclose((int)(" +
                                         kanal + "));"
                                   : "ok1=__zoclose((int)(" + kanal + "));");
  temporaere_freigeben();
  sprungtest_schreiben(false);
  ok_map_schreiben();
  return fehlerblock_uebersetzen(1);
}

int buffers_uebersetzen(int) {
  if (gleich_erwarten() < 0) return -1;
  std::string n;
  if (!zahl(&n)) return -1;
  gen::zeile_schreiben(java_ziel() ? "zolmmain.__buffer((int)(" + n + "));" : "__buffer((int)(" + n + "),hfrei);");
  return 1;
}

}  // namespace mc
