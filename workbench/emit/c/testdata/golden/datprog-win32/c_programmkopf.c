/* Sets colours and limits, opens the data files and closes them again, with no mask loop in
   between. In ZolmMain the order counts: __initdaten allocates the buffers and __ginit sets up the
   fields before __indop uses them. */
#define MSDOS 1
#define TURBO 0
#define WIN 1
#define ZOWIN32 1
#define CALLBACK __stdcall
#define DLLTYPE __stdcall
#define DLLOAD DLLTYPE
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "math.h"
#include "zolm.h"
#include "datprog.h"
 
int ZolmMain(command,envp)
char *command;
char *envp;
{ int feld_inv;
  int __macros();
  int i;
farbe=9;
__init(0); lotabmax=100; lotabakt= -1;
/* The loop includes lotabmax itself, so the table needs 101 entries. */
for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
windmax=20;
akt_funkte=funkte;
zo_fill='_';
colc1=9; colc2=7;
coln1=3; coln2=7;
coli1=15; coli2=4;
cold1=2; cold2=7;
colm1=13; colm2=7;
colu1=15; colu2=6;
colme1=15; colme2=2;
__zuwh(e_command,__konst(command));
__zuwh(e_command,__plus(e_command,
       __konst(" "),__konst(envp),NULL));
__lade_environment(envp);
/* 9 is the preset from above, so __farbe runs only if a step since then has changed farbe. */
if (farbe!=9) __farbe();
dformat=1; dtrennz='.';
feldatt = feldatt0;
feldvar = feldvar0;
frf = frf0_1;
frf2 = frf0_2;
buttatt = buttatt0;
__initdaten();
__ginit();
sprung=0; mnr= -99; fenr=1; feld_inv=1;
(void)feld_inv;
feldmax=0; feldmax1=0;
if (mouse_fl==1) Mouse_Show();
__scrn(2);
__indop(1); if (ok1!=0) __indcl(1);
if (mnr== -99) mnr=1;
__indcl(1);
return 1;
}
int __gr_stat_fl()
{
  return 1;
}
