/*
** Zolmtree file formats: names, the header file, file creation, the dBASE
** header and packed numeric fields.
**
** The header file is text, one item per line, CR LF line ends:
**     K | K key definitions | block size | record length ["D"] |
**     open-for-write counter "N" | 127 blanks | (two empty lines)
** The two empty lines end a header that was written as a whole new file
** (single-user mode). Such a header is replaced crash-safely: the new text
** goes to a temporary file in the same folder, which is synced and renamed
** over the old one, so a crash leaves either the old or the new header
** (while the program's files are unseen, bt_unseen_files, it is written in
** place without a sync: the program syncs every file before anybody sees
** it, and a crash before that throws the files away). In
** shared and exclusive mode other handles (other programs, or our own kept
** handle with its share marks) refer to the file, so its lines are written
** over the old ones in place, under the header lock where others may read.
**
** A create that fails removes the files it made, so that the next create
** does not find a half-made file.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/btree.h"
#include "files/keydef.h"
#include "files/usemark.h"
#include "platform/kernel.h"

namespace zt {

namespace {

/* CP850 lower case of one character (ASCII and the umlauts). */
unsigned char lower850(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c == 142) return 132;
  if (c == 153) return 148;
  if (c == 154) return 129;
  return c;
}

/* Leading decimal number of a text; -1 when there is none. Stops at the
** first non-digit and stores its position. */
long leading_number(const std::string& s, size_t* end) {
  size_t i = 0;
  long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (v < 100000000) v = v * 10 + (s[i] - '0');
    ++i;
  }
  if (end) *end = i;
  return i == 0 ? -1 : v;
}

std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

/* Removes the files that a failed create made. */
struct CreateCleanup {
  std::string names[3];
  bool made[3] = {false, false, false};
  bool armed = true;
  ~CreateCleanup() {
    if (!armed) return;
    int e = win::last_error();
    for (int i = 0; i < 3; ++i) {
      if (made[i]) win::remove_file(names[i]);
    }
    win::set_last_error(e);
  }
};

int write_whole(int fh, const std::string& text) {
  long w = win::pwrite(fh, text.data(), text.size(), 0);
  if (w != static_cast<long>(text.size())) {
    if (w >= 0 || win::last_error() == 0) win::set_last_error(win::ERR_NOSPC);
    return -1;
  }
  return 0;
}

}  // namespace

/* ------------------------------------------------------------------ names */

std::string bt_lower_base(const std::string& name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t slash = s.find_last_of("/\\");
  size_t from = slash == std::string::npos ? 0 : slash + 1;
  if (from == 0 && s.size() >= 2 && s[1] == ':') from = 2;
  for (size_t i = from; i < s.size(); ++i) s[i] = static_cast<char>(lower850(static_cast<unsigned char>(s[i])));
  return s;
}

std::string bt_header_name(const Slot& s) { return s.base + ".zol"; }

std::string bt_data_name(const Slot& s) {
  if (s.pgm) return s.base + ".pgm";
  if (s.dbase) return s.base + ".dbf";
  return s.base;
}

std::string bt_index_name(const Slot& s) { return s.base + (s.pgm ? ".pgi" : ".i1"); }

/* ------------------------------------------------------------------ header text */

int bt_parse_header(const char* text, size_t size, HeaderInfo& h) {
  std::string lines[kMaxKeys + 8];
  int nlines = 0;
  size_t i = 0;
  while (i < size && nlines < kMaxKeys + 6) {
    size_t j = i;
    while (j < size && text[j] != '\n') ++j;
    if (j == size && j == i) break;
    std::string line(text + i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<size_t>(zkeydef::kMaxHeaderLine)) return -1;
    lines[nlines++] = line;
    i = j + 1;
  }
  if (nlines < 1) return -1;
  size_t end = 0;
  std::string l0 = trim_right(lines[0]);
  long k = leading_number(l0, &end);
  if (k < 1 || k > kMaxKeys || end != l0.size()) return -1;
  h.nkeys = static_cast<int>(k);
  if (nlines < h.nkeys + 4) return -1;
  std::string lb = trim_right(lines[h.nkeys + 1]);
  long bs = leading_number(lb, &end);
  if ((bs != 512 && bs != 1024) || end != lb.size()) return -1;
  h.bsize = static_cast<int>(bs);
  std::string lr = trim_right(lines[h.nkeys + 2]);
  long rl = leading_number(lr, &end);
  if (rl < 1 || rl > kMaxRecLen) return -1;
  h.reclen = static_cast<int>(rl);
  if (end < lr.size()) {
    if (lr[end] != 'D' || end + 1 != lr.size()) return -1;
    h.dbase = 1;
  }
  if (!h.dbase && h.reclen < kMinOwnRecLen) return -1;
  for (int key = 1; key <= h.nkeys; ++key) {
    zkeydef::KeyDef def;
    if (!zkeydef::parse_key_definition(lines[key], h.reclen, def).empty()) return -1;
    h.kdef[key] = lines[key];
    h.klen[key] = def.len + (key >= 2 ? 4 : 0);
  }
  std::string lc = trim_right(lines[h.nkeys + 3]);
  long ct = leading_number(lc, &end);
  if (ct < 0) return -1;
  h.counter = static_cast<int>(ct);
  h.no_n = !(end < lc.size() && lc[end] == 'N');
  return 0;
}

int bt_check_structure(const std::string& piece, int reclen) {
  zkeydef::KeyDef def;
  return zkeydef::parse_key_definition(piece, reclen, def).empty() ? 0 : -1;
}

std::string bt_header_text(const Slot& s, int counter, bool trailing_empty_lines) {
  std::string t;
  t.reserve(512);
  t += std::to_string(s.nkeys) + "\r\n";
  for (int k = 1; k <= s.nkeys; ++k) t += s.kdef[k] + "\r\n";
  t += std::to_string(s.bsize) + "\r\n";
  t += std::to_string(s.reclen) + (s.dbase ? "D" : "") + "\r\n";
  t += std::to_string(counter < 0 ? 0 : counter) + "N\r\n";
  t += std::string(127, ' ') + "\r\n";
  if (trailing_empty_lines) t += "\r\n\r\n";
  return t;
}

int bt_unseen_files = 0;

namespace {

/* The header of a single-user file that nobody sees until its writer has
** synced it (bt_unseen_files): written over the old text in place, one
** write, cut to its length, and not synced. Only the counter changes
** between two such writes, so a program killed between the write and the
** cut leaves a whole header; the crash of the machine is the writer's to
** cover (it syncs every file before anybody sees it). */
int write_unseen_header(const std::string& name, const std::string& text) {
  const int fh = __dopen_sh(0, name.c_str(), 'r', 0, 1);
  if (fh < 0) return -1;
  int r = write_whole(fh, text) == 0 && win::truncate(fh, static_cast<int64_t>(text.size())) == 0 ? 0 : -1;
  const int e = win::last_error();
  if (__dclose(fh) != 0 && r == 0) return -1;
  win::set_last_error(e);
  return r;
}

/* Writes the header of a single-user file: replaced crash-safely (a
** temporary file synced and renamed over the old one), or in place without
** a sync while the program's files are unseen. */
int write_single_user_header(const std::string& name, const std::string& text) {
  return bt_unseen_files ? write_unseen_header(name, text) : win::replace_file(name, text);
}

}  // namespace

/* Writes the header file of the current file from its description. */
int bt_write_header(Call& cl) {
  Slot& s = *cl.f;
  std::string name = bt_header_name(s);
  if (s.share == 0) {
    if (write_single_user_header(name, bt_header_text(s, s.counter, true)) != 0)
      return fail(cl, kHeaderWrite, win::last_error());
    return 0;
  }
  int fh = s.fzol;
  bool own = false;
  if (fh < 0) {
    fh = __dopen_sh(0, name.c_str(), 'r', 1, 0);
    if (fh < 0) return fail(cl, kHeaderWrite, win::last_error());
    own = true;
  }
  int r = write_whole(fh, bt_header_text(s, s.counter, false));
  int e = win::last_error();
  if (own) __dclose(fh);
  if (r != 0) return fail(cl, kHeaderWrite, e);
  return 0;
}

/* Adds delta to the open-for-write counter in the header file, under the
** header lock; the in-memory counter keeps its value. */
int bt_header_count(Call& cl, int delta) {
  Slot& s = *cl.f;
  std::string name = bt_header_name(s);
  int fh = s.fzol;
  bool own = false;
  if (fh < 0) {
    fh = __dopen_sh(0, name.c_str(), 'r', 1, 1);
    if (fh < 0) return fail(cl, kOpen, win::last_error());
    own = true;
    if (__dlock(fh, 1) != 0) {
      int e = win::last_error();
      __dclose(fh);
      return fail(cl, kOpen, e);
    }
  }
  char text[8192];
  long got = win::pread(fh, text, sizeof text, 0);
  int rc = 0;
  if (got < 0) {
    rc = fail(cl, kHeaderWrite, win::last_error());
  } else {
    HeaderInfo h;
    if (bt_parse_header(text, static_cast<size_t>(got), h) != 0) {
      rc = fail(cl, kOpen, kHeaderDefect);
    } else {
      int c = h.counter + delta;
      if (c < 0) c = 0;
      if (write_whole(fh, bt_header_text(s, c, false)) != 0) rc = fail(cl, kHeaderWrite, win::last_error());
    }
  }
  if (own) {
    __dlock(fh, 0);
    if (__dclose(fh) != 0 && rc == 0) rc = fail(cl, kOpen, win::last_error());
  }
  return rc;
}

int32_t bt_record_one_number(const char* first11) {
  char text[12];
  std::memcpy(text, first11, 11);
  text[11] = 0;
  long long v = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : v);
}

void bt_record_one_text(char* r1, int32_t highest) {
  std::memset(r1, ' ', 11);
  const int n = std::snprintf(r1, 12, "%d", highest);
  if (n + 1 < 11) std::memset(r1 + n + 1, ' ', static_cast<size_t>(10 - n));
}

/* ------------------------------------------------------------------ dBASE header */

/* Today's date as a dBASE header holds it: the year counted from 1900
** (126 for 2026, as every dBASE reader takes it), month, day. */
void bt_today(int& day, int& month, int& year) {
  std::tm t = win::local_time(win::wall_time());
  day = t.tm_mday;
  month = t.tm_mon + 1;
  year = std::clamp(t.tm_year, 0, 255);
}

void bt_dbase_stamp(char* h, int32_t count) {
  int day, month, year;
  bt_today(day, month, year);
  h[1] = static_cast<char>(year);
  h[2] = static_cast<char>(month);
  h[3] = static_cast<char>(day);
  put32(h + 4, count);
}

int bt_dbase_header(Call& cl, int fh, int reclen) {
  int fields = dbanz + 1;
  if (fields < 1) fields = 1;
  int hlen = 32 * fields + 33;
  std::string h(static_cast<size_t>(hlen), '\0');
  bool memo = false;
  for (int i = 0; i < fields; ++i) memo = memo || dbtyp[i] == 'M';
  int day, month, year;
  bt_today(day, month, year);
  h[0] = static_cast<char>(memo ? 0x83 : 3);
  h[1] = static_cast<char>(year);
  h[2] = static_cast<char>(month);
  h[3] = static_cast<char>(day);
  put32(&h[4], 0);
  put16(&h[8], hlen);
  put16(&h[10], reclen);
  for (int i = 0; i < fields; ++i) {
    char* d = &h[32 + 32 * i];
    const char* nm = dbname[i] ? dbname[i] : "";
    for (int j = 0; j < 11 && nm[j]; ++j) d[j] = nm[j];
    d[11] = dbtyp[i];
    if (dbtyp[i] == 'N') {
      d[16] = static_cast<char>(dblaenge[i]);
      d[17] = static_cast<char>(dbnks[i]);
    } else {
      put16(d + 16, dblaenge[i]);
    }
  }
  h[static_cast<size_t>(hlen - 1)] = 0x0D;
  if (__blockschr(fh, 0, 0, hlen, h.data()) != 0) return fail(cl, kDbaseWrite, win::last_error());
  return bt_dbase_ende(cl, fh, hlen);
}

int bt_dbase_ende(Call& cl, int fh, int64_t ende) {
  const int64_t size = win::file_size(fh);
  if (size < 0 || size > ende + 1) return 0;
  const char eof = 0x1A;
  if (__blockschr(fh, 0, ende, 1, &eof) != 0) return fail(cl, kDbaseWrite, win::last_error());
  return 0;
}

/* ------------------------------------------------------------------ create */

void bt_empty_leaf(char* block) {
  std::memset(block, ' ', kMaxBlock);
  block[0] = 'B';
  put16(block + 1, 0);
  put32(block + 3, 0);
  put32(block + 7, 0);
}

int bt_create(Call& cl, int share, int nkeys, int pgm, int bsize, const char* name, const char* structure,
                const char* keyflags, int dbase) {
  Slot& s = *cl.f;
  if (nkeys == 0 || bsize == 0) return fail(cl, kArgument, kSyntax);
  if (!s.name.empty()) return fail(cl, kOpen, kAlreadyOpen);
  if (keyflags && std::strlen(keyflags) == kMaxKeys) {
    std::memcpy(s.kflags, keyflags, kMaxKeys);
    s.flags_set = 1;
  } else if (!s.flags_set) {
    std::memset(s.kflags, 'J', kMaxKeys);
  }
  s.poskey = 0;
  s.has_cur = 0;
  if (nkeys < 1 || nkeys > kMaxKeys) return fail(cl, kArgument, kSyntax);
  if (bsize < 512) bsize = 512;
  if (bsize > 1024) return fail(cl, kBlockSize, kBlockTooLarge);

  std::string st = structure ? structure : "";
  size_t bar = st.find('|');
  std::string rl = st.substr(0, bar);
  long reclen = leading_number(rl, nullptr);
  if (reclen < 1) reclen = 0;
  if (!dbase && reclen < kMinOwnRecLen) reclen = kMinOwnRecLen;
  if (reclen < 1 || reclen > kMaxRecLen) return fail(cl, kArgument, kSyntax);

  int klen[kMaxKeys + 1] = {};
  std::string kdef[kMaxKeys + 1];
  int k = 0;
  while (bar != std::string::npos) {
    size_t nextbar = st.find('|', bar + 1);
    std::string piece = st.substr(bar + 1, nextbar == std::string::npos ? std::string::npos : nextbar - bar - 1);
    ++k;
    long len = leading_number(piece, nullptr);
    if (len < 0) len = 0;
    if (k > nkeys) {
      if (len != 0) return fail(cl, kArgument, kSyntax);
    } else {
      if (bt_check_structure(piece, static_cast<int>(reclen)) != 0) return fail(cl, kArgument, kSyntax);
      klen[k] = static_cast<int>(len) + (k >= 2 ? 4 : 0);
      kdef[k] = piece;
    }
    bar = nextbar;
  }
  if (klen[1] == 0) return fail(cl, kArgument, kSyntax);
  for (int i = 2; i <= nkeys; ++i) {
    if (klen[i] == 0) return fail(cl, kArgument, kSyntax);
  }

  s.nkeys = nkeys;
  s.bsize = bsize;
  s.reclen = static_cast<int>(reclen);
  s.dbase = dbase ? 1 : 0;
  s.pgm = pgm ? 1 : 0;
  s.share = share;
  s.counter = 0;
  for (int i = 1; i <= kMaxKeys; ++i) {
    s.klen[i] = i <= nkeys ? klen[i] : 0;
    s.kdef[i] = i <= nkeys ? kdef[i] : std::string();
  }
  s.base = bt_lower_base(name ? name : "");

  CreateCleanup cleanup;
  cleanup.names[0] = bt_header_name(s);
  cleanup.names[1] = bt_data_name(s);
  cleanup.names[2] = bt_index_name(s);
  if (win::file_exists(cleanup.names[0])) {
    cleanup.armed = false;
    return fail(cl, kOpen, kHeaderExists);
  }
  /* a data or index file left in the way must be a file: a pipe or a
  ** device there would take the new file's bytes */
  if (bt_regular_or_fail(cl, cleanup.names[1]) != 0 || bt_regular_or_fail(cl, cleanup.names[2]) != 0) {
    cleanup.armed = false;
    return -1;
  }
  /* A .dbf that another program wrote, without header and index: it is
  ** taken as it is when it has the program's fields and record length. The
  ** header is written marked as not closed cleanly, and the open that
  ** follows indexes the records (bt_reorg, mode 3); a crash before that is
  ** done leaves the mark, so no open takes the empty index for the file. */
  const bool foreign = s.dbase && win::file_exists(cleanup.names[1]);
  if (foreign) {
    if (win::file_exists(cleanup.names[2])) return fail(cl, kOpen, kHeaderMissing);
    if (bt_check_dbase_fields(cl, cleanup.names[1], s.reclen) != 0) return -1;
    s.counter = 1;
  }
  int sh = share == 0 ? 0 : 2;
  int fdat = -1, fidx = -1;
  auto close_all = [&]() {
    int e = win::last_error();
    if (fdat >= 0) __dclose(fdat);
    if (fidx >= 0) __dclose(fidx);
    if (s.fzol >= 0) __dclose(s.fzol);
    fdat = fidx = s.fzol = -1;
    win::set_last_error(e);
  };
  if (share != 0) {
    /* made here or not at all: of programs creating the file at once, one
    ** makes it and the others are told that it exists */
    s.fzol = __dopen_sh(0, cleanup.names[0].c_str(), 'r', 2, 2);
    if (s.fzol < 0) return fail(cl, kOpen, win::last_error() == win::ERR_EXIST ? kHeaderExists : win::last_error());
    /* held until the close of all three files: opens that meet the header
    ** held wait for the create instead of taking it for an exclusive open */
    win::lock_range(s.fzol, kCreateMark, 1, false, false);
  }
  cleanup.made[0] = true;
  if (bt_write_header(cl) != 0) {
    close_all();
    return -1;
  }
  for (int i = 1; i <= 2; ++i) {
    bool existed = win::file_exists(cleanup.names[i]);
    int fh = __dopen_sh(0, cleanup.names[i].c_str(), 'r', sh, 1);
    if (fh < 0) {
      int e = win::last_error();
      close_all();
      return fail(cl, kOpen, e);
    }
    cleanup.made[i] = !existed;
    (i == 1 ? fdat : fidx) = fh;
  }
  if (foreign) {
    /* its records and header stay as the other program wrote them */
  } else if (s.dbase) {
    if (bt_dbase_header(cl, fdat, s.reclen) != 0) {
      close_all();
      return -1;
    }
  } else {
    int n = s.reclen < kBuf ? s.reclen : kBuf;
    std::string r1(static_cast<size_t>(n), ' ');
    r1[0] = '1';
    if (__blockschr(fdat, 0, 0, n, r1.data()) != 0) {
      int e = win::last_error();
      close_all();
      return fail(cl, kCreateWrite, e);
    }
  }
  char block[kMaxBlock];
  bt_empty_leaf(block);
  for (int key = 1; key <= nkeys; ++key) {
    if (__blockschr(fidx, 0, static_cast<long long>(key) * bsize, bsize, block) != 0) {
      int e = win::last_error();
      close_all();
      return fail(cl, kCreateWrite, e);
    }
  }
  std::memset(block, ' ', sizeof block);
  if (__blockschr(fidx, 0, static_cast<long long>(nkeys + 1) * bsize, bsize, block) != 0) {
    int e = win::last_error();
    close_all();
    return fail(cl, kCreateWrite, e);
  }
  put32(block + 0, nkeys + 3);
  put32(block + 4, 0);
  put32(block + 8, s.dbase ? 0 : 1);
  put32(block + 12, 0);
  put32(block + 16, 0);
  if (__blockschr(fidx, 0, 0, bsize, block) != 0) {
    int e = win::last_error();
    close_all();
    return fail(cl, kCreateWrite, e);
  }
  cleanup.armed = false;
  close_all();
  s.name.clear();
  s.files_open = 0;
  s.foreign_dbf = foreign ? 1 : 0;
  return 0;
}

}  // namespace zt

/* ------------------------------------------------------------------ packed numbers */

namespace {
char g_pack[64];
}

extern "C" {

char* __num_pack(const char* text, int n) {
  if (n < 1) n = 1;
  if (n > 2 * static_cast<int>(sizeof g_pack) - 4) n = 2 * static_cast<int>(sizeof g_pack) - 4;
  auto digit = [&](int i) -> int {
    if (!text) return 0;
    char c = text[i];
    return c >= '0' && c <= '9' ? c - '0' : 0;
  };
  int o = 0;
  g_pack[o++] = static_cast<char>(text && text[0] == '-' ? 127 : digit(0) + 1);
  for (int i = 1; i < n; i += 2) {
    int d1 = digit(i);
    int d2 = i + 1 < n ? digit(i + 1) : 0;
    int v = 10 * d1 + d2 + 1;
    if (v >= 90) v += 5;
    g_pack[o++] = static_cast<char>(v);
  }
  g_pack[o] = 0;
  return g_pack;
}

char* __num_unpack(const char* packed, int n) {
  if (n < 1) n = 1;
  if (n > static_cast<int>(sizeof g_pack) - 2) n = static_cast<int>(sizeof g_pack) - 2;
  char out[sizeof g_pack];
  int o = 0;
  unsigned char b0 = static_cast<unsigned char>(packed[0]);
  out[o++] = b0 == 127 ? '-' : static_cast<char>('0' + (b0 >= 1 && b0 <= 10 ? b0 - 1 : 0));
  for (int i = 1; o < n; ++i) {
    int c = static_cast<unsigned char>(packed[i]);
    int v = c < 95 ? c - 1 : c - 6;
    if (v < 0 || v > 99) v = 0;
    out[o++] = static_cast<char>('0' + v / 10);
    if (o < n) out[o++] = static_cast<char>('0' + v % 10);
  }
  std::memcpy(g_pack, out, static_cast<size_t>(n));
  g_pack[n] = 0;
  return g_pack;
}

}  // extern "C"
