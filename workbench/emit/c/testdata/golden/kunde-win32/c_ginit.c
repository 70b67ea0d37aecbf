/* Creates the strings that masks and dialogs point to, so it must run before any of them is built.
   p_dform and funkte are set on every call, everything after the g_fl test only once. */
static int __ginit()
{ static int g_fl;
  int i;
p_dform=__dform;
for (i=1;i<44;i++) funkte[i]=NULL;
if (g_fl==99) return 1; else g_fl=99;
__ginit2();
/* 21 is one more than the 20 characters of the mask field; 2 and 11 below follow the same rule for
   lengths 1 and 10. */
h_1=__hinit(21);
h_2=__hinit(2);
h_3=__hinit(2);
h_4=__hinit(21);
h_5=__hinit(1);
h_6=__hinit(21);
h_7=__hinit(21);
h_9=__hinit(11);
h_10=__hinit(1);
 
/* The limit 8 appears both in the size and in the copy and has to be changed in both places. */
m001_007=__minit(__zomax(8,strlen(t_29)),1);
__zomaxcpy(8,m001_007->p,t_29);
m001_013=__minit(__zomax(127,strlen(t_30)),1);
__zomaxcpy(127,m001_013->p,t_30);
m002_005=__minit(__zomax(127,strlen(t_31)),1);
__zomaxcpy(127,m002_005->p,t_31);
m002_006=__minit(1,1);
ginit=1;
return 1;
}
int __gdinit(nr)
int nr;
{ switch (nr)
  {
    case 1: __dinit(0,d_1,-6,30,20,-9,-8,0); __finit(1,5); return 1;
    case 2: __dinit(0,d_2,-6,20,-7,0); __finit(2,3); return 1;
    default: return __dyngdinit(nr);
  }
}
