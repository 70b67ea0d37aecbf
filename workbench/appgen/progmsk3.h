/*
** progmsk3: the generator module of the mask designers. The designer sets
** masken_zustand().unterfunktion and calls the module:
**    8  line mode, 11 the character table (the designer's own, handed on)
**   12  the menu macro of the program ("Erzeugen Menue-Macro")
**   13  the master-data program ("Erzeugen Stammdaten-Maske" and the
**       dialogs of the selection list and of two-level maintenance)
**   15  "Rollbereich / Feldreihenfolge"
**   25  the mask's processing macro ("Macro für Maskenverarbeitung")
** Other codes return at once. Every dialog is a nested mask of the module;
** the module leaves its windows closed when it returns, except that codes
** 15 and 25 leave theirs for the designer to close, as it expects.
**
**   progmsk3()               the module's entry (CALL PROGRAM "progmsk3")
**   generatoren_anmelden()   enters it in the workbench's table of modules,
**                            in place of the designer's stand-in
**
** What each dialog writes: code 13 the mask's rows and fields in the
** designer's state (saved with the mask), the "SV" and "MM" records and
** the generated macros; code 12 the menu macros and the "MA" record; codes
** 15 and 25 only the designer's variables (roll_erste, roll_letzte,
** auto_reihenfolge, roll_bestaetigt; maskenmacro, macro_geaendert).
*/
#pragma once

namespace zappgen {

int progmsk3();
void generatoren_anmelden();
/* The choices of the master-data dialog forgotten, as at the start of the
** workbench (a new workbench run, and tests that start afresh). */
void wahl_vergessen();

}  // namespace zappgen
