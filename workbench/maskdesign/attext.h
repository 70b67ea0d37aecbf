/*
** The AT text: the attributes of one mask field as a text of fixed
** columns, kept in at_texte (one per field) and, for the field being worked
** on, in akt_at_text. Every designer module reads and writes it by the
** slots below (1-based positions, as the layout is given); the records it is
** stored in are workbench/descriptions/maskrec.h's.
**
**   at_packen      the field variables (feldart, felddatei ...) into
**                  akt_at_text, marked "X"
**   at_entpacken   akt_at_text into the field variables
**   feld_vorbelegen / feld_anhaengen
**                  the AT text of a new field from the workbench's presets
**
** Guarantees:
**   - at_packen writes only the slots of the field variables: row, column,
**     length, decimals and the spare positions 129-130 and 144 keep what
**     the text held. It leaves a text of 303 characters plus feldtext
**     without its trailing blanks (at most 80 characters of it, of which
**     the IN record keeps 78).
**   - at_entpacken then at_packen gives the text again, but for the
**     normalisations at_entpacken makes (allowed characters 11-20 of
**     "****" and six blanks read as blank; the sign of a field that is not
**     numeric) and the mark "X".
**   - Both take a text of any length and bytes.
*/
#pragma once

#include <string>
#include <string_view>

#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* One slot of the AT text: 1-based position and width. */
struct AtSlot {
  int pos, width;
};

constexpr AtSlot at_row{1, 2}, at_col{3, 3}, at_order{6, 3}, at_file{9, 8}, at_field{17, 20};
constexpr AtSlot at_length{37, 3}, at_decimals{40, 2};
constexpr AtSlot at_sign{42, 1}, at_blink{43, 1}, at_kind{44, 1}, at_attr{45, 1}, at_changeable{46, 1};
constexpr AtSlot at_display{47, 1}, at_case{48, 1}, at_special{49, 1};
constexpr AtSlot at_allowed1{50, 10}, at_key_units{60, 1};
constexpr AtSlot at_macro_before{61, 32}, at_macro_after{93, 32}, at_auto_end{125, 1};
constexpr AtSlot at_order_saved{126, 3}, at_spare129{129, 2}, at_allowed2{131, 10};
constexpr AtSlot at_style3d{141, 2}, at_key_tens{143, 1}, at_spare144{144, 1};
constexpr AtSlot at_ctl1{145, 60}, at_changed{205, 1}, at_ctl2{206, 20}, at_help{226, 78};
constexpr int at_text_pos = 304; /* the control text or initial value from here on */

/* The slot's characters (blanks where the text is shorter). */
std::string at_get(std::string_view text, AtSlot s);
/* Puts a value into a slot, cut or padded with blanks to its width; a short
** text is first padded to the slot's end. */
void at_put(std::string& text, AtSlot s, std::string_view value);
/* The numeric value of a slot (row, column, order number ...). */
int at_number(std::string_view text, AtSlot s);
/* The change mark (position 205): ' ', 'X', 'D', 'L', 'R', '*', 'V'. */
char at_mark(std::string_view text);
void at_set_mark(std::string& text, char mark);
/* "RRCCC": a position as the first five characters of an AT text. */
std::string at_position(int zeile, int spalte);

/* The field variables of z into z.akt_at_text, marked "X". */
void at_packen(Maskenzustand& z);
/* z.akt_at_text into the field variables (erstes_formatzeichen decides the
** sign of a field that is not numeric). */
void at_entpacken(Maskenzustand& z);

/* The AT text of a new field at position ("RRCCC") from the presets into
** z.akt_at_text: order 000, length 00000, the presets in their slots, mark
** blank; 303 characters. */
void feld_vorbelegen(Maskenzustand& z, const std::string& position, const Feldvorgaben& v);
/* feld_vorbelegen, then the text appended to at_texte (its design object
** 0). A full table shows the capacity message and adds nothing: false. */
bool feld_anhaengen(Maskenzustand& z, const std::string& position, const Feldvorgaben& v);
/* akt_at_text = at_texte[akt_feld]; erstes_formatzeichen = the mask
** character at its row and column (a blank outside the rows). */
void feldzeichen_laden(Maskenzustand& z);

}  // namespace zmask
