/* Files named at run time (__indfil), FILEACCESS and the ODBC settings of
** files: names are found by logical name first, then by physical name, in
** upper case and without trailing blanks; an unknown name reaches no file;
** a file opened read only after FILEACCESS refuses to write. */
#include <string>

#include "files/filetab.h"
#include "files/results.h"
#include "files/tests/program_fixture.h"

using namespace ztest;
using namespace zres;

namespace {

class NamedFiles : public ProgramTest {
 protected:
  STRING s(const std::string& t) {
    STRING v = __minit(64, 1);
    put(v, t);
    return v;
  }
};

TEST_F(NamedFiles, NamesFindTheirFileAndUnknownNamesNone) {
  std::strcpy(iopenname[3], "M\x9aLLER");  // "MÜLLER" in code page 850
  put(ifilename[3], "M\x9aLLER");
  struct {
    const char* name;
    int nummer;
  } const faelle[] = {{"KUNDEN", 1}, {"kunden", 1}, {"Ware    ", 2}, {"m\x81ller", 3},
                      {"", 0},       {"   ", 0},    {"LIEFER", 0},   {"KUNDE", 0}};
  for (const auto& f : faelle) EXPECT_EQ(__indfil(s(f.name)), f.nummer) << f.name;
  /* NEWNAME changes the physical name: both names find the file. */
  ASSERT_EQ(__newnam(1, "kd2026", hilf_frei), 1);
  EXPECT_EQ(__indfil(s("KD2026")), 1);
  EXPECT_EQ(__indfil(s("kunden")), 1);
  /* A statement on an unknown name is refused as a bad file number. */
  __dwr(1, __indfil(s("LIEFER")));
  EXPECT_EQ(ok1 * 1000 + ok2, kArgument * 1000 + kBadFileNumber);
}

TEST_F(NamedFiles, FileAccessReadOnlyRefusesWritesOfThatFileOnly) {
  indop1(1);  // made with write permission, then closed
  ASSERT_EQ(ok1, 0);
  __iclose(1);
  datopen[1] = 0;
  EXPECT_EQ(__fileaccess(1, 0), 1);
  EXPECT_EQ(schreibrecht[1], 0);
  EXPECT_EQ(schreibrecht[2], -1);
  indop1(1, 1);  // the open's own read-write argument yields to FILEACCESS
  ASSERT_EQ(ok1, 0) << ok2;
  EXPECT_EQ(schreibrecht[1], 0);
  kunde("000001", "0001", "Meier", "0100");
  __dwr(1, 1);
  EXPECT_EQ(ok1, kReadOnly);
  struct {
    int n, access, ergebnis, ok;
    int recht1, recht250;
  } const faelle[] = {{999, 1, 1, 0, 1, 1}, {999, 0, 1, 0, 0, 0}, {250, 7, 1, 0, 0, 1},
                      {0, 1, 0, -1, 0, 1},  {251, 1, 0, -1, 0, 1}};
  for (const auto& f : faelle) {
    ok1 = 99;
    EXPECT_EQ(__fileaccess(f.n, f.access), f.ergebnis) << f.n;
    EXPECT_EQ(ok1, f.ok) << f.n;
    EXPECT_EQ(schreibrecht[1], f.recht1) << f.n;
    EXPECT_EQ(schreibrecht[250], f.recht250) << f.n;
  }
}

TEST_F(NamedFiles, OdbcSettingsPerFileAndForAll) {
  EXPECT_EQ(__odbcfelder(169, 999, s("lager")), 1);
  EXPECT_EQ(__odbcfelder(167, 4, s("benutzer")), 1);
  EXPECT_EQ(__odbcfelder(168, 4, s("geheim")), 1);
  EXPECT_EQ(__odbcfelder(170, 4, s("artikel")), 1);
  EXPECT_EQ(__odbcfelder(171, 4, s("x")), 0);
  EXPECT_EQ(__odbcfelder(167, 251, s("x")), 0);
  EXPECT_EQ(zfile::odbc_text(167, 4), "benutzer");
  EXPECT_EQ(zfile::odbc_text(168, 4), "geheim");
  EXPECT_EQ(zfile::odbc_text(169, 4), "lager");
  EXPECT_EQ(zfile::odbc_text(169, 250), "lager");
  EXPECT_EQ(zfile::odbc_text(170, 4), "artikel");
  EXPECT_EQ(zfile::odbc_text(170, 5), "");
  /* the settings last as long as the process: later tests name their files
  ** by their own paths */
  for (int code = 167; code <= 170; ++code) __odbcfelder(code, 999, s(""));
}

}  // namespace
