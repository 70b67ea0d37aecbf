/* Enters the standard access routines for files 1 and 2 in the tables indexed by file number and
   has __gdinit set up their fields. The loop presets openmode to 0, so the assignments of 1 must
   follow it, and the names must be in iopenname before the last loop copies them to ifilename. */
static int __ginit2()
{ int i;
xzolmtre=zolmtree;
for (i=1;i<=2;i++) {
__xiopen[i]=__iopen;
__xiclose[i]=__iclose;
__xunlok[i]=__unlok;
__xlok[i]=__lok;
__xdelete[i]=__delete;
__xnext[i]=__next;
__xprev[i]=__prev;
__xread[i]=__eread;
__xsearch[i]=__search;
__xreplac[i]=__replac;
__xstart[i]=__strt;
__xwrite[i]=__ewrite;
__xreorg[i]=__reorg;
__xusers[i]=__users;
__xrecno[i]=__recno;
__gdinit(i);
openmode[i]=0;
}
strcpy(iopenname[1],"KUNDEN");
datei_typ[1]='E';
openmode[1]=1;
strcpy(iopenname[2],"ARTIKEL");
datei_typ[2]='D';
openmode[2]=1;
for (i=1;i<=2;i++)
  _move(ifilename[i]->p,0,strlen(iopenname[i]),iopenname[i],0);
return 1;
}
