/* Empties funkte[1] to funkte[43] on each call, but sets up h_12 and h_13 only on the first,
   guarded by g_fl. */
static int __ginit()
{ static int g_fl;
  int i;
p_dform=__dform;
for (i=1;i<44;i++) funkte[i]=NULL;
if (g_fl==99) return 1; else g_fl=99;
h_12=__hinit(1);
h_13=__hinit(11);
 
ginit=1;
return 1;
}
