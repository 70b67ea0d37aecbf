/*
** progprog: the frame of the program description manager, its main mask
** "Verwalten Programm-Beschreibungen", the start from the main menu, the
** keys every field shares, the window title and the change of the working
** directory (see progprog.h for the parts).
*/
#include "workbench/progedit/progprog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/shell/feldregel.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace zprog {

using namespace zshell;
using genparam::Regel;

namespace {

// The single state object of the module; code outside this file reaches it through verwaltung().
// The field table stores the addresses of its members before variablen() has made the strings
// behind them, so the object has to stay in one place. Until variablen() has run, its STRING
// members are null.
Verwaltung g_verwaltung;

/* What each menu choice starts: its mask, help page and window title. */
struct Wahl {
  int menuewahl;
  // Serves two lookups: macro 2 puts it into m.mnr as the mask to show, and macro 71 compares it
  // with the current mask to find the title.
  int maske;
  const char* hilfeseite;
  // Begins with a blank because macro 71 appends it directly to the workbench title.
  const char* titel;
};
// Both lookups scan the whole table, so the order of the rows carries no meaning, but menu choice
// and mask number must each stay unique. Choice 42, for example, leads to mask 3.
const Wahl kWahlen[] = {
    {41, 1, "KAP_2B\\002_Verwalten_Programm_Beschreibungen.html", " Verwalten Programm-Beschreibungen"},
    {5, 2, "KAP_2B\\015_Programm____berpr_fung.html", OEM(" Programm-Überprüfung")},
    {42, 3, "KAP_2B\\012_Drucken_Programm_Beschreibung.html", " Drucken Programm-Beschreibung"},
    {43, 4, "KAP_2B\\013_Kopieren_Programm_Beschreibung.html", " Kopieren Programm-Beschreibung"},
    {44, 5, "KAP_2B\\014_Reorganisieren_Programm_Beschreibung.html", " Reorganisieren Programm-Beschreibung"},
};

/* The tables of the module, made once: descriptor texts live as long as
** the program. */
struct Tabellen {
  // The fields hold c_str() pointers into these strings, so no element may move or change its
  // length once its field has been made.
  std::vector<std::string> speicher;
  std::vector<MaskenFeld> felder;
  std::vector<MaskenText> texte;
  std::vector<MaskenDef> masken;
};
Tabellen& tabellen();

/* ------------------------------------------------------------ start */

/* Macro 1: the shared defaults of every module. */
void macro1_vorgaben(Modul&) { gemeinsame_vorgaben(); }

/* Macro 2: the start from the main menu. */
void macro2_start(Modul& m) {
  Verwaltung& v = verwaltung();
  // Tells macro 41 that the coming display is the first since this start; macro 41 clears it
  // again.
  v.erstanzeige = true;
  if (play_recorder) ereignis_binden(m, 275, 65);
  ereignis_binden(m, 139, 66);
  // A true result from the called macro ends the start at once, before a mask is chosen.
  if (macro_rufen(m, 67)) return;
  // Slot 23 is not among the slots macro 67 clears, so this binding outlasts its later runs.
  taste(m, 23, 68, OEM("Rücksprung"));
  const int wahl = werkbank().menuewahl;
  const Wahl* w = nullptr;
  for (const Wahl& e : kWahlen) {
    if (e.menuewahl == wahl) w = &e;
  }
  // An unknown choice shows its number and leaves with mask 0, the same exit that ESC takes from
  // the first field.
  if (!w) {
    fehlermeldung("Nicht implementiert " + std::to_string(wahl));
    m.mnr = 0;
    m.sprung = 1;
    return;
  }
  v.hilfeseite = w->hilfeseite;
  // A check box made by variablen() holds a blank, which is neither yes nor no. On the first start
  // it becomes a definite no; on later starts the user's last setting is kept.
  if (ohne_blanks(feld(v.fenster)).empty()) kreuz(v.fenster, false);
  if (ohne_blanks(feld(v.datum)).empty()) kreuz(v.datum, false);
  // The print mask needs its output device preset before the frame moves to it, hence ahead of
  // setting m.mnr.
  if (w->maske == 3) druckmaske_vorbereiten();
  m.mnr = w->maske;
  m.fenr = 1;
}

/* Macro 3: every mask when it is built: the working directory in row 1,
** F11 and the click on it. */
void macro3_kopfzeile(Modul& m) { genparam::kopfzeile(m, 69, 70); }

/* Macro 41: after the main mask is built: a recording always starts from
** an empty mask. */
void macro41_maske_nach(Modul& m) {
  Verwaltung& v = verwaltung();
  // Without a recorder the mask keeps what it holds, including the program name variablen() takes
  // from the stored state. With one, such leftovers would make a recording depend on earlier work.
  if (v.erstanzeige && (recorder_onoff || play_recorder)) {
    // The three check boxes are not in this list, so they keep their values even for a recording.
    for (STRING s : {v.programm, v.beschreibung, v.init_vor, v.init_nach, v.folgeprogramm, v.dezimalpunkt,
                     v.maskentext, v.macro_vor, v.macro_nach, v.hintergrund, v.rand, v.randfarbe, v.ueberschrift})
      fest_setzen(s, "");
    for (STRING s : v.index) fest_setzen(s, "");
    v.maskennr = v.zeilen = v.spalten = 0;
    // Follows the assignments so that the display shows the emptied variables.
    __hanzg(0);
  }
  // Cleared with or without a recorder, so a later return to the main mask does not wipe the
  // user's input.
  v.erstanzeige = false;
  (void)m;
}

/* ------------------------------------------------------------ keys */

/* Macro 67: the keys that every field binds anew lose macro and label. */
void macro67_tasten_zurueck(Modul& m) {
  // The gaps in the list are deliberate to keep: 37 and 39 are bound again just below, and 23
  // belongs to macro 2. Slots 8, 9, 12 and 14 are cleared here, so macro 72 has to run afterwards
  // to give them back to the main mask.
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 27, 28, 30, 31, 34, 35, 36, 38})
    taste_aus(m, k);
  taste(m, 37, 112, werkbank().hilfe_knopf);
  __onselfu(22, const_cast<char*>(werkbank().hilfe_knopf.c_str()));
  // The event leads to the same help macro as slot 37, so both open the page macro 2 stored.
  ereignis_binden(m, 188, 112);
  taste(m, 39, 113, "-----");
}

/* Macro 68: ESC: on the first field back to the main menu, else to the
** first field. */
void macro68_esc(Modul& m) {
  m.sprung = 1;
  // frf is indexed by the current field number, so a missing table or a number below 1 is ruled
  // out first. In those cases ESC does not leave the mask but goes to field 1.
  if (m.frf && m.fenr >= 1 && m.frf[m.fenr] == 1) {
    m.mnr = 0;
    return;
  }
  m.fenr = 1;
}

// The key and the mouse click share macro 70; the flag set here is how that macro tells them
// apart.
void macro69_f11(Modul& m) {
  verwaltung().f11 = true;
  macro_rufen(m, 70);
}

/* Macro 70: the change of the working directory (F11 or the click on it). */
void macro70_verzeichnis(Modul& m) {
  // Read and cleared before anything else, so that a later click is not taken for F11.
  const bool f11 = verwaltung().f11;
  verwaltung().f11 = false;
  // The open description lies in the old working directory, so it is closed before the directory
  // can change.
  beschreibung_schliessen();
  genparam::arbeitsverzeichnis_aendern(m, f11, 3);
}

/* Macro 71: the window title of the mask. */
void macro71_titel(Modul& m) {
  // A copy is extended, so the workbench's own title does not grow with each mask. A mask that has
  // no row in kWahlen gets the bare workbench title.
  std::string t = werkbank().titel;
  /* the program check runs the main mask for each mask it checks: the
  ** title stays the check's */
  const int maske = verwaltung().pruefung ? 2 : m.mnr;
  for (const Wahl& e : kWahlen) {
    if (e.maske == maske) t += e.titel;
  }
  __gr_header(const_cast<char*>(t.c_str()));
}

/* Macro 72: F5, F8, F9, F12 and F14 of the main mask. */
void macro72_tasten(Modul& m) {
  // F5 has no fixed macro here because its meaning depends on the part of the mask the input is
  // in; the other four keys are the same throughout the main mask.
  f5_binden(m);
  taste(m, 8, 115, "@g_dialog.ico,Verwalten Dialoge");
  taste(m, 9, 116, "@g_impdlg.ico,Importieren Dialog");
  taste(m, 12, 117, "@f12.ico,Editieren Maske");
  taste(m, 14, 118, "@g_auswma.ico,Auswahl Masken");
}

// Does nothing unless the main mask is current and built, since the field numbers 28 to 30 mean
// the push buttons only there. The loop also stops at feldmax, so a shorter field table is not
// overrun.
void knoepfe(Modul& m, bool an) {
  if (m.mnr != 1 || !m.feldatt) return;
  for (int f = kKnopfLoeschen; f <= kKnopfImport && f <= m.feldmax; ++f)
    __enable_button(an ? 1 : 0, f, m.feldatt, m.frf, m.feldmax);
}

/* Macros 75 and 76: the three push buttons of row 22 off and on. */
void macro75_knoepfe_aus(Modul& m) { knoepfe(m, false); }
void macro76_knoepfe_an(Modul& m) {
  knoepfe(m, true);
  macro77_f5_text(m);
}

/* Macros 38, 39, 40: the push buttons act like F5, F8 and F9. */
void macro38_f5(Modul&) { tippen(e_f[5]); }
// The key goes into the keyboard buffer instead of macro 115 being called directly. The button
// therefore does whatever slot 8 is bound to when the key is read, and a change to the key's
// binding reaches the button as well.
void macro39_f8(Modul&) { tippen(e_f[8]); }
void macro40_f9(Modul&) { tippen(e_f[9]); }

// Gives event 139, bound in macro 2, a handler without effect.
void macro66_nichts(Modul&) {}
void macro112_hilfe(Modul&) { hilfeseite_oeffnen(verwaltung().hilfeseite); }
void macro113_neu(Modul& m) { dform(m); }

/* ------------------------------------------------------------ the tables */

Tabellen& tabellen() {
  static Tabellen t;
  // The mask list is filled last, so a non-empty one means that all the tables are complete.
  if (!t.masken.empty()) return t;
  Verwaltung& v = verwaltung();
  // Reserving keeps the strings from moving while fields are added. The main mask needs 30
  // descriptors; going beyond 64 would reallocate the vector and could leave earlier fields with
  // dangling pointers.
  t.speicher.reserve(64);
  // A field is bound to a text variable or to a number, and the other pointer stays null; push
  // buttons have neither. The lambda needs no capture because t is static.
  auto feld_neu = [](const Regel& r, STRING* text, double* zahl = nullptr, const char* steuerung = nullptr,
                     STRING* bezug = nullptr, const char* beschriftung = nullptr) {
    t.speicher.push_back(genparam::beschreibung(r));
    /* Space ticks a check box and the input stays on it, as in the
    ** programs the workbench generates: what is typed next goes where the
    ** user looks (the heading after "Datum anzeigen ?", not the designer) */
    if (r.art == 'C') t.speicher.back()[28] = 'N';
    t.felder.push_back(MaskenFeld{t.speicher.back().c_str(), text, zahl, steuerung, bezug, beschriftung});
  };
  auto text_neu = [](int zeile, int spalte, const char* text) { t.texte.push_back(MaskenText{zeile, spalte, text}); };
  text_neu(4, 3, "Programm-Name");
  text_neu(5, 3, "Beschreibung");
  text_neu(6, 3, "Init-Macro vor Index-Open");
  text_neu(7, 3, "Init-Macro nach Index-Open");
  text_neu(8, 3, "Folgeprogramm bei Programmende");
  text_neu(8, 54, "Dezimalpunkt");
  text_neu(9, 3, OEM("Zusätzliche Indexdateien"));
  text_neu(11, 3, "Masken-Nummer/Beschreibung");
  text_neu(12, 3, "Macro vor Maskenausgabe");
  text_neu(13, 3, "Macro nach Maskenausgabe");
  text_neu(15, 3, "Window ?");
  text_neu(15, 36, "Anzahl Zeilen/Spalten");
  text_neu(16, 36, "Window-Hintergrund");
  text_neu(17, 36, "Windowrand ? (0/1/2)");
  text_neu(18, 36, "Farbe des Randes");
  text_neu(19, 3, "Datum anzeigen ?");
  text_neu(19, 38, OEM("Datum/Überschrift im Editor anzeigen"));
  text_neu(20, 3, OEM("Überschrift"));
  // The order of these calls gives the fields their numbers and must match the enum Feld. This
  // rule reads as row 4, column 37, length 8, with macro 4 before the input and macro 5 after it.
  // The length has to agree with the size variablen() gives the variable.
  feld_neu({4, 37, 8, 'M', 'D', true, 'G', "", 4, 5}, &v.programm);
  feld_neu({5, 37, 43, 'M', 'D', true, 'A', "", 6, 7}, &v.beschreibung);
  feld_neu({6, 37, 32, 'M', 'D', true, 'G', "", 8, 9}, &v.init_vor);
  feld_neu({7, 37, 32, 'M', 'D', true, 'G', "", 8, 10}, &v.init_nach);
  feld_neu({8, 37, 8, 'M', 'D', true, 'G', "", 11, 12}, &v.folgeprogramm);
  feld_neu({8, 68, 1, 'M', 'D', true, 'A', ".,", 13, 14}, &v.dezimalpunkt);
  // Eight names in two rows of four, each 8 wide with a gap of one column. For i = 5 the row is 9
  // + 1 = 10 and the column 37 + 9 = 46; together they are fields 7 to 14.
  for (int i = 0; i < 8; ++i) feld_neu({9 + i / 4, 37 + 9 * (i % 4), 8, 'M', 'D', true, 'G', "", 15, 16}, &v.index[i]);
  feld_neu({11, 32, 3, 'H', 'D', true, 'A', "", 17, 18}, nullptr, &v.maskennr);
  feld_neu({11, 37, 43, 'M', 'D', true, 'A', "", 19, 20}, &v.maskentext);
  feld_neu({12, 32, 32, 'M', 'D', true, 'G', "", 21, 22}, &v.macro_vor);
  feld_neu({13, 32, 32, 'M', 'D', true, 'G', "", 21, 23}, &v.macro_nach);
  // A check box also gets a second string, here fenster_text, which variablen() creates empty.
  feld_neu({15, 32, 1, 'C', 'N', true, 'A', "", 24, 25}, &v.fenster, nullptr, nullptr, &v.fenster_text);
  feld_neu({15, 63, 2, 'H', 'D', true, 'A', "", 26, 27}, nullptr, &v.zeilen);
  feld_neu({15, 66, 3, 'H', 'D', true, 'A', "", 26, 28}, nullptr, &v.spalten);
  feld_neu({16, 64, 1, 'M', 'D', true, 'A', "1234567", 29, 30}, &v.hintergrund);
  feld_neu({17, 64, 1, 'M', 'D', true, 'A', "012", 31, 32}, &v.rand);
  // Shares macro 29 before the input with the window background, while its own number 33 after the
  // input leads to the same function as 30.
  feld_neu({18, 64, 1, 'M', 'D', true, 'A', "1234567", 29, 33}, &v.randfarbe);
  feld_neu({19, 32, 1, 'C', 'N', true, 'A', "", 34, 35}, &v.datum, nullptr, nullptr, &v.datum_text);
  feld_neu({19, 36, 1, 'C', 'N', true, 'A', "", 36, 0}, &v.editor_datum, nullptr, nullptr, &v.editor_datum_text);
  feld_neu({20, 24, 56, 'M', 'D', true, 'A', "", 0, 37}, &v.ueberschrift);
  const char* stil = "ZOLM_TYPE_03;;;;J;J;L;A;";
  // The three buttons must stay fields 28 to 30, the range knoepfe() switches. They hold no
  // variable and act through macros 38 to 40.
  feld_neu({22, 3, 24, 'B', 'N', true, 'A', "", 0, 38}, nullptr, nullptr, stil, nullptr, OEM("F5=Löschen Programm"));
  feld_neu({22, 29, 24, 'B', 'N', true, 'A', "", 0, 39}, nullptr, nullptr, stil, nullptr, "F8=Verwalten Dialoge");
  feld_neu({22, 55, 24, 'B', 'N', true, 'A', "", 0, 40}, nullptr, nullptr, stil, nullptr, "F9=Importieren Dialog");
  MaskenDef md{0, 80, 0, 0, "Verwalten Programm-Beschreibungen"};
  // The data pointers are taken only now that both vectors are full; a text or field added after
  // this point could leave the mask pointing at freed memory.
  md.texte = t.texte.data();
  md.texte_anzahl = static_cast<int>(t.texte.size());
  md.felder = t.felder.data();
  md.felder_anzahl = static_cast<int>(t.felder.size());
  md.macro_vor = 3;
  md.macro_nach = 41;
  // The main mask goes in first to be mask 1; aktionsmasken() then appends masks 2 to 5 behind it.
  t.masken.push_back(md);
  aktionsmasken(t.masken);
  return t;
}

// Handed to the frame through modul_def(). It makes the strings whose variables the field table
// already points to, so it must come before any macro that reads or sets them.
void variablen(Modul&) {
  Verwaltung& v = verwaltung();
  auto text = [](int n) { return __minit(n, 1); };
  // The blank marks a box as not yet decided, which macro 2 tests for when it presets the window
  // and date boxes.
  auto kasten = []() {
    STRING s = __hinit(1);
    setzen(s, " ");
    return s;
  };
  v.programm = text(8);
  v.beschreibung = text(43);
  v.init_vor = text(32);
  v.init_nach = text(32);
  v.folgeprogramm = text(8);
  v.dezimalpunkt = text(1);
  for (STRING& s : v.index) s = text(8);
  v.maskentext = text(43);
  v.macro_vor = text(32);
  v.macro_nach = text(32);
  v.hintergrund = text(1);
  v.rand = text(1);
  v.randfarbe = text(1);
  v.ueberschrift = text(56);
  v.fenster = kasten();
  v.datum = kasten();
  v.editor_datum = kasten();
  for (STRING* s : {&v.fenster_text, &v.datum_text, &v.editor_datum_text}) {
    *s = __hinit(2);
    setzen(*s, "");
  }
  // Offers the program name from the stored state again; the string must exist already, so this
  // follows its creation above.
  fest_setzen(v.programm, ohne_blanks_hinten(zustand(zst::programm)));
  aktionsvariablen();
}

// Links the numbers used in field rules, key bindings and macro_rufen to functions. One function
// may serve several numbers: 30, 32, 33 and 35 all store through macro30_speichern. The entries
// are not strictly sorted, so look for a number in the whole table before giving it out.
const MacroEintrag kMacros[] = {
    {1, macro1_vorgaben},        {2, macro2_start},           {3, macro3_kopfzeile},
    {4, macro4_programm_vor},    {5, macro5_programm_nach},   {6, macro6_feld_vor},
    {7, macro7_beschreibung},    {8, macro8_macro_vor},       {9, macro9_init_vor},
    {10, macro10_init_nach},     {11, macro11_folge_vor},     {12, macro12_folge_nach},
    {13, macro13_dp_vor},        {14, macro14_dp_nach},       {15, macro15_index_vor},
    {16, macro16_index_nach},    {17, macro17_maske_vor},     {18, macro18_maske_nach},
    {19, macro6_feld_vor},        {20, macro20_maskentext},    {21, macro21_macrofeld_vor},
    {22, macro22_mm_nach},       {23, macro23_m2_nach},       {24, macro24_window_vor},
    {25, macro25_window_nach},   {26, macro26_groesse_vor},   {27, macro27_zeilen_nach},
    {28, macro28_spalten_nach},  {29, macro29_farbe_vor},     {30, macro30_speichern},
    {31, macro31_rand_vor},      {32, macro30_speichern},     {33, macro30_speichern},
    {34, macro34_datum_vor},     {35, macro30_speichern},     {36, macro36_editor_datum_vor},
    {37, macro37_ueberschrift_nach}, {38, macro38_f5},        {39, macro39_f8},
    {40, macro40_f9},            {41, macro41_maske_nach},    {65, macro65_werkzeug},
    {66, macro66_nichts},        {67, macro67_tasten_zurueck}, {68, macro68_esc},
    {69, macro69_f11},           {70, macro70_verzeichnis},   {71, macro71_titel},
    {72, macro72_tasten},        {73, macro73_programmliste}, {74, macro74_historie},
    {75, macro75_knoepfe_aus},   {76, macro76_knoepfe_an},    {77, macro77_f5_text},
    {78, macro78_name_pruefen},  {79, macro79_oeffnen},       {80, macro80_laden},
    {81, macro81_historie_vorne}, {84, macro84_macroliste},   {85, macro85_macrohistorie},
    {86, macro86_macroeditor},   {88, macro88_dateiliste},    {89, macro89_dateihistorie},
    {90, macro90_maskenliste},   {91, macro91_naechste},      {92, macro92_vorige},
    {94, macro94_kopf_speichern}, {95, macro95_datumregel},   {96, macro96_designer},
    {105, macro105_reserviert},  {107, macro107_zeilen},      {108, macro108_tippen},
    {109, macro109_maske_kopieren}, {112, macro112_hilfe},    {113, macro113_neu},
    {114, macro114_loeschen},    {115, macro115_dialoge},     {116, macro116_dialog_import},
    {117, macro117_taste_ende},  {118, macro118_maskenauswahl}, {119, macro119_aus_liste_loeschen},
    {121, macro121_historie_loeschen}, {144, macro144_macrohistorie_loeschen},
    {146, macro146_dateihistorie_loeschen}, {125, macro125_m2_speichern}, {129, macro129_maske_aus_liste_loeschen},
    {133, macro133_farben_setzen}, {134, macro134_maskeneditor_einstellungen},
};

// Built once, on first use. The merged macro list is static and its data() is taken only after the
// last insert, because the definition keeps bare pointers into it and into the mask table.
const ModulDef& modul_def() {
  static const ModulDef d = [] {
    Tabellen& t = tabellen();
    static std::vector<MacroEintrag> macros(std::begin(kMacros), std::end(kMacros));
    macros.insert(macros.end(), kAktionsMacros, kAktionsMacros + kAktionsMacrosAnzahl);
    macros.insert(macros.end(), kPruefMacros, kPruefMacros + kPruefMacrosAnzahl);
    macros.insert(macros.end(), kDruckMacros, kDruckMacros + kDruckMacrosAnzahl);
    return ModulDef{"progprog", false, t.masken.data(), static_cast<int>(t.masken.size()), macros.data(),
                    static_cast<int>(macros.size()), variablen, 0};
  }();
  return d;
}

}  // namespace

Verwaltung& verwaltung() { return g_verwaltung; }

// The frame state is created on first use and never deleted, so it survives from one call of
// progprog() to the next and is not destroyed at program exit while other code may still refer to
// it.
Modul& modul() {
  static Modul& m = *new Modul{modul_def()};
  return m;
}

// Closes the description after the frame has ended, whatever its result, so file 3 is not left
// open for the caller; the result is passed on unchanged.
int progprog() {
  Modul& m = modul();
  const int r = modul_starten(m);
  beschreibung_schliessen();
  return r;
}

/* ------------------------------------------------------------ shared helpers */

std::string arbeitsverzeichnis() { return ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)); }

std::string programmname() { return ohne_blanks(feld(verwaltung().programm)); }

// Compares plain character ranges instead of asking the locale, so umlauts are refused along with
// dots, blanks and path separators. "PROG1" passes; "", "A.B" and a name of nine letters do not.
bool name_sicher(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// Callers may use this while another mask is shown or none is built; it then does nothing, since f
// counts fields of the main mask.
void zeigen(int f) {
  Modul& m = modul();
  if (m.mnr == 1 && m.feldatt) __hanzg(f);
}

std::string feld(STRING s) { return text(s); }

bool ja(STRING s) { return angekreuzt(s); }

// Builds a one-character string from the mask engine's tick character for yes or no.
void kreuz(STRING s, bool an) {
  const char c[2] = {static_cast<char>(an ? zo_check_y : zo_check_n), 0};
  setzen(s, c);
}

void taste(Modul& m, int slot, int macro, const std::string& label) {
  genparam::taste(m, slot, macro, label.c_str());
}

void taste_aus(Modul& m, int slot) { genparam::taste_aus(m, slot); }

// Dereferences k at once, so the key string must not be null.
void tippen(STRING k) { __puff3(0, k->p); }

// The cast drops the fraction, since converting the double itself would print decimals: 12.0 gives
// " 12". The leading blank lets callers append the result directly to a message.
std::string nummer(double n) { return " " + std::to_string(static_cast<long>(n)); }

}  // namespace zprog
