/*
** The designer's shared state, the mask's measures and the presets of a new
** field.
*/
#include "workbench/maskdesign/zustand.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/descriptions/hooks.h"
#include "workbench/shell/werkbank.h"

namespace zmask {

// The state is built on the first call and lives until the program ends; every caller gets a
// reference to the same object, so a change made through it is seen by the others.
Maskenzustand& masken_zustand() {
  static Maskenzustand z;
  return z;
}

// Derives the whole-number measures from masken_hoehe and masken_breite; position_erlaubt and
// zeilen_bis read the results, so run it again after either changes.
void masse_setzen(Maskenzustand& z) {
  auto ganz = [](double v, int hoechstens) {
    // Negated so that NaN also ends at 1; the limit is tested before the cast, which keeps huge
    // values out of int. 24.9 gives 24.
    if (!(v >= 1)) return 1;
    return v >= hoechstens ? hoechstens : static_cast<int>(v);
  };
  z.zeilenzahl = ganz(z.masken_hoehe, kZeilenMax);
  z.spaltenzahl = ganz(z.masken_breite, kSpeicherbreite);
  z.erste_zeile = 1;
  z.letzte_zeile = z.zeilenzahl;
  z.erste_spalte = 1;
  z.letzte_spalte = z.spaltenzahl;
}

int zeilen_bis(const Maskenzustand& z) { return std::clamp(std::max(z.zeilen_vorrat, z.zeilenzahl), 0, kZeilenMax); }

// The column must pass both limits, the mask's own width and kSpaltenMax; the smaller one decides.
bool position_erlaubt(const Maskenzustand& z, int zeile, int spalte) {
  return zeile >= 1 && zeile <= z.zeilenzahl && spalte >= 1 && spalte <= std::min(z.spaltenzahl, kSpaltenMax);
}

std::string maskenfelder_max_meldung(const Maskenzustand& z) {
  const std::string text = std::string(OEM("Es können nur maximal")) + " " + std::to_string(z.felder_max) +
                           " Maskenfelder verarbeitet werden.";
  zdesc::hooks.error_box(text.c_str());
  return text;
}

Feldvorgaben feldvorgaben() {
  const zshell::Werkbank& w = zshell::werkbank();
  // Cuts or pads with blanks to exactly breite characters: "AB" at width 8 gets six blanks.
  auto text = [&](int zeile, size_t breite) {
    std::string s = w.parameter[zeile].substr(0, breite);
    s.resize(breite, ' ');
    return s;
  };
  auto buchstabe = [&](int zeile, char leer) {
    // The default replaces only an empty entry; a leading blank is kept as the value.
    return std::string(1, w.parameter[zeile].empty() ? leer : w.parameter[zeile][0]);
  };
  Feldvorgaben v;
  v.blinken = buchstabe(5, 'N');
  v.sonderzeichen = buchstabe(6, 'J');
  v.grossklein = buchstabe(7, 'A');
  v.zeichen = text(8, 20);
  v.art = buchstabe(9, 'M');
  v.datei = text(10, 8);
  v.name = text(11, 20);
  v.schluessel = buchstabe(12, ' ');
  v.attribut = buchstabe(13, 'D');
  v.vorzeichen = buchstabe(14, 'N');
  v.aenderbar = buchstabe(15, 'J');
  v.anzeige = buchstabe(16, 'I');
  v.autoende = buchstabe(17, 'N');
  v.macrovor = text(18, 32);
  v.macronach = text(19, 32);
  v.hilfetext = text(20, 78);
  return v;
}

}  // namespace zmask
