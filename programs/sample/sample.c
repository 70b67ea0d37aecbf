/*
** The sample program: a master-data program written the way the code
** generator writes one. One mask "Artikelstamm" over the Zolmtree file
** ARTIKEL in the current folder (41-byte records: article number, name,
** price with two decimals, date; the article number is the key).
**
** The mask first asks for the master-data mode (Erfassen, Ändern, Löschen,
** Anzeigen), then for the article number, and reads, writes or deletes the
** record. F3 and F4 page through the file, F9 enters three example articles,
** Esc at the mode question ends the program. The function keys also stand
** as buttons on the bar above the mask; the status line shows the messages.
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* Texts in code page 850, as the generator writes them. */
#define OEM_BEISPIELE "Drei Beispiel-Artikel angelegt (1001, 1002, 1003)"

/* ---------------------------------------------------------------- header */
int servver=250;
/* The close loop in __indcl runs up to this number, while the loops in __ginit2 and __indop have
   their 1 written out, so a second file means changing all of them. */
int datei_max=1;
char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen=7;
/* One byte more than the 41-byte record (6+20+7+8), the size __initdaten gives daten and daten2. */
int zo_datenlen=42;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Zolm Beispiel - Artikelstamm";
char *gr_ini_filename="";
char *gr_icon="";
int gr_center_icons=1;
int gr_iconspace[25];
int zolm_standard=0;
int gr_color_window=0;
int gr_maxicons=24;
int gr_icon_right=0;
int gr_iconsize_y=22;
int gr_iconsize_x=22;
int gr_iconsize_rand=0;
int gr_iconsize_y_max=26;
int gr_iconsize_x_max=26;
int gr_mainsize_y=24;
int gr_mainsize_x=80;
int gr_pixel_y=480;
int gr_pixel_x=640;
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
/* The lotab_ arrays have 100 entries because ZolmMain sets lotabmax to 99 and fills lotab_fh from
   0 up to and including that index. */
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
struct fles_felder *win_f[51];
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
static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;
static char **rollz;
static struct string h_progname= { 8,8,"zolmbsp1" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=4;
static int startfld_aktiv=0;
static char *hfeldatt[5];
static char *hbuttatt[5];
static char *hfeldvar[5];
static char *masktxt1[6];
static char *masktext[6];
static int feldattmax;
static char *feldatt1[5];
static char *feldvar1[5];
static char *buttatt1[5];
static int frf1_1[5];
static int frf1_2[5];
static int feldmax_1,feldmax1_1;
/* The set of arrays in use before a mask is built, and again for mask number 9999; mask 1 has its
   own set ending in 1. */
static char *feldatt0[5];
static char *feldvar0[5];
static int  frf0_1[5];
static int  frf0_2[5];
static char *buttatt0[5];
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int tabcon=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int akt_mnr,nextfld,sprung;
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[2];
static char *mrf[2];

static int __calmsk();
static int __mac1();
static int __mac2();
static int __mac9();

/* Index-Datei-Variable */
STRING d_1[5];            /* ARTIKEL  */


/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* Drops a positive jump request before the macro runs; a negative one stays as it is. */
  if (sprung>0) sprung=0;
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
    case 9: __mac9(); goto ende;
    /* An unknown number, 0 included, does nothing more and skips __hole_5004, which runs after
       each real macro. */
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static char *__help(m,f,fl)
int m;
int f;
int fl;
{ return ""; }

static int __ginit2();

static int __ginit()
{ static int g_fl;
  int i;
  /* Stands before the guard, so every call empties the key labels, even when the rest is skipped.
     ZolmMain therefore calls __ginit before macro 1 enters the F9 label. */
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  __ginit2();
  ginit=1;
  return 1;
}

__gdinit(nr)
int nr;
{ switch (nr)
  {
    /* The widths without their signs must agree with those in __lwdat1 and add up to the record
       length: 6+20+7+8 = 41. */
    case 1: __dinit(0,d_1,6,20,-7,-8,0); __finit(1,4); return 1;
    default: return __dyngdinit(nr);
  }
}

static int __lwdat1(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* Moves between the record and the four fields in either direction, chosen by typ. The fields lie
   without gaps: number in bytes 1-6, name in 7-26, price in 27-33, date in 34-41. */
__mov(zugriff,1,41,typ,0,0,d_1,datstr,4,6,20,7,8);
  return 1;
}

/* Typ 1 comes from __ldaten and typ 2 from __wdaten. Only typ 1 sets the display flags, and only
   while autodisplay_fl is 1. File numbers other than 1 go on to __dynlwdaten. */
__lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }
  switch(datnr)
  {
    case 1: __lwdat1(typ,zugriff,datstr); return 0; /* ARTIKEL  */
    default: return __dynlwdaten(typ,zugriff,datnr,datstr);
  }
}
__ldaten(zugriff,datnr,datstr)
int zugriff;
int datnr;
char *datstr;
{ return __lwdaten(1,zugriff,datnr,datstr);
}
/* Takes no buffer from the caller, unlike __ldaten: the record is always built in the global
   daten. */
__wdaten(zugriff,datnr)
int zugriff;
int datnr;
{ return __lwdaten(2,zugriff,datnr,daten);
}

static int __key1(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    /* Key 0 is the article number alone. CHNULL ends the argument list of _cat, and __konv then
       works on the finished key in place. Any other key number gives -1. */
    case 0: _cat(keyfeld,d_1[1]->p,CHNULL); __konv(keyfeld,1,1); return 0;
    default: return -1;
  }
}
}

__key(datnr,keynr,keyfeld)
int datnr,keynr;
char *keyfeld;
{ switch(datnr)
  {
    case 1: return __key1(keynr,keyfeld); /* ARTIKEL  */
    default: return __dynkey(datnr,keynr,keyfeld);
  }
}

static int __ginit2()
{ int i;
xzolmtre=zolmtree;
/* Enters the file functions in the tables by file number. Opening and closing go through these
   tables, so this must have run before __indop and __indcl. */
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
/* Nothing else in the program sets up the d_1 fields, whose storage __msk1 hands to the mask and
   __mac9 fills. */
__gdinit(i);
openmode[i]=0;
}
strcpy(iopenname[1],"ARTIKEL");
datei_typ[1]='E';
/* Has to follow the strcpy above, since the length moved is that of the name: 7 for ARTIKEL. */
for (i=1;i<=1;i++)
  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);
return 1;
}

__db(datnr)
int datnr;
{ return __dyndb(datnr);
}
__indop1(datnr)
int datnr;
{ switch(datnr)
  {
    case 1: datensatz_laenge[1]=41;
            keytyp[1]="1";
            keytyp2[1]="A,1,6;";
            (*__xiopen[1])(1,1,0,1,1024,"41|6\1771}6","NXXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    default: return __dynopen(datnr);
  }
}
__indop(op_flag)
int op_flag;
{ int i;
  /* Clears what an earlier call left, because the open reports failure through ok1. __indop itself
     returns 1 either way, so the caller must test ok1. */
  ok1=0; ok2=0;
  for (i=1;i<=1;i++)
      { __ipath(0,i,"",hilf_frei); __indop1(i);
        if (ok1!=0) return 1;
      }
  return 1;
}
int __indcl(cl_flag)
int cl_flag;
{ int i;
  /* A -1 from __endmac(11) calls the end off while every file is still open. Flag 999 closes
     without asking. */
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  /* Clearing datopen keeps a second call from closing the same file again. */
  for (i=1;i<=datei_max;i++)
      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }
  /* Flags 1 and 5 go on to __ende; 1 then leaves the program with status 0, and 5 returns to the
     caller. Other values only close the files. */
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}
static __initdaten()
{ daten = malloc(42);
  daten2 = malloc(42);
  zo_suchkey = malloc(2069);
  zo_retkey = malloc(2069);
  zo_hilfkey = malloc(2069);
  return 1;
}

static int __msk1()
{ rollanf=0; rollend=0;
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Artikelstamm",0,0);
  /* The position is two digits for the row and three for the column: "04004" is row 4, column 4. */
  masktxt1[1]="04004"; masktext[1]="Artikel-Nr:";
  masktxt1[2]="05004"; masktext[2]="Bezeichnung:";
  masktxt1[3]="06004"; masktext[3]="Preis:";
  masktxt1[4]="07004"; masktext[4]="Datum:";
  /* \204 is the octal code of ä in code page 850. */
  masktxt1[5]="20004"; masktext[5]="F3/F4 Bl\204ttern   F9 Beispiel-Artikel anlegen   Esc Ende";
  textmax=5;
  /* Works with the counts the previous build of this mask left (0 the first time), so it must come
     before the slots are filled and the counts renewed below. */
  __loeatt(feldmax_1,feldmax1_1,feldatt1);
  feldatt1[1]="041700600 NDNJIGJ           N000000A01              017&&&&&&";
  /* The mask gets the address of the record field itself, so input goes straight into d_1 and no
     step is needed to carry it over. */
  feldvar1[1]=d_1[1]->p;
  feldatt1[2]="051702000 NDNJIAJ           N000000A01              017&&&&&&&&&&&&&&&&&&&&";
  feldvar1[2]=d_1[2]->p;
  /* The attribute begins with row 06, column 17, length 007 and decimals 02. The comma is only in
     the picture: the stored digits 0000025 show as 0,25. */
  feldatt1[3]="061700702 NDNJIAJ           N000000N01              017$$$$#,##";
  feldvar1[3]=d_1[3]->p;
  feldatt1[4]="071700800 NDNJIAJ           N000000D01              017^^.^^.^^^^";
  feldvar1[4]=d_1[4]->p;
  feldmax=4; feldmax1=feldmax;
  feldattmax=4+addfields;
  /* Makes the arrays of this mask the current ones. __masken reads these pointers right after, and
     __fles has their addresses. */
  feldatt=feldatt1;
  feldvar=feldvar1;
  frf=frf1_1;
  frf2=frf1_2;
  feldmax_1=feldmax;
  feldmax1_1=feldmax1;
  buttatt=buttatt1;
  stv=1; stvnr=1;
  return 0;
}

static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  int macnr;
  __curs(1,1,0);
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    case 9999: macnr=0; stv=0; stvnr=0; rollanf=0; rollend=0; mwindow=0; break;
    default: return -1;
  }
  if (nr==9999)
  { feldatt=feldatt0; feldvar=feldvar0; frf=frf0_1; frf2=frf0_2;
    buttatt=buttatt0;
    /* Mask 9999 has no fixed layout; its fields are taken from the hfeld and hbutt arrays instead. */
    __zuwfld(feldatt,feldvar,buttatt,frf,frf2,hfeldatt,hbuttatt,hfeldvar,addfields);
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
       if (stv!=0) __stvmod(modus);
     }
  /* Reset only after __msk1 has read it, so skipping the clear and the title holds for one build. */
  tabcon=0;
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  /* -1 stands for no row chosen yet and becomes the first row of the scroll area. */
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  /* Both masks give macro number 0, so here the call only clears a positive sprung. */
  __macros(macnr);
  /* Holds the mask number only while the mask is being built. */
  akt_mnr=0;
  return 0;
}

static int __dform()
{ return 1;
}

static int __calmsk(nr,hfrei,sp,wait,exitm)
int nr;
int hfrei;
char *sp;
int wait;
int exitm;
{ int i,s_callmask,s_wtiefe;
  int s_rolla,s_rolle,s_rollanf,s_rollend,s_rolly;
  char **sich_feldatt,**sich_feldvar;
  int *sich_frf,*sich_frf2;
  char **sich_buttatt;
  int s_stv,s_stvnr,s_mnr,s_fenr;
  int s_feldmax,s_feldmax1;
  int s_nextfld,s_sprung,s_mwind;
  sich_feldatt=feldatt; sich_feldvar=feldvar;
  sich_frf=frf; sich_frf2=frf2;
  sich_buttatt=buttatt;
  s_rolla=rolla; s_rolle=rolle; s_rollanf=rollanf;
  s_rollend=rollend; s_rolly=rolly; s_stv=stv; s_stvnr=stvnr;
  s_mnr=mnr; s_fenr=fenr; s_feldmax=feldmax;
  s_nextfld=nextfld; s_sprung=sprung; s_mwind=mwindow; s_callmask=callmask;
  s_feldmax1=feldmax1; s_wtiefe=wtiefe;
  sprung=0; mnr=nr; fenr=1; feldmax=0;
  feldmax1=0; nextfld=0; callmask=1;
  __fles(2,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,
  &rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  if (nr==9999) __freefld(feldatt,buttatt);
  feldatt=sich_feldatt; feldvar=sich_feldvar;
  frf=sich_frf; frf2=sich_frf2;
  buttatt=sich_buttatt;
  rolla=s_rolla; rolle=s_rolle; rollanf=s_rollanf;
  rollend=s_rollend; rolly=s_rolly; stv=s_stv; stvnr=s_stvnr;
  mnr=s_mnr; fenr=s_fenr; feldmax=s_feldmax;
  nextfld=s_nextfld; sprung=s_sprung; mwindow=s_mwind; callmask=s_callmask;
  feldmax1=s_feldmax1;
  hilf_frei=hfrei;
  return 1;
}

int ZolmMain(command,envp)
char *command;
char *envp;
{ int feld_inv;
  int __macros();
  int __masken();
  char *__help();
  int i;
  for (i=1;i<2;i++) maskflag[i]=0;
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  akt_funkte=funkte;
  /* Esc (27) is kept twice, as a number and as a string of length 1, and the two must agree. */
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  zo_fill='_';
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  __initdaten();
  /* Must come before __indop, which opens the file through the table filled here. */
  __ginit();
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  /* -99 means that no mask is chosen. If neither start macro sets another number, mask 1 is taken
     below. */
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
  /* Macro 1 runs before the file is opened and macro 2 after it, so macro 1 must not read or write
     records. */
  nextfld=0; __macros(1);
  __indop(1); if (ok1!=0) __indcl(1);
  nextfld=0; __macros(2);
  if (mnr== -99) mnr=1;
/* Reached again only when __indcl(1) returns, that is when __endmac(11) called the end off;
   otherwise the program has ended there. */
n1:
  __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
  &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  __indcl(1);
  goto n1;
}

static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Ties F9 to macro 9. The text holds the icon and, after the comma, the label; it must be
     entered before __icons builds the bar from funkte. */
  __onfu(9,funkma,funkte,9,__konst("@G_FILE.ICO,Beispiel-Artikel anlegen")->p);
  __icons(0,0,funkte); __anzeig_icons(0);
/* Puts the work positions back to their values at entry; fu_frei gets the one of hilf_frei as
   well. */
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: OFFEN */
{ return 1;
}

static int __mac9() /* Macro: ANLEGEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Each value is padded to its full field width: 6, 20, 7 and 8 characters. The price has no
     comma, so 0000150 is 1,50, and the date is year, month, day. */
  __zuwc(d_1[1],"1001  "); __zuwc(d_1[2],"Mutter M8           ");
  __zuwc(d_1[3],"0000150"); __zuwc(d_1[4],"20240101");
  /* Writes what the d_1 fields hold at this moment, so all four must be set before each call. */
  __dwr(1,1);
  __zuwc(d_1[1],"1002  "); __zuwc(d_1[2],"Nagel 3x40          ");
  __zuwc(d_1[3],"0000025"); __zuwc(d_1[4],"20240202");
  __dwr(1,1);
  __zuwc(d_1[1],"1003  "); __zuwc(d_1[2],"Schraube M8x40      ");
  __zuwc(d_1[3],"0000299"); __zuwc(d_1[4],"20240303");
  __dwr(1,1);
  /* Empties the fields so that article 1003 does not stay in the mask: blanks for the texts, zeros
     for price and date. */
  __zuwc(d_1[1],"      "); __zuwc(d_1[2],"                    ");
  __zuwc(d_1[3],"0000000"); __zuwc(d_1[4],"00000000");
  __mess(OEM_BEISPIELE);
  disp=1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  return 1;
}
