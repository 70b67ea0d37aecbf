/*
** The append path of the trees: WRITEs into a new file whose keys ascend.
**
** A load writes a new file in key order while nobody sees its files
** (bt_unseen_files). Inserted one by one, each entry would be searched
** from the root, put at the right edge of the last leaf, and every full
** leaf spread into its neighbour, so that each block is changed many
** times. Instead, while a file outside shared mode that held no record
** when the run began takes WRITEs whose key comes after the last entry in
** every tree, the engine builds its trees from the bottom up: the entries
** of a tree fill a leaf in memory, a full leaf is written once (gathered
** with the blocks before it into one write) and the next one begun, and
** the blocks above the leaves are built when the run ends. The run ends
** before any other call on the file, before a WRITE whose key does not
** come last in a tree or that the conditions no longer allow, and at the
** close; from then on every change goes the usual way.
**
** Guarantees and caveats:
**   - after the run each tree holds the same entries in the same order as
**     WRITE by WRITE inserts would have given it, and the sequential
**     position is at the last entry written; only the blocks differ: full
**     leaves (the last one excepted), inner blocks spread evenly, as a
**     reorganisation builds them;
**   - while the run lasts the index file holds the full leaves and the
**     roots of empty trees; the first WRITE has marked the file as not
**     closed cleanly, so a program killed meanwhile leaves a file that the
**     next open repairs from its data file, as after any other end of a
**     writer of unseen files;
**   - the blocks are taken from the end of the index file in the order the
**     leaves fill (a new file has no list of free blocks), so the leaves of
**     all trees go out in runs of neighbouring blocks; they never pass the
**     block cache, which holds none of them; the roots do pass it;
**   - a failed write of blocks fails the WRITE that made it and leaves the
**     file marked for the repair.
*/
#include <algorithm>
#include <vector>

#include "files/btree.h"

namespace zt {

namespace {

/* The blocks that one write may take at most. */
constexpr int kRunBlocks = 64;

/* A leaf in memory: its block (0: none taken yet) and its bytes. */
struct Leaf {
  int32_t nr = 0;
  int count = 0;
  std::vector<char> bytes;
};

/* The tree of one key while the run lasts. A full leaf is held until the
** next one fills too: only then is the block of the next one taken, and
** the held leaf is written with its link to it. So the blocks are taken
** in the order the leaves are written, whichever tree they belong to. */
struct TreeRun {
  Leaf cur;                      /* the leaf being filled */
  Leaf held;                     /* the full leaf before it (nr 0: none) */
  std::vector<int32_t> children; /* the leaves written, ... */
  std::vector<char> lasts;       /* ... and their last keys (S bytes each) */
};

}  // namespace

/* The run of one file: its trees and the blocks that wait to be written,
** block out_first + i in place i (present[i]), written as runs of
** neighbours. */
struct AppendRun {
  TreeRun tree[kMaxKeys + 1];
  std::vector<char> out, present;
  int32_t out_first = 0;
  int span = 0;          /* places up to the last block put */
  int32_t took_from = 0; /* the first block the run took */
};

AppendRun* bt_append_run[kFiles];

namespace {

/* Writes n blocks from p on at block nr. 0 or -1 (result set). */
int write_blocks(Call& cl, int32_t nr, const char* p, int n) {
  const Slot& s = *cl.f;
  if (__blockschr(s.fidx, 0, static_cast<long long>(nr - 1) * s.bsize, n * s.bsize, p) != 0) return fail_io(cl);
  return 0;
}

/* Writes the blocks waiting, each run of neighbours in one write. */
int flush(Call& cl, AppendRun& r) {
  const int B = cl.f->bsize;
  int rc = 0;
  for (int i = 0; i < r.span && rc == 0;) {
    if (!r.present[static_cast<size_t>(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j < r.span && r.present[static_cast<size_t>(j)]) r.present[static_cast<size_t>(j++)] = 0;
    rc = write_blocks(cl, r.out_first + i, r.out.data() + static_cast<size_t>(i) * B, j - i);
    i = j;
  }
  r.span = 0;
  return rc;
}

/* Block nr (taken by the run) to be written: into its place among the
** blocks waiting; a block before them (a leaf that was held while later
** blocks went out) is written at once. */
int put(Call& cl, AppendRun& r, int32_t nr, const char* block) {
  const int B = cl.f->bsize;
  if (bt_write_fails()) return fail_io(cl);
  /* the cache holds no block that the run took; were it otherwise, its
  ** copy would be written over this one at the close */
  if (bt_cache_holds(cl.n, nr)) return bt_write_block(cl, nr, block);
  if (r.span > 0 && nr < r.out_first) return write_blocks(cl, nr, block, 1);
  if (r.span > 0 && nr >= r.out_first + kRunBlocks && flush(cl, r) != 0) return -1;
  if (r.span == 0) r.out_first = nr;
  if (r.out.empty()) {
    r.out.resize(static_cast<size_t>(kRunBlocks) * B);
    r.present.assign(kRunBlocks, 0);
  }
  const int i = nr - r.out_first;
  std::memcpy(r.out.data() + static_cast<size_t>(i) * B, block, static_cast<size_t>(B));
  r.present[static_cast<size_t>(i)] = 1;
  r.span = std::max(r.span, i + 1);
  return 0;
}

/* The next block at the end of the index file. */
int32_t take_block(Call& cl) { return cl.f->next_block++; }

/* Writes leaf l of tree t (the current key), linked to the leaf written
** before it and to next, and notes it for the level above. */
int write_leaf(Call& cl, AppendRun& r, TreeRun& t, Leaf& l, int32_t next) {
  char* b = l.bytes.data();
  put16(b + 1, l.count);
  put32(b + 3, t.children.empty() ? 0 : t.children.back());
  put32(b + 7, next);
  if (put(cl, r, l.nr, b) != 0) return -1;
  t.children.push_back(l.nr);
  const char* last = b + 11 + (l.count - 1) * cl.E;
  t.lasts.insert(t.lasts.end(), last, last + cl.S);
  return 0;
}

/* An inner block of children from..from+take-1 of tree t. */
void fill_inner(Call& cl, char* b, const TreeRun& t, size_t from, size_t take) {
  const size_t E = static_cast<size_t>(cl.E), S = static_cast<size_t>(cl.S);
  std::memset(b, ' ', static_cast<size_t>(cl.f->bsize));
  b[0] = 'K';
  put16(b + 1, static_cast<int>(take) - 1);
  for (size_t i = 0; i < take; ++i) {
    put32(b + 3 + i * E, t.children[from + i]);
    if (i + 1 < take) std::memcpy(b + 7 + i * E, t.lasts.data() + (from + i) * S, S);
  }
}

/* Builds the blocks above the leaves of the tree of key k and its root.
** 0 or -1. */
int finish_tree(Call& cl, AppendRun& r, int k) {
  bt_set_key(cl, k);
  TreeRun& t = r.tree[k];
  const int32_t root = k + 1;
  if (t.held.nr == 0) {
    /* one leaf (or none): it is the root */
    if (t.cur.count == 0) return 0;
    char* b = t.cur.bytes.data();
    put16(b + 1, t.cur.count);
    put32(b + 3, 0);
    put32(b + 7, 0);
    return bt_write_block(cl, root, b);
  }
  t.cur.nr = take_block(cl);
  if (write_leaf(cl, r, t, t.held, t.cur.nr) != 0 || write_leaf(cl, r, t, t.cur, 0) != 0) return -1;
  std::vector<char> blk(static_cast<size_t>(cl.f->bsize));
  const int inner_max = (cl.f->bsize - 7) / cl.E;
  /* children of one inner block: up to inner_max + 1, spread evenly so
  ** that none has fewer than two */
  while (static_cast<int>(t.children.size()) > inner_max + 1) {
    const size_t c = t.children.size();
    const size_t nodes = (c + static_cast<size_t>(inner_max)) / static_cast<size_t>(inner_max + 1);
    std::vector<int32_t> up;
    std::vector<char> up_lasts;
    for (size_t i = 0, from = 0; i < nodes; ++i) {
      const size_t take = c / nodes + (i < c % nodes ? 1 : 0);
      fill_inner(cl, blk.data(), t, from, take);
      const int32_t nr = take_block(cl);
      if (put(cl, r, nr, blk.data()) != 0) return -1;
      up.push_back(nr);
      const auto last = t.lasts.begin() + static_cast<std::ptrdiff_t>((from + take - 1) * cl.S);
      up_lasts.insert(up_lasts.end(), last, last + cl.S);
      from += take;
    }
    t.children.swap(up);
    t.lasts.swap(up_lasts);
  }
  fill_inner(cl, blk.data(), t, 0, t.children.size());
  return bt_write_block(cl, root, blk.data());
}

/* Sets the sequential position of the current key at its last entry, as
** the insert of that entry did. */
int position_at_end(Call& cl, AppendRun& r) {
  Slot& s = *cl.f;
  bt_set_key(cl, s.poskey);
  const TreeRun& t = r.tree[s.poskey];
  if (t.cur.count == 0) return 0;
  const int32_t leaf = t.held.nr == 0 ? s.poskey + 1 : t.cur.nr;
  return bt_set_position(cl, leaf, t.cur.bytes.data(), t.cur.count, t.cur.count);
}

}  // namespace

bool bt_append_fits(Call& cl, const std::string_view v[], int32_t recno) {
  Slot& s = *cl.f;
  if (!bt_unseen_files || s.share != 0 || s.dbase || s.free_rec != 0 || s.free_blk != 0) return false;
  const AppendRun* r = bt_append_run[cl.n];
  if (!r) {
    /* a run begins on a file without records, its trees empty roots */
    if (s.count != 0) return false;
    for (int k = 1; k <= s.nkeys; ++k) {
      const char* b = bt_block_ref(cl, k + 1);
      if (!b || b[0] != 'B' || get16(b + 1) != 0) return false;
    }
    return true;
  }
  for (int k = 1; k <= s.nkeys; ++k) {
    const Leaf& cur = r->tree[k].cur;
    if (cur.count == 0) continue;
    bt_set_key(cl, k);
    std::memcpy(cl.search, v[k].data(), v[k].size());
    if (k >= 2) put32(cl.search + cl.S - 4, recno);
    const auto* last = reinterpret_cast<const unsigned char*>(cur.bytes.data() + 11 + (cur.count - 1) * cl.E);
    if (bt_key_compare(cl, last, cl.search) >= 0) return false;
  }
  return true;
}

int bt_append_add(Call& cl, const std::string_view v[], int32_t recno) {
  Slot& s = *cl.f;
  AppendRun*& r = bt_append_run[cl.n];
  if (!r) {
    r = new AppendRun;
    r->took_from = s.next_block;
  }
  const size_t B = static_cast<size_t>(s.bsize);
  for (int k = 1; k <= s.nkeys; ++k) {
    bt_set_key(cl, k);
    TreeRun& t = r->tree[k];
    if (t.cur.count == leaf_max(cl)) {
      /* the leaf is full: the held one goes out, linked to it, and it is held */
      const int32_t nr = take_block(cl);
      if (t.held.nr != 0 && write_leaf(cl, *r, t, t.held, nr) != 0) return -1;
      std::swap(t.held, t.cur);
      t.held.nr = nr;
      t.cur.count = 0;
    }
    if (t.cur.count == 0) {
      t.cur.bytes.assign(B, ' ');
      t.cur.bytes[0] = 'B';
    }
    char* e = t.cur.bytes.data() + 11 + t.cur.count * cl.E;
    std::memcpy(e, v[k].data(), v[k].size());
    if (k >= 2) put32(e + cl.S - 4, recno);
    put32(e + cl.S, recno);
    ++t.cur.count;
  }
  return 0;
}

int bt_append_finish(Call& cl) {
  AppendRun*& run = bt_append_run[cl.n];
  if (!run) return 0;
  AppendRun& r = *run;
  Slot& s = *cl.f;
  int rc = 0;
  for (int k = 1; k <= s.nkeys && rc == 0; ++k) rc = finish_tree(cl, r, k);
  if (rc == 0) rc = flush(cl, r);
  /* the block after the last one taken in the file too, as every
  ** allocation leaves it (a list of free blocks begun later takes it) */
  if (rc == 0 && s.next_block > r.took_from) rc = bt_room_for(cl, s.next_block);
  if (rc == 0 && s.poskey >= 1 && s.poskey <= s.nkeys) rc = position_at_end(cl, r);
  delete run;
  run = nullptr;
  return rc;
}

void bt_append_drop(Call& cl) {
  delete bt_append_run[cl.n];
  bt_append_run[cl.n] = nullptr;
}

}  // namespace zt
