/*
** progparm's mask 4 "Sonstige Parameter": the settings of the workbench
** that belong to no generation (beep, multi-user operation, print lines,
** editor lines, resource compiler, index-file field names, print output
** device, control characters, left print margin) and the data folder.
**
** Leaving the folder field, and the save, run the folder step: the folder
** is checked (and created after the question), the workbench switches over
** to it (arbeitsverzeichnis_wechseln: its "zol4dat2.dat" read, its
** libraries and macro text file opened, "zol4dat.dat" written, the files
** reopened in the network mode the mask sets). A folder that fails its
** check stops the step, the save too: nothing is switched or written, and
** no library is opened or created in it.
*/
#include <algorithm>
#include <string>

#include "masks/editor.h"
#include "platform/oemtext.h"
#include "workbench/genparams/parmintern.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

namespace {

constexpr int kFeldPfad = 1, kFeldSteuerzeichen = 10;

bool im_durchlauf() { return zolm::durchlauf != 0; }

/* A failed check of an after-field macro keeps the cursor in its field
** unless the end-of-input run passes through it. */
void bleiben(Modul& m) {
  if (!im_durchlauf()) feld_bleibt(m);
}

/* The mask's values into their parameter lines (the folder apart). */
void werte_nehmen() {
  ParmDialog& d = parm();
  parameter_ja_setzen(par::piepton, ja_nein(d.alarm) == "J");
  parameter_ja_setzen(par::netzbetrieb, ja_nein(d.mehrplatz) == "J");
  parameter_zahl_setzen(par::drucklaenge, d.druckzeilen);
  parameter_zahl_setzen(par::drucklaenge_macros, d.macrozeilen);
  parameter_zahl_setzen(par::editor_zeilen, d.editorzeilen);
  parameter(par::ressourcen_compiler) = ohne_blanks_hinten(feld(d.ressourcen));
  parameter(par::indexfeld_namen) = ohne_blanks(feld(d.indexnamen));
  parameter(par::ausgabegeraet) = ohne_blanks_hinten(feld(d.ausgabe));
  parameter(par::druck_steuerzeichen) = ohne_blanks_hinten(feld(d.steuerzeichen));
  parameter_zahl_setzen(par::druck_rand, d.druckrand);
}

/* A one-letter setting, or the value the table of lines gives an empty
** line (a file of an older version has none there). */
std::string einstellung(par::Zeile z) {
  const std::string& t = parameter(z);
  const char* leer = kParameterTabelle[z - 1].leer;
  return t.empty() && leer ? std::string(leer) : t;
}

/* The parameter lines into the mask. */
void werte_zeigen() {
  ParmDialog& d = parm();
  fest_setzen(d.datenpfad, ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)));
  kreuz(d.alarm, parameter_ja(par::piepton) ? "J" : "N");
  kreuz(d.mehrplatz, parameter_ja(par::netzbetrieb) ? "J" : "N");
  d.druckzeilen = parameter_zahl(par::drucklaenge);
  d.macrozeilen = parameter_zahl(par::drucklaenge_macros);
  d.editorzeilen = parameter_zahl(par::editor_zeilen);
  fest_setzen(d.ressourcen, parameter(par::ressourcen_compiler));
  fest_setzen(d.indexnamen, einstellung(par::indexfeld_namen));
  fest_setzen(d.ausgabe, parameter(par::ausgabegeraet));
  fest_setzen(d.steuerzeichen, parameter(par::druck_steuerzeichen));
  d.druckrand = parameter_zahl(par::druck_rand);
}

/* Macro 37: the keys of the mask; the state of the data folder is put on
** disk before the folder may change. */
void macro37_tasten(Modul& m) {
  for (int n : {56, 50}) {
    if (macro_rufen(m, n)) return;
  }
  taste(m, 2, 77, "@g_auswv.ico,Auswahl Verzeichnisse");
  taste(m, 7, 78, "@g_histv.ico,Auswahl Verzeichnisse (Historie)");
  taste(m, 24, 79, "Speichern");
  taste(m, 12, 79, "@g_save.ico,Speichern");
  __anzeig_icons(0);
  zustand_schreiben();
}

/* The folder step (macro 38): true when the workbench works in the folder
** of field 1 afterwards. `feld` the field's after-field call (a failed
** check keeps the cursor there). */
bool ordnerschritt(Modul& m, bool feld) {
  ParmDialog& d = parm();
  d.pfad_kopie = feld_text_64(d.datenpfad);
  std::string pfad = d.pfad_kopie;
  if (arbeitsverzeichnis_pruefen(pfad) != 0) {
    if (feld) bleiben(m);
    return false;
  }
  const std::string neu = ohne_blanks_hinten(pfad);
  verzeichnis_eintragen(werkbank().verzeichnis_historie, neu);
  fest_setzen(d.datenpfad, neu);
  __hanzg(kFeldPfad);
  werte_nehmen();
  /* the same folder: its state file is read again, with what is typed */
  if (neu == ohne_blanks_hinten(parameter(par::arbeitsverzeichnis))) zustand_schreiben();
  const bool ok = arbeitsverzeichnis_wechseln(neu);
  taste_aus(m, 24);
  werte_zeigen();
  if (!ok) {
    if (feld) bleiben(m);
    return false;
  }
  return true;
}

void macro38_ordner(Modul& m) { ordnerschritt(m, true); }

void macro39_tasten_aus(Modul& m) {
  taste_aus(m, 2);
  taste_aus(m, 7);
  __anzeig_icons(0);
}

void macro40_druckzeilen(Modul& m) {
  if (parm().druckzeilen >= 48) return;
  fehlermeldung(OEM("Mindestlänge ist 48"));
  bleiben(m);
}

void macro41_macrozeilen(Modul& m) {
  if (parm().druckzeilen - 6 >= parm().macrozeilen) return;
  fehlermeldung(OEM("Mindest-Druckzeilen müssen <= Formular-Länge - 6 sein"));
  bleiben(m);
}

/* Macro 42: the editor's line count, at least 10; the refusal is an error
** line that waits for RETURN. */
void macro42_editorzeilen(Modul& m) {
  if (parm().editorzeilen >= 10) return;
  __errmes("Mindestanzahl ist 10.");
  bleiben(m);
}

void macro44_ressourcen(Modul& m) {
  std::string t = feld(parm().ressourcen);
  t.resize(3, ' ');
  if (t == "RC " || t == "WRC") return;
  meldung(1, OEM("Nur RC (Microsoft) und WRC (Watcom) zulässig"));
  bleiben(m);
}

void macro45_steuerzeichen_vor(Modul&) { fehlerposition_anwenden(); }

void macro46_steuerzeichen(Modul& m) {
  const int p = steuerzeichen_fehler(ohne_blanks_hinten(feld(parm().steuerzeichen)));
  if (p == 0) return;
  parm().fehlerposition = p;
  fehlermeldung(OEM("Die Drucker-Steuerzeichen müssen 3-stellig;dezimal angegeben werden. Z.B. 027091033"));
  bleiben(m);
}

void macro_nichts(Modul&) {}

/* Macro 77: the folder dialog from the data folder. */
void macro77_ordnerwahl(Modul& m) {
  const std::string v = verzeichnis_waehlen(ohne_blanks_hinten(feld(parm().datenpfad)));
  if (v.empty()) return;
  fest_setzen(parm().datenpfad, v);
  __hanzg(m.fenr);
}

/* Macro 78: the folder history; a chosen folder goes into field 1, which
** is left (its folder step runs); nothing chosen keeps the cursor there.
** DEL in the list removes an entry (macro 109). */
void macro78_ordnerhistorie(Modul& m) {
  const int k = verzeichnis_historie_waehlen(m, 109);
  if (k == 0) return feld_bleibt(m);
  fest_setzen(parm().datenpfad, ohne_blanks(werkbank().verzeichnis_historie[k]));
  __hanzg(kFeldPfad);
  __puff3(0, e_curu->p);
}

void macro109_ordner_loeschen(Modul& m) {
  historieneintrag_loeschen(m, [](int i) -> std::string& { return werkbank().verzeichnis_historie[i]; },
                            kVerzeichnisse, false);
}

/* Macro 79: the save: the folder step, then the mask ends. */
void macro79_speichern(Modul& m) {
  if (!ordnerschritt(m, false)) {
    m.fenr = kFeldPfad;
    m.sprung = 1;
    return;
  }
  m.sprung = 1;
  m.mnr = 0;
}

}  // namespace

int steuerzeichen_fehler(const std::string& t) {
  for (size_t a = 0; a < t.size(); a += 3) {
    const size_t n = std::min<size_t>(3, t.size() - a);
    for (size_t i = a; i < a + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return static_cast<int>(i) + 1;
    }
    if (n < 3) return static_cast<int>(a + n) + 1;
  }
  return 0;
}

std::string feld_text_64(STRING s) {
  std::string t = feld(s);
  t.resize(64, ' ');
  return t;
}

void sonstige_tabellen(std::vector<std::string>& speicher, std::vector<MaskenFeld>& felder,
                       std::vector<MaskenText>& texte) {
  ParmDialog& d = parm();
  auto feld_neu = [&](const Regel& r, STRING* text, double* zahl = nullptr, const char* steuerung = nullptr,
                      const char* beschriftung = nullptr) {
    speicher.push_back(beschreibung(r));
    if (r.art == 'C') speicher.back()[28] = 'N'; /* Space ticks a check box and the input stays on it */
    felder.push_back(MaskenFeld{speicher.back().c_str(), text, zahl, steuerung, nullptr, beschriftung});
  };
  texte.push_back({4, 3, "Daten-Pfad"});
  texte.push_back({6, 3, "Alarmton eingeschaltet ?"});
  texte.push_back({7, 3, "Generator im Multi-User-Betrieb ?"});
  texte.push_back({9, 3, "Anzahl Druckzeilen pro Seite"});
  texte.push_back({10, 3, "Macro-Mindest-Druckzeilen pro Seite"});
  texte.push_back({11, 3, "Anzahl Zeilen im Fullscreeneditor"});
  texte.push_back({12, 3, OEM("Ressourcen-Compiler für Dialoge (RC/WRC)")});
  texte.push_back({14, 3, "Auswahl Indexdatei-Feldnamen nach (1) Nummer / (2) Name ?"});
  texte.push_back({16, 3, OEM("Ausgabegerät für Druck")});
  texte.push_back({16, 64, "(Leer = Drucker)"});
  texte.push_back({17, 3, "Drucker-Steuerzeichen"});
  texte.push_back({18, 3, "Linker Druckrand"});
  texte.push_back({18, 31, "Millimeter"});
  feld_neu({4, 19, 61, 'M', 'D', true, 'A', "", 37, 38}, &d.datenpfad);
  feld_neu({6, 68, 1, 'C', 'S', true, 'G', "", 39, 0}, &d.alarm);
  feld_neu({7, 68, 1, 'C', 'S', true, 'G'}, &d.mehrplatz);
  feld_neu({9, 66, 3, 'H', 'D', true, 'A', "", 0, 40}, nullptr, &d.druckzeilen);
  feld_neu({10, 66, 3, 'H', 'D', true, 'A', "", 0, 41}, nullptr, &d.macrozeilen);
  feld_neu({11, 67, 2, 'H', 'D', true, 'A', "", 0, 42}, nullptr, &d.editorzeilen);
  feld_neu({12, 66, 3, 'M', 'D', true, 'G', "", 43, 44}, &d.ressourcen);
  feld_neu({14, 68, 1, 'M', 'D', true, 'A', "12"}, &d.indexnamen);
  feld_neu({16, 28, 35, 'M', 'D', true, 'A'}, &d.ausgabe);
  feld_neu({17, 28, 35, 'M', 'D', true, 'A', "", 45, 46}, &d.steuerzeichen);
  feld_neu({18, 28, 2, 'H', 'D', true, 'A', "", 47, 0}, nullptr, &d.druckrand);
  feld_neu({21, 30, 22, 'P', 'N', true, 'A', "", 0, 18}, nullptr, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;",
           "F12 = &Speichern");
}

void sonstige_variablen() {
  ParmDialog& d = parm();
  auto text = [](int n) { return __minit(n, 1); };
  d.datenpfad = text(61);
  for (STRING* s : {&d.alarm, &d.mehrplatz}) {
    *s = __hinit(1);
    setzen(*s, " ");
  }
  d.ressourcen = text(3);
  d.indexnamen = text(1);
  d.ausgabe = text(35);
  d.steuerzeichen = text(35);
}

void sonstige_anzeigen() { werte_zeigen(); }
void sonstige_nehmen() { werte_nehmen(); }

void sonstige_macros(std::vector<MacroEintrag>& macros) {
  const MacroEintrag eigene[] = {
      {37, macro37_tasten},       {38, macro38_ordner},          {39, macro39_tasten_aus},
      {40, macro40_druckzeilen},  {41, macro41_macrozeilen},     {42, macro42_editorzeilen},
      {43, macro_nichts},         {44, macro44_ressourcen},      {45, macro45_steuerzeichen_vor},
      {46, macro46_steuerzeichen}, {47, macro_nichts},           {77, macro77_ordnerwahl},
      {78, macro78_ordnerhistorie}, {79, macro79_speichern},     {109, macro109_ordner_loeschen},
  };
  macros.insert(macros.end(), std::begin(eigene), std::end(eigene));
}

}  // namespace genparam
