/*
** progpar2: the three key-table dialogs. Mask k of the module is the
** dialog of table k; entry e has the standard field 2e-1 (display only)
** and the input field 2e, then the save button.
**
** Macros: 1 the start, 3 save (F12 and the button), 4 Esc, 5 the check of
** an entry when its field is left, 6 entering an input field, 16 the help
** page.
*/
#include "workbench/genparams/progpar2.h"

#include <span>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/genparams/feldregel.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/tastenpruefung.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using namespace zshell;

namespace {

constexpr int kMacroSpeichern = 3, kMacroEscape = 4, kMacroPruefen = 5, kMacroEintritt = 6, kMacroHilfe = 16;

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
  int spalte = 0; /* the cursor column a refusal remembered */
};

Tastendialog& td() {
  static Tastendialog d;
  return d;
}

const Tabellenmaske& in_hand() { return tabellenmasken()[static_cast<size_t>(td().maske - 1)]; }
Tastentabelle tabelle() { return in_hand().tabelle; }
int anzahl() { return tasten_anzahl(tabelle()); }

void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}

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

/* Checks entry e; a refusal shows its message, a blank entry beeps. */
bool pruefen(int e) {
  arbeit(e);
  const Tastenbefund b = taste_pruefen(tabelle(), std::span<std::string>(werkbank().tasten_arbeit, 28), e);
  fest_setzen(td().eingabe[e], werkbank().tasten_arbeit[e]);
  if (b.angenommen) return true;
  if (b.leer) {
    __bell();
  } else {
    td().spalte = b.spalte;
    fehlermeldung(b.meldung);
  }
  return false;
}

/* Macro 1: the table's texts into the fields, the keys, the mask. */
void macro1_start(Modul& m) {
  const int code = werkbank().menuewahl;
  td().maske = 0;
  for (size_t i = 0; i < tabellenmasken().size(); ++i)
    if (tabellenmasken()[i].funktion == code) td().maske = static_cast<int>(i) + 1;
  if (td().maske == 0) return ende(m);
  tasten_vorgaben(tabelle());
  for (int e = 1; e <= anzahl(); ++e) {
    fest_setzen(td().standard[e], werkbank().tasten_standard[e]);
    fest_setzen(td().eingabe[e], werkbank().tasten_arbeit[e]);
  }
  td().spalte = 0;
  /* the key bar: Esc, F12 and the help; every other key of the caller off */
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 36, 38, 27, 28, 34, 35, 30, 31, 24})
    __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  taste(m, 23, kMacroEscape, OEM("Rücksprung"));
  taste(m, 12, kMacroSpeichern, "@g_save.ico,Speichern");
  taste(m, 37, kMacroHilfe, werkbank().hilfe_knopf.empty() ? "@g_refhlp.ico,Referenz-Handbuch" : werkbank().hilfe_knopf.c_str());
  gfunkma[188] = m.r.macros;
  gfunknr[188] = kMacroHilfe;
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

void macro16_hilfe(Modul&) {
  std::string seite = in_hand().hilfeseite;
  hilfeseite_oeffnen(seite);
}

/* ------------------------------------------------------------ the masks */

struct Masken {
  std::vector<std::string> beschreibungen;
  std::vector<MaskenFeld> felder[3];
  std::vector<MaskenText> texte[3];
  std::vector<MaskenDef> masken;
};

Masken& masken_bauen() {
  static Masken s;
  if (!s.masken.empty()) return s;
  s.beschreibungen.reserve(200);
  auto feld_neu = [](int k, const Regel& r, STRING* v, const char* stil = nullptr, const char* text = nullptr) {
    s.beschreibungen.push_back(beschreibung(r));
    s.felder[k].push_back(MaskenFeld{s.beschreibungen.back().c_str(), v, nullptr, stil, nullptr, text});
  };
  for (int k = 0; k < 3; ++k) {
    const Tabellenmaske& t = tabellenmasken()[static_cast<size_t>(k)];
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
  for (int k = 0; k < 3; ++k) {
    MaskenDef md{0, 80, 0, 0, tabellenmasken()[static_cast<size_t>(k)].titel};
    md.texte = s.texte[k].data();
    md.texte_anzahl = static_cast<int>(s.texte[k].size());
    md.felder = s.felder[k].data();
    md.felder_anzahl = static_cast<int>(s.felder[k].size());
    s.masken.push_back(md);
  }
  return s;
}

void variablen(Modul&) {
  for (int e = 1; e <= 27; ++e) {
    td().standard[e] = __minit(10, 1);
    td().eingabe[e] = __minit(10, 1);
  }
}

const MacroEintrag kMacros[] = {
    {1, macro1_start},    {3, macro3_speichern},  {4, macro4_escape},
    {5, macro5_pruefen},  {6, macro6_eintritt},   {kMacroHilfe, macro16_hilfe},
};

}  // namespace

int progpar2() {
  static const ModulDef def = [] {
    Masken& s = masken_bauen();
    return ModulDef{"progpar2", false, s.masken.data(), 3, kMacros, static_cast<int>(std::size(kMacros)), variablen,
                    0};
  }();
  static Modul& m = *new Modul{def};
  return modul_starten(m);
}

}  // namespace genparam
