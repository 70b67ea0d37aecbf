/*
 * Starts the customer program, runs the first macro, opens the files and then stays in field
 * entry. __initdaten and __ginit come before __macros(1) and __indop, which need their results.
 * The first macro can end the program before any file is opened by leaving sprung at 1 and mnr at
 * 0.
 */
#include "stdio.h"
#include "string.h"
#include "math.h"
#include "zolm.h"
#include "kunde.h"
 
int main(argc,argv,envp)
int argc;
char *argv[];
char *envp[];
{ int feld_inv;
  int __macros();
  int __masken();
  char *__help();
  int i;
for (i=1;i<3;i++) maskflag[i]=0;
farbe=9;
if (argc==4) farbe=atoi(argv[2]);
__init(0); lotabmax=100; lotabakt= -1;
for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
windmax=20;
for (i=0;i<=windmax;i++) wsich[i]=NULL;
zo_fill='_';
colc1=9; colc2=7;
coln1=3; coln2=7;
coli1=15; coli2=4;
cold1=2; cold2=7;
colm1=13; colm2=7;
colu1=15; colu2=6;
colme1=15; colme2=2;
__zuwh(e_command,__konst(argv[0]));
/* i runs one ahead of the argument: i=2 appends argv[1], i=argc appends argv[argc-1]. */
for (i=2;i<=argc;i++)
    __zuwh(e_command,__plus(e_command,
           __konst(" "),__konst(argv[i-1]),NULL));
/* Must stay below the default for zo_fill, which would otherwise overwrite the character from
   argv[1]. */
if (argc==4)
 { zo_fill=argv[1][0];
   __cfarb(argv[3]);
 }
if (esc_term!=1 && esc_term!=2 && farbe==9) farbe=1;
if (farbe!=9) __farbe();
dformat=1; dtrennz='.';
feldatt = feldatt0;
feldvar = feldvar0;
frf = frf0_1;
frf2 = frf0_2;
__initdaten();
__ginit();
sprung=0; mnr= -99; fenr=1; feld_inv=1;
feldmax=0; feldmax1=0;
if (mouse_fl==1) Mouse_Show();
nextfld=0; __macros(1);
if (sprung==1 && mnr==0) return 1;
/* The first else belongs to the farbe test, the second to cls_fl: with cls_fl at 1 the argument is
   2 or 0, otherwise 99. */
if (cls_fl==1) if (farbe==9) __scrn(2); else __scrn(0); else __scrn(99);
__indop(1); if (ok1!=0) __indcl(1);
if (mnr== -99) mnr=1;
n1:
/* The addresses of feldatt, feldvar and the counts are passed because a mask change replaces them
   during entry. The goto resumes entry whenever __indcl returns. */
__fles(1,feldatt,buttatt,feldvar,frf,frf2,&feldmax,&fenr,__macros,&nextfld,
&sprung,&mnr,__masken,&stv,&stvnr,feld_inv,__help,funkma,funkte,
&rollz,&rollanf,&rollend,&rolla,&rolle,&rolly,__dform,
&feldatt,&buttatt,&feldvar,&frf,&frf2,&feldattmax,&feldmax1);
__indcl(1);
goto n1;
}
