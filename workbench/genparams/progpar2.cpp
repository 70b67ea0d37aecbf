/*
** progpar2: the settings module of the workbench, entered with its
** function code in werkbank().menuewahl: the three key-table dialogs and
** the editor colours (this file), the run time's configuration dialog
** with the look settings read again (88), the backup (89,
** sicherungsmaske.cpp) and the note windows and merging of recorder files
** (90, 91, hinweisfenster.cpp).
**
** Masks: k (1..3) is the dialog of key table k; entry e has the standard
** field 2e-1 (display only) and the input field 2e, then the save button.
** Mask 4 is "Farben im Fullscreen-Editor": fields 1..18 red, green, blue of
** the six colour categories, 19..21 the buttons, 22..27 the samples. Masks
** 5..11: par2intern.h.
**
** Macros: 1 the start, 3 save (F12 and the button), 4 Esc, 5 the check of
** an entry when its field is left, 6 entering an input field; of the
** colours 7 a value left, 8 the colour dialog (F2), 9 save, 10 cancel, 11
** Esc, 12 entering field 1; 13..15 the working-directory line of these
** masks; 17 the help page of every function; 20..42 the
** recorder files; 50..65 the backup.
*/
#include "workbench/genparams/progpar2.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "masks/masks.h"
#include "platform/oemtext.h"
#include "workbench/shell/feldregel.h"
#include "workbench/genparams/par2intern.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/tastenpruefung.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using namespace zshell;

namespace {

constexpr int kMacroSpeichern = 3, kMacroEscape = 4, kMacroPruefen = 5, kMacroEintritt = 6;
constexpr int kMacroWert = 7, kMacroFarbdialog = 8, kMacroFarbenSpeichern = 9, kMacroAbbrechen = 10, kMacroFarbenEscape = 11;
constexpr int kMacroFarbenBeginn = 12;
constexpr int kMacroKopf = 13, kMacroF11 = 14, kMacroKlick = 15;
constexpr int kErstesMuster = 22; /* the samples are fields 22..27 */
constexpr int kFarbcode = 187, kFarbmaske = 4;

/* The six colour categories of the editor: name, palette entry, the lines
** of red, green and blue in "zol4dat.dat", the title of the colour dialog
** and the text style of the sample. */
struct Farbklasse {
  const char* name;
  int eintrag;
  par::Zeile rot, gruen, blau;
  const char* titel;
  char attribut;
};

const Farbklasse kFarbklassen[7] = {
    {"", 0, par::menuestil, par::menuestil, par::menuestil, "", ' '},
    {"Compiler-Anweisungen", 4, par::editor_rot, par::editor_gruen, par::editor_blau, OEM("Farbe für Compiler-Anweisungen"), 'I'},
    {"IF THEN ELSE ...", 1, static_cast<par::Zeile>(par::editor_rot + 1), static_cast<par::Zeile>(par::editor_gruen + 1),
     static_cast<par::Zeile>(par::editor_blau + 1), OEM("Farbe für IF THEN ELSE ..."), 'N'},
    {"MACRO", 2, static_cast<par::Zeile>(par::editor_rot + 2), static_cast<par::Zeile>(par::editor_gruen + 2),
     static_cast<par::Zeile>(par::editor_blau + 2), OEM("Farbe für MACRO"), 'E'},
    {"Reservierte Variablen", 5, static_cast<par::Zeile>(par::editor_rot + 3), static_cast<par::Zeile>(par::editor_gruen + 3),
     static_cast<par::Zeile>(par::editor_blau + 3), OEM("Farbe für reservierte Variablen"), 'M'},
    {"Anweisungen/Funktionen", 6, static_cast<par::Zeile>(par::editor_rot + 4), static_cast<par::Zeile>(par::editor_gruen + 4),
     static_cast<par::Zeile>(par::editor_blau + 4), OEM("Farbe für Anweisungen/Funktionen"), 'U'},
    {"Kommentar", 8, par::editor_farbe8, static_cast<par::Zeile>(par::editor_farbe8 + 1),
     static_cast<par::Zeile>(par::editor_farbe8 + 2), OEM("Farbe für Kommentar"), 'D'},
};

/* A dialog's layout: a block of entries from `erste` with its label
** column, the standard field's column and width, and the input column. */
struct Block {
  int erste, letzte, zeile, text_spalte, standard_spalte, standard_breite, eingabe_spalte;
};

struct Tabellenmaske {
  Tastentabelle tabelle;
  int funktion;         /* the function code that opens it */
  const char* titel;
  const char* hilfeseite;
  std::vector<Block> bloecke;
  std::vector<MaskenText> ueberschriften;
  int knopf_spalte;
  std::vector<const char*> namen; /* entries 1..n */
};

const std::vector<Tabellenmaske>& tabellenmasken() {
  static const std::vector<Tabellenmaske> t = {
      {Tastentabelle::editor, 84, "Tasten Fullscreen-Editor", "KAP_2B\\026_Tasten_Fullscreen_Editor.html",
       {{1, 12, 4, 2, 23, 6, 30}, {13, 23, 4, 42, 63, 6, 70}, {24, 27, 16, 2, 42, 10, 53}},
       {{3, 22, "Standard"}, {3, 32, "Aktuell"}, {3, 62, "Standard"}, {3, 72, "Aktuell"}},
       30,
       {"Auskunft", OEM("Einfüge-Modus"), OEM("Löschen Zeile"), "Ende mit Speichern", "Sprung Macroende", "Markieren",
        OEM("Löschen vorh. Zeich."), "Suchen/Ersetzen", OEM("Löschen Zeichen"), OEM("Löschen Zeilenrest"),
        "Ersetzen 1x", "Sprung Macroanfang", OEM("Einfügen Leerzeile"), "<RETURN>-Modus", "Anderen Macro bearb.",
        "Kopieren in Puffer", "Weiter suchen", "Datei schreiben", "Info Speicher", "Datei lesen", "Sprung Zeilenende",
        "Sprung +10 Zeichen", "Sprung -10 Zeichen", OEM("Einfügen gelöschte Zeile"),
        OEM("Einfügen gelöschter Zeilenrest"), OEM("Markier-Modus zurücksetzen"), OEM("Einfügen Zeilen aus Puffer")}},
      {Tastentabelle::maskeneditor, 85, "Tasten Masken-Editor", "KAP_2B\\027_Tasten_Masken_Editor.html",
       {{1, 12, 4, 2, 23, 6, 30}, {13, 24, 4, 42, 63, 6, 70}, {25, 26, 17, 2, 35, 10, 46}},
       {{3, 22, "Standard"}, {3, 32, "Aktuell"}, {3, 62, "Standard"}, {3, 72, "Aktuell"}},
       30,
       {"Auskunft", OEM("Einfüge-Modus"), OEM("Löschen Zeile"), "Eingabe-Ende", "Erzeugen Menue", "ASCII-Zeichensatz",
        OEM("Löschen vorh. Zeich."), "Linien-Modus", OEM("Löschen Zeichen"), OEM("Löschen Zeilenrest"),
        "Feldattribute", "Erzeugen Maskenfeld", "Stammdaten-Maske", "Standard-Report", "Masken-Vorschau",
        "Boxen / Raster", "Duplizieren Zeichen", OEM("Rollen vorwärts"), "Duplizieren Zeile", "Verschieben Block",
        OEM("Rollen rückwärts"), "Datei lesen/schreib.", "Sprung +10 Zeichen", "Sprung -10 Zeichen",
        OEM("Einfügen gelöschte Zeile"), OEM("Einfügen gelöschter Zeilenrest")}},
      {Tastentabelle::programm, 86, "Tasten im generierten Programm",
       "KAP_2B\\028_Tasten_im_generierten_Programm.html",
       {{1, 16, 4, 3, 32, 6, 42}},
       {{3, 31, "Standard"}, {3, 43, "Aktuell"}},
       31,
       {"Auskunft", OEM("Einfügen Leerstelle"), OEM("Löschen Feldinhalt"), "Eingabe-Ende", "Drucken Bildschirm",
        OEM("Löschen vorh. Zeich."), OEM("Löschen Zeichen"), OEM("Löschen Feldrest"), "Feld-Information",
        "Stammdaten-Modus", "Sprung ans Feldende", "Verlassen Rollbereich", OEM("Ändern Bildschirmfarben"),
        OEM("Füllzeichen"), OEM("Blättern vorwärts"), OEM("Blättern rückwärts")}},
  };
  return t;
}

/* The dialog's state: the table in hand and the fields of its entries. */
struct Tastendialog {
  int maske = 0; /* 1..3, the index + 1 of tabellenmasken() */
  STRING standard[28] = {};
  STRING eingabe[28] = {};
};

/* The colour dialog's working copy: wert[3(k-1)+c] is colour c (0 red,
** 1 green, 2 blue) of category k, as fields 1..18 show them. */
struct Farbdialog {
  bool erster_eintritt = true; /* field 1 not entered since the opening */
  double wert[19] = {};
  STRING muster[7] = {};
  long letzte[3] = {0, 0, 0}; /* the colour dialog's previous values */
  std::string letzter_titel;
};

Farbdialog& fd() {
  static Farbdialog d;
  return d;
}

Tastendialog& td() {
  static Tastendialog d;
  return d;
}

const Tabellenmaske& in_hand() { return tabellenmasken()[static_cast<size_t>(td().maske - 1)]; }
void farben_start(Modul& m);
void aussehen_neu(Modul& m);
Tastentabelle tabelle() { return in_hand().tabelle; }
int anzahl() { return tasten_anzahl(tabelle()); }

void ende(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

/* Entry e of the working table from its input field, trailing blanks cut. */
std::string& arbeit(int e) {
  std::string& a = werkbank().tasten_arbeit[e];
  a = ohne_blanks_hinten(feld(td().eingabe[e]));
  return a;
}

/* Checks entry e; a refusal shows its message and puts the cursor on the
** fault when the field is entered again, a blank entry beeps. */
bool pruefen(int e) {
  arbeit(e);
  const Tastenbefund b = taste_pruefen(tabelle(), std::span<std::string>(werkbank().tasten_arbeit, 28), e);
  fest_setzen(td().eingabe[e], werkbank().tasten_arbeit[e]);
  if (b.angenommen) return true;
  if (b.leer) {
    __bell();
  } else {
    fehlermeldung(b.meldung);
    zolm::eintritt_bei(b.spalte - 1);
  }
  return false;
}

/* Macro 1: the table's texts into the fields, the keys, the mask. */
void macro1_start(Modul& m) {
  const int code = werkbank().menuewahl;
  td().maske = 0;
  for (size_t i = 0; i < tabellenmasken().size(); ++i)
    if (tabellenmasken()[i].funktion == code) td().maske = static_cast<int>(i) + 1;
  if (code == kFarbcode) return farben_start(m);
  if (code == 88 || code == 89 || code == 90 || code == 91) gemeinsame_vorgaben();
  if (code == 88) return aussehen_neu(m);
  if (code == 89) return sicherung_starten(m);
  if (code == 90 || code == 91) return recorder_starten(m, code);
  if (td().maske == 0) return ende(m);
  tasten_vorgaben(tabelle());
  for (int e = 1; e <= anzahl(); ++e) {
    fest_setzen(td().standard[e], werkbank().tasten_standard[e]);
    fest_setzen(td().eingabe[e], werkbank().tasten_arbeit[e]);
  }
  /* the module's keys (the help, the caller's keys off), Esc and F12 */
  par2_tasten(m, in_hand().hilfeseite);
  taste(m, 23, kMacroEscape, OEM("Rücksprung"));
  taste(m, 12, kMacroSpeichern, "@g_save.ico,Speichern");
  __anzeig_icons(0);
  const std::string t = werkbank().titel + " " + in_hand().titel;
  __gr_header(const_cast<char*>(t.c_str()));
  m.mnr = td().maske;
  m.fenr = 2;
}

/* Macro 3: every entry checked in order; the first refused keeps the
** input there. Then the table saved; a failed write keeps the dialog open
** with what was typed (the writer showed the error). */
void macro3_speichern(Modul& m) {
  for (int e = 1; e <= anzahl(); ++e) {
    if (!pruefen(e)) {
      m.fenr = 2 * e;
      m.sprung = 1;
      return;
    }
  }
  if (tasten_speichern(tabelle()) != 0) {
    feld_bleibt(m);
    return;
  }
  ende(m);
}

/* Macro 4: Esc leaves from the first entry, returns there from others. */
void macro4_escape(Modul& m) {
  if (m.fenr <= 2) return ende(m);
  m.fenr = 2;
  m.sprung = 1;
}

/* Macro 5: the entry of the input field left (the engine has moved to
** the next field; frf leads back to the one left). */
void macro5_pruefen(Modul& m) {
  const int f = m.frf && m.fenr >= 1 ? m.frf[m.fenr] : m.fenr;
  const int e = static_cast<int>(f / 2.0 + 0.0001);
  if (e < 1 || e > anzahl()) return;
  if (!pruefen(e)) feld_bleibt(m);
}

/* Macro 6: the mask editor's end-of-input entry is fixed: shown as its
** standard, the input moves on. */
void macro6_eintritt(Modul& m) {
  const int e = static_cast<int>(m.fenr / 2.0 + 0.0001);
  if (tabelle() == Tastentabelle::maskeneditor && e == 4) {
    werkbank().tasten_arbeit[e] = taste_standard(tabelle(), e);
    fest_setzen(td().eingabe[e], werkbank().tasten_arbeit[e]);
    m.fenr = 2 * e + 2;
    m.sprung = 1;
  }
}

/* ------------------------------------------------------------ editor colours */

/* Palette entry of category k from its working values (each modulo 256). */
void farbe_setzen(int k) {
  const double* v = &fd().wert[3 * (k - 1) + 1];
  auto teil = [](double x) { return static_cast<int>(static_cast<long>(x) % 256); };
  __gr_rgb(kFarbklassen[k].eintrag, teil(v[0]), teil(v[1]), teil(v[2]));
}

/* The samples drawn anew in their text styles' colours (the standard
** colours off for them only; the other fields keep their look). */
void muster_zeigen(Modul&) {
  for (int k = 1; k <= 6; ++k) setzen(fd().muster[k], kFarbklassen[k].name);
  win_standard = 0;
  for (int k = 0; k < 6; ++k) __hanzg(kErstesMuster + k);
  win_standard = 1;
}

void farben_start(Modul& m) {
  td().maske = 0;
  for (int k = 1; k <= 6; ++k) {
    const Farbklasse& f = kFarbklassen[k];
    fd().wert[3 * k - 2] = parameter_zahl(f.rot);
    fd().wert[3 * k - 1] = parameter_zahl(f.gruen);
    fd().wert[3 * k] = parameter_zahl(f.blau);
  }
  par2_tasten(m, "KAP_2B\\030_Farben_Fullscreen_Editor.html");
  taste(m, 2, kMacroFarbdialog, OEM("@f13.ico,Farben auswählen"));
  taste(m, 12, kMacroFarbenSpeichern, "@g_save.ico,Speichern");
  taste(m, 23, kMacroFarbenEscape, OEM("Rücksprung"));
  __anzeig_icons(0);
  win_standard = 1;
  /* the editor's palette, grey 7 the samples' background */
  for (int k = 1; k <= 6; ++k) farbe_setzen(k);
  __gr_rgb(7, 192, 192, 192);
  const int stil[8] = {0, 1, 8, 4, 5, 0, 2, 6};
  for (int s : {1, 2, 3, 4, 6, 7}) __setco2(s, stil[s], 7);
  for (int k = 1; k <= 6; ++k) setzen(fd().muster[k], kFarbklassen[k].name);
  fd().erster_eintritt = true;
  m.mnr = kFarbmaske;
  m.fenr = 1;
}

/* Macro 12: entering field 1 sets the caption; the first time after the
** opening the samples are drawn in their colours. */
void macro12_farben_beginn(Modul& m) {
  const std::string t = werkbank().titel + " Farben im Fullscreen-Editor";
  __gr_header(const_cast<char*>(t.c_str()));
  if (!fd().erster_eintritt) return;
  fd().erster_eintritt = false;
  muster_zeigen(m);
}

/* The end of the colour mask: the standard-colours switch from line 122,
** the workbench's colours back. */
void farben_ende(Modul& m) {
  win_standard = parameter(par::versionsmarke) == "1" ? 1 : 0;
  farben_zurueck();
  ende(m);
}

/* Macro 7: a value left: its category's palette entry and sample; the input
** stays in the last value field. */
void macro7_wert(Modul& m) {
  const int f = m.frf && m.fenr >= 1 ? m.frf[m.fenr] : m.fenr;
  if (f < 1 || f > 18) return;
  farbe_setzen((f - 1) / 3 + 1);
  muster_zeigen(m);
  if (f == 18) feld_bleibt(m);
}

/* Macro 8: the colour dialog for the category of the current field; on a
** button or a sample it shows its previous call and changes nothing. */
void macro8_farbdialog(Modul& m) {
  Farbdialog& d = fd();
  const int k = m.fenr >= 1 && m.fenr <= 18 ? (m.fenr - 1) / 3 + 1 : 0;
  if (k != 0) {
    d.letzter_titel = kFarbklassen[k].titel;
    for (int c = 0; c < 3; ++c) d.letzte[c] = static_cast<long>(d.wert[3 * (k - 1) + 1 + c]);
  }
  for (int i = 1; i <= 6; ++i) setzen(d.muster[i], kFarbklassen[i].name);
  Zwischenwerte z;
  STRING titel = __hinit(static_cast<int>(d.letzter_titel.size()) + 1);
  setzen(titel, d.letzter_titel);
  long r = d.letzte[0], g = d.letzte[1], b = d.letzte[2], ok = 0;
  __choosecolor(titel, &r, &g, &b, &ok);
  if (!ok || k == 0) return;
  d.letzte[0] = r, d.letzte[1] = g, d.letzte[2] = b;
  d.wert[3 * k - 2] = static_cast<double>(r);
  d.wert[3 * k - 1] = static_cast<double>(g);
  d.wert[3 * k] = static_cast<double>(b);
  farbe_setzen(k);
  muster_zeigen(m);
}

/* Macro 9: the working copy into the editor colours and "zol4dat.dat"; a
** failed write puts the old values back and keeps the mask open. */
void macro9_farben_speichern(Modul& m) {
  std::string vorher[19];
  for (int k = 1; k <= 6; ++k) {
    const par::Zeile z[3] = {kFarbklassen[k].rot, kFarbklassen[k].gruen, kFarbklassen[k].blau};
    for (int c = 0; c < 3; ++c) {
      vorher[3 * k - 2 + c] = parameter(z[c]);
      parameter_zahl_setzen(z[c], fd().wert[3 * k - 2 + c]);
    }
  }
  if (parameter_schreiben() != 0) {
    for (int k = 1; k <= 6; ++k) {
      const par::Zeile z[3] = {kFarbklassen[k].rot, kFarbklassen[k].gruen, kFarbklassen[k].blau};
      for (int c = 0; c < 3; ++c) parameter(z[c]) = vorher[3 * k - 2 + c];
    }
    feld_bleibt(m);
    return;
  }
  farben_ende(m);
}

void macro10_abbrechen(Modul& m) { farben_ende(m); }

void macro11_farben_escape(Modul& m) {
  if (m.fenr <= 1) return farben_ende(m);
  m.fenr = 1;
  m.sprung = 1;
}

/* ------------------------------------------------------------ working directory */

/* Macro 13, before a key or colour mask is shown: the working directory in
** row 1, F11 and a click on it change it. */
void macro13_kopf(Modul& m) { kopfzeile(m, kMacroF11, kMacroKlick); }
void macro14_f11(Modul& m) { arbeitsverzeichnis_aendern(m, true, kMacroKopf); }
void macro15_klick(Modul& m) { arbeitsverzeichnis_aendern(m, false, kMacroKopf); }

/* ------------------------------------------------------------ look settings */

/* Function 88: the run time's configuration dialog, then what it may have
** changed read again and the workbench's display settings applied anew. */
void aussehen_neu(Modul& m) {
  const int stil = static_cast<int>(parameter_zahl(par::feldstil));
  zo_field_style = stil >= 0 && stil <= 12 ? stil : 0;
  zoconfig();
  Werkbank& w = werkbank();
  {
    Zwischenwerte z;
    const char* namen[2] = {"MAIN_GRADIENTCOLOR1", "MAIN_GRADIENTCOLOR2"};
    for (int i = 0; i < 2; ++i) {
      const std::string t = text(__get_data_str(__konst(namen[i])));
      size_t a = 0;
      for (int k = 0; k < 3; ++k) {
        const size_t e = t.find(';', a);
        const std::string teil = a <= t.size() ? t.substr(a, e == std::string::npos ? std::string::npos : e - a) : "";
        w.verlauf[i][k] = static_cast<int>(std::trunc(__val(teil.c_str())));
        a = e == std::string::npos ? t.size() + 1 : e + 1;
      }
    }
    int r = __get_data(__konst("MAIN_GRADIENTRICHTUNG"));
    w.verlauf_richtung = r >= 0 && r <= 3 ? r : 0;
  }
  w.festfont = profil_lesen(w.ini_name, "fontfixed", 64);
  if (w.festfont.empty()) w.festfont = "Courier New";
  parameter_zahl_setzen(par::zoom, -1);
  const std::string feldstil = profil_lesen(w.ini_name, "gr_fieldstyle", 32);
  if (!ohne_blanks(feldstil).empty()) parameter_zahl_setzen(par::feldstil, std::trunc(__val(feldstil.c_str())));
  standard_einstellungen();
  ende(m);
}

/* ------------------------------------------------------------ the masks */

Par2Tabellen& masken_bauen() {
  static Par2Tabellen s;
  if (!s.masken.empty()) return s;
  auto feld_neu = [](int k, const Regel& r, STRING* v, const char* stil = nullptr, const char* text = nullptr) {
    s.speicher.push_back(beschreibung(r));
    s.felder[k].push_back(MaskenFeld{s.speicher.back().c_str(), v, nullptr, stil, nullptr, text});
  };
  for (int k = 1; k <= 3; ++k) {
    const Tabellenmaske& t = tabellenmasken()[static_cast<size_t>(k - 1)];
    s.texte[k] = t.ueberschriften;
    for (const Block& b : t.bloecke) {
      for (int e = b.erste; e <= b.letzte; ++e) {
        const int zeile = b.zeile + e - b.erste;
        s.texte[k].push_back(MaskenText{zeile, b.text_spalte, t.namen[static_cast<size_t>(e - 1)]});
        feld_neu(k, {zeile, b.standard_spalte, b.standard_breite, 'M', 'D', false}, &td().standard[e]);
        feld_neu(k, {zeile, b.eingabe_spalte, 10, 'M', 'D', true, 'G', "", kMacroEintritt, kMacroPruefen},
                 &td().eingabe[e]);
      }
    }
    feld_neu(k, {21, t.knopf_spalte, 22, 'P', 'N', true, 'A', "", 0, kMacroSpeichern}, nullptr,
             "ZOLM_TYPE_01;;;;J;;L;A;", "F12 = &Speichern");
    s.texte[k].push_back(MaskenText{21, 56, "Taste SF.. = SHIFT/F.."});
  }
  /* mask 4: the editor colours */
  s.texte[4].push_back(MaskenText{6, 47, OEM("Rot   Grün  Blau")});
  s.boxen[4].push_back(MaskenBox{"0501613064D12\x81L", ""});
  for (int k = 1; k <= 6; ++k) {
    for (int c = 0; c < 3; ++c) {
      const int vor = k == 1 && c == 0 ? kMacroFarbenBeginn : 0;
      feld_neu(4, {6 + k, 47 + 6 * c, 3, 'H', 'D', true, 'A', "", vor, kMacroWert}, nullptr);
      s.felder[4].back().zahl = &fd().wert[3 * k - 2 + c];
    }
  }
  feld_neu(4, {16, 27, 28, 'B', 'N', true, 'A', "", 0, kMacroFarbdialog}, nullptr, "ZOLM_TYPE_03;;;;J;;L;A;",
           "F2 = Auswahl &Farben");
  feld_neu(4, {18, 27, 28, 'B', 'N', true, 'A', "", 0, kMacroAbbrechen}, nullptr, "ZOLM_TYPE_02;;;;J;;L;A;",
           "&Abbrechen");
  feld_neu(4, {20, 27, 28, 'P', 'N', true, 'A', "", 0, kMacroFarbenSpeichern}, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;",
           "F12 = &Speichern");
  for (int k = 1; k <= 6; ++k)
    feld_neu(4, {6 + k, 19, 24, 'M', kFarbklassen[k].attribut, false}, &fd().muster[k]);
  recorder_tabellen(s);
  sicherung_tabellen(s);
  for (int k = 1; k <= 3; ++k) s.masken.push_back(par2_maske(s, k, 0, 80, 0, tabellenmasken()[static_cast<size_t>(k - 1)].titel));
  s.masken.push_back(par2_maske(s, 4, 0, 80, 0, "Farben im Fullscreen-Editor"));
  for (int k = 1; k <= 4; ++k) s.masken[static_cast<size_t>(k - 1)].macro_vor = kMacroKopf;
  s.masken.push_back(par2_maske(s, kMaskeHinweis, 21, 76, 4, "Hinweis-Window bearbeiten"));
  s.masken.push_back(par2_maske(s, kMaskeEinlesen, 9, 60, 4, "Einlesen aus Recorderdatei"));
  s.masken.back().macro_vor = 41;
  s.masken.push_back(par2_maske(s, kMaskeEinstellungen, 22, 76, 4, "Einstellungen"));
  s.masken.push_back(par2_maske(s, kMaskeRecorder, 9, 60, 4, "Bearbeiten Recorderdatei"));
  s.masken.back().macro_vor = 42;
  s.masken.push_back(par2_maske(s, kMaskeZusammen, 12, 78, 4, OEM("Zusammenfügen Recorderdateien")));
  s.masken.push_back(par2_maske(s, kMaskeSichern, 0, 80, 0, "Daten sichern"));
  s.masken.back().macro_vor = 50;
  s.masken.push_back(par2_maske(s, kMaskeZusatz, 14, 30, 4, OEM("Sichern zusätzliche Dateien")));
  return s;
}

void variablen(Modul&) {
  for (int e = 1; e <= 27; ++e) {
    td().standard[e] = __minit(10, 1);
    td().eingabe[e] = __minit(10, 1);
  }
  for (int k = 1; k <= 6; ++k) fd().muster[k] = __minit(24, 1);
  recorder_variablen();
  sicherung_variablen();
}

/* The help page of the function in hand (Shift+F10, event 188). */
std::string& hilfeseite() {
  static std::string s;
  return s;
}

void macro17_hilfe(Modul&) { hilfeseite_oeffnen(hilfeseite()); }

const MacroEintrag kMacros[] = {
    {1, macro1_start},    {3, macro3_speichern},  {4, macro4_escape},
    {5, macro5_pruefen},  {6, macro6_eintritt},
    {kMacroWert, macro7_wert}, {kMacroFarbdialog, macro8_farbdialog}, {kMacroFarbenSpeichern, macro9_farben_speichern},
    {kMacroAbbrechen, macro10_abbrechen}, {kMacroFarbenEscape, macro11_farben_escape},
    {kMacroFarbenBeginn, macro12_farben_beginn}, {kMacroKopf, macro13_kopf}, {kMacroF11, macro14_f11},
    {kMacroKlick, macro15_klick},
    {17, macro17_hilfe},
};

std::vector<MacroEintrag>& alle_macros() {
  static std::vector<MacroEintrag> v = [] {
    std::vector<MacroEintrag> a(std::begin(kMacros), std::end(kMacros));
    recorder_macros(a);
    sicherung_macros(a);
    return a;
  }();
  return v;
}

}  // namespace

MaskenDef par2_maske(Par2Tabellen& t, int nr, int zeilen, int spalten, int rahmen, const char* titel) {
  MaskenDef md{zeilen, spalten, rahmen, 0, titel};
  md.texte = t.texte[nr].data();
  md.texte_anzahl = static_cast<int>(t.texte[nr].size());
  md.felder = t.felder[nr].data();
  md.felder_anzahl = static_cast<int>(t.felder[nr].size());
  md.boxen = t.boxen[nr].data();
  md.boxen_anzahl = static_cast<int>(t.boxen[nr].size());
  return md;
}

void par2_ende(Modul& m) { ende(m); }

void par2_taste(Modul& m, int slot, int macro, const char* label) { taste(m, slot, macro, label); }

void par2_tasten(Modul& m, const char* seite) {
  hilfeseite() = seite;
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 25, 26, 27, 28, 30, 31, 34,
                35, 36, 38})
    __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  const char* hilfe = werkbank().hilfe_knopf.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : werkbank().hilfe_knopf.c_str();
  taste(m, 37, 17, hilfe);
  __onselfu(22, const_cast<char*>(hilfe));
  ereignis_binden(m, 188, 17);
  ereignis_binden(m, 139, 20); /* macro 20 does nothing */
  taste(m, 39, 17, "-----");
  taste(m, 23, -1, OEM("Rücksprung"));
  __anzeig_icons(0);
}

int progpar2() {
  static const ModulDef def = [] {
    Par2Tabellen& s = masken_bauen();
    std::vector<MacroEintrag>& a = alle_macros();
    return ModulDef{"progpar2", false, s.masken.data(), static_cast<int>(s.masken.size()), a.data(),
                    static_cast<int>(a.size()), variablen, 0};
  }();
  static Modul& m = *new Modul{def};
  return modul_starten(m);
}

}  // namespace genparam
