/*
** Files of type C (C-ISAM) and B (Btrieve): the families that a program
** with such a file names in its file table, so that it links and runs.
**
** Neither library exists on this system. Opening such a file fails with
** 1031/942 ("file type not available") and the open's message names the
** type; DONTOPEN still keeps the file closed without an error, as for every
** file. Every other operation finds the file not open (1071/902), so a
** program's ON ERROR paths run and nothing is reported as done.
**
** __movc, the record move of C-ISAM files, moves the field variables as
** __mov does: the C-ISAM types of numeric fields (INT, LONG, FLOAT, DOUBLE,
** DECIMAL) only name the form that the C-ISAM library would store, and no
** such file is ever written here; their bytes in the record are the digits
** of the field variable, which has the field's length.
*/
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "core/filescreen.h"
#include "values/zstring.h"
#include "files/filetab.h"
#include "files/results.h"
#include "zolm.h"

using namespace zres;

namespace {

constexpr int kNichtVorhanden = 942;

int nicht_offen() {
  ok1 = kOpen;
  ok2 = kNotOpen;
  zfile::fehlertext_setzen();
  return 1;
}

/* The open of a file of a type without library. */
int oeffnen(int n, const char* typ) {
  ok1 = ok2 = 0;
  if (n < 1 || n > 250) {
    ok1 = kArgument;
    ok2 = kBadFileNumber;
    return 1;
  }
  if (datopen[n] == -1) {
    datopen[n] = 0;
    return 1;
  }
  zfile::eigener_fehler(kNotAvailable, kNichtVorhanden,
                        std::string(" Dateityp ") + typ + " ist auf diesem System nicht vorhanden.");
  zfile::fehlertext_setzen();
  std::string name = iopenname[n];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::string t = "Fehler bei Datei-OPEN " + name + " " + std::to_string(ok1) + " " + std::to_string(ok2) + ".";
  std::vector<char> puffer(t.size() + 512, 0);
  std::memcpy(puffer.data(), t.data(), t.size());
  zolm::file_screen.bell();
  __fehlertext(puffer.data(), ok1, ok2);
  __mess_fehler(puffer.data());
  return 1;
}

int keine_suche(int* count) {
  if (count) *count = 0;
  return nicht_offen();
}

int nicht_offen_wert() {
  nicht_offen();
  dat_wert = 0;
  return 0;
}

}  // namespace

extern "C" {

/* ---------------------------------------------------------------- C-ISAM */

int __ciopen(int, int n, int, int, int, char*, char*, int) { return oeffnen(n, "C (C-ISAM)"); }
int __ciclose(int) { return nicht_offen(); }
int __cunlok(int) { return 1; }
int __clok(int) { return 1; }
int __cdelete(int, char*, char*) { return nicht_offen(); }
int __cnext(int, char*, int, char*) { return nicht_offen(); }
int __cprev(int, char*, int, char*) { return nicht_offen(); }
int __cread(int, int, char*, int, char*, char*) { return nicht_offen(); }
int __csearch(int, int, STRING, char*, long, int, int, char*, int* count, char*, int, int, int, int) {
  return keine_suche(count);
}
int __creplac(int, char*, char*, char*) { return nicht_offen(); }
int __cstrt(int, char*, int, char*, char*) { return nicht_offen(); }
int __cwrite(int, char*, char*) { return nicht_offen(); }
int __creorg(int) { return nicht_offen(); }
int __cusers(int) { return nicht_offen_wert(); }
int __crecno(int) { return nicht_offen_wert(); }
int isvclose(int) { return 0; }

int __movc(int respect, int n, int reclen, int dir, int first, int offset, STRING* vars, char* record, int count,
           ...) {
  std::vector<int> laengen;
  va_list ap;
  va_start(ap, count);
  for (int i = 0; i < count; ++i) {
    int l = va_arg(ap, int);
    va_arg(ap, int); /* the decimals */
    /* a C-ISAM type: the field variable's length */
    if (l < 0) {
      const STRING v = vars[first + i + 1];
      l = v ? v->len : 0;
    }
    laengen.push_back(l);
  }
  va_end(ap);
  int off = offset;
  for (int i = 0; i < count; ++i) {
    const int l = laengen[static_cast<size_t>(i)];
    const STRING v = vars[first + i + 1];
    if (off + l > reclen) break;
    if (dir == 1) {
      if (v) zolm::assign_text(v, record + off, l);
    } else {
      const int da = v && v->p ? (v->len < l ? v->len : l) : 0;
      if (da > 0) std::memcpy(record + off, v->p, static_cast<size_t>(da));
      if (da < l) std::memset(record + off + da, ' ', static_cast<size_t>(l - da));
    }
    off += l;
  }
  if (dir != 1) record[off] = 0;
  (void)respect;
  (void)n;
  return 0;
}

/* ---------------------------------------------------------------- Btrieve */

int __biopen(int, int n, int, int, int, char*, char*, int) { return oeffnen(n, "B (Btrieve)"); }
int __biclose(int) { return nicht_offen(); }
int __bunlok(int) { return 1; }
int __blok(int) { return 1; }
int __bdelete(int, char*, char*) { return nicht_offen(); }
int __bnext(int, char*, int, char*) { return nicht_offen(); }
int __bprev(int, char*, int, char*) { return nicht_offen(); }
int __bread(int, int, char*, int, char*, char*) { return nicht_offen(); }
int __bsearch(int, int, STRING, char*, long, int, int, char*, int* count, char*, int, int, int, int) {
  return keine_suche(count);
}
int __breplac(int, char*, char*, char*) { return nicht_offen(); }
int __bstrt(int, char*, int, char*, char*) { return nicht_offen(); }
int __bwrite(int, char*, char*) { return nicht_offen(); }
int __breorg(int) { return nicht_offen(); }
int __busers(int) { return nicht_offen_wert(); }
int __brecno(int) { return nicht_offen_wert(); }

}  // extern "C"
