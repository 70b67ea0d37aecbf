/*
** What a generated main program declares for the run time, in the form the
** code generator writes it, for the library's own tests: its end, its main
** routine and its configuration file (the declarations for files, lock
** table and settings are in programparts.c).
*/
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "zolm.h"

/* Tests keep the program's configuration file out of the build folder: a
** constructor names a file in a folder of this process (as a program
** generated with #GR_INI_FILENAME and a full path would), removed with the
** folder at exit. Programs that a test starts are not affected. */
static char zolm_test_ini_dir[64];
static char zolm_test_ini_file[96];

static void zolm_test_ini_weg(void) {
  char f[400];
  DIR *d;
  struct dirent *e;
  if (getpid() != atoi(zolm_test_ini_dir + 19)) return;
  d = opendir(zolm_test_ini_dir);
  if (d) {
    while ((e = readdir(d)) != NULL) {
      if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
      snprintf(f, sizeof f, "%s/%s", zolm_test_ini_dir, e->d_name);
      remove(f);
    }
    closedir(d);
  }
  rmdir(zolm_test_ini_dir);
}

/* Number of __indcl calls and the answer of the program's ON EXIT macro:
** tests set zolm_test_refuse_end to keep the program running. */
int zolm_test_indcl_calls = 0;
int zolm_test_refuse_end = 0;

int __indcl(int type) {
  ++zolm_test_indcl_calls;
  if (type != 999 && (zolm_test_refuse_end || __endmac(11) == -1)) return 1;
  if (type == 1) {
    __ende();
    exit(0);
  }
  if (type == 5) {
    __ende();
    return 0;
  }
  return 1;
}

/* The program's main routine: start-up ends in it. Tests that start the
** window system in their own process put what the program runs into the
** hook (without one, it returns at once and the windows stay open). */
int (*zolm_test_main)(void);

int ZolmMain(command,envp)
char *command;
char *envp;
{ __init(0);
  if (zolm_test_main) return zolm_test_main();
  return 1;
}

/* The program was generated with the status line switched off (switch
** GR_STATUSLINE blank): the layout of its main window is the grid alone. */
int __gr_stat_fl()
{
  gr_statusline_fl=0;
  return 1;
}

__attribute__((constructor)) static void zolm_test_ini_datei(void) {
  snprintf(zolm_test_ini_dir, sizeof zolm_test_ini_dir, "/tmp/zolm-test-ini-%d", (int)getpid());
  snprintf(zolm_test_ini_file, sizeof zolm_test_ini_file, "%s/zolmtest.ini", zolm_test_ini_dir);
  gr_ini_filename = zolm_test_ini_file;
  atexit(zolm_test_ini_weg);
}
