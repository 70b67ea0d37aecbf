/*
** The parts of progparm (progparm.h) among themselves: the module's
** variables, the presets moved between the parameter lines and the masks,
** and what the colour table (farbmaske.cpp) and "Sonstige Parameter"
** (sonstige.cpp) add to the module's tables.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/genparams/progparm.h"
#include "workbench/genparams/proggenr.h"
#include "zolm.h"

namespace genparam {

/* The module's variables (field variables are run-time strings made once
** per workbench run). */
struct ParmDialog {
  std::string hilfeseite;
  int fehlerposition = 0; /* the wrong character of the last failed check, 0 none */
  int dateiart = 0;       /* the field kind carries a file */
  /* mask 1 */
  STRING aenderbar = nullptr, anzeige = nullptr, autoende = nullptr, feldart = nullptr, datei = nullptr,
         feldname = nullptr, sonderzeichen = nullptr, schreibweise = nullptr, zeichen = nullptr,
         schluessel = nullptr, attribut = nullptr, blinken = nullptr, vorzeichen = nullptr, macro_vor = nullptr,
         macro_nach = nullptr, hilfetext = nullptr;
  /* mask 2 */
  STRING testhilfe = nullptr, feldgrenzen = nullptr, flucht = nullptr, ganzzahlen = nullptr, datumsformat = nullptr,
         trenner = nullptr, hintergrund = nullptr, fuellzeichen = nullptr, folgepfad = nullptr, openmodus = nullptr;
  STRING datum_liste = nullptr, hintergrund_liste = nullptr;
  /* mask 3: the colour table being edited */
  Farbpaare farben;
  bool farben_geladen = false; /* the preset was loaded into it in this call */
  int farben_per_knopf = 0;    /* the colour mask was left other than by its save button */
  int paar = 1;                /* the current pair */
  int markiert_vg = -1, markiert_hg = -1; /* the marked cell of the matrix */
  int zeichnen = 0;            /* the matrix is still to be drawn in this opening */
  char farbtitel[80] = {};
  /* mask 4 */
  STRING datenpfad = nullptr, alarm = nullptr, mehrplatz = nullptr, ressourcen = nullptr, indexnamen = nullptr,
         ausgabe = nullptr, steuerzeichen = nullptr;
  double druckzeilen = 0, macrozeilen = 0, editorzeilen = 0, druckrand = 0;
  std::string pfad_kopie; /* the typed data folder, 64 characters */
};

ParmDialog& parm();

/* The menu choice under which proggenr calls progparm for the colour table
** of one program (programmfarben_bearbeiten): no menu item carries it. */
constexpr int kWahlProgrammfarben = 881;
/* progparm's start for that choice: the colour mask on the program's table. */
void programmfarben_maske(zshell::Modul& m);
/* The save of the colour mask in that choice: the table into the caller's
** digits; true when it is that choice (nothing else is stored then). */
bool programmfarben_speichern();

/* The editing cursor of the field being entered put on the wrong
** character the last failed check remembered, which is then forgotten. */
void fehlerposition_anwenden();

/* The presets of masks 1 and 2 from the parameter lines into the field
** variables, and back. */
void presets_in_maske();
void presets_aus_maske();

/* farbmaske.cpp: mask 3 and its macros. Before the save of mask 2 (macro
** 70), farben_speichern_vorbereiten checks the current pair when the
** colour mask is current (false: the check keeps the cursor) and stores
** the edited table: as the preset (menu choice 81), or as the
** workbench's table. */
void farbmaske_tabellen(std::vector<std::string>& speicher, std::vector<zshell::MaskenFeld>& felder,
                        std::vector<zshell::MaskenText>& texte, std::vector<zshell::MaskenBox>& boxen);
void farbmaske_macros(std::vector<zshell::MacroEintrag>& macros);
bool farben_speichern_vorbereiten(zshell::Modul& m);

/* sonstige.cpp: mask 4, its variables and macros. */
void sonstige_tabellen(std::vector<std::string>& speicher, std::vector<zshell::MaskenFeld>& felder,
                       std::vector<zshell::MaskenText>& texte);
void sonstige_variablen();
void sonstige_macros(std::vector<zshell::MacroEintrag>& macros);
/* The parameter lines of mask 4 into its variables (at the start), and
** its values (the folder apart) into the lines (Esc). */
void sonstige_anzeigen();
void sonstige_nehmen();
/* The printer control characters (trailing blanks removed): 0 when they
** are groups of three decimal digits, else the 1-based position of the
** first fault (a character that is no digit, or the end of a short group
** plus one). */
int steuerzeichen_fehler(const std::string& text);
/* A field's text cut or padded to 64 characters. */
std::string feld_text_64(STRING s);

}  // namespace genparam
