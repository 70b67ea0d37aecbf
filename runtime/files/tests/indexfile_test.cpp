/* ADD_INDEXFILE and REMOVE_INDEXFILE: a file described in the program's
** ZOLMDLIB (file 3 here) becomes a file of the program, its records are
** written and read through the record statements by its name, and it goes
** away again. */
#include <string>

#include "files/filetab.h"
#include "files/tests/program_fixture.h"

using namespace ztest;

namespace {

std::string feld(const std::string& t, size_t n) {
  std::string r = t.substr(0, n);
  r.resize(n, ' ');
  return r;
}

class IndexFiles : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    alt_max_ = datei_max;
    datei_max = 3;
    __xiopen[3] = __iopen, __xiclose[3] = __iclose, __xread[3] = __eread, __xstart[3] = __strt;
    __xnext[3] = __next, __xprev[3] = __prev, __xwrite[3] = __ewrite;
    std::strcpy(iopenname[3], "ZOLMDLIB");
    datei_typ[3] = 'E';
    datensatz_laenge[3] = 96;
    keytyp[3] = const_cast<char*>("444");
    char st[] = "96|28\x7f" "1}28|14\x7f" "1}8\x7f" "29}6|28\x7f" "9}20\x7f" "1}8";
    char fl[] = "NJNXXXXXXXXXXXXXXXXXX";
    __iopen(1, 3, 0, 3, 512, st, fl, 1);
    ASSERT_EQ(ok1, 0) << ok2;
    datopen[3] = 1;
  }
  void TearDown() override {
    for (const char* n : {"KUNDEN2", "ARTIKEL"}) __remove_indexfile(k(n));
    __iclose(3);
    datopen[3] = 0;
    datei_max = alt_max_;
    ProgramTest::TearDown();
  }
  static STRING k(const std::string& s) { return __konst(s.c_str()); }
  /* One ZOLMDLIB record: file, item, sequence, then the rest from
  ** position 35. */
  void satz(const std::string& datei, const std::string& eintrag, int folge, const std::string& rest) {
    char nr[8];
    std::snprintf(nr, sizeof nr, "%03d000", folge);
    std::string r = feld(feld(datei, 8) + feld(eintrag, 20) + nr + rest, 96);
    std::string keys = r.substr(0, 28) + "|" + r.substr(0, 8) + r.substr(28, 6) + "|" + r.substr(8, 20) + r.substr(0, 8);
    __ewrite(3, r.data(), keys.data());
    ASSERT_EQ(ok1, 0) << eintrag << " " << ok2;
  }
  /* KUNDEN2: NR (6 digits), NAME (20), ORT (10); key 0 NR, key 1 ORT + NR. */
  void kunden2() {
    satz("KUNDEN2", "#TYP", 0, "E");
    satz("KUNDEN2", "#LEN", 0, "00036");
    satz("KUNDEN2", "#K00", 0, "001000000000000000000000000N");
    satz("KUNDEN2", "#K01", 0, "003001000000000000000000000N");
    satz("KUNDEN2", "NR", 1, "N006000");
    satz("KUNDEN2", "NAME", 2, "A020000");
    satz("KUNDEN2", "ORT", 3, "A010000");
  }
  int pair() const { return ok1 * 1000 + ok2; }
  int alt_max_ = 0;
};

}  // namespace

TEST_F(IndexFiles, AnAddedFileIsWrittenAndReadByItsName) {
  kunden2();
  __add_indexfile(k("kunden2 "));
  ASSERT_EQ(pair(), 0);
  const int n = __indfil(k("KUNDEN2"));
  ASSERT_GT(n, 3);
  EXPECT_EQ(datopen[n], 1);
  EXPECT_EQ(datensatz_laenge[n], 36);
  EXPECT_EQ(std::string(keytyp2[n]), "N,1,6;A,27,10,N,1,6;");
  STRING* v = zfile::dyn_file[n].vars;
  ASSERT_NE(v, nullptr);
  const char* kunden[][3] = {{"000002", "Huber", "Bonn"}, {"000001", "Meier", "Aachen"}, {"000003", "Bauer", "Bonn"}};
  for (const auto& c : kunden) {
    put(v[1], c[0]);
    put(v[2], feld(c[1], 20));
    put(v[3], feld(c[2], 10));
    __dwr(1, n);
    ASSERT_EQ(pair(), 0) << c[0];
  }
  put(v[1], "000001");
  __drd(1, n, 0);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(v[2]), feld("Meier", 20));
  /* key 1 (ORT, NR) in its order: Aachen, then the two of Bonn by number */
  put(v[3], feld("B", 10));
  put(v[1], "000000");
  __dsta(1, n, 1);
  ASSERT_EQ(pair(), 0);
  EXPECT_EQ(text(v[1]), "000002");
  __dnex(1, n, 1);
  EXPECT_EQ(text(v[1]), "000003");
  /* gone again: the name is no file any more, the records stay on disk */
  __remove_indexfile(k("KUNDEN2"));
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(__indfil(k("KUNDEN2")), 0);
  EXPECT_EQ(datei_max, 3);
  __add_indexfile(k("KUNDEN2"));
  ASSERT_EQ(pair(), 0);
  const int m = __indfil(k("KUNDEN2"));
  put(zfile::dyn_file[m].vars[1], "000003");
  __drd(1, m, 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(text(zfile::dyn_file[m].vars[2]), feld("Bauer", 20));
}

TEST_F(IndexFiles, DescriptionsThatCannotBeUsedAreRefused) {
  kunden2();
  satz("OHNEKEY", "#TYP", 0, "E");
  satz("OHNEKEY", "A", 1, "A005000");
  satz("FALSCH", "#TYP", 0, "E");
  satz("FALSCH", "#LEN", 0, "00099");
  satz("FALSCH", "#K00", 0, "001000000000000000000000000N");
  satz("FALSCH", "A", 1, "A005000");
  satz("KEYFELD", "#TYP", 0, "E");
  satz("KEYFELD", "#K00", 0, "007000000000000000000000000N");
  satz("KEYFELD", "A", 1, "A005000");
  satz("BTRIEVE", "#TYP", 0, "B");
  satz("BTRIEVE", "#K00", 0, "001000000000000000000000000N");
  satz("BTRIEVE", "A", 1, "A005000");
  const struct {
    const char* name;
    int paar;
  } kFaelle[] = {
      {"", 1041 * 1000 + 909},         {"NEUNZEICH", 1041 * 1000 + 909}, {"OHNEKEY", 1041 * 1000 + 909},
      {"FALSCH", 1041 * 1000 + 909},   {"KEYFELD", 1041 * 1000 + 909},   {"BTRIEVE", 1041 * 1000 + 909},
      {"GIBTSNET", 1051 * 1000},       {"KUNDEN", 0}, /* a file of the program already */
  };
  for (const auto& f : kFaelle) {
    __add_indexfile(k(f.name));
    EXPECT_EQ(pair(), f.paar) << f.name;
  }
  EXPECT_EQ(datei_max, 3) << "nothing was added";
  /* REMOVE_INDEXFILE takes only files added at run time */
  for (const char* n : {"KUNDEN", "KUNDEN2", ""}) {
    __remove_indexfile(k(n));
    EXPECT_EQ(pair(), 1041 * 1000 + 919) << n;
  }
  /* without the program's ZOLMDLIB open */
  __iclose(3);
  datopen[3] = 0;
  __add_indexfile(k("KUNDEN2"));
  EXPECT_EQ(pair(), 1071 * 1000 + 902);
  __iopen(1, 3, 0, 3, 512, const_cast<char*>("96|28\x7f" "1}28|14\x7f" "1}8\x7f" "29}6|28\x7f" "9}20\x7f" "1}8"),
          const_cast<char*>("NJNXXXXXXXXXXXXXXXXXX"), 1);
  datopen[3] = 1;
}
