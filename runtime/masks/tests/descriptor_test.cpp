/*
** Field descriptors, field order tables, variable lengths, the references
** of control fields and the descriptors of fields added at run time.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/levels.h"
#include "masks/masks.h"
#include "zolm.h"

using namespace zolm;

namespace {

// Columns count from 0: the row stands in 0-1, the length in 4-6, the kind in 11, the type in 35
// and the picture from 55 to the end. The column number is read from 52-54, which has room for
// three digits.
const char* kCheckBox = "020200100 NCDJIAJ           N000000A00              002&";
const char* kHidden = "082700400NNHNJI             N000006N00              027$$$$";

}  // namespace

TEST(FieldDescriptor, ReadsTheColumnsOfTheGeneratorsExamples) {
  EXPECT_EQ(d_zeile(kCheckBox), 2);
  EXPECT_EQ(d_spalte(kCheckBox), 2);
  EXPECT_EQ(d_laenge(kCheckBox), 1);
  EXPECT_EQ(d_art(kCheckBox), 'C');
  EXPECT_EQ(d_attribut(kCheckBox), 'D');
  EXPECT_EQ(d_typ(kCheckBox), 'A');
  EXPECT_EQ(d_stil(kCheckBox), -1) << "the default field style";
  EXPECT_STREQ(d_bild(kCheckBox), "&");

  EXPECT_EQ(d_zeile(kHidden), 8);
  EXPECT_EQ(d_spalte(kHidden), 27);
  EXPECT_EQ(d_laenge(kHidden), 4);
  EXPECT_EQ(d_zeichen(kHidden, 9), 'N');
  EXPECT_EQ(d_art(kHidden), 'H');
  // The digits 29-34 hold two macro numbers of three digits each. Here they are "000006", so
  // d_macro_vor reads 000 and d_macro_nach reads 006.
  EXPECT_EQ(d_macro_nach(kHidden), 6);
  EXPECT_EQ(d_macro_vor(kHidden), 0);
  EXPECT_EQ(d_typ(kHidden), 'N');
  EXPECT_STREQ(d_bild(kHidden), "$$$$");
}

TEST(FieldDescriptor, StyleKeyNumberAndAllowedCharacters) {
  std::string d(55, ' ');
  EXPECT_EQ(d_stil(d.c_str()), -1) << "two blanks select the default style";
  d[38] = '0';
  d[39] = '3';
  EXPECT_EQ(d_stil(d.c_str()), 3);
  EXPECT_EQ(d_keynr(d.c_str()), 0) << "both key digits blank";
  // The key number is split: its units digit is in column 27 and its tens digit in column 40, so
  // '5' and '1' give 15.
  d[27] = '5';
  d[40] = '1';
  EXPECT_EQ(d_keynr(d.c_str()), 15);
  d[17] = 'J';
  d[18] = 'N';
  EXPECT_EQ(d_erlaubt(d.c_str()), "JN");
  // The second range is joined at its fixed offset: "JN", the eight blanks left of columns 19-26,
  // then the 'X'. Only blanks after the last character are dropped.
  d[42] = 'X';
  EXPECT_EQ(d_erlaubt(d.c_str()), "JN        X") << "columns 42-51 continue 17-26";
}

TEST(FieldDescriptor, AnEmptyTemplateIsValid) {
  // Nine digits cover row, column, length and decimals only, so every later column lies past the
  // terminating null and must not be read from memory.
  const char* t = "000000000";
  EXPECT_EQ(d_laenge(t), 0);
  EXPECT_STREQ(d_bild(t), "");
  EXPECT_EQ(d_spalte(t), 0) << "columns beyond the text read as blanks";
  EXPECT_EQ(d_zeichen(t, 40), ' ');
  EXPECT_EQ(d_zeichen(nullptr, 3), ' ');
}

TEST(FieldDescriptor, ControlKindsOwnAWindowsControl) {
  for (char k : std::string("BPCORLIET")) {
    std::string d(kCheckBox);
    d[11] = k;
    EXPECT_EQ(__ist_control(d.c_str()), 1) << k;
  }
  for (char k : std::string("MHDSX")) {
    std::string d(kCheckBox);
    d[11] = k;
    EXPECT_EQ(__ist_control(d.c_str()), 0) << k;
  }
  EXPECT_EQ(__ist_control(nullptr), 0);
}

// The tables count from 1 and element 0 is unused. frf gives the field at a position and frf2 is
// its inverse: position 1 holds field 3, so frf2[3] is 1.
TEST(FieldOrder, FromTheOrderListAndIdentity) {
  int frf[5] = {}, frf2[5] = {};
  __feldrf(1, 3, "3,1,2", frf, frf2);
  EXPECT_EQ(frf[1], 3);
  EXPECT_EQ(frf[2], 1);
  EXPECT_EQ(frf[3], 2);
  EXPECT_EQ(frf2[1], 2);
  EXPECT_EQ(frf2[2], 3);
  EXPECT_EQ(frf2[3], 1);
  // frf[3] still holds 2 from the first call, so the 0 expected below shows that positions without
  // a number are overwritten.
  __feldrf(1, 4, "2,1", frf, frf2);
  EXPECT_EQ(frf[3], 0) << "a missing number reads as 0";
  EXPECT_EQ(frf[4], 0);
  // With 0 as the first argument the list "2,1" is ignored and both tables become the identity.
  __feldrf(0, 4, "2,1", frf, frf2);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(frf[i], i);
    EXPECT_EQ(frf2[i], i);
  }
}

TEST(FieldVariables, LengthIsPaddedOrCut) {
  STRING s = __hinit(10);
  __zuwc(s, "abc");
  __laenge(s, 5);
  EXPECT_STREQ(s->p, "abc  ");
  __zuwc(s, "abcdef");
  __laenge(s, 3);
  EXPECT_STREQ(s->p, "abc");
  EXPECT_EQ(s->len, 3);
}

TEST(FieldVariables, DescriptorsAddedAtRunTimeAreFreed) {
  char* t[8] = {};
  for (int i = 1; i <= 7; ++i) t[i] = static_cast<char*>(std::malloc(4));
  // The first argument is the present highest field number, the second the one to go back to.
  // Equal numbers remove nothing; 7 and 5 remove entries 6 and 7 and set them to null, while 1 to
  // 5 still belong to the caller.
  __loeatt(5, 5, t);
  for (int i = 1; i <= 7; ++i) EXPECT_NE(t[i], nullptr) << i;
  __loeatt(7, 5, t);
  for (int i = 1; i <= 5; ++i) EXPECT_NE(t[i], nullptr) << i;
  EXPECT_EQ(t[6], nullptr);
  EXPECT_EQ(t[7], nullptr);
  for (int i = 1; i <= 5; ++i) std::free(t[i]);
  // A null table is accepted even though 3 is above 1.
  __loeatt(3, 1, nullptr);
}

TEST(FieldReferences, KeptBesideTheDescriptorByTableAndField) {
  char* mask_a[3] = {};
  char* mask_b[3] = {};
  struct string caption = {5, 5, const_cast<char*>("&Ja  ")};
  const char* items = "eins;zwei;drei";
  __feld_bezug(mask_a, 1, &caption);
  __feld_bezug(mask_a, 2, const_cast<char*>(items));
  // The look-up returns the very pointer that was stored, whether it is a string variable or plain
  // text.
  EXPECT_EQ(feld_bezug(mask_a, 1), &caption);
  EXPECT_EQ(feld_bezug(mask_a, 2), items);
  EXPECT_EQ(feld_bezug(mask_b, 1), nullptr) << "another mask's field 1 has no reference";
  __feld_bezug(mask_a, 1, nullptr);
  EXPECT_EQ(feld_bezug(mask_a, 1), nullptr);
  // The entries are found by the address of the table. This one is removed before the local array
  // goes, so that a later array at the same address does not find it.
  __feld_bezug(mask_a, 2, nullptr);
}

/* A table that goes takes all its entries with it, those of every level,
** and no other table's. */
TEST(FieldReferences, FieldZeroRemovesEveryEntryOfTheTable) {
  char* mask_a[3] = {};
  char* mask_b[3] = {};
  const char* items = "eins;zwei;drei";
  const char* andere = "rot;blau";
  __feld_bezug(mask_a, 1, const_cast<char*>(items));
  __feld_bezug(mask_b, 1, const_cast<char*>(andere));
  // Entries belong to the level current when they are made, so this one is stored on level 1 and
  // the two before it on level 0.
  wtiefe = 1;
  __feld_bezug(mask_a, 2, const_cast<char*>(items));
  __feld_bezug(mask_a, 0, nullptr);
  EXPECT_EQ(feld_bezug(mask_a, 1), nullptr) << "the entry of level 0";
  EXPECT_EQ(feld_bezug(mask_a, 2), nullptr) << "the entry of level 1";
  // Field 1 is looked up again on the level where it was stored, so the result does not depend on
  // what level 1 can see. The level also has to be 0 again for the tests that follow.
  wtiefe = 0;
  EXPECT_EQ(feld_bezug(mask_a, 1), nullptr);
  EXPECT_EQ(feld_bezug(mask_b, 1), andere) << "another table keeps its entry";
  __feld_bezug(mask_b, 1, nullptr);
}
