/*
** progmsk3: the generator module of the mask designers (progmsk3.h).
**
** Masks (dialogs), each run nested from the start macro:
**   1 "Erzeugen Stammdaten-Maske"      5 "Ändern Feldüberschrift"
**   2 "Zweistufige Dateiverwaltung"    6 "Erzeugen Menue-Macro"
**   3 "Felder der untergeordneten Datei auswählen"
**   4 "Stammdaten-Dateifelder für Auswahl (SELECT) festlegen"
**   7 "Rollbereich / Feldreihenfolge"  8 "Macro für Maskenverarbeitung"
**
** Macros: 1 start, 2 nothing, 3 help page, 4 redraw; 10-19 mask 1, 20-27
** mask 2, 29-39 masks 3 and 4, 40-41 mask 5, 42-44 mask 6, 45-50 mask 7,
** 51-55 mask 8.
**
** The sub-dialogs report through g.abbruch: 1 after "&Abbrechen", 0 after
** a successful "&OK". The choices of the master-data dialog stay from one
** call to the next while the workbench runs.
**
** List events: the three lists of masks 3 and 4 act on the list code 2
** (double click) and 4 (Enter in the list), the codes the mask engine
** reports in ZOLM_LISTBOX_CHANGE.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "masks/masks.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/appgen/generator.h"
#include "workbench/appgen/modulhilfen.h"
#include "workbench/appgen/progmsk3.h"
#include "workbench/appgen/progstrp.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zappgen {

using namespace zshell;
using zmask::Maskenzustand;

namespace {

// These numbers index s.f, s.t and fenster in tabellen(), which spells them as plain literals in
// its feld() calls. Renumbering a mask here means changing those calls and the order of the window
// table as well.
enum Maske { kStamm = 1, kZweistufig, kUnterfelder, kAuswahlfelder, kUeberschrift, kMenue, kRoll, kMacroname };

/* Field numbers of mask 1. */
enum { kFDatei = 1, kFErstes, kFModus, kFButtons, kFZweistufig, kFAuswahl, kFAnfang, kFNeu, kFDanach, kFAbfrage,
       // The numbers follow the order of the feld(1, ...) calls in tabellen(). kFAuswahl (6) to
       // kFHinweis (11) have to stay consecutive, because m15_art redraws them in a loop from the
       // first to the last.
       kFHinweis, kFOk, kFAbbrechen };

/* The module's logical files of the macro library (directory, lock). */
constexpr int kMacroDatei = 192;

/* The field variables. */
struct Variablen {
  // variablen() allocates these strings, and tabellen() hands the addresses of the members to the
  // mask fields. The members must therefore stay where they are while the module lives, which the
  // single static object v ensures.
  STRING datei, art, auswahl, anfang, neu, danach, abfrage, hinweis;
  double erstes = 1;
  STRING titel[9]; /* captions of the radio buttons and check boxes */
  STRING stamm, unter, titelleiste, ueberschrift, titelleiste_text;
  double positionen = 0;
  double schluessel = 0;
  // Index 0 holds the fields still to choose from, 1 the chosen fields, 2 their headings. Entry i
  // of list 2 is the heading of entry i of list 1, so a handler that adds to or removes from one
  // has to do the same to the other.
  STRING liste[3], eintraege[3]; /* lists 3, 4, 5: the selected item, the items */
  STRING neue_ueberschrift;
  STRING standard, standard_text;
  double von = 0, bis = 0;
  STRING macro;
};
Variablen v;

/* The module's state besides the fields. */
struct Zustand {
  Stammdatenwahl wahl;
  // Callers set this to 1 before they open a sub-dialog and the OK handlers set it to 0. A dialog
  // left in some other way than by its OK thus counts as cancelled.
  int abbruch = 0;
  bool leer = false;         /* the mask is empty */
  // Each opening function sets the page for its own dialog before m3_hilfe can be called;
  // maskenmacro() clears it.
  std::string hilfeseite;
  bool unterdialog = false;  /* mask 3 (subordinate) or 4 (selection) is open */
  std::string alte_ueberschrift;
  int fensterzeilen = 0;     /* window rows of a window mask (mask 7) */
  std::unique_ptr<zdesc::MacroLibrary> bibliothek;
};
Zustand g;

Modul& modul();

}  // namespace

std::string t(STRING s) { return ohne_blanks(text(s)); }
// The result has exactly n characters, the form in which names are put into the fields and the
// history. With n = 8, "KUNDEN" gets two blanks appended and a name of ten characters loses its
// last two.
std::string breit(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}
std::string haken(bool an) { return std::string(1, static_cast<char>(an ? zo_check_y : zo_check_n)); }
std::string jn(STRING s) { return angekreuzt(s) ? "J" : "N"; }

void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}
/* A key switched off. A key of the key bar (slots 1-20, 36-39) runs the
** empty macro and its button shows nothing; the mask engine's other slots
** are freed, so that the engine handles their keys itself. */
void taste_aus(Modul& m, int slot) {
  // Of the slots switched off in tasten_einrichten(), 24, 27, 28, 30, 31, 34 and 35 take the
  // second branch; the others belong to the key bar and keep a macro that does nothing.
  if (slot <= 20 || (slot >= 36 && slot <= 39)) {
    __onfu(slot, m.funkma, m.funkte, 2, const_cast<char*>("@leer.ico"));
  } else {
    __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>(""));
  }
}

void ende(Modul& m) {
  // springen() raises the same flag but names a field to go to; here the mask number 0 goes with
  // it and ends the mask. Handlers do this as their last step, after their results are stored.
  m.sprung = 1;
  m.mnr = 0;
}
void springen(Modul& m, int feld) {
  m.fenr = feld;
  m.sprung = 1;
}
void anzeigen(int feld) { __hanzg(feld); }
void freigeben(Modul& m, int feld, bool an) {
  // Without field attributes there is no built mask to change, so the call does nothing. Handlers
  // can therefore call it without testing for themselves.
  if (m.feldatt) __enable_button(an ? 1 : 0, feld, m.feldatt, m.frf, m.feldmax);
}

/* A nested dialog of the module, its window closed afterwards. */
void dialog(Modul& m, int nr) {
  // The window offsets are globals, so they are put back to zero before each nested mask.
  // rollbereich() and maskenmacro() do the same but call maske_rufen() directly and do not close a
  // window afterwards.
  wy = 0;
  wx = 0;
  maske_rufen(m, nr);
  __wclose(1);
}

void fehler(const std::string& text) { fehlermeldung(text); }

// Opens the library in the working directory taken from the parameters, or in "." when that
// parameter is blank. On failure the error text has already been shown and the result is null,
// which the callers here pass on in Ziel::macros.
zdesc::MacroLibrary* bibliothek(std::unique_ptr<zdesc::MacroLibrary>& b, int datei) {
  std::string ordner = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  if (ordner.empty()) ordner = ".";
  zdesc::MacroError err;
  zdesc::MacroLibrary* offen = zedit::bibliothek_oeffnen(b, ordner, datei, &err);
  if (!offen) fehler(err.text);
  return offen;
}

void bibliothek_schliessen(std::unique_ptr<zdesc::MacroLibrary>& b) {
  // A library that was not opened is no error. m17_ok relies on this, since it calls the close for
  // kind "1" too, where no library is opened.
  if (!b) return;
  zdesc::macrolib_close(*b);
  b.reset();
  // The shell's own directory is opened again only after the library has been closed and its
  // object released.
  zedit::verzeichnis_neu_oeffnen();
}

namespace {

/* The module's macro library, opened on first use. */
zdesc::MacroLibrary* bibliothek() { return zappgen::bibliothek(g.bibliothek, kMacroDatei); }
void bibliothek_schliessen() { zappgen::bibliothek_schliessen(g.bibliothek); }

std::string programmname() { return ohne_blanks(zustand(zst::programm)); }

/* ------------------------------------------------------------ key bar and help */

void m3_hilfe(Modul&) { hilfeseite_oeffnen(g.hilfeseite); }
void m4_neu(Modul& m) { dform(m); }
void m2_nichts(Modul&) {}

}  // namespace

void tasten_einrichten(Modul& m) {
  // Slots 37 and 39 are missing from the list because they get their keys below. m45_vor_standard
  // and m51_vor_macro call this function again, and must do so before they assign their own keys,
  // or those would be wiped.
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 38, 27, 28, 34, 35, 30, 31, 24})
    taste_aus(m, k);
  const Werkbank& w = werkbank();
  taste(m, 37, 3, w.hilfe_knopf.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : w.hilfe_knopf.c_str());
  __onselfu(22, const_cast<char*>(w.hilfe_knopf.c_str()));
  // The binding of event 188 lasts beyond this function; m1_start removes it when the program
  // ends.
  ereignis_binden(m, 188, 3);
  taste(m, 39, 4, "-----");
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

/* ------------------------------------------------------------ file names */

void datei_vorn(const std::string& name) {
  const std::string neu = ohne_blanks(name);
  if (neu.empty()) return;
  // Starting at the last place means that an unknown name pushes out the oldest entry, while a
  // known one moves only the entries in front of it. With A, B, C and the name C, bei becomes 3
  // and the list turns into C, A, B, so no name is entered twice.
  int bei = kListen;
  for (int i = 1; i <= kListen; ++i) {
    if (ohne_blanks(datei_historie(i)) == neu) {
      bei = i;
      break;
    }
  }
  // The loop runs downwards so that each entry is copied before it is overwritten. Running upwards
  // would fill the list with copies of entry 1.
  for (int i = bei; i > 1; --i) datei_historie(i) = datei_historie(i - 1);
  datei_historie(1) = breit(neu, 8);
}

/* The name check and the "#TYP" record: true, or false with the message
** shown. A rejected name brings the input back to the field with the
** cursor on its first bad character (name_pruefen gives 0 for a bad first
** character, minus its place for any other), so that it is mended where
** it stands. */
bool datei_pruefen(Modul& m, STRING feld, int feldnr) {
  const std::string name = t(feld);
  const int r = name_pruefen(name, 0);
  if (r != 1) {
    // The check works on the name without blanks, but the cursor position counts from the start of
    // the field, so leading blanks are added. If "  ABxD" gives -3, vorn is 2 and the cursor goes
    // to 2 + 3 - 1 = 4, the place of the x counted from 0. The test for an empty name avoids using
    // the "not found" result as a number.
    const size_t vorn = name.empty() ? 0 : text(feld).find_first_not_of(' ');
    zolm::eintritt_bei(static_cast<int>(vorn) + (r < 0 ? -r - 1 : 0));
    springen(m, feldnr);
    return false;
  }
  zdesc::FileDescription d;
  zdesc::read_description(zdesc::kZOLMDLIB, name, &d);
  if (!d.has_typ) {
    fehler("Datei-Beschreibung nicht vorhanden");
    springen(m, feldnr);
    return false;
  }
  return true;
}

/* A history list (entries eintrag(1..20)) as the shell's list in the
** middle of the screen: the chosen entry, or empty. */
std::string historie_waehlen(Modul& m, std::string& (*eintrag)(int), const char* titel, const char* keine,
                             int loeschmacro) {
  const int k = liste_waehlen(m, titel, keine, eintrag, kListen, {.vorne = "", .mittig = true}, loeschmacro);
  // Drops a jump request that the list may have left behind, so that the calling mask stays at its
  // current field. An entry number of 0 means that nothing was chosen, and the callers then leave
  // their field alone.
  m.sprung = 0;
  return k == 0 ? std::string() : ohne_blanks(eintrag(k));
}

// The keys run macros 11 and 12, so a module that uses this function needs its file selection and
// file history under those two numbers.
void dateitasten(Modul& m) {
  taste(m, 2, 11, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 7, 12, "@g_histd.ico,Auswahl Dateien (Historie)");
  __anzeig_icons(0);
}

namespace {

/* A file name chosen into the field, shown, the cursor's field refreshed. */
void datei_einsetzen(STRING feld, int feldnr, const std::string& name) {
  setzen(feld, breit(name, 8));
  anzeigen(feldnr);
  __puff3(0, e_curu->p);
}

}  // namespace

void datei_aus_liste(STRING feld, int feldnr) {
  // A result other than 1 leaves the field unchanged. After a choice the name is fetched from the
  // field variables of the selection list, not from a return value.
  if (dateien_auswahl(1, 4, 8, t(feld)) != 1) return;
  datei_einsetzen(feld, feldnr, t(feldvariablen(1)[1]));
}

void datei_aus_historie(Modul& m, STRING feld, int feldnr, int loeschmacro) {
  const std::string d =
      historie_waehlen(m, datei_historie, "Dateien (Historie)", "Keine Historie-Dateien vorhanden", loeschmacro);
  if (!d.empty()) datei_einsetzen(feld, feldnr, d);
}

namespace {

/* The macro history (state lines 7..26). */
std::string& macro_historie(int i) { return zustand(static_cast<zst::Zeile>(zst::letzte_macros + i - 1)); }

/* ------------------------------------------------------------ mask 1: the master-data dialog */

void m10_vor_datei(Modul& m) {
  dateitasten(m);
  freigeben(m, kFAnfang, angekreuzt(v.auswahl));
}

void m11_dateiauswahl(Modul&) { datei_aus_liste(v.datei, kFDatei); }
void m12_dateihistorie(Modul& m) { datei_aus_historie(m, v.datei, kFDatei, 0); }

void m13_nach_datei(Modul& m) {
  // An empty name may be left without a message, because OK accepts it and then removes the stored
  // master-file record. A name that is present is put into capitals first and enters the history
  // only after it has passed the check.
  if (t(v.datei).empty()) return;
  setzen(v.datei, breit(gross(t(v.datei)), 8));
  if (!datei_pruefen(m, v.datei, kFDatei)) return;
  datei_vorn(t(v.datei));
}

void m14_vor_erstes(Modul& m) {
  taste_aus(m, 2);
  taste_aus(m, 7);
  __anzeig_icons(0);
}

/* After a radio button: kind 1 clears and disables the switches. */
void m15_art(Modul& m) {
  const bool modus = t(v.art) == "1";
  // Kind "1" uses none of the switches, so they are cleared as well as disabled; otherwise ticks
  // from an earlier kind would be read into the choice by wahl_lesen().
  if (modus) {
    for (STRING s : {v.auswahl, v.anfang, v.neu, v.danach, v.abfrage, v.hinweis}) setzen(s, haken(false));
    for (int f = kFAuswahl; f <= kFHinweis; ++f) anzeigen(f);
  }
  for (int f : {kFAuswahl, kFNeu, kFDanach, kFAbfrage, kFHinweis}) freigeben(m, f, !modus);
  // This switch depends on two things, the kind and the tick at v.auswahl, and is therefore left
  // out of the loop above. m16_auswahl repeats the second half when the tick changes.
  freigeben(m, kFAnfang, !modus && angekreuzt(v.auswahl));
}

void m16_auswahl(Modul& m) { freigeben(m, kFAnfang, angekreuzt(v.auswahl)); }

// Turns the field contents into the form the generator takes, with ticks as "J" or "N". Both OK
// and cancel call it, so even a cancelled dialog leaves its entries for the next opening.
void wahl_lesen() {
  Stammdatenwahl& w = g.wahl;
  w.datei = t(v.datei);
  w.erstes_feld = static_cast<int>(v.erstes);
  w.art = t(v.art);
  w.auswahl = jn(v.auswahl);
  w.auswahl_anfang = jn(v.anfang);
  w.loeschen_neu = jn(v.neu);
  w.loeschen_danach = jn(v.danach);
  w.abfrage_loeschen = jn(v.abfrage);
  w.hinweis_geloescht = jn(v.hinweis);
}

// The counterpart of wahl_lesen(), except for the first field number: stammdaten() sets that to 1
// at each opening and does not carry it over.
void wahl_zeigen() {
  const Stammdatenwahl& w = g.wahl;
  setzen(v.datei, breit(w.datei, 8));
  setzen(v.art, w.art);
  setzen(v.auswahl, haken(w.auswahl == "J"));
  setzen(v.anfang, haken(w.auswahl_anfang == "J"));
  setzen(v.neu, haken(w.loeschen_neu == "J"));
  setzen(v.danach, haken(w.loeschen_danach == "J"));
  setzen(v.abfrage, haken(w.abfrage_loeschen == "J"));
  setzen(v.hinweis, haken(w.hinweis_geloescht == "J"));
}

// Declared early because unterdialoge() needs it, while its body stands with masks 3 and 4.
void listen_vorbereiten(bool unter);
void m17_ok(Modul& m);

void m18_abbrechen(Modul& m) {
  wahl_lesen();
  ende(m);
}

void m19_gezeigt(Modul& m) { m15_art(m); }

/* The "SV" record of the mask: the record's image and whether it exists. */
bool sv_lesen(int maske, std::string* satz) {
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, maske, "SV", 0, 0, satz, &da);
  return da;
}

// Looks only at the rows from erste_zeile to letzte_zeile. One character other than a blank makes
// the mask count as filled, and a range without rows counts as empty.
bool maske_leer(const Maskenzustand& z) {
  for (int r = z.erste_zeile; r <= z.letzte_zeile; ++r) {
    if (z.maskenzeile[r].find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

/* The sub-dialogs of the generation that kind and selection ask for: false
** when one was cancelled. */
bool unterdialoge(Modul& m, const Stammdatenwahl& w) {
  // Kind "3" with the selection switched on runs three dialogs in turn: masks 2, 3 and 4. Kind "2"
  // opens at most mask 4, and kind "1" opens none and returns true at once.
  if (w.art == "3") {
    g.abbruch = 1;
    setzen(v.stamm, breit(w.datei, 8));
    setzen(v.unter, breit(w.unterdatei, 8));
    setzen(v.titelleiste, haken(w.titelleiste == "J"));
    setzen(v.ueberschrift, breit(w.fenster_ueberschrift, 36));
    v.positionen = static_cast<double>(w.positionen);
    dialog(m, kZweistufig);
    if (g.abbruch == 1) return false;
    // The OK of mask 2 has just set the flag to 0, so it must be raised again before mask 3;
    // otherwise a cancel by closing the window could pass for an OK.
    g.abbruch = 1;
    // Must follow mask 2, because the list is built from the subordinate file that m26_ok2 stored
    // in the choice.
    listen_vorbereiten(true);
    dialog(m, kUnterfelder);
    if (g.abbruch == 1) return false;
  }
  if (w.art != "1" && w.auswahl == "J") {
    g.abbruch = 1;
    listen_vorbereiten(false);
    dialog(m, kAuswahlfelder);
    if (g.abbruch == 1) return false;
  }
  return true;
}

/* OK of the master-data dialog. What it changes in the program description
** (the mask's "SV" record, the "MM" record of a generated program) is
** stored in one save on every way out, after the generated macros (one
** unit of the macro library): a program ended in the middle leaves the
** records and the macros each as before or as after the command. */
void m17_ok(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  // OK can be given while the cursor is still in the file field, so the two file keys are taken
  // off the key bar here too.
  m14_vor_erstes(m);
  setzen(v.datei, breit(gross(t(v.datei)), 8));
  if (!t(v.datei).empty()) {
    if (!datei_pruefen(m, v.datei, kFDatei)) return;
    datei_vorn(t(v.datei));
  }
  wahl_lesen();
  Stammdatenwahl& w = g.wahl;
  z.stammdaten_datei = w.datei;
  // Collects the record changes; nothing is written until aenderungen_speichern(). The Ziel points
  // to this same object, so what the generator adds goes out in the same save.
  Aenderungen a;
  Ziel ziel;
  ziel.programm = programmname();
  ziel.beschreibung = zdesc::kZOLMPRGM;
  ziel.einheit = &a;
  std::string satz;
  const bool da = sv_lesen(z.maskennr, &satz);
  // Only kind "1" with a file name keeps an "SV" record. In the other cases an existing record is
  // marked for deletion, which is how an emptied file name or a change to kind "2" or "3" removes
  // it.
  if (w.art == "1" && !w.datei.empty()) {
    satz = zdesc::prog_record(z.maskennr, "SV", 0, 0);
    zdesc::prog_set_data(satz, w.datei);
    satz_vormerken(a, satz);
  } else if (da) {
    loeschen_vormerken(a, zdesc::prog_key(z.maskennr, "SV"));
  }
  if (w.datei.empty()) {
    aenderungen_speichern(a, ziel);
    ende(m);
    return;
  }
  g.leer = maske_leer(z);
  // Kind "1" may go on with a filled mask: the record is then saved further down and no fields are
  // generated. Kinds "2" and "3" stop here, with the record change already saved.
  if (w.art != "1" && !g.leer) {
    aenderungen_speichern(a, ziel);
    meldung(1, w.art == "2"
                   ? "Die Stammdatenmaske kann nur erzeugt werden,;wenn die Maske vollkommen leer ist."
                   : "Die zweistufige Dateiverwaltung kann nur erzeugt;werden, wenn die Maske vollkommen leer ist.");
    feld_bleibt(m);
    return;
  }
  // A cancelled sub-dialog saves the pending record change and returns without ende(), so the
  // master-data dialog stays open with its entries.
  if (!unterdialoge(m, w)) {
    aenderungen_speichern(a, ziel);
    return;
  }
  if (g.leer) {
    // Kind "1" generates no macros that need the library, so it is not opened and its pointer
    // stays null.
    ziel.macros = w.art == "1" ? nullptr : bibliothek();
    /* fields that name macros which were not stored are taken off the
    ** mask again: a refused unit changes nothing */
    const Maskenzustand vorher = z;
    const Ergebnis e = stammdaten_erzeugen(z, w, ziel);
    // A text that is not empty means the save was refused. The mask is then put back to the copy
    // taken before generating, because its new fields would name macros that do not exist.
    if (!aenderungen_speichern(a, ziel).empty()) z = vorher;
    // The library may be closed only after the save, which receives the open library through ziel.
    bibliothek_schliessen();
    if (e.zuwenig_zeilen) {
      /* a notice with OK, like the one of a mask that is not empty */
      meldung(1, e.meldung);
      feld_bleibt(m);
      return;
    }
  } else {
    aenderungen_speichern(a, ziel);
  }
  // For kinds "2" and "3" the file name was needed only while generating, so the mask state
  // forgets it; with kind "1" it stays there as the mask's master file.
  if (w.art != "1") z.stammdaten_datei.clear();
  ende(m);
}

/* The opening of the master-data dialog (code 13). */
void stammdaten(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  g.hilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";
  vorgaben_setzen(g.wahl, grafische_bearbeitung(z));
  std::string rp;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, z.maskennr, "RP", 0, 0, &rp, &da);
  if (da) {
    fehler(OEM("Report-Modus muß zuerst zurückgesetzt werden."));
    // The subfunction is reset so that the request does not remain set in the mask state after it
    // was turned down.
    z.unterfunktion = 0;
    return;
  }
  // The kind offered depends on the stored record. If the mask has an "SV" record, the dialog
  // opens with "1"; if not, it opens with the last kind used, or with "2" on the first call. The
  // last kind is saved in art first because "1" is assigned before the test.
  if (g.wahl.art.empty()) g.wahl.art = "2";
  const std::string art = g.wahl.art;
  g.wahl.art = "1";
  std::string sv;
  if (!sv_lesen(z.maskennr, &sv)) g.wahl.art = art;
  g.leer = maske_leer(z);
  g.wahl.erstes_feld = 1;
  v.erstes = 1;
  // The dialog displays the field variables, not the choice, so they have to be filled before it
  // opens.
  wahl_zeigen();
  dialog(m, kStamm);
}

/* ------------------------------------------------------------ mask 2: two-level maintenance */

void m20_vor_unter(Modul& m) {
  taste(m, 2, 21, "@g_auswd.ico,Auswahl Dateien");
  __anzeig_icons(0);
}

void m21_unterauswahl(Modul&) {
  if (dateien_auswahl(1, 4, 8, t(v.unter)) != 1) return;
  setzen(v.unter, breit(t(feldvariablen(1)[1]), 8));
  anzeigen(2);
}

/* The subordinate file's checks: false with the message shown. */
bool unter_pruefen(Modul& m) {
  // An empty name sends the cursor back to the field without a message. For the others the steps
  // go from cheap to costly: the form of the name, its description, and then its key compared with
  // that of the master file.
  setzen(v.unter, breit(gross(t(v.unter)), 8));
  if (t(v.unter).empty()) {
    springen(m, 2);
    return false;
  }
  if (!datei_pruefen(m, v.unter, 2)) return false;
  zdesc::FileDescription s, u;
  zdesc::read_description(zdesc::kZOLMDLIB, g.wahl.datei, &s);
  zdesc::read_description(zdesc::kZOLMDLIB, t(v.unter), &u);
  // The comparison gets the file names along with the descriptions, so they are entered here for
  // both.
  s.file = g.wahl.datei;
  u.file = t(v.unter);
  // Besides the check, this call fills lfdnr_laenge in the choice. positionen_ok() uses that
  // length, so its result fits the current file only after this function has run.
  const std::string fehlertext = schluesselaufbau_pruefen(s, u, &g.wahl.lfdnr_laenge);
  if (!fehlertext.empty()) {
    if (fehlertext.find('|') != std::string::npos) {
      meldung(1, fehlertext);
    } else {
      fehler(fehlertext);
    }
    springen(m, 2);
    return false;
  }
  return true;
}

void m22_nach_unter(Modul& m) {
  taste_aus(m, 2);
  // The result is not needed, because a failed check has already set the jump back to the field.
  unter_pruefen(m);
}

void m23_titelleiste(Modul&) {
  if (angekreuzt(v.titelleiste)) return;
  setzen(v.ueberschrift, "");
  anzeigen(4);
}

void m24_vor_ueberschrift(Modul& m) {
  taste_aus(m, 2);
  if (angekreuzt(v.titelleiste)) return;
  setzen(v.ueberschrift, "");
  anzeigen(4);
  // Without a title bar there is no heading to enter, so the cursor passes over the field.
  // m47_vor_bis does the same for the last scroll line when the first one is 0.
  m.nextfld = 1;
}

bool positionen_ok(Modul& m) {
  const std::string fehlertext = positionen_pruefen(static_cast<long>(v.positionen), g.wahl.lfdnr_laenge);
  if (fehlertext.empty()) return true;
  if (fehlertext.find('|') != std::string::npos) {
    meldung(1, fehlertext);
  } else {
    fehler(fehlertext);
  }
  springen(m, 5);
  return false;
}

void m25_nach_positionen(Modul& m) { positionen_ok(m); }

void m26_ok2(Modul& m) {
  // The order matters: the file check supplies the length that the check of the number of
  // positions works with, and a failed file check skips the second one, so that its jump target is
  // not replaced.
  if (!unter_pruefen(m) || !positionen_ok(m)) return;
  Stammdatenwahl& w = g.wahl;
  w.unterdatei = t(v.unter);
  w.titelleiste = jn(v.titelleiste);
  // The heading is taken only together with the title bar; without one an empty text is stored,
  // whatever the field still holds. Leading blanks are kept as entered.
  w.fenster_ueberschrift = w.titelleiste == "J" ? ohne_blanks_hinten(text(v.ueberschrift)) : "";
  w.positionen = static_cast<long>(v.positionen);
  g.abbruch = 0;
  ende(m);
}

void m27_abbrechen2(Modul& m) {
  g.abbruch = 1;
  ende(m);
}

/* ------------------------------------------------------------ masks 3 and 4: the field lists */

/* The lists of the open dialog as vectors. */
std::vector<std::string> liste(int i) { return liste_teilen(text(v.eintraege[i])); }
// Replaces items and selection of one list, first in the variables and then, if the mask is built,
// on the screen. The move handlers call it once for each list they changed.
void liste_setzen(Modul& m, int i, const std::vector<std::string>& eintraege, const std::string& gewaehlt) {
  setzen(v.eintraege[i], liste_verbinden(eintraege));
  setzen(v.liste[i], gewaehlt);
  if (m.feldatt) {
    // In both masks two fields stand before the lists, which makes the lists fields 3, 4 and 5. A
    // field added in front of them in tabellen() would make this sum wrong.
    const int feld = 3 + i;
    /* the items may have moved to new memory: the field's list reference,
    ** which the mask took when it was built, follows them */
    __feld_bezug(m.feldatt, feld, v.eintraege[i]->p);
    __gr_listbox_add(2, m.mnr, m.mnr, feld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf, __konst(""));
    for (const std::string& e : eintraege) {
      Zwischenwerte z;
      __gr_listbox_add(1, m.mnr, m.mnr, feld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf,
                       zolm::make_temporary(e.data(), static_cast<int>(e.size())));
    }
    // The selection is set again after the list was refilled, so that anzeigen() shows the
    // intended entry even if the filling changed the variable.
    setzen(v.liste[i], gewaehlt);
    anzeigen(feld);
  }
}

void listen_vorbereiten(bool unter) {
  g.unterdialog = unter;
  const std::string datei = unter ? g.wahl.unterdatei : g.wahl.datei;
  // Mask 4 starts with key 0 each time; mask 3 has no key field.
  if (!unter) v.schluessel = 0;
  std::vector<std::string> felder;
  zdesc::FileDescription d;
  const zdesc::Status st = zdesc::read_description(zdesc::kZOLMDLIB, datei, &d);
  // A missing description is not reported here and simply gives an empty list, while a read error
  // is shown with its two status numbers.
  if (!st.ok() && !st.missing()) {
    fehler("Fehler" + std::string(" ") + std::to_string(st.a) + " " + std::to_string(st.b) +
           " beim Lesen der Dateifelder");
  }
  std::vector<int> aus;
  if (unter) {
    if (d.keys.empty()) {
      fehler("Datei-Beschreibung " + datei + " ist fehlerhaft.");
    } else {
      // Finds the last used part of the first key; the parts before it are left out of the list
      // and the last one stays selectable. With parts 1, 2, 0, ... letzte is 1, so field 1 is left
      // out and field 2 is offered.
      int letzte = -1;
      for (int i = 0; i < 9; ++i) {
        if (d.keys[0].parts[i] != 0) letzte = i;
      }
      for (int i = 0; i < letzte; ++i) aus.push_back(d.keys[0].parts[i]);
    }
    if (d.keys.empty()) d.fields.clear();
  }
  for (const zdesc::FieldDesc& f : d.fields) {
    if (std::find(aus.begin(), aus.end(), f.sequence) != aus.end()) continue;
    felder.push_back(ohne_blanks_hinten(f.name));
  }
  setzen(v.eintraege[0], liste_verbinden(felder));
  setzen(v.liste[0], felder.empty() ? "" : felder[0]);
  // The chosen fields and headings start empty at each opening, so an earlier selection is not
  // brought back.
  for (int i : {1, 2}) {
    setzen(v.eintraege[i], "");
    setzen(v.liste[i], "");
  }
  setzen(v.stamm, breit(g.wahl.datei, 8));
  setzen(v.unter, breit(g.wahl.unterdatei, 8));
}

/* The selection after entry p of a list was removed. */
std::string nachfolger(const std::vector<std::string>& l, size_t p) {
  // After the removal, index p points to what was the next entry. Taking B (p = 1) out of A, B, C
  // selects C; taking out C (p = 2) selects B, now the last. An emptied list gives an empty
  // selection.
  if (l.empty()) return {};
  return p < l.size() ? l[p] : l.back();
}

/* Whether the list's notification is a double click (2) or Enter (4); the
** notification is taken, so that leaving the list later does not act on
** it again. */
bool listenereignis() {
  const bool ja = e_listbox_change == 2 || e_listbox_change == 4;
  e_listbox_change = 0;
  return ja;
}

void m39_vor_liste(Modul& m) {
  taste_aus(m, 2);
  __anzeig_icons(0);
}

void m33_liste3(Modul& m) {
  const std::string f = t(v.liste[0]);
  // listenereignis() stands first so that the notification is taken even when nothing is selected.
  // Swapping the two tests would leave it pending for a later call.
  if (!listenereignis() || f.empty()) return;
  std::vector<std::string> l3 = liste(0), l4 = liste(1), l5 = liste(2);
  const auto p = std::find(l3.begin(), l3.end(), f);
  if (p == l3.end()) return;
  const size_t i = static_cast<size_t>(p - l3.begin());
  l3.erase(p);
  l4.push_back(f);
  // Field and heading are both added at the end, which keeps lists 1 and 2 in step.
  l5.push_back(feld_ueberschrift(f));
  liste_setzen(m, 0, l3, nachfolger(l3, i));
  liste_setzen(m, 1, l4, f);
  liste_setzen(m, 2, l5, l5.back());
}

void m34_liste4(Modul& m) {
  const std::string f = t(v.liste[1]);
  if (!listenereignis() || f.empty()) return;
  std::vector<std::string> l3 = liste(0), l4 = liste(1), l5 = liste(2);
  const auto p = std::find(l4.begin(), l4.end(), f);
  if (p == l4.end()) return;
  const size_t i = static_cast<size_t>(p - l4.begin());
  l4.erase(p);
  // The field returns to the end of the first list, not to its former place. Its heading goes with
  // it, so a changed text is lost, and choosing the field again fetches the heading anew.
  l3.push_back(f);
  if (i < l5.size()) l5.erase(l5.begin() + static_cast<long>(i));
  liste_setzen(m, 0, l3, f);
  liste_setzen(m, 1, l4, nachfolger(l4, i));
  liste_setzen(m, 2, l5, nachfolger(l5, i));
}

void m35_liste5(Modul& m) {
  const std::string h = t(v.liste[2]);
  if (!listenereignis() || h.empty()) return;
  g.alte_ueberschrift = h;
  setzen(v.neue_ueberschrift, breit(h, 30));
  g.abbruch = 1;
  const int abbruch = g.abbruch;
  dialog(m, kUeberschrift);
  const bool ok = g.abbruch == 0;
  // Mask 5 reports through the same flag as the dialog around it. Putting it back to 1 keeps an OK
  // for the heading from looking like an OK of mask 3 or 4.
  g.abbruch = abbruch;
  const std::string neu = ohne_blanks_hinten(text(v.neue_ueberschrift));
  if (!ok || neu == h) return;
  std::vector<std::string> l5 = liste(2);
  for (std::string& e : l5) {
    if (e == h) {
      e = neu;
      break;
    }
  }
  liste_setzen(m, 2, l5, neu);
}

// Moves the remaining fields in their present order behind those already chosen. The selections of
// the two target lists stay as they were, and with nothing left to move their contents do not
// change.
void m36_alle(Modul& m) {
  std::vector<std::string> l3 = liste(0), l4 = liste(1), l5 = liste(2);
  for (const std::string& f : l3) {
    l4.push_back(f);
    l5.push_back(feld_ueberschrift(f));
  }
  liste_setzen(m, 0, {}, "");
  liste_setzen(m, 1, l4, t(v.liste[1]));
  liste_setzen(m, 2, l5, t(v.liste[2]));
}

bool schluessel_da(int n) {
  zdesc::FileDescription d;
  zdesc::read_description(zdesc::kZOLMDLIB, g.wahl.datei, &d);
  // Key numbers count from 0: a file with two keys accepts 0 and 1 and rejects 2. If the
  // description has no keys, no number passes.
  return n >= 0 && n < static_cast<int>(d.keys.size());
}

void m30_vor_schluessel(Modul& m) {
  taste(m, 2, 31, OEM("@g_auswky.ico,Auswahl Schlüssel"));
  __anzeig_icons(0);
  __mess(const_cast<char*>(OEM("F2 = Auswahl Schlüssel")));
}

void m31_schluesselauswahl(Modul&) {
  const int n = schluessel_auswahl(3, 4, g.wahl.datei);
  if (n < 0) return;
  v.schluessel = n;
  anzeigen(1);
  __puff3(0, e_curu->p);
}

// First clears the hint that m30_vor_schluessel put on the message line, whether or not the number
// turns out to be valid.
void m32_nach_schluessel(Modul& m) {
  __mess(const_cast<char*>(""));
  if (schluessel_da(static_cast<int>(v.schluessel))) return;
  fehler(OEM("Schlüssel nicht vorhanden"));
  springen(m, 1);
}

void m37_ok_felder(Modul& m) {
  const std::vector<std::string> l4 = liste(1), l5 = liste(2);
  if (l4.empty()) {
    fehler(OEM("Es wurden keine Felder ausgewählt"));
    feld_bleibt(m);
    return;
  }
  Stammdatenwahl& w = g.wahl;
  // Masks 3 and 4 share this handler, and the flag set by listen_vorbereiten() decides which part
  // of the choice receives the lists.
  if (g.unterdialog) {
    w.unterfelder = liste_verbinden(l4);
    w.unterueberschriften = liste_verbinden(l5);
  } else {
    // The key is tested again before anything is stored, so a wrong number leaves the earlier
    // selection in the choice untouched.
    if (!schluessel_da(static_cast<int>(v.schluessel))) {
      fehler(OEM("Schlüssel nicht vorhanden"));
      springen(m, 1);
      return;
    }
    w.auswahl_schluessel = static_cast<int>(v.schluessel);
    w.auswahl_felder = liste_verbinden(l4);
    w.auswahl_ueberschriften = liste_verbinden(l5);
  }
  g.abbruch = 0;
  ende(m);
}

void m38_abbrechen_felder(Modul& m) {
  g.abbruch = 1;
  ende(m);
}

/* Mask 3 and 4 shown: the arrow between the first two lists. */
void m29_felder_gezeigt(Modul&) {
  __color2(0, 7);
  // Column 26 lies in the gap between the lists: the first covers columns 2 to 24 and the second
  // starts at 29.
  __print_at(10, 26, "\x1d");
  __color2(-1, -1);
}

/* ------------------------------------------------------------ mask 5: a heading */

void m40_ok_ueberschrift(Modul& m) {
  g.abbruch = 0;
  ende(m);
}
void m41_abbrechen_ueberschrift(Modul& m) {
  g.abbruch = 1;
  ende(m);
}

/* ------------------------------------------------------------ mask 6: the menu macro */

/* The notice while a menu macro is written. */
void menue_hinweis(const std::string* text) {
  // The generator calls this with a text to open the notice and with null to close it. A call with
  // null closes one window, so it has to follow a call with a text.
  if (text) {
    meldung(0, *text);
  } else {
    __wclose(1);
  }
}

void menue_bauen(Modul& m, bool leiste) {
  Ziel ziel;
  ziel.programm = programmname();
  ziel.beschreibung = zdesc::kZOLMPRGM;
  ziel.macros = bibliothek();
  const std::string fehlertext = menue_erzeugen(leiste, ziel, zmask::masken_zustand(), menue_hinweis);
  // The library is closed before messages are shown, so it is not held open while the user reads
  // them.
  bibliothek_schliessen();
  // The generator's answer is told apart by its first word: a text starting with "Zuviele" keeps
  // the menu dialog open, while other errors are shown and end it. Changing that wording in the
  // generator changes this behaviour.
  if (fehlertext.rfind("Zuviele", 0) == 0) {
    meldung(1, fehlertext);
    feld_bleibt(m);
    return;
  }
  if (!fehlertext.empty()) fehler(fehlertext);
  ende(m);
}

void m42_saa(Modul& m) { menue_bauen(m, true); }
void m43_text(Modul& m) { menue_bauen(m, false); }

void m44_abbrechen_menue(Modul& m) { ende(m); }

void menue(Modul& m) {
  g.hilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";
  if (meldung(2, "Menue-Macro erzeugen ? ") == "N") return;
  dialog(m, kMenue);
}

/* ------------------------------------------------------------ mask 7: scroll area and field order */

Rollmaske rollmaske() {
  const Maskenzustand& z = zmask::masken_zustand();
  Rollmaske r;
  r.zeilen = z.zeilenzahl;
  // The row count of the window applies only to a window mask; 0 tells the line checks that there
  // is none. rollbereich() has to set g.fensterzeilen before these checks run.
  r.fensterzeilen = z.fenstermaske == "J" ? g.fensterzeilen : 0;
  r.zeile = z.maskenzeile;
  return r;
}

void m45_vor_standard(Modul& m) {
  tasten_einrichten(m);
  taste(m, 12, 49, "@g_save.ico,Speichern");
  __anzeig_icons(0);
}

bool von_ok(Modul& m) {
  const std::string f = von_zeile_pruefen(rollmaske(), static_cast<int>(v.von));
  if (f.empty()) return true;
  fehler(f);
  springen(m, 2);
  return false;
}

void m46_nach_von(Modul& m) { von_ok(m); }

void m47_vor_bis(Modul& m) {
  // A first line of 0 stands for no scroll area, so the last line is set to 0 as well and its
  // field is passed over.
  if (static_cast<int>(v.von) != 0) return;
  v.bis = 0;
  anzeigen(3);
  m.nextfld = 1;
}

bool bis_ok(Modul& m) {
  const std::string f = bis_zeile_pruefen(rollmaske(), static_cast<int>(v.von), static_cast<int>(v.bis));
  if (f.empty()) return true;
  fehler(f);
  springen(m, 3);
  return false;
}

void m48_nach_bis(Modul& m) { bis_ok(m); }

void m49_ok_roll(Modul& m) {
  // OK repeats the checks because it can be reached by button or by key 12 from a field whose own
  // check has not run. The last line is tested only when there is a scroll area.
  if (!von_ok(m)) return;
  if (static_cast<int>(v.von) != 0) {
    if (!bis_ok(m)) return;
  } else {
    v.bis = 0;
  }
  Maskenzustand& z = zmask::masken_zustand();
  z.auto_reihenfolge = jn(v.standard);
  z.roll_erste = static_cast<int>(v.von);
  z.roll_letzte = static_cast<int>(v.bis);
  // Set after both checks have passed and the new values are in place. Cancelling leaves it and
  // the values alone, so the mask state then keeps its former scroll area.
  z.roll_bestaetigt = 1;
  ende(m);
}

void m50_abbrechen_roll(Modul& m) { ende(m); }

void rollbereich(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  g.hilfeseite = "KAP_2B\\005_Festlegung_von_Reihenfolge_und_rollbereich.html";
  std::string ue;
  bool da = false;
  zdesc::prog_read(zdesc::kZOLMPRGM, z.maskennr, "UE", 0, 0, &ue, &da);
  // atoi gives 0 for a blank row count, which is the same value rollmaske() uses for a mask
  // without a window.
  g.fensterzeilen = std::atoi(zdesc::ue_parse(ue).rows.c_str());
  // Everything except "N" or "n" ticks the standard order, so a mask whose setting is still empty
  // opens with the tick.
  setzen(v.standard, haken(gross(z.auto_reihenfolge) != "N"));
  v.von = z.roll_erste;
  v.bis = z.roll_letzte;
  wy = 0;
  wx = 0;
  maske_rufen(m, kRoll);
}

/* ------------------------------------------------------------ mask 8: the processing macro */

void m51_vor_macro(Modul& m) {
  tasten_einrichten(m);
  taste(m, 2, 52, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 53, "@g_histm.ico,Auswahl Macros (Historie)");
  taste(m, 10, 54, "@g_edit.ico,Editieren Macro");
  taste(m, 12, 55, "@g_save.ico,Speichern");
  __anzeig_icons(0);
}

void macro_genommen(const std::string& name) {
  setzen(v.macro, breit(name, 32));
  anzeigen(1);
  __puff3(0, e_curu->p);
}

void m52_macroauswahl(Modul&) {
  if (macros_auswahl(t(v.macro)) != 1) return;
  macro_genommen(t(feldvariablen(2)[1]));
}

void m53_macrohistorie(Modul& m) {
  const std::string name =
      historie_waehlen(m, macro_historie, "Macros (Historie)", "Keine Historie-Macros vorhanden", 0);
  if (!name.empty()) macro_genommen(name);
}

/* The name check of the macro library: false after the message, with the
** input kept in the field and its cursor on the bad character. */
bool macroname_ok(Modul& m) {
  // Only trailing blanks are removed, so the reported place counts from the start of the field and
  // needs no correction for leading blanks, unlike in datei_pruefen(). Places count from 1 and the
  // cursor from 0: a fault at 3 puts it at 2.
  const std::string name = ohne_blanks_hinten(text(v.macro));
  const int fehlstelle = zdesc::macro_name_fault(name);
  if (fehlstelle == 0) return true;
  fehler(OEM("Unzulässiges Zeichen in Macroname"));
  zolm::eintritt_bei(fehlstelle - 1);
  feld_bleibt(m);
  return false;
}

void m54_editieren(Modul& m) {
  setzen(v.macro, breit(gross(text(v.macro)), 32));
  if (t(v.macro).empty() || !macroname_ok(m)) return;
  // The editor is started by name without arguments, so the macro is passed through the shell
  // state and the mask state, both of which must be set before the call.
  zustand(zst::macro) = breit(t(v.macro), 32);
  zmask::masken_zustand().akt_macroname = t(v.macro);
  // A true result means leaving at once. Otherwise the editor has come back, and the window title
  // and this mask's keys are set up again.
  if (programm_rufen(m, "progfull")) return;
  const std::string titel = werkbank().titel + " Verwalten Programm-Beschreibungen";
  __gr_header(const_cast<char*>(titel.c_str()));
  m51_vor_macro(m);
}

void m55_macro_ok(Modul& m) {
  setzen(v.macro, breit(gross(text(v.macro)), 32));
  // This mask has no OK button: the macro runs after its single field or by key 12. An empty name
  // is answered with the bell and keeps the cursor in the field, so an existing entry cannot be
  // cleared this way.
  if (t(v.macro).empty()) {
    __bell();
    feld_bleibt(m);
    return;
  }
  if (!macroname_ok(m)) return;
  Maskenzustand& z = zmask::masken_zustand();
  z.maskenmacro = breit(t(v.macro), 32);
  z.macro_geaendert = 1;
  ende(m);
}

void maskenmacro(Modul& m) {
  g.hilfeseite.clear();
  setzen(v.macro, breit(zmask::masken_zustand().maskenmacro, 32));
  wy = 0;
  wx = 0;
  maske_rufen(m, kMacroname);
}

/* ------------------------------------------------------------ start */

void m1_start(Modul& m) {
  Maskenzustand& z = zmask::masken_zustand();
  tasten_einrichten(m);
  ereignis_binden(m, 139, 2);
  if (ohne_blanks(g.wahl.titelleiste).empty()) g.wahl.titelleiste = "N";
  // The caller selects the dialog through the subfunction. Each one runs to its end inside this
  // macro, so the events released below stay bound while it is open; an unlisted code just ends
  // the program.
  switch (z.unterfunktion) {
    case 12:
      menue(m);
      break;
    case 13:
      stammdaten(m);
      break;
    case 15:
      rollbereich(m);
      break;
    case 25:
      maskenmacro(m);
      break;
    default:
      break;
  }
  ereignis_loesen(139);
  ereignis_loesen(188);
  ende(m);
}

/* ------------------------------------------------------------ the masks */

}  // namespace

/* A field descriptor: row, column, length, kind, display attribute, case,
** value letter (radio buttons), macros before and after, data type and
** picture. */
std::string desk(int zeile, int spalte, int laenge, char art, char attr, char fall, char wert, int vor, int nach,
                 char typ, const std::string& bild) {
  // Builds the fixed-position text that describes a field. For row 2, column 36, length 8, type
  // 'A', kind 'H', attribute 'D' and case 'G' it starts "023600800 NHDJIGJ". The column appears
  // twice, in two digits near the start and in three at the end, so a column above 99 keeps its
  // full value there.
  char d[96];
  std::snprintf(d, sizeof d, "%02d%02d%03d00%cN%c%cJI%cJ%c          N%03d%03d%c00              %03d",
                zeile, spalte % 100, laenge, typ == 'N' ? 'N' : ' ', art, attr, fall, wert ? wert : ' ', vor, nach,
                typ, spalte);
  return std::string(d) + bild;
}
std::string kasten(int zeile, int spalte, int vor, int nach) {
  return desk(zeile, spalte, 1, 'C', 'M', 'A', 0, vor, nach, 'A', "&");
}
std::string radio(int zeile, int spalte, char wert, int nach) {
  return desk(zeile, spalte, 1, 'R', 'M', 'A', wert, 0, nach, 'A', "&");
}
std::string knopf(int zeile, int spalte, int laenge, char art, int nach) {
  return desk(zeile, spalte, laenge, art, 'D', 'A', 0, 0, nach, 'A', std::string(static_cast<size_t>(laenge), '&'));
}
std::string hilfsfeld(int zeile, int spalte, int laenge, char fall, int vor, int nach, bool aenderbar) {
  std::string d = desk(zeile, spalte, laenge, 'H', 'D', fall, 0, vor, nach, 'A', std::string(static_cast<size_t>(laenge), '&'));
  // Position 13, counted from 0, is the first letter of the fixed "JI" in desk(). The index
  // depends on the widths before it, so a change to that format has to be followed here.
  if (!aenderbar) d[13] = 'N';
  return d;
}
std::string zahlfeld(int zeile, int spalte, int laenge, int vor, int nach) {
  // The picture has one character for each place, so a length of 3 gives "$$#". The length must be
  // at least 1, because 0 would turn into a huge repeat count.
  return desk(zeile, spalte, laenge, 'H', 'D', 'A', 0, vor, nach, 'N',
              std::string(static_cast<size_t>(laenge - 1), '$') + "#");
}
std::string listenfeld(int zeile, int spalte, int laenge, int vor, int nach) {
  return desk(zeile, spalte, laenge, 'I', 'D', 'A', 0, vor, nach, 'A', std::string(static_cast<size_t>(laenge), '&'));
}

namespace {

const char* const kOk = "ZOLM_TYPE_01;1.5;;;J;J;L;A;";
const char* const kAbbrechen = "ZOLM_TYPE_02;1.5;;;J;J;L;A;";
const char* const kAndere = "ZOLM_TYPE_03;1.5;;;J;J;L;A;";
const char* const kRadio = ";1;;;J;J;L;A;";
const char* const kListe = "LN14N00000N";

struct Tabellen {
  // Owns the descriptor texts; the field entries hold only pointers into them, so the strings must
  // neither move nor change once they are entered.
  std::vector<std::string> d;
  std::vector<zshell::MaskenFeld> f[9];
  std::vector<zshell::MaskenText> t[9];
  std::vector<zshell::MaskenDef> masken;
};

Tabellen& tabellen() {
  static Tabellen s;
  // The mask list is filled last, so a filled list shows that the tables are complete and they are
  // built just once.
  if (!s.masken.empty()) return s;
  // Reserving space keeps the strings in place while their addresses are collected. The masks
  // below add 48 fields; with more than 64 the vector would grow and move them.
  s.d.reserve(64);
  auto feld = [&](int maske, const std::string& d, STRING* var, double* zahl, const char* steuerung, STRING* bezug,
                  const char* beschriftung) {
    s.d.push_back(d);
    s.f[maske].push_back(zshell::MaskenFeld{s.d.back().c_str(), var, zahl, steuerung, bezug, beschriftung});
  };
  /* 1 */
  feld(1, hilfsfeld(2, 36, 8, 'G', 10, 13), &v.datei, nullptr, nullptr, nullptr, nullptr);
  feld(1, zahlfeld(3, 36, 3, 14, 0), nullptr, &v.erstes, nullptr, nullptr, nullptr);
  // The three radio buttons share one variable, which receives the letter of the chosen one: "1",
  // "2" or "3". The rest of the module reads the kind from it.
  feld(1, radio(5, 3, '1', 15), &v.art, nullptr, kRadio, &v.titel[0], nullptr);
  feld(1, radio(6, 3, '2', 15), &v.art, nullptr, kRadio, &v.titel[1], nullptr);
  feld(1, radio(7, 3, '3', 15), &v.art, nullptr, kRadio, &v.titel[2], nullptr);
  feld(1, kasten(9, 3, 0, 16), &v.auswahl, nullptr, nullptr, &v.titel[3], nullptr);
  feld(1, kasten(10, 3, 0, 0), &v.anfang, nullptr, nullptr, &v.titel[4], nullptr);
  feld(1, kasten(11, 3, 0, 0), &v.neu, nullptr, nullptr, &v.titel[5], nullptr);
  feld(1, kasten(12, 3, 0, 0), &v.danach, nullptr, nullptr, &v.titel[6], nullptr);
  feld(1, kasten(13, 3, 0, 0), &v.abfrage, nullptr, nullptr, &v.titel[7], nullptr);
  feld(1, kasten(14, 3, 0, 0), &v.hinweis, nullptr, nullptr, &v.titel[8], nullptr);
  feld(1, knopf(16, 12, 15, 'P', 17), nullptr, nullptr, kOk, nullptr, "&OK");
  feld(1, knopf(16, 34, 15, 'B', 18), nullptr, nullptr, kAbbrechen, nullptr, "&Abbrechen");
  s.t[1] = {{2, 2, OEM("Stammdaten-Verwaltung für Datei")}, {3, 2, "Erzeugen Dateifelder ab Feldnr."}};
  /* 2 */
  feld(2, hilfsfeld(2, 26, 8, 'G', 0, 0, false), &v.stamm, nullptr, nullptr, nullptr, nullptr);
  feld(2, hilfsfeld(4, 26, 8, 'G', 20, 22), &v.unter, nullptr, nullptr, nullptr, nullptr);
  feld(2, kasten(6, 26, 0, 23), &v.titelleiste, nullptr, nullptr, &v.titelleiste_text, nullptr);
  feld(2, hilfsfeld(8, 22, 36, 'A', 24, 0), &v.ueberschrift, nullptr, nullptr, nullptr, nullptr);
  feld(2, zahlfeld(10, 26, 6, 0, 25), nullptr, &v.positionen, nullptr, nullptr, nullptr);
  feld(2, knopf(14, 12, 15, 'B', 26), nullptr, nullptr, kOk, nullptr, "&OK");
  feld(2, knopf(14, 34, 15, 'B', 27), nullptr, nullptr, kAbbrechen, nullptr, "&Abbrechen");
  s.t[2] = {{2, 2, "Stammdaten-Datei"}, {4, 2, "Untergeordnete Datei"}, {6, 2, "Window mit Titelleiste"},
            {8, 2, OEM("Window-Überschrift")}, {10, 2, "Anzahl Positionen"}};
  /* 3 and 4 */
  for (int mk : {3, 4}) {
    // The two masks differ in their first two fields and share the list variables and button
    // macros. Each has exactly two fields ahead of the lists, as liste_setzen() expects, and the
    // key number must be field 1 of mask 4 for the jumps there.
    if (mk == 3) {
      feld(3, hilfsfeld(2, 24, 8, 'G', 0, 0, false), &v.stamm, nullptr, nullptr, nullptr, nullptr);
      feld(3, hilfsfeld(3, 24, 8, 'G', 0, 0, false), &v.unter, nullptr, nullptr, nullptr, nullptr);
    } else {
      feld(4, zahlfeld(2, 24, 2, 30, 32), nullptr, &v.schluessel, nullptr, nullptr, nullptr);
      feld(4, hilfsfeld(3, 24, 8, 'G', 0, 0, false), &v.stamm, nullptr, nullptr, nullptr, nullptr);
    }
    feld(mk, listenfeld(6, 2, 23, 39, 33), &v.liste[0], nullptr, kListe, &v.eintraege[0], nullptr);
    feld(mk, listenfeld(6, 29, 23, 39, 34), &v.liste[1], nullptr, kListe, &v.eintraege[1], nullptr);
    feld(mk, listenfeld(6, 56, 22, 39, 35), &v.liste[2], nullptr, kListe, &v.eintraege[2], nullptr);
    feld(mk, knopf(19, 4, 15, 'B', 36), nullptr, nullptr, kAndere, nullptr, "Alle &Felder");
    feld(mk, knopf(19, 31, 15, 'B', 37), nullptr, nullptr, kOk, nullptr, "&OK");
    feld(mk, knopf(19, 58, 15, 'B', 38), nullptr, nullptr, kAbbrechen, nullptr, "&Abbrechen");
  }
  s.t[3] = {{2, 2, "Stammdaten-Datei"}, {3, 2, "Untergeordnete Datei"}, {5, 2, "Dateifelder unterg. Datei"},
            {5, 29, OEM("Anzeigen und ändern")}, {5, 56, OEM("Feldüberschriften")}};
  s.t[4] = {{2, 2, OEM("Schlüssel Nr.")}, {3, 2, "Stammdaten-Datei"}, {5, 2, "Dateifelder"},
            {5, 29, "Anzeigen in Auswahl"}, {5, 56, OEM("Feldüberschriften")}};
  /* 5 */
  feld(5, hilfsfeld(1, 2, 30, 'A', 0, 0), &v.neue_ueberschrift, nullptr, nullptr, nullptr, nullptr);
  feld(5, knopf(3, 2, 12, 'P', 40), nullptr, nullptr, kOk, nullptr, "&OK");
  feld(5, knopf(3, 18, 12, 'B', 41), nullptr, nullptr, kAbbrechen, nullptr, "&Abbrechen");
  /* 6 */
  feld(6, knopf(2, 5, 16, 'B', 42), nullptr, nullptr, "ZOLM_TYPE_03;1.5;;;J;;L;A;", nullptr, "&SAA - Menue");
  feld(6, knopf(4, 5, 16, 'B', 43), nullptr, nullptr, "ZOLM_TYPE_03;1.5;;;J;;L;A;", nullptr, "&ZOLM - Menue");
  feld(6, knopf(6, 5, 16, 'B', 44), nullptr, nullptr, "ZOLM_TYPE_02;1.5;;;J;;L;A;", nullptr, "&Abbrechen");
  /* 7 */
  feld(7, kasten(1, 26, 45, 0), &v.standard, nullptr, nullptr, &v.standard_text, nullptr);
  feld(7, zahlfeld(3, 26, 2, 0, 46), nullptr, &v.von, nullptr, nullptr, nullptr);
  feld(7, zahlfeld(4, 26, 2, 47, 48), nullptr, &v.bis, nullptr, nullptr, nullptr);
  feld(7, knopf(7, 2, 12, 'B', 49), nullptr, nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;", nullptr, "&OK");
  feld(7, knopf(7, 18, 12, 'B', 50), nullptr, nullptr, "ZOLM_TYPE_02;;;;J;J;L;A;", nullptr, "&Abbrechen");
  s.t[7] = {{1, 2, "Standard-Reihenfolge ?"}, {2, 2, "Rollbereich"}, {3, 4, "von Zeile"}, {4, 4, "bis Zeile"}};
  /* 8 */
  feld(8, hilfsfeld(2, 31, 32, 'G', 51, 55), &v.macro, nullptr, nullptr, nullptr, nullptr);
  s.t[8] = {{2, 2, OEM("Macro für Maskenverarbeitung")}};

  // Entry 0 is a filler so that the index equals the mask number. The last value is the macro run
  // once the mask is shown, for example 19, which sets the switches to match the kind.
  struct Fenster {
    int zeilen, spalten;
    const char* titel;
    int nach;
  } fenster[9] = {{0, 0, "", 0},
                  {17, 60, "Erzeugen Stammdaten-Maske", 19},
                  {16, 60, "Zweistufige Dateiverwaltung", 0},
                  {20, 78, OEM("Felder der untergeordneten Datei auswählen"), 29},
                  {20, 78, OEM("Stammdaten-Dateifelder für Auswahl (SELECT) festlegen"), 29},
                  {5, 32, OEM("Ändern Feldüberschrift"), 0},
                  {7, 25, "Erzeugen Menue-Macro", 0},
                  {8, 32, "Rollbereich / Feldreihenfolge", 0},
                  {3, 65, "", 0}};
  for (int mk = 1; mk <= 8; ++mk) {
    zshell::MaskenDef d{fenster[mk].zeilen, fenster[mk].spalten, 4, 4, fenster[mk].titel};
    d.macro_nach = fenster[mk].nach;
    // The addresses of the text and field vectors are taken here, after all entries have been
    // made. Adding an entry later could move a vector and leave the mask with old pointers.
    d.texte = s.t[mk].empty() ? nullptr : s.t[mk].data();
    d.texte_anzahl = static_cast<int>(s.t[mk].size());
    d.felder = s.f[mk].data();
    d.felder_anzahl = static_cast<int>(s.f[mk].size());
    s.masken.push_back(d);
  }
  return s;
}

// Null stands for a field without a help text; the number of positions in mask 2 is the one field
// that has one.
const char* hilfetext(int maske, int feld) {
  if (maske == kZweistufig && feld == 5) {
    return OEM("Legt die zu bearbeitende Anzahl der Datensätze der untergeord. Datei fest");
  }
  return nullptr;
}

void variablen(Modul&) {
  for (STRING* s : {&v.datei, &v.stamm, &v.unter}) *s = __hinit(8);
  for (STRING* s : {&v.art, &v.auswahl, &v.anfang, &v.neu, &v.danach, &v.abfrage, &v.hinweis, &v.titelleiste,
                    &v.standard})
    *s = __hinit(1);
  v.ueberschrift = __hinit(36);
  v.neue_ueberschrift = __hinit(30);
  v.macro = __hinit(32);
  for (int i = 0; i < 3; ++i) {
    // The selected item has a fixed width, while the item text starts with length 1 and grows when
    // a list is set; that is why liste_setzen() renews the field's reference to it.
    v.liste[i] = __hinit(23);
    v.eintraege[i] = __hinit(1);
  }
  const char* titel[9] = {"Stammdatenverwaltung mit &Modus-Abfrage", "Stammdatenverwaltung mit &Buttons",
                          "&Zweistufige Dateiverwaltung", "Aus&wahl-Button erzeugen (SELECT)",
                          "Auswahl immer am &Dateianfang beginnen",
                          OEM("Felder löschen bei &Neuanlage eines Datensatzes"),
                          OEM("Felder löschen nach dem &Löschen eines Datensatzes"),
                          OEM("Abfrage &vor dem Löschen eines Datensatzes"),
                          OEM("&Hinweis wenn Datensatz gelöscht wurde")};
  // The order of the captions must match the use of v.titel in tabellen(): 0 to 2 are the radio
  // buttons, 3 to 8 the check boxes.
  for (int i = 0; i < 9; ++i) {
    v.titel[i] = __hinit(1);
    setzen(v.titel[i], titel[i]);
  }
  // These two check boxes get no caption of their own; their labels are mask texts to the left of
  // them.
  v.titelleiste_text = __hinit(1);
  v.standard_text = __hinit(1);
}

// Ties the macro numbers used in field descriptors, key assignments and event bindings to their
// functions. A number changed here has to be changed in those calls too, as they are plain
// literals.
const zshell::MacroEintrag kMacros[] = {
    {1, m1_start},        {2, m2_nichts},          {3, m3_hilfe},           {4, m4_neu},
    {10, m10_vor_datei},  {11, m11_dateiauswahl},  {12, m12_dateihistorie}, {13, m13_nach_datei},
    {14, m14_vor_erstes}, {15, m15_art},           {16, m16_auswahl},       {17, m17_ok},
    {18, m18_abbrechen},  {19, m19_gezeigt},       {20, m20_vor_unter},     {21, m21_unterauswahl},
    {22, m22_nach_unter}, {23, m23_titelleiste},   {24, m24_vor_ueberschrift}, {25, m25_nach_positionen},
    {26, m26_ok2},        {27, m27_abbrechen2},    {29, m29_felder_gezeigt}, {30, m30_vor_schluessel},
    {31, m31_schluesselauswahl}, {32, m32_nach_schluessel}, {33, m33_liste3}, {34, m34_liste4},
    {35, m35_liste5},     {36, m36_alle},          {37, m37_ok_felder},     {38, m38_abbrechen_felder},
    {39, m39_vor_liste},  {40, m40_ok_ueberschrift}, {41, m41_abbrechen_ueberschrift}, {42, m42_saa},
    {43, m43_text},       {44, m44_abbrechen_menue}, {45, m45_vor_standard}, {46, m46_nach_von},
    {47, m47_vor_bis},    {48, m48_nach_bis},      {49, m49_ok_roll},       {50, m50_abbrechen_roll},
    {51, m51_vor_macro},  {52, m52_macroauswahl},  {53, m53_macrohistorie}, {54, m54_editieren},
    {55, m55_macro_ok},
};

Modul& modul() {
  static const zshell::ModulDef def = [] {
    Tabellen& s = tabellen();
    return zshell::ModulDef{"progmsk3", false, s.masken.data(), static_cast<int>(s.masken.size()), kMacros,
                            static_cast<int>(std::size(kMacros)), variablen, 0, hilfetext};
  }();
  // The module object is created on the first call and never deleted, so it remains usable until
  // the process ends.
  static Modul& m = *new Modul{def};
  return m;
}

}  // namespace

int progmsk3() {
  const int code = zmask::masken_zustand().unterfunktion;
  // Codes 8 and 11 are handled by the function of the same name in zmask; all the others start
  // this module, where m1_start picks the dialog.
  if (code == 8 || code == 11) return zmask::progmsk3();
  return modul_starten(modul());
}

void generatoren_anmelden() {
  programm_eintragen("progmsk3", progmsk3);
  programm_eintragen("progstrp", progstrp);
}

// Resets the remembered choice to its initial values. The field variables need no reset, because
// stammdaten() fills them from the choice before it opens the dialog.
void wahl_vergessen() { g.wahl = Stammdatenwahl{}; }

}  // namespace zappgen
