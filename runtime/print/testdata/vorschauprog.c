/*
** A Windows program written the way the code generator writes one, for
** the acceptance tests of the print preview. The first word of its
** command line chooses what its main macro does; what it sees goes into
** "vorschauprog.log" (channel 1):
**   bericht  five pages printed to the list printer with the preview
**            recording on; closing the list printer shows the preview
**            (print key F1)
**   datei    the preview of the recorder file "drei.rec" (print key F1)
**   ohne     the same without a print key
**   eigen    the same with the program's own print routine for the
**            preview, which logs "EIGENER DRUCK <argument> <file>" and
**            shows the window "Eigener Druck" until a key is pressed
**   meldung  the preview of "drei.rec" (print key F1) with an ON MESSAGE
**            macro that logs every message as "MELDUNG <text>"
** A further word "aus" switches the screen print (PRINTSCREEN) off.
** The result of the preview is logged as "VORSCHAU <n>".
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Zolm Vorschau-Test";
char *gr_ini_filename="";
char *gr_icon="";
int gr_center_icons=1;
int gr_iconspace[25];
int zolm_standard=0;
int gr_color_window=0;
int gr_maxicons=12;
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
static struct string h_progname= { 12,12,"vorschauprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int sprung,nextfld,feldmax1;

int __lprecorder_preview();
extern int (*zo_preview_print_routine)();
extern long zo_preview_print_argument;
static int __mac1();
static int __mac2();
static int __mac3();
static int eigener_druck();

/* Hilfs-Variable */
static long   h_1;                    /* I% */
static long   h_10;                   /* E% */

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
  ok1=__zoopen((int)(1),__konst("vorschauprog.log")->p,"o",0L,hfrei);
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
  show_f1button=1;
  if (__inst(1,e_command,__konst(" aus"))>0) zo_enab[11]=0;
  if (__inst(1,e_command,__konst(" ohne"))>0) show_f1button=0;
  if (__inst(1,e_command,__konst(" bericht"))>0)
   { autorecorder_fl=1;
     for (h_1=1;h_1<=5;h_1++)
      { __pra((int)(-2),"",1,__plus(__konst("Seite "),__str(1,(double)(h_1)),__konst(" Auftrag 47"),__str(1,(double)(h_1)),NULL)," ");
        __pra((int)(-2),"",1,__konst("Posten Alpha   12,50")," ");
        __pra((int)(-2),"",1,__konst("Posten Beta     7,25")," ");
        if (h_1==2) __pra((int)(-2),"",1,__konst("Zwischensumme 19,75 summe")," ");
        if (h_1==4) __pra((int)(-2),"",1,__konst("SUMME 99,00")," ");
        __pra((int)(-2),"",1,__konst("\332\304\304\304\277")," ");
        __pra((int)(-2),"",1,__konst("\300\304\304\304\331")," ");
        if (h_1<5) __pra((int)(-2),"",1,__konst("\f"),";");
      }
     h_10=__lprint_close();
     __pra((int)(1),"",1,__konst("VORSCHAU ZU"),";");
     __prl((int)(1),"",2,(long)(h_10)," ");
     hilf_frei=fu_frei=hfrei;
   }
  if (__inst(1,e_command,__konst(" eigen"))>0)
   { zo_preview_print_routine=eigener_druck; zo_preview_print_argument=7;
     h_10=__lprecorder_preview("drei.rec",show_f1button);
     __pra((int)(1),"",1,__konst("VORSCHAU"),";");
     __prl((int)(1),"",2,(long)(h_10)," ");
     hilf_frei=fu_frei=hfrei;
   }
  if (__inst(1,e_command,__konst(" meldung"))>0)
   { gfunkma[92]=__macros; gfunknr[92]=3;
   }
  if (__inst(1,e_command,__konst(" datei"))>0 || __inst(1,e_command,__konst(" ohne"))>0 ||
      __inst(1,e_command,__konst(" meldung"))>0)
   { h_10=__lprecorder_preview("drei.rec",show_f1button);
     __pra((int)(1),"",1,__konst("VORSCHAU"),";");
     __prl((int)(1),"",2,(long)(h_10)," ");
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: MELDUNG (ON MESSAGE) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__plus(__konst("MELDUNG "),e_meld,NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* The program's own printing of the previewed recording. */
static int eigener_druck(argument)
long argument;
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__konst("EIGENER DRUCK"),";");
  __prl((int)(1),"",2,(long)(argument),";");
  __pra((int)(1),"",1,__plus(__konst(" "),zo_lp_recorder_file,NULL)," ");
  wy=5; wx=10;
  __window(0,0,(double)(5),(double)(30),__e_col(0),0,"Eigener Druck",0);
  __wait_key();
  __wclose(1);
  hilf_frei=fu_frei=hfrei;
  return 1;
}

__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
