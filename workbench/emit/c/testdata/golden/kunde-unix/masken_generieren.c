/* Lays out the customer mask and the search window. Each function fills texts, attribute strings
   and variable pointers from index 1 up, then makes its own arrays the current ones through
   feldatt, feldvar, frf and frf2. __ginit must have run before, because the pointers in d_1 and
   the mask strings are read here. Both return 0, which __masken hands to __macros as the macro
   number. */
static int __msk1()
{ int i;
  (void)i;
rollanf=0; rollend=0;
__wclear();
mwindow=0;
mnr=akt_mnr=1;
__ueb(t_1,2,1);
__box(1,"0300209060N01\201R",t_2,(STRING)0,-1,-1,-1);
/* The last five digits are row 04 and column 004. The short form further down works alike: 10004
   is row 10, column 4. */
masktxt1[1]="NN\201010004004";
masktext[1]=t_3;
masktxt1[2]="NN\201010005004";
masktext[2]=t_4;
masktxt1[3]="NN\201010006004";
masktext[3]=t_5;
masktxt1[4]="NN\201010007004";
masktext[4]=t_6;
masktxt1[5]="NN\201010008004";
masktext[5]=t_7;
masktxt1[6]="10004";
masktext[6]=t_8;
masktxt1[7]="11004";
masktext[7]=t_9;
masktxt1[8]="12004";
masktext[8]=t_10;
masktxt1[9]="12029";
masktext[9]=t_11;
masktxt1[10]="17004";
masktext[10]=t_12;
masktxt1[11]="22004";
masktext[11]=t_13;
masktxt1[12]="22014";
masktext[12]=t_14;
masktxt1[13]="22026";
masktext[13]=t_15;
textmax=13;
/* Takes the counts of the previous build, so it must come before feldmax_1 is set anew below and
   before the entries are refilled. */
__loeatt(feldmax_1,feldmax1_1,feldatt1);
{ static char d[]=
"041600600 NDNJIAJ          0N000000N01              016######";
  /* Only the pointer is stored, so d has to be static to outlive this call. The string begins with
     row 04, column 16, length 006 and decimals 00; the column comes again as 016 before the
     picture. */
  feldatt1[1]=d; }
feldvar1[1]=d_1[1]->p;
{ static char d[]=
"051603000 NDNJIAJ          1N000000A01              016&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"
;
  feldatt1[2]=d; }
feldvar1[2]=d_1[2]->p;
{ static char d[]=
"061602000 NDNJIAJ          0N000000A01              016&&&&&&&&&&&&&&&&&&&&";
  feldatt1[3]=d; }
feldvar1[3]=d_1[3]->p;
{ static char d[]=
"071600902 NDNJIAJ          0N000000N01              016$$$$$$#,##";
  /* 071600902 reads as row 7, column 16, length 9 with 2 decimals. */
  feldatt1[4]=d; }
feldvar1[4]=d_1[4]->p;
{ static char d[]=
"081600800 NDNJIAJ          0N000000D01              016^^.^^.^^^^";
  feldatt1[5]=d; }
feldvar1[5]=d_1[5]->p;
{ static char d[]=
"101602000 NHNJIAJ           N000002A00              016&&&&&&&&&&&&&&&&&&&&";
  feldatt1[6]=d; }
feldvar1[6]=(char *)(h_1);
{ static char d[]=
"111600800 NMNJIGJ           N000000A00              016&&&&&&&&";
  feldatt1[7]=d; }
feldvar1[7]=m001_007->p;
{ static char d[]=
"121600800 NSNNIAJ           N000000N00              016^^.^^.^^^^";
  feldatt1[8]=d; }
feldvar1[8]=sysdat8;
{ static char d[]="140400100 NCNJIAJ           N000000A00              004&";
  feldatt1[9]=d; }
__laenge(h_2,1);
/* The reference text J is wrapped in a string of its own, static because its address is handed on.
   Pointer and length are set at run time, since the variable t_16 is no constant initializer in C. */
feldvar1[9]=(char *)h_2; { static struct string m001_9={0,0,""}; m001_9.p=t_16; 
m001_9.len=m001_9.max=strlen(t_16); __feld_bezug(feldatt1,9,&m001_9); }
{ static char d[]="150400100 NRNJIAJ           N000000A00              004&";
  feldatt1[10]=d; }
__laenge(h_3,1);
feldvar1[10]=(char *)h_3; { static struct string m001_10={0,0,""}; 
m001_10.p=t_17; m001_10.len=m001_10.max=strlen(t_17); __feld_bezug(feldatt1,10,
&m001_10); }
{ static char d[]="152000100 NRNJIAJ           N000000A00              020&";
  feldatt1[11]=d; }
__laenge(h_3,1);
/* Fields 10 and 11 share h_3 and differ in their reference text, B from t_17 and K from t_18, so a
   single variable stands for both. */
feldvar1[11]=(char *)h_3; { static struct string m001_11={0,0,""}; 
m001_11.p=t_18; m001_11.len=m001_11.max=strlen(t_18); __feld_bezug(feldatt1,11,
&m001_11); }
{ static char d[]=
"171602000 NLNJIAJ           N000000A00              016&&&&&&&&&&&&&&&&&&&&";
  feldatt1[12]=d; }
feldvar1[12]=(char *)h_4; __feld_bezug(feldatt1,12,h_5->p);
{ static char d[]=
"190401000 NBNJIAJ           N000003A00              004&&&&&&&&&&";
  feldatt1[13]=d; }
feldvar1[13]=(char *)m001_013;
feldmax=13; feldmax1=feldmax;
feldattmax=13+addfields;
feldatt=feldatt1;
feldvar=feldvar1;
frf=frf1_1;
frf2=frf1_2;
/* Kept for the __loeatt call of the next build. */
feldmax_1=feldmax;
feldmax1_1=feldmax1;
stv=1; stvnr=1;
return 0;
}
static int __msk2()
{ int i;
  (void)i;
rollanf=0; rollend=0;
ueb=0; mflag=0;
/* The window is opened only when dispform is 0. The casts make sure doubles are passed even where
   no prototype converts the arguments. */
if (dispform==0) __window(1,0,(double)11,(double)40,5,0,t_19,0);
mwindow=1;
mnr=akt_mnr=2;
masktxt1[1]="02003";
masktext[1]=t_4;
masktxt1[2]="03003";
masktext[2]=t_20;
masktxt1[3]="04003";
masktext[3]=t_5;
masktxt1[4]="05003";
masktext[4]=t_21;
masktxt1[5]="08003";
masktext[5]=t_22;
masktxt1[6]="09003";
masktext[6]=t_23;
/* masktxt1 and masktext are shared with the customer mask, whose entries 7 to 13 may still be
   there; the count of 6 leaves them out. */
textmax=6;
__loeatt(feldmax_2,feldmax1_2,feldatt2);
{ static char d[]=
"020902000 NHNJIAJ           N000000A00              009&&&&&&&&&&&&&&&&&&&&";
  feldatt2[1]=d; }
feldvar2[1]=(char *)(h_6);
{ static char d[]=
"030902000 NHNJIAJ           N000000A00              009&&&&&&&&&&&&&&&&&&&&";
  feldatt2[2]=d; }
feldvar2[2]=(char *)h_7;
{ static char d[]=
"040902000 NDNJIAJ         D N000000A01              009&&&&&&&&&&&&&&&&&&&&";
  feldatt2[3]=d; }
/* Hands over the STRING d_1[3] itself, where the customer mask gives its ->p; the attribute string
   carries an extra D to go with it. */
feldvar2[3]=(char *)d_1[3];
{ static char d[]="050900300 NHNJIAJ           N000000N00              009###";
  feldatt2[4]=d; }
/* h_8 is a double, so its address is passed. */
feldvar2[4]=(char *)&h_8;
{ static char d[]=
"060301200 NHNJIAJ           N000000A00              003&&&&&&&&&&&&";
  feldatt2[5]=d; }
feldvar2[5]=(char *)m002_005;
{ static char d[]=
"070300600 NPNJIAJ           N000000A00              003&&&&&&";
  feldatt2[6]=d; }
feldvar2[6]=(char *)m002_006;
{ static char d[]=
"080901000 NLNJIAJ           N000000A00              009&&&&&&&&&&";
  feldatt2[7]=d; }
feldvar2[7]=(char *)h_9; __feld_bezug(feldatt2,7,h_5->p);
{ static char d[]="090900500 NMNJIAJ           N000000A00              009&&&&&"
;
  feldatt2[8]=d; }
feldvar2[8]=m002_008->p;
feldmax=8; feldmax1=feldmax;
feldattmax=8+addfields;
feldatt=feldatt2;
feldvar=feldvar2;
frf=frf2_1;
frf2=frf2_2;
feldmax_2=feldmax;
feldmax1_2=feldmax1;
/* With stv at 0, __dform does not call __stvmod for this mask. */
stv=0; stvnr=0;
return 0;
}
