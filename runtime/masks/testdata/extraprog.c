/*
** A Windows program written the way the code generator writes one, for the
** acceptance tests of the mask built-ins that work beside the field loop:
** a mask of two text fields (NAME, ORT), a list box of several selections
** and a combo box. Keys:
**   F2 shows the positions T$ in a selection list; Enter on a line edits
**      its columns 2 to 4 in place (SELAEDIT), F2 its columns 2 and 3
**      with macros before and after each cell, F1 logs the answers for
**      column lists that do not fit, Esc ends the list; the lines are
**      logged at the end;
**   F3 edits an amount at row 20 (EDITFIELD);
**   F4 chooses a data file of the folder "daten" (SELECTDB$), F8 of the
**      folder "leer";
**   F5 logs the selected items of the list and the combo box and sets tab
**      stops (and the answers for fields that are no list box);
**   F6 moves field 1 behind field 2 (CHANGE_FIELDSEQUENCE), and logs the
**      answer for a field out of range;
**   F7 opens the list of the combo box in the current field;
**   F9 closes it again.
** The macros after NAME and ORT log their names, so the log shows the
** order in which Enter walks the fields. Everything goes into
** "extraprog.log" (channel 1).
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="EXTRAPROG";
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
/* The lotab arrays hold 100 entries, index 0 to 99, to match lotabmax=99 in ZolmMain; change both
   together. */
int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int lotab_user[100];
/* Sized 51 to go with windmax=50 in ZolmMain. __dform indexes win_f and tab_control of this group
   with the window depth wtiefe. */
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
/* Both numbers equal the length of the text, 9 characters for "extraprog", and have to change with
   it. */
static struct string h_progname= { 9,9,"extraprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
/* Four fields use index 1 to 4 and slot 0 stays empty, so a fifth field or caption needs larger
   arrays here and in the declarations below. */
static char *masktxt1[5];
static char *masktext[5];
static int feldattmax;
static char *feldatt1[5];
static char *feldvar1[5];
static char *buttatt1[5];
static int frf1_1[5];
static int frf1_2[5];
static int feldmax_1,feldmax1_1;
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int tabcon=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int akt_mnr,nextfld,sprung;
/* Maps a function key number to a case number of __macros. It is static, so a key that START
   leaves out stays at 0. */
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[2];
static char *mrf[2];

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

/* Hilfs-Variable */
static STRING h_t[5];                 /* T$(4) */
static double h_h;                    /* H% */
static STRING h_taste;                /* TASTE$ */
static STRING h_betrag;               /* BETRAG$ */
static STRING h_ort;                  /* ORT$ */
static STRING h_frucht;               /* FRUCHT$ */
static STRING h_stadt;                /* STADT$ */
static STRING h_wahl;                 /* WAHL$ */
static STRING h_fruechte;             /* the item lists */
static STRING h_staedte;

/* Masken-Variable */
static STRING m001_001;

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* Clears a pending jump before the macro runs, so that a jump flag found set afterwards comes
     from this macro and not from an earlier one. */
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
    /* Number 0 ends here without doing anything. __masken relies on that, because __msk1 returns 0
       for "no macro after the mask is built". */
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static char *__help(m,f,fl)
int m;
int f;
int fl;
{ return ""; }

/* Resets the key texts at each call but creates the string variables just once, guarded by g_fl.
   It must run before START, which assigns to these strings, and before __msk1, which takes their
   pointers. */
static int __ginit()
{ static int g_fl;
  int i;
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  m001_001=__minit(20,1);
  for (i=0;i<5;i++) h_t[i]=__hinit(1);
  h_taste=__hinit(1);
  h_betrag=__hinit(1);
  h_ort=__hinit(1);
  h_frucht=__hinit(1);
  h_stadt=__hinit(1);
  h_wahl=__hinit(1);
  h_fruechte=__hinit(1);
  h_staedte=__hinit(1);
  return 1;
}

/* Loads mask 1: draws the title, fills the parallel field arrays and points the shared feldatt,
   feldvar, frf and buttatt at them. The return value is the number of the macro that __masken runs
   once the mask stands. */
static int __msk1()
{ rollanf=0; rollend=0;
  /* With tabcon set, both the clearing of the window and the title below are skipped. */
  if (tabcon==0) __wclear();
  mwindow=0;
  /* While akt_mnr equals mnr, a call of __dform does nothing, so the mask is not drawn again in
     the middle of being built. __masken sets akt_mnr back to 0 at the end. */
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Zusatzfunktionen",0,0);
  masktxt1[1]="03004"; masktext[1]="Name:";
  masktxt1[2]="05004"; masktext[2]="Ort:";
  masktxt1[3]="07004"; masktext[3]="Frucht:";
  masktxt1[4]="15004"; masktext[4]="Stadt:";
  textmax=4;
  /* Gets the counts saved by the previous load, 0 on the first one and 4 later. It must stay ahead
     of the lines that refill feldatt1 and of those that save the new counts. */
  __loeatt(feldmax_1,feldmax1_1,feldatt1);
  feldatt1[1]="031502000 NMNJIAJ           N000002A00              015&&&&&&&&&&&&&&&&&&&&";
  /* A mask variable hands over its character buffer, while the other fields below hand over the
     STRING itself, cast to char *. */
  feldvar1[1]=m001_001->p;
  feldatt1[2]="051501500 NENJIAJ           N000003A00              015&&&&&&&&&&&&&&&";
  buttatt1[2]="";
  feldvar1[2]=(char *)h_ort;
  feldatt1[3]="071502000 NINJIAJ           N000000A00              015&&&&&&&&&&&&&&&&&&&&";
  buttatt1[3]="NN04NNNNNNNNNNNNNNNNNNNNNNNNNNNJ";
  feldvar1[3]=(char *)h_frucht;
  /* Hands over the text pointer as it is at this moment, so START must have filled h_fruechte
     before the mask is loaded. The same holds for h_staedte below. */
  __feld_bezug(feldatt1,3,(void *)h_fruechte->p);
  feldatt1[4]="151501500 NLNJIAJ           N000000A00              015&&&&&&&&&&&&&&&";
  buttatt1[4]="N";
  feldvar1[4]=(char *)h_stadt;
  __feld_bezug(feldatt1,4,(void *)h_staedte->p);
  feldmax=4; feldmax1=feldmax;
  feldattmax=4+addfields;
  /* From here on the macros that use feldatt, feldvar, frf and buttatt work on this mask's arrays
     instead of the one-element ones. */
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

/* Builds the mask in a fixed order: load the arrays, set up the field order, draw captions, create
   the controls, then run the follow-up macro. Returns -1 for an unknown mask number, before
   anything but the cursor has been touched. */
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
       /* Captions are drawn only while windowopen_fl is 1; the controls below are created either
          way. */
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  /* tabcon counts for one build only; __dform sets it again from tab_control before its next call. */
  tabcon=0;
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  /* A value of -1 in rolly means "not placed yet" and is replaced by the start of the roll area. */
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  /* Leaves akt_mnr different from mnr, which is 1, so that the next __dform call draws the mask
     again. */
  akt_mnr=0;
  return 0;
}

/* Redraw callback for __fles: rebuilds the current mask in the window at depth wtiefe, with
   dispform set to 1 for just that time. */
static int __dform()
{ if (mnr!=akt_mnr)
 {
  tabcon=tab_control[wtiefe];
  __cls();
  dispform=1;
  __masken(mnr,win_f[wtiefe]);
  dispform=0;
 }
 return 1;
}

/* Sets up the runtime, runs START (macro 13) before any mask exists, then stays in the field loop.
   It does not return in the usual way: __indcl(1) ends the process with exit(0), or refuses and
   the loop starts again. */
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
  /* Builds the one-character string by hand: code 27 is Escape, followed by the closing zero and
     the length 1. */
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  zo_fill='_';
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  __lade_environment(envp);
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  __ginit();
  /* -99 means "no mask chosen yet". START may choose one by setting mnr; otherwise mask 1 is taken
     after it. */
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
  nextfld=0; __macros(13);
  if (mnr== -99) mnr=1;
n1:
  /* The array pointers go in by value first and by address at the end, because __msk1 switches
     them while __fles is already running. */
  __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
  &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  __indcl(1);
  /* Reached only when __indcl returned, which for flag 1 means that __endmac(11) answered -1; the
     user then goes on in the mask. */
  goto n1;
}

/* Ends the program in stages chosen by cl_flag: 1 closes the log, shuts down and exits; 5 does the
   same but returns 0 to the caller; other values close the log only and return 1. The value 999
   also skips the question to __endmac. */
int __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  /* An entry of -1 marks channel 1 as not open, so nothing is written or closed then. */
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("ENDE")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* Logs a name, a number and a text in angle brackets. */
static int logzeile(name,n,s)
char *name;
double n;
STRING s;
{
  /* The third argument is 1 for the first piece of a log line and 2 for the pieces that continue
     it; ";" separates them and " " stands after the last. */
  __pra((int)(1),"",1,__konst(name),";");
  /* The cast drops any fraction of n. */
  __prl((int)(1),"",2,(long)(n),";");
  __pra((int)(1),"",2,__plus(__konst("<"),s,__konst(">"),NULL)," ");
  return 1;
}

static int __mac2() /* Macro: NACHNAME */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("NAME")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: NACHORT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ORT")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Shows h_t in a selection list and logs the four lines after it closes, so the log contains what
   was edited in place meanwhile. */
static int __mac4() /* Macro: POSITIONEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  int i;
  akt_frei=hilf_frei;
  /* Hooks for the time the list is open: 137 is Enter and runs macro 5, 101 is F1 and runs 14, 102
     is F2 and runs 15. They are cleared after __sela, so the keys get their usual meaning back. */
  gfunkma[137]=__macros; gfunknr[137]=5;
  gfunkma[101]=__macros; gfunknr[101]=14;
  gfunkma[102]=__macros; gfunknr[102]=15;
  wy=(int)(8); wx=(int)(0);
  h_h=__sela(&sprung,funkte,__macros,1,0,0,h_t,__konst(""),(long)(4),__konst("Positionen"),
             __konst("Nr;Artikel;@Preis;Datum"),(int)(2),(int)(1),(int)(3),pnull,1,__konst(";@#"),0,pnull,0);
  hilf_frei=fu_frei=hfrei;
  gfunkma[137]=0; gfunknr[137]=0;
  gfunkma[101]=0; gfunknr[101]=0;
  gfunkma[102]=0; gfunknr[102]=0;
  for (i=1;i<=4;i++) logzeile("ZEILE",(double)i,h_t[i]);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: ON.SELA.RETURN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Column numbers and formats pair up by position: column 2 with A,12,0,1, column 3 with N,8,2,1
     and column 4 with D,8,0,1. The two zeros at the end mean no macro before or after a cell;
     __mac15 passes 16 and 17 there. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("2;3;4"),
       __konst("A,12,0,1;N,8,2,1;D,8,0,1"),__konst(","),h_taste,funkma,funkte,__macros,0,0));
  hilf_frei=fu_frei=hfrei;
  /* zo_sela is the index of the list line being worked on, so h_t[zo_sela] is the line just
     edited. */
  logzeile("SELAEDIT",h_h,h_t[zo_sela]);
  /* Starts a second log line with the code and the length of the key text that __selaedit left in
     h_taste. */
  __prl((int)(1),"",1,(long)(__asc(h_taste)),";");
  __prl((int)(1),"",2,(long)(h_taste->len)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac6() /* Macro: EDITFELD */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_h=(double)(__editfield(3,funkma,funkte,__macros,&callmask,&sprung,&mnr,&fenr,(int)(20),(int)(15),
       h_betrag,__konst("###,##"),__konst(""),__konst(","),h_taste));
  hilf_frei=fu_frei=hfrei;
  logzeile("EDITFIELD",h_h,h_betrag);
  __prl((int)(1),"",1,(long)(__asc(h_taste))," ");
  /* The same edit at column 78: the six places of "###,##" would reach beyond the 80 columns of
     the grid. The answer and the amount are logged. */
  h_h=(double)(__editfield(3,funkma,funkte,__macros,&callmask,&sprung,&mnr,&fenr,(int)(20),(int)(78),
       h_betrag,__konst("###,##"),__konst(""),__konst(","),h_taste));
  hilf_frei=fu_frei=hfrei;
  logzeile("ZU_BREIT",h_h,h_betrag);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac7() /* Macro: DATEI */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The result is copied into h_wahl before the next line resets the temporary strings; the other
     way round it could be overwritten. */
  __zuwh(h_wahl,__seldb(&sprung,funkte,__macros,__konst("daten"),__konst("Dateien"),(int)(4),(int)(10)));
  hilf_frei=fu_frei=hfrei;
  logzeile("SELECTDB",(double)0,h_wahl);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac8() /* Macro: LISTEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwh(h_wahl,__gr_get_listbox_selected_items(mnr,1,3,feldatt,feldvar,feldmax,frf,__konst(",")));
  hilf_frei=fu_frei=hfrei;
  logzeile("AUSWAHL",(double)0,h_wahl);
  __zuwh(h_wahl,__gr_get_listbox_selected_items(mnr,1,4,feldatt,feldvar,feldmax,frf,__konst("")));
  hilf_frei=fu_frei=hfrei;
  logzeile("AUSWAHL",(double)0,h_wahl);
  /* Field 1 is a text field, so this logs the answer for a field that has no item list. */
  __zuwh(h_wahl,__gr_get_listbox_selected_items(mnr,1,1,feldatt,feldvar,feldmax,frf,__konst("")));
  hilf_frei=fu_frei=hfrei;
  logzeile("AUSWAHL",(double)0,h_wahl);
  logzeile("TABSTOPS",(double)(__set_tab_stops(mnr,1,3,feldatt,feldvar,feldmax,frf,(int)(4))),pnull);
  logzeile("TABSTOPS",(double)(__set_tab_stops(mnr,1,4,feldatt,feldvar,feldmax,frf,(int)(20))),pnull);
  logzeile("TABSTOPS",(double)(__set_tab_stops(mnr,1,3,feldatt,feldvar,feldmax,frf,(int)(0))),pnull);
  /* Passes 2 where the calls above pass 1, while the loaded mask mnr is 1, to log the answer for a
     mask that is not the current one. */
  logzeile("TABSTOPS",(double)(__set_tab_stops(mnr,2,3,feldatt,feldvar,feldmax,frf,(int)(20))),pnull);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac9() /* Macro: REIHENFOLGE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Takes the parallel arrays together, since attributes, variables and buttons of a field share
     one index. maskflag and mrf are the same ones __masken later hands to __feldrf. */
  logzeile("REIHENFOLGE",(double)(__change_fieldsequence(feldatt,feldvar,buttatt,feldmax,maskflag,mrf,frf,frf2,
           mnr,__macros,funkma,(int)(1),(int)(2))),pnull);
  /* Field 9 lies outside the four fields of the mask. */
  logzeile("REIHENFOLGE",(double)(__change_fieldsequence(feldatt,feldvar,buttatt,feldmax,maskflag,mrf,frf,frf2,
           mnr,__macros,funkma,(int)(9),(int)(1))),pnull);
  /* Logs the current field number after both calls. */
  logzeile("FELD",(double)fenr,pnull);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac10() /* Macro: AUFKLAPPEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Works on the field the cursor is in, fenr. The last argument 1 opens the list and 0, in
     __mac11, closes it. */
  logzeile("AUFKLAPPEN",(double)(__gr_showdropdown(feldatt,frf,feldmax,fenr,(int)(1))),pnull);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac11() /* Macro: ZUKLAPPEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logzeile("ZUKLAPPEN",(double)(__gr_showdropdown(feldatt,frf,feldmax,fenr,(int)(0))),pnull);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac12() /* Macro: LEER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __zuwh(h_wahl,__seldb(&sprung,funkte,__macros,__konst("leer/*"),__konst(""),(int)(0),(int)(0)));
  hilf_frei=fu_frei=hfrei;
  logzeile("SELECTDB",(double)0,h_wahl);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac14() /* Macro: ON.SELA.F1 (column lists that do not fit) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Two columns but only one format. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("2;3"),
       __konst("A,12,0,1"),__konst(","),h_taste,funkma,funkte,__macros,0,0));
  logzeile("FALSCH",h_h,pnull);
  /* Column 9, while the list has four columns. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("9"),
       __konst("A,12,0,1"),__konst(","),h_taste,funkma,funkte,__macros,0,0));
  logzeile("FALSCH",h_h,pnull);
  /* X in the place where the valid formats have A, N or D. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("2"),
       __konst("X,12,0,1"),__konst(","),h_taste,funkma,funkte,__macros,0,0));
  logzeile("FALSCH",h_h,pnull);
  /* Width 0, where the valid formats have 12 or 8. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("2"),
       __konst("A,0,0,1"),__konst(","),h_taste,funkma,funkte,__macros,0,0));
  logzeile("FALSCH",h_h,pnull);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac15() /* Macro: ON.SELA.F2 (the line edited with macros before and after each cell) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Macros 16 and 17 run through __macros before and after each cell, so VOR and NACH lines for
     columns 2 and 3 come ahead of the MITMACROS line in the log. */
  h_h=(double)(__selaedit(frf,&callmask,&sprung,&mnr,&fenr,&nextfld,__konst("2;3"),
       __konst("A,12,0,1;N,8,2,1"),__konst(","),h_taste,funkma,funkte,__macros,16,17));
  hilf_frei=fu_frei=hfrei;
  logzeile("MITMACROS",h_h,h_t[zo_sela]);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac16() /* Macro: VORZELLE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* e_sel_column is the column of the cell and zo_sela its line; __mac17 logs the same pair after
     the cell. */
  logzeile("VOR",(double)(e_sel_column),h_t[zo_sela]);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac17() /* Macro: NACHZELLE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  logzeile("NACH",(double)(e_sel_column),h_t[zo_sela]);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Opens the log and gives the fields, item lists and key table their first values. ZolmMain runs
   it before the first mask, since __msk1 takes pointers to these strings and the controls are
   created with funkma. */
static int __mac13() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("extraprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  /* Padded with blanks to the 20 characters that m001_001 was created with. */
  __zuwc(m001_001,"Meier               ");
  __zuwc(h_ort,"Bremen");
  /* Includes the tab and the number, so that it equals the second item of h_fruechte exactly. */
  __zuwc(h_frucht,"Birne\t2");
  __zuwc(h_stadt,"Hamburg");
  __zuwc(h_betrag,"12,50");
  __zuwc(h_fruechte,"Apfel\t1;Birne\t2;Kirsche\t3;Pflaume\t4");
  __zuwc(h_staedte,"Berlin;Bremen;Hamburg");
  /* Four columns in the order of the heading Nr;Artikel;@Preis;Datum. The separator is ";" because
     the comma belongs to amounts such as 12,50. */
  __zuwc(h_t[1],"1;Schraube;12,50;14.12.2026");
  __zuwc(h_t[2],"2;Mutter;1.250,00;01.02.2026");
  /* Three separators keep the four columns, with the last three empty and ready to be edited. */
  __zuwc(h_t[3],"3;;;");
  __zuwc(h_t[4],"4;;;");
  /* Index is the key, value the case in __macros: funkma[2]=4 makes F2 run __mac4, and F9 runs
     __mac11. */
  funkma[2]=4; funkma[3]=6; funkma[4]=7; funkma[5]=8; funkma[6]=9; funkma[7]=10; funkma[8]=12; funkma[9]=11;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  return 1;
}
