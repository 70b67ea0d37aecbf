/*
** The file part of a generated main program that has no files, as the
** code generator writes it: the record and key buffers of its header, the
** record moves, the key builder and the dBASE table builder. The test
** programs without files of their own link it.
*/
#include "zolm.h"

char *daten;
char *daten2;
char *zo_suchkey;
char *zo_retkey;
char *zo_hilfkey;
int zo_suchkeylen=21;
int zo_datenlen=1;

__lwdaten(typ,zugriff,datnr,datstr)
int typ;
int zugriff;
int datnr;
char *datstr;
{ return 1; }

__ldaten(zugriff,datnr,datstr)
int zugriff;
int datnr;
char *datstr;
{ return __lwdaten(1,zugriff,datnr,datstr);
}

__wdaten(zugriff,datnr)
int zugriff;
int datnr;
{ return 1;
}

__key(datnr,keynr,keyfeld)
int datnr;
int keynr;
char *keyfeld;
{ return 1; }

__db(datnr)
int datnr;
{ return __dyndb(datnr); }
