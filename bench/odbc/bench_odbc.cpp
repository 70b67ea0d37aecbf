/*
** bench-odbc: the record operations of a file of type O against the same
** prepared statements through ODBC directly, on one PostgreSQL table of
** 100,000 rows, in one run on one machine.
**
**     bench-odbc [--rows N] [--reads N] [--steps N] [--writes N] [--rounds R]
**
** The bench starts a PostgreSQL server of its own (files/tests/pgserver.h;
** commits without waiting for the disk, so that the figures show the work
** of the client rather than the disk's). Three operations, each measured
** through the O file (the family's READ, START and NEXT, WRITE of a record
** with its key texts, as a program's file table calls them) and through
** the statement that the family prepares for it, executed with bound
** parameters and columns:
**     read    point READ by the primary key, in random order; both ways
**             read the same customers, by turns in blocks of 250
**     next    the rows in key order from a START, page by page
**     write   WRITE of new rows (INSERT)
** The two run right after each other, their order alternating from round
** to round; each line gives the median rate of the rounds, and the ratio of the times
** (O file / ODBC; the aim is at most 1.2), then this process's CPU time
** per row both ways and their ratio: the work the family adds, which the
** time that the server and the machine's load take does not blur. Every
** phase checks its work
** (the rows read are the rows asked for, in order, the rows written are
** there); any failure ends the bench with exit status 1. The last line
** gives the load of the machine (/proc/loadavg) and the CPU time of this
** process.
*/
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench.h"

#include <sql.h>
#include <sqlext.h>

#include "files/tests/odbcfile_fixture.h"
#include "files/tests/pgserver.h"
#include "zolm.h"

using namespace ztest;

namespace {

double jetzt() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using bench::median;

/* reads of a block, after which the other way reads the same customers */
constexpr size_t kLeseblock = 250;

bool gut(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

std::string nr6(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%06d", n);
  return b;
}

bool fehler(const char* was) {
  std::fprintf(stderr, "bench-odbc: %s (%d/%d)\n", was, ok1, ok2);
  return false;
}

/* ---------------------------------------------------------------- ODBC directly */

/* A connection of its own and the statements of the family, prepared once,
** with parameters and result columns bound as the family binds them. */
struct Direkt {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT lesen = SQL_NULL_HSTMT, seite = SQL_NULL_HSTMT, schreiben = SQL_NULL_HSTMT;
  char param[6][64] = {};
  SQLLEN param_ind[6] = {};
  static constexpr int kSeite = 32;
  char spalten[6][kSeite][64] = {};
  SQLLEN spalten_ind[6][kSeite] = {};
  SQLULEN geholt = 0;

  static constexpr const char* kSpalten = "\"kdnr\", \"name\", \"ort\", \"umsatz\", \"datum\", \"menge\"";

  bool verbinden(const std::string& text) {
    if (!gut(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!gut(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return false;
    std::string t = text + ";UID=zolm";
    SQLCHAR aus[1024];
    SQLSMALLINT l = 0;
    if (!gut(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS, aus, sizeof aus, &l,
                              SQL_DRIVER_NOPROMPT))) {
      return false;
    }
    return vorbereiten(lesen, std::string("SELECT ") + kSpalten + " FROM \"kunden\" WHERE \"kdnr\" = ? ORDER BY \"kdnr\" LIMIT 1", 1, 1) &&
           vorbereiten(seite, std::string("SELECT ") + kSpalten + " FROM \"kunden\" WHERE \"kdnr\" > ? ORDER BY \"kdnr\" LIMIT 32", 1, kSeite) &&
           vorbereiten(schreiben, std::string("INSERT INTO \"kunden\" (") + kSpalten + ") VALUES (?, ?, ?, ?, ?, ?)", 6, 0);
  }
  bool vorbereiten(SQLHSTMT& h, std::string sql, int params, int zeilen) {
    if (!gut(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h))) return false;
    if (!gut(SQLPrepare(h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) return false;
    const SQLSMALLINT typen[6] = {SQL_NUMERIC, SQL_VARCHAR, SQL_VARCHAR, SQL_NUMERIC, SQL_TYPE_DATE, SQL_NUMERIC};
    const SQLULEN groessen[6] = {6, 60, 45, 9, 10, 5};
    const SQLSMALLINT dez[6] = {0, 0, 0, 2, 0, 0};
    for (int i = 0; i < params; ++i) {
      if (!gut(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, typen[i], groessen[i],
                                dez[i], param[i], sizeof param[i], &param_ind[i]))) {
        return false;
      }
    }
    if (zeilen > 0) {
      SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
      SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(zeilen)), 0);
      SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &geholt, 0);
      for (int c = 0; c < 6; ++c) {
        if (!gut(SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, spalten[c], 64, spalten_ind[c]))) return false;
      }
    }
    return true;
  }
  void setzen(int i, const std::string& w) {
    std::snprintf(param[i], sizeof param[i], "%s", w.c_str());
    param_ind[i] = static_cast<SQLLEN>(std::strlen(param[i]));
  }
  /* Point READ of customer n; its number as read, -1 on a failure. */
  int lies(int n) {
    setzen(0, std::to_string(n));
    if (!gut(SQLExecute(lesen))) return -1;
    int r = -1;
    if (gut(SQLFetch(lesen)) && spalten_ind[0][0] > 0) r = std::atoi(spalten[0][0]);
    SQLFreeStmt(lesen, SQL_CLOSE);
    return r;
  }
  /* The next page after customer n: the numbers read. */
  bool seite_nach(int n, std::vector<int>* nummern) {
    nummern->clear();
    setzen(0, std::to_string(n));
    if (!gut(SQLExecute(seite))) return false;
    for (;;) {
      const SQLRETURN r = SQLFetch(seite);
      if (r == SQL_NO_DATA) break;
      if (!gut(r)) return false;
      for (SQLULEN z = 0; z < geholt; ++z) nummern->push_back(std::atoi(spalten[0][z]));
    }
    SQLFreeStmt(seite, SQL_CLOSE);
    return true;
  }
  bool schreibe(int n) {
    setzen(0, std::to_string(n));
    setzen(1, "Kunde " + std::to_string(n));
    setzen(2, "Ort");
    setzen(3, std::to_string(n % 1000) + ".50");
    setzen(4, "2024-02-01");
    setzen(5, "7");
    const bool r = gut(SQLExecute(schreiben));
    SQLFreeStmt(schreiben, SQL_CLOSE);
    return r;
  }
  ~Direkt() {
    for (SQLHSTMT h : {lesen, seite, schreiben})
      if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    if (dbc != SQL_NULL_HDBC) {
      SQLDisconnect(dbc);
      SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    if (env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
};

/* ---------------------------------------------------------------- the phases */

/* Reads of the customers folge[ab .. bis - 1]; seconds, -1 on a failure. */
double lesen_o(const std::vector<int>& folge, size_t ab, size_t bis) {
  char satz[128], ret[128];
  const double t0 = jetzt();
  for (size_t i = ab; i < bis; ++i) {
    const int n = folge[i];
    std::string key = nr6(n);
    __oread(0, 1, satz, 0, key.data(), ret);
    if (ok1 != 0 || std::strncmp(satz, key.c_str(), 6) != 0) return fehler("O READ"), -1;
  }
  return jetzt() - t0;
}

double lesen_direkt(Direkt& d, const std::vector<int>& folge, size_t ab, size_t bis) {
  const double t0 = jetzt();
  for (size_t i = ab; i < bis; ++i) {
    if (d.lies(folge[i]) != folge[i]) return fehler("ODBC READ"), -1;
  }
  return jetzt() - t0;
}

/* `schritte` rows in key order from customer `ab`. */
double folgen_o(int ab, int schritte) {
  char satz[128], ret[128];
  const double t0 = jetzt();
  std::string key = nr6(ab);
  __ostrt(1, satz, 0, key.data(), ret);
  int vorher = std::atoi(std::string(satz, 6).c_str());
  if (ok1 != 0 || vorher != ab) return fehler("O START"), -1;
  for (int i = 1; i < schritte; ++i) {
    __onext(1, satz, 0, ret);
    const int n = std::atoi(std::string(satz, 6).c_str());
    if (ok1 != 0 || n != vorher + 1) return fehler("O NEXT"), -1;
    vorher = n;
  }
  return jetzt() - t0;
}

double folgen_direkt(Direkt& d, int ab, int schritte) {
  const double t0 = jetzt();
  std::vector<int> seite;
  if (d.lies(ab) != ab) return fehler("ODBC START"), -1;
  int vorher = ab, gelesen = 1;
  while (gelesen < schritte) {
    if (!d.seite_nach(vorher, &seite) || seite.empty()) return fehler("ODBC page"), -1;
    for (size_t i = 0; i < seite.size() && gelesen < schritte; ++i, ++gelesen) {
      if (seite[i] != vorher + 1) return fehler("ODBC order"), -1;
      vorher = seite[i];
    }
  }
  return jetzt() - t0;
}

/* New customers ab .. ab + anzahl - 1. */
double schreiben_o(int ab, int anzahl) {
  const double t0 = jetzt();
  for (int n = ab; n < ab + anzahl; ++n) {
    char umsatz[16];
    std::snprintf(umsatz, sizeof umsatz, "%06d50", n % 1000);
    o_kunde(n, "Kunde " + std::to_string(n), "Ort", umsatz, "20240201", "00007");
    __wdaten(1, 1);
    __key(1, 0, zo_suchkey);
    __owrite(1, daten, zo_suchkey);
    if (ok1 != 0) return fehler("O WRITE"), -1;
  }
  return jetzt() - t0;
}

double schreiben_direkt(Direkt& d, int ab, int anzahl) {
  const double t0 = jetzt();
  for (int n = ab; n < ab + anzahl; ++n) {
    if (!d.schreibe(n)) return fehler("ODBC INSERT"), -1;
  }
  return jetzt() - t0;
}

/* The number of rows with kdnr in [ab, ab + anzahl). */
int gezaehlt(Direkt& d, int ab, int anzahl) {
  SQLHSTMT h;
  if (!gut(SQLAllocHandle(SQL_HANDLE_STMT, d.dbc, &h))) return -1;
  std::string sql = "SELECT COUNT(*) FROM kunden WHERE kdnr >= " + std::to_string(ab) + " AND kdnr < " +
                    std::to_string(ab + anzahl);
  int r = -1;
  char z[32];
  SQLLEN l = 0;
  if (gut(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) && gut(SQLFetch(h)) &&
      gut(SQLGetData(h, 1, SQL_C_CHAR, z, sizeof z, &l))) {
    r = std::atoi(z);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, h);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen optionen{argc, argv,
                                 "bench-odbc [--rows N] [--reads N] [--steps N] [--writes N] [--rounds R]"};
  optionen.nur({"--rows", "--reads", "--steps", "--writes", "--rounds"});
  bench::start();
  const int zeilen = std::max(100, optionen.zahl("--rows", 100000)), lesen = optionen.zahl("--reads", 5000),
            schreiben = optionen.zahl("--writes", 3000), runden = optionen.zahl("--rounds", 9);
  int schritte = optionen.zahl("--steps", 50000);
  schritte = std::min(schritte, zeilen);
  zpg::PgServer pg("-c synchronous_commit=off -c fsync=off");
  if (!pg.laeuft) {
    bench::scheitern("the PostgreSQL server does not start (initdb and pg_ctl of PostgreSQL 13..17)");
  }
  o_programm(pg.verbindung);
  o_indop1();
  if (ok1 != 0) {
    fehler("open");
    bench::scheitern("the file does not open");
  }
  Direkt d;
  if (!d.verbinden(pg.verbindung)) {
    bench::scheitern("no direct connection");
  }
  {
    SQLHSTMT h;
    SQLAllocHandle(SQL_HANDLE_STMT, d.dbc, &h);
    std::string sql = "INSERT INTO kunden SELECT n, 'Kunde ' || n, 'Ort', n % 1000, DATE '2024-02-01', 7 "
                      "FROM generate_series(1, " + std::to_string(zeilen) + ") AS g(n)";
    const bool geladen = gut(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    sql = "ANALYZE kunden";
    SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    if (!geladen || gezaehlt(d, 1, zeilen) != zeilen) {
      bench::scheitern("the table was not loaded");
    }
  }
  std::vector<int> folge(static_cast<size_t>(lesen));
  std::mt19937 zufall(42);
  for (int& n : folge) n = 1 + static_cast<int>(zufall() % static_cast<unsigned>(zeilen));

  /* per operation and way: the wall times and this process's CPU times */
  std::vector<double> t_lesen[2], t_folgen[2], t_schreiben[2];
  std::vector<double> c_lesen[2], c_folgen[2], c_schreiben[2];
  double cpu0 = 0;
  /* new customers after the loaded ones; the number has 6 digits */
  int neu = zeilen + 1;
  if (zeilen + 2 * runden * schreiben >= 1000000) {
    optionen.falsch();
  }
  /* each operation through both ways right after each other, the first
  ** of the two alternating from round to round */
  for (int r = 0; r < runden; ++r) {
    const int ab = 1 + static_cast<int>(zufall() % static_cast<unsigned>(zeilen - schritte + 1));
    /* the reads in blocks, both ways by turns block by block (the first
    ** alternating), so that a change of the machine's load in the round
    ** falls on both alike */
    double t[2] = {0, 0}, c[2] = {0, 0};
    for (size_t ab = 0, block = 0; ab < folge.size(); ab += kLeseblock, ++block) {
      const size_t bis = std::min(folge.size(), ab + kLeseblock);
      for (int s = 0; s < 2; ++s) {
        const bool o = (s + r + static_cast<int>(block)) % 2 == 0;
        cpu0 = bench::cpu();
        const double a = o ? lesen_o(folge, ab, bis) : lesen_direkt(d, folge, ab, bis);
        bench::pruefen(a >= 0, "a row read was not the row asked for");
        c[o ? 0 : 1] += bench::cpu() - cpu0;
        t[o ? 0 : 1] += a;
      }
    }
    for (int w = 0; w < 2; ++w) {
      c_lesen[w].push_back(c[w]);
      t_lesen[w].push_back(t[w]);
    }
    for (int s = 0; s < 2; ++s) {
      const bool o = (s + r) % 2 == 0;
      cpu0 = bench::cpu();
      const double b = o ? folgen_o(ab, schritte) : folgen_direkt(d, ab, schritte);
      bench::pruefen(b >= 0, "the rows did not follow in order");
      c_folgen[o ? 0 : 1].push_back(bench::cpu() - cpu0);
      t_folgen[o ? 0 : 1].push_back(b);
    }
    for (int s = 0; s < 2; ++s) {
      const bool o = (s + r) % 2 == 0;
      cpu0 = bench::cpu();
      const double c = o ? schreiben_o(neu, schreiben) : schreiben_direkt(d, neu, schreiben);
      bench::pruefen(c >= 0, "a write failed");
      c_schreiben[o ? 0 : 1].push_back(bench::cpu() - cpu0);
      bench::pruefen(gezaehlt(d, neu, schreiben) == schreiben, "rows written are missing");
      neu += schreiben;
      t_schreiben[o ? 0 : 1].push_back(c);
    }
  }
  __oiclose(1);

  std::printf("bench-odbc: PostgreSQL, %d rows, %d rounds, medians\n", zeilen, runden);
  const struct {
    const char* name;
    std::vector<double>*t, *c;
    int anzahl;
  } zeilen_aus[] = {{"read ", t_lesen, c_lesen, lesen},
                    {"next ", t_folgen, c_folgen, schritte},
                    {"write", t_schreiben, c_schreiben, schreiben}};
  for (const auto& z : zeilen_aus) {
    const double o = median(z.t[0]), x = median(z.t[1]);
    const double co = median(z.c[0]), cx = median(z.c[1]);
    std::printf("%s  O file %8.0f/s   ODBC %8.0f/s   ratio %.2f   client CPU %.1f / %.1f us, ratio %.2f\n", z.name,
                z.anzahl / o, z.anzahl / x, o / x, 1e6 * co / z.anzahl, 1e6 * cx / z.anzahl, co / cx);
  }
  bench::urteil("every row read was the row asked for, in order, every row written is there");
  return 0;
}
