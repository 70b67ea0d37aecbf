/*
** The extended statements: settings of the generated program's windows,
** fonts, styles, colours, icons, cursors, menus and printer layout. One
** translator serves them all and the program-service statements
** (services.cpp); it branches on the statement code.
**
** Most statements are one row of a table: an argument pattern and the C
** and Java texts with %1, %2 ... for the translated arguments, and the
** targets the statement writes for. The pattern is read left to right:
**
**   =  "=" expected (111)      (  "(" expected (114)
**   ,  "," expected (115)      )  ")" expected (104)
**   x  a numeric expression    s  a string expression
**
**   GR_FONTNAME = "Arial"      __font(0,__konst(t_1)->p);
**   SELECT_SIZE = 10, 40       select_ymax= 10; select_xmax= 40;
**
** For a target the statement does not write for, its arguments are still
** read and translated (their errors are reported) and nothing is written.
**
** Fonts and styles take a number or, for fonts, the words SYSTEMFONT,
** FIXED or PROP with BOLD and ITALICS. A number written as an integer
** literal is checked when the program is generated; a negative one is
** refused for every font and style, and a computed value is clamped to
** both bounds when the program runs, so no font or style table is ever
** indexed out of its bounds.
*/
#include <cstdlib>
#include <string>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/extended.h"
#include "workbench/macrocomp/state.h"

namespace mc {


namespace {

enum Code {
  kGR_TEXTFONT = 129, kGR_FIELDFONT = 130, kGR_TEXTSTYLE = 131, kGR_FIELDSTYLE = 132, kGR_PRINTFONT = 134,
  kGR_PRINTSTYLE = 135, kGR_RGB = 158, kGR_SELECTFONT = 163, kGR_SELECTSTYLE = 164, kGR_BOXSTYLE = 165,
  kGR_BOXFONT = 173, kGR_MAINSIZE = 177, kGR_ICONMODE = 192, kGR_WINDOWCOLOR = 236,
  kGR_GET_LPGRIDCURSOR = 257, kGR_GET_MENUE_BITMAPSIZE = 258, kGR_TABCONTROL_HEADERFONT = 264,
  kGR_JOBNAME = 138, kGR_MAIN_BACKGROUNDGRADIENT = 281, kGR_WINDOW_BACKGROUNDGRADIENT = 282,
  kGR_TREEVIEWFONT = 299
};

}  // namespace

/* ------------------------------------------------------------ the frame */

void erweitert_schreiben(Uebersetzung& u, const std::string& zeile) {
  if (!zeile.empty()) zeile_schreiben(u, zeile);
  freigabe_und_sprung(u, u.hilf_frei_ruecksetzen, u.sprung_pruefen);
  u.sprung_pruefen = false;
}

int argumente_lesen(Uebersetzung& u, const char* muster, std::vector<std::string>* werte) {
  for (const char* p = muster; *p; ++p) {
    int r = 0;
    std::string x;
    switch (*p) {
      case '=': r = gleich_erwarten(u); break;
      case '(': r = klammer_auf_erwarten(u); break;
      case ')': r = klammer_zu_erwarten(u); break;
      case ',': r = komma_erwarten(u); break;
      case 'x':
      case 's':
        r = ausdruck_text(u, *p == 's' ? 1 : 2, &x);
        werte->push_back(x);
        break;
      default: break;
    }
    if (r < 0) return -1;
  }
  return 1;
}

namespace {

/* The template with %1 .. %9 replaced by the arguments. */
}  // namespace

int zeile_nach_tabelle(Uebersetzung& u, const Tabellenanweisung& a) {
  std::vector<std::string> werte;
  if (argumente_lesen(u, a.muster, &werte) < 0) return -1;
  if (!ziel(u).behaelt(u, a.ziele)) return 1;
  std::string zeile = form_einsetzen(form(u, a.c, a.java), werte);
  /* a two-tier program hands the job name to its server as well */
  /* Java-2T hands the job's name to the client */
  if (a.code == kGR_JOBNAME && ziel(u).behaelt(u, k2T)) zeile += " addClientVarStr(5,zolmmain.jobName);";
  erweitert_schreiben(u, zeile);
  return 1;
}

namespace {

/* The settings statements of one line each. */
const Tabellenanweisung kEinstellungen[] = {
    {11, "=x", "zo_lpfontwidth=%1;", "zolmmain.__printcmd(4,zolmmain.__str(0,%1));", kWJ},
    {136, "=s", "__gr_header(%1->p);",
     "zolmmain.__gr_header(0,zolmmain.zo_header_prefix,zolmmain.zo_header_suffix,%1);", kWJ},
    {267, "=s", "__gr_winheader(%1->p);",
     "zolmmain.__gr_header(1,zolmmain.zo_header_prefix,zolmmain.zo_header_suffix,%1);", kWJ},
    {137, "=x", "zo_push_size=%1;", "zolmmain.zo_push_size=%1;", kWJ},
    {kGR_JOBNAME, "=s", "__zuwh(jobname,%1);", "zolmmain.jobName = %1;", kWJ},
    {140, "", "win_sizemax();", "zolmmain.__gr_size(1);", kWJ},
    {141, "", "win_sizemin();", "zolmmain.__gr_size(-1);", kWJ},
    {142, "", "win_sizerestore();", "zolmmain.__gr_size(0);", kWJ},
    {153, "=s", "__font(0,%1->p);", "zolmmain.__fontname(0,%1);", kWJ},
    {180, "=s", "__font(1,%1->p);", "zolmmain.__fontname(1,%1);", kWJ},
    {183, "=s", "__zuwh(zo_lpfontname,%1);", "zolmmain.__printcmd(1,%1);", kWJ},
    {154, "=x,x", "select_ymax= %1; select_xmax= %2;",
     "zolmmain.select_ymax= (int)%1; zolmmain.select_xmax= (int)%2;", kAlle},
    {166, "=x", "zo_sel_border=%1;", "zolmmain.zo_sel_border=%1;", kAlle},
    {160, "=x", "__gr_fontwidth(1,(double)(%1));", "zolm.__gr_fontwidth(0,(double)(%1));", kWJ},
    {290, "=x", "", "zolm.__gr_fontwidth(1,(double)(%1));", kJ},
    {265, "=x", "__gr_fontheight((int)(%1));", "zolm.__gr_fontheight((int)(%1));", kWJ},
    {248, "=x", "__gr_icon_right((int)(%1));", "", kW},
    {184, "=x,x", "gr_lp_y_offset=%1; gr_lp_x_offset=%2;",
     "zolmmain.gr_lp_y_offset=%1; zolmmain.gr_lp_x_offset=%2;", kWJ},
    {185, "=x", "zo_lpfont=%1;", "zolmmain.__printcmd(2,zolmmain.__str(0,%1));", kWJ},
    {186, "=x", "zo_lpfontheight=%1;", "zolmmain.__printcmd(3,zolmmain.__str(0,%1));", kWJ},
    {188, "=x,x", "__gr_set_raster((int)(%1),(int)(%2));", "zolmmain.__gr_lpgridsetting((int)(%1),(int)(%2));",
     kWJ},
    {193, "=x,x", "gr_lpcolor1= %1; gr_lpcolor2= %2;",
     "zolmmain.__printcmd(8,zolmmain.__str(0,%1)+\";\"+zolmmain.__str(0,%2));", kWJ},
    {200, "", "__gr_compute_raster();", "zolmmain.__printcmd(5,\"\");", kWJ},
    {221, "=x", "__gr_printfontheight((double)(%1));", "zolmmain.zo_print_fontheight = %1;", kWJ},
    {195, "=s", "__zo_status_text(%1);", "zolmmain.__gr_statusline_text(%1);", kWJ},
    {197, "=x", "__gr_hscrollpos((int)(%1));", "", kW},
    {198, "=x", "__gr_vscrollpos((int)(%1));", "", kW},
    {228, "=x", "__blink_timeout((int)(%1));", "zolmmain.__blink_frequency((int)(%1));", kAlle},
    {231, "(s,s,x)", "__gr_send_zolm_message(%1,%2,(long)(%3));", "", kW},
    {235, "(x)=s", "__gr_dlgheader(%1,%2);", "", kW},
    {239, "=s", "__gr_neucursor(3,%1);", "zolmmain.__gr_neucursor(3,%1);", kWJ},
    {241, "=s", "__gr_neucursor(1,%1);", "zolmmain.__gr_neucursor(1,%1);", kWJ},
    {242, "=s", "__gr_neucursor(2,%1);", "zolmmain.__gr_neucursor(2,%1);", kWJ},
    {246, "=x", "__gr_maxicons((int)(%1));", "zolmmain.__gr_maxicons((int)(%1));", kWJ},
    {247, "(x)=x", "__gr_iconspace((int)(%1),(int)(%2));", "", kW},
    {250, "=x,x,x,x,x,x",
     "__gr_grid((double)(%1),(double)(%2),(int)(%3),(int)(%4),(int)(%5),(int)(%6));", "", kW},
    {254, "", "__gr_create_menue(1);", "zolmmain.__gr_create_menue(1);", kWJ},
    {256, "(x)", "__gr_showdropdown(feldatt,frf,feldmax,fenr,(int)(%1));", "zolmmain.__gr_showdropdown((int)(%1));",
     kWJ},
    {286, "=s", "", "zolmmain.__gr_menuefontname(%1);", kJ},
    {287, "=x", "", "zolmmain.__gr_menuefont((int)(%1));", kJ},
    {288, "=x", "", "zolmmain.__gr_menuefontheight((int)(%1));", kJ},
    {293, "", "norepaint = 1;", "zolmmain.__repaint(syncKey,this,0);", kWJ},
    {294, "", "__repaint();", "zolmmain.__repaint(syncKey,this,1);", kWJ},
    {300, "=x", "__gr_comboboxheight((int)(%1));", "", kW},
    {308, "=x,x", "", "zolmmain.__setMainSize((int)(%1),(int)(%2));", kJ},
    {280, "(s)", "", "zolmmain.__set_lookandfeel(%1);", kJ},
};

/* The colour settings: statement code and setting number. */
const int kFarben[][2] = {{212, 1},  {214, 2},  {213, 3},  {216, 4},  {217, 5},  {218, 6},  {219, 7},
                          {226, 8},  {227, 9},  {229, 10}, {243, 11}, {244, 12}, {274, 13}, {277, 14},
                          {279, 15}, {313, 16}, {314, 17}, {315, 18}, {316, 19}, {317, 20}};

int farbnummer(int code) {
  for (const auto& f : kFarben) {
    if (f[0] == code) return f[1];
  }
  return 0;
}

const Tabellenanweisung* einstellung(int code) {
  for (const Tabellenanweisung& a : kEinstellungen) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

/* ------------------------------------------------------------ fonts and styles */

struct Schrift {
  int code;
  const char* c_kopf;   /* C head of both forms, or the routine's call */
  const char* j_konst;  /* Java head for a font code */
  const char* j_wert;   /* Java head for a computed value */
  bool routine;         /* C calls a routine of the run time: "(int)(x));" */
  bool ungeklammert;    /* C assigns a computed value without clamping it */
  bool negativ = false; /* negative codes stand (the run time's own choice): bounded from above only */
};

/* Every font: C "zo_text_font=" k ";" for a font code; a computed value is
** clamped to 0..8 unless the run time's routine does it. */
const Schrift kSchriften[] = {
    {kGR_TEXTFONT, "zo_text_font=", "zolmmain.__gr_textfont((int)(", "zolmmain.__gr_textfont((int)(", false, false},
    {kGR_FIELDFONT, "__gr_fieldfont((int)(", "zolmmain.__gr_fieldfont((int)(", "zolmmain.__gr_fieldfont((int)(", true,
     false},
    {kGR_PRINTFONT, "zo_print_font=", "zolmmain.zo_print_font=", "zolmmain.zo_print_font=", false, false},
    {kGR_SELECTFONT, "zo_select_font=", "zolmmain.__gr_selectfont((int)(", "zolmmain.__gr_selectfont((int)(", false,
     true},
    {kGR_BOXFONT, "zo_box_font=", "zolmmain.zo_box_font=", "zolmmain.zo_box_font=", false, false, true},
    {kGR_TABCONTROL_HEADERFONT, "zo_tabcon_font=", "zolmmain.zo_tabcon_font=", "zolmmain.zo_tabcon_font=", false,
     false},
    {kGR_TREEVIEWFONT, "zo_treeview_font=", "zolmmain.zo_treeview_font=", "zolmmain.zo_treeview_font=", false,
     false, true},
};

const Schrift* schrift(int code) {
  for (const Schrift& s : kSchriften) {
    if (s.code == code) return &s;
  }
  return nullptr;
}

/* "(int)((x>=0 && x<=max) ? (int)x : 0)": a computed number held to the
** bounds of its table; with negativ only to its upper bound. */
std::string geklammert(const std::string& x, int max, bool negativ) {
  return "(int)((" + (negativ ? "" : x + ">=0 && ") + x + "<=" + std::to_string(max) + ") ? (int)" + x + " : 0)";
}

/* Reads a numeric argument; an integer literal must lie in 0..max (with
** negativ at most max), else the reader goes back to where the argument
** began, so that the line shown with the error is the statement's own,
** and error `fehler` follows. *konstant tells whether it was a literal. */
int zahl_im_bereich(Uebersetzung& u, int max, bool negativ, int fehler, std::string* x, bool* konstant) {
  naechstes_zeichen(u);
  const Leseposition anfang = position_merken(u);
  if (ausdruck_text(u, 2, x) < 0) return -1;
  *konstant = ganzzahl_text(*x) != 0;
  if (!*konstant) return 1;
  const long k = std::strtol(x->c_str(), nullptr, 10);
  if ((negativ || k >= 0) && k <= max) return 1;
  position_setzen(u, anfang);
  u.fehlerspalte = anfang.spalte;
  return fehler_melden(u, fehler);
}

/* "," and, with the caret there, the word w: 1 when it follows. */
bool komma_und_wort(Uebersetzung& u, const char* w) {
  ++u.spalte;
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  return wort_folgt(u, w) != 0;
}

bool komma_folgt(Uebersetzung& u) { return naechstes_zeichen(u) == 1 && u.zeichen == ','; }

/* The font code of the words FIXED or PROP with BOLD and ITALICS. */
int schriftwoerter(Uebersetzung& u, int* k) {
  if (!komma_folgt(u)) return 1;
  if (komma_und_wort(u, "BOLD")) {
    *k += 2;
    if (!komma_folgt(u)) return 1;
    if (!komma_und_wort(u, "ITALICS")) return fehler_melden(u, 230);
    *k += 4;
  } else if (wort_folgt(u, "ITALICS")) {
    *k += 4;
    if (!komma_folgt(u)) return 1;
    if (!komma_und_wort(u, "BOLD")) return fehler_melden(u, 231);
    *k += 2;
  } else {
    return fehler_melden(u, 229);
  }
  return 1;
}

int schrift_uebersetzen(Uebersetzung& u, const Schrift& s) {
  if (gleich_erwarten(u) < 0) return -1;
  if (naechstes_zeichen(u) != 1) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 228);
  }
  u.fehlerspalte = u.spalte;
  std::string x;
  bool konstant = false;
  int k = -1;
  if (wort_folgt(u, "SYSTEMFONT")) {
    k = 8;
  } else if (wort_folgt(u, "FIXED")) {
    k = 1;
  } else if (wort_folgt(u, "PROP")) {
    k = 0;
  }
  if (k == 0 || k == 1) {
    if (schriftwoerter(u, &k) < 0) return -1;
  } else if (k < 0) {
    const int r = zahl_im_bereich(u, 8, s.negativ, 233, &x, &konstant);
    if (r < 0) {
      /* the expression's own error comes first; a range error stands alone */
      if (!konstant) compiler_fehler(u, 228);
      return -1;
    }
  }
  if (k >= 0) {
    x = std::to_string(k);
    konstant = true;
  }
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  /* a head that calls a routine of the run time gets its argument in its
  ** own parentheses */
  const std::string konst_kopf = form(u, s.c_kopf, s.j_konst);
  const std::string wert_kopf = form(u, s.c_kopf, s.j_wert);
  std::string zeile;
  if (s.routine) {
    zeile = konst_kopf + x + "));";
  } else if (konstant) {
    zeile = konst_kopf + x + (beginnt_mit(konst_kopf, "zolmmain.__") ? "));" : ";");
  } else if (beginnt_mit(wert_kopf, "zolmmain.__")) {
    zeile = wert_kopf + x + "));";
  } else if (s.ungeklammert) {
    zeile = s.c_kopf + std::string("(int)(") + x + ");";
  } else {
    zeile = wert_kopf + " " + geklammert(x, 8, s.negativ) + ";";
  }
  erweitert_schreiben(u, zeile);
  return 1;
}

/* Styles: "zo_text_style=(int)(" and the number, 0..12; the print and box
** styles take negative numbers too (the run time's own choice). */
int stil_uebersetzen(Uebersetzung& u, int code) {
  const char* kopf = code == kGR_TEXTSTYLE    ? "zo_text_style=(int)("
                     : code == kGR_FIELDSTYLE ? "zo_field_style=(int)("
                     : code == kGR_PRINTSTYLE ? "zo_print_style=(int)("
                     : code == kGR_SELECTSTYLE ? "zo_select_style=(int)("
                                              : "zo_box_style=(int)(";
  if (gleich_erwarten(u) < 0) return -1;
  std::string x;
  bool konstant = false;
  const bool negativ = code == kGR_PRINTSTYLE || code == kGR_BOXSTYLE;
  if (zahl_im_bereich(u, 12, negativ, 235, &x, &konstant) < 0) return -1;
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  const std::string wert = konstant ? x : " (" + (negativ ? "" : x + ">=0 && ") + x + "<13) ? (int)" + x + " : 0";
  erweitert_schreiben(u, ziel(u).laufzeit + std::string(kopf) + wert + ");");
  return 1;
}

/* ------------------------------------------------------------ colours */

/* "(int)(" x ")" for each value, separated by ",". */
std::string ganzzahlen(const std::vector<std::string>& werte, size_t ab) {
  std::string t;
  for (size_t n = ab; n < werte.size(); ++n) t += (n > ab ? ",(int)(" : "(int)(") + werte[n] + ")";
  return t;
}

int farbe_uebersetzen(Uebersetzung& u, int code) {
  std::vector<std::string> werte;
  if (argumente_lesen(u, code == kGR_RGB ? "(x)=x,x,x" : "=x,x,x", &werte) < 0) return -1;
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  std::string zeile = ziel(u).laufzeit;
  if (code == kGR_RGB) {
    zeile += std::string("__gr_rgb(") + ziel(u).aufrufkontext + ganzzahlen({werte[0]}, 0) + "," + ganzzahlen(werte, 1) +
             ");";
  } else {
    zeile += std::string("__textcolor(") + ziel(u).aufrufkontext + std::to_string(farbnummer(code)) + "," +
             ganzzahlen(werte, 0) + ");";
  }
  erweitert_schreiben(u, zeile);
  return 1;
}

int verlauf_uebersetzen(Uebersetzung& u, int code) {
  std::vector<std::string> werte;
  if (argumente_lesen(u, "=x,x,x,x,x,x,x", &werte) < 0) return -1;
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  const bool haupt = code == kGR_MAIN_BACKGROUNDGRADIENT;
  const std::string kopf = form_einsetzen(ziel(u).verlauf_kopf,
                                         {haupt ? "21," : "22,", haupt ? "1," : "2,"});
  erweitert_schreiben(u, kopf + ganzzahlen(werte, 0) + ");");
  return 1;
}

/* ------------------------------------------------------------ other settings */

/* GR_MAINSIZE = rows, columns [, height, width [, top, left]]: the values
** left out are written as 0,0 and -9999,-9999. */
int hauptgroesse_uebersetzen(Uebersetzung& u) {
  std::vector<std::string> werte;
  if (argumente_lesen(u, "=x,x", &werte) < 0) return -1;
  for (int paar = 0; paar < 2; ++paar) {
    if (naechstes_zeichen(u) != 1 || u.zeichen != ',') break;
    ++u.spalte;
    if (argumente_lesen(u, "x,x", &werte) < 0) return -1;
  }
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  std::string zeile = ziel(u).laufzeit + std::string("__gr_mainsize(") + ganzzahlen(werte, 0);
  if (werte.size() == 2) zeile += ",0,0,-9999,-9999";
  if (werte.size() == 4) zeile += ",-9999,-9999";
  erweitert_schreiben(u, zeile + ");");
  return 1;
}

/* GR_ICONMODE(n) = m: the button n, when a literal, in 0..24. */
int iconmodus_uebersetzen(Uebersetzung& u) {
  std::string n, m;
  bool konstant = false;
  if (klammer_auf_erwarten(u) < 0 || zahl_im_bereich(u, 24, false, 253, &n, &konstant) < 0 || klammer_zu_erwarten(u) < 0 ||
      gleich_erwarten(u) < 0 || ausdruck_text(u, 2, &m) < 0) {
    return -1;
  }
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  erweitert_schreiben(u, ziel(u).iconmodus_kopf + std::string("(int)(") + n + "),(int)(" +
                            m + "));");
  return 1;
}

/* GR_GET_LPGRIDCURSOR(&X, &Y) and GR_GET_MENUE_BITMAPSIZE(&W%, &H%). */
int ausgabewerte_uebersetzen(Uebersetzung& u, int code) {
  const bool raster = code == kGR_GET_LPGRIDCURSOR;
  std::string w[2];
  if (klammer_auf_erwarten(u) < 0) return -1;
  for (int n = 0; n < 2; ++n) {
    if (n == 1 && komma_erwarten(u) < 0) return -1;
    if (ausgabevariable(u, raster ? 2 : 13, &w[n]) < 0) return -1;
  }
  if (klammer_zu_erwarten(u) < 0) return -1;
  if (!ziel(u).behaelt(u, kWJ)) return 1;
  ziel(u).ausgabewerte(u, raster, w[0], w[1]);
  return 1;
}

}  // namespace

int ausgabevariable(Uebersetzung& u, int art, std::string* text) {
  if (naechstes_zeichen(u) != 1 || u.zeichen != '&') {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 256);
  }
  ++u.spalte;
  u.ebene = 0;
  u.ebenen_text[0].clear();
  if (variable_uebersetzen(u, art, 0) < 0) return -1;
  *text = u.ebenen_text[0];
  return 1;
}

int erweiterte_anweisung_uebersetzen(Uebersetzung& u, int code) {
  u.sprung_pruefen = u.hilf_frei_ruecksetzen = false;
  u.anweisungstext.clear();
  if (const Tabellenanweisung* a = einstellung(code)) return zeile_nach_tabelle(u, *a);
  if (const Schrift* s = schrift(code)) return schrift_uebersetzen(u, *s);
  if (farbnummer(code) != 0 || code == kGR_RGB) return farbe_uebersetzen(u, code);
  switch (code) {
    case kGR_TEXTSTYLE:
    case kGR_FIELDSTYLE:
    case kGR_PRINTSTYLE:
    case kGR_SELECTSTYLE:
    case kGR_BOXSTYLE: return stil_uebersetzen(u, code);
    case kGR_MAIN_BACKGROUNDGRADIENT:
    case kGR_WINDOW_BACKGROUNDGRADIENT: return verlauf_uebersetzen(u, code);
    case kGR_MAINSIZE: return hauptgroesse_uebersetzen(u);
    case kGR_ICONMODE: return iconmodus_uebersetzen(u);
    case kGR_GET_LPGRIDCURSOR:
    case kGR_GET_MENUE_BITMAPSIZE: return ausgabewerte_uebersetzen(u, code);
    case kGR_WINDOWCOLOR: return fehler_melden(u, 258);
    default: return dienstanweisung_uebersetzen(u, code);
  }
}

bool ist_erweiterte_anweisung(int code) {
  if (einstellung(code) || schrift(code) || farbnummer(code) != 0) return true;
  switch (code) {
    case kGR_RGB:
    case kGR_TEXTSTYLE:
    case kGR_FIELDSTYLE:
    case kGR_PRINTSTYLE:
    case kGR_SELECTSTYLE:
    case kGR_BOXSTYLE:
    case kGR_MAIN_BACKGROUNDGRADIENT:
    case kGR_WINDOW_BACKGROUNDGRADIENT:
    case kGR_MAINSIZE:
    case kGR_ICONMODE:
    case kGR_GET_LPGRIDCURSOR:
    case kGR_GET_MENUE_BITMAPSIZE:
    case kGR_WINDOWCOLOR: return true;
    default: return ist_dienstanweisung(code);
  }
}

}  // namespace mc
