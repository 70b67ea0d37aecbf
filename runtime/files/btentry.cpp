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
**
** The C entry zolmtree makes a call handle (Call) on its stack for every
** call and runs it through bt_call, which the database server's session
** calls with a handle of its own: the file made ready for the operation,
** then the operation's routine from a table by letter (op_count for 'A'
** and so on). The calls a program makes many times in a row on a file
** that no other program sees (READ, START, NEXT, PREVIOUS) go to their
** routine at once.
*/
#include <array>
#include <cstring>
#include <string>

#include "core/dfile.h"
#include "files/btree.h"
#include "files/usemark.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

namespace zt {

SlotTable bt_file;

namespace {

/* Whether the engine has been set up (its block cache made) by a first call. */
bool g_initialised = false;

/* Sets the engine up on its first call. */
void initialise() {
  if (g_initialised) return;
  bt_cache_init(20);
  g_initialised = true;
}

}  // namespace

int fail_io(Call& cl) {
  int e = win::last_error();
  return fail(cl, e + kIoBase, e);
}

bool bt_begin_run(Call& cl) {
  result(cl, 0, 0);
  if (cl.n < 1 || cl.n > 250) {
    fail(cl, kArgument, kBadFileNumber);
    return false;
  }
  initialise();
  dateiop_fl = 1;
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
void close_files(Call& cl, Slot& s) {
  bt_drop_use_marks(cl);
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

int take_user_slot(Call& cl) {
  Slot& s = *cl.f;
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

void give_back_user_slot(Call& cl) {
  Slot& s = *cl.f;
  if (s.user_slot >= 0 && s.fidx >= 0) win::unlock_range(s.fidx, presence_offset(s) + s.user_slot, 1);
  s.user_slot = -1;
}

int count_users(Call& cl) {
  Slot& s = *cl.f;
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
int in_use(Call& cl) { return fail(cl, kOpen, kExclusive); }

/* The single-user marks on handle fd: the use mark exclusively (no other
** program may hold it), then the single-user mark, then the use mark back
** to shared. A handle that holds the use mark shared already keeps it when
** the test fails. 0, or -1 with the result set. */
int take_single_user_marks(Call& cl, int fd) {
  if (win::range_locked(fd, kUseMark, 1) != 0) return in_use(cl);
  const win::LockOutcome o = win::lock_range(fd, kUseMark, 1, true, false);
  if (o == win::LOCK_ERROR) return fail(cl, kOpen, win::last_error());
  if (o != win::LOCK_GRANTED) return in_use(cl);
  const win::LockOutcome m = win::lock_range(fd, kSingleUserMark, 1, false, false);
  const int e = win::last_error();
  win::lock_range(fd, kUseMark, 1, false, false);
  if (m != win::LOCK_GRANTED) {
    win::unlock_range(fd, kUseMark, 1);
    return m == win::LOCK_ERROR ? fail(cl, kOpen, e) : in_use(cl);
  }
  return 0;
}

/* The use marks of the current file, whose data file has just been opened
** (usemark.h). 0, or -1 with the result set (1071/907 while another program
** has the file open in a way that excludes this open). */
int take_use_marks(Call& cl) {
  Slot& s = *cl.f;
  const bool single = s.share != 1;
  if (Slot* h = own_holder(s)) {
    if (single && h->use_marks != 2) {
      if (take_single_user_marks(cl, h->fdat) != 0) return -1;
      h->use_marks = 2;
    }
    return 0;
  }
  if (single) {
    if (take_single_user_marks(cl, s.fdat) != 0) return -1;
    s.use_marks = 2;
    return 0;
  }
  const win::LockOutcome o = win::lock_range_wait(s.fdat, kUseMark, 1, false, kUseMarkWaitMs);
  if (o == win::LOCK_ERROR) return fail(cl, kOpen, win::last_error());
  if (o != win::LOCK_GRANTED) return in_use(cl);
  if (win::range_locked(s.fdat, kSingleUserMark, 1) != 0) {
    win::unlock_range(s.fdat, kUseMark, 1);
    return in_use(cl);
  }
  s.use_marks = 1;
  return 0;
}

/* Single user: the data file opened at the open already (data and index
** are opened on first use), so that the use marks are held from the open
** to the close. 0, or -1 with the result set (1071/907: another program
** has the file open). */
int hold_data_file(Call& cl) {
  Slot& s = *cl.f;
  s.fdat = __dopen_sh(0, bt_data_name(s).c_str(), 'r', 0, s.wperm ? 1 : 0);
  if (s.fdat < 0) return fail(cl, kOpen, open_error());
  if (take_use_marks(cl) != 0) {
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
int others_have_it(Call& cl) {
  Slot& s = *cl.f;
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
bool shared_elsewhere(Call& cl) {
  const int fd = win::sopen(bt_data_name(*cl.f), win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return false;
  win::close(fd);
  return true;
}

/* ------------------------------------------------------------------ open */

int read_header(Call& cl, int fh, HeaderInfo& h) {
  char text[8192];
  long got = win::pread(fh, text, sizeof text, 0);
  if (got < 0) return fail(cl, kOpen, win::last_error());
  if (bt_parse_header(text, static_cast<size_t>(got), h) != 0) return fail(cl, kOpen, kHeaderDefect);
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

/* Reorganises the file in the given mode (1 asks first whether a defective
** file may be repaired). */
int offer_reorg(Call& cl, int old_reclen, int mode = 1) {
  int r = bt_reorg(cl, mode, old_reclen, cl.f->name.c_str(), cl.f->pgm);
  return r;
}

}  // namespace

/* ------------------------------------------------------------------ dBASE */

int bt_check_dbase_fields(Call& cl, const std::string& path, int reclen) {
  int fh = __dopen_sh(0, path.c_str(), 'r', 0, 0);
  if (fh < 0) return fail(cl, kDbaseRead, win::last_error());
  char h[32];
  long got = win::pread(fh, h, sizeof h, 0);
  if (got != 32 || (reclen > 0 && get16(h + 10) != reclen)) {
    __dclose(fh);
    return fail(cl, got < 0 ? kDbaseRead : kOpen, got < 0 ? win::last_error() : kDbaseStructure);
  }
  int hlen = get16(h + 8);
  int n = dbanz + 1;
  int in_header = (hlen - 33) / 32;
  if (in_header < n) n = in_header;
  int rc = 0;
  for (int i = 0; i < n && rc == 0; ++i) {
    char d[32];
    if (win::pread(fh, d, sizeof d, 32 + 32 * i) != 32 || d[0] == 0x0D || d[11] != dbtyp[i]) {
      rc = fail(cl, kOpen, kDbaseStructure);
      break;
    }
    if (dbtyp[i] == 'N') {
      if (static_cast<unsigned char>(d[16]) != (dblaenge[i] & 255) ||
          static_cast<unsigned char>(d[17]) != (dbnks[i] & 255))
        rc = fail(cl, kOpen, kDbaseStructure);
    } else if (get16(d + 16) != (dblaenge[i] & 0xFFFF)) {
      rc = fail(cl, kOpen, kDbaseStructure);
    }
  }
  __dclose(fh);
  return rc;
}

void bt_drop_use_marks(Call& cl) {
  Slot& s = *cl.f;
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

int bt_regular_or_fail(Call& cl, const std::string& path) {
  if (win::regular_file(path) != -1) return 0;
  const int e = win::last_error();
  return fail(cl, kOpen, e == win::ERR_ISDIR ? win::ERR_ISDIR : win::ERR_NODEV);
}

/* Opens data and index file (deferred in single-user mode). */
int bt_open_files(Call& cl) {
  Slot& s = *cl.f;
  int cls = bt_share_class(s.share);
  int create = s.wperm ? 1 : 0;
  auto failed = [&](int a, int b) {
    close_files(cl, s);
    if (s.share == 2) close_handle(s.fzol);
    give_back_user_slot(cl);
    s.name.clear();
    s.files_open = 0;
    return fail(cl, a, b);
  };
  /* the files may have been put in place since the open looked at them */
  if ((s.fdat < 0 && bt_regular_or_fail(cl, bt_data_name(s)) != 0) || bt_regular_or_fail(cl, bt_index_name(s)) != 0)
    return failed(*cl.res1, *cl.res2);
  /* single user: the open has held the data file (with the use marks)
  ** since the open */
  if (s.fdat < 0) {
    s.fdat = __dopen_sh(0, bt_data_name(s).c_str(), 'r', cls, create);
    s.dat_end = s.dat_room = 0; /* no room taken in the file as this handle finds it */
  }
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
  if (s.use_marks == 0 && take_use_marks(cl) != 0) return failed(*cl.res1, *cl.res2);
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
  } else if (take_user_slot(cl) < 0) {
    return failed(kOpen, kNoUserSlot);
  }
  s.files_open = 1;
  return 0;
}

namespace {

/* What one open asks for, and what its steps hand on to each other. */
struct OpenRequest {
  int pgm, reqmode, nkeys;
  const char* name;
  const char* structure;
  const char* keyflags;
  int wperm, kind;
  std::string hname, dname, iname;
  bool foreign = false; /* the create before this open took another program's .dbf */
  int header_reclen = 0;
};

/* The slot's state of a former open is forgotten; the key flags the
** program gave are taken, or all keys are unique. */
void open_reset_slot(Slot& s, OpenRequest& o) {
  /* the create before this open took another program's .dbf: its records
  ** are indexed now, without the question of a repair */
  o.foreign = s.foreign_dbf != 0;
  s.foreign_dbf = 0;
  s.poskey = 0;
  s.has_cur = 0;
  s.user_slot = -1;
  s.defect_marked = 0;
  s.structure_changed = 0;
  s.leafcopy_block = 0;
  if (o.reqmode != 0 && !s.leafcopy) {
    s.leafcopy = new char[kMaxBlock]();
    s.poskeycopy = new char[128]();
  }
  if (o.keyflags && std::strlen(o.keyflags) == kMaxKeys) {
    std::memcpy(s.kflags, o.keyflags, kMaxKeys);
    s.flags_set = 1;
  } else if (!s.flags_set) {
    std::memset(s.kflags, 'J', kMaxKeys);
  }
  if (o.reqmode < 0 || o.reqmode > 2) o.reqmode = 1;
  s.pgm = o.pgm ? 1 : 0;
  s.dbase = o.kind == 1 ? 1 : 0;
  s.base = bt_lower_base(o.name ? o.name : "");
  o.hname = bt_header_name(s);
  o.dname = bt_data_name(s);
  o.iname = bt_index_name(s);
}

/* The three files are in place: regular files (a pipe, a device or a
** folder in a file's place is refused before anything opens or probes
** it), the header and the data file present, a .dbf's fields sound.
** 0, or the failure. */
int open_find_files(Call& cl, const OpenRequest& o) {
  for (const std::string* p : {&o.hname, &o.dname, &o.iname}) {
    if (bt_regular_or_fail(cl, *p) != 0) return -1;
  }
  bt_reorg_leftovers(cl);
  if (!win::file_exists(o.hname)) {
    if (!win::file_exists(o.iname) && !win::file_exists(o.dname)) return fail(cl, kOpen, kNoFile);
    /* a create makes the header first: one that began between the two
    ** looks has made it by now */
    if (!win::file_exists(o.hname)) return fail(cl, kOpen, kHeaderMissing);
  }
  /* several programs opening a new file at once: another one may be
  ** creating it right now (it makes the header first) */
  if (!win::file_exists(o.dname) || !win::file_exists(o.iname)) wait_for_create(o.hname, o.dname, o.iname);
  if (!win::file_exists(o.dname)) return fail(cl, kOpen, kDataMissing);
  if (o.kind == 1 && bt_check_dbase_fields(cl, o.dname) != 0) return -1;
  return 0;
}

/* Opens the header file with the asked sharing (a create still running
** is waited for) and takes its lock in shared mode. 0, or the failure. */
int open_header_file(Call& cl, Slot& s, const OpenRequest& o) {
  auto open_header = [&] {
    s.fzol = o.reqmode != 0 ? __dopen_sh(0, o.hname.c_str(), 'r', bt_share_class(o.reqmode), 1)
                            : __dopen_sh(0, o.hname.c_str(), 'r', 0, 0);
  };
  open_header();
  if (s.fzol < 0 && win::last_error() == win::ESHARE) {
    wait_for_create(o.hname, o.dname, o.iname);
    open_header();
  }
  if (s.fzol < 0) return fail(cl, kOpen, o.reqmode != 0 ? open_error() : win::last_error());
  if (o.reqmode == 1 && __dlock(s.fzol, 1) != 0) {
    int e = win::last_error();
    close_handle(s.fzol);
    return fail(cl, kOpen, e);
  }
  return 0;
}

/* The header closes and the open fails with a, b. */
int open_give_up(Call& cl, Slot& s, int a, int b) {
  close_handle(s.fzol);
  return fail(cl, a, b);
}

/* Reads the header into the slot: its kind must be the one asked for;
** single user: alone, or not at all (a counter other than 0 is then never
** taken for a defect while others write). 0, or the failure. */
int open_read_header(Call& cl, Slot& s, OpenRequest& o) {
  HeaderInfo h;
  if (read_header(cl, s.fzol, h) != 0) return open_give_up(cl, s, *cl.res1, *cl.res2);
  if (h.dbase != (o.kind == 1 ? 1 : 0) || (o.kind != 0 && o.kind != 1)) return open_give_up(cl, s, kOpen, kTypeMismatch);
  if (o.reqmode == 0) close_handle(s.fzol);
  if (o.reqmode == 0 && others_have_it(cl)) return open_give_up(cl, s, kOpen, kExclusive);
  s.nkeys = h.nkeys;
  s.bsize = h.bsize;
  s.reclen = h.reclen;
  s.counter = h.counter;
  s.no_n = h.no_n;
  for (int k = 1; k <= kMaxKeys; ++k) {
    s.klen[k] = k <= h.nkeys ? h.klen[k] : 0;
    s.kdef[k] = k <= h.nkeys ? h.kdef[k] : std::string();
  }
  o.header_reclen = h.reclen;
  return 0;
}

/* The structure the program expects ("reclen|key|key..."): the slot takes
** its record length and keys; *changed when it differs from the header's.
** 0, or the failure. */
int open_take_structure(Call& cl, Slot& s, const OpenRequest& o, bool* changed) {
  std::string st = o.structure;
  size_t bar = st.find('|');
  long rl = std::atol(st.substr(0, bar).c_str());
  if (!s.dbase && rl < kMinOwnRecLen) rl = kMinOwnRecLen;
  if (rl < 1 || rl > kMaxRecLen) return open_give_up(cl, s, kArgument, kSyntax);
  const int nkeys = o.nkeys;
  const int header_nkeys = s.nkeys;
  *changed = rl != o.header_reclen || nkeys != header_nkeys;
  int k = 0;
  while (bar != std::string::npos) {
    size_t nb = st.find('|', bar + 1);
    std::string piece = st.substr(bar + 1, nb == std::string::npos ? std::string::npos : nb - bar - 1);
    ++k;
    if (k <= nkeys && bt_check_structure(piece, static_cast<int>(rl)) != 0)
      return open_give_up(cl, s, kArgument, kSyntax);
    if (k <= kMaxKeys) {
      long len = std::atol(piece.c_str());
      int stored = static_cast<int>(len) + (k >= 2 ? 4 : 0);
      /* key k still holds the header's here */
      if (k > header_nkeys || stored != s.klen[k] || piece != s.kdef[k]) *changed = true;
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
  return 0;
}

/* The structure changed: with automatic reorganisation allowed and the
** user's yes to "Soll die Datei reorganisiert werden ?", the file is
** reorganised to the new structure. 0, or the failure. */
int open_restructure(Call& cl, Slot& s, const OpenRequest& o) {
  if (autoreorg_fl == 0) return open_give_up(cl, s, kOpen, kStructureChanged);
  s.share = o.reqmode != 0 ? 2 : 0;
  s.name = o.name;
  s.wperm = o.wperm;
  s.structure_changed = 1;
  if (bt_open_files(cl) != 0) {
    close_handle(s.fzol);
    s.name.clear();
    return fail(cl, kOpen, kStructureChanged);
  }
  std::string t = s.name + OEM(": Datei-Struktur hat sich geändert.");
  char question[] = "Soll die Datei reorganisiert werden ?";
  if (__bt_frage(t.data(), question) != 74) {
    bt_close(cl, 0);
    close_handle(s.fzol);
    s.name.clear();
    return fail(cl, kOpen, kStructureChanged);
  }
  s.counter = 1;
  if (offer_reorg(cl, o.header_reclen) != 0) {
    int a = *cl.res1, b = *cl.res2;
    if (!s.name.empty()) bt_close(cl, 0);
    close_handle(s.fzol);
    s.name.clear();
    return fail(cl, a, b);
  }
  return 0;
}

/* The slot's name: the file's name without trailing blanks. */
void open_take_name(Slot& s, const char* name) {
  s.name = name ? name : "";
  while (!s.name.empty() && s.name.back() == ' ') s.name.pop_back();
}

/* A missing index, a use counter other than 0 or a file without record
** numbers: with another file number of this program or another program
** holding the file the counter is theirs; otherwise the file is defective
** (or a .dbf another program wrote) and is reorganised when allowed.
** 0, or the failure. */
int open_check_defect(Call& cl, Slot& s, const OpenRequest& o) {
  bool index_missing = !win::file_exists(o.iname);
  if (!index_missing && s.counter == 0 && !s.no_n) return 0;
  if (index_missing && autoreorg_fl == 0) {
    close_handle(s.fzol);
    s.name.clear();
    return fail(cl, kOpen, kIndexDefect);
  }
  s.share = o.reqmode != 0 ? 2 : 0;
  int saved_fzol = s.fzol;
  s.fzol = -1; /* a failed trial must not close the header */
  int trial = bt_open_files(cl);
  s.fzol = saved_fzol;
  if (trial == 0 && own_holder(s)) {
    /* another file number of this program has the file open: the
    ** counter is its own */
    close_files(cl, s);
    result(cl, 0, 0);
  } else if (trial == 0) {
    /* nobody else has the file open: it is defective, or a .dbf
    ** that another program wrote, whose index is still empty */
    if (autoreorg_fl == 0 && !o.foreign) {
      close_files(cl, s);
      close_handle(s.fzol);
      s.name.clear();
      return fail(cl, kOpen, kIndexDefect);
    }
    if (offer_reorg(cl, o.header_reclen, o.foreign ? 3 : 1) != 0) {
      int a = *cl.res1, b = *cl.res2;
      if (!s.name.empty()) {
        s.counter = 0;
        bt_close(cl, 0);
      }
      close_handle(s.fzol);
      s.name.clear();
      return fail(cl, a, b);
    }
  } else if (o.reqmode == 0) {
    /* another program has it open after all (it came meanwhile):
    ** refused, as above */
    close_handle(s.fzol);
    s.name.clear();
    return -1;
  } else {
    /* another program has it open, which also explains the counter */
    open_take_name(s, o.name);
    result(cl, 0, 0);
  }
  return 0;
}

/* Opens the files with the asked sharing: single user holds the data
** file; shared mode (1) lets the header go again, shared writing (2)
** keeps it and writes it. 0, or the failure. */
int open_with_sharing(Call& cl, Slot& s, const OpenRequest& o) {
  s.share = o.reqmode;
  s.counter = 0;
  if (s.files_open) {
    /* a reorganisation left the files open in exclusive mode; reopen them
    ** with the asked sharing */
    close_files(cl, s);
  }
  if (o.reqmode == 0 && hold_data_file(cl) != 0) {
    s.name.clear();
    return -1;
  }
  if (o.reqmode != 0) {
    if (bt_open_files(cl) != 0) {
      int a = *cl.res1, b = *cl.res2;
      close_handle(s.fzol);
      return fail(cl, a, b);
    }
    if (o.reqmode == 1) {
      __dlock(s.fzol, 0);
      int r = __dclose(s.fzol);
      s.fzol = -1;
      if (r != 0) return fail(cl, kOpen, win::last_error());
    } else if (o.wperm && bt_write_header(cl) != 0) {
      return -1;
    }
  }
  return 0;
}

}  // namespace

int bt_open(Call& cl, int pgm, int reqmode, int nkeys, const char* name, const char* structure, const char* keyflags,
            int wperm, int kind) {
  Slot& s = *cl.f;
  if (!s.name.empty()) return fail(cl, kOpen, kAlreadyOpen);
  OpenRequest o{pgm, reqmode, nkeys, name, structure, keyflags, wperm, kind, {}, {}, {}};
  open_reset_slot(s, o);
  if (int r = open_find_files(cl, o)) return r;
  if (int r = open_header_file(cl, s, o)) return r;
  if (int r = open_read_header(cl, s, o)) return r;
  if (structure && *structure) {
    bool changed = false;
    if (int r = open_take_structure(cl, s, o, &changed)) return r;
    if (changed) {
      if (int r = open_restructure(cl, s, o)) return r;
    }
  }
  /* from here on the slot is the open file */
  s.share = o.reqmode;
  open_take_name(s, name);
  s.wperm = wperm;
  if (cl.op != 'E' && !s.structure_changed) {
    if (int r = open_check_defect(cl, s, o)) return r;
  }
  if (int r = open_with_sharing(cl, s, o)) return r;
  autounlock[cl.n] = 1;
  result(cl, 0, 0);
  return 0;
}

/* ------------------------------------------------------------------ close */

int bt_close(Call& cl, int keep_definitions) {
  Slot& s = *cl.f;
  if (s.name.empty()) return fail(cl, kOpen, kNotOpen);
  const char* failed_msg = nullptr;
  int err = 0;
  auto note = [&](const char* msg) {
    if (!failed_msg) {
      failed_msg = msg;
      err = win::last_error();
    }
  };
  if (s.files_open) {
    if (bt_append_finish(cl) != 0) {
      note("FEHLER ZOLMTREE-CLOSE : PUT PUFFER");
      bt_mark_defective(cl);
    }
    if (bt_write_gathered(s) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ");
    std::string().swap(s.gathered);
    if (bt_give_back_room(s) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT DATENSATZ");
    if (s.share != 1 && bt_put_header_block(cl) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT INDEX SATZ 1");
    if (bt_cache_flush_file(cl.n, 1) != 0) note("FEHLER ZOLMTREE-CLOSE : PUT PUFFER");
    if (s.share != 1 && s.wperm && !failed_msg) {
      if (s.dbase) {
        char h[32];
        if (__blockles(s.fdat, 0, 0, 32, h) == 0) {
          bt_dbase_stamp(h, s.highest);
          if (__blockschr(s.fdat, 0, 0, 32, h) != 0 ||
              bt_dbase_ende(cl, s.fdat, s.doff + static_cast<int64_t>(s.highest) * s.reclen) != 0)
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
      if (!s.defect_marked) bt_write_header(cl);
    } else {
      bt_header_count(cl, -1);
    }
  }
  if (s.share == 2 && s.fzol >= 0) {
    __dlock(s.fzol, 0);
    if (__dclose(s.fzol) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE f_zol");
    s.fzol = -1;
  }
  if (s.share != 0) {
    if (s.fidx >= 0) {
      bt_unlock_index(cl);
      __lotab_frei(s.fidx);
    }
    if (s.fdat >= 0) __lotab_frei(s.fdat);
  }
  give_back_user_slot(cl);
  bt_drop_use_marks(cl);
  if (s.fdat >= 0 && __dclose(s.fdat) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE fdat");
  s.fdat = -1;
  s.dat_end = s.dat_room = 0;
  if (s.fidx >= 0 && __dclose(s.fidx) != 0) note("FEHLER ZOLMTREE-CLOSE : CLOSE fh");
  s.fidx = -1;
  s.idx_room = 0;
  if (s.fzol >= 0 && s.share != 2) close_handle(s.fzol);
  s.files_open = 0;
  bt_append_drop(cl);
  if (failed_msg) {
    win::set_last_error(err);
    __dateifehler(const_cast<char*>(failed_msg));
    return fail(cl, err + kIoBase, err);
  }
  s.name.clear();
  if (!keep_definitions) {
    for (int k = 1; k <= kMaxKeys; ++k) s.kdef[k].clear();
  }
  s.poskey = 0;
  s.has_cur = 0;
  s.defect_marked = 0;
  result(cl, 0, 0);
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

/* ------------------------------------------------------------------ the operations */

namespace {

/* One step of the call's scan outside shared mode, and the record it
** arrives at when steps read records. */
void step_with_record(Call& cl, const Args& a) {
  if (bt_next(cl, a.keyarg, a.text2, a.value, cl.op == 'P') == 0 && readstep_fl == 1)
    bt_read_step_record(cl, *a.value, a.record);
}

/* 'A': the record count (block 1 read again first in shared mode). */
int op_count(Call& cl, const Args& a) {
  Slot& s = *cl.f;
  if (s.share == 1 && bt_get_header_block(cl) != 0) return 1;
  *a.value = s.count;
  return 1;
}

/* 'C': creates the file, then opens it as 'O' does, without structure text. */
int op_create(Call& cl, const Args& a) {
  if (bt_create(cl, *a.value, a.mode, a.keyarg, a.b, a.text1, a.text2, a.record, a.d == 1) != 0) return 0;
  bt_open(cl, a.keyarg, *a.value, a.mode, a.text1, "", a.record, a.c, a.d);
  return 1;
}

/* 'D': DELETE by the keys in text 2. */
int op_delete(Call& cl, const Args& a) {
  if (!a.text2) {
    fail(cl, kArgument, kSyntax);
    return 1;
  }
  bt_delete(cl, a.text2, a.record, a.b, a.value);
  return 1;
}

/* 'E': the rebuild. The file is closed, opened exclusively, reorganised,
** closed and opened again as it was; the first failure is the result. */
int op_rebuild(Call& cl, const Args&) {
  Slot& s = *cl.f;
  std::string name = s.name;
  int pgm = s.pgm, share = s.share, wperm = s.wperm, dbase = s.dbase, nkeys = s.nkeys;
  std::string flags(s.kflags, kMaxKeys);
  if (bt_close(cl, 0) != 0) return 0;
  if (dbase) __db(cl.n);
  int rc = bt_open(cl, pgm, 2, nkeys, name.c_str(), "", flags.c_str(), wperm, dbase);
  int a = *cl.res1, b = *cl.res2;
  /* refused because others merely share it, not because one holds it
  ** exclusively: say so */
  if (rc != 0 && a == kOpen && b == kExclusive && shared_elsewhere(cl)) b = kInUse;
  if (rc == 0) {
    rc = bt_reorg(cl, 2, s.reclen, name.c_str(), pgm);
    a = *cl.res1;
    b = *cl.res2;
    if (!s.name.empty()) bt_close(cl, 0);
  }
  bt_open(cl, pgm, share, nkeys, name.c_str(), "", flags.c_str(), wperm, dbase);
  if (rc == 0) return 1;
  result(cl, a, b);
  return 0;
}

/* 'G' START and 'S' READ: the key step, then the record; repeated while
** the record's read reports that the leaf changed meanwhile. READ in mode
** 3 holds the record's lock for the read. */
int op_find(Call& cl, const Args& a) {
  const int rmode = cl.op == 'G' ? 0 : a.mode;
  for (;;) {
    if (bt_find(cl, a.keyarg, rmode, a.text1, a.text2, a.value) != 0) return 1;
    const int saved_hold = holdlock[cl.n];
    if (rmode == 3) holdlock[cl.n] = 1;
    const int r = bt_read_record(cl, *a.value, a.record);
    holdlock[cl.n] = saved_hold;
    if (r != -1) return 1;
  }
}

/* 'H': the text search over all records. */
int op_search(Call& cl, const Args& a) {
  bt_search_file(cl, a.keyarg, a.value, a.mode, a.b, a.text1, a.text2, a.record, a.c, a.d);
  return 1;
}

/* 'I': WRITE of the record with the keys in text 2. */
int op_insert(Call& cl, const Args& a) {
  if (!a.text2 || !a.record) {
    fail(cl, kArgument, kSyntax);
    return 1;
  }
  bt_insert(cl, a.text2, a.record, a.b, a.value);
  return 1;
}

/* 'K': close. */
int op_close(Call& cl, const Args&) {
  bt_close(cl, 0);
  return 1;
}

/* 'L': the program's record locks stay after each read. */
int op_lock(Call& cl, const Args&) {
  autounlock[cl.n] = 0;
  return 0;
}

/* A shared file's NEXT or PREVIOUS. Only its record read sends the step
** back (the leaf changed under its lock): the step is then repeated from
** the position it started at, leaf copy and position key included (a step
** from the new place would skip the entries that the other program put
** in front of it). The copies are the call's own: a lock wait pumps
** messages, and a macro run meanwhile may step through another file. */
void shared_step(Call& cl, const Args& a) {
  Slot& s = *cl.f;
  char leaf_saved[kMaxBlock], key_saved[128];
  for (;;) {
    const Place cur = s.cur, nx = s.next, pv = s.prev;
    const int has_cur = s.has_cur;
    const int32_t leaf_block = s.leafcopy_block;
    if (s.leafcopy) {
      std::memcpy(leaf_saved, s.leafcopy, kMaxBlock);
      std::memcpy(key_saved, s.poskeycopy, sizeof key_saved);
    }
    if (bt_next(cl, a.keyarg, a.text2, a.value, cl.op == 'P') != 0) return;
    if (readstep_fl != 1) return;
    if (bt_read_step_record(cl, *a.value, a.record) != -1) return;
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
}

/* 'N' NEXT and 'P' PREVIOUS; outside shared mode a step is one step. */
int op_step(Call& cl, const Args& a) {
  if (cl.f->share != 1) step_with_record(cl, a);
  else shared_step(cl, a);
  return 1;
}

/* 'O': open. */
int op_open(Call& cl, const Args& a) {
  bt_open(cl, a.keyarg, *a.value, a.mode, a.text1, a.text2, a.record, a.c, a.d);
  return 1;
}

/* 'R': REWRITE from the old keys in text 1 to the new ones in text 2. */
int op_rewrite(Call& cl, const Args& a) {
  if (!a.text1 || !a.text2 || !a.record) {
    fail(cl, kArgument, kSyntax);
    return 1;
  }
  bt_rewrite(cl, a.text1, a.text2, a.record, a.b, a.value);
  return 1;
}

/* 'U': the program's record locks of the file go (shared mode), and again
** after each read. */
int op_unlock(Call& cl, const Args&) {
  Slot& s = *cl.f;
  autounlock[cl.n] = 1;
  if (s.share == 1 && s.fdat >= 0) __lotab_frei(s.fdat);
  return 0;
}

/* 'V': how many programs have the file open. */
int op_users(Call& cl, const Args& a) {
  *a.value = count_users(cl);
  return 1;
}

/* The operations by letter; the entry's result: 1 when the operation was
** dispatched, 0 when it ended early. */
using Operation = int (*)(Call& cl, const Args& a);

struct OperationEntry {
  char letter;
  Operation run;
};

constexpr OperationEntry kOperations[] = {
    {'A', op_count},  {'C', op_create}, {'D', op_delete}, {'E', op_rebuild}, {'G', op_find},
    {'H', op_search}, {'I', op_insert}, {'K', op_close},  {'L', op_lock},    {'N', op_step},
    {'O', op_open},   {'P', op_step},   {'R', op_rewrite}, {'S', op_find},    {'U', op_unlock},
    {'V', op_users},
};

/* The table by letter ('A' .. 'Z'), made from kOperations at compile time. */
constexpr std::array<Operation, 26> kByLetter = [] {
  std::array<Operation, 26> t{};
  for (const OperationEntry& e : kOperations) t[static_cast<size_t>(e.letter - 'A')] = e.run;
  return t;
}();

/* The operation of letter op, or nullptr for none. */
Operation operation_of(int op) { return op >= 'A' && op <= 'Z' ? kByLetter[static_cast<size_t>(op - 'A')] : nullptr; }

/* ------------------------------------------------------------------ the call */

/* A call whose file number is none of 1..250: 'Z' sizes the block cache
** (0 to 200 blocks), every other letter is refused. */
int outside_the_files(Call& cl, const Args& a) {
  if (cl.op != 'Z') {
    fail(cl, kArgument, kBadFileNumber);
    return 0;
  }
  bt_cache_resize(cl, a.keyarg < 1 ? 0 : a.keyarg > 200 ? 200 : a.keyarg);
  return 1;
}

/* Makes the call's file ready for its operation: every letter but 'C',
** 'K' and 'O' needs the file open (its data and index file opened on
** first use); records that WRITEs gathered reach the file before any
** other use of it, and before a WRITE with the buffered-write switch
** raised again (a close writes them itself); a run of the append path
** ends before any other call on the file (a WRITE decides itself, the
** close ends it itself). False with the result set when it cannot be. */
bool ready(Call& cl, const Args& a) {
  Slot& s = *cl.f;
  const int op = cl.op;
  if (op != 'C' && op != 'K' && op != 'O') {
    if (s.name.empty()) {
      fail(cl, kOpen, kNotOpen);
      return false;
    }
    if (!s.files_open && bt_open_files(cl) != 0) return false;
  }
  if (!s.gathered.empty() && op != 'K' && (op != 'I' || (a.b != 0 && !bt_unseen_files)) &&
      bt_write_gathered(s) != 0) {
    fail_io(cl);
    return false;
  }
  if (op != 'I' && op != 'K' && bt_append_pending(cl) && bt_append_finish(cl) != 0) {
    bt_mark_defective(cl);
    return false;
  }
  return true;
}

/* The call on file numbers 1..250: the file made ready, the operation
** run, and in shared mode every index lock of the call given back (they
** never outlive a call). */
int on_a_file(Call& cl, const Args& a) {
  if (cl.op == 'Z') {
    fail(cl, kArgument, kBadCommand);
    return 1;
  }
  if (!ready(cl, a)) return 1;
  const Operation run = operation_of(cl.op);
  int r = 1;
  if (run) r = run(cl, a);
  else fail(cl, kArgument, kBadCommand);
  const Slot& s = *cl.f;
  if (s.share == 1 && s.fidx >= 0) bt_unlock_index(cl);
  return r;
}

/* The operation of a call that a program makes many times in a row on a
** file outside shared mode: READ and START ('S', 'G') and the steps of a
** scan ('N', 'P'), on an open file that has nothing waiting (no gathered
** records, no run of the append path). Such a call needs none of the
** general entry's tests for other operations and no index lock is given
** back after it; nullptr for every other call. */
Operation quick_operation(int op, int n) {
  if ((op != 'S' && op != 'G' && op != 'N' && op != 'P') || n < 1 || n > 250 || !g_initialised) return nullptr;
  const Slot* s = bt_file.used(n);
  if (!s || s->share == 1 || s->name.empty() || !s->files_open || !s->gathered.empty() || bt_append_run[n])
    return nullptr;
  return op == 'S' || op == 'G' ? op_find : op_step;
}

}  // namespace

int bt_call(Call& cl, const Args& a) {
  if (!a.value) {
    int value = 0;
    Args with = a;
    with.value = &value;
    return bt_call(cl, with);
  }
  const int op = cl.op;
  dateiop_fl = 1;
  if (op != 'C' && op != 'O' && op != 'H') *a.value = 0;
  if (op != 'U') result(cl, 0, 0);
  initialise();
  const int r = cl.n >= 1 && cl.n <= 250 ? on_a_file(cl, a) : outside_the_files(cl, a);
  dateiop_fl = 0;
  return r;
}

}  // namespace zt

extern "C" int zolmtree(int op, int n, int keyarg, int* value, int mode, int b, char* text1, char* text2,
                        char* record, int c, int d, int* res1, int* res2, int zero) {
  static int spare_value;
  if (!value) value = &spare_value;
  zt::Call cl(op, n, res1, res2);
  const zt::Args a{keyarg, value, mode, b, text1, text2, record, c, d};
  if (const zt::Operation quick = zt::quick_operation(op, n)) {
    /* the operation as the general entry runs it, without its tests */
    dateiop_fl = 1;
    *value = 0;
    zt::result(cl, 0, 0);
    quick(cl, a);
    dateiop_fl = 0;
    return 1;
  }
  return zt::bt_call(cl, a);
}
