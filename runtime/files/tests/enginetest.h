/*
** Calls of the Zolmtree engine for tests, the crash-test writer and the
** benchmark, written the way the file layer calls it.
*/
#pragma once

#include <string>

namespace ztest {

struct Res {
  int a = 0, b = 0, value = 0;
  bool ok() const { return a == 0 && b == 0; }
};

/* One engine call. */
Res call(int op, int n, int keyarg, int value_in, int mode, int b, const char* t1, char* t2, char* rec, int c,
         int d);

/* Opens (and creates when missing, as the file layer does) file n. */
Res zopen(int n, const std::string& name, int share, const std::string& structure, int nkeys, int bsize = 1024,
         int wperm = 1, bool create = true, int kind = 0, const std::string& flags = "");
Res zclose(int n);
Res zwrite(int n, const std::string& keys, const std::string& record, int b = 0);
Res zrewrite(int n, const std::string& oldkeys, const std::string& newkeys, const std::string& record, int b = 0);
Res zdel(int n, const std::string& keys, std::string* record_out = nullptr, int b = 0);
/* READ by exact key k (1-based), START, NEXT, PREVIOUS; record and key out. */
Res zread(int n, int k, const std::string& key, std::string* record = nullptr, std::string* keyout = nullptr,
         int mode = 0);
Res zstart(int n, int k, const std::string& key, std::string* record = nullptr, std::string* keyout = nullptr);
Res znext(int n, int k, std::string* record = nullptr, std::string* keyout = nullptr);
Res zprev(int n, int k, std::string* record = nullptr, std::string* keyout = nullptr);
Res zusers(int n);
Res zcount(int n);
Res znounlock(int n);
Res zunlock(int n);
Res zbuffers(int blocks);

/* Whole-file helpers. */
std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& bytes);
/* Runs the checker on a base name; returns its exit code, output in out. */
int check(const std::string& base, std::string* out = nullptr);

}  // namespace ztest
