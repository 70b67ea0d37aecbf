/*
** The reader of dBASE table headers for the import of a file description:
** the table's fields as the workbench's field records want them.
**
**   DbaseFeld f;
**   dbase_kopf(1, "artikel.dbf", f)   0 a dBASE III table (version 3 or
**                                     0x83), -2 not one, -1 cannot be opened
**                                     (ok1 the system's error number)
**   while (dbase_kopf(2, "", f) == 1) the next field in f
**
** Per field: the name upper-cased (a-z only), "_" as ".", "$" appended for
** the text kinds, blank-padded to 20; the workbench's type (C, L, M -> A;
** D -> D; N -> N), the length and decimals as three digits, and the remark
** "LOGIC" or "MEMO" padded to 35.
**
** Guarantees (the names become identifiers in generated programs):
**   - A field is taken only when it fits a field record: its name (at most
**     the descriptor's 11 bytes, up to the first NUL) passes the field-name
**     rule of the description layer, its type is one of C, D, L, M, N, and
**     a text length is at most 999. Any other field answers -3 (with
**     f.grund saying why, f.name holding the name as read) and closes the
**     table: the import stops there instead of writing a bad record.
**   - No read goes past what the file holds; a short descriptor ends the
**     list like the terminator 0x0D.
** Caveat: one table at a time (the reader keeps it open between calls);
** mode 1 closes a table still open.
*/
#pragma once

#include <cstddef>
#include <string>

namespace zshell {

struct DbaseFeld {
  std::string name;     /* 20 characters */
  std::string typ;      /* 1 character */
  std::string laenge;   /* 3 digits */
  std::string dezimal;  /* 3 digits */
  std::string merkmal;  /* 35 characters */
  std::string grund;    /* why a field was refused (result -3) */
};

int dbase_kopf(int modus, const std::string& name, DbaseFeld& feld);

/* The pure steps, for the reader and its fuzz target: the version check of
** a header's first bytes (0 or -2), and one 32-byte field descriptor read
** (1 a field, 0 the terminator or a short descriptor, -3 refused). */
int dbase_version(const unsigned char* kopf, size_t n);
int dbase_feld(const unsigned char* eintrag, size_t n, DbaseFeld& feld);

}  // namespace zshell
