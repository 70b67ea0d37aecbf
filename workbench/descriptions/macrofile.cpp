/*
** The macro library: directory, text file, write lock, reading and writing
** whole macros, the bulk reading of a generation and the stream of a load,
** and the editor's line table: the macro editor, the generation, zolm-load
** and the checks read and write the text file's records through this file.
**
** Reading follows a chain from its first record. The walk is bounded by the
** number of records the file holds when it begins: a chain can visit every
** record at most once, so a walk that takes more steps has a cycle. Every
** pointer is checked before it is followed (2 .. number of records).
**
** Writing never changes a record that a chain uses: the new text goes to
** fresh records behind everything in use (the header's free record, or the
** end of the file when that lies further), is synced, the header is moved
** on, and only then is the directory record pointed at the new chain. All of
** it happens under the write lock of ZOLMMLOK, so two writers never take the
** same free records, and a reader that follows the old chain meanwhile reads
** it whole.
*/
#include "workbench/descriptions/macrofile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "files/treecheck.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/recordcheck.h"
#include "workbench/descriptions/savelog.h"

namespace zdesc {

namespace {

constexpr int kRec = kMacroRecordLength;
/* A directory record: the name in 32, the first text record in 8 digits, the two marks. */
constexpr size_t kDirRecordLength = 42;
constexpr int kDamage = 5; /* the error number of an input/output failure */

/* The files of a reorganisation beside the text file. */
constexpr const char* kNewText = "zolmmli2.mcr";
constexpr const char* kBackup = "zolmmlib.bak";
constexpr const char* kPlanName = "zolmmlib.reo";

std::string pad(const std::string& s, size_t n) {
  std::string t = s.substr(0, n);
  t.append(n - t.size(), ' ');
  return t;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string digits8(long v) {
  std::string s = std::to_string(v);
  return std::string(8 - std::min<size_t>(8, s.size()), '0') + s;
}

const LibraryDef& dir_def() { return *library_def(kZOLMMLIB); }
const LibraryDef& lock_def() { return *library_def(kZOLMMLOK); }

std::string dir_key(const std::string& name) { return pad(name, 32); }

/* "Fehler" + STR$(code) + " bei " + op + " " + path. */
void fail_text(MacroLibrary& lib, MacroError* err, int code, const char* op, const std::string& damage) {
  err->code = code;
  err->detail = 0;
  err->op = op;
  err->damage = damage;
  err->text = "Fehler " + std::to_string(code) + " bei " + op + " " + lib.text_path;
  if (std::string_view(op) == "PUT" && code == win::ERR_NOSPC)
    err->text = OEM("Kein Platz mehr auf dem Datenträger.;Die Datei;") + lib.text_path +
                ";kann nicht geschrieben werden (Fehler " + std::to_string(code) + " bei " + op + ").";
}

/* A failed operation on the directory or the lock file: the file-error text
** of the workbench ("Fehler 1901 11 bei WRITE zolmmlib"). */
void library_failed(MacroError* err, const char* label, const Status& st, const std::string& what) {
  err->code = st.a;
  err->detail = st.b;
  err->op = label;
  err->text = file_error_text(label, st.a, st.b);
  err->damage = what + " (" + status_text(st) + ")";
}

int io_failed(MacroLibrary& lib, MacroError* err, const char* op, const std::string& what) {
  int e = win::last_error() != 0 ? win::last_error() : win::ERR_IO;
  fail_text(lib, err, e, op, what + ": " + win::error_text(e));
  return -1;
}

int damaged(MacroLibrary& lib, MacroError* err, const std::string& what) {
  fail_text(lib, err, kDamage, "GET", what);
  return -1;
}

/* The whole records of the file, and the records it touches (a cut last
** record included). */
long whole_records(MacroLibrary& lib) {
  int64_t size = lib.fd >= 0 ? win::file_size(lib.fd) : 0;
  return size > 0 ? static_cast<long>(size / kRec) : 0;
}
long touched_records(MacroLibrary& lib) {
  int64_t size = lib.fd >= 0 ? win::file_size(lib.fd) : 0;
  return size > 0 ? static_cast<long>((size + kRec - 1) / kRec) : 0;
}

MacroEntry entry_of(const std::string& rec) {
  MacroEntry e;
  e.name = trim_right(rec.substr(0, 32));
  long first = number8(rec.data() + 32);
  e.first = first;
  e.mark1 = rec[40];
  e.mark2 = rec[41];
  return e;
}

/* The directory record of a macro into *rec, whose room is reused. */
void fill_record(std::string* rec, const std::string& name, long first, char mark1, char mark2) {
  if (first < 0 || first > 99999999) {
    *rec = pad(name, 32) + digits8(first) + mark1 + mark2;
    return;
  }
  /* built in place: the name padded to 32, the first record in 8 digits, the marks */
  rec->assign(42, ' ');
  char* r = rec->data();
  std::memcpy(r, name.data(), std::min<size_t>(name.size(), 32));
  for (int k = 39; k >= 32; --k, first /= 10) r[k] = static_cast<char>('0' + first % 10);
  r[40] = mark1;
  r[41] = mark2;
}

std::string record_of(const std::string& name, long first, char mark1, char mark2) {
  std::string rec;
  fill_record(&rec, name, first, mark1, mark2);
  return rec;
}

/* ------------------------------------------------------------ write lock */

/* Takes the library's write lock: record 1 of ZOLMMLOK with its record
** lock. 0, or 1 when the user gave up (err set). */
int lock_library(MacroLibrary& lib, MacroError* err) {
  const int n = lib.options.lock_file;
  std::string rec = clear_record(lock_def());
  set(lock_def(), rec, "lock", "1");
  const std::string key = key_of(lock_def(), rec, 1);
  for (;;) {
    Status st = lib_read_locked(n, 1, key, nullptr);
    if (st.missing()) {
      Status w = lib_write(n, rec);
      if (!w.ok() && w.a != 1061) hooks.file_error("WRITE zolmmlok", w.a, w.b);
      st = lib_read_locked(n, 1, key, nullptr);
    }
    if (st.ok()) return 0;
    std::string q = "Fehler " + std::to_string(st.a) + " " + std::to_string(st.b) +
                    " bei READ zolmmlok.;Macro kann nicht geschrieben werden.;Erneut versuchen ? ";
    if (hooks.question(q.c_str()) == 'J') continue;
    lib_unlock(n);
    err->code = st.a;
    err->detail = st.b;
    err->op = "READ zolmmlok";
    err->text = q;
    err->damage = "the write lock of the macro library is held by another program (" + status_text(st) + ")";
    return 1;
  }
}

void unlock_library(MacroLibrary& lib) { lib_unlock(lib.options.lock_file); }

/* Shows a failure through the hooks and returns the error flag 1. */
int report(const MacroError& err) {
  if (err.op == "WRITE zolmmlib")
    hooks.file_error("WRITE zolmmlib", err.code, err.detail);
  else
    hooks.error_box(err.text.c_str());
  return 1;
}

int refuse(MacroError* err, const char* text, const std::string& why) {
  err->code = 0;
  err->detail = 0;
  err->op = "REFUSED";
  err->text = text;
  err->damage = why;
  return report(*err);
}

/* The failure of a macro that another program edits: its box shown. */
void macro_locked(MacroError* err, const Status& st, const std::string& name) {
  err->code = st.a;
  err->detail = st.b;
  err->op = "LOCKED";
  err->text = "Der Macro ist gesperrt";
  err->damage = "macro " + name + " is being edited by another program";
  hooks.error_box(err->text.c_str());
}

/* A lookup that failed before a change: said (a missing macro without a
** box), the error flag 1. */
int lookup_failed(MacroError* err, const char* label, const Status& st, const std::string& name) {
  library_failed(err, label, st, "macro " + name + ": " + label);
  if (!st.missing()) hooks.file_error(label, st.a, st.b);
  return 1;
}

/* The change that gives a macro's directory record under name. */
MacroChange entry_change(const std::string& name, const MacroEntry& e) {
  MacroChange c;
  c.kind = MacroChange::kEntry;
  c.name = name;
  c.entry = MacroEntry{name, e.first, e.mark1, e.mark2};
  return c;
}

/* Reads the header for a writer: the first free record, at the end of
** everything the file holds. -1 (err) when the header is damaged. */
long free_for_writing(MacroLibrary& lib, MacroError* err) {
  long free = macro_free_record(lib, err);
  if (free == 0) return -1;
  long behind = touched_records(lib) + 1;
  return free > behind ? free : behind;
}

/* ------------------------------------------------------------ damage */

std::string lower_name(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

/* The macro library of folder dir as its repair names it: the folder and
** the directory's base name (system path). */
std::string library_base(const std::string& dir, const MacroOptions& o) {
  std::string d = win::native_path(dir);
  if (!d.empty() && d.back() != '/') d += '/';
  return d + lower_name(o.dir_name);
}

/* Whether a macro of the directory of folder dir, open as file n, has
** text: an empty or missing text file is then no new one but an emptied
** one. false when file n is no open directory of that folder. */
bool directory_has_text(int n, const std::string& dir) {
  if (!lib_is_open(n)) return false;
  const std::string p = lib_path(n);
  const size_t slash = p.find_last_of("/\\");
  if (win::same_file(slash == std::string::npos ? "." : p.substr(0, slash + 1), dir.empty() ? "." : dir) != 1)
    return false;
  std::string rec;
  for (Status st = lib_first(n, 1, &rec); st.ok(); st = lib_next(n, 1, &rec)) {
    if (number8(rec.data() + 32) != 0) return true;
  }
  return false;
}

/* What the open of a library finds wrong with its text file at path, at a
** cost that does not grow with it (see macrofile.h): "" when nothing, else
** what is wrong for tools, *what the same for the box (code page 850, said
** after the file's name), *replace when the file itself must be put back
** (no regular file). dir_file: the directory's file number, open or not
** (open on the directory of folder dir, it tells an emptied file from a
** new one). */
std::string text_fault(const std::string& dir, const std::string& path, int dir_file, std::string* what,
                       bool* replace) {
  *replace = false;
  if (win::regular_file(path) == -1) {
    *replace = true;
    *what = OEM("ist keine Datei, sondern ein Gerät oder eine Pipe");
    return "it is no regular file (a device, a pipe or a socket)";
  }
  const int fd = win::open_regular_file(path);
  int64_t size = fd >= 0 ? win::file_size(fd) : 0;
  /* another program's save extends the file a page at a time: a size
  ** inside a record is looked at again (up to 200 ms) before it counts */
  for (int i = 0; i < 20 && size > 0 && size % kRec != 0; ++i) {
    hooks.pause(10);
    size = win::file_size(fd);
  }
  std::string fault;
  /* a missing file that could not be made either (its folder is missing)
  ** is left to the open, which fails */
  const size_t slash = path.find_last_of("/\\");
  const bool folder = slash == std::string::npos || win::is_directory(path.substr(0, slash + 1));
  if (size <= 0) {
    if (folder && directory_has_text(dir_file, dir)) {
      const bool missing = !win::file_exists(path);
      *what = missing ? OEM("fehlt, ihre Macros haben aber Text") : OEM("ist leer, ihre Macros haben aber Text");
      fault = missing ? "the macro text file is missing, but macros of the directory have text"
                      : "the text file is empty, but macros of the directory have text";
    }
  } else if (size % kRec != 0) {
    *what = "ist abgeschnitten";
    fault = "its last record is cut short (" + std::to_string(size % kRec) + " of 88 bytes)";
  } else {
    char head[kRec];
    const bool is_header = win::pread(fd, head, kRec, 0) == kRec && std::memcmp(head, "ZOLM1", 5) == 0;
    const long free = is_header ? number8(head + 5) : -1;
    if (free < 2) {
      *what = OEM("hat keinen gültigen Kopf (Satz 1)");
      fault = "record 1 is not the header of a macro text file (\"ZOLM1\" and the first free record)";
    } else if (free - 1 > size / kRec) {
      *what = "ist abgeschnitten";
      fault = "the header's first free record " + std::to_string(free) + " lies beyond the file's " +
              std::to_string(size / kRec) + " records";
    }
  }
  if (fd >= 0) win::close(fd);
  return fault;
}

/* The library of folder dir refused for a damage of its text file (path):
** its box (damage_box), err set (op "DAMAGED", the damage status). 1. */
int text_damaged(const std::string& dir, const MacroOptions& o, const std::string& path, const std::string& what,
                 bool replace, const std::string& why, MacroError* err) {
  const size_t slash = path.find_last_of("/\\");
  const DamageNote note{library_base(dir, o),
                        OEM("ihr Macro-Text ") + path.substr(slash == std::string::npos ? 0 : slash + 1) + " " + what,
                        replace ? win::native_path(path) : std::string()};
  err->code = 1090;
  err->detail = 912;
  err->op = "DAMAGED";
  err->text = damage_text(note);
  err->damage = path + ": " + why;
  damage_box(note);
  return 1;
}

}  // namespace

/* ------------------------------------------------------------ open */

Status macrolib_open(MacroLibrary& lib, const std::string& dir, const MacroOptions& o) {
  macrolib_close(lib);
  MacroError rerr;
  if (macro_recover(dir, o, &rerr) != 0) return {rerr.code != 0 ? rerr.code : kDamage, rerr.detail};
  lib.dir = dir;
  lib.options = o;
  std::string d = dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  lib.text_path = d + o.text_name;
  OpenOptions oo;
  oo.share = o.share;
  oo.create = o.write;
  oo.write = o.write;
  oo.physical = o.dir_name;
  oo.check = o.check;
  Status st = lib_open(o.dir_file, dir_def(), dir, oo);
  if (!st.ok()) return st;
  if (o.write) {
    oo.physical.clear();
    st = lib_open(o.lock_file, lock_def(), dir, oo);
    if (!st.ok()) {
      lib_close(o.dir_file);
      return st;
    }
  }
  /* a damaged text file is named before it is opened: a pipe in its place
  ** would make the reads wait, an emptied one would be given a new header */
  std::string what;
  bool replace = false;
  const std::string fault = text_fault(dir, lib.text_path, o.dir_file, &what, &replace);
  if (!fault.empty() && (o.check || replace)) {
    lib_close(o.dir_file);
    if (o.write) lib_close(o.lock_file);
    if (!o.check) return {2000 + win::ERR_NODEV, win::ERR_NODEV};
    MacroError err;
    text_damaged(dir, o, lib.text_path, what, replace, fault, &err);
    return {err.code, err.detail};
  }
  unsigned flags = o.write ? (win::OF_RDWR | win::OF_CREATE) : win::OF_READ;
  lib.fd = win::sopen(lib.text_path, flags, win::SH_DENYNO);
  if (lib.fd < 0 && !o.write && win::last_error() == win::ERR_NOENT) {
    /* a library without text file: every chain is empty or damaged */
    lib.fd = -1;
  } else if (lib.fd < 0) {
    int e = win::last_error();
    lib_close(o.dir_file);
    if (o.write) lib_close(o.lock_file);
    /* held alone by another program (a reorganisation while it rebuilds
    ** the directory): in use, as the directory's own open says */
    if (e == win::ESHARE) return {1071, 907};
    return {e + 2000, e};
  }
  lib.open = true;
  return {};
}

int macro_text_prepare(const std::string& dir, const MacroOptions& o, MacroError* err) {
  *err = MacroError{};
  MacroOptions ro = o;
  ro.dir_file = kRecoverDirFile;
  ro.lock_file = kRecoverLockFile;
  if (macro_recover(dir, ro, err) != 0) return report(*err);
  MacroLibrary lib;
  lib.dir = dir;
  lib.options = o;
  std::string d = dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  lib.text_path = d + o.text_name;
  /* a damaged text file keeps its bytes (a missing or empty one whose
  ** directory's macros have text included: it was emptied) */
  std::string what;
  bool replace = false;
  if (const std::string fault = text_fault(dir, lib.text_path, o.dir_file, &what, &replace); !fault.empty())
    return text_damaged(dir, o, lib.text_path, what, replace, fault, err);
  lib.fd = win::sopen(lib.text_path, win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
  if (lib.fd < 0) {
    io_failed(lib, err, "OPEN", "the text file");
    return report(*err);
  }
  int flag = 0;
  if (win::file_size(lib.fd) == 0) {
    /* A writer that made the file at the same moment wrote this very
    ** header, or one behind its records: a later writer reads the greater
    ** of the header and the file's end (free_for_writing). */
    const std::string header = pad("ZOLM1" + digits8(2), kRec);
    win::set_last_error(0);
    if (win::pwrite(lib.fd, header.data(), kRec, 0) != kRec || win::sync(lib.fd) != 0) {
      io_failed(lib, err, "PUT", "the header");
      flag = report(*err);
    }
  } else if (macro_free_record(lib, err) == 0) {
    flag = report(*err);
  }
  win::close(lib.fd);
  return flag;
}

void macrolib_close(MacroLibrary& lib) {
  if (!lib.open) return;
  lib_close(lib.options.dir_file);
  if (lib.options.write) lib_close(lib.options.lock_file);
  if (lib.fd >= 0) win::close(lib.fd);
  lib.fd = -1;
  lib.open = false;
  lib.checked_next.clear();
}

int macrolib_sync(MacroLibrary& lib, MacroError* err) {
  *err = MacroError{};
  win::set_last_error(0);
  if (lib.fd < 0 || win::sync(lib.fd) != 0) {
    io_failed(lib, err, "PUT", "syncing the text file");
    return 1;
  }
  return 0;
}

/* ------------------------------------------------------------ directory */

Status macro_lookup(MacroLibrary& lib, const std::string& name, MacroEntry* entry) {
  std::string rec;
  Status st = lib_read(lib.options.dir_file, 1, dir_key(name), &rec);
  if (st.ok() && entry) *entry = entry_of(rec);
  return st;
}

Status macro_list(MacroLibrary& lib, std::vector<MacroEntry>* entries) {
  entries->clear();
  std::string rec;
  Status st = lib_first(lib.options.dir_file, 1, &rec);
  while (st.ok()) {
    entries->push_back(entry_of(rec));
    st = lib_next(lib.options.dir_file, 1, &rec);
  }
  return st.missing() ? Status{} : st;
}

Status macro_names(MacroLibrary& lib, std::vector<MacroEntry>* entries) {
  entries->clear();
  const NoLockWait at_once;
  std::string rec, key;
  Status st = lib_first(lib.options.dir_file, 1, &rec, &key);
  while (st.ok() || (st.locked() && !key.empty())) {
    if (st.ok()) {
      entries->push_back(entry_of(rec));
    } else {
      /* a step that stays on the locked entry ends the walk */
      if (!entries->empty() && pad(entries->back().name, 32) == key) break;
      MacroEntry e;
      e.name = key;
      while (!e.name.empty() && e.name.back() == ' ') e.name.pop_back();
      e.locked = true;
      entries->push_back(e);
    }
    key.clear();
    st = lib_next(lib.options.dir_file, 1, &rec, &key);
  }
  return st.missing() ? Status{} : st;
}

int macro_hold(MacroLibrary& lib, const std::string& name, MacroError* err) {
  *err = MacroError{};
  const Status st = lib_hold_also(lib.options.dir_file, dir_key(name), nullptr);
  if (!st.locked()) return 0;
  macro_locked(err, st, name);
  return 1;
}

/* ------------------------------------------------------------ text file */

long macro_file_records(MacroLibrary& lib) { return whole_records(lib); }

long macro_free_record(MacroLibrary& lib, MacroError* err) {
  int64_t size = lib.fd >= 0 ? win::file_size(lib.fd) : 0;
  if (size == 0) return 2;
  std::string rec;
  if (macro_get(lib, 1, &rec, err) != 0) return 0;
  long free = rec.compare(0, 5, "ZOLM1") == 0 ? number8(rec.data() + 5) : -1;
  if (free < 2) {
    damaged(lib, err, "record 1 is not the header of a macro text file (\"ZOLM1\" and the first free record)");
    return 0;
  }
  return free;
}

namespace {

/* Reads record n, which the caller found inside the file (records are
** never cut off a file that is open: only a reorganisation writes a new
** one): no question for the file's size. 0, or -1 with err set. */
int get_record(MacroLibrary& lib, long n, std::string* rec, MacroError* err) {
  char buf[kRec];
  win::set_last_error(0);
  long got = win::pread(lib.fd, buf, kRec, static_cast<int64_t>(n - 1) * kRec);
  if (got < 0) return io_failed(lib, err, "GET", "record " + std::to_string(n));
  if (got != kRec) return damaged(lib, err, "record " + std::to_string(n) + " is cut short");
  rec->assign(buf, kRec);
  return 0;
}

}  // namespace

int macro_get(MacroLibrary& lib, long n, std::string* rec, MacroError* err) {
  if (n < 1 || n > whole_records(lib))
    return damaged(
        lib, err,
        "record " + std::to_string(n) + " lies outside the file (" + std::to_string(whole_records(lib)) + " records)");
  return get_record(lib, n, rec, err);
}

void chain_begin(MacroLibrary& lib, long first, ChainWalk* walk) {
  walk->next = first;
  walk->steps = 0;
  walk->limit = whole_records(lib);
}

int chain_next(MacroLibrary& lib, ChainWalk* walk, std::string* rec, MacroError* err) {
  if (walk->next == 0) return 0;
  const long at = walk->next;
  if (at < 0) return damaged(lib, err, "a next record number is not 8 digits");
  if (at == 1) return damaged(lib, err, "a chain points to the header (record 1)");
  if (at > walk->limit)
    return damaged(lib, err,
                   "a chain points to record " + std::to_string(at) + " past the end of the file (" +
                       std::to_string(walk->limit) + " records)");
  if (++walk->steps > walk->limit)
    return damaged(lib, err, "a chain runs in a circle (through record " + std::to_string(at) + ")");
  /* at lies within the records the file held when the walk began */
  if (get_record(lib, at, rec, err) != 0) return -1;
  long next = number8(rec->data());
  if (next < 0) return damaged(lib, err, "record " + std::to_string(at) + ": the next record number is not 8 digits");
  walk->next = next;
  return 1;
}

/* ------------------------------------------------------------ bulk reading */

namespace {

/* The first free record of the header, read twice until both readings
** agree (a writer may be writing it at the same moment); 0 when the header
** is no header. */
long agreed_free_record(int fd) {
  char a[kRec], b[kRec];
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (win::pread(fd, a, sizeof a, 0) != static_cast<long>(sizeof a) ||
        win::pread(fd, b, sizeof b, 0) != static_cast<long>(sizeof b))
      return 0;
    if (std::memcmp(a, b, sizeof a) != 0) continue;
    if (std::memcmp(a, "ZOLM1", 5) != 0) return 0;
    const long free = number8(a + 5);
    return free > 0 ? free : 0;
  }
  return 0;
}

/* Reads the window from record n on: the records up to the header's first
** free record, at most kBulkWindow of them, or only kBulkJump when n does
** not follow the window before. A window before the first free record known
** is read with the one call alone; otherwise the header is read first, in a
** library opened shared under one shared lock of the bytes from the header
** to the window's end (macrofile.h). False when such a lock is there, when
** n lies behind the first free record or the read fails: the record is
** then read on its own. */
bool read_window(MacroLibrary& lib, BulkReader& r, long n) {
  const int fd = lib.fd;
  const long most = n == r.window_first + r.window_count ? kBulkWindow : kBulkJump;
  const bool known = n < r.free_known;
  const int64_t to = static_cast<int64_t>(n - 1 + most) * kRec;
  const bool shared = !known && lib.options.share == 1;
  if (shared && win::lock_range(fd, 0, to, false, false) != win::LOCK_GRANTED) return false;
  if (!known) r.free_known = std::max(r.free_known, agreed_free_record(fd));
  const long count = std::clamp(r.free_known - n, 0L, most);
  long got = 0;
  if (count > 0) {
    r.window.resize(static_cast<size_t>(count) * kRec);
    got = win::pread(fd, r.window.data(), r.window.size(), static_cast<int64_t>(n - 1) * kRec);
  }
  if (shared) win::unlock_range(fd, 0, to);
  r.window_first = n;
  r.window_count = got > 0 ? got / kRec : 0;
  return r.window_count > 0;
}

/* Record n where it lies in the window, the window read from n on when it
** does not hold it; nullptr when n lies behind the header's first free
** record or cannot be read that way. */
const char* window_record(MacroLibrary& lib, BulkReader& r, long n) {
  if (n < r.window_first || n >= r.window_first + r.window_count) {
    if (!read_window(lib, r, n)) return nullptr;
  }
  return r.window.data() + static_cast<size_t>(n - r.window_first) * kRec;
}

}  // namespace

/* Record n read on its own into buf (a short read padded with blanks); in
** a library opened shared under an exclusive lock of its bytes, waited for
** as the lock wait allows and given back at once (a lock kept would stall
** every other workstation). 0, -1 when the read fails, -2 when the lock
** wait ran out. */
int macro_read_record(MacroLibrary& lib, long n, char* buf) {
  const int64_t at = static_cast<int64_t>(n - 1) * kRec;
  const bool shared = lib.options.share == 1;
  if (shared) {
    const uint64_t until = win::tick_count_ms() + static_cast<uint64_t>(lock_wait());
    while (win::lock_range(lib.fd, at, kRec, true, false) != 0) {
      if (win::last_error() != win::ERR_AGAIN && win::last_error() != win::ERR_ACCES) return -1;
      if (win::tick_count_ms() >= until) return -2;
      hooks.pause(10);
    }
  }
  const long got = win::pread(lib.fd, buf, kRec, at);
  if (got >= 0 && got < kRec) std::fill(buf + got, buf + kRec, ' ');
  if (shared) win::unlock_range(lib.fd, at, kRec);
  return got < 0 ? -1 : 0;
}

namespace {

/* The lines of a chain copied out of a map (base: record 1) over strings
** of 80 characters that are there, the records named by a table of next
** numbers: the copies do not wait for each other as a walk of the records'
** own numbers would. Runs under win::read_guarded, so it allocates
** nothing. */
struct MapChain {
  const char* base = nullptr;
  const int32_t* next = nullptr;
  long first = 0;
  size_t length = 0;
  std::string* lines = nullptr;
};

void map_chain_copy(void* context) {
  const MapChain& c = *static_cast<const MapChain*>(context);
  long n = c.first;
  for (size_t i = 0; i < c.length; ++i) {
    std::memcpy(c.lines[i].data(), c.base + static_cast<size_t>(n - 1) * kRec + 8, kMacroLineLength);
    n = c.next[n];
  }
}

/* The chain from record first out of the map of the check's library, as
** bulk_read_chain gives it: 1 when read; 0 when it does not lie wholly
** among the records the check found sound (or the reader has none); -1
** when the map faulted (the file was cut short): the reader then forgets
** the map, and the caller reads the chain from the file. */
int chain_from_map(BulkReader& r, long first, std::vector<std::string>* lines, size_t* count) {
  if (!r.checked || r.checked->fd < 0 || r.checked->checked_next.size() < 3) return 0;
  const std::vector<int32_t>& next = r.checked->checked_next;
  const long records = static_cast<long>(next.size()) - 1;
  /* the chain's length in the table: inside the records, no circle */
  size_t length = 0;
  for (long n = first; n != 0; ++length) {
    if (n < 2 || n > records || length >= next.size()) return 0;
    n = next[static_cast<size_t>(n)];
  }
  /* the map covers every record the check read through it (the last one
  ** asked first: the map is not made anew for the first) */
  if (!win::map_view(r.checked->fd, static_cast<int64_t>(records - 1) * kRec, kRec)) return 0;
  MapChain c{win::map_view(r.checked->fd, 0, kRec), next.data(), first, length, nullptr};
  if (!c.base) return 0;
  const size_t to = *count + length;
  if (lines->size() < to) lines->resize(to);
  for (size_t i = *count; i < to; ++i) {
    if ((*lines)[i].size() != static_cast<size_t>(kMacroLineLength)) (*lines)[i].assign(kMacroLineLength, ' ');
  }
  c.lines = lines->data() + *count;
  if (!win::read_guarded(map_chain_copy, &c)) {
    r.checked = nullptr;
    return -1;
  }
  *count = to;
  return 1;
}

}  // namespace

void bulk_reader_reset(BulkReader& r) {
  r.window.clear();
  r.window_first = r.window_count = 0;
  r.free_known = 0;
  r.records = 0;
  r.checked = nullptr;
}

void bulk_reader_share(BulkReader& r, const MacroLibrary& checked) {
  r.checked = checked.checked_next.empty() ? nullptr : &checked;
}

int bulk_read_chain(MacroLibrary& lib, BulkReader& r, long first, std::vector<std::string>* lines, size_t* count,
                    MacroError* err) {
  /* a chain among the records the check found sound: out of its map */
  if (chain_from_map(r, first, lines, count) == 1) return 0;
  /* the records of the text file: known from the chains before, asked for
  ** again only when a chain goes beyond them (a writer appended meanwhile) */
  const auto records_to = [&](long n) {
    if (n > r.records && lib.fd >= 0) r.records = static_cast<long>(win::file_size(lib.fd) / kRec);
    return n <= r.records;
  };
  char single[kRec];
  long steps = 0;
  for (long n = first; n != 0;) {
    if (n < 2) return damaged(lib, err, n == 1 ? "a chain points to the header (record 1)"
                                               : "a next record number is not 8 digits");
    if (!records_to(n))
      return damaged(lib, err,
                     "a chain points to record " + std::to_string(n) + " past the end of the file (" +
                         std::to_string(r.records) + " records)");
    if (!records_to(++steps))
      return damaged(lib, err, "a chain runs in a circle (through record " + std::to_string(n) + ")");
    const char* rec = window_record(lib, r, n);
    if (!rec) {
      const int got = macro_read_record(lib, n, single);
      if (got == -2) return io_failed(lib, err, "GET", "record " + std::to_string(n) + " is locked by another program");
      if (got != 0) return io_failed(lib, err, "GET", "record " + std::to_string(n));
      rec = single;
    }
    if (*count < lines->size()) {
      /* a line of the chain before has the same length: its bytes are
      ** copied over, a copy of constant length */
      std::string& line = (*lines)[*count];
      if (line.size() == static_cast<size_t>(kMacroLineLength)) {
        std::memcpy(line.data(), rec + 8, kMacroLineLength);
      } else {
        line.assign(rec + 8, kMacroLineLength);
      }
    } else {
      lines->emplace_back(rec + 8, kMacroLineLength);
    }
    ++*count;
    const long at = n;
    n = number8(rec);
    if (n < 0)
      return damaged(lib, err, "record " + std::to_string(at) + ": the next record number is not 8 digits");
  }
  return 0;
}

/* ------------------------------------------------------------ the check */

namespace {

std::string lower_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

/* The next numbers of records 1..records of a map (base: record 1) into
** out (index n for record n), under win::read_guarded. */
struct MapNumbers {
  const char* base = nullptr;
  long records = 0;
  int32_t* out = nullptr;
};

void map_numbers(void* context) {
  const MapNumbers& m = *static_cast<const MapNumbers*>(context);
  for (long n = 1; n <= m.records; ++n)
    m.out[n] = static_cast<int32_t>(number8(m.base + static_cast<size_t>(n - 1) * kRec));
}

/* The next-record number of every record of the text file (index n for
** record n; -1 where it is not 8 digits). A large file is read through the
** map of the handle (win::map_view: the system's cache of the file, its
** pages mapped many at a time, nothing copied), which a bulk reader given
** this library reads its chains from too (*mapped set); a small one, and a
** file whose map faults (cut short meanwhile), kBlock records at a time
** with one call each into a buffer that is reused. The numbers are kept in
** 32 bits (8 digits fit): the table is the only memory the check needs per
** record. "" when read, else what failed. */
std::string next_numbers(MacroLibrary& lib, long nrec, std::vector<int32_t>* next, bool* mapped) {
  constexpr long kBlock = 1024;
  next->resize(static_cast<size_t>(nrec) + 1);
  (*next)[0] = 0;
  *mapped = false;
  if (nrec > 0 && win::map_view(lib.fd, static_cast<int64_t>(nrec - 1) * kRec, kRec)) {
    MapNumbers m{win::map_view(lib.fd, 0, kRec), nrec, next->data()};
    *mapped = m.base && win::read_guarded(map_numbers, &m);
    if (*mapped) return "";
  }
  std::vector<char> buf(static_cast<size_t>(std::min(kBlock, nrec)) * kRec);
  for (long first = 1; first <= nrec; first += kBlock) {
    const long count = std::min(kBlock, nrec - first + 1);
    const size_t bytes = static_cast<size_t>(count) * kRec;
    const int64_t at = static_cast<int64_t>(first - 1) * kRec;
    win::set_last_error(0);
    const long got = win::pread(lib.fd, buf.data(), bytes, at);
    if (got != static_cast<long>(bytes)) {
      MacroError err;
      if (got < 0) io_failed(lib, &err, "GET", "records " + std::to_string(first) + " to " + std::to_string(first + count - 1));
      else damaged(lib, &err, "record " + std::to_string(first + got / kRec) + " is cut short");
      return err.damage;
    }
    int32_t* out = next->data() + first;
    for (long i = 0; i < count; ++i) out[i] = static_cast<int32_t>(number8(buf.data() + i * kRec));
  }
  return "";
}

/* The directory of an open library in name order, its records read in one
** engine call (lib_all_records) instead of a step per macro: the check
** runs after the directory's files were found whole, so its data file holds
** exactly the records its index names. A status that is not ok (another
** program holds one of the records locked) leaves it to the walk. */
Status directory_at_once(MacroLibrary& lib, std::vector<MacroEntry>* entries) {
  entries->clear();
  std::vector<std::string> records;
  const Status st = lib_all_records(lib.options.dir_file, &records);
  if (!st.ok()) return st;
  /* key 1 is the name, blank-padded: the order of the padded names */
  std::sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return a.compare(0, 32, b, 0, 32) < 0;
  });
  entries->reserve(records.size());
  for (const std::string& rec : records) entries->push_back(entry_of(rec));
  return {};
}

/* The directory of an open library in name order read from its data file
** itself, without the engine: no record lock of another program (a macro
** edited elsewhere) makes it wait. Records that are deleted (NUL bytes) or
** not written yet (blanks) are left out. false when it cannot be read. */
bool directory_raw(MacroLibrary& lib, std::vector<MacroEntry>* entries) {
  entries->clear();
  std::string d = lib.dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  std::string data;
  if (win::read_regular_file(d + lower_ascii(lib.options.dir_name), size_t{1} << 30, data) != 0) return false;
  std::vector<std::string> records;
  for (size_t at = kDirRecordLength; at + kDirRecordLength <= data.size(); at += kDirRecordLength) {
    const std::string rec = data.substr(at, kDirRecordLength);
    if (rec.find_first_not_of('\0') == std::string::npos || rec.find_first_not_of(' ') == std::string::npos) continue;
    records.push_back(rec);
  }
  std::sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return a.compare(0, 32, b, 0, 32) < 0;
  });
  for (const std::string& rec : records) entries->push_back(entry_of(rec));
  return true;
}

/* The chains of every macro of an open library; "" when sound. The
** records' next numbers are read once (into *next, which keeps them); each
** chain is then followed in memory, with the checks of chain_next (at most
** as many steps as the file has records, never to the header or past the
** end). A record the walk has passed is marked with 1 + the macro's index
** in a table of its own: a chain that arrives at a marked record runs in a
** circle (its own mark) or shares the record with another macro. *entries
** receives the directory as read, *free the header's first free record. */
std::string chains_fault(MacroLibrary& lib, const std::string& file, std::vector<MacroEntry>* entries,
                         std::vector<int32_t>& next, long* free_out, bool* mapped, bool raw = false) {
  if (raw) {
    if (!directory_raw(lib, entries)) return lower_ascii(lib.options.dir_name) + ": its data file cannot be read";
  } else {
    Status st = directory_at_once(lib, entries);
    if (!st.ok()) st = macro_list(lib, entries);
    if (!st.ok()) return lower_ascii(lib.options.dir_name) + ": reading the directory failed: " + status_text(st);
  }
  MacroError err;
  const long nrec = macro_file_records(lib);
  const long free = macro_free_record(lib, &err);
  if (free == 0) return file + ": " + err.damage;
  *free_out = free;
  const std::string lesefehler = next_numbers(lib, nrec, &next, mapped);
  if (!lesefehler.empty()) return file + ": " + lesefehler;
  std::vector<int32_t> marks(next.size(), 0);
  for (size_t i = 0; i < entries->size(); ++i) {
    const MacroEntry& e = (*entries)[i];
    if (e.first < 0) return file + ": macro " + e.name + ": its first text record is not a number";
    const std::string wo = file + ": macro " + e.name + ": ";
    const int32_t mark = 1 + static_cast<int32_t>(i);
    long steps = 0;
    for (long at = e.first; at != 0;) {
      if (at < 0) return wo + "a next record number is not 8 digits";
      if (at == 1) return wo + "a chain points to the header (record 1)";
      if (at > nrec)
        return wo + "a chain points to record " + std::to_string(at) + " past the end of the file (" +
               std::to_string(nrec) + " records)";
      if (++steps > nrec) return wo + "a chain runs in a circle (through record " + std::to_string(at) + ")";
      int32_t& marked = marks[static_cast<size_t>(at)];
      const int32_t weiter = next[static_cast<size_t>(at)];
      if (marked == mark) return wo + "its chain runs in a circle (through record " + std::to_string(at) + ")";
      if (marked != 0)
        return file + ": record " + std::to_string(at) + " belongs to the texts of " +
               (*entries)[static_cast<size_t>(marked - 1)].name + " and " + e.name;
      if (weiter < 0) return wo + "record " + std::to_string(at) + ": the next record number is not 8 digits";
      if (at >= free)
        return wo + "record " + std::to_string(at) + " lies behind the first free record " + std::to_string(free);
      at = weiter;
      marked = mark;
    }
  }
  return "";
}

/* Before the first change through an open library: every chain followed
** (once an open), so that nothing is written into a library whose texts
** are broken; such a library, and one whose chain a read found broken, is
** refused (its box). A library that no other program sees until its
** writer is done (a load's own) is the writer's. 0, or 1 (err). */
int writable(MacroLibrary& lib, MacroError* err) {
  if (lib.damaged) {
    return text_damaged(lib.dir, lib.options, lib.text_path, OEM("ist beschädigt"), false,
                        "a chain was found broken", err);
  }
  if (lib.chains_checked || !lib.options.check || !lib.options.sync_each_write || lib.fd < 0) return 0;
  lib.chains_checked = true;
  std::vector<MacroEntry> entries;
  std::vector<int32_t> next;
  long free = 0;
  bool mapped = false;
  const std::string fault = chains_fault(lib, lib.options.text_name, &entries, next, &free, &mapped, true);
  if (fault.empty()) return 0;
  lib.damaged = true;
  return text_damaged(lib.dir, lib.options, lib.text_path, OEM("ist beschädigt"), false, fault, err);
}

}  // namespace

int macrolib_check(const std::string& dir, const MacroOptions& options, std::string* damage, Status* st) {
  return macrolib_check(dir, options, damage, st, nullptr, nullptr);
}

int macrolib_check(const std::string& dir, const MacroOptions& options, std::string* damage, Status* st,
                   std::vector<MacroEntry>* entries, MacroLibrary* keep) {
  *st = {};
  std::vector<MacroEntry> own;
  if (!entries) entries = &own;
  entries->clear();
  const std::string name = lower_ascii(options.dir_name);
  std::string d = dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  if (win::file_exists(d + kPlanName)) {
    *damage = std::string(kPlanName) +
              ": a reorganisation was interrupted; opening the library in the workbench finishes it";
    return 1;
  }
  const LibraryDef& def = dir_def();
  const zfile::TreeReport tree = zfile::tree_check(
      zfile::tree_base(win::native_path(d + options.dir_name)),
      [&def](int k, std::string_view rec) { return key_of(def, rec, k); }, nullptr,
      [&def](std::string_view rec) { return record_fault(def, rec); });
  if (!tree.faults.empty()) {
    *damage = name + ": " + tree.faults.front();
    return 1;
  }
  /* the text file: no pipe or device is opened; what its open would find
  ** is named as it is */
  if (win::regular_file(d + options.text_name) == -1) {
    *damage = options.text_name + ": it is no regular file (a device, a pipe or a socket)";
    return 1;
  }
  MacroOptions o = options;
  o.write = false;
  o.check = false;
  MacroLibrary lib;
  *st = macrolib_open(lib, dir, o);
  if (!st->ok()) {
    *damage = name + ": cannot be opened: " + status_text(*st);
    return 1;
  }
  std::string what;
  bool replace = false;
  if (const std::string fault = text_fault(dir, lib.text_path, o.dir_file, &what, &replace); !fault.empty()) {
    macrolib_close(lib);
    *damage = options.text_name + ": " + fault;
    return 1;
  }
  if (lib.fd < 0) {
    macrolib_close(lib);
    *damage = options.text_name + ": the macro text file is missing";
    return 1;
  }
  std::vector<int32_t> next;
  long free = 0;
  bool mapped = false;
  *damage = chains_fault(lib, options.text_name, entries, next, &free, &mapped);
  if (!damage->empty()) {
    entries->clear();
    macrolib_close(lib);
    return 1;
  }
  /* the records before the first free one only: those are never written
  ** again while the library is open */
  if (mapped) {
    next.resize(std::min(next.size(), static_cast<size_t>(free)));
    lib.checked_next = std::move(next);
  }
  if (keep) *keep = std::move(lib);
  else macrolib_close(lib);
  return 0;
}

/* ------------------------------------------------------------ whole macros */

int macro_read(MacroLibrary& lib, const std::string& name, std::vector<std::string>* lines, MacroError* err,
               int max_lines, bool* cut) {
  lines->clear();
  if (cut) *cut = false;
  MacroEntry e;
  Status st = macro_lookup(lib, name, &e);
  if (st.missing()) return 0;
  if (!st.ok()) {
    library_failed(err, "READ zolmmlib", st, "the directory record cannot be read");
    return -1;
  }
  ChainWalk w;
  chain_begin(lib, e.first, &w);
  std::string rec;
  for (;;) {
    if (max_lines > 0 && static_cast<int>(lines->size()) == max_lines) {
      if (cut) *cut = w.next != 0;
      return 0;
    }
    int r = chain_next(lib, &w, &rec, err);
    if (r == 0) return 0;
    if (r < 0) {
      err->damage = "macro " + name + ": " + err->damage;
      return -1;
    }
    lines->push_back(rec.substr(8));
  }
}

std::string stored_text(const std::string& line, int* java) {
  /* the line as stored: 80 characters */
  const std::string L = pad(line, kMacroLineLength);
  auto ucase = [](std::string s) {
    for (char& ch : s) {
      unsigned char c = static_cast<unsigned char>(ch);
      if (c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 32);
      else if (c == 0x84)
        c = 0x8E; /* ä */
      else if (c == 0x94)
        c = 0x99; /* ö */
      else if (c == 0x81)
        c = 0x9A; /* ü */
      ch = static_cast<char>(c);
    }
    return s;
  };
  std::string W = L;
  const std::string U = ucase(L);
  if (U.compare(0, 6, "#JAVA ") == 0) {
    W = U.substr(0, 6) + L.substr(6);
    *java = 1;
  }
  if (U.compare(0, 9, "#ENDJAVA ") == 0) *java = 0;
  if (*java == 0) W = U;
  /* a comment keeps the case in which it was typed */
  size_t g = W.find("/*");
  if (g != std::string::npos) W.replace(g + 1, std::string::npos, L.substr(g + 1));
  /* string literals too, an unclosed one to the end of the line */
  size_t from = 0;
  for (;;) {
    size_t a = W.find('"', from);
    if (a == std::string::npos) break;
    size_t b = W.find('"', a + 1);
    if (b == std::string::npos) b = W.size() - 1;
    W.replace(a, b - a + 1, L.substr(a, b - a + 1));
    from = b + 1;
  }
  return W;
}

namespace {

/* 0 when name and lines can be stored; else the refusal (1, err). */
template <class Lines>
int storable(const std::string& name, const Lines& lines, MacroError* err) {
  if (name.find_first_not_of(' ') == std::string::npos || name.size() > 32)
    return refuse(err, OEM("Unzulässiger Macroname"), "the macro name must have 1 to 32 characters");
  if (lines.size() > static_cast<size_t>(kLineTableSize))
    return refuse(err, OEM("Der Macro hat mehr als 1000 Zeilen und wird nicht geschrieben."),
                  "the macro has " + std::to_string(lines.size()) + " lines; at most 1000 are stored");
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > static_cast<size_t>(kMacroLineLength))
      return refuse(err, OEM("Eine Zeile des Macros ist länger als 80 Zeichen; der Macro wird nicht geschrieben."),
                    "line " + std::to_string(i + 1) + " is longer than 80 characters");
  }
  return 0;
}

/* Copies the n bytes of a line (at most 80) with a few moves of fixed
** sizes, which may overlap: a copy of a length the compiler cannot know it
** writes out as a string instruction, whose start costs more than the
** short line it copies. */
inline void copy_line(char* to, const char* from, size_t n) {
  if (n >= 16) {
    for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

/* Writes the text records of lines, chained from record free on, at out
** (lines.size() records): each record built where it is stored, its next
** number counted up from the one before. */
template <class Lines>
void chain_records_at(const Lines& lines, long free, bool edit_rule, char* out) {
  int java = 0;
  /* the next record's number in its eight digits, held in a word (digit k
  ** in byte k of the text's order): counted up there, it is stored whole,
  ** never read back from bytes just changed one by one */
  char digits[8];
  long next = free + 1;
  for (int k = 7; k >= 0; --k, next /= 10) digits[k] = static_cast<char>('0' + next % 10);
  uint64_t number;
  std::memcpy(&number, digits, 8);
  const auto shift = [](int k) { return std::endian::native == std::endian::little ? 8 * k : 8 * (7 - k); };
  uint64_t zeros;
  std::memcpy(&zeros, "00000000", 8);
  for (size_t i = 0; i < lines.size(); ++i, out += kRec) {
    if (i + 1 == lines.size()) number = zeros;
    std::memcpy(out, &number, 8);
    if (edit_rule) {
      std::memcpy(out + 8, stored_text(std::string(lines[i]), &java).data(), kMacroLineLength);
    } else {
      /* blanks of a fixed length, then the line over them: two stores
      ** the compiler writes out, instead of a call to fill the rest */
      static constexpr auto kBlank = [] {
        std::array<char, kMacroLineLength> b{};
        for (char& c : b) c = ' ';
        return b;
      }();
      const std::string_view line = lines[i];
      std::memcpy(out + 8, kBlank.data(), kMacroLineLength);
      copy_line(out + 8, line.data(), std::min(line.size(), static_cast<size_t>(kMacroLineLength)));
    }
    /* the next record's number: one more, the last digit first */
    for (int k = 7; k >= 0; --k) {
      const uint64_t one = uint64_t{1} << shift(k);
      if (((number >> shift(k)) & 0xFF) < '9') {
        number += one;
        break;
      }
      number -= one * 9; /* '9' back to '0', and on to the digit before */
    }
  }
}

/* Appends the text records of lines, chained from record free on, to block. */
template <class Lines>
void chain_records(const Lines& lines, long free, bool edit_rule, std::string* block) {
  const size_t at = block->size();
  block->resize(at + lines.size() * kRec);
  chain_records_at(lines, free, edit_rule, block->data() + at);
}

/* Writes the size bytes of text records at p at record at. A write that
** fails leaves the file as long as it was: the part of a record that a full
** disk still took would stand behind the last whole record, and the library
** would read as cut short until it is repaired. 0, or 1 (err, shown). */
int put_records(MacroLibrary& lib, const char* p, size_t size, long at, MacroError* err) {
  if (size == 0) return 0;
  const int64_t length = win::file_size(lib.fd);
  win::set_last_error(0);
  if (win::pwrite(lib.fd, p, size, static_cast<int64_t>(at - 1) * kRec) != static_cast<long>(size)) {
    io_failed(lib, err, "PUT", "text records from " + std::to_string(at));
    if (length >= 0 && win::file_size(lib.fd) > length) win::truncate(lib.fd, length);
    return report(*err);
  }
  return 0;
}

/* Writes the header with the first free record behind the text records
** written from record from on (synced first when the library asks for it).
** 0, or 1 (err, shown). */
int put_header(MacroLibrary& lib, long from, long free, MacroError* err) {
  win::set_last_error(0);
  if (free > from && lib.options.sync_each_write && win::sync(lib.fd) != 0) {
    io_failed(lib, err, "PUT", "text records from " + std::to_string(from));
    return report(*err);
  }
  std::string header = pad("ZOLM1" + digits8(free), kRec);
  win::set_last_error(0);
  if (win::pwrite(lib.fd, header.data(), kRec, 0) != kRec) {
    io_failed(lib, err, "PUT", "the header");
    return report(*err);
  }
  return 0;
}

/* Writes block at record free, synced when the library asks for it, and
** the header's first free record behind it. 0, or 1 (err, shown). */
int put_text(MacroLibrary& lib, const std::string& block, long free, MacroError* err) {
  if (put_records(lib, block.data(), block.size(), free, err) != 0) return 1;
  return put_header(lib, free, free + static_cast<long>(block.size() / kRec), err);
}

/* The locks of the macros a unit changes, taken before its first change
** (the lock an editor holds while it edits a macro): false, with the box
** "Der Macro ist gesperrt", when another program holds one of them. The
** records the file held before stay held at the end (release_macros). */
struct MacroLocks {
  int n = 0;
  std::vector<std::string> before;
  bool taken = false;
};

bool lock_macros(MacroLibrary& lib, const std::vector<MacroChange>& changes, MacroLocks* locks, MacroError* err) {
  locks->n = lib.options.dir_file;
  locks->before = lib_held(locks->n);
  for (const MacroChange& c : changes) {
    const std::string key = dir_key(c.name);
    if (lib_holds(locks->n, key)) continue;
    const Status st = lib_hold_also(locks->n, key, nullptr);
    if (st.ok()) locks->taken = true;
    if (!st.locked()) continue;
    macro_locked(err, st, c.name);
    return false;
  }
  return true;
}

/* The locks lock_macros took given back; what the file held before held
** again. */
void release_macros(const MacroLocks& locks) {
  if (!locks.taken) return;
  lib_unlock(locks.n);
  for (const std::string& k : locks.before) lib_hold_also(locks.n, k, nullptr);
}

}  // namespace

int macro_change_whole(MacroLibrary& lib, const std::vector<MacroChange>& changes, MacroError* err) {
  *err = MacroError{};
  bool texts = false;
  for (const MacroChange& c : changes) {
    if (c.kind != MacroChange::kText) continue;
    texts = true;
    if (storable(c.name, c.lines, err) != 0) return 1;
  }
  /* a change of directory records alone needs no text file */
  if (!lib.open || !lib.options.write || (texts && lib.fd < 0))
    return refuse(err, "Fehler bei OPEN zolmmlib.mcr", "the macro library is not open for writing");
  if (writable(lib, err) != 0) return 1;
  MacroLocks locks;
  if (!lock_macros(lib, changes, &locks, err)) {
    release_macros(locks);
    return 1;
  }
  if (lock_library(lib, err) != 0) {
    release_macros(locks);
    return 1;
  }
  int flag = [&]() -> int {
    /* the texts first, in fresh records behind everything the file holds:
    ** until the directory points at them they are merely unused */
    long free = 0;
    std::string block;
    std::vector<std::string> writes, deletes;
    for (const MacroChange& c : changes) {
      if (c.kind == MacroChange::kRemove) {
        /* a macro that is not there fails the unit (not shown) */
        MacroEntry gone;
        const Status st = macro_lookup(lib, c.name, &gone);
        if (st.damaged()) return library_failed(err, "DELETE zolmmlib", st, "macro " + c.name), 1;
        if (!st.ok()) return lookup_failed(err, "DELETE zolmmlib", st, c.name);
        deletes.push_back(dir_key(c.name));
        continue;
      }
      MacroEntry e = c.entry;
      if (c.kind == MacroChange::kText) {
        /* the directory record's marks stay; a new macro gets blank ones */
        if (!macro_lookup(lib, c.name, &e).ok()) e = MacroEntry{c.name, 0, ' ', ' '};
        if (free == 0 && (free = free_for_writing(lib, err)) < 0) return report(*err);
        const long first = free + static_cast<long>(block.size() / kRec);
        chain_records(c.lines, first, c.edit_rule, &block);
        e.first = c.lines.empty() ? 0 : first;
      }
      writes.push_back(record_of(c.name, e.first, e.mark1, e.mark2));
    }
    if (!block.empty() && put_text(lib, block, free, err) != 0) return 1;
    /* then every directory record in one save: all of them or none */
    Journal j;
    j.n = lib.options.dir_file;
    SaveFailure why;
    const Status st = save_whole(j, writes, deletes, &why);
    if (st.ok()) return 0;
    const char* label = why.step == 'D' ? "DELETE zolmmlib" : "WRITE zolmmlib";
    library_failed(err, label, st, "the directory records cannot be written");
    if (st.damaged()) return 1;
    hooks.file_error(label, st.a, st.b);
    return 1;
  }();
  unlock_library(lib);
  release_macros(locks);
  return flag;
}

int macro_write(MacroLibrary& lib, const std::string& name, const std::vector<std::string>& lines, MacroError* err,
                bool edit_rule) {
  MacroChange c;
  c.kind = MacroChange::kText;
  c.name = name;
  c.lines = lines;
  c.edit_rule = edit_rule;
  return macro_change_whole(lib, {c}, err);
}

/* The pieces a stream hands to the system, and the room of its buffer: a
** piece and the records of a few macros beyond its end (it grows for a
** larger macro). Small, so that few fresh pages are touched (each costs a
** fault, dear on a virtual machine). */
constexpr int64_t kStreamPiece = int64_t{1} << 18;
constexpr size_t kStreamBuffer = kStreamPiece + size_t{64} * kRec;

namespace {

/* Writes the stream's buffer up to the boundary of a piece (all of it when
** whole), and keeps the records behind it for the next piece. The records
** before s.at() are then with the system: the stream's thread may start
** them on their way to the disk while the next ones are built, so that the
** sync before the library is moved into place finds little left to write.
** 0, or 1 (err, shown). */
int stream_flush(MacroStream& s, MacroError* err, bool whole) {
  const int64_t end = s.offset + static_cast<int64_t>(s.used);
  const size_t n = whole ? s.used : static_cast<size_t>(end / kStreamPiece * kStreamPiece - s.offset);
  win::set_last_error(0);
  if (n > 0 && win::pwrite(s.lib->fd, s.block.data(), n, s.offset) != static_cast<long>(n)) {
    io_failed(*s.lib, err, "PUT", "text records from " + std::to_string(s.offset / kRec + 1));
    return report(*err);
  }
  std::memmove(s.block.data(), s.block.data() + n, s.used - n);
  s.used -= n;
  s.offset += static_cast<int64_t>(n);
  return 0;
}

/* The directory records gathered in a run before they are written. */
constexpr size_t kDirectoryRun = 512;

/* Writes the directory records that the stream gathered. 0, or 1 (err,
** shown: the record that failed, named by its macro). */
int stream_directory(MacroStream& s, MacroError* err) {
  if (s.records.empty()) return 0;
  size_t written = 0;
  Status st = lib_write_all(s.lib->options.dir_file, s.records, &written);
  if (st.ok()) {
    s.records.clear();
    s.name_sizes.clear();
    return 0;
  }
  const std::string name = s.records.substr(written * kDirRecordLength, s.name_sizes[written]);
  library_failed(err, "WRITE zolmmlib", st, "the directory record of " + name + " cannot be written");
  return report(*err);
}

}  // namespace

/* The thread of a stream that starts its text on its way to the disk and
** syncs it while later macros are built: asked each time another piece
** has been handed to the system, it starts those records on their way,
** and each megabyte it syncs what was handed over so far (the disk's cache
** is flushed while the text is still being written), starting the blocks
** of the directory's index written so far on their way as well (a hint:
** the index is synced before the move with the rest). Only a head start:
** the sync before the library is moved into place stays. A failed sync is
** kept and handed to the stream's writer (the system reports a lost write
** to one sync only). */
struct StreamSyncer {
  std::thread thread;
  std::mutex m;
  std::condition_variable cv;
  int fd = -1;
  int index_fd = -1; /* the directory's index, -1: none */
  long asked = 0;    /* the records before this one are with the system */
  long started = 0;  /* the records before this one are on their way */
  bool stop = false;
  int error = 0; /* the first failure, 0: none */

  /* The records handed to the system between two syncs. */
  static constexpr long kSyncEvery = (long{1} << 20) / kRec;

  /* Starts the thread on a handle of its own of the text file at path,
  ** whose records before from are on their way already, and of the index
  ** file at index_path (none when it cannot be opened). false, and no
  ** thread, when the text file cannot be opened. */
  bool start(const std::string& path, const std::string& index_path, long from) {
    fd = win::sopen(path, win::OF_READ | win::OF_WRITE);
    if (fd < 0) return false;
    index_fd = win::sopen(index_path, win::OF_READ | win::OF_WRITE);
    asked = started = from;
    thread = std::thread([this] { run(); });
    return true;
  }

  /* The thread: starts the records asked for on their way, and syncs. */
  void run() {
    long synced = started;
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [this] { return stop || asked > started; });
      if (stop) return;
      const long from = started, to = asked;
      lock.unlock();
      win::start_writeback(fd, static_cast<int64_t>(from - 1) * kRec, static_cast<int64_t>(to - from) * kRec);
      int e = 0;
      if (to - synced >= kSyncEvery) {
        if (index_fd >= 0) win::start_writeback(index_fd, 0, 0);
        e = win::sync(fd) == 0 ? 0 : (win::last_error() != 0 ? win::last_error() : win::ERR_IO);
        synced = to;
      }
      lock.lock();
      if (error == 0) error = e;
      started = to;
    }
  }

  /* Asks for the records before to, handed to the system, to be started
  ** on their way (and synced each megabyte). */
  void ask(long to) {
    {
      std::lock_guard<std::mutex> lock(m);
      asked = to;
    }
    cv.notify_one();
  }

  /* Ends the thread (a sync under way is waited for) and closes the
  ** handles: the first failure, or 0. */
  int end() {
    {
      std::lock_guard<std::mutex> lock(m);
      stop = true;
    }
    cv.notify_one();
    thread.join();
    win::close(fd);
    if (index_fd >= 0) win::close(index_fd);
    fd = index_fd = -1;
    return error;
  }
};

MacroStream::MacroStream() = default;
MacroStream::~MacroStream() { macro_stream_synced(*this); }

int macro_stream_synced(MacroStream& s) {
  if (!s.syncer) return 0;
  const int e = s.syncer->end();
  s.syncer.reset();
  return e;
}

namespace {

/* The text handed to the system before the stream's thread is asked to
** start it on its way to the disk. */
constexpr long kStartEvery = kStreamPiece / kRec;

/* Starts the stream's thread on the text file of its library and the
** index of its directory, from the stream's place on; none when the text
** file cannot be opened again (the sync before the move stays). */
void start_syncer(MacroStream& s) {
  const MacroLibrary& lib = *s.lib;
  std::string d = lib.dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  s.syncer = std::make_unique<StreamSyncer>();
  s.asked = s.at();
  if (!s.syncer->start(lib.text_path, d + lower_ascii(lib.options.dir_name) + ".i1", s.asked)) s.syncer.reset();
}

/* Asks the stream's thread to start the records handed to the system on
** their way, once another piece of them is there. */
void ask_syncer(MacroStream& s) {
  if (!s.syncer || s.at() - s.asked < kStartEvery) return;
  s.asked = s.at();
  s.syncer->ask(s.asked);
}

}  // namespace

int macro_stream_begin(MacroLibrary& lib, MacroStream* s, bool edit_rule, MacroError* err) {
  *err = MacroError{};
  if (!lib.open || !lib.options.write || lib.fd < 0)
    return refuse(err, "Fehler bei OPEN zolmmlib.mcr", "the macro library is not open for writing");
  if (lib.options.sync_each_write)
    return refuse(err, "Fehler bei OPEN zolmmlib.mcr", "a stream of macros writes a library nobody sees");
  if (const int e = macro_stream_synced(*s); e != 0) {
    win::set_last_error(e);
    io_failed(lib, err, "PUT", "syncing the text of the stream before");
    return report(*err);
  }
  if (lock_library(lib, err) != 0) return 1;
  const long free = free_for_writing(lib, err);
  if (free < 0) {
    unlock_library(lib);
    return report(*err);
  }
  s->lib = &lib;
  s->edit_rule = edit_rule;
  s->next = free;
  s->offset = static_cast<int64_t>(free - 1) * kRec;
  s->used = 0;
  if (s->block.size() < kStreamBuffer) s->block.resize(kStreamBuffer);
  s->records.clear();
  s->records.reserve(kDirectoryRun * kDirRecordLength);
  s->name_sizes.clear();
  start_syncer(*s);
  return 0;
}

int macro_stream_write(MacroStream& s, const std::string& name, std::span<const std::string_view> lines, char mark1,
                       char mark2, MacroError* err) {
  /* emptied in place: called once a macro, and its texts are mostly empty already */
  err->code = err->detail = 0;
  err->op.clear();
  err->text.clear();
  err->damage.clear();
  MacroLibrary& lib = *s.lib;
  if (storable(name, lines, err) != 0) return 1;
  const size_t need = lines.size() * kRec;
  if (s.used + need > s.block.size()) s.block.resize(s.used + need);
  const long first = lines.empty() ? 0 : s.next;
  chain_records_at(lines, s.next, s.edit_rule, s.block.data() + s.used);
  s.used += need;
  s.next += static_cast<long>(lines.size());
  if ((s.offset + static_cast<int64_t>(s.used)) / kStreamPiece > s.offset / kStreamPiece) {
    if (stream_flush(s, err, false) != 0) return 1;
    ask_syncer(s);
  }
  if (first > 99999999) {
    /* a number beyond the eight digits of a record: written alone, refused as lib_write refuses it */
    if (stream_directory(s, err) != 0) return 1;
    Status st = lib_write(lib.options.dir_file, record_of(name, first, mark1, mark2));
    if (st.ok()) return 0;
    library_failed(err, "WRITE zolmmlib", st, "the directory record of " + name + " cannot be written");
    return report(*err);
  }
  /* its directory record, built in place after the ones gathered before it */
  const size_t from = s.records.size();
  s.records.resize(from + kDirRecordLength, ' ');
  char* r = s.records.data() + from;
  std::memcpy(r, name.data(), std::min<size_t>(name.size(), 32));
  for (long k = 39, number = first; k >= 32; --k, number /= 10) r[k] = static_cast<char>('0' + number % 10);
  r[40] = mark1;
  r[41] = mark2;
  s.name_sizes.push_back(static_cast<unsigned char>(name.size()));
  return s.name_sizes.size() < kDirectoryRun ? 0 : stream_directory(s, err);
}

int macro_stream_end(MacroStream& s, MacroError* err) {
  *err = MacroError{};
  MacroLibrary& lib = *s.lib;
  int flag = stream_directory(s, err);
  const long from = s.at();
  if (flag == 0) flag = stream_flush(s, err, true);
  if (flag == 0) flag = put_header(lib, from, s.next, err);
  s.used = 0;
  unlock_library(lib);
  return flag;
}

int macro_delete(MacroLibrary& lib, const std::string& name, MacroError* err) {
  MacroChange c;
  c.kind = MacroChange::kRemove;
  c.name = name;
  return macro_change_whole(lib, {c}, err);
}

int macro_set_marks(MacroLibrary& lib, const std::string& name, char mark1, char mark2, MacroError* err) {
  *err = MacroError{};
  MacroEntry e;
  const Status st = macro_lookup(lib, name, &e);
  if (!st.ok()) return lookup_failed(err, "WRITE zolmmlib", st, name);
  e.mark1 = mark1;
  e.mark2 = mark2;
  return macro_change_whole(lib, {entry_change(name, e)}, err);
}

namespace {
int rename_locked(MacroLibrary& lib, const std::string& name, const std::string& new_name, MacroError* err);
}  // namespace

/* The record under the new name and the delete of the old one are one
** save: the macro is found under one of its names, never under both or
** none. */
int macro_rename(MacroLibrary& lib, const std::string& name, const std::string& new_name, MacroError* err) {
  *err = MacroError{};
  if (writable(lib, err) != 0) return 1;
  /* the macro's lock before it is read: one another program edits is not
  ** waited for */
  MacroChange alt;
  alt.kind = MacroChange::kRemove;
  alt.name = name;
  MacroLocks locks;
  const bool locked = lock_macros(lib, {alt}, &locks, err);
  const int flag = locked ? rename_locked(lib, name, new_name, err) : 1;
  release_macros(locks);
  return flag;
}

namespace {

/* macro_rename once the macro is locked. */
int rename_locked(MacroLibrary& lib, const std::string& name, const std::string& new_name, MacroError* err) {
  MacroEntry e, other;
  Status st = macro_lookup(lib, name, &e);
  if (st.ok() && macro_lookup(lib, new_name, &other).ok()) {
    err->op = "EXISTS";
    err->text = "Der Macro " + new_name + " existiert bereits";
    err->damage = "macro " + new_name + " exists";
    return 1;
  }
  if (!st.ok()) return lookup_failed(err, "READ zolmmlib", st, name);
  MacroChange alt;
  alt.kind = MacroChange::kRemove;
  alt.name = name;
  return macro_change_whole(lib, {entry_change(new_name, e), alt}, err);
}

}  // namespace

/* ------------------------------------------------------------ line table */

int macro_lesen(MacroLibrary& lib, const std::string& name, LineTable* t, MacroError* err) {
  *err = MacroError{};
  /* the directory record, locked for the time of the editing; a lock of
  ** another workstation fails at once */
  std::string rec;
  Status st = lib_hold(lib.options.dir_file, dir_key(name), &rec);
  if (st.locked()) {
    err->code = st.a;
    err->op = "LOCKED";
    err->text = "Der Macro ist gesperrt";
    err->damage = "macro " + name + " is being edited by another program";
    hooks.error_box(err->text.c_str());
    return 1;
  }
  if (!st.ok() && !st.missing()) {
    /* a directory that cannot be read (a damaged library has said so
    ** already) gives no text: an empty one would be saved over the macro */
    library_failed(err, "READ zolmmlib", st, "reading the directory record of " + name);
    if (!st.damaged()) hooks.file_error("READ zolmmlib", st.a, st.b);
    return 1;
  }
  long first = st.ok() ? entry_of(rec).first : 0;
  ChainWalk w;
  chain_begin(lib, first, &w);
  std::vector<std::string> lines;
  bool cut = false;
  for (;;) {
    if (static_cast<int>(lines.size()) == kLineTableSize) {
      cut = w.next != 0;
      break;
    }
    int r = chain_next(lib, &w, &rec, err);
    if (r == 0) break;
    if (r < 0) {
      err->damage = "macro " + name + ": " + err->damage;
      if (err->op == "GET" && err->code == kDamage) {
        /* said in the box of a damaged library: which file, that nothing
        ** is written into it, and its repair; nothing is written into the
        ** library through this open any more */
        lib.damaged = true;
        err->text = damage_text({library_base(lib.dir, lib.options),
                                 "der Text des Macros " + name + " in;" + lib.text_path + ";ist unlesbar", ""});
      }
      hooks.error_box(err->text.c_str());
      return 1;
    }
    lines.push_back(rec.substr(8));
  }
  if (lines.empty()) lines.push_back(std::string(kMacroLineLength, ' '));
  for (int i = 0; i <= kLineTableSize; ++i) {
    t->next[i] = 0;
    t->prev[i] = 0;
  }
  t->count = static_cast<int>(lines.size());
  for (int i = 1; i <= t->count; ++i) {
    t->line[i] = lines[static_cast<size_t>(i - 1)];
    t->prev[i] = i - 1;
    t->next[i - 1] = i;
  }
  t->cut = cut;
  if (cut)
    hooks.error_box(
        OEM("Der Macro hat mehr als 1000 Zeilen: es werden nur die ersten 1000 gezeigt, er kann nicht gespeichert "
            "werden."));
  return 0;
}

int macro_schreiben(MacroLibrary& lib, const std::string& name, const LineTable& t, MacroError* err) {
  if (t.cut) {
    *err = MacroError{};
    return refuse(err, OEM("Der Macro hat mehr als 1000 Zeilen und wird nicht geschrieben."),
                  "the line table holds only the first 1000 lines of a longer macro");
  }
  std::vector<std::string> lines;
  std::vector<bool> seen(kLineTableSize + 1, false);
  for (int i = t.next[0]; i > 0 && i <= kLineTableSize && !seen[static_cast<size_t>(i)]; i = t.next[i]) {
    seen[static_cast<size_t>(i)] = true;
    lines.push_back(t.line[i]);
  }
  return macro_write(lib, name, lines, err);
}

void macrolib_release(MacroLibrary& lib) { lib_unlock(lib.options.dir_file); }

/* ------------------------------------------------------------ reorganisation */

namespace {

void reorg_step(int n) {
  if (hooks.reorg_step) hooks.reorg_step(n);
}

std::string in_folder(const std::string& dir, const std::string& name) {
  std::string d = dir;
  if (!d.empty() && d.back() != '/' && d.back() != '\\') d += '/';
  return d + name;
}

struct PlanEntry {
  std::string name;
  long first = 0;
};

/* The plan: a first line "ZOLMREORG", one line per macro (its name in 32
** characters and its new first record in 8 digits), a last line "ENDE". */
std::string plan_text(const std::vector<PlanEntry>& plan) {
  std::string t = "ZOLMREORG\n";
  for (const PlanEntry& e : plan) t += pad(e.name, 32) + digits8(e.first) + "\n";
  return t + "ENDE\n";
}

bool plan_read(const std::string& path, std::vector<PlanEntry>* plan) {
  plan->clear();
  int fd = win::sopen(path, win::OF_READ, win::SH_DENYNO);
  if (fd < 0) return false;
  std::string t;
  char buf[65536];
  long n;
  while ((n = win::read(fd, buf, sizeof buf)) > 0) t.append(buf, static_cast<size_t>(n));
  win::close(fd);
  if (n < 0 || t.rfind("ZOLMREORG\n", 0) != 0) return false;
  size_t at = 10;
  for (;;) {
    const size_t end = t.find('\n', at);
    if (end == std::string::npos) return false;
    const std::string line = t.substr(at, end - at);
    at = end + 1;
    if (line == "ENDE") return at == t.size();
    if (line.size() != 40) return false;
    const long first = number8(line.data() + 32);
    if (first < 0) return false;
    plan->push_back({trim_right(line.substr(0, 32)), first});
  }
}

int reorg_failed(MacroError* err, const char* op, const std::string& text, const std::string& damage) {
  int e = win::last_error();
  err->code = e != 0 ? e : win::ERR_IO;
  err->detail = 0;
  err->op = op;
  err->text = text;
  err->damage = damage + (e != 0 ? ": " + win::error_text(e) : std::string());
  return 1;
}

/* The old text file kept as the back-up, the new one put in its place;
** nothing when the new one is not there (already in place). */
int new_text_in_place(const std::string& dir, const std::string& text_name, MacroError* err) {
  const std::string neu = in_folder(dir, kNewText), alt = in_folder(dir, text_name);
  if (!win::file_exists(neu)) return 0;
  win::set_last_error(0);
  if (win::file_exists(alt) && win::rename_file(alt, in_folder(dir, kBackup)) != 0)
    return reorg_failed(err, "RENAME", "Fehler bei: RENAME " + text_name + " " + kBackup,
                        "keeping the old text file as " + std::string(kBackup));
  reorg_step(5);
  if (win::rename_file(neu, alt) != 0 || win::sync_directory_of(alt) != 0)
    return reorg_failed(err, "RENAME", std::string("Fehler bei: RENAME ") + kNewText + " " + text_name,
                        "putting the new text file in place");
  reorg_step(6);
  return 0;
}

/* Every directory record of the plan (open as file n) pointed at its new
** chain; records that are not there are left. */
int repoint(int n, const std::vector<PlanEntry>& plan, MacroError* err) {
  for (size_t i = 0; i < plan.size(); ++i) {
    if (i == plan.size() / 2) reorg_step(7);
    std::string rec;
    Status st = lib_read(n, 1, dir_key(plan[i].name), &rec);
    if (st.missing()) continue;
    if (st.ok()) {
      const MacroEntry e = entry_of(rec);
      if (e.first == plan[i].first) continue;
      st = lib_write(n, record_of(plan[i].name, plan[i].first, e.mark1, e.mark2));
    }
    if (!st.ok()) {
      library_failed(err, "WRITE zolmmlib", st, "repointing the directory record of " + plan[i].name);
      return 1;
    }
  }
  return 0;
}

/* The files of the directory (closed) synced: its data file, index and
** header. */
void sync_directory_files(const std::string& dir, const std::string& dir_name) {
  const std::string base = in_folder(dir, lower_ascii(dir_name));
  for (const char* ext : {"", ".i1", ".zol"}) {
    int fd = win::sopen(base + ext, win::OF_READ, win::SH_DENYNO);
    if (fd < 0) continue;
    win::sync(fd);
    win::close(fd);
  }
}

/* The plan carried out: the new text file in place, the directory open as
** file n repointed, closed and synced, the plan removed. */
int finish_plan(const std::string& dir, const MacroOptions& o, const std::vector<PlanEntry>& plan, MacroError* err) {
  if (new_text_in_place(dir, o.text_name, err) != 0) return 1;
  if (repoint(o.dir_file, plan, err) != 0) return 1;
  lib_close(o.dir_file);
  sync_directory_files(dir, o.dir_name);
  reorg_step(8);
  const std::string plan_path = in_folder(dir, kPlanName);
  win::set_last_error(0);
  if (win::remove_file(plan_path) != 0 || win::sync_directory_of(plan_path) != 0)
    return reorg_failed(err, "RENAME", std::string("Fehler bei: KILL ") + kPlanName, "removing the plan");
  reorg_step(9);
  return 0;
}

}  // namespace

int macro_recover(const std::string& dir, const MacroOptions& o, MacroError* err) {
  *err = MacroError{};
  const std::string plan_path = in_folder(dir, kPlanName), neu = in_folder(dir, kNewText);
  if (!win::file_exists(plan_path) && !win::file_exists(neu)) return 0;
  OpenOptions oo;
  oo.share = 1;
  oo.create = false;
  oo.physical = o.dir_name;
  Status st = lib_open(o.dir_file, dir_def(), dir, oo);
  if (st.ok()) {
    oo.physical.clear();
    oo.create = true;
    st = lib_open(o.lock_file, lock_def(), dir, oo);
    if (!st.ok()) lib_close(o.dir_file);
  }
  if (!st.ok()) {
    library_failed(err, "OPEN zolmmlib", st, "finishing an interrupted reorganisation");
    return 1;
  }
  MacroLibrary lib;
  lib.dir = dir;
  lib.options = o;
  int flag = lock_library(lib, err);
  if (flag == 0) {
    /* under the lock no reorganisation runs: what is there was left */
    std::vector<PlanEntry> plan;
    if (win::file_exists(plan_path)) {
      if (!plan_read(plan_path, &plan)) {
        win::set_last_error(0);
        flag = reorg_failed(err, "GET", std::string("Fehler 5 bei GET ") + plan_path,
                            std::string(kPlanName) + " is damaged: the interrupted reorganisation cannot be finished");
      } else {
        flag = finish_plan(dir, o, plan, err);
      }
    } else if (win::file_exists(neu)) {
      win::remove_file(neu); /* a new text file that was never taken */
    }
    unlock_library(lib);
  }
  if (lib_is_open(o.dir_file)) lib_close(o.dir_file);
  lib_close(o.lock_file);
  return flag;
}

namespace {

/* macro_reorganise, and with dropped the repair of macro_text_repair: the
** header is not read, and a macro whose chain is broken or runs through
** another one's records is left out, named in *dropped, its directory
** record deleted. */
int reorganise(const std::string& dir, const MacroOptions& o, MacroError* err,
               const std::function<void(const std::string&)>& shown, std::vector<std::string>* dropped) {
  if (macro_recover(dir, o, err) != 0) return 1;
  *err = MacroError{};
  const std::string in_use = OEM("Die Macro-Bibliothek ist an einem anderen Arbeitsplatz geöffnet.;"
                                 "Sie kann jetzt nicht reorganisiert werden.");
  OpenOptions oo;
  oo.share = 2;
  oo.physical = o.dir_name;
  Status st = lib_open(o.dir_file, dir_def(), dir, oo);
  if (st.damaged()) {
    /* its box has named it and its repair */
    library_failed(err, "DAMAGED", st, "the directory is damaged");
    err->text.clear();
    return 1;
  }
  if (!st.ok()) {
    library_failed(err, "IN USE", st, "the directory cannot be opened alone");
    err->text = in_use;
    return 1;
  }
  oo.share = 1;
  oo.physical.clear();
  st = lib_open(o.lock_file, lock_def(), dir, oo);
  if (!st.ok()) {
    lib_close(o.dir_file);
    library_failed(err, "OPEN zolmmlok", st, "the lock file cannot be opened");
    return 1;
  }
  MacroLibrary lib;
  lib.dir = dir;
  lib.options = o;
  lib.text_path = in_folder(dir, o.text_name);
  const std::string neu = in_folder(dir, kNewText);
  int nfd = -1;
  bool locked = false;
  auto done = [&](int flag) {
    if (nfd >= 0) {
      win::close(nfd);
      win::remove_file(neu);
    }
    if (lib.fd >= 0) win::close(lib.fd);
    if (locked) unlock_library(lib);
    if (lib_is_open(o.dir_file)) lib_close(o.dir_file);
    lib_close(o.lock_file);
    return flag;
  };
  if (lock_library(lib, err) != 0) return done(1);
  locked = true;
  if (win::regular_file(lib.text_path) == -1) {
    win::set_last_error(win::ERR_NODEV);
    reorg_failed(err, "OPEN", "Fehler 19 bei OPEN " + lib.text_path, "the text file is no regular file");
    return done(1);
  }
  win::set_last_error(0);
  lib.fd = win::sopen(lib.text_path, win::OF_RDWR | win::OF_CREATE, win::SH_DENYRW);
  if (lib.fd < 0) {
    reorg_failed(err, "IN USE", in_use, "the text file cannot be opened alone");
    return done(1);
  }
  /* a damaged text file is named in the box of a damaged library, with
  ** its repair (which the reorganisation is not: it takes every macro
  ** whole or nothing) */
  auto text_broken = [&]() {
    const std::string why = err->damage;
    text_damaged(dir, o, lib.text_path, OEM("ist beschädigt"), false, why, err);
    err->text.clear();
    return done(1);
  };
  if (!dropped && macro_free_record(lib, err) == 0) return text_broken();
  st = lib_rebuild(o.dir_file);
  if (!st.ok()) {
    library_failed(err, "Reorg Macro-Bibliothek", st, "rebuilding the directory");
    return done(1);
  }
  reorg_step(1);

  /* the new text file, whole */
  win::remove_file(neu);
  win::set_last_error(0);
  nfd = win::sopen(neu, win::OF_RDWR | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYRW);
  if (nfd < 0) {
    reorg_failed(err, "OPEN", "Fehler " + std::to_string(win::last_error()) + " bei OPEN " + neu, "creating " + neu);
    return done(1);
  }
  std::vector<MacroEntry> entries;
  st = macro_list(lib, &entries);
  if (!st.ok()) {
    library_failed(err, "READ zolmmlib", st, "reading the directory");
    return done(1);
  }
  std::vector<PlanEntry> plan;
  long at = 2;
  /* the repair: the records of the chains taken over */
  std::vector<char> taken(dropped ? static_cast<size_t>(macro_file_records(lib)) + 2 : 0, 0);
  for (const MacroEntry& e : entries) {
    if (shown) shown(e.name);
    std::vector<std::string> lines;
    std::vector<long> records;
    ChainWalk w;
    chain_begin(lib, e.first, &w);
    std::string rec;
    bool whole = true;
    for (;;) {
      const long here = w.next;
      const int r = chain_next(lib, &w, &rec, err);
      if (r == 0) break;
      if (r < 0 && !dropped) {
        err->damage = "macro " + e.name + ": " + err->damage;
        return err->op == "GET" && err->code == kDamage ? text_broken() : done(1);
      }
      if (r < 0 || (dropped && taken[static_cast<size_t>(here)])) {
        whole = false;
        break;
      }
      if (dropped) records.push_back(here);
      lines.push_back(rec.substr(8));
    }
    if (!whole) {
      const Status ds = lib_delete(o.dir_file, dir_key(e.name));
      if (!ds.ok() && !ds.missing()) {
        library_failed(err, "DELETE zolmmlib", ds, "deleting the directory record of " + e.name);
        return done(1);
      }
      dropped->push_back(e.name);
      continue;
    }
    for (long r : records) taken[static_cast<size_t>(r)] = 1;
    if (lines.empty()) lines.push_back(std::string(kMacroLineLength, ' '));
    std::string block;
    chain_records(lines, at, false, &block);
    win::set_last_error(0);
    if (win::pwrite(nfd, block.data(), block.size(), static_cast<int64_t>(at - 1) * kRec) !=
        static_cast<long>(block.size())) {
      reorg_failed(err, "PUT", "Fehler " + std::to_string(win::last_error()) + " bei PUT " + neu, "writing " + neu);
      return done(1);
    }
    plan.push_back({e.name, at});
    at += static_cast<long>(lines.size());
    if (plan.size() == 1) reorg_step(2);
  }
  const std::string header = pad("ZOLM1" + digits8(at), kRec);
  win::set_last_error(0);
  if (win::pwrite(nfd, header.data(), kRec, 0) != kRec || win::sync(nfd) != 0) {
    reorg_failed(err, "PUT", "Fehler " + std::to_string(win::last_error()) + " bei PUT " + neu, "writing " + neu);
    return done(1);
  }
  win::close(nfd);
  nfd = -1;
  reorg_step(3);

  /* the plan: from here on the reorganisation is carried through */
  const std::string plan_path = in_folder(dir, kPlanName);
  win::set_last_error(0);
  if (win::replace_file(plan_path, plan_text(plan)) != 0) {
    reorg_failed(err, "PUT", "Fehler " + std::to_string(win::last_error()) + " bei PUT " + plan_path,
                 "writing the plan");
    win::remove_file(neu);
    return done(1);
  }
  reorg_step(4);
  return done(finish_plan(dir, o, plan, err));
}

}  // namespace

int macro_reorganise(const std::string& dir, const MacroOptions& o, MacroError* err,
                     const std::function<void(const std::string&)>& shown) {
  return reorganise(dir, o, err, shown, nullptr);
}

int macro_text_repair(const std::string& dir, const MacroOptions& o, std::vector<std::string>* dropped,
                      MacroError* err) {
  dropped->clear();
  return reorganise(dir, o, err, {}, dropped);
}

int macro_name_fault(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace zdesc
