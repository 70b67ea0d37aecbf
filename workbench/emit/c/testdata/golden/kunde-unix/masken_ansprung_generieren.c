/* Builds the requested mask and rebuilds it when mnr has changed. __msk1 or __msk2 must run first,
   since __feldrf uses the mnr, feldmax and frf they set; an unknown number returns -1 before
   anything is touched. */
static int __masken(nr,f)
int nr;
struct fles_felder *f;
{ int __macros();
  int macnr;
  switch(nr)
  {
    case 1: macnr=__msk1(); break;
    case 2: macnr=__msk2(); break;
    default: return -1;
  }
  if (nr!=9999)
     { __feldrf(maskflag[mnr],feldmax,mrf[mnr],frf,frf2);
       if (windowopen_fl==1) __mtext(masktxt1,masktext,1,textmax);
     }
  if (rolly == -1) rolly=rollanf;
  __fles_felder_setzen(f);
  __hanzg(0);
  __macros(macnr);
  /* During the build akt_mnr equals mnr, so a __dform call does nothing; the 0 makes the next
     __dform build again for any mnr but 0. */
  akt_mnr=0;
  return 0;
}
static int __dform()
{ if (mnr!=akt_mnr)
 {
  if (mwindow==1)
   { __wclose(1); wx=wsichx[wtiefe+1]; wy=wsichy[wtiefe+1]; }
  __masken(mnr,win_f[wtiefe]);
  if (stv!=0) __stvmod(modus);
 }
 return 1;
}
