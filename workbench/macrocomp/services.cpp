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


namespace {

enum Code {
  kWQUIT = 88, kREFRESHSELECT = 127, kLP_AUTORECORDER_ON = 252, kREFRESHSELECTA = 249, kALLOW_ACCESS = 233,
  kDENY_ACCESS = 234, kGET_FIELDPOS = 275, kRECORDER_ON = 255, kADD_INDEXFILE = 324, kREMOVE_INDEXFILE = 325
};

const Tabellenanweisung kDienste[] = {
    {89, "", "__wret();", "zolmmain.__set_wdepth(syncKey,this,2,0);", kAlle},
    {269, "=x", "__set_wdepth((int)(%1));", "zolmmain.__set_wdepth(syncKey,this,0,(int)(%1));", kAlle},
    {118, "", "__newpge();", "zolmmain.__newpage();", kAlle},
    {303, "=s", "__zuwh(traceout,%1);", "zolmmain.traceout = %1;", kAlle},
    {311, "", "", "zolmmain.__reset_select();", kJ},
    {318, "(x)", "", "zolmmain.__close_messagebox((int)(%1));", kJ},
    {319, "(x)", "", "zolmmain.__close_select((int)(%1));", kJ},
    {320, "(x)", "", "zolmmain.__close_treeview((int)(%1));", kJ},
    {321, "(x)", "", "zolmmain.__close_tabcontrol((int)(%1));", kJ},
    {322, "(x)", "", "zolmmain.__close_windowcall((int)(%1));", kJ},
    {190, "", "lp_recorder_on = 1;", "zolmmain.__printcmd(9,\"1\");", kAlle},
    {191, "", "if (lp_recorder_on==1) { __prin(\"\",hfrei); lp_recorder_on=0; }", "zolmmain.__printcmd(9,\"0\");",
     kAlle},
    {253, "", "autorecorder_fl=0;", "zolmmain.autorecorder_fl = 0; ", kAlle},
    {296, "(s,x)", "__pra(-2,\"\",1,%1,\";\");", "zolmmain.__lprint_justified(1,%1,(double)(%2));", kWJ},
    {297, "(s,x)", "__pra(-2,\"\",1,%1,\";\");", "zolmmain.__lprint_justified(2,%1,(double)(%2));", kWJ},
    {205, "(x,x,x,x,x,x)", "__workline((int)(%1),(int)(%2),(int)(%3),(int)(%4),(int)(%5),(int)(%6));",
     "zolmmain.__workingline((int)(%1),(int)(%2),(int)(%3),(int)(%4),(int)(%5),(int)(%6));", kAlle},
    {223, "=x", "__rep_datablocklength((int)(%1));", "zolmmain.__rep_datablocklength((int)(%1));", kAlle},
    {224, "=x", "__rep_groupblocklength((int)(%1));", "zolmmain.__rep_groupblocklength((int)(%1));", kAlle},
    {225, "=x", "__rep_endblocklength((int)(%1));", "zolmmain.__rep_endblocklength((int)(%1));", kAlle},
    {278, "(x)", "__sleep((int)(%1));", "zolm.__sleep((int)(%1));", kAlle},
    {284, "=s", "__stdout(%1);", "System.out.println(%1);", kAlle},
    {285, "", "__idatum();", "zolmmain.computeDate();", kAlle},
    {292, "=s,s", "", "zolmmain.__set_locale(%1,%2);", kJ},
    {304, "=s", "", "zolmmain.output_charset = %1;", kJ},
    {305, "=s", "", "zolmmain.input_charset = %1;", kJ},
    {295, "(s,x)", "", "zolmmain.__terminate_server_on_exit(%1,%2);", kJ},
};

const Tabellenanweisung* dienst(int code) {
  for (const Tabellenanweisung& a : kDienste) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

/* An optional "(" x ")": 1 with the value, 0 without one, -1 on an error. */
int wahlweise_wert(Uebersetzung& u, std::string* x) {
  if (naechstes_zeichen(u) != 1 || u.zeichen != '(') return 0;
  std::vector<std::string> werte;
  if (argumente_lesen(u, "(x)", &werte) < 0) return -1;
  x->swap(werte.front());
  return 1;
}

/* WQUIT [(n)], REFRESHSELECT [(n)] and LP_AUTORECORDER_ON [(n)]. */
int mit_wahlwert(Uebersetzung& u, int code) {
  std::string x;
  const int r = wahlweise_wert(u, &x);
  if (r < 0) return -1;
  const std::string wert = r == 1 ? "(int)(" + x + "))" : std::string(code == kREFRESHSELECT ? "-1)" : "0)");
  std::string zeile;
  if (code == kWQUIT) {
    zeile = form_einsetzen(ziel(u).wquit, {wert});
  } else if (code == kREFRESHSELECT) {
    /* the C run time refreshes every list; the number is for Java */
    zeile = form_einsetzen(ziel(u).refreshselect, {wert});
  } else {
    zeile = std::string(ziel(u).autorecorder) +
            (r == 1 ? "show_f1button = (int)(" + x + ");" : "show_f1button=1;");
  }
  erweitert_schreiben(u, zeile);
  return 1;
}

/* REFRESHSELECTA(n [, item [, column [, header$]]]). */
int refreshselecta(Uebersetzung& u) {
  std::vector<std::string> werte;
  if (klammer_auf_erwarten(u) < 0) return -1;
  for (int n = 0; n < 4; ++n) {
    std::string x;
    if (ausdruck_text(u, n == 3 ? 1 : 2, &x) < 0) return -1;
    werte.push_back(x);
    if (n == 3) break;
    if (naechstes_zeichen(u) != 1 || (u.zeichen != ')' && u.zeichen != ',')) {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    if (u.zeichen == ')') break;
    ++u.spalte;
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  auto i = [](const std::string& x) { return "(int)(" + x + ")"; };
  /* the C run time has no column: its form has no place for it */
  const std::string spalte = werte.size() >= 3 ? i(werte[2]) : "-1";
  std::string zeile = form_einsetzen(ziel(u).refreshselecta,
                                     {i(werte[0]), werte.size() >= 2 ? i(werte[1]) : "0", spalte,
                                      werte.size() == 4 ? werte[3] : "pnull"});
  erweitert_schreiben(u, zeile);
  return 1;
}

/* FILE[.FIELD] at the scan position: the file's number and, after a ".",
** the field's (*feld is 0 without one); their names of 8 and 20
** characters in *dateiname and *feldname. */
int datei_und_feld(Uebersetzung& u, int* datei, int* feld, bool* mit_punkt, std::string* dateiname,
                   std::string* feldname) {
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  if (!ist_buchstabe(zeichen_bei(u, u.spalte))) return fehler_melden(u, 206);
  std::string name;
  while (ist_buchstabe(zeichen_bei(u, u.spalte)) || ist_ziffer(zeichen_bei(u, u.spalte))) name += zeichen_bei(u, u.spalte++);
  if (name.size() > 8) return fehler_melden(u, 102);
  *dateiname = gen::auffuellen(name, 8);
  *datei = gen::datei_nummer(*dateiname, u.g);
  if (*datei < 0) return fehler_melden(u, 102);
  *feld = 0;
  *mit_punkt = zeichen_bei(u, u.spalte) == '.';
  if (!*mit_punkt) return 1;
  ++u.spalte;
  u.fehlerspalte = u.spalte;
  const char erstes = zeichen_bei(u, u.spalte);
  if (!ist_buchstabe(erstes) && erstes != '.') return fehler_melden(u, 103);
  std::string f;
  for (char c = zeichen_bei(u, u.spalte); ist_buchstabe(c) || ist_ziffer(c) || c == '.'; c = zeichen_bei(u, u.spalte)) {
    f += c;
    ++u.spalte;
  }
  if (zeichen_bei(u, u.spalte) == '$') {
    f += '$';
    ++u.spalte;
  }
  if (f.size() > 20) return fehler_melden(u, 103);
  *feldname = gen::auffuellen(f, 20);
  *feld = gen::dateifeld(*datei, *dateiname, *feldname, u.g).nummer;
  if (*feld < 0) return fehler_melden(u, 103);
  return 1;
}

/* ALLOW_ACCESS and DENY_ACCESS FILE[.FIELD]: the whole file is field 0. */
int zugriff(Uebersetzung& u, int code) {
  int datei = 0, feld = 0;
  bool punkt = false;
  std::string dateiname, feldname;
  if (datei_und_feld(u, &datei, &feld, &punkt, &dateiname, &feldname) < 0) return -1;
  erweitert_schreiben(u, ziel(u).laufzeit + std::string("__field_access(") +
                      (code == kALLOW_ACCESS ? "1," : "2,") + std::to_string(datei) + "," + std::to_string(feld) +
                      ");");
  return 1;
}

/* GET_FIELDPOS(FILE.FIELD, &START%, &LENGTH%): the field's place in the
** record as it is described now, written as two constants. */
int feldposition(Uebersetzung& u) {
  int datei = 0, feld = 0, start = 0, laenge = 0;
  bool punkt = false;
  std::string dateiname, feldname;
  if (klammer_auf_erwarten(u) < 0 || datei_und_feld(u, &datei, &feld, &punkt, &dateiname, &feldname) < 0) return -1;
  if (!punkt) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 170);
  }
  if (gen::feld_position(dateiname, feldname, &start, &laenge, u.g) == 0) return fehler_melden(u, 268);
  std::string w1, w2;
  if (komma_erwarten(u) < 0 || ausgabevariable(u, 13, &w1) < 0 || komma_erwarten(u) < 0 || ausgabevariable(u, 13, &w2) < 0 ||
      klammer_zu_erwarten(u) < 0) {
    return -1;
  }
  erweitert_schreiben(u, w1 + "=" + std::to_string(start) + "; " + w2 + "=" + std::to_string(laenge) + ";");
  return 1;
}

/* Where the statement writes nothing, a following ON ERROR block is still
** read and translated, so that the source stays valid for every target; it
** never runs there: the status it tests is cleared first. */
int fehlerblock_ohne_anweisung(Uebersetzung& u) {
  const bool block = naechstes_zeichen(u) == 1 && u.quellzeile.compare(static_cast<size_t>(u.spalte), 2, "ON") == 0 &&
                     u.quellzeile.find("ERROR", static_cast<size_t>(u.spalte)) != std::string::npos;
  if (!block) return 1;
  zeile_schreiben(u, "ok1=0;");
  return fehlerblock_uebersetzen(u, 0);
}

/* ADD_INDEXFILE(name$) and REMOVE_INDEXFILE(name$) with their ON ERROR
** block. The file descriptions become a file of the program, since the
** run time reads the added file's description from them. */
int indexdatei(Uebersetzung& u, int code) {
  if (code == kADD_INDEXFILE) {
    if (gen::datei_nummer("ZOLMDLIB", u.g) < 0) return fehler_melden(u, 102);
  }
  std::vector<std::string> werte;
  if (argumente_lesen(u, "(s)", &werte) < 0) return -1;
  const bool schreibt = ziel(u).behaelt(u, kW32J);
  if (code == kADD_INDEXFILE && schreibt) u.g.p.laufzeit_indexdateien = true;
  if (!schreibt) return fehlerblock_ohne_anweisung(u);
  /* the Java run time reads the description of an added file itself */
  const char* vorlage = code == kADD_INDEXFILE ? ziel(u).add_indexfile : ziel(u).remove_indexfile;
  erweitert_schreiben(u, form_einsetzen(vorlage, {werte[0]}));
  return fehlerblock_uebersetzen(u, 1);
}

}  // namespace

int dienstanweisung_uebersetzen(Uebersetzung& u, int code) {
  if (const Tabellenanweisung* a = dienst(code)) return zeile_nach_tabelle(u, *a);
  switch (code) {
    case kWQUIT:
    case kREFRESHSELECT:
    case kLP_AUTORECORDER_ON: return mit_wahlwert(u, code);
    case kREFRESHSELECTA: return refreshselecta(u);
    case kALLOW_ACCESS:
    case kDENY_ACCESS: return zugriff(u, code);
    case kGET_FIELDPOS: return feldposition(u);
    case kRECORDER_ON: {
      std::vector<std::string> werte;
      if (argumente_lesen(u, "(s,s)", &werte) < 0) return -1;
      if (ziel(u).behaelt(u, kW)) u.g.p.recorder = true;
      return 1;
    }
    case kADD_INDEXFILE:
    case kREMOVE_INDEXFILE: return indexdatei(u, code);
    case kTRACEON:
      u.test_an = true;
      u.g.p.trace = true;
      zeile_schreiben(u, ziel(u).macroname_setzen(u.macro_nr_text));
      return 1;
    case kTRACEOFF: u.test_an = false; return 1;
    default: return anweisung_unbekannt(u, code);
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
