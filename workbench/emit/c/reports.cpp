/*
** The report functions of a generated C program (__rep + the report
** number) and their dispatcher __rprt, which the REPORT statement calls by
** the report's ordinal.
**
** A report function fills the report tables (repzeil: the lines of the
** blocks K, D, W, E, F with their pictures blanked; repatt and repvar: the
** field descriptors and bindings, fields.cpp) and calls the run time's
** report engine __rep with its 28 arguments; the program's jump state is
** kept around the call.
*/
#include <algorithm>

#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }

/* The repzeil lines of one block; n runs on across the blocks. A line
** keeps its blanks as far as its last character or picture reaches: the
** engine writes each field's text into the blanks of its picture. A line
** wider than the report is an error, never cut. */
void reportzeilen_generieren(int nummer, int anzahl, char block, int* n, Zustand& g) {
  for (int i = 1; i <= anzahl; ++i) {
    const Dreiteil d =
        dreiteil_lesen(Satzkey{.nummer = ziffern(nummer, 3), .typ = std::string(1, block) + "1", .sub = ziffern(i, 2)}, g);
    if (!reportzeile_passt(nummer, block, i, d, g)) continue;
    std::string text = d.text;
    c_text(0, text, g);
    ++*n;
    std::string zeile =
        "repzeil[" + zahl(*n) + "]=\"" + std::string(1, block) + ziffern(i, 2) + text + "\";";
    text_konstante(4, zeile, g);
    z(zeile, g);
  }
}

/* The key of the report file: tens digit (a "0" shows as a blank) and
** units digit; "0" when neither is a digit. */
std::string schluessel_text(const std::string& rr) {
  const char zehner = rr[84] >= '1' && rr[84] <= '9' ? rr[84] : ' ';
  const char einer = rr[53] >= '0' && rr[53] <= '9' ? rr[53] : ' ';
  if (zehner == ' ' && einer == ' ') return "0";
  return std::string(1, zehner) + (einer == ' ' ? '0' : einer);
}

int report_generieren(int nummer, Zustand& g) {
  const Satzkey rr_key{.nummer = ziffern(nummer, 3), .typ = "RR"};
  if (pbes_satz_lesen(rr_key, g) < 0) {
    pbes_satzfehler(rr_key, g);
    return -1;
  }
  const std::string rr = g.rr_satz;
  maske = Maskenlauf{};
  maske.nummer = nummer;
  maske.bericht = true;
  const struct {
    char block;
    size_t pos;
  } kBloecke[] = {{'K', 74}, {'D', 82}, {'W', 78}, {'E', 80}, {'F', 76}};
  int n = 0;
  for (const auto& b : kBloecke) {
    reportzeilen_generieren(nummer, zahl_bei(rr, b.pos, 2), b.block, &n, g);
  }
  z("repmax=" + zahl(n) + ";", g);
  feldbeschreibungen_generieren(nummer, g);
  Cwerte& c = g.c;
  c.rep_zeilen = std::max(c.rep_zeilen, n);
  c.rep_felder = std::max(c.rep_felder, maske.felder);
  c.rep_gruppen = std::max(c.rep_gruppen, maske.gruppen);
  c.rep_summen = std::max(c.rep_summen, maske.summen);
  c.rep_x = std::max(c.rep_x, maske.x);
  c.rep_i = std::max(c.rep_i, maske.i);
  c.rep_a = std::max(c.rep_a, maske.a);
  z("zo_rep_lg=" + zahl(zahl_bei(rr, 40, 2)) + ";", g);
  z("e_rep_br=" + zahl(zahl_bei(rr, 42, 3)) + ";", g);
  z("hsprung=sprung; hmnr=mnr; hfenr=fenr;", g);
  z("__rep(repatt,repvar,&rfeldmax,repzeil,&repmax,__macros,", g);
  z("&sprung,gruwech,repsum,repsum2,repfmax,repfmax2,repfmin,repfmin2,", g);
  std::string letzte = "repfanz,repfanz2,repkz,repkzmax,repkzmin,repkzanz,";
  for (size_t pos : {82u, 78u, 80u, 76u}) letzte += zahl(zahl_bei(rr, pos, 2)) + ",";
  const std::string titel = rr.substr(54, 20);
  if (ist_leer(titel)) {
    letzte += "\"\",";
  } else {
    HvarAnfrage hv;
    hv.art = 1;
    if (hvar_nummer(gross(ohne_endblanks(titel)), hv, g) < 0) return -1;
    letzte += hv.c_name + "->p,";
  }
  const std::string datei = rr.substr(45, 8);
  if (ist_leer(datei)) {
    letzte += "0,0,absteigend);";
  } else {
    const int nr = datei_nummer(datei, g);
    if (nr < 0) return -1;
    datei_markieren(nr, 1, g);
    letzte += zahl(nr) + "," + schluessel_text(rr) + ",absteigend);";
  }
  z(letzte, g);
  z("sprung=hsprung; mnr=hmnr; fenr=hfenr;", g);
  return 1;
}

}  // namespace

int reports_generieren(Zustand& g) {
  if (g.reports.empty()) return 1;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Reports", g);
  for (int nummer : g.reports) {
    z("static int __rep" + zahl(nummer) + "(absteigend)", g);
    z("int absteigend;", g);
    z("{", g);
    report_generieren(nummer, g);
    z(" return 1;", g);
    z("}", g);
  }
  z("static int __rprt(nr,absteigend)", g);
  z("int nr,absteigend;", g);
  z("{ switch(nr)", g);
  z("  {", g);
  for (size_t r = 1; r <= g.reports.size(); ++r) {
    z("    case " + zahl(static_cast<long>(r)) + ": __rep" + zahl(g.reports[r - 1]) + "(absteigend); return 1;", g);
  }
  z("    default: return 1;", g);
  z("  }", g);
  z("}", g);
  return g.status == kStatusOk ? 1 : -1;
}

}  // namespace gen
