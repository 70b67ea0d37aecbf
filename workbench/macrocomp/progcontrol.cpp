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
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

using enum steuerung::Code;


/* The statements without operands, whose line the target gives
** (einfache_steuerung), and whether they leave the macro. */
struct Einfach {
  int code;
  bool verlassen;
};

const Einfach kEinfach[] = {
    {kENDMENUE, true},   {kTERMINATE, true}, {kEXIT, true},       {kQUITSELECT, true},
    {kENDSELECT, true},  {kNEXTLINE, true},  {kNEXTBLOCK, true},  {kNEXTREPFIELD, true},
    {kENDREP, true},     {kNEWLINE, false},  {kREPEATLINE, false}, {kPRINTSCREEN, false},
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
  zeile_schreiben(u, zeile_mit_rueckgabe(u, ziel(u).einfache_steuerung(e.code)));
  if (e.verlassen) u.unerreichbar = true;
  return 1;
}

int endprog(Uebersetzung& u) {
  if (u.funktion_aktuell != 0) return fehler_melden(u, 225);
  zeile_schreiben(u, ziel(u).endprog(u));
  u.unerreichbar = true;
  return 1;
}

int readselect(Uebersetzung& u) {
  zeile_schreiben(u, ziel(u).readselect);
  if (*ziel(u).sync_schluss) zeile_schreiben(u, ziel(u).sync_schluss);
  return fehlerblock_uebersetzen(u, 1);
}

int startselect(Uebersetzung& u, int code) {
  std::string n;
  if (wahlzahl(u, &n) < 0) return -1;
  const bool neu = code == kRESTARTSELECT;
  zeile_schreiben(u, ziel(u).startselect(neu, n));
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
    zeile_schreiben(u, ziel(u).macroname_setzen(u.macro_nr_text));
  }
  return 1;
}

/* REPLINE s, PRINTER = s, UNGETCHAR [(n)] s. */
int textanweisung(Uebersetzung& u, int code) {
  std::string n, s;
  if (code == kPRINTER && gleich_erwarten(u) < 0) return -1;
  if (code == kUNGETCHAR && wahlzahl(u, &n) < 0) return -1;
  if (ausdruck_text(u, 1, &s) < 0) return -1;
  const std::string art = n.empty() ? "0," : "(int)(" + n + "),";
  const char* vorlage = code == kREPLINE ? ziel(u).repline : code == kPRINTER ? ziel(u).printer : ziel(u).ungetchar;
  zeile_schreiben(u, form_einsetzen(vorlage, {s, art}));
  if (code == kUNGETCHAR) u.hilf_frei_ruecksetzen = true;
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
  if (ziel(u).behaelt(u, kWJ)) zeile_schreiben(u, ziel(u).laufzeit + zeile);
  return 1;
}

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
  hv_anfrage_neu(u);
  u.hv.art = 1;
  u.hv.feld = index ? 0 : -1;
  if (gen::hvar_nummer(name, u.hv, u.g) < 0) return -1;
  const bool dimensioniert = u.hv.feld != -1;
  if (!index) {
    if (dimensioniert) {
      u.fehlerspalte = u.spalte - 1;
      return fehler_melden(u, 143);
    }
    v->text = u.hv.c_name;
    return 1;
  }
  if (!dimensioniert) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 139);
  }
  Feldzugriff f;
  f.name = name;
  f.text = u.hv.c_name;
  f.nummer = ganzzahl_bei(u.hv.nummer_text());
  u.ebene = 0;
  u.ebenen_text[0] = u.hv.c_name;
  if (feldelement_uebersetzen(u, f) < 0) return -1;
  v->text = u.ebenen_text[0];
  return 1;
}

/* NOBLANK (n, var), LSTRIP (var, n), RSTRIP (var, n), MSTRIP (var, a, n). */
int strip(Uebersetzung& u, int code) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  std::string kopf, n, a;
  if (code == kNOBLANK) {
    if (ausdruck_text(u, 2, &n) < 0 || komma_erwarten(u) < 0) return -1;
    kopf = form_einsetzen(ziel(u).noblank_kopf, {n});
  } else {
    kopf = code == kLSTRIP ? ziel(u).lstrip_kopf : code == kRSTRIP ? ziel(u).rstrip_kopf : ziel(u).mstrip_kopf;
  }
  Stripvariable v;
  naechstes_zeichen(u);
  const int anfang = u.spalte;
  if (stripvariable(u, &v) < 0) return -1;
  if (code == kNOBLANK && v.feld && n != "0") {
    u.fehlerspalte = anfang;
    return fehler_melden(u, 210);
  }
  const std::string ganz = std::string(",") + ziel(u).ganzzahl;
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
  zeile_schreiben(u, ziel(u).stripzeile(v, kopf + v.text + rest));
  return 1;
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
  const bool meldung = code == kERRORMES || code == kMESSAGE;
  if (meldung && gleich_erwarten(u) < 0) return -1;
  const bool programm = code == kCHAIN || code == kRUN;
  std::string s, s2;
  u.literal_roh = programm;
  const int r = ausdruck_text(u, 1, &s);
  u.literal_roh = false;
  if (r < 0) return -1;
  if (code == kRENAME && (komma_erwarten(u) < 0 || ausdruck_text(u, 1, &s2) < 0)) return -1;
  const std::string zeile = ziel(u).programmaufruf(u, code, s, s2, meldung);
  if (!meldung) u.hilf_frei_ruecksetzen = false;
  zeile_schreiben(u, zeile);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
  if (programm) programm_merken(u, 2, literal_von(s));
  const bool datei = code == kKILL || code == kKILL_CLIENT || code == kKILL_DIRECTORY || code == kMAKE_DIRECTORY ||
                     code == kRENAME;
  if (!datei) return 1;
  if (*ziel(u).sync_schluss) zeile_schreiben(u, ziel(u).sync_schluss);
  return fehlerblock_uebersetzen(u, 1);
}

}  // namespace mc
