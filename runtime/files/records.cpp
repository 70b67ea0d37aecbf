/*
** Record statements: READ, START, READ NEXT, READ PREVIOUS, DELETE and
** WRITE on whole records through the file's field variables, with the file
** events and the change check.
**
** A statement builds the key from the field variables (the program's
** __key), calls the file's operation through its operation table, moves the
** record into the field variables (__ldaten) and raises the file's
** after-event. Before every read the before-read event may refuse the
** operation (the handler clears the event flag): 1098/0.
**
** Change check (optimistic concurrency in shared operation): the record as
** it was read stays stored (lesekopie). DELETE and WRITE read the stored
** record again under its lock and refuse when it is not the record that was
** read (1062/0), when another program changed it meanwhile (1065/926) or
** deleted it (1065/927). WRITE inserts, and turns into a rewrite when the
** primary key exists already.
**
** File event numbers. Files 1 to 50 keep the numbers the event table has
** always had; above 50 every kind has a block of its own, so that no two
** files or kinds share a number and no other event is hit:
**
**     event          1..40     41..50    51..100    101..250
**     before read    n + 224   n + 224   n + 376    n + 846
**     after read     n         n         n + 226    n + 396
**     after delete   n + 139   n + 169   n + 326    n + 696
**     after write    n + 50    n + 159   n + 276    n + 546
**
** Above 50 the blocks are 277..326 (after read), 327..376 (after write),
** 377..426 (after delete), 427..476 (before read), 497..646, 647..796,
** 797..946 and 947..1096, between and above the numbers that other events
** and the keys of selection lists use (up to 275/276 and 477..496). The
** macro compiler's ON READ/WRITE/DELETE/BEGIN_READ(file) use the same
** numbers.
*/
#include <algorithm>
#include <cstring>
#include <string>

#include "files/filetab.h"
#include "files/results.h"
#include "zolm.h"

using namespace zres;

extern "C" {
int ind_ifunc = 0;
int ind_filenr = 0;
int ind_keynr = 0;
}

namespace zfile {

int file_event(EventKind kind, int n) {
  if (n < 1 || n > 250) return -1;
  switch (kind) {
    case kBeforeRead: return n <= 50 ? n + 224 : n <= 100 ? n + 376 : n + 846;
    case kAfterRead: return n <= 50 ? n : n <= 100 ? n + 226 : n + 396;
    case kAfterDelete: return n <= 40 ? n + 139 : n <= 50 ? n + 169 : n <= 100 ? n + 326 : n + 696;
    case kAfterWrite: return n <= 40 ? n + 50 : n <= 50 ? n + 159 : n <= 100 ? n + 276 : n + 546;
  }
  return -1;
}

namespace {

/* Runs event ev when it is bound; true when it ran. */
bool fire(int ev) {
  if (ev < 0 || ev >= 1424 || !gfunkma[ev] || !gfunknr[ev]) return false;
  gfunkma[ev](gfunknr[ev]);
  return true;
}

void fire_after(EventKind kind, int n) {
  if (fire(file_event(kind, n))) {
    ok1 = ok2 = 0;
    fehlertext_setzen();
  }
}

bool check_applies(int n) {
  return share_mode(n) == 1 && readlock[n] == 1 && holdlock[n] == 0 && autounlock[n] == 1;
}

bool has_copy(int n) { return lesekopie[n] && lesekopie[n][0]; }
void empty_copy(int n) {
  if (lesekopie[n]) lesekopie[n][0] = 0;
}
bool copy_differs(int n, const char* record) {
  return std::memcmp(lesekopie[n], record, static_cast<size_t>(record_length(n))) != 0;
}

/* A result of the statement itself; ERRORTEXT$ follows it. */
void set_result(int a, int b) {
  ok1 = a;
  ok2 = b;
  fehlertext_setzen();
}

/* The key buffers of a generated program hold 2069 bytes (a key of at most
** 100 bytes fits; all keys of a record joined may not: 21 keys of 100
** bytes and their bars are 2120). A longer list is cut, which the engine
** refuses (wrong number of keys) instead of writing beyond the buffer. */
constexpr size_t kKeyBuffer = 2069;

/* Appends "|" and key k of the current field variables for k = first, ...
** while the file has one. */
void append_keys(int n, char* out, int first) {
  size_t len = std::min(std::strlen(out), kKeyBuffer - 1);
  char part[kKeyBuffer];
  for (int k = first; k <= 20 && len < kKeyBuffer - 1; ++k) {
    part[0] = 0;
    if (__key(n, k, part) == -1) break;
    out[len++] = '|';
    size_t add = std::min(std::strlen(part), kKeyBuffer - 1 - len);
    std::memcpy(out + len, part, add);
    len += add;
  }
  out[len] = 0;
}

/* Key 0 followed by "|" and key k for k = 1, 2, ... while the file has one. */
void all_keys(int n, char* out) {
  __key(n, 0, out);
  append_keys(n, out, 1);
}

/* The unlock operation; the result pair is set afterwards by the caller. */
void unlock(int n) { (*__xunlok[n])(n); }

int load(int respect, int n, char* record) { return __ldaten(respect, n, record); }

using ReadStep = int (*)(int, char*, int, char*);

int keyed_read(int flag, int n, int k, int kind) {
  if (n < 1 || n > 250) {
    set_result(kArgument, kBadFileNumber);
    return 1;
  }
  if (!__datei_vorher(n)) return 1;
  if (__key(n, k, zo_suchkey) == -1) {
    set_result(kArgument, kNoSecondaryKey);
  } else if (kind == 1) {
    (*__xread[n])(0, n, daten, k, zo_suchkey, zo_retkey);
  } else {
    (*__xstart[n])(n, daten, k, zo_suchkey, zo_retkey);
  }
  __datei_ereignis(kind, flag, n, k);
  return 1;
}

int stepping_read(int flag, int n, int k, int kind) {
  if (n < 1 || n > 250) {
    set_result(kArgument, kBadFileNumber);
    return 1;
  }
  if (!__datei_vorher(n)) return 1;
  ReadStep op = kind == 3 ? __xnext[n] : __xprev[n];
  (*op)(n, daten, k, zo_retkey);
  __datei_ereignis(kind, flag, n, k);
  return 1;
}

/* Re-read of the stored record into daten2 by key 0 (in zo_hilfkey) that
** keeps the lock and the saved copy: hold lock switched on meanwhile. */
void reread_holding(int n) {
  int saved = holdlock[n];
  holdlock[n] = 1;
  (*__xread[n])(2, n, daten2, 0, zo_hilfkey, zo_retkey);
  holdlock[n] = saved;
}

}  // namespace

/* The record operation of the mask engine's master-data mode. */
int master_data_op(int op, int n) {
  switch (op) {
    case 'R': return __drd(0, n, 0);
    case 'W': return __dwr(0, n);
    case 'D': return __del(0, n);
    default:
      set_result(kArgument, kBadCommand);
      return 1;
  }
}

}  // namespace zfile

using namespace zfile;

extern "C" {

int __datei_vorher(int n) {
  if (n < 1) return 1;
  int ev = file_event(kBeforeRead, n);
  if (ev < 0 || !gfunkma[ev] || !gfunknr[ev]) return 1;
  int saved = zo_event_flag;
  zo_event_flag = 1;
  gfunkma[ev](gfunknr[ev]);
  bool refused = zo_event_flag == 0;
  zo_event_flag = saved;
  if (refused) {
    set_result(kReadAborted, 0);
    return 0;
  }
  return 1;
}

int __datei_ereignis(int kind, int flag, int n, int k) {
  if (kind >= 1 && kind <= 4) {
    if (ok1 == 0) {
      if (read_record_fl != 1) return 1;
      load(1, n, daten);
      fire_after(kAfterRead, n);
      return 1;
    }
    if (n >= 1 && n <= 250 && check_applies(n) && lesekopie[n]) empty_copy(n);
  }
  if (flag != 0 && gfunkma[91] && gfunknr[91]) {
    int a = ok1, b = ok2;
    const std::string text = fehlertext_jetzt();
    ind_ifunc = kind;
    ind_filenr = n;
    ind_keynr = kind >= 5 ? 0 : k;
    gfunkma[91](gfunknr[91]);
    ok1 = a;
    ok2 = b;
    fehlertext_zurueck(text);
  }
  return 1;
}

int __drd(int flag, int n, int k) { return keyed_read(flag, n, k, 1); }
int __dsta(int flag, int n, int k) { return keyed_read(flag, n, k, 2); }
int __dnex(int flag, int n, int k) { return stepping_read(flag, n, k, 3); }
int __dpre(int flag, int n, int k) { return stepping_read(flag, n, k, 4); }

int __del(int flag, int n) {
  if (n < 1 || n > 250) {
    set_result(kArgument, kBadFileNumber);
    return 1;
  }
  if (schreibrecht[n] == 0) {
    set_result(kReadOnly, 0);
    __datei_ereignis(5, flag, n, 0);
    return 1;
  }
  __key(n, 0, zo_suchkey);
  (*__xread[n])(3, n, daten, 0, zo_suchkey, zo_retkey);
  if (ok1 != 0) {
    __datei_ereignis(5, flag, n, 0);
    return 1;
  }
  if (check_applies(n)) {
    bool copy = has_copy(n);
    if (copy) {
      load(0, n, lesekopie[n]);
      __key(n, 0, zo_hilfkey);
      load(1, n, lesekopie[n]);
    } else {
      zo_hilfkey[0] = 0;
    }
    if (!copy || std::strcmp(zo_suchkey, zo_hilfkey) != 0) {
      unlock(n);
      set_result(kNotLocked, 0);
      __datei_ereignis(5, flag, n, 0);
      return 1;
    }
    if (copy_differs(n, daten)) {
      unlock(n);
      set_result(kChangedMeanwhile, kRecordChanged);
      __datei_ereignis(5, flag, n, 0);
      empty_copy(n);
      return 1;
    }
    empty_copy(n);
  }
  load(0, n, daten);
  all_keys(n, zo_suchkey);
  load(1, n, daten);
  (*__xdelete[n])(n, daten, zo_suchkey);
  if (ok1 != 0) __datei_ereignis(5, flag, n, 0);
  else fire_after(kAfterDelete, n);
  return 1;
}

int __dwr(int flag, int n) {
  if (n < 1 || n > 250) {
    set_result(kArgument, kBadFileNumber);
    return 1;
  }
  if (schreibrecht[n] == 0) {
    set_result(kReadOnly, 0);
    __datei_ereignis(6, flag, n, 0);
    return 1;
  }
  __wdaten(1, n);
  bool hidden = false;
  for (int i = 0; feldrechte[n] && i < feldrechte_lg[n]; ++i) hidden = hidden || feldrechte[n][i] != 255;
  if (hidden) {
    /* The stored record under the fields this program may not see. */
    int L = record_length(n);
    bool aside = has_copy(n);
    std::string kept = aside ? std::string(lesekopie[n], static_cast<size_t>(L)) : std::string();
    __key(n, 0, zo_hilfkey);
    (*__xread[n])(2, n, daten, 0, zo_hilfkey, zo_retkey);
    if (aside) {
      std::memcpy(lesekopie[n], kept.data(), static_cast<size_t>(L));
      lesekopie[n][L] = 0;
    } else {
      empty_copy(n);
    }
    __wdaten(2, n);
  }
  all_keys(n, zo_suchkey);

  bool check = check_applies(n);
  bool rewrite = false;
  if (check && has_copy(n)) {
    load(0, n, lesekopie[n]);
    all_keys(n, zo_hilfkey);
    load(0, n, daten);
    if (std::strcmp(zo_hilfkey, zo_suchkey) == 0) {
      __key(n, 0, zo_hilfkey);
      reread_holding(n);
      if (ok1 == kNotFound) {
        unlock(n);
        set_result(kChangedMeanwhile, kRecordDeleted);
        __datei_ereignis(6, flag, n, 0);
        empty_copy(n);
        load(1, n, daten);
        return 1;
      }
      if (ok1 != 0) {
        load(1, n, daten);
        return 1;
      }
      rewrite = true;
    }
  }
  if (!rewrite) {
    (*__xwrite[n])(n, daten, zo_suchkey);
    if (ok1 != kExists) {
      load(1, n, daten);
      if (ok1 != 0) __datei_ereignis(6, flag, n, 0);
      else fire_after(kAfterWrite, n);
      return 1;
    }
    __key(n, 0, zo_hilfkey);
    reread_holding(n);
    if (ok1 != 0) {
      load(1, n, daten);
      __datei_ereignis(6, flag, n, 0);
      return 1;
    }
  }

  /* the old keys of the stored record */
  if (!check) {
    load(0, n, daten2);
    __key(n, 0, zo_hilfkey);
  } else {
    bool copy = has_copy(n);
    if (copy) {
      load(0, n, lesekopie[n]);
      __key(n, 0, zo_retkey);
    } else {
      zo_retkey[0] = 0;
    }
    load(0, n, daten2);
    __key(n, 0, zo_hilfkey);
    if (!copy || std::strcmp(zo_hilfkey, zo_retkey) != 0) {
      unlock(n);
      set_result(kNotLocked, 0);
      load(1, n, daten);
      __datei_ereignis(6, flag, n, 0);
      return 1;
    }
    if (copy_differs(n, daten2)) {
      unlock(n);
      set_result(kChangedMeanwhile, kRecordChanged);
      load(1, n, daten);
      __datei_ereignis(6, flag, n, 0);
      empty_copy(n);
      return 1;
    }
    empty_copy(n);
  }
  append_keys(n, zo_hilfkey, 1);
  (*__xreplac[n])(n, daten, zo_hilfkey, zo_suchkey);
  int a = ok1, b = ok2;
  load(1, n, daten);
  set_result(a, b);
  if (ok1 != 0) __datei_ereignis(6, flag, n, 0);
  else fire_after(kAfterWrite, n);
  return 1;
}

}  // extern "C"
