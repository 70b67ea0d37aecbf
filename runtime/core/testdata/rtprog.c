/*
** A Windows program written the way the code generator writes one (header
** declarations, ZolmMain, the macro dispatcher, the program-end routine),
** for the acceptance tests of start-up, window levels, keys, timers and
** program end. The first word of its command line chooses what its main
** macro does; everything it sees goes into "rtprog.log" (channel 1):
**   tasten   key codes read with GETKEY until F12
**   fenster  '1' and '2' open window levels, 'c' closes one, until F12
**   timer    two user timers raise their events, keys until F12
**   ende     keys until F12; ON EXIT refuses the first end request
**   fpe      four traps of SIGFPE in turn (an int division by zero, the
**            smallest int by -1, a 64-bit remainder by zero, a division by
**            zero with the floating-point trap enabled) and one SIGFPE sent
**            to itself; after each the result it went on with; then keys
**            until F12
*/
#define _GNU_SOURCE
#include <fenv.h>
#include <limits.h>
#include <signal.h>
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
char *gr_header="Zolm Laufzeit-Test";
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
static struct string h_progname= { 6,6,"rtprog" };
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

/* Hilfs-Variable */
static long   h_1;                    /* K% */
static long   h_2;                    /* N% */
static long   h_3;                    /* M% */
static long   h_4;                    /* E% */

/* ---------------------------------------------------------------- program */

/* One line "WHAT value" into the log. */
static void fpe_log(const char *was, long wert)
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__konst((char *)was),";");
  __prl((int)(1),"",2,wert," ");
  hilf_frei=hfrei;
}

/* The traps of the scenario fpe: each shows the run time's error and the
** program goes on after it; the operands are volatile so that the
** divisions happen at run time, and the sanitizer build leaves them to the
** processor. */
__attribute__((no_sanitize("undefined")))
static void fpe_versuche(void)
{ volatile int sieben=7, null=0, kleinste=INT_MIN, minus_eins= -1;
  volatile long long gross=1234567890123LL, null64=0;
  volatile double eins=1.0, nullkomma=0.0;
  double d;
  fpe_log("DIV", (long)(sieben/null));
  fpe_log("MIN", (long)(kleinste/minus_eins));
  fpe_log("REST", (long)(gross%null64));
  feenableexcept(FE_DIVBYZERO);
  d=eins/nullkomma;
  fpe_log("FLT", d>1e300 ? 1L : 0L);
  raise(SIGFPE);
  fpe_log("RAISE", 1L);
}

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
  ok1=__zoopen((int)(1),__konst("rtprog.log")->p,"o",0L,hfrei);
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
  if (__inst(1,e_command,__konst(" timer"))>0)
   { hilf_frei=fu_frei=hfrei;
     zo_timer_timeout=(int)(100);
     gfunkma[198]=__macros; gfunknr[198]=3;
     __user_timer(198);
     gfunkma[484]=__macros; gfunknr[484]=4;
     __user_timer(484);
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" ende"))>0)
   { hilf_frei=fu_frei=hfrei;
     gfunkma[180]=__macros; gfunknr[180]=5;
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" fpe"))>0)
   { hilf_frei=fu_frei=hfrei;
     fpe_versuche();
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" tasten"))>0)
   { hilf_frei=fu_frei=hfrei;
     __puff3(0,__plus(__chr((int)(255)),__chr((int)(2)),__chr((int)(100)),__chr((int)(0)),NULL)->p);
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
l_1:
  h_1=__wait_key();
  __prl((int)(1),"",1,(long)(h_1)," ");
  if (__inst(1,e_command,__konst(" fenster"))>0)
   { hilf_frei=fu_frei=hfrei;
     if (h_1==49)
      { __window(0,(int)(0),(double)(10),(double)(40),(int)(1),(int)(0),__konst("Fenster eins")->p,0);
        hilf_frei=fu_frei=hfrei;
      }
     if (h_1==50)
      { wy=(int)(3); wx=(int)(5);
        __window(0,(int)(0),(double)(5),(double)(20),(int)(1),(int)(0),__konst("Zwei")->p,0);
        hilf_frei=fu_frei=hfrei;
      }
     if (h_1==99)
      { __wclose(1);
      }
     __pra((int)(1),"",1,__konst("WTIEFE"),";");
     __prl((int)(1),"",2,(long)(wtiefe)," ");
   }
  hilf_frei=fu_frei=hfrei;
  if (h_1!=1134) goto l_1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: TIMER1 */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_2=h_2+1;
  __pra((int)(1),"",1,__konst("TIMER"),";");
  __prl((int)(1),"",2,(long)(h_2)," ");
  if (h_2>=3)
   { gfunkma[198]=0; gfunknr[198]=0;
     __user_timer(198);
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: TIMER2 */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_3=h_3+1;
  __pra((int)(1),"",1,__konst("TIMER2"),";");
  __prl((int)(1),"",2,(long)(h_3)," ");
  if (h_3>=2)
   { gfunkma[484]=0; gfunknr[484]=0;
     __user_timer(484);
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: EXIT */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_4=h_4+1;
  __pra((int)(1),"",1,__konst("EXIT"),";");
  __prl((int)(1),"",2,(long)(h_4)," ");
  if (h_4==1)
   { zo_event_result=(double)(0);
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
