/*
** A Windows program with menus, written the way the code generator writes
** one, for the acceptance tests of menus. The first word of its command
** line chooses what its main macro does; what it sees goes into
** "menuprog.log" (channel 1): the results of the menu statements and, for
** every menu macro, ZOLM_GR_MENUE$.
**   leiste  a waiting menu bar: "Datei", "Bearbeiten" with a checked item,
**           "Extras" with an item that waits for keys and one that shows a
**           pop-up menu on a preselected item, and "Ende" (ENDMENUE)
**   fehler  the error numbers of the menu statements, one after another;
**           a timer tries to show the pop-up menu while the bar is open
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
/* The index is the number of the function key: element 12 holds 1134, the code the wait loops
   below compare with to end on F12. */
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086,1087 };
/* An octal escape ends after three digits, so the text after \201 is not swallowed, as could
   happen with a hexadecimal escape. */
char *gr_header="Zolm Men\201-Test";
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
/* 1 because this program has menus; rtprog.c and msgprog.c, which have none, carry 0. */
int gr_menue=1;
int gr_sizemax=0;
int gr_no3d=0;
int gr_noini=0;
int gr_comboboxheight=0;
int gr_nominimize=0;
int gr_nomaximize=0;
int gr_nothickframe=0;
int gr_noiconstretch=0;
int gr_noconfig=0;
/* The 100 elements go with lotabmax=99 in ZolmMain, whose loop runs up to and including that
   index. */
int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int lotab_user[100];
/* 51 elements give the indexes 0 to 50, matching windmax=50 in ZolmMain; change both together. */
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
/* Both counts are the length of the text, 8 for "menuprog"; a new name needs new counts. */
static struct string h_progname= { 8,8,"menuprog" };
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
static int __mac6();
static int __mac7();
static int __mac8();

/* Hilfs-Variable */
static long   h_1;                    /* R% */
static long   h_2;                    /* K% */
static long   h_3;                    /* I% */
/* Usable only after __ginit has called __hinit. It is the word __mac8 logs, but __mac2 also builds
   menu paths and a command list in it. */
static STRING h_4;                    /* L$ */

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* Cleared before the macro runs, not after, so that the 1 set by __mac4 is still there when
     control returns to the caller. */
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
    /* An unknown number returns at once and skips __hole_5004, which follows each macro that did
       run. */
    default: return 1;
  }
ende: __hole_5004(); return 1;
}

/* Hooks the two menu functions into the run time's pointers and sets up h_4. The static g_fl
   becomes 99 on the first call, so a second call changes nothing. It has to run before
   __macros(1), because the macros use h_4 and the menus. */
static int __ginit()
{ static int g_fl;
  int __actmen();
  int __ismkey();
  extern int (*__pactmen)();
  extern int (*__pismkey)();
  if (g_fl==99) return 1; else g_fl=99;
  __pactmen=__actmen;
  __pismkey=__ismkey;
  h_4=__hinit(1);
  return 1;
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
  /* The string is written straight into its buffer, so the terminator and the length 1 must be set
     by hand. */
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  __zuwh(e_command,__konst(command));
  /* The blank in front of envp matters: __mac2 searches for words with a leading blank, so
     "leiste" at the start of envp is found as " leiste". NULL ends the argument list of __plus. */
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  __ginit();
  dformat=1; dtrennz='.';
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  nextfld=0; __macros(1);
  /* -99 is the mark set before the start macro; if it is still there, that macro chose no number
     and 1 is taken. */
  if (mnr== -99) mnr=1;
  nextfld=0; __macros(2);
  __indcl(1);
  return 1;
}

/* Program end in stages. 999 skips the __endmac question; otherwise its answer -1 leaves before
   the log is closed. After closing, flag 1 leaves the process through exit, flag 5 returns 0 after
   __ende, and other flags return 1 without calling __ende. */
int __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  if (kanaltab[1]!= -1) {
    /* Must be written before __zoclose, as it goes through the same channel; it is the last line
       of the log. */
    __pra((int)(1),"",1,__konst("DATEIEN ZU")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  /* The marks for temporary strings are saved on entry and put back at e99. The macros call each
     other, so each must leave both marks as it found them. */
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("menuprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* The result R% of a menu statement into the log, after a word. */
static int __mac8() /* Macro: PROTOKOLL */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The inputs are the globals h_4 (word) and h_1 (result), so callers set both just before the
     call. The ";" keeps the line open and the number lands behind the word. */
  __pra((int)(1),"",1,h_4,";");
  __prl((int)(1),"",2,(long)(h_1)," ");
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: HAUPT */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  if (__inst(1,e_command,__konst(" leiste"))>0)
   { hilf_frei=fu_frei=hfrei;
     /* Commands are separated by ";". The last two arguments name the dispatcher and the macro
        number it receives, so a choice in this menu ends in __mac3. */
     h_1=__addmen(0,__konst("1"),__konst("&Datei"),
         __konst("\231&ffnen   F10;;&Sichern   CTRL/S;@leer.ico,Mit &Bild"),__macros,3);
     hilf_frei=fu_frei=hfrei;
     __zuwh(h_4,__konst("ADD")); __mac8();
     h_1=__addmen(0,__konst("2"),__konst("&Bearbeiten"),__konst("&Kopieren;&Einf\201gen   SF3"),__macros,3);
     hilf_frei=fu_frei=hfrei;
     __zuwh(h_4,__konst("ADD")); __mac8();
     h_1=__addmen(0,__konst("3"),__konst("E&xtras"),__konst("&Warten   F2;&Farben   F3"),__macros,5);
     hilf_frei=fu_frei=hfrei;
     h_1=__addmen(0,__konst("4"),__konst("&Ende"),__konst(""),__macros,4);
     hilf_frei=fu_frei=hfrei;
     /* Path 2.1 is the first command of menu 2, here "Kopieren". */
     h_1=__enamen(0,__konst("*2.1"),1);
     hilf_frei=fu_frei=hfrei;
     __zuwh(h_4,__konst("ACTIVATE")); __mac8();
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     /* h_4 is set only after __stamen returns, because macros run from the menu, such as __mac5,
        put their own words into it. */
     __zuwh(h_4,__konst("STARTMENUE")); __mac8();
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
  /* Not an else branch: a command line with both words runs both parts in turn. */
  if (__inst(1,e_command,__konst(" fehler"))>0)
   { hilf_frei=fu_frei=hfrei;
     /* These two calls stand before this branch's first __addmen, to log what happens without a
        menu. */
     h_1=__enamen(0,__konst("1"),1);
     __zuwh(h_4,__konst("OHNE MENUE ACTIVATE")); __mac8();
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("OHNE MENUE START")); __mac8();
     h_1=__addmen(0,__konst("1"),__konst("&Datei"),__konst("&Neu;&Ende"),__macros,3);
     /* Only menu 1 has been added by now, so path 5.1 names a parent that does not exist. */
     h_1=__addmen(0,__konst("5.1"),__konst("&Neu"),__konst(""),__macros,3);
     __zuwh(h_4,__konst("PFAD 5.1")); __mac8();
     h_1=__addmen(0,__konst("0"),__konst("&Neu"),__konst(""),__macros,3);
     __zuwh(h_4,__konst("PFAD 0")); __mac8();
     h_1=__enamen(0,__konst("7"),1);
     __zuwh(h_4,__konst("ACTIVATE 7")); __mac8();
     __window(0,(int)(0),(double)(5),(double)(30),(int)(1),(int)(0),__konst("Unterfenster")->p,0);
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("MIT FENSTER")); __mac8();
     /* The window was opened only for the start just logged; it is closed so that the later starts
        run without it. */
     __wclose(1);
     menue_wait_fl=0;
     __zuwh(h_4,__konst(""));
     /* 400 rounds of "x;" give 800 characters, that is 400 commands. */
     for (h_3=1;h_3<=400;h_3++) __zuwh(h_4,__plus(h_4,__konst("x;"),NULL));
     hilf_frei=fu_frei=hfrei;
     h_1=__addmen(0,__konst("2"),__konst("&Viele"),h_4,__macros,3);
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("400 BEFEHLE")); __mac8();
     h_1=__delmen(0,__konst("2"));
     __zuwh(h_4,__konst("DELMENUE")); __mac8();
     __zuwh(h_4,__konst("3"));
     /* The path grows by ".1" each round: round 1 adds at "3", round 2 at "3.1", round 9 at level
        nine. After the loop it has ten parts, and the call below tries the tenth level. Only that
        result is logged. */
     for (h_3=1;h_3<=9;h_3++)
      { h_1=__addmen(0,h_4,__konst("&Tief"),__konst("&Tiefer"),__macros,3);
        __zuwh(h_4,__plus(h_4,__konst(".1"),NULL));
        hilf_frei=fu_frei=hfrei;
      }
     h_1=__addmen(0,h_4,__konst("&Tief"),__konst("&Tiefer"),__macros,3);
     __zuwh(h_4,__konst("ZEHNTE EBENE")); __mac8();
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("ZEHNTE EBENE START")); __mac8();
     h_1=__delmen(0,__konst("3"));
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("START")); __mac8();
     h_1=__stamen(0,(double)(1),(double)(1),0,0,"",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("NOCHMAL START")); __mac8();
     h_1=__addmen(1,__konst("1"),__konst("&Rot"),__konst(""),__macros,6);
     h_1=__addmen(1,__konst("2"),__konst("&Gr\201n"),__konst(""),__macros,6);
     /* The preselected command is named by its text without the "&" of its definition. */
     h_1=__stamen(1,(double)(5),(double)(10),0,0,"Gr\201n",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("POPUP")); __mac8();
     f10_fl=0;
     zo_timer_timeout=(int)(300);
     /* Handler and macro number for event 198 must both be in place before __user_timer is called;
        __mac7 later clears them the same way. */
     gfunkma[198]=__macros; gfunknr[198]=7;
     __user_timer(198);
l_1:
     h_2=__wait_key();
     if (h_2!=1134) goto l_1;
     hilf_frei=fu_frei=hfrei;
   }
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* Serves several menus at once; the text in e_gr_menue tells in the log which command was chosen. */
static int __mac3() /* Macro: MENUE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("MENUE"),";");
  __pra((int)(1),"",2,e_gr_menue," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: ENDE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ENDMENUE"),";");
  __pra((int)(1),"",2,e_gr_menue," ");
  /* sprung and mnr are the variables whose addresses __stamen was given, so the waiting call can
     see that the menu is to end. */
  sprung=1; endmenue=1; mnr=0; goto e99;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* "Warten" waits for keys until F12; "Farben" shows the pop-up menu on
** its second item. */
static int __mac5() /* Macro: EXTRAS */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("EXTRAS"),";");
  __pra((int)(1),"",2,e_gr_menue," ");
  /* The comparison uses the bare command text, without the "&" and the key name "F2" given to
     __addmen. */
  if (__vgl(e_gr_menue,1,__konst("Warten")->p))
   { hilf_frei=fu_frei=hfrei;
l_2:
     h_2=__wait_key();
     __pra((int)(1),"",1,__konst("TASTE"),";");
     __prl((int)(1),"",2,(long)(h_2)," ");
     /* Tested after logging, so the closing F12 appears in the log as well, as TASTE with 1134. */
     if (h_2!=1134) goto l_2;
   }
  hilf_frei=fu_frei=hfrei;
  if (__vgl(e_gr_menue,1,__konst("Farben")->p))
   { hilf_frei=fu_frei=hfrei;
     h_1=__addmen(1,__konst("1"),__konst("&Rot"),__konst(""),__macros,6);
     h_1=__addmen(1,__konst("2"),__konst("&Gr\201n"),__konst(""),__macros,6);
     h_1=__addmen(1,__konst("3"),__konst("&Blau"),__konst(""),__macros,6);
     /* This start is nested: the macro itself was called from the menu bar. A choice here runs
        __mac6, which overwrites h_1 and h_4; both are set again before the result is logged. */
     h_1=__stamen(1,(double)(5),(double)(10),0,0,"Gr\201n",&sprung,&mnr,&callmask);
     __zuwh(h_4,__konst("POPUP")); __mac8();
   }
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac6() /* Macro: POPUP */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("POPUP"),";");
  __pra((int)(1),"",2,e_gr_menue," ");
  /* Acts on the pop-up menu from inside one of its own commands, with 0 where the other calls pass
     1. */
  h_1=__enamen(1,__konst("1"),0);
  __zuwh(h_4,__konst("POPUP ACTIVATE")); __mac8();
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* ON TIMER: the pop-up menu while the menu bar is open. */
static int __mac7() /* Macro: TIMER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* The event is cleared before the pop-up is tried, so the timer macro is not raised again while
     __stamen runs. */
  gfunkma[198]=0; gfunknr[198]=0;
  __user_timer(198);
  h_1=__stamen(1,(double)(5),(double)(10),0,0,"",&sprung,&mnr,&callmask);
  __zuwh(h_4,__konst("POPUP IM MENUE")); __mac8();
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

/* No return type is written, which means int in old C; compilers for C99 and later may reject it. */
__gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}
