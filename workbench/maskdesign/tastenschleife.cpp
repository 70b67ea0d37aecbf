/*
** The character-mode key loop of the mask designer: one key at a time (a
** key number), mapped to one of the 26 designer actions (by the designer
** key table) or to a fixed key, else typed into the row at the cursor; and
** the character grid as the canvas the actions run on (kZeichenleinwand).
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
#include "workbench/shell/hilfe.h"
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

/* Action a on the character canvas of designer d. */
void ausfuehren(Designer& d, Aktion a) {
  Editor e = zeichen_editor(d);
  aktion_ausfuehren(e, a);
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
  std::string& t = maskenzeile(z, r);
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
  /* the workbench's help-page opener, as every module's help key runs it:
  ** the page from the help folder that holds it, 300 ms after the key; a
  ** page that is not there is said on the message line, with its path */
  std::string s = seite;
  zshell::hilfeseite_oeffnen(s);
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
    ausfuehren(d, Aktion::boxen_zeichnen);
  }
}

}  // namespace

/* ------------------------------------------------------------ the character canvas */

/* The operations of kZeichenleinwand; each does on the character grid
** what aktionen.h says of it. */

namespace {

bool z_rufen(Editor& e, const char* name) { return modul_rufen(*e.d, name); }
void z_leiste(Editor& e) { leiste_zeigen(*e.d); }
void z_maske_neu(Editor& e) { maske_neu_zeigen(*e.d); }

void z_maske_nach_vorschau(Editor& e) {
  Maskenzustand& z = *e.z;
  const int boxen = z.boxen_anzeigen;
  z.boxen_anzeigen = 0;
  maske_neu_zeigen(*e.d);
  z.boxen_anzeigen = boxen;
  if (boxen == 1) boxen_zeichnen(z, 2);
}

void z_zeilen_gelesen(Editor& e) { zeilen_anzeigen(*e.z); }
void z_nichts(Editor&) {}
void z_feld_eingesetzt(Editor& e, int) { zeile_zeigen(*e.z, e.z->cursor_zeile); }

void z_zeichen_loeschen(Editor& e, int spalte) {
  Maskenzustand& z = *e.z;
  const int r = z.cursor_zeile;
  const std::string t = maskenzeile(z, r);
  z.maskenzeile[r] =
      zeilenbreit(t.substr(0, static_cast<size_t>(spalte - 1)) + t.substr(static_cast<size_t>(spalte)) + " ", z);
  felder_verschieben(z, r, r, spalte + 1, 999, 0, -1);
  zeile_zeigen(z, r);
}

bool z_ja(Editor&) { return true; }
bool z_nein(Editor&) { return false; }
void z_feldattribute(Editor& e) { feldattribute_am_cursor(*e.d); }

/* Box editing (progmsk2, 16); the mask drawn again when the boxes are
** hidden. */
bool z_boxen(Editor& e) {
  Maskenzustand& z = *e.z;
  z.unterfunktion = 16;
  if (modul_rufen(*e.d, "progmsk2")) return true;
  statuszeile_zeigen(z);
  if (z.boxen_anzeigen == 0) maske_neu_zeigen(*e.d);
  /* the key loop's next pass reads a key again */
  z.boxen_nur_zeigen = 0;
  return false;
}

}  // namespace

const Leinwand kZeichenleinwand = {
    .grafik = false,
    .vorschau_als_speicherfolge = true,
    .rufen = z_rufen,
    .leiste = z_leiste,
    .maske_neu = z_maske_neu,
    .maske_nach_vorschau = z_maske_nach_vorschau,
    .zeilen_gelesen = z_zeilen_gelesen,
    .zeilen_gerollt = z_nichts,
    .feld_eingesetzt = z_feld_eingesetzt,
    .zeichen_loeschen = z_zeichen_loeschen,
    .links_frei = z_ja,
    .markierte_loeschen = z_nein,
    .nach_links = z_nichts,
    .feldattribute = z_feldattribute,
    .boxen = z_boxen,
    .werkzeuge_weg = z_nichts,
    .werkzeuge_zurueck = z_nichts,
    .objekte_weg = z_nichts,
    .beendet = z_nein,
    .fehlerfeld_zeigen = z_nein,
};

Editor zeichen_editor(Designer& d) { return Editor{&kZeichenleinwand, &d, d.z}; }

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
      ausfuehren(d, Aktion::verschieben_block);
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
          t = {static_cast<unsigned char>(maskenzeile(z, z.cursor_zeile)[static_cast<size_t>(z.cursor_spalte - 2)])};
          d.wiederholen = true;
          continue;
        }
        ausfuehren(d, a);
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
      ausfuehren(d, Aktion::boxen_zeichnen);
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
