/*
** The Zolmtree engine entry: one call per file operation, chosen by a
** letter, on one of the file numbers 1..250.
**
** Share modes: 0 single user (plain opens; the header is read at open and
** closed again; data and index file are opened on first use and the index
** goes through the block cache), 1 shared (others may open the files;
** records, index blocks and the header's first byte are locked; every
** program holds a presence byte in the index, its user slot), 2 exclusive
** (deny-all opens; the header stays open until close).
**
** Open checks the header against the limits of the format and against the
** structure the program expects, and tests whether the file was closed
** cleanly (open-for-write counter 0 and its "N" mark): a file that another
** program did not close, or whose change failed half-way, is offered for
** repair by reorganisation. A pipe, a device or a folder in the place of
** the header, the data or the index file is refused (1071 and the error
** number) before anything opens it: no open or read waits on a pipe, and
** no device is read as a file without end.
*/
#include <string>

#include "core/dfile.h"
#include "files/btree.h"
#include "files/usemark.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zt {

SlotTable bt_file;
Slot* bt_f = &bt_file[0];
int bt_n = 0;
int bt_op = 0;
int bt_initialised = 0;
static int g_res_dummy1, g_res_dummy2;
int* bt_res1 = &g_res_dummy1;
int* bt_res2 = &g_res_dummy2;
int bt_k = 1, bt_S = 0, bt_E = 4;
char bt_blk[kBuf];
const char* bt_leaf = bt_blk;
int32_t bt_blk_nr = 0;
char bt_save1[kBuf], bt_save2[kBuf], bt_tail[kBuf];
char bt_found[kMaxBlock];
int32_t bt_found_block = 0;
unsigned char bt_search[128];
int32_t bt_newblock = 0;
int bt_depth = 0;
int32_t bt_path_blk[kMaxDepth];
int bt_path_pos[kMaxDepth];

int fail(int a, int b) {
  result(a, b);
  return -1;
}

int fail_io() {
  int e = win::last_error();
  return fail(e + kIoBase, e);
}

bool bt_begin_run(int n, char op, int* res1, int* res2) {
  static int r1_dummy, r2_dummy;
  bt_res1 = res1 ? res1 : &r1_dummy;
  bt_res2 = res2 ? res2 : &r2_dummy;
  result(0, 0);
  if (n < 1 || n >= kFiles) {
    fail(kArgument, kBadFileNumber);
    return false;
  }
  if (!bt_initialised) {
    bt_cache_init(20);
    bt_initialised = 1;
  }
  dateiop_fl = 1;
  bt_op = op;
  bt_n = n;
  bt_depth = 0;
  bt_found_block = 0;
  bt_f = &bt_file[n];
  return true;
}

int bt_share_class(int share) { return share == 1 ? 1 : share == 2 ? 2 : 0; }

namespace {

void close_handle(int& fh) {
  if (fh >= 0) __dclose(fh);
  fh = -1;
}

/* Closes data and index file of slot s (the current one), its use marks
** passed on first. */
void close_files(Slot& s) {
  bt_drop_use_marks();
  close_handle(s.fdat);
  close_handle(s.fidx);
  s.files_open = 0;
}

/* The detail of a failed open: a sharing conflict with another program's
** open of the header, data or index file is "exclusiv gesperrt", every
** other failure its error number. */
int open_error() {
  const int e = win::last_error();
  return e == win::ESHARE ? kExclusive : e;
}

/* ------------------------------------------------------------------ user slots */

int64_t presence_offset(const Slot& s) { return static_cast<int64_t>(s.nkeys + 1) * s.bsize; }

int take_user_slot() {
  Slot& s = *bt_f;
  int start = 0;
  for (int i = 1; i < kFiles; ++i) {
    const Slot* o = bt_file.used(i);
    if (o && !o->name.empty() && o->user_slot >= 0 && o->user_slot + 1 > start) start = o->user_slot + 1;
  }
  int64_t base = presence_offset(s);
  for (int j = start; j < s.bsize; ++j) {
    if (win::lock_range(s.fidx, base + j, 1, true, false) == 0) return s.user_slot = j;
  }
  for (int j = 1; j < start && j < s.bsize; ++j) {
    if (win::lock_range(s.fidx, base + j, 1, true, false) == 0) return s.user_slot = j;
  }
  return -1;
}

void give_back_user_slot() {
  Slot& s = *bt_f;
  if (s.user_slot >= 0 && s.fidx >= 0) win::unlock_range(s.fidx, presence_offset(s) + s.user_slot, 1);
  s.user_slot = -1;
}

int count_users() {
  Slot& s = *bt_f;
  if (s.share != 1) return 1;
  int64_t base = presence_offset(s);
  int off = s.user_slot + 1;
  while (off < s.bsize) {
    int r = win::range_locked(s.fidx, base + off, s.bsize - off);
    if (r < 0) return 0;
    if (r == 0) break;
    off += 32;
  }
  if (off > s.bsize) off = s.bsize;
  int users = 1;
  for (int j = 0; j < off; ++j) {
    if (j == s.user_slot) continue;
    int r = win::range_locked(s.fidx, base + j, 1);
    if (r < 0) return 0;
    if (r == 1) ++users;
  }
  return users;
}

/* ------------------------------------------------------------------ use marks */

/* How long a shared open waits for the use mark, which a single-user open
** holds exclusively only for the moment of its test. */
constexpr int kUseMarkWaitMs = 10000;

/* Whether slot o names the same data file as s. */
bool same_data_file(const Slot& o, const Slot& s, const std::string& data_name) {
  return o.base == s.base || win::same_file(bt_data_name(o), data_name) == 1;
}

/* Another file number of this program that holds the use marks of the file
** of slot s, or nullptr. */
Slot* own_holder(const Slot& s) {
  const std::string dn = bt_data_name(s);
  for (int i = 1; i < kFiles; ++i) {
    Slot* o = bt_file.used(i);
    if (!o || o == &s || o->use_marks == 0 || o->fdat < 0) continue;
    if (same_data_file(*o, s, dn)) return o;
  }
  return nullptr;
}

/* The refusal of an open of a file that another program has open. */
int in_use() { return fail(kOpen, kExclusive); }

/* The single-user marks on handle fd: the use mark exclusively (no other
** program may hold it), then the single-user mark, then the use mark back
** to shared. A handle that holds the use mark shared already keeps it when
** the test fails. 0, or -1 with the result set. */
int take_single_user_marks(int fd) {
  if (win::range_locked(fd, kUseMark, 1) != 0) return in_use();
  const win::LockOutcome o = win::lock_range(fd, kUseMark, 1, true, false);
  if (o == win::LOCK_ERROR) return fail(kOpen, win::last_error());
  if (o != win::LOCK_GRANTED) return in_use();
  const win::LockOutcome m = win::lock_range(fd, kSingleUserMark, 1, false, false);
  const int e = win::last_error();
  win::lock_range(fd, kUseMark, 1, false, false);
  if (m != win::LOCK_GRANTED) {
    win::unlock_range(fd, kUseMark, 1);
    return m == win::LOCK_ERROR ? fail(kOpen, e) : in_use();
  }
  return 0;
}

/* The use marks of the current file, whose data file has just been opened
** (usemark.h). 0, or -1 with the result set (1071/907 while another program
** has the file open in a way that excludes this open). */
int take_use_marks() {
  Slot& s = *bt_f;
  const bool single = s.share != 1;
  if (Slot* h = own_holder(s)) {
    if (single && h->use_marks != 2) {
      if (take_single_user_marks(h->fdat) != 0) return -1;
      h->use_marks = 2;
    }
    return 0;
  }
  if (single) {
    if (take_single_user_marks(s.fdat) != 0) return -1;
    s.use_marks = 2;
    return 0;
  }
  const win::LockOutcome o = win::lock_range_wait(s.fdat, kUseMark, 1, false, kUseMarkWaitMs);
  if (o == win::LOCK_ERROR) return fail(kOpen, win::last_error());
  if (o != win::LOCK_GRANTED) return in_use();
  if (win::range_locked(s.fdat, kSingleUserMark, 1) != 0) {
    win::unlock_range(s.fdat, kUseMark, 1);
    return in_use();
  }
  s.use_marks = 1;
  return 0;
}

/* Single user: the data file opened at the open already (data and index
** are opened on first use), so that the use marks are held from the open
** to the close. 0, or -1 with the result set (1071/907: another program
** has the file open). */
int hold_data_file() {
  Slot& s = *bt_f;
  s.fdat = __dopen_sh(0, bt_data_name(s).c_str(), 'r', 0, s.wperm ? 1 : 0);
  if (s.fdat < 0) return fail(kOpen, open_error());
  if (take_use_marks() != 0) {
    close_handle(s.fdat);
    return -1;
  }
  return 0;
}

/* Whether another program has the file of the current slot open now: 1
** yes, 0 no (or the data file cannot be looked at: the open of the data
** file says why, a program that has it open exclusively included). Reads
** the use mark through the handle of this program's holder, or through a
** handle of its own. */
int others_have_it() {
  Slot& s = *bt_f;
  if (const Slot* h = own_holder(s)) return win::range_locked(h->fdat, kUseMark, 1) == 1 ? 1 : 0;
  const int fd = win::sopen(bt_data_name(s), win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return 0;
  const int r = win::range_locked(fd, kUseMark, 1);
  win::close(fd);
  return r == 1 ? 1 : 0;
}

/* Whether nobody has the file of the current slot open exclusively, though
** it cannot be opened so: the refusal came from programs that merely share
** it (or have it open single-user). */
bool shared_elsewhere() {
  const int fd = win::sopen(bt_data_name(*bt_f), win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return false;
  win::close(fd);
  return true;
}

/* ------------------------------------------------------------------ dBASE */

int check_dbase_fields(const std::string& path) {
  int fh = __dopen_sh(0, path.c_str(), 'r', 0, 0);
  if (fh < 0) return fail(kDbaseRead, win::last_error());
  char h[32];
  long got = win::pread(fh, h, sizeof h, 0);
  if (got != 32) {
    __dclose(fh);
    return fail(got < 0 ? kDbaseRead : kOpen, got < 0 ? win::last_error() : kDbaseStructure);
  }
  int hlen = get16(h + 8);
  int n = dbanz + 1;
  int in_header = (hlen - 33) / 32;
  if (in_header < n) n = in_header;
  int rc = 0;
  for (int i = 0; i < n && rc == 0; ++i) {
    char d[32];
    if (win::pread(fh, d, sizeof d, 32 + 32 * i) != 32 || d[0] == 0x0D || d[11] != dbtyp[i]) {
      rc = fail(kOpen, kDbaseStructure);
      break;
    }
    if (dbtyp[i] == 'N') {
      if (static_cast<unsigned char>(d[16]) != (dblaenge[i] & 255) ||
          static_cast<unsigned char>(d[17]) != (dbnks[i] & 255))
        rc = fail(kOpen, kDbaseStructure);
    } else if (get16(d + 16) != (dblaenge[i] & 0xFFFF)) {
      rc = fail(kOpen, kDbaseStructure);
    }
  }
  __dclose(fh);
  return rc;
}

/* ------------------------------------------------------------------ open */

int read_header(int fh, HeaderInfo& h) {
  char text[8192];
  long got = win::pread(fh, text, sizeof text, 0);
  if (got < 0) return fail(kOpen, win::last_error());
  if (bt_parse_header(text, static_cast<size_t>(got), h) != 0) return fail(kOpen, kHeaderDefect);
  return 0;
}

/* ------------------------------------------------------------------ a create under way */

/* How long an open that finds the file held exclusively, complete and
** without a create mark, waits before it reports so: the create of a
** program that takes no mark still holds the file after its last block
** until it closes it. */
constexpr uint64_t kCreateEndGraceMs = 200;

/* Whether another program's create of the file is under way: its header is
** still empty (made, not yet claimed and written), the create holds its
** mark on it (usemark.h), or it is held exclusively while the data or the
** index file is still missing (a create of a program that takes no mark). */
bool create_under_way(const std::string& hname, const std::string& dname, const std::string& iname,
                      bool* held) {
  bool marked = false;
  const int64_t header_size = win::probe_file(hname, held, kCreateMark, &marked);
  if (header_size < 0) return false;
  if (header_size == 0 || marked) return true;
  return *held && (!win::file_exists(dname) || !win::file_exists(iname));
}

/* An open that meets another program's create waits until the create has
** closed the file: while the create is under way up to the lock wait (five
** seconds when none is set), while the complete file is still held
** exclusively a short grace (the create's last closes, or a program that
** holds it and keeps it: the open then reports that). Returns at once
** when no create is to be seen. */
void wait_for_create(const std::string& hname, const std::string& dname, const std::string& iname) {
  const int sekunden = zolm::lock_wartezeit();
  const uint64_t limit = static_cast<uint64_t>(sekunden > 0 ? sekunden : 5) * 1000u;
  const uint64_t start = win::tick_count_ms();
  for (;;) {
    bool held = false;
    const bool under_way = create_under_way(hname, dname, iname, &held);
    if (!under_way && !held) return;
    if (win::tick_count_ms() - start >= (under_way ? limit : kCreateEndGraceMs)) return;
    win::sleep_ms(2);
  }
}

/* Asks whether the file may be repaired; reorganises on yes. */
int offer_reorg(int old_reclen) {
  int r = bt_reorg(1, old_reclen, bt_f->name.c_str(), bt_f->pgm);
  return r;
}

}  // namespace

void bt_drop_use_marks() {
  Slot& s = *bt_f;
  if (s.use_marks == 0) return;
  const int marks = s.use_marks;
  s.use_marks = 0;
  const std::string dn = bt_data_name(s);
  for (int i = 1; i < kFiles; ++i) {
    Slot* used = bt_file.used(i);
    if (!used || used == &s || used->fdat < 0 || !same_data_file(*used, s, dn)) continue;
    Slot& o = *used;
    /* another file number of this program goes on with the file: it takes
    ** the marks over while this handle still holds them, so that no other
    ** program finds the file unused in between */
    win::lock_range(o.fdat, kUseMark, 1, false, false);
    if (marks == 2) win::lock_range(o.fdat, kSingleUserMark, 1, false, false);
    o.use_marks = marks;
    return;
  }
}

int bt_regular_or_fail(const std::string& path) {
  if (win::regular_file(path) != -1) return 0;
  const int e = win::last_error();
  return fail(kOpen, e == win::ERR_ISDIR ? win::ERR_ISDIR : win::ERR_NODEV);
}

/* Opens data and index file (deferred in single-user mode). */
int bt_open_files() {
  Slot& s = *bt_f;
  int cls = bt_share_class(s.share);
  int create = s.wperm ? 1 : 0;
  auto failed = [&](int a, int b) {
    close_files(s);
    if (s.share == 2) close_handle(s.fzol);
    give_back_user_slot();
    s.name.clear();
    s.files_open = 0;
    return fail(a, b);
  };
  /* the files may have been put in place since the open looked at them */
  if ((s.fdat < 0 && bt_regular_or_fail(bt_data_name(s)) != 0) || bt_regular_or_fail(bt_index_name(s)) != 0)
    return failed(*bt_res1, *bt_res2);
  /* single user: the open has held the data file (with the use marks)
  ** since the open */
  if (s.fdat < 0) s.fdat = __dopen_sh(0, bt_data_name(s).c_str(), 'r', cls, create);
  if (s.fdat < 0) return failed(kOpen, open_error());
  s.doff = 0;
  int32_t dbase_count = 0;
  if (s.dbase) {
    char h[32];
    if (__blockles(s.fdat, 0, 0, 32, h) != 0) return failed(kDbaseRead, win::last_error());
    s.doff = get16(h + 8);
    dbase_count = get32(h + 4);
  }
  s.fidx = __dopen_sh(0, bt_index_name(s).c_str(), 'r', cls, create);
  s.idx_room = 0;
  if (s.fidx < 0) return failed(kOpen, open_error());
  if (s.use_marks == 0 && take_use_marks() != 0) return failed(*bt_res1, *bt_res2);
  if (s.share != 1) {
    char b1[kMaxBlock];
    if (__blockles(s.fidx, 0, 0, s.bsize, b1) != 0) return failed(kOpen, win::last_error());
    s.next_block = get32(b1 + 0);
    s.free_rec = get32(b1 + 4);
    s.highest = get32(b1 + 8);
    s.free_blk = get32(b1 + 12);
    s.count = get32(b1 + 16);
    if (s.dbase) {
      s.highest = dbase_count;
    } else {
      char r1[12];
      if (__blockles(s.fdat, 0, 0, 11, r1) != 0) return failed(kOpen, win::last_error());
      r1[11] = 0;
      s.highest = bt_record_one_number(r1);
    }
  } else if (take_user_slot() < 0) {
    return failed(kOpen, kNoUserSlot);
  }
  s.files_open = 1;
  return 0;
}

int bt_open(int pgm, int reqmode, int nkeys, const char* name, const char* structure, const char* keyflags,
            int wperm, int kind) {
  Slot& s = *bt_f;
  if (!s.name.empty()) return fail(kOpen, kAlreadyOpen);
  s.poskey = 0;
  s.has_cur = 0;
  s.user_slot = -1;
  s.defect_marked = 0;
  s.structure_changed = 0;
  s.leafcopy_block = 0;
  if (reqmode != 0 && !s.leafcopy) {
    s.leafcopy = new char[kMaxBlock]();
    s.poskeycopy = new char[128]();
  }
  if (keyflags && std::strlen(keyflags) == kMaxKeys) {
    std::memcpy(s.kflags, keyflags, kMaxKeys);
    s.flags_set = 1;
  } else if (!s.flags_set) {
    std::memset(s.kflags, 'J', kMaxKeys);
  }
  if (reqmode < 0 || reqmode > 2) reqmode = 1;
  s.pgm = pgm ? 1 : 0;
  s.dbase = kind == 1 ? 1 : 0;
  s.base = bt_lower_base(name ? name : "");
  const std::string hname = bt_header_name(s);
  const std::string dname = bt_data_name(s);
  const std::string iname = bt_index_name(s);
  /* a pipe, a device or a folder in a file's place is refused before
  ** anything opens or probes it */
  for (const std::string* p : {&hname, &dname, &iname}) {
    if (bt_regular_or_fail(*p) != 0) return -1;
  }
  bt_reorg_leftovers();
  if (!win::file_exists(hname)) {
    if (!win::file_exists(iname) && !win::file_exists(dname)) return fail(kOpen, kNoFile);
    /* a create makes the header first: one that began between the two
    ** looks has made it by now */
    if (!win::file_exists(hname)) return fail(kOpen, kHeaderMissing);
  }
  /* several programs opening a new file at once: another one may be
  ** creating it right now (it makes the header first) */
  if (!win::file_exists(dname) || !win::file_exists(iname)) wait_for_create(hname, dname, iname);
  if (!win::file_exists(dname)) return fail(kOpen, kDataMissing);
  if (kind == 1 && check_dbase_fields(dname) != 0) return -1;

  /* header */
  auto open_header = [&] {
    s.fzol = reqmode != 0 ? __dopen_sh(0, hname.c_str(), 'r', bt_share_class(reqmode), 1)
                          : __dopen_sh(0, hname.c_str(), 'r', 0, 0);
  };
  open_header();
  if (s.fzol < 0 && win::last_error() == win::ESHARE) {
    wait_for_create(hname, dname, iname);
    open_header();
  }
  if (s.fzol < 0) return fail(kOpen, reqmode != 0 ? open_error() : win::last_error());
  if (reqmode == 1 && __dlock(s.fzol, 1) != 0) {
    int e = win::last_error();
    close_handle(s.fzol);
    return fail(kOpen, e);
  }
  auto give_up = [&](int a, int b) {
    close_handle(s.fzol);
    return fail(a, b);
  };
  HeaderInfo h;
  if (read_header(s.fzol, h) != 0) return give_up(*bt_res1, *bt_res2);
  if (h.dbase != (kind == 1 ? 1 : 0) || (kind != 0 && kind != 1)) return give_up(kOpen, kTypeMismatch);
  if (reqmode == 0) close_handle(s.fzol);
  /* single user: alone, or not at all; a counter other than 0 is then
  ** never taken for a defect while others write */
  if (reqmode == 0 && others_have_it()) return give_up(kOpen, kExclusive);
  s.nkeys = h.nkeys;
  s.bsize = h.bsize;
  s.reclen = h.reclen;
  s.counter = h.counter;
  s.no_n = h.no_n;
  for (int k = 1; k <= kMaxKeys; ++k) {
    s.klen[k] = k <= h.nkeys ? h.klen[k] : 0;
    s.kdef[k] = k <= h.nkeys ? h.kdef[k] : std::string();
  }
  const int header_reclen = h.reclen;

  /* structure the program expects */
  if (structure && *structure) {
    std::string st = structure;
    size_t bar = st.find('|');
    long rl = std::atol(st.substr(0, bar).c_str());
    if (!s.dbase && rl < kMinOwnRecLen) rl = kMinOwnRecLen;
    if (rl < 1 || rl > kMaxRecLen) return give_up(kArgument, kSyntax);
    bool changed = rl != h.reclen || nkeys != h.nkeys;
    int k = 0;
    while (bar != std::string::npos) {
      size_t nb = st.find('|', bar + 1);
      std::string piece = st.substr(bar + 1, nb == std::string::npos ? std::string::npos : nb - bar - 1);
      ++k;
      if (k <= nkeys && bt_check_structure(piece, static_cast<int>(rl)) != 0) return give_up(kArgument, kSyntax);
      if (k <= kMaxKeys) {
        long len = std::atol(piece.c_str());
        int stored = static_cast<int>(len) + (k >= 2 ? 4 : 0);
        if (k > h.nkeys || stored != h.klen[k] || piece != h.kdef[k]) changed = true;
        if (k <= nkeys) {
          s.klen[k] = stored;
          s.kdef[k] = piece;
        }
      }
      bar = nb;
    }
    if (nkeys >= 1 && nkeys <= kMaxKeys) {
      s.nkeys = nkeys;
      for (int i = nkeys + 1; i <= kMaxKeys; ++i) {
        s.klen[i] = 0;
        s.kdef[i].clear();
      }
    }
    s.reclen = static_cast<int>(rl);
    if (changed) {
      if (autoreorg_fl == 0) return give_up(kOpen, kStructureChanged);
      s.share = reqmode != 0 ? 2 : 0;
      s.name = name;
      s.wperm = wperm;
      s.structure_changed = 1;
      if (bt_open_files() != 0) {
        close_handle(s.fzol);
        s.name.clear();
        return fail(kOpen, kStructureChanged);
      }
      std::string t = s.name + OEM(": Datei-Struktur hat sich geändert.");
      char question[] = "Soll die Datei reorganisiert werden ?";
      if (__bt_frage(t.data(), question) != 74) {
        bt_close(0);
        close_handle(s.fzol);
        s.name.clear();
        return fail(kOpen, kStructureChanged);
      }
      s.counter = 1;
      if (offer_reorg(header_reclen) != 0) {
        int a = *bt_res1, b = *bt_res2;
        if (!s.name.empty()) bt_close(0);
        close_handle(s.fzol);
        s.name.clear();
        return fail(a, b);
      }
    }
  }

  /* from here on the slot is the open file */
  s.share = reqmode;
  s.name = name ? name : "";
  while (!s.name.empty() && s.name.back() == ' ') s.name.pop_back();
  s.wperm = wperm;

  if (bt_op != 'E' && !s.structure_changed) {
    bool index_missing = !win::file_exists(iname);
    if (index_missing || s.counter != 0 || s.no_n) {
      if (index_missing && autoreorg_fl == 0) {
        close_handle(s.fzol);
        s.name.clear();
        return fail(kOpen, kIndexDefect);
      }
      s.share = reqmode != 0 ? 2 : 0;
      int saved_fzol = s.fzol;
      s.fzol = -1; /* a failed trial must not close the header */
      int trial = bt_open_files();
      s.fzol = saved_fzol;
      if (trial == 0 && own_holder(s)) {
        /* another file number of this program has the file open: the
        ** counter is its own */
        close_files(s);
        result(0, 0);
      } else if (trial == 0) {
        /* nobody else has the file open: it is defective */
        if (autoreorg_fl == 0) {
          close_files(s);
          close_handle(s.fzol);
          s.name.clear();
          return fail(kOpen, kIndexDefect);
        }
        if (offer_reorg(header_reclen) != 0) {
          int a = *bt_res1, b = *bt_res2;
          if (!s.name.empty()) {
            s.counter = 0;
            bt_close(0);
          }
          close_handle(s.fzol);
          s.name.clear();
          return fail(a, b);
        }
      } else if (reqmode == 0) {
        /* another program has it open after all (it came meanwhile):
        ** refused, as above */
        close_handle(s.fzol);
        s.name.clear();
        return -1;
      } else {
        /* another program has it open, which also explains the counter */
        s.name = name;
        while (!s.name.empty() && s.name.back() == ' ') s.name.pop_back();
        result(0, 0);
      }
    }
  }

  s.share = reqmode;
  s.counter = 0;
  if (s.files_open) {
    /* a reorganisation left the files open in exclusive mode; reopen them
    ** with the asked sharing */
    close_files(s);
  }
  if (reqmode == 0 && hold_data_file() != 0) {
    s.name.clear();
    return -1;
  }
  if (reqmode != 0) {
    if (bt_open_files() != 0) {
      int a = *bt_res1, b = *bt_res2;
      close_handle(s.fzol);
      return fail(a, b);
    }
    if (reqmode == 1) {
      __dlock(s.fzol, 0);
      int r = __dclose(s.fzol);
      s.fzol = -1;
      if (r != 0) return fail(kOpen, win::last_error());
    } else if (wperm && bt_write_header() != 0) {
      return -1;
    }
  }
  autounlock[bt_n] = 1;
  result(0, 0);
  return 0;
}

/* ------------------------------------------------------------------ close */

int bt_close(int keep_definitions) {
  Slot& s = *bt_f;
  if (s.name.empty()) return fail(kOpen, kNotOpen);
  const char* failed_msg = nullptr;
  int err = 0;
  auto note = [&](const char* msg) {
    if (!failed_msg) {
      failed_msg = msg;
      err = win::last_error();
    }
  };
  if (s.files_open) {
    if (bt_append_finish() != 0) {
      note("FEHLER ZOLMTREE-CLOSE : PUT PUFFER");
      bt_mark_defective();
    }
    if (bt_write_gathered(s) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ");
    std::string().swap(s.gathered);
    if (s.share != 1 && bt_put_header_block() != 0) note("FEHLER ZOLMTREE-CLOSE : PUT INDEX SATZ 1");
    if (bt_cache_flush_file(bt_n, 1) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT PUFFER");
    if (s.share != 1 && s.wperm && !failed_msg) {
      if (s.dbase) {
        char h[32];
        if (__blockles(s.fdat, 0, 0, 32, h) == 0) {
          bt_dbase_stamp(h, s.highest);
          if (__blockschr(s.fdat, 0, 0, 32, h) != 0 ||
              bt_dbase_ende(s.fdat, s.doff + static_cast<int64_t>(s.highest) * s.reclen) != 0)
            note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ 1. ");
        } else {
          note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ 1. ");
        }
      } else {
        char r1[12];
        bt_record_one_text(r1, s.highest);
        if (__blockschr(s.fdat, 0, 0, 11, r1) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ 1. ");
      }
    }
  }
  if (s.counter == 1 && s.wperm && !failed_msg) {
    s.counter = 0;
    if (s.share != 1) {
      if (!s.defect_marked) bt_write_header();
    } else {
      bt_header_count(-1);
    }
  }
  if (s.share == 2 && s.fzol >= 0) {
    __dlock(s.fzol, 0);
    if (__dclose(s.fzol) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE f_zol");
    s.fzol = -1;
  }
  if (s.share != 0) {
    if (s.fidx >= 0) {
      bt_unlock_index();
      __lotab_frei(s.fidx);
    }
    if (s.fdat >= 0) __lotab_frei(s.fdat);
  }
  give_back_user_slot();
  bt_drop_use_marks();
  if (s.fdat >= 0 && __dclose(s.fdat) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE fdat");
  s.fdat = -1;
  if (s.fidx >= 0 && __dclose(s.fidx) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE fh");
  s.fidx = -1;
  s.idx_room = 0;
  if (s.fzol >= 0 && s.share != 2) close_handle(s.fzol);
  s.files_open = 0;
  bt_append_drop();
  if (failed_msg) {
    win::set_last_error(err);
    __dateifehler(const_cast<char*>(failed_msg));
    return fail(err + kIoBase, err);
  }
  s.name.clear();
  if (!keep_definitions) {
    for (int k = 1; k <= kMaxKeys; ++k) s.kdef[k].clear();
  }
  s.poskey = 0;
  s.has_cur = 0;
  s.defect_marked = 0;
  result(0, 0);
  return 0;
}

FileUsers file_users(const std::string& data_path, const std::string& index_path, int64_t presence_offset,
                     int bsize) {
  FileUsers u;
  const int fd = win::sopen(data_path, win::OF_READ, win::SH_DENYNO);
  if (fd < 0) {
    u.exclusive = win::last_error() == win::ESHARE;
    return u;
  }
  u.single = win::range_locked(fd, kSingleUserMark, 1) == 1;
  win::close(fd);
  const int fi = win::sopen(index_path, win::OF_READ, win::SH_DENYNO);
  if (fi < 0) {
    u.exclusive = win::last_error() == win::ESHARE;
    return u;
  }
  /* every program in shared mode holds one byte of the user-presence block */
  if (bsize > 0 && win::range_locked(fi, presence_offset, bsize) == 1) {
    for (int j = 0; j < bsize; ++j) {
      if (win::range_locked(fi, presence_offset + j, 1) == 1) ++u.shared;
    }
  }
  win::close(fi);
  return u;
}

}  // namespace zt

using namespace zt;

namespace {

int g_dummy_value, g_r1_dummy, g_r2_dummy;

/* The engine's state for a call of op on file number n, whose results go
** to res1 and res2 (or nowhere). */
void begin_call(int op, int n, int* res1, int* res2) {
  bt_res1 = res1 ? res1 : &g_r1_dummy;
  bt_res2 = res2 ? res2 : &g_r2_dummy;
  dateiop_fl = 1;
  bt_op = op;
  bt_n = n;
  bt_depth = 0;
  bt_found_block = 0;
}

/* One step of the current file's scan outside shared mode, and the record
** it arrives at when steps read records. */
void step_with_record(int op, int keyarg, int* value, char* text2, char* record) {
  if (bt_next(keyarg, text2, value, op == 'P') == 0 && readstep_fl == 1) bt_read_step_record(*value, record);
}

/* The slot of file n when the call op is a step of a scan (NEXT, PREVIOUS)
** outside shared mode on an open file that has nothing waiting (no
** gathered records, no run of the append path): the step that a program
** makes many times in a row, which needs none of the general entry's tests
** for other operations. nullptr for every other call. */
Slot* plain_step_slot(int op, int n) {
  if ((op != 'N' && op != 'P') || n < 1 || n > 250 || !bt_initialised) return nullptr;
  Slot* s = bt_file.used(n);
  if (!s || s->share == 1 || s->name.empty() || !s->files_open || !s->gathered.empty() || bt_append_run[n])
    return nullptr;
  return s;
}

/* That step: the engine set up for the call as the general entry sets it
** up, the key step, the record. */
void plain_step(Slot& s, int op, int n, int keyarg, int* value, char* text2, char* record, int* res1, int* res2) {
  begin_call(op, n, res1, res2);
  bt_f = &s;
  *value = 0;
  result(0, 0);
  step_with_record(op, keyarg, value, text2, record);
  dateiop_fl = 0;
}

/* Every other call (see zolmtree). */
[[gnu::noinline]] int general_call(int op, int n, int keyarg, int* value, int mode, int b, char* text1, char* text2,
                                   char* record, int c, int d, int* res1, int* res2) {
  begin_call(op, n, res1, res2);
  if (op != 'C' && op != 'O' && op != 'H') *value = 0;
  if (op != 'U') result(0, 0);
  if (!bt_initialised) {
    bt_cache_init(20);
    bt_initialised = 1;
  }
  auto done = [&](int r) {
    dateiop_fl = 0;
    return r;
  };
  if (n < 1 || n > 250) {
    if (op == 'Z') {
      bt_f = &bt_file[0];
      bt_n = 0;
      bt_cache_resize(keyarg < 1 ? 0 : keyarg > 200 ? 200 : keyarg);
      return done(1);
    }
    fail(kArgument, kBadFileNumber);
    return done(0);
  }
  bt_f = &bt_file[n];
  Slot& s = *bt_f;
  if (op == 'Z') {
    fail(kArgument, kBadCommand);
    return done(1);
  }
  if (op != 'C' && op != 'K' && op != 'O') {
    if (s.name.empty()) {
      fail(kOpen, kNotOpen);
      return done(1);
    }
    if (!s.files_open && bt_open_files() != 0) return done(1);
  }
  /* records that WRITEs gathered reach the file before any other use of it,
  ** and before a WRITE with the buffered-write switch raised again (a close
  ** writes them itself) */
  if (!s.gathered.empty() && op != 'K' && (op != 'I' || (b != 0 && !bt_unseen_files)) &&
      bt_write_gathered(s) != 0) {
    fail_io();
    return done(1);
  }
  /* a run of the append path ends before any other call on the file (a
  ** WRITE decides itself, the close ends it itself) */
  if (op != 'I' && op != 'K' && bt_append_pending() && bt_append_finish() != 0) {
    bt_mark_defective();
    return done(1);
  }
  int ret = 1;
  switch (op) {
    case 'A':
      if (s.share == 1 && bt_get_header_block() != 0) break;
      *value = s.count;
      break;
    case 'C':
      if (bt_create(*value, mode, keyarg, b, text1, text2, record, d == 1) != 0) {
        ret = 0;
        break;
      }
      bt_open(keyarg, *value, mode, text1, "", record, c, d);
      break;
    case 'D':
      if (!text2) {
        fail(kArgument, kSyntax);
        break;
      }
      bt_delete(text2, record, b, value);
      break;
    case 'E': {
      std::string name = s.name;
      int pgm = s.pgm, share = s.share, wperm = s.wperm, dbase = s.dbase, nkeys = s.nkeys;
      std::string flags(s.kflags, kMaxKeys);
      if (bt_close(0) != 0) {
        ret = 0;
        break;
      }
      if (dbase) __db(n);
      int rc = bt_open(pgm, 2, nkeys, name.c_str(), "", flags.c_str(), wperm, dbase);
      int a = *bt_res1, bb = *bt_res2;
      /* refused because others merely share it, not because one holds it
      ** exclusively: say so */
      if (rc != 0 && a == kOpen && bb == kExclusive && shared_elsewhere()) bb = kInUse;
      if (rc == 0) {
        rc = bt_reorg(2, s.reclen, name.c_str(), pgm);
        a = *bt_res1;
        bb = *bt_res2;
        if (!s.name.empty()) bt_close(0);
      }
      bt_open(pgm, share, nkeys, name.c_str(), "", flags.c_str(), wperm, dbase);
      if (rc != 0) {
        result(a, bb);
        ret = 0;
      }
      break;
    }
    case 'G':
    case 'S': {
      int k = keyarg;
      int rmode = op == 'G' ? 0 : mode;
      for (;;) {
        if (bt_find(k, rmode, text1, text2, value) != 0) break;
        int saved_hold = holdlock[n];
        if (rmode == 3) holdlock[n] = 1;
        int r = bt_read_record(*value, record);
        holdlock[n] = saved_hold;
        if (r != -1) break;
      }
      break;
    }
    case 'H':
      bt_search_file(keyarg, value, mode, b, text1, text2, record, c, d);
      break;
    case 'I':
      if (!text2 || !record) {
        fail(kArgument, kSyntax);
        break;
      }
      bt_insert(text2, record, b, value);
      break;
    case 'K':
      bt_close(0);
      break;
    case 'L':
      autounlock[n] = 0;
      ret = 0;
      break;
    case 'N':
    case 'P': {
      /* Only a shared file's record read sends the step back (the leaf
      ** changed under its lock); elsewhere a step is one step. */
      if (s.share != 1) {
        step_with_record(op, keyarg, value, text2, record);
        break;
      }
      /* The step is repeated from the position it started at, leaf copy and
      ** position key included: a step from the new place would skip the
      ** entries that the other program put in front of it. The copies are
      ** the call's own: a lock wait pumps messages, and a macro run meanwhile
      ** may step through another file. */
      char leaf_saved[kMaxBlock], key_saved[128];
      for (;;) {
        Place cur = s.cur, nx = s.next, pv = s.prev;
        int has_cur = s.has_cur;
        int32_t leaf_block = s.leafcopy_block;
        if (s.leafcopy) {
          std::memcpy(leaf_saved, s.leafcopy, kMaxBlock);
          std::memcpy(key_saved, s.poskeycopy, sizeof key_saved);
        }
        if (bt_next(keyarg, text2, value, op == 'P') != 0) break;
        if (readstep_fl != 1) break;
        int r = bt_read_step_record(*value, record);
        if (r != -1) break;
        s.cur = cur;
        s.next = nx;
        s.prev = pv;
        s.has_cur = has_cur;
        s.leafcopy_block = leaf_block;
        if (s.leafcopy) {
          std::memcpy(s.leafcopy, leaf_saved, kMaxBlock);
          std::memcpy(s.poskeycopy, key_saved, sizeof key_saved);
        }
      }
      break;
    }
    case 'O':
      bt_open(keyarg, *value, mode, text1, text2, record, c, d);
      break;
    case 'R':
      if (!text1 || !text2 || !record) {
        fail(kArgument, kSyntax);
        break;
      }
      bt_rewrite(text1, text2, record, b, value);
      break;
    case 'U':
      autounlock[n] = 1;
      if (s.share == 1 && s.fdat >= 0) __lotab_frei(s.fdat);
      ret = 0;
      break;
    case 'V':
      *value = count_users();
      break;
    default:
      fail(kArgument, kBadCommand);
      break;
  }
  if (bt_file[n].share == 1 && bt_file[n].fidx >= 0) {
    bt_f = &bt_file[n];
    bt_unlock_index();
  }
  return done(ret);
}

}  // namespace

extern "C" int zolmtree(int op, int n, int keyarg, int* value, int mode, int b, char* text1, char* text2,
                        char* record, int c, int d, int* res1, int* res2, int zero) {
  if (!value) value = &g_dummy_value;
  if (Slot* s = plain_step_slot(op, n)) {
    plain_step(*s, op, n, keyarg, value, text2, record, res1, res2);
    return 1;
  }
  return general_call(op, n, keyarg, value, mode, b, text1, text2, record, c, d, res1, res2);
}
