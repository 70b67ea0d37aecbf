/*
** The save log (savelog.h).
**
** Layout of a log (bytes; the record length of the library is in the
** second line, so a record may hold any byte):
**   "ZOLMSAV1\n"
**   logical name of the library, "\n"
**   record length as digits, "\n"
**   per record to write: "W", the record, "\n"
**   per record to delete: "D", the key length as three digits, the key, "\n"
**   "E", the number of changes as eight digits, the FNV-1a checksum of
**   every byte before the "E" as sixteen hex digits, "\n"
** The lock is a write lock on byte 0 of the log, taken before the log is
** written under its temporary name "<log>.neu" and held until the log is
** removed; so is the undo log of a sequence ("<library>.rueck.<process
** id>"). A log under its final name is therefore locked while its writer
** works. A temporary log is told from a leftover by the process of its name
** instead: between the making of the file and its lock it is not locked.
*/
#include "workbench/descriptions/savelog.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "platform/kernel.h"
#include "zolm.h"

namespace zdesc {

namespace {

constexpr char kMagic[] = "ZOLMSAV1\n";
constexpr char kUndoMagic[] = "ZOLMRUECK1\n";
long g_fail_after = -1;

/* The running sequence: its library, its undo log (locked while open) and
** the keys it logged already. */
struct Sequence {
  int n = 0;
  std::string path;
  int fd = -1;
  std::set<std::string> logged;
};
Sequence g_seq;

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

/* The folder and lower-case base name of open library n ("" when it is not
** open): the path given at lib_open, or the file table's folder and name. */
std::string library_base(int n) {
  std::string p = lib_path(n);
  if (p.empty()) {
    if (n < 1 || n > 250 || datopen[n] != 1) return "";
    p = std::string(datei_pfad[n] ? datei_pfad[n] : "") + iopenname[n];
  }
  while (!p.empty() && p.back() == ' ') p.pop_back();
  const size_t slash = p.find_last_of("/\\");
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  return p.substr(0, from) + lower(p.substr(from));
}

void split(const std::string& base, std::string* dir, std::string* name) {
  const size_t slash = base.find_last_of("/\\");
  *dir = slash == std::string::npos ? std::string(".") : base.substr(0, slash + 1);
  *name = slash == std::string::npos ? base : base.substr(slash + 1);
}

uint64_t fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string digits(long v, int width) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*ld", width, v);
  return b;
}

/* Writes all of data to fd; 0, or -1 (last_error). */
int write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    size_t step = data.size() - done;
    if (g_fail_after >= 0) {
      if (g_fail_after == 0) {
        win::set_last_error(win::ERR_NOSPC);
        return -1;
      }
      step = std::min(step, static_cast<size_t>(g_fail_after));
      g_fail_after -= static_cast<long>(step);
    }
    const long w = win::write(fd, data.data() + done, step);
    if (w <= 0) {
      if (win::last_error() == 0) win::set_last_error(win::ERR_NOSPC);
      return -1;
    }
    done += static_cast<size_t>(w);
  }
  return 0;
}

Status io_status() {
  const int e = win::last_error() != 0 ? win::last_error() : win::ERR_IO;
  return {2000 + e, e};
}

/* One change of a log. */
struct Change {
  bool write;
  std::string bytes; /* the record, or the key */
};

/* Parses a whole log; false with why when it is not one. */
bool parse(const std::string& t, std::string* logical, int* reclen, std::vector<Change>* changes, std::string* why) {
  const size_t m = std::strlen(kMagic);
  if (t.compare(0, m, kMagic) != 0) return *why = "no save log", false;
  size_t p = m;
  const size_t l1 = t.find('\n', p);
  if (l1 == std::string::npos) return *why = "cut short", false;
  *logical = t.substr(p, l1 - p);
  p = l1 + 1;
  const size_t l2 = t.find('\n', p);
  if (l2 == std::string::npos) return *why = "cut short", false;
  *reclen = std::atoi(t.substr(p, l2 - p).c_str());
  if (*reclen < 1 || *reclen > 32765) return *why = "bad record length", false;
  p = l2 + 1;
  for (;;) {
    if (p >= t.size()) return *why = "cut short (no end line)", false;
    const char c = t[p];
    if (c == 'E') {
      if (t.size() != p + 1 + 8 + 16 + 1 || t.back() != '\n') return *why = "bad end line", false;
      const long count = std::atol(t.substr(p + 1, 8).c_str());
      char sum[20];
      std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(t.substr(0, p))));
      if (count != static_cast<long>(changes->size())) return *why = "change count does not match", false;
      if (t.compare(p + 9, 16, sum) != 0) return *why = "checksum does not match", false;
      return true;
    }
    if (c == 'W') {
      if (p + 1 + static_cast<size_t>(*reclen) + 1 > t.size() || t[p + 1 + static_cast<size_t>(*reclen)] != '\n')
        return *why = "cut short in a record", false;
      changes->push_back({true, t.substr(p + 1, static_cast<size_t>(*reclen))});
      p += 1 + static_cast<size_t>(*reclen) + 1;
    } else if (c == 'D') {
      if (p + 4 > t.size()) return *why = "cut short in a key", false;
      const int len = std::atoi(t.substr(p + 1, 3).c_str());
      if (len < 1 || p + 4 + static_cast<size_t>(len) + 1 > t.size() || t[p + 4 + static_cast<size_t>(len)] != '\n')
        return *why = "bad key", false;
      changes->push_back({false, t.substr(p + 4, static_cast<size_t>(len))});
      p += 4 + static_cast<size_t>(len) + 1;
    } else {
      return *why = "unknown line", false;
    }
  }
}

std::string read_whole(int fd) {
  std::string t;
  char buf[65536];
  win::lseek(fd, 0, 0);
  for (;;) {
    const long r = win::read(fd, buf, sizeof buf);
    if (r <= 0) break;
    t.append(buf, static_cast<size_t>(r));
  }
  return t;
}

/* The logs of a library (full paths), temporary ones among them: the save
** logs (".sav.") or the undo logs (".rueck."). */
std::vector<std::string> logs_of(const std::string& base, const char* kind = ".sav.") {
  std::string dir, name;
  split(base, &dir, &name);
  std::vector<std::string> out;
  for (const win::DirEntry& e : win::find_files(dir, name + kind + "*")) {
    if (!e.is_dir) out.push_back(dir + e.name);
  }
  return out;
}

/* A log still being written under its temporary name ("<log>.neu"). */
bool temporary(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".neu") == 0; }

/* The process id a log's name ends with, before the ".neu" of a temporary
** one ("" for none). */
std::string owner_of(const std::string& path) {
  const std::string p = temporary(path) ? path.substr(0, path.size() - 4) : path;
  const size_t dot = p.rfind('.');
  return dot == std::string::npos ? std::string() : p.substr(dot + 1);
}

/* Whether the writer of a temporary log may still be at work: the process
** of its name exists (a process of another user counts). Its lock cannot
** tell: the writer takes it only after it made the file, and a look at the
** lock in between took the file for a leftover, removed it and made the
** writer's save fail. A temporary of a writer that is gone is a leftover. */
bool writer_runs(const std::string& path) {
  const int pid = std::atoi(owner_of(path).c_str());
  return pid > 0 && (win::process_running(pid) || win::last_error() != win::ERR_SRCH);
}

/* A temporary log: left alone while its writer may be at work, else removed
** (its save, or its sequence, never began). */
void temporary_tidy(const std::string& path) {
  if (!writer_runs(path)) win::remove_file(path);
}

/* The groups of an undo log that are whole: per key 'O' + key length (3
** digits) + key + the old record, or 'A' + key length + key (absent); each
** group ends with "E", its entry count (8 digits) and the checksum of the
** group (16 hex digits). A group cut short (the program ended while it was
** written) belongs to a step that never began and is left out. */
struct Undo {
  std::string key, old; /* old empty: the record was absent */
  bool absent;
};
bool parse_undo(const std::string& t, int reclen, std::vector<Undo>* out) {
  const size_t m = std::strlen(kUndoMagic);
  if (t.compare(0, m, kUndoMagic) != 0) return false;
  size_t p = m, group_start = m;
  std::vector<Undo> group;
  while (p < t.size()) {
    const char c = t[p];
    if (c == 'E') {
      if (p + 1 + 8 + 16 + 1 > t.size()) break;
      const long count = std::atol(t.substr(p + 1, 8).c_str());
      char sum[20];
      std::snprintf(sum, sizeof sum, "%016llx",
                    static_cast<unsigned long long>(fnv(t.substr(group_start, p - group_start))));
      if (count != static_cast<long>(group.size()) || t.compare(p + 9, 16, sum) != 0) break;
      out->insert(out->end(), group.begin(), group.end());
      group.clear();
      p += 1 + 8 + 16 + 1;
      group_start = p;
      continue;
    }
    if ((c != 'O' && c != 'A') || p + 4 > t.size()) break;
    const int len = std::atoi(t.substr(p + 1, 3).c_str());
    size_t q = p + 4 + static_cast<size_t>(len);
    if (len < 1 || q > t.size()) break;
    Undo u{t.substr(p + 4, static_cast<size_t>(len)), std::string(), c == 'A'};
    if (c == 'O') {
      if (q + static_cast<size_t>(reclen) > t.size()) break;
      u.old = t.substr(q, static_cast<size_t>(reclen));
      q += static_cast<size_t>(reclen);
    }
    if (q >= t.size() || t[q] != '\n') break;
    group.push_back(u);
    p = q + 1;
  }
  return true;
}

/* Adds the old records of the keys a step of the sequence changes to the
** undo log (those not logged yet), synced. 0/0 or the failure. */
Status undo_add(int n, const std::vector<std::string>& writes, const std::vector<std::string>& deletes) {
  const LibraryDef& def = *lib_def(n);
  std::vector<std::string> keys;
  for (const std::string& w : writes) keys.push_back(key_of(def, w, 1));
  keys.insert(keys.end(), deletes.begin(), deletes.end());
  std::string group;
  long count = 0;
  std::vector<std::string> added;
  for (const std::string& k : keys) {
    if (g_seq.logged.count(k) || k.empty() || k.size() > 999) continue;
    std::string old;
    const Status st = lib_read(n, 1, k, &old);
    if (!st.ok() && !st.missing()) return st;
    group += (st.ok() ? "O" : "A") + digits(static_cast<long>(k.size()), 3) + k + (st.ok() ? old : "") + "\n";
    ++count;
    added.push_back(k);
  }
  if (count == 0) return {};
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(group)));
  group += "E" + digits(count, 8) + sum + "\n";
  if (write_all(g_seq.fd, group) != 0 || win::sync(g_seq.fd) != 0) return io_status();
  g_seq.logged.insert(added.begin(), added.end());
  return {};
}

void sequence_exit() { savelog_sequence_end(); }

/* Whether a log written for the library of the logical name logical may
** be replayed into open library def: the same records and keys. A library
** is opened under several names (a program description as ZOLMPRGM by its
** editors, as ZOLMPRG2 by the copies and the generator, as ZOLMPRGM again
** by the repair), and its log carries the name it was written under. */
bool same_layout(const std::string& logical, const LibraryDef& def) {
  const LibraryDef* l = library_by_name(logical);
  return l && l->reclen == def.reclen && l->structure == def.structure && l->convert_keys == def.convert_keys;
}

}  // namespace

Status savelog_begin(int n, const std::vector<std::string>& writes, const std::vector<std::string>& deletes,
                     SaveLog* log) {
  *log = SaveLog{};
  if (writes.empty() && deletes.empty()) return {};
  const LibraryDef* def = lib_def(n);
  const std::string base = library_base(n);
  if (!def || base.empty()) return {1071, 902};
  /* a library damaged since it was opened is refused before anything of
  ** the save is written */
  if (const Status d = lib_recheck(n); !d.ok()) return d;
  std::string t = kMagic;
  t += std::string(def->logical) + "\n" + std::to_string(def->reclen) + "\n";
  for (const std::string& w : writes) {
    if (static_cast<int>(w.size()) != def->reclen) return {1041, 903};
    t += "W" + w + "\n";
  }
  for (const std::string& k : deletes) {
    if (k.empty() || k.size() > 999) return {1041, 903};
    t += "D" + digits(static_cast<long>(k.size()), 3) + k + "\n";
  }
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(t)));
  t += "E" + digits(static_cast<long>(writes.size() + deletes.size()), 8) + sum + "\n";

  if (g_seq.fd >= 0 && g_seq.n == n) {
    const Status u = undo_add(n, writes, deletes);
    if (!u.ok()) return u;
  }
  /* one record is written or deleted whole by the engine itself */
  if (writes.size() + deletes.size() == 1) return {};
  const std::string path = base + ".sav." + std::to_string(win::current_process_id());
  const std::string neu = path + ".neu";
  const int fd = win::sopen(neu, win::OF_RDWR | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYNO);
  if (fd < 0) return io_status();
  Status st;
  if (win::lock_range(fd, 0, 1, true, false) != win::LOCK_GRANTED || write_all(fd, t) != 0 || win::sync(fd) != 0 ||
      win::rename_file(neu, path) != 0 || win::sync_directory_of(path) != 0) {
    st = io_status();
    win::remove_file(neu);
    win::remove_file(path);
    win::close(fd);
    return st;
  }
  log->path = path;
  log->fd = fd;
  return {};
}

void savelog_end(SaveLog& log) {
  if (!log.path.empty()) win::remove_file(log.path);
  if (log.fd >= 0) win::close(log.fd);
  log = SaveLog{};
}

Status save_whole(Journal& j, const std::vector<std::string>& writes, const std::vector<std::string>& deletes,
                  SaveFailure* why) {
  SaveFailure f;
  SaveLog log;
  auto failed = [&](char step, const Status& st) {
    f.step = step;
    f.undo_failed = !journal_undo(j).ok();
    savelog_end(log);
    if (why) *why = f;
    return st;
  };
  Status st = savelog_begin(j.n, writes, deletes, &log);
  if (!st.ok()) return failed('W', st);
  for (const std::string& w : writes) {
    st = journal_write(j, w);
    if (!st.ok()) return failed('W', st);
  }
  for (const std::string& k : deletes) {
    st = journal_delete(j, k);
    if (!st.ok()) return failed('D', st);
  }
  savelog_end(log);
  if (why) *why = f;
  return {};
}

Status save_whole_held(Journal& j, const std::string& lock, bool at_once, const std::vector<std::string>& writes,
                       const std::vector<std::string>& deletes, SaveFailure* why) {
  if (lib_holds(j.n, lock)) return save_whole(j, writes, deletes, why);
  const std::vector<std::string> before = lib_held(j.n);
  Status held;
  {
    const int wait = lock_wait();
    if (at_once) set_lock_wait(0);
    held = lib_hold_also(j.n, lock, nullptr);
    set_lock_wait(wait);
  }
  if (held.locked()) {
    if (why) *why = SaveFailure{'L', false};
    return held;
  }
  const Status st = save_whole(j, writes, deletes, why);
  lib_unlock(j.n);
  for (const std::string& k : before) lib_hold_also(j.n, k, nullptr);
  return st;
}

Status savelog_recover(int n, int* replayed) {
  if (replayed) *replayed = 0;
  const LibraryDef* def = lib_def(n);
  const std::string base = library_base(n);
  if (!def || base.empty()) return {};
  /* A sequence ended in its middle: its records put back as they were
  ** before it, and the save log of its step dropped. */
  for (const std::string& path : logs_of(base, ".rueck.")) {
    if (temporary(path)) {
      temporary_tidy(path);
      continue;
    }
    const int fd = win::sopen(path, win::OF_RDWR, win::SH_DENYNO);
    if (fd < 0) continue;
    if (win::lock_range(fd, 0, 1, true, false) != win::LOCK_GRANTED) {
      win::close(fd);
      continue;
    }
    std::vector<Undo> undo;
    if (parse_undo(read_whole(fd), def->reclen, &undo)) {
      Status st;
      for (const Undo& u : undo) {
        st = u.absent ? lib_delete(n, u.key) : lib_write(n, u.old);
        if (u.absent && st.missing()) st = {};
        if (!st.ok()) break;
      }
      if (!st.ok()) {
        win::close(fd);
        return st;
      }
      const std::string owner = owner_of(path);
      for (const std::string& sav : logs_of(base)) {
        const size_t at = sav.find(".sav." + owner);
        if (at != std::string::npos && (at + 5 + owner.size() == sav.size() || sav.compare(at + 5 + owner.size(), 4, ".neu") == 0))
          win::remove_file(sav);
      }
      if (replayed) ++*replayed;
    }
    win::remove_file(path);
    win::close(fd);
  }
  for (const std::string& path : logs_of(base)) {
    if (temporary(path)) {
      temporary_tidy(path);
      continue;
    }
    const int fd = win::sopen(path, win::OF_RDWR, win::SH_DENYNO);
    if (fd < 0) continue;
    if (win::lock_range(fd, 0, 1, true, false) != win::LOCK_GRANTED) {
      win::close(fd); /* its writer is still at work */
      continue;
    }
    std::string logical, why;
    int reclen = 0;
    std::vector<Change> changes;
    const std::string t = read_whole(fd);
    if (!parse(t, &logical, &reclen, &changes, &why)) {
      /* a log in place that does not parse is kept for the tools to name */
      win::close(fd);
      continue;
    }
    if (!same_layout(logical, *def) || reclen != def->reclen) {
      win::close(fd);
      continue;
    }
    Status st;
    for (const Change& c : changes) {
      st = c.write ? lib_write(n, c.bytes) : lib_delete(n, c.bytes);
      if (!c.write && st.missing()) st = {};
      if (!st.ok()) break;
    }
    if (!st.ok()) {
      win::close(fd);
      return st;
    }
    win::remove_file(path);
    win::close(fd);
    if (replayed) ++*replayed;
  }
  return {};
}

std::vector<std::string> savelog_pending(const std::string& base0) {
  std::string dir, name;
  split(base0, &dir, &name);
  std::vector<std::string> out;
  /* the commands on whole files: a removal and a replacement */
  const std::string base = dir + lower(name);
  if (win::file_exists(base + ".weg"))
    out.push_back(win::oem_to_utf8(base) +
                  ".weg: a removal of the description that a program did not finish (the workbench's next start, "
                  "or --repair, finishes it)");
  if (win::file_exists(base + ".rh"))
    out.push_back(win::oem_to_utf8(base) +
                  ".rh: a replacement of the library that a program did not finish (the next open, or --repair, "
                  "finishes it)");
  for (const std::string& path : logs_of(dir + lower(name), ".rueck.")) {
    /* a temporary one belongs to a sequence that had not begun */
    if (temporary(path)) continue;
    const int fd = win::sopen(path, win::OF_READ, win::SH_DENYNO);
    if (fd < 0) continue;
    const bool held = win::range_locked(fd, 0, 1) == 1;
    win::close(fd);
    if (!held)
      out.push_back(win::oem_to_utf8(path) +
                    ": a save in several steps that a program did not finish (the next open for writing, or "
                    "--repair, puts its old records back)");
  }
  for (const std::string& path : logs_of(dir + lower(name))) {
    const int fd = win::sopen(path, win::OF_READ, win::SH_DENYNO);
    if (fd < 0) continue;
    const bool held = win::range_locked(fd, 0, 1) == 1;
    if (held || temporary(path)) {
      win::close(fd);
      continue;
    }
    std::string logical, why;
    int reclen = 0;
    std::vector<Change> changes;
    const std::string t = read_whole(fd);
    win::close(fd);
    const std::string shown = win::oem_to_utf8(path);
    if (parse(t, &logical, &reclen, &changes, &why))
      out.push_back(shown + ": an unfinished save of " + std::to_string(changes.size()) +
                    " changes (the next open for writing, or --repair, finishes it)");
    else
      out.push_back(shown + ": a save log that cannot be replayed (" + why + ")");
  }
  return out;
}

void savelog_sequence_begin(int n) {
  savelog_sequence_end();
  const std::string base = library_base(n);
  if (base.empty()) return;
  /* made and locked under its temporary name, so that it is locked
  ** whenever it is seen under its final one */
  const std::string path = base + ".rueck." + std::to_string(win::current_process_id());
  const std::string neu = path + ".neu";
  const int fd = win::sopen(neu, win::OF_RDWR | win::OF_CREATE | win::OF_TRUNC, win::SH_DENYNO);
  if (fd < 0) return;
  if (win::lock_range(fd, 0, 1, true, false) != win::LOCK_GRANTED || write_all(fd, kUndoMagic) != 0 ||
      win::sync(fd) != 0 || win::rename_file(neu, path) != 0 || win::sync_directory_of(path) != 0) {
    win::remove_file(neu);
    win::remove_file(path);
    win::close(fd);
    return;
  }
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(sequence_exit);
  }
  g_seq.n = n;
  g_seq.path = path;
  g_seq.fd = fd;
  g_seq.logged.clear();
}

void savelog_sequence_end() {
  if (g_seq.fd < 0) return;
  win::remove_file(g_seq.path);
  win::close(g_seq.fd);
  g_seq = Sequence{};
}

void savelog_fail_after(long bytes) { g_fail_after = bytes; }

}  // namespace zdesc
