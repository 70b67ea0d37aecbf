/*
** bench-zolmtree: the Zolmtree engine against SQLite and LMDB on the same
** data, in one run on one machine.
**
**     bench-zolmtree [--records N] [--dir DIR]
**
** N records (default 1,000,000) of 96 bytes with a unique 28-byte primary
** key and a 14-byte secondary key. Figures, one line each:
**     <operation> <engine> <records per second>
** operations: insert (bulk, one run), read1 / read2 (random exact reads by
** the primary / secondary key, returning the record), scan (all records in
** primary key order), delete (10% random deletes by primary key),
** insert-shared / read1-shared (the engine in shared mode, with record and
** block locks; engine "zolmtree" is one process, "zolmtree-2p" two
** processes at once, the figure counting both); reorg (the rebuild
** operation 'E' of a file of N records: copy, sort and load of both keys,
** in a process of its own) with reorg-peak-mb (that process's peak resident
** memory in MB); search and search-nocase (text search over all records, in
** megabytes of data per second, as given and regardless of case).
**
** Zolmtree: single-user mode with a cache of 200 blocks (BUFFERS 200) and
** the buffered-write switch lowered for the bulk insert, as a program does
** for a run of many writes. SQLite: one table with a primary key and a
** secondary index, WAL, each phase in one transaction. LMDB: a main
** database and a sorted-duplicates secondary database, each phase in one
** transaction. With --dir the files stay in DIR; otherwise a temporary
** folder is used and removed at the end.
*/
#include <lmdb.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/tests/testprogram.h"
#include "zolm.h"

namespace {

constexpr int kRec = 96, kPk = 28, kSk = 14;

struct Data {
  int n = 0;
  std::vector<char> recs;  /* n records of 96 bytes; pk at 0, sk at 28 */
  const char* rec(int i) const { return recs.data() + static_cast<size_t>(i) * kRec; }
};

void make_data(Data& d, int n) {
  d.n = n;
  d.recs.assign(static_cast<size_t>(n) * kRec, ' ');
  std::mt19937_64 rng(12345);
  std::vector<int> perm(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) perm[static_cast<size_t>(i)] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  for (int i = 0; i < n; ++i) {
    char* r = d.recs.data() + static_cast<size_t>(i) * kRec;
    char buf[64];
    /* unique primary key in random order; secondary keys with a few repeats */
    std::snprintf(buf, sizeof buf, "K%09dPRIMARY-%010llu", perm[static_cast<size_t>(i)],
                  static_cast<unsigned long long>(rng() % 10000000000ULL));
    std::memcpy(r, buf, kPk);
    std::snprintf(buf, sizeof buf, "S%013llu", static_cast<unsigned long long>(rng() % (static_cast<unsigned long long>(n) * 4)));
    std::memcpy(r + kPk, buf, kSk);
    for (int j = kPk + kSk; j < kRec; ++j) r[j] = static_cast<char>('a' + (i + j) % 26);
  }
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void report(const char* op, const char* engine, int count, double secs) {
  std::printf("%s %s %.0f\n", op, engine, secs > 0 ? count / secs : 0.0);
  std::fflush(stdout);
}

/* ------------------------------------------------------------------ Zolmtree */

int g_ok1, g_ok2, g_val;
char g_buf[256], g_keyout[256], g_keys[64];

int zt(int op, int n, int keyarg, int mode, int b, const char* t1, char* t2, char* rec, int c = 1, int d = 0,
       int value_in = 0) {
  g_val = value_in;
  zolmtree(op, n, keyarg, &g_val, mode, b, const_cast<char*>(t1), t2, rec, c, d, &g_ok1, &g_ok2, 0);
  return g_ok1;
}

const char* kStructure = "96|28\x7f" "1}28|14\x7f" "29}14";

bool zt_open(int n, const std::string& base, int share) {
  std::string st = kStructure, fl;
  zt('O', n, 0, 2, 0, base.c_str(), st.data(), fl.data(), 1, 0, share);
  if (g_ok1 == 1071 && g_ok2 == 904) zt('C', n, 0, 2, 1024, base.c_str(), st.data(), fl.data(), 1, 0, share);
  if (g_ok1 != 0) std::fprintf(stderr, "zolmtree open %s: %d/%d\n", base.c_str(), g_ok1, g_ok2);
  return g_ok1 == 0;
}

void zt_keys(const char* r) {
  std::memcpy(g_keys, r, kPk);
  g_keys[kPk] = '|';
  std::memcpy(g_keys + kPk + 1, r + kPk, kSk);
  g_keys[kPk + 1 + kSk] = 0;
}

int zt_insert_range(int n, const Data& d, int from, int to, int b) {
  for (int i = from; i < to; ++i) {
    const char* r = d.rec(i);
    zt_keys(r);
    std::memcpy(g_buf, r, kRec);
    g_buf[kRec] = 0;
    if (zt('I', n, 0, 0, b, "", g_keys, g_buf) != 0) {
      std::fprintf(stderr, "zolmtree insert %d: %d/%d\n", i, g_ok1, g_ok2);
      return -1;
    }
  }
  return 0;
}

int zt_read_range(int n, const Data& d, const std::vector<int>& order, size_t from, size_t to, int key) {
  char k[32];
  for (size_t j = from; j < to; ++j) {
    const char* r = d.rec(order[j]);
    int len = key == 1 ? kPk : kSk;
    std::memcpy(k, r + (key == 1 ? 0 : kPk), static_cast<size_t>(len));
    k[len] = 0;
    if (zt('S', n, key, 0, 0, k, g_keyout, g_buf) != 0) {
      std::fprintf(stderr, "zolmtree read%d: %d/%d\n", key, g_ok1, g_ok2);
      return -1;
    }
  }
  return 0;
}

/* Runs f in count processes at once (count 1: in this process). */
template <class F>
double in_processes(int count, F f) {
  if (count == 1) {
    double t0 = now();
    if (f(0) != 0) std::exit(1);
    return now() - t0;
  }
  int go[2];
  if (pipe(go) != 0) std::exit(1);
  std::vector<pid_t> pids;
  for (int p = 0; p < count; ++p) {
    pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char c;
      if (::read(go[0], &c, 1) != 1) _exit(2);
      _exit(f(p) == 0 ? 0 : 1);
    }
    pids.push_back(pid);
  }
  close(go[0]);
  usleep(100000);
  double t0 = now();
  char c[8] = {};
  if (::write(go[1], c, static_cast<size_t>(count)) != count) std::exit(1);
  bool ok = true;
  for (pid_t pid : pids) {
    int st = 0;
    waitpid(pid, &st, 0);
    ok = ok && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }
  double t = now() - t0;
  close(go[1]);
  if (!ok) {
    std::fprintf(stderr, "a benchmark process failed\n");
    std::exit(1);
  }
  return t;
}

void bench_zolmtree(const Data& d, const std::string& dir, const std::vector<int>& order,
                    const std::vector<int>& victims) {
  std::string base = dir + "/zolmbench";
  zt('Z', 0, 200, 0, 0, "", nullptr, nullptr);
  if (!zt_open(1, base, 0)) std::exit(1);
  double t0 = now();
  if (zt_insert_range(1, d, 0, d.n, 0) != 0) std::exit(1);
  zt('K', 1, 0, 0, 0, "", nullptr, nullptr);
  report("insert", "zolmtree", d.n, now() - t0);

  if (!zt_open(1, base, 0)) std::exit(1);
  t0 = now();
  if (zt_read_range(1, d, order, 0, order.size(), 1) != 0) std::exit(1);
  report("read1", "zolmtree", static_cast<int>(order.size()), now() - t0);
  t0 = now();
  if (zt_read_range(1, d, order, 0, order.size(), 2) != 0) std::exit(1);
  report("read2", "zolmtree", static_cast<int>(order.size()), now() - t0);

  t0 = now();
  int seen = 0;
  std::string low(kPk, ' ');
  if (zt('G', 1, 1, 0, 0, low.c_str(), g_keyout, g_buf) == 0) {
    do {
      ++seen;
    } while (zt('N', 1, 1, 0, 0, "", g_keyout, g_buf) == 0);
  }
  report("scan", "zolmtree", seen, now() - t0);
  if (seen != d.n) std::fprintf(stderr, "zolmtree scan saw %d of %d\n", seen, d.n);

  t0 = now();
  for (int i : victims) {
    zt_keys(d.rec(i));
    if (zt('D', 1, 0, 0, 0, "", g_keys, g_buf) != 0) {
      std::fprintf(stderr, "zolmtree delete: %d/%d\n", g_ok1, g_ok2);
      std::exit(1);
    }
  }
  zt('K', 1, 0, 0, 0, "", nullptr, nullptr);
  report("delete", "zolmtree", static_cast<int>(victims.size()), now() - t0);
}

void bench_zolmtree_shared(const Data& d, const std::string& dir, const std::vector<int>& order) {
  for (int procs = 1; procs <= 2; ++procs) {
    std::string base = dir + "/zolmshared" + std::to_string(procs);
    const char* engine = procs == 1 ? "zolmtree" : "zolmtree-2p";
    /* the file is made once, before the processes start */
    if (!zt_open(2, base, 1)) std::exit(1);
    zt('K', 2, 0, 0, 0, "", nullptr, nullptr);
    double t = in_processes(procs, [&](int p) {
      if (!zt_open(2, base, 1)) return 1;
      int from = static_cast<int>(static_cast<long long>(d.n) * p / procs);
      int to = static_cast<int>(static_cast<long long>(d.n) * (p + 1) / procs);
      int r = zt_insert_range(2, d, from, to, 0);
      zt('K', 2, 0, 0, 0, "", nullptr, nullptr);
      return r;
    });
    report("insert-shared", engine, d.n, t);
    t = in_processes(procs, [&](int p) {
      if (!zt_open(2, base, 1)) return 1;
      size_t from = order.size() * static_cast<size_t>(p) / static_cast<size_t>(procs);
      size_t to = order.size() * static_cast<size_t>(p + 1) / static_cast<size_t>(procs);
      int r = zt_read_range(2, d, order, from, to, 1);
      zt('K', 2, 0, 0, 0, "", nullptr, nullptr);
      return r;
    });
    report("read1-shared", engine, static_cast<int>(order.size()), t);
  }
}

/* ------------------------------------------------------------------ reorganisation and search */

/* Peak resident memory of this process in MB. */
double peak_mb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  }
  std::fclose(f);
  return kb / 1024.0;
}

/* The rebuild of an existing file, in this (fresh) process. */
int reorg_only(const std::string& base) {
  zolm_test_program_init(1000);
  std::string st = kStructure, fl;
  zt('O', 1, 0, 2, 0, base.c_str(), st.data(), fl.data(), 1, 0, 0);
  if (g_ok1 != 0) {
    std::fprintf(stderr, "zolmtree open %s: %d/%d\n", base.c_str(), g_ok1, g_ok2);
    return 1;
  }
  int records = 0;
  zt('A', 1, 0, 0, 0, "", nullptr, nullptr);
  records = g_val;
  double t0 = now();
  if (zt('E', 1, 0, 0, 0, "", nullptr, nullptr) != 0) {
    std::fprintf(stderr, "zolmtree reorg: %d/%d\n", g_ok1, g_ok2);
    return 1;
  }
  double t = now() - t0;
  zt('A', 1, 0, 0, 0, "", nullptr, nullptr);
  if (g_val != records) std::fprintf(stderr, "zolmtree reorg kept %d of %d records\n", g_val, records);
  zt('K', 1, 0, 0, 0, "", nullptr, nullptr);
  report("reorg", "zolmtree", records, t);
  std::printf("reorg-peak-mb zolmtree %.1f\n", peak_mb());
  std::fflush(stdout);
  return 0;
}

void bench_reorg_and_search(const Data& d, const std::string& dir, const char* self) {
  std::string base = dir + "/zolmreorg";
  zt('Z', 0, 200, 0, 0, "", nullptr, nullptr);
  if (!zt_open(3, base, 0)) std::exit(1);
  if (zt_insert_range(3, d, 0, d.n, 0) != 0) std::exit(1);
  zt('K', 3, 0, 0, 0, "", nullptr, nullptr);

  /* the rebuild in a process of its own, so that its peak memory is its own */
  pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, "--reorg-only", base.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
    std::fprintf(stderr, "the reorganisation process failed\n");
    std::exit(1);
  }

  if (!zt_open(3, base, 0)) std::exit(1);
  const double mb = static_cast<double>(d.n) * kRec / (1024.0 * 1024.0);
  for (int as_given : {1, 0}) {
    std::string out = dir + "/hits.txt", text = "no-such-text", range = "0;0";
    double t0 = now();
    zt('H', 3, 0, 1, 0, out.c_str(), text.data(), range.data(), as_given, 1);
    double t = now() - t0;
    if (g_ok1 != 0) std::fprintf(stderr, "zolmtree search: %d/%d\n", g_ok1, g_ok2);
    std::printf("%s zolmtree %.0f\n", as_given ? "search" : "search-nocase", t > 0 ? mb / t : 0.0);
    std::fflush(stdout);
  }
  zt('K', 3, 0, 0, 0, "", nullptr, nullptr);
}

/* ------------------------------------------------------------------ SQLite */

void sq(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, err ? err : "");
    std::exit(1);
  }
}

void bench_sqlite(const Data& d, const std::string& dir, const std::vector<int>& order, const std::vector<int>& victims) {
  std::string path = dir + "/bench.sqlite";
  sqlite3* db;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::exit(1);
  sq(db, "PRAGMA journal_mode=WAL");
  sq(db, "CREATE TABLE t(pk BLOB PRIMARY KEY, sk BLOB, data BLOB)");
  sq(db, "CREATE INDEX t_sk ON t(sk)");
  sqlite3_stmt *ins, *get1, *get2, *scan, *del;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?)", -1, &ins, nullptr);
  sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t WHERE pk=?", -1, &get1, nullptr);
  sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t WHERE sk=? LIMIT 1", -1, &get2, nullptr);
  sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t ORDER BY pk", -1, &scan, nullptr);
  sqlite3_prepare_v2(db, "DELETE FROM t WHERE pk=?", -1, &del, nullptr);
  char out[kRec];
  auto fetch = [&](sqlite3_stmt* st) {
    std::memcpy(out, sqlite3_column_blob(st, 0), kPk);
    std::memcpy(out + kPk, sqlite3_column_blob(st, 1), kSk);
    std::memcpy(out + kPk + kSk, sqlite3_column_blob(st, 2), kRec - kPk - kSk);
  };
  double t0 = now();
  sq(db, "BEGIN");
  for (int i = 0; i < d.n; ++i) {
    const char* r = d.rec(i);
    sqlite3_bind_blob(ins, 1, r, kPk, SQLITE_STATIC);
    sqlite3_bind_blob(ins, 2, r + kPk, kSk, SQLITE_STATIC);
    sqlite3_bind_blob(ins, 3, r + kPk + kSk, kRec - kPk - kSk, SQLITE_STATIC);
    if (sqlite3_step(ins) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(ins);
  }
  sq(db, "COMMIT");
  report("insert", "sqlite", d.n, now() - t0);
  for (int key = 1; key <= 2; ++key) {
    sqlite3_stmt* st = key == 1 ? get1 : get2;
    t0 = now();
    sq(db, "BEGIN");
    for (int i : order) {
      const char* r = d.rec(i);
      sqlite3_bind_blob(st, 1, key == 1 ? r : r + kPk, key == 1 ? kPk : kSk, SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_ROW) std::exit(1);
      fetch(st);
      sqlite3_reset(st);
    }
    sq(db, "COMMIT");
    report(key == 1 ? "read1" : "read2", "sqlite", static_cast<int>(order.size()), now() - t0);
  }
  t0 = now();
  int seen = 0;
  sq(db, "BEGIN");
  while (sqlite3_step(scan) == SQLITE_ROW) {
    fetch(scan);
    ++seen;
  }
  sqlite3_reset(scan);
  sq(db, "COMMIT");
  report("scan", "sqlite", seen, now() - t0);
  t0 = now();
  sq(db, "BEGIN");
  for (int i : victims) {
    sqlite3_bind_blob(del, 1, d.rec(i), kPk, SQLITE_STATIC);
    if (sqlite3_step(del) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(del);
  }
  sq(db, "COMMIT");
  report("delete", "sqlite", static_cast<int>(victims.size()), now() - t0);
  for (sqlite3_stmt* st : {ins, get1, get2, scan, del}) sqlite3_finalize(st);
  sqlite3_close(db);
}

/* ------------------------------------------------------------------ LMDB */

void mdb_check(int rc, const char* what) {
  if (rc != 0) {
    std::fprintf(stderr, "lmdb %s: %s\n", what, mdb_strerror(rc));
    std::exit(1);
  }
}

void bench_lmdb(const Data& d, const std::string& dir, const std::vector<int>& order, const std::vector<int>& victims) {
  std::string path = dir + "/lmdb";
  std::filesystem::create_directories(path);
  MDB_env* env;
  mdb_check(mdb_env_create(&env), "env");
  mdb_env_set_mapsize(env, static_cast<size_t>(d.n) * 600 + (64u << 20));
  mdb_env_set_maxdbs(env, 4);
  mdb_check(mdb_env_open(env, path.c_str(), 0, 0644), "open");
  MDB_txn* txn;
  MDB_dbi main_db, sec_db;
  mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
  mdb_check(mdb_dbi_open(txn, "main", MDB_CREATE, &main_db), "dbi");
  mdb_check(mdb_dbi_open(txn, "sec", MDB_CREATE | MDB_DUPSORT, &sec_db), "dbi");
  mdb_check(mdb_txn_commit(txn), "commit");
  char out[kRec];
  double t0 = now();
  mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
  for (int i = 0; i < d.n; ++i) {
    const char* r = d.rec(i);
    MDB_val k{kPk, const_cast<char*>(r)}, v{kRec, const_cast<char*>(r)};
    mdb_check(mdb_put(txn, main_db, &k, &v, MDB_NOOVERWRITE), "put");
    MDB_val sk{kSk, const_cast<char*>(r + kPk)}, pk{kPk, const_cast<char*>(r)};
    mdb_check(mdb_put(txn, sec_db, &sk, &pk, 0), "put sec");
  }
  mdb_check(mdb_txn_commit(txn), "commit");
  report("insert", "lmdb", d.n, now() - t0);
  for (int key = 1; key <= 2; ++key) {
    t0 = now();
    mdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), "begin");
    for (int i : order) {
      const char* r = d.rec(i);
      MDB_val k{kPk, const_cast<char*>(r)}, v;
      if (key == 2) {
        MDB_val sk{kSk, const_cast<char*>(r + kPk)};
        mdb_check(mdb_get(txn, sec_db, &sk, &k), "get sec");
      }
      mdb_check(mdb_get(txn, main_db, &k, &v), "get");
      std::memcpy(out, v.mv_data, kRec);
    }
    mdb_txn_abort(txn);
    report(key == 1 ? "read1" : "read2", "lmdb", static_cast<int>(order.size()), now() - t0);
  }
  t0 = now();
  int seen = 0;
  mdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), "begin");
  MDB_cursor* cur;
  mdb_check(mdb_cursor_open(txn, main_db, &cur), "cursor");
  MDB_val k, v;
  while (mdb_cursor_get(cur, &k, &v, MDB_NEXT) == 0) {
    std::memcpy(out, v.mv_data, kRec);
    ++seen;
  }
  mdb_cursor_close(cur);
  mdb_txn_abort(txn);
  report("scan", "lmdb", seen, now() - t0);
  t0 = now();
  mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
  for (int i : victims) {
    const char* r = d.rec(i);
    MDB_val kk{kPk, const_cast<char*>(r)};
    mdb_check(mdb_del(txn, main_db, &kk, nullptr), "del");
    MDB_val sk{kSk, const_cast<char*>(r + kPk)}, pk{kPk, const_cast<char*>(r)};
    mdb_check(mdb_del(txn, sec_db, &sk, &pk), "del sec");
  }
  mdb_check(mdb_txn_commit(txn), "commit");
  report("delete", "lmdb", static_cast<int>(victims.size()), now() - t0);
  mdb_env_close(env);
}

}  // namespace

int main(int argc, char** argv) {
  int n = 1000000;
  std::string dir;
  if (argc == 3 && std::string(argv[1]) == "--reorg-only") return reorg_only(argv[2]);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--records" && i + 1 < argc) n = std::atoi(argv[++i]);
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench-zolmtree [--records N] [--dir DIR]\n");
      return 2;
    }
  }
  if (n < 10) n = 10;
  bool temporary = dir.empty();
  if (temporary) {
    char tmpl[] = "/tmp/bench-zolmtree-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
  } else {
    std::filesystem::create_directories(dir);
  }
  zolm_test_program_init(1000);

  Data d;
  make_data(d, n);
  std::mt19937 rng(777);
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<int> victims(order.begin(), order.begin() + n / 10);
  std::shuffle(order.begin(), order.end(), rng);

  bench_zolmtree(d, dir, order, victims);
  bench_zolmtree_shared(d, dir, order);
  bench_reorg_and_search(d, dir, "/proc/self/exe");
  bench_sqlite(d, dir, order, victims);
  bench_lmdb(d, dir, order, victims);
  if (temporary) std::filesystem::remove_all(dir);
  return 0;
}
