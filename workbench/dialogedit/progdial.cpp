/*
** progdial: the dialog manager (progdial.h).
**
** Macros: 1 the start; 3 the import (after mask 1's field), 4 the check of
** the dialog number (after mask 2's field), 23 Esc in mask 2; 5 to 20 the
** before and after actions of mask 3's eight fields; 21 the key bar, 25
** the help page, 26 the redraw, 28 the delete of a dialog (F5 and Del in
** the dialog list), 32 nothing, 38 F8 in the control list, 63 a click on a
** control of the shown dialog; 70 to 81 the keys of mask 3: Esc, F8, F9,
** F10, PgUp, PgDn, the selections behind F2 and F7 (F12, the end of
** input, is the field editor's own); 82 and 83 Del in the file and the
** macro history.
**
** What the module writes into the program description is one unit each,
** after the program's lock (dialogsaetze.h, dialog_einheit): the delete of
** a dialog, the attributes of its controls (Esc in the control list, or
** "Ja" to the question before a menu command or the end), the import of
** a dialog. A unit refused because another workbench changes the program
** shows "Programm-Beschreibung ist gesperrt"; nothing is written then.
**
** The lists are selection lists of texts read from the records, so the
** records the list stands for are known by their line; a list that a
** delete or an edit changed is shown again, with the cursor on its line.
*/
#include "workbench/dialogedit/progdial.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "masks/resdlg.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/shell/feldregel.h"
#include "workbench/shell/funktionen.h"
#include "workbench/dialogedit/attributpruefung.h"
#include "workbench/dialogedit/dialogsaetze.h"
#include "workbench/dialogedit/erstellen.h"
#include "workbench/dialogedit/rcimport.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/maskdesign/feldregeln.h"
#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zdial {

namespace {

using namespace zshell;
using genparam::Regel;

constexpr int kDatei = zdesc::kZOLMPRGM;
constexpr int kEvMenue = 135; /* a menu command */
constexpr int kEvExit = 180;  /* the workbench is being ended */

/* Mask 3's fields. */
enum { kReihenfolge = 1, kDateiname, kFeldname, kSchluessel, kFuellvariable, kRadiowert, kMacroVor, kMacroNach };

/* The module's variables. */
struct Dial {
  int dialog = 0;
  std::string dialog_id; /* the identifier, whole */
  int zuviel = 0;        /* DA records that did not fit the field table */
  bool geaendert = false;
  bool gebaut = false; /* the library was built in this run ... */
  std::string gebaut_fuer; /* ... for this working directory and program */
  int import_fehler = 0;
  std::string hilfeseite;
  std::vector<std::string> koepfe; /* the records of the dialog list's lines */
  bool liste_neu = false;          /* the dialog list is shown again (a delete) */
  bool zeigen = false;             /* F8 ended the control list */
  int (*menue_ma)(int) = nullptr;  /* the MENUE action the control list stands in front of */
  int menue_nr = 0;
  /* the control list */
  std::vector<std::string> zeilen_dd; /* the DD record of each line */
  std::vector<Anweisung> anweisungen;
  /* mask 3 */
  double reihenfolge = 0;
  STRING datei = nullptr, feld = nullptr, schluessel = nullptr, fuell = nullptr, radio = nullptr, vor = nullptr,
         nach = nullptr;
  std::string dd; /* the control's first DD record */
  Control control;
  int abbruch = 0;  /* mask 3 left with Esc in field 1 */
  int richtung = 0; /* -1 PgUp, +1 PgDn */
  int fehlerspalte = 0;
  char titel[96] = {}; /* set before mask 3 runs */
  /* masks 1 and 2 */
  STRING skript = nullptr, dialog_id_feld = nullptr;
  double nummer = 0;
  int uebernehmen_abbruch = 1;
  RcImport import;
};

Dial& d() {
  static Dial x;
  return x;
}

zmask::Maskenzustand& z() { return zmask::masken_zustand(); }

void ende(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}
void springen(Modul& m, int f) {
  m.fenr = f;
  m.sprung = 1;
}
void ueberspringen(Modul& m) { m.nextfld = 1; }
void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}
void taste_aus(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }

std::string wert(STRING s) { return text(s); }
std::string programmname() { return ohne_blanks(zustand(zst::programm)); }

/* The error box of a field check; the input stays in the field, a pending
** PgUp or PgDn is dropped and the cursor goes to the faulty character when
** the field is entered again. */
void pruef_fehler(Modul& m, const Befund& b) {
  fehlermeldung(b.text);
  d().richtung = 0;
  d().fehlerspalte = b.spalte;
  feld_bleibt(m);
}

void fehlerspalte_anwenden() {
  if (d().fehlerspalte <= 0) return;
  std::string tasten = "\xff\x47"; /* Home, then right to the column */
  for (int k = 1; k < d().fehlerspalte; ++k) tasten += "\xff\x4d";
  __puff_ein(tasten.c_str());
  d().fehlerspalte = 0;
}

/* The message line of a field of the form: what the field takes. */
void meldezeile(const char* text) { __mess(text); }

/* A unit that failed on what its box says already: the program that
** another workbench changes (the lock box) or a damaged library (its box
** came with the refusal). False for any other failure. */
bool einheit_gemeldet(const zdesc::Status& st) {
  if (st.locked()) {
    fehlermeldung("Programm-Beschreibung ist gesperrt");
    return true;
  }
  return st.damaged();
}

void maskenfelder_voll() {
  fehlermeldung("Es " + std::string(OEM("können")) + " nur maximal" + zahl_text(std::min(z().felder_max, zmask::kFelderMax)) +
                " Maskenfelder verarbeitet werden.");
}

/* The bindings of run-time events that a list makes, given back as they
** were however the list ends: also when a menu command leaves it, which
** unwinds the module's frames by an exception. */
class Ereignisse {
 public:
  explicit Ereignisse(std::initializer_list<int> nummern) {
    for (int e : nummern) alt_.push_back({e, gfunkma[e], gfunknr[e]});
  }
  ~Ereignisse() {
    for (const Alt& a : alt_) {
      gfunkma[a.nr] = a.ma;
      gfunknr[a.nr] = a.macro;
    }
  }
  Ereignisse(const Ereignisse&) = delete;
  Ereignisse& operator=(const Ereignisse&) = delete;

 private:
  struct Alt {
    int nr;
    int (*ma)(int);
    int macro;
  };
  std::vector<Alt> alt_;
};

/* ------------------------------------------------------------ key bar */

/* The label of the help key: the workbench's, or the reference manual. */
const char* hilfe_knopf() {
  return werkbank().hilfe_knopf.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : werkbank().hilfe_knopf.c_str();
}

/* Macro 21: the module's standard keys. */
void macro21_tasten(Modul& m) {
  standard_tasten(m, 25, 26);
  __anzeig_icons(0);
}

/* The empty key bar, while the file dialog, a question or a build runs:
** every key runs the empty macro, the help key stays. */
void leere_tasten(Modul& m) {
  for (int k = 1; k <= 20; ++k) taste(m, k, 32, "@LEER.ICO");
  taste(m, 36, 32, "@LEER.ICO");
  taste(m, 37, 25, hilfe_knopf());
  __anzeig_icons(0);
}

/* The key bar off (after an import or a build). */
void tasten_aus(Modul& m) {
  for (int k = 1; k <= 20; ++k) taste_aus(m, k);
  for (int k : {36, 38, 39}) taste_aus(m, k);
  taste(m, 37, 32, "");
  __anzeig_icons(0);
}

void macro25_hilfe(Modul&) { hilfeseite_oeffnen(d().hilfeseite); }
void macro26_neu(Modul& m) { dform(m); }
void macro32_nichts(Modul&) {}

/* ------------------------------------------------------------ lists */

/* A selection list of the lines at row, column, at most 12 lines high
** (with `spalten`, lines and heading are cells separated by ";", lined up
** in columns); the index chosen (1..n), 0 for Esc or a list ended by a
** macro. */
int liste(Modul& m, const std::vector<std::string>& zeilen, const std::string& titel, const std::string& kopf,
          const std::string& vorwahl, int zeile, int spalte, bool spalten = false) {
  const int ymax = select_ymax;
  select_ymax = 12;
  wy = zeile;
  wx = spalte;
  const int k =
      zeilen_waehlen(m, zeilen, {.titel = titel, .kopf = kopf, .vorwahl = vorwahl, .spalten = spalten ? ";" : ""});
  select_ymax = ymax;
  return k;
}

/* ------------------------------------------------------------ the dialog list */

/* A text as a cell of a list line: no ";" inside. */
std::string zelle(std::string t) {
  std::replace(t.begin(), t.end(), ';', ',');
  return t;
}

/* The dialog's identifier as the script names it (data 2 of its header,
** up to the first blank), whole: the title of the control list shows it. */
std::string dialog_kennung(const std::string& kopf) {
  const std::string t = ohne_blanks(satz_daten2(kopf));
  return t.substr(0, t.find(' '));
}

std::string dialogzeile(const std::string& kopf) {
  std::vector<std::string> dk;
  dialog_saetze(kDatei, satz_nummer(kopf), "DK", &dk);
  return zelle(std::to_string(satz_nummer(kopf))) + ";" + zelle(ohne_blanks_hinten(satz_daten2(kopf).substr(0, 6))) + ";" +
         zelle(umlaute_ansi_oem(dialog_ueberschrift(dk)));
}

void dialog_attribute_liste(Modul& m);
void dialog_attribute_laden_melden();

/* Macro 22: the dialogs of the program; a chosen one's control list. */
void dialog_liste(Modul& m) {
  Dial& x = d();
  x.dialog = 0;
  std::string vorwahl;
  while (endmenue == 0) {
    if (!dialoge_lesen(kDatei, &x.koepfe).ok()) {
      dateifehler("READ Programmbeschreibung");
      return;
    }
    if (x.koepfe.empty()) {
      meldung(1, "Das Programm " + programmname() + OEM(" enthält keine Dialoge."));
      return;
    }
    std::vector<std::string> zeilen;
    for (const std::string& k : x.koepfe) zeilen.push_back(dialogzeile(k));
    int k = 0;
    {
      const Ereignisse gebunden{134, 105};
      ereignis_binden(m, 134, 28);
      ereignis_binden(m, 105, 28);
      taste(m, 5, 28, OEM("@g_loedia.ico,Löschen Dialog"));
      x.liste_neu = false;
      k = liste(m, zeilen, "Dialoge", OEM("Nr.;ID;Überschrift"), vorwahl, 6, 12, true);
    }
    taste_aus(m, 5);
    if (x.liste_neu) continue;
    if (k == 0) return;
    vorwahl = zeilen[static_cast<size_t>(k - 1)];
    const std::string& kopf = x.koepfe[static_cast<size_t>(k - 1)];
    x.dialog = satz_nummer(kopf);
    x.dialog_id = dialog_kennung(kopf);
    dialog_attribute_laden_melden();
    dialog_attribute_liste(m);
  }
}

/* Macro 28: F5 or Del in the dialog list deletes the dialog under the
** cursor after two questions; the list is shown again. */
void macro28_loeschen(Modul&) {
  Dial& x = d();
  if (zo_sela < 1 || zo_sela > static_cast<int>(x.koepfe.size())) return;
  const int n = satz_nummer(x.koepfe[static_cast<size_t>(zo_sela - 1)]);
  if (meldung(2, "Soll der Dialog Nr." + zahl_text(n) + OEM(" gelöscht werden ? ")) != "J") return;
  if (meldung(2, "Soll der Dialog Nr." + zahl_text(n) + OEM(" wirklich gelöscht werden ? ")) != "J") return;
  /* the notice stays open while the records go, and over a failure's box */
  hinweis("Dialog" + zahl_text(n) + OEM(" wird gelöscht"));
  const zdesc::Status st = dialog_loeschen(kDatei, n);
  if (!st.ok() && !einheit_gemeldet(st))
    fehlermeldung("Fehler" + zahl_text(st.a) + zahl_text(st.b) + OEM(" beim Löschen des Dialogs Nr.") + zahl_text(n));
  __wclose(1);
  x.liste_neu = true;
  if (sel_aktiv != 0) endselect = 1;
}

/* ------------------------------------------------------------ the control list */

/* Macro 29: the DA records of the dialog into the field table; what did
** not fit is said, and the set is then never saved. */
void dialog_attribute_laden_melden() {
  Dial& x = d();
  if (!dialog_attribute_laden(kDatei, x.dialog, z(), &x.zuviel).ok()) {
    dateifehler("READ Programmbeschreibung");
    x.zuviel = 1;
  } else if (x.zuviel > 0) {
    maskenfelder_voll();
  }
  x.geaendert = false;
}

std::string control_zeile(const std::string& dd, const Control& c) {
  const int slot = control_eintrag(z(), dd, c.art);
  std::string e = slot > 0 ? auf_laenge(kEintrag, z().at_texte[slot]) : std::string(kEintrag, ' ');
  std::string rf = std::to_string(std::atoi(e.substr(5, 3).c_str()));
  if (slot == 0) rf.clear();
  return zelle(c.schluessel) + ";" + zelle(c.text) + ";" + zelle(ohne_blanks_hinten(satz_daten2(dd).substr(0, 6))) + ";" + rf +
         ";" + zelle(ohne_blanks_hinten(e.substr(8, 8))) + ";" + zelle(ohne_blanks_hinten(e.substr(16, 20))) + ";" +
         zelle(ohne_blanks_hinten(e.substr(70, 32)));
}

int control_bearbeiten(Modul& m, int zeile);
void dialog_erstellen(Modul& m);
bool attribute_sichern();

/* Macro 30: the controls of the dialog with their attributes; Enter edits
** one, F8 shows the dialog, Esc saves the attributes. */
void dialog_attribute_liste(Modul& m) {
  Dial& x = d();
  std::vector<std::string> dk;
  dialog_saetze(kDatei, x.dialog, "DK", &dk);
  const std::string ueberschrift = umlaute_ansi_oem(dialog_ueberschrift(dk));
  int cursor = 0; /* the line the list shows the cursor on */
  while (endmenue == 0) {
    std::vector<std::string> dd;
    if (!dialog_saetze(kDatei, x.dialog, "DD", &dd).ok()) {
      dateifehler("READ Programmbeschreibung");
      return;
    }
    x.anweisungen = control_anweisungen(dd);
    x.zeilen_dd.clear();
    std::vector<std::string> zeilen;
    for (const std::string& r : dd) {
      const Control c = control_art(r, x.anweisungen);
      if (!c.attributierbar) continue;
      x.zeilen_dd.push_back(r);
      zeilen.push_back(control_zeile(r, c));
    }
    const std::string titel =
        "Attribute " + std::string(OEM("für")) + " Dialog Nr." + zahl_text(x.dialog) + " ID=" + x.dialog_id + " " + ueberschrift;
    const std::string vorwahl = cursor >= 1 && cursor <= static_cast<int>(zeilen.size()) ? zeilen[static_cast<size_t>(cursor - 1)] : "";
    int k = 0;
    {
      const Ereignisse gebunden{108, kEvMenue, kEvExit};
      x.menue_ma = gfunkma[kEvMenue];
      x.menue_nr = gfunknr[kEvMenue];
      ereignis_binden(m, 108, 38);
      ereignis_binden(m, kEvMenue, 36);
      ereignis_binden(m, kEvExit, 37);
      taste(m, 8, 38, "@g_dlgshw.ico,Anzeigen Dialog");
      __anzeig_icons(0);
      x.zeigen = false;
      k = liste(m, zeilen, titel, "Control;Text;ID;Rf;Datei;Feldname;Macro-nachher", vorwahl, 2, 2, true);
    }
    taste_aus(m, 8);
    if (endmenue != 0) return;
    if (x.zeigen) {
      dialog_erstellen(m);
      continue;
    }
    if (k > 0) {
      cursor = control_bearbeiten(m, k);
      continue;
    }
    /* Esc: the attributes saved without a question, unless they did not
    ** load whole (they would be lost) */
    attribute_sichern();
    return;
  }
}

/* Saves the attributes of the dialog in hand; false after the message
** when they cannot be (did not load whole, or a write failed). */
bool attribute_sichern() {
  Dial& x = d();
  if (x.zuviel > 0) {
    fehlermeldung("Die Feld-Attribute des Dialogs Nr." + zahl_text(x.dialog) +
                  OEM(";wurden nicht vollständig geladen und werden nicht gespeichert."));
    return false;
  }
  const zdesc::Status st = dialog_attribute_speichern(kDatei, x.dialog, z());
  if (!st.ok()) {
    if (!einheit_gemeldet(st)) dateifehler("WRITE Programmbeschreibung", st.a, st.b);
    return false;
  }
  x.geaendert = false;
  return true;
}

/* Macro 36 (dialog_menue_pruefen): a workbench menu command while the
** control list waits (it leaves the list): changed attributes are saved
** after a question, whose escape answer drops the command; then the
** workbench's own menu action runs. */
void macro36_menue(Modul&) {
  Dial& x = d();
  if (x.geaendert) {
    const std::string a = meldung(3, OEM("Feld-Attribute wurden verändert. Änderungen speichern ? "));
    if (a != "J" && a != "N") {
      zo_event_result = 0.0;
      return;
    }
    if (a == "J") attribute_sichern();
    x.geaendert = false;
  }
  if (x.menue_ma) x.menue_ma(x.menue_nr);
}

/* Macro 37 (dialog_ende): the workbench is being ended while the control
** list is open: changed attributes are saved after a question; its escape
** answer refuses the end. */
void macro37_ende(Modul& m) {
  Dial& x = d();
  if (x.geaendert) {
    const std::string a = meldung(3, OEM("Feld-Attribute wurden verändert. Änderungen speichern ? "));
    if (a != "J" && a != "N") {
      zo_event_result = 0.0;
      zo_event_flag = 1;
      return;
    }
    if (a == "J") attribute_sichern();
    x.geaendert = false;
  }
  x.zuviel = 1; /* saved or given up: the list's end saves nothing more */
  if (sel_aktiv != 0) endselect = 1;
  programm_rufen(m, "progende");
}

/* Macro 38: F8 in the control list ends it with the show request. */
void macro38_f8(Modul&) {
  d().zeigen = true;
  if (sel_aktiv != 0) endselect = 1;
}

/* The form of the control whose first DD record is dd: its values from
** the entry, mask 3 nested, the values back unless it was cancelled.
** False when the table has no room for the control. */
bool formular(Modul& m, const std::string& dd) {
  Dial& x = d();
  x.dd = dd;
  x.control = control_art(dd, x.anweisungen);
  const int slot = control_eintrag(z(), dd, x.control.art);
  if (slot == 0) {
    maskenfelder_voll();
    return false;
  }
  const Attribute a = attribute_aus_eintrag(z().at_texte[slot]);
  x.reihenfolge = a.reihenfolge;
  fest_setzen(x.datei, a.datei);
  fest_setzen(x.feld, a.feld);
  fest_setzen(x.schluessel, a.schluessel);
  fest_setzen(x.radio, a.radiowert);
  fest_setzen(x.vor, a.macro_vor);
  fest_setzen(x.nach, a.macro_nach);
  fest_setzen(x.fuell, a.fuellvariable);
  std::snprintf(x.titel, sizeof x.titel, "%s %s", OEM("Attribute für "), x.control.schluessel.c_str());
  x.richtung = 0;
  x.abbruch = 0;
  macro21_tasten(m);
  const int mnr = m.mnr, fenr = m.fenr;
  maske_rufen(m, 3);
  __wclose(1);
  m.mnr = mnr;
  m.fenr = fenr;
  m.sprung = 0;
  if (x.abbruch || endmenue != 0) return true;
  Attribute neu;
  neu.reihenfolge = static_cast<int>(x.reihenfolge);
  neu.datei = wert(x.datei);
  neu.feld = wert(x.feld);
  neu.schluessel = wert(x.schluessel);
  neu.radiowert = wert(x.radio);
  neu.macro_vor = wert(x.vor);
  neu.macro_nach = wert(x.nach);
  neu.fuellvariable = wert(x.fuell);
  if (control_eintrag_setzen(z(), slot, dd, x.control.art, neu)) x.geaendert = true;
  return true;
}

/* Macro 40: Enter in the control list edits line `zeile`; PgUp and PgDn in
** the form go on to the previous or next control (a beep at either end).
** Returns the line of the control edited last. */
int control_bearbeiten(Modul& m, int zeile) {
  Dial& x = d();
  const int n = static_cast<int>(x.zeilen_dd.size());
  while (zeile >= 1 && zeile <= n && endmenue == 0) {
    if (!formular(m, x.zeilen_dd[static_cast<size_t>(zeile - 1)])) break;
    if (x.abbruch || x.richtung == 0) break;
    if (zeile + x.richtung < 1 || zeile + x.richtung > n) {
      __bell();
      break;
    }
    zeile += x.richtung;
  }
  return zeile;
}

/* ------------------------------------------------------------ mask 3 */

/* Field 1: the form's keys. */
void macro5_reihenfolge_vor(Modul& m) {
  d().abbruch = 0;
  macro21_tasten(m);
  taste(m, 23, 70, "PROGDIAL.MASKE30.ESC");
  taste(m, 8, 71, "@g_editv.ico,Editieren Macro-vorher");
  taste(m, 9, 72, "@g_editn.ico,Editieren Macro-nachher");
  taste(m, 10, 73, "@g_edit.ico,Editieren Macro");
  taste(m, 30, 74, "PROGDIAL.PGUP");
  taste(m, 31, 75, "PROGDIAL.PGDN");
  __anzeig_icons(0);
  meldezeile(OEM("Reihenfolge für die Feldabarbeitung"));
}

void macro6_reihenfolge_nach(Modul& m) {
  const Befund b = reihenfolge_pruefen(z(), d().dd.substr(5, 2) + d().dd.substr(208, 3), static_cast<int>(d().reihenfolge));
  if (b.fehler) pruef_fehler(m, b);
}

void macro7_datei_vor(Modul& m) {
  taste(m, 2, 76, "@g_auswd.ico,Auswahl Dateien");
  taste(m, 7, 77, "@g_histd.ico,Auswahl Dateien (Historie)");
  __anzeig_icons(0);
  meldezeile("Indexdatei-Name");
}

void macro8_datei_nach(Modul& m) {
  const Befund b = indexdatei_pruefen(wert(d().datei));
  if (b.fehler) pruef_fehler(m, b);
}

void macro9_feld_vor(Modul& m) {
  if (zdesc::is_blank(wert(d().datei)))
    taste_aus(m, 2);
  else
    taste(m, 2, 78, "@g_auswf.ico,Auswahl Dateifelder");
  taste_aus(m, 7);
  __anzeig_icons(0);
  fehlerspalte_anwenden();
  meldezeile("Variablen-Name");
}

void macro10_feld_nach(Modul& m) {
  Dial& x = d();
  const std::string datei = wert(x.datei), name = wert(x.feld);
  const bool frei = druckknopf(x.control.schluessel) || textfeld(x.control.schluessel);
  if (frei && zdesc::is_blank(datei) && zdesc::is_blank(name)) return;
  const Befund b = feldname_pruefen(datei, name);
  if (!b.fehler) return;
  if (zdesc::is_blank(name) && !zdesc::is_blank(datei) && !b.sofort) {
    /* the field selection instead of the message */
    __puff3(0, e_f[2]->p);
    x.richtung = 0;
    feld_bleibt(m);
    return;
  }
  pruef_fehler(m, b);
}

void macro11_schluessel_vor(Modul& m) {
  if (zdesc::is_blank(wert(d().datei))) {
    fest_setzen(d().schluessel, "  ");
    __hanzg(kSchluessel);
    ueberspringen(m);
    return;
  }
  taste(m, 2, 79, OEM("@g_auswky.ico,Auswahl Schlüssel"));
  taste_aus(m, 7);
  __anzeig_icons(0);
  meldezeile(OEM("Schlüsselnummer für Blättern in Indexdatei"));
}

void macro12_schluessel_nach(Modul& m) {
  const Befund b = schluessel_pruefen(wert(d().datei), wert(d().schluessel));
  if (b.fehler) pruef_fehler(m, b);
}

void macro13_fuell_vor(Modul& m) {
  taste_aus(m, 2);
  taste_aus(m, 7);
  __anzeig_icons(0);
  if (listenartig(d().control.schluessel)) {
    meldezeile(OEM("Variable mit Einträgen (Grenzen) für List-/Combobox, Scrollbar, Editfeld"));
    return;
  }
  fest_setzen(d().fuell, "");
  __hanzg(kFuellvariable);
  ueberspringen(m);
}

void macro14_fuell_nach(Modul& m) {
  const std::string v = wert(d().fuell);
  if (zdesc::is_blank(v)) return;
  const Befund b = feldname_pruefen("", v);
  if (b.fehler) pruef_fehler(m, b);
}

void macro15_radio_vor(Modul& m) {
  if (radioknopf(d().control.schluessel)) {
    meldezeile(OEM("Wert, den die zugehörige Variable annimmt, wenn der Button gesetzt wird"));
    return;
  }
  fest_setzen(d().radio, " ");
  __hanzg(kRadiowert);
  ueberspringen(m);
}

void macro16_radio_nach(Modul& m) {
  if (!radioknopf(d().control.schluessel) || !zdesc::is_blank(wert(d().radio))) return;
  __bell();
  d().richtung = 0;
  feld_bleibt(m);
}

/* Fields 7 and 8: no macros for a text control. */
bool macrofeld_vor(Modul& m, STRING s, int feld, const char* meldung) {
  if (textfeld(d().control.schluessel)) {
    fest_setzen(s, "");
    __hanzg(feld);
    return false;
  }
  taste(m, 2, 80, "@g_auswm.ico,Auswahl Macros");
  taste(m, 7, 81, "@g_histm.ico,Auswahl Macros (Historie)");
  __anzeig_icons(0);
  fehlerspalte_anwenden();
  meldezeile(meldung);
  return true;
}

void macro17_vor_vor(Modul& m) {
  if (!macrofeld_vor(m, d().vor, kMacroVor, "Macro vor der Feldeingabe")) ueberspringen(m);
}

bool macroname_ok(Modul& m, STRING s) {
  const Befund b = macroname_pruefen(wert(s));
  if (b.fehler) pruef_fehler(m, b);
  return !b.fehler;
}

void macro18_vor_nach(Modul& m) { macroname_ok(m, d().vor); }

/* A text control's form ends when it reaches field 8. */
void macro19_nach_vor(Modul& m) {
  if (macrofeld_vor(m, d().nach, kMacroNach, "Macro nach der Feldeingabe")) return;
  taste_aus(m, 23);
  ende(m);
}

void macro20_nach_nach(Modul& m) {
  if (!macroname_ok(m, d().nach)) return;
  taste_aus(m, 23);
  ende(m);
}

/* Esc: in field 1 the form is cancelled, elsewhere back to field 1. */
void macro70_esc(Modul& m) {
  if (m.fenr <= 1) {
    d().abbruch = 1;
    taste_aus(m, 23);
    ende(m);
    return;
  }
  springen(m, kReihenfolge);
}

/* F8 and F9: to the macro field; F10 typed there when it holds a name. */
void zum_macrofeld(Modul& m, int f, STRING s) {
  springen(m, f);
  if (!zdesc::is_blank(wert(s))) __puff3(0, e_f[10]->p);
}
void macro71_f8(Modul& m) { zum_macrofeld(m, kMacroVor, d().vor); }
void macro72_f9(Modul& m) { zum_macrofeld(m, kMacroNach, d().nach); }

/* Macro 73 (F10, macro_editieren): the macro of the macro field in the
** full-screen editor; from another field to the macro field that holds a
** name. */
void macro_editieren(Modul& m) {
  Dial& x = d();
  if (m.fenr != kMacroVor && m.fenr != kMacroNach) {
    if (!zdesc::is_blank(wert(x.vor))) return zum_macrofeld(m, kMacroVor, x.vor);
    if (!zdesc::is_blank(wert(x.nach))) return zum_macrofeld(m, kMacroNach, x.nach);
    return springen(m, kMacroNach);
  }
  STRING s = m.fenr == kMacroVor ? x.vor : x.nach;
  const std::string name = ohne_blanks(wert(s));
  if (name.empty()) return;
  zustand(zst::macro) = name;
  if (!macroname_ok(m, s)) return;
  zedit::Editorprogramm& e = zedit::editorprogramm();
  e.macro_name = name;
  e.startzeile = e.startspalte = 1;
  e.designer = 0;
  e.suchmodus = 0;
  const int f = m.fenr;
  if (programm_rufen(m, "progfull")) return;
  /* the editor is no longer active: the workbench's colours come back */
  zshell::farben_zurueck();
  dform(m);
  const std::string t = werkbank().titel + " Verwalten Programm-Beschreibungen";
  __gr_header(const_cast<char*>(t.c_str()));
  springen(m, f);
}

/* PgUp and PgDn accept the form and ask for the neighbouring control. */
void macro74_pgup(Modul&) {
  d().richtung = -1;
  __puff3(0, "\x05");
}
void macro75_pgdn(Modul&) {
  d().richtung = 1;
  __puff3(0, "\x05");
}

/* A chosen name into the field, and on to the next one. */
void gewaehlt(Modul& m, STRING s, const std::string& wert) {
  fest_setzen(s, wert);
  __hanzg(m.fenr);
  __puff_ein("\xff\x50");
}

void macro76_dateien(Modul& m) {
  if (dateien_auswahl(1, 4, 20, ohne_blanks(wert(d().datei))) != 1) return;
  const std::string name = ohne_blanks(text(feldvariablen(zdesc::kZOLMDLIB)[1]));
  datei_historie_vorne(name);
  gewaehlt(m, d().datei, name);
}

/* Entry i of the macro history (the editor's, 1 the newest). */
std::string& macro_eintrag(int i) { return zedit::editorprogramm().historie[i]; }

/* The file history (the workbench's) or the macro history as the
** workbench's list in the middle of the screen, each in its look; Del
** takes the entry under the cursor out after a question (macros 82 and
** 83). The chosen entry, or empty with the input kept in the field. */
std::string historie_waehlen(Modul& m, std::string& (*eintrag)(int), bool macro, int loeschmacro) {
  const int sprung = m.sprung;
  const int k = macro ? liste_waehlen(m, "Macros (Historie)", "Keine Historie-Macros vorhanden", eintrag,
                                      zedit::kMacroHistorie, macrohistorie_form(true), loeschmacro)
                      : liste_waehlen(m, "Dateien (Historie)", "Keine Historie-Dateien vorhanden", eintrag,
                                      kProgrammHistorie, dateihistorie_form(true), loeschmacro);
  m.sprung = sprung;
  if (k == 0) {
    feld_bleibt(m);
    return {};
  }
  return ohne_blanks(eintrag(k));
}

void datei_historie_waehlen(Modul& m) {
  const std::string name = historie_waehlen(m, datei_historie, false, 82);
  if (name.empty()) return;
  datei_historie_vorne(name);
  gewaehlt(m, d().datei, name);
}

void macro82_datei_entfernen(Modul& m) { historieneintrag_loeschen(m, datei_historie, kProgrammHistorie, false); }
void macro83_macro_entfernen(Modul& m) { historieneintrag_loeschen(m, macro_eintrag, zedit::kMacroHistorie, false); }

void macro78_felder(Modul& m) {
  if (felder_auswahl(1, 4, 29, ohne_blanks(wert(d().datei)), "") == 1)
    gewaehlt(m, d().feld, ohne_blanks(text(feldvariablen(zdesc::kZOLMDLIB)[2])));
}

void macro79_schluessel(Modul& m) {
  const int k = schluessel_auswahl(4, 29, ohne_blanks(wert(d().datei)));
  if (k < 0) return;
  gewaehlt(m, d().schluessel, k < 10 ? " " + std::to_string(k) : std::to_string(k));
}

void macro80_macros(Modul& m) {
  STRING s = m.fenr == kMacroNach ? d().nach : d().vor;
  if (macros_auswahl(ohne_blanks(wert(s))) != 1) {
    feld_bleibt(m);
    return;
  }
  const std::string name = ohne_blanks(text(feldvariablen(zdesc::kZOLMMLIB)[1]));
  zustand(zst::macro) = name;
  gewaehlt(m, s, name);
}

void macro_historie_waehlen(Modul& m) {
  STRING s = m.fenr == kMacroNach ? d().nach : d().vor;
  const std::string name = historie_waehlen(m, macro_eintrag, true, 83);
  if (name.empty()) return;
  zmask::historie_einfuegen(zedit::editorprogramm().historie, name);
  gewaehlt(m, s, name);
}

/* ------------------------------------------------------------ build and show */

/* Macro 41 (dialog_erstellen): the library built when it was not built in
** this run for this program, then the dialog shown. */
void dialog_erstellen(Modul& m) {
  Dial& x = d();
  x.import_fehler = 0;
  const std::string rc = ohne_blanks_hinten(parameter(par::ressourcen_compiler));
  if (rc != "RC" && rc != "WRC") {
    meldung(1, "Der Resource-Compiler ist nicht angegeben bei 'Sonstige Parameter'.;Der Dialog kann nicht compiliert werden.");
    return;
  }
  /* while the library is built and the dialog shown, the help key too is
  ** an empty button */
  leere_tasten(m);
  taste(m, 37, 32, "@LEER.ICO");
  __anzeig_icons(0);
  const std::string ordner = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
  /* built for this program of this working directory */
  const std::string fuer = ordner + programmname();
  if (!x.gebaut || x.gebaut_fuer != fuer) {
    __dlgdll_frei();
    std::string fehler;
    if (!dialog_batch(kDatei, ordner, genparam::batchprogramm(), &fehler)) {
      fehlermeldung(fehler);
      x.import_fehler = 1;
      tasten_aus(m);
      return;
    }
    x.gebaut = true;
    x.gebaut_fuer = fuer;
  }
  __dlgdll_ordner(ordner.c_str());
  /* macro 55: the descriptors, the dialog with key slot 20 on the click */
  const std::vector<std::string> controls = dialog_controls(kDatei, x.dialog);
  if (controls.size() <= 1) {
    meldung(1, "Dieser Dialog besitzt keine Eingabefelder");
  } else {
    taste(m, 20, 63, "@leer.ico");
    wy = 3;
    wx = 3;
    dialog_zeigen(static_cast<int>(controls.size()) - 1, "H", controls, x.dialog, &m);
  }
  tasten_aus(m);
}

/* Macro 63 (control_klick): the form of the control clicked in the shown
** dialog, found by its ID among the entries. */
void control_klick(Modul& m) {
  Dial& x = d();
  const long id = zolm::dlg_kontrolle;
  for (int i = 1; i <= z().feldanzahl; ++i) {
    const std::string e = auf_laenge(kEintrag, z().at_texte[i]);
    if (std::atol(ohne_blanks(e.substr(102, 60)).c_str()) != id) continue;
    std::string dd;
    bool gefunden = false;
    zdesc::prog_read(kDatei, x.dialog, "DD", std::atoi(e.substr(0, 2).c_str()), std::atoi(e.substr(2, 3).c_str()), &dd,
                     &gefunden);
    if (!gefunden) {
      dateifehler("READ Programmbeschreibung");
      return;
    }
    formular(m, dd);
    macro21_tasten(m);
    return;
  }
}

/* ------------------------------------------------------------ the import */

/* Mask 2's number: 0 beeps; a mask's or report's number is refused; an
** existing dialog is overwritten only after "J". */
void macro4_nummer(Modul& m) {
  Dial& x = d();
  const int n = static_cast<int>(x.nummer);
  zdesc::Status st;
  switch (dialognummer_pruefen(kDatei, n, &st)) {
    case Nummer::null:
      __bell();
      return feld_bleibt(m);
    case Nummer::maske:
      meldung(1, "Die Nummer" + zahl_text(n) + OEM(" ist bereits für eine Maske vergeben."));
      return feld_bleibt(m);
    case Nummer::report:
      meldung(1, "Die Nummer" + zahl_text(n) + OEM(" ist bereits für einen Report vergeben."));
      return feld_bleibt(m);
    case Nummer::dialog:
      leere_tasten(m);
      if (meldung(2, "Die Dialog-Nummer" + zahl_text(n) +
                         OEM(" existiert bereits.;Soll der vorhandene Dialog überschrieben werden ? ")) != "J")
        return feld_bleibt(m);
      break;
    case Nummer::frei: break;
  }
  x.uebernehmen_abbruch = 0;
  ende(m);
}

void macro23_abbrechen(Modul& m) { ende(m); }

/* dialog_importieren: the script read, a dialog chosen, its number asked
** for, stored; then its control list. Sets the import error flag when
** the file dialog is to be shown again. */
void dialog_importieren(Modul& m) {
  Dial& x = d();
  RcImport& r = x.import;
  r = RcImport{};
  r.script = werkbank().dialog_importdatei;
  x.import_fehler = 0;
  if (!rc_lesen(r)) {
    x.import_fehler = 1;
    return;
  }
  rc_dialoge_suchen(r, true, "");
  if (r.dialoge.empty()) {
    meldung(1, "Keine Dialoge gefunden in " + r.script);
    x.import_fehler = 1;
    return;
  }
  int k = 1;
  if (r.dialoge.size() > 1) {
    std::vector<std::string> zeilen;
    for (const RcImport::Dialog& dl : r.dialoge) zeilen.push_back(dl.anzeige);
    zeilen[0].resize(std::max<size_t>(zeilen[0].size(), 40), ' ');
    k = liste(m, zeilen, OEM("Dialog zum Einlesen auswählen"), "   ID-Nr  ID-Name", "", 5, 20);
    if (k == 0) return;
  }
  const std::string id = r.dialoge[static_cast<size_t>(k - 1)].id;
  rc_dialoge_suchen(r, false, id);
  fest_setzen(x.dialog_id_feld, id);
  x.uebernehmen_abbruch = 1;
  tasten_aus(m);
  taste(m, 23, 23, "");
  {
    const int mnr = m.mnr, fenr = m.fenr;
    maske_rufen(m, 2);
    __wclose(1);
    m.mnr = mnr;
    m.fenr = fenr;
    m.sprung = 0;
  }
  taste_aus(m, 23);
  if (x.uebernehmen_abbruch != 0 || endmenue != 0) return;
  const int n = static_cast<int>(x.nummer);
  int zuviel = 0;
  const zdesc::Status st = rc_dialog_speichern(kDatei, r, n, id, z(), &zuviel);
  if (zuviel > 0) {
    maskenfelder_voll();
    fehlermeldung("Die Feld-Attribute des Dialogs Nr." + zahl_text(n) +
                  OEM(";passen nicht in die Feldtabelle: der Dialog wird nicht eingelesen."));
    return;
  }
  if (!st.ok()) {
    if (!einheit_gemeldet(st)) dateifehler("WRITE Programmbeschreibung", st.a, st.b);
    return;
  }
  if (!r.unaufgeloest.empty()) {
    std::string namen;
    for (const std::string& u : r.unaufgeloest) namen += (namen.empty() ? "" : ", ") + u;
    meldung(1, "Nicht definierte Control-IDs;werden als 0 gespeichert:;" + namen);
  }
  x.gebaut = false;
  x.dialog = n;
  x.dialog_id = id;
  x.zuviel = 0;
  x.geaendert = false;
  macro21_tasten(m);
  dialog_attribute_liste(m);
}

/* Macro 3: mask 1's script name imported. */
void macro3_import(Modul& m) {
  werkbank().dialog_importdatei = ohne_blanks(wert(d().skript));
  dialog_importieren(m);
  if (d().import_fehler) feld_bleibt(m);
  else ende(m);
}

/* Mode 9: the file dialog until a script was imported or it is left. */
void import_lauf(Modul& m) {
  Dial& x = d();
  std::string vorwahl = werkbank().dialog_importdatei;
  while (endmenue == 0) {
    leere_tasten(m);
    STRING ergebnis = __hinit(255);
    long code = 0;
    {
      Zwischenwerte zw;
      __openfile(ergebnis, &code, __konst("Importieren Dialog aus Resource-Datei"),
                 __konst("Resource-Dateien|*.rc|Alle Dateien|*.*"),
                 __konst(ohne_blanks_hinten(parameter(par::arbeitsverzeichnis)).c_str()), __konst(vorwahl.c_str()),
                 __konst("rc"), 1, 0, __konst(";"), 0, 0);
    }
    const std::string gewaehlt = ohne_blanks_hinten(text(ergebnis));
    __xfree(ergebnis->p);
    __xfree(ergebnis);
    if (code == 1) {
      werkbank().dialog_importdatei = gewaehlt;
      vorwahl = gewaehlt;
      x.import_fehler = 0;
      x.gebaut = false;
      dialog_importieren(m);
      if (x.import_fehler == 0) break;
      continue;
    }
    if (code == -9 && !vorwahl.empty()) {
      vorwahl.clear();
      continue;
    }
    break;
  }
  tasten_aus(m);
}

/* ------------------------------------------------------------ start */

void macro1_start(Modul& m) {
  Dial& x = d();
  gemeinsame_vorgaben();
  z().felder_max = zmask::kFelderMax;
  x.hilfeseite = "KAP_2B\\007_Dialoge.html";
  macro21_tasten(m);
  switch (werkbank().menuewahl) {
    case 8: dialog_liste(m); break;
    case 9: import_lauf(m); break;
    default: break;
  }
  ende(m);
}

/* ------------------------------------------------------------ tables */

const char* feldhilfe(int maske, int f) {
  static const char* const kTexte[] = {
      OEM("Reihenfolgenummer für die Feldabarbeitung"),
      "Indexdatei-Name",
      "Variablen-Name",
      OEM("Schlüsselnummer für Blättern in Indexdatei"),
      OEM("Variable mit Einträgen (Grenzen) für List-/Combobox,Scrollbar,Editfeld"),
      OEM("Wert,den die zugehörige Variable annimmt,wenn der Button gesetzt wird"),
      "Macro vor der Feldeingabe",
      "Macro nach der Feldeingabe",
  };
  if (maske != 3 || f < 1 || f > 8) return nullptr;
  return kTexte[f - 1];
}

struct Tabellen {
  std::vector<std::string> speicher;
  std::vector<MaskenFeld> felder[4];
  std::vector<MaskenText> texte[4];
  std::vector<MaskenDef> masken;
};

Tabellen& tabellen() {
  static Tabellen t;
  if (!t.masken.empty()) return t;
  Dial& x = d();
  t.speicher.reserve(40);
  auto feld = [](int maske, const Regel& r, STRING* s, double* zahl = nullptr) {
    t.speicher.push_back(genparam::beschreibung(r));
    t.felder[maske].push_back(MaskenFeld{t.speicher.back().c_str(), s, zahl});
  };
  auto text = [](int maske, int zeile, int spalte, const char* s) { t.texte[maske].push_back({zeile, spalte, s}); };
  /* mask 1 "Importieren Dialog" */
  text(1, 2, 2, "Importieren aus Resource-Datei");
  feld(1, {2, 34, 36, 'M', 'D', true, 'A', "", 0, 3}, &x.skript);
  /* mask 2 "Übernehmen Dialog" */
  text(2, 2, 3, "Dialog-ID");
  text(2, 4, 3, "Speichern unter Dialog-Nummer");
  feld(2, {2, 15, 23, 'M', 'D', false, 'A'}, &x.dialog_id_feld);
  feld(2, {4, 35, 3, 'H', 'D', true, 'A', "", 0, 4}, nullptr, &x.nummer);
  /* mask 3: the control attribute form */
  text(3, 2, 2, "Reihenfolge");
  text(3, 3, 2, "Dateiname");
  text(3, 3, 32, "Feldname");
  text(3, 4, 2, OEM("Schlüssel-Nr"));
  text(3, 5, 2, "Listen-Variable");
  text(3, 5, 44, "Feldwert Radiobutton");
  text(3, 6, 2, "Macro vorher");
  text(3, 7, 2, "Macro nachher");
  feld(3, {2, 20, 3, 'H', 'D', true, 'A', "", 5, 6}, nullptr, &x.reihenfolge);
  feld(3, {3, 20, 8, 'M', 'D', true, 'G', "", 7, 8}, &x.datei);
  feld(3, {3, 44, 20, 'M', 'D', true, 'G', "", 9, 10}, &x.feld);
  feld(3, {4, 20, 2, 'M', 'D', true, 'A', " 0123456789", 11, 12}, &x.schluessel);
  feld(3, {5, 20, 20, 'M', 'D', true, 'G', "", 13, 14}, &x.fuell);
  feld(3, {5, 67, 1, 'M', 'D', true, 'A', "", 15, 16}, &x.radio);
  feld(3, {6, 20, 32, 'M', 'D', true, 'G', "", 17, 18}, &x.vor);
  feld(3, {7, 20, 32, 'M', 'D', true, 'G', "", 19, 20}, &x.nach);
  auto maske = [](int nr, int zeilen, int spalten, const char* titel, int wy, int wx) {
    MaskenDef md{zeilen, spalten, 4, 0, titel};
    md.wy = wy;
    md.wx = wx;
    md.texte = t.texte[nr].data();
    md.texte_anzahl = static_cast<int>(t.texte[nr].size());
    md.felder = t.felder[nr].data();
    md.felder_anzahl = static_cast<int>(t.felder[nr].size());
    return md;
  };
  t.masken.push_back(maske(1, 3, 70, "Importieren Dialog", 0, 0));
  t.masken.push_back(maske(2, 5, 40, OEM("Übernehmen Dialog"), 0, 0));
  t.masken.push_back(maske(3, 8, 70, x.titel, 15, 6));
  return t;
}

void variablen(Modul&) {
  Dial& x = d();
  x.datei = __minit(8, 1);
  x.feld = __minit(20, 1);
  x.schluessel = __minit(2, 1);
  x.fuell = __minit(20, 1);
  x.radio = __minit(1, 1);
  x.vor = __minit(32, 1);
  x.nach = __minit(32, 1);
  x.skript = __minit(36, 1);
  x.dialog_id_feld = __minit(23, 1);
}

const MacroEintrag kMacros[] = {
    {1, macro1_start},           {3, macro3_import},          {4, macro4_nummer},         {5, macro5_reihenfolge_vor},
    {6, macro6_reihenfolge_nach}, {7, macro7_datei_vor},      {8, macro8_datei_nach},     {9, macro9_feld_vor},
    {10, macro10_feld_nach},     {11, macro11_schluessel_vor}, {12, macro12_schluessel_nach}, {13, macro13_fuell_vor},
    {14, macro14_fuell_nach},    {15, macro15_radio_vor},     {16, macro16_radio_nach},   {17, macro17_vor_vor},
    {18, macro18_vor_nach},      {19, macro19_nach_vor},      {20, macro20_nach_nach},    {21, macro21_tasten},
    {23, macro23_abbrechen},     {25, macro25_hilfe},         {26, macro26_neu},          {28, macro28_loeschen},
    {32, macro32_nichts},        {36, macro36_menue},         {37, macro37_ende},          {38, macro38_f8},            {63, control_klick},        {70, macro70_esc},
    {71, macro71_f8},            {72, macro72_f9},            {73, macro_editieren},          {74, macro74_pgup},
    {75, macro75_pgdn},          {76, macro76_dateien},       {77, datei_historie_waehlen}, {78, macro78_felder},
    {79, macro79_schluessel},    {80, macro80_macros},        {81, macro_historie_waehlen},
    {82, macro82_datei_entfernen}, {83, macro83_macro_entfernen},
};

const ModulDef& modul_def() {
  static const ModulDef def = [] {
    Tabellen& t = tabellen();
    return ModulDef{"progdial", false, t.masken.data(), static_cast<int>(t.masken.size()), kMacros,
                    static_cast<int>(std::size(kMacros)), variablen, 0, feldhilfe};
  }();
  return def;
}

}  // namespace

int progdial() {
  static Modul& m = *new Modul{modul_def()};
  return modul_starten(m);
}

}  // namespace zdial
