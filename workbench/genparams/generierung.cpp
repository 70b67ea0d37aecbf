/*
** The generation run of the dialog (macro 17): the arguments of the code
** generator from the dialog, its message window, its call-backs (the
** OPEN-mode mask, a follow-up program's parameters, the macro editor at an
** error of the macro check) and what follows the run; the compile batch
** emptied (F5, DEL_ZOLMCC).
**
** The generator reads the libraries of the working directory itself
** (gen::Bibliotheken): the workbench closes its own handles on them for
** the run and opens them again afterwards, so that the generator's writes
** of the description records and the workbench's reads never cross.
**
** The generator's 33 arguments are its Argumente by name. The dialog's own
** list has a 34th ("the value 1" after the follow-up path), which the
** generator has no place for: nothing is passed for it, and the dialog's
** arguments 27 to 34 are the generator's 26 to 33.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/keycodes.h"
#include "core/keys.h"
#include "core/textscreen.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/libsources.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/steps.h"
#include "workbench/emit/batch/buildfiles.h"
#include "workbench/emit/c/cemit.h"
#include "workbench/emit/java/jemit.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/schalter.h"
#include "workbench/genrun/generation.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace genparam {

using namespace zshell;

namespace {

Werkbank& w() { return werkbank(); }

Generator g_generator = nullptr;
gen::Bibliotheken* g_bibliotheken = nullptr; /* the generator's libraries while it runs */
gen::DateinamenTabellen g_open;
int g_position[2] = {0, 0};  /* the position pair the macro editor reads */
std::string g_macro_name;

std::string zeichen(const std::string& t, char leer) { return std::string(1, t.empty() || t[0] == ' ' ? leer : t[0]); }

double zahl_aus(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

/* ------------------------------------------------------------ the message window */

/* The generator's display while the dialog runs it: its lines go into the
** message window (the current window level), its messages on the message
** line of the run time or into the workbench's boxes; ESC stops the run.
** A key is waited for only when the run is not unattended. */
int abfragen() {
  __pump();
  for (auto* q : {&zolm::typeahead_queue(), &zolm::tast_queue()}) {
    if (!q->empty() && q->front() == gen::kTasteEsc) {
      zolm::take_key(*q);
      return gen::kTasteEsc;
    }
  }
  return 0;
}

/* A key the developer pressed. The run time's own notices in the key queue
** (5000 + n, such as 5009 when the compiler's question switches to the
** window below) are no answer and are passed over. */
int warten() {
  if (dialog().unbeaufsichtigt) return 0;
  for (;;) {
    const int k = __wait_key();
    if (!zolm::key::pseudo(k)) return k;
  }
}

void schreiben(const char* text) {
  std::string t = text ? text : "";
  size_t a = 0;
  for (size_t e; (e = t.find('\n', a)) != std::string::npos; a = e + 1) {
    if (e > a) __print_cursor(t.substr(a, e - a).c_str());
    __print_cursor("\n");
  }
  if (a < t.size()) __print_cursor(t.substr(a).c_str());
}

void farbe(int f) { __wfarb(f == gen::kFarbeNormal ? 1 : f == gen::kFarbeHervor ? 5 : 6); }
void loeschen() { __cls(); }
int zeile() { return zolm::cur_zeile; }
int spalte() { return zolm::cur_spalte; }

/* Macro 87: a message of the run into the window; an error message waits
** for a key (not in an unattended run). */
void meldungszeile(const char* text) {
  const std::string t = ohne_blanks_hinten(text ? text : "");
  if (t.empty()) return;
  if (dialog().unbeaufsichtigt) std::fprintf(stderr, "zolmgen: %s\n", win::oem_to_utf8(t).c_str());
  __print_cursor("\n");
  __wfarb(5);
  __print_cursor(t.c_str());
  __wfarb(1);
}

void meldung_zeigen(const char* text) {
  if (dialog().unbeaufsichtigt) {
    std::fprintf(stderr, "zolmgen: %s\n", win::oem_to_utf8(text ? text : "").c_str());
    return;
  }
  meldung(1, text ? text : "");
}

void dateifehler_zeigen(const char* text, int a, int b) {
  if (dialog().unbeaufsichtigt) {
    std::fprintf(stderr, "zolmgen: %s %d %d\n", win::oem_to_utf8(text ? text : "").c_str(), a, b);
    return;
  }
  dateifehler(text ? text : "", a, b);
}

void piepen() { __bell(); }

/* The macro check with the macros shown has two windows: the compiler's
** and, on top, the macros'. A message may go into the compiler's window. */
void fenster_tiefer() { __set_wdepth(1); }
void fenster_zurueck() { __wret(); }

/* RETURN at the macro compiler's error question: the full-screen editor on
** the faulty macro (32 characters, blank-padded) with the cursor at the
** error's line and column, as CALL PROGRAM from the generation dialog.
** What the editor's callers set (macro, start place, search mode) is put
** back afterwards; the main window gets the dialog's caption again (macro
** 76) and the key bar the dialog's keys of the run, both of which the
** editor replaced by its own. The generator then looks the macro up anew:
** the editor wrote its text into fresh records of the library through an
** open of its own. */
void editor_rufen(const char* macro_name, int zeile, int spalte) {
  zedit::Editorprogramm& e = zedit::editorprogramm();
  const std::string name = ohne_blanks_hinten(macro_name ? macro_name : "");
  const std::string name_vorher = e.macro_name;
  const int zeile_vorher = e.startzeile, spalte_vorher = e.startspalte, suchmodus_vorher = e.suchmodus;
  zustand(zst::macro) = name;
  e.macro_name = name;
  e.startzeile = zeile;
  e.startspalte = spalte;
  e.suchmodus = 0;
  Modul& m = modul();
  programm_rufen(m, "progfull");
  e.macro_name = name_vorher;
  e.startzeile = zeile_vorher;
  e.startspalte = spalte_vorher;
  e.suchmodus = suchmodus_vorher;
  macro_rufen(m, 76);
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  if (g_bibliotheken) gen::macros_geschrieben(*g_bibliotheken);
}

const gen::Anzeige kAnzeige = {
    .taste_abfragen = abfragen,
    .taste_warten = warten,
    .schreiben = schreiben,
    .farbe = farbe,
    .loeschen = loeschen,
    .cursor_zeile = zeile,
    .cursor_spalte = spalte,
    .meldung = meldung_zeigen,
    .dateifehler = dateifehler_zeigen,
    .meldungszeile = meldungszeile,
    .piep = piepen,
    .editor = editor_rufen,
    .fenster_tiefer = fenster_tiefer,
    .fenster_zurueck = fenster_zurueck};

/* ------------------------------------------------------------ the generator's libraries */

void datei_zu(int n) {
  if (datopen[n] == 1) {
    (*__xiclose[n])(n);
    datopen[n] = 0;
  }
}

/* The generator's call-backs: OPEN modes and a follow-up program's
** parameters run the dialog's macros 84 and 85 (bound to key slots 38 and
** 39 during the run). */
void optionen_dialog(const std::string& programm, gen::Zustand&) {
  Modul& m = modul();
  fest_setzen(dialog().f_programm, programm);
  if (m.funkma[39] != 0) macros(m, m.funkma[39]);
}

void dateinamen_dialog(gen::DateinamenTabellen* t, gen::Zustand&) {
  Modul& m = modul();
  dialog().open_tabelle = t;
  if (m.funkma[38] != 0) macros(m, m.funkma[38]);
  dialog().open_tabelle = nullptr;
}

/* The run with the generator's display, steps and libraries; the
** workbench's own display comes back afterwards. */
void generator_rufen(const gen::Argumente& a) {
  gen::Zustand& g = generierungszustand();
  const gen::Anzeige* vorher = gen::anzeige();
  gen::anzeige_setzen(&kAnzeige);
  g.unbeaufsichtigt = dialog().unbeaufsichtigt != 0;
  if (g_generator) {
    g_generator(a);
  } else {
    for (int n : {1, 2, 3, 10}) datei_zu(n);
    macrotext_schliessen();
    static gen::Schritte s{};
    gen::c_emitter_anmelden(s);
    gen::java_emitter_anmelden(s);
    gen::buildfiles_anmelden(s);
    s.optionen_dialog = optionen_dialog;
    s.dateinamen_dialog = dateinamen_dialog;
    gen::schritte_setzen(&s);
    gen::gen_init();
    gen::Bibliotheken bib;
    const zdesc::Status st = gen::bibliotheken_oeffnen(bib, a.pfad);
    if (!st.ok()) {
      meldung_zeigen(("Fehler " + std::to_string(st.a) + " " + std::to_string(st.b) + " bei OPEN " + a.pfad).c_str());
      if (a.ergebnis) *a.ergebnis = 1;
    } else {
      const gen::Quellen q = gen::bibliotheken_routinen(bib);
      gen::quellen_setzen(&q, g);
      g_bibliotheken = &bib;
      gen::generieren(a, g);
      g_bibliotheken = nullptr;
      gen::quellen_setzen(nullptr, g);
      gen::bibliotheken_schliessen(bib);
      /* a program that failed, or a run stopped with ESC, is an error */
      for (const gen::Programmeintrag& e : g.letzte_programmliste) {
        if (e.status == '*' && a.ergebnis) *a.ergebnis = 1;
      }
      if (g.abgebrochen && a.ergebnis) *a.ergebnis = 1;
    }
    gen::schritte_setzen(nullptr);
    for (int n : {1, 2, 10}) __indop1(n);
    macrotext_oeffnen();
  }
  g.unbeaufsichtigt = false;
  gen::anzeige_setzen(vorher);
}

/* The unattended run ends the dialog with its result. */
void unbeaufsichtigt_ende(Modul& m, int fehler) {
  w().generierung_ergebnis = fehler != 0 ? 1 : 0;
  zolm::clear_queues();
  m.sprung = 1;
  m.mnr = 0;
}

}  // namespace

void generator_setzen(Generator g) { g_generator = g; }

/* One state for the session: made on the first run, kept to the end. */
gen::Zustand& generierungszustand() {
  static gen::Zustand zustand;
  return zustand;
}

std::string optionstext() {
  Dialog& d = dialog();
  const bool mc = d.modus == 3;
  std::string o;
  o += mc ? "N" : ja_nein(d.folge_alle);
  o += mc ? "N" : ja_nein(d.unter_alle);
  o += zeichen(feld(d.ganzzahlen), 'L');
  o += zeichen(feld(d.fluchttaste), 'E');
  o += ja_nein(d.unterprogramm);
  o += ja_nein(d.uebernehmen);
  o += ja_nein(d.overlay);
  o += zeichen(d.hintergrund_code, 'F');
  o += zeichen(feld(d.fuellzeichen), ' ');
  o += ja_nein(d.testhilfe);
  o += ja_nein(d.feldgrenzen);
  o += zeichen(d.datumsformat_code, '1');
  o += zeichen(feld(d.trennzeichen), '.');
  o += parameter_ja(par::auto_compilieren) ? "J" : "N";
  o += mc ? ja_nein(d.macros_zeigen) : "N";
  o += zeichen(parameter(par::compiler_code), '0');
  o += parameter_ja(par::obj_loeschen) ? "J" : "N";
  o += parameter_ja(par::optimieren) ? "J" : "N";
  o += parameter_ja(par::quellen_loeschen) ? "J" : "N";
  o += parameter_ja(par::gen_meldungen) ? "J" : "N";
  o += ja_nein(d.properties);
  return o;
}

std::string voreinstellungstext() {
  std::string f = generierte_farben();
  f.resize(28, '0');
  return f + zeichen(parameter(par::gen_hintergrund), 'F') + zeichen(parameter(par::gen_fuellzeichen), '_') +
         zeichen(parameter(par::gen_testhilfe), 'N') + zeichen(parameter(par::gen_feldgrenzen), 'N') +
         zeichen(parameter(par::gen_datumsformat), '1') + zeichen(parameter(par::gen_datumstrenner), '.') +
         zeichen(parameter(par::gen_openmodus), 'S') + ohne_blanks_hinten(parameter(par::gen_folgepfad));
}

gen::Argumente generierung_argumente(int* fehler) {
  Dialog& d = dialog();
  gen::Argumente a;
  a.modus = d.modus == 3 ? gen::kNurPruefen : gen::kGenerieren;
  a.fehler_zeile = &g_position[0];
  a.fehler_spalte = &g_position[1];
  g_macro_name = d.modus == 3 ? std::string(32, ' ') : zustand(zst::macro);
  g_macro_name.resize(32, ' ');
  a.fehler_macro = &g_macro_name;
  a.macro_kanal = w().kanal_macrotext;
  a.ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  const std::string programm = ohne_blanks_hinten(feld(d.programm));
  a.lotabmax = w().autorun == "GENSERVER" || programm == "ZOLMSERV" ? 10000
                                                                     : static_cast<int>(parameter_zahl(par::sperrtabelle));
  a.windmax = static_cast<int>(parameter_zahl(par::windowtiefe));
  a.programm = programm;
  a.einstellungen = voreinstellungstext();
  for (int i = 0; i < 16; ++i) {
    std::string t = taste(Tastentabelle::programm, i + 1);
    if (t.size() < 10) t.resize(10, ' ');
    a.tasten[i] = t;
  }
  a.pfad = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  a.optionen = optionstext();
  a.indexdateien = d.indexdateien;
  a.indexdateien.resize(64, ' ');
  a.version = w().version;
  a.dateinamen = &g_open;
  a.schalter = schalter_text();
  a.hauptprogramm = feld(d.hauptprogramm);
  if (a.hauptprogramm.empty()) a.hauptprogramm = std::string(8, ' ');
  a.dll_konvention = parameter(par::gen_schalter);
  a.antwortdateien = d.fortsetzung;
  a.g2 = feld(d.folgepfad);
  a.stack_dos = static_cast<int>(parameter_zahl(par::stack_dos));
  a.stack_win16 = static_cast<int>(parameter_zahl(par::stack_win16));
  a.stack_win32 = static_cast<int>(parameter_zahl(par::stack_win32));
  a.bildendung = zustand(zst::java_bildtyp);
  a.java_heap = std::max(128, static_cast<int>(zahl_aus(zustand(zst::java_speicher_compiler))));
  a.java_speicher = std::max(64, static_cast<int>(zahl_aus(zustand(zst::java_speicher_programm))));
  a.server_host = ohne_blanks_hinten(zustand(zst::java_server));
  a.ergebnis = fehler;
  return a;
}

namespace {

/* Once the run's window is closed, the status line says what was done:
** the program (mode 6) or its macros (mode 3) generated, or that the
** generator found errors, which it listed in zolmerr.dat; the macro check
** showed its errors in its window. */
void ergebnis_melden(int fehler) {
  const Dialog& d = dialog();
  const std::string name = ohne_blanks_hinten(feld(d.programm));
  std::string t;
  if (fehler != 0) {
    t = d.modus == 3 ? "Macros von " + name + OEM(": Fehler bei der Übersetzung")
                     : "Programm " + name + ": Fehler bei der Generierung (siehe zolmerr.dat)";
  } else {
    t = d.modus == 3 ? "Macros von " + name + OEM(" wurden übersetzt.") : "Programm " + name + " wurde generiert.";
  }
  __mess(t.c_str());
}

}  // namespace

/* Macro 17: the generation run. */
void macro17_generierung(Modul& m) {
  Dialog& d = dialog();
  /* 1, 2 */
  if (win::get_env("DEL_ZOLMCC").value_or("") == "1") {
    if (macro_rufen(m, 81)) return;
  }
  g_open = gen::DateinamenTabellen{};
  g_open.zugriff.assign(kOpenEintraege + 1, " ");
  g_open.pfade.assign(kOpenEintraege + 1, std::string(64, ' '));
  g_open.namen.assign(kOpenEintraege + 1, std::string(8, ' '));
  g_open.nutzung.assign(kOpenEintraege + 1, "  ");
  /* 4 */
  const std::string macro_vorher = zustand(zst::macro);
  if (d.modus == 6) {
    if (macro_rufen(m, 83)) return;
  }
  /* 7: the message window */
  d.meldungsfenster = 0;
  if (d.modus == 3) {
    const bool zeigen = ja_nein(d.macros_zeigen) == "J";
    wx = zeigen ? 5 : 10;
    wy = 1;
    __window(1, 0, 8, 80, 2, 0, const_cast<char*>("Macro-Compiler"), 0);
    d.meldungsfenster = 1;
    if (zeigen) {
      wx = 15;
      wy = 1;
      __window(1, 0, 8, 80, 2, 0, const_cast<char*>("Macro"), 0);
      d.meldungsfenster = 2;
    }
    __curs(8, 1, 0);
    __print_cursor("\n");
  } else {
    wx = 7;
    wy = 6;
    __window(1, 0, 14, 70, 2, 0, const_cast<char*>(OEM("Generierung läuft ...")), 0);
    d.meldungsfenster = 1;
  }
  /* 8 to 11 */
  taste(m, 38, 84, "@leer.ico");
  taste(m, 39, 85, "@leer.ico");
  if (macro_rufen(m, 86)) return;
  if (macro_rufen(m, 88)) return;
  taste(m, 37, 89, "@LEER.ICO");
  __anzeig_icons(0);
  /* 12 */
  parameter(par::gen_schalter) = "N";
  const int ziel = static_cast<int>(parameter_zahl(par::gen_ziel));
  if (ziel == 24 || ziel == 25) d.hinweis_2t = true;
  /* 13 */
  int fehler = 0;
  const gen::Argumente a = generierung_argumente(&fehler);
  beschreibung_schliessen();
  generator_rufen(a);
  /* 14 */
  d.fortsetzung = 1;
  auto fenster_zu = [&d]() {
    for (; d.meldungsfenster > 0; --d.meldungsfenster) __wclose(1);
  };
  if (d.modus == 3) {
    /* 15 */
    fenster_zu();
    dform(m);
    zustand(zst::macro) = macro_vorher;
    ergebnis_melden(fehler);
  } else {
    /* 16 */
    const bool unbeaufsichtigt = d.unbeaufsichtigt != 0;
    if (fehler == 0 && !unbeaufsichtigt) {
      if (macro_rufen(m, 90)) return;
    }
    if (parameter_ja(par::auto_compilieren) && fehler == 0 && !unbeaufsichtigt) {
      fenster_zu();
      ergebnis_melden(fehler);
      if (macro_rufen(m, 22)) return;
    } else if (fehler != 0 || unbeaufsichtigt) {
      fenster_zu();
      if (!unbeaufsichtigt) ergebnis_melden(fehler);
    } else {
      taste(m, 10, 22, "@g_start.ico,Starten C-Compiler");
      __anzeig_icons(0);
      /* the developer's key: closing the window of "OPEN-Modus und Pfad"
      ** left the run time's notice 5009 in the queue, which is none */
      const int k = warten();
      fenster_zu();
      ergebnis_melden(fehler);
      if (k == 1000 + 68) {
        taste(m, 10, 89, "@LEER.ICO");
        __anzeig_icons(0);
        if (macro_rufen(m, 22)) return;
      }
    }
  }
  /* 17 */
  macro68_tasten_zurueck(m);
  __onfu(39, m.funkma, m.funkte, -1, const_cast<char*>(""));
  taste(m, 11, 74, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  if (d.unbeaufsichtigt) {
    unbeaufsichtigt_ende(m, fehler);
    return;
  }
  m.fenr = 1;
  m.sprung = 1;
}

/* Macro 81: the three compile batch files of the current folder exist and
** are empty (a file that cannot be emptied is left as it is). */
void macro81_zolmcc_leeren(Modul&) {
  for (const char* n : {"zolmcc.bat", "zolmcc", "zolmcc.cmd"}) {
    if (std::FILE* f = std::fopen(n, "wb")) std::fclose(f);
  }
}

/* Macro 19: F5 "Löschen zolmcc". */
void macro19_zolmcc_loeschen(Modul& m) {
  dialog().fortsetzung = 0;
  if (macro_rufen(m, 81)) return;
  hinweis(OEM("Die Dateien zolmcc.* und zolmcc wurden gelöscht."));
  __sleep_pump(500, 0);
  __wclose(1);
}

/* Macro 86: the switches of the program for the run. */
void macro86_schalter(Modul&) {}

std::string schalter_text() {
  return schalter_lesen(parameter(par::arbeitsverzeichnis), feld(dialog().programm)).werte;
}

/* Macro 88: a blank key bar while the generator runs. */
void macro88_tasten_leer(Modul& m) {
  for (int k = 1; k <= 20; ++k) taste(m, k, 89, "@LEER.ICO");
  taste(m, 36, 89, "@LEER.ICO");
}

/* ------------------------------------------------------------ mask 3 */

namespace {

/* The row of the table whose file name is shown (the last of that name). */
int open_zeile_suchen() {
  Dialog& d = dialog();
  gen::DateinamenTabellen* t = d.open_tabelle;
  if (!t) return 0;
  const std::string name = feld(d.o_datei);
  int z = 0;
  for (int i = 1; i <= t->anzahl && i < static_cast<int>(t->namen.size()); ++i) {
    if (gen::auffuellen(t->namen[static_cast<size_t>(i)], 8) == gen::auffuellen(name, 8)) z = i;
  }
  return z;
}

std::string gueltiger_modus(const std::string& m) {
  const std::string c = m.empty() ? " " : m.substr(0, 1);
  return c == "S" || c == "M" || c == "E" || c == "R" ? c : "S";
}

/* Row i of the table into the mask line; the rows below it as text. */
void open_zeile_laden(int i) {
  Dialog& d = dialog();
  gen::DateinamenTabellen* t = d.open_tabelle;
  if (!t || i < 1 || i > t->anzahl) return;
  const size_t k = static_cast<size_t>(i);
  t->zugriff[k] = gueltiger_modus(t->zugriff[k]);
  d.open_zeile = i;
  fest_setzen(d.o_datei, t->namen[k]);
  fest_setzen(d.o_zu, t->nutzung[k]);
  fest_setzen(d.o_modus, t->zugriff[k]);
  fest_setzen(d.o_pfad, t->pfade[k]);
  for (int r = 4; r <= 17; ++r) {
    const int j = i + r - 3;
    std::string z(77, ' ');
    if (j <= t->anzahl) {
      const size_t n = static_cast<size_t>(j);
      z = gen::auffuellen(t->namen[n], 8) + " " + gen::auffuellen(t->nutzung[n], 2) + " " +
          gueltiger_modus(t->zugriff[n]) + " " + gen::auffuellen(t->pfade[n], 63);
    }
    __print_at(r, 1, z.substr(0, 77).c_str());
  }
  __hanzg(0);
}

void open_speichern() {
  Dialog& d = dialog();
  gen::DateinamenTabellen* t = d.open_tabelle;
  const int i = open_zeile_suchen();
  if (!t || i < 1) return;
  t->zugriff[static_cast<size_t>(i)] = gueltiger_modus(feld(d.o_modus));
  t->pfade[static_cast<size_t>(i)] = feld(d.o_pfad);
}

}  // namespace

void macro29_open_start(Modul&) {
  Dialog& d = dialog();
  if (!d.open_neu) return;
  d.open_neu = false;
  open_zeile_laden(1);
}

void macro30_open_vor(Modul& m) {
  taste(m, 23, 96, OEM("Rücksprung"));
  taste(m, 24, 96, "PROGGENR.HOME.20");
  taste(m, 27, 97, "PROGGENR.CURSO.20");
  taste(m, 28, 98, "PROGGENR.CURSU.20");
  zo_enab[8] = 0;
  __anzeig_icons(0);
}

void macro31_open_nach(Modul& m) {
  __onfu(27, m.funkma, m.funkte, -1, const_cast<char*>(""));
  __onfu(28, m.funkma, m.funkte, -1, const_cast<char*>(""));
  open_speichern();
}

void macro96_open_ende(Modul& m);

void macro32_open_pfad(Modul& m) {
  Dialog& d = dialog();
  open_speichern();
  const int i = open_zeile_suchen();
  if (!d.open_tabelle || i >= d.open_tabelle->anzahl) {
    macro96_open_ende(m);
    return;
  }
  open_zeile_laden(i + 1);
  m.fenr = 3;
  m.sprung = 1;
}

void macro96_open_ende(Modul& m) {
  Dialog& d = dialog();
  for (int k : {24, 23, 27, 28}) __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  if (d.open_tabelle) {
    for (std::string& p : d.open_tabelle->pfade) p = gen::auffuellen(p, 64);
  }
  m.sprung = 1;
  m.mnr = 0;
}

void macro97_open_hoch(Modul& m) {
  open_speichern();
  const int i = open_zeile_suchen();
  if (i <= 1) {
    __bell();
  } else {
    open_zeile_laden(i - 1);
  }
  m.fenr = 3;
  m.sprung = 1;
}

void macro98_open_runter(Modul& m) {
  const std::string c = feld(dialog().o_modus);
  if (c != "S" && c != "M" && c != "E" && c != "R") {
    __bell();
    m.fenr = 3;
    m.sprung = 1;
    return;
  }
  macro31_open_nach(m);
  macro32_open_pfad(m);
}

/* Macro 84: mask "OPEN-Modus und Pfad" over the generator's table. */
void macro84_open_modus(Modul& m) {
  Dialog& d = dialog();
  if (!d.open_tabelle || d.open_tabelle->anzahl < 1) return;
  const gen::Anzeige* vorher = gen::anzeige();
  STRING tasten = __getmac(m.funkma, m.funkte, 0);
  const std::string gesichert = text(tasten);
  __putmac(m.funkma, m.funkte, __konst(""), 0);
  d.open_neu = true;
  wx = 4;
  wy = 2;
  maske_rufen(m, kOpenModus);
  __wclose(1);
  {
    Zwischenwerte z;
    __putmac(m.funkma, m.funkte, zolm::make_temporary(gesichert.data(), static_cast<int>(gesichert.size())), 0);
  }
  __anzeig_icons(0);
  gen::anzeige_setzen(vorher);
}

/* Macro 85: mask "Generierungs-Parameter" for a follow-up program; the
** options stored reach the generator through gen_optionen. */
void macro85_folgeparameter(Modul& m) {
  Dialog& d = dialog();
  const gen::Anzeige* vorher = gen::anzeige();
  gen::anzeige_setzen(nullptr);
  STRING tasten = __getmac(m.funkma, m.funkte, 0);
  const std::string gesichert = text(tasten);
  __putmac(m.funkma, m.funkte, __konst(""), 0);
  kreuz(d.f_uebernehmen, "N");
  Kopfsaetze s;
  const int r = kopfsaetze_lesen(parameter(par::arbeitsverzeichnis), feld(d.f_programm), s);
  (void)r;
  Programmparameter p;
  std::string u = "N";
  parameter_anwenden(p, u, s, voreinstellungen(), true);
  kreuz(d.f_testhilfe, p.testhilfe);
  kreuz(d.f_feldgrenzen, p.feldgrenzen);
  fest_setzen(d.f_fluchttaste, p.fluchttaste);
  fest_setzen(d.f_ganzzahlen, p.ganzzahlen);
  d.f_hintergrund_code = p.hintergrund;
  setzen(d.f_hintergrund, hintergrund_text(p.hintergrund));
  d.f_datumsformat_code = p.datumsformat;
  setzen(d.f_datumsformat, datumsformat_text(p.datumsformat));
  fest_setzen(d.f_trennzeichen, p.datumstrenner);
  kreuz(d.f_properties, p.properties);
  fest_setzen(d.f_fuellzeichen, p.fuellzeichen);
  fest_setzen(d.f_folgeprogramm, p.folgeprogramm);
  fest_setzen(d.f_folgepfad, p.folgepfad);
  wx = 0;
  wy = 0;
  maske_rufen(m, kGenerierungsParameter);
  __wclose(1);
  {
    Zwischenwerte z;
    __putmac(m.funkma, m.funkte, zolm::make_temporary(gesichert.data(), static_cast<int>(gesichert.size())), 0);
  }
  gen::anzeige_setzen(vorher);
}

/* Stores the options of mask 5 (OK, or leaving the path) and ends it. */
void folgeoptionen_speichern(Modul& m) {
  Dialog& d = dialog();
  const std::string c = hintergrund_code(feld(d.f_hintergrund));
  if (!c.empty()) d.f_hintergrund_code = c;
  const std::string f = datumsformat_code(feld(d.f_datumsformat));
  if (!f.empty()) d.f_datumsformat_code = f;
  const std::string o = zeichen(feld(d.f_ganzzahlen), 'L') + zeichen(feld(d.f_fluchttaste), 'E') +
                        zeichen(d.f_hintergrund_code, 'F') + zeichen(feld(d.f_fuellzeichen), ' ') +
                        ja_nein(d.f_testhilfe) + ja_nein(d.f_feldgrenzen) + zeichen(d.f_datumsformat_code, '1') +
                        zeichen(feld(d.f_trennzeichen), '.') + ja_nein(d.f_properties);
  gen::gen_optionen(o, gen::auffuellen(feld(d.f_folgepfad), 64), generierungszustand());
  m.sprung = 1;
  m.mnr = 0;
}

void macro47_f_uebernehmen(Modul& m) {
  if (ja_nein(dialog().f_uebernehmen) == "J") {
    m.sprung = 1;
    m.mnr = 0;
  }
}
void macro48_f_ok(Modul& m) { folgeoptionen_speichern(m); }
void macro49_f_abbrechen(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}
void macro50_f_hintergrund(Modul&) {
  const std::string c = hintergrund_code(feld(dialog().f_hintergrund));
  if (!c.empty()) dialog().f_hintergrund_code = c;
}
void macro51_f_datum(Modul&) {
  const std::string c = datumsformat_code(feld(dialog().f_datumsformat));
  if (!c.empty()) dialog().f_datumsformat_code = c;
}
void macro52_f_pfad_vor(Modul& m) {
  if (ohne_blanks(feld(dialog().f_folgeprogramm)).empty()) folgeoptionen_speichern(m);
}
void macro53_f_pfad_nach(Modul& m) { folgeoptionen_speichern(m); }

}  // namespace genparam
