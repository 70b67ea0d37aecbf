/*
** Databases through ODBC: the ODBC and transaction built-ins of the macro
** language, on unixODBC, so a program reaches any database that has an
** ODBC driver (PostgreSQL, SQLite, ...).
**
** Model. A program works with ODBC numbers 1..32. ODBC_CONNECT opens a
** connection under a number; ODBC_JOIN gives a further number a statement
** of its own on the connection of an open number (so one connection can
** read two result sets, and both numbers share its transaction). Every
** other built-in names the number it works on: the statement runs there,
** its result set is read there, commit, rollback and the connection
** attributes go to the number's connection. A connection closes when the
** last number on it is disconnected.
**
** Texts: the program's texts are code page 850; statement texts, parameter
** values, table patterns and connection arguments go to the driver as
** UTF-8, and what the driver returns comes back as code page 850 (a
** character it lacks becomes "?").
**
** Safety: statement texts are what the program wrote; values reach the
** driver only as parameters of a prepared statement (ODBC_SETPARAM), never
** pasted into the text. A password is passed to the driver (in a
** connection string in braces, its "}" doubled) and kept nowhere; the last
** error text holds the driver's diagnostics with the password taken out.
**
** Rows: a driver gives each column of a row once; the values of the row
** are read at the first ODBC_GET_... after a fetch and kept, so a column
** reads the same however often and in whatever order it is asked for.
**
** Results: number built-ins give -1 on an error, whose text
** ODBC_GET_LAST_ERROR$ then returns; text built-ins give "" on an error.
*/
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/odbcbase.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

constexpr int kNummern = 32;

struct Verbindung {
  SQLHDBC dbc = SQL_NULL_HDBC;
  ~Verbindung() {
    if (dbc == SQL_NULL_HDBC) return;
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
};

/* A column of the current row as read: its value, or none for a NULL or
** a failed read (then with the error text, code page 850). */
struct Spalte {
  std::optional<std::string> wert;
  std::string fehler;
};

struct Nummer {
  std::shared_ptr<Verbindung> verbindung;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  bool vorbereitet = false;
  std::vector<std::string> parameter; /* values of ODBC_SETPARAM, UTF-8 */
  std::vector<SQLLEN> laengen;
  /* The values of the current row, read at the first ODBC_GET_... after a
  ** fetch: a driver gives each column once, and a column read again must
  ** give the same value. Cleared by every fetch and statement. */
  std::vector<Spalte> zeile;
  bool zeile_gelesen = false;
  ~Nummer() {
    if (stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  }
};

std::array<std::unique_ptr<Nummer>, kNummern + 1> nummern;
std::string letzter_fehler; /* code page 850 */

std::string utf8(STRING s) { return win::oem_to_utf8(zolm::text_of(s)); }
STRING ergebnis(const std::string& utf8_text) {
  const std::string t = win::utf8_to_oem(utf8_text);
  return zolm::make_temporary(t.data(), static_cast<int>(t.size()));
}

int fehler(const std::string& text_oem) {
  letzter_fehler = text_oem;
  return -1;
}

using zodbc::ok;

/* The diagnostics of a handle as the last error: "SQLSTATE: message"
** lines joined by "; ", without the secret when one is given. */
int diagnose(SQLSMALLINT art, SQLHANDLE h, const std::string& geheim = std::string()) {
  const std::string text = zodbc::ohne_geheimnis(zodbc::diagnose(art, h).text, geheim);
  return fehler(win::utf8_to_oem(text.empty() ? "ODBC-Fehler" : text));
}

bool nummer_gueltig(int nr) {
  if (nr >= 1 && nr <= kNummern) return true;
  fehler(OEM("ODBC-Nummer ist < 1 oder > 32: ") + std::to_string(nr));
  return false;
}

/* The open number nr, or null after setting the error. */
Nummer* offen(int nr) {
  if (!nummer_gueltig(nr)) return nullptr;
  if (!nummern[static_cast<size_t>(nr)]) {
    fehler(OEM("ODBC-Nummer ist nicht verbunden: ") + std::to_string(nr));
    return nullptr;
  }
  return nummern[static_cast<size_t>(nr)].get();
}

/* A statement handle on the connection for a new number; the error
** without the secret when one is given (the password of the connect that
** made the connection just now). */
bool anweisung_anlegen(Nummer& n, const std::string& geheim = std::string()) {
  if (ok(SQLAllocHandle(SQL_HANDLE_STMT, n.verbindung->dbc, &n.stmt))) return true;
  n.stmt = SQL_NULL_HSTMT;
  diagnose(SQL_HANDLE_DBC, n.verbindung->dbc, geheim);
  return false;
}

/* Closes the open result set of a number before the next statement. */
void cursor_schliessen(Nummer& n) {
  SQLFreeStmt(n.stmt, SQL_CLOSE);
  n.zeile_gelesen = false;
}

/* Number of result columns after an execution; -1 with the error. */
int nach_ausfuehrung(Nummer& n, SQLRETURN r) {
  if (!ok(r) && r != SQL_NO_DATA) return diagnose(SQL_HANDLE_STMT, n.stmt);
  SQLSMALLINT spalten = 0;
  SQLNumResultCols(n.stmt, &spalten);
  return spalten;
}

/* The value of a column of the current row as UTF-8 text; false for a
** NULL or an error (error set). */
bool spaltenwert(Nummer& n, int spalte, std::string* wert) {
  wert->clear();
  char puffer[4096];
  SQLLEN laenge = 0;
  for (;;) {
    const SQLRETURN r = SQLGetData(n.stmt, static_cast<SQLUSMALLINT>(spalte), SQL_C_CHAR, puffer, sizeof puffer, &laenge);
    if (r == SQL_NO_DATA) return true;
    if (!ok(r)) {
      diagnose(SQL_HANDLE_STMT, n.stmt);
      return false;
    }
    if (laenge == SQL_NULL_DATA) return false;
    /* what the piece holds: its length, or the whole buffer but its zero
    ** when the driver gives none it can keep (no total, more, or a length
    ** that is none) - never more than the driver wrote */
    const size_t stueck = laenge < 0 || laenge >= static_cast<SQLLEN>(sizeof puffer)
                              ? zodbc::puffertext(puffer, sizeof puffer - 1).size()
                              : static_cast<size_t>(laenge);
    wert->append(puffer, stueck);
    if (r == SQL_SUCCESS) return true;
  }
}

/* The value of column spalte of the current row, as read at its first
** request after the fetch (every column of the row is read then, in
** column order, which every driver allows); false for a NULL, a column
** that does not exist or a failed read (error set). */
bool zeilenwert(Nummer& n, int spalte, std::string* wert) {
  wert->clear();
  if (!n.zeile_gelesen) {
    SQLSMALLINT spalten = 0;
    SQLNumResultCols(n.stmt, &spalten);
    n.zeile.assign(static_cast<size_t>(std::max<SQLSMALLINT>(spalten, 0)), Spalte{});
    const std::string vorher = letzter_fehler;
    for (SQLSMALLINT i = 1; i <= spalten; ++i) {
      Spalte& s = n.zeile[static_cast<size_t>(i - 1)];
      std::string w;
      letzter_fehler.clear();
      if (spaltenwert(n, i, &w)) {
        s.wert = std::move(w);
      } else {
        s.fehler = letzter_fehler;
      }
    }
    letzter_fehler = vorher;
    n.zeile_gelesen = true;
  }
  if (spalte < 1 || static_cast<size_t>(spalte) > n.zeile.size()) {
    fehler(OEM("ODBC-Spalte ist nicht vorhanden: ") + std::to_string(spalte));
    return false;
  }
  const Spalte& s = n.zeile[static_cast<size_t>(spalte - 1)];
  if (!s.fehler.empty()) fehler(s.fehler);
  if (!s.wert) return false;
  *wert = *s.wert;
  return true;
}

/* The values of column spalte of every row of the number's result set,
** joined by ";". */
std::string liste(Nummer& n, int spalte) {
  std::string r, w;
  while (ok(SQLFetch(n.stmt))) {
    if (!spaltenwert(n, spalte, &w)) continue;
    if (!r.empty()) r += ";";
    r += w;
  }
  cursor_schliessen(n);
  return r;
}

/* A descriptor text of every result column, joined by ";". */
std::string spaltenliste(Nummer& n, SQLUSMALLINT feld) {
  SQLSMALLINT spalten = 0;
  SQLNumResultCols(n.stmt, &spalten);
  std::string r;
  for (SQLSMALLINT i = 1; i <= spalten; ++i) {
    SQLCHAR text[512] = {0};
    SQLSMALLINT l = 0;
    if (!ok(SQLColAttribute(n.stmt, static_cast<SQLUSMALLINT>(i), feld, text, sizeof text, &l, nullptr))) text[0] = 0;
    if (i > 1) r += ";";
    r += zodbc::puffertext(text, sizeof text);
  }
  return r;
}

int verbindungsattribut(int nr, SQLINTEGER attribut, SQLULEN wert) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  if (!ok(SQLSetConnectAttr(n->verbindung->dbc, attribut, reinterpret_cast<SQLPOINTER>(wert), 0))) {
    return diagnose(SQL_HANDLE_DBC, n->verbindung->dbc);
  }
  return 0;
}

int anweisungsattribut(int nr, SQLINTEGER attribut, SQLULEN wert) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  if (!ok(SQLSetStmtAttr(n->stmt, attribut, reinterpret_cast<SQLPOINTER>(wert), 0))) {
    return diagnose(SQL_HANDLE_STMT, n->stmt);
  }
  return 0;
}

int transaktion_beenden(int nr, SQLSMALLINT art) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  if (!ok(SQLEndTran(SQL_HANDLE_DBC, n->verbindung->dbc, art))) return diagnose(SQL_HANDLE_DBC, n->verbindung->dbc);
  return 0;
}

/* The numbers of a list "1;2;3"; false on a text that is no list. */
bool nummernliste(STRING s, std::vector<int>* r) {
  const std::string t = zolm::text_of(s);
  size_t p = 0;
  while (p <= t.size()) {
    size_t e = t.find(';', p);
    if (e == std::string::npos) e = t.size();
    const std::string teil = t.substr(p, e - p);
    char* ende = nullptr;
    const long n = std::strtol(teil.c_str(), &ende, 10);
    if (teil.empty() || (*ende != 0 && *ende != ' ')) return false;
    r->push_back(static_cast<int>(n));
    p = e + 1;
  }
  return !r->empty();
}

/* The database name of a number's connection, as the driver reports it. */
std::string datenbankname(const Nummer& n) {
  SQLCHAR name[512] = {0};
  SQLSMALLINT l = 0;
  if (!ok(SQLGetInfo(n.verbindung->dbc, SQL_DATABASE_NAME, name, sizeof name, &l))) return "";
  return zodbc::puffertext(name, sizeof name);
}
}  // namespace

extern "C" {

int __zo_odbc_connect(int nr, int art, STRING dsn, STRING user, STRING passwort, STRING datenbank) {
  if (!nummer_gueltig(nr)) return -1;
  const SQLHENV umgebung = zodbc::umgebung();
  if (umgebung == SQL_NULL_HENV) return fehler(OEM("ODBC-Umgebung kann nicht angelegt werden"));
  nummern[static_cast<size_t>(nr)].reset();
  auto v = std::make_shared<Verbindung>();
  if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, umgebung, &v->dbc))) {
    v->dbc = SQL_NULL_HDBC;
    return diagnose(SQL_HANDLE_ENV, umgebung);
  }
  const std::string db = utf8(datenbank);
  if (!db.empty()) {
    SQLSetConnectAttr(v->dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char*>(db.c_str()), SQL_NTS);
  }
  SQLRETURN r;
  const std::string quelle = utf8(dsn), name = utf8(user), wort = utf8(passwort);
  if (art == 1) {
    /* a connection string of the driver; user and password, when given,
    ** are added as the driver's UID and PWD attributes (the password in
    ** braces) */
    std::string text = quelle;
    if (!name.empty()) text += ";UID=" + name;
    if (!wort.empty()) text += ";" + zodbc::attribut("PWD", wort);
    SQLCHAR aus[1024];
    SQLSMALLINT l;
    r = SQLDriverConnect(v->dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, aus, sizeof aus, &l,
                         SQL_DRIVER_NOPROMPT);
  } else {
    r = SQLConnect(v->dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(quelle.c_str())), SQL_NTS,
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(name.c_str())), SQL_NTS,
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(wort.c_str())), SQL_NTS);
  }
  if (!ok(r)) {
    diagnose(SQL_HANDLE_DBC, v->dbc, wort);
    SQLFreeHandle(SQL_HANDLE_DBC, v->dbc);
    v->dbc = SQL_NULL_HDBC;
    return -1;
  }
  auto n = std::make_unique<Nummer>();
  n->verbindung = v;
  if (!anweisung_anlegen(*n, wort)) return -1;
  nummern[static_cast<size_t>(nr)] = std::move(n);
  return 0;
}

/* JOIN: number nr shares the connection of number mit with a statement of
** its own; the string variable receives the connection's database name, the
** same text ODBC_GET_DATABASE_NAME$ gives, so a program can tell which
** database the new number reads. */
int __zo_odbc_join(int nr, int mit, STRING datenbank) {
  if (datenbank) zolm::assign_text(datenbank, "", 0);
  Nummer* m = offen(mit);
  if (!m || !nummer_gueltig(nr)) return -1;
  auto n = std::make_unique<Nummer>();
  n->verbindung = m->verbindung;
  if (!anweisung_anlegen(*n)) return -1;
  nummern[static_cast<size_t>(nr)] = std::move(n);
  if (datenbank) {
    const std::string name = win::utf8_to_oem(datenbankname(*nummern[static_cast<size_t>(nr)]));
    zolm::assign_text(datenbank, name.data(), static_cast<int>(name.size()));
  }
  return 0;
}

int __zo_odbc_disconnect(int nr) {
  if (!offen(nr)) return -1;
  nummern[static_cast<size_t>(nr)].reset();
  return 0;
}

int __zo_odbc_exec_direct(int nr, STRING sql) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  cursor_schliessen(*n);
  n->vorbereitet = false;
  std::string text = utf8(sql);
  return nach_ausfuehrung(*n, SQLExecDirect(n->stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
}

int __zo_odbc_prepare(int nr, STRING sql) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  cursor_schliessen(*n);
  SQLFreeStmt(n->stmt, SQL_RESET_PARAMS);
  n->parameter.clear();
  n->laengen.clear();
  std::string text = utf8(sql);
  if (!ok(SQLPrepare(n->stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
    n->vorbereitet = false;
    return diagnose(SQL_HANDLE_STMT, n->stmt);
  }
  n->vorbereitet = true;
  return 0;
}

int __zo_odbc_setparam(int nr, STRING wert, int nummer) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  if (!n->vorbereitet) return fehler(OEM("Es wurde kein ODBC_PREPARE ausgeführt."));
  const size_t i = nummer > 0 ? static_cast<size_t>(nummer) : n->parameter.size() + 1;
  if (i > 999) return fehler(OEM("Parameternummer ist unzulässig: ") + std::to_string(nummer));
  if (n->parameter.size() < i) {
    n->parameter.resize(i);
    n->laengen.resize(i);
  }
  n->parameter[i - 1] = utf8(wert);
  return static_cast<int>(i);
}

int __zo_odbc_exec_prepared(int nr) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  if (!n->vorbereitet) return fehler(OEM("Es wurde kein ODBC_PREPARE ausgeführt."));
  cursor_schliessen(*n);
  /* the values are bound now, when none of them moves any more */
  for (size_t i = 0; i < n->parameter.size(); ++i) {
    std::string& w = n->parameter[i];
    n->laengen[i] = static_cast<SQLLEN>(w.size());
    const SQLRETURN r = SQLBindParameter(n->stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                         SQL_VARCHAR, w.size() + 1, 0, w.data(), static_cast<SQLLEN>(w.size() + 1),
                                         &n->laengen[i]);
    if (!ok(r)) return diagnose(SQL_HANDLE_STMT, n->stmt);
  }
  return nach_ausfuehrung(*n, SQLExecute(n->stmt));
}

int __zo_odbc_fetch(int nr) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  const SQLRETURN r = SQLFetch(n->stmt);
  n->zeile_gelesen = false;
  if (r == SQL_NO_DATA) return 0;
  return ok(r) ? 1 : diagnose(SQL_HANDLE_STMT, n->stmt);
}

int __zo_odbc_extfetch(int nr, int richtung, int versatz, long* zeilen) {
  Nummer* n = offen(nr);
  if (zeilen) *zeilen = 0;
  if (!n) return -1;
  if (richtung < SQL_FETCH_NEXT || richtung > SQL_FETCH_RELATIVE) {
    return fehler(OEM("Unzulässige Leserichtung bei ODBC_EXTFETCH: ") + std::to_string(richtung));
  }
  const SQLRETURN r = SQLFetchScroll(n->stmt, static_cast<SQLSMALLINT>(richtung), versatz);
  n->zeile_gelesen = false;
  if (r == SQL_NO_DATA) return 0;
  if (!ok(r)) return diagnose(SQL_HANDLE_STMT, n->stmt);
  if (zeilen) *zeilen = 1;
  return 1;
}

STRING __zo_odbc_get_datastring(int nr, int spalte) {
  Nummer* n = offen(nr);
  std::string w;
  if (n) zeilenwert(*n, spalte, &w);
  return ergebnis(w);
}

long __zo_odbc_get_datalong(int nr, int spalte) {
  Nummer* n = offen(nr);
  std::string w;
  if (!n || !zeilenwert(*n, spalte, &w)) return n ? 0 : -1;
  return std::strtol(w.c_str(), nullptr, 10);
}

double __zo_odbc_get_datadouble(int nr, int spalte) {
  Nummer* n = offen(nr);
  std::string w;
  if (!n || !zeilenwert(*n, spalte, &w)) return n ? 0 : -1;
  return std::strtod(w.c_str(), nullptr);
}

STRING __zo_odbc_col_names(int nr) {
  Nummer* n = offen(nr);
  return ergebnis(n ? spaltenliste(*n, SQL_DESC_NAME) : std::string());
}

STRING __zo_odbc_data_types(int nr) {
  Nummer* n = offen(nr);
  return ergebnis(n ? spaltenliste(*n, SQL_DESC_TYPE_NAME) : std::string());
}

STRING __zo_odbc_table_names(int nr, STRING muster) {
  Nummer* n = offen(nr);
  if (!n) return ergebnis("");
  cursor_schliessen(*n);
  std::string m = utf8(muster);
  if (m.empty()) m = "%";
  if (!ok(SQLTables(n->stmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(m.data()), SQL_NTS, nullptr, 0))) {
    diagnose(SQL_HANDLE_STMT, n->stmt);
    return ergebnis("");
  }
  return ergebnis(liste(*n, 3));
}

STRING __zo_odbc_index_names(int nr, STRING tabelle) {
  Nummer* n = offen(nr);
  if (!n) return ergebnis("");
  cursor_schliessen(*n);
  std::string t = utf8(tabelle);
  if (!ok(SQLStatistics(n->stmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS, SQL_INDEX_ALL,
                        SQL_QUICK))) {
    diagnose(SQL_HANDLE_STMT, n->stmt);
    return ergebnis("");
  }
  /* the statistics row of the table itself has no index name */
  return ergebnis(liste(*n, 6));
}

STRING __zo_odbc_get_database_name(int nr) {
  Nummer* n = offen(nr);
  return ergebnis(n ? datenbankname(*n) : std::string());
}

long __zo_odbc_get_number_rows(int nr) {
  Nummer* n = offen(nr);
  if (!n) return -1;
  SQLLEN zeilen = -1;
  if (!ok(SQLRowCount(n->stmt, &zeilen))) return diagnose(SQL_HANDLE_STMT, n->stmt);
  return static_cast<long>(zeilen);
}

int __zo_odbc_commit(int nr) { return transaktion_beenden(nr, SQL_COMMIT); }
int __zo_odbc_rollback(int nr) { return transaktion_beenden(nr, SQL_ROLLBACK); }

int __zo_odbc_set_autocommit(int nr, int an) {
  return verbindungsattribut(nr, SQL_ATTR_AUTOCOMMIT, an ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
}

int __zo_odbc_set_isolation(int nr, int stufe) {
  return verbindungsattribut(nr, SQL_ATTR_TXN_ISOLATION, static_cast<SQLULEN>(stufe));
}

int __zo_odbc_set_cursortype(int nr, int art) {
  return anweisungsattribut(nr, SQL_ATTR_CURSOR_TYPE, static_cast<SQLULEN>(art));
}

int __zo_odbc_set_concurrency(int nr, int art) {
  return anweisungsattribut(nr, SQL_ATTR_CONCURRENCY, static_cast<SQLULEN>(art));
}

STRING __zo_odbc_get_last_error(void) {
  return zolm::make_temporary(letzter_fehler.data(), static_cast<int>(letzter_fehler.size()));
}

/* Transactions over the connections of a list of ODBC numbers ("1;3"):
** START_TRANSACTION switches their automatic commit off, END_TRANSACTION
** commits and ROLLBACK_TRANSACTION rolls back, both switch it on again.
** Every number is tried; the result is 0, or -1 when one failed. */
int __zo_start_transaction(STRING s) {
  std::vector<int> liste;
  if (!nummernliste(s, &liste)) return fehler(OEM("Unzulässige Liste der ODBC-Nummern: ") + zolm::text_of(s));
  int r = 0;
  for (int nr : liste) r = __zo_odbc_set_autocommit(nr, 0) < 0 ? -1 : r;
  return r;
}

static int transaktion_ende(STRING s, SQLSMALLINT art) {
  std::vector<int> liste;
  if (!nummernliste(s, &liste)) return fehler(OEM("Unzulässige Liste der ODBC-Nummern: ") + zolm::text_of(s));
  int r = 0;
  for (int nr : liste) {
    if (transaktion_beenden(nr, art) < 0) r = -1;
    if (__zo_odbc_set_autocommit(nr, 1) < 0) r = -1;
  }
  return r;
}

int __zo_end_transaction(STRING s) { return transaktion_ende(s, SQL_COMMIT); }
int __zo_rollback_transaction(STRING s) { return transaktion_ende(s, SQL_ROLLBACK); }

}  // extern "C"
