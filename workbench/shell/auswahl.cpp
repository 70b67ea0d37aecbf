/*
** The selection lists of files, fields, keys and macros, and the main
** program's macros bound to their events.
**
** Events of the browse table used here: 93 each record read for a line
** (the macro may hide it with sel_antwort 0 or fill the computed columns),
** 105 F5, 125 to 128 the cursor keys, 130 PgUp, 131 PgDn, 134 DEL, 136 any
** other key (its code in e_sel_key), 137 RETURN. A macro asks the table for
** more through endselect: 2 take the cursor line, 3 start again at the key
** the field variables make (STARTSELECT).
**
** The per-line macros of the file and key lists read further records of
** ZOLMDLIB ("#LEN", "#SEK", the key's fields): they keep the record of the
** line, and read it again by the list's key afterwards, so the table goes
** on reading from where it stood.
**
** A library refused as damaged (zdesc::lib_damage) shows no list, neither
** an empty one nor the "none there" message: its box names it and its
** repair, and the list answers -1 (nothing chosen). A list that meets a
** damaged record on its way (the reads of the file table judge every
** record, zdesc::lib_engine) shows that box where it meets it; the lines
** before it stay until the list is left, and nothing is taken from it.
*/
#include "workbench/shell/auswahl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "values/zstring.h"
#include "workbench/descriptions/filedesc.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/savelog.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

/* ZOLMDLIB's field variables: 1 file, 2 item, 3 sequence, 4 sub-number, 5
** type, 6 length, 7 decimals, 8 spare, 9 text; ZOLMMLIB's: 1 name. */
constexpr int kDlib = 1, kMlib = 2;
enum { kDatei = 1, kPosten, kFolge, kUnter, kTyp, kLaenge, kDezimal, kFrei, kText };

STRING* dlib() { return feldvariablen(kDlib); }
std::string feld(int n) { return text(dlib()[n]); }

/* The events of the lists. */
constexpr int kZeile = 93, kF5 = 105, kDel = 134, kTaste = 136, kReturn = 137;
constexpr int kBewegungen[] = {125, 126, 127, 128, 130, 131};

void binden(int ereignis, int macro) { ereignis_binden(haupt(), ereignis, macro); }

void bewegungen_binden(int macro) {
  for (int e : kBewegungen) binden(e, macro);
}

/* The record of a library as its field variables hold it. */
struct Satz {
  std::vector<std::string> felder;
};

Satz sichern(int datei) {
  Satz s;
  STRING* v = feldvariablen(datei);
  const int n = zdesc::library_def(datei)->nfields;
  for (int i = 1; i <= n; ++i) s.felder.push_back(text(v[i]));
  return s;
}

void zurueck(int datei, const Satz& s) {
  STRING* v = feldvariablen(datei);
  for (size_t i = 0; i < s.felder.size(); ++i) setzen(v[i + 1], s.felder[i]);
}

/* A number into a numeric field variable (leading zeros). */
void zahl_setzen(STRING v, long n) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*ld", v->len > 0 ? v->len : 1, n);
  fest_setzen(v, t);
}

std::string rechtsbuendig(const std::string& t, size_t n) {
  return t.size() >= n ? t : std::string(n - t.size(), ' ') + t;
}

long wert(const std::string& t) { return std::strtol(t.c_str(), nullptr, 10); }

/* The field list's order: "2" alphabetical (the default), "1" the order
** of the description (parameter line 180). */
bool alphabetisch() {
  const std::string& p = w().parameter[180];
  return p.empty() || p[0] != '1';
}

/* Asks the open list to start again at the field variables' key. */
void neu_aufsetzen(Modul& m) {
  if (sel_aktiv == 0) return;
  m.sprung = 1;
  endselect = 3;
}

/* The browse table's drawing option of the workbench's lists. */
void zeichenmodus(int n) { zo_sel_transparentmode = n; }

/* The browse tables, with the arguments every list passes. */
int liste_dateien(int modus) {
  Modul& m = haupt();
  Werkbank& b = w();
  Zwischenwerte z;
  if (modus == 1) {
    return __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDlib, dlib(), 2, 4, __konst("Dateien"),
                 __konst(OEM(";Dateiname;Typ;Länge;Keys;Beschreibung")), 2, __konst(""), 4, 3,
                 const_cast<char*>(","), __konst(""), 1, 0, 0, kDatei, -1, 12, -3, b.spalte_typ, 4, -3,
                 b.spalte_text, 9, -3, b.spalte_nummer, 5, kText, -1, 0, 0);
  }
  return __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDlib, dlib(), 2, 4, __konst("Dateien"),
               __konst(OEM(";Dateiname;Typ;Länge;Keys")), 2, __konst(""), 4, 3, const_cast<char*>(","),
               __konst(""), 1, 0, 0, kDatei, -1, 13, -3, b.spalte_typ, 4, -3, b.spalte_text, 9, -3,
               b.spalte_nummer, 5, 0);
}

int liste_felder(const std::string& titel, bool alpha) {
  Modul& m = haupt();
  Zwischenwerte z;
  return __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDlib, dlib(), alpha ? 0 : 1, 8, __konst(titel.c_str()),
               __konst(OEM(";Feldname;Länge")), 2, __konst(""), 4, 3, const_cast<char*>(","), __konst(""), 1, 0,
               0, kPosten, -1, 25, kLaenge, 0, 6, 0);
}

int liste_schluessel(const std::string& titel) {
  Modul& m = haupt();
  Werkbank& b = w();
  Zwischenwerte z;
  return __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kDlib, dlib(), 0, 10, __konst(titel.c_str()),
               __konst(OEM(";Schlüssel;Felder")), 2, __konst(""), 4, 3, const_cast<char*>(","), __konst(""), 1, 0,
               0, -3, b.spalte_nummer, 12, -3, b.spalte_text, 0, 0);
}

int liste_macros() {
  Modul& m = haupt();
  Zwischenwerte z;
  return __sel(&m.sprung, m.r.macros, 1, 0, -1, 1, kMlib, feldvariablen(kMlib), 0, 0, __konst("Macros"),
               __konst(""), 0, __konst(""), 4, 3, const_cast<char*>(","), __konst(""), 1, 0, 0, -2, " ", 0, 1, -1,
               42, 0);
}

/* The record under the cursor line; false (after the error box) when it
** cannot be read. */
bool zeile_lesen(Modul& m) {
  __rdsel(&m.sprung);
  if (ok1 == 0) return true;
  dateifehler("READ zolmdlib");
  return false;
}

/* Whether a list of library datei met a record of it that refused the
** library as damaged (its box said so): nothing is taken from the list,
** and the library is no empty one. */
bool beschaedigt(int datei) { return !zdesc::lib_damage(datei).ok(); }

/* The two questions before a delete: true when both were answered "J". */
bool wirklich_loeschen(const std::string& was, const std::string& name) {
  if (meldung(2, "Soll " + was + " " + name + OEM(" gelöscht werden ? ")) != "J") return false;
  return meldung(2, "Soll " + was + " " + name + OEM(" wirklich gelöscht werden ? ")) == "J";
}

}  // namespace

/* ------------------------------------------------------------ the lists */

int dateiliste_tasten_an() {
  binden(kZeile, 39);
  bewegungen_binden(35);
  binden(kTaste, 40);
  if (w().dialog_status > 0) {
    binden(kReturn, 38);
  } else {
    binden(kDel, 41);
    binden(kF5, 41);
    __onselfu(5, const_cast<char*>(OEM("@g_loed.ico,Löschen Dateibeschreibung")));
  }
  w().suchtext_liste.clear();
  return 1;
}

int listen_tasten_aus() {
  for (int e : {kZeile, kF5, kDel, kTaste, kReturn}) ereignis_loesen(e);
  for (int e : kBewegungen) ereignis_loesen(e);
  __onselfu(5, nullptr);
  return 1;
}

int dateien_auswahl(int modus, int zeile, int spalte, const std::string& name) {
  Werkbank& b = w();
  /* a damaged library is no empty one: its box names it and its repair */
  if (!zdesc::lib_damage(kDlib, true).ok()) return -1;
  std::string start = name;
  for (;;) {
    wy = zeile;
    wx = spalte;
    gdinit(kDlib);
    fest_setzen(dlib()[kPosten], "#TYP");
    fest_setzen(dlib()[kDatei], start);
    dateiliste_tasten_an();
    setzen(b.spalte_typ, "  ");
    setzen(b.spalte_text, "     ");
    setzen(b.spalte_nummer, "     ");
    zeichenmodus(1);
    const int r = liste_dateien(modus);
    zeichenmodus(0);
    listen_tasten_aus();
    if (beschaedigt(kDlib)) return -1;
    if (r != -1) return r;
    if (!ohne_blanks(start).empty()) {
      start.clear();
      continue;
    }
    meldung(1, "Keine Datei-Beschreibungen vorhanden");
    return -1;
  }
}

int dateien_auswahl_modus(int modus, const std::string& name) {
  w().dialog_status = modus == 1 ? 1 : 2;
  const int r = dateien_auswahl(0, 3, 4, name);
  w().dialog_status = 0;
  return r;
}

int felder_auswahl(int modus, int zeile, int spalte, const std::string& datei, const std::string& start_feld) {
  if (!zdesc::lib_damage(kDlib, true).ok()) return -1;
  if (spalte == 49) spalte = 41;
  wy = zeile;
  wx = spalte;
  STRING* d = dlib();
  fest_setzen(d[kDatei], datei);
  fest_setzen(d[kPosten], start_feld);
  const bool alpha = alphabetisch();
  ereignis_loesen(kReturn);
  binden(kZeile, modus == 1 ? 33 : 34);
  bewegungen_binden(35);
  binden(kTaste, alpha ? 36 : 37);
  if (!alpha) {
    __drd(1, kDlib, 0);
    if (ok1 != 0) {
      fest_setzen(d[kDatei], datei);
      zahl_setzen(d[kFolge], 0);
      zahl_setzen(d[kUnter], 0);
    }
  }
  const std::string titel = "Felder von " + ohne_blanks_hinten(datei);
  int r = 0;
  for (;;) {
    zeichenmodus(1);
    w().suchtext_liste.clear();
    r = liste_felder(titel, alpha);
    zeichenmodus(0);
    if (beschaedigt(kDlib)) {
      r = -1;
      break;
    }
    if (r == -1 && alpha && !ohne_blanks(feld(kPosten)).empty()) {
      fest_setzen(d[kDatei], datei);
      fest_setzen(d[kPosten], "");
      continue;
    }
    if (r == -1 && !alpha && wert(feld(kFolge)) != 0) {
      fest_setzen(d[kDatei], datei);
      zahl_setzen(d[kFolge], 0);
      continue;
    }
    break;
  }
  ereignis_loesen(kZeile);
  for (int e : kBewegungen) ereignis_loesen(e);
  ereignis_loesen(kTaste);
  if (w().dialog_status == 1) binden(kReturn, 38);
  return r;
}

int schluessel_auswahl(int zeile, int spalte, const std::string& datei) {
  if (!zdesc::lib_damage(kDlib, true).ok()) return -1;
  Werkbank& b = w();
  std::string diese = datei;
  for (;;) {
    wy = zeile;
    wx = spalte;
    gdinit(kDlib);
    fest_setzen(dlib()[kPosten], "#K");
    fest_setzen(dlib()[kDatei], diese);
    setzen(b.spalte_nummer, "  ");
    setzen(b.spalte_text, std::string(210, ' '));
    binden(kZeile, 44);
    select_ymax = 11;
    select_xmax = 60;
    const int r = liste_schluessel(OEM("Schlüssel von Datei ") + ohne_blanks_hinten(datei));
    ereignis_loesen(kZeile);
    select_ymax = select_xmax = 0;
    if (beschaedigt(kDlib)) return -1;
    if (r == 1) return static_cast<int>(wert(feld(kPosten).substr(2, 2)));
    if (r == 0) return -1;
    if (!ohne_blanks(diese).empty()) {
      diese.clear();
      continue;
    }
    fehlermeldung("Keine Datei-Beschreibungen vorhanden");
    return -1;
  }
}

int macros_auswahl(const std::string& name) {
  if (!zdesc::lib_damage(kMlib, true).ok()) return -1;
  std::string start = name;
  for (;;) {
    wy = 2;
    wx = 0;
    gdinit(kMlib);
    fest_setzen(feldvariablen(kMlib)[1], start);
    bewegungen_binden(42);
    if (w().dialog_status == 1) {
      binden(kDel, 43);
      binden(kF5, 43);
      __onselfu(5, const_cast<char*>(OEM("@g_loem.ico,Löschen Macro")));
    }
    w().suchtext_liste.clear();
    const int r = liste_macros();
    listen_tasten_aus();
    if (beschaedigt(kMlib)) return -1;
    if (r != -1) return r;
    if (!ohne_blanks(start).empty()) {
      start.clear();
      continue;
    }
    meldung(1, "Keine Macros vorhanden");
    return -1;
  }
}

/* ------------------------------------------------------------ the macros */

void macro33_felder(Modul&) {
  if (feld(kPosten).rfind('#', 0) == 0) sel_antwort = 0;
}

void macro34_textfelder(Modul& m) {
  macro33_felder(m);
  if (feld(kPosten).find('$') == std::string::npos) sel_antwort = 0;
}

void macro35_suche_neu(Modul&) { w().suchtext_liste.clear(); }

void macro36_feldsuche(Modul& m) {
  STRING* d = dlib();
  const std::string datei = feld(kDatei);
  w().suchtext_liste += static_cast<char>(e_sel_key);
  fest_setzen(d[kPosten], gross(w().suchtext_liste));
  __dsta(1, kDlib, 0);
  if (ok1 != 0) __dpre(1, kDlib, 0);
  if (feld(kDatei) != datei) {
    fest_setzen(d[kDatei], datei);
    fest_setzen(d[kPosten], "");
  }
  neu_aufsetzen(m);
}

void macro37_nichts(Modul&) {}

void macro38_datei_feld(Modul& m) {
  Werkbank& b = w();
  __dnex(1, kDlib, 2);
  __dpre(1, kDlib, 2);
  const Satz liste = sichern(kDlib);
  if (!zeile_lesen(m)) return;
  listen_tasten_aus();
  const std::string datei = ohne_blanks_hinten(feld(kDatei));
  if (datei != b.letzte_datei) b.letztes_feld.clear();
  const int r = felder_auswahl(b.dialog_status == 1 ? 1 : 0, 3, 41, datei, b.letztes_feld);
  if (r == 1) {
    const std::string f = ohne_blanks_hinten(feld(kPosten));
    b.gewaehltes_feld = datei + "." + f;
    b.letzte_datei = datei;
    b.letztes_feld = f;
    if (sel_aktiv != 0) {
      m.sprung = 1;
      endselect = 2;
    }
    return;
  }
  dateiliste_tasten_an();
  zurueck(kDlib, liste);
  __drd(1, kDlib, 2);
}

void macro39_dateizeile(Modul&) {
  Werkbank& b = w();
  STRING* d = dlib();
  setzen(b.spalte_typ, " " + feld(kTyp));
  const Satz typ = sichern(kDlib);
  /* "#LEN": the record length in the five digits at position 36. */
  fest_setzen(d[kPosten], "#LEN");
  __drd(1, kDlib, 2);
  std::string laenge(5, ' ');
  if (ok1 == 0) {
    laenge = std::to_string(wert((feld(kLaenge) + feld(kDezimal)).substr(0, 5)));
    laenge.resize(5, ' ');
  }
  setzen(b.spalte_text, laenge);
  /* "#SEK": the number of secondary keys, tens in the spare field. */
  zurueck(kDlib, typ);
  fest_setzen(d[kPosten], "#SEK");
  __drd(1, kDlib, 2);
  long keys = 0;
  if (ok1 == 0) {
    const std::string zehner = feld(kFrei).substr(0, 1), einer = feld(kTyp).substr(0, 1);
    keys = 10 * wert(zehner) + wert(einer);
  }
  setzen(b.spalte_nummer, rechtsbuendig(std::to_string(keys), 4));
  zurueck(kDlib, typ);
  __drd(1, kDlib, 2);
}

void macro40_dateisuche(Modul& m) {
  STRING* d = dlib();
  w().suchtext_liste += static_cast<char>(e_sel_key);
  gdinit(kDlib);
  fest_setzen(d[kDatei], gross(w().suchtext_liste));
  __dsta(1, kDlib, 0);
  if (ok1 != 0) __dpre(1, kDlib, 0);
  fest_setzen(d[kPosten], "#TYP");
  neu_aufsetzen(m);
}

void macro41_datei_loeschen(Modul& m) {
  if (!zeile_lesen(m)) return;
  const std::string name = ohne_blanks_hinten(feld(kDatei));
  if (!wirklich_loeschen("die Dateibeschreibung", name)) return;
  /* the description's lock first: one another program edits stays */
  const zdesc::Status sperre = zdesc::lib_hold_also(kDlib, zdesc::description_lock_key(name), nullptr);
  if (sperre.locked()) {
    fehlermeldung("Datei-Beschreibung ist gesperrt");
    return;
  }
  hinweis(OEM("Dateibeschreibung wird gelöscht"));
  const Satz satz = sichern(kDlib);
  const bool ende = macro_rufen(m, 45);
  zdesc::lib_unlock(kDlib);
  if (ende) return;
  __wclose(1);
  zurueck(kDlib, satz);
  neu_aufsetzen(m);
}

void macro43_macro_loeschen(Modul& m) {
  if (!zeile_lesen(m)) return;
  const std::string name = ohne_blanks_hinten(text(feldvariablen(kMlib)[1]));
  if (!wirklich_loeschen("der Macro", name)) return;
  /* the macro's lock first: one another program edits stays */
  std::string key = name;
  key.resize(32, ' ');
  zdesc::Status st = zdesc::lib_hold_also(kMlib, key, nullptr);
  if (st.locked()) {
    fehlermeldung("Der Macro ist gesperrt");
    return;
  }
  hinweis(OEM("Macro wird gelöscht"));
  zdesc::Journal j;
  j.n = kMlib;
  st = zdesc::save_whole(j, {}, {key});
  zdesc::lib_unlock(kMlib);
  if (!st.ok() && !st.damaged()) dateifehler("DELETE zolmmlib", st.a, st.b);
  __wclose(1);
  neu_aufsetzen(m);
}

void macro44_schluesselzeile(Modul&) {
  Werkbank& b = w();
  STRING* d = dlib();
  setzen(b.spalte_nummer, rechtsbuendig(std::to_string(wert(feld(kPosten).substr(2, 2))), 2));
  const Satz schluessel = sichern(kDlib);
  /* The nine field numbers at record positions 35 to 61. */
  const std::string teile = feld(kTyp) + feld(kLaenge) + feld(kDezimal) + feld(kFrei);
  std::string felder;
  for (int i = 0; i < 9; ++i) {
    const long n = wert(teile.substr(static_cast<size_t>(3 * i), 3));
    if (n <= 0) continue;
    fest_setzen(d[kDatei], schluessel.felder[kDatei - 1]);
    zahl_setzen(d[kFolge], n);
    zahl_setzen(d[kUnter], 0);
    __drd(1, kDlib, 1);
    if (ok1 != 0) gdinit(kDlib);
    if (!ohne_blanks(felder).empty()) felder += ",";
    felder += ohne_blanks_hinten(feld(kPosten));
  }
  setzen(b.spalte_text, felder);
  zurueck(kDlib, schluessel);
  __drd(1, kDlib, 0);
}

/* Every record of the description in the list's line deleted, all of them
** or none (zdesc::delete_description). */
void macro45_saetze_loeschen(Modul&) {
  const zdesc::Status st = zdesc::delete_description(kDlib, ohne_blanks_hinten(feld(kDatei)));
  if (!st.ok() && !st.damaged()) dateifehler("DELETE zolmdlib", st.a, st.b);
}

int zeilen_waehlen(Modul& m, const std::vector<std::string>& zeilen, const Auswahlliste& art) {
  const int n = static_cast<int>(zeilen.size());
  std::vector<STRING> eintraege(zeilen.size() + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    const std::string& t = zeilen[static_cast<size_t>(i - 1)];
    eintraege[static_cast<size_t>(i)] = __hinit(static_cast<int>(t.size()) + 1);
    setzen(eintraege[static_cast<size_t>(i)], t);
  }
  int k = 0;
  {
    Zwischenwerte z;
    STRING vorwahl = zolm::make_temporary(art.vorwahl.data(), static_cast<int>(art.vorwahl.size()));
    STRING titel = zolm::make_temporary(art.titel.data(), static_cast<int>(art.titel.size()));
    STRING kopf = zolm::make_temporary(art.kopf.data(), static_cast<int>(art.kopf.size()));
    k = art.standardfarben ? __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, eintraege.data(), vorwahl, n, titel, kopf,
                                    0, 5, 1, __konst(""), 1, __konst(art.spalten), 0, __konst(""), 0)
                           : __sela(&m.sprung, m.funkte, m.r.macros, 1, 0, -1, eintraege.data(), vorwahl, n, titel, kopf,
                                    7, 1, 3, __konst(""), 0, __konst(art.spalten), 0, __konst(""), 0);
  }
  for (int i = 1; i <= n; ++i) {
    __xfree(eintraege[static_cast<size_t>(i)]->p);
    __xfree(eintraege[static_cast<size_t>(i)]);
  }
  return k >= 1 && k <= n ? k : 0;
}

int liste_waehlen(Modul& m, const char* titel, const char* leer, std::string& (*eintrag)(int), int anzahl,
                  const Listenform& form, int loesch_macro) {
  int n = 0;
  for (int i = anzahl; i >= 1 && n == 0; --i) {
    if (!ohne_blanks(eintrag(i)).empty()) n = i;
  }
  if (n == 0) {
    fehlermeldung(leer);
    return 0;
  }
  std::vector<std::string> zeilen;
  for (int i = 1; i <= n; ++i) {
    zeilen.push_back(form.vorne + ohne_blanks_hinten(eintrag(i)) + form.hinten);
    if (i == 1) zeilen[0].resize(std::max(zeilen[0].size(), form.breite), ' ');
  }
  ereignis_binden(m, 134, loesch_macro);
  if (form.mittig) wy = wx = 0;
  const int k = zeilen_waehlen(m, zeilen, {.titel = titel, .standardfarben = form.mittig});
  ereignis_loesen(134);
  return k;
}

int verzeichnis_historie_waehlen(Modul& m, int loesch_macro) {
  return liste_waehlen(m, "Verzeichnisse (Historie)", "Keine Historie-Verzeichnisse vorhanden",
                       [](int i) -> std::string& { return werkbank().verzeichnis_historie[i]; }, kVerzeichnisse,
                       {.breite = 60}, loesch_macro);
}

std::string programm_historie_waehlen(Modul& m, int loesch_macro, std::string (*beschreibung)(const std::string& name)) {
  auto name_von = [](const std::string& e) { return ohne_blanks(e.substr(0, e.find(';'))); };
  int n = 0;
  for (int i = kProgrammHistorie; i >= 1 && n == 0; --i) {
    if (!ohne_blanks(programm_historie(i)).empty()) n = i;
  }
  if (n == 0) {
    fehlermeldung("Keine Historie-Programmbeschreibungen vorhanden");
    return "";
  }
  std::vector<std::string> zeilen;
  for (int i = 1; i <= n; ++i) {
    const std::string name = name_von(programm_historie(i));
    zeilen.push_back(name.empty() ? std::string() : name + ";" + beschreibung(name));
  }
  ereignis_binden(m, 134, loesch_macro);
  const int sprung = m.sprung;
  const int k = zeilen_waehlen(m, zeilen, {.titel = "Programme (Historie)", .kopf = "Name;Beschreibung", .spalten = ";"});
  m.sprung = sprung;
  ereignis_loesen(134);
  for (int i = 1; i <= kProgrammHistorie; ++i) programm_historie(i) = name_von(programm_historie(i));
  return k == 0 ? std::string() : name_von(zeilen[static_cast<size_t>(k - 1)]);
}

void historieneintrag_loeschen(Modul& m, std::string& (*eintrag)(int), int anzahl, bool mit_beschreibung) {
  const int k = zo_sela;
  if (k < 1 || k > anzahl) return;
  const std::string& e = eintrag(k);
  const std::string name = ohne_blanks(mit_beschreibung ? e.substr(0, e.find(';')) : e);
  if (meldung(3, "Eintrag '" + name + OEM("' aus Liste löschen ? ")) != "J") return;
  for (int i = k; i < anzahl; ++i) eintrag(i) = eintrag(i + 1);
  eintrag(anzahl).clear();
  __puff3(0, e_f[7]->p);
  if (sel_aktiv != 0) {
    m.sprung = 1;
    endselect = 1;
  }
}

}  // namespace zshell
