/*
** Fuzz target: the repair of arbitrary files by reorganisation.
**
** The input is split by its first bytes into a header file, a data file (an
** own data file, or a .dbf file when the first byte is odd) and, when the
** second byte is odd, the marker of an interrupted replacement ("f.rh").
** The repair is always wanted: the engine opens the file (finishing or
** undoing a replacement, repairing an unclean file) and rebuilds it with the
** operation 'E'. It must not crash or hang, and every result pair must be
** one the engine specifies.
**
** With the first byte odd and bit 2 of the second set, the .dbf comes alone,
** as another program leaves it: the open finds no header (915), and the
** create takes the .dbf and indexes its records. The program's structure
** and field table are made from the .dbf's own header (its record length,
** its first field), so that most inputs get as far as the indexing.
*/
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "core/tests/testprogram.h"
#include "files/btree.h"
#include "files/fuzz/fuzz_files.h"
#include "zolm.h"

namespace {

using fuzz_files::g_dir;
using fuzz_files::put;

int answer_yes(char*, char*) { return 74; }

/* The rebuild also answers 1999 (a sorted key names a record number
** outside the data file). */
void expect_known(int a, int b) { fuzz_files::expect_known(a, b, 1999); }

int call(int letter, int keyarg, int* value, char* t2, char* rec, int d) {
  int r1 = 0, r2 = 0;
  std::string name = g_dir + "/f";
  zolmtree(letter, 1, keyarg, value, 2, 0, name.data(), t2, rec, 1, d, &r1, &r2, 0);
  expect_known(r1, r2);
  return r1;
}

/* The .dbf of data[0 .. n-1] taken by a create after the open's 915. */
void foreign_dbf(const uint8_t* dbf, size_t n) {
  int reclen = n >= 12 ? (dbf[10] | dbf[11] << 8) : 0;
  if (reclen < 2 || reclen > zt::kMaxRecLen) reclen = 35;
  const int klen = reclen - 1 < 10 ? reclen - 1 : 10;
  std::string structure = std::to_string(reclen) + "|" + std::to_string(klen) + "\x7f" "2}" + std::to_string(klen);
  dbanz = 0;
  dbtyp[0] = n >= 44 ? static_cast<char>(dbf[43]) : 'C';
  dblaenge[0] = n >= 50 ? (dbtyp[0] == 'N' ? dbf[48] : dbf[48] | dbf[49] << 8) : 0;
  dbnks[0] = n >= 50 ? dbf[49] : 0;
  std::string name = g_dir + "/f";
  char flags[22] = "";
  int value = 0, r1 = 0, r2 = 0;
  zolmtree('O', 1, 0, &value, 1, 0, name.data(), structure.data(), flags, 1, 1, &r1, &r2, 0);
  expect_known(r1, r2);
  if (!zt::bt_create_follows(r1, r2, 1)) return;
  value = 0;
  zolmtree('C', 1, 0, &value, 1, 1024, name.data(), structure.data(), flags, 1, 1, &r1, &r2, 0);
  expect_known(r1, r2);
  if (r1 == 0) zolmtree('K', 1, 0, &value, 0, 0, const_cast<char*>(""), nullptr, nullptr, 0, 0, &r1, &r2, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = win::native_path(win::temp_directory()) + "/zolmreorg-fuzz-XXXXXX";
  if (!mkdtemp(tmpl.data())) abort();
  g_dir = tmpl;
  zolm_test_program_init(1000);
  __bt_frage = answer_yes;
  lockwait_sek = 1;
  zt::bt_reorg_run_bytes = 256; /* many runs: the merge takes part */
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const bool dbase = data[0] & 1, marker = data[1] & 1, foreign = dbase && (data[1] & 2);
  size_t hlen = (data[2] | data[3] << 8) % 512;
  data += 4;
  size -= 4;
  if (hlen > size) hlen = size;
  for (const char* ext : {"", ".dbf", ".i1", ".zol", ".r", ".ri1", ".h1", ".h2", ".rh", ".rl"})
    unlink((g_dir + "/f" + ext).c_str());
  if (foreign) {
    put("f.dbf", data + hlen, size - hlen);
    foreign_dbf(data + hlen, size - hlen);
    return 0;
  }
  put("f.zol", data, hlen);
  put(dbase ? "f.dbf" : "f", data + hlen, size - hlen);
  if (marker) put("f.rh", data, hlen);
  dbanz = 0;
  int value = 0;
  char keys[2] = "", flags[22] = "";
  if (call('O', 0, &value, keys, flags, dbase ? 1 : 0) == 0) {
    call('E', 0, &value, nullptr, nullptr, 0);
    int r1 = 0, r2 = 0;
    zolmtree('K', 1, 0, &value, 0, 0, const_cast<char*>(""), nullptr, nullptr, 0, 0, &r1, &r2, 0);
  }
  return 0;
}
