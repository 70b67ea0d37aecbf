/* Runs the sub-program: makes the one-element tables of set 0 current, initialises through
   __ginit, runs __macros(1) and then gives control to __fles. __fles receives the callbacks and
   the addresses of the shared state, so both sides work on the same variables. */
#define MSDOS 1
#define TURBO 0
#define WIN 1
#define ZOWIN32 1
#define CALLBACK __stdcall
#define DLLTYPE __stdcall
#define DLLOAD DLLTYPE
#define ZOLM_UNTERPROGRAMM 1
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"
#include "kunsub.h"
 
int kunsub()
{ int feld_inv;
  int __macros();
  int __masken();
  char *__help();
  struct fles_felder *sich_f;
sich_f = win_f[0];
feldatt = feldatt0;
feldvar = feldvar0;
frf = frf0_1;
frf2 = frf0_2;
buttatt = buttatt0;
__ginit();
/* -99 means no mask chosen yet: if __macros(1) leaves it so, mask 1 is taken below. */
sprung=0; mnr= -99; fenr=1; feld_inv=1;
feldmax=0; feldmax1=0;
nextfld=0; __macros(1);
if (sprung==1 && mnr==0) return 1;
if (mnr== -99) mnr=1;
__fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
&sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
&rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
&feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
win_f[0] = sich_f;
return 1;
}
