/*
** zolm.h - the run-time library as generated programs see it.
**
** Generated C source includes this header and nothing else of the library.
** Every routine and variable here has C linkage, and the name, argument
** order and types that the code generator writes; internals of the library
** are C++ and stay out of this header.
**
** What a generated program provides in turn (its main routine, the macro
** dispatcher, the program-end routine, the lock table, the program
** settings) is declared at the end, under "Provided by the program".
**
** Texts are code page 850 throughout.
*/
#ifndef ZOLM_H
#define ZOLM_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================= dynamic strings */

/* The macro language's string value. p holds len characters and a zero byte
** at p[len]; the buffer holds at least max + 1 bytes. */
struct string {
  int len;
  int max;
  char *p;
};
typedef struct string *STRING;

#define ZOLM_TEMPORARIES 255

extern STRING pnull;                              /* the empty string; never written */
extern struct string hilf_tab[ZOLM_TEMPORARIES];  /* ring of temporaries */
extern int hilf_frei;                             /* next free temporary */
extern int akt_frei;                              /* temporaries mark of the running macro */
extern int fu_frei;                               /* mark inside a user FUNCTION */
extern int fu_flag;                               /* user FUNCTIONs running */

int __tmp_reserve(int n);
STRING __konst(const char *t);
STRING __string(STRING s);
STRING __plus(STRING s1, ...); /* list ends with NULL */
int __zuwh(STRING dest, STRING src);
int __zuwa(STRING dest, int n, STRING src);
int __zuwc(STRING dest, const char *t);
int __zuwn(STRING dest, int len, int dec, double x);
STRING __minit(int n, int alpha);
STRING __hinit(int n);
int __tinit(STRING *a, long n);
int __tmp_release(void);
int __zomax(int a, int b);
int __zomaxcpy(int n, char *dst, const char *src);
int _cat(char *dst, ...); /* list ends with NULL */
int _move(char *dst, int doff, int n, const char *src, int soff);
int _move2(char *dst, int doff, int n, const char *src, int soff);

/* ======================================================= numbers and dates */

int __festtext(double x, char *dst, int len, int dec);

/* ======================================================= messages */

extern int ok1, ok2; /* result pair of the last file or database operation */

int __mess_fehler(char *text);
int __fmeld(char *text);
void __nospace(void);

/* ======================================================= low-level file layer */

#define ZOLM_HANDLES 1007 /* handles 0..1006 are registered */

int __dopen(int printer, const char *name, int mode);
int __dopen_sh(int printer, const char *name, int mode, int share, int create);
int __dclose(int handle);
int __portname(const char *name);
int __devgleich(const char *a, const char *b);
int __dgetline(int handle, char *buffer, int capacity);
int __deof(int handle);
int __dputs(int handle, const char *text);
int __satzles(int handle, long record, int length, char *buffer);
int __satzles_of(int handle, long base, long record, int length, char *buffer);
int __blockles(int handle, long base, long long offset, int length, char *buffer);
int __satzschr(int handle, long record, int length, const char *data);
int __satzschr_of(int handle, long base, long record, int length, const char *data);
int __blockschr(int handle, long base, long long offset, int length, const char *data);
int __satzles_lok(int handle, long base, long record, int length, char *buffer);
int __satzschr_lok(int handle, long base, long record, int length, const char *data);
int __satzlok(int handle, long base, long record, int length, int register_lock);
int __satzlok1(int handle, long base, long record, int length, int register_lock);
int __satzfrei(int handle, long record, long base);
int __lotab_frei(int handle);
int __lotab(int index);
int __unlock(int handle, int length);
int __dlock(int handle, int flag);
void *__xmalloc(size_t size);
char *__xstrdup(const char *text);

extern int lotabmax;      /* highest usable index of the lock table */
extern int lotabakt;      /* highest index in use, -1 when empty */
extern int lockwait_sek;  /* lock-wait time in seconds; 0 waits without limit */
extern int gdi_druck_fl;  /* print mode: every output name is a printer */
extern STRING e_druckjob; /* print job title, "ZOLM" */

/* ======================================================= program start and end */

int __init(int unused);
int __endmac(int n);
int __ende(void);

/* ======================================================= provided by the program */

/* Record lock table, lotabmax + 1 entries per column. */
extern int lotab_of[];
extern int lotab_fh[];
extern int lotab_lg[];
extern long lotab_sa[];

int __indcl(int type);

#ifdef __cplusplus
}
#endif

#endif /* ZOLM_H */
