/*
** The check of a Zolmtree file, read-only and independent of the engine.
**
** Reads the header (BASENAME.zol), the index (.i1, or .pgi for program
** descriptions) and the data file (BASENAME, .dbf or .pgm) and checks: the
** header lines and limits, the clean-close mark, index block 1, every tree
** (block types and counts, key order inside blocks and against the
** separators of the inner blocks, equal leaf depth, the leaf chain in both
** directions, no block used twice), the entry count of every key against
** the record count, both free lists, that every index block is accounted
** for, and the cross check of data and index: every live record is found by
** every key, every entry points at a live record and holds the key its
** record has (built by the caller's rules, else by the header's definition
** of the key as every program builds it), each record judged by the
** caller's rules of what the records hold (when given), the free record
** numbers point at deleted records, and the data file ends where a record
** ends.
**
** It reads the files itself, so that it can judge what the engine wrote;
** the keys of a record are built by the engine's own routine.
** Only regular files are read: a pipe put in a file's place would make the
** check wait for ever, a device such as /dev/zero would feed it without
** end; either is named as the fault it is. The state of one check is the
** Check below; nothing is kept between calls.
*/
#include "files/treecheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "files/btree.h"
#include "files/filetab.h"
#include "files/keydef.h"
#include "platform/kernel.h"

namespace zfile {

namespace {

constexpr size_t kMaxFaults = 200;

/* The faults of the check that runs (one at a time: the check is short
** and sequential). */
thread_local std::vector<std::string>* g_faults = nullptr;
thread_local std::string* g_unclean = nullptr;

void fault(const std::string& text) {
  if (g_faults->size() < kMaxFaults) g_faults->push_back(text);
  else if (g_faults->size() == kMaxFaults) g_faults->push_back("further faults not listed");
}

int32_t get32(const unsigned char* b) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}
int get16(const unsigned char* b) { return b[0] | b[1] << 8; }

/* The check's paths are the system's (UTF-8); the platform layer takes
** them in code page 850, as the engine names its files. */
std::string sys(const std::string& p) { return win::oem_path(p); }

/* Whether there is something at path (a link to nothing is nothing);
** nothing is opened, so a pipe there does not make the look wait. */
bool exists(const std::string& p) { return win::file_exists(sys(p)); }

/* What stands at path when it is no regular file ("" when it is one, or
** when there is nothing). */
std::string not_regular(const std::string& p) {
  if (win::regular_file(sys(p)) != -1) return "";
  return win::last_error() == win::ERR_ISDIR ? "it is a folder" : "it is no regular file (a device, a pipe or a socket)";
}

/* The size of the regular file at p (-1 when it cannot be opened). */
int64_t size_of(const std::string& p) {
  const int fd = win::open_regular_file(sys(p));
  if (fd < 0) return -1;
  const int64_t n = win::file_size(fd);
  win::close(fd);
  return n;
}

/* Reads the regular file at p whole, or its first `most` bytes; false when
** it cannot be read (missing, no regular file: nothing is read then). */
bool read_file(const std::string& p, std::vector<unsigned char>& out, size_t most = SIZE_MAX) {
  out.clear();
  const int fd = win::open_regular_file(sys(p));
  if (fd < 0) return false;
  unsigned char buf[65536];
  bool ok = true;
  while (out.size() < most) {
    const long n = win::read(fd, buf, std::min(sizeof buf, most - out.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  win::close(fd);
  return ok;
}

/* The base name lower-cased (ASCII and the UTF-8 umlauts), as the engine
** builds its file names. */
std::string lower_base(std::string p) {
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  size_t from = p.rfind('/');
  from = from == std::string::npos ? 0 : from + 1;
  for (size_t i = from; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 'A' && c <= 'Z') p[i] = static_cast<char>(c + 32);
    if (c == 0xC3 && i + 1 < p.size()) {
      unsigned char d = static_cast<unsigned char>(p[i + 1]);
      if (d == 0x84 || d == 0x96 || d == 0x9C) p[i + 1] = static_cast<char>(d + 0x20);
    }
  }
  return p;
}

long leading(const std::string& s, size_t* end) {
  size_t i = 0;
  long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (v < 100000000) v = v * 10 + (s[i] - '0');
    ++i;
  }
  *end = i;
  return i ? v : -1;
}

/* The header lines the engine reads (kMaxKeys + 6), and the bytes it reads
** them from. */
constexpr size_t kHeaderLinesRead = 27;
constexpr size_t kHeaderBytesRead = 8192;

/* Record 1 of an own data file is written with at most this many bytes
** (the engine's buffer): a file of long records that holds no other record
** may be shorter than one record. */
constexpr int64_t kRecordOneBytes = 2304;

struct Header {
  int nkeys = 0;
  int klen[22] = {};
  zkeydef::KeyDef def[22]; /* each key's parts (sound[k]: they obey the rules) */
  bool sound[22] = {};
  int bsize = 0, reclen = 0, counter = 0;
  bool dbase = false, mark_n = false;
};

bool parse_header(const std::vector<unsigned char>& t, Header& h) {
  std::vector<std::string> lines;
  std::string cur;
  for (unsigned char c : t) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  auto trim = [](std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
  };
  size_t end;
  if (lines.empty()) {
    fault("header: empty");
    return false;
  }
  std::string l0 = trim(lines[0]);
  long k = leading(l0, &end);
  if (k < 1 || k > 21 || end != l0.size()) {
    fault("header: line 1: number of keys \"" + l0 + "\" is not 1..21");
    return false;
  }
  h.nkeys = static_cast<int>(k);
  if (lines.size() < static_cast<size_t>(h.nkeys) + 5) {
    fault("header: " + std::to_string(lines.size()) + " lines, " + std::to_string(h.nkeys + 5) + " expected");
    return false;
  }
  /* the engine reads the first lines of every header, as many as the most
  ** keys need (21 + 6), and refuses one that is too long among them, also
  ** behind the lines the header's keys use */
  for (size_t i = 0; i < lines.size() && i < kHeaderLinesRead; ++i) {
    if (lines[i].size() > static_cast<size_t>(zkeydef::kMaxHeaderLine))
      fault("header: line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
            " characters, more than " + std::to_string(zkeydef::kMaxHeaderLine));
  }
  std::string lb = trim(lines[h.nkeys + 1]);
  long bs = leading(lb, &end);
  if ((bs != 512 && bs != 1024) || end != lb.size()) {
    fault("header: block size \"" + lb + "\" is not 512 or 1024");
    return false;
  }
  h.bsize = static_cast<int>(bs);
  std::string lr = trim(lines[h.nkeys + 2]);
  long rl = leading(lr, &end);
  if (rl < 1 || rl > 32765) {
    fault("header: record length \"" + lr + "\" is not 1..32765");
    return false;
  }
  h.reclen = static_cast<int>(rl);
  if (end < lr.size()) {
    if (lr.substr(end) == "D") h.dbase = true;
    else fault("header: record length line \"" + lr + "\" has an unknown mark");
  }
  if (!h.dbase && h.reclen < 11) fault("header: record length " + lr + " of an own data file is below 11");
  bool ok = true;
  for (int i = 1; i <= h.nkeys; ++i) {
    zkeydef::KeyDef def;
    std::string why = zkeydef::parse_key_definition(lines[i], h.reclen, def);
    if (def.len < 1) {
      fault("header: key " + std::to_string(i) + ": " + why);
      ok = false;
      continue;
    }
    h.klen[i] = def.len + (i >= 2 ? 4 : 0);
    h.def[i] = def;
    h.sound[i] = why.empty();
    if (!why.empty()) fault("header: key " + std::to_string(i) + ": " + why);
  }
  std::string lc = trim(lines[h.nkeys + 3]);
  long ct = leading(lc, &end);
  if (ct < 0) {
    fault("header: counter line \"" + lc + "\" is not a number");
    return false;
  }
  h.counter = static_cast<int>(ct);
  h.mark_n = end < lc.size() && lc[end] == 'N';
  if (!h.mark_n) *g_unclean = "header: counter line without the \"N\" mark (file is treated as not cleanly closed)";
  else if (h.counter != 0)
    *g_unclean = "header: open-for-write counter " + std::to_string(h.counter) + ": file was not closed cleanly";
  return ok;
}

struct Index {
  const std::vector<unsigned char>* data = nullptr;
  int bsize = 0;
  int32_t next = 0;
  int32_t nblocks_file = 0;
  const unsigned char* block(int32_t n) const {
    if (n < 1 || n > nblocks_file) return nullptr;
    return data->data() + static_cast<size_t>(n - 1) * bsize;
  }
};

int compare(const unsigned char* a, const unsigned char* b, int k, int S) {
  int c = std::memcmp(a, b, static_cast<size_t>(k == 1 ? S : S - 4));
  if (c != 0 || k == 1) return c < 0 ? -1 : c > 0;
  int32_t ra = get32(a + S - 4), rb = get32(b + S - 4);
  return ra < rb ? -1 : ra > rb;
}

struct TreeWalk {
  const Index* ix;
  int k, S, E;
  std::vector<int>* owner;  /* per block: 0 free, else the user */
  std::vector<int32_t> leaves;
  std::vector<int32_t> recnos;
  std::vector<const unsigned char*> entries; /* the entry of each of recnos */
  int leaf_depth = -1;
  bool broken = false;
  std::string name;

  bool claim(int32_t b, const std::string& what) {
    if (b < 2 || b > ix->nblocks_file || (ix->next > 0 && b >= ix->next)) {
      fault(name + ": " + what + " points at block " + std::to_string(b) + " outside the index");
      broken = true;
      return false;
    }
    if ((*owner)[b] != 0) {
      fault(name + ": block " + std::to_string(b) + " is used twice");
      broken = true;
      return false;
    }
    (*owner)[b] = k;
    return true;
  }

  /* Walks the subtree of block b; lo/hi bound its keys (null: open). */
  void walk(int32_t b, int depth, const unsigned char* lo, const unsigned char* hi, const std::string& via) {
    if (broken) return;
    if (depth > 32) {
      fault(name + ": tree deeper than 32 levels");
      broken = true;
      return;
    }
    if (!claim(b, via)) return;
    const unsigned char* blk = ix->block(b);
    int n = get16(blk + 1);
    std::string at = name + ": block " + std::to_string(b);
    if (blk[0] == 'B') {
      if (n > (ix->bsize - 11) / E) {
        fault(at + ": leaf count " + std::to_string(n) + " above its capacity");
        broken = true;
        return;
      }
      if (leaf_depth < 0) leaf_depth = depth;
      else if (leaf_depth != depth) fault(at + ": leaf at depth " + std::to_string(depth) + ", others at " + std::to_string(leaf_depth));
      if (n == 0 && depth > 0) fault(at + ": empty leaf below the root");
      leaves.push_back(b);
      for (int i = 1; i <= n; ++i) {
        const unsigned char* e = blk + 11 + (i - 1) * E;
        if (i > 1 && compare(e - E, e, k, S) >= 0)
          fault(at + ": entries " + std::to_string(i - 1) + " and " + std::to_string(i) + " out of order");
        if (lo && compare(e, lo, k, S) <= 0) fault(at + ": entry " + std::to_string(i) + " not above its separator");
        if (hi && compare(e, hi, k, S) > 0) fault(at + ": entry " + std::to_string(i) + " above its separator");
        int32_t r = get32(e + S);
        if (k >= 2 && get32(e + S - 4) != r)
          fault(at + ": entry " + std::to_string(i) + ": stored key ends in another record number");
        recnos.push_back(r);
        entries.push_back(e);
      }
      return;
    }
    if (blk[0] != 'K') {
      fault(at + ": type '" + std::string(1, blk[0] >= 32 && blk[0] < 127 ? static_cast<char>(blk[0]) : '?') +
            "' where a tree block belongs");
      broken = true;
      return;
    }
    if (n < 1 || n > (ix->bsize - 7) / E) {
      fault(at + ": inner key count " + std::to_string(n) + " outside 1.." + std::to_string((ix->bsize - 7) / E));
      broken = true;
      return;
    }
    for (int i = 1; i <= n; ++i) {
      const unsigned char* key = blk + 7 + (i - 1) * E;
      if (i > 1 && compare(key - E, key, k, S) >= 0) fault(at + ": keys " + std::to_string(i - 1) + " and " + std::to_string(i) + " out of order");
      if (lo && compare(key, lo, k, S) <= 0) fault(at + ": key " + std::to_string(i) + " not above its separator");
      if (hi && compare(key, hi, k, S) > 0) fault(at + ": key " + std::to_string(i) + " above its separator");
    }
    for (int i = 1; i <= n + 1 && !broken; ++i) {
      int32_t child = get32(blk + 3 + (i - 1) * E);
      const unsigned char* clo = i == 1 ? lo : blk + 7 + (i - 2) * E;
      const unsigned char* chi = i == n + 1 ? hi : blk + 7 + (i - 1) * E;
      walk(child, depth + 1, clo, chi, "block " + std::to_string(b) + " child " + std::to_string(i));
    }
  }

  void check_chain() {
    if (broken) return;
    for (size_t i = 0; i < leaves.size(); ++i) {
      const unsigned char* blk = ix->block(leaves[i]);
      int32_t prev = get32(blk + 3), next = get32(blk + 7);
      int32_t want_prev = i == 0 ? 0 : leaves[i - 1];
      int32_t want_next = i + 1 == leaves.size() ? 0 : leaves[i + 1];
      if (prev != want_prev)
        fault(name + ": leaf " + std::to_string(leaves[i]) + ": previous link " + std::to_string(prev) + ", " +
              std::to_string(want_prev) + " expected");
      if (next != want_next)
        fault(name + ": leaf " + std::to_string(leaves[i]) + ": next link " + std::to_string(next) + ", " +
              std::to_string(want_next) + " expected");
    }
  }
};

/* The state of one check: the files as read, the numbers of index block 1
** and of the data file, and what the walks of the trees found. */
struct Check {
  const KeyBuilder& keys;
  const RecordCheck& judge;
  Header h;
  std::vector<unsigned char> idx, dat;
  int B = 0, K = 0, L = 0;
  Index ix;
  int32_t free_rec = 0, highest_ix = 0, free_blk = 0, count = 0;
  int64_t doff = 0, dsize = 0; /* where record 1 begins; the data file's size */
  int32_t highest = 0;         /* the highest record number the data file holds */
  int first = 2;               /* the first record number of a record */
  int32_t in_use = 0;          /* entries and free numbers lie in first..in_use */
  std::vector<zt::DbField> fields; /* a dBASE file's fields */
  std::string rec;
  char own[zkeydef::kMaxKeyLength + 1], form[zkeydef::kMaxKeyLength + 1];
  int key_now = 0, key_cmp = 0; /* the key walked, the bytes its entries compare */
  std::vector<char> in_key1;    /* per record: found by key 1 */
  std::vector<int> owner;       /* per index block: 0 free, else its user */
  std::vector<int32_t> first_key_order;

  Check(const KeyBuilder& k, const RecordCheck& j) : keys(k), judge(j) {}

  /* Whether record r is live: not deleted. */
  bool live(int32_t r) const {
    int64_t off = doff + static_cast<int64_t>(r - 1) * L;
    if (off >= static_cast<int64_t>(dat.size())) return true; /* beyond the end reads as blanks */
    unsigned char c = dat[static_cast<size_t>(off)];
    if (h.dbase) return c != '*';
    /* The engine overwrites a deleted record wholly with NULs; a record
    ** that only begins with NUL is live (a program may write NULs). */
    int64_t end = std::min<int64_t>(off + L, static_cast<int64_t>(dat.size()));
    for (int64_t i = off; i < end; ++i) {
      if (dat[static_cast<size_t>(i)] != 0) return true;
    }
    return false;
  }

  /* Record r's bytes; bytes beyond the data file read as blanks. */
  const std::string& record_at(int32_t r) {
    const int64_t off = doff + static_cast<int64_t>(r - 1) * L;
    rec.assign(static_cast<size_t>(L), ' ');
    if (off < dsize) {
      const int64_t n = std::min<int64_t>(L, dsize - off);
      std::memcpy(rec.data(), dat.data() + off, static_cast<size_t>(n));
    }
    return rec;
  }

  /* The record's own key key_now against the stored key of its entry: key
  ** 1 whole, the others without the record number they end in. Bytes
  ** beyond the data file read as blanks. The key is built by the rules of
  ** the caller (keys), else by the header's definition of the key, as
  ** every program builds it (its parts; a dBASE record's numbers as their
  ** values), converted as the program's flags of the key say, which the
  ** header does not hold: the entry is the record's key when it is one of
  ** its forms (as it stands, in the collation table's ranks, upper-cased
  ** first). A record that another one overwrote, or blanks under the key
  ** of a record that was never written, have none of them.
  ** 1 it does, 0 it does not, -1 the record's key holds a NUL byte: the
  ** engine hands keys on as texts that end at it. */
  int holds_its_key(int32_t r, const unsigned char* entry) {
    record_at(r);
    if (keys) {
      const std::string want = keys(key_now, rec);
      if (want.find('\0') != std::string::npos) return -1;
      return want.size() == static_cast<size_t>(key_cmp) && std::memcmp(want.data(), entry, want.size()) == 0;
    }
    const size_t n = static_cast<size_t>(key_cmp);
    if (!h.sound[key_now]) return 1; /* named as a fault of the header */
    zt::bt_record_key(h.def[key_now], key_cmp, rec.data(), L, h.dbase ? &fields : nullptr, own);
    if (std::memchr(own, 0, n)) return -1;
    if (std::memcmp(own, entry, n) == 0) return 1;
    for (int mode = 0; mode <= 1; ++mode) {
      std::memcpy(form, own, n + 1);
      convert_key(form, mode);
      if (std::memcmp(form, entry, n) == 0) return 1;
    }
    return 0;
  }
};

/* Reads the header, the index and the data file of lb into c. False when
** the check cannot go on: the header is not a regular file, cannot be read
** or holds no keys, or the index or data file is not a regular file. */
bool read_files(Check& c, const std::string& lb) {
  std::vector<unsigned char> htext;
  if (const std::string w = not_regular(lb + ".zol"); !w.empty()) {
    fault("header " + lb + ".zol: " + w);
    return false;
  }
  /* the engine reads the lines at the header's beginning; a header far
  ** longer than they are is not read whole */
  if (!read_file(lb + ".zol", htext, 8 * kHeaderBytesRead)) {
    fault("header " + lb + ".zol cannot be read");
    return false;
  }
  if (!parse_header(htext, c.h) || c.h.nkeys == 0) return false;
  bool pgm = exists(lb + ".pgi") && !exists(lb + ".i1");
  std::string iname = lb + (pgm ? ".pgi" : ".i1");
  std::string dname = pgm ? lb + ".pgm" : c.h.dbase ? lb + ".dbf" : lb;
  bool irregular = false;
  for (const std::string* p : {&iname, &dname}) {
    if (const std::string w = not_regular(*p); !w.empty()) {
      fault((p == &iname ? "index file " : "data file ") + *p + ": " + w);
      irregular = true;
    }
  }
  if (irregular) return false;
  if (!read_file(iname, c.idx)) fault("index file " + iname + " cannot be read");
  if (!read_file(dname, c.dat)) fault("data file " + dname + " cannot be read");
  c.B = c.h.bsize;
  c.K = c.h.nkeys;
  c.L = c.h.reclen;
  c.ix.data = &c.idx;
  c.ix.bsize = c.B;
  c.ix.nblocks_file = static_cast<int32_t>(c.idx.size() / static_cast<size_t>(c.B));
  return true;
}

/* Reads the numbers of index block 1. A wild next block (negative, or
** beyond the file) is named and the walk keeps to the blocks the file
** holds. */
void read_block_one(Check& c) {
  const unsigned char* b1 = c.ix.block(1);
  const int K = c.K;
  c.ix.next = get32(b1);
  c.free_rec = get32(b1 + 4);
  c.highest_ix = get32(b1 + 8);
  c.free_blk = get32(b1 + 12);
  c.count = get32(b1 + 16);
  if (c.ix.next < K + 3) fault("index block 1: next block " + std::to_string(c.ix.next) + " below " + std::to_string(K + 3));
  if (static_cast<int64_t>(c.ix.next) - 1 > c.ix.nblocks_file)
    fault("index block 1: next block " + std::to_string(c.ix.next) + " beyond the file's " +
          std::to_string(c.ix.nblocks_file) + " blocks");
  if (c.ix.next < K + 3 || static_cast<int64_t>(c.ix.next) - 1 > c.ix.nblocks_file) c.ix.next = c.ix.nblocks_file + 1;
  if (c.count < 0) fault("index block 1: record count " + std::to_string(c.count) + " is negative");
}

/* Reads the data file's highest record number and where its records begin,
** and keeps the checks that follow to the records the file holds. */
void read_data_numbers(Check& c) {
  const std::vector<unsigned char>& dat = c.dat;
  const int L = c.L;
  c.first = c.h.dbase ? 1 : 2;
  if (c.h.dbase) {
    if (dat.size() < 32) {
      fault("dBASE header shorter than 32 bytes");
    } else {
      c.doff = get16(dat.data() + 8);
      c.highest = get32(dat.data() + 4);
      if (get16(dat.data() + 10) != L) fault("dBASE header: record length differs from the header file");
    }
  } else if (!dat.empty()) {
    char r1[12] = {};
    std::memcpy(r1, dat.data(), std::min<size_t>(11, dat.size()));
    long long v = std::strtoll(r1, nullptr, 10);
    c.highest = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v);
    if (c.highest < 1) fault("data record 1: highest record number missing");
  }
  /* Numbers are handed out from index block 1 in shared mode, where a
  ** deleted highest record lowers only the number in block 1 and the data
  ** file keeps the larger one (the records between are deleted ones);
  ** elsewhere both are written alike at close. A data file that says less
  ** than block 1 would hand out numbers in use. */
  if (c.highest < c.highest_ix)
    fault("highest record number: data file " + std::to_string(c.highest) + ", index block 1 " +
          std::to_string(c.highest_ix));
  /* Every record up to the highest number has been written, so the data
  ** file holds it whole (record 1 of a long record may be written short).
  ** A larger number is damage; the checks below keep to the records the
  ** file holds, so that a wild number costs neither time nor memory. An
  ** own data file that ends inside a record that the numbers count was cut
  ** (a copy broken off): that record is not the one written. (Bytes of a
  ** record beyond them are what a write left that failed on a full disk:
  ** its number was given back, and the next record of that number is
  ** written over them.) */
  c.dsize = static_cast<int64_t>(dat.size());
  const int64_t dsize = c.dsize;
  int64_t held = dsize > c.doff ? (dsize - c.doff + L - 1) / L : 0;
  if (!c.h.dbase && dsize > std::min<int64_t>(L, kRecordOneBytes) && dsize % L != 0 &&
      dsize / L + 1 <= std::max(c.highest, c.highest_ix)) {
    fault("data file: its last record is cut short (" + std::to_string(dsize % L) + " of " + std::to_string(L) +
          " bytes)");
    held = dsize / L;
  }
  if (c.highest > held) {
    fault("highest record number " + std::to_string(c.highest) + " beyond the " + std::to_string(held) +
          " records of the data file");
    c.highest = static_cast<int32_t>(held);
  }
  /* index entries and free record numbers lie within both numbers */
  c.in_use = std::min(c.highest, c.highest_ix);
  for (int64_t at = 32; c.h.dbase && at + 32 <= std::min<int64_t>(c.doff, dsize) && dat[static_cast<size_t>(at)] != 0x0D;
       at += 32) {
    const int pos = c.fields.empty() ? 2 : c.fields.back().pos + c.fields.back().width;
    c.fields.push_back(zt::bt_dbase_field(reinterpret_cast<const char*>(dat.data() + at), pos));
  }
}

/* Checks the entries of a sound tree w of key k against the data file:
** each points at a live record of its own, which has the key of its entry;
** key 1 judges each record's own bytes and notes the records it finds,
** the other keys find the same records. */
void check_entries(Check& c, int k, const TreeWalk& w) {
  c.key_now = k;
  c.key_cmp = k == 1 ? w.S : w.S - 4;
  if (static_cast<int64_t>(w.recnos.size()) != c.count)
    fault(w.name + ": " + std::to_string(w.recnos.size()) + " entries, record count " + std::to_string(c.count));
  std::vector<char> seen(c.in_key1.size(), 0);
  int reported = 0;
  for (size_t i = 0; i < w.recnos.size(); ++i) {
    const int32_t r = w.recnos[i];
    if (r < c.first || r > c.in_use) {
      if (reported++ < 10)
        fault(w.name + ": entry for record " + std::to_string(r) + " outside " + std::to_string(c.first) + ".." +
              std::to_string(c.in_use));
      continue;
    }
    if (seen[static_cast<size_t>(r)]++) {
      if (reported++ < 10) fault(w.name + ": record " + std::to_string(r) + " has two entries");
      continue;
    }
    if (!c.live(r)) {
      if (reported++ < 10) fault(w.name + ": entry for deleted record " + std::to_string(r));
    } else {
      const int held = c.holds_its_key(r, w.entries[i]);
      if (held == 0 && reported++ < 10)
        fault(w.name + ": record " + std::to_string(r) + " does not have the key of its entry");
      if (held < 0 && reported++ < 10)
        fault(w.name + ": record " + std::to_string(r) +
              " has a NUL byte in its key, which no key may hold (its reads by key fail)");
    }
    /* the record's own bytes, judged once: by the walk of key 1 */
    if (k == 1 && c.judge && c.live(r)) {
      const std::string what = c.judge(c.record_at(r));
      if (!what.empty() && reported++ < 10) fault("data record " + std::to_string(r) + ": " + what);
    }
    if (k == 1) c.in_key1[static_cast<size_t>(r)] = 1;
    else if (!c.in_key1[static_cast<size_t>(r)] && reported++ < 10)
      fault(w.name + ": record " + std::to_string(r) + " is not found by key 1");
  }
  if (k >= 2) {
    for (int32_t r = c.first; r <= c.highest; ++r) {
      if (c.in_key1[static_cast<size_t>(r)] && !seen[static_cast<size_t>(r)] && reported++ < 10)
        fault(w.name + ": record " + std::to_string(r) + " is not found by this key");
    }
  }
}

/* Walks the tree of every key (its root is block k + 1) and checks the
** entries of each sound one; keeps key 1's record order when asked. */
void check_trees(Check& c, bool want_order) {
  const int K = c.K;
  for (int k = 1; k <= K; ++k) c.owner[static_cast<size_t>(k + 1)] = -1;
  c.owner[static_cast<size_t>(K + 2)] = -1;
  for (int k = 1; k <= K; ++k) {
    TreeWalk w;
    w.ix = &c.ix;
    w.k = k;
    w.S = c.h.klen[k];
    w.E = w.S + 4;
    w.owner = &c.owner;
    w.name = "key " + std::to_string(k);
    c.owner[static_cast<size_t>(k + 1)] = 0;
    w.walk(k + 1, 0, nullptr, nullptr, "root");
    w.check_chain();
    if (w.broken) continue;
    check_entries(c, k, w);
    if (k == 1 && want_order) c.first_key_order = w.recnos;
  }
}

/* Walks a free list from block start: blocks of type `type` chained
** forwards at +3 and backwards at +7, marked user `mark` in c.owner; each
** entry (a number at +11) goes to `entry`. `list` names the list in the
** faults, `kind` the block it must be. */
template <class Entry>
void walk_free_list(Check& c, int32_t start, unsigned char type, int mark, const std::string& list,
                    const std::string& kind, Entry entry) {
  std::set<int32_t> chain_seen;
  int32_t prevb = 0;
  for (int32_t b = start; b != 0;) {
    if (b < c.K + 3 || b >= c.ix.next || b > c.ix.nblocks_file || !chain_seen.insert(b).second) {
      fault(list + ": block " + std::to_string(b) + " outside the index or listed twice");
      break;
    }
    const unsigned char* blk = c.ix.block(b);
    int n = get16(blk + 1);
    if (blk[0] != type || n > (c.B - 12) / 4) {
      fault(list + ": block " + std::to_string(b) + " is not a " + kind);
      break;
    }
    if (c.owner[static_cast<size_t>(b)] != 0) fault(list + ": block " + std::to_string(b) + " is also used elsewhere");
    c.owner[static_cast<size_t>(b)] = mark;
    if (get32(blk + 7) != prevb) fault(list + ": block " + std::to_string(b) + ": previous link wrong");
    for (int i = 1; i <= n; ++i) entry(get32(blk + 11 + 4 * (i - 1)));
    prevb = b;
    b = get32(blk + 3);
  }
}

/* The free record list: each number a deleted record's, listed once and
** found by no key. */
void check_free_records(Check& c) {
  std::vector<char> free_recs(c.in_key1.size(), 0);
  walk_free_list(c, c.free_rec, 'D', 100, "free record list", "record list block", [&](int32_t r) {
    if (r < c.first || r > c.in_use) {
      fault("free record list: record number " + std::to_string(r) + " outside " + std::to_string(c.first) + ".." +
            std::to_string(c.in_use));
    } else if (free_recs[static_cast<size_t>(r)]++) {
      fault("free record list: record " + std::to_string(r) + " listed twice");
    } else if (c.in_key1[static_cast<size_t>(r)]) {
      fault("free record list: record " + std::to_string(r) + " is free and in use");
    } else if (c.live(r)) {
      fault("free record list: record " + std::to_string(r) + " is not deleted");
    }
  });
}

/* Every live record must be found by key 1. */
void check_live_found(Check& c) {
  const std::string what = c.h.dbase ? "dBASE record " : "data record ";
  int reported = 0;
  for (int32_t r = c.first; r <= c.highest; ++r) {
    if (!c.in_key1[static_cast<size_t>(r)] && c.live(r) && reported++ < 10)
      fault(what + std::to_string(r) + " is live but not found by key 1");
  }
}

/* The free block list (each entry a block no tree uses, listed once), then
** every index block accounted for. */
void check_free_blocks(Check& c) {
  walk_free_list(c, c.free_blk, 'L', 101, "free block list", "block list block", [&](int32_t f) {
    if (f < c.K + 3 || f >= c.ix.next || f > c.ix.nblocks_file) {
      fault("free block list: entry " + std::to_string(f) + " outside the index");
    } else if (c.owner[static_cast<size_t>(f)] != 0 && c.owner[static_cast<size_t>(f)] != 102) {
      fault("free block list: block " + std::to_string(f) + " is free and in use");
    } else if (c.owner[static_cast<size_t>(f)] == 102) {
      fault("free block list: block " + std::to_string(f) + " listed twice");
    } else {
      c.owner[static_cast<size_t>(f)] = 102;
    }
  });
  int reported = 0;
  for (int32_t b = c.K + 3; b < c.ix.next && b <= c.ix.nblocks_file; ++b) {
    if (c.owner[static_cast<size_t>(b)] == 0 && reported++ < 10)
      fault("index block " + std::to_string(b) + " is neither in a tree nor on a free list");
  }
}

/* A sound file's records in the order of key 1, read as the engine reads
** them (what lies beyond the data file as blanks). */
void records_in_order(const Check& c, std::string* in_order) {
  const int L = c.L;
  in_order->reserve(c.first_key_order.size() * static_cast<size_t>(L));
  for (const int32_t r : c.first_key_order) {
    const int64_t off = c.doff + static_cast<int64_t>(r - 1) * L;
    const int64_t n = std::clamp<int64_t>(c.dsize - off, 0, L);
    in_order->append(reinterpret_cast<const char*>(c.dat.data()) + std::min(off, c.dsize), static_cast<size_t>(n));
    in_order->append(static_cast<size_t>(L - n), ' ');
  }
}

/* The check itself; the faults go to g_faults. */
void check(const std::string& lb, const KeyBuilder& keys, const RecordCheck& judge, TreeReport& report,
           std::string* in_order) {
  Check c(keys, judge);
  if (!read_files(c, lb)) return;
  int64_t records = 0;
  int32_t used_blocks = 0;
  if (g_faults->empty() || c.ix.nblocks_file >= c.K + 2) {
    if (c.ix.nblocks_file < c.K + 2) {
      fault("index: " + std::to_string(c.ix.nblocks_file) + " blocks, at least " + std::to_string(c.K + 2) +
            " expected");
    } else {
      read_block_one(c);
      records = c.count;
      used_blocks = c.ix.next - 1;
      read_data_numbers(c);
      c.rec.assign(static_cast<size_t>(c.L), ' ');
      c.in_key1.assign(static_cast<size_t>(std::max<int32_t>(c.highest, 0)) + 2, 0);
      c.owner.assign(static_cast<size_t>(c.ix.nblocks_file) + 2, 0);
      check_trees(c, in_order != nullptr);
      check_free_records(c);
      check_live_found(c);
      check_free_blocks(c);
      if (in_order && g_faults->empty() && g_unclean->empty()) records_in_order(c, in_order);
    }
  }
  report.keys = c.K;
  report.records = records;
  report.blocks = used_blocks;
}

/* The first fault of the open check (see tree_open_check), or none. */
OpenFault open_check(const std::string& lb, bool in_use) {
  OpenFault r;
  auto found = [&r](Damage kind, const std::string& file, const std::string& what) {
    r.kind = kind;
    r.file = file;
    r.fault = what;
    return r;
  };
  const std::string hname = lb + ".zol";
  if (const std::string w = not_regular(hname); !w.empty())
    return found(Damage::not_regular, hname, "header " + hname + ": " + w);
  std::vector<unsigned char> htext;
  if (!exists(hname)) return r;
  if (!read_file(hname, htext, kHeaderBytesRead))
    return found(Damage::header, hname, "header " + hname + " cannot be read");
  Header h;
  std::vector<std::string> faults;
  std::string unclean;
  g_faults = &faults;
  g_unclean = &unclean;
  const bool parsed = parse_header(htext, h) && h.nkeys > 0;
  g_faults = nullptr;
  g_unclean = nullptr;
  if (!parsed || !faults.empty())
    return found(Damage::header, hname, faults.empty() ? "header: damaged" : faults.front());
  const bool pgm = exists(lb + ".pgi") && !exists(lb + ".i1");
  const std::string iname = lb + (pgm ? ".pgi" : ".i1");
  const std::string dname = pgm ? lb + ".pgm" : h.dbase ? lb + ".dbf" : lb;
  for (const std::string* p : {&dname, &iname}) {
    if (const std::string w = not_regular(*p); !w.empty())
      return found(Damage::not_regular, *p, (p == &iname ? "index file " : "data file ") + *p + ": " + w);
  }
  if (!exists(dname) || !exists(iname) || !unclean.empty()) return r;
  const int B = h.bsize, K = h.nkeys, L = h.reclen;
  /* block 1 first, the sizes after it: a file grows under a program
  ** that writes, never shrinks, so what block 1 names lies within them */
  std::vector<unsigned char> b1, r1;
  if (!read_file(iname, b1, static_cast<size_t>(B)))
    return found(Damage::index, iname, "index file " + iname + " cannot be read");
  if (!read_file(dname, r1, h.dbase ? 32 : 11))
    return found(Damage::data, dname, "data file " + dname + " cannot be read");
  const int64_t isize = size_of(iname), dsize = size_of(dname);
  const int64_t blocks = isize / B;
  if (blocks < K + 2 || b1.size() < static_cast<size_t>(B))
    return found(Damage::index, iname,
                 "index: " + std::to_string(blocks) + " blocks, at least " + std::to_string(K + 2) + " expected");
  const int32_t next = get32(b1.data()), highest_ix = get32(b1.data() + 8), count = get32(b1.data() + 16);
  if (next < K + 3)
    return found(Damage::index, iname,
                 "index block 1: next block " + std::to_string(next) + " below " + std::to_string(K + 3));
  if (next - 1 > blocks)
    return found(Damage::index, iname,
                 "index block 1: next block " + std::to_string(next) + " beyond the file's " +
                     std::to_string(blocks) + " blocks");
  if (count < 0)
    return found(Damage::index, iname, "index block 1: record count " + std::to_string(count) + " is negative");
  int64_t doff = 0, held = 0;
  int32_t highest = 0;
  if (h.dbase) {
    if (r1.size() < 32) return found(Damage::data, dname, "dBASE header shorter than 32 bytes");
    doff = get16(r1.data() + 8);
    highest = get32(r1.data() + 4);
    held = dsize > doff ? (dsize - doff) / L : 0;
  } else {
    char t[12] = {};
    /* an empty data file reads as no bytes at all (no buffer to copy from) */
    if (!r1.empty()) std::memcpy(t, r1.data(), r1.size());
    const long long v = std::strtoll(t, nullptr, 10);
    highest = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < 0 ? 0 : v);
    if (r1.size() < 11 || highest < 1)
      return found(Damage::data, dname, "data record 1: highest record number missing");
    held = dsize >= L ? dsize / L : 1;
  }
  if (in_use) return r;
  if (highest < highest_ix)
    return found(Damage::data, dname,
                 "highest record number: data file " + std::to_string(highest) + ", index block 1 " +
                     std::to_string(highest_ix));
  /* a cut record that the numbers count (see check) */
  const bool torn = !h.dbase && dsize > std::min<int64_t>(L, kRecordOneBytes) && dsize % L != 0 &&
                    dsize / L + 1 <= std::max(highest, highest_ix);
  if (highest > held + (torn ? 1 : 0))
    return found(Damage::data, dname,
                 "highest record number " + std::to_string(highest) + " beyond the " + std::to_string(held) +
                     " records of the data file");
  if (torn)
    return found(Damage::torn, dname,
                 "data file: its last record is cut short (" + std::to_string(dsize % L) + " of " + std::to_string(L) +
                     " bytes)");
  return r;
}

}  // namespace

std::string tree_base(const std::string& path) {
  std::string base = path;
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::string lb = lower_base(base);
  if (!exists(lb + ".zol") && exists(base + ".zol")) lb = base;
  return lb;
}

zt::FileUsers tree_users(const std::string& base) {
  Header h;
  std::vector<unsigned char> htext;
  std::vector<std::string> header_faults; /* the check names them */
  std::string unclean;
  g_faults = &header_faults;
  g_unclean = &unclean;
  const bool header = read_file(base + ".zol", htext, kHeaderBytesRead) && parse_header(htext, h) && h.nkeys > 0;
  g_faults = nullptr;
  g_unclean = nullptr;
  const bool pgm = exists(base + ".pgi") && !exists(base + ".i1");
  const std::string iname = base + (pgm ? ".pgi" : ".i1");
  std::string dname = pgm ? base + ".pgm" : h.dbase ? base + ".dbf" : base;
  if (!header && !exists(dname) && exists(base + ".dbf")) dname = base + ".dbf";
  /* a pipe or a device in a file's place: no program of this engine has
  ** it open (its open refuses them), and it is not opened here */
  if (!not_regular(dname).empty() || !not_regular(iname).empty()) return {};
  const int64_t presence = header ? static_cast<int64_t>(h.nkeys + 1) * h.bsize : 0;
  return zt::file_users(win::oem_path(dname), win::oem_path(iname), presence, header ? h.bsize : 0);
}

TreeReport tree_check(const std::string& base, const KeyBuilder& keys, std::string* in_order,
                      const RecordCheck& records) {
  TreeReport report;
  if (in_order) in_order->clear();
  g_faults = &report.faults;
  g_unclean = &report.unclean;
  check(base, keys, records, report, in_order);
  g_faults = nullptr;
  g_unclean = nullptr;
  return report;
}

OpenFault tree_open_check(const std::string& base, bool in_use) { return open_check(base, in_use); }

int64_t tree_cut_torn(const std::string& data, const std::string& side, int reclen) {
  if (reclen <= 0) return 0;
  const int fd = win::sopen(data, win::OF_RDWR, win::SH_DENYRW);
  if (fd < 0) return 0;
  const int64_t size = win::file_size(fd);
  const int64_t rest = size % reclen;
  int64_t r = 0;
  if (size > std::min<int64_t>(reclen, kRecordOneBytes) && rest != 0) {
    std::string bytes(static_cast<size_t>(rest), ' ');
    const int fs = win::sopen(side, win::OF_WRITE | win::OF_CREATE | win::OF_APPEND);
    const bool kept = fs >= 0 && win::pread(fd, bytes.data(), bytes.size(), size - rest) == rest &&
                      win::write(fs, (bytes + "\r\n").data(), bytes.size() + 2) == static_cast<long>(bytes.size() + 2) &&
                      win::sync(fs) == 0;
    if (fs >= 0) win::close(fs);
    r = kept && win::truncate(fd, size - rest) == 0 && win::sync(fd) == 0 ? rest : -1;
  }
  const int e = win::last_error();
  win::close(fd);
  if (r < 0) win::set_last_error(e);
  return r;
}

}  // namespace zfile
