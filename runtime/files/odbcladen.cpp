/*
** The ODBC driver manager (unixODBC's libodbc) loaded at the first ODBC
** call, not with every program: most programs use no database, and each
** library loaded at the start costs every program's start its loading and
** binding. The routines below stand for the driver manager's own under
** their names, so the code of the ODBC files calls them as it would call
** the library; each passes its call on. Without the library every call
** fails with SQL_ERROR (and a handle asked for is the null handle), which
** the ODBC files report as they report a refused connection.
*/
#include <sql.h>
#include <sqlext.h>

#include "platform/kernel.h"

namespace {

/* The driver manager, opened at the first call; null when it cannot be
** loaded. */
void* treibermanager() {
  static void* const lib = win::load_library({"libodbc.so.2", "libodbc.so"});
  return lib;
}

/* The driver manager's routine of the given name with the stand-in's type
** F; null without the library or the routine. */
template <typename F>
F routine(const char* name) {
  void* lib = treibermanager();
  return lib ? reinterpret_cast<F>(win::library_function(lib, name)) : nullptr;
}

}  // namespace

/* The driver manager's routine that the stand-in `name` passes its call
** on to, looked up at the stand-in's first call. */
#define TREIBER_ROUTINE(name) static const auto f = routine<decltype(&::name)>(#name)

/* The stand-in's whole body: its call passed on to the driver manager's
** routine `name` with the arguments given, and its answer given back;
** SQL_ERROR without the routine. f has the stand-in's type, which sql.h
** and sqlext.h declare: the compiler checks the arguments against it, and
** the stand-in's own definition against the declaration. */
#define WEITERGEBEN(name, ...) \
  TREIBER_ROUTINE(name);       \
  return f ? f(__VA_ARGS__) : SQL_ERROR

extern "C" {

/* Each routine passes its call on to the driver manager's routine of the
** same name and gives back its answer (WEITERGEBEN). */

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle, SQLHANDLE* OutputHandle) {
  TREIBER_ROUTINE(SQLAllocHandle);
  if (f) return f(HandleType, InputHandle, OutputHandle);
  if (OutputHandle) *OutputHandle = SQL_NULL_HANDLE;
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  WEITERGEBEN(SQLBindCol, StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fParamType, SQLSMALLINT fCType,
                                   SQLSMALLINT fSqlType, SQLULEN cbColDef, SQLSMALLINT ibScale, SQLPOINTER rgbValue,
                                   SQLLEN cbValueMax, SQLLEN* pcbValue) {
  WEITERGEBEN(SQLBindParameter, hstmt, ipar, fParamType, fCType, fSqlType, cbColDef, ibScale, rgbValue, cbValueMax,
              pcbValue);
}

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLUSMALLINT FieldIdentifier,
                                  SQLPOINTER CharacterAttribute, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength,
                                  SQLLEN* NumericAttribute) {
  WEITERGEBEN(SQLColAttribute, StatementHandle, ColumnNumber, FieldIdentifier, CharacterAttribute, BufferLength,
              StringLength, NumericAttribute);
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                             SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                             SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
  WEITERGEBEN(SQLColumns, StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3,
              ColumnName, NameLength4);
}

SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName, SQLSMALLINT NameLength1, SQLCHAR* UserName,
                             SQLSMALLINT NameLength2, SQLCHAR* Authentication, SQLSMALLINT NameLength3) {
  WEITERGEBEN(SQLConnect, ConnectionHandle, ServerName, NameLength1, UserName, NameLength2, Authentication,
              NameLength3);
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle) {
  WEITERGEBEN(SQLDisconnect, ConnectionHandle);
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR* szConnStrIn, SQLSMALLINT cbConnStrIn,
                                   SQLCHAR* szConnStrOut, SQLSMALLINT cbConnStrOutMax, SQLSMALLINT* pcbConnStrOut,
                                   SQLUSMALLINT fDriverCompletion) {
  WEITERGEBEN(SQLDriverConnect, hdbc, hwnd, szConnStrIn, cbConnStrIn, szConnStrOut, cbConnStrOutMax, pcbConnStrOut,
              fDriverCompletion);
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType) {
  WEITERGEBEN(SQLEndTran, HandleType, Handle, CompletionType);
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  WEITERGEBEN(SQLExecDirect, StatementHandle, StatementText, TextLength);
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle) {
  WEITERGEBEN(SQLExecute, StatementHandle);
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle) {
  WEITERGEBEN(SQLFetch, StatementHandle);
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation, SQLLEN FetchOffset) {
  WEITERGEBEN(SQLFetchScroll, StatementHandle, FetchOrientation, FetchOffset);
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle) {
  WEITERGEBEN(SQLFreeHandle, HandleType, Handle);
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option) {
  WEITERGEBEN(SQLFreeStmt, StatementHandle, Option);
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER BufferLength, SQLINTEGER* StringLength) {
  WEITERGEBEN(SQLGetConnectAttr, ConnectionHandle, Attribute, Value, BufferLength, StringLength);
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  WEITERGEBEN(SQLGetData, StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLCHAR* Sqlstate,
                                SQLINTEGER* NativeError, SQLCHAR* MessageText, SQLSMALLINT BufferLength,
                                SQLSMALLINT* TextLength) {
  WEITERGEBEN(SQLGetDiagRec, HandleType, Handle, RecNumber, Sqlstate, NativeError, MessageText, BufferLength,
              TextLength);
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValue,
                             SQLSMALLINT BufferLength, SQLSMALLINT* StringLength) {
  WEITERGEBEN(SQLGetInfo, ConnectionHandle, InfoType, InfoValue, BufferLength, StringLength);
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCount) {
  WEITERGEBEN(SQLNumResultCols, StatementHandle, ColumnCount);
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  WEITERGEBEN(SQLPrepare, StatementHandle, StatementText, TextLength);
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCount) {
  WEITERGEBEN(SQLRowCount, StatementHandle, RowCount);
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER StringLength) {
  WEITERGEBEN(SQLSetConnectAttr, ConnectionHandle, Attribute, Value, StringLength);
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                SQLINTEGER StringLength) {
  WEITERGEBEN(SQLSetEnvAttr, EnvironmentHandle, Attribute, Value, StringLength);
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                 SQLINTEGER StringLength) {
  WEITERGEBEN(SQLSetStmtAttr, StatementHandle, Attribute, Value, StringLength);
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved) {
  WEITERGEBEN(SQLStatistics, StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName,
              NameLength3, Unique, Reserved);
}

SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                            SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                            SQLCHAR* TableType, SQLSMALLINT NameLength4) {
  WEITERGEBEN(SQLTables, StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3,
              TableType, NameLength4);
}

}  // extern "C"
