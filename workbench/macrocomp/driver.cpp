/*
** The compiler driver and the frame of every macro function.
**
** macro_compiler translates the macros of the generator's macro list, each
** into one function "__mac" + its number:
**
**   head        static int __macN() ... int hfrei=hilf_frei; ...
**   [LOCAL]     declarations of a LOCAL statement
**   prologue    akt_frei=hilf_frei;  (written before the first statement
**               other than LOCAL, before the first label, or at the end)
**   statements  with label lines and trace calls
**   epilogue    e99: hilf_frei=fu_frei=hfrei; ... return 1; }
**
** The statement loop reads a token; a reserved word of kind 0 selects the
** translator in the slot of its statement code, any other first token
** starts an assignment. block_uebersetzen translates the body of a block
** statement up to the word that ends it.
**
** Java has no goto: a macro with labels outside blocks becomes one loop
** over the variable go_to, "loop0: while (go_to >= 0)", and every label
** line closes one case of it and opens the next. To know beforehand, a
** Java macro is translated twice: a first pass learns the labels and
** writes nothing; the second writes. java_marken_suchen looks ahead from
** the current position for a label before the end of a block.
**
** Order of the macros: macro 1 first; the macros it added to the list
** next (with those they add), then the rest of the list, then whatever was
** added meanwhile, each once.
*/
#include <cctype>
#include <cstring>

#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

/* What a macro may add to the tables, to be taken back for a second pass
** or a restart: helper variables (and which had a blank dimension mark)
** and user functions (and the first character of each signature). */
struct Schnappschuss {
  size_t hilfsvariablen = 0;
  std::vector<bool> blank;
  size_t funktionen = 0;
  std::string erste_zeichen;
} schnappschuss;

void schnappschuss_nehmen() {
  schnappschuss.hilfsvariablen = g.hilfsvariablen.size();
  schnappschuss.blank.clear();
  for (const gen::Hilfsvariable& v : g.hilfsvariablen) schnappschuss.blank.push_back(v.feldmarke == 0);
  schnappschuss.funktionen = g.funktionen.size();
  schnappschuss.erste_zeichen.clear();
  for (const gen::Funktion& f : g.funktionen) schnappschuss.erste_zeichen += f.signatur.empty() ? ' ' : f.signatur[0];
}

void schnappschuss_zurueck() {
  g.funktionen.resize(schnappschuss.funktionen);
  for (size_t i = 0; i < g.funktionen.size(); ++i) {
    if (!g.funktionen[i].signatur.empty()) g.funktionen[i].signatur[0] = schnappschuss.erste_zeichen[i];
  }
  std::vector<gen::Hilfsvariable> behalten;
  for (size_t i = 0; i < g.hilfsvariablen.size(); ++i) {
    gen::Hilfsvariable v = g.hilfsvariablen[i];
    if (i < schnappschuss.hilfsvariablen) {
      if (schnappschuss.blank[i]) {
        v.feldmarke = 0;
        v.feldtext.clear();
      }
    } else if (!(g.unterprogramm && v.haupt)) {
      continue;
    }
    behalten.push_back(v);
  }
  g.hilfsvariablen.swap(behalten);
  g.hvar_index.clear();
  for (size_t i = 0; i < g.hilfsvariablen.size(); ++i) g.hvar_index.emplace(g.hilfsvariablen[i].name, static_cast<int>(i) + 1);
}

void symbole_definieren() {
  vorprozessor_symbole.clear();
  vorprozessor_symbole.push_back(Symbol{"MAIN", g.unterprogramm ? 0 : 1});
  const char* familie = "GEN_UNIX";
  if (g.z.dos) familie = "GEN_MSDOS";
  if (g.z.windows) familie = "GEN_WINDOWS";
  if (g.z.unix) familie = "GEN_UNIX";
  if (g.z.java) familie = "GEN_JAVA";
  vorprozessor_symbole.push_back(Symbol{familie, 1});
  if (g.z.win32) vorprozessor_symbole.push_back(Symbol{"GEN_WIN32", 1});
  if (g.z.zweischicht) vorprozessor_symbole.push_back(Symbol{"GEN_JAVA_2T", 1});
  if (g.z.applet) vorprozessor_symbole.push_back(Symbol{"GEN_JAVA_APPLET", 1});
  const std::string haupt = gen::ohne_endblanks(g.hauptprogramm.substr(0, 8));
  if (g.unterprogramm && !haupt.empty()) {
    std::string name = "MAIN_" + haupt;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    vorprozessor_symbole.push_back(Symbol{name, 1});
  }
}

bool ist_blockende(int c) {
  return c == kELSE || c == kEND || c == kENDCASE || c == kENDDO || c == kENDIF || c == kENDLOOP || c == kOF ||
         c == kOFREST || c == kENDFUNC;
}

bool ohne_trace(int c) {
  return c == kLOCAL || c == kFUNCTION || c == kENDFUNC || c == kTRACEON || c == kTRACEOFF || c == kDEFINE ||
         c == kJAVA;
}

/* The first token starts an assignment: no reserved word, or MID$. */
bool ist_zuweisung() {
  if (wortart != kReserviert) return true;
  return schluesselwort_art[wort_index] != 0 && schluesselwort_code[wort_index] == kMID;
}

/* A name followed by ":" in the middle of a line: a label that does not
** stand at the start of its line. */
bool marke_mitten_in_zeile() {
  if ((wortart != kStringvariable && wortart != kNumvariable) || wort_index == 1 || wort_integer) return false;
  if (zeichen_bei(spalte) != ':' || wort.empty() || wort.back() == '$') return false;
  compiler_fehler(138);
  return true;
}

/* The first word of a statement that is no block end: an assignment, a
** function word (178) or the translator of a statement word, with the
** check for unreachable code, the trace call and, at macro level, the
** prologue. Returns the translator's result. */
int anweisung_verteilen(bool macroebene) {
  if (marke_mitten_in_zeile()) return -1;
  if (ist_zuweisung()) {
    if (macroebene && prolog_offen) macro_prolog();
    blockende_code = 0;
    trace_schreiben(0);
    return zuweisung_uebersetzen(kZuweisung);
  }
  if (schluesselwort_art[wort_index] != 0) {
    anweisung_unbekannt(schluesselwort_code[wort_index]);
    return 1;
  }
  const int c = schluesselwort_code[wort_index];
  unerreichbar_pruefen();
  if (macroebene && prolog_offen && c != kLOCAL) macro_prolog();
  if (!ohne_trace(c)) trace_schreiben(c);
  blockende_code = c;
  const int ergebnis = anweisungs_tabelle[c](c);
  if (macroebene) prolog_offen = false;
  return ergebnis;
}

/* A pending label: its line, then scanning goes on after its colon; a
** label makes the next statement reachable. */
void marke_schreiben() {
  marke_im_block();
  marke_ausgeben();
  spalte = marke_offen;
  marke_offen = 0;
  unerreichbar = false;
}

/* Step 3 of the statement loop: a label line at macro level. */
void marke_bearbeiten() {
  if (prolog_offen) macro_prolog();
  marke_schreiben();
}

void macro_zustand_zuruecksetzen() {
  fehler_im_macro = false;
  blocknummer = 0;
  blockpfad = "0";
  if_offen = else_erlaubt = false;
  markentabelle.clear();
  unerreichbar = false;
  marke_offen = 0;
  zeilennummer = 0;
  zeilennummer_text = "0";
  java_markenzaehler = 0;
  goto_emulation = false;
  neustart = false;
  im_block = false;
  rohzeilen = false;
  ebene = 0;
  klammer_offen[0] = 0;
}

void kopf_schreiben(int n, const std::string& name) {
  g.einrueckung = 0;
  const std::string nr = std::to_string(n);
  if (!g.z.java) {
    gen::zeile_schreiben("static int __mac" + nr + "() /* Macro: " + name + " */");
    gen::zeile_schreiben("{ int __macros();");
    gen::zeile_schreiben("  int __dform();");
    gen::zeile_schreiben("  int __masken();");
    gen::zeile_schreiben("  int hfrei=hilf_frei;");
    gen::zeile_schreiben("  int afrei=akt_frei;");
    if (gen::option(10) == 'J' || gen::option(11) == 'J') gen::zeile_schreiben("  char sich_macro[33];");
    return;
  }
  gen::zeile_schreiben(" private int __mac" + nr + "(int syncKey) /* Macro: " + name + " */");
  if (g.z.zweischicht) gen::zeile_schreiben("              throws Exception");
  gen::zeile_schreiben(" { int param = 0;");
  g.einrueckung = 3;
}

/* The stop test after a pass: ESC, or an error in generation mode. */
bool anhalten() {
  if (g.status == gen::kStatusAbbruch) return true;
  if (g.modus == gen::kGenerieren && (g.status != gen::kStatusOk || fehler_gemeldet)) {
    g.status = gen::kStatusFehler;
    return true;
  }
  return false;
}

void lesefehler_melden() {
  gen::piep();
  gen::gen_dateifehler("ZOLMMLIB.MCR-Lesefehler ");
  g.status = gen::kStatusFehler;
}

/* One macro; false when the run stops. */
bool macro_uebersetzen(int n) {
  macro_name = gen::auffuellen(g.macros[static_cast<size_t>(n - 1)], 32);
  const std::string name = gen::ohne_endblanks(macro_name);
  macro_name_text = "\"" + name + "\"";
  const int gelesen = gen::macro_text_lesen(macro_name, &macro_zeilen);
  if (gelesen == 0) {
    gen::piep();
    gen::gen_fehler("Macro nicht vorhanden: " + name + " ");
    g.status = gen::kStatusFehler;
    return g.modus != gen::kGenerieren;
  }
  macro_lesefehler = gelesen < 0;
  if (g.fortschritt_je_macro) gen::gen_protokoll("Macro: " + name);
  if (g.macros_anzeigen) gen::anzeige_schreiben("\n");
  kopf_schreiben(n, name);
  zurueckspulen();
  if (g.z.java && macro_lesefehler) {
    lesefehler_melden();
    return false;
  }
  macro_zustand_zuruecksetzen();
  schnappschuss_nehmen();
  macro_nr = n;
  macro_nr_text = std::to_string(n);
  test_an = false;
  java_durchgang = 1;
  if (g.z.java) {
    const int modus = g.modus;
    g.modus = gen::kNurPruefen;
    anweisungen_uebersetzen();
    g.modus = modus;
    java_durchgang = 2;
    const std::vector<Marke> marken = markentabelle;
    macro_zustand_zuruecksetzen();
    markentabelle = marken;
    zurueckspulen();
    schnappschuss_zurueck();
    g.einrueckung = 0;
    if (anhalten()) return false;
    g.einrueckung = 3;
    goto_emulation = java_marken_suchen(-1, -1, -1) == 1;
  }
  if (gen::option(10) == 'J') test_an = true;
  anweisungen_uebersetzen();
  if (anhalten()) return false;
  if (g.z.java && goto_emulation) {
    g.einrueckung -= 4;
    gen::zeile_schreiben("  }");
    gen::zeile_schreiben("  break loop0;");
    gen::zeile_schreiben("}");
  }
  macro_epilog();
  for (const Marke& m : markentabelle) {
    if (m.definiert) continue;
    wort = m.name;
    compiler_fehler(136);
  }
  markentabelle.clear();
  return !anhalten();
}

void macros_uebersetzen() {
  const size_t anfangs = g.macros.size();
  if (anfangs == 0 || !macro_uebersetzen(1)) return;
  size_t i = anfangs + 1;
  if (g.macros.size() > anfangs) {
    for (; i <= g.macros.size(); ++i) {
      if (!macro_uebersetzen(static_cast<int>(i))) return;
    }
    for (size_t j = 2; j <= anfangs; ++j) {
      if (!macro_uebersetzen(static_cast<int>(j))) return;
    }
  } else {
    i = 2;
  }
  for (; i <= g.macros.size(); ++i) {
    if (!macro_uebersetzen(static_cast<int>(i))) return;
  }
}

void ausdruck_pruefen_lauf() {
  macro_zustand_zuruecksetzen();
  zurueckspulen();
  macro_nr = 1;
  macro_nr_text = "1";
  pruef_fehler = 0;
  pruef_spalte = 0;
  pruef_fehlertext.clear();
  zeile_lesen();
  ausdruck_pruefen(pruef_art);
  if (pruef_fehler != 0) return;
  int i = spalte;
  while (zeichen_bei(i) == ' ') ++i;
  if (zeichen_bei(i) == 0) return;
  pruef_fehler = 999;
  pruef_spalte = spalte;
  pruef_fehlertext = pruef_art >= 3 ? "Fehlerhafte Variable" : "Fehlerhafter Ausdruck";
}

void lauf_beenden() {
  if (!pruefmodus) {
    for (const gen::Hilfsvariable& v : std::vector<gen::Hilfsvariable>(g.hilfsvariablen)) {
      if (v.feldmarke != 0) continue;
      wort = v.name;
      compiler_fehler(156);
      g.status = gen::kStatusFehler;
    }
    for (const gen::Funktion& f : std::vector<gen::Funktion>(g.funktionen)) {
      if (!f.signatur.empty() && f.signatur[0] != ' ') continue;
      wort = f.name;
      compiler_fehler(222);
      g.status = gen::kStatusFehler;
    }
  } else {
    gen::gen_speicher_frei(1, 0);
  }
  vorspanntext.clear();
  bedingungstext.clear();
  vorprozessor_symbole.clear();
  macro_zeilen.clear();
  g.ruhig = false;
}

}  // namespace

/* ------------------------------------------------------------ entries */

void anweisungs_tabelle_fuellen() {
  for (Uebersetzer& u : anweisungs_tabelle) u = anweisung_unbekannt;
  anweisungs_tabelle[kGOTO] = goto_uebersetzen;
  for (int c : {kDIM, kSHARED, kLOCAL}) anweisungs_tabelle[c] = dim_uebersetzen;
  anweisungs_tabelle[kSWAP] = swap_uebersetzen;
  anweisungs_tabelle[kFIELD] = field_uebersetzen;
  anweisungs_tabelle[kGET] = get_put_uebersetzen;
  anweisungs_tabelle[kPUT] = get_put_uebersetzen;
  anweisungs_tabelle[kCLOSE] = close_uebersetzen;
  anweisungs_tabelle[kBUFFERS] = buffers_uebersetzen;
  anweisungs_tabelle[kIF] = if_uebersetzen;
  anweisungs_tabelle[kWHILE] = while_uebersetzen;
  anweisungs_tabelle[kFOR] = for_uebersetzen;
  anweisungs_tabelle[kCASE] = case_uebersetzen;
  anweisungs_tabelle[kFUNCTION] = funktion_deklarieren;
  anweisungs_tabelle[kRETURN] = return_uebersetzen;
  anweisungs_tabelle[kENABLE] = schalter_uebersetzen;
  anweisungs_tabelle[kDISABLE] = schalter_uebersetzen;
  anweisungs_tabelle[kON] = on_uebersetzen;
  for (int c : {25, 86, 90, 91, 92, 93, 94, 95, 98, 104, 107, 108, 111, 112, 113, 119, 128, 133, 172, 174, 201, 202,
                259, 261, 266, 268, 273, 326}) {
    anweisungs_tabelle[c] = steuerung_uebersetzen;
  }
  for (int c : {6, 28, 37, 42, 63, 64, 152, 301, 306, 307, 309, 310, 312}) {
    anweisungs_tabelle[c] = programmaufruf_uebersetzen;
  }
  for (int c : {12, 15, 57, 58, 65, 66, 73, 77, 79, 80, 87, 99, 102, 105, 109, 110, 123, 124, 125, 126, 150, 167,
                168, 169, 170, 232, 260, 323}) {
    anweisungs_tabelle[c] = dateianweisung_uebersetzen;
  }
  for (int c : {4, 8, 9, 32, 35, 41, 43, 44, 55, 56, 59, 78, 81, 83, 84, 85, 96, 100, 101, 106, 182, 262}) {
    anweisungs_tabelle[c] = call_uebersetzen;
  }
  anweisungs_tabelle[2] = bell_uebersetzen;
  anweisungs_tabelle[176] = showicons_uebersetzen;
  for (int c : {10, 82, 181, 187, 194, 206, 237}) anweisungs_tabelle[c] = cursor_uebersetzen;
  for (int c : {16, 189}) anweisungs_tabelle[c] = display_uebersetzen;
  for (int c : {143, 144, 178, 179, 251, 263, 302}) anweisungs_tabelle[c] = maskensprung_uebersetzen;
  anweisungs_tabelle[50] = open_uebersetzen;
  for (int c : {36, 38}) anweisungs_tabelle[c] = input_uebersetzen;
  for (int c : {39, 52, 53}) anweisungs_tabelle[c] = print_uebersetzen;
  for (int c : {40, 62}) anweisungs_tabelle[c] = lset_uebersetzen;
  for (int c : {60, 71, 75, 76}) anweisungs_tabelle[c] = roll_uebersetzen;
  for (int c = 0; c < kAnweisungscodes; ++c) {
    if (ist_erweiterte_anweisung(c)) anweisungs_tabelle[c] = erweiterte_anweisung_uebersetzen;
  }
  for (int c = 0; c < kAnweisungscodes; ++c) {
    if (ist_direktive(c)) anweisungs_tabelle[c] = direktive_uebersetzen;
  }
}

int macro_compiler() {
  g.maskenaufruf_benutzt = g.maskentitel_benutzt = g.erweitert_java = false;
  g.aufgerufene_unterprogramme.clear();
  anweisungs_tabelle_fuellen();
  pruefmodus = pruef_art != 0;
  g.esc_text = g.modus == gen::kGenerieren ? "Generierung wurde durch Taste ESC abgebrochen."
                                           : "Compilierung wurde durch Taste ESC abgebrochen.";
  if (!pruefmodus && g.macros.empty()) {
    for (const gen::Hilfsvariable& v : g.hilfsvariablen) {
      if (v.feldmarke != 0) continue;
      std::string m = "Fehler 156: " + gen::ohne_endblanks(compiler_fehlertext(156)) + " : " + v.name;
      if (m.size() > 78) m.resize(78);
      gen::anzeige_meldung(m);
    }
    return 1;
  }
  g.ruhig = true;
  blockpfad.clear();
  symbole_definieren();
  vorspanntext.clear();
  bedingungstext.clear();
  test_an = fehler_gemeldet = false;
  java_durchgang = 0;
  ebene = 0;
  zahlklasse[0] = 0;
  zeiger_ebene = -1;
  dll_argumente = false;
  funktionsargument_ebene = 0;
  if (pruefmodus) {
    ausdruck_pruefen_lauf();
  } else {
    macros_uebersetzen();
  }
  lauf_beenden();
  return 1;
}

int syntax_pruefen(int art, const std::string& text, int* fehler, int* spalte_aus, std::string* fehlertext) {
  pruef_art = art;
  pruef_eingabe = text;
  pruef_fehlertext.clear();
  pruef_fehler = 0;
  macro_compiler();
  pruef_art = 0;
  pruefmodus = false;
  *fehler = pruef_fehler;
  *spalte_aus = pruef_spalte;
  *fehlertext = pruef_fehlertext;
  return 1;
}

void macro_neu_beginnen() {
  macro_zustand_zuruecksetzen();
  g.einrueckung = g.z.java ? 3 : 0;
  schnappschuss_zurueck();
  zurueckspulen();
}

int wort_code() {
  return wortart == kReserviert && schluesselwort_art[wort_index] == 0 ? schluesselwort_code[wort_index] : -1;
}

void unerreichbar_pruefen() {
  if (!unerreichbar) return;
  if (!im_block) unerreichbar = false;
  compiler_fehler(131);
}

void trace_schreiben(int code) {
  if (!test_an) return;
  const std::string t = "__thilf(" + zeilennummer_text + "," + std::to_string(code) + ");";
  gen::zeile_schreiben(g.z.java ? "zolmmain." + t : t);
}

int anweisungen_uebersetzen() {
  java_markenzaehler = 0;
  prolog_offen = true;
  for (;;) {
    if (g.modus == gen::kGenerieren && g.status != gen::kStatusOk) return 1;
    if (g.status == gen::kStatusAbbruch) break;
    const int r = zeile_lesen();
    if (r != 1 && r != -2) break;
    if (marke_offen) marke_bearbeiten();
    for (;;) {
      const int n = naechstes_zeichen();
      if (n == -2) {
        marke_bearbeiten();
        continue;
      }
      if (n != 1 || wort_lesen() != 1) break;
      /* a block end outside a block is a word without translator here */
      if (ist_blockende(wort_code())) unerreichbar = false;
      const int ergebnis = anweisung_verteilen(true);
      if (marke_offen) marke_bearbeiten();
      if (ergebnis != 1) break;
    }
  }
  if (if_offen) {
    fehlerspalte = 8;
    compiler_fehler(254);
    if_offen = else_erlaubt = false;
  }
  if (prolog_offen) macro_prolog();
  return 1;
}

int block_uebersetzen() {
  /* A body inside a body: the outer one is still open when this ends. */
  struct Im_block {
    bool vorher = im_block;
    Im_block() { im_block = true; }
    ~Im_block() { im_block = vorher; }
  } im;
  blockende_code = 0;
  bool marke_geschrieben = false;
  for (;;) {
    const int n = naechstes_zeichen();
    if (n == -2) {
      marke_schreiben();
      marke_geschrieben = true;
      continue;
    }
    const int w = n == 1 ? wort_lesen() : n;
    if (w == 0 || (n != 1 && w < 0)) return -1;
    const int c = w == 1 ? wort_code() : -1;
    if (ist_blockende(c)) {
      if (marke_geschrieben) gen::zeile_schreiben(";");
      unerreichbar = false;
      if (c != kENDFUNC) blockende_code = c;
      return 1;
    }
    const int ergebnis = w < 0 ? -1 : anweisung_verteilen(false);
    marke_geschrieben = marke_offen != 0;
    if (marke_offen) marke_schreiben();
    if (ergebnis == 1) continue;
    if (neustart) return -1;
    const int r = zeile_lesen();
    if (r != 1 && r != -2) return -1;
  }
}

int macro_prolog() {
  if (g.z.java) {
    gen::zeile_schreiben("int go_to = 0;");
    if (goto_emulation) {
      gen::zeile_schreiben("loop0: while (go_to >= 0)");
      gen::zeile_schreiben("{ if (go_to == 0)");
      gen::zeile_schreiben("  { ");
      g.einrueckung += 4;
    }
  }
  if (test_an || gen::option(10) == 'J' || gen::option(11) == 'J') {
    if (g.z.java) {
      gen::zeile_schreiben("zolmmain.thilf_macro = macroNames[" + macro_nr_text + "];");
    } else {
      gen::zeile_schreiben("strcpy(sich_macro,macro);");
      gen::zeile_schreiben("strcpy(macro,macname[" + macro_nr_text + "]);");
    }
  }
  if (!g.z.java) gen::zeile_schreiben("akt_frei=hilf_frei;");
  prolog_offen = false;
  return 1;
}

int macro_epilog() {
  if (g.z.java) {
    g.einrueckung = 0;
    gen::zeile_schreiben("   return 1;");
    gen::zeile_schreiben(" }");
    gen::zeile_schreiben("");
  } else {
    gen::zeile_schreiben("e99: hilf_frei=fu_frei=hfrei;");
    gen::zeile_schreiben("     akt_frei=afrei;");
    if (gen::option(10) == 'J' || gen::option(11) == 'J') gen::zeile_schreiben("  strcpy(macro,sich_macro);");
    for (size_t i = 0; i < g.lokale.size(); ++i) {
      if (g.lokale[i].art != 1) continue;
      const std::string h = "hh_" + std::to_string(i + 1);
      gen::zeile_schreiben("  free(" + h + "->p);");
      gen::zeile_schreiben("  free(" + h + ");");
    }
    gen::zeile_schreiben("  return 1;");
    gen::zeile_schreiben("}");
  }
  g.lokale.clear();
  return 1;
}

int marke_ausgeben() {
  if (!g.z.java) {
    if (!zeilenpuffer.empty()) gen::zeile_schreiben(zeilenpuffer);
    return 1;
  }
  g.einrueckung -= 2;
  gen::zeile_schreiben("}");
  gen::zeile_schreiben("if (go_to == 0 || go_to == " + std::to_string(markennummer) + ")");
  gen::zeile_schreiben("{ go_to = 0;");
  g.einrueckung += 2;
  return 1;
}

int blockpfad_setzen(int ersetzen) {
  if (ersetzen == 1) {
    const size_t s = blockpfad.rfind(';');
    if (s != std::string::npos && s != 0) blockpfad.erase(s);
  }
  blockpfad += ";" + std::to_string(blocknummer);
  return 0;
}

int anweisung_unbekannt(int code) {
  if (wortart == kReserviert && schluesselwort_art[wort_index] != 0) {
    compiler_fehler(178);
  } else if (code == kERASE) {
    compiler_fehler(196);
  } else {
    compiler_fehler(116);
  }
  return 1;
}

/* ------------------------------------------------------------ Java look-ahead */

namespace {

/* The word that ends the block a statement code opens, 0 for none. */
int blockende_zu(int c) {
  switch (c) {
    case kIF: return kENDIF;
    case kWHILE: return kENDDO;
    case kFOR: return kENDLOOP;
    case kCASE: return kENDCASE;
    case kERROR: return kEND;
    case kFUNCTION: return kENDFUNC;
    default: return 0;
  }
}

int java_wort_lesen() {
  for (;;) {
    wortart = 0;
    const int r = naechstes_zeichen();
    if (r == -2) return -1;
    if (r != 1) return r;
    if (ist_buchstabe(zeichen)) {
      const int anfang = spalte;
      while (ist_buchstabe(zeichen_bei(spalte)) || ist_ziffer(zeichen_bei(spalte)) ||
             (zeichen_bei(spalte) != 0 && std::strchr("._$%", zeichen_bei(spalte)))) {
        ++spalte;
      }
      wort.assign(quellzeile, static_cast<size_t>(anfang), static_cast<size_t>(spalte - anfang));
      wortart = kNumvariable;
      schluesselwort_suchen();
      return 1;
    }
    if (quellzeile.compare(static_cast<size_t>(spalte), 5, "#JAVA") == 0) {
      spalte = static_cast<int>(quellzeile.size());
      continue;
    }
    if (zeichen == '"') return zeichenkette_lesen(0) == 1 ? 1 : -1;
    wortart = kZeichen;
    return 1;
  }
}

void java_block_ueberspringen(int ende) {
  while (java_wort_lesen() == 1) {
    const int c = wort_code();
    if (c == ende) break;
    if (c > 0 && blockende_zu(c)) {
      java_block_ueberspringen(blockende_zu(c));
    } else if (wortart == kZeichen) {
      ++spalte;
    }
  }
  java_marke_gefunden = false;
}

}  // namespace

int java_marken_suchen(int c1, int c2, int c3) {
  /* The line after the statement that opened the block was read already
  ** (an expression looked for operators there): it starts with a label. */
  if (marke_offen) return 1;
  const Leseposition p = position_merken();
  const int art = wortart, index = wort_index, integer = wort_integer;
  const std::string w = wort;
  java_vorlauf = true;
  java_marke_gefunden = false;
  while (!java_marke_gefunden && java_wort_lesen() == 1) {
    const int c = wort_code();
    if (java_marke_gefunden) break;
    if (c > 0 && blockende_zu(c)) {
      java_block_ueberspringen(blockende_zu(c));
    } else if (c > 0 && (c == c1 || c == c2 || c == c3)) {
      break;
    } else if (wortart == kZeichen) {
      ++spalte;
    }
  }
  java_vorlauf = false;
  position_setzen(p);
  wortart = art;
  wort_index = index;
  wort_integer = integer;
  wort = w;
  return java_marke_gefunden ? 1 : 0;
}

}  // namespace mc
