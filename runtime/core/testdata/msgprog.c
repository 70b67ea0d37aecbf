/*
** A Windows program written the way the code generator writes one, for
** the acceptance tests of program messages and of starting programs. It is
** built twice, as "msgempf" and "msgsend" (PROGNAME); the first word of its
** command line chooses what it does, and what it sees goes into
** "<name>.log" (channel 1):
**   empfang  waits for a program message (event 192; a timer ends the
**            wait after ten seconds) and logs sender, text and value
**   senden   sends "Hallo vom Sender" with the value 4711 to msgempf, and
**            a message of the test aid that must never arrive
**   shell    SHELL "sleep 2" with wait, then a program that does not exist;
**            logs ok1 and the processor time used while it waited
**   (none)   started with an environment file: logs whether it was read
**            and ZOLM_TESTVAR
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

long msg_cpu_ms(void); /* processor time of this process, ms (msgprog_hilfe.c) */

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header=TITEL;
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
static struct string h_progname= { 7,7,PROGNAME };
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

/* Hilfs-Variable */
static long   h_1;                    /* K% */
static long   h_2;                    /* T% */
static long   h_3;                    /* C% */
static long   h_4;                    /* E% */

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
    case 4: __mac4(); goto ende;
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
  h_4=__lade_environment(envp);
  dformat=1; dtrennz='.';
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
  nextfld=0; __macros(2);
  __indcl(1);
  return 1;
}

int __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  if (kanaltab[1]!= -1) __zoclose((int)(1));
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__plus(e_progname,__konst(".log"),NULL)->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" empfang"))>0)
   { hilf_frei=fu_frei=hfrei;
     gfunkma[192]=__macros; gfunknr[192]=3;
     zo_timer_timeout=(int)(100);
     gfunkma[198]=__macros; gfunknr[198]=4;
     __user_timer(198);
l_1:
     h_1=__wait_key();
     if (h_1!=1134) goto l_1;
     goto e99;
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" senden"))>0)
   { hilf_frei=fu_frei=hfrei;
     __gr_send_zolm_message(__konst("MSGEMPF"),__konst("Hallo vom Sender"),(long)(4711));
     hilf_frei=fu_frei=hfrei;
     __pra((int)(1),"",1,__konst("GESENDET")," ");
     goto e99;
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" shell"))>0)
   { hilf_frei=fu_frei=hfrei;
     __print_at((double)(3),(double)(5),__konst("Vor SHELL")->p);
     h_3=msg_cpu_ms();
     __syst("sleep 2",hfrei);
     h_3=msg_cpu_ms()-h_3;
     h_1=ok1;
     __pra((int)(1),"",1,__konst("SHELL"),";");
     __prl((int)(1),"",2,(long)(h_1)," ");
     __pra((int)(1),"",1,__konst("CPU"),";");
     __prl((int)(1),"",2,(long)(h_3)," ");
     __syst("gibt_es_nicht.exe /x",hfrei);
     h_1=ok1;
     __pra((int)(1),"",1,__konst("FEHLT"),";");
     __prl((int)(1),"",2,(long)(h_1)," ");
     goto e99;
   }
  hilf_frei=fu_frei=hfrei;
  __pra((int)(1),"",1,__konst("ENV"),";");
  __prl((int)(1),"",2,(long)(h_4)," ");
  __pra((int)(1),"",1,__konst("VAR"),";");
  __pra((int)(1),"",2,__zogetenv(__konst("ZOLM_TESTVAR"))," ");
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* ON USER_MESSAGE: the program message, then the end. */
static int __mac3() /* Macro: NACHRICHT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,e_message_sender,";");
  __pra((int)(1),"",2,__konst("|"),";");
  __pra((int)(1),"",3,e_message,";");
  __prl((int)(1),"",4,(long)(e_message_type)," ");
  __puff3(0,e_f[12]->p);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* ON TIMER: after ten seconds without a message the program ends. */
static int __mac4() /* Macro: TIMER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_2=h_2+1;
  if (h_2>=100)
   { __pra((int)(1),"",1,__konst("KEINE NACHRICHT")," ");
     __puff3(0,e_f[12]->p);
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
