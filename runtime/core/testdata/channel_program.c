/*
** A program written the way generated macros look: it writes, reads, locks
** and re-reads channel files through the run time, and reports what it
** read on standard output. The channel tests run it in an empty folder and
** compare its files and its output byte for byte.
*/
#include "stdio.h"
#include "stdlib.h"
#include "string.h"
#include "zolm.h"

int lotab_of[100];
int lotab_fh[100];
int lotab_lg[100];
long lotab_sa[100];
int zo_ansi = 0;

int __indcl(int type)
{ if (type!=999 && __endmac(11)== -1) return 1;
  if (type==1) { __ende(); exit(0); }
  if (type==5) { __ende(); return 0; }
  return 1;
}

STRING h_1, h_2, h_3, h_4;

static void zeige(const char *was, STRING s)
{ int i;
  printf("%s [", was);
  for (i=0;i<s->len;i++) {
    unsigned char c=(unsigned char)s->p[i];
    if (c<32 || c>126) printf("<%d>",c); else putchar(c);
  }
  printf("] %d\n", s->len);
}

/* Macro 1: a text channel. */
static int __mac1(void)
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(1),__konst("kanal.txt")->p,"o",0L,hfrei);
  if (ok1!=0) { printf("OPEN OUTPUT %d\n",ok1); goto e99; }
  ok1=0;
  __pra((int)(1),"",1,__konst("Zeile eins")," ");
  ok1=0;
  __pra((int)(1),"",1,__konst("A"),";");
  __pra((int)(1),"",2,__konst("B"),",");
  __pra((int)(1),"",3,__konst("C")," ");
  ok1=0;
  __pra((int)(1),"",1,(STRING)0,"T");
  __pra((int)(1),"",10,(STRING)0,"T");
  __pra((int)(1),"",1,__konst("ab TAB 10"),";");
  __pra((int)(1),"",1,linefeed,";");
  ok1=0;
  __pra((int)(1),__konst("Name: \\  \\|!")->p,1,__konst("abcdefg"),";");
  __pra((int)(1),__konst("Name: \\  \\|!")->p,2,__konst("xyz")," ");
  ok1=0;
  __prn((int)(1),__konst("Betrag ###.## EUR")->p,1,(double)(3.14159)," ");
  __prl((int)(1),"",1,(long)(-42)," ");
  hilf_frei=fu_frei=hfrei;
  ok1=__zoclose((int)(1));
  ok1=__zoopen((int)(1),__konst("kanal.txt")->p,"a",0L,hfrei);
  ok1=0;
  __pra((int)(1),"",1,__konst("angeh\204ngt")," ");
  __pra((int)(1),"",1,__plus(__konst("ohne Zeilenende"),__chr((int)(26)),__konst("hinter Strg+Z"),CHNULL),";");
  hilf_frei=fu_frei=hfrei;
  ok1=__zoclose((int)(1));
  ok1=__zoopen((int)(2),__konst("kanal.txt")->p,"i",0L,hfrei);
  while (__eof((int)(2))==0) {
    __zuwh(h_1,__linp((int)(2)));
    zeige("LINE INPUT",h_1);
  }
  __zuwh(h_1,__linp((int)(2)));
  printf("nach dem Ende %d %d\n", h_1->len, ok1);
  ok1=__zoclose((int)(2));
e99:
  hilf_frei=fu_frei=hfrei;
  akt_frei=afrei;
  return 1;
}

/* Macro 2: a random channel with FIELD variables, a record lock and the
** share modes. */
static int __mac2(void)
{ int hfrei=hilf_frei;
  int afrei=akt_frei;
  int r;
  akt_frei=hilf_frei;
  ok1=__zoopen((int)(3),__konst("satz.dat")->p,"r",(long)(10),hfrei);
  if (ok1!=0) { printf("OPEN RANDOM %d\n",ok1); goto e99; }
  printf("EOF leer %d\n", __eof((int)(3)));
  __field((int)(3),(long)(6),h_2,(long)(4),h_3,CHNULL);
  __lset(h_2,__konst("Meier"),hfrei);
  __lset(h_3,__konst("12"),hfrei);
  ok1 = __put((int)(3),(long)(1),hfrei);
  __lset(h_2,__konst("Schulze-Hohenstein"),hfrei);
  __rset(h_3,__konst("7"),hfrei);
  ok1 = __put((int)(3),(long)(2),hfrei);
  /* An assignment writes into the field, cut to its length. */
  __zuwh(h_2,__konst("Lang zugewiesen"));
  ok1 = __put((int)(3),(long)(3),hfrei);
  ok1 = __get((int)(3),(long)(1),hfrei);
  zeige("GET 1 N$",h_2);
  zeige("GET 1 Z$",h_3);
  ok1 = __get((int)(3),(long)(5),hfrei);
  printf("GET 5 ok %d\n", ok1);
  zeige("GET 5 Z$",h_3);
  printf("EOF %d\n", __eof((int)(3)));
  /* Lock record 2 through channel 3; a second channel on the same file
  ** cannot take it until channel 3 is closed. */
  r=__satzlok(kanaltab[3],0L,2L,10,1);
  printf("Sperre 3 %d\n", r);
  ok1=__zoopen((int)(4),__konst("satz.dat")->p,"r",(long)(10),hfrei);
  printf("Sperre 4 %d\n", __satzlok1(kanaltab[4],0L,2L,10,1));
  ok1=__zoclose((int)(3));
  zeige("nach CLOSE N$",h_2);
  printf("N$ Text %s\n", h_2->p!=0 && h_2->p[0]==0 ? "leer" : "fehlt");
  printf("Sperre 4 nach CLOSE %d\n", __satzlok1(kanaltab[4],0L,2L,10,1));
  __field((int)(4),(long)(10),h_4,CHNULL);
  ok1 = __get((int)(4),(long)(2),hfrei);
  zeige("wieder gelesen",h_4);
  ok1 = __get((int)(4),(long)(3),hfrei);
  zeige("Satz 3",h_4);
  ok1=__zoclose((int)(4));
  /* Exclusive random channels with ZOLM_SEQ_OPENMODE 2. */
  zo_seq_opmode=2;
  ok1=__zoopen((int)(5),__konst("satz.dat")->p,"r",(long)(10),hfrei);
  printf("exklusiv %d\n", ok1);
  ok1=__zoopen((int)(6),__konst("satz.dat")->p,"i",0L,hfrei);
  printf("zweites OPEN %d\n", ok1);
  ok1=__zoclose((int)(5));
  ok1=__zoopen((int)(6),__konst("satz.dat")->p,"i",0L,hfrei);
  printf("nach CLOSE %d\n", ok1);
  ok1=__zoclose((int)(6));
  zo_seq_opmode=0;
e99:
  hilf_frei=fu_frei=hfrei;
  akt_frei=afrei;
  return 1;
}

int main(int argc, char *argv[])
{ int i;
  __init(0);
  lotabmax=99; lotabakt= -1;
  for (i=0;i<=lotabmax;i++) lotab_fh[i]= -1;
  win_err_fl=1;
  h_1=__hinit(1); h_2=__hinit(1); h_3=__hinit(1); h_4=__hinit(1);
  __mac1();
  __mac2();
  fflush(stdout);
  __indcl(1);
  return 1;
}
