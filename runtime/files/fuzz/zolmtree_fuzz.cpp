/*
** Fuzz target: opens and walks arbitrary header and index files.
**
** The input is split into a header file (its length in the first byte pair)
** and an index file; the data file is a small fixed one. The engine opens
** the file and walks it by both ends, reads, writes and deletes a record:
** it must not crash or hang, and every result pair must be one the engine
** specifies.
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

int answer_no(char*, char*) { return 78; }

using fuzz_files::expect_known;

int op(int letter, int keyarg, int mode, const char* t1, char* t2, char* rec, int* value) {
  int r1 = 0, r2 = 0;
  zolmtree(letter, 1, keyarg, value, mode, 0, const_cast<char*>(t1), t2, rec, 1, 0, &r1, &r2, 0);
  expect_known(r1, r2);
  return r1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = win::native_path(win::temp_directory()) + "/zolmtree-fuzz-XXXXXX";
  if (!mkdtemp(tmpl.data())) abort();
  g_dir = tmpl;
  zolm_test_program_init(1000);
  __bt_frage = answer_no;
  lockwait_sek = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t hlen = (data[0] | data[1] << 8) % 1024;
  data += 2;
  size -= 2;
  if (hlen > size) hlen = size;
  put("f.zol", data, hlen);
  put("f.i1", data + hlen, size - hlen);
  std::string dat(2000, ' ');
  dat[0] = '5';
  dat[1] = 0;
  for (size_t i = 0; i < dat.size(); i += 97) dat[i + 13] = 'x';
  put("f", reinterpret_cast<const uint8_t*>(dat.data()), dat.size());

  std::string name = g_dir + "/f";
  for (int share = 0; share <= 1; ++share) {
    int value = share;
    char empty[1] = {0}, flags[1] = {0};
    int r1 = 0, r2 = 0;
    zolmtree('O', 1, 0, &value, 0, 0, const_cast<char*>(name.c_str()), empty, flags, 1, 0, &r1, &r2, 0);
    expect_known(r1, r2);
    if (r1 != 0) continue;
    zt::Slot& s = zt::bt_file[1];
    int K = s.nkeys;
    static char rec[40000], keyout[256], key[256], keys[4096];
    op('A', 0, 0, "", nullptr, nullptr, &value);
    op('V', 0, 0, "", nullptr, nullptr, &value);
    for (int k = 1; k <= K; ++k) {
      int len = k == 1 ? s.klen[1] : s.klen[k] - 4;
      std::memset(key, ' ', static_cast<size_t>(len));
      key[len] = 0;
      if (op('G', k, 0, key, keyout, rec, &value) == 0) {
        for (int i = 0; i < 300 && op('N', k, 0, "", keyout, rec, &value) == 0; ++i) {
        }
        for (int i = 0; i < 50 && op('P', k, 0, "", keyout, rec, &value) == 0; ++i) {
        }
      }
      std::memset(key, 'x', static_cast<size_t>(len));
      op('S', k, 0, key, keyout, rec, &value);
    }
    /* one record written and deleted again */
    std::string all;
    for (int k = 1; k <= K; ++k) {
      int len = k == 1 ? s.klen[1] : s.klen[k] - 4;
      if (k > 1) all += "|";
      all += std::string(static_cast<size_t>(len), static_cast<char>('a' + k));
    }
    std::snprintf(keys, sizeof keys, "%s", all.c_str());
    std::memset(rec, 'r', sizeof rec);
    rec[s.reclen] = 0;
    op('I', 0, 0, "", keys, rec, &value);
    std::snprintf(keys, sizeof keys, "%s", all.c_str());
    op('D', 0, 0, "", keys, rec, &value);
    op('K', 0, 0, "", nullptr, nullptr, &value);
  }
  return 0;
}
