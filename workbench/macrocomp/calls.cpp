/*
** CALL statements and their neighbours: calls of masks, sub-programs and C
** functions (CALL), of dialogs (CALLDIALOG) and macros (MACRO); the jumps
** out of a field or macro (NEXTFIELD, QUIT, REPEAT); the screen and window
** statements CLS, CLEAR, COLOR, SETCOLOR, SETCOL, WINDOW, WCLOSE, WCLEAR,
** NODISPLAY, GR_ICONHELPFONTNAME; and GETCHAR, INCLUDE, RANDOMIZE,
** MESSAGELINE, REPLEN, LOCKTIMEOUT.
**
**   CALL #12             __calmsk(3,hfrei);            (mask 12 is the third)
**   CALL ABRECHNG        abrechng();  between the lines that save and
**                        restore the caller's mask state
**   CALL F(&A%, (LONG)(B), C$->P)   f(&h_1,(long)(h_2),h_3->p);
**   MACRO ENDE           __macros(4); if (sprung==1 || nextfld==1) goto e99;
**
** A called sub-program is put on the generator's program list
** (programm_merken), so that it is generated in the same run. The names of
** the built-in CALL functions (file and colour dialogs, serial ports,
** registry ...) are looked up first; their argument lists are translated
** through the slot pseudofunktion_uebersetzen.
**
** INCLUDE pastes a C "#include" line: the literal's text is written as a C
** string literal, its backslashes and double quotes escaped, so that a file
** name can never end the literal early or change the line.
*/
#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"

namespace mc {

namespace {

using gen::g;

enum Code {
  kCALL = 4, kCLS = 8, kCOLOR = 9, kGETCHAR = 32, kINCLUDE = 35, kMACRO = 41, kNEXTFIELD = 43, kNODISPLAY = 44,
  kQUIT = 55, kRANDOMIZE = 56, kREPEAT = 59, kMESSAGELINE = 78, kCLEAR = 81, kWCLOSE = 83, kWINDOW = 84,
  kWCLEAR = 85, kREPLEN = 96, kSETCOL = 100, kLOCKTIMEOUT = 101, kSETCOLOR = 106, kCALLDIALOG = 182,
  kGR_ICONHELPFONTNAME = 262
};

const char* const kPseudofunktionen[] = {
    "__choosecolor", "__choosefont",    "__closecomm",   "__delregvalue",       "__dllfunction", "zoconfig",
    "__getprofilestring", "__getregvalue", "__getscreensize", "__getsystemdir", "__getversion", "__getwindowsdir",
    "__opencomm",    "__openfile",      "__openfile_client", "__readcomm",      "__setregvalue", "__topmost",
    "__wincopy",     "__winhelp",       "__winprint",    "__writecomm",         "__writeprofilestring"};

std::string i(const std::string& x) { return "(int)(" + x + ")"; }

/* The line that names the current macro again after a call. */
void macroname_zeile() {
  if (!test_an && gen::option(10) != 'J' && gen::option(11) != 'J') return;
  gen::zeile_schreiben(java_ziel() ? "zolmmain.thilf_macro = macroNames[" + macro_nr_text + "];"
                                   : "strcpy(macro,macname[" + macro_nr_text + "]);");
}

/* The digits after "#" (error 193 when none). */
int nummer_nach_raute(int* n) {
  if (raute_erwarten() < 0) return -1;
  if (!ist_ziffer(zeichen_bei(spalte))) return fehler_melden(193);
  *n = 0;
  while (ist_ziffer(zeichen_bei(spalte))) *n = std::min(*n * 10 + (zeichen_bei(spalte++) - '0'), 100000);
  return 1;
}

/* The statements of one keyword and an optional argument. */
int einfach(int code) {
  const bool java = java_ziel();
  if ((code == kNEXTFIELD || code == kQUIT || code == kREPEAT) && funktion_aktuell != 0) return fehler_melden(225);
  std::string n;
  switch (code) {
    case kCLS:
      if (naechstes_zeichen() == 1 && zeichen == '(') {
        ++spalte;
        if (ausdruck_text(2, &n) < 0 || klammer_zu_erwarten() < 0) return -1;
      }
      anweisungstext = java ? "zolmmain.__cls(syncKey,this," + (n.empty() ? "-1" : i(n)) + ");" : "__cls();";
      return 1;
    case kNEXTFIELD:
      anweisungstext = java ? "nextfield = 1; if (nextfield == 1) return " + java_rueckgabe() : "nextfld=1; goto e99;";
      unerreichbar = true;
      return 1;
    case kQUIT:
      anweisungstext = java ? "gotoMaske = 0; if (gotoMaske == 0) return 1;" : "goto e99;";
      unerreichbar = true;
      return 1;
    case kREPEAT:
      anweisungstext = java ? "gotoMaske = 1; fieldnr = -999; if (gotoMaske == 1) return " + java_rueckgabe()
                            : "if (sprung == -1) { fenr=frf[fenr]; sprung=1; goto e99; }";
      unerreichbar = true;
      return 1;
    case kNODISPLAY: anweisungstext = java ? "zolmmain.displayAll = 0; zolmmain.nodisplay = 1;" : "disp=0;"; return 1;
    case kRANDOMIZE: anweisungstext = java ? "zolmmain.__randomize();" : "__rand();"; return 1;
    case kCLEAR: anweisungstext = java ? "zolmmain.__clear();" : "__clear(feldatt,feldvar,feldmax);"; return 1;
    case kWCLOSE: anweisungstext = java ? "zolmmain.__wclose(this);" : "__wclose(restore_fl);"; return 1;
    case kWCLEAR: anweisungstext = java ? "zolmmain.__wclear();" : "__wclear();"; return 1;
    default: break;
  }
  /* MESSAGELINE, REPLEN, SETCOL, LOCKTIMEOUT = n */
  if (gleich_erwarten() < 0 || ausdruck_text(2, &n) < 0) return -1;
  const std::string c = code == kMESSAGELINE ? "meldz = " + i(n) + ";"
                        : code == kREPLEN   ? "zo_rep_lg = " + i(n) + ";"
                        : code == kLOCKTIMEOUT ? "locksec = " + i(n) + ";"
                        : java              ? "__setcol(" + i(n) + ");"
                                            : "setcol = " + i(n) + ";";
  anweisungstext = java ? "zolmmain." + c : c;
  return 1;
}

}  // namespace

/* The colour variables of a colour name in C ("coln1,coln2,coli1,coli2,"),
** "" when no name stands there. */
std::string farbvariablen(const std::string& nummer) {
  static const char* const kVariablen[] = {"",
                                           "coln1,coln2,coli1,coli2,",
                                           "cold1,cold2,coli1,coli2,",
                                           "coli1,coli2,cold1,cold2,",
                                           "colm1,colm2,cold1,cold2,",
                                           "colc1,colc2,coli1,coli2,",
                                           "colme1,colme2,cold1,cold2,",
                                           "colu1,colu2,cold1,cold2,"};
  return nummer.empty() ? "" : kVariablen[std::atoi(nummer.c_str())];
}

namespace {

/* COLOR name / n and SETCOLOR name / n = fg, bg. */
int farbe(int code) {
  const bool java = java_ziel();
  /* the colour belongs on the statement's own line */
  const int nach_wort = spalte;
  while (zeichen_bei(spalte) == ' ') ++spalte;
  if (zeichen_bei(spalte) == 0) {
    fehlerspalte = nach_wort;
    return fehler_melden(173);
  }
  const std::string nummer = farbattribut_nummer();
  const std::string v = farbvariablen(nummer);
  std::string n;
  if (nummer.empty() && ausdruck_text(2, &n) < 0) return -1;
  /* the first two colour variables */
  const size_t k1 = v.find(','), k2 = v.find(',', k1 + 1);
  const std::string v1 = v.substr(0, k1), v2 = nummer.empty() ? "" : v.substr(k1 + 1, k2 - k1 - 1);
  if (code == kCOLOR) {
    if (!java) anweisungstext = nummer.empty() ? "__wfarb(" + i(n) + ");" : "__color2(" + v1 + "," + v2 + ");";
    return 1;
  }
  std::string fg, bg;
  if (gleich_erwarten() < 0 || ausdruck_text(2, &fg) < 0 || komma_erwarten() < 0 || ausdruck_text(2, &bg) < 0) return -1;
  const std::string farben = ",(int)(" + fg + ")," + "(int)(" + bg + "));";
  if (java) {
    anweisungstext = "zolmmain.__setColor(syncKey,this," + (nummer.empty() ? i(n) : nummer) + farben;
  } else {
    anweisungstext = nummer.empty() ? "__setco2(" + i(n) + farben : "__setcol(&" + v1 + ",&" + v2 + farben;
  }
  return 1;
}

/* INCLUDE "file": C pastes an #include line, Java the file's lines. */
int include() {
  naechstes_zeichen();
  fehlerspalte = spalte;
  if (zeichen != '"') return fehler_melden(130);
  if (zeichenkette_lesen(0) < 0) return -1;
  const std::string name = literal_text;
  if (!java_ziel()) {
    std::string c = "\"";
    for (char z : name) {
      if (z == '\\' || z == '"') c += '\\';
      c += z;
    }
    gen::zeile_schreiben("#include " + c + "\"");
    return 1;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return fehler_melden(271);
  for (std::string z; std::getline(in, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    gen::zeile_schreiben(z);
  }
  return 1;
}

/* WINDOW(n, rows, cols, frame, attr, title [, option]). */
int fenster() {
  const bool java = java_ziel();
  std::string a[5], titel, option;
  if (klammer_auf_erwarten() < 0) return -1;
  for (int k = 0; k < 5; ++k) {
    if ((k > 0 && komma_erwarten() < 0) || ausdruck_text(2, &a[k]) < 0) return -1;
  }
  if (komma_erwarten() < 0 || ausdruck_text(1, &titel) < 0) return -1;
  if (naechstes_zeichen() == 1 && zeichen == ',') {
    ++spalte;
    if (ausdruck_text(2, &option) < 0 || klammer_zu_erwarten() < 0) return -1;
  } else if (naechstes_zeichen() == 1 && zeichen == ')') {
    ++spalte;
  } else {
    fehlerspalte = spalte;
    return fehler_melden(153);
  }
  const std::string mitte = i(a[0]) + ",(double)(" + a[1] + "),(double)(" + a[2] + ")," + i(a[3]) + "," + i(a[4]) +
                            "," + titel + (java ? "" : "->p") + (option.empty() ? ",0);" : "," + i(option) + ");");
  if (!java) {
    anweisungstext = "__window(0," + mitte;
    return 1;
  }
  const std::string rest = "zolmSubProg.id,zolm.zo_box_font,zolm.zo_box_style,zolmmain.wy,zolmmain.wx," + mitte;
  if (g.z.zweischicht) {
    gen::zeile_schreiben("try { Vector h_v5 = zolmmain.v5; clearv5();");
    anweisungstext = "      client.__window_cl(e_progname,h_v5," + rest + " } catch (Exception e) { zolmmain.exception(e); }";
  } else {
    anweisungstext = "zolmmain.__window(e_progname,0,null,this," + rest;
  }
  return 1;
}

/* GR_ICONHELPFONTNAME = s, n: Windows C targets and Java. */
int iconhilfeschrift() {
  std::string s, n;
  if (gleich_erwarten() < 0 || ausdruck_text(1, &s) < 0 || komma_erwarten() < 0 || ausdruck_text(2, &n) < 0) return -1;
  if (java_ziel()) {
    anweisungstext = "zolmmain.__iconhelpfontname(" + s + "," + i(n) + ");";
  } else if (g.z.windows) {
    anweisungstext = "__iconfontname(" + s + "," + i(n) + ");";
  }
  return 1;
}

/* CALLDIALOG #d: Windows targets only. */
int dialog_aufrufen() {
  int d = 0;
  if (nummer_nach_raute(&d) < 0) return -1;
  if (!g.z.windows) return fehler_melden(252);
  auto it = std::find(g.dialogliste.begin(), g.dialogliste.end(), d);
  if (it == g.dialogliste.end()) {
    if (g.dialogliste.size() >= 100) return fehler_melden(250);
    g.dialogliste.push_back(d);
    it = g.dialogliste.end() - 1;
  }
  gen::zeile_schreiben("__dialog(" + std::to_string(it - g.dialogliste.begin() + 1) + ");");
  macroname_zeile();
  return 1;
}

/* CALL #n. */
int maske_aufrufen() {
  int m = 0;
  if (nummer_nach_raute(&m) < 0) return -1;
  size_t k = 0;
  while (k < g.masken.size() && g.masken[k].nummer != m) ++k;
  if (k == g.masken.size()) return fehler_melden(109);
  const std::string n = std::to_string(k + 1);
  if (java_ziel()) {
    gen::zeile_schreiben("if (callMaske(true," + n + ",0,-1) == -1) return " + java_rueckgabe());
  } else {
    gen::zeile_schreiben("__calmsk(" + n + (g.z.windows ? ",hfrei,(void *)0,1,0);" : ",hfrei);"));
  }
  macroname_zeile();
  g.maskenaufruf_benutzt = true;
  return 1;
}

/* CALL name: a sub-program. */
int unterprogramm_aufrufen(const std::string& name) {
  programm_merken(1, name);
  if (java_ziel()) {
    std::string x = name;
    x[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(x[0])));
    const char* art = g.z.applet ? "_2T_Applet(zolm,client,mainprog).zolmSubProg;"
                      : g.z.zweischicht ? "_2T(zolm,client,mainprog).zolmSubProg;"
                                        : "(zolm,mainprog).zolmSubProg;";
    gen::zeile_schreiben("if ((esp = zolmmain.getSubProg(\"" + x + "\")) == null)");
    gen::zeile_schreiben("   esp = new " + x + art);
    gen::zeile_schreiben("if (zolmmain.runSubProg(esp,zolmmain.unterprogramme.size()) == -1) return " +
                         java_rueckgabe());
    gen::zeile_schreiben("showIcons = true;");
    macroname_zeile();
    return 1;
  }
  gen::zeile_schreiben("hsprung=sprung; hmnr=mnr; hfenr=fenr; hdisp1=disp1; h_e_col=e_col;");
  gen::zeile_schreiben("disp1=0; hmwind=mwindow; hueb=ueb; hendtast=end_taste;");
  gen::zeile_schreiben(name + "();");
  std::vector<std::string>& aufgerufen = g.aufgerufene_unterprogramme;
  if (std::find(aufgerufen.begin(), aufgerufen.end(), name) == aufgerufen.end()) aufgerufen.push_back(name);
  macroname_zeile();
  if (g.z.windows) gen::zeile_schreiben("p_dform=__dform;");
  gen::zeile_schreiben("if (endmenue==1) { sprung=1; mnr=0; goto e99; }");
  gen::zeile_schreiben("sprung=hsprung; fenr=hfenr; mnr=hmnr; mwindow=hmwind; ueb=hueb;");
  anweisungstext = "end_taste=hendtast; disp=disp+disp1; disp1=disp1+hdisp1; e_col=h_e_col; ";
  return 1;
}

/* The arguments of an external C function, after its "(". */
int c_argumente() {
  if (naechstes_zeichen() == 1 && zeichen == ')') {
    ++spalte;
    return ausgabe_anhaengen(")");
  }
  for (;;) {
    dll_argumente = true;
    naechstes_zeichen();
    if (zeichen == '&') {
      ++spalte;
      ausgabe_anhaengen("&");
    }
    naechstes_zeichen();
    bool cast = false;
    for (const char* t : {"(SHORT)(", "(INT)(", "(LONG)("}) {
      const std::string s = t;
      if (quellzeile.compare(static_cast<size_t>(spalte), s.size(), s) == 0) {
        std::string klein = s;
        for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ausgabe_anhaengen(klein);
        spalte += static_cast<int>(s.size());
        cast = true;
        break;
      }
    }
    const int r = teilausdruck_uebersetzen(0, 0);
    dll_argumente = false;
    if (r < 0) return -1;
    if (cast) {
      if (klammer_zu_erwarten() < 0) return -1;
      ausgabe_anhaengen(")");
    }
    if (quellzeile.compare(static_cast<size_t>(spalte), 3, "->P") == 0) {
      spalte += 3;
      ausgabe_anhaengen("->p");
    }
    if (naechstes_zeichen() == 1 && zeichen == ',') {
      ++spalte;
      ausgabe_anhaengen(",");
      continue;
    }
    if (klammer_zu_erwarten() < 0) return -1;
    return ausgabe_anhaengen(")");
  }
}

/* CALL name(...): Java's date, a built-in CALL function or a C function. */
int funktion_aufrufen_call(const std::string& name) {
  if (klammer_auf_erwarten() < 0) return -1;
  if (java_ziel() && name == "__idatum") {
    if (klammer_zu_erwarten() < 0) return -1;
    anweisungstext = "zolmmain.computeDate();";
    return 1;
  }
  for (const char* p : kPseudofunktionen) {
    if (name == p) return pseudofunktion_uebersetzen(name);
  }
  if (c_argumente() < 0) return -1;
  anweisungstext = ebenen_text[0] + ";";
  return 1;
}

int call(void) {
  if (naechstes_zeichen() == 1 && zeichen == '#') return maske_aufrufen();
  fehlerspalte = spalte;
  if (!ist_buchstabe(zeichen) && zeichen != '_') return fehler_melden(142);
  if (name_lesen(0) < 0) return -1;
  if (wortart == kReserviert) return fehler_melden(116);
  if (wortart == kStringvariable || wort_index == 1) return fehler_melden(142);
  std::string name = wort;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ebene = 0;
  ebenen_typ[0] = 2;
  ebenen_text[0] = name + "(";
  if (name.size() > 8 || (naechstes_zeichen() == 1 && zeichen == '(')) return funktion_aufrufen_call(name);
  return unterprogramm_aufrufen(name);
}

}  // namespace

int call_uebersetzen(int code) {
  sprung_pruefen = hilf_frei_ruecksetzen = false;
  anweisungstext.clear();
  int r = 1;
  switch (code) {
    case kCALL: r = call(); break;
    case kCALLDIALOG: return dialog_aufrufen();
    case kCOLOR:
    case kSETCOLOR: r = farbe(code); break;
    case kGETCHAR: {
      const int w = wort_lesen();
      if (w != 1) return w == 0 ? fehler_melden(168) : -1;
      if (wortart != kStringvariable) return fehler_melden(168);
      r = zuweisung_uebersetzen(kGetchar);
      hilf_frei_ruecksetzen = false;
      return r;
    }
    case kINCLUDE: return include();
    case kMACRO: {
      if (funktion_aktuell != 0) return fehler_melden(225);
      /* the name stands alone: a blank or the line end follows it */
      naechstes_zeichen();
      int ende = spalte;
      while (ist_buchstabe(zeichen_bei(ende)) || ist_ziffer(zeichen_bei(ende)) || zeichen_bei(ende) == '.') ++ende;
      if (ende > spalte && zeichen_bei(ende) != ' ' && zeichen_bei(ende) != 0) {
        fehlerspalte = spalte;
        return fehler_melden(146);
      }
      if (macroname_lesen(0, 0) < 0) return -1;
      anweisungstext = java_ziel() ? "if (__macros(" + arbeitstext + ",syncKey) == -1) return -1;"
                                   : "__macros(" + arbeitstext + "); if (sprung==1 || nextfld==1) goto e99;";
      break;
    }
    case kWINDOW: r = fenster(); break;
    case kGR_ICONHELPFONTNAME:
      /* only checked where the target has no icon help */
      if (iconhilfeschrift() < 0) return -1;
      if (anweisungstext.empty()) return 1;
      break;
    default: r = einfach(code); break;
  }
  if (r < 0) return -1;
  if (!anweisungstext.empty()) gen::zeile_schreiben(anweisungstext);
  freigabe_und_sprung(hilf_frei_ruecksetzen, sprung_pruefen);
  sprung_pruefen = false;
  return 1;
}

}  // namespace mc
