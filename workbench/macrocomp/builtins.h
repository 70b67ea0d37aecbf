/*
** Built-in functions: the row of a function table and the form reader
** that every family of built-in functions shares (builtins.cpp).
**
** A family keeps its rows in its own file and names them to the dispatch
** through a Familie: its table and, for the calls whose reading no form
** expresses, a translator of its own. The form notation is described at
** the top of builtins.cpp.
*/
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "workbench/macrocomp/targets.h"

namespace mc {

struct Uebersetzung;


/* Marks a call leaves for its statement and the generator:
**   T string temporaries, D floating result, S may end the macro (SJ: on
**   Java targets only, SC: on C targets only); T2 / T4: T only when the
**   second / fourth argument is given; ODBC: the build links ODBC;
**   EXTREP: the external report is used; MENU: menus are used; MASKE:
**   a mask is called from a macro; START: fields are added at run time;
**   TITEL: mask titles are used; VARNAMEN: the table of variable names. */
enum Marken {
  kKeine = 0, kT = 1, kD = 2, kS = 4, kT2 = 8, kT4 = 16, kODBC = 32, kEXTREP = 64, kMENU = 128,
  kMASKE = 256, kSTART = 512, kTITEL = 1024, kVARNAMEN = 2048, kSJ = 4096, kSC = 8192
};

extern const char* const kArgument; /* replacement: the argument alone */

struct Funktion {
  int code;
  const char* c;    /* nullptr: no C form */
  const char* java; /* nullptr: no Java form */
  Ziele ziele;
  const char* ersatz; /* nullptr: "-1" or "pnull" by the result */
  int marken;
};

/* A family of built-in functions: its rows and, where it has calls of
** its own shape, their translator and their codes (it returns 0 for a code
** it does not translate itself: the row of the code translates it). */
struct Familie {
  const Funktion* zeilen;
  size_t anzahl;
  int (*besonders)(Uebersetzung& u, int code, int art);
  const int* eigene; /* the codes besonders translates */
  size_t eigene_anzahl;
};

extern const Familie kDateifunktionen;   /* data files, databases, selection lists */
extern const Familie kFensterfunktionen; /* windows, menus, controls */
extern const Familie kGrafikfunktionen;  /* graphics, printing, communication */


/* Where the texts of a form's arguments stand in the level: start and end
** of the first eight (what replacements and checks look at), the start of
** the last one, their count; kept in the reader itself, without memory of
** its own. An argument's start and end are set as it is read, and only
** those of the zahl arguments read are looked at: they start unset, so a
** call does not clear them first. */
struct Argumentgrenzen {
  static constexpr size_t kGemerkt = 8;
  size_t anfang[kGemerkt], ende[kGemerkt];
  size_t letzter_anfang = 0;
  size_t zahl = 0;
};

/* Reading a form: where the scan stands in it, the arguments read so far
** and the optional arguments that were given. */
struct Leser {
  const char* p = nullptr;
  int argumente = 0;
  int optionale = 0;
  Argumentgrenzen grenzen;
  bool komma_gelesen = false;
  bool klammer_gelesen = false;     /* the "(" of the list */
  bool klammer_geschlossen = false; /* its ")" (by %)) */
  bool nowait = false;              /* the run mode was NOWAIT */
};

/* Reads the call after the function's name by the row's form of the
** target, writes it and, where the target lacks the function, the
** replacement; sets the row's marks. 1, or -1 after an error. */
int tabellenfunktion(Uebersetzung& u, const Funktion& f, int art);
/* The same with a form given by the caller (the row is used for the
** targets, replacement and marks). */
int form_uebersetzen(Uebersetzung& u, const Funktion& f, int art, const char* c, const char* java);
/* Reads the form's text from the scan position on (no call position, no
** replacement). */
int form_lesen(Uebersetzung& u, Leser& l);

/* The rest of a call by a form, after its first argument was read (and,
** with komma, the "," after it); offen: the form does not end the call,
** its ")" is not read. */
int rest_lesen(Uebersetzung& u, const char* form, bool komma = false, bool offen = false);

/* The file operand of a function (a file name, or a string expression
** naming the file at run time): appends its text; java_objekt writes a
** named file's Java index object instead. Raises the usage mark. */
int dateioperand_lesen(Uebersetzung& u, bool java_objekt);

/* A warning when a password argument (its target text) is a string
** literal: a password does not belong into the program's text. zeile:
** the statement's line (a statement has read on to the next line when
** its expression ended), 0 for the current line. */
void kennwort_pruefen(Uebersetzung& u, const std::string& text, const char* name, int zeile = 0);

/* "#" and a mask number: appends the mask's index in the mask list;
** kFensterMitFeldern: the mask must be a window that has fields. */
enum { kJedeMaske = 0, kMitFeldern = 1, kFensterMitFeldern = 3 };
int maske_referenz(Uebersetzung& u, int pruefung);
/* "#" mask "." "#" field: appends the mask's index "," the field's
** number; art: the control type letter the field must have ('L', 'E'),
** '-' any, 'R' any with radio buttons. Leaves the field's number in
** arbeitstext and the mask's index in maskenindex. */
int maskenfeld_referenz(Uebersetzung& u, char art);

/* The colour variables of a colour name's number in C
** ("coln1,coln2,coli1,coli2,"), "" for no name (calls.cpp). */
std::string farbvariablen(const std::string& nummer);

/* A line "Warnung: text (MACRO, Zeile N)" on the error list; zeile 0:
** the current line. */
void warnung_schreiben(Uebersetzung& u, const std::string& text, int zeile = 0);

}  // namespace mc
