/* Builds mask nr, sets up its fields, texts and buttons, then runs the macro whose number the mask
   function returned. __dform comes here to rebuild a mask when mnr differs from akt_mnr. An
   unknown nr returns -1 before fields or buttons are touched. */
static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  int macnr;
  __curs(1,1,0);
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    default: return -1;
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  tabcon=0;
  __create_buttons(1,feldvar,feldatt,buttatt,feldmax,frf,__macros,funkma);
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  /* No mask has number 0 here, so with mnr at 1 the next __dform finds a difference and rebuilds. */
  akt_mnr=0;
  return 0;
}
static int __dform()
{ if (mnr!=akt_mnr)
 {
  tabcon=tab_control[wtiefe];
  __cls();
  /* While this is 1, __msk1 does not call __window. */
  dispform=1;
  __masken(mnr,win_f[wtiefe]);
  dispform=0;
  if (stv!=0) __stvmod(modus);
 }
 return 1;
}
