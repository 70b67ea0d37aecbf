/*
** A read that fails once, as a disk or a network folder may fail it:
** loaded into a program with LD_PRELOAD, this library counts the reads of
** the file whose path ends in ZOLM_LESEFEHLER_DATEI and makes the read
** numbered ZOLM_LESEFEHLER_BEI (1 is the first) fail with EIO, reading
** nothing; the reads before and after it read as usual. Test support only.
*/
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long g_zaehler = 0;

/* Whether descriptor fd reads the file of ZOLM_LESEFEHLER_DATEI. */
static int die_datei(int fd) {
  const char* name = getenv("ZOLM_LESEFEHLER_DATEI");
  if (fd <= 2 || !name || !*name) return 0;
  char link[64], pfad[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t l = readlink(link, pfad, sizeof pfad - 1);
  if (l < 0) return 0;
  pfad[l] = 0;
  const size_t n = strlen(name), p = (size_t)l;
  return p >= n && strcmp(pfad + p - n, name) == 0;
}

/* Whether this read of fd is the one that fails. */
static int scheitert(int fd) {
  if (!die_datei(fd)) return 0;
  const char* bei = getenv("ZOLM_LESEFEHLER_BEI");
  return bei && atol(bei) == ++g_zaehler;
}

typedef ssize_t (*lesen_t)(int, void*, size_t);
typedef ssize_t (*lesen_chk_t)(int, void*, size_t, size_t);

ssize_t read(int fd, void* buf, size_t n) {
  static lesen_t naechste = 0;
  if (!naechste) naechste = (lesen_t)dlsym(RTLD_NEXT, "read");
  if (scheitert(fd)) {
    errno = EIO;
    return -1;
  }
  return naechste(fd, buf, n);
}

/* The same read as a program built with _FORTIFY_SOURCE calls it. */
ssize_t __read_chk(int fd, void* buf, size_t n, size_t platz) {
  static lesen_chk_t naechste = 0;
  if (!naechste) naechste = (lesen_chk_t)dlsym(RTLD_NEXT, "__read_chk");
  if (scheitert(fd)) {
    errno = EIO;
    return -1;
  }
  return naechste(fd, buf, n, platz);
}
