/* Accepts any macro number and returns 1 without running anything. */
static int __macros(nr)
int nr;
{ return 1; }
