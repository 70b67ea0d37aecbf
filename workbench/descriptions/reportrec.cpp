/*
** The records of a report: head, description, layout lines in pieces of
** 85 characters, field records, and the report field entry.
*/
#include "workbench/descriptions/reportrec.h"

#include <algorithm>

#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"

namespace zdesc {

namespace {

/* The bytes of a text from pos (0-based) over width, blanks where the text
** is shorter. */
std::string cut(std::string_view t, size_t pos, size_t width) {
  // The test on pos comes first because substr throws when it starts behind the end of the text. A
  // place beyond a short record therefore reads as blanks, and the result has exactly width
  // characters.
  std::string s = pos < t.size() ? std::string(t.substr(pos, width)) : std::string();
  s.resize(width, ' ');
  return s;
}

/* A number with leading zeros, the last `width` digits of it. */
std::string zeros(long v, int width) {
  std::string s = std::to_string(v < 0 ? 0 : v);
  // Keeps the low digits when the number is too long: zeros(104, 2) gives "04".
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

/* A number place of a record, read as VAL does (up to the first letter);
** a place holds no sign, so what reads below 0 is 0. */
int value(std::string_view t, size_t pos, size_t width) {
  return std::max(0, static_cast<int>(text_value(cut(t, pos, width))));
}

/* The entry's place (0-based) for the hundreds of its line, in its blank
** part: text lines of 100 and more (a report of 99 lines in several
** sections reaches line 104) do not fit the two digits of positions 1-2. */
constexpr size_t kLineHundreds = 137;

/* The RR data positions (0-based) of the section counts, in the order of
** kReportSections: head, data, group change, end, foot. */
constexpr size_t kCountAt[5] = {34, 42, 38, 40, 36};

// In the order of kReportSections, because report_section_word uses the index found there.
const char* const kWords[5] = {"Kopf", "Daten", "Gruppenwechsel", "Ende", "Fuss"};

}  // namespace

int report_section_index(char section) {
  // The index returned also selects the entry in kCountAt, kWords and ReportHead::lines, so the
  // four must keep the same order.
  for (int i = 0; i < 5; ++i) {
    if (kReportSections[i] == section) return i;
  }
  return -1;
}

const char* report_section_word(char section) {
  const int i = report_section_index(section);
  return i < 0 ? "" : kWords[i];
}

/* ------------------------------------------------------------ head, description */

ReportHead rr_parse(std::string_view data) {
  ReportHead h;
  h.length = value(data, 0, 2);
  h.width = value(data, 2, 3);
  h.file = cut(data, 5, 8);
  // The key number is split: its units stand at offset 13 and its tens at offset 44, behind the
  // section counts. Key 12 has "2" at 13 and "1" at 44.
  const int units = value(data, 13, 1), tens = value(data, 44, 1);
  h.key = tens * 10 + units;
  h.print_var = cut(data, 14, 20);
  // The counts do not lie in section order: the second section's count stands at offset 42, behind
  // the others, so kCountAt has to be used for reading and writing alike.
  for (int i = 0; i < 5; ++i) h.lines[i] = value(data, kCountAt[i], 2);
  return h;
}

std::string rr_data(const ReportHead& h) {
  // Starts as 108 blanks, and each replacement below has the width of the place it fills, so no
  // offset shifts and places without a field stay blank.
  std::string d(108, ' ');
  d.replace(0, 2, zeros(h.length, 2));
  d.replace(2, 3, zeros(h.width, 3));
  d.replace(5, 8, cut(h.file, 0, 8));
  const std::string key = zeros(h.key, 2);
  d[13] = key[1];
  d[44] = key[0];
  d.replace(14, 20, cut(h.print_var, 0, 20));
  for (int i = 0; i < 5; ++i) d.replace(kCountAt[i], 2, zeros(h.lines[i], 2));
  return d;
}

std::string rr_record(int number, const ReportHead& h) {
  std::string r = prog_record(number, "RR");
  prog_set_data(r, rr_data(h));
  return prog_image(r);
}

std::string rb_record(int number, std::string_view description) {
  std::string r = prog_record(number, "RB");
  prog_set_data(r, cut(description, 0, 108));
  return prog_image(r);
}

/* ------------------------------------------------------------ layout lines */

int report_pieces(int width) {
  if (width <= kReportPiece) return 1;
  // With pieces of 85 characters, width 85 needs one record, 86 to 170 two, and anything wider
  // three, which is the most a line can have.
  return width <= 2 * kReportPiece ? 2 : 3;
}

std::string report_line_type(char section, int piece) {
  // Section letter first, then the piece digit from 1. Field records have the digit first, and
  // that order tells the two kinds apart.
  return std::string(1, section) + static_cast<char>('0' + piece);
}

std::string report_line_join(const std::string* const data[3], int width, size_t* uncut) {
  std::string text;
  // Stops as soon as the pieces cover the width, so later pieces are not looked at even if they
  // are given.
  for (int p = 0; p < 3 && static_cast<int>(text.size()) < width; ++p) {
    // A null pointer stands for a piece that has no record. It still adds a full piece of blanks,
    // so the piece after it keeps its columns.
    text += data[p] ? cut(*data[p], 0, kReportPiece) : std::string(kReportPiece, ' ');
  }
  if (uncut) {
    // Measured before the cut below, so a caller can see text beyond the width: at width 80, a
    // last character in column 83 gives 83 while the returned text ends at 80.
    const size_t last = text.find_last_not_of(' ');
    *uncut = last == std::string::npos ? 0 : last + 1;
  }
  // The max keeps a negative width from turning into a huge unsigned size; such a width gives an
  // empty text.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(std::max(width, 0)));
  return text;
}

std::vector<std::string> report_line_records(int number, char section, int line, std::string_view text, int width) {
  std::vector<std::string> r;
  for (int p = 1; p <= report_pieces(width); ++p) {
    // The layout line goes into the sub-number, which has two digits, and the record's line number
    // stays 0. The pieces of one line differ only in their type.
    std::string s = prog_record(number, report_line_type(section, p), line, 0);
    // Each piece is stored whole: width decides how many records there are, but does not cut the
    // text inside the last one.
    prog_set_data(s, cut(text, static_cast<size_t>((p - 1) * kReportPiece), kReportPiece));
    r.push_back(prog_image(s));
  }
  return r;
}

/* ------------------------------------------------------------ field records */

const std::vector<std::string>& report_field_types() {
  // Built once on the first call; the reference stays valid for later callers. Each section
  // contributes its digits 0, 1 and 2 in turn.
  static const std::vector<std::string> types = [] {
    std::vector<std::string> t;
    for (char s : std::string_view(kReportSections)) {
      for (char d : {'0', '1', '2'}) t.push_back(std::string(1, d) + s);
    }
    return t;
  }();
  return types;
}

std::string field_record_type(char section, int column) {
  // The digit is the column's hundreds, held at 2 from column 200 on. Column 99 gives "0", 100
  // gives "1" and 312 gives "2".
  const char digit = column > 199 ? '2' : column > 99 ? '1' : '0';
  return std::string(1, digit) + section;
}

bool field_record_type_parse(std::string_view type, int* digit, char* section) {
  if (type.size() < 2 || type[0] < '0' || type[0] > '2' || report_section_index(type[1]) < 0) return false;
  // Either output may be null, and nothing is written when the type is refused, so a caller's
  // preset value stands.
  if (digit) *digit = type[0] - '0';
  if (section) *section = type[1];
  return true;
}

bool report_line_type_parse(std::string_view type, char* section, int* piece) {
  if (type.size() < 2 || report_section_index(type[0]) < 0 || type[1] < '1' || type[1] > '3') return false;
  if (section) *section = type[0];
  if (piece) *piece = type[1] - '0';
  return true;
}

int field_record_column(std::string_view record) {
  int digit = 0;
  field_record_type_parse(cut(record, 3, 2), &digit, nullptr);
  // Adds the hundreds from the type to the record's line number at offset 208: digit 1 and 037
  // give column 137. A type that does not parse leaves the digit at 0.
  return digit * 100 + value(record, 208, 3);
}

std::string entry_from_field_record(std::string_view record, int offset) {
  const std::string data = cut(record, 40, 108);
  std::string e = "00" + zeros(field_record_column(record), 3);
  e += cut(record, 12, 8) + cut(record, 20, 20);
  // Takes from the data the places that field_record_from_entry fills: 0 to 4 go to entry offset
  // 33, 7 to 8 to 38, 92 to 93 to 40, and 24 to 55 to 42.
  e += data.substr(0, 5) + data.substr(7, 2) + data.substr(92, 2) + data.substr(24, 32);
  e += "   " + cut(record, 148, 60);
  e = report_entry(e);
  entry_set_position(e, value(record, 5, 2) + offset, field_record_column(record));
  return e;
}

std::string field_record_from_entry(int number, char section, int line_in_section, std::string_view entry) {
  const std::string e = report_entry(entry);
  const int column = entry_column(e);
  const std::string type = field_record_type(section, column);
  // The type carries the hundreds, so only the rest goes into the line number: column 137 is
  // stored as type digit 1 and 037. Column 312 gives digit 2 and 112, which field_record_column
  // adds back to 312.
  std::string r = prog_record(number, type, line_in_section, column - 100 * (type[0] - '0'));
  // Three, eight and twenty characters, 31 in all, fill record offsets 9 to 39 and end just before
  // the data at 40.
  std::string head = zeros(text_value(e.substr(74, 3)), 3) + e.substr(5, 8) + e.substr(13, 20);
  r.replace(9, head.size(), head);
  // The fixed letters and blanks hold the places between the entry's parts, so their lengths
  // matter: the 32 characters from entry offset 42 must land at data offset 24, where
  // entry_from_field_record reads them.
  std::string data = e.substr(33, 5) + "NN" + e.substr(38, 2) + "JIAJ" + std::string(11, ' ') + e.substr(42, 32) +
                     std::string(32, ' ') + "N" + e.substr(74, 3) + e.substr(40, 2);
  prog_set_data(r, data);
  r.replace(148, 60, e.substr(77, 60));
  // Done last, so the second sub-number takes the last two digits of the column stored as line
  // number.
  return prog_image(r);
}

/* ------------------------------------------------------------ the entry */

std::string report_entry_new(std::string_view position, char kind, std::string_view file, std::string_view field,
                             char group, std::string_view macro) {
  // Gives the entry's first 77 characters: position 0 to 4, file 5 to 12, field 13 to 32, kind at
  // 38, group at 39, macro 42 to 73. report_entry then adds blanks up to the full length.
  std::string e = cut(position, 0, 5) + cut(file, 0, 8) + cut(field, 0, 20) + "00000" + std::string(1, kind) +
                  std::string(1, group) + "00" + cut(macro, 0, 32) + "000";
  return report_entry(e);
}

std::string report_entry(std::string_view text) { return cut(text, 0, kReportEntry); }

int entry_line(std::string_view e) {
  // An entry too short to have this place, or with anything but 1 to 9 in it, has no hundreds, and
  // the line is its two digits alone.
  const char hundert = e.size() > kLineHundreds ? e[kLineHundreds] : ' ';
  return value(e, 0, 2) + (hundert >= '1' && hundert <= '9' ? 100 * (hundert - '0') : 0);
}
int entry_column(std::string_view e) { return value(e, 2, 3); }
char entry_mark(std::string_view e) { return e.size() >= static_cast<size_t>(kReportEntry) ? e[kReportEntry - 1] : ' '; }

void entry_set_mark(std::string& e, char mark) {
  // Filled up first, so that the last place exists before the mark is written to it.
  if (e.size() < static_cast<size_t>(kReportEntry)) e.resize(kReportEntry, ' ');
  e[kReportEntry - 1] = mark;
}

void entry_set_position(std::string& e, int line, int column) {
  entry_set_part(e, 1, 5, zeros(line % 100, 2) + zeros(column, 3));
  // Lines below 100 write a blank, which also clears the hundreds left from an earlier position.
  e[kLineHundreds] = line >= 100 && line <= 999 ? static_cast<char>('0' + line / 100) : ' ';
}

std::string entry_part(std::string_view e, int from, int to) {
  // Positions count from 1 and include both ends: from 1 to 5 is offset 0, width 5.
  return cut(e, static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

void entry_set_part(std::string& e, int from, int to, std::string_view v) {
  if (e.size() < static_cast<size_t>(kReportEntry)) e.resize(kReportEntry, ' ');
  // The new text is cut or filled to the width of the part, so the entry keeps its length and the
  // parts behind it stay in place.
  e.replace(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1),
            cut(v, 0, static_cast<size_t>(to - from + 1)));
}

}  // namespace zdesc
