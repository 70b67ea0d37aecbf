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

/* what the generated program declares for them (its report tables, the
** tables of the mask functions and of the external report) */
extern char *repatt[], *repvar[];
extern int rfeldmax;
extern double repsum[], repfmin[], repfmax[], repfanz[];
extern STRING *d_d[], *h_h[];
extern char **d_dnam[], *h_n[], *varnames[];
extern char *masktxt1[], *masktext[], *mrf[], *hfeldatt[], *hbuttatt[], *hfeldvar[];
extern int textmax, maskflag[], feldmax1, startfld_aktiv, source_mnr[], addfields;
extern int *frf2;
extern char **buttatt;
extern int stv, stvnr, feldattmax;
char *__help(int, int, int);
char *__uebtext(int);


/* mext: settings and services of the extended statements */

#endif
