/*
** The C emitter: what the compiler writes for the C targets, its column
** of the targets' table (zieltabelle.h, targets.h). Every entry takes what
** the translator read and writes or returns the C text; the families of
** the C targets (UNIX, DOS, Windows) are told apart here by the
** generator's target switches.
**
** The frame of a macro function:
**
**   static int __mac3() /" Macro: NAME "/
**   { int __macros(); int __dform(); int __masken();
**     int hfrei=hilf_frei; int afrei=akt_frei;
**   akt_frei=hilf_frei;                 the prologue
**   ... the statements, labels "l_n:" ...
**   e99: __attribute__((unused)); ...  the epilogue (a macro that never
**                                       jumps leaves e99 unused)
**        akt_frei=afrei;
**     return 1;
**   }
*/
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/extended.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"
#include "workbench/macrocomp/zieltabelle.h"
#include "zolm.h"

namespace mc {

namespace {

bool testhilfe(const Uebersetzung& u) { return gen::option(10, u.g) == 'J' || gen::option(11, u.g) == 'J'; }

/* ------------------------------------------------------------ frame */

void macro_kopf(Uebersetzung& u, int n, const std::string& name) {
  u.g.einrueckung = 0;
  zeile_schreiben(u, "static int __mac" + std::to_string(n) + "() /* Macro: " + name + " */");
  zeile_schreiben(u, "{ int __macros();");
  zeile_schreiben(u, "  int __dform();");
  zeile_schreiben(u, "  int __masken();");
  zeile_schreiben(u, "  int hfrei=hilf_frei;");
  zeile_schreiben(u, "  int afrei=akt_frei;");
  if (testhilfe(u)) zeile_schreiben(u, "  char sich_macro[33];");
}

void macro_prolog(Uebersetzung& u) {
  if (u.test_an || testhilfe(u)) {
    zeile_schreiben(u, "strcpy(sich_macro,macro);");
    zeile_schreiben(u, "strcpy(macro,macname[" + u.macro_nr_text + "]);");
  }
  zeile_schreiben(u, "akt_frei=hilf_frei;");
}

void macro_epilog(Uebersetzung& u) {
  zeile_schreiben(u, "e99: __attribute__((unused)); hilf_frei=fu_frei=hfrei;");
  zeile_schreiben(u, "     akt_frei=afrei;");
  if (testhilfe(u)) zeile_schreiben(u, "  strcpy(macro,sich_macro);");
  for (size_t i = 0; i < u.g.lokale.size(); ++i) {
    if (u.g.lokale[i].art != 1) continue;
    const std::string h = "hh_" + std::to_string(i + 1);
    zeile_schreiben(u, "  free(" + h + "->p);");
    zeile_schreiben(u, "  free(" + h + ");");
  }
  zeile_schreiben(u, "  return 1;");
  zeile_schreiben(u, "}");
}

void marke(Uebersetzung& u) {
  if (!u.zeilenpuffer.empty()) zeile_schreiben(u, u.zeilenpuffer);
}

int sprung(Uebersetzung& u, int nr) {
  zeile_schreiben(u, "goto l_" + std::to_string(nr) + ";");
  return 1;
}

/* ------------------------------------------------------------ after a statement */

void sprungtest(Uebersetzung& u, bool) { zeile_schreiben(u, "sprung=1; goto e99;"); }

/* ------------------------------------------------------------ blocks */

std::string schleife_oeffnen(Uebersetzung&, int, int, int) { return ""; }

void schleife_schliessen(Uebersetzung&, const std::string&) {}

/* The C text of a string operand appended to aus: a literal (an operand
** that begins with kopf) as what stands inside its "__konst(...)",
** anything else as its text pointer. */
void textzeiger_anhaengen(std::string& aus, const std::string& operand, std::string_view kopf) {
  if (beginnt_mit(operand, kopf)) {
    aus.append(operand, 8, operand.size() - 9);
  } else {
    aus += operand;
    aus += "->p";
  }
}

std::string case_test(Uebersetzung& u, int typ, const std::string& h) {
  const std::string& wert = u.ebenen_text[0];
  /* built in one string */
  std::string t;
  t.reserve(h.size() + wert.size() + 16);
  if (typ != 1) {
    t += "if (";
    t += h;
    t += " == ";
    t += wert;
    t += ')';
    return t;
  }
  t += "if (__vgl(";
  t += h;
  t += ",1,";
  textzeiger_anhaengen(t, wert, "__konst(");
  t += "))";
  return t;
}

void case_zuweisung(Uebersetzung& u, const std::string& h, const std::string& selektor) {
  zeile_schreiben(u, "__zuwh(" + h + "," + selektor + ");");
}

std::string for_kopf(Uebersetzung& u, const Laufvariable& l, const std::string& a, const std::string& e,
                     const std::string& s) {
  const std::string plus = !s.empty() && s[0] == '-' ? "" : "+";
  const std::string schritt = s.empty() ? "+1" : plus + s;
  if (!l.feld) {
    const std::string v = a.substr(0, a.find('=', 1));
    if (s.empty()) return "for (" + a + v + " <= " + e + ";" + v + "=" + v + "+1)";
    return "for (" + a + "__for((double)(" + v + "),(double)(" + e + "),(double)(" + s + "))==1;" + v +
           (l.integer ? "=(int)(" : "=(double)(") + v + schritt + "))";
  }
  /* A file field is read through its digit text and written back through
  ** the assignment's head (the first three arguments of __zuwn). */
  const std::string rest = a.substr(7);
  const std::string v = rest.substr(0, rest.find(','));
  size_t k = 0;
  for (int i = 0; i < 3; ++i) k = rest.find(',', k) + 1;
  const std::string setzen = "__zuwn(" + rest.substr(0, k);
  const std::string wert = l.nachkomma != "0" ? "__dnks(" + v + "->p," + l.nachkomma + ")" : "atof(" + v + "->p)";
  const std::string weiter = setzen + wert + schritt + ")";
  if (s.empty()) return "for (" + a + wert + "<=(double)(" + e + ");" + weiter + ")";
  return "for (" + a + "__for(" + wert + ",(double)(" + e + "),(double)(" + s + "))==1;" + weiter + ")";
}

/* ------------------------------------------------------------ user functions */

/*   STRING __fn1(hh_1,hh_2)   (static in a sub-program), the name in a comment
**   STRING hh_1;              the parameters
**   double hh_2;
**   { STRING ret=pnull;       the result, defined before any jump to e99
**   STRING hh_3;              the locals
**   int hfrei=hilf_frei;
**   fu_flag++; fu_frei=hfrei;
**   hh_3=__hinit(1);
**   ... the body ...
**   e99: __attribute__((unused)); fu_flag--;
**        free(hh_3->p); free(hh_3);
**   return ret;
**   } */
void funktion(Uebersetzung& u, const Deklaration& d, const std::vector<std::string>& rumpf) {
  const gen::Funktion f = u.g.funktionen[static_cast<size_t>(d.nummer - 1)];
  const char t = f.signatur[0];
  const bool test = u.test_an || gen::option(10, u.g) == 'J';
  std::string kopf = std::string(u.g.unterprogramm ? "static " : "") + (t == '1' ? "STRING" : t == '3' ? "long" : "double") +
                     " __fn" + std::to_string(d.nummer) + "(";
  for (size_t i = 0; i < d.parameter; ++i) kopf += (i > 0 ? ",hh_" : "hh_") + std::to_string(d.lokale + i + 1);
  u.g.einrueckung = 0;
  zeile_schreiben(u, kopf + ") /* " + f.name + " */");
  for (size_t i = 0; i < d.parameter; ++i) {
    const gen::Lokale& p = u.g.lokale[d.lokale + i];
    const char* typ = p.art == 1 ? "STRING " : p.art == 3 ? "long   " : "double ";
    zeile_schreiben(u, typ + std::string("hh_") + std::to_string(d.lokale + i + 1) + "; /* " + p.name + " */");
  }
  zeile_schreiben(u, t == '1' ? "{ STRING ret=pnull;" : t == '3' ? "{ long ret=0;" : "{ double ret=0;");
  std::vector<std::string> texte; /* the string locals that are no parameters */
  for (size_t i = d.lokale + d.parameter; i < u.g.lokale.size(); ++i) {
    const gen::Lokale& l = u.g.lokale[i];
    const std::string h = "hh_" + std::to_string(i + 1);
    if (l.art == 1) {
      zeile_schreiben(u, "STRING " + h + ";    /* " + l.name + " */");
      texte.push_back(h);
    } else {
      zeile_schreiben(u, (l.art == 3 ? "long   " : "double ") + h + "=0;  /* " + l.name + " */");
    }
  }
  zeile_schreiben(u, "int hfrei=hilf_frei;");
  if (test) {
    zeile_schreiben(u, "char sich_macro[33];");
    zeile_schreiben(u, "strcpy(sich_macro,macro);");
    zeile_schreiben(u, "strcpy(macro,macname[" + u.macro_nr_text + "]);");
    zeile_schreiben(u, "__thilf(" + d.trace_zeile + ",115);");
  }
  zeile_schreiben(u, "fu_flag++; fu_frei=hfrei;");
  for (const std::string& h : texte) zeile_schreiben(u, h + "=__hinit(1);");
  for (const std::string& z : rumpf) zeile_schreiben(u, z);
  zeile_schreiben(u, "e99: __attribute__((unused)); fu_flag--;");
  if (test) zeile_schreiben(u, "strcpy(macro,sich_macro);");
  for (const std::string& h : texte) {
    zeile_schreiben(u, "     free(" + h + "->p);");
    zeile_schreiben(u, "     free(" + h + ");");
  }
  zeile_schreiben(u, "return ret;");
  zeile_schreiben(u, "}");
}

std::string funktionsaufruf(Uebersetzung&, int nr, bool) { return "__fn" + std::to_string(nr) + "("; }

std::string rueckgabe(char t, const std::string& x) {
  if (t == '1') return "ret=__string(" + x + "); goto e99;";
  return std::string("ret=") + (t == '3' ? "(long)(" : "(double)(") + x + "); goto e99;";
}

/* ------------------------------------------------------------ assignments */

/* SWAP passes each side as kind, length, reference and decimals. */
std::string tauschteil(const Zuweisungsziel& z) {
  const bool text = z.typ == kStringvariable;
  if (z.feld) return text ? "1," + z.laenge + "," + z.referenz + ",0" : "3," + z.laenge + "," + z.referenz + "," + z.nachkomma;
  if (text) return "0,0," + z.referenz + ",0";
  return std::string(z.integer ? "4,0,(STRING)(&" : "2,0,(STRING)(&") + z.referenz + "),0";
}

/*   __zuwh(h_1,e);  __midz(h_1,(long)(s),(long)(n),e);  h_2= e;
**   __zuwa(d_1[2],30,e);  __zuwn(d_1[3],8,2,(double)(e)); */
void zuweisungskopf(std::string& aus, const Zuweisungsziel& z, int modus) {
  const std::string& ref = z.referenz;
  if (z.typ == kStringvariable) {
    aus.assign(z.mid ? "__midz(" : z.feld ? "__zuwa(" : "__zuwh(", 7);
    aus += ref;
    if (z.feld && !z.mid) {
      aus += ',';
      aus += z.laenge;
      aus += ',';
    }
    return;
  }
  if (!z.feld) {
    aus.assign(ref);
    return;
  }
  aus.assign("__zuwn(", 7);
  aus += ref;
  aus += ',';
  aus += z.laenge;
  aus += ',';
  aus += z.nachkomma;
  aus += ',';
  if (modus != kInputKopf) aus.append("(double)(", 9);
}

void zuweisungsmitte(Uebersetzung& u, Zuweisungsziel& z) {
  if (z.typ == kNumvariable) {
    u.anweisungstext.append("= ", 2);
  } else {
    u.anweisungstext += ',';
  }
}

/* ")" closes the call of a string or field assignment, a second one the
** cast of a numeric field's value; appended a character at a time. */
void zuweisungsschluss(std::string& aus, const Zuweisungsziel& z) {
  const bool text = z.typ == kStringvariable;
  if (z.feld && !z.mid && !text) aus += ')';
  if (text || z.mid || z.feld) aus += ')';
  aus += ';';
}

std::string getchar(Uebersetzung& u, const Zuweisungsziel& z) {
  return u.anweisungstext + (z.feld ? "" : ",") + "__cget());";
}

void systemvariable_gesetzt(Uebersetzung&, const std::string&) {}

/* ------------------------------------------------------------ operands */

std::string maskentext(const std::string& variable) { return variable; }

std::string zifferntext(const std::string& bezug, int nachkomma, int laenge, int grenze) {
  if (nachkomma != 0) return "__dnks(" + bezug + "->p," + std::to_string(nachkomma) + ")";
  return (laenge < grenze ? "atol(" : "atof(") + bezug + "->p)";
}

std::string dateifeld_zahl(Uebersetzung& u) {
  return zifferntext(u.operand_text, std::atoi(u.feld_nachkomma_text.c_str()), std::atoi(u.feld_laenge_text.c_str()), 10);
}

/* The run time's assignment must never read the text it writes. */
bool textkopie(std::string& aus, const std::string& v) {
  /* "__left(" v ",(long)(" v "->len))" built in a buffer on the stack and
  ** appended in one piece; a name of up to 16 characters is moved as 16
  ** bytes (a string's storage holds at least sixteen), the bytes after it
  ** overwritten by what follows */
  static constexpr char kKopf[] = "__left(", kMitte[] = ",(long)(", kSchluss[] = "->len))";
  constexpr size_t k = sizeof kKopf - 1, m = sizeof kMitte - 1, s = sizeof kSchluss - 1;
  const size_t n = v.size();
  if (n > 16) {
    aus.append(kKopf, k).append(v).append(kMitte, m).append(v).append(kSchluss, s);
    return true;
  }
  char puffer[k + m + s + 2 * 16];
  char* p = puffer;
  std::memcpy(p, kKopf, k);
  p += k;
  std::memcpy(p, v.data(), 16);
  p += n;
  std::memcpy(p, kMitte, m);
  p += m;
  std::memcpy(p, v.data(), 16);
  p += n;
  std::memcpy(p, kSchluss, s);
  p += s;
  aus.append(puffer, static_cast<size_t>(p - puffer));
  return true;
}

void literal(std::string& aus, const std::string& wort) {
  aus.append("__konst(", 8);
  aus += wort;
  aus += ')';
}

/* the highest index of dimension d of helper variable n, 255 for a print table */
std::string feldgrenze(Uebersetzung&, const Feldzugriff& f, int d) {
  if (f.drucktabelle) return "255";
  return "h_" + std::to_string(d) + "_" + std::to_string(f.nummer);
}

void literal_eintragen(Uebersetzung& u) { gen::text_konstante(7, u.wort, u.g); }

std::string typkennung(bool text) { return text ? "3,0,(char *)" : "4,0,(char *)&"; }

std::string feldverweis(Uebersetzung& u) { return u.operand_text + "->p"; }

void verkettung(std::string& aus, std::string_view teile) {
  aus.append("__plus(", 7);
  aus.append(teile);
  aus.append(",CHNULL)", 8);
}

/* a literal is a C text itself */
std::string textzeiger(const std::string& operand, bool plus) {
  if (plus) return operand + "->p";
  std::string t;
  textzeiger_anhaengen(t, operand, "__konst(");
  return t;
}

/* ------------------------------------------------------------ file statements */

using enum datei::Code;

std::string datei_ausdruck(bool) { return "__indfil("; }

std::string ausdrucksdatei_objekt(const std::string&, bool) { return ""; }

/*   __dwr(1,1);  __dnex(1,1,2);  (*__xreorg[1])(1);  __gdinit(1); */
std::string dateizeile(const Dateianweisung& a) {
  const std::string& n = a.n;
  const std::string& k = a.schluessel;
  const char* vor[] = {"__drd(1,", "__dnex(1,", "__dpre(1,"};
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

/* The all-files line of UNLOCK .. NOHOLDLOCK. */
std::string alle_schleife(const std::string& rumpf) { return "{ int i; for (i=1;i<=datei_max;i++) " + rumpf + " }"; }

std::string sperrzeile(const Dateianweisung& a) {
  const std::string& n = a.n;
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

/* The ODBC settings exist on the Windows targets, SERVER on the 32-bit
** ones; DATA_SERVER nowhere in C (a warning says so). */
bool dateiwert(Uebersetzung& u, const Dateianweisung& a, const std::string* s, int zeile, std::string* text) {
  const std::string& n = a.n;
  const int c = a.code;
  switch (c) {
    case kOPENMODE: *text = "__opmode(" + n + ",(int)(" + s[0] + "));"; break;
    case kFILEACCESS: *text = "__fileaccess(" + n + ",(int)(" + s[0] + "));"; break;
    case kRECORD: *text = "__wrec(" + n + "," + s[0] + "->p,hfrei);"; break;
    case kPATH: *text = "__ipath(1," + n + "," + s[0] + "->p,hfrei);"; break;
    case kNEWNAME: *text = "__newnam(" + n + "," + s[0] + "->p,hfrei);"; break;
    case kSERVER:
      *text = u.g.z.win32 ? "__iserver(" + n + "," + s[0] + "->p," + s[1] + "->p," + s[2] + "->p,hfrei);" : "";
      break;
    case kDATA_SERVER:
      nur_java_warnen(u, "DATA_SERVER", "bleibt die Anweisung ohne Wirkung", zeile);
      *text = "";
      break;
    default: /* the ODBC settings */
      if (!u.g.z.windows) return false;
      *text = "__odbcfelder(" + std::to_string(c) + "," + n + "," + s[0] + ");";
      break;
  }
  return true;
}

void alle_dateien(Uebersetzung& u, int code) {
  if (code == kDONTOPEN) {
    zeile_schreiben(u, "{int j; for (j=1;j<=datei_max;j++)");
    zeile_schreiben(u, "        if (datopen[j]==0) datopen[j]= -1; }");
  } else {
    zeile_schreiben(u, code == kIOPEN ? "__indop(999);" : "__indcl(999);");
  }
}

void dateianweisung_schluss(Uebersetzung&, int) {}

/* ------------------------------------------------------------ target classes */

bool behaelt(const Uebersetzung& u, Ziele klasse) {
  const gen::Ziel& t = u.g.z;
  switch (klasse) {
    case kAlle:
    case kC: return true;
    case kW:
    case kWJ: return t.windows;
    case kW32:
    case kW32J: return t.win32;
    default: return false;
  }
}

std::string macroname_setzen(const std::string& nr) { return "strcpy(macro,macname[" + nr + "]);"; }

/* ------------------------------------------------------------ program control */

using enum steuerung::Code;

/* A main program ends itself unless it was called as a mask or window. */
std::string endprog(Uebersetzung& u) {
  if (u.g.unterprogramm) return "sprung=1; mnr=0; goto e99;";
  return std::string(u.g.z.windows ? "if (callmask==0 && win_windowcall[wtiefe]==0)" : "if (callmask==0)") +
         " __indcl(1); else { sprung=1; mnr=0; goto e99; }";
}

std::string startselect(bool neu, const std::string&) {
  return std::string("if (sel_aktiv) { sprung=1; endselect=") + (neu ? "4" : "3") + "; goto e99; }";
}

/* A string is changed in place; a file field is written back into its length. */
std::string stripzeile(const Stripvariable& v, const std::string& aufruf) {
  if (!v.feld) return aufruf + ");";
  return aufruf + "); __zuwa(" + v.text + "," + v.laenge + "," + v.text + ");";
}

/*   CHAIN "PROG2"   __indcl(0); __chain("PROG2",hfrei);
** a literal goes to the run time as the bare text, anything else as its
** text pointer. */
std::string programmaufruf(Uebersetzung& u, int code, const std::string& s, const std::string& s2, bool meldung) {
  const char* kopf;
  switch (code) {
    case kCHAIN: kopf = "__indcl(0); __chain("; break;
    case kRUN: kopf = "__indcl(0); __run("; break;
    case kSHELL:
    case kSHELL_CLIENT: kopf = "__syst("; break;
    case kSHELLW:
    case kSHELLW_CLIENT: kopf = u.g.z.windows ? "__shellw(" : "__syst("; break;
    case kMESSAGE: kopf = "__mess("; break;
    case kERRORMES: kopf = "__errmes("; break;
    case kKILL:
    case kKILL_CLIENT: kopf = "__kill("; break;
    case kKILL_DIRECTORY: kopf = "__kill_dir("; break;
    case kMAKE_DIRECTORY: kopf = "__make_dir("; break;
    default: return "__rename(" + s + ",hfrei," + s2 + ");";
  }
  /* built in one string: a literal's text as it stands, else the
  ** variable's text */
  std::string t;
  t.reserve(std::strlen(kopf) + s.size() + 12);
  t += kopf;
  textzeiger_anhaengen(t, s, "__konst(\"");
  t += meldung ? ");" : ",hfrei);";
  return t;
}

/* ------------------------------------------------------------ screen statements */

using enum bildschirm::Code;

std::string d(const std::string& x) { return "(double)(" + x + ")"; }
std::string i(const std::string& x) { return "(int)(" + x + ")"; }

/* the column's cast stays open: the ending closes it */
std::string cursorzeile(int code, const std::string& a1, const std::string& a2, const std::string&,
                        const std::string& ende) {
  if (code == kGR_CURSOR) return "__gr_cursor(" + d(a1) + ",(double)(" + a2 + ende;
  return "__cur2(" + i(a1) + ",(int)(" + a2 + ende;
}

/* Mouse, print cursors and window moves exist on the Windows targets. */
std::string positionszeile(Uebersetzung& u, int code, const std::string& a1, const std::string& a2,
                           const std::string& a3, const std::string& a4) {
  const bool fenster = u.g.z.windows;
  switch (code) {
    case kWINDOWPOS: return "wy= " + a1 + "; wx= " + a2 + ";";
    case kMOUSE_CURSOR:
      return fenster ? "__win_mouse_set(" + d(a1) + "," + d(a2) + ");" : "__mouse_curs(" + i(a1) + "," + i(a2) + ");";
    case kGR_LPGRIDCURSOR: return fenster ? "__gr_set_gridcursor(" + d(a1) + "," + d(a2) + ");" : "";
    case kGR_LPCURSOR: return fenster ? "__gr_set_cursor(" + i(a1) + "," + d(a2) + "," + d(a3) + ");" : "";
    default: /* GR_MOVEWINDOW */
      if (!fenster) return "";
      return "__move_window(" + d(a1) + "," + d(a2) + "," + d(a3.empty() ? "0" : a3) + "," + d(a4.empty() ? "0" : a4) +
             ");";
  }
}

void anzeige_alle(Uebersetzung& u, bool dlg) { zeile_schreiben(u, dlg ? "__dlg_feld(0);" : "__hanzg(-1);"); }

std::string anzeige_feld(const std::string& k) { return "__hanzg(" + k + ");"; }

void anzeige_maskenfeld(Uebersetzung& u, bool dlg, int m, const std::string& k) {
  if (!dlg) {
    zeile_schreiben(u, "if (mnr == " + std::to_string(m) + " || wq_tiefe > 0) __hanzg(" + k + ");");
  } else if (u.g.z.windows) {
    zeile_schreiben(u, "if (g_dlgnummer[dlg_anz] == " + std::to_string(m) + ") __dlg_feld(" + k + ");");
  }
}

void feldsprung(Uebersetzung& u, const std::string& ix, const std::string&, const std::string& fenr) {
  zeile_schreiben(u, "sprung=1; mnr= " + ix + "; fenr= " + fenr + "; goto e99;");
}

void feldsprung_relativ(Uebersetzung& u, const std::string& n) {
  zeile_schreiben(u, "sprung=1; fenr= " + n + "; goto e99;");
}

void maske_sprung(Uebersetzung& u, const std::string& ix) {
  zeile_schreiben(u, "sprung=1; mnr=" + ix + "; fenr=0; goto e99;");
}

/* The position is any numeric expression: as a subscript it is cast to
** int, or a floating-point value would not compile. */
void feld_schalten_position(Uebersetzung& u, int, int index, bool an, const std::string& e) {
  zeile_schreiben(u, "if (mnr==" + std::to_string(index) + " && " + e + "<=feldmax)");
  const std::string aktion = u.g.z.windows ? std::string(" __enable_button(") + (an ? "1," : "0,") + i(e) +
                                                 ",feldatt,frf,feldmax);"
                                           : " feldatt[frf[" + i(e) + "]][13]=" + (an ? "'J';" : "'N';");
  zeile_schreiben(u, "   if (feldatt[frf[" + i(e) + "]]!=CHNULL) {" + aktion + " }");
}

void feld_schalten_name(Uebersetzung& u, int m, int index, bool an, const std::string& k, bool control) {
  const std::string ix = std::to_string(index), ms = std::to_string(m);
  if (!control) {
    const std::string x = "feldatt" + ms + "[frf" + ms + "_1[" + k + "]]";
    zeile_schreiben(u, "if (" + x + "!=CHNULL) { " + x + "[13]=" + (an ? "'J';" : "'N';") + " }");
  } else if (u.g.z.windows) {
    zeile_schreiben(u, "if (mnr==" + ix + ")" + (an ? " __enable_button(1," : " __enable_button(0,") + k + ",feldatt" +
                           ms + ",frf" + ms + "_1,feldmax_" + ms + ");");
  } else {
    zeile_schreiben(u, "if (mnr==" + ix + " && feldatt[frf[" + k + "]]!=CHNULL) feldatt[frf[" + k + "]][13]=" +
                           (an ? "'J';" : "'N';"));
  }
}

/* Push-button modes and scroll ranges exist on the Windows targets; the
** field colours in Java only. */
void feldeinstellung(Uebersetzung& u, int code, int, int index, const std::string& k, const std::vector<std::string>& w) {
  if (!u.g.z.windows) return;
  const std::string ix = std::to_string(index);
  if (code == kGR_PUSHBUTTON_MODE) {
    zeile_schreiben(u, "__gr_pushbutton_mode(mnr," + ix + "," + k + ",feldatt,frf," + i(w[0]) + ");");
  } else if (code == kGR_SET_SCROLLRANGE) {
    zeile_schreiben(u, "__gr_set_scrollrange(mnr," + ix + "," + k + ",feldatt,feldvar,frf," + i(w[0]) + "," + i(w[1]) +
                           "," + i(w[2]) + ");");
  }
}

/* ------------------------------------------------------------ calls and settings */

using enum aufrufe::Code;

std::string einfache_zeile(Uebersetzung&, int code, const std::string& n) {
  switch (code) {
    case kCLS: return "__cls();";
    case kNEXTFIELD: return "nextfld=1; goto e99;";
    case kQUIT: return "goto e99;";
    case kREPEAT: return "if (sprung == -1) { fenr=frf[fenr]; sprung=1; goto e99; }";
    case kNODISPLAY: return "disp=0;";
    case kRANDOMIZE: return "__rand();";
    case kCLEAR: return "__clear(feldatt,feldvar,feldmax);";
    case kWCLOSE: return "__wclose(restore_fl);";
    case kWCLEAR: return "__wclear();";
    case kMESSAGELINE: return "meldz = " + i(n) + ";";
    case kREPLEN: return "zo_rep_lg = " + i(n) + ";";
    case kLOCKTIMEOUT: return "locksec = " + i(n) + ";";
    default: return "setcol = " + i(n) + ";";
  }
}

/* A colour name sets its colour variables (the first two of farbvariablen). */
std::string farbzeile(int code, const std::string& nummer, const std::string& n, const std::string& fg,
                      const std::string& bg) {
  const std::string v = farbvariablen(nummer);
  const size_t k1 = v.find(','), k2 = v.find(',', k1 + 1);
  const std::string v1 = v.substr(0, k1), v2 = nummer.empty() ? "" : v.substr(k1 + 1, k2 - k1 - 1);
  if (code == kCOLOR) return nummer.empty() ? "__wfarb(" + i(n) + ");" : "__color2(" + v1 + "," + v2 + ");";
  const std::string farben = ",(int)(" + fg + ")," + "(int)(" + bg + "));";
  return nummer.empty() ? "__setco2(" + i(n) + farben : "__setcol(&" + v1 + ",&" + v2 + farben;
}

/* C pastes an #include line. */
int include(Uebersetzung& u, const std::string& name) {
  std::string c = "\"";
  for (char z : name) {
    if (z == '\\' || z == '"') c += '\\';
    c += z;
  }
  zeile_schreiben(u, "#include " + c + "\"");
  return 1;
}

std::string fensterzeile(Uebersetzung&, const std::string& argumente) { return "__window(0," + argumente; }

std::string maskenaufruf(Uebersetzung& u, const std::string& n) {
  return "__calmsk(" + n + (u.g.z.windows ? ",hfrei,(void *)0,1,0);" : ",hfrei);");
}

/* The caller's mask state is kept around the call of the sub-program's
** entry routine, which the header declares. */
void unterprogramm(Uebersetzung& u, const std::string& name) {
  zeile_schreiben(u, "hsprung=sprung; hmnr=mnr; hfenr=fenr; hdisp1=disp1; h_e_col=e_col;");
  zeile_schreiben(u, "disp1=0; hmwind=mwindow; hueb=ueb; hendtast=end_taste;");
  zeile_schreiben(u, name + "();");
  std::vector<std::string>& aufgerufen = u.g.aufgerufene_unterprogramme;
  if (std::find(aufgerufen.begin(), aufgerufen.end(), name) == aufgerufen.end()) aufgerufen.push_back(name);
  macroname_zeile(u);
  if (u.g.z.windows) zeile_schreiben(u, "p_dform=__dform;");
  zeile_schreiben(u, "if (endmenue==1) { sprung=1; mnr=0; goto e99; }");
  zeile_schreiben(u, "sprung=hsprung; fenr=hfenr; mnr=hmnr; mwindow=hmwind; ueb=hueb;");
  u.anweisungstext = "end_taste=hendtast; disp=disp+disp1; disp1=disp1+hdisp1; e_col=h_e_col; ";
}

const char* call_ersatz(const std::string&) { return nullptr; }

std::string macroaufruf(const std::string& nr) { return "__macros(" + nr + "); if (sprung==1 || nextfld==1) goto e99;"; }

/* ------------------------------------------------------------ built-in functions */

/* An argument of the integer class calls the integer routine:
** "__str(f,(double)(" becomes "__stl(f, long (". */
int str_aufruf(Uebersetzung& u, const char* flag) {
  const size_t kopf = u.ebenen_text[u.ebene].size();
  ausgabe_anhaengen(u, std::string("__str(") + flag + ",(double)(");
  if (teilausdruck_uebersetzen(u, 2, 1) < 0) return -1;
  if (u.zahlklasse[u.ebene + 1] == 1) {
    std::string& t = u.ebenen_text[u.ebene];
    t[kopf + 4] = 'l';
    t.replace(kopf + 9, 6, " long ");
  }
  return ausgabe_anhaengen(u, ")");
}

/* ------------------------------------------------------------ settings */

void ausgabewerte(Uebersetzung& u, bool raster, const std::string& w1, const std::string& w2) {
  erweitert_schreiben(u, std::string(raster ? "__gr_get_gridcursor(&" : "__gr_get_menue_bitmapsize(&") + w1 + ",&" + w2 +
                             ");");
}

/* ------------------------------------------------------------ options */

bool schalter_nummer(Uebersetzung&, int, bool) { return false; }

/* The button bar exists on the Windows targets. */
std::string icon_schalter(Uebersetzung& u, const std::string& slot, bool) {
  return u.g.z.windows ? " __icons_enab(" + slot + ");" : "";
}

/* ------------------------------------------------------------ declarations */

std::string lokale_deklaration(Uebersetzung&, int typ, const std::string& h, const std::string& kommentar) {
  if (typ == 1) return "  STRING " + h + kommentar;
  return (typ == 2 ? "  double " : "  long ") + h + "=0" + kommentar;
}

void lokale_initialisieren(Uebersetzung& u) {
  for (size_t i = 0; i < u.g.lokale.size(); ++i) {
    if (u.g.lokale[i].art == 1) zeile_schreiben(u, "  hh_" + std::to_string(i + 1) + "=__hinit(1);");
  }
}

/* __swap(kind,length,ref,decimals,kind,length,ref,decimals,hfrei); */
std::string tausch_kopf(Uebersetzung&, bool, const Tauschvariable&) { return "__swap("; }

void tausch_mitte(Uebersetzung& u, bool, const Tauschvariable&) { u.anweisungstext += ","; }

void tausch_schluss(Uebersetzung& u, bool, const Tauschvariable&, const Tauschvariable&, const std::string&) {
  u.anweisungstext += ",hfrei);";
}

/* __field((int)(channel),(long)(length),h_1,(long)(length),h_2,CHNULL); */
void field_variable(Uebersetzung& u, std::string& zeile, size_t) { zeile += u.hv.c_name + ",(long)("; }

void field_schluss(Uebersetzung& u, const std::string& zeile) {
  zeile_schreiben(u, zeile.substr(0, zeile.size() - 8) + ",CHNULL);");
}

/* ------------------------------------------------------------ channels */

using enum kanaele::Code;

std::string druckkopf(const Druck& d, const char* routine) { return std::string(routine) + "(" + d.kanal + ","; }

std::string druck_leerzeile(const Druck& d) { return "__pra(" + d.kanal + ",\"\",1,linefeed,\";\");"; }

/* The parentheses close the channel's cast, the call and what the target's
** head left open. */
void eingabe(Uebersetzung& u, bool zeile, bool text, bool feld, bool maske, bool) {
  if (!feld && !maske) u.anweisungstext += text ? "," : "= ";
  const int zu = feld || maske || text ? 3 : 2;
  u.anweisungstext += std::string(zeile ? "__linp(" : text ? "__ainp(" : "__ninp(") + "(int)(" + u.vorspanntext +
                      std::string(static_cast<size_t>(zu), ')') + ";";
}

void rollbereich(Uebersetzung& u, int code) {
  const std::string rest =
      ",&rolla,&rolle,&rolly,rollz,&rollanf,&rollend,feldatt,feldvar,frf,funkma,__macros,&sprung,&nextfld,&fenr);";
  switch (code) {
    case kROLL: zeile_schreiben(u, "__roll(1" + rest); break;
    case kROLLBACK: zeile_schreiben(u, "__roll(-1" + rest); break;
    case kTOPLINE: zeile_schreiben(u, "rolly=rollanf; __fles_aktualisieren_f(win_f[wtiefe]);"); break;
    default:
      zeile_schreiben(u, "__rocl(rollz); rolly=rollanf;");
      zeile_schreiben(u, "__dform();");
  }
}

/* ------------------------------------------------------------ bindings */

std::string tastenkopf(int nummer) { return "__onfu(" + std::to_string(nummer) + ",funkma,funkte,"; }

std::string ereigniszeile(const Bindung& b, const std::string& macro, const std::string&) {
  const std::string n = std::to_string(b.nummer);
  return "gfunkma[" + n + "]=" + (macro == "0" ? "0" : "__macros") + "; gfunknr[" + n + "]=" + macro + ";";
}

/* The timers are the Windows targets'. */
std::string timerzeile(Uebersetzung& u, int t) { return u.g.z.windows ? "__user_timer(" + std::to_string(t) + ");" : ""; }

std::string auswahltaste(int taste, const std::string& label) {
  return "__onselfu(" + std::to_string(taste) + "," + label + ");";
}

/* A literal of the text pool, or one that stayed in the line. */
std::string literal_im_text(Uebersetzung& u, const std::string& t) {
  if (beginnt_mit(t, "__konst(t_")) {
    const size_t nr = std::strtoul(t.c_str() + 10, nullptr, 10);
    return nr >= 1 && nr <= u.g.textpool.size() ? u.g.textpool[nr - 1] : "";
  }
  return beginnt_mit(t, "__konst(\"") ? t.substr(8) : "";
}

/* ------------------------------------------------------------ the preprocessor */

void symbole(Uebersetzung& u) {
  const char* familie = u.g.z.windows ? "GEN_WINDOWS" : u.g.z.dos ? "GEN_MSDOS" : "GEN_UNIX";
  u.vorprozessor_symbole.push_back(Symbol{familie, 1});
  if (u.g.z.win32) u.vorprozessor_symbole.push_back(Symbol{"GEN_WIN32", 1});
}

/* ------------------------------------------------------------ file built-ins */

/* A string literal is a text of the pool, "__konst(t_N)" or "t_N". */
bool nur_literal(const std::string& text) {
  static const std::regex muster(R"(^(__konst\()?t_[0-9]+\)?$)");
  return std::regex_match(text, muster);
}

std::string reportfeld(const std::string& operand, const std::string&) { return operand + "->p"; }

std::string reportvariable(const std::string& c_name, const std::string&) { return "(char *)&" + c_name; }

/* C passes the report's attributes and the field of the total. */
std::string reportschluss(const char* summenfeld) { return std::string(",repatt,repvar,rfeldmax,") + summenfeld; }

/* C names pictures in capitals. */
bool bildname(std::string& name) {
  __gross(name.data());
  return true;
}

/* The system variables of the Windows family have forms of their own. */
int systemvariablen_spalte(const gen::Zustand& g) { return g.z.windows ? 1 : 0; }

/* Each family (32-bit Windows, 16-bit Windows, the others) has its stack size. */
int& stapelgroesse(gen::Zustand& g) { return g.z.win32 ? g.stack_win32 : g.z.windows ? g.stack_win16 : g.stack_dos; }

/* The line of a control statement without operands, "" for another code. */
const char* einfache_steuerung(int code) {
  static const struct {
    int code;
    const char* zeile;
  } kZeilen[] = {
      {steuerung::kENDMENUE, "sprung=1; endmenue=1; mnr=0; goto e99;"},
      {steuerung::kTERMINATE, "__indcl(1);"},
      {steuerung::kEXIT, "__indcl(0); __ende(); exit(0); "},
      {steuerung::kQUITSELECT, "if (sel_aktiv || trview_aktiv) { sprung=1; endselect=1; goto e99; }"},
      {steuerung::kENDSELECT, "if (sel_aktiv || trview_aktiv) { sprung=1; endselect=2; goto e99; }"},
      {steuerung::kNEXTLINE, "sprung=1; rep_flag=1; goto e99;"},
      {steuerung::kNEXTBLOCK, "sprung=1; rep_flag=2; goto e99;"},
      {steuerung::kNEXTREPFIELD, "sprung=1; rep_flag=3; goto e99;"},
      {steuerung::kENDREP, "sprung=1; rep_flag=99; goto e99;"},
      {steuerung::kNEWLINE, "__rdru(\"\",hfrei);"},
      {steuerung::kREPEATLINE, "rep_repeat=1;"},
      {steuerung::kPRINTSCREEN, "__prscrn();"},
  };
  for (const auto& z : kZeilen) {
    if (z.code == code) return z.zeile;
  }
  return "";
}

}  // namespace

/* The C column of the targets' table (zieltabelle.h). */
const Zielformen kZielC = {
    ZIELFORMEN(ZIELFORM_C, ZIELFORM_ROUTINE)
    .dateifunktionen = {ZIELFORMEN_DATEIEN(ZIELFORM_C, ZIELFORM_ROUTINE)},
};

}  // namespace mc
