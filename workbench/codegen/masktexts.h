/*
** The mask lines and the texts that every emitter places into a generated
** source: the mask line table of one mask, the field pictures in it, the
** mask text as the body of a literal, the picture names of a button, the
** date of the generation.
**
** The C emitters and the Java emitters read a mask's lines through
** maskenzeilen_lesen into a table of their own (the C emitters' mask run
** holds one, the Java mask pass another), so both families see the same
** lines and neither shares the other's state.
**
** Method: a text keeps its code page 850 bytes up to the line writer; the
** escapes here are those that C and Java literals share (a backslash before
** a backslash and a double quote), the question mark escaped for C only (so
** no trigraph can form).
**
** Guarantees: after maskenzeilen_lesen, lines 1..zeilen of the table (at
** most 105) exist and hold breite characters each, blanks where the
** description has no line.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gen {

struct Zustand;

/* ------------------------------------------------------------ mask lines */

/* The mask line table of one mask or report. */
struct Maskentabelle {
  int nummer = 0;                 /* mask or report number */
  int zeilen = 24;                /* lines of the mask line table */
  size_t breite = 255;            /* width of a mask line */
  std::vector<std::string> zeile; /* the mask line table, index 1..zeilen */
};

/* Reads the lines of mask t.nummer into t.zeile (t.zeilen and t.breite
** set by the caller): the BS records, on Windows and Java targets each
** joined with its B2 record; the master-data file of an SV record is
** marked as used. 1, or -1 after the report that a sub-program's
** master-data file is read-only. */
int maskenzeilen_lesen(Maskentabelle& t, Zustand& g);

/* A picture character of a mask line: "&", "#", "$" or "^". */
bool bildzeichen(char c);
/* The picture at 1-based column spalte of a line: picture characters count
** toward the length, others are copied as literals; "" when the column
** holds no picture character. */
std::string feldbild(const std::string& zeile, int spalte, int laenge);
/* The mask text with its field pictures replaced by blanks (the first
** step of c_text): a run starts at a picture character, goes on over the following
** characters up to a blank, a letter or digit, a byte below 32 or above
** 127, or another picture character ("#" goes on a "$" run), and ends at
** its last picture character. */
std::string bilder_weg(std::string_view text);
/* c_text: the mask text as the body of a literal, in place: pictures
** blanked, a backslash before backslash, double quote and (not for Java)
** question mark, a carriage return as \r. Mode 1 strips trailing blanks
** before and after. */
void c_text(int modus, std::string& text, Zustand& g);

/* ------------------------------------------------------------ other texts */

/* The text with every backslash doubled (paths inside literals). */
void backslash_verdoppeln(std::string& text);
/* The picture names that the upper-cased attribute text of a button, check
** box or radio button names: the item up to ";" and ",", and after a ","
** each letter or digit as the first character of a further item; in that
** order, the first always (also when empty). The emitter registers each. */
std::vector<std::string> button_bildnamen(const std::string& text);
/* The workbench's date of the generation: dd.mm.yyyy. */
std::string generierungsdatum();

}  // namespace gen
