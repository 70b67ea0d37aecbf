/* Describes, opens and closes the data files by number; numbers without a case here go to __dyndb
   and __dynopen. __indop opens files 1 and 2 through __indop1, which sets record length and keys
   before it calls the opener in __xiopen. __indcl closes through __xiclose the files that datopen
   marks as open. */
static int __db2()
{ d_h=d_2;
strcpy(dbname[0],"ARTNR");
dblaenge[0]=6;
dbnks[0]=0;
dbtyp[0]='N';
strcpy(dbname[1],"BEZ");
dblaenge[1]=20;
dbtyp[1]='C';
strcpy(dbname[2],"PREIS");
dblaenge[2]=8;
dbnks[2]=2;
dbtyp[2]='N';
/* Holds the last field index, not the count: three fields are described, 0 to 2. */
dbanz=2;
return 1;
}
int __db(datnr)
int datnr;
{ switch(datnr)
  {
    case 2: __db2(); return 1;
    default: return __dyndb(datnr);
  }
}
STRING *__get_d_x(datnr)
int datnr;
{ switch(datnr)
  {
     case 1: return d_1;
     case 2: return d_2;
     default: return (STRING *) 0;
  }
}
int __indop1(datnr)
int datnr;
{ switch(datnr)
  {
    case 1: datensatz_laenge[1]=73;
            keytyp[1]="13";
            keytyp2[1]="N,1,6;a,7,30;";
            (*__xiopen[1])(1,1,0,2,1024,"73|6\1771}6|30\1777}30",
" JXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    /* 35 is one byte more than the field widths set in __db2, 6+20+8=34. */
    case 2: datensatz_laenge[2]=35;
            keytyp[2]="1";
            keytyp2[2]="N,2,6;";
            __db(2); (*__xiopen[2])(1,2,1,1,1024,"35|6\1772}6",
" XXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    default: return __dynopen(datnr);
  }
}
int __indop(op_flag)
int op_flag;
{ int i,anzeigen=0;
  char hm[280];
  ok1=0; ok2=0;
  strcpy(hm,"Dateien werden ge\224ffnet");
  if (op_flag!=999 && opencl_fl==1) anzeigen=1;
  for (i=1;i<=2;i++)
      { if (anzeigen) { strcat(hm,"."); __gmess(hm); }
        __ipath(0,i,"",hilf_frei); __indop1(i);
        /* Stops at the first file that leaves an error in ok1; the return value is 1 either way,
           so only ok1 tells them apart. */
        if (ok1!=0) return 1;
      }
  __gmess("");
  return 1;
}
int DLLOAD __indcl(cl_flag)
int cl_flag;
{ int i;
  if (cl_flag!=999) if (__endmac(2) == -1) return 1;
  for (i=1;i<=datei_max;i++)
      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }
  /* Only 1 and 5 go on to __ende: 1 then exits the process, 5 returns 0 to the caller. */
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __ende();
  if (cl_flag!=5) exit(0);
  return 0;
}
static int __initdaten()
{ int i;
  daten = malloc(74);
  daten2 = malloc(74);
  zo_suchkey = malloc(2069);
  zo_retkey = malloc(2069);
  zo_hilfkey = malloc(2069);
  /* 20 characters and the terminator for each name; the buffers must exist before __db2 copies
     into them. */
  for (i=0;i<zo_dblen;i++)
      if ((dbname[i]=malloc(21)) == CHNULL) __nospace();
  return 1;
}
