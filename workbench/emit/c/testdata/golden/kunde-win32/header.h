/*
 * Defines the shared state of the customer program: buffers, window tables, mask and report
 * arrays, fields and texts. Many variables are defined here and not just declared, so only one
 * source file of a program can include it. Most tables count from 1 and have one slot more than
 * their highest number. The mask, report and macro routines pass data through these variables
 * instead of through return values, which makes their sizes part of the contract.
 */
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#endif
int servver=250;
int datei_max=2;
char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen=2069;
/* One byte more than the longest record, the 73 bytes of file 1. */
int zo_datenlen=74;
/* Unlike the field arrays, the db tables count from 0, so three entries cover the three fields of
   file 2; zo_dblen must carry the same number. */
char *dbname[3];
char dbtyp[3];
int dblaenge[3];
int dbnks[3];
int zo_dblen = 3;
/* Indexed by control code: an entry is either the code itself or 0. The 16 codes kept here are as
   many as the lines in tast_txt. */
int g_ctrl[32]={0,1,2,0,4,5,6,0,8,0,0,11,12,0,0,15,16,17,18,0,0,21,0,0,0,0,26,0,
0,29,0,31 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,0,1090,0,1133,1083,1079,
1082,1067,1085 };
char *tast_txt[]={"  F1   od. ^A ","  INS  od. ^B ","  F5   od. ^D ",
"  END  od. ^E ","  F11  od. ^F ","           ^H ","  DEL  od. ^K ",
"  F6   od. ^L ","  F2   od. ^O ","  F7   od. ^P ","  F14  od. ^Q ",
"           ^R ","  F9   od. ^U ","  F19  od. ^Z ","  F3   od. ^+ ",
"  F4   od. ^- "};
char *gr_header="KUNDE";
char *gr_ini_filename="";
char *gr_icon="";
int gr_center_icons=1;
int gr_iconspace[25];
int zolm_standard=1;
int gr_color_window=0;
int gr_maxicons=24;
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
/* The lotab tables need 101 entries because main sets lotabmax to 100 and its loop includes that
   index. */
int lotab_of[101];
int lotab_fh[101];
int lotab_lg[101];
long lotab_sa[101];
int lotab_user[101];
/* The window tables have 21 entries for windmax = 20, as the last index is used too. */
int wsichadd[21];
int wsichtyp[21];
int wsichsh[21];
int wsichze[21];
int wsichsp[21];
int wsichbr[21];
int wsichx[21];
int wsichy[21];
int wsichcol[21];
struct fles_felder *win_f[21];
BILDSPEICH bldspeich[21];
BILDSPEICH letzt_bldspeich[21];
WBUTTON wbuttons[21];
WINPOS winpos[21];
WBOXEN wboxen[21];
int tr_view[21];
int tab_control[21];
int tab_controlwt[21];
int wsichwx[21];
/* The empty parentheses mean the compiler does not check arguments in calls to these routines. */
extern int __iopen();
extern int __iclose();
extern int __unlok();
extern int __lok();
extern int __delete();
extern int __next();
extern int __prev();
extern int __eread();
extern int __search();
extern int __replac();
extern int __strt();
extern int __ewrite();
extern int __reorg();
extern int __users();
extern int wx,wy;
static int hdisp1,rolla,rolle,rollanf,rollend,rolly,h_e_col,dispform;
static char **rollz;
/* Both numbers are the length of the text, 5 for "kunde", and must change along with it. */
static struct string h_progname= { 5,5,"kunde" };
STRING e_progname= &h_progname;
static struct string h_gendate= { 10,10,"TT.MM.JJJJ" };
STRING e_gendate= &h_gendate;
unsigned char zo_charset=0;
int zo_ansi=0;
int zo_change_filetype=0;
static int addfields=0;
static int startfld_aktiv=0;
static char *hfeldatt[1];
static char *hbuttatt[1];
static char *hfeldvar[1];
/* Shared by both masks and sized for the larger one: 13 texts plus the unused index 0. */
static char *masktxt1[14];
static char *masktext[14];
static int feldattmax;
/* Sized for 13 fields plus index 0; a further field in __msk1 needs a larger size in all the
   arrays of this mask. */
static char *feldatt1[14];
static char *feldvar1[14];
static char *buttatt1[14];
static int frf1_1[14];
static int frf1_2[14];
static int feldmax_1,feldmax1_1;
static char *feldatt2[9];
static char *feldvar2[9];
static char *buttatt2[9];
static int frf2_1[9];
static int frf2_2[9];
static int feldmax_2,feldmax1_2;
/* The empty set that main makes current before the first mask is built, so the pointers below are
   never unset during start-up. */
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
/* These point to the arrays of the current mask; __msk1 and __msk2 switch them together. */
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int source_mnr[] = {2,1,2};
static int tabcon=0;
/* Five report fields plus index 0, matching rfeldmax = 5 in __rep3. */
static char *repatt[6];
static char *repvar[6];
static int repkz[6];
static int repkzmax[6];
static int repkzmin[6];
static int repkzanz[6];
static char *repzeil[4];
static char *gruwech[1];
static double repsum[2];
static double repsum2[2];
static double repfmax[1];
static double repfmax2[1];
static double repfmin[1];
static double repfmin2[1];
static double repfanz[1];
static double repfanz2[1];
/* mnr is the wanted mask and akt_mnr the one being built; __dform compares the two to decide on a
   rebuild. */
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;
extern char *nohelp;
/* Indices 1 to 43 are used, the range that __ginit clears in funkte. */
static int funkma[44],feldmax1;
static char *funkte[44];
static int maskflag[3];
static char *mrf[3];
 
/* The definitions use the old parameter style, so these prototypes are what lets the compiler
   check the argument types in calls. */
static int __msk1();
static char *__hlp1(int,int);
static int __msk2();
static int __mac1();
static int __mac2();
static int __mac3();
static int __macros(int);
static int __masken(int,struct fles_felder *);
static char *__help(int,int,int);
static int __dform(void);
static int __ginit(void);
static int __ginit2(void);
static int __initdaten(void);
static int __rep3(int);
static int __rprt(int,int);
static int __dlg4(void);
static int __dialog(int);
/* The typed pointers need the prototypes above and tie each function to the signature given here. */
static int (*const __zo_macros)(int) = __macros;
static int (*const __zo_masken)(int,struct fles_felder *) = __masken;
static char *(*const __zo_help)(int,int,int) = __help;
static int (*const __zo_dform)(void) = __dform;
static int (*const __zo_rprt)(int,int) = __rprt;
static int (*const __zo_dialog)(int) = __dialog;
 
/* Index-Datei-Variable */
STRING d_1[6];            /* KUNDEN   */
/* Three fields plus index 0. The entries are set up by __gdinit and must not be used before that. */
STRING d_2[4];            /* ARTIKEL  */
 
/* Hilfs-Variable */
STRING h_1;                         /* BEMERK$ */
STRING h_2;                         /* AKTIV$ */
STRING h_3;                         /* ZAHLART$ */
STRING h_4;                         /* LAND$ */
STRING h_5;                         /* LAENDER$ */
STRING h_6;                         /* SUCHNAME$ */
STRING h_7;                         /* NOTIZ2$ */
/* A number, not a STRING, so it needs no __hinit call and masks take its address. */
double h_8;                         /* POS */
STRING h_9;                         /* WAHL$ */
STRING h_10;                        /* DLGNAME$ */
double h_11;                        /* ZAEHLER */
 
/* Masken-Variable */
static STRING m001_007;
/* The name gives mask and field: m001_013 belongs to field 13 of mask 1. */
static STRING m001_013;
static STRING m002_005;
static STRING m002_006;

/* Texte */
static char *t_1="Kundenstamm";
static char *t_2="Stammdaten";
static char *t_3="Kunden-Nr:";
/* Used by both masks, like t_5, so a change shows in the customer mask and in the search window. */
static char *t_4="Name:";
static char *t_5="Ort:";
static char *t_6="Umsatz:";
static char *t_7="Datum:";
static char *t_8="Bemerkung:";
static char *t_9="Kennung:";
static char *t_10="Heute:";
static char *t_11="\"Text\" mit \\ und \?\?=";
static char *t_12="Land:";
static char *t_13="F2=Suche";
static char *t_14="F3=Liste";
static char *t_15="Esc=Ende";
static char *t_16="J";
static char *t_17="B";
static char *t_18="K";
static char *t_19="Suche";
static char *t_20="Notiz:";
static char *t_21="Pos:";
static char *t_22="Wahl:";
static char *t_23="Frei:";
/* The first three characters tag the line; the report fields refer to it by the same letter, as in
   K041. */
static char *tr_1="K01Kundenliste                       Seite    ";
static char *tr_2="D01                                                  ";
static char *tr_3="E01Summe:                                            ";
static char *t_24="Die Nummer des Kunden, 1 bis 999999";
static char *t_25="neu";
static char *t_26="Deutschland;Oesterreich;Schweiz";
static char *t_27="Deutschland";
static char *t_28="gespeichert";
/* ABC with five blanks fills the 8 characters of its mask field. */
static char *t_29="ABC     ";
static char *t_30="&Speichern ";
static char *t_31="Statischer ";
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
