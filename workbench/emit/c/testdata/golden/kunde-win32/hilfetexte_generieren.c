/* Picks a help text by mask and field; where there is none, flag 1 yields nohelp and other flags
   pnull's string. */
static char *__hlp1(feldnr,flag)
int feldnr,flag;
{ char *ht;
  ht = pnull->p;
  switch(frf[feldnr])
  {
    case 1: ht=t_24; break;
    default: if (flag==1) ht=nohelp; break;
  }
  return ht;
}
static char *__help(masknr,feldnr,flag)
int masknr,feldnr,flag;
{ switch(masknr)
  {
    case 1: return __hlp1(feldnr,flag);
    default: if (flag==1) return nohelp;
             return pnull->p;
  }
}
