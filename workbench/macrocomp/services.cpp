/*
** The extended statements that call services of the run time: window
** depth, page break, tracing, refreshing and closing selection lists and
** other views, the print recorder, centred printing, the progress bar,
** report block lengths, field access rights, field positions fixed when
** the program is generated, waiting, console output, locale and character
** sets, and the index files a program adds while it runs.
**
**   WQUIT (2)                  __wquit((int)(2));
**   ALLOW_ACCESS KUNDEN.NAME   __field_access(1,3,2);    (file 3, field 2)
**   GET_FIELDPOS(KUNDEN.NAME, &P%, &L%)    h_1=9; h_2=30;
**
** They share the frame of the settings statements (extended.cpp): most are
** rows of a table of argument patterns and texts. ADD_INDEXFILE and
** REMOVE_INDEXFILE are followed by an ON ERROR block; where the target
** writes nothing for them, a block that follows is still read and
** translated behind a cleared status, so that the same source translates
** for every target and the block never runs there.
*/
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/extended.h"
#include "workbench/macrocomp/state.h"

namespace mc {

using gen::g;

namespace {

enum Code {
  kWQUIT = 88, kREFRESHSELECT = 127, kLP_AUTORECORDER_ON = 252, kREFRESHSELECTA = 249, kALLOW_ACCESS = 233,
  kDENY_ACCESS = 234, kGET_FIELDPOS = 275, kRECORDER_ON = 255, kADD_INDEXFILE = 324, kREMOVE_INDEXFILE = 325
};

const Tabellenanweisung kDienste[] = {
    {89, "", "__wret();", "zolmmain.__set_wdepth(syncKey,this,2,0);", kAlleZiele},
    {269, "=x", "__set_wdepth((int)(%1));", "zolmmain.__set_wdepth(syncKey,this,0,(int)(%1));", kAlleZiele},
    {118, "", "__newpge();", "zolmmain.__newpage();", kAlleZiele},
    {303, "=s", "__zuwh(traceout,%1);", "zolmmain.traceout = %1;", kAlleZiele},
    {311, "", "", "zolmmain.__reset_select();", kNurJava},
    {318, "(x)", "", "zolmmain.__close_messagebox((int)(%1));", kNurJava},
    {319, "(x)", "", "zolmmain.__close_select((int)(%1));", kNurJava},
    {320, "(x)", "", "zolmmain.__close_treeview((int)(%1));", kNurJava},
    {321, "(x)", "", "zolmmain.__close_tabcontrol((int)(%1));", kNurJava},
    {322, "(x)", "", "zolmmain.__close_windowcall((int)(%1));", kNurJava},
    {190, "", "lp_recorder_on = 1;", "zolmmain.__printcmd(9,\"1\");", kAlleZiele},
    {191, "", "if (lp_recorder_on==1) { __prin(\"\",hfrei); lp_recorder_on=0; }", "zolmmain.__printcmd(9,\"0\");",
     kAlleZiele},
    {253, "", "autorecorder_fl=0;", "zolmmain.autorecorder_fl = 0; ", kAlleZiele},
    {296, "(s,x)", "__pra(-2,\"\",1,%1,\";\");", "zolmmain.__lprint_justified(1,%1,(double)(%2));", kFensterOderJava},
    {297, "(s,x)", "__pra(-2,\"\",1,%1,\";\");", "zolmmain.__lprint_justified(2,%1,(double)(%2));", kFensterOderJava},
    {205, "(x,x,x,x,x,x)", "__workline((int)(%1),(int)(%2),(int)(%3),(int)(%4),(int)(%5),(int)(%6));",
     "zolmmain.__workingline((int)(%1),(int)(%2),(int)(%3),(int)(%4),(int)(%5),(int)(%6));", kAlleZiele},
    {223, "=x", "__rep_datablocklength((int)(%1));", "zolmmain.__rep_datablocklength((int)(%1));", kAlleZiele},
    {224, "=x", "__rep_groupblocklength((int)(%1));", "zolmmain.__rep_groupblocklength((int)(%1));", kAlleZiele},
    {225, "=x", "__rep_endblocklength((int)(%1));", "zolmmain.__rep_endblocklength((int)(%1));", kAlleZiele},
    {278, "(x)", "__sleep((int)(%1));", "zolm.__sleep((int)(%1));", kAlleZiele},
    {284, "=s", "__stdout(%1);", "System.out.println(%1);", kAlleZiele},
    {285, "", "__idatum();", "zolmmain.computeDate();", kAlleZiele},
    {292, "=s,s", "", "zolmmain.__set_locale(%1,%2);", kNurJava},
    {304, "=s", "", "zolmmain.output_charset = %1;", kNurJava},
    {305, "=s", "", "zolmmain.input_charset = %1;", kNurJava},
    {295, "(s,x)", "", "zolmmain.__terminate_server_on_exit(%1,%2);", kNurJava},
};

const Tabellenanweisung* dienst(int code) {
  for (const Tabellenanweisung& a : kDienste) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

/* An optional "(" x ")": 1 with the value, 0 without one, -1 on an error. */
int wahlweise_wert(std::string* x) {
  if (naechstes_zeichen() != 1 || zeichen != '(') return 0;
  std::vector<std::string> werte;
  if (argumente_lesen("(x)", &werte) < 0) return -1;
  *x = werte[0];
  return 1;
}

/* WQUIT [(n)], REFRESHSELECT [(n)] and LP_AUTORECORDER_ON [(n)]. */
int mit_wahlwert(int code) {
  std::string x;
  const int r = wahlweise_wert(&x);
  if (r < 0) return -1;
  const bool java = java_ziel();
  const std::string wert = r == 1 ? "(int)(" + x + "))" : std::string(code == kREFRESHSELECT ? "-1)" : "0)");
  std::string zeile;
  if (code == kWQUIT) {
    zeile = (java ? "zolmmain.__set_wdepth(syncKey,this,1," : "__wquit(") + wert + ";";
  } else if (code == kREFRESHSELECT) {
    /* the C run time refreshes every list; the number is for Java */
    zeile = java ? "zolm.__selrfr(1," + wert + ";" : "__selrfr(0);";
  } else {
    zeile = std::string(java ? "zolmmain.autorecorder_fl = 1; zolmmain." : "autorecorder_fl=1; ") +
            (r == 1 ? "show_f1button = (int)(" + x + ");" : "show_f1button=1;");
  }
  erweitert_schreiben(zeile);
  return 1;
}

/* REFRESHSELECTA(n [, item [, column [, header$]]]). */
int refreshselecta() {
  std::vector<std::string> werte;
  if (klammer_auf_erwarten() < 0) return -1;
  for (int n = 0; n < 4; ++n) {
    std::string x;
    if (ausdruck_text(n == 3 ? 1 : 2, &x) < 0) return -1;
    werte.push_back(x);
    if (n == 3) break;
    if (naechstes_zeichen() != 1 || (zeichen != ')' && zeichen != ',')) {
      fehlerspalte = spalte;
      return fehler_melden(153);
    }
    if (zeichen == ')') break;
    ++spalte;
  }
  if (klammer_zu_erwarten() < 0) return -1;
  const bool java = java_ziel();
  auto i = [](const std::string& x) { return "(int)(" + x + ")"; };
  std::string zeile = (java ? "zolm.__selarfr(" : "__selarfr(") + i(werte[0]) + ",";
  zeile += werte.size() >= 2 ? i(werte[1]) : "0";
  if (java) zeile += "," + (werte.size() >= 3 ? i(werte[2]) : "-1");
  zeile += "," + (werte.size() == 4 ? werte[3] : "pnull") + ");";
  erweitert_schreiben(zeile);
  return 1;
}

/* FILE[.FIELD] at the scan position: the file's number and, with
** mit_feld 1 after a ".", the field's (into g.dateiname, g.feldname);
** *feld is 0 without one. */
int datei_und_feld(int* datei, int* feld, bool* mit_punkt) {
  naechstes_zeichen();
  fehlerspalte = spalte;
  if (!ist_buchstabe(zeichen_bei(spalte))) return fehler_melden(206);
  std::string name;
  while (ist_buchstabe(zeichen_bei(spalte)) || ist_ziffer(zeichen_bei(spalte))) name += zeichen_bei(spalte++);
  if (name.size() > 8) return fehler_melden(102);
  g.dateiname = gen::auffuellen(name, 8);
  *datei = gen::datei_nummer();
  if (*datei < 0) return fehler_melden(102);
  *feld = 0;
  *mit_punkt = zeichen_bei(spalte) == '.';
  if (!*mit_punkt) return 1;
  ++spalte;
  fehlerspalte = spalte;
  const char erstes = zeichen_bei(spalte);
  if (!ist_buchstabe(erstes) && erstes != '.') return fehler_melden(103);
  std::string f;
  for (char c = zeichen_bei(spalte); ist_buchstabe(c) || ist_ziffer(c) || c == '.'; c = zeichen_bei(spalte)) {
    f += c;
    ++spalte;
  }
  if (zeichen_bei(spalte) == '$') {
    f += '$';
    ++spalte;
  }
  if (f.size() > 20) return fehler_melden(103);
  g.feldname = gen::auffuellen(f, 20);
  *feld = gen::dateifeld(*datei);
  if (*feld < 0) return fehler_melden(103);
  return 1;
}

/* ALLOW_ACCESS and DENY_ACCESS FILE[.FIELD]: the whole file is field 0. */
int zugriff(int code) {
  int datei = 0, feld = 0;
  bool punkt = false;
  if (datei_und_feld(&datei, &feld, &punkt) < 0) return -1;
  erweitert_schreiben(std::string(java_ziel() ? "zolmmain." : "") + "__field_access(" +
                      (code == kALLOW_ACCESS ? "1," : "2,") + std::to_string(datei) + "," + std::to_string(feld) +
                      ");");
  return 1;
}

/* GET_FIELDPOS(FILE.FIELD, &START%, &LENGTH%): the field's place in the
** record as it is described now, written as two constants. */
int feldposition() {
  int datei = 0, feld = 0, start = 0, laenge = 0;
  bool punkt = false;
  if (klammer_auf_erwarten() < 0 || datei_und_feld(&datei, &feld, &punkt) < 0) return -1;
  if (!punkt) {
    fehlerspalte = spalte;
    return fehler_melden(170);
  }
  if (gen::feld_position(&start, &laenge) == 0) return fehler_melden(268);
  std::string w1, w2;
  if (komma_erwarten() < 0 || ausgabevariable(13, &w1) < 0 || komma_erwarten() < 0 || ausgabevariable(13, &w2) < 0 ||
      klammer_zu_erwarten() < 0) {
    return -1;
  }
  erweitert_schreiben(w1 + "=" + std::to_string(start) + "; " + w2 + "=" + std::to_string(laenge) + ";");
  return 1;
}

/* Where the statement writes nothing, a following ON ERROR block is still
** read and translated, so that the source stays valid for every target; it
** never runs there: the status it tests is cleared first. */
int fehlerblock_ohne_anweisung() {
  const bool block = naechstes_zeichen() == 1 && quellzeile.compare(static_cast<size_t>(spalte), 2, "ON") == 0 &&
                     quellzeile.find("ERROR", static_cast<size_t>(spalte)) != std::string::npos;
  if (!block) return 1;
  gen::zeile_schreiben("ok1=0;");
  return fehlerblock_uebersetzen(0);
}

/* ADD_INDEXFILE(name$) and REMOVE_INDEXFILE(name$) with their ON ERROR
** block. The file descriptions become a file of the program, since the
** run time reads the added file's description from them. */
int indexdatei(int code) {
  if (code == kADD_INDEXFILE) {
    g.dateiname = gen::auffuellen("ZOLMDLIB", 8);
    if (gen::datei_nummer() < 0) return fehler_melden(102);
  }
  std::vector<std::string> werte;
  if (argumente_lesen("(s)", &werte) < 0) return -1;
  const bool schreibt = g.z.win32 || g.z.java;
  if (code == kADD_INDEXFILE && schreibt) g.p.laufzeit_indexdateien = true;
  if (!schreibt) return fehlerblock_ohne_anweisung();
  if (!java_ziel()) {
    erweitert_schreiben(std::string(code == kADD_INDEXFILE ? "__add_indexfile(" : "__remove_indexfile(") + werte[0] +
                        ");");
  } else {
    erweitert_schreiben("");
  }
  return fehlerblock_uebersetzen(1);
}

}  // namespace

int dienstanweisung_uebersetzen(int code) {
  if (const Tabellenanweisung* a = dienst(code)) return zeile_nach_tabelle(*a);
  switch (code) {
    case kWQUIT:
    case kREFRESHSELECT:
    case kLP_AUTORECORDER_ON: return mit_wahlwert(code);
    case kREFRESHSELECTA: return refreshselecta();
    case kALLOW_ACCESS:
    case kDENY_ACCESS: return zugriff(code);
    case kGET_FIELDPOS: return feldposition();
    case kRECORDER_ON: {
      std::vector<std::string> werte;
      if (argumente_lesen("(s,s)", &werte) < 0) return -1;
      if (g.z.windows) g.p.recorder = true;
      return 1;
    }
    case kADD_INDEXFILE:
    case kREMOVE_INDEXFILE: return indexdatei(code);
    case kTRACEON:
      test_an = true;
      g.p.trace = true;
      gen::zeile_schreiben(java_ziel() ? "zolmmain.thilf_macro = macroNames[" + macro_nr_text + "];"
                                       : "strcpy(macro,macname[" + macro_nr_text + "]);");
      return 1;
    case kTRACEOFF: test_an = false; return 1;
    default: return anweisung_unbekannt(code);
  }
}

bool ist_dienstanweisung(int code) {
  if (dienst(code)) return true;
  switch (code) {
    case kWQUIT:
    case kREFRESHSELECT:
    case kLP_AUTORECORDER_ON:
    case kREFRESHSELECTA:
    case kALLOW_ACCESS:
    case kDENY_ACCESS:
    case kGET_FIELDPOS:
    case kRECORDER_ON:
    case kADD_INDEXFILE:
    case kREMOVE_INDEXFILE:
    case kTRACEON:
    case kTRACEOFF: return true;
    default: return false;
  }
}

}  // namespace mc
