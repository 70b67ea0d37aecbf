/*
** progrp4w: the field attribute dialog of a report field, its mask, its
** key bindings and macros.
*/
#include "workbench/reportdesign/dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "masks/editor.h"
#include "masks/resdlg.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/attributlauf.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/pruefung.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zrep {

namespace {

using zshell::Modul;

/* ------------------------------------------------------------ fields and variables */

enum Feld {
  // The numbers are the mask's field order, 1 to 16. Descriptors and field table use the same
  // order from index 0, so a field inserted here must be inserted there too, and the hand-written
  // indexes in felder() shifted.
  kArt = 1, kDatei, kName, kGruppe, kLeer, kFont, kFett, kKursiv, kUnter, kHoehe, kBreite, kRechts, kZentriert,
  kBlock, kMacro, kOk
};

// Histories are used from index 1 to 20, so their arrays need at least 21 elements.
constexpr int kHistorie = 20;
// The letter before the equals sign is the stored kind; macro 3 reads it back from the first
// character. art_text() holds the same texts and has to agree.
const char* const kArtliste = "D=Dateifeld;H=Hilfsfeld;Z=Zwischensumme;S=Summe;X=Maximum;I=Minimum;A=Anzahl";

/* Key slots of the dialog (the mask engine's numbering). */
constexpr int kSlotEsc = 23, kSlotZurueck = 27, kSlotBildHoch = 30, kSlotBildRunter = 31;
constexpr int kSlotF2 = 2, kSlotF7 = 7, kSlotF8 = 8, kSlotF10 = 10, kSlotHilfe = 37, kSlotNeu = 39;

// The mask engine edits these variables directly. They are filled by in_maske(), read back by
// aus_maske() and allocated by variablen(); the text lengths 8, 20, 15 and 32 must agree there and
// in the descriptors.
struct Variablen {
  STRING art, artliste, datei, name, gruppe, font, fett, kursiv, unter, rechts, zentriert, block, macro, leer;
  double leerzeilen = 0, hoehe = 0, breite = 0;
};
Variablen v;
bool g_maske_gezeigt = false; /* macro 56 ran: macro 2 is the first field's before-macro */
bool g_zum_macro = false;     /* back from the macro editor: the input goes on at the macro */
bool g_neu_gezeigt = false;   /* the mask was shown again since (the engine started it anew) */
int g_wtiefe = 0;             /* the window level below the dialog's window */

Reportzustand& zu() { return report_zustand(); }
std::string t(STRING s) { return zshell::text(s); }
std::string ohne(std::string s) { return zshell::ohne_blanks_hinten(std::move(s)); }
// Shorter values are padded with blanks and longer ones cut, which gives the fixed widths the mask
// fields use.
std::string breit(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
/* A check box of the mask holds the run time's character of a ticked box
** (ZOLM_CHECKBOX_Y) or of an unticked one (ZOLM_CHECKBOX_N); the values
** hold "J" and "N". */
std::string kasten(const std::string& jn_wert) {
  return std::string(1, static_cast<char>(jn_wert == "J" ? zo_check_y : zo_check_n));
}
std::string jn_von(STRING kasten_wert) { return zshell::angekreuzt(kasten_wert) ? "J" : "N"; }

/* The values of the mask into z.werte (the kind is kept by macro 3). */
void aus_maske() {
  Attributwerte& w = zu().werte;
  w.datei = breit(t(v.datei), 8);
  w.feld = breit(t(v.name), 20);
  w.gruppe = jn_von(v.gruppe);
  w.leerzeilen = v.leerzeilen;
  w.font = breit(t(v.font), 15);
  w.fett = jn_von(v.fett);
  w.kursiv = jn_von(v.kursiv);
  w.unterstrichen = jn_von(v.unter);
  w.hoehe = v.hoehe;
  w.breite = v.breite;
  w.rechts = jn_von(v.rechts);
  w.zentriert = jn_von(v.zentriert);
  w.blocksatz = jn_von(v.block);
  w.macro = breit(t(v.macro), 32);
}

/* z.werte into the mask's variables. */
void in_maske() {
  // The kind is left out, since its field shows a whole text and not the letter; macro 19 sets it.
  const Attributwerte& w = zu().werte;
  zshell::setzen(v.datei, breit(w.datei, 8));
  zshell::setzen(v.name, breit(w.feld, 20));
  zshell::setzen(v.gruppe, kasten(w.gruppe));
  v.leerzeilen = w.leerzeilen;
  zshell::setzen(v.font, breit(w.font, 15));
  zshell::setzen(v.fett, kasten(w.fett));
  zshell::setzen(v.kursiv, kasten(w.kursiv));
  zshell::setzen(v.unter, kasten(w.unterstrichen));
  v.hoehe = w.hoehe;
  v.breite = w.breite;
  zshell::setzen(v.rechts, kasten(w.rechts));
  zshell::setzen(v.zentriert, kasten(w.zentriert));
  zshell::setzen(v.block, kasten(w.blocksatz));
  zshell::setzen(v.macro, breit(w.macro, 32));
}

/* ------------------------------------------------------------ bindings */

void binden(Modul& m, int slot, int macro, const std::string& label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label.c_str()));
}
// Macro number -1 without a label releases the slot.
void loesen(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, nullptr); }
void leiste(Modul& m) {
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

/* The selection keys F2 and F7 and the previous-field key released. */
void auswahl_los(Modul& m) {
  loesen(m, kSlotF2);
  loesen(m, kSlotF7);
  loesen(m, kSlotZurueck);
  leiste(m);
}

bool vorbei() { return zolm::durchlauf != 0; }

void anzeigen(int feld) { __hanzg(feld); }
void springen(Modul& m, int feld) {
  // The target field takes effect only together with sprung; beenden() uses the same flag with
  // mask number 0 to end the dialog.
  m.fenr = feld;
  m.sprung = 1;
}
void beenden(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}
void bleiben(Modul& m) { zshell::feld_bleibt(m); }

/* The error box of a check's message, when it has one. */
void melden(const std::string& meldung) {
  if (!meldung.empty()) zshell::fehlermeldung(meldung);
}

/* Whether the field's line lets a group change be set. */
bool gruppenwechsel_moeglich() {
  // Only the kinds "D" and "H" on a line of kind kDaten can start a group change.
  const std::string& a = zu().werte.art;
  return (a == "D" || a == "H") && zu().feld_zeilenart == kDaten;
}

}  // namespace

void historie_vorn(std::string* h, const std::string& text) {
  const std::string neu = ohne(text);
  // Blank names and the name already in front leave the list untouched.
  if (neu.empty() || ohne(h[1]) == neu) return;
  for (int i = 2; i <= kHistorie; ++i) {
    if (ohne(h[i]) != neu) continue;
    // The older occurrence is closed up first, so a name stands in the list once. Adding A to B,
    // A, C gives B, C and then A, B, C. A new name in a full list pushes out entry 20.
    for (int k = i; k < kHistorie; ++k) h[k] = h[k + 1];
    h[kHistorie].clear();
    break;
  }
  for (int i = kHistorie; i > 1; --i) h[i] = h[i - 1];
  h[1] = neu;
}

namespace {

/* ------------------------------------------------------------ macros */

void m19_artanzeige(Modul&) { zshell::setzen(v.art, art_text(zu().werte.art)); }

void m1_start(Modul& m) {
  // The flags outlive the dialog, so each start resets them before the mask is shown.
  g_maske_gezeigt = false;
  g_zum_macro = g_neu_gezeigt = false;
  zshell::setzen(v.artliste, kArtliste);
  in_maske();
  m19_artanzeige(m);
  m.mnr = 1;
}

void m56_gezeigt(Modul&) {
  g_maske_gezeigt = true;
  // This tells a mask restarted after the macro editor from one that simply went on; macro 2 needs
  // both flags to jump.
  if (g_zum_macro) g_neu_gezeigt = true;
}

void m20_tasten(Modul& m) {
  for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 38}) loesen(m, s);
  // The reference manual label is used only when the workbench has no help button of its own.
  const std::string& hilfe = zshell::werkbank().hilfe_knopf;
  binden(m, kSlotHilfe, 37, hilfe.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : hilfe);
  binden(m, kSlotNeu, 38, "-----");
  for (int s : {24, 27, 28, 30, 31, 34, 35}) loesen(m, s);
}

void m22_status(Modul&) {
  Reportzustand& z = zu();
  zshell::Zwischenwerte w;
  const std::string s = "Report: " + std::to_string(z.nummer) + ";Zeile: " +
                        std::to_string(z.zeile - [&] {
                          int n = z.zeile;
                          while (n > 1 && z.art[n] != kTrenner) --n;
                          return n;
                        }()) +
                        ";Spalte: " + std::to_string(z.spalte);
  __zo_status_text(__konst(s.c_str()));
}

void m2_vor_art(Modul& m) {
  // Until macro 56 has run there is no mask on the screen, so the first field's before-macro does
  // nothing yet.
  if (!g_maske_gezeigt) return;
  Reportzustand& z = zu();
  m20_tasten(m);
  binden(m, kSlotEsc, 21, "PROGREP2.MASKE10.ESC");
  m22_status(m);
  const bool zum_macro = g_zum_macro && g_neu_gezeigt;
  // Both flags are used up at once; a later visit to the first field then behaves normally.
  g_zum_macro = g_neu_gezeigt = false;
  if (zum_macro) {
    /* the engine started the mask anew after the macro editor; where it
    ** went on in the macro field instead, the next entry into the first
    ** field is the user's own */
    springen(m, kMacro);
  } else if (z.dialog_fehler) {
    const int feld = z.dialog_fehler;
    const std::string meldung = z.dialog_meldung;
    // An error waiting when the mask opens is taken over and cleared before it is shown. Otherwise
    // the next entry into the first field would send the user away again.
    z.dialog_fehler = 0;
    z.dialog_meldung.clear();
    leiste(m);
    melden(meldung);
    /* a data field without a file: the file selection opens at once */
    if (feld == kDatei && meldung.empty()) __puff3(0, e_f[2]->p);
    // For the kind no jump is needed, as the input already stands on that field.
    if (feld != kArt) springen(m, feld);
    return;
  }
  binden(m, kSlotZurueck, 23, "Vorheriges Maskenfeld");
  binden(m, kSlotF8, 24, "@g_editv.ico,Editieren Macro-vorher");
  binden(m, kSlotF10, 25, "@g_edit.ico,Editieren Macro");
  binden(m, kSlotBildHoch, 23, "PROGMASK.MASKE10.CURSO");
  binden(m, kSlotBildRunter, 26, "PROGMASK.PGDN");
  leiste(m);
  // Where a group change is impossible the box is both unticked and disabled, so a value left from
  // another kind cannot stay in it.
  if (!gruppenwechsel_moeglich()) {
    zshell::setzen(v.gruppe, kasten("N"));
    anzeigen(kGruppe);
    __enable_button(0, kGruppe, m.feldatt, m.frf, m.feldmax);
  } else {
    __enable_button(1, kGruppe, m.feldatt, m.frf, m.feldmax);
  }
}

void m44_summenart(Modul&) {
  aus_maske();
  summenart_pruefen(zu());
}

void m27_summenart(Modul& m) {
  // The checks report through dialog_fehler and dialog_meldung. Whoever handles the error clears
  // dialog_fehler, because macro 2 would otherwise act on it later.
  m44_summenart(m);
  if (zu().dialog_fehler == 0) return;
  melden(zu().dialog_meldung);
  zu().dialog_fehler = 0;
  bleiben(m);
}

void m3_nach_art(Modul& m) {
  const std::string text = t(v.art);
  // "D=Dateifeld" gives "D"; an empty field gives a blank kind.
  zu().werte.art = text.empty() ? " " : zshell::gross(text.substr(0, 1));
  // While the list box selection is still changing, the kind is recorded but not yet checked.
  if (e_listbox_change == 1) return;
  m27_summenart(m);
}

// Of all kinds only "H" goes without a file; macro 4 then blanks the file name and skips the
// field.
bool m28_datei_noetig() { return zu().werte.art != "H"; }

void m4_vor_datei(Modul& m) {
  if (!m28_datei_noetig()) {
    zshell::setzen(v.datei, std::string(8, ' '));
    anzeigen(kDatei);
    m.nextfld = 1;
    return;
  }
  // While the run time passes through the fields (durchlauf not 0) the selection keys are not
  // bound.
  if (!vorbei()) {
    binden(m, kSlotF2, 29, "@g_auswd.ico,Auswahl Dateien");
    binden(m, kSlotF7, 30, "@g_histd.ico,Auswahl Dateien (Historie)");
  }
  loesen(m, kSlotZurueck);
  leiste(m);
}

void m31_dateipruefung(Modul&) {
  aus_maske();
  datei_pruefen(zu());
}

void m5_nach_datei(Modul& m) {
  aus_maske();
  // A blank file name passes without a check for every kind except "D".
  if (zdesc::is_blank(zu().werte.datei) && zu().werte.art != "D") return;
  m31_dateipruefung(m);
  if (zu().dialog_fehler == 0) return;
  // A failed check with no message means the file is missing: F2 is put into the input, which
  // opens the file selection.
  if (zu().dialog_meldung.empty()) __puff3(0, e_f[2]->p);
  melden(zu().dialog_meldung);
  zu().dialog_fehler = 0;
  bleiben(m);
}

void m53_datei_vorn(Modul&) { historie_vorn(zu().datei_historie, t(v.datei)); }

void m45_datei_nehmen(Modul& m) {
  m53_datei_vorn(m);
  anzeigen(kDatei);
  __puff3(0, e_curu->p);
}

void m29_dateiauswahl(Modul& m) {
  // Any result but 1 leaves the field as it was. The chosen name is read from the selection
  // program's field variables, as macro 32 does for the field name.
  if (zshell::dateien_auswahl(1, 4, 8, t(v.datei)) != 1) return;
  zshell::setzen(v.datei, breit(t(zshell::feldvariablen(1)[1]), 8));
  m45_datei_nehmen(m);
}

void m46_dateihistorie(Modul& m) {
  const std::string d = historie_waehlen(m, dateihistorie, "Dateien (Historie)",
                                         "Keine Historie-Dateien vorhanden", 54);
  if (!d.empty()) zshell::setzen(v.datei, breit(d, 8));
}

void m30_dateihistorie(Modul& m) {
  const std::string vorher = t(v.datei);
  m46_dateihistorie(m);
  // A cancelled list still goes on when the field already holds a file; only an unchanged blank
  // field stays where it is.
  if (t(v.datei) != vorher || !ohne(t(v.datei)).empty()) m45_datei_nehmen(m);
}

/* Del in a history list: the shell's deletion of the entry under the
** cursor. */
void m54_datei_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, dateihistorie, kHistorie, false);
}
void m55_macro_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, macrohistorie, kHistorie, false);
}

void m6_vor_name(Modul& m) {
  loesen(m, kSlotZurueck);
  // The field selection needs a file to list from, so F2 is bound only when the file name is
  // filled.
  if (!zdesc::is_blank(t(v.datei)) && !vorbei()) {
    binden(m, kSlotF2, 32, "@g_auswf.ico,Auswahl Dateifelder");
  } else {
    loesen(m, kSlotF2);
  }
  loesen(m, kSlotF7);
  leiste(m);
}

void m47_feldname(Modul&) {
  aus_maske();
  feldname_pruefen(zu());
}
void m33_feldname(Modul& m) { m47_feldname(m); }

void m7_nach_name(Modul& m) {
  m33_feldname(m);
  if (zu().dialog_fehler == 0) return;
  // With a file but no name, F2 opens the field selection in place of a message; in the other
  // cases the message is shown.
  if (zdesc::is_blank(t(v.name)) && !zdesc::is_blank(t(v.datei))) {
    __puff3(0, e_f[2]->p);
  } else {
    melden(zu().dialog_meldung);
  }
  zu().dialog_fehler = 0;
  bleiben(m);
}

void m32_feldauswahl(Modul& m) {
  if (zshell::felder_auswahl(1, 8, 49, t(v.datei), t(v.name)) != 1) return;
  zshell::setzen(v.name, breit(t(zshell::feldvariablen(1)[2]), 20));
  anzeigen(kName);
  __puff3(0, e_curu->p);
  (void)m;
}

void m8_vor_gruppe(Modul& m) {
  auswahl_los(m);
  if (gruppenwechsel_moeglich()) return;
  // The tick and the number of blank lines belong together, so both are reset before the field is
  // skipped.
  zshell::setzen(v.gruppe, kasten("N"));
  v.leerzeilen = 0;
  anzeigen(kGruppe);
  anzeigen(kLeer);
  m.nextfld = 1;
}

void m9_vor_leer(Modul& m) {
  // Blank lines have a meaning only with a group change; without the tick the number becomes 0 and
  // the input moves on.
  if (!zshell::angekreuzt(v.gruppe)) {
    v.leerzeilen = 0;
    anzeigen(kLeer);
    m.nextfld = 1;
    return;
  }
  m8_vor_gruppe(m);
}

// Macros 10 to 14, the before-macros of the font, style, size and alignment fields, all lead here.
void m10_vor_schrift(Modul& m) { auswahl_los(m); }

/* Macro 15: one alignment at a time, tested for the box the cursor is on. */
void m15_ausrichtung(Modul& m) {
  struct Kasten {
    int feld;
    STRING* wert;
  } kaesten[] = {{kRechts, &v.rechts}, {kZentriert, &v.zentriert}, {kBlock, &v.block}};
  for (const Kasten& k : kaesten) {
    // The three boxes share this after-macro and m.fenr tells which one was left. Ticking
    // Zentriert while Rechts is ticked unticks Rechts; leaving an unticked box changes nothing.
    if (m.fenr != k.feld || !zshell::angekreuzt(*k.wert)) continue;
    for (const Kasten& a : kaesten) {
      if (a.feld != k.feld) zshell::setzen(*a.wert, kasten("N"));
    }
  }
  for (const Kasten& k : kaesten) anzeigen(k.feld);
}

void m16_vor_macro(Modul& m) {
  loesen(m, kSlotZurueck);
  if (!vorbei()) {
    binden(m, kSlotF2, 34, "@g_auswm.ico,Auswahl Macros");
    binden(m, kSlotF7, 35, "@g_histm.ico,Auswahl Macros (Historie)");
  }
  leiste(m);
}

void m49_macroname(Modul&) {
  aus_maske();
  macroname_pruefen(zu());
}
void m36_macroname(Modul& m) { m49_macroname(m); }
void m51_macroname(Modul& m) {
  m49_macroname(m);
  melden(zu().dialog_meldung);
}

void m17_nach_macro(Modul& m) {
  m51_macroname(m);
  if (zu().dialog_fehler) {
    zu().dialog_fehler = 0;
    bleiben(m);
    return;
  }
  loesen(m, kSlotEsc);
  // Leaving the macro field with a name that passes the check ends the dialog directly, without
  // going through the "&OK" button.
  beenden(m);
}

void m39_ende(Modul& m) { beenden(m); }

/* Macro 18, "&OK": the end of input with the checks of every field (the
** mask engine's F12 runs through the fields without ending the input): a
** failing check shows its message and sends the input to its field;
** otherwise the dialog ends. */
void m18_ok(Modul& m) {
  Reportzustand& z = zu();
  aus_maske();
  // The values must be read from the mask first, as the check works on z.werte and not on the mask
  // variables.
  if (!stille_pruefung(z)) {
    const int feld = z.dialog_fehler;
    if (feld == kDatei && z.dialog_meldung.empty()) __puff3(0, e_f[2]->p);
    melden(z.dialog_meldung);
    z.dialog_fehler = 0;
    springen(m, feld);
    return;
  }
  loesen(m, kSlotEsc);
  m39_ende(m);
}

void m21_esc(Modul& m) {
  // Esc works in two stages: from any other field it returns to the kind, and only there does it
  // end the dialog with abbruch set.
  if (m.fenr != kArt) {
    springen(m, kArt);
    return;
  }
  zu().abbruch = 1;
  loesen(m, kSlotEsc);
  m39_ende(m);
}

void m23_zurueck(Modul& m) {
  zu().zurueck = 1;
  m39_ende(m);
}

void m26_ende(Modul& m) {
  loesen(m, kSlotEsc);
  m39_ende(m);
}

void m50_macroliste(Modul&) {
  Reportzustand& z = zu();
  zshell::werkbank().dialog_status = 0;
  if (zshell::macros_auswahl(ohne(z.makro_name)) != 1) return;
  z.makro_name = t(zshell::feldvariablen(2)[1]);
}

void m34_macroauswahl(Modul& m) {
  Reportzustand& z = zu();
  z.makro_name = t(v.macro);
  const std::string vorher = z.makro_name;
  m50_macroliste(m);
  // Closing the macro list without a new choice leaves name and input position untouched.
  if (z.makro_name == vorher) return;
  zshell::setzen(v.macro, breit(z.makro_name, 32));
  anzeigen(kMacro);
  __puff3(0, e_curu->p);
}

void m48_macrohistorie(Modul& m) {
  const std::string n = historie_waehlen(m, macrohistorie, "Macros (Historie)",
                                         "Keine Historie-Macros vorhanden", 55);
  if (n.empty()) return;
  zshell::setzen(v.macro, breit(n, 32));
  anzeigen(kMacro);
  __puff3(0, e_curu->p);
}
void m35_macrohistorie(Modul& m) { m48_macrohistorie(m); }

void m37_hilfe(Modul&) {
  /* the dialog names no page: the help folder itself */
  dienste().hilfe("");
}

void m38_neu(Modul& m) {
  (void)m;
  anzeigen(0);
}

/* Macro 40: the values into the current report field entry, marked "X"
** (the store step of the attribute run, with the caller's order number). */
void m40_speichern(Modul&) {
  Reportzustand& z = zu();
  aus_maske();
  // An index outside the table stores nothing, so a dialog without a current entry cannot write
  // into another one.
  if (z.feld_index < 1 || z.feld_index > z.feldanzahl) return;
  werte_speichern(z, z.feld_index, static_cast<int>(zdesc::text_value(z.werte.reihenfolge)));
}

/* Macro 52: the editor colours are the macro editor's own settings; the
** editor sets them up itself when it starts. */
void m52_editorfarben(Modul&) {}

/* Macros 41-43: the macro editor on the macro name, the dialog's window
** out of its way. */
void m41_vorbereiten(Modul&) {
  // The name without trailing blanks is what goes into the history and on to the editor.
  zu().makro_name = ohne(t(v.macro));
  historie_vorn(zu().macro_historie, zu().makro_name);
}
void m42_pruefen(Modul& m) {
  m49_macroname(m);
}
void m43_editieren(Modul& m) {
  palette_setzen();
  m52_editorfarben(m);
  const int oben = zu().dialog_zeile;
  // A dialog placed below row 10 is moved by two rows for the editor and put back afterwards;
  // others stay in place.
  if (oben > 10) __move_window(oben - 2, 2, 0, 0);
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.macro_name = zu().makro_name;
  e.startzeile = e.startspalte = 1;
  e.designer = 1;
  e.suchmodus = 0;
  const bool ende = zshell::programm_rufen(m, "progfull");
  // When the called program reports the end of the whole run, ende is passed up and the screen is
  // not restored.
  if (ende) {
    zu().ende = 1;
    return;
  }
  __gr_header(const_cast<char*>(OEM("ZOLMGEN Verwalten Report-Beschreibungen")));
  palette_setzen();
  if (oben > 10) __move_window(oben, 2, 0, 0);
  /* where the mask engine starts the mask again at its first field after
  ** the call, macro 2 sends the input on to the macro field */
  g_zum_macro = true;
  g_neu_gezeigt = false;
}

void m25_macro_editieren(Modul& m) {
  // The values are stored in the field table before the editor opens, so this entry is already
  // changed when the dialog is later left with Esc.
  m40_speichern(m);
  if (m.fenr != kMacro) {
    // Called from another field, this puts F10 into the input and jumps to the macro field. There
    // F10 is bound to this same macro, which then goes on to the editor. With a blank name only
    // the jump happens.
    if (!zdesc::is_blank(t(v.macro))) __puff3(0, e_f[10]->p);
    loesen(m, kSlotZurueck);
    springen(m, kMacro);
    return;
  }
  if (zdesc::is_blank(t(v.macro))) return;
  m41_vorbereiten(m);
  m42_pruefen(m);
  if (zu().dialog_fehler) {
    melden(zu().dialog_meldung);
    zu().dialog_fehler = 0;
    return;
  }
  m43_editieren(m);
}

void m24_macro_vorher(Modul& m) {
  // F8 takes the same route as F10 from another field, but does not store the values at this
  // point.
  if (!zdesc::is_blank(t(v.macro))) __puff3(0, e_f[10]->p);
  loesen(m, kSlotZurueck);
  springen(m, kMacro);
}

/* ------------------------------------------------------------ the mask */

/* A field descriptor: row, column, length, kind, display attribute, case,
** auto-end, macros before and after, data type, picture. */
std::string deskriptor(int zeile, int spalte, int laenge, char art, char attr, char fall, char autoende, int vor,
                       int nach, char typ, const std::string& bild, char vorzeichen = ' ') {
  return feld_deskriptor(zeile, spalte, laenge, art, attr, fall, autoende, vor, nach, typ, bild, vorzeichen);
}

const zshell::MaskenText kTexte[] = {
    {1, 1, "Feldart"},
    {1, 39, "Dateiname"},
    {2, 39, "Feldname"},
    {3, 1, "Gruppenwechsel ?"},
    {4, 1, "Leerzeilen bei Gruppenwechsel"},
    {4, 38, "(99 = neue Seite)"},
    {5, 1, "Schrift"},
    {5, 34, "Fett"},
    {5, 45, "Kursiv"},
    {5, 58, "Unterstrichen"},
    {6, 1, OEM("Schrifthöhe")},
    {6, 20, "TWIPS"},
    {6, 29, "Schriftbreite"},
    {6, 48, "TWIPS"},
    {6, 58, OEM("Rechtsbündig")},
    {7, 1, "Macro vorher"},
    {7, 58, "Zentriert"},
    {8, 58, "Blocksatz"},
};

// One shared caption serves all seven check boxes, whose labels stand in kTexte instead.
STRING g_leer_beschriftung = nullptr;

const std::vector<std::string>& deskriptoren() {
  // The list is static and must not change once built, because felder() keeps pointers into its
  // strings. The two numbers after the auto-end flag are the macros before and after the field, 0
  // for none.
  static const std::vector<std::string> d = {
      deskriptor(1, 10, 20, 'L', 'D', 'G', 'J', 2, 3, 'A', std::string(20, '&')),
      deskriptor(1, 50, 8, 'H', 'D', 'G', 'N', 4, 5, 'A', std::string(8, '&')),
      deskriptor(2, 50, 20, 'H', 'D', 'G', 'N', 6, 7, 'A', std::string(20, '&')),
      deskriptor(3, 34, 1, 'C', 'M', 'A', 'J', 8, 0, 'A', "&"),
      deskriptor(4, 34, 2, 'H', 'D', 'A', 'N', 9, 0, 'N', "$$", 'N'),
      deskriptor(5, 15, 15, 'H', 'D', 'A', 'N', 10, 0, 'A', std::string(15, '&')),
      deskriptor(5, 40, 1, 'C', 'M', 'A', 'J', 11, 0, 'A', "&"),
      deskriptor(5, 53, 1, 'C', 'M', 'A', 'J', 12, 0, 'A', "&"),
      deskriptor(5, 73, 1, 'C', 'M', 'A', 'J', 13, 0, 'A', "&"),
      deskriptor(6, 15, 4, 'H', 'D', 'A', 'N', 14, 0, 'N', "$$$$", 'N'),
      deskriptor(6, 43, 4, 'H', 'D', 'A', 'N', 14, 0, 'N', "$$$$", 'N'),
      deskriptor(6, 73, 1, 'C', 'M', 'A', 'N', 14, 15, 'A', "&"),
      deskriptor(7, 73, 1, 'C', 'M', 'A', 'N', 14, 15, 'A', "&"),
      deskriptor(8, 73, 1, 'C', 'M', 'A', 'N', 14, 15, 'A', "&"),
      deskriptor(7, 15, 32, 'H', 'D', 'G', 'N', 16, 17, 'A', std::string(32, '&')),
      deskriptor(8, 35, 10, 'P', 'D', 'A', 'N', 0, 18, 'A', std::string(10, '&')),
  };
  return d;
}

const zshell::MaskenFeld* felder() {
  static zshell::MaskenFeld f[16];
  static bool fertig = false;
  if (fertig) return f;
  fertig = true;
  const std::vector<std::string>& d = deskriptoren();
  for (int i = 0; i < 16; ++i) f[i].beschreibung = d[static_cast<size_t>(i)].c_str();
  // The addresses of the variables are stored, not their values, so the table can be built before
  // variablen() allocates the strings.
  f[0].text = &v.art;
  f[0].steuerung = "ON00N00000N00NN               J";
  f[0].bezug = &v.artliste;
  f[1].text = &v.datei;
  f[2].text = &v.name;
  f[3].text = &v.gruppe;
  f[4].zahl = &v.leerzeilen;
  f[5].text = &v.font;
  f[6].text = &v.fett;
  f[7].text = &v.kursiv;
  f[8].text = &v.unter;
  f[9].zahl = &v.hoehe;
  f[10].zahl = &v.breite;
  f[11].text = &v.rechts;
  f[12].text = &v.zentriert;
  f[13].text = &v.block;
  f[14].text = &v.macro;
  f[15].steuerung = "ZOLM_TYPE_01;2;;;J;J;L;A;";
  f[15].beschriftung = "&OK";
  for (int i : {3, 6, 7, 8, 11, 12, 13}) f[i].bezug = &g_leer_beschriftung;
  return f;
}

const char* hilfetext(int, int feld) {
  switch (feld) {
    case kDatei: return "Indexdatei-Name";
    case kName: return "Variablen-Name";
    case kGruppe: return OEM("Gruppenwechsel wenn Feldinhalt sich ändert ? (J/N)");
    case kLeer: return "Anzahl der Leerzeilen, die bei einem Gruppenwechsel gedruckt werden sollen.";
    case kFont: return "Name des Fonts (ist nur unter Windows von Bedeutung)";
    case kFett: return "Fettschrift ? (J/N)";
    case kKursiv: return "Kursivschrift ? (J/N)";
    case kUnter: return "Unterstrichen ? (J/N)";
    case kHoehe: return OEM("Schrifthöhe in TWIPS (1 TWIP = 1/20 Punkt, 1 Punkt = 1/72 Inch)");
    case kBreite: return "Schriftbreite in TWIPS (1 TWIP = 1/20 Punkt, 1 Punkt = 1/72 Inch)";
    case kRechts: return OEM("Feld rechtsbündig drucken ? (J/N)");
    case kZentriert: return "Feld zentriert drucken ? (J/N)";
    case kBlock: return "Feld im Blocksatz drucken ? (J/N)";
    case kMacro: return "Macro vorher";
    default: return nullptr;
  }
}

void variablen(Modul&) {
  v.art = __hinit(20);
  v.artliste = __hinit(1);
  v.datei = __hinit(8);
  v.name = __hinit(20);
  v.gruppe = __hinit(1);
  v.font = __hinit(15);
  v.fett = __hinit(1);
  v.kursiv = __hinit(1);
  v.unter = __hinit(1);
  v.rechts = __hinit(1);
  v.zentriert = __hinit(1);
  v.block = __hinit(1);
  v.macro = __hinit(32);
  g_leer_beschriftung = __hinit(1);
}

const zshell::MaskenDef& maske() {
  static zshell::MaskenDef d = [] {
    zshell::MaskenDef m{9, 78, 4, 4, "Feld-Attribute"};
    // Macro 56 runs after the mask is shown and so opens the way for macro 2.
    m.macro_nach = 56;
    m.texte = kTexte;
    m.texte_anzahl = static_cast<int>(std::size(kTexte));
    m.felder = felder();
    m.felder_anzahl = 16;
    return m;
  }();
  return d;
}

// Descriptors, key bindings and the history lists call macros by these numbers, so a renumbering
// has to cover them all. Number 28 has no entry; its test is called directly by macro 4.
const zshell::MacroEintrag kMacros[] = {
    {1, m1_start},          {2, m2_vor_art},          {3, m3_nach_art},         {4, m4_vor_datei},
    {5, m5_nach_datei},     {6, m6_vor_name},         {7, m7_nach_name},        {8, m8_vor_gruppe},
    {9, m9_vor_leer},       {10, m10_vor_schrift},    {11, m10_vor_schrift},    {12, m10_vor_schrift},
    {13, m10_vor_schrift},  {14, m10_vor_schrift},    {15, m15_ausrichtung},    {16, m16_vor_macro},
    {17, m17_nach_macro},   {18, m18_ok},             {19, m19_artanzeige},     {20, m20_tasten},
    {21, m21_esc},          {22, m22_status},         {23, m23_zurueck},        {24, m24_macro_vorher},
    {25, m25_macro_editieren}, {26, m26_ende},        {27, m27_summenart},      {29, m29_dateiauswahl},
    {30, m30_dateihistorie}, {31, m31_dateipruefung}, {32, m32_feldauswahl},    {33, m33_feldname},
    {34, m34_macroauswahl}, {35, m35_macrohistorie},  {36, m36_macroname},      {37, m37_hilfe},
    {38, m38_neu},          {39, m39_ende},           {40, m40_speichern},      {41, m41_vorbereiten},
    {42, m42_pruefen},      {43, m43_editieren},      {44, m44_summenart},      {45, m45_datei_nehmen},
    {46, m46_dateihistorie}, {47, m47_feldname},      {48, m48_macrohistorie},  {49, m49_macroname},
    {50, m50_macroliste},   {51, m51_macroname},      {52, m52_editorfarben},   {53, m53_datei_vorn},
    {54, m54_datei_entfernen}, {55, m55_macro_entfernen}, {56, m56_gezeigt},
};

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progrp4w", false, &maske(), 1, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0, hilfetext};
  return d;
}

Modul& modul() {
  // The module is created at the first call and never destroyed, so references to it hold until
  // the program ends.
  static Modul& m = *new Modul{moduldef()};
  return m;
}

}  // namespace

// Both histories are offered through functions of the same form, so one list routine can show and
// delete from either.
std::string& dateihistorie(int i) { return report_zustand().datei_historie[i]; }
std::string& macrohistorie(int i) { return report_zustand().macro_historie[i]; }

std::string historie_waehlen(zshell::Modul& m, std::string& (*eintrag)(int), const char* titel, const char* keine,
                             int loeschmacro, const zshell::Listenform& form) {
  const int k = zshell::liste_waehlen(m, titel, keine, eintrag, kHistorie, form, loeschmacro);
  // A jump requested while the list was open is dropped, so the mask goes on at the field the list
  // was called from.
  m.sprung = 0;
  return k == 0 ? std::string() : ohne(eintrag(k));
}

std::string feld_deskriptor(int zeile, int spalte, int laenge, char art, char attr, char fall, char autoende, int vor,
                            int nach, char typ, const std::string& bild, char vorzeichen) {
  char d[80];
  // The record before the picture has fixed positions. The column stands in it twice, with two
  // digits in front and three at the end: column 105 gives 05 and 105, column 34 gives 34 and 034.
  std::snprintf(d, sizeof d, "%02d%02d%03d00%cN%c%cJI%cJ           %c%03d%03d%c00              %03d", zeile,
                spalte % 100, laenge, vorzeichen, art, attr, fall, autoende, vor, nach, typ, spalte);
  return std::string(d) + bild;
}

std::string art_text(const std::string& art) {
  static const char* const kTexte[] = {"D=Dateifeld", "H=Hilfsfeld", "Z=Zwischensumme", "S=Summe",
                                       "X=Maximum",   "I=Minimum",   "A=Anzahl"};
  for (const char* k : kTexte) {
    // The first letter alone decides, so "D" and a longer text beginning with D give the same
    // entry; an unknown or empty kind gives an empty text.
    if (!art.empty() && art[0] == k[0]) return k;
  }
  return {};
}

int progrp4w() {
  Reportzustand& z = zu();
  z.abbruch = 0;
  z.zurueck = 0;
  g_wtiefe = wtiefe;
  zshell::modul_starten(modul());
  // The values are copied back however the dialog ended, also after Esc, so the caller has to look
  // at abbruch before using them.
  aus_maske();
  return 1;
}

void dialog_aufrufen(Reportzustand& z, Modul& m) {
  const int tiefe = wtiefe;
  // Row and column for the dialog's window are set before the call.
  wy = z.dialog_zeile;
  wx = 2;
  if (zshell::programm_rufen(m, "progrp4w")) {
    z.ende = 1;
    return;
  }
  // A deeper window level than before the call shows that the dialog's window is still open;
  // dialog_schliessen() can then close it.
  z.dialog_offen = wtiefe > tiefe ? 1 : 0;
}

void dialog_schliessen() {
  if (wtiefe > 0) __wclose(1);
}

}  // namespace zrep
