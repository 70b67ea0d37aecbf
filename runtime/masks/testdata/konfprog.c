/*
** A Windows program written the way the code generator writes one, for the
** acceptance tests of the configuration dialog: one mask; F2 runs
** CALL "zoconfig", F3 logs the settings in force ("STAND" followed by the
** 3D style of fields, the field font, the tab-control look, the standard
** colours switch and the grid rows) into "konfprog.log" (channel 1); F4
** opens it with its four pages locked, F5 without the gradient page and
** with colours and field styles locked, F6 after shrinking the grid to 20
** rows (and logs the settings afterwards). F7 asks for a text file with
** the open-file dialog, F8 for a name with the save dialog; both log
** "DATEI", the code and the name. The
** file table sets p_zoconfig, so the system menu has the dialog too.
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "setjmp.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="KONFPROG";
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
struct fles_felder *win_f[51];
int tab_control[51];
int tab_controlwt[51];
int wsichwx[51];
extern int wx,wy;
static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;
static char **rollz;
static struct string h_progname= { 8,8,"konfprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
static char *masktxt1[8];
static char *masktext[8];
static int feldattmax;
static char *feldatt1[8];
static char *feldvar1[8];
static char *buttatt1[8];
static int frf1_1[8];
static int frf1_2[8];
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
static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[2];
static char *mrf[2];


static int __mac1();
static int __mac2();
static int __mac3();
static int __mac4();
static int __mac5();
static int __mac6();
static int __mac7();
static int __mac8();
static STRING m001_001;
static STRING h_datei;
static long h_code;
static int __dform();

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
    case 6: __mac6(); goto ende;
    case 7: __mac7(); goto ende;
    case 8: __mac8(); goto ende;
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
  p_dform=__dform;
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  m001_001=__minit(10,1);
  h_datei=__hinit(260);
  return 1;
}

static int __ginit2()
{ p_zoconfig=zoconfig;
  return 1;
}

static int __msk1()
{ rollanf=0; rollend=0;
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Einstellungen",0,0);
  masktxt1[1]="02002"; masktext[1]="Name:";
  textmax=1;
  __loeatt(feldmax_1,feldmax1_1,feldatt1);
  feldatt1[1]="021001000 NMNJIAJ           N000000A00              010&&&&&&&&&&";
  feldvar1[1]=m001_001->p;
  feldmax=1; feldmax1=feldmax;
  feldattmax=1+addfields;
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
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  akt_mnr=0;
  return 0;
}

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
  __lade_environment(envp);
  __ginit2();
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  __ginit();
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
  nextfld=0; __macros(1);
  if (mnr== -99) mnr=1;
n1:
  __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
  &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  __indcl(1);
  goto n1;
}

int __indcl(cl_flag)
int cl_flag;
{ if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  if (kanaltab[1]!= -1) __zoclose((int)(1));
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

#define MAKRO_ANFANG int hfrei=hilf_frei; int afrei=akt_frei; akt_frei=hilf_frei;
#define MAKRO_ENDE e99: hilf_frei=fu_frei=hfrei; akt_frei=afrei; return 1;

static int __mac1() /* Macro: START */
{ MAKRO_ANFANG
  ok1=__zoopen((int)(1),__konst("konfprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  funkma[2]=2; funkma[3]=3; funkma[4]=4; funkma[5]=5; funkma[6]=6; funkma[7]=7; funkma[8]=8;
  goto e99;
  MAKRO_ENDE
}

static int __mac2() /* Macro: KONFIG (CALL "zoconfig") */
{ MAKRO_ANFANG
  zoconfig();
  goto e99;
  MAKRO_ENDE
}

static int __mac3() /* Macro: STAND: the settings in force */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("STAND"),";");
  __prl((int)(1),"",2,(long)(zo_field_style),";");
  __prl((int)(1),"",2,(long)(gr_fieldfont),";");
  __prl((int)(1),"",2,(long)(zolm_tabcontrol),";");
  __prl((int)(1),"",2,(long)(win_standard),";");
  __prl((int)(1),"",2,(long)(gr_mainsize_y)," ");
  goto e99;
  MAKRO_ENDE
}

static int __mac4() /* Macro: GESPERRT: the four pages locked */
{ MAKRO_ANFANG
  __zoconfig_enable(0,__konst("styles"));
  __zoconfig_enable(0,__konst("Controls"));
  __zoconfig_enable(0,__konst("COLORS"));
  __zoconfig_enable(0,__konst("ICONS"));
  zoconfig();
  __zoconfig_enable(1,__konst("STYLES"));
  __zoconfig_enable(1,__konst("CONTROLS"));
  __zoconfig_enable(1,__konst("COLORS"));
  __zoconfig_enable(1,__konst("ICONS"));
  goto e99;
  MAKRO_ENDE
}

static int __mac5() /* Macro: OHNE_FARBEN: no gradient page, colours locked */
{ MAKRO_ANFANG
  __zoconfig_enable(0,__konst("GRADIENT"));
  __zoconfig_enable(0,__konst("COLORS"));
  __zoconfig_enable(0,__konst("FIELDSTYLE"));
  zoconfig();
  goto e99;
  MAKRO_ENDE
}

static int __mac6() /* Macro: KLEIN: a grid of 20 rows, then the dialog */
{ MAKRO_ANFANG
  __gr_mainsize(20,80,0,0,-9999,-9999);
  zoconfig();
  __mac3();
  goto e99;
  MAKRO_ENDE
}

static int __mac7() /* Macro: OEFFNEN: CALL "__openfile" for a text file */
{ MAKRO_ANFANG
  __openfile(h_datei,&h_code,__konst("Datei laden"),__konst("Texte (*.txt)|*.txt|Alle Dateien|*.*"),
             __konst(""),__konst(""),__konst(""),1,0,__konst(";"),0,0);
  __pra((int)(1),"",1,__konst("DATEI"),";");
  __prl((int)(1),"",2,(long)(h_code),";");
  __pra((int)(1),"",2,h_datei," ");
  goto e99;
  MAKRO_ENDE
}

static int __mac8() /* Macro: SICHERN: the save dialog with the extension "txt" */
{ MAKRO_ANFANG
  __openfile(h_datei,&h_code,__konst("Datei sichern"),__konst("Texte (*.txt)|*.txt"),
             __konst(""),__konst(""),__konst("txt"),1,0,__konst(";"),1,0);
  __pra((int)(1),"",1,__konst("DATEI"),";");
  __prl((int)(1),"",2,(long)(h_code),";");
  __pra((int)(1),"",2,h_datei," ");
  goto e99;
  MAKRO_ENDE
}

__gr_stat_fl()
{
  return 1;
}
