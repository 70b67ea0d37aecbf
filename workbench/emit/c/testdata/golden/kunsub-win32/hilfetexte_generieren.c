/* No field has a help text here: flag 1 yields nohelp, other flags pnull's string. */
static char *__help(masknr,feldnr,flag)
int masknr,feldnr,flag;
{ if (flag==1) return nohelp;
  return pnull->p;
}
