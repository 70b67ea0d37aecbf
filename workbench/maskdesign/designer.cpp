/*
** progmask: the designer run, its MENUE and EXIT handlers, and the
** designer's registration in the workbench's table of modules.
*/
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/maskdesign/grafikeditor.h"
#include "workbench/maskdesign/vorschau.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zmask {

namespace {

constexpr int kEvMeldung = 92, kEvMenue = 135, kEvMenueEsc = 139, kEvExit = 180, kEvDoppelklick = 221;
constexpr const char* kHilfeseite = "KAP_2B\\001_Programm___Verwaltung.html";

void macro_start(zshell::Modul& m);
void macro_menue(zshell::Modul&);
void macro_exit(zshell::Modul&);
void macro_leer(zshell::Modul&) { ++designer().makros; }
void macro_menue_danach(zshell::Modul&);
void macro_exit_danach(zshell::Modul& m);
void macro_doppelklick(zshell::Modul&);

const zshell::MacroEintrag kMacros[] = {
    {kMacroStart, macro_start},
    {kMacroMenue, macro_menue},
    {kMacroExit, macro_exit},
    {kMacroLeer, macro_leer},
    {kMacroMenueDanach, macro_menue_danach},
    {kMacroExitDanach, macro_exit_danach},
    {kMacroDoppelklick, macro_doppelklick},
};

const zshell::ModulDef kProgmask = {"progmask", false, nullptr, 0, kMacros, static_cast<int>(std::size(kMacros)),
                                    nullptr, 0};

void binden(int ereignis, int macro) { zshell::ereignis_binden(progmask_modul(), ereignis, macro); }

/* The menu item that was chosen (without a leading "*"). */
std::string menuepunkt() {
  std::string t = zshell::text(e_gr_menue);
  if (!t.empty() && t[0] == '*') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

/* One of the workbench's settings items, which change a setting and leave
** the designer alone. */
bool einstellungspunkt() {
  static const char* const kPunkte[] = {
      "Windows-Standard-Farben",           "Farb-Bildschirm", "Graphischer Listendruck",
      "Scrollbalken im Fullscreen-Editor", "Fettschrift im Fullscreen-Editor",
      OEM("RETURN-Taste löscht ab Cursorposition"),
  };
  const std::string t = menuepunkt();
  for (const char* p : kPunkte) {
    if (t == p) return true;
  }
  return false;
}

bool zeilen_geaendert(const Maskenzustand& z) {
  for (int i = 1; i <= std::min(z.zeilen_vorrat, kZeilenFeld); ++i) {
    if (z.maskenzeile[i] != z.maskenzeile_alt[i]) return true;
  }
  return false;
}

/* The designer stays: no menu command is carried out, the key bar is
** shown again and a RETURN wakes the key loop, which draws again without
** moving the cursor. */
void bleiben(Designer& d) {
  zo_event_result = 0.0;
  if (d.fuer_exit) d.exit_ablehnen = true;
  leiste_zeigen(d);
  const bool fenster = d.z->fenstermaske == "J" && wtiefe == d.maskentiefe && d.maskentiefe == d.grundtiefe + 1;
  if (wtiefe == 0 || fenster) {
    d.z->return_vorgemerkt = 1;
    tasten_einreihen({"\r"});
  }
}

/* The question of rows or attributes: false when the designer stays. */
bool aenderung_frage(Designer& d, const char* text) {
  const std::string a = zshell::meldung(3, text);
  if (a != "J" && a != "N") {
    bleiben(d);
    return false;
  }
  gfunkma[kEvMeldung] = nullptr;
  gfunknr[kEvMeldung] = 0;
  if (a == "J" && !speichern_bei_menue(d)) {
    /* A faulty field: the designer stays with the cursor on it; also the
    ** end of the workbench waits, the mask is not lost. */
    bleiben(d);
    return false;
  }
  Maskenzustand& z = *d.z;
  for (int i = 1; i <= kZeilenFeld; ++i) z.maskenzeile_alt[i] = z.maskenzeile[i];
  return true;
}

/* The menu handler: the user chose a workbench menu item (or ends the
** workbench, fuer_exit) while the key loop waits. */
void menue_behandeln(Designer& d) {
  Maskenzustand& z = *d.z;
  if (!d.fuer_exit && einstellungspunkt()) return;
  const Macroeditor& e = macroeditor();
  const bool editor = z.macroeditor_aktiv == 1;
  if (editor && e.text_geaendert && e.text_geaendert()) {
    const std::string a =
        zshell::meldung(3, OEM("Der Macro wurde geändert.;Soll der Macro gespeichert werden ? "));
    if (a != "J" && a != "N") {
      zo_event_result = 0.0;
      if (d.fuer_exit) d.exit_ablehnen = true;
      if (e.tastenleiste) e.tastenleiste();
      return;
    }
    if (a == "J") macro_speichern(d);
    if (e.text_geaendert_loeschen) e.text_geaendert_loeschen();
  }
  boxen_abfragen(d);
  bool weiter = true;
  if (zeilen_geaendert(z)) {
    weiter = aenderung_frage(d, OEM("Die Maske wurde verändert. Änderungen speichern ? "));
  } else if (z.attribute_geaendert == 1) {
    weiter = aenderung_frage(d, OEM("Feld-Attribute wurden verändert. Änderungen speichern ? "));
  }
  if (!weiter) return;
  z.attribute_geaendert = 0;
  if (editor) {
    textschrift_setzen();
    farben_zuruecksetzen(z);
  }
  /* The command is carried out: the designer leaves. */
  d.menue_vorgemerkt = true;
  d.verlassen = true;
}

void macro_start(zshell::Modul& m) {
  (void)m;
  Designer& d = designer();
  d.hilfeseite = kHilfeseite;
  designer_lauf(d);
}

void macro_menue(zshell::Modul&) {
  Designer& d = designer();
  ++d.makros;
  d.fuer_exit = false;
  menue_behandeln(d);
}

void macro_exit(zshell::Modul&) {
  Designer& d = designer();
  ++d.makros;
  d.fuer_exit = true;
  d.exit_ablehnen = false;
  menue_behandeln(d);
  d.fuer_exit = false;
  if (d.exit_ablehnen) {
    zo_event_result = 0.0;
    zo_event_flag = 1;
    return;
  }
  modul_rufen(d, "progende");
}

void macro_menue_danach(zshell::Modul&) {
  if (!einstellungspunkt()) designer().menue_vorgemerkt = true;
}

void macro_exit_danach(zshell::Modul& m) { zshell::programm_rufen(m, "progende"); }

void macro_doppelklick(zshell::Modul&) {
  Designer& d = designer();
  ++d.makros;
  d.doppelklick = true;
  tasten_einreihen({zshell::text(e_mouse)});
}

}  // namespace

/* ------------------------------------------------------------ helpers */

Designer& designer() {
  static Designer d;
  return d;
}

zshell::Modul& progmask_modul() {
  static zshell::Modul& m = *new zshell::Modul{kProgmask};
  return m;
}

bool laeuft(const Designer& d) { return !d.verlassen && endmenue != 1; }

bool modul_rufen(Designer& d, const char* name) {
  if (zshell::programm_rufen(*d.m, name)) {
    d.verlassen = true;
    return true;
  }
  return false;
}

bool programmpruefung() { return zshell::werkbank().menuewahl == 5; }

std::string taste_f(int n) { return n >= 1 && n <= 24 ? zshell::text(e_f[n]) : std::string(); }

const char* const kEscText = "\x1b";

void tasten_einreihen(std::initializer_list<std::string> tasten) {
  for (const std::string& t : tasten) {
    if (!t.empty()) __puff3(0, t.c_str());
  }
}

bool taste_nehmen() {
  /* INKEY$ on empty queues hands a driving script its next step: the keys
  ** of a script not yet typed are not pending, so it waits meanwhile */
  win::automation::hold_script(true);
  bool genommen = false;
  {
    zshell::Zwischenwerte zw;
    genommen = __ink()->len != 0;
  }
  win::automation::hold_script(false);
  return genommen;
}

void tastatur_leeren() {
  while (taste_nehmen()) {
  }
}

void leiste_zeigen(Designer& d) { tastenleiste_bauen(*d.m, *d.z, kMacroLeer); }

/* ------------------------------------------------------------ the run */

namespace {

/* What a designer run changes of the workbench and gives back however it
** ends: the event bindings, the grid, the windows, the status line. */
class Lauf {
 public:
  explicit Lauf(Designer& d) : d_(d) {
    for (int e : {kEvMenue, kEvMenueEsc, kEvExit, kEvDoppelklick}) alt_.push_back({e, gfunkma[e], gfunknr[e]});
  }
  ~Lauf() {
    Maskenzustand& z = *d_.z;
    binden(kEvMenue, kMacroMenueDanach);
    binden(kEvExit, kMacroExitDanach);
    binden(kEvMenueEsc, kMacroLeer);
    while (wtiefe > d_.grundtiefe) __wclose(1);
    {
      zshell::Zwischenwerte zw;
      __zo_status_text(__konst(";"));
    }
    __wfarb(1);
    __cls();
    const zshell::Werkbank& w = zshell::werkbank();
    __gr_mainsize(w.raster_akt_zeilen > 0 ? w.raster_akt_zeilen : 22, w.raster_akt_spalten > 0 ? w.raster_akt_spalten : 80,
                  0, 0, -9999, -9999);
    tasten_freigeben(z);
    z.designer_aktiv = 0;
    for (const Bindung& b : alt_) {
      gfunkma[b.ereignis] = b.handler;
      gfunknr[b.ereignis] = b.macro;
    }
  }
  Lauf(const Lauf&) = delete;
  Lauf& operator=(const Lauf&) = delete;

 private:
  struct Bindung {
    int ereignis;
    int (*handler)(int);
    int macro;
  };
  Designer& d_;
  std::vector<Bindung> alt_;
};

}  // namespace

void maske_laden_zeigen(Designer& d) {
  Maskenzustand& z = *d.z;
  if (!laeuft(d)) return;
  maske_laden(z);
  statuszeile_zeigen(z);
  maske_zeichnen(z, d.grundtiefe);
  d.maskentiefe = wtiefe;
}

void maske_neu_zeigen(Designer& d) {
  Maskenzustand& z = *d.z;
  maske_zeichnen(z, d.grundtiefe);
  d.maskentiefe = wtiefe;
  if (z.boxen_anzeigen == 1 && z.grafikmodus == 0) boxen_zeichnen(z, 2);
}

void designer_lauf(Designer& d) {
  Maskenzustand& z = *d.z;
  /* 3. The grid fits the mask. */
  const int zeilen = z.masken_hoehe > 24 ? static_cast<int>(z.masken_hoehe) : 24;
  const int spalten =
      z.masken_breite > 80 ? static_cast<int>(z.masken_breite) + (z.fenstermaske == "J" ? 1 : 0) : 80;
  Lauf lauf(d);
  __wfarb(1);
  __cls();
  __gr_mainsize(zeilen, spalten, 0, 0, -9999, -9999);
  z.schirmzeilen = zeilen;
  /* 4., 5. */
  z.boxen_anzeigen = 0;
  z.boxanzahl = 0;
  z.einfuegemodus = 0;
  z.titel_im_editor = zshell::werkbank().parameter[206].empty() ? "J" : zshell::werkbank().parameter[206].substr(0, 1);
  maske_laden_zeigen(d);
  if (!laeuft(d)) return;
  /* 6. */
  binden(kEvMenueEsc, kMacroLeer);
  binden(kEvMenue, kMacroMenue);
  binden(kEvExit, kMacroExit);
  z.designer_aktiv = 1;
  z.attribute_geaendert = 0;
  /* 7. */
  tastenschleife(d);
}

int progmask() {
  Designer& d = designer();
  zshell::Modul& m = progmask_modul();
  d.m = &m;
  d.z = &masken_zustand();
  d.verlassen = false;
  d.stop = false;
  d.menue_vorgemerkt = false;
  d.grundtiefe = wtiefe;
  d.maskentiefe = wtiefe;
  return zshell::modul_starten(m);
}

/* Enters the designer's modules in the workbench's table of modules; the
** standard report (progstrp) and the program generators are entered by
** their own area. */
void designer_anmelden() {
  zshell::programm_eintragen("progmask", progmask);
  zshell::programm_eintragen("progmsk3", progmsk3);
  zshell::programm_eintragen("progausk", progausk);
  zshell::programm_eintragen("progmsk2", progmsk2);
  zshell::programm_eintragen("progmsk6", progmsk6);
  zshell::programm_eintragen("progshow", progshow);
  zshell::programm_eintragen("progms5w", progms5w);
  zshell::programm_eintragen("progbutt", progbutt);
  zshell::programm_eintragen("progbutw", progbutw);
  attributdialog_eintragen();
  einfuegen_eintragen();
}

}  // namespace zmask
