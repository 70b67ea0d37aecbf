/*
** ADD_INDEXFILE and REMOVE_INDEXFILE: a Zolmtree or dBASE file that the
** program was not generated with becomes a file of the program while it
** runs, by its description in the description library ZOLMDLIB.
**
** ADD_INDEXFILE(name) reads the description records of the file through
** the program's own ZOLMDLIB file (which the program opened with its other
** files): "#TYP"
** (the file type, E or D), "#LEN" (record length), the key records "#K00"
** upwards and the field records in their sequence. It takes the first free
** row of the file table behind the program's files, fills it as the code
** generator would (name, type, record length, key kinds and descriptor,
** the operations of own and dBASE files) and fills the run-time file
** description that the defaults for files without generated code read:
** field variables, move lengths, structure text, key flags and key
** segments, and the field list of the dBASE field table (name, length,
** decimals, type), through which the field built-ins reach the fields of a
** dBASE file by name. Then the file is opened
** (created when it does not exist) in the program's file folder. The
** program names it in record statements by its name from then on.
**
** REMOVE_INDEXFILE(name) closes such a file and gives its row back; files
** the program was generated with are not removed.
**
** Both leave the result in ok1/ok2 (0/0 success), which the statement's
** ON ERROR block tests:
**   1041/909  the name is empty or longer than 8 characters, or the
**             description cannot be used (no "#TYP" of type E or D, no
**             fields, no primary key, a key field that does not exist, a
**             record length other than the fields' sum)
**   1041/919  ZOLMDLIB is no file of the program, the file table is full,
**             or REMOVE_INDEXFILE names no file added at run time
**   1071/902  the program's ZOLMDLIB is not open
**   others    what reading ZOLMDLIB or opening the file answered
** ADD_INDEXFILE of a name that is already a file of the program does
** nothing and answers 0/0.
**
** Packed numeric fields are moved as their bytes (the field variable holds
** the packed bytes). Not more than 1000 fields are taken (the program's
** dBASE field table).
*/
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/keys.h"
#include "values/zstring.h"
#include "files/filetab.h"
#include "files/results.h"
#include "zolm.h"

using namespace zres;

namespace {

constexpr int kSatz = 96;          /* record length of ZOLMDLIB */
constexpr int kFelderHoechstens = 1000;

struct Feld {
  std::string name;
  char typ = 'A';
  int laenge = 0, dezimalen = 0;
  int start = 0, bytes = 0; /* 1-based place in the record */
};

struct Beschreibung {
  char typ = ' ';
  int satzlaenge = -1;
  std::vector<Feld> felder;
  std::vector<std::array<int, 9>> schluessel;
  std::string gross_klein; /* per key 'J' (case kept) or 'N' */
};

/* The operations each row had before ADD_INDEXFILE filled it. */
struct AlteZeile {
  bool belegt = false;
  int (*iopen)(int, int, int, int, int, char*, char*, int);
  int (*iclose)(int);
  int (*unlok)(int);
  int (*lok)(int);
  int (*del)(int, char*, char*);
  int (*next)(int, char*, int, char*);
  int (*prev)(int, char*, int, char*);
  int (*read)(int, int, char*, int, char*, char*);
  int (*search)(int, int, STRING, char*, long, int, int, char*, int*, char*, int, int, int, int);
  int (*replac)(int, char*, char*, char*);
  int (*start)(int, char*, int, char*, char*);
  int (*write)(int, char*, char*);
  int (*reorg)(int);
  int (*users)(int);
  int (*recno)(int);
  std::string keytyp, keytyp2;
};
/* The rows by file number, made at their first use: a program that uses
** no such file does not build them at its start. */
AlteZeile* alte_zeilen() {
  static const std::unique_ptr<AlteZeile[]> t = std::make_unique<AlteZeile[]>(251);
  return t.get();
}
int g_programm_max = -1; /* datei_max before the first file was added */

int ergebnis(int a, int b) {
  ok1 = a;
  ok2 = b;
  return ok1 == 0 ? 0 : -1;
}

std::string aufgefuellt(const std::string& t, size_t n) {
  std::string r = t.substr(0, n);
  r.resize(n, ' ');
  return r;
}

int zahl(const std::string& satz, int pos, int len) {
  return std::atoi(satz.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)).c_str());
}

std::string ohne_blanks(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == 0)) t.pop_back();
  return t;
}

/* Reads the record of the file with that item by key 1; false when it is
** missing (ok1/ok2 tell). */
bool lesen(int z, const std::string& datei, const std::string& eintrag, std::string* satz) {
  std::string schl = aufgefuellt(datei, 8) + aufgefuellt(eintrag, 20);
  std::vector<char> ret(static_cast<size_t>(std::max(zo_suchkeylen, 64)), 0);
  (*__xread[z])(0, z, daten, 0, schl.data(), ret.data());
  if (ok1 != 0) return false;
  *satz = std::string(daten, kSatz);
  return true;
}

/* The field records in sequence order, by key 2 (file, sequence). */
int felder_lesen(int z, const std::string& datei, std::vector<Feld>* felder) {
  std::string schl = aufgefuellt(datei, 8) + "000000";
  std::vector<char> ret(static_cast<size_t>(std::max(zo_suchkeylen, 64)), 0);
  (*__xstart[z])(z, daten, 1, schl.data(), ret.data());
  while (ok1 == 0) {
    const std::string satz(daten, kSatz);
    if (satz.compare(0, 8, aufgefuellt(datei, 8)) != 0) break;
    if (satz[8] != '#' && satz[8] != ' ' && zahl(satz, 29, 3) > 0) {
      Feld f;
      f.name = ohne_blanks(satz.substr(8, 20));
      f.typ = satz[34];
      f.laenge = zahl(satz, 36, 3);
      f.dezimalen = zahl(satz, 39, 3);
      felder->push_back(f);
    }
    (*__xnext[z])(z, daten, 1, ret.data());
  }
  if (ok1 != 0 && ok1 != kNotFound) return ok1;
  return ergebnis(0, 0);
}

/* The whole description; 0, or the failing pair in ok1/ok2 and -1. */
int beschreibung_lesen(int z, const std::string& datei, Beschreibung* b) {
  std::string satz;
  if (!lesen(z, datei, "#TYP", &satz)) return -1;
  b->typ = satz[34];
  if (lesen(z, datei, "#LEN", &satz)) b->satzlaenge = zahl(satz, 36, 5);
  for (int k = 0; k <= 20; ++k) {
    char eintrag[8];
    std::snprintf(eintrag, sizeof eintrag, "#K%02d", k);
    if (!lesen(z, datei, eintrag, &satz)) break;
    std::array<int, 9> teile{};
    for (int i = 0; i < 9; ++i) teile[static_cast<size_t>(i)] = zahl(satz, 35 + 3 * i, 3);
    b->schluessel.push_back(teile);
    b->gross_klein += satz[61] == 'J' ? 'J' : 'N';
  }
  if (felder_lesen(z, datei, &b->felder) != 0) return -1;
  return ergebnis(0, 0);
}

/* Record places of the fields; false when the description cannot be used. */
bool pruefen(Beschreibung* b) {
  if ((b->typ != 'E' && b->typ != 'D') || b->felder.empty() || b->schluessel.empty()) return false;
  if (b->felder.size() > static_cast<size_t>(kFelderHoechstens)) b->felder.resize(kFelderHoechstens);
  int pos = b->typ == 'D' ? 2 : 1; /* a dBASE record starts with the deletion byte */
  for (Feld& f : b->felder) {
    if (f.laenge < 1) return false;
    f.bytes = f.typ == 'P' ? f.laenge / 2 + 1 : f.laenge;
    f.start = pos;
    pos += f.bytes;
  }
  const int summe = pos - 1;
  if (b->satzlaenge >= 0 && b->satzlaenge != summe - (b->typ == 'D' ? 1 : 0)) return false;
  b->satzlaenge = summe;
  for (const auto& teile : b->schluessel) {
    for (int t : teile) {
      if (t < 0 || t > static_cast<int>(b->felder.size())) return false;
    }
    if (teile[0] == 0) return false;
  }
  return true;
}

/* Structure text, key kinds and key descriptor, as the code generator
** writes them: per key its length and the segments of fields that follow
** each other in the record. */
void schluesseltexte(const Beschreibung& b, std::string* struktur, std::string* kinds, std::string* deskriptor) {
  *struktur = std::to_string(b.satzlaenge);
  kinds->clear();
  deskriptor->clear();
  for (size_t k = 0; k < b.schluessel.size(); ++k) {
    const bool gross = b.gross_klein[k] != 'J';
    std::vector<std::pair<int, int>> segmente;
    int laenge = 0;
    for (int t : b.schluessel[k]) {
      if (t == 0) continue;
      const Feld& f = b.felder[static_cast<size_t>(t - 1)];
      laenge += f.bytes;
      if (!segmente.empty() && segmente.back().first + segmente.back().second == f.start) {
        segmente.back().second += f.bytes;
      } else {
        segmente.push_back({f.start, f.bytes});
      }
      const char art = f.typ == 'A' ? (gross ? 'A' : 'a') : 'N';
      if (kinds->size() == k) *kinds += art == 'N' ? '1' : gross ? '2' : '3';
      *deskriptor += std::string(deskriptor->empty() || deskriptor->back() == ';' ? "" : ",") + art + "," +
                     std::to_string(f.start) + "," + std::to_string(f.bytes);
    }
    *deskriptor += ";";
    *struktur += "|" + std::to_string(laenge);
    for (const auto& [s, l] : segmente) *struktur += "\x7f" + std::to_string(s) + "}" + std::to_string(l);
  }
}

/* The row for a file added now: the first row behind the program's files
** that no file uses; 0 when the table is full. */
int freie_zeile() {
  for (int n = std::max(1, datei_max + 1); n <= 250; ++n) {
    if (iopenname[n][0] == 0 && datopen[n] == 0 && !alte_zeilen()[n].belegt) return n;
  }
  return 0;
}

void zeile_merken(int n) {
  if (g_programm_max < 0) g_programm_max = datei_max;
  AlteZeile& a = alte_zeilen()[n];
  a.belegt = true;
  a.iopen = __xiopen[n], a.iclose = __xiclose[n], a.unlok = __xunlok[n], a.lok = __xlok[n];
  a.del = __xdelete[n], a.next = __xnext[n], a.prev = __xprev[n], a.read = __xread[n];
  a.search = __xsearch[n], a.replac = __xreplac[n], a.start = __xstart[n], a.write = __xwrite[n];
  a.reorg = __xreorg[n], a.users = __xusers[n], a.recno = __xrecno[n];
}

void zeile_zurueck(int n) {
  AlteZeile& a = alte_zeilen()[n];
  __xiopen[n] = a.iopen, __xiclose[n] = a.iclose, __xunlok[n] = a.unlok, __xlok[n] = a.lok;
  __xdelete[n] = a.del, __xnext[n] = a.next, __xprev[n] = a.prev, __xread[n] = a.read;
  __xsearch[n] = a.search, __xreplac[n] = a.replac, __xstart[n] = a.start, __xwrite[n] = a.write;
  __xreorg[n] = a.reorg, __xusers[n] = a.users, __xrecno[n] = a.recno;
  a.belegt = false;
  int hoechste = g_programm_max;
  for (int i = 1; i <= 250; ++i) {
    if (alte_zeilen()[i].belegt) hoechste = std::max(hoechste, i);
  }
  datei_max = hoechste;
  iopenname[n][0] = 0;
  zolm::assign_text(ifilename[n], "        ", 8);
  datei_typ[n] = 0;
  datensatz_laenge[n] = 0;
  keytyp[n] = nullptr;
  keytyp2[n] = nullptr;
  zfile::DynFile& d = zfile::dyn_file[n];
  delete[] d.vars;
  d = zfile::DynFile();
  a = AlteZeile();
}

void zeile_fuellen(int n, const std::string& name, const Beschreibung& b) {
  zeile_merken(n);
  __xiopen[n] = __iopen, __xiclose[n] = __iclose, __xunlok[n] = __unlok, __xlok[n] = __lok;
  __xdelete[n] = __delete, __xnext[n] = __next, __xprev[n] = __prev, __xread[n] = __eread;
  __xsearch[n] = __search, __xreplac[n] = __replac, __xstart[n] = __strt, __xwrite[n] = __ewrite;
  __xreorg[n] = __reorg, __xusers[n] = __users, __xrecno[n] = __recno;
  std::strncpy(iopenname[n], name.c_str(), 32);
  iopenname[n][32] = 0;
  zolm::assign_text(ifilename[n], aufgefuellt(name, 8).c_str(), 8);
  datei_typ[n] = b.typ;
  datensatz_laenge[n] = b.satzlaenge;
  AlteZeile& a = alte_zeilen()[n];
  std::string struktur;
  schluesseltexte(b, &struktur, &a.keytyp, &a.keytyp2);
  keytyp[n] = a.keytyp.data();
  keytyp2[n] = a.keytyp2.data();

  zfile::DynFile& d = zfile::dyn_file[n];
  d = zfile::DynFile();
  d.nfields = static_cast<int>(b.felder.size());
  d.structure = struktur;
  d.nkeys = static_cast<int>(b.schluessel.size());
  d.keyflags = aufgefuellt(b.gross_klein, 21);
  std::replace(d.keyflags.begin() + static_cast<long>(b.gross_klein.size()), d.keyflags.end(), ' ', 'X');
  for (const auto& teile : b.schluessel) {
    std::string s;
    for (int t : teile) {
      char z[4];
      std::snprintf(z, sizeof z, "%03d", t);
      s += z;
    }
    d.keysegs.push_back(s);
  }
  for (const Feld& f : b.felder) {
    const bool zahlfeld = f.typ == 'N' || f.typ == 'D';
    d.lengths.push_back(zahlfeld ? -f.bytes : f.bytes);
    d.fielddesc.push_back(std::string(1, f.typ) + f.name);
    const char dbtyp = f.typ == 'N' ? 'N' : f.typ == 'D' ? 'D' : 'C';
    d.dbfields += f.name + "," + std::to_string(f.laenge) + "," + std::to_string(f.dezimalen) + "," + dbtyp + ";";
    d.dblengths += (d.dblengths.empty() ? "" : ",") + std::to_string(f.laenge);
    d.dbdecimals += (d.dbdecimals.empty() ? "" : ",") + std::to_string(f.dezimalen);
  }
  d.vars = new STRING[static_cast<size_t>(d.nfields) + 1]();
  __dinit_liste(1, d.vars, d.lengths.data(), d.nfields);
  zfile::dyn_key_fl = 0;
  datei_max = std::max(datei_max, n);
}

std::string dateiname(STRING name) {
  std::string t = zolm::text_of(name);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

}  // namespace

extern "C" {

int __add_indexfile(STRING name) {
  const std::string datei = dateiname(name);
  if (datei.empty() || datei.size() > 8) return ergebnis(kArgument, kSyntax);
  if (__indfil(name) != 0) return ergebnis(0, 0);
  static STRING dlib = zolm::neuer_string("ZOLMDLIB", 8);
  const int z = __indfil(dlib);
  if (z == 0) return ergebnis(kArgument, kBadFileNumber);
  if (datopen[z] != 1) return ergebnis(kOpen, kNotOpen);
  Beschreibung b;
  if (beschreibung_lesen(z, datei, &b) != 0) return -1;
  if (!pruefen(&b)) return ergebnis(kArgument, kSyntax);
  const int n = freie_zeile();
  if (n == 0) return ergebnis(kArgument, kBadFileNumber);
  zeile_fuellen(n, datei, b);
  if (__dynopen(n) != 1) {
    const int a = ok1, c = ok2;
    zeile_zurueck(n);
    return ergebnis(a, c);
  }
  datopen[n] = 1;
  return ergebnis(0, 0);
}

int __remove_indexfile(STRING name) {
  const int n = __indfil(name);
  if (n == 0 || !alte_zeilen()[n].belegt) return ergebnis(kArgument, kBadFileNumber);
  if (datopen[n] == 1) {
    (*__xiclose[n])(n);
    datopen[n] = 0;
  }
  zeile_zurueck(n);
  return ergebnis(0, 0);
}

}  // extern "C"
