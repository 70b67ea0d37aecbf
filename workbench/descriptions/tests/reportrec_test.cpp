/*
** The records of a report: the head's split key and section counts, the
** layout line in pieces of 85 characters, the field record types by
** column, and the report field entry against its record.
*/
#include "workbench/descriptions/reportrec.h"

#include <gtest/gtest.h>

#include "workbench/descriptions/progdesc.h"

using namespace zdesc;

namespace {

std::string data_of(const std::string& rec) { return prog_data(rec); }

}  // namespace

/* The key number is split over positions 14 (units) and 45 (tens); the
** counts stand in the order head, foot, group change, end, data. */
TEST(ReportRecords, HeadKeepsItsSplitKeyAndTheOrderOfItsCounts) {
  ReportHead h;
  h.length = 60;
  h.width = 132;
  h.file = "KUNDEN";
  h.key = 12;
  h.print_var = "DRUCK$";
  const int counts[5] = {2, 3, 1, 0, 0}; /* K, D, W, E, F */
  for (int i = 0; i < 5; ++i) h.lines[i] = counts[i];
  const std::string d = rr_data(h);
  ASSERT_EQ(d.size(), 108u);
  EXPECT_EQ(d.substr(0, 5), "60132");
  EXPECT_EQ(d.substr(5, 8), "KUNDEN  ");
  EXPECT_EQ(d[13], '2');
  EXPECT_EQ(d[44], '1');
  EXPECT_EQ(d.substr(14, 20), "DRUCK$              ");
  EXPECT_EQ(d.substr(34, 10), "0200010003") << "head, foot, group change, end, data";
  const ReportHead b = rr_parse(d);
  EXPECT_EQ(b.key, 12);
  EXPECT_EQ(b.width, 132);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b.lines[i], counts[i]) << i;

  /* "02", "00", "01", "00", "03" at 35-44: 2 head, no foot, 1 group
  ** change, no end, 3 data lines; key "07" splits into "0" and "7" */
  const ReportHead c = rr_parse(std::string(34, ' ') + "0200010003");
  EXPECT_EQ(c.lines[0], 2);
  EXPECT_EQ(c.lines[1], 3);
  EXPECT_EQ(c.lines[2], 1);
  EXPECT_EQ(c.lines[3], 0);
  EXPECT_EQ(c.lines[4], 0);
  h.key = 7;
  EXPECT_EQ(rr_data(h)[13], '7');
  EXPECT_EQ(rr_data(h)[44], '0');
  /* blank data: every number 0 */
  const ReportHead blank = rr_parse(std::string(108, ' '));
  EXPECT_EQ(blank.width + blank.length + blank.key + blank.lines[0], 0);
  /* a place is read up to its first letter and holds no sign: "1E" is 1
  ** line per page, "9E9" width 9, "-5" head lines 0 */
  const ReportHead odd = rr_parse("1E9E9" + std::string(29, ' ') + "-5");
  EXPECT_EQ(odd.length, 1);
  EXPECT_EQ(odd.width, 9);
  EXPECT_EQ(odd.lines[0], 0);
}

/* A line is cut into the pieces its width needs and joined back from just
** those: 85 one piece, 86 two, 170 two, 171 three (the third holding one
** character and 84 blanks); a missing piece reads as blanks; pieces beyond
** the width are ignored. */
TEST(ReportRecords, LayoutLinesAreCutIntoPiecesOf85AndJoinedBack) {
  struct Case {
    int width;
    size_t pieces;
  } cases[] = {{1, 1}, {80, 1}, {85, 1}, {86, 2}, {170, 2}, {171, 3}, {255, 3}};
  for (const Case& c : cases) {
    std::string line;
    for (int i = 0; i < c.width; ++i) line += static_cast<char>('A' + i % 26);
    const std::vector<std::string> recs = report_line_records(4, 'D', 7, line, c.width);
    ASSERT_EQ(recs.size(), c.pieces) << c.width;
    std::string data[3];
    const std::string* p[3] = {nullptr, nullptr, nullptr};
    for (size_t k = 0; k < recs.size(); ++k) {
      EXPECT_EQ(recs[k].size(), 231u);
      EXPECT_EQ(recs[k].substr(0, 9), "004D" + std::to_string(k + 1) + "0700") << c.width;
      EXPECT_EQ(recs[k].substr(208, 3), "000");
      data[k] = data_of(recs[k]);
      EXPECT_EQ(data[k].substr(85), std::string(23, ' ')) << "positions 86-108 blank";
      p[k] = &data[k];
    }
    EXPECT_EQ(report_line_join(p, c.width), line) << c.width;
    if (c.width == 171) {
      EXPECT_EQ(data[2].substr(0, 85), line.substr(170) + std::string(84, ' '));
    }
  }
  /* a missing middle piece: 85 blanks in its place */
  const std::string a(85, 'a'), cc = "cc";
  const std::string* p[3] = {&a, nullptr, &cc};
  EXPECT_EQ(report_line_join(p, 200), a + std::string(85, ' ') + "cc" + std::string(28, ' '));
  /* a report shrunk to 85: the second piece is not read, nothing beyond */
  size_t uncut = 0;
  const std::string b(85, 'b');
  const std::string* q[3] = {&a, &b, nullptr};
  EXPECT_EQ(report_line_join(q, 85, &uncut), a);
  EXPECT_EQ(uncut, 85u);
  /* text beyond the width inside a piece that is read: the uncut length
  ** tells (the generator refuses such a line) */
  const std::string lang = std::string(50, 'x');
  const std::string* r[3] = {&lang, nullptr, nullptr};
  EXPECT_EQ(report_line_join(r, 45, &uncut), std::string(45, 'x'));
  EXPECT_EQ(uncut, 50u);
}

/* The type's digit is the column's hundreds, the line the rest: column 99
** is "0" and 99, 100 is "1" and 0, 255 is "2" and 55. */
TEST(ReportRecords, FieldRecordTypeAndLineComeFromTheColumn) {
  struct Case {
    int column;
    const char* type;
    const char* line;
  } cases[] = {{1, "0K", "001"}, {99, "0K", "099"}, {100, "1K", "000"}, {199, "1K", "099"}, {200, "2K", "000"},
               {255, "2K", "055"}};
  for (const Case& c : cases) {
    std::string e = report_entry_new("03000", 'H', "", "NR", 'N', "");
    entry_set_position(e, 3, c.column);
    const std::string r = field_record_from_entry(9, 'K', 2, e);
    EXPECT_EQ(r.substr(3, 2), c.type) << c.column;
    EXPECT_EQ(r.substr(208, 3), c.line) << c.column;
    EXPECT_EQ(r.substr(5, 4), std::string("02") + std::string(c.line).substr(1)) << "sub, sub2 = line's last digits";
    EXPECT_EQ(field_record_column(r), c.column);
    EXPECT_EQ(field_record_type('K', c.column), c.type);
  }
  int digit = -1;
  char section = 0;
  EXPECT_TRUE(field_record_type_parse("2F", &digit, &section));
  EXPECT_EQ(digit, 2);
  EXPECT_EQ(section, 'F');
  EXPECT_FALSE(field_record_type_parse("3D", nullptr, nullptr));
  EXPECT_FALSE(field_record_type_parse("0X", nullptr, nullptr));
  EXPECT_FALSE(field_record_type_parse("RR", nullptr, nullptr));
  EXPECT_EQ(report_field_types().size(), 15u);
  EXPECT_EQ(report_field_types().front(), "0K");
  EXPECT_EQ(report_field_types()[3], "0D");
  EXPECT_EQ(report_field_types().back(), "2F");
}

/* An entry holds every byte a field record carries in its place, and the
** record built from it places them back: a record read and written again
** (once the order number is set again) is the same record. */
TEST(ReportRecords, EntryAndFieldRecordCarryTheSameBytes) {
  std::string r = prog_record(7, "1D", 3, 42);
  r.replace(9, 31, "004KUNDEN  UMSATZ              ");
  std::string d = "00902NNSJJIAJ" + std::string(11, ' ') + "SUMME.VORHER" + std::string(20, ' ') +
                  std::string(32, ' ') + "N00499";
  d.resize(108, ' ');
  prog_set_data(r, d);
  std::string more = "JNJArial          0240012";
  more += "0JNN";
  more.resize(60, ' ');
  r.replace(148, 60, more);
  r = prog_image(r);

  std::string e = entry_from_field_record(r, 10);
  ASSERT_EQ(e.size(), 205u);
  EXPECT_EQ(e.substr(0, 5), "13142") << "line 3 + separator 10, column 100 + 42";
  EXPECT_EQ(e.substr(5, 8), "KUNDEN  ");
  EXPECT_EQ(e.substr(13, 20), "UMSATZ              ");
  EXPECT_EQ(e.substr(33, 5), "00902");
  EXPECT_EQ(e.substr(38, 2), "SJ");
  EXPECT_EQ(e.substr(40, 2), "99");
  EXPECT_EQ(e.substr(42, 32), "SUMME.VORHER" + std::string(20, ' '));
  EXPECT_EQ(e.substr(74, 3), "   ") << "the order number stays blank after reading";
  EXPECT_EQ(e.substr(77, 60), more);
  EXPECT_EQ(e.substr(137), std::string(68, ' '));
  EXPECT_EQ(entry_line(e), 13);
  EXPECT_EQ(entry_column(e), 142);
  EXPECT_EQ(entry_mark(e), ' ');

  entry_set_part(e, 75, 77, "004");
  EXPECT_EQ(field_record_from_entry(7, 'D', 3, e), r);
}

/* A new entry: position, file, field, "00000", kind, group change, "00",
** macro, "000", 127 blanks and a blank mark. */
TEST(ReportRecords, NewEntryHasItsFixedLayout) {
  const std::string e = report_entry_new("05012", 'D', "KUNDEN", "NAME$", 'J', "M.VOR");
  ASSERT_EQ(e.size(), 205u);
  EXPECT_EQ(e.substr(0, 77), "05012KUNDEN  NAME$               00000DJ00M.VOR" + std::string(27, ' ') + "000");
  EXPECT_EQ(e.substr(77), std::string(128, ' '));
  std::string f = e;
  entry_set_mark(f, 'X');
  EXPECT_EQ(entry_mark(f), 'X');
  EXPECT_EQ(f.substr(0, 204), e.substr(0, 204));
}

