/*
** What generated macro functions name that neither the run-time library
** (zolm.h) nor the test frames provide yet: routines and switches of the
** run time that later parts build. The compile checks of the compiler's
** cases declare them from here (with -fsyntax-only, nothing is linked), so
** the C the compiler writes for them is checked against the argument forms
** the compiler gives them. A routine that the run time gets moves to zolm.h
** and out of this list (a different signature there then fails the check).
*/
#ifndef MACROCOMP_AUSSTEHEND_H
#define MACROCOMP_AUSSTEHEND_H

/* report printing and selection lists */
int __rdsel(int *sprung);                    /* READSELECT */

/* programs and commands */
int __run(const char *name, int hfrei);      /* RUN */
int __kill_dir(const char *name, int hfrei); /* KILL_DIRECTORY */
int __make_dir(const char *name, int hfrei); /* MAKE_DIRECTORY */

/* files named at run time and file settings */
int __indfil(STRING name);                       /* the number of the file of that name */
int __fileaccess(int n, int access);             /* FILEACCESS */
int __odbcfelder(int code, int n, STRING value); /* ODBC_USERID .. ODBC_TABLE */

/* the scroll region of a mask */
int __rocl(char **rollz);                    /* ROLLCLEAR */

/* cursor, mouse and print cursor, dialog fields, buttons and scroll bars */
int __mouse_curs(int row, int col);                     /* MOUSE_CURSOR, other targets */
int __win_mouse_set(double row, double col);            /* MOUSE_CURSOR, Windows targets */
int __gr_set_gridcursor(double x, double y);            /* GR_LPGRIDCURSOR */
int __gr_set_cursor(int n, double x, double y);         /* GR_LPCURSOR */
int __dlg_feld(int n);                                  /* DISPLAYDLG */
extern int g_dlgnummer[], dlg_anz;
int __enable_button(int flag, int n, char **feldatt, int *frf, int feldmax);
int __gr_pushbutton_mode(int mnr, int maske, int n, char **feldatt, int *frf, int mode);
int __gr_set_scrollrange(int mnr, int maske, int n, char **feldatt, char **feldvar, int *frf, int a, int b, int c);

/* settings, dialogs and colours of CALL and its neighbours */
extern int zo_rep_lg, setcol, locksec;
int __setco2(int n, int fg, int bg);                    /* SETCOLOR n = fg, bg */
int __dialog(int n);                                    /* CALLDIALOG */
int __iconfontname(STRING name, int height);            /* GR_ICONHELPFONTNAME */

/* windows */
int __gr_hide(int n);
int __gr_set_windowstyle(int n);
int __enable_window(int n, int flag);
int __gr_term(void);                         /* ENABLE GR_TERMINATE */
int win_mauszeiger(int kind);                /* in the library, not yet in zolm.h */

/* option switches of ENABLE and DISABLE */
extern int home_fl, write_fl, lock_fl, conv_fl, fscr_fl, chain_fl, shad_fl, restore_fl, char_fl;
extern int gr_men_esc, scroffcl_fl, seldouble_fl, autohelp_fl, menuecls_fl, menue_wait_fl;
extern int no_macro_on_exit_fl, select_ascending_fl, select_search_fl, select_vert_fl;
extern int gr_terminate_fl, tr_hori_fl, tr_verti_fl, justier_fl, noasync_fl, gr_waitshell_fl;
extern int gr_showshell_fl, gr_gdiprint_fl, gr_lptrunc_fl, gr_lpconvert_oem_fl, focus_flag;
/* the key tables kept while the full-screen editor keys are off */
extern int (*__fsmac)(int);
extern int *fsfunkma;
extern char **fsfunkte;

/* mext: settings and services of the extended statements */
int __blink_timeout(int ms);                            /* GR_BLINK_FREQUENCY */
int __gr_hscrollpos(int n);                             /* GR_HSCROLLPOS */
int __gr_vscrollpos(int n);                             /* GR_VSCROLLPOS */
int __gr_comboboxheight(int n);                         /* GR_COMBOBOXHEIGHT */
int __gr_dlgheader(int n, STRING text);                 /* GR_DIALOGHEADER */
int __gr_grid(double rows, double cols, int a, int b, int c, int d); /* GR_GRIDSETTING */
int __gr_create_menue(int n);                           /* GR_CREATE_MENUE */
int __gr_showdropdown(char **feldatt, int *frf, int feldmax, int fenr, int n); /* GR_SHOWDROPDOWN */
int __gr_get_menue_bitmapsize(long *height, long *width); /* GR_GET_MENUE_BITMAPSIZE */
int __wquit(int n);                                     /* WQUIT */
int __selrfr(int n);                                    /* REFRESHSELECT */
int __field_access(int kind, int file, int field);      /* ALLOW_ACCESS, DENY_ACCESS */
int __add_indexfile(STRING name);                       /* ADD_INDEXFILE */
int __remove_indexfile(STRING name);                    /* REMOVE_INDEXFILE */

#endif
