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
#include "workbench/genparams/maskenregel.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/funktionen.h"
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

/* The name part of a list entry ("NAME;text"), without blanks. */
std::string name_von(const std::string& eintrag) { return ohne_blanks(eintrag.substr(0, eintrag.find(';'))); }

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

void zeilen_freigeben(Dialog& d) {
  for (STRING s : d.liste) {
    if (!s) continue;
    __xfree(s->p);
    __xfree(s);
  }
  d.liste.clear();
  d.liste_anzahl = 0;
}

/* The list's items from the line table (1..n). */
void zeilen_anlegen(Dialog& d, int n) {
  zeilen_freigeben(d);
  d.liste.assign(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    const std::string& t = werkbank().zeilen[static_cast<size_t>(i)];
    STRING s = __hinit(static_cast<int>(t.size()) + 1);
    setzen(s, t);
    d.liste[static_cast<size_t>(i)] = s;
  }
  d.liste_anzahl = n;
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
  Dialog& d = dialog();
  auto eintrag = programm_historie;
  int n = 0;
  for (int i = kProgrammHistorie; i >= 1 && n == 0; --i) {
    if (!ohne_blanks(eintrag(i)).empty()) n = i;
  }
  if (n == 0) {
    fehlermeldung("Keine Historie-Programmbeschreibungen vorhanden");
    m.sprung = 1;
    return "";
  }
  werkbank().zeilen.assign(static_cast<size_t>(n) + 1, std::string());
  for (int i = 1; i <= n; ++i) {
    const std::string name = name_von(eintrag(i));
    werkbank().zeilen[static_cast<size_t>(i)] = name.empty() ? std::string() : name + ";" + beschreibungstext(name);
  }
  zeilen_anlegen(d, n);
  ereignis_binden(m, 134, 109);
  int k = 0;
  {
    Zwischenwerte z;
    k = __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, d.liste.data(), __konst(""), n,
               __konst("Programme (Historie)"), __konst("Name;Beschreibung"), 7, 1, 3, __konst(""), 0, __konst(";"),
               0, __konst(""), 0);
  }
  ereignis_binden(m, 134, 0);
  zeilen_freigeben(d);
  m.sprung = 0;
  for (int i = 1; i <= kProgrammHistorie; ++i) eintrag(i) = name_von(eintrag(i));
  if (k < 1 || k > n) {
    m.sprung = 1;
    return "";
  }
  return name_von(werkbank().zeilen[static_cast<size_t>(k)]);
}

/* Macro 109: Del in the history list: the entry deleted after the
** question; the queued F7 opens the list again. */
void macro109_historie_loeschen(Modul& m) { historieneintrag_loeschen(m, programm_historie, kProgrammHistorie, true); }

}  // namespace genparam
