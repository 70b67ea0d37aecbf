#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#endif
extern int datei_max;
extern char *daten;
extern char *daten2;
extern char *zo_suchkey;
extern char *zo_retkey;
extern char *zo_hilfkey;
extern int lotab_of[];
extern int lotab_fh[];
extern int lotab_lg[];
extern long lotab_sa[];
extern int lotab_user[];
extern int wsichadd[];
extern int wsichtyp[];
extern int wsichsh[];
extern int wsichze[];
extern int wsichsp[];
extern int wsichbr[];
extern int wsichx[];
extern int wsichy[];
extern int wsichcol[];
extern BILDSPEICH bldspeich[];
extern BILDSPEICH letzt_bldspeich[];
extern WBUTTON wbuttons[];
extern WINPOS winpos[];
extern WBOXEN wboxen[];
extern int tr_view[];
extern int tab_control[];
extern int tab_controlwt[];
extern int wsichwx[];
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
/* Both numbers match the six characters of the name. */
static struct string h_progname= { 6,6,"kunsub" };
static STRING e_progname= &h_progname;
/* Added to the mask's own two fields for feldattmax; with 0 that gives 2. */
static int addfields=0;
static int startfld_aktiv=0;
static char *hfeldatt[1];
static char *hbuttatt[1];
static char *hfeldvar[1];
static char *masktxt1[2];
static char *masktext[2];
static int feldattmax;
/* Fields count from 1, so two fields need three slots and slot 0 stays empty. */
static char *feldatt1[3];
static char *feldvar1[3];
static char *buttatt1[3];
static int frf1_1[3];
static int frf1_2[3];
/* Field counts of the last build of mask 1; __msk1 hands them to __loeatt before it fills the
   tables again. */
static int feldmax_1,feldmax1_1;
/* Set 0 is current from the start of kunsub() until __msk1 installs the tables of mask 1. */
static char *feldatt0[1];
static char *feldvar0[1];
static int  frf0_1[1];
static int  frf0_2[1];
static char *buttatt0[1];
/* The current tables. These five pointers must change together, since a field number indexes all
   of them; __fles also gets their addresses and so sees a change made during its run. */
static char **feldatt;
static char **feldvar;
static int *frf;
static int *frf2;
static char **buttatt;
static int source_mnr[] = {1,1};
/* Nonzero makes __msk1 leave out window and header. __dform loads it from tab_control, and
   __masken sets it back to 0 after the build. */
static int tabcon=0;
static int callmask,stv,stvnr,mnr,fenr,textmax,feldmax,rfeldmax,repmax;
static int akt_mnr,nextfld,sprung,hsprung,hfenr,hendtast,hmnr,hmwind,hueb;
extern char *nohelp;
static int funkma[44],feldmax1;
/* Used from 1 to 43, the range that __ginit empties. */
static char *funkte[44];
static int maskflag[2];
static char *mrf[2];
 
static int __msk1();
static int __mac1();
/* Full prototypes for functions defined in the old style, so that calls after this point have
   their arguments checked. */
static int __macros(int);
static int __masken(int,struct fles_felder *);
static char *__help(int,int,int);
static int __dform(void);
static int __ginit(void);
static int (*const __zo_macros)(int) = __macros;
static int (*const __zo_masken)(int,struct fles_felder *) = __masken;
static char *(*const __zo_help)(int,int,int) = __help;
static int (*const __zo_dform)(void) = __dform;
 
/* Index-Datei-Variable */
extern STRING d_1[];      /* KUNDEN   */
extern STRING d_2[];      /* ARTIKEL  */
 
/* Hilfs-Variable */
extern STRING h_1;                  /* BEMERK$ */
extern STRING h_2;                  /* AKTIV$ */
extern STRING h_3;                  /* ZAHLART$ */
extern STRING h_4;                  /* LAND$ */
extern STRING h_5;                  /* LAENDER$ */
extern STRING h_6;                  /* SUCHNAME$ */
extern STRING h_7;                  /* NOTIZ2$ */
extern double h_8;                  /* POS */
extern STRING h_9;                  /* WAHL$ */
extern STRING h_10;                 /* DLGNAME$ */
extern double h_11;                 /* ZAEHLER */
/* Set up once by __ginit; h_12 is the window title and h_13 the variable of field 2 in mask 1. */
static STRING h_12;                 /* TITEL$ */
static STRING h_13;                 /* NOTIZ$ */

/* Texte */
static char *t_1="Nr:";
static char *t_2="sub";
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
