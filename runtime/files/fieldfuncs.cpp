/*
** Built-in functions on files named at run time and on their fields.
**
** USERS and RECNUMBER of a file that the program names by an expression
** call the file's entry of the operation table, as the named form does;
** a number outside 1..250 goes to the file layer's own routine, which
** reports the bad file number.
**
** The field functions name a file and a field by text. The file is found
** as the record statements find a file named at run time (__indfil); its
** fields are those of its dBASE field table (__db fills dbname, dbtyp,
** dblaenge, dbnks and points d_h at the field variables). A field's value
** is its variable, the record as last read or as the program set it: an
** alphanumeric field reads as its text without trailing blanks, a numeric
** field holds its digits without the decimal point, so its value is that
** number divided by 10 to the power of its decimals. Files without a field
** table, unknown fields and values that do not fit give the error answer
** (-1, 0 or the empty text) and ok1 -1, never a changed neighbour field.
**
** Memo fields: a dBASE memo field holds, in ten characters, the number of
** the first 512-byte block of its text in the file's memo file (the .dbf
** name with .dbt). Block 0 is the header; its first four bytes (little
** endian) hold the next free block. A text ends with two 0x1A bytes.
** PUTMEMO appends the text at the next free block and puts the block number
** into the field variable; the program's REWRITE stores it in the record.
** Old texts are not reused (the dBASE way; PACK is not part of this run
** time).
*/
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "values/zstring.h"
#include "files/btree.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "zolm.h"

namespace {

constexpr int kMemoBlock = 512;

std::string upper_trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  size_t from = s.find_first_not_of(' ');
  s.erase(0, from == std::string::npos ? s.size() : from);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

/* File n's field table made current; the number of its fields (0 when the
** file has none or n names no file). */
int field_table(int n) {
  if (n < 1 || n > 250 || datei_typ[n] != 'D') return 0;
  if (__db(n) != 1 || !d_h) return 0;
  return dbanz + 1;
}

/* The variable of a field of a file, both named by text; its index in the
** field table in *index. Null when either is unknown (ok1 -1). */
STRING field_var(STRING file, STRING field, int* index) {
  const int n = __indfil(file);
  const int count = field_table(n);
  const std::string want = upper_trimmed(zolm::text_of(field));
  for (int i = 0; i < count && !want.empty(); ++i) {
    if (dbname[i] && upper_trimmed(dbname[i]) == want) {
      *index = i;
      ok1 = 0;
      return d_h[i + 1];
    }
  }
  ok1 = -1;
  return nullptr;
}

bool numeric(int i) { return dbtyp[i] == 'N' || dbtyp[i] == 'F'; }

double number_of(STRING v, int i) {
  double x = std::strtod(zolm::text_of(v).c_str(), nullptr);
  if (dbnks[i] > 0) x /= std::pow(10.0, dbnks[i]);
  return x;
}

std::string display_text(STRING v, int i) {
  std::string t = zolm::text_of(v);
  if (!numeric(i)) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", dbnks[i] > 0 ? dbnks[i] : 0, number_of(v, i));
  return buf;
}

STRING result(const std::string& t) { return zolm::make_temporary(t.data(), static_cast<int>(t.size())); }

/* The digits of value for numeric field i (the variable's form), or false
** when value is no number or has more digits than the field holds. */
bool digits_of(const std::string& value, int i, std::string* out) {
  const char* p = value.c_str();
  char* end = nullptr;
  double x = std::strtod(p, &end);
  while (end && *end == ' ') ++end;
  if (end == p || (end && *end) || !std::isfinite(x)) return false;
  const int dec = dbnks[i] > 0 ? dbnks[i] : 0;
  const int width = dec > 0 ? dblaenge[i] - 1 : dblaenge[i];
  const long double scaled = std::llround(std::fabs(x) * std::pow(10.0, dec));
  std::string d = std::to_string(static_cast<long long>(scaled));
  const size_t room = static_cast<size_t>(width) - (x < 0 ? 1 : 0);
  if (width <= 0 || d.size() > room) return false;
  d.insert(0, static_cast<size_t>(width) - d.size(), '0');
  if (x < 0 && scaled != 0) d[0] = '-';
  *out = d;
  return true;
}

std::string memo_name(int n) {
  return win::native_path(zt::bt_lower_base(std::string(datei_pfad[n] ? datei_pfad[n] : "") + iopenname[n]) + ".dbt");
}

bool memo_file(int n) { return n >= 1 && n <= 250 && datei_typ[n] == 'D' && iopenname[n][0]; }

}  // namespace

extern "C" {

int __dusers(int n) { return n >= 1 && n <= 250 ? (*__xusers[n])(n) : __users(n); }

int __drecno(int n) { return n >= 1 && n <= 250 ? (*__xrecno[n])(n) : __recno(n); }

/* The database behind file n: for a file of the ODBC family the database
** its ODBC statements named, else the file's path and physical name. */
STRING __zo_get_database_name(int n) {
  if (n < 1 || n > 250 || !iopenname[n][0]) return pnull;
  const std::string& odbc = zfile::odbc_text(169, n);
  if (!odbc.empty()) return result(odbc);
  return result(std::string(datei_pfad[n] ? datei_pfad[n] : "") + iopenname[n]);
}

/* The session number of this client at the database server that holds
** file n; -1 for a local file or when no session is open. */
int gr_get_client_user(int n) {
  if (n < 1 || n > 250 || !zfile::remote(n) || datopen[n] != 1) return -1;
  return static_cast<int>(srv_session[n]);
}

double __getfln(STRING file, STRING field) {
  int i = 0;
  STRING v = field_var(file, field, &i);
  if (!v) return 0;
  return numeric(i) ? number_of(v, i) : std::strtod(zolm::text_of(v).c_str(), nullptr);
}

STRING __getfla(STRING file, STRING field) {
  int i = 0;
  STRING v = field_var(file, field, &i);
  return v ? result(display_text(v, i)) : pnull;
}

double __get_fieldvaluenum(STRING file, STRING field) {
  int i = 0;
  return field_var(file, field, &i) ? __getfln(file, field) : -1;
}

STRING __get_fieldvaluealpha(STRING file, STRING field) { return __getfla(file, field); }

/* The names (or type letters) of the fields of a file, ";" between them. */
static STRING field_list(STRING file, bool types) {
  const int count = field_table(__indfil(file));
  ok1 = count > 0 ? 0 : -1;
  std::string t;
  for (int i = 0; i < count; ++i) {
    if (i) t += ';';
    if (types) t += dbtyp[i];
    else t += upper_trimmed(dbname[i] ? dbname[i] : "");
  }
  return count > 0 ? result(t) : pnull;
}

STRING __get_fieldnames(STRING file) { return field_list(file, false); }

STRING __get_fieldtypes(STRING file) { return field_list(file, true); }

/* Sets a field variable from a text: an alphanumeric field takes it cut or
** padded to its length, a numeric one the number it reads as. 0 when set,
** -1 for an unknown file or field or a value the field cannot hold. */
int __set_fieldvalue(STRING file, STRING field, STRING value) {
  int i = 0;
  STRING v = field_var(file, field, &i);
  if (!v) return -1;
  std::string t = zolm::text_of(value);
  if (numeric(i)) {
    std::string d;
    if (!digits_of(t, i, &d)) {
      ok1 = -1;
      return -1;
    }
    t = d;
  } else {
    t.resize(static_cast<size_t>(dblaenge[i] > 0 ? dblaenge[i] : 0), ' ');
  }
  zolm::assign_text(v, t.data(), static_cast<int>(t.size()));
  return 0;
}

/* GETMEMO$: the text of the memo whose block number the field holds;
** empty for block 0 or blanks, or when the memo file cannot be read. */
STRING __getmem(const char*, int n, STRING field) {
  const long block = std::strtol(zolm::text_of(field).c_str(), nullptr, 10);
  if (!memo_file(n) || block <= 0) return pnull;
  int fd = win::sopen(memo_name(n), win::OF_READ, win::SH_DENYNO);
  if (fd < 0) {
    ok1 = -1;
    return pnull;
  }
  std::string text;
  char buf[kMemoBlock];
  int64_t off = static_cast<int64_t>(block) * kMemoBlock;
  for (;;) {
    long got = win::pread(fd, buf, sizeof buf, off);
    if (got <= 0) break;
    const char* end = static_cast<const char*>(std::memchr(buf, 0x1A, static_cast<size_t>(got)));
    text.append(buf, end ? static_cast<size_t>(end - buf) : static_cast<size_t>(got));
    if (end) break;
    off += got;
  }
  win::close(fd);
  ok1 = 0;
  return result(text);
}

/* PUTMEMO: writes the text as a new memo and puts its block number into
** the field; 0 when done, -1 when the memo file cannot be written. */
int __putmem(const char*, int n, STRING field, STRING text) {
  if (!memo_file(n)) return -1;
  int fd = win::sopen(memo_name(n), win::OF_RDWR | win::OF_CREATE, win::SH_DENYNO);
  if (fd < 0) return -1;
  unsigned char head[kMemoBlock] = {0};
  uint32_t next = 1;
  if (win::file_size(fd) >= 4 && win::pread(fd, head, 4, 0) == 4) {
    next = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
    if (next == 0) next = 1;
  }
  std::string body = zolm::text_of(text);
  body += "\x1A\x1A";
  const size_t blocks = (body.size() + kMemoBlock - 1) / kMemoBlock;
  body.resize(blocks * kMemoBlock, 0);
  const uint32_t after = next + static_cast<uint32_t>(blocks);
  for (int b = 0; b < 4; ++b) head[b] = static_cast<unsigned char>(after >> (8 * b));
  head[16] = 3; /* the dBASE III version byte of the memo header */
  bool ok = win::pwrite(fd, body.data(), body.size(), static_cast<int64_t>(next) * kMemoBlock) ==
                static_cast<long>(body.size()) &&
            win::pwrite(fd, head, kMemoBlock, 0) == kMemoBlock;
  win::close(fd);
  if (!ok) return -1;
  char num[16];
  std::snprintf(num, sizeof num, "%10u", next);
  zolm::assign_text(field, num, 10);
  return 0;
}

}  // extern "C"

extern "C" {

/* CHANGE_FILETYPE: file n opens from now on as kind "D" (dBASE) or "E"
** (own file); the file must be closed. 0 when done, -1 for a bad file
** number, an open file or an unknown kind. */
int __change_filetype(int n, STRING kind) {
  const std::string k = upper_trimmed(zolm::text_of(kind));
  if (n < 1 || n > 250 || datopen[n] == 1 || (k != "D" && k != "E")) return -1;
  datei_typ[n] = k[0];
  zfile::changed_kind[n] = k == "D" ? 2 : 1;
  return 0;
}

}  // extern "C"
