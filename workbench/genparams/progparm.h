/*
** progparm: the parameter presets of the workbench. The main menu's
** "Param" entries call it with their menu choice (werkbank().menuewahl):
**
**   81  mask 2 "Voreinstellung Generierungs-Parameter"
**   82  mask 1 "Voreinstellung Maskenfeld-Attribute"
**   83  mask 4 "Sonstige Parameter"
**   87  the workbench's own colour table ("Farben ZOLM-GENERATOR-C")
**   84, 85, 86, 88, 89, 90, 91, 187   handed to the module progpar2
**   any other                          mask 1
**
** The masks edit settings of the parameter file "zol4dat.dat" (parameter.h):
** mask 1 the attributes every new mask field gets (lines 5-20), mask 2
** the generation presets (lines 21-27, 33, 111, 115 and the colour preset
** 28-30), mask 3 a colour table of seven pairs (the preset or the
** workbench's own, line 121), mask 4 the other settings of the workbench.
** A save writes the whole file through parameter_schreiben, the one writer;
** Esc leaves a mask without writing, the values typed stay in force.
**
** The checks of mask 1 are those of the mask designer's field attributes
** (workbench/maskdesign/pruefung.h), so a preset passes where a field with
** the same attributes would.
**
** Texts are code page 850.
*/
#pragma once

#include <string>

#include "workbench/shell/frame.h"

namespace genparam {

/* Masks of the module. */
enum ParmMaske : int {
  kFeldAttribute = 1,       /* "Voreinstellung Maskenfeld-Attribute" */
  kGenerierungsVorgaben = 2, /* "Voreinstellung Generierungs-Parameter" */
  kFarbmaske = 3,           /* the colour table */
  kSonstige = 4,            /* "Sonstige Parameter" */
};

/* Fields of mask 1. */
enum FeldAttribut : int {
  kAttAenderbar = 1,
  kAttAnzeige,
  kAttAutoende,
  kAttFeldart,
  kAttDatei,
  kAttFeldname,
  kAttSonderzeichen,
  kAttSchreibweise,
  kAttZeichen,
  kAttSchluessel,
  kAttAttribut,
  kAttBlinken,
  kAttVorzeichen,
  kAttMacroVor,
  kAttMacroNach,
  kAttHilfetext,
  kAttSpeichern,
};

/* The module's entry. */
int progparm();
/* The module (its frame state). */
zshell::Modul& parm_modul();

/* ------------------------------------------------------------ colour tables */

/* The seven DOS colour pairs in pair order (1 NORMAL, 2 INTENSIVE, 3
** INVERSE, 4 DARK, 5 STANDARD, 6 MESSAGE, 7 HEADER): foreground 0..15,
** background 0..7; index 0 unused. */
struct Farbpaare {
  double vg[8] = {0, 3, 2, 15, 15, 14, 15, 15};
  double hg[8] = {0, 0, 0, 4, 0, 0, 2, 6};
};

/* The three stores of a colour table, each with its own order of the seven
** groups of four digits (two foreground, two background). */
enum class Farbspeicher {
  programm,       /* GG data 27-54: NORMAL INVERSE INTENSIVE DARK HEADER MESSAGE STANDARD */
  voreinstellung, /* lines 28-30: STANDARD NORMAL INVERSE INTENSIVE DARK HEADER MESSAGE */
  werkbank,       /* line 121: pair order */
};

/* The 28 digits of a table in a store's order; and back (VAL of each pair
** of digits, so blanks read as 0). */
std::string farben_text(const Farbpaare& f, Farbspeicher s);
Farbpaare farben_lesen(const std::string& ziffern, Farbspeicher s);

/* The four colour keys on one pair: each steps through all 128
** combinations, carrying into the other number at the wrap. */
void vordergrund_minus(double& vg, double& hg);
void vordergrund_plus(double& vg, double& hg);
void hintergrund_minus(double& vg, double& hg);
void hintergrund_plus(double& vg, double& hg);

/* The colour table of one program (the button "MS-DOS-Far&ben im
** Programm ..." of proggenr's "Generator-Parameter"): progparm runs its
** colour mask, titled "MS-DOS-Farben im Programm " + programm, on the 28
** digits of `farben` in the order of the program's GG data 27-54. True when
** the mask was left by its save (`farben` then holds the new table); false
** after "ESC = &Abbrechen" (`farben` unchanged). The caller stores it. */
bool programmfarben_bearbeiten(zshell::Modul& aufrufer, const std::string& programm, std::string& farben);

}  // namespace genparam
