/* Moves the records of the customer and article files between buffer and fields and builds their
   keys. typ is 1 from __ldaten and 2 from __wdaten; other file numbers go to the __dyn routines.
   __key reads d_1 and d_2, so these must be filled before a key is built. */
static int __lwdat1(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* The five widths 6+30+20+9+8 add up to the record length 73. */
__mov(zugriff,1,73,typ,0,0,d_1,datstr,5,6,30,20,9,8);
  return 1;
}
static int __lwdat2(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
/* Three pairs of width and a second value follow the count 3. The widths 6+20+8 make 34; the
   record length 35 has one byte more. */
__movdb(zugriff,2,35,typ,0,0,d_2,datstr,2,3,6,0,20,-1,8,2);
  return 1;
}
int __lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }
  switch(datnr)
  {
    case 1: __lwdat1(typ,zugriff,datstr); return 0; /* KUNDEN   */
    case 2: __lwdat2(typ,zugriff,datstr); return 0; /* ARTIKEL  */
    default: return __dynlwdaten(typ,zugriff,datnr,datstr);
  }
}
int __ldaten(zugriff,datnr,datstr)
int zugriff;
int datnr;
char *datstr;
{ return __lwdaten(1,zugriff,datnr,datstr);
}
int __wdaten(zugriff,datnr)
int zugriff;
int datnr;
{ return __lwdaten(2,zugriff,datnr,daten);
}
static int __key1(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_1[1]->p,CHNULL); __konv(keyfeld,1,1); return 0;
    case 1: _cat(keyfeld,d_1[2]->p,CHNULL); __konv(keyfeld,0,1); return 0;
    default: return -1;
  }
}
}
static int __key2(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_2[1]->p,CHNULL); __konv(keyfeld,1,2); return 0;
    default: return -1;
  }
}
}
int __key(datnr,keynr,keyfeld)
int datnr,keynr;
char *keyfeld;
{ switch(datnr)
  {
    case 1: return __key1(keynr,keyfeld); /* KUNDEN   */
    case 2: return __key2(keynr,keyfeld); /* ARTIKEL  */
    default: return __dynkey(datnr,keynr,keyfeld);
  }
}
