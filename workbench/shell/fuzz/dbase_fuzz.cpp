/*
** Fuzz target: the dBASE header reader of the import. The input is a
** whole table file; it is read as the import reads it (the header, then
** one field descriptor per call until the reader answers anything but 1),
** from memory and through the file. Every input must end with a result,
** never a read past the bytes given, and every field taken must fit a
** field record (name 20 characters, the field-name rule, three-digit
** length and decimals).
*/
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workbench/descriptions/filedesc.h"
#include "workbench/shell/dbasekopf.h"

namespace {

void pruefen(const zshell::DbaseFeld& f) {
  if (f.name.size() != 20 || f.laenge.size() != 3 || f.dezimal.size() != 3 || f.merkmal.size() != 35) abort();
  std::string n = f.name;
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (!zdesc::valid_field_name(n)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (zshell::dbase_version(data, size) == 0) {
    for (size_t off = 32; off < size; off += 32) {
      zshell::DbaseFeld f;
      const int r = zshell::dbase_feld(data + off, size - off, f);
      if (r != 1) break;
      pruefen(f);
    }
  }
  static const std::string pfad = [] {
    /* the temporary folder of the run (TMPDIR), which the seed replay removes */
    const char* base = std::getenv("TMPDIR");
    std::string t = std::string(base && *base ? base : "/tmp") + "/zolm-fuzz-dbf-XXXXXX";
    if (!mkdtemp(t.data())) abort();
    return t + "/tabelle.dbf";
  }();
  FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) abort();
  if (size) std::fwrite(data, 1, size, datei);
  std::fclose(datei);
  zshell::DbaseFeld f;
  if (zshell::dbase_kopf(1, pfad, f) == 0) {
    for (size_t n = 0;; ++n) {
      const int r = zshell::dbase_kopf(2, "", f);
      if (r != 1) break;
      pruefen(f);
      if (n > size / 32) abort(); /* more fields than the file holds */
    }
  }
  return 0;
}
