/*
** The paste of mask data from the clipboard in character mode (Shift+Ins,
** Ctrl+V): the text lines overwrite the rows from the cursor on, the field
** lines become AT texts at the shifted places, replacing the fields there.
** Field lines of the report designer (a row kind other than "6") become
** new mask fields first.
*/
#include <algorithm>
#include <string>

#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/descriptions/maskrec.h"
#include "workbench/maskdesign/maskenablage.h"
#include "workbench/shell/funktionen.h"
#include "zolm.h"

namespace zmask {

std::string reportfeld_als_at(Maskenzustand& z, const std::string& zeile, int feldzeile, int feldspalte, int ordnung) {
  feld_vorbelegen(z, at_position(feldzeile, feldspalte), feldvorgaben());
  std::string t = z.akt_at_text;
  std::string r = zeile;
  r.resize(std::max<size_t>(r.size(), 74), ' ');
  at_put(t, at_order, zshell::zahl_nullen(ordnung, 3));
  at_put(t, at_file, r.substr(5, 8));
  at_put(t, at_field, r.substr(13, 20));
  at_put(t, at_length, r.substr(33, 3));
  at_put(t, at_decimals, r.substr(36, 2));
  at_put(t, at_kind, r[38] == 'D' || r[38] == 'H' ? std::string(1, r[38]) : std::string("H"));
  at_put(t, at_macro_before, r.substr(42, 32));
  at_put(t, at_macro_after, std::string(32, ' '));
  z.akt_at_text = t;
  return t;
}

bool ablage_einfuegen(Maskenzustand& z, const std::string& text) {
  Ablage a;
  if (!ablage_lesen(text, &a, kZeilenMax, 1000)) {
    __errmes(const_cast<char*>("In der Zwischenablage befinden sich keine Maskendaten."));
    return false;
  }
  const int r0 = z.cursor_zeile, c0 = z.cursor_spalte;
  for (size_t i = 0; i < a.zeilen.size(); ++i) {
    const int ziel = r0 + static_cast<int>(i);
    if (ziel > z.letzte_zeile || ziel > kZeilenFeld) break;
    std::string& row = z.maskenzeile[ziel];
    const int platz = std::min(z.letzte_spalte, static_cast<int>(row.size())) - c0 + 1;
    const int n = std::min(static_cast<int>(a.zeilen[i].size()), platz);
    if (n > 0) row.replace(static_cast<size_t>(c0 - 1), static_cast<size_t>(n), a.zeilen[i].substr(0, static_cast<size_t>(n)));
  }
  const bool report = a.art.empty() || a.art.back() != '6';
  for (const std::string& f : a.felder) {
    int r = 0, c = 0;
    ablage_position(f, &r, &c);
    r += r0 - 1;
    c += c0 - 1;
    /* A field outside the edit area would have no row to stand in. */
    if (r < z.erste_zeile || r > z.letzte_zeile || c < z.erste_spalte || c > z.letzte_spalte) continue;
    std::string t = report ? reportfeld_als_at(z, f, r, c, z.feldanzahl) : f;
    if (t.size() < static_cast<size_t>(zdesc::kAtText)) t.resize(static_cast<size_t>(zdesc::kAtText), ' ');
    t.replace(0, 5, at_position(r, c));
    int platz = 0;
    for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
      if (at_number(z.at_texte[i], at_row) == r && at_number(z.at_texte[i], at_col) == c) {
        platz = i;
        break;
      }
    }
    if (platz == 0 && z.feldanzahl < std::min(z.felder_max, kFelderMax)) {
      platz = ++z.feldanzahl;
      z.feldobjekt[platz] = 0;
    }
    if (platz != 0) z.at_texte[platz] = t;
  }
  z.maske_geaendert = 1;
  return true;
}

namespace {

void einfuegen(Designer& d) {
  zshell::Zwischenwerte zw;
  ablage_einfuegen(*d.z, zshell::text(__get_clipboard(1)));
  maske_neu_zeigen(d);
}

}  // namespace

void einfuegen_eintragen() { einfuegen_anmelden(einfuegen); }

}  // namespace zmask
