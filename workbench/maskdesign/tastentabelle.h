/*
** The designer key table: the keys of the 26 editing actions of the mask
** designers, the way the key loops, the key bars and the key overview read
** them. Each action has a key text as the developer configures it ("^A F1":
** a control-key part, a blank, a function-key part; "^R^D F8F5" a two-key
** sequence), and from it two key strings: the control-key part read as
** control characters (strg_folge) and the function-key part read as the
** run time's key strings (tasten_folge).
**
** The texts come from the workbench's parameter lines 73-95 (actions 1-23)
** and 123-125 (actions 24-26), cut to 10 characters; a line that is empty
** gives the standard text of the action. This is the one place that reads
** them.
**
** Texts are code page 850.
*/
#pragma once

#include <string>

namespace zmask {

constexpr int kAktionen = 26;

struct Designertaste {
  std::string erste;  /* key string of the control-key part, or empty */
  std::string zweite; /* key string of the function-key part, or empty */
  std::string name;   /* the key text, 10 characters */
};

/* The key text of action k as the workbench holds it now (10 characters). */
std::string tastentext(int k);
/* Action k (1..26) with its two key strings; needs the run time's key
** strings (the workbench is started). */
Designertaste designer_taste(int k);

/* The action whose first or second key is the key text (Ctrl+C, Ctrl+V
** and Ctrl+X never select one); 0 none. */
int aktion_suchen(const std::string& t);
/* The key code of a key text: a character, or 1000 + the code after 255;
** -1 for a sequence of keys. */
int tastencode(const std::string& t);

/* The action texts of the key overview and the key loop ("Auskunft",
** "Einfüge-Modus" ...): mask 1 (character mode) and mask 2 (graphics mode,
** empty where the action is not listed). */
const char* aktionstext(int k, bool grafik);

}  // namespace zmask
