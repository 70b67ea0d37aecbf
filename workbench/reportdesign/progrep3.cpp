/*
** progrep3: the character table, the test print and the start of the
** block operation.
**
** Macros: 1 the start (the function of the code, then the module ends), 2
** nothing (the key-bar buttons), 3 the help page (Shift+F10), 4 the mask
** redrawn (Shift+F12), 5 the test print (after the device field).
*/
#include "workbench/reportdesign/progrep3.h"

#include <algorithm>
#include <cstdlib>

#include "platform/oemtext.h"
#include "platform/print.h"
#include "workbench/maskdesign/zustand.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/block.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/listendruck.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zrep {

namespace {

using zshell::Modul;

constexpr int kLeer = 2, kHilfe = 3, kNeu = 4;
constexpr int kGeraetLaenge = 44;

std::string g_hilfeseite;
STRING g_geraet = nullptr; /* the device field: the workbench's output device */

std::string gross(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

/* The key set-up of every start. */
void tasten(Modul& m) {
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 38, 24, 27, 28, 30, 31, 34, 35})
    __onfu(k, m.funkma, m.funkte, -1, const_cast<char*>(""));
  const std::string& hilfe = zshell::werkbank().hilfe_knopf;
  __onfu(37, m.funkma, m.funkte, kHilfe, const_cast<char*>(hilfe.c_str()));
  __onselfu(22, const_cast<char*>(hilfe.c_str()));
  __onfu(39, m.funkma, m.funkte, kNeu, const_cast<char*>("-----"));
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
}

/* Code 11: the key bar of empty buttons, then the character table. */
void zeichentabelle(Modul& m) {
  for (int k = 1; k <= 20; ++k) __onfu(k, m.funkma, m.funkte, kLeer, const_cast<char*>("@LEER.ICO"));
  __onfu(36, m.funkma, m.funkte, kLeer, const_cast<char*>("@LEER.ICO"));
  __icons(0, 0, m.funkte);
  __anzeig_icons(0);
  zmask::masken_zustand().unterfunktion = 11;
  zshell::programm_rufen(m, "progmsk3");
}

/* ------------------------------------------------------------ the test print */

/* LPRINT of bytes, with a line end or without. */
void lprint(const std::string& t, bool zeilenende) {
  zshell::Zwischenwerte w;
  STRING s = __minit(static_cast<int>(t.size()) + 1, 1);
  std::copy(t.begin(), t.end(), s->p);
  s->len = static_cast<int>(t.size());
  __pra(-2, nullptr, 0, s, zeilenende ? " " : ";");
  __xfree(s->p);
  __xfree(s);
}

/* The list output on the printer the dialog opened: Courier New on a
** raster of 132 columns by the lines per page, the left indent. */
void raster_einrichten() {
  int zeilen = std::atoi(zshell::parameter(zshell::par::drucklaenge).c_str());
  zshell::druckraster_einrichten(zeilen > 0 ? zeilen : 72);
}

/* Macro 5: the test print to the device of the field. */
void m5_probedruck(Modul& m) {
  Reportzustand& z = report_zustand();
  const std::string eingabe = zshell::ohne_blanks_hinten(zshell::text(g_geraet));
  zshell::parameter(zshell::par::ausgabegeraet) = eingabe;
  Druckausgabe d;
  if (!druck_oeffnen(eingabe, &d)) {
    zshell::feld_bleibt(m);
    return;
  }
  for (int n = 1; n <= z.letzte_zeile; ++n) {
    if (z.art[n] == kTrenner) continue;
    std::string t = zeile(z, n);
    t.resize(static_cast<size_t>(std::max(z.kopf.width, 0)), ' ');
    lprint(t, true);
  }
  lprint(std::string(1, '\f'), false);
  druck_schliessen(d);
  m.sprung = 1;
  m.mnr = 0;
}

/* Code 13: the mask "Probedruck" on the workbench's output device. */
void probedruck(Modul& m) {
  g_hilfeseite = "KAP_2B\\018_Verwalten_Report_Beschreibung.html";
  zshell::fest_setzen(g_geraet, zshell::parameter(zshell::par::ausgabegeraet));
  const int tiefe = wtiefe;
  wy = 0;
  wx = 0;
  zshell::maske_rufen(m, 1);
  zshell::parameter(zshell::par::ausgabegeraet) = zshell::ohne_blanks_hinten(zshell::text(g_geraet));
  while (wtiefe > tiefe) __wclose(1);
}

/* ------------------------------------------------------------ the module */

void m1_start(Modul& m) {
  tasten(m);
  Reportzustand& z = report_zustand();
  switch (zshell::werkbank().menuewahl) {
    case 11:
      zeichentabelle(m);
      break;
    case 13:
      probedruck(m);
      break;
    case 19:
    case 20:
      g_hilfeseite = "KAP_2B\\004_Gestalten_Masken_Layout.html";
      /* a block that was marked tells the editor so: the code changes */
      if (blockoperation(z, m, zshell::werkbank().menuewahl == 20, kLeer)) zshell::werkbank().menuewahl = 0;
      break;
    default:
      break;
  }
  m.sprung = 1;
  m.mnr = 0;
}

void m2_nichts(Modul&) {}
void m3_hilfe(Modul&) { zshell::hilfeseite_oeffnen(g_hilfeseite); }
void m4_neu(Modul& m) { zshell::dform(m); }

// clang-format off
const zshell::MaskenText kTexte[] = {{2, 2, OEM("Ausgabegerät:")}};
const zshell::MaskenFeld kFelder[] = {
    {"021604400 NMDJIAJ           N000005A00              016"
     "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", &g_geraet},
};
// clang-format on

const zshell::MaskenDef kMasken[] = {
    {3, 60, 4, 4, "Probedruck", 0, 0, 0, 0, 0, 0, kTexte, 1, kFelder, 1},
};

const zshell::MacroEintrag kMacros[] = {
    {1, m1_start}, {2, m2_nichts}, {3, m3_hilfe}, {4, m4_neu}, {5, m5_probedruck},
};

void variablen(Modul&) { g_geraet = __minit(kGeraetLaenge, 1); }

const zshell::ModulDef kProgrep3 = {"progrep3", false, kMasken, 1, kMacros, static_cast<int>(std::size(kMacros)),
                                    variablen, 0};

}  // namespace

int progrep3() {
  static Modul& m = *new Modul{kProgrep3};
  return zshell::modul_starten(m);
}

bool druck_oeffnen(const std::string& geraet, Druckausgabe* d) {
  const std::string eingabe = zshell::ohne_blanks_hinten(geraet);
  const bool grafisch = zshell::parameter(zshell::par::grafik_listendruck) == "J";
  d->gdi_vorher = gr_gdiprint_fl;
  if (zshell::ueber_druckdialog(eingabe, grafisch)) {
    /* PRN and LPT1..LPT3 name the default printer here */
    gr_gdiprint_fl = 1;
    __prin("", hilf_frei);
    long h = 1;
    __winprint(&h, pnull);
    if (h != 1) {
      gr_gdiprint_fl = d->gdi_vorher;
      return false;
    }
    raster_einrichten();
  } else {
    const std::string drucker = rohdrucker(eingabe);
    if (drucker.empty()) {
      zshell::fehlermeldung("Kein Drucker mit dem Namen " + eingabe + " vorhanden");
      return false;
    }
    gr_gdiprint_fl = 0;
    __prin(drucker.c_str(), hilf_frei);
  }
  if (!grafisch) {
    const std::string s = zshell::steuerzeichen(zshell::parameter(zshell::par::druck_steuerzeichen));
    if (!s.empty()) lprint(s, false);
  }
  return true;
}

void druck_schliessen(const Druckausgabe& d) {
  __prin("", hilf_frei);
  gr_gdiprint_fl = d.gdi_vorher;
}

std::string rohdrucker(const std::string& geraet) {
  std::string g = gross(zshell::ohne_blanks_hinten(geraet));
  if (!g.empty() && g.back() == ':') g.pop_back();
  if (g.empty() || g == "PRN" || g == "LPT1" || g == "LPT2" || g == "LPT3") return "prn";
  win::PrinterInfo p;
  if (!win::find_printer(zshell::ohne_blanks_hinten(geraet), &p)) return {};
  return "@" + p.device;
}

}  // namespace zrep
