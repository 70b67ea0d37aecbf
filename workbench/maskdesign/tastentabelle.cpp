/*
** The designer key table and the texts of the 26 actions.
*/
#include "workbench/maskdesign/tastentabelle.h"

#include "platform/oemtext.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/werkbank.h"

namespace zmask {

namespace {

struct Aktion {
  const char* standard;
  const char* zeichen; /* key overview, character mode */
  const char* grafik;  /* key overview, graphics mode ("" not listed) */
};

const Aktion kAktion[kAktionen + 1] = {
    {"", "", ""},
    {"^A F1", "Auskunft", "Auskunft"},
    {"^B INS", OEM("Einfüge-Modus"), OEM("Einfüge-Modus")},
    {"^D F5", OEM("Löschen Zeile"), ""},
    {"^E F12", "Ende Maskeneingabe", "Ende Maskeneingabe"},
    {"^F F11", "Erzeugen Menue", "Erzeugen Menue"},
    {"^G", "ASCII-Zeichensatz", "ASCII-Zeichensatz"},
    {"^H", OEM("Löschen vorher. Zeich."), OEM("Löschen vorher. Zeich.")},
    {"^J SF1", "Linienmodus", "Linienmodus"},
    {"^K DEL", OEM("Löschen Zeichen"), OEM("Löschen Zeichen/Button")},
    {"^L F6", OEM("Löschen Zeilenrest"), ""},
    {"^N SF4", "Feldattribute", "Feldattribute"},
    {"^O F2", "Erzeugen Maskenfeld", "Erzeugen Maskenfeld"},
    {"^P F7", "Stammdaten-Maske", "Stammdaten-Maske"},
    {"^Q SF2", "Standard-Report", "Standard-Report"},
    {"^S SF9", "Masken-Vorschau", "Masken-Vorschau"},
    {"^T SF3", "Boxen zeichnen", "Raster ein/aus"},
    {"^U F10", "Duplizieren Zeichen", ""},
    {"   F9", OEM("Rollen vorwärts"), OEM("Rollen vorwärts")},
    {"^W SF5", "Duplizieren Zeile", ""},
    {"   SF8", "Verschieben Block", ""},
    {"^Y SF6", OEM("Rollen rückwärts"), OEM("Rollen rückwärts")},
    {"^Z SF7", "Datei lesen/schreiben", "Datei lesen/schreiben"},
    {"^+ F3", "Cursor +10 Positionen", "Cursor +10 Positionen"},
    {"^- F4", "Cursor -10 Positionen", "Cursor -10 Positionen"},
    {"^R^D F8F5", OEM("Einf. gelöschte Zeile"), ""},
    {"^R^L F8F6", OEM("Einf. gel. Zeilenrest"), ""},
};

bool gueltig(int k) { return k >= 1 && k <= kAktionen; }

}  // namespace

const char* standard_tastentext(int k) { return gueltig(k) ? kAktion[k].standard : ""; }

std::string tastentext(int k) {
  if (!gueltig(k)) return std::string(10, ' ');
  const int zeile = k <= 23 ? 72 + k : 122 + (k - 23);
  std::string t = zshell::werkbank().parameter[zeile];
  if (t.empty()) t = kAktion[k].standard;
  t.resize(10, ' ');
  return t;
}

Designertaste designer_taste(int k) {
  Designertaste d;
  d.name = tastentext(k);
  d.erste = zshell::strg_folge(d.name);
  d.zweite = zshell::tasten_folge(d.name);
  return d;
}

const char* aktionstext(int k, bool grafik) {
  if (!gueltig(k)) return "";
  return grafik ? kAktion[k].grafik : kAktion[k].zeichen;
}

}  // namespace zmask
