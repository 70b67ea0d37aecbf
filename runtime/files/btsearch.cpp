/*
** Text search and export of records (operation 'H').
**
** All records of a Zolmtree or dBASE file are scanned in record-number
** order, a large chunk at a time, and each record (or a column range of it)
** is tested for one search text or several terms joined by a separator
** character: every term must occur, or one of them is enough. The records
** that match (or, on request, those that do not) are counted and written as
** lines to a result file that the program then reads as a text file.
**
** A record of an own file is deleted when all its bytes are NUL (the engine
** overwrites a deleted record wholly with NULs); a live record may begin
** with a NUL byte where the program allows NULs, and is searched. Deleted
** dBASE records ('*') are searched like the others.
**
** Shared mode: each chunk is read under a lock of its whole byte range, so a
** search never sees a record that another program is writing; the lock is
** given back right after the read.
*/
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/filescreen.h"
#include "files/btree.h"
#include "platform/kernel.h"

namespace zt {

namespace {

constexpr size_t kChunk = size_t{1} << 20;

bool all_nul(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

/* Reads n bytes at off; beyond the end of the file blanks. */
int read_chunk(int fh, char* p, size_t n, int64_t off) {
  long got = win::pread(fh, p, n, off);
  if (got < 0) return -1;
  if (static_cast<size_t>(got) < n) std::memset(p + got, ' ', n - static_cast<size_t>(got));
  return 0;
}

/* Locks the chunk's byte range in shared mode, waiting the lock wait time
** and then asking: 0, or -1 with 1901 and the error number when the user
** gave up. */
int lock_chunk(Call& cl, int64_t off, int64_t len) {
  Slot& s = *cl.f;
  time_t start = win::wall_time();
  bool noticed = false;
  for (;;) {
    if (__satzlok(s.fdat, static_cast<long>(off), 1, static_cast<int>(len), 0) == 0) break;
    int e = win::last_error();
    std::string t = "Datensatz in " + s.name + " ist gesperrt seit " +
                    std::to_string(static_cast<long>(win::wall_time() - start)) + " Sek. Abbruch mit " +
                    (abbruch_taste == 27 ? "ESC." : "HOME/Pos1.");
    __hinweis(t.c_str());
    noticed = true;
    if (zolm::file_screen.taste() == abbruch_taste) {
      __hinweis("");
      return fail(cl, kLocked, e);
    }
  }
  if (noticed) __hinweis("");
  return 0;
}

/* A column number of a search range as atoi reads it (blanks, a sign,
** digits), held to the range of int instead of overflowing. */
long long column_number(const char* t) {
  const long long v = std::strtoll(t, nullptr, 10);
  return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

}  // namespace

int bt_search_file(Call& cl, int separator, int* value, int mode, int all_terms, const char* outname, const char* text,
                     const char* range, int as_given, int count_only) {
  Slot& s = *cl.f;
  const int limit = *value;
  *value = 0;
  const int L = s.reclen;

  /* the columns searched: numbers of any size (a client's request may
  ** hold any), held to the record */
  const long long from = column_number(range ? range : "");
  long long to = -1;
  if (const char* semi = range ? std::strchr(range, ';') : nullptr) to = column_number(semi + 1);
  size_t col0 = 0, col1 = static_cast<size_t>(L);
  if (!(to < from || from == 0)) {
    const long long shift = s.dbase ? 1 : 0;
    col0 = static_cast<size_t>(std::clamp<long long>(from - 1 + shift, 0, L));
    col1 = static_cast<size_t>(std::clamp<long long>(to + shift, 0, L));
    if (col1 < col0) col1 = col0;
  }

  if (s.share == 1) {
    bt_release_data_locks(cl, 0);
    if (bt_get_header_block(cl) != 0) return -1;
    bt_unlock_index(cl); /* the chunk locks below are awaited holding no index block */
  }
  const int32_t highest = s.highest;
  if (highest <= 0) return 0;

  size_t per = std::max<size_t>(1, kChunk / static_cast<size_t>(L));
  std::vector<char> chunk;
  try {
    chunk.resize(per * static_cast<size_t>(L));
  } catch (const std::bad_alloc&) {
    try {
      per = std::max<size_t>(1, per / 2);
      chunk.resize(per * static_cast<size_t>(L));
    } catch (const std::bad_alloc&) {
      *value = -1;
      return fail(cl, kNoMemory, kDetailNoMemory);
    }
  }

  unsigned char lower[256];
  for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>(__klein_z(c));
  std::string needle = text ? text : "";
  if (!as_given) {
    for (char& c : needle) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
  }
  std::vector<std::string> terms;
  if (separator != 0) {
    size_t p = 0;
    for (;;) {
      size_t q = needle.find(static_cast<char>(separator), p);
      terms.push_back(needle.substr(p, q == std::string::npos ? std::string::npos : q - p));
      if (q == std::string::npos) break;
      p = q + 1;
    }
  } else {
    terms.push_back(needle);
  }

  int out = -1;
  if (count_only != 1) {
    out = win::sopen(outname ? outname : "", win::OF_WRITE | win::OF_CREATE | win::OF_TRUNC);
    if (out < 0) return fail_io(cl);
  }
  std::string pending;
  auto flush = [&]() -> int {
    if (out < 0 || pending.empty()) return 0;
    long w = win::write(out, pending.data(), pending.size());
    if (w != static_cast<long>(pending.size())) {
      if (w >= 0) win::set_last_error(win::ERR_NOSPC);
      return -1;
    }
    pending.clear();
    return 0;
  };

  std::string low;
  int hits = 0;
  int rc = 0;
  bool done = false;
  const int32_t first = s.dbase ? 1 : 2;
  for (int32_t n = first; n <= highest && !done && rc == 0;) {
    size_t m = std::min<size_t>(per, static_cast<size_t>(highest - n + 1));
    int64_t off = s.doff + static_cast<int64_t>(n - 1) * L;
    int64_t len = static_cast<int64_t>(m) * L;
    if (s.share == 1 && lock_chunk(cl, off, len) != 0) {
      rc = -1;
      break;
    }
    int r = read_chunk(s.fdat, chunk.data(), static_cast<size_t>(len), off);
    int e = win::last_error();
    if (s.share == 1) win::unlock_range(s.fdat, off, len);
    if (r != 0) {
      win::set_last_error(e);
      rc = fail_io(cl);
      break;
    }
    for (size_t i = 0; i < m; ++i) {
      const char* rec = chunk.data() + i * static_cast<size_t>(L);
      if (!s.dbase && all_nul(rec, static_cast<size_t>(L))) continue;
      std::string_view hay(rec + col0, col1 - col0);
      if (!as_given) {
        low.assign(hay);
        for (char& c : low) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
        hay = low;
      }
      bool match;
      if (terms.size() == 1) {
        match = hay.find(terms[0]) != std::string_view::npos;
      } else if (all_terms == 1) {
        match = true;
        for (const std::string& t : terms) {
          if (hay.find(t) == std::string_view::npos) {
            match = false;
            break;
          }
        }
      } else {
        match = false;
        for (const std::string& t : terms) {
          if (hay.find(t) != std::string_view::npos) {
            match = true;
            break;
          }
        }
      }
      if (match != ((mode & 1) != 0)) continue;
      ++hits;
      if (out >= 0) {
        pending.append(rec, strnlen(rec, static_cast<size_t>(L)));
        if (!(mode & 2)) pending.push_back('\n');
        if (pending.size() >= kChunk && flush() != 0) {
          rc = fail_io(cl);
          break;
        }
      }
      if (limit > 0 && hits >= limit) {
        done = true;
        break;
      }
    }
    n += static_cast<int32_t>(m);
  }
  if (rc == 0 && flush() != 0) rc = fail_io(cl);
  if (out >= 0) win::close(out);
  *value = hits;
  if (rc == 0) result(cl, 0, 0);
  return rc;
}

namespace {

/* Whether this program holds a registered record lock on handle fh. */
bool holds_locks_on(int fh) {
  for (int i = 0; i <= lotabakt; ++i) {
    if (lotab_fh[i] == fh) return true;
  }
  return false;
}

/* bt_all_records on the current file. */
int all_records(Call& cl, std::string* records) {
  Slot& s = *cl.f;
  if (s.dbase) return 1;
  if (s.share == 1) {
    if (holds_locks_on(s.fdat)) return 1;
    if (bt_get_header_block(cl) != 0) return -1;
    bt_unlock_index(cl); /* the chunk locks below are taken holding no index block */
  }
  const int32_t highest = s.highest;
  const int L = s.reclen;
  const size_t per = std::max<size_t>(1, kChunk / static_cast<size_t>(L));
  std::string chunk;
  for (int32_t n = 2; n <= highest;) {
    const size_t m = std::min<size_t>(per, static_cast<size_t>(highest - n + 1));
    const int64_t off = s.doff + static_cast<int64_t>(n - 1) * L;
    const int64_t len = static_cast<int64_t>(m) * L;
    if (s.share == 1 && win::lock_range(s.fdat, off, len, false, false) != win::LOCK_GRANTED) return 1;
    chunk.resize(static_cast<size_t>(len));
    const int r = read_chunk(s.fdat, chunk.data(), chunk.size(), off);
    const int e = win::last_error();
    if (s.share == 1) win::unlock_range(s.fdat, off, len);
    if (r != 0) {
      win::set_last_error(e);
      return fail_io(cl);
    }
    for (size_t i = 0; i < m; ++i) {
      const char* rec = chunk.data() + i * static_cast<size_t>(L);
      if (!all_nul(rec, static_cast<size_t>(L))) records->append(rec, static_cast<size_t>(L));
    }
    n += static_cast<int32_t>(m);
  }
  return 0;
}

}  // namespace

int bt_all_records(int n, std::string* records, int* res1, int* res2) {
  Call cl('H', n, res1, res2);
  if (!bt_begin_run(cl)) return -1;
  Slot& s = *cl.f;
  int rc;
  if (s.name.empty()) {
    rc = fail(cl, kOpen, kNotOpen);
  } else if (!s.files_open && bt_open_files(cl) != 0) {
    rc = -1;
  } else if (!s.gathered.empty() && bt_write_gathered(s) != 0) {
    rc = fail_io(cl);
  } else {
    rc = all_records(cl, records);
  }
  if (s.share == 1 && s.fidx >= 0) bt_unlock_index(cl);
  dateiop_fl = 0;
  return rc;
}

}  // namespace zt
