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

#include "zolm.h"

namespace zshell {

constexpr int kParameterZeilen = 207;
constexpr int kHistorie = 10; /* entries of the search and replacement histories */

struct Werkbank {
  /* Parameter line n (1..207) of the parameter file "zol4dat.dat" as its
  ** text: the settings the modules name by their line (line 2 the working
  ** directory, 114 the network switch, ...). */
  std::string parameter[kParameterZeilen + 1];

  int menuewahl = 0;     /* the main menu's function code for the module it calls */
  int dialog_status = 0; /* result of a dialog: search 1, replace 2, cancelled 0 */
  std::string version;   /* "12.03" */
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
  std::string festfont; /* the fixed font (configuration key "fontfixed") */

  /* The search dialog (mask 1 of the main program): its field variables,
  ** the combo boxes' item lists, the check box's caption, the results and
  ** the two histories (entry 1 the most recent). */
  STRING such_gross = nullptr, such_text = nullptr, ersetz_text = nullptr;
  double such_anzahl = 0;
  STRING such_liste = nullptr, ersetz_liste = nullptr, gross_beschriftung = nullptr;
  std::string ergebnis_gross, ergebnis_anzahl;
  std::string such_historie[kHistorie + 1], ersetz_historie[kHistorie + 1];
};

Werkbank& werkbank();

/* Puts a text at the head of a history of kHistorie entries (1-based):
** nothing changes when it is entry 1; an equal later entry is taken out;
** the others move down and the last one is lost. Texts compare exactly. */
void historie_eintragen(std::string* historie, const std::string& text);

}  // namespace zshell
