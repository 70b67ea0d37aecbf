/*
** The workbench's program-wide variables: the settings and results that
** every module of the workbench sees (the main program's variables in the
** generated workbench). One structure, werkbank(), made at the first use.
**
** Texts are code page 850. Strings that masks bind (the search dialog's
** fields) are run-time strings, created by the main program's variable
** initialisation; everything else is plain C++ data.
*/
#pragma once

#include <string>
#include <vector>

#include "zolm.h"

namespace zshell {

/* The workbench's version text, shown on its start screen ("Version 12.03")
** and answered by "zolmgen --version". */
constexpr char kWerkbankVersion[] = "12.03";
constexpr int kParameterZeilen = 207;
constexpr int kHistorie = 10; /* entries of the search and replacement histories */
constexpr int kVerzeichnisse = 20; /* entries of the directory history */
constexpr int kZustandZeilen = 143; /* lines of the state file "zol4dat2.dat" */
constexpr int kListen = 20;         /* entries of the recent-use lists of the state file */

/* An entry of the generation target list. */
struct Generierungsziel {
  int klasse = 0;   /* platform class: 1 DOS, 2 16-bit Windows, 5 32-bit Windows, 6 Java */
  std::string name; /* 41 characters, a leading blank */
  int nummer = 0;   /* the generation target (parameter line 39) it stands for */
};

struct Werkbank {
  /* Parameter line n (1..207) of the parameter file "zol4dat.dat" as its
  ** text: the settings the modules name by their line (line 2 the working
  ** directory, 114 the network switch, ...). */
  std::string parameter[kParameterZeilen + 1];

  /* The start directory with its separator: the folder current at the
  ** start, where "zol4dat.dat" lies. */
  std::string startverzeichnis;
  /* Line n (1..143) of the working directory's state file "zol4dat2.dat"
  ** as its text (zustand.h); its lines 115..134 are the two histories below
  ** and its line 30 is parameter line 36. */
  std::string zustand[kZustandZeilen + 1];
  /* The key dialogs' tables (entries 1..27): the standard texts shown and
  ** the entries being edited (parameter.h, tasten_vorgaben). */
  std::string tasten_standard[28], tasten_arbeit[28];
  /* The current generation values of the program generator, started from
  ** the presets of the parameter file. */
  struct {
    std::string hintergrund, fuellzeichen, testhilfe, datumsformat, datumstrenner, feldgrenzen, folgepfad;
  } generierung;
  /* The generator takes over the parameters of the last generation ("J"). */
  std::string generierung_uebernehmen;
  /* The generation target list (entries 1..n; entry 0 unused) and the
  ** caption of the generation button made from it. */
  std::vector<Generierungsziel> ziele;
  std::string generierung_knopf;
  /* The shared line table of texts (entries 1..zeilentabelle): the program
  ** list of programme_lesen, and other lists of one function at a time. */
  std::vector<std::string> zeilen;
  int programme_anzahl = 0; /* names programme_lesen put into it */

  int menuewahl = 0;     /* the main menu's function code for the module it calls */
  /* The number whose records the description listing (progdruk) prints;
  ** 0: every record from the start key on. */
  int druck_nummer = 0;
  /* The dialog manager progdial: the resource script imported last (the
  ** next import's preset). */
  std::string dialog_importdatei;
  /* 0 when the menu item chosen last changes a setting in place (a
  ** toggle): a waiting input of a called module should go on (ON MENUE). */
  int menue_eingabe_beenden = 1;
  /* The result of the unattended generation: 0 the program was generated;
  ** the main menu sets 1 before it calls the generator, which sets 0 on
  ** success. */
  int generierung_ergebnis = 0;
  /* Help pages asked for while no display shows them (headless): their
  ** paths, in order. */
  std::vector<std::string> hilfe_aufrufe;

  /* The full-screen macro editor: its open flag, the two flags by which
  ** other modules mark that they called it, and its fourth flag; the main
  ** menu clears them before a command. */
  int editor_offen = 0, editor_gerufen_masken = 0, editor_gerufen_reports = 0, editor_merker = 0;
  /* The mask and report editors' state that the main menu puts back: the
  ** buttons of the bar they leave pressed, the button-bar size value (23
  ** while an editor runs), the designers' graphic objects (12 slots of
  ** object numbers, 1-based), the designer's field count and per-field
  ** flags (1-based; 0: its object 1000 + field is deleted) and the flag of
  ** graphic object 1000. */
  int knopf_gedrueckt_masken = 0, knopf_gedrueckt_reports = 0;
  int knopfleiste_groesse = 0;
  int grafik_objekte[13] = {};
  int designer_felder = 0;
  std::vector<int> designer_feldflags;
  int objekt1000 = 0;
  /* The stored-text character table: the character code n (0..31) stands
  ** for in the texts the workbench stores. */
  std::string gespeicherte_zeichen[32];
  /* The mask editors' key tables: per entry (1..26) of the mask-editor key
  ** table its control characters and its key codes. */
  std::string maskeneditor_strg[27], maskeneditor_tasten[27];
  int dialog_status = 0; /* result of a dialog: search 1, replace 2, cancelled 0 */
  std::string version;   /* "12.03" */
  std::string titel;     /* the workbench's title, its main window's caption */
  std::string ini_name;  /* full name of the configuration file */

  /* The main window's background gradient in force at start (macro 13). */
  int verlauf[2][3] = {};
  int verlauf_richtung = 0;
  double verlauf_richtung_wert = 0;

  /* Unattended generation (ZOLMAUTORUN, ZOLMAUTOCOMP, ZOLMAUTODLL). */
  std::string autorun, autocomp, autodll;
  int startbild_erstmals = 0; /* the start screen is shown the first time */

  /* Macro 15, the shared default macro. */
  int ohne_konvertierung = 0; /* the conversions of old descriptions are not offered */
  int zeilentabelle = 0;      /* size of the line table, lines of a text read at most */
  int macros_je_liste = 0;    /* macros one list operation of the macro management handles */
  int grafik_slots = 0;       /* graphic-object slots released at a module end */

  int maskeneditor_tabelle = 0;                      /* entries of a mask-editor table */
  int raster_zeilen = 0, raster_spalten = 0;         /* standard text grid of the main window */
  int raster_akt_zeilen = 0, raster_akt_spalten = 0; /* its current grid */
  int raster_max_zeilen = 0, raster_max_spalten = 0; /* largest grid of the full-screen editors */
  int schalter_anzahl = 0;                           /* switches of a generated program */
  std::string box_stile, datum_folgen, hilfe_knopf, hilfe_startseite;
  int kanal_macrotext = 0, kanal_macroverwaltung = 0;
  std::string fehler_identisch; /* error text of the copy functions */
  int erststart = 0;
  /* The settings file or the directory's state file met a read error when
  ** it was read (a folder, a device or a pipe in its place aside, which
  ** the next write replaces with a file): the lines after it were not read, and a write of the
  ** workbench's own (at its end, at a change of directory) would replace
  ** them with defaults. */
  bool parameter_lesefehler = false, zustand_lesefehler = false;
  std::string festfont; /* the fixed font (configuration key "fontfixed") */

  /* The search dialog (mask 1 of the main program): its field variables,
  ** the combo boxes' item lists, the check box's caption, the results and
  ** the two histories (entry 1 the most recent). */
  STRING such_gross = nullptr, such_text = nullptr, ersetz_text = nullptr;
  double such_anzahl = 0;
  STRING such_liste = nullptr, ersetz_liste = nullptr, gross_beschriftung = nullptr;
  std::string ergebnis_gross, ergebnis_anzahl;
  std::string such_historie[kHistorie + 1], ersetz_historie[kHistorie + 1];

  /* The message boxes (meldungen.h): the last answer ("O", "J", "N", "L"
  ** or the escape text), the screen row of the next box (0: centred) and
  ** the height of the main window in text rows as the workbench last set
  ** it. */
  std::string meldung_antwort;
  int meldung_zeile = 0;
  int hauptfenster_zeilen = 22;
  /* The file dialog of the macro editor: the last file name and the
  ** dialog's title. */
  std::string editor_dateiname, dialog_titel;

  /* The selection lists (auswahl.h): the text typed so far, the result of
  ** the file-then-field choice ("KUNDEN.KDNR") and the last choice; the
  ** columns the lists compute (the type; the length or a key's fields; the
  ** number of keys or a key's number), run-time strings made with the
  ** main program's variables. */
  std::string suchtext_liste, gewaehltes_feld, letzte_datei, letztes_feld;
  STRING spalte_typ = nullptr, spalte_text = nullptr, spalte_nummer = nullptr;

  /* The directory history (entry 1 the most recent, as typed); the
  ** text of a directory input that the folder choice starts at, and the
  ** directory it or a directory input gave. */
  std::string verzeichnis_historie[kVerzeichnisse + 1];
  std::string verzeichnis_eingabe, gewaehltes_verzeichnis;
};

Werkbank& werkbank();

/* The shared default macro of every module: the switch that turns the
** conversions of old descriptions off, and the limits of the line table,
** of one list operation of the macro management and of the graphic-object
** slots. */
void gemeinsame_vorgaben();

/* Puts a text at the head of a history of kHistorie entries (1-based):
** nothing changes when it is entry 1; an equal later entry is taken out;
** the others move down and the last one is lost. Texts compare exactly. */
void historie_eintragen(std::string* historie, const std::string& text);

/* Puts a directory at the head of the directory history (kVerzeichnisse
** entries): blank does nothing; texts compare exactly without trailing
** blanks (the callers normalise paths first): two folders whose names
** differ only in letter case are two folders here; the entry stored is the
** directory as given (trailing blanks removed). */
void verzeichnis_eintragen(std::string* historie, const std::string& verzeichnis);

}  // namespace zshell
