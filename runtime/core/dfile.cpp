/*
** Low-level file layer and record lock table.
**
** A thin layer over the platform's numbered file handles. It adds a mode
** letter per handle, a 512-byte read-ahead buffer for text reading, printer
** device names (opened as printer handles of the print engine instead of
** files) and the table of record locks that this program holds.
**
** Record locks are byte ranges [base + (record - 1) x length, + length),
** taken as exclusive OFD locks: they belong to the handle, so closing
** another handle of the same file keeps them. A registered lock is entered in
** the program's lock table (lotab_*) so that it can be released per record,
** per handle or when the handle is closed. Waiting for a lock retries every
** 10 ms, dispatching window messages meanwhile, for at most lockwait_sek
** seconds; with no limit the abort key ends the wait.
**
** Record reads and writes use positioned transfers (one system call each);
** the handle's position is only moved by the seeks of the lock functions.
*/
#include "core/dfile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/memory.h"
#include "core/filescreen.h"
#include "core/registry.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"

extern "C" {
}

namespace zolm {

std::string listing_text(const char* text, int length) {
  const std::string_view t(text, static_cast<size_t>(std::max(length, 0)));
  bool utf8 = true;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string l(v);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    /* "C" and "POSIX" name no set beyond ASCII: UTF-8, as terminals show */
    utf8 = l.find("utf-8") != std::string::npos || l.find("utf8") != std::string::npos || l == "c" || l == "posix";
    break;
  }
  if (utf8) return win::oem_to_utf8(t);
  std::string a(t);
  for (char& c : a) c = static_cast<char>(win::oem_to_ansi(static_cast<unsigned char>(c)));
  return a;
}

}  // namespace zolm

namespace zolm {

HandleRow dateitab[ZOLM_HANDLES];

HandleRow* open_row(int handle) {
  if (handle < 0 || handle >= ZOLM_HANDLES || dateitab[handle].mode == ' ') return nullptr;
  return &dateitab[handle];
}

}  // namespace zolm

using zolm::dateitab;

namespace {

int64_t record_offset(long base, long record, int length) {
  return static_cast<int64_t>(base) + (static_cast<int64_t>(record) - 1) * static_cast<int64_t>(length);
}

/* Open flags of a mode letter; 0 for an unknown letter. create 1 makes a
** missing file, 2 makes it or refuses an existing one (ERR_EXIST). */
unsigned mode_flags(int mode, int create) {
  using namespace win;
  switch (mode) {
    case 'i': return OF_READ | OF_TEXT;
    case 'o': return OF_WRITE | OF_CREATE | OF_TRUNC | OF_TEXT;
    case 'a': return OF_WRITE | OF_APPEND | OF_CREATE | OF_TEXT;
    case 'b': return OF_WRITE | OF_APPEND | OF_CREATE;
    case 'g': return OF_WRITE | OF_CREATE | OF_TRUNC;
    case 'r': return create == 2 ? OF_RDWR | OF_CREATE | OF_EXCL : create == 1 ? OF_RDWR | OF_CREATE : OF_READ;
    case 'x': return create == 1 ? OF_RDWR | OF_CREATE | OF_TEXT : OF_READ | OF_TEXT;
    default: return 0;
  }
}

/* The printer device that a name stands for, or empty when it is a file. */
std::string printer_device(const char* name, int mode) {
  if (mode != 'a' && mode != 'o') return {};
  std::string n = name ? name : "";
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (n.size() > 128) return {};
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.empty()) n = "prn";
  static const char* const kLpt[] = {"prn", "lpt1", "lpt2", "lpt3", "lpt1:", "lpt2:", "lpt3:"};
  for (const char* p : kLpt) {
    if (n == p) return n;
  }
  /* "@" and a name: the printer of that name in the printer list */
  if (n.size() > 1 && n[0] == '@') return n;
  if (gdi_druck_fl == 1 || __portname(n.c_str())) return n;
  return {};
}

int register_row(int handle, int mode, int kind) {
  zolm::HandleRow& row = dateitab[handle];
  row = zolm::HandleRow{};
  row.mode = static_cast<char>(mode);
  row.kind = kind;
  if (mode == 'i' || mode == 'x') row.buffer = static_cast<char*>(zolm::xmalloc(zolm::kReadAhead));
  return handle;
}

/* Refills the read-ahead buffer: bytes read, 0 at the end, -1 on error. */
long refill(int handle, zolm::HandleRow& row) {
  long r = win::read(handle, row.buffer, zolm::kReadAhead);
  row.position = 0;
  row.fill = r > 0 ? static_cast<int>(r) : 0;
  return r;
}

bool lock_contended() {
  const int e = win::last_error();
  return e == win::ERR_AGAIN || e == win::ERR_ACCES;
}

int find_lock(int handle, long record, long base) {
  for (int i = 0; i <= lotabakt && i <= lotabmax; ++i) {
    if (lotab_fh[i] == handle && lotab_sa[i] == record && lotab_of[i] == base) return i;
  }
  return -1;
}

/* Enters a lock that was just taken into the table; -1 when it is full
** (the range is unlocked again, so nothing stays locked unrecorded). */
int register_lock(int handle, long base, long record, int length) {
  int free_entry = -1;
  for (int i = 0; i <= lotabmax; ++i) {
    if (lotab_fh[i] == -1) {
      free_entry = i;
      break;
    }
  }
  if (free_entry < 0) {
    win::unlock_range(handle, record_offset(base, record, length), length);
    __fmeld(OEM("Fehler: Überlauf der Lock-Tabelle"));
    win::set_last_error(0);
    return -1;
  }
  lotab_fh[free_entry] = handle;
  lotab_lg[free_entry] = length;
  lotab_sa[free_entry] = record;
  lotab_of[free_entry] = static_cast<int>(base);
  if (free_entry > lotabakt) lotabakt = free_entry;
  return 0;
}

/* One lock attempt or the waiting loop; then the registration. The handle
** is positioned at the record first, unless the caller reads and writes
** only at offsets and asks to spare that call. */
int lock_record(int handle, long base, long record, int length, int reg, bool wait, bool seek = true) {
  int64_t offset = record_offset(base, record, length);
  if (offset < 0 || (seek && win::lseek(handle, offset, win::SEEK_FROM_START) < 0)) return -1;
  if (reg == 1 && find_lock(handle, record, base) >= 0) return 0;
  for (long attempt = 0;; ++attempt) {
    if (win::lock_range(handle, offset, length, true, false) == 0) break;
    if (!wait || !lock_contended()) return -1;
    const int sekunden = zolm::lock_wartezeit();
    if (sekunden > 0 && attempt >= static_cast<long>(sekunden) * 100) return -2;
    /* The program waits for input meanwhile (the abort key ends the wait):
    ** an automation script's next step runs now, as a user's key would
    ** arrive. */
    zolm::file_screen.warten(10);
    zolm::file_screen.skript_schritt();
    if (sekunden <= 0 && zolm::file_screen.abbruch()) return -2;
  }
  if (reg != 1) return 0;
  return register_lock(handle, base, record, length);
}

int read_at(int handle, int64_t offset, int length, char* buffer) {
  if (offset < 0 || length < 0) {
    win::set_last_error(win::ERR_INVAL);
    return -1;
  }
  long r = win::pread(handle, buffer, static_cast<size_t>(length), offset);
  if (r < 0) return -1;
  if (r < length) std::memset(buffer + r, ' ', static_cast<size_t>(length - r));
  return 0;
}

int write_at(int handle, int64_t offset, int length, const char* data) {
  if (offset < 0 || length < 0) {
    win::set_last_error(win::ERR_INVAL);
    return -1;
  }
  win::set_last_error(0);
  long w = win::pwrite(handle, data, static_cast<size_t>(length), offset);
  if (w == length) return 0;
  if (win::last_error() == 0) win::set_last_error(win::ERR_NOSPC);
  return -1;
}

}  // namespace

namespace zolm {

int lock_wartezeit() { return locksec >= 0 ? locksec : lockwait_sek; }

win::LockOutcome try_lock_record_in_place(int handle, long base, long record, int length) {
  if (lock_record(handle, base, record, length, 1, false, false) == 0) return win::LOCK_GRANTED;
  return lock_contended() ? win::LOCK_BUSY : win::LOCK_ERROR;
}

}  // namespace zolm

extern "C" {

int lotabmax = -1;
int lotabakt = -1;
int lockwait_sek = 5;
/* LOCKTIMEOUT = n: the program's own lock-wait time; -1 until it sets one. */
int locksec = -1;
int gdi_druck_fl = 0;

static char g_druckjob_text[11] = "ZOLM";
static struct string g_druckjob_rec = {4, 10, g_druckjob_text};
STRING e_druckjob = &g_druckjob_rec;

/* ---------------------------------------------------------------- open and close */

int __dopen(int printer, const char* name, int mode) { return __dopen_sh(printer, name, mode, 0, 1); }

int __dopen_sh(int printer, const char* name, int mode, int share, int create) {
  unsigned flags = mode_flags(mode, create);
  if (flags == 0) {
    win::set_last_error(win::ERR_INVAL);
    return -1;
  }
  if (printer == 1) {
    std::string device = printer_device(name, mode);
    if (!device.empty()) {
      int h = zolm::print_services.win_openpri(e_druckjob->p, device.c_str(), nullptr);
      if (h < 0) return -1;
      if (h >= ZOLM_HANDLES) {
        zolm::print_services.win_endpri(h);
        win::set_last_error(win::ERR_MFILE);
        return -1;
      }
      return register_row(h, mode, h + 1000);
    }
  }
  int sh = share == 2 ? win::SH_DENYRW : share == 1 ? win::SH_DENYNO : win::SH_COMPAT;
  bool readonly_new = (share == 1 || share == 2) && create != 1 && create != 2;
  int h = win::sopen(name ? name : "", flags, sh, readonly_new);
  if (h < 0) return h;
  if (h >= ZOLM_HANDLES) {
    win::close(h);
    win::set_last_error(win::ERR_MFILE);
    return -1;
  }
  return register_row(h, mode, 1);
}

int __dclose(int handle) {
  if (handle < 0 || handle >= ZOLM_HANDLES) return 0;
  zolm::HandleRow& row = dateitab[handle];
  if (row.mode == ' ') {
    win::set_last_error(win::ERR_BADF);
    return -1;
  }
  __lotab_frei(handle);
  int result = row.kind == 1 ? win::close(handle) : zolm::print_services.win_endpri(handle);
  if (row.mode == 'i' || row.mode == 'x') std::free(row.buffer);
  row = zolm::HandleRow{};
  return result < 0 ? -1 : 0;
}

int __devgleich(const char* a, const char* b) {
  size_t la = std::strlen(a), lb = std::strlen(b);
  if (la && a[la - 1] == ':') --la;
  if (lb && b[lb - 1] == ':') --lb;
  return la == lb && strncasecmp(a, b, la) == 0 ? 1 : 0;
}

int __portname(const char* name) {
  char keys[513];
  unsigned long n = win::GetProfileStringA("ports", nullptr, "", keys, sizeof keys - 1);
  keys[n] = 0;
  for (unsigned long i = 0; i < n; i += std::strlen(keys + i) + 1) {
    if (keys[i] && __devgleich(keys + i, name)) return 1;
  }
  return 0;
}

/* ---------------------------------------------------------------- text */

int __dgetline(int handle, char* buffer, int capacity) {
  zolm::HandleRow* row = zolm::open_row(handle);
  if (!row || (row->mode != 'i' && row->mode != 'x') || capacity < 1) return -1;
  int stored = 0;
  bool got_any = false;
  for (;;) {
    if (row->fill == 0) {
      long r = refill(handle, *row);
      if (r < 0) return -1;
      if (r == 0) break;
    }
    char c = row->buffer[row->position++];
    if (row->position >= row->fill) row->fill = 0;
    got_any = true;
    if (c == '\n' || c == '\r') break;
    if (stored < capacity - 1) buffer[stored++] = c; /* the rest of a long line is skipped */
  }
  buffer[stored] = 0;
  if (!got_any) return 0;
  return stored > 0 ? stored : 1;
}

int __deof(int handle) {
  zolm::HandleRow* row = zolm::open_row(handle);
  if (!row || (row->mode != 'i' && row->mode != 'x')) return 0;
  if (row->fill > 0 && row->position < row->fill) return 0;
  long r = refill(handle, *row);
  return r == 0 ? 1 : 0;
}

int __dputs(int handle, const char* text) {
  size_t n = std::strlen(text);
  zolm::HandleRow* row = zolm::open_row(handle);
  if (row && row->kind != 1) return zolm::print_services.win_outpri(handle, text, static_cast<int>(n));
  long w = win::write(handle, text, n);
  return w < 0 ? -1 : static_cast<int>(w);
}

/* ---------------------------------------------------------------- records and blocks */

int __satzles(int handle, long record, int length, char* buffer) {
  return read_at(handle, record_offset(0, record, length), length, buffer);
}

int __satzles_of(int handle, long base, long record, int length, char* buffer) {
  return read_at(handle, record_offset(base, record, length), length, buffer);
}

int __blockles(int handle, long base, long long offset, int length, char* buffer) {
  return read_at(handle, static_cast<int64_t>(base) + offset, length, buffer);
}

int __satzschr(int handle, long record, int length, const char* data) {
  return write_at(handle, record_offset(0, record, length), length, data);
}

int __satzschr_of(int handle, long base, long record, int length, const char* data) {
  return write_at(handle, record_offset(base, record, length), length, data);
}

int __blockschr(int handle, long base, long long offset, int length, const char* data) {
  return write_at(handle, static_cast<int64_t>(base) + offset, length, data);
}

int __satzles_lok(int handle, long base, long record, int length, char* buffer) {
  int r = __satzlok(handle, base, record, length, 1);
  if (r != 0) return r;
  return read_at(handle, record_offset(base, record, length), length, buffer);
}

int __satzschr_lok(int handle, long base, long record, int length, const char* data) {
  int r = __satzlok(handle, base, record, length, 1);
  if (r != 0) return r;
  return write_at(handle, record_offset(base, record, length), length, data);
}

/* ---------------------------------------------------------------- locks */

int __satzlok(int handle, long base, long record, int length, int reg) {
  return lock_record(handle, base, record, length, reg, true);
}

int __satzlok1(int handle, long base, long record, int length, int reg) {
  return lock_record(handle, base, record, length, reg, false);
}

int __satzfrei(int handle, long record, long base) {
  int i = find_lock(handle, record, base);
  if (i >= 0) __lotab(i);
  return 1;
}

int __lotab_frei(int handle) {
  for (int i = lotabakt; i >= 0; --i) {
    if (i <= lotabmax && lotab_fh[i] == handle) __lotab(i);
  }
  return 1;
}

int __lotab(int index) {
  if (index < 0 || index > lotabmax || lotab_fh[index] == -1) return 1;
  int handle = lotab_fh[index];
  lotab_fh[index] = -1;
  if (index == lotabakt) {
    while (lotabakt >= 0 && lotab_fh[lotabakt] == -1) --lotabakt;
  }
  int64_t offset = record_offset(lotab_of[index], lotab_sa[index], lotab_lg[index]);
  if (win::lseek(handle, offset, win::SEEK_FROM_START) < 0) __fmeld(OEM("__lotab lseek-error"));
  __unlock(handle, lotab_lg[index]);
  return 1;
}

int __unlock(int handle, int length) {
  if (win::locking(handle, win::LK_UNLCK, length) != 0) __fmeld(OEM("Fehler __unlock"));
  return 1;
}

int __dlock(int handle, int flag) {
  if (flag == 1) return __satzlok(handle, 0, 1, 1, 1) == 0 ? 0 : -1;
  __satzfrei(handle, 1, 0);
  return 1;
}

/* ---------------------------------------------------------------- PRINT # and LPRINT bytes */

/* The printer table PRTAB$ / PRLEN (prchk_fl 0 applies it): each byte is
** replaced by its table text, cut to its length when one is set. */
STRING zo_prtab[256];
int zo_prlen[256];
int prchk_fl = 1;

/* Bytes to a printer handle (the print layer's job) or a file handle, the
** handle's print column kept. */
int __prwrite(int handle, const char* text, int length) {
  if (length <= 0) return 0;
  zolm::HandleRow* row = zolm::open_row(handle);
  if (row) {
    if (length == 1 && text[0] == '\n') row->print_column = 1;
    else row->print_column += length;
  }
  std::string translated;
  if (prchk_fl == 0) {
    for (int i = 0; i < length; ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      STRING r = zo_prtab[c];
      if (zo_prlen[c] > 0) {
        int n = zo_prlen[c] < r->len ? zo_prlen[c] : r->len;
        translated.append(r->p, static_cast<size_t>(n));
      } else if (r->len > 0) {
        translated.append(r->p, static_cast<size_t>(r->len));
      } else {
        translated.push_back(static_cast<char>(c));
      }
    }
    text = translated.data();
    length = static_cast<int>(translated.size());
  }
  long w;
  if (row && row->kind != 1) w = zolm::print_services.win_outpri(handle, text, length);
  else w = win::write(handle, text, static_cast<size_t>(length));
  if (w == -1) return win::last_error() > 0 ? win::last_error() : -1;
  return 0;
}


}  // extern "C"

namespace {

/* Every byte of the printer table starts as the empty text. */
struct PrtabInit {
  PrtabInit() {
    for (STRING& s : zo_prtab) s = __hinit(1);
  }
} g_prtab_init;

}  // namespace
