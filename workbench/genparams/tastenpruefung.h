/*
** The check of one entry of a key table, as the key-table dialogs of the
** generation set-up run it when an input field is left and for every entry
** of the end-of-input run before the table is saved.
**
** A key text (at most 10 characters, upper case) is an optional control
** part, one or two of "^A".."^Z", "^+", "^-", then, after at least one
** blank, an optional key part: "END", "DEL", "INS", a function key "F1" to
** "F24" or "SF1" to "SF12" (SF n is F n+12), or two function keys written
** together for a sequence ("F8F5", "F8SF3"). Leading blanks are removed;
** only blanks may follow; one of the two parts must be there.
**
**   "^R^D F8F5"   Ctrl+R Ctrl+D, or F8 then F5
**   "   SF8"      Shift+F8 only
**
** Beside the grammar the check refuses the keys a table reserves (^E and
** F12 for the end of input of the mask editor; ^X, ^V, ^C for the clipboard
** in both editors; SF9 for the editor's syntax automatism; SF10 to SF12 in
** both editors) and every entry that is a prefix of an earlier one or has
** an earlier one as its prefix, so that each table stays prefix-free when
** its entries are checked in order. A two-key sequence that an earlier
** entry binds under the other name of a key ("F8F15" after "F8SF3") is
** refused as the same sequence.
**
** The pieces of a text are read by the key-text reader of the editor and
** the generated key tables (gen::tastenname_lesen, gen::steuerzeichen_code,
** gen::benannte_taste in workbench/emit/c/cprog.h): an accepted table
** decodes through gen::steuer_code and gen::ftasten_code into codes
** without a conflict.
**
** Guarantees:
**   - The only change to the table is the removal of the entry's leading
**     blanks (the entry as typed stays otherwise, also when refused); entry
**     4 of the mask editor's table (end of input) is fixed to "^E F12" and
**     set to it, never refused.
**   - A refusal gives the message text (code page 850) and the 1-based
**     column of the entry where the cursor goes.
** Caveats:
**   - Only earlier entries are compared: a table is prefix-free after all
**     its entries were checked in order, entry 1 first.
**   - The editor table accepts SF7 (= F19) though the editor binds Shift+F7
**     to its formatter before it reads the table: an entry "^U SF7" is then
**     reached by its control part only; the editor's key overview shows the
**     text as stored.
*/
#pragma once

#include <span>
#include <string>

#include "workbench/shell/parameter.h"

namespace genparam {

struct Tastenbefund {
  bool angenommen = false; /* the entry is valid */
  bool leer = false;       /* blank entry: a beep, no message */
  std::string meldung;     /* the refusal's message ("Fehler" box) */
  int spalte = 0;          /* the cursor column of a refusal, 1-based */
};

/* Checks entry k of `arbeit` (entries 1..k, index 0 unused) of table t
** against the grammar, the table's reserved keys and entries 1..k-1. */
Tastenbefund taste_pruefen(zshell::Tastentabelle t, std::span<std::string> arbeit, int k);

/* Saves the key dialog's working table (werkbank().tasten_arbeit) as table
** t: the entries are set, "zol4dat.dat" is written, and when the write
** fails (its writer shows the error) the previous entries are put back, so
** that the table in force is always the one in the file. 0 or the write's
** error number. */
int tasten_speichern(zshell::Tastentabelle t);

}  // namespace genparam
