/*
** A Windows program written the way the code generator writes one, whose
** file KUNDEN (own file, shared, 40-byte records) lies on a ZOLM-Server:
** SERVER 1,P$,GETENV$("SRV_ADRESSE"),GETENV$("SRV_SOCKET") with P$ the
** protocol sequence GETENV$("SRV_PROTOKOLL"), "ncalrpc" when empty. The first
** word of its command line chooses what its main macro does; what it sees
** goes into a log (channel 1) named after the word:
**   anlegen   writes three customers, reads them back (anlegen.log)
**   halten    reads customer 100001 under NOUNLOCK, so that its lock stays,
**             writes "gehalten.flg" and waits for "los.flg" (halten.log)
**   lesen     reads customer 100001 (lesen.log)
**   warten    opens the file and waits three and a half seconds, while the
**             keep-alive timer runs every second (warten.log)
**   zweimal   reads customer 100001 twice (zweimal.log)
** The lock notice comes after one second (lockwait 1).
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
int datei_max=1;
char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen=29;
/* One byte more than the 40-byte record. A change of record length has to be made here, in the
   malloc calls of __initdaten, in datensatz_laenge[1] and in the definition string that __indop1
   passes to the open. */
int zo_datenlen=41;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="SRVPROG";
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
/* 100 slots each, because lotabmax is set to 99 and the loop in ZolmMain runs up to and including
   it. */
int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int lotab_user[100];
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
/* Old-style declarations without parameter lists: the compiler checks no arguments in calls made
   through them or through the pointer tables filled from them. */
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
/* Both counts are the length of the text, so they change together with it. */
static struct string h_progname= { 7,7,"srvprog" };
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

/* Index-Datei-Variable */
STRING d_1[6];            /* KUNDEN   */

/* Hilfs-Variable */
static long   h_6;                    /* OK1% */
static long   h_7;                    /* OK2% */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* A positive sprung from an earlier macro is cleared first, so that it does not carry over into
     the one started now. */
  if (sprung>0) sprung=0;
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
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static int __ginit2();

/* The static flag lets the set-up run once; a second call returns before the file tables and names
   are touched. */
static int __ginit()
{ static int g_fl;
if (g_fl==99) return 1; else g_fl=99;
__ginit2();
ginit=1;
return 1;
}

__gdinit(nr)
int nr;
{ switch (nr)
  {
    /* File 1 is the one file laid out here: three text fields of 6, 4 and 20 characters and two
       numeric ones, given as -7 and -6. Other numbers go to the __dyn routine, as in the other
       dispatchers by file number. */
    case 1: __dinit(0,d_1,6,4,20,-7,-6,0); __finit(1,5); return 1;
    default: return __dyngdinit(nr);
  }
}

static int __lwdat1(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* The five widths must fill the 40 bytes exactly: 6+4+20 makes 30, the -7 field takes 4 bytes from
   column 31 (the N,31,4 of the key definition), and the last takes 6 as plain characters. */
__mov(zugriff,1,40,typ,0,0,d_1,datstr,5,6,4,20,-7,6);
  return 1;
}

/* typ is 1 when __ldaten calls and 2 when __wdaten does; the latter works on the shared buffer
   daten, so __initdaten must have run. Only typ 1 can ask for a redisplay. */
__lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }
  switch(datnr)
  {
    case 1: __lwdat1(typ,zugriff,datstr); return 0; /* KUNDEN   */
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

/* Builds the key from the current field values, so they must be set before a call that needs it.
   keynr counts from 0. With customer 100001, key 0 is "100001" and key 1 is "GR01" followed by
   1500 packed into 4 bytes, 8 bytes together. __konv is applied last, to the assembled key. */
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

__key(datnr,keynr,keyfeld)
int datnr,keynr;
char *keyfeld;
{ switch(datnr)
  {
    case 1: return __key1(keynr,keyfeld); /* KUNDEN   */
    default: return __dynkey(datnr,keynr,keyfeld);
  }
}

static int __ginit2()
{ int i;
xzolmtre=zolmtree;
/* File calls go through these per-file tables, as __indop1, __indcl and __mac4 do, so the slots
   have to be filled before the first open. */
for (i=1;i<=1;i++) {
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
strcpy(iopenname[1],"KUNDEN");
datei_typ[1]='E';
/* Must stay behind the loop, which sets openmode to 0. */
openmode[1]=1;
for (i=1;i<=1;i++)
  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);
return 1;
}

__db(datnr)
int datnr;
{ return __dyndb(datnr);
}
STRING *__get_d_x(datnr)
int datnr;
{ switch(datnr)
  {
     case 1: return d_1;
     default: return (STRING *) 0;
  }
}
__indop1(datnr)
int datnr;
{ switch(datnr)
  {
    /* The parts of a key are column and length: key 1 is columns 1 to 6, key 2 is 7 to 10 and then
       31 to 34. The open string repeats this with the total lengths 6 and 8 in front, so both have
       to agree. An octal escape ends after three digits, so \1771 is byte 127 followed by the
       digit 1. */
    case 1: datensatz_laenge[1]=40;
            keytyp[1]="22";
            keytyp2[1]="A,1,6;A,7,4,N,31,4;";
            (*__xiopen[1])(1,1,0,2,1024,"40|6\1771}6|8\1777}4\17731}4","NNXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    default: return __dynopen(datnr);
  }
}
__indop(op_flag)
int op_flag;
{ int i;
  /* Success shows in ok1, not in the return value, which is 1 either way; the first file that
     fails ends the loop. */
  ok1=0; ok2=0;
  for (i=1;i<=1;i++)
      { __ipath(0,i,"",hilf_frei); __indop1(i);
        if (ok1!=0) return 1;
      }
  __gmess("");
  return 1;
}
__indcl(cl_flag)
int cl_flag;
{ int i;
  /* __endmac can refuse the end with -1, and then nothing is closed; flag 999 skips that question.
     Flag 1 closes the files and leaves the process, 5 closes and returns 0, and other values just
     close the files. */
  if (cl_flag!=999) if (__endmac(2) == -1) return 1;
  for (i=1;i<=datei_max;i++)
      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}
static __initdaten()
{ daten = malloc(41);
  daten2 = malloc(41);
  zo_suchkey = malloc(2069);
  zo_retkey = malloc(2069);
  zo_hilfkey = malloc(2069);
  return 1;
}

int ZolmMain(command,envp)
char *command;
char *envp;
{ int feld_inv;
  int __macros();
  int i;
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  __zuwh(e_command,__konst(command));
  /* The blank put between the two parts also lets a word at the very start of envp match searches
     such as " anlegen". */
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  __initdaten();
  __ginit();
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  /* Macro 1 names the server for file 1 and sets the wait times, so it has to run after __ginit
     and before __indop opens the file. */
  nextfld=0; __macros(1);
  /* A failed open normally ends the process here with exit code 0; the sign of it is a log without
     the line ENDE. */
  __indop(1); if (ok1!=0) __indcl(1);
  nextfld=0; __macros(2);
  if (mnr== -99) mnr=1;
  __indcl(1);
  return 1;
}

/* Logs the result pair that the caller kept in OK1% and OK2%. */
static int __mac9() /* Macro: ERGEBNIS */
{ int hfrei=hilf_frei;
  __prl((int)(1),"",2,(long)(h_6),";");
  __prl((int)(1),"",2,(long)(h_7)," ");
  /* Sets both counters back to the value hilf_frei had on entry, so that what this macro used for
     temporary strings can be used again. Macros that call others also save and restore akt_frei. */
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The five tests are independent and share channel 1, so the command line should hold just one
     of the words. The leading blank keeps a word from matching at the end of a longer one. */
  if (__inst(1,e_command,__konst(" anlegen"))>0)
     ok1=__zoopen((int)(1),__konst("anlegen.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" halten"))>0)
     ok1=__zoopen((int)(1),__konst("halten.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" lesen"))>0)
     ok1=__zoopen((int)(1),__konst("lesen.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" warten"))>0)
     ok1=__zoopen((int)(1),__konst("warten.log")->p,"o",0L,hfrei);
  if (__inst(1,e_command,__konst(" zweimal"))>0)
     ok1=__zoopen((int)(1),__konst("zweimal.log")->p,"o",0L,hfrei);
  { STRING prot=__zogetenv(__konst("SRV_PROTOKOLL"));
    /* Only the protocol has a default; address and socket are passed on as the environment gives
       them. */
    if (prot->len==0) prot=__konst("ncalrpc");
    __iserver(1,prot->p,__zogetenv(__konst("SRV_ADRESSE"))->p,
              __zogetenv(__konst("SRV_SOCKET"))->p,hfrei); }
  lockwait_sek=1;
  srv_lebenszeichen_sek=1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" anlegen"))>0) __macros(3);
  if (__inst(1,e_command,__konst(" halten"))>0) __macros(4);
  if (__inst(1,e_command,__konst(" lesen"))>0) __macros(5);
  if (__inst(1,e_command,__konst(" warten"))>0) __macros(6);
  if (__inst(1,e_command,__konst(" zweimal"))>0) __macros(7);
  /* Written after the chosen macro has returned, so a log that ends with ENDE belongs to a run
     that got through. */
  __pra((int)(1),"",1,__konst("ENDE")," ");
  __zoclose((int)(1));
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* A customer line: KUNDE nr gruppe name */
static int __mac8() /* Macro: ZEIGEN */
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("KUNDE "),d_1[1],__konst(" "),d_1[2],__konst(" "),
        d_1[3],NULL)," ");
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac3() /* Macro: ANLEGEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The three records cover a positive, a negative and a zero amount in the packed field. 100001
     and 100003 share GR01, so their second keys differ only in the packed part (1500 and 0). */
  __zuwa(d_1[1],6,__konst("100001")); __zuwa(d_1[2],4,__konst("GR01"));
  __zuwa(d_1[3],20,__konst("Meier")); __zuwn(d_1[4],7,0,(double)(1500));
  __zuwn(d_1[5],6,0,(double)(10));
  __dwr(1,1);
  /* The pair is copied at once, because ok1 and ok2 are shared by later calls; macro 9 logs the
     copies. */
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("WRITE"),";"); __macros(9);
  __zuwa(d_1[1],6,__konst("100002")); __zuwa(d_1[2],4,__konst("GR02"));
  __zuwa(d_1[3],20,__konst("Huber")); __zuwn(d_1[4],7,0,(double)(-12345));
  __zuwn(d_1[5],6,0,(double)(20));
  __dwr(1,1);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("WRITE"),";"); __macros(9);
  __zuwa(d_1[1],6,__konst("100003")); __zuwa(d_1[2],4,__konst("GR01"));
  __zuwa(d_1[3],20,__konst("M\201ller")); __zuwn(d_1[4],7,0,(double)(0));
  __zuwn(d_1[5],6,0,(double)(30));
  __dwr(1,1);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("WRITE"),";"); __macros(9);
  /* An empty number makes the walk start before the first customer. Records already in the file
     are listed as well. */
  __zuwa(d_1[1],6,__konst(""));
  __dsta(1,1,0);
l_1:
  if (ok1==0)
   { __macros(8);
     /* ok1 is set anew after macro 8 has logged, so the loop test sees the result of this step.
        Whatever is not 0 ends the walk, the end of the file as well as an error. */
     __dnex(1,1,0);
     goto l_1;
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: HALTEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  (*__xlok[1])(1);
  /* The lock call above comes before the read it is meant for. No unlock follows in this macro, so
     the record stays held while it waits below. */
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("GEHALTEN"),";"); __macros(9);
  /* The flag file is created only after the read, so whoever sees it knows that the read is done.
     It is closed at once since its existence is the signal and channel 2 is needed again below. */
  ok1=__zoopen((int)(2),__konst("gehalten.flg")->p,"o",0L,hfrei);
  __zoclose((int)(2));
l_2:
  ok1=__zoopen((int)(2),__konst("los.flg")->p,"i",0L,hfrei);
  if (ok1!=0)
   { __sleep((int)(50));
     goto l_2;
   }
  __zoclose((int)(2));
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: LESEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("LESEN"),";"); __macros(9);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac6() /* Macro: WARTEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* 3500 milliseconds leave room for three one-second ticks. No file call is made here, so the
     open file stays idle meanwhile. */
  __sleep((int)(3500));
  __pra((int)(1),"",1,__konst("GEWARTET")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac7() /* Macro: ZWEIMAL */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwa(d_1[1],6,__konst("100001"));
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("LESEN"),";"); __macros(9);
  /* The number is not set again: after a successful first read the field still holds 100001. */
  __drd(1,1,0);
  h_6=ok1; h_7=ok2;
  __pra((int)(1),"",1,__konst("LESEN"),";"); __macros(9);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  return 1;
}
