/* dBASE files through the record statements: the bytes of the .dbf file,
** its records as an independent dBASE reader (python3-dbfread) sees them,
** keys over numeric and date fields, deleted records and the rebuild. */
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "files/btree.h"

#include "files/tests/dbfread.h"
#include "files/tests/program_fixture.h"
#include "platform/kernel.h"

using namespace ztest;


class Dbase : public ProgramTest {
 protected:
  void ware(const std::string& name, const std::string& price, const std::string& date) {
    put(d_2[1], name);
    __zuwa(d_2[1], 10, d_2[1]);
    put(d_2[2], price);
    put(d_2[3], date);
  }
};

TEST_F(Dbase, WrittenFileIsReadByAnotherDbaseReader) {
  open_all();
  struct {
    const char* name;
    const char* price;
    const char* date;
  } rows[] = {{"Apfel", "0000250", "20240131"}, {"M\x81sli", "0001999", "20231224"},
              {"Birne", "-000075", "00000000"}, {"Kiste", "9999999", "19991231"}};
  for (const auto& r : rows) {
    ware(r.name, r.price, r.date);
    __dwr(1, 2);
    ASSERT_EQ(ok1 * 1000 + ok2, 0) << r.name;
  }
  /* READ by the name (case kept), START by the price, NEXT in price order */
  ware("Kiste", "0000000", "00000000");
  __drd(1, 2, 0);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(text(d_2[2]), "9999999");
  ware("", "0000000", "00000000");
  __dsta(1, 2, 1);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(text(d_2[1]).substr(0, 5), "Apfel");
  __dnex(1, 2, 1);
  EXPECT_EQ(text(d_2[1]).substr(0, 5), "M\x81sli");
  /* the date key: a date of zeros is blanks, so it sorts first */
  ware("", "0000000", "00000000");
  __dsta(1, 2, 2);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(text(d_2[1]).substr(0, 5), "Birne");
  /* DELETE marks the record */
  ware("Apfel", "0000000", "00000000");
  __drd(1, 2, 0);
  __del(1, 2);
  ASSERT_EQ(ok1, 0);
  const std::tm vorher = win::local_time(win::wall_time());
  __iclose(2);
  datopen[2] = 0;

  std::string dbf = slurp(path("ware.dbf"));
  ASSERT_GE(dbf.size(), 129u + 4 * 27);
  EXPECT_EQ(dbf[0], 3);
  /* the date of the last change (the close): the year counted from 1900,
  ** as dBASE readers take it (126 for 2026), then month and day */
  const std::tm danach = win::local_time(win::wall_time());
  auto datum = [](const std::tm& t) { return std::string{char(t.tm_year), char(t.tm_mon + 1), char(t.tm_mday)}; };
  EXPECT_TRUE(dbf.substr(1, 3) == datum(vorher) || dbf.substr(1, 3) == datum(danach))
      << int(static_cast<unsigned char>(dbf[1])) << " " << int(dbf[2]) << " " << int(dbf[3]);
  EXPECT_GE(static_cast<unsigned char>(dbf[1]), 100) << "the year after 1999 counts on from 100";
  EXPECT_EQ(zt::get32(dbf.data() + 4), 4);
  EXPECT_EQ(zt::get16(dbf.data() + 8), 129);
  EXPECT_EQ(zt::get16(dbf.data() + 10), 27);
  EXPECT_EQ(dbf.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(dbf[32 + 11], 'C');
  EXPECT_EQ(dbf[64 + 11], 'N');
  EXPECT_EQ(dbf[64 + 16], 8);
  EXPECT_EQ(dbf[64 + 17], 2);
  EXPECT_EQ(dbf[128], 0x0D);
  EXPECT_EQ(dbf.substr(129, 27), "*Apfel         2.5020240131");
  EXPECT_EQ(dbf.substr(129 + 2 * 27, 27), " Birne        -0.75        ");

  std::string why;
  std::string got = dbfread(path("ware.dbf"), "NAME,PREIS,DATUM", &why);
  if (got.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(got,
            "fields NAME:C:10:0,PREIS:N:8:2,DATUM:D:8:0\n"
            "M\xc3\xbcsli|19.99|2023-12-24\n"
            "Birne|-0.75|None\n"
            "Kiste|99999.99|1999-12-31\n"
            "*Apfel|2.5|2024-01-31\n");

  /* the rebuild drops the deleted record; the keys built from the records
  ** are the keys the program builds from its fields */
  indop1(2);
  ASSERT_EQ(ok1, 0);
  __reorg(2);
  ASSERT_EQ(ok1 * 1000 + ok2, 0);
  for (const char* price : {"-000075", "0001999", "9999999"}) {
    ware("", price, "00000000");
    __dsta(0, 2, 1);
    ASSERT_EQ(ok1, 0) << price;
    EXPECT_EQ(text(d_2[2]), price);
  }
  ware("", "0000000", "00000000");
  __dsta(0, 2, 2);
  EXPECT_EQ(text(d_2[1]).substr(0, 5), "Birne");
  __dnex(0, 2, 2);
  EXPECT_EQ(text(d_2[1]).substr(0, 5), "Kiste");
  EXPECT_EQ(__recno(2), 3);
  __iclose(2);
  datopen[2] = 0;
  got = dbfread(path("ware.dbf"), "NAME,PREIS,DATUM", &why);
  EXPECT_EQ(got,
            "fields NAME:C:10:0,PREIS:N:8:2,DATUM:D:8:0\n"
            "M\xc3\xbcsli|19.99|2023-12-24\n"
            "Birne|-0.75|None\n"
            "Kiste|99999.99|1999-12-31\n");
}

/* Every .dbf file the system writes ends as dBASE writers leave it: the
** byte 0x1A right after the last record, in shared mode after every new
** record, otherwise at the latest when the file is closed, and after a
** rebuild. A file without that byte (as other programs may write it) reads
** all its records and gets the byte at its next new record. */
TEST_F(Dbase, TheFileEndsWithTheEndOfFileByteAfterTheLastRecord) {
  const size_t kopf = 129, satz = 27;
  auto ende_richtig = [&](size_t saetze) {
    const std::string dbf = slurp(path("ware.dbf"));
    return dbf.size() == kopf + saetze * satz + 1 && dbf.back() == 0x1A &&
           zt::get32(dbf.data() + 4) == static_cast<int32_t>(saetze);
  };
  for (int modus : {0, 1}) {
    SCOPED_TRACE(modus ? "shared" : "exclusive");
    std::filesystem::remove(path("ware.dbf"));
    std::filesystem::remove(path("ware.i1"));
    std::filesystem::remove(path("ware.zol"));
    openmode[2] = modus;
    indop1(2);
    ASSERT_EQ(ok1, 0) << ok2;
    datopen[2] = 1;
    EXPECT_TRUE(ende_richtig(0)) << "a new file";
    const char* namen[] = {"Apfel", "Birne", "Kiste"};
    for (size_t i = 0; i < 3; ++i) {
      ware(namen[i], "0000100", "20240101");
      __dwr(1, 2);
      ASSERT_EQ(ok1, 0) << namen[i];
      if (modus == 1) {
        EXPECT_TRUE(ende_richtig(i + 1)) << namen[i];
      }
    }
    __iclose(2);
    datopen[2] = 0;
    EXPECT_TRUE(ende_richtig(3));

    /* without the end byte */
    std::filesystem::resize_file(path("ware.dbf"), kopf + 3 * satz);
    indop1(2);
    ASSERT_EQ(ok1, 0) << ok2;
    datopen[2] = 1;
    for (const char* n : namen) {
      ware(n, "0000000", "00000000");
      __drd(1, 2, 0);
      EXPECT_EQ(ok1, 0) << n;
      EXPECT_EQ(text(d_2[2]), "0000100") << n;
    }
    ware("Dose", "0000200", "20240202");
    __dwr(1, 2);
    ASSERT_EQ(ok1, 0);
    __iclose(2);
    datopen[2] = 0;
    EXPECT_TRUE(ende_richtig(4));

    /* a rebuild writes a new file */
    indop1(2);
    ASSERT_EQ(ok1, 0);
    datopen[2] = 1;
    ware("Birne", "0000000", "00000000");
    __drd(1, 2, 0);
    __del(1, 2);
    __reorg(2);
    ASSERT_EQ(ok1 * 1000 + ok2, 0);
    __iclose(2);
    datopen[2] = 0;
    EXPECT_TRUE(ende_richtig(3));
    std::string why;
    const std::string got = dbfread(path("ware.dbf"), "NAME", &why);
    if (!got.empty()) {
      EXPECT_EQ(got, "fields NAME:C:10:0,PREIS:N:8:2,DATUM:D:8:0\nApfel\nKiste\nDose\n");
    }
  }
  openmode[2] = 0;
}

/* A .dbf that another program wrote, without its header and index: the
** first open of a program that may write makes ware.zol and ware.i1 beside
** it and indexes its records where they are, without a question; the .dbf
** stays byte for byte as it was (its header, the deleted record, the order)
** until the program changes it, single user and shared. */
TEST_F(Dbase, AForeignDbfIsIndexedWhereItIsAndKeptAsItWas) {
  const std::string fremd =
      fremde_ware({{"Kiste", "12.50", "20240101"}, {"*Alt", "1.00", "20200101"}, {"Apfel", "2.50", "20240131"},
                   {"Birne", "-0.75", ""}});
  for (int modus : {0, 1}) {
    SCOPED_TRACE(modus ? "shared" : "single user");
    for (const char* n : {"ware.dbf", "ware.zol", "ware.i1"}) std::filesystem::remove(path(n));
    openmode[2] = modus;
    spit(path("ware.dbf"), fremd);
    indop1(2);
    ASSERT_EQ(ok1 * 1000 + ok2, 0);
    datopen[2] = 1;
    EXPECT_TRUE(questions_.empty()) << questions_[0];
    EXPECT_TRUE(std::filesystem::exists(path("ware.zol")));
    EXPECT_TRUE(std::filesystem::exists(path("ware.i1")));
    EXPECT_EQ(slurp(path("ware.dbf")), fremd);
    EXPECT_EQ(__recno(2), 3);

    /* every key finds the records, the deleted one on none */
    ware("Apfel", "0000000", "00000000");
    __drd(1, 2, 0);
    ASSERT_EQ(ok1, 0);
    EXPECT_EQ(text(d_2[2]), "0000250");
    EXPECT_EQ(text(d_2[3]), "20240131");
    ware("Alt", "0000000", "00000000");
    __drd(1, 2, 0);
    EXPECT_NE(ok1, 0);
    const char* folgen[] = {"Apfel,Birne,Kiste,", "Birne,Apfel,Kiste,", "Birne,Kiste,Apfel,"};
    for (int k : {0, 1, 2}) {
      ware("", "       ", "00000000"); /* below every key */
      __dsta(1, 2, k);
      std::string folge;
      while (ok1 == 0) {
        folge += text(d_2[1]).substr(0, 5) + ",";
        __dnex(1, 2, k);
      }
      EXPECT_EQ(folge, folgen[k]) << "key " << k;
    }
    ware("Dose", "0000200", "20240202");
    __dwr(1, 2);
    ASSERT_EQ(ok1, 0);
    __iclose(2);
    datopen[2] = 0;
    const std::string danach = slurp(path("ware.dbf"));
    EXPECT_EQ(danach.substr(4, 4), std::string("\x05\0\0\0", 4));
    EXPECT_EQ(danach.substr(8, 129 - 8), fremd.substr(8, 129 - 8)) << "the header after the date and count";
    EXPECT_EQ(danach.substr(129, 4 * 27), fremd.substr(129, 4 * 27)) << "the records in their places";
    std::string why;
    const std::string got = dbfread(path("ware.dbf"), "NAME,PREIS,DATUM", &why);
    if (!got.empty()) {
      EXPECT_EQ(got,
                "fields NAME:C:10:0,PREIS:N:8:2,DATUM:D:8:0\n"
                "Kiste|12.5|2024-01-01\n"
                "Apfel|2.5|2024-01-31\n"
                "Birne|-0.75|None\n"
                "Dose|2.0|2024-02-02\n"
                "*Alt|1.0|2020-01-01\n");
    }

    /* the next open is an open like every other */
    indop1(2);
    ASSERT_EQ(ok1 * 1000 + ok2, 0);
    datopen[2] = 1;
    EXPECT_EQ(__recno(2), 4);
    EXPECT_TRUE(questions_.empty());
    __iclose(2);
    datopen[2] = 0;
  }
  openmode[2] = 0;
}

/* A second record with the primary key of another in a foreign .dbf is the
** repair's question; its "Ja" marks that record deleted in place, as dBASE
** deletes, and keeps its bytes in the side file. */
TEST_F(Dbase, AForeignDbfWithADuplicatePrimaryKeyAsksAndMarksTheSecondDeleted) {
  spit(path("ware.dbf"),
       fremde_ware({{"Apfel", "2.50", "20240131"}, {"Kiste", "12.50", "20240101"}, {"Apfel", "3.00", ""}}));
  answer_ = 74;
  indop1(2);
  ASSERT_EQ(ok1 * 1000 + ok2, 0);
  datopen[2] = 1;
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].substr(0, questions_[0].find(':')), "Fehler");
  EXPECT_EQ(__recno(2), 2);
  __iclose(2);
  datopen[2] = 0;
  EXPECT_EQ(slurp(path("ware.dbf"))[129 + 2 * 27], '*');
  EXPECT_NE(slurp(path("ware.rl")).find("Apfel"), std::string::npos);
}

/* What is not taken: a .dbf whose fields or record length are not the
** program's (918), one with an index but no header (915 as before), and
** any .dbf for a program that may not write (915). None of them makes a
** file or changes a byte of the .dbf. */
TEST_F(Dbase, AForeignDbfThatIsNotTheProgramsStaysUntouched) {
  const std::vector<std::array<const char*, 3>> saetze = {{"Apfel", "2.50", "20240131"}};
  const struct {
    const char* fall;
    std::string dbf;
    bool index;
    int rw, ok2;
  } faelle[] = {{"another field type", fremde_ware(saetze, 'C'), false, 1, 918},
                {"another record length", fremde_ware(saetze, 'D', 28), false, 1, 918},
                {"an index without header", fremde_ware(saetze), true, 1, 915},
                {"no write permission", fremde_ware(saetze), false, 0, 915}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    for (const char* n : {"ware.dbf", "ware.zol", "ware.i1"}) std::filesystem::remove(path(n));
    spit(path("ware.dbf"), f.dbf);
    if (f.index) spit(path("ware.i1"), "");
    schreibrecht[2] = -1;
    testing::internal::CaptureStderr();
    indop1(2, f.rw);
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok1, 1071);
    EXPECT_EQ(ok2, f.ok2);
    EXPECT_NE(meldung.find("Fehler bei Datei-OPEN"), std::string::npos) << meldung;
    EXPECT_EQ(datopen[2], 0);
    EXPECT_FALSE(std::filesystem::exists(path("ware.zol")));
    EXPECT_EQ(std::filesystem::exists(path("ware.i1")), f.index);
    EXPECT_EQ(slurp(path("ware.dbf")), f.dbf);
  }
  schreibrecht[2] = -1;
}
