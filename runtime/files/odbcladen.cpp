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

extern "C" {

/* Each routine passes its call on to the driver manager's routine of the
** same name and gives back its answer. */

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle, SQLHANDLE* OutputHandle) {
  TREIBER_ROUTINE(SQLAllocHandle);
  if (f) return f(HandleType, InputHandle, OutputHandle);
  if (OutputHandle) *OutputHandle = SQL_NULL_HANDLE;
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  TREIBER_ROUTINE(SQLBindCol);
  if (f) return f(StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fParamType, SQLSMALLINT fCType,
                                   SQLSMALLINT fSqlType, SQLULEN cbColDef, SQLSMALLINT ibScale, SQLPOINTER rgbValue,
                                   SQLLEN cbValueMax, SQLLEN* pcbValue) {
  TREIBER_ROUTINE(SQLBindParameter);
  if (f) return f(hstmt, ipar, fParamType, fCType, fSqlType, cbColDef, ibScale, rgbValue, cbValueMax, pcbValue);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLUSMALLINT FieldIdentifier,
                                  SQLPOINTER CharacterAttribute, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength,
                                  SQLLEN* NumericAttribute) {
  TREIBER_ROUTINE(SQLColAttribute);
  if (f)
    return f(StatementHandle, ColumnNumber, FieldIdentifier, CharacterAttribute, BufferLength, StringLength,
             NumericAttribute);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                             SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                             SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
  TREIBER_ROUTINE(SQLColumns);
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName,
             NameLength4);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName, SQLSMALLINT NameLength1, SQLCHAR* UserName,
                             SQLSMALLINT NameLength2, SQLCHAR* Authentication, SQLSMALLINT NameLength3) {
  TREIBER_ROUTINE(SQLConnect);
  if (f) return f(ConnectionHandle, ServerName, NameLength1, UserName, NameLength2, Authentication, NameLength3);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle) {
  TREIBER_ROUTINE(SQLDisconnect);
  if (f) return f(ConnectionHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR* szConnStrIn, SQLSMALLINT cbConnStrIn,
                                   SQLCHAR* szConnStrOut, SQLSMALLINT cbConnStrOutMax, SQLSMALLINT* pcbConnStrOut,
                                   SQLUSMALLINT fDriverCompletion) {
  TREIBER_ROUTINE(SQLDriverConnect);
  if (f)
    return f(hdbc, hwnd, szConnStrIn, cbConnStrIn, szConnStrOut, cbConnStrOutMax, pcbConnStrOut, fDriverCompletion);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType) {
  TREIBER_ROUTINE(SQLEndTran);
  if (f) return f(HandleType, Handle, CompletionType);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  TREIBER_ROUTINE(SQLExecDirect);
  if (f) return f(StatementHandle, StatementText, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle) {
  TREIBER_ROUTINE(SQLExecute);
  if (f) return f(StatementHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle) {
  TREIBER_ROUTINE(SQLFetch);
  if (f) return f(StatementHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation, SQLLEN FetchOffset) {
  TREIBER_ROUTINE(SQLFetchScroll);
  if (f) return f(StatementHandle, FetchOrientation, FetchOffset);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle) {
  TREIBER_ROUTINE(SQLFreeHandle);
  if (f) return f(HandleType, Handle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option) {
  TREIBER_ROUTINE(SQLFreeStmt);
  if (f) return f(StatementHandle, Option);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER BufferLength, SQLINTEGER* StringLength) {
  TREIBER_ROUTINE(SQLGetConnectAttr);
  if (f) return f(ConnectionHandle, Attribute, Value, BufferLength, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  TREIBER_ROUTINE(SQLGetData);
  if (f) return f(StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLCHAR* Sqlstate,
                                SQLINTEGER* NativeError, SQLCHAR* MessageText, SQLSMALLINT BufferLength,
                                SQLSMALLINT* TextLength) {
  TREIBER_ROUTINE(SQLGetDiagRec);
  if (f) return f(HandleType, Handle, RecNumber, Sqlstate, NativeError, MessageText, BufferLength, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValue,
                             SQLSMALLINT BufferLength, SQLSMALLINT* StringLength) {
  TREIBER_ROUTINE(SQLGetInfo);
  if (f) return f(ConnectionHandle, InfoType, InfoValue, BufferLength, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCount) {
  TREIBER_ROUTINE(SQLNumResultCols);
  if (f) return f(StatementHandle, ColumnCount);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  TREIBER_ROUTINE(SQLPrepare);
  if (f) return f(StatementHandle, StatementText, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCount) {
  TREIBER_ROUTINE(SQLRowCount);
  if (f) return f(StatementHandle, RowCount);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER StringLength) {
  TREIBER_ROUTINE(SQLSetConnectAttr);
  if (f) return f(ConnectionHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                SQLINTEGER StringLength) {
  TREIBER_ROUTINE(SQLSetEnvAttr);
  if (f) return f(EnvironmentHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                 SQLINTEGER StringLength) {
  TREIBER_ROUTINE(SQLSetStmtAttr);
  if (f) return f(StatementHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved) {
  TREIBER_ROUTINE(SQLStatistics);
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Unique,
             Reserved);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                            SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                            SQLCHAR* TableType, SQLSMALLINT NameLength4) {
  TREIBER_ROUTINE(SQLTables);
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, TableType,
             NameLength4);
  return SQL_ERROR;
}

}  // extern "C"
