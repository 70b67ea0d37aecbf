/* Runs the macro with the given number; the result is 1 in every case, so effects show only in
   shared variables. */
static int __macros(nr)
int nr;
{
  /* Clears an old jump request, so a positive sprung afterwards was set by this macro. */
  if (sprung>0) sprung=0;
  switch(nr)
  {
    case 1: __mac1(); goto ende;
    case 2: __mac2(); goto ende;
    case 3: __mac3(); goto ende;
    default: return 1;
  }
ende: return 1;
}
