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
  const bool dbase = data[0] & 1, marker = data[1] & 1;
  size_t hlen = (data[2] | data[3] << 8) % 512;
  data += 4;
  size -= 4;
  if (hlen > size) hlen = size;
  for (const char* ext : {"", ".dbf", ".i1", ".zol", ".r", ".ri1", ".h1", ".h2", ".rh", ".rl"})
    unlink((g_dir + "/f" + ext).c_str());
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
