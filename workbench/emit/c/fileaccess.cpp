/*
** The file-access functions of a generated C main program: moving a
** record into the field variables of its file and back (__lwdat + the
** file number, __lwdaten, __ldaten, __wdaten), building a key from the
** field variables (__key + the file number, __key), the dBASE field tables
** (__db), the field variables by file (__get_d_x), opening one and all
** files (__indop1, __indop), closing all (__indcl) and the record and key
** buffers (__initdaten).
**
** Everything is derived from the file descriptions: the field records in
** field-number order (their types and lengths), the key records "#K00" to
** "#K20" (nine field numbers each and a case flag) and "#SEK" (the number
** of secondary keys). Per file the open step builds the key part list, the
** key string the engine receives ("|" + key length per key, a DEL-led run
** entry per run of consecutive fields) and the flag string.
**
** A sub-program has none of these functions: it uses its main program's.
** A faulty file description stops the step with its message.
*/
#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/emit/c/cprog.h"
#include "workbench/emit/c/ctext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"

namespace gen {

namespace {

constexpr char kDel = static_cast<char>(127);

void z(const std::string& text, Zustand& g) { zeile_schreiben(text, g); }
std::string zahl(long n) { return std::to_string(n); }
Datei& datei(int n, Zustand& g) { return g.dateien[static_cast<size_t>(n - 1)]; }
int dateien(Zustand& g) { return static_cast<int>(g.dateien.size()); }

bool beginnt(const std::string& s, const char* vorn) { return s.rfind(vorn, 0) == 0; }

/* The workbench's own libraries (512-byte blocks, no key conversion). */
bool eigene_bibliothek(const std::string& name) {
  return beginnt(name, "ZOLMDLI") || beginnt(name, "ZOLMMLI") || beginnt(name, "ZOLMPRG");
}

std::string kommentar(const std::string& f) { return f.substr(61); }
int feldlaenge(const std::string& f) { return zahl_bei(f, 35, 3); }
int dezimalen(const std::string& f) { return zahl_bei(f, 38, 3); }
int bytelaenge(const std::string& f) { return f[34] == 'P' ? feldlaenge(f) / 2 + 1 : feldlaenge(f); }

/* ------------------------------------------------------------ record moves */

/* The values of one field in a move call. */
std::string bewegungswerte(const std::string& f, char art) {
  int v = feldlaenge(f);
  if (f[34] == 'P') v = -v;
  if (art == 'C' && f[34] == 'N') {
    const std::string k = kommentar(f);
    if (beginnt(k, "INTTYPE")) v = -1;
    if (beginnt(k, "LONGTYPE")) v = -2;
    if (beginnt(k, "FLOATTYPE")) v = -3;
    if (beginnt(k, "DOUBLETYPE")) v = -4;
    if (beginnt(k, "DECIMALTYPE")) v = -feldlaenge(f) - 100;
  }
  std::string r = "," + zahl(v);
  if (art == 'D' || art == 'C') r += "," + (f[34] == 'N' ? zahl(dezimalen(f)) : std::string("-1"));
  return r;
}

std::string bewegungskopf(int n, int platziert, int bytes, int rest, Zustand& g) {
  const Datei& d = datei(n, g);
  const int je_aufruf = d.art == 'D' || d.art == 'C' ? 15 : 30;
  const std::string c = zahl(std::min(rest, je_aufruf));
  const std::string mitte = "," + zahl(n) + "," + zahl(d.satzlaenge) + ",typ," + zahl(platziert) + "," +
                            zahl(bytes) + ",d_" + zahl(n) + ",datstr,";
  if (d.art == 'D') return "__movdb(zugriff" + mitte + zahl(n) + "," + c;
  if (d.art == 'C') return "__movc(zugriff" + mitte + c;
  return "__mov(zugriff" + mitte + c;
}

void satzfelder_generieren(int n, Zustand& g) {
  const Datei& d = datei(n, g);
  const int gesamt = feldzahl(n, g);
  int platziert = 0, bytes = 0, werte = 0;
  std::string zeile = bewegungskopf(n, 0, 0, gesamt, g);
  for (const std::string& f : dlib_felder(d.name, true, g)) {
    const std::string w = bewegungswerte(f, d.art);
    zeile += w;
    werte += d.art == 'D' || d.art == 'C' ? 2 : 1;
    ++platziert;
    bytes += bytelaenge(f);
    if (werte >= 30 && gesamt - platziert > 0) {
      z(zeile + ");", g);
      zeile = bewegungskopf(n, platziert, bytes, gesamt - platziert, g);
      werte = 0;
    }
  }
  z(zeile + ");", g);
}

/* ------------------------------------------------------------ keys */

struct Feldinfo {
  int start = 0, bytes = 0;
  char typ = ' ';
  char art = ' ';  /* the field type letter of the description */
  int laenge = 0, dezimalen = 0;
};

/* The per-field table of a file (index = field number); empty with a
** report when field 1 is missing. */
bool feldtabelle(int n, std::vector<Feldinfo>* t, Zustand& g) {
  const Datei& d = datei(n, g);
  t->assign(1, Feldinfo{});
  int start = d.art == 'D' ? 2 : 1;
  for (const std::string& f : dlib_felder(d.name, false, g)) {
    Feldinfo i;
    i.start = start;
    i.bytes = bytelaenge(f);
    i.art = f[34];
    i.laenge = feldlaenge(f);
    i.dezimalen = dezimalen(f);
    i.typ = f[34];
    if (d.art == 'C') {
      const std::string k = kommentar(f);
      i.typ = 'C';
      if (f[34] == 'N') {
        if (beginnt(k, "INTTYPE")) i.typ = 'I';
        if (beginnt(k, "LONGTYPE")) i.typ = 'L';
        if (beginnt(k, "FLOATTYPE")) i.typ = 'F';
        if (beginnt(k, "DOUBLETYPE")) i.typ = 'D';
      }
    }
    start += i.bytes;
    const size_t nr = static_cast<size_t>(std::max(zahl_bei(f, 28, 3), 0));
    if (nr >= t->size()) t->resize(nr + 1);
    (*t)[nr] = i;
  }
  return t->size() > 1 && (*t)[1].bytes > 0;
}

struct Schluessel {
  int teile[9] = {};
  char flag = ' ';
};

/* The key records of a file, from "#K00" up to the first missing one. */
std::vector<Schluessel> schluessel_lesen(const std::string& name, Zustand& g) {
  std::vector<Schluessel> r;
  for (int k = 0; k <= 20; ++k) {
    std::string s;
    if (!dlib_lesen(name, "#K" + ziffern(k, 2), &s, g)) break;
    Schluessel key;
    for (int j = 0; j < 9; ++j) key.teile[j] = zahl_bei(s, static_cast<size_t>(34 + 3 * j), 3);
    key.flag = s[61];
    r.push_back(key);
  }
  return r;
}

/* The body of __key n; -1 when a key part names a field without record. */
int schluessel_datei_generieren(int n, Zustand& g) {
  Datei& d = datei(n, g);
  d.schluesseltypen = std::string(21, ' ');
  z("{ switch(keynr)", g);
  g.einrueckung = 2;
  z("{", g);
  const std::vector<Schluessel> keys = schluessel_lesen(d.name, g);
  for (size_t k = 0; k < keys.size(); ++k) {
    g.einrueckung = 4;
    std::string zeile = "case " + zahl(static_cast<long>(k)) + ": _cat(keyfeld";
    for (int j = 0; j < 9; ++j) {
      const int f = keys[k].teile[j];
      if (f == 0) continue;
      std::string satz;
      if (!satz_suchen(kZolmdlib, 2, auffuellen(d.name, 8) + ziffern(f, 3) + "000", &satz, g).ok()) {
        g.einrueckung = 0;
        return dateibeschreibung_fehlt(d.name, g);
      }
      satz = auffuellen(satz, kDlibSatz);
      const char typ = satz[34];
      if (d.art == 'D' && dezimalen(satz) > 0) zeile += ",\"0\"";
      if (j == 0) {
        char c = typ != 'A' ? '1' : keys[k].flag == 'J' ? '3' : '2';
        if (eigene_bibliothek(d.name)) c = '4';
        d.schluesseltypen[k] = c;
      }
      const std::string var = "d_" + zahl(n) + "[" + zahl(f) + "]->p";
      if (typ == 'P') {
        zeile += ",__pack(" + var + "," + zahl(feldlaenge(satz)) + ")";
      } else if (typ == 'D' && d.art == 'D') {
        zeile += ",__dbdate(" + var + ")";
      } else {
        zeile += "," + var;
      }
      if (typ == 'P' && j < 8 && keys[k].teile[j + 1] != 0) {
        z(zeile + ",CHNULL);", g);
        zeile = "_cat(keyfeld,keyfeld";
      }
    }
    zeile += ",CHNULL);";
    if ((d.art == 'E' || d.art == 'D') && !eigene_bibliothek(d.name)) {
      zeile += std::string(" __konv(keyfeld,") + (keys[k].flag == 'J' ? "0," : "1,") + zahl(n) + ");";
    }
    z(zeile + " return 0;", g);
  }
  g.einrueckung = 4;
  z("default: return -1;", g);
  g.einrueckung = 0;
  z("  }", g);
  z("}", g);
  return 1;
}

/* The key part list, the key string and the flag string of a file. */
struct Schluesseltexte {
  std::string teile, kette, flags = std::string(21, 'X');
  int gesamt = 0; /* all keys joined with their separators */
};

Schluesseltexte schluesseltexte(int n, const std::vector<Feldinfo>& t, Zustand& g) {
  const Datei& d = datei(n, g);
  Schluesseltexte r;
  r.kette = zahl(d.satzlaenge);
  const std::vector<Schluessel> keys = schluessel_lesen(d.name, g);
  auto feld = [&t](int f) -> const Feldinfo& {
    static const Feldinfo leer;
    return f >= 0 && static_cast<size_t>(f) < t.size() ? t[static_cast<size_t>(f)] : leer;
  };
  for (size_t k = 0; k < keys.size(); ++k) {
    const Schluessel& key = keys[k];
    if (k < 21) r.flags[k] = key.flag;
    int laenge = 0;
    std::string teile, laeufe;
    for (int j = 0; j < 9; ++j) {
      const int f = key.teile[j];
      if (f == 0) continue;
      const Feldinfo& i = feld(f);
      laenge += i.bytes;
      if (!teile.empty()) teile += ",";
      teile += (i.typ == 'A' ? (key.flag == 'J' ? "a," : "A,") : std::string("N,")) + zahl(i.start) + "," +
               zahl(i.bytes);
    }
    for (int j = 0; j < 9;) {
      const int f = key.teile[j];
      if (f == 0) {
        ++j;
        continue;
      }
      int lauf = feld(f).bytes, e = j;
      while (e < 8 && key.teile[e + 1] == key.teile[e] + 1 && d.art != 'O' &&
             (d.art != 'C' || feld(key.teile[e + 1]).typ == feld(key.teile[e]).typ)) {
        ++e;
        lauf += feld(key.teile[e]).bytes;
      }
      laeufe += kDel;
      if (d.art == 'C') laeufe += feld(f).typ;
      laeufe += zahl(feld(f).start) + "}" + zahl(lauf);
      j = e + 1;
    }
    r.teile += teile + ";";
    r.kette += "|" + zahl(laenge) + laeufe;
    r.gesamt += laenge + 1;
  }
  return r;
}

/* ------------------------------------------------------------ dBASE tables */

void dbase_tabelle_generieren(int n, int* groesste, Zustand& g) {
  const Datei& d = datei(n, g);
  z("static int __db" + zahl(n) + "()", g);
  z("{ d_h=d_" + zahl(n) + ";", g);
  int i = 0;
  for (const std::string& f : dlib_felder(d.name, false, g)) {
    std::string name = ohne_endblanks(f.substr(8, 20));
    if (!name.empty() && name.back() == '$') name.pop_back();
    std::replace(name.begin(), name.end(), '.', '_');
    const std::string k = kommentar(f);
    const int laenge = feldlaenge(f);
    char buchstabe = 'N';
    if (f[34] == 'A') {
      buchstabe = 'C';
      if (beginnt(k, "MEMO") && laenge == 10) buchstabe = 'M';
      if (beginnt(k, "LOGIC") && laenge == 1) buchstabe = 'L';
    } else if (f[34] == 'D') {
      buchstabe = 'D';
    } else if (f[34] == 'P' && d.art == 'O') {
      /* an ODBC table's run time lays out the record from this table:
      ** a packed field takes length / 2 + 1 bytes there */
      buchstabe = 'P';
    }
    const std::string nr = zahl(i);
    z("strcpy(dbname[" + nr + "],\"" + c_literal(name) + "\");", g);
    z("dblaenge[" + nr + "]=" + zahl(laenge) + ";", g);
    if (f[34] == 'N' || buchstabe == 'P') z("dbnks[" + nr + "]=" + zahl(dezimalen(f)) + ";", g);
    z("dbtyp[" + nr + "]='" + c_zeichen(buchstabe) + "';", g);
    ++i;
  }
  z("dbanz=" + zahl(i - 1) + ";", g);
  z("return 1;", g);
  z("}", g);
  *groesste = std::max(*groesste, i);
}

int dbase_generieren(Zustand& g) {
  bool irgendeine = false;
  for (int n = 1; n <= dateien(g); ++n) irgendeine = irgendeine || braucht_dbase_tabelle(n, g);
  if (!irgendeine) {
    z("int __db(datnr)", g);
    z("int datnr;", g);
    z("{ return __dyndb(datnr); }", g);
    return 1;
  }
  int groesste = 0;
  for (int n = 1; n <= dateien(g); ++n) {
    if (!braucht_dbase_tabelle(n, g)) continue;
    std::vector<Feldinfo> t;
    if (!feldtabelle(n, &t, g)) return dateibeschreibung_fehlt(datei(n, g).name, g);
    dbase_tabelle_generieren(n, &groesste, g);
  }
  g.c.dbase_felder = groesste;
  z("int __db(datnr)", g);
  z("int datnr;", g);
  z("{ switch(datnr)", g);
  z("  {", g);
  for (int n = 1; n <= dateien(g); ++n) {
    if (braucht_dbase_tabelle(n, g)) z("    case " + zahl(n) + ": __db" + zahl(n) + "(); return 1;", g);
  }
  z("    default: return __dyndb(datnr);", g);
  z("  }", g);
  z("}", g);
  return 1;
}

/* ------------------------------------------------------------ opening and closing */

/* The five lines of file n in __indop1; -1 on a faulty description. */
int oeffnen_datei(int n, Zustand& g) {
  const Datei& d = datei(n, g);
  std::vector<Feldinfo> t;
  if (!feldtabelle(n, &t, g)) return dateibeschreibung_fehlt(d.name, g);
  std::string sek;
  if (!dlib_lesen(d.name, "#SEK", &sek, g)) return dateibeschreibung_fehlt(d.name, g);
  const int sekundaer = (sek[41] >= '0' && sek[41] <= '9' ? (sek[41] - '0') * 10 : 0) + (sek[34] - '0');
  if (sek[34] < '0' || sek[34] > '9' || sekundaer > 20) return dateibeschreibung_fehlt(d.name, g);
  if (schluesselzahl_pruefen(d.name, sekundaer, schluessel_lesen(d.name, g).size(), g) < 0) return -1;
  const Schluesseltexte s = schluesseltexte(n, t, g);
  std::string kopf = "    case " + zahl(n) + ": ";
  if (g.z.windows) kopf += "datensatz_laenge[" + zahl(n) + "]=" + zahl(d.satzlaenge) + ";";
  z(kopf, g);
  z("            keytyp[" + zahl(n) + "]=\"" + c_literal(ohne_endblanks(d.schluesseltypen)) + "\";", g);
  z("            keytyp2[" + zahl(n) + "]=\"" + c_literal(s.teile) + "\";", g);
  const std::string typcode = d.art == 'D' ? ",1," : d.art == 'C' ? ",2," : ",0,";
  z("            " + (braucht_dbase_tabelle(n, g) ? "__db(" + zahl(n) + "); " : std::string()) + "(*__xiopen[" +
    zahl(n) + "])(1," + zahl(n) + typcode + zahl(sekundaer + 1) +
    (eigene_bibliothek(d.name) ? ",512,\"" : ",1024,\"") + c_literal(s.kette) + "\",\"" + c_literal(s.flags) +
    "\"," + (d.zugriff == 'R' ? "0);" : "1);"), g);
  z("            return 1;", g);
  g.c.satzlaenge_max = std::max(g.c.satzlaenge_max, d.satzlaenge);
  g.c.schluessel_max = std::max(g.c.schluessel_max, s.gesamt);
  return 1;
}

void alle_oeffnen(Zustand& g) {
  const int n = dateien(g);
  z("int __indop(op_flag)", g);
  z("int op_flag;", g);
  if (n == 0) {
    z("{ ok1=0; return 1; }", g);
    return;
  }
  z("{ int i,anzeigen=0;", g);
  z("  char hm[280];", g);
  z("  ok1=0; ok2=0;", g);
  z(std::string("  strcpy(hm,\"") + OEM("Dateien werden geöffnet") + "\");", g);
  z("  if (op_flag!=999 && opencl_fl==1) anzeigen=1;", g);
  bool ein_pfad = true;
  for (int i = 2; i <= n; ++i) ein_pfad = ein_pfad && datei(i, g).physisch == datei(1, g).physisch;
  auto pfad = [&g](int i) { return c_literal(ohne_endblanks(datei(i, g).physisch)); };
  if (ein_pfad) {
    z("  for (i=1;i<=" + zahl(n) + ";i++)", g);
    z("      { if (anzeigen) { strcat(hm,\".\"); __gmess(hm); }", g);
    z("        __ipath(0,i,\"" + pfad(1) + "\",hilf_frei); __indop1(i);", g);
    z("        if (ok1!=0) return 1;", g);
    z("      }", g);
  } else {
    /* i is the loop's, which this form has not */
    z("  (void)i;", g);
    for (int i = 1; i <= n; ++i) {
      z("  if (anzeigen) { strcat(hm,\".\"); __gmess(hm); }", g);
      z("  __ipath(0," + zahl(i) + ",\"" + pfad(i) + "\",hilf_frei);", g);
      z("  __indop1(" + zahl(i) + ");", g);
      z("  if (ok1!=0) return 1;", g);
    }
  }
  z("  __gmess(\"\");", g);
  z("  return 1;", g);
  z("}", g);
}

void alle_schliessen(Zustand& g) {
  z(g.z.windows ? "int DLLOAD __indcl(cl_flag)" : "int __indcl(cl_flag)", g);
  z("int cl_flag;", g);
  z("{ int i;", g);
  z("  if (cl_flag!=999) if (__endmac(" + zahl(dateien(g)) + ") == -1) return 1;", g);
  z("  for (i=1;i<=datei_max;i++)", g);
  z("      if (datopen[i]==1) {(*__xiclose[i])(i); datopen[i]=0; }", g);
  z("  if (cl_flag!=1 && cl_flag!=5) return 1;", g);
  if (g.folgeprogramm[0] != ' ') {
    z("  __chain(\"" + c_literal(ohne_endblanks(g.g2) + ohne_endblanks(g.folgeprogramm)) + "\",0);", g);
    /* the value of a close that the follow-up program did not replace */
    z("  return 0;", g);
  } else {
    z("  __ende();", g);
    z("  if (cl_flag!=5) exit(0);", g);
    z("  return 0;", g);
  }
  z("}", g);
}

void puffer_anlegen(Zustand& g) {
  /* the key buffers hold every key of a record joined by "|" (WRITE,
  ** DELETE, REWRITE), so they are sized from the longest such text */
  const int schluessel = std::max(2069, g.c.schluessel_max + 21);
  g.c.schluessel_max = schluessel - 21;
  const std::string satz = zahl(g.c.satzlaenge_max + 1), key = zahl(schluessel);
  z("static int __initdaten()", g);
  z("{ int i;", g);
  z("  daten = malloc(" + satz + ");", g);
  z("  daten2 = malloc(" + satz + ");", g);
  z("  zo_suchkey = malloc(" + key + ");", g);
  z("  zo_retkey = malloc(" + key + ");", g);
  z("  zo_hilfkey = malloc(" + key + ");", g);
  z("  for (i=0;i<zo_dblen;i++)", g);
  z("      if ((dbname[i]=malloc(21)) == CHNULL) __nospace();", g);
  z("  return 1;", g);
  z("}", g);
}

}  // namespace

bool braucht_dbase_tabelle(int n, Zustand& g) {
  const char art = datei(n, g).art;
  return art == 'D' || art == 'O' || g.p.zo_change_filetype != 0;
}

int dateizugriffe_generieren(Zustand& g) {
  if (g.unterprogramm) return 1;
  if (option(20, g) == 'J' && g.modus == kGenerieren) gen_protokoll("Generieren Dateizugriffe", g);
  const int n = dateien(g);
  for (int i = 1; i <= n; ++i) {
    z("static int __lwdat" + zahl(i) + "(typ,zugriff,datstr)", g);
    z("int typ;", g);
    z("int zugriff;", g);
    z("char *datstr;", g);
    z("{", g);
    satzfelder_generieren(i, g);
    z("  return 1;", g);
    z("}", g);
  }
  z("int __lwdaten(typ,zugriff,datnr,datstr)", g);
  z("int typ;", g);
  z("int zugriff;", g);
  z("int datnr;", g);
  z("char *datstr;", g);
  if (n == 0) {
    z("{ return 1; }", g);
  } else {
    z("{ if (typ==1 && autodisplay_fl==1) { disp=1; disp1=1; }", g);
    z("  switch(datnr)", g);
    z("  {", g);
    for (int i = 1; i <= n; ++i) {
      z("    case " + zahl(i) + ": __lwdat" + zahl(i) + "(typ,zugriff,datstr); return 0; /* " + datei(i, g).name +
        " */", g);
    }
    z("    default: return __dynlwdaten(typ,zugriff,datnr,datstr);", g);
    z("  }", g);
    z("}", g);
  }
  z("int __ldaten(zugriff,datnr,datstr)", g);
  z("int zugriff;", g);
  z("int datnr;", g);
  z("char *datstr;", g);
  z("{ return __lwdaten(1,zugriff,datnr,datstr);", g);
  z("}", g);
  return 1;
}

int wdaten_generieren(Zustand& g) {
  if (g.unterprogramm) return 1;
  z("int __wdaten(zugriff,datnr)", g);
  z("int zugriff;", g);
  z("int datnr;", g);
  z(dateien(g) == 0 ? "{ return 1;" : "{ return __lwdaten(2,zugriff,datnr,daten);", g);
  z("}", g);
  return 1;
}

int schluessel_generieren(Zustand& g) {
  if (g.unterprogramm) return 1;
  /* The record statements of a program without files are the run time's
  ** own here: no stand-ins of them are written, which would collide. */
  const int n = dateien(g);
  for (int i = 1; i <= n; ++i) {
    z("static int __key" + zahl(i) + "(keynr,keyfeld)", g);
    z("int keynr;", g);
    z("char *keyfeld;", g);
    z("{", g);
    if (schluessel_datei_generieren(i, g) < 0) return -1;
    z("}", g);
  }
  z("int __key(datnr,keynr,keyfeld)", g);
  z("int datnr,keynr;", g);
  z("char *keyfeld;", g);
  if (n == 0) {
    z("{ return 1; }", g);
    return 1;
  }
  z("{ switch(datnr)", g);
  z("  {", g);
  for (int i = 1; i <= n; ++i) {
    z("    case " + zahl(i) + ": return __key" + zahl(i) + "(keynr,keyfeld); /* " + datei(i, g).name + " */", g);
  }
  z("    default: return __dynkey(datnr,keynr,keyfeld);", g);
  z("  }", g);
  z("}", g);
  return 1;
}

int c_dateifunktionen(Zustand& g) {
  if (dateizugriffe_generieren(g) < 0 || wdaten_generieren(g) < 0) return -1;
  return schluessel_generieren(g);
}

int open_close_generieren(Zustand& g) {
  if (g.unterprogramm) return 1;
  if (dbase_generieren(g) < 0) return -1;
  const int n = dateien(g);
  z("STRING *__get_d_x(datnr)", g);
  z("int datnr;", g);
  z("{ switch(datnr)", g);
  z("  {", g);
  for (int i = 1; i <= n; ++i) z("     case " + zahl(i) + ": return d_" + zahl(i) + ";", g);
  z("     default: return (STRING *) 0;", g);
  z("  }", g);
  z("}", g);
  z("int __indop1(datnr)", g);
  z("int datnr;", g);
  z("{ switch(datnr)", g);
  z("  {", g);
  for (int i = 1; i <= n; ++i) {
    if (oeffnen_datei(i, g) < 0) return -1;
  }
  z("    default: return __dynopen(datnr);", g);
  z("  }", g);
  z("}", g);
  alle_oeffnen(g);
  alle_schliessen(g);
  puffer_anlegen(g);
  return 1;
}

}  // namespace gen
