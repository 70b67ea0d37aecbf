/*
** progrep: the report manager's module (masks, macro table, start) and
** the macros of masks 1 and 2; mask 3 is in kopieren.cpp, the program list
** and the histories in listen.cpp.
**
** Macros: 1 the shared defaults, 2 the start, 3 the working-directory
** line, 4/5 before/after the program name, 6/7 the report number, 8/9 the
** description, 10/11 the file, 12/13 the key, 14/15 the print-file
** variable, 16-22 the counts (22 saves and edits), 23 the F5 button, 25 the
** number of mask 2, 26 "Dr&ucken", 40 nothing, 41 the key reset, 42 Esc,
** 45 the caption, 46 the keys F5/F12, 52 the report list, 53/54 paging,
** 78 the help page, 79 the mask redrawn, 80 the delete, 81 F12.
**
** A report open for a change is locked for other workbenches: its head
** record "RR" is held locked (zdesc::lib_hold) from the moment its number
** is confirmed until the input goes back to the number or the program
** name, or the module ends, through every read and write of file 3 by the
** module and the layout editor; a new report's head is locked once it is
** written. Another workbench that opens the report, or deletes it, gets
** "Report ist gesperrt" and the input stays in the number. A workbench that
** is killed loses the lock with its files.
*/
#include "workbench/reportdesign/progrep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/progrep3.h"
#include "workbench/reportdesign/verwaltung.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zrep {

namespace verwaltung {

Felder v;
std::string g_hilfeseite;
int g_maske = 1; /* the mask of the call code; the masks never switch */
std::vector<int> g_liste_nummern; /* the numbers of the report list's lines */
bool g_liste_neu = false;         /* a report was deleted in the list: it opens again */

std::string t(STRING s) { return zshell::ohne_blanks_hinten(zshell::text(s)); }
std::string zahl(double d) { return " " + std::to_string(static_cast<long>(std::lround(d))); }
int ganz(double d) { return static_cast<int>(std::lround(d)); }

/* REPEAT: the input stays in the field. */
void bleiben(Modul& m) { zshell::feld_bleibt(m); }
/* The input goes to field n. */
void zu_feld(Modul& m, int n) {
  m.fenr = n;
  m.sprung = 1;
}

void fehler(Modul& m, const std::string& text) {
  zshell::fehlermeldung(text);
  bleiben(m);
}

void onfu(Modul& m, int slot, int macro, const char* text) { __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(text)); }

/* ------------------------------------------------------------ the head values */

void werte_aus_kopf(const zdesc::ReportHead& h) {
  v.laenge = h.length;
  v.breite = h.width;
  zshell::fest_setzen(v.datei, h.file);
  v.schluessel = h.key;
  zshell::fest_setzen(v.druckvar, h.print_var);
  v.kopf = h.lines[0];
  v.daten = h.lines[1];
  v.gruppe = h.lines[2];
  v.ende = h.lines[3];
  v.fuss = h.lines[4];
}

zdesc::ReportHead kopf_aus_werten() {
  zdesc::ReportHead h;
  h.length = ganz(v.laenge);
  h.width = ganz(v.breite);
  h.file = t(v.datei);
  h.key = ganz(v.schluessel);
  h.print_var = t(v.druckvar);
  h.lines[0] = ganz(v.kopf);
  h.lines[1] = ganz(v.daten);
  h.lines[2] = ganz(v.gruppe);
  h.lines[3] = ganz(v.ende);
  h.lines[4] = ganz(v.fuss);
  return h;
}

/* The head record of a number: *da whether it exists. */
bool kopf_lesen(int nummer, zdesc::ReportHead* h, bool* da) {
  std::string r;
  const zdesc::Status st = zdesc::prog_read(kBeschreibung, nummer, "RR", 0, 0, &r, da);
  if (!st.ok()) {
    zshell::dateifehler("READ Programmbeschreibung", st.a, st.b);
    return false;
  }
  *h = zdesc::rr_parse(*da ? zdesc::prog_data(r) : std::string());
  return true;
}

/* The report's head held locked for the time of its change: false, with
** the error box and the input kept, when another program holds it. A
** report without a head is not locked (macro 22 locks it once its head is
** written). */
bool bericht_sperren(Modul& m, int nummer) {
  if (!zdesc::lib_hold(kBeschreibung, zdesc::prog_key(nummer, "RR"), nullptr).locked()) return true;
  fehler(m, "Report ist gesperrt");
  return false;
}

/* The lock of bericht_sperren given back. */
void bericht_entsperren() {
  if (zdesc::lib_is_open(kBeschreibung)) zdesc::lib_unlock(kBeschreibung);
}

/* The report after (vor) or before number n, 0 when there is none. A head
** that another workbench holds locked cannot be read by the walk of the
** heads: past it the numbers are tried one by one, a locked head counting
** as a report. */
int nachbar_report(int n, bool vor) {
  const zdesc::NoLockWait sofort;
  int gefunden = 0;
  const zdesc::Status st = vor ? zdesc::head_next(kBeschreibung, "RR", n, &gefunden)
                               : zdesc::head_prev(kBeschreibung, "RR", n, &gefunden);
  if (!st.locked()) return st.ok() ? gefunden : 0;
  for (int k = vor ? n + 1 : n - 1; k >= 1 && k <= 999; k += vor ? 1 : -1) {
    std::string r;
    bool da = false;
    const zdesc::Status s = zdesc::prog_read(kBeschreibung, k, "RR", 0, 0, &r, &da);
    if (s.locked() || (s.ok() && da)) return k;
  }
  return 0;
}

bool ist_kopf(int nummer, const char* typ) {
  std::string r;
  bool da = false;
  return zdesc::prog_read(kBeschreibung, nummer, typ, 0, 0, &r, &da).ok() && da;
}

/* Macro 61: the head written when it differs from the stored one. */
bool kopf_speichern() {
  const int nummer = ganz(v.nummer);
  const std::string neu = zdesc::rr_record(nummer, kopf_aus_werten());
  std::string alt;
  bool da = false;
  zdesc::prog_read(kBeschreibung, nummer, "RR", 0, 0, &alt, &da);
  if (da && alt == neu) return true;
  const zdesc::Status st = zdesc::prog_write(kBeschreibung, neu);
  if (!st.ok()) zshell::dateifehler("WRITE Programmbeschreibung", st.a, st.b);
  return st.ok();
}

/* ------------------------------------------------------------ keys and captions */

/* Macro 41: the key reset. */
void m41_tasten(Modul& m) {
  zshell::standard_tasten(m, 78, 79);
}

/* Macro 46: F5 deletes, F12 edits. */
void m46_tasten(Modul& m) {
  onfu(m, 5, 80, OEM("@g_loere.ico,Löschen Report"));
  onfu(m, 12, 81, "@f12.ico,Editieren Report");
  __anzeig_icons(0);
}

void m45_titel(Modul&) {
  static const char* const kTitel[] = {"", " Verwalten Report-Beschreibungen", " Drucken Report-Beschreibung",
                                       " Kopieren Report-Beschreibung"};
  const int maske = std::clamp(g_maske, 1, 3);
  const std::string text = zshell::werkbank().titel + kTitel[maske];
  __gr_header(const_cast<char*>(text.c_str()));
}

/* Macro 3: the working directory in row 1; F11 and a click on it change
** it (macros 43 and 44). */
void m3_verzeichnis(Modul& m) {
  const std::string d = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  __print_at(1, 2, d.c_str());
  onfu(m, 11, 43, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  zshell::ereignis_binden(m, 132, 44);
}

bool g_f11 = false;

/* Macro 44: at the main window level, after F11 or a click on the
** directory in row 1, progpfad changes the working directory; the mask is
** drawn again with it and the input starts at the first field. The
** directory counts as wide as its characters or as its drawn text in the
** proportional bold font, whichever is wider, so that a click anywhere on
** the drawn text hits it. */
void m44_verzeichnis_aendern(Modul& m) {
  std::string d = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  const int breite = std::max(static_cast<int>(d.size()), static_cast<int>(std::ceil(__gr_len(d.data(), 2, 1.0))));
  const bool klick = mouse_y == 1 && mouse_x >= 2 && mouse_x <= breite + 1;
  if (wtiefe != 0 || !(g_f11 || klick)) return;
  g_f11 = false;
  onfu(m, 11, -1, "");
  wy = 4;
  wx = 2;
  const int tiefe = wtiefe;
  if (zshell::programm_rufen(m, "progpfad")) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  while (wtiefe > tiefe) __wclose(1);
  zshell::dform(m);
  m3_verzeichnis(m);
  zu_feld(m, 1);
}

void m43_f11(Modul& m) {
  g_f11 = true;
  m44_verzeichnis_aendern(m);
}

/* ------------------------------------------------------------ the program */

void m4_vor_programm(Modul& m) {
  bericht_entsperren();
  m45_titel(m);
  m41_tasten(m);
  m46_tasten(m);
  onfu(m, 23, 42, OEM("Rücksprung"));
  onfu(m, 2, 47, "@g_auswp.ico,Auswahl Programme");
  onfu(m, 7, 48, "@g_histp.ico,Auswahl Programme (Historie)");
  __anzeig_icons(0);
}

/* Macro 5: the program's description must exist; it is opened. */
void m5_nach_programm(Modul& m) {
  const std::string name = t(v.programm);
  const std::string verzeichnis = zshell::ohne_blanks_hinten(zshell::parameter(zshell::par::arbeitsverzeichnis));
  const std::string klein = zshell::klein(name);
  if (name.empty() || !win::file_exists(verzeichnis + klein + ".pgm")) {
    fehler(m, "Programm " + verzeichnis + name + " nicht vorhanden");
    return;
  }
  onfu(m, 2, -1, "");
  zdesc::lib_close(kBeschreibung);
  zdesc::OpenOptions o;
  o.physical = klein;
  if (!zdesc::lib_open(kBeschreibung, *zdesc::library_def(kBeschreibung), verzeichnis, o).ok()) {
    __mess(OEM("Fehler beim Öffnen der Programmbeschreibung"));
    bleiben(m);
    return;
  }
  zshell::programm_historie_vorne(name);
  std::string dp;
  zdesc::prog_value(kBeschreibung, 0, "DP", &dp);
  Reportzustand& z = report_zustand();
  z.programm = name;
  z.dezimalpunkt = dp.empty() ? ',' : dp[0];
}

/* ------------------------------------------------------------ the report number */

/* Macro 7 steps 2 to 6: the report loaded into the fields; false when
** refused (the message shown). */
bool bericht_laden(Modul& m, int nummer) {
  if (ist_kopf(nummer, "UE")) {
    fehler(m, "Die Nummer" + zahl(nummer) + " ist bereits " + OEM("für") + " eine Maske vergeben.");
    return false;
  }
  if (!bericht_sperren(m, nummer)) return false;
  zdesc::ReportHead h;
  bool da = false;
  if (!kopf_lesen(nummer, &h, &da)) return bleiben(m), false;
  if (!da && zshell::meldung(2, "Report Nr." + zahl(nummer) + " nicht vorhanden. Anlegen ? ") != "J") {
    bleiben(m);
    return false;
  }
  werte_aus_kopf(h);
  if (ist_kopf(nummer, "DK")) {
    fehler(m, "Die Nummer" + zahl(nummer) + " ist bereits " + OEM("für") + " einen Dialog vergeben.");
    return false;
  }
  std::string rb;
  zdesc::prog_value(kBeschreibung, nummer, "RB", &rb);
  zshell::fest_setzen(v.beschreibung, rb);
  __hanzg(1);
  return true;
}

void m6_vor_nummer(Modul& m) {
  bericht_entsperren();
  m41_tasten(m);
  m46_tasten(m);
  onfu(m, 2, 52, "@g_auswre.ico,Auswahl Reports");
  onfu(m, 3, 53, OEM("@f3.ico,Blättern vorwärts"));
  onfu(m, 4, 54, OEM("@f4.ico,Blättern rückwärts"));
  __anzeig_icons(0);
  if (ganz(v.nummer) == 0) {
    v.nummer = nachbar_report(0, true);
    __hanzg(1);
  }
}

void m7_nach_nummer(Modul& m) {
  const int nummer = ganz(v.nummer);
  if (nummer <= 0 || nummer > 999) {
    __bell();
    bleiben(m);
    return;
  }
  bericht_laden(m, nummer);
}

/* ------------------------------------------------------------ description, file, key, variable */

void m8_vor_feld(Modul& m) {
  m41_tasten(m);
  m46_tasten(m);
}

void m9_nach_beschreibung(Modul&) {
  const int nummer = ganz(v.nummer);
  const std::string b = t(v.beschreibung);
  std::string alt;
  bool da = false;
  zdesc::prog_read(kBeschreibung, nummer, "RB", 0, 0, &alt, &da);
  if (!b.empty()) {
    const zdesc::Status st = zdesc::prog_write(kBeschreibung, zdesc::rb_record(nummer, b));
    if (!st.ok()) zshell::dateifehler("WRITE Programmbeschreibung", st.a, st.b);
  } else if (da) {
    const zdesc::Status st = zdesc::lib_delete(kBeschreibung, zdesc::prog_key(nummer, "RB"));
    if (!st.ok()) zshell::dateifehler("DELETE Programmbeschreibung", st.a, st.b);
  }
}

void m58_dateiauswahl(Modul&) {
  if (zshell::dateien_auswahl(1, 4, 8, t(v.datei)) != 1) return;
  zshell::fest_setzen(v.datei, zshell::text(zshell::feldvariablen(1)[1]));
  __hanzg(1);
  __puff3(0, e_curu->p);
}

void m10_vor_datei(Modul& m) {
  m8_vor_feld(m);
  onfu(m, 2, 58, "@g_auswd.ico,Auswahl Dateien");
  onfu(m, 7, 59, "@g_histd.ico,Auswahl Dateien (Historie)");
  __anzeig_icons(0);
}

void m11_nach_datei(Modul& m) {
  const std::string d = t(v.datei);
  if (d.empty()) return;
  std::string satz;
  const std::string breit = (d + std::string(8, ' ')).substr(0, 8);
  const zdesc::Status st = zdesc::lib_start(zdesc::kZOLMDLIB, 1, breit + std::string(20, ' '), &satz);
  if (!st.ok() || satz.compare(0, 8, breit) != 0) fehler(m, "Dateibeschreibung nicht vorhanden");
}

void m12_vor_schluessel(Modul& m) {
  m8_vor_feld(m);
  if (t(v.datei).empty()) {
    v.schluessel = 0;
    __hanzg(1);
    __puff3(0, e_curu->p);
    return;
  }
  onfu(m, 2, 60, OEM("@g_auswky.ico,Auswahl Schlüssel"));
  __anzeig_icons(0);
}

/* F2 in the key field: the keys of the file. */
void m60_schluesselauswahl(Modul& m) {
  const int k = zshell::schluessel_auswahl(3, 4, t(v.datei));
  if (k > 0) {
    v.schluessel = k;
    __hanzg(1);
    __puff3(0, e_curu->p);
  }
  bleiben(m);
}

void m13_nach_schluessel(Modul& m) {
  const std::string d = t(v.datei);
  if (d.empty()) return;
  const int k = ganz(v.schluessel);
  const std::string item = k < 10 ? "#K0" + std::to_string(k) : "#K" + std::to_string(k);
  const std::string schluessel = (d + std::string(8, ' ')).substr(0, 8) + (item + std::string(20, ' ')).substr(0, 20);
  std::string satz;
  if (!zdesc::lib_read(zdesc::kZOLMDLIB, 1, schluessel, &satz).ok()) fehler(m, OEM("Schlüssel nicht vorhanden"));
}

void m15_nach_variable(Modul& m) {
  std::string meldung;
  if (druckvariable_pruefen(t(v.druckvar), &meldung) != 0) fehler(m, meldung);
}

/* ------------------------------------------------------------ the counts */

/* Macros 16 to 22: the check of count field n (1 length .. 7 end). */
bool zaehler_pruefen(Modul& m, int n) {
  std::string meldung;
  if (kopf_pruefen(n, ganz(v.laenge), ganz(v.breite), ganz(v.kopf), ganz(v.fuss), ganz(v.daten), ganz(v.gruppe),
                   ganz(v.ende), &meldung)) {
    return true;
  }
  if (meldung.empty()) {
    __bell();
    bleiben(m);
  } else {
    fehler(m, meldung);
  }
  return false;
}
void m16(Modul& m) { zaehler_pruefen(m, 1); }
void m17(Modul& m) { zaehler_pruefen(m, 2); }
void m18(Modul& m) { zaehler_pruefen(m, 3); }
void m19(Modul& m) { zaehler_pruefen(m, 4); }
void m20(Modul& m) { zaehler_pruefen(m, 5); }
void m21(Modul& m) { zaehler_pruefen(m, 6); }

/* Macro 22: the last check, then the head saved and the editor opened. */
void m22_speichern_editieren(Modul& m) {
  if (!zaehler_pruefen(m, 7)) return;
  /* a new report's head is locked once it is written */
  if (!bericht_sperren(m, ganz(v.nummer))) return;
  if (!kopf_speichern()) return bleiben(m);
  if (!bericht_sperren(m, ganz(v.nummer))) return;
  Reportzustand& z = report_zustand();
  const bool pruefung = zshell::werkbank().menuewahl == 5;
  z.aufrufcode = pruefung ? 5 : 0;
  z.nummer = ganz(v.nummer);
  z.kopf = kopf_aus_werten();
  z.beschreibung = t(v.beschreibung);
  if (pruefung) __puff3(0, e_f[12]->p);
  const std::string fest = zshell::werkbank().festfont.empty() ? "Courier New" : zshell::werkbank().festfont;
  __font(1, const_cast<char*>(fest.c_str()));
  if (zshell::programm_rufen(m, "progrep2")) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  zshell::farben_zurueck();
  __font(1, const_cast<char*>(fest.c_str()));
  if (pruefung) {
    g_hilfeseite = "KAP_2B\\015_Programm___berpr_fung.html";
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  g_hilfeseite = "KAP_2B\\017_Report___Verwaltung.html";
  zshell::dform(m);
  zu_feld(m, 2);
}

/* ------------------------------------------------------------ list, paging, delete */

/* The records of report nummer in library n, in key order. */
std::vector<std::string> report_saetze(int n, int nummer, zdesc::Status* st) {
  std::vector<std::string> v;
  const std::string anfang = zdesc::prog_key(nummer, "  ").substr(0, 3);
  std::string r;
  for (*st = zdesc::lib_start(n, 1, zdesc::prog_key(nummer, "  "), &r); st->ok() && r.compare(0, 3, anfang) == 0;
       *st = zdesc::lib_next(n, 1, &r)) {
    v.push_back(r);
  }
  if (st->missing()) *st = {};
  return v;
}

/* Every record of report nummer in library n deleted, all of them or none
** (one save through the save log). */
zdesc::Status report_leeren(int n, int nummer) {
  zdesc::Status st;
  std::vector<std::string> keys;
  for (const std::string& r : report_saetze(n, nummer, &st)) keys.push_back(zdesc::key_of(*zdesc::lib_def(n), r, 1));
  if (!st.ok()) return st;
  zdesc::Journal j;
  j.n = n;
  return zdesc::save_whole(j, {}, keys);
}


/* The report list once; true when it is to open again (a report was
** deleted in it). */
bool liste_einmal(Modul& m) {
  std::vector<std::string> zeilen;
  std::vector<int>& nummern = g_liste_nummern;
  nummern.clear();
  for (int n = 0;;) {
    const int naechste = nachbar_report(n, true);
    if (naechste == 0) break;
    n = naechste;
    /* a report that another workbench changes is listed without its
    ** head's values: its lock is not waited for */
    zdesc::ReportHead h;
    std::string r, rb;
    bool da = false;
    const zdesc::NoLockWait sofort;
    if (zdesc::prog_read(kBeschreibung, n, "RR", 0, 0, &r, &da).ok() && da) h = zdesc::rr_parse(zdesc::prog_data(r));
    zdesc::prog_value(kBeschreibung, n, "RB", &rb);
    zeilen.push_back(std::to_string(n) + "\x01" + h.file + "\x01" + std::to_string(h.key) + "\x01" +
                     zshell::ohne_blanks_hinten(rb));
    nummern.push_back(n);
  }
  if (zeilen.empty()) {
    zshell::meldung(1, "Das Programm " + t(v.programm) + OEM(" enthält keine Reports."));
    return false;
  }
  wy = 9;
  wx = 0;
  g_liste_neu = false;
  zshell::ereignis_binden(m, 105, 86);
  zshell::ereignis_binden(m, 134, 86);
  __onselfu(5, const_cast<char*>(OEM("@g_loere.ico,Löschen Report")));
  const int r = zshell::zeilen_waehlen(m, zeilen,
                                       {.titel = "Reports",
                                        .kopf = "\x02Nr.\x01" "Datei\x01Key\x01" "Beschreibung",
                                        .spalten = "\x01",
                                        .standardfarben = true});
  zshell::ereignis_loesen(105);
  zshell::ereignis_loesen(134);
  __onselfu(5, const_cast<char*>(""));
  m.sprung = 0;
  if (g_liste_neu) return true;
  if (r == 0) return false;
  v.nummer = nummern[static_cast<size_t>(r - 1)];
  __hanzg(1);
  __puff3(0, e_curu->p);
  return false;
}

/* Macro 52: F2 in the report number. */
void m52_liste(Modul& m) {
  while (liste_einmal(m)) {
  }
}

void blaettern(Modul& m, bool vor) {
  const int n = nachbar_report(ganz(v.nummer), vor);
  if (n == 0) {
    __bell();
    return;
  }
  v.nummer = n;
  if (m.akt_mnr == 1) bericht_laden(m, n);
  __hanzg(1);
}
void m53_vor(Modul& m) { blaettern(m, true); }
void m54_zurueck(Modul& m) { blaettern(m, false); }

/* The report deleted after two questions: true when it was. A number that
** holds no report, or that a mask or a dialog holds, is refused before
** asking: deleting every record of the number would destroy them. */
bool bericht_loeschen(int nummer) {
  const std::string nr = zahl(nummer);
  const char* besitzer = ist_kopf(nummer, "UE") ? "eine Maske" : ist_kopf(nummer, "DK") ? "einen Dialog" : nullptr;
  if (besitzer) {
    zshell::fehlermeldung(OEM("Löschen nicht möglich. Die Nummer") + nr + OEM(" ist für ") + besitzer + " vergeben.");
    return false;
  }
  /* a report that another workbench changes is said so at once: its
  ** head is not waited for */
  std::string kopf;
  bool da = false;
  zdesc::Status gelesen;
  {
    const zdesc::NoLockWait sofort;
    gelesen = zdesc::prog_read(kBeschreibung, nummer, "RR", 0, 0, &kopf, &da);
  }
  if (gelesen.locked()) {
    zshell::fehlermeldung("Report ist gesperrt");
    return false;
  }
  if (!da) {
    zshell::fehlermeldung(OEM("Löschen nicht möglich. Report Nr.") + nr + " existiert nicht.");
    return false;
  }
  if (zshell::meldung(2, "Soll der Report Nr." + nr + OEM(" gelöscht werden ? ")) != "J" ||
      zshell::meldung(2, "Soll der Report Nr." + nr + OEM(" wirklich gelöscht werden ? ")) != "J") {
    return false;
  }
  /* one that another workbench changes stays; the delete ends the lock */
  if (zdesc::lib_hold(kBeschreibung, zdesc::prog_key(nummer, "RR"), nullptr).locked()) {
    zshell::fehlermeldung("Report ist gesperrt");
    return false;
  }
  zshell::hinweis("Report" + nr + OEM(" wird gelöscht"));
  const zdesc::Status st = report_leeren(kBeschreibung, nummer);
  __wclose(1);
  if (!st.ok()) {
    zshell::fehlermeldung("Fehler" + zahl(st.a) + zahl(st.b) + " beim " + OEM("Löschen") + " von Report Nr." + nr);
  }
  return true;
}

/* Macro 80: F5. */
void m80_loeschen(Modul& m) {
  const int nummer = ganz(v.nummer);
  if (nummer == 0) return;
  /* in the program field its check opens the description first */
  if (m.fenr == 1) {
    m5_nach_programm(m);
    if (m.sprung != 0) return;
  }
  if (bericht_loeschen(nummer)) zu_feld(m, 2);
  else bleiben(m);
}

/* Macro 86: F5 or DEL in the report list: the report under the cursor;
** the list opens again without it. */
void m86_liste_loeschen(Modul&) {
  const int k = zo_sela;
  if (k < 1 || k > static_cast<int>(g_liste_nummern.size())) return;
  if (!bericht_loeschen(g_liste_nummern[static_cast<size_t>(k - 1)])) return;
  g_liste_neu = true;
  endselect = 1;
}

void m81_f12(Modul&) { __puff3(0, "\x05"); }
void m23_knopf(Modul&) { __puff3(0, e_f[5]->p); }

/* ------------------------------------------------------------ mask 2 */

void m25_nummer_drucken(Modul& m) {
  const int nummer = ganz(v.nummer);
  if (nummer == 0) {
    __bell();
    return bleiben(m);
  }
  zdesc::ReportHead h;
  bool da = false;
  if (!kopf_lesen(nummer, &h, &da) || !da) {
    zshell::meldung(1, "Report Nr." + zahl(nummer) + " nicht vorhanden");
    return bleiben(m);
  }
  werte_aus_kopf(h);
  __hanzg(1);
}

/* "Dr&ucken": the listing of the report through progdruk, which starts at
** the number in the record variables of file 3 and stops at the first
** record of another number. */
void m26_drucken(Modul& m) {
  Druckausgabe d;
  if (!druck_oeffnen(t(v.geraet), &d)) return;
  const int nummer = ganz(v.nummer);
  zshell::gdinit(zdesc::kZOLMPRGM);
  zshell::fest_setzen(zshell::feldvariablen(zdesc::kZOLMPRGM)[1], zshell::zahl_nullen(nummer, 3));
  zshell::Werkbank& b = zshell::werkbank();
  const int vorher = b.druck_nummer;
  b.druck_nummer = nummer;
  const bool ende = zshell::programm_rufen(m, "progdruk");
  b.druck_nummer = vorher;
  druck_schliessen(d);
  if (ende) {
    m.sprung = 1;
    m.mnr = 0;
  } else if (m.sprung == -1) {
    bleiben(m);
  }
}

/* ------------------------------------------------------------ start, Esc, help */

void m1_vorgaben(Modul&) { zshell::gemeinsame_vorgaben(); }

void m2_start(Modul& m) {
  onfu(m, 23, 42, OEM("Rücksprung"));
  zshell::ereignis_binden(m, 139, 40);
  switch (zshell::werkbank().menuewahl) {
    case 71:
    case 5:
      m.mnr = g_maske = 1;
      g_hilfeseite = "KAP_2B\\017_Report___Verwaltung.html";
      break;
    case 72:
      m.mnr = g_maske = 2;
      g_hilfeseite = "KAP_2B\\019_Drucken_Report_Beschreibung.html";
      break;
    case 73:
      m.mnr = g_maske = 3;
      g_hilfeseite = "KAP_2B\\020_Kopieren_Report_Beschreibung.html";
      zshell::fest_setzen(v.quelle, report_zustand().kopier_quelle);
      zshell::fest_setzen(v.ziel, report_zustand().kopier_ziel);
      zshell::fest_setzen(v.ziel_programm, report_zustand().ziel_programm);
      v.ziel_nummer = report_zustand().ziel_nummer;
      ordner_vorgeben();
      break;
    default: {
      const std::string t = "Nicht implementiert" + zahl(zshell::werkbank().menuewahl);
      __mess(t.c_str());
      m.sprung = 1;
      m.mnr = 0;
      return;
    }
  }
  zshell::fest_setzen(v.programm, report_zustand().programm);
  v.nummer = report_zustand().nummer;
  m.fenr = 1;
}

void m42_esc(Modul& m) {
  if (m.fenr <= 1) {
    m.sprung = 1;
    m.mnr = 0;
    return;
  }
  zu_feld(m, 1);
}

void m40_nichts(Modul&) {}
void m78_hilfe(Modul&) { zshell::hilfeseite_oeffnen(g_hilfeseite); }
void m79_neu(Modul& m) { zshell::dform(m); }

/* ------------------------------------------------------------ the masks */

std::string fd(int zeile, int spalte, int laenge, char fall, int vor, int nach, const std::string& bild, char typ = 'A',
               bool aenderbar = true) {
  std::string d = feld_deskriptor(zeile, spalte, laenge, 'H', 'D', fall, 'N', vor, nach, typ, bild, typ == 'N' ? 'N' : ' ');
  if (!aenderbar) d[13] = 'N';
  return d;
}

const std::vector<std::string>& deskriptoren() {
  static const std::vector<std::string> d = {
      /* mask 1 */
      fd(3, 40, 8, 'G', 4, 5, std::string(8, '&')), fd(5, 40, 3, 'A', 6, 7, "$$$", 'N'),
      fd(6, 40, 40, 'A', 8, 9, std::string(40, '&')), fd(8, 40, 8, 'G', 10, 11, std::string(8, '&')),
      fd(9, 40, 2, 'A', 12, 13, "$#", 'N'), fd(10, 40, 20, 'G', 14, 15, std::string(20, '&')),
      fd(12, 40, 2, 'A', 8, 16, "$#", 'N'), fd(13, 40, 3, 'A', 8, 17, "$$#", 'N'), fd(14, 40, 2, 'A', 8, 18, "$#", 'N'),
      fd(15, 40, 2, 'A', 8, 19, "$#", 'N'), fd(16, 40, 2, 'A', 8, 20, "$#", 'N'), fd(17, 40, 2, 'A', 8, 21, "$#", 'N'),
      fd(18, 40, 2, 'A', 8, 22, "$#", 'N'),
      feld_deskriptor(20, 3, 23, 'B', 'M', 'A', 'N', 0, 23, 'A', std::string(23, '&')),
      /* mask 2 */
      fd(3, 40, 8, 'G', 4, 5, std::string(8, '&')), fd(5, 40, 3, 'A', 6, 25, "$$$", 'N'),
      fd(7, 40, 8, 'G', 0, 0, std::string(8, '&'), 'A', false), fd(8, 40, 2, 'A', 0, 0, "$#", 'N', false),
      fd(9, 40, 20, 'G', 0, 0, std::string(20, '&'), 'A', false), fd(10, 40, 2, 'A', 0, 0, "$#", 'N', false),
      fd(11, 40, 3, 'A', 0, 0, "$$#", 'N', false), fd(12, 40, 2, 'A', 0, 0, "$#", 'N', false),
      fd(13, 40, 2, 'A', 0, 0, "$#", 'N', false), fd(14, 40, 2, 'A', 0, 0, "$#", 'N', false),
      fd(15, 40, 2, 'A', 0, 0, "$#", 'N', false), fd(16, 40, 2, 'A', 0, 0, "$#", 'N', false),
      fd(18, 20, 40, 'A', 0, 0, std::string(40, '&')),
      feld_deskriptor(20, 30, 20, 'B', 'D', 'A', 'N', 0, 26, 'A', std::string(20, '&')),
      /* mask 3 */
      fd(3, 20, 60, 'A', 27, 28, std::string(60, '&')), fd(5, 20, 8, 'G', 29, 30, std::string(8, '&')),
      fd(7, 20, 3, 'A', 31, 32, "$$#", 'N'), fd(12, 20, 60, 'A', 33, 34, std::string(60, '&')),
      fd(14, 20, 8, 'G', 35, 36, std::string(8, '&')), fd(16, 20, 3, 'A', 37, 38, "$$#", 'N'),
      feld_deskriptor(19, 30, 20, 'B', 'D', 'A', 'N', 0, 39, 'A', std::string(20, '&')),
  };
  return d;
}

const zshell::MaskenText kTexte1[] = {
    {3, 3, "Programm-Name"}, {5, 3, "Report-Nummer"}, {6, 3, "Beschreibung"},
    {8, 3, "Datei-Name"}, {9, 3, OEM("Schlüssel-Nummer")}, {10, 3, "Variable mit Druckdatei"},
    {12, 3, OEM("Report-Länge")}, {13, 3, "Report-Breite"}, {14, 3, "Anzahl Kopfzeilen"},
    {15, 3, OEM("Anzahl Fußzeilen")}, {16, 3, OEM("Anzahl Zeilen für 1 Datenblock")},
    {17, 3, OEM("Anzahl Zeilen für Gruppenwechsel")}, {18, 3, OEM("Anzahl Zeilen für Report-Ende")},
};
const zshell::MaskenText kTexte2[] = {
    {3, 3, "Programm-Name"}, {5, 3, "Report-Nummer"}, {7, 3, "Datei-Name"},
    {8, 3, OEM("Schlüssel-Nummer")}, {9, 3, "Variable mit Druckdatei"}, {10, 3, OEM("Formular-Länge")},
    {11, 3, "Formular-Breite"}, {12, 3, "Anzahl Kopfzeilen"}, {13, 3, OEM("Anzahl Fußzeilen")},
    {14, 3, OEM("Anzahl Zeilen für 1 Datenblock")}, {15, 3, OEM("Anzahl Zeilen für Gruppenwechsel")},
    {16, 3, OEM("Anzahl Zeilen für Report-Ende")}, {18, 3, OEM("Ausgabegerät")}, {18, 62, "(Leer = Drucker)"},
};

const zshell::MaskenText kTexte3[] = {
    {3, 3, "Laufwerk/Pfad"}, {5, 3, "Programm-Name"}, {7, 3, "Report-Nummer"}, {10, 20, "kopieren nach"},
    {12, 3, "Laufwerk/Pfad"}, {14, 3, "Programm-Name"}, {16, 3, "Report-Nummer"},
};

const zshell::MaskenFeld* felder() {
  static zshell::MaskenFeld f[35];
  static bool fertig = false;
  if (fertig) return f;
  fertig = true;
  const std::vector<std::string>& d = deskriptoren();
  for (size_t i = 0; i < d.size(); ++i) f[i].beschreibung = d[i].c_str();
  STRING* texte1[] = {&v.programm, nullptr, &v.beschreibung, &v.datei, nullptr, &v.druckvar};
  double* zahlen1[] = {nullptr, &v.nummer, nullptr, nullptr, &v.schluessel, nullptr, &v.laenge, &v.breite,
                       &v.kopf, &v.fuss, &v.daten, &v.gruppe, &v.ende};
  for (int i = 0; i < 13; ++i) {
    if (i < 6) f[i].text = texte1[i];
    f[i].zahl = zahlen1[i];
  }
  f[13].steuerung = "ZOLM_TYPE_02;;;;J;;L;A;";
  f[13].beschriftung = OEM("F5=Löschen Report");
  STRING* texte2[] = {&v.programm, nullptr, &v.datei, nullptr, &v.druckvar};
  double* zahlen2[] = {nullptr, &v.nummer, nullptr, &v.schluessel, nullptr, &v.laenge, &v.breite,
                       &v.kopf, &v.fuss, &v.daten, &v.gruppe, &v.ende};
  for (int i = 0; i < 12; ++i) {
    if (i < 5) f[14 + i].text = texte2[i];
    f[14 + i].zahl = zahlen2[i];
  }
  f[26].text = &v.geraet;
  f[27].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
  f[27].beschriftung = "Dr&ucken";
  f[28].text = &v.quelle;
  f[29].text = &v.programm;
  f[30].zahl = &v.nummer;
  f[31].text = &v.ziel;
  f[32].text = &v.ziel_programm;
  f[33].zahl = &v.ziel_nummer;
  f[34].steuerung = "ZOLM_TYPE_01;;;;J;;L;A;";
  f[34].beschriftung = "&Kopieren";
  return f;
}

const zshell::MaskenDef* masken() {
  static zshell::MaskenDef m[3] = {
      {0, 80, 0, 0, "Verwalten Report-Beschreibungen", 0, 0, 0, 0, 3, 0, kTexte1,
       static_cast<int>(std::size(kTexte1)), felder(), 14},
      {0, 80, 0, 0, "Drucken Report-Beschreibung", 0, 0, 0, 0, 3, 0, kTexte2, static_cast<int>(std::size(kTexte2)),
       felder() + 14, 14},
      {0, 80, 0, 0, "Kopieren Report-Beschreibung", 0, 0, 0, 0, 3, 0, kTexte3, static_cast<int>(std::size(kTexte3)),
       felder() + 28, 7},
  };
  return m;
}

const zshell::MacroEintrag kMacros[] = {
    {1, m1_vorgaben}, {2, m2_start},         {3, m3_verzeichnis},  {4, m4_vor_programm}, {5, m5_nach_programm},
    {6, m6_vor_nummer}, {7, m7_nach_nummer}, {8, m8_vor_feld},     {9, m9_nach_beschreibung}, {10, m10_vor_datei},
    {11, m11_nach_datei}, {12, m12_vor_schluessel}, {13, m13_nach_schluessel}, {14, m8_vor_feld},
    {15, m15_nach_variable}, {16, m16}, {17, m17}, {18, m18}, {19, m19}, {20, m20}, {21, m21},
    {22, m22_speichern_editieren}, {23, m23_knopf}, {25, m25_nummer_drucken}, {26, m26_drucken},
    {40, m40_nichts}, {43, m43_f11}, {44, m44_verzeichnis_aendern}, {41, m41_tasten}, {42, m42_esc}, {45, m45_titel}, {46, m46_tasten}, {52, m52_liste},
    {53, m53_vor}, {54, m54_zurueck}, {58, m58_dateiauswahl}, {60, m60_schluesselauswahl}, {78, m78_hilfe}, {79, m79_neu}, {80, m80_loeschen}, {86, m86_liste_loeschen},
    {81, m81_f12}, {27, m27_vor_quelle}, {28, m28_nach_quelle}, {29, m29_vor_quellprogramm},
    {30, m30_nach_quellprogramm}, {31, m31_vor_quellreport}, {32, m32_nach_quellreport}, {33, m33_vor_ziel},
    {34, m34_nach_ziel}, {35, m35_vor_zielprogramm}, {36, m36_nach_zielprogramm}, {37, m37_vor_zielreport},
    {38, m38_nach_zielreport}, {39, m39_kopieren}, {47, m47_programmliste}, {48, m48_programmhistorie},
    {59, m59_dateihistorie}, {67, m67_quelle_waehlen}, {68, m68_quelle_historie}, {71, m71_quellprogramme},
    {73, m73_ziel_waehlen}, {74, m74_ziel_historie}, {75, m75_zielreports}, {82, m82_programm_loeschen},
    {84, m84_programm_entfernen}, {98, m98_datei_entfernen}, {100, m100_verzeichnis_entfernen},
    {102, m102_zeilen}, {103, m103_tippen},
};

void variablen(Modul&) {
  v.programm = __minit(8, 1);
  v.beschreibung = __minit(40, 1);
  v.datei = __minit(8, 1);
  v.druckvar = __minit(20, 1);
  v.geraet = __minit(40, 1);
  v.quelle = __minit(60, 1);
  v.ziel = __minit(60, 1);
  v.ziel_programm = __minit(8, 1);
}

}  // namespace verwaltung

namespace {

using namespace verwaltung;

const zshell::ModulDef& moduldef() {
  static const zshell::ModulDef d = {"progrep", false, masken(), 3, kMacros, static_cast<int>(std::size(kMacros)),
                                     variablen, 0};
  return d;
}

}  // namespace

int progrep() {
  static Modul& m = *new Modul{moduldef()};
  const int r = zshell::modul_starten(m);
  bericht_entsperren();
  zshell::ereignis_loesen(132);
  zshell::ereignis_loesen(139);
  zshell::ereignis_loesen(188);
  return r;
}

int druckvariable_pruefen(const std::string& name, std::string* meldung) {
  if (name.empty()) return 0;
  if (name.back() != '$') {
    *meldung = OEM("Der Variablen-Name muß mit $ enden");
    return static_cast<int>(name.size());
  }
  const size_t dollar = name.find('$');
  if (dollar + 1 != name.size()) {
    *meldung = OEM("$ nur am Ende des Variablen-Namens zulässig");
    return static_cast<int>(dollar) + 1;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z') || c == '_' || c == '$') continue;
    *meldung = OEM("Unzulässiges Zeichen in Variablen-Name");
    return static_cast<int>(i) + 1;
  }
  return 0;
}

bool kopf_pruefen(int feld, int laenge, int breite, int kopf, int fuss, int daten, int gruppe, int ende,
                  std::string* meldung) {
  const std::string gross = OEM("Zahl zu groß");
  meldung->clear();
  switch (feld) {
    case 1: return laenge >= 1;
    case 2:
      if (breite >= 1 && breite <= zdesc::kReportWidthMax) return true;
      *meldung = OEM("Zulässige Werte: 1 ... 255");
      return false;
    case 3: if (kopf <= laenge) return true; break;
    case 4: if (kopf + fuss <= laenge) return true; break;
    case 5:
      if (daten < 1) return false;
      if (kopf + fuss + daten <= laenge) return true;
      break;
    case 6: if (kopf + fuss + gruppe <= laenge && kopf + fuss + gruppe + daten <= 99) return true; break;
    case 7: if (kopf + fuss + ende <= laenge && kopf + fuss + gruppe + daten + ende <= 99) return true; break;
    default: return true;
  }
  *meldung = gross;
  return false;
}

}  // namespace zrep
