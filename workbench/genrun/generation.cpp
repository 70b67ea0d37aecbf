/*
** The generation run and its program loop.
**
** The loop takes the program list entry by entry (it may grow while the
** macros are translated): read the description, take over the options,
** open the files, reset the per-program state, emit, and end the program,
** successfully or not. Each emitter step runs only while the status is 0;
** a step that leaves a write error is reported once.
**
** Output channels of the line writer while a program is emitted: the main
** channel and the function channel write the source; for the time of the
** macro compiler the main channel writes the ".c2" file instead, so the
** macro functions follow everything else once ".c2" is appended; the
** ".h2" channel writes the text constants.
*/
#include "workbench/genrun/generation.h"

#include <cstdio>
#include <ctime>

#include "platform/kernel.h"
#include "workbench/codegen/description.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/filenames.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/options.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/steps.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"

namespace gen {

namespace {

}  // namespace

/* The output files of the program being generated, and whether the error
** list was created at the start of the run: the run's own, reached through
** its state while it runs. */
struct Laufdateien {
  Ausgabedatei quelle, fortsetzung, texte;
  Ausgabe quelle_kanal, fortsetzung_kanal, texte_kanal;
  bool liste_angelegt = false;
};

namespace {

/* The files of the run that works on g. */
Laufdateien& lauf(Zustand& g) { return *g.laufdateien; }

Programmeintrag& eintrag(size_t n, Zustand& g) { return g.programmliste[n - 1]; }

void kanaele_binden(Zustand& g) {
  lauf(g).quelle_kanal = ausgabedatei_ausgabe(lauf(g).quelle);
  lauf(g).fortsetzung_kanal = ausgabedatei_ausgabe(lauf(g).fortsetzung);
  lauf(g).texte_kanal = ausgabedatei_ausgabe(lauf(g).texte);
  ausgabe_setzen(kAusgabeHaupt, &lauf(g).quelle_kanal, g);
  ausgabe_setzen(kAusgabeFunktion, &lauf(g).quelle_kanal, g);
  ausgabe_setzen(kAusgabeH2, &lauf(g).texte_kanal, g);
  ausgabe_waehlen(kAusgabeHaupt, g);
}

void kanaele_loesen(Zustand& g) {
  for (int k : {kAusgabeHaupt, kAusgabeFunktion, kAusgabeH2}) ausgabe_setzen(k, nullptr, g);
}

/* The file whose write failed last: the one its writer named, else the
** program's file that failed (the line writer's outputs know no names). */
std::string fehlerdatei(Zustand& g) {
  if (!schreibfehler_datei(g).empty()) return schreibfehler_datei(g);
  for (const Ausgabedatei* d : {&lauf(g).quelle, &lauf(g).fortsetzung, &lauf(g).texte}) {
    if (d->fehler != 0) return d->pfad;
  }
  return "";
}

/* The report of a write error (status 1): one box, or one line of the
** error list, that names the file. */
void schreibfehler_melden(Zustand& g) { gen_schreibfehler(fehlerdatei(g), g); }

/* A write error of a file operation on file datei (empty: the program's
** file that failed): status 1, which the caller reports. */
void schreibfehler(int nummer, const std::string& datei, Zustand& g) {
  schreibfehler_setzen(nummer, g, datei);
  g.status = kStatusSchreibfehler;
}

/* Appends the macro functions of the ".c2" file to the source and deletes
** that file. */
int fortsetzung_anhaengen(Zustand& g) { return ausgabedatei_anhaengen(lauf(g).quelle, lauf(g).fortsetzung); }

/* Finishes the program's files: ".h2" closed, ".c2" appended (Java: the
** class's closing brace), the source closed. With status 0 the source
** replaces its file; otherwise all three are discarded. A write that fails
** leaves status 1: the caller reports it (once: the step does, see
** schritt). */
void dateien_abschliessen(Zustand& g) {
  if (ausgabedatei_offen(lauf(g).texte)) {
    const int e = ausgabedatei_fertig(lauf(g).texte);
    if (e != 0 && g.status == kStatusOk) schreibfehler(e, lauf(g).texte.pfad, g);
  }
  if (!ausgabedatei_offen(lauf(g).quelle)) {
    ausgabedatei_verwerfen(lauf(g).fortsetzung);
    return;
  }
  if (g.status == kStatusOk) {
    int e = ausgabedatei_flush(lauf(g).quelle);
    if (e == 0 && ausgabedatei_offen(lauf(g).fortsetzung)) e = fortsetzung_anhaengen(g);
    if (e == 0 && g.z.java) e = ausgabedatei_schreiben(lauf(g).quelle, "}", 1);
    if (e == 0) e = ausgabedatei_fertig(lauf(g).quelle);
    if (e == 0) return;
    schreibfehler(e, "", g);
  }
  ausgabedatei_verwerfen(lauf(g).quelle);
  ausgabedatei_verwerfen(lauf(g).fortsetzung);
  if (!lauf(g).texte.pfad.empty()) win::remove_file(lauf(g).texte.pfad);
}

/* The same outside a step: a write error it meets is reported here. */
void dateien_abschliessen_melden(Zustand& g) {
  const bool vorher = g.status == kStatusSchreibfehler;
  dateien_abschliessen(g);
  if (!vorher && g.status == kStatusSchreibfehler) schreibfehler_melden(g);
}

/* Whether output file pfad was created (e the error of creating it, 0
** none); false after "Fehler bei OPEN Datei ...". */
bool angelegt(int e, const std::string& pfad, const std::string& nach_name, Zustand& g) {
  if (e == 0) return true;
  schreibfehler_setzen(e, g);
  gen_dateifehler("Fehler bei OPEN Datei " + pfad + nach_name, g);
  g.status = kStatusSchreibfehler;
  return false;
}

std::string gross_anfang(const std::string& s) {
  std::string r = klein(s);
  if (!r.empty()) r[0] = gross(r.substr(0, 1))[0];
  return r;
}

/* Step 6.2: the base name; a name that an earlier entry has becomes
** "zolmc" + the entry's number. */
void basisname_bilden(size_t n, Zustand& g) {
  const std::string name = ohne_endblanks(eintrag(n, g).name);
  g.basisname = klein(name);
  for (size_t i = 1; i < n; ++i) {
    if (ohne_endblanks(eintrag(i, g).name) != name) continue;
    g.basisname = "zolmc" + std::to_string(n);
    eintrag(n, g).name = auffuellen(g.basisname, 8);
    g.programmname = eintrag(n, g).name;
    return;
  }
}

/* Step 6.3 to 6.6: the files of the program; false when one cannot be
** created (the program then ends without its end processing). */
bool dateien_oeffnen(Zustand& g) {
  std::string quellname = g.pfad + g.basisname + ".c";
  if (g.z.java) {
    g.java_klasse = gross_anfang(g.basisname == "zoconfig" ? "zolmconfig" : g.basisname);
    g.java_hauptklasse = g.unterprogramm ? gross_anfang(klein(ohne_endblanks(g.hauptprogramm))) : g.java_klasse;
    if (g.z.zweischicht && schritte().java_starter(g) < 0) return false;
    quellname = g.pfad + g.java_klasse + (g.z.applet ? "_2T_Applet.java" : g.z.zweischicht ? "_2T.java" : ".java");
  }
  if (!angelegt(ausgabedatei_oeffnen(lauf(g).quelle, quellname, true), quellname, "", g)) return false;
  /* the macro functions are written to ".c2" as they are translated, and
  ** follow the source from there */
  const std::string fortsetzung = g.pfad + g.basisname + ".c2";
  if (!angelegt(ausgabedatei_oeffnen_zwischen(lauf(g).fortsetzung, fortsetzung), fortsetzung, " ", g)) return false;
  const std::string texte = g.pfad + g.basisname + ".h2";
  return g.z.java || angelegt(ausgabedatei_oeffnen(lauf(g).texte, texte, false), texte, " ", g);
}

void uhrzeit_merken(Zustand& g) {
  const std::tm t = win::local_time(win::wall_time());
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  g.uhrzeit = b;
}

/* Step 6.8: the files of the program before its macros name any: a main
** program's default index files, a sub-program's from its main program. */
bool dateien_vorbelegen(size_t n, Zustand& g) {
  if (eintrag(n, g).haupt != 0) return hauptprogramm_lesen(g) > 0;
  for (size_t i = 0; i < 8; ++i) {
    const std::string name = stelle(g.indexdateien, 8 * i, 8);
    if (ohne_endblanks(name).empty()) continue;
    datei_nummer(name, g);
  }
  return true;
}

/* One emitter step while the status is 0; false when the program cannot
** go on. */
bool schritt(int (*f)(Zustand&), Zustand& g) {
  if (g.status != kStatusOk) return false;
  if (f(g) < 0 && g.status == kStatusOk) g.status = kStatusFehler;
  if (g.status == kStatusSchreibfehler) schreibfehler_melden(g);
  return g.status == kStatusOk;
}

int dateinamen_schritt(Zustand& g) { return dateinamen_generieren(g.arg.dateinamen, g); }
int abschliessen_schritt(Zustand& g) {
  dateien_abschliessen(g);
  return g.status == kStatusOk ? 0 : -1;
}

/* The keyword tables and the macro compiler; the macro functions go to
** ".c2". */
void macros_uebersetzen(Zustand& g) {
  if (g.status != kStatusOk) return;
  if (g.modus == kNurPruefen) anzeige_meldungszeile("");
  mc::schluesselwort_tabelle(g);
  ausgabe_setzen(kAusgabeHaupt, &lauf(g).fortsetzung_kanal, g);
  mc::macro_compiler(g);
  ausgabe_setzen(kAusgabeHaupt, &lauf(g).quelle_kanal, g);
  ausgabe_waehlen(kAusgabeHaupt, g);
  if (g.status == kStatusSchreibfehler) schreibfehler_melden(g);
}

/* After the macros: the quiet switch of the file lookups and the
** indentation back to their start. */
void nach_den_macros(Zustand& g) {
  g.ruhig = false;
  g.einrueckung = 0;
}

/* Step 8 for a C program; false when it ended in mode 3 after the macros. */
bool c_programm(Zustand& g) {
  const Schritte& s = schritte();
  if (g.status == kStatusOk && s.c_programmkopf(g.arg.schalter, g) < 0 && g.status == kStatusOk) {
    g.status = kStatusFehler;
  }
  schritt(s.c_masken, g) && schritt(s.c_dialoge, g) && schritt(s.c_reports, g) &&
      (g.modus != kGenerieren || schritt(s.c_hilfetexte, g));
  macros_uebersetzen(g);
  if (g.modus == kNurPruefen) return false;
  nach_den_macros(g);
  schritt(s.c_maskenschalter, g) && schritt(s.c_ginit, g) && schritt(s.c_macroverteiler, g) && schritt(s.c_dateifunktionen, g) &&
      schritt(dateinamen_schritt, g) && schritt(s.c_ginit2, g) && schritt(s.c_oeffnen_schliessen, g) &&
      schritt(abschliessen_schritt, g) && schritt(s.c_header, g);
  if (g.status != kStatusOk) return true;
  eintrag(static_cast<size_t>(g.aktuelles_programm), g).grafiken = g.grafiken;
  eintrag(static_cast<size_t>(g.aktuelles_programm), g).odbc = g.odbc_benutzt;
  g.umbrechen = false;
  schritt(s.c_ressourcen, g);
  g.umbrechen = true;
  schritt(s.generierungsliste, g);
  return true;
}

/* Step 8 for a Java program; false when it ended in mode 3 (after the
** macros, or at a class that could not be begun). */
bool java_programm(Zustand& g) {
  const Schritte& s = schritte();
  if (!schritt(s.java_klasse, g)) return g.modus != kNurPruefen;
  macros_uebersetzen(g);
  if (g.modus == kNurPruefen) return false;
  nach_den_macros(g);
  schritt(s.java_macroverteiler, g) && schritt(dateinamen_schritt, g) && schritt(s.java_indexdateien, g) &&
      schritt(abschliessen_schritt, g) && schritt(s.generierungsliste, g) && schritt(s.java_dateien, g);
  return true;
}

/* The result of the run when no compile batch step is registered, by the
** rule of that step: 1 when the error list is not empty or the last
** program failed. */
int ergebnis_ohne_batch(Zustand& g) {
  const bool letztes_fehlerhaft = !g.programmliste.empty() && g.programmliste.back().status == '*';
  return fehlerliste_gefuellt(g) || letztes_fehlerhaft ? 1 : 0;
}

void fehlerhaft_markieren(size_t n, Zustand& g) {
  eintrag(n, g).status = '*';
  const int haupt = eintrag(n, g).haupt;
  if (haupt > 0 && static_cast<size_t>(haupt) <= g.programmliste.size())
    eintrag(static_cast<size_t>(haupt), g).status = '*';
}

/* The end of a macro check (mode 3), which has no end processing: an
** error of the description, of a macro or at the end of the translation
** (status 1 or 2), or a macro that kept an error (the compiler marked the
** program), makes the check fail. */
void pruefung_beenden(size_t n, int* ergebnis, Zustand& g) {
  if (g.status == kStatusFehler || g.status == kStatusSchreibfehler) fehlerhaft_markieren(n, g);
  if (eintrag(n, g).status == '*') *ergebnis = 1;
}

/* Steps 1 to 3: the description of entry n and the options of the
** program; false when the description cannot be read. */
bool programm_lesen(size_t n, Zustand& g) {
  g.macros.clear();
  g.macro_index.clear();
  g.status = kStatusOk;
  if (pbes_laden(g) < 0) return false;
  if (n == 1) {
    g.optionen = auffuellen(g.arg.optionen, 21);
    g.hauptprogramm = auffuellen(g.arg.hauptprogramm, 8);
    if (!ohne_endblanks(g.arg.g2).empty()) g.g2 = auffuellen(g.arg.g2, 64);
  } else if (eintrag(n, g).haupt == 0 && option(6, g) == 'N' && g.modus == kGenerieren) {
    pbes_zu(g);
    g.dialog_gesetzt = false;
    schritte().optionen_dialog(ohne_endblanks(g.programmname), g);
    if (pbes_laden(g) < 0) return false;
    dialog_optionen_anwenden(g);
  }
  return true;
}

/* Steps 5 to 7: the program's files and its per-program state; false when
** it ends without its end processing (a file cannot be created). */
bool programm_vorbereiten(size_t n, Zustand& g) {
  if (g.status == kStatusOk) {
    g.dateien.clear();
    feldsaetze_vergessen(g);
    g.nicht_im_haupt_gemeldet.clear();
    g.dateien_strings_benutzt = 0;
    g.odbc_benutzt = false;
    if (n == 1 && option(5, g) == 'J') eintrag(1, g).haupt = -1;
    unterprogramm_bestimmen(g);
    if (n == 1 && !lauf(g).liste_angelegt) fehlerliste_anlegen(g);
  }
  if (g.modus == kGenerieren) {
    dateien_abschliessen_melden(g);
    basisname_bilden(n, g);
    if (!dateien_oeffnen(g)) return false;
    uhrzeit_merken(g);
    if (!dateien_vorbelegen(n, g) && g.status == kStatusOk) g.status = kStatusFehler;
    if (option(6, g) == 'N') {
      for (int i = 0; i < 16; ++i) g.tasten[i] = auffuellen(g.arg.tasten[i], 10);
      g.ganzzahlbreite = option(3, g) == 'S' ? 'S' : 'L';
      g.home_taste = option(4, g) == 'E' ? 'E' : 'H';
    }
  } else if (!ohne_endblanks(g.hauptprogramm).empty()) {
    hauptprogramm_lesen(g);
  }
  zaehler_zuruecksetzen(g);
  fensterwerte_zuruecksetzen(g);
  g.stack_dos = g.arg.stack_dos;
  g.stack_win16 = g.arg.stack_win16;
  g.stack_win32 = g.arg.stack_win32;
  g.grafiken = 0;
  g.odbc_benutzt = false;
  schritte().tasten_umsetzen(g);
  return true;
}

/* Steps 1 to 11 for entry n. Returns 1 to go on with the next entry, 0
** when the loop ends with the result in *ergebnis. */
int ein_programm(size_t n, int* ergebnis, Zustand& g) {
  g.aktuelles_programm = static_cast<int>(n);
  g.programmname = eintrag(n, g).name;
  bool beenden = true; /* steps 9 and 10 */
  if (!programm_lesen(n, g)) {
    if (g.modus == kNurPruefen) {
      *ergebnis = 1;
      return 0;
    }
    fehlerhaft_markieren(n, g);
  } else {
    gen_protokoll(option(20, g) == 'J' ? "Daten werden gelesen" : "X", g);
    ziel_auswerten(g);
    if (!programm_vorbereiten(n, g)) {
      dateien_abschliessen(g);
      fehlerhaft_markieren(n, g);
      /* a file of the program could not be created: the run has failed
      ** even though it ends without its end processing */
      *ergebnis = 1;
      beenden = false;
    } else if (!(g.z.java ? java_programm(g) : c_programm(g))) {
      beenden = false;
      pruefung_beenden(n, ergebnis, g);
      gen_speicher_frei(0, 0, g);
    } else if (g.status != kStatusOk) {
      dateien_abschliessen(g);
      fehlerhaft_markieren(n, g);
    }
  }
  if (beenden) {
    if ((g.z.dos || g.z.windows || g.z.java) && n == g.programmliste.size() && g.status != kStatusAbbruch) {
      const Schritte& s = schritte();
      const int batch = s.compile_batch(g);
      *ergebnis = batch < 0 ? ergebnis_ohne_batch(g) : batch;
      if (batch == 0 && g.status == kStatusOk && option(14, g) == 'J') return 0;
    }
    gen_speicher_frei(0, 0, g);
  }
  if (option(20, g) == 'J') gen_protokoll("", g);
  if (g.status == kStatusAbbruch) {
    g.abgebrochen = true;
    *ergebnis = 1;
    return 0;
  }
  return 1;
}

int programmschleife(Zustand& g) {
  int ergebnis = 0;
  bool ganz = true;
  for (size_t n = 1; n <= g.programmliste.size(); ++n) {
    if (n > 1) eintrag(n, g).option7 = option(7, g);
    if (ein_programm(n, &ergebnis, g) == 0) {
      ganz = false;
      break;
    }
  }
  if (ganz && g.z.unix) {
    const int script = schritte().compile_script(g);
    ergebnis = script < 0 ? ergebnis_ohne_batch(g) : script;
  } else if (ganz && !(g.z.dos || g.z.windows || g.z.java)) {
    ergebnis = ergebnis_ohne_batch(g);
  }
  if (ganz) gen_speicher_frei(1, 0, g);
  return ergebnis;
}

/* Step 1: the caller's choices into the state. */
void argumente_uebernehmen(const Argumente& a, Zustand& g) {
  const bool unbeaufsichtigt = g.unbeaufsichtigt;
  const std::string fehlerliste = g.fehlerliste;
  const int zaehler = g.antwortdatei_zaehler;
  lauf_beginnen(a.ziel, g);
  g.unbeaufsichtigt = unbeaufsichtigt;
  g.fehlerliste = fehlerliste;
  g.antwortdatei_zaehler = a.antwortdateien == 0 ? 0 : zaehler;
  g.arg = a;
  g.modus = a.modus;
  g.pfad = a.pfad;
  g.optionen = auffuellen(a.optionen, 21);
  /* option 15 shows the macros on the screen in the macro check: the
  ** compiler writes every line it reads into the window on top */
  g.macros_anzeigen = a.modus == kNurPruefen && option(15, g) == 'J';
  /* option 20, the progress lines, also names each macro as the compiler
  ** begins it */
  g.fortschritt_je_macro = option(20, g) == 'J';
  g.version_text = "V" + a.version;
  if (a.bildendung.size() >= 4) g.bildendung = a.bildendung.substr(1, 3);
  if (a.java_heap > 0) g.java_heap = std::to_string(a.java_heap);
  if (a.java_speicher > 0) g.java_speicher = std::to_string(a.java_speicher);
  if (!a.server_host.empty()) g.server_host = a.server_host.substr(0, 64);
  g.stack_dos = a.stack_dos;
  g.stack_win16 = a.stack_win16;
  g.stack_win32 = a.stack_win32;
  g.umbrechen = true;
  g.ruhig = false;
  g.einrueckung = 0;
  g.esc_text = a.modus == kGenerieren ? "Generierung wurde durch Taste ESC abgebrochen."
                                      : "Compilierung wurde durch Taste ESC abgebrochen.";
  g.programmliste = {Programmeintrag{auffuellen(gross(ohne_endblanks(a.programm)), 8), 0, ' '}};
  g.aktuelles_programm = 1;
}

}  // namespace

int generieren(const Argumente& a, Zustand& g) {
  argumente_uebernehmen(a, g);
  Laufdateien dateien;
  g.laufdateien = &dateien;
  kanaele_binden(g);
  /* a run whose errors go to the list starts a fresh one before anything
  ** can be reported, so the list never shows the errors of an earlier run */
  const bool in_liste = g.modus == kGenerieren && (option(1, g) == 'J' || option(2, g) == 'J');
  lauf(g).liste_angelegt = in_liste || g.unbeaufsichtigt || !anzeige_da();
  if (lauf(g).liste_angelegt) fehlerliste_anlegen(g);
  const int ergebnis = programmschleife(g);
  if (a.ergebnis) *a.ergebnis = ergebnis;
  dateien_abschliessen_melden(g);
  pbes_zu(g);
  g.letzte_programmliste = g.programmliste;
  if (g.abgebrochen) g.programmliste.clear();
  g.aktuelles_programm = 0;
  gen_speicher_frei(1, 1, g);
  kanaele_loesen(g);
  g.laufdateien = nullptr;
  return 1;
}

}  // namespace gen
