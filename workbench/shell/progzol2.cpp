/*
** progzol2: the main menu of the workbench. The main program calls it in
** its main phase and the workbench lives inside it: the module builds the
** menu bar, shows the start screen (startbild.h) below it and waits in the
** menu bar. Every menu command runs one macro of this module, which puts
** the run time into the workbench's standard state, tells the module that
** does the work what is wanted (menuewahl) and calls it, and afterwards puts
** back the screen, the key bar and the event bindings. With ZOLMAUTORUN
** naming a generation mode the module builds no menu: it runs the
** generator once and ends the program.
**
** Macros: 1 start, 2 set-up of the main phase, 3 the menu, 4 the start
** screen, 7 the shared defaults, 8 the macro text file's header, 9 the mask
** editors' key tables, 10 standard_einstellungen, 11 ON MENUE, 14 the
** colour pairs, 15 the stored-text character table, 16 the compile batch
** files emptied, 17 the generation target list, 19 to 28 the menu
** commands, 29 to 33 the start screen, 36 TEXTFONT, 37 festfont, 38 the
** zoom, 39 the preparation of a module call, 40 the logo removed, 41 the
** menu's key bar, 42 fenstertitel, 43 program end, 44 the colours of the
** colour string, 45 the start screen's timer, 46 the configuration's text
** font, 47 to 49 the designers' remains, 50 a toggle chosen, 51 the text
** grid, 52 the events of a command, 53 pressed buttons, 54 the status line,
** 55 the menu's key slots, 56 parameter line 1, 57 tasten_frei, 58 graphic
** object 1000, 59 ON EXIT, 60 nothing, 61 the help page.
**
** Menu commands reach the module while GR_STARTMENUE waits; the called
** module runs nested inside the command's macro. A module that sets
** endmenue ends the menu and with it the workbench.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/textscreen.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/befehle.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/startbild.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

std::string g_hilfeseite;        /* the module's help page */
int g_umschalter_gewaehlt = 0;   /* the item chosen last is a toggle */

std::string menuetext() { return text(e_gr_menue); }

/* ------------------------------------------------------------ the menu tree */

struct Punkt {
  const char* pfad;
  const char* text;
  const char* liste; /* drop-down entries separated by ";"; empty: a separator */
  int macro;
};

// clang-format off
const Punkt kLeiste[] = {
    {"1", OEM("&Datei"),
     OEM("Verwalten &Datei-Beschreibungen;Dr&ucken Datei-Beschreibung;&Kopieren Datei-Beschreibung;"
     "&Reorganisieren Datei-Beschreibung;DB&ASE-Beschreibung einlesen;;&Beenden"), 20},
    {"2", OEM("&Macro"),
     OEM("&Fullscreen-Editor;Dr&ucken Macros;&Kopieren Macros;&Reorganisieren Macro-Bibliothek;&Löschen Macros;"
     "&Inhaltsverzeichnis;Ä&ndern Macro-Name;;&Suchen;;Löschen un&benutze Macros"), 21},
    {"2.2", OEM("Dr&ucken Macros"),
     OEM("Drucken Macro-&Auswahl;Drucken Macro-&Referenzliste;Drucken alle Macros eines &Programms"), 21},
    {"3", OEM("&Compiler"), "", 22},
    {"4", OEM("&Programm"),
     OEM("Verwalten &Programm-Beschreibungen;Dr&ucken Programm-Beschreibung;&Kopieren Programm-Beschreibung;"
     "&Reorganisieren Programm-Beschreibung"), 23},
    {"5", OEM("Prü&fen"), "", 24},
    {"6", OEM("&Generator"), "", 19},
    {"7", OEM("&Report"),
     OEM("Verwalten &Report-Beschreibungen;Dr&ucken Report-Beschreibung;&Kopieren Report-Beschreibung"), 25},
    {"8", OEM("P&aram"),
     OEM("Voreinstellung &Generierungs-Parameter;Voreinstellung Maskenfeld-&Attribute;&Sonstige Parameter;"
     "Tasten &Fullscreen-Editor;Tasten &Masken-Editor;Tasten im generierten &Programm;"
     "Farben Fullscreen-&Editor;Ändern Schrift/Feld-St&yle/Farben;;Graphischer &Listendruck;"
     "S&crollbalken im Fullscreen-Editor;Fe&ttschrift im Fullscreen-Editor;"
     "&RETURN-Taste löscht ab Cursorposition;;&Daten sichern;Farben Z&OLM-GENERATOR-C;;&Bearbeiten Recorderdatei;"
     "&Zusammenfügen Recorderdateien"), 26},
};
const Punkt kLeisteEnde[] = {
    {"10", OEM("&Hilfe"), OEM("&Referenz-Handbuch;&Benutzer-Handbuch"), 27},
    {"11", OEM("&Ende"), "", 28},
};
// clang-format on

/* The text of an entry as the menu shows it when chosen: without "&". */
std::string ohne_kuerzel(std::string t) {
  std::erase(t, '&');
  return t;
}

/* The toggle items of "Param": the setting each shows with its mark. */
struct Umschalter {
  const char* pfad;
  const char* text;
  par::Zeile zeile;
};
const Umschalter kUmschalter[] = {
    {"8.10", OEM("Graphischer Listendruck"), par::grafik_listendruck},
    {"8.11", OEM("Scrollbalken im Fullscreen-Editor"), par::editor_rollbalken},
    {"8.12", OEM("Fettschrift im Fullscreen-Editor"), par::editor_fett},
    {"8.13", OEM("RETURN-Taste löscht ab Cursorposition"), par::return_loescht},
};

/* The texts of the items that change a setting in place (with and without
** their mark): the toggles, and two of the configuration dialog that other
** modules' menus carry. */
bool ist_umschalter(std::string t) {
  if (!t.empty() && t[0] == '*') t.erase(0, 1);
  if (t == "Windows-Standard-Farben" || t == "Farb-Bildschirm") return true;
  for (const Umschalter& u : kUmschalter) {
    if (t == u.text) return true;
  }
  return false;
}

/* The menu choices of the commands: the chosen text (labels without "&")
** and the code for the called module. */
struct Wahl {
  const char* text;
  int code;
};
const Wahl kDatei[] = {{OEM("Verwalten Datei-Beschreibungen"), 11}, {OEM("Drucken Datei-Beschreibung"), 12},
                       {OEM("Kopieren Datei-Beschreibung"), 13},    {OEM("Reorganisieren Datei-Beschreibung"), 14},
                       {OEM("DBASE-Beschreibung einlesen"), 15}};
const Wahl kMacro[] = {{OEM("Fullscreen-Editor"), 21},
                       {OEM("Drucken Macro-Auswahl"), 221},
                       {OEM("Drucken Macro-Referenzliste"), 222},
                       {OEM("Drucken alle Macros eines Programms"), 223},
                       {OEM("Kopieren Macros"), 23},
                       {OEM("Reorganisieren Macro-Bibliothek"), 24},
                       {OEM("Löschen Macros"), 25},
                       {OEM("Inhaltsverzeichnis"), 26},
                       {OEM("Ändern Macro-Name"), 27},
                       {OEM("Suchen"), 28},
                       {OEM("Löschen unbenutze Macros"), 29}};
const Wahl kProgramm[] = {{OEM("Verwalten Programm-Beschreibungen"), 41},
                          {OEM("Drucken Programm-Beschreibung"), 42},
                          {OEM("Kopieren Programm-Beschreibung"), 43},
                          {OEM("Reorganisieren Programm-Beschreibung"), 44}};
const Wahl kReport[] = {{OEM("Verwalten Report-Beschreibungen"), 71},
                        {OEM("Drucken Report-Beschreibung"), 72},
                        {OEM("Kopieren Report-Beschreibung"), 73}};
const Wahl kParam[] = {{OEM("Voreinstellung Generierungs-Parameter"), 81},
                       {OEM("Voreinstellung Maskenfeld-Attribute"), 82},
                       {OEM("Sonstige Parameter"), 83},
                       {OEM("Tasten Fullscreen-Editor"), 84},
                       {OEM("Tasten Masken-Editor"), 85},
                       {OEM("Tasten im generierten Programm"), 86},
                       {OEM("Farben Fullscreen-Editor"), 187},
                       {OEM("Ändern Schrift/Feld-Style/Farben"), 88},
                       {OEM("Daten sichern"), 89},
                       {OEM("Farben ZOLM-GENERATOR-C"), 87},
                       {OEM("Bearbeiten Recorderdatei"), 90},
                       {OEM("Zusammenfügen Recorderdateien"), 91}};

/* menuewahl from the chosen text; a text the table does not have leaves
** it unchanged. */
template <size_t N>
void waehlen(const Wahl (&tabelle)[N]) {
  const std::string t = menuetext();
  for (const Wahl& e : tabelle) {
    if (t == e.text) w().menuewahl = e.code;
  }
}

/* ------------------------------------------------------------ start (1, 2, 3) */

void macro1_start(Modul& m) {
  g_hilfeseite = "index.html";
  for (int n : {7, 8, 9}) {
    if (macro_rufen(m, n)) return;
  }
}

void macro2_hauptphase(Modul& m) {
  if (macro_rufen(m, 10)) return;
  ereignis_binden(m, 135, 11);
  zo_fill = ' ';
  knopf_freigabe(9, 0);
  for (int n : {14, 15, 16, 17}) {
    if (macro_rufen(m, n)) return;
  }
  zo_field_style = 1;
}

/* The unattended generation: the word of ZOLMAUTORUN exactly. */
bool generierungsmodus(const std::string& t) {
  for (const char* g : {"GEN16", "GEN32", "GENDOS", "GENSERVER", "UNIX", "LIB"}) {
    if (t == g) return true;
  }
  return false;
}

void menue_fehler(Modul& m, int code) {
  meldung(1, "Fehler" + zahl_str(code) + " beim Menue-Aufbau");
  m.sprung = 1;
  m.mnr = 0;
}

void macro3_menue(Modul& m) {
  /* 1. Unattended: the generator once, then the end with its result. */
  if (generierungsmodus(w().autorun)) {
    w().generierung_ergebnis = 1;
    if (macro_rufen(m, 19)) return;
    indcl(0);
    __ende();
    std::exit(w().generierung_ergebnis == 0 ? 0 : 1);
  }
  /* 2. */
  if (w().erststart == 1) __puff3(0, e_ret->p);
  /* 3. */
  if (macro_rufen(m, 14)) return;
  /* 4 to 6. The bar, the toggles' marks, help and end. */
  auto punkt = [&m](const Punkt& p) {
    Zwischenwerte z;
    return __addmen(0, __konst(p.pfad), __konst(p.text), __konst(p.liste),
                    m.r.macros, p.macro);
  };
  for (const Punkt& p : kLeiste) {
    const int r = punkt(p);
    if (r > 0) return menue_fehler(m, r);
  }
  int r = 0;
  for (const Umschalter& u : kUmschalter) {
    if (!parameter_ja(u.zeile)) continue;
    Zwischenwerte z;
    r = __enamen(0, __konst((std::string("*") + u.pfad).c_str()), 1);
  }
  if (r > 0) return menue_fehler(m, r);
  for (const Punkt& p : kLeisteEnde) {
    r = punkt(p);
    if (r > 0) return menue_fehler(m, r);
  }
  /* 7. The menu waits until the end is asked for. */
  __stamen(0, 1.0, 1.0, 0, 0, const_cast<char*>(""), &m.sprung, &m.mnr, &m.callmask);
  m.sprung = 1;
  m.mnr = 0;
}

/* ------------------------------------------------------------ the commands */

/* The menu's text grid of 22 by 80 after a module's call: the module may
** have left the main window at a grid of its own, and the start screen is
** laid out on the menu's. */
void raster_zurueck() {
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  w().raster_akt_zeilen = 22;
  w().raster_akt_spalten = 80;
}

/* Steps 4 to 8 of a command, after the module's call: false when the
** program end was asked for. */
bool nach_dem_aufruf(Modul& m) {
  raster_zurueck();
  if (macro_rufen(m, 14)) return false;
  zo_field_style = 1;
  dform(m);
  if (macro_rufen(m, 41)) return false;
  if (macro_rufen(m, 42)) return false;
  ereignis_binden(m, 220, 29);
  return true;
}

/* A command that calls a module with the choice made by `waehle`. A
** damaged library names itself again in the command that meets it. */
void befehl(Modul& m, const char* modul, void (*waehle)()) {
  zdesc::damage_boxes_again();
  if (macro_rufen(m, 39)) return;
  waehle();
  if (macro_rufen(m, 40)) return;
  if (programm_rufen(m, modul)) return;
  nach_dem_aufruf(m);
}

void macro19_generator(Modul& m) {
  befehl(m, "proggenr", [] { w().menuewahl = 6; });
}

void macro20_datei(Modul& m) {
  if (menuetext() == "Beenden") {
    if (macro_rufen(m, 14)) return;
    macro_rufen(m, 43);
    return;
  }
  befehl(m, "progdatv", [] { waehlen(kDatei); });
}

void macro21_macro(Modul& m) {
  befehl(m, "progmacv", [] { waehlen(kMacro); });
}
void macro22_compiler(Modul& m) {
  befehl(m, "proggenr", [] { w().menuewahl = 3; });
}
void macro23_programm(Modul& m) {
  befehl(m, "progprog", [] { waehlen(kProgramm); });
}
void macro24_pruefen(Modul& m) {
  befehl(m, "progprog", [] { w().menuewahl = 5; });
}
void macro25_report(Modul& m) {
  befehl(m, "progrep", [] { waehlen(kReport); });
}

/* "Param": a toggle flips its setting and its mark in place; any other
** item calls progparm. */
void macro26_param(Modul& m) {
  if (macro_rufen(m, 39)) return;
  std::string t = menuetext();
  const bool markiert = !t.empty() && t[0] == '*';
  if (markiert) t.erase(0, 1);
  for (const Umschalter& u : kUmschalter) {
    if (t != u.text) continue;
    const bool ja = !markiert;
    if (u.zeile == par::return_loescht) {
      parameter_ja_setzen(u.zeile, ja);
      ret_fl = ja ? 1 : 0;
    }
    {
      Zwischenwerte z;
      __enamen(0, __konst((ja ? std::string("*") : std::string()).append(u.pfad).c_str()), 1);
    }
    parameter_ja_setzen(u.zeile, ja);
    if ((u.zeile == par::editor_rollbalken || u.zeile == par::editor_fett) && w().editor_offen == 1)
      __puff3(0, e_f[24]->p);
    return;
  }
  waehlen(kParam);
  const bool schrift = w().menuewahl == 88;
  if (!schrift && macro_rufen(m, 40)) return;
  if (programm_rufen(m, "progparm")) return;
  raster_zurueck();
  for (int n : {14, 41, 42}) {
    if (macro_rufen(m, n)) return;
  }
  zo_field_style = 1;
  if (schrift) {
    if (macro_rufen(m, 30)) return;
  } else {
    dform(m);
  }
  ereignis_binden(m, 220, 29);
}

/* "Hilfe": the reference handbook (the start page of the help pages) or
** the user handbook (zolmbhb.html of the help pages). */
void macro27_hilfe(Modul& m) {
  if (macro_rufen(m, 39)) return;
  if (macro_rufen(m, 14)) return;
  zo_field_style = 1;
  dform(m);
  if (macro_rufen(m, 41)) return;
  const std::string t = menuetext();
  if (t == "Referenz-Handbuch" || t == "Benutzer-Handbuch") {
    const int r = hilfe_anzeigen(t == "Referenz-Handbuch" ? "index.html" : "zolmbhb.html");
    if (r != 0) __errmes(("Fehler " + zahl_str(r)).c_str());
  }
  if (macro_rufen(m, 42)) return;
  ereignis_binden(m, 220, 29);
}

void macro28_ende(Modul& m) {
  if (macro_rufen(m, 14)) return;
  macro_rufen(m, 43);
}

void macro43_programmende(Modul&) { indcl(1); }

/* ON MENUE: a toggle chosen while a called module's input waits leaves
** that input running; every other command ends it. The run time here has
** no switch for this: it leaves a waiting input whenever another item is
** chosen (menus.cpp, LONGJMP), so the choice is only recorded. */
void macro11_menue(Modul&) { w().menue_eingabe_beenden = ist_umschalter(menuetext()) ? 0 : 1; }

void macro50_umschalter(Modul&) { g_umschalter_gewaehlt = ist_umschalter(menuetext()) ? 1 : 0; }

/* The event bindings a command starts with. */
void macro52_ereignisse(Modul& m) {
  ereignis_loesen(92);
  ereignis_loesen(93);
  ereignis_binden(m, 135, 11);
  __onfu(24, m.funkma, m.funkte, -1, const_cast<char*>(""));
  for (int e : {191, 133, 134, 124, 136, 127, 128, 131, 130, 137, 105, 93}) ereignis_loesen(e);
  __onselfu(5, const_cast<char*>(""));
  w().editor_offen = 0;
  w().editor_gerufen_masken = 0;
  w().editor_gerufen_reports = 0;
  ereignis_binden(m, 180, 59);
  ereignis_loesen(199);
}

void macro59_exit(Modul& m) {
  if (programm_rufen(m, "progende")) {
    m.sprung = 1;
    m.mnr = 0;
  }
}

void macro60_nichts(Modul&) {}

void macro61_hilfe(Modul&) { hilfeseite_oeffnen(g_hilfeseite); }

/* ------------------------------------------------------------ settings and tables */

void macro7_vorgaben(Modul&) { gemeinsame_vorgaben(); }

/* Macro 8: the macro text file of the working directory, with its header. */
void macro8_macrotext(Modul& m) {
  if (macrotext_oeffnen() != 0) {
    m.sprung = 1;
    m.mnr = 0;
  }
}

/* Macro 9: the control characters and key codes of the mask editor's keys. */
void macro9_maskentasten(Modul&) {
  for (int i = 1; i <= 26; ++i) {
    const std::string& k = taste(Tastentabelle::maskeneditor, i);
    w().maskeneditor_strg[i] = strg_folge(k);
    w().maskeneditor_tasten[i] = tasten_folge(k);
  }
}

void macro10_standard(Modul&) { standard_einstellungen(); }

/* Macro 14: the workbench's seven colour pairs. */
void macro14_farben(Modul&) { farbpaare_setzen(); }

/* Macro 15: the characters of the codes below 32 in stored texts: the run
** time's table, so the workbench shows and prints them alike. */
void macro15_zeichen(Modul&) {
  for (int n = 0; n < 32; ++n) w().gespeicherte_zeichen[n] = std::string(1, static_cast<char>(zolm::steuerzeichen_tabelle[n]));
}

/* Macro 16: the compile batch files of the generation, emptied. The
** generation writes them in the working directory; files of these names
** elsewhere are none of the workbench's business. */
void macro16_zolmcc(Modul&) {
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  for (const char* n : {"zolmcc.bat", "zolmcc", "zolmcc.cmd"}) {
    __zoopen(5, (dir + n).c_str(), "o", 0, hilf_frei);
    __zoclose(5);
  }
}

/* Macro 17: the generation target list. */
void macro17_ziele(Modul&) {
  const Generierungsziel ziele[] = {
      {6, " Java", 23},
      {5, " WIN32: Win95/NT MS-VC++ 6.0", 22},
      {2, " WINDOWS: MS-VC++ 1.x", 13},
      {1, " DOS: MS-VC++ 1.x", 6},
      {1, " DOS: Watcom 16 Bit", 10},
      {1, " DOS: Watcom 32 Bit Extender", 11},
  };
  w().ziele.assign(1, Generierungsziel{});
  for (Generierungsziel z : ziele) {
    z.name.resize(41, ' ');
    w().ziele.push_back(z);
  }
}

void macro36_textfont(Modul&) { textfont_setzen(); }
void macro37_festfont(Modul&) { festfont(); }
void macro38_zoom(Modul&) { zoom_einstellen(); }
void macro46_textfont_lesen(Modul&) { textfont_lesen(); }

/* Macro 39: the run time in the workbench's state for a module's call. */
void macro39_vorbereiten(Modul& m) {
  Werkbank& b = w();
  ereignis_loesen(220);
  startbild_anhalten(m);
  __textcolor2(21, b.verlauf[0][0], b.verlauf[0][1], b.verlauf[0][2], b.verlauf[1][0], b.verlauf[1][1],
               b.verlauf[1][2], b.verlauf_richtung);
  __iconschrift(0);
  zo_check_y = 'J';
  zo_check_n = 'N';
  zo_box_extent_hori = 0;
  zo_box_extent_verti = 0;
  {
    Zwischenwerte z;
    __gr_neucursor(1, __konst(""));
  }
  for (int n : {47, 48, 49, 50}) {
    if (macro_rufen(m, n)) return;
  }
  if (g_umschalter_gewaehlt == 1) return;
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  select_ymax = 0;
  select_xmax = 0;
  for (int n : {10, 44, 51, 52}) {
    if (macro_rufen(m, n)) return;
  }
  if (datopen[1] == 1) (*__xunlok[1])(1);
  for (int n : {53, 54}) {
    if (macro_rufen(m, n)) return;
  }
  /* The description and macro libraries of the working directory, opened
  ** anew; the program descriptions closed. */
  const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  auto schliessen = [](int n) {
    if (datopen[n] == 1) {
      (*__xiclose[n])(n);
      datopen[n] = 0;
    }
  };
  for (int paar : {1, 2}) {
    schliessen(paar + 4);
    schliessen(paar);
    __ipath(1, paar, dir.c_str(), hilf_frei);
    __indop1(paar);
  }
  schliessen(3);
  schliessen(7);
  b.editor_merker = 0;
  b.dialog_status = 0;
}

/* Macro 41: the menu's key bar. */
void macro41_tasten(Modul& m) {
  if (macro_rufen(m, 55)) return;
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

void macro42_titel(Modul&) { fenstertitel(); }

/* Macro 44: the palette and the colour pairs of the workbench's colour
** string (parameter line 121). */
void macro44_farbtext(Modul&) { farben_zurueck(); }

/* Macro 47: the button bar an editor enlarged. */
void macro47_knopfleiste(Modul&) {
  Werkbank& b = w();
  if (b.knopfleiste_groesse != 23) return;
  long hoehe = 0, breite = 0;
  __getscreensize(&hoehe, &breite);
  if (hoehe == 480) {
    const int luecken[5][2] = {{1, 5}, {5, 6}, {9, 6}, {13, 6}, {22, 5}};
    for (const auto& l : luecken) __gr_iconspace(l[0], l[1]);
  }
  __gr_maxicons(22);
  b.knopfleiste_groesse = 22;
}

/* Macro 48: the tool palette told to quit, the window events freed, the
** standard pointer. */
void macro48_palette(Modul& m) {
  {
    Zwischenwerte z;
    __gr_send_zolm_message(__konst("designtools"), __konst("Beenden"), 0);
  }
  if (macro_rufen(m, 57)) return;
  Zwischenwerte z;
  __gr_neucursor(1, __konst(""));
}

/* Macro 49: the graphic objects the designers left. */
void macro49_objekte(Modul& m) {
  Werkbank& b = w();
  for (int i = 1; i <= b.grafik_slots && i <= 12; ++i) {
    if (b.grafik_objekte[i] == 0) continue;
    __gobj_weg(b.grafik_objekte[i]);
    b.grafik_objekte[i] = 0;
  }
  for (int i = 1; i <= b.designer_felder && i < static_cast<int>(b.designer_feldflags.size()); ++i) {
    if (b.designer_feldflags[static_cast<size_t>(i)] == 0) __gobj_weg(1000 + i);
  }
  macro_rufen(m, 58);
}

void macro51_raster(Modul&) {
  Werkbank& b = w();
  if (b.raster_akt_zeilen == 22 && b.raster_akt_spalten == 80) return;
  __gr_mainsize(22, 80, 0, 0, -9999, -9999);
  b.raster_akt_zeilen = 22;
  b.raster_akt_spalten = 80;
}

void macro53_knoepfe(Modul&) {
  for (int* k : {&w().knopf_gedrueckt_masken, &w().knopf_gedrueckt_reports}) {
    if (*k <= 0) continue;
    __icon_mode(*k, 1);
    *k = 0;
  }
}

void macro54_statuszeile(Modul&) {
  Zwischenwerte z;
  __zo_status_text(__konst(";"));
}

/* Macro 55: key slots 1 to 20 and 36 blank and doing nothing; slot 37 off. */
void macro55_tastenplaetze(Modul& m) {
  for (int k = 1; k <= 20; ++k) __onfu(k, m.funkma, m.funkte, 60, const_cast<char*>("@LEER.ICO"));
  __onfu(36, m.funkma, m.funkte, 60, const_cast<char*>("@LEER.ICO"));
  __onfu(37, m.funkma, m.funkte, -1, const_cast<char*>(""));
}

void macro56_zeile1(Modul&) { parameter_zahl_setzen(par::menuestil, 1); }
void macro57_tasten_frei(Modul&) { tasten_frei(); }

void macro58_objekt1000(Modul&) {
  if (w().objekt1000 != 1) return;
  __gobj_weg(1000);
  w().objekt1000 = 0;
}

// clang-format off
const MacroEintrag kMacros[] = {
    {1, macro1_start},         {2, macro2_hauptphase},     {3, macro3_menue},          {4, startbild_macro4},
    {7, macro7_vorgaben},      {8, macro8_macrotext},      {9, macro9_maskentasten},   {10, macro10_standard},
    {11, macro11_menue},       {14, macro14_farben},       {15, macro15_zeichen},      {16, macro16_zolmcc},
    {17, macro17_ziele},       {19, macro19_generator},    {20, macro20_datei},        {21, macro21_macro},
    {22, macro22_compiler},    {23, macro23_programm},     {24, macro24_pruefen},      {25, macro25_report},
    {26, macro26_param},       {27, macro27_hilfe},        {28, macro28_ende},         {29, startbild_macro29},
    {30, startbild_macro30},   {31, startbild_macro31},    {32, startbild_macro32},    {33, startbild_macro33},
    {36, macro36_textfont},    {37, macro37_festfont},     {38, macro38_zoom},         {39, macro39_vorbereiten},
    {40, startbild_macro40},   {41, macro41_tasten},       {42, macro42_titel},        {43, macro43_programmende},
    {44, macro44_farbtext},    {45, startbild_macro45},    {46, macro46_textfont_lesen}, {47, macro47_knopfleiste},
    {48, macro48_palette},     {49, macro49_objekte},      {50, macro50_umschalter},   {51, macro51_raster},
    {52, macro52_ereignisse},  {53, macro53_knoepfe},      {54, macro54_statuszeile},  {55, macro55_tastenplaetze},
    {56, macro56_zeile1},      {57, macro57_tasten_frei},  {58, macro58_objekt1000},   {59, macro59_exit},
    {60, macro60_nichts},      {61, macro61_hilfe},
};
// clang-format on

/* The one mask: full screen, no title, texts or fields; the start screen
** is its after-display macro, the menu the macro of a mask without fields. */
const MaskenDef kMasken[] = {
    {0, 80, 0, 0, "", 0, 0, 0, 0, 0, 4, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, nullptr, 3},
};

/* The menu hooks of the run time: commands reach the module while the
** menu bar waits. The menu draws its screen again itself after every
** command, so the run time must not clear the window after one
** (GR_MENUE_CLS off). */
void variablen(Modul&) {
  __pactmen = __actmen;
  __pismkey = __ismkey;
  menuecls_fl = 0;
}

const ModulDef kProgzol2 = {"progzol2", false, kMasken, 1, kMacros, static_cast<int>(std::size(kMacros)), variablen, 0};

}  // namespace

int progzol2() {
  static Modul& m = *new Modul{kProgzol2};
  return modul_starten(m);
}

std::vector<std::string> menue_eintraege() {
  std::vector<std::string> e;
  auto aufnehmen = [&e](const Punkt& p) {
    if (*p.liste == 0) {
      e.push_back(ohne_kuerzel(p.text));
      return;
    }
    std::string liste = p.liste;
    for (size_t a = 0; a <= liste.size();) {
      const size_t b = std::min(liste.find(';', a), liste.size());
      if (b > a) e.push_back(ohne_kuerzel(liste.substr(a, b - a)));
      a = b + 1;
    }
  };
  for (const Punkt& p : kLeiste) aufnehmen(p);
  for (const Punkt& p : kLeisteEnde) aufnehmen(p);
  return e;
}

}  // namespace zshell
