/*
** A Windows program written the way the code generator writes one, that
** uses one statement of each group of run-time routines: folders, files
** named at run time and file settings, ROLLCLEAR, the mouse and print
** cursors, dialog fields, push buttons and scroll bars, settings and
** colours, the main window, the editor-key switch, and RUN at its end.
** What each one gives goes into "cmdprog.log" (channel 1).
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"

/* ---------------------------------------------------------------- header */
int servver=250;
int datei_max=1;
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
char *gr_header="Zolm Befehle";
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
static struct string h_progname= { 7,7,"cmdprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int sprung,nextfld,feldmax1;

static int __mac1();
static int __mac2();
static int funkma[44];
static char *funkte[44];
static char *feldatt[2];
static int frf[2];
static char *rollz[50];
static int rolly,rollanf;
static char rollzeile[]="Meier     4711";

/* Hilfs-Variable */
static long   h_1;                    /* E% */
static long   h_2;                    /* RC% */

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
  windmax=50;
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  __zuwh(e_command,__konst(command));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  strcpy(iopenname[1],"KUNDEN");
  rollz[3]=rollzeile;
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
  ok1=__zoopen((int)(1),__konst("cmdprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* One line of the log: a name and a number. */
static int zeile(name,wert)
char *name;
long wert;
{ __pra((int)(1),"",1,__konst(name),";");
  __prl((int)(1),"",2,(long)(wert)," ");
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int __macros();
  int __dform();
  int __masken();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* MAKE_DIRECTORY "neu": KILL_DIRECTORY "neu": KILL_DIRECTORY "neu" */
  __make_dir("neu",hfrei);
  zeile("MAKE_DIRECTORY",(long)ok1);
  __kill_dir("neu",hfrei);
  zeile("KILL_DIRECTORY",(long)ok1);
  __kill_dir("neu",hfrei);
  zeile("KILL_DIRECTORY",(long)(ok1!=0));
  /* FILEACCESS, ODBC_USERID and a file named at run time */
  zeile("INDEXFILE",(long)__indfil(__konst("kunden")));
  zeile("USERS",(long)__dusers(__indfil(__konst("nix"))));
  zeile("GET_FIELDNAMES$",(long)(__get_fieldnames(__konst("kunden"))->len));
  /* GR_FINDWINDOW of a class that no window has */
  zeile("GR_FINDWINDOW",(long)__gr_findwindow(__konst("Gibtsnicht"),pnull));
  __fileaccess(1,(int)(0));
  zeile("FILEACCESS",(long)schreibrecht[1]);
  zeile("ODBC_USERID",(long)__odbcfelder(167,1,__konst("ich")));
  /* ROLLCLEAR */
  __rocl(rollz); rolly=rollanf;
  zeile("ROLLCLEAR",(long)(rollzeile[0]==' ' && rollzeile[13]==' '));
  /* MOUSE_CURSOR (3,4), GR_LPCURSOR outside graphic print mode */
  __mouse_curs((int)(3),(int)(4));
  zeile("MOUSE_CURSOR",(long)(mouse_y*100+mouse_x));
  gr_gdiprint_fl=0;
  zeile("GR_LPCURSOR",(long)__gr_set_cursor((int)(1),(double)(0),(double)(0)));
  /* GR_LPLINE outside graphic print mode, GR_COMBOBOXHEIGHT = 5, CALL
  ** __delregvalue of a value that is not there, DDE_CLIENT_CONNECT */
  zeile("GR_LPLINE",(long)__gr_lpline((int)(1),(double)(0),(double)(0),(double)(10),(double)(10),(int)(1),(int)(0),(int)(0),(int)(0)));
  __gr_comboboxheight((int)(5));
  zeile("GR_COMBOBOXHEIGHT",(long)gr_comboboxheight);
  __gr_get_menue_bitmapsize(&h_2,&h_1);
  zeile("GR_GET_MENUE_BITMAPSIZE",(long)(h_2>0 && h_1>0));
  zeile("GR_VSCROLLPOS",(long)__gr_vscrollpos((int)(3)));
  __delregvalue(__konst("HKEY_CURRENT_USER"),__konst("Software\\Zolm"),__konst("gibtsnicht"),&h_2);
  zeile("DELREGVALUE",h_2);
  zeile("DDE_CLIENT_CONNECT",(long)ddecl_connect(__konst("Excel"),__konst("System")));
  /* DISPLAYDLG without a dialog, a push button and a scroll bar without a mask */
  zeile("DISPLAYDLG",(long)(g_dlgnummer[dlg_anz]==0 ? __dlg_feld(0) : -1));
  zeile("GR_PUSHBUTTON_MODE",(long)__gr_pushbutton_mode(mnr,1,1,feldatt,frf,(int)(2)));
  zeile("GR_SET_SCROLLRANGE",(long)__gr_set_scrollrange(mnr,1,1,feldatt,feldatt,frf,(int)(0),(int)(9),(int)(1)));
  /* SETCOL, LOCKTIMEOUT, SETCOLOR 6 = 15, 2, GR_ICONHELPFONTNAME */
  setcol = (int)(3);
  locksec = (int)(9);
  zeile("LOCKTIMEOUT",(long)locksec);
  __setco2((int)(6),(int)(15),(int)(2));
  zeile("SETCOLOR",(long)(colme1*100+colme2));
  zeile("GR_ICONHELPFONTNAME",(long)__iconfontname(__konst("DejaVu Sans"),(int)(14)));
  /* The main window: maximised, input refused and given back, the close
  ** box off, hidden and shown; the normal pointer */
  zeile("GR_SET_WINDOWSTYLE",(long)__gr_set_windowstyle((int)(1)));
  zeile("ENABLE_WINDOW",(long)(__enable_window((int)(0),(int)(0))+__enable_window((int)(0),(int)(1))));
  gr_terminate_fl=0; __gr_term();
  zeile("GR_HIDE",(long)(__gr_hide((int)(1))+__gr_hide((int)(0))));
  win_mauszeiger(1);
  /* DISABLE NOEDITORKEYS */
  __fsmac=__macros; fsfunkma=funkma; fsfunkte=funkte;
  fscr_fl=0;
  zeile("NOEDITORKEYS",(long)(fsfunkma==funkma));
  __print_at((double)(2),(double)(3),__konst("Befehle ausgef\x81hrt")->p);
  h_1=__wait_key();
  zeile("TASTE",h_1);
  /* RUN "folge.sh" */
  __indcl(0); __run("folge.sh",hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
