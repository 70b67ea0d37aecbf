/*
** Files of type O: the record statements on SQL tables through ODBC.
**
** The family __oiopen ... __orecno has the arguments and results of the own
** family (__iopen ... __recno, fileops.cpp): the record buffer, the key
** texts that the program's key builders make, the returned key, the result
** pair, the position for NEXT and PREVIOUS, WRITE's 1061 for a primary key
** that exists. So every record statement, the browse, the selection lists
** and the reports work on a table as on an own file.
**
** Mapping.
**   table       ODBC_TABLE of the file (as written, "schema.table" allowed),
**               else the file's name (iopenname, which NEWNAME changes) in
**               lower case.
**   connection  ODBC_DATABASE: a data source name, or a whole connection
**               string when it holds "="; ODBC_USERID and ODBC_PASSWORD are
**               added. One connection per distinct database, user and
**               password, shared by the program's O files.
**   columns     the description's fields by name, in lower case (the names
**               of the dBASE field table that the program fills before the
**               open: "$" dropped, "." as "_"); an existing table's own
**               spelling of a name is kept. Typed from the field kind:
**                 text     VARCHAR(length)  trailing blanks are not stored
**                 number   NUMERIC(length, decimals), packed ones too
**                 date     DATE             the empty date (zeros) is NULL
**               A NULL reads as blanks, zeros or the empty date.
**   keys        key 0 is the primary key; every other key orders by its
**               fields and then by the primary key's (duplicates allowed).
**               Key texts are split into the key's fields by the segments
**               of the structure text (for O files one per field).
**
** Reading. READ with a key, START and the steps in key order are prepared,
** parameterised statements, one per file, key and kind, made on first use:
**     SELECT <columns> FROM t WHERE (k1,k2,p1) > (?,?,?) ORDER BY k1,k2,p1 LIMIT 32
** A READ with a key does what a bound, prepared SELECT does, one execute
** and one fetch into the bound columns (one round trip), and besides only
** the conversion of its row into the record: its key values are written
** straight into the bound parameters, the position it leaves is made into
** values only when a step asks for it.
** NEXT and PREVIOUS hand out the rows of such a page one by one and ask for
** the next page from the last row given (keyset paging): never a cursor
** over the whole table, never a text built from values. A page read is
** dropped by every other operation of the program on the table, so a row
** handed out from it is at most one page of steps old; a record that is to
** be locked is always read anew. A row whose key column is NULL (a table
** filled by another program) has no place in that key's order: the steps
** and START pass it by.
**
** Creating. The open that may create (create 1 with write permission)
** creates a missing table with its primary key and one index per further
** key ("<table>_k<n>"), all in one transaction; REORG creates the indexes
** that are missing. Programs that open a missing table at the same moment
** all open it: a create that another program's create beat finds the table
** that one made (with its indexes) and opens it. A table that lacks a
** column of the description is refused, naming the columns.
**
** Locks. A record lock is a row lock (SELECT ... FOR UPDATE NOWAIT, where
** the database offers it: PostgreSQL, MySQL) in a transaction of the
** connection, taken where the own family keeps a record lock (READ before
** DELETE, the re-read before a rewrite, HOLDLOCK, NOUNLOCK). A row that
** another program holds is waited for as a record is (the notice
** "Datensatz in <table> ist gesperrt seit ..." after the lock wait time,
** the abort key gives 1901). The transaction ends, releasing the locks,
** when no file of the connection holds a lock any more: UNLOCK, the next
** read, the rewrite or delete that the lock was for, CLOSE. Changes made
** while locks are held belong to that transaction: they reach the table,
** for this and every other program, when it ends. Without row locks
** (SQLite) a rewrite or delete compares the row as it was read in the same
** statement (optimistic): a row changed meanwhile is not touched and the
** result is 1065/926.
**
** Errors. A failure of the driver gives the own family's result code for
** its kind (connection 1071, data 1041, lock conflict 1901) with the detail
** 940; its error text (__fehlertext, through the file layer's text of its
** last failure, and ERRORTEXT$) is the SQLSTATE and the driver's message. A
** password is never part of a message: it is taken out of every text of
** the driver.
**
** A lost connection. A statement that fails because the connection is gone
** (SQLSTATE class 08, or a connection the driver reports dead: the database
** was restarted, the network broke) is
** reported as it failed and never run again: the database may have done it.
** The next operation on a file of that connection connects once more with
** the settings of the first connection (database, user, password) and then
** runs; when that connection fails too, the operation reports it and the one
** after it tries again. The positions of NEXT and PREVIOUS are the program's
** own and stay; the row locks and their transaction were the lost
** connection's: the database undid the changes made under them, which the
** failed statement's text says.
**
** Not offered: SEARCH (1031/946), and USERS counts only this program (1).
*/
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/filescreen.h"
#include "core/dfile.h"
#include "values/zstring.h"
#include "files/filetab.h"
#include "files/odbcbase.h"
#include "files/odbcwert.h"
#include "files/results.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zres;
using zodbc::ok;

namespace {

constexpr int kSeite = 32; /* rows of a page in key order */

/* The empty date in a comparison of key values: NULL, which it is in the
** table, compares with nothing; the lowest date puts it before every date,
** where it stands in an own file's key. */
constexpr char kLeeresDatum[] = "0001-01-01";

/* Details of the result pair that only this family gives. */
constexpr int kTreiber = 940;        /* the driver's error; its text the SQLSTATE and message */
constexpr int kSpaltenFehlen = 941;  /* the table lacks columns of the description */
constexpr int kKeineDatenbank = 943; /* no ODBC_DATABASE for the file */
constexpr int kPasstNicht = 944;     /* a value of the table does not fit its field */
constexpr int kFeldtabelle = 945;    /* the field table does not describe the record */
constexpr int kKeineSuche = 946;     /* SEARCH on a table */

/* ------------------------------------------------------------------ model */

using zodbc::Art;
using zodbc::Feld;
using zodbc::satz_aus_wert;
using zodbc::wert_aus_satz;

struct Schluessel {
  std::vector<int> felder;  /* the key's fields, in key order */
  std::vector<int> ordnung; /* its order: the key's fields, then the primary key's others */
};

/* A row as read: the record, and which columns were NULL. */
struct Zeile {
  std::string satz;
  std::vector<char> null;
};

struct Verbindung {
  std::string datenbank, benutzer, passwort;
  bool verloren = false; /* the connection is gone: connect anew before the next statement */
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT hilfe = SQL_NULL_HSTMT; /* catalog, DDL, savepoints */
  bool zeilensperren = false;      /* SELECT ... FOR UPDATE NOWAIT */
  std::string quote = "\"";
  bool transaktion = false;
  std::set<int> halter; /* files that hold row locks in the transaction */
  int dateien = 0;
  ~Verbindung() {
    if (hilfe != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, hilfe);
    if (dbc == SQL_NULL_HDBC) return;
    if (transaktion) SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
};
std::vector<std::unique_ptr<Verbindung>> g_verbindungen;

/* A prepared statement with its parameters and result columns bound to
** buffers of its own (column-wise, `zeilen` rows a fetch). */
struct Anweisung {
  SQLHSTMT h = SQL_NULL_HSTMT;
  std::vector<int> param_felder;
  std::vector<std::vector<char>> param;
  std::vector<SQLLEN> param_ind;
  bool liefert = false;
  SQLULEN zeilen = 1;
  std::vector<size_t> spalte_ab; /* per field: offset of its column in puffer */
  std::vector<size_t> breite;
  std::vector<char> puffer;
  std::vector<SQLLEN> ind; /* per field, per row */
  SQLULEN geholt = 0;
  ~Anweisung() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
};

/* The position for NEXT and PREVIOUS: a point in the order of a key (the
** order tuple of a row, or a key value), whether a step takes a row equal
** to it, and the page read last from it. A point that is a row (of the
** page, or the row a READ gave) is made into values only when a statement
** needs them (aus_seite, aus_satz): most reads are never followed by a
** step. */
struct Stand {
  int key = -1;
  std::vector<std::string> punkt;
  int aus_seite = -1;    /* the point is this row of the page */
  bool aus_satz = false; /* the point is the row of `satz` */
  std::string satz;
  bool voll = true;
  bool vor_mit = false, zurueck_mit = false;
  std::vector<Zeile> seite;
  size_t zeilen = 0;  /* rows of the page */
  int richtung = 0;   /* of the page: 1 forward, -1 backward, 0 none */
  size_t naechste = 0;
};

struct ODatei {
  bool offen = false;
  Verbindung* v = nullptr;
  std::string tabelle; /* as written in statements: quoted, qualified */
  std::string name;    /* the table's name for messages */
  std::vector<Feld> felder;
  std::vector<Schluessel> keys;
  int satzlaenge = 0;
  int share = 0;
  std::map<std::string, std::unique_ptr<Anweisung>> anweisungen;
  std::vector<std::array<Anweisung*, 9>> lese; /* per key and kind (Lesart), once prepared */
  Stand stand;
  std::set<std::string> gesperrt; /* primary-key texts of the rows this program locked */
  Zeile gelesen;                  /* the row of the last read before a change (modes 2, 3) */
  bool gelesen_da = false;
};
/* The tables by file number, made at their first use: a program that uses
** no table does not build them at its start. */
struct ODateien {
  std::unique_ptr<ODatei[]> d = std::make_unique<ODatei[]>(251);
  ODatei& operator[](int n) { return d[static_cast<size_t>(n)]; }
  ODatei* begin() { return d.get(); }
  ODatei* end() { return d.get() + 251; }
};
ODateien& odateien() {
  static ODateien t;
  return t;
}

/* ------------------------------------------------------------ results */

void ergebnis(int a, int b) {
  ok1 = a;
  ok2 = b;
}

/* A failure with a text of its own (code page 850, one line, at most 300
** characters: callers append it to buffers of 512). */
void fehler(int a, int b, const std::string& text_oem) {
  std::string t = " " + text_oem;
  for (char& c : t)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  if (t.size() > 300) t = t.substr(0, 297) + "...";
  zfile::eigener_fehler(a, b, t);
}

/* Whether a failure lost the connection: its SQLSTATE is of class 08, or
** the driver says the connection is dead (a driver may report the end of
** the connection first as a general error, HY000, and 08S01 only for the
** statements after it). */
bool verbindung_weg(Verbindung* v, const std::string& zustand) {
  if (zustand.compare(0, 2, "08") == 0) return true;
  if (v->dbc == SQL_NULL_HDBC) return false;
  SQLUINTEGER tot = SQL_CD_FALSE;
  return ok(SQLGetConnectAttr(v->dbc, SQL_ATTR_CONNECTION_DEAD, &tot, 0, nullptr)) && tot == SQL_CD_TRUE;
}

/* A failure that lost the connection marks it for a new one: its
** transaction and row locks are gone with it. The text to add to the
** failure's message then; empty otherwise. */
std::string verlust_pruefen(Verbindung* v, const std::string& zustand) {
  if (!v || !verbindung_weg(v, zustand)) return "";
  const bool sperren = v->transaktion;
  v->verloren = true;
  v->transaktion = false;
  v->halter.clear();
  for (ODatei& d : odateien()) {
    if (d.v == v) d.gesperrt.clear();
  }
  return sperren ? "; die Sperren und die Änderungen unter ihnen sind verloren" : "";
}

/* The driver's diagnostics of a handle as the result: the code by the kind
** of failure (SQLSTATE class), the detail kTreiber, the text "ODBC" and
** the diagnostics without the password. */
void treiberfehler(Verbindung* v, SQLSMALLINT art, SQLHANDLE h) {
  const zodbc::Diagnose d = zodbc::diagnose(art, h);
  const std::string klasse = d.zustand.substr(0, 2);
  const int code = klasse == "22" || klasse == "23" ? kArgument : klasse == "40" ? kLocked : kOpen;
  std::string text = v ? zodbc::ohne_geheimnis(d.text, v->passwort) : d.text;
  if (text.empty()) text = "?";
  text += verlust_pruefen(v, d.zustand);
  fehler(code, kTreiber, win::utf8_to_oem("ODBC " + text));
}

bool im_bereich(int n) { return n >= 1 && n <= 250; }

/* ------------------------------------------------------------ SQL text */

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string quoted(const Verbindung& v, const std::string& name) {
  if (v.quote.empty() || v.quote == " ") return name;
  std::string r = v.quote;
  for (char c : name) {
    r += c;
    if (std::string(1, c) == v.quote) r += c;
  }
  return r + v.quote;
}

std::string spalte(const ODatei& d, int f) { return quoted(*d.v, d.felder[static_cast<size_t>(f)].spalte); }

std::string spaltenliste(const ODatei& d) {
  std::string r;
  for (size_t f = 0; f < d.felder.size(); ++f) r += (f ? ", " : "") + spalte(d, static_cast<int>(f));
  return r;
}

/* "c op ?" or "(c1, c2) op (?, ?)". */
std::string vergleich(const ODatei& d, const std::vector<int>& felder, const char* op) {
  if (felder.size() == 1) return spalte(d, felder[0]) + " " + op + " ?";
  std::string l, r;
  for (size_t i = 0; i < felder.size(); ++i) {
    l += (i ? ", " : "") + spalte(d, felder[i]);
    r += i ? ", ?" : "?";
  }
  return "(" + l + ") " + op + " (" + r + ")";
}

std::string gleich(const ODatei& d, const std::vector<int>& felder) {
  std::string r;
  for (size_t i = 0; i < felder.size(); ++i) r += (i ? " AND " : "") + spalte(d, felder[i]) + " = ?";
  return r;
}

std::string reihenfolge(const ODatei& d, const std::vector<int>& felder, bool ab) {
  std::string r;
  for (size_t i = 0; i < felder.size(); ++i) r += (i ? ", " : "") + spalte(d, felder[i]) + (ab ? " DESC" : "");
  return r;
}

/* The kinds of the reading statements of a key. A point is a key value
** (the key's fields) or an order tuple (the key's order). */
enum Lesart { kGleich, kAb, kUeber, kUnter, kBis, kAbVoll, kNach, kVor, kBisVoll };

struct Leseform {
  const char* op;
  bool voll, absteigend;
};
const Leseform kLeseform[] = {{"=", false, false}, {">=", false, false}, {">", false, false},
                              {"<", false, true},  {"<=", false, true}, {">=", true, false},
                              {">", true, false},  {"<", true, true},   {"<=", true, true}};

/* ------------------------------------------------------------ statements */

size_t param_breite(const Feld& f) {
  return f.art == Art::kText ? static_cast<size_t>(f.laenge) * 3 + 1 : f.art == Art::kDatum ? 16 : 64;
}
size_t spalten_breite(const Feld& f) {
  return f.art == Art::kText ? static_cast<size_t>(f.laenge) * 3 + 2 : 80;
}

/* The statement `name` of file d, prepared on first use with the text that
** `sql` makes; null after the driver's error. */
template <typename Text>
Anweisung* anweisung(ODatei& d, const std::string& name, const std::vector<int>& params, bool liefert,
                     SQLULEN zeilen, const Text& sql_text) {
  auto it = d.anweisungen.find(name);
  if (it != d.anweisungen.end()) return it->second.get();
  const std::string sql = sql_text();
  auto a = std::make_unique<Anweisung>();
  if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, d.v->dbc, &a->h))) {
    a->h = SQL_NULL_HSTMT;
    treiberfehler(d.v, SQL_HANDLE_DBC, d.v->dbc);
    return nullptr;
  }
  std::string text = sql;
  if (!ok(SQLPrepare(a->h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
    treiberfehler(d.v, SQL_HANDLE_STMT, a->h);
    return nullptr;
  }
  a->param_felder = params;
  a->param.resize(params.size());
  a->param_ind.assign(params.size(), 0);
  for (size_t i = 0; i < params.size(); ++i) {
    const Feld& f = d.felder[static_cast<size_t>(params[i])];
    a->param[i].assign(param_breite(f), 0);
    SQLSMALLINT typ = SQL_VARCHAR;
    SQLULEN groesse = static_cast<SQLULEN>(f.laenge) * 3;
    SQLSMALLINT dez = 0;
    if (f.art == Art::kZahl || f.art == Art::kGepackt) {
      typ = SQL_NUMERIC;
      groesse = static_cast<SQLULEN>(f.laenge);
      dez = static_cast<SQLSMALLINT>(f.dezimalen);
    } else if (f.art == Art::kDatum) {
      typ = SQL_TYPE_DATE;
      groesse = 10;
    }
    if (!ok(SQLBindParameter(a->h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, typ, groesse, dez,
                             a->param[i].data(), static_cast<SQLLEN>(a->param[i].size()), &a->param_ind[i]))) {
      treiberfehler(d.v, SQL_HANDLE_STMT, a->h);
      return nullptr;
    }
  }
  a->liefert = liefert;
  if (liefert) {
    if (zeilen > 1 && (!ok(SQLSetStmtAttr(a->h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
                       !ok(SQLSetStmtAttr(a->h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(zeilen), 0)))) {
      zeilen = 1; /* a driver without row arrays: one row a fetch */
      SQLSetStmtAttr(a->h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    }
    a->zeilen = zeilen;
    SQLSetStmtAttr(a->h, SQL_ATTR_ROWS_FETCHED_PTR, &a->geholt, 0);
    size_t ab = 0;
    for (const Feld& f : d.felder) {
      a->spalte_ab.push_back(ab);
      a->breite.push_back(spalten_breite(f));
      ab += spalten_breite(f) * zeilen;
    }
    a->puffer.assign(ab, 0);
    a->ind.assign(d.felder.size() * zeilen, 0);
    for (size_t f = 0; f < d.felder.size(); ++f) {
      if (!ok(SQLBindCol(a->h, static_cast<SQLUSMALLINT>(f + 1), SQL_C_CHAR, a->puffer.data() + a->spalte_ab[f],
                         static_cast<SQLLEN>(a->breite[f]), a->ind.data() + f * zeilen))) {
        treiberfehler(d.v, SQL_HANDLE_STMT, a->h);
        return nullptr;
      }
    }
  }
  Anweisung* r = a.get();
  d.anweisungen[name] = std::move(a);
  return r;
}

/* Sets parameter i to a value (null: NULL). */
void setzen(Anweisung& a, size_t i, const std::string* w) {
  if (!w) {
    a.param_ind[i] = SQL_NULL_DATA;
    return;
  }
  const size_t n = std::min(w->size(), a.param[i].size() - 1);
  std::memcpy(a.param[i].data(), w->data(), n);
  a.param[i][n] = 0;
  a.param_ind[i] = static_cast<SQLLEN>(n);
}

/* The reading statement of key k and kind art (LIMIT 1 for kGleich, a page
** else); the order of its rows is the key's, backwards for the kinds that
** look below their point. */
Anweisung* lesen_anweisung(ODatei& d, int k, Lesart art) {
  Anweisung*& schnell = d.lese[static_cast<size_t>(k)][art];
  if (schnell) return schnell;
  const Schluessel& s = d.keys[static_cast<size_t>(k)];
  Leseform form = kLeseform[art];
  /* the primary key's value is its order tuple */
  if (k == 0 && art != kGleich) form.voll = true;
  const std::vector<int>& punkt = form.voll ? s.ordnung : s.felder;
  const std::string name = "L" + std::to_string(k) + "." + form.op + (form.voll ? "v" : "t");
  schnell = anweisung(d, name, punkt, true, art == kGleich ? 1 : kSeite, [&] {
    return "SELECT " + spaltenliste(d) + " FROM " + d.tabelle + " WHERE " +
           (art == kGleich ? gleich(d, punkt) : vergleich(d, punkt, form.op)) + " ORDER BY " +
           reihenfolge(d, s.ordnung, form.absteigend) + " LIMIT " + std::to_string(art == kGleich ? 1 : kSeite);
  });
  return schnell;
}

/* ------------------------------------------------------------ rows */

/* The rows of an executed statement (at most `max`) into out[0 ..
** *anzahl - 1], whose strings are used again; false after an error (a
** value that does not fit its field: kPasstNicht). */
bool zeilen_holen(ODatei& d, Anweisung& a, size_t max, std::vector<Zeile>* out, size_t* anzahl) {
  size_t n = 0;
  bool gut = true;
  while (n < max) {
    a.geholt = 0;
    const SQLRETURN r = SQLFetch(a.h);
    if (r == SQL_NO_DATA) break;
    if (!ok(r)) {
      treiberfehler(d.v, SQL_HANDLE_STMT, a.h);
      gut = false;
      break;
    }
    /* the rows the driver says it gave, never more than the array holds */
    const SQLULEN geholt = a.zeilen == 1 ? 1 : std::min(a.geholt, a.zeilen);
    for (SQLULEN z = 0; z < geholt && gut && n < max; ++z) {
      if (out->size() <= n) out->resize(n + 1);
      Zeile& zeile = (*out)[n];
      zeile.satz.assign(static_cast<size_t>(d.satzlaenge), ' ');
      zeile.null.assign(d.felder.size(), 0);
      for (size_t f = 0; f < d.felder.size(); ++f) {
        const Feld& feld = d.felder[f];
        const SQLLEN ind = a.ind[f * a.zeilen + z];
        const char* w = a.puffer.data() + a.spalte_ab[f] + z * a.breite[f];
        const bool null = ind == SQL_NULL_DATA;
        zeile.null[f] = null ? 1 : 0;
        /* a value cut at the buffer, or a length that is none (below 0) */
        const bool abgeschnitten = !null && (ind < 0 || ind >= static_cast<SQLLEN>(a.breite[f]));
        if (abgeschnitten ||
            !satz_aus_wert(feld, null ? nullptr : w, null ? 0 : static_cast<size_t>(ind), &zeile.satz[static_cast<size_t>(feld.start)])) {
          fehler(kArgument, kPasstNicht,
                 "Der Wert der Spalte " + feld.spalte + " in " + d.name + " passt nicht in das Feld (" +
                     std::to_string(feld.laenge) + (feld.dezimalen ? "," + std::to_string(feld.dezimalen) : "") + ").");
          gut = false;
          break;
        }
      }
      if (gut) ++n;
    }
    if (a.zeilen == 1 && max == 1) break;
  }
  SQLFreeStmt(a.h, SQL_CLOSE);
  *anzahl = n;
  return gut;
}

/* Executes a reading statement with its parameters set and takes its rows
** into out[0 .. *anzahl - 1]. */
bool ausfuehren_lesen(ODatei& d, Anweisung& a, size_t max, std::vector<Zeile>* out, size_t* anzahl) {
  *anzahl = 0;
  if (!ok(SQLExecute(a.h))) {
    treiberfehler(d.v, SQL_HANDLE_STMT, a.h);
    SQLFreeStmt(a.h, SQL_CLOSE);
    return false;
  }
  return zeilen_holen(d, a, max, out, anzahl);
}

/* The one row of a point read; false after an error, *da whether there
** is one. */
bool ausfuehren_eine(ODatei& d, Anweisung& a, Zeile* z, bool* da) {
  static std::vector<Zeile> eine(1);
  size_t n = 0;
  if (!ausfuehren_lesen(d, a, 1, &eine, &n)) return false;
  *da = n == 1;
  if (*da) std::swap(*z, eine[0]);
  return true;
}

/* The value of field `feld` at byte `pos` of a key text of `lang` bytes
** (blanks where the text is short). For comparisons the empty date is the
** lowest date: NULL compares with nothing. */
void schluesselwert(const Feld& feld, const char* text, size_t lang, size_t pos, std::string* w) {
  const size_t n = static_cast<size_t>(feld.bytes);
  char kurz[256];
  std::string gross;
  char* bytes = kurz;
  if (n > sizeof kurz) {
    gross.resize(n);
    bytes = gross.data();
  }
  const size_t da = pos < lang ? std::min(lang - pos, n) : 0;
  if (da) std::memcpy(bytes, text + pos, da);
  std::memset(bytes + da, ' ', n - da);
  if (!wert_aus_satz(feld, bytes, w)) w->assign(kLeeresDatum);
}

/* The values of fields `felder` taken from a text laid out as those fields
** follow each other (a key text). */
std::vector<std::string> werte_aus_schluessel(const ODatei& d, const std::vector<int>& felder, const char* text) {
  std::vector<std::string> r(felder.size());
  const size_t lang = text ? std::strlen(text) : 0;
  size_t pos = 0;
  for (size_t i = 0; i < felder.size(); ++i) {
    const Feld& feld = d.felder[static_cast<size_t>(felder[i])];
    schluesselwert(feld, text, lang, pos, &r[i]);
    pos += static_cast<size_t>(feld.bytes);
  }
  return r;
}

/* The parameters of a statement set to the values of fields `felder` from
** a key text, as werte_aus_schluessel makes them, without a list of them:
** a point READ does per call only what a bound, prepared SELECT needs. */
void schluessel_setzen(Anweisung& a, const ODatei& d, const std::vector<int>& felder, const char* text) {
  static std::string w;
  const size_t lang = text ? std::strlen(text) : 0;
  size_t pos = 0;
  for (size_t i = 0; i < felder.size(); ++i) {
    const Feld& feld = d.felder[static_cast<size_t>(felder[i])];
    schluesselwert(feld, text, lang, pos, &w);
    setzen(a, i, &w);
    pos += static_cast<size_t>(feld.bytes);
  }
}

/* The values of fields `felder` of a record. With `null` (the values to
** be stored) an empty date is NULL there; without it (values to compare
** with) it is the lowest date. */
std::vector<std::string> werte_aus_satz(const ODatei& d, const std::vector<int>& felder, const char* satz,
                                        std::vector<char>* null = nullptr) {
  std::vector<std::string> r;
  if (null) null->clear();
  for (int f : felder) {
    const Feld& feld = d.felder[static_cast<size_t>(f)];
    std::string w;
    const bool da = wert_aus_satz(feld, satz + feld.start, &w);
    if (!da && !null) w = kLeeresDatum;
    if (null) null->push_back(da ? 0 : 1);
    r.push_back(w);
  }
  return r;
}

void alle_setzen(Anweisung& a, const std::vector<std::string>& werte, const std::vector<char>* null = nullptr,
                 size_t ab = 0) {
  for (size_t i = 0; i < werte.size(); ++i) setzen(a, ab + i, null && (*null)[i] ? nullptr : &werte[i]);
}

/* The key text of key k of a record. */
std::string schluesseltext(const ODatei& d, int k, const std::string& satz) {
  std::string r;
  for (int f : d.keys[static_cast<size_t>(k)].felder) {
    const Feld& feld = d.felder[static_cast<size_t>(f)];
    r.append(satz, static_cast<size_t>(feld.start), static_cast<size_t>(feld.bytes));
  }
  return r;
}

/* A row to the caller: the record (unless only keys are read), the key out
** and ZOLM_INDEXKEY$. */
void abgeben(const ODatei& d, const Zeile& z, int k, char* satz, char* retkey, bool satz_lesen) {
  if (satz && satz_lesen) {
    std::memcpy(satz, z.satz.data(), z.satz.size());
    satz[z.satz.size()] = 0;
  }
  char puffer[2069];
  char* key = retkey ? retkey : puffer;
  int lang = 0;
  for (int f : d.keys[static_cast<size_t>(k)].felder) {
    const Feld& feld = d.felder[static_cast<size_t>(f)];
    std::memcpy(key + lang, z.satz.data() + feld.start, static_cast<size_t>(feld.bytes));
    lang += feld.bytes;
  }
  key[lang] = 0;
  zolm::assign_text(e_indexkey, key, lang);
}

/* ------------------------------------------------------------ position */

/* The position on a row read. */
void stand_auf(ODatei& d, int k, const Zeile& z) {
  Stand& s = d.stand;
  s.key = k;
  s.satz.assign(z.satz);
  s.aus_satz = true;
  s.aus_seite = -1;
  s.voll = true;
  s.vor_mit = s.zurueck_mit = false;
}

/* The position on row i of the page. */
void stand_auf_seite(ODatei& d, int k, size_t i) {
  Stand& s = d.stand;
  s.key = k;
  s.aus_seite = static_cast<int>(i);
  s.aus_satz = false;
  s.voll = true;
  s.vor_mit = s.zurueck_mit = false;
}

/* The point's values, made from its row when it is one. */
const std::vector<std::string>& punkt(ODatei& d) {
  Stand& s = d.stand;
  if (s.aus_seite >= 0) {
    s.punkt = werte_aus_satz(d, d.keys[static_cast<size_t>(s.key)].ordnung,
                             s.seite[static_cast<size_t>(s.aus_seite)].satz.data());
    s.aus_seite = -1;
  } else if (s.aus_satz) {
    s.punkt = werte_aus_satz(d, d.keys[static_cast<size_t>(s.key)].ordnung, s.satz.data());
    s.aus_satz = false;
  }
  return s.punkt;
}

/* The page is dropped; the point keeps its values (a point that is a row
** of the page is made into values now, one that is the row of a READ keeps
** its own copy). */
void seite_verwerfen(ODatei& d) {
  if (d.stand.aus_seite >= 0) punkt(d);
  d.stand.zeilen = 0;
  d.stand.richtung = 0;
}

/* The position at a key value (a READ that found nothing, a START). */
void stand_wert(ODatei& d, int k, const char* key) {
  Stand& s = d.stand;
  s.zeilen = 0;
  s.richtung = 0;
  s.aus_seite = -1;
  s.aus_satz = false;
  s.key = k;
  s.voll = k == 0;
  s.punkt = werte_aus_schluessel(d, d.keys[static_cast<size_t>(k)].felder, key);
  s.vor_mit = s.zurueck_mit = false;
}

/* Every page read of the table is dropped (a change of this program). */
void seiten_verwerfen(const ODatei& geaendert) {
  for (ODatei& d : odateien()) {
    if (d.offen && d.v == geaendert.v && d.tabelle == geaendert.tabelle) seite_verwerfen(d);
  }
}

/* ------------------------------------------------------------ transactions and locks */

bool hilfsanweisung(Verbindung& v, const char* sql) {
  return ok(SQLExecDirect(v.hilfe, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
}

bool transaktion_beginnen(Verbindung& v) {
  if (v.transaktion) return true;
  if (!ok(SQLSetConnectAttr(v.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
    treiberfehler(&v, SQL_HANDLE_DBC, v.dbc);
    return false;
  }
  v.transaktion = true;
  return true;
}

/* Ends the transaction when no file holds a lock in it any more; false
** with the result set when the commit failed. */
bool transaktion_pruefen(Verbindung& v) {
  if (!v.transaktion || !v.halter.empty()) return true;
  const bool gut = ok(SQLEndTran(SQL_HANDLE_DBC, v.dbc, SQL_COMMIT));
  if (!gut) {
    treiberfehler(&v, SQL_HANDLE_DBC, v.dbc);
    SQLEndTran(SQL_HANDLE_DBC, v.dbc, SQL_ROLLBACK);
  }
  SQLSetConnectAttr(v.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  v.transaktion = false;
  return gut;
}

/* File n gives its row locks back; the transaction ends with the last. */
bool freigeben(int n) {
  ODatei& d = odateien()[n];
  d.gesperrt.clear();
  if (!d.v) return true;
  d.v->halter.erase(n);
  return transaktion_pruefen(*d.v);
}

/* A change inside a transaction gets a savepoint, so that its failure
** leaves the transaction and its locks as they were. */
struct Sicherung {
  Verbindung& v;
  bool aktiv;
  explicit Sicherung(Verbindung& verb) : v(verb), aktiv(verb.transaktion && hilfsanweisung(verb, "SAVEPOINT zolm")) {}
  void zurueck() {
    if (aktiv) hilfsanweisung(v, "ROLLBACK TO SAVEPOINT zolm");
    aktiv = false;
  }
  ~Sicherung() {
    if (aktiv) hilfsanweisung(v, "RELEASE SAVEPOINT zolm");
  }
};

/* Whether a read of file n in this mode keeps the row locked, as the own
** family keeps a record lock. */
bool sperrt(int n, int mode) {
  const ODatei& d = odateien()[n];
  return d.share >= 1 && readlock[n] == 1 && schreibrecht[n] == 1 &&
         (mode == 3 || holdlock[n] == 1 || autounlock[n] == 0);
}

/* The locks this read gives back first: all of the file's when a read
** keeps none (the next read releases them). */
void vor_lesen(int n, bool sperre) {
  if (autounlock[n] == 1 && !sperre) freigeben(n);
}

std::string pk_text(const ODatei& d, const std::string& satz) { return schluesseltext(d, 0, satz); }

/* Locks the row of primary key `pk` (values) and reads it anew: 0 done, 1
** no such row, -1 failure (result set). A row that another program holds
** is waited for as a record is; without row locks of the database the row
** is only read. */
int sperren(int n, const std::vector<std::string>& pk, Zeile* z) {
  ODatei& d = odateien()[n];
  Verbindung& v = *d.v;
  const Schluessel& s0 = d.keys[0];
  bool da = false;
  if (!v.zeilensperren) {
    Anweisung* a = lesen_anweisung(d, 0, kGleich);
    if (!a) return -1;
    alle_setzen(*a, pk);
    if (!ausfuehren_eine(d, *a, z, &da)) return -1;
    if (!da) return 1;
    d.gesperrt.insert(pk_text(d, z->satz));
    return 0;
  }
  Anweisung* a = anweisung(d, "S", s0.felder, true, 1, [&] {
    return "SELECT " + spaltenliste(d) + " FROM " + d.tabelle + " WHERE " + gleich(d, s0.felder) +
           " FOR UPDATE NOWAIT";
  });
  if (!a || !transaktion_beginnen(v)) return -1;
  const time_t anfang = win::wall_time();
  time_t hinweis_ab = anfang + zolm::lock_wartezeit();
  bool gezeigt = false;
  auto ende = [&](int r) {
    if (gezeigt) __hinweis("");
    if (r != 0) transaktion_pruefen(v);
    return r;
  };
  for (;;) {
    const bool sicher = hilfsanweisung(v, "SAVEPOINT zolm");
    alle_setzen(*a, pk);
    if (ok(SQLExecute(a->h))) {
      static std::vector<Zeile> eine(1);
      size_t anzahl = 0;
      const bool gut = zeilen_holen(d, *a, 1, &eine, &anzahl);
      if (sicher) hilfsanweisung(v, "RELEASE SAVEPOINT zolm");
      if (!gut) return ende(-1);
      if (anzahl == 0) return ende(1);
      std::swap(*z, eine[0]);
      v.halter.insert(n);
      d.gesperrt.insert(pk_text(d, z->satz));
      return ende(0);
    }
    const zodbc::Diagnose diag = zodbc::diagnose(SQL_HANDLE_STMT, a->h);
    SQLFreeStmt(a->h, SQL_CLOSE);
    if (sicher) hilfsanweisung(v, "ROLLBACK TO SAVEPOINT zolm");
    if (diag.zustand != "55P03") {
      const std::string verlust = verlust_pruefen(&v, diag.zustand);
      fehler(diag.zustand.compare(0, 2, "40") == 0 ? kLocked : kOpen, kTreiber,
             win::utf8_to_oem("ODBC " + zodbc::ohne_geheimnis(diag.text, v.passwort) + verlust));
      return ende(-1);
    }
    if (lockmess_fl == 0) {
      ergebnis(kLocked, 0);
      return ende(-1);
    }
    zfile::sperre_abwarten(50);
    const int sekunden = zolm::lock_wartezeit();
    if (sekunden <= 0) {
      if (zolm::file_screen.abbruch()) {
        ergebnis(kLocked, 0);
        return ende(-1);
      }
      continue;
    }
    const time_t jetzt = win::wall_time();
    if (jetzt < hinweis_ab) continue;
    hinweis_ab = jetzt + sekunden;
    const std::string t = "Datensatz in " + d.name + " ist gesperrt seit " +
                          std::to_string(static_cast<long>(jetzt - anfang)) + " Sek. Abbruch mit " +
                          (abbruch_taste == 27 ? "ESC." : "HOME/Pos1.");
    __hinweis(t.c_str());
    gezeigt = true;
    if (zolm::file_screen.taste() == abbruch_taste) {
      zolm::file_screen.bell();
      ergebnis(kLocked, 0);
      return ende(-1);
    }
  }
}

/* ------------------------------------------------------------ connection */

void verbindung_lassen(Verbindung* v) {
  if (!v || --v->dateien > 0) return;
  for (auto it = g_verbindungen.begin(); it != g_verbindungen.end(); ++it) {
    if (it->get() == v) {
      g_verbindungen.erase(it);
      return;
    }
  }
}

/* Connects v to its database with its user and password (the handles,
** the kind of database, its quote character); false with the result set
** and v without handles. */
bool anmelden(Verbindung& verbindung) {
  Verbindung* v = &verbindung;
  const SQLHENV env = zodbc::umgebung();
  if (env == SQL_NULL_HENV) {
    fehler(kOpen, kTreiber, "ODBC-Umgebung kann nicht angelegt werden");
    return false;
  }
  if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &v->dbc))) {
    v->dbc = SQL_NULL_HDBC;
    treiberfehler(nullptr, SQL_HANDLE_ENV, env);
    return false;
  }
  const std::string quelle = win::oem_to_utf8(v->datenbank), name = win::oem_to_utf8(v->benutzer),
                    wort = win::oem_to_utf8(v->passwort);
  SQLRETURN r;
  if (quelle.find('=') != std::string::npos) {
    std::string text = quelle;
    if (!name.empty()) text += ";UID=" + name;
    if (!wort.empty()) text += ";" + zodbc::attribut("PWD", wort);
    SQLCHAR aus[1024];
    SQLSMALLINT l = 0;
    r = SQLDriverConnect(v->dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, aus, sizeof aus, &l,
                         SQL_DRIVER_NOPROMPT);
  } else {
    r = SQLConnect(v->dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(quelle.c_str())), SQL_NTS,
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(name.c_str())), SQL_NTS,
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(wort.c_str())), SQL_NTS);
  }
  if (!ok(r)) {
    const zodbc::Diagnose d = zodbc::diagnose(SQL_HANDLE_DBC, v->dbc);
    fehler(kOpen, kTreiber, win::utf8_to_oem("ODBC " + zodbc::ohne_geheimnis(d.text.empty() ? "?" : d.text, wort)));
    SQLFreeHandle(SQL_HANDLE_DBC, v->dbc);
    v->dbc = SQL_NULL_HDBC;
    return false;
  }
  SQLCHAR info[256] = {0};
  SQLSMALLINT l = 0;
  if (!ok(SQLGetInfo(v->dbc, SQL_DBMS_NAME, info, sizeof info, &l))) info[0] = 0;
  const std::string dbms = zodbc::puffertext(info, sizeof info);
  v->zeilensperren = dbms.find("PostgreSQL") != std::string::npos || dbms.find("MySQL") != std::string::npos ||
                     dbms.find("MariaDB") != std::string::npos;
  info[0] = 0;
  if (ok(SQLGetInfo(v->dbc, SQL_IDENTIFIER_QUOTE_CHAR, info, sizeof info, &l))) v->quote = zodbc::puffertext(info, sizeof info);
  if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, v->dbc, &v->hilfe))) {
    v->hilfe = SQL_NULL_HSTMT;
    treiberfehler(v, SQL_HANDLE_DBC, v->dbc);
    SQLDisconnect(v->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, v->dbc);
    v->dbc = SQL_NULL_HDBC;
    return false;
  }
  return true;
}

/* A lost connection connected anew with its settings: the statements of
** its files were the old connection's and are made again on first use;
** their positions stay. false with the result set (the next operation
** tries again). */
bool wieder_verbinden(Verbindung& v) {
  for (ODatei& d : odateien()) {
    if (d.v != &v) continue;
    d.lese.assign(d.keys.size(), {});
    d.anweisungen.clear();
    d.gesperrt.clear();
    d.gelesen_da = false;
  }
  if (v.hilfe != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, v.hilfe);
  v.hilfe = SQL_NULL_HSTMT;
  if (v.dbc != SQL_NULL_HDBC) {
    SQLDisconnect(v.dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, v.dbc);
  }
  v.dbc = SQL_NULL_HDBC;
  v.transaktion = false;
  v.halter.clear();
  if (!anmelden(v)) return false;
  v.verloren = false;
  return true;
}

/* The connection to a database (shared by the files that name the same
** one with the same user and password); null with the result set. */
Verbindung* verbinden(const std::string& db, const std::string& benutzer, const std::string& passwort) {
  for (const auto& v : g_verbindungen) {
    if (v->datenbank == db && v->benutzer == benutzer && v->passwort == passwort) {
      if (v->verloren && !wieder_verbinden(*v)) return nullptr;
      ++v->dateien;
      return v.get();
    }
  }
  auto v = std::make_unique<Verbindung>();
  v->datenbank = db;
  v->benutzer = benutzer;
  v->passwort = passwort;
  if (!anmelden(*v)) return nullptr;
  v->dateien = 1;
  g_verbindungen.push_back(std::move(v));
  return g_verbindungen.back().get();
}

/* ------------------------------------------------------------ description */

/* The fields from the dBASE field table that the program filled for this
** file just before the open, laid out in record order. */
bool felder_lesen(int n, ODatei& d) {
  d.felder.clear();
  int start = 0;
  for (int i = 0; i <= dbanz && i < zo_dblen; ++i) {
    Feld f;
    f.spalte = klein(dbname[i] ? dbname[i] : "");
    f.laenge = dblaenge[i];
    f.dezimalen = 0;
    switch (dbtyp[i]) {
      case 'N': f.art = Art::kZahl; f.dezimalen = dbnks[i]; break;
      case 'P': f.art = Art::kGepackt; f.dezimalen = dbnks[i]; break;
      case 'D': f.art = Art::kDatum; break;
      default: f.art = Art::kText; break;
    }
    if (f.dezimalen < 0 || f.dezimalen > f.laenge) f.dezimalen = 0;
    f.bytes = f.art == Art::kGepackt ? f.laenge / 2 + 1 : f.laenge;
    f.start = start;
    if (f.spalte.empty() || f.laenge <= 0 || (f.art == Art::kDatum && f.laenge != 6 && f.laenge != 8)) return false;
    start += f.bytes;
    d.felder.push_back(f);
  }
  d.satzlaenge = start;
  return !d.felder.empty() && (datensatz_laenge[n] <= 0 || datensatz_laenge[n] == start);
}

/* The keys from the structure text: "<record length>|<key length>
** DEL<start>}<length>...|...", one segment per field of the key. */
bool schluessel_lesen(const char* struktur, int nkeys, ODatei& d) {
  d.keys.clear();
  const std::string t = struktur ? struktur : "";
  size_t p = t.find('|');
  while (p != std::string::npos) {
    const size_t e = t.find('|', p + 1);
    const std::string teil = t.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
    Schluessel s;
    size_t q = teil.find('\x7f');
    while (q != std::string::npos) {
      const int start = std::atoi(teil.c_str() + q + 1) - 1;
      const size_t klammer = teil.find('}', q);
      const int laenge = klammer == std::string::npos ? 0 : std::atoi(teil.c_str() + klammer + 1);
      int feld = -1;
      for (size_t f = 0; f < d.felder.size(); ++f)
        if (d.felder[f].start == start) feld = static_cast<int>(f);
      /* consecutive fields may come as one segment */
      int rest = laenge;
      while (feld >= 0 && rest > 0 && static_cast<size_t>(feld) < d.felder.size()) {
        s.felder.push_back(feld);
        rest -= d.felder[static_cast<size_t>(feld)].bytes;
        ++feld;
      }
      if (feld < 0 || rest != 0) return false;
      q = teil.find('\x7f', q + 1);
    }
    if (s.felder.empty()) return false;
    d.keys.push_back(s);
    p = e;
  }
  if (d.keys.empty() || (nkeys > 0 && static_cast<int>(d.keys.size()) != nkeys)) return false;
  for (Schluessel& s : d.keys) {
    s.ordnung = s.felder;
    for (int f : d.keys[0].felder)
      if (std::find(s.ordnung.begin(), s.ordnung.end(), f) == s.ordnung.end()) s.ordnung.push_back(f);
  }
  return true;
}

/* The table's columns (lower case -> its own spelling); empty when it
** has none (it does not exist); false after the driver's error. */
bool spalten_lesen(Verbindung& v, const std::string& schema, const std::string& tabelle,
                   std::map<std::string, std::string>* out) {
  out->clear();
  SQLFreeStmt(v.hilfe, SQL_CLOSE);
  std::string s = schema, t = tabelle;
  if (!ok(SQLColumns(v.hilfe, nullptr, 0, s.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(s.data()),
                     s.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(t.data()), SQL_NTS, nullptr, 0))) {
    treiberfehler(&v, SQL_HANDLE_STMT, v.hilfe);
    return false;
  }
  char tab[512], col[512];
  SQLLEN lt = 0, lc = 0;
  while (ok(SQLFetch(v.hilfe))) {
    if (!ok(SQLGetData(v.hilfe, 3, SQL_C_CHAR, tab, sizeof tab, &lt)) ||
        !ok(SQLGetData(v.hilfe, 4, SQL_C_CHAR, col, sizeof col, &lc)) || lt == SQL_NULL_DATA || lc == SQL_NULL_DATA) {
      continue;
    }
    /* the table name is a pattern there ("_" any character): only its own rows */
    const std::string spalte = zodbc::puffertext(col, sizeof col);
    if (tabelle == zodbc::puffertext(tab, sizeof tab)) (*out)[klein(spalte)] = spalte;
  }
  SQLFreeStmt(v.hilfe, SQL_CLOSE);
  return true;
}

std::string spaltentyp(const Feld& f) {
  switch (f.art) {
    case Art::kText: return "VARCHAR(" + std::to_string(f.laenge) + ")";
    case Art::kZahl:
    case Art::kGepackt: return "NUMERIC(" + std::to_string(f.laenge) + "," + std::to_string(f.dezimalen) + ")";
    case Art::kDatum: return "DATE";
  }
  return "";
}

/* The index of every key but the primary one, where it is missing. */
bool indizes_anlegen(ODatei& d, const std::string& tabellenname) {
  for (size_t k = 1; k < d.keys.size(); ++k) {
    std::string sql = "CREATE INDEX IF NOT EXISTS " + quoted(*d.v, tabellenname + "_k" + std::to_string(k)) + " ON " +
                      d.tabelle + " (" + reihenfolge(d, d.keys[k].ordnung, false) + ")";
    if (!ok(SQLExecDirect(d.v->hilfe, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
      treiberfehler(d.v, SQL_HANDLE_STMT, d.v->hilfe);
      return false;
    }
  }
  return true;
}

/* The table with its primary key and the index of every further key.
** false with the result set. */
bool tabelle_und_indizes(ODatei& d, const std::string& tabellenname) {
  std::string sql = "CREATE TABLE " + d.tabelle + " (";
  for (const Feld& f : d.felder) sql += quoted(*d.v, f.spalte) + " " + spaltentyp(f) + ", ";
  sql += "PRIMARY KEY (" + reihenfolge(d, d.keys[0].felder, false) + "))";
  if (!ok(SQLExecDirect(d.v->hilfe, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
    treiberfehler(d.v, SQL_HANDLE_STMT, d.v->hilfe);
    return false;
  }
  return indizes_anlegen(d, tabellenname);
}

/* Creates the missing table in one transaction: another program sees it
** with all its indexes or not at all, and a create that fails (another
** program's create won meanwhile) leaves nothing behind. Inside the
** transaction of this program's row locks the create has a savepoint
** instead. false with the result set. */
bool tabelle_anlegen(ODatei& d, const std::string& tabellenname) {
  Verbindung& v = *d.v;
  if (v.transaktion) {
    Sicherung sicherung(v);
    const bool gut = tabelle_und_indizes(d, tabellenname);
    if (!gut) sicherung.zurueck();
    return gut;
  }
  if (!transaktion_beginnen(v)) return false;
  if (tabelle_und_indizes(d, tabellenname)) return transaktion_pruefen(v);
  if (!v.verloren) {
    SQLEndTran(SQL_HANDLE_DBC, v.dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(v.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  }
  v.transaktion = false;
  return false;
}

/* After a create that failed: whether the table exists now, made by
** another program that opened it at the same moment (the database refuses
** the second create as a duplicate: PostgreSQL 23505 or 42P07, SQLite
** "already exists"). Then its columns are in *spalten and the failure is
** gone; otherwise the create's failure stays the result. */
bool von_anderem_angelegt(Verbindung& v, const std::string& schema, const std::string& tabelle,
                          std::map<std::string, std::string>* spalten) {
  const int a = ok1, b = ok2;
  const std::string text = zfile::eigener_fehlertext();
  if (!v.verloren && spalten_lesen(v, schema, tabelle, spalten) && !spalten->empty()) {
    ergebnis(0, 0);
    zfile::eigener_fehler_loeschen();
    return true;
  }
  zfile::eigener_fehler(a, b, text);
  return false;
}

/* ------------------------------------------------------------ the family's frame */

std::string logischer_name(int n) {
  std::string s = iopenname[n];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void meldung(const char* was, int n) {
  std::string t = std::string(was) + (odateien()[n].name.empty() ? klein(logischer_name(n)) : odateien()[n].name) + " " +
                  std::to_string(ok1) + " " + std::to_string(ok2) + ".";
  std::vector<char> puffer(t.size() + 512, 0);
  std::memcpy(puffer.data(), t.data(), t.size());
  zolm::file_screen.bell();
  __fehlertext(puffer.data(), ok1, ok2);
  __mess_fehler(puffer.data());
}

/* The open file n for an operation on key k (-1: no key); null with the
** result set. */
ODatei* beginnen(int n, int k = -1) {
  ergebnis(0, 0);
  zfile::eigener_fehler_loeschen();
  akt_dateinr = n;
  if (!im_bereich(n)) {
    ergebnis(kArgument, kBadFileNumber);
    return nullptr;
  }
  ODatei& d = odateien()[n];
  if (!d.offen) {
    ergebnis(kOpen, kNotOpen);
    return nullptr;
  }
  if (k >= 0 && static_cast<size_t>(k) >= d.keys.size()) {
    ergebnis(kArgument, kSyntax);
    return nullptr;
  }
  if (d.v && d.v->verloren && !wieder_verbinden(*d.v)) return nullptr;
  return &d;
}

void schliessen(ODatei& d) {
  d.lese.clear();
  d.anweisungen.clear();
  d.stand = Stand{};
  d.gesperrt.clear();
  d.gelesen_da = false;
  d.offen = false;
  verbindung_lassen(d.v);
  d.v = nullptr;
}

/* NUL bytes in a record to be written: blanks in records of up to 11
** bytes, else refused (1905/922), while the program asks for the test. */
bool nul_pruefen(ODatei& d, char* satz) {
  if (chr0_fl != 1 || chr0_skip_fl == 1) return true;
  const int L = d.satzlaenge;
  if (!std::memchr(satz, 0, static_cast<size_t>(L))) return true;
  if (L > 11) {
    ergebnis(kRecordNul, kDetailNul);
    return false;
  }
  for (int i = 0; i < L; ++i)
    if (satz[i] == 0) satz[i] = ' ';
  return true;
}

/* A step in key order (NEXT 1, PREVIOUS -1) from the position. */
int schritt(int n, char* satz, int k, char* retkey, int richtung) {
  ODatei* d = beginnen(n, k);
  if (!d) return 1;
  Stand& s = d->stand;
  if (s.key != k) {
    ergebnis(kNoPosition, 0);
    return 1;
  }
  const bool sperre = sperrt(n, 0);
  vor_lesen(n, sperre);
  for (;;) {
    if (!(s.richtung == richtung && s.naechste < s.zeilen)) {
      /* the next page from the point */
      const bool mit = richtung > 0 ? s.vor_mit : s.zurueck_mit;
      const Lesart art = richtung > 0 ? (s.voll ? (mit ? kAbVoll : kNach) : (mit ? kAb : kUeber))
                                      : (s.voll ? (mit ? kBisVoll : kVor) : (mit ? kBis : kUnter));
      Anweisung* a = lesen_anweisung(*d, k, art);
      if (!a) return 1;
      alle_setzen(*a, punkt(*d));
      s.richtung = 0;
      if (!ausfuehren_lesen(*d, *a, kSeite, &s.seite, &s.zeilen)) return 1;
      if (s.zeilen == 0) {
        /* the other way from here gives the row of the point again */
        if (richtung > 0) s.zurueck_mit = s.voll;
        else s.vor_mit = s.voll;
        ergebnis(kNotFound, 0);
        return 1;
      }
      s.richtung = richtung;
      s.naechste = 0;
    }
    const size_t i = s.naechste++;
    stand_auf_seite(*d, k, i);
    if (sperre) {
      /* a row to be locked is read anew under its lock */
      Zeile frisch;
      const int r = sperren(n, werte_aus_satz(*d, d->keys[0].felder, s.seite[i].satz.data()), &frisch);
      if (r < 0) return 1;
      if (r == 1) continue; /* deleted meanwhile: on to the next */
      seite_verwerfen(*d);
      abgeben(*d, frisch, k, satz, retkey, read_record_fl == 1 && readstep_fl == 1);
    } else {
      abgeben(*d, s.seite[i], k, satz, retkey, read_record_fl == 1 && readstep_fl == 1);
    }
    __satz_merken(n, satz);
    return 1;
  }
}

/* Runs a change statement with its parameters set: the number of rows it
** changed, -1 after the driver's error (result set). */
long aendern(ODatei& d, Anweisung& a) {
  Sicherung sicherung(*d.v);
  if (!ok(SQLExecute(a.h))) {
    treiberfehler(d.v, SQL_HANDLE_STMT, a.h);
    SQLFreeStmt(a.h, SQL_CLOSE);
    sicherung.zurueck();
    return -1;
  }
  SQLLEN zeilen = 0;
  SQLRowCount(a.h, &zeilen);
  SQLFreeStmt(a.h, SQL_CLOSE);
  seiten_verwerfen(d);
  return zeilen;
}

/* Whether the row of primary key `pk` (values) exists: 1, 0, or -1 with
** the result set. */
int vorhanden(ODatei& d, const std::vector<std::string>& pk) {
  Anweisung* a = lesen_anweisung(d, 0, kGleich);
  if (!a) return -1;
  alle_setzen(*a, pk);
  if (!ok(SQLExecute(a->h))) {
    treiberfehler(d.v, SQL_HANDLE_STMT, a->h);
    SQLFreeStmt(a->h, SQL_CLOSE);
    return -1;
  }
  const SQLRETURN r = SQLFetch(a->h);
  SQLFreeStmt(a->h, SQL_CLOSE);
  return ok(r) ? 1 : 0;
}

/* The primary key's values from the front of a key list ("k0|k1|..."). */
std::vector<std::string> pk_aus_liste(const ODatei& d, const char* schluessel) {
  return werte_aus_schluessel(d, d.keys[0].felder, schluessel);
}

/* UPDATE or DELETE of the row with primary key `pk`; without row locks the
** row must still be the row as read (gelesen), compared in the statement. */
Anweisung* aenderung(ODatei& d, bool loeschen, const std::vector<std::string>& pk, const char* satz) {
  const std::vector<int>& pkf = d.keys[0].felder;
  std::vector<int> rest;
  for (size_t f = 0; f < d.felder.size(); ++f)
    if (std::find(pkf.begin(), pkf.end(), static_cast<int>(f)) == pkf.end()) rest.push_back(static_cast<int>(f));
  const bool vergleichen =
      !d.v->zeilensperren && d.gelesen_da && werte_aus_satz(d, pkf, d.gelesen.satz.data()) == pk;
  std::string muster;
  if (vergleichen) {
    for (int f : rest) muster += d.gelesen.null[static_cast<size_t>(f)] ? 'n' : 'w';
  }
  /* the update sets every column but the primary key's: a rewrite never
  ** moves a row to another primary key (the own family never moves the
  ** entry of key 1 either) */
  std::vector<int> params;
  if (!loeschen) params = rest;
  params.insert(params.end(), pkf.begin(), pkf.end());
  for (size_t i = 0; i < muster.size(); ++i)
    if (muster[i] == 'w') params.push_back(rest[i]);
  Anweisung* a = anweisung(d, std::string(loeschen ? "D" : "U") + muster, params, false, 1, [&] {
    std::string sql = loeschen ? "DELETE FROM " + d.tabelle : "UPDATE " + d.tabelle + " SET ";
    if (!loeschen) {
      for (size_t i = 0; i < rest.size(); ++i) sql += (i ? ", " : "") + spalte(d, rest[i]) + " = ?";
    }
    sql += " WHERE " + gleich(d, pkf);
    for (size_t i = 0; i < muster.size(); ++i)
      sql += " AND " + spalte(d, rest[i]) + (muster[i] == 'n' ? " IS NULL" : " = ?");
    return sql;
  });
  if (!a) return nullptr;
  size_t i = 0;
  if (!loeschen) {
    std::vector<char> null;
    const std::vector<std::string> w = werte_aus_satz(d, rest, satz, &null);
    alle_setzen(*a, w, &null, 0);
    i = rest.size();
  }
  alle_setzen(*a, pk, nullptr, i);
  i += pk.size();
  if (vergleichen) {
    std::vector<int> wf;
    for (size_t j = 0; j < muster.size(); ++j)
      if (muster[j] == 'w') wf.push_back(rest[j]);
    alle_setzen(*a, werte_aus_satz(d, wf, d.gelesen.satz.data()), nullptr, i);
  }
  return a;
}

}  // namespace

namespace {

int share_der_tabelle(int n) { return im_bereich(n) && odateien()[n].offen ? odateien()[n].share : -1; }

/* ERRORTEXT$ follows the result of an operation when it returns. */
struct Abschluss {
  ~Abschluss() { zfile::fehlertext_setzen(); }
};

}  // namespace

extern "C" {

int __oiopen(int create, int n, int /*kind*/, int nkeys, int /*blocksize*/, char* structure, char* /*keyflags*/,
             int rw) {
  const Abschluss abschluss;
  ergebnis(0, 0);
  zfile::eigener_fehler_loeschen();
  if (!im_bereich(n)) {
    ergebnis(kArgument, kBadFileNumber);
    return 1;
  }
  if (datopen[n] == -1) {
    datopen[n] = 0;
    return 1;
  }
  if (datopen[n] == 1) return 1;
  if (schreibrecht[n] == -1) schreibrecht[n] = rw;
  else rw = schreibrecht[n];
  zfile::odbc_family.share_mode = share_der_tabelle;
  ODatei& d = odateien()[n];
  if (d.offen) schliessen(d);
  d.name.clear();
  auto gescheitert = [&]() {
    if (d.v) verbindung_lassen(d.v);
    d.v = nullptr;
    d.lese.clear();
    d.anweisungen.clear();
    if (create == 0 && ok2 == kNoFile) ok2 = 2;
    else meldung("Fehler bei Datei-OPEN ", n);
    return 1;
  };
  const std::string tabelle_text = zfile::odbc_text(170, n);
  const std::string tabelle = tabelle_text.empty() ? klein(logischer_name(n)) : tabelle_text;
  d.name = tabelle;
  if (!felder_lesen(n, d) || !schluessel_lesen(structure, nkeys, d)) {
    fehler(kOpen, kFeldtabelle, "Die Feldtabelle passt nicht zum Datensatz (" + std::to_string(datensatz_laenge[n]) + " Bytes).");
    return gescheitert();
  }
  const std::string db = zfile::odbc_text(169, n);
  if (db.empty()) {
    fehler(kOpen, kKeineDatenbank, "ODBC_DATABASE ist nicht gesetzt.");
    return gescheitert();
  }
  d.v = verbinden(db, zfile::odbc_text(167, n), zfile::odbc_text(168, n));
  if (!d.v) return gescheitert();
  const size_t punkt = tabelle.rfind('.');
  const std::string schema = punkt == std::string::npos ? "" : win::oem_to_utf8(tabelle.substr(0, punkt));
  const std::string name = win::oem_to_utf8(punkt == std::string::npos ? tabelle : tabelle.substr(punkt + 1));
  d.tabelle = (schema.empty() ? "" : quoted(*d.v, schema) + ".") + quoted(*d.v, name);
  std::map<std::string, std::string> spalten;
  if (!spalten_lesen(*d.v, schema, name, &spalten)) return gescheitert();
  if (spalten.empty()) {
    if (create != 1 || rw != 1) {
      fehler(kOpen, kNoFile, "Tabelle " + tabelle + " ist nicht vorhanden.");
      return gescheitert();
    }
    if (!tabelle_anlegen(d, name) && !von_anderem_angelegt(*d.v, schema, name, &spalten)) return gescheitert();
  }
  if (!spalten.empty()) {
    std::string fehlen;
    for (Feld& f : d.felder) {
      auto it = spalten.find(f.spalte);
      if (it == spalten.end()) fehlen += (fehlen.empty() ? "" : ", ") + f.spalte;
      else f.spalte = it->second;
    }
    if (!fehlen.empty()) {
      fehler(kOpen, kSpaltenFehlen, "Der Tabelle " + tabelle + " fehlen die Spalten " + fehlen + ".");
      return gescheitert();
    }
  }
  d.lese.assign(d.keys.size(), {});
  d.share = openmode[n];
  d.offen = true;
  datopen[n] = 1;
  autounlock[n] = 1;
  return 1;
}

int __oiclose(int n) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n);
  if (!d) {
    if (im_bereich(n) && ok1 == kOpen) meldung("Fehler bei Datei-CLOSE ", n);
    return 1;
  }
  if (lesekopie[n]) lesekopie[n][0] = 0;
  const bool gut = freigeben(n);
  schliessen(*d);
  if (!gut) meldung("Fehler bei Datei-CLOSE ", n);
  return 1;
}

int __ounlok(int n) {
  const Abschluss abschluss;
  if (!im_bereich(n)) return 1;
  autounlock[n] = 1;
  if (odateien()[n].offen) {
    /* a commit that failed lost the changes made under the locks: that
    ** failure stays in the result */
    const int a = ok1, b = ok2;
    if (freigeben(n)) ergebnis(a, b);
  }
  return 1;
}

int __olok(int n) {
  if (!im_bereich(n)) return 1;
  autounlock[n] = 0;
  return 1;
}

int __oread(int mode, int n, char* satz, int k, char* key, char* retkey) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n, k);
  if (!d) return 1;
  const bool sperre = sperrt(n, mode);
  vor_lesen(n, sperre);
  const std::vector<int>& felder = d->keys[static_cast<size_t>(k)].felder;
  static Zeile z;
  if (!(k == 0 && sperre && mode != 3)) {
    Anweisung* a = lesen_anweisung(*d, k, kGleich);
    if (!a) return 1;
    schluessel_setzen(*a, *d, felder, key);
    bool da = false;
    if (!ausfuehren_eine(*d, *a, &z, &da)) return 1;
    if (!da) {
      if (mode == 0) stand_wert(*d, k, key);
      ergebnis(kNotFound, 0);
      return 1;
    }
  }
  if (mode == 3 && d->share == 1 && (holdlock[n] == 1 || readlock[n] == 0 || autounlock[n] == 0) &&
      !d->gesperrt.count(pk_text(*d, z.satz))) {
    ergebnis(kNotLocked, 0);
    return 1;
  }
  if (sperre) {
    const std::vector<std::string> pk = k == 0 && mode != 3 ? werte_aus_schluessel(*d, felder, key)
                                                            : werte_aus_satz(*d, d->keys[0].felder, z.satz.data());
    const int r = sperren(n, pk, &z);
    if (r < 0) return 1;
    if (r == 1) {
      if (mode == 0) stand_wert(*d, k, key);
      ergebnis(kNotFound, 0);
      return 1;
    }
  }
  if (mode == 0) {
    stand_auf(*d, k, z);
    d->stand.zeilen = 0;
    d->stand.richtung = 0;
  }
  if (mode == 2 || mode == 3) {
    d->gelesen = z;
    d->gelesen_da = true;
  }
  abgeben(*d, z, k, satz, retkey, read_record_fl == 1);
  if (mode != 3) __satz_merken(n, satz);
  return 1;
}

int __ostrt(int n, char* satz, int k, char* key, char* retkey) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n, k);
  if (!d) return 1;
  const bool sperre = sperrt(n, 0);
  vor_lesen(n, sperre);
  Anweisung* a = lesen_anweisung(*d, k, kAb);
  if (!a) return 1;
  stand_wert(*d, k, key);
  alle_setzen(*a, d->stand.punkt);
  Stand& s = d->stand;
  if (!ausfuehren_lesen(*d, *a, kSeite, &s.seite, &s.zeilen)) return 1;
  if (s.zeilen == 0) {
    ergebnis(kNotFound, 0);
    return 1;
  }
  s.richtung = 1;
  s.naechste = 1;
  stand_auf_seite(*d, k, 0);
  if (sperre) {
    Zeile frisch;
    const int r = sperren(n, werte_aus_satz(*d, d->keys[0].felder, s.seite[0].satz.data()), &frisch);
    if (r < 0) return 1;
    if (r == 1) return __onext(n, satz, k, retkey); /* deleted meanwhile */
    seite_verwerfen(*d);
    abgeben(*d, frisch, k, satz, retkey, read_record_fl == 1);
  } else {
    abgeben(*d, s.seite[0], k, satz, retkey, read_record_fl == 1);
  }
  __satz_merken(n, satz);
  return 1;
}

int __onext(int n, char* satz, int k, char* retkey) {
  const Abschluss abschluss;
  return schritt(n, satz, k, retkey, 1);
}
int __oprev(int n, char* satz, int k, char* retkey) {
  const Abschluss abschluss;
  return schritt(n, satz, k, retkey, -1);
}

int __owrite(int n, char* satz, char* /*keys*/) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n);
  if (!d) return 1;
  if (schreibrecht[n] == 0) {
    ergebnis(kReadOnly, 0);
    return 1;
  }
  if (!nul_pruefen(*d, satz)) return 1;
  std::vector<int> alle(d->felder.size());
  for (size_t f = 0; f < alle.size(); ++f) alle[f] = static_cast<int>(f);
  Anweisung* a = anweisung(*d, "I", alle, false, 1, [&] {
    std::string sql = "INSERT INTO " + d->tabelle + " (" + spaltenliste(*d) + ") VALUES (";
    for (size_t f = 0; f < alle.size(); ++f) sql += f ? ", ?" : "?";
    return sql + ")";
  });
  if (!a) return 1;
  std::vector<char> null;
  alle_setzen(*a, werte_aus_satz(*d, alle, satz, &null), &null);
  if (aendern(*d, *a) < 0) {
    /* a primary key that exists is WRITE's 1061; any other refusal keeps
    ** the driver's text */
    const int a1 = ok1, a2 = ok2;
    const std::string text = zfile::eigener_fehlertext();
    const int da = vorhanden(*d, werte_aus_satz(*d, d->keys[0].felder, satz));
    if (da == 1) {
      const bool normal = holdlock[n] == 0 && readlock[n] == 1 && autounlock[n] == 1;
      ergebnis(d->share == 1 && !normal && !d->gesperrt.count(pk_text(*d, satz)) ? kNotLocked : kExists, 0);
    } else if (da == 0) {
      zfile::eigener_fehler(a1, a2, text);
    }
    return 1;
  }
  if (autounlock[n] == 1) freigeben(n);
  return 1;
}

int __oreplac(int n, char* satz, char* oldkeys, char* /*newkeys*/) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n);
  if (!d) return 1;
  if (schreibrecht[n] == 0) {
    ergebnis(kReadOnly, 0);
    return 1;
  }
  if (!nul_pruefen(*d, satz)) return 1;
  const std::vector<std::string> pk = pk_aus_liste(*d, oldkeys);
  Anweisung* a = aenderung(*d, false, pk, satz);
  if (!a) return 1;
  const long geaendert = aendern(*d, *a);
  d->gelesen_da = false;
  if (geaendert < 0) return 1;
  if (geaendert == 0) {
    const int da = vorhanden(*d, pk);
    if (da >= 0) ergebnis(da == 1 ? kChangedMeanwhile : kNotFound, da == 1 ? kRecordChanged : 0);
    return 1;
  }
  if (autounlock[n] == 1) freigeben(n);
  return 1;
}

int __odelete(int n, char* satz, char* keys) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n);
  if (!d) return 1;
  if (schreibrecht[n] == 0) {
    ergebnis(kReadOnly, 0);
    return 1;
  }
  const std::vector<std::string> pk = pk_aus_liste(*d, keys);
  Anweisung* a = aenderung(*d, true, pk, nullptr);
  if (!a) return 1;
  const long geloescht = aendern(*d, *a);
  d->gelesen_da = false;
  if (geloescht < 0) return 1;
  if (geloescht == 0) {
    const int da = vorhanden(*d, pk);
    if (da >= 0) ergebnis(da == 1 ? kChangedMeanwhile : kNotFound, da == 1 ? kRecordChanged : kDetailKeyMissing);
    return 1;
  }
  if (satz) std::memset(satz, 0, static_cast<size_t>(d->satzlaenge));
  freigeben(n);
  return 1;
}

int __oreorg(int n) {
  const Abschluss abschluss;
  ODatei* d = beginnen(n);
  if (!d) return 1;
  if (schreibrecht[n] == 0) {
    ergebnis(kReadOnly, 0);
    return 1;
  }
  const size_t punkt = d->name.rfind('.');
  indizes_anlegen(*d, win::oem_to_utf8(punkt == std::string::npos ? d->name : d->name.substr(punkt + 1)));
  return 1;
}

int __ousers(int n) {
  const Abschluss abschluss;
  dat_wert = 0;
  if (!beginnen(n)) return 0;
  dat_wert = 1;
  return 1;
}

int __orecno(int n) {
  const Abschluss abschluss;
  dat_wert = 0;
  ODatei* d = beginnen(n);
  if (!d) return 0;
  Anweisung* a = anweisung(*d, "A", {}, false, 1, [&] { return "SELECT COUNT(*) FROM " + d->tabelle; });
  if (!a) return 0;
  if (!ok(SQLExecute(a->h))) {
    treiberfehler(d->v, SQL_HANDLE_STMT, a->h);
    SQLFreeStmt(a->h, SQL_CLOSE);
    return 0;
  }
  char zahl[32] = {0};
  SQLLEN l = 0;
  if (ok(SQLFetch(a->h)) && ok(SQLGetData(a->h, 1, SQL_C_CHAR, zahl, sizeof zahl, &l)) && l != SQL_NULL_DATA) {
    dat_wert = std::atoi(zodbc::puffertext(zahl, sizeof zahl).c_str());
  } else {
    treiberfehler(d->v, SQL_HANDLE_STMT, a->h);
  }
  SQLFreeStmt(a->h, SQL_CLOSE);
  return dat_wert;
}

int __osearch(int n, int, STRING, char*, long, int, int, char*, int* count, char*, int, int, int, int) {
  const Abschluss abschluss;
  if (count) *count = 0;
  if (!beginnen(n)) return 1;
  fehler(kNotAvailable, kKeineSuche, OEM("SEARCH ist bei ODBC-Tabellen nicht möglich."));
  return 1;
}

}  // extern "C"
