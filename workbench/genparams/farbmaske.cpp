/*
** progparm's colour table (mask 3): the seven DOS colour pairs of generated
** programs, edited as the preset of the generation presets (mask 2's
** button) or as the workbench's own table (menu choice 87), and the three
** stored forms of such a table (progparm.h).
*/
#include <cstdlib>
#include <cstring>
#include <string>

#include "masks/editor.h"
#include "platform/oemtext.h"
#include "workbench/genparams/parmintern.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/maskenregel.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/werkbank.h"

namespace genparam {

using namespace zshell;

namespace {

/* The pairs of each store's groups 1..7. */
const int kReihenfolge[3][7] = {
    {1, 3, 2, 4, 7, 6, 5}, /* program table */
    {5, 1, 3, 2, 4, 7, 6}, /* preset */
    {1, 2, 3, 4, 5, 6, 7}, /* workbench table */
};

const int* reihenfolge(Farbspeicher s) { return kReihenfolge[static_cast<int>(s)]; }

double zahl(const std::string& t, size_t pos) {
  const std::string z = pos < t.size() ? t.substr(pos, 2) : std::string();
  return static_cast<double>(std::atoi(z.c_str()));
}

}  // namespace

std::string farben_text(const Farbpaare& f, Farbspeicher s) {
  std::string t;
  for (int g = 0; g < 7; ++g) {
    const int p = reihenfolge(s)[g];
    t += zwei_ziffern(f.vg[p]) + zwei_ziffern(f.hg[p]);
  }
  return t;
}

Farbpaare farben_lesen(const std::string& ziffern, Farbspeicher s) {
  Farbpaare f;
  for (int g = 0; g < 7; ++g) {
    const int p = reihenfolge(s)[g];
    f.vg[p] = zahl(ziffern, static_cast<size_t>(4 * g));
    f.hg[p] = zahl(ziffern, static_cast<size_t>(4 * g + 2));
  }
  return f;
}

void vordergrund_minus(double& vg, double& hg) {
  if (--vg < 0) {
    vg = 15;
    if (--hg < 0) hg = 7;
  }
}

void vordergrund_plus(double& vg, double& hg) {
  if (++vg > 15) {
    vg = 0;
    if (++hg > 7) hg = 0;
  }
}

void hintergrund_minus(double& vg, double& hg) {
  if (--hg < 0) {
    hg = 7;
    if (--vg < 0) vg = 15;
  }
}

void hintergrund_plus(double& vg, double& hg) {
  if (++hg > 7) {
    hg = 0;
    if (++vg > 15) vg = 0;
  }
}

namespace {

constexpr int kMatrixZeile = 3, kMatrixSpalte = 40, kMusterSpalte = 26;
constexpr int kFeldStandard = 15, kFeldAbbrechen = 16, kFeldSpeichern = 17;

const char* const kPaarNamen[8] = {"",         "NORMAL", "INTENSIVE", "INVERSE", "DARK",
                                   "STANDARD", "MESSAGE", "HEADER"};
/* The 12-character sample texts of the pairs. */
std::string muster(int p) {
  std::string t = kPaarNamen[p];
  t.resize(12, ' ');
  return t;
}

/* The preview palette, entries 0..15. */
const int kPalette[16][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                             {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                             {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
                             {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

void palette(int i) { __gr_rgb(i, kPalette[i][0], kPalette[i][1], kPalette[i][2]); }

bool in_feldmacro() { return zolm::durchlauf == 0; }

/* While the mask draws in pair 1: the run time's standard-colour switch and
** its companion flag off (the cells show the pairs' palette colours), the
** cells and samples in print font 3 and the plain print style; the pair's
** colours and the print look are given back afterwards, and the switch is
** on again when the workbench's standard-colour setting (line 122) is. */
struct Zeichnen {
  int vg = 0, hg = 0;
  int schrift = zo_print_font, stil = zo_print_style;
  Zeichnen() {
    win_standard = 0;
    win_standard_farbe = 0;
    zo_print_font = 3;
    zo_print_style = 0;
    __wfarb(1);
    vg = __e_col(1);
    hg = __e_col(2);
  }
  ~Zeichnen() {
    __setco2(1, vg, hg);
    __wfarb(1);
    zo_print_font = schrift;
    zo_print_style = stil;
    if (parameter(par::versionsmarke) == "1") win_standard = 1;
  }
  void zelle(int f, int b, int zeile, int spalte, const std::string& text) {
    __setco2(1, f, b);
    __wfarb(1);
    __print_at(zeile, spalte, text.c_str());
  }
};

/* The workbench's own table (line 121), or the pairs in force before the
** line has one. */
std::string werkbank_tabelle() {
  const std::string& t = parameter(par::werkbank_farben);
  return ohne_blanks(t).empty() ? werkbank_farben_lesen() : t;
}

/* Restores the workbench's colours: palette entries 1..7 back to their
** standard dark colours and the colour pairs 1..7 from the workbench
** table. */
void werkbank_farben_zurueck() {
  for (int i = 1; i <= 7; ++i) palette(i);
  farbpaare_aus_text(werkbank_tabelle());
  __wfarb(1);
}

void macro75_zurueck(Modul&) { werkbank_farben_zurueck(); }

/* Macro 76: the sample lines in the pairs' current colours. */
void macro76_muster(Modul&) {
  ParmDialog& d = parm();
  Zeichnen z;
  for (int p = 1; p <= 7; ++p)
    z.zelle(static_cast<int>(d.farben.vg[p]), static_cast<int>(d.farben.hg[p]) & 7, 3 + p, kMusterSpalte, muster(p));
}

/* Macro 22 removes the colour keys; macro 74 binds them to the current
** field, with the click handler. */
void macro74_tasten(Modul& m) {
  taste(m, 25, 102, "Vordergrund-Farbe - 1");
  taste(m, 26, 103, "Vordergrund-Farbe + 1");
  taste(m, 27, 104, "Hintergrund-Farbe - 1");
  taste(m, 28, 105, "Hintergrund-Farbe + 1");
  ereignis_binden(m, 132, 106);
}

/* Macro 101: the matrix of the 128 combinations, once per opening. */
void macro101_zeichnen(Modul& m) {
  ParmDialog& d = parm();
  macro_rufen(m, 22);
  if (d.zeichnen != 1) return;
  d.zeichnen = 0;
  for (int i = 0; i < 16; ++i) palette(i);
  {
    Zeichnen z;
    for (int b = 0; b <= 7; ++b)
      for (int f = 0; f <= 15; ++f) z.zelle(f, b, kMatrixZeile + b, kMatrixSpalte + f, "X");
  }
  macro76_muster(m);
  d.markiert_vg = d.markiert_hg = -1;
  werkbank_farben_zurueck();
}

/* Step 8: the background of the current pair checked, its fields shown
** again, its cell marked in the matrix and its sample drawn. False when
** the check keeps the cursor in the field. */
bool vorschau(Modul& m) {
  ParmDialog& d = parm();
  const int p = d.paar;
  if (d.farben.hg[p] > 7) {
    fehlermeldung(OEM("Maximalwert für Hintergrundfarbe ist 7"));
    d.farben.hg[p] = 7;
    if (in_feldmacro()) {
      __hanzg(2 * p);
      feld_bleibt(m);
      return false;
    }
  }
  __hanzg(2 * p - 1);
  __hanzg(2 * p);
  const int f = static_cast<int>(d.farben.vg[p]), b = static_cast<int>(d.farben.hg[p]);
  if (f == d.markiert_vg && b == d.markiert_hg) return true;
  {
    Zeichnen z;
    if (d.markiert_vg >= 0) {
      palette(d.markiert_vg);
      palette(d.markiert_hg);
      z.zelle(d.markiert_vg, d.markiert_hg, kMatrixZeile + d.markiert_hg, kMatrixSpalte + d.markiert_vg, "X");
    }
    for (int i : {0, 7, 15}) palette(i);
    if (b == 7)
      z.zelle(15, 0, kMatrixZeile + b, kMatrixSpalte + f, "X");
    else
      z.zelle(0, 7, kMatrixZeile + b, kMatrixSpalte + f, "X");
    d.markiert_vg = f;
    d.markiert_hg = b;
    palette(f);
    palette(b);
    z.zelle(f, b, 3 + p, kMusterSpalte, muster(p));
  }
  werkbank_farben_zurueck();
  return true;
}

/* Entering a colour field of pair p. */
void paar_betreten(Modul& m, int p) {
  parm().paar = p;
  if (!vorschau(m)) return;
  macro_rufen(m, 74);
}

/* Macro 73: input end bound to the save, the matrix drawn. */
void macro73_beginn(Modul& m) {
  taste(m, 24, 70, "PROGPARM.VORBELEGUNG.SPEICHERN");
  macro_rufen(m, 101);
}

void macro24_feld1(Modul& m) {
  parm().hilfeseite = "KAP_2B\\029_Farben_ZOLM_GENERATOR_C.html";
  if (macro_rufen(m, 73)) return;
  paar_betreten(m, 1);
}
void macro26_paar1(Modul& m) { paar_betreten(m, 1); }
void macro28_paar2(Modul& m) { paar_betreten(m, 2); }
void macro29_paar3(Modul& m) { paar_betreten(m, 3); }
void macro30_paar4(Modul& m) { paar_betreten(m, 4); }
void macro31_paar5(Modul& m) { paar_betreten(m, 5); }
void macro32_paar6(Modul& m) { paar_betreten(m, 6); }
void macro33_paar7(Modul& m) { paar_betreten(m, 7); }

/* Macro 25: after a foreground field. */
void macro25_vordergrund(Modul& m) {
  ParmDialog& d = parm();
  if (d.farben.vg[d.paar] <= 15) return;
  fehlermeldung(OEM("Maximalwert für Vordergrundfarbe ist 15"));
  d.farben.vg[d.paar] = 15;
  __hanzg(2 * d.paar - 1);
  if (in_feldmacro()) feld_bleibt(m);
}

void macro27_hintergrund(Modul& m) { vorschau(m); }

void macro34_letztes(Modul& m) {
  if (!vorschau(m)) return;
  macro_rufen(m, 22);
}

/* Macro 35: "Standard&farben". */
void macro35_standard(Modul& m) {
  parm().farben = Farbpaare{};
  for (int i = 1; i <= 14; ++i) __hanzg(i);
  macro_rufen(m, 76);
}

/* Macro 36: "ESC = &Abbrechen": the colour mask ends, nothing is stored. */
void macro36_abbrechen(Modul& m) {
  m.sprung = 1;
  m.mnr = 0;
}

/* The four colour keys on the current pair. */
void farbtaste(Modul& m, void (*schritt)(double&, double&)) {
  ParmDialog& d = parm();
  schritt(d.farben.vg[d.paar], d.farben.hg[d.paar]);
  vorschau(m);
}
void macro102(Modul& m) { farbtaste(m, vordergrund_minus); }
void macro103(Modul& m) { farbtaste(m, vordergrund_plus); }
void macro104(Modul& m) { farbtaste(m, hintergrund_minus); }
void macro105(Modul& m) { farbtaste(m, hintergrund_plus); }

/* Macro 106: a click in the matrix picks its colours for the current pair;
** a click on a pair's row outside it goes to that pair's foreground. */
void macro106_klick(Modul& m) {
  ParmDialog& d = parm();
  const int r = mouse_y, c = mouse_x;
  if (r >= kMatrixZeile && r <= kMatrixZeile + 7 && c >= kMatrixSpalte && c <= kMatrixSpalte + 15) {
    d.farben.vg[d.paar] = c - kMatrixSpalte;
    d.farben.hg[d.paar] = r - kMatrixZeile;
    vorschau(m);
    return;
  }
  if (r < 4 || r > 10) {
    __bell();
    return;
  }
  m.fenr = (r - 4) * 2 + 1;
  m.sprung = 1;
}

/* Macro 71: the preset into the mask. */
void macro71_voreinstellung(Modul&) {
  parm().farben = farben_lesen(generierte_farben(), Farbspeicher::voreinstellung);
  parm().farben_geladen = true;
}

/* Runs the colour mask nested, with its title. */
void farbmaske_rufen(Modul& m, const char* titel) {
  ParmDialog& d = parm();
  d.zeichnen = 1;
  std::strncpy(d.farbtitel, titel, sizeof d.farbtitel - 1);
  wy = 9;
  wx = 2;
  maske_rufen(m, kFarbmaske);
  __wclose(1);
  werkbank_farben_zurueck();
  macro_rufen(m, 22);
}

/* Macro 23: the preset colour table of "Voreinstellung Generierungs-
** Parameter"; saved through its button, it ends that mask too. */
void macro23_voreinstellung(Modul& m) {
  if (macro_rufen(m, 71)) return;
  parm().farben_per_knopf = 1;
  taste_aus(m, 11);
  farbmaske_rufen(m, "MS-DOS-Farben im generierten Programm");
  taste(m, 11, 54, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  ereignis_binden(m, 132, 55);
  if (parm().farben_per_knopf == 0) {
    m.sprung = 1;
    m.mnr = 0;
  }
}

/* The table of one program while proggenr has progparm edit it. */
struct Programmfarben {
  std::string* farben = nullptr;
  std::string titel;
  bool gespeichert = false;
};
Programmfarben g_programm;

/* Macro 53: the workbench's own colour table (menu choice 87). */
void macro53_werkbank(Modul& m) {
  parm().farben = farben_lesen(werkbank_tabelle(), Farbspeicher::werkbank);
  farbmaske_rufen(m, "Farben ZOLM-GENERATOR-C");
}

}  // namespace

void programmfarben_maske(Modul& m) {
  if (!g_programm.farben) return;
  parm().farben = farben_lesen(*g_programm.farben, Farbspeicher::programm);
  farbmaske_rufen(m, g_programm.titel.c_str());
}

bool programmfarben_speichern() {
  if (werkbank().menuewahl != kWahlProgrammfarben || !g_programm.farben) return false;
  *g_programm.farben = farben_text(parm().farben, Farbspeicher::programm);
  g_programm.gespeichert = true;
  return true;
}

bool programmfarben_bearbeiten(Modul& aufrufer, const std::string& programm, std::string& farben) {
  std::string tabelle = farben;
  tabelle.resize(28, '0');
  g_programm = Programmfarben{&tabelle, OEM("MS-DOS-Farben im Programm ") + programm, false};
  int& wahl = werkbank().menuewahl;
  const int vorher = wahl;
  wahl = kWahlProgrammfarben;
  programm_rufen(aufrufer, "progparm");
  wahl = vorher;
  const bool gespeichert = g_programm.gespeichert;
  g_programm = Programmfarben{};
  if (gespeichert) farben = tabelle;
  return gespeichert;
}

void farbmaske_tabellen(std::vector<std::string>& speicher, std::vector<MaskenFeld>& felder,
                        std::vector<MaskenText>& texte, std::vector<MaskenBox>& boxen) {
  ParmDialog& d = parm();
  auto feld_neu = [&](const Regel& r, double* zahl, const char* steuerung = nullptr,
                      const char* beschriftung = nullptr) {
    speicher.push_back(beschreibung(r));
    felder.push_back(MaskenFeld{speicher.back().c_str(), nullptr, zahl, steuerung, nullptr, beschriftung});
  };
  texte.push_back({3, 18, "VG  HG"});
  for (int p = 1; p <= 7; ++p) texte.push_back({3 + p, 4, kPaarNamen[p]});
  static const int kVor[8] = {0, 26, 28, 29, 30, 31, 32, 33};
  for (int p = 1; p <= 7; ++p) {
    feld_neu({3 + p, 18, 2, 'H', 'D', true, 'A', "", p == 1 ? 24 : kVor[p], 25}, &d.farben.vg[p]);
    feld_neu({3 + p, 22, 2, 'H', 'D', true, 'A', "", kVor[p], p == 7 ? 34 : 27}, &d.farben.hg[p]);
  }
  feld_neu({3, 60, 18, 'B', 'N', true, 'A', "", 0, 35}, nullptr, "ZOLM_TYPE_03;;;;J;;L;A;", "Standard&farben");
  feld_neu({6, 60, 18, 'B', 'N', true, 'A', "", 0, 36}, nullptr, "ZOLM_TYPE_02;;;;J;;L;A;", "ESC = &Abbrechen");
  feld_neu({9, 60, 18, 'P', 'N', true, 'A', "", 0, 18}, nullptr, "ZOLM_TYPE_01;;;;J;;L;A;", "F12 = &Speichern");
  (void)kFeldStandard;
  (void)kFeldAbbrechen;
  (void)kFeldSpeichern;
  boxen.push_back({"0200211057D01\x81L", ""});
  boxen.push_back({"0203911056D01\x81L", ""});
}

void farbmaske_macros(std::vector<MacroEintrag>& macros) {
  const MacroEintrag eigene[] = {
      {23, macro23_voreinstellung}, {24, macro24_feld1},      {25, macro25_vordergrund}, {26, macro26_paar1},
      {27, macro27_hintergrund},    {28, macro28_paar2},      {29, macro29_paar3},       {30, macro30_paar4},
      {31, macro31_paar5},          {32, macro32_paar6},      {33, macro33_paar7},       {34, macro34_letztes},
      {35, macro35_standard},       {36, macro36_abbrechen},  {53, macro53_werkbank},    {71, macro71_voreinstellung},
      {73, macro73_beginn},         {74, macro74_tasten},     {75, macro75_zurueck},     {76, macro76_muster},
      {101, macro101_zeichnen},     {102, macro102},          {103, macro103},           {104, macro104},
      {105, macro105},              {106, macro106_klick},
  };
  macros.insert(macros.end(), std::begin(eigene), std::end(eigene));
}

/* Before the save of macro 70: in the colour mask the current pair is
** checked first (a failed check keeps the cursor: m.sprung set, nothing
** stored). The table goes to the preset (menu choice 81, and only when it
** was loaded from it in this call: the stored preset is never replaced by
** values it was not loaded from) or to the workbench's own table (line
** 121), whose pairs are put in force. */
bool farben_speichern_vorbereiten(Modul& m) {
  ParmDialog& d = parm();
  const bool farbmaske = m.mnr == kFarbmaske;
  if (farbmaske && !vorschau(m)) return false;
  if (werkbank().menuewahl == 81) {
    if (d.farben_geladen) generierte_farben_setzen(farben_text(d.farben, Farbspeicher::voreinstellung));
  } else if (farbmaske && werkbank().menuewahl != kWahlProgrammfarben) {
    parameter(par::werkbank_farben) = farben_text(d.farben, Farbspeicher::werkbank);
    farbpaare_aus_text(parameter(par::werkbank_farben));
    __wfarb(1);
  }
  return true;
}

}  // namespace genparam
