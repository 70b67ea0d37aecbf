/*
** progrep2: start and end of the layout editor, its key loop, the 26 key
** functions, the fixed keys, leaving with the save questions, and the
** menu-command and program-end hooks.
**
** Macro numbers of the module: 1 the editor (its entry runs macro 1 only),
** 2 nothing (the toolbar's buttons, whose click delivers the function
** key), 3 the menu-command hook, 4 the program-end hook.
*/
#include "workbench/reportdesign/editor.h"

#include <algorithm>
#include <cstdlib>

#include "core/window.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/auftraege.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/attributlauf.h"
#include "workbench/reportdesign/dialog.h"
#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/progrep.h"
#include "workbench/reportdesign/progrep3.h"
#include "workbench/reportdesign/pruefung.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace zrep {

namespace {

using zshell::Modul;

constexpr int kLeer = 2; /* the macro that does nothing */
constexpr const char* kHilfeseite = "KAP_2B\\017_Report___Verwaltung.html";

/* ------------------------------------------------------------ keys */

std::string taste(int code) {
  if (code < 1000) return std::string(1, static_cast<char>(code));
  return std::string(1, static_cast<char>(255)) + static_cast<char>(code - 1000);
}
std::string f(int n) { return zshell::text(e_f[n]); }

const std::string kEsc = "\x1b", kEnter = "\r", kTab = "\t";
const std::string kLinks = taste(1075), kRechts = taste(1077), kHoch = taste(1072), kRunter = taste(1080);
const std::string kPos1 = taste(1071), kEndeTaste = taste(1079), kBildHoch = taste(1073), kBildRunter = taste(1081);
const std::string kShiftTab = taste(1015), kShiftEinfg = taste(1246), kMaus = taste(1255);
const std::string kShiftLinks = taste(1242), kShiftRechts = taste(1245), kShiftHoch = taste(1250),
                  kShiftRunter = taste(1251);
const std::string kStrgV = taste(22);

std::string naechste_taste() {
  zshell::Zwischenwerte w;
  return zshell::text(__cget());
}

void tippen_voraus(const std::string& k) { __puff3(0, k.c_str()); }

/* ------------------------------------------------------------ cursor movement */

bool reportzeile(const Reportzustand& z, int n) { return abschnitt(z, n) != 0; }
int letzte_spalte(const Reportzustand& z) { return std::max(z.kopf.width, 1); }

void zeile_runter(Reportzustand& z) {
  int n = z.zeile + 1;
  if (n <= z.letzte_zeile && !reportzeile(z, n)) ++n;
  z.zeile = n > z.letzte_zeile ? 2 : n;
}

void zeile_hoch(Reportzustand& z) {
  int n = z.zeile - 1;
  if (n >= 2 && !reportzeile(z, n)) --n;
  z.zeile = n < 2 ? std::max(z.letzte_zeile, 2) : n;
}

void cursor_rechts(Reportzustand& z) {
  if (z.spalte < letzte_spalte(z)) {
    ++z.spalte;
    return;
  }
  z.spalte = 1;
  zeile_runter(z);
}

void cursor_links(Reportzustand& z) {
  if (z.spalte > 1) {
    --z.spalte;
    return;
  }
  z.spalte = letzte_spalte(z);
  zeile_hoch(z);
}

void seite_hoch(Reportzustand& z) {
  z.zeile = std::max(z.zeile - 10, 2);
  if (!reportzeile(z, z.zeile) && z.zeile > 2) --z.zeile;
  if (!reportzeile(z, z.zeile)) z.zeile = std::min(z.zeile + 1, std::max(z.letzte_zeile, 2));
}

void seite_runter(Reportzustand& z) {
  z.zeile = std::min(z.zeile + 10, std::max(z.letzte_zeile, 2));
  if (!reportzeile(z, z.zeile)) z.zeile = std::min(z.zeile + 1, std::max(z.letzte_zeile, 2));
}

/* ------------------------------------------------------------ display settings */

/* The main window's grid (its cells shrink where the grid would not fit
** the screen; a pixel size given: the cells that fill it) and the rows the
** message boxes centre in. */
void hauptfenster(int zeilen, int spalten, int hoehe = 0, int breite = 0) {
  __gr_mainsize(zeilen, spalten, hoehe, breite, -9999, -9999);
  zshell::werkbank().hauptfenster_zeilen = zeilen;
}

std::string profil(const char* key) {
  zshell::Zwischenwerte w;
  STRING r = __minit(64, 1);
  __getprofilestring(__konst(zshell::werkbank().ini_name.c_str()), __konst("zolm"), __konst(key), r);
  std::string t = zshell::ohne_blanks(zshell::text(r));
  __xfree(r->p);
  __xfree(r);
  return t;
}

/* After the key overview: the fixed-pitch font, the text font of the
** settings (blank: 2; outside 0..8: 0) and the field style. */
void anzeige_wiederherstellen() {
  const std::string fest = zshell::werkbank().festfont.empty() ? "Courier New" : zshell::werkbank().festfont;
  __font(1, const_cast<char*>(fest.c_str()));
  const std::string t = profil("gr_textfont");
  const int n = t.empty() ? 2 : std::atoi(t.c_str());
  zo_text_font = n < 0 || n > 8 ? 0 : n;
  zo_field_style = 0;
}

/* ------------------------------------------------------------ the module */

void macro_nichts(Modul&) {}
void macro1_editor(Modul& m);
void macro3_menue(Modul& m);
void macro4_ende(Modul& m);

const zshell::MacroEintrag kMacros[] = {{1, macro1_editor}, {2, macro_nichts}, {3, macro3_menue}, {4, macro4_ende}};
const zshell::ModulDef kProgrep2 = {"progrep2", false, nullptr, 0, kMacros, 4, nullptr, 0};

/* CALL PROGRAM of a module with a function code (0: none); true when the
** editor must end (the called module ended the program). */
bool rufen(Reportzustand& z, Modul& m, const char* name, int code) {
  if (code) zshell::werkbank().menuewahl = code;
  const bool ende = zshell::programm_rufen(m, name);
  if (ende) z.ende = 1;
  return ende;
}

/* A request of the mask designer's second module on the report's layout
** (24 text file, 26 new field): the request code and a cleared "read"
** flag in the designer's state, which that module reads. */
bool anfrage(Reportzustand& z, Modul& m, int code) {
  zmask::Maskenzustand& mz = zmask::masken_zustand();
  mz.unterfunktion = code;
  mz.datei_gelesen = 0;
  return rufen(z, m, "progmsk2", code);
}

/* The field at the cursor is faulty: the message, the cursor on it. */
void fehlerhaft(Reportzustand& z) {
  zshell::fehlermeldung("Reportfeld ist fehlerhaft");
  z.zeile = z.fehler_zeile;
  z.spalte = z.fehler_spalte;
}

/* ------------------------------------------------------------ leaving */

enum Antwort { kAbbrechen, kJa, kNein, kUnveraendert };

/* The save question of a changed report (or of changed field attributes
** alone); kUnveraendert when nothing changed. */
Antwort speichern_fragen(const Reportzustand& z) {
  std::string frage;
  if (text_geaendert(z)) {
    frage = OEM("Der Report wurde verändert. Änderungen speichern ? ");
  } else if (z.attribute_geaendert) {
    frage = OEM("Feld-Attribute wurden verändert. Änderungen speichern ? ");
  } else {
    return kUnveraendert;
  }
  const std::string a = zshell::meldung(3, frage);
  return a == "J" ? kJa : a == "N" ? kNein : kAbbrechen;
}

/* Esc: true when the editor is left. */
bool esc(Reportzustand& z) {
  switch (speichern_fragen(z)) {
    case kAbbrechen:
      return false;
    case kJa:
      tippen_voraus(f(12));
      tippen_voraus(kEsc);
      tippen_voraus(kEsc);
      return false;
    default:
      return true;
  }
}

/* The questions of a hook: true when the command (or the end) may
** proceed. */
bool hook_fragen(Reportzustand& z, Modul& m) {
  switch (speichern_fragen(z)) {
    case kAbbrechen:
      return false;
    case kJa:
      return pruefen_und_speichern(z, m, true);
    case kNein:
      kopie_nehmen(z);
      z.attribute_geaendert = 0;
      return true;
    default:
      return true;
  }
}

/* A refused command wakes the key loop with an Enter that it drops. */
void verweigern(Reportzustand& z) {
  zo_event_result = 0;
  z.enter_schlucken = 1;
  tippen_voraus(kEnter);
}

/* The six menu entries that only change settings. */
bool einstellung(std::string eintrag) {
  if (!eintrag.empty() && eintrag[0] == '*') eintrag.erase(0, 1);
  eintrag = zshell::ohne_blanks(eintrag);
  static const char* const kEintraege[] = {"Windows-Standard-Farben",           "Farb-Bildschirm",
                                           "Graphischer Listendruck",           "Scrollbalken im Fullscreen-Editor",
                                           "Fettschrift im Fullscreen-Editor", OEM("RETURN-Taste löscht ab Cursorposition")};
  for (const char* e : kEintraege) {
    if (eintrag == e) return true;
  }
  return false;
}

/* Macro 3, the menu-command hook. */
void macro3_menue(Modul& m) {
  Reportzustand& z = report_zustand();
  if (!z.laeuft) return;
  if (einstellung(zshell::text(e_gr_menue))) {
    z.menue_verlaesst = 0;
    return;
  }
  if (!hook_fragen(z, m)) {
    verweigern(z);
    werkzeugleiste(z, m, kLeer);
    return;
  }
  z.menue_verlaesst = 1;
}

/* Macro 4, the program-end hook: the questions, then the workbench end. */
void macro4_ende(Modul& m) {
  Reportzustand& z = report_zustand();
  if (!z.laeuft) return;
  if (!hook_fragen(z, m)) {
    zo_event_result = 0;
    return;
  }
  rufen(z, m, "progende", 0);
}

/* ------------------------------------------------------------ the key functions */

/* Function n, matched in control-character form (strg) or by key names.
** true when the editor is left. */
bool funktion(Reportzustand& z, Modul& m, int n, bool strg) {
  Dienste& d = dienste();
  bool leiste = false;
  switch (n) {
    case 1:
      if (rufen(z, m, "progrepa", 0)) return true;
      anzeige_wiederherstellen();
      leiste = true;
      break;
    case 2:
      z.einfuegen = !z.einfuegen;
      break;
    case 3: d.zeile_loeschen(z); break;
    case 4: {
      const bool pruefung = z.aufrufcode == 5;
      const bool gespeichert = pruefen_und_speichern(z, m, pruefung);
      if (pruefung || (gespeichert && !z.gestoppt) || z.ende) return true;
      leiste = true;
      break;
    }
    case 5: case 15: case 16:
      __bell();
      break;
    case 6:
      if (rufen(z, m, "progrep3", 11)) return true;
      leiste = true;
      break;
    case 7: d.zeichen_vorher_loeschen(z); break;
    case 8:
      d.linienmodus(z);
      z.linienmodus = 0;
      leiste = true;
      break;
    case 9: d.zeichen_loeschen(z); break;
    case 10: d.zeilenrest_loeschen(z); break;
    case 11:
      feldpruefung(z, 0);
      if (z.fehler) {
        fehlerhaft(z);
      } else if (z.liste_aktuell == 0) {
        __bell();
      } else {
        attributlauf(z, m, false);
      }
      leiste = true;
      break;
    case 12:
      if (anfrage(z, m, 26)) return true;
      zeile_zeichnen(z, z.zeile);
      leiste = true;
      break;
    case 13:
      if (rufen(z, m, "progrep3", 13)) return true;
      break;
    case 14: break;
    case 17:
      if (z.spalte <= 1) {
        __bell();
      } else {
        const std::string& t = zeile(z, z.zeile);
        const size_t p = static_cast<size_t>(z.spalte - 2);
        d.tippen(z, static_cast<unsigned char>(p < t.size() ? t[p] : ' '));
        cursor_rechts(z);
      }
      break;
    case 18: d.rollen_vorwaerts(z); break;
    case 19: d.zeile_duplizieren(z); break;
    case 20:
      if (strg && !z.namen[20].empty()) {
        /* the key-name form starts the block function on the next pass */
        tippen_voraus(z.namen[20]);
        return false;
      }
      if (rufen(z, m, "progrep3", 19)) return true;
      leiste = true;
      break;
    case 21: d.rollen_rueckwaerts(z); break;
    case 22:
      if (anfrage(z, m, 24)) return true;
      /* a report read from a text file replaces the text model */
      if (zmask::masken_zustand().datei_gelesen == 1) {
        z.oben = z.links = 0;
        fenster_zeichnen(z, true);
      }
      leiste = true;
      break;
    case 23: z.spalte = std::min(z.spalte + 10, letzte_spalte(z)); break;
    case 24: z.spalte = std::max(z.spalte - 10, 1); break;
    case 25: d.zeile_einfuegen(z); break;
    case 26: d.zeilenrest_einfuegen(z); break;
    default: break;
  }
  if (leiste && !z.ende) werkzeugleiste(z, m, kLeer);
  return z.ende != 0;
}

/* A mouse click into the layout. */
void mausklick(Reportzustand& z, Modul& m) {
  const int row = std::clamp(mouse_y, 1, z.fenster_zeilen), col = std::clamp(mouse_x, 1, z.fenster_spalten);
  z.zeile = std::clamp(row + z.oben, 1, std::max(z.letzte_zeile, 1));
  z.spalte = std::clamp(col + z.links, 1, letzte_spalte(z));
  __win_mouse_set(z.zeile - z.oben + 0.5, z.spalte - z.links + 0.5);
  const int zeile = z.zeile, spalte = z.spalte;
  if (rufen(z, m, "progrep3", 20)) return;
  if (zshell::werkbank().menuewahl == 20) {
    feldpruefung(z, 0);
    if (z.fehler) {
      fehlerhaft(z);
    } else if (z.liste_anzahl > 0) {
      attributlauf(z, m, false);
      z.zeile = zeile;
      z.spalte = spalte;
    }
  }
  werkzeugleiste(z, m, kLeer);
}

/* The fixed keys: true when the key is one of them; *raus when the editor
** is left. */
bool feste_taste(Reportzustand& z, Modul& m, const std::string& k, bool* raus) {
  if (k == f(22)) {
    dienste().hilfe(kHilfeseite);
  } else if (k == f(24)) {
    fenster_zeichnen(z, false);
  } else if (k == kEsc) {
    *raus = esc(z);
  } else if (k == kLinks) {
    cursor_links(z);
  } else if (k == kRechts) {
    cursor_rechts(z);
  } else if (k == kHoch) {
    zeile_hoch(z);
  } else if (k == kRunter) {
    zeile_runter(z);
  } else if (k == kBildHoch) {
    seite_hoch(z);
  } else if (k == kBildRunter) {
    seite_runter(z);
  } else if (k == kEnter) {
    if (z.enter_schlucken) {
      z.enter_schlucken = 0;
    } else {
      zeile_runter(z);
      z.spalte = 1;
    }
  } else if (k == kTab) {
    z.spalte = std::min(z.spalte + 10, letzte_spalte(z));
  } else if (k == kShiftTab) {
    z.spalte = std::max(z.spalte - 10, 1);
  } else if (k == kPos1) {
    z.spalte = 1;
  } else if (k == kEndeTaste) {
    z.spalte = letzte_spalte(z);
  } else if (k == kMaus) {
    mausklick(z, m);
  } else if (k == kShiftLinks || k == kShiftRechts || k == kShiftHoch || k == kShiftRunter) {
    *raus = funktion(z, m, 20, false);
  } else if (k == kShiftEinfg || k == kStrgV) {
    dienste().einfuegen_ablage(z);
  } else {
    return false;
  }
  return true;
}

/* Whether some function's key string begins with k and is longer. */
bool anfang_einer_folge(const Reportzustand& z, const std::string& k) {
  for (int n = 1; n <= kFunktionen; ++n) {
    for (const std::string* s : {&z.strg[n], &z.namen[n]}) {
      if (s->size() > k.size() && s->compare(0, k.size(), k) == 0) return true;
    }
  }
  return false;
}

/* One pass of the key loop from the key read: true when the editor is
** left. */
bool taste_verarbeiten(Reportzustand& z, Modul& m, std::string k) {
  for (;;) {
    const bool ausgenommen = k.size() == 1 && (k[0] == 3 || k[0] == 22 || k[0] == 24);
    for (int n = 1; n <= kFunktionen && !ausgenommen; ++n) {
      const bool strg = !z.strg[n].empty() && k == z.strg[n];
      if (strg || (!z.namen[n].empty() && k == z.namen[n])) return funktion(z, m, n, strg);
    }
    bool raus = false;
    if (feste_taste(z, m, k, &raus)) return raus;
    if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32) {
      dienste().tippen(z, static_cast<unsigned char>(k[0]));
      k = kRechts;
      continue;
    }
    if (anfang_einer_folge(z, k)) {
      k += naechste_taste();
      continue;
    }
    __bell();
    return false;
  }
}

void tastenschleife(Reportzustand& z, Modul& m) {
  z.zeile = 2;
  z.spalte = 1;
  while (!z.ende) {
    z.zeile = std::max(z.zeile, 2);
    z.spalte = std::max(z.spalte, 1);
    ansicht_folgen(z);
    __stat_einfg(0);
    statuszeile(z);
    __anzeig_icons(0);
    cursor_setzen(z);
    if (taste_verarbeiten(z, m, naechste_taste())) break;
  }
}

/* Macro 1: the editor. */
void macro1_editor(Modul& m) {
  Reportzustand& z = report_zustand();
  zustand_leeren(z);
  tasten_bauen(z);
  if (!text_laden(z).ok()) return;
  long hoehe = 0, breite = 0;
  __getscreensize(&hoehe, &breite);
  fenster_masse(z.letzte_zeile, z.kopf.width, static_cast<int>(hoehe), &z.fenster_zeilen, &z.fenster_spalten);
  /* the main window's size before: after a wide report its cells come back */
  win::RECT vorher{0, 0, 0, 0};
  if (zolm::haupt_hwnd) win::GetWindowRect(zolm::haupt_hwnd, &vorher);
  __wfarb(1);
  __cls();
  hauptfenster(z.fenster_zeilen, z.fenster_spalten);
  __stat_einfg(0);
  statuszeile(z);
  fenster_zeichnen(z, true);
  werkzeugleiste(z, m, kLeer);
  if (felder_laden(z).ok()) {
    /* the hooks: the menu command, the program end (ON EXIT given back) */
    int (*ende_vorher)(int) = gfunkma[180];
    const int ende_nr = gfunknr[180];
    int (*menue_vorher)(int) = gfunkma[135];
    const int menue_nr = gfunknr[135];
    gfunkma[135] = m.r.macros;
    gfunknr[135] = 3;
    gfunkma[180] = m.r.macros;
    gfunknr[180] = 4;
    z.laeuft = 1;
    tastenschleife(z, m);
    z.laeuft = 0;
    gfunkma[135] = menue_vorher;
    gfunknr[135] = menue_nr;
    gfunkma[180] = ende_vorher;
    gfunknr[180] = ende_nr;
  }
  blockknopf_loesen(z);
  __zo_status_text(__konst(""));
  __wfarb(1);
  __cls();
  hauptfenster(22, 80, vorher.bottom - vorher.top, vorher.right - vorher.left);
}

}  // namespace

Modul& editor_modul() {
  static Modul& m = *new Modul{kProgrep2};
  return m;
}

int progrep2() { return zshell::modul_starten(editor_modul()); }

bool pruefen_und_speichern(Reportzustand& z, Modul& m, bool still) {
  feldpruefung(z, 1);
  if (z.fehler) {
    fehlerhaft(z);
    return false;
  }
  return attributlauf(z, m, still) && !z.ende;
}

void reportdesigner_anmelden() {
  zshell::programm_eintragen("progrep2", progrep2);
  zshell::programm_eintragen("progrp4w", progrp4w);
  zshell::programm_eintragen("progrep3", progrep3);
  zshell::programm_eintragen("progrep", progrep);
  zshell::programm_eintragen("progrepa", progrepa);
  /* the character table, the text file and the new field are the mask
  ** designer's, the latter two on the layout handed over here */
  if (!zshell::programm("progmsk3")) zshell::programm_eintragen("progmsk3", zmask::progmsk3);
  if (!zshell::programm("progmsk2")) zshell::programm_eintragen("progmsk2", zmask::progmsk2);
  zmask::report_layout_anmelden(als_textlayout);
}

}  // namespace zrep
