/*
** A Windows program written the way the code generator writes one, with a
** dialog of its resource script (dlgprog.rc, compiled by zolm-rc) used as
** a mask, for the acceptance tests of resource dialogs:
**   an edit bound to a field of file 1 (20 characters), a check box, two
**   radio buttons of one variable, a list box filled from a fill value and
**   a default push button.
** The edit's change macro logs the field after every change; the other
** controls' change macro logs every value; F5 runs a macro of the key
** table, F7 opens the dialog once more above itself and logs "NEU <result>",
** a scroll bar (range 0..100, page 10) logs its position; F6 opens a window above the dialog and logs the key that ends
** it; the push button's macro sets the jump flag with mask number 0,
** which closes the dialog. After the dialog the program waits for a key.
** With the word "bibliothek" on the command line
** the dialog comes from the dialog library beside the program file.
** Everything goes into "dlgprog.log" (channel 1).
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
char *gr_header="DLGPROG";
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
static struct string h_progname= { 7,7,"DLGPROG" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
static char *masktxt1[14];
static char *masktext[14];
static int feldattmax;
static char *feldatt1[14];
static char *feldvar1[14];
static char *buttatt1[14];
static int frf1_1[14];
static int frf1_2[14];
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
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[2];
static char *mrf[2];

static int __mac2();
static int __mac3();
static int __mac4();
static int __mac5();
static int __mac6();
static int __mac7();
static int __mac8();
static int __mac16();

/* Hilfs-Variable */
static STRING h_aktiv;                /* AKTIV$ */
static STRING h_art;                  /* ART$ */
static STRING h_stadt;                /* STADT$ */
static STRING h_staedte;              /* STAEDTE$ */
static STRING h_laenge;               /* LAENGE$ */
static STRING h_pos;                  /* POS$ */
static STRING h_bereich;              /* BEREICH$ */

/* Datei-Variable */
static STRING d01_name;               /* KUNDEN.NAME */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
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
    case 16: __mac16(); goto ende;
    default: return 1;
  }
ende: return 1;
}

static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ return 0; }

static int __ginit()
{ static int g_fl;
  int i;
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  d01_name=__minit(20,1);
  h_aktiv=__hinit(1);
  h_art=__hinit(1);
  h_stadt=__hinit(1);
  h_staedte=__hinit(1);
  h_laenge=__hinit(1);
  h_pos=__hinit(1);
  h_bereich=__hinit(1);
  return 1;
}

static int __dlg4()
{ int __macros();
  int modus;
  STRING dlgvar[8];
  STRING fuellvar[8];
  char *dlgatt[8];
  int anz=7;

  { static char d[]="0 000002000101ED01 ";
    dlgatt[1]=d; }
  dlgvar[1]=d01_name;
  fuellvar[1]=h_laenge;
  { static char d[]="  000003000102CH   ";
    dlgatt[2]=d; }
  dlgvar[2]=h_aktiv;
  fuellvar[2]=(STRING) 0;
  { static char d[]=" P000003000103RH   ";
    dlgatt[3]=d; }
  dlgvar[3]=h_art;
  fuellvar[3]=(STRING) 0;
  { static char d[]=" F000003000104RH   ";
    dlgatt[4]=d; }
  dlgvar[4]=h_art;
  fuellvar[4]=(STRING) 0;
  { static char d[]="  000003000105LH   ";
    dlgatt[5]=d; }
  dlgvar[5]=h_stadt;
  fuellvar[5]=h_staedte;
  { static char d[]="  000004000106D    ";
    dlgatt[6]=d; }
  dlgvar[6]=(STRING) 0;
  fuellvar[6]=(STRING) 0;
  { static char d[]="  000008000107SH   ";
    dlgatt[7]=d; }
  dlgvar[7]=h_pos;
  fuellvar[7]=h_bereich;
  modus=__inst(1,e_command,__konst(" bibliothek"))==0 ? 1 : 2;
  return _windlg(modus,e_progname,4,anz,dlgatt,dlgvar,fuellvar,funkma,funkte,__macros,&mnr,
&sprung,&nextfld,&fenr);
}

int ZolmMain(command,envp)
char *command;
char *envp;
{ int i, r;
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  akt_funkte=funkte;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  __ginit();
  sprung=0; mnr=1; fenr=1;
  __scrn(2);
  nextfld=0; __macros(16);
  r=__dlg4();
  __pra((int)(1),"",1,__konst(r==1 ? "ZURUECK 1" : "ZURUECK 0")," ");
  __mac3();
  __wait_key();
  __indcl(1);
  return 0;
}

int __indcl(cl_flag)
int cl_flag;
{
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("ENDE")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* Logs a name and a text in angle brackets. */
static int logtext(name,s)
char *name;
STRING s;
{
  __pra((int)(1),"",1,__konst(name),";");
  __pra((int)(1),"",2,__plus(__konst("<"),s,__konst(">"),NULL)," ");
  return 1;
}

static int __mac2() /* Macro: NACHNAME */
{ int hfrei=hilf_frei;
  logtext("NAME",d01_name);
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac3() /* Macro: WERTE */
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__konst("WERTE"),";");
  __pra((int)(1),"",2,__plus(__konst("<"),d01_name,__konst("><"),h_aktiv,__konst("><"),h_art,
        __konst("><"),h_stadt,__konst(">"),NULL)," ");
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac4() /* Macro: OK: the jump with mask number 0 closes the dialog */
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__konst("OK")," ");
  mnr=0;
  sprung=1;
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac5() /* Macro: F5 */
{ int hfrei=hilf_frei;
  __pra((int)(1),"",1,__konst("F5")," ");
  hilf_frei=fu_frei=hfrei;
  return 1;
}

/* F7: the dialog again, above this one; logs whether it opened. */
static int __mac7()
{ int hfrei=hilf_frei;
  int r;
  r=__dlg4();
  __pra((int)(1),"",1,__konst("NEU"),";");
  __prl((int)(1),"",2,(long)(r)," ");
  hilf_frei=fu_frei=hfrei;
  return 1;
}

/* The scroll bar's change macro. */
static int __mac8()
{ int hfrei=hilf_frei;
  logtext("POS",h_pos);
  hilf_frei=fu_frei=hfrei;
  return 1;
}

/* F6: a window of its own above the dialog; logs the key that ends it. */
static int __mac6()
{ int hfrei=hilf_frei;
  int k;
  __window(1,0,(double)3,(double)20,5,0,"Oben",0);
  k=__wait_key();
  __pra((int)(1),"",1,__konst("TASTE"),";");
  __prl((int)(1),"",2,(long)(k)," ");
  __wclose(0);
  hilf_frei=fu_frei=hfrei;
  return 1;
}

static int __mac16() /* Macro: START */
{ int hfrei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("dlgprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  __zuwa(d01_name,20,__konst("Alt"));
  __zuwh(h_stadt,__konst("K\224ln"));
  __zuwh(h_staedte,__konst("Bonn;K\224ln ;Mainz"));
  __zuwh(h_laenge,__konst("20"));
  __zuwh(h_art,__konst("P"));
  funkma[5]=5;
  funkma[6]=6;
  funkma[7]=7;
  __zuwh(h_pos,__konst("85"));
  __zuwh(h_bereich,__konst("0;100;10"));
  hilf_frei=fu_frei=hfrei;
  return 1;
}

int __gr_stat_fl()
{
  return 1;
}
