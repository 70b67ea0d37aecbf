/*
** proggenr: the generation dialog of the workbench. The main menu calls it
** in mode 6 ("Programm-Generator": one program description, its target, its
** options, the generation, the build and the start of the program) or 3
** ("Macro-Compiler": the program's macros compiled only).
**
**   proggenr()                    the module's entry (CALL PROGRAM)
**   dialog()                      the module's variables, shared by its parts
**   generator_setzen(fn)          the generation entry the run calls (tests
**                                 record the arguments; default gen::generieren)
**   generierungszustand()         the generator state the dialog's runs work on
**   generierung_argumente(...)    the arguments of one run from the dialog
**
** The module is a workbench module in the frame of workbench/shell/frame.h:
** masks 1 "Programm-Generator", 2 "Macro-Compiler", 3 "OPEN-Modus und
** Pfad", 5 "Generierungs-Parameter", 6 "Generator-Parameter" and 7
** "Parameter für Java" (mask 4, the colour table, is reached through
** farbtabelle_eintragen), and the macros 1..144 of its table. Its parts:
**
**   proggenr.cpp        the frame, the masks, the field and key macros
**   programmliste.cpp   the name check, the program list and the history
**   generierung.cpp     the generation run, the compile batch emptied, the
**                       generator's call-backs (OPEN modes, a follow-up
**                       program's parameters) and its message window
**   zielliste.cpp       the compiler list and the relink lines
**   programmstart.cpp   the build run and the start of the program
**
** Unattended generation (ZOLMAUTORUN GEN16, GEN32, GENDOS, GENSERVER, UNIX,
** LIB): the start-up macro types the answers into the type-ahead queue; the
** run ends the dialog and leaves its result in werkbank().generierung_ergebnis
** (0 success), which the main menu turns into the exit status. Nothing
** waits for a key in such a run: a message box the typed keys would meet
** ends the run as failed instead.
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/genparams/programmparameter.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace genparam {

/* Masks of the module, by their place in its table. */
enum Maske : int {
  kProgrammGenerator = 1,
  kMacroCompiler = 2,
  kOpenModus = 3,
  kFarbtabelle = 4,
  kGenerierungsParameter = 5,
  kGeneratorParameter = 6,
  kJavaParameter = 7,
};

/* Fields of mask 1 that macros name. */
enum FeldProgrammGenerator : int {
  kFeldProgramm = 1,
  kFeldUebernehmen = 2,
  kFeldFolgeAlle = 3,
  kFeldUnterAlle = 4,
  kFeldOverlay = 5,
  kFeldTesthilfe = 6,
  kFeldFeldgrenzen = 7,
  kFeldUnterprogramm = 8,
  kFeldHauptprogramm = 9,
  kFeldFluchttaste = 10,
  kFeldGanzzahlen = 11,
  kFeldHintergrund = 12,
  kFeldDatumsformat = 13,
  kFeldTrennzeichen = 14,
  kFeldProperties = 15,
  kFeldFuellzeichen = 16,
  kFeldFolgeprogramm = 17,
  kFeldFolgepfad = 18,
  kFeldZiel = 19,
  kFeldStartProgramm = 25,
};

constexpr int kOpenEintraege = 250;

/* An entry of the compiler list the dialog offers. */
struct Zieleintrag {
  std::string name;
  int ziel = 0;
  int klasse = 0;
};

/* The module's variables. The field variables are run-time strings made
** once per workbench run; check boxes hold the mask engine's "X" or " ". */
struct Dialog {
  int modus = 6;
  std::string hilfeseite;
  /* mask 1 */
  STRING programm = nullptr, uebernehmen = nullptr, folge_alle = nullptr, unter_alle = nullptr,
         overlay = nullptr, testhilfe = nullptr, feldgrenzen = nullptr, unterprogramm = nullptr,
         hauptprogramm = nullptr, fluchttaste = nullptr, ganzzahlen = nullptr, hintergrund = nullptr,
         datumsformat = nullptr, trennzeichen = nullptr, properties = nullptr, fuellzeichen = nullptr,
         folgeprogramm = nullptr, folgepfad = nullptr;
  STRING hintergrund_liste = nullptr, datumsformat_liste = nullptr, properties_text = nullptr;
  std::string hintergrund_code = "F", datumsformat_code = "1";
  std::string farben = std::string(28, '0');
  std::string indexdateien = std::string(64, ' ');
  /* mask 2 */
  STRING macros_zeigen = nullptr;
  /* mask 3: one line of the table, and the table the generator fills */
  STRING o_datei = nullptr, o_zu = nullptr, o_modus = nullptr, o_pfad = nullptr;
  gen::DateinamenTabellen* open_tabelle = nullptr;
  bool open_neu = false;
  int open_zeile = 1;
  /* mask 5: a follow-up program's parameters */
  STRING f_programm = nullptr, f_uebernehmen = nullptr, f_testhilfe = nullptr, f_feldgrenzen = nullptr,
         f_fluchttaste = nullptr, f_ganzzahlen = nullptr, f_hintergrund = nullptr, f_datumsformat = nullptr,
         f_trennzeichen = nullptr, f_properties = nullptr, f_fuellzeichen = nullptr, f_folgeprogramm = nullptr,
         f_folgepfad = nullptr, f_properties_text = nullptr;
  std::string f_hintergrund_code = "F", f_datumsformat_code = "1";
  /* mask 6 */
  STRING optimieren = nullptr, auto_compilieren = nullptr, binden = nullptr, auto_starten = nullptr,
         meldungen = nullptr, obj_loeschen = nullptr, quellen_loeschen = nullptr, compiler_code = nullptr;
  double windowtiefe = 20, sperrtabelle = 100, stack_dos = 6000, stack_win16 = 8000, stack_win32 = 20480;
  /* mask 7 */
  double java_compiler = 128, java_programm = 64;
  STRING bildtyp = nullptr, bildtyp_liste = nullptr, server = nullptr;
  /* the compiler list of the dialog (1-based) */
  std::vector<Zieleintrag> ziele;
  /* flags of the run */
  int fortsetzung = 0;      /* the continuation flag of the compile batch */
  int unbeaufsichtigt = 0;  /* the run was typed by ZOLMAUTORUN */
  bool f11 = false;         /* F11 asked for the change of directory */
  bool hinweis_2t = false;  /* the next start of a 2T program shows its notice */
  int meldungsfenster = 0;  /* windows the generation run opened */
  /* the history list while it is shown */
  std::vector<STRING> liste;
  int liste_anzahl = 0;
};

Dialog& dialog();
/* The module (its frame state). */
zshell::Modul& modul();

/* The module's entry. */
int proggenr();

/* ------------------------------------------------------------ the generation */

using Generator = int (*)(const gen::Argumente& a);
/* The generation entry the run calls; null puts back gen::generieren. */
void generator_setzen(Generator g);
/* The generator state of the dialog's runs. The module holds it for the
** workbench's session, so that what lives from run to run (the counter of
** the compile batch's response files, the program list as the last run
** ended) stays between runs; the generator's call-backs and the mask of a
** follow-up program's options work on it during a run. */
gen::Zustand& generierungszustand();

/* The arguments of the generation run of the dialog in its mode, as macro
** 17 passes them: the tables it points into are those of the dialog (the
** OPEN-mode table, the error flag `fehler`, the position pair). */
gen::Argumente generierung_argumente(int* fehler);
/* The option text (21 characters), the preset text and the index text. */
std::string optionstext();
std::string voreinstellungstext();

/* The colour table of mask "Generator-Parameter" (the program's MS-DOS
** colours): a later part of the workbench registers it; until then the
** button says so. */
using Farbtabelle = void (*)(zshell::Modul& m);
void farbtabelle_eintragen(Farbtabelle f);

/* ------------------------------------------------------------ parts of the module */

/* Check boxes: ticked ("X") as "J"/"N", and set from "J"/"N". */
std::string ja_nein(STRING s);
void kreuz(STRING s, const std::string& jn);
/* A field variable's text (trailing blanks kept). */
std::string feld(STRING s);
/* The batch runner: zolm-batch beside the workbench, else from PATH. */
std::string batchprogramm();

/* programmliste.cpp */
/* The name check of a program name (the error box, the cursor kept in the
** field when it is being left): true when the name may be used. */
bool name_pruefen(zshell::Modul& m, bool verlassen);
/* The name check and the existence of the description: true when the
** program can be loaded. */
bool programm_pruefen(zshell::Modul& m, bool verlassen);
/* The program list: the chosen name, or "". */
std::string programm_auswaehlen(zshell::Modul& m);
/* The history list: the chosen name, or "". */
std::string historie_auswaehlen(zshell::Modul& m);
void macro107_zeilen(zshell::Modul& m);
void macro108_tippen(zshell::Modul& m);
void macro109_historie_loeschen(zshell::Modul& m);

/* zielliste.cpp */
void macro70_zielliste(zshell::Modul& m);
void macro71_zielknopf(zshell::Modul& m);
/* The label of the target button for the current target. */
std::string zielknopf_text();
/* The entry of a target in the compiler list, or null. */
const Zieleintrag* zieleintrag(int ziel);
/* The box of a chosen target whose program cannot be built here. */
void ziel_hier_pruefen(int ziel);
/* The relink lines of a sub-program generated alone for its target (no
** line end), before the two "if errorlevel 1" lines. */
std::vector<std::string> bindezeilen(int ziel, const std::string& verzeichnis, const std::string& hauptprogramm,
                                     const std::string& programm);
void macro90_bindezeilen(zshell::Modul& m);

/* generierung.cpp */
void macro17_generierung(zshell::Modul& m);
void macro19_zolmcc_loeschen(zshell::Modul& m);
void macro81_zolmcc_leeren(zshell::Modul& m);
void macro84_open_modus(zshell::Modul& m);
void macro85_folgeparameter(zshell::Modul& m);
void macro86_schalter(zshell::Modul& m);
void macro88_tasten_leer(zshell::Modul& m);
void macro29_open_start(zshell::Modul& m);
void macro30_open_vor(zshell::Modul& m);
void macro31_open_nach(zshell::Modul& m);
void macro32_open_pfad(zshell::Modul& m);
void macro96_open_ende(zshell::Modul& m);
void macro97_open_hoch(zshell::Modul& m);
void macro98_open_runter(zshell::Modul& m);
void macro47_f_uebernehmen(zshell::Modul& m);
void macro48_f_ok(zshell::Modul& m);
void macro49_f_abbrechen(zshell::Modul& m);
void macro50_f_hintergrund(zshell::Modul& m);
void macro51_f_datum(zshell::Modul& m);
void macro52_f_pfad_vor(zshell::Modul& m);
void macro53_f_pfad_nach(zshell::Modul& m);
/* The switches of the current program read for the run (86 characters). */
std::string schalter_text();

/* programmstart.cpp */
void macro22_compilieren(zshell::Modul& m);
void macro24_programm_starten(zshell::Modul& m);

/* proggenr.cpp: macros the parts call */
void macro68_tasten_zurueck(zshell::Modul& m);
void macro77_knoepfe_an(zshell::Modul& m);
void macro78_feldzustaende(zshell::Modul& m);
void macro79_parameter_laden(zshell::Modul& m);
void macro80_tasten(zshell::Modul& m);
void macro83_knoepfe_aus(zshell::Modul& m);
/* Loads the program's parameters (macro 79): `nehmen` takes the stored
** values whatever the take-over says; `verlassen` the name field is being
** left (a failed check keeps the cursor there). False when the flow
** stopped. */
bool parameter_laden(zshell::Modul& m, bool nehmen, bool verlassen);
/* A field of the mask in force shown again. */
void zeigen(int feld);

}  // namespace genparam
