/*
** Built-in function calls: LEFT$(A$,3), DATEADD(D,7), GET_USERNAME$ ...
** inside an expression become calls of the run time, written into the
** current expression level.
**
** Every function is one row of a table: its code, the C and the Java form,
** the targets that keep the call, the text written on the others and its
** marks. A form is read from left to right: plain text is written as it
** is, and
**
**   %s  a string argument      %n  a numeric argument
**   %x  an argument of either type
**   %p  a string argument that C takes as a text pointer ("->p"; a literal
**       is passed bare); on Java targets the same as %s
**   %[A%|B%]  an optional argument: when "," follows, the arguments of A
**       are read and A is written, when ")" follows, B is written; anything
**       else is error 153
**   %P  a string argument that may name a picture: a literal keeps its
**       text and, on Windows and Java targets, registers the picture
**       (%B: the name ends at the first ";" or "," too; %L: the literal
**       keeps its text, nothing is registered)
**   %f  a file operand: a file name (its number) or a string expression
**       naming the file at run time; %F the same written as the named
**       file's Java index object
**   %vK a variable of kind K (digits) read by variable_uebersetzen; %VK
**       the same in number mode on Java targets
**   %&  "&" expected before the variable that follows; C writes it
**   %m  a macro name written as its number, %M as "__mac" and its number,
**       %e a macro slot that may be empty ("0")
**   %_  a numeric argument read and cut away again (what C drops)
**   %+  further helper variables (kind 10), each after ","
**   %(  %)  empty parentheses the call requires
**   %w  "buttatt" on Windows targets, "NULL" on the others
**   %N  the name of the variable read last in double quotes, and ","
**   %R  the run mode of a call that opens a window (NOWAIT or WAIT, a
**       macro and its interval; "1,0,-1," without); %r the same for the
**       message box (Java only, without the interval)
**   %c  a colour of a menu: a colour name or a number
**   %T  the masks of the pages of a tab control, separated by ";"
**   %q  the name of the program being generated in double quotes
**   %i  a mask reference "#" number, written as the mask's index; %W the
**       same for a window with fields
**   %#X a mask field reference "#" mask "." "#" field, written as the
**       mask's index "," the field's number; X the control type the field
**       must have (L list box, E editor field), "-" any, "R" any with
**       radio buttons named by their selection character
**
** The first argument expects "(" after the function's name, each further
** one a "," (error 115), and the list ends with ")" (error 104); a form
** without arguments reads no parentheses at all. Every argument goes one
** expression level deeper (teilausdruck_uebersetzen).
**
** A target that does not offer a function still reads the whole call (its
** own form or, where it has none, the other target's), so that each error
** is found on every target; then the text written since the call began is
** cut away and the row's replacement written instead: "-1" for numbers,
** "pnull" for strings, or the (first) argument's text alone.
**
** INSTR (start position optional in front), STR$ and STRN$ (an integer
** argument calls the integer routine) and GETSWITCH (an option word) have
** translations of their own.
*/
#include <cstring>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/macrocomp/builtins.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {


constexpr int kINSTR = 12, kSTR = 24, kSTRN = 28;

const Funktion kFunktionen[] = {
    /* strings */
    {2, "__asc(%s)", "zolmmain.__asc(%s)", kAlle, nullptr, kKeine},
    {4, "__chr((int)(%n))", "zolmmain.__chr((int)(%n))", kAlle, nullptr, kT},
    {9, "__hex((long)(%n))", "zolmmain.__hex((long)(%n))", kAlle, nullptr, kT},
    {14, "__left(%s,(long)(%n))", "zolmmain.__left(%s,(int)(%n))", kAlle, nullptr, kT},
    {15, "(%s->len)", "(long)(%s).length()", kAlle, nullptr, kKeine},
    {17, "__mid(%s,(long)(%n)%[,(long)(%n))%|,(long)(-9999))%]",
     "zolmmain.__mid(%s,(int)(%n)%[,(int)(%n))%|,(int)(-9999))%]", kAlle, nullptr, kT},
    {18, "__oct((long)(%n))", "zolmmain.__oct((long)(%n))", kAlle, nullptr, kT},
    {19, "__right(%s,(long)(%n))", "zolmmain.__right(%s,(int)(%n))", kAlle, nullptr, kT},
    {22, "__stri((long)(%n),\" \")", "zolmmain.__stri((int)(%n),\" \")", kAlle, nullptr, kT},
    {25, "__stri((long)(%n),%p)", "zolmmain.__stri((int)(%n),%s)", kAlle, nullptr, kT},
    {27, "__val(%p)", "zolmmain.__val(%s)", kAlle, nullptr, kD},
    {36, "__upper(%s)", "zolmmain.__upper(%s)", kAlle, nullptr, kT},
    {37, "__lower(%s)", "zolmmain.__lower(%s)", kAlle, nullptr, kT},
    {42, "__ispac(%s)", "zolmmain.__isspace(%s)", kAlle, nullptr, kKeine},
    {58, "__noblan((int)(%n),%s)", "ZolmStatic.__noblank((int)(%n),%s)", kAlle, nullptr, kT},
    {115, "__lstrip(%s,(long)(%n))", "zolmmain.__lstrip(%s,(int)(%n))", kAlle, nullptr, kT},
    {116, "__rstrip(%s,(long)(%n))", "zolmmain.__rstrip(%s,(int)(%n))", kAlle, nullptr, kT},
    {151, "__instcount(%s,%s)", "ZolmStatic.__instcount(%s,%s)", kAlle, nullptr, kKeine},
    {152, "__substr(%s,%s,(long)(%n))", "ZolmStatic.substr(%s,%s,(int)(%n))", kAlle, nullptr, kT},
    {157, "__gr_ansi_to_oem(%s)", "zolmmain.__ansi_to_oem(%s)", kWJ, kArgument, kT},
    {158, "__gr_oem_to_ansi(%s)", "zolmmain.__oem_to_ansi(%s)", kWJ, kArgument, kT},
    {185, "__strnum((double)(%n),(int)(%n),%[(int)(%n),%[%s,%[%s,%[(int)(%n),%[(int)(%n))%|1)%]%|0,1)%]%|pnull,0,1)%]"
          "%|pnull,pnull,0,1)%]%|0,pnull,pnull,0,1)%]",
     "zolmmain.__strnum((double)(%n),(int)(%n),%[(int)(%n),%[%s,%[%s,%[(int)(%n),%[(int)(%n))%|1)%]%|0,1)%]"
     "%|pnull,0,1)%]%|pnull,pnull,0,1)%]%|0,pnull,pnull,0,1)%]",
     kAlle, nullptr, kT4},
    {188, "__replstr(%s,%s,(long)(%n),%s)", "ZolmStatic.replstr(%s,%s,(int)(%n),%s)", kAlle, nullptr, kT},
    {190, "__strval((int)(%n),%s)", "zolmmain.__strval((int)(%n),%s)", kAlle, nullptr, kT},
    {248, nullptr, "zolmmain.__unicode_to_oem(%s)", kJ, kArgument, kT},
    {253, nullptr, "zolmmain.__oem_to_unicode(%s)", kJ, kArgument, kT},
    {284, nullptr, "ZolmStatic.encrypt(zolm,%s,%s,%s)", kJ, nullptr, kKeine},
    {285, nullptr, "ZolmStatic.decrypt(zolm,%s,%s,%s)", kJ, nullptr, kKeine},
    {294, "__replace(%s,%s,%s,(long)(%n))", "ZolmStatic.replace(%s,%s,%s,(int)(%n))", kAlle, nullptr, kT},
    {320, "__mstrip(%s,(long)(%n),(long)(%n))", "zolmmain.__mstrip(%s,(int)(%n),(int)(%n))", kAlle, nullptr, kT},
    /* numbers */
    {1, "fabs((double)(%n))", "Math.abs((%n))", kAlle, nullptr, kD},
    {3, "atan((double)(%n))", "Math.atan((double)(%n))", kAlle, nullptr, kD},
    {5, "cos((double)(%n))", "Math.cos((double)(%n))", kAlle, nullptr, kD},
    {7, "exp((double)(%n))", "Math.exp((double)(%n))", kAlle, nullptr, kD},
    {8, "__fix((double)(%n))", "zolmmain.__fix((double)(%n))", kAlle, nullptr, kD},
    {13, "floor((double)(%n))", "Math.floor((double)(%n))", kAlle, nullptr, kD},
    {16, "log((double)(%n))", "Math.log((double)(%n))", kAlle, nullptr, kD},
    {20, "__sgn((double)(%n))", "zolmmain.__sgn((double)(%n))", kAlle, nullptr, kKeine},
    {21, "sin((double)(%n))", "Math.sin((double)(%n))", kAlle, nullptr, kD},
    {23, "sqrt((double)(%n))", "Math.sqrt((double)(%n))", kAlle, nullptr, kD},
    {26, "tan((double)(%n))", "Math.tan((double)(%n))", kAlle, nullptr, kD},
    {114, "__rnd()", "zolmmain.__rnd()", kAlle, nullptr, kKeine},
    {205, "pow((double)(%n),(double)(%n))", "Math.pow((double)(%n),(double)(%n))", kAlle, nullptr, kKeine},
    {280, "__bit_and((int)(%n),(int)(%n))", "zolmmain.__bit_and((int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {281, "__bit_or((int)(%n),(int)(%n))", "zolmmain.__bit_or((int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {282, "__bit_xor((int)(%n),(int)(%n))", "zolmmain.__bit_xor((int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {283, "__bit_cmp((int)(%n))", "zolmmain.__bit_cmp((int)(%n))", kAlle, nullptr, kKeine},
    /* dates */
    {30, "__ndat(%s)", "zolmmain.__numdate(%s)", kAlle, nullptr, kKeine},
    {31, "__sdat((long)(%n)%[,(int)(%n))%|,1)%]", "zolmmain.__strdate((int)(%n)%[,(int)(%n))%|,1)%]", kAlle,
     nullptr, kT2},
    {35, "__datadd(1,(long)(%n),(long)(%n))", "zolmmain.__datadd(1,(int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {43, "__wotag((long)(%n))", "zolmmain.__dayOfWeek((int)(%n))", kAlle, nullptr, kKeine},
    {106, "__datadd(2,(long)(%n),(long)(%n))", "zolmmain.__datadd(2,(int)(%n),(int)(%n))", kAlle, nullptr, kKeine},
    {107, "__week((long)(%n))", "zolmmain.__weekOfYear((int)(%n))", kAlle, nullptr, kKeine},
    {231, "__date_easter_sunday((int)(%n))", "zolmmain.__date_easter_sunday((int)(%n))", kAlle, nullptr, kKeine},
    {287, "__get_ddmmyy(1,((int)%n))", "zolmmain.__get_ddmmyy(1,((int)%n))", kAlle, nullptr, kKeine},
    {288, "__get_ddmmyy(2,((int)%n))", "zolmmain.__get_ddmmyy(2,((int)%n))", kAlle, nullptr, kKeine},
    {289, "__get_ddmmyy(3,((int)%n))", "zolmmain.__get_ddmmyy(3,((int)%n))", kAlle, nullptr, kKeine},
    /* keyboard, channels, environment, clipboard, files, paths, system */
    {6, "__eof((int)(%n))", "zolmmain.__eof((int)(%n))", kAlle, nullptr, kKeine},
    {10, "__ink()", "zolmmain.__ink()", kAlle, nullptr, kT},
    {11, "__cinp((unsigned)(%n)%[,(int)(%n))%|,-1)%]", "zolmmain.__cinp((int)(%n)%[,(int)(%n))%|,-1)%]", kAlle,
     nullptr, kT},
    {34, "__pready((int)(%n))", "zolmmain.__ready((int)(%n))", kAlle, nullptr, kKeine},
    {44, "__zogetenv(%s)", "zolmmain.__getenv(%s)", kAlle, nullptr, kT},
    {45, "__zoputenv(%s)", "zolmmain.__putenv(%s)", kAlle, nullptr, kKeine},
    {64, "__get_clipboard((int)(%n))", "zolmmain.__get_clipboard((int)(%n))", kWJ, nullptr, kT},
    {65, "__put_clipboard((int)(%n),%s)", "zolmmain.__put_clipboard((int)(%n),%s)", kWJ, "0", kKeine},
    {108, "__mouse_status()", "zolmmain.__mouse_status()", kAlle, nullptr, kKeine},
    {124, "__keystate()", "zolmmain.__get_keystate()", kAlle, nullptr, kKeine},
    {180, "__get_username()", "zolmmain.__get_username()", kW32J, nullptr, kT},
    {189, "__get_fileinfo(%s,%s,%s,(int)(%n),(int)(%n),(int)(%n))",
     "zolmmain.__get_fileinfo(%s,%s,%s,(int)(%n),(int)(%n),(int)(%n))", kAlle, nullptr, kT},
    {201, "__get_processtime()", "zolmmain.__get_processtime()", kAlle, nullptr, kKeine},
    {206, "__getpath()", "zolmmain.__getpath()", kAlle, nullptr, kT},
    {210, "__getpath_appl(%s)", nullptr, kW32, nullptr, kT},
    {220, "__zoconfig_enable(0,%s)", "zolmmain.__zoconfig_enable(0,%s)", kWJ, nullptr, kKeine},
    {221, "__zoconfig_enable(1,%s)", "zolmmain.__zoconfig_enable(1,%s)", kWJ, nullptr, kKeine},
    {222, "__tmpnam()", "zolmmain.__tempnam()", kAlle, nullptr, kT},
    {228, "__get_data(__upper(%s))", "zolmmain.__get_data(%s)", kWJ, nullptr, kKeine},
    {229, "__shell_execute(%s,%s,(int)(%n))", nullptr, kW, nullptr, kKeine},
    {230, "__get_idletime()", "zolmmain.__get_idletime()", kWJ, nullptr, kKeine},
    {237, nullptr, "zolmmain.__get_lookandfeels()", kJ, nullptr, kT},
    {241, "__get_data_str(__upper(%s))", "zolmmain.__get_data_string(%s)", kWJ, nullptr, kKeine},
    {243, nullptr, "zolmmain.__get_current_lookandfeel()", kJ, nullptr, kT},
    {244, "__get_computername()", "zolmmain.__get_computername()", kWJ, nullptr, kT},
    {290, nullptr, "zolmmain.__get_locale()", kJ, nullptr, kKeine},
};

int standard_besonders(Uebersetzung& u, int code, int art);
const int kStandardEigene[] = {kINSTR, kSTR, kSTRN, kGETSWITCH};

const Familie kStandard = {kFunktionen, sizeof kFunktionen / sizeof kFunktionen[0], standard_besonders,
                           kStandardEigene, sizeof kStandardEigene / sizeof kStandardEigene[0]};
const Familie* const kFamilien[] = {&kStandard, &kDateifunktionen, &kFensterfunktionen, &kGrafikfunktionen};

/* What translates a function code: the translator of the family that
** translates the code itself (nullptr: none), and the code's row, the
** first one in the families (nullptr: none). */
struct Verteilung {
  int (*besonders)(Uebersetzung& u, int code, int art) = nullptr;
  const Funktion* zeile = nullptr;
};

/* The table by function code (0..321), built on first use. */
const Verteilung* verteilung() {
  static const std::vector<Verteilung> tabelle = [] {
    std::vector<Verteilung> v(322);
    for (const Familie* fa : kFamilien) {
      for (size_t i = 0; i < fa->anzahl; ++i) {
        const int c = fa->zeilen[i].code;
        if (c >= 0 && c < 322 && !v[static_cast<size_t>(c)].zeile) v[static_cast<size_t>(c)].zeile = &fa->zeilen[i];
      }
      for (size_t i = 0; i < fa->eigene_anzahl; ++i) {
        const int c = fa->eigene[i];
        if (c < 0 || c >= 322) continue;
        auto& besonders = v[static_cast<size_t>(c)].besonders;
        if (!besonders) besonders = fa->besonders;
      }
    }
    return v;
  }();
  return tabelle.data();
}

/* The "(" before the first argument, the "," before each further one
** (unless an optional group or "&" already read it). */
int vor_argument(Uebersetzung& u, Leser& l) {
  if (!l.klammer_gelesen) {
    if (klammer_auf_erwarten(u) < 0) return -1;
    l.klammer_gelesen = true;
  } else if (!l.komma_gelesen && komma_erwarten(u) < 0) {
    return -1;
  }
  l.komma_gelesen = false;
  ++l.argumente;
  return 1;
}

/* The name of a picture in the text of a string argument written with
** literal_roh: the literal's characters from its opening quote to the
** first quote (or, with ende, the first of ende's characters). */
void bild_registrieren(Uebersetzung& u, const std::string& text, const char* ende) {
  if (!ziel(u).behaelt(u, kWJ)) return;
  const char* kopf = ziel(u).literal_kopf;
  size_t p = 0;
  if (beginnt_mit(text, kopf)) p = std::strlen(kopf);
  if (p >= text.size() || text[p] != '"') return;
  const size_t e = text.find_first_of(ende, p + 1);
  button_bild(u.g, text.substr(p + 1, (e == std::string::npos ? text.size() : e) - p - 1));
}

int argument_lesen(Uebersetzung& u, Leser& l, char art) {
  if (vor_argument(u, l) < 0) return -1;
  Argumentgrenzen& a = l.grenzen;
  const size_t nr = a.zahl++;
  a.letzter_anfang = u.ebenen_text[u.ebene].size();
  if (nr < Argumentgrenzen::kGemerkt) a.anfang[nr] = a.letzter_anfang;
  const bool zeiger = art == 'p';
  const bool roh = art == 'P' || art == 'B' || art == 'L';
  const int vorher = u.zeiger_ebene;
  if (zeiger) u.zeiger_ebene = u.ebene;
  if (roh) u.literal_roh = true;
  /* a picture is registered from the argument's text */
  const bool bild = art == 'P' || art == 'B';
  const int verworfen = u.verworfen_ebene;
  if (bild) u.verworfen_ebene = -1;
  const int r = teilausdruck_uebersetzen(u, art == 'n' || art == '_' ? 2 : art == 'x' ? 0 : 1, 0);
  u.verworfen_ebene = verworfen;
  u.literal_roh = false;
  u.zeiger_ebene = vorher;
  if (nr < Argumentgrenzen::kGemerkt) a.ende[nr] = u.ebenen_text[u.ebene].size();
  if (r < 0) return -1;
  std::string& t = u.ebenen_text[u.ebene];
  if (bild) bild_registrieren(u, t.substr(a.letzter_anfang), art == 'B' ? "\";," : "\"");
  if (art == '_') t.resize(a.letzter_anfang);
  return r;
}

/* The name of the variable %v or %V read last (for %N). */

/* The digits of a variable kind after %v or %V. */
int art_lesen(Leser& l) {
  int k = 0;
  while (ist_ziffer(*l.p)) k = k * 10 + (*l.p++ - '0');
  return k;
}

/* The run mode in front of the arguments of a call that opens a window:
** NOWAIT or WAIT, a macro the run time calls while the window is open and
** its time interval. nur_java: the form of the message box, written on
** Java targets only and without the interval. */
int laufmodus_lesen(Uebersetzung& u, Leser& l, bool nur_java) {
  const char* kennung = ziel(u).programmkennung;
  if (vor_argument(u, l) < 0) return -1;
  --l.argumente;
  naechstes_zeichen(u);
  u.fehlerspalte = u.spalte;
  const bool nowait = wort_folgt(u, "NOWAIT");
  const bool wait = !nowait && wort_folgt(u, "WAIT");
  l.nowait = nowait;
  l.komma_gelesen = true;
  if (!nowait && !wait) return ausgabe_anhaengen(u, !nur_java ? "1,0,-1," : kennung ? "1,0," + std::string(kennung) + "," : "");
  if (komma_erwarten(u) < 0) return -1;
  const size_t vorher = u.ebenen_text[u.ebene].size();
  ausgabe_anhaengen(u, nowait ? "0," : "1,");
  if (macroname_lesen(u, 0, 1) < 0) return -1;
  if (komma_erwarten(u) < 0) return -1;
  if (nur_java) {
    if (!kennung) u.ebenen_text[u.ebene].resize(vorher);
    return kennung ? ausgabe_anhaengen(u, "," + std::string(kennung) + ",") : 1;
  }
  ausgabe_anhaengen(u, ",(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  if (komma_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, "),");
}

/* A colour of a menu: a colour name (its number) or a number. */
int menuefarbe_lesen(Uebersetzung& u, Leser& l) {
  if (vor_argument(u, l) < 0) return -1;
  if (naechstes_zeichen(u) != 1) {
    u.fehlerspalte = u.spalte;
    return fehler_melden(u, 173);
  }
  const std::string nummer = farbattribut_nummer(u);
  if (!nummer.empty()) return ausgabe_anhaengen(u, nummer + ",");
  ausgabe_anhaengen(u, "(int)(");
  if (teilausdruck_uebersetzen(u, 2, 0) < 0) return -1;
  return ausgabe_anhaengen(u, "),");
}

/* The masks of the pages of a tab control, their indices separated by
** ";"; after NOWAIT each must have fields and, in C, be a window. */
int tabseiten_lesen(Uebersetzung& u, Leser& l) {
  const int pruefung = !l.nowait ? kJedeMaske : ziel(u).behaelt(u, kJ) ? kMitFeldern : kFensterMitFeldern;
  if (vor_argument(u, l) < 0) return -1;
  for (;;) {
    if (maske_referenz(u, pruefung) < 0) return -1;
    const int r = naechstes_zeichen(u);
    if (r == 1 && u.zeichen == ')') return 1;
    if (r != 1 || u.zeichen != ',') {
      u.fehlerspalte = u.spalte;
      return fehler_melden(u, 153);
    }
    ++u.spalte;
    ausgabe_anhaengen(u, ";");
  }
}

/* An argument of the extended notation (see the top of the file). */
int sonderargument_lesen(Uebersetzung& u, Leser& l, char z) {
  switch (z) {
    case 'f':
    case 'F':
      if (vor_argument(u, l) < 0) return -1;
      return dateioperand_lesen(u, z == 'F' && ziel(u).dateiobjekte);
    case 'v':
    case 'V': {
      const int k = art_lesen(l);
      if (vor_argument(u, l) < 0) return -1;
      const int r = variable_uebersetzen(u, k, z == 'V' && ziel(u).nummernmodus ? 1 : 0);
      u.variablenname = u.wort;
      return r;
    }
    case '&': {
      if (vor_argument(u, l) < 0) return -1;
      --l.argumente;
      l.komma_gelesen = true;
      if (naechstes_zeichen(u) != 1 || u.zeichen != '&') {
        u.fehlerspalte = u.spalte;
        return fehler_melden(u, 256);
      }
      ++u.spalte;
      return ausgabe_anhaengen(u, ziel(u).adresse);
    }
    case 'm':
    case 'M':
      if (vor_argument(u, l) < 0) return -1;
      return macroname_lesen(u, z == 'M', 1);
    case 'e': {
      if (vor_argument(u, l) < 0) return -1;
      const int r = naechstes_zeichen(u);
      if (r == -1) return -1;
      if (r == 1 && (u.zeichen == ',' || u.zeichen == ')')) return ausgabe_anhaengen(u, "0");
      return macroname_lesen(u, 0, 1);
    }
    case '+':
      while (naechstes_zeichen(u) == 1 && u.zeichen == ',') {
        ++u.spalte;
        ausgabe_anhaengen(u, ",");
        if (variable_uebersetzen(u, 10, 0) < 0) return -1;
      }
      return 1;
    case '(':
      l.klammer_gelesen = true;
      return klammer_auf_erwarten(u);
    case ')':
      l.klammer_geschlossen = true;
      return klammer_zu_erwarten(u);
    case 'w': return ausgabe_anhaengen(u, ziel(u).behaelt(u, kW) ? "buttatt" : "NULL");
    case 'R':
    case 'r': return laufmodus_lesen(u, l, z == 'r');
    case 'c': return menuefarbe_lesen(u, l);
    case 'T': return tabseiten_lesen(u, l);
    case 'N': return ausgabe_anhaengen(u, "\"" + u.variablenname + "\",");
    case 'q': return ausgabe_anhaengen(u, "\"" + gen::ohne_endblanks(u.g.programmname) + "\"");
    case 'i':
    case 'W':
      if (vor_argument(u, l) < 0) return -1;
      return maske_referenz(u, z == 'W' ? kFensterMitFeldern : kJedeMaske);
    case '#': {
      const char art = *l.p++;
      if (vor_argument(u, l) < 0) return -1;
      return maskenfeld_referenz(u, art);
    }
    default: return argument_lesen(u, l, z);
  }
}

/* Skips to the "%|" or "%]" that belongs to the group the scan is in. */
const char* gruppe_ueberspringen(const char* p, bool bis_ende) {
  int tiefe = 0;
  for (; *p; ++p) {
    if (p[0] != '%' || !p[1]) continue;
    const char z = p[1];
    if (z == '[') ++tiefe;
    if (tiefe == 0 && (z == ']' || (z == '|' && !bis_ende))) return p;
    if (z == ']') --tiefe;
    ++p;
  }
  return p;
}

/* The next "%" of a form from p on, or its terminating 0: one search of
** the library where it offers one that stops at either. */
const char* prozent_oder_ende(const char* p) {
#if defined(__GLIBC__)
  return strchrnul(p, '%');
#else
  const char* e = std::strchr(p, '%');
  return e ? e : p + std::strlen(p);
#endif
}

void marken_setzen(Uebersetzung& u, int marken, const Leser& l) {
  if ((marken & kT) || ((marken & kT2) && l.optionale >= 1) || ((marken & kT4) && l.optionale >= 2))
    u.hilf_frei_ruecksetzen = true;
  if (marken & kD) u.zahlklasse[u.ebene] = 2;
  /* most functions carry no mark beyond these */
  if ((marken & ~(kT | kT2 | kT4 | kD)) == 0) return;
  if ((marken & kS) || ((marken & kSJ) && ziel(u).behaelt(u, kJ)) ||
      ((marken & kSC) && ziel(u).behaelt(u, kC))) u.sprung_pruefen = true;
  if (marken & kODBC) u.g.odbc_benutzt = true;
  if (marken & kEXTREP) u.g.reporterweiterung_benutzt = true;
  if (marken & kMENU) u.g.menues_benutzt = true;
  if (marken & kMASKE) u.g.maskenaufruf_benutzt = true;
  if (marken & kSTART) u.g.laufzeitfelder_benutzt = true;
  if ((marken & kTITEL) && ziel(u).behaelt(u, kWJ)) u.g.maskentitel_benutzt = true;
  if (marken & kVARNAMEN) u.g.feldnamen_benutzt = true;
}

}  // namespace

const char* const kArgument = "%s";



int form_lesen(Uebersetzung& u, Leser& l) {
  /* the scan position in the form, kept apart from l.p and handed back
  ** where an argument's reader takes it on */
  const char* p = l.p;
  while (*p) {
    if (p[0] != '%') {
      /* plain text up to the next "%" (or the form's end) as it stands */
      const char* ende = prozent_oder_ende(p);
      if (u.ebene != u.verworfen_ebene) u.ebenen_text[u.ebene].append(p, static_cast<size_t>(ende - p));
      p = ende;
      continue;
    }
    const char z = p[1];
    p += 2;
    if (z == '|') {
      /* the end of a given optional argument: pass over its alternative */
      p = gruppe_ueberspringen(p, true);
      if (*p) p += 2;
    } else if (z == ']') {
      continue;
    } else if (z == '[') {
      const int r = naechstes_zeichen(u);
      if (r == -1) return -1;
      if (r == 1 && u.zeichen == ',') {
        ++u.spalte;
        l.komma_gelesen = true;
        ++l.optionale;
      } else if (r == 1 && u.zeichen == ')') {
        p = gruppe_ueberspringen(p, false);
        if (*p && p[1] == '|') p += 2;
      } else {
        u.fehlerspalte = u.spalte;
        return fehler_melden(u, 153);
      }
    } else {
      l.p = p;
      if (sonderargument_lesen(u, l, z) < 0) return -1;
      p = l.p;
    }
  }
  l.p = p;
  if (l.klammer_gelesen && !l.klammer_geschlossen && l.argumente > 0 && klammer_zu_erwarten(u) < 0) return -1;
  return 1;
}

int form_uebersetzen(Uebersetzung& u, const Funktion& f, int art, const char* c, const char* java_form) {
  const size_t aufruf = u.ebenen_text[u.ebene].size();
  const char* const formen[2] = {c, java_form};
  const int spalte = ziel(u).spalte;
  /* without a form of its own the target reads the call by the other's */
  const char* form = formen[spalte] ? formen[spalte] : formen[1 - spalte];
  Leser l;
  l.p = form;
  /* whether the target keeps the call is known before it is read; a call
  ** it replaces by a fixed text is read without writing its text */
  const bool behalten = ziel(u).behaelt(u, f.ziele) && formen[spalte];
  const int verworfen = u.verworfen_ebene;
  if (!behalten && f.ersatz != kArgument) u.verworfen_ebene = u.ebene;
  const int r = form_lesen(u, l);
  u.verworfen_ebene = verworfen;
  if (r < 0) return -1;
  marken_setzen(u, f.marken, l);
  if (behalten) return 1;
  std::string& t = u.ebenen_text[u.ebene];
  /* a fixed replacement is written from the table, an argument's text is
  ** taken out of the call's text first */
  std::string argument;
  std::string_view ersatz;
  if (f.ersatz == kArgument) {
    argument = t.substr(l.grenzen.anfang[0], l.grenzen.ende[0] - l.grenzen.anfang[0]);
    ersatz = argument;
  } else {
    ersatz = f.ersatz ? f.ersatz : art == 1 ? "pnull" : "-1";
  }
  t.resize(aufruf);
  if (f.code == 284 || f.code == 285) nur_java_warnen(u, f.code == 284 ? "ENCRYPT$" : "DECRYPT$", "ist der Wert leer");
  /* "X - -1" must not become the C decrement "X--1". */
  if (!ersatz.empty() && ersatz[0] == '-' && !t.empty() && t.back() == '-') ausgabe_anhaengen(u, ' ');
  return ausgabe_anhaengen(u, ersatz);
}

/* The rest of a call by a form, after its first argument was read (and,
** with komma, the "," after it); offen: the form does not end the call,
** its ")" is not read. */
int rest_lesen(Uebersetzung& u, const char* form, bool komma, bool offen) {
  Leser l;
  l.p = form;
  l.klammer_gelesen = true;
  l.klammer_geschlossen = offen;
  l.komma_gelesen = komma;
  l.argumente = 1;
  return form_lesen(u, l);
}

int tabellenfunktion(Uebersetzung& u, const Funktion& f, int art) { return form_uebersetzen(u, f, art, f.c, f.java); }

namespace {

/* INSTR([start,] s, t): without a start position the cast of the head is
** overwritten in place, with the same length, by "1," and blanks. */
int instr_uebersetzen(Uebersetzung& u) {
  const std::string guss = ziel(u).vorzeichenlos;
  const std::string kopf = ziel(u).laufzeit + std::string("__inst(") + guss;
  if (klammer_auf_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, kopf);
  const size_t nach_kopf = u.ebenen_text[u.ebene].size();
  if (teilausdruck_uebersetzen(u, 0, 0) < 0) return -1;
  if (u.ebenen_typ[u.ebene + 1] == 2) {
    if (komma_erwarten(u) < 0) return -1;
    ausgabe_anhaengen(u, "),");
    if (teilausdruck_uebersetzen(u, 1, 0) < 0) return -1;
  } else {
    u.ebenen_text[u.ebene].replace(nach_kopf - guss.size(), guss.size(), "1," + std::string(guss.size() - 2, ' '));
  }
  if (komma_erwarten(u) < 0) return -1;
  ausgabe_anhaengen(u, ",");
  if (teilausdruck_uebersetzen(u, 1, 0) < 0) return -1;
  if (klammer_zu_erwarten(u) < 0) return -1;
  return ausgabe_anhaengen(u, ")");
}

/* STR$(n) and STRN$(n): in C an argument of the integer class calls the
** integer routine: "__str(f,(double)(" becomes "__stl(f, long (". */
int str_uebersetzen(Uebersetzung& u, int code) {
  u.hilf_frei_ruecksetzen = true;
  return ziel(u).str_aufruf(u, code == kSTR ? "1" : "0");
}

int getswitch_uebersetzen(Uebersetzung& u) {
  if (klammer_auf_erwarten(u) < 0) return -1;
  if (schalter_uebersetzen(u, kGETSWITCH) < 0) return -1;
  return klammer_zu_erwarten(u) < 0 ? -1 : 1;
}

/* The standard functions of a shape of their own (each returns 1 or -1). */
int standard_besonders(Uebersetzung& u, int code, int) {
  switch (code) {
    case kINSTR: return instr_uebersetzen(u);
    case kSTR:
    case kSTRN: return str_uebersetzen(u, code);
    case kGETSWITCH: return getswitch_uebersetzen(u);
    default: return 0;
  }
}

}  // namespace

void warnung_schreiben(Uebersetzung& u, const std::string& text, int zeile) {
  if (u.g.modus != gen::kGenerieren || u.pruefmodus || u.vorschau) return;
  /* the column where the line's statement begins; a warning of an earlier
  ** line has none */
  const bool hier = !zeile || zeile == u.zeilennummer;
  const size_t anfang = u.quellzeile.find_first_not_of(' ', 8);
  gen::anzeige_compilermeldung(gen::ohne_endblanks(u.macro_name), hier ? u.zeilennummer : zeile,
                               hier && anfang != std::string::npos ? static_cast<int>(anfang) - 7 : 0,
                               "Warnung: " + text);
  gen::warnung_schreiben(text + " (" + gen::ohne_endblanks(u.macro_name) + ", Zeile " +
                         std::to_string(zeile ? zeile : u.zeilennummer) + ")", u.g);
}

void nur_java_warnen(Uebersetzung& u, const char* name, const char* folge, int zeile) {
  warnung_schreiben(u, name + std::string(OEM(" gibt es nur für Java, in C ")) + folge, zeile);
}

int eingebaute_funktion(Uebersetzung& u) {
  const int code = schluesselwort_code[u.wort_index];
  const int art = schluesselwort_art[u.wort_index];
  if (code < 1 || code > 321) {
    gen::gen_fehler("Funktion/Anweisung ist noch nicht implementiert", u.g);
    return -1;
  }
  /* one lookup: the family's own translator, else (or when it leaves the
  ** call to the row) the row */
  const Verteilung& v = verteilung()[code];
  if (v.besonders) {
    if (const int r = v.besonders(u, code, art)) return r;
  }
  if (v.zeile) return tabellenfunktion(u, *v.zeile, art);
  return funktion_fehlt(u);
}

}  // namespace mc
