/*
** Texts placed into generated C: the escapes of string and character
** literals, the mask-text conversion and the small text tests the C
** emitters share.
**
** Method: a text keeps its code page 850 bytes up to the line writer. The
** emitters put a backslash before every backslash, double quote and
** question mark (so no trigraph can form), and the line writer turns every
** byte of a literal outside printable ASCII into a three-digit octal
** escape (writer.h), so the compiled program holds the same bytes whatever
** the encoding of the source file.
**
** Guarantees: the result of c_literal, placed between double quotes, is
** one C string literal with the bytes of the text; c_zeichen likewise for
** a character literal.
*/
#pragma once

#include <string>
#include <string_view>

namespace gen {

struct Zustand;

/* The body of a string literal holding the text. */
std::string c_literal(std::string_view text);
/* The body of a character literal holding the byte c. */
std::string c_zeichen(char c);
/* The text with every backslash doubled (paths inside literals). */
void backslash_verdoppeln(std::string& text);
/* 1 when the text is empty or holds blanks only. */
int ist_leer(std::string_view text);

/* A picture character of a mask line: "&", "#", "$" or "^". */
bool bildzeichen(char c);
/* The mask text with its field pictures replaced by blanks (Part of
** c_text): a run starts at a picture character, goes on over the following
** characters up to a blank, a letter or digit, a byte below 32 or above
** 127, or another picture character ("#" goes on a "$" run), and ends at
** its last picture character. */
std::string bilder_weg(std::string_view text);
/* c_text: the mask text as the body of a C literal, in place: pictures
** blanked, a backslash before backslash, double quote and (not for Java)
** question mark, a
** carriage return as \r. Mode 1 strips trailing blanks before and after. */
void c_text(int modus, std::string& text, Zustand& g);

/* The number of n characters at a place of a record: leading blanks, a
** sign, digits up to the first other character; 0 when there is none. */
int zahl_bei(std::string_view satz, size_t pos, size_t n);

}  // namespace gen
