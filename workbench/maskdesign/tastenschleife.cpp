/*
** The character-mode key loop of the mask designer: one key at a time,
** mapped to one of the 26 designer actions (by the designer key table) or
** to a fixed key, else typed into the row at the cursor.
*/
#include <algorithm>

#include "core/keycodes.h"
#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/tastentabelle.h"
#include "workbench/shell/editorhilfen.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zmask {

namespace key = zolm::key;

namespace {

/* The key code of a key text: a character, or 1000 + the code after 255;
** -1 for a sequence of keys. */
int code_von(const std::string& t) {
  if (t.size() == 1) return static_cast<unsigned char>(t[0]);
  if (t.size() == 2 && static_cast<unsigned char>(t[0]) == 255) return 1000 + static_cast<unsigned char>(t[1]);
  return -1;
}

std::string text_von(int k) {
  if (k == key::kClick) return std::string{static_cast<char>(255), static_cast<char>(255)};
  if (k == key::kRightDown) return std::string{static_cast<char>(255), static_cast<char>(253)};
  if (k >= key::kSpecial) return std::string{static_cast<char>(255), static_cast<char>((k - key::kSpecial) % 256)};
  return std::string(1, static_cast<char>(k));
}

/* The next key as a key text. Unlike GETCHAR it comes back empty when the
** designer is to end while it waits (a menu command was carried out, the
** program ends), and it passes over the release of the right button. */
std::string taste_lesen(Designer& d) {
  for (;;) {
    const int k = __wait_key();
    if (!laeuft(d)) return {};
    if (k == 0 || k == key::kTaken || k == key::kMenuDone || k == key::kMenuDone2 || k >= key::kPseudo ||
        k == key::kRightUp || (k >= key::kMenu && k <= key::kMenuLast)) {
      continue;
    }
    if (k == key::kDoubleClick) {
      if (gfunkma[221] && gfunknr[221]) __ereignis(221);
      continue;
    }
    return text_von(k);
  }
}

/* The fields of rows z1..z2, columns s1..s2, moved by dz rows and ds
** columns (the shell's block routine on the AT texts). */
void felder_verschieben(Maskenzustand& z, int z1, int z2, int s1, int s2, int dz, int ds) {
  std::vector<std::string>& f = zshell::editor().editor_felder;
  const int n = std::min(z.feldanzahl, kFelderMax);
  f.assign(z.at_texte, z.at_texte + n + 1);
  zshell::block_verschieben(0, z1, z2, s1, s2, dz, ds, n);
  for (int i = 1; i <= n; ++i) z.at_texte[i] = f[static_cast<size_t>(i)];
}

std::string& zeile(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}

bool box_zeichen(unsigned char c) {
  return (c >= 7 && c <= 9) || (c >= 11 && c <= 29) || c == 31 || (c >= 179 && c <= 218);
}

}  // namespace

void zeichen_tippen(Designer& d, char c) {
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
  const BoxTreffer b = cursor_box_suchen(z, r, s);
  if (b.box != 0) {
    boxfarben_setzen(z);
    zo_print_style = b.stil == 0 ? 1 : (b.stil >= 13 ? 0 : b.stil);
  } else {
    textfarben_setzen(z);
  }
  if (box_zeichen(static_cast<unsigned char>(c))) {
    ausgeben(r, s, " ");
    zo_print_style = 0;
  }
  ausgeben(r, s, std::string(1, c));
  zo_print_style = 0;
  nachbarboxen_zeichnen(z);
}

namespace {

/* ------------------------------------------------------------ actions */

void aktion_ausfuehren(Designer& d, int k) {
  Maskenzustand& z = *d.z;
  switch (k) {
    case 2:
      z.einfuegemodus = z.einfuegemodus == 1 ? 0 : 1;
      statuszeile_zeigen(z);
      break;
    case 4:
      ende_maskeneingabe(d);
      leiste_zeigen(d);
      break;
    case 16:
      z.unterfunktion = 16;
      if (modul_rufen(d, "progmsk2")) return;
      statuszeile_zeigen(z);
      if (z.boxen_anzeigen == 0) maske_neu_zeigen(d);
      leiste_zeigen(d);
      z.boxen_nur_zeigen = 0;
      break;
    default:
      __bell();
      break;
  }
}

/* The action whose first or second key is the key text (Ctrl+C, Ctrl+V
** and Ctrl+X never select one); 0 none. */
int aktion_suchen(const std::string& t) {
  if (t.size() == 1 && (t[0] == key::kCtrlC || t[0] == key::kCtrlV || t[0] == key::kCtrlX)) return 0;
  for (int k = 1; k <= kAktionen; ++k) {
    const Designertaste a = designer_taste(k);
    if ((!a.erste.empty() && a.erste == t) || (!a.zweite.empty() && a.zweite == t)) return k;
  }
  return 0;
}

/* Whether some action's key begins with the key text and is longer. */
bool folge_beginnt(const std::string& t) {
  for (int k = 1; k <= kAktionen; ++k) {
    const Designertaste a = designer_taste(k);
    for (const std::string* s : {&a.erste, &a.zweite}) {
      if (s->size() > t.size() && s->compare(0, t.size(), t) == 0) return true;
    }
  }
  return false;
}

/* ------------------------------------------------------------ fixed keys */

/* Handles a fixed key: false when the key text is none. *ende: the loop
** ends. */
bool feste_taste(Designer& d, const std::string& t, bool* ende) {
  Maskenzustand& z = *d.z;
  int& r = z.cursor_zeile;
  int& s = z.cursor_spalte;
  switch (code_von(t)) {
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
    default:
      return false;
  }
}

/* One key text through the lookup: actions, fixed keys, sequences,
** typing (steps 5 to 9 of a pass). */
void taste_behandeln(Designer& d, std::string t, bool* ende) {
  for (int runde = 0; runde < 4 && laeuft(d); ++runde) {
    if (!d.wiederholen) {
      if (const int k = aktion_suchen(t)) {
        aktion_ausfuehren(d, k);
        return;
      }
      if (feste_taste(d, t, ende)) return;
      const int c = code_von(t);
      if (c < 32 || c > 255) {
        if (!folge_beginnt(t)) {
          __bell();
          return;
        }
        const std::string weiter = taste_lesen(d);
        if (weiter.empty()) return;
        t += weiter;
        continue;
      }
    }
    zeichen_tippen(d, t[0]);
    /* The cursor moves on as the Right key moves it (unless that key is an
    ** action's). */
    t = zshell::text(e_curr);
  }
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
  }
  bool ende = false;
  while (!ende && laeuft(d)) {
    z.cursor_zeile = std::clamp(z.cursor_zeile, z.erste_zeile, std::max(z.erste_zeile, z.letzte_zeile));
    z.cursor_spalte = std::clamp(z.cursor_spalte, z.erste_spalte, std::max(z.erste_spalte, z.letzte_spalte));
    statuszeile_zeigen(z);
    d.hilfeseite = "KAP_2B\\001_Programm___Verwaltung.html";
    leiste_zeigen(d);
    if (z.boxen_nur_zeigen == 1) {
      aktion_ausfuehren(d, 16);
      continue;
    }
    d.doppelklick = false;
    __curs(z.cursor_zeile, z.cursor_spalte, 1);
    const std::string t = taste_lesen(d);
    if (t.empty()) break;
    taste_behandeln(d, t, &ende);
  }
}

}  // namespace zmask
