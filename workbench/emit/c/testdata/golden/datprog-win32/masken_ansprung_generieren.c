/* Returns 1 for any mask or form request and draws nothing. */
static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ return 1; }
static int __dform()
{ return 1; }
