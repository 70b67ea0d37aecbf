/*
** A Windows program written the way the code generator writes one, for the
** acceptance tests of the text screen. The first word of its command line
** chooses what its main macro shows; then it reads keys until F12:
**   bild     the nine colour pairs, the 16 palette colours, frames of box-drawing
**            characters, gradients, the 13 field-frame styles; 'f' opens a
**            window over it, 'c' closes it, 'l' clears the screen (CLS)
**   konsole  PRINT of 30 numbered lines and a line of 100 characters at the
**            cursor (wrapping and scrolling), then a MESSAGE
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* The field style of the text output: what the mask engine sets for the
** fields of a mask (screenprog_hilfe.cpp). */
void screenprog_feldstil(int n);

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=0;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Zolm Bildschirm-Test";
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
int gr_noini=1;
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
static struct string h_progname= { 10,10,"screenprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
static int sprung,mnr,fenr,feldmax,feldmax1,nextfld;

static int __mac1();
static int __mac2();

/* Hilfs-Variable */
static long   h_1;                    /* K% */
static long   h_2;                    /* I% */
static double h_3;                    /* R */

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
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  win_standard=0;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  colc1=14; colc2=1;
  coln1=3; coln2=0;
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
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
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

static int __mac1() /* Macro: BILD */
{ int __macros();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" bild"))>0)
   { hilf_frei=fu_frei=hfrei;
     for (h_2=1;h_2<=9;h_2++)
      { __wfarb((int)(h_2));
        __print_at((double)(h_2),(double)(1),__plus(__konst(" \304 Paar "),__str(1,(double)(h_2)),NULL)->p);
        hilf_frei=fu_frei=hfrei;
      }
     for (h_2=0;h_2<=15;h_2++)
      { __color2((int)(h_2),(int)((h_2+3)%8));
        __print_at((double)(10),(double)(1+4*h_2),__konst(" \304 ")->p);
        hilf_frei=fu_frei=hfrei;
      }
     __wfarb(5);
     __print_at((double)(11),(double)(1),__konst("\332\304\304\304\304\302\304\304\304\304\277")->p);
     __print_at((double)(12),(double)(1),__konst("\263 ab \263 cd \263")->p);
     __print_at((double)(13),(double)(1),__konst("\314\315\315\315\315\316\315\315\315\315\271")->p);
     __print_at((double)(14),(double)(1),__konst("\310\315\315\315\315\312\315\315\315\315\274")->p);
     h_1=__gr_fillrect_gradient((double)(16),(double)(2),(double)(2),(double)(10),(int)(255),(int)(0),(int)(0),(int)(0),(int)(0),(int)(255),(int)(1));
     h_1=__gr_fillrect_gradient((double)(16),(double)(13),(double)(2),(double)(10),(int)(255),(int)(0),(int)(0),(int)(0),(int)(0),(int)(255),(int)(2));
     h_1=__gr_fillrect_gradient((double)(19),(double)(2),(double)(2),(double)(10),(int)(255),(int)(0),(int)(0),(int)(0),(int)(0),(int)(255),(int)(3));
     h_1=__gr_fillrect_gradient((double)(19),(double)(13),(double)(2),(double)(10),(int)(255),(int)(0),(int)(0),(int)(0),(int)(0),(int)(255),(int)(0));
     colm1=0; colm2=7;
     __wfarb(4);
     for (h_2=0;h_2<=12;h_2++)
      { screenprog_feldstil((int)(h_2));
        __print_at((double)(11+h_2/2),(double)(40+(h_2%2)*20),__plus(__konst("Stil "),__str(1,(double)(h_2)),NULL)->p);
        hilf_frei=fu_frei=hfrei;
      }
     screenprog_feldstil(0);
     __wfarb(1);
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" konsole"))>0)
   { hilf_frei=fu_frei=hfrei;
     __cur2((int)(1),(int)(1),-1);
     for (h_2=1;h_2<=30;h_2++)
      { __pra((int)(-1),"",1,__plus(__konst("Zeile "),__str(1,(double)(h_2)),NULL)," ");
        hilf_frei=fu_frei=hfrei;
      }
     __pra((int)(-1),"",1,__plus(__stri(50L,"="),__stri(50L,"-"),NULL),";");
     hilf_frei=fu_frei=hfrei;
     __mess(__konst("Fertig")->p);
   }
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* The program was generated with the status line switched off. */
int __gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}

static int __mac2() /* Macro: TASTEN */
{ int __macros();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
l_1:
  h_1=__wait_key();
  if (h_1==102)
   { wy=(int)(5); wx=(int)(20);
     __window(0,(int)(0),(double)(12),(double)(40),(int)(3),(int)(0),__konst("Deckel")->p,0);
     __print_at((double)(2),(double)(2),__konst("\311\315\315\273 im Fenster")->p);
     hilf_frei=fu_frei=hfrei;
   }
  if (h_1==99)
   { __wclose(1);
   }
  if (h_1==108)
   { __cls();
   }
  if (h_1!=1134) goto l_1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
