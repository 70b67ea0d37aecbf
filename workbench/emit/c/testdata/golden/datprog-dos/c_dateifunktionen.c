/* Moves records between a byte buffer and the field arrays d_1 to d_6, and builds index keys from
   those fields. __ldaten and __wdaten enter __lwdaten with typ 1 or 2, and the file number picks
   the routine holding that record layout; __wdaten works on the global buffer daten, __ldaten on
   the caller's. __key branches the same way and reads the d_ arrays, so they must hold the wanted
   values first. File numbers outside 1 to 6 go to the __dyn routines. Widths here have to agree
   with __gdinit and with the key positions in __indop1. */
static int __lwdat1(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__mov(zugriff,1,96,typ,0,0,d_1,datstr,4,8,20,3,3);
  return 1;
}
static int __lwdat2(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__mov(zugriff,2,124,typ,0,0,d_2,datstr,30,4,-7,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,
4,4,4,4,4,4,4,4,4,4,4,4);
/* The 31 fields are split over two calls. The first covers 30 fields of 4 bytes each, the packed
   -7 field included, so this one continues at field index 30 and byte 30 * 4 = 120 and ends at the
   record length 124. */
__mov(zugriff,2,124,typ,30,120,d_2,datstr,1,4);
  return 1;
}
static int __lwdat3(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__movdb(zugriff,3,61,typ,0,0,d_3,datstr,3,15,10,-1,1,-1,8,2,8,-1,11,-1,2,-1,2,
-1,2,-1,2,-1,2,-1,2,-1,2,-1,2,-1,2,-1,2,-1);
/* Continues after 15 fields: 10+1+8+8+11 plus ten times 2 gives byte 58. The last 2 bytes make 60,
   one less than the record length 61, because one byte precedes the fields. That is why __indop1
   places the third field at 1+1+10+1 = 13. */
__movdb(zugriff,3,61,typ,15,58,d_3,datstr,3,1,2,-1);
  return 1;
}
static int __lwdat4(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__movc(zugriff,4,53,typ,0,0,d_4,datstr,6,10,-1,-1,0,-2,0,-3,2,-4,2,-112,2);
  return 1;
}
static int __lwdat5(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__mov(zugriff,5,28,typ,0,0,d_5,datstr,2,8,20);
  return 1;
}
static int __lwdat6(typ,zugriff,datstr)
int typ;
int zugriff;
char *datstr;
{
__mov(zugriff,6,73,typ,0,0,d_6,datstr,5,6,30,20,9,8);
  return 1;
}
/* Returns 0 for files 1 to 6 whatever the move reported; only the __dyn route passes a result on. */
int __lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }
  switch(datnr)
  {
    case 1: __lwdat1(typ,zugriff,datstr); return 0; /* BEISPIEL */
    case 2: __lwdat2(typ,zugriff,datstr); return 0; /* LANG     */
    case 3: __lwdat3(typ,zugriff,datstr); return 0; /* DBF16    */
    case 4: __lwdat4(typ,zugriff,datstr); return 0; /* CISAM    */
    case 5: __lwdat5(typ,zugriff,datstr); return 0; /* ZOLMDLI9 */
    case 6: __lwdat6(typ,zugriff,datstr); return 0; /* KUNDEN   */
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
    case 0: _cat(keyfeld,d_1[1]->p,d_1[2]->p,CHNULL); __konv(keyfeld,1,1); 
return 0;
    /* The 0 given to __konv, where the other two keys pass 1, goes with the lower-case a that
       keytyp2[1] has for this key. */
    case 1: _cat(keyfeld,d_1[1]->p,d_1[3]->p,d_1[4]->p,CHNULL); __konv(keyfeld,
0,1); return 0;
    case 2: _cat(keyfeld,d_1[2]->p,d_1[1]->p,CHNULL); __konv(keyfeld,1,1); 
return 0;
    /* -1 reports an unknown key number; keyfeld is left untouched then. */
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
    /* The packed number has to be in keyfeld before the second _cat appends to it: the index
       expects field 2 at byte 5 and field 3 at byte 9. */
    case 1: _cat(keyfeld,__pack(d_2[2]->p,7),CHNULL);
    _cat(keyfeld,keyfeld,d_2[3]->p,CHNULL); __konv(keyfeld,1,2); return 0;
    default: return -1;
  }
}
}
static int __key3(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,"0",d_3[3]->p,CHNULL); __konv(keyfeld,1,3); return 0;
    case 1: _cat(keyfeld,__dbdate(d_3[4]->p),CHNULL); __konv(keyfeld,1,3); 
return 0;
    default: return -1;
  }
}
}
static int __key4(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_4[1]->p,d_4[2]->p,CHNULL); return 0;
    case 1: _cat(keyfeld,d_4[2]->p,d_4[3]->p,CHNULL); return 0;
    default: return -1;
  }
}
}
static int __key5(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_5[1]->p,CHNULL); return 0;
    default: return -1;
  }
}
}
static int __key6(keynr,keyfeld)
int keynr;
char *keyfeld;
{
{ switch(keynr)
  {
    case 0: _cat(keyfeld,d_6[1]->p,CHNULL); __konv(keyfeld,1,6); return 0;
    case 1: _cat(keyfeld,d_6[2]->p,CHNULL); __konv(keyfeld,0,6); return 0;
    default: return -1;
  }
}
}
int __key(datnr,keynr,keyfeld)
int datnr,keynr;
char *keyfeld;
{ switch(datnr)
  {
    case 1: return __key1(keynr,keyfeld); /* BEISPIEL */
    case 2: return __key2(keynr,keyfeld); /* LANG     */
    case 3: return __key3(keynr,keyfeld); /* DBF16    */
    case 4: return __key4(keynr,keyfeld); /* CISAM    */
    case 5: return __key5(keynr,keyfeld); /* ZOLMDLI9 */
    case 6: return __key6(keynr,keyfeld); /* KUNDEN   */
    default: return __dynkey(datnr,keynr,keyfeld);
  }
}
