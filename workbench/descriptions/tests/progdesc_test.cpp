/*
** Program description records: single values, the mask header, the walk
** over the masks.
*/
#include "workbench/descriptions/progdesc.h"

#include "platform/kernel.h"
#include "workbench/descriptions/tests/descfixture.h"

using namespace zdesc;
using dtest::DescTest;

namespace {

// Each test starts with the program description library open under the physical name KUNDEN in the
// fixture's directory, holding no records yet. The tests write through the prog_ and ue_ calls or
// as whole records, then read back single values, record bytes or the record count, so both the
// stored layout and the defaults for missing records are pinned down.
class ProgTest : public DescTest {
 protected:
  void SetUp() override {
    DescTest::SetUp();
    OpenOptions o;
    o.physical = "KUNDEN";
    ASSERT_TRUE(lib_open(kZOLMPRGM, *library_def(kZOLMPRGM), dir, o).ok());
  }
  int count() {
    // No test expects -1, so a count that is never filled in fails the comparison.
    int c = -1;
    lib_count(kZOLMPRGM, &c);
    return c;
  }
  std::string value(int number, const char* type) {
    std::string v = "?";
    EXPECT_TRUE(prog_value(kZOLMPRGM, number, type, &v).ok());
    return v;
  }
};

const int P = kZOLMPRGM;

}  // namespace

TEST_F(ProgTest, DescriptionFilesAreNamedAfterTheProgram) {
  lib_close(P);
  for (const char* ext : {".pgm", ".pgi", ".zol"}) EXPECT_TRUE(win::file_exists(dir + "/kunden" + ext)) << ext;
}

TEST_F(ProgTest, MissingDecimalPointReadsComma) {
  EXPECT_EQ(value(0, "DP"), ",");
  ASSERT_TRUE(prog_set_decimal_point(P, '.').ok());
  EXPECT_EQ(value(0, "DP"), ".");
}

// The count goes 0, 2, 1: blanking "PB" deletes that record alone, and "MM" of mask 3 stays.
TEST_F(ProgTest, BlankValueRemovesTheRecord) {
  EXPECT_EQ(value(0, "PB"), "");
  /* a blank value of a missing record writes nothing */
  ASSERT_TRUE(prog_set_value(P, 0, "PB", "   ").ok());
  EXPECT_EQ(count(), 0);
  ASSERT_TRUE(prog_set_value(P, 0, "PB", "Kundenverwaltung").ok());
  ASSERT_TRUE(prog_set_value(P, 3, "MM", "KUNDE.VORHER").ok());
  EXPECT_EQ(value(0, "PB"), "Kundenverwaltung");
  EXPECT_EQ(value(3, "MM"), "KUNDE.VORHER");
  EXPECT_EQ(count(), 2);
  ASSERT_TRUE(prog_set_value(P, 0, "PB", "").ok());
  EXPECT_EQ(value(0, "PB"), "");
  EXPECT_EQ(count(), 1);
  std::string rec;
  bool found = true;
  // Reading a missing record is no error: found turns false and rec comes back as an empty record
  // that already carries the key.
  ASSERT_TRUE(prog_read(P, 0, "PB", 0, 0, &rec, &found).ok());
  EXPECT_FALSE(found);
  EXPECT_EQ(rec, prog_record(0, "PB"));
}

TEST_F(ProgTest, SecondSubNumberFollowsTheLineNumber) {
  std::string rec = prog_record(4, "K1", 2, 123);
  prog_set_data(rec, "Kopfzeile");
  ASSERT_TRUE(prog_write(P, rec).ok());
  std::string got;
  bool found = false;
  ASSERT_TRUE(prog_read(P, 4, "K1", 2, 123, &got, &found).ok());
  ASSERT_TRUE(found);
  EXPECT_EQ(got.substr(0, 12),
            "004K1022300"
            "0");
  EXPECT_EQ(got.substr(208, 3), "123");
}

TEST_F(ProgTest, IndexFilesAreEightNames) {
  std::string names[8] = {"ARTIKEL", "LAGER", "", "", "", "", "", "PREISE"};
  ASSERT_TRUE(prog_set_index_files(P, names).ok());
  std::string v = value(0, "IX");
  // Each name fills 8 characters, so the five empty ones give 40 blanks and PREISE starts at
  // position 57; the blanks behind it are cut on reading.
  EXPECT_EQ(v, "ARTIKEL LAGER   " + std::string(40, ' ') + "PREISE");
}

TEST_F(ProgTest, NewMaskHeaderAndUnchangedSave) {
  std::string ue = ue_new(7);
  // 108 characters: the flag, "J", 56 of heading, the window flag at 59, then 49 blanks.
  EXPECT_EQ(prog_data(ue), " J" + std::string(56, ' ') + "N" + std::string(49, ' '));
  EXPECT_EQ(ue.substr(0, 12), "007UE0000000");
  bool written = false;
  ASSERT_TRUE(ue_save(P, ue, &written).ok());
  EXPECT_TRUE(written);
  // The same bytes are already stored, so nothing is written.
  ASSERT_TRUE(ue_save(P, ue, &written).ok());
  EXPECT_FALSE(written);
  MaskHeader h = ue_parse(ue);
  EXPECT_EQ(h.window, 'N');
  h.flag = 'N';
  h.heading = "Kunden";
  h.window = 'J';
  h.background = '3';
  h.border = '2';
  h.border_colour = '7';
  h.rows = "12";
  h.columns = "060";
  ue_apply(ue, h);
  // "J327" is window, background, border and border colour at 59-62; rows follow at 63-64 and
  // columns at 65-67.
  EXPECT_EQ(prog_data(ue), "NJKunden" + std::string(50, ' ') +
                               "J327"
                               "12"
                               "060" +
                               std::string(41, ' '));
  ASSERT_TRUE(ue_save(P, ue, &written).ok());
  EXPECT_TRUE(written);
  std::string got;
  bool found = false;
  ASSERT_TRUE(prog_read(P, 7, "UE", 0, 0, &got, &found).ok());
  MaskHeader back = ue_parse(got);
  EXPECT_EQ(back.heading, "Kunden" + std::string(50, ' '));
  EXPECT_EQ(back.columns, "060");
  /* a blank window flag reads as "N" */
  std::string blank = ue;
  // The data starts behind 40 bytes of key and names, and the window flag is at offset 58 in it.
  blank[40 + 58] = ' ';
  EXPECT_EQ(ue_parse(blank).window, 'N');
}

TEST_F(ProgTest, MasksAreWalkedInNumberOrder) {
  bool w;
  for (int m : {12, 3, 7}) ASSERT_TRUE(ue_save(P, ue_new(m), &w).ok());
  // None of these types makes a mask: 5, 9 and 4 must be passed over by the walk.
  for (auto [n, type] :
       std::vector<std::pair<int, const char*>>{{3, "MB"}, {5, "RR"}, {9, "DK"}, {7, "SV"}, {4, "RB"}}) {
    std::string rec = prog_record(n, type);
    prog_set_data(rec, "x");
    ASSERT_TRUE(prog_write(P, rec).ok());
  }
  struct Step {
    bool next;
    int from, expect;
  } steps[] = {{true, 0, 3},   {true, 3, 7},  {true, 5, 7},  {true, 7, 12},   {true, 12, 0},
               {false, 12, 7}, {false, 7, 3}, {false, 3, 0}, {false, 20, 12}, {false, 8, 7}};
  // The starting number need not exist (5 leads on to 7, 20 back to 12), and 0 means there is no
  // further mask.
  for (const Step& s : steps) {
    int m = -1;
    ASSERT_TRUE((s.next ? mask_next(P, s.from, &m) : mask_prev(P, s.from, &m)).ok());
    EXPECT_EQ(m, s.expect) << (s.next ? "next after " : "previous before ") << s.from;
  }
  struct Owner {
    int n;
    // "UE" gives M, "RR" R and "DK" D; number 4 has only an "RB" record and 8 has none, so both
    // give 0.
    char kind;
  } owners[] = {{3, 'M'}, {5, 'R'}, {9, 'D'}, {4, 0}, {8, 0}};
  for (const Owner& o : owners) {
    char k = '?';
    ASSERT_TRUE(object_kind(P, o.n, &k).ok());
    EXPECT_EQ(k, o.kind) << o.n;
  }
}
