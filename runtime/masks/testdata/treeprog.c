/*
** A Windows program written the way the code generator writes one, with a
** tree view: a modal tree of an address list whose Del and Ins keys run
** macros that delete and insert persons, a second one left with Esc, a
** tree that does not wait and is changed by path and by number while it
** is open, and trees refused for their lines. What each statement gives
** goes into "treeprog.log" (channel 1).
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
char *gr_header="Treeview";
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
static struct string h_progname= { 8,8,"treeprog" };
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
static int funkma[44];
static char *funkte[44];
/* Hilfs-Variable */
static STRING h_a[12];                /* A$() */
static STRING h_b[12];                /* B$() */
static long   h_1;                    /* E% */
/* Shared between macros: __mac4 counts the inserted persons in it, and __mac2 later reuses it as
   the loop counter of the ZEILE lines. That works because __mac2 unbinds __mac4 before its loop
   runs. */
static long   h_2;                    /* N% */
static long   h_3;                    /* Z% */
/* Single entry point for the numbered macros, handed to the runtime as a function pointer. Numbers
   1 to 5 run their macro and then pass through __hole_5004; another number skips that call. The
   result is 1 either way, so a caller cannot tell an unknown number from a macro that ran. */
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
  /* lotabmax is the highest index, not the count: the loop below runs from 0 to 99 and so fills
     the 100 entries of lotab_fh. */
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  /* The strings must exist before macro 2 assigns to them. Slot 0 is allocated too, although the
     tree lines are stored from index 1. */
  for (i=0;i<12;i++) { h_a[i]=__hinit(1); h_b[i]=__hinit(1); }
  windmax=50;
  /* Key code 27 is Esc. The same value is kept as a number and as a one-character string, so a
     change has to touch both, including the terminator and len. */
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  __zuwh(e_command,__konst(command));
  __lade_environment(envp);
  dformat=1; dtrennz='.';
  /* -99 marks that no mask has been chosen. Mask 1 is filled in after the start macro only if that
     macro left the mark in place. */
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
  /* The value 999 skips __endmac. For other values a result of -1 from it stops the shutdown here,
     with the log still open. After the log is closed, 1 ends the process, 5 returns 0 to the
     caller, and the rest return 1 without calling __ende. */
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  /* An entry of -1 means the channel is not open. The closing line has to be written before
     __zoclose. */
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("DATEIEN ZU")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}
/* One line of the log: a name, a number, "|" and a text. */
static int zeile(name,wert,text)
char *name;
/* An old-style definition gives the compiler no argument types to convert to, so callers must pass
   a long here; that is why int values are cast at the calls. */
long wert;
STRING text;
{ __pra((int)(1),"",1,__konst(name),";");
  __prl((int)(1),"",2,(long)(wert),";");
  __pra((int)(1),"",1,__konst("|"),";");
  __pra((int)(1),"",1,text," ");
  return 1;
}
static int __mac1() /* Macro: START */
{ int hfrei=hilf_frei;
  /* Both marks are saved on entry, akt_frei is raised to hilf_frei for the body, and both are put
     back at the end. Macros 3 to 5 run while __mac2 is still inside its own body, so each macro
     has to leave the marks as it found them. */
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("treeprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
static int __mac2() /* Macro: HAUPT */
{ int __macros();
  int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* A line is level, bitmap and text. Children follow their parent: level 0 is the root, 1 a
     company, 2 a person of the company above. */
  __zuwh(h_a[1],__konst("0;ansprech.bmp;Ansprechpartner"));
  /* \x81 is the u umlaut of the OEM code page. A hex escape takes in as many hex digits as follow;
     it ends here because l is not one, but a letter from a to f would need the literal split. */
  __zuwh(h_a[2],__konst("1;firma.bmp;M\x81ller GmbH     "));
  __zuwh(h_a[3],__konst("2;person.bmp;Anna Berg"));
  __zuwh(h_a[4],__konst("2;person.bmp;Bernd Kurz"));
  __zuwh(h_a[5],__konst("1;firma.bmp;Schmidt AG"));
  __zuwh(h_a[6],__konst("2;person.bmp;Carla Dorn"));
  __zuwh(h_a[7],__konst("2;person.bmp;Dieter Esch"));
  __zuwh(h_a[8],__konst("2;person.bmp;Eva Fink"));
  __zuwh(h_a[9],__konst("2;person.bmp;Frank Gross"));
  __textcolor(10,(int)(192),(int)(192),(int)(192));
  /* gfunkma holds the dispatcher and gfunknr the number passed to it, so entry 134 deletes through
     macro 3 and entry 133 inserts through macro 4. */
  gfunkma[134]=__macros; gfunknr[134]=3;
  gfunkma[133]=__macros; gfunknr[133]=4;
  h_2=0;
  wy=(int)(7); wx=(int)(15);
  /* GR_TREEVIEW(WAIT,0,0,A$(),"Ansprechpartner;Schmidt AG;Frank Gross",9,";","...",15,50,32,32,0,1) */
  h_1=(long)__trview(&sprung,funkte,__macros,1,0,0,h_a,__konst("Firmen-Ansprechpartner (Entf=L\x94schen  Einfg=Einf\x81gen)"),(long)(9),__konst("Ansprechpartner;Schmidt AG;Frank Gross"),__konst(";"),(int)(15),(int)(50),(int)(32),(int)(32),(int)(0),(int)(1));
  /* Macros 3 and 4 also write h_1 while the tree is open. The value logged here is the tree's own
     result, assigned when __trview returned. */
  zeile("TREEVIEW",h_1,e_treeview);
  zeile("ZOLM_TREEVIEW",(long)e_treeview_nr,pnull);
  /* Unbound at once, so that the later trees and key loops do not delete or insert persons. */
  gfunkma[134]=0; gfunknr[134]=0;
  gfunkma[133]=0; gfunknr[133]=0;
  /* the same tree left with Esc, all branches open */
  h_1=(long)__trview(&sprung,funkte,__macros,1,0,0,h_a,__konst("Noch einmal"),(long)(9),__konst(""),__konst(";"),(int)(15),(int)(50),(int)(32),(int)(32),(int)(9),(int)(0));
  zeile("ESC",h_1,e_treeview);
  /* NOWAIT with exit macro 5, a separator of its own */
  __zuwh(h_b[1],__konst("0/ordner.bmp/Wurzel"));
  __zuwh(h_b[2],__konst("1/ordner.bmp/Akten"));
  /* The part between the two separators is the bitmap, left empty here; the text follows. */
  __zuwh(h_b[3],__konst("2//M\x84rz 2024"));
  __zuwh(h_b[4],__konst("1/ordner.bmp/Briefe"));
  /* This entry has neither level nor separator, yet it is counted in the 5 lines passed to
     __trview. */
  __zuwh(h_b[5],__konst("keine Zeile"));
  h_1=(long)__trview(&sprung,funkte,__macros,0,5,0,h_b,__konst("Ablage"),(long)(5),__konst("Akten"),__konst("/"),(int)(10),(int)(30),(int)(16),(int)(16),(int)(1),(int)(0));
  zeile("NOWAIT",h_1,pnull);
  zeile("INSERT",(long)__treeview_insert_item(__konst("Wurzel/Akten"),__konst("2//Januar 2025")),pnull);
  zeile("INSERT_ITEM",(long)__treeview_insert_item2((int)(5),__konst("1/ordner.bmp/Rechnungen")),pnull);
  /* Level 3 under the root of level 0 skips levels 1 and 2; the log shows the code this gives. */
  zeile("INSERT_LEVEL",(long)__treeview_insert_item(__konst("Wurzel"),__konst("3//zu tief")),pnull);
  zeile("DELETE",(long)__treeview_delete_item(__konst("Akten/M\x84rz 2024")),pnull);
  zeile("DELETE_ITEM",(long)__treeview_delete_item2((int)(9)),pnull);
  zeile("HILITE",(long)__trview_select_item((long)(3)),e_treeview);
  zeile("CHANGE_TEXT",(long)__treeview_change_text((int)(4),__konst("Post")),pnull);
  zeile("CHANGE_BITMAP",(long)__treeview_change_bitmap((int)(2),__konst("person.bmp")),pnull);
  zeile("CHANGE_BITMAP_FEHLT",(long)__treeview_change_bitmap((int)(2),__konst("nichtda.bmp")),pnull);
  /* Slot 6 lies behind the five lines given to the tree, so none of them is overwritten. */
  __zuwh(h_b[6],__treeview_get_path((int)(5)));
  zeile("PATH",(long)0,h_b[6]);
  zeile("GET_TREEVIEW",(long)__treeview_get_table(h_a,(int)(10),&h_3),pnull);
  /* h_3 was set through the pointer in the call above, and h_a now holds the lines read back
     instead of the address list. */
  for (h_2=1;h_2<=h_3;h_2++) zeile("ZEILE",h_2,h_a[h_2]);
  __print_at((double)(1),(double)(1),__konst("offen")->p);
  /* the keys go to the open tree until it ends */
  do h_1=__wait_key(); while (trview_aktiv && h_1==997);
  zeile("NACH_ESC",(long)trview_aktiv,pnull);
  /* trees refused for their lines */
  __zuwh(h_b[1],__konst("0;;A"));
  __zuwh(h_b[2],__konst("2;;B"));
  h_1=(long)__trview(&sprung,funkte,__macros,1,0,0,h_b,pnull,(long)(2),pnull,__konst(";"),(int)(5),(int)(20),(int)(16),(int)(16),(int)(0),(int)(0));
  /* ok1 is copied before the next log line is written, so the value logged belongs to the refused
     tree. */
  h_3=ok1;
  zeile("FEHLER_STUFE",h_1,pnull);
  zeile("OK",h_3,pnull);
  zeile("FEHLER_KEIN_BAUM",(long)__treeview_delete_item(__konst("A")),pnull);
  do h_1=__wait_key(); while (h_1!=1134);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
static int __mac3() /* Macro: LOESCHEN (Del) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Logged before the deletion, while e_treeview and its number still describe the line that is
     about to go. */
  zeile("GELOESCHT",(long)e_treeview_nr,e_treeview);
  h_1=(long)__treeview_delete_item(e_treeview);
  if (h_1!=0) zeile("FEHLER_LOESCHEN",h_1,pnull);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
static int __mac4() /* Macro: EINFUEGEN (Ins) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Counted up before use: __mac2 sets 0, so the first inserted person is number 1. */
  h_2=h_2+1;
  h_1=(long)__treeview_insert_item(e_treeview,__plus(__konst("2;person.bmp;Neue Person"),__stl(1,h_2),NULL));
  zeile("EINGEFUEGT",h_1,e_treeview);
  hilf_frei=fu_frei=hfrei;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}
static int __mac5() /* Macro: ENDE (exit macro of the NOWAIT tree) */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  zeile("EXIT",(long)e_treeview_nr,e_treeview);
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
