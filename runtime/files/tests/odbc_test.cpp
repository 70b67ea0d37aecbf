/*
** The ODBC built-ins against real drivers: the SQLite ODBC driver on a file
** of a fresh folder, and PostgreSQL on a server that the test starts in a
** fresh folder on a private port and stops again. One scenario runs on
** both: tables, prepared statements with parameters (values that look like
** SQL stay values), result sets, column names and types, row counts,
** transactions, a joined number, and the errors of the built-ins.
*/
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/tests/pgserver.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

namespace fs = std::filesystem;

// A null STRING or a null text pointer becomes an empty string, so a comparison with "" cannot
// tell "no text" from "empty text". The length comes from len, not from a terminator.
std::string t(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(s->len)) : std::string(); }
STRING k(const std::string& s) { return __konst(s.c_str()); }

// The parameter names the driver. Number 1 is the connection under test and number 2 is kept for a
// joined one; the tests of this fixture rely on both roles.
class Odbc : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // SQLite file.
    ordner = fs::temp_directory_path() / ("zolm-odbc-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    if (std::string(GetParam()) == "sqlite") {
      verbindung = "DRIVER=SQLite3;Database=" + (ordner / "test.db").string();
    } else {
      // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but
      // still runs TearDown.
      if (!zpg::server().laeuft) GTEST_FAIL() << "the PostgreSQL server did not start (see " << zpg::server().ordner << ")";
      verbindung = zpg::server().verbindung;
    }
    ASSERT_EQ(__zo_odbc_connect(1, 1, k(verbindung), k("zolm"), pnull, pnull), 0) << t(__zo_odbc_get_last_error());
    // The result is ignored because the drop fails when there is no table yet. On the PostgreSQL
    // server the table of an earlier test would otherwise make CREATE TABLE fail.
    __zo_odbc_exec_direct(1, k("DROP TABLE kunden"));
  }
  void TearDown() override {
    // Number 2 goes before number 1, to which it may be joined, and the folder goes last, once the
    // SQLite file is closed. Not every test connects number 2, so its result is not checked.
    __zo_odbc_disconnect(2);
    __zo_odbc_disconnect(1);
    fs::remove_all(ordner);
  }
  // Returns what the built-in answers, which for a SELECT is the number of columns, not of rows.
  // The check is EXPECT because ASSERT cannot be used in a function that returns a value.
  int ausfuehren(const std::string& sql) {
    const int r = __zo_odbc_exec_direct(1, k(sql));
    EXPECT_GE(r, 0) << sql << ": " << t(__zo_odbc_get_last_error());
    return r;
  }
  // Runs its query on number 1 and so replaces the result set that was open there.
  int anzahl() {
    ausfuehren("SELECT COUNT(*) FROM kunden");
    EXPECT_EQ(__zo_odbc_fetch(1), 1);
    return static_cast<int>(__zo_odbc_get_datalong(1, 1));
  }
  fs::path ordner;
  std::string verbindung;
};

TEST_P(Odbc, PreparedStatementsKeepValuesOutOfTheText) {
  ausfuehren("CREATE TABLE kunden (nr INTEGER PRIMARY KEY, name VARCHAR(40), umsatz DECIMAL(10,2))");
  // The second name would close a string literal and drop the table if it were pasted into the
  // statement; the third holds letters outside ASCII.
  const struct {
    const char* nr;
    const char* name;
    const char* umsatz;
  } kZeilen[] = {{"1", "Meier", "12.50"}, {"2", "x'); DROP TABLE kunden; --", "0"}, {"3", OEM("Größe & Söhne"), "1234.75"}};
  ASSERT_EQ(__zo_odbc_prepare(1, k("INSERT INTO kunden (nr, name, umsatz) VALUES (?, ?, ?)")), 0)
      << t(__zo_odbc_get_last_error());
  for (const auto& z : kZeilen) {
    // The last argument 1 begins a new parameter list and 0 appends to it; the result is the
    // position just filled, so each row gives 1, 2, 3 again.
    EXPECT_EQ(__zo_odbc_setparam(1, k(z.nr), 1), 1);
    EXPECT_EQ(__zo_odbc_setparam(1, k(z.name), 0), 2);
    EXPECT_EQ(__zo_odbc_setparam(1, k(z.umsatz), 0), 3);
    ASSERT_EQ(__zo_odbc_exec_prepared(1), 0) << t(__zo_odbc_get_last_error());
    // Each execution gets a prepare of its own. The one made after the last row is not executed;
    // the SELECT below follows it on the same number.
    ASSERT_EQ(__zo_odbc_prepare(1, k("INSERT INTO kunden (nr, name, umsatz) VALUES (?, ?, ?)")), 0);
  }
  ASSERT_EQ(ausfuehren("SELECT nr, name, umsatz FROM kunden ORDER BY nr"), 3);
  EXPECT_EQ(t(__zo_odbc_col_names(1)), "nr;name;umsatz");
  const std::string typen = t(__zo_odbc_data_types(1));
  // Type names differ between the drivers, so only the two separators between three columns are
  // checked.
  EXPECT_EQ(std::count(typen.begin(), typen.end(), ';'), 2) << typen;
  for (const auto& z : kZeilen) {
    ASSERT_EQ(__zo_odbc_fetch(1), 1) << t(__zo_odbc_get_last_error());
    EXPECT_EQ(__zo_odbc_get_datalong(1, 1), std::atol(z.nr));
    EXPECT_EQ(t(__zo_odbc_get_datastring(1, 2)), z.name);
    EXPECT_DOUBLE_EQ(__zo_odbc_get_datadouble(1, 3), std::atof(z.umsatz));
  }
  // Fetch tells the end of the rows (0) from an error (-1).
  EXPECT_EQ(__zo_odbc_fetch(1), 0);
  ausfuehren("UPDATE kunden SET umsatz = umsatz + 1 WHERE nr > 1");
  // Of the rows 1, 2 and 3 the condition nr > 1 meets two.
  EXPECT_EQ(__zo_odbc_get_number_rows(1), 2);
  EXPECT_NE(t(__zo_odbc_table_names(1, k("kunden"))).find("kunden"), std::string::npos);
}

TEST_P(Odbc, TransactionsAndAJoinedNumber) {
  ausfuehren("CREATE TABLE kunden (nr INTEGER PRIMARY KEY, name VARCHAR(40))");
  ausfuehren("INSERT INTO kunden VALUES (1, 'eins')");
  // The transaction calls take the ODBC numbers as a text list, not as an int.
  ASSERT_EQ(__zo_start_transaction(k("1")), 0) << t(__zo_odbc_get_last_error());
  ausfuehren("INSERT INTO kunden VALUES (2, 'zwei')");
  EXPECT_EQ(__zo_rollback_transaction(k("1")), 0) << t(__zo_odbc_get_last_error());
  // Row 2 went with the rollback, so only row 1 is left.
  EXPECT_EQ(anzahl(), 1);
  ASSERT_EQ(__zo_odbc_set_autocommit(1, 0), 0);
  ausfuehren("INSERT INTO kunden VALUES (3, 'drei')");
  EXPECT_EQ(__zo_odbc_commit(1), 0);
  EXPECT_EQ(__zo_odbc_set_autocommit(1, 1), 0);
  // Rows 1 and 3 remain: the commit kept row 3 although autocommit was off when it was inserted.
  EXPECT_EQ(anzahl(), 2);
  /* a second number on the same connection reads its own result set and
  ** names the connection's database in its variable */
  STRING name = __hinit(1);
  // The variable starts with a text so that its emptying by the failed join can be seen.
  __zuwh(name, k("alt"));
  EXPECT_EQ(__zo_odbc_join(3, 9, name), -1) << "number 9 is not connected";
  EXPECT_EQ(t(name), "") << "the variable is emptied on an error";
  ASSERT_EQ(__zo_odbc_join(2, 1, name), 0) << t(__zo_odbc_get_last_error());
  EXPECT_EQ(t(name), t(__zo_odbc_get_database_name(1)));
  EXPECT_EQ(__zo_odbc_exec_direct(2, k("SELECT name FROM kunden WHERE nr = 3")), 1) << t(__zo_odbc_get_last_error());
  // Starts at a value that neither call below should leave, which shows that the count is written
  // even when it is 0.
  long zeilen = -1;
  EXPECT_EQ(__zo_odbc_extfetch(2, 1, 0, &zeilen), 1);
  EXPECT_EQ(zeilen, 1);
  EXPECT_EQ(t(__zo_odbc_get_datastring(2, 1)), "drei");
  EXPECT_EQ(__zo_odbc_extfetch(2, 1, 0, &zeilen), 0) << "past the last row";
  EXPECT_EQ(zeilen, 0);
  EXPECT_EQ(__zo_odbc_disconnect(2), 0);
  EXPECT_EQ(anzahl(), 2) << "the connection stays while number 1 uses it";
}

TEST_P(Odbc, ErrorsOfTheBuiltIns) {
  // The braces evaluate the calls in order, once, before the loop. A hex escape takes every hex
  // digit after it, so a changed text must not put one directly behind \x81 or \x84.
  const struct {
    int ergebnis;
    const char* text;
  } kFaelle[] = {
      {__zo_odbc_fetch(0), "ODBC-Nummer ist < 1 oder > 32: 0"},
      {__zo_odbc_fetch(33), "ODBC-Nummer ist < 1 oder > 32: 33"},
      {__zo_odbc_fetch(5), "ODBC-Nummer ist nicht verbunden: 5"},
      {__zo_odbc_exec_prepared(1), "Es wurde kein ODBC_PREPARE ausgef\x81hrt."},
      {__zo_start_transaction(k("1;x")), "Unzul\x84ssige Liste der ODBC-Nummern: 1;x"},
  };
  for (const auto& f : kFaelle) EXPECT_EQ(f.ergebnis, -1) << f.text;
  /* every result above was computed before the texts are read: check the
  ** texts one call at a time */
  EXPECT_EQ(__zo_odbc_fetch(33), -1);
  // The indexes 1 and 3 depend on the order of the table above; a case inserted before them shifts
  // both.
  EXPECT_EQ(t(__zo_odbc_get_last_error()), kFaelle[1].text);
  // Nothing has been prepared on number 1 here, since SetUp only connects and executes directly.
  EXPECT_EQ(__zo_odbc_exec_prepared(1), -1);
  EXPECT_EQ(t(__zo_odbc_get_last_error()), kFaelle[3].text);
  EXPECT_EQ(__zo_odbc_exec_direct(1, k("SELECT * FROM gibt_es_nicht")), -1);
  EXPECT_NE(t(__zo_odbc_get_last_error()).find(": "), std::string::npos) << "SQLSTATE and the driver's message";
  // Uses the SQLite driver in both runs; it cannot create a database file in a folder that does
  // not exist.
  EXPECT_EQ(__zo_odbc_connect(3, 1, k("DRIVER=SQLite3;Database=/gibt/es/nicht/x.db"), pnull, pnull, pnull), -1);
  EXPECT_FALSE(t(__zo_odbc_get_last_error()).empty());
  EXPECT_EQ(t(__zo_odbc_get_datastring(7, 1)), "");
}

/* A driver gives each column of a row once; the built-ins keep the row's
** values, so a column reads the same again, in any order. */
TEST_P(Odbc, AColumnReadTwiceGivesTheSameValue) {
  ausfuehren("CREATE TABLE kunden (nr INTEGER PRIMARY KEY, name VARCHAR(40), umsatz DECIMAL(10,2))");
  ausfuehren("INSERT INTO kunden VALUES (7, 'Meier', 12.5)");
  ausfuehren("INSERT INTO kunden VALUES (8, NULL, 3)");
  // Two rows are in the table, so the 3 is the number of columns.
  ASSERT_EQ(ausfuehren("SELECT nr, name, umsatz FROM kunden ORDER BY nr"), 3);
  ASSERT_EQ(__zo_odbc_fetch(1), 1);
  EXPECT_DOUBLE_EQ(__zo_odbc_get_datadouble(1, 3), 12.5);
  EXPECT_DOUBLE_EQ(__zo_odbc_get_datadouble(1, 3), 12.5);
  EXPECT_EQ(t(__zo_odbc_get_datastring(1, 2)), "Meier");
  EXPECT_EQ(t(__zo_odbc_get_datastring(1, 2)), "Meier");
  EXPECT_EQ(__zo_odbc_get_datalong(1, 1), 7) << "an earlier column after a later one";
  // Only four characters are compared, because a driver may write the two decimals out as "12.50".
  EXPECT_EQ(t(__zo_odbc_get_datastring(1, 3)).substr(0, 4), "12.5");
  ASSERT_EQ(__zo_odbc_fetch(1), 1) << "the next row has values of its own";
  EXPECT_EQ(__zo_odbc_get_datalong(1, 1), 8);
  EXPECT_EQ(t(__zo_odbc_get_datastring(1, 2)), "") << "NULL";
  EXPECT_EQ(__zo_odbc_get_datalong(1, 1), 8);
  EXPECT_EQ(t(__zo_odbc_get_datastring(1, 9)), "") << "no such column";
  // The error text belongs to the latest failure, so it is read directly after the bad column.
  EXPECT_EQ(t(__zo_odbc_get_last_error()), "ODBC-Spalte ist nicht vorhanden: 9");
  EXPECT_EQ(__zo_odbc_fetch(1), 0);
}

// SetUp compares with "sqlite" only; any other value added here would run on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Treiber, Odbc, ::testing::Values("sqlite", "postgres"));

}  // namespace

namespace {

/* A password with "}" and ";" goes to the driver whole: the connection
** string's rules double the "}" inside the braces. A wrong password is
** refused, and the refusal does not repeat it. */
TEST(OdbcPasswort, SpecialCharactersReachTheServerAndNoMessageRepeatsThem) {
  if (!zpg::server().laeuft) GTEST_FAIL() << "the PostgreSQL server did not start (see " << zpg::server().ordner << ")";
  const std::string passwort = "a}b;c=d{e";
  ASSERT_EQ(__zo_odbc_connect(1, 1, k(zpg::server().verbindung), k("zolm"), pnull, pnull), 0) << t(__zo_odbc_get_last_error());
  // Roles belong to the whole server, not to a table or connection, so one left by an earlier run
  // has to go first.
  __zo_odbc_exec_direct(1, k("DROP ROLE IF EXISTS geheim"));
  // CREATE ROLE takes no parameters, so the password travels as a parameter into a session
  // setting. The false keeps it beyond this statement's transaction, and the DO block must run on
  // the same connection to read it; %L quotes it as a literal.
  ASSERT_EQ(__zo_odbc_prepare(1, k("SELECT set_config('zolm.pw', ?, false)")), 0) << t(__zo_odbc_get_last_error());
  __zo_odbc_setparam(1, k(passwort), 1);
  ASSERT_GE(__zo_odbc_exec_prepared(1), 0) << t(__zo_odbc_get_last_error());
  ASSERT_GE(__zo_odbc_exec_direct(1, k("DO $$ BEGIN EXECUTE format('CREATE ROLE geheim LOGIN PASSWORD %L', "
                                       "current_setting('zolm.pw')); END $$")),
            0)
      << t(__zo_odbc_get_last_error());
  // Inside braces this password is written {a}}b;c=d{e}, so its ";" and "=" do not end the value.
  EXPECT_EQ(__zo_odbc_connect(2, 1, k(zpg::server().verbindung), k("geheim"), k(passwort), pnull), 0)
      << t(__zo_odbc_get_last_error());
  EXPECT_EQ(__zo_odbc_exec_direct(2, k("SELECT current_user")), 1) << t(__zo_odbc_get_last_error());
  EXPECT_EQ(__zo_odbc_fetch(2), 1);
  // Shows that the login really is the new role and not the user of number 1.
  EXPECT_EQ(t(__zo_odbc_get_datastring(2, 1)), "geheim");
  __zo_odbc_disconnect(2);
  const std::string falsch = "falsch}x";
  EXPECT_EQ(__zo_odbc_connect(2, 1, k(zpg::server().verbindung), k("geheim"), k(falsch), pnull), -1);
  const std::string fehler = t(__zo_odbc_get_last_error());
  // The message must name the user, which ties the failure to this login, while the password tried
  // stays out of it.
  EXPECT_NE(fehler.find("geheim"), std::string::npos) << fehler;
  EXPECT_EQ(fehler.find(falsch), std::string::npos) << fehler;
  __zo_odbc_disconnect(1);
}

}  // namespace
