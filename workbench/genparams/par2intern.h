/*
** The pieces of the module progpar2 in their files: the key tables and
** editor colours (progpar2.cpp), the note windows, editing and merging of
** recorder files (hinweisfenster.cpp) and the backup (sicherungsmaske.cpp).
** Each piece adds its masks and macros to the module's tables and starts
** its function from the module's entry.
*/
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "workbench/shell/frame.h"

namespace genparam {

/* Mask numbers of the module. */
enum : int {
  kMaskeHinweis = 5,        /* "Hinweis-Window bearbeiten" */
  kMaskeEinlesen = 6,       /* "Einlesen aus Recorderdatei" */
  kMaskeEinstellungen = 7,  /* "Einstellungen" */
  kMaskeRecorder = 8,       /* "Bearbeiten Recorderdatei" */
  kMaskeZusammen = 9,       /* "Zusammenfügen Recorderdateien" */
  kMaskeSichern = 10,       /* "Daten sichern" */
  kMaskeZusatz = 11,        /* "Sichern zusätzliche Dateien" */
  kMaskenAnzahl = 11,
};

/* The module's tables while they are built: per mask (1..kMaskenAnzahl)
** its fields, texts and boxes; descriptor texts kept where they do not
** move. */
struct Par2Tabellen {
  std::deque<std::string> speicher;
  std::vector<zshell::MaskenFeld> felder[kMaskenAnzahl + 1];
  std::vector<zshell::MaskenText> texte[kMaskenAnzahl + 1];
  std::vector<zshell::MaskenBox> boxen[kMaskenAnzahl + 1];
  std::vector<zshell::MaskenDef> masken; /* 0-based: mask k at k - 1 */
};

/* A mask definition over the tables of mask nr. */
zshell::MaskenDef par2_maske(Par2Tabellen& t, int nr, int zeilen, int spalten, int rahmen, const char* titel);
/* The mask run ends (END of a macro). */
void par2_ende(zshell::Modul& m);
/* The module-wide keys of a function: the caller's keys off, Esc labelled
** "Rücksprung", the help page on Shift+F10 and event 188. */
void par2_tasten(zshell::Modul& m, const char* hilfeseite);
void par2_taste(zshell::Modul& m, int slot, int macro, const char* label);

/* The note windows and recorder files (functions 90 and 91). */
void recorder_tabellen(Par2Tabellen& t);
void recorder_variablen();
void recorder_macros(std::vector<zshell::MacroEintrag>& a);
void recorder_starten(zshell::Modul& m, int code);

/* The backup (function 89). */
void sicherung_tabellen(Par2Tabellen& t);
void sicherung_variablen();
void sicherung_macros(std::vector<zshell::MacroEintrag>& a);
void sicherung_starten(zshell::Modul& m);

}  // namespace genparam
