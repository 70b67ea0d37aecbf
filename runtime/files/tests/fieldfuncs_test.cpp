/* The built-in functions on files named at run time: USERS and RECNUMBER
** through the operation table, the field functions over a dBASE file's
** field table, memo texts in the .dbt file, CHANGE_FILETYPE. */
#include <filesystem>
#include <fstream>

#include "files/tests/program_fixture.h"

using namespace ztest;

namespace {

// Takes the text by its length, so trailing blanks count in the comparisons; a null STRING or null
// text gives an empty string.
std::string s(STRING v) { return v && v->p ? std::string(v->p, static_cast<size_t>(v->len)) : std::string(); }

int recno_calls = 0;
// Adds 40 so that the answer 42 proves both that the table entry was called and that it got file
// number 2.
int counting_recno(int n) {
  ++recno_calls;
  return 40 + n;
}

}  // namespace

class FieldFuncs : public ProgramTest {};

TEST_F(FieldFuncs, NamedAtRunTimeGoesThroughTheOperationTable) {
  open_all();
  put(d_2[1], "Apfel");
  __zuwa(d_2[1], 10, d_2[1]);
  put(d_2[2], "0000250");
  put(d_2[3], "20240131");
  __dwr(1, 2);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(__drecno(__indfil(__konst("ware"))), __recno(2));
  EXPECT_EQ(__dusers(__indfil(__konst("WARE"))), __users(2));
  __xrecno[2] = counting_recno;
  recno_calls = 0;
  EXPECT_EQ(__drecno(2), 42);
  EXPECT_EQ(recno_calls, 1);
  /* a name of no file is file 0: the bad-number answer, no table entry */
  EXPECT_EQ(__drecno(__indfil(__konst("NIX"))), 0);
  EXPECT_EQ(__dusers(251), 0);
  // The count is unchanged, so neither bad number ended in the replaced entry of file 2.
  EXPECT_EQ(recno_calls, 1);
}

// No file is opened here: the values are put straight into the program's variables, and the field
// functions read them there. PREIS has two implied decimals, so -001999 is -19.99; field names
// match whatever their case and surrounding blanks, and NAME comes back without its trailing
// blanks and counts as 0 when read as a number.
TEST_F(FieldFuncs, FieldValuesByName) {
  put(d_2[1], "Birne     ");
  put(d_2[2], "-001999");
  put(d_2[3], "20231224");
  STRING ware = __konst("Ware");
  struct {
    const char* field;
    double num;
    const char* alpha;
  } rows[] = {{"name", 0, "Birne"}, {" PREIS ", -19.99, "-19.99"}, {"DATUM", 20231224, "20231224"}};
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(__getfln(ware, __konst(r.field)), r.num) << r.field;
    EXPECT_EQ(s(__getfla(ware, __konst(r.field))), r.alpha) << r.field;
    EXPECT_EQ(s(__get_fieldvaluealpha(ware, __konst(r.field))), r.alpha) << r.field;
    EXPECT_EQ(ok1, 0);
  }
  EXPECT_EQ(s(__get_fieldnames(ware)), "NAME;PREIS;DATUM");
  EXPECT_EQ(s(__get_fieldtypes(ware)), "C;N;D");
  /* unknown field, unknown file, a file without field table */
  EXPECT_DOUBLE_EQ(__get_fieldvaluenum(ware, __konst("MENGE")), -1);
  // The number -1 could also be a field's value; ok1 tells the failure apart.
  EXPECT_EQ(ok1, -1);
  EXPECT_EQ(s(__getfla(__konst("NIX"), __konst("NAME"))), "");
  EXPECT_EQ(s(__get_fieldnames(__konst("KUNDEN"))), "");
  EXPECT_EQ(ok1, -1);
}

TEST_F(FieldFuncs, SetFieldValueKeepsTheFieldForm) {
  STRING ware = __konst("WARE");
  struct {
    const char* field;
    const char* value;
    int result;
    const char* stored; /* the variable afterwards */
  } rows[] = {
      {"NAME", "Kiste", 0, "Kiste     "},
      {"NAME", "Ueberlanger Name", 0, "Ueberlange"},
      {"PREIS", "12.5", 0, "0001250"},
      {"PREIS", "-3.456", 0, "-000346"},
      {"PREIS", "99999.99", 0, "9999999"},
      {"PREIS", "100000", -1, "9999999"}, /* too many digits: refused, unchanged */
      {"PREIS", "12a", -1, "9999999"},
      {"FEHLT", "1", -1, nullptr},
  };
  // The rows must run in this order: the two refused PREIS values expect the 9999999 left by the
  // row before them. 12.5 becomes 1250 hundredths, filled to seven digits; -3.456 is rounded to
  // -346, and its sign takes one of the seven places; 100000 would need eight digits.
  for (const auto& r : rows) {
    EXPECT_EQ(__set_fieldvalue(ware, __konst(r.field), __konst(r.value)), r.result) << r.field << r.value;
    if (r.stored) {
      EXPECT_EQ(s(r.field[0] == 'N' ? d_2[1] : d_2[2]), r.stored) << r.value;
    }
  }
  EXPECT_DOUBLE_EQ(__get_fieldvaluenum(ware, __konst("PREIS")), 99999.99);
}

// Blocks have 512 bytes and block 0 is the header. The first text takes block 1, the 1500 bytes
// need blocks 2 to 4, and the empty text still takes block 5, so the next free block is 6 and the
// file has 6 * 512 = 3072 bytes.
TEST_F(FieldFuncs, MemoTextsRoundTripThroughTheDbtFile) {
  STRING field = __string(__konst("          "));
  const std::string long_text(1500, 'x');
  struct {
    std::string text;
    const char* block;
  } rows[] = {{"Erste Notiz\r\nzweite Zeile", "         1"}, {long_text, "         2"}, {"", "         5"}};
  for (const auto& r : rows) {
    ASSERT_EQ(__putmem("WARE", 2, field, __konst(r.text.c_str())), 0);
    EXPECT_EQ(s(field), r.block);
    EXPECT_EQ(s(__getmem("WARE", 2, field)), r.text);
  }
  /* the first text is still there after the later ones */
  __zuwc(field, "         1");
  EXPECT_EQ(s(__getmem("WARE", 2, field)), "Erste Notiz\r\nzweite Zeile");
  /* the header's next free block, little endian */
  std::ifstream dbt(dir_ + "/ware.dbt", std::ios::binary);
  ASSERT_TRUE(dbt.good());
  unsigned char head[4];
  dbt.read(reinterpret_cast<char*>(head), 4);
  // The low two bytes are enough for a number this small.
  EXPECT_EQ(head[0] | head[1] << 8, 6);
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/ware.dbt"), 6u * 512);
  /* blank field, own file: nothing */
  __zuwc(field, "          ");
  EXPECT_EQ(s(__getmem("WARE", 2, field)), "");
  EXPECT_EQ(__putmem("KUNDEN", 1, field, __konst("x")), -1);
}

TEST_F(FieldFuncs, ChangeFiletypeOnlyOfAClosedFile) {
  // This runs before open_all, so it is the type letter that is refused, not an open file.
  EXPECT_EQ(__change_filetype(1, __konst("x")), -1);
  EXPECT_EQ(__change_filetype(0, __konst("D")), -1);
  open_all();
  EXPECT_EQ(__change_filetype(1, __konst("D")), -1);
  EXPECT_EQ(datei_typ[1], 'E');
  __iclose(2);
  datopen[2] = 0;
  // The lower case letter is accepted and stored as a capital.
  EXPECT_EQ(__change_filetype(2, __konst("e")), 0);
  EXPECT_EQ(datei_typ[2], 'E');
  // Only the last four characters are compared, whatever stands before the name.
  EXPECT_EQ(s(__zo_get_database_name(2)).substr(s(__zo_get_database_name(2)).size() - 4), "WARE");
  EXPECT_EQ(gr_get_client_user(1), -1);
}
