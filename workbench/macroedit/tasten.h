/*
** Key texts of the full-screen macro editor: the 27 positions of its key
** table, their standard texts and command names, and the one reader of a
** key text that turns it into the run time's key codes (the generator's,
** gen::steuer_code and gen::ftasten_code).
**
** A key text (at most 10 characters) is an optional control part followed
** by an optional function-key part, separated by blanks:
**   control part    "^" + letter (Ctrl+letter: letter - 64), "^+" (29),
**                   "^-" (31); two of them are a two-key sequence
**                   ("^R^D" = 18 * 256 + 4)
**   function part   "F1".."F24" (F13..F24 are Shift+F1..Shift+F12),
**                   "SF" + n for F(n + 12), "DEL", "END", "INS", or two
**                   function keys written together for a sequence
**                   ("F8F5" = (1066 - 1000) * 256 + (1063 - 1000) = 16959)
** A part that is absent gives the code 0, which never matches a key.
**
**   steuer_code("^R^D F8F5")   4612
**   ftasten_code("^R^D F8F5")  16959
**   ftasten_code("   SF8")     1091 (Shift+F8)
**
** The display form of a key text (the key overview, the key labels of a
** generated program) is gen::tastentext, and whether a key name stands in
** a key text as a key of its own is zshell::taste_belegt; the check of the
** key tables in the generation parameters reads key texts through the same
** reader (gen::tastenname_lesen and its neighbours).
**
** Texts are code page 850.
*/
#pragma once

#include <array>
#include <string>

#include "workbench/emit/c/cprog.h"

namespace zedit {

constexpr int kTastenPositionen = 27;

/* The key table: texts of positions 1..27 (index 0 unused). */
using Tastentabelle = std::array<std::string, kTastenPositionen + 1>;

/* The standard table, as the workbench stores it in its parameter file
** and offers it as the standard of the key-table dialog. */
const Tastentabelle& standard_tasten();
/* The command name of position p (1..27) as the key overview shows it
** ("Auskunft", "Einfüge-Modus" ...). */
const char* befehlsname(int p);

/* The readers of a key text are the generator's, which the generated key
** tables use too. */
using gen::ftaste;
using gen::ftasten_code;
using gen::steuer_code;

/* The two code lists of a key table (index 1..27). */
struct Tastencodes {
  std::array<int, kTastenPositionen + 1> strg{};
  std::array<int, kTastenPositionen + 1> ftast{};
};
/* tastentabelle_umsetzen: the codes of every position of the table. */
Tastencodes tastentabelle_umsetzen(const Tastentabelle& t);

/* Whether key k is bound to position p. */
inline bool ist_position(const Tastencodes& c, int p, int k) {
  return k != 0 && (c.strg[static_cast<size_t>(p)] == k || c.ftast[static_cast<size_t>(p)] == k);
}

}  // namespace zedit
