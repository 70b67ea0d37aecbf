/*
** Record operations: READ by exact key, START, READ NEXT and PREVIOUS,
** WRITE, REWRITE and DELETE, the sequential position, and the reading of a
** found data record with its lock.
**
** The engine receives finished key texts: one value for READ and START, all
** K values joined by '|' for the changes. Keys 2..K are stored with the
** record number appended (4 bytes, little-endian) so that equal values stay
** distinct.
**
** A change that fails after it has begun to change the files (the record
** written, a key inserted or removed) leaves the index out of step with the
** data. Such a file is marked: its open-for-write counter stays raised in
** the header, so the next open treats it as not cleanly closed and offers
** the repair, and the failure is reported, never success. A change refused
** for want of room (a full disk, the file-size limit: the index takes the
** room for its new blocks before it links them in) is taken back instead,
** so that the file is as before the statement and needs no repair.
**
** Shared mode: the found leaf is copied before the record lock is awaited;
** the record is only accepted when that leaf is unchanged afterwards, so a
** record is never returned under a key that another program moved meanwhile.
** Index locks are released before the program waits for a record lock. A
** record lock granted at once, while the call still holds the leaf's lock,
** needs no second look at the leaf: nobody could change it meanwhile.
**
** Scans: a step asks the processor ahead for the records and the leaf that
** the next steps will read (prefetch_ahead), and outside shared mode reads
** the leaf in place in the block cache instead of copying it.
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "core/filescreen.h"
#include "core/dfile.h"
#include "files/btree.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"

namespace zt {

namespace {

int declared_len(Call& cl, int k) { return k == 1 ? cl.f->klen[1] : cl.f->klen[k] - 4; }

/* Splits the K key values. The declared lengths are tried first, so that a
** value that contains '|' itself is still taken whole; otherwise the text is
** split at every '|'. 0, or -1 with 1041/909. */
int split_keys(Call& cl, const char* text, std::string_view out[kMaxKeys + 1]) {
  const Slot& s = *cl.f;
  std::string_view t = text ? std::string_view(text) : std::string_view();
  size_t pos = 0;
  bool ok = true;
  for (int k = 1; k <= s.nkeys && ok; ++k) {
    size_t len = static_cast<size_t>(declared_len(cl, k));
    if (pos + len > t.size()) {
      ok = false;
      break;
    }
    out[k] = t.substr(pos, len);
    pos += len;
    if (k < s.nkeys) {
      if (pos >= t.size() || t[pos] != '|') ok = false;
      ++pos;
    }
  }
  if (ok && pos == t.size()) return 0;
  int k = 0;
  size_t from = 0;
  for (;;) {
    size_t bar = t.find('|', from);
    if (++k > s.nkeys) return fail(cl, kArgument, kSyntax);
    out[k] = t.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
    if (out[k].size() > static_cast<size_t>(kMaxKeyLen)) return fail(cl, kArgument, kSyntax);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (k != s.nkeys) return fail(cl, kArgument, kSyntax);
  return 0;
}

void set_search(Call& cl, std::string_view v, int32_t recno) {
  std::memcpy(cl.search, v.data(), v.size());
  if (cl.k >= 2) put32(cl.search + cl.S - 4, recno);
}

bool holds_record_lock(Call& cl, int32_t recno) {
  const Slot& s = *cl.f;
  for (int i = 0; i <= lotabakt && i <= lotabmax; ++i) {
    if (lotab_fh[i] == s.fdat && lotab_sa[i] == recno && lotab_of[i] == s.doff) return true;
  }
  return false;
}

void release_record_lock(Call& cl, int32_t recno) { bt_release_lock(cl.f->fdat, recno, cl.f->doff); }

/* Takes the lock of data record recno at once or not at all, registered in
** the program's lock table and without positioning the handle (the engine
** reads and writes records at their offsets). */
win::LockOutcome try_record_lock(Call& cl, int32_t recno, long base, int length) {
  return zolm::try_lock_record_in_place(cl.f->fdat, base, recno, length);
}

/* Writes data record recno under its lock, waiting for it as __satzschr_lok
** does (and with its results: 0, -1 failure, -2 the lock wait time passed),
** after one attempt that does not wait and leaves the position alone. */
int write_locked(Call& cl, int32_t recno, const char* rec) {
  Slot& s = *cl.f;
  const win::LockOutcome o = try_record_lock(cl, recno, s.doff, s.reclen);
  if (o == win::LOCK_GRANTED) return __satzschr_of(s.fdat, s.doff, recno, s.reclen, rec);
  if (o != win::LOCK_BUSY) return -1;
  return __satzschr_lok(s.fdat, s.doff, recno, s.reclen, rec);
}

/* Whether the kind digit of key k in the text kt (keytyp) is '4': a key
** used without conversion. */
bool kind_four(const char* kt, int k) {
  if (!kt) return false;
  for (int i = 0; i < k; ++i) {
    if (kt[i] == 0) return false;
  }
  return kt[k - 1] == '4';
}

/* Copies a key of len bytes. One of 16 to 32 bytes, the common length, is
** copied as its first and its last 16 bytes (they may overlap), without a
** call. */
inline void copy_key_bytes(char* out, const char* key, int len) {
  if (len >= 16 && len <= 32) {
    char first[16], last[16];
    std::memcpy(first, key, 16);
    std::memcpy(last, key + len - 16, 16);
    std::memcpy(out, first, 16);
    std::memcpy(out + len - 16, last, 16);
  } else {
    std::memcpy(out, key, static_cast<size_t>(len));
  }
}

/* The key of the last find or step while ZOLM_INDEXKEY$ does not hold it
** yet: kept as the index holds it and translated when the variable is used
** (__indexkey), so that a scan that never looks at the variable does not
** translate a key at every step. */
struct WaitingKey {
  bool waiting = false;
  int len = 0;
  char bytes[kMaxKeyLen];
};
WaitingKey g_waiting_key;

/* ZOLM_INDEXKEY$ from the len key bytes at key translated back through the
** collation table: the key up to its first NUL among them (what an
** assignment of it takes), straight into the string's own buffer when it
** has room (and is no FIELD view). */
void translate_last_key(const char* key, int len) {
  STRING t = indexkey_text;
  if (zolm::field_view_count == 0 && t->p && t->max >= len) {
    const int n = zfile::key_ranks_to_codes(t->p, key, len);
    t->p[n] = 0;
    t->len = n;
    return;
  }
  char text[kMaxKeyLen + 8];
  const int n = zfile::key_ranks_to_codes(text, key, len);
  zolm::assign_text(t, text, n);
}

/* The last-key string ZOLM_INDEXKEY$ from the len key bytes at key: as
** they are when the key is used without conversion, else translated back
** through the collation table, which waits for the variable's next use
** while no FIELD view could show the variable's bytes meanwhile. */
void set_last_key(Call& cl, const char* key, int len) {
  const Slot& s = *cl.f;
  g_waiting_key.waiting = false;
  if (s.kflags[cl.k - 1] == 'X' || kind_four(keytyp[cl.n], cl.k)) {
    const void* nul = std::memchr(key, 0, static_cast<size_t>(len));
    zolm::assign_text(indexkey_text, key, nul ? static_cast<int>(static_cast<const char*>(nul) - key) : len);
    return;
  }
  if (zolm::field_view_count != 0 || len > kMaxKeyLen) {
    translate_last_key(key, len);
    return;
  }
  copy_key_bytes(g_waiting_key.bytes, key, len);
  g_waiting_key.len = len;
  g_waiting_key.waiting = true;
}


/* The key of the entry at entry into out (when not null) as a text of the
** declared length. */
void key_out(Call& cl, const char* entry, char* out) {
  const int len = declared_len(cl, cl.k);
  if (!out) return;
  copy_key_bytes(out, entry, len);
  out[len] = 0;
}

/* The NUL test of WRITE and REWRITE; rec receives the record to write. A
** first byte NUL is refused for every length: the data file marks deleted
** records that way, so such a record would be lost at the next rebuild. */
int check_nul(Call& cl, const char* record, char* rec) {
  const Slot& s = *cl.f;
  std::memcpy(rec, record, static_cast<size_t>(s.reclen));
  if (chr0_skip_fl) return 0;
  if (!s.dbase && rec[0] == 0) return fail(cl, kRecordNul, kDetailNul);
  if (chr0_fl != 1) return 0;
  for (int i = 0; i < s.reclen; ++i) {
    if (rec[i] != 0) continue;
    if (s.reclen <= 11) rec[i] = ' ';
    else return fail(cl, kRecordNul, kDetailNul);
  }
  return 0;
}

/* Locks the first length bytes of the data file (record 1 of an own file,
** the header of a dBASE file), waiting up to the lock wait time. Other
** programs hold this lock only while they update the highest record number
** (a read and a write), far shorter than the 10 ms that the run time's
** waiting lock sleeps between attempts, so the wait is that of the index
** blocks (bt_wait_range), which returns holding the range; the attempt
** after it enters the lock in the lock table. 0, or not 0 with the error
** number (win::last_error) as __satzlok. */
int lock_record_one(Call& cl, int length) {
  for (;;) {
    const win::LockOutcome o = try_record_lock(cl, 1, 0, length);
    if (o == win::LOCK_GRANTED) return 0;
    if (o != win::LOCK_BUSY) return -1;
    int r = bt_wait_range(cl.f->fdat, 0, length, true);
    if (r == -2) return -2;
    if (r != 0) return -1;
  }
}

/* The highest record number in the data file itself (record 1 of an own
** file, the record count of a dBASE header). */
int record_highest(Call& cl, int32_t recno) {
  Slot& s = *cl.f;
  bool sh = s.share == 1;
  if (s.dbase) {
    char h[32];
    if (sh && lock_record_one(cl, 32) != 0) return fail(cl, kDbaseRead, win::last_error());
    if (__blockles(s.fdat, 0, 0, 32, h) != 0) {
      int e = win::last_error();
      if (sh) bt_release_lock(s.fdat, 1, 0);
      return fail(cl, kDbaseRead, e);
    }
    int rc = 0;
    if (!sh || get32(h + 4) < recno) {
      bt_dbase_stamp(h, recno);
      if (__blockschr(s.fdat, 0, 0, 32, h) != 0) rc = fail(cl, kDbaseWrite, win::last_error());
      /* The end byte lies where the next record begins: in shared mode
      ** only under that record's lock, which a program writing it holds. */
      if (rc == 0 && (!sh || try_record_lock(cl, recno + 1, s.doff, s.reclen) == 0)) {
        rc = bt_dbase_ende(cl, s.fdat, s.doff + static_cast<int64_t>(recno) * s.reclen);
        if (sh) release_record_lock(cl, recno + 1);
      }
    }
    if (sh) bt_release_lock(s.fdat, 1, 0);
    return rc;
  }
  char r1[12];
  if (sh) {
    if (lock_record_one(cl, s.reclen) != 0) return fail_io(cl);
    if (__blockles(s.fdat, 0, 0, 11, r1) != 0) {
      int e = win::last_error();
      bt_release_lock(s.fdat, 1, 0);
      win::set_last_error(e);
      return fail_io(cl);
    }
    r1[11] = 0;
    if (bt_record_one_number(r1) >= recno) {
      bt_release_lock(s.fdat, 1, 0);
      return 0;
    }
  }
  bt_record_one_text(r1, recno);
  int rc = __blockschr(s.fdat, 0, 0, 11, r1) != 0 ? fail_io(cl) : 0;
  if (sh) bt_release_lock(s.fdat, 1, 0);
  return rc;
}

/* At the end of the process: the records still gathered reach their files,
** so that a program ending through exit() without closing a file keeps
** them (its index, left as it was, is rebuilt at the next open). */
void write_all_gathered() {
  for (int n = 0; n < kFiles; ++n) {
    Slot* s = bt_file.used(n);
    if (s && !s->gathered.empty() && s->fdat >= 0) bt_write_gathered(*s);
  }
}

/* The most bytes of records gathered before they are handed on. */
constexpr size_t kGatherBytes = size_t{256} << 10;

/* The room taken ahead at the end of a data file at least, and its share
** of the file's records (an eighth), so that a file that grows takes room
** seldom. A file with room reaches at least the size from which the system
** layer maps it (win::map_minimum_bytes): below it each record would be
** written by a system call. */
constexpr int64_t kRoomAhead = int64_t{256} << 10;

/* Outside shared mode, before a record that ends at byte end of an own data
** file (of slot s) is written: when it lies beyond the room taken, room
** ahead of it, and the platform layer's map of the file extended over that
** room (a look at the bytes there), so that the writes into the room go
** into the map. Only in a file marked as changed (its mark makes a kill's
** NUL records harmless, see btree.h). Room that cannot be taken is not: the
** write call then extends the file, and reports a full disk itself. */
void take_room(Slot& s, int64_t end) {
  if (s.counter == 0 || s.dbase || s.share == 1) return;
  if (s.dat_room == 0) {
    const int64_t size = win::file_size(s.fdat);
    if (size <= 0) return;
    s.dat_end = s.dat_room = size;
    if (end <= size) return;
  }
  /* whole records: a repair takes a piece of one at the end for a record
  ** cut short (see btreorg.cpp), NULs padded with blanks */
  const int64_t want = std::max(end + std::max(kRoomAhead, s.dat_end / 8), win::map_minimum_bytes);
  const int64_t room = end + (want - end + s.reclen - 1) / s.reclen * s.reclen;
  if (win::reserve_file_space(s.fdat, room) != 0) return;
  s.dat_room = room;
  (void)win::map_view(s.fdat, room - 1, 1);
}

/* A write that ended at byte end of the data file of slot s went through: the
** records reach that far, and the file at least that far. */
void note_written(Slot& s, int64_t end) {
  if (s.dat_room == 0) return;
  s.dat_end = std::max(s.dat_end, end);
  s.dat_room = std::max(s.dat_room, end);
}

/* Writes data record recno of the current file. gather (a WRITE with the
** buffered-write switch at 0, or any write while the files are unseen) lets
** an own file outside shared mode gather the record with the ones before
** it; every other write hands the gathered records on first, so that the
** file receives the records in the order they were written. */
int write_record(Call& cl, int32_t recno, const char* rec, bool gather) {
  Slot& s = *cl.f;
  if (s.share == 1) {
    int r = write_locked(cl, recno, rec);
    if (r == -2) return fail(cl, kLocked, win::last_error());
    if (r != 0) return fail_io(cl);
    return 0;
  }
  if ((gather || bt_unseen_files) && !s.dbase) {
    /* records of consecutive numbers gather into one write */
    const size_t L = static_cast<size_t>(s.reclen);
    if (!s.gathered.empty() &&
        (recno != s.gathered_from + static_cast<int32_t>(s.gathered.size() / L) ||
         s.gathered.size() + L > kGatherBytes) &&
        bt_write_gathered(s) != 0)
      return fail_io(cl);
    if (s.gathered.empty()) s.gathered_from = recno;
    if (s.gathered.capacity() < kGatherBytes) {
      static const bool at_exit = std::atexit(write_all_gathered) == 0;
      (void)at_exit;
      s.gathered.reserve(kGatherBytes);
      /* its pages provided at once: a fault for each fresh page is dear on a virtual machine */
      win::provide_pages(s.gathered.data(), kGatherBytes);
    }
    s.gathered.append(rec, L);
    return 0;
  }
  if (!s.gathered.empty() && bt_write_gathered(s) != 0) return fail_io(cl);
  const int64_t end = s.doff + static_cast<int64_t>(recno) * s.reclen;
  if (end > s.dat_room) take_room(s, end);
  if (__satzschr_of(s.fdat, s.doff, recno, s.reclen, rec) != 0) return fail_io(cl);
  note_written(s, end);
  return 0;
}

char g_rec[kMaxRecLen + 2];

}  // namespace

int bt_write_gathered(Slot& s) {
  if (s.gathered.empty()) return 0;
  const int64_t end = s.doff + (static_cast<int64_t>(s.gathered_from) - 1) * s.reclen +
                      static_cast<int64_t>(s.gathered.size());
  const int r = __blockschr(s.fdat, s.doff, (static_cast<long long>(s.gathered_from) - 1) * s.reclen,
                            static_cast<int>(s.gathered.size()), s.gathered.data());
  s.gathered.clear();
  if (r == 0) note_written(s, end);
  return r;
}

int bt_give_back_room(Slot& s) {
  if (s.dat_room > s.dat_end && win::truncate(s.fdat, s.dat_end) != 0) return -1;
  s.dat_end = s.dat_room = 0;
  return 0;
}

int bt_mark_first_change(Call& cl) {
  Slot& s = *cl.f;
  if (s.counter != 0) return 0;
  s.counter = 1;
  if (s.share == 1) return bt_header_count(cl, 1);
  return bt_write_header(cl);
}

void bt_mark_defective(Call& cl) {
  Slot& s = *cl.f;
  if (s.defect_marked) return;
  s.defect_marked = 1;
  int r1 = *cl.res1, r2 = *cl.res2;
  if (s.share == 1) {
    bt_header_count(cl, 1);
  } else if (s.counter == 0) {
    s.counter = 1;
    bt_write_header(cl);
  }
  result(cl, r1, r2);
}

/* ------------------------------------------------------------------ data record */

namespace {

/* Shared mode with readlock 1: reads record recno under its lock and accepts
** it only while the leaf of the found entry is unchanged. 0, -1 when the
** leaf changed (the caller repeats its key step), 1 on failure (result set).
** Index locks are all released on return. */
int read_locked_record(Call& cl, int32_t recno, char* record) {
  Slot& s = *cl.f;
  const int L = s.reclen;
  bool held = holds_record_lock(cl, recno);
  if (autounlock[cl.n] == 1) bt_release_data_locks(cl, recno);
  /* The key step read the found leaf under its lock, and this call still
  ** holds that lock: when the record lock is granted at once now, the leaf
  ** cannot have changed meanwhile (every program changes a block only under
  ** its lock), so the record is taken without reading the leaf again. The
  ** attempt does not wait; a record held by another program takes the
  ** ordinary way below, which waits only after the index locks are gone. */
  bool tried = cl.found_block > 0 && bt_block_held(cl, cl.found_block);
  const win::LockOutcome o = tried ? try_record_lock(cl, recno, s.doff, L) : win::LOCK_BUSY;
  bool leaf_kept = o == win::LOCK_GRANTED;
  int e = win::last_error();
  bt_unlock_index(cl);
  if (o != win::LOCK_GRANTED && o != win::LOCK_BUSY) {
    /* not another program's lock but a failure (or a full lock table,
    ** already announced), which the ordinary way would only repeat: its
    ** result without a second attempt */
    win::set_last_error(e);
    if (lockmess_fl == 0) fail(cl, kLocked, e);
    else fail_io(cl);
    return 1;
  }
  if (leaf_kept) {
    if (__satzles_of(s.fdat, s.doff, recno, L, record) != 0) { fail_io(cl); return 1; }
  } else {
    time_t start = win::wall_time();
    bool noticed = false;
    for (;;) {
      if (lockmess_fl == 0 && __satzlok1(s.fdat, s.doff, recno, L, 1) != 0) { fail(cl, kLocked, win::last_error()); return 1; }
      int r = __satzles_lok(s.fdat, s.doff, recno, L, record);
      if (r == 0) break;
      if (r != -2) { fail_io(cl); return 1; }
      if (lockmess_fl == 0) { fail(cl, kLocked, win::last_error()); return 1; }
      int e = win::last_error();
      std::string t = "Datensatz in " + s.name + " ist gesperrt seit " +
                      std::to_string(static_cast<long>(win::wall_time() - start)) + " Sek. Abbruch mit " +
                      (abbruch_taste == 27 ? "ESC." : "HOME/Pos1.");
      __hinweis(t.data());
      noticed = true;
      int key = zolm::file_screen.taste();
      if (key == abbruch_taste) {
        zolm::file_screen.bell();
        char empty[] = "";
        __hinweis(empty);
        fail(cl, kLocked, e);
        return 1;
      }
    }
    if (noticed) {
      char empty[] = "";
      __hinweis(empty);
    }
    if (cl.found_block > 0) {
      char leaf[kMaxBlock];
      if (bt_read_block(cl, cl.found_block, leaf, true) != 0) {
        if (!held) release_record_lock(cl, recno);
        return 1;
      }
      if (std::memcmp(leaf, cl.found, static_cast<size_t>(s.bsize)) != 0) {
        bt_unlock_index(cl);
        if (!held) release_record_lock(cl, recno);
        return -1;
      }
    }
  }
  if (!s.wperm) release_record_lock(cl, recno);
  if (holdlock[cl.n] == 0 && autounlock[cl.n] == 1) release_record_lock(cl, recno);
  return 0;
}

}  // namespace

int bt_read_record(Call& cl, int32_t recno, char* record) {
  Slot& s = *cl.f;
  if (read_record_fl == 0) return 0;
  const int L = s.reclen;
  if (!record) record = g_rec;
  if (recno >= 1 && s.share == 1 && readlock[cl.n] == 1) {
    int r = read_locked_record(cl, recno, record);
    if (r == 0) record[L] = 0;
    return r;
  }
  bt_unlock_index(cl);
  if (recno < 1) {
    bt_index_defect(cl);
    return 1;
  }
  if (s.share == 1) {
    bool held = holds_record_lock(cl, recno);
    if (try_record_lock(cl, recno, s.doff, L) != 0) { fail(cl, kLocked, 0); return 1; }
    int r = __satzles_of(s.fdat, s.doff, recno, L, record);
    int e = win::last_error();
    if (!held) release_record_lock(cl, recno);
    win::set_last_error(e);
    if (r != 0) { fail_io(cl); return 1; }
  } else {
    /* no lock is involved: the record is copied out of the data file's
    ** read map when it lies there, else read as any record */
    const int64_t at = static_cast<int64_t>(s.doff) + (static_cast<int64_t>(recno) - 1) * L;
    if (!win::pread_mapped(s.fdat, record, static_cast<size_t>(L), at) &&
        __satzles_of(s.fdat, s.doff, recno, L, record) != 0) {
      fail_io(cl);
      return 1;
    }
  }
  record[L] = 0;
  return 0;
}

int bt_read_step_record(Call& cl, int32_t recno, char* record) {
  const Slot& s = *cl.f;
  if (s.share == 1 || read_record_fl == 0 || recno < 1 || s.fdat < 0) return bt_read_record(cl, recno, record);
  if (!record) record = g_rec;
  /* most records of a scan lie in the data file's read map: copied from
  ** there straight away, the others read as any record */
  const int64_t at = static_cast<int64_t>(s.doff) + (static_cast<int64_t>(recno) - 1) * s.reclen;
  if (!win::pread_mapped(s.fdat, record, static_cast<size_t>(s.reclen), at) &&
      __satzles_of(s.fdat, s.doff, recno, s.reclen, record) != 0) {
    fail_io(cl);
    return 1;
  }
  record[s.reclen] = 0;
  return 0;
}

/* ------------------------------------------------------------------ find */

namespace {

/* After a descent that gave position p among the n entries of the leaf:
** the entry at p, or when all entries of the leaf are smaller the first
** entry of the next leaf (in shared mode locked beside the leaf without
** waiting). 0 with *leaf, *lb (its bytes, valid until the next block
** access), *p and *n set; kNotFound when no leaf follows (*leaf and *lb
** still the descent's); 2 when the next leaf was taken (bt_lock_beside: the
** caller starts again); -1 on failure. */
int entry_at_or_after(Call& cl, int32_t* leaf, const char** lb, int* p, int* n) {
  *leaf = cl.path_blk[cl.depth];
  *lb = cl.leaf;
  if (*p <= *n) return 0;
  const int32_t nx = get32(cl.leaf + 7);
  if (nx == 0) return kNotFound;
  if (cl.f->share == 1) {
    int lk = bt_lock_beside(cl, nx, true);
    if (lk != 0) return lk < 0 ? -1 : 2;
  }
  const char* b = bt_block_ref(cl, nx);
  if (!b) return -1;
  const int count = get16(b + 1);
  if (b[0] != 'B' || count < 1 || count > leaf_max(cl)) return bt_index_defect(cl);
  *leaf = nx;
  *lb = b;
  *p = 1;
  *n = count;
  return 0;
}

}  // namespace

int bt_find(Call& cl, int k, int mode, const char* value, char* keyout, int* value_out) {
  Slot& s = *cl.f;
  if (k < 1 || k > s.nkeys) return fail(cl, kArgument, kSyntax);
  bt_set_key(cl, k);
  const int len = declared_len(cl, k);
  if (!value || static_cast<int>(std::strlen(value)) != len) return fail(cl, kArgument, kKeyLength);
  for (;;) {
    set_search(cl, std::string_view(value, static_cast<size_t>(len)), 0);
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return -1;
    int32_t leaf;
    const char* lb;
    int r = entry_at_or_after(cl, &leaf, &lb, &p, &n);
    if (r == 2) continue;
    if (r == kNotFound) {
      if (mode == 0 && n > 0) {
        s.poskey = k;
        bt_set_position(cl, leaf, lb, p, n);
      }
      return fail(cl, kNotFound, 0);
    }
    if (r != 0) return -1;
    const char* entry = lb + 11 + (p - 1) * cl.E;
    const int32_t recno = get32(entry + cl.S);
    /* The record lies elsewhere in memory (or in the system's cache of the
    ** data file) and waits there for the copy that follows this call: its
    ** bytes are asked for now, so that they arrive while the position, the
    ** key returned and the last-key string are set, and in shared mode
    ** while its lock is taken. */
    if (read_record_fl != 0 && recno >= 1 && s.fdat >= 0)
      win::prefetch(s.fdat, s.doff + (static_cast<int64_t>(recno) - 1) * s.reclen, static_cast<size_t>(s.reclen));
    if (mode == 0) {
      s.poskey = k;
      bt_set_position(cl, leaf, lb, p, n);
    }
    if (s.share == 1) {
      std::memcpy(cl.found, lb, static_cast<size_t>(s.bsize));
      cl.found_block = leaf;
    }
    key_out(cl, entry, keyout);
    if (cl.op == 'S' && std::memcmp(entry, value, static_cast<size_t>(len)) != 0) return fail(cl, kNotFound, 0);
    if (value_out) *value_out = recno;
    if (mode == 3 && s.share == 1 &&
        (holdlock[cl.n] == 1 || readlock[cl.n] == 0 || autounlock[cl.n] == 0) && !holds_record_lock(cl, recno))
      return fail(cl, kNotLocked, 0);
    set_last_key(cl, entry, len);
    if (s.share == 1 && s.poskeycopy) std::memcpy(s.poskeycopy, entry, static_cast<size_t>(cl.S));
    return 0;
  }
}

/* ------------------------------------------------------------------ next and previous */

namespace {

/* Outside shared mode: the cache slot of the leaf the last step read
** (bt_block_ref_again), so that the steps through one leaf find it without
** a lookup. */
int g_step_slot = -1;

/* Steps from the kept position without checking for changes. Returns 0 with
** the new entry at index *idx of leaf *leaf, whose bytes *buf points to
** (cl.blk, or outside shared mode the block cache's own copy, see
** bt_block_ref), kNotFound at the end, 2 when the neighbour leaf was taken
** (bt_lock_beside: the step starts again), -1 on failure. fresh, when not
** null, holds the bytes of block fresh_nr as just read under the lock this
** program still holds: a step within that leaf takes them instead of
** reading the block a second time. */
int step(Call& cl, bool back, int32_t* leaf_out, int* idx_out, int* n_out, const char** buf_out, const char* fresh = nullptr,
         int32_t fresh_nr = 0) {
  Slot& s = *cl.f;
  Place pl = back ? s.prev : s.next;
  for (int guard = 0; guard < 64; ++guard) {
    if (pl.block == 0) {
      if (s.has_cur) {
        if (back) s.next = s.cur;
        else s.prev = s.cur;
      }
      return kNotFound;
    }
    bool leaves_leaf = !s.has_cur || pl.block != s.cur.block;
    if (s.share == 1 && leaves_leaf) {
      int lk = bt_lock_beside(cl, pl.block, true);
      if (lk < 0) return -1;
      if (lk > 0) return 2;
    }
    const char* b;
    if (fresh && s.share == 1 && pl.block == fresh_nr && bt_block_held(cl, fresh_nr)) {
      std::memcpy(cl.blk, fresh, static_cast<size_t>(s.bsize));
      b = cl.blk;
    } else {
      b = s.share == 1 ? bt_block_ref(cl, pl.block) : bt_block_ref_again(cl, pl.block, &g_step_slot);
    }
    if (!b) return -1;
    int n = get16(b + 1);
    if (b[0] != 'B' || n > leaf_max(cl)) return bt_index_defect(cl);
    int idx = pl.index == -1 ? n : pl.index;
    if (idx >= 1 && idx <= n) {
      *leaf_out = pl.block;
      *idx_out = idx;
      *n_out = n;
      *buf_out = b;
      return 0;
    }
    /* an emptied or shortened leaf: go on to its neighbour */
    pl = back ? Place{get32(b + 3), -1} : Place{get32(b + 7), 1};
  }
  return bt_index_defect(cl);
}

/* Outside shared mode, the step to the neighbour entry in the same leaf,
** the most common step of a scan: the leaf taken from the cache slot of the
** last step, the position moved on. 0 with the leaf's bytes in *buf_out; 1
** when the step is another one (to another leaf, in shared mode, the leaf
** changed or not at hand), which the general step makes. */
int step_within_leaf(Call& cl, bool back, const char** buf_out) {
  Slot& s = *cl.f;
  if (s.share == 1 || !s.has_cur) return 1;
  const Place pl = back ? s.prev : s.next;
  if (pl.block != s.cur.block || pl.index < 1) return 1;
  const char* b = bt_block_ref_again(cl, pl.block, &g_step_slot);
  if (!b || b[0] != 'B') return 1;
  const int n = get16(b + 1);
  if (n > leaf_max(cl) || pl.index > n) return 1;
  bt_set_position(cl, pl.block, b, pl.index, n);
  *buf_out = b;
  return 0;
}

/* A scan reads leaves and records in key order, and both lie scattered
** over their files, so every step would wait for memory: the step's long
** way from one record to the next leaves the processor nothing to overlap.
** When a step arrives in a leaf (of this file) that it has not arrived in
** just before, the records of all the entries from the new position to the
** end of the leaf in the direction of the step are asked for ahead, so
** that they arrive while the entries before them are served; the neighbour
** leaf that comes next is asked for in the stages of bt_prefetch_block
** over the first steps through the leaf. Outside shared mode, where that
** neighbour then lies in the block cache, the records of its first
** kFirstPart entries are asked for kNextLeafAt entries before the end of
** the leaf, so that the first records of the next leaf do not wait either,
** and those of its other entries when the step arrives there: two short
** bursts of requests in place of one long one, which would fill the
** processor's queue of misses and make the step wait until it had room
** (where that queue is short: at a million records of 96 bytes a step
** takes about 0.10 us there in place of 0.11; a processor with a longer
** queue scans as fast either way). Only hints to the processor: nothing
** is read, locked or kept, and a record or block another program changes
** meanwhile is read as it is when it is read. */
constexpr int kNextLeafAt = 12, kFirstPart = 8;

struct PrefetchedLeaf {
  int file = 0;
  int32_t block = 0;
  bool back = false;
  int arrived = 0;          /* the entry the scan arrived at */
  int32_t next_leaf = 0;    /* the neighbour whose first records were asked for */
};
PrefetchedLeaf g_prefetched;

/* The records of the entries of leaf lb (n entries) from entry from on in
** direction dir, to the end of the leaf or count of them. Kept out of the
** step's own code, which runs for every entry. */
[[gnu::noinline]] void prefetch_records(Call& cl, const char* lb, int from, int n, int dir, int count = kMaxBlock) {
  const Slot& s = *cl.f;
  if (read_record_fl == 0 || readstep_fl != 1 || s.fdat < 0) return;
  int64_t mapped = 0;
  const char* map = win::read_map_for_hints(s.fdat, &mapped);
  if (!map) return;
  const int64_t L = s.reclen;
  for (int i = from; i >= 1 && i <= n && count > 0; i += dir, --count) {
    const int32_t recno = get32(lb + 11 + (i - 1) * cl.E + cl.S);
    const int64_t off = s.doff + (static_cast<int64_t>(recno) - 1) * L;
    if (recno < 1 || off + L > mapped) continue;
    for (int64_t b = 0; b < L; b += 64) __builtin_prefetch(map + off + b);
    __builtin_prefetch(map + off + L - 1);
  }
}

/* Outside shared mode: the records of the first kFirstPart entries of the
** cached neighbour leaf in the direction of the step; the leaf noted as
** reached. */
void prefetch_next_leaf(Call& cl, int32_t neighbour, bool back) {
  if (cl.f->share == 1 || neighbour < 2) return;
  const char* nb = bt_cached_block(cl, neighbour);
  if (!nb || nb[0] != 'B') return;
  const int nn = get16(nb + 1);
  if (nn < 1 || nn > leaf_max(cl)) return;
  prefetch_records(cl, nb, back ? nn : 1, nn, back ? -1 : 1, kFirstPart);
  g_prefetched.next_leaf = neighbour;
}

void prefetch_ahead(Call& cl, const char* lb, int32_t leaf, int idx, int n, bool back) {
  const int dir = back ? -1 : 1;
  const int32_t neighbour = get32(lb + (back ? 3 : 7));
  const int left = back ? idx - 1 : n - idx;
  if (g_prefetched.file == cl.n && g_prefetched.block == leaf && g_prefetched.back == back) {
    const int taken = (idx - g_prefetched.arrived) * dir;
    if (taken == 2 || taken == 4) bt_prefetch_block(cl, neighbour, taken / 2);
    if (left == kNextLeafAt) prefetch_next_leaf(cl, neighbour, back);
    return;
  }
  const bool reached = g_prefetched.file == cl.n && g_prefetched.back == back && g_prefetched.next_leaf == leaf;
  g_prefetched = {cl.n, leaf, back, idx, 0};
  bt_prefetch_block(cl, neighbour, left < 4 ? 2 : 0);
  prefetch_records(cl, lb, idx + dir * (reached ? kFirstPart : 1), n, dir);
}

void key_plus_one(Call& cl, unsigned char* key) {
  if (cl.k >= 2) {
    put32(key + cl.S - 4, get32(key + cl.S - 4) + 1);
    return;
  }
  for (int i = cl.S - 1; i >= 0; --i) {
    if (++key[i] != 0) return;
  }
}

/* The end of a step at the new position in leaf lb: the records ahead
** asked for, the key straight from the entry into the caller's field and
** the last-key string, the record number; in shared mode the leaf kept as
** the one found. */
int position_out(Call& cl, const char* lb, int k, char* keyout, int* value_out, bool back) {
  Slot& s = *cl.f;
  const char* entry = lb + 11 + (s.cur.index - 1) * cl.E;
  prefetch_ahead(cl, lb, s.cur.block, s.cur.index, get16(lb + 1), back);
  key_out(cl, entry, keyout);
  if (value_out) *value_out = get32(entry + cl.S);
  set_last_key(cl, entry, declared_len(cl, k));
  if (s.share == 1) {
    std::memcpy(cl.found, lb, static_cast<size_t>(s.bsize));
    cl.found_block = s.cur.block;
  }
  return 0;
}

}  // namespace

int bt_next(Call& cl, int k, char* keyout, int* value_out, int back) {
  Slot& s = *cl.f;
  if (k < 1 || k > s.nkeys) return fail(cl, kArgument, kSyntax);
  if (s.poskey == 0 || k != s.poskey) return fail(cl, kNoPosition, 0);
  bt_set_key(cl, k);
  const char* near = nullptr;
  if (step_within_leaf(cl, back != 0, &near) == 0) return position_out(cl, near, k, keyout, value_out, back != 0);
  for (;;) {
    int32_t leaf = 0;
    int idx = 0, n = 0;
    const char* lb = cl.blk; /* the leaf of the new position */
    bool changed = false;
    char now[kMaxBlock];
    const char* fresh = nullptr; /* the kept leaf as read now, still locked */
    if (s.share == 1) {
      if (!s.has_cur || s.leafcopy_block == 0) {
        changed = true;
      } else {
        if (bt_read_block(cl, s.leafcopy_block, now, true) != 0) return -1;
        changed = std::memcmp(now, s.leafcopy, static_cast<size_t>(s.bsize)) != 0;
        fresh = now;
      }
    }
    if (!changed) {
      int r = step(cl, back != 0, &leaf, &idx, &n, &lb, fresh, s.leafcopy_block);
      if (r == kNotFound) return fail(cl, kNotFound, 0);
      if (r == 2) continue;
      if (r != 0) return -1;
      bt_set_position(cl, leaf, lb, idx, n);
    } else {
      /* The descent locks from the root down; the old leaf, locked for the
      ** comparison, must not be held meanwhile: a program changing the tree
      ** holds the upper blocks and may be waiting for that very leaf. */
      bt_unlock_index(cl);
      std::memcpy(cl.search, s.poskeycopy, static_cast<size_t>(cl.S));
      bool self = back ? (s.has_cur && s.prev.block == s.cur.block && s.prev.index == s.cur.index)
                       : (s.has_cur && s.next.block == s.cur.block && s.next.index == s.cur.index);
      if (!back && !self) key_plus_one(cl, cl.search);
      int p;
      if (bt_descend(cl, &p, &n) != 0) return -1;
      leaf = cl.path_blk[cl.depth];
      lb = cl.leaf;
      if (!back) {
        int r = entry_at_or_after(cl, &leaf, &lb, &p, &n);
        if (r == 2) continue;
        if (r == kNotFound) return fail(cl, kNotFound, 0);
        if (r != 0) return -1;
        idx = p;
        bt_set_position(cl, leaf, lb, idx, n);
      } else {
        if (n == 0) return fail(cl, kNotFound, 0);
        bt_set_position(cl, leaf, lb, p, n);
        if (self) {
          idx = s.cur.index;
        } else {
          int r = step(cl, true, &leaf, &idx, &n, &lb);
          if (r == kNotFound) return fail(cl, kNotFound, 0);
          if (r == 2) continue;
          if (r != 0) return -1;
          bt_set_position(cl, leaf, lb, idx, n);
        }
      }
    }
    return position_out(cl, lb, k, keyout, value_out, back != 0);
  }
}

/* ------------------------------------------------------------------ record locks of changes */

namespace {

/* Shared mode: the lock of data record recno for a change, taken while the
** change holds index blocks. Records come first in the lock order, so the
** attempt does not wait: when another program holds the record, the index
** locks are given back and the record is awaited like any record (the lock
** wait time). 0 locked at once; kRestart locked after the wait (the blocks
** the caller had found must be looked up again); -1 failure (1901 and the
** error number when the wait ran out). */
int lock_record_for_change(Call& cl, int32_t recno) {
  Slot& s = *cl.f;
  const win::LockOutcome o = try_record_lock(cl, recno, s.doff, s.reclen);
  if (o == win::LOCK_GRANTED) return 0;
  if (o != win::LOCK_BUSY) return fail_io(cl);
  bt_unlock_index(cl);
  int r = __satzlok(s.fdat, s.doff, recno, s.reclen, 1);
  if (r == -2) return fail(cl, kLocked, win::last_error());
  if (r != 0) return fail_io(cl);
  return kRestart;
}

/* What a failed write of new record recno may have left in the data file
** is taken back: a full disk takes part of a write, and those bytes would
** make a live record of a number that goes back. The part of the record
** that lies within the file is written as a deleted record (NULs; a '*'
** in front of a dBASE record); the file does not grow for it. In shared
** mode under the record's lock, which the write took. Nothing can be done
** about a failure here: it is the failure of a write already failed. */
void take_back_bytes(Call& cl, int32_t recno) {
  Slot& s = *cl.f;
  const int64_t at = static_cast<int64_t>(s.doff) + (static_cast<int64_t>(recno) - 1) * s.reclen;
  const int64_t size = win::file_size(s.fdat);
  if (size <= at) return;
  const int e = win::last_error();
  const int n = static_cast<int>(std::min<int64_t>(s.reclen, size - at));
  if (s.dbase) {
    __blockschr(s.fdat, 0, at, 1, "*");
  } else {
    std::memset(g_rec, 0, static_cast<size_t>(n));
    __blockschr(s.fdat, 0, at, n, g_rec);
  }
  win::set_last_error(e);
}

/* A new record that failed before its entries were written: what its
** write left is taken back (written: the write was tried), the lock of its
** number goes when this call took it (locked), so that the program to
** which the number goes next takes it at once, and the number goes back
** (and out of the count); the failure stays. -1. */
int give_back_on_failure(Call& cl, int32_t recno, bool written, bool locked) {
  int r1 = *cl.res1, r2 = *cl.res2;
  bt_unlock_index(cl);
  if (written) take_back_bytes(cl, recno);
  if (locked) release_record_lock(cl, recno);
  if (bt_give_back_record_no(cl, recno, true) != 0) bt_mark_defective(cl);
  result(cl, r1, r2);
  return -1;
}

/* The primary key of a new record: descends, refuses an existing key (1061,
** or 1062 in shared mode when this program does not hold that record's
** lock), allocates the record number, writes the record and inserts the
** entry. *recno is the number allocated (0 while none is); *begun tells
** whether the files were changed; gather lets the record be gathered
** (write_record). A failure before the entry is in gives the number back,
** with the lock that this call took of it. 0 or -1. */
int insert_primary(Call& cl, std::string_view value, const char* record, char* rec, int32_t* recno, int* value_out,
                   bool* begun, bool gather) {
  Slot& s = *cl.f;
  bool checked = false;
  bool locked = false; /* shared mode: this call takes the lock of *recno */
  auto undo = [&](bool written) { return *recno == 0 ? -1 : give_back_on_failure(cl, *recno, written, locked); };
  for (;;) {
    set_search(cl, value, 0);
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return undo(false);
    if (int32_t existing = bt_matching_entry(cl, p, n)) {
      if (*recno != 0) {
        /* another program wrote this key while this one awaited the record
        ** lock: the number goes back */
        if (locked) release_record_lock(cl, *recno);
        bt_unlock_index(cl);
        if (bt_give_back_record_no(cl, *recno, true) != 0) {
          bt_mark_defective(cl);
          return -1;
        }
      }
      if (value_out) *value_out = existing;
      if (s.share == 1 && !(holdlock[cl.n] == 0 && readlock[cl.n] == 1 && autounlock[cl.n] == 1) &&
          !holds_record_lock(cl, existing))
        return fail(cl, kNotLocked, 0);
      return fail(cl, kExists, 0);
    }
    if (!checked && check_nul(cl, record, rec) != 0) return -1;
    checked = true;
    /* The file is marked changed before the first block is written (a
    ** split, the new record number): a program ended after that write
    ** leaves a file that the next open finds marked and repairs. */
    if (bt_mark_first_change(cl) != 0) return undo(false);
    if (int r = bt_prepare_insert(cl, n); r != 0) {
      if (r == kRestart) continue;
      return undo(false);
    }
    if (*recno == 0) {
      if (bt_new_record_no(cl, recno) != 0) return -1;
      locked = s.share == 1 && !holds_record_lock(cl, *recno);
    }
    if (s.share == 1) {
      int r = lock_record_for_change(cl, *recno);
      if (r == kRestart) continue;
      if (r != 0) return undo(false);
    }
    if (write_record(cl, *recno, rec, gather) != 0) return undo(true);
    *begun = true;
    /* The steps above read and write other blocks only, so the leaf of the
    ** descent is as it was (bt_insert_at looks it up again); in shared mode
    ** its lock and those of the leaves beside it are held, so the insert
    ** cannot start again. */
    return bt_insert_at(cl, p, n, *recno) == 0 ? 0 : -1;
  }
}

/* A WRITE whose keys come last in every tree of a file that the append
** path builds: the record written as any other, its entries appended. 0
** or -1. */
int append_write(Call& cl, const std::string_view v[], const char* record, char* rec, int b, bool gather, int* value_out) {
  Slot& s = *cl.f;
  if (check_nul(cl, record, rec) != 0 || bt_mark_first_change(cl) != 0) return -1;
  int32_t recno = 0;
  if (bt_new_record_no(cl, &recno) != 0) return -1;
  if (write_record(cl, recno, rec, gather) != 0) return give_back_on_failure(cl, recno, true, false);
  if (bt_append_add(cl, v, recno) != 0) {
    bt_mark_defective(cl);
    return -1;
  }
  if (b == 1 && recno == s.highest && record_highest(cl, recno) != 0) return -1;
  if (value_out) *value_out = recno;
  result(cl, 0, 0);
  return 0;
}

/* The record number that key 1 (value) gives a change of an existing
** record, with the record's lock in shared mode. 0, or -1 (kNotFound when
** the key is missing). The index locks are given back. */
int find_for_change(Call& cl, std::string_view value, int32_t* recno) {
  Slot& s = *cl.f;
  bt_set_key(cl, 1);
  for (;;) {
    set_search(cl, value, 0);
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return -1;
    int32_t found = bt_matching_entry(cl, p, n);
    if (found == 0) return fail(cl, kNotFound, 0);
    if (s.share == 1) {
      int r = lock_record_for_change(cl, found);
      if (r == kRestart) continue;
      if (r != 0) return -1;
    }
    bt_unlock_index(cl);
    *recno = found;
    return 0;
  }
}

}  // namespace

/* ------------------------------------------------------------------ taking back a refused change */

namespace {

/* One entry (value, record recno) of the current key, out of or into its
** tree; the index locks are given back. true when it is done. */
bool entry_out(Call& cl, std::string_view value, int32_t recno) {
  cl.op = 'D';
  set_search(cl, value, recno);
  int32_t found = 0;
  const bool ok = bt_tree_delete(cl, &found) == 0 && found == recno;
  bt_unlock_index(cl);
  return ok;
}

bool entry_in(Call& cl, std::string_view value, int32_t recno) {
  cl.op = 'I';
  set_search(cl, value, recno);
  const bool ok = bt_tree_insert(cl, recno) == 0;
  bt_unlock_index(cl);
  return ok;
}

/* A statement refused for want of room (cl.refused: a full disk) is taken
** back, so that the file is as it was before it; the refusal stays its
** result. These take back a new record (the entries of keys 1..done, then
** the record, deleted in the data file, its number given back) and the
** moved entries of a rewrite (keys 2..upto whose values differ: the new
** value out, the old one in). true when everything is as before; false
** leaves the file for the repair. Deleting entries needs no room, and an
** old entry goes back where it was just taken from. */
bool take_back_record(Call& cl, const std::string_view v[], int done, int32_t recno) {
  Slot& s = *cl.f;
  const int r1 = *cl.res1, r2 = *cl.res2, op = cl.op;
  bt_unlock_index(cl);
  bool ok = true;
  for (int k = done; k >= 1 && ok; --k) {
    bt_set_key(cl, k);
    ok = entry_out(cl, v[k], recno);
  }
  if (ok) {
    if (s.dbase) {
      ok = __satzles_of(s.fdat, s.doff, recno, s.reclen, g_rec) == 0;
      g_rec[0] = '*';
    } else {
      std::memset(g_rec, 0, static_cast<size_t>(s.reclen));
    }
    ok = ok && write_record(cl, recno, g_rec, false) == 0 && bt_give_back_record_no(cl, recno, true) == 0;
  }
  if (s.share == 1) release_record_lock(cl, recno);
  cl.op = op;
  result(cl, r1, r2);
  return ok;
}

bool take_back_moves(Call& cl, const std::string_view ov[], const std::string_view nv[], int upto, int32_t recno) {
  const int r1 = *cl.res1, r2 = *cl.res2, op = cl.op;
  bt_unlock_index(cl);
  bool ok = true;
  for (int k = upto; k >= 2 && ok; --k) {
    if (ov[k] == nv[k]) continue;
    bt_set_key(cl, k);
    ok = entry_out(cl, nv[k], recno) && entry_in(cl, ov[k], recno);
  }
  cl.op = op;
  result(cl, r1, r2);
  return ok;
}

}  // namespace

/* ------------------------------------------------------------------ write */

int bt_insert(Call& cl, const char* keys, const char* record, int b, int* value_out) {
  Slot& s = *cl.f;
  if (!s.wperm) return fail(cl, kReadOnly, 0);
  std::string_view v[kMaxKeys + 1];
  if (split_keys(cl, keys, v) != 0) return -1;
  if (s.poskey == 0) s.poskey = 1;
  int32_t recno = 0;
  bool begun = false;
  /* a run of WRITEs with the switch at 0 gathers its records (own files
  ** that no other program sees) */
  const bool gather = b == 0 && s.share != 1;
  int done = 0; /* keys whose entry is in */
  static char rec[kMaxRecLen + 2];
  auto failed = [&]() {
    if (begun && !(cl.refused && take_back_record(cl, v, done, recno))) bt_mark_defective(cl);
    return -1;
  };
  cl.refused = 0;
  /* a WRITE of a load in key order is appended to the trees (btappend.cpp);
  ** any other ends such a run first */
  if (bt_append_pending(cl) || bt_unseen_files) {
    bool lengths = true;
    for (int k = 1; k <= s.nkeys; ++k) lengths = lengths && static_cast<int>(v[k].size()) == declared_len(cl, k);
    if (lengths && bt_append_fits(cl, v, s.highest + 1)) return append_write(cl, v, record, rec, b, gather, value_out);
    if (bt_append_finish(cl) != 0) {
      bt_mark_defective(cl);
      return -1;
    }
  }
  for (int k = 1; k <= s.nkeys; ++k) {
    bt_set_key(cl, k);
    if (static_cast<int>(v[k].size()) != declared_len(cl, k)) {
      fail(cl, kArgument, kKeyLength);
      return failed();
    }
    if (k == 1) {
      if (insert_primary(cl, v[1], record, rec, &recno, value_out, &begun, gather) != 0) return failed();
    } else {
      set_search(cl, v[k], recno);
      if (bt_tree_insert(cl, recno) != 0) return failed();
    }
    done = k;
    bt_unlock_index(cl);
  }
  if (s.share == 1 && autounlock[cl.n] == 1) release_record_lock(cl, recno);
  if ((b == 1 || s.share != 0) && recno == s.highest) {
    if (record_highest(cl, recno) != 0) return -1;
  }
  /* The buffered-write switch once also closed and reopened the data file
  ** in single-user mode, so that the system wrote the file's size into its
  ** directory. Here a record is visible to every program and survives a
  ** crash of this one as soon as its write returns: the reopen would only
  ** cost six system calls a statement, and is left out (also after a
  ** rewrite and a delete). */
  if (value_out) *value_out = recno;
  result(cl, 0, 0);
  return 0;
}

/* A run of WRITEs that the append path takes, in one call (btree.h): the
** steps of bt_insert for a record whose keys come last, record by record,
** until one does not. */
int bt_append_records(int n, const char* records, const char* keys, int nkeys, const int* lengths, int count, int b,
                      int* res1, int* res2) {
  Call cl('I', n, res1, res2);
  if (!bt_begin_run(cl)) return 0;
  Slot& s = *cl.f;
  int written = 0;
  /* the checks of a WRITE's call, once for the run: the file open, the
  ** records gathered before handed on where a WRITE hands them on */
  if (s.name.empty()) {
    fail(cl, kOpen, kNotOpen);
  } else if (!s.files_open && bt_open_files(cl) != 0) {
    /* the result is set */
  } else if (!s.gathered.empty() && b != 0 && !bt_unseen_files && bt_write_gathered(s) != 0) {
    fail_io(cl);
  } else if (!s.wperm) {
    fail(cl, kReadOnly, 0);
  } else {
    if (s.poskey == 0) s.poskey = 1;
    const bool gather = b == 0 && s.share != 1;
    static char rec[kMaxRecLen + 2];
    /* keys of other lengths than the declared ones: each WRITE tells */
    bool declared = nkeys == s.nkeys;
    size_t per = 0; /* the bytes of one record's keys */
    for (int k = 1; k <= s.nkeys && declared; ++k) {
      declared = lengths[k - 1] == declared_len(cl, k);
      per += static_cast<size_t>(declared_len(cl, k));
    }
    if (!declared) count = 0;
    cl.refused = 0;
    for (; written < count && (bt_append_pending(cl) || bt_unseen_files); ++written, keys += per) {
      std::string_view v[kMaxKeys + 1];
      const char* key = keys;
      for (int k = 1; k <= s.nkeys; ++k) {
        v[k] = std::string_view(key, static_cast<size_t>(lengths[k - 1]));
        key += lengths[k - 1];
      }
      if (!bt_append_fits(cl, v, s.highest + 1)) break;
      const char* record = records + static_cast<size_t>(written) * static_cast<size_t>(s.reclen);
      if (append_write(cl, v, record, rec, b, gather, nullptr) != 0) break;
    }
  }
  if (s.share == 1 && s.fidx >= 0) bt_unlock_index(cl);
  dateiop_fl = 0;
  return written;
}

/* ------------------------------------------------------------------ rewrite */

int bt_rewrite(Call& cl, const char* oldkeys, const char* newkeys, const char* record, int b, int* value_out) {
  Slot& s = *cl.f;
  if (!s.wperm) return fail(cl, kReadOnly, 0);
  std::string_view ov[kMaxKeys + 1], nv[kMaxKeys + 1];
  if (split_keys(cl, oldkeys, ov) != 0 || split_keys(cl, newkeys, nv) != 0) return -1;
  if (static_cast<int>(ov[1].size()) != declared_len(cl, 1)) return fail(cl, kNotFound, 0);
  int32_t recno = 0;
  if (find_for_change(cl, ov[1], &recno) != 0) return -1;
  if (value_out) *value_out = recno;
  static char rec[kMaxRecLen + 2];
  if (check_nul(cl, record, rec) != 0) return -1;
  bool begun = false;
  for (int k = 2; k <= s.nkeys; ++k) {
    bt_set_key(cl, k);
    int len = declared_len(cl, k);
    if (static_cast<int>(ov[k].size()) != len || static_cast<int>(nv[k].size()) != len) {
      fail(cl, kArgument, kSyntax);
      if (begun) bt_mark_defective(cl);
      return -1;
    }
    if (ov[k] == nv[k]) continue;
    if (bt_mark_first_change(cl) != 0) return -1;
    cl.op = 'D';
    set_search(cl, ov[k], recno);
    int rc = bt_tree_delete(cl, nullptr);
    bt_unlock_index(cl);
    bool moved_out = rc == 0;
    if (rc == 0) {
      begun = true;
      cl.op = 'I';
      set_search(cl, nv[k], recno);
      rc = bt_tree_insert(cl, recno);
      bt_unlock_index(cl);
    }
    cl.op = 'R';
    if (rc != 0) {
      /* refused for want of room: this key's old entry goes back, and the
      ** keys moved before it */
      const int r1 = *cl.res1, r2 = *cl.res2;
      const bool back =
          moved_out && cl.refused && entry_in(cl, ov[k], recno) && take_back_moves(cl, ov, nv, k - 1, recno);
      result(cl, r1, r2);
      cl.op = 'R';
      if (!back) bt_mark_defective(cl);
      return -1;
    }
  }
  if (write_record(cl, recno, rec, false) != 0) {
    if (begun) bt_mark_defective(cl);
    return -1;
  }
  if (s.share == 1 && autounlock[cl.n] == 1) release_record_lock(cl, recno);
  result(cl, 0, 0);
  return 0;
}

/* ------------------------------------------------------------------ delete */

namespace {

/* Removes the entry of key 1 (value) of a record whose lock it takes first
** in shared mode. 0 with the record number, or -1 (1051/800 when there is no
** such record; the file is then unchanged). */
int delete_primary(Call& cl, std::string_view value, int32_t* recno) {
  Slot& s = *cl.f;
  int32_t locked = 0;  /* the record this call locked, 0: none (or held before) */
  for (;;) {
    set_search(cl, value, 0);
    int p, n;
    if (bt_descend(cl, &p, &n) != 0) return -1;
    int32_t found = bt_matching_entry(cl, p, n);
    if (s.share == 1 && found != 0 && found != locked) {
      /* another record has this key now (the one awaited was deleted and the
      ** key written anew meanwhile): its lock instead */
      if (locked != 0) release_record_lock(cl, locked);
      locked = holds_record_lock(cl, found) ? 0 : found;
      int r = lock_record_for_change(cl, found);
      if (r == kRestart) continue;
      if (r != 0) return -1;
    }
    int r = bt_delete_at(cl, p, n, recno);
    if (r == kRestart) continue;
    if (r != 0 && locked != 0) release_record_lock(cl, locked);
    return r;
  }
}

}  // namespace

int bt_delete(Call& cl, const char* keys, char* record, int b, int* value_out) {
  Slot& s = *cl.f;
  if (!s.wperm) return fail(cl, kReadOnly, 0);
  std::string_view v[kMaxKeys + 1];
  if (split_keys(cl, keys, v) != 0) return -1;
  if (bt_mark_first_change(cl) != 0) return -1;
  if (s.poskey == 0) s.poskey = 1;
  int32_t recno = 0;
  int later1 = 0, later2 = 0;
  for (int k = 1; k <= s.nkeys; ++k) {
    bt_set_key(cl, k);
    if (static_cast<int>(v[k].size()) != declared_len(cl, k)) {
      if (k == 1) return fail(cl, kArgument, kKeyLength);
      if (!later1) later1 = kArgument, later2 = kKeyLength;
      continue;
    }
    int rc = 0;
    if (k == 1) {
      rc = delete_primary(cl, v[1], &recno);
    } else {
      set_search(cl, v[k], recno);
      rc = bt_tree_delete(cl, nullptr);
    }
    bt_unlock_index(cl);
    if (rc != 0) {
      if (k == 1) {
        if (*cl.res1 == kNotFound && *cl.res2 == kDetailKeyMissing) return -1;
        bt_mark_defective(cl);
        return -1;
      }
      if (!later1) later1 = *cl.res1, later2 = *cl.res2;
      result(cl, 0, 0);
    }
  }
  if (value_out) *value_out = recno;
  char* rec = record ? record : g_rec;
  int rc = 0;
  if (s.dbase) {
    if (__satzles_of(s.fdat, s.doff, recno, s.reclen, rec) != 0) rc = fail_io(cl);
    rec[0] = '*';
  } else {
    std::memset(rec, 0, static_cast<size_t>(s.reclen));
  }
  if (rc == 0) rc = write_record(cl, recno, rec, false);
  if (s.share == 1) release_record_lock(cl, recno);
  if (rc == 0) rc = bt_give_back_record_no(cl, recno, !s.dbase);
  if (rc != 0 || later1) {
    bt_mark_defective(cl);
    if (rc == 0) result(cl, later1, later2);
    return -1;
  }
  result(cl, 0, 0);
  return 0;
}

}  // namespace zt

/* ZOLM_INDEXKEY$ with the key of the last find or step translated into it
** first when it waits: every use of the variable's name comes here. */
extern "C" STRING* __indexkey(void) {
  zt::WaitingKey& w = zt::g_waiting_key;
  if (w.waiting) {
    w.waiting = false;
    zt::translate_last_key(w.bytes, w.len);
  }
  return &indexkey_text;
}
