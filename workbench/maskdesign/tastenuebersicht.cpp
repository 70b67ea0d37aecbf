/*
** progausk: the key overview of the mask designers ("Auskunft"). Mask 1
** lists the keys of the character-mode designer, mask 2 those of the
** graphics-mode designer: each entry the key name the designer key table
** gives an action (a display field of 10 characters) beside the action's
** text, under heading bars (drawn once the mask is shown, in the inverse
** colours). The overview waits for a key: Shift+F10 opens
** the help page, any other key closes it.
*/
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zmask {

namespace {

constexpr const char* kHilfeseite = "KAP_2B\\001_Programm___Verwaltung.html";

/* The variables of the overview: the key names of actions 1..26, the two
** "ESC" fields and the four picture characters of the legend. */
struct Variablen {
  STRING name[kAktionen + 1] = {};
  STRING esc[2] = {};
  STRING legende[4] = {};
};
Variablen g_v;

/* ------------------------------------------------------------ the masks */

/* One entry: the action (0 none, -1 the "ESC" field) at its row, left or
** right. */
struct Eintrag {
  int zeile;
  int links, rechts;
};

/* Mask 1 (character mode) and mask 2 (graphics mode). */
const Eintrag kEintraege1[] = {
    {2, 9, -1}, {3, 2, 4},   {4, 7, 0},   {5, 3, 0},  {6, 10, 23}, {7, 25, 24}, {8, 26, 0},  {10, 0, 12},
    {11, 18, 13}, {12, 21, 5}, {13, 17, 8}, {14, 19, 14}, {15, 20, 16}, {16, 0, 11}, {17, 0, 22}, {18, 1, 15},
    {19, 6, 0},
};
const Eintrag kEintraege2[] = {
    {3, 9, -1}, {4, 2, 4}, {5, 7, 0}, {7, 0, 23}, {8, 0, 24}, {9, 18, 0}, {10, 21, 0}, {11, 0, 12}, {12, 0, 13},
    {13, 0, 5}, {14, 1, 8}, {15, 6, 14}, {16, 0, 16}, {17, 0, 11}, {18, 0, 22}, {19, 0, 15},
};

/* The heading bars (row, first and last column, title) in the inverse
** pair and the prompt bar in the message pair. */
struct Balken {
  int zeile, von, bis;
  const char* titel;
};
const Balken kBalken1[] = {
    {1, 10, 29, OEM("  Löschen/Einfügen")}, {1, 49, 68, "      Beenden"},     {5, 49, 68, "  Cursor-Steuerung"},
    {9, 49, 68, "  Sonderfunktionen"},      {10, 10, 29, " Rollen/Duplizieren"}, {17, 10, 29, "   Hilfe/Auskunft"},
};
const Balken kBalken2[] = {
    {2, 10, 29, OEM("  Löschen/Einfügen")}, {2, 49, 68, "      Beenden"},       {6, 49, 68, "  Cursor-Steuerung"},
    {8, 10, 29, " Rollen/Duplizieren"},     {10, 49, 68, "  Sonderfunktionen"}, {13, 10, 29, "   Hilfe/Auskunft"},
};
const char* const kBitte = OEM(" Bitte beliebige Taste drücken");

void balken_zeichnen(bool grafik) {
  const Balken* b = grafik ? kBalken2 : kBalken1;
  zo_print_style = 0;
  zo_print_font = 1;
  for (int i = 0; i < 6; ++i) {
    std::string t = b[i].titel;
    t.resize(static_cast<size_t>(b[i].bis - b[i].von + 1), ' ');
    __wfarb(3);
    ausgeben(b[i].zeile, b[i].von, t);
  }
  std::string t = kBitte;
  t.resize(31, ' ');
  __wfarb(6);
  ausgeben(grafik ? 21 : 23, 25, t);
}

/* Texts and fields of a mask, built once from its entries. */
struct Maske {
  std::vector<std::string> texte_speicher;
  std::vector<zshell::MaskenText> texte;
  std::vector<std::string> felder_speicher;
  std::vector<zshell::MaskenFeld> felder;
};
Maske g_maske[3];

std::string zwei(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
std::string drei(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

/* The descriptor of a key-name field at row, column; the first one runs
** the key wait (macro 2) before its input. */
std::string namensfeld(int zeile, int spalte, bool erstes) {
  return zwei(zeile) + zwei(spalte % 100) + "01000 NHMNIAJ           N" + (erstes ? "002" : "000") +
         "000A00              " + drei(spalte) + "&&&&&&&&&&";
}

void maske_bauen(int nr) {
  Maske& m = g_maske[nr];
  const bool grafik = nr == 2;
  const std::vector<Eintrag> eintraege = grafik ? std::vector<Eintrag>(std::begin(kEintraege2), std::end(kEintraege2))
                                                : std::vector<Eintrag>(std::begin(kEintraege1), std::end(kEintraege1));
  m.texte_speicher.clear();
  m.felder_speicher.clear();
  std::vector<std::pair<int, int>> text_orte;
  std::vector<STRING*> variablen;
  auto text = [&](int zeile, int spalte, const std::string& t) {
    m.texte_speicher.push_back(t);
    text_orte.emplace_back(zeile, spalte);
  };
  auto feld = [&](const std::string& beschreibung, STRING* var) {
    m.felder_speicher.push_back(beschreibung);
    variablen.push_back(var);
  };
  const int erste_trennzeile = grafik ? 2 : 1;
  for (int r = erste_trennzeile; r <= 19; ++r) text(r, 39, "\xB3");
  bool erstes = true;
  for (const Eintrag& e : eintraege) {
    for (int seite = 0; seite < 2; ++seite) {
      const int aktion = seite == 0 ? e.links : e.rechts;
      const int spalte = seite == 0 ? 4 : 43;
      if (aktion == 0) continue;
      if (aktion < 0) {
        feld(zwei(e.zeile) + "4300300 NMMJIAJ           N000000A00              043&&&", &g_v.esc[grafik ? 1 : 0]);
        text(e.zeile, 56, "Abbruch");
        continue;
      }
      feld(namensfeld(e.zeile, spalte, erstes), &g_v.name[aktion]);
      erstes = false;
      text(e.zeile, spalte + 13, aktionstext(aktion_nr(aktion), grafik));
    }
  }
  if (!grafik) {
    const int spalten[4] = {4, 15, 35, 50};
    const char* legende[4] = {"= Datum", "= alphanumerisch", "= numerisch", "= numerisch mit Nullunt."};
    for (int i = 0; i < 4; ++i) {
      feld("21" + zwei(spalten[i]) + "00100 NMMNIAJ           N000000A00              " + drei(spalten[i]) + "&",
           &g_v.legende[i]);
      text(21, spalten[i] + 2, legende[i]);
    }
  }
  m.texte.clear();
  for (size_t i = 0; i < m.texte_speicher.size(); ++i) {
    m.texte.push_back({text_orte[i].first, text_orte[i].second, m.texte_speicher[i].c_str()});
  }
  m.felder.clear();
  for (size_t i = 0; i < m.felder_speicher.size(); ++i) {
    zshell::MaskenFeld f{m.felder_speicher[i].c_str()};
    f.text = variablen[i];
    m.felder.push_back(f);
  }
}

zshell::MaskenDef g_masken[2];

/* ------------------------------------------------------------ macros */

void macro_start(zshell::Modul& m);
void macro_tastenwarten(zshell::Modul& m);
void macro_leer(zshell::Modul&) {}

const zshell::MacroEintrag kMacros[] = {{1, macro_start}, {2, macro_tastenwarten}, {3, macro_leer}};

void variablen(zshell::Modul&) {
  for (int k = 1; k <= kAktionen; ++k) g_v.name[k] = __hinit(10);
  for (STRING& s : g_v.esc) {
    s = __hinit(3);
    zshell::setzen(s, "ESC");
  }
  const char* zeichen[4] = {"^", "&", "#", "$"};
  for (int i = 0; i < 4; ++i) {
    g_v.legende[i] = __hinit(1);
    zshell::setzen(g_v.legende[i], zeichen[i]);
  }
}

const zshell::ModulDef& modul_def() {
  static zshell::ModulDef d = [] {
    maske_bauen(1);
    maske_bauen(2);
    for (int nr = 1; nr <= 2; ++nr) {
      zshell::MaskenDef& md = g_masken[nr - 1];
      md = zshell::MaskenDef{nr == 1 ? 23 : 22, 78, 4, 0, "Auskunft", 1, 2};
      md.texte = g_maske[nr].texte.data();
      md.texte_anzahl = static_cast<int>(g_maske[nr].texte.size());
      md.felder = g_maske[nr].felder.data();
      md.felder_anzahl = static_cast<int>(g_maske[nr].felder.size());

    }
    return zshell::ModulDef{"progausk", false, g_masken, 2, kMacros, 3, variablen, 0};
  }();
  return d;
}

zshell::Modul& modul() {
  static zshell::Modul& m = *new zshell::Modul{modul_def()};
  return m;
}

/* Macro 1: the key names from the key table, the colours (the run time's
** standard colours off, so that the overview shows its colour pairs), the
** mask of the current mode as a nested mask run. */
void macro_start(zshell::Modul& m) {
  Maskenzustand& z = masken_zustand();
  designer().hilfeseite = kHilfeseite;
  for (int k = 1; k <= kAktionen; ++k) zshell::setzen(g_v.name[k], tastentext(aktion_nr(k)).substr(0, 10));
  win_standard = 0;
  win_standard_farbe = 0;
  if (z.standardfarben == 1) {
    const int paare[7][2] = {{0, 7}, {0, 7}, {15, 3}, {0, 7}, {2, 7}, {2, 7}, {3, 7}};
    const int nummern[7] = {5, 1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 7; ++i) __setco2(nummern[i], paare[i][0], paare[i][1]);
  }
  zo_text_font = 1;
  zshell::maske_rufen(m, z.grafikmodus == 1 ? 2 : 1);
  __wclose(1);
  m.sprung = 1;
  m.mnr = 0;
}

/* Macro 2, before the first field: the key bar emptied (the reference
** manual stays), the designer's pressed buttons raised, the text font from
** the configuration; then keys until one that is not Shift+F10, which
** switches the standard colours on again when the workbench uses them. */
void macro_tastenwarten(zshell::Modul& m) {
  for (int i = 1; i <= 20; ++i) __onfu(i, m.funkma, m.funkte, 3, const_cast<char*>("@LEER.ICO"));
  __onfu(36, m.funkma, m.funkte, 3, const_cast<char*>("@LEER.ICO"));
  std::string hilfe = handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, 3, hilfe.data());
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  Maskenzustand& z = masken_zustand();
  for (int t : {z.box_taste, z.block_taste}) {
    if (t > 0) __icon_mode(t, 1);
  }
  textschrift_setzen();
  balken_zeichnen(z.grafikmodus == 1);
  for (;;) {
    const int k = taste_lesen(nullptr);
    if (endmenue == 1) break;
    if (k == zolm::key::kShiftF10) {
      hilfeseite_oeffnen(kHilfeseite);
      continue;
    }
    break;
  }
  if (z.standardfarben == 1) win_standard = 1;
  m.sprung = 1;
  m.mnr = 0;
}

}  // namespace

int progausk() { return zshell::modul_starten(modul()); }

}  // namespace zmask
