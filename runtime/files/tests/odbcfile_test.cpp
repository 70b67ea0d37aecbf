/*
** Files of type O: the record statements on SQL tables through ODBC, on
** the SQLite ODBC driver and on a PostgreSQL server of the test run. The
** record statements (READ, START, NEXT, PREVIOUS, WRITE, DELETE) work on
** the table as on an own file: values keep their SQL types, the key order
** is walked both ways over pages, a rewrite of a row that another program
** changed is refused, a held row lock makes another program's rewrite wait,
** and every bad case ends in a result pair with the driver's SQLSTATE and
** text, never with a password in it. The C-ISAM and Btrieve families link
** and refuse to open.
*/
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/filescreen.h"
#include "files/tests/odbcfile_fixture.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "testsupport/stderr_watch.h"
#include "zolm.h"

using namespace ztest;

namespace {

namespace fs = std::filesystem;

std::string t(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }
STRING k(const std::string& s) { return __konst(s.c_str()); }

/* The error text of the current result pair. */
std::string fehlertext() {
  char b[1024] = "";
  __fehlertext(b, ok1, ok2);
  return b;
}

/* The number of a customer whose fields are in the variables. */
int nummer() { return std::atoi(o_text(o_1[1]).c_str()); }

constexpr int kSql = 30; /* the ODBC number of the test's own statements */

class OFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    /* the temporaries the texts of the tests before took are free again,
    ** as after a program's statement */
    hilf_frei = 0;
    char muster[] = "/tmp/zolm-ofile-XXXXXX";
    ordner = mkdtemp(muster);
    if (sqlite()) {
      datenbank = "DRIVER=SQLite3;Database=" + ordner + "/kunden.db";
    } else {
      if (!zpg::server().laeuft) GTEST_FAIL() << "the PostgreSQL server did not start";
      datenbank = zpg::server().verbindung;
    }
    ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(datenbank), k("zolm"), pnull, pnull), 0) << t(__zo_odbc_get_last_error());
    __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
    o_programm(datenbank);
  }
  void TearDown() override {
    if (datopen[1] == 1) __oiclose(1);
    datopen[1] = 0;
    __zo_odbc_disconnect(kSql);
    fs::remove_all(ordner);
  }
  bool sqlite() const { return std::string(GetParam()) == "sqlite"; }
  void oeffnen(int create = 1, int rw = 1) {
    o_indop1(create, rw);
    ASSERT_EQ(ok1, 0) << ok2 << fehlertext();
    ASSERT_EQ(datopen[1], 1);
  }
  int sql(const std::string& text) {
    const int r = __zo_odbc_exec_direct(kSql, k(text));
    EXPECT_GE(r, 0) << text << ": " << t(__zo_odbc_get_last_error());
    return r;
  }
  /* The first column of the first row of a query, "NULL" for a NULL. */
  std::string wert(const std::string& abfrage) {
    if (sql(abfrage) < 0 || __zo_odbc_fetch(kSql) != 1) return "?";
    if (__zo_odbc_get_datalong(kSql, 1) == 0 && t(__zo_odbc_get_datastring(kSql, 1)).empty()) return "NULL";
    return t(__zo_odbc_get_datastring(kSql, 1));
  }
  int schreiben(int nr, const std::string& name, const std::string& ort = "Ort", const std::string& umsatz = "000000000",
                const std::string& datum = "00000000", const std::string& menge = "00000") {
    o_kunde(nr, name, ort, umsatz, datum, menge);
    __dwr(0, 1);
    return ok1;
  }
  std::string ordner, datenbank;
};

/* The values reach their columns with their SQL types (text, number with
** its decimals, date, packed number) and come back as they were written;
** values that look like SQL stay values. */
TEST_P(OFile, ValuesKeepTheirTypesBothWays) {
  oeffnen();
  const std::string name = OEM("Größe & Söhne");
  ASSERT_EQ(schreiben(1, name, OEM("Köln"), "-00123450", "20240201", "00042"), 0) << ok2 << fehlertext();
  ASSERT_EQ(schreiben(2, "x'); DROP TABLE kunden; --", "", "000000001", "00000000", "-0007"), 0) << fehlertext();
  EXPECT_EQ(wert("SELECT name FROM kunden WHERE kdnr = 1"), name);
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden WHERE ort = '' AND kdnr = 2"), "1") << "blanks are not stored";
  EXPECT_EQ(std::stod(wert("SELECT umsatz FROM kunden WHERE kdnr = 1")), -1234.5);
  EXPECT_EQ(std::stod(wert("SELECT umsatz FROM kunden WHERE kdnr = 2")), 0.01);
  EXPECT_EQ(wert("SELECT datum FROM kunden WHERE kdnr = 1").substr(0, 10), "2024-02-01");
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden WHERE datum IS NULL"), "1") << "the empty date is NULL";
  EXPECT_EQ(std::stoi(wert("SELECT menge FROM kunden WHERE kdnr = 1")), 42);
  EXPECT_EQ(std::stoi(wert("SELECT menge FROM kunden WHERE kdnr = 2")), -7);
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden"), "2");

  o_kunde(1, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << ok2 << fehlertext();
  EXPECT_EQ(o_trim(o_text(o_1[2])), name);
  EXPECT_EQ(o_trim(o_text(o_1[3])), OEM("Köln"));
  EXPECT_EQ(o_text(o_1[4]), "-00123450");
  EXPECT_EQ(o_text(o_1[5]), "20240201");
  EXPECT_EQ(o_text(o_1[6]), "00042");
  o_kunde(2, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(o_text(o_1[5]), "00000000");
  EXPECT_EQ(o_text(o_1[6]), "-0007");

  /* a row written by another program, in the table's own forms */
  sql("INSERT INTO kunden (kdnr, name, ort, umsatz, datum, menge) VALUES (3, 'Meier', 'Berlin', -5, '1999-12-31', 7)");
  o_kunde(3, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << fehlertext();
  EXPECT_EQ(o_text(o_1[2]), "Meier" + std::string(15, ' '));
  EXPECT_EQ(o_text(o_1[4]), "-00000500");
  EXPECT_EQ(o_text(o_1[5]), "19991231");
  EXPECT_EQ(o_text(o_1[6]), "00007");
  EXPECT_EQ(__orecno(1), 3);
  EXPECT_EQ(__ousers(1), 1);
}

/* NEXT and PREVIOUS walk a key's order over many pages both ways, with the
** own family's positions: no position after the open, the end and the
** beginning with 1051, and from there the last and the first row again. */
TEST_P(OFile, KeyOrderIsWalkedBothWaysOverPages) {
  oeffnen();
  std::vector<std::pair<std::string, int>> nach_name;
  for (int i = 1; i <= 100; ++i) {
    const std::string name = "N" + std::to_string(i * 37 % 7);
    char umsatz[16];
    std::snprintf(umsatz, sizeof umsatz, "%09d", (i * 53) % 100);
    ASSERT_EQ(schreiben(i, name, "O" + std::to_string(i % 3), umsatz), 0) << i << fehlertext();
    nach_name.emplace_back(name, i);
  }
  std::sort(nach_name.begin(), nach_name.end());

  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 1021) << "no position yet";
  o_kunde(0, "");
  __dsta(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  std::vector<int> vor = {nummer()};
  for (;;) {
    __dnex(0, 1, 0);
    if (ok1 != 0) break;
    vor.push_back(nummer());
  }
  EXPECT_EQ(ok1, 1051);
  ASSERT_EQ(vor.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(vor[static_cast<size_t>(i)], i + 1);
  __dpre(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(nummer(), 100) << "PREVIOUS after the end gives the last row";
  std::vector<int> zurueck = {nummer()};
  for (;;) {
    __dpre(0, 1, 0);
    if (ok1 != 0) break;
    zurueck.push_back(nummer());
  }
  EXPECT_EQ(ok1, 1051);
  EXPECT_EQ(zurueck.size(), 100u);
  __dnex(0, 1, 0);
  EXPECT_EQ(nummer(), 1) << "NEXT before the beginning gives the first row";

  /* key 1 (duplicates ordered by the primary key), forward from the start
  ** and backward from the end */
  __dnex(0, 1, 1);
  EXPECT_EQ(ok1, 1021) << "a step on another key than the position's";
  o_kunde(0, "");
  __dsta(0, 1, 1);
  ASSERT_EQ(ok1, 0);
  std::vector<std::pair<std::string, int>> gelesen = {{o_trim(o_text(o_1[2])), nummer()}};
  EXPECT_EQ(t(e_indexkey), o_text(o_1[2])) << "ZOLM_INDEXKEY$ is the key of the row read";
  while (__dnex(0, 1, 1), ok1 == 0) gelesen.emplace_back(o_trim(o_text(o_1[2])), nummer());
  EXPECT_EQ(gelesen, nach_name);
  o_kunde(0, "Z");
  __dsta(0, 1, 1);
  EXPECT_EQ(ok1, 1051) << "START beyond the last key";
  gelesen.clear();
  while (__dpre(0, 1, 1), ok1 == 0) gelesen.emplace_back(o_trim(o_text(o_1[2])), nummer());
  std::reverse(gelesen.begin(), gelesen.end());
  EXPECT_EQ(gelesen, nach_name) << "PREVIOUS from there walks back from the last row";

  /* key 2 of two fields: START at a place inside the key */
  o_kunde(0, "", "O1", "000000050");
  __dsta(0, 1, 2);
  ASSERT_EQ(ok1, 0);
  EXPECT_EQ(o_trim(o_text(o_1[3])), "O1");
  EXPECT_GE(o_text(o_1[4]), "000000050");
  std::string vorher = o_text(o_1[3]) + o_text(o_1[4]);
  int schritte = 0;
  while (__dnex(0, 1, 2), ok1 == 0) {
    const std::string jetzt = o_text(o_1[3]) + o_text(o_1[4]);
    EXPECT_LE(vorher, jetzt);
    vorher = jetzt;
    ++schritte;
  }
  EXPECT_GT(schritte, 40);
}

/* WRITE of an existing primary key rewrites the row, DELETE removes it,
** and a step from the position of a deleted row goes on with its
** neighbour. */
TEST_P(OFile, RewriteDeleteAndThePosition) {
  oeffnen();
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(schreiben(i, "Name" + std::to_string(i)), 0);
  o_kunde(3, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  __zuwc(o_1[3], "Hamburg        ");
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0) << ok2 << fehlertext();
  EXPECT_EQ(wert("SELECT ort FROM kunden WHERE kdnr = 3"), "Hamburg");
  EXPECT_EQ(wert("SELECT name FROM kunden WHERE kdnr = 3"), "Name3");

  o_kunde(2, "");
  __dsta(0, 1, 0);
  __dnex(0, 1, 0);
  ASSERT_EQ(nummer(), 3);
  __del(0, 1);
  ASSERT_EQ(ok1, 0) << ok2 << fehlertext();
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(nummer(), 4) << "the row after the deleted one";
  o_kunde(3, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1051);
  EXPECT_EQ(__orecno(1), 4);

  /* the family itself: an existing primary key is 1061 */
  o_kunde(4, "Doppelt");
  __wdaten(1, 1);
  __owrite(1, daten, zo_suchkey);
  EXPECT_EQ(ok1, 1061);
  EXPECT_EQ(ok2, 0);
  EXPECT_EQ(wert("SELECT name FROM kunden WHERE kdnr = 4"), "Name4") << "nothing changed";
}

/* A rewrite of a row that another program changed or deleted since it was
** read is refused with the own family's results. */
TEST_P(OFile, ARowChangedMeanwhileIsNotOverwritten) {
  oeffnen();
  ASSERT_EQ(schreiben(1, "Meier", "Berlin"), 0);
  ASSERT_EQ(schreiben(2, "Huber", "Bonn"), 0);
  o_kunde(1, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  sql("UPDATE kunden SET ort = 'Anderswo' WHERE kdnr = 1");
  __zuwc(o_1[3], "Meins          ");
  __dwr(0, 1);
  EXPECT_EQ(ok1, 1065);
  EXPECT_EQ(ok2, 926);
  EXPECT_EQ(fehlertext(), OEM(" Datensatz wurde inzwischen verändert."));
  EXPECT_EQ(wert("SELECT ort FROM kunden WHERE kdnr = 1"), "Anderswo");

  o_kunde(2, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  sql("DELETE FROM kunden WHERE kdnr = 2");
  __dwr(0, 1);
  EXPECT_EQ(ok1, 1065);
  EXPECT_EQ(ok2, 927);
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden WHERE kdnr = 2"), "0") << "a deleted row is not written again";
}

/* The open creates a missing table with its indexes, refuses a table that
** lacks columns (naming them) and, without the right to create, reports a
** missing table; REORG makes a missing index again. */
TEST_P(OFile, OpenCreatesChecksAndReorgRepairs) {
  testing::internal::CaptureStderr();
  o_indop1(0, 1);
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(ok2, 2) << "an open that may not create: no message";
  schreibrecht[1] = -1; /* the first open fixed it */
  o_indop1(1, 0);
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(ok2, 904);
  EXPECT_EQ(datopen[1], 0);
  std::string meldung = testing::internal::GetCapturedStderr();
  EXPECT_NE(meldung.find("Fehler bei Datei-OPEN kunden 1071 904. Tabelle kunden ist nicht vorhanden."),
            std::string::npos)
      << meldung;
  EXPECT_EQ(meldung.find("1071 2"), std::string::npos) << meldung;

  sql("CREATE TABLE kunden (kdnr NUMERIC(6,0) PRIMARY KEY, name VARCHAR(20), umsatz NUMERIC(9,2), menge NUMERIC(5,0))");
  schreibrecht[1] = -1;
  testing::internal::CaptureStderr();
  o_indop1();
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(ok2, 941);
  EXPECT_EQ(fehlertext(), " Der Tabelle kunden fehlen die Spalten ort, datum.");
  meldung = testing::internal::GetCapturedStderr();
  EXPECT_NE(meldung.find("Der Tabelle kunden fehlen die Spalten ort, datum."), std::string::npos) << meldung;
  sql("DROP TABLE kunden");

  oeffnen();
  EXPECT_NE(t(__zo_odbc_index_names(kSql, k("kunden"))).find("kunden_k2"), std::string::npos);
  sql("DROP INDEX kunden_k1");
  EXPECT_EQ(t(__zo_odbc_index_names(kSql, k("kunden"))).find("kunden_k1"), std::string::npos);
  __oreorg(1);
  EXPECT_EQ(ok1, 0) << fehlertext();
  EXPECT_NE(t(__zo_odbc_index_names(kSql, k("kunden"))).find("kunden_k1"), std::string::npos);
}

/* Each key keeps its reading statement, used again with new values: READs
** by turns on every key give the rows asked for. A READ is a position:
** NEXT and PREVIOUS go on from the row read in its key's order (among
** duplicates after the row's primary key), also after a change of the
** program and after another program deleted the row. A file closed and
** opened again on another table reads that table, not the statements of
** the first one. */
TEST_P(OFile, EveryKeyKeepsItsStatementAndAReadIsAPosition) {
  __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden2"));
  oeffnen();
  for (int i = 1; i <= 12; ++i) {
    char umsatz[16];
    std::snprintf(umsatz, sizeof umsatz, "%09d", 100 * (13 - i));
    ASSERT_EQ(schreiben(i, "N" + std::to_string(i % 3), "O" + std::to_string(i % 2), umsatz), 0) << fehlertext();
  }
  /* by turns: key 0, key 1 (the first of the duplicates), key 2 of two fields */
  for (int runde = 0; runde < 3; ++runde) {
    for (int nr : {7, 2, 11}) {
      o_kunde(nr, "");
      __drd(0, 1, 0);
      ASSERT_EQ(ok1, 0) << fehlertext();
      EXPECT_EQ(nummer(), nr);
      EXPECT_EQ(o_trim(o_text(o_1[2])), "N" + std::to_string(nr % 3));
      o_kunde(0, "N" + std::to_string(nr % 3));
      __drd(0, 1, 1);
      ASSERT_EQ(ok1, 0) << fehlertext();
      EXPECT_EQ(nummer(), nr % 3 == 0 ? 3 : nr % 3);
      char umsatz[16];
      std::snprintf(umsatz, sizeof umsatz, "%09d", 100 * (13 - nr));
      o_kunde(0, "", "O" + std::to_string(nr % 2), umsatz);
      __drd(0, 1, 2);
      ASSERT_EQ(ok1, 0) << fehlertext();
      EXPECT_EQ(nummer(), nr);
    }
  }
  o_kunde(99, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1051);

  /* key 1: the READ of "N1" gives customer 1 of the duplicates 1, 4, 7,
  ** 10; NEXT goes on among them, PREVIOUS from it gives the last "N0" */
  o_kunde(0, "N1");
  __drd(0, 1, 1);
  ASSERT_EQ(ok1, 0);
  ASSERT_EQ(nummer(), 1);
  __dnex(0, 1, 1);
  EXPECT_EQ(nummer(), 4) << "NEXT after the first duplicate";
  __dnex(0, 1, 1);
  EXPECT_EQ(nummer(), 7);
  __dpre(0, 1, 1);
  EXPECT_EQ(nummer(), 4);
  o_kunde(0, "N1");
  __drd(0, 1, 1);
  ASSERT_EQ(ok1, 0);
  __dpre(0, 1, 1);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(o_trim(o_text(o_1[2])), "N0");
  EXPECT_EQ(nummer(), 12);
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 1021) << "a step on another key than the position's";

  /* key 0: READ, a change of the program, NEXT and PREVIOUS from the row read */
  o_kunde(5, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  ASSERT_EQ(schreiben(20, "Neu"), 0);
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(nummer(), 6);
  o_kunde(5, "");
  __drd(0, 1, 0);
  __dpre(0, 1, 0);
  EXPECT_EQ(nummer(), 4);
  /* the row read is deleted by another program: the steps go on from its place */
  o_kunde(8, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  sql("DELETE FROM kunden WHERE kdnr = 8");
  __dnex(0, 1, 0);
  EXPECT_EQ(nummer(), 9);
  o_kunde(8, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1051);
  __dpre(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(nummer(), 7) << "a READ that found nothing is a position at its key";

  /* closed and opened again on another table */
  __oiclose(1);
  datopen[1] = 0;
  __odbcfelder(170, 1, __konst("kunden2"));
  oeffnen();
  __dnex(0, 1, 0);
  EXPECT_EQ(ok1, 1021) << "no position after the open";
  ASSERT_EQ(schreiben(3, "Zweite Tabelle"), 0) << fehlertext();
  o_kunde(3, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << fehlertext();
  EXPECT_EQ(o_trim(o_text(o_1[2])), "Zweite Tabelle");
  o_kunde(5, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1051) << "the first table's row";
  o_kunde(0, "N1");
  __drd(0, 1, 1);
  EXPECT_EQ(ok1, 1051);
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden2"), "1");
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden"), "12");
  __oiclose(1);
  datopen[1] = 0;
  sql("DROP TABLE kunden2");
}

/* The bad cases of a table: each ends in its result pair and an error text
** with the driver's SQLSTATE and message, or reads as the own family would. */
TEST_P(OFile, BadCases) {
  /* a column narrower than its field, another wider */
  sql("CREATE TABLE kunden (kdnr NUMERIC(6,0) PRIMARY KEY, name VARCHAR(5), ort VARCHAR(40), umsatz NUMERIC(9,2), "
      "datum DATE, menge NUMERIC(5,0))");
  oeffnen();
  ASSERT_EQ(schreiben(1, "Kurz"), 0) << fehlertext();

  /* a value too long for its column: PostgreSQL refuses it, SQLite keeps it */
  const int r = schreiben(2, "Meierhofer");
  if (sqlite()) {
    EXPECT_EQ(r, 0) << fehlertext();
  } else {
    EXPECT_EQ(r, 1041);
    EXPECT_EQ(ok2, 940);
    EXPECT_EQ(fehlertext().rfind(" ODBC 22001: ", 0), 0u) << fehlertext();
  }

  /* a value longer than its field: the read is refused, nothing is cut */
  sql("INSERT INTO kunden (kdnr, name, ort) VALUES (3, 'abc', '" + std::string(30, 'x') + "')");
  o_kunde(3, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1041);
  EXPECT_EQ(ok2, 944);
  EXPECT_EQ(fehlertext(), " Der Wert der Spalte ort in kunden passt nicht in das Feld (15).");
  sql("DELETE FROM kunden WHERE kdnr = 3");

  /* a duplicate primary key: WRITE's 1061 at the family, a rewrite at the
  ** statement */
  o_kunde(1, "Neu");
  __wdaten(1, 1);
  __owrite(1, daten, zo_suchkey);
  EXPECT_EQ(ok1, 1061);

  /* a NULL in a key column: the row reads with blanks, and the key's order
  ** passes it by */
  sql("INSERT INTO kunden (kdnr, name, ort) VALUES (4, NULL, 'leer')");
  o_kunde(4, "?");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << fehlertext();
  EXPECT_EQ(o_text(o_1[2]), std::string(20, ' '));
  o_kunde(0, "");
  __dsta(0, 1, 1);
  std::vector<int> gesehen;
  while (ok1 == 0) {
    gesehen.push_back(nummer());
    __dnex(0, 1, 1);
  }
  EXPECT_EQ(ok1, 1051);
  EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), 4), 0);
  EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), 1), 1);

  /* the table taken away under an open file */
  sql("DROP TABLE kunden");
  o_kunde(1, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(ok2, 940);
  EXPECT_EQ(fehlertext().rfind(" ODBC ", 0), 0u) << fehlertext();
  EXPECT_NE(fehlertext().find(sqlite() ? "no such table" : "42P01"), std::string::npos) << fehlertext();
}

/* Eight programs that open the same missing table at the same moment all
** open it: the one whose create wins makes the table with its indexes, the
** others find the table it made and open that. Each then writes its own
** customers, and every one of them is in the table. */
TEST_P(OFile, ProgramsCreatingAMissingTableAtOnceAllOpenIt) {
  constexpr int kProgramme = 8, kSaetze = 5;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> kinder;
  for (int p = 0; p < kProgramme; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      char c;
      (void)!::read(start[0], &c, 1); /* the parent's close lets all go at once */
      std::ofstream bericht(ordner + "/programm" + std::to_string(p) + ".txt");
      o_indop1();
      if (ok1 != 0) {
        bericht << "OPEN " << ok1 << " " << ok2 << fehlertext() << std::flush;
        _exit(1);
      }
      for (int i = 1; i <= kSaetze; ++i) {
        o_kunde(p * 100 + i, "Programm" + std::to_string(p));
        __dwr(0, 1);
        if (ok1 != 0) {
          bericht << "WRITE " << ok1 << " " << ok2 << fehlertext() << std::flush;
          _exit(2);
        }
      }
      __oiclose(1);
      _exit(ok1 == 0 ? 0 : 3);
    }
    kinder.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (int p = 0; p < kProgramme; ++p) {
    int st = 0;
    waitpid(kinder[static_cast<size_t>(p)], &st, 0);
    std::stringstream bericht;
    bericht << std::ifstream(ordner + "/programm" + std::to_string(p) + ".txt").rdbuf();
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "program " << p << ": " << bericht.str();
  }
  EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden"), std::to_string(kProgramme * kSaetze));
  for (int p = 0; p < kProgramme; ++p) {
    EXPECT_EQ(wert("SELECT COUNT(*) FROM kunden WHERE name = 'Programm" + std::to_string(p) + "'"),
              std::to_string(kSaetze));
  }
  const std::string indizes = t(__zo_odbc_index_names(kSql, k("kunden")));
  EXPECT_NE(indizes.find("kunden_k1"), std::string::npos) << indizes;
  EXPECT_NE(indizes.find("kunden_k2"), std::string::npos) << indizes;
}

INSTANTIATE_TEST_SUITE_P(Treiber, OFile, ::testing::Values("sqlite", "postgres"));

/* A port of the loopback address that refuses every connection while this
** lives: bound by a socket that never listens, so that no other program
** (a test server of a run beside this one) can take it meanwhile. */
struct ZuerPort {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  ZuerPort() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port = ntohs(a.sin_port);
  }
  ~ZuerPort() {
    if (fd >= 0) ::close(fd);
  }
  ZuerPort(const ZuerPort&) = delete;
  ZuerPort& operator=(const ZuerPort&) = delete;
};

/* Connections that fail: the open's message has the SQLSTATE and the
** driver's text, never the password. */
TEST(OFileVerbindung, RefusedConnectionsNameTheCauseAndNeverThePassword) {
  zpg::PgServer& pg = zpg::server();
  ASSERT_TRUE(pg.laeuft);
  const ZuerPort zu;
  ASSERT_NE(zu.port, 0);
  struct Fall {
    const char* was;
    std::string datenbank, benutzer, passwort;
    const char* erwartet;
  } faelle[] = {
      {"wrong password", pg.verbindung, "geheim", "Falsch}Wort;1", "geheim"},
      {"no server", zpg::PgServer::verbindung_zu(zu.port), "zolm", "Pass}Wort", "08001"},
      {"no driver", "DRIVER={Gibt es nicht};Database=x", "zolm", "Pass}Wort", "Gibt es nicht"},
      {"no ODBC_DATABASE", "", "zolm", "geheim", "ODBC_DATABASE ist nicht gesetzt."},
  };
  for (const Fall& f : faelle) {
    o_programm(f.datenbank);
    __odbcfelder(167, 1, k(f.benutzer));
    __odbcfelder(168, 1, k(f.passwort));
    testing::internal::CaptureStderr();
    o_indop1();
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok1, 1071) << f.was;
    EXPECT_EQ(ok2, f.datenbank.empty() ? 943 : 940) << f.was;
    EXPECT_EQ(datopen[1], 0) << f.was;
    EXPECT_NE(meldung.find("Fehler bei Datei-OPEN kunden 1071 94"), std::string::npos) << f.was << ": " << meldung;
    EXPECT_NE(meldung.find(f.erwartet), std::string::npos) << f.was << ": " << meldung;
    EXPECT_EQ(meldung.find(f.passwort), std::string::npos) << f.was << ": " << meldung;
    EXPECT_EQ(fehlertext().find(f.passwort), std::string::npos) << f.was;
  }
}

/* ODBC_DATABASE without "=" is a data source name of odbc.ini. */
TEST(OFileVerbindung, ADataSourceNameIsLookedUpInOdbcIni) {
  char muster[] = "/tmp/zolm-dsn-XXXXXX";
  const std::string ordner = mkdtemp(muster);
  /* a name of this run's own: the driver manager keeps the data sources it
  ** read for the life of the process, a repeat's would name the last folder */
  static int lauf = 0;
  const std::string dsn = "kundendb" + std::to_string(++lauf);
  std::ofstream(ordner + "/odbc.ini") << "[" << dsn << "]\nDriver=SQLite3\nDatabase=" << ordner << "/kunden.db\n";
  setenv("ODBCINI", (ordner + "/odbc.ini").c_str(), 1);
  o_programm(dsn);
  o_indop1();
  EXPECT_EQ(ok1, 0) << ok2 << fehlertext();
  o_kunde(7, "Meier");
  __dwr(0, 1);
  EXPECT_EQ(ok1, 0) << fehlertext();
  o_kunde(7, "");
  __drd(0, 1, 0);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(o_trim(o_text(o_1[2])), "Meier");
  if (datopen[1] == 1) __oiclose(1);
  datopen[1] = 0;
  unsetenv("ODBCINI");
  EXPECT_TRUE(fs::exists(ordner + "/kunden.db"));
  fs::remove_all(ordner);
}

/* A second program in a child process (forked before it opens anything). */
struct Peer {
  int to_child[2], to_parent[2];
  pid_t pid = -1;
  void start(const std::function<int(Peer&)>& body) {
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(body(*this));
  }
  void tell_parent() { (void)!::write(to_parent[1], "x", 1); }
  void wait_parent() {
    char c;
    (void)!::read(to_child[0], &c, 1);
  }
  void tell_child() { (void)!::write(to_child[1], "x", 1); }
  void wait_child() {
    char c;
    (void)!::read(to_parent[0], &c, 1);
  }
  int finish() {
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 100;
  }
};

/* Two programs on one PostgreSQL table: a row lock that one holds (after
** NOUNLOCK) makes the other's rewrite wait, with the notice, until it is
** released; with the notice switched off the rewrite gives 1901 at once.
** A rewrite of a row that the other program rewrote meanwhile is refused. */
TEST(OFileZweiProgramme, ALockHoldsTheRewriteAndAStaleRewriteIsRefused) {
  zpg::PgServer& pg = zpg::server();
  ASSERT_TRUE(pg.laeuft);
  o_programm(pg.verbindung);
  ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(pg.verbindung), k("zolm"), pnull, pnull), 0);
  __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
  o_indop1();
  ASSERT_EQ(ok1, 0) << ok2;
  for (int i = 1; i <= 2; ++i) {
    o_kunde(i, "Kunde" + std::to_string(i), "Ort");
    __dwr(0, 1);
    ASSERT_EQ(ok1, 0);
  }
  __oiclose(1);
  datopen[1] = 0;

  Peer peer;
  peer.start([](Peer& p) {
    o_indop1();
    if (ok1 != 0) return 1;
    __olok(1); /* NOUNLOCK */
    o_kunde(1, "");
    __drd(0, 1, 0);
    if (ok1 != 0) return 2;
    p.tell_parent();
    p.wait_parent(); /* the parent's notice (after 1 s) shows that it waits for the row */
    __ounlok(1);
    p.wait_parent();
    o_kunde(2, "");
    __drd(0, 1, 0);
    __zuwc(o_1[3], "vom Kind       ");
    __dwr(0, 1);
    if (ok1 != 0) return 3;
    p.tell_parent();
    p.wait_parent();
    __oiclose(1);
    return 0;
  });
  peer.wait_child();
  o_indop1();
  ASSERT_EQ(ok1, 0) << ok2;
  o_kunde(1, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << "a read does not wait for a row lock";
  __zuwc(o_1[3], "Geduld         ");
  lockwait_sek = 1;
  lockmess_fl = 0;
  __dwr(0, 1);
  EXPECT_EQ(ok1, 1901) << ok2;
  lockmess_fl = 1;
  __drd(0, 1, 0);
  __zuwc(o_1[3], "Geduld         ");
  zolm_test::StderrWatch watch("Datensatz in kunden ist gesperrt seit ", [&] { peer.tell_child(); });
  __dwr(0, 1);
  const std::string err = watch.finish();
  EXPECT_EQ(ok1, 0) << ok2 << fehlertext();
  EXPECT_NE(err.find("Datensatz in kunden ist gesperrt seit "), std::string::npos) << err;
  EXPECT_EQ(t(__zo_odbc_exec_direct(kSql, k("SELECT ort FROM kunden WHERE kdnr = 1")) == 1 && __zo_odbc_fetch(kSql) == 1
                  ? __zo_odbc_get_datastring(kSql, 1)
                  : __konst("?")),
            "Geduld");

  o_kunde(2, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0);
  peer.tell_child();
  peer.wait_child(); /* the child rewrote row 2 */
  __zuwc(o_1[3], "zu spaet       ");
  __dwr(0, 1);
  EXPECT_EQ(ok1, 1065);
  EXPECT_EQ(ok2, 926);
  peer.tell_child();
  EXPECT_EQ(peer.finish(), 0);
  __oiclose(1);
  datopen[1] = 0;
  __zo_odbc_disconnect(kSql);
}

/* A row change made under a held lock (NOUNLOCK) belongs to its
** transaction: when the database is restarted before UNLOCK, the database
** undoes it. UNLOCK, which finds the connection gone, reports that the
** locks and the changes under them are lost (also in ERRORTEXT$) instead of
** answering 0; the next statement connects again and reads the row as it
** was before the change. */
TEST(OFileNeustart, ChangesUnderALockThatARestartUndidAreReported) {
  zpg::PgServer& pg = zpg::server();
  ASSERT_TRUE(pg.laeuft);
  o_programm(pg.verbindung);
  /* ERRORTEXT$ as a program's start has it, without the rest of the window routines */
  zolm::file_screen.fehlertext = [](const char* text, int len) { zolm::assign_text(e_errortext, text, len); };
  ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(pg.verbindung), k("zolm"), pnull, pnull), 0);
  __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
  __zo_odbc_disconnect(kSql);
  o_indop1();
  ASSERT_EQ(ok1, 0) << ok2;
  o_kunde(1, "Eins", "Berlin");
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0) << fehlertext();
  __olok(1); /* NOUNLOCK: the read keeps its row lock */
  o_kunde(1, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << fehlertext();
  __zuwc(o_1[3], "Hamburg        ");
  __dwr(0, 1);
  ASSERT_EQ(ok1, 0) << fehlertext();
  EXPECT_EQ(t(e_errortext), "");

  ASSERT_TRUE(pg.neu_starten());
  __ounlok(1);
  EXPECT_EQ(ok1, 1071);
  EXPECT_EQ(ok2, 940);
  EXPECT_NE(t(e_errortext).find("ODBC "), std::string::npos) << t(e_errortext);
  EXPECT_NE(t(e_errortext).find(win::utf8_to_oem("die Sperren und die Änderungen unter ihnen sind verloren")),
            std::string::npos)
      << t(e_errortext);
  o_kunde(1, "");
  __drd(0, 1, 0);
  ASSERT_EQ(ok1, 0) << "the next statement connects again: " << fehlertext();
  EXPECT_EQ(o_trim(o_text(o_1[3])), "Berlin") << "the database undid the change";
  EXPECT_EQ(t(e_errortext), "");
  __oiclose(1);
  datopen[1] = 0;
  zolm::file_screen = zolm::file_screen_defaults();
}

/* Files of type C and B: the program links, the open fails with a message
** that names the type, and nothing else finds the file open. */
TEST(OFileFremdeTypen, CIsamAndBtrieveRefuseToOpen) {
  o_programm("");
  const struct {
    int (*oeffnen)(int, int, int, int, int, char*, char*, int);
    int (*lesen)(int, int, char*, int, char*, char*);
    const char* name;
    const char* text;
  } typen[] = {{__ciopen, __cread, "CISAM", "Dateityp C (C-ISAM) ist auf diesem System nicht vorhanden."},
               {__biopen, __bread, "BTRV", "Dateityp B (Btrieve) ist auf diesem System nicht vorhanden."}};
  for (const auto& typ : typen) {
    std::strcpy(iopenname[2], typ.name);
    datopen[2] = 0;
    char st[] = "10|4\x7f" "1}4";
    char fl[] = "NXXXXXXXXXXXXXXXXXXXX";
    testing::internal::CaptureStderr();
    typ.oeffnen(1, 2, 0, 1, 1024, st, fl, 1);
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok1, 1031);
    EXPECT_EQ(ok2, 942);
    EXPECT_EQ(datopen[2], 0);
    EXPECT_NE(meldung.find(std::string("Fehler bei Datei-OPEN ") + typ.name + " 1031 942. " + typ.text),
              std::string::npos)
        << meldung;
    char satz[16], key[8] = "0001", ret[16];
    typ.lesen(0, 2, satz, 0, key, ret);
    EXPECT_EQ(ok1, 1071);
    EXPECT_EQ(ok2, 902);
    datopen[2] = -1; /* DONTOPEN */
    typ.oeffnen(1, 2, 0, 1, 1024, st, fl, 1);
    EXPECT_EQ(ok1, 0);
    EXPECT_EQ(datopen[2], 0);
  }
}

}  // namespace
