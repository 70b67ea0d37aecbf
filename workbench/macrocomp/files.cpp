/*
** File statements: the 28 statements on the program's indexed data files,
** translated by dateianweisung_uebersetzen into one or a few lines.
**
** A statement names the file (by name: its logical number; by a string
** expression: a lookup at run time; left out: all files, "999"), for READS
** and STARTS a key number, and for the assignment-like statements a value.
** The record itself is always the file's field variables:
**
**   READ-NEXT KUNDEN     __dnex(1,1,0);              ON ERROR ... END
**   READS(2) KUNDEN      __drd(1,1,2);               ON ERROR ... END
**   READ A$              __drd(1,__indfil(h_1),0);   ON ERROR ... END
**   UNLOCK ALL           { int i; for (i=1;i<=datei_max;i++) (*__xunlok[i])(i); }
**   PATH(KUNDEN) = D$    __ipath(1,1,h_1->p,hfrei);
**
** In Java every record operation, REORG and the single-file IOPEN and
** ICLOSE run in a block synchronised on zolmmain.ok_sync; the record
** methods of the file object record their result, the others call
** okMap_put before the block closes. The ON ERROR block that follows the
** reading and writing statements tests that result.
**
** Changing statements (DELETE, WRITE, REORG) of a sub-program on a file
** that its main program opens read-only stop the generation: the file
** would be changed behind the main program's back. REORG rewrites the
** whole file, so it is tested like WRITE and DELETE.
**
** Two statements would do nothing in a C program without saying so:
** DATA_SERVER (the C run time has no data server of its own) and SERVER on
** targets whose run time has no database-server client; the progress
** window warns of them. It also warns of a password written as a literal
** (ODBC_PASSWORD), which would stand readable in the generated source.
*/
#include <string>

#include "platform/oemtext.h"

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

enum Code {
  kDELETE = 12, kIOPEN = 15, kREAD = 57, kREADS = 58, kSTART = 65, kSTARTS = 66, kWRITE = 73, kREORG = 77,
  kUNLOCK = 79, kNOUNLOCK = 80, kINITIALIZE = 87, kRECORD = 99, kPATH = 102, kICLOSE = 105, kNEWNAME = 109,
  kOPENMODE = 110, kREADLOCK = 123, kHOLDLOCK = 124, kNOREADLOCK = 125, kNOHOLDLOCK = 126, kDONTOPEN = 150,
  kODBC_USERID = 167, kODBC_PASSWORD = 168, kODBC_DATABASE = 169, kODBC_TABLE = 170, kFILEACCESS = 232,
  kSERVER = 260, kDATA_SERVER = 323
};

const std::string kSync = "synchronized(zolmmain.ok_sync) { ";

/* What the statement names. */
struct Datei {
  int code = 0;
  std::string n;          /* file operand text */
  std::string o;          /* Java file object */
  std::string k = "0";    /* key text */
  int nummer = 0;         /* logical number of a named file, 0 otherwise */
  bool ausdruck = false;  /* named by a string expression */
  bool alle = false;      /* the all-files form */
  char richtung = 0;      /* READ/READS: 'N' next, 'P' previous */
  int zeile = 0;          /* the statement's line, for warnings */
};

bool ist(int code, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (c == code) return true;
  }
  return false;
}

/* The statements on records: their file is looked up as an object in Java. */
bool satzanweisung(int code) { return ist(code, {kDELETE, kREAD, kREADS, kSTART, kSTARTS, kWRITE}); }

/* Statements with an optional "(" file ")" before "=". */
bool zuweisungsform(int code) {
  return ist(code, {kPATH, kOPENMODE, kODBC_USERID, kODBC_PASSWORD, kODBC_DATABASE, kODBC_TABLE, kFILEACCESS,
                    kSERVER, kDATA_SERVER});
}

/* Statements with the form ALL. */
bool sperranweisung(int code) {
  return ist(code, {kUNLOCK, kNOUNLOCK, kREADLOCK, kHOLDLOCK, kNOREADLOCK, kNOHOLDLOCK});
}

bool ist_odbc(int code) { return code >= kODBC_USERID && code <= kODBC_TABLE; }

/* A warning in the progress window; the expression read may have moved
** the reader on, so the statement's own line is named. */
void warnen(const Datei& d, const std::string& text) {
  gen::gen_protokoll("Warnung: " + text + " (Macro " + gen::ohne_endblanks(macro_name) + ", Zeile " +
                     std::to_string(d.zeile) + ")");
}

/* READS(k) and STARTS(k): one or two digits, the first not 0. */
int schluessel_lesen(Datei* d) {
  if (klammer_auf_erwarten() < 0) return -1;
  naechstes_zeichen();
  fehlerspalte = spalte;
  if (!ist_ziffer(zeichen)) return fehler_melden(193);
  d->k = std::string(1, zeichen);
  ++spalte;
  if (naechstes_zeichen() == 1 && ist_ziffer(zeichen)) {
    d->k += zeichen;
    ++spalte;
  }
  if (d->k[0] == '0') return fehler_melden(185);
  return klammer_zu_erwarten() < 0 ? -1 : 1;
}

/* The file operand: a name of at most 8 letters and digits, or else a
** string expression whose file is looked up at run time. */
int datei_lesen(Datei* d) {
  naechstes_zeichen();
  fehlerspalte = spalte;
  if (!ist_buchstabe(zeichen)) return fehler_melden(148);
  const int anfang = spalte;
  int ende = spalte;
  while (ist_buchstabe(zeichen_bei(ende)) || ist_ziffer(zeichen_bei(ende))) ++ende;
  const char danach = zeichen_bei(ende);
  const bool java = java_ziel();
  if (ende - anfang > 8 || danach == '$' || danach == '_') {
    spalte = anfang;
    ebene = 0;
    ebenen_typ[0] = 1;
    ebenen_text[0] = java ? (satzanweisung(d->code) ? "zolmmain.__indexfilenam(" : "zolmmain.__indexfilenr(")
                          : "__indfil(";
    if (teilausdruck_uebersetzen(1, 0) < 0) return -1;
    ausgabe_anhaengen(")");
    d->n = ebenen_text[0];
    d->o = java && satzanweisung(d->code) ? "if (" + d->n + " != null) " + d->n : "";
    d->ausdruck = true;
    return 1;
  }
  g.dateiname = gen::auffuellen(quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(ende - anfang)), 8);
  spalte = ende;
  d->nummer = gen::datei_nummer();
  if (d->nummer < 0) return fehler_melden(102);
  d->n = std::to_string(d->nummer);
  d->o = g.java_dateiobjekt;
  return 1;
}

/* The key record of a named file for READS and STARTS. */
int schluessel_pruefen(const Datei& d) {
  if (d.nummer == 0 || !ist(d.code, {kREADS, kSTARTS})) return 1;
  const std::string nr = d.k.size() == 1 ? "0" + d.k : d.k;
  std::string satz;
  const std::string key = gen::auffuellen(g.dateien[static_cast<size_t>(d.nummer - 1)].name + "#K" + nr, 28);
  if (gen::satz_suchen(gen::kZolmdlib, 1, key, &satz) != 0) return fehler_melden(144);
  return 1;
}

/* Raises the usage marks; -1 when a sub-program would change a file
** that its main program opens read-only. */
int benutzung_merken(const Datei& d) {
  const bool schreibt = ist(d.code, {kDELETE, kWRITE, kREORG});
  const bool liest = ist(d.code, {kREAD, kREADS, kSTART, kSTARTS});
  if (!schreibt && !liest) return 1;
  if (d.ausdruck) {
    int& m = g.dateien_strings_benutzt;
    if (schreibt) m = 2;
    if (liest && m == 0) m = 1;
    return 1;
  }
  gen::Datei& f = g.dateien[static_cast<size_t>(d.nummer - 1)];
  if (schreibt && g.modus == gen::kGenerieren && g.unterprogramm && f.zugriff == 'R') {
    gen::piep();
    gen::gen_fehler(std::string(OEM("WRITE/DELETE unverträglich mit Read-Only: ")) + f.name);
    g.status = gen::kStatusFehler;
    return -1;
  }
  if (schreibt) f.benutzt = 2;
  if (liest && f.benutzt == 0) f.benutzt = 1;
  return 1;
}

/* The line of a record statement, REORG, IOPEN, ICLOSE and DONTOPEN with
** a file, and of the lock statements. */
std::string satzzeile(const Datei& d) {
  const std::string& n = d.n;
  const std::string& k = d.k;
  if (java_ziel()) {
    const std::string& o = d.o;
    switch (d.code) {
      case kDELETE: return kSync + o + ".delete(1);";
      case kWRITE: return kSync + o + ".write(1);";
      case kREAD:
      case kREADS:
        if (d.richtung == 'N') return kSync + o + ".readNext(true,1," + k + ");";
        if (d.richtung == 'P') return kSync + o + ".readPrevious(1," + k + ");";
        return kSync + o + ".read(0,1," + k + ",1);";
      case kSTART:
      case kSTARTS: return kSync + o + ".read(1,1," + k + ",1);";
      case kREORG: return kSync + "zolmmain.__reorg(" + n + ");";
      case kIOPEN: return kSync + "zolmmain.__iopen(" + n + ");";
      case kICLOSE: return kSync + "zolmmain.__iclose(" + n + ");";
      case kDONTOPEN: return "zolmmain.__dontopen(" + n + ");";
      case kUNLOCK: return "zolmmain.__nounlock(" + n + ",0);";
      case kNOUNLOCK: return "zolmmain.__nounlock(" + n + ",1);";
      case kREADLOCK: return "zolmmain.__readlock(" + n + ",1);";
      case kNOREADLOCK: return "zolmmain.__readlock(" + n + ",0);";
      case kHOLDLOCK: return "zolmmain.__holdlock(" + n + ",1);";
      case kNOHOLDLOCK: return "zolmmain.__holdlock(" + n + ",0);";
      default: return "zolmmain.__initialize(" + n + ");";
    }
  }
  switch (d.code) {
    case kDELETE: return "__del(1," + n + ");";
    case kWRITE: return "__dwr(1," + n + ");";
    case kREAD:
    case kREADS:
      if (d.richtung == 'N') return "__dnex(1," + n + "," + k + ");";
      if (d.richtung == 'P') return "__dpre(1," + n + "," + k + ");";
      return "__drd(1," + n + "," + k + ");";
    case kSTART:
    case kSTARTS: return "__dsta(1," + n + "," + k + ");";
    case kREORG: return "(*__xreorg[" + n + "])(" + n + ");";
    case kIOPEN: return "__indop1(" + n + ");";
    case kICLOSE: return "if (datopen[" + n + "]==1) { (*__xiclose[" + n + "])(" + n + "); datopen[" + n + "]=0; }";
    case kDONTOPEN: return "if (datopen[" + n + "]==0) datopen[" + n + "]= -1;";
    case kUNLOCK: return "(*__xunlok[" + n + "])(" + n + ");";
    case kNOUNLOCK: return "(*__xlok[" + n + "])(" + n + ");";
    case kREADLOCK: return "readlock[" + n + "]=1;";
    case kNOREADLOCK: return "readlock[" + n + "]=0;";
    case kHOLDLOCK: return "holdlock[" + n + "]=1;";
    case kNOHOLDLOCK: return "holdlock[" + n + "]=0;";
    default: return "__gdinit(" + n + ");";
  }
}

/* The all-files form of the lock statements in C. */
std::string alle_sperren(int code) {
  const char* rumpf = code == kUNLOCK       ? "(*__xunlok[i])(i);"
                      : code == kNOUNLOCK   ? "(*__xlok[i])(i);"
                      : code == kREADLOCK   ? "readlock[i]=1;"
                      : code == kNOREADLOCK ? "readlock[i]=0;"
                      : code == kHOLDLOCK   ? "holdlock[i]=1;"
                                            : "holdlock[i]=0;";
  return std::string("{ int i; for (i=1;i<=datei_max;i++) ") + rumpf + " }";
}

/* IOPEN, ICLOSE and DONTOPEN without a file: written at once. */
int alle_oeffnen_schliessen(int code) {
  if (java_ziel()) {
    gen::zeile_schreiben(code == kIOPEN    ? "zolmmain.__iopen(999);"
                         : code == kICLOSE ? "zolmmain.__iclose(999);"
                                           : "zolmmain.__dontopen(999);");
  } else if (code == kDONTOPEN) {
    gen::zeile_schreiben("{int j; for (j=1;j<=datei_max;j++)");
    gen::zeile_schreiben("        if (datopen[j]==0) datopen[j]= -1; }");
  } else {
    gen::zeile_schreiben(code == kIOPEN ? "__indop(999);" : "__indcl(999);");
  }
  return 1;
}

/* The value of RECORD, PATH, NEWNAME, OPENMODE, FILEACCESS, the ODBC
** statements, SERVER and DATA_SERVER after "=": the whole line, "" when
** the target writes nothing. */
int wertzeile(const Datei& d, std::string* zeile) {
  const bool java = java_ziel();
  const std::string& n = d.n;
  const int code = d.code;
  if (gleich_erwarten() < 0) return -1;
  std::string x;
  if (code == kOPENMODE || code == kFILEACCESS) {
    if (ausdruck_uebersetzen(2, 0) < 0) return -1;
    x = ebenen_text[0];
    const std::string kopf = code == kOPENMODE ? "__opmode(" : "__fileaccess(";
    *zeile = (java ? "zolmmain." : "") + kopf + n + ",(int)(" + x + "));";
    return 1;
  }
  if (ausdruck_uebersetzen(1, 0) < 0) return -1;
  x = ebenen_text[0];
  const std::string p = java ? "" : "->p";
  if (code == kSERVER) {
    std::string x2, x3;
    if (komma_erwarten() < 0 || ausdruck_uebersetzen(1, 0) < 0) return -1;
    x2 = ebenen_text[0];
    if (komma_erwarten() < 0 || ausdruck_uebersetzen(1, 0) < 0) return -1;
    x3 = ebenen_text[0];
    hilf_frei_ruecksetzen = false;
    if (java) {
      *zeile = "zolmmain.__iserver(" + n + "," + x + "," + x2 + "," + x3 + ");";
    } else if (g.z.win32 || g.z.unix) {
      *zeile = "__iserver(" + n + "," + x + "->p," + x2 + "->p," + x3 + "->p,hfrei);";
    } else {
      warnen(d, "SERVER ist auf diesem Zielsystem ohne Wirkung");
    }
    return 1;
  }
  if (ist_odbc(code)) {
    g.odbc_benutzt = true;
    if (code == kODBC_PASSWORD &&
        (beginnt_mit(x, "__konst(") || beginnt_mit(x, "zolm.getString(") || beginnt_mit(x, "\""))) {
      warnen(d, "Kennwort steht im Klartext im Programm");
    }
    const std::string aufruf = "__odbcfelder(" + std::to_string(code) + "," + n + "," + x + ");";
    if (java) {
      *zeile = "zolmmain." + aufruf;
    } else if (g.z.windows) {
      *zeile = aufruf;
    } else {
      zeile->clear();
      return 0;
    }
    return 1;
  }
  hilf_frei_ruecksetzen = false;
  switch (code) {
    case kRECORD: *zeile = java ? "zolmmain.__setRecord(" + n + "," + x + ");" : "__wrec(" + n + "," + x + p + ",hfrei);";
      break;
    case kPATH:
      *zeile = java ? "zolmmain.__ipath(zolmmain.indexFiles,1," + n + "," + x + ");"
                    : "__ipath(1," + n + "," + x + p + ",hfrei);";
      break;
    case kNEWNAME:
      *zeile = java ? "zolmmain.__newnam(zolmmain.indexFiles," + n + "," + x + ");"
                    : "__newnam(" + n + "," + x + p + ",hfrei);";
      break;
    default: /* DATA_SERVER */
      if (java) {
        *zeile = "zolmmain.__data_server(" + n + "," + x + ");";
      } else {
        warnen(d, "DATA_SERVER ist im C-Programm ohne Wirkung");
      }
  }
  return 1;
}

/* What follows the statement's line: the Java block end and the ON ERROR
** block of the statements that have one. */
int abschluss(const Datei& d) {
  const bool java = java_ziel();
  if (ist(d.code, {kIOPEN, kICLOSE})) {
    if (java) gen::zeile_schreiben(" zolmmain.okMap_put(); }");
    return fehlerblock_uebersetzen(0);
  }
  if (d.code == kREORG) {
    if (java) gen::zeile_schreiben(" zolmmain.okMap_put(); }");
    return fehlerblock_uebersetzen(1);
  }
  if (satzanweisung(d.code)) {
    if (java) gen::zeile_schreiben(" }");
    return fehlerblock_uebersetzen(1);
  }
  return 1;
}

}  // namespace

int dateianweisung_uebersetzen(int code) {
  sprung_pruefen = hilf_frei_ruecksetzen = false;
  Datei d;
  d.code = code;
  d.zeile = zeilennummer;
  const bool java = java_ziel();
  bool geklammert = false;
  if (ist(code, {kIOPEN, kICLOSE, kDONTOPEN})) {
    if (naechstes_zeichen() != 1 || zeichen != '(') return alle_oeffnen_schliessen(code);
    ++spalte;
    geklammert = true;
  } else if (zuweisungsform(code)) {
    if (naechstes_zeichen() == 1 && zeichen == '(') {
      ++spalte;
      geklammert = true;
    } else {
      d.n = "999";
      d.alle = true;
    }
  }
  if ((code == kREAD || code == kREADS) && zeichen_bei(spalte) == '-') {
    ++spalte;
    if (wort_folgt("NEXT")) {
      d.richtung = 'N';
    } else if (wort_folgt("PREVIOUS")) {
      d.richtung = 'P';
    }
  }
  if ((code == kREADS || code == kSTARTS) && schluessel_lesen(&d) < 0) return -1;
  if (code == kRECORD || code == kNEWNAME) {
    if (klammer_auf_erwarten() < 0) return -1;
    geklammert = true;
  }
  if (sperranweisung(code) && wort_folgt("ALL")) {
    d.alle = true;
    d.n = "999";
  }
  if (!d.alle && datei_lesen(&d) < 0) return -1;
  if (schluessel_pruefen(d) < 0) return -1;
  if (benutzung_merken(d) < 0) return -1;
  if (geklammert && klammer_zu_erwarten() < 0) return -1;

  std::string zeile;
  if (ist(code, {kRECORD, kNEWNAME}) || zuweisungsform(code)) {
    const int r = wertzeile(d, &zeile);
    if (r < 0) return -1;
    if (r == 0) return 1;
  } else if (d.alle) {
    zeile = java ? satzzeile(d) : alle_sperren(code);
  } else {
    zeile = satzzeile(d);
  }
  if (!zeile.empty()) gen::zeile_schreiben(zeile);
  freigabe_und_sprung(hilf_frei_ruecksetzen, sprung_pruefen);
  sprung_pruefen = false;
  return abschluss(d);
}

}  // namespace mc
