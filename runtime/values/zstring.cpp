/*
** Dynamic strings and the ring of temporaries.
**
** String variables of a program are `struct string` records that own their
** buffer. Intermediate values of string expressions are temporaries: records
** of a ring of 255 that the run time owns. A producer reserves the record at
** hilf_frei, writes its text and advances hilf_frei; generated macros save
** hilf_frei on entry and set it back after every statement, so the ring is
** reused statement by statement and steady-state evaluation allocates
** nothing (a ring record keeps the largest buffer it was ever given).
**
** Overflow: when a statement needs more than 255 temporaries at once, the
** program is ended with "Tabellenüberlauf". When the program's ON EXIT macro
** refuses that end, the statement goes on: further temporaries come from an
** overflow area past the ring, so the 255 temporaries that are still in use
** stay valid (restarting the ring at 0 would overwrite them).
*/
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "values/memory.h"
#include "values/zstring.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

struct string g_pnull = {0, 0, const_cast<char*>("")};

/* Temporaries past the ring, used only after a refused overflow end. A
** deque keeps the records where they are while it grows. */
std::deque<struct string> g_overflow;

struct string& slot(int i) {
  if (i < ZOLM_TEMPORARIES) return hilf_tab[i];
  size_t k = static_cast<size_t>(i - ZOLM_TEMPORARIES);
  while (g_overflow.size() <= k) g_overflow.push_back({0, 0, nullptr});
  return g_overflow[k];
}

/* Makes sure s can hold n characters; the old text is not kept. */
void ensure_capacity_discard(struct string& s, int n) {
  if (s.p && s.max >= n && s.max > 0) return;
  std::free(s.p);
  s.p = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 1));
  s.max = n;
}

/* The temporary at hilf_frei after __tmp_reserve: fill in text and advance. */
STRING produce(const char* text, int n) {
  if (__tmp_reserve(n) < 0) return pnull;
  struct string& t = slot(hilf_frei);
  if (n > 0) std::memcpy(t.p, text, static_cast<size_t>(n));
  t.p[n] = 0;
  t.len = n;
  ++hilf_frei;
  return &t;
}

}  // namespace

namespace zolm {

STRING make_temporary(const char* text, int n) { return produce(text, n); }

STRING reserve_temporary(int n) {
  if (__tmp_reserve(n) < 0) return nullptr;
  return &slot(hilf_frei);
}

STRING finish_temporary(int n) {
  struct string& t = slot(hilf_frei);
  t.p[n] = 0;
  t.len = n;
  ++hilf_frei;
  return &t;
}

void assign_text(STRING s, const char* text, int n) {
  if (n < 0) n = 0;
  if (field_view_count > 0 && field_view_length(s) >= 0) {
    field_view_write(s, text, n);
    return;
  }
  if (s->max < n || !s->p) {
    char* fresh = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 1));
    if (n > 0) std::memcpy(fresh, text, static_cast<size_t>(n));
    std::free(s->p);
    s->p = fresh;
    s->max = n;
  } else if (n > 0 && s->p != text) {
    std::memmove(s->p, text, static_cast<size_t>(n));
  }
  s->p[n] = 0;
  s->len = n;
}

}  // namespace zolm

extern "C" {

STRING pnull = &g_pnull;
struct string hilf_tab[ZOLM_TEMPORARIES];
int hilf_frei = 0;
int akt_frei = 0;
int fu_frei = 0;
int fu_flag = 0;

int __tmp_reserve(int n) {
  if (n < 0) n = 0;
  if (hilf_frei < 0) hilf_frei = 0;
  if (hilf_frei == ZOLM_TEMPORARIES) {
    __mess_fehler(OEM("Tabellenüberlauf"));
    __indcl(1);
    /* The end was refused: go on past the ring (see the head comment). */
  }
  struct string& t = slot(hilf_frei);
  if (t.max == 0 || n > t.max) ensure_capacity_discard(t, n);
  t.p[0] = 0;
  t.len = 0;
  return 1;
}

STRING __konst(const char* t) {
  if (!t) t = "";
  return produce(t, static_cast<int>(std::strlen(t)));
}

STRING __string(STRING s) { return produce(s->p, s->len); }

STRING __plus(STRING s1, ...) {
  va_list ap;
  long total = 0;
  va_start(ap, s1);
  for (STRING s = s1; s; s = va_arg(ap, STRING)) total += s->len;
  va_end(ap);
  if (__tmp_reserve(static_cast<int>(total)) < 0) return pnull;
  struct string& t = slot(hilf_frei);
  char* out = t.p;
  va_start(ap, s1);
  for (STRING s = s1; s; s = va_arg(ap, STRING)) {
    std::memcpy(out, s->p, static_cast<size_t>(s->len));
    out += s->len;
  }
  va_end(ap);
  *out = 0;
  t.len = static_cast<int>(total);
  ++hilf_frei;
  return &t;
}

int __zuwh(STRING dest, STRING src) {
  if (zolm::field_view_count > 0 && zolm::field_view_length(dest) >= 0) {
    if (dest->p != src->p) zolm::field_view_write(dest, src->p, src->len);
  } else if (dest->p != src->p) {
    int n = src->len;
    if (dest->max < n || !dest->p) {
      char* fresh = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 2));
      std::memcpy(fresh, src->p, static_cast<size_t>(n));
      std::free(dest->p);
      dest->p = fresh;
      dest->max = n;
    } else {
      std::memmove(dest->p, src->p, static_cast<size_t>(n));
    }
    dest->p[n] = 0;
    dest->len = n;
  }
  __tmp_release();
  return 1;
}

/* Fixed-length assignment: exactly n characters, blank-filled. A variable
** that is too small for n grows (it was made with another length). */
int __zuwa(STRING dest, int n, STRING src) {
  if (n < 0) n = 0;
  int take = src->len < n ? src->len : n;
  if (zolm::field_view_count > 0 && zolm::field_view_length(dest) >= 0) {
    zolm::field_view_write(dest, src->p, take);
    __tmp_release();
    return 1;
  }
  if (dest->max < n || !dest->p) {
    char* fresh = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 1));
    std::memcpy(fresh, src->p, static_cast<size_t>(take));
    std::free(dest->p);
    dest->p = fresh;
    dest->max = n;
  } else if (dest->p != src->p) {
    std::memmove(dest->p, src->p, static_cast<size_t>(take));
  }
  std::memset(dest->p + take, ' ', static_cast<size_t>(n - take));
  dest->p[n] = 0;
  dest->len = n;
  __tmp_release();
  return 1;
}

int __zuwc(STRING dest, const char* t) {
  if (!t) t = "";
  int n = static_cast<int>(std::strlen(t));
  if (zolm::field_view_count > 0 && zolm::field_view_length(dest) >= 0) {
    zolm::field_view_write(dest, t, n);
    return 1;
  }
  if (dest->max < n || !dest->p) {
    char* fresh = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 1));
    std::memcpy(fresh, t, static_cast<size_t>(n));
    std::free(dest->p);
    dest->p = fresh;
    dest->max = n;
  } else {
    std::memmove(dest->p, t, static_cast<size_t>(n));
  }
  dest->p[n] = 0;
  dest->len = n;
  return 1;
}

int __zuwn(STRING dest, int len, int dec, double x) {
  if (len < 0) len = 0;
  if (zolm::field_view_count > 0 && zolm::field_view_length(dest) >= 0) {
    char* digits = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(len) + 1));
    __festtext(x, digits, len, dec);
    zolm::field_view_write(dest, digits, len);
    std::free(digits);
    __tmp_release();
    return 1;
  }
  if (dest->max < len || !dest->p) {
    std::free(dest->p);
    dest->p = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(len) + 1));
    dest->max = len;
  }
  __festtext(x, dest->p, len, dec);
  dest->len = len;
  __tmp_release();
  return 1;
}

STRING __minit(int n, int alpha) {
  if (n < 0) n = 0;
  STRING s = static_cast<STRING>(zolm::xmalloc(sizeof(struct string)));
  s->p = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n) + 1));
  std::memset(s->p, alpha ? ' ' : '0', static_cast<size_t>(n));
  s->p[n] = 0;
  s->len = n;
  s->max = n;
  return s;
}

STRING __hinit(int n) {
  if (n < 1) n = 1;
  STRING s = static_cast<STRING>(zolm::xmalloc(sizeof(struct string)));
  s->p = static_cast<char*>(zolm::xmalloc(static_cast<size_t>(n)));
  s->p[0] = 0;
  s->len = 0;
  s->max = n - 1;
  return s;
}

int __tinit(STRING* a, long n) {
  for (long i = 0; i < n; ++i) a[i] = __hinit(1);
  return 1;
}

int __tmp_release(void) {
  hilf_frei = fu_flag > 0 ? fu_frei : akt_frei;
  return 1;
}

int __zomax(int a, int b) { return a > b ? a : b; }

int __zomaxcpy(int n, char* dst, const char* src) {
  size_t len = std::strlen(src);
  std::memmove(dst, src, len + 1);
  if (len < static_cast<size_t>(n)) {
    std::memset(dst + len, ' ', static_cast<size_t>(n) - len);
    dst[n] = 0;
  }
  return 1;
}

int _cat(char* dst, ...) {
  va_list ap;
  va_start(ap, dst);
  const char* first = va_arg(ap, const char*);
  char* end = dst;
  if (first) {
    if (first == dst) {
      end = dst + std::strlen(dst);
    } else {
      size_t n = std::strlen(first);
      std::memmove(dst, first, n);
      end = dst + n;
    }
    for (const char* s = va_arg(ap, const char*); s; s = va_arg(ap, const char*)) {
      size_t n = std::strlen(s);
      std::memmove(end, s, n);
      end += n;
    }
  }
  *end = 0;
  va_end(ap);
  return 1;
}

int _move(char* dst, int doff, int n, const char* src, int soff) {
  if (n > 0) std::memcpy(dst + doff, src + soff, static_cast<size_t>(n));
  return 1;
}

int _move2(char* dst, int doff, int n, const char* src, int soff) {
  if (n > 0) std::memmove(dst + doff, src + soff, static_cast<size_t>(n));
  return 1;
}

}  // extern "C"
