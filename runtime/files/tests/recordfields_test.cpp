/* __satz_felder: a record split into its field variables by a list of
** field widths and decimals, and built back from them (dBASE dates, empty
** dates as blanks). */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zolm.h"

namespace {

std::string text(STRING s) { return std::string(s->p, static_cast<size_t>(s->len)); }

class RecordFields : public ::testing::Test {
 protected:
  void SetUp() override { hilf_frei = akt_frei = fu_frei = fu_flag = 0; }
};

}  // namespace

extern "C" {
extern char dbtyp[20];
extern int zolm_test_db_calls;
}

TEST_F(RecordFields, SplitIntoFieldsAndBuildBack) {
  STRING fields[5];
  for (STRING& f : fields) f = __hinit(1);
  char record[64] = " Name  -1.50  4220240101";
  const char* lengths = "5,-6,-4,8";
  const char* decimals = "-1,2,0,-1";
  EXPECT_EQ(__satz_felder(0, 1, 24, 1, fields, record, lengths, decimals), 0);
  EXPECT_EQ(text(fields[1]), "Name ");
  EXPECT_EQ(text(fields[2]), "-0150");  // digit text without the point
  EXPECT_EQ(text(fields[3]), "0042");
  EXPECT_EQ(text(fields[4]), "20240101");

  dbtyp[3] = 'D';
  int calls = zolm_test_db_calls;
  char built[64];
  std::memset(built, '#', sizeof built);
  EXPECT_EQ(__satz_felder(0, 1, 24, 0, fields, built, lengths, decimals), 0);
  EXPECT_EQ(zolm_test_db_calls, calls + 1);
  EXPECT_STREQ(built, " Name  -1.50  4220240101");
  __zuwc(fields[4], "00000000");  // an empty date
  __zuwc(fields[2], "00005");
  __satz_felder(0, 1, 24, 0, fields, built, lengths, decimals);
  EXPECT_STREQ(built, " Name   0.05  42        ");
  dbtyp[3] = 0;
}
