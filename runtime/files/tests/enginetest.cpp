/*
 * Turns typed C++ arguments into calls of the engine's single entry point zolmtree, where an
 * operation letter selects the work, and hands back its two result codes and the value as a Res.
 * The engine wrappers all go through call(); those that carry records or keys out share the static
 * buffers g_rec and g_key, so they must not run in two threads at once. The remaining helpers read
 * and write whole files and run the external checker.
 */
#include "files/tests/enginetest.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "zolm.h"

namespace ztest {

namespace {
// A record passed in may have at most 39999 bytes, because a zero is stored behind it.
char g_rec[40000];
char g_key[4096];
}  // namespace

Res call(int op, int n, int keyarg, int value_in, int mode, int b, const char* t1, char* t2, char* rec, int c,
         int d) {
  Res r;
  r.value = value_in;
  // r.value goes in by address, so the engine can replace value_in with its answer; a null t1
  // becomes an empty text, while t2 and rec are passed on even when null.
  zolmtree(op, n, keyarg, &r.value, mode, b, const_cast<char*>(t1 ? t1 : ""), t2, rec, c, d, &r.a, &r.b, 0);
  return r;
}

Res zopen(int n, const std::string& name, int share, const std::string& structure, int nkeys, int bsize, int wperm,
         bool create, int kind, const std::string& flags) {
  std::string st = structure, fl = flags;
  Res r = call('O', n, 0, share, nkeys, 0, name.c_str(), st.data(), fl.data(), wperm, kind);
  // Codes 1071/904 are taken as a missing file, which is created only with create set and wperm
  // exactly 1; bsize matters only for that create.
  if (r.a == 1071 && r.b == 904 && create && wperm == 1) {
    r = call('C', n, 0, share, nkeys, bsize, name.c_str(), st.data(), fl.data(), wperm, kind);
    /* made by another program between the open and the create */
    if (r.a == 1071 && r.b == 906) r = call('O', n, 0, share, nkeys, 0, name.c_str(), st.data(), fl.data(), wperm, kind);
  }
  return r;
}

Res zclose(int n) { return call('K', n, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0); }

Res zwrite(int n, const std::string& keys, const std::string& record, int b) {
  std::string k = keys;
  std::memcpy(g_rec, record.data(), record.size());
  g_rec[record.size()] = 0;
  return call('I', n, 0, 0, 0, b, "", k.data(), g_rec, 0, 0);
}

Res zrewrite(int n, const std::string& oldkeys, const std::string& newkeys, const std::string& record, int b) {
  std::string nk = newkeys;
  std::memcpy(g_rec, record.data(), record.size());
  g_rec[record.size()] = 0;
  return call('R', n, 0, 0, 0, b, oldkeys.c_str(), nk.data(), g_rec, 0, 0);
}

Res zdel(int n, const std::string& keys, std::string* record_out, int b) {
  std::string k = keys;
  // The fill shows what the engine wrote: record_out gets 200 bytes in every case, with x left
  // wherever nothing was stored.
  std::memset(g_rec, 'x', 200);
  g_rec[200] = 0;
  Res r = call('D', n, 0, 0, 0, b, "", k.data(), g_rec, 0, 0);
  if (record_out) *record_out = std::string(g_rec, 200);
  return r;
}

namespace {
Res keyed(int op, int n, int k, const std::string& key, std::string* record, std::string* keyout, int mode) {
  // Clears what an earlier call left, so a call that stores nothing yields empty texts; both
  // results end at the first zero byte.
  g_key[0] = 0;
  std::memset(g_rec, 0, 64);
  Res r = call(op, n, k, 0, mode, 0, key.c_str(), g_key, g_rec, 0, 0);
  if (record) *record = g_rec;
  if (keyout) *keyout = g_key;
  return r;
}
}  // namespace

Res zread(int n, int k, const std::string& key, std::string* record, std::string* keyout, int mode) {
  return keyed('S', n, k, key, record, keyout, mode);
}
Res zstart(int n, int k, const std::string& key, std::string* record, std::string* keyout) {
  return keyed('G', n, k, key, record, keyout, 0);
}
Res znext(int n, int k, std::string* record, std::string* keyout) { return keyed('N', n, k, "", record, keyout, 0); }
Res zprev(int n, int k, std::string* record, std::string* keyout) { return keyed('P', n, k, "", record, keyout, 0); }
Res zusers(int n) { return call('V', n, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0); }
Res zcount(int n) { return call('A', n, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0); }
Res znounlock(int n) { return call('L', n, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0); }
Res zunlock(int n) { return call('U', n, 0, 0, 0, 0, "", nullptr, nullptr, 0, 0); }
Res zbuffers(int blocks) { return call('Z', 0, blocks, 0, 0, 0, "", nullptr, nullptr, 0, 0); }

std::string slurp(const std::string& path) {
  // A file that cannot be opened gives an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns -1 without ZOLMTREE_CHECK, when the pipe cannot be opened, or when the command had no
// normal exit; base is put in single quotes, so it must not contain one.
int check(const std::string& base, std::string* out) {
#ifdef ZOLMTREE_CHECK
  std::string cmd = std::string(ZOLMTREE_CHECK) + " '" + base + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, got);
  int st = pclose(p);
  if (out) *out = text;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#else
  (void)base;
  (void)out;
  return -1;
#endif
}

}  // namespace ztest
