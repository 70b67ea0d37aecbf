/*
** bench-zolmtree: the Zolmtree engine against SQLite and LMDB, and against
** the floors the operating system sets, on the same data in one run.
**
**     bench-zolmtree [--records N[,N...]] [--rounds R] [--seconds S] [--dir DIR]
**                    [--only GROUP[,GROUP...]] [--engines ENGINE[,ENGINE...]]
**
** For each record count (default 100000,1000000,3000000) the data are N
** records of 96 bytes with a unique 28-byte primary key in random order and
** a 14-byte secondary key with repeats. Every operation runs for every
** engine in turn (the first of them moving on from round to round), R times
** (default 3), each round on files made anew, and
** the median of the rounds is printed:
**     <operation> <engine> <operations per second> <microseconds per operation>
** followed by the ratios the engine is measured by:
**     ratio <operation> <engine>/<reference> <ratio> (aim ...)
**
** Operations (after reads that warm every engine's caches): insert (the
** last 200000 of the N records, timed, into the
** file that holds the others, which are written first in one run, untimed),
** read1 / read2 (random exact reads by the primary / secondary key,
** returning the record, at most 10^6 of them, their keys taken from a
** copy of the records in the order of the reads (a program has the key it
** reads by at hand); every engine checks every
** record it read: by the primary key the whole record, by the secondary
** key its key; made in ten slices, the engines taking turns slice by
** slice, so that a machine whose load changes meets them alike, each
** engine's figure the sum of its slices), scan (all records in primary
** key order, key and record copied out, the count checked; a small file
** several times over, see scan_passes, the passes in slices taken in turns
** as the reads'; its floor is the records copied out of the data file in
** key order, see scan_floor), delete (10%
** of the records, at most 100000, at random, by the primary key).
**
** Engines. zolmtree: single-user mode, the block cache as a program sets it
** (BUFFERS 200; the engine itself keeps more where no other program sees
** the file), the buffered-write switch at 1 for the timed inserts (the
** records written before them, untimed, with it at 0). Its durability:
** every WRITE and DELETE has handed its record to the system when it
** returns, without syncing, so a change that
** returned survives a crash of the program (whose mark in the header makes
** the next open rebuild the index from the data) but not one of the
** machine. sqlite: as a user would set it up for this job with that same
** durability: a WITHOUT ROWID table keyed by the primary key (one B-tree per
** read), a secondary index, WAL with synchronous=OFF, every change its own
** transaction (committed to the WAL, not synced), a 2 GB memory map and a
** 64 MB cache; the reads of a slice in one transaction. sqlite-batch: the
** same with each phase of changes in one transaction, which loses the whole run when
** the program crashes (less durable than ours; shown for comparison).
** sqlite-untuned: the set-up of old, a rowid table with a separate
** primary-key index, synchronous=FULL, no memory map, the default cache,
** each phase of changes in one transaction. lmdb: a main and a sorted-duplicates
** secondary database, MDB_NOSYNC (no sync at commit, as ours), every change
** its own transaction, the reads of a slice in one. statements: the
** Zolmtree file through a program's own record statements in their
** generated form (field variables assigned, WRITE and READ by key 1 or 2),
** single-user like zolmtree; its inserts (statements-switch1) are timed
** WRITEs with the buffered-write switch at 1, as a generated program runs
** them (nothing it is generated from lowers the switch): every record is
** handed to the system when its WRITE returns and survives a kill of the
** program, as zolmtree's. Its figures against sqlite-batch (one
** transaction for the phase, lost whole when the program crashes) are the
** aims of a program's statements; its reads against zolmtree's show what
** the statement layer adds, its inserts what the statement layer adds to a
** WRITE. statements-switch0: the same WRITEs (an insert phase only) with
** the switch at 0, as a program may set it for a run of many records: the
** engine gathers their records and hands them to the system in large
** writes, so a crash of the program loses the records of the run since the
** last of these.
**
** Shared mode (zolmtree only), against its floor, the lock system calls
** that the protocol of shared files demands, recorded during the phase and
** made again bare right after it, and for changes also against that floor
** with the time the phase's writes took (timed as they were made):
** insert-shared (new records into the file of N records), read1-shared
** (random reads by the primary key), delete-shared.
** lock: a record lock and its release through the run time's calls
** (__satzlok1, __satzfrei) against a bare F_OFD_SETLK lock and unlock.
** writers: the statements per second (inserts, rewrites, deletes) that 2,
** 4 and 8 programs make together on one shared file, against one program
** alone (the counts in turn, the first moving on from round to round),
** each for S seconds (default 3), and the processor time per statement of
** each set-up (writers-cpu: whether the programs hinder each other or only
** wait for a processor on a busy machine). reorg: the rebuild operation 'E' of the
** file of N records (in a process of its own, which also reports its peak
** memory) against the floor of reading its data file and writing a data
** and an index file of the same sizes with the same syncs, each after a
** sync of the whole system (so that neither writes back what the phases
** before it left). search: the text
** search over all records (megabytes per second), as given and regardless
** of case.
**
** With --dir the files stay in DIR; otherwise a temporary folder is used
** and removed at the end. --only runs the named groups of phases alone (to
** profile one): single (the single-user operations of every engine), shared,
** lock, writers, reorg, search. --engines runs the single-user phases of
** the named engines alone (zolmtree, statements, sqlite, sqlite-batch,
** sqlite-untuned, lmdb); a ratio whose two sides did not both run is not
** printed.
**
** The verdict covers every aim a ratio line names, judged at 100000 and at
** 1000000 records (other counts show the ratios and say that their aims
** are not judged there); an aim whose one side ran and the other did not
** (--engines) is missed. A run that misses one ends with "verdict: FAILED:
** aim not met: ..." naming each, and status 1, after every figure.
*/
#include <fcntl.h>
#include <lmdb.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench.h"
#include "core/tests/testprogram.h"
#include "platform/kernel.h"
#include "zolm.h"

/* The key builder of the test program's file table (a generated program
** defines its own __key). */
extern "C" int (*zolm_test_key)(int datnr, int keynr, char* keyfeld);

namespace {

constexpr int kRec = 96, kPk = 28, kSk = 14;

struct Data {
  int n = 0;               /* records of the file */
  int extra = 0;           /* further records for the inserts of shared mode */
  std::vector<char> recs;  /* n + extra records of 96 bytes; pk at 0, sk at 28 */
  std::vector<int> order;  /* the reads: indexes into the first n records */
  std::vector<char> asked; /* the records of the reads, in the order of order */
  std::vector<int> victims;
  int timed_from = 0;      /* the inserts from here on are timed */
  size_t warm = 0;         /* reads that warm the caches before the timed ones */
  const char* rec(int i) const { return recs.data() + static_cast<size_t>(i) * kRec; }
  /* The record that read j asks for (its key) and checks against. */
  const char* asked_rec(size_t j) const { return asked.data() + j * kRec; }
};

void make_data(Data& d, int n) {
  d.n = n;
  d.extra = std::max(1000, std::min(n / 10, 100000));
  const int all = n + d.extra;
  d.recs.assign(static_cast<size_t>(all) * kRec, ' ');
  std::mt19937_64 rng(12345);
  std::vector<int> perm(static_cast<size_t>(all));
  for (int i = 0; i < all; ++i) perm[static_cast<size_t>(i)] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  for (int i = 0; i < all; ++i) {
    char* r = d.recs.data() + static_cast<size_t>(i) * kRec;
    char buf[64];
    /* unique primary key in random order; secondary keys with a few repeats */
    std::snprintf(buf, sizeof buf, "K%09dPRIMARY-%010llu", perm[static_cast<size_t>(i)],
                  static_cast<unsigned long long>(rng() % 10000000000ULL));
    std::memcpy(r, buf, kPk);
    std::snprintf(buf, sizeof buf, "S%013llu", static_cast<unsigned long long>(rng() % (static_cast<unsigned long long>(all) * 4)));
    std::memcpy(r + kPk, buf, kSk);
    for (int j = kPk + kSk; j < kRec; ++j) r[j] = static_cast<char>('a' + (i + j) % 26);
  }
  std::mt19937 r2(777);
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
  std::shuffle(idx.begin(), idx.end(), r2);
  d.victims.assign(idx.begin(), idx.begin() + std::min(n / 10, 100000));
  d.timed_from = n - std::min(n, 200000);
  std::shuffle(idx.begin(), idx.end(), r2);
  idx.resize(std::min<size_t>(idx.size(), 1000000));
  d.order = idx;
  d.warm = std::min<size_t>(idx.size(), 250000);
  /* A program has the key it reads by at hand, in a variable: the reads
  ** take their keys and the records they check from a copy of them in the
  ** order of the reads, one after the other in memory. Taken from the
  ** records at random (a table larger than the processor's caches) every
  ** read would wait for memory and the address translation before it
  ** begins, a wait that the engine does not cause and that the work of a
  ** read after its record (the statement layer's) hides less than a
  ** bare engine call does. */
  d.asked.resize(d.order.size() * kRec);
  for (size_t j = 0; j < d.order.size(); ++j) std::memcpy(d.asked.data() + j * kRec, d.rec(d.order[j]), kRec);
}

/* A scan of a small file lasts a few milliseconds, less than one time slice
** of a busy machine: every engine scans its file this many times in a round,
** so that a round covers at least three million records, in slices that the
** engines take in turns (see bench_size). */
int scan_passes(const Data& d) { return std::max(1, 3000000 / std::max(1, d.n)); }

double now() { return bench::wand(); }

/* Whether a read by key 1 or 2 returned the right record: by the primary
** key the whole record that was written, by the secondary key (which has
** repeats) a record of that key. Every engine checks every read. */
bool right_record(const char* got, const char* want, int key) {
  return key == 1 ? std::memcmp(got, want, kRec) == 0 : std::memcmp(got + kPk, want + kPk, kSk) == 0;
}

[[noreturn]] void die(const char* what) { bench::scheitern("%s", what); }

/* ------------------------------------------------------------------ results */

/* Seconds per operation of every (operation, engine), one figure a round;
** other figures (name, value) likewise. */
std::map<std::string, std::vector<double>> g_cost, g_figure;

void note(const std::string& op, const std::string& engine, double secs, long count) {
  if (count > 0) g_cost[op + " " + engine].push_back(secs / static_cast<double>(count));
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double cost(const std::string& op, const std::string& engine) { return median(g_cost[op + " " + engine]); }

void print_costs() {
  for (const auto& [key, v] : g_cost) {
    size_t sp = key.find(' ');
    double c = median(v);
    std::printf("%-16s %-16s %12.0f/s %10.3f us\n", key.substr(0, sp).c_str(), key.substr(sp + 1).c_str(),
                c > 0 ? 1.0 / c : 0.0, c * 1e6);
  }
  for (const auto& [key, v] : g_figure) std::printf("%s %.1f\n", key.c_str(), median(v));
}

/* The aims of the run: judged at the record counts of kAimSizes, shown
** without a judgement at others. */
constexpr int kAimSizes[] = {100000, 1000000};
bench::Ziele g_aims;

bool aims_judged(int n) {
  for (int size : kAimSizes) {
    if (n == size) return true;
  }
  return false;
}

/* A ratio of speeds (reference cost / engine cost: above 1 is faster) or of
** costs (engine cost / floor cost: 1 is the floor), printed with its aim
** (">= X", "<= X" or "-" for none) and the aim's judgement; 0 when one of
** the two did not run. An aim whose one side ran and the other did not is
** missed and says so; one of a phase the run left out is not printed. */
double print_ratio(const std::string& op, const std::string& engine, const std::string& ref_op,
                   const std::string& ref, bool speed, const char* aim) {
  double a = cost(op, engine), b = cost(ref_op, ref);
  const std::string what = "ratio " + op + " " + engine + "/" + ref;
  const bool has_aim = std::strcmp(aim, "-") != 0;
  if (a <= 0 || b <= 0) {
    if (has_aim && (a > 0 || b > 0)) {
      const std::string why = (a > 0 ? ref_op + " " + ref : op + " " + engine) + " did not run";
      const std::string judged = g_aims.beurteilen(what + " aim " + aim, false, "not measured: " + why);
      std::printf("%s - (aim %s, %s%s%s)\n", what.c_str(), aim, judged.c_str(), g_aims.nicht_fuer.empty() ? ": " : "",
                  g_aims.nicht_fuer.empty() ? why.c_str() : "");
    }
    return 0;
  }
  const double r = speed ? b / a : a / b;
  if (!has_aim) {
    std::printf("%s %.2f (aim -)\n", what.c_str(), r);
    return r;
  }
  const double limit = std::atof(aim + 2);
  const bool met = aim[0] == '>' ? r >= limit : r <= limit;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.2f", r);
  std::printf("%s %s (aim %s, %s)\n", what.c_str(), figure, aim,
              g_aims.beurteilen(what + " aim " + aim, met, figure).c_str());
  return r;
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

void zt_close(int n) { zt('K', n, 0, 0, 0, "", nullptr, nullptr); }

void zt_remove(const std::string& base) {
  for (const char* ext : {"", ".zol", ".i1"}) std::filesystem::remove(base + ext);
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

int zt_read(int n, const char* r, int key) {
  char k[32];
  int len = key == 1 ? kPk : kSk;
  std::memcpy(k, r + (key == 1 ? 0 : kPk), static_cast<size_t>(len));
  k[len] = 0;
  if (zt('S', n, key, 0, 0, k, g_keyout, g_buf) != 0) {
    std::fprintf(stderr, "zolmtree read%d: %d/%d\n", key, g_ok1, g_ok2);
    return -1;
  }
  if (!right_record(g_buf, r, key)) {
    std::fprintf(stderr, "zolmtree read%d returned another record\n", key);
    return -1;
  }
  return 0;
}

int zt_delete(int n, const char* r) {
  zt_keys(r);
  if (zt('D', n, 0, 0, 0, "", g_keys, g_buf) != 0) {
    std::fprintf(stderr, "zolmtree delete: %d/%d\n", g_ok1, g_ok2);
    return -1;
  }
  return 0;
}

struct ZolmtreeRun {
  const Data& d;
  std::string base;
  std::string name = "zolmtree";

  void insert() {
    zt_remove(base);
    zt('Z', 0, 200, 0, 0, "", nullptr, nullptr);
    if (!zt_open(1, base, 0)) die("open");
    if (zt_insert_range(1, d, 0, d.timed_from, 0) != 0) die("insert");
    double t0 = now();
    if (zt_insert_range(1, d, d.timed_from, d.n, 1) != 0) die("insert");
    zt_close(1);
    note("insert", "zolmtree", now() - t0, d.n - d.timed_from);
    if (!zt_open(1, base, 0)) die("open");
  }
  double read(int key, size_t from, size_t to) {
    double t0 = now();
    for (size_t j = from; j < to; ++j) {
      if (zt_read(1, d.asked_rec(j), key) != 0) die("read");
    }
    return now() - t0;
  }
  /* passes scans of the whole file in key order, each checked for its
  ** count; their seconds. The floor (see scan_floor) is timed right after
  ** them for as many passes, into floor_secs. */
  __attribute__((noinline)) double scan(int passes) {
    double t0 = now();
    long seen = 0;
    std::string low(kPk, ' ');
    for (int pass = 0; pass < passes; ++pass) {
      if (zt('G', 1, 1, 0, 0, low.c_str(), g_keyout, g_buf) == 0) {
        do {
          ++seen;
        } while (zt('N', 1, 1, 0, 0, "", g_keyout, g_buf) == 0);
      }
    }
    double secs = now() - t0;
    if (seen != static_cast<long>(d.n) * passes) {
      std::fprintf(stderr, "zolmtree scan saw %ld of %d\n", seen / passes, d.n);
      die("scan");
    }
    floor_secs += scan_floor(passes);
    return secs;
  }
  /* The least a scan in key order costs in this file format: the records
  ** lie in the data file in the order they were written, not in key order,
  ** so a scan reaches each one at a place of its own. The floor copies the
  ** records out of a map of the data file in key order and does nothing
  ** else (no index, no key): what is left between it and the scan is the
  ** engine's own work. The record numbers in key order are taken once a
  ** round, untimed. */
  std::vector<int32_t> recnos = {};
  const char* floor_map = nullptr;
  size_t floor_bytes = 0;
  double floor_secs = 0;
  double scan_floor(int passes) {
    if (recnos.empty()) {
      recnos.reserve(static_cast<size_t>(d.n));
      std::string low(kPk, ' ');
      if (zt('G', 1, 1, 0, 0, low.c_str(), g_keyout, g_buf) == 0) {
        do {
          if (g_val < 1) die("scan floor: record number");
          recnos.push_back(g_val);
        } while (zt('N', 1, 1, 0, 0, "", g_keyout, g_buf) == 0);
      }
      int fd = ::open(base.c_str(), O_RDONLY);
      floor_bytes = std::filesystem::file_size(base);
      void* map = fd < 0 ? MAP_FAILED : ::mmap(nullptr, floor_bytes, PROT_READ, MAP_SHARED, fd, 0);
      if (fd >= 0) ::close(fd);
      if (map == MAP_FAILED) die("scan floor: map");
      floor_map = static_cast<const char*>(map);
      for (int32_t r : recnos) {
        if (static_cast<size_t>(r) * kRec > floor_bytes) die("scan floor: record number");
      }
    }
    double t0 = now();
    for (int pass = 0; pass < passes; ++pass) {
      for (int32_t r : recnos) {
        std::memcpy(g_buf, floor_map + static_cast<size_t>(r - 1) * kRec, kRec);
        asm volatile("" : : "r"(g_buf) : "memory"); /* every copy is made */
      }
    }
    return now() - t0;
  }
  void erase() {
    recnos.clear();
    if (floor_map) ::munmap(const_cast<char*>(floor_map), floor_bytes);
    floor_map = nullptr;
    double t0 = now();
    for (int i : d.victims) {
      if (zt_delete(1, d.rec(i)) != 0) die("delete");
    }
    zt_close(1);
    note("delete", "zolmtree", now() - t0, static_cast<long>(d.victims.size()));
  }
};

/* ------------------------------------------------------------------ record statements */

/* The same file through a program's own record statements, in the form the
** code generator writes them: the field variables of the file (PK, SK and
** DATA) are assigned, WRITE (__dwr) moves them into the record buffer and
** builds both keys from them, READ by key 1 or 2 (__drd) builds the key
** from its field and moves the record found back into the variables. What
** this costs beyond the engine's own insert and read is the statement
** layer's. */
STRING g_felder[4];
constexpr int kStmt = 4; /* its number in the program's file table (the engine runs use 1 to 3) */

int stmt_moves(int typ, int zugriff, char* satz) {
  __mov(zugriff, kStmt, kRec, typ, 0, 0, g_felder, satz, 3, kPk, kSk, kRec - kPk - kSk);
  return 1;
}
int stmt_ldaten(int zugriff, int datnr, char* satz) { return datnr == kStmt ? stmt_moves(1, zugriff, satz) : 1; }
int stmt_wdaten(int zugriff, int datnr) { return datnr == kStmt ? stmt_moves(2, zugriff, daten) : 1; }
int stmt_key(int datnr, int keynr, char* keyfeld) {
  if (datnr != kStmt || keynr < 0 || keynr > 1) return -1;
  _cat(keyfeld, g_felder[keynr + 1]->p, CHNULL);
  __konv(keyfeld, 1, kStmt);
  return 0;
}

struct StatementRun {
  const Data& d;
  std::string dir;
  std::string name = "statements";
  char feld[kRec + 1] = {};

  /* The program's start: its file table (__ginit2), its variables and
  ** buffers, the file's name and folder. */
  void program() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    __dateien_init();
    static char* puffer[5];
    for (char*& p : puffer) p = static_cast<char*>(std::calloc(2100, 1));
    daten = puffer[0];
    daten2 = puffer[1];
    zo_suchkey = puffer[2];
    zo_retkey = puffer[3];
    zo_hilfkey = puffer[4];
    zo_datenlen = 2100;
    zolm_test_ldaten = stmt_ldaten;
    zolm_test_wdaten = stmt_wdaten;
    zolm_test_key = stmt_key;
    __xiopen[kStmt] = __iopen;
    __xiclose[kStmt] = __iclose;
    __xunlok[kStmt] = __unlok;
    __xlok[kStmt] = __lok;
    __xdelete[kStmt] = __delete;
    __xnext[kStmt] = __next;
    __xprev[kStmt] = __prev;
    __xread[kStmt] = __eread;
    __xsearch[kStmt] = __search;
    __xreplac[kStmt] = __replac;
    __xstart[kStmt] = __strt;
    __xwrite[kStmt] = __ewrite;
    __xreorg[kStmt] = __reorg;
    __xusers[kStmt] = __users;
    __xrecno[kStmt] = __recno;
    __dinit(0, g_felder, kPk, kSk, kRec - kPk - kSk, 0);
    __finit(kStmt, 3);
    ginit = 1;
    std::strcpy(iopenname[kStmt], "ZOLMSTMT");
    datei_typ[kStmt] = 'E';
    _move(ifilename[kStmt]->p, 0, static_cast<int>(std::strlen(iopenname[kStmt])), iopenname[kStmt], 0);
    __ipath(0, 999, dir.c_str(), hilf_frei);
    read_record_fl = 1;
  }
  /* The generated open of the file (__indop1), single-user. */
  void open() {
    datensatz_laenge[kStmt] = kRec;
    keytyp[kStmt] = const_cast<char*>("22");
    keytyp2[kStmt] = const_cast<char*>("A,1,28;A,29,14;");
    std::string st = kStructure;
    char fl[] = "NNXXXXXXXXXXXXXXXXXXX";
    (*__xiopen[kStmt])(1, kStmt, 0, 2, 1024, st.data(), fl, 1);
    if (ok1 != 0) std::fprintf(stderr, "statements open: %d/%d\n", ok1, ok2), die("open");
    datopen[kStmt] = 1;
  }
  void close() {
    if (datopen[kStmt] == 1) __iclose(kStmt);
    datopen[kStmt] = 0;
  }
  /* The record's fields into the variables, as assignments do. */
  void assign(const char* r) {
    std::memcpy(feld, r, kPk);
    feld[kPk] = 0;
    __zuwc(g_felder[1], feld);
    std::memcpy(feld, r + kPk, kSk);
    feld[kSk] = 0;
    __zuwc(g_felder[2], feld);
    std::memcpy(feld, r + kPk + kSk, kRec - kPk - kSk);
    feld[kRec - kPk - kSk] = 0;
    __zuwc(g_felder[3], feld);
  }
  int write_range(int from, int to) {
    for (int i = from; i < to; ++i) {
      assign(d.rec(i));
      __dwr(0, kStmt);
      if (ok1 != 0) {
        std::fprintf(stderr, "statements WRITE %d: %d/%d\n", i, ok1, ok2);
        return -1;
      }
    }
    return 0;
  }
  /* The file made anew: the records before the timed ones written with
  ** the buffered-write switch at 0 (untimed), the timed WRITEs with it at
  ** switch, their time to the close noted for engine who. */
  void build(int switch_, const char* who) {
    close();
    zt_remove(dir + "/zolmstmt");
    zt('Z', 0, 200, 0, 0, "", nullptr, nullptr);
    open();
    puffer_fl = 0;
    if (write_range(0, d.timed_from) != 0) die("insert");
    puffer_fl = switch_;
    double t0 = now();
    if (write_range(d.timed_from, d.n) != 0) die("insert");
    close();
    note("insert", who, now() - t0, d.n - d.timed_from);
    puffer_fl = 1;
    verify(who);
  }
  /* Every record the WRITEs stored is found by its key, whole (untimed):
  ** the figure noted is for work that was done. */
  void verify(const char* who) {
    open();
    for (int i = 0; i < static_cast<int>(d.n); ++i) {
      const char* r = d.rec(i);
      std::memcpy(feld, r, kPk);
      feld[kPk] = 0;
      __zuwc(g_felder[1], feld);
      __drd(0, kStmt, 0);
      if (ok1 != 0 || std::memcmp(g_felder[2]->p, r + kPk, kSk) != 0 ||
          std::memcmp(g_felder[3]->p, r + kPk + kSk, kRec - kPk - kSk) != 0) {
        std::fprintf(stderr, "%s: record %d not stored whole (%d/%d)\n", who, i, ok1, ok2);
        die("insert");
      }
    }
    close();
  }
  /* Two files: one whose timed WRITEs run with the buffered-write switch
  ** lowered, as a program may set it for a run of many WRITEs (the engine
  ** gathers their records), and then the one the reads use, whose timed
  ** WRITEs run as a generated program runs them, with the switch at 1 (no
  ** statement of the language and nothing the generator writes lowers it):
  ** each record handed to the system when its WRITE returns. */
  void insert() {
    program();
    build(0, "statements-switch0");
    build(1, "statements-switch1");
    open();
  }
  double read(int key, size_t first, size_t to) {
    const int len = key == 1 ? kPk : kSk, from = key == 1 ? 0 : kPk;
    double t0 = now();
    for (size_t j = first; j < to; ++j) {
      const char* r = d.asked_rec(j);
      std::memcpy(feld, r + from, static_cast<size_t>(len));
      feld[len] = 0;
      __zuwc(g_felder[key], feld);
      __drd(0, kStmt, key - 1);
      if (ok1 != 0) std::fprintf(stderr, "statements READ by key %d: %d/%d\n", key, ok1, ok2), die("read");
      /* the record came back into the variables */
      if (std::memcmp(g_felder[2]->p, r + kPk, kSk) != 0 ||
          (key == 1 && (std::memcmp(g_felder[1]->p, r, kPk) != 0 ||
                        std::memcmp(g_felder[3]->p, r + kPk + kSk, kRec - kPk - kSk) != 0)))
        die("statements read: another record");
    }
    return now() - t0;
  }
  double scan(int) { return -1; } /* the engine's own scan is zolmtree's */
  void erase() { close(); }
};

/* ------------------------------------------------------------------ SQLite */

void sq(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, err ? err : "");
    std::exit(1);
  }
}

struct SqliteRun {
  const Data& d;
  std::string path;
  bool tuned;
  bool batch; /* each phase in one transaction; else every change in its own */
  std::string name;
  sqlite3* db = nullptr;
  sqlite3_stmt *ins = nullptr, *get1 = nullptr, *get2 = nullptr, *scan_st = nullptr, *del = nullptr;
  char out[kRec] = {};

  void fetch(sqlite3_stmt* st) {
    std::memcpy(out, sqlite3_column_blob(st, 0), kPk);
    std::memcpy(out + kPk, sqlite3_column_blob(st, 1), kSk);
    std::memcpy(out + kPk + kSk, sqlite3_column_blob(st, 2), kRec - kPk - kSk);
  }
  void insert() {
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path + ext);
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) die("sqlite open");
    sq(db, "PRAGMA journal_mode=WAL");
    if (tuned) {
      sq(db, "PRAGMA synchronous=OFF");
      sq(db, "PRAGMA mmap_size=2147483648");
      sq(db, "PRAGMA cache_size=-65536");
      sq(db, "CREATE TABLE t(pk BLOB PRIMARY KEY, sk BLOB, data BLOB) WITHOUT ROWID");
    } else {
      sq(db, "PRAGMA synchronous=FULL");
      sq(db, "CREATE TABLE t(pk BLOB PRIMARY KEY, sk BLOB, data BLOB)");
    }
    sq(db, "CREATE INDEX t_sk ON t(sk)");
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?)", -1, &ins, nullptr);
    sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t WHERE pk=?", -1, &get1, nullptr);
    sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t WHERE sk=? LIMIT 1", -1, &get2, nullptr);
    sqlite3_prepare_v2(db, "SELECT pk, sk, data FROM t ORDER BY pk", -1, &scan_st, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM t WHERE pk=?", -1, &del, nullptr);
    auto insert_range = [&](int from, int to) {
      for (int i = from; i < to; ++i) {
        const char* r = d.rec(i);
        sqlite3_bind_blob(ins, 1, r, kPk, SQLITE_STATIC);
        sqlite3_bind_blob(ins, 2, r + kPk, kSk, SQLITE_STATIC);
        sqlite3_bind_blob(ins, 3, r + kPk + kSk, kRec - kPk - kSk, SQLITE_STATIC);
        if (sqlite3_step(ins) != SQLITE_DONE) die("sqlite insert");
        sqlite3_reset(ins);
      }
    };
    sq(db, "BEGIN");
    insert_range(0, d.timed_from);
    sq(db, "COMMIT");
    double t0 = now();
    if (batch) sq(db, "BEGIN");
    insert_range(d.timed_from, d.n);
    if (batch) sq(db, "COMMIT");
    note("insert", name, now() - t0, d.n - d.timed_from);
  }
  double read(int key, size_t from, size_t to) {
    sqlite3_stmt* st = key == 1 ? get1 : get2;
    double t0 = now();
    sq(db, "BEGIN");
    for (size_t j = from; j < to; ++j) {
      const char* r = d.asked_rec(j);
      sqlite3_bind_blob(st, 1, key == 1 ? r : r + kPk, key == 1 ? kPk : kSk, SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_ROW) die("sqlite read");
      fetch(st);
      if (!right_record(out, r, key)) die("sqlite read: another record");
      sqlite3_reset(st);
    }
    sq(db, "COMMIT");
    return now() - t0;
  }
  double scan(int passes) {
    double t0 = now();
    long seen = 0;
    sq(db, "BEGIN");
    for (int pass = 0; pass < passes; ++pass) {
      while (sqlite3_step(scan_st) == SQLITE_ROW) {
        fetch(scan_st);
        ++seen;
      }
      sqlite3_reset(scan_st);
    }
    sq(db, "COMMIT");
    double secs = now() - t0;
    if (seen != static_cast<long>(d.n) * passes) die("sqlite scan: records missing");
    return secs;
  }
  void erase() {
    double t0 = now();
    if (batch) sq(db, "BEGIN");
    for (int i : d.victims) {
      sqlite3_bind_blob(del, 1, d.rec(i), kPk, SQLITE_STATIC);
      if (sqlite3_step(del) != SQLITE_DONE) die("sqlite delete");
      sqlite3_reset(del);
    }
    if (batch) sq(db, "COMMIT");
    note("delete", name, now() - t0, static_cast<long>(d.victims.size()));
    for (sqlite3_stmt* st : {ins, get1, get2, scan_st, del}) sqlite3_finalize(st);
    sqlite3_close(db);
    db = nullptr;
  }
};

/* ------------------------------------------------------------------ LMDB */

void mdb_check(int rc, const char* what) {
  if (rc != 0) {
    std::fprintf(stderr, "lmdb %s: %s\n", what, mdb_strerror(rc));
    std::exit(1);
  }
}

struct LmdbRun {
  const Data& d;
  std::string path;
  std::string name = "lmdb";
  MDB_env* env = nullptr;
  MDB_dbi main_db = 0, sec_db = 0;
  char out[kRec] = {}, key[kPk] = {};

  void insert() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    mdb_check(mdb_env_create(&env), "env");
    mdb_env_set_mapsize(env, static_cast<size_t>(d.n + d.extra) * 600 + (64u << 20));
    mdb_env_set_maxdbs(env, 4);
    mdb_check(mdb_env_open(env, path.c_str(), MDB_NOSYNC, 0644), "open");
    MDB_txn* txn;
    mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
    mdb_check(mdb_dbi_open(txn, "main", MDB_CREATE, &main_db), "dbi");
    mdb_check(mdb_dbi_open(txn, "sec", MDB_CREATE | MDB_DUPSORT, &sec_db), "dbi");
    mdb_check(mdb_txn_commit(txn), "commit");
    auto put = [&](int i) {
      const char* r = d.rec(i);
      MDB_val k{kPk, const_cast<char*>(r)}, v{kRec, const_cast<char*>(r)};
      mdb_check(mdb_put(txn, main_db, &k, &v, MDB_NOOVERWRITE), "put");
      MDB_val sk{kSk, const_cast<char*>(r + kPk)}, pk{kPk, const_cast<char*>(r)};
      mdb_check(mdb_put(txn, sec_db, &sk, &pk, 0), "put sec");
    };
    mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
    for (int i = 0; i < d.timed_from; ++i) put(i);
    mdb_check(mdb_txn_commit(txn), "commit");
    double t0 = now();
    for (int i = d.timed_from; i < d.n; ++i) {
      mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
      put(i);
      mdb_check(mdb_txn_commit(txn), "commit");
    }
    note("insert", "lmdb", now() - t0, d.n - d.timed_from);
  }
  double read(int key, size_t from, size_t to) {
    double t0 = now();
    MDB_txn* txn;
    mdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), "begin");
    for (size_t j = from; j < to; ++j) {
      const char* r = d.asked_rec(j);
      MDB_val k{kPk, const_cast<char*>(r)}, v;
      if (key == 2) {
        MDB_val sk{kSk, const_cast<char*>(r + kPk)};
        mdb_check(mdb_get(txn, sec_db, &sk, &k), "get sec");
      }
      mdb_check(mdb_get(txn, main_db, &k, &v), "get");
      std::memcpy(out, v.mv_data, kRec);
      if (!right_record(out, r, key)) die("lmdb read: another record");
    }
    mdb_txn_abort(txn);
    return now() - t0;
  }
  /* Copies out key and record as the others do, and checks the count. */
  __attribute__((noinline)) double scan(int passes) {
    double t0 = now();
    long seen = 0;
    MDB_txn* txn;
    mdb_check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn), "begin");
    MDB_cursor* cur;
    mdb_check(mdb_cursor_open(txn, main_db, &cur), "cursor");
    MDB_val k, v;
    for (int pass = 0; pass < passes; ++pass) {
      MDB_cursor_op op = MDB_FIRST;
      while (mdb_cursor_get(cur, &k, &v, op) == 0) {
        std::memcpy(key, k.mv_data, kPk);
        std::memcpy(out, v.mv_data, kRec);
        asm volatile("" : : "r"(key), "r"(out) : "memory"); /* every copy is made */
        ++seen;
        op = MDB_NEXT;
      }
    }
    mdb_cursor_close(cur);
    mdb_txn_abort(txn);
    double secs = now() - t0;
    if (seen != static_cast<long>(d.n) * passes) die("lmdb scan: records missing");
    return secs;
  }
  void erase() {
    double t0 = now();
    MDB_txn* txn;
    for (int i : d.victims) {
      const char* r = d.rec(i);
      mdb_check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
      MDB_val kk{kPk, const_cast<char*>(r)};
      mdb_check(mdb_del(txn, main_db, &kk, nullptr), "del");
      MDB_val sk{kSk, const_cast<char*>(r + kPk)}, pk{kPk, const_cast<char*>(r)};
      mdb_check(mdb_del(txn, sec_db, &sk, &pk), "del sec");
      mdb_check(mdb_txn_commit(txn), "commit");
    }
    note("delete", "lmdb", now() - t0, static_cast<long>(d.victims.size()));
    mdb_env_close(env);
    env = nullptr;
  }
};

/* ------------------------------------------------------------------ processes */

/* Processor seconds (user and system) of this process or of its waited-for
** children. */
double cpu_seconds(int who) {
  struct rusage ru {};
  getrusage(who, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

/* Runs f(p) in count processes at once (count 1: in this process); returns
** the seconds from the common start until the last one ended, and in *cpu
** the processor seconds they took together. */
double in_processes(int count, const std::function<int(int)>& f, double* cpu = nullptr) {
  if (count == 1) {
    double t0 = now(), c0 = cpu_seconds(RUSAGE_SELF);
    if (f(0) != 0) die("a benchmark step failed");
    if (cpu) *cpu = cpu_seconds(RUSAGE_SELF) - c0;
    return now() - t0;
  }
  const double c0 = cpu_seconds(RUSAGE_CHILDREN);
  int go[2];
  if (pipe(go) != 0) die("pipe");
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
  if (::write(go[1], c, static_cast<size_t>(count)) != count) die("pipe");
  bool ok = true;
  for (pid_t pid : pids) {
    int st = 0;
    waitpid(pid, &st, 0);
    ok = ok && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }
  double t = now() - t0;
  if (cpu) *cpu = cpu_seconds(RUSAGE_CHILDREN) - c0;
  close(go[1]);
  if (!ok) die("a benchmark process failed");
  return t;
}

/* ------------------------------------------------------------------ shared mode */

/* Seconds of one bare lock system call (F_OFD_SETLK), from pairs of lock
** and unlock of record-sized ranges. */
double bare_lock_call(int fd, int pairs) {
  std::mt19937 rng(3);
  struct flock fl {};
  fl.l_whence = SEEK_SET;
  fl.l_len = kRec;
  double t0 = now();
  for (int i = 0; i < pairs; ++i) {
    fl.l_start = static_cast<off_t>(rng() % 1000000) * kRec;
    fl.l_type = F_WRLCK;
    if (fcntl(fd, F_OFD_SETLK, &fl) != 0) die("fcntl");
    fl.l_type = F_UNLCK;
    if (fcntl(fd, F_OFD_SETLK, &fl) != 0) die("fcntl");
  }
  return (now() - t0) / (2.0 * pairs);
}

/* The floor of a shared-mode phase: the lock system calls it made, made
** again bare, in the same order, on the same descriptors, right after it
** (every lock the phase took it has given back, so the kernel meets the same
** locks as the phase did). Seconds. */
double replay_lock_calls(const std::vector<win::FileCall>& calls) {
  double t0 = now();
  for (const win::FileCall& c : calls) {
    if (c.kind != win::FileCall::kLock) continue;
    struct flock fl {};
    fl.l_type = c.type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(c.start);
    fl.l_len = static_cast<off_t>(c.length);
    /* a call that found another open's lock fails again, as it did */
    fcntl(c.fd, c.cmd, &fl);
  }
  return now() - t0;
}

/* The seconds the phase's writes took as it made them (by the write call or
** into a file's map, faults included), and their number. Writes cannot be
** made again like the lock calls: the system's cache meets them in another
** state (pages already dirty and writable, or written out since). */
double write_seconds(const std::vector<win::FileCall>& calls, long* writes) {
  int64_t ns = 0;
  *writes = 0;
  for (const win::FileCall& c : calls) {
    if (c.kind == win::FileCall::kLock) continue;
    ns += c.nanoseconds;
    ++*writes;
  }
  return static_cast<double>(ns) * 1e-9;
}

/* Runs a shared-mode phase of count operations, in slices, and notes it
** with its floors. Each slice's lock calls are made again right after it, so
** that a machine whose speed drifts meets the phase and its floor alike. The
** log of the calls is made big enough for calls_per_op calls an operation and
** touched before the phase, so that logging costs the phase one store a call
** and no page faults or growth of the log. phase(from, to) makes operations
** from .. to - 1. */
void shared_phase(const std::string& op, long count, size_t calls_per_op,
                  const std::function<void(long, long)>& phase) {
  constexpr long kSlices = 10;
  const long slice = (count + kSlices - 1) / kSlices;
  std::vector<win::FileCall> calls(static_cast<size_t>(slice) * calls_per_op);
  const size_t capacity = calls.capacity();
  double t = 0, locks = 0, written = 0;
  long writes = 0;
  for (long from = 0; from < count; from += slice) {
    calls.clear();
    win::log_file_calls(&calls);
    double t0 = now();
    phase(from, std::min(count, from + slice));
    t += now() - t0;
    win::log_file_calls(nullptr);
    if (calls.capacity() != capacity) fprintf(stderr, "%s: the call log grew during the phase\n", op.c_str());
    locks += replay_lock_calls(calls);
    long w = 0;
    written += write_seconds(calls, &w);
    writes += w;
  }
  note(op, "zolmtree", t, count);
  note(op, "floor", locks, count);
  if (writes > 0) note(op, "floor+writes", locks + written, count);
}

void bench_shared(const Data& d, const std::string& base) {
  if (!zt_open(2, base, 1)) die("open shared");
  shared_phase("insert-shared", d.extra, 48, [&](long from, long to) {
    if (zt_insert_range(2, d, d.n + static_cast<int>(from), d.n + static_cast<int>(to), 0) != 0) die("insert shared");
  });
  const int reads = std::min<int>(static_cast<int>(d.order.size()), 200000);
  shared_phase("read1-shared", reads, 24, [&](long from, long to) {
    for (long j = from; j < to; ++j) {
      if (zt_read(2, d.rec(d.order[static_cast<size_t>(j)]), 1) != 0) die("read shared");
    }
  });
  shared_phase("delete-shared", d.extra, 48, [&](long from, long to) {
    for (long i = d.n + from; i < d.n + to; ++i) {
      if (zt_delete(2, d.rec(static_cast<int>(i))) != 0) die("delete shared");
    }
  });
  zt_close(2);
}

/* Record lock and release through the run time against the bare calls. */
void bench_lock(const std::string& path) {
  int fh = __dopen_sh(0, path.c_str(), 'r', 1, 0);
  if (fh < 0) die("open for locks");
  const int pairs = 200000;
  std::mt19937 rng(5);
  double t0 = now();
  for (int i = 0; i < pairs; ++i) {
    long r = static_cast<long>(rng() % 1000000) + 2;
    if (__satzlok1(fh, 0, r, kRec, 1) != 0) die("__satzlok1");
    __satzfrei(fh, r, 0);
  }
  note("lock", "zolmtree", now() - t0, pairs);
  note("lock", "bare", bare_lock_call(fh, pairs) * 2 * pairs, pairs);
  __dclose(fh);
}

/* Programs changing one shared file, each for the given time: inserts,
** rewrites and deletes of records with their own primary keys. Returns the
** statements of all of them, and in *cpu the processor seconds they took. */
long writers(const Data& d, const std::string& base, int procs, double seconds, double* cpu) {
  std::string counts = base + ".counts";
  std::filesystem::remove(counts);
  in_processes(procs, [&](int p) {
    zolm_test_program_init(1000);
    if (!zt_open(2, base, 1)) return 1;
    std::mt19937 rng(static_cast<unsigned>(p * 7919 + 1));
    std::vector<std::string> mine;
    char r[kRec + 1];
    long statements = 0;
    const double end = now() + seconds;
    while (now() < end) {
      unsigned what = rng() % 10;
      if (what < 5 || mine.size() < 100) {
        std::memcpy(r, d.rec(static_cast<int>(rng() % static_cast<unsigned>(d.n))), kRec);
        std::snprintf(r, 12, "W%d%09u", p, static_cast<unsigned>(rng() % 1000000000u));
        r[11] = 'x';
        zt_keys(r);
        std::memcpy(g_buf, r, kRec);
        g_buf[kRec] = 0;
        if (zt('I', 2, 0, 0, 0, "", g_keys, g_buf) == 0) mine.emplace_back(r, kRec);
        else if (g_ok1 != 1061) return 2;
      } else {
        size_t i = rng() % mine.size();
        std::string& old = mine[i];
        zt_keys(old.data());
        std::string oldkeys = g_keys;
        if (what < 8) {
          std::memcpy(r, old.data(), kRec);
          std::memcpy(r + kPk, d.rec(static_cast<int>(rng() % static_cast<unsigned>(d.n))) + kPk, kSk);
          zt_keys(r);
          std::memcpy(g_buf, r, kRec);
          g_buf[kRec] = 0;
          if (zt('R', 2, 0, 0, 0, oldkeys.c_str(), g_keys, g_buf) != 0) return 3;
          old.assign(r, kRec);
        } else {
          if (zt('D', 2, 0, 0, 0, "", oldkeys.data(), g_buf) != 0) return 4;
          mine[i] = mine.back();
          mine.pop_back();
        }
      }
      ++statements;
    }
    zt_close(2);
    FILE* f = std::fopen(counts.c_str(), "a");
    if (!f) return 5;
    std::fprintf(f, "%ld\n", statements);
    std::fclose(f);
    return 0;
  }, cpu);
  long total = 0;
  if (FILE* f = std::fopen(counts.c_str(), "r")) {
    long v;
    while (std::fscanf(f, "%ld", &v) == 1) total += v;
    std::fclose(f);
  }
  return total;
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

/* The rebuild of an existing file, in this (fresh) process: prints the
** seconds and the peak memory. */
int reorg_only(const std::string& base) {
  zolm_test_program_init(1000);
  std::string st = kStructure, fl;
  zt('O', 1, 0, 2, 0, base.c_str(), st.data(), fl.data(), 1, 0, 0);
  if (g_ok1 != 0) {
    std::fprintf(stderr, "zolmtree open %s: %d/%d\n", base.c_str(), g_ok1, g_ok2);
    return 1;
  }
  double t0 = now();
  if (zt('E', 1, 0, 0, 0, "", nullptr, nullptr) != 0) {
    std::fprintf(stderr, "zolmtree reorg: %d/%d\n", g_ok1, g_ok2);
    return 1;
  }
  double t = now() - t0;
  zt_close(1);
  std::printf("%.6f %.1f\n", t, peak_mb());
  return 0;
}

/* Reading the data file and writing a data and an index file of the same
** sizes, in 1 MB blocks, with the syncs of the rebuild. */
double reorg_floor(const std::string& base) {
  const std::string copy1 = base + ".floor1", copy2 = base + ".floor2";
  const int64_t idx_size = static_cast<int64_t>(std::filesystem::file_size(base + ".i1"));
  std::vector<char> buf(size_t{1} << 20);
  double t0 = now();
  int in = ::open(base.c_str(), O_RDONLY);
  int o1 = ::open(copy1.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int o2 = ::open(copy2.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || o1 < 0 || o2 < 0) die("floor files");
  for (;;) {
    ssize_t got = ::read(in, buf.data(), buf.size());
    if (got <= 0) break;
    if (::write(o1, buf.data(), static_cast<size_t>(got)) != got) die("floor write");
  }
  for (int64_t left = idx_size; left > 0;) {
    size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buf.size())));
    if (::write(o2, buf.data(), n) != static_cast<ssize_t>(n)) die("floor write");
    left -= static_cast<int64_t>(n);
  }
  fsync(o1);
  fsync(o2);
  ::close(in);
  ::close(o1);
  ::close(o2);
  double t = now() - t0;
  std::filesystem::remove(copy1);
  std::filesystem::remove(copy2);
  return t;
}

void bench_reorg(const Data& d, const std::string& base, const char* self) {
  const long bytes = static_cast<long>(d.n) * kRec;
  std::string out = base + ".reorg";
  /* the rebuild and its floor each start with nothing of the phases before
  ** them left to write: neither pays for the other's (or the inserts')
  ** writing back at its syncs */
  ::sync();
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    execl(self, self, "--reorg-only", base.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) die("the reorganisation process failed");
  double secs = 0, mb = 0;
  FILE* f = std::fopen(out.c_str(), "r");
  if (!f || std::fscanf(f, "%lf %lf", &secs, &mb) != 2) die("reorganisation figures");
  std::fclose(f);
  /* as megabytes of data: the cost of one MB */
  note("reorg", "zolmtree", secs, bytes / (1 << 20));
  ::sync();
  note("reorg", "floor", reorg_floor(base), bytes / (1 << 20));
  g_figure["reorg-peak-mb zolmtree"].push_back(mb);
}

void bench_search(const Data& d, const std::string& base, const std::string& dir) {
  if (!zt_open(3, base, 0)) die("open");
  const long mb = static_cast<long>(d.n) * kRec / (1 << 20);
  for (int as_given : {1, 0}) {
    std::string out = dir + "/hits.txt", text = "no-such-text", range = "0;0";
    double t0 = now();
    zt('H', 3, 0, 1, 0, out.c_str(), text.data(), range.data(), as_given, 1);
    if (g_ok1 != 0) std::fprintf(stderr, "zolmtree search: %d/%d\n", g_ok1, g_ok2), die("search");
    note(as_given ? "search-mb" : "search-nocase-mb", "zolmtree", now() - t0, mb);
  }
  zt_close(3);
}

/* ------------------------------------------------------------------ one size */

/* The groups of phases to run (--only), all when empty: for profiling one. */
std::string g_only;

bool wanted(const char* group) {
  if (g_only.empty()) return true;
  const std::string list = "," + g_only + ",";
  return list.find("," + std::string(group) + ",") != std::string::npos;
}

/* The engines of the single-user phases (--engines), all when empty. */
std::string g_engines;

bool engine_wanted(const char* engine) {
  if (g_engines.empty()) return true;
  const std::string list = "," + g_engines + ",";
  return list.find("," + std::string(engine) + ",") != std::string::npos;
}

/* The timed reads of a phase are made in this many slices (see bench_size),
** and the scans in as many slices of whole passes as they have, at most this
** many. */
constexpr int kReadSlices = 10, kScanSlices = 10;

void bench_size(int n, int rounds, double seconds, const std::string& dir, const char* self) {
  g_cost.clear();
  g_figure.clear();
  Data d;
  make_data(d, n);
  ZolmtreeRun z{d, dir + "/zolmbench"};
  StatementRun st{d, dir};
  SqliteRun s{d, dir + "/tuned.sqlite", true, false, "sqlite"};
  SqliteRun sb{d, dir + "/batch.sqlite", true, true, "sqlite-batch"};
  SqliteRun u{d, dir + "/untuned.sqlite", false, true, "sqlite-untuned"};
  LmdbRun l{d, dir + "/lmdb"};
  /* the shared file: the N records, made once */
  const std::string shared = dir + "/zolmshared";
  zt_remove(shared);
  zt('Z', 0, 200, 0, 0, "", nullptr, nullptr);
  if (!zt_open(2, shared, 0) || zt_insert_range(2, d, 0, d.n, 0) != 0) die("shared file");
  zt_close(2);

  for (int round = 0; round < rounds; ++round) {
    std::fprintf(stderr, "%d records, round %d\n", n, round + 1);
    if (wanted("single")) {
      /* every phase runs the six engines in turn, the first of them
      ** moving on from round to round, so that none is always first
      ** (on a cold cache) or last (after the others filled the memory) */
      auto reihum_ab = [&](int first, auto&& f) {
        for (int k = 0; k < 6; ++k) {
          switch ((k + first) % 6) {
            case 0: if (engine_wanted("zolmtree")) f(z); break;
            case 1: if (engine_wanted("sqlite")) f(s); break;
            case 2: if (engine_wanted("sqlite-batch")) f(sb); break;
            case 3: if (engine_wanted("sqlite-untuned")) f(u); break;
            case 4: if (engine_wanted("statements")) f(st); break;
            default: if (engine_wanted("lmdb")) f(l);
          }
        }
      };
      auto reihum = [&](auto&& f) { reihum_ab(round, f); };
      reihum([](auto& e) { e.insert(); });
      for (int key : {1, 2}) {
        reihum([key, &d](auto& e) { e.read(key, 0, d.warm); });
        /* the timed reads in slices, the engines taking turns slice by
        ** slice (the first moving on from slice to slice): a machine whose
        ** load changes during the phase meets every engine alike */
        std::map<std::string, double> secs;
        const size_t all = d.order.size();
        for (int slice = 0; slice < kReadSlices; ++slice) {
          const size_t from = all * slice / kReadSlices, to = all * (slice + 1) / kReadSlices;
          reihum_ab(round + slice, [&](auto& e) { secs[e.name] += e.read(key, from, to); });
        }
        for (const auto& [who, t] : secs) note(key == 1 ? "read1" : "read2", who, t, static_cast<long>(all));
      }
      {
        /* the scans in slices of whole passes, the engines taking turns
        ** slice by slice as in the reads */
        std::map<std::string, double> secs;
        const int passes = scan_passes(d);
        z.floor_secs = 0;
        for (int slice = 0; slice < kScanSlices; ++slice) {
          const int from = passes * slice / kScanSlices, to = passes * (slice + 1) / kScanSlices;
          if (to == from) continue;
          reihum_ab(round + slice, [&](auto& e) {
            double t = e.scan(to - from);
            if (t >= 0) secs[e.name] += t;
          });
        }
        const long records = static_cast<long>(d.n) * passes;
        for (const auto& [who, t] : secs) note("scan", who, t, records);
        if (secs.count("zolmtree")) note("scan", "floor", z.floor_secs, records);
      }
      reihum([](auto& e) { e.erase(); });
    }
    if (wanted("shared")) bench_shared(d, shared);
    if (wanted("lock")) bench_lock(shared);
    if (wanted("writers")) {
      /* the counts in turn, the first moving on from round to round */
      const int counts[] = {1, 2, 4, 8};
      for (int k = 0; k < 4; ++k) {
        const int procs = counts[(k + round) % 4];
        double cpu = 0;
        long statements = writers(d, shared, procs, seconds, &cpu);
        const std::string who = "zolmtree-" + std::to_string(procs);
        note("writers", who, seconds, statements);
        /* the processor time a statement takes: where the machine cannot
        ** give four programs four processors, this shows whether they
        ** hinder each other (a higher cost) or only wait for a processor */
        note("writers-cpu", who, cpu, statements);
      }
    }
    if (wanted("reorg") || wanted("search")) {
      if (!wanted("single")) {
        /* the file the phases work on, made untimed: its inserts are no
        ** figure of this run, which left the single-user phases out */
        z.insert();
        zt_close(1);
        g_cost.erase("insert zolmtree");
      }
      if (wanted("reorg")) bench_reorg(d, z.base, self);
      if (wanted("search")) bench_search(d, z.base, dir);
    }
  }

  std::printf("== %d records, median of %d rounds\n", n, rounds);
  g_aims.nicht_fuer = aims_judged(n) ? "" : "at " + std::to_string(n) + " records: the aims are for 100000 and 1000000";
  print_costs();
  print_ratio("insert", "zolmtree", "insert", "sqlite", true, ">= 2");
  print_ratio("read1", "zolmtree", "read1", "sqlite", true, ">= 1.5");
  print_ratio("read2", "zolmtree", "read2", "sqlite", true, "-");
  print_ratio("scan", "zolmtree", "scan", "lmdb", true, ">= 0.5");
  print_ratio("scan", "zolmtree", "scan", "floor", false, "-");
  print_ratio("scan", "floor", "scan", "lmdb", true, "-");
  print_ratio("delete", "zolmtree", "delete", "sqlite", true, "-");
  print_ratio("insert", "zolmtree", "insert", "sqlite-batch", true, "-");
  print_ratio("read1", "zolmtree", "read1", "sqlite-batch", true, "-");
  print_ratio("insert", "statements-switch1", "insert", "sqlite-batch", true, ">= 2");
  print_ratio("insert", "statements-switch0", "insert", "sqlite-batch", true, "-");
  print_ratio("read1", "statements", "read1", "sqlite-batch", true, ">= 2");
  print_ratio("insert", "statements-switch1", "insert", "zolmtree", false, "-");
  print_ratio("read1", "statements", "read1", "zolmtree", false, "-");
  print_ratio("insert", "zolmtree", "insert", "sqlite-untuned", true, "-");
  print_ratio("read1", "zolmtree", "read1", "sqlite-untuned", true, "-");
  print_ratio("lock", "zolmtree", "lock", "bare", false, "<= 1.2");
  print_ratio("read1-shared", "zolmtree", "read1-shared", "floor", false, "<= 1.3");
  print_ratio("insert-shared", "zolmtree", "insert-shared", "floor", false, "<= 1.3");
  print_ratio("insert-shared", "zolmtree", "insert-shared", "floor+writes", false, "-");
  print_ratio("delete-shared", "zolmtree", "delete-shared", "floor", false, "-");
  print_ratio("delete-shared", "zolmtree", "delete-shared", "floor+writes", false, "-");
  print_ratio("writers", "zolmtree-2", "writers", "zolmtree-1", true, "-");
  print_ratio("writers", "zolmtree-4", "writers", "zolmtree-1", true, ">= 1");
  print_ratio("writers", "zolmtree-8", "writers", "zolmtree-1", true, "-");
  print_ratio("writers-cpu", "zolmtree-2", "writers-cpu", "zolmtree-1", false, "-");
  print_ratio("writers-cpu", "zolmtree-4", "writers-cpu", "zolmtree-1", false, "-");
  print_ratio("writers-cpu", "zolmtree-8", "writers-cpu", "zolmtree-1", false, "-");
  print_ratio("reorg", "zolmtree", "reorg", "floor", false, "<= 3");
  std::printf("%s\n", bench::last_und_zeit().c_str());
  std::fflush(stdout);
}

/* A whole number of lo..hi that is all of text; false for anything else. */
bool whole_number(const std::string& text, long lo, long hi, long* out) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stol(text);
  return *out >= lo && *out <= hi;
}

const char kUsage[] =
    "bench-zolmtree [--records N[,N...]] [--rounds R] [--seconds S] [--dir DIR]\n"
    "                      [--only single,shared,lock,writers,reorg,search]\n"
    "                      [--engines zolmtree,statements,sqlite,sqlite-batch,sqlite-untuned,lmdb]\n"
    "       N from 1000 to 100000000 records, R from 1 to 100 rounds, S from 0.5 seconds";

/* The record counts of --records: whole numbers of 1000..10^8 separated by
** commas; the run ends with the usage text for anything else. */
std::vector<int> record_counts(const bench::Optionen& o, const std::string& list) {
  std::vector<int> sizes;
  for (size_t from = 0; from <= list.size();) {
    size_t comma = list.find(',', from);
    long n = 0;
    if (!whole_number(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from), 1000,
                      100000000, &n))
      o.falsch();
    sizes.push_back(static_cast<int>(n));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--reorg-only") return reorg_only(argv[2]);
  const bench::Optionen o{argc, argv, kUsage};
  o.nur({"--records", "--rounds", "--seconds", "--dir", "--only", "--engines"});
  bench::start();
  const std::vector<int> sizes = record_counts(o, o.text("--records", "100000,1000000,3000000"));
  const int rounds = o.zahl("--rounds", 3);
  if (rounds > 100) o.falsch();
  const std::string seconds_text = o.text("--seconds", "3");
  char* end = nullptr;
  const double seconds = std::strtod(seconds_text.c_str(), &end);
  if (end == seconds_text.c_str() || *end || !(seconds >= 0.5 && seconds <= 3600)) o.falsch();
  std::string dir = o.text("--dir", "");
  g_only = o.text("--only", g_only.c_str());
  g_engines = o.text("--engines", "");
  for (size_t from = 0; !g_engines.empty() && from <= g_engines.size();) {
    const size_t comma = g_engines.find(',', from);
    const std::string e = g_engines.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (e != "zolmtree" && e != "statements" && e != "sqlite" && e != "sqlite-batch" && e != "sqlite-untuned" &&
        e != "lmdb")
      o.falsch();
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  bool temporary = dir.empty();
  if (temporary) {
    char tmpl[] = "/tmp/bench-zolmtree-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    dir = tmpl;
  } else {
    std::error_code e;
    std::filesystem::create_directories(dir, e);
    if (e || !std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "bench-zolmtree: cannot make the folder %s: %s\n", dir.c_str(), e.message().c_str());
      return 1;
    }
  }
  zolm_test_program_init(1000);
  for (int n : sizes) bench_size(n, rounds, seconds, dir, "/proc/self/exe");
  if (temporary) std::filesystem::remove_all(dir);
  return g_aims.urteil("every operation of every engine ended without error, every read and scan found its records");
}
