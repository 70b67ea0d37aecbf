/*
** The rules of the field attribute dialog "Feld-Attribute" that depend on
** the field kind and format, apart from the dialog's window: the two code
** lists of its combo boxes, what each of its 19 fields does when entered
** (a fixed value and skipped, or editable with which selection keys) and
** when left (the normalisations before the checks of pruefung.h), the
** next free order number, and the two history lists of data files and
** macros.
**
**   feld_eintritt      the entry rule of dialog field n, applied to the
**                      field variables of the state
**   feldart_verlassen / zeichen_verlassen / attribut_verlassen
**                      the exits of fields 5, 9 and 12
**   historie_einfuegen / historie_entfernen / historie_anzahl
**
** Guarantees:
**   - A field the rule skips holds its fixed value afterwards; a field the
**     user may edit keeps its value.
**   - History lists keep names as typed (no change of case) and compare
**     them exactly, trailing blanks ignored; they never hold a name twice
**     after an insert and never lose an entry but the 20th.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* The entries of the Feldart and Attribut combo boxes (";" between). */
extern const char* const kFeldartenListe;
extern const char* const kAttributListe;

/* The entry of a code list whose letter (before "=") is buchstabe; empty
** when none. */
std::string listeneintrag(const char* liste, const std::string& buchstabe);

/* What F2 and F7 do on a dialog field. */
enum class Auswahl { kFrei, kUnveraendert, kDateien, kDateifelder, kSchluessel, kMacros };

struct Eintritt {
  bool ueberspringen = false; /* the value is fixed: shown and passed over */
  Auswahl auswahl = Auswahl::kUnveraendert; /* kFrei: F2 and F7 released */
  bool historie = false;      /* F7 offers the history (files, macros) */
};

/* The entry rule of dialog field n (1..19) of Part "Field kind rules":
** sets the fixed value where the field is skipped. Field 1 under
** automatic numbering takes pruef_laufnr; a 0 order number takes the next
** free one. */
Eintritt feld_eintritt(Maskenzustand& z, int n);

/* The next free order number: the largest of positions 6-8 of the mask's
** AT texts plus 1. */
int naechste_reihenfolge(const Maskenzustand& z);

/* Field 5 left: feldart from the combo text; a static text is not
** changeable, always shown and never ends by itself. */
void feldart_verlassen(Maskenzustand& z, const std::string& combotext);
/* Field 9 left: the allowed characters in the field's case ("G" upper,
** "K" lower). */
void zeichen_verlassen(Maskenzustand& z);
/* Field 12 left: feldattribut from the combo text. */
void attribut_verlassen(Maskenzustand& z, const std::string& combotext);
/* The last field (19, the help text) left: true when the dialog ends
** there, false when it goes on to the control text entry. */
bool endet_nach_hilfetext(const Maskenzustand& z);

/* ------------------------------------------------------------ history lists */

constexpr int kHistorie = 20;

/* The workbench's history of data files (entries 1..20, 1 the newest),
** kept for the process. */
std::string* datei_historie();

/* The entries in use: the highest i whose entry is not blank. */
int historie_anzahl(const std::string h[kHistorie + 1]);
/* name to the top; an equal entry further down is taken out first. A blank
** name, or one equal to entry 1, changes nothing. */
void historie_einfuegen(std::string h[kHistorie + 1], const std::string& name);
/* Entry i taken out, the entries below it moved up, entry 20 blank. */
void historie_entfernen(std::string h[kHistorie + 1], int i);
/* The lines of the history selection: a file as four blanks, the name
** without leading blanks and nine blanks; a macro as one blank, the name
** and ten blanks. */
std::string historie_zeile(const std::string& eintrag, bool macro);
/* The question before an entry is taken out (code page 850). */
std::string historie_loeschfrage(const std::string& name);

extern const char* const kKeineHistorieDateien;
extern const char* const kKeineHistorieMacros;

}  // namespace zmask
