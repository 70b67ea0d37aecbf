/*
** What a generated main program declares for the run time's files, lock
** table and settings, in the form the code generator writes it: shared by
** the library's test program (program.c) and the tools that work on the
** description libraries without a window (toolprogram.c). The program's
** main routine and its end are in those files.
*/
#include <stdio.h>
#include <stdlib.h>

#include "zolm.h"

int lotab_of[1000];
int lotab_fh[1000];
int lotab_lg[1000];
long lotab_sa[1000];
int lotab_user[1000];

/* The generated main routine's set-up of the lock table. */
void zolm_test_program_init(int table_size) {
  int i;
  lotabmax = table_size - 1;
  lotabakt = -1;
  for (i = 0; i <= lotabmax; i++) lotab_fh[i] = -1;
}

/* dBASE field table and its builder, as a generated program declares them. */
char *dbname[20];
char dbtyp[20];
int dblaenge[20];
int dbnks[20];
int zo_dblen = 20;
int zolm_test_db_calls = 0;

int __db(int n) {
  ++zolm_test_db_calls;
  return 1;
}

/* Program settings and the record moves of the program's files. Tests put
** their record routines into the two hooks. */
int zo_ansi = 0;
char *daten;
int (*zolm_test_wdaten)(int zugriff, int datnr);
int (*zolm_test_ldaten)(int zugriff, int datnr, char *datstr);

int __wdaten(int zugriff, int datnr) { return zolm_test_wdaten ? zolm_test_wdaten(zugriff, datnr) : 1; }

int __ldaten(int zugriff, int datnr, char *datstr) {
  return zolm_test_ldaten ? zolm_test_ldaten(zugriff, datnr, datstr) : 1;
}

/* Record and key buffers and the key builder of the program's files. Tests
** put their key builder into the hook; without one the run time's default
** for files described at run time answers. */
int datei_max = 0;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen = 2069;
int zo_datenlen = 0;
int (*zolm_test_key)(int datnr, int keynr, char *keyfeld);

int __key(int datnr, int keynr, char *keyfeld) {
  return zolm_test_key ? zolm_test_key(datnr, keynr, keyfeld) : __dynkey(datnr, keynr, keyfeld);
}

/* Window and start-up settings of the program header, as the code generator
** writes them for a Windows program (80 x 24 grid on a 560 x 480 window,
** centred, no button bar, no menu bar). Tests change them before the
** window system starts. */
int g_ctrl[32]={0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 };
int g_func[17]= {0,1059,1060,1061,1062,1063,1064,1065,1066,1067,0,1133,1134,1084,1085,1086 };
char *gr_header="ZOLMTEST";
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
int wsichadd[51];
int wsichx[51];
int wsichy[51];
int tab_control[51];
static struct string h_progname= { 8,8,"zolmtest" };
STRING e_progname= &h_progname;
unsigned char zo_charset=0;
