/*
** The designer key table and the texts of the 26 actions.
*/
#include "workbench/maskdesign/tastentabelle.h"

#include "platform/oemtext.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/werkbank.h"

namespace zmask {

namespace {

struct Aktion {
  const char* zeichen; /* key overview, character mode */
  const char* grafik;  /* key overview, graphics mode ("" not listed) */
};

const Aktion kAktion[kAktionen + 1] = {
    {"", ""},
    {"Auskunft", "Auskunft"},
    {OEM("Einfüge-Modus"), OEM("Einfüge-Modus")},
    {OEM("Löschen Zeile"), ""},
    {"Ende Maskeneingabe", "Ende Maskeneingabe"},
    {"Erzeugen Menue", "Erzeugen Menue"},
    {"ASCII-Zeichensatz", "ASCII-Zeichensatz"},
    {OEM("Löschen vorher. Zeich."), OEM("Löschen vorher. Zeich.")},
    {"Linienmodus", "Linienmodus"},
    {OEM("Löschen Zeichen"), OEM("Löschen Zeichen/Button")},
    {OEM("Löschen Zeilenrest"), ""},
    {"Feldattribute", "Feldattribute"},
    {"Erzeugen Maskenfeld", "Erzeugen Maskenfeld"},
    {"Stammdaten-Maske", "Stammdaten-Maske"},
    {"Standard-Report", "Standard-Report"},
    {"Masken-Vorschau", "Masken-Vorschau"},
    {"Boxen zeichnen", "Raster ein/aus"},
    {"Duplizieren Zeichen", ""},
    {OEM("Rollen vorwärts"), OEM("Rollen vorwärts")},
    {"Duplizieren Zeile", ""},
    {"Verschieben Block", ""},
    {OEM("Rollen rückwärts"), OEM("Rollen rückwärts")},
    {"Datei lesen/schreiben", "Datei lesen/schreiben"},
    {"Cursor +10 Positionen", "Cursor +10 Positionen"},
    {"Cursor -10 Positionen", "Cursor -10 Positionen"},
    {OEM("Einf. gelöschte Zeile"), ""},
    {OEM("Einf. gel. Zeilenrest"), ""},
};

bool gueltig(int k) { return k >= 1 && k <= kAktionen; }

}  // namespace

/* The key of action k from the mask editor's key table in force, its
** standard text where the parameter file left the entry empty. */
std::string tastentext(int k) {
  if (!gueltig(k)) return std::string(10, ' ');
  std::string t = zshell::taste(zshell::Tastentabelle::maskeneditor, k);
  if (t.find_first_not_of(' ') == std::string::npos) t = zshell::taste_standard(zshell::Tastentabelle::maskeneditor, k);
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

int aktion_suchen(const std::string& t) {
  if (t.size() == 1 && (t[0] == 3 || t[0] == 22 || t[0] == 24)) return 0;
  for (int k = 1; k <= kAktionen; ++k) {
    const Designertaste a = designer_taste(k);
    if ((!a.erste.empty() && a.erste == t) || (!a.zweite.empty() && a.zweite == t)) return k;
  }
  return 0;
}

int tastencode(const std::string& t) {
  if (t.size() == 1) return static_cast<unsigned char>(t[0]);
  if (t.size() == 2 && static_cast<unsigned char>(t[0]) == 255) return 1000 + static_cast<unsigned char>(t[1]);
  return -1;
}

const char* aktionstext(int k, bool grafik) {
  if (!gueltig(k)) return "";
  return grafik ? kAktion[k].grafik : kAktion[k].zeichen;
}

}  // namespace zmask
