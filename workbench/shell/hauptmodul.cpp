/*
** The main program zolmgen: main routine, start-up, main phase, ON EXIT,
** the shared start-up macros and the search dialog.
**
** Macro numbers: 1 start-up, 2 main phase, 3 to 7 the search dialog, 12
** program end without ON EXIT, 13 the main window's gradient into the
** workbench's colours, 14 the settings reset, 15 the shared default macro,
** 17 to 19 nothing, 20 parameter line 1, 22 ON EXIT (the workbench end),
** 23 network mode, 24 fixed font, 25 to 32 the buttons and keys of the
** message boxes (meldungen.h), 33 to 45 the selection lists (auswahl.h),
** 46 and 47 the search and replacement histories, 51 the directory
** history, 52 the folder choice. Every other number is unknown to the
** dispatcher, which returns at once.
*/
#include "workbench/shell/hauptmodul.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/zstring.h"
#include "platform/oemtext.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

/* ------------------------------------------------------------ helpers */

/* A work variable of n blanks, for the statements that fill a variable. */
struct Arbeitsvariable {
  STRING s;
  explicit Arbeitsvariable(int n) : s(__minit(n, 1)) {}
  ~Arbeitsvariable() {
    __xfree(s->p);
    __xfree(s);
  }
  Arbeitsvariable(const Arbeitsvariable&) = delete;
  Arbeitsvariable& operator=(const Arbeitsvariable&) = delete;
};

std::string umgebung(const char* name) {
  Zwischenwerte z;
  return ohne_blanks(text(__zogetenv(__konst(name))));
}

/* DONTOPEN n: a closed file is not opened by the open of all files. */
void nicht_oeffnen(int n) {
  if (datopen[n] == 0) datopen[n] = -1;
}

/* ------------------------------------------------------------ start-up */

void macro1_start(Modul& m);

/* Macro 2: the main phase runs inside the main menu module; when it
** returns, the program ends. */
void macro2_hauptphase(Modul& m) {
  if (programm_rufen(m, "progzol2")) return;
  programm_ende(m);
}

/* Macro 12: end without asking ON EXIT. */
void macro12_ende(Modul&) {
  indcl(0);
  __ende();
  std::exit(0);
}

/* Macro 13: the main window's gradient in force becomes the workbench's
** colour setting ("r;g;b" twice and a direction 0..3). */
void macro13_verlauf(Modul&) {
  Zwischenwerte z;
  const char* namen[2] = {"MAIN_GRADIENTCOLOR1", "MAIN_GRADIENTCOLOR2"};
  for (int i = 0; i < 2; ++i) {
    const std::string t = text(__get_data_str(__konst(namen[i])));
    size_t a = 0;
    for (int k = 0; k < 3; ++k) {
      const size_t e = t.find(';', a);
      const std::string teil = a <= t.size() ? t.substr(a, e == std::string::npos ? std::string::npos : e - a) : "";
      w().verlauf[i][k] = static_cast<int>(std::trunc(std::strtod(teil.c_str(), nullptr)));
      a = e == std::string::npos ? t.size() + 1 : e + 1;
    }
  }
  int r = __get_data(__konst("MAIN_GRADIENTRICHTUNG"));
  if (r < 0 || r > 3) r = 0;
  w().verlauf_richtung = r;
  w().verlauf_richtung_wert = r;
}

/* Macro 14: the workbench's settings reset to empty (the working
** directory and the network switch among them). */
void macro14_zuruecksetzen(Modul&) {
  w().parameter[2].clear();
  w().parameter[114].clear();
}

/* Macro 15: the shared default macro. */
void macro15_vorgaben(Modul&) { gemeinsame_vorgaben(); }

void macro_nichts(Modul&) {}

/* Macro 20: parameter line 1. */
void macro20_parameter(Modul&) { w().parameter[1] = "1"; }

/* Macro 22, ON EXIT: the workbench end. */
void macro22_ende(Modul& m) { programm_rufen(m, "progende"); }

/* Macro 23: network mode (parameter line 114): exclusive open for the
** program descriptions (every file is shared); the statement help is read
** from the workbench's own folder. */
void macro23_netz(Modul&) { netzbetrieb_setzen(); }

/* Macro 24: the fixed font from the configuration file. */
void macro24_festfont(Modul&) {
  w().festfont = profil_lesen(w().ini_name, "fontfixed", 64);
  if (w().festfont.empty()) w().festfont = "Courier New";
}

/* ------------------------------------------------------------ the search dialog */

constexpr int kGross = 1, kSuchen = 2, kErsetzen = 3;

/* Macro 3, before display: no count yet. */
void macro3_anzahl(Modul&) { w().such_anzahl = 0; }

/* Macro 4, after the search text: without the case switch the text is
** upper-cased. The switch is ticked when its variable holds what the mask
** engine stores for a ticked box. */
void macro4_suchtext(Modul&) {
  const int c = e_listbox_change;
  if ((c == 1 || c == 7 || c == 4 || c == 5) && !angekreuzt(w().such_gross)) {
    Zwischenwerte z;
    __zuwh(w().such_text, __upper(w().such_text));
    __hanzg(kSuchen);
  }
}

void ergebnis_gross() { w().ergebnis_gross = text(w().such_gross); }

/* Macro 5, after the replacement text: left empty with Enter or the next
** field, the dialog ends as a search. */
void macro5_ersetztext(Modul& m) {
  if (!ohne_blanks(text(w().ersetz_text)).empty()) return;
  if (e_listbox_change != 4 && e_listbox_change != 5) return;
  w().dialog_status = 1;
  setzen(w().ersetz_text, "");
  ergebnis_gross();
  if (macro_rufen(m, 46)) return;
  programm_ende(m);
}

/* Macro 6, after the count: 0 keeps the cursor in the field; otherwise
** the dialog ends as a replace. */
void macro6_anzahl(Modul& m) {
  if (w().such_anzahl == 0) {
    __bell();
    if (m.sprung == -1) {
      feld_bleibt(m);
      return;
    }
  }
  w().dialog_status = 2;
  {
    Zwischenwerte z;
    w().ergebnis_anzahl = ohne_blanks(text(__str(1, w().such_anzahl)));
  }
  ergebnis_gross();
  if (macro_rufen(m, 46)) return;
  if (macro_rufen(m, 47)) return;
  programm_ende(m);
}

/* Macro 7, after display: the histories into the combo boxes; the input
** starts at the search text. */
void macro7_listen(Modul& m) {
  const struct {
    int feld;
    const std::string* historie;
  } listen[] = {{kSuchen, w().such_historie}, {kErsetzen, w().ersetz_historie}};
  for (const auto& l : listen) {
    Zwischenwerte z;
    __gr_listbox_add(2, m.mnr, 1, l.feld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf, __konst(""));
    for (int i = 1; i <= kHistorie; ++i) {
      if (ohne_blanks(l.historie[i]).empty()) continue;
      __gr_listbox_add(1, m.mnr, 1, l.feld, m.feldatt, m.feldvar, m.buttatt, m.feldmax, m.frf,
                       __konst(l.historie[i].c_str()));
    }
  }
  m.fenr = kSuchen;
}

/* Macros 46 and 47: the texts into their histories. */
void macro46_suchhistorie(Modul&) { historie_eintragen(w().such_historie, text(w().such_text)); }
void macro47_ersetzhistorie(Modul&) { historie_eintragen(w().ersetz_historie, text(w().ersetz_text)); }

/* Macro 51: the chosen directory into the directory history. */
void macro51_verzeichnisse(Modul&) { verzeichnis_eintragen(w().verzeichnis_historie, w().gewaehltes_verzeichnis); }

/* Macro 52: the folder choice of a directory input, starting at its text;
** a choice moves the input on to the next field. */
void macro52_ordnerwahl(Modul&) { verzeichnis_waehlen(w().verzeichnis_eingabe); }

/* The combo boxes have an edit part (control attribute "M"): the texts are
** typed, the histories offered. */
// clang-format off
const MaskenText kSuchTexte[] = {
    {4, 2, "Suchen nach"},
    {6, 2, "Ersetzen durch"},
    {8, 19, "Anzahl"},
};
const MaskenFeld kSuchFelder[] = {
    {"020200100 NCDJIAJ           N000000A00              002&",
     &werkbank().such_gross, nullptr, nullptr, &werkbank().gross_beschriftung},
    {"041905000 NLNJIAJ           N000004A00              019&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
     &werkbank().such_text, nullptr, "M", &werkbank().such_liste},
    {"061905000 NLNJIAJ           N000005A00              019&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
     &werkbank().ersetz_text, nullptr, "M", &werkbank().ersetz_liste},
    {"082700400NNHNJI             N000006N00              027$$$$",
     nullptr, &werkbank().such_anzahl},
};
// clang-format on

const MaskenDef kMasken[] = {
    {9, 69, 2, 0, "Suchen / Ersetzen", 0, 0, 0, 0, 3, 7, kSuchTexte, 3, kSuchFelder, 4},
};

const MacroEintrag kMacros[] = {
    {1, macro1_start},      {2, macro2_hauptphase},      {3, macro3_anzahl},         {4, macro4_suchtext},
    {5, macro5_ersetztext}, {6, macro6_anzahl},          {7, macro7_listen},         {12, macro12_ende},
    {13, macro13_verlauf},  {14, macro14_zuruecksetzen}, {15, macro15_vorgaben},     {17, macro_nichts},
    {18, macro_nichts},     {19, macro_nichts},          {20, macro20_parameter},    {22, macro22_ende},
    {23, macro23_netz},     {24, macro24_festfont},      {25, macro25_ok},           {26, macro26_ja},
    {27, macro27_nein},     {28, macro28_abbrechen},     {29, macro29_alle},         {30, macro30_nichts},
    {31, macro31_zurueck},  {32, macro30_nichts},        {33, macro33_felder},       {34, macro34_textfelder},
    {35, macro35_suche_neu}, {36, macro36_feldsuche},    {37, macro37_nichts},       {38, macro38_datei_feld},
    {39, macro39_dateizeile}, {40, macro40_dateisuche},  {41, macro41_datei_loeschen}, {42, macro35_suche_neu},
    {43, macro43_macro_loeschen}, {44, macro44_schluesselzeile}, {45, macro45_saetze_loeschen},
    {46, macro46_suchhistorie}, {47, macro47_ersetzhistorie}, {51, macro51_verzeichnisse}, {52, macro52_ordnerwahl},
};

/* The variables: the file table first, then the search dialog's strings. */
void variablen(Modul&) {
  ginit2();
  Werkbank& b = w();
  b.such_gross = __hinit(1);
  setzen(b.such_gross, "N");
  b.such_text = __hinit(50);
  b.ersetz_text = __hinit(50);
  b.such_liste = __hinit(1);
  b.ersetz_liste = __hinit(1);
  b.gross_beschriftung = __hinit(1);
  setzen(b.gross_beschriftung, OEM("Groß-/&Kleinschreibung beachten"));
  b.spalte_typ = __hinit(2);
  b.spalte_text = __hinit(210);
  b.spalte_nummer = __hinit(5);
}

const ModulDef kZolmgen = {"zolmgen", true, kMasken, 1, kMacros, static_cast<int>(std::size(kMacros)), variablen, 5};

/* Macro 1: the start-up, step by step; a CALL MACRO or CALL PROGRAM that
** ends the chain ends it. */
void macro1_start(Modul& m) {
  Werkbank& b = w();
  /* 1. The main window's gradient, unless the configuration names one. */
  if (profil_lesen(".\\zolmgen.ini", "main_gradient", 255).empty()) {
    __textcolor2(21, 255, 255, 255, 128, 128, 255, 4);
    __textcolor(7, 192, 255, 192);
  }
  /* 2. */
  if (macro_rufen(m, 13)) return;
  /* 3. */
  __textcolor2(22, -1, -1, -1, -1, -1, -1, 0);
  b.raster_zeilen = 22;
  b.raster_spalten = 80;
  {
    Arbeitsvariable n(256);
    __get_ininame(n.s);
    b.ini_name = ohne_blanks(text(n.s));
  }
  b.parameter[129] = "-1";
  b.version = kWerkbankVersion;
  b.titel = gr_header;
  __buffer(99, hilf_frei);
  /* 4., 5. */
  if (macro_rufen(m, 14)) return;
  if (macro_rufen(m, 15)) return;
  /* 6. */
  zo_push_size = 1.5;
  zo_check_y = 'J';
  zo_check_n = 'N';
  /* 7. Key slot 2 shows the workbench's icon and runs nothing. */
  __onfu(2, m.funkma, m.funkte, -2, const_cast<char*>("@zolm.ico"));
  /* 8. */
  b.autorun = umgebung("ZOLMAUTORUN");
  b.autocomp = umgebung("ZOLMAUTOCOMP");
  b.autodll = umgebung("ZOLMAUTODLL");
  b.startbild_erstmals = 1;
  /* 9. */
  for (int n : {17, 18, 19, 20}) {
    if (macro_rufen(m, n)) return;
  }
  /* 10. ON EXIT runs macro 22; opening and closing all files are not shown. */
  gfunkma[180] = m.r.macros;
  gfunknr[180] = 22;
  opencl_fl = 0;
  b.maskeneditor_tabelle = 100;
  /* 11. */
  b.parameter[122] = "1";
  b.raster_akt_zeilen = 22;
  b.raster_akt_spalten = 80;
  b.raster_max_zeilen = 48;
  b.raster_max_spalten = 255;
  b.schalter_anzahl = 86;
  /* 12. */
  b.box_stile = "NORMAL;RAND;INVERS;FARBE";
  b.datum_folgen = "TTMMJJJJ;MMTTJJJJ;JJJJMMTT";
  b.hilfe_knopf = "@g_refhlp.ico,Referenz-Handbuch";
  b.hilfe_startseite = "index.html";
  b.kanal_macrotext = 10;
  b.kanal_macroverwaltung = 11;
  /* 13. Files 5 and 6 address the libraries of the folder set as their
  ** path; the program descriptions, the copies and the lists open when a
  ** function needs them; the macro library, its copy and its lock file
  ** rely on the program's own record locks in network mode. */
  for (int n = 1; n <= 10; ++n) gdinit(n);
  __newnam(5, "ZOLMDLIB", hilf_frei);
  __newnam(6, "ZOLMMLIB", hilf_frei);
  for (int n : {3, 4, 5, 6, 7, 8, 11}) nicht_oeffnen(n);
  for (int n : {2, 6, 10}) holdlock[n] = 1;
  /* 14. */
  b.fehler_identisch = "Ziel und Ursprung sind identisch";
  b.erststart = 0;
  /* 15. The parameter file. */
  if (programm_rufen(m, "progzol1")) return;
  /* 16. Every file in the working directory. */
  __ipath(1, 999, ohne_blanks(b.parameter[2]).c_str(), hilf_frei);
  /* 17. Conversion and the state file. */
  if (programm_rufen(m, "progkonv")) return;
  /* 18. */
  for (int n : {3, 4, 7}) nicht_oeffnen(n);
  /* The statement help lies in the start directory: a new one gets the
  ** library that comes with the system instead of an empty one. */
  anweisungshilfe_bereitstellen(b.startverzeichnis);
  /* 19. */
  if (macro_rufen(m, 23)) return;
  macro_rufen(m, 24);
}

}  // namespace

/* Made once and never destroyed: the run time may call the main program's
** callbacks (ON EXIT) until the process is gone. */
Modul& haupt() {
  static Modul& m = *new Modul{kZolmgen};
  return m;
}

/* The libraries are opened shared in either mode: the workbench's modules
** open them again under file numbers of their own (shared), and another
** workbench may work in the same folder; a single-user open would keep a
** copy of the index that the other opens change under it, and is refused
** while others have the file open. Network mode adds the exclusive opens
** of the program descriptions, and the record locks that the macro
** library, its copy and its lock file keep after a read; without it a read
** keeps no lock, as a single-user open never did (the modules lock what
** they change under their own file numbers). */
void netzbetrieb_setzen() {
  __opmode(999, 1);
  const bool netz = !w().parameter[114].empty() && w().parameter[114][0] == 'J';
  if (netz) {
    __opmode(3, 2);
    __opmode(7, 2);
  }
  for (int n : {2, 6, 10}) holdlock[n] = netz ? 1 : 0;
  __ipath(1, 9, "", hilf_frei);
}

std::string verzeichnis_waehlen(const std::string& eingabe) {
  std::string start = ohne_blanks_hinten(eingabe);
  if (!start.empty() && start.back() == '\\') start.pop_back();
  STRING ergebnis = __minit(255, 1);
  long code = 0;
  {
    Zwischenwerte z;
    __openfile(ergebnis, &code, __konst("Verzeichnisse"), __konst(""), __konst(start.c_str()), __konst(""),
               __konst(""), 0, 0, __konst(""), 0, 0);
  }
  std::string gewaehlt;
  if (code >= 1) {
    gewaehlt = ohne_blanks(text(ergebnis));
    __puff3(0, e_curu->p);
  }
  __xfree(ergebnis->p);
  __xfree(ergebnis);
  w().gewaehltes_verzeichnis = gewaehlt;
  return gewaehlt;
}

int hauptprogramm(char* command, char* cmdline) {
  Modul& m = haupt();
  meldungen_anmelden();
  /* 1. */
  for (int& f : m.maskflag) f = 0;
  farbe = 9;
  __init(0);
  /* 2. The lock table, the window depth, the keys, the colour pairs. */
  lotabmax = 999;
  lotabakt = -1;
  for (int i = 0; i <= lotabmax; ++i) lotab_fh[i] = -1;
  windmax = 50;
  akt_funkte = m.funkte;
  home_esc = 27;
  zolm::assign_text(e_home, "\x1b", 1);
  zo_fill = ' ';
  coln1 = 3, coln2 = 0;
  cold1 = 2, cold2 = 0;
  coli1 = 15, coli2 = 4;
  colm1 = 15, colm2 = 0;
  colc1 = 14, colc2 = 0;
  colme1 = 15, colme2 = 2;
  colu1 = 15, colu2 = 6;
  /* 3. */
  {
    const std::string c = std::string(command ? command : "") + " " + (cmdline ? cmdline : "");
    zolm::assign_text(e_command, c.data(), static_cast<int>(c.size()));
  }
  __lade_environment(cmdline ? cmdline : const_cast<char*>(""));
  if (farbe != 9) __farbe();
  /* 4. */
  dformat = 1;
  dtrennz = '.';
  tabellen_null(m);
  /* 5. */
  initdaten();
  variablen_anlegen(m);
  /* 6. */
  m.sprung = 0;
  m.mnr = -99;
  m.fenr = 1;
  m.feldmax = m.feldmax1 = 0;
  __scrn(2);
  /* 7. */
  m.nextfld = 0;
  macros(m, 1);
  if (m.sprung == 1 && m.mnr == 0) return 1;
  /* 8. A library that cannot be opened ends the workbench: the file layer
  ** has shown why; the exit code says that it failed. */
  indop(1);
  if (ok1 != 0) {
    ende_code(2);
    indcl(1);
    /* ON EXIT refused: without its libraries the workbench cannot go on. */
    indcl(999);
    __ende();
    std::exit(2);
  }
  /* 9. */
  m.nextfld = 0;
  macros(m, 2);
  if (m.mnr == -99) m.mnr = 1;
  /* 10. */
  if (m.sprung == 1 && m.mnr == 0) indcl(1);
  /* 11. */
  for (;;) {
    fles(m, 1);
    indcl(1);
  }
}

}  // namespace zshell
