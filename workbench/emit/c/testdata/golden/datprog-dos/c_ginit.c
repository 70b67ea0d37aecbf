/* Does the start-up work once and sets up the fields of each file. __ginit empties funkte on every
   call, but g_fl lets __ginit2 run only the first time; __gdinit gives __dinit a width list ended
   by 0 and tells __finit the field count. */
static int __ginit()
{ static int g_fl;
  int i;
  static int __ginit2();
for (i=1;i<44;i++) funkte[i]=NULL;
if (g_fl==99) return 1; else g_fl=99;
__ginit2();
 
ginit=1;
return 1;
}
int __gdinit(nr)
int nr;
{ switch (nr)
  {
    case 1: __dinit(0,d_1,8,20,-3,-3,0); __finit(1,4); return 1;
    case 2: __dinit(0,d_2,4,-7,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,
4,4,4,4,0);
/* Continues the list at index 30, so 30 + 1 fields give the 31 for __finit. */
__dinit(30,d_2,4,0); __finit(2,31); return 1;
    case 3: __dinit(0,d_3,10,1,-7,-8,11,2,2,2,2,2,2,2,2,2,2,2,0); __finit(3,16);
 return 1;
    case 4: __dinit(0,d_4,10,-6,-12,-9,-15,-15,0); __finit(4,6); return 1;
    case 5: __dinit(0,d_5,8,20,0); __finit(5,2); return 1;
    case 6: __dinit(0,d_6,-6,30,20,-9,-8,0); __finit(6,5); return 1;
    default: return __dyngdinit(nr);
  }
}
