/*
** The picture of a file field from its description: date "^^.^^.^^" (6)
** or "^^.^^.^^^^"; text length times "&"; a number "$"s and "#"s with the
** decimal point before its decimals (a C-structure file's number takes its
** digits from the C type, a dBASE length counts the point).
*/
#pragma once

#include <string>

namespace zmask {

/* typ: the field's type letter; dateityp: the file's ("C", "D" or blank);
** ctyp: the C type name. feldlaenge: the length the field gets. */
std::string dateifeld_bild(char typ, int laenge, int nachkomma, char dateityp, const std::string& ctyp,
                           const std::string& dezimalpunkt, int* feldlaenge);

}  // namespace zmask
