/*
** Zolmtree engine: state and routines shared by its source files.
**
** A Zolmtree file is three operating-system files sharing one base name: a
** text header (base + ".zol"), a data file of fixed-length records (base, or
** base + ".dbf" for dBASE, base + ".pgm" for program descriptions) and an
** index file (base + ".i1", or ".pgi") of fixed-size blocks holding one B+
** tree per key. The layouts are binding to the byte: other programs share
** these files.
**
** Two handles: a slot per file number (bt_file[n], struct Slot) is an open
** file with what outlives a call (handles, counters, the sequential
** position); a Call is one engine call in progress (its file, operation,
** result pair, the key of the running tree operation and the working
** buffers), made by the entry on its stack and handed to every routine as
** its first argument. Every routine reports a failure by setting the call's
** result pair (fail) and returning -1; 0 is success. What the engine shares
** between calls besides the slots: the block cache, the index block locks
** the process holds (btblock.cpp), the record buffers of WRITE, REWRITE
** and DELETE (btrecord.cpp) and the work of a reorganisation and of a
** search, which a call that a lock wait's message pump starts meanwhile
** must not begin while the call it interrupts is making one of these.
**
** Index blocks are read and written through bt_read_block/bt_write_block:
** outside shared mode they pass the write-back block cache; in shared mode
** every block is read and written under its own byte-range lock, held until
** the engine call ends (or the descent releases it early). Under that lock a
** descent searches the blocks of large index files where they lie in the
** file's map (the system's cache of the file, which shows every program's
** writes), guarded against a program that cuts the file short, and copies
** only the leaf it ends in.
**
** Records. In shared mode every WRITE, REWRITE and DELETE writes its record
** under the record's lock before it returns: other programs read it at once.
** Outside shared mode (single-user and exclusive, where no other program
** opens the file) the same holds while the buffered-write switch is 1 (the
** default): a record whose statement returned survives a crash of the
** program (the header's mark makes the next open rebuild the index from the
** data file), not one of the machine (nothing is synced). A WRITE with the
** switch at 0, which a program passes while it stores many records in a
** row, gathers its record of an own file with the ones before it
** (Slot::gathered, at most 256 kB); they are handed to the system in
** one write when the collection is full or a record out of its run is
** written, before any other call on the file (a read, a REWRITE, a DELETE,
** a WRITE with the switch at 1 again), at the close, and when the process
** ends through exit(). A program killed meanwhile loses the records gathered
** since the last of these: its file stays marked as not closed cleanly and
** the repair (the next open, or zolmtree-check --repair) rebuilds a sound
** index from the records that reached the data file.
**
** Room ahead. Outside shared mode a WRITE whose record lies beyond the end
** of an own data file first takes room ahead there (the disk's blocks
** taken, the bytes reading as NULs), so that it and the records after it
** are written inside the file, which the platform layer copies into its map
** of the file (the system's cache: there for every reader and a kill of the
** program at once, as after a write call) without a system call. Room that
** the disk or the file-size limit refuses is not taken: the record is then
** written by the write call, whose failure the WRITE reports as before.
** The close cuts the file back to its records before the header's clean
** mark (the rebuild closes the file first); a program killed meanwhile
** leaves NUL records at the end of its marked file, which the repair drops
** as deleted ones.
*/
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/firstuse.h"
#include "files/keydef.h"
#include "files/results.h"
#include "zolm.h"

extern "C" int __sleep_pump(int ms, int flag);
extern "C" int __abbruch_taste(void);

namespace zt {

using namespace zres;

constexpr int kFiles = 251;        /* file numbers 0..250 */
constexpr int kMaxKeys = 21;
constexpr int kMaxKeyLen = 100;    /* declared key length */
constexpr int kBuf = 2304;         /* a block plus room for one overflowing entry */
constexpr int kMaxBlock = 1024;
constexpr int kMaxDepth = 32;      /* deeper trees mean a damaged index */
constexpr int kMaxRecLen = 32765;
constexpr int kMinOwnRecLen = 11; /* record 1 of an own data file holds 11 bytes */

/* One place of the sequential position: leaf block and entry index. */
struct Place {
  int32_t block = 0;
  int index = 0;
};

struct Slot {
  std::string name;          /* path and base name as given; empty: not open */
  std::string base;          /* the same with the base name lower-cased */
  int files_open = 0;
  int fzol = -1, fdat = -1, fidx = -1;
  int bsize = 0, reclen = 0, dbase = 0, pgm = 0, nkeys = 0;
  int klen[kMaxKeys + 1] = {};    /* stored key length S per key */
  std::string kdef[kMaxKeys + 1]; /* key definition text per key */
  char kflags[kMaxKeys + 1] = {};
  int flags_set = 0;
  int counter = 0, no_n = 0;
  int share = 0, wperm = 0;
  long doff = 0;
  /* index block 1 */
  int32_t next_block = 0, free_rec = 0, highest = 0, free_blk = 0, count = 0;
  int user_slot = -1;
  /* sequential position */
  int poskey = 0;            /* key number, 0 = none */
  int has_cur = 0;
  Place cur, next, prev;     /* next.block 0: beyond the end; prev.block 0: before the start */
  char* leafcopy = nullptr;  /* shared mode: the leaf of the current entry */
  int32_t leafcopy_block = 0;
  char* poskeycopy = nullptr; /* shared mode: the key of the current entry */
  int defect_marked = 0;     /* a change failed half-way: keep the file marked */
  int leaf_depth[kMaxKeys + 1] = {}; /* per key: depth of the leaves at the last descent */
  int structure_changed = 0;
  int foreign_dbf = 0;       /* the create took another program's .dbf: the open indexes it */
  int use_marks = 0;         /* marks this program holds through fdat (usemark.h): 1 use, 2 also single-user */
  /* records written with the buffered-write switch at 0 or while the
  ** files are unseen, not yet handed to the system; gathered_from the
  ** number of the first (bt_write_gathered) */
  std::string gathered;
  int32_t gathered_from = 0;
  /* outside shared mode: bytes the index file is known to reach (0: ask
  ** the system), since no other program changes its size */
  int64_t idx_room = 0;
  /* outside shared mode, an own data file: where its records end
  ** (dat_end) and the bytes it reaches with the room taken ahead of them
  ** (dat_room); both 0 while the engine has not looked (bt_give_back_room) */
  int64_t dat_end = 0, dat_room = 0;
};

/* The slots of file numbers 0..kFiles-1, each made at its first use
** (firstuse.h): bt_file[n] makes slot n; bt_file.used(n) is nullptr for a
** file number never used. A slot is the handle of an open file. */
using SlotTable = zfile::FirstUseTable<Slot, kFiles>;
extern SlotTable bt_file;

/* The work of one change of a tree (bttree.cpp): the blocks beside its
** path, the leaves it wrote around the changed key (where the position is
** found again without a new descent), the blocks a split took before it
** wrote anything and those a delete gives up. */
struct TreeWork {
  int res_n = 0;
  int spares = 0, spare_used = 0;
  int given_ups = 0;
  int32_t res_blk[2];
  int32_t spare[kMaxDepth + 2];
  int32_t given_up[2 * kMaxDepth + 2];
  unsigned char separator[128];
  char res_buf[2][kMaxBlock];
  char parent[kBuf], neighbour[kBuf], further[kBuf], combined[kBuf], shrink[kBuf];
};

/* The handle of one engine call in progress, as a transaction handle is to
** a database: the file it works on (its slot f and number n), the
** operation letter, where its result pair goes, the key of the running
** tree operation and the working buffers. Every routine that works for a
** call takes it as its first argument; what outlives the call lies in the
** slot. The entries (zolmtree, bt_call, bt_append_records,
** bt_all_records) make one on their stack for each call, so a call that a
** lock wait's message pump starts meanwhile (a macro stepping through
** another file) has buffers of its own. The buffers are not cleared when
** a call begins: each routine fills what it reads.
**
** Results: a routine reports a failure by setting the result pair
** (fail) and returning -1; 0 is success. */
struct Call {
  /* A call of operation op on file number n (0..kFiles-1: f is its slot,
  ** made at its first use; another number leaves f null), its result pair
  ** going to res1/res2 (places of its own when they are null). */
  Call(int op_, int n_, int* res1_, int* res2_)
      : f(n_ >= 0 && n_ < kFiles ? &bt_file[n_] : nullptr),
        n(n_),
        op(op_),
        res1(res1_ ? res1_ : &own_res[0]),
        res2(res2_ ? res2_ : &own_res[1]) {}
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  /* The scalars and the small buffers that every call uses come first,
  ** so that a call touches few lines of its handle. */
  Slot* f;       /* the slot of the file of the call */
  int n;         /* its file number */
  int op;        /* its operation letter; changes of a rewrite set 'D' and 'I' for their steps */
  int* res1;     /* the result pair: class */
  int* res2;     /* and detail */
  int own_res[2] = {0, 0};
  /* key of the running tree operation: its number, the stored length S,
  ** the entry size E = S + 4 (bt_set_key), and how many entries a leaf and
  ** how many keys an inner block of the file hold (leaf_max, inner_max; 0
  ** until they are first needed) */
  int k = 1, S = 0, E = 4;
  int leaf_cap = 0, inner_cap = 0;
  /* The leaf that the last descent reached: its bytes where they are (the
  ** cache's copy outside shared mode, else blk), valid until the next
  ** block access; bt_own_leaf copies it to blk for a change. */
  const char* leaf = blk;
  int depth = 0;           /* descent path: the level of the leaf (0 = root) */
  int32_t found_block = 0; /* shared mode: the block of found (0: none) */
  int32_t newblock = 0;    /* the block of the last allocation */
  /* the last insert into a tree failed before it wrote anything, for want
  ** of room for the blocks it needed (a full disk): the tree is as it was */
  int refused = 0;
  unsigned char search[128]; /* the search key of a tree operation */
  /* descent path: per level the block and the child position taken */
  int32_t path_blk[kMaxDepth];
  int path_pos[kMaxDepth];
  TreeWork tree;
  char blk[kBuf]; /* the current block: a block plus room for one overflowing entry */
  char found[kMaxBlock]; /* shared mode: a copy of the leaf that a find or step ended in */
};

/* The arguments of one engine call after its operation letter and file
** number, by name: positions 3 to 11 of the entry zolmtree, which says
** what each operation takes. */
struct Args {
  int keyarg = 0;       /* key number (G, N, P, S), description flag (C, O), cache blocks (Z) */
  int* value = nullptr; /* the value in and out (the program's dat_wert) */
  int mode = 0;
  int b = 0;            /* buffered-write switch (D, I, R), block size (C) */
  char* text1 = nullptr;
  char* text2 = nullptr;
  char* record = nullptr;
  int c = 0;            /* write permission (C, O) */
  int d = 0;            /* file kind (C, O) */
};

/* One engine call on the handle cl, made for its operation and file
** number: the value cleared (but for C, O and H) and the result pair (but
** for U), the file made ready, the operation run; in shared mode no index
** lock outlives it. Returns what zolmtree returns: 1 when the operation
** was dispatched, 0 when it ended early. The C entry zolmtree and the
** database server's session (srvdienst.cpp) call it, each with a handle
** of its own. */
int bt_call(Call& cl, const Args& a);

/* Set by a program whose single-user files nobody sees until it has synced
** them itself (a load into a folder of its own, moved into place when every
** file is on the disk): their headers are written in place without a sync
** (the marks of a change and of a clean close cost no syncs), and the
** records that WRITEs append to the data file are gathered and handed to
** the system in large writes, before any other use of the file and at its
** close. A program killed meanwhile leaves files that are unseen and whole
** or marked; what a crash of the machine leaves is the program's to throw
** away. 0 (the default): every header change is synced, every record
** written when its WRITE returns. */
extern int bt_unseen_files;

/* Tests: the nth index block write from now on fails with ERR_IO (0: off). */
extern int bt_fail_writes_after;
/* Whether the index block write being made fails by that count (error ERR_IO). */
bool bt_write_fails();

/* ----------------------------------------------------------------- small helpers */

inline int32_t get32(const void* p) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}
inline void put32(void* p, int32_t v) {
  unsigned char* b = static_cast<unsigned char*>(p);
  uint32_t u = static_cast<uint32_t>(v);
  b[0] = static_cast<unsigned char>(u);
  b[1] = static_cast<unsigned char>(u >> 8);
  b[2] = static_cast<unsigned char>(u >> 16);
  b[3] = static_cast<unsigned char>(u >> 24);
}
inline int get16(const void* p) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  return b[0] | b[1] << 8;
}
inline void put16(void* p, int v) {
  unsigned char* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}
inline void blank_from(char* buf, int from, int size) {
  if (from < size) std::memset(buf + from, ' ', static_cast<size_t>(size - from));
}

/* Sets the result pair of call cl; returns -1 so that failures read
** `return fail(cl, ...)`. */
inline int fail(Call& cl, int a, int b) {
  *cl.res1 = a;
  *cl.res2 = b;
  return -1;
}
inline void result(Call& cl, int a, int b) {
  *cl.res1 = a;
  *cl.res2 = b;
}
/* 2000 + the error number / the error number (win::last_error) for a
** failed read or write. */
int fail_io(Call& cl);
/* The start of call cl when it works through a run of its file's records
** at once (bt_append_records, bt_all_records): the engine is set up on
** its first call. False, with the result set, when the call's file number
** is none of 1..250. */
bool bt_begin_run(Call& cl);

/* Entry capacities of the current key, worked out at their first use
** after bt_set_key. */
inline int leaf_max(Call& cl) { return cl.leaf_cap ? cl.leaf_cap : (cl.leaf_cap = (cl.f->bsize - 11) / cl.E); }
inline int inner_max(Call& cl) { return cl.inner_cap ? cl.inner_cap : (cl.inner_cap = (cl.f->bsize - 7) / cl.E); }
inline int list_max(const Call& cl) { return (cl.f->bsize - 12) / 4; }
/* Makes key k the key of the running tree operation (cl.k, cl.S, cl.E). */
void bt_set_key(Call& cl, int k);

/* ----------------------------------------------------------------- names and formats */

std::string bt_lower_base(const std::string& name);
std::string bt_header_name(const Slot& s);
std::string bt_data_name(const Slot& s);
std::string bt_index_name(const Slot& s);

/* Parses a header text; 0, or -1 when it is outside the limits of the
** format (line length, counts, lengths, every key part). */
struct HeaderInfo {
  int nkeys = 0;
  int klen[kMaxKeys + 1] = {};
  std::string kdef[kMaxKeys + 1];
  int bsize = 0, reclen = 0, dbase = 0, counter = 0, no_n = 0;
};
int bt_parse_header(const char* text, size_t size, HeaderInfo& h);
/* 0 when a key definition of a structure text or header obeys the rules
** (keydef.h) for records of reclen bytes, else -1. */
int bt_check_structure(const std::string& piece, int reclen);
std::string bt_header_text(const Slot& s, int counter, bool trailing_empty_lines);

/* An empty leaf (the root of an empty tree): 'B', no entries, no
** neighbours, blanks after; kMaxBlock bytes. */
void bt_empty_leaf(char* block);
/* Creates a file closed (operation 'C'). For a dBASE file whose .dbf is
** there already, written by another program, without header and index: the
** .dbf is taken as it is (its fields and record length must be the
** program's, else 1071/918), the header and an empty index are made, and
** Slot::foreign_dbf tells the open that follows to index its records. */
int bt_create(Call& cl, int share, int nkeys, int pgm, int bsize, const char* name, const char* structure,
                const char* keyflags, int dbase);
/* Whether the create follows an open that failed with this result pair:
** nothing of the file is there (1071/904), or, for a dBASE file (kind 1),
** its .dbf is there without its header file (1071/915). */
inline bool bt_create_follows(int res1, int res2, int kind) {
  return res1 == kOpen && (res2 == kNoFile || (res2 == kHeaderMissing && kind == 1));
}
int bt_write_header(Call& cl);
int bt_header_count(Call& cl, int delta);
int bt_dbase_header(Call& cl, int fh, int reclen);
/* Compares the field descriptors of the .dbf at path with the program's
** dBASE field table (dbtyp, dblaenge, dbnks): type letters and lengths
** (for 'N' also the decimals); with reclen above 0 also the record length
** of its header. 0, or -1 with 1071/918 on a difference, 1903/errno when
** it cannot be read. */
int bt_check_dbase_fields(Call& cl, const std::string& path, int reclen = 0);
/* The end-of-file byte 0x1A that dBASE writers put after the last record:
** written at offset `ende` of data file fh when the file ends there or one
** byte later (at an older end byte), never over records. Readers go by the
** header's record count, so files with and without the byte read alike.
** 0, or not 0 with the result set (kDbaseWrite). */
int bt_dbase_ende(Call& cl, int fh, int64_t ende);
/* Today's date for a dBASE header: day, month and the year counted from
** 1900 (126 for 2026). */
void bt_today(int& day, int& month, int& year);
/* Stamps a dBASE header (its first 8 bytes at h) with today's date and the
** record count, as every change of the file's size does. */
void bt_dbase_stamp(char* h, int32_t count);
/* The highest record number that record 1 of an own data file holds (its
** first 11 bytes, decimal digits); larger than 2^31-1 counts as 2^31-1. */
int32_t bt_record_one_number(const char* first11);
/* The 11 bytes of record 1 that hold the highest record number: its digits,
** a NUL, blanks (r1 has room for 12). */
void bt_record_one_text(char* r1, int32_t highest);

/* ----------------------------------------------------------------- blocks (btblock.cpp) */

/* 0 or -1 (result set). Shared mode: a block the call does not hold yet is
** locked exclusively, or with shared for reading only (read lock). */
int bt_read_block(Call& cl, int32_t nr, char* buf, bool shared = false);
/* Reads block nr for reading only and returns its bytes: outside shared mode
** the block cache's own copy when the block is cached,
** which stays valid until the next block access; otherwise cl.blk, which
** receives the block. nullptr on failure (result set). */
const char* bt_block_ref(Call& cl, int32_t nr);
/* Outside shared mode, for a caller that reads the same block over and
** over (a scan's steps through one leaf): bt_block_ref, but the cache slot
** *slot, which held block nr at an earlier call, is taken without a lookup
** when it holds that block of the current file still. *slot receives the
** slot of the block (-1 when it is not cached). */
const char* bt_block_ref_again(Call& cl, int32_t nr, int* slot);
/* Outside shared mode, the descent's bt_block_ref of block nr, the child
** at position pos (1-based) of the inner block that the descent found in
** cache slot *slot (-1: none): taken from the slot where that child was
** found before when the slot holds it still, else looked up (and noted
** for the next descent). *slot receives the slot of block nr (-1: not
** cached). */
const char* bt_child_ref(Call& cl, int32_t nr, int* slot, int pos);
/* A hint that the noted slots of the children of the inner block in cache
** slot slot will soon be read (see bt_child_ref). */
void bt_prefetch_hints(int slot, int children);
/* Outside shared mode: the cache's own copy of block nr when it is cached,
** else nullptr; reads nothing and leaves the order of the cache alone. For
** hints only (a scan asking ahead for the records of the next leaf): valid
** until the next block access. */
const char* bt_cached_block(Call& cl, int32_t nr);
/* Shared mode: the bytes of block nr, which the call holds locked, where
** they lie in the index file's map, or nullptr (outside shared mode, or a
** block the map does not cover: read it with bt_read_block). Read them
** only inside win::read_guarded (see platform/kernel.h); they stay valid
** until the next block access. */
const char* bt_block_view(Call& cl, int32_t nr);
int bt_write_block(Call& cl, int32_t nr, const char* buf);
/* Outside shared mode: the cache's own copy of block nr, marked changed,
** for a change made in place (it reaches the file like any cached block);
** nullptr when the cache cannot hold it (the caller writes the block). */
char* bt_block_for_change(Call& cl, int32_t nr);
/* A hint that block nr will soon be read: its bytes (in the cache, or in the
** map of the index file) are asked for ahead. Reads and locks nothing. The
** cache finds a block through two lines of memory that are read one after
** the other (its entry in the file's table of blocks, then the block's
** slot): a caller with time to spare asks in stages, 0 (the table's line),
** 1 (the slot) and 2 (the bytes),
** with other work between them, so that no stage waits for memory. */
void bt_prefetch_block(Call& cl, int32_t nr, int stage = 2);
/* Whether the failure just reported (win::last_error) is one of room: a full disk,
** the file-size limit, the disk quota. */
bool bt_no_room();
/* Makes the index file reach over block nr, its room taken on the disk
** (win::reserve_file_space; the blocks past the end read as zeros until
** they are written). 0, or -1 with the result set: a full disk refuses
** here, before a change links the block in. */
int bt_room_for(Call& cl, int32_t nr);
int bt_get_header_block(Call& cl);
int bt_put_header_block(Call& cl);
int bt_new_block(Call& cl, int reread);
int bt_free_block(Call& cl, int32_t f);
/* Allocates the record number of a new record and counts the record (one
** change of block 1, in shared mode under its lock). */
int bt_new_record_no(Call& cl, int32_t* recno);
int bt_free_record_no(Call& cl, int32_t recno);
/* A record leaves the count; to_list: its number goes onto the free record
** list (own files). One change of block 1, like the allocation. */
int bt_give_back_record_no(Call& cl, int32_t recno, bool to_list);
/* Changes the record count of block 1 by delta; a count that would leave
** 0..2^31-1 shows that block 1 is damaged: the defect message, the file
** marked for repair, -1. */
int bt_count_add(Call& cl, int delta);
void bt_unlock_index(Call& cl);
void bt_release_data_locks(Call& cl, long keep_record);
void bt_release_lock(int handle, long record, long base);
void bt_unlock_block(Call& cl, int32_t nr);
/* Shared mode: block nr of the current index is locked by the running call. */
bool bt_block_held(Call& cl, int32_t nr);
/* Shared mode: the running call holds a lock on the current index file. */
bool bt_holds_index(Call& cl);
/* Shared mode: takes the lock of index block nr, a leaf beside the one the
** call holds, without waiting (taking it out of the lock order),
** exclusively or (shared) for reading. 0 taken;
** 1 another program holds it: the call's index locks have been released and
** the leaf awaited, so the caller starts its step again; -1 failure. */
int bt_lock_beside(Call& cl, int32_t nr, bool shared);
/* Waits for a lock on a range that other programs hold only for the length
** of one engine call (index blocks, record 1), blocked in the lock call:
** granted the moment the holder gives it up. The wait ends after max_ms, or
** (max_ms 0) the lock wait time, or, without one, when the user presses the
** abort key; after 50 ms the window messages are dispatched every 10 ms.
** 0 granted, -2 the time passed (error ERR_AGAIN), -3 failure (the error
** number tells why). */
int bt_wait_range(int fd, int64_t offset, int64_t length, bool exclusive, int max_ms = 0);

/* Lock order of the changes in shared mode (see bttree.cpp): a leaf beside
** the one the descent reached, which a spread, split or merge reads or
** relinks, is locked through bt_lock_leaf before the change writes anything:
** 0 locked; kRestart another program holds it and it could not be awaited
** without risking a wait in a circle: the call's index locks are released
** and the caller starts its change of this key again from the descent; -1
** failure. Before a change goes on to the inner blocks above, it gives back
** the leaves it holds (bt_release_leaf_level), keeping the inner path. */
constexpr int kRestart = 1;
int bt_lock_leaf(Call& cl, int32_t nr);
/* The descent's lock of block nr (shared: for reading only) below the
** blocks it holds: taken at once, or, when another program holds it,
** everything is given back and the block awaited holding nothing (as any
** block: the lock wait time, then the retry question), then given back
** too: kRestart, the descent starts again at the root. So no program waits
** for a block while holding another. When the call holds nothing
** (holds_nothing, the root) the block is simply awaited. A block held for
** reading where an exclusive lock is asked for is changed to one in the
** same way. 0, kRestart or -1. */
int bt_lock_descending(Call& cl, int32_t nr, bool shared, bool holds_nothing);
void bt_release_leaf_level(Call& cl);
int bt_retry_question(Call& cl);
void bt_message(int kind, const char* text);
/* What a program whose damaged files a tool of its own repairs adds to the
** engine's messages of a damaged file (its index is defective, its header
** unreadable): the repair of the file named name (the name the program
** gave), as a further sentence of the message (code page 850, beginning
** with a blank). The stand-in adds nothing: a generated program repairs
** its files itself (a reorganisation when it opens them). */
struct RepairHint {
  std::string (*satz)(const std::string& name);
};
extern RepairHint repair_hint;
RepairHint repair_hint_defaults();
void bt_wait_seconds(int n);
int bt_index_defect(Call& cl);
/* The block cache holds nblocks blocks (the program's BUFFERS value, 0..200)
** or, unless exact, the larger number that bt_cache_memory_bytes allows:
** the cache serves only files that no other program sees (single-user and
** exclusive opens), so it may keep their trees in memory. */
int bt_cache_init(int nblocks, bool exact = false);
int bt_cache_resize(Call& cl, int nblocks, bool exact = false);
/* Bytes the cache may hold beyond the program's value; -1 (the default): a
** sixteenth of the machine's memory, between 32 MB and 1 GB. Tests set 0 to
** see the cache of exactly the program's size. */
extern int64_t bt_cache_memory_bytes;
int bt_cache_flush_file(int n, int drop);
int bt_cache_size(); /* the program's value (BUFFERS) */
bool bt_cache_holds(int n, int32_t block);

/* ----------------------------------------------------------------- tree (bttree.cpp) */

/* Unsigned comparison of n bytes, eight at a time: -1, 0 or 1. */
inline int compare_bytes(const unsigned char* a, const unsigned char* b, int n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return *a < *b ? -1 : 1;
  }
  return 0;
}

/* Key order of the current key: the stored keys byte by byte; for keys 2
** to 21 equal values are ordered by the record number they end in. */
inline int bt_key_compare(const Call& cl, const unsigned char* a, const unsigned char* b) {
  if (cl.k == 1) return compare_bytes(a, b, cl.S);
  int c = compare_bytes(a, b, cl.S - 4);
  if (c != 0) return c;
  int32_t ra = get32(a + cl.S - 4), rb = get32(b + cl.S - 4);
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}
/* The position of the search key among the n keys of a tree block: the
** first key not below it (1-based), n + 1 when all are below. */
int bt_search_block(Call& cl, const char* blk, int n);
int bt_descend(Call& cl, int* pos, int* count);
/* Insert and delete of the search key in the tree of the current key,
** descent included (a change that must start again, kRestart, is repeated
** here). */
int bt_tree_insert(Call& cl, int32_t recno);
int bt_tree_delete(Call& cl, int32_t* recno);
/* The same after a descent that gave position p in a leaf of n entries: 0,
** kRestart (nothing changed, the index locks released; descend again) or
** -1. bt_delete_at fails with kNotFound/800+k-1 when the entry at p is not
** the search key. */
int bt_delete_at(Call& cl, int p, int n, int32_t* recno);
/* The record number of the entry at p when it equals the search key, else 0. */
int32_t bt_matching_entry(Call& cl, int p, int n);
/* The leaf of the last descent in cl.blk, copied there when it lies elsewhere. */
char* bt_own_leaf(Call& cl);
int bt_insert_at(Call& cl, int p, int n, int32_t recno);
/* Shared mode, before an insert into the leaf of the descent (n entries)
** whose other steps must not be repeated: locks the leaves that
** bt_insert_at would lock, so that it cannot need to start again. 0,
** kRestart or -1. */
int bt_prepare_insert(Call& cl, int n);
int bt_set_position(Call& cl, int32_t leaf, const char* leafbuf, int i, int n);
int bt_relocate_position(Call& cl, int deleted);

/* ----------------------------------------------------------------- records (btrecord.cpp) */

int bt_find(Call& cl, int k, int mode, const char* value, char* keyout, int* value_out);
int bt_next(Call& cl, int k, char* keyout, int* value_out, int backwards);
int bt_insert(Call& cl, const char* keys, const char* record, int b, int* value_out);
int bt_rewrite(Call& cl, const char* oldkeys, const char* newkeys, const char* record, int b, int* value_out);
int bt_delete(Call& cl, const char* keys, char* record, int b, int* value_out);
int bt_read_record(Call& cl, int32_t recno, char* record);
/* The record of a scan's step (NEXT, PREVIOUS): bt_read_record, outside
** shared mode read straight from the data file (no record or index lock
** is involved there). */
int bt_read_step_record(Call& cl, int32_t recno, char* record);
/* Hands the records that slot s gathered (switch 0, bt_unseen_files) to the system in
** one write; 0, or -1 (win::last_error), the records lost. Every use of the
** data file other than a WRITE, and its close, calls it first. */
int bt_write_gathered(Slot& s);
/* Outside shared mode a WRITE that appends to an own data file takes room
** ahead at its end, so that the records after it land inside the file
** (see btrecord.cpp); this gives the room back: the data file cut to its
** records. The close calls it before the clean mark. 0, or -1
** (win::last_error): the file keeps the room and its mark. */
int bt_give_back_room(Slot& s);
int bt_mark_first_change(Call& cl);
void bt_mark_defective(Call& cl);

/* ----------------------------------------------------------------- append path (btappend.cpp) */

/* While the files are unseen (bt_unseen_files), a file outside shared
** mode that held no record when its WRITEs began builds its trees from the
** bottom up as long as each WRITE's keys come after the last entry of
** every tree: full leaves written once, in runs of neighbouring blocks,
** the blocks above them when the run ends (before any other call on the
** file, a WRITE out of that order, and the close). See btappend.cpp for
** what holds while the run lasts. */
/* The run of each file number (nullptr: none), and whether the current
** file's run is under way. */
struct AppendRun;
extern AppendRun* bt_append_run[kFiles];
inline bool bt_append_pending(Call& cl) { return bt_append_run[cl.n] != nullptr; }
/* Whether a WRITE of the keys v (declared lengths) that gets record number
** recno may be appended: a run under way, or one that may begin. */
bool bt_append_fits(Call& cl, const std::string_view v[], int32_t recno);
/* Appends the entries of the keys v of record recno. 0 or -1 (result set). */
int bt_append_add(Call& cl, const std::string_view v[], int32_t recno);
/* Ends the current file's run: the trees whole, the sequential position at
** the last entry of the position key. 0, or -1 (result set). */
int bt_append_finish(Call& cl);
/* Forgets the current file's run (its file is closed). */
void bt_append_drop(Call& cl);
/* WRITEs of the count records at records (reclen bytes each) of open file
** n, one after the other, with the buffered-write switch b, each as the
** engine's WRITE takes it while it is appended (see above): keys holds the
** values of each record's nkeys keys, of lengths[0..nkeys-1] bytes, one
** after the other without separators. One call for a whole run of a load:
** the checks of a call are made once. It stops before the first record
** that the append path cannot take (the run cannot begin, a key does not
** come last, the files are seen; every record when the keys are not the
** file's or not of their declared lengths): the caller writes that one the
** usual way. Returns how many records were written; the result pair
** (*res1, *res2) tells whether the record after them failed (not 0/0: the
** failure its WRITE would have had, or the call's) or was left to the
** caller (0/0). */
int bt_append_records(int n, const char* records, const char* keys, int nkeys, const int* lengths, int count, int b,
                      int* res1, int* res2);

/* ----------------------------------------------------------------- entry (btentry.cpp) */

int bt_open(Call& cl, int pgm, int reqmode, int nkeys, const char* name, const char* structure,
            const char* keyflags, int wperm, int kind);
/* A file of the engine (header, data, index) at path is a regular file, or
** nothing is there: 0. Anything else fails with 1071 and the error number
** (win::ERR_NODEV for a pipe, a device or a socket, win::ERR_ISDIR for a
** folder), before anything opens it: a pipe in its place would make the
** open or the first read wait for ever, a device such as /dev/zero would
** be read as a file without end. -1 with the result set. */
int bt_regular_or_fail(Call& cl, const std::string& path);
int bt_close(Call& cl, int keep_definitions);
int bt_open_files(Call& cl);
int bt_share_class(int share);
/* Before the data file of the current file closes: its use marks pass to
** another file number of this program that has the same file open, or go
** with the handle (usemark.h). */
void bt_drop_use_marks(Call& cl);

/* A field of a dBASE record as the header of its data file describes it:
** its column (the deletion byte is column 1), width, decimals (-1 for a
** field that is not numeric) and type letter. */
struct DbField {
  int pos = 0, width = 0, dec = -1;
  char type = 'C';
};
/* The field of the 32-byte field descriptor d, at column pos. */
DbField bt_dbase_field(const char* d, int pos);
/* The value of the key with the parts def (declared length want) of record
** rec (L bytes), as a program builds it before the conversion of its key
** (__konv): the parts one after the other, blanks beyond the record; in a
** dBASE record (fields: its fields) a numeric field inside a part as its
** value is written, a date of zeros as blanks. out receives want bytes and
** a NUL. The reorganisation builds every key so, and the check of a file
** compares its entries with them. */
void bt_record_key(const zkeydef::KeyDef& def, int want, const char* rec, int L, const std::vector<DbField>* fields,
                   char* out);

/* Reorganisation (mode 1 after open found the file defective or changed, 2
** for the rebuild operation, 3 for the first open of a .dbf that another
** program wrote: its records are indexed where they are, and the data file
** stays as it is); 0 or -1 with the result pair set. */
int bt_reorg(Call& cl, int mode, int old_reclen, const char* name, int pgm);
/* Sorts count sort records of srl bytes (key value, then the record number
** in the last 4 bytes) in key order, equal keys by record number. 0, or -1
** (1014/911) without memory for its work (the records are then unsorted). */
int bt_sort_run(Call& cl, char* records, int srl, int count);
/* Merges the nruns sorted runs of file1 (runsize bytes each, the last one
** lastsize) fanin (three) at a time until one run is left; the result ends
** in file1, or, with a sink, the last pass hands its records to the sink
** one by one in order (a result other than 0 ends the merge with it). On
** equal keys the earlier run comes first. keynr >= 0 shows the passes in the
** progress window. 0 or -1 (result set; 1014/911 without memory for its
** buffers). */
int bt_merge(Call& cl, int keynr, const std::string& file1, const std::string& file2, int64_t nruns, size_t runsize,
             int srl, int64_t runlen, size_t lastsize, const std::function<int(const char*)>& sink = {},
             int fanin = 3);
int bt_rename(const char* old_name, const char* new_name);
/* Bytes of one in-memory sort run of the reorganisation (tests lower it to
** make many runs). */
extern size_t bt_reorg_run_bytes;
/* At open: finishes the replacement of an interrupted reorganisation of the
** current file, or removes its temporary files (btreorg.cpp). */
void bt_reorg_leftovers(Call& cl);

/* Operation 'H': text search over all records (btsearch.cpp). */
int bt_search_file(Call& cl, int separator, int* value, int mode, int all_terms, const char* outname, const char* text,
                     const char* range, int as_given, int count_only);

/* Every live record of open file n (an own file: a record of NUL bytes
** only is deleted), in record-number order, appended to *records (reclen
** bytes each): one engine call that reads a large chunk at a time, for a
** reader that takes a whole small file at once instead of stepping through
** it record by record. In shared mode each chunk is read under a shared
** lock of its whole byte range, taken without waiting, so that no record
** another program is writing is seen half-written; the records are those
** in the data file up to the highest record number of index block 1, read
** under its lock just before (a record whose number was just given out
** but not yet written reads as blanks). Returns 0; 1 when the records
** cannot be taken at once (another program holds a record of a chunk
** locked, this program holds record locks of the file, or it is a dBASE
** file): nothing was waited for, the caller reads the file another way;
** -1 on failure. The result pair in *res1, *res2. */
int bt_all_records(int n, std::string* records, int* res1, int* res2);

}  // namespace zt
