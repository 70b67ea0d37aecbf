/*
** String built-ins of the macro language.
**
** Functions return a ring temporary (zstring.h); statements change the
** variable passed. A count or position that makes no sense is reported as
** a run-time error message, a fixed text of the message table followed by
** the offending number, and the function yields the empty string pnull, so
** the statement goes on.
**
** Strings may hold zero bytes: routines that copy work by len, routines on
** zero-terminated texts stop at the first zero byte, as each says.
**
** Comparison codes 1..6 compare unsigned bytes; 11..16 compare by the
** German collation, in which each umlaut and sharp s sorts directly after
** its base letter (A < Ä < B, s < ß < t).
*/
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "values/memory.h"
#include "values/program.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

constexpr int kOmitted = -9999; /* MID$ without a length */

void error_with_number(const char* text, long n) {
  std::string t = text;
  t += std::to_string(n);
  __mess_fehler(t.c_str());
}

STRING temp(const char* text, long n) { return zolm::make_temporary(text, static_cast<int>(n)); }
STRING temp(const std::string& s) { return temp(s.data(), static_cast<long>(s.size())); }

/* ---------------------------------------------------------------- case and collation */

unsigned char upper_oem(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 132: return 142; /* ä */
    case 148: return 153; /* ö */
    case 129: return 154; /* ü */
    default: return c;
  }
}

unsigned char lower_oem(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  switch (c) {
    case 142: return 132; /* Ä */
    case 153: return 148; /* Ö */
    case 154: return 129; /* Ü */
    default: return c;
  }
}

/* Collation weight: twice the code, the German letters one above their base
** letter, 254 and 255 together above everything. */
int weight(unsigned char c) {
  switch (c) {
    case 142: return 'A' * 2 + 1;
    case 153: return 'O' * 2 + 1;
    case 154: return 'U' * 2 + 1;
    case 132: return 'a' * 2 + 1;
    case 148: return 'o' * 2 + 1;
    case 129: return 'u' * 2 + 1;
    case 225: return 's' * 2 + 1;
    case 254:
    case 255: return 1000;
    default: return c * 2;
  }
}

int collate(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  for (;; ++x, ++y) {
    if (*x == 0 && *y == 0) return 0;
    int d = weight(*x) - weight(*y);
    if (*x == 0) d = -1;
    else if (*y == 0) d = 1;
    if (d != 0) return d < 0 ? -1 : 1;
  }
}

/* ---------------------------------------------------------------- search */

/* First occurrence of t (tn bytes) in s (sn bytes) at or after start. */
long find_bytes(const char* s, long sn, long start, const char* t, long tn) {
  if (tn <= 0 || start < 0 || start + 1 > sn) return -1;
  for (long i = start; i + tn <= sn; ++i) {
    const void* hit = std::memchr(s + i, t[0], static_cast<size_t>(sn - i));
    if (!hit) return -1;
    i = static_cast<const char*>(hit) - s;
    if (i + tn > sn) return -1;
    if (std::memcmp(s + i, t, static_cast<size_t>(tn)) == 0) return i;
  }
  return -1;
}

/* Walks over n - 1 separators from the start of s. Returns the position
** after the last separator passed and the number of parts reached. */
long skip_parts(const char* s, long sn, const char* sep, long sepn, long n, long* reached) {
  long pos = 0;
  long part = 1;
  while (part < n) {
    long hit = find_bytes(s, sn, pos, sep, sepn);
    if (hit < 0) break;
    pos = hit + sepn;
    ++part;
  }
  *reached = part;
  return pos;
}

std::string substr_part(const char* s, long sn, const char* sep, long sepn, long n) {
  long reached = 0;
  long pos = skip_parts(s, sn, sep, sepn, n, &reached);
  if (n > 1 && reached < n) return {};
  long end = find_bytes(s, sn, pos, sep, sepn);
  if (end < 0) end = sn;
  return std::string(s + pos, static_cast<size_t>(end - pos));
}

/* ---------------------------------------------------------------- file listing */

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

void list_directory(const std::string& dir, const std::string& pattern, char sep, int type, int kind,
                    int sub, std::string& out) {
  std::string joiner = !dir.empty() && dir.back() != '\\' && dir.back() != '/' ? "\\" : "";
  for (const win::DirEntry& e : win::find_files(dir, pattern)) {
    bool is_dir = e.is_dir || (e.is_link && win::is_directory(dir + joiner + e.name));
    if (type == 1 || type == 2) {
      if (e.name.empty() || e.name[0] == '.') continue;
      if ((type == 1) == is_dir) continue;
    }
    zolm::append_file_info(out, dir + joiner + e.name, e.size, e.mtime, sep, kind);
  }
  if (!sub) return;
  /* Subdirectories are searched recursively; symbolic links are never
  ** followed, so a link to a parent folder cannot make the walk endless. */
  for (const win::DirEntry& e : win::find_files(dir, "*.*")) {
    if (!e.is_dir || e.is_link || e.name.empty() || e.name[0] == '.') continue;
    list_directory(dir + joiner + e.name, pattern, sep, type, kind, sub, out);
  }
}

/* ---------------------------------------------------------------- code pages */

int convert(const char* src, char* dst, bool to_ansi) {
  if (!src) return 0;
  size_t n = std::strlen(src);
  if (zolm::program_ansi()) {
    if (dst != src) std::memmove(dst, src, n + 1);
    return 0;
  }
  std::string marks;
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(src[i]) == 128) marks.push_back(static_cast<char>(1));
    else marks.push_back(0);
  }
  if (to_ansi) win::OemToCharA(src, dst);
  else win::CharToOemA(src, dst);
  for (size_t i = 0; i < n; ++i) {
    if (marks[i]) dst[i] = static_cast<char>(128);
  }
  return 1;
}

/* MSTRIP x, a, n and MSTRIP$(x, a, n): x without n characters from
** position a (1-based); positions past the end take nothing, a count past
** the end takes the rest. A negative count or a position below 1 is
** reported and answered with false (x stays). */
bool middle_removed(STRING x, long a, long n, std::string& out) {
  if (n < 0 || a < 1) {
    error_with_number(meldtab[55], n < 0 ? n : a);
    return false;
  }
  out.assign(x->p, static_cast<size_t>(x->len));
  if (a > x->len || n == 0) return true;
  const long from = a - 1;
  out.erase(static_cast<size_t>(from), static_cast<size_t>(std::min(n, static_cast<long>(x->len) - from)));
  return true;
}

/* The 32-bit two's complement of n in the printf format given. */
std::string radix_text(long n, const char* format) {
  char b[24];
  std::snprintf(b, sizeof b, format, static_cast<unsigned long>(static_cast<uint32_t>(n)));
  return b;
}

}  // namespace

void zolm::append_file_info(std::string& out, const std::string& name, long long size, time_t mtime, char sep,
                            int kind) {
  out += name + sep;
  if (kind != 1) out += std::to_string(size) + sep;
  if (kind != 1 && kind != 2) {
    std::tm t = win::local_time(mtime);
    out += two(t.tm_mday) + "." + two(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900) + sep;
    out += two(t.tm_hour) + ":" + two(t.tm_min) + ":" + two(t.tm_sec) + sep;
  }
}

extern "C" {

/* ---------------------------------------------------------------- parts of strings */

STRING __left(STRING s, long n) {
  if (n < 0) {
    error_with_number(meldtab[50], n);
    return pnull;
  }
  return temp(s->p, std::min<long>(n, s->len));
}

STRING __right(STRING s, long n) {
  if (n < 0) {
    error_with_number(meldtab[50], n);
    return pnull;
  }
  long take = std::min<long>(n, s->len);
  return temp(s->p + s->len - take, take);
}

STRING __mid(STRING s, long pos, long n) {
  bool omitted = n == kOmitted;
  if (pos < 1 || (!omitted && n < 0)) {
    error_with_number(meldtab[51], pos < 1 || pos > 65534 ? pos : n);
    return pnull;
  }
  if (pos > s->len || n == 0) return temp("", 0);
  long rest = s->len - pos + 1;
  long take = omitted ? rest : std::min(n, rest);
  return temp(s->p + pos - 1, take);
}

int __midz(STRING s, long pos, long n, STRING x) {
  if (n == kOmitted) n = x->len;
  if (n == 0) return 1;
  if (n < 0 || pos < 1 || pos > s->len) {
    __mess_fehler(meldtab[52]);
    return 0;
  }
  long take = std::min({n, static_cast<long>(x->len), static_cast<long>(s->len) - pos + 1});
  std::memmove(s->p + pos - 1, x->p, static_cast<size_t>(take));
  __tmp_release();
  return 1;
}

int __inst(unsigned start, STRING s, STRING t) {
  if (start == 0) start = 1;
  if (t->len == 0 || start > static_cast<unsigned>(s->len)) return 0;
  long hit = find_bytes(s->p, s->len, static_cast<long>(start) - 1, t->p, t->len);
  return hit < 0 ? 0 : static_cast<int>(hit + 1);
}

int __instcount(STRING s, STRING t) {
  if (t->len == 0) return 0;
  int count = 0;
  for (long pos = 0;;) {
    long hit = find_bytes(s->p, s->len, pos, t->p, t->len);
    if (hit < 0) return count;
    ++count;
    pos = hit + t->len;
  }
}

STRING __substr(STRING s, STRING sep, long n) { return temp(substr_part(s->p, s->len, sep->p, sep->len, n)); }

STRING __replstr(STRING s, STRING sep, long n, STRING t) {
  long reached = 0;
  long pos = skip_parts(s->p, s->len, sep->p, sep->len, n, &reached);
  long missing = 0;
  if (n > 1 && reached < n) {
    missing = n - reached;
    pos = s->len;
  }
  long end = missing ? -1 : find_bytes(s->p, s->len, pos, sep->p, sep->len);
  std::string out(s->p, static_cast<size_t>(pos));
  for (long i = 0; i < missing; ++i) out.append(sep->p, static_cast<size_t>(sep->len));
  out.append(t->p, static_cast<size_t>(t->len));
  if (end >= 0) out.append(s->p + end, static_cast<size_t>(s->len - end));
  return temp(out);
}

STRING __noblan(int n, STRING s) {
  if (n == 0) {
    long i = 0;
    while (i < s->len && s->p[i] == ' ') ++i;
    return temp(s->p + i, s->len - i);
  }
  long e = s->len;
  while (e > 0 && s->p[e - 1] == ' ') --e;
  return temp(s->p, e);
}

int __noblnk(int n, STRING x) {
  long from = 0, end = x->len;
  if (n == 0) {
    while (from < end && x->p[from] == ' ') ++from;
  } else {
    while (end > 0 && x->p[end - 1] == ' ') --end;
  }
  zolm::assign_text(x, x->p + from, static_cast<int>(end - from));
  return 1;
}

STRING __stri(long n, const char* c) {
  if (n < 0) {
    error_with_number(meldtab[54], n);
    return pnull;
  }
  STRING t = zolm::reserve_temporary(static_cast<int>(n));
  if (!t) return pnull;
  std::memset(t->p, c && c[0] ? c[0] : 0, static_cast<size_t>(n));
  return zolm::finish_temporary(static_cast<int>(n));
}

STRING __chr(int n) {
  char c = static_cast<char>(n);
  if (n < 0 || n > 255) {
    __mess_fehler(OEM("Zahl < 0 oder > 255 in CHR$"));
    c = 0;
  }
  return temp(&c, 1);
}

int __asc(STRING s) { return s->len > 0 ? static_cast<unsigned char>(s->p[0]) : 0; }

int __ispac(STRING s) {
  for (int i = 0; i < s->len; ++i) {
    if (s->p[i] != ' ') return 0;
  }
  return 1;
}

STRING __upper(STRING s) {
  STRING t = zolm::reserve_temporary(s->len);
  if (!t) return pnull;
  for (int i = 0; i < s->len; ++i) t->p[i] = static_cast<char>(upper_oem(static_cast<unsigned char>(s->p[i])));
  return zolm::finish_temporary(s->len);
}

STRING __lower(STRING s) {
  STRING t = zolm::reserve_temporary(s->len);
  if (!t) return pnull;
  for (int i = 0; i < s->len; ++i) t->p[i] = static_cast<char>(lower_oem(static_cast<unsigned char>(s->p[i])));
  return zolm::finish_temporary(s->len);
}

STRING __lstrip(STRING s, long n) {
  if (n < 0) {
    error_with_number(meldtab[55], n);
    return pnull;
  }
  if (n >= s->len) return temp("", 0);
  return temp(s->p + n, s->len - n);
}

STRING __rstrip(STRING s, long n) {
  if (n < 0) {
    error_with_number(meldtab[55], n);
    return pnull;
  }
  if (n >= s->len) return temp("", 0);
  return temp(s->p, s->len - n);
}

int __strip(int flag, STRING x, long n) {
  if (n < 0) {
    error_with_number(meldtab[55], n);
    return 1;
  }
  long take = n >= x->len ? 0 : x->len - n;
  zolm::assign_text(x, flag == 0 ? x->p + (x->len - take) : x->p, static_cast<int>(take));
  return 1;
}

int __mstripa(STRING x, long a, long n) {
  std::string rest;
  if (middle_removed(x, a, n, rest) && rest.size() != static_cast<size_t>(x->len))
    zolm::assign_text(x, rest.data(), static_cast<int>(rest.size()));
  return 1;
}

STRING __mstrip(STRING s, long a, long n) {
  std::string rest;
  return middle_removed(s, a, n, rest) ? temp(rest) : pnull;
}

/* REPLACE$(s, old, new, n): s with the occurrences of old replaced by new,
** from the left; n > 0 replaces the first n of them, n <= 0 all. An empty
** old text finds nothing: s comes back unchanged. */
STRING __replace(STRING s, STRING old, STRING by, long n) {
  std::string out;
  long done = 0;
  long i = 0;
  while (i < s->len) {
    const long at = old->len > 0 && (n <= 0 || done < n) ? find_bytes(s->p, s->len, i, old->p, old->len) : -1;
    if (at < 0) break;
    out.append(s->p + i, static_cast<size_t>(at - i));
    out.append(by->p, static_cast<size_t>(by->len));
    i = at + old->len;
    ++done;
  }
  out.append(s->p + i, static_cast<size_t>(s->len - i));
  return temp(out);
}

/* HEX$ and OCT$: the digits of the number's 32-bit two's complement, so
** that -1 is FFFFFFFF (hexadecimal in capitals). */
STRING __hex(long n) { return temp(radix_text(n, "%lX")); }
STRING __oct(long n) { return temp(radix_text(n, "%lo")); }

/* ---------------------------------------------------------------- environment and files */

STRING __zogetenv(STRING name) {
  ok1 = -1;
  int n = name->len;
  while (n > 0 && name->p[n - 1] == ' ') --n;
  /* A FIELD variable keeps its field length; only the look-up is trimmed. */
  if (n != name->len && zolm::field_view_length(name) < 0) {
    name->len = n;
    name->p[n] = 0;
  }
  std::optional<std::string> v = win::get_env(std::string(name->p, static_cast<size_t>(n)));
  if (!v) return temp("", 0);
  ok1 = 0;
  return temp(*v);
}

/* The whole current directory: a path cut to a fixed buffer would name
** another folder, or none. */
STRING __getpath(void) { return temp(win::current_directory()); }

STRING __get_fileinfo(STRING dir, STRING pattern, STRING sep, int type, int kind, int sub) {
  char sc = sep->len > 0 ? sep->p[0] : ';';
  std::string out;
  list_directory(zolm::text_of(dir),
                 zolm::text_of(pattern), sc, type, kind, sub, out);
  if (!out.empty()) out.pop_back();
  return temp(out);
}

int __dremove(const char* name) { return win::remove_file(name ? name : "") == 0 ? 0 : -1; }

int __prozess(void) { return win::current_process_id(); }

/* ---------------------------------------------------------------- code pages */

int __oemansi(const char* src, char* dst) { return convert(src, dst, true); }

int __ansioem(const char* src, char* dst) { return convert(src, dst, false); }

/* GR_OEM_TO_ANSI$ and GR_ANSI_TO_OEM$: a converted temporary whatever the
** program's ANSI switch says; byte 128 is kept as it is. */
static STRING converted_temporary(STRING s, bool to_ansi) {
  STRING t = zolm::reserve_temporary(s->len);
  if (!t) return pnull;
  if (to_ansi) win::OemToCharBuffA(s->p, t->p, static_cast<size_t>(s->len));
  else win::CharToOemBuffA(s->p, t->p, static_cast<size_t>(s->len));
  for (int i = 0; i < s->len; ++i) {
    if (static_cast<unsigned char>(s->p[i]) == 128) t->p[i] = static_cast<char>(128);
  }
  return zolm::finish_temporary(s->len);
}

STRING __gr_oem_to_ansi(STRING s) { return converted_temporary(s, true); }
STRING __gr_ansi_to_oem(STRING s) { return converted_temporary(s, false); }

/* ---------------------------------------------------------------- comparison */

int __vgl(STRING s, int op, const char* b) {
  if (!b) b = "";
  int c;
  if (op < 10) {
    c = std::strcmp(s->p, b); /* strcmp compares as unsigned char */
  } else {
    op -= 10;
    c = collate(s->p, b);
  }
  __tmp_release();
  switch (op) {
    case 1: return c == 0;
    case 2: return c < 0;
    case 3: return c > 0;
    case 4: return c != 0;
    case 5: return c >= 0;
    case 6: return c <= 0;
    default: return 0;
  }
}

/* ---------------------------------------------------------------- zero-terminated texts */

char* __find(STRING s, int start, STRING t) {
  long hit = find_bytes(s->p, s->len, start, t->p, t->len);
  return hit < 0 ? nullptr : s->p + hit;
}

char* __find_c(const char* a, int start, const char* t) {
  long hit = find_bytes(a, static_cast<long>(std::strlen(a)), start, t, static_cast<long>(std::strlen(t)));
  return hit < 0 ? nullptr : const_cast<char*>(a) + hit;
}

char* __substr_c(const char* a, const char* sep, int n) {
  std::string part = substr_part(a, static_cast<long>(std::strlen(a)), sep, static_cast<long>(std::strlen(sep)), n);
  char* out = static_cast<char*>(zolm::xmalloc(part.size() + 1));
  std::memcpy(out, part.c_str(), part.size() + 1);
  return out;
}

int __instc(int start, const char* a, const char* b) {
  long n = static_cast<long>(std::strlen(a));
  if (start < 1) start = 1;
  if (start > n) return 0;
  long hit = find_bytes(a, n, start - 1, b, static_cast<long>(std::strlen(b)));
  return hit < 0 ? 0 : static_cast<int>(hit + 1);
}

int __memvgl(const char* a, const char* b, int n) {
  if (n <= 0) return 0;
  int c = std::memcmp(a, b, static_cast<size_t>(n));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int __cstrip(char* a) {
  size_t n = std::strlen(a);
  while (n > 0 && a[n - 1] == ' ') a[--n] = 0;
  return 1;
}

int __klein(char* a) {
  for (; *a; ++a) *a = static_cast<char>(lower_oem(static_cast<unsigned char>(*a)));
  return 1;
}

int __gross(char* a) {
  for (; *a; ++a) *a = static_cast<char>(upper_oem(static_cast<unsigned char>(*a)));
  return 1;
}

int __klein_z(int c) { return lower_oem(static_cast<unsigned char>(c)); }

/* ---------------------------------------------------------------- pictures */

int __picture_typ(int* kind, STRING picture, STRING dp) {
  char decimal = dp && dp->len > 0 ? dp->p[0] : '.';
  bool seen_hash = false;
  int decimals = 0;
  for (int i = 0; i < picture->len; ++i) {
    char c = picture->p[i];
    int want = c == '&' ? 1 : (c == '#' || c == '$') ? 2 : c == '^' ? 3 : 0;
    if (want != 0) {
      if (*kind != 0 && *kind != want) return -1;
      *kind = want;
    }
    if (want == 3) {
      std::string p(picture->p, static_cast<size_t>(picture->len));
      return p == "^^.^^.^^^^" || p == "^^.^^.^^" ? 1 : -1;
    }
    if (*kind == 2) {
      if (c == '#') seen_hash = true;
      if (c == '$' && seen_hash) return -1;
    }
    if (c == decimal) ++decimals;
  }
  if (*kind == 0) return -1;
  if (*kind == 2 && decimals > 1) return -1;
  return 1;
}

int __feld_format(int kind, STRING field, double x, int dec, const char* dp) {
  int saved = hilf_frei;
  struct string dps = {0, 0, const_cast<char*>("")};
  if (dp) {
    dps.p = const_cast<char*>(dp);
    dps.len = dps.max = static_cast<int>(std::strlen(dp));
  }
  if (kind == 2) {
    STRING wide = __strnum(x, 17, dec, &dps, pnull, 0, 1);
    int lead = 0;
    while (lead < wide->len && wide->p[lead] == ' ') ++lead;
    int n = wide->len - lead;
    if (field->len < n) zolm::assign_text(field, wide->p + lead, n);
    else {
      STRING fit = __strnum(x, field->len, dec, &dps, pnull, 0, 1);
      zolm::assign_text(field, fit->p, fit->len);
    }
  } else if (kind == 3) {
    STRING t = __str(0, x);
    zolm::assign_text(field, t->p, t->len);
  }
  hilf_frei = saved;
  return 1;
}

}  // extern "C"
