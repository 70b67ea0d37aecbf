/*
** A Windows program written the way the code generator writes one, with
** five masks, for the acceptance tests of the mask run engine:
**   mask 1  "Artikelstamm": texts, a styled text, two boxes with titles,
**           fields of every display kind (alpha, number with picture
**           "$$$$#,##", date, password, a field that cannot be changed, in
**           the disabled colours) and a scroll region of rows 12 to 14;
**           macros before and after fields; F1 jumps to field 3, F2
**           switches to mask 2, F3 calls mask 3 in a window (a nested mask
**           run), F4 logs the values, F6 jumps to field 1 of mask 2,
**           Shift+F2 switches to mask 5, Shift+F4 logs the switch
**           SELECT_VERTLINES, Shift+F3 opens windows up to the program's
**           limit and shows an error there
**   mask 2  "Zweite Maske": an upper-case field and a second one, taken in
**           the order 2, 1; F2 back to mask 1
**   mask 3  a window mask with one field and a box
**   mask 4  a window mask that F5 opens with WINDOWCALL: it stays open
**           beside mask 1; its exit macro closes it; its field's macro
**           switches SELECT_VERTLINES off
**   mask 5  "Anzeige": a text and a field that cannot be changed, and a
**           position without a field (as a report's fields leave it), so
**           no field takes input; F2 back to mask 1
** Everything the macros see goes into "maskprog.log" (channel 1).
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
char *gr_header="MASKPROG";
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
/* One entry for each window depth. __dform picks the entry at wtiefe when it rebuilds a mask, and
   __calmsk keeps entry 0 across a nested run. */
struct fles_felder *win_f[51];
int tab_control[51];
int tab_controlwt[51];
int wsichwx[51];
extern int wx,wy;
/* The scroll region state is shared by all masks and goes to __fles by address. dispform is 1 only
   while __dform rebuilds a mask, which tells __msk3 and __msk4 that their window is open already. */
static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;
static char **rollz;
static struct string h_progname= { 8,8,"maskprog" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
/* Indexed from 1, so the eight entries hold the seven texts of mask 1, the largest set. Each mask
   overwrites the same entries, which is why __calmsk has to copy them before a nested run. */
static char *masktxt1[8];
static char *masktext[8];
static int feldattmax;
/* Slot 0 stays free, as fields are numbered from 1. A mask with seven fields therefore needs eight
   entries in each of its arrays. */
static char *feldatt1[8];
static char *feldvar1[8];
static char *buttatt1[8];
static int frf1_1[8];
static int frf1_2[8];
/* These counts outlive the mask's build. The next build hands them to __loeatt before it sets them
   anew; being static, they are 0 the first time. */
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
static char *feldatt5[3];
static char *feldvar5[3];
static char *buttatt5[3];
static int frf5_1[3];
static int frf5_2[3];
static int feldmax_5,feldmax1_5;
/* One-entry arrays that feldatt, feldvar, frf, frf2 and buttatt point to from program start until
   a mask function puts its own arrays there. */
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
/* These five pointers select the arrays of the current mask. They must change together, since a
   field number is an index into all of them. */
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int source_mnr[] = {5,1,2,3,4,5};
/* Loaded from tab_control by __dform and set back to 0 in __masken. Any value but 0 makes the mask
   functions leave out clearing, the heading and opening a window. */
static int tabcon=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
/* akt_mnr equals mnr only while __masken is building a mask and is 0 afterwards. __dform compares
   the two to tell whether a rebuild may start. */
static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;
/* Macro number for each key slot, where 0 means that no macro is entered. The START macro fills
   the slots in use. */
static int funkma[44],feldmax1;
static char *funkte[44];
/* Indexed by mask number, 1 to 5. A flag of 1 goes with an order string in mrf; only mask 2 gets
   one. */
static int maskflag[6];
static char *mrf[6];

static int __calmsk(int,int);
static int __msk1();
static int __msk2();
static int __msk3();
static int __msk4();
static int __msk5();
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
static int __mac14();
static int __mac15();
static int __mac16();

/* Hilfs-Variable */
static double h_1;                    /* PREIS */
/* The number fields work directly on these doubles: feldvar holds their address, not a pointer to
   text. */
static double h_2;                    /* MENGE */

/* Masken-Variable */
static STRING m001_001;
static STRING m001_003;
static STRING m001_004;
static STRING m001_005;
static STRING m001_006;
static STRING m002_001;
static STRING m002_002;
static STRING m003_001;
static STRING m004_001;

/* ---------------------------------------------------------------- program */

static int __macros(nr)
int nr;
{
  /* Drops a jump that is still pending, so that after the call sprung can be set only by the macro
     that has just run. */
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
    case 14: __mac14(); goto ende;
    case 15: __mac15(); goto ende;
    case 16: __mac16(); goto ende;
    /* Macro number 0 ends here as well. It still has the effect of clearing sprung above, but
       __hole_5004 is not called. */
    default: return 1;
  }
/* The macro's own return value is dropped. A macro answers through the shared variables sprung,
   mnr and fenr. */
ende: __hole_5004(); return 1;
}

/* Gives the empty text for every mask and field, so all fields answer alike; __fles and
   __windowcall receive it as their help function. */
static char *__help(m,f,fl)
int m;
int f;
int fl;
{ return ""; }

static int __ginit()
{ static int g_fl;
  int i;
  /* Runs on every call, ahead of the test of g_fl, so a repeated call clears the key texts again
     but leaves the mask variables as they are. */
  for (i=1;i<44;i++) funkte[i]=NULL;
  /* The static g_fl starts at 0, so the variables below are created once only. Creating them again
     would replace the strings whose addresses feldvar already holds. */
  if (g_fl==99) return 1; else g_fl=99;
  m001_001=__minit(20,1);
  m001_003=__minit(8,0);
  m001_004=__minit(8,1);
  m001_005=__minit(10,1);
  m001_006=__minit(10,1);
  m002_001=__minit(10,1);
  m002_002=__minit(10,1);
  m003_001=__minit(10,1);
  m004_001=__minit(8,1);
  return 1;
}

/* Describes mask 1 by filling its own arrays and then pointing the shared pointers at them. The 0
   it returns is taken by __masken as a macro number, meaning no macro for the mask as a whole. */
static int __msk1()
{ rollanf=12; rollend=14;
  if (tabcon==0) __wclear();
  mwindow=0;
  /* Setting both to the same number keeps __dform from starting a second build while this one is
     running. */
  mnr=akt_mnr=1;
  if (tabcon==0) __ueb("Artikelstamm",0,0);
  __box(1,"0300210060S08\201L","Stammdaten",(STRING)0,-1,-1,-1);
  __box(1,"1100215040N01\201Z","Positionen",(STRING)0,-1,-1,-1);
  /* Position and text go in pairs under one index. Nothing is drawn here: __masken passes entries
     1 to textmax to __mtext later. */
  masktxt1[1]="04004"; masktext[1]="Name:";
  masktxt1[2]="05004"; masktext[2]="Preis:";
  masktxt1[3]="06004"; masktext[3]="Datum:";
  masktxt1[4]="07004"; masktext[4]="Kennwort:";
  masktxt1[5]="08004"; masktext[5]="Status:";
  masktxt1[6]="UN\201010020004"; masktext[6]="F1=Sprung F2=Maske F3=Fenster";
  masktxt1[7]="12015"; masktext[7]="Menge";
  textmax=7;
  /* Gets the counts of the previous build of this mask, so it has to come before feldmax_1 and
     feldmax1_1 are set further down. */
  __loeatt(feldmax_1,feldmax1_1,feldatt1);
  feldatt1[1]="041502000 NMNJIAJ           N001002A00              015&&&&&&&&&&&&&&&&&&&&";
  feldvar1[1]=m001_001->p;
  feldatt1[2]="051500702 NHNJIAJ           N000003N00              015$$$$#,##";
  /* The cast only fits the address into the char * array. The field is a double, so this entry
     must not be read as text. */
  feldvar1[2]=(char *)&h_1;
  feldatt1[3]="061500800 NMNJIAJ           N000000D00              015^^.^^.^^^^";
  feldvar1[3]=m001_003->p;
  feldatt1[4]="071500800 NMNJIPJ           N000000A00              015&&&&&&&&";
  feldvar1[4]=m001_004->p;
  feldatt1[5]="081501000 NMNNIAJ           N000000A00              015&&&&&&&&&&";
  /* The same string is shown by mask 5, so both masks give the same status. */
  feldvar1[5]=m001_005->p;
  feldatt1[6]="120401000 NMNJIAJ           N000000A00              004&&&&&&&&&&";
  feldvar1[6]=m001_006->p;
  feldatt1[7]="122000500 NHNJIAJ           N000000N00              020$$$$#";
  feldvar1[7]=(char *)&h_2;
  feldmax=7; feldmax1=feldmax;
  /* addfields is 0, so this gives 7. With 2 extra fields it would be 9, more than the eight
     entries of the arrays hold. */
  feldattmax=7+addfields;
  /* From here on the shared pointers mean mask 1. The caller sees the change because __fles was
     given their addresses besides their values. */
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

static int __msk2()
{ rollanf=0; rollend=0;
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=2;
  if (tabcon==0) __ueb("Zweite Maske",0,0);
  masktxt1[1]="05002"; masktext[1]="Kurzname:";
  masktxt1[2]="06002"; masktext[2]="Ort:";
  textmax=2;
  __loeatt(feldmax_2,feldmax1_2,feldatt2);
  feldatt2[1]="051201000 NMNJIGJ           N000000A00              012&&&&&&&&&&";
  feldvar2[1]=m002_001->p;
  feldatt2[2]="061201000 NMNJIAJ           N000000A00              012&&&&&&&&&&";
  feldvar2[2]=m002_002->p;
  /* Counts the fields by their index. The order 2, 1 does not show here; it comes from mrf[2] when
     __masken calls __feldrf. */
  feldmax=2; feldmax1=feldmax;
  feldattmax=2+addfields;
  feldatt=feldatt2;
  feldvar=feldvar2;
  frf=frf2_1;
  frf2=frf2_2;
  feldmax_2=feldmax;
  feldmax1_2=feldmax1;
  buttatt=buttatt2;
  stv=0; stvnr=0;
  return 0;
}

static int __msk3()
{ rollanf=0; rollend=0;
  ueb=0; mflag=0;
  /* The window is opened only for a first build. In a rebuild dispform is 1, and opening it again
     would put a second window on top of the first. */
  if (tabcon==0)
     if (dispform==0) __window(1,0,(double)6,(double)40,5,0,"Fenster",0);
  /* Depends on tabcon alone, so the title is also set in a rebuild by __dform, when no window is
     opened. */
  if (tabcon==0) __gr_winheader("Fenster");
  /* Marks a mask that lives in a window; masks 1, 2 and 5 set 0. __calmsk puts the caller's value
     back after the nested run. */
  mwindow=1;
  mnr=akt_mnr=3;
  __box(1,"0100104036N12\201R","Innen",(STRING)0,-1,-1,-1);
  masktxt1[1]="02002"; masktext[1]="Eingabe:";
  textmax=1;
  __loeatt(feldmax_3,feldmax1_3,feldatt3);
  feldatt3[1]="021201000 NMNJIAJ           N000007A00              012&&&&&&&&&&";
  feldvar3[1]=m003_001->p;
  feldmax=1; feldmax1=feldmax;
  feldattmax=1+addfields;
  feldatt=feldatt3;
  feldvar=feldvar3;
  frf=frf3_1;
  frf2=frf3_2;
  feldmax_3=feldmax;
  feldmax1_3=feldmax1;
  buttatt=buttatt3;
  stv=0; stvnr=0;
  return 0;
}

static int __msk4()
{ rollanf=0; rollend=0;
  ueb=0; mflag=0;
  /* Set ahead of the __window call, which does not carry these values as arguments. Mask 3 leaves
     both variables as they are. */
  wy=15; wx=50;
  if (tabcon==0)
     if (dispform==0) __window(1,0,(double)5,(double)24,5,0,"Aufruf",0);
  if (tabcon==0) __gr_winheader("Aufruf");
  mwindow=1;
  mnr=akt_mnr=4;
  masktxt1[1]="02002"; masktext[1]="Wert:";
  textmax=1;
  __loeatt(feldmax_4,feldmax1_4,feldatt4);
  feldatt4[1]="020801000 NMNJIAJ           N000012A00              008&&&&&&&&";
  feldvar4[1]=m004_001->p;
  feldmax=1; feldmax1=feldmax;
  feldattmax=1+addfields;
  feldatt=feldatt4;
  feldvar=feldvar4;
  frf=frf4_1;
  frf2=frf4_2;
  feldmax_4=feldmax;
  feldmax1_4=feldmax1;
  buttatt=buttatt4;
  stv=0; stvnr=0;
  return 0;
}

static int __msk5()
{ rollanf=0; rollend=0;
  if (tabcon==0) __wclear();
  mwindow=0;
  mnr=akt_mnr=5;
  if (tabcon==0) __ueb("Anzeige",0,0);
  masktxt1[1]="04004"; masktext[1]="Status:";
  textmax=1;
  __loeatt(feldmax_5,feldmax1_5,feldatt5);
  feldatt5[1]="041501000 NMNNIAJ           N000000A00              015&&&&&&&&&&";
  /* Points to the status string of mask 1, not to a copy, so there is no value to carry over when
     the mask is switched. */
  feldvar5[1]=m001_005->p;
  /* Two positions are counted though only entry 1 is filled, which is why the arrays of this mask
     have three entries. Lowering this to 1 would remove the case that the mask is there for. */
  feldmax=2; feldmax1=feldmax;
  feldattmax=2+addfields;
  feldatt=feldatt5;
  feldvar=feldvar5;
  frf=frf5_1;
  frf2=frf5_2;
  feldmax_5=feldmax;
  feldmax1_5=feldmax1;
  buttatt=buttatt5;
  stv=0; stvnr=0;
  return 0;
}

/* Builds mask nr in a fixed order: the mask function sets the shared pointers and counts, and the
   calls after it use them. Gives 0, or -1 for a number outside 1 to 5 before any mask data is
   touched. */
static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  int macnr;
  __curs(1,1,0);
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    case 2: macnr=__msk2(); break;
    case 3: macnr=__msk3(); break;
    case 4: macnr=__msk4(); break;
    case 5: macnr=__msk5(); break;
    default: return -1;
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       /* The fixed texts are written only when windowopen_fl is 1; the fields are prepared either
          way. */
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  /* Reset only after the mask function has tested it, so that the next build draws in full unless
     __dform sets it again. */
  tabcon=0;
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  /* A row of -1 stands for the start of the region: mask 1 gets row 12, a mask without a region
     gets 0. */
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  /* All five mask functions return 0, so no macro runs, but __macros still clears sprung, and the
     jump that led to this mask is thereby used up. */
  __macros(macnr);
  /* No mask has the number 0, so from now on __dform finds mnr and akt_mnr different and may
     rebuild the mask. */
  akt_mnr=0;
  return 0;
}

static int __dform()
{ if (mnr!=akt_mnr)
 {
  /* Must be set before __masken, as the mask function tests it to decide what it draws. */
  tabcon=tab_control[wtiefe];
  __cls();
  /* Held at 1 for just this one build. If it stayed set, mask 3 or 4 would not open its window the
     next time it is called. */
  dispform=1;
  __masken(mnr,win_f[wtiefe]);
  dispform=0;
 }
 return 1;
}

/* Runs a mask inside a running one. The state lies in file-wide variables that the inner mask
   overwrites, so it is kept in locals, one set for each call, and put back at the end. */
static int __calmsk(nr,hfrei)
int nr;
int hfrei;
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
  sich_feldatt=feldatt; sich_feldvar=feldvar;
  sich_frf=frf; sich_frf2=frf2;
  sich_buttatt=buttatt;
  s_rolla=rolla; s_rolle=rolle; s_rollanf=rollanf;
  s_rollend=rollend; s_rolly=rolly; s_stv=stv; s_stvnr=stvnr;
  s_mnr=mnr; s_fenr=fenr; s_textmax=textmax; s_feldmax=feldmax;
  s_nextfld=nextfld; s_sprung=sprung; s_mwind=mwindow; s_callmask=callmask;
  s_feldmax1=feldmax1; s_wtiefe=wtiefe;
  /* Only the entries in use are copied. textmax is at most 7, which fits the eight entries of the
     local arrays. */
  for (i=1;i<=textmax;i++)
      { s_masktext[i]=masktext[i]; s_masktxt1[i]=masktxt1[i]; }
  /* Gives the inner run a fresh start at field 1 of mask nr. The counts are 0 until __masken has
     built that mask. */
  sprung=0; mnr=nr; fenr=1; feldmax=0;
  feldmax1=0; nextfld=0; callmask=1;
  /* The array pointers go in twice, as values for the start and as addresses, because __masken
     changes them during the run. The first argument is 2 here and 1 in ZolmMain. */
  __fles(2,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,1,__help,funkma,funkte,&rollz,
  &rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  /* The inner mask has left these pointing at its own arrays, for instance feldatt3. Without
     putting them back, the outer mask would go on with the wrong fields. */
  feldatt=sich_feldatt; feldvar=sich_feldvar;
  frf=sich_frf; frf2=sich_frf2;
  buttatt=sich_buttatt;
  win_f[0] = sich_f;
  rolla=s_rolla; rolle=s_rolle; rollanf=s_rollanf;
  rollend=s_rollend; rolly=s_rolly; stv=s_stv; stvnr=s_stvnr;
  /* textmax has to be back before the loop below, which uses it as its limit: after mask 3 it is
     1, while mask 1 needs all 7 texts. */
  mnr=s_mnr; fenr=s_fenr; textmax=s_textmax; feldmax=s_feldmax;
  /* wtiefe is not put back here. The inner window is still open on return, and __mac6 closes it. */
  nextfld=s_nextfld; sprung=s_sprung; mwindow=s_mwind; callmask=s_callmask;
  feldmax1=s_feldmax1;
  for (i=1;i<=textmax;i++)
      { masktext[i]=s_masktext[i]; masktxt1[i]=s_masktxt1[i]; }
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
  /* Covers the mask numbers 1 to 5. The flag for mask 2 is set after this loop, which would
     otherwise clear it. */
  for (i=1;i<6;i++) maskflag[i]=0;
  /* Mask 2 takes its fields in the order 2, 1. */
  { static char mrf2[]="2,1"; maskflag[2]=1; mrf[2]=mrf2; }
  farbe=9;
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  windmax=50;
  akt_funkte=funkte;
  /* 27 is the code of the Esc key. It is stored as a number and as a string of one character,
     whose length is set by hand along with the closing zero. */
  home_esc=27; e_home->p[0]=27; e_home->p[1]='\0'; e_home->len=1;
  win_standard=0;
  zo_fill='_';
  dformat=1; dtrennz='.';
  __zuwh(e_command,__konst(command));
  /* Joins the command, a blank and envp. The blank is added even if one of the two is empty. */
  __zuwh(e_command,__plus(e_command,
         __konst(" "),__konst(envp),NULL));
  __lade_environment(envp);
  feldatt = feldatt0;
  feldvar = feldvar0;
  frf = frf0_1;
  frf2 = frf0_2;
  buttatt = buttatt0;
  /* Has to come before macro 8, which writes the starting values into the strings created here. */
  __ginit();
  /* -99 is no mask number. If it is still there after the START macro, that macro has chosen no
     mask and the program begins with mask 1. */
  sprung=0; mnr= -99; fenr=1; feld_inv=1;
  feldmax=0; feldmax1=0;
  __scrn(2);
  /* The log is opened in this macro, so it must run before any mask can start a macro that writes
     to channel 1. */
  nextfld=0; __macros(8);
  if (mnr== -99) mnr=1;
n1:
  __fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
  &sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
  &rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
  &feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  /* Normally this does not come back, as flag 1 ends in exit. It returns only when __endmac gives
     -1, and then the masks are run again. */
  __indcl(1);
  goto n1;
}

/* The flag decides how far closing goes: 1 ends the program, 5 shuts down but returns 0 to the
   caller, and other values only close the log and return 1. */
int __indcl(cl_flag)
int cl_flag;
{ int i;
  /* The flag 999 skips the question to __endmac. For other values a -1 stops everything here, with
     the log still open. */
  if (cl_flag!=999) if (__endmac(11) == -1) return 1;
  for (i=1;i<=datei_max;i++) ;
  /* -1 means that channel 1 is not open, so a second call neither writes nor closes again. The
     last line has to be written before the close. */
  if (kanaltab[1]!= -1) {
    __pra((int)(1),"",1,__konst("DATEIEN ZU")," ");
    __zoclose((int)(1));
  }
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}

/* The frame used by every macro here: the marks are kept on entry and put back at e99, so
   temporary strings made in between are given up. A jump out of a macro must go through e99. */
static int __mac1() /* Macro: VORNAME */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("VOR NAME")," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac2() /* Macro: NACHNAME */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("NACH NAME"),";");
  /* The brackets make trailing blanks visible in the log: the starting name is padded with blanks
     to the 20 characters of the field. */
  __pra((int)(1),"",2,__plus(__konst("<"),__konst(m001_001->p),__konst(">"),NULL)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac3() /* Macro: NACHPREIS */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("NACH PREIS"),";");
  __pra((int)(1),"",2,__str(1,(double)(h_1))," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac4() /* Macro: SPRUNG */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("SPRUNG")," ");
  /* mnr stays as it is, so the jump goes to field 3 of the current mask, the date in mask 1. */
  fenr=(int)(3); sprung=1;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac5() /* Macro: MASKE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("MASKE"),";");
  __prl((int)(1),"",2,(long)(mnr)," ");
  /* Leads from mask 1 to mask 2 and from any other mask back to 1, so one key serves both
     directions. mnr is logged above, before it changes. The field number 0 names no particular
     field. */
  if (mnr==1) { sprung=1; mnr=2; fenr=0; goto e99; }
  sprung=1; mnr=1; fenr=0; goto e99;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac6() /* Macro: FENSTER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("FENSTER AUF"),";");
  __prl((int)(1),"",2,(long)(fenr)," ");
  /* Returns only when the nested run is over. By then mnr and fenr have their old values again, so
     the log should show the same field number before and after. */
  __calmsk(3,hfrei);
  hilf_frei=fu_frei=hfrei;
  __pra((int)(1),"",1,__konst("FENSTER ZU"),";");
  __prl((int)(1),"",2,(long)(mnr),";");
  __prl((int)(1),"",2,(long)(fenr),";");
  __prl((int)(1),"",2,(long)(wtiefe)," ");
  /* Comes after wtiefe is logged, so the log shows the depth with the window still open. */
  __wclose(1);
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac7() /* Macro: NACHFENSTER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("NACH FENSTER"),";");
  __pra((int)(1),"",2,__plus(__konst("<"),__konst(m003_001->p),__konst(">"),NULL),";");
  __prl((int)(1),"",2,(long)(wtiefe)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac8() /* Macro: START */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Channel 1 is the one that the other macros write to and __indcl closes. */
  ok1=__zoopen((int)(1),__konst("maskprog.log")->p,"o",0L,hfrei);
  hilf_frei=fu_frei=hfrei;
  /* The texts are padded to the lengths given in __ginit, here 5 letters and 15 blanks for 20. */
  __zuwc(m001_001,"Meier               ");
  /* Stored as year, month and day without dots: the 29th of February 2024 takes exactly the 8
     characters of the variable. */
  __zuwc(m001_003,"20240229");
  __zuwc(m001_004,"geheim  ");
  __zuwc(m001_005,"gesperrt  ");
  __zuwc(m001_006,"Schraube  ");
  h_1=(double)(1234.5);
  h_2=(double)(10);
  __textcolor(18,(int)(160),(int)(0),(int)(0));
  __textcolor(19,(int)(255),(int)(240),(int)(200));
  /* The index is the key and the value the macro: F1 starts macro 4, F4 starts macro 9. */
  funkma[1]=4; funkma[2]=5; funkma[3]=6; funkma[4]=9; funkma[5]=10; funkma[6]=13;
  /* Shift adds 12 to the key number, so Shift+F2 is 14. The last two cross over: Shift+F3 is slot
     15 with macro 16, Shift+F4 is slot 16 with macro 15. */
  funkma[14]=14; funkma[15]=16; funkma[16]=15;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac9() /* Macro: WERTE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("WERTE"),";");
  __prl((int)(1),"",2,(long)(fenr),";");
  __pra((int)(1),"",2,__plus(__konst("<"),__konst(m001_006->p),__konst(">"),NULL),";");
  /* The cast to long cuts off any decimals; the starting quantity 10 is logged as 10. */
  __prl((int)(1),"",2,(long)(h_2),";");
  __prl((int)(1),"",2,(long)(rolly)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac10() /* Macro: AUFRUF */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  /* Opens mask 4 with 11 as its exit macro. Unlike __calmsk, nothing is saved around the call, so
     the values logged next are those the call has left behind. */
  __windowcall(4,11,-1,feldatt,buttatt,
               feldvar,frf,frf2,&feldmax,&fenr,__macros,
               &nextfld,&sprung,&mnr,__masken,&stv,&stvnr,1,
               __help,funkma,funkte,&rollz,&rollanf,&rollend,
               &rolla,&rolle,&rolly,__dform,&feldatt,&buttatt,
               &feldvar,&frf,&frf2,&feldattmax,&feldmax1);
  __pra((int)(1),"",1,__konst("AUFRUF"),";");
  __prl((int)(1),"",2,(long)(mnr),";");
  __prl((int)(1),"",2,(long)(fenr),";");
  __prl((int)(1),"",2,(long)(wtiefe)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac11() /* Macro: AUFRUFENDE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("AUFRUF ENDE"),";");
  __pra((int)(1),"",2,__plus(__konst("<"),__konst(m004_001->p),__konst(">"),NULL),";");
  __prl((int)(1),"",2,(long)(mnr),";");
  __prl((int)(1),"",2,(long)(wtiefe)," ");
  /* The text and the depth are logged before this call and the entry of win_windowcall after it,
     so the log shows the state on both sides of the close. */
  __wclose(1);
  __pra((int)(1),"",1,__konst("MARKE"),";");
  __prl((int)(1),"",2,(long)(win_windowcall[1])," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac12() /* Macro: NACHAUFRUF */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("NACH AUFRUF"),";");
  __pra((int)(1),"",2,__plus(__konst("<"),__konst(m004_001->p),__konst(">"),NULL),";");
  __prl((int)(1),"",2,(long)(mnr),";");
  __prl((int)(1),"",2,(long)(wtiefe),";");
  __prl((int)(1),"",2,(long)(win_windowcall[wtiefe])," ");
  /* The switch is file-wide and nothing here sets it back, so it stays off after the window
     closes. Macro 15 makes that visible in the log. */
  select_vert_fl=0;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac13() /* Macro: ZIEL */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ZIEL")," ");
  /* Names field 1 outright, although mask 2 takes its fields in the order 2, 1. __mac5 goes to the
     same mask with field 0 instead. */
  sprung=1; mnr= 2; fenr= 1; goto e99;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac14() /* Macro: ANZEIGE */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("ANZEIGE")," ");
  sprung=1; mnr= 5; fenr= 0; goto e99;
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac15() /* Macro: SCHALTER */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  __pra((int)(1),"",1,__konst("SCHALTER"),";");
  __prl((int)(1),"",2,(long)(select_vert_fl)," ");
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

static int __mac16() /* Macro: TIEF */
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  while (__window(0,0,(double)(3),(double)(20),1,0,"",0)) ;
  /* Reached only once __window has returned 0, so the message appears with no further window to be
     had. The loop has no count of its own and relies on that 0. */
  __mess_fehler("Kein Fenster mehr frei: \x84\x94\x81");
  __pra((int)(1),"",1,__konst("TIEF"),";");
  __prl((int)(1),"",2,(long)(wtiefe)," ");
  __wclear();
e99: hilf_frei=fu_frei=hfrei;
     akt_frei=afrei;
  return 1;
}

__gr_stat_fl()
{
  /* Leaves gr_statusline_fl alone, while the function of the same name in the list program sets it
     to 0. */
  return 1;
}
