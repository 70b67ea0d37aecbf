/*
** A Windows program written the way the code generator writes one, with a
** function-key button bar of 22 buttons and the status line, for the
** acceptance tests of the bar, the status line, the configuration file and
** GR_MAINSIZE. It binds keys with labels (ON KEY ... MACRO), shows the bar
** (GR_SHOWICONS) and the status panes (GR_STATUSLINE_TEXT), then reads
** keys with GETKEY until F12; every key code goes to "cfgprog.log", and F2
** runs the macro bound to it (SUCHEN, which logs its name):
**   k   ON KEY 4 gets the label "Alt"
**   g   GETMACROS$ of an empty key table goes to the log
**   m   a message (status line)
**   z   GR_MAINSIZE 30, 100
**   i   the insert pane on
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
char *gr_header="Zolm Tastenleiste";
char *gr_ini_filename="";
char *gr_icon="";
int gr_center_icons=0;
int gr_iconspace[25];
int zolm_standard=0;
int gr_color_window=0;
int gr_maxicons=22;
int gr_icon_right=0;
int gr_iconsize_y=22;
int gr_iconsize_x=22;
int gr_iconsize_rand=0;
int gr_iconsize_y_max=26;
int gr_iconsize_x_max=26;
int gr_mainsize_y=24;
int gr_mainsize_x=80;
int gr_pixel_y=400;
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
int wsichx[51];
int wsichy[51];
int tab_control[51];
extern int wx,wy;
static struct string h_progname= { 7,7,"cfgprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int sprung,nextfld;
static int funkma[44],feldmax1;
static char *funkte[44];
static int leer_funkma[44];
static char *leer_funkte[44];

static int __mac1();
static int __mac2();
static int __mac3();

/* Hilfs-Variable */
static long   h_1;                    /* K% */
static STRING h_2;                    /* M$ */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  if (sprung>0) sprung=0;
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
    case 3: __mac3(); goto ende;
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
  akt_funkte=funkte;
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  for (i=1;i<44;i++) funkte[i]=NULL;
  h_2=__minit(0,1);
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
  nextfld=0; __macros(2);
  __indcl(1);
  return 1;
}

/* The program's files: its log channel. */
int __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("DATEIEN ZU")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

static int __mac1() /* Macro: START */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("cfgprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  __onfu(2,funkma,funkte,3,__konst("@F5.ICO,Suchen")->p);
  __onfu(4,funkma,funkte,3,__konst("Neu")->p);
  __onfu(14,funkma,funkte,3,"EINGABE");
  __icons(0,0,funkte); __anzeig_icons(0);
  __zo_status_text(__konst(";Kunde 4711"));
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
l_1:
  h_1=__wait_key();
  __prl((int)(1),"",1,(long)(h_1)," ");
  /* A key bound with ON KEY runs its macro (as the field editor does). */
  if (h_1==1060 && funkma[2]!=0)
   { __macros(funkma[2]);
   }
  if (h_1==107)
   { __onfu(4,funkma,funkte,-2,__konst("Alt")->p);
     __icons(0,0,funkte); __anzeig_icons(0);
   }
  if (h_1==103)
   { __zuwh(h_2,__getmac(leer_funkma,leer_funkte,0));
     __pra((int)(1),"",1,__konst("GETMACROS"),";");
     __pra((int)(1),"",2,h_2," ");
     hilf_frei=fu_frei=hfrei;
   }
  if (h_1==109)
   { __mess(__konst("Kunde gespeichert")->p);
     hilf_frei=fu_frei=hfrei;
   }
  if (h_1==122)
   { __gr_mainsize((int)(30),(int)(100),0,0,-9999,-9999);
   }
  if (h_1==105)
   { __stat_einfg(1);
   }
  if (h_1!=1134) goto l_1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: SUCHEN */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("SUCHEN")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  return 1;
}
