/* A program's file table for the file-layer tests, set up the way the
** generated __ginit2, __indop1, the record moves and the key builders do it:
** file 1 "KUNDEN" (own file, 30-byte records: key 1 the customer number in
** columns 1-6, key 2 the group in columns 7-10 followed by the packed
** number of columns 21-24, a text and a numeric field), file 2 "WARE" (a
** dBASE file with a name, a price with two decimals and a date). */
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/btree.h"
#include "files/tests/fixture.h"
#include "files/tests/program_files.h"

namespace ztest {

inline STRING d_1[6];
inline STRING d_2[4];

inline int lwdat1(int typ, int zugriff, char* datstr) {
  __mov(zugriff, 1, 30, typ, 0, 0, d_1, datstr, 5, 6, 4, 10, -7, 6);
  return 1;
}
inline int lwdat2(int typ, int zugriff, char* datstr) {
  __movdb(zugriff, 2, 27, typ, 0, 0, d_2, datstr, 2, 3, 10, -1, 8, 2, 8, -1);
  return 1;
}
inline int lwdaten(int typ, int zugriff, int datnr, char* datstr) {
  switch (datnr) {
    case 1: return lwdat1(typ, zugriff, datstr);
    case 2: return lwdat2(typ, zugriff, datstr);
    default: return __dynlwdaten(typ, zugriff, datnr, datstr);
  }
}
inline int ldaten(int zugriff, int datnr, char* datstr) { return lwdaten(1, zugriff, datnr, datstr); }
inline int wdaten(int zugriff, int datnr) { return lwdaten(2, zugriff, datnr, daten); }

inline int key1(int keynr, char* keyfeld) {
  switch (keynr) {
    case 0: _cat(keyfeld, d_1[1]->p, CHNULL); __konv(keyfeld, 1, 1); return 0;
    case 1: _cat(keyfeld, d_1[2]->p, __pack(d_1[4]->p, 7), CHNULL); __konv(keyfeld, 1, 1); return 0;
    default: return -1;
  }
}
inline int key2(int keynr, char* keyfeld) {
  switch (keynr) {
    case 0: _cat(keyfeld, d_2[1]->p, CHNULL); __konv(keyfeld, 0, 2); return 0;
    case 1: _cat(keyfeld, "0", d_2[2]->p, CHNULL); __konv(keyfeld, 1, 2); return 0;
    case 2: _cat(keyfeld, __dbdate(d_2[3]->p), CHNULL); __konv(keyfeld, 1, 2); return 0;
    default: return -1;
  }
}
inline int key(int datnr, int keynr, char* keyfeld) {
  switch (datnr) {
    case 1: return key1(keynr, keyfeld);
    case 2: return key2(keynr, keyfeld);
    default: return __dynkey(datnr, keynr, keyfeld);
  }
}

inline void db2() {
  d_h = d_2;
  std::strcpy(dbname[0], "NAME");
  dblaenge[0] = 10;
  dbtyp[0] = 'C';
  std::strcpy(dbname[1], "PREIS");
  dblaenge[1] = 8;
  dbnks[1] = 2;
  dbtyp[1] = 'N';
  std::strcpy(dbname[2], "DATUM");
  dblaenge[2] = 8;
  dbtyp[2] = 'D';
  dbanz = 2;
}

/* The generated open of one file (__indop1). */
inline void indop1(int n, int rw = 1) {
  if (n == 1) {
    datensatz_laenge[1] = 30;
    keytyp[1] = const_cast<char*>("22");
    keytyp2[1] = const_cast<char*>("A,1,6;A,7,4,N,21,4;");
    char st[] = "30|6\x7f" "1}6|8\x7f" "7}4\x7f" "21}4";
    char fl[] = "NNXXXXXXXXXXXXXXXXXXX";
    (*__xiopen[1])(1, 1, 0, 2, 1024, st, fl, rw);
  } else {
    datensatz_laenge[2] = 27;
    keytyp[2] = const_cast<char*>("321");
    keytyp2[2] = const_cast<char*>("a,2,10;N,12,8;N,20,8;");
    char st[] = "27|10\x7f" "2}10|8\x7f" "12}8|8\x7f" "20}8";
    char fl[] = "JNNXXXXXXXXXXXXXXXXXX";
    db2();
    (*__xiopen[2])(1, 2, 1, 3, 1024, st, fl, rw);
  }
}

/* WARE as another dBASE program writes it: version 3, its own date (2024),
** a language byte (29), field offsets in the descriptors (12-15), numbers
** right-aligned with blanks, an empty date as blanks, the end byte. The
** records in the order written, each a name, a price and a date (a name
** beginning with "*" is a deleted record); another type of the date field
** or another record length make a table that is not WARE. */
inline std::string fremde_ware(const std::vector<std::array<const char*, 3>>& saetze, char datum_typ = 'D',
                        int satzlaenge = 27) {
  std::string h(32, '\0');
  h[0] = 3;
  h[1] = 124;
  h[2] = 5;
  h[3] = 17;
  zt::put32(&h[4], static_cast<int32_t>(saetze.size()));
  zt::put16(&h[8], 129);
  zt::put16(&h[10], satzlaenge);
  h[29] = 0x57;
  const struct {
    const char* name;
    char typ;
    int laenge, dez, ab;
  } felder[] = {{"NAME", 'C', 10, 0, 1}, {"PREIS", 'N', 8, 2, 11}, {"DATUM", datum_typ, 8, 0, 19}};
  for (const auto& f : felder) {
    std::string d(32, '\0');
    std::memcpy(&d[0], f.name, std::strlen(f.name));
    d[11] = f.typ;
    d[12] = static_cast<char>(f.ab);
    d[16] = static_cast<char>(f.laenge);
    d[17] = static_cast<char>(f.dez);
    h += d;
  }
  h += '\x0D';
  for (const auto& s : saetze) {
    const bool geloescht = s[0][0] == '*';
    char satz[64];
    std::snprintf(satz, sizeof satz, "%c%-10s%8s%-8s", geloescht ? '*' : ' ', s[0] + (geloescht ? 1 : 0), s[1], s[2]);
    h += std::string(satz, 27) + std::string(static_cast<size_t>(satzlaenge - 27), ' ');
  }
  return h + '\x1A';
}

/* Sets a field variable's text. */
inline void put(STRING v, const std::string& text) { __zuwc(v, text.c_str()); }
inline std::string text(STRING v) { return std::string(v->p, static_cast<size_t>(v->len)); }

class ProgramTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    __dateien_init();
    for (int i = 0; i < 251; ++i) {
      datei_typ[i] = 0;
      keytyp[i] = nullptr;
      keytyp2[i] = nullptr;
      openmode[i] = 0;
      std::free(datei_pfad[i]);
      datei_pfad[i] = nullptr;
    }
    ginit = 0;
    static char names[4][21];
    for (int i = 0; i < 4; ++i) dbname[i] = names[i];
    zo_dblen = 4;
    db2();
    program_files(ldaten, wdaten, key);
    /* __ginit2: the file table */
    for (int i = 1; i <= 2; ++i) own_family(i);
    __dinit(0, d_1, 6, 4, 10, -7, -6, 0);
    __finit(1, 5);
    __dinit(0, d_2, 10, -7, -8, 0);
    __finit(2, 3);
    ginit = 1;
    file_name(1, "KUNDEN", 'E');
    file_name(2, "WARE", 'D');
    __ipath(0, 999, dir_.c_str(), hilf_frei);
    ok1 = ok2 = 0;
  }
  void TearDown() override {
    for (int n = 1; n <= 2; ++n) {
      if (datopen[n] == 1) __iclose(n);
      datopen[n] = 0;
    }
    zolm_test_ldaten = nullptr;
    zolm_test_wdaten = nullptr;
    zolm_test_key = nullptr;
    for (int i = 0; i < 1424; ++i) {
      gfunkma[i] = nullptr;
      gfunknr[i] = 0;
    }
    EngineTest::TearDown();
  }
  /* Fills file 1's variables. */
  void kunde(const std::string& nr, const std::string& gruppe, const std::string& name, const std::string& zahl,
             const std::string& menge = "000001") {
    put(d_1[1], nr);
    put(d_1[2], gruppe);
    put(d_1[3], name);
    put(d_1[4], zahl);
    put(d_1[5], menge);
  }
  void open_all() {
    for (int n = 1; n <= 2; ++n) {
      indop1(n);
      ASSERT_EQ(ok1, 0) << n << ": " << ok2;
      if (ok1 == 0) datopen[n] = 1;
    }
  }
};

}  // namespace ztest
