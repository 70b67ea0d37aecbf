/*
** The C emitters of a generated program (internal interface of
** workbench/emit/c).
**
** Each emitter writes its functions through the line writer (writer.h) from
** the program description and the file descriptions, in the order in which
** the generation run calls them (steps.h); c_emitter_anmelden (cemit.h)
** puts them into the run's step table. They read the description through
** the walks that every emitter shares (workbench/codegen/records.h), which
** collect the records of a type, or the fields of a mask, report or file,
** before anything is written, so reading another record in between never
** moves a walk; a mask's lines through the mask line table of
** workbench/codegen/masktexts.h.
**
** Every emitter returns 1 (or 0) when it ran and -1 when the program
** cannot be generated; its messages go through gen_fehler with the status
** set to 2. In a macro check run (mode 3) the writer writes nothing, but
** the emitters run and register their names as usual.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/codegen/masktexts.h"
#include "workbench/codegen/records.h"

namespace gen {

struct Zustand;

/* ------------------------------------------------------------ emitters */

/* Program head and main routine; the key-code tables. */
int c_programmkopf(const std::string& schalter, Zustand& g);
int tasten_umsetzen(Zustand& g);

/* Start-up and dispatch functions. */
int c_calmsk(Zustand& g);
int c_uebtext(Zustand& g);
int c_ginit(Zustand& g);
int c_macros_verteiler(Zustand& g);
int c_dform(Zustand& g);
int c_ginit2(Zustand& g);

/* Masks, the mask switch and the field lines. */
int masken_generieren(Zustand& g);
int masken_ansprung_generieren(Zustand& g);
/* Field lines of mask or report nummer (report form for report records);
** -1 when a field failed (the caller goes on). */
int feldbeschreibungen_generieren(int nummer, Zustand& g);
/* The style letter of the first box of the current mask that encloses a
** place; 0 when none. */
char box_stil(int zeile, int spalte, Zustand& g);

/* Per-mask state of the mask emitter that the field lines share: the mask
** line table (nummer, zeilen, breite, zeile) and what the C emitters keep
** besides. */
struct Maskenlauf : Maskentabelle {
  int ordinal = 0;
  int fensterfarbe = 5;           /* window colour default */
  int stamm_datei = 0;            /* master-data file, 0 none */
  int stamm_feld = 0;             /* master-data key field number */
  int stamm_index = 0;            /* field index bound to it, 0 none */
  bool stamm = false;             /* the mask has an SV record */
  bool bericht = false;           /* a report's field lines */
  /* report form: counts of the report */
  int felder = 0, gruppen = 0, summen = 0, x = 0, i = 0, a = 0;
};
extern Maskenlauf maske;

/* Reports, dialogs, help texts. */
int reports_generieren(Zustand& g);
int dialoge_generieren(Zustand& g);
int hilfetexte_generieren(Zustand& g);

/* File access. */
int dateizugriffe_generieren(Zustand& g);
int wdaten_generieren(Zustand& g);
int schluessel_generieren(Zustand& g);
int open_close_generieren(Zustand& g);
/* The record moves, the write entry and the key builders in one step. */
int c_dateifunktionen(Zustand& g);

/* The program header with the text constants. */
int header_generieren(Zustand& g);
/* Display form of a key text (10 characters in, 15 out). */
std::string tastentext(const std::string& text);
/* The run-time codes of a key text, the one reader of key texts that the
** generated key tables and the workbench's editors share. A key text (at
** most 10 characters) is an optional control part and an optional
** function-key part, separated by blanks: "^" + letter (letter - 64), "^+"
** (29), "^-" (31), two of them a two-key sequence ("^R^D" = 18 * 256 + 4);
** "F1".."F24" (F13..F24 are Shift+F1..Shift+F12), "SF" + n for F(n + 12),
** "DEL", "END", "INS", two function keys written together for a sequence
** ("F8F5" = (1066 - 1000) * 256 + (1063 - 1000) = 16959). An absent part
** gives 0, which never matches a key. */
/* The run-time code of function key Fn (n 1..24), 0 for other n. */
int ftaste(int n);
/* The code of a control character after "^": A..Z 1..26, "+" 29, "-" 31;
** 0 for every other character (no control character). */
int steuerzeichen_code(char c);
/* A function-key name at position i of a key text: "F" or "SF", then one
** or two digits. `name` tells that "F" or "SF" stands there; `ziffern`
** counts the digits read (0: none follows, the name is incomplete). */
struct Tastenname {
  bool name = false;
  bool shift = false; /* "SF": the key is F n+12 */
  size_t ziffer = 0;  /* position of the first digit */
  int ziffern = 0;
  int n = 0;          /* the number as written */
  int f = 0;          /* the key as F f (n, or n + 12 for "SF") */
  size_t laenge = 0;  /* characters of the name with its digits */
};
Tastenname tastenname_lesen(const std::string& t, size_t i);
/* The code of the key named at position i: with `ganz` the whole word
** "DEL", "END" or "INS"; without it its first letter D, E or I (as the
** reader ends a function-key part). 0 for none. */
int benannte_taste(const std::string& t, size_t i, bool ganz);
/* The code of the control part (0: none; leading blanks skipped). */
int steuer_code(const std::string& text);
/* The code of the function-key part (0: none): "^" with its character and
** blanks are skipped, each function-key name with its digits is a key
** ("SF" n is F n+12; keys outside F1..F24 are ignored), a second one makes
** a sequence; the scan ends at any other character, and a D, E or I there
** gives DEL, END or INS. A third function key makes the text no key (0):
** a sequence has two keys. */
int ftasten_code(const std::string& text);

/* ------------------------------------------------------------ shared values */

/* The field count of logical file n (highest field number of its field
** records, kept in the file's entry of the state); counted by c_ginit,
** read by the file-access emitter and the header. */
int feldzahl(int n, const Zustand& g);
/* Whether file n needs a dBASE field table. */
bool braucht_dbase_tabelle(int n, Zustand& g);

}  // namespace gen
