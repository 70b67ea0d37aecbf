/*
** progmacv: the commands that walk or rewrite the whole macro library
** (verwaltung.h): printing macros and the reference list (masks 2-4),
** searching (mask 12), copying between libraries and within one (masks 5
** and 6), the reorganisation (mask 7) and the unused macros with their
** back-up (masks 13 and 14).
**
** Macros: 6-8 the print selection, 11 the reference list, 12 all macros of
** a program, 13-23 copying, 24-26 the reorganisation, 38-42 the search
** mask, 43-46 the unused macros and their back-up, 74, 75, 81, 82, 85, 86,
** 89, 90, 134 the keys of the copy masks, 104-108 and 119 the keys and
** lines of the list of unused macros.
**
** Printing goes through the list printer (LPRINT): with "Graphischer
** Listendruck" on and a printer name (empty, PRN, LPT1..3) to the printer
** chosen in the print dialog, otherwise raw to the device or file typed,
** the printer control codes first.
**
** Safety of the library:
**   - A copy reads the source macro with the editor's reader (a macro that
**     another workstation edits is skipped with the reader's notice, never
**     written with another macro's text) and writes the target through the
**     target library's one write lock (macrofile.h): texts go to fresh
**     records, so two workstations copying into one library lose nothing.
**   - Source and target are the same directory when they are the same
**     file on the disk (device and inode), whatever their spelling.
**   - The reorganisation is macro_reorganise (macrofile.h): taken alone,
**     crash-safe, the old text file kept as "zolmmlib.bak".
**   - The unused macros are marked only after the cross reference of every
**     program description went through to its end: a search that stops
**     (ESC, a read error, a description that cannot be opened, more than
**     1000 descriptions) marks nothing, so no used macro is offered for
**     deletion.
**   - The temporary cross reference of the reference list gets a name that
**     no other workstation holds (reserved by an exclusive create, tried
**     again on a collision) and is removed afterwards.
*/
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/referenzen.h"
#include "workbench/macroedit/verwaltung.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/listendruck.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zedit::verwaltung {

using zshell::ohne_blanks;
using zshell::ohne_blanks_hinten;

namespace {

zshell::Werkbank& w() { return zshell::werkbank(); }

/* The workbench's open of the directory made to see the module's changes:
** the module's own open is closed first (an open that writes leaves the
** directory's header marked in use). */
void verzeichnis_auffrischen() {
  bibliothek_schliessen();
  verzeichnis_neu_oeffnen();
}

std::string parameter(zshell::par::Zeile n) { return ohne_blanks(zshell::parameter(n)); }
int zahl(zshell::par::Zeile n) { return std::atoi(parameter(n).c_str()); }

std::string mit_trenner(std::string d) {
  d = ohne_blanks_hinten(d);
  if (d.empty()) d = ".";
  if (d.back() != '/' && d.back() != '\\') d += '/';
  return d;
}

/* The lines of a line table in their order. */
std::vector<std::string> zeilen_von(const zdesc::LineTable& t) {
  std::vector<std::string> zeilen;
  for (int i = t.next[0], n = 0; i > 0 && n < zdesc::kLineTableSize; i = t.next[i], ++n) zeilen.push_back(t.line[i]);
  return zeilen;
}

/* ================================================================ printing */

struct Druck {
  int seite = 0, zeile = 0;
  bool kopf_gerade = false; /* the header was just printed */
  bool abgebrochen = false; /* the print dialog was cancelled */
} g_druck;

/* The lines of a page: the print parameter, 60 when it is missing or too
** small to hold a header and a macro's heading. */
int seitenlaenge() {
  const int n = zahl(zshell::par::drucklaenge);
  return n > 8 ? n : 60;
}

/* LPRINT of one text; with ende the line ends. */
void aus(const std::string& t, bool ende = true) {
  zshell::Zwischenwerte z;
  __pra(-2, "", 1, __konst(t.c_str()), ende ? " " : ";");
}

void seitenvorschub() { aus("\f", false); }

/* Macro 62: LPRINT to a Windows printer (the print dialog) or raw to the
** device or file typed. */
void druck_einrichten(const std::string& geraet) {
  g_druck.abgebrochen = !zshell::listendruck_vorbereiten(geraet, seitenlaenge());
}

/* The end of a print run: the job closed, graphic printing of LPRINT off. */
void druck_beenden() {
  __prin("", hilf_frei);
  gr_gdiprint_fl = 0;
}

/* Macro 64: the page header. */
void seitenkopf(const std::string& programm) {
  ++g_druck.seite;
  const int f = w().menuewahl;
  const std::string zeit = zshell::text(date1) + " " + zshell::text(__time());
  aus("**** ZOLM-GENERATOR-C V" + w().version, false);
  if (f == 222)
    aus(" ****     **** Macro-Referenzliste fuer: " + programm + " **** " + zeit, false);
  else
    aus(" ****     **** Macro-Verwaltung **** " + zeit, false);
  g_druck.zeile = 1;
  const std::string seite = "     Seite " + std::to_string(g_druck.seite);
  if (f == 223) {
    aus("  Programm: " + programm + seite);
  } else {
    aus(seite);
    if (f == 222) {
      for (const char* t : {"", "Macro-Name", "==========", ""}) aus(t);
      g_druck.zeile = 5;
    }
  }
  g_druck.kopf_gerade = true;
}

void neue_seite(const std::string& programm) {
  seitenvorschub();
  seitenkopf(programm);
}

/* Macro 66: one macro with its numbered lines. */
void macro_drucken(const std::string& name, const std::string& programm) {
  __mess(("Macro " + name + " wird gedruckt").c_str());
  zdesc::MacroLibrary* b = bibliothek();
  if (!b) return;
  auto tabelle = std::make_unique<zdesc::LineTable>();
  zdesc::MacroError err;
  const int fehler = zdesc::macro_lesen(*b, name, tabelle.get(), &err);
  zdesc::macrolib_release(*b);
  if (fehler != 0) return;
  std::vector<std::string> zeilen = zeilen_von(*tabelle);
  for (std::string& z : zeilen) z = ohne_blanks_hinten(z);
  while (zeilen.size() > 1 && zeilen.back().empty()) zeilen.pop_back();
  const int n = static_cast<int>(zeilen.size());
  const int lpp = seitenlaenge(), frei = zahl(zshell::par::drucklaenge_macros);
  if (!g_druck.kopf_gerade &&
      (g_druck.zeile > lpp - 5 || (g_druck.zeile + n + 3 > lpp && lpp - g_druck.zeile - 3 < frei)))
    neue_seite(programm);
  for (const std::string& t : {std::string(), "Macro: " + name, std::string()}) aus(t);
  g_druck.zeile += 3;
  for (int i = 1; i <= n; ++i) {
    if (g_druck.zeile >= lpp) {
      neue_seite(programm);
      for (const std::string& t : {std::string(), "MACRO: " + name, std::string()}) aus(t);
      g_druck.zeile += 3;
    }
    std::string nr = std::to_string(i);
    nr.insert(0, nr.size() < 6 ? 6 - nr.size() : 0, ' ');
    aus(nr + "   " + zeilen[static_cast<size_t>(i - 1)]);
    ++g_druck.zeile;
  }
  if (g_druck.zeile + 2 <= lpp) {
    aus("");
    aus("");
    g_druck.zeile += 2;
  }
  g_druck.kopf_gerade = false;
}

/* A print run: set-up, control codes, header, the notice; false when the
** dialog was cancelled. */
bool druck_beginnen(const std::string& programm) {
  druck_einrichten(zshell::text(g_mv.ausgabe));
  if (g_druck.abgebrochen) return false;
  zshell::druckersteuerung_senden();
  g_druck.seite = 0;
  seitenkopf(programm);
  zshell::hinweis(OEM("Druck läuft"));
  return true;
}

void druck_schliessen(Modul& m) {
  seitenvorschub();
  druck_beenden();
  __wclose(1);
  __mess("");
  zum_ersten_feld(m);
}

/* The names of the directory that match the pattern; "Keine Macros
** gefunden" when no name begins with its prefix. */
bool treffer(std::vector<std::string>* namen) {
  const std::string muster = muster_normalisieren(zshell::text(v().muster));
  namen->clear();
  const std::vector<std::string> kandidaten = namen_ab(muster_praefix(muster));
  for (const std::string& n : kandidaten) {
    if (muster_pruefen(muster, n)) namen->push_back(n);
  }
  if (kandidaten.empty()) zshell::fehlermeldung("Keine Macros gefunden");
  return !kandidaten.empty();
}

}  // namespace

/* Macro 6: entering the pattern of mask 2. */
void macro6_muster_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  while (wtiefe > 0) __wclose(1);
  macro84_auswahltasten(m);
}

/* Macro 7: the pattern normalised; no name with its prefix keeps the
** input in the field. */
void macro7_muster_nach(Modul& m) {
  if (zshell::macro_rufen(m, 18)) return;
  std::vector<std::string> namen;
  if (!treffer(&namen)) bleiben(m);
}

/* Macro 8: the macros of the pattern printed. */
void macro8_auswahl_drucken(Modul& m) {
  std::vector<std::string> namen;
  if (!treffer(&namen)) return bleiben(m);
  if (!druck_beginnen("")) return;
  for (const std::string& n : namen) macro_drucken(n, "");
  druck_schliessen(m);
}

namespace {

/* The temporary cross reference: a name "tmp" + number that no other
** workstation holds, reserved by creating "<name>.res" exclusively. */
struct Referenzdatei {
  std::string name, ordner;
  bool offen = false;
};

bool referenzdatei_anlegen(Referenzdatei* r) {
  r->ordner = mit_trenner(arbeitsverzeichnis());
  __rand();
  for (int versuch = 0; versuch < 100; ++versuch) {
    const std::string name = "tmp" + std::to_string(static_cast<long>(__rnd() * 100000));
    const int fd = win::sopen(r->ordner + name + ".res", win::OF_WRITE | win::OF_CREATE | win::OF_EXCL,
                              win::SH_DENYNO);
    if (fd < 0) continue; /* another workstation has this name */
    win::close(fd);
    r->name = name;
    zdesc::OpenOptions o;
    o.share = 0;
    o.physical = name;
    r->offen = zdesc::lib_open(kReferenzDatei, *zdesc::library_def(zdesc::kZOLMREF), r->ordner, o).ok();
    return r->offen;
  }
  return false;
}

void referenzdatei_loeschen(Referenzdatei& r) {
  if (r.offen) zdesc::lib_close(kReferenzDatei);
  if (r.name.empty()) return;
  for (const char* ext : {"", ".i1", ".zol", ".res"}) win::remove_file(r.ordner + r.name + ext);
}

/* The program's description opened to see that it can be, and closed
** again: false after the error (the input stays in the field). */
bool programmbeschreibung_lesbar(Modul& m) {
  if (!programmbeschreibung_oeffnen()) {
    __errmes(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    bleiben(m);
    return false;
  }
  beschreibung_schliessen();
  return true;
}

}  // namespace

/* Macro 11: the macro reference list of a program. */
void macro11_referenzliste_drucken(Modul& m) {
  const std::string programm = feld(v().programm_name);
  if (!programmbeschreibung_lesbar(m)) return;
  Referenzdatei r;
  if (!referenzdatei_anlegen(&r)) {
    referenzdatei_loeschen(r);
    zshell::fehlermeldung("Fehler bei OPEN zolmref");
    return bleiben(m);
  }
  v().referenzdatei = kReferenzDatei;
  macro73_referenzen_sammeln(m);
  v().referenzdatei = 0;
  if (m.sprung == 1 || v().macroliste.empty()) {
    if (m.sprung != 1) zshell::fehlermeldung("Keine Macros gefunden");
    referenzdatei_loeschen(r);
    return zum_ersten_feld(m);
  }
  if (!druck_beginnen(programm)) {
    referenzdatei_loeschen(r);
    return;
  }
  const zdesc::LibraryDef& def = *zdesc::library_def(zdesc::kZOLMREF);
  const int lpp = seitenlaenge();
  std::string rec, vorher_name, zeile;
  int vorher_art = -1;
  auto zeile_drucken = [&] {
    if (zeile.size() > 32) {
      aus(ohne_blanks_hinten(zeile));
      ++g_druck.zeile;
    }
  };
  bool erster = true;
  for (zdesc::Status st = zdesc::lib_first(kReferenzDatei, 1, &rec); st.ok();
       st = zdesc::lib_next(kReferenzDatei, 1, &rec)) {
    const std::string name = zdesc::get(def, rec, "name");
    const int art = std::atoi(zdesc::get(def, rec, "kind").c_str());
    const std::string benutzer = zdesc::get(def, rec, "where");
    if (g_druck.zeile > lpp - 3) neue_seite(programm);
    if (erster) {
      zeile = name.substr(0, 32);
      zeile.resize(32, ' ');
    } else if (name != vorher_name) {
      zeile_drucken();
      aus("");
      ++g_druck.zeile;
      zeile = name.substr(0, 32);
      zeile.resize(32, ' ');
    } else if (art != vorher_art) {
      zeile_drucken();
      zeile = std::string(32, ' ');
    }
    erster = false;
    if (art == 3) zeile.replace(28, 4, "--->");
    zeile += " " + (benutzer.rfind('#', 0) == 0 ? benutzer.substr(0, 14) : benutzer);
    if (zeile.size() > 120) {
      aus(ohne_blanks_hinten(zeile));
      ++g_druck.zeile;
      zeile = std::string(32, ' ');
    }
    vorher_name = name;
    vorher_art = art;
  }
  zeile_drucken();
  seitenvorschub();
  druck_beenden();
  __wclose(1);
  __mess("");
  referenzdatei_loeschen(r);
  zum_ersten_feld(m);
}

/* Macro 12: every macro that a program uses. */
void macro12_programm_macros_drucken(Modul& m) {
  const std::string programm = feld(v().programm_name);
  if (!programmbeschreibung_lesbar(m)) return;
  macro73_referenzen_sammeln(m);
  if (m.sprung == 1) return;
  if (v().macroliste.empty()) {
    zshell::fehlermeldung("Keine Macros gefunden");
    return zum_ersten_feld(m);
  }
  if (!druck_beginnen(programm)) return;
  for (std::string& n : v().macroliste) {
    macro_drucken(n, programm);
    n.clear();
  }
  druck_schliessen(m);
}

/* ================================================================ searching */

namespace {

std::string& such_historie(int i) { return w().such_historie[i]; }

/* Macro 128: one macro searched line by line; a hit opens it in the
** editor at line 1 in search mode, or prints it. */
void macro_durchsuchen(Modul& m, const std::string& name, const std::string& text, bool gross_klein, bool drucken) {
  zdesc::MacroLibrary* b = bibliothek();
  if (!b) return;
  auto tabelle = std::make_unique<zdesc::LineTable>();
  zdesc::MacroError err;
  const int fehler = zdesc::macro_lesen(*b, name, tabelle.get(), &err);
  zdesc::macrolib_release(*b);
  if (fehler != 0) return; /* locked: the reader said so */
  const std::string gesucht = gross_klein ? text : zshell::gross(text);
  bool gefunden = false;
  for (const std::string& z : zeilen_von(*tabelle))
    gefunden = gefunden || (gross_klein ? z : zshell::gross(z)).find(gesucht) != std::string::npos;
  if (!gefunden) return;
  if (drucken) return macro_drucken(name, "");
  __wclose(1);
  Editorprogramm& e = editorprogramm();
  e.macro_name = name;
  /* line 1 before its first column: the search finds a hit at its start */
  e.startzeile = 1;
  e.startspalte = 0;
  e.designer = 0;
  e.suchmodus = 1;
  e.suchtext = text.substr(0, 50);
  e.gross_klein = gross_klein ? "X" : "";
  bibliothek_schliessen();
  const bool ende = zshell::programm_rufen(m, "progfull");
  e.suchmodus = 0;
  verzeichnis_auffrischen();
  if (ende) return;
  zshell::hinweis(OEM("Suche läuft. Abbruch mit ESC."));
}

/* Macro 97: the search over the pattern's macros or a program's. */
void macros_durchsuchen(Modul& m) {
  const std::string text = ohne_blanks_hinten(zshell::text(g_mv.suchtext));
  if (text.empty()) {
    __bell();
    return bleiben(m);
  }
  const bool gross_klein = zshell::angekreuzt(g_mv.gross), drucken = zshell::angekreuzt(g_mv.drucken);
  std::vector<std::string> namen;
  if (feld(v().programm_name).empty()) {
    if (!treffer(&namen)) return;
  } else {
    if (!programmbeschreibung_lesbar(m)) return;
    macro73_referenzen_sammeln(m);
    if (m.sprung == 1) return;
    namen = v().macroliste;
    if (namen.empty()) return (void)zshell::fehlermeldung("Keine Macros gefunden");
  }
  zshell::hinweis(OEM("Suche läuft. Abbruch mit ESC."));
  for (const std::string& n : namen) {
    macro102_abbruch_pruefen(m);
    if (v().abbruchflag == 1) return;
    __mess(n.c_str());
    macro_durchsuchen(m, n, text, gross_klein, drucken);
    if (endmenue == 1) return;
  }
  __wclose(1);
  __mess("");
}

}  // namespace

void macro39_suchtext_vor(Modul& m) {
  taste_weg(m, 2);
  taste_weg(m, 7);
  __anzeig_icons(0);
}

/* Macro 42: the search history into the combo box. */
void macro42_suchhistorie_fuellen(Modul& m) {
  zshell::Zwischenwerte z;
  constexpr int kFeld = 5;
  __gr_listbox_add(2, m.mnr, 1, kFeld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf, __konst(""));
  for (int i = 1; i <= zshell::kHistorie; ++i) {
    if (ohne_blanks(such_historie(i)).empty()) continue;
    __gr_listbox_add(1, m.mnr, 1, kFeld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf,
                     __konst(such_historie(i).c_str()));
  }
}

/* Macro 41: leaving the search text: upper case unless the case box is
** checked; RETURN, TAB or cursor down start the search. */
void macro41_suche_starten(Modul& m) {
  const int art = e_listbox_change;
  if (art != 1 && art != 7 && art != 4 && art != 5) return;
  if (!zshell::angekreuzt(g_mv.gross)) {
    zshell::setzen(g_mv.suchtext, zshell::gross(zshell::text(g_mv.suchtext)));
    feld_zeigen(m);
  }
  if (art != 4 && art != 5) return;
  const std::string text = ohne_blanks_hinten(zshell::text(g_mv.suchtext));
  if (text.empty()) {
    __bell();
    return bleiben(m);
  }
  zshell::historie_eintragen(w().such_historie, text);
  zshell::parameter(zshell::par::editor_suchtext) = text;
  macro42_suchhistorie_fuellen(m);
  const bool drucken = zshell::angekreuzt(g_mv.drucken);
  if (drucken) {
    gr_gdiprint_fl = 1;
    __prin("", hilf_frei);
    g_druck.seite = 0;
    seitenkopf("");
  }
  macros_durchsuchen(m);
  if (drucken) druck_beenden();
  if (endmenue != 1) feld_zeigen(m);
}

/* ================================================================ copying */

namespace {

std::unique_ptr<zdesc::MacroLibrary> g_quelle, g_ziel;
int g_ueberschreiben = 0; /* 0 ask, 1 overwrite all, -1 overwrite none */
int g_kopie_abgebrochen = 0; /* mask 6 left without copying */

std::string quellpfad() {
  const std::string q = ohne_blanks(zshell::text(g_mv.quelle));
  return q.empty() ? mit_trenner(arbeitsverzeichnis()) : mit_trenner(q);
}
std::string zielpfad() {
  const std::string z = ohne_blanks(zshell::text(g_mv.ziel));
  return z.empty() ? mit_trenner(arbeitsverzeichnis()) : mit_trenner(z);
}

/* The library of a folder through the file numbers datei, datei + 1. */
zdesc::MacroLibrary* oeffnen(std::unique_ptr<zdesc::MacroLibrary>& b, const std::string& ordner, int datei) {
  if (b && b->open && win::same_file(b->dir, ordner) == 1) return b.get();
  if (b) zdesc::macrolib_close(*b);
  b = std::make_unique<zdesc::MacroLibrary>();
  zdesc::MacroOptions o;
  o.dir_file = datei;
  o.lock_file = datei + 1;
  const zdesc::Status st = zdesc::macrolib_open(*b, ordner, o);
  if (st.ok()) return b.get();
  zshell::dateifehler("OPEN zolmmlib", st.a, st.b);
  b.reset();
  return nullptr;
}

bool gleiches_verzeichnis() { return win::same_file(quellpfad(), zielpfad()) == 1; }

/* Macro 77: a path checked and normalised in place; a good one heads the
** directory history. */
bool verzeichnis_pruefen(Modul& m, STRING feldvar) {
  std::string pfad = ohne_blanks(zshell::text(feldvar));
  if (pfad.empty()) pfad = mit_trenner(arbeitsverzeichnis());
  int ergebnis = 0;
  zshell::pfad_pruefen(pfad, ergebnis);
  if (ergebnis < 0) {
    const std::string t = zshell::pfad_fehlertext(ergebnis);
    if (!t.empty()) zshell::fehlermeldung(t);
    bleiben(m);
    return false;
  }
  zshell::fest_setzen(feldvar, pfad);
  feld_zeigen(m);
  zshell::verzeichnis_eintragen(w().verzeichnis_historie, pfad);
  return true;
}

/* Macro 78: the library of a folder must be of the current version (its
** directory has two keys). */
bool bibliothek_version_pruefen(Modul& m, const std::string& pfad) {
  std::vector<std::string> zeilen;
  int lesefehler = 0;
  if (zshell::textdatei_lesen(pfad + "zolmmlib.zol", 1, zeilen, lesefehler) != 0) return true;
  if (lesefehler != 0) {
    zshell::meldung(1, "Die Macro-Bibliothek konnte nicht gelesen werden.;Fehler " + std::to_string(lesefehler));
  } else if (zeilen.empty() || std::atoi(zeilen[0].c_str()) != 2) {
    zshell::meldung(1, "Die Macro-Bibliothek in diesem Verzeichnis wurde;noch nicht in die Version 4.x konvertiert.");
  } else {
    return true;
  }
  bleiben(m);
  return false;
}

/* Macro 130: the macro read from the source, taken over for the target
** (written at the end of the copy with the others, macro 94). A macro that
** the reader cannot give whole (another workstation edits it: "Der Macro
** ist gesperrt"; a read error) is skipped after the reader's notice, never
** written with another macro's text. */
/* The macros the copy command has copied in its run (for its closing
** message). */
int g_kopiert = 0;

/* The macros a copy into another library takes over, written at its end
** as one unit (macro_change_whole): all of them or none. */
std::vector<zdesc::MacroChange> g_kopien;

void macro_uebertragen(const std::string& name, zdesc::MacroLibrary& quelle, zdesc::MacroLibrary& ziel) {
  auto tabelle = std::make_unique<zdesc::LineTable>();
  zdesc::MacroError err;
  const int fehler = zdesc::macro_lesen(quelle, name, tabelle.get(), &err);
  zdesc::macrolib_release(quelle);
  if (fehler != 0 || tabelle->cut) return;
  (void)ziel;
  zdesc::MacroChange c;
  c.kind = zdesc::MacroChange::kText;
  c.name = name;
  c.lines = zeilen_von(*tabelle);
  c.edit_rule = false;
  g_kopien.push_back(std::move(c));
}

/* Macro 111: one macro copied into the target library (the overwrite
** question for one that is there), or within the library under a new name
** (mask 6). */
void macro_kopieren(Modul& m, const std::string& name, zdesc::MacroLibrary& quelle, zdesc::MacroLibrary* ziel) {
  if (!ziel) {
    zshell::fest_setzen(g_mv.quellname, name);
    zshell::fest_setzen(g_mv.kopie_neu, name);
    wy = 15;
    wx = 10;
    g_kopie_abgebrochen = 1;
    taste_weg(m, 23);
    zshell::maske_rufen(m, 6);
    __wclose(1);
    taste(m, 23, 81, OEM("Rücksprung"));
    if (g_kopie_abgebrochen == 1) v().abbruchflag = 1;
    return;
  }
  /* a target another workstation edits is named and not copied onto */
  zdesc::MacroError sperre;
  if (zdesc::macro_hold(*ziel, name, &sperre) != 0) return;
  zdesc::MacroEntry e;
  if (zdesc::macro_lookup(*ziel, name, &e).ok()) {
    if (g_ueberschreiben == -1) return;
    if (g_ueberschreiben == 0) {
      zshell::Zwischenwerte z;
      const std::string text = "Macro " + name + OEM(" bereits vorhanden. Überschreiben ? ");
      const int a = __mesbox(__konst("Achtung"), __konst(text.c_str()), __konst("&Ja;&Nein;A&lle;&Keine;&Abbrechen"),
                             __konst("1;2;4;3;2"), __konst(";"), __konst("stop.ico"), 0, 1, 2, 1.0, 1.5, 12, 5, 5, 0,
                             0, 0, 0, -1, -1, -1);
      if (a == 2) return;
      if (a == 3) g_ueberschreiben = 1;
      if (a == 4) g_ueberschreiben = -1;
      if (a == 4) return;
      if (a != 1 && a != 3) {
        v().abbruchflag = 1;
        __mess("");
        return;
      }
    }
  }
  __mess(("Macro " + name + " wird kopiert").c_str());
  macro_uebertragen(name, quelle, *ziel);
}

/* Macro 94: the macros a copy took over written into the target library,
** all of them or none (macro_change_whole), and the target's locks given
** back. false when they could not be written (the box said why). */
bool kopien_schreiben(zdesc::MacroLibrary& ziel) {
  bool ok = true;
  if (!g_kopien.empty()) {
    zdesc::MacroError err;
    ok = zdesc::macro_change_whole(ziel, g_kopien, &err) == 0;
    if (ok) g_kopiert += static_cast<int>(g_kopien.size());
    g_kopien.clear();
  }
  zdesc::macrolib_release(ziel);
  return ok;
}

/* "1 Macro kopiert", "3 Macros kopiert", "Kein Macro kopiert". */
std::string anzahl_text(int n, const char* was) {
  if (n == 0) return std::string("Kein Macro ") + was;
  return std::to_string(n) + (n == 1 ? " Macro " : " Macros ") + was;
}

/* The copy of a list of names (the pattern's or a program's). */
void namen_kopieren(Modul& m, const std::vector<std::string>& namen, const std::string& hinweis) {
  zdesc::MacroLibrary* quelle = oeffnen(g_quelle, quellpfad(), kQuellDatei);
  if (!quelle) return bleiben(m);
  zdesc::MacroLibrary* ziel = nullptr;
  if (!gleiches_verzeichnis()) {
    ziel = oeffnen(g_ziel, zielpfad(), kZielDatei);
    if (!ziel) return bleiben(m);
  }
  zshell::hinweis(hinweis);
  const int tiefe = wtiefe;
  v().abbruchflag = 0;
  g_kopiert = 0;
  g_kopien.clear();
  for (const std::string& n : namen) {
    macro102_abbruch_pruefen(m);
    if (v().abbruchflag == 1) break;
    macro_kopieren(m, n, *quelle, ziel);
    if (v().abbruchflag == 1) break;
  }
  if (ziel) kopien_schreiben(*ziel);
  while (wtiefe >= tiefe && wtiefe > 0) __wclose(1);
  /* the message line says what was done */
  __mess(anzahl_text(g_kopiert, "kopiert").c_str());
}

}  // namespace

void kopie_schliessen() {
  for (auto* b : {&g_quelle, &g_ziel}) {
    if (*b) zdesc::macrolib_close(**b);
    b->reset();
  }
}

/* Macro 13: entering the source path: its keys; empty paths become the
** working directory. */
void macro13_quelle_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  taste(m, 2, 74, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 75, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  __anzeig_icons(0);
  if (feld(g_mv.quelle).empty() && feld(g_mv.ziel).empty()) {
    zshell::fest_setzen(g_mv.quelle, mit_trenner(arbeitsverzeichnis()));
    zshell::fest_setzen(g_mv.ziel, mit_trenner(arbeitsverzeichnis()));
    __hanzg(1);
    __hanzg(4);
  }
  kopie_schliessen();
}

void macro14_quelle_nach(Modul& m) {
  if (!verzeichnis_pruefen(m, g_mv.quelle)) return;
  if (!bibliothek_version_pruefen(m, quellpfad())) return;
  if (!oeffnen(g_quelle, quellpfad(), kQuellDatei)) return bleiben(m);
  taste(m, 23, 81, OEM("Rücksprung"));
}

void macro15_kopie_programm_vor(Modul& m) {
  programmtasten(m);
  taste(m, 2, 82, "@g_auswp.ico,Auswahl Programme");
  beschreibung_schliessen();
  if (g_ziel) zdesc::macrolib_close(*g_ziel);
  g_ziel.reset();
}

/* Macro 82: the programs of the source directory; the chosen one goes
** into the field. */
void macro82_programm_auswahl_quelle(Modul& m) {
  if (!programm_auswahl(m, quellpfad())) return bleiben(m);
  feld_zeigen(m);
  __puff3(0, e_curu->p);
}

/* Macro 16: an empty program name is accepted; another must name a
** description in the source directory. */
void macro16_kopie_programm_nach(Modul& m) {
  std::string name = feld(v().programm_name);
  if (name.empty()) return;
  if (!zshell::programmname_erlaubt(name)) {
    zshell::fehlermeldung("Programmname darf nicht mit ZOLM beginnen");
    return bleiben(m);
  }
  const std::string pfad = quellpfad() + zshell::klein(name);
  if (zshell::pgm_vorhanden(pfad) != 0) {
    zshell::fehlermeldung("Programm " + pfad + " nicht vorhanden");
    return bleiben(m);
  }
  if (win::same_file(quellpfad(), mit_trenner(arbeitsverzeichnis())) == 1)
    zshell::programm_historie_vorne(name);
}

/* Macros 17 and 38: entering the pattern of the copy (mask 5) or the
** search (mask 12); emptied and skipped when a program is given. */
void muster_vor(Modul& m) {
  macro84_auswahltasten(m);
  if (feld(v().programm_name).empty()) return;
  zshell::fest_setzen(v().muster, "");
  feld_zeigen(m);
  __puff3(0, e_curu->p);
}

void macro19_ziel_vor(Modul& m) {
  taste(m, 2, 85, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 86, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  __anzeig_icons(0);
}

void macro20_ziel_nach(Modul& m) {
  if (!verzeichnis_pruefen(m, g_mv.ziel)) return;
  bibliothek_version_pruefen(m, zielpfad());
}

/* Macro 21: the button "&Kopieren". */
void macro21_kopieren(Modul& m) {
  g_ueberschreiben = 0;
  const std::string programm = feld(v().programm_name);
  if (programm.empty()) {
    zdesc::MacroLibrary* quelle = oeffnen(g_quelle, quellpfad(), kQuellDatei);
    if (!quelle) return bleiben(m);
    const std::string muster = muster_normalisieren(zshell::text(v().muster));
    const std::string praefix = muster_praefix(muster);
    std::vector<zdesc::MacroEntry> alle;
    zdesc::macro_names(*quelle, &alle);
    std::vector<std::string> namen;
    bool kandidat = false;
    for (const zdesc::MacroEntry& e : alle) {
      if (e.name.compare(0, praefix.size(), praefix) != 0) continue;
      kandidat = true;
      if (muster_pruefen(muster, e.name)) namen.push_back(e.name);
    }
    if (!kandidat) {
      zshell::fehlermeldung("Keine Macros gefunden");
      return bleiben(m);
    }
    namen_kopieren(m, namen, "Macros werden kopiert");
  } else {
    if (gleiches_verzeichnis()) {
      zshell::fehlermeldung(w().fehler_identisch.empty() ? std::string("Ziel und Ursprung sind identisch")
                                                         : w().fehler_identisch);
      return bleiben(m);
    }
    zdesc::MacroLibrary* quelle = oeffnen(g_quelle, quellpfad(), kQuellDatei);
    if (!quelle) return bleiben(m);
    /* the program's description and the macros in the source directory */
    zdesc::OpenOptions o;
    o.create = false;
    o.write = false;
    o.physical = zshell::klein(programm);
    if (!zdesc::lib_open(kBeschreibung, *zdesc::library_def(zdesc::kZOLMPRGM), quellpfad(), o).ok()) {
      __errmes(OEM("Fehler beim Öffnen der Programmbeschreibung"));
      return bleiben(m);
    }
    Referenzaufrufe a;
    a.abbrechen = [&m] {
      macro102_abbruch_pruefen(m);
      return v().abbruchflag == 1;
    };
    Referenzlauf lauf;
    const int r = referenzen_sammeln(kBeschreibung, *quelle, &lauf, a);
    beschreibung_schliessen();
    if (!lauf.fehler.empty()) zshell::fehlermeldung(lauf.fehler);
    if (r != 0) return bleiben(m);
    if (lauf.macroliste.empty()) {
      zshell::fehlermeldung("Keine Macros gefunden");
      return bleiben(m);
    }
    namen_kopieren(m, lauf.macroliste, "Macros von " + programm + " werden kopiert");
  }
  macro81_esc_ruecksprung(m);
}

/* Macro 81: ESC back to the module's ESC routine, the input to the first
** field. */
void macro81_esc_ruecksprung(Modul& m) {
  taste(m, 23, 49, OEM("Rücksprung"));
  zum_ersten_feld(m);
}

void macro22_quellname_vor(Modul& m) {
  taste(m, 2, 89, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 90, "@g_histm.ico,Auswahl Macros (Historie)");
  __anzeig_icons(0);
}

/* Macro 23: mask 6's new name: the macro copied under it within the
** library. */
void macro23_kopie_neuer_name(Modul& m) {
  const std::string alt = feld(g_mv.quellname), neu = feld(g_mv.kopie_neu);
  if (neu == alt) {
    zshell::fehlermeldung("Namen sind identisch");
    return bleiben(m);
  }
  if (const int p = zdesc::macro_name_fault(neu); p != 0 || neu.empty()) {
    zshell::fehlermeldung(OEM("Unzulässiges Zeichen in Macroname"));
    return bleiben(m);
  }
  zdesc::MacroLibrary* quelle = oeffnen(g_quelle, quellpfad(), kQuellDatei);
  if (!quelle) return bleiben(m);
  /* a macro another workstation edits is not copied onto */
  zdesc::MacroError sperre;
  if (zdesc::macro_hold(*quelle, neu, &sperre) != 0) return bleiben(m);
  zdesc::MacroEntry e;
  if (zdesc::macro_lookup(*quelle, neu, &e).ok()) {
    const int a = zshell::frage("Macro " + neu + OEM(" ist bereits vorhanden. Überschreiben ? "));
    if (a == -1) {
      m.sprung = 1;
      m.mnr = 0;
      return;
    }
    if (a == 0) {
      g_kopie_abgebrochen = 0;
      m.sprung = 1;
      m.mnr = 0;
      return;
    }
  }
  auto tabelle = std::make_unique<zdesc::LineTable>();
  zdesc::MacroError err;
  const int fehler = zdesc::macro_lesen(*quelle, alt, tabelle.get(), &err);
  zdesc::macrolib_release(*quelle);
  if (fehler == 0 && zdesc::macro_schreiben(*quelle, neu, *tabelle, &err) != 0) return zum_ersten_feld(m);
  if (fehler == 0) ++g_kopiert;
  g_kopie_abgebrochen = 0;
  m.sprung = 1;
  m.mnr = 0;
}

namespace {

void ordner_waehlen(Modul& m, STRING feldvar) {
  std::string start = ohne_blanks_hinten(zshell::text(feldvar));
  if (start.empty() || (start.back() != '/' && start.back() != '\\')) start += '/';
  const std::string gewaehlt = zshell::verzeichnis_waehlen(start);
  if (gewaehlt.empty()) return;
  zshell::fest_setzen(feldvar, gewaehlt);
  feld_zeigen(m);
}

void historie_waehlen(Modul& m, STRING feldvar) {
  const int k = zshell::verzeichnis_historie_waehlen(m, 134);
  if (k == 0) return bleiben(m);
  zshell::fest_setzen(feldvar, ohne_blanks(w().verzeichnis_historie[k]));
  feld_zeigen(m);
  __puff3(0, e_curu->p);
}

}  // namespace

void macro74_ordner_quelle(Modul& m) { ordner_waehlen(m, g_mv.quelle); }
void macro85_ordner_ziel(Modul& m) { ordner_waehlen(m, m.mnr == 14 ? g_mv.sicherung : g_mv.ziel); }
void macro75_historie_quelle(Modul& m) { historie_waehlen(m, g_mv.quelle); }
void macro86_historie_ziel(Modul& m) { historie_waehlen(m, m.mnr == 14 ? g_mv.sicherung : g_mv.ziel); }

void macro134_verzeichnis_historie_loeschen(Modul& m) {
  zshell::historieneintrag_loeschen(m, [](int i) -> std::string& { return zshell::werkbank().verzeichnis_historie[i]; },
                                    zshell::kVerzeichnisse, false);
}

/* Macros 89, 90: a macro of the list or the history into mask 6's field. */
void macro89_macro_auswahl_maske6(Modul& m) {
  if (zshell::macros_auswahl(feld(v().macro_name)) != 1) return bleiben(m);
  const std::string name = ohne_blanks(zshell::text(zshell::feldvariablen(kDirDatei)[1]));
  zshell::fest_setzen(m.fenr == 1 ? g_mv.quellname : g_mv.kopie_neu, name);
  feld_zeigen(m);
  __puff3(0, e_curu->p);
}

void macro90_macro_historie_maske6(Modul& m) {
  const std::string* h = editorprogramm().historie;
  if (ohne_blanks(h[1]).empty()) {
    zshell::fehlermeldung("Keine Historie-Macros vorhanden");
    return bleiben(m);
  }
  zshell::fest_setzen(m.fenr == 1 ? g_mv.quellname : g_mv.kopie_neu, ohne_blanks(h[1]));
  feld_zeigen(m);
}

/* ================================================================ reorganising */

void macro24_reorg_vorbereiten(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  __anzeig_icons(0);
}

/* Macro 25: the library reorganised (macrofile.h); the workbench's own
** opens of it are closed meanwhile and opened again. The module ends. */
void macro25_reorganisieren(Modul& m) {
  bibliothek_schliessen();
  kopie_schliessen();
  zshell::macrotext_schliessen();
  /* the workbench's opens of the directory (file 6 may name the working
  ** directory's too): the reorganisation needs the library alone */
  bool offen[2] = {};
  const int dateien[2] = {kDirDatei, zdesc::kZOLMMLI2};
  for (int i = 0; i < 2; ++i) {
    offen[i] = datopen[dateien[i]] == 1;
    if (!offen[i]) continue;
    (*__xiclose[dateien[i]])(dateien[i]);
    datopen[dateien[i]] = 0;
  }
  zdesc::MacroOptions o;
  o.dir_file = kEigeneDatei;
  o.lock_file = kEigeneDatei + 1;
  zdesc::MacroError err;
  const int r = zdesc::macro_reorganise(arbeitsverzeichnis(), o, &err, [](const std::string& name) {
    __mess(("Reorganisiert wird Macro: " + name).c_str());
  });
  __mess("");
  if (r != 0) {
    if (err.op == "Reorg Macro-Bibliothek")
      zshell::dateifehler("Reorg Macro-Bibliothek", err.code, err.detail);
    else if (!err.text.empty()) /* a damaged library has had its box */
      zshell::fehlermeldung(err.text);
  }
  for (int i = 0; i < 2; ++i) {
    if (!offen[i]) continue;
    zshell::indop1(dateien[i]);
    if (ok1 != 0) zshell::dateifehler(i == 0 ? "OPEN zolmmlib" : "OPEN zolmmli2");
  }
  zshell::macrotext_oeffnen();
  m.sprung = 1;
  m.mnr = 0;
}

void macro26_reorg_nein(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

/* ================================================================ unused macros */

namespace {

int g_gesichert = 0;   /* mask 14 went through every chosen macro */
int g_auffrischen = 0; /* mask 13 is drawn anew when it is entered */
STRING g_marke = nullptr; /* the user mark of the list line being drawn */

/* The macros no program uses, in name order, with the user's choice ("*"
** chosen, blank kept) as the list shows it. The choice is also written
** into the directory records (the user mark) through the workbench's own
** open of the directory, which the list reads. */
std::vector<std::string> g_unbenutzt;
std::map<std::string, char> g_wahl;

/* The workbench's own opens of the directory and the lock file (logical
** files 2 and 10) as a macro library: the marks that the list shows are
** written through the open the list reads. */
zdesc::MacroLibrary& werkbank_verzeichnis() {
  static zdesc::MacroLibrary b;
  b.dir = arbeitsverzeichnis();
  b.options.dir_file = kDirDatei;
  b.options.lock_file = zdesc::kZOLMMLOK;
  b.open = true;
  return b;
}

/* The workbench's open of the directory closed (what it wrote goes to the
** disk) so that the module's own open may change the library; true when
** it was open. */
bool werkbank_verzeichnis_zu() {
  const bool offen = datopen[kDirDatei] == 1;
  if (offen) {
    (*__xiclose[kDirDatei])(kDirDatei);
    datopen[kDirDatei] = 0;
  }
  return offen;
}

void werkbank_verzeichnis_auf() {
  zshell::indop1(kDirDatei);
  if (ok1 != 0) zshell::dateifehler("OPEN zolmmlib");
}

/* In network mode the list of unused macros reads its lines with the
** workbench's lock setting, which keeps the lock of the record read last
** in the workbench's open of the directory. The editor, the back-up and
** the deletion read and change the macros through opens of their own,
** which that lock would refuse ("Der Macro ist gesperrt"): it is let go
** before them. */
void listensperre_loesen() { zdesc::lib_unlock(kDirDatei); }

/* The name under the cursor of the list of unused macros. */
bool listenzeile(Modul& m, std::string* name) {
  __rdsel(&m.sprung);
  if (ok1 != 0) {
    zshell::dateifehler("READSELECT zolmbmlib");
    return false;
  }
  *name = ohne_blanks(zshell::text(zshell::feldvariablen(kDirDatei)[1]));
  return true;
}

void markieren(Modul& m, char marke, bool weiter) {
  std::string name;
  if (!listenzeile(m, &name) || !g_wahl.count(name)) return;
  zdesc::MacroError err;
  if (zdesc::macro_set_marks(werkbank_verzeichnis(), name, ' ', marke, &err) != 0) return;
  g_wahl[name] = marke;
  __selrfr(0);
  if (weiter) __puff3(0, e_curu->p);
}

/* The browse list of the unused macros (key 2 from a blank mark: the
** unused macros first): -1 nothing to show, 0 left with ESC, else a line
** was chosen or F12 pressed. */
int unbenutzte_liste(Modul& m) {
  if (!g_marke) g_marke = __minit(1, 1);
  zshell::ereignis_binden(m, 93, 119);
  zshell::ereignis_binden(m, 112, 107);
  zshell::ereignis_binden(m, 133, 106);
  zshell::ereignis_binden(m, 134, 105);
  zshell::ereignis_binden(m, 136, 108);
  zshell::ereignis_binden(m, 137, 104);
  taste(m, 12, 107, "@f12.ico,Anzeige beenden");
  __anzeig_icons(0);
  zshell::gdinit(kDirDatei);
  zshell::fest_setzen(zshell::feldvariablen(kDirDatei)[3], " ");
  wy = 6;
  wx = 18;
  int r = 0;
  {
    zshell::Zwischenwerte z;
    r = __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDirDatei, zshell::feldvariablen(kDirDatei), 1, 1,
              __konst("Unbenutze Macros (F12=weiter, ESC=Abbruch)"), __konst(""), 0, __konst(""), 4, 3,
              const_cast<char*>(","), __konst(""), 1, 0, 0, -2, " ", 0, -1, g_marke, 2, -2, " ", 0, 1, -1, 34, 0);
  }
  for (int n : {93, 112, 133, 134, 136, 137}) zshell::ereignis_loesen(n);
  listensperre_loesen();
  taste_weg(m, 12);
  __anzeig_icons(0);
  return r;
}

/* Macro 109: the chosen unused macros deleted (their text records stay
** until the reorganisation). */
void markierte_loeschen(Modul& m) {
  const bool offen = werkbank_verzeichnis_zu();
  zdesc::MacroLibrary* b = bibliothek();
  /* every chosen macro locked first (one another workstation edits is
  ** named and stays), then all of them deleted at once */
  std::vector<zdesc::MacroChange> weg;
  for (const std::string& name : g_unbenutzt) {
    if (!b || g_wahl[name] != '*') continue;
    __mess((OEM("Gelöscht wird Macro ") + name).c_str());
    macro102_abbruch_pruefen(m);
    if (v().abbruchflag == 1) break;
    if (!macro_sperren(name)) continue;
    zdesc::MacroChange c;
    c.kind = zdesc::MacroChange::kRemove;
    c.name = name;
    weg.push_back(c);
  }
  zdesc::MacroError err;
  if (b && !weg.empty() && v().abbruchflag != 1) zdesc::macro_change_whole(*b, weg, &err);
  bibliothek_schliessen();
  if (offen) werkbank_verzeichnis_auf();
}

}  // namespace

void macro43_unbenutzt_vor(Modul& m) {
  for (int n : {52, 48}) {
    if (zshell::macro_rufen(m, n)) return;
  }
  taste(m, 12, 44, "@f12.ico,Suchen unbenutze Macros");
  __anzeig_icons(0);
  if (g_auffrischen == 1) {
    g_auffrischen = 0;
    m.akt_mnr = 0;
    zshell::dform(m);
  }
}

/* Macro 44: the search for unused macros, the list, the back-up and the
** deletion. The cross reference of every program description of the
** working directory is made first; only when every one went through are
** the marks set, so that a search that stops marks nothing. */
void macro44_unbenutzte_suchen(Modul& m) {
  const std::string gemerkt = zshell::text(v().programm_name);
  zshell::meldung(0, "Daten werden gelesen ...");
  const int tiefe = wtiefe;
  std::vector<std::string> programme;
  std::string muster;
  int anzahl = 0, vollstaendig = 1;
  zshell::pgm_liste(mit_trenner(arbeitsverzeichnis()), programme, anzahl, muster, 1000, vollstaendig);
  while (wtiefe >= tiefe && wtiefe > 0) __wclose(1);
  if (!vollstaendig) {
    zshell::meldung(1, OEM("Es können nur maximal 1000 Programm-Beschreibungen bearbeitet werden.;"
                           "Die unbenutzten Macros können nicht bestimmt werden."));
    return bleiben(m);
  }
  g_auffrischen = 1;
  std::set<std::string> benutzt;
  bool fertig = true;
  for (int i = 1; i <= anzahl && fertig; ++i) {
    macro102_abbruch_pruefen(m);
    if (v().abbruchflag == 1) {
      fertig = false;
      break;
    }
    const std::string name = ohne_blanks(programme[static_cast<size_t>(i)]);
    if (!zshell::programmname_erlaubt(name)) continue; /* the workbench's own files */
    zshell::fest_setzen(v().programm_name, name);
    __mess(("Macros von " + name + " werden gelesen").c_str());
    if (!programmbeschreibung_oeffnen()) {
      __errmes(OEM("Fehler beim Öffnen der Programmbeschreibung"));
      fertig = false;
      break;
    }
    beschreibung_schliessen();
    macro73_referenzen_sammeln(m);
    if (!v().macroliste_vollstaendig) {
      fertig = false;
      break;
    }
    benutzt.insert(v().macroliste.begin(), v().macroliste.end());
  }
  zshell::fest_setzen(v().programm_name, gemerkt);
  bibliothek_schliessen();
  if (!fertig) {
    __mess("");
    return bleiben(m);
  }
  /* the marks set afresh: used "*" or blank, every macro chosen */
  __mess("Macros werden eingetragen");
  zdesc::MacroLibrary& wv = werkbank_verzeichnis();
  std::vector<zdesc::MacroEntry> alle;
  zdesc::macro_list(wv, &alle);
  g_unbenutzt.clear();
  g_wahl.clear();
  for (const zdesc::MacroEntry& e : alle) {
    const char marke = benutzt.count(e.name) ? '*' : ' ';
    if (marke == ' ') {
      g_unbenutzt.push_back(e.name);
      g_wahl[e.name] = '*';
    }
    if (e.mark1 == marke && e.mark2 == '*') continue;
    zdesc::MacroError err;
    if (zdesc::macro_set_marks(wv, e.name, marke, '*', &err) != 0) {
      m.sprung = 1;
      m.mnr = 0;
      return;
    }
  }
  __mess("");
  for (;;) {
    const int r = unbenutzte_liste(m);
    if (r == -1 || g_unbenutzt.empty()) {
      zshell::meldung(1, "Es sind keine unbenutzten Macros vorhanden.");
      break;
    }
    if (r == 0 && zshell::meldung(2, "Verarbeitung abbrechen ? ") == "J") break;
    zshell::meldung(1, OEM("Vor dem Löschen der Macros muß eine;Sicherheitskopie erstellt werden."));
    g_gesichert = 0;
    zshell::maske_rufen(m, 14);
    __wclose(1);
    if (g_gesichert != 1) continue;
    const std::string a =
        zshell::meldung(3, OEM("Sollen die Macros, die mit * gekennzeichnet sind,;jetzt gelöscht werden ? "));
    if (a != "J" && a != "N") continue;
    if (a == "J") markierte_loeschen(m);
    break;
  }
  __mess("");
  bleiben(m);
}

void macro45_kopie_vor(Modul& m) {
  kopie_schliessen();
  taste(m, 2, 85, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 86, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  __anzeig_icons(0);
}

/* Macro 46: the chosen unused macros copied into the back-up directory. */
void macro46_sicherheitskopie(Modul& m) {
  if (!verzeichnis_pruefen(m, g_mv.sicherung)) return;
  const std::string ziel = mit_trenner(feld(g_mv.sicherung));
  if (!bibliothek_version_pruefen(m, ziel)) return;
  g_ueberschreiben = 0;
  if (win::same_file(ziel, mit_trenner(arbeitsverzeichnis())) == 1) {
    zshell::fehlermeldung("Das Verzeichnis ist identisch mit dem aktuellen Arbeitsverzeichnis");
    return bleiben(m);
  }
  zdesc::MacroLibrary* quelle = bibliothek();
  zdesc::MacroLibrary* z = oeffnen(g_ziel, ziel, kZielDatei);
  if (!quelle || !z) return bleiben(m);
  v().abbruchflag = 0;
  g_kopien.clear();
  for (const std::string& name : g_unbenutzt) {
    if (g_wahl[name] != '*') continue;
    macro102_abbruch_pruefen(m);
    if (v().abbruchflag == 1) return bleiben(m);
    __mess(("Kopiert wird Macro " + name).c_str());
    macro_kopieren(m, name, *quelle, z);
    if (v().abbruchflag == 1) return bleiben(m);
  }
  if (!kopien_schreiben(*z)) return bleiben(m);
  g_gesichert = 1;
  kopie_schliessen();
  bibliothek_schliessen();
  __mess("");
  m.sprung = 1;
  m.mnr = 0;
}

void macro104_unbenutzt_editieren(Modul& m) {
  std::string name;
  if (!listenzeile(m, &name)) return;
  Editorprogramm& ed = editorprogramm();
  ed.macro_name = name;
  ed.startzeile = ed.startspalte = 1;
  ed.designer = 0;
  ed.suchmodus = 0;
  bibliothek_schliessen();
  listensperre_loesen();
  zshell::programm_rufen(m, "progfull");
}

void macro105_entmarkieren(Modul& m) { markieren(m, ' ', true); }
void macro106_markieren(Modul& m) { markieren(m, '*', false); }

void macro107_liste_beenden(Modul&) {
  if (sel_aktiv != 0) endselect = 2;
}

void macro108_leertaste(Modul& m) {
  /* the key the list's key event hands over (ZOLM_SELECT_KEY) */
  if (e_sel_key != ' ') return;
  std::string name;
  if (!listenzeile(m, &name)) return;
  markieren(m, g_wahl[name] == '*' ? ' ' : '*', g_wahl[name] == '*');
}

/* Macro 119 (each line of the list of unused macros as it is read): the
** user's choice into the line's first column. */
void macro119_unbenutzt_zeile(Modul&) {
  const std::string name = ohne_blanks(zshell::text(zshell::feldvariablen(kDirDatei)[1]));
  const auto it = g_wahl.find(name);
  zshell::fest_setzen(g_marke, it == g_wahl.end() ? " " : std::string(1, it->second));
}

}  // namespace zedit::verwaltung
