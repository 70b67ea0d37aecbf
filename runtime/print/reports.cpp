/*
** STAND-IN for the report engine, which a later part of the printing
** layer builds: the entry __rep that a generated program's report
** functions call with the tables of one report, and the report's values
** that the program and its report fields name (page and line, length and
** width, the time of day).
**
** Until the engine exists a report prints nothing: the call says so in an
** error box and returns with the result pair set, so a program that calls
** REPORT runs on.
*/
#include "core/keys.h"
#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {

int zo_rep_lg = 60;
int e_rep_br = 80;
int zo_page = 0;
int zo_line = 0;
STRING e_time = zolm::neuer_string("00:00:00", 8);

int __rep(char** repatt, char** repvar, int* rfeldmax, char** repzeil, int* repmax, int (*macros)(int),
          int* sprung, char** gruwech, double* repsum, double* repsum2, double* repfmax, double* repfmax2,
          double* repfmin, double* repfmin2, double* repfanz, double* repfanz2, int* repkz, int* repkzmax,
          int* repkzmin, int* repkzanz, int daten, int gruppe, int ende, int fuss, char* titel, int datei,
          int schluessel, int absteigend) {
  (void)repatt, (void)repvar, (void)rfeldmax, (void)repzeil, (void)repmax, (void)macros, (void)sprung;
  (void)gruwech, (void)repsum, (void)repsum2, (void)repfmax, (void)repfmax2, (void)repfmin, (void)repfmin2;
  (void)repfanz, (void)repfanz2, (void)repkz, (void)repkzmax, (void)repkzmin, (void)repkzanz;
  (void)daten, (void)gruppe, (void)ende, (void)fuss, (void)titel, (void)datei, (void)schluessel, (void)absteigend;
  ok1 = 1031;
  ok2 = 0;
  __mess_fehler(OEM("Der Report kann nicht gedruckt werden: diese Laufzeitbibliothek hat noch keinen Report-Generator."));
  return 0;
}

}  // extern "C"
