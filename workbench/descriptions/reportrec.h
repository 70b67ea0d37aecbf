/*
** The records of a report in a program description (ZOLMPRGM), and the
** report field entry in which the report designer holds a field while the
** layout is edited. One reader and writer of these layouts for the report
** designer (workbench/reportdesign), the standard report generator and the
** code generator (its layout-line reader and report head).
**
**   type          sub             line       data
**   RR            0               0          the report head (below)
**   RB            0               0          the report's description
**   K1 K2 K3      line in section 0          columns 1-85, 86-170, 171-255
**   D1 .. F3      (likewise for the sections D, W, E, F)
**   0K 1K 2K      line in section column     the field's data (below);
**   0D .. 2F      (hundreds digit of the     within     data2 its print
**                 column, then the section)  hundred    attributes
**
** Sections, in their order in a report and in the layout editor: K head
** ("Kopf"), D data ("Daten"), W group change ("Gruppenwechsel"), E end
** ("Ende"), F foot ("Fuss").
**
** RR data: 1-2 lines per page, 3-5 width, 6-13 file, 14 key number units
** digit, 15-34 print-file variable, 35-36 head lines, 37-38 foot lines,
** 39-40 group-change lines, 41-42 end lines, 43-44 data lines, 45 key
** number tens digit.
**
** Field record data: 1-3 length, 4-5 decimals, 6-7 "NN", 8 kind (D, H, Z,
** S, X, I, A), 9 group change "J"/"N", 10-13 "JIAJ", 25-56 macro before,
** 89 "N", 90-92 order number, 93-94 blank lines at a group change (99 a new
** page). data2: 1 bold, 2 italic, 3 underlined, 4-18 font, 19-22 height,
** 23-26 width (twips), 27 right-aligned, 28 centred, 29 justified.
**
** The report field entry (205 characters, 1-based): 1-2 the line in the
** editor's whole text (separator lines counted), 3-5 the column, 6-13
** file, 14-33 field, 34-36 length, 37-38 decimals, 39 kind, 40 group
** change, 41-42 blank lines, 43-74 macro, 75-77 order number, 78-137 the
** print attributes (as data2), 138 the hundreds digit of the line (blank
** below 100: a report of 99 lines in several sections has text lines up to
** 104), 205 the mark (never stored).
**
** Guarantees:
**   - report_line_join reads the pieces a width needs and no more (85
**     wide: piece 1 only), a missing piece as 85 blanks, and gives a text
**     exactly as long as the width (at most 255); report_line_records
**     writes piece 1 always, piece 2 above 85, piece 3 above 170. Joining
**     the records of a cut line gives the line again.
**   - field_record_from_entry and entry_from_field_record are inverse for
**     what a record holds, once the entry has its order number again (the
**     reader leaves it blank, the attribute run numbers the fields): the
**     record built from such an entry is the record it was read from, when
**     that record holds the constant flags of a field record.
**   - rr_data and rr_parse are inverse for heads whose numbers fit their
**     places (length and counts 0..99, width 0..999, key 0..99).
**   - Every function takes any bytes and reads nothing outside its
**     arguments; no library access, no state.
** Not guaranteed:
**   - Columns above 299 and lines above 99 cannot be stored; the writers
**     keep the digits that fit.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zdesc {

constexpr int kReportPiece = 85;       /* characters of a layout line per record */
constexpr int kReportWidthMax = 255;   /* three pieces */
constexpr int kReportLinesMax = 99;    /* lines of a report: two digits */
constexpr int kReportEntry = 205;      /* characters of a report field entry */
constexpr char kReportSections[] = "KDWEF";

/* The index of a section letter in kReportSections (0..4), -1 for others. */
int report_section_index(char section);
/* The section's word of the layout editor: "Kopf", "Daten", ... */
const char* report_section_word(char section);

/* ------------------------------------------------------------ head, description */

struct ReportHead {
  int length = 0; /* lines per page */
  int width = 0;  /* characters per line */
  std::string file;      /* 8 */
  int key = 0;           /* key number 0..99 */
  std::string print_var; /* 20: variable holding the print file's name */
  int lines[5] = {};     /* lines of the sections K, D, W, E, F */
};
/* The head from RR data (numbers read as the macro language's VAL does). */
ReportHead rr_parse(std::string_view data);
/* The 108 characters of RR data. */
std::string rr_data(const ReportHead& h);
/* The RR and RB records of a report (RB with the description as data). */
std::string rr_record(int number, const ReportHead& h);
std::string rb_record(int number, std::string_view description);

/* ------------------------------------------------------------ layout lines */

/* The pieces a line of this width has: 1 up to 85, 2 up to 170, 3 above
** (the reader reads none for a width below 1). */
int report_pieces(int width);
/* "K1" ... "F3". */
std::string report_line_type(char section, int piece);
/* A layout line from the data of its pieces 1..3 (nullptr: the record is
** missing), cut to the width. *uncut, when given, receives the length of
** the joined pieces without trailing blanks before the cut (a longer one
** held text beyond the width). */
std::string report_line_join(const std::string* const data[3], int width, size_t* uncut = nullptr);
/* The records (as written, sub2 set) of line `line` (1..99) of a section. */
std::vector<std::string> report_line_records(int number, char section, int line, std::string_view text, int width);

/* ------------------------------------------------------------ field records */

/* The 15 field record types in the order of a save: "0K", "1K", "2K",
** "0D", ... "2F". */
const std::vector<std::string>& report_field_types();
/* The type of a field at a column in a section: "0D" for columns 1..99,
** "1D" 100..199, "2D" from 200. */
std::string field_record_type(char section, int column);
/* Whether a type is a field record type; its digit and section. */
bool field_record_type_parse(std::string_view type, int* digit, char* section);
/* Whether a type is a layout type ("K1" ... "F3"). */
bool report_line_type_parse(std::string_view type, char* section, int* piece);

/* The column of a field record: its line plus 100 times its type's digit. */
int field_record_column(std::string_view record);
/* The entry of a field record whose section's separator stands at text
** line `offset`: line = sub + offset, the order number blank. */
std::string entry_from_field_record(std::string_view record, int offset);
/* The field record of an entry (as written, sub2 set): its line within
** the section and the section from the caller, the column from the entry. */
std::string field_record_from_entry(int number, char section, int line_in_section, std::string_view entry);

/* ------------------------------------------------------------ the entry */

/* A new entry: position ("LLCCC"), file, field, "00000", kind, group
** change, "00", macro, "000", blanks and a blank mark. */
std::string report_entry_new(std::string_view position, char kind, std::string_view file, std::string_view field,
                             char group, std::string_view macro);
/* A text as an entry: cut or padded with blanks to 205 characters. */
std::string report_entry(std::string_view text);
int entry_line(std::string_view e);   /* 1-2, and 138 for 100 and more */
int entry_column(std::string_view e); /* 3-5 */
char entry_mark(std::string_view e);  /* 205 */
void entry_set_mark(std::string& e, char mark);
void entry_set_position(std::string& e, int line, int column);
/* The characters from..to (1-based, inclusive), blank-padded. */
std::string entry_part(std::string_view e, int from, int to);
void entry_set_part(std::string& e, int from, int to, std::string_view value);

}  // namespace zdesc
