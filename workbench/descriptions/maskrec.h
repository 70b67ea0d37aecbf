/*
** The records of a mask in a program description (ZOLMPRGM): the text rows
** (BS, B2, B3), the boxes (KT), the field attributes (AT with their HE and
** IN companions) and the scroll area (RO), and the rules that turn them into
** the mask designer's texts and back. The mask header (UE) is progdesc.h's;
** the single-valued records MA (mask macro), SV (master-data file) and RP
** (standard-report file) are read and written with prog_value and
** prog_set_value.
**
** These are pure functions on record images and texts: no library access
** and no state. The designer (workbench/maskdesign) reads the records,
** builds its texts with them, and writes what they give back.
**
**   type  sub          line          data
**   BS    row 1..99    0             characters 1-108 of the row
**   B2    row          0             characters 109-216
**   B3    row          0             characters 217-324
**   KT    top row      left column   the box text
**   AT    field's row  field's col   AT text positions 37-144; field number,
**                                    file, field, more and last from the
**                                    AT text as well
**   HE    as its AT    as its AT     the help text (AT text 226-303)
**   IN    as its AT    as its AT     control text or initial value (304-381)
**   RO    0            0             first and last scroll row, numbering
**
** Box text: 1-2 top row, 3-5 left column, 6-7 bottom row, 8-10 right
** column, 11 display attribute, 12 style units digit, 13 font kind, 14
** bold, 15 italic, 16 style tens digit, 17 centred, 18-21 size x 100, 22
** heading position, 23-31 background colour ("-01-01-01" none), 32- heading.
**
** Guarantees:
**   - row_slices is the one place that decides which of BS, B2, B3 a row is
**     stored in: BS for every row that is not blank, B2 and B3 only when
**     their own 108 characters are not blank (a row with text in 1-108 and
**     217-300 but none in 109-216 has no B2). row_join reads a missing B2
**     or B3 as 108 blanks, so both forms read back the same row.
**   - box_text_convert changes only texts whose first ten positions are not
**     all digits, and gives the current layout for each older one.
**   - at_text_of and at_records are inverse for the positions the records
**     hold: an AT text made from records gives the same records again
**     (trailing blanks of the IN text aside, which are never stored).
**   - Every function takes any bytes (records of any content and length)
**     and reads nothing outside its arguments.
** Not guaranteed:
**   - Texts are not checked against the designer's rules (positions inside
**     the mask, field kinds): that is the designer's.
*/
#pragma once

#include <string>
#include <string_view>

namespace zdesc {

constexpr int kRowSlice = 108;   /* characters of a row per record */
constexpr int kRowWidth = 324;   /* the widest row that can be stored */
constexpr int kMaskRowsMax = 99; /* rows: two digits in every record's sub */
constexpr int kAtText = 303;     /* an AT text without its control text */
constexpr int kCompanion = 78;   /* characters of an HE or IN text */
constexpr int kAtTextMax = kAtText + kCompanion;

/* "BS", "B2", "B3": the record types of slice 0, 1, 2 of a row. */
extern const char* const kRowTypes[3];

/* ------------------------------------------------------------ rows */

/* The slices of one row as they are stored: slice i is kept (in a record of
** type kRowTypes[i]) when stored[i] is set, with data[i] as its data. */
struct RowSlices {
  bool stored[3] = {false, false, false};
  std::string data[3];
};
RowSlices row_slices(std::string_view row);
/* The row held by the data of its BS, B2 and B3 records (empty views for
** missing ones), trailing blanks removed. */
std::string row_join(std::string_view bs, std::string_view b2, std::string_view b3);
/* Whether a text holds nothing but blanks. */
bool is_blank(std::string_view text);

/* ------------------------------------------------------------ boxes */

/* A box text of an older layout in the current one (only when one of its
** positions 1-10 is not a digit): the size "0100" and the colour
** "-01-01-01" inserted where they are missing, and two-digit columns
** widened to three, trailing blanks removed. Texts of the current layout
** come back unchanged. */
std::string box_text_convert(std::string text);

/* The rectangle of a box text (1-based rows and columns, inclusive). */
struct BoxRect {
  int top = 0, left = 0, bottom = 0, right = 0;
};
/* false when positions 1-10 are not digits, or the rectangle lies outside
** rows 1..99 and columns 1..kRowWidth or is turned inside out. */
bool box_rect(std::string_view text, BoxRect* r);

/* ------------------------------------------------------------ field attributes */

/* The AT text of a field from its AT record and the records of its help
** text and control text (nullptr: missing): sub (2), line (3), field number
** (3), file (8), field (20), data (108), more (60), the change mark (a
** blank), last (20), then the first 78 characters of the HE data (78 blanks
** when missing) and the first 78 of the IN data without trailing blanks. */
std::string at_text_of(std::string_view at, const std::string* he, const std::string* in);

/* The records of an AT text for mask number mask, key from positions 1-5.
** auto_order: the mask numbers its fields itself, and positions 6-8 are
** copied to 126-128 first. he and in are empty when their text is blank
** (such a record is not stored). */
struct AtRecords {
  std::string at, he, in;
};
AtRecords at_records(int mask, std::string_view at_text, bool auto_order);

/* The numeric value of a text as the macro language's VAL takes it: leading
** blanks, an optional sign, digits up to the first other character. */
long text_value(std::string_view text);

/* ------------------------------------------------------------ scroll area */

struct ScrollArea {
  int first = 0, last = 0; /* rows of the scroll area, 0 = none */
  char auto_order = 'J';   /* "J": order numbers follow the mask order */
};
/* The RO data ("0000J" when the record is missing). */
ScrollArea ro_parse(std::string_view data);
std::string ro_data(const ScrollArea& s);

}  // namespace zdesc
