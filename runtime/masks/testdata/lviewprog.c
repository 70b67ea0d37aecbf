/*
** A Windows program written the way the code generator writes one, that
** shows a list of twenty customers with three columns in a list view:
** modal (the chosen line is logged, and the line under the cursor whenever
** it moves down), modal again with a key of its own and
** Esc, then without waiting, while its macros insert, delete, change and
** select lines and switch the view. What each step gives goes into
** "lviewprog.log" (channel 1).
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=1;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Zolm Liste";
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
extern int wx,wy;
static struct string h_progname= { 9,9,"lviewprog" };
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
static int funkma[44];
static char *funkte[44];

/* Hilfs-Variable */
static long   h_1;                    /* R% */
static STRING h_2[21];                /* Z$(20) */
static STRING h_3;                    /* BREITEN$ */
static long   h_4;                    /* FERTIG% */
static long   h_5;                    /* I% */

static int __macros(nr)
int nr;
{
  if (sprung>0) sprung=0;
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
    case 3: __mac3(); goto ende;
    case 4: __mac4(); goto ende;
    case 5: __mac5(); goto ende;
    default: return 1;
  }
ende: __hole_5004(); return 1;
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
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  __tinit((STRING *)h_2,(long)(21));
  h_3=__hinit(1);
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
  nextfld=0; __macros(2);
  __indcl(1);
  return 1;
}

int __indcl(cl_flag)
int cl_flag;
{
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("DATEIEN ZU")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* One line of the log: a name and a number, or a name and a text. */
static int zeile(name,wert)
char *name;
long wert;
{ __pra((int)(1),"",1,__konst(name),";");
  __prl((int)(1),"",2,(long)(wert)," ");
  return 1;
}
static int text(name,wert)
char *name;
STRING wert;
{ __pra((int)(1),"",1,__konst(name),";");
  __pra((int)(1),"",2,__plus(__konst(" "),wert,NULL)," ");
  return 1;
}

static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("lviewprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* FOR I% = 1 TO 20: Z$(I%) = "Kunde " + STR$(I%) + ";" + ORT + ";" + STR$(I% * 10) */
  for (h_5=1;h_5<=20;h_5++)
   { __zuwh(h_2[h_5],__plus(__konst("Kunde "),__stl(0,(long)(h_5)),__konst(";"),
       h_5%2 ? __konst("M\x81nchen") : __konst("Bremen"),__konst(";"),__stl(0,(long)(h_5*10)),NULL));
     hilf_frei=fu_frei=hfrei;
   }
  /* R% = GR_LISTVIEW(WAIT, Z$(), "Kunde 5", 20, ";", "Kunden", 12, 44, 0, 0, 0, 0, "Name;Ort;Umsatz", BREITEN$, 1) */
  __zuwc(h_3,"12;;8");
  gfunkma[128]=__macros; gfunknr[128]=5;
  h_1=__list_view(&sprung,funkte,__macros,1,0,0,h_2,__konst("Kunde 5"),(long)(20),__konst(";"),__konst("Kunden"),
      (int)(12),(int)(44),(int)(0),(int)(0),(int)(0),(int)(0),__konst("Name;Ort;Umsatz"),h_3,(int)(1));
  hilf_frei=fu_frei=hfrei;
  gfunkma[128]=0; gfunknr[128]=0;
  zeile("GR_LISTVIEW",h_1);
  text("ZOLM_LISTVIEW$",e_listview);
  text("BREITEN$",h_3);
  /* ON SELECT(F2) and the right button MACRO 3; the same list again,
  ** sorted by the turnover downwards, in the list view */
  gfunkma[102]=__macros; gfunknr[102]=3;
  gfunkma[480]=__macros; gfunknr[480]=3;
  h_1=__list_view(&sprung,funkte,__macros,1,0,0,h_2,pnull,(long)(20),pnull,__konst("Kunden"),
      (int)(12),(int)(44),(int)(0),(int)(0),(int)(1),(int)(-3),__konst("Name;Ort;Umsatz"),h_3,(int)(0));
  hilf_frei=fu_frei=hfrei;
  zeile("GR_LISTVIEW",h_1);
  text("ZOLM_LISTVIEW$",e_listview);
  gfunkma[102]=0; gfunknr[102]=0;
  gfunkma[480]=0; gfunknr[480]=0;
  /* without waiting, with exit macro 4, sorted by the town */
  h_4=0;
  h_1=__list_view(&sprung,funkte,__macros,0,4,0,h_2,__konst("Kunde 2"),(long)(20),__konst(";"),__konst("Kunden"),
      (int)(12),(int)(44),(int)(0),(int)(0),(int)(0),(int)(2),__konst("Name;Ort;Umsatz"),h_3,(int)(0));
  hilf_frei=fu_frei=hfrei;
  zeile("GR_LISTVIEW NOWAIT",h_1);
  zeile("GR_LISTVIEW_INSERT",(long)__listview_insert_item(__konst("Neu;Bremen;999")));
  text("ZOLM_LISTVIEW$",e_listview);
  __gr_listview_hilite((long)(10),(int)(1));
  text("ZEILE 10",e_listview);
  zeile("GR_LISTVIEW_DELETE",(long)__listview_delete_item(__konst("Kunde 3;M\x81nchen;30")));
  zeile("GR_LISTVIEW_DELETE",(long)__listview_delete_item(__konst("Kunde 4")));
  zeile("GR_LISTVIEW_DELETE",(long)__listview_delete_item(__konst("Gibtsnicht")));
  zeile("GR_LISTVIEW_CHANGE_TEXT",(long)__listview_change_text((int)(1),__konst("Erster;Kiel")));
  zeile("GR_LISTVIEW_CHANGE_TEXT",(long)__listview_change_text((int)(99),__konst("x")));
  zeile("GR_LISTVIEW_HILITE",(long)__gr_listview_hilite((long)(2),(int)(1)));
  text("ZOLM_LISTVIEW$",e_listview);
  zeile("GR_LISTVIEW_HILITE",(long)__gr_listview_hilite((long)(0),(int)(1)));
  zeile("GR_LISTVIEW_SET_MODE",(long)__listview_set_mode((int)(3)));
  zeile("GR_LISTVIEW_SET_MODE",(long)__listview_set_mode((int)(4)));
  while (h_4==0) __wait_key();
  zeile("GR_LISTVIEW_SET_MODE",(long)__listview_set_mode((int)(0)));
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: F2 or the right button in the list */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  text("F2",e_listview);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: end of the NOWAIT list */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_4=1;
  text("ENDE",e_listview);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: Down in the first list */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  text("AB",e_listview);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
