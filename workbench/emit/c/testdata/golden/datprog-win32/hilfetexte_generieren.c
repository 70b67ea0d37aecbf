/* Answers every help request with pnull->p, whatever mask, field or flag is given. */
static char *__help(masknr,feldnr,flag)
int masknr,feldnr,flag;
{ return pnull->p; }
