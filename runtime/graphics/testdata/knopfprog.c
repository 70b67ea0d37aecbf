/*
** A Windows program written the way the code generator writes one (header
** declarations, ZolmMain, the macro dispatcher, the program-end routine),
** for the acceptance tests of pictures and graphic objects. The first word
** of its command line chooses what its main macro does; what it sees goes
** into "knopfprog.log" (channel 1):
**   knopf   a window with a mask of one push button field, which the
**           run time's start-up look makes an owner-drawn button; every
**           click on it runs macro 3 through the button's control code;
**           keys until F12
**   bild    LOAD_PICTURE of logo.bmp, GR_GET_BITMAPSIZE; "c" CLS, "r"
**           REMOVE_PICTURE, "j" LOAD_PICTURE of foto.jpg stretched; keys
**           until F12
**   design  design objects of the mask designer made, selected, listed,
**           moved; keys until F12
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
char *gr_header="Zolm Grafik-Test";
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
static struct string h_progname= { 9,9,"knopfprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int sprung,nextfld,feldmax1;


static int __mac1();
static int __mac2();
static int __mac3();

/* The mask of the button window: one push button field. */
static char *feldatt1[2];
static char *feldvar1[2];
static char *buttatt1[2];
static int frf1[2];
static int funkma[44];

/* Hilfs-Variable */
static long   h_1;                    /* K% */
static long   h_2;                    /* N% */
static long   h_7;                    /* W% */
static int    gewaehlt;               /* count of the selected design objects */
static long   h_8;                    /* V% */
static struct string h_9b= { 0,0,NULL };
static STRING h_9= &h_9b;             /* L$ */
static long   h_10;                   /* E% */

/* Masken-Variable */
static STRING m001_001;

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
  ok1=__zoopen((int)(1),__konst("knopfprog.log")->p,"o",0L,hfrei);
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
  if (__inst(1,e_command,__konst(" knopf"))>0)
   { __window(1,(int)(0),(double)(10),(double)(40),(int)(1),(int)(0),__konst("Knoepfe")->p,0);
     hilf_frei=fu_frei=hfrei;
     m001_001=__minit(14,1);
     __zuwc(m001_001,"&Speichern    ");
     feldatt1[1]="030501400 NBNJIAJ           N000003A00              005&&&&&&&&&&&&&&";
     feldvar1[1]=(char *)m001_001;
     buttatt1[1]="";
     frf1[1]=1;
     __create_buttons(1,feldvar1,feldatt1,buttatt1,1,frf1,__macros,funkma);
     __pra((int)(1),"",1,__konst("KNOPF")," ");
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" bild"))>0)
   { h_10=__load_picture((double)(2),(double)(3),(double)(0),(double)(0),(int)(0),(int)(0),__konst("logo.bmp"));
     __pra((int)(1),"",1,__konst("LOAD_PICTURE"),";");
     __prl((int)(1),"",2,(long)(h_10)," ");
     hilf_frei=fu_frei=hfrei;
     h_10=__gr_get_bitmapsize(__konst("logo.bmp"),&h_7,&h_8);
     __pra((int)(1),"",1,__konst("GROESSE"),";");
     __prl((int)(1),"",2,(long)(h_7),";");
     __prl((int)(1),"",3,(long)(h_8)," ");
     hilf_frei=fu_frei=hfrei;
     h_10=__load_picture((double)(2),(double)(3),(double)(0),(double)(0),(int)(0),(int)(0),__konst("fehlt.bmp"));
     __pra((int)(1),"",1,__konst("FEHLT"),";");
     __prl((int)(1),"",2,(long)(h_10)," ");
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
  if (__inst(1,e_command,__konst(" design"))>0)
   { __cls();
     __gobj_neu(3,"X",2,3,(double)(8),(double)(40),"Rahmen","");
     __gobj_neu(1,"B",4,6,(double)(1),(double)(12),__gr_oem_to_ansi(__konst("Kn\224pfchen"))->p,"");
     __gobj_neu(2,"E",6,6,(double)(1),(double)(15),"Eingabe","");
     __gobj_neu(4,"C",8,6,(double)(1),(double)(12),"Haken","");
     __gobj_schieb((int)(1),1);
     __gobj_schieb((int)(2),1);
     __gobj_liste(&gewaehlt,h_9);
     __pra((int)(1),"",1,__konst("GEWAEHLT"),";");
     __prl((int)(1),"",2,(long)(gewaehlt)," ");
     __pra((int)(1),"",1,h_9," ");
     hilf_frei=fu_frei=hfrei;
     __gobj_versatz((int)(2),(int)(10));
     __gobj_schieb((int)(1),0);
     __gobj_liste(&gewaehlt,h_9);
     __pra((int)(1),"",1,__konst("GEWAEHLT"),";");
     __prl((int)(1),"",2,(long)(gewaehlt)," ");
     __pra((int)(1),"",1,h_9," ");
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
l_1:
  h_1=__wait_key();
  __prl((int)(1),"",1,(long)(h_1)," ");
  if (h_1==6513) __macros(3);
  if (__inst(1,e_command,__konst(" bild"))>0)
   { if (h_1==99)
      { __cls();
        hilf_frei=fu_frei=hfrei;
      }
     if (h_1==114)
      { h_10=__remove_picture(__konst("LOGO.BMP"),(double)0,(double)0);
        __pra((int)(1),"",1,__konst("REMOVE_PICTURE"),";");
        __prl((int)(1),"",2,(long)(h_10)," ");
        h_10=__remove_picture(__konst("LOGO.BMP"),(double)0,(double)0);
        __pra((int)(1),"",1,__konst("REMOVE_PICTURE"),";");
        __prl((int)(1),"",2,(long)(h_10)," ");
        hilf_frei=fu_frei=hfrei;
      }
     if (h_1==106)
      { h_10=__load_picture((double)(12),(double)(3),(double)(4),(double)(30),(int)(1),(int)(0),__konst("foto.jpg"));
        __pra((int)(1),"",1,__konst("JPEG"),";");
        __prl((int)(1),"",2,(long)(h_10)," ");
        hilf_frei=fu_frei=hfrei;
      }
   }
  hilf_frei=fu_frei=hfrei;
  if (h_1!=1134) goto l_1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: KNOPF (the button's macro) */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  h_2=h_2+1;
  __pra((int)(1),"",1,__konst("MAKRO"),";");
  __prl((int)(1),"",2,(long)(h_2)," ");
  __print_at((double)(6),(double)(2),__plus(__konst("Makro lief "),__str(1,(double)(h_2)),__konst(" mal"),NULL)->p);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
