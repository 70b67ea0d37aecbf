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

/* The driver manager's routines, looked up once. */
struct Treibermanager {
  decltype(&::SQLAllocHandle) AllocHandle = nullptr;
  decltype(&::SQLBindCol) BindCol = nullptr;
  decltype(&::SQLBindParameter) BindParameter = nullptr;
  decltype(&::SQLColAttribute) ColAttribute = nullptr;
  decltype(&::SQLColumns) Columns = nullptr;
  decltype(&::SQLConnect) Connect = nullptr;
  decltype(&::SQLDisconnect) Disconnect = nullptr;
  decltype(&::SQLDriverConnect) DriverConnect = nullptr;
  decltype(&::SQLEndTran) EndTran = nullptr;
  decltype(&::SQLExecDirect) ExecDirect = nullptr;
  decltype(&::SQLExecute) Execute = nullptr;
  decltype(&::SQLFetch) Fetch = nullptr;
  decltype(&::SQLFetchScroll) FetchScroll = nullptr;
  decltype(&::SQLFreeHandle) FreeHandle = nullptr;
  decltype(&::SQLFreeStmt) FreeStmt = nullptr;
  decltype(&::SQLGetConnectAttr) GetConnectAttr = nullptr;
  decltype(&::SQLGetData) GetData = nullptr;
  decltype(&::SQLGetDiagRec) GetDiagRec = nullptr;
  decltype(&::SQLGetInfo) GetInfo = nullptr;
  decltype(&::SQLNumResultCols) NumResultCols = nullptr;
  decltype(&::SQLPrepare) Prepare = nullptr;
  decltype(&::SQLRowCount) RowCount = nullptr;
  decltype(&::SQLSetConnectAttr) SetConnectAttr = nullptr;
  decltype(&::SQLSetEnvAttr) SetEnvAttr = nullptr;
  decltype(&::SQLSetStmtAttr) SetStmtAttr = nullptr;
  decltype(&::SQLStatistics) Statistics = nullptr;
  decltype(&::SQLTables) Tables = nullptr;
};

/* The routines of the driver manager, loaded at the first call; all null
** when it cannot be loaded. */
const Treibermanager& treibermanager() {
  static const Treibermanager t = [] {
    Treibermanager k;
    void* lib = win::load_library({"libodbc.so.2", "libodbc.so"});
    if (!lib) return k;
    k.AllocHandle = reinterpret_cast<decltype(k.AllocHandle)>(win::library_function(lib, "SQLAllocHandle"));
    k.BindCol = reinterpret_cast<decltype(k.BindCol)>(win::library_function(lib, "SQLBindCol"));
    k.BindParameter = reinterpret_cast<decltype(k.BindParameter)>(win::library_function(lib, "SQLBindParameter"));
    k.ColAttribute = reinterpret_cast<decltype(k.ColAttribute)>(win::library_function(lib, "SQLColAttribute"));
    k.Columns = reinterpret_cast<decltype(k.Columns)>(win::library_function(lib, "SQLColumns"));
    k.Connect = reinterpret_cast<decltype(k.Connect)>(win::library_function(lib, "SQLConnect"));
    k.Disconnect = reinterpret_cast<decltype(k.Disconnect)>(win::library_function(lib, "SQLDisconnect"));
    k.DriverConnect = reinterpret_cast<decltype(k.DriverConnect)>(win::library_function(lib, "SQLDriverConnect"));
    k.EndTran = reinterpret_cast<decltype(k.EndTran)>(win::library_function(lib, "SQLEndTran"));
    k.ExecDirect = reinterpret_cast<decltype(k.ExecDirect)>(win::library_function(lib, "SQLExecDirect"));
    k.Execute = reinterpret_cast<decltype(k.Execute)>(win::library_function(lib, "SQLExecute"));
    k.Fetch = reinterpret_cast<decltype(k.Fetch)>(win::library_function(lib, "SQLFetch"));
    k.FetchScroll = reinterpret_cast<decltype(k.FetchScroll)>(win::library_function(lib, "SQLFetchScroll"));
    k.FreeHandle = reinterpret_cast<decltype(k.FreeHandle)>(win::library_function(lib, "SQLFreeHandle"));
    k.FreeStmt = reinterpret_cast<decltype(k.FreeStmt)>(win::library_function(lib, "SQLFreeStmt"));
    k.GetConnectAttr = reinterpret_cast<decltype(k.GetConnectAttr)>(win::library_function(lib, "SQLGetConnectAttr"));
    k.GetData = reinterpret_cast<decltype(k.GetData)>(win::library_function(lib, "SQLGetData"));
    k.GetDiagRec = reinterpret_cast<decltype(k.GetDiagRec)>(win::library_function(lib, "SQLGetDiagRec"));
    k.GetInfo = reinterpret_cast<decltype(k.GetInfo)>(win::library_function(lib, "SQLGetInfo"));
    k.NumResultCols = reinterpret_cast<decltype(k.NumResultCols)>(win::library_function(lib, "SQLNumResultCols"));
    k.Prepare = reinterpret_cast<decltype(k.Prepare)>(win::library_function(lib, "SQLPrepare"));
    k.RowCount = reinterpret_cast<decltype(k.RowCount)>(win::library_function(lib, "SQLRowCount"));
    k.SetConnectAttr = reinterpret_cast<decltype(k.SetConnectAttr)>(win::library_function(lib, "SQLSetConnectAttr"));
    k.SetEnvAttr = reinterpret_cast<decltype(k.SetEnvAttr)>(win::library_function(lib, "SQLSetEnvAttr"));
    k.SetStmtAttr = reinterpret_cast<decltype(k.SetStmtAttr)>(win::library_function(lib, "SQLSetStmtAttr"));
    k.Statistics = reinterpret_cast<decltype(k.Statistics)>(win::library_function(lib, "SQLStatistics"));
    k.Tables = reinterpret_cast<decltype(k.Tables)>(win::library_function(lib, "SQLTables"));
    return k;
  }();
  return t;
}

}  // namespace

extern "C" {

/* Each routine passes its call on to the driver manager's routine of the
** same name and gives back its answer. */

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle, SQLHANDLE* OutputHandle) {
  const auto f = treibermanager().AllocHandle;
  if (f) return f(HandleType, InputHandle, OutputHandle);
  if (OutputHandle) *OutputHandle = SQL_NULL_HANDLE;
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  const auto f = treibermanager().BindCol;
  if (f) return f(StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT hstmt, SQLUSMALLINT ipar, SQLSMALLINT fParamType, SQLSMALLINT fCType,
                                   SQLSMALLINT fSqlType, SQLULEN cbColDef, SQLSMALLINT ibScale, SQLPOINTER rgbValue,
                                   SQLLEN cbValueMax, SQLLEN* pcbValue) {
  const auto f = treibermanager().BindParameter;
  if (f) return f(hstmt, ipar, fParamType, fCType, fSqlType, cbColDef, ibScale, rgbValue, cbValueMax, pcbValue);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLColAttribute(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLUSMALLINT FieldIdentifier,
                                  SQLPOINTER CharacterAttribute, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength,
                                  SQLLEN* NumericAttribute) {
  const auto f = treibermanager().ColAttribute;
  if (f)
    return f(StatementHandle, ColumnNumber, FieldIdentifier, CharacterAttribute, BufferLength, StringLength,
             NumericAttribute);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                             SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                             SQLCHAR* ColumnName, SQLSMALLINT NameLength4) {
  const auto f = treibermanager().Columns;
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, ColumnName,
             NameLength4);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName, SQLSMALLINT NameLength1, SQLCHAR* UserName,
                             SQLSMALLINT NameLength2, SQLCHAR* Authentication, SQLSMALLINT NameLength3) {
  const auto f = treibermanager().Connect;
  if (f) return f(ConnectionHandle, ServerName, NameLength1, UserName, NameLength2, Authentication, NameLength3);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle) {
  const auto f = treibermanager().Disconnect;
  if (f) return f(ConnectionHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, SQLCHAR* szConnStrIn, SQLSMALLINT cbConnStrIn,
                                   SQLCHAR* szConnStrOut, SQLSMALLINT cbConnStrOutMax, SQLSMALLINT* pcbConnStrOut,
                                   SQLUSMALLINT fDriverCompletion) {
  const auto f = treibermanager().DriverConnect;
  if (f)
    return f(hdbc, hwnd, szConnStrIn, cbConnStrIn, szConnStrOut, cbConnStrOutMax, pcbConnStrOut, fDriverCompletion);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType) {
  const auto f = treibermanager().EndTran;
  if (f) return f(HandleType, Handle, CompletionType);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  const auto f = treibermanager().ExecDirect;
  if (f) return f(StatementHandle, StatementText, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle) {
  const auto f = treibermanager().Execute;
  if (f) return f(StatementHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle) {
  const auto f = treibermanager().Fetch;
  if (f) return f(StatementHandle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle, SQLSMALLINT FetchOrientation, SQLLEN FetchOffset) {
  const auto f = treibermanager().FetchScroll;
  if (f) return f(StatementHandle, FetchOrientation, FetchOffset);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle) {
  const auto f = treibermanager().FreeHandle;
  if (f) return f(HandleType, Handle);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option) {
  const auto f = treibermanager().FreeStmt;
  if (f) return f(StatementHandle, Option);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER BufferLength, SQLINTEGER* StringLength) {
  const auto f = treibermanager().GetConnectAttr;
  if (f) return f(ConnectionHandle, Attribute, Value, BufferLength, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber, SQLSMALLINT TargetType,
                             SQLPOINTER TargetValue, SQLLEN BufferLength, SQLLEN* StrLen_or_Ind) {
  const auto f = treibermanager().GetData;
  if (f) return f(StatementHandle, ColumnNumber, TargetType, TargetValue, BufferLength, StrLen_or_Ind);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLCHAR* Sqlstate,
                                SQLINTEGER* NativeError, SQLCHAR* MessageText, SQLSMALLINT BufferLength,
                                SQLSMALLINT* TextLength) {
  const auto f = treibermanager().GetDiagRec;
  if (f) return f(HandleType, Handle, RecNumber, Sqlstate, NativeError, MessageText, BufferLength, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValue,
                             SQLSMALLINT BufferLength, SQLSMALLINT* StringLength) {
  const auto f = treibermanager().GetInfo;
  if (f) return f(ConnectionHandle, InfoType, InfoValue, BufferLength, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT StatementHandle, SQLSMALLINT* ColumnCount) {
  const auto f = treibermanager().NumResultCols;
  if (f) return f(StatementHandle, ColumnCount);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText, SQLINTEGER TextLength) {
  const auto f = treibermanager().Prepare;
  if (f) return f(StatementHandle, StatementText, TextLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT StatementHandle, SQLLEN* RowCount) {
  const auto f = treibermanager().RowCount;
  if (f) return f(StatementHandle, RowCount);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                    SQLINTEGER StringLength) {
  const auto f = treibermanager().SetConnectAttr;
  if (f) return f(ConnectionHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                SQLINTEGER StringLength) {
  const auto f = treibermanager().SetEnvAttr;
  if (f) return f(EnvironmentHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER Value,
                                 SQLINTEGER StringLength) {
  const auto f = treibermanager().SetStmtAttr;
  if (f) return f(StatementHandle, Attribute, Value, StringLength);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLStatistics(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                                SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName,
                                SQLSMALLINT NameLength3, SQLUSMALLINT Unique, SQLUSMALLINT Reserved) {
  const auto f = treibermanager().Statistics;
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, Unique,
             Reserved);
  return SQL_ERROR;
}

SQLRETURN SQL_API SQLTables(SQLHSTMT StatementHandle, SQLCHAR* CatalogName, SQLSMALLINT NameLength1,
                            SQLCHAR* SchemaName, SQLSMALLINT NameLength2, SQLCHAR* TableName, SQLSMALLINT NameLength3,
                            SQLCHAR* TableType, SQLSMALLINT NameLength4) {
  const auto f = treibermanager().Tables;
  if (f)
    return f(StatementHandle, CatalogName, NameLength1, SchemaName, NameLength2, TableName, NameLength3, TableType,
             NameLength4);
  return SQL_ERROR;
}

}  // extern "C"
