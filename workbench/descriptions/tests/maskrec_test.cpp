/*
** The records of a mask: which slices a row is stored in, the older box
** layouts, AT texts against their records, the scroll area, and the undo
** list of a save.
*/
#include "workbench/descriptions/maskrec.h"

#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/tests/descfixture.h"

using namespace zdesc;
using dtest::DescTest;

namespace {

std::string row_of(std::initializer_list<std::pair<int, const char*>> parts, size_t width) {
  std::string r(width, ' ');
  for (const auto& [col, text] : parts) r.replace(static_cast<size_t>(col - 1), std::string(text).size(), text);
  return r;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

/* BS stands for every row that is not blank; B2 and B3 only when their own
** 108 characters hold something, so a 300-character row that is blank in
** 109-216 has no B2 and reads back the same. */
TEST(MaskRecords, RowSlicesFollowTheirOwnText) {
  struct Case {
    const char* what;
    std::string row;
    bool bs, b2, b3;
  } cases[] = {
      {"blank row", std::string(300, ' '), false, false, false},
      {"text up to column 108", row_of({{1, "Kunde"}, {108, "x"}}, 300), true, false, false},
      {"text in column 200", row_of({{200, "Ort"}}, 300), true, true, false},
      {"blank in 109-216, text in 217-300", row_of({{1, "Name"}, {217, "Rest"}, {297, "Ende"}}, 300), true, false,
       true},
      {"all three", row_of({{5, "a"}, {150, "b"}, {324, "c"}}, 324), true, true, true},
      {"line characters", row_of({{1, "\x0b\x0c"}, {110, "\x1f"}}, 120), true, true, false},
  };
  for (const Case& c : cases) {
    const RowSlices s = row_slices(c.row);
    EXPECT_EQ(s.stored[0], c.bs) << c.what;
    EXPECT_EQ(s.stored[1], c.b2) << c.what;
    EXPECT_EQ(s.stored[2], c.b3) << c.what;
    const std::string back =
        row_join(s.stored[0] ? s.data[0] : "", s.stored[1] ? s.data[1] : "", s.stored[2] ? s.data[2] : "");
    EXPECT_EQ(back, trimmed(c.row)) << c.what;
  }
}

/* Older box texts get the size, the colour and three-digit columns; a text
** whose first ten positions are digits is never touched. */
TEST(MaskRecords, OlderBoxTextsAreConverted) {
  struct Case {
    const char* stored;
    const char* loaded;
  } cases[] = {
      /* two-digit columns, no size, no colour */
      {"03020960N11NN0NRStammdaten", "0300209060N11NN0N0100R-01-01-01Stammdaten"},
      {"01011020S10NN0NL", "0100110020S10NN0N0100L-01-01-01"},
      /* two-digit columns and a size, no colour */
      {"03020960N11NN0N0150ZTitel", "0300209060N11NN0N0150Z-01-01-01Titel"},
      /* two-digit columns, size and colour */
      {"03020960N11NN0N0100R255000010Titel", "0300209060N11NN0N0100R255000010Titel"},
      /* the current layout, and anything behind ten digits */
      {"0300209060N11NN0N0100R-01-01-01Stammdaten", "0300209060N11NN0N0100R-01-01-01Stammdaten"},
      {"0300209060??", "0300209060??"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box_text_convert(c.stored), c.loaded) << c.stored;
    BoxRect r;
    EXPECT_TRUE(box_rect(box_text_convert(c.stored), &r)) << c.stored;
  }
  BoxRect r;
  ASSERT_TRUE(box_rect("0300209060N", &r));
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 9);
  EXPECT_EQ(r.right, 60);
  for (const char* bad : {"0000209060", "0900203060", "0306009050", "0300209325", "03002090", "03x0209060"}) {
    EXPECT_FALSE(box_rect(bad, &r)) << bad;
  }
}

/* An AT text built from an AT record and its companions gives the same
** records back; a blank help or control text has no record. */
TEST(MaskRecords, AtTextAndItsRecords) {
  const LibraryDef& d = *library_def(kZOLMPRGM);
  std::string at = prog_record(7, "AT", 5, 12);
  set(d, at, "fieldno", "004");
  set(d, at, "file", "KUNDEN");
  set(d, at, "field", "NAME");
  std::string data(108, ' ');
  data.replace(0, 13, "02000 NDNJIAJ");
  data.replace(94, 10, "****      ");
  set(d, at, "data", data);
  set(d, at, "more", "@A030");
  set(d, at, "last", "ende");
  std::string he = prog_record(7, "HE", 5, 12), in = prog_record(7, "IN", 5, 12);
  prog_set_data(he, "Hilfe zum Namen");
  prog_set_data(in, "Vorgabe  ");

  const std::string t = at_text_of(at, &he, &in);
  ASSERT_EQ(t.size(), static_cast<size_t>(kAtText + 7));
  EXPECT_EQ(t.substr(0, 8), "05012004");
  EXPECT_EQ(t.substr(8, 8), "KUNDEN  ");
  EXPECT_EQ(t.substr(36, 5), "02000");
  EXPECT_EQ(t[204], ' ');
  EXPECT_EQ(t.substr(205, 4), "ende");
  EXPECT_EQ(t.substr(225, 15), "Hilfe zum Namen");
  EXPECT_EQ(t.substr(303), "Vorgabe");

  AtRecords r = at_records(7, t, false);
  EXPECT_EQ(prog_image(r.at), prog_image(at));
  EXPECT_EQ(r.he, he);
  EXPECT_EQ(r.in, in);

  /* without companions: 78 blanks of help, no control text */
  const std::string bare = at_text_of(at, nullptr, nullptr);
  EXPECT_EQ(bare.size(), static_cast<size_t>(kAtText));
  r = at_records(7, bare, false);
  EXPECT_TRUE(r.he.empty());
  EXPECT_TRUE(r.in.empty());

  /* automatic numbering keeps the order number at 126-128 too */
  r = at_records(7, bare, true);
  EXPECT_EQ(prog_data(r.at).substr(89, 3), "004");
}

TEST(MaskRecords, ScrollAreaDefaultsWhenMissing) {
  ScrollArea a = ro_parse("");
  EXPECT_EQ(a.first, 0);
  EXPECT_EQ(a.last, 0);
  EXPECT_EQ(a.auto_order, 'J');
  a = ro_parse("1014 ");
  EXPECT_EQ(a.first, 10);
  EXPECT_EQ(a.last, 14);
  EXPECT_EQ(a.auto_order, 'J');
  a = ro_parse("0305N");
  EXPECT_EQ(ro_data(a), "0305N");
  EXPECT_EQ(ro_data(ro_parse("0000J")), "0000J");
}

class UndoList : public DescTest {};

/* The undo list puts back what was written over and deleted, and removes
** what was new. */
TEST_F(UndoList, TakesChangesBack) {
  OpenOptions o;
  o.physical = "MASKEN";
  ASSERT_TRUE(lib_open(kZOLMPRGM, *library_def(kZOLMPRGM), dir, o).ok());
  auto record = [](int sub, const char* text) {
    std::string r = prog_record(1, "BS", sub, 0);
    prog_set_data(r, text);
    return prog_image(r);
  };
  ASSERT_TRUE(lib_write(kZOLMPRGM, record(1, "alt eins")).ok());
  ASSERT_TRUE(lib_write(kZOLMPRGM, record(2, "alt zwei")).ok());
  auto all = [&] {
    std::vector<std::string> v;
    std::string r;
    for (Status st = lib_first(kZOLMPRGM, 1, &r); st.ok(); st = lib_next(kZOLMPRGM, 1, &r)) v.push_back(r);
    return v;
  };
  const std::vector<std::string> before = all();

  zdesc::Journal j{kZOLMPRGM, {}};
  ASSERT_TRUE(journal_write(j, record(1, "neu eins")).ok());
  ASSERT_TRUE(journal_write(j, record(3, "neu drei")).ok());
  ASSERT_TRUE(journal_delete(j, prog_key(1, "BS", 2, 0)).ok());
  ASSERT_TRUE(journal_delete(j, prog_key(1, "BS", 9, 0)).ok()); /* missing: no change */
  EXPECT_EQ(j.changes.size(), 3u);
  EXPECT_NE(all(), before);
  ASSERT_TRUE(journal_undo(j).ok());
  EXPECT_EQ(all(), before);
  EXPECT_TRUE(j.changes.empty());
}
