/*
** The AT text: its slots, packing and unpacking the field variables, the
** text of a new field.
*/
#include "workbench/maskdesign/attext.h"

#include <algorithm>

#include "workbench/descriptions/maskrec.h"

namespace zmask {

namespace {

// Turns the attributes of one mask field from separate variables into one fixed-column text and
// back. Slot access goes through at_get and at_put, which count positions from 1 and tolerate
// short texts, so packing and unpacking need no length checks of their own. The text being worked
// on is akt_at_text: feldzeichen_laden copies it from at_texte, at_entpacken spreads it over the
// field variables and at_packen gathers them again. feldzeichen_laden has to run before
// at_entpacken, because the format character it finds decides what happens to the sign.
constexpr size_t kFeldtextMax = 80; /* characters of feldtext an AT text carries */

// Cuts or pads on the right to exactly breite characters, so concatenated parts keep their
// columns.
std::string breit(std::string_view s, size_t breite) {
  std::string t(s.substr(0, std::min(s.size(), breite)));
  t.resize(breite, ' ');
  return t;
}

std::string ohne_endblanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Clamps first, so a negative value gives zeros instead of a minus sign, then keeps the last
// breite digits or pads with zeros in front: 7 in width 3 gives "007", 123 in width 2 gives "23".
std::string ziffern(long v, int breite) {
  std::string s = std::to_string(std::clamp(v, 0L, 999999L));
  if (static_cast<int>(s.size()) > breite) s = s.substr(s.size() - static_cast<size_t>(breite));
  return std::string(static_cast<size_t>(breite) - s.size(), '0') + s;
}

}  // namespace

std::string at_get(std::string_view text, AtSlot s) {
  // Positions count from 1, offsets from 0. A slot that begins behind the end of the text reads as
  // blanks, and one cut off by the end is padded.
  const size_t p = static_cast<size_t>(s.pos - 1);
  return breit(p < text.size() ? text.substr(p) : std::string_view(), static_cast<size_t>(s.width));
}

void at_put(std::string& text, AtSlot s, std::string_view value) {
  const size_t ende = static_cast<size_t>(s.pos - 1 + s.width);
  // Growing the text to the slot's end first keeps replace inside the string; since the value has
  // exactly the slot's width, the columns behind it do not move.
  if (text.size() < ende) text.resize(ende, ' ');
  text.replace(static_cast<size_t>(s.pos - 1), static_cast<size_t>(s.width),
               breit(value, static_cast<size_t>(s.width)));
}

int at_number(std::string_view text, AtSlot s) { return static_cast<int>(zdesc::text_value(at_get(text, s))); }

char at_mark(std::string_view text) { return at_get(text, at_changed)[0]; }

void at_set_mark(std::string& text, char mark) { at_put(text, at_changed, std::string(1, mark)); }

// Row 5, column 12 gives "05012".
std::string at_position(int zeile, int spalte) { return ziffern(zeile, 2) + ziffern(spalte, 3); }

void at_packen(Maskenzustand& z) {
  std::string& t = z.akt_at_text;
  // This only lengthens a short text; the slots not written below thus hold blanks or what they
  // held before.
  if (t.size() < static_cast<size_t>(zdesc::kAtText)) t.resize(zdesc::kAtText, ' ');
  const std::string steuerung = breit(z.feldsteuerung, 80);
  const std::string zeichen = breit(z.feldzeichen, 20);
  /* the key number is two characters, tens digit first; a single digit is
  ** the units digit */
  std::string schluessel = z.feldschluessel.size() == 1 ? " " + z.feldschluessel : breit(z.feldschluessel, 2);
  const double reihenfolge = z.feldreihenfolge;
  // The range is tested before the cast because converting a double outside the range of long is
  // undefined; a NaN fails both comparisons and also becomes 0.
  at_put(t, at_order, ziffern(reihenfolge >= 0 && reihenfolge < 1e6 ? static_cast<long>(reihenfolge) : 0, 3));
  at_put(t, at_file, z.felddatei);
  at_put(t, at_field, z.feldname);
  at_put(t, at_sign, z.feldvorzeichen);
  at_put(t, at_blink, z.feldblinken);
  at_put(t, at_kind, z.feldart);
  at_put(t, at_attr, z.feldattribut);
  at_put(t, at_changeable, z.feldaenderbar);
  at_put(t, at_display, z.feldanzeige);
  at_put(t, at_case, z.feldgrossklein);
  at_put(t, at_special, z.feldsonderzeichen);
  at_put(t, at_allowed1, zeichen.substr(0, 10));
  at_put(t, at_allowed2, zeichen.substr(10, 10));
  // The two digits lie apart: key "5" became " 5" above, so "5" goes to position 60 and a blank to
  // position 143.
  at_put(t, at_key_units, schluessel.substr(1, 1));
  at_put(t, at_key_tens, schluessel.substr(0, 1));
  at_put(t, at_macro_before, z.feldmacrovor);
  at_put(t, at_macro_after, z.feldmacronach);
  at_put(t, at_auto_end, z.feldautoende);
  at_put(t, at_style3d, z.feldstyle3d);
  at_put(t, at_ctl1, steuerung.substr(0, 60));
  at_put(t, at_ctl2, steuerung.substr(60, 20));
  at_set_mark(t, 'X');
  at_put(t, at_help, z.feldhilfetext);
  // Cuts off the previous field text behind the help slot; without this the new text would be
  // appended to the old one.
  t.resize(zdesc::kAtText);
  t += ohne_endblanks(z.feldtext.substr(0, std::min(z.feldtext.size(), kFeldtextMax)));
}

void at_entpacken(Maskenzustand& z) {
  const std::string& t = z.akt_at_text;
  z.feldreihenfolge = at_number(t, at_order);
  z.feldvorzeichen = at_get(t, at_sign);
  z.feldblinken = at_get(t, at_blink);
  z.feldart = at_get(t, at_kind);
  z.feldattribut = at_get(t, at_attr);
  z.feldaenderbar = at_get(t, at_changeable);
  z.feldanzeige = at_get(t, at_display);
  z.feldgrossklein = at_get(t, at_case);
  z.feldsonderzeichen = at_get(t, at_special);
  z.felddatei = at_get(t, at_file);
  z.feldname = at_get(t, at_field);
  std::string zweite = at_get(t, at_allowed2);
  // The second half of the allowed characters is compared as a whole, so four asterisks followed
  // by anything but six blanks stay as they are.
  if (zweite == "****      ") zweite = std::string(10, ' ');
  z.feldzeichen = at_get(t, at_allowed1) + zweite;
  z.feldschluessel = at_get(t, at_key_tens) + at_get(t, at_key_units);
  z.feldmacrovor = at_get(t, at_macro_before);
  z.feldmacronach = at_get(t, at_macro_after);
  z.feldautoende = at_get(t, at_auto_end);
  z.feldstyle3d = at_get(t, at_style3d);
  z.feldsteuerung = at_get(t, at_ctl1) + at_get(t, at_ctl2);
  z.feldhilfetext = at_get(t, at_help);
  const size_t p = static_cast<size_t>(at_text_pos - 1);
  // substr throws when its start lies beyond the end, hence the test for texts without a field
  // text.
  z.feldtext = p < t.size() ? t.substr(p, kFeldtextMax) : std::string();
  /* a field that is not numeric has no sign: "N" for a date, blank else */
  const std::string& f = z.erstes_formatzeichen;
  if (f != "$" && f != "#") z.feldvorzeichen = f == "^" ? "N" : " ";
}

void feld_vorbelegen(Maskenzustand& z, const std::string& position, const Feldvorgaben& v) {
  const std::string zeichen = breit(v.zeichen, 20);
  // The parts must add up to the slot positions: 5 + 3 + 8 + 20 + 5 = 41 characters here, so the
  // eight one-character presets that follow fill positions 42 to 49 in the order of the list.
  std::string t = breit(position, 5) + "000" + breit(v.datei, 8) + breit(v.name, 20) + "00000";
  for (const std::string* e :
       {&v.vorzeichen, &v.blinken, &v.art, &v.attribut, &v.aenderbar, &v.anzeige, &v.grossklein, &v.sonderzeichen}) {
    t += breit(*e, 1);
  }
  // The single key character lands in the units slot at 60; the tens slot at 143 is the third of
  // the four blanks behind the second half of the allowed characters.
  t += zeichen.substr(0, 10) + breit(v.schluessel, 1) + breit(v.macrovor, 32) + breit(v.macronach, 32) +
       breit(v.autoende, 1) + "000  " + zeichen.substr(10, 10) + std::string(4, ' ') + std::string(60, ' ') + " " +
       std::string(20, ' ') + breit(v.hilfetext, 78);
  z.akt_at_text = t;
}

bool feld_anhaengen(Maskenzustand& z, const std::string& position, const Feldvorgaben& v) {
  feld_vorbelegen(z, position, v);
  // The limit is the smaller of the mask's own maximum and the array size. By now akt_at_text
  // already holds the new field's text, even when the table is full and false is returned.
  if (z.feldanzahl >= std::min(z.felder_max, kFelderMax)) {
    maskenfelder_max_meldung(z);
    return false;
  }
  // Counted up before storing, since fields are numbered from 1.
  ++z.feldanzahl;
  z.at_texte[z.feldanzahl] = z.akt_at_text;
  z.feldobjekt[z.feldanzahl] = 0;
  return true;
}

void feldzeichen_laden(Maskenzustand& z) {
  z.erstes_formatzeichen = " ";
  // With no valid current field akt_at_text keeps its old content and the format character stays a
  // blank.
  if (z.akt_feld < 1 || z.akt_feld > std::min(z.feldanzahl, kFelderMax)) return;
  z.akt_at_text = z.at_texte[z.akt_feld];
  const int zeile = at_number(z.akt_at_text, at_row), spalte = at_number(z.akt_at_text, at_col);
  // The row comes from text that may hold other values, so it is checked before it indexes
  // maskenzeile.
  if (zeile < 1 || zeile > kZeilenFeld) return;
  const std::string& r = z.maskenzeile[zeile];
  if (spalte >= 1 && static_cast<size_t>(spalte) <= r.size()) z.erstes_formatzeichen = std::string(1, r[spalte - 1]);
}

}  // namespace zmask
