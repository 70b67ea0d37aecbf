/*
** The sample program: a small program written the way generated programs
** look. It builds a greeting with the string built-ins, writes it to a text
** file through the file layer and reads it back.
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "zolm.h"

int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];

int __indcl(type)
int type;
{ if (type!=999 && __endmac(11)== -1) return 1;
  if (type==1) { __ende(); exit(0); }
  if (type==5) { __ende(); return 0; }
  return 1;
}

main(argc,argv,envp)
int argc;
char *argv[];
char *envp[];
{ int i, h;
  STRING gruss;
  char zeile[128];
  __init(0); lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  gruss=__hinit(1);
  { int hfrei=hilf_frei;
    __zuwh(gruss,__plus(__konst("Guten Tag"),__konst(", "),__konst("Zolm"),NULL));
    hilf_frei=fu_frei=hfrei;
  }
  h=__dopen(0,"zolmsample.txt",'o');
  if (h<0) { printf("OPEN fehlgeschlagen\n"); __indcl(1); }
  __dputs(h,gruss->p); __dputs(h,"\n");
  __dclose(h);
  h=__dopen(0,"zolmsample.txt",'i');
  while (__dgetline(h,zeile,sizeof zeile)>0) printf("%s\n",zeile);
  __dclose(h);
  __indcl(1);
  return 1;
}
