/*
** Texts placed into generated C: the escapes of string and character
** literals. The mask-text conversion (c_text) and the small text tests
** that the Java emitters share lie below all emitters
** (workbench/codegen/masktexts.h, records.h).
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

/* The body of a string literal holding the text. */
std::string c_literal(std::string_view text);
/* The body of a character literal holding the byte c. */
std::string c_zeichen(char c);

}  // namespace gen
