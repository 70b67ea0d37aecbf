/*
** The designer key table: the 26 editing actions of the mask designers,
** their keys as the key loops, the key bars and the key overview read
** them, and the one table that gives each action its texts, its function
** (one for both modes, aktionen.h) and whether graphics mode has it.
**
** Each action has a key text as the developer configures it ("^A F1":
** a control-key part, a blank, a function-key part; "^R^D F8F5" a two-key
** sequence), and from it two key sequences: the control-key part read as
** control characters and the function-key part read as the run time's
** keys. A key is a number from the key wait to the action: a character
** (0..255) or key::kSpecial plus the code of a special key (the left click
** key::kSpecial + 255).
**
** The texts come from the workbench's parameter lines 73-95 (actions 1-23)
** and 123-125 (actions 24-26), cut to 10 characters; a line that is empty
** gives the standard text of the action. This is the one place that reads
** them. The action's number is its place in those lines.
**
** Texts are code page 850.
*/
#pragma once

#include <string>
#include <vector>

namespace zmask {

struct Editor;

/* The designer actions, numbered as the parameter lines hold their keys. */
enum class Aktion : int {
  keine = 0,
  auskunft = 1,
  einfuegemodus,
  loeschen_zeile,
  ende_maskeneingabe,
  erzeugen_menue,
  ascii_zeichensatz,
  loeschen_vorher,
  linienmodus,
  loeschen_zeichen,
  loeschen_zeilenrest,
  feldattribute,
  erzeugen_maskenfeld,
  stammdatenmaske,
  standardreport,
  vorschau,
  boxen_zeichnen, /* graphics mode: the grid dialog */
  duplizieren_zeichen,
  rollen_vorwaerts,
  duplizieren_zeile,
  verschieben_block,
  rollen_rueckwaerts,
  datei_lesen_schreiben,
  cursor_rechts10,
  cursor_links10,
  einfuegen_zeile,
  einfuegen_zeilenrest,
};

constexpr int kAktionen = 26;

/* Action k (1..26) by its number; keine outside. */
constexpr Aktion aktion_nr(int k) { return k >= 1 && k <= kAktionen ? static_cast<Aktion>(k) : Aktion::keine; }
constexpr int nummer(Aktion a) { return static_cast<int>(a); }

/* Keys as numbers, one after the other. */
using Tastenfolge = std::vector<int>;

struct Designertaste {
  Tastenfolge erste;  /* keys of the control-key part, or none */
  Tastenfolge zweite; /* keys of the function-key part, or none */
  std::string name;   /* the key text, 10 characters */
};

/* One action: its texts in the key overview, what it does (none: the key
** loop's own, or nothing) and whether graphics mode has it (its key does
** nothing there otherwise); graphics mode lists exactly the actions it has. */
struct Aktionseintrag {
  Aktion aktion;
  const char* text_zeichen; /* key overview, character mode */
  const char* text_grafik;  /* key overview, graphics mode ("" not listed) */
  void (*ausfuehren)(Editor& e);
  bool grafik;
};

/* The entry of action a (an empty one for keine). */
const Aktionseintrag& aktionseintrag(Aktion a);
/* Action a on the editor's canvas, when its mode has it. */
void aktion_ausfuehren(Editor& e, Aktion a);

/* The key text of action a as the workbench holds it now (10 characters). */
std::string tastentext(Aktion a);
/* Action a with its two key sequences; needs the run time's key strings
** (the workbench is started). */
Designertaste designer_taste(Aktion a);

/* The action whose first or second key sequence is t (Ctrl+C, Ctrl+V and
** Ctrl+X never select one); keine for none. */
Aktion aktion_suchen(const Tastenfolge& t);
/* The same for the sequence of the one key `taste`. */
Aktion aktion_suchen(int taste);
/* The same with the keys as the last lookup found them in force, without
** comparing the key table and the key strings again: for a second lookup
** in the handling of one key, when nothing since the first can have
** changed them (a character was typed). */
Aktion aktion_suchen_wie_eben(const Tastenfolge& t);
/* Whether some action's key sequence begins with t and is longer. */
bool folge_beginnt(const Tastenfolge& t);
/* A number that changes whenever the keys of the actions change (the key
** table in force or the run time's key strings it names): what was made
** from the keys under one number holds while the number stays. */
unsigned tastenstand();

/* The keys of a key string of the run time (a character, or 255 and the
** code of a special key, one after the other). */
Tastenfolge tastenfolge(const std::string& t);
/* The key of a key string of one key; -1 for none or a sequence. */
int tastencode(const std::string& t);
/* The key string of key k, as the run time's key buffer takes it. */
std::string tastenstring(int k);

/* The action texts of the key overview and the key loop ("Auskunft",
** "Einfüge-Modus" ...): mask 1 (character mode) and mask 2 (graphics mode,
** empty where the action is not listed). */
const char* aktionstext(Aktion a, bool grafik);

}  // namespace zmask
