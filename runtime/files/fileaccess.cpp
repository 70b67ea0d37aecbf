/*
** Files named at run time and the file settings of FILEACCESS and the ODBC
** statements.
**
** A file statement whose operand is a string expression finds its file by
** name: __indfil compares the name, without trailing blanks and in upper
** case, with the logical name of every file of the program, then with the
** physical name (NEWNAME may have changed that). A name of no file gives
** file number 0, which every file operation refuses with its "bad file
** number" result, so a mistyped name reaches OK and never another file.
**
** FILEACCESS sets the write permission that the next open of a file uses
** (1 read and write, 0 read only; another value counts as 1); 999 names
** every file. An open file keeps the permission it was opened with for its
** engine, but the record statements refuse to write while it is 0.
**
** The ODBC statements store the user id, password, database and table of
** a file (999: of every file) for the ODBC file family, whose open reads
** them (odbcfile.cpp); the texts are kept in memory only.
*/
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "values/zstring.h"
#include "files/filetab.h"
#include "zolm.h"

namespace {

enum { kOdbcUserid = 167, kOdbcTable = 170 };

/* The ODBC texts per file: user id, password, database, table; made at
** their first use, not at the start of every program. */
std::array<std::array<std::string, 4>, 251>& odbc_texte() {
  static const auto t = std::make_unique<std::array<std::array<std::string, 4>, 251>>();
  return *t;
}

std::string vergleichsform(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  __gross(s.data());
  return s;
}

}  // namespace

namespace zfile {

const std::string& odbc_text(int code, int n) {
  static const std::string leer;
  if (code < kOdbcUserid || code > kOdbcTable || n < 1 || n > 250) return leer;
  return odbc_texte()[n][code - kOdbcUserid];
}

}  // namespace zfile

extern "C" {

int __indfil(STRING name) {
  const std::string gesucht = vergleichsform(zolm::text_of(name));
  if (gesucht.empty()) return 0;
  const int bis = datei_max >= 1 && datei_max <= 250 ? datei_max : 250;
  for (int n = 1; n <= bis; ++n)
    if (vergleichsform(zolm::text_of(ifilename[n])) == gesucht) return n;
  for (int n = 1; n <= bis; ++n)
    if (vergleichsform(iopenname[n]) == gesucht) return n;
  return 0;
}

int __fileaccess(int n, int access) {
  const int recht = access == 0 ? 0 : 1;
  ok1 = 0;
  if (zfile::each_file(n, [recht](int i) { schreibrecht[i] = recht; })) return 1;
  ok1 = -1;
  return 0;
}

int __odbcfelder(int code, int n, STRING value) {
  if (code < kOdbcUserid || code > kOdbcTable) return 0;
  const std::string text = zolm::text_of(value);
  return zfile::each_file(n, [&](int i) { odbc_texte()[i][code - kOdbcUserid] = text; }) ? 1 : 0;
}

}  // extern "C"
