/*
** The program of the generation dialog: the name check, the existence of
** its description, the list of the working directory's descriptions with
** their "PB" texts and the history of the programs used last.
**
** The program list is the shell's (programmliste.h): its descriptions are
** read per visible line through beschreibungstext.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"

namespace genparam {

using namespace zshell;

namespace {

constexpr int kSichtbar = 18;  /* lines of the list window */

/* The "PB" text of a program's description ("" when it has none or cannot
** be opened). */
std::string beschreibungstext(const std::string& name) {
  std::string text;
  if (beschreibung_oeffnen(parameter(par::arbeitsverzeichnis), name) == 0) satz_lesen("PB", text);
  beschreibung_schliessen();
  return ohne_blanks_hinten(text);
}

/* A failed check of an unattended run: it cannot be answered, so the run
** ends as failed. True when the run was unattended. */
bool unbeaufsichtigt_ende(Modul& m, const std::string& text) {
  if (!dialog().unbeaufsichtigt) return false;
  std::fprintf(stderr, "zolmgen: %s\n", win::oem_to_utf8(text).c_str());
  zolm::clear_queues();
  werkbank().generierung_ergebnis = 1;
  m.sprung = 1;
  m.mnr = 0;
  return true;
}

/* The module's program list: macros 107 and 108, 18 lines. */
const ProgrammlistenArt kListe = {107, 108, kSichtbar, beschreibungstext};

}  // namespace

bool name_pruefen(Modul& m, bool verlassen) {
  Dialog& d = dialog();
  std::string name = ohne_blanks_hinten(feld(d.programm));
  if (!programmname_erlaubt(name)) {
    const std::string t = "Programmname darf nicht mit ZOLM beginnen";
    if (unbeaufsichtigt_ende(m, t)) return false;
    fehlermeldung(t);
    if (verlassen) feld_bleibt(m);
    return false;
  }
  if (!name.empty()) return true;
  name = programm_auswaehlen(m);
  if (!name.empty()) {
    fest_setzen(d.programm, name);
    zeigen(kFeldProgramm);
    return true;
  }
  __bell();
  if (verlassen) feld_bleibt(m);
  return false;
}

bool programm_pruefen(Modul& m, bool verlassen) {
  if (!name_pruefen(m, verlassen)) return false;
  const std::string pfad =
      ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)) + klein(ohne_blanks_hinten(feld(dialog().programm)));
  if (pgm_vorhanden(pfad) != 0) {
    const std::string t = "Programm " + pfad + " nicht vorhanden";
    if (unbeaufsichtigt_ende(m, t)) return false;
    fehlermeldung(t);
    if (verlassen) {
      feld_bleibt(m);
      return false;
    }
  }
  __onfu(2, m.funkma, m.funkte, -1, const_cast<char*>(""));
  return true;
}

std::string programm_auswaehlen(Modul& m) {
  if (programmliste_lesen() == 0) {
    m.sprung = 1;
    return "";
  }
  return programmliste_zeigen(m, feld(dialog().programm), kListe);
}

/* Macro 107: the line refresh of the program list. */
void macro107_zeilen(Modul&) { programmliste_zeilen(); }

/* Macro 108: a character typed in the program list. */
void macro108_tippen(Modul&) { programmliste_tippen(); }

std::string historie_auswaehlen(Modul& m) {
  const std::string name = programm_historie_waehlen(m, 109, beschreibungstext);
  m.sprung = name.empty() ? 1 : 0;
  return name;
}

/* Macro 109: Del in the history list: the entry deleted after the
** question; the queued F7 opens the list again. */
void macro109_historie_loeschen(Modul& m) { historieneintrag_loeschen(m, programm_historie, kProgrammHistorie, true); }

}  // namespace genparam
