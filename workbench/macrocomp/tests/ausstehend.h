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

/* the dispatcher of CALLDIALOG, which a generated Windows program defines
** itself (static, beside its dialog functions) */
int __dialog(int n);                                    /* CALLDIALOG */

/* built-in functions of files, databases, windows, graphics and
** communication (mfunc) */
/* SELECT, SHOW: the columns follow as a list of numbers (and texts), 0 at its end */
int __trview(int *sprung, char **funkte, int (*macros)(int), int wait, int macro, int interval, STRING *rows,
             STRING title, long n, STRING a, STRING b, int c1, int c2, int c3, int c4, int c5, int c6);
int __treeview_get_table(STRING *rows, int n, long *count);
/* MENUE$: the colours as four colour variables, then pairs of texts, NULL at the end */
STRING __menu(STRING title, int mode, int vertical, int row, int col, int width, int c1, int c2, int c3, int c4, ...);
STRING __seldb(int *sprung, char **funkte, int (*macros)(int), STRING a, STRING b, int row, int col);
int __editfield(int mode, int *funkma, char **funkte, int (*macros)(int), int *callmask, int *sprung, int *mnr,
                int *fenr, int row, int col, STRING var, STRING a, STRING b, STRING c, STRING var2);
int __selaedit(int *frf, int *callmask, int *sprung, int *mnr, int *fenr, int *nextfld, STRING a, STRING b,
               STRING c, STRING var, int *funkma, char **funkte, int (*macros)(int), int macro1, int macro2);
int __fmove(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr,
            int (*dform)(void), int (*masken)(int, struct fles_felder *), char *progname, int *maskflag, char **mrf, int *frf,
            int *frf2, int *sprung, char ***p_feldatt);
int __fload(char **feldatt, int *feldmax, char **masktxt1, char **masktext, int *textmax, int mnr, char *progname,
            int *maskflag, char **mrf, int *frf, int *frf2);
int __change_fieldsequence(char **feldatt, char **feldvar, char **buttatt, int feldmax, int *maskflag, char **mrf,
                           int *frf, int *frf2, int mnr, int (*macros)(int), int *funkma, int from, int to);
int __treeview_delete_item(STRING item);
int __treeview_insert_item(STRING item, STRING text);
int __treeview_delete_item2(int n);
int __treeview_insert_item2(int n, STRING text);
int __trview_select_item(long n);
int __treeview_change_bitmap(int n, STRING picture);
int __treeview_change_text(int n, STRING text);
int __treeview_edit_text(int n);
STRING __treeview_get_path(int n);
STRING __gr_get_listbox_selected_items(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax,
                                       int *frf, STRING separator);
int __set_tab_stops(int mnr, int mask, int field, char **feldatt, char **feldvar, int feldmax, int *frf, int n);
int __move_picture(STRING name, double row, double col, double row2, double col2);
int __connection_server(STRING a, STRING b, STRING c);
int __kill_user_on_server(STRING a, STRING b, STRING c, int n, STRING d);
/* what the generated program declares for them (its report tables, the
** tables of the mask functions and of the external report) */
extern char *repatt[], *repvar[];
extern int rfeldmax;
extern double repsum[], repfmin[], repfmax[], repfanz[];
extern char **d_d, **d_dnam, **h_h, **h_n, **varnames;
extern char *masktxt1[], *masktext[], *mrf[], *hfeldatt[], *hbuttatt[], *hfeldvar[];
extern int textmax, maskflag[], feldmax1, startfld_aktiv, source_mnr[];
extern int *frf2;
extern char **buttatt;
extern int stv, stvnr, feldattmax;
char *__help(int, int, int);
char *__uebtext(int);


/* mext: settings and services of the extended statements */
int __gr_dlgheader(int n, STRING text);                 /* GR_DIALOGHEADER */
int __gr_grid(double rows, double cols, int a, int b, int c, int d); /* GR_GRIDSETTING */
int __gr_showdropdown(char **feldatt, int *frf, int feldmax, int fenr, int n); /* GR_SHOWDROPDOWN */
int __field_access(int kind, int file, int field);      /* ALLOW_ACCESS, DENY_ACCESS */
int __add_indexfile(STRING name);                       /* ADD_INDEXFILE */
int __remove_indexfile(STRING name);                    /* REMOVE_INDEXFILE */

#endif
