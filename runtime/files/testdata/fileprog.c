/*
** A Windows program written the way the code generator writes one, with two
** data files: KUNDEN (own file, shared, 40-byte records with a packed
** field) and ARTIKEL (a dBASE file). The first word of its command line
** chooses what its main macro does; what it sees goes into a log (channel
** 1) named after the word:
**   anlegen    writes, rewrites, reads, starts, steps, deletes and searches,
**              with the file events bound (anlegen.log)
**   reorg      REORG of both files, then every record by every key (reorg.log)
**   aendern_a  reads customer 100001, writes "gelesen.flg", waits for
**              "weiter.flg", then writes it back (a.log)
**   aendern_b  reads customer 100001 and writes it changed (b.log)
**   halten     reads customer 100001 under NOUNLOCK, so that its lock stays,
**              writes "gehalten.flg" and waits for "los.flg" (halten.log)
**   lesen      reads customer 100001 with no lock-wait limit (lesen.log)
**   allein     opens the customers single-user (OPENMODE 0) and counts them
**              (allein.log)
** The key strings carry the byte 127 between their parts; the generator
** writes that byte itself, this file writes it as \177.
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=2;
char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen=29;
/* Room for the longest record, the 40 bytes of KUNDEN, and a terminating NUL. __initdaten
   allocates daten and daten2 with the same 41, so a longer record means changing these numbers
   together. */
int zo_datenlen=41;
char *dbname[3];
char dbtyp[3];
int dblaenge[3];
int dbnks[3];
/* Number of entries in the four dBASE field tables above. __initdaten allocates this many name
   buffers, so it must equal the array size of 3. dbanz, in contrast, holds the highest index in
   use. */
int zo_dblen = 3;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="FILEPROG";
char *gr_ini_filename="";
char *gr_icon="";
int gr_center_icons=1;
int gr_iconspace[25];
int zolm_standard=0;
int gr_color_window=0;
int gr_maxicons=0;
int gr_icon_right=0;
int gr_iconsize_y=22;
int gr_iconsize_x=22;
int gr_iconsize_rand=0;
int gr_iconsize_y_max=26;
int gr_iconsize_x_max=26;
int gr_mainsize_y=24;
int gr_mainsize_x=80;
int gr_pixel_y=480;
int gr_pixel_x=560;
int gr_mainpos_y= -999;
int gr_mainpos_x= -999;
int gr_menue=0;
int gr_sizemax=0;
int gr_no3d=0;
int gr_noini=0;
int gr_comboboxheight=0;
int gr_nominimize=0;
int gr_nomaximize=0;
int gr_nothickframe=0;
int gr_noiconstretch=0;
int gr_noconfig=0;
/* The lock table is a set of parallel arrays with one index. Their 100 entries go with lotabmax=99
   in ZolmMain, which is the last valid index and not a count. */
int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int lotab_user[100];
/* The window tables have 51 entries so that every number up to windmax (50, set in ZolmMain) is a
   valid index. */
int wsichadd[51];
int wsichtyp[51];
int wsichsh[51];
int wsichze[51];
int wsichsp[51];
int wsichbr[51];
int wsichx[51];
int wsichy[51];
int wsichcol[51];
int tab_control[51];
int tab_controlwt[51];
int wsichwx[51];
extern int __iopen();
extern int __iclose();
extern int __unlok();
extern int __lok();
extern int __delete();
extern int __next();
extern int __prev();
extern int __eread();
extern int __search();
extern int __replac();
extern int __strt();
extern int __ewrite();
extern int __reorg();
extern int __users();
extern int wx,wy;
static struct string h_progname= { 8,8,"fileprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int sprung,nextfld,feldmax1;

static int __mac1();
static int __mac2();
static int __mac3();
static int __mac4();
static int __mac5();
static int __mac6();
static int __mac7();
static int __mac8();
static int __mac9();
static int __mac10();
static int __mac11();
static int __mac12();
static int __mac13();
static int __mac14();
static int __mac15();
static int __mac16();

/* Index-Datei-Variable */
STRING d_1[6];            /* KUNDEN   */
/* The fields use the indexes from 1, so three fields need four entries; the same holds for the
   five fields of d_1. */
STRING d_2[4];            /* ARTIKEL  */

/* Hilfs-Variable */
static long   h_1;                    /* VORHER% */
/* Switch for __mac7: while it is 1, the before-read event refuses each read of KUNDEN. */
static long   h_2;                    /* SPERRE% */
static long   h_3;                    /* N% */
static STRING h_4;                    /* AUS$ */
static STRING h_5;                    /* ZEILE$ */
/* h_6 and h_7 take copies of ok1 and ok2 for the log. The error macro __mac11 writes to them as
   well, so a value kept here does not survive a file call that runs into an error. */
static long   h_6;                    /* OK1% */
static long   h_7;                    /* OK2% */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  if (sprung>0) sprung=0;
  /* These numbers are the program's macro addresses: ZolmMain, the macros themselves and the
     gfunknr entries all use them. Renumbering a case therefore means changing every one of those
     places. */
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
    case 3: __mac3(); goto ende;
    case 4: __mac4(); goto ende;
    case 5: __mac5(); goto ende;
    case 6: __mac6(); goto ende;
    case 7: __mac7(); goto ende;
    case 8: __mac8(); goto ende;
    case 9: __mac9(); goto ende;
    case 10: __mac10(); goto ende;
    case 11: __mac11(); goto ende;
    case 12: __mac12(); goto ende;
    case 13: __mac13(); goto ende;
    case 14: __mac14(); goto ende;
    case 15: __mac15(); goto ende;
    case 16: __mac16(); goto ende;
    /* An unknown number also answers 1, so a caller cannot tell from the result whether a macro
       ran. */
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static int __ginit2();

static int __ginit()
{ static int g_fl;
  int i;
for (i=1;i<44;i++) ;
/* The static mark lets the set-up run once. A second call returns here, before the driver tables
   are reset and h_4 and h_5 are allocated again. */
if (g_fl==99) return 1; else g_fl=99;
__ginit2();
h_4=__hinit(80);
h_5=__hinit(80);

ginit=1;
return 1;
}

/* Sets up the field strings of one file. The lengths end with 0; in KUNDEN the positive ones (6,
   4, 20) are texts and the negative ones (-7, -6) are numbers, and __finit gets the field count.
   Numbers other than 1 and 2 go to the dynamic files, as in the other dispatchers below. */
__gdinit(nr)
int nr;
{ switch (nr)
  {
    case 1: __dinit(0,d_1,6,4,20,-7,-6,0); __finit(1,5); return 1;
    case 2: __dinit(0,d_2,10,-7,-8,0); __finit(2,3); return 1;
    default: return __dyngdinit(nr);
  }
}

static int __lwdat1(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* The 5 is the field count, then come the widths in record order. The -7 is the packed number: its
   seven digits take 4 bytes, so the record is 6+4+20+4+6 = 40 bytes, with the packed field at
   position 31 and the last field at 35. The key descriptions in __indop1 rely on these positions. */
__mov(zugriff,1,40,typ,0,0,d_1,datstr,5,6,4,20,-7,6);
  return 1;
}

static int __lwdat2(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* Three fields follow as pairs of width and decimals, with -1 where there are no decimals: 10,-1
   for the name, 8,2 for the price, 8,-1 for the date. The data starts at position 2, behind the
   deletion mark of a dBASE record, so 1+10+8+8 gives the 27 bytes. */
__movdb(zugriff,2,27,typ,0,0,d_2,datstr,2,3,10,-1,8,2,8,-1);
  return 1;
}

/* Common entry for both directions: __ldaten comes with typ 1 and a buffer of its caller's,
   __wdaten with typ 2 and the program's own buffer daten. Typ 1 also marks the display for refresh
   when autodisplay_fl is on. */
__lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }
  switch(datnr)
  {
    case 1: __lwdat1(typ,zugriff,datstr); return 0; /* KUNDEN   */
    case 2: __lwdat2(typ,zugriff,datstr); return 0; /* ARTIKEL  */
    default: return __dynlwdaten(typ,zugriff,datnr,datstr);
  }
}
__ldaten(zugriff,datnr,datstr)
int zugriff;
int datnr;
char *datstr;
{ return __lwdaten(1,zugriff,datnr,datstr);
}
__wdaten(zugriff,datnr)
int zugriff;
int datnr;
{ return __lwdaten(2,zugriff,datnr,daten);
}

/* Builds a key from the current field contents, so the fields must be set before the call. Key
   numbers count from 0. Key 1 is the group and the packed amount, 4+4 = 8 bytes, which must agree
   with the key description given at the open. An unknown key answers -1 and leaves keyfeld
   untouched. */
static int __key1(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_1[1]->p,CHNULL); __konv(keyfeld,1,1); return 0;
    case 1: _cat(keyfeld,d_1[2]->p,__pack(d_1[4]->p,7),CHNULL); __konv(keyfeld,1,1); return 0;
    default: return -1;
  }
}
}

/* The keys of ARTIKEL: 0 is the name, 1 the price. The two differ in the second argument of
   __konv, 0 for the name and 1 for the price. */
static int __key2(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_2[1]->p,CHNULL); __konv(keyfeld,0,2); return 0;
    case 1: _cat(keyfeld,"0",d_2[2]->p,CHNULL); __konv(keyfeld,1,2); return 0;
    default: return -1;
  }
}
}

__key(datnr,keynr,keyfeld)
int datnr,keynr;
char *keyfeld;
{ switch(datnr)
  {
    case 1: return __key1(keynr,keyfeld); /* KUNDEN   */
    case 2: return __key2(keynr,keyfeld); /* ARTIKEL  */
    default: return __dynkey(datnr,keynr,keyfeld);
  }
}

/* Enters the engine's functions for both files in the driver tables. Opening, closing, locking and
   reorganising go through these pointers, so this must have run before __indop; ZolmMain sees to
   that by calling __ginit first. */
static int __ginit2()
{ int i;
xzolmtre=zolmtree;
for (i=1;i<=2;i++) {
__xiopen[i]=__iopen;
__xiclose[i]=__iclose;
__xunlok[i]=__unlok;
__xlok[i]=__lok;
__xdelete[i]=__delete;
__xnext[i]=__next;
__xprev[i]=__prev;
__xread[i]=__eread;
__xsearch[i]=__search;
__xreplac[i]=__replac;
__xstart[i]=__strt;
__xwrite[i]=__ewrite;
__xreorg[i]=__reorg;
__xusers[i]=__users;
__xrecno[i]=__recno;
__gdinit(i);
openmode[i]=0;
}
/* The names and modes come after the loop because the loop sets every openmode to 0. KUNDEN
   becomes shared (1) here, ARTIKEL stays single-user. __mac1 may still change the mode, since it
   runs after this and before the open. */
strcpy(iopenname[1],"KUNDEN");
datei_typ[1]='E';
openmode[1]=1;
strcpy(iopenname[2],"ARTIKEL");
datei_typ[2]='D';
/* The length passed is that of the bare name, 6 for KUNDEN and 7 for ARTIKEL, without the
   terminating NUL. */
for (i=1;i<=2;i++)
  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);
return 1;
}

/* Describes the fields of ARTIKEL in tables that all dBASE files share, so it has to be called
   again whenever another file's description may be in them. The name buffers come from
   __initdaten, which must have run before. The widths 10, 8 and 8 must agree with __lwdat2. */
static int __db2()
{ d_h=d_2;
strcpy(dbname[0],"BEZ");
dblaenge[0]=10;
dbtyp[0]='C';
strcpy(dbname[1],"PREIS");
dblaenge[1]=8;
dbnks[1]=2;
dbtyp[1]='N';
strcpy(dbname[2],"DATUM");
dblaenge[2]=8;
dbtyp[2]='D';
/* The highest field index, not the count: three fields give 2. */
dbanz=2;
}
__db(datnr)
int datnr;
{ switch(datnr)
  {
    case 2: __db2(); return 1;
    default: return __dyndb(datnr);
  }
}
/* Gives the field array of a file by its number. A number other than 1 or 2 answers a null
   pointer, which the caller has to check for. */
STRING *__get_d_x(datnr)
int datnr;
{ switch(datnr)
  {
     case 1: return d_1;
     case 2: return d_2;
     default: return (STRING *) 0;
  }
}
__indop1(datnr)
int datnr;
{ switch(datnr)
  {
    case 1: datensatz_laenge[1]=40;
            keytyp[1]="22";
            /* Type, position and length of each key part. The second key has two parts: 4 text
               bytes from position 7 (the group) and 4 numeric bytes from position 31 (the packed
               amount). The open call below repeats these positions in its own notation, so both
               must change together with the record. */
            keytyp2[1]="A,1,6;A,7,4,N,31,4;";
            (*__xiopen[1])(1,1,0,2,1024,"40|6\1771}6|8\1777}4\17731}4","NNXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    case 2: datensatz_laenge[2]=27;
            keytyp[2]="31";
            keytyp2[2]="a,2,10;N,12,8;";
            /* __db(2) comes first so that the shared field tables describe this file when it is
               opened. The text reads as record length 27, a key of 10 bytes from position 2 and
               one of 8 bytes from position 12. An octal escape in C takes at most three digits, so
               \1772 is the byte 127 followed by the digit 2. */
            __db(2); (*__xiopen[2])(1,2,1,2,1024,"27|10\1772}10|8\17712}8","JNXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    default: return __dynopen(datnr);
  }
}
/* Opens the files in order and stops at the first one that fails. The result is 1 in either case;
   the caller learns of a failure from ok1, as ZolmMain does. The progress message appears only
   when opencl_fl is 1 and op_flag is not 999. */
__indop(op_flag)
int op_flag;
{ int i,anzeigen=0;
  char hm[280];
  ok1=0; ok2=0;
  strcpy(hm,"Dateien werden ge\224ffnet");
  if (op_flag!=999 && opencl_fl==1) anzeigen=1;
  for (i=1;i<=2;i++)
      { if (anzeigen) { strcat(hm,"."); __gmess(hm); }
        /* The path is settled before the open. */
        __ipath(0,i,"",hilf_frei); __indop1(i);
        if (ok1!=0) return 1;
      }
  __gmess("");
  return 1;
}
/* Closes the files and, depending on cl_flag, ends the program: 1 leaves through exit(0), 5 does
   the same closing work but returns 0, and other values just close the files and return 1. */
__indcl(cl_flag)
int cl_flag;
{ int i;
  /* With any flag but 999, __endmac can stop the closing: on -1 the files stay open and the
     program goes on. */
  if (cl_flag!=999) if (__endmac(2) == -1) return 1;
  /* Just the files marked 1 are closed. ARTIKEL, which __mac1 may have marked -1 to keep it shut,
     is passed over. */
  for (i=1;i<=datei_max;i++)
      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}
static __initdaten()
{ int i;
  daten = malloc(41);
  daten2 = malloc(41);
  zo_suchkey = malloc(2069);
  zo_retkey = malloc(2069);
  zo_hilfkey = malloc(2069);
  /* 21 bytes hold a field name of up to 20 characters and its NUL; server_db in srvdienst.cpp
     limits its copies to the same size. */
  for (i=0;i<zo_dblen;i++)
      if ((dbname[i]=malloc(21)) == CHNULL) __nospace();
  return 1;
}

/* The order of the steps matters: buffers, then the driver tables and fields, then macro START,
   which chooses the log and may change how the files are opened, then the open itself, and last
   macro HAUPT, which needs the open files. */
int ZolmMain(command,envp)
char *command;
char *envp;
{ int feld_inv;
  int __macros();
  int i;
  __init(0); lotabmax=99; lotabakt= -1;
  /* A negative handle marks a free entry of the lock table, and lotabakt= -1 says that no entry is
     in use yet. A zero would pass for a handle. */
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  /* e_command becomes the command line, a blank and envp. The macros look for their word in this
     joined text with a blank in front of it. */
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  __initdaten();
  __ginit();
  /* mnr= -99 stands for "not set": if macro 2 leaves it alone, it becomes 1 afterwards. */
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  nextfld=0; __macros(1);
  /* When a file does not open, __indcl(1) closes what is open already and ends the program. */
  __indop(1); if (ok1!=0) __indcl(1);
  nextfld=0; __macros(2);
  if (mnr== -99) mnr=1;
  __indcl(1);
  return 1;
}

/* A customer line: KUNDE nr gruppe name umsatz menge */
static int __mac13() /* Macro: ZEIGEN */
{ int hfrei=hilf_frei;
  /* The macros with a body note hilf_frei and akt_frei on entry and put them back at e99. So a
     macro called in the middle of another one, as this one is from the loops below, leaves its
     caller's marks as they were. */
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("KUNDE "),d_1[1],__konst(" "),d_1[2],__konst(" "),
        d_1[3],__konst(" "),d_1[4],__konst(" "),d_1[5],NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Runs before the files are opened, which is why the open mode, the files to keep closed and the
   error macro are settled here. The blank in each search word makes it match at the start of a
   word: " lesen" is not found in "gelesen", while " aendern_" covers both aendern_a and aendern_b. */
static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" anlegen"))>0)
     ok1=__zoopen((int)(1),__konst("anlegen.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" reorg"))>0)
     ok1=__zoopen((int)(1),__konst("reorg.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" aendern_a"))>0)
     ok1=__zoopen((int)(1),__konst("a.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" aendern_b"))>0)
     ok1=__zoopen((int)(1),__konst("b.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" halten"))>0)
     ok1=__zoopen((int)(1),__konst("halten.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" lesen"))>0)
     ok1=__zoopen((int)(1),__konst("lesen.log")->p,"o",0L,hfrei);
  /* the programs that run beside another one use the customers only: the
  ** articles (single-user) stay closed (DONTOPEN ARTIKEL) */
  if (__inst(1,e_command,__konst(" aendern_"))>0 || __inst(1,e_command,__konst(" halten"))>0 ||
      __inst(1,e_command,__konst(" lesen"))>0)
     if (datopen[2]==0) datopen[2]= -1;
  if (__inst(1,e_command,__konst(" allein"))>0)
   { openmode[1]=0;
     ok1=__zoopen((int)(1),__konst("allein.log")->p,"o",0L,hfrei);
   }
  /* Binds macro 11 as the error macro. Channel 1 is open by now, so an error during the open of
     the files already finds both the macro and its log. */
  gfunkma[91]=__macros; gfunknr[91]=11;
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" anlegen"))>0) __macros(3);
  if (__inst(1,e_command,__konst(" reorg"))>0) __macros(4);
  if (__inst(1,e_command,__konst(" aendern_a"))>0) __macros(5);
  if (__inst(1,e_command,__konst(" aendern_b"))>0) __macros(6);
  if (__inst(1,e_command,__konst(" halten"))>0) __macros(14);
  if (__inst(1,e_command,__konst(" lesen"))>0) __macros(15);
  if (__inst(1,e_command,__konst(" allein"))>0) __macros(16);
  /* Written after the chosen macro has come back, so a log without ENDE belongs to a run that did
     not get this far. */
  __pra((int)(1),"",1,__konst("ENDE")," ");
  __zoclose((int)(1));
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: ANLEGEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The four file events of KUNDEN go to the macros 7 to 10. They are bound in this macro alone,
     so the other command words work without them. */
  gfunkma[225]=__macros; gfunknr[225]=7;
  gfunkma[1]=__macros; gfunknr[1]=8;
  gfunkma[51]=__macros; gfunknr[51]=9;
  gfunkma[140]=__macros; gfunknr[140]=10;
  /* five customers */
  __zuwa(d_1[1],6,__konst("100001")); __zuwa(d_1[2],4,__konst("GR01"));
  __zuwa(d_1[3],20,__konst("Meier")); __zuwn(d_1[4],7,0,(double)(1500));
  __zuwn(d_1[5],6,0,(double)(10));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d_1[1],6,__konst("100002")); __zuwa(d_1[2],4,__konst("GR02"));
  /* A negative amount, so that the sign has to pass through the packed field too; it is read back
     and logged further down. */
  __zuwa(d_1[3],20,__konst("Huber")); __zuwn(d_1[4],7,0,(double)(-12345));
  __zuwn(d_1[5],6,0,(double)(20));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d_1[1],6,__konst("100003")); __zuwa(d_1[2],4,__konst("GR01"));
  /* \201 is the u with two dots in the OEM code page; the program's texts are kept in that
     character set. */
  __zuwa(d_1[3],20,__konst("M\201ller")); __zuwn(d_1[4],7,0,(double)(0));
  __zuwn(d_1[5],6,0,(double)(30));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d_1[1],6,__konst("100004")); __zuwa(d_1[2],4,__konst("GR02"));
  __zuwa(d_1[3],20,__konst("Schmidt")); __zuwn(d_1[4],7,0,(double)(88888));
  __zuwn(d_1[5],6,0,(double)(40));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d_1[1],6,__konst("100005")); __zuwa(d_1[2],4,__konst("GR01"));
  __zuwa(d_1[3],20,__konst("Bauer")); __zuwn(d_1[4],7,0,(double)(42));
  __zuwn(d_1[5],6,0,(double)(50));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  /* READ, then WRITE: a rewrite */
  __zuwa(d_1[1],6,__konst("100002"));
  /* The read fills all fields of the record, so the write below changes the name and keeps the
     group and the numbers. */
  __drd(1,1,0);
  __zuwa(d_1[3],20,__konst("Huberin"));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  /* WRITE without READ in shared operation: refused */
  __zuwa(d_1[1],6,__konst("100003"));
  __zuwa(d_1[3],20,__konst("Niemand"));
  __dwr(1,1);
  hilf_frei=fu_frei=hfrei;
  /* the before-read event refuses */
  h_2=1;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("VERWEIGERT"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
  /* Without this reset __mac7 would go on refusing the reads further down. */
  h_2=0;
  hilf_frei=fu_frei=hfrei;
  /* START on the group and the packed number, NEXT to the end, PREVIOUS */
  __zuwa(d_1[2],4,__konst("GR02")); __zuwn(d_1[4],7,0,(double)(0));
  /* GR02 has the amounts -12345 and 88888, so the start value 0 lies between its two records and
     matches neither. */
  __dsta(1,1,1);
  __macros(13);
l_1:
  __dnex(1,1,1);
  /* The walk goes on while ok1 is 0; the first NEXT that fails ends it and prints no customer
     line. */
  if (ok1==0)
   { __macros(13);
     goto l_1;
   }
  __dpre(1,1,1);
  __macros(13);
  __dpre(1,1,1);
  __macros(13);
  hilf_frei=fu_frei=hfrei;
  /* DELETE */
  __zuwa(d_1[1],6,__konst("100004"));
  __drd(1,1,0);
  __del(1,1);
  /* Asks for the number that was deleted just before. */
  __drd(1,1,0);
  hilf_frei=fu_frei=hfrei;
  /* the packed number comes back */
  __zuwa(d_1[1],6,__konst("100002"));
  __drd(0,1,0);
  __pra((int)(1),"",1,__plus(__konst("UMSATZ "),d_1[4],NULL)," ");
  hilf_frei=fu_frei=hfrei;
  /* three articles in the dBASE file, READ by name, START by price */
  __zuwa(d_2[1],10,__konst("Apfel")); __zuwn(d_2[2],7,2,(double)(2.5));
  __zuwc(d_2[3],"20240131");
  __dwr(1,2);
  __zuwa(d_2[1],10,__konst("M\201sli")); __zuwn(d_2[2],7,2,(double)(19.99));
  __zuwc(d_2[3],"20231224");
  __dwr(1,2);
  __zuwa(d_2[1],10,__konst("Birne")); __zuwn(d_2[2],7,2,(double)(0.75));
  __zuwc(d_2[3],"00000000");
  __dwr(1,2);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d_2[1],10,__konst("M\201sli"));
  __drd(1,2,0);
  __pra((int)(1),"",1,__plus(__konst("ARTIKEL "),d_2[1],__konst(" "),d_2[2],__konst(" "),d_2[3],NULL)," ");
  /* Starts below the smallest price. By price the order is 0.75, 2.50, 19.99 (Birne, Apfel,
     M\201sli), which is neither the order of writing nor that of the names. */
  __zuwn(d_2[2],7,2,(double)(0));
  __dsta(1,2,1);
  __pra((int)(1),"",1,__plus(__konst("ARTIKEL "),d_2[1],__konst(" "),d_2[2],NULL)," ");
  __dnex(1,2,1);
  __pra((int)(1),"",1,__plus(__konst("ARTIKEL "),d_2[1],__konst(" "),d_2[2],NULL)," ");
  hilf_frei=fu_frei=hfrei;
  /* SEARCH: one text regardless of case into a file of its own, two terms
  ** counted only, and the dBASE file */
  __zuwc(h_4,"");
  h_3=__dsearch(1,(int)(1),__konst("huber"),(long)(0),(int)(0),(int)(0),h_4,__konst(""),(int)(0),0,0,0);
  __pra((int)(1),"",1,__konst("SUCHE"),";");
  __prl((int)(1),"",2,(long)(h_3)," ");
  /* h_4 holds the name of the search's output file; the macro reads it through channel 2 and
     deletes it under the same name. */
  ok1=__zoopen((int)(2),h_4->p,"i",0L,hfrei);
l_2:
  /* The end is tested before each read, so an output file without lines logs no TREFFER. */
  if (!__eof((int)(2)))
   { __zuwh(h_5,__linp((int)(2)));
     /* In a KUNDEN record the first 30 bytes are number, group and name (6+4+20); the packed
        amount, which is not text, begins right behind them. */
     __pra((int)(1),"",1,__plus(__konst("TREFFER "),__left(h_5,(long)(30)),NULL)," ");
     goto l_2;
   }
  __zoclose((int)(2));
  /* The channel is closed before this, since Windows does not normally delete a file that is still
     open. */
  __kill(h_4->p,hfrei);
  /* The 1 before h_4 asks for the count alone, and the comma is given as the separator of the two
     terms. */
  h_3=__dsearch(1,(int)(1),__konst("meier,bauer"),(long)(0),(int)(0),(int)(1),h_4,__konst(","),(int)(0),0,0,0);
  __pra((int)(1),"",1,__konst("SUCHE"),";");
  __prl((int)(1),"",2,(long)(h_3)," ");
  /* This search writes under a fixed name, and the macro does not delete the file. */
  __zuwc(h_4,"artikel.txt");
  h_3=__dsearch(2,(int)(1),__konst("Apfel"),(long)(0),(int)(1),(int)(0),h_4,__konst(""),(int)(0),1,0,0);
  __pra((int)(1),"",1,__konst("SUCHE"),";");
  __prl((int)(1),"",2,(long)(h_3)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: REORG */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  (*__xreorg[1])(1);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("REORG"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
  (*__xreorg[2])(2);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("REORG"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
  /* every customer by key 1, then by key 2 */
  __zuwa(d_1[1],6,__konst(""));
  __dsta(0,1,0);
l_3:
  /* ok1 comes from START the first time and from NEXT after that, so a file without records passes
     the loop without a line. The two loops below work the same way. */
  if (ok1==0)
   { __macros(13);
     __dnex(0,1,0);
     goto l_3;
   }
  __zuwa(d_1[2],4,__konst("")); __zuwn(d_1[4],7,0,(double)(0));
  __dsta(0,1,1);
l_4:
  if (ok1==0)
   { __macros(13);
     __dnex(0,1,1);
     goto l_4;
   }
  /* Lower than any price that __mac3 writes, so the walk takes in all of its articles. */
  __zuwn(d_2[2],7,2,(double)(-99999));
  __dsta(0,2,1);
l_5:
  if (ok1==0)
   { __pra((int)(1),"",1,__plus(__konst("ARTIKEL "),d_2[1],__konst(" "),d_2[2],NULL)," ");
     __dnex(0,2,1);
     goto l_5;
   }
  __prl((int)(1),"",1,(long)((*__xrecno[1])(1))," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: AENDERN.A */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  __macros(13);
  /* The flag file is a signal by its mere existence: it is created after the read and closed
     empty, and tells the other program that A has its copy of the record. */
  ok1=__zoopen((int)(2),__konst("gelesen.flg")->p,"o",0L,hfrei);
  __zoclose((int)(2));
l_6:
  ok1=__zoopen((int)(2),__konst("weiter.flg")->p,"i",0L,hfrei);
  /* Opening for input fails until the other side has created the file. The wait has no limit, and
     no macro removes the flag files, so one left from an earlier run ends the wait at once. */
  if (ok1!=0)
   { __sleep((int)(50));
     goto l_6;
   }
  __zoclose((int)(2));
  __zuwa(d_1[3],20,__konst("von A"));
  /* Writes the record as it was read before the wait. Another program may have changed it in the
     meantime, so the result pair is what matters in the log. */
  __dwr(1,1);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("A"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
  __zuwa(d_1[1],6,__konst("100001"));
  /* A fresh read, so that the log shows which name the file holds after both programs have
     written. */
  __drd(1,1,0);
  __macros(13);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* The counterpart of __mac5: read, change and write without a pause. Started between the two flag
   files, it changes the record that A has already read. */
static int __mac6() /* Macro: AENDERN.B */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  __zuwa(d_1[3],20,__konst("von B"));
  __dwr(1,1);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("B"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac14() /* Macro: HALTEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  (*__xlok[1])(1);
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  __pra((int)(1),"",1,__konst("GEHALTEN"),";");
  /* ok1 is logged before the flag file is opened, because that open overwrites it. */
  __prl((int)(1),"",2,(long)(ok1),";");
  __prl((int)(1),"",2,(long)(ok2)," ");
  ok1=__zoopen((int)(2),__konst("gehalten.flg")->p,"o",0L,hfrei);
  __zoclose((int)(2));
l_14:
  ok1=__zoopen((int)(2),__konst("los.flg")->p,"i",0L,hfrei);
  if (ok1!=0)
   { __sleep((int)(50));
     goto l_14;
   }
  /* The macro gives no unlock of its own; the file stays open until __indcl(1) closes it at the
     end of ZolmMain. */
  __zoclose((int)(2));
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac15() /* Macro: LESEN (LOCKTIMEOUT = 0) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Has to stand before the read, whose wait for a lock it governs. */
  locksec=0;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("LESEN"),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac16() /* Macro: ALLEIN (OPENMODE 1,0 in START) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ALLEIN"),";");
  /* The file number appears twice: as the index that picks the driver function and as the argument
     that tells it which file is meant. */
  __prl((int)(1),"",2,(long)((*__xrecno[1])(1))," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac7() /* Macro: VORHER (ON BEGIN_READ(KUNDEN)) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Counted before the decision, so refused reads are in the number as well. */
  h_1=h_1+1;
  if (h_2==1)
   { zo_event_flag=(int)(0);
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac8() /* Macro: GELESEN (ON READ(KUNDEN)) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("NACH-READ "),d_1[1],NULL),";");
  __prl((int)(1),"",2,(long)(h_1)," ");
  /* The macros test ok1 after their file calls; the loop at l_1, for one, goes on only while it is
     0. This value would look like an error to them if it were still there after the event. */
  ok1=(int)(4711);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac9() /* Macro: GESCHRIEBEN (ON WRITE(KUNDEN)) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("NACH-WRITE "),d_1[1],__konst(" "),d_1[3],NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac10() /* Macro: GELOESCHT (ON DELETE(KUNDEN)) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("NACH-DELETE "),d_1[1],NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac11() /* Macro: DATEIFEHLER (ON INDEXERROR) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Takes the pair before anything is logged. h_6 and h_7 are the variables the other macros use
     too; those fill them after their file call has returned, so the copies made here do not
     disturb them. */
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("FEHLER"),";");
  __prl((int)(1),"",2,(long)(ind_ifunc),";");
  __prl((int)(1),"",2,(long)(ind_filenr),";");
  __prl((int)(1),"",2,(long)(ind_keynr),";");
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Keeps number 12 in the switch of __macros valid. */
static int __mac12() /* Macro: (not used) */
{ return 1;
}

__gr_stat_fl()
{
  return 1;
}
