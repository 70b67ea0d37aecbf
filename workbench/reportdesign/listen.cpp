/*
** The report manager's selection lists: the program list of a folder (its
** descriptions read per page, type-ahead, F5 and DEL delete a program
** description) and the program and file histories.
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/reportdesign/verwaltung.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zrep::verwaltung {

/* ------------------------------------------------------------ the program list and the histories */

/* The "PB" text of a program of the working directory (the library slot
** of the copy target read and closed again). */
std::string pb_text(const std::string& name) {
  zdesc::OpenOptions o;
  o.physical = zshell::klein(name);
  o.create = false;
  o.write = false;
  const std::string verzeichnis = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  if (!zdesc::lib_open(zdesc::kZOLMPRG2, *zdesc::library_def(zdesc::kZOLMPRG2), verzeichnis, o).ok()) return {};
  std::string pb;
  zdesc::prog_value(zdesc::kZOLMPRG2, 0, "PB", &pb);
  zdesc::lib_close(zdesc::kZOLMPRG2);
  return zshell::ohne_blanks_hinten(pb);
}

const zshell::ProgrammlistenArt kListe = {102, 103, 0, pb_text};
void m102_zeilen(Modul&) { zshell::programmliste_zeilen(); }
void m103_tippen(Modul&) { zshell::programmliste_tippen(); }

/* The program list of the working directory; F5 and DEL delete a program
** description. The chosen name, or empty. */
std::string programm_waehlen(Modul& m, STRING feld) {
  if (zshell::programmliste_lesen() == 0) return {};
  zshell::ereignis_binden(m, 105, 82);
  zshell::ereignis_binden(m, 134, 82);
  __onselfu(5, const_cast<char*>(OEM("@g_loep.ico,Löschen Programm")));
  wy = 2;
  wx = 0;
  const std::string name = zshell::programmliste_zeigen(m, t(feld), kListe);
  zshell::ereignis_loesen(105);
  zshell::ereignis_loesen(134);
  __onselfu(5, const_cast<char*>(""));
  return name;
}

/* F2 in a program field: the chosen program into the field, which the
** queued cursor-down key then leaves through its check. */
void m47_programmliste(Modul& m) {
  const std::string name = programm_waehlen(m, v.programm);
  if (!name.empty()) {
    zshell::fest_setzen(v.programm, name);
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}

/* Macro 82: F5 or DEL in the program list deletes the description under
** the cursor (.pgm, .pgi, .zol) after two questions. A description whose
** files cannot all be deleted stays in the list, and the message names the
** files that remain. */
void m82_programm_loeschen(Modul&) {
  zshell::Programmliste& p = zshell::programmliste();
  const int k = zo_sela;
  if (k < 1 || k >= static_cast<int>(p.eintraege.size())) return;
  const std::string eintrag = p.eintraege[static_cast<size_t>(k)];
  const std::string name = zshell::ohne_blanks(eintrag.substr(0, eintrag.find(';')));
  if (zshell::meldung(2, "Soll die Programmbeschreibung " + name + OEM(" gelöscht werden ? ")) != "J" ||
      zshell::meldung(2, "Soll die Programmbeschreibung " + name + OEM(" wirklich gelöscht werden ? ")) != "J") {
    return;
  }
  const std::string verzeichnis = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  const std::string basis = verzeichnis + zshell::klein(name);
  zshell::hinweis("Die Programmbeschreibung " + name + OEM(" wird gelöscht."));
  std::string rest;
  for (const char* endung : {".pgm", ".pgi", ".zol"}) {
    const std::string datei = basis + endung;
    if (win::file_exists(datei) && win::remove_file(datei) != 0) rest += " " + datei;
  }
  __wclose(1);
  if (!rest.empty()) {
    zshell::fehlermeldung(OEM("Nicht gelöscht werden konnten:") + rest);
  }
  if (!win::file_exists(basis + ".pgm")) {
    p.eintraege[static_cast<size_t>(k)] = p.eintraege.back();
    p.eintraege.pop_back();
    std::sort(p.eintraege.begin() + 1, p.eintraege.end());
  }
  p.getippt.clear();
  p.suche = true;
  endselect = 1;
}

/* F7 in a program field: the program history with the descriptions. */
void m48_programmhistorie(Modul& m) {
  wy = 0;
  wx = 0;
  const std::string name = zshell::programm_historie_waehlen(m, 84, pb_text);
  if (!name.empty()) {
    zshell::fest_setzen(v.programm, name);
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}
void m84_programm_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, zshell::programm_historie, zshell::kProgrammHistorie, true);
}

/* F7 in the file field: the file history (shared with the field
** attribute dialog), each name between four blanks and nine. */
void m59_dateihistorie(Modul& m) {
  const std::string d = historie_waehlen(m, dateihistorie, "Dateien (Historie)", "Keine Historie-Dateien vorhanden",
                                         98, zshell::dateihistorie_form(true));
  if (!d.empty()) {
    zshell::fest_setzen(v.datei, d);
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}
void m98_datei_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, dateihistorie, 20, false);
}

}  // namespace zrep::verwaltung
