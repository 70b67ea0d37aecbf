/*
** Reorganisation: rebuilds a Zolmtree file from its data file.
**
** It runs when open finds a file that was not closed cleanly or whose
** structure changed (mode 1), and for the rebuild operation 'E' (mode 2).
** The live records are copied into a new data file (base + ".r"), adapted
** to the record length the file now has; while they are copied, the keys
** of every tree are collected as sort records (key value and record
** number), sorted in memory in runs (the run memory divided among the
** keys), each key's runs spilled into its own files (base + ".h1" and
** ".h2" for key 1, ".h3" and ".h4" for key 2, ...) and merged up to
** kMergeFanIn runs at a time (the last pass straight into the tree). Each
** tree is then built in key order in a new index (base + ".ri1"): full
** leaves written one after the other, then the inner blocks above them
** level by level (TreeBuilder). Key 1 comes first: a record it drops as a
** duplicate primary key is left out of the other trees. The memory it
** takes is bounded by the sort runs and the merge buffers, not by the file.
**
** Replacing the old files is crash-safe. A repair keeps the header marked
** as not closed cleanly (open-for-write counter 1, the old structure) while
** the new files are written; the rebuild operation of a sound file leaves
** it as it is, as its old files stay whole. When the new files are complete
** and on disk (each synced once it is complete; their syncs also start
** earlier, in threads of their own, while the rest is built, so that the
** last ones find little left), the new header is written to base + ".rh"
** (synced and renamed into place): from that moment
** the reorganisation counts as done. The new index and data file are then
** renamed over the old ones, the header is replaced and ".rh" removed. Open
** finishes an interrupted replacement from ".rh" (bt_reorg_leftovers), or,
** without ".rh", removes the temporary files of a reorganisation that did
** not get that far; the old files are then untouched (and a file that was
** being repaired still marked, so the repair is offered again). The old
** files are freed in the background once the new ones are in place.
**
** Nothing is lost silently. A record that begins with NUL bytes is deleted
** only when all its bytes are NUL (the engine overwrites a deleted record
** wholly with NULs; a program may write NULs when chr0_fl allows them). A
** record whose bytes beyond a shorter new record length are not blank, and
** the second of two records with the same primary key when the user lets it
** go, are appended to the side file base + ".rl" and counted in the notice
** at the end. The records copied are those the data file holds, also beyond
** the highest record number that record 1 or the dBASE header names (a
** crash leaves that number behind, it is kept in memory until close).
**
** The keys of a dBASE record are built the way the file layer builds them
** from the field variables: a numeric field as its digits without the point
** (with "0" in front when it has decimals), a date of zeros as blanks.
**
** Mode 3 makes the first index of a .dbf that another program wrote (the
** create has just made its header and an empty index): its records are
** indexed where they are, under their own record numbers, and the data file
** stays as that program wrote it (its header, its deleted records, the
** order of its records, which that program's own indexes may name). The
** records are those its header counts, as far as the file holds them. Of
** two records with the same primary key the second, when the user lets it
** go, is marked deleted in place ('*', as dBASE deletes) and kept in the
** side file.
*/
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "core/filescreen.h"
#include "values/numbers.h"
#include "files/btree.h"
#include "files/filetab.h"
#include "files/keydef.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zt {

namespace {

/* copy batches: small, as the sort runs of all keys are filled meanwhile */
constexpr size_t kCopyBatch = size_t{256} << 10;
constexpr size_t kRunBytes = size_t{6} << 20;  /* the in-memory sort runs of all keys (default) */
constexpr size_t kMergeBlock = size_t{4} << 20; /* the read blocks of all merge streams together */
constexpr size_t kGatherBytes = size_t{256} << 10; /* pieces of a sorted run written out */
/* Runs merged at a time by the reorganisation: up to 64 runs of a key in
** one pass, which hands them to the tree (with the default runs 8 million
** records whose keys take 50 bytes of sort records together); each stream
** then reads 64 KB at a time. */
constexpr int kMergeFanIn = 64;

/* Records of len bytes per batch: as many as fill max_bytes, but no more
** than there are (a small file gets small buffers), and at least one. */
size_t batch_records(size_t max_bytes, int len, int64_t count) {
  size_t per = std::max<size_t>(1, max_bytes / static_cast<size_t>(len));
  if (count < static_cast<int64_t>(per)) per = count < 1 ? 1 : static_cast<size_t>(count);
  return per;
}

/* Reads a byte of every page that begins in [from, to). Provided pages
** cost a virtual machine a further fault of its host at their first use by
** the program (tens of microseconds each); a thread with time to spare
** takes those faults ahead of the use. Reads only: the contents stay as
** they are. */
void read_pages(const char* from, const char* to) {
  constexpr uintptr_t kPage = 4096;
  const uintptr_t end = reinterpret_cast<uintptr_t>(to);
  for (uintptr_t p = (reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(kPage - 1); p < end; p += kPage)
    (void)*reinterpret_cast<const volatile unsigned char*>(p);
}

/* Working memory of the rebuild that is written before it is read: not
** cleared, and from 64 KB on with all its pages provided at once
** (win::map_working_memory), which spares a page fault for every 4 KB, each
** dear on a virtual machine, and gives it back at once when released. Grows,
** keeping nothing. */
class WorkBuffer {
 public:
  WorkBuffer() = default;
  explicit WorkBuffer(size_t bytes) { reserve(bytes); }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;
  ~WorkBuffer() { release(); }
  /* false without memory */
  bool reserve(size_t bytes) {
    if (bytes <= size_) return true;
    release();
    mapped_ = bytes >= (size_t{64} << 10);
    p_ = static_cast<char*>(mapped_ ? win::map_working_memory(bytes) : std::malloc(bytes));
    size_ = p_ ? bytes : 0;
    return p_ != nullptr;
  }
  void release() {
    if (mapped_) win::unmap_working_memory(p_, size_);
    else std::free(p_);
    p_ = nullptr;
    size_ = 0;
  }
  char* data() const { return p_; }
  /* Its pages read once (read_pages). */
  void warm() const { read_pages(p_, p_ + size_); }

 private:
  char* p_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

bool all_bytes(const char* p, size_t n, char c) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != c) return false;
  }
  return true;
}

int write_all(int fh, const char* p, size_t n, int64_t off) {
  long w = win::pwrite(fh, p, n, off);
  if (w != static_cast<long>(n)) {
    if (w >= 0) win::set_last_error(win::ERR_NOSPC);
    return -1;
  }
  return 0;
}

/* Reads n bytes at off; what lies beyond the end of the file reads as blanks. */
int read_padded(int fh, char* p, size_t n, int64_t off) {
  long got = win::pread(fh, p, n, off);
  if (got < 0) return -1;
  if (static_cast<size_t>(got) < n) std::memset(p + got, ' ', n - static_cast<size_t>(got));
  return 0;
}

/* Writes a header text through an open handle: over the old one, cut to
** its length, synced. */
int write_in_place(int fh, const std::string& text) {
  if (write_all(fh, text.data(), text.size(), 0) != 0) return -1;
  if (win::truncate(fh, static_cast<int64_t>(text.size())) != 0) return -1;
  return win::sync(fh);
}

/* The two files that the sort runs of key k spill into: ".h1" and ".h2"
** for key 1, ".h3" and ".h4" for key 2, and so on. */
std::string spill_name(const std::string& base, int k, int which) {
  return base + ".h" + std::to_string(2 * k - 2 + which);
}

bool ends_with_library_name(const std::string& base) {
  size_t slash = base.find_last_of("/\\");
  std::string nm = slash == std::string::npos ? base : base.substr(slash + 1);
  if (nm.size() > 8) nm = nm.substr(nm.size() - 8);
  for (char& c : nm) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return nm.compare(0, 7, "ZOLMDLI") == 0 || nm.compare(0, 7, "ZOLMMLI") == 0;
}

/* ------------------------------------------------------------------ progress window */

struct Progress {
  int level = 0; /* the window's level while it is shown */
  uint64_t last = 0;

  void open(const std::string& name) {
    level = zolm::file_screen.fenster_auf(("Reorganisation von " + name).c_str());
  }
  void line(int row, const std::string& text) {
    if (!level) return;
    std::string t = text;
    t.resize(68, ' ');
    zolm::file_screen.fenster_text(row, 2, t.c_str());
  }
  /* true every 100 records while at least 100 ms passed since the last time */
  bool due(long count) {
    if (count % 100 != 0) return false;
    uint64_t now = win::tick_count_ms();
    if (now - last < 100) return false;
    last = now;
    return true;
  }
  void pump() {
    if (zolm::file_screen.fenster()) zolm::file_screen.pumpen();
  }
  void close() {
    zolm::file_screen.fenster_zu(level);
    level = 0;
  }
};

Progress* g_progress = nullptr; /* the window of the running reorganisation */

/* A record of a sorted run: eight key bytes as a number, its position. */
struct SortItem {
  uint64_t prefix;
  uint32_t index;
};
/* bt_sort_run with its working memory in work, kept from run to run. With
** order, the records may be left where they are: *order then gives their
** positions in key order (in work), or is nullptr when they are in order. */
int sort_run(Call& cl, char* records, int srl, int count, WorkBuffer& work, const SortItem** order = nullptr);

}  // namespace

size_t bt_reorg_run_bytes = kRunBytes;

/* ------------------------------------------------------------------ keys of records */

DbField bt_dbase_field(const char* d, int pos) {
  DbField f;
  f.type = d[11];
  f.pos = pos;
  if (f.type == 'N') {
    f.width = static_cast<unsigned char>(d[16]);
    f.dec = static_cast<unsigned char>(d[17]);
  } else {
    f.width = get16(d + 16);
    f.dec = -1;
  }
  return f;
}

void bt_record_key(const zkeydef::KeyDef& def, int want, const char* rec, int L, const std::vector<DbField>* fields,
                   char* out) {
  int pos = 0;
  for (int j = 0; j < def.nparts; ++j) {
    const zkeydef::Part& p = def.parts[j];
    const int fits = std::max(0, std::min(p.len, want - pos));
    const int held = std::max(0, std::min(fits, L - (p.start - 1)));
    std::memcpy(out + pos, rec + p.start - 1, static_cast<size_t>(held));
    if (held < fits) std::memset(out + pos + held, ' ', static_cast<size_t>(fits - held));
    for (size_t i = 0; fields && i < fields->size(); ++i) {
      const DbField& f = (*fields)[i];
      if (f.width < 1 || f.pos < p.start || f.pos + f.width > p.start + p.len) continue;
      if (f.type != 'N' && f.type != 'D') continue;
      if (pos + (f.pos - p.start) + f.width > want) continue;
      char* dst = out + pos + (f.pos - p.start);
      const char* src = rec + f.pos - 1;
      if (f.type == 'N') {
        std::string v = zolm::record_field_in(src, f.width, f.dec);
        if (f.dec > 0) v.insert(0, "0");
        std::memcpy(dst, v.data(), static_cast<size_t>(f.width));
      } else if (all_bytes(src, static_cast<size_t>(f.width), '0')) {
        std::memset(dst, ' ', static_cast<size_t>(f.width));
      }
    }
    pos += p.len;
  }
  if (pos < want) std::memset(out + pos, ' ', static_cast<size_t>(want - pos));
  out[want] = 0;
}

namespace {

/* ------------------------------------------------------------------ the rebuild */

struct Reorg {
  Call& cl;
  Slot& s;
  int mode = 1;
  int Lo = 0;              /* record length of the existing data file */
  int L = 0;               /* record length of the new one */
  std::string name;
  std::string rname, riname, rh, side;
  int fnew = -1, finew = -1, fside = -1;
  int held_index = -1, held_data = -1; /* the replaced files (win::hold_file) */
  int first = 2;           /* first record number of the program's records */
  int64_t new_doff = 0;
  int32_t highest = 0;     /* highest record number of the new data file */
  int32_t count = 0;       /* records in the index */
  long lost = 0;
  bool committed = false;
  WorkBuffer run_mem;                /* the sort runs of all keys */
  WorkBuffer sort_mem_;              /* the sort's working memory: use sort_mem() */
  std::thread sort_mem_warming;      /* provides sort_mem_ meanwhile (warm_sort_memory) */
  /* The sort runs' memory warmed ahead of the collectors (warm_run_memory):
  ** the records of a run below run_warmed may be written; run_ready is
  ** what the collectors last saw of it. */
  std::thread run_mem_warming;
  std::atomic<size_t> run_warmed{SIZE_MAX};
  std::atomic<bool> stop_warming{false};
  size_t run_ready = SIZE_MAX;
  WorkBuffer gather;                 /* a sorted run on its way to the spill file */
  std::thread early_sync[2];         /* of the new data file and index (start_early_sync) */
  struct Collector;
  std::unique_ptr<Collector> keys[kMaxKeys + 1]; /* collected while the records are copied */
  std::vector<int32_t> dropped;      /* records dropped as duplicates of the primary key, ascending */
  zkeydef::KeyDef parts[kMaxKeys + 1];
  int declared[kMaxKeys + 1] = {};
  std::vector<DbField> dbf;
  bool convert = true;
  Progress progress;
  int old_cache = 20;

  explicit Reorg(Call& call) : cl(call), s(*call.f) {}
  ~Reorg() {
    join_early_sync();
    sort_memory_ready();
    run_memory_ready(true);
  }
  Reorg(const Reorg&) = delete;
  Reorg& operator=(const Reorg&) = delete;

  /* ---------------------------------------------------------- helpers */

  /* Once the records are copied the new data file is complete but for
  ** record 1 (or the dBASE header) and the duplicates that key 1 drops,
  ** and once the tree of key 1 is built, so is most of the new index
  ** when there are more keys: the sync of each starts then, in a thread of
  ** its own, while the rest is built. finish() waits for them and syncs
  ** both files once more, as it would without them, which then finds
  ** little left to write. Without a thread to be had a file is synced at
  ** the end alone. */
  void start_early_sync(int which, int fh) {
    try {
      early_sync[which] = std::thread([fh] { win::sync(fh); });
    } catch (...) {
    }
  }
  void join_early_sync() {
    for (std::thread& t : early_sync) {
      if (t.joinable()) t.join();
    }
  }

  /* The sort's working memory for runs of up to per_run records, provided
  ** and its pages warmed (WorkBuffer::warm) in a thread of its own while
  ** the records are copied, which uses none of it: the first sort then
  ** finds its memory in place instead of waiting for its pages one by one.
  ** Nothing when no thread is to be had: the sort provides it itself. */
  void warm_sort_memory(size_t per_run) {
    const size_t bytes = 2 * per_run * sizeof(SortItem);
    try {
      sort_mem_warming = std::thread([this, bytes] {
        if (sort_mem_.reserve(bytes)) sort_mem_.warm();
      });
    } catch (...) {
    }
  }
  /* The pages of the sort runs' memory (each collector's region: where it
  ** begins, the bytes of a record in it), warmed in a thread of its own
  ** a few records at a time ahead of the collectors, which fill their
  ** regions record by record: the collectors' work and the pages' first
  ** faults overlap. The thread only reads, and a collector writes a record
  ** only once the thread has passed it (run_space), so that no byte is
  ** read and written at once. Without a thread the collectors go ahead
  ** alone. */
  void warm_run_memory(size_t per_run, std::vector<std::pair<char*, size_t>> regions) {
    run_warmed.store(0, std::memory_order_relaxed);
    run_ready = 0;
    try {
      run_mem_warming = std::thread([this, per_run, regions = std::move(regions)] {
        constexpr size_t kStep = 64;
        for (size_t a = 0; a < per_run && !stop_warming.load(std::memory_order_relaxed); a += kStep) {
          const size_t b = std::min(per_run, a + kStep);
          for (const auto& [region, srl] : regions) read_pages(region + a * srl, region + b * srl);
          run_warmed.store(b, std::memory_order_release);
        }
        run_warmed.store(SIZE_MAX, std::memory_order_release);
      });
    } catch (...) {
      run_warmed.store(SIZE_MAX, std::memory_order_relaxed);
      run_ready = SIZE_MAX;
    }
  }
  /* Waits until record i of a run may be written (see warm_run_memory). */
  void run_space(size_t i) {
    while (i >= run_ready) {
      run_ready = run_warmed.load(std::memory_order_acquire);
      if (i < run_ready) break;
      std::this_thread::yield();
    }
  }
  /* The warming of the runs' memory over (stop: cut short); the
  ** collectors write where they like from now on. */
  void run_memory_ready(bool stop) {
    if (stop) stop_warming.store(true, std::memory_order_relaxed);
    if (run_mem_warming.joinable()) run_mem_warming.join();
    run_ready = SIZE_MAX;
  }
  void sort_memory_ready() {
    if (sort_mem_warming.joinable()) sort_mem_warming.join();
  }
  WorkBuffer& sort_mem() {
    sort_memory_ready();
    return sort_mem_;
  }

  void close_new() {
    join_early_sync();
    if (fnew >= 0) __dclose(fnew);
    if (finew >= 0) __dclose(finew);
    fnew = finew = -1;
  }

  int lose(const char* rec, size_t n) {
    if (fside < 0) {
      fside = win::sopen(side, win::OF_WRITE | win::OF_CREATE | win::OF_APPEND);
      if (fside < 0) return -1;
    }
    std::string line(rec, n);
    line += "\r\n";
    if (win::write(fside, line.data(), line.size()) != static_cast<long>(line.size())) return -1;
    ++lost;
    return 0;
  }

  /* The key value of key k of a record (declared length, NUL-terminated). */
  void build_key(int k, const char* rec, char* out) {
    bt_record_key(parts[k], declared[k], rec, L, s.dbase ? &dbf : nullptr, out);
    if (convert) __konv(out, s.kflags[k - 1] == 'J' ? 0 : 1, cl.n);
  }

  /* ---------------------------------------------------------- steps */

  /* The parts of every key. Open has checked them against the record
  ** length (a definition that breaks the rules never gets this far). */
  int parse() {
    for (int k = 1; k <= s.nkeys; ++k) {
      if (!zkeydef::parse_key_definition(s.kdef[k], L, parts[k]).empty()) return fail(cl, kOpen, kHeaderDefect);
      declared[k] = k == 1 ? s.klen[1] : s.klen[k] - 4;
      if (declared[k] != parts[k].len) return fail(cl, kOpen, kHeaderDefect);
    }
    convert = !s.pgm && !ends_with_library_name(s.base);
    return 0;
  }

  /* The header on disk marked as not closed cleanly, with the structure it
  ** has: a crash before the new files are in place leaves the old files,
  ** which the next open offers to reorganise again. (The rebuild operation
  ** of a file closed cleanly leaves it as it is: its old files stay whole
  ** until the replacement, so a crash before it leaves a sound file.) */
  int mark_unclean() {
    std::string hname = bt_header_name(s);
    int fh = s.fzol;
    bool own = fh < 0;
    if (own) {
      fh = __dopen_sh(0, hname.c_str(), 'r', 0, 0);
      if (fh < 0) return fail(cl, kHeaderWrite, win::last_error());
    }
    char text[8192];
    long got = win::pread(fh, text, sizeof text, 0);
    if (own) __dclose(fh);
    if (got < 0) return fail(cl, kHeaderWrite, win::last_error());
    HeaderInfo h;
    if (bt_parse_header(text, static_cast<size_t>(got), h) != 0) return fail(cl, kOpen, kHeaderDefect);
    if (h.counter != 0 || h.no_n) return 0;
    Slot old;
    old.nkeys = h.nkeys;
    for (int k = 1; k <= h.nkeys; ++k) old.kdef[k] = h.kdef[k];
    old.bsize = h.bsize;
    old.reclen = h.reclen;
    old.dbase = h.dbase;
    int r = s.fzol >= 0 ? write_in_place(s.fzol, bt_header_text(old, 1, false))
                        : win::replace_file(hname, bt_header_text(old, 1, true));
    if (r != 0) return fail(cl, kHeaderWrite, win::last_error());
    return 0;
  }

  void remove_spill_files(int k) {
    win::remove_file_freeing_later(spill_name(s.base, k, 1));
    win::remove_file_freeing_later(spill_name(s.base, k, 2));
  }

  /* The spill files go first: while any is left, so is the new data file,
  ** by which open knows that there is something to remove. */
  int remove_temporaries(bool with_new) {
    for (int k = 1; k <= s.nkeys; ++k) remove_spill_files(k);
    if (with_new) {
      win::remove_file(rname);
      win::remove_file(riname);
    }
    return 0;
  }

  int create_new(const std::string& path, int* fh) {
    win::remove_file(path);
    *fh = __dopen_sh(0, path.c_str(), 'r', bt_share_class(s.share), 1);
    if (*fh < 0) return fail(cl, kOpen, win::last_error());
    return 0;
  }

  /* The dBASE field layout of the old data file, from its own header. */
  int read_dbase_fields(int fh, int hlen) {
    int pos = 2; /* column of the first field: the deletion byte is column 1 */
    for (int i = 0; 32 + 32 * i + 32 <= hlen && i < 1024; ++i) {
      char d[32];
      if (__blockles(fh, 0, 32 + 32 * i, 32, d) != 0) return fail(cl, kDbaseRead, win::last_error());
      if (d[0] == 0x0D) break;
      /* a field of no width (another program's .dbf may describe one)
      ** holds no byte of a key */
      const DbField f = bt_dbase_field(d, pos);
      if (f.width > 0) dbf.push_back(f);
      pos += f.width;
    }
    return 0;
  }

  int copy_records() {
    if (mode == 3) return index_records();
    const int fold = s.fdat;
    int64_t old_doff = 0;
    int32_t old_highest = 0;
    if (s.dbase) {
      char h[32];
      if (__blockles(fold, 0, 0, 32, h) != 0) return fail(cl, kDbaseRead, win::last_error());
      old_doff = get16(h + 8);
      old_highest = get32(h + 4);
      if (read_dbase_fields(fold, static_cast<int>(old_doff)) != 0) return -1;
      /* the new header: from the program's field table when it describes
      ** this record length, else the old one */
      int sum = 1;
      for (int i = 0; i <= dbanz && dbanz >= 0; ++i) sum += dblaenge[i];
      if (dbanz >= 0 && sum == L) {
        if (bt_dbase_header(cl, fnew, L) != 0) return -1;
        char nh[32];
        if (__blockles(fnew, 0, 0, 32, nh) != 0) return fail(cl, kDbaseRead, win::last_error());
        new_doff = get16(nh + 8);
      } else {
        std::vector<char> oh(static_cast<size_t>(old_doff > 32 ? old_doff : 32));
        if (__blockles(fold, 0, 0, static_cast<int>(oh.size()), oh.data()) != 0) return fail(cl, kDbaseRead, win::last_error());
        put32(oh.data() + 4, 0);
        put16(oh.data() + 10, L);
        if (write_all(fnew, oh.data(), oh.size(), 0) != 0) return fail(cl, kDbaseWrite, win::last_error());
        new_doff = static_cast<int64_t>(oh.size());
      }
      first = 1;
    } else {
      char r1[12];
      if (__blockles(fold, 0, 0, 11, r1) != 0) return fail_io(cl);
      r1[11] = 0;
      old_highest = bt_record_one_number(r1);
      std::string rec1(static_cast<size_t>(L), ' ');
      rec1[0] = '1';
      if (write_all(fnew, rec1.data(), rec1.size(), 0) != 0) return fail_io(cl);
      first = 2;
    }
    /* The records the data file holds: record 1 or the dBASE header may
    ** name fewer (the number is kept in memory until close, so a crash
    ** leaves it behind) or more (a cut file: the missing records would read
    ** as blanks and come back as records that never were). A last record
    ** cut short is taken, padded with blanks; a dBASE end-of-file byte is
    ** no record. */
    int64_t size = win::file_size(fold);
    if (size >= 0 && Lo > 0) {
      int64_t bytes = size > old_doff ? size - old_doff : 0;
      int64_t physical = bytes / Lo;
      if (!s.dbase && bytes % Lo != 0) ++physical;
      if (physical > INT32_MAX - 1) physical = INT32_MAX - 1;
      old_highest = static_cast<int32_t>(physical);
    }
    progress.line(1, OEM("Anzahl Datensätze: ") + std::to_string(s.dbase ? old_highest : old_highest - 1) +
                         "     ");

    const int64_t records = static_cast<int64_t>(old_highest) - first + 1;
    const size_t per_in = batch_records(kCopyBatch, Lo, records);
    const size_t per_out = batch_records(kCopyBatch, L, records);
    /* records that keep their length are gathered in the read buffer
    ** itself and written from there */
    const bool in_place = L == Lo;
    WorkBuffer in, out;
    if (!in.reserve(per_in * static_cast<size_t>(Lo)) ||
        (!in_place && !out.reserve(per_out * static_cast<size_t>(L))))
      return fail(cl, kNoMemory, kDetailNoMemory);
    char* const obuf = in_place ? in.data() : out.data();
    const size_t per_buf = in_place ? per_in : per_out;
    /* the sort records of every key are collected on the way, which spares
    ** reading the new data file once more for each */
    if (start_collectors(records) != 0) return -1;
    size_t out_n = 0;
    int32_t next = first; /* next record number of the new file */
    long copied = 0;
    auto flush = [&]() -> int {
      if (out_n == 0) return 0;
      int64_t off = new_doff + static_cast<int64_t>(next - static_cast<int32_t>(out_n) - 1) * L;
      if (write_all(fnew, obuf, out_n * static_cast<size_t>(L), off) != 0) return fail_io(cl);
      out_n = 0;
      return 0;
    };
    for (int32_t n = first; n <= old_highest;) {
      size_t m = std::min<size_t>(per_in, static_cast<size_t>(old_highest - n + 1));
      if (read_padded(fold, in.data(), m * static_cast<size_t>(Lo), old_doff + static_cast<int64_t>(n - 1) * Lo) != 0)
        return fail_io(cl);
      for (size_t i = 0; i < m; ++i) {
        const char* rec = in.data() + i * static_cast<size_t>(Lo);
        bool live = s.dbase ? rec[0] != '*' : !all_bytes(rec, static_cast<size_t>(Lo), 0);
        if (!live) continue;
        if (Lo > L && !all_bytes(rec + L, static_cast<size_t>(Lo - L), ' ') && lose(rec, static_cast<size_t>(Lo)) != 0)
          return fail_io(cl);
        char* dst = obuf + out_n * static_cast<size_t>(L);
        if (in_place) {
          if (dst != rec) std::memmove(dst, rec, static_cast<size_t>(L));
        } else {
          std::memcpy(dst, rec, static_cast<size_t>(std::min(Lo, L)));
          if (L > Lo) std::memset(dst + Lo, ' ', static_cast<size_t>(L - Lo));
        }
        if (live_record(dst, L)) {
          for (int k = 1; k <= s.nkeys; ++k) {
            if (keys[k]->add(dst, next) != 0) return -1;
          }
        }
        ++out_n;
        ++next;
        ++copied;
        if (out_n == per_buf && flush() != 0) return -1;
        if (progress.due(copied)) {
          progress.line(2, "Reorganisiert in " + name + " " + std::to_string(copied) + OEM(" Datensätze"));
          progress.pump();
        }
      }
      n += static_cast<int32_t>(m);
      if (in_place && flush() != 0) return -1; /* before the next read */
    }
    if (flush() != 0) return -1;
    highest = next - 1;
    if (s.dbase && highest < 0) highest = 0;
    if (finish_data() != 0) return -1;
    start_early_sync(0, fnew);
    if (finish_collectors() != 0) return -1;
    progress.line(2, "Reorganisiert in " + name + " " + std::to_string(copied) + OEM(" Datensätze"));
    return 0;
  }

  /* Mode 3: the sort records of every key from the records of the .dbf as
  ** it is, each under its own number; a deleted record keeps its place and
  ** gets no key. */
  int index_records() {
    const int fh = s.fdat;
    char h[32];
    if (__blockles(fh, 0, 0, 32, h) != 0) return fail(cl, kDbaseRead, win::last_error());
    new_doff = get16(h + 8);
    int64_t records = get32(h + 4);
    if (read_dbase_fields(fh, static_cast<int>(new_doff)) != 0) return -1;
    first = 1;
    const int64_t size = win::file_size(fh);
    if (size >= 0) records = std::min<int64_t>(records, size > new_doff ? (size - new_doff) / L : 0);
    if (records < 0) records = 0;
    progress.line(1, OEM("Anzahl Datensätze: ") + std::to_string(records) + "     ");
    const size_t per = batch_records(kCopyBatch, L, records);
    WorkBuffer in;
    if (!in.reserve(per * static_cast<size_t>(L))) return fail(cl, kNoMemory, kDetailNoMemory);
    if (start_collectors(records) != 0) return -1;
    long done = 0;
    for (int64_t n = 1; n <= records;) {
      const size_t m = std::min<size_t>(per, static_cast<size_t>(records - n + 1));
      if (read_padded(fh, in.data(), m * static_cast<size_t>(L), new_doff + (n - 1) * L) != 0) return fail_io(cl);
      for (size_t i = 0; i < m; ++i) {
        const char* rec = in.data() + i * static_cast<size_t>(L);
        if (!live_record(rec, L)) continue;
        for (int k = 1; k <= s.nkeys; ++k) {
          if (keys[k]->add(rec, static_cast<int32_t>(n + static_cast<int64_t>(i))) != 0) return -1;
        }
        if (progress.due(++done)) {
          progress.line(2, "Reorganisiert in " + name + " " + std::to_string(done) + OEM(" Datensätze"));
          progress.pump();
        }
      }
      n += static_cast<int64_t>(m);
    }
    highest = static_cast<int32_t>(records);
    if (finish_collectors() != 0) return -1;
    progress.line(2, "Reorganisiert in " + name + " " + std::to_string(done) + OEM(" Datensätze"));
    return 0;
  }

  /* The new data file's record 1 or dBASE header, with its highest record
  ** number, and the dBASE end mark: all known once the records are copied
  ** (a duplicate dropped later keeps its number). */
  int finish_data() {
    if (s.dbase) {
      char h[32];
      if (__blockles(fnew, 0, 0, 32, h) != 0) return fail(cl, kDbaseRead, win::last_error());
      bt_dbase_stamp(h, highest);
      if (__blockschr(fnew, 0, 0, 32, h) != 0) return fail(cl, kDbaseWrite, win::last_error());
      return bt_dbase_ende(cl, fnew, new_doff + static_cast<int64_t>(highest) * L);
    }
    char r1[12];
    bt_record_one_text(r1, highest);
    if (__blockschr(fnew, 0, 0, std::min(11, L), r1) != 0) return fail_io(cl);
    return 0;
  }

  int new_index() {
    bt_cache_flush_file(cl.n, 1);
    bt_unlock_index(cl);
    if (s.fidx >= 0) {
      if (s.share != 0) __lotab_frei(s.fidx);
      __dclose(s.fidx);
      s.fidx = -1;
    }
    s.user_slot = -1;
    if (create_new(riname, &finew) != 0) return -1;
    s.fidx = finew;
    s.idx_room = 0;
    char block[kMaxBlock];
    bt_empty_leaf(block);
    for (int k = 1; k <= s.nkeys; ++k) {
      if (__blockschr(finew, 0, static_cast<long long>(k) * s.bsize, s.bsize, block) != 0) return fail_io(cl);
    }
    std::memset(block, ' ', sizeof block);
    if (__blockschr(finew, 0, static_cast<long long>(s.nkeys + 1) * s.bsize, s.bsize, block) != 0)
      return fail_io(cl);
    s.next_block = s.nkeys + 3;
    s.free_rec = 0;
    s.free_blk = 0;
    s.count = 0;
    s.highest = highest;
    return 0;
  }

  /* The sort records of key k (key value, record number), collected
  ** record by record into the key's share of run_mem: one run in memory,
  ** or (more than a run holds) runs of run_bytes, the last one of
  ** last_bytes, sorted into the key's first spill file. */
  struct Collector {
    Reorg& z;
    const int k, srl;
    char* const run;
    const size_t per_run;
    size_t in_run = 0, run_len = 0, run_bytes = 0, last_bytes = 0;
    int64_t nruns = 0, total = 0;
    int fh1 = -1;

    Collector(Reorg& r, int key, char* mem, size_t records_per_run)
        : z(r), k(key), srl(r.declared[key] + 4), run(mem), per_run(records_per_run) {}
    ~Collector() {
      if (fh1 >= 0) win::close(fh1);
    }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    int spill() {
      z.progress.line(3, "Sortieren Key-" + std::to_string(k - 1) + ": " + std::to_string(total));
      const SortItem* order = nullptr;
      if (sort_run(z.cl, run, srl, static_cast<int>(in_run), z.sort_mem(), &order) != 0) return -1;
      if (fh1 < 0) {
        const std::string h1 = spill_name(z.s.base, k, 1);
        win::remove_file(h1);
        fh1 = win::sopen(h1, win::OF_RDWR | win::OF_CREATE | win::OF_TRUNC);
        if (fh1 < 0) return fail(z.cl, kOpen, win::last_error());
      }
      const size_t full_run_bytes = per_run * static_cast<size_t>(srl);
      int64_t off = static_cast<int64_t>(nruns) * static_cast<int64_t>(full_run_bytes);
      if (!order) {
        if (write_all(fh1, run, in_run * static_cast<size_t>(srl), off) != 0) return fail_io(z.cl);
      } else if (write_gathered(order, off) != 0) {
        return -1;
      }
      ++nruns;
      in_run = 0;
      return 0;
    }
    /* The run in the order of its sort records, gathered in kGatherBytes
    ** pieces (the records ahead fetched early: they lie anywhere). */
    int write_gathered(const SortItem* order, int64_t off) {
      if (!z.gather.reserve(kGatherBytes)) return fail(z.cl, kNoMemory, kDetailNoMemory);
      const size_t len = static_cast<size_t>(srl);
      const size_t per = std::max<size_t>(1, kGatherBytes / len);
      for (size_t i = 0; i < in_run;) {
        const size_t m = std::min(per, in_run - i);
        char* g = z.gather.data();
        for (size_t j = i; j < i + m; ++j, g += len) {
          if (j + 16 < in_run) __builtin_prefetch(run + order[j + 16].index * len);
          std::memcpy(g, run + order[j].index * len, len);
        }
        if (write_all(fh1, z.gather.data(), m * len, off) != 0) return fail_io(z.cl);
        off += static_cast<int64_t>(m * len);
        i += m;
      }
      return 0;
    }
    /* The live record rec (of the new length) that is record recno. */
    int add(const char* rec, int32_t recno) {
      /* a full run is written out only when a further record comes, so
      ** that keys which fill exactly one run stay in memory */
      if (in_run == per_run && spill() != 0) return -1;
      z.run_space(in_run);
      char* sr = run + in_run * static_cast<size_t>(srl);
      z.build_key(k, rec, sr); /* its closing NUL is overwritten by the number */
      put32(sr + z.declared[k], recno);
      ++in_run;
      ++total;
      return 0;
    }
    /* A key whose records fit into one run stays in memory unsorted: it is
    ** sorted when its tree is built. */
    int finish() {
      int rc = 0;
      if (nruns == 0) {
        run_len = in_run * static_cast<size_t>(srl);
        nruns = in_run > 0 ? 1 : 0;
      } else {
        /* the last run: the records still in memory (never none, see above) */
        run_bytes = per_run * static_cast<size_t>(srl);
        last_bytes = in_run * static_cast<size_t>(srl);
        if (spill() != 0) rc = -1;
      }
      if (fh1 >= 0) win::close(fh1);
      fh1 = -1;
      return rc;
    }
  };

  bool live_record(const char* rec, int len) const {
    return s.dbase ? rec[0] != '*' : !all_bytes(rec, static_cast<size_t>(len), 0);
  }

  /* A collector for every key, the run memory (bt_reorg_run_bytes in all)
  ** divided among them so that a run holds the same number of records of
  ** each key: they fill up and spill together. */
  int start_collectors(int64_t records) {
    if (s.nkeys < 1) return 0;
    int per_record = 0;
    for (int k = 1; k <= s.nkeys; ++k) per_record += declared[k] + 4;
    const size_t per_run = batch_records(bt_reorg_run_bytes, per_record, records);
    if (!run_mem.reserve(per_run * static_cast<size_t>(per_record))) return fail(cl, kNoMemory, kDetailNoMemory);
    char* at = run_mem.data();
    std::vector<std::pair<char*, size_t>> regions;
    for (int k = 1; k <= s.nkeys; ++k) {
      keys[k] = std::make_unique<Collector>(*this, k, at, per_run);
      regions.emplace_back(at, static_cast<size_t>(declared[k] + 4));
      at += per_run * static_cast<size_t>(declared[k] + 4);
    }
    warm_run_memory(per_run, std::move(regions));
    warm_sort_memory(per_run);
    return 0;
  }

  int finish_collectors() {
    run_memory_ready(false);
    bool spilled = s.nkeys > 0;
    for (int k = 1; k <= s.nkeys; ++k) {
      if (keys[k]->finish() != 0) return -1;
      spilled = spilled && keys[k]->run_bytes > 0;
    }
    gather.release();
    if (spilled) {
      sort_mem().release();
      run_mem.release(); /* the merges take their own buffers */
    }
    return 0;
  }

  /* A second record with the primary key of the one before it: the
  ** question; on yes the record leaves the new data file (deleted, its
  ** bytes kept in the side file). 0 or -1. */
  int duplicate_primary(int32_t recno) {
    std::vector<char> rec(static_cast<size_t>(L) + 1, 0);
    const int64_t off = new_doff + static_cast<int64_t>(recno - 1) * L;
    /* the new data file; in mode 3 the data file itself */
    const int fdata = fnew >= 0 ? fnew : s.fdat;
    if (__blockles(fdata, 0, off, L, rec.data()) != 0) return fail_io(cl);
    __hinweis(rec.data());
    std::string text = OEM("Fehler: Doppelter Primärkey in Datei: ") + name;
    char question[] = "Weiter ?  Satz geht verloren, wenn Ja !!!";
    if (__bt_frage(text.data(), question) != 74) return fail(cl, kReorgRefused, kReorgStopped);
    if (lose(rec.data(), static_cast<size_t>(L)) != 0) return fail_io(cl);
    dropped.push_back(recno);
    if (s.dbase) rec[0] = '*';
    else std::memset(rec.data(), 0, static_cast<size_t>(L));
    if (write_all(fdata, rec.data(), static_cast<size_t>(L), off) != 0) return fail_io(cl);
    return 0;
  }

  /* Builds the tree of key k from its sort records in key order: full
  ** leaves, chained, written one after the other from the next block of the
  ** index on; above them each level of inner blocks from the last keys of
  ** the level below, until what is left fits into one block, the root
  ** (block k + 1), which keeps its number. Blocks are written in runs of
  ** consecutive numbers through one buffer. */
  struct TreeBuilder {
    Reorg& z;
    const int k, S, E, B;
    const int leaf_max, inner_max;
    const int32_t first_leaf;         /* block of the first leaf */
    std::vector<char> leaf;           /* the leaf being filled */
    int in_leaf = 0;
    int32_t leaves = 0;               /* leaves written */
    std::vector<int32_t> children;    /* the level being built: blocks ... */
    std::vector<char> lasts;          /* ... and their last keys (S bytes each) */
    std::vector<char> out;            /* blocks waiting to be written */
    int32_t out_first = 0;
    int out_n = 0;

    TreeBuilder(Reorg& r, int key)
        : z(r), k(key), S(r.s.klen[key]), E(r.s.klen[key] + 4), B(r.s.bsize), leaf_max((B - 11) / E),
          inner_max((B - 7) / E), first_leaf(r.s.next_block), leaf(static_cast<size_t>(B)),
          out(static_cast<size_t>(B) * 256) {}

    int flush() {
      if (out_n == 0) return 0;
      if (write_all(z.finew, out.data(), static_cast<size_t>(out_n) * B, static_cast<int64_t>(out_first - 1) * B) != 0)
        return fail_io(z.cl);
      out_n = 0;
      return 0;
    }
    /* Block nr: into the buffer when it follows the blocks there. */
    int put(int32_t nr, const char* block) {
      if (bt_write_fails()) return fail_io(z.cl);
      if (out_n > 0 && (nr != out_first + out_n || out_n * B >= static_cast<int>(out.size())) && flush() != 0)
        return -1;
      if (out_n == 0) out_first = nr;
      std::memcpy(out.data() + static_cast<size_t>(out_n) * B, block, static_cast<size_t>(B));
      ++out_n;
      return 0;
    }
    void start_block(char* b, char type, int n) {
      std::memset(b, ' ', static_cast<size_t>(B));
      b[0] = type;
      put16(b + 1, n);
    }
    /* The leaf in memory is complete; more follows when more is true. */
    int close_leaf(bool more) {
      const int32_t nr = first_leaf + leaves;
      put16(leaf.data() + 1, in_leaf);
      put32(leaf.data() + 3, leaves == 0 ? 0 : nr - 1);
      put32(leaf.data() + 7, more ? nr + 1 : 0);
      if (put(nr, leaf.data()) != 0) return -1;
      children.push_back(nr);
      lasts.insert(lasts.end(), leaf.data() + 11 + (in_leaf - 1) * E, leaf.data() + 11 + (in_leaf - 1) * E + S);
      ++leaves;
      in_leaf = 0;
      return 0;
    }
    /* The key of the entry added last, nullptr before the first. */
    const char* last_key() const {
      if (in_leaf > 0) return leaf.data() + 11 + (in_leaf - 1) * E;
      return lasts.empty() ? nullptr : lasts.data() + lasts.size() - S;
    }
    /* One entry: the stored key (S bytes) and the record number. */
    int add(const char* key, int32_t recno) {
      if (in_leaf == leaf_max && close_leaf(true) != 0) return -1;
      if (in_leaf == 0) start_block(leaf.data(), 'B', 0);
      char* e = leaf.data() + 11 + in_leaf * E;
      std::memcpy(e, key, static_cast<size_t>(S));
      put32(e + S, recno);
      ++in_leaf;
      return 0;
    }
    /* The inner levels and the root. 0 or -1; the index's next block moves
    ** on past the blocks written. */
    int finish() {
      std::vector<char> blk(static_cast<size_t>(B));
      if (leaves == 0) {
        /* everything fits into the root leaf (or there is nothing) */
        if (in_leaf == 0) start_block(leaf.data(), 'B', 0);
        put16(leaf.data() + 1, in_leaf);
        put32(leaf.data() + 3, 0);
        put32(leaf.data() + 7, 0);
        if (flush() != 0) return -1;
        if (bt_write_fails() || write_all(z.finew, leaf.data(), static_cast<size_t>(B), static_cast<int64_t>(k) * B) != 0)
          return fail_io(z.cl);
        return 0;
      }
      if (in_leaf > 0 && close_leaf(false) != 0) return -1;
      int32_t next = first_leaf + leaves;
      /* children of one inner block: up to inner_max + 1, spread evenly so
      ** that none has fewer than two */
      while (static_cast<int>(children.size()) > inner_max + 1) {
        const size_t c = children.size();
        const size_t nodes = (c + static_cast<size_t>(inner_max)) / static_cast<size_t>(inner_max + 1);
        std::vector<int32_t> up;
        std::vector<char> up_lasts;
        for (size_t i = 0, from = 0; i < nodes; ++i) {
          const size_t take = c / nodes + (i < c % nodes ? 1 : 0);
          fill_inner(blk.data(), from, take);
          if (put(next, blk.data()) != 0) return -1;
          up.push_back(next++);
          up_lasts.insert(up_lasts.end(), lasts.begin() + static_cast<long>((from + take - 1) * S),
                          lasts.begin() + static_cast<long>((from + take) * S));
          from += take;
        }
        children.swap(up);
        lasts.swap(up_lasts);
      }
      fill_inner(blk.data(), 0, children.size());
      if (flush() != 0) return -1;
      if (bt_write_fails() || write_all(z.finew, blk.data(), static_cast<size_t>(B), static_cast<int64_t>(k) * B) != 0)
        return fail_io(z.cl);
      z.s.next_block = next;
      return 0;
    }
    /* An inner block of the children from..from+take-1. */
    void fill_inner(char* b, size_t from, size_t take) {
      start_block(b, 'K', static_cast<int>(take) - 1);
      for (size_t i = 0; i < take; ++i) {
        put32(b + 3 + i * static_cast<size_t>(E), children[from + i]);
        if (i + 1 < take)
          std::memcpy(b + 7 + i * static_cast<size_t>(E), lasts.data() + (from + i) * static_cast<size_t>(S),
                      static_cast<size_t>(S));
      }
    }
  };

  /* The tree of key k from the sort record sr (declared length, then the
  ** record number), in key order. */
  int load_entry(TreeBuilder& tb, const char* sr, const char* previous, long* done) {
    const int d = declared[tb.k];
    int32_t recno = get32(sr + d);
    if (recno < first || recno > highest) return fail(cl, kOutOfStep, kDetailOutOfStep);
    if (tb.k == 1 && previous && std::memcmp(previous, sr, static_cast<size_t>(d)) == 0) return duplicate_primary(recno);
    /* the other keys were collected before key 1 found the duplicates */
    if (tb.k > 1 && !dropped.empty() && std::binary_search(dropped.begin(), dropped.end(), recno)) return 0;
    if (tb.add(sr, recno) != 0) return -1;
    if (tb.k == 1) ++count;
    ++*done;
    return 0;
  }

  int load_keys() {
    for (int k = 1; k <= s.nkeys; ++k) {
      bt_cache_flush_file(cl.n, 1);
      if (k == 2) std::sort(dropped.begin(), dropped.end());
      const Collector& c = *keys[k];
      const int64_t nruns = c.nruns;
      const size_t run_len = c.run_len, run_bytes = c.run_bytes, last_bytes = c.last_bytes;
      const char* run = c.run;
      const int srl = declared[k] + 4;
      TreeBuilder tb(*this, k);
      long done = 0;
      auto show = [&](bool always) {
        if (always || progress.due(done)) {
          progress.line(3, "Reorganisiert in " + name + " " + std::to_string(done) + OEM(" Sätze von Key-") +
                               std::to_string(k - 1));
          progress.pump();
        }
      };
      /* a duplicate repeats the primary key of the entry before it */
      auto entry = [&](const char* sr) -> int {
        if (load_entry(tb, sr, k == 1 ? tb.last_key() : nullptr, &done) != 0) return -1;
        show(false);
        return 0;
      };
      if (nruns <= 1) {
        /* the run in memory, in the order of its sort records (the records
        ** ahead fetched early: they lie anywhere) */
        const size_t len = static_cast<size_t>(srl), n = run_len / len;
        const SortItem* order = nullptr;
        if (sort_run(cl, keys[k]->run, srl, static_cast<int>(n), sort_mem(), &order) != 0) return -1;
        for (size_t i = 0; i < n; ++i) {
          if (order && i + 16 < n) __builtin_prefetch(run + order[i + 16].index * len);
          if (entry(run + (order ? order[i].index : i) * len) != 0) return -1;
        }
      } else if (bt_merge(cl, k - 1, spill_name(s.base, k, 1), spill_name(s.base, k, 2), nruns, run_bytes, srl, 1,
                          last_bytes, entry, kMergeFanIn) != 0) {
        return -1;
      }
      if (tb.finish() != 0) return -1;
      if (k == 1 && s.nkeys > 1) start_early_sync(1, finew);
      show(true);
      remove_spill_files(k);
      keys[k].reset();
    }
    sort_mem().release();
    run_mem.release();
    return 0;
  }

  int finish() {
    if (bt_cache_flush_file(cl.n, 1) != 0) return fail_io(cl);
    char b1[kMaxBlock];
    std::memset(b1, ' ', sizeof b1);
    put32(b1 + 0, s.next_block);
    put32(b1 + 4, 0);
    put32(b1 + 8, highest);
    put32(b1 + 12, 0);
    put32(b1 + 16, count);
    if (__blockschr(finew, 0, 0, s.bsize, b1) != 0) return fail_io(cl);
    /* the side file too: once the old files are replaced it holds the only
    ** copy of the records it took */
    join_early_sync();
    if ((fnew >= 0 && win::sync(fnew) != 0) || (mode == 3 && !dropped.empty() && win::sync(s.fdat) != 0) ||
        win::sync(finew) != 0 || (fside >= 0 && win::sync(fside) != 0))
      return fail_io(cl);
    close_new();
    s.fidx = -1;
    return 0;
  }

  /* The new files replace the old ones: from the marker on the rebuild
  ** counts as done; a crash after it is finished by the next open. */
  int replace() {
    s.counter = 0;
    std::string header = bt_header_text(s, 0, true);
    if (win::replace_file(rh, header) != 0) return fail(cl, kHeaderWrite, win::last_error());
    committed = true;
    if (s.fdat >= 0) {
      if (s.share != 0) __lotab_frei(s.fdat);
      bt_drop_use_marks(cl);
      __dclose(s.fdat);
      s.fdat = -1;
    }
    /* the old files are freed once the replacement is on disk (see
    ** win::hold_file) */
    held_index = win::hold_file(bt_index_name(s));
    if (mode != 3) held_data = win::hold_file(bt_data_name(s));
    if (bt_rename(riname.c_str(), bt_index_name(s).c_str()) != 0) return fail(cl, kOpen, win::last_error());
    if (mode != 3 && bt_rename(rname.c_str(), bt_data_name(s).c_str()) != 0) return fail(cl, kOpen, win::last_error());
    win::sync_directory_of(rname);
    int r = s.fzol >= 0 ? write_in_place(s.fzol, bt_header_text(s, 0, false))
                        : win::replace_file(bt_header_name(s), header);
    if (r != 0) return fail(cl, kHeaderWrite, win::last_error());
    win::remove_file(rh);
    win::sync_directory_of(rh);
    release_old_files();
    return 0;
  }

  void release_old_files() {
    win::release_held_file(held_index);
    win::release_held_file(held_data);
    held_index = held_data = -1;
  }

  void failed() {
    int a = *cl.res1, b = *cl.res2;
    bt_cache_flush_file(cl.n, 1);
    if (s.fidx == finew) s.fidx = -1;
    close_new();
    if (s.fdat >= 0) {
      if (s.share != 0) __lotab_frei(s.fdat);
      bt_drop_use_marks(cl);
      __dclose(s.fdat);
    }
    if (s.fidx >= 0) {
      bt_unlock_index(cl);
      if (s.share != 0) __lotab_frei(s.fidx);
      __dclose(s.fidx);
    }
    if (s.fzol >= 0) {
      __dlock(s.fzol, 0);
      __dclose(s.fzol);
    }
    s.fdat = s.fidx = s.fzol = -1;
    s.files_open = 0;
    s.name.clear();
    remove_temporaries(!committed);
    release_old_files();
    if (fside >= 0) win::close(fside);
    fside = -1;
    bt_cache_resize(cl, old_cache);
    progress.close();
    g_progress = nullptr;
    result(cl, a, b);
  }
};

}  // namespace

/* ------------------------------------------------------------------ sort and merge */

namespace {

inline int compare_sort_records(const char* a, const char* b, int srl) {
  const unsigned char* ua = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* ub = reinterpret_cast<const unsigned char*>(b);
  int c = compare_bytes(ua, ub, srl - 4);
  if (c != 0) return c;
  int32_t ra = get32(a + srl - 4), rb = get32(b + srl - 4);
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

/* Eight key bytes of a sort record from byte `from` on, as a number in
** their byte order (blank-padded at the end of the key). */
inline uint64_t sort_prefix(const char* r, int from, int keylen) {
  uint64_t v;
  if (from + 8 <= keylen) {
    std::memcpy(&v, r + from, 8);
    return __builtin_bswap64(v);
  }
  unsigned char b[8];
  std::memset(b, ' ', 8);
  if (from < keylen) std::memcpy(b, r + from, static_cast<size_t>(std::min(keylen - from, 8)));
  std::memcpy(&v, b, 8);
  return __builtin_bswap64(v);
}

}  // namespace

namespace {

int sort_run(Call& cl, char* records, int srl, int count, WorkBuffer& work, const SortItem** order) {
  if (order) *order = nullptr;
  if (count < 2) return 0;
  auto at = [&](int i) { return records + static_cast<size_t>(i) * static_cast<size_t>(srl); };
  bool ascending = true, descending = true;
  for (int i = 1; i < count && (ascending || descending); ++i) {
    int c = compare_sort_records(at(i - 1), at(i), srl);
    if (c > 0) ascending = false;
    if (c < 0) descending = false;
  }
  if (ascending) return 0;
  std::vector<char> tmp(static_cast<size_t>(srl));
  if (descending) {
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
      std::memcpy(tmp.data(), at(i), static_cast<size_t>(srl));
      std::memcpy(at(i), at(j), static_cast<size_t>(srl));
      std::memcpy(at(j), tmp.data(), static_cast<size_t>(srl));
    }
    return 0;
  }
  /* Sorted by eight key bytes as numbers, those behind the bytes that all
  ** records of the run share (one comparison mostly decides), equal ones
  ** by the whole record; then moved into order through one copy (or that
  ** order handed back). */
  using Item = SortItem;
  const int keylen = srl - 4;
  int shared = keylen;
  for (int i = 1; i < count && shared > 0; ++i) {
    const char* a = at(0);
    const char* b = at(i);
    int j = 0;
    while (j < shared && a[j] == b[j]) ++j;
    shared = j;
  }
  const size_t n = static_cast<size_t>(count);
  if (!work.reserve(2 * n * sizeof(Item))) return fail(cl, kNoMemory, kDetailNoMemory);
  Item* items = reinterpret_cast<Item*>(work.data());
  Item* spare = items + n;
  /* the numbers, and how often each byte value occurs at each of their
  ** eight places (all counted in this one sweep) */
  uint32_t counts[8][256] = {};
  for (size_t i = 0; i < n; ++i) {
    const uint64_t p = sort_prefix(at(static_cast<int>(i)), shared, keylen);
    items[i] = {p, static_cast<uint32_t>(i)};
    for (int b = 0; b < 8; ++b) ++counts[b][(p >> (8 * b)) & 255];
  }
  /* by the numbers: radix sort, a byte at a time from the lowest, each
  ** pass stable (a byte that all share needs no pass) */
  for (int b = 0; b < 8; ++b) {
    const int shift = 8 * b;
    if (counts[b][(items[0].prefix >> shift) & 255] == n) continue;
    size_t at_value[256];
    for (size_t d = 0, sum = 0; d < 256; ++d) {
      at_value[d] = sum;
      sum += counts[b][d];
    }
    for (size_t i = 0; i < n; ++i) spare[at_value[(items[i].prefix >> shift) & 255]++] = items[i];
    std::swap(items, spare);
  }
  /* equal numbers by the whole record */
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && items[j].prefix == items[i].prefix) ++j;
    if (j - i > 1)
      std::sort(items + i, items + j, [&](const Item& x, const Item& y) {
        return compare_sort_records(at(static_cast<int>(x.index)), at(static_cast<int>(y.index)), srl) < 0;
      });
    i = j;
  }
  if (order) {
    *order = items;
    return 0;
  }
  /* into that order in place, cycle by cycle: position i takes the record
  ** of items[i], whose position takes its own, and so on */
  std::vector<char> held(static_cast<size_t>(srl));
  for (size_t i = 0; i < n; ++i) {
    if (items[i].index == i || items[i].index == UINT32_MAX) continue;
    std::memcpy(held.data(), at(static_cast<int>(i)), static_cast<size_t>(srl));
    size_t to = i;
    for (;;) {
      const size_t from = items[to].index;
      items[to].index = UINT32_MAX;
      if (from == i) {
        std::memcpy(at(static_cast<int>(to)), held.data(), static_cast<size_t>(srl));
        break;
      }
      std::memcpy(at(static_cast<int>(to)), at(static_cast<int>(from)), static_cast<size_t>(srl));
      to = from;
    }
  }
  return 0;
}

}  // namespace

int bt_sort_run(Call& cl, char* records, int srl, int count) {
  WorkBuffer work;
  return sort_run(cl, records, srl, count, work);
}

int bt_merge(Call& cl, int keynr, const std::string& file1, const std::string& file2, int64_t nruns, size_t runsize, int srl,
             int64_t runlen, size_t lastsize, const std::function<int(const char*)>& sink, int fanin) {
  if (fanin < 2) fanin = 2;
  const int64_t total = (nruns - 1) * static_cast<int64_t>(runsize) + static_cast<int64_t>(lastsize);
  /* one input block per stream, kMergeBlock bytes among them; the output
  ** block only for a pass that writes a file */
  const size_t streams = static_cast<size_t>(std::max<int64_t>(1, std::min<int64_t>(fanin, nruns)));
  const size_t block =
      batch_records(std::max(kMergeBlock / streams, size_t{64} << 10), srl, total / srl + 1) *
      static_cast<size_t>(srl);
  const size_t out_size = batch_records(size_t{1} << 20, srl, total / srl + 1) * static_cast<size_t>(srl);
  WorkBuffer in_mem, out;
  if (!in_mem.reserve(streams * block)) return fail(cl, kNoMemory, kDetailNoMemory);
  auto in = [&](int i) { return in_mem.data() + static_cast<size_t>(i) * block; };
  struct Stream {
    int64_t cur = 0, end = 0;
    size_t pos = 0, fill = 0;
  };
  std::vector<Stream> st(static_cast<size_t>(fanin));
  std::vector<int> tree(static_cast<size_t>(fanin));
  std::vector<char> done(static_cast<size_t>(fanin));
  std::vector<uint64_t> prefix(static_cast<size_t>(fanin)); /* of each stream's head */
  const int keylen = srl - 4;
  std::string src = file1, dst = file2;
  int passes = 0;
  for (;;) {
    /* the last pass hands its records to the sink, when there is one */
    const bool to_sink = sink && runlen * fanin >= nruns;
    if (keynr != -1 && g_progress) {
      std::string t = "Merge Key-" + std::to_string(keynr) + ": " + std::to_string(runlen) + " " + std::to_string(nruns);
      if (t.size() < 70) t.append(70 - t.size(), ' ');
      g_progress->line(3, t);
    }
    int fin = win::sopen(src, win::OF_READ);
    if (fin < 0) return fail(cl, kOpen, win::last_error());
    int fout = -1;
    if (!to_sink) {
      if (!out.reserve(out_size)) {
        win::close(fin);
        return fail(cl, kNoMemory, kDetailNoMemory);
      }
      win::remove_file(dst);
      fout = win::sopen(dst, win::OF_RDWR | win::OF_CREATE | win::OF_TRUNC);
      if (fout < 0) {
        win::close(fin);
        return fail(cl, kOpen, win::last_error());
      }
    }
    const int64_t span = runlen * static_cast<int64_t>(runsize);
    int64_t wpos = 0;
    int rc = 0;
    auto refill = [&](int i) -> bool {
      Stream& t = st[static_cast<size_t>(i)];
      if (t.pos < t.fill) return true;
      if (t.cur >= t.end) return false;
      size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(block), t.end - t.cur));
      long got = win::pread(fin, in(i), want, t.cur);
      if (got != static_cast<long>(want)) {
        if (got >= 0) win::set_last_error(win::ERR_IO);
        rc = fail_io(cl);
        return false;
      }
      t.cur += static_cast<int64_t>(want);
      t.pos = 0;
      t.fill = want;
      return true;
    };
    auto head = [&](int i) { return in(i) + st[static_cast<size_t>(i)].pos; };
    /* The streams of a group play a tournament (a loser tree): inner node
    ** i (1 .. n-1) holds the stream that lost the match there, node 0 the
    ** winner, whose head is the next record; after it is taken only the
    ** winner's path to the root is played again, log2(n) comparisons a
    ** record. A stream at its end loses every match; on equal keys the
    ** earlier run wins. */
    /* Eight key bytes of each head, behind the bytes that every record of
    ** the pass shares (those the first and last records of all runs
    ** share), decide most matches without the records. */
    int shared = keylen;
    {
      std::vector<char> a(static_cast<size_t>(srl)), b(static_cast<size_t>(srl));
      bool have = false;
      for (int64_t start = 0; start < total && shared > 0; start += span) {
        for (int64_t off : {start, std::min(start + span, total) - srl}) {
          if (win::pread(fin, b.data(), static_cast<size_t>(srl), off) != srl) shared = 0;
          if (!have) a = b;
          have = true;
          int j = 0;
          while (j < shared && a[static_cast<size_t>(j)] == b[static_cast<size_t>(j)]) ++j;
          shared = j;
        }
      }
    }
    /* (the records a few ahead fetched early: the streams take turns) */
    auto take_head = [&](int i) {
      if (!refill(i)) {
        done[static_cast<size_t>(i)] = 1;
        return;
      }
      prefix[static_cast<size_t>(i)] = sort_prefix(head(i), shared, keylen);
      __builtin_prefetch(head(i) + 256);
    };
    auto beats = [&](int x, int y) {
      if (done[static_cast<size_t>(x)]) return false;
      if (done[static_cast<size_t>(y)]) return true;
      const uint64_t px = prefix[static_cast<size_t>(x)], py = prefix[static_cast<size_t>(y)];
      if (px != py) return px < py;
      int c = compare_sort_records(head(x), head(y), srl);
      return c < 0 || (c == 0 && x < y);
    };
    for (int64_t g = 0; g * fanin * span < total && rc == 0; ++g) {
      int n = 0;
      for (int i = 0; i < fanin; ++i) {
        int64_t start = (g * fanin + i) * span;
        if (start >= total) break;
        st[static_cast<size_t>(i)] = Stream{start, std::min(start + span, total), 0, 0};
        done[static_cast<size_t>(i)] = 0;
        take_head(i);
        ++n;
      }
      /* each stream in turn from its leaf upwards: at an empty node it
      ** waits for the winner of the other side, else the loser stays */
      std::fill(tree.begin(), tree.begin() + n, -1);
      for (int i = 0; i < n; ++i) {
        int w = i;
        for (int node = (i + n) / 2; node > 0 && w >= 0; node /= 2) {
          int& at = tree[static_cast<size_t>(node)];
          if (at < 0) {
            at = w;
            w = -1;
          } else if (beats(at, w)) {
            std::swap(at, w);
          }
        }
        if (w >= 0) tree[0] = w;
      }
      size_t out_fill = 0;
      while (rc == 0 && n > 0) {
        int w = tree[0];
        if (done[static_cast<size_t>(w)]) break;
        const char* next = head(w);
        if (to_sink) {
          rc = sink(next);
        } else {
          std::memcpy(out.data() + out_fill, next, static_cast<size_t>(srl));
          out_fill += static_cast<size_t>(srl);
          if (out_fill == out_size) {
            if (write_all(fout, out.data(), out_fill, wpos) != 0) rc = fail_io(cl);
            wpos += static_cast<int64_t>(out_fill);
            out_fill = 0;
          }
        }
        st[static_cast<size_t>(w)].pos += static_cast<size_t>(srl);
        if (rc == 0) take_head(w);
        else done[static_cast<size_t>(w)] = 1;
        for (int node = (w + n) / 2; node > 0; node /= 2) {
          int& at = tree[static_cast<size_t>(node)];
          if (beats(at, w)) std::swap(at, w);
        }
        tree[0] = w;
      }
      if (rc == 0 && out_fill > 0) {
        if (write_all(fout, out.data(), out_fill, wpos) != 0) rc = fail_io(cl);
        wpos += static_cast<int64_t>(out_fill);
      }
    }
    win::close(fin);
    if (fout >= 0) win::close(fout);
    if (rc != 0) return -1;
    if (to_sink) return 0;
    ++passes;
    runlen *= fanin;
    std::swap(src, dst);
    if (runlen >= nruns) break;
    if (zolm::file_screen.fenster()) zolm::file_screen.pumpen();
  }
  /* the result is in src; it must end in file1 */
  if (passes % 2 == 0) {
    win::remove_file_freeing_later(file2);
  } else {
    const int held = win::hold_file(file1);
    const int r = bt_rename(file2.c_str(), file1.c_str());
    win::release_held_file(held);
    if (r != 0) return fail(cl, kOpen, win::last_error());
  }
  return 0;
}

int bt_rename(const char* old_name, const char* new_name) {
  if (win::rename_file(old_name, new_name) == 0) return 0;
  int e = win::last_error();
  std::string t = std::string("Fehler") + std::to_string(e) + " bei RENAME " + old_name + "->" + new_name + " ";
  __errno_mes(t.c_str());
  win::set_last_error(e);
  return -1;
}

/* ------------------------------------------------------------------ leftovers at open */

void bt_reorg_leftovers(Call& cl) {
  Slot& s = *cl.f;
  const std::string rh = s.base + ".rh", r = s.base + ".r", ri1 = s.base + ".ri1";
  /* the spill files of keys after the first exist only beside the new
  ** data file (see remove_temporaries) */
  bool marker = win::file_exists(rh);
  if (!marker && !win::file_exists(r) && !win::file_exists(ri1) && !win::file_exists(spill_name(s.base, 1, 1)) &&
      !win::file_exists(spill_name(s.base, 1, 2)))
    return;
  /* only while no other program has the file open: a reorganisation that
  ** runs holds its header exclusively */
  const std::string hname = bt_header_name(s);
  int fh = -1;
  if (win::file_exists(hname)) {
    fh = __dopen_sh(0, hname.c_str(), 'r', 2, 0);
    if (fh < 0) return;
  }
  if (marker) {
    std::string text;
    int mh = win::sopen(rh, win::OF_READ);
    if (mh >= 0) {
      char buf[8192];
      long got = win::read(mh, buf, sizeof buf);
      if (got > 0) text.assign(buf, static_cast<size_t>(got));
      win::close(mh);
    }
    HeaderInfo h;
    if (!text.empty() && bt_parse_header(text.data(), text.size(), h) == 0) {
      if (win::file_exists(ri1)) win::rename_file(ri1, bt_index_name(s));
      if (win::file_exists(r)) win::rename_file(r, bt_data_name(s));
      win::sync_directory_of(r);
      if (fh >= 0) {
        __dclose(fh);
        fh = -1;
      }
      if (win::replace_file(hname, text) != 0) return;
    }
    win::remove_file(rh);
  }
  for (int k = 1; k <= kMaxKeys; ++k) {
    win::remove_file(spill_name(s.base, k, 1));
    win::remove_file(spill_name(s.base, k, 2));
  }
  win::remove_file(r);
  win::remove_file(ri1);
  win::sync_directory_of(rh);
  if (fh >= 0) __dclose(fh);
}

/* ------------------------------------------------------------------ entry */

int bt_reorg(Call& cl, int mode, int old_reclen, const char* name, int pgm) {
  Slot& s = *cl.f;
  Reorg z(cl);
  z.mode = mode;
  z.name = name ? name : "";
  while (!z.name.empty() && z.name.back() == ' ') z.name.pop_back();
  if (!s.wperm) {
    int detail = mode == 2 ? 0 : s.structure_changed ? kStructureChanged : kIndexDefect;
    bt_close(cl, 0);
    return fail(cl, mode == 2 ? kReadOnly : kOpen, detail);
  }
  if (mode == 1 && !s.structure_changed && reorg_abfrage == 1) {
    std::string text = s.no_n ? z.name + OEM(": Datei-Struktur hat sich geändert.") : "Die Datei " + z.name + " ist defekt.";
    char question[] = "Soll die Datei reorganisiert werden ?";
    int answer = autoreorg_fl == 1 ? __bt_frage(text.data(), question) : 78;
    if (answer != 74) {
      /* the file stays marked, so the next open asks again */
      z.mark_unclean();
      s.counter = 0;
      bt_close(cl, 0);
      return fail(cl, kReorgRefused, kIndexDefect);
    }
  }
  z.Lo = old_reclen > 0 ? old_reclen : s.reclen;
  z.L = s.reclen;
  z.rname = s.base + ".r";
  z.riname = s.base + ".ri1";
  z.rh = s.base + ".rh";
  z.side = s.base + ".rl";
  (void)pgm;
  z.old_cache = bt_cache_size();
  result(cl, 0, 0);
  if (mode != 2 && z.mark_unclean() != 0) {
    z.failed();
    return -1;
  }
  z.remove_temporaries(true);
  win::remove_file(z.rh);
  if (z.parse() != 0 || (mode != 3 && z.create_new(z.rname, &z.fnew) != 0)) {
    z.failed();
    return -1;
  }
  z.progress.open(z.name);
  g_progress = &z.progress;
  if (bt_cache_resize(cl, 20, true) != 0 || z.copy_records() != 0 || z.new_index() != 0 || z.load_keys() != 0 ||
      z.finish() != 0 || z.replace() != 0) {
    z.failed();
    return -1;
  }
  std::string total = "Reorganisiert gesamt: " + std::to_string(z.count);
  z.progress.line(3, total);
  if (z.lost > 0) {
    std::string t = "Reorganisation " + z.name + ": " + std::to_string(z.lost) +
                    OEM(" Datensätze nicht übernommen, gesichert in ") + z.side;
    z.progress.line(4, t);
    __hinweis(t.c_str());
  }
  if (z.fside >= 0) win::close(z.fside);
  s.highest = z.highest;
  s.count = z.count;
  s.free_rec = s.free_blk = 0;
  s.doff = s.dbase ? static_cast<long>(z.new_doff) : 0;
  s.counter = 0;
  s.no_n = 0;
  s.files_open = 0;
  s.fdat = s.fidx = -1;
  s.use_marks = 0;
  s.poskey = 0;
  s.has_cur = 0;
  bt_cache_resize(cl, z.old_cache);
  z.progress.close();
  g_progress = nullptr;
  result(cl, 0, 0);
  return 0;
}

}  // namespace zt
