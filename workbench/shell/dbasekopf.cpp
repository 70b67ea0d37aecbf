/*
** The dBASE header reader: the version byte of the 32-byte table header,
** then one 32-byte field descriptor per call up to the terminator 0x0D.
** Descriptor bytes used: 0..10 the name (NUL-terminated within them), 11
** the type letter, 16 the length, 17 the decimals; for C, L and M fields
** bytes 16 and 17 are one 16-bit little-endian length.
*/
#include "workbench/shell/dbasekopf.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/filedesc.h"
#include "zolm.h"

namespace zshell {

namespace {

std::FILE* g_tabelle = nullptr;

void schliessen() {
  if (g_tabelle) std::fclose(g_tabelle);
  g_tabelle = nullptr;
}

std::string gepolstert(std::string t, size_t n) {
  t.resize(n, ' ');
  return t;
}

std::string drei(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

}  // namespace

int dbase_version(const unsigned char* kopf, size_t n) {
  if (n < 32) return -2;
  return kopf[0] == 0x03 || kopf[0] == 0x83 ? 0 : -2;
}

int dbase_feld(const unsigned char* e, size_t n, DbaseFeld& f) {
  f = DbaseFeld{};
  if (n < 1 || e[0] == 0x0D || n < 32) return 0;
  std::string name;
  for (size_t i = 0; i < 11 && e[i] != 0; ++i) {
    char c = static_cast<char>(e[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    name += c == '_' ? '.' : c;
  }
  const char art = static_cast<char>(e[11]);
  const int laenge16 = e[16] | (e[17] << 8);
  f.name = name;
  switch (art) {
    case 'C':
    case 'L':
    case 'M':
      if (laenge16 > 999) {
        f.grund = OEM("Feldlänge über 999");
        return -3;
      }
      f.name += '$';
      f.typ = "A";
      f.laenge = drei(laenge16);
      f.dezimal = "000";
      f.merkmal = art == 'L' ? "LOGIC" : art == 'M' ? "MEMO" : "";
      break;
    case 'D':
      f.typ = "D";
      f.laenge = "008";
      f.dezimal = "000";
      break;
    case 'N':
      f.typ = "N";
      f.laenge = drei(e[16]);
      f.dezimal = drei(e[17]);
      break;
    default:
      f.grund = "unbekannter Feldtyp";
      return -3;
  }
  if (!zdesc::valid_field_name(f.name)) {
    f.grund = OEM("unzulässiger Feldname");
    return -3;
  }
  f.name = gepolstert(f.name, 20);
  f.merkmal = gepolstert(f.merkmal, 35);
  return 1;
}

int dbase_kopf(int modus, const std::string& name, DbaseFeld& feld) {
  if (modus == 1) {
    schliessen();
    /* only a regular file: a pipe in its place would make the open wait,
    ** a device be read without end */
    if (win::regular_file(name) == -1) {
      ok1 = win::last_error();
      return -1;
    }
    g_tabelle = std::fopen(win::native_path(name).c_str(), "rb");
    if (!g_tabelle) {
      ok1 = win::last_error();
      return -1;
    }
    unsigned char kopf[32];
    const size_t n = std::fread(kopf, 1, sizeof kopf, g_tabelle);
    if (dbase_version(kopf, n) != 0) {
      schliessen();
      return -2;
    }
    return 0;
  }
  if (!g_tabelle) return 0;
  unsigned char e[32];
  const size_t n = std::fread(e, 1, sizeof e, g_tabelle);
  const int r = dbase_feld(e, n, feld);
  if (r != 1) schliessen();
  return r;
}

}  // namespace zshell
