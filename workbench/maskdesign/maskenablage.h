/*
** The clipboard text of mask data, which the mask designers (character
** and graphics mode) and the report designer write and read: lines ending
** in CR LF,
**
**   "ZOLM" n            n text lines follow
**   k text              n times: the row kind (one character: "6" a mask
**                       row, "0".."5" a report row) and the row's slice
**   m                   m field lines follow
**   field text          m times: the field's text (an AT text of a mask
**                       field, a report field text of a report) with its
**                       row (2 digits) and column (3 digits) relative to
**                       the block in positions 1-5
**
** Only CR LF separates lines: bytes 1-31 and a lone CR inside a row slice
** are kept (the line characters of mask texts are such bytes).
**
** The reader takes the text as outside input: a text that does not begin
** with "ZOLM", whose counts are not plain decimal numbers or promise more
** lines than the text holds, is refused as a whole; a field line whose
** relative position is not five digits is dropped. No count of the text
** ever sizes a table beyond the limits given.
*/
#pragma once

#include <string>
#include <vector>

namespace zmask {

struct Ablage {
  std::vector<char> art;              /* the row kind of each text line */
  std::vector<std::string> zeilen;    /* the row slices */
  std::vector<std::string> felder;    /* field texts, positions relative */
};

/* The clipboard text of a block. */
std::string ablage_text(const Ablage& a);

/* Reads a clipboard text: false when it holds no mask data (the text is
** then left out whole). At most max_zeilen text lines and max_felder field
** lines are taken; the rest are dropped. */
bool ablage_lesen(const std::string& text, Ablage* a, int max_zeilen = 99, int max_felder = 50);

/* The relative position of a field line (positions 1-5): false when they
** are not five digits. */
bool ablage_position(const std::string& feld, int* zeile, int* spalte);

}  // namespace zmask
