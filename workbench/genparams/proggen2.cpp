/*
** proggen2: the switches of the generated program. The generation dialog
** (F8) calls it for its current program; two pages of check boxes show the
** 86 switches in the order of their names (page 1 the first 57, page 2 the
** next 28; "ZZZGR_WINDOW", which sorts last, on neither), and F12 writes
** them as the program's SC record.
**
** Macros: 1 the whole dialog, 3 and 8 the keys of a page's first box, 4
** page 2, 5 save, 6 cancel on page 1, 9 cancel on page 2, 10 back to page
** 1, 11 the key set-up, 12 the switches read, 13 sorted, 14 and 15 the
** cursor keys of page 1, 16 the help page, 17 redraw, 18 Esc on page 2, 19
** to 21 the cursor keys of page 2.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/oemtext.h"
#include "workbench/genparams/proggen2.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/schalter.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using namespace zshell;

namespace {

constexpr int kSeite1 = 57;

struct Schalterdialog {
  std::vector<int> position;     /* sorted entry i (1-based) -> its position */
  std::vector<STRING> wert;      /* sorted entry i -> its check box */
  std::string gespeichert;       /* the values read, by position */
  int zurueck = 0;               /* return to page 1 */
  std::string hilfeseite;
  char titel[80] = {};
};

Schalterdialog& sd() {
  static Schalterdialog s;
  return s;
}

void ende(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

void springen(Modul& m, int feld) {
  m.fenr = feld;
  m.sprung = 1;
}

void macro1_dialog(Modul& m) {
  Schalterdialog& s = sd();
  s.hilfeseite = "KAP_3A\\022_Schalter.html";
  for (int n : {11, 12, 13}) {
    if (macro_rufen(m, n)) return;
  }
  const std::string t = "Schalter im generierten Programm " + ohne_blanks_hinten(feld(dialog().programm));
  std::strncpy(s.titel, t.c_str(), sizeof s.titel - 1);
  taste(m, 24, 5, "Speichern");
  taste(m, 26, 14, "PROGGEN2.CURSR");
  taste(m, 25, 15, "PROGGEN2.CURSL");
  maske_rufen(m, 1);
  __wclose(1);
  ende(m);
}

void macro3_seite1_tasten(Modul& m) {
  taste(m, 31, 4, "PROGGENR.MASKE.30.WEITER");
  taste_aus(m, 30);
}

/* Macro 4: page 2, nested in page 1. */
void macro4_seite2(Modul& m) {
  Schalterdialog& s = sd();
  s.zurueck = 1;
  taste(m, 23, 18, OEM("Rücksprung"));
  taste(m, 26, 19, "PROGGEN2.CURSR.2");
  taste(m, 25, 20, "PROGGEN2.CURSL.2");
  taste(m, 27, 21, "PROGGEN2.CURSO.2");
  maske_rufen(m, 2);
  __wclose(1);
  taste_aus(m, 23);
  if (s.zurueck) {
    taste(m, 26, 14, "PROGGEN2.CURSR");
    taste(m, 25, 15, "PROGGEN2.CURSL");
    taste_aus(m, 27);
    springen(m, 1);
  } else {
    ende(m);
  }
}

/* Macro 5: the switches written as the SC record; the dialog ends. */
void macro5_speichern(Modul& m) {
  Schalterdialog& s = sd();
  std::string werte = s.gespeichert;
  werte.resize(kSchalter, 'X');
  for (size_t i = 1; i < s.wert.size(); ++i) {
    werte[static_cast<size_t>(s.position[i] - 1)] = angekreuzt(s.wert[i]) ? 'X' : ' ';
  }
  int a = 0, b = 0;
  if (schalter_speichern(parameter(par::arbeitsverzeichnis), feld(dialog().programm), werte, a, b) != 0)
    dateifehler("WRITE zolmprgm", a, b);
  s.zurueck = 0;
  ende(m);
}

void macro6_abbrechen(Modul& m) { ende(m); }

void macro8_seite2_tasten(Modul& m) {
  taste(m, 30, 10, "PROGGENR.MASKE.31.ZURUECK");
  taste_aus(m, 31);
}

void macro9_abbrechen2(Modul&) { __puff3(0, e_home->p); }

void macro10_zurueck(Modul& m) { ende(m); }

void macro11_tasten(Modul& m) {
  standard_tasten(m, 16, 17);
  __anzeig_icons(0);
}

/* Macros 12 and 13: the stored switches, in the order of their names. */
void macro12_lesen(Modul&) {
  sd().gespeichert = schalter_lesen(parameter(par::arbeitsverzeichnis), feld(dialog().programm)).werte;
}

void macro13_sortieren(Modul&) {
  Schalterdialog& s = sd();
  const std::vector<int> p = schalter_sortiert();
  s.position.assign(1, 0);
  s.position.insert(s.position.end(), p.begin(), p.end());
  for (size_t i = 1; i < s.wert.size(); ++i) {
    const char c = s.gespeichert[static_cast<size_t>(s.position[i] - 1)];
    setzen(s.wert[i], c == ' ' ? " " : "X");
  }
}

/* The cursor keys (step 6 of the switches' rules). */
void macro14_rechts(Modul& m) {
  const int b = m.fenr;
  if (b + 19 <= kSeite1) return springen(m, b + 19);
  if (b == 60) return macro4_seite2(m);
  springen(m, b + 1);
}

void macro15_links(Modul& m) {
  const int b = m.fenr;
  if (b > 19 && b <= kSeite1) return springen(m, b - 19);
  if (b > 1) springen(m, b - 1);
}

int seite2_n() { return kSchalter - kSeite1; }

void macro19_rechts2(Modul& m) {
  const int b = m.fenr, n = seite2_n();
  if (b >= n) return springen(m, b + 1);
  if (b + 19 <= n) return springen(m, b + 19);
  springen(m, n);
}

void macro20_links2(Modul& m) {
  const int b = m.fenr, n = seite2_n();
  if (b > 19 && b <= n) return springen(m, b - 19);
  if (b == 1) return macro10_zurueck(m);
  springen(m, b - 1);
}

void macro21_hoch2(Modul& m) {
  if (m.fenr == 1) return macro10_zurueck(m);
  springen(m, m.fenr - 1);
}

void macro16_hilfe(Modul&) { hilfeseite_oeffnen(sd().hilfeseite); }
void macro17_neu(Modul& m) { dform(m); }

void macro18_esc2(Modul& m) {
  sd().zurueck = 0;
  ende(m);
}

/* ------------------------------------------------------------ the pages */

struct Seiten {
  std::vector<std::string> beschreibungen;
  std::vector<MaskenFeld> felder[2];
  std::vector<MaskenText> texte[2];
  std::vector<MaskenDef> masken;
};

std::string kasten(int zeile, int spalte, int vor, int nach) {
  char b[80];
  std::snprintf(b, sizeof b, "%02d%02d00100 NCDJIAJ           N%03d%03dA00              %03d&", zeile,
                spalte > 99 ? 99 : spalte, vor, nach, spalte);
  return b;
}

std::string knopf(int spalte, int laenge, char art, int nach) {
  char b[80];
  std::snprintf(b, sizeof b, "21%02d%03d00 NBNJIAJ           N000%03dA00              %03d", spalte, laenge, nach,
                spalte);
  std::string d = b;
  d[11] = art;
  return d + std::string(static_cast<size_t>(laenge), '&');
}

Seiten& seiten() {
  static Seiten s;
  if (!s.masken.empty()) return s;
  s.beschreibungen.reserve(100);
  const std::vector<int> sortiert = schalter_sortiert();
  auto feld_neu = [](int seite, const std::string& d, STRING* v, const char* stil, const char* text) {
    s.beschreibungen.push_back(d);
    s.felder[seite].push_back(MaskenFeld{s.beschreibungen.back().c_str(), v, nullptr, stil, nullptr, text});
  };
  for (int k = 1; k <= kSeite1; ++k) {
    const int zeile = (k - 1) % 19 + 1;
    const int spalte = k <= 19 ? 2 : k <= 38 ? 24 : 50;
    feld_neu(0, kasten(zeile, spalte, k == 1 ? 3 : 0, k == kSeite1 ? 4 : 0), &sd().wert[static_cast<size_t>(k)],
             nullptr, nullptr);
    s.texte[0].push_back(MaskenText{zeile, spalte + 3, kSchalterNamen[sortiert[static_cast<size_t>(k - 1)] - 1]});
  }
  feld_neu(0, knopf(3, 22, 'P', 5), nullptr, "ZOLM_TYPE_01;;;;J;;L;A;", "F12 = &Speichern");
  feld_neu(0, knopf(29, 22, 'B', 6), nullptr, "ZOLM_TYPE_02;;;;J;;L;A;", "ESC = &Abbrechen");
  feld_neu(0, knopf(55, 22, 'B', 4), nullptr, "ZOLM_TYPE_03;;;;J;;L;A;", "&Weiter >>");
  for (int k = 1; k <= kSchalter - kSeite1 - 1; ++k) {
    const int zeile = (k - 1) % 19 + 1;
    const int spalte = k <= 19 ? 2 : 27;
    feld_neu(1, kasten(zeile, spalte, k == 1 ? 8 : 0, 0), &sd().wert[static_cast<size_t>(kSeite1 + k)], nullptr,
             nullptr);
    s.texte[1].push_back(
        MaskenText{zeile, spalte + 3, kSchalterNamen[sortiert[static_cast<size_t>(kSeite1 + k - 1)] - 1]});
  }
  feld_neu(1, knopf(3, 22, 'P', 5), nullptr, "ZOLM_TYPE_01;;;;J;J;L;A;", "F12 = &Speichern");
  feld_neu(1, knopf(29, 22, 'B', 9), nullptr, "ZOLM_TYPE_02;;;;J;J;L;A;", "ESC = &Abbrechen");
  feld_neu(1, knopf(55, 22, 'B', 10), nullptr, "ZOLM_TYPE_03;;;;J;J;L;A;", OEM("<< &Zurück"));
  for (int seite = 0; seite < 2; ++seite) {
    MaskenDef md{22, 78, 2, 0, sd().titel};
    md.texte = s.texte[seite].data();
    md.texte_anzahl = static_cast<int>(s.texte[seite].size());
    md.felder = s.felder[seite].data();
    md.felder_anzahl = static_cast<int>(s.felder[seite].size());
    s.masken.push_back(md);
  }
  return s;
}

void variablen(Modul&) {
  Schalterdialog& s = sd();
  /* the vector was sized before the pages took the addresses of its entries */
  for (size_t i = 1; i < s.wert.size(); ++i) {
    s.wert[i] = __hinit(1);
    setzen(s.wert[i], "X");
  }
}

const MacroEintrag kMacros[] = {
    {1, macro1_dialog},     {3, macro3_seite1_tasten}, {4, macro4_seite2},  {5, macro5_speichern},
    {6, macro6_abbrechen},  {8, macro8_seite2_tasten}, {9, macro9_abbrechen2}, {10, macro10_zurueck},
    {11, macro11_tasten},   {12, macro12_lesen},       {13, macro13_sortieren}, {14, macro14_rechts},
    {15, macro15_links},    {16, macro16_hilfe},       {17, macro17_neu},   {18, macro18_esc2},
    {19, macro19_rechts2},  {20, macro20_links2},      {21, macro21_hoch2},
};

}  // namespace

int proggen2() {
  static const ModulDef def = [] {
    /* the check boxes' variables exist before the pages bind them */
    if (sd().wert.empty()) sd().wert.assign(kSchalter, nullptr);
    Seiten& s = seiten();
    return ModulDef{"proggen2", false, s.masken.data(), 2, kMacros, static_cast<int>(std::size(kMacros)), variablen,
                    0};
  }();
  static Modul& m = *new Modul{def};
  return modul_starten(m);
}

}  // namespace genparam
