/*
** Mask 3 of the report manager, "Kopieren Report-Beschreibung": every
** record of a report copied to another number, program or folder, the
** target opened as ZOLMPRG2 (as the source's own library when it is the
** same description). A copy replaces the target whole or not at all, and
** never a report that another workbench changes ("Report ist gesperrt").
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/reportdesign/verwaltung.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zrep::verwaltung {

/* ------------------------------------------------------------ mask 3: copying a report */

/* Folders compare as the paths they name (realpath), letter case kept. */
bool gleicher_ordner(const std::string& a, const std::string& b) {
  std::error_code f1, f2;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(std::filesystem::path(a), f1);
  const std::filesystem::path pb = std::filesystem::weakly_canonical(std::filesystem::path(b), f2);
  if (f1 || f2) return zshell::ohne_blanks_hinten(a) == zshell::ohne_blanks_hinten(b);
  std::string sa = pa.string(), sb = pb.string();
  while (sa.size() > 1 && sa.back() == '/') sa.pop_back();
  while (sb.size() > 1 && sb.back() == '/') sb.pop_back();
  return sa == sb;
}

/* Macro 69: the path check of a folder field; the normalised path into the
** field and the directory history. */
bool pfad(Modul& m, STRING feld) {
  std::string p = t(feld);
  int ergebnis = 0;
  if (zshell::pfad_pruefen(p, ergebnis) != 0) {
    const std::string text = zshell::pfad_fehlertext(ergebnis);
    if (!text.empty()) zshell::fehlermeldung(text);
    bleiben(m);
    return false;
  }
  zshell::fest_setzen(feld, p);
  __hanzg(1);
  zshell::werkbank().gewaehltes_verzeichnis = p;
  zshell::verzeichnis_eintragen(zshell::werkbank().verzeichnis_historie, p);
  return true;
}

void verzeichnis_tasten(Modul& m, int f2, int f7) {
  onfu(m, 2, f2, "@g_auswv.ico,Auswahl Verzeichnisse");
  onfu(m, 7, f7, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  __anzeig_icons(0);
}

/* Blank folders become the working directory. */
void ordner_vorgeben() {
  const std::string w = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  if (t(v.quelle).empty()) zshell::fest_setzen(v.quelle, w);
  if (t(v.ziel).empty()) zshell::fest_setzen(v.ziel, w);
  __hanzg(1);
}

void m27_vor_quelle(Modul& m) {
  m45_titel(m);
  m41_tasten(m);
  onfu(m, 23, 42, OEM("Rücksprung"));
  verzeichnis_tasten(m, 67, 68);
  zdesc::lib_close(kBeschreibung);
  zdesc::lib_close(zdesc::kZOLMPRG2);
  ordner_vorgeben();
}
void m28_nach_quelle(Modul& m) {
  if (pfad(m, v.quelle)) report_zustand().kopier_quelle = t(v.quelle);
}

/* F2 and F7 of the folder fields. */
void ordner_waehlen(Modul& m, STRING feld) {
  std::string start = t(feld);
  if (start.empty() || start.back() != '/') start += '/';
  const std::string gewaehlt = zshell::verzeichnis_waehlen(start);
  if (!gewaehlt.empty()) {
    zshell::fest_setzen(feld, gewaehlt);
    __hanzg(1);
  }
  bleiben(m);
}
void m67_quelle_waehlen(Modul& m) { ordner_waehlen(m, v.quelle); }
void m73_ziel_waehlen(Modul& m) { ordner_waehlen(m, v.ziel); }
void ordner_historie(Modul& m, STRING feld) {
  wy = 7;
  wx = 0;
  const int k = zshell::verzeichnis_historie_waehlen(m, 100);
  if (k > 0) {
    zshell::fest_setzen(feld, zshell::ohne_blanks(zshell::werkbank().verzeichnis_historie[k]));
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}
void m68_quelle_historie(Modul& m) { ordner_historie(m, v.quelle); }
void m74_ziel_historie(Modul& m) { ordner_historie(m, v.ziel); }
void m100_verzeichnis_entfernen(Modul& m) {
  zshell::historieneintrag_loeschen(m, [](int i) -> std::string& { return zshell::werkbank().verzeichnis_historie[i]; },
                                    zshell::kVerzeichnisse, false);
}

void m29_vor_quellprogramm(Modul& m) {
  m45_titel(m);
  m41_tasten(m);
  onfu(m, 23, 42, OEM("Rücksprung"));
  onfu(m, 2, 71, "@g_auswp.ico,Auswahl Programme");
  onfu(m, 7, 48, "@g_histp.ico,Auswahl Programme (Historie)");
  __anzeig_icons(0);
  zdesc::lib_close(kBeschreibung);
  zdesc::lib_close(zdesc::kZOLMPRG2);
}

/* F2 in the source program: the programs of the source folder. */
void m71_quellprogramme(Modul& m) {
  std::string& w = zshell::parameter(zshell::par::arbeitsverzeichnis);
  const std::string gemerkt = w;
  w = t(v.quelle);
  const std::string name = programm_waehlen(m, v.programm);
  w = gemerkt;
  if (!name.empty()) {
    zshell::fest_setzen(v.programm, name);
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}

void m30_nach_quellprogramm(Modul& m) {
  if (!zshell::programmname_erlaubt(t(v.programm))) {
    fehler(m, "Programmname darf nicht mit ZOLM beginnen");
    return;
  }
  if (t(v.programm).empty()) {
    std::string& w = zshell::parameter(zshell::par::arbeitsverzeichnis);
    const std::string gemerkt = w;
    w = t(v.quelle);
    const std::string name = programm_waehlen(m, v.programm);
    w = gemerkt;
    m.sprung = 0;
    zshell::fest_setzen(v.programm, name);
    __hanzg(1);
  }
  if (t(v.programm).empty()) {
    __bell();
    return bleiben(m);
  }
  const std::string verzeichnis = t(v.quelle);
  const std::string name = t(v.programm);
  if (!win::file_exists(verzeichnis + zshell::klein(name) + ".pgm")) {
    fehler(m, "Programm " + verzeichnis + name + " nicht vorhanden");
    return;
  }
  zdesc::lib_close(kBeschreibung);
  zdesc::OpenOptions o;
  o.physical = zshell::klein(name);
  if (!zdesc::lib_open(kBeschreibung, *zdesc::library_def(kBeschreibung), verzeichnis, o).ok()) {
    __mess(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    return bleiben(m);
  }
  zshell::programm_historie_vorne(name);
  report_zustand().programm = name;
  /* a blank target program becomes the source program */
  if (t(v.ziel_programm).empty()) {
    zshell::fest_setzen(v.ziel_programm, name);
    __hanzg(1);
  }
}

void m31_vor_quellreport(Modul& m) {
  m41_tasten(m);
  onfu(m, 2, 52, "@g_auswre.ico,Auswahl Reports");
  onfu(m, 3, 53, OEM("@f3.ico,Blättern vorwärts"));
  onfu(m, 4, 54, OEM("@f4.ico,Blättern rückwärts"));
  __anzeig_icons(0);
}

void m32_nach_quellreport(Modul& m) {
  const int nummer = ganz(v.nummer);
  if (nummer == 0) {
    __bell();
    return bleiben(m);
  }
  /* a report that another workbench changes is named so at once (its
  ** head is held locked), and is not copied */
  std::string kopf;
  bool da = false;
  zdesc::Status st;
  {
    const zdesc::NoLockWait sofort;
    st = zdesc::prog_read(kBeschreibung, nummer, "RR", 0, 0, &kopf, &da);
  }
  if (st.locked()) return fehler(m, "Report ist gesperrt");
  if (!st.ok() || !da) fehler(m, "Report Nr." + zahl(nummer) + " nicht vorhanden");
}

void m33_vor_ziel(Modul& m) {
  m41_tasten(m);
  verzeichnis_tasten(m, 73, 74);
  zdesc::lib_close(zdesc::kZOLMPRG2);
}
void m34_nach_ziel(Modul& m) {
  if (pfad(m, v.ziel)) report_zustand().kopier_ziel = t(v.ziel);
}

void m35_vor_zielprogramm(Modul& m) { m41_tasten(m); }

/* The target program's name becomes a file name: a letter first, then
** letters and digits ("../x" is refused). */
void m36_nach_zielprogramm(Modul& m) {
  const std::string name = t(v.ziel_programm);
  if (name.empty()) {
    __bell();
    return bleiben(m);
  }
  if (name.compare(0, 4, "ZOLM") == 0) {
    fehler(m, "Programmname darf nicht mit ZOLM beginnen");
    return;
  }
  if (zshell::name_pruefen(name, 0) != 1) return bleiben(m);
  report_zustand().ziel_programm = name;
}

void m37_vor_zielreport(Modul& m) {
  m41_tasten(m);
  onfu(m, 2, 75, "@g_auswre.ico,Auswahl Reports");
  __anzeig_icons(0);
}
void m38_nach_zielreport(Modul& m) {
  if (ganz(v.ziel_nummer) == 0) {
    __bell();
    return bleiben(m);
  }
  report_zustand().ziel_nummer = ganz(v.ziel_nummer);
}

/* F2 in the target report: the reports of the target program (DEL does
** nothing in this list). */
void m75_zielreports(Modul& m) {
  const std::string name = t(v.ziel_programm);
  zdesc::OpenOptions o;
  o.physical = zshell::klein(name);
  if (name.empty() || !zdesc::lib_open(zdesc::kZOLMPRG2, *zdesc::library_def(zdesc::kZOLMPRG2), t(v.ziel), o).ok()) {
    __bell();
    return bleiben(m);
  }
  std::vector<std::string> zeilen;
  std::vector<int> nummern;
  for (int n = 0;;) {
    int naechste = 0;
    if (!zdesc::head_next(zdesc::kZOLMPRG2, "RR", n, &naechste).ok() || naechste == 0) break;
    n = naechste;
    std::string r;
    bool da = false;
    zdesc::prog_read(zdesc::kZOLMPRG2, n, "RR", 0, 0, &r, &da);
    const zdesc::ReportHead h = zdesc::rr_parse(zdesc::prog_data(r));
    char k[4];
    std::snprintf(k, sizeof k, "%2d", h.key);
    zeilen.push_back(std::to_string(n) + "\x01" + h.file + "\x01" + k);
    nummern.push_back(n);
  }
  zdesc::lib_close(zdesc::kZOLMPRG2);
  if (zeilen.empty()) {
    __bell();
    return bleiben(m);
  }
  wy = 9;
  wx = 32;
  const int r = zshell::zeilen_waehlen(
      m, zeilen, {.titel = "Reports", .kopf = "\x02Nr.\x01" "Datei\x01Key", .spalten = "\x01", .standardfarben = true});
  m.sprung = 0;
  if (r != 0) {
    v.ziel_nummer = nummern[static_cast<size_t>(r - 1)];
    __hanzg(1);
    __puff3(0, e_curu->p);
  } else {
    __bell();
  }
  bleiben(m);
}

/* The copy of source report `quelle` as report `ziel` of library n, stored
** whole: the source's records under the target number written, the old
** target's records that the copy does not replace deleted, all in one save
** (save_whole), so that a failure or a kill leaves the old target or the
** whole copy, never a mix. The file-error box on a failure, and the target
** named incomplete when its old records could not all be put back. */
void kopie_speichern(int n, int quelle, int ziel, const std::string& wohin) {
  zdesc::Status st;
  std::vector<std::string> schreiben;
  {
    const zdesc::NoLockWait sofort;
    schreiben = report_saetze(kBeschreibung, quelle, &st);
  }
  if (st.locked()) {
    zshell::fehlermeldung("Report ist gesperrt");
    return;
  }
  if (!st.ok()) {
    zshell::dateifehler("READ " + t(v.quelle) + t(v.programm), st.a, st.b);
    return;
  }
  const std::vector<std::string> alt = report_saetze(n, ziel, &st);
  if (!st.ok()) {
    zshell::dateifehler("READ " + wohin, st.a, st.b);
    return;
  }
  const zdesc::LibraryDef& def = *zdesc::lib_def(n);
  std::set<std::string> neu;
  for (std::string& r : schreiben) {
    r.replace(0, 3, zshell::zahl_nullen(ziel, 3));
    neu.insert(zdesc::key_of(def, r, 1));
  }
  std::vector<std::string> loeschen;
  for (const std::string& r : alt) {
    const std::string k = zdesc::key_of(def, r, 1);
    if (!neu.count(k)) loeschen.push_back(k);
  }
  /* a target report that another workbench changes (its head held
  ** locked) is not copied onto */
  zshell::hinweis("Report Nr." + zahl(quelle) + " wird kopiert");
  zdesc::Journal j;
  j.n = n;
  zdesc::SaveFailure why;
  st = zdesc::save_whole_held(j, zdesc::prog_key(ziel, "RR"), true, schreiben, loeschen, &why);
  __wclose(1);
  if (st.ok()) return;
  if (why.step == 'L') {
    zshell::fehlermeldung("Report ist gesperrt");
    return;
  }
  zshell::dateifehler((why.step == 'D' ? "DELETE " : "WRITE ") + wohin, st.a, st.b);
  if (why.undo_failed) {
    zshell::fehlermeldung("Der Report Nr." + zahl(ziel) + " in " + wohin + OEM(" ist unvollständig."));
  }
}

/* The copy of the source report to the target number in library n (the
** source's own library when the target is the same description): the
** number checks, the overwrite question, then the copy stored whole. */
void kopieren_nach(Modul& m, int n) {
  const int quelle = ganz(v.nummer), ziel = ganz(v.ziel_nummer);
  const std::string nr = zahl(ziel);
  const std::string wohin = t(v.ziel) + t(v.ziel_programm);
  auto kopf = [&](const char* typ) {
    std::string r;
    bool da = false;
    return zdesc::prog_read(n, ziel, typ, 0, 0, &r, &da).ok() && da;
  };
  if (kopf("UE") || kopf("DK")) {
    zshell::meldung(1, std::string(kopf("UE") ? "Es existiert bereits eine Maske mit der Nummer"
                                              : "Es existiert bereits ein Dialog mit der Nummer") + nr + ".");
    return bleiben(m);
  }
  if (kopf("RR") &&
      zshell::meldung(2, "Report Nr." + nr + OEM(" ist bereits vorhanden.;Soll er überschrieben werden ? ")) != "J") {
    /* inside one description the input stays on the button; a copy into
    ** another description starts over at the source folder */
    if (n == kBeschreibung) return bleiben(m);
    zu_feld(m, 1);
    return;
  }
  kopie_speichern(n, quelle, ziel, wohin);
  onfu(m, 23, 42, OEM("Rücksprung"));
  zu_feld(m, 1);
}

/* Macro 39: "&Kopieren". */
void m39_kopieren(Modul& m) {
  const bool gleiche_beschreibung =
      gleicher_ordner(t(v.quelle), t(v.ziel)) && zshell::gross(t(v.programm)) == zshell::gross(t(v.ziel_programm));
  if (gleiche_beschreibung) {
    if (ganz(v.nummer) == ganz(v.ziel_nummer)) {
      zshell::meldung(1, "Ziel- und Ursprungsreport sind identisch");
      zu_feld(m, 1);
      return;
    }
    kopieren_nach(m, kBeschreibung);
    return;
  }
  zdesc::lib_close(zdesc::kZOLMPRG2);
  zdesc::OpenOptions o;
  o.physical = zshell::klein(t(v.ziel_programm));
  if (!zdesc::lib_open(zdesc::kZOLMPRG2, *zdesc::library_def(zdesc::kZOLMPRG2), t(v.ziel), o).ok()) {
    zu_feld(m, 1);
    return;
  }
  kopieren_nach(m, zdesc::kZOLMPRG2);
  zdesc::lib_close(zdesc::kZOLMPRG2);
}

}  // namespace zrep::verwaltung
