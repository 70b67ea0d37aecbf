/*
** progpfad: the change of the working directory. The description managers,
** the generator and the parameter dialogs call it (their F11 "Ändern
** Arbeitsverzeichnis"). Its one mask "Ändern aktuellen Pfad" takes a path
** (typed, from the folder dialog with F2 or from the history with F7),
** checks it and switches the whole workbench over: the state file of the
** directory being left is saved, every file points at the new directory,
** its state file is read, the libraries and the macro text file are opened
** there and the parameter file is written.
**
** The path field edits a copy: "&Abbrechen" leaves the working directory
** as it was, whatever was typed. A switch that fails after it began (a
** library or the macro text file of the new directory cannot be opened)
** goes back to the old directory whole and says so.
**
** Macros: 1 the shared defaults, 2 the help page and the path's copy, 3
** before the path field, 4 after it (and F12, END), 5 the F2 button, 6
** "&Abbrechen", 7 the caption, 8 the key bar, 9 the folder dialog (F2), 10
** the history (F7), 11 the state file written, 12 the switch, 13 the help
** page, 14 the mask redrawn, 15 the folder choice, 16 the history list, 17
** the check of the path, 18 the state file read, 21 the macro text file,
** 24 the parameter file and the files reopened, 26 a history entry
** deleted, 27 a directory into the history, 32 fenstertitel, 34 the
** parameter file written, 35 the network mode, 37 nothing. The conversions
** of old program descriptions (19, 20, 28 to 31, 33, 36) run only while
** the switch of the shared defaults is clear, which it never is.
*/
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

constexpr int kPfadLaenge = 60;

std::string g_hilfeseite;
STRING g_pfad = nullptr; /* the path field: a copy of the working directory */
std::string g_gewaehlt;  /* the checked path */

/* The cursor stays in the path field. */
void im_feld_bleiben(Modul& m) {
  m.fenr = 1;
  m.sprung = 1;
}

void macro1_vorgaben(Modul&) { gemeinsame_vorgaben(); }

void macro2_start(Modul&) {
  g_hilfeseite = "KAP_2B\\022_Parameter.html";
  fest_setzen(g_pfad, ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)));
}

void macro3_vor_pfad(Modul& m) {
  for (int n : {7, 8}) {
    if (macro_rufen(m, n)) return;
  }
  __onfu(2, m.funkma, m.funkte, 9, const_cast<char*>("@g_auswv.ico,Auswahl Verzeichnisse"));
  __onfu(7, m.funkma, m.funkte, 10, const_cast<char*>("@g_histv.ico,Auswahl Verzeichnisse (Historie)"));
  __onfu(12, m.funkma, m.funkte, 4, const_cast<char*>("@g_save.ico,Speichern"));
  __onfu(24, m.funkma, m.funkte, 4, const_cast<char*>("Speichern"));
  __anzeig_icons(0);
  macro_rufen(m, 11);
}

void macro4_nach_pfad(Modul& m) {
  if (macro_rufen(m, 12)) return;
  m.sprung = 1;
  m.mnr = 0;
}

/* The F2 button: the F2 key, so that F2's macro runs. */
void macro5_knopf_f2(Modul&) { __puff3(0, e_f[2]->p); }

void macro6_abbrechen(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

void macro7_titel(Modul&) {
  const std::string t = w().titel + OEM(" Ändern aktuellen Pfad");
  __gr_header(const_cast<char*>(t.c_str()));
}

void macro8_tasten(Modul& m) {
  for (int k : {1, 3, 4, 5, 6, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28, 30, 31, 34, 35, 36, 38})
    __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  __onfu(37, m.funkma, m.funkte, 13, const_cast<char*>(w().hilfe_knopf.c_str()));
  ereignis_binden(m, 188, 13);
  __onselfu(22, const_cast<char*>(w().hilfe_knopf.c_str()));
  __onfu(39, m.funkma, m.funkte, 14, const_cast<char*>("-----"));
}

/* F2: the folder dialog starting at the path of the field; a chosen folder
** goes into the field, which the queued cursor-down key then leaves. */
void macro9_ordner(Modul& m) {
  std::string start = ohne_blanks_hinten(text(g_pfad));
  if (start.empty() || (start.back() != '\\' && start.back() != '/')) start += '/';
  w().verzeichnis_eingabe = start;
  if (macro_rufen(m, 15)) return;
  if (w().gewaehltes_verzeichnis.empty()) return;
  fest_setzen(g_pfad, w().gewaehltes_verzeichnis);
  __hanzg(1);
}

void macro10_historie(Modul& m) { macro_rufen(m, 16); }

void macro11_zustand_schreiben(Modul&) { zustand_sichern(); }

/* The history as a selection list; a chosen entry goes into the field. */
void macro16_historieliste(Modul& m) {
  const int k = verzeichnis_historie_waehlen(m, 26);
  if (k == 0) {
    im_feld_bleiben(m);
    return;
  }
  fest_setzen(g_pfad, ohne_blanks(w().verzeichnis_historie[k]));
  __hanzg(1);
  __puff3(0, e_curu->p);
}

/* Deletes the highlighted entry of the open history after a question; the
** queued F7 opens the list again, shorter. */
void macro26_eintrag_loeschen(Modul& m) {
  historieneintrag_loeschen(m, [](int i) -> std::string& { return w().verzeichnis_historie[i]; }, kVerzeichnisse, false);
}

void macro13_hilfe(Modul&) { hilfeseite_oeffnen(g_hilfeseite); }
void macro14_neu(Modul& m) { dform(m); }
void macro15_ordnerwahl(Modul&) { verzeichnis_waehlen(w().verzeichnis_eingabe); }

/* The check of the path; a path that fails keeps the cursor in the field. */
void macro17_pruefen(Modul& m) {
  std::string pfad = text(g_pfad);
  if (arbeitsverzeichnis_pruefen(pfad) != 0) {
    im_feld_bleiben(m);
    return;
  }
  g_gewaehlt = ohne_blanks_hinten(pfad);
  w().gewaehltes_verzeichnis = g_gewaehlt;
  macro_rufen(m, 27);
}

void macro18_zustand_lesen(Modul&) { zustand_lesen(); }
void macro27_historie(Modul&) { verzeichnis_eintragen(w().verzeichnis_historie, w().gewaehltes_verzeichnis); }
void macro32_titel(Modul&) { fenstertitel(); }
void macro34_parameter(Modul&) { parameter_sichern(); }
void macro35_netz(Modul&) { netzbetrieb_setzen(); }
void macro37_nichts(Modul&) {}

/* ------------------------------------------------------------ the switch */

void schliessen(int n) {
  if (datopen[n] == 1) {
    (*__xiclose[n])(n);
    datopen[n] = 0;
  }
}

/* Opens file n: true when it is open. */
bool oeffnen(int n) {
  __indop1(n);
  return datopen[n] == 1 && ok1 == 0;
}

/* The libraries and the macro text file of the working directory (macro
** 24, steps d to g): true when all are open. */
bool dateien_oeffnen() {
  for (int n : {2, 1, 9, 10}) schliessen(n);
  macrotext_schliessen();
  netzbetrieb_setzen();
  zo_seq_opmode = parameter_ja(par::netzbetrieb) ? 1 : 0;
  if (!oeffnen(2)) return false;
  if (macrotext_oeffnen() != 0) return false;
  for (int n : {1, 9, 10}) {
    if (!oeffnen(n)) return false;
  }
  return true;
}

/* Everything the switch changes, as it was before. */
struct Vorher {
  std::string verzeichnis;
  std::string zustand[kZustandZeilen + 1];
  std::string such[kHistorie + 1], ersetz[kHistorie + 1];
  std::string ausgabe;
  std::string historie[kVerzeichnisse + 1];
};

/* The switch failed after it began: the old directory again, whole. */
void zurueck(const Vorher& v, const std::string& neu) {
  Werkbank& b = w();
  for (int n : {1, 2, 3, 9, 10}) schliessen(n);
  macrotext_schliessen();
  parameter(par::arbeitsverzeichnis) = v.verzeichnis;
  __ipath(1, 999, v.verzeichnis.c_str(), hilf_frei);
  for (int i = 1; i <= kZustandZeilen; ++i) b.zustand[i] = v.zustand[i];
  for (int i = 1; i <= kHistorie; ++i) {
    b.such_historie[i] = v.such[i];
    b.ersetz_historie[i] = v.ersetz[i];
  }
  for (int i = 1; i <= kVerzeichnisse; ++i) b.verzeichnis_historie[i] = v.historie[i];
  parameter(par::ausgabegeraet) = v.ausgabe;
  dateien_oeffnen();
  fehlermeldung("Das Arbeitsverzeichnis " + neu + " kann nicht benutzt werden.;Es bleibt " + v.verzeichnis + ".");
}

}  // namespace

bool arbeitsverzeichnis_wechseln(const std::string& neu) {
  Werkbank& b = w();
  Vorher v;
  v.verzeichnis = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  for (int i = 1; i <= kZustandZeilen; ++i) v.zustand[i] = b.zustand[i];
  for (int i = 1; i <= kHistorie; ++i) {
    v.such[i] = b.such_historie[i];
    v.ersetz[i] = b.ersetz_historie[i];
  }
  for (int i = 1; i <= kVerzeichnisse; ++i) v.historie[i] = b.verzeichnis_historie[i];
  v.ausgabe = parameter(par::ausgabegeraet);
  parameter(par::arbeitsverzeichnis) = neu;
  /* the files of the old directory closed, every file in the new one */
  for (int n : {1, 2, 3}) schliessen(n);
  macrotext_schliessen();
  __ipath(1, 999, neu.c_str(), hilf_frei);
  /* the state of the new directory; its libraries and macro text file */
  zustand_lesen();
  if (!oeffnen(1) || !oeffnen(2) || macrotext_oeffnen() != 0) {
    zurueck(v, neu);
    return false;
  }
  parameter_schreiben();
  bell_fl = parameter(par::piepton) == "N" ? 0 : 1;
  if (!dateien_oeffnen()) {
    zurueck(v, neu);
    return false;
  }
  return true;
}

namespace {

/* Macro 12: the workbench switched over to the checked path. */
void macro12_umschalten(Modul& m) {
  const std::string alt = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  /* 1, 2. */
  if (macro_rufen(m, 17)) return;
  const std::string neu = g_gewaehlt;
  fest_setzen(g_pfad, neu);
  __hanzg(1);
  if (!arbeitsverzeichnis_wechseln(neu)) {
    fest_setzen(g_pfad, alt);
    im_feld_bleiben(m);
    return;
  }
  __onfu(24, m.funkma, m.funkte, -1, const_cast<char*>(""));
}

// clang-format off
const MaskenText kTexte[] = {
    {2, 2, "Daten-Pfad"},
};
const MaskenFeld kFelder[] = {
    {"021806000 NMNJIAJ           N003004A00              018"
     "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", &g_pfad},
    {"041002800 NBNJIAJ           N000005A00              010&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
     nullptr, nullptr, "ZOLM_TYPE_04;1.5;;;J;J;L;A;", nullptr, "F2 = Auswahl Verzeichnisse"},
    {"044202800 NBNJIAJ           N000006A00              042&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
     nullptr, nullptr, "ZOLM_TYPE_02;1.5;;;J;J;L;A;", nullptr, "&Abbrechen"},
};
// clang-format on

const MaskenDef kMasken[] = {
    {6, 80, 4, 0, OEM("Ändern aktuellen Pfad"), 0, 0, 0, 0, 0, 0, kTexte, 1, kFelder, 3},
};

const MacroEintrag kMacros[] = {
    {1, macro1_vorgaben},        {2, macro2_start},          {3, macro3_vor_pfad},        {4, macro4_nach_pfad},
    {5, macro5_knopf_f2},        {6, macro6_abbrechen},      {7, macro7_titel},           {8, macro8_tasten},
    {9, macro9_ordner},          {10, macro10_historie},     {11, macro11_zustand_schreiben}, {12, macro12_umschalten},
    {13, macro13_hilfe},         {14, macro14_neu},          {15, macro15_ordnerwahl},    {16, macro16_historieliste},
    {17, macro17_pruefen},       {18, macro18_zustand_lesen}, {26, macro26_eintrag_loeschen}, {27, macro27_historie},
    {32, macro32_titel},         {34, macro34_parameter},    {35, macro35_netz},          {37, macro37_nichts},
};

void variablen(Modul&) { g_pfad = __minit(kPfadLaenge, 1); }

const ModulDef kProgpfad = {"progpfad", false, kMasken, 1, kMacros, static_cast<int>(std::size(kMacros)), variablen, 0};

}  // namespace

int progpfad() {
  static Modul& m = *new Modul{kProgpfad};
  return modul_starten(m);
}

}  // namespace zshell
