/*
** progzol1: loads the parameter file at the start of the workbench. A
** module without masks: its entry runs macro 1 only.
**
** Macros: 1 the load and the module's end, 2 the loading, 3 the defaults,
** 4 to 6 the standard key tables of generated programs, the full-screen
** editor and the mask editor into the key dialogs' tables, 8 the check of
** the working directory, 9 the caption of the generation button, 10
** parameter line 1. Macro 7 would take over the parameter file of an
** older version ("zolmdat.dat"); the workbench always runs with the
** switch that turns that take-over off (macro 15 of the main program), so
** it is not built.
*/
#include "workbench/shell/frame.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace zshell {

namespace {

void macro2_laden(Modul&) { parameter_laden(); }

void macro1_start(Modul& m) {
  if (macro_rufen(m, 2)) return;
  m.sprung = 1;
  m.mnr = 0;
}

void macro3_vorgaben(Modul&) { parameter_vorgaben(); }
void macro4_tasten_programm(Modul&) { tasten_vorgaben(Tastentabelle::programm); }
void macro5_tasten_editor(Modul&) { tasten_vorgaben(Tastentabelle::editor); }
void macro6_tasten_maskeneditor(Modul&) { tasten_vorgaben(Tastentabelle::maskeneditor); }

void macro8_verzeichnis(Modul&) {
  std::string pfad = parameter(par::arbeitsverzeichnis);
  if (arbeitsverzeichnis_pruefen(pfad) == 0) parameter(par::arbeitsverzeichnis) = pfad;
}

void macro9_knopf(Modul&) { generierung_knopf_setzen(); }
void macro10_zeile1(Modul&) { parameter_zahl_setzen(par::menuestil, 1); }

const MacroEintrag kMacros[] = {
    {1, macro1_start},         {2, macro2_laden},           {3, macro3_vorgaben},
    {4, macro4_tasten_programm}, {5, macro5_tasten_editor}, {6, macro6_tasten_maskeneditor},
    {8, macro8_verzeichnis},   {9, macro9_knopf},           {10, macro10_zeile1},
};

const ModulDef kProgzol1 = {"progzol1", false, nullptr, 0, kMacros, static_cast<int>(std::size(kMacros)), nullptr, 0};

}  // namespace

int progzol1() {
  static Modul& m = *new Modul{kProgzol1};
  return modul_starten(m);
}

}  // namespace zshell
