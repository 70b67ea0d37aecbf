/*
** File statements: the 28 statements on the program's indexed data files
** (dateianweisung_uebersetzen). A statement never names a record or a key
** value: the run time builds the key from the file's field variables and
** moves a record read into them. It names the file, for READS and STARTS
** the key number, and for the assignment-like statements a value.
**
** A file is a name of at most 8 letters and digits (its logical number
** from the generator's file registry) or a string expression looked up at
** run time ("__indfil(...)"); the forms without a parenthesised file apply
** to all files ("999"). The record statements are followed by their ON
** ERROR block, IOPEN and ICLOSE of one file may be:
**
**   WRITE KUNDEN            __dwr(1,1);            ON ERROR ... END
**   READS-NEXT(2) KUNDEN    __dnex(1,1,2);         ON ERROR ... END
**   UNLOCK ALL              { int i; for (i=1;i<=datei_max;i++) (*__xunlok[i])(i); }
**   PATH(KUNDEN) = D$       __ipath(1,1,h_1->p,hfrei);
**
** In Java every record operation runs synchronised on zolmmain.ok_sync.
** The translator raises the usage marks of the file registry (1 read,
** 2 written) and never lowers them; a sub-program that writes a file the
** main program opens read-only is not generated.
*/
#include <string>

#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {


enum Code {
  kDELETE = 12, kIOPEN = 15, kREAD = 57, kREADS = 58, kSTART = 65, kSTARTS = 66, kWRITE = 73, kREORG = 77,
  kUNLOCK = 79, kNOUNLOCK = 80, kINITIALIZE = 87, kRECORD = 99, kPATH = 102, kICLOSE = 105, kNEWNAME = 109,
  kOPENMODE = 110, kREADLOCK = 123, kHOLDLOCK = 124, kNOREADLOCK = 125, kNOHOLDLOCK = 126, kDONTOPEN = 150,
  kODBC_USERID = 167, kODBC_PASSWORD = 168, kODBC_TABLE = 170, kFILEACCESS = 232, kSERVER = 260, kDATA_SERVER = 323
};

const std::string kSync = "synchronized(zolmmain.ok_sync) { ";

bool ist(int c, std::initializer_list<int> l) {
  for (int x : l) {
    if (x == c) return true;
  }
  return false;
}

bool satzanweisung(int c) { return ist(c, {kDELETE, kREAD, kREADS, kSTART, kSTARTS, kWRITE}); }
bool odbc(int c) { return c >= kODBC_USERID && c <= kODBC_TABLE; }
/* The statements whose file stands in parentheses and may be left out. */
bool wahlweise_geklammert(int c) {
  return ist(c, {kPATH, kOPENMODE, kFILEACCESS, kSERVER, kDATA_SERVER}) || odbc(c);
}
bool sperranweisung(int c) { return ist(c, {kUNLOCK, kNOUNLOCK, kREADLOCK, kHOLDLOCK, kNOREADLOCK, kNOHOLDLOCK}); }
/* Windows targets, and among them the 32-bit ones. */
bool windows_ziel(Uebersetzung& u) { return (u.g.ziel >= 12 && u.g.ziel <= 19) || u.g.ziel == 22; }
bool windows32_ziel(Uebersetzung& u) { return ist(u.g.ziel, {17, 18, 19, 22}); }

/* What the statement has read so far. */
struct Anweisung {
  int code = 0;
  int richtung = 0;      /* READ(S): 0 by key, 1 NEXT, 2 PREVIOUS */
  std::string schluessel = "0";
  std::string n;         /* the file operand text */
  std::string objekt;    /* the Java file object */
  std::string name;      /* the file name (8 characters), "" for an expression or all files */
  int nummer = 0;        /* its registry number */
  bool alle = false;     /* the all-files form */
  bool geklammert = false;
};

/* The all-files line of UNLOCK .. NOHOLDLOCK in C. */
std::string alle_schleife(const std::string& rumpf) {
  return "{ int i; for (i=1;i<=datei_max;i++) " + rumpf + " }";
}

/* Step 4: "(" key number ")" of READS and STARTS. */
int schluesselnummer(Uebersetzung& u, Anweisung& a) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) != 1 || !ist_ziffer(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 193);
  }
  const char erste = u.zeichen;
  if (erste == '0') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 185);
  }
  ++u.spalte;
  a.schluessel = std::string(1, erste);
  if (naechstes_zeichen(u) == 1 && ist_ziffer(u.zeichen)) {
    a.schluessel += u.zeichen;
    ++u.spalte;
  }
  return klammer_zu_erwarten(u);
}

}  // namespace

int dateiname_abgrenzen(Uebersetzung& u, int* anfang, int* ende, bool* ausdruck) {
  if (naechstes_zeichen(u) != 1 || !ist_buchstabe(u.zeichen)) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 148);
  }
  *anfang = *ende = u.spalte;
  while (ist_buchstabe(zeichen_bei(u, *ende)) || ist_ziffer(zeichen_bei(u, *ende))) ++*ende;
  const char danach = zeichen_bei(u, *ende);
  *ausdruck = *ende - *anfang > 8 || danach == '$' || danach == '_';
  return 1;
}

int benannte_datei(Uebersetzung& u, int anfang, int ende) {
  u.g.dateiname = gen::auffuellen(u.quellzeile.substr(static_cast<size_t>(anfang), static_cast<size_t>(ende - anfang)), 8);
  u.spalte = ende;
  const int nummer = gen::datei_nummer(u.g);
  if (nummer < 0) {
    u.fehlerspalte = anfang;
    return fehler_melden(u, 102);
  }
  return nummer;
}

namespace {

/* Step 6: a file name or a string expression naming the file. */
int dateioperand(Uebersetzung& u, Anweisung& a) {
  const bool java = java_ziel(u);
  int anfang = 0, ende = 0;
  bool ausdruck = false;
  if (dateiname_abgrenzen(u, &anfang, &ende, &ausdruck) < 0) return -1;
  if (ausdruck) {
    u.ebene = 0;
    u.ebenen_typ[0] = 1;
    u.verkettung[0] = false;
    u.klammer_offen[0] = 0;
    const bool satz = satzanweisung(a.code);
    u.ebenen_text[0] = java ? (satz ? "zolmmain.__indexfilenam(" : "zolmmain.__indexfilenr(") : "__indfil(";
    if (teilausdruck_uebersetzen(u, 1, 0) < 0 || ausgabe_anhaengen(u, ")") < 0) return -1;
    a.n = u.ebenen_text[0];
    a.objekt = java && satz ? "if (" + a.n + " != null) " + a.n : "";
    return 1;
  }
  a.nummer = benannte_datei(u, anfang, ende);
  if (a.nummer < 0) return -1;
  a.name = u.g.dateiname;
  a.n = std::to_string(a.nummer);
  a.objekt = u.g.java_dateiobjekt;
  return 1;
}

/* Step 7: the key record "#Knn" of READS and STARTS of a named file. */
int schluessel_pruefen(Uebersetzung& u, const Anweisung& a) {
  if (a.name.empty() || (a.code != kREADS && a.code != kSTARTS)) return 1;
  const std::string nn = a.schluessel.size() == 1 ? "0" + a.schluessel : a.schluessel;
  std::string satz;
  if (gen::satz_suchen(gen::kZolmdlib, 1, gen::auffuellen(a.name + "#K" + nn, 28), &satz, u.g) != 0) {
    return fehler_melden(u, 144);
  }
  return 1;
}

/* Step 8: the usage marks, and the read-only rule of sub-programs. */
int benutzung_merken(Uebersetzung& u, const Anweisung& a) {
  const int c = a.code;
  const bool schreibt = c == kDELETE || c == kWRITE || c == kREORG;
  const bool liest = ist(c, {kREAD, kREADS, kSTART, kSTARTS});
  if (!schreibt && !liest) return 1;
  int& marke = a.name.empty() ? u.g.dateien_strings_benutzt : u.g.dateien[static_cast<size_t>(a.nummer - 1)].benutzt;
  if (!a.name.empty() && schreibt && u.g.modus == gen::kGenerieren && u.g.unterprogramm &&
      u.g.dateien[static_cast<size_t>(a.nummer - 1)].zugriff == 'R') {
    gen::piep();
    gen::gen_fehler(std::string(OEM("WRITE/DELETE unverträglich mit Read-Only: ")) + a.name, u.g);
    u.g.status = gen::kStatusFehler;
    return -1;
  }
  if (schreibt) marke = 2;
  else if (marke == 0) marke = 1;
  return 1;
}

/* The C and Java text of a record statement, IOPEN, ICLOSE, DONTOPEN,
** REORG and INITIALIZE of one file. */
std::string dateizeile(Uebersetzung& u, const Anweisung& a) {
  const std::string& n = a.n;
  const std::string& k = a.schluessel;
  const std::string& o = a.objekt;
  const char* vor[] = {"__drd(1,", "__dnex(1,", "__dpre(1,"};
  const char* jvor[] = {".read(0,1,", ".readNext(true,1,", ".readPrevious(1,"};
  if (java_ziel(u)) {
    switch (a.code) {
      case kDELETE: return kSync + o + ".delete(1);";
      case kWRITE: return kSync + o + ".write(1);";
      case kREAD:
      case kREADS: return kSync + o + jvor[a.richtung] + k + (a.richtung == 0 ? ",1);" : ");");
      case kSTART:
      case kSTARTS: return kSync + o + ".read(1,1," + k + ",1);";
      case kREORG: return kSync + "zolmmain.__reorg(" + n + ");";
      case kIOPEN: return kSync + "zolmmain.__iopen(" + n + ");";
      case kICLOSE: return kSync + "zolmmain.__iclose(" + n + ");";
      case kDONTOPEN: return "zolmmain.__dontopen(" + n + ");";
      default: return "zolmmain.__initialize(" + n + ");";
    }
  }
  switch (a.code) {
    case kDELETE: return "__del(1," + n + ");";
    case kWRITE: return "__dwr(1," + n + ");";
    case kREAD:
    case kREADS: return vor[a.richtung] + n + "," + k + ");";
    case kSTART:
    case kSTARTS: return "__dsta(1," + n + "," + k + ");";
    case kREORG: return "(*__xreorg[" + n + "])(" + n + ");";
    case kIOPEN: return "__indop1(" + n + ");";
    case kICLOSE: return "if (datopen[" + n + "]==1) { (*__xiclose[" + n + "])(" + n + "); datopen[" + n + "]=0; }";
    case kDONTOPEN: return "if (datopen[" + n + "]==0) datopen[" + n + "]= -1;";
    default: return "__gdinit(" + n + ");";
  }
}

/* The lock statements, of one file or (alle) of all. */
std::string sperrzeile(Uebersetzung& u, const Anweisung& a) {
  const std::string& n = a.n;
  if (java_ziel(u)) {
    const std::string m = a.alle ? "999" : n;
    switch (a.code) {
      case kUNLOCK: return "zolmmain.__nounlock(" + m + ",0);";
      case kNOUNLOCK: return "zolmmain.__nounlock(" + m + ",1);";
      case kREADLOCK: return "zolmmain.__readlock(" + m + ",1);";
      case kNOREADLOCK: return "zolmmain.__readlock(" + m + ",0);";
      case kHOLDLOCK: return "zolmmain.__holdlock(" + m + ",1);";
      default: return "zolmmain.__holdlock(" + m + ",0);";
    }
  }
  std::string feld, wert;
  switch (a.code) {
    case kUNLOCK:
      return a.alle ? alle_schleife("(*__xunlok[i])(i);") : "(*__xunlok[" + n + "])(" + n + ");";
    case kNOUNLOCK: return a.alle ? alle_schleife("(*__xlok[i])(i);") : "(*__xlok[" + n + "])(" + n + ");";
    case kREADLOCK: feld = "readlock"; wert = "1"; break;
    case kNOREADLOCK: feld = "readlock"; wert = "0"; break;
    case kHOLDLOCK: feld = "holdlock"; wert = "1"; break;
    default: feld = "holdlock"; wert = "0"; break;
  }
  return a.alle ? alle_schleife(feld + "[i]=" + wert + ";") : feld + "[" + n + "]=" + wert + ";";
}

/* Steps 8 and 9 of the assignment-like statements: "=" and the value(s);
** the text to write ("" for nothing) in *zeile. */
int wertzeile(Uebersetzung& u, const Anweisung& a, std::string* zeile) {
  const bool java = java_ziel(u);
  const int quellzeile_nr = u.zeilennummer;
  const int c = a.code;
  if (a.geklammert && klammer_zu_erwarten(u) < 0) return -1;
  if (gleich_erwarten(u) < 0) return -1;
  const std::string& n = a.n;
  std::string s[3];
  if (c == kOPENMODE || c == kFILEACCESS) {
    if (ausdruck_uebersetzen(u, 2, 0) < 0) return -1;
    const std::string kopf = c == kOPENMODE ? "__opmode(" : "__fileaccess(";
    *zeile = (java ? "zolmmain." : "") + kopf + n + ",(int)(" + u.ebenen_text[0] + "));";
    return 1;
  }
  const int anzahl = c == kSERVER ? 3 : 1;
  for (int i = 0; i < anzahl; ++i) {
    if (i > 0 && komma_erwarten(u) < 0) return -1;
    if (ausdruck_uebersetzen(u, 1, 0) < 0) return -1;
    s[i] = u.ebenen_text[0];
  }
  if (ist(c, {kRECORD, kPATH, kNEWNAME, kSERVER, kDATA_SERVER})) u.hilf_frei_ruecksetzen = false;
  if (odbc(c)) {
    u.g.odbc_benutzt = true;
    if (c == kODBC_PASSWORD) kennwort_pruefen(u, s[0], "ODBC_PASSWORD", quellzeile_nr);
    if (java) {
      *zeile = "zolmmain.__odbcfelder(" + std::to_string(c) + "," + n + "," + s[0] + ");";
    } else {
      *zeile = windows_ziel(u) ? "__odbcfelder(" + std::to_string(c) + "," + n + "," + s[0] + ");" : "";
    }
    return 1;
  }
  switch (c) {
    case kRECORD:
      *zeile = java ? "zolmmain.__setRecord(" + n + "," + s[0] + ");" : "__wrec(" + n + "," + s[0] + "->p,hfrei);";
      break;
    case kPATH:
      *zeile = java ? "zolmmain.__ipath(zolmmain.indexFiles,1," + n + "," + s[0] + ");"
                    : "__ipath(1," + n + "," + s[0] + "->p,hfrei);";
      break;
    case kNEWNAME:
      *zeile = java ? "zolmmain.__newnam(zolmmain.indexFiles," + n + "," + s[0] + ");"
                    : "__newnam(" + n + "," + s[0] + "->p,hfrei);";
      break;
    case kSERVER:
      if (java) {
        *zeile = "zolmmain.__iserver(" + n + "," + s[0] + "," + s[1] + "," + s[2] + ");";
      } else {
        *zeile = windows32_ziel(u)
                     ? "__iserver(" + n + "," + s[0] + "->p," + s[1] + "->p," + s[2] + "->p,hfrei);"
                     : "";
      }
      break;
    default: /* DATA_SERVER: in C nothing, and a warning */
      if (!java) nur_java_warnen(u, "DATA_SERVER", "bleibt die Anweisung ohne Wirkung", quellzeile_nr);
      *zeile = java ? "zolmmain.__data_server(" + n + "," + s[0] + ");" : "";
      break;
  }
  return 1;
}

/* Step 9: the line, the temporaries line and the jump test. */
void schreiben(Uebersetzung& u, const std::string& zeile) {
  if (!zeile.empty()) zeile_schreiben(u, zeile);
  if (java_ziel(u)) {
    if (u.sprung_pruefen) {
      zeile_schreiben(u, "if (param == 0) { gotoMaske = 1; masknr = -1; return -1; }");
      zeile_schreiben(u, "else param = 0;");
    }
  } else {
    freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  }
  u.sprung_pruefen = false;
}

/* Steps 1 and 2: the all-files forms without parentheses; 1 when the
** statement was one of them, 0 when a file follows, -1 on an error. */
int ohne_klammer(Uebersetzung& u, Anweisung& a) {
  const int c = a.code;
  if (!ist(c, {kIOPEN, kICLOSE, kDONTOPEN}) && !wahlweise_geklammert(c)) return 0;
  /* (skipping blanks here only: READ -NEXT must see the blank) */
  const bool auf = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  if (ist(c, {kIOPEN, kICLOSE, kDONTOPEN})) {
    if (!auf) {
      a.n = "999";
      std::string z;
      if (java_ziel(u)) {
        z = c == kIOPEN ? "zolmmain.__iopen(999);" : c == kICLOSE ? "zolmmain.__iclose(999);" : "zolmmain.__dontopen(999);";
        zeile_schreiben(u, z);
      } else if (c == kDONTOPEN) {
        zeile_schreiben(u, "{int j; for (j=1;j<=datei_max;j++)");
        zeile_schreiben(u, "        if (datopen[j]==0) datopen[j]= -1; }");
      } else {
        zeile_schreiben(u, c == kIOPEN ? "__indop(999);" : "__indcl(999);");
      }
      return 1;
    }
    ++u.spalte;
    a.geklammert = true;
    return 0;
  }
  if (wahlweise_geklammert(c)) {
    if (!auf) {
      a.n = "999";
      a.alle = true;
      return 0;
    }
    ++u.spalte;
    a.geklammert = true;
  }
  return 0;
}

}  // namespace

int dateianweisung_uebersetzen(Uebersetzung& u, int) {
  u.sprung_pruefen = false;
  u.hilf_frei_ruecksetzen = false;
  Anweisung a;
  a.code = wort_code(u);
  const int c = a.code;
  const bool java = java_ziel(u);
  const int r = ohne_klammer(u, a);
  if (r != 0) return r;
  /* step 3: "-NEXT" or "-PREVIOUS" right after READ and READS */
  if ((c == kREAD || c == kREADS) && zeichen_bei(u, u.spalte) == '-') {
    ++u.spalte;
    if (wort_folgt(u, "NEXT")) a.richtung = 1;
    else if (wort_folgt(u, "PREVIOUS")) a.richtung = 2;
  }
  if ((c == kREADS || c == kSTARTS) && schluesselnummer(u, a) < 0) return -1;
  if ((c == kRECORD || c == kNEWNAME)) {
    if (klammer_auf_erwarten(u) < 0) return -1;
    a.geklammert = true;
  }
  if (sperranweisung(c) && wort_folgt(u, "ALL")) a.alle = true;
  if (!a.alle && dateioperand(u, a) < 0) return -1;
  if (schluessel_pruefen(u, a) < 0) return -1;
  if (benutzung_merken(u, a) < 0) return -1;

  std::string zeile;
  if (sperranweisung(c)) {
    zeile = sperrzeile(u, a);
  } else if (c == kRECORD || c == kNEWNAME || wahlweise_geklammert(c)) {
    if (wertzeile(u, a, &zeile) < 0) return -1;
    /* an ODBC setting of a C program outside Windows writes nothing */
    if (odbc(c) && !java && !windows_ziel(u)) return 1;
  } else {
    if (a.geklammert && klammer_zu_erwarten(u) < 0) return -1;
    zeile = dateizeile(u, a);
  }
  schreiben(u, zeile);

  /* step 10: the endings and the ON ERROR blocks */
  if (c == kIOPEN || c == kICLOSE) {
    if (java) zeile_schreiben(u, " zolmmain.okMap_put(); }");
    return fehlerblock_uebersetzen(u, 0);
  }
  if (satzanweisung(c) || c == kREORG) {
    if (java) zeile_schreiben(u, c == kREORG ? " zolmmain.okMap_put(); }" : " }");
    return fehlerblock_uebersetzen(u, 1);
  }
  return 1;
}

}  // namespace mc
