/*
** Index block access, the block cache and the two free lists.
**
** Outside shared mode every tree, list and presence block passes the block
** cache: a write-back cache of blocks of 1024 bytes, shared by all open
** files (only files that no other program sees use it), evicting the least
** recently used block (written first when it is dirty). It holds the
** program's BUFFERS value of blocks (20 unless the program sets it), or
** more, up to a share of the machine's memory, so that the trees of such
** files stay in memory; it grows as blocks come. Inner blocks are evicted
** only when no other block is left, so the upper levels stay. The slots are
** on two most-recent-first lists (inner blocks, others) and found through
** a table per file indexed by block number. Beyond its first chunk of
** buffers the cache keeps inner blocks and the others in chunks of their
** own, so that the inner blocks that every descent passes lie on few
** pages. Block 1 (the counters) is never
** cached: the slot holds its counters and writes them at close, or at once
** in shared mode.
**
** In shared mode nothing is cached: every block is read and written under
** its own byte-range lock (a read lock where the block is only read), held
** at most until the engine call ends. These locks never outlive a call, so
** the engine keeps them in a small list of its own instead of the program's
** lock table, and releases several at once with at most two unlock calls
** (the presence bytes of the user slots lie between the two ranges and stay
** locked). A taken block is awaited in a blocking lock call, so that it is
** granted the moment the other program gives it up (other programs hold
** blocks only for the length of one call; polling would keep the waiter
** from the processor the holder needs, or leave the block unused while it
** sleeps); the wait is cut into slices, after 50 ms of 10 ms with the
** window messages dispatched between them, up to the lock wait time; from
** the third time-out on the user is asked whether to go on trying. The
** order in which locks are taken is explained in bttree.cpp.
**
** Free lists are chains of list blocks ('D' free record numbers, 'L' free
** blocks), newest first, each block taking entries while 4*(n+1) + 11 is
** below the block size.
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/filescreen.h"
#include "core/dfile.h"
#include "files/btree.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zt {

namespace {

/* ------------------------------------------------------------------ cache */

struct CacheSlot {
  int file = 0;
  int32_t block = 0;
  int dirty = 0;
  int inner = 0;            /* the block is an inner block ('K'): its order list */
  int prev = -1, next = -1; /* order list, most recent first */
};

/* Buffers are allocated in chunks as the cache fills: a small first one
** (the cache of a program that keeps its BUFFERS value), then chunks of
** 2 MB on 2 MB boundaries that the system is asked to back with huge
** pages. A cache that holds a large tree is read at random: with small
** pages nearly every block read would miss the address translation
** buffers too (and a page walk is dearer still under virtualisation). */
constexpr int kFirstChunkBlocks = 256;
constexpr int kChunkBlocks = 2048;
constexpr size_t kHugePage = size_t{2} << 20;

struct FreeChunk {
  void operator()(void* p) const { std::free(p); }
};

/* Memory for the tables that a large cache reads at random (its slots and
** their hash table): from 2 MB on, on huge-page boundaries and advised as
** the buffers are. */
template <class T>
struct HugeAllocator {
  using value_type = T;
  HugeAllocator() = default;
  template <class U>
  HugeAllocator(const HugeAllocator<U>&) {}
  T* allocate(size_t n) {
    size_t bytes = n * sizeof(T);
    void* p = nullptr;
    if (bytes >= kHugePage) {
      bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
      p = std::aligned_alloc(kHugePage, bytes);
      if (p) win::advise_huge_pages(p, bytes);
    } else {
      p = std::malloc(bytes);
    }
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  bool operator==(const HugeAllocator<U>&) const { return true; }
};

std::vector<CacheSlot, HugeAllocator<CacheSlot>> g_cache; /* the slots in use so far */
std::vector<std::unique_ptr<char, FreeChunk>> g_chunks;

/* The buffer of slot i, found from its number alone: a lookup goes from the
** hash table straight to the block, and the slot's own line (for the use
** order) is read beside the block instead of before it. */
inline char* slot_buf(int i) {
  const size_t u = static_cast<size_t>(i);
  if (u < kFirstChunkBlocks) return g_chunks[0].get() + u * kMaxBlock;
  const size_t j = u - kFirstChunkBlocks;
  return g_chunks[1 + j / kChunkBlocks].get() + (j % kChunkBlocks) * kMaxBlock;
}
int g_capacity = 0;                             /* slots the cache may have */
int g_requested = 0;                            /* the program's value of them */
int g_head[2] = {-1, -1}, g_tail[2] = {-1, -1}; /* [0] leaves and others, [1] inner blocks */
std::vector<int> g_freed;                       /* slots given back by a closed file */
uint64_t g_clock = 0;                           /* counts the moves to the front */
/* Per slot, the low 32 bits of g_clock when it was last put first. Apart
** from the slots, 4 bytes each: a read of a cached block asks whether its
** slot is among the most recent ones without reading the slot's own line,
** which a large tree's random reads would wait for. A slot left unused
** for 2^32 moves may pass for a recent one: the order stays approximate. */
std::vector<uint32_t, HugeAllocator<uint32_t>> g_used;

inline int64_t key_of(int file, int32_t block) {
  return static_cast<int64_t>(file) << 32 | static_cast<uint32_t>(block);
}

/* Where each cached block is: per file number, the slots of its blocks by
** block number (-1: not cached), in pages of kWherePage entries that are
** made when the first block of their range enters the cache and given back
** when the last one leaves. A lookup reads one entry of a page, 4 bytes a
** block of the index: the tables of a large tree stay in the processor's
** caches far better than a hash table of (file, block) keys would, so a
** descent finds each block's slot without waiting for memory. Every page
** holds at least one cached block, so the pages take at most about twice
** the memory of the blocks they point to (a page of 2 kB for a block of
** 1 kB), and as a rule a small part of it. */
constexpr int32_t kWherePage = 512;

struct WherePage {
  int32_t slot[kWherePage];
  int used; /* entries that are not -1 */
};

struct Where {
  std::vector<std::unique_ptr<WherePage>> pages; /* by block / kWherePage */
};
Where g_where[kFiles];

inline int32_t* where_entry(int file, int32_t block) {
  const auto& pages = g_where[file].pages;
  const size_t p = static_cast<uint32_t>(block) / kWherePage;
  if (p >= pages.size() || !pages[p]) return nullptr;
  return &pages[p]->slot[static_cast<uint32_t>(block) % kWherePage];
}

int find_slot(int file, int32_t block) {
  const int32_t* e = where_entry(file, block);
  return e ? *e : -1;
}

/* Notes that slot i holds its block (file and block set). */
void where_add(int i) {
  const CacheSlot& c = g_cache[i];
  auto& pages = g_where[c.file].pages;
  const size_t p = static_cast<uint32_t>(c.block) / kWherePage;
  if (p >= pages.size()) pages.resize(p + 1);
  if (!pages[p]) {
    pages[p] = std::make_unique<WherePage>();
    std::fill(std::begin(pages[p]->slot), std::end(pages[p]->slot), -1);
    pages[p]->used = 0;
  }
  int32_t& e = pages[p]->slot[static_cast<uint32_t>(c.block) % kWherePage];
  if (e < 0) ++pages[p]->used;
  e = i;
}

/* Forgets where slot i's block is; its page goes when it was the last. */
void where_remove(int i) {
  const CacheSlot& c = g_cache[i];
  auto& pages = g_where[c.file].pages;
  const size_t p = static_cast<uint32_t>(c.block) / kWherePage;
  if (p >= pages.size() || !pages[p]) return;
  int32_t& e = pages[p]->slot[static_cast<uint32_t>(c.block) % kWherePage];
  if (e != i) return;
  e = -1;
  if (--pages[p]->used == 0) {
    pages[p].reset();
    while (!pages.empty() && !pages.back()) pages.pop_back();
  }
}

void list_unlink(int i) {
  CacheSlot& c = g_cache[i];
  int l = c.inner;
  if (c.prev >= 0) g_cache[c.prev].next = c.next;
  else g_head[l] = c.next;
  if (c.next >= 0) g_cache[c.next].prev = c.prev;
  else g_tail[l] = c.prev;
  c.prev = c.next = -1;
}

void list_front(int i) {
  CacheSlot& c = g_cache[i];
  int l = c.inner;
  c.prev = -1;
  c.next = g_head[l];
  if (g_head[l] >= 0) g_cache[g_head[l]].prev = i;
  g_head[l] = i;
  if (g_tail[l] < 0) g_tail[l] = i;
  g_used[static_cast<size_t>(i)] = static_cast<uint32_t>(++g_clock);
}

/* Whether slot i is among the most recent quarter of the cache: such a
** slot stays where it is when it is used again, since the order of a large
** cache needs no more precision, and the move (which touches two other
** slots) is spared. */
bool recent(int i) {
  return static_cast<uint32_t>(g_clock) - g_used[static_cast<size_t>(i)] < static_cast<uint32_t>(g_capacity / 4);
}

/* Slot i was used: it moves to the front of the order list of its kind
** (inner: 1, others: 0) unless it is recent and of that kind already. A
** read that keeps the kind asks recent() first, sparing the slot's line. */
void touch(int i, int inner) {
  CacheSlot& c = g_cache[i];
  if (c.inner == inner && recent(i)) return;
  list_unlink(i);
  c.inner = inner;
  list_front(i);
}

int write_slot(const CacheSlot& c) {
  const Slot& f = bt_file[c.file];
  return __blockschr(f.fidx, 0, static_cast<long long>(c.block - 1) * f.bsize, f.bsize,
                     slot_buf(static_cast<int>(&c - g_cache.data())));
}

/* Slots made beyond the first chunk and not yet used, per kind of block
** ([0] leaves and others, [1] inner blocks), the lowest last. */
std::vector<int> g_unused[2];

/* The slots in use or given back (the cache's size against its capacity). */
size_t slots_taken() { return g_cache.size() - g_unused[0].size() - g_unused[1].size(); }

/* Per slot of a chunk of inner blocks, the slots where its children were
** found (kHints per slot, by child position; -1 none): a descent goes from
** an inner block to its child without looking the child up first, and
** the lookup (a line that a large tree's descent waits for) is made only
** when the hinted slot no longer holds the child. Indexed by chunk number;
** null for the first chunk and the chunks of other blocks. */
constexpr int kHints = 256; /* more than an inner block of the smallest entries has children */
std::vector<std::unique_ptr<int32_t, FreeChunk>> g_hints;

/* The hints of slot i, or nullptr when its chunk keeps none. */
inline int32_t* hints_of(int i) {
  if (i < kFirstChunkBlocks) return nullptr;
  const size_t j = static_cast<size_t>(i) - kFirstChunkBlocks, chunk = 1 + j / kChunkBlocks;
  if (chunk >= g_hints.size() || !g_hints[chunk]) return nullptr;
  return g_hints[chunk].get() + (j % kChunkBlocks) * kHints;
}

/* Makes the buffers of chunk number chunk (0: the first, small one), and
** for a chunk of inner blocks its hints; false without memory. */
bool make_chunk(size_t chunk, int inner) {
  if (chunk < g_chunks.size()) return true;
  const size_t bytes = static_cast<size_t>(chunk == 0 ? kFirstChunkBlocks : kChunkBlocks) * kMaxBlock;
  char* p = static_cast<char*>(std::aligned_alloc(chunk == 0 ? 4096 : kHugePage, bytes));
  if (!p) return false;
  if (chunk > 0) win::advise_huge_pages(p, bytes);
  int32_t* h = nullptr;
  if (chunk > 0 && inner) {
    const size_t hint_bytes = static_cast<size_t>(kChunkBlocks) * kHints * sizeof(int32_t);
    h = static_cast<int32_t*>(std::aligned_alloc(kHugePage, hint_bytes));
    if (!h) {
      std::free(p);
      return false;
    }
    win::advise_huge_pages(h, hint_bytes);
    std::memset(h, 0xFF, hint_bytes);
  }
  g_chunks.emplace_back(p);
  if (g_hints.size() <= chunk) g_hints.resize(chunk + 1);
  g_hints[chunk].reset(h);
  return true;
}

/* A new slot for a block of the kind inner (1: an inner block) while the
** cache may still grow; -1 when it may not or no memory is left for it.
** Beyond the first chunk every chunk holds blocks of one kind: the inner
** blocks of a large tree, which every descent passes, lie close together
** on few pages instead of scattered among the leaves, so that the
** processor keeps their address translations, and only their chunks keep
** hints. */
int grow(int inner) {
  if (static_cast<int>(slots_taken()) >= g_capacity) return -1;
  const size_t i = g_cache.size();
  if (i < kFirstChunkBlocks) {
    if (!make_chunk(0, inner)) return -1;
    g_cache.push_back(CacheSlot{});
    g_used.push_back(0);
    return static_cast<int>(i);
  }
  std::vector<int>& unused = g_unused[inner];
  if (unused.empty()) {
    if (!make_chunk(1 + (i - kFirstChunkBlocks) / kChunkBlocks, inner)) return -1;
    g_cache.resize(i + kChunkBlocks);
    g_used.resize(i + kChunkBlocks, 0);
    for (size_t j = kChunkBlocks; j-- > 0;) unused.push_back(static_cast<int>(i + j));
  }
  const int slot = unused.back();
  unused.pop_back();
  return slot;
}

/* A slot for a new block: a new one while the cache may grow, one given
** back, or the least recently used one (written to its file first when
** dirty). Leaves and other blocks go first; an inner block only when the
** cache holds nothing else, so the upper levels of the trees stay. */
int take_slot(int inner) {
  int i = grow(inner);
  if (i >= 0) return i;
  if (!g_freed.empty()) {
    i = g_freed.back();
    g_freed.pop_back();
    return i;
  }
  i = g_tail[0] >= 0 ? g_tail[0] : g_tail[1];
  if (i < 0) return -1;
  if (g_cache[i].dirty && write_slot(g_cache[i]) != 0) return -2;
  list_unlink(i);
  where_remove(i);
  return i;
}

/* Reads or writes a block through the cache; 0 or -1 (win::last_error()). */
int cache_io(Call& cl, bool write, int32_t nr, char* buf) {
  Slot& s = *cl.f;
  int B = s.bsize;
  int i = find_slot(cl.n, nr);
  if (i >= 0) {
    if (write) {
      std::memcpy(slot_buf(i), buf, static_cast<size_t>(B));
      g_cache[i].dirty = 1;
      touch(i, buf[0] == 'K' ? 1 : 0);
    } else {
      std::memcpy(buf, slot_buf(i), static_cast<size_t>(B));
      if (!recent(i)) touch(i, g_cache[i].inner);
    }
    return 0;
  }
  long long off = static_cast<long long>(nr - 1) * B;
  if (!write) {
    if (__blockles(s.fidx, 0, off, B, buf) != 0) return -1;
    if (g_capacity == 0 || nr == 1) return 0;
  } else if (g_capacity == 0 || nr == 1) {
    return __blockschr(s.fidx, 0, off, B, buf);
  }
  i = take_slot(buf[0] == 'K' ? 1 : 0);
  if (i == -2) return -1;
  if (i < 0) return write ? __blockschr(s.fidx, 0, off, B, buf) : 0;
  CacheSlot& c = g_cache[i];
  std::memcpy(slot_buf(i), buf, static_cast<size_t>(B));
  c.file = cl.n;
  c.block = nr;
  c.dirty = write ? 1 : 0;
  c.inner = buf[0] == 'K' ? 1 : 0;
  where_add(i);
  list_front(i);
  return 0;
}

/* ------------------------------------------------------------------ locks */

/* Releases the lock-table entries of a handle (all of them, or all but one
** record), one unlock call each. */
void release_locks(int handle, long keep_record, long keep_base) {
  for (int i = lotabakt; i >= 0; --i) {
    if (i > lotabmax || lotab_fh[i] != handle) continue;
    if (keep_record > 0 && lotab_sa[i] == keep_record && lotab_of[i] == keep_base) continue;
    int64_t off = static_cast<int64_t>(lotab_of[i]) + (static_cast<int64_t>(lotab_sa[i]) - 1) * lotab_lg[i];
    win::unlock_range(handle, off, lotab_lg[i]);
    lotab_fh[i] = -1;
  }
  while (lotabakt >= 0 && lotab_fh[lotabakt] == -1) --lotabakt;
}

/* Index block locks held by the running call: (handle, block). */
struct HeldBlock {
  int fh;
  int32_t block;
  bool shared; /* a read lock: other programs may read the block too */
};
std::vector<HeldBlock> g_held;

int64_t block_offset(Call& cl, int32_t nr) { return static_cast<int64_t>(nr - 1) * cl.f->bsize; }

/* A wait for a lock blocks in slices: the first up to kShortWaitMs, then
** kPumpSliceMs each, with the window messages dispatched in between. */
constexpr uint64_t kShortWaitMs = 50;
constexpr int kPumpSliceMs = 10;

/* How long a step that found the leaf beside it taken waits for that leaf
** (holding nothing) before it starts again. */
constexpr int kBesideWaitMs = 1000;

}  // namespace

int bt_wait_range(int fd, int64_t offset, int64_t length, bool exclusive, int max_ms) {
  const uint64_t start = win::tick_count_ms();
  const int sekunden = zolm::lock_wartezeit();
  const int64_t limit = max_ms > 0 ? max_ms : sekunden > 0 ? static_cast<int64_t>(sekunden) * 1000 : -1;
  for (;;) {
    const int64_t waited = static_cast<int64_t>(win::tick_count_ms() - start);
    if (limit >= 0 && waited >= limit) {
      win::set_last_error(win::ERR_AGAIN);
      return -2;
    }
    int64_t slice = waited < static_cast<int64_t>(kShortWaitMs) ? static_cast<int64_t>(kShortWaitMs) - waited
                                                                 : kPumpSliceMs;
    if (limit >= 0) slice = std::min(slice, limit - waited);
    const win::LockOutcome o =
        win::lock_range_wait(fd, offset, length, exclusive, static_cast<int>(std::max<int64_t>(slice, 1)));
    if (o == win::LOCK_GRANTED) return 0;
    if (o != win::LOCK_BUSY) return -3;
    if (limit < 0 && zolm::file_screen.abbruch()) {
      win::set_last_error(win::ERR_AGAIN);
      return -2;
    }
    if (limit >= 0 && win::tick_count_ms() - start >= kShortWaitMs) zolm::file_screen.pumpen();
  }
}

namespace {

/* Locks index block nr of the current file, exclusively or shared (a read
** lock, which other programs' read locks do not exclude). A block the call
** holds counts as locked; held shared where an exclusive lock is asked for,
** its lock is changed (which waits for the other readers). 0, -1 (taken by
** another program, no wait), -2 (the lock wait time, or max_ms when given,
** passed) or -3 (error). */
int lock_index(Call& cl, int32_t nr, bool wait, int max_ms = 0, bool shared = false) {
  Slot& s = *cl.f;
  HeldBlock* held = nullptr;
  for (HeldBlock& h : g_held) {
    if (h.fh == s.fidx && h.block == nr) held = &h;
  }
  if (held && (shared || !held->shared)) return 0;
  const win::LockOutcome o = win::lock_range(s.fidx, block_offset(cl, nr), s.bsize, !shared, false);
  if (o != win::LOCK_GRANTED) {
    if (o != win::LOCK_BUSY) return -3;
    if (!wait) return -1;
    int r = bt_wait_range(s.fidx, block_offset(cl, nr), s.bsize, !shared, max_ms);
    if (r != 0) return r;
  }
  if (held) held->shared = false;
  else g_held.push_back({s.fidx, nr, shared});
  return 0;
}

/* A block lock that ran out of time: retried while the user wants. */
int lock_timeout(Call& cl, int* counted) {
  if (win::last_error() == win::ERR_DEADLK) {
    bt_wait_seconds(1);
    return 0;
  }
  if (++*counted >= 3 && bt_retry_question(cl) != 0) {
    win::set_last_error(win::ERR_ACCES);
    return -1;
  }
  return 0;
}

/* Locks index block nr, waiting for it; a wait that runs out of time is
** retried as the user wants (lock_timeout). 0, or -1 with the result set. */
int lock_waiting(Call& cl, int32_t nr, bool shared = false) {
  int counted = 0;
  for (;;) {
    int r = lock_index(cl, nr, true, 0, shared);
    if (r == 0) return 0;
    if (r != -2) return fail_io(cl);
    if (lock_timeout(cl, &counted) != 0) return fail_io(cl);
  }
}

/* Whether block b lies on the descent path above the leaf (an inner block
** of the running change). */
bool on_inner_path(Call& cl, int32_t b) {
  for (int i = 0; i < cl.depth; ++i) {
    if (cl.path_blk[i] == b) return true;
  }
  return false;
}

int read_list_block(Call& cl, int32_t nr, char* buf, char type) {
  if (bt_read_block(cl, nr, buf) != 0) return -1;
  int n = get16(buf + 1);
  if (buf[0] != type || n > list_max(cl)) return bt_index_defect(cl);
  return 0;
}

}  // namespace

/* ------------------------------------------------------------------ messages */

void bt_message(int kind, const char* text) {
  if (kind == 1) __errmes(const_cast<char*>(text));
  else __hinweis(const_cast<char*>(text));
}

void bt_wait_seconds(int n) {
  time_t start = win::wall_time();
  while (win::wall_time() - start < n) zolm::file_screen.warten(10);
}

namespace {
std::string kein_hinweis(const std::string&) { return {}; }
}  // namespace

/* constant-initialised, so that a program's own entry made while it starts
** is never overwritten */
RepairHint repair_hint = {kein_hinweis};
RepairHint repair_hint_defaults() { return {kein_hinweis}; }

int bt_index_defect(Call& cl) {
  std::string t = std::string(OEM("Indexdatei ")) + cl.f->name + OEM(" ist defekt. Reorganisation ist notwendig.");
  t += repair_hint.satz(cl.f->name);
  bt_message(1, t.c_str());
  win::set_last_error(0);
  return fail(cl, kIoBase, 0);
}

int bt_retry_question(Call& cl) {
  const char* op = "";
  switch (cl.op) {
    case 'D': op = "DELETE"; break;
    case 'G': op = "START"; break;
    case 'I': op = "INSERT"; break;
    case 'N': op = "READ-NEXT"; break;
    case 'P': op = "READ-PREVIOUS"; break;
    case 'S': op = "READ"; break;
    default: break;
  }
  bt_message(1, OEM("Indexdatei möglicherweise defekt. Bitte RETURN drücken"));
  std::string text = std::string(op) + ": Datensatz in Indexdatei " + cl.f->name + (cl.f->pgm ? ".PGI" : ".I1") +
                     " ist gesperrt. ";
  char question[] = "Zugriff erneut versuchen ?";
  if (__bt_frage(text.data(), question) == 74) return 0;
  if (cl.op != 'D' && cl.op != 'I' && cl.op != 'R') return -1;
  bt_message(1, "Indexdatei wird defekt, falls kein erneuter Zugriffsversuch unternommen wird");
  char empty[] = "";
  if (__bt_frage(empty, question) == 74) return 0;
  int r1 = *cl.res1, r2 = *cl.res2;
  bt_header_count(cl, 1);
  result(cl, r1, r2);
  cl.f->defect_marked = 1;
  return -1;
}

/* ------------------------------------------------------------------ block access */

int bt_read_block(Call& cl, int32_t nr, char* buf, bool shared) {
  Slot& s = *cl.f;
  if (s.share != 1) {
    if (nr < 1 || (nr > 1 && nr > s.next_block)) return bt_index_defect(cl);
    if (cache_io(cl, false, nr, buf) != 0) return fail_io(cl);
    return 0;
  }
  if (nr < 1) return bt_index_defect(cl);
  if (!bt_block_held(cl, nr) && lock_waiting(cl, nr, shared) != 0) return -1;
  if (__blockles(s.fidx, 0, block_offset(cl, nr), s.bsize, buf) != 0) return fail_io(cl);
  return 0;
}

const char* bt_block_ref(Call& cl, int32_t nr) {
  Slot& s = *cl.f;
  if (s.share == 1) return bt_read_block(cl, nr, cl.blk) == 0 ? cl.blk : nullptr;
  if (nr < 1 || (nr > 1 && nr > s.next_block)) {
    bt_index_defect(cl);
    return nullptr;
  }
  const int i = find_slot(cl.n, nr);
  if (i < 0) {
    /* a miss: read it as any block (it enters the cache), into cl.blk */
    if (cache_io(cl, false, nr, cl.blk) != 0) {
      fail_io(cl);
      return nullptr;
    }
    return cl.blk;
  }
  /* the block's header and middle (where a search begins) are asked for
  ** before the slot's entry of the use order arrives */
  char* buf = slot_buf(i);
  __builtin_prefetch(buf);
  __builtin_prefetch(buf + kMaxBlock / 2);
  if (!recent(i)) touch(i, g_cache[i].inner);
  return buf;
}

const char* bt_child_ref(Call& cl, int32_t nr, int* slot, int pos) {
  const Slot& s = *cl.f;
  if (nr < 2 || nr > s.next_block) {
    *slot = -1;
    return bt_block_ref(cl, nr); /* the defect reported there */
  }
  int32_t* hint = *slot >= 0 && pos >= 1 && pos <= kHints ? hints_of(*slot) : nullptr;
  if (hint) {
    const int h = hint[pos - 1];
    if (h >= 0 && static_cast<size_t>(h) < g_cache.size()) {
      /* the block is asked for before the slot is seen to hold it: both
      ** arrive together */
      char* buf = slot_buf(h);
      __builtin_prefetch(buf);
      __builtin_prefetch(buf + kMaxBlock / 2);
      const CacheSlot& c = g_cache[h];
      if (c.block == nr && c.file == cl.n) {
        if (!recent(h)) touch(h, c.inner);
        *slot = h;
        return buf;
      }
    }
  }
  const int i = find_slot(cl.n, nr);
  if (i < 0) {
    *slot = -1;
    const char* b = bt_block_ref(cl, nr);
    const int j = b ? find_slot(cl.n, nr) : -1;
    if (hint && j >= 0) hint[pos - 1] = j;
    *slot = j;
    return b;
  }
  if (hint) hint[pos - 1] = i;
  char* buf = slot_buf(i);
  __builtin_prefetch(buf);
  __builtin_prefetch(buf + kMaxBlock / 2);
  if (!recent(i)) touch(i, g_cache[i].inner);
  *slot = i;
  return buf;
}

void bt_prefetch_hints(int slot, int children) {
  const int32_t* h = hints_of(slot);
  if (!h) return;
  const int bytes = (children < kHints ? children : kHints) * static_cast<int>(sizeof(int32_t));
  for (int off = 0; off < bytes; off += 64) __builtin_prefetch(reinterpret_cast<const char*>(h) + off);
}

const char* bt_block_ref_again(Call& cl, int32_t nr, int* slot) {
  const int i = *slot;
  if (i >= 0 && static_cast<size_t>(i) < g_cache.size() && g_cache[i].block == nr && g_cache[i].file == cl.n &&
      cl.f->share != 1) {
    if (!recent(i)) touch(i, g_cache[i].inner);
    return slot_buf(i);
  }
  const char* b = bt_block_ref(cl, nr);
  *slot = b && cl.f->share != 1 ? find_slot(cl.n, nr) : -1;
  return b;
}

const char* bt_cached_block(Call& cl, int32_t nr) {
  if (cl.f->share == 1 || g_cache.empty()) return nullptr;
  const int i = find_slot(cl.n, nr);
  return i >= 0 ? slot_buf(i) : nullptr;
}

const char* bt_block_view(Call& cl, int32_t nr) {
  const Slot& s = *cl.f;
  if (s.share != 1 || nr < 1 || !bt_block_held(cl, nr)) return nullptr;
  return win::map_view(s.fidx, block_offset(cl, nr), static_cast<size_t>(s.bsize));
}

void bt_prefetch_block(Call& cl, int32_t nr, int stage) {
  const Slot& s = *cl.f;
  if (nr < 2) return;
  const char* buf = nullptr;
  if (s.share != 1 && !g_cache.empty()) {
    if (stage == 0) {
      if (const int32_t* e = where_entry(cl.n, nr)) __builtin_prefetch(e);
      return;
    }
    int i = find_slot(cl.n, nr);
    if (i >= 0 && stage == 1) {
      __builtin_prefetch(&g_used[static_cast<size_t>(i)]);
      return;
    }
    if (i >= 0) buf = slot_buf(i);
  }
  if (stage < 2) return;
  if (buf) {
    for (int off = 0; off < s.bsize; off += 64) __builtin_prefetch(buf + off);
  } else if (s.fidx >= 0) {
    win::prefetch(s.fidx, static_cast<int64_t>(nr - 1) * s.bsize, static_cast<size_t>(s.bsize));
  }
}

char* bt_block_for_change(Call& cl, int32_t nr) {
  Slot& s = *cl.f;
  if (s.share == 1 || nr < 2 || nr > s.next_block) return nullptr;
  int i = find_slot(cl.n, nr);
  if (i < 0) {
    char scratch[kMaxBlock];
    if (cache_io(cl, false, nr, scratch) != 0) return nullptr;
    i = find_slot(cl.n, nr);
    if (i < 0) return nullptr;
  }
  g_cache[i].dirty = 1;
  touch(i, g_cache[i].inner);
  return slot_buf(i);
}

int bt_fail_writes_after = 0;

bool bt_write_fails() {
  if (bt_fail_writes_after > 0 && --bt_fail_writes_after == 0) {
    win::set_last_error(win::ERR_IO);
    return true;
  }
  return false;
}

int bt_write_block(Call& cl, int32_t nr, const char* buf) {
  Slot& s = *cl.f;
  if (bt_write_fails()) return fail_io(cl);
  if (nr < 1) return bt_index_defect(cl);
  if (s.share != 1) {
    if (cache_io(cl, true, nr, const_cast<char*>(buf)) != 0) return fail_io(cl);
    return 0;
  }
  if (lock_waiting(cl, nr) != 0) return -1;
  if (__blockschr(s.fidx, 0, block_offset(cl, nr), s.bsize, buf) != 0) return fail_io(cl);
  return 0;
}

int bt_get_header_block(Call& cl) {
  char hdr[kMaxBlock];
  Slot& s = *cl.f;
  if (bt_read_block(cl, 1, hdr) != 0) return -1;
  s.next_block = get32(hdr + 0);
  s.free_rec = get32(hdr + 4);
  s.highest = get32(hdr + 8);
  s.free_blk = get32(hdr + 12);
  s.count = get32(hdr + 16);
  return 0;
}

int bt_put_header_block(Call& cl) {
  char hdr[kMaxBlock];
  Slot& s = *cl.f;
  if (!s.wperm) return 0;
  std::memset(hdr, ' ', sizeof hdr);
  put32(hdr + 0, s.next_block);
  put32(hdr + 4, s.free_rec);
  put32(hdr + 8, s.highest);
  put32(hdr + 12, s.free_blk);
  put32(hdr + 16, s.count);
  if (bt_write_block(cl, 1, hdr) != 0) return -1;
  if (s.share == 1) bt_unlock_block(cl, 1);
  return 0;
}

/* Releases every index block lock of the running call on the current file.
** A single block is unlocked by itself; more blocks are unlocked with one
** call for each side of the user-presence block that holds any of them
** (block 1 and the roots lie before it, all other blocks after it), since
** the call holds no other lock on the index file there. */
void bt_unlock_index(Call& cl) {
  Slot& s = *cl.f;
  if (s.fidx < 0) return;
  size_t mine = 0;
  bool before = false, after = false, presence_held = false;
  const int32_t presence_block = s.nkeys + 2;
  for (const HeldBlock& h : g_held) {
    if (h.fh != s.fidx) continue;
    ++mine;
    if (h.block < presence_block) before = true;
    else if (h.block > presence_block) after = true;
    else presence_held = true; /* only through a damaged link */
  }
  if (mine == 0) return;
  if (mine == 1 || presence_held) {
    for (const HeldBlock& h : g_held) {
      if (h.fh == s.fidx) win::unlock_range(s.fidx, block_offset(cl, h.block), s.bsize);
    }
  } else {
    int64_t presence = static_cast<int64_t>(presence_block - 1) * s.bsize;
    if (before) win::unlock_range(s.fidx, 0, presence);
    if (after) win::unlock_range(s.fidx, presence + s.bsize, int64_t{1} << 50);
  }
  size_t w = 0;
  for (size_t i = 0; i < g_held.size(); ++i) {
    if (g_held[i].fh != s.fidx) g_held[w++] = g_held[i];
  }
  g_held.resize(w);
}

bool bt_holds_index(Call& cl) {
  for (const HeldBlock& h : g_held) {
    if (h.fh == cl.f->fidx) return true;
  }
  return false;
}

bool bt_block_held(Call& cl, int32_t nr) {
  const Slot& s = *cl.f;
  for (const HeldBlock& h : g_held) {
    if (h.fh == s.fidx && h.block == nr) return true;
  }
  return false;
}

void bt_release_data_locks(Call& cl, long keep_record) {
  Slot& s = *cl.f;
  if (s.fdat >= 0) release_locks(s.fdat, keep_record, s.doff);
}

void bt_release_lock(int handle, long record, long base) {
  for (int i = lotabakt; i >= 0; --i) {
    if (i <= lotabmax && lotab_fh[i] == handle && lotab_sa[i] == record && lotab_of[i] == base) {
      int64_t off = static_cast<int64_t>(base) + (static_cast<int64_t>(record) - 1) * lotab_lg[i];
      win::unlock_range(handle, off, lotab_lg[i]);
      lotab_fh[i] = -1;
      break;
    }
  }
  while (lotabakt >= 0 && lotab_fh[lotabakt] == -1) --lotabakt;
}

void bt_unlock_block(Call& cl, int32_t nr) {
  Slot& s = *cl.f;
  for (size_t i = 0; i < g_held.size(); ++i) {
    if (g_held[i].fh == s.fidx && g_held[i].block == nr) {
      win::unlock_range(s.fidx, block_offset(cl, nr), s.bsize);
      g_held[i] = g_held.back();
      g_held.pop_back();
      return;
    }
  }
}

int bt_lock_beside(Call& cl, int32_t nr, bool shared) {
  if (nr < 1) return bt_index_defect(cl);
  int r = lock_index(cl, nr, false, 0, shared);
  if (r == 0) return 0;
  if (r != -1) return fail_io(cl);
  /* Another program holds it. Everything this call holds goes, then the
  ** leaf is awaited (for a short time, holding nothing) and given back, so
  ** that the caller's new attempt finds it free as a rule. */
  bt_unlock_index(cl);
  if (lock_index(cl, nr, true, kBesideWaitMs, shared) == 0) bt_unlock_block(cl, nr);
  return 1;
}

namespace {

/* ------------------------------------------------------------------ free lists */

/* In shared mode a list block's lock is given back as soon as the list is
** changed (the caller holds block 1, which serialises the lists). The lists
** come last in the lock order: a list block kept while the change goes on
** into a tree would close a circle with a program that holds a tree block
** and waits for block 1, which waits in turn for the list block. */
void release_list_block(Call& cl, int32_t nr) {
  if (cl.f->share == 1) bt_unlock_block(cl, nr);
}

/* Takes the newest entry off a free list (type 'L' blocks, 'D' record
** numbers) whose head block is *head: the head's last entry, which must lie
** within lowest..highest (else the index is damaged). A head that this
** empties leaves the list: its successor becomes the head (with no previous
** link) and the emptied block itself is released as a free block. 0 with
** the entry in *entry, or -1. */
int pop_list(Call& cl, int32_t* head, char type, int32_t lowest, int32_t highest, int32_t* entry) {
  char list[kMaxBlock], next_list[kMaxBlock];
  Slot& s = *cl.f;
  const int32_t h = *head;
  if (read_list_block(cl, h, list, type) != 0) return -1;
  int n = get16(list + 1);
  if (n < 1) return bt_index_defect(cl);
  int32_t e = get32(list + 4 * n + 7);
  if (e < lowest || e > highest) return bt_index_defect(cl);
  /* The head that this empties is freed; when no list of free blocks is
  ** left to take it, a new one needs a block at the end: that must be in
  ** the file before anything changes. */
  if (n == 1 && h != s.next_block - 1 && (type == 'L' ? get32(list + 3) == 0 : s.free_blk == 0) &&
      bt_room_for(cl, s.next_block) != 0)
    return -1;
  put16(list + 1, n - 1);
  blank_from(list, 4 * n + 7, s.bsize);
  if (n == 1) {
    int32_t nx = get32(list + 3);
    *head = nx;
    if (nx != 0) {
      if (read_list_block(cl, nx, next_list, type) != 0) return -1;
      put32(next_list + 7, 0);
      if (bt_write_block(cl, nx, next_list) != 0) return -1;
      release_list_block(cl, nx);
    }
    if (bt_free_block(cl, h) != 0) return -1;
  } else if (bt_write_block(cl, h, list) != 0) {
    return -1;
  }
  release_list_block(cl, h);
  *entry = e;
  return 0;
}

}  // namespace

/* ------------------------------------------------------------------ lock order of changes */

int bt_lock_descending(Call& cl, int32_t nr, bool shared, bool holds_nothing) {
  Slot& s = *cl.f;
  if (s.share != 1) return 0;
  if (holds_nothing) return lock_waiting(cl, nr, shared);
  int r = lock_index(cl, nr, false, 0, shared);
  if (r == 0) return 0;
  if (r != -1) return fail_io(cl);
  bt_unlock_index(cl);
  if (lock_waiting(cl, nr, shared) != 0) return -1;
  bt_unlock_block(cl, nr);
  return kRestart;
}

int bt_lock_leaf(Call& cl, int32_t nr) {
  Slot& s = *cl.f;
  if (s.share != 1) return 0;
  if (nr < 2) return bt_index_defect(cl);
  if (bt_block_held(cl, nr)) return 0;
  int32_t highest = 0;
  for (const HeldBlock& h : g_held) {
    if (h.fh == s.fidx && h.block > highest && !on_inner_path(cl, h.block)) highest = h.block;
  }
  if (nr > highest) return lock_waiting(cl, nr);
  int r = bt_lock_beside(cl, nr, false);
  return r == 1 ? kRestart : r;
}

void bt_release_leaf_level(Call& cl) {
  Slot& s = *cl.f;
  if (s.share != 1 || s.fidx < 0) return;
  size_t w = 0;
  for (size_t i = 0; i < g_held.size(); ++i) {
    const HeldBlock h = g_held[i];
    if (h.fh == s.fidx && !on_inner_path(cl, h.block)) {
      win::unlock_range(s.fidx, block_offset(cl, h.block), s.bsize);
      continue;
    }
    g_held[w++] = h;
  }
  g_held.resize(w);
}

/* ------------------------------------------------------------------ block allocation */

bool bt_no_room() { return win::no_room(win::last_error()); }

int bt_room_for(Call& cl, int32_t nr) {
  Slot& s = *cl.f;
  const int64_t need = static_cast<int64_t>(nr) * s.bsize;
  if (s.share != 1 && need <= s.idx_room) return 0;
  const int64_t have = win::file_size(s.fidx);
  if (have < 0) return fail_io(cl);
  if (have >= need) {
    if (s.share != 1) s.idx_room = have;
    return 0;
  }
  /* room for a sixteenth more (at least 16 blocks), so that the file grows
  ** seldom; on a disk that has not that much left, what is needed */
  const int64_t ahead = std::max<int64_t>(16, s.next_block / 16) * s.bsize;
  if (win::reserve_file_space(s.fidx, need + ahead) == 0) {
    if (s.share != 1) s.idx_room = need + ahead;
  } else if (win::reserve_file_space(s.fidx, need) == 0) {
    if (s.share != 1) s.idx_room = need;
  } else {
    return fail_io(cl);
  }
  return 0;
}

int bt_new_block(Call& cl, int reread) {
  Slot& s = *cl.f;
  bool sh = s.share == 1;
  if (sh && reread && bt_get_header_block(cl) != 0) return -1;
  if (s.free_blk != 0) {
    int32_t highest = sh ? INT32_MAX : s.next_block - 1;
    if (pop_list(cl, &s.free_blk, 'L', s.nkeys + 3, highest, &cl.newblock) != 0) return -1;
  } else {
    if (s.next_block >= INT32_MAX - 1) return bt_index_defect(cl);
    /* The block is in the file before it is handed out, and the one after
    ** it too: the list that a block freed later starts while no list holds
    ** free blocks takes that one (bt_free_block), so that freeing never
    ** needs the file to grow. A full disk refuses the allocation here,
    ** before the change that asked for it has written anything. */
    if (bt_room_for(cl, s.next_block + 1) != 0) return -1;
    cl.newblock = s.next_block++;
  }
  if (sh && reread && bt_put_header_block(cl) != 0) return -1;
  return 0;
}

int bt_free_block(Call& cl, int32_t f) {
  Slot& s = *cl.f;
  bool sh = s.share == 1;
  char fb[kMaxBlock];
  char hb[kMaxBlock];
  if (sh) bt_unlock_block(cl, f);
  std::memset(fb, ' ', sizeof fb);
  if (f == s.next_block - 1) {
    s.next_block = f;
    return 0;
  }
  if (s.free_blk == 0) {
    if (s.next_block >= INT32_MAX) return bt_index_defect(cl);
    /* the list's first block: in the file as a rule (bt_new_block) */
    if (bt_room_for(cl, s.next_block) != 0) return -1;
    int32_t nb = s.next_block++;
    fb[0] = 'L';
    put16(fb + 1, 1);
    put32(fb + 3, 0);
    put32(fb + 7, 0);
    put32(fb + 11, f);
    if (bt_write_block(cl, nb, fb) != 0) return -1;
    s.free_blk = nb;
    release_list_block(cl, nb);
    return 0;
  }
  int32_t h = s.free_blk;
  if (read_list_block(cl, h, hb, 'L') != 0) return -1;
  int n = get16(hb + 1);
  if (4 * (n + 1) + 11 < s.bsize) {
    put32(hb + 11 + 4 * n, f);
    put16(hb + 1, n + 1);
    if (bt_write_block(cl, h, hb) != 0) return -1;
    release_list_block(cl, h);
    return 0;
  }
  int32_t moved = get32(hb + 7 + 4 * n);
  put16(hb + 1, n - 1);
  blank_from(hb, 7 + 4 * n, s.bsize);
  put32(hb + 7, f);
  if (bt_write_block(cl, h, hb) != 0) return -1;
  fb[0] = 'L';
  put16(fb + 1, 1);
  put32(fb + 3, h);
  put32(fb + 7, 0);
  put32(fb + 11, moved);
  if (bt_write_block(cl, f, fb) != 0) return -1;
  s.free_blk = f;
  release_list_block(cl, h);
  release_list_block(cl, f);
  return 0;
}

/* ------------------------------------------------------------------ record numbers */

int bt_new_record_no(Call& cl, int32_t* recno) {
  Slot& s = *cl.f;
  bool sh = s.share == 1;
  if (sh && bt_get_header_block(cl) != 0) return -1;
  if (bt_count_add(cl, 1) != 0) return -1;
  if (s.free_rec != 0) {
    if (pop_list(cl, &s.free_rec, 'D', 2 - s.dbase, INT32_MAX, recno) != 0) return -1;
  } else {
    if (s.highest >= INT32_MAX) return bt_index_defect(cl);
    *recno = ++s.highest;
  }
  if (sh && bt_put_header_block(cl) != 0) return -1;
  return 0;
}

int bt_give_back_record_no(Call& cl, int32_t recno, bool to_list) {
  const bool sh = cl.f->share == 1;
  if (sh && bt_get_header_block(cl) != 0) return -1;
  /* A number that finds no room on the list (a full disk: the list would
  ** need a new block) is not handed out again until a reorganisation; the
  ** record leaves the count all the same. The list is then unchanged. */
  if (to_list && bt_free_record_no(cl, recno) != 0 && !bt_no_room()) return -1;
  if (bt_count_add(cl, -1) != 0) return -1;
  if (sh && bt_put_header_block(cl) != 0) return -1;
  return 0;
}

int bt_count_add(Call& cl, int delta) {
  Slot& s = *cl.f;
  int64_t c = static_cast<int64_t>(s.count) + delta;
  if (c < 0 || c > INT32_MAX) {
    bt_index_defect(cl);
    bt_mark_defective(cl); /* the repair counts the records anew */
    return -1;
  }
  s.count = static_cast<int32_t>(c);
  return 0;
}

/* Puts a deleted record's number on the free record list. */
int bt_free_record_no(Call& cl, int32_t recno) {
  Slot& s = *cl.f;
  char nb[kMaxBlock];
  if (recno == s.highest) {
    --s.highest;
    return 0;
  }
  std::memset(nb, ' ', sizeof nb);
  nb[0] = 'D';
  put16(nb + 1, 1);
  put32(nb + 3, 0);
  put32(nb + 7, 0);
  put32(nb + 11, recno);
  if (s.free_rec == 0) {
    if (bt_new_block(cl, 0) != 0) return -1;
    if (bt_write_block(cl, cl.newblock, nb) != 0) return -1;
    s.free_rec = cl.newblock;
    release_list_block(cl, cl.newblock);
    return 0;
  }
  char hb[kMaxBlock];
  int32_t h = s.free_rec;
  if (read_list_block(cl, h, hb, 'D') != 0) return -1;
  int n = get16(hb + 1);
  if (4 * n + 15 < s.bsize) {
    put32(hb + 11 + 4 * n, recno);
    put16(hb + 1, n + 1);
    if (bt_write_block(cl, h, hb) != 0) return -1;
    release_list_block(cl, h);
    return 0;
  }
  if (bt_new_block(cl, 0) != 0) return -1;
  put32(hb + 7, cl.newblock);
  if (bt_write_block(cl, h, hb) != 0) return -1;
  release_list_block(cl, h);
  put32(nb + 3, h);
  if (bt_write_block(cl, cl.newblock, nb) != 0) return -1;
  s.free_rec = cl.newblock;
  release_list_block(cl, cl.newblock);
  return 0;
}

/* ------------------------------------------------------------------ cache management */

int64_t bt_cache_memory_bytes = -1;

namespace {

/* The bytes the cache may take beyond the program's own setting: a
** sixteenth of the machine's memory, at least 32 MB and at most 1 GB. */
int64_t memory_share() {
  if (bt_cache_memory_bytes >= 0) return bt_cache_memory_bytes;
  int64_t m = static_cast<int64_t>(win::physical_memory_bytes()) / 16;
  return std::clamp<int64_t>(m, int64_t{32} << 20, int64_t{1} << 30);
}

}  // namespace

int bt_cache_init(int nblocks, bool exact) {
  if (nblocks < 0) nblocks = 0;
  if (nblocks > 200) nblocks = 200;
  int64_t by_memory = exact ? 0 : memory_share() / kMaxBlock;
  g_requested = nblocks;
  g_capacity = static_cast<int>(std::max<int64_t>(nblocks, by_memory));
  g_cache.clear();
  g_unused[0].clear();
  g_unused[1].clear();
  g_chunks.clear();
  g_hints.clear();
  for (Where& w : g_where) w.pages.clear();
  g_clock = 0;
  g_used.clear();
  g_head[0] = g_head[1] = g_tail[0] = g_tail[1] = -1;
  g_freed.clear();
  return 0;
}

int bt_cache_size() { return g_requested; }

bool bt_cache_holds(int n, int32_t block) { return find_slot(n, block) >= 0; }

/* Writes back the dirty blocks of file n (every file for n < 0); with drop
** they leave the cache. 0, or -1 with the error number (win::last_error)
** after the first failure. */
namespace {

/* Writes the changed blocks of file n (all files: n < 0) in the order of
** their places in the files, each run of neighbouring blocks of one file
** with one write (up to kRunBytes). 0, or -1 when a write failed (its
** blocks stay marked changed). */
constexpr size_t kRunBytes = size_t{256} << 10;

int write_dirty_runs(int n) {
  std::vector<int> dirty;
  for (int i = 0; i < static_cast<int>(g_cache.size()); ++i) {
    const CacheSlot& c = g_cache[i];
    if (c.block != 0 && c.dirty && (n < 0 || c.file == n)) dirty.push_back(i);
  }
  if (dirty.empty()) return 0;
  std::sort(dirty.begin(), dirty.end(), [](int a, int b) {
    return key_of(g_cache[a].file, g_cache[a].block) < key_of(g_cache[b].file, g_cache[b].block);
  });
  std::string run;
  int rc = 0;
  for (size_t from = 0; from < dirty.size();) {
    const CacheSlot& first = g_cache[dirty[from]];
    const Slot& f = bt_file[first.file];
    const size_t B = static_cast<size_t>(f.bsize);
    size_t to = from + 1;
    while (to < dirty.size() && g_cache[dirty[to]].file == first.file &&
           g_cache[dirty[to]].block == first.block + static_cast<int32_t>(to - from) && (to - from + 1) * B <= kRunBytes)
      ++to;
    int r;
    if (to - from == 1) {
      r = write_slot(first);
    } else {
      run.resize((to - from) * B);
      for (size_t j = from; j < to; ++j) std::memcpy(&run[(j - from) * B], slot_buf(dirty[j]), B);
      r = __blockschr(f.fidx, 0, static_cast<long long>(first.block - 1) * f.bsize, static_cast<int>(run.size()),
                      run.data());
    }
    if (r != 0) {
      rc = -1;
    } else {
      for (size_t j = from; j < to; ++j) g_cache[dirty[j]].dirty = 0;
    }
    from = to;
  }
  return rc;
}

}  // namespace

int bt_cache_flush_file(int n, int drop) {
  int rc = write_dirty_runs(n);
  for (int l = 0; l < 2; ++l) {
    for (int i = g_head[l]; i >= 0;) {
      int next = g_cache[i].next;
      CacheSlot& c = g_cache[i];
      if (n < 0 || c.file == n) {
        if (drop) {
          list_unlink(i);
          where_remove(i);
          c.file = 0;
          c.block = 0;
          c.dirty = 0;
          g_freed.push_back(i);
        }
      }
      i = next;
    }
  }
  return rc;
}

int bt_cache_resize(Call& cl, int nblocks, bool exact) {
  for (CacheSlot& c : g_cache) {
    if (c.block == 0 || !c.dirty) continue;
    if (write_slot(c) != 0) return fail_io(cl);
    c.dirty = 0;
  }
  return bt_cache_init(nblocks, exact);
}

}  // namespace zt
