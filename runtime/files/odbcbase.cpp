/*
** The ODBC environment, diagnostics and connection-string attributes that
** the ODBC built-ins and the ODBC file family share (odbcbase.h).
*/
#include "files/odbcbase.h"

namespace zodbc {

SQLHENV umgebung() {
  // Initialised once, on the first call; a refusal is kept too, so later calls return
  // SQL_NULL_HENV without another attempt.
  static SQLHENV env = []() -> SQLHENV {
    SQLHENV h = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) return SQL_NULL_HENV;
    // Must come before any connection handle is allocated: the driver manager refuses one while
    // the version is unset.
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return h;
  }();
  return env;
}

Diagnose diagnose(SQLSMALLINT art, SQLHANDLE h) {
  Diagnose d;
  SQLCHAR zustand[6], meldung[1024];
  SQLINTEGER nativ;
  SQLSMALLINT n;
  for (SQLSMALLINT i = 1; i <= 100; ++i) {
    zustand[0] = meldung[0] = 0;
    if (SQLGetDiagRec(art, h, i, zustand, &nativ, meldung, sizeof meldung, &n) != SQL_SUCCESS) break;
    const std::string z = puffertext(zustand, sizeof zustand);
    // Only the first record's state is kept; treiberfehler() picks the result code from its first
    // two characters.
    if (d.zustand.empty()) d.zustand = z;
    if (!d.text.empty()) d.text += "; ";
    d.text += z + ": " + puffertext(meldung, sizeof meldung);
  }
  return d;
}

std::string attribut(const char* name, const std::string& wert) {
  std::string r = std::string(name) + "={";
  for (char c : wert) {
    r += c;
    // The value a}b for PWD gives PWD={a}}b}.
    if (c == '}') r += '}';
  }
  return r + "}";
}

std::string ohne_geheimnis(std::string text, const std::string& geheim) {
  // An empty search text matches everywhere, so the loop below would never end.
  if (geheim.empty()) return text;
  // Resuming after the three stars keeps a secret such as "*" from matching its own replacement.
  for (size_t p = text.find(geheim); p != std::string::npos; p = text.find(geheim, p + 3)) {
    text.replace(p, geheim.size(), "***");
  }
  return text;
}

}  // namespace zodbc
