/*
** A Windows program written the way the code generator writes one, for the
** acceptance tests of tab controls:
**   mask 1  "Reiter": one field; F2 puts a tab control with the pages of
**           masks 2, 3 and 4 ("2;3;4", wait mode) on it, F3 the same
**           control without waiting (logs "NOWAIT <result>" when __tabcon
**           returns; its exit macro logs "SCHLUSS <level> <enable result>");
**           F4 sets TEXTFONT 2 and GR_TABCONTROL_HEADERFONT 2 (bold) and
**           puts the control of F2 on the mask
**   masks 2, 3, 4  window masks of one field each, run as tab pages; the
**           macro before the field logs "SEITE n"
** TABCONTROL_CHANGE logs "WECHSEL <new position>" and refuses while the
** veto is on (F5 toggles it). F6 logs DISABLE_TABCONTROL of a tab that
** does not exist; F7 disables tabs 3 and 4, then the current tab 2.
** Mask 3 binds F8 in its start macro (every time it is built); F8 logs
** "F8 <mask>".
** Everything goes into "tabprog.log" (channel 1).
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
char *gr_header="TABPROG";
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
static struct string h_progname= { 7,7,"tabprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
/* The mask functions share this one pair of text arrays, counted from 1, so a page overwrites the
   texts of the mask below it. That is why __calmsk copies them before it runs a page; its copies
   have the same size of 8, which limits textmax to 7. */
static char *masktxt1[8];
static char *masktext[8];
static int feldattmax;
static char *feldatt1[8];
static char *feldvar1[8];
static char *buttatt1[8];
static int frf1_1[8];
static int frf1_2[8];
static int feldmax_1,feldmax1_1;
static char *feldatt2[3];
static char *feldvar2[3];
static char *buttatt2[3];
static int frf2_1[3];
static int frf2_2[3];
static int feldmax_2,feldmax1_2;
static char *feldatt3[2];
static char *feldvar3[2];
static char *buttatt3[2];
static int frf3_1[2];
static int frf3_2[2];
static int feldmax_3,feldmax1_3;
static char *feldatt4[2];
static char *feldvar4[2];
static char *buttatt4[2];
static int frf4_1[2];
static int frf4_2[2];
static int feldmax_4,feldmax1_4;
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
/* The working set: each mask function points these at its own arrays. __fles and __windowcall get
   their addresses as well as their values, because a mask built during the call moves them to
   other arrays. */
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int source_mnr[] = {4,1,2,3,4};
/* Set while the next mask is to be built inside an existing tab page: the mask functions then
   neither clear the screen nor open a window. It holds for one build, as __masken resets it after
   the mask function has read it. */
static int tabcon=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[5];
static char *mrf[5];

static int __calmsk(int,int,jmp_buf,int,int);
static char *__uebtext(int);
static int __mac1();
static int __mac2();
static int __mac3();
static int __mac4();
static int __mac5();
static int __mac6();
static int __mac7();
static int __mac8();
static int __mac9();
static int __mac10();
static int __mac11();
static int __mac12();
static int __mac13();
/* Toggled by macro 5 and read by macro 4, which then refuses each tab switch it is asked about. */
static int veto=0;
static double h_1;

static STRING m001_001;
static STRING m002_001;
static STRING m003_001;
static STRING m004_001;

/* Dispatcher for the macro numbers that funkma, gfunknr and the mask functions' return values
   carry. A number without a case, such as the 0 that masks 1, 2 and 4 return for "no start macro",
   goes to default and returns 1 without reaching __hole_5004. */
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
    case 9: __mac9(); goto ende;
    case 10: __mac10(); goto ende;
    case 11: __mac11(); goto ende;
    case 12: __mac12(); goto ende;
    case 13: __mac13(); goto ende;
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

static char *__help(m,f,fl)
int m;
int f;
int fl;
{ return ""; }

/* The static g_fl makes the field strings once: it starts at 0, is set to 99 on the first call,
   and a later call returns before the __minit lines. The funkte entries 1 to 43 are cleared on
   every call. */
static int __ginit()
{ static int g_fl;
  int i;
  for (i=1;i<44;i++) funkte[i]=NULL;
  if (g_fl==99) return 1; else g_fl=99;
  m001_001=__minit(10,1);
  m002_001=__minit(10,1);
  m003_001=__minit(10,1);
  m004_001=__minit(10,1);
  return 1;
}

/* Describes mask 1 in the shared variables and returns the number of its start macro, here 0 for
   none. Nothing is built here: __masken does that from these variables afterwards. */
static int __msk1()
{ rollanf=0; rollend=0;
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Reiter",0,0);
  masktxt1[1]="02002"; masktext[1]="Kunde:";
  textmax=1;
  /* Gets the counts of the previous build of this mask, both 0 the first time, since feldmax_1 and
     feldmax1_1 take the new values further down. The call must therefore stay above both the new
     attributes and those assignments. */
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

/* Generates the function of one page mask. Its window is opened just when the mask runs neither as
   a tab page (tabcon) nor as a redraw (dispform), since in both cases the window is already there.
   START is handed back as the number of the start macro. */
#define SEITE(N, FATT, FVAR, FRF1, FRF2, FMAX, FMAX1, BATT, VAR, TEXT, START) \
static int __msk##N() \
{ rollanf=0; rollend=0; \
  ueb=0; mflag=0; \
  if (tabcon==0) \
     if (dispform==0) __window(1,0,(double)6,(double)40,5,0,"Seite",0); \
  mwindow=1; \
  mnr=akt_mnr=N; \
  masktxt1[1]="02002"; masktext[1]=TEXT; \
  textmax=1; \
  __loeatt(FMAX,FMAX1,FATT); \
  FATT[1]="021201000 NMNJIAJ           N003000A00              012&&&&&&&&&&"; \
  FVAR[1]=VAR->p; \
  feldmax=1; feldmax1=feldmax; \
  feldattmax=1+addfields; \
  feldatt=FATT; feldvar=FVAR; frf=FRF1; frf2=FRF2; \
  FMAX=feldmax; FMAX1=feldmax1; \
  buttatt=BATT; \
  stv=0; stvnr=0; \
  return START; \
}
/* Of the three pages only mask 3 names a start macro, 11, which binds F8 again at each build; the
   0 of the other two runs nothing. */
SEITE(2, feldatt2, feldvar2, frf2_1, frf2_2, feldmax_2, feldmax1_2, buttatt2, m002_001, "Adresse:", 0)
SEITE(3, feldatt3, feldvar3, frf3_1, frf3_2, feldmax_3, feldmax1_3, buttatt3, m003_001, "Konto:", 11)
SEITE(4, feldatt4, feldvar4, frf4_1, frf4_2, feldmax_4, feldmax1_4, buttatt4, m004_001, "Notiz:", 0)

static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  /* Number of the start macro, returned by the mask function and run at the very end, when the
     fields, buttons and state f are in place. An unknown mask number leaves with -1 before any of
     that. */
  int macnr;
  __curs(1,1,0);
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    case 2: macnr=__msk2(); break;
    case 3: macnr=__msk3(); break;
    case 4: macnr=__msk4(); break;
    default: return -1;
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  /* Must come after the mask function, which still needs the flag, and before the start macro: a
     mask opened from there would otherwise take itself for a tab page and open no window. */
  tabcon=0;
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  /* During the start macro akt_mnr still equals mnr, so a __dform call from there redraws nothing
     unless the macro changes mnr. With 0, which is no mask number, the next __dform builds the
     mask again. */
  akt_mnr=0;
  return 0;
}

static int __dform()
{ if (mnr!=akt_mnr)
 {
  /* Taken from the entry for the current window depth, so that a redrawn tab page is again built
     as one. dispform is set around the build so that a page mask does not open a second window
     over the one being redrawn. */
  tabcon=tab_control[wtiefe];
  __cls();
  dispform=1;
  __masken(mnr,win_f[wtiefe]);
  dispform=0;
 }
 return 1;
}

/* Mask call that tabcon_show_page uses to run a tab's mask. With warten set it saves the caller's
   mask variables, runs the page in a nested __fles and puts them back, because the control is
   started by a macro of a mask that is still running. Without warten it returns with the page left
   standing. */
static int __calmsk(nr,hfrei,state,warten,exitmacro)
int nr;
int hfrei;
jmp_buf state;
int warten;
int exitmacro;
{ int i,s_callmask,s_wtiefe;
  int s_rolla,s_rolle,s_rollanf,s_rollend,s_rolly;
  char **sich_feldatt,**sich_feldvar;
  int *sich_frf,*sich_frf2;
  char **sich_buttatt;
  struct fles_felder *sich_f;
  char *s_masktxt1[8];
  char *s_masktext[8];
  int s_stv,s_stvnr,s_mnr,s_fenr;
  int s_textmax,s_feldmax,s_feldmax1;
  int s_nextfld,s_sprung,s_mwind;
  sich_f = win_f[0];
  if (!warten)
     { tabcon=1;
       /* A state at this depth means the tab has been shown before: tabcon_show_page has put it
          back in force, and the mask is just redrawn from it. Without one, a new window call
          starts and takes the exit macro with it. */
       if (win_f[wtiefe]) __dform();
       else __windowcall(nr,exitmacro,-1,feldatt,buttatt,
                  feldvar,frf,frf2,&feldmax,&fenr,__macros,
                  &nextfld,&sprung,&mnr,__masken,&stv,&stvnr,1,
                  __help,funkma,funkte,&rollz,&rollanf,&rollend,
                  &rolla,&rolle,&rolly,__dform,&feldatt,&buttatt,
                  &feldvar,&frf,&frf2,&feldattmax,&feldmax1);
       tabcon=0;
       return 1;
     }
  sich_feldatt=feldatt; sich_feldvar=feldvar;
  sich_frf=frf; sich_frf2=frf2;
  sich_buttatt=buttatt;
  s_rolla=rolla; s_rolle=rolle; s_rollanf=rollanf;
  s_rollend=rollend; s_rolly=rolly; s_stv=stv; s_stvnr=stvnr;
  s_mnr=mnr; s_fenr=fenr; s_textmax=textmax; s_feldmax=feldmax;
  s_nextfld=nextfld; s_sprung=sprung; s_mwind=mwindow; s_callmask=callmask;
  s_feldmax1=feldmax1; s_wtiefe=wtiefe;
  for (i=1;i<=textmax;i++)
      { s_masktext[i]=masktext[i]; s_masktxt1[i]=masktxt1[i]; }
/* Without a jump buffer the mask runs as an ordinary window mask, with tabcon 0, and opens its own
   window. With one, setjmp gives 0 on the direct pass and the page runs; a jump back to it would
   skip __fles and go straight to restoring the variables. */
if (!state) { tabcon=0; goto n1;} 
else if (setjmp(state)==0)
{ tabcon=1;
n1:
  sprung=0; mnr=nr; fenr=1; feldmax=0;
  feldmax1=0; nextfld=0; callmask=1;
  __fles(2,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,
  &rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
}
  feldatt=sich_feldatt; feldvar=sich_feldvar;
  frf=sich_frf; frf2=sich_frf2;
  buttatt=sich_buttatt;
  win_f[0] = sich_f;
  rolla=s_rolla; rolle=s_rolle; rollanf=s_rollanf;
  rollend=s_rollend; rolly=s_rolly; stv=s_stv; stvnr=s_stvnr;
  /* textmax has to be back before the loop below, which uses it as the number of saved texts. */
  mnr=s_mnr; fenr=s_fenr; textmax=s_textmax; feldmax=s_feldmax;
  nextfld=s_nextfld; sprung=s_sprung; mwindow=s_mwind; callmask=s_callmask;
  feldmax1=s_feldmax1;
  for (i=1;i<=textmax;i++)
      { masktext[i]=s_masktext[i]; masktxt1[i]=s_masktxt1[i]; }
  return 1;
}

/* Captions by mask number. The & in that of mask 2 is the usual Windows mark for a mnemonic
   letter. Other numbers give an empty string, not a null pointer. */
static char *__uebtext(nr)
int nr;
{
  switch(nr)
  {
    case 1: return "Reiter";
    case 2: return "&Adresse";
    case 3: return "Konto";
    case 4: return "Notiz";
  }
  return "";
}

int ZolmMain(command,envp)
char *command;
char *envp;
{ int feld_inv;
  int __macros();
  int __masken();
  char *__help();
  int i;
  for (i=1;i<5;i++) maskflag[i]=0;
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  /* Covers indexes 0 to 99, exactly the 100 entries of lotab_fh; lotabmax must stay below the
     array size. */
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  akt_funkte=funkte;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  zo_fill='_';
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  /* Empty arrays as a valid starting point: feldmax is 0 and fields count from 1, so their single
     element 0 holds no field. The first mask function replaces them. */
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  __ginit();
  /* The -99 shows whether the START macro has chosen a mask. It does not do so here, so mnr
     becomes 1 and the program begins with mask 1. */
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
  /* Ends the process unless __endmac answers -1; then __indcl returns and the jump to n1 starts
     the mask loop again. */
  __indcl(1);
  goto n1;
}

/* Program end in steps chosen by cl_flag: 999 skips the __endmac question, 1 ends the run time and
   the process, 5 ends the run time but returns 0 to the caller. Any other value, 999 included,
   just closes the log and returns 1. */
int __indcl(cl_flag)
int cl_flag;
{ if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  if (kanaltab[1]!= -1) __zoclose((int)(1));
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* Declares variables, so it must stand first in a macro's body. Together with MAKRO_ENDE it saves
   and restores the help string marks, which lets one macro call another, as macro 13 does with
   macro 2. */
#define MAKRO_ANFANG int hfrei=hilf_frei; int afrei=akt_frei; akt_frei=hilf_frei;
#define MAKRO_ENDE e99: hilf_frei=fu_frei=hfrei; akt_frei=afrei; return 1;

static int __mac1() /* Macro: START */
{ MAKRO_ANFANG
  ok1=__zoopen((int)(1),__konst("tabprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  /* Index is the function key, value the macro number for __macros: F4, for example, runs macro
     13. */
  funkma[2]=2; funkma[3]=9; funkma[4]=13; funkma[5]=5; funkma[6]=6; funkma[7]=7;
  /* Both entries are needed: wechsel_ereignis lets every switch pass when either of them is 0. */
  gfunkma[492]=__macros; gfunknr[492]=4;
  goto e99;
  MAKRO_ENDE
}

/* In wait mode __tabcon comes back when the control has ended, so the TABS line follows all lines
   logged by its pages. */
static int __mac2() /* Macro: TABS */
{ MAKRO_ANFANG
  h_1=(double)(__tabcon(__calmsk,__uebtext,1,0,-1,(int)(1),(double)(4),(double)(3),(double)(8),(double)(50),(int)(0),"2;3;4"));
  __pra((int)(1),"",1,__konst("TABS"),";");
  __prl((int)(1),"",2,(long)(h_1)," ");
  goto e99;
  MAKRO_ENDE
}

static int __mac3() /* Macro: SEITE */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("SEITE"),";");
  __prl((int)(1),"",2,(long)(mnr)," ");
  goto e99;
  MAKRO_ENDE
}

static int __mac4() /* Macro: WECHSEL */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("WECHSEL"),";");
  /* This is the tab's position counted from 1, not its mask number: going to mask 3, the second
     entry of "2;3;4", logs 2. */
  __prl((int)(1),"",2,(long)(zo_event_result)," ");
  /* wechsel_ereignis clears the flag before each event, so it has to be set anew for every
     refusal. tabcon_switch then returns before it closes windows or changes the current tab. */
  if (veto) zo_event_flag=1;
  goto e99;
  MAKRO_ENDE
}

static int __mac5() /* Macro: VETO */
{ MAKRO_ANFANG
  veto=!veto;
  goto e99;
  MAKRO_ENDE
}

/* No tab has the number 9, so the result is 7804 while a tab page is the top window; with no
   control one level below, it is 7803. */
static int __mac6() /* Macro: FALSCH */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("FALSCH"),";");
  __prl((int)(1),"",2,(long)(__enable_tabcon(0,9,0))," ");
  goto e99;
  MAKRO_ENDE
}

/* The order matters. With tab 2 current, disabling 3 and 4 gives 0 twice. For tab 2 the search for
   another enabled tab then runs from position 0 over 1 and 2 back to 0 and finds none, so the tab
   is enabled again and the result is 7805. */
static int __mac7() /* Macro: ABSCHALTEN */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("AUS"),";");
  __prl((int)(1),"",2,(long)(__enable_tabcon(0,3,0)),";");
  __prl((int)(1),"",2,(long)(__enable_tabcon(0,4,0)),";");
  __prl((int)(1),"",2,(long)(__enable_tabcon(0,2,0))," ");
  goto e99;
  MAKRO_ENDE
}

static int __mac8() { return 1; }

/* The 0 asks for no waiting and the 10 names macro 10 as exit macro. __tabcon returns while the
   page is still up, so NOWAIT is logged before SCHLUSS. */
static int __mac9() /* Macro: OHNEWARTEN */
{ MAKRO_ANFANG
  h_1=(double)(__tabcon(__calmsk,__uebtext,0,10,-1,(int)(1),(double)(4),(double)(3),(double)(8),(double)(50),(int)(0),"2;3;4"));
  __pra((int)(1),"",1,__konst("NOWAIT"),";");
  __prl((int)(1),"",2,(long)(h_1)," ");
  goto e99;
  MAKRO_ENDE
}

/* Start macro of mask 3. In a no-wait control the binding belongs to the page's state:
   tabcon_show_page puts the page's keys in force before the rebuild and the program's keys back
   after it. */
static int __mac11() /* Macro: KONTOTASTEN */
{ MAKRO_ANFANG
  funkma[8]=12;
  goto e99;
  MAKRO_ENDE
}

static int __mac12() /* Macro: F8 */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("F8"),";");
  __prl((int)(1),"",2,(long)(mnr)," ");
  goto e99;
  MAKRO_ENDE
}

/* The fonts are set before the control is created and are not set back here. The nested macro is
   called directly, not through __macros. */
static int __mac13() /* Macro: FETT */
{ MAKRO_ANFANG
  zo_text_font=2;
  zo_tabcon_font=2;
  __mac2();
  goto e99;
  MAKRO_ENDE
}

/* hook_ende has already closed the control when this exit macro runs, so the enable call finds
   none and gives 7803, unless another control lies one level below the current window. */
static int __mac10() /* Macro: SCHLUSS */
{ MAKRO_ANFANG
  __pra((int)(1),"",1,__konst("SCHLUSS"),";");
  __prl((int)(1),"",2,(long)(wtiefe),";");
  __prl((int)(1),"",2,(long)(__enable_tabcon(2,3,0))," ");
  goto e99;
  MAKRO_ENDE
}

__gr_stat_fl()
{
  return 1;
}
