/*
** The message, question and error boxes, the search dialog and the file
** dialog of the macro editor.
**
** A box is no resource dialog: meldung opens a text window, draws the stop
** picture and the lines into it, adds its buttons to the main program's
** field list as fields added at run time and runs STARTFIELD on them; the
** buttons' macros (25 to 29 of the main program) leave the answer in
** meldung_antwort and end the input. The geometry is computed first, apart
** from the drawing (kasten_berechnen), in cells of the font the lines are
** printed in (PRINT in font kind 2).
*/
#include "workbench/shell/meldungen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/codegen/display.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/signalende.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zshell {

namespace {

Werkbank& w() { return werkbank(); }

constexpr int kBreiteMax = 68; /* widest line in cells */
constexpr int kZeilenMax = 15;
const std::string kEscape(1, '\x1b');

/* The width of a line in cells of font kind 2, plus one. */
int zellen(const std::string& zeile) {
  std::string t = zeile;
  return static_cast<int>(__gr_len(t.data(), 2, 1.0) + 1);
}

struct Knopf {
  const char* beschriftung;
  int macro;
};

/* The buttons of a type, left to right. */
std::vector<Knopf> knoepfe(int typ) {
  const Knopf ja{"&Ja", 26}, nein{"&Nein", 27}, abbrechen{"&Abbrechen", 28};
  switch (typ) {
    case 1: return {{"&OK", 25}};
    case 2: return {ja, nein};
    case 3: return {ja, nein, abbrechen};
    case 4: return {{"&Einfach", 26}, {"&Doppelt", 27}, abbrechen};
    case 5: return {ja, nein, {"A&lle", 29}, abbrechen};
    case 7: return {{"&Kopieren", 26}, {"&Verschieben", 27}, abbrechen};
    case 8: return {{"&OK", 26}, {"&Abbrechen", 27}};
    default: return {};
  }
}

/* Splits the message into lines: at ";", and a line wider than the limit
** at its rightmost blank that leaves a part within it (the blank becomes
** ";"); a line without such a blank stays whole and counts as the limit.
** Positions are 1-based as in the message text; u is the last separator
** taken. Lines beyond 15 overwrite line 15. */
void zeilen_teilen(std::string msg, Kasten& k) {
  k.zeilen.assign(1, std::string());
  size_t u = 0;
  for (;;) {
    const size_t idx = msg.find(';', u);
    const size_t p = idx == std::string::npos ? 0 : idx + 1;
    const size_t ende = p ? p - 1 : msg.size();
    std::string zeile = msg.substr(u, ende - u);
    int breite = zellen(zeile);
    if (breite > kBreiteMax) {
      const size_t grenze = p ? p : msg.size();
      size_t b = 0;
      for (size_t c = grenze - 1; c > u && c > 1; --c) {
        if (msg[c - 1] != ' ' || c - u + 1 > static_cast<size_t>(kBreiteMax)) continue;
        if (zellen(msg.substr(u, c - 1 - u)) <= kBreiteMax) {
          b = c;
          break;
        }
      }
      if (b) {
        msg[b - 1] = ';';
        continue;
      }
      breite = kBreiteMax;
    }
    if (static_cast<int>(k.zeilen.size()) <= kZeilenMax)
      k.zeilen.push_back(zeile);
    else
      k.zeilen[kZeilenMax] = zeile;
    k.breite = std::max(k.breite, breite);
    if (!p) break;
    u = p;
  }
}

/* A number as STR$ writes it, without the leading blank. */
std::string zahl(long n) { return std::to_string(n); }

struct Fehlertext {
  int code;
  const char* text;
};

// clang-format off
const Fehlertext kKlassen[] = {
    {1014, OEM("Nicht genügend Hauptspeicher vorhanden")},
    {1021, OEM("READ-NEXT oder READ-PREVIOUS ohne vorherigen READ oder START  mit demselben Schlüssel")},
    {1041, OEM("Syntax-Fehler in Zolmtree-Kommando")},
    {1042, OEM("Interner Fehler Zolmtree: Knotengröße falsch")},
    {1051, OEM("Datensatz nicht vorhanden")},
    {1061, OEM("Datensatz bereits vorhanden")},
    {1062, OEM("Satz ist nicht gesperrt bei Multi-User-Write")},
    {1065, OEM("Datensatz wurde inzwischen von einem anderen Benutzer verändert")},
    {1071, OEM("Open-/Close-Fehler")},
    {1072, OEM("Fehler bei Create")},
    {1090, OEM("Indexdatei ist defekt")},
    {1097, OEM("Fehler beim Schreiben der Datei .<ZOL>")},
    {1801, OEM("C-ISAM-Fehler bei Release")},
    {1802, OEM("C-ISAM-Fehler bei Rewrite")},
    {1803, OEM("C-ISAM-Fehler bei Write")},
    {1901, OEM("Satz in Datendatei ist gesperrt")},
    {1902, OEM("Reorg nicht möglich")},
    {1903, OEM("Fehler bei Lesen Header aus DBASE-Datei")},
    {1904, OEM("Fehler bei Schreiben Header in DBASE-Datei")},
    {1905, OEM("Datensatz enthält Character 0")},
    {1999, OEM("Internfehler bei Reorg")},
};
const Fehlertext kDetails[] = {
    {901, OEM("Dateinummer bereits belegt")},
    {902, OEM("Datei ist nicht offen")},
    {903, OEM("Länge des übergebenen Schlüssel zu gross oder zu klein")},
    {904, OEM("<DATEI>.ZOL nicht vorhanden")},
    {905, OEM("Knotengröße zu groß")},
    {906, OEM("<DATEI>.ZOL bereits vorhanden bei Create")},
    {907, OEM("OPEN nicht möglich, da datei exklusiv gesperrt ist")},
    {908, OEM("<DATEI>.ZOL ist defekt")},
    {909, OEM("Syntax-Fehler in Zolmtree-Kommando")},
    {910, OEM("Unzulässiges Zolmtree-Kommando")},
    {911, OEM("Nicht genügend Hauptspeicher vorhanden")},
    {912, OEM("Indexdatei ist defekt")},
    {913, OEM("Exklusiv-Open nicht möglich")},
    {914, OEM("Dateistruktur hat sich geändert")},
    {915, OEM("<DATEI>.ZOL nicht gefunden")},
    {916, OEM("Dateityp ZOLM/DBASE/C-ISAM stimmt nicht mit Generierung überein")},
    {917, OEM("Reorganisation wurde abgebrochen")},
    {918, OEM("DBASE-Dateistruktur ist falsch. Reorganisation nicht möglich.")},
    {919, OEM("Ungültige Dateinummer")},
    {920, OEM("Datendatei nicht vorhanden")},
    {921, OEM("Sekundär-Key existiert nicht")},
    {922, OEM("Datensatz enthält Character 0")},
    {923, OEM("C-ISAM: Schlüsselbeschreibung nicht gefunden")},
    {924, OEM("Falsche Dateinummer (Internfehler Zolmtree)")},
    {925, OEM("Locking nicht möglich oder mehr als 1024 User in der Datei")},
    {926, OEM("Datensatz wurde inzwischen von einem anderen Benutzer verändert")},
    {928, OEM("Datei wird von anderen Programmen benutzt")},
};
// clang-format on

template <size_t N>
const char* nachschlagen(const Fehlertext (&t)[N], int code) {
  for (const Fehlertext& e : t) {
    if (e.code == code) return e.text;
  }
  return nullptr;
}

/* The caption strings of a box's buttons, freed with the box. */
struct Beschriftungen {
  std::vector<STRING> s;
  STRING neu(const char* t) {
    STRING v = __minit(static_cast<int>(std::strlen(t)), 1);
    setzen(v, t);
    s.push_back(v);
    return v;
  }
  ~Beschriftungen() {
    for (STRING v : s) {
      __xfree(v->p);
      __xfree(v);
    }
  }
};

/* Adds a push button at row, column with its caption and macro; 0 or the
** error of ADDFIELD. */
int knopf_hinzufuegen(Modul& m, int zeile, int spalte, int zeichen, STRING beschriftung, int macro) {
  char kopf[16];
  std::snprintf(kopf, sizeof kopf, "B%02d%02d", zeile % 100, spalte % 100);
  std::string def = std::string(kopf) + "00NNNJIAN N" + std::string(20, ' ') + std::string(static_cast<size_t>(zeichen), '&');
  struct string d = {static_cast<int>(def.size()), static_cast<int>(def.size()), def.data()};
  return __addfld(m.feldatt, m.feldvar, m.frf, m.frf2, &m.feldmax, m.feldattmax, ",", m.def->addfields,
                  m.hfeldatt.data(), m.hbuttatt.data(), m.hfeldvar.data(), m.funkma, &d, 3, 0,
                  reinterpret_cast<char*>(beschriftung), 0, macro, m.r.macros, &m.startfld_aktiv, m.buttatt);
}

void standardknoepfe(const int werte[3]) {
  const int n[3] = {1, 5, 6};
  for (int i = 0; i < 3; ++i) {
    zo_enab[n[i]] = werte[i];
    __icons_enab(n[i]);
  }
}

/* Answers of the buttons: the letter is queued as a typed key, as a user
** would have typed it; the box empties the queues before it returns. */
void antworten(Modul& m, const char* a) {
  w().meldung_antwort = a;
  __puff3(0, a);
  programm_ende(m);
}

/* The hooks of the description layer and of the generator. */
void haken_fehler(const char* t) { fehlermeldung(t ? t : ""); }
int haken_frage(const char* t) { return meldung(2, t ? t : "") == "J" ? 'J' : 'N'; }
void haken_dateifehler(const char* label, int a, int b) { dateifehler(label ? label : "", a, b); }
void anzeige_meldung(const char* t) { meldung(1, t ? t : ""); }
void anzeige_dateifehler(const char* t, int a, int b) { dateifehler(t ? t : "", a, b); }

}  // namespace

int knopf_gruppe(int typ) {
  switch (typ) {
    case 1: return 1;
    case 2:
    case 8: return 2;
    case 3:
    case 4:
    case 7: return 3;
    case 5: return 5;
    default: return 0;
  }
}

Kasten kasten_berechnen(int typ, const std::string& text, int hauptfenster_zeilen) {
  Kasten k;
  std::string msg = text;
  const size_t strich = text.find('|');
  if (strich != std::string::npos) {
    k.titel = text.substr(0, strich);
    msg = text.substr(strich + 1);
  }
  zeilen_teilen(msg, k);
  const int gruppe = knopf_gruppe(typ);
  const int mindestens[6] = {0, 14, 26, 44, 0, 50};
  k.breite = std::max(k.breite, mindestens[gruppe]);
  if (k.zeilen.size() == 2) k.zeilen.insert(k.zeilen.begin() + 1, std::string());
  const int zeilen = static_cast<int>(k.zeilen.size()) - 1;
  k.spalten = k.breite + 12;
  k.hoehe = std::max(zeilen + 2, 4);
  if (gruppe) k.hoehe += 2;
  k.hoehe = std::max(k.hoehe, 5);
  for (int grenze : {30, 38, 45}) {
    if (hauptfenster_zeilen >= grenze) ++k.hoehe;
  }
  const int W = k.spalten;
  switch (gruppe) {
    case 1: k.knopf_spalten = {W / 2 - 4}; break;
    case 2: {
      const int a = (W - 22) / 2 + 1;
      k.knopf_spalten = {a, a + 12};
      break;
    }
    case 3: {
      const int a = (W - 40) / 2 + 1;
      k.knopf_spalten = {a, a + 14, a + 28};
      break;
    }
    case 5: {
      const int a = (W - 46) / 2 + 1;
      k.knopf_spalten = {a, a + 12, a + 24, a + 36};
      break;
    }
    default: break;
  }
  return k;
}

std::string meldung(int typ, const std::string& text) {
  Werkbank& b = w();
  Modul& m = haupt();
  b.meldung_antwort.clear();
  /* Ending on a signal, nobody answers: no answer, said on stderr. */
  if (knopf_gruppe(typ) != 0 && signalende_laeuft()) {
    signalende_ohne_antwort(text);
    return b.meldung_antwort = kEscape;
  }
  /* Window depth: a SET_WDEPTH redirection is left for the box. */
  const int o = wq_tiefe > 0 ? wq_tiefe - wtiefe : 0;
  if (o > 0) __wret();
  __curs(1, 1, 0);
  const Kasten k = kasten_berechnen(typ, text, b.hauptfenster_zeilen);
  const int gruppe = knopf_gruppe(typ);
  if (b.meldung_zeile != 0) {
    windowpos_fl = 1;
    wy = b.meldung_zeile;
    wx = 0;
    b.meldung_zeile = 0;
  } else {
    windowpos_fl = 0;
  }
  const int farbpaar = __e_col(0);
  const int vg = coln1, hg = coln2;
  coln1 = 0;
  coln2 = 7;
  __wfarb(1);
  auto farben_zurueck = [&] {
    coln1 = vg;
    coln2 = hg;
    __wfarb(farbpaar);
  };
  std::string titel = k.titel;
  const int ebene = wtiefe + 1;
  const int offen = __window(0, 0, k.hoehe, k.spalten, 5, 5, titel.data(), 0);
  windowpos_fl = 1;
  if (!offen || wtiefe != ebene) {
    farben_zurueck();
    if (o > 0) __set_wdepth(o);
    return gruppe ? kEscape : zahl(o);
  }
  /* The window selects its own colour pair: the lines are written in the
  ** normal pair (black on light grey) set above. */
  __wfarb(1);
  __textcolor(10, 192, 192, 192);
  {
    Zwischenwerte z;
    __load_picture(2, 2, 0, 0, 0, 1, __konst("G_STOP.BMP"));
  }
  /* The lines are printed in the font they were measured in (font kind 2
  ** at size 1.0), so each ends inside the box; a caller's print size comes
  ** back afterwards. */
  zo_print_font = 2;
  zo_print_style = 0;
  const int groesse = zo_print_fontheight;
  zo_print_fontheight = 100;
  for (size_t j = 1; j < k.zeilen.size(); ++j) {
    std::string zeile = k.zeilen[j];
    const size_t dach = zeile.find('^');
    if (dach != std::string::npos) zeile[dach] = ';';
    if (zeile.empty()) continue;
    __cur2(static_cast<int>(j) + 1, 10, 0);
    drucken(zeile);
  }
  zo_print_fontheight = groesse;
  if (!gruppe) {
    farben_zurueck();
    return zahl(o);
  }

  /* The buttons, the keys, the input. */
  zo_push_size = 1.5;
  Beschriftungen beschriftungen;
  const std::vector<Knopf> kn = knoepfe(typ);
  const int zeichen = gruppe == 3 ? 12 : 10;
  for (size_t i = 0; i < kn.size(); ++i) {
    knopf_hinzufuegen(m, k.hoehe - 1, k.knopf_spalten[i], zeichen, beschriftungen.neu(kn[i].beschriftung),
                      kn[i].macro);
  }
  std::string tasten;
  {
    Zwischenwerte z;
    tasten = zshell::text(__getmac(m.funkma, m.funkte, 0));
    __putmac(m.funkma, m.funkte, __konst(""), 0);
  }
  const int standard[3] = {zo_enab[1], zo_enab[5], zo_enab[6]};
  const int aus[3] = {0, 0, 0};
  __onfu(12, m.funkma, m.funkte, 30, const_cast<char*>("@leer.ico"));
  standardknoepfe(aus);
  __onfu(27, m.funkma, m.funkte, 31, const_cast<char*>("STANDARD.FUNKTIONEN.CURSO"));
  if (gruppe == 3)
    __onfu(23, m.funkma, m.funkte, 28, const_cast<char*>("STANDARD.FUNKTIONEN.MACRO.ESC"));
  else
    __onfu(23, m.funkma, m.funkte, 32, const_cast<char*>("STANDARD.FUNKTIONEN.TUT.NICHTS"));
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  {
    /* what an unattended run says when nobody can answer the box */
    std::vector<std::string> zeilen, knopf_texte;
    for (size_t j = 1; j < k.zeilen.size(); ++j) {
      std::string zeile = k.zeilen[j];
      if (const size_t dach = zeile.find('^'); dach != std::string::npos) zeile[dach] = ';';
      zeilen.push_back(win::oem_to_utf8(zeile));
    }
    for (const Knopf& kk : kn) knopf_texte.push_back(kk.beschriftung);
    const win::automation::Question frage(win::oem_to_utf8(k.titel), zeilen, knopf_texte);
    __strtfld(m.r.calmsk_start, &m.startfld_aktiv, hilf_frei);
  }

  /* Teardown: nothing typed meanwhile reaches the caller. The queues are
  ** emptied at once (UNGETCHAR with its emptying flag): a loop of INKEY$
  ** would also take the next steps of an automation script. */
  __pump();
  __puff3(1, "");
  standardknoepfe(standard);
  while (wtiefe >= ebene) __wclose(1);
  {
    Zwischenwerte z;
    __putmac(m.funkma, m.funkte, zolm::make_temporary(tasten.data(), static_cast<int>(tasten.size())), 0);
  }
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  zo_push_size = 1.5;
  coln1 = vg;
  coln2 = hg;
  if (o > 0) __set_wdepth(o);
  __wfarb(farbpaar);
  /* No button answered (the input could not start): the box is left. */
  if (b.meldung_antwort.empty()) b.meldung_antwort = kEscape;
  return b.meldung_antwort;
}

int frage(const std::string& text) {
  std::string f = text;
  if (!f.empty() && f[0] == '/') {
    w().meldung_zeile = static_cast<int>(std::strtol(f.substr(1, 2).c_str(), nullptr, 10));
    f = f.size() > 3 ? f.substr(3) : std::string();
  }
  const std::string a = meldung(3, f + " ? ");
  if (a == kEscape) return -1;
  return a == "J" ? 1 : 0;
}

int hinweis(const std::string& text) {
  meldung(0, text);
  return 1;
}

int fehlermeldung(const std::string& text) {
  meldung(1, "Fehler|" + text);
  return 1;
}

std::string dateifehler_text(const std::string& label, int a, int b) {
  std::string t = zdesc::file_error_text(label.c_str(), a, b);
  if (const char* k = nachschlagen(kKlassen, a)) t += ";" + zahl(a) + ": " + k;
  if (const char* d = nachschlagen(kDetails, b)) t += ";" + zahl(b) + ":  " + d;
  return t;
}

int dateifehler(const std::string& label, int a, int b) {
  /* a damaged library has named itself and its repair in its own box */
  if (zdesc::Status{a, b}.damaged() && zdesc::damage_boxes_shown()) return 1;
  return fehlermeldung(dateifehler_text(label, a, b));
}

int dateifehler(const std::string& label) { return dateifehler(label, ok1, ok2); }

int suchen_ersetzen(std::string& suchen, std::string& ersetzen, std::string& anzahl, std::string& gross) {
  Werkbank& b = w();
  wy = 9;
  wx = 6;
  b.dialog_status = 0;
  setzen(b.ersetz_text, "");
  maske_rufen(haupt(), 1);
  __wclose(1);
  if (b.dialog_status == 0) return -1;
  suchen = text(b.such_text);
  ersetzen = text(b.ersetz_text);
  anzahl = b.dialog_status == 2 ? b.ergebnis_anzahl : std::string();
  gross = angekreuzt(b.such_gross) ? "1" : "0";
  b.dialog_status = 0;
  return 1;
}

int datei_dialog(int modus, std::string& name) {
  Werkbank& b = w();
  wy = 10;
  wx = 6;
  b.dialog_status = 0;
  b.dialog_titel = modus == 1   ? "Datei einlesen"
                   : modus == 2 ? "Alle Zeilen in Datei schreiben"
                                : "Markierte Zeilen in Datei schreiben";
  STRING ergebnis = __minit(255, 1);
  long code = 0;
  {
    Zwischenwerte z;
    std::string vorschlag = b.editor_dateiname.substr(0, 255);
    vorschlag.resize(255, ' ');
    __openfile(ergebnis, &code, __konst(b.dialog_titel.c_str()), __konst("Alle Dateien|*.*"), __konst(""),
               __konst(vorschlag.c_str()), __konst(""), 0, 0, __konst(""), 0, 0);
  }
  const std::string gewaehlt = ohne_blanks_hinten(text(ergebnis));
  __xfree(ergebnis->p);
  __xfree(ergebnis);
  if (code != 1) return -1;
  b.dialog_status = 1;
  b.editor_dateiname = gewaehlt;
  name = gewaehlt;
  b.dialog_status = 0;
  return 1;
}

void meldungen_anmelden() {
  zdesc::Hooks h = zdesc::hooks_defaults();
  h.error_box = haken_fehler;
  h.question = haken_frage;
  h.file_error = haken_dateifehler;
  zdesc::hooks = h;
  static gen::Anzeige anzeige{};
  anzeige.meldung = anzeige_meldung;
  anzeige.dateifehler = anzeige_dateifehler;
  gen::anzeige_setzen(&anzeige);
}

void macro25_ok(Modul& m) { antworten(m, "O"); }
void macro26_ja(Modul& m) { antworten(m, "J"); }
void macro27_nein(Modul& m) { antworten(m, "N"); }
void macro29_alle(Modul& m) { antworten(m, "L"); }

void macro28_abbrechen(Modul& m) {
  w().meldung_antwort = kEscape;
  programm_ende(m);
}

void macro30_nichts(Modul&) {}

void macro31_zurueck(Modul& m) {
  m.fenr = m.fenr <= 1 ? m.feldmax : m.fenr - 1;
  m.sprung = 1;
}

}  // namespace zshell
