/*
** Field variables and record moves.
**
** Macros see a record of file n as one string variable per field (the
** generated d_n[1], d_n[2], ...), each holding exactly the field's length:
** blanks for an alphanumeric field, digits for a numeric one. __dinit makes
** them, __mov moves a record text into them and back, field by field from a
** list of lengths (a negative length: a packed numeric field of that many
** digits, stored in digits/2 + 1 bytes). The field access bitmap feldrechte
** hides fields from a program: a hidden field reads as blanks and keeps the
** stored bytes when the record is written back.
**
** dBASE records start with the deletion byte; their numeric fields are right
** aligned with a decimal point and blanks. A numeric field's variable holds
** its digits without the point (one character less than the field when it
** has decimals), negative values with '-' in the first position; the key
** builders put "0" before such a variable, so that the key has the field's
** width and matches the key that reorganisation builds from the record.
**
** Files without generated code (described at run time) go through the
** defaults __dynopen, __dynlwdaten, __dynkey, __dyngdinit and __dyndb, which
** read the run-time file description (dyn_file).
*/
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "values/memory.h"
#include "values/zstring.h"
#include "values/numbers.h"
#include "files/filetab.h"
#include "files/results.h"
#include "zolm.h"

using namespace zres;

namespace {

/* The numbers of a comma-separated list ("8,-5,10"). */
std::vector<int> comma_list(const char* text) {
  std::vector<int> out;
  if (!text) return out;
  const char* p = text;
  while (*p) {
    out.push_back(std::atoi(p));
    const char* c = std::strchr(p, ',');
    if (!c) break;
    p = c + 1;
  }
  return out;
}

/* 1 when file n is a dBASE file (its record starts with the deletion flag). */
bool is_dbase(int n) { return n >= 1 && n <= 250 && dateiart[n] == 1; }

}  // namespace

extern "C" {
int ginit = 0;
STRING* d_h = nullptr;
}

namespace zfile {

FirstUseTable<DynFile, 251> dyn_file;
int dyn_key_fl = -1;


namespace {

/* Whether bit b of file n's field access bitmap is set (no bitmap: all). */
bool field_visible(int n, int b) {
  if (n < 1 || n > 250 || !feldrechte[n]) return true;
  if (b / 8 >= feldrechte_lg[n]) return true;
  return ((feldrechte[n][b / 8] >> (b % 8)) & 1) != 0;
}

/* Sets up one variable of n characters filled with fill. */
void setup_var(STRING& v, int n, char fill, bool allocate) {
  if (allocate || !v) {
    v = __minit(n, fill == ' ' ? 1 : 0);
    return;
  }
  if (v->max < n || !v->p) {
    v->p = static_cast<char*>(zolm::xrealloc(v->p, static_cast<size_t>(n) + 1));
    v->max = n;
  }
  std::memset(v->p, fill, static_cast<size_t>(n));
  v->p[n] = 0;
  v->len = n;
}

void set_var(STRING v, const char* text, int n) {
  if (v) zolm::assign_text(v, text, n);
}

/* A hidden field reads as blanks of the field's length. */
void blank_var(STRING v, int n) {
  if (!v || n <= 0) return;
  std::string blanks(static_cast<size_t>(n), ' ');
  zolm::assign_text(v, blanks.data(), n);
}

/* The text of a variable as l bytes: cut, or padded with blanks. */
void var_bytes(STRING v, char* out, int l) {
  int have = v && v->p ? v->len : 0;
  if (have > l) have = l;
  if (have > 0) std::memcpy(out, v->p, static_cast<size_t>(have));
  if (have < l) std::memset(out + have, ' ', static_cast<size_t>(l - have));
}

int packed_size(int l) { return l > 0 ? l : (-l) / 2 + 1; }

/* Copies a field of l bytes from a record into a variable's own buffer
** (the two never overlap): fields up to 64 bytes in a few moves of 8 or 16
** bytes that may overlap each other, longer ones by memcpy. */
inline void copy_field(char* to, const char* from, int l) {
  auto move8 = [&](int at) {
    uint64_t w;
    std::memcpy(&w, from + at, 8);
    std::memcpy(to + at, &w, 8);
  };
  auto move16 = [&](int at) {
    char w[16];
    std::memcpy(w, from + at, 16);
    std::memcpy(to + at, w, 16);
  };
  if (l >= 8 && l <= 16) {
    move8(0);
    move8(l - 8);
  } else if (l > 16 && l <= 32) {
    move16(0);
    move16(l - 16);
  } else if (l > 32 && l <= 64) {
    move16(0);
    move16(16);
    move16(l - 32);
    move16(l - 16);
  } else {
    std::memcpy(to, from, static_cast<size_t>(l));
  }
}

bool starts_with(const std::string& s, const char* p) { return s.compare(0, std::strlen(p), p) == 0; }

std::string logical_name(int n) {
  if (!ifilename[n] || !ifilename[n]->p) return "";
  return std::string(ifilename[n]->p, static_cast<size_t>(ifilename[n]->len > 0 ? ifilename[n]->len : 0));
}

}  // namespace

}  // namespace zfile

using namespace zfile;

extern "C" {

int __dinit(int first, STRING* vars, ...) {
  va_list ap;
  va_start(ap, vars);
  for (int i = 1;; ++i) {
    int l = va_arg(ap, int);
    if (l == 0) break;
    setup_var(vars[first + i], l < 0 ? -l : l, l < 0 ? '0' : ' ', ginit != 1);
  }
  va_end(ap);
  return 0;
}

int __dinit_liste(int alloc, STRING* vars, int* lengths, int count) {
  for (int i = 1; i <= count; ++i) {
    int l = lengths[i - 1];
    setup_var(vars[i], l < 0 ? -l : l, l < 0 ? '0' : ' ', alloc == 1);
  }
  return 1;
}

int __finit(int n, int nfields) {
  if (ginit == 1 || n < 0 || n > 250) return 1;
  int bytes = (nfields < 0 ? 0 : nfields) / 8 + 1;
  feldrechte[n] = static_cast<unsigned char*>(zolm::xmalloc(static_cast<size_t>(bytes)));
  std::memset(feldrechte[n], 255, static_cast<size_t>(bytes));
  feldrechte_lg[n] = bytes;
  return 1;
}

int __mov(int respect, int n, int reclen, int dir, int first, int offset, STRING* vars, char* record, int count,
          ...) {
  /* Every READ and WRITE moves its record: the lengths of a usual record
  ** stay on the stack, a longer list goes to the heap. */
  int few[64];
  std::vector<int> many;
  int* lens = few;
  if (count > 64) {
    many.resize(static_cast<size_t>(count));
    lens = many.data();
  }
  va_list ap;
  va_start(ap, count);
  for (int i = 0; i < count; ++i) lens[i] = va_arg(ap, int);
  va_end(ap);
  int off = offset;
  if (dir == 1) {
    /* Every READ and every step of a scan comes here: a field that is
    ** alphanumeric and visible, whose variable is a string of its own (no
    ** FIELD view) with room for it, is copied straight into the variable. */
    const unsigned char* rights = n >= 1 && n <= 250 ? feldrechte[n] : nullptr;
    const int rights_len = rights ? feldrechte_lg[n] : 0;
    const bool plain = zolm::field_view_count == 0;
    for (int i = 1; i <= count; ++i) {
      const int l = lens[i - 1];
      STRING v = vars[first + i];
      const int b = first + i - 1;
      const bool visible = respect == 0 || !rights || b / 8 >= rights_len || ((rights[b / 8] >> (b % 8)) & 1);
      if (plain && l > 0 && visible && v && v->p && v->max >= l) {
        copy_field(v->p, record + off, l);
        v->p[l] = 0;
        v->len = l;
        off += l;
        continue;
      }
      if (visible) {
        if (l > 0) set_var(v, record + off, l);
        else set_var(v, __num_unpack(record + off, -l), -l);
      } else {
        blank_var(v, l > 0 ? l : -l);
      }
      off += packed_size(l);
    }
    return 0;
  }
  bool hidden = false;
  for (int i = 1; i <= count; ++i) hidden = hidden || !field_visible(n, first + i - 1);
  if (respect == 1 && hidden && reclen > offset)
    std::memset(record + offset, ' ', static_cast<size_t>(reclen - offset));
  for (int i = 1; i <= count; ++i) {
    int l = lens[i - 1];
    STRING v = vars[first + i];
    if (field_visible(n, first + i - 1) || respect == 0) {
      if (l > 0) {
        var_bytes(v, record + off, l);
      } else {
        std::string digits(static_cast<size_t>(-l), '0');
        if (v && v->p) std::memcpy(digits.data(), v->p, static_cast<size_t>(v->len < -l ? v->len : -l));
        std::memcpy(record + off, __num_pack(digits.c_str(), -l), static_cast<size_t>(packed_size(l)));
      }
    }
    off += packed_size(l);
  }
  record[off] = 0;
  return 0;
}

int __movdb(int respect, int n, int reclen, int dir, int first, int offset, STRING* vars, char* record, int file,
            int count, ...) {
  std::vector<int> lens(static_cast<size_t>(count > 0 ? count : 0)), decs(lens.size());
  va_list ap;
  va_start(ap, count);
  for (size_t i = 0; i < lens.size(); ++i) {
    lens[i] = va_arg(ap, int);
    decs[i] = va_arg(ap, int);
  }
  va_end(ap);
  int off = 1 + offset;
  if (dir == 1) {
    for (int i = 1; i <= count; ++i) {
      int w = lens[static_cast<size_t>(i - 1)], dec = decs[static_cast<size_t>(i - 1)];
      STRING v = vars[first + i];
      if (field_visible(n, first + i - 1) || respect == 0) {
        std::string t = zolm::record_field_in(record + off, w, dec);
        set_var(v, t.data(), static_cast<int>(t.size()));
      } else {
        blank_var(v, dec > 0 ? w - 1 : w);
      }
      off += w;
    }
    return 0;
  }
  __db(file);
  if (first == 0) record[0] = ' ';
  bool hidden = false;
  for (int i = 1; i <= count; ++i) hidden = hidden || !field_visible(n, first + i - 1);
  if (respect == 1 && hidden && reclen > off) std::memset(record + off, ' ', static_cast<size_t>(reclen - off));
  for (int i = 1; i <= count; ++i) {
    int w = lens[static_cast<size_t>(i - 1)], dec = decs[static_cast<size_t>(i - 1)];
    STRING v = vars[first + i];
    if (field_visible(n, first + i - 1) || respect == 0) {
      char type = dec < 0 ? dbtyp[first + i - 1] : 'N';
      zolm::record_field_out(v ? v->p : "", v ? v->len : 0, record + off, w, dec, type == 'D');
    }
    off += w;
  }
  record[off] = 0;
  return 0;
}

int __mov_liste(int respect, int n, int reclen, int dir, STRING* vars, char* record, int* lengths, int count) {
  int off = 0;
  if (dir == 1) {
    for (int i = 1; i <= count; ++i) {
      int l = std::abs(lengths[i - 1]);
      if (field_visible(n, i - 1) || respect == 0) set_var(vars[i], record + off, l);
      else blank_var(vars[i], l);
      off += l;
    }
    return 0;
  }
  bool hidden = false;
  for (int i = 1; i <= count; ++i) hidden = hidden || !field_visible(n, i - 1);
  if (respect == 1 && hidden && reclen > 0) std::memset(record, ' ', static_cast<size_t>(reclen));
  for (int i = 1; i <= count; ++i) {
    int l = std::abs(lengths[i - 1]);
    if (field_visible(n, i - 1) || respect == 0) var_bytes(vars[i], record + off, l);
    off += l;
  }
  record[off] = 0;
  return 0;
}

char* __pack(const char* text, int n) { return __num_pack(text, n); }

char* __dbdate(char* text) { return __null_blank(text); }

/* ---------------------------------------------------------------- files described at run time */

int __dynopen(int n) {
  if (n < 1 || n > 250) {
    ok1 = kNotAvailable;
    ok2 = kBadFileNumber;
    return -1;
  }
  DynFile& f = dyn_file[n];
  int kind = 0;
  if (datei_typ[n] == 'D') {
    __dyndb(n);
    kind = 1;
  }
  std::string st = f.structure, fl = f.keyflags;
  __iopen(1, n, kind, f.nkeys, 1024, st.data(), fl.data(), 1);
  return ok1 == 0 ? 1 : -1;
}

int __dynlwdaten(int dir, int respect, int n, char* record) {
  if (n < 1 || n > 250) return -1;
  DynFile& f = dyn_file[n];
  if (!f.vars) return 0;
  if (datei_typ[n] == 'D') {
    __satz_felder(respect, n, datensatz_laenge[n], dir == 1 ? 1 : 0, f.vars, record, f.dblengths.c_str(),
                  f.dbdecimals.c_str());
  } else {
    __mov_liste(respect, n, datensatz_laenge[n], dir, f.vars, record, f.lengths.data(), f.nfields);
  }
  return 0;
}

int __dynkey(int n, int k, char* buffer) {
  if (n < 1 || n > 250 || dyn_key_fl == -1) return -1;
  DynFile& f = dyn_file[n];
  if (!f.vars || k < 0 || k >= static_cast<int>(f.keysegs.size())) return -1;
  const std::string& seg = f.keysegs[static_cast<size_t>(k)];
  buffer[0] = 0;
  for (size_t j = 0; j + 3 <= seg.size() && j < 27; j += 3) {
    int fnr = std::atoi(seg.substr(j, 3).c_str());
    if (fnr < 1 || fnr > f.nfields) continue;
    STRING v = f.vars[fnr];
    if (!v || !v->p) continue;
    bool date = datei_typ[n] == 'D' && static_cast<size_t>(fnr) <= f.fielddesc.size() &&
                starts_with(f.fielddesc[static_cast<size_t>(fnr - 1)], "D");
    /* the key buffers of a program hold 2069 bytes */
    const char* part = date ? __null_blank(v->p) : v->p;
    size_t have = std::strlen(buffer), room = have < 2068 ? 2068 - have : 0;
    size_t add = std::min(std::strlen(part), room);
    std::memcpy(buffer + have, part, add);
    buffer[have + add] = 0;
  }
  std::string name = logical_name(n);
  if (!starts_with(name, "ZOLMDLI") && !starts_with(name, "ZOLMMLI") && !starts_with(name, "ZOLMPRG")) {
    char flag = static_cast<size_t>(k) < f.keyflags.size() ? f.keyflags[static_cast<size_t>(k)] : 'N';
    __konv(buffer, flag == 'J' ? 0 : 1, n);
  }
  return 0;
}

int __dyngdinit(int n) {
  if (n < 1 || n > 250) return -1;
  DynFile& f = dyn_file[n];
  if (f.vars) __dinit_liste(0, f.vars, f.lengths.data(), f.nfields);
  return 1;
}

int __dyndb(int n) {
  if (n < 1 || n > 250) return 0;
  DynFile& f = dyn_file[n];
  if (f.dbfields.empty()) return 0;
  int count = 0;
  for (char c : f.dbfields) count += c == ';';
  /* the program's field table has zo_dblen entries; fields beyond it are
  ** not taken */
  if (count > zo_dblen) count = zo_dblen;
  dbanz = count - 1;
  size_t pos = 0;
  for (int j = 0; j < count; ++j) {
    size_t end = f.dbfields.find(';', pos);
    std::string entry = f.dbfields.substr(pos, end - pos);
    pos = end + 1;
    std::vector<std::string> parts;
    size_t p = 0;
    for (;;) {
      size_t c = entry.find(',', p);
      parts.push_back(entry.substr(p, c == std::string::npos ? std::string::npos : c - p));
      if (c == std::string::npos) break;
      p = c + 1;
    }
    if (dbname[j] && !parts.empty()) {
      std::strncpy(dbname[j], parts[0].c_str(), 20);
      dbname[j][20] = 0;
    }
    dblaenge[j] = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
    dbnks[j] = parts.size() > 2 ? std::atoi(parts[2].c_str()) : 0;
    dbtyp[j] = parts.size() > 3 && !parts[3].empty() ? parts[3][0] : 'C';
  }
  d_h = f.vars;
  return 1;
}

}  // extern "C"

extern "C" {

/* ---------------------------------------------------------------- records without generated code */

int __satz_felder(int rights, int file, int reclen, int mode, STRING fields[], char* record, const char* lengths,
                  const char* decimals) {
  std::vector<int> lens = comma_list(lengths);
  std::vector<int> decs = comma_list(decimals);
  const unsigned char* bits = file >= 0 && file <= 250 ? feldrechte[file] : nullptr;
  auto movable = [&](size_t j) {
    if (!rights || !bits) return true;
    return ((bits[j / 8] >> (j % 8)) & 1) != 0;
  };
  if (mode == 1) {
    size_t pos = 1;
    for (size_t j = 0; j < lens.size(); ++j) {
      int width = std::abs(lens[j]);
      int dec = j < decs.size() ? decs[j] : -1;
      STRING v = fields[j + 1];
      if (!movable(j)) {
        std::string blanks(static_cast<size_t>(dec > 0 ? width - 1 : width), ' ');
        zolm::assign_text(v, blanks.data(), static_cast<int>(blanks.size()));
        pos += static_cast<size_t>(width);
        continue;
      }
      std::string text = zolm::record_field_in(record + pos, width, dec);
      zolm::assign_text(v, text.data(), static_cast<int>(text.size()));
      pos += static_cast<size_t>(width);
    }
    return 0;
  }
  __db(file);
  akt_dateinr = file;
  record[0] = ' ';
  bool hidden = false;
  for (size_t j = 0; j < lens.size(); ++j) hidden = hidden || !movable(j);
  if (rights == 1 && hidden && reclen > 1) std::memset(record + 1, 'x', static_cast<size_t>(reclen - 1));
  size_t pos = 1;
  for (size_t j = 0; j < lens.size(); ++j) {
    int width = std::abs(lens[j]);
    int dec = j < decs.size() ? decs[j] : -1;
    if (!movable(j)) {
      pos += static_cast<size_t>(width);
      continue;
    }
    STRING v = fields[j + 1];
    const bool date = dec < 0 && dbtyp[j] == 'D';
    zolm::record_field_out(v->p, v->len, record + pos, width, dec, date);
    pos += static_cast<size_t>(width);
  }
  record[pos] = 0;
  return 0;
}

/* ---------------------------------------------------------------- RECORD$, RECORD, OPENMODE */

STRING __recrd(int n) {
  if (n == 0) return zolm::make_temporary("", 0);
  __wdaten(1, n);
  if (!daten) return zolm::make_temporary("", 0);
  const char* text = daten;
  if (is_dbase(n) && *text) ++text;
  return zolm::make_temporary(text, static_cast<int>(std::strlen(text)));
}

int __wrec(int n, const char* s, int hfrei) {
  if (n != 0) {
    __wdaten(0, n);
    if (daten) {
      int skip = is_dbase(n) ? 1 : 0;
      int length = static_cast<int>(std::strlen(daten + (daten[0] ? skip : 0)));
      daten[0] = ' ';
      int given = s ? static_cast<int>(std::strlen(s)) : 0;
      int take = given < length ? given : length;
      std::memcpy(daten + skip, s, static_cast<size_t>(take));
      std::memset(daten + skip + take, ' ', static_cast<size_t>(length - take));
      daten[skip + length] = 0;
      __ldaten(1, n, daten);
    }
  }
  hilf_frei = hfrei;
  return 1;
}

int __opmode(int n, int mode) {
  if (mode < 0 || mode > 2) mode = 1;
  ok1 = 0;
  if (each_file(n, [mode](int i) { openmode[i] = mode; })) return 1;
  ok1 = -1;
  return 0;
}

}  // extern "C"
