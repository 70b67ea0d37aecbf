/*
** A Windows program written the way the code generator writes one, with a
** mask of every control kind, for the acceptance tests of the mask
** controls:
**   two text fields and a password field, an edit control, a check box, two radio buttons of one
**   variable, a drop-down list with a label, a list box, a scroll bar, a
**   static text, a push button and a default push button.
** Push buttons, check boxes and radio buttons have the standard look
** (ZOLM_PUSHBUTTON$ ... empty: the platform's buttons); with the word
** "gezeichnet" on the command line they keep the run time's start-up look,
** which the graphics layer draws.
** Macros after the fields log the values the controls gave their
** variables; F2 edits an amount with a picture (single-field input), F3
** logs the field it was pressed in, F4 logs every value, F5 draws a
** progress bar and a drag rectangle, F6 disables and enables the push
** button, F7 adds an item to the list box and logs its items. Dragging a
** field's value is allowed by the DRAG handler, and the DROP handler takes
** every drop. With the word "maus" on the command line the MOUSEMOVE
** handler logs the field under the pointer (ZOLM_MOUSE_IN_FIELD) whenever
** it changes. Everything goes into "ctlprog.log" (channel 1).
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
/* With 0 here the loop over the files in __indcl makes no pass; the log on channel 1 is closed
   there by its own test of kanaltab. */
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="CTLPROG";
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
int gr_pixel_x=640;
int gr_mainpos_y= -999;
int gr_mainpos_x= -999;
int gr_menue=0;
int gr_sizemax=0;
int gr_no3d=0;
int gr_noini=1;
int gr_comboboxheight=0;
int gr_nominimize=0;
int gr_nomaximize=0;
int gr_nothickframe=0;
int gr_noiconstretch=0;
int gr_noconfig=0;
/* 100 entries serve the indices 0 to 99. ZolmMain sets lotabmax to 99 and fills lotab_fh with -1
   up to that index, so the size and the limit must change together. */
int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int lotab_user[100];
/* The window tables have 51 entries, index 0 to 50, to fit the windmax of 50 that ZolmMain sets;
   __dform indexes tab_control and win_f by wtiefe. */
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
extern int wx,wy;
static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;
static char **rollz;
/* Both 7s match the length of "ctlprog" and have to follow if the name changes. */
static struct string h_progname= { 7,7,"ctlprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
/* The mask's tables count from 1 and leave entry 0 unused, so 14 entries hold 13 fields. A
   fourteenth field needs larger feldatt1, feldvar1, buttatt1, frf1_1 and frf1_2 as well as a new
   feldmax in __msk1. */
static char *masktxt1[14];
static char *masktext[14];
static int feldattmax;
static char *feldatt1[14];
static char *feldvar1[14];
static char *buttatt1[14];
static int frf1_1[14];
static int frf1_2[14];
static int feldmax_1,feldmax1_1;
/* One-entry tables that ZolmMain selects, with feldmax 0, until __msk1 switches to the tables of
   mask 1. */
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
/* The tables now in use. __fles receives both their values and the addresses of these pointers,
   because __msk1 redirects them while __fles is running. */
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

/* These static declarations must precede __macros: a first use without one would declare an
   external function and clash with the static definition further down. */
static int __msk1();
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
static int __mac17();
static int __mac18();
static int __mac19();

/* Hilfs-Variable */
static STRING h_edit;                 /* EINGABE$ */
static STRING h_aktiv;                /* AKTIV$ */
static STRING h_option;               /* OPTION$ */
static STRING h_stadt;                /* STADT$ */
static STRING h_frucht;               /* FRUCHT$ */
static double h_wert;                 /* WERT */
static STRING h_betrag;               /* BETRAG$ */
static STRING h_taste;                /* TASTE$ */
static STRING h_aktiv_text;           /* the caption of the check box */
static STRING h_option_a;             /* the captions of the radio buttons */
static STRING h_option_b;
static STRING h_staedte;              /* the item lists */
static STRING h_fruechte;
static int h_aus;
static int h_maus= -1;                /* the field last logged by MAUS */

/* Masken-Variable */
static STRING m001_001;
static STRING m001_009;
static STRING m001_010;
static STRING m001_011;
static STRING m001_012;
static STRING m001_013;

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* A positive sprung left from before is cleared, so it cannot be mistaken for one the macro sets
     itself; zero and negative values stay. */
  if (sprung>0) sprung=0;
  switch(nr)
  {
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
    case 17: __mac17(); goto ende;
    case 18: __mac18(); goto ende;
    case 19: __mac19(); goto ende;
    /* Numbers without a case, such as the 0 that __msk1 returns, leave here and skip __hole_5004. */
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static char *__help(m,f,fl)
int m;
int f;
int fl;
{ return ""; }

static int __ginit()
{ static int g_fl;
  int i;
  /* This loop stands before the guard, so every call empties the key texts, while the strings
     below are created on the first call only. */
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  /* The lengths given to __minit match the mask records: 20, 10 and 8 cells for fields 1, 12 and
     13. The strings must exist before macro 16 assigns to them. */
  m001_001=__minit(20,1);
  m001_009=__hinit(1);
  m001_010=__hinit(1);
  m001_011=__hinit(1);
  m001_012=__minit(10,1);
  m001_013=__minit(8,1);
  h_edit=__hinit(1);
  h_aktiv=__hinit(1);
  h_option=__hinit(1);
  h_stadt=__hinit(1);
  h_frucht=__hinit(1);
  h_betrag=__hinit(1);
  h_taste=__hinit(1);
  h_aktiv_text=__hinit(1);
  h_option_a=__hinit(1);
  h_option_b=__hinit(1);
  h_staedte=__hinit(1);
  h_fruechte=__hinit(1);
  return 1;
}

/* Fills the tables of mask 1 and makes them current. The return value is the number of the macro
   that __masken runs once the mask stands; 0 means none. */
static int __msk1()
{ rollanf=0; rollend=0;
  /* A nonzero tabcon, taken from tab_control by __dform, keeps the window's contents and leaves
     out the heading. */
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Steuerelemente",0,0);
  /* Two digits for the row, three for the column: "03004" puts "Name:" at row 3, column 4, left of
     field 1 at row 3, column 15. */
  masktxt1[1]="03004"; masktext[1]="Name:";
  masktxt1[2]="04004"; masktext[2]="Eingabe:";
  masktxt1[3]="11004"; masktext[3]="Frucht:";
  masktxt1[4]="15004"; masktext[4]="Wert:";
  masktxt1[5]="21004"; masktext[5]="Betrag:";
  masktxt1[6]="03045"; masktext[6]="Ort:";
  masktxt1[7]="05040"; masktext[7]="Kennwort:";
  textmax=7;
  /* The counts are those of the previous build, stored at the end of this function; on the first
     build both are 0. */
  __loeatt(feldmax_1,feldmax1_1,feldatt1);
  /* The record starts with row 03, column 15 and length 020. The six digits after the later N are
     the number of the macro run after the field: 000000 here for none, 000002 in the next record
     for __mac2. */
  feldatt1[1]="031502000 NMNJIAJ           N000000A00              015&&&&&&&&&&&&&&&&&&&&";
  /* An M field gets the character buffer itself; the E field below gets its STRING cast to a char
     pointer. The two forms must not be mixed up. */
  feldvar1[1]=m001_001->p;
  feldatt1[2]="041502000 NENJIAJ           N000002A00              015&&&&&&&&&&&&&&&&&&&&";
  buttatt1[2]="";
  feldvar1[2]=(char *)h_edit;
  feldatt1[3]="061500100 NCNJIAJ           N000003A00              015&";
  feldvar1[3]=(char *)h_aktiv;
  __feld_bezug(feldatt1,3,(void *)h_aktiv_text);
  /* Fields 4 and 5 share h_option and macro 4. They differ in the letter A or B at the end of the
     first group, the same letters h_option takes; macro 16 presets "B", the value of field 5. */
  feldatt1[4]="071500100 NRNJIAJA          N000004A00              015&";
  feldvar1[4]=(char *)h_option;
  __feld_bezug(feldatt1,4,(void *)h_option_a);
  feldatt1[5]="073500100 NRNJIAJB          N000004A00              035&";
  feldvar1[5]=(char *)h_option;
  __feld_bezug(feldatt1,5,(void *)h_option_b);
  feldatt1[6]="091501500 NLNJIAJ           N000005A00              015&&&&&&&&&&&&&&&";
  buttatt1[6]="N";
  feldvar1[6]=(char *)h_stadt;
  /* Lists are handed over as the character pointer of this moment, unlike the captions above, so
     macro 16 has to fill them before the mask is built. */
  __feld_bezug(feldatt1,6,(void *)h_staedte->p);
  feldatt1[7]="111501500 NINJIAJ           N000006A00              015&&&&&&&&&&&&&&&";
  buttatt1[7]="NN03N";
  feldvar1[7]=(char *)h_frucht;
  __feld_bezug(feldatt1,7,(void *)h_fruechte->p);
  feldatt1[8]="151500500 NONJIAJ           N000007N00              015#####";
  buttatt1[8]="H010200000000010000010";
  /* The variable is a double, so its address goes in instead of a STRING, and the record has N
     where the text fields have A before the last two digits. */
  feldvar1[8]=(char *)&h_wert;
  feldatt1[9]="171502000 NTNJIAJ           N000000A00              015&&&&&&&&&&&&&&&&&&&&";
  buttatt1[9]="010300";
  feldvar1[9]=(char *)m001_009;
  feldatt1[10]="191501000 NBNJIAJ           N000008A00              015&&&&&&&&&&";
  /* __create_buttons reads a button's entry as a STRING, so this must not be ->p. It drops the
     ampersand: "&Speichern" becomes 9 characters in 10 cells, which leaves room for at most one
     leading blank. */
  feldvar1[10]=(char *)m001_010;
  feldatt1[11]="193000600 NPNJIAJ           N000009A00              030&&&&&&";
  feldvar1[11]=(char *)m001_011;
  feldatt1[12]="035001000 NMNJIAJ           N000000A00              050&&&&&&&&&&";
  feldvar1[12]=m001_012->p;
  feldatt1[13]="055000800 NMNJIPJ           N000000A00              050&&&&&&&&";
  feldvar1[13]=m001_013->p;
  /* Must equal the highest field number filled in above; __create_buttons visits the entries 1 to
     feldmax. */
  feldmax=13; feldmax1=feldmax;
  feldattmax=13+addfields;
  feldatt=feldatt1;
  feldvar=feldvar1;
  frf=frf1_1;
  frf2=frf1_2;
  feldmax_1=feldmax;
  feldmax1_1=feldmax1;
  buttatt=buttatt1;
  stv=0; stvnr=0;
  return 0;
}

/* Builds mask nr. __msk1 has to come first, since it sets mnr, feldmax and the table pointers that
   the later calls use. A number other than 1 returns -1 with nothing drawn. */
static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  int macnr;
  __curs(1,1,0);
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    default: return -1;
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  tabcon=0;
  /* Has to follow __feldrf, which is given frf: __create_buttons looks up each field number there
     and skips a slot that holds 0. */
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  /* While the mask is being built mnr and akt_mnr are both 1, so a __dform call would do nothing;
     with 0 here they differ again and the next call repaints. */
  akt_mnr=0;
  return 0;
}

static int __dform()
{ if (mnr!=akt_mnr)
 {
  /* Must be read before __masken, which hands it on to __msk1 and then sets it back to 0. */
  tabcon=tab_control[wtiefe];
  __cls();
  dispform=1;
  __masken(mnr,win_f[wtiefe]);
  dispform=0;
 }
 return 1;
}

/* Sets up the run time, creates the strings with __ginit, lets macro 16 give them values and open
   the log, and then stays in the input loop. This order is needed because each step uses what the
   one before has set up. */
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
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  zo_fill='_';
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  /* The environment text is appended after a blank, so the words macro 16 searches for are found
     in either part. */
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  __ginit();
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
  nextfld=0; __macros(16);
  /* Still -99 means the start macro chose no mask, so mask 1 is taken. */
  if (mnr== -99) mnr=1;
n1:
  __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
  &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  /* Returns only when __endmac gives -1, that is, when the end is refused; input then starts again
     at n1. Otherwise __indcl leaves through exit. */
  __indcl(1);
  goto n1;
}

/* Ends the program or just closes its log, depending on cl_flag: 1 closes, calls __ende and exits;
   5 does the same but returns 0 to the caller; other values close the log and return 1. With 999
   __endmac is not asked. */
int __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("ENDE")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* Logs a name and a text in angle brackets. */
static int logtext(name,s)
char *name;
STRING s;
{
  __pra((int)(1),"",1,__konst(name),";");
  __pra((int)(1),"",2,__plus(__konst("<"),s,__konst(">"),NULL)," ");
  return 1;
}

/* The macros share this frame: hilf_frei and akt_frei are saved, akt_frei is raised to hilf_frei,
   and e99 puts both back and sets fu_frei to hfrei. A return placed before e99 would leave the
   marks raised. */
static int __mac2() /* Macro: NACHEINGABE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logtext("EINGABE",h_edit);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: NACHAKTIV */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logtext("AKTIV",h_aktiv);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: NACHOPTION */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logtext("OPTION",h_option);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: NACHSTADT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logtext("STADT",h_stadt);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac6() /* Macro: NACHFRUCHT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logtext("FRUCHT",h_frucht);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac7() /* Macro: NACHWERT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("WERT"),";");
  /* The cast cuts off decimals: 30.7 would be logged as 30. */
  __prl((int)(1),"",2,(long)(h_wert)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac8() /* Macro: SPEICHERN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("SPEICHERN")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac9() /* Macro: OK */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("OK"),";");
  __prl((int)(1),"",2,(long)(fenr)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac10() /* Macro: BETRAG (single-field input with a picture) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  int rc;
  akt_frei=hilf_frei;
  /* Row 21, column 15 lies beside the text "Betrag:" of the mask. The comma is passed as an
     argument to match the picture, since dtrennz is a point in this program. */
  rc=__pic_field(4,funkma,funkte,__macros,&callmask,&sprung,&mnr,&fenr,21,15,h_betrag,
                 __konst("###,##"),pnull,__konst(","),h_taste);
  hilf_frei=fu_frei=hfrei;
  __pra((int)(1),"",1,__konst("BETRAG"),";");
  __prl((int)(1),"",2,(long)(rc),";");
  __prl((int)(1),"",2,(long)(__asc(h_taste)),";");
  __prl((int)(1),"",2,(long)(h_taste->len),";");
  __pra((int)(1),"",2,__plus(__konst("<"),h_betrag,__konst(">"),NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac11() /* Macro: TASTE F3 */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("F3"),";");
  __prl((int)(1),"",2,(long)(fenr)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac12() /* Macro: WERTE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("WERTE"),";");
  __pra((int)(1),"",2,__plus(__konst("<"),h_edit,__konst("><"),h_aktiv,__konst("><"),h_option,
        __konst("><"),h_stadt,__konst("><"),h_frucht,__konst(">"),NULL),";");
  __prl((int)(1),"",2,(long)(h_wert)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac13() /* Macro: FORTSCHRITT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __workline((int)(22),(int)(40),(int)(20),(int)(50),(int)(1),(int)(3));
  __drag_rect((int)(3),(int)(40),(int)(5),(int)(60));
  __pra((int)(1),"",1,__konst("FORTSCHRITT")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac14() /* Macro: SPERREN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Flips between 0 and 1: the first press gives 1 and disables field 10, the second gives 0 and
     enables it. The flag changes and is logged even when another mask is current. */
  h_aus= !h_aus;
  if (h_aus) { if (mnr==1) __enable_button(0,10,feldatt1,frf1_1,feldmax_1); }
  else { if (mnr==1) __enable_button(1,10,feldatt1,frf1_1,feldmax_1); }
  __pra((int)(1),"",1,__konst("SPERREN"),";");
  __prl((int)(1),"",2,(long)(h_aus)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac15() /* Macro: LISTE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  int rc;
  akt_frei=hilf_frei;
  /* Field 7 is the list box. The item is added before the items are read back, so the logged list
     shows the state after the call. */
  rc=__gr_listbox_add(1,mnr,1,7,feldatt,feldvar,buttatt,feldmax,frf,__konst("Zitrone"));
  __pra((int)(1),"",1,__konst("LISTE"),";");
  __prl((int)(1),"",2,(long)(rc),";");
  __pra((int)(1),"",2,__plus(__konst(" "),__gr_get_listbox_items(mnr,1,7,feldatt,feldvar,feldmax,frf,__konst(",")),NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac17() /* Macro: ZIEHEN (DRAG) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ZIEHEN"),";");
  __prl((int)(1),"",2,(long)(e_drag_fenr),";");
  __pra((int)(1),"",2,__plus(__konst("<"),zo_drop_wert,__konst(">"),NULL)," ");
  /* This is how the handler allows the drag; zo_drop in __mac18 accepts the drop in the same way. */
  zo_drag=1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac18() /* Macro: ABLEGEN (DROP) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ABLEGEN"),";");
  __prl((int)(1),"",2,(long)(e_drop_fenr),";");
  __pra((int)(1),"",2,__plus(__konst("<"),zo_drop_wert,__konst(">"),NULL)," ");
  zo_drop=1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac19() /* Macro: MAUS (MOUSEMOVE) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* h_maus starts at -1, so a first field number of 0 is logged too. The sequence 0, 0, 3, 3, 0
     gives three lines: 0, 3 and 0. */
  if (e_mouse_in_field!=h_maus)
   { h_maus=e_mouse_in_field;
     __pra((int)(1),"",1,__konst("MAUS"),";");
     __prl((int)(1),"",2,(long)(e_mouse_in_field)," ");
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac16() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("ctlprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  /* The blank in front keeps a longer word that merely ends in "gezeichnet" from matching. Without
     the word the three names are emptied, and this has to happen before the mask is drawn. */
  if (__inst(1,e_command,__konst(" gezeichnet"))==0)
   { __zuwh(zo_push_name,__konst(""));
     __zuwh(zo_radio_name,__konst(""));
     __zuwh(zo_check_name,__konst(""));
     hilf_frei=fu_frei=hfrei;
   }
  /* Fixed-length mask fields are filled to their full width: "Meier" and 15 blanks make the 20
     cells of field 1. */
  __zuwc(m001_001,"Meier               ");
  __zuwc(m001_009,"Statischer Text");
  __zuwc(m001_010,"&Speichern");
  __zuwc(m001_011,"&OK");
  __zuwc(h_edit,"Anfang");
  __zuwc(h_aktiv," ");
  __zuwc(h_option,"B");
  __zuwc(h_stadt,"Bremen");
  __zuwc(h_frucht,"Kirsche");
  __zuwc(h_betrag,"12,50");
  __zuwc(h_aktiv_text,"&Aktiv");
  __zuwc(h_option_a,"Option &A");
  __zuwc(h_option_b,"Option &B");
  /* The part before the first semicolon places the label at row 9, column 4, beside field 6 in row
     9; that is why masktext has no entry for it. The items follow. */
  __zuwc(h_staedte,"@9,4,S&tadt:;Berlin;Bremen;Hamburg");
  __zuwc(h_fruechte,"Apfel;Birne;Kirsche;Pflaume;Quitte");
  h_wert=(double)(30);
  __zuwc(m001_012,"          ");
  __zuwc(m001_013,"geheim  ");
  /* Each handler takes two entries under the same index, the dispatcher and the macro number it is
     called with; 185 leads to __mac17 and 186 to __mac18. */
  gfunkma[185]=__macros; gfunknr[185]=17;
  gfunkma[186]=__macros; gfunknr[186]=18;
  if (__inst(1,e_command,__konst(" maus"))!=0)
   { gfunkma[199]=__macros; gfunknr[199]=19; }
  /* The index is the function key and the value the macro number: F2 runs __mac10, F7 runs
     __mac15. */
  funkma[2]=10; funkma[3]=11; funkma[4]=12; funkma[5]=13; funkma[6]=14; funkma[7]=15;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Without a return type the function yields int, as old C allows; compilers that follow C99 or
   later may reject it. */
__gr_stat_fl()
{
  return 1;
}
