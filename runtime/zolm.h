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
**
** Caveats (what a program can rely on, and what it must not assume):
**   - One thread. The library keeps its state in process-wide tables (the
**     window levels, the file table, the temporaries of hilf_tab, the
**     operation tables, the registration tables of its layers) without
**     locks. Every routine here is called from the program's one thread,
**     the one that entered main or ZolmMain; a program may start threads of
**     its own only for work that calls nothing of this header.
**   - Process-wide tables. A program runs one macro system at a time: there
**     is one file table, one set of window levels, one PRINT state. The
**     routine pointers of this header belong to that state: those the
**     program sets (__pactmen, __pismkey, p_dform, p_zoconfig, __fsmac,
**     __gobj_geaendert, zo_preview_print_routine) are null until it does,
**     and the library does without them meanwhile; those the library
**     starts with a routine of its own (xzolmtre, __bt_frage) a program may
**     replace. They are the only routine pointers outside the library's
**     registration tables.
**   - Code page 850 in every text: arguments, results, file and record
**     contents, names of files and folders. The library converts at every
**     boundary of the system (glyphs, file names, clipboard, environment,
**     terminal); a program that passes UTF-8 gets mangled umlauts. The one
**     exception is a program with zo_ansi set, whose literals are already
**     in the Windows character set (code page 1252).
**   - Unwind tables for generated C. Leaving a running menu macro unwinds
**     the stack through the program's own C frames with a C++ exception, so
**     the program's C must be compiled with -fexceptions (zolmc.pc's Cflags
**     carry it); without unwind tables the program ends (std::terminate)
**     the first time a menu item abandons a macro.
**   - Mathematical functions. In C the names sqrt, log, exp, pow, sin,
**     cos, tan and atan are macros for the run time's checked forms
**     (__zo_sqrt ...; end of this header): a domain, pole or overflow
**     error shows the run time's math error and gives 0.0.
**   - What a program must define itself (section "Provided by the
**     program" at the end; the library has no default for these): the
**     main routine (ZolmMain in the Windows form, main in the UNIX form),
**     __gr_stat_fl, __indcl, the record lock table (lotab_of, lotab_fh,
**     lotab_lg, lotab_sa), and its file table with the access routines
**     (datei_max, daten2, zo_suchkey, zo_retkey, zo_hilfkey,
**     zo_suchkeylen, zo_datenlen, __key, __lwdaten, __ldaten, __wdaten,
**     __gdinit, __indop, __indop1, __db). The window and start-up settings
**     (gr_*), the key table, the program name, the dBASE field table and
**     win_f have library defaults that a definition of the program
**     replaces.
*/
#ifndef ZOLM_H
#define ZOLM_H

#include <setjmp.h>
#include <stddef.h>
#include <stdlib.h>

/* The calling-convention words that the head of a generated Windows program
** names (DLLTYPE, CALLBACK, DLLOAD): nothing on this system. */
#ifndef _WIN32
#ifndef __stdcall
#define __stdcall
#endif
#ifndef _far
#define _far
#endif
#ifndef _pascal
#define _pascal
#endif
#ifndef _loadds
#define _loadds
#endif
#endif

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

/* ======================================================= string built-ins */

/* Results are ring temporaries; a bad count or position shows its German
** run-time error message and yields pnull. Texts are code page 850. */
STRING __left(STRING s, long n);
STRING __right(STRING s, long n);
STRING __mid(STRING s, long pos, long n);          /* n = -9999: the rest */
int __midz(STRING s, long pos, long n, STRING x);  /* MID$(s,pos,n) = x */
int __inst(unsigned start, STRING s, STRING t);
int __instcount(STRING s, STRING t);
STRING __substr(STRING s, STRING sep, long n);
STRING __replstr(STRING s, STRING sep, long n, STRING t);
STRING __noblan(int n, STRING s);
int __noblnk(int n, STRING x);
STRING __stri(long n, const char *c);
STRING __chr(int n);
int __asc(STRING s);
int __ispac(STRING s);
STRING __upper(STRING s);
STRING __lower(STRING s);
STRING __lstrip(STRING s, long n);
STRING __rstrip(STRING s, long n);
int __strip(int flag, STRING x, long n);
int __mstripa(STRING x, long pos, long n); /* MSTRIP x, pos, n */
STRING __zogetenv(STRING name);
STRING __getpath(void);
STRING __get_fileinfo(STRING dir, STRING pattern, STRING sep, int type, int kind, int sub);
STRING __gr_oem_to_ansi(STRING s);
STRING __gr_ansi_to_oem(STRING s);
STRING __hex(long n);                                /* HEX$: 32-bit two's complement */
STRING __oct(long n);                                /* OCT$ */
STRING __replace(STRING s, STRING old, STRING by, long n); /* REPLACE$: n <= 0 all */
STRING __mstrip(STRING s, long pos, long n);         /* MSTRIP$ */
STRING __cinp(unsigned n, int channel);              /* INPUT$: channel -1 the keyboard */
int __zoputenv(STRING s);                            /* PUTENV "NAME=value" */
STRING __get_username(void);
STRING __get_computername(void);
long __get_processtime(void);                        /* processor time in ms */
STRING __getpath_appl(STRING name);                  /* folder of a program on the search path */
STRING __tmpnam(void);                               /* a new empty temporary file */
int __pready(int n);                                 /* READY(n) */
int __zoconfig_enable(int flag, STRING name);        /* ZOCONFIG_ENABLE (1) / _DISABLE (0) */
int __zoconfig_status(const char *name, int *flag);
int __vgl(STRING s, int op, const char *b);

/* Routines on zero-terminated texts. */
char *__find(STRING s, int start, STRING t);
char *__find_c(const char *a, int start, const char *t);
char *__substr_c(const char *a, const char *sep, int n); /* caller frees */
int __instc(int start, const char *a, const char *b);
int __memvgl(const char *a, const char *b, int n);
int __cstrip(char *a);
int __klein(char *a);
int __gross(char *a);
int __klein_z(int c);
int __oemansi(const char *src, char *dst);
int __ansioem(const char *src, char *dst);
int __dremove(const char *name);
int __prozess(void);
int __picture_typ(int *kind, STRING picture, STRING dp);
int __feld_format(int kind, STRING field, double x, int dec, const char *dp);

/* ======================================================= numbers and dates */

int __festtext(double x, char *dst, int len, int dec);
int __festkomma(const char *t, int len, int dec, double *out);
double __festkomma_s(const char *t, int dec);
double __dnks(const char *t, int dec); /* a numeric field's digit text as a number */
int __itoa(int n, char *buf);
int __itoa2(int n, char *buf);
int __itoa0(int n, char *buf, int len);
int __teilzahl(const char *t, int pos, int len);

STRING __str(int flag, double x);  /* STR$ (flag 1), STRN$ (flag 0) */
STRING __stl(int flag, long n);
STRING __strnum(double x, int len, int dec, STRING dp, STRING sep, int minus, int blank);
STRING __strval(int mode, STRING s);
double __val(const char *t);
double __zoround(int d, double x);
double __rnd(void);
double __fix(double x);
double __sgn(double x);
/* The math error hook: "Matherr bei " name ": " the kind's text ". Bitte
** RETURN drücken." as a run-time error (kinds 1 argument, 2 singular, 3
** overflow, 4 underflow, 5 and 6 significance); *result becomes 0.0.
** Returns 1 (handled). */
int __matherr(int kind, const char *name, double *result);
/* The C library's mathematical functions with their errors checked: a
** domain, pole or overflow error goes through __matherr and gives 0.0.
** Generated code names them by the C library's names (below). */
double __zo_sqrt(double x);
double __zo_log(double x);
double __zo_exp(double x);
double __zo_pow(double x, double y);
double __zo_sin(double x);
double __zo_cos(double x);
double __zo_tan(double x);
double __zo_atan(double x);
int __bit_and(int a, int b);
int __bit_or(int a, int b);
int __bit_xor(int a, int b);
int __bit_cmp(int a);
int __rand(void);
int __for(double x, double limit, double step);
/* Array-bounds check of one index (generated with the check option):
** source line, variable name, dimension, highest index of the dimension,
** index. Returns the index; outside 0..bound the program ends with a
** message (an index kept inside the array when ON EXIT refuses). */
int __prf(int line, const char *name, int dim, int bound, int index);
/* SWAP: kinds 0 dynamic string, 1 fixed string, 2 double, 4 long (both
** passed as (STRING)(&variable)), other kinds a digit-text field. */
int __swap(int type1, int len1, STRING a, int dec1, int type2, int len2, STRING b, int dec2, int hfrei);
int __workline(int row, int col, int len, int percent, int fg, int bg);
int __prscrn(void);
int __satz_felder(int rights, int file, int reclen, int mode, STRING fields[], char *record,
                  const char *lengths, const char *decimals);

long __tagnr(int kind, int day, int month, int year);
int __datum_ok(const char *t, int kind);
int __datum_dreh(char *t, int kind, int dir);
int __heute(char *buf, int mode);
char *__null_blank(char *t);
STRING __sdat(long n, int mode);
long __ndat(STRING s);
long __datadd(int mode, long a, long b); /* DATEADD (1), DATEDIFF (2) */
long __wotag(long date);                 /* DAYOFWEEK: 1 Monday .. 7 Sunday */
long __week(long date);                  /* WEEKOFYEAR */
long __date_easter_sunday(int year);
long __get_ddmmyy(int part, int date);   /* GET_DAY (1), GET_MONTH (2), GET_YEAR (3) */
STRING __time(void);

extern int dformat;   /* display order of dates: 1 dd.mm, 2 mm.dd, 3 yy.mm.dd */
extern char dtrennz;  /* date separator of the program */

/* ======================================================= messages */

extern int ok1, ok2; /* result pair of the last file or database operation */

extern int e_mtyp;        /* MESSAGETYPE: 0 MESSAGE .. 9 run-time error */
extern STRING e_meld;     /* MESSAGE$: the text handed to ON MESSAGE */
extern int meldz;         /* row of the message line (MESSAGELINE) */
extern int mflag;         /* a message is shown */
extern int win_err_fl;    /* errors in an error box (GR_ERRORMES) */
extern int mainmess_fl;   /* messages on the main window (MESSAGES_IN_MAIN) */
extern char *meldtab[75]; /* the run time's own texts */

int __mess(const char *text);
int __errmes(const char *text);
int __mess_maske(const char *text);
int __gmess(const char *text);
int __mess_feld(const char *text);
int __mess_fehler(const char *text);
int __mess_zeile(const char *text, int flag);
int __mess_fenster(const char *text);
int __fehler_warten(const char *text);
int __meld_ereignis(const char *text);
int __fmeld(const char *text);
int __hinweis(const char *text);
int __setcol_w(int fg, int bg);
int __errno_mes(const char *text);
int __dateifehler(const char *text);
int __fehlertext(char *buffer, int code, int detail);
void __nospace(void);
int __meldtab_ansi(void);
int __bell(void);
int __stopbox(const char *text);

/* ======================================================= file channels */

#ifndef CHNULL
#define CHNULL ((char *)0) /* ends the argument lists of __plus and __field */
#endif

extern int kanaltab[257];   /* channel -> handle, -1 closed */
extern int zo_seq_opmode;   /* ZOLM_SEQ_OPENMODE: share modes of channel opens */
extern STRING e_linefeed;   /* ZOLM_LINEFEED$: line end of PRINT # and LPRINT */
extern STRING linefeed;     /* the same text, as the bare PRINT statement passes it */
extern STRING e_printer;    /* ZOLM_PRINTER$ */

int __zoopen(int n, const char *name, const char *mode, long reclen, int hfrei);
int __zoclose(int n);
int __eof(int n);
STRING __linp(int n);
STRING __ainp(int n);
double __ninp(int n);
int __get(int n, long record, int hfrei);
int __put(int n, long record, int hfrei);
int __field(int n, ...); /* (long length, STRING variable) pairs, then CHNULL */
int __lset(STRING var, STRING value, int hfrei);
int __rset(STRING var, STRING value, int hfrei);
int __kill(const char *name, int hfrei);
int __rename(STRING old_name, int hfrei, STRING new_name);
STRING __recrd(int n);
int __wrec(int n, const char *s, int hfrei);
int __opmode(int n, int mode);
int __prin(const char *name, int hfrei);
int __pra(int channel, const char *picture, int item, STRING value, const char *sep);
int __prl(int channel, const char *picture, int item, long value, const char *sep);
int __prn(int channel, const char *picture, int item, double value, const char *sep);
int __lprint_open(void);
int __lprint_close(void);

/* ======================================================= report fields */

extern STRING e_time;   /* TIME$ as a report field: hh:mm:ss */

/* ======================================================= raw printer output */

extern STRING zo_prtab[256]; /* PRTAB$: replacement per byte */
extern int zo_prlen[256];    /* PRLEN: replacement lengths */
extern int prchk_fl;         /* printer-table switch: the table applies at 0 */

int __win_openpri(const char *title, const char *device, void *options);
int __win_outpri(int handle, const char *text, int length);
int __win_endpri(int handle);
int __win_prscrn(void);
int __prwrite(int handle, const char *text, int length);

/* ======================================================= graphic printing */

extern int gr_gdiprint_fl;      /* GR_LPGDI: LPRINT draws pages (1) or sends bytes (0) */
extern int gr_lptrunc_fl;       /* GR_LPGDI_TRUNC: text beyond the right edge is dropped */
extern int gr_lpconvert_oem_fl; /* GR_LPCONVERT_OEM: CP850 text converted, symbols mapped */
extern int gr_lpcolor1, gr_lpcolor2;       /* GR_LPCOLOR: text and background palette numbers */
extern int gr_lp_x_offset, gr_lp_y_offset; /* GR_LPOFFSET: margins in points */
extern int zo_lpfont, zo_lpfontheight, zo_lpfontwidth; /* style 0..7, twips */
extern STRING zo_lpfontname;       /* GR_LPFONTNAME, "Courier New" */
extern STRING zo_lp_recorder_file; /* ZOLM_LPRECORDER_FILE$ */
extern int zo_lp_orientation, zo_lp_paperbox; /* ZOLM_LPORIENTATION, ZOLM_LPPAPERBOX */
extern int autorecorder_fl, show_f1button, lp_recorder_on;

int __win_pageheight(int unit);
int __win_pagewidth(int unit);
int __gr_set_raster(int lines, int columns);
int __gr_compute_raster(void);
int __gr_get_gridcursor(double *row, double *column); /* GR_GET_LPGRIDCURSOR: the print position's cell, 1-based */
int __gr_set_gridcursor(double row, double column);
int __gr_set_cursor(int unit, double down, double across); /* GR_LPCURSOR: 1 twips, 2 points, 3 mm, else cells */
double __gr_lplen(int unit, const char *text, int style, int height, int width);
int __win_startpage(void);
int __rep_chr12(void);
int __win_devices(void);
int __winprint(long *h, STRING title); /* CALL __WINPRINT(&H% [, job]) */
int __lprecorder_printf(const char *form, ...);
int __lprint_lprecorder_file(STRING name);

/* ======================================================= reports */

extern double zo_page, zo_line;   /* PAGE, LINES */
extern int e_repend;              /* REPENDING */
extern int rep_flag, rep_repeat;  /* set by NEXTLINE, NEXTBLOCK, NEXTREPFIELD, ENDREP, REPEATLINE */
extern int e_repcolumn, e_repfieldlen; /* ZOLM_REPCOLUMN, ZOLM_REPFIELDLEN */
extern int e_datablocklength, e_groupblocklength, e_endblocklength;
/* Report totals and block lengths of the running report (REPSUM ... REPNUM
** with the address of the field's variable; REPORT_...BLOCKLENGTH). */
double __minmax(int kind, void *variable, char **repatt, char **repvar, int rfeldmax, double *slots);
int __rep_datablocklength(int n);
int __rep_groupblocklength(int n);
int __rep_endblocklength(int n);
extern int zo_rep_lg, e_rep_br;   /* ZOLM_REPHEIGHT, ZOLM_REPWIDTH */
extern int zo_repminsize_x, zo_repminsize_y;

int __rep(char **repatt, char **repvar, int *rfeldmax, char **repzeil, int *repmax, int (*macros)(int),
          int *sprung, char **gruwech, double *repsum, double *repsum2, double *repfmax, double *repfmax2,
          double *repfmin, double *repfmin2, double *repfanz, double *repfanz2, int *repkz, int *repkzmax,
          int *repkzmin, int *repkzanz, int dlines, int wlines, int elines, int flines, const char *printfile,
          int file, int key, int absteigend);
int __rdru(const char *text, int hfrei); /* REPLINE, NEWLINE */
int __newpge(void);                      /* NEWPAGE */
/* EXTREPORT (kind 0), EXTREPORT_D (kind 1): a report run from a description
** read at run time; -1 when it cannot run (see report.cpp).
** The tables are those of the program's header: the field variables and
** field names of its files (d_d, d_dnam), the places and names of its
** helper variables (h_h, h_n) and its macro names. */
int __repext(int kind, STRING a, STRING b, int n, STRING var, STRING **d_d, char ***d_dnam, STRING **h_h, char **h_n,
             char **macname, int (*macros)(int), int *sprung, int *mnr, int *fenr);

/* ======================================================= clipboard */

int __put_clipboard(int mode, STRING text);
STRING __get_clipboard(int mode);

/* ======================================================= event table */

extern int (*gfunkma[1424])(int); /* handler per event number */
extern int gfunknr[1424];         /* its macro number; 0 none */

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
void __xfree(void *p);          /* releases what the run time allocated for the caller */
char *__xstrdup(const char *text);

extern int lotabmax;      /* highest usable index of the lock table */
extern int lotabakt;      /* highest index in use, -1 when empty */
extern int lockwait_sek;  /* lock-wait time in seconds; 0 waits without limit */
extern int locksec;       /* LOCKTIMEOUT: takes the place of lockwait_sek once >= 0 */
extern int gdi_druck_fl;  /* print mode: every output name is a printer */
extern STRING e_druckjob; /* print job title, "ZOLM" */

/* ======================================================= Zolmtree indexed file engine */

/* The engine entry: operation letter, file number 1..250 (0 for 'Z'), key
** argument, value cell, mode, b, text 1, text 2, record, c, d, the result
** pair (class, detail) and 0. Returns 1 when the operation was dispatched. */
int zolmtree(int op, int n, int keyarg, int *value, int mode, int b, char *text1, char *text2,
             char *record, int c, int d, int *res1, int *res2, int zero);
/* The engine pointer of the file table ("xzolmtre=zolmtree;"). */
extern int (*xzolmtre)(int, int, int, int *, int, int, char *, char *, char *, int, int, int *,
                       int *, int);

/* The engine's yes/no questions (repair, retry of a locked block): two
** lines of text; the answer is 74 ('J') or 78 ('N'). The mask subsystem
** points this at its question window; the default answers 'N' at once, as an
** unattended run must, and logs the question. */
extern int (*__bt_frage)(char *text1, char *text2);
int __bt_frage_unbeaufsichtigt(char *text1, char *text2);

/* Packed numeric fields: n characters <-> n/2+1 bytes, in a static buffer. */
char *__num_pack(const char *text, int n);
char *__num_unpack(const char *packed, int n);

extern int dateiop_fl;     /* 1 while a file-engine call runs */
extern int read_record_fl; /* 1: finds and steps read the data record */
extern int readstep_fl;    /* 1: NEXT and PREVIOUS read the data record */
extern int autoreorg_fl;   /* 1: a defective or changed file is reorganised */
extern int reorg_abfrage;  /* 1: ask before reorganising a defective file */
extern int chr0_fl;        /* 1: WRITE refuses NUL bytes in records over 11 bytes */
extern int chr0_skip_fl;   /* 1 inside the workbench: the NUL test is skipped */
extern int lockmess_fl;    /* 1: a record that stays locked is announced */
extern int abbruch_taste;  /* the abort key: 27 (ESC) or 1071 (HOME) */
extern unsigned char sorttab[256]; /* collation table */
/* ZOLM_INDEXKEY$, the key of the record last read. A find or a step keeps
** the key as the index holds it, and it is translated back through the
** collation table when the variable is used, not at every step of a scan:
** the name stands for the call that does that and yields the variable. */
STRING *__indexkey(void);
#define e_indexkey (*__indexkey())

/* Per-file state of the file table, indexed by file number 0..250. */
extern int openmode[251];
extern int readlock[251];
extern int holdlock[251];
extern int autounlock[251];
extern int schreibrecht[251];
extern int dateiart[251];
extern int datopen[251];
extern char datei_typ[251];
extern char *keytyp[251];
extern int dbanz;

int __konv(char *key, int mode, int n);
int __konv_zurueck(STRING s);

/* ======================================================= file table, file operations, record statements */

/* Descriptive part of the file table, filled by the generated __ginit2 and
** __indop1 (file numbers 1..250). */
extern char iopenname[251][33];    /* physical name, upper case, no path */
extern STRING ifilename[251];      /* the same as a string variable */
extern int datensatz_laenge[251];  /* record length */
extern char *keytyp2[251];         /* key descriptor "A,1,8,N,9,3;..." */

/* State part (run time). */
extern char *lesekopie[251];       /* the record as last read, for the change check */
extern char *datei_pfad[251];      /* folder of the file, ending in "\" */
extern unsigned char *feldrechte[251]; /* field access bitmap, bit i of byte i/8 for field i+1 */
extern int feldrechte_lg[251];
extern int dat_wert;     /* value cell of every engine call */
extern int puffer_fl;    /* buffered-write switch of DELETE, REWRITE and WRITE (1) */
extern int akt_dateinr;  /* the file the engine or the dBASE record builder works on */
extern int ginit;        /* 1 once the program's variables exist */
extern STRING *d_h;      /* field variables of the dBASE file whose field table is current */
extern int ind_ifunc, ind_filenr, ind_keynr; /* ZOLM_IFUNC, ZOLM_FILENR, ZOLM_KEYNR */
extern int opencl_fl;    /* 1: opening and closing all files is shown on the message line */

/* The fifteen operation tables; every entry answers 1031/919 until the
** program's file table fills it. */
extern int (*__xiopen[251])(int, int, int, int, int, char *, char *, int);
extern int (*__xiclose[251])(int);
extern int (*__xunlok[251])(int);
extern int (*__xlok[251])(int);
extern int (*__xdelete[251])(int, char *, char *);
extern int (*__xnext[251])(int, char *, int, char *);
extern int (*__xprev[251])(int, char *, int, char *);
extern int (*__xread[251])(int, int, char *, int, char *, char *);
extern int (*__xsearch[251])(int, int, STRING, char *, long, int, int, char *, int *, char *, int, int,
                             int, int);
extern int (*__xreplac[251])(int, char *, char *, char *);
extern int (*__xstart[251])(int, char *, int, char *, char *);
extern int (*__xwrite[251])(int, char *, char *);
extern int (*__xreorg[251])(int);
extern int (*__xusers[251])(int);
extern int (*__xrecno[251])(int);
int __dateien_init(void); /* placeholders into every table, state rows reset (__init) */

/* The operations of own ('E') and dBASE ('D') files. */
int __iopen(int create, int n, int kind, int nkeys, int blocksize, char *structure, char *keyflags,
            int rw);
int __iclose(int n);
int __unlok(int n);
int __lok(int n);
int __delete(int n, char *record, char *keys);
int __next(int n, char *record, int k, char *retkey);
int __prev(int n, char *record, int k, char *retkey);
int __eread(int mode, int n, char *record, int k, char *key, char *retkey);
int __search(int n, int x, STRING outname, char *text, long value, int a, int b, char *range,
             int *count, char *kindstr, int c, int d, int from, int to);
int __replac(int n, char *record, char *oldkeys, char *newkeys);
int __strt(int n, char *record, int k, char *key, char *retkey);
int __ewrite(int n, char *record, char *keys);
int __reorg(int n);
int __users(int n);
int __recno(int n);

/* The operations of files of type O: SQL tables through ODBC, with the
** arguments and results of the own family's (files/odbcfile.cpp). */
int __oiopen(int create, int n, int kind, int nkeys, int blocksize, char *structure, char *keyflags,
             int rw);
int __oiclose(int n);
int __ounlok(int n);
int __olok(int n);
int __odelete(int n, char *record, char *keys);
int __onext(int n, char *record, int k, char *retkey);
int __oprev(int n, char *record, int k, char *retkey);
int __oread(int mode, int n, char *record, int k, char *key, char *retkey);
int __osearch(int n, int x, STRING outname, char *text, long value, int a, int b, char *range,
              int *count, char *kindstr, int c, int d, int from, int to);
int __oreplac(int n, char *record, char *oldkeys, char *newkeys);
int __ostrt(int n, char *record, int k, char *key, char *retkey);
int __owrite(int n, char *record, char *keys);
int __oreorg(int n);
int __ousers(int n);
int __orecno(int n);

/* The families of files of type C (C-ISAM) and B (Btrieve), whose
** libraries this system does not have: a program with such a file links,
** and opening the file fails with 1031/942 and a message naming the type;
** every other operation answers 1071/902 (the file is not open). */
int __ciopen(int create, int n, int kind, int nkeys, int blocksize, char *structure, char *keyflags,
             int rw);
int __ciclose(int n);
int __cunlok(int n);
int __clok(int n);
int __cdelete(int n, char *record, char *keys);
int __cnext(int n, char *record, int k, char *retkey);
int __cprev(int n, char *record, int k, char *retkey);
int __cread(int mode, int n, char *record, int k, char *key, char *retkey);
int __csearch(int n, int x, STRING outname, char *text, long value, int a, int b, char *range,
              int *count, char *kindstr, int c, int d, int from, int to);
int __creplac(int n, char *record, char *oldkeys, char *newkeys);
int __cstrt(int n, char *record, int k, char *key, char *retkey);
int __cwrite(int n, char *record, char *keys);
int __creorg(int n);
int __cusers(int n);
int __crecno(int n);
int isvclose(int flag); /* C-ISAM's close of every file: nothing is open */
int __biopen(int create, int n, int kind, int nkeys, int blocksize, char *structure, char *keyflags,
             int rw);
int __biclose(int n);
int __bunlok(int n);
int __blok(int n);
int __bdelete(int n, char *record, char *keys);
int __bnext(int n, char *record, int k, char *retkey);
int __bprev(int n, char *record, int k, char *retkey);
int __bread(int mode, int n, char *record, int k, char *key, char *retkey);
int __bsearch(int n, int x, STRING outname, char *text, long value, int a, int b, char *range,
              int *count, char *kindstr, int c, int d, int from, int to);
int __breplac(int n, char *record, char *oldkeys, char *newkeys);
int __bstrt(int n, char *record, int k, char *key, char *retkey);
int __bwrite(int n, char *record, char *keys);
int __breorg(int n);
int __busers(int n);
int __brecno(int n);

int __buffer(int count, int hfrei);                 /* BUFFERS */
int __satz_merken(int n, char *record);
int __ipath(int flag, int n, const char *dir, int hfrei); /* PATH */
int __newnam(int n, const char *name, int hfrei);   /* NEWNAME */
/* SEARCH(file, matches, text, maximum, case, count only, output$, separator$,
** all terms [, no line end [, from, to]]): the number of hits. */
int __dsearch(int n, int x, STRING text, long maximum, int a, int b, STRING outname, STRING kindstr,
              int c, int d, int from, int to);

/* Record statements: flag 1 in generated code (the file error handler of
** event 91 runs on failure), 0 from the run time's own callers. */
int __drd(int flag, int n, int k);  /* READ */
int __dsta(int flag, int n, int k); /* START */
int __dnex(int flag, int n, int k); /* READ NEXT */
int __dpre(int flag, int n, int k); /* READ PREVIOUS */
int __del(int flag, int n);         /* DELETE */
int __dwr(int flag, int n);         /* WRITE */
int __datei_vorher(int n);
int __datei_ereignis(int kind, int flag, int n, int k);

/* Field variables and record moves. */
int __dinit(int first, STRING *vars, ...); /* lengths, ended by 0 */
int __dinit_liste(int alloc, STRING *vars, int *lengths, int count);
int __finit(int n, int nfields);
int __mov(int respect, int n, int reclen, int dir, int first, int offset, STRING *vars, char *record,
          int count, ...);
int __movdb(int respect, int n, int reclen, int dir, int first, int offset, STRING *vars,
            char *record, int file, int count, ...); /* (length, decimals) pairs */
int __mov_liste(int respect, int n, int reclen, int dir, STRING *vars, char *record, int *lengths,
                int count);
/* __movc, the record move of C-ISAM files (variadic like __mov), is
** declared by the programs that have such a file as "extern int __movc();":
** C takes the same declaration without a prototype here, which also puts it
** among the shared library's exports; a prototype would conflict with the
** programs' declaration, and C++ (the run time itself) reads "()" as no
** arguments, so it sees the definition only. */
#ifndef __cplusplus
int __movc();
#endif
char *__pack(const char *text, int n);  /* packed key part (static buffer) */
char *__dbdate(char *text);             /* dBASE date key part: zero date as blanks */
int __dynopen(int n);
int __dynlwdaten(int dir, int respect, int n, char *record);
int __dynkey(int n, int k, char *buffer);
int __dyngdinit(int n);
int __dyndb(int n);

/* ======================================================= database-server client */

/* Files on a ZOLM-Server: per file the server triple (protocol sequence,
** network address, endpoint; the file is remote when the protocol sequence
** is set), the server's value for the file and the session number. */
extern char *srv_protseq[251];
extern char *srv_adresse[251];
extern char *srv_endpoint[251];
extern long srv_dateiwert[251];
extern long srv_session[251];
extern int srv_aus;               /* 1: the user ended the server connection */
extern int srv_anfrage_aktiv;     /* 1 while a server request runs */
extern int srv_lebenszeichen_sek; /* keep-alive interval in seconds (10) */
int __iserver(int n, char *protseq, char *address, char *endpoint, int hfrei); /* SERVER */
/* CONNECTION_SERVER and KILL_USER_ON_SERVER on the server of a triple:
** 0 (reached) or the number of sessions the server ended for the session
** number (or, with 0, the user or identity text); else the status of the
** step that failed (srvclient.cpp). */
int __connection_server(STRING protseq, STRING address, STRING endpoint);
int __kill_user_on_server(STRING protseq, STRING address, STRING endpoint, int number, STRING text);
/* Files named at run time and file settings (file number or 999: all). */
int __indfil(STRING name);                       /* file number of that name, 0 none */
int __fileaccess(int n, int access);             /* FILEACCESS: 1 read and write, 0 read only */
int __odbcfelder(int code, int n, STRING value); /* ODBC_USERID (167) .. ODBC_TABLE (170) */

/* Built-in functions on files named at run time and their fields (the
** fields of a file's dBASE field table); memo fields of dBASE files. */
int __dusers(int n);  /* USERS of a file named at run time */
int __drecno(int n);  /* RECNUMBER of a file named at run time */
STRING __zo_get_database_name(int n);
int gr_get_client_user(int n);
int __change_filetype(int n, STRING kind);
double __getfln(STRING file, STRING field);
STRING __getfla(STRING file, STRING field);
double __get_fieldvaluenum(STRING file, STRING field);
STRING __get_fieldvaluealpha(STRING file, STRING field);
STRING __get_fieldnames(STRING file);
STRING __get_fieldtypes(STRING file);
int __set_fieldvalue(STRING file, STRING field, STRING value);
STRING __getmem(const char *file, int n, STRING field);
int __putmem(const char *file, int n, STRING field, STRING text);
int __srv_anfrage(int op, int n, int a, int *value, int b, int c, char *text1, char *text2, char *buffer,
                  int d, int e, int *res1, int *res2);
int __srv_binden(int n);
int __srv_loesen(void);
int __srv_gleich(int i, int j);
int __srv_meldung(const char *text);
int __srv_trennung(int n);
int __lebenszeichen(void);
int __lebenszeichen_timer(int on);

/* Message services the engine uses (__hinweis, __errmes, __dateifehler and
** __bell are declared under "messages"). */
int __warte_taste2(void);

/* ======================================================= program start and end */

/* The start of a program of the Windows form, called by the library's main
** (libzolmc.a; libzolmc_main.a beside the shared library) with its
** arguments, the program's main routine and its status-line switch: the
** layers register, the start-up runs and ends in zolm_main with the module
** file name and the command line. It does not return while the program
** runs; only for --help and --version, which it answers, and an option
** beginning with "--" that no such program knows, which it refuses, it
** returns the exit status at once. */
int __zolm_start(int argc, char **argv, int (*zolm_main)(char *, char *), int (*gr_stat_fl)(void));
int __init(int unused);
int __endmac(int n);
int __ende(void);
int __sysdatum(void);
int __getversion(long *nt, long *major, long *minor); /* CALL "GETVERSION" */
int __taskbar_pos(void);
int win_sizemin(void);                                /* GR_SIZEMIN */
/* settings and services of single macro statements (core/progservices.cpp) */
int win_sizemax(void);                                /* GR_SIZEMAX */
int win_sizerestore(void);                            /* GR_SIZERESTORE */
int __stdout(STRING text);                            /* STDOUT: the text and a line end, in UTF-8 */
int __idatum(void);                                   /* COMPUTE_DATE: the date variables again */
int __repaint(void);                                  /* REPAINT: clears norepaint, redraws */
extern STRING jobname, traceout;                      /* GR_JOBNAME, TRACEOUT */
extern int norepaint;                                 /* NOREPAINT */
extern int zo_sel_border, zo_treeview_font;           /* SELECT_BORDER, GR_TREEVIEWFONT (-1: none) */
/* The configuration dialog's current values: gr_noini, the grid rows and
** columns, colour settings 11 and 12 (red, green, blue), gr_maxicons, the
** look number and colour setting 10. */
int __konfig_lesen(int *noini, int *rows, int *cols, int *r11, int *g11, int *b11, int *r12,
                   int *g12, int *b12, int *maxicons, int *look, int *r10, int *g10, int *b10);

extern STRING e_command;      /* ZOLM_COMMAND$: module file name, blank, command line */
extern STRING e_mainprogname; /* ZOLM_MAINPROG$ */
extern STRING date1;          /* DATE$: dd.mm.yy */
extern STRING date2;          /* DATEG$: dd.mm.yyyy */
extern STRING dateg8;         /* DATEG8$: ddmmyyyy */
extern STRING date_us;        /* mm-dd-yyyy */
extern STRING date6;          /* ddmmyy */
extern int zo_event_flag;     /* event flag: 1 on entry of a cancellable event; 0 cancels */
extern double zo_event_result; /* numeric result: 1.0 before MENUE and EXIT; 0.0 cancels */
extern int zo_event_detail;   /* event detail (other thread, icon id, hit-test code) */

/* The start-up of a generated main program (its entry routine and its
** file-table routine). */
extern char *sysdat;          /* the bound value of a system-date field: ddmmyy */
extern char *sysdat8;         /* the same with the year in four digits: ddmmyyyy */
extern char *nohelp;          /* "Kein Help-Text vorhanden": a field without help */
extern int esc_term;          /* the screen's colour kind of a UNIX program (2: colours) */
extern int e_col;             /* the colour state a called module keeps for its caller */
extern int windowcol;         /* colour of the window whose title __uebtext gives */
extern int (*p_dform)(void);  /* the redisplay callback of the module in force */
/* The note-window hook of a Windows program that switches the recorder on
** (RECORDER_ON): its start sets p_zorecmes to zorecmes. This system records
** and replays no session (PLAY_RECORDER_FILE is -1), so no note window is
** ever asked for: zorecmes shows nothing and answers 0. */
extern int (*p_zorecmes)(void);
int zorecmes(void);
int __cfarb(char *farben);    /* colours from a UNIX program's command line */
int __chain(const char *programm, int flag); /* CHAIN: starts a program, ends this one */
/* RUN, MAKE_DIRECTORY and KILL_DIRECTORY (an empty folder only); the
** result in OK: 0 or the error number. */
int __run(const char *name, int hfrei);
int __make_dir(const char *name, int hfrei);
int __kill_dir(const char *name, int hfrei);

/* The program's switches of ENABLE and DISABLE that its head clears when
** its description switches them off; each 1 until then. */
extern int chain_fl, char_fl, justier_fl, gr_men_esc, focus_flag, noasync_fl;
extern int gr_showshell_fl, gr_terminate_fl, tr_hori_fl, tr_verti_fl, gr_waitshell_fl;
extern int home_fl, lock_fl, conv_fl, fscr_fl, restore_fl, scroffcl_fl, seldouble_fl;
extern int shad_fl, write_fl, autohelp_fl, menuecls_fl, gr_gdiprint_fl, gr_lptrunc_fl;
extern int select_ascending_fl, menue_wait_fl, no_macro_on_exit_fl, select_search_fl;
extern int select_vert_fl, gr_lpconvert_oem_fl;
/* DISABLE NOEDITORKEYS: the macro switch and key tables kept for the
** full-screen editor keys. */
extern int (*__fsmac)(int);
extern int *fsfunkma;
extern char **fsfunkte;

/* ======================================================= window levels */

extern int wtiefe;       /* ZOLM_WDEPTH: current window level, 0 = main window */
extern int wq_tiefe;     /* level remembered by SET_WDEPTH, 0 = no redirection */
extern int windmax;      /* the program's limit of window levels */
/* The window save table of a character-mode program (the UNIX targets
** define it, a Windows program does not): its own table starts empty, the
** library's default holds a text in its first entry. */
extern char *wsich[];
/* Per window level: 1 while a WINDOWCALL mask rests or runs in that level,
** else 0; a program end in a macro only leaves such a mask. */
extern int win_windowcall[];
extern int wy, wx;       /* WINDOWPOS: row and column of the next window */
extern int windowpos_fl; /* 0: every WINDOW opens centred */
extern int border_fl;    /* windows get a caption and frame */
extern int win_standard; /* standard colours for window backgrounds */
extern int window_fl;    /* 0: WINDOW only resets cursor and colour */
extern int wfocus_fl;    /* new windows are activated and get the focus */
extern int akt_zeilen, akt_spalten; /* rows and columns of the current output area */
extern int font_brei, font_hoe;     /* character cell: font_brei x (font_hoe + 1) pixels */

int __window(int kind, int number, double rows, double cols, int colour, int attr, char *title,
             int option);
int __wclose(int restore);
int __wclear(void);
int __set_wdepth(int n);
int __wret(void);
int __vollbild(void);

/* ======================================================= text screen */

/* Colour pairs 1..7 (foreground, background: normal, double bright,
** inverse, matt inverse, standard, message, heading), the colour mode
** (1, 2 monochrome, 3 inverse monochrome, 9 colour), the screen segment and
** the switches of the text screen. */
extern int coln1, coln2, cold1, cold2, coli1, coli2, colm1, colm2;
extern int colc1, colc2, colme1, colme2, colu1, colu2;
extern int farbe, seg, cls_fl, ueb;
extern int blink_fl;     /* NOBLINK: 0 makes COLOR fg, bg blink */
extern int autowrap_fl;  /* AUTOWRAP: text at the cursor wraps by width */
extern int gr_title_fl;  /* GR_TITLE: mask headings in row 2 (0: in the caption) */
extern int bell_fl;      /* BELL */
extern int win_standard_farbe; /* background colour index of the main window */

int __curs(int row, int col, int visibility);
int __cur2(int row, int col, int mode);          /* CURSOR */
int __gr_cursor(double row, double col, int visibility); /* GR_CURSOR */
int __set_farbe(int fg, int bg);
int __color2(int fg, int bg);                     /* COLOR fg, bg */
int __setcol(int *fgvar, int *bgvar, int fg, int bg); /* SETCOLOR */
int __setco2(int n, int fg, int bg);              /* SETCOLOR n = fg, bg: pair 1..9 */
extern int setcol;                                /* SETCOL */
int __wfarb(int n);                               /* COLOR n */
int __e_col(int kind);                            /* ZOLM_COLOR, ZOLM_COLOR1, ZOLM_COLOR2 */
int __farbe(void);
int __gr_rgb(int n, int r, int g, int b);         /* GR_RGB */
int __textcolor(int n, int r, int g, int b);      /* GR_..._TEXTCOLOR, GR_..._BACKGROUNDCOLOR */
int __textcolor2(int n, int r1, int g1, int b1, int r2, int g2, int b2, int mode);
int __gr_standard(int flag);                      /* GR_ZOLM_STANDARD */
int __print_at(double row, double col, const char *text);
int __print_cursor(const char *text);
int __cls(void);
int __scrn(int mode);
int __ueb(char *title, int mode, int dateflag);
int __scroll_up(int n, int top, int bottom, int left, int right);   /* 0-based */
int __scroll_down(int n, int top, int bottom, int left, int right);
int __strncopy(char *dst, const char *src, int n);
int __gr_fillrect(double row, double col, double height, double width, int r, int g, int b);
int __gr_fillrect_gradient(double row, double col, double height, double width, int r1, int g1,
                           int b1, int r2, int g2, int b2, int mode);
int __gr_line(double row, double col, double row2, double col2, int pen, int r, int g, int b);
/* Screen statements: MOUSE_CURSOR, the XOR drag rectangles (row1 -9999
** only erases), CALL "__wincopy" (LOAD_PICTURE and GR_GET_BITMAPSIZE are
** under "Pictures and owner-drawn buttons"). */
int __win_mouse_set(double row, double col);
int __mouse_curs(int row, int col);               /* MOUSE_CURSOR of a character program */
int __mouse_buttons(void);
int __drag_rect(int row1, int col1, int row2, int col2);
int __drag_rect_real(double top, double left, double bottom, double right);
int __wincopy(STRING source, STRING target, long *code);
int __round100(int n);
extern STRING zo_header_prefix, zo_header_suffix; /* ZOLM_HEADER_PREFIX$, ZOLM_HEADER_SUFFIX$ */
int __gr_circle(double row, double col, double radius, double filled, int pen, int r, int g, int b);
int __gr_polygon(STRING points, int filled, int pen, int r, int g, int b);

/* Pictures and owner-drawn buttons (runtime/graphics). LOAD_PICTURE places
** a picture at row, col (mode 0 natural size, 1 stretched to height x
** width cells, 2 over the window; type 0 adds, 1 replaces every picture of
** the window, 2 the one at that place): 0, -1 (no text level), 7500 (the
** picture cannot be loaded), 7700 (table full) or 7701 (not drawn).
** REMOVE_PICTURE removes it (row and column 0: at any place): 0 or 7500.
** GR_GET_BITMAPSIZE gives height and width in pixels, 0 and 0 with 7500.
** CHANGE_BITMAP / RESET_BITMAP (kind negative) give push buttons (kind 1),
** radio buttons (2), check boxes (3) of the window, or field |kind| of
** mask `mask` (-1: the current one), a picture description: 0, 7705 (no
** such control) or -1 (a foreign mask, a field that is no button). */
int __load_picture(double row, double col, double height, double width, int mode, int type, STRING name);
int __remove_picture(STRING name, double row, double col);
int __gr_get_bitmapsize(STRING name, long *height, long *width); /* into integer variables */
/* The icon converter of iconstrip: icon 0 of an .ico file at the top left of
** a bitmap of width x height filled with red, green, blue, saved as a .bmp
** file; 1, or -1 with the error code. */
int __icon_to_bmp_file(char *icon, char *bitmap, long red, long green, long blue, long width, long height,
                       long *error);

/* Charts (runtime/graphics). GR_GRAPHIC: the chart type, the target (0 the
** current window, 1 the printer, -1 a .bmp file, -2 the clipboard), line,
** column, height and width (cells; for a file or the clipboard the margins
** and the size in pixels), then the separator, type options, general
** options, title, legend position, axis-1 spec, list 1, axis-2 spec, list
** 2, legend texts and series styles, and the file name (pnull: none).
** 0 or 7401..7421 (7403: the file or the clipboard could not be written;
** -1: printer target without a print job). GR_REMOVE_GRAPHIC removes the
** window's chart at line, column (0, 0: all); always 1. */
int __gr_graphic(STRING type, int target, double line, double col, double height, double width, STRING sep,
                 STRING type_opts, STRING general, STRING title, STRING legend, STRING axis1, STRING list1,
                 STRING axis2, STRING list2, STRING legend_texts, STRING styles, STRING file);
int __gr_remove_graphic(double line, double col);

/* Tab controls (runtime/graphics). GR_TABCONTROL: the program's nested
** mask call and caption routine, wait (1) or not (0) with the exit macro,
** a spare value, the style (0: ZOLM_TABCONTROL), row, column, height and
** width of the page in cells, tabs per row (below 1: as many as fit) and
** the masks of the tabs ("2;3;4"): 0, 7800 (outside the window), 7801
** (cannot be fitted) or 7802 (100 controls exist). DISABLE_, ENABLE_ and
** ACTIVATE_TABCONTROL (mode 0, 1, 2; ACTIVATE with a start field): 0,
** 7803 (no tab control on this mask), 7804 (no such tab) or 7805 (fewer
** than two tabs, or no enabled tab would remain). */
int __tabcon(int (*calmsk)(int, int, jmp_buf, int, int), char *(*uebtext)(int), int wait, int exit_macro,
             int spare, int style, double row, double col, double height, double width, int per_row,
             const char *order);
int __enable_tabcon(int mode, int number, int field);
extern int zo_tabcon, zo_tabcon_bitmapmode, zo_tabcon_depth;
extern double zo_tabcon_headersize, zo_tabcon_textsize;
int __zo_button_bitmap(int mnr, char **feldatt, int feldmax, int *frf, int kind, int mask, STRING name);
/* The mask designer's canvas: design objects of the current window level
** in text cells, under the negative of the designer's id. __gobj_neu
** makes object id at a row and column (fractions allowed: the designer's
** grid places objects on half and quarter rows) of kind "B", "C", "R"
** (owner-drawn controls) or another letter (mock-ups: "E" edit, "I" list box, "L" combo box, "O" scroll bar,
** "T" static text, "X" frame) from its caption (in the Windows character
** set: the designer converts it) and description; __gobj_schieb selects (1)
** or deselects (0) one object or, with id 0, all; __gobj_versatz moves the
** selected ones by lines and columns (fractions allowed); __gobj_maus and
** __gobj_treffer give the object (and sizing handle 1..8) under the last
** pointer position; __gobj_liste the selected ids as "3;12" and their
** count; __gobj_fokus puts the pointer on a handle and starts a drag there;
** __gobj_zeichne draws an object again; __gobj_alle the whole window.
** The design-change hook __gobj_geaendert, when set, runs after objects
** were made, deleted, selected or moved. */
void __gobj_neu(int id, const char *kind, double row, double col, double height, double width, const char *caption,
                const char *desc);
void __gobj_weg(int id);
void __gobj_schieb(int id, int flag);
void __gobj_versatz(double lines, double columns);
int __gobj_maus(int *id, int *selected);
int __gobj_treffer(int *id, int *handle);
int __gobj_liste(int *count, STRING list);
int __gobj_fokus(int id, int handle);
int __gobj_zeichne(int id);
int __gobj_alle(void);
extern void (*__gobj_geaendert)(void);

/* Fonts: GR_FONTNAME (0) and GR_FIXEDFONTNAME (1), GR_FONTHEIGHT,
** GR_FONTWIDTH, GR_FIELDFONT, GR_PRINTFONTHEIGHT; the text and select
** fonts of GR_TEXTFONT and GR_SELECTFONT. */
extern int gr_fieldfont, zo_text_font, zo_select_font, zo_print_fontheight;
int __font(int kind, char *name);
int __gr_fontheight(int points);
int __gr_fontwidth(int flag, double x);
int __gr_fieldfont(int n);
int __gr_printfontheight(double x);
int __get_selectfont(int *n);
int __getscreensize(long *height, long *width); /* CALL __GETSCREENSIZE(&H%, &W%) */
int __iconschrift(int mode);
int __ohne_amp(char *text);
double __gr_len(char *text, int kind, double factor); /* GR_LEN: width in cells */
int __vscroll(int position);
int __umschalt(void);

/* ======================================================= keys and waiting */

/* Key strings of the special keys (255 followed by the key's code). */
extern STRING e_curl, e_curr, e_curo, e_curu, e_end, e_pgup, e_pgdn, e_ins, e_del;
extern STRING e_tabr, e_tabl, e_ret, e_home;
extern STRING e_sh_curl, e_sh_curr, e_sh_curo, e_sh_curu, e_sh_pgup, e_sh_pgdn;
extern STRING e_sh_ins, e_sh_del, e_sh_home, e_sh_end;
extern STRING e_f[26];   /* F1$..F12$ (1..12), SF1$..SF12$ (13..24), 25 */
extern STRING e_mouse;   /* ZOLM_MOUSE$: left click, 255 255 */
extern STRING e_mouse2;  /* double click, 255 254 */
extern STRING e_rmouse;  /* ZOLM_RMOUSE$: right button pressed, 255 253 */
extern STRING e_rmouse2; /* right button released, 255 252 */
extern int home_esc;     /* key code of the escape function: 1071 (Home) or 27 */
extern int f10_fl;       /* GR_MENUE_F10: F10 is a key, not the menu bar */
extern int longjmp_fl;   /* LONGJMP */
extern int waitcurs_fl;  /* GR_WAITCURSOR */
extern int gr_listbox_fl; /* GR_LISTBOXCHANGE */
extern int mouse_fl;     /* MOUSE */
extern int zo_timeo;     /* ZOLM_TIMEOUT: inactivity time-out in seconds, 0 = none */
extern int (*__pactmen)(int); /* menu dispatcher (set by the program's __ginit) */
extern int (*__pismkey)(int); /* menu accelerator test */

/* Menus: menu 0 is the menu bar, menu 1 the pop-up menu. A path is item
** numbers separated by "."; results are 0 or an error number 6001..6017. */
extern int endmenue;      /* ENDMENUE: ends a waiting menu bar */
extern int menue_wait_fl; /* GR_MENUE_WAIT: GR_STARTMENUE of the bar waits for ENDMENUE (1) */
extern int menuecls_fl;   /* GR_MENUE_CLS: the window is cleared after a menu macro (1) */
extern STRING e_gr_menue; /* ZOLM_GR_MENUE$: the chosen item, "*" first when checked */
int __addmen(int menu, STRING path, STRING text, STRING items, int (*macros)(int), int macro);
int __delmen(int menu, STRING path);
int __enamen(int menu, STRING path, int flag);
int __stamen(int menu, double row, double col, int colour1, int colour2, char *preselect, int *sprung,
             int *mnr, int *callmask);
int __actmen(int id);
int __ismkey(int code);
int __menue_mnemo(int open, int letter);
int __menue_aus(int flag);
int __menue_neu(void);
int __os_minor95(void);

int __tast_ein(const char *s);        /* key string up to its zero, into the window queue */
int __tast_ein_n(const char *s, int n); /* key string of n bytes */
int __puff_ein(const char *s);        /* key string into the type-ahead queue */
int __puff3(int flag, const char *s); /* UNGETCHAR */
int __next_key(void);
int __key_dispatch(int code);
int __wait_key(void);                 /* GETKEY */
int __warte_taste(void);
int __warte_taste2(void);
STRING __ink(void);                   /* INKEY$ */
STRING __cget(void);                  /* GETCHAR */
int __pump(void);
int __warten(void);
int __sleep_pump(int ms, int flag);
int __sleep(int ms);                  /* SLEEP */
int __tast_anzeige(void);
int __msg_weg(void);
int __tast_maus_weg(void);
int __aktiv_zeit(void);
long __get_idletime(void);            /* GET_IDLETIME: ms since the last input */
int __mouse_status(void);             /* MOUSE_STATUS */
int __keystate(void);                 /* GET_KEYSTATE */
int __abbruch_taste(void);
int Mouse_Show(void);
int Mouse_Hide(void);

/* Called by every generated program; their layers (program messages,
** screen statements, the mask engine) define them. */
int __lade_environment(char *command); /* the "-zolmenv=" environment file */

/* Program messages, starting programs, the task bar. */
extern int gr_waitshell_fl;   /* GR_WAITSHELL: SHELL waits for the started program (1) */
extern int gr_showshell_fl;   /* GR_SHOWSHELL: its window is shown normally (1) */
extern int zo_shellw_mode;    /* ZOLM_SHELLW_MODE (1) */
extern int zolmtest_aktiv;    /* the test aid zolmtest has announced itself */
/* The test aid for macros: the name of the running macro (the generated
** macros set it) and the trace call before each of their statements. */
extern char macro[33];
int __thilf(int line, int code);
extern STRING e_message_sender; /* ZOLM_MESSAGE_SENDER$ */
extern STRING e_message;        /* ZOLM_MESSAGE$ */
extern int e_message_type;      /* ZOLM_MESSAGE_TYPE */
int __gr_send_zolm_message(STRING target, STRING text, long value); /* GR_SEND_ZOLM_MESSAGE */
int __gr_showwindow(STRING caption, int mode);    /* GR_SHOWWINDOW: 0, -1 not found, -2 no window */
/* The main window and the windows of levels: GR_HIDE, GR_SET_WINDOWSTYLE
** (the modes of GR_SHOWWINDOW), ENABLE_WINDOW (level, flag), GR_TERMINATE
** (the close box follows gr_terminate_fl); the mouse pointer of the
** current level (kinds 0, 1 store, 2 re-show, 3 normal, 4 drag). */
int __gr_hide(int n);
int __gr_set_windowstyle(int n);
int __enable_window(int n, int flag);
int __gr_term(void);
int win_mauszeiger(int kind);
int __is_window_enabled(int n);             /* IS_WINDOW_ENABLED: 1, 0, -1 no window */
STRING __gr_get_window_text(long handle);   /* GR_GET_WINDOW_TEXT$ */
/* Windows by handle (0: none) and the generated program's tables: help
** texts (__help), mask numbers (source_mnr), field names (varnames). */
int __gr_findwindow(STRING cls, STRING caption);
int __gr_send_to_window(long handle, int message, STRING text);
STRING __gr_get_window_handles(long handle);
STRING __gr_get_childwindow_handles(long handle, long n);
STRING __gr_get_class_name(long handle);
STRING __get_helptext(char *(*help)(int, int, int), int mnr, int fenr, int a, int b);
int __get_source_mnr(int *source_mnr, int n);
STRING __get_varname(char **varnames, int a, int b);
int __blink_timeout(int ms);                /* GR_BLINK_FREQUENCY = ms */
int __syst(const char *command, int hfrei);             /* SHELL: ok1 when >= 1, else 0 */
int __shellw(const char *command, int hfrei);           /* SHELLW */
int __shell_execute(STRING operation, STRING file, int mode); /* SHELL_EXECUTE */
int __taskbaraddicon(int mode, int id, STRING icon, STRING tip); /* GR_TASKBAR_ADDICON */
int __taskbardelicon(int id);                     /* GR_TASKBAR_DELICON */

/* Common dialogs and help (CALL "__openfile", "CHOOSEFONT", "CHOOSECOLOR",
** "WINHELP"); outputs go to integer helper variables (long). */
int __openfile(STRING result, long *code, STRING title, STRING filter, STRING folder, STRING file,
               STRING default_ext, int filter_index, int multiple, STRING separator, int save, int reserved);
int __choosefont(long mode, STRING name, STRING style, long *size, long *ok);
int __choosecolor(STRING title, long *r, long *g, long *b, long *ok);
int __winhelp(long command, STRING file, STRING topic);

/* The configuration dialog (CALL "zoconfig"; the system menu's entry runs
** it through p_zoconfig, which the program's file table sets) and its part
** flags (ZOCONFIG_ENABLE / ZOCONFIG_DISABLE; flag -1 for an unknown name). */
extern int (*p_zoconfig)(void);
int zoconfig(void);
int __gr_header(char *text);           /* GR_HEADER */
int __gr_winheader(char *text);        /* GR_WINHEADER */
int __hole_5004(void);                 /* epilogue of the macro dispatcher */

/* ======================================================= events, timers, pointer */

extern int zo_timer_timeout; /* ZOLM_TIMER_TIMEOUT: interval of the user timers, ms */
extern int mouse_x, mouse_y; /* ZOLM_MOUSE_COL, ZOLM_MOUSE_ROW: cell in the clicked level */
extern double gr_mouse_x, gr_mouse_y;         /* ZOLM_GR_MOUSE_COL/ROW: fractional cell */
extern double screen_mouse_x, screen_mouse_y; /* ZOLM_SCREEN_MOUSE_COL/ROW: main grid */
extern int mouse_wtiefe;     /* ZOLM_MOUSE_WDEPTH: clicked level, -1 none */
extern int e_listbox_change; /* ZOLM_LISTBOX_CHANGE: notification kind */
extern int e_edit_change;    /* ZOLM_EDITCONTROL_CHANGE: notification detail */
extern int e_scrollcode, e_scrollpos; /* ZOLM_SCROLLCODE, ZOLM_SCROLLPOS */
/* The mouse in mask fields: the field under the pointer; the drag of a
** field value (the DRAG handler allows it by setting ZOLM_DRAG, the DROP
** handler accepts a drop by setting ZOLM_DROP); a click enters another
** field at its start (ZOLM_CLICKMODE 1). */
extern int e_mouse_in_field;  /* ZOLM_MOUSE_IN_FIELD */
extern int zo_drag, e_drag_fenr; /* ZOLM_DRAG, ZOLM_DRAG_FENR */
extern int zo_drop, e_drop_fenr, e_drop_roll; /* ZOLM_DROP, ZOLM_DROP_FENR, ZOLM_DROP_ROLL */
extern STRING zo_drop_wert;   /* ZOLM_DROP$ */
extern int zo_clickmode;      /* ZOLM_CLICKMODE */
extern int zo_push_depth, zo_radio_depth, zo_check_depth, zo_list_depth, zo_edit_depth;
extern int e_taskbar_id, e_taskbar_message; /* ZOLM_TASKBAR_ID, ZOLM_TASKBAR_MESSAGE */
extern STRING e_user_message; /* USER_MESSAGE: "1424;wParam;lParam" */

int __ereignis(int n);
int __menue_ereignis(void);
int __user_timer(int event);
int __gr_neucursor(int kind, STRING name); /* GR_NORMALCURSOR 1, GR_WAITCURSOR 2, GR_DRAGCURSOR 3 */
int __cursor_laden(int kind);
int __setcursor(int kind);
void *__cb_offset(int kind, int *vertical, int *horizontal);
int __cb_nooffset(int value);
int __blinken(void);
int __wzustand_lesen(double *row, double *col, int *textmode, int *pos, int *date, int *wanted,
                     char *text);

/* ======================================================= status line, button bar, configuration, placement */

/* Status line of the main window (message pane, key-state and insert panes,
** the program's text panes). */
extern int gr_statusline_fl;          /* GR_STATUSLINE (default 1) */
int __gr_stat(int on);                 /* ENABLE / DISABLE GR_STATUSLINE */
int __zo_status_text(STRING text);     /* GR_STATUSLINE_TEXT: panes separated by ";" */
int __stat_einfg(int on);              /* the "Einfg" pane of the field editor */
int __stat_mess(const char *text);     /* the message pane (null: redraw all) */
int __status_hoehe(void);              /* height in pixels, 0 without status line */
int __status_pos(void);
int __stat_fenster(void);

/* Function-key button bar and KEY statement. funkma[44] and funkte[44] are
** a module's key tables (macro numbers, labels "text" or "@icon,tip"). */
extern char **akt_funkte;              /* the main program's label table */
extern int zo_enab[20];                /* enable flags of the standard functions 1..14 */
extern int showicon_fl;                /* GR_SHOWICONS (default 1) */
extern int gr_iconhelp_fl;             /* GR_ICONHELPTEXT: popup labels (default 1) */
extern STRING zo_iconhelptext_prefix;  /* ZOLM_ICONHELPTEXT_PREFIX$ */
int __onfu(int n, int *funkma, char **funkte, int m, char *text); /* ON KEY n MACRO m */
int __iconfontname(STRING name, int height); /* GR_ICONHELPFONTNAME: face, height in pixels */
int __onselfu(int n, char *text);      /* ON KEY n HELPTEXT */
int __icons(int kind, int slot, char **table);
int __anzeig_icons(int mode);
int __icons_enab(int n);
int __icon_mode(int slot, int mode);   /* GR_ICONMODE */
int __gr_maxicons(int n);              /* GR_MAXICONS */
int __gr_iconspace(int k, int n);      /* GR_ICONSPACE */
int __gr_icon_right(int n);            /* GR_ICON_RIGHT */
STRING __getmac(int *funkma, char **funkte, int mode); /* GETMACROS$ */
int __putmac(int *funkma, char **funkte, STRING s, int mode); /* PUTMACROS */

/* Configuration file (section "zolm") and setting lookups. */
int __ini_lesen(int mode);
int __ini_schreiben(void);
int __get_ininame(STRING s);
int __getprofilestring(STRING file, STRING section, STRING key, STRING result);
int __writeprofilestring(STRING file, STRING section, STRING key, STRING value);
int __get_data(STRING name);           /* GET_DATA */
STRING __get_data_str(STRING name);    /* GET_DATA$ */
int __gr_fontwidth(int flag, double x); /* GR_FONTWIDTH */
int __textcolor2(int n, int r1, int g1, int b1, int r2, int g2, int b2, int mode);
extern int zo_text_font, zo_select_font, zo_print_font, zo_box_font, zo_tabcon_font;
extern int zo_text_style, zo_field_style, zo_print_style, zo_select_style, zo_box_style;
extern int zolm_hilitemode, zolm_tabcontrol;
extern STRING zo_push_name, zo_radio_name, zo_check_name; /* ZOLM_PUSHBUTTON$ ... look strings */

/* Main window size and window placement. */
int __get_mainsize(int n);             /* GET_MAINSIZE */
double __get_maincoordinate(int n);    /* GET_MAINCOORDINATE */
int __gr_mainsize(int rows, int cols, int height, int width, int top, int left); /* GR_MAINSIZE */
int __move_window(double row, double col, double rows, double cols); /* GR_MOVEWINDOW */

/* ======================================================= mask run engine */

/* The record of one mask run; programs keep pointers to it (win_f: per
** window level, defined by the main program, used by its sub-programs). */
struct fles_felder;
extern struct fles_felder *win_f[];

/* Runs a mask: type 1 main mask, 2 nested mask, 4 single-field input; the
** program's tables and variables by pointer, in the order the code
** generator writes them. Returns the key code that ended the last input. */
int __fles(int typ, char **feldatt, char **buttatt, char **feldvar, int *frf, int *frf2,
           int *feldmax, int *fenr, int (*macros)(int), int *nextfld, int *sprung, int *mnr,
           int (*masken)(int, struct fles_felder *), int *stv, int *stvnr, int feld_inv,
           char *(*help)(int, int, int), int *funkma, char **funkte, char ***rollz, int *rollanf,
           int *rollend, int *rolla, int *rolle, int *rolly, int (*dform)(void),
           char ***p_feldatt, char ***p_buttatt, char ***p_feldvar, int **p_frf, int **p_frf2,
           int *feldattmax, int *feldmax1);
/* WINDOWCALL: a mask in a window of its own, returning at once. */
int __windowcall(int maske, int exit_macro, int unbenutzt, char **feldatt, char **buttatt,
                 char **feldvar, int *frf, int *frf2, int *feldmax, int *fenr,
                 int (*macros)(int), int *nextfld, int *sprung, int *mnr,
                 int (*masken)(int, struct fles_felder *), int *stv, int *stvnr, int feld_inv,
                 char *(*help)(int, int, int), int *funkma, char **funkte, char ***rollz,
                 int *rollanf, int *rollend, int *rolla, int *rolle, int *rolly,
                 int (*dform)(void), char ***p_feldatt, char ***p_buttatt, char ***p_feldvar,
                 int **p_frf, int **p_frf2, int *feldattmax, int *feldmax1);
/* Mask state per window level (the program's mask switch and level code). */
int __fles_felder_setzen(struct fles_felder *f);
int __fles_aktualisieren_f(struct fles_felder *f);
int __fles_holen(struct fles_felder *f);
int __fles_aktivieren(int code);
int __loeatt(int feldmax, int feldmax1, char **feldatt);
/* The display and input switches into and out of a block of 84 ints (the
** window-focus switch is never taken back). */
int __einst_sichern(int *block);
int __einst_zurueck(int *block);
/* Field display: n = 0 all fields with the scroll lines, -1 all fields,
** n > 0 field n of the mask of the current window level. */
int __hanzg(int n);
int __felder_zeigen(int n, char **feldatt, char **buttatt, char **feldvar, int *frf2,
                    int *feldmax, char **rollz, int *rollanf, int *rollend, int *rolly, int *frf,
                    int mode);
int __feld_zeigen(int row, int col, const char *text, const char *desc, int pos, char **feldatt,
                  char **buttatt, int *frf, int cursorpos, int *erstes, int mark_start,
                  int mark_end, int mode);
int __feld_text(int row, int col, const char *value, const char *desc, int *hotkey, int *hotpos,
                int draw, int mode, int len_override);
int __attr_farben(const char *desc, int *vg, int *hg);
int __ist_control(const char *desc);
/* The caption (check box, radio button: a STRING) or item list (list and
** combo box: a text) of field n of a descriptor table; mask code registers
** it here instead of storing a pointer in the descriptor text. A null
** reference removes the entry; field 0 with a null reference all entries of
** the table (before the table is freed or holds another mask). */
int __feld_bezug(char **feldatt, int feld, void *ref);
/* Mask texts, field order, check-box variables, scroll region, mode line. */
int __mtext(char **masktxt1, char **masktext, int erster, int textmax);
int __feldrf(int flag, int n, const char *liste, int *frf, int *frf2);
int __laenge(STRING var, int n);
int __roll(int richtung, int *rolla, int *rolle, int *rolly, char **rollz, int *rollanf,
           int *rollend, char **feldatt, char **feldvar, int *frf, int *funkma,
           int (*macros)(int), int *sprung, int *nextfld, int *fenr);
int __stvmod(int mode);
int __rocl(char **rollz);  /* ROLLCLEAR: the scroll region's line buffers blank */
/* Boxes on masks: mode 1 (2 always paints the background), 99 removes. */
int __box(int mode, const char *desc, const char *titel, STRING titel_s, int r, int g, int b);
extern double box_rand_v; /* box_rand: the space boxes leave above and below their rows, in row heights; 0: 2 pixels */
/* Controls of a mask (created with the mask): ENABLE_FIELD, DISABLE_FIELD,
** ENABLE_BUTTON, DISABLE_BUTTON; GR_ADDLISTBOX and its removal (mode 1 add,
** 2 remove); GR_GET_LISTBOX_ITEMS$. */
int __create_buttons(int mode, char **feldvar, char **feldatt, char **buttatt, int feldmax,
                     int *frf, int (*macros)(int), int *funkma);
int __enable_button(int on, int position, char **feldatt, int *frf, int feldmax);
/* GR_PUSHBUTTON_MODE and GR_SET_SCROLLRANGE on the current mask (0 when
** the mask is not current or the field no such control); DISPLAYDLG and
** the dialog slots it tests (the dialog number per slot, the newest slot). */
int __gr_pushbutton_mode(int mnr, int maske, int n, char **feldatt, int *frf, int mode);
int __gr_set_scrollrange(int mnr, int maske, int n, char **feldatt, char **feldvar, int *frf, int a, int b, int c);
int __dlg_feld(int n);
extern int g_dlgnummer[], dlg_anz;
int __gr_listbox_add(int mode, int mnr, int mask, int field, char **feldatt, char **feldvar,
                     char **buttatt, int feldmax, int *frf, STRING text);
STRING __gr_get_listbox_items(int mnr, int mask, int field, char **feldatt, char **feldvar,
                              int feldmax, int *frf, STRING separator);
extern double zo_push_size, zo_radio_size, zo_check_size; /* ZOLM_..._SIZE: heights in lines */
extern int zo_tabstops;              /* ZOLM_TABSTOPS: list tab width in characters (0: 8) */
extern STRING zo_static_fontname;    /* ZOLM_STATIC_FONTNAME$ */
extern int zo_static_fontheight;     /* ZOLM_STATIC_FONTHEIGHT */
/* Single-field input with a picture (behind SELEDIT$): 0, or 6108..6116,
** 6130, 6131, 6132 without input; result gets the key that ended it. */
int __pic_field(int typ, int *funkma, char **funkte, int (*macros)(int), int *callmask, int *sprung,
                int *mnr, int *fenr, int row, int col, STRING value, STRING picture, STRING options,
                STRING dp, STRING result);
/* A dialog of the program's resources with its bound controls (attribute
** descriptors, variables, fill variables). */
int _windlg(int mode, STRING progname, int nummer, int anzahl, char **dlgatt, STRING *dlgvar,
            STRING *fuellvar, int *funkma, char **funkte, int (*macros)(int), int *mnr, int *sprung,
            int *nextfld, int *fenr);
/* Lets the dialog library go (the workbench, before it writes it anew). */
int __dlgdll_frei(void);
/* The folder (code page 850) the dialog library is read from instead of the
** program's folder; null or empty: the program's folder again. */
int __dlgdll_ordner(const char *ordner);
/* A resource of the program, registered by the object that zolm-rc makes
** of the program's resource script before the program starts: the bytes
** of its type and name (type 2 a bitmap, 3 an icon), kept by pointer. 1,
** or 0 for a resource without name or bytes. */
int zolm_resource_register(int type, const char *name, const void *data, size_t size);

/* Field editor, message box, questions and fields added at run time. */
extern int numright_fl;  /* NUM_FIELD_RIGHT: number fields typed calculator-style (1) */
extern int no_fl;        /* NOPOINT: without right-aligned entry "." and "," are refused (1) */
extern int ret_fl;       /* RETURN: Enter completes the value (1) */
extern int ret_fl_num;   /* NUMRETURN: Enter completes number and date fields (1) */
extern int cr_fl;        /* CR: Enter completes a value with the cursor at the start (1) */
extern int fieldmess_fl; /* FIELD_MESSAGES: allowed-characters notice and browse hints (1) */
extern int button_fl;    /* BUTTON_ACTIVATE: a hot key makes its target current (1) */
extern int zo_insalpha;  /* ZOLM_INSMODE_ALPHA: 0 overtype, 1 insert, 2 insert mode at entry (2) */
extern int zo_insnum;    /* ZOLM_INSMODE_NUM: digits shift right from the cursor (0) */
extern int zo_trans;     /* ZOLM_TRANSFER: 1 take ZOLM_FDATA, 99 the old value, else ZOLM_FDATA$ */
extern int zo_key;       /* ZOLM_KEY: the character an ON KEY macro sees and may change */
extern int zo_check_y, zo_check_n; /* ZOLM_CHECKBOX_Y, ZOLM_CHECKBOX_N */
extern STRING zo_errmes_header;    /* ZOLM_ERRORMES_HEADER$: title of the error box */
extern STRING zo_errmes_icon;      /* ZOLM_ERRORMES_ICON$: its picture ("STOP.ICO") */
int __mesbox(STRING titel, STRING text, STRING knoepfe, STRING stile, STRING trenner, STRING bild,
             int bildpos, int fokus, int fontart, double zeilenabstand, double knopfhoehe,
             int knopfbreite, int farbe, int attribut, int abbruch, int r, int g, int b, int h1, int h2,
             int h3);                  /* MESSAGEBOX: the button chosen, 0, -1, -2 */
int __mesbox_zurueck(void);
int stamm_modus(void);                 /* "1".."4" or the end key */
int stamm_frage(void);                 /* 1 yes, 0 no, the back key */
int __stv_modusfrage(void);
int __stv_satzfrage(void);
int __frage_jn(char *text1, char *text2); /* 74 'J' or 78 'N' */
/* ADDFIELD: definition, type (1..4) and file number and variable as the
** type-tagged variable reference, macros before and after. 0 or 6100..6121. */
int __addfld(char **feldatt, char **feldvar, int *frf, int *frf2, int *feldmax, int feldattmax,
             const char *dezimal, int addfields, char **hfeldatt, char **hbuttatt, char **hfeldvar,
             int *funkma, STRING definition, int typ, int datei, char *var, int vor, int nach,
             int (*macros)(int), int *startfld_aktiv, char **buttatt);
/* ADDCONTROL: ADDFIELD with the control's attribute text before the definition. */
int __addctrl(char **feldatt, char **feldvar, int *frf, int *frf2, int *feldmax, int feldattmax,
              const char *dezimal, int addfields, char **hfeldatt, char **hbuttatt, char **hfeldvar,
              int *funkma, STRING steuertext, STRING definition, int typ, int datei, char *var, int vor,
              int nach, int (*macros)(int), int *startfld_aktiv, char **buttatt);
int __strtfld(int (*calmsk)(int, int, void *, int, int), int *startfld_aktiv, int hfrei); /* STARTFIELD */
int __zuwfld(char **feldatt, char **feldvar, char **buttatt, int *frf, int *frf2, char **hfeldatt,
             char **hbuttatt, char **hfeldvar, int addfields);
int __freefld(char **feldatt, char **buttatt);
int __delfld(char **feldatt, char **feldvar, int *frf, int *frf2, int *feldmax, int feldmax1, int *fenr,
             char **hfeldatt, char **hbuttatt, char **hfeldvar, int zeile, int spalte,
             int (*macros)(int), int *startfld_aktiv, char **buttatt); /* DELFIELD */
int __clear(char **feldatt, char **feldvar, int feldmax); /* CLEAR */

extern int mwindow, manr, modus, disp, disp1;
extern int end_taste, back_taste;           /* ZOLM_END, ZOLM_BACK */
extern double zo_fndata;                    /* ZOLM_FDATA */
extern STRING zo_fadata;                    /* ZOLM_FDATA$ */
extern int zo_fill;                         /* ZOLM_FILL */
extern int zerodate_fl;                     /* ZERODATE */
extern int back_fl, end_fl, stv_fl, rotate_fl, checkfields_fl, windowopen_fl;
extern int tab_fl, clear_fl, autodisplay_fl, fieldmark_fl;

/* ======================================================= databases through ODBC */

/* ODBC numbers 1..32: CONNECT opens a connection under a number (art 0:
** data source, user, password; art 1: dsn is a driver connection string),
** JOIN gives a further number a statement on the connection of "mit" and
** puts the name of that connection's database into the string variable
** "datenbank" (empty on an error); EXTFETCH puts the number of rows it
** fetched (0 or 1) into the integer variable "zeilen".
** Number results: -1 on an error (its text: __zo_odbc_get_last_error);
** exec_direct and exec_prepared give the number of result columns, fetch 1
** for a row and 0 at the end. Text results are ring temporaries. Values
** reach the driver only as parameters of a prepared statement. */
int __zo_odbc_connect(int nr, int art, STRING dsn, STRING user, STRING passwort, STRING datenbank);
int __zo_odbc_join(int nr, int mit, STRING datenbank);
int __zo_odbc_disconnect(int nr);
int __zo_odbc_exec_direct(int nr, STRING sql);
int __zo_odbc_prepare(int nr, STRING sql);
int __zo_odbc_setparam(int nr, STRING wert, int nummer); /* nummer 0: the next */
int __zo_odbc_exec_prepared(int nr);
int __zo_odbc_fetch(int nr);
int __zo_odbc_extfetch(int nr, int richtung, int versatz, long *zeilen);
STRING __zo_odbc_get_datastring(int nr, int spalte);
long __zo_odbc_get_datalong(int nr, int spalte);
double __zo_odbc_get_datadouble(int nr, int spalte);
STRING __zo_odbc_col_names(int nr);
STRING __zo_odbc_data_types(int nr);
STRING __zo_odbc_table_names(int nr, STRING muster);
STRING __zo_odbc_index_names(int nr, STRING tabelle);
STRING __zo_odbc_get_database_name(int nr);
long __zo_odbc_get_number_rows(int nr);
int __zo_odbc_commit(int nr);
int __zo_odbc_rollback(int nr);
int __zo_odbc_set_autocommit(int nr, int an);
int __zo_odbc_set_isolation(int nr, int stufe);
int __zo_odbc_set_cursortype(int nr, int art);
int __zo_odbc_set_concurrency(int nr, int art);
STRING __zo_odbc_get_last_error(void);
/* Transactions over a list of ODBC numbers ("1;3"). */
int __zo_start_transaction(STRING nummern);
int __zo_end_transaction(STRING nummern);
int __zo_rollback_transaction(STRING nummern);
/* ======================================================= selection lists */
/* SELECTA: the chosen index 1..count, 0 (Esc, QUITSELECT), -1 (count below
** 1, with exitkeys a click outside the lines), minus the key code of an
** exit key; NOWAIT returns 0 at once and the completion macro gets the
** result in sel_ergebnis. REFRESHSELECTA: 0 without a list at the current
** level, else 1. */
int __sela(int *sprung, char **funkte, int (*macros)(int), int wait, int endmacro, int reserved,
           STRING *items, STRING preselect, int count, STRING title, STRING header, int headercolour,
           int colour, int cursorcolour, STRING picturemark, int picturestyle, STRING columnspec,
           int minrows, STRING specialmark, int exitkeys);
int __selarfr(int count, int item, STRING header);
int __radio_wert(void);      /* held scroll button of a list window: 1072, 1073, 1081, 1080; 0 none */
extern int zo_sela;          /* ZOLM_SELECTA: index under the cursor */
extern int zo_sel_pos;       /* ZOLM_SELECT_POS: cursor row */
extern int e_sel_column, e_sel_key, e_sel_info, e_sel_row, e_sel_field; /* ZOLM_SELECT_... */
extern int endselect;        /* QUITSELECT 1, ENDSELECT 2 */
extern int sel_aktiv;        /* open lists and browse tables */
extern int zo_sel_fixcolumns; /* ZOLM_SELECT_FIXCOLUMNS */
extern int select_ymax, select_xmax; /* largest list window, 0 = screen */
extern double sel_ergebnis;  /* result for the completion macro */
extern STRING zo_sela_columns; /* ZOLM_SELECTA_COLUMNS$: fixed column widths "10;;5" */
/* Browse tables (SELECT): 1 a record was chosen (its fields are loaded), 0
** none (Esc, QUITSELECT, NOWAIT after the first page), -1 no record at the
** start key. The column list after the 21 arguments is ended by 0: a field
** number n > 0 with its format and width (ints), -1 or -3 with a string
** variable and a width, -2 with a fixed text (char *) and a width. */
int __sel(int *sprung, int (*macros)(int), int wait, int done_macro, int ignored, int cursor_bar, int file,
          STRING *fields, int key, int prefix, STRING title, STRING header, int header_colour,
          STRING header_colours, int colour, int cursor_colour, char *decimal, STRING picture_marker,
          int picture_style, int mark_field, int mark_colour, ...);
int __rdsel(int *sprung);    /* READSELECT: 1 read, 0 no browse or no record (ok1/ok2) */
int __selrfr(int n);         /* REFRESHSELECT: 0 every line from its record, n > 0 line n */
/* SELEDIT$: in-place edit of a field of the browse table's cursor line. */
STRING __seledt(int *frf, int *callmask, int *sprung, int *mnr, int *fenr, int *nextfld, int *funkma,
                char **funkte, int (*macros)(int), int file, int field, int reserved, int redraw);
extern int trview_aktiv;     /* an open tree view takes QUITSELECT and ENDSELECT */
/* GR_TREEVIEW and its companions: a tree control over lines
** "level;picture;text" (1-based array of n lines), modal (wait 1: 1 Enter,
** 0 Esc) or NOWAIT (0 at once); -1 on an error with its number in OK.
** a: start path, b: separator, c1 x c2 rows and columns of its window,
** c3 x c4 picture height and width, c5 expand level, c6 editable labels.
** The others act on the open tree of the current window level (or the
** nearest lower one) by path or 1-based item number; results 0 or an
** error number 7901..7923. */
extern STRING e_treeview;       /* ZOLM_TREEVIEW$: path of the selected item */
extern int e_treeview_nr;       /* ZOLM_TREEVIEW: its number, 0 none */
extern int e_treeview_rmouse;   /* ZOLM_TREEVIEW_RMOUSE: the item under the right mouse button */
int __trview(int *sprung, char **funkte, int (*macros)(int), int wait, int macro, int interval, STRING *rows,
             STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6);
int __treeview_get_table(STRING *rows, int n, long *count);
int __treeview_delete_item(STRING item);
int __treeview_insert_item(STRING item, STRING text);
int __treeview_delete_item2(int n);
int __treeview_insert_item2(int n, STRING text);
int __trview_select_item(long n);
int __treeview_change_bitmap(int n, STRING picture);
int __treeview_change_text(int n, STRING text);
int __treeview_edit_text(int n);
STRING __treeview_get_path(int n);
extern int sel_antwort;      /* the record hook's answer: 1 take, 0 skip, 99 stop */
extern int sel_cellcolour_mode; /* how a line colour shows on the cursor bar */
extern STRING zo_sel_color;  /* ZOLM_SELECT_COLOR$: "line;cell 1;cell 2..." colour numbers */
/* Mask built-ins beside the field loop. SELAEDIT: in-place edit of the
** cursor line of the open selection list, column by column (a: editable
** column numbers "2;3", b: their kinds "A,20,0,1;N,8,2,1", c: the decimal
** point, var: the key that ended it); 0 done, 1 Esc, 2 no list, 3 bad
** column lists, else the single-field input's error. EDITFIELD: that input
** at a row and column (var: the value, a: picture, b: options, c: decimal
** point, var2: the key). SELECTDB$: a data file of a folder chosen in a
** list (a: folder with an optional name pattern, b: title), empty when
** none. The list statements answer -1 off the current mask or for a
** field that is no list box (combo box for GR_SHOWDROPDOWN, n: 1 open, 0
** close, on the current field); CHANGE_FIELDSEQUENCE moves field `from` to
** position `to` of the field order (-1 out of range). */
int __selaedit(int *frf, int *callmask, int *sprung, int *mnr, int *fenr, int *nextfld, STRING a, STRING b,
               STRING c, STRING var, int *funkma, char **funkte, int (*macros)(int), int macro1, int macro2);
int __editfield(int mode, int *funkma, char **funkte, int (*macros)(int), int *callmask, int *sprung, int *mnr,
                int *fenr, int row, int col, STRING var, STRING a, STRING b, STRING c, STRING var2);
STRING __seldb(int *sprung, char **funkte, int (*macros)(int), STRING a, STRING b, int row, int col);
STRING __gr_get_listbox_selected_items(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax,
                                       int *frf, STRING separator);
int __set_tab_stops(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax, int *frf, int n);
int __gr_showdropdown(char **feldatt, int *frf, int feldmax, int fenr, int n);
int __change_fieldsequence(char **feldatt, char **feldvar, char **buttatt, int feldmax, int *maskflag, char **mrf,
                           int *frf, int *frf2, int mnr, int (*macros)(int), int *funkma, int from, int to);

/* ======================================================= list view */
/* GR_LISTVIEW: modal 1 a line chosen (ZOLM_LISTVIEW$), 0 Esc; NOWAIT 0;
** -1 with the error number in OK. The companions answer 0 or an error
** number (runtime/masks/listview.cpp says what the arguments mean). */
int __list_view(int *sprung, char **funkte, int (*macros)(int), int wait, int macro, int interval, STRING *rows,
                STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6, STRING sep,
                STRING var, int n2);
int __listview_delete_item(STRING item);
int __listview_insert_item(STRING item);
int __gr_listview_hilite(long row, int mode);
int __listview_change_text(int n, STRING text);
int __listview_set_mode(int mode); /* 0 report, 1 list, 2 small icons, 3 large icons */
extern STRING e_listview;          /* ZOLM_LISTVIEW$: the selected line */

/* ======================================================= FTP, mail and sound */

/* Each gives 0 (or its value) when it worked and -1 (a string built-in:
** the empty string) when not, with the cause in OK, the server's reply in
** OK2 and a text in ERRORTEXT$; the files of runtime/comm say what every
** argument means. */
int __ftp_getfile(STRING server, STRING user, STRING password, STRING remote, STRING local, STRING mode);
int __ftp_putfile(STRING server, STRING user, STRING password, STRING local, STRING remote, STRING mode);
int __ftp_deletefile(STRING server, STRING user, STRING password, STRING remote);
STRING __ftp_getfileinfo(STRING server, STRING user, STRING password, STRING folder, STRING pattern, STRING sep,
                         int type, int kind, int sub);
int __mapi_send_mail(int flags, STRING to, STRING cc, STRING subject, STRING text, STRING files, int port,
                     STRING server, STRING from, STRING bcc);
int __mapi_logon(int flags, STRING profile);
int __mapi_logoff(void);
/* the message's place in the inbox, 0 when there is none, -1 */
int __mapi_read_mail(STRING from, STRING to, STRING cc, STRING subject, STRING text, STRING date, STRING files,
                     STRING sep, int number, int flags);
int __gr_playsound(STRING file, int flags, int kind);
STRING __gr_mci_send(STRING command, long *error);
STRING __gr_mci_get_error(long error);

/* ======================================================= communication this system does not have */

/* Each answers at once with its failure value (-1, the empty string);
** core/unavailable.cpp says why each is missing. */

int ddecl_execute(STRING service, STRING topic, STRING command);
int ddecl_poke(STRING service, STRING topic, STRING item, STRING data);
int ddecl_hole_req_item(STRING service, STRING topic, STRING item, STRING var, int (*macro)());
int ddecl_anmeld_adv(STRING service, STRING topic, STRING item, STRING var, int (*macro)());
int ddecl_stop_adv(STRING service, STRING topic, STRING item);
int ddecl_connect(STRING service, STRING topic);
int ddecl_hole_req_item_sync(STRING service, STRING topic, STRING item, STRING var, int timeout);
int ddese_anmeld_item_adv(STRING service, STRING topic, STRING item);
int ddese_liefere_item_adv(STRING service, STRING topic, STRING item, STRING data);
int ddese_stop(STRING service, STRING topic);
int ddese_anmeld_execute(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_poke(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_item_req(STRING service, STRING topic, STRING var, int (*macro)());
int ddese_anmeld_service(STRING service);
int __ole_initialize(void);
int __ole_uninitialize(void);
int __ole_createobject(STRING name, long *object);
int __ole_invoke(int kind, long object, STRING name, STRING types, ...);
int __tapi(STRING a, STRING b, STRING c, STRING d);
int __internet_dial(int flags, STRING entry);
STRING __get_internet_connection(void);
int __internet_hangup(void);

/* ======================================================= printer figures and queries */

/* Units: 1 twips, 2 points, 3 millimetres, else raster cells. */

int __gr_lpline(int unit, double row, double col, double row2, double col2, int pen, int r, int g, int b);
int __gr_lpcircle(int unit, double row, double col, double radius, double filled, int pen, int r, int g, int b);
int __gr_lpfillrect(int unit, double row, double col, double height, double width, int r, int g, int b);
int __gr_lppolygon(int unit, STRING points, int filled, int pen, int r, int g, int b);
int __lprint_picture(double row, double col, double height, double width, int mode, STRING name);
int __gr_lppaperboxnumber(STRING name);
STRING __gr_lppaperboxnames(void);
STRING __gr_lpdevicename(void);
STRING __gr_lpqueuestatus(STRING printer, long *count);
STRING __gr_get_printernames(STRING sep);
STRING __gr_get_fontnames(int a, int b, STRING sep);
int __get_lpcolor(void);
int __show_lprecorder_file(STRING name, int mode);
/* The program's own print routine for the print preview: set with a
** non-zero argument, the preview's print command calls it with that
** argument (the recording shown is named in ZOLM_LPRECORDER_FILE$) in
** place of printing the recording itself. No statement sets them: a
** program that prints its previews itself declares and sets them. */
extern int (*zo_preview_print_routine)(long argument);
extern long zo_preview_print_argument;

/* ======================================================= built-in CALL functions */

/* Folders, the topmost window, the client's file dialog, the registry (a
** profile file), serial ports (COM1 = /dev/ttyS0) and library functions;
** outputs are integer helper variables (long). */

int __getsystemdir(STRING result);
int __getwindowsdir(STRING result);
int __topmost(int on, int a, int b);
int __openfile_client(STRING result, long *code, STRING title, STRING filter, STRING folder, STRING file,
                      STRING default_ext, int filter_index, int multiple, STRING separator, int save, int reserved);
int __getregvalue(STRING root, STRING key, STRING name, STRING result, long *rc);
int __setregvalue(STRING root, STRING key, STRING name, STRING value, long *rc);
int __delregvalue(STRING root, STRING key, STRING name, long *rc);
int __opencomm(long *handle, STRING port, STRING settings, int inbuf, int outbuf, long *rc);
int __writecomm(int handle, STRING data, long *written, long *rc);
int __readcomm(int handle, STRING buffer, int count, long *got, long *rc);
int __closecomm(int handle, long *rc);
int __dllfunction(STRING library, STRING function, STRING kinds, ...);

/* ======================================================= extended statements: window settings */

int __gr_hscrollpos(int n);                             /* GR_HSCROLLPOS */
int __gr_vscrollpos(int n);                             /* GR_VSCROLLPOS */
int __gr_comboboxheight(int n);                         /* GR_COMBOBOXHEIGHT */
int __gr_create_menue(int n);                           /* GR_CREATE_MENUE */
int __gr_get_menue_bitmapsize(long *height, long *width); /* GR_GET_MENUE_BITMAPSIZE */
int __wquit(int n);                                     /* WQUIT */

/* ======================================================= films */

int __play_pictures(int a, int b, double row, double col, double height, double width, int c, STRING names);

/* ======================================================= menus, field places, pictures, file access */

/* MENUE$, MOVE_PICTURE, GR_DIALOGHEADER, GR_GRIDSETTING, ALLOW_ACCESS and
** DENY_ACCESS. MENUE$: the colours as four colour variables (items, the
** marked item), then pairs of texts (code, text), NULL at the end; the
** chosen item's code or the empty text. __field_access: 1 allows, 2 denies
** a field of a file (0: all its fields); a denied field reads as blanks and
** keeps its stored bytes when the record is written. */
STRING __menu(STRING title, int mode, int vertical, int row, int col, int width, int c1, int c2, int c3, int c4, ...);
int __move_picture(STRING name, double row, double col, double row2, double col2);
int __gr_dlgheader(int n, STRING text);                 /* GR_DIALOGHEADER */
int __gr_grid(double rows, double cols, int a, int b, int c, int d); /* GR_GRIDSETTING */
int __field_access(int kind, int file, int field);      /* ALLOW_ACCESS, DENY_ACCESS */
/* ADD_INDEXFILE, REMOVE_INDEXFILE: a file described in the program's
** ZOLMDLIB becomes (or stops being) a file of the program; ok1/ok2. */
int __add_indexfile(STRING name);
int __remove_indexfile(STRING name);

/* FIELDMOVE, FIELDLOAD: the places of the current mask's fields moved by
** the user and kept per program in "<program>.fld" in the folder
** ZOLM_FIELDLOAD_PATH$; 0, 1 (left with Esc, nothing saved), -1. */
extern STRING zo_fieldload_path;                        /* ZOLM_FIELDLOAD_PATH$ */
int __fmove(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr,
            int (*dform)(void), int (*masken)(int, struct fles_felder *), char *progname, int *maskflag, char **mrf, int *frf,
            int *frf2, int *sprung, char ***p_feldatt);
int __fload(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr, char *progname,
            int *maskflag, char **mrf, int *frf, int *frf2);

/* ======================================================= system variables */

/* System variables of the macro language that hold what the program
** assigns (numbers 0, texts empty at start) unless a comment says what the
** run time does with them. The others are declared with the routines of
** their layer above. */
extern int e_processid;      /* ZOLM_PROCESSID: id of the main thread, set by __init */
extern int zo_border;        /* ZOLM_WINDOW_BORDER (2): passed to __window by browse and list */
/* results and messages */
extern STRING e_errortext;   /* ERRORTEXT$ */
extern STRING e_ok;          /* ZOLM_OK$ */
extern STRING zo_retry;      /* ZOLM_RETRY$ */
extern STRING e_ole_error;   /* ZOLM_OLE_ERROR$ */
extern STRING e_stdout;      /* ZOLM_STDOUT$ */
/* program, main window and screen */
extern STRING e_client_name, e_file_separator;    /* ZOLM_CLIENT_NAME$, ZOLM_FILE_SEPARATOR$ */
extern STRING e_dec_sep, e_group_sep;             /* ZOLM_DECIMAL_SEPARATOR$, ZOLM_GROUPING_SEPARATOR$ */
extern STRING e_menue, e_menuek;                  /* ZOLM_MENUE$, ZOLM_MENUE_KEY$ */
extern int e_mainsize, e_dlgid;                   /* ZOLM_MAINSIZE, ZOLM_DLGID */
extern int zo_title, zo_center, zo_childwindow;   /* ZOLM_TITLE, ZOLM_CENTER, ZOLM_CHILDWINDOW */
extern int zo_windowstyle, zo_wfill, zo_mfill;    /* ZOLM_WINDOWSTYLE, ZOLM_WINDOWFILL, ZOLM_SCREENFILL */
extern int zo_scroff, zo_shadow, zo_displaymode;  /* ZOLM_SCREENOFF, SHADOWCOLOR, ZOLM_DISPLAYMODE */
extern int zo_hscroll, zo_vscroll;                /* ZOLM_HSCROLL, ZOLM_VSCROLL */
extern int zo_standard_popup, zo_tooltip_delay;   /* ZOLM_STANDARD_POPUP, ZOLM_TOOLTIP_DELAY */
extern int zo_gr_menue_bitmap, zo_icon_type;      /* ZOLM_GR_MENUE_BITMAP, ZOLM_ICON_TYPE */
extern int zo_propfont_stretch, zo_picture_caching; /* ZOLM_PROPFONT_STRETCH, ZOLM_PICTURE_CACHING */
extern int zo_hilitemode;                         /* ZOLM_HILITEMODE */
extern double zo_box_extent_hori, zo_box_extent_verti; /* ZOLM_BOX_EXTENT_HORI, _VERTI */
/* keyboard, mouse and timing */
extern int zo_clear_keybuffer, zo_mouse_click;    /* ZOLM_CLEAR_KEYBOARD_BUFFER, ZOLM_MOUSE_CLICK */
extern int zo_inkey_interval, zo_message_interval; /* ZOLM_INKEY_INTERVAL, ZOLM_MESSAGE_INTERVAL */
/* data passed between macros and the mask engine */
extern double zo_ndata;                           /* ZOLM_DATA */
extern STRING zo_adata;                           /* ZOLM_DATA$ */
extern int zo_trans2, zo_num_field_mode;          /* ZOLM_TRANSFER2, ZOLM_NUM_FIELD_MODE */
extern double zo_alpha_len_1, zo_alpha_len_2;     /* ZOLM_ALPHA_FIELDLENGTH_1, _2 */
extern int zo_intern_data;                        /* ZOLM_INTERN_DATA */
/* selection windows */
extern int zo_sel, zo_sela_selection;             /* ZOLM_SELECT, ZOLM_SELECTA_SELECTION */
extern int zo_sel_transparentmode, zo_save_select; /* ZOLM_SELECT_TRANSPARENTMODE, ZOLM_SAVE_SELECT */
extern STRING zo_sel_checkboxchar;                /* ZOLM_SELECT_CHECKBOXCHAR$ */
extern STRING zo_on_selectline_columns;           /* ZOLM_ON_SELECTLINE_COLUMNS$ */
/* files, configuration, data server, ODBC, reports */
extern int zo_filemode, zo_inifile_mode;          /* ZOLM_FILEMODE, ZOLM_INIFILE_MODE */
extern int zo_read_ahead, zo_optimize_2t;         /* ZOLM_DATA_SERVER_READ_AHEAD, ZOLM_OPTIMIZE_2T */
extern int zo_client_feedback, zo_odbc_connect;   /* ZOLM_CLIENT_FEEDBACK, ZOLM_ODBC_CONNECT */
extern int zo_repformat;                          /* ZOLM_REPFORMAT */
/* printing */
extern int zo_lprintmode, zo_lprint_orientation;  /* ZOLM_LPRINTMODE, ZOLM_LPRINT_ORIENTATION */
extern int zo_print_orientation;                  /* ZOLM_PRINT_ORIENTATION */
extern int zo_lp_dpi_x, zo_lp_dpi_y;              /* ZOLM_LP_DPI_X, ZOLM_LP_DPI_Y */
extern int zo_get_lpgridcursor, zo_winprint_status; /* ZOLM_GET_LPGRIDCURSOR, ZOLM_WINPRINT_STATUS */
/* text editor control */
extern int zo_editor_type, zo_editor_fontheight;  /* ZOLM_EDITOR_TYPE, ZOLM_EDITOR_FONTHEIGHT */
extern STRING zo_editor_fontname, zo_editor_filter; /* ZOLM_EDITOR_FONTNAME$, ZOLM_EDITOR_FILTER$ */
extern STRING zo_editor_def_ext;                  /* ZOLM_EDITOR_DEFAULT_EXTENSION$ */
/* DDE conversations */
extern int zo_dde_ok;                             /* ZOLM_DDE_OK */
extern STRING zo_dde_topic, zo_dde_item;          /* ZOLM_DDE_TOPIC$, ZOLM_DDE_ITEM$ */
/* key recorder */
extern int recorder_onoff, play_recorder;         /* ZOLM_RECORDER_ON, ZOLM_RECORDER_PLAY */
extern int zo_rec_timeout;                        /* ZOLM_RECORDER_TIMEOUT */
extern STRING zo_rec_string;                      /* ZOLM_RECORDER_STRING$ */

/* ======================================================= provided by the program */

/* Record lock table, lotabmax + 1 entries per column. */
extern int lotab_of[];
extern int lotab_fh[];
extern int lotab_lg[];
extern long lotab_sa[];

int __indcl(int type);

extern int servver; /* the database-server version the program was built for (250) */

/* dBASE field table of the current file, filled by __db(n). */
extern char *dbname[];
extern char dbtyp[];
extern int dblaenge[];
extern int dbnks[];
extern int zo_dblen; /* entries of the dBASE field table */
int __db(int n);

/* Program settings and record moves (generated main program). */
extern int zo_ansi;  /* texts are already in the Windows character set */
extern char *daten;  /* record buffer of the record statements */
int __wdaten(int access, int file);
int __ldaten(int access, int file, char *record);
int __db(int file);

/* The program's file table and file-access functions (generated main
** program): buffers, key builder, record moves, opens. */
extern int datei_max;      /* highest file number of the program */
extern char *daten2;       /* second record buffer */
extern char *zo_suchkey;   /* key to search; all keys of a record joined by "|" */
extern char *zo_retkey;    /* key returned by a read */
extern char *zo_hilfkey;   /* scratch key */
extern int zo_suchkeylen;  /* size of the three key buffers */
extern int zo_datenlen;    /* size of the record buffers */
int __key(int file, int k, char *buffer);           /* key k (0-based) from the field variables */
int __lwdaten(int dir, int access, int file, char *record);
int __gdinit(int file);
int __indop1(int file);
int __indop(int op_flag);

/* The main routine (Windows form) that the run time's entry calls with the
** module file name and the command line; it does not return while the
** program runs. */
int ZolmMain(char *command, char *envp);
/* The status-line switch of a Windows main program (clears
** gr_statusline_fl when it was generated without status line); the run
** time's entry calls it during start-up. */
int __gr_stat_fl(void);

/* Window and start-up settings of the generated program's header. */
extern char *gr_header;       /* caption of the main window */
extern char *gr_ini_filename; /* configuration file; empty: program name + ".ini" */
extern char *gr_icon;         /* icon of the main window; empty: "ZOLM" */
extern int gr_center_icons, zolm_standard, gr_color_window, gr_maxicons, gr_icon_right;
extern int gr_iconsize_y, gr_iconsize_x, gr_iconsize_rand, gr_iconsize_y_max, gr_iconsize_x_max;
extern int gr_mainsize_y, gr_mainsize_x; /* rows and columns of the main grid */
extern int gr_pixel_y, gr_pixel_x;       /* main window height and width (640 x 480 base) */
extern int gr_mainpos_y, gr_mainpos_x;   /* top and left; -999 both: centred */
extern int gr_menue, gr_sizemax, gr_no3d, gr_noini, gr_comboboxheight;
extern int gr_nominimize, gr_nomaximize, gr_nothickframe, gr_noiconstretch, gr_noconfig;
extern int gr_iconspace[25];
extern unsigned char zo_charset;
extern int g_func[17];       /* key code of each standard editing function */
/* ZOLM_PROG$; a sub-program (ZOLM_UNTERPROGRAMM defined before this header)
** has a name of its own in its module. */
#ifndef ZOLM_UNTERPROGRAMM
extern STRING e_progname;
#endif
extern STRING e_gendate;     /* ZOLM_GENDATE$: the main program's generation date */

/* What the generated program's header declares beyond this header: per
** window level the tables that the run time of this system keeps itself
** (the program's copies are never read), the file table's switches, and
** the program's own tables. */
typedef struct { void *inhalt; int zeilen, spalten; } BILDSPEICH;
typedef struct { void *knoepfe; int anzahl; } WBUTTON;
typedef struct { int zeile, spalte, hoehe, breite; } WINPOS;
typedef struct { void *boxen; int anzahl; } WBOXEN;

#ifdef __cplusplus
}
#endif

/* The names of the C library's mathematical functions that generated code
** calls (SQR is "sqrt((double)(x))", LOG "log(...)", EXP, POW, SIN, COS,
** TAN, ATN) stand for the checked forms above, so that SQR(-1), LOG(0) or
** EXP(1000) show the math error and give 0.0 instead of a NaN or an
** infinity. <math.h> is read first, so that its own declarations keep
** their names; a program that takes the address of one of them gets the C
** library's function. Only C sees these names: the run time (C++) calls
** the C library itself. */
#ifndef __cplusplus
#include <math.h>
#define sqrt(x) __zo_sqrt(x)
#define log(x) __zo_log(x)
#define exp(x) __zo_exp(x)
#define pow(x, y) __zo_pow(x, y)
#define sin(x) __zo_sin(x)
#define cos(x) __zo_cos(x)
#define tan(x) __zo_tan(x)
#define atan(x) __zo_atan(x)
#endif

#endif /* ZOLM_H */
