/*
** Program and menu control: the statements that end the program, a menu,
** a selection list or a report step, the report and strip statements, a
** few window statements (steuerung_uebersetzen), and the statements that
** run programs and commands, show messages and delete, create or rename
** files and folders (programmaufruf_uebersetzen).
**
** A statement that leaves the macro does so in C through the macro's exit
** e99 ("sprung=1; ... goto e99;"), in Java through a return, and makes the
** next statement unreachable:
**
**   ENDPROG     main program: if (callmask==0) __indcl(1); else { sprung=1;
**               mnr=0; goto e99; }    sub-program: sprung=1; mnr=0; goto e99;
**   ENDMENUE    sprung=1; endmenue=1; mnr=0; goto e99;
**   NEXTLINE    sprung=1; rep_flag=1; goto e99;
**
** Strip statements change a string variable in place (C) or assign it the
** result (Java); a file field is written back into its fixed length:
**
**   LSTRIP(A$, 2)        __strip(0,h_1,(long)(2));
**   MSTRIP(A$, 3, 2)     __mstripa(h_1,(long)(3),(long)(2));
**   RSTRIP(F.NAME, 1)    __strip(1,d_1[1],(long)(1)); __zuwa(d_1[1],30,d_1[1]);
**
** Commands and files: a literal goes to the run time as a bare C text,
** anything else as its text pointer; the statements on files are followed
** by their ON ERROR block:
**
**   KILL "ALT.DAT"       __kill("ALT.DAT",hfrei);  ON ERROR ... END
**   CHAIN "PROG2"        __indcl(0); __chain("PROG2",hfrei);
**
** CHAIN and RUN of a literal put the program on the generator's program
** list (programm_merken), so that it is generated in the same run.
*/
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {


enum Code {
  kCHAIN = 6, kENDPROG = 25, kERRORMES = 28, kKILL = 37, kMESSAGE = 42, kRUN = 63, kSHELL = 64, kNOBLANK = 86,
  kREPORT = 90, kNEXTLINE = 91, kNEXTBLOCK = 92, kNEWLINE = 93, kENDREP = 94, kREPLINE = 95, kPRINTER = 98,
  kREPEATLINE = 104, kNEXTREPFIELD = 107, kPRINTSCREEN = 108, kQUITSELECT = 111, kENDSELECT = 112,
  kREADSELECT = 113, kUNGETCHAR = 119, kSTARTSELECT = 128, kENDMENUE = 133, kSHELLW = 152, kTERMINATE = 172,
  kEXIT = 174, kLSTRIP = 201, kRSTRIP = 202, kGR_SET_WINDOWSTYLE = 259, kGR_HIDE = 261, kRESTARTSELECT = 266,
  kREPORT_D = 268, kENABLE_WINDOW = 273, kKILL_CLIENT = 301, kSHELL_CLIENT = 306, kSHELLW_CLIENT = 307,
  kKILL_DIRECTORY = 309, kMAKE_DIRECTORY = 310, kRENAME = 312, kMSTRIP = 326
};

/* The statements without operands: C line, Java line (a "R" at its end
** stands for the Java return text), and whether they leave the macro. */
struct Einfach {
  int code;
  const char* c;
  const char* java;
  bool verlassen;
};

const Einfach kEinfach[] = {
    {kENDMENUE, "sprung=1; endmenue=1; mnr=0; goto e99;", "endmenue = true; if (endmenue) return R", true},
    {kTERMINATE, "__indcl(1);", "zolm.exit(0,1); if (true) return -1;", true},
    {kEXIT, "__indcl(0); __ende(); exit(0); ", "zolm.exit(0,0); if (true) return -1;", true},
    {kQUITSELECT, "if (sel_aktiv || trview_aktiv) { sprung=1; endselect=1; goto e99; }", "zolmmain.endselect = 1;",
     true},
    {kENDSELECT, "if (sel_aktiv || trview_aktiv) { sprung=1; endselect=2; goto e99; }", "zolmmain.endselect = 2;",
     true},
    {kNEXTLINE, "sprung=1; rep_flag=1; goto e99;", "zolmmain.rep_flag = 1; if (zolmmain.rep_flag != 0) return R",
     true},
    {kNEXTBLOCK, "sprung=1; rep_flag=2; goto e99;", "zolmmain.rep_flag = 2; if (zolmmain.rep_flag != 0) return R",
     true},
    {kNEXTREPFIELD, "sprung=1; rep_flag=3; goto e99;",
     "zolmmain.rep_flag = 3; if (zolmmain.rep_flag != 0) return R", true},
    {kENDREP, "sprung=1; rep_flag=99; goto e99;", "zolmmain.rep_flag=99; if (zolmmain.rep_flag != 0) return R",
     true},
    {kNEWLINE, "__rdru(\"\",hfrei);", "zolmmain.__newline();", false},
    {kREPEATLINE, "rep_repeat=1;", "zolmmain.rep_repeat = 1;", false},
    {kPRINTSCREEN, "__prscrn();", "zolmmain.printScreen();", false},
};

/* "(" n ")" with a numeric n. */
int klammerzahl(Uebersetzung& u, std::string* n) {
  if (klammer_auf_erwarten(u) < 0 || ausdruck_text(u, 2, n) < 0 || klammer_zu_erwarten(u) < 0) return -1;
  return 1;
}

/* An optional "(" n ")": "" when none stands there. */
int wahlzahl(Uebersetzung& u, std::string* n) {
  n->clear();
  if (naechstes_zeichen(u) != 1 || u.zeichen != '(') return 1;
  return klammerzahl(u, n);
}

std::string zeile_mit_rueckgabe(Uebersetzung& u, const char* t) {
  std::string z = t;
  if (!z.empty() && z.back() == 'R') z.replace(z.size() - 1, 1, java_rueckgabe(u));
  return z;
}

int einfach(Uebersetzung& u, const Einfach& e) {
  zeile_schreiben(u, java_ziel(u) ? zeile_mit_rueckgabe(u, e.java) : e.c);
  if (e.verlassen) u.unerreichbar = true;
  return 1;
}

int endprog(Uebersetzung& u) {
  if (u.funktion_aktuell != 0) return fehler_melden(u, 225);
  if (java_ziel(u)) {
    zeile_schreiben(u, "endprog = true; if (endprog) return " + java_rueckgabe(u));
  } else if (u.g.unterprogramm) {
    zeile_schreiben(u, "sprung=1; mnr=0; goto e99;");
  } else {
    gen::zeile_schreiben(std::string(u.g.z.windows ? "if (callmask==0 && win_windowcall[wtiefe]==0)" : "if (callmask==0)") +
                         " __indcl(1); else { sprung=1; mnr=0; goto e99; }", u.g);
  }
  u.unerreichbar = true;
  return 1;
}

int readselect(Uebersetzung& u) {
  if (java_ziel(u)) {
    zeile_schreiben(u, "synchronized(zolmmain.ok_sync) { zolmmain.__rdsel(syncKey,false);");
    zeile_schreiben(u, " zolmmain.okMap_put(); }");
  } else {
    zeile_schreiben(u, "__rdsel(&sprung);");
  }
  return fehlerblock_uebersetzen(u, 1);
}

int startselect(Uebersetzung& u, int code) {
  std::string n;
  if (wahlzahl(u, &n) < 0) return -1;
  const bool neu = code == kRESTARTSELECT;
  if (java_ziel(u)) {
    gen::zeile_schreiben(std::string("zolmmain.__selrfr(") + (neu ? "3," : "2,") +
                         (n.empty() ? "-1);" : "(int)(" + n + "));"), u.g);
  } else {
    zeile_schreiben(u, std::string("if (sel_aktiv) { sprung=1; endselect=") + (neu ? "4" : "3") + "; goto e99; }");
  }
  u.unerreichbar = true;
  return 1;
}

int report(Uebersetzung& u, int code) {
  if (raute_erwarten(u) < 0) return -1;
  if (!ist_ziffer(zeichen_bei(u, u.spalte))) return fehler_melden(u, 193);
  long nummer = 0;
  while (ist_ziffer(zeichen_bei(u, u.spalte))) nummer = std::min(nummer * 10 + (zeichen_bei(u, u.spalte++) - '0'), 100000L);
  size_t index = 0;
  while (index < u.g.reports.size() && u.g.reports[index] != nummer) ++index;
  if (index == u.g.reports.size()) return fehler_melden(u, 202);
  zeile_schreiben(u, "__rprt(" + std::to_string(index + 1) + (code == kREPORT_D ? ",1);" : ",0);"));
  if (u.test_an || gen::option(10, u.g) == 'J' || gen::option(11, u.g) == 'J') {
    gen::zeile_schreiben(java_ziel(u) ? "zolmmain.thilf_macro = macroNames[" + u.macro_nr_text + "];"
                                     : "strcpy(macro,macname[" + u.macro_nr_text + "]);", u.g);
  }
  return 1;
}

/* REPLINE s, PRINTER = s, UNGETCHAR [(n)] s. */
int textanweisung(Uebersetzung& u, int code) {
  const bool java = java_ziel(u);
  std::string n, s;
  if (code == kPRINTER && gleich_erwarten(u) < 0) return -1;
  if (code == kUNGETCHAR && wahlzahl(u, &n) < 0) return -1;
  if (ausdruck_text(u, 1, &s) < 0) return -1;
  const std::string art = n.empty() ? "0," : "(int)(" + n + "),";
  switch (code) {
    case kREPLINE:
      zeile_schreiben(u, java ? "zolmmain.__repline(" + s + ");" : "__rdru(" + s + "->p,hfrei);");
      break;
    case kPRINTER:
      zeile_schreiben(u, java ? "zolmmain.__printcmd(0," + s + ");" : "__prin(" + s + "->p,hfrei);");
      break;
    default:
      gen::zeile_schreiben(java ? "zolmmain.__ungetchar(syncKey,this," + art + s + ",0);"
                                : "__puff3(" + art + s + "->p);", u.g);
      u.hilf_frei_ruecksetzen = true;
  }
  return 1;
}

/* GR_SET_WINDOWSTYLE (n), GR_HIDE (n), ENABLE_WINDOW (a, b): written for
** the Windows targets and Java, checked for the others. */
int fensteranweisung(Uebersetzung& u, int code) {
  std::string a, b, zeile;
  if (code == kENABLE_WINDOW) {
    if (klammer_auf_erwarten(u) < 0 || ausdruck_text(u, 2, &a) < 0 || komma_erwarten(u) < 0 || ausdruck_text(u, 2, &b) < 0 ||
        klammer_zu_erwarten(u) < 0) {
      return -1;
    }
    zeile = "__enable_window((int)(" + a + "),(int)(" + b + "));";
  } else {
    if (klammerzahl(u, &a) < 0) return -1;
    zeile = (code == kGR_HIDE ? "__gr_hide((int)(" : "__gr_set_windowstyle((int)(") + a + "));";
  }
  if (java_ziel(u)) {
    zeile_schreiben(u, "zolmmain." + zeile);
  } else if (u.g.z.windows) {
    zeile_schreiben(u, zeile);
  }
  return 1;
}

/* The string variable of a strip statement. */
struct Stripvariable {
  std::string text;            /* its target text */
  bool feld = false;           /* a file field: */
  std::string laenge, objekt, index;
};

int stripvariable(Uebersetzung& u, Stripvariable* v) {
  if (name_erwarten(u) < 0) return -1;
  if (keine_reservierte_variable(u) < 0) return -1;
  if (u.wortart != kStringvariable) return fehler_melden(u, 168);
  v->feld = u.wort_index == 1;
  if (v->feld) {
    v->text = u.operand_text;
    v->laenge = u.feld_laenge_text;
    v->objekt = u.datei_objekt;
    v->index = u.feld_index_text;
    return 1;
  }
  const std::string name = u.wort;
  const bool index = naechstes_zeichen(u) == 1 && u.zeichen == '(';
  u.g.hv = gen::HvarAnfrage{};
  u.g.hv.art = 1;
  u.g.hv.feld = index ? 0 : -1;
  if (gen::hvar_nummer(name, u.g) < 0) return -1;
  const bool dimensioniert = u.g.hv.feld != -1;
  if (!index) {
    if (dimensioniert) {
      u.fehlerspalte = u.spalte - 1;
      return fehler_melden(u, 143);
    }
    v->text = u.g.hv.c_name;
    return 1;
  }
  if (!dimensioniert) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 139);
  }
  Feldzugriff f;
  f.name = name;
  f.text = u.g.hv.c_name;
  f.nummer = std::atoi(u.g.hv.nummer_text.c_str());
  u.ebene = 0;
  u.ebenen_text[0] = u.g.hv.c_name;
  if (feldelement_uebersetzen(u, f) < 0) return -1;
  v->text = u.ebenen_text[0];
  return 1;
}

/* NOBLANK (n, var), LSTRIP (var, n), RSTRIP (var, n), MSTRIP (var, a, n). */
int strip(Uebersetzung& u, int code) {
  const bool java = java_ziel(u);
  if (klammer_auf_erwarten(u) < 0) return -1;
  std::string kopf, n, a;
  if (code == kNOBLANK) {
    if (ausdruck_text(u, 2, &n) < 0 || komma_erwarten(u) < 0) return -1;
    kopf = (java ? "ZolmStatic.__noblank((int)(" : "__noblnk((int)(") + n + "),";
  } else if (java) {
    kopf = code == kLSTRIP ? "zolmmain.__lstrip(" : code == kRSTRIP ? "zolmmain.__rstrip(" : "zolmmain.__mstrip(";
  } else {
    kopf = code == kLSTRIP ? "__strip(0," : code == kRSTRIP ? "__strip(1," : "__mstripa(";
  }
  Stripvariable v;
  naechstes_zeichen(u);
  const int anfang = u.spalte;
  if (stripvariable(u, &v) < 0) return -1;
  if (code == kNOBLANK && v.feld && n != "0") {
    u.fehlerspalte = anfang;
    return fehler_melden(u, 210);
  }
  const std::string ganz = java ? ",(int)(" : ",(long)(";
  std::string rest;
  if (code == kMSTRIP) {
    if (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &a) < 0) return -1;
    rest = ganz + a + ")";
  }
  if (code != kNOBLANK) {
    if (komma_erwarten(u) < 0 || ausdruck_text(u, 2, &n) < 0) return -1;
    rest += ganz + n + ")";
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  const std::string& x = v.text;
  const std::string aufruf = kopf + x + rest;
  if (!v.feld) {
    zeile_schreiben(u, java ? x + " = " + aufruf + ");" : aufruf + ");");
  } else if (java) {
    zeile_schreiben(u, v.objekt + ".set(" + v.index + "," + aufruf + "));");
  } else {
    zeile_schreiben(u, aufruf + "); __zuwa(" + x + "," + v.laenge + "," + x + ");");
  }
  return 1;
}

/* The C operand of a command: a literal as the bare text, else the text
** pointer; then the tail. */
std::string c_operand(const std::string& s, bool mit_hfrei) {
  const bool literal = beginnt_mit(s, "__konst(\"");
  return (literal ? s.substr(8, s.size() - 9) : s + "->p") + (mit_hfrei ? ",hfrei);" : ");");
}

/* The literal text that s holds, from its opening quote; "" for none. */
std::string literal_von(const std::string& s) {
  if (beginnt_mit(s, "__konst(\"")) return s.substr(8);
  if (beginnt_mit(s, "zolm.getString(\"")) return s.substr(15);
  return beginnt_mit(s, "\"") ? s : "";
}

}  // namespace

std::string java_rueckgabe(Uebersetzung& u) { return u.funktion_aktuell != 0 ? "ret;" : "-1;"; }

int programm_merken(Uebersetzung& u, int art, const std::string& name) {
  std::string n;
  if (art == 1) {
    if (gen::option(2, u.g) != 'J' || name.size() > 8) return 1;
    n = name;
  } else {
    if (gen::option(1, u.g) != 'J' || name.empty() || name[0] != '"') return 1;
    for (size_t i = 1; i < name.size() && n.size() < 8 && name[i] != '"' && name[i] != '.'; ++i) n += name[i];
  }
  n = gen::auffuellen(n, 8);
  for (char& c : n) {
    if (!ist_buchstabe(c) && !ist_ziffer(c) && c != ' ') return 1;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (u.g.programmliste.size() >= 1000) return 1;
  int haupt = 0;
  if (art == 1 && u.g.aktuelles_programm >= 1 && static_cast<size_t>(u.g.aktuelles_programm) <= u.g.programmliste.size()) {
    const int eigen = u.g.programmliste[static_cast<size_t>(u.g.aktuelles_programm - 1)].haupt;
    haupt = eigen != 0 ? eigen : u.g.aktuelles_programm;
  }
  for (const gen::Programmeintrag& e : u.g.programmliste) {
    if (e.name == n && e.haupt == haupt) return 1;
  }
  u.g.programmliste.push_back(gen::Programmeintrag{n, haupt, ' '});
  return 1;
}

int steuerung_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  int r = 1;
  const Einfach* e = nullptr;
  for (const Einfach& k : kEinfach) {
    if (k.code == code) e = &k;
  }
  if (e) {
    if (u.funktion_aktuell != 0 && code == kENDMENUE) return fehler_melden(u, 225);
    r = einfach(u, *e);
  } else {
    switch (code) {
      case kENDPROG: r = endprog(u); break;
      case kREADSELECT: return readselect(u);
      case kSTARTSELECT:
      case kRESTARTSELECT: r = startselect(u, code); break;
      case kREPORT:
      case kREPORT_D: r = report(u, code); break;
      case kREPLINE:
      case kPRINTER:
      case kUNGETCHAR: r = textanweisung(u, code); break;
      case kGR_SET_WINDOWSTYLE:
      case kGR_HIDE:
      case kENABLE_WINDOW: r = fensteranweisung(u, code); break;
      default: r = strip(u, code); break;
    }
  }
  if (r < 0) return -1;
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  return 1;
}

int programmaufruf_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = false;
  u.hilf_frei_ruecksetzen = true;
  const bool java = java_ziel(u);
  const bool meldung = code == kERRORMES || code == kMESSAGE;
  if (meldung && gleich_erwarten(u) < 0) return -1;
  const bool programm = code == kCHAIN || code == kRUN;
  std::string s, s2;
  u.literal_roh = programm;
  const int r = ausdruck_text(u, 1, &s);
  u.literal_roh = false;
  if (r < 0) return -1;
  if (code == kRENAME && (komma_erwarten(u) < 0 || ausdruck_text(u, 1, &s2) < 0)) return -1;
  const std::string c = c_operand(s, !meldung);
  const std::string sync = "synchronized(zolmmain.ok_sync) { ";
  const char* shellw = u.g.z.windows ? "__shellw(" : "__syst(";
  std::string zeile;
  switch (code) {
    case kCHAIN: zeile = java ? "zolmmain.__chain(" + s + ");" : "__indcl(0); __chain(" + c; break;
    case kRUN: zeile = java ? "zolmmain.__chain(" + s + ");" : "__indcl(0); __run(" + c; break;
    case kSHELL: zeile = java ? "zolmmain.__shell(false,false," + s + ");" : "__syst(" + c; break;
    case kSHELLW: zeile = java ? "zolmmain.__shell(true,false," + s + ");" : shellw + c; break;
    case kSHELL_CLIENT: zeile = java ? "zolmmain.__shell(false,true," + s + ");" : "__syst(" + c; break;
    case kSHELLW_CLIENT: zeile = java ? "zolmmain.__shell(true,true," + s + ");" : shellw + c; break;
    case kMESSAGE: zeile = java ? "zolmmain.__mess(syncKey,0," + s + ",null);" : "__mess(" + c; break;
    case kERRORMES:
      zeile = java ? "if (zolmmain.__errmes(syncKey,1," + s + ",null) == -1) return " + java_rueckgabe(u)
                   : "__errmes(" + c;
      break;
    case kKILL: zeile = java ? sync + "zolmmain.__kill(" + s + ");" : "__kill(" + c; break;
    case kKILL_CLIENT:
      zeile = java ? sync + (u.g.z.zweischicht ? "zolmmain.__kill_client(" : "zolmmain.__kill(") + s + ");"
                   : "__kill(" + c;
      break;
    case kKILL_DIRECTORY: zeile = java ? sync + "zolmmain.__kill_dir(" + s + ");" : "__kill_dir(" + c; break;
    case kMAKE_DIRECTORY: zeile = java ? sync + "zolmmain.__make_dir(" + s + ");" : "__make_dir(" + c; break;
    default:
      zeile = java ? sync + "zolmmain.__rename(" + s + "," + s2 + ");" : "__rename(" + s + ",hfrei," + s2 + ");";
      break;
  }
  if (!meldung) u.hilf_frei_ruecksetzen = false;
  zeile_schreiben(u, zeile);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  if (programm) programm_merken(u, 2, literal_von(s));
  const bool datei = code == kKILL || code == kKILL_CLIENT || code == kKILL_DIRECTORY || code == kMAKE_DIRECTORY ||
                     code == kRENAME;
  if (!datei) return 1;
  if (java) zeile_schreiben(u, " zolmmain.okMap_put(); }");
  return fehlerblock_uebersetzen(u, 1);
}

}  // namespace mc
