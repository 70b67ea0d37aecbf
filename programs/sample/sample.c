/*
** The sample program: a Windows program written the way the code generator
** writes one (header settings, ZolmMain, the macro dispatcher, the
** program-end routine). It opens its main window from its settings and
** waits for keys:
**   F2   opens a window level (WINDOW) in the middle of the main grid
**   F3   closes the current window level (WCLOSE)
**   F12  or the close box ends the program.
** Every key code it reads goes to "zolmsample.log".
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
char *gr_header="Zolm Beispiel";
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
int wsichadd[21];
int wsichx[21];
int wsichy[21];
int tab_control[21];
extern int wx,wy;
static struct string h_progname= { 10,10,"zolmsample" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int sprung,mnr,fenr,nextfld,feldmax,feldmax1;

static int __mac1();
static int __mac2();

/* Hilfs-Variable */
static long   h_1;                    /* K% */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  if (sprung>0) sprung=0;
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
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
  windmax=20;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
  nextfld=0; __macros(2);
  __indcl(1);
  return 1;
}

/* Closing the program's files: its log channel. */
int __indcl(cl_flag)
int cl_flag;
{ if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  if (kanaltab[1]!= -1) __zoclose((int)(1));
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

static int __mac1() /* Macro: START */
{ int __macros();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("zolmsample.log")->p,"o",0L,hfrei);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: TASTEN */
{ int __macros();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
l_1:
  h_1=__wait_key();
  __pra((int)(1),"",1,__konst("Taste"),";");
  __prl((int)(1),"",2,(long)(h_1)," ");
  if (h_1==1060)
   { __window(0,(int)(0),(double)(10),(double)(40),(int)(1),(int)(0),__konst("Fenster")->p,0);
     hilf_frei=fu_frei=hfrei;
   }
  if (h_1==1061)
   { __wclose(1);
   }
  if (h_1!=1134) goto l_1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
