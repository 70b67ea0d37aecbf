/*
** Fuzz target: what an ODBC driver answers, as the ODBC built-ins and the
** ODBC file family (files of type O) take it: the column metadata of a
** table, the rows of its statements, column descriptors, diagnostics and
** the driver's information texts.
**
** The target stands in for the driver manager: it defines the ODBC calls
** that the run time makes, and every answer comes from the input. The
** input is two parts, cut at its first byte 0xFE: the outcomes of the
** calls (one byte per call that can fail: below 200 success, below 220
** success with information, below 240 an error, else no data; none left:
** success), and the data the driver gives, taken value by value: a length
** byte (0..250: that many bytes follow; 251 NULL; 252 "no total" with a
** count byte and that many bytes; 253 a length the driver gets wrong,
** negative; 254 a length beyond the caller's buffer, with a count byte and
** that many bytes; 255 the end of the rows). In a diagnostic message "%P"
** stands for the password the driver was given at the connect, as a
** driver that quotes its connection string shows it; the password holds
** a byte that the data never gives (they lose every byte 1).
**
** With these answers the target connects an ODBC number, runs a
** statement, fetches and reads its columns and descriptors, then opens
** the file KUNDEN of type O (files/tests/odbcfile_fixture.h) and reads,
** steps and writes in it. Whatever the driver answers, nothing may crash or
** read past what it gave, a record read fills its fields exactly, and the
** message of a refused connection never holds the password.
*/
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/tests/odbcfile_fixture.h"
#include "zolm.h"

namespace {

/* ---------------------------------------------------------------- the answers */

struct Strom {
  const uint8_t* p = nullptr;
  size_t n = 0;
  bool leer() const { return n == 0; }
  int nimm() {
    if (n == 0) return -1;
    --n;
    return *p++;
  }
};
Strom g_ausgang, g_daten;
const std::string kPasswort = "ge\x01heim";
std::string g_passwort; /* as the driver got it at the connect */

SQLRETURN ausgang() {
  const int b = g_ausgang.nimm();
  if (b < 0 || b < 200) return SQL_SUCCESS;
  if (b < 220) return SQL_SUCCESS_WITH_INFO;
  if (b < 240) return SQL_ERROR;
  return SQL_NO_DATA;
}

/* A value of the data part: the bytes, and the indicator a driver gives. */
struct Wert {
  bool ende = false; /* 255, or nothing left */
  bool null = false;
  std::string bytes;
  SQLLEN angabe = 0; /* the length the driver claims */
};

Wert wert() {
  Wert w;
  const int l = g_daten.nimm();
  if (l < 0 || l == 255) {
    w.ende = true;
    return w;
  }
  if (l == 251) {
    w.null = true;
    w.angabe = SQL_NULL_DATA;
    return w;
  }
  int zahl = l;
  if (l == 252 || l == 254) zahl = std::max(g_daten.nimm(), 0);
  if (l == 253) zahl = 0;
  for (int i = 0; i < zahl; ++i) {
    const int b = g_daten.nimm();
    if (b < 0) break;
    if (b != 1) w.bytes.push_back(static_cast<char>(b));
  }
  w.angabe = l == 252 ? SQL_NO_TOTAL : l == 253 ? -2 : static_cast<SQLLEN>(w.bytes.size());
  if (l == 254) w.angabe = static_cast<SQLLEN>(w.bytes.size()) + 100000;
  return w;
}

/* Text into a character buffer as a careless driver writes it: as much as
** fits, the terminating zero only where there is room for it. */
void text_hinein(const std::string& t, void* ziel, SQLLEN groesse) {
  if (!ziel || groesse <= 0) return;
  const size_t n = std::min(t.size(), static_cast<size_t>(groesse));
  std::memcpy(ziel, t.data(), n);
  if (n < static_cast<size_t>(groesse)) static_cast<char*>(ziel)[n] = 0;
}

/* ---------------------------------------------------------------- handles */

struct Bindung {
  char* ziel = nullptr;
  SQLLEN groesse = 0;
  SQLLEN* ind = nullptr;
};

struct Griff {
  SQLSMALLINT art = 0;
  std::map<SQLUSMALLINT, Bindung> spalten;
  SQLULEN zeilen = 1;
  SQLULEN* geholt = nullptr;
  std::string rest; /* the rest of a value SQLGetData gives in pieces */
  SQLUSMALLINT rest_spalte = 0;
  int diag = 0;
};

std::vector<Griff*> g_griffe;

Griff* griff(SQLHANDLE h) { return static_cast<Griff*>(h); }

/* One row into the bound columns of a statement (every row of its array). */
SQLRETURN zeile_binden(Griff* g) {
  const int b = g_daten.nimm();
  if (b < 0 || b == 255) return SQL_NO_DATA;
  if (b == 254) return SQL_ERROR;
  for (SQLULEN z = 0; z < g->zeilen; ++z) {
    for (auto& [spalte, bind] : g->spalten) {
      (void)spalte;
      const Wert w = wert();
      char* ziel = bind.ziel ? bind.ziel + z * static_cast<size_t>(std::max<SQLLEN>(bind.groesse, 0)) : nullptr;
      if (!w.null && !w.ende) text_hinein(w.bytes, ziel, bind.groesse);
      if (bind.ind) bind.ind[z] = w.ende ? SQL_NULL_DATA : w.angabe;
    }
  }
  /* the count of rows given, as the driver claims it */
  if (g->geholt) *g->geholt = g->zeilen > 1 ? static_cast<SQLULEN>(std::max(g_daten.nimm(), 1)) : 1;
  return b >= 200 ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

}  // namespace

/* ---------------------------------------------------------------- the driver manager's calls */

extern "C" {

SQLRETURN SQLAllocHandle(SQLSMALLINT art, SQLHANDLE, SQLHANDLE* aus) {
  if (art != SQL_HANDLE_ENV && ausgang() == SQL_ERROR) return SQL_ERROR;
  Griff* g = new Griff;
  g->art = art;
  g_griffe.push_back(g);
  *aus = g;
  return SQL_SUCCESS;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE h) {
  if (!h) return SQL_INVALID_HANDLE;
  auto it = std::find(g_griffe.begin(), g_griffe.end(), griff(h));
  if (it == g_griffe.end()) std::abort(); /* a handle freed twice or never made */
  g_griffe.erase(it);
  delete griff(h);
  return SQL_SUCCESS;
}

SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return ausgang(); }
/* Whether the connection died: never known here, as the driver manager
** answers for a handle it does not know. */
SQLRETURN SQLGetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*) { return SQL_INVALID_HANDLE; }

SQLRETURN SQLSetStmtAttr(SQLHSTMT h, SQLINTEGER attr, SQLPOINTER wert, SQLINTEGER) {
  if (!h) return SQL_INVALID_HANDLE;
  const SQLRETURN r = ausgang();
  if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) return r;
  if (attr == SQL_ATTR_ROW_ARRAY_SIZE) griff(h)->zeilen = std::max<SQLULEN>(reinterpret_cast<SQLULEN>(wert), 1);
  if (attr == SQL_ATTR_ROWS_FETCHED_PTR) griff(h)->geholt = static_cast<SQLULEN*>(wert);
  return r;
}

SQLRETURN SQLConnect(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR* wort, SQLSMALLINT) {
  if (wort) g_passwort = reinterpret_cast<char*>(wort);
  return ausgang();
}

SQLRETURN SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* ein, SQLSMALLINT, SQLCHAR* aus, SQLSMALLINT groesse,
                           SQLSMALLINT* laenge, SQLUSMALLINT) {
  /* the password of PWD={...}, its "}}" one "}" */
  const std::string text = ein ? reinterpret_cast<char*>(ein) : "";
  const size_t p = text.find("PWD={");
  if (p != std::string::npos) {
    g_passwort.clear();
    for (size_t i = p + 5; i < text.size(); ++i) {
      if (text[i] == '}' && (i + 1 >= text.size() || text[i + 1] != '}')) break;
      if (text[i] == '}') ++i;
      g_passwort += text[i];
    }
  }
  const SQLRETURN r = ausgang();
  if (aus && groesse > 0) text_hinein("DSN=fuzz", aus, groesse);
  if (laenge) *laenge = 8;
  return r;
}

SQLRETURN SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }
SQLRETURN SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) { return ausgang(); }

SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT, SQLPOINTER ziel, SQLSMALLINT groesse, SQLSMALLINT* laenge) {
  const SQLRETURN r = ausgang();
  const Wert w = wert();
  if (r == SQL_ERROR) return r;
  text_hinein(w.bytes, ziel, groesse);
  if (laenge) *laenge = static_cast<SQLSMALLINT>(w.angabe);
  return r;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE h, SQLSMALLINT nummer, SQLCHAR* zustand, SQLINTEGER* nativ,
                        SQLCHAR* meldung, SQLSMALLINT groesse, SQLSMALLINT* laenge) {
  /* a handle's records: as many as the outcomes say, at most a few */
  if (!h) return SQL_INVALID_HANDLE;
  Griff* g = griff(h);
  if (nummer == 1) g->diag = 0;
  if (nummer > 4 || ausgang() == SQL_NO_DATA) return SQL_NO_DATA;
  ++g->diag;
  const Wert z = wert();
  Wert m = wert();
  for (size_t at; !g_passwort.empty() && (at = m.bytes.find("%P")) != std::string::npos;)
    m.bytes.replace(at, 2, g_passwort);
  text_hinein(z.bytes.substr(0, 6), zustand, 6);
  if (nativ) *nativ = static_cast<SQLINTEGER>(m.angabe);
  text_hinein(m.bytes, meldung, groesse);
  if (laenge) *laenge = static_cast<SQLSMALLINT>(m.angabe);
  return SQL_SUCCESS;
}

SQLRETURN SQLExecDirect(SQLHSTMT, SQLCHAR*, SQLINTEGER) { return ausgang(); }
SQLRETURN SQLPrepare(SQLHSTMT, SQLCHAR*, SQLINTEGER) { return ausgang(); }
SQLRETURN SQLExecute(SQLHSTMT) { return ausgang(); }

SQLRETURN SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                           SQLPOINTER, SQLLEN, SQLLEN*) {
  return ausgang();
}

SQLRETURN SQLBindCol(SQLHSTMT h, SQLUSMALLINT spalte, SQLSMALLINT, SQLPOINTER ziel, SQLLEN groesse, SQLLEN* ind) {
  if (!h) return SQL_INVALID_HANDLE;
  const SQLRETURN r = ausgang();
  if (r == SQL_ERROR) return r;
  griff(h)->spalten[spalte] = Bindung{static_cast<char*>(ziel), groesse, ind};
  return r;
}

SQLRETURN SQLNumResultCols(SQLHSTMT, SQLSMALLINT* n) {
  const int b = g_daten.nimm();
  *n = static_cast<SQLSMALLINT>(b < 0 ? 0 : static_cast<int8_t>(b) % 40);
  return SQL_SUCCESS;
}

SQLRETURN SQLRowCount(SQLHSTMT, SQLLEN* n) {
  const Wert w = wert();
  *n = w.angabe;
  return ausgang();
}

SQLRETURN SQLFetch(SQLHSTMT h) {
  if (!h) return SQL_INVALID_HANDLE;
  griff(h)->rest.clear();
  griff(h)->rest_spalte = 0;
  return zeile_binden(griff(h));
}

SQLRETURN SQLFetchScroll(SQLHSTMT h, SQLSMALLINT, SQLLEN) { return SQLFetch(h); }

SQLRETURN SQLGetData(SQLHSTMT h, SQLUSMALLINT spalte, SQLSMALLINT, SQLPOINTER ziel, SQLLEN groesse, SQLLEN* ind) {
  if (!h) return SQL_INVALID_HANDLE;
  Griff* g = griff(h);
  Wert w;
  if (g->rest_spalte == spalte && !g->rest.empty()) {
    w.bytes = g->rest;
    w.angabe = static_cast<SQLLEN>(w.bytes.size());
  } else {
    w = wert();
    if (w.ende) return SQL_NO_DATA;
  }
  g->rest.clear();
  g->rest_spalte = 0;
  if (ind) *ind = w.angabe;
  if (w.null) return SQL_SUCCESS;
  if (groesse > 0 && w.bytes.size() >= static_cast<size_t>(groesse)) {
    /* in pieces: what fits with its zero now, the rest at the next call */
    text_hinein(w.bytes.substr(0, static_cast<size_t>(groesse - 1)), ziel, groesse);
    g->rest = w.bytes.substr(static_cast<size_t>(groesse - 1));
    g->rest_spalte = spalte;
    return SQL_SUCCESS_WITH_INFO;
  }
  text_hinein(w.bytes, ziel, groesse);
  return SQL_SUCCESS;
}

SQLRETURN SQLColAttribute(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER ziel, SQLSMALLINT groesse,
                          SQLSMALLINT* laenge, SQLLEN* zahl) {
  const Wert w = wert();
  text_hinein(w.bytes, ziel, groesse);
  if (laenge) *laenge = static_cast<SQLSMALLINT>(w.angabe);
  if (zahl) *zahl = w.angabe;
  return SQL_SUCCESS;
}

SQLRETURN SQLColumns(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                     SQLSMALLINT) {
  return ausgang();
}

SQLRETURN SQLTables(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                    SQLSMALLINT) {
  return ausgang();
}

SQLRETURN SQLStatistics(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLUSMALLINT,
                        SQLUSMALLINT) {
  return ausgang();
}

SQLRETURN SQLFreeStmt(SQLHSTMT h, SQLUSMALLINT was) {
  if (!h) return SQL_INVALID_HANDLE;
  if (was == SQL_UNBIND) griff(h)->spalten.clear();
  griff(h)->rest.clear();
  return SQL_SUCCESS;
}

}  // extern "C"

/* ---------------------------------------------------------------- the program */

namespace {

using namespace ztest;

STRING k(const char* s) { return __konst(s); }

/* The fields of KUNDEN hold values of exactly their widths. */
void felder_pruefen() {
  const int breite[7] = {0, 6, 20, 15, 9, 8, 5};
  for (int i = 1; i <= 6; ++i)
    if (!o_1[i] || o_1[i]->len != breite[i]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  o_programm("DRIVER=Fuzz;Database=kunden");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const uint8_t* schnitt = static_cast<const uint8_t*>(std::memchr(data, 0xFE, size));
  g_ausgang = Strom{data, schnitt ? static_cast<size_t>(schnitt - data) : size};
  g_daten = schnitt ? Strom{schnitt + 1, size - static_cast<size_t>(schnitt - data) - 1} : Strom{};
  hilf_frei = 0; /* the temporaries of the input before */
  g_passwort.clear();

  /* the built-ins on ODBC number 5; a refused connection's message never
  ** holds the password, whatever the driver quotes */
  const int verbunden = __zo_odbc_connect(5, 1, k("DRIVER=Fuzz"), k("zolm"), k(kPasswort.c_str()), pnull);
  if (verbunden != 0 && o_text(__zo_odbc_get_last_error()).find(kPasswort) != std::string::npos) std::abort();
  if (verbunden == 0) {
    if (__zo_odbc_exec_direct(5, k("SELECT * FROM kunden")) >= 0) {
      for (int schritt = 0; schritt < 6 && __zo_odbc_fetch(5) == 1; ++schritt) {
        for (int spalte = 0; spalte <= 4; ++spalte) {
          (void)__zo_odbc_get_datastring(5, spalte);
          (void)__zo_odbc_get_datalong(5, spalte);
        }
      }
      (void)__zo_odbc_col_names(5);
      (void)__zo_odbc_data_types(5);
      (void)__zo_odbc_get_number_rows(5);
      long zeilen = 0;
      (void)__zo_odbc_extfetch(5, 1, 0, &zeilen);
      (void)__zo_odbc_get_datastring(5, 1);
    }
    (void)__zo_odbc_table_names(5, k("kun%"));
    (void)__zo_odbc_index_names(5, k("kunden"));
    (void)__zo_odbc_get_database_name(5);
    (void)__zo_odbc_get_last_error();
    __zo_odbc_disconnect(5);
  }

  /* the file KUNDEN of type O */
  o_indop1(1, 1);
  if (datopen[1] == 1) {
    for (int schritt = 0; schritt < 8; ++schritt) {
      const int b = g_ausgang.nimm();
      if (b < 0) break;
      o_kunde(b, "Meier", "Berlin", "-00000500", "19991231", "00007");
      switch (b % 6) {
        case 0: __drd(0, 1, b / 6 % 3); break;
        case 1: __dsta(0, 1, b / 6 % 3); break;
        case 2: __dnex(0, 1, b / 6 % 3); break;
        case 3: __dpre(0, 1, b / 6 % 3); break;
        case 4: __dwr(0, 1); break;
        default: __drd(0, 1, 0); break;
      }
      felder_pruefen();
    }
    __oiclose(1);
  }
  datopen[1] = 0;
  return 0;
}
