/* Prints the customer list by handing three line patterns and five fields to __rep. __rprt maps
   report number 1 to __rep3; other numbers print nothing and still return 1. */
static int __rep3(absteigend)
int absteigend;
{
repzeil[1]=tr_1;
repzeil[2]=tr_2;
repzeil[3]=tr_3;
repmax=3;
{ static char d[]="014100300 NHNJIAJK041       N000   N  ###";
  /* Column 41, length 3; the K before 041 ties the page number to the K01 line. */
  repatt[1]=d; }
repvar[1]=(char *)&zo_page;
{ static char d[]="010100600 NDNJIAJD001      0N000   N  ######";
  repatt[2]=d; }
repvar[2]=d_1[1]->p;
{ static char d[]=
"010903000 NDNJIAJD009      1N000   A  &&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";
  repatt[3]=d; }
repvar[3]=d_1[2]->p;
{ static char d[]="014100902 NDNJIAJD041      0N000   N  $$$$$$#,##";
  repatt[4]=d; }
repvar[4]=d_1[4]->p;
{ static char d[]="014100902 NSNJIAJE041      0N000   N  $$$$$$#,##";
  repatt[5]=d; }
/* Same variable as field 4, but S and E041 place it as the total on the E01 line with "Summe:". */
repvar[5]=d_1[4]->p;
rfeldmax=5;
zo_rep_lg=60;
e_rep_br=80;
/* __rep receives the address of sprung and runs macros, so the position in the mask is saved here
   and put back afterwards. */
hsprung=sprung; hmnr=mnr; hfenr=fenr;
__rep(repatt,repvar,&rfeldmax,repzeil,&repmax,__macros,
&sprung,gruwech,repsum,repsum2,repfmax,repfmax2,repfmin,repfmin2,
repfanz,repfanz2,repkz,repkzmax,repkzmin,repkzanz,1,0,1,0,"",1, 0,absteigend);
sprung=hsprung; mnr=hmnr; fenr=hfenr;
 return 1;
}
static int __rprt(nr,absteigend)
int nr,absteigend;
{ switch(nr)
  {
    case 1: __rep3(absteigend); return 1;
    default: return 1;
  }
}
