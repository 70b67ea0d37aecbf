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
**   epilogue    e99: __attribute__((unused)); hilf_frei=fu_frei=hfrei; ...
**               return 1; }  (a macro without a jump test leaves e99
**               unused: the attribute keeps -Wall quiet about it)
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
#include "workbench/codegen/names.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


void schnappschuss_nehmen(Uebersetzung& u) {
  u.schnappschuss.hilfsvariablen = u.g.hilfsvariablen.size();
  u.schnappschuss.blank.clear();
  for (const gen::Hilfsvariable& v : u.g.hilfsvariablen) u.schnappschuss.blank.push_back(v.feldmarke == 0);
  u.schnappschuss.funktionen = u.g.funktionen.size();
  u.schnappschuss.erste_zeichen.clear();
  for (const gen::Funktion& f : u.g.funktionen) u.schnappschuss.erste_zeichen += f.signatur.empty() ? ' ' : f.signatur[0];
}

void schnappschuss_zurueck(Uebersetzung& u) {
  u.g.funktionen.resize(u.schnappschuss.funktionen);
  for (size_t i = 0; i < u.g.funktionen.size(); ++i) {
    if (!u.g.funktionen[i].signatur.empty()) u.g.funktionen[i].signatur[0] = u.schnappschuss.erste_zeichen[i];
  }
  std::vector<gen::Hilfsvariable> behalten;
  for (size_t i = 0; i < u.g.hilfsvariablen.size(); ++i) {
    gen::Hilfsvariable v = u.g.hilfsvariablen[i];
    if (i < u.schnappschuss.hilfsvariablen) {
      if (u.schnappschuss.blank[i]) {
        v.feldmarke = 0;
        v.feldtext.clear();
      }
    } else if (!(u.g.unterprogramm && v.haupt)) {
      continue;
    }
    behalten.push_back(v);
  }
  u.g.hilfsvariablen.swap(behalten);
  u.g.hvar_index = {};
  for (size_t i = 0; i < u.g.hilfsvariablen.size(); ++i) gen::hvar_index_eintragen(u.g, static_cast<int>(i) + 1, false);
}

void symbole_definieren(Uebersetzung& u) {
  u.vorprozessor_symbole.clear();
  u.vorprozessor_symbole.push_back(Symbol{"MAIN", u.g.unterprogramm ? 0 : 1});
  ziel(u).symbole(u);
  const std::string haupt = gen::ohne_endblanks(u.g.hauptprogramm.substr(0, 8));
  if (u.g.unterprogramm && !haupt.empty()) {
    std::string name = "MAIN_" + haupt;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    u.vorprozessor_symbole.push_back(Symbol{name, 1});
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
bool ist_zuweisung(Uebersetzung& u) {
  if (u.wortart != kReserviert) return true;
  return schluesselwort_art[u.wort_index] != 0 && schluesselwort_code[u.wort_index] == kMID;
}

/* A name followed by ":" in the middle of a line: a label that does not
** stand at the start of its line. */
bool marke_mitten_in_zeile(Uebersetzung& u) {
  if ((u.wortart != kStringvariable && u.wortart != kNumvariable) || u.wort_index == 1 || u.wort_integer) return false;
  if (zeichen_bei(u, u.spalte) != ':' || u.wort.empty() || u.wort.back() == '$') return false;
  compiler_fehler(u, 138);
  return true;
}

/* The first word of a statement that is no block end: an assignment, a
** function word (178) or the translator of a statement word, with the
** check for unreachable code, the trace call and, at macro level, the
** prologue. Returns the translator's result. */
int anweisung_verteilen(Uebersetzung& u, bool macroebene) {
  if (marke_mitten_in_zeile(u)) return -1;
  if (ist_zuweisung(u)) {
    if (macroebene && u.prolog_offen) macro_prolog(u);
    u.blockende_code = 0;
    trace_schreiben(u, 0);
    return zuweisung_uebersetzen(u, kZuweisung);
  }
  if (schluesselwort_art[u.wort_index] != 0) {
    anweisung_unbekannt(u, schluesselwort_code[u.wort_index]);
    return 1;
  }
  const int c = schluesselwort_code[u.wort_index];
  unerreichbar_pruefen(u);
  if (macroebene && u.prolog_offen && c != kLOCAL) macro_prolog(u);
  if (!ohne_trace(c)) trace_schreiben(u, c);
  u.blockende_code = c;
  const int ergebnis = anweisungs_tabelle[c](u, c);
  if (macroebene) u.prolog_offen = false;
  return ergebnis;
}

/* A pending label: its line, then scanning goes on after its colon; a
** label makes the next statement reachable. */
void marke_schreiben(Uebersetzung& u) {
  marke_im_block(u);
  ziel(u).marke(u);
  u.spalte = u.marke_offen;
  u.marke_offen = 0;
  lesegrenze_setzen(u);
  u.unerreichbar = false;
}

/* Step 3 of the statement loop: a label line at macro level. */
void marke_bearbeiten(Uebersetzung& u) {
  if (u.prolog_offen) macro_prolog(u);
  marke_schreiben(u);
}

void macro_zustand_zuruecksetzen(Uebersetzung& u) {
  u.fehler_im_macro = false;
  u.blocknummer = 0;
  u.blockpfad = "0";
  u.if_offen = u.else_erlaubt = false;
  u.markentabelle.clear();
  u.unerreichbar = false;
  u.marke_offen = 0;
  u.zeilennummer = 0;
  u.zeilennummer_text = "0";
  u.java_markenzaehler = 0;
  u.goto_emulation = false;
  u.neustart = false;
  lesegrenze_setzen(u);
  u.im_block = false;
  u.rohzeilen = false;
  u.ebene = 0;
  u.klammer_offen[0] = 0;
}

/* The stop test after a pass: ESC, or an error in generation mode. */
bool anhalten(Uebersetzung& u) {
  if (u.g.status == gen::kStatusAbbruch) return true;
  if (u.g.modus == gen::kGenerieren && (u.g.status != gen::kStatusOk || u.fehler_gemeldet)) {
    u.g.status = gen::kStatusFehler;
    return true;
  }
  return false;
}

void lesefehler_melden(Uebersetzung& u) {
  gen::piep();
  gen::gen_dateifehler("ZOLMMLIB.MCR-Lesefehler ", u.g);
  u.g.status = gen::kStatusFehler;
}

/* One macro; false when the run stops. */
bool macro_uebersetzen(Uebersetzung& u, int n) {
  u.macro_name = gen::auffuellen(u.g.macros[static_cast<size_t>(n - 1)], 32);
  const std::string name = gen::ohne_endblanks(u.macro_name);
  u.macro_name_text = "\"" + name + "\"";
  const int gelesen = gen::macro_text_lesen(u.macro_name, &u.macro_zeilen, u.g);
  if (gelesen == 0) {
    gen::piep();
    gen::gen_fehler("Macro nicht vorhanden: " + name + " ", u.g);
    u.g.status = gen::kStatusFehler;
    return u.g.modus != gen::kGenerieren;
  }
  u.macro_lesefehler = gelesen < 0;
  if (u.g.fortschritt_je_macro) gen::gen_protokoll("Macro: " + name, u.g);
  if (u.g.macros_anzeigen) gen::anzeige_schreiben("\n");
  ziel(u).macro_kopf(u, n, name);
  zurueckspulen(u);
  if (ziel(u).marken_vorlauf && u.macro_lesefehler) {
    lesefehler_melden(u);
    return false;
  }
  macro_zustand_zuruecksetzen(u);
  schnappschuss_nehmen(u);
  u.macro_nr = n;
  u.macro_nr_text = std::to_string(n);
  u.test_an = false;
  u.java_durchgang = 1;
  if (ziel(u).marken_vorlauf) {
    const int modus = u.g.modus;
    u.g.modus = gen::kNurPruefen;
    anweisungen_uebersetzen(u);
    u.g.modus = modus;
    u.java_durchgang = 2;
    const Markentabelle marken = u.markentabelle;
    macro_zustand_zuruecksetzen(u);
    u.markentabelle = marken;
    zurueckspulen(u);
    schnappschuss_zurueck(u);
    u.g.einrueckung = 0;
    if (anhalten(u)) return false;
    u.g.einrueckung = 3;
    u.goto_emulation = java_marken_suchen(u, -1, -1, -1) == 1;
  }
  if (gen::option(10, u.g) == 'J') u.test_an = true;
  anweisungen_uebersetzen(u);
  if (anhalten(u)) return false;
  ziel(u).macro_epilog(u);
  u.g.lokale.clear();
  for (const Marke& m : u.markentabelle) {
    if (m.definiert) continue;
    u.wort = m.name;
    compiler_fehler(u, 136);
  }
  u.markentabelle.clear();
  if (u.fehler_im_macro) u.macro_mit_fehler = true;
  return !anhalten(u);
}

/* The number of the macro to translate next, 0 when every one was: macro
** 1, then the macros it added to the list (with those they add), then the
** rest of the list, then whatever was added meanwhile. */
int naechster_macro(Uebersetzung& u) {
  Reihenfolge& r = u.reihenfolge;
  const size_t n = u.g.macros.size();
  switch (r.schritt) {
    case 0:
      r.anfangs = n;
      if (n == 0) return 0;
      r.schritt = 1;
      return 1;
    case 1:
      r.i = n > r.anfangs ? r.anfangs + 1 : 2;
      r.schritt = n > r.anfangs ? 2 : 4;
      return naechster_macro(u);
    case 2:
      if (r.i <= n) return static_cast<int>(r.i++);
      r.j = 2;
      r.schritt = 3;
      [[fallthrough]];
    case 3:
      if (r.j <= r.anfangs) return static_cast<int>(r.j++);
      r.schritt = 4;
      [[fallthrough]];
    default:
      return r.i <= n ? static_cast<int>(r.i++) : 0;
  }
}

void ausdruck_pruefen_lauf(Uebersetzung& u) {
  macro_zustand_zuruecksetzen(u);
  zurueckspulen(u);
  u.macro_nr = 1;
  u.macro_nr_text = "1";
  u.pruef_fehler = 0;
  u.pruef_spalte = 0;
  u.pruef_fehlertext.clear();
  zeile_lesen(u);
  ausdruck_pruefen(u, u.pruef_art);
  if (u.pruef_fehler != 0) return;
  int i = u.spalte;
  while (zeichen_bei(u, i) == ' ') ++i;
  if (zeichen_bei(u, i) == 0) return;
  u.pruef_fehler = 999;
  u.pruef_spalte = u.spalte;
  u.pruef_fehlertext = u.pruef_art >= 3 ? "Fehlerhafte Variable" : "Fehlerhafter Ausdruck";
}

void lauf_beenden(Uebersetzung& u) {
  if (!u.pruefmodus) {
    for (const gen::Hilfsvariable& v : std::vector<gen::Hilfsvariable>(u.g.hilfsvariablen)) {
      if (v.feldmarke != 0) continue;
      u.wort = v.name;
      compiler_fehler(u, 156);
      u.g.status = gen::kStatusFehler;
    }
    for (const gen::Funktion& f : std::vector<gen::Funktion>(u.g.funktionen)) {
      if (!f.signatur.empty() && f.signatur[0] != ' ') continue;
      u.wort = f.name;
      compiler_fehler(u, 222);
      u.g.status = gen::kStatusFehler;
    }
    /* the macro check goes on after an error, so its errors leave the
    ** status as it was: a macro that kept one marks the program failed */
    const size_t n = static_cast<size_t>(u.g.aktuelles_programm);
    if (u.g.modus == gen::kNurPruefen && u.macro_mit_fehler && n >= 1 && n <= u.g.programmliste.size()) {
      u.g.programmliste[n - 1].status = '*';
    }
  } else {
    gen::gen_speicher_frei(1, 0, u.g);
  }
  u.vorspanntext.clear();
  u.bedingungstext.clear();
  u.vorprozessor_symbole.clear();
  u.macro_zeilen.clear();
  u.g.ruhig = false;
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

namespace {

/* The start of a run: usage marks, tables, symbols and the state of the
** expression levels; false when there is nothing to translate (a program
** without macros gets its helper variables without DIM reported). */
bool lauf_anfangen(Uebersetzung& u) {
  u.g.maskenaufruf_benutzt = u.g.maskentitel_benutzt = u.g.erweitert_java = false;
  u.g.aufgerufene_unterprogramme.clear();
  /* the editor's checks share one state while descriptions change */
  gen::feldsaetze_vergessen(u.g);
  anweisungs_tabelle_fuellen();
  tabellen_sicherstellen();
  u.pruefmodus = u.pruef_art != 0;
  u.g.esc_text = u.g.modus == gen::kGenerieren ? "Generierung wurde durch Taste ESC abgebrochen."
                                               : "Compilierung wurde durch Taste ESC abgebrochen.";
  if (!u.pruefmodus && u.g.macros.empty()) {
    for (const gen::Hilfsvariable& v : u.g.hilfsvariablen) {
      if (v.feldmarke != 0) continue;
      std::string m = "Fehler 156: " + gen::ohne_endblanks(compiler_fehlertext(156)) + " : " + v.name;
      if (m.size() > 78) m.resize(78);
      gen::anzeige_meldung(m);
      /* an error as at the end of a run with macros */
      u.g.status = gen::kStatusFehler;
    }
    return false;
  }
  u.g.ruhig = true;
  u.blockpfad.clear();
  symbole_definieren(u);
  u.vorspanntext.clear();
  u.bedingungstext.clear();
  u.test_an = u.fehler_gemeldet = false;
  u.java_durchgang = 0;
  u.ebene = 0;
  u.zahlklasse[0] = 0;
  u.zeiger_ebene = -1;
  u.dll_argumente = false;
  u.funktionsargument_ebene = 0;
  return true;
}

}  // namespace

Uebersetzung* uebersetzung_beginnen(gen::Zustand& g) {
  Uebersetzung* u = new Uebersetzung(g);
  u->begonnen = u->laeuft = lauf_anfangen(*u);
  return u;
}

bool uebersetzung_schritt(Uebersetzung* u) {
  if (!u->laeuft) return false;
  const int n = naechster_macro(*u);
  if (n == 0 || !macro_uebersetzen(*u, n)) u->laeuft = false;
  return u->laeuft;
}

void uebersetzung_beenden(Uebersetzung* u) {
  if (u->begonnen) lauf_beenden(*u);
  delete u;
}

int macro_compiler(gen::Zustand& g) {
  Uebersetzung* u = uebersetzung_beginnen(g);
  while (uebersetzung_schritt(u)) {
  }
  uebersetzung_beenden(u);
  return 1;
}

int syntax_pruefen(gen::Zustand& g, int art, const std::string& text, int* fehler, int* spalte,
                   std::string* fehlertext) {
  Uebersetzung u(g);
  u.pruef_art = art;
  u.pruef_eingabe = text;
  lauf_anfangen(u);
  ausdruck_pruefen_lauf(u);
  lauf_beenden(u);
  *fehler = u.pruef_fehler;
  *spalte = u.pruef_spalte;
  *fehlertext = u.pruef_fehlertext;
  return 1;
}


void macro_neu_beginnen(Uebersetzung& u) {
  macro_zustand_zuruecksetzen(u);
  u.g.einrueckung = ziel(u).marken_vorlauf ? 3 : 0;
  schnappschuss_zurueck(u);
  zurueckspulen(u);
}

int wort_code(Uebersetzung& u) {
  return u.wortart == kReserviert && schluesselwort_art[u.wort_index] == 0 ? schluesselwort_code[u.wort_index] : -1;
}

void unerreichbar_pruefen(Uebersetzung& u) {
  if (!u.unerreichbar) return;
  if (!u.im_block) u.unerreichbar = false;
  compiler_fehler(u, 131);
}

void trace_schreiben(Uebersetzung& u, int code) {
  if (!u.test_an) return;
  const std::string t = "__thilf(" + u.zeilennummer_text + "," + std::to_string(code) + ");";
  zeile_schreiben(u, ziel(u).laufzeit + t);
}

int anweisungen_uebersetzen(Uebersetzung& u) {
  u.java_markenzaehler = 0;
  u.prolog_offen = true;
  for (;;) {
    if (u.g.modus == gen::kGenerieren && u.g.status != gen::kStatusOk) return 1;
    if (u.g.status == gen::kStatusAbbruch) break;
    const int r = zeile_lesen(u);
    if (r != 1 && r != -2) break;
    if (u.marke_offen) marke_bearbeiten(u);
    for (;;) {
      const int n = naechstes_zeichen(u);
      if (n == -2) {
        marke_bearbeiten(u);
        continue;
      }
      if (n != 1 || wort_lesen(u) != 1) break;
      /* a block end outside a block is a word without translator here */
      if (ist_blockende(wort_code(u))) u.unerreichbar = false;
      const int ergebnis = anweisung_verteilen(u, true);
      if (u.marke_offen) marke_bearbeiten(u);
      if (ergebnis != 1) break;
    }
  }
  if (u.if_offen) {
    u.fehlerspalte = 8;
    compiler_fehler(u, 254);
    u.if_offen = u.else_erlaubt = false;
  }
  if (u.prolog_offen) macro_prolog(u);
  return 1;
}

int block_uebersetzen(Uebersetzung& u) {
  /* A body inside a body: the outer one is still open when this ends. */
  struct Im_block {
    explicit Im_block(Uebersetzung& w) : u(w), vorher(w.im_block) { u.im_block = true; }
    ~Im_block() { u.im_block = vorher; }
    Uebersetzung& u;
    bool vorher;
  } im(u);
  u.blockende_code = 0;
  bool marke_geschrieben = false;
  for (;;) {
    const int n = naechstes_zeichen(u);
    if (n == -2) {
      marke_schreiben(u);
      marke_geschrieben = true;
      continue;
    }
    const int w = n == 1 ? wort_lesen(u) : n;
    if (w == 0 || (n != 1 && w < 0)) return -1;
    const int c = w == 1 ? wort_code(u) : -1;
    if (ist_blockende(c)) {
      if (marke_geschrieben) zeile_schreiben(u, ";");
      u.unerreichbar = false;
      if (c != kENDFUNC) u.blockende_code = c;
      return 1;
    }
    const int ergebnis = w < 0 ? -1 : anweisung_verteilen(u, false);
    marke_geschrieben = u.marke_offen != 0;
    if (u.marke_offen) marke_schreiben(u);
    if (ergebnis == 1) continue;
    if (u.neustart) return -1;
    const int r = zeile_lesen(u);
    if (r != 1 && r != -2) return -1;
  }
}

int macro_prolog(Uebersetzung& u) {
  ziel(u).macro_prolog(u);
  u.prolog_offen = false;
  return 1;
}

int blockpfad_setzen(Uebersetzung& u, int ersetzen) {
  if (ersetzen == 1) {
    const size_t s = u.blockpfad.rfind(';');
    if (s != std::string::npos && s != 0) u.blockpfad.erase(s);
  }
  u.blockpfad += ";" + std::to_string(u.blocknummer);
  return 0;
}

int anweisung_unbekannt(Uebersetzung& u, int code) {
  if (u.wortart == kReserviert && schluesselwort_art[u.wort_index] != 0) {
    compiler_fehler(u, 178);
  } else if (code == kERASE) {
    compiler_fehler(u, 196);
  } else {
    compiler_fehler(u, 116);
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

int java_wort_lesen(Uebersetzung& u) {
  for (;;) {
    u.wortart = 0;
    const int r = naechstes_zeichen(u);
    if (r == -2) return -1;
    if (r != 1) return r;
    if (ist_buchstabe(u.zeichen)) {
      const int anfang = u.spalte;
      while (ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte)) ||
             (zeichen_bei(u, u.spalte) != 0 && std::strchr("._$%", zeichen_bei(u, u.spalte)))) {
        ++u.spalte;
      }
      u.wort.assign(u.quellzeile, static_cast<size_t>(anfang), static_cast<size_t>(u.spalte - anfang));
      u.wortart = kNumvariable;
      schluesselwort_suchen(u);
      return 1;
    }
    if (u.quellzeile.compare(static_cast<size_t>(u.spalte), 5, "#JAVA") == 0) {
      u.spalte = static_cast<int>(u.quellzeile.size());
      continue;
    }
    if (u.zeichen == '"') return zeichenkette_lesen(u, 0) == 1 ? 1 : -1;
    u.wortart = kZeichen;
    return 1;
  }
}

void java_block_ueberspringen(Uebersetzung& u, int ende) {
  while (java_wort_lesen(u) == 1) {
    const int c = wort_code(u);
    if (c == ende) break;
    if (c > 0 && blockende_zu(c)) {
      java_block_ueberspringen(u, blockende_zu(c));
    } else if (u.wortart == kZeichen) {
      ++u.spalte;
    }
  }
  u.java_marke_gefunden = false;
}

}  // namespace

int java_marken_suchen(Uebersetzung& u, int c1, int c2, int c3) {
  /* The line after the statement that opened the block was read already
  ** (an expression looked for operators there): it starts with a label. */
  if (u.marke_offen) return 1;
  const Leseposition p = position_merken(u);
  const int art = u.wortart, index = u.wort_index, integer = u.wort_integer;
  const std::string w = u.wort;
  u.java_vorlauf = true;
  u.java_marke_gefunden = false;
  while (!u.java_marke_gefunden && java_wort_lesen(u) == 1) {
    const int c = wort_code(u);
    if (u.java_marke_gefunden) break;
    if (c > 0 && blockende_zu(c)) {
      java_block_ueberspringen(u, blockende_zu(c));
    } else if (c > 0 && (c == c1 || c == c2 || c == c3)) {
      break;
    } else if (u.wortart == kZeichen) {
      ++u.spalte;
    }
  }
  u.java_vorlauf = false;
  position_setzen(u, p);
  u.wortart = art;
  u.wort_index = index;
  u.wort_integer = integer;
  u.wort = w;
  return u.java_marke_gefunden ? 1 : 0;
}

}  // namespace mc
