/*
** progprog, mask 2 "Programm-Überprüfung": every mask and report of a
** program run through its designer's check, in number order.
**
** The check walks the description open as file 3 by key 1, one number at a
** time. A number with a mask header (UE) runs the module's main mask as a
** nested mask with F12 typed ahead: F12 ends its input, so its fields are
** passed, the program and the mask are loaded and the heading field starts
** the mask designer, which sees menu choice 5 and checks and saves the mask
** at once (macros 37 and 96 of maskenkopf.cpp). A number with a report head
** (RR) starts the report manager with call code 5 and F12 typed ahead. Any
** other number (a dialog, a stray record) is passed over. A designer that
** finds a fault stays open on it: the user corrects it and goes on with F12
** or CTRL/E, or goes on without a correction with ESC twice.
**
** Both designers are reached by name through the workbench's table of
** modules; the report manager takes its program and number from the report
** designer's shared state, as the main menu's call does.
*/
#include <cstdlib>
#include <string>

#include "platform/oemtext.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progprog.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"

namespace zprog {

using namespace zshell;

namespace {

constexpr int kPrg = zdesc::kZOLMPRGM;

/* Masks and reports the last check went through, and what it said: shown
** in the status line once the input is back in the program name. */
int g_masken = 0, g_reports = 0;
std::string g_erledigt;

/* Whether record type typ with sub-number and line number 0 exists for
** number nr in file 3. */
bool kopf_da(int nr, const char* typ) {
  bool da = false;
  std::string satz;
  zdesc::prog_read(kPrg, nr, typ, 0, 0, &satz, &da);
  return da;
}

/* The mask nr checked: the main mask runs nested, with F12 typed ahead,
** in the designer's character mode. */
void maske_pruefen(Modul& m, int nr) {
  const std::string modus = parameter(par::maskendesigner);
  parameter(par::maskendesigner) = "0";
  verwaltung().maskennr = nr;
  tippen(e_f[12]);
  verwaltung().pruefung = true;
  maske_rufen(m, 1);
  verwaltung().pruefung = false;
  parameter(par::maskendesigner) = modus;
  zmask::tastatur_leeren();
  macro_rufen(m, 71);
}

/* The report nr checked by the report manager (call code 5, F12 typed
** ahead): true when it asked for the end of the program. */
bool report_pruefen(Modul& m, int nr) {
  zrep::Reportzustand& r = zrep::report_zustand();
  r.programm = programmname();
  r.nummer = nr;
  tippen(e_f[12]);
  if (programm_rufen(m, "progrep")) return true;
  zmask::tastatur_leeren();
  return false;
}

/* Macro 42: before the program name: title, keys, ESC, the program list
** and history; no description open. */
void macro42_programm_vor(Modul& m) {
  for (int n : {71, 67}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 23, 68, OEM("Rücksprung"));
  taste(m, 2, 73, "@g_auswp.ico,Auswahl Programme");
  taste(m, 7, 74, "@g_histp.ico,Auswahl Programme (Historie)");
  __anzeig_icons(0);
  beschreibung_schliessen();
  if (zdesc::lib_is_open(zdesc::kZOLMPRG2)) zdesc::lib_close(zdesc::kZOLMPRG2);
  if (!g_erledigt.empty()) {
    std::string t = g_erledigt;
    g_erledigt.clear();
    __mess(t.data());
  }
}

/* Macro 43: after the program name: the reserved names (a blank name
** opens the program list), the description present in the working
** directory and opened as file 3. */
void macro43_programm_nach(Modul& m) {
  if (macro_rufen(m, 105)) return;
  __hanzg(1);
  const std::string name = programmname();
  if (!name_sicher(name)) {
    fehlermeldung("Name darf nur aus Buchstaben und Ziffern bestehen");
    feld_bleibt(m);
    return;
  }
  const std::string pfad = arbeitsverzeichnis() + klein(name);
  if (pgm_vorhanden(pfad) != 0) {
    fehlermeldung("Programm " + pfad + " nicht vorhanden");
    feld_bleibt(m);
    return;
  }
  taste_aus(m, 2);
  __anzeig_icons(0);
  /* the check saves what it corrects: the description is opened for a
  ** change, one that another workbench changes is refused */
  if (!zum_aendern_oeffnen()) {
    oeffnen_fehler();
    feld_bleibt(m);
  }
}


/* Macro 98: the check loop over the numbers of the description. */
void macro98_pruefen(Modul& m) {
  int nr = 0;
  g_masken = g_reports = 0;
  for (;;) {
    if (!zdesc::lib_is_open(kPrg) && !zum_aendern_oeffnen()) {
      oeffnen_fehler();
      return;
    }
    std::string satz;
    const zdesc::Status st = zdesc::lib_start(kPrg, 1, zdesc::prog_key(nr + 1, "  "), &satz);
    if (!st.ok()) {
      if (!st.missing()) dateifehler("READ Programmbeschreibung", st.a, st.b);
      return;
    }
    /* a number that does not grow (a damaged record) ends the walk */
    const int gefunden = std::atoi(satz.substr(0, 3).c_str());
    if (gefunden <= nr) return;
    nr = gefunden;
    if (kopf_da(nr, "UE")) {
      maske_pruefen(m, nr);
      ++g_masken;
      if (endmenue == 1) return;
    } else if (kopf_da(nr, "RR")) {
      if (report_pruefen(m, nr)) return;
      ++g_reports;
    }
  }
}

/* Macro 44: the button: the program's records loaded, the history, the
** check; then the mask again at its first field. */
void macro44_starten(Modul& m) {
  Verwaltung& v = verwaltung();
  if (!v.offen) {
    /* clicked from the program name, whose after-macro did not run: the
    ** name is checked there, then the button is pressed from its own
    ** field, so that the nested masks run from this mask's field loop */
    if (macro_rufen(m, 43)) return;
    m.fenr = 2;
    m.sprung = 1;
    tippen(e_ret);
    return;
  }
  for (int n : {80, 81, 98}) {
    if (macro_rufen(m, n)) return;
  }
  if (endmenue == 1) {
    m.mnr = 0;
    m.sprung = 1;
    return;
  }
  v.hilfeseite = "KAP_2B\\015_Programm____berpr_fung.html";
  dform(m);
  /* the end of the check said in the status line: a sound program shows
  ** no designer and no box */
  std::string fertig = OEM("Überprüfung von ") + programmname() + " beendet: " + std::to_string(g_masken) +
                       (g_masken == 1 ? " Maske, " : " Masken, ") + std::to_string(g_reports) +
                       (g_reports == 1 ? OEM(" Report geprüft") : OEM(" Reports geprüft"));
  g_erledigt = fertig;
  m.fenr = 1;
  m.sprung = 1;
}

const MaskenText kTexte[] = {
    {4, 3, "Programm-Name"},
    {12, 3, OEM("Es werden alle Masken und Reports des angegebenen Programms überprüft.")},
    {13, 3, "Wird ein Fehler gefunden, so kann er sofort korrigiert werden."},
    {14, 3, OEM("Nach einer Korrektur wird die Überprüfung mit F12 oder CTRL/E fortgesetzt.")},
    {16, 3, OEM("Ohne Korrektur kann die Überprüfung nach zweimaligem Drücken von ESC")},
    {17, 3, "fortgesetzt werden."},
};

}  // namespace

MaskenDef pruefmaske() {
  static std::string beschreibung[2];
  static MaskenFeld felder[2];
  Verwaltung& v = verwaltung();
  beschreibung[0] = genparam::beschreibung({4, 21, 8, 'M', 'D', true, 'G', "", 42, 43});
  beschreibung[1] = genparam::beschreibung({8, 30, 22, 'B', 'N', true, 'A', "", 0, 44});
  felder[0] = MaskenFeld{beschreibung[0].c_str(), &v.programm};
  felder[1] = MaskenFeld{beschreibung[1].c_str(), nullptr, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;", nullptr,
                         OEM("Überprü&fung starten")};
  MaskenDef d{0, 80, 0, 0, OEM("Programm-Überprüfung")};
  d.macro_vor = 3;
  d.texte = kTexte;
  d.texte_anzahl = static_cast<int>(std::size(kTexte));
  d.felder = felder;
  d.felder_anzahl = 2;
  return d;
}

const MacroEintrag kPruefMacros[] = {
    {42, macro42_programm_vor},
    {43, macro43_programm_nach},
    {44, macro44_starten},
    {98, macro98_pruefen},
};
const int kPruefMacrosAnzahl = static_cast<int>(std::size(kPruefMacros));

}  // namespace zprog
