/*
** Generated programs on tables of a database: KUNDE with its file KUNDEN
** described as type O (testdata/kunde-odbc.txt), generated for a Windows
** target, compiled at -Wall as errors, linked with libzolmc and unixODBC and
** run headless against SQLite and against a PostgreSQL server of the test:
** its master-data mask enters, finds, pages (F3 and F4, across a page of
** the keyset), changes and deletes customers in the table, and a write that
** the database refuses shows the driver's SQLSTATE and text on the
** message line. Programs with a C-ISAM or a Btrieve file link, and their
** open names the type that this system does not have.
*/
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/tests/pgserver.h"
#include "platform/kernel.h"
#include "workbench/emit/testsupport/emitfixture.h"
#include "zolm.h"

namespace ctest {
namespace {

const char kFlags[] = "-Wno-unused-label";
constexpr int kSql = 31; /* the ODBC number of the test's own statements */

std::string t(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }
STRING k(const std::string& s) { return __konst(s.c_str()); }

/* The keys of the master-data mask that enter a customer (mode 1): number,
** name, place, amount, date, then through the other fields to the record
** question, whose "Ja" is the last Enter; `dump` after that answer. */
std::string erfassen(const std::string& nr, const std::string& name, const std::string& umsatz, const std::string& dump) {
  std::string s = "key 1\ntype " + nr + "\nkey Enter\ntype " + name + "\nkey Enter\ntype Berlin\nkey Enter\ntype " + umsatz +
                  "\nkey Enter\ntype 01022024\nkey Enter\n";
  for (int i = 0; i < 8; ++i) s += "key Enter\n";
  return s + "dump " + dump + "\nkey Esc\n";
}

class OdbcProgramm : public CTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    CTest::SetUp();
    if (HasFatalFailure()) return;
    hilf_frei = 0; /* the run time's temporary strings that earlier tests took (k) are free */
    win::make_directory(ordner + "lauf");
    if (std::string(GetParam()) == "sqlite") {
      datenbank = "DRIVER=SQLite3;Database=" + ordner + "lauf/kunden.db";
    } else {
      ASSERT_TRUE(zpg::server().laeuft) << "the PostgreSQL server did not start";
      datenbank = zpg::server().verbindung;
    }
    dtest::spit(ordner + "lauf/datenbank.txt", datenbank + "\nzolm\n");
    ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(datenbank), k("zolm"), pnull, pnull), 0) << t(__zo_odbc_get_last_error());
    __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", std::string(CPROG_TESTDATA) + "/kunde-odbc.txt"});
    ASSERT_EQ(r.rc, 0) << r.err;
    ASSERT_EQ(erzeugen_mit(ZOLM_GENERATE, "--target win32 KUNDE"), 0);
    const Bau b = bauen("gcc", dir, "kunde", kFlags);
    ASSERT_EQ(b.rc, 0) << b.ausgabe;
    EXPECT_EQ(b.ausgabe, "");
  }
  void TearDown() override {
    __zo_odbc_disconnect(kSql);
    CTest::TearDown();
  }
  int sql(const std::string& text) {
    const int r = __zo_odbc_exec_direct(kSql, k(text));
    EXPECT_GE(r, 0) << text << ": " << t(__zo_odbc_get_last_error());
    return r;
  }
  /* The columns of a customer's row, joined by "|"; "" when there is none. */
  std::string zeile(int nr) {
    if (sql("SELECT name, ort, umsatz, datum FROM kunden WHERE kdnr = " + std::to_string(nr)) < 0) return "?";
    if (__zo_odbc_fetch(kSql) != 1) return "";
    return t(__zo_odbc_get_datastring(kSql, 1)) + "|" + t(__zo_odbc_get_datastring(kSql, 2)) + "|" +
           std::to_string(__zo_odbc_get_datadouble(kSql, 3)) + "|" + t(__zo_odbc_get_datastring(kSql, 4)).substr(0, 10);
  }
  std::string dump(const std::string& name) { return win::oem_to_utf8(dtest::slurp(ordner + "lauf/" + name + ".txt")); }
  /* The text of a dump's grid line from `anfang` on, without the frame
  ** and the blanks at its end. */
  std::string feld(const std::string& d, const std::string& anfang) {
    const size_t p = d.find(anfang);
    if (p == std::string::npos) return "";
    std::string z = d.substr(p, d.find('\n', p) - p);
    while (!z.empty() && (z.back() == ' ' || z.back() == '|')) z.pop_back();
    return z;
  }
  std::string datenbank;
};

TEST_P(OdbcProgramm, TheMasterDataMaskEntersFindsPagesChangesAndDeletes) {
  ASSERT_EQ(laufen("kunde", erfassen("4711", "Meier", "1234", "erfasst")), 0) << meldungen;
  EXPECT_EQ(zeile(4711), "Meier|Berlin|1234.000000|2024-02-01");

  for (int i = 1; i <= 40; ++i) {
    char z[160];
    std::snprintf(z, sizeof z, "INSERT INTO kunden (kdnr, name, ort, umsatz, datum) VALUES (%d, 'Kunde %02d', 'Ort', %d, '2024-01-%02d')", i,
                  i, i * 10, i % 28 + 1);
    sql(z);
  }
  /* display mode: customer 1, then F3 (the first one starts at the key)
  ** over the first page of 32 rows to 35, and F4 back to 32 */
  std::string blaettern = "key 4\ntype 1\nkey Enter\ndump a1\n";
  for (int i = 0; i < 35; ++i) blaettern += "key F3\n";
  blaettern += "dump a35\nkey F4\nkey F4\nkey F4\ndump a32\nkey Esc\n";
  ASSERT_EQ(laufen("kunde", blaettern), 0) << meldungen;
  const std::string a1 = dump("a1"), a35 = dump("a35"), a32 = dump("a32");
  EXPECT_EQ(feld(a1, "Name:"), "Name:       Kunde 01") << a1;
  EXPECT_EQ(feld(a1, "Umsatz:"), "Umsatz:          10,00") << a1;
  EXPECT_EQ(feld(a1, "Datum:"), "Datum:      02.01.2024") << a1;
  EXPECT_EQ(feld(a35, "Kunden-Nr:"), "Kunden-Nr:  000035") << a35;
  EXPECT_EQ(feld(a35, "Name:"), "Name:       Kunde 35") << a35;
  EXPECT_EQ(feld(a32, "Kunden-Nr:"), "Kunden-Nr:  000032") << a32;
  EXPECT_EQ(feld(a32, "Umsatz:"), "Umsatz:         320,00") << a32;

  /* change mode: customer 5 gets a new name; on through the fields to the
  ** record question and its "Ja" */
  std::string aendern = "key 2\ntype 5\nkey Enter\nkey F5\ntype Geaendert\nkey Enter\n";
  for (int i = 0; i < 11; ++i) aendern += "key Enter\n";
  ASSERT_EQ(laufen("kunde", aendern + "key Esc\n"), 0) << meldungen;
  EXPECT_EQ(zeile(5), "Geaendert|Ort|50.000000|2024-01-06");
  EXPECT_EQ(zeile(6), "Kunde 06|Ort|60.000000|2024-01-07") << "only that row";

  /* delete mode: customer 6, "Ja" at the record question */
  ASSERT_EQ(laufen("kunde", "key 3\ntype 6\nkey Enter\nkey Enter\nkey Esc\n"), 0) << meldungen;
  EXPECT_EQ(zeile(6), "");
  EXPECT_EQ(zeile(7), "Kunde 07|Ort|70.000000|2024-01-08");
}

/* A write that the database refuses (a check of the table's own) leaves the
** row out and says why on the message line: the SQLSTATE and the driver's
** text. */
TEST_P(OdbcProgramm, ARefusedWriteShowsTheDriversReason) {
  sql("CREATE TABLE kunden (kdnr NUMERIC(6,0) PRIMARY KEY, name VARCHAR(30), ort VARCHAR(20), "
      "umsatz NUMERIC(9,2) CHECK (umsatz < 1000), datum DATE)");
  ASSERT_EQ(laufen("kunde", erfassen("4711", "Meier", "1234", "abgelehnt")), 0) << meldungen;
  const std::string d = dump("abgelehnt");
  const size_t p = d.find("message \"Fehler bei Datei-Schreiben  ODBC ");
  ASSERT_NE(p, std::string::npos) << d;
  const std::string zeile_text = d.substr(p, d.find('\n', p) - p);
  EXPECT_NE(zeile_text.find(std::string(GetParam()) == "sqlite" ? "CHECK constraint failed" : "23514"),
            std::string::npos)
      << zeile_text;
  EXPECT_EQ(zeile(4711), "");
}

INSTANTIATE_TEST_SUITE_P(Treiber, OdbcProgramm, ::testing::Values("sqlite", "postgres"));

/* A program works on while the database is restarted under it: the
** statement that finds the connection gone is reported with the driver's
** SQLSTATE and never run again, the next statement connects again with the
** settings of the first connection and works, and READ NEXT goes on from
** the position the program had. ERRORTEXT$ holds the text of each failure
** (the driver's, the run time's, the engine's for the dBASE file) and is
** empty after each success. */
class OdbcNeustart : public CTest {
 protected:
  void TearDown() override {
    if (pid > 0) {
      int code = 0;
      if (win::wait_process(pid, 0, &code) != 1) {
        kill(pid, SIGKILL);
        win::wait_process(pid, 10000, &code);
      }
    }
    __zo_odbc_disconnect(kSql);
    CTest::TearDown();
  }
  bool warten_auf(const std::string& datei) {
    for (int i = 0; i < 2400 && !win::file_exists(datei); ++i) win::sleep_ms(50);
    return win::file_exists(datei);
  }
  int pid = 0;
};

TEST_F(OdbcNeustart, DasProgrammVerbindetSichNachEinemNeustartWiederUndErrortextSagtWarum) {
  ASSERT_TRUE(zpg::server().laeuft) << "the PostgreSQL server did not start";
  const std::string lauf = ordner + "lauf";
  win::make_directory(lauf);
  dtest::spit(lauf + "/datenbank.txt", zpg::server().verbindung + "\nzolm\n");
  ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(zpg::server().verbindung), k("zolm"), pnull, pnull), 0)
      << t(__zo_odbc_get_last_error());
  __zo_odbc_exec_direct(kSql, k("DROP TABLE kunden"));
  __zo_odbc_disconnect(kSql);
  const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", std::string(CPROG_TESTDATA) + "/kunde-odbc.txt",
                                   std::string(CPROG_TESTDATA) + "/odbclauf.txt"});
  ASSERT_EQ(r.rc, 0) << r.err;
  ASSERT_EQ(erzeugen_mit(ZOLM_GENERATE, "--target win32 ODBCLAUF"), 0);
  const Bau b = bauen("gcc", dir, "odbclauf", kFlags);
  ASSERT_EQ(b.rc, 0) << b.ausgabe;

  dtest::spit(lauf + "/skript.txt", "");
  win::SpawnOptions o;
  o.cwd = lauf;
  o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=skript.txt", "ZOLM_SNAPSHOTS=.", "ZOLM_SCRIPT_TIMEOUT=300"};
  pid = win::spawn_process({ordner + "odbclauf"}, o);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(warten_auf(lauf + "/bereit.flg")) << dtest::slurp(lauf + "/lauf.txt");
  ASSERT_TRUE(zpg::server().neu_starten());
  dtest::spit(lauf + "/weiter.flg", "");
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, 180000, &code), 1) << "the program did not end";
  pid = 0;
  EXPECT_EQ(code, 0);

  const std::vector<std::string> zeilen = [&] {
    std::vector<std::string> z;
    std::istringstream in(win::oem_to_utf8(ohne_cr(dtest::slurp(lauf + "/lauf.txt"))));
    for (std::string l; std::getline(in, l);) z.push_back(l);
    return z;
  }();
  ASSERT_EQ(zeilen.size(), 10u) << dtest::slurp(lauf + "/lauf.txt");
  EXPECT_EQ(zeilen[0], "WRITE 0 0 <>");
  EXPECT_EQ(zeilen[1], "REWRITE 1062 0 <Datensatz ist nicht gesperrt.>");
  EXPECT_EQ(zeilen[2], "ARTIKEL 1051 0 <Fehler 1051 0>");
  EXPECT_EQ(zeilen[3], "READ 0 0 <>");
  /* the statement that found the connection gone: the driver's SQLSTATE
  ** and message */
  EXPECT_EQ(zeilen[4].substr(0, 20), "NEXT 1071 940 <ODBC ") << zeilen[4];
  EXPECT_NE(zeilen[4].find("terminating connection"), std::string::npos) << zeilen[4];
  EXPECT_EQ(zeilen[5], "WRITE 0 0 <>") << "the next statement connected again";
  EXPECT_EQ(zeilen[6].substr(0, 11), "READ 0 Eins");
  EXPECT_EQ(zeilen[7].substr(0, 11), "NEXT 0 Zwei") << "READ NEXT goes on from the position";
  EXPECT_EQ(zeilen[8], "DELETE 0 0 <>");
  EXPECT_EQ(zeilen[9].substr(0, 15), "FEHLT 1051 0 <F") << zeilen[9];

  /* in the table: customer 1 as written before the restart, 2 written and deleted after it */
  ASSERT_EQ(__zo_odbc_connect(kSql, 1, k(zpg::server().verbindung), k("zolm"), pnull, pnull), 0)
      << t(__zo_odbc_get_last_error());
  ASSERT_GE(__zo_odbc_exec_direct(kSql, k("SELECT kdnr, name FROM kunden ORDER BY kdnr")), 0);
  std::string zeilen_der_tabelle;
  while (__zo_odbc_fetch(kSql) == 1)
    zeilen_der_tabelle += t(__zo_odbc_get_datastring(kSql, 1)) + " " + t(__zo_odbc_get_datastring(kSql, 2)) + ";";
  EXPECT_EQ(zeilen_der_tabelle, "1 Eins;");
}

class FremdeDateitypen : public CTest {};

/* A program with a C-ISAM file and one with a Btrieve file link; at the
** start the open of that file fails, naming the type. */
TEST_F(FremdeDateitypen, ProgramsWithCIsamOrBtrieveFilesLinkAndTheirOpenNamesTheType) {
  ASSERT_EQ(erzeugen_mit(ZOLM_GENERATE, "--target win32 DATPROG"), 0);
  Bau b = bauen("gcc", dir, "datprog", kFlags);
  ASSERT_EQ(b.rc, 0) << b.ausgabe;
  laufen("datprog", "wait idle\n");
  EXPECT_NE(meldungen.find("Fehler bei Datei-OPEN CISAM 1031 942. Dateityp C (C-ISAM) ist auf diesem System nicht "
                           "vorhanden."),
            std::string::npos)
      << meldungen;

  for (const char* text : {"kunde-odbc.txt", "artikel-btrieve.txt"}) {
    const dtest::Run r = dtest::run({ZOLM_LOAD, "--dir", dir, "--merge", std::string(CPROG_TESTDATA) + "/" + text});
    ASSERT_EQ(r.rc, 0) << r.err;
  }
  ASSERT_EQ(erzeugen_mit(ZOLM_GENERATE, "--target win32 KUNDE"), 0);
  b = bauen("gcc", dir, "kunde", kFlags);
  ASSERT_EQ(b.rc, 0) << b.ausgabe;
  win::make_directory(ordner + "lauf");
  dtest::spit(ordner + "lauf/datenbank.txt", "DRIVER=SQLite3;Database=" + ordner + "lauf/kunden.db\nzolm\n");
  laufen("kunde", "wait idle\n");
  EXPECT_NE(meldungen.find("Fehler bei Datei-OPEN ARTIKEL 1031 942. Dateityp B (Btrieve) ist auf diesem System nicht "
                           "vorhanden."),
            std::string::npos)
      << meldungen;
}

}  // namespace
}  // namespace ctest
