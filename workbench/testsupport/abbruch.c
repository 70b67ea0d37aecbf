/*
** A program killed in the middle of its work, at a chosen write: loaded
** into a program with LD_PRELOAD, this library counts the calls that
** change files below a folder (write, pwrite, ftruncate, rename, unlink)
** and ends the program with SIGKILL just before the call numbered
** ZOLM_ABBRUCH_BEI (1 is the first), as a power cut or a kill -9 would end
** it there. The folder is ZOLM_ABBRUCH_ORDNER (a path prefix); without
** ZOLM_ABBRUCH_BEI the calls are only counted. With ZOLM_ABBRUCH_LOG every
** counted call is appended to that file as "number path" (the log of a
** run that shows where a save's writes lie). Only the program the test
** started counts, not the programs it starts. Test support only.
*/
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long g_zaehler = 0;

/* Whether path lies below the folder of ZOLM_ABBRUCH_ORDNER. */
static int im_ordner(const char* path) {
  const char* ordner = getenv("ZOLM_ABBRUCH_ORDNER");
  if (!ordner || !*ordner || !path) return 0;
  return strncmp(path, ordner, strlen(ordner)) == 0;
}

static int fd_im_ordner(int fd, char* pfad, size_t n) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t l = readlink(link, pfad, n - 1);
  if (l < 0) return 0;
  pfad[l] = 0;
  return im_ordner(pfad);
}

/* Whether this process is the program the test started: the programs it
** starts in turn (an archiver, the tool palette) inherit the library but
** are not counted, so that the numbers are the program's own. */
static int eigener_prozess(void) {
  static int ergebnis = -1;
  if (ergebnis < 0) {
    char eigen[32];
    snprintf(eigen, sizeof eigen, "%ld", (long)getpid());
    const char* erster = getenv("ZOLM_ABBRUCH_PROZESS");
    if (!erster || !*erster) {
      setenv("ZOLM_ABBRUCH_PROZESS", eigen, 1);
      ergebnis = 1;
    } else {
      ergebnis = strcmp(erster, eigen) == 0;
    }
  }
  return ergebnis;
}

/* One call that changes a file below the folder: counted, logged, and the
** program killed when it is the chosen one. */
static void zaehlen(const char* pfad) {
  if (!eigener_prozess()) return;
  ++g_zaehler;
  const char* log = getenv("ZOLM_ABBRUCH_LOG");
  if (log && *log) {
    FILE* f = fopen(log, "a");
    if (f) {
      fprintf(f, "%ld %s\n", g_zaehler, pfad);
      fclose(f);
    }
  }
  const char* bei = getenv("ZOLM_ABBRUCH_BEI");
  if (bei && *bei && atol(bei) == g_zaehler) raise(SIGKILL);
}

typedef ssize_t (*schreiben_t)(int, const void*, size_t);
typedef ssize_t (*pschreiben_t)(int, const void*, size_t, off_t);
typedef int (*kuerzen_t)(int, off_t);
typedef int (*umbenennen_t)(const char*, const char*);
typedef int (*entfernen_t)(const char*);

/* The library's own function name, found once. */
#define NAECHSTE(typ, name)            \
  static typ naechste = 0;             \
  if (!naechste) naechste = (typ)dlsym(RTLD_NEXT, name)

ssize_t write(int fd, const void* buf, size_t n) {
  NAECHSTE(schreiben_t, "write");
  char p[PATH_MAX];
  if (fd > 2 && fd_im_ordner(fd, p, sizeof p)) zaehlen(p);
  return naechste(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t o) {
  NAECHSTE(pschreiben_t, "pwrite");
  char p[PATH_MAX];
  if (fd_im_ordner(fd, p, sizeof p)) zaehlen(p);
  return naechste(fd, buf, n, o);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t o) {
  NAECHSTE(pschreiben_t, "pwrite64");
  char p[PATH_MAX];
  if (fd_im_ordner(fd, p, sizeof p)) zaehlen(p);
  return naechste(fd, buf, n, o);
}

int ftruncate(int fd, off_t l) {
  NAECHSTE(kuerzen_t, "ftruncate");
  char p[PATH_MAX];
  if (fd_im_ordner(fd, p, sizeof p)) zaehlen(p);
  return naechste(fd, l);
}

int ftruncate64(int fd, off_t l) {
  NAECHSTE(kuerzen_t, "ftruncate64");
  char p[PATH_MAX];
  if (fd_im_ordner(fd, p, sizeof p)) zaehlen(p);
  return naechste(fd, l);
}

int rename(const char* von, const char* nach) {
  NAECHSTE(umbenennen_t, "rename");
  if (im_ordner(nach)) zaehlen(nach);
  return naechste(von, nach);
}

int unlink(const char* pfad) {
  NAECHSTE(entfernen_t, "unlink");
  if (im_ordner(pfad)) zaehlen(pfad);
  return naechste(pfad);
}
