/* Opens and closes the six data files and allocates the buffers they need. __initdaten has to run
   first, because __db3 copies names into the dbname buffers allocated there. __indop then goes
   through files 1 to 6, setting the path and calling __indop1, which stores the key descriptions
   and opens the file through the __xiopen table. A failed open shows in ok1, not in the return
   value. __indcl closes the files that datopen marks with 1. */
static int __db3()
{ d_h=d_3;
strcpy(dbname[0],"NAME");
dblaenge[0]=10;
dbtyp[0]='M';
strcpy(dbname[1],"A_B");
dblaenge[1]=1;
dbtyp[1]='L';
strcpy(dbname[2],"BETRAG");
dblaenge[2]=8;
dbnks[2]=2;
dbtyp[2]='N';
strcpy(dbname[3],"DATUM");
dblaenge[3]=8;
dbtyp[3]='D';
strcpy(dbname[4],"KURZ");
dblaenge[4]=11;
dbtyp[4]='C';
strcpy(dbname[5],"D06");
dblaenge[5]=2;
dbtyp[5]='C';
strcpy(dbname[6],"D07");
dblaenge[6]=2;
dbtyp[6]='C';
strcpy(dbname[7],"D08");
dblaenge[7]=2;
dbtyp[7]='C';
strcpy(dbname[8],"D09");
dblaenge[8]=2;
dbtyp[8]='C';
strcpy(dbname[9],"D10");
dblaenge[9]=2;
dbtyp[9]='C';
strcpy(dbname[10],"D11");
dblaenge[10]=2;
dbtyp[10]='C';
strcpy(dbname[11],"D12");
dblaenge[11]=2;
dbtyp[11]='C';
strcpy(dbname[12],"D13");
dblaenge[12]=2;
dbtyp[12]='C';
strcpy(dbname[13],"D14");
dblaenge[13]=2;
dbtyp[13]='C';
strcpy(dbname[14],"D15");
dblaenge[14]=2;
dbtyp[14]='C';
strcpy(dbname[15],"D16");
dblaenge[15]=2;
dbtyp[15]='C';
/* This is the highest index, not the count: the 16 fields use entries 0 to 15, and entry i
   describes d_3[i+1]. */
dbanz=15;
return 1;
}
int __db(datnr)
int datnr;
{ switch(datnr)
  {
    case 3: __db3(); return 1;
    default: return __dyndb(datnr);
  }
}
/* Unknown file numbers give a null pointer, so test the result before indexing it. */
STRING *__get_d_x(datnr)
int datnr;
{ switch(datnr)
  {
     case 1: return d_1;
     case 2: return d_2;
     case 3: return d_3;
     case 4: return d_4;
     case 5: return d_5;
     case 6: return d_6;
     default: return (STRING *) 0;
  }
}
int __indop1(datnr)
int datnr;
{ switch(datnr)
  {
    case 1: 
            keytyp[1]="232";
            /* A semicolon ends each key, which is a list of type, start and length. The open
               string below joins neighbouring parts: 1,8 and 9,20 become 1}28, while 29,3 and 32,3
               become 29}6, so the key lengths are 28, 14 and 28. An octal escape ends after three
               digits, so \1771 is \177 followed by the digit 1. Parts and order must match the
               cases in __key1. */
            keytyp2[1]="A,1,8,A,9,20;a,1,8,N,29,3,N,32,3;A,9,20,A,1,8;";
            (*__xiopen[1])(1,1,0,3,1024,
"96|28\1771}28|14\1771}8\17729}6|28\1779}20\1771}8"," J XXXXXXXXXXXXXXXXXX",1);
            return 1;
    case 2: 
            keytyp[2]="21";
            keytyp2[2]="A,1,4;N,5,4,A,9,4;";
            (*__xiopen[2])(1,2,0,2,1024,"124|4\1771}4|8\1775}8",
"  XXXXXXXXXXXXXXXXXXX",1);
            return 1;
    case 3: 
            keytyp[3]="11";
            keytyp2[3]="N,13,8;N,21,8;";
            /* __db(3) must fill the shared dbname, dblaenge and dbtyp tables before the open call;
               the other five files do without them. */
            __db(3); (*__xiopen[3])(1,3,1,2,1024,"61|8\17713}8|8\17721}8",
"  XXXXXXXXXXXXXXXXXXX",1);
            return 1;
    case 4: 
            keytyp[4]="21";
            keytyp2[4]="N,1,10,N,11,4;N,11,4,N,15,9;";
            (*__xiopen[4])(1,4,2,2,1024,
"53|14\177C1}10\177I11}4|13\177I11}4\177L15}9","  XXXXXXXXXXXXXXXXXXX",0);
            return 1;
    case 5: 
            keytyp[5]="4";
            keytyp2[5]="A,1,8;";
            (*__xiopen[5])(1,5,0,1,512,"28|8\1771}8"," XXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    case 6: 
            keytyp[6]="13";
            keytyp2[6]="N,1,6;a,7,30;";
            (*__xiopen[6])(1,6,0,2,1024,"73|6\1771}6|30\1777}30",
" JXXXXXXXXXXXXXXXXXXX",1);
            return 1;
    default: return __dynopen(datnr);
  }
}
int __indop(op_flag)
int op_flag;
{ int i,anzeigen=0;
  char hm[280];
  ok1=0; ok2=0;
  /* \224 is the o-umlaut of the DOS code page, and the f behind it ends the escape. The text has
     23 characters and grows by at most six dots, well within hm. */
  strcpy(hm,"Dateien werden ge\224ffnet");
  if (op_flag!=999 && opencl_fl==1) anzeigen=1;
  (void)i;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,1,"",hilf_frei);
  __indop1(1);
  /* Stops at the first failure and leaves files opened earlier as they are. The result is 1 either
     way, so the caller has to look at ok1. */
  if (ok1!=0) return 1;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,2,"",hilf_frei);
  __indop1(2);
  if (ok1!=0) return 1;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,3,"",hilf_frei);
  __indop1(3);
  if (ok1!=0) return 1;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,4,"daten\\c",hilf_frei);
  __indop1(4);
  if (ok1!=0) return 1;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,5,"",hilf_frei);
  __indop1(5);
  if (ok1!=0) return 1;
  if (anzeigen) { strcat(hm,"."); __gmess(hm); }
  __ipath(0,6,"",hilf_frei);
  __indop1(6);
  if (ok1!=0) return 1;
  __gmess("");
  return 1;
}
int __indcl(cl_flag)
int cl_flag;
{ int i;
  /* A -1 from __endmac(6) cancels the close and the files stay open; flag 999 skips this check. */
  if (cl_flag!=999) if (__endmac(6) == -1) return 1;
  for (i=1;i<=datei_max;i++)
      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }
  /* Flags 1 and 5 go on to __chain, all others end after closing. */
  if (cl_flag!=1 && cl_flag!=5) return 1;
  __chain("prog\\FOLGE",0);
  return 0;
}
static int __initdaten()
{ int i;
  /* One byte more than the longest record, the 124 bytes of file 2. */
  daten = malloc(125);
  daten2 = malloc(125);
  zo_suchkey = malloc(2069);
  zo_retkey = malloc(2069);
  zo_hilfkey = malloc(2069);
  /* 21 bytes hold a name of 20 characters and its terminator, which limits what __db3 may copy. */
  for (i=0;i<zo_dblen;i++)
      if ((dbname[i]=malloc(21)) == CHNULL) __nospace();
  return 1;
}
