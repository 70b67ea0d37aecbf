/*
** progrepa: the key overview of the report layout editor ("Auskunft"):
** for 22 of the editor's 26 key functions the key name the designer key
** table gives it (a display field of 10 characters) beside the function's
** text, under heading bars, and the legend of the picture characters. It
** waits for one key: Shift+F10 (entry 22 of the key table) opens the help
** page and waits again, any other key closes the window.
**
** Macros: 1 the start (colours, the mask as a nested mask run), 2 before
** the first field (key bar, the key wait), 3 nothing, 5 the help page.
*/
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/progrep.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zrep {

namespace {

constexpr const char* kHilfeseite = "KAP_2B\\017_Report___Verwaltung.html";

/* The variables: the key names of the functions, the "ESC" field, the
** four picture characters. */
STRING g_name[kFunktionen + 1] = {};
STRING g_esc = nullptr;
STRING g_legende[4] = {};

/* One line: the function shown left and right (0 none, -1 the "ESC"
** field) and their texts. */
struct Zeile {
  int zeile;
  int links;
  const char* links_text;
  int rechts;
  const char* rechts_text;
};
const Zeile kZeilen[] = {
    {2, 9, OEM("Löschen Zeichen"), -1, "Abbruch"},
    {3, 2, OEM("Einfüge-Modus"), 4, "Ende Reporteingabe"},
    {4, 7, OEM("Löschen vorher. Zeich."), 0, nullptr},
    {5, 3, OEM("Löschen Zeile"), 0, nullptr},
    {6, 10, OEM("Löschen Zeilenrest"), 23, "Cursor +10 Positionen"},
    {7, 25, OEM("Einf. gelöschte Zeile "), 24, "Cursor -10 Positionen"},
    {8, 26, "Einf. gel. Zeilenrest ", 0, nullptr},
    {10, 0, nullptr, 1, "Auskunft"},
    {11, 18, OEM("Rollen vorwärts"), 6, "ASCII-Zeichensatz"},
    {12, 21, OEM("Rollen rückwärts"), 0, nullptr},
    {14, 0, nullptr, 12, "Erzeugen Maskenfeld"},
    {15, 17, "Duplizieren Zeichen", 13, "Probedruck"},
    {16, 19, "Duplizieren Zeile", 8, "Linienmodus"},
    {17, 20, "Verschieben Block", 11, "Feldattribute"},
    {18, 0, nullptr, 22, "Datei lesen/schreiben"},
};

/* The heading bars (row, first and last column, text). */
struct Balken {
  int zeile, von, bis;
  const char* text;
};
const Balken kBalken[] = {
    {1, 10, 29, OEM("  Löschen/Einfügen")}, {1, 49, 68, "      Beenden"},       {5, 49, 68, "  Cursor-Steuerung"},
    {9, 49, 68, "   Hilfe/Auskunft"},      {10, 10, 29, "       Rollen"},       {13, 49, 68, "  Sonderfunktionen"},
    {14, 10, 29, " Duplizieren/Versch."},
};

void balken_zeichnen() {
  zo_print_style = 0;
  zo_print_font = 1;
  for (const Balken& b : kBalken) {
    std::string t = b.text;
    t.resize(static_cast<size_t>(b.bis - b.von + 1), ' ');
    __wfarb(3);
    zmask::ausgeben(b.zeile, b.von, t);
  }
  std::string t = OEM(" Bitte beliebige Taste drücken");
  t.resize(31, ' ');
  __wfarb(6);
  zmask::ausgeben(22, 25, t);
  __wfarb(1);
}

struct Maske {
  std::vector<std::string> texte_speicher, felder_speicher;
  std::vector<zshell::MaskenText> texte;
  std::vector<zshell::MaskenFeld> felder;
};
Maske g_maske;

/* A display field in matt inverse of n characters; the first field runs
** the key wait before its input. */
std::string anzeigefeld(int zeile, int spalte, int n, bool erstes, bool aenderbar = false) {
  std::string d = feld_deskriptor(zeile, spalte, n, 'H', 'M', 'A', 'N', erstes ? 2 : 0, 0, 'A', std::string(n, '&'));
  if (!aenderbar) d[13] = 'N';
  return d;
}

void maske_bauen() {
  Maske& m = g_maske;
  std::vector<std::pair<int, int>> orte;
  std::vector<STRING*> variablen;
  auto text = [&](int zeile, int spalte, const std::string& t) {
    m.texte_speicher.push_back(t);
    orte.emplace_back(zeile, spalte);
  };
  auto feld = [&](const std::string& d, STRING* var) {
    m.felder_speicher.push_back(d);
    variablen.push_back(var);
  };
  /* the separating line: the stored-text code 7 stands for the single
  ** vertical line, 179 */
  for (int r = 1; r <= 18; ++r) text(r, 39, "\xB3");
  bool erstes = true;
  for (const Zeile& z : kZeilen) {
    for (int seite = 0; seite < 2; ++seite) {
      const int f = seite == 0 ? z.links : z.rechts;
      const int spalte = seite == 0 ? 4 : 43;
      if (f == 0) continue;
      if (f < 0) {
        feld(anzeigefeld(z.zeile, spalte, 3, false, true), &g_esc);
      } else {
        feld(anzeigefeld(z.zeile, spalte, 10, erstes), &g_name[f]);
        erstes = false;
      }
      text(z.zeile, spalte + 13, seite == 0 ? z.links_text : z.rechts_text);
    }
  }
  const int spalten[4] = {4, 15, 35, 50};
  const char* legende[4] = {"= Datum", "= alphanumerisch", "= numerisch", "= numerisch mit Nullunt."};
  for (int i = 0; i < 4; ++i) {
    feld(anzeigefeld(20, spalten[i], 1, false), &g_legende[i]);
    text(20, spalten[i] + 2, legende[i]);
  }
  for (size_t i = 0; i < m.texte_speicher.size(); ++i) {
    m.texte.push_back({orte[i].first, orte[i].second, m.texte_speicher[i].c_str()});
  }
  for (size_t i = 0; i < m.felder_speicher.size(); ++i) {
    zshell::MaskenFeld f{m.felder_speicher[i].c_str()};
    f.text = variablen[i];
    m.felder.push_back(f);
  }
}

void m1_start(zshell::Modul& m);
void m2_warten(zshell::Modul& m);
void m3_nichts(zshell::Modul&) {}
void m5_hilfe(zshell::Modul&) { dienste().hilfe(kHilfeseite); }

const zshell::MacroEintrag kMacros[] = {{1, m1_start}, {2, m2_warten}, {3, m3_nichts}, {5, m5_hilfe}};

void variablen(zshell::Modul&) {
  for (int k = 1; k <= kFunktionen; ++k) g_name[k] = __hinit(10);
  g_esc = __hinit(3);
  zshell::setzen(g_esc, "ESC");
  const char* zeichen[4] = {"^", "&", "#", "$"};
  for (int i = 0; i < 4; ++i) {
    g_legende[i] = __hinit(1);
    zshell::setzen(g_legende[i], zeichen[i]);
  }
}

zshell::MaskenDef g_def;

const zshell::ModulDef& modul_def() {
  static zshell::ModulDef d = [] {
    maske_bauen();
    g_def = zshell::MaskenDef{22, 78, 4, 0, "Auskunft", 1, 2};
    g_def.texte = g_maske.texte.data();
    g_def.texte_anzahl = static_cast<int>(g_maske.texte.size());
    g_def.felder = g_maske.felder.data();
    g_def.felder_anzahl = static_cast<int>(g_maske.felder.size());
    return zshell::ModulDef{"progrepa", false, &g_def, 1, kMacros, 4, variablen, 0};
  }();
  return d;
}

zshell::Modul& modul() {
  static zshell::Modul& m = *new zshell::Modul{modul_def()};
  return m;
}

/* Macro 1: the key names of the key table, the colours, the mask. */
void m1_start(zshell::Modul& m) {
  for (int k = 1; k <= kFunktionen; ++k) zshell::setzen(g_name[k], tastentext(k).substr(0, 10));
  win_standard = 0;
  const int paare[7][2] = {{0, 7}, {0, 7}, {15, 3}, {0, 7}, {0, 7}, {2, 7}, {3, 7}};
  const int nummern[7] = {5, 1, 3, 4, 2, 6, 7};
  for (int i = 0; i < 7; ++i) __setco2(nummern[i], paare[i][0], paare[i][1]);
  zo_text_font = 1;
  zshell::maske_rufen(m, 1);
  __wclose(1);
  m.sprung = 1;
  m.mnr = 0;
}

/* Macro 2: the key bar of empty buttons (the reference manual stays), the
** editors' pressed buttons raised, the text font; then the key wait. */
void m2_warten(zshell::Modul& m) {
  for (int i = 1; i <= 20; ++i) __onfu(i, m.funkma, m.funkte, 3, const_cast<char*>("@LEER.ICO"));
  __onfu(36, m.funkma, m.funkte, 3, const_cast<char*>("@LEER.ICO"));
  std::string hilfe = zmask::handbuch_knopf();
  __onfu(37, m.funkma, m.funkte, 5, hilfe.data());
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  zshell::Werkbank& w = zshell::werkbank();
  for (int t : {w.knopf_gedrueckt_masken, w.knopf_gedrueckt_reports}) {
    if (t > 0) __icon_mode(t, 1);
  }
  zmask::textschrift_setzen();
  balken_zeichnen();
  const std::string hilfetaste = zshell::text(e_f[22]);
  for (;;) {
    std::string k;
    {
      zshell::Zwischenwerte zw;
      k = zshell::text(__cget());
    }
    if (endmenue == 1) break;
    if (k == hilfetaste) {
      m5_hilfe(m);
      continue;
    }
    break;
  }
  win_standard = 1;
  m.sprung = 1;
  m.mnr = 0;
}

}  // namespace

int progrepa() { return zshell::modul_starten(modul()); }

}  // namespace zrep
