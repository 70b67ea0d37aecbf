/*
** The character-mode key loop of the mask designer: one key at a time (a
** key number), mapped to one of the 26 designer actions (by the designer
** key table) or to a fixed key, else typed into the row at the cursor; and
** what the actions do in character mode.
*/
#include <algorithm>

#include "core/buttonbar.h"
#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/aktionen.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/maskensaetze.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/meldungen.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace key = zolm::key;

namespace {

/* The paste of mask data, as its module registers it; the stand-in rings
** the bell. */
struct Einfuegen {
  void (*einfuegen)(Designer& d);
};
void nur_klingeln(Designer&) { __bell(); }
Einfuegen g_einfuegen = {nur_klingeln};

constexpr int kEvDoppelklick = 221;

/* The number of a key of the run time's key wait in the designer's keys:
** the clicks as the special keys 255 and 253. */
int taste_nummer(int k) {
  if (k == key::kClick) return key::kSpecial + 255;
  if (k == key::kRightDown) return key::kSpecial + 253;
  if (k >= key::kSpecial) return key::kSpecial + (k - key::kSpecial) % 256;
  return static_cast<unsigned char>(k);
}

std::string& zeile(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}

/* A row cut or padded to the mask's width. */
std::string breit(std::string t, const Maskenzustand& z) {
  t.resize(static_cast<size_t>(std::max(z.spaltenzahl, 0)), ' ');
  return t;
}

bool box_zeichen(unsigned char c) {
  return (c >= 7 && c <= 9) || (c >= 11 && c <= 29) || c == 31 || (c >= 179 && c <= 218);
}

}  // namespace

void einfuegen_anmelden(void (*einfuegen)(Designer& d)) { g_einfuegen.einfuegen = einfuegen ? einfuegen : nur_klingeln; }

int taste_lesen(const Designer* d) {
  for (;;) {
    const int k = __wait_key();
    if (endmenue == 1 || (d && !laeuft(*d))) return kKeineTaste;
    if (k == 0 || k == key::kTaken || k == key::kMenuDone || k == key::kMenuDone2 || k >= key::kPseudo ||
        k == key::kRightUp || (k >= key::kMenu && k <= key::kMenuLast)) {
      continue;
    }
    if (k == key::kDoubleClick) {
      if (gfunkma[kEvDoppelklick] && gfunknr[kEvDoppelklick]) __ereignis(kEvDoppelklick);
      continue;
    }
    return taste_nummer(k);
  }
}

void zeichen_tippen(Designer& d, char c) { zeichen_tippen(d, c, nullptr); }

void zeichen_tippen(Designer& d, char c, Boxzeilen* boxzeilen) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, s = z.cursor_spalte;
  d.wiederholen = false;
  std::string& t = zeile(z, r);
  if (z.einfuegemodus == 1) {
    /* the character at the end of the edit area drops off */
    t.insert(static_cast<size_t>(s - 1), 1, c);
    t.erase(static_cast<size_t>(z.letzte_spalte), 1);
    zeile_zeigen(z, r);
    felder_verschieben(z, r, r, s, z.letzte_spalte, 0, 1);
    return;
  }
  t[static_cast<size_t>(s - 1)] = c;
  const Zellboxen b = boxzeilen ? zellboxen_suchen(z, *boxzeilen, r, s) : zellboxen_suchen(z, r, s);
  zellfarben_setzen(z, b.eigen);
  if (box_zeichen(static_cast<unsigned char>(c))) {
    ausgeben(r, s, " ");
    zo_print_style = 0;
  }
  ausgeben(r, s, std::string(1, c));
  zo_print_style = 0;
  nachbarboxen_zeichnen(z, b);
}

namespace {

/* ------------------------------------------------------------ helpers of the actions */

/* The fields marked `marke` appended again as copies with a blank mark at
** row r, their column moved by ds. */
void kopien_anhaengen(Maskenzustand& z, char marke, int r, int ds) {
  const int n = z.feldanzahl;
  for (int i = 1; i <= n && z.feldanzahl < std::min(z.felder_max, kFelderMax); ++i) {
    if (at_mark(z.at_texte[i]) != marke) continue;
    std::string t = z.at_texte[i];
    at_set_mark(t, ' ');
    t.replace(0, 5, at_position(r, std::clamp(at_number(t, at_col) + ds, 0, 299)));
    ++z.feldanzahl;
    z.at_texte[z.feldanzahl] = t;
    z.feldobjekt[z.feldanzahl] = 0;
  }
}

/* The fields marked "R" (a rotating row) get row r and the mark neu. */
void rollfelder_setzen(Maskenzustand& z, int r, char neu) {
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    std::string& t = z.at_texte[i];
    if (at_mark(t) != 'R') continue;
    t.replace(0, 2, at_position(r, 0).substr(0, 2));
    at_set_mark(t, neu);
  }
}

}  // namespace

/* Rows r..e rotated down (the last row comes to r) or up (r goes to e),
** with their fields; the fields of the row that goes round wait at row 0,
** marked "R". */
void rollen(Designer& d, bool vorwaerts) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, e = z.letzte_zeile;
  const int aus = vorwaerts ? e : r, ein = vorwaerts ? r : e;
  felder_markieren(z, 'R', aus, aus, 1, 999);
  rollfelder_setzen(z, 0, 'R');
  const std::string behalten = zeile(z, aus);
  const int schritt = vorwaerts ? -1 : 1;
  for (int i = aus; i != ein && laeuft(d); i += schritt) {
    felder_markieren(z, '*', i, i, 1, 999);
    sternfelder_entfernen(z);
    z.maskenzeile[i] = zeile(z, i + schritt);
    zeile_zeigen(z, i);
    felder_verschieben(z, i + schritt, i + schritt, 1, 999, -schritt, 0);
  }
  rollfelder_setzen(z, ein, ' ');
  z.maskenzeile[ein] = behalten;
  zeile_zeigen(z, ein);
}

namespace {


/* The attribute call of the field under the cursor after a quiet check
** (the attribute key, a double click). */
void feldattribute_am_cursor(Designer& d) {
  Maskenzustand& z = *d.z;
  maske_pruefen(d, 0);
  if (z.pruef_fehler == 1) {
    fehler_melden(d);
    return;
  }
  if (z.feldliste_aktuell == 0) {
    __bell();
    return;
  }
  const int r = z.cursor_zeile, s = z.cursor_spalte;
  rollbereich_holen(d, false);
  d.nur_aufbauen = 0;
  feldliste_abarbeiten(d);
  z.cursor_zeile = r;
  z.cursor_spalte = s;
  leiste_zeigen(d);
}

}  // namespace

void hilfeseite_oeffnen(const std::string& seite) {
  std::string pfad = "hilfe/" + seite;
  for (char& c : pfad) {
    if (c == '\\') c = '/';
    if (c == '#' || c == '$' || c == '(' || c == ')' || c == ' ' || c == '<' || c == '>') c = '_';
  }
  zshell::Zwischenwerte zw;
  const int r = __shell_execute(__konst("open"), __konst(pfad.c_str()), 0);
  if (r != 0) zshell::fehlermeldung("Fehler " + std::to_string(r) + ". Seite nicht gefunden: " + pfad);
}

namespace {

/* Back from the graphics editor (or started in graphics mode). */
void aus_grafikmodus(Designer& d) {
  Maskenzustand& z = *d.z;
  if (z.zeichenmodus_weiter != 1) {
    d.verlassen = true;
    return;
  }
  z.boxen_nur_zeigen = 0;
  z.boxen_anzeigen = 1;
  leiste_zeigen(d);
  if (z.pruef_abbruch == 1 || z.im_speicher == 1) {
    /* the mask as edited: a reload would drop what was not saved */
    z.pruef_abbruch = 0;
    z.im_speicher = 0;
    maske_neu_zeigen(d);
  } else {
    maske_laden_zeigen(d);
    boxen_zeichnen(z, 2);
  }
}

void grafikmodus_rufen(Designer& d) {
  Maskenzustand& z = *d.z;
  z.zeichenmodus_weiter = 0;
  if (modul_rufen(d, "progmsk6")) return;
  aus_grafikmodus(d);
}

/* Shift+F11: to graphics mode, when the mask is sound and its changes are
** decided. */
void zum_grafikmodus(Designer& d) {
  Maskenzustand& z = *d.z;
  maske_pruefen(d, 0);
  if (z.pruef_fehler == 1) {
    fehler_melden(d);
    return;
  }
  aenderungen_abfragen(d);
  if (d.abfrage_ergebnis == 1 || !laeuft(d)) return;
  if (d.abfrage_ergebnis == 2) {
    tastatur_leeren();
    tasten_einreihen({taste_f(12), taste_f(12), dialog_esc(), taste_f(23)});
    return;
  }
  const int r = z.cursor_zeile, s = z.cursor_spalte;
  z.grafikmodus = 1;
  maske_laden_zeigen(d);
  z.cursor_zeile = r;
  z.cursor_spalte = s;
  grafikmodus_rufen(d);
}

/* A click of the left button: in the designer's window, on a cell of the
** edit area. */
void mausklick(Designer& d) {
  Maskenzustand& z = *d.z;
  const bool doppelt = d.doppelklick;
  d.doppelklick = false;
  if (mouse_wtiefe != wtiefe || mouse_y < z.erste_zeile || mouse_y > z.letzte_zeile || mouse_x < z.erste_spalte ||
      mouse_x > z.letzte_spalte) {
    return;
  }
  z.cursor_zeile = mouse_y;
  z.cursor_spalte = mouse_x;
  if (doppelt) {
    maske_pruefen(d, 0);
    if (z.pruef_fehler == 0 && z.feldliste_anzahl > 0 && z.feldliste_aktuell > 0) feldattribute_am_cursor(d);
    return;
  }
  z.unterfunktion = 20;
  if (modul_rufen(d, "progmsk2") || z.unterfunktion == 20) return;
  const bool gezeigt = z.boxen_anzeigen == 1;
  boxen_laden(z);
  statuszeile_zeigen(z);
  leiste_zeigen(d);
  if (gezeigt) {
    z.boxen_nur_zeigen = 1;
    aktion_ausfuehren(d, Aktion::boxen_zeichnen);
  }
}

}  // namespace

/* ------------------------------------------------------------ actions */

namespace zeichenaktion {

namespace {

/* The module progmsk3 called for its part code; true when the designer
** is left. */
bool progmsk3_rufen(Designer& d, int code) {
  d.z->unterfunktion = code;
  return modul_rufen(d, "progmsk3");
}

}  // namespace

void auskunft(Designer& d) {
  Maskenzustand& z = *d.z;
  __curs(z.cursor_zeile, z.cursor_spalte, 0);
  if (modul_rufen(d, "progausk")) return;
  anzeige_zuruecksetzen(z);
  leiste_zeigen(d);
}

void einfuegemodus(Designer& d) {
  Maskenzustand& z = *d.z;
  z.einfuegemodus = z.einfuegemodus == 1 ? 0 : 1;
  statuszeile_zeigen(z);
}

void loeschen_zeile(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile;
  d.geloeschte_zeile = zeile(z, r);
  z.maskenzeile[r] = std::string(static_cast<size_t>(z.spaltenzahl), ' ');
  zeile_zeigen(z, r);
  felder_markieren(z, 'D', r, r, 1, 999);
  sternfelder_entfernen(z);
}

void ende_maskeneingabe(Designer& d) {
  zmask::ende_maskeneingabe(d);
  leiste_zeigen(d);
}

void erzeugen_menue(Designer& d) {
  if (progmsk3_rufen(d, 12)) return;
  leiste_zeigen(d);
}

void ascii_zeichensatz(Designer& d) {
  if (progmsk3_rufen(d, 11)) return;
  leiste_zeigen(d);
}

void loeschen_vorher(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile;
  int& c = z.cursor_spalte;
  if (c <= z.erste_spalte) {
    __bell();
    return;
  }
  const std::string t = zeile(z, r);
  z.maskenzeile[r] = breit(t.substr(0, static_cast<size_t>(c - 2)) + t.substr(static_cast<size_t>(c - 1)) + " ", z);
  felder_verschieben(z, r, r, c, 999, 0, -1);
  --c;
  zeile_zeigen(z, r);
}

void linienmodus(Designer& d) {
  if (progmsk3_rufen(d, 8)) return;
  d.z->linienmodus = 0;
  leiste_zeigen(d);
}

void loeschen_zeichen(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const std::string t = zeile(z, r);
  z.maskenzeile[r] = breit(t.substr(0, static_cast<size_t>(c - 1)) + t.substr(static_cast<size_t>(c)) + " ", z);
  felder_verschieben(z, r, r, c + 1, 999, 0, -1);
  zeile_zeigen(z, r);
}

void loeschen_zeilenrest(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const std::string t = zeile(z, r);
  d.geloeschter_rest = t.substr(static_cast<size_t>(c - 1));
  d.rest_spalte = c;
  z.maskenzeile[r] = breit(t.substr(0, static_cast<size_t>(c - 1)), z);
  zeile_zeigen(z, r);
  felder_markieren(z, 'L', r, r, c, z.letzte_spalte);
  sternfelder_entfernen(z);
}

void feldattribute(Designer& d) { feldattribute_am_cursor(d); }

void erzeugen_maskenfeld(Designer& d) {
  Maskenzustand& z = *d.z;
  z.unterfunktion = 17;
  if (modul_rufen(d, "progmsk2")) return;
  zeile_zeigen(z, z.cursor_zeile);
  leiste_zeigen(d);
}

void stammdatenmaske(Designer& d) {
  if (progmsk3_rufen(d, 13)) return;
  if (d.z->unterfunktion == 13) maske_neu_zeigen(d);
  leiste_zeigen(d);
}

void standardreport(Designer& d) {
  Maskenzustand& z = *d.z;
  z.unterfunktion = 14;
  if (modul_rufen(d, "progstrp")) return;
  if (z.unterfunktion == 14) maske_neu_zeigen(d);
  leiste_zeigen(d);
}

void vorschau(Designer& d) {
  Maskenzustand& z = *d.z;
  speichern_beginnen(d);
  Speicherfolge folge;
  maske_pruefen(d, 1);
  if (z.pruef_fehler == 1) {
    fehler_melden(d);
    return;
  }
  d.nur_aufbauen = 1;
  feldliste_abarbeiten(d);
  d.nur_aufbauen = 0;
  if (modul_rufen(d, "progshow")) return;
  leiste_zeigen(d);
  const int boxen = z.boxen_anzeigen;
  z.boxen_anzeigen = 0;
  maske_neu_zeigen(d);
  z.boxen_anzeigen = boxen;
  if (boxen == 1) zmask::boxen_zeichnen(z, 2);
}

void boxen_zeichnen(Designer& d) {
  Maskenzustand& z = *d.z;
  z.unterfunktion = 16;
  if (modul_rufen(d, "progmsk2")) return;
  statuszeile_zeigen(z);
  if (z.boxen_anzeigen == 0) maske_neu_zeigen(d);
  leiste_zeigen(d);
  z.boxen_nur_zeigen = 0;
}

namespace {

/* Rolling needs a row below the cursor. */
void rollen_wenn_platz(Designer& d, bool vorwaerts) {
  if (d.z->cursor_zeile >= d.z->letzte_zeile) {
    __bell();
    return;
  }
  rollen(d, vorwaerts);
}

}  // namespace

void rollen_vorwaerts(Designer& d) { rollen_wenn_platz(d, true); }
void rollen_rueckwaerts(Designer& d) { rollen_wenn_platz(d, false); }

void duplizieren_zeile(Designer& d) {
  Maskenzustand& z = *d.z;
  int& r = z.cursor_zeile;
  if (z.cursor_spalte != z.erste_spalte) {
    zshell::meldung(1, OEM("Duplizieren nur am Zeilenanfang möglich"));
    leiste_zeigen(d);
    return;
  }
  if (r >= z.letzte_zeile) {
    __bell();
    return;
  }
  z.maskenzeile[r + 1] = zeile(z, r);
  felder_markieren(z, '*', r + 1, r + 1, 1, 999);
  sternfelder_entfernen(z);
  felder_kopieren(z, r, r, 1, 999, 1, 0);
  ++r;
  zeile_zeigen(z, r);
}

void verschieben_block(Designer& d) {
  Maskenzustand& z = *d.z;
  boxen_abfragen(d);
  const bool gezeigt = z.boxen_anzeigen == 1;
  if (gezeigt && z.boxanzahl > 0) {
    z.boxen_anzeigen = 0;
    maske_neu_zeigen(d);
  }
  z.unterfunktion = 19;
  if (modul_rufen(d, "progmsk2")) return;
  boxen_laden(z);
  statuszeile_zeigen(z);
  leiste_zeigen(d);
  if (gezeigt) {
    z.boxen_nur_zeigen = 1;
    boxen_zeichnen(d);
  }
}

void datei_lesen_schreiben(Designer& d) {
  Maskenzustand& z = *d.z;
  z.datei_gelesen = 0;
  z.unterfunktion = 14;
  if (modul_rufen(d, "progmsk2")) return;
  if (z.datei_gelesen == 1) zeilen_anzeigen(z);
  leiste_zeigen(d);
}

void cursor_rechts10(Designer& d) { d.z->cursor_spalte = std::min(d.z->cursor_spalte + 10, d.z->letzte_spalte); }
void cursor_links10(Designer& d) { d.z->cursor_spalte = std::max(d.z->cursor_spalte - 10, d.z->erste_spalte); }

void einfuegen_zeile(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile;
  felder_markieren(z, '*', r, r, 1, 999);
  sternfelder_entfernen(z);
  z.maskenzeile[r] = breit(d.geloeschte_zeile, z);
  zeile_zeigen(z, r);
  kopien_anhaengen(z, 'D', r, 0);
}

void einfuegen_zeilenrest(Designer& d) {
  Maskenzustand& z = *d.z;
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const int n = static_cast<int>(d.geloeschter_rest.size());
  felder_markieren(z, '*', r, r, c, c + std::max(n, 1) - 1);
  sternfelder_entfernen(z);
  std::string t = zeile(z, r);
  t.replace(static_cast<size_t>(c - 1), std::min<size_t>(static_cast<size_t>(n), t.size() - static_cast<size_t>(c - 1)),
            d.geloeschter_rest.substr(0, t.size() - static_cast<size_t>(c - 1)));
  z.maskenzeile[r] = breit(t, z);
  zeile_zeigen(z, r);
  kopien_anhaengen(z, 'L', r, c - d.rest_spalte);
}

}  // namespace zeichenaktion

namespace {


/* ------------------------------------------------------------ fixed keys */

/* Handles a fixed key: false when the key k is none. *ende: the loop
** ends. */
bool feste_taste(Designer& d, int k, bool* ende) {
  Maskenzustand& z = *d.z;
  int& r = z.cursor_zeile;
  int& s = z.cursor_spalte;
  switch (k) {
    case key::kShiftF10:
      hilfeseite_oeffnen(d.hilfeseite);
      return true;
    case key::kShiftF11:
      zum_grafikmodus(d);
      return true;
    case key::kShiftF12:
      maske_neu_zeigen(d);
      return true;
    case key::kEscape:
      aenderungen_abfragen(d);
      if (d.abfrage_ergebnis == 0) *ende = true;
      return true;
    case key::kLeft:
      if (s > z.erste_spalte) {
        --s;
      } else {
        s = z.letzte_spalte;
        r = r > z.erste_zeile ? r - 1 : z.letzte_zeile;
      }
      return true;
    case key::kRight:
      if (s < z.letzte_spalte) {
        ++s;
      } else {
        s = z.erste_spalte;
        r = r < z.letzte_zeile ? r + 1 : z.erste_zeile;
      }
      return true;
    case key::kUp:
      r = r > z.erste_zeile ? r - 1 : z.letzte_zeile;
      return true;
    case key::kDown:
      r = r < z.letzte_zeile ? r + 1 : z.erste_zeile;
      return true;
    case key::kPgUp:
      r = std::max(r - 10, z.erste_zeile);
      return true;
    case key::kPgDn:
      r = std::min(r + 10, z.letzte_zeile);
      return true;
    case key::kReturn:
      if (z.return_vorgemerkt == 1) {
        z.return_vorgemerkt = 0;
      } else {
        r = r < z.letzte_zeile ? r + 1 : z.erste_zeile;
        s = z.erste_spalte;
      }
      return true;
    case key::kTab:
      s = std::min(s + 10, z.letzte_spalte);
      return true;
    case key::kShiftTab:
      s = std::max(s - 10, z.erste_spalte);
      return true;
    case key::kHome:
      s = z.erste_spalte;
      return true;
    case key::kEnd:
      s = z.letzte_spalte;
      return true;
    case key::kSpecial + 255:
      mausklick(d);
      return true;
    case key::kShiftLeft:
    case key::kShiftRight:
    case key::kShiftUp:
    case key::kShiftDown:
      aktion_ausfuehren(d, Aktion::verschieben_block);
      return true;
    default:
      return false;
  }
}

/* The keys that only move the cursor in the key loop. */
bool cursortaste(int k) {
  switch (k) {
    case key::kLeft:
    case key::kRight:
    case key::kUp:
    case key::kDown:
    case key::kPgUp:
    case key::kPgDn:
    case key::kReturn:
    case key::kTab:
    case key::kShiftTab:
    case key::kHome:
    case key::kEnd:
      return true;
    default:
      return false;
  }
}

/* One key through the lookup: actions, fixed keys, the paste, sequences,
** typing (steps 5 to 9 of a pass). True when the key only typed characters
** and moved the cursor: nothing but the cells, the status line and the
** cursor changed. boxzeilen: the boxes' index the typed characters use. */
bool taste_behandeln(Designer& d, int taste, bool* ende, Boxzeilen& boxzeilen) {
  Maskenzustand& z = *d.z;
  Tastenfolge t{taste};
  /* after a typed character the keys are as the first lookup found them */
  bool getippt = false;
  for (int runde = 0; runde < 4 && laeuft(d); ++runde) {
    if (!d.wiederholen) {
      if (const Aktion a = getippt ? aktion_suchen_wie_eben(t) : aktion_suchen(t); a != Aktion::keine) {
        if (a == Aktion::duplizieren_zeichen) {
          /* the character left of the cursor, typed as it is */
          if (z.cursor_spalte <= z.erste_spalte) {
            __bell();
            return false;
          }
          t = {static_cast<unsigned char>(zeile(z, z.cursor_zeile)[static_cast<size_t>(z.cursor_spalte - 2)])};
          d.wiederholen = true;
          continue;
        }
        aktion_ausfuehren(d, a);
        return false;
      }
      const int c = t.size() == 1 ? t[0] : -1;
      if (feste_taste(d, c, ende)) return cursortaste(c);
      if (c == key::kShiftIns || c == key::kCtrlV) {
        g_einfuegen.einfuegen(d);
        return false;
      }
      if (c < 32 || c > 255) {
        if (!folge_beginnt(t)) {
          __bell();
          return false;
        }
        const int weiter = taste_lesen(&d);
        if (weiter == kKeineTaste) return false;
        t.push_back(weiter);
        continue;
      }
    }
    zeichen_tippen(d, static_cast<char>(t[0]), &boxzeilen);
    getippt = true;
    /* The cursor moves on as the Right key moves it (unless that key is an
    ** action's). */
    t = tastenfolge(zshell::text(e_curr));
  }
  return false;
}

/* The key bar stands as the last pass built it: since then only keys came
** that typed and moved the cursor, no event macro of the designer ran (a
** menu, the program end, a button of the bar, a double click) and the bar
** shows the designer's key table still. */
bool leiste_steht(const Designer& d, bool nur_getippt, unsigned makros) {
  if (!nur_getippt || makros != d.makros) return false;
  int art = -1;
  char** tabelle = nullptr;
  zolm::leiste_tabelle(&art, &tabelle);
  return art == 0 && tabelle == d.m->funkte;
}

}  // namespace

void tastenschleife(Designer& d) {
  Maskenzustand& z = *d.z;
  z.maske_geaendert = 0;
  z.cursor_zeile = z.erste_zeile;
  z.cursor_spalte = z.erste_spalte;
  if (programmpruefung()) {
    tastatur_leeren();
    tasten_einreihen({taste_f(12)});
  } else {
    z.boxen_anzeigen = -1;
    z.boxen_nur_zeigen = 1;
    if (z.grafikmodus == 1) grafikmodus_rufen(d);
  }
  bool ende = false, nur_getippt = false;
  unsigned makros = 0;
  /* the boxes by rows, kept while keys only type and move the cursor */
  static Boxzeilen boxzeilen;
  boxzeilen.gebaut = false;
  while (!ende && laeuft(d)) {
    if (!nur_getippt || makros != d.makros) boxzeilen.gebaut = false;
    z.cursor_zeile = std::clamp(z.cursor_zeile, z.erste_zeile, std::max(z.erste_zeile, z.letzte_zeile));
    z.cursor_spalte = std::clamp(z.cursor_spalte, z.erste_spalte, std::max(z.erste_spalte, z.letzte_spalte));
    statuszeile_zeigen(z);
    d.hilfeseite = "KAP_2B\\001_Programm___Verwaltung.html";
    /* a typed key leaves the key bar as it is */
    if (!leiste_steht(d, nur_getippt, makros)) leiste_zeigen(d);
    makros = d.makros;
    nur_getippt = false;
    if (z.boxen_nur_zeigen == 1) {
      aktion_ausfuehren(d, Aktion::boxen_zeichnen);
      continue;
    }
    d.doppelklick = false;
    gfunkma[kEvDoppelklick] = progmask_modul().r.macros;
    gfunknr[kEvDoppelklick] = kMacroDoppelklick;
    __curs(z.cursor_zeile, z.cursor_spalte, 1);
    const int t = taste_lesen(&d);
    gfunkma[kEvDoppelklick] = nullptr;
    gfunknr[kEvDoppelklick] = 0;
    if (t == kKeineTaste) break;
    nur_getippt = taste_behandeln(d, t, &ende, boxzeilen);
  }
}

}  // namespace zmask
