/*
** B+ trees of the index file: key comparison, descent, insert and delete.
**
** Inner blocks ('K') route: child i, key i, child i+1, ...; every key of the
** subtree of child i is <= key i and every key of child i+1 is > key i. Leaf
** blocks ('B') hold the entries (stored key, record number) and are chained
** both ways. The root of key k is block k+1 and never moves.
**
** Insert fills neighbours before it splits: an overflowing leaf first
** spreads its entries with the left, then the right neighbour, and only when
** both pairs are full it splits. Delete borrows from or merges with a
** neighbour when a leaf falls below half, and merges inner blocks upward;
** when the root keeps one child the tree becomes one level lower.
**
** Every block is checked as it is read (type letter and entry count within
** the block), so a damaged index gives an error instead of a wild access,
** and the descent stops after kMaxDepth levels.
**
** Lock order in shared mode. Programs wait for each other's block locks, so
** every wait must go one way through one order, or a circle of programs
** could wait for ever (no system detects a circle of these locks). The
** order: data records first (the record operations never wait for a record
** while they hold index blocks), then the blocks of a tree from the root
** down, leaves among themselves by block number, then block 1, then the
** blocks of the free lists. Accordingly:
**   - the descent waits for a child while it holds the blocks above it;
**   - a change locks the leaves beside its own (the neighbour it spreads to
**     or merges with, the leaf beyond it whose link it sets) before it
**     writes anything, through bt_lock_leaf, which waits only for a leaf
**     numbered above every leaf held and otherwise only tries; a refusal
**     releases everything and the change of this key starts again
**     (kRestart), which is safe because nothing was written yet;
**   - once the leaves are written the change gives them back and goes on
**     to the inner blocks above holding only its inner path (another
**     program's wait for an inner block of ours never depends on a leaf);
**   - a tree's locks are given back when the change of that key is done;
**   - a free-list block is given back as soon as its list is changed, so
**     no program holds one while it waits for anything else.
** Blocks that an allocation hands out are new to everybody and may be
** awaited at any time: only a reader that followed a stale link can hold
** one, and it never waits while holding it.
*/
#include "files/btree.h"
#include "platform/kernel.h"

namespace zt {

namespace {

/* Notes the leaves that hold the entries around the changed key after a
** split, spread or merge, in key order, as written (cl.tree.res_*): the
** position is found there without a new descent (which would lock from
** the root down again while lower blocks are held). */
void note_leaves(Call& cl, int32_t a, const char* abuf, int32_t b, const char* bbuf) {
  cl.tree.res_n = b ? 2 : 1;
  cl.tree.res_blk[0] = a;
  std::memcpy(cl.tree.res_buf[0], abuf, static_cast<size_t>(cl.f->bsize));
  if (b) {
    cl.tree.res_blk[1] = b;
    std::memcpy(cl.tree.res_buf[1], bbuf, static_cast<size_t>(cl.f->bsize));
  }
}

inline char* leaf_entry(Call& cl, char* b, int i) { return b + 11 + (i - 1) * cl.E; }
inline char* inner_key(Call& cl, char* b, int i) { return b + 7 + (i - 1) * cl.E; }
inline char* inner_child(Call& cl, char* b, int i) { return b + 3 + (i - 1) * cl.E; }

int check_tree_block(Call& cl, const char* b) {
  int n = get16(b + 1);
  if (b[0] == 'B') return n <= leaf_max(cl) ? 0 : -1;
  if (b[0] == 'K') return n >= 1 && n <= inner_max(cl) ? 0 : -1;
  return -1;
}

int read_tree(Call& cl, int32_t nr, char* buf) {
  if (nr < 2) return bt_index_defect(cl);
  if (bt_read_block(cl, nr, buf) != 0) return -1;
  if (check_tree_block(cl, buf) != 0) return bt_index_defect(cl);
  return 0;
}

int read_leaf(Call& cl, int32_t nr, char* buf) {
  if (read_tree(cl, nr, buf) != 0) return -1;
  if (buf[0] != 'B') return bt_index_defect(cl);
  return 0;
}

int read_inner(Call& cl, int32_t nr, char* buf) {
  if (read_tree(cl, nr, buf) != 0) return -1;
  if (buf[0] != 'K') return bt_index_defect(cl);
  return 0;
}

/* Builds a leaf of count entries in buf, keeping its links. */
void fill_leaf(Call& cl, char* buf, const char* entries, int count) {
  buf[0] = 'B';
  put16(buf + 1, count);
  std::memmove(buf + 11, entries, static_cast<size_t>(count) * cl.E);
  blank_from(buf, 11 + count * cl.E, cl.f->bsize);
}

/* Builds an inner block from the bytes of its children and keys
** (child 1 first, bytes of the layout from offset 3 on). */
void fill_inner(Call& cl, char* buf, const char* body, int keys) {
  buf[0] = 'K';
  put16(buf + 1, keys);
  std::memmove(buf + 3, body, static_cast<size_t>(keys) * cl.E + 4);
  blank_from(buf, 7 + keys * cl.E, cl.f->bsize);
}

/* Takes the n blocks that a split will link in, before it writes anything,
** in shared mode under one hold of block 1. When the file cannot grow for
** them (a full disk, the file-size limit) the ones taken go back and the
** insert is refused with the tree as it was (cl.refused). 0 or -1. */
int take_blocks(Call& cl, int n) {
  const bool sh = cl.f->share == 1;
  cl.tree.spares = cl.tree.spare_used = 0;
  if (sh && bt_get_header_block(cl) != 0) return -1;
  for (int i = 0; i < n; ++i) {
    if (bt_new_block(cl, 0) == 0) {
      cl.tree.spare[cl.tree.spares++] = cl.newblock;
      continue;
    }
    const int r1 = *cl.res1, r2 = *cl.res2, e = win::last_error();
    const bool refused = bt_no_room();
    while (cl.tree.spares > 0) bt_free_block(cl, cl.tree.spare[--cl.tree.spares]);
    if (sh) bt_put_header_block(cl);
    result(cl, r1, r2);
    win::set_last_error(e);
    cl.refused = refused ? 1 : 0;
    return -1;
  }
  if (sh && bt_put_header_block(cl) != 0) return -1;
  return 0;
}

/* The next of the blocks that take_blocks took, or a new one. */
int new_tree_block(Call& cl, int32_t* nr) {
  if (cl.tree.spare_used < cl.tree.spares) {
    *nr = cl.tree.spare[cl.tree.spare_used++];
    return 0;
  }
  if (bt_new_block(cl, 1) != 0) return -1;
  *nr = cl.newblock;
  return 0;
}

/* Notes a block that a delete gives up: freed when the tree no longer
** refers to it (free_given_up), so that a failure on the way leaves no
** block both in the tree and on the free list. */
void give_up_block(Call& cl, int32_t nr) {
  if (cl.tree.given_ups < static_cast<int>(sizeof cl.tree.given_up / sizeof cl.tree.given_up[0])) cl.tree.given_up[cl.tree.given_ups++] = nr;
}

/* Puts the blocks given up on the free list; in shared mode between a
** fresh read and a write of block 1. A block that finds no room there (the
** list would need a new block on a full disk) stays out of it until a
** reorganisation: the change itself is done. 0 or -1. */
int free_given_up(Call& cl) {
  const int n = cl.tree.given_ups;
  cl.tree.given_ups = 0;
  if (n == 0) return 0;
  const bool sh = cl.f->share == 1;
  if (sh && bt_get_header_block(cl) != 0) return -1;
  for (int i = 0; i < n; ++i) {
    if (bt_free_block(cl, cl.tree.given_up[i]) != 0) {
      if (!bt_no_room()) return -1;
      break;
    }
  }
  if (sh && bt_put_header_block(cl) != 0) return -1;
  return 0;
}

/* Sets one link (offset 3 previous, 7 next) of a leaf. */
int relink(Call& cl, int32_t leaf, int offset, int32_t value) {
  if (leaf == 0) return 0;
  if (read_leaf(cl, leaf, cl.tree.further) != 0) return -1;
  put32(cl.tree.further + offset, value);
  return bt_write_block(cl, leaf, cl.tree.further);
}

/* The largest key of a subtree: the last entry of its last leaf. */
int largest_key(Call& cl, int32_t nr, unsigned char* out) {
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    if (read_tree(cl, nr, cl.tree.further) != 0) return -1;
    int n = get16(cl.tree.further + 1);
    if (cl.tree.further[0] == 'B') {
      if (n < 1) return bt_index_defect(cl);
      std::memcpy(out, leaf_entry(cl, cl.tree.further, n), static_cast<size_t>(cl.S));
      return 0;
    }
    nr = get32(inner_child(cl, cl.tree.further, n + 1));
  }
  return bt_index_defect(cl);
}

/* Inserts a pair into the inner block in buf (at path level lv) and goes
** up while blocks overflow. after = true puts (key, child) behind child c;
** false puts (child, key) in front of child c. */
int inner_insert(Call& cl, int lv, char* buf, int c, const unsigned char* key, int32_t child, bool after) {
  const int B = cl.f->bsize, E = cl.E, S = cl.S;
  unsigned char sep[128];
  std::memcpy(sep, key, static_cast<size_t>(S));
  for (;;) {
    int32_t X = cl.path_blk[lv];
    int N = get16(buf + 1);
    int off = after ? 7 + (c - 1) * E : 3 + (c - 1) * E;
    std::memmove(buf + off + E, buf + off, static_cast<size_t>(7 + N * E - off));
    if (after) {
      std::memcpy(buf + off, sep, static_cast<size_t>(S));
      put32(buf + off + S, child);
    } else {
      put32(buf + off, child);
      std::memcpy(buf + off + 4, sep, static_cast<size_t>(S));
    }
    ++N;
    put16(buf + 1, N);
    if (N * E + 7 <= B) return bt_write_block(cl, X, buf);

    int lk = N / 2;
    int rk = N - lk - 1;
    unsigned char up[128];
    std::memcpy(up, inner_key(cl, buf, lk + 1), static_cast<size_t>(S));
    const char* right = buf + 3 + (lk + 1) * E;
    if (lv == 0) {
      int32_t A, Bn;
      if (new_tree_block(cl, &A) != 0) return -1;
      fill_inner(cl, cl.tree.combined, buf + 3, lk);
      if (bt_write_block(cl, A, cl.tree.combined) != 0) return -1;
      if (new_tree_block(cl, &Bn) != 0) return -1;
      fill_inner(cl, cl.tree.combined, right, rk);
      if (bt_write_block(cl, Bn, cl.tree.combined) != 0) return -1;
      unsigned char top[128];
      if (largest_key(cl, A, top) != 0) return -1;
      std::memset(buf, ' ', static_cast<size_t>(B));
      buf[0] = 'K';
      put16(buf + 1, 1);
      put32(buf + 3, A);
      std::memcpy(buf + 7, top, static_cast<size_t>(S));
      put32(buf + 7 + S, Bn);
      return bt_write_block(cl, X, buf);
    }
    int32_t R;
    if (new_tree_block(cl, &R) != 0) return -1;
    fill_inner(cl, cl.tree.combined, right, rk);
    if (bt_write_block(cl, R, cl.tree.combined) != 0) return -1;
    put16(buf + 1, lk);
    blank_from(buf, 7 + lk * E, B);
    if (bt_write_block(cl, X, buf) != 0) return -1;
    --lv;
    if (read_inner(cl, cl.path_blk[lv], buf) != 0) return -1;
    c = cl.path_pos[lv];
    std::memcpy(sep, up, static_cast<size_t>(S));
    child = R;
    after = true;
  }
}

/* The leaf in cl.blk holds n1 entries, one more than fit. 0, kRestart
** (nothing written, see bt_lock_leaf) or -1. */
int leaf_overflow(Call& cl, int n1) {
  const int B = cl.f->bsize, E = cl.E, S = cl.S, m = leaf_max(cl);
  const int d = cl.depth;
  const int32_t L = cl.path_blk[d];
  if (d == 0) {
    int32_t A, Bn;
    if (take_blocks(cl, 2) != 0 || new_tree_block(cl, &A) != 0 || new_tree_block(cl, &Bn) != 0) return -1;
    int lc = n1 / 2;
    std::memcpy(cl.tree.combined, cl.blk + 11, static_cast<size_t>(n1) * E);
    std::memset(cl.tree.neighbour, ' ', static_cast<size_t>(B));
    put32(cl.tree.neighbour + 3, 0);
    put32(cl.tree.neighbour + 7, Bn);
    fill_leaf(cl, cl.tree.neighbour, cl.tree.combined, lc);
    if (bt_write_block(cl, A, cl.tree.neighbour) != 0) return -1;
    std::memcpy(cl.tree.res_buf[0], cl.tree.neighbour, static_cast<size_t>(B));
    std::memset(cl.tree.neighbour, ' ', static_cast<size_t>(B));
    put32(cl.tree.neighbour + 3, A);
    put32(cl.tree.neighbour + 7, 0);
    fill_leaf(cl, cl.tree.neighbour, cl.tree.combined + lc * E, n1 - lc);
    if (bt_write_block(cl, Bn, cl.tree.neighbour) != 0) return -1;
    cl.tree.res_n = 2;
    cl.tree.res_blk[0] = A;
    cl.tree.res_blk[1] = Bn;
    std::memcpy(cl.tree.res_buf[1], cl.tree.neighbour, static_cast<size_t>(B));
    std::memset(cl.blk, ' ', static_cast<size_t>(B));
    cl.blk[0] = 'K';
    put16(cl.blk + 1, 1);
    put32(cl.blk + 3, A);
    std::memcpy(cl.blk + 7, cl.tree.combined + (lc - 1) * E, static_cast<size_t>(S));
    put32(cl.blk + 7 + S, Bn);
    return bt_write_block(cl, L, cl.blk);
  }
  const int32_t P = cl.path_blk[d - 1];
  const int c = cl.path_pos[d - 1];
  if (read_inner(cl, P, cl.tree.parent) != 0) return -1;
  const int np = get16(cl.tree.parent + 1);

  if (c > 1) {
    int32_t left = get32(cl.blk + 3);
    if (left != 0) {
      if (int lk = bt_lock_leaf(cl, left); lk != 0) return lk;
      if (read_leaf(cl, left, cl.tree.neighbour) != 0) return -1;
      int nl = get16(cl.tree.neighbour + 1);
      if (nl + n1 <= 2 * m) {
        int t = nl + n1, lc = t / 2;
        std::memcpy(cl.tree.combined, cl.tree.neighbour + 11, static_cast<size_t>(nl) * E);
        std::memcpy(cl.tree.combined + nl * E, cl.blk + 11, static_cast<size_t>(n1) * E);
        fill_leaf(cl, cl.tree.neighbour, cl.tree.combined, lc);
        fill_leaf(cl, cl.blk, cl.tree.combined + lc * E, t - lc);
        if (bt_write_block(cl, left, cl.tree.neighbour) != 0 || bt_write_block(cl, L, cl.blk) != 0) return -1;
        note_leaves(cl, left, cl.tree.neighbour, L, cl.blk);
        std::memcpy(inner_key(cl, cl.tree.parent, c - 1), cl.tree.combined + (lc - 1) * E, static_cast<size_t>(S));
        return bt_write_block(cl, P, cl.tree.parent);
      }
    }
  }
  if (c <= np) {
    int32_t right = get32(cl.blk + 7);
    if (right != 0) {
      if (int lk = bt_lock_leaf(cl, right); lk != 0) return lk;
      if (read_leaf(cl, right, cl.tree.neighbour) != 0) return -1;
      int nr = get16(cl.tree.neighbour + 1);
      if (n1 + nr <= 2 * m) {
        int t = n1 + nr, lc = t / 2;
        std::memcpy(cl.tree.combined, cl.blk + 11, static_cast<size_t>(n1) * E);
        std::memcpy(cl.tree.combined + n1 * E, cl.tree.neighbour + 11, static_cast<size_t>(nr) * E);
        fill_leaf(cl, cl.blk, cl.tree.combined, lc);
        fill_leaf(cl, cl.tree.neighbour, cl.tree.combined + lc * E, t - lc);
        if (bt_write_block(cl, L, cl.blk) != 0 || bt_write_block(cl, right, cl.tree.neighbour) != 0) return -1;
        note_leaves(cl, L, cl.blk, right, cl.tree.neighbour);
        std::memcpy(inner_key(cl, cl.tree.parent, c), cl.tree.combined + (lc - 1) * E, static_cast<size_t>(S));
        return bt_write_block(cl, P, cl.tree.parent);
      }
    }
  }

  /* split: the new leaf, and a block for each full inner block above that
  ** splits in turn (two for the root), are taken first */
  int need = 1;
  for (int lv = d - 1; lv >= 0; --lv) {
    if (lv != d - 1 && read_inner(cl, cl.path_blk[lv], cl.tree.further) != 0) return -1;
    const char* above = lv == d - 1 ? cl.tree.parent : cl.tree.further;
    if ((get16(above + 1) + 1) * E + 7 <= B) break;
    need += lv == 0 ? 2 : 1;
  }
  if (take_blocks(cl, need) != 0) return -1;
  int lc = n1 / 2;
  std::memcpy(cl.tree.separator, leaf_entry(cl, cl.blk, lc), static_cast<size_t>(S));
  int32_t N;
  if (new_tree_block(cl, &N) != 0) return -1;
  int32_t old_prev = get32(cl.blk + 3), old_next = get32(cl.blk + 7);
  std::memcpy(cl.tree.combined, cl.blk + 11, static_cast<size_t>(n1) * E);
  std::memset(cl.tree.neighbour, ' ', static_cast<size_t>(B));
  if (c == np + 1) {
    put32(cl.tree.neighbour + 3, old_prev);
    put32(cl.tree.neighbour + 7, L);
    fill_leaf(cl, cl.tree.neighbour, cl.tree.combined, lc);
    put32(cl.blk + 3, N);
    fill_leaf(cl, cl.blk, cl.tree.combined + lc * E, n1 - lc);
    if (bt_write_block(cl, N, cl.tree.neighbour) != 0 || bt_write_block(cl, L, cl.blk) != 0) return -1;
    note_leaves(cl, N, cl.tree.neighbour, L, cl.blk);
    if (relink(cl, old_prev, 7, N) != 0) return -1;
    bt_release_leaf_level(cl);
    return inner_insert(cl, d - 1, cl.tree.parent, c, cl.tree.separator, N, false);
  }
  put32(cl.tree.neighbour + 3, L);
  put32(cl.tree.neighbour + 7, old_next);
  fill_leaf(cl, cl.tree.neighbour, cl.tree.combined + lc * E, n1 - lc);
  put32(cl.blk + 7, N);
  fill_leaf(cl, cl.blk, cl.tree.combined, lc);
  if (bt_write_block(cl, L, cl.blk) != 0 || bt_write_block(cl, N, cl.tree.neighbour) != 0) return -1;
  note_leaves(cl, L, cl.blk, N, cl.tree.neighbour);
  if (relink(cl, old_next, 3, N) != 0) return -1;
  bt_release_leaf_level(cl);
  return inner_insert(cl, d - 1, cl.tree.parent, c, cl.tree.separator, N, true);
}

/* Removes the pair of E bytes at off from the inner block in buf. */
void inner_remove(Call& cl, char* buf, int off) {
  int N = get16(buf + 1);
  std::memmove(buf + off, buf + off + cl.E, static_cast<size_t>(7 + N * cl.E - off - cl.E));
  --N;
  put16(buf + 1, N);
  blank_from(buf, 7 + N * cl.E, cl.f->bsize);
}

/* After a merge below: the parent at level lv (in buf) loses the pair at
** off; survivor holds the merged contents. Goes up while blocks fall below
** half. */
int parent_shrink(Call& cl, int lv, char* buf, int off, int32_t survivor) {
  const int B = cl.f->bsize, E = cl.E, S = cl.S;
  for (;;) {
    int32_t X = cl.path_blk[lv];
    int N = get16(buf + 1);
    if (lv == 0 && N == 1) {
      if (bt_read_block(cl, survivor, cl.tree.further) != 0) return -1;
      if (bt_write_block(cl, X, cl.tree.further) != 0) return -1;
      if (cl.tree.res_n == 1 && cl.tree.res_blk[0] == survivor) cl.tree.res_blk[0] = X;
      give_up_block(cl, survivor);
      return 0;
    }
    inner_remove(cl, buf, off);
    N = get16(buf + 1);
    if (2 * N * E + 7 >= B || lv == 0) return bt_write_block(cl, X, buf);

    int32_t G = cl.path_blk[lv - 1];
    int cx = cl.path_pos[lv - 1];
    if (read_inner(cl, G, cl.tree.parent) != 0) return -1;
    int ng = get16(cl.tree.parent + 1);
    bool left_nb = cx > 1;
    if (!left_nb && cx > ng) return bt_write_block(cl, X, buf);
    int32_t nbr = get32(inner_child(cl, cl.tree.parent, left_nb ? cx - 1 : cx + 1));
    if (read_inner(cl, nbr, cl.tree.neighbour) != 0) return -1;
    char* lbuf = left_nb ? cl.tree.neighbour : buf;
    char* rbuf = left_nb ? buf : cl.tree.neighbour;
    int lk = get16(lbuf + 1), rk = get16(rbuf + 1);
    char* between = inner_key(cl, cl.tree.parent, left_nb ? cx - 1 : cx);
    std::memcpy(cl.tree.combined, lbuf + 3, static_cast<size_t>(lk) * E + 4);
    std::memcpy(cl.tree.combined + lk * E + 4, between, static_cast<size_t>(S));
    std::memcpy(cl.tree.combined + lk * E + 4 + S, rbuf + 3, static_cast<size_t>(rk) * E + 4);
    int g = lk + 1 + rk;
    if (g > inner_max(cl)) {
      int gl = g / 2;
      std::memcpy(between, cl.tree.combined + gl * E + 4, static_cast<size_t>(S));
      fill_inner(cl, lbuf, cl.tree.combined, gl);
      fill_inner(cl, rbuf, cl.tree.combined + (gl + 1) * E, g - gl - 1);
      if (bt_write_block(cl, X, buf) != 0 || bt_write_block(cl, nbr, cl.tree.neighbour) != 0) return -1;
      return bt_write_block(cl, G, cl.tree.parent);
    }
    fill_inner(cl, buf, cl.tree.combined, g);
    if (bt_write_block(cl, X, buf) != 0) return -1;
    give_up_block(cl, nbr);
    off = left_nb ? 3 + (cx - 2) * E : 7 + (cx - 1) * E;
    std::memcpy(buf, cl.tree.parent, static_cast<size_t>(B));
    survivor = X;
    --lv;
  }
}

/* The leaf of the descent (block L) for a change: cl.blk, where the caller
** writes it back, or, when in_place and the cache holds it, the cache's own
** copy, which the change needs not write. The leaf is looked up again: the
** steps after the descent may have read other blocks through the cache. */
char* leaf_for_change(Call& cl, int32_t L, bool in_place) {
  if (cl.leaf == cl.blk) return cl.blk;
  if (in_place) {
    if (char* b = bt_block_for_change(cl, L)) return b;
  }
  const char* cur = bt_block_ref(cl, L);
  if (!cur) return nullptr;
  cl.leaf = cur;
  return bt_own_leaf(cl);
}

}  // namespace

void bt_set_key(Call& cl, int k) {
  cl.k = k;
  cl.S = cl.f->klen[k];
  cl.E = cl.S + 4;
  cl.leaf_cap = cl.inner_cap = 0;
}

namespace {

inline uint64_t load_be64(const unsigned char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return __builtin_bswap64(x);
}

/* The search key cut into the words a block search compares: its value in
** big-endian words of 8 bytes (the last word ends where the value ends and
** may overlap the one before it: the bytes they share are equal by then),
** and for keys 2 to 21 the record number after the value. Every word lies
** inside an entry, so no read passes the end of a block. */
struct SearchWords {
  uint64_t w[kMaxKeyLen / 8 + 2];
  int off[kMaxKeyLen / 8 + 2];
  int words = 0;
  int len = 0;          /* bytes of the value */
  bool recno = false;   /* keys 2 to 21: equal values ordered by record number */
  int32_t rec = 0;

  explicit SearchWords(const Call& cl) {
    len = cl.k == 1 ? cl.S : cl.S - 4;
    recno = cl.k != 1;
    words = (len + 7) / 8;
    for (int j = 0; j < words; ++j) {
      off[j] = j + 1 < words ? 8 * j : len - 8;
      w[j] = load_be64(cl.search + off[j]);
    }
    if (recno) rec = get32(cl.search + len);
  }
  /* Whether the entry at e orders before the search key. */
  bool below(const unsigned char* e) const {
    for (int j = 0; j < words; ++j) {
      const uint64_t x = load_be64(e + off[j]);
      if (x != w[j]) return x < w[j];
    }
    return recno && get32(e + len) < rec;
  }
};

/* The same search for a value of W words (up to 32 bytes, the most
** common keys), its words held in registers and compared unrolled. */
template <int W>
int search_words(const Call& cl, const unsigned char* base, int n, int E) {
  const int len = cl.k == 1 ? cl.S : cl.S - 4;
  const bool recno = cl.k != 1;
  const int last = len - 8;
  uint64_t w[W];
  for (int j = 0; j < W; ++j) w[j] = load_be64(cl.search + (j + 1 < W ? 8 * j : last));
  const int32_t rec = recno ? get32(cl.search + len) : 0;
  int first = 0, count = n;
  while (count > 0) {
    const int half = count / 2;
    const unsigned char* e = base + (first + half) * E;
    int order = 0; /* -1 the entry is below, 1 above, 0 equal so far */
    for (int j = 0; j < W && order == 0; ++j) {
      const uint64_t x = load_be64(e + (j + 1 < W ? 8 * j : last));
      order = x < w[j] ? -1 : x > w[j] ? 1 : 0;
    }
    if (order < 0 || (order == 0 && recno && get32(e + len) < rec)) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first + 1;
}

}  // namespace

int bt_search_block(Call& cl, const char* blk, int n) {
  const unsigned char* base = reinterpret_cast<const unsigned char*>(blk + (blk[0] == 'B' ? 11 : 7));
  const int E = cl.E;
  if ((cl.k == 1 ? cl.S : cl.S - 4) < 8) {
    int lo = 0, hi = n + 1;
    while (hi > lo + 1) {
      int mid = (lo + hi) / 2;
      if (bt_key_compare(cl, cl.search, base + (mid - 1) * E) <= 0) hi = mid;
      else lo = mid;
    }
    return hi;
  }
  switch (((cl.k == 1 ? cl.S : cl.S - 4) + 7) / 8) {
    case 1: return search_words<1>(cl, base, n, E);
    case 2: return search_words<2>(cl, base, n, E);
    case 3: return search_words<3>(cl, base, n, E);
    case 4: return search_words<4>(cl, base, n, E);
    default: break;
  }
  /* the first entry not below the search key, compared a word at a time;
  ** the step is chosen without a branch on the comparison's outcome */
  const SearchWords key(cl);
  int first = 0, count = n;
  while (count > 0) {
    const int half = count / 2;
    const bool b = key.below(base + (first + half) * E);
    first = b ? first + half + 1 : first;
    count = b ? count - half - 1 : half;
  }
  return first + 1;
}

/* Shared mode: whether a change (insert 'I', delete 'D') of the current key
** can leave a block of n keys (header h) changed beyond its own contents:
** an insert that does not fit, a delete that leaves it half full or less. */
bool may_spread(Call& cl, int h, int n) {
  const int B = cl.f->bsize, E = cl.E;
  if (cl.op == 'I') return h + (n + 1) * E >= B;
  if (cl.op == 'D') return B >= h + (2 * n - 2) * E;
  return false;
}

namespace {

/* One block of a descent: read, checked and searched for the search key. */
struct Visit {
  Call* cl = nullptr;         /* the call of the descent */
  const char* view = nullptr; /* shared mode: the block where it lies in the file's map */
  const char* blk = nullptr;  /* the block's bytes after the visit (a leaf's, to be kept) */
  int bad = 0;                /* not a tree block: the index is damaged */
  int n = 0, hi = 0;
  bool leaf = false;
  int32_t child = 0;          /* inner block: the child to descend to */
};

void search_visited(Call& cl, Visit& v, const char* blk) {
  if (check_tree_block(cl, blk) != 0) {
    v.bad = 1;
    return;
  }
  v.n = get16(blk + 1);
  v.leaf = blk[0] == 'B';
  v.hi = bt_search_block(cl, blk, v.n);
  if (!v.leaf) v.child = get32(blk + 3 + (v.hi - 1) * cl.E);
}

/* Searches a block where it lies in the map (run guarded: the bytes may
** vanish under a program that cuts the file short). Only a leaf is copied,
** to cl.blk, since the steps after a descent read and change it there; an
** inner block gives its child alone. */
void search_in_place(void* context) {
  Visit& v = *static_cast<Visit*>(context);
  Call& cl = *v.cl;
  search_visited(cl, v, v.view);
  if (v.bad || !v.leaf) return;
  std::memcpy(cl.blk, v.view, static_cast<size_t>(cl.f->bsize));
  v.blk = cl.blk;
}

/* Visits block b of a descent. Shared mode (the call holds the block's
** lock): searched where it lies in the index file's map, which is the
** system's cache of the file and so shows every other program's writes,
** instead of being copied out first; a block the map does not hold, or
** whose page has gone (the file cut short), is read as any block. 0 or -1
** (result set). */
int visit_block(Call& cl, int32_t b, Visit& v) {
  v.cl = &cl;
  if (cl.f->share == 1 && (v.view = bt_block_view(cl, b)) != nullptr &&
      win::read_guarded(search_in_place, &v))
    return 0;
  v = Visit{};
  const char* blk = bt_block_ref(cl, b);
  if (!blk) return -1;
  /* the search reads a few lines of the block, each after the one before:
  ** asked for all at once they arrive together. The count is fixed (the
  ** largest block), so that the requests are made without a loop: the
  ** memory after a smaller block (a cache slot holds the largest, cl.blk
  ** more) is asked for in vain, which a hint may. */
  for (int off = 0; off < kMaxBlock; off += 64) __builtin_prefetch(blk + off);
  search_visited(cl, v, blk);
  v.blk = blk;
  return 0;
}

}  // namespace

namespace {

/* The descent outside shared mode, where no lock is taken: every block is
** searched where it lies in the block cache, each child taken from the
** slot where the descents before found it (bt_child_ref). The lines of a
** block (and of its hints) are asked for all at once (see visit_block)
** only on the two levels above the leaves and on the leaves themselves:
** the few blocks of the levels above are in the processor's caches from
** the descents before. */
int descend_cached(Call& cl, int* pos, int* count) {
  Slot& s = *cl.f;
  int32_t b = cl.k + 1;
  const int ahead_from = s.leaf_depth[cl.k] - 2;
  int slot = -1, child = 0; /* the cache slot of the block above, the child taken there */
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    if (b < 2) return bt_index_defect(cl);
    const char* blk = bt_child_ref(cl, b, &slot, child);
    if (!blk) return -1;
    if (depth >= ahead_from) {
      for (int off = 0; off < kMaxBlock; off += 64) __builtin_prefetch(blk + off);
      if (depth < s.leaf_depth[cl.k]) bt_prefetch_hints(slot, inner_max(cl) + 1);
    }
    Visit v;
    search_visited(cl, v, blk);
    if (v.bad) return bt_index_defect(cl);
    cl.path_blk[depth] = b;
    if (v.leaf) {
      s.leaf_depth[cl.k] = depth;
      cl.leaf = blk;
      cl.depth = depth;
      *pos = v.hi;
      *count = v.n;
      return 0;
    }
    cl.path_pos[depth] = v.hi;
    b = v.child;
    child = v.hi;
  }
  return bt_index_defect(cl);
}

}  // namespace

int bt_descend(Call& cl, int* pos, int* count) {
  Slot& s = *cl.f;
  if (s.share != 1) return descend_cached(cl, pos, count);
  const bool shared = true;
  const bool change = cl.op == 'I' || cl.op == 'D';
  /* Shared mode: a descent first keeps only the block it is in (every
  ** block above goes as soon as the one below is locked), the way most
  ** changes need it: they stay within their leaf. A change whose leaf turns
  ** out to be one it may spread from starts again holding the path (from
  ** the lowest block it cannot change beyond its contents on), which the
  ** neighbours and the blocks above need. A block below that another
  ** program holds is awaited holding nothing (bt_lock_descending). */
  bool keep_path = false;
  int32_t b = cl.k + 1;
  int released = 0; /* levels above this one have been unlocked */
  int depth = 0;
  auto start_again = [&] {
    b = cl.k + 1;
    depth = -1;
    released = 0;
  };
  for (;; ++depth) {
    if (depth >= kMaxDepth) return bt_index_defect(cl);
    /* every block is searched where it is (in the cache as a rule); the
    ** leaf is copied to cl.blk only for a change (bt_own_leaf) */
    if (b < 2) return bt_index_defect(cl);
    if (shared) {
      /* inner blocks, and a reader's leaf, for reading only */
      const bool for_reading = !keep_path && !(change && depth >= s.leaf_depth[cl.k]);
      int r = bt_lock_descending(cl, b, for_reading, depth == 0 && !bt_holds_index(cl));
      if (r == kRestart) {
        start_again();
        continue;
      }
      if (r != 0) return -1;
    }
    Visit v;
    if (visit_block(cl, b, v) != 0) return -1;
    if (v.bad) return bt_index_defect(cl);
    cl.path_blk[depth] = b;
    const int n = v.n;
    const bool leaf = v.leaf;
    const int h = leaf ? 11 : 7;
    if (shared && leaf) s.leaf_depth[cl.k] = depth;
    if (shared && change && leaf) {
      /* a leaf the change may spread from: again, keeping the path; one
      ** locked for reading (the tree grew): locked exclusively now */
      int r = 0;
      if (!keep_path && may_spread(cl, h, n)) {
        bt_unlock_index(cl);
        keep_path = true;
        r = kRestart;
      } else {
        r = bt_lock_descending(cl, b, false, false);
      }
      if (r == kRestart) {
        start_again();
        continue;
      }
      if (r != 0) return -1;
    }
    if (shared && (!keep_path || !may_spread(cl, h, n))) {
      for (; released < depth; ++released) bt_unlock_block(cl, cl.path_blk[released]);
    }
    if (leaf) {
      cl.leaf = v.blk;
      cl.depth = depth;
      *pos = v.hi;
      *count = n;
      return 0;
    }
    cl.path_pos[depth] = v.hi;
    b = v.child;
  }
}

int bt_set_position(Call& cl, int32_t leaf, const char* buf, int i, int n) {
  Slot& s = *cl.f;
  s.has_cur = 1;
  s.cur = {leaf, i < n ? i : n};
  if (i < n) s.next = {leaf, i + 1};
  else s.next = {get32(buf + 7), 1};
  if (i >= 2) s.prev = {leaf, i - 1};
  else s.prev = {get32(buf + 3), -1};
  if (s.share == 1 && s.leafcopy) {
    std::memcpy(s.leafcopy, buf, static_cast<size_t>(s.bsize));
    s.leafcopy_block = leaf;
    if (s.cur.index >= 1)
      std::memcpy(s.poskeycopy, buf + 11 + (s.cur.index - 1) * cl.E, static_cast<size_t>(cl.S));
  }
  return 0;
}

/* Finds the place of the search key again after a change that moved
** entries between blocks, in the leaves that the change wrote: after an
** insert the position is at the new entry; after a delete, next is the
** entry that followed the removed one and previous the one before it, with
** no current entry. */
int bt_relocate_position(Call& cl, int deleted) {
  Slot& s = *cl.f;
  if (cl.tree.res_n < 1) return 0;
  for (int i = 0; i < cl.tree.res_n; ++i) {
    char* buf = cl.tree.res_buf[i];
    int n = get16(buf + 1);
    int hi = bt_search_block(cl, buf, n);
    bool last = i + 1 == cl.tree.res_n;
    if (hi > n && !last) continue;
    int32_t leaf = cl.tree.res_blk[i];
    if (!deleted) {
      if (hi > n) hi = n;
      return bt_set_position(cl, leaf, buf, hi, n);
    }
    s.has_cur = 0;
    if (hi <= n) s.next = {leaf, hi};
    else s.next = {get32(buf + 7), 1};
    if (hi >= 2) s.prev = {leaf, hi - 1};
    else s.prev = {get32(buf + 3), -1};
    if (s.share == 1 && s.poskeycopy) std::memcpy(s.poskeycopy, cl.search, static_cast<size_t>(cl.S));
    return 0;
  }
  return 0;
}

/* Inserts the search key with recno at position p of the leaf in cl.blk. */
int bt_insert_at(Call& cl, int p, int n, int32_t recno) {
  Slot& s = *cl.f;
  cl.refused = 0;
  cl.tree.spares = cl.tree.spare_used = 0;
  const int E = cl.E;
  const int n1 = n + 1;
  const bool fits = n1 * E + 11 <= s.bsize;
  const int32_t L = cl.path_blk[cl.depth];
  char* b = leaf_for_change(cl, L, fits);
  if (!b) return -1;
  char* e = b + 11 + (p - 1) * E;
  std::memmove(e + E, e, static_cast<size_t>(n - p + 1) * E);
  std::memcpy(e, cl.search, static_cast<size_t>(cl.S));
  put32(e + cl.S, recno);
  put16(b + 1, n1);
  const bool here = s.poskey == cl.k;
  if (fits) {
    if (b == cl.blk && bt_write_block(cl, L, cl.blk) != 0) return -1;
    if (here) bt_set_position(cl, L, b, p, n1);
    return 0;
  }
  cl.tree.res_n = 0;
  if (int r = leaf_overflow(cl, n1); r != 0) return r;
  if (here) return bt_relocate_position(cl, 0);
  return 0;
}

int bt_prepare_insert(Call& cl, int n) {
  const Slot& s = *cl.f;
  const int d = cl.depth;
  if (s.share != 1 || d == 0 || (n + 1) * cl.E + 11 <= s.bsize) return 0;
  if (read_inner(cl, cl.path_blk[d - 1], cl.tree.parent) != 0) return -1;
  const int c = cl.path_pos[d - 1], np = get16(cl.tree.parent + 1);
  const int32_t left = get32(cl.blk + 3), right = get32(cl.blk + 7);
  if (c > 1 && left != 0) {
    if (int lk = bt_lock_leaf(cl, left); lk != 0) return lk;
  }
  if (c <= np && right != 0) {
    if (int lk = bt_lock_leaf(cl, right); lk != 0) return lk;
  }
  return 0;
}

int bt_tree_insert(Call& cl, int32_t recno) {
  cl.refused = 0;
  for (;;) {
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return -1;
    int r = bt_insert_at(cl, p, n, recno);
    if (r != kRestart) return r;
  }
}

int32_t bt_matching_entry(Call& cl, int p, int n) {
  const unsigned char* e = reinterpret_cast<const unsigned char*>(cl.leaf + 11 + (p - 1) * cl.E);
  if (p > n || bt_key_compare(cl, cl.search, e) != 0) return 0;
  return get32(e + cl.S);
}

char* bt_own_leaf(Call& cl) {
  if (cl.leaf != cl.blk) std::memcpy(cl.blk, cl.leaf, static_cast<size_t>(cl.f->bsize));
  cl.leaf = cl.blk;
  return cl.blk;
}

int bt_tree_delete(Call& cl, int32_t* recno) {
  for (;;) {
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return -1;
    int r = bt_delete_at(cl, p, n, recno);
    if (r != kRestart) return r;
  }
}

int bt_delete_at(Call& cl, int p, int n, int32_t* recno) {
  Slot& s = *cl.f;
  cl.tree.given_ups = 0;
  const int B = s.bsize, E = cl.E, m = leaf_max(cl);
  const int32_t found = bt_matching_entry(cl, p, n);
  if (found == 0) return fail(cl, kNotFound, kDetailKeyMissing + cl.k - 1);
  if (recno) *recno = found;
  const bool here = s.poskey == cl.k;
  const int n1 = n - 1;
  const int d = cl.depth;
  const int32_t L = cl.path_blk[d];
  const bool stays = d == 0 || 2 * n1 * E + 11 > B; /* the leaf stays more than half full */
  char* b = leaf_for_change(cl, L, stays);
  if (!b) return -1;
  char* e = b + 11 + (p - 1) * E;
  std::memmove(e, e + E, static_cast<size_t>(n - p) * E);
  put16(b + 1, n1);
  blank_from(b, 11 + n1 * E, B);
  if (stays) {
    if (b == cl.blk && bt_write_block(cl, L, cl.blk) != 0) return -1;
    if (here) {
      s.has_cur = 0;
      if (p <= n1) s.next = {L, p};
      else s.next = {get32(b + 7), 1};
      if (p >= 2) s.prev = {L, p - 1};
      else s.prev = {get32(b + 3), -1};
      if (s.share == 1 && s.poskeycopy) std::memcpy(s.poskeycopy, cl.search, static_cast<size_t>(cl.S));
    }
    return 0;
  }

  cl.tree.res_n = 0;
  const int32_t P = cl.path_blk[d - 1];
  const int c = cl.path_pos[d - 1];
  if (read_inner(cl, P, cl.tree.parent) != 0) return -1;
  const int np = get16(cl.tree.parent + 1);
  const bool left_nb = c > 1;
  const int32_t nbr = left_nb ? get32(cl.blk + 3) : get32(cl.blk + 7);
  if (nbr == 0 || (!left_nb && c > np)) {
    if (bt_write_block(cl, L, cl.blk) != 0) return -1;
    note_leaves(cl, L, cl.blk, 0, nullptr);
    return here ? bt_relocate_position(cl, 1) : 0;
  }
  if (int lk = bt_lock_leaf(cl, nbr); lk != 0) return lk;
  if (read_leaf(cl, nbr, cl.tree.neighbour) != 0) return -1;
  const int nn = get16(cl.tree.neighbour + 1);
  const int t = nn + n1;
  char* lbuf = left_nb ? cl.tree.neighbour : cl.blk;
  char* rbuf = left_nb ? cl.blk : cl.tree.neighbour;
  const int lcount = get16(lbuf + 1);
  std::memcpy(cl.tree.combined, lbuf + 11, static_cast<size_t>(lcount) * E);
  std::memcpy(cl.tree.combined + lcount * E, rbuf + 11, static_cast<size_t>(t - lcount) * E);
  if (t > m) {
    int lc = t / 2;
    fill_leaf(cl, lbuf, cl.tree.combined, lc);
    fill_leaf(cl, rbuf, cl.tree.combined + lc * E, t - lc);
    if (bt_write_block(cl, L, cl.blk) != 0 || bt_write_block(cl, nbr, cl.tree.neighbour) != 0) return -1;
    if (left_nb) note_leaves(cl, nbr, cl.tree.neighbour, L, cl.blk);
    else note_leaves(cl, L, cl.blk, nbr, cl.tree.neighbour);
    std::memcpy(inner_key(cl, cl.tree.parent, left_nb ? c - 1 : c), cl.tree.combined + (lc - 1) * E, static_cast<size_t>(cl.S));
    if (bt_write_block(cl, P, cl.tree.parent) != 0) return -1;
    return here ? bt_relocate_position(cl, 1) : 0;
  }

  /* merge: the leaf beyond the pair gets a new link */
  const int32_t outer = left_nb ? (c == np + 1 ? get32(cl.tree.neighbour + 3) : get32(cl.blk + 7)) : get32(cl.tree.neighbour + 7);
  if (outer != 0) {
    if (int lk = bt_lock_leaf(cl, outer); lk != 0) return lk;
  }
  int32_t survivor, freed;
  int off;
  if (left_nb) {
    int32_t outer_prev = get32(cl.tree.neighbour + 3), outer_next = get32(cl.blk + 7);
    if (c == np + 1) {
      survivor = L;
      freed = nbr;
      off = 3 + (c - 2) * E;
      put32(cl.blk + 3, outer_prev);
      put32(cl.blk + 7, outer_next);
      fill_leaf(cl, cl.blk, cl.tree.combined, t);
      if (bt_write_block(cl, L, cl.blk) != 0) return -1;
      note_leaves(cl, L, cl.blk, 0, nullptr);
      if (relink(cl, outer, 7, L) != 0) return -1;
    } else {
      survivor = nbr;
      freed = L;
      off = 7 + (c - 2) * E;
      put32(cl.tree.neighbour + 3, outer_prev);
      put32(cl.tree.neighbour + 7, outer_next);
      fill_leaf(cl, cl.tree.neighbour, cl.tree.combined, t);
      if (bt_write_block(cl, nbr, cl.tree.neighbour) != 0) return -1;
      note_leaves(cl, nbr, cl.tree.neighbour, 0, nullptr);
      if (relink(cl, outer, 3, nbr) != 0) return -1;
    }
  } else {
    survivor = L;
    freed = nbr;
    off = 7 + (c - 1) * E;
    put32(cl.blk + 7, outer);
    fill_leaf(cl, cl.blk, cl.tree.combined, t);
    if (bt_write_block(cl, L, cl.blk) != 0) return -1;
    note_leaves(cl, L, cl.blk, 0, nullptr);
    if (relink(cl, outer, 3, L) != 0) return -1;
  }
  give_up_block(cl, freed);
  bt_release_leaf_level(cl);
  std::memcpy(cl.tree.shrink, cl.tree.parent, static_cast<size_t>(B));
  if (parent_shrink(cl, d - 1, cl.tree.shrink, off, survivor) != 0) return -1;
  if (free_given_up(cl) != 0) return -1;
  return here ? bt_relocate_position(cl, 1) : 0;
}

}  // namespace zt
