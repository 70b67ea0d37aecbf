/*
** The program part of the workbench zolmgen: what a generated main program
** defines for the run time, by the names the run time calls and reads.
** The main routine, the file table and the record glue are the shell's
** (workbench/shell/hauptmodul.h, dateien.h); here they get their C names,
** beside the program's tables and window settings.
**
** zolmgen is this part, the module list (modulliste.cpp) and the library's
** main. Tests link this part with a module list of their own.
*/
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

extern "C" {

/* The record lock table (lotabmax 999) and the window-level tables of a
** program with windmax 50. */
int lotab_of[1000];
int lotab_fh[1000];
int lotab_lg[1000];
long lotab_sa[1000];
int lotab_user[1000];
struct fles_felder* win_f[51];
int wsichadd[51];
int wsichx[51];
int wsichy[51];
int tab_control[51];

/* The file part: eleven libraries, record and key buffers, no dBASE file. */
int datei_max = zshell::kDateien;
char* daten;
char* daten2;
char* zo_suchkey;
char* zo_retkey;
char* zo_hilfkey;
int zo_suchkeylen = zshell::kKeypuffer;
int zo_datenlen = zshell::kSatzpuffer;
char* dbname[1];
char dbtyp[1];
int dblaenge[1];
int dbnks[1];
int zo_dblen = 1;

/* The main window: caption, a grid of 22 x 80, the menu bar (the main
** menu fills it) and the button bar. */
char* gr_header = const_cast<char*>("ZOLMGEN");
int gr_mainsize_y = 22;
int gr_mainsize_x = 80;
int gr_maxicons = 24;
int gr_menue = 1;
int g_func[17] = {0, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 0, 1133, 1134, 1084, 1085, 1086, 1087};
static struct string h_progname = {7, 7, const_cast<char*>("zolmgen")};
STRING e_progname = &h_progname;

int ZolmMain(char* command, char* cmdline) {
  zshell::module_anmelden();
  return zshell::hauptprogramm(command, cmdline);
}

int __gr_stat_fl(void) { return 1; }

int __indcl(int cl_flag) { return zshell::indcl(cl_flag); }
int __indop(int op_flag) { return zshell::indop(op_flag); }
int __indop1(int n) { return zshell::indop1(n); }
int __gdinit(int n) { return zshell::gdinit(n); }
int __key(int n, int k, char* keyfeld) { return zshell::key(n, k, keyfeld); }
int __db(int n) { return zshell::db(n); }
int __lwdaten(int typ, int zugriff, int n, char* datstr) { return zshell::lwdaten(typ, zugriff, n, datstr); }
int __ldaten(int zugriff, int n, char* datstr) { return zshell::lwdaten(1, zugriff, n, datstr); }
int __wdaten(int zugriff, int n) { return zshell::lwdaten(2, zugriff, n, daten); }

}  // extern "C"
