/*
** What the ODBC built-ins (odbc.cpp) and the ODBC file family (odbcfile.cpp)
** share: the program's one ODBC environment, the diagnostics of a handle as
** text, and the attributes of a connection string.
**
** Guarantees:
**   - umgebung() gives the same environment (ODBC 3) for the life of the
**     program, or SQL_NULL_HENV when the driver manager refuses one.
**   - attribut() writes a value in braces with every "}" doubled, as the
**     connection-string rules ask: no value (a password with "}" or ";")
**     can end its attribute early or add attributes of its own.
**   - ohne_geheimnis() takes every occurrence of a secret out of a text: a
**     driver's message may quote what it was given, and a password never
**     reaches a message or a log.
**
** Texts are UTF-8, as the drivers take and give them.
*/
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace zodbc {

SQLHENV umgebung();

/* A character buffer that a driver filled, as text: up to its first zero
** and never beyond the buffer, for a driver that fills it to its last byte
** without one. */
inline std::string puffertext(const void* puffer, size_t groesse) {
  const char* p = static_cast<const char*>(puffer);
  size_t n = 0;
  while (n < groesse && p[n] != 0) ++n;
  return std::string(p, n);
}

/* true for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO. */
inline bool ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

/* The diagnostic records of a handle: the SQLSTATE of the first one, and
** all of them as "SQLSTATE: message", joined by "; " (empty when the
** driver left none). */
struct Diagnose {
  std::string zustand;
  std::string text;
};
Diagnose diagnose(SQLSMALLINT art, SQLHANDLE h);

/* NAME={value} with every "}" of the value doubled. */
std::string attribut(const char* name, const std::string& wert);

/* The text with every occurrence of geheim replaced by "***" (nothing
** changes for an empty secret). */
std::string ohne_geheimnis(std::string text, const std::string& geheim);

}  // namespace zodbc
