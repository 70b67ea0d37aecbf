/* Builds mask 1: window and header as tabcon and dispform allow, then label and field tables,
   which it makes the current ones. The 0 it returns is the macro number that __masken runs. */
static int __msk1()
{ int i;
  (void)i;
rollanf=0; rollend=0;
ueb=0; mflag=0;
if (tabcon==0)
   if (dispform==0) __window(1,0,(double)4,(double)40,3,0,h_12->p,0);
if (tabcon==0) __gr_winheader(h_12->p);
mwindow=1;
mnr=akt_mnr=1;
masktxt1[1]="02003";
masktext[1]=t_1;
textmax=1;
/* Must run before the counts are renewed below: it needs those of the previous build, both 0 the
   first time. */
__loeatt(feldmax_1,feldmax1_1,feldatt1);
{ static char d[]=
"020900600 NDNJIAJ          0N000000N01              009######";
  /* d is static, so the pointer stays valid after the return. */
  feldatt1[1]=d; }
feldvar1[1]=d_1[1]->p;
{ static char d[]=
"021801000 NHNJIAJ           N000000A00              018&&&&&&&&&&";
  feldatt1[2]=d; }
/* Field 2 passes the STRING itself, field 1 the characters behind it. */
feldvar1[2]=(char *)(h_13);
feldmax=2; feldmax1=feldmax;
feldattmax=2+addfields;
feldatt=feldatt1;
feldvar=feldvar1;
frf=frf1_1;
frf2=frf1_2;
feldmax_1=feldmax;
feldmax1_1=feldmax1;
buttatt=buttatt1;
stv=0; stvnr=0;
return 0;
}
