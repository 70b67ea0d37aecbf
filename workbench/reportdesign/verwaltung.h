/*
** What the files of the report manager progrep share (progrep.cpp the
** module and masks 1 and 2, kopieren.cpp mask 3, listen.cpp the selection
** lists): the mask fields' variables, the helpers of its macros and the
** macros one file gives the module's macro table. Internal to the report
** designer.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zrep::verwaltung {

using zshell::Modul;

/* The mask fields' variables. */
struct Felder {
  STRING programm = nullptr, beschreibung = nullptr, datei = nullptr, druckvar = nullptr, geraet = nullptr;
  double nummer = 0, schluessel = 0, laenge = 0, breite = 0, kopf = 0, fuss = 0, daten = 0, gruppe = 0, ende = 0;
  /* mask 3: source and target folder, the target program and number */
  STRING quelle = nullptr, ziel = nullptr, ziel_programm = nullptr;
  double ziel_nummer = 0;
};
extern Felder v;

/* A field's text without trailing blanks; a number as a message writes
** it (a leading blank); a number field's value. */
std::string t(STRING s);
std::string zahl(double d);
int ganz(double d);
/* REPEAT; the input to field n; an error box and REPEAT. */
void bleiben(Modul& m);
void zu_feld(Modul& m, int n);
void fehler(Modul& m, const std::string& text);
/* A key slot bound to a macro with its label. */
void onfu(Modul& m, int slot, int macro, const char* text);
/* Macros 41 (the key reset) and 45 (the caption). */
void m41_tasten(Modul& m);
void m45_titel(Modul& m);
/* Whether the open program description holds a head of this type
** ("RR", "UE", "DK") with the number. */
bool ist_kopf(int nummer, const char* typ);
/* The records of report nummer in library n in key order; every one of
** them deleted. */
std::vector<std::string> report_saetze(int n, int nummer, zdesc::Status* st);
zdesc::Status report_leeren(int n, int nummer);

/* listen.cpp: the program list of the working directory (the chosen name,
** or empty), and the macros of the lists. */
std::string programm_waehlen(Modul& m, STRING feld);
void m47_programmliste(Modul& m);
void m48_programmhistorie(Modul& m);
void m59_dateihistorie(Modul& m);
void m82_programm_loeschen(Modul& m);
void m84_programm_entfernen(Modul& m);
void m98_datei_entfernen(Modul& m);
void m102_zeilen(Modul& m);
void m103_tippen(Modul& m);

/* kopieren.cpp: blank folders of mask 3 become the working directory, and
** the macros of mask 3. */
void ordner_vorgeben();
void m27_vor_quelle(Modul& m);
void m28_nach_quelle(Modul& m);
void m29_vor_quellprogramm(Modul& m);
void m30_nach_quellprogramm(Modul& m);
void m31_vor_quellreport(Modul& m);
void m32_nach_quellreport(Modul& m);
void m33_vor_ziel(Modul& m);
void m34_nach_ziel(Modul& m);
void m35_vor_zielprogramm(Modul& m);
void m36_nach_zielprogramm(Modul& m);
void m37_vor_zielreport(Modul& m);
void m38_nach_zielreport(Modul& m);
void m39_kopieren(Modul& m);
void m67_quelle_waehlen(Modul& m);
void m68_quelle_historie(Modul& m);
void m71_quellprogramme(Modul& m);
void m73_ziel_waehlen(Modul& m);
void m74_ziel_historie(Modul& m);
void m75_zielreports(Modul& m);
void m100_verzeichnis_entfernen(Modul& m);

}  // namespace zrep::verwaltung
