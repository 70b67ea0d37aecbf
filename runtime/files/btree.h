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
** The engine is procedural and not re-entrant: one slot per file number
** (bt_file[n]) and one set of working buffers, all used by the call that is
** running (bt_n, bt_op, bt_f). Every routine reports a failure by setting the
** result pair (bt_result) and returning -1; 0 is success.
**
** Index blocks are read and written through bt_read_block/bt_write_block:
** outside shared mode they pass the write-back block cache; in shared mode
** every block is read and written under its own byte-range lock, held until
** the engine call ends (or the descent releases it early).
*/
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "zolm.h"

extern "C" int __sleep_pump(int ms, int flag);
extern "C" int __abbruch_taste(void);

namespace zt {

constexpr int kFiles = 251;        /* file numbers 0..250 */
constexpr int kMaxKeys = 21;
constexpr int kMaxKeyLen = 100;    /* declared key length */
constexpr int kBuf = 2304;         /* a block plus room for one overflowing entry */
constexpr int kMaxBlock = 1024;
constexpr int kMaxDepth = 32;      /* deeper trees mean a damaged index */
constexpr int kMaxRecLen = 32765;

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
  int structure_changed = 0;
};

extern Slot bt_file[kFiles];
extern Slot* bt_f;        /* slot of the running call */
extern int bt_n;          /* its file number */
extern int bt_op;         /* its operation letter */
extern int bt_initialised;
extern int* bt_res1;
extern int* bt_res2;

/* Key of the running tree operation. */
extern int bt_k, bt_S, bt_E;

/* Working buffers. */
extern char bt_blk[kBuf];      /* current block */
extern int32_t bt_blk_nr;
extern char bt_save1[kBuf], bt_save2[kBuf], bt_tail[kBuf];
extern char bt_found[kMaxBlock]; /* copy of the last found leaf */
extern int32_t bt_found_block;
extern unsigned char bt_search[128];
extern int32_t bt_newblock;    /* result of the last allocation */

/* Descent path. */
extern int bt_depth;                 /* level of the leaf (0 = root) */
extern int32_t bt_path_blk[kMaxDepth];
extern int bt_path_pos[kMaxDepth];

/* Load mode (reorganisation). */
/* Tests: the nth index block write from now on fails with EIO (0: off). */
extern int bt_fail_writes_after;
extern int bt_load;            /* 1 while a file is loaded in key order */
extern int32_t bt_load_leaf;   /* -1 disabled, 0 none known */
extern unsigned char bt_load_key[128];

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

/* Sets the result pair; returns -1 so that failures read `return fail(...)`. */
int fail(int a, int b);
/* errno + 2000 / errno for a failed read or write. */
int fail_io();
inline void result(int a, int b) {
  *bt_res1 = a;
  *bt_res2 = b;
}

/* Entry capacities of the current key. */
inline int leaf_max() { return (bt_f->bsize - 11) / bt_E; }
inline int inner_max() { return (bt_f->bsize - 7) / bt_E; }
inline int list_max() { return (bt_f->bsize - 12) / 4; }
void bt_set_key(int k);

/* ----------------------------------------------------------------- names and formats */

std::string bt_lower_base(const std::string& name);
std::string bt_header_name(const Slot& s);
std::string bt_data_name(const Slot& s);
std::string bt_index_name(const Slot& s);

/* Parses a header text; 0, or -1 when it is outside the limits. */
struct HeaderInfo {
  int nkeys = 0;
  int klen[kMaxKeys + 1] = {};
  std::string kdef[kMaxKeys + 1];
  int bsize = 0, reclen = 0, dbase = 0, counter = 0, no_n = 0;
};
int bt_parse_header(const char* text, size_t size, HeaderInfo& h);
std::string bt_header_text(const Slot& s, int counter, bool trailing_empty_lines);

/* An empty leaf (the root of an empty tree): 'B', no entries, no
** neighbours, blanks after; kMaxBlock bytes. */
void bt_empty_leaf(char* block);
int __bt_create(int share, int nkeys, int pgm, int bsize, const char* name, const char* structure,
                const char* keyflags, int dbase);
int __bt_write_header();
int __bt_header_count(int delta);
int __bt_dbase_header(int fh, int reclen);
/* The end-of-file byte 0x1A that dBASE writers put after the last record:
** written at offset `ende` of data file fh when the file ends there or one
** byte later (at an older end byte), never over records. Readers go by the
** header's record count, so files with and without the byte read alike.
** 0, or not 0 with the result set (1904). */
int bt_dbase_ende(int fh, int64_t ende);
void bt_today(int& day, int& month, int& year2);

/* ----------------------------------------------------------------- blocks (btblock.cpp) */

int bt_read_block(int32_t nr, char* buf);        /* 0 or -1 (result set) */
/* Reads block nr for reading only and returns its bytes: outside shared mode
** (and in load mode) the block cache's own copy when the block is cached,
** which stays valid until the next block access; otherwise bt_blk, which
** receives the block. nullptr on failure (result set). */
const char* bt_block_ref(int32_t nr);
int bt_write_block(int32_t nr, const char* buf);
int __bt_get_block();
int __bt_put_block();
int __bt_get_header_block();
int __bt_put_header_block();
int __bt_new_block(int reread);
int __bt_free_block(int32_t f);
int __bt_new_record_no(int32_t* recno);
int bt_free_record_no(int32_t recno);
void __bt_unlock_index();
void bt_release_data_locks(long keep_record);
void bt_release_lock(int handle, long record, long base);
int bt_insert_at(int p, int n, int32_t recno);
void bt_unlock_block(int32_t nr);
/* Shared mode: block nr of the current index is locked by the running call. */
bool bt_block_held(int32_t nr);
int bt_lock_block_once(int32_t nr); /* 0, 1 taken by another program, -1 failure */
int __bt_retry_question();
void __bt_message(int kind, const char* text);
void __bt_wait_seconds(int n);
int bt_index_defect();
int bt_cache_init(int nblocks);
int bt_cache_resize(int nblocks);
int bt_cache_flush_file(int n, int drop);
int bt_cache_size();

/* ----------------------------------------------------------------- tree (bttree.cpp) */

int __bt_key_compare(const unsigned char* a, const unsigned char* b);
int __bt_descend(int* pos, int* count);
int __bt_tree_insert(int32_t recno);
int __bt_tree_delete(int32_t* recno);
int bt_set_position(int32_t leaf, const char* leafbuf, int i, int n);
int bt_relocate_position(int deleted);

/* ----------------------------------------------------------------- records (btrecord.cpp) */

int __bt_find(int k, int mode, const char* value, char* keyout, int* value_out);
int __bt_next(int k, char* keyout, int* value_out, int backwards);
int __bt_insert(const char* keys, const char* record, int b, int* value_out);
int __bt_rewrite(const char* oldkeys, const char* newkeys, const char* record, int b, int* value_out);
int __bt_delete(const char* keys, char* record, int b, int* value_out);
int __bt_read_record(int32_t recno, char* record);
int bt_mark_first_change();
void bt_mark_defective();
int bt_reopen_data();

/* ----------------------------------------------------------------- entry (btentry.cpp) */

int bt_open(int pgm, int reqmode, int nkeys, const char* name, const char* structure,
            const char* keyflags, int wperm, int kind);
int bt_close(int keep_definitions);
int bt_open_files();
int bt_share_class(int share);

/* Reorganisation (mode 1 after open found the file defective or changed, 2
** for the rebuild operation); 0 or -1 with the result pair set. */
int __bt_reorg(int mode, int old_reclen, const char* name, int pgm);
/* Sorts count sort records of srl bytes (key value, then the record number
** in the last 4 bytes) in key order, equal keys by record number. */
int __bt_sort_run(char* records, int srl, int count);
/* Merges the nruns sorted runs of file1 (runsize bytes each, the last one
** lastsize) three at a time until one run is left; the result ends in
** file1. keynr >= 0 shows the passes in the progress window. */
int __bt_merge(int keynr, const std::string& file1, const std::string& file2, int64_t nruns, size_t runsize,
               int srl, int64_t runlen, size_t lastsize);
int __bt_rename(const char* old_name, const char* new_name);
/* Bytes of one in-memory sort run of the reorganisation (tests lower it to
** make many runs). */
extern size_t bt_reorg_run_bytes;
/* At open: finishes the replacement of an interrupted reorganisation of the
** current file, or removes its temporary files (btreorg.cpp). */
void bt_reorg_leftovers();

/* Operation 'H': text search over all records (btsearch.cpp). */
int __bt_search_file(int separator, int* value, int mode, int all_terms, const char* outname, const char* text,
                     const char* range, int as_given, int count_only);

}  // namespace zt
