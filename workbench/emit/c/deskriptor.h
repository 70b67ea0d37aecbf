/*
** The descriptor of a mask field: the text of fixed columns the mask engine
** reads (row, column, length, kind, flags, allowed characters, key and
** macro numbers, file number, 3D style) followed by the field's picture.
** The code generator writes it into a generated program's mask function and
** the mask designer's preview hands it to the preview window, so both show
** a field alike; each decides what the record alone does not tell (the
** length, the kind the engine sees, macro and file numbers) and passes it.
**
** Guarantees:
**   - Pure: reads nothing but its arguments. A record shorter than an AT
**     record (231 characters) is read as padded with blanks.
**   - The descriptor has 55 fixed columns, then the picture as given.
*/
#pragma once

#include <string>
#include <string_view>

namespace gen {

/* What a mask field's descriptor takes besides its AT record. */
struct Deskriptorangaben {
  std::string laenge;      /* columns 4-8: length (3 digits) and decimals (2) */
  char art = ' ';          /* column 11: the kind the mask engine sees */
  char anzeige = ' ';      /* column 12: the display attribute */
  bool dateibindung = false; /* a check box, radio button, list or edit bound to a file field */
  int versatz = 0;         /* offset of a numeric field of a C-structure file, 0 none */
  int makro_vor = 0, makro_nach = 0;
  char typ = 'A';          /* data type A, D, N */
  int datei_nr = 0;        /* logical file number, 0 none */
  char schluessel_einer = ' ', schluessel_zehner = ' '; /* key number digits */
  std::string bild;        /* the picture */
};

/* The descriptor of the mask field whose AT record (type "AT" of the
** program description) is satz. */
std::string maskendeskriptor(std::string_view satz, const Deskriptorangaben& a);

}  // namespace gen
