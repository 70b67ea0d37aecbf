/*
** The design objects of fields and boxes, and their rectangles in text
** cells (see objekte.h).
*/
#include "workbench/maskdesign/objekte.h"

#include <algorithm>

#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/shell/frame.h"
#include "zolm.h"

namespace zmask {

namespace {

std::string ohne_blanks_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Kinds whose length comes from the run of format characters in the mask row. The other kinds are
// sized from their control text.
bool datenfeld(char k) { return k == 'D' || k == 'H' || k == 'M' || k == 'S'; }

bool formatzeichen(char c) { return c == '&' || c == '#' || c == '$' || c == '^'; }

// The build loops test this before each object, so setting endmenue to 1 breaks off a build part
// way through.
bool laeuft() { return endmenue != 1; }

// A blank stands for a missing kind, so such a field takes the default branches below.
char art_von(const std::string& t) {
  const std::string k = at_get(t, at_kind);
  return k.empty() ? ' ' : k[0];
}

/* The run of format characters of a data field at row r, column c:
** erstes_formatzeichen and feldlaenge. A cell without a format character
** (or outside the rows) keeps the stored length, at least one column;
** false then. */
bool format_lauf(Maskenzustand& z, int r, int c, int gespeichert) {
  z.erstes_formatzeichen = " ";
  // Rows and columns count from 1, so column 5 reads index 4. The test must come before any access
  // because the position is taken unchecked from the AT text.
  const bool zeile_da = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size());
  const char f = zeile_da ? z.maskenzeile[r][static_cast<size_t>(c - 1)] : ' ';
  if (!formatzeichen(f)) {
    z.feldlaenge = std::max(1, gespeichert);
    return false;
  }
  z.erstes_formatzeichen = std::string(1, f);
  // The extent routines get their position only through z, and their result is read back from
  // feld_anfang and feld_ende.
  z.pruef_zeile = r;
  z.pruef_spalte = c;
  if (f == '&') {
    alpha_ausdehnung(z);
  } else if (f == '^') {
    datum_ausdehnung(z);
  } else {
    // Measuring a numeric run must not change the caller's decimals, so feldnachkomma is put back
    // afterwards.
    const int nachkomma = z.feldnachkomma;
    zahl_ausdehnung(z);
    z.feldnachkomma = nachkomma;
  }
  // Both ends belong to the run: columns 10 to 14 give length 5.
  z.feldlaenge = z.feld_ende - z.feld_anfang + 1;
  return true;
}

void objekt_machen(int id, const ObjektWerte& w) {
  zshell::Zwischenwerte zw;
  STRING ansi = __gr_oem_to_ansi(__konst(w.text.c_str()));
  const std::string text = zshell::text(ansi);
  const char art[2] = {w.art, 0};
  __gobj_neu(id, art, w.zeile, w.spalte, w.hoehe, w.breite, text.c_str(), w.beschreibung.c_str());
}

}  // namespace

// One instance for all callers, constructed on the first call.
Grafikzustand& grafik_zustand() {
  static Grafikzustand g;
  return g;
}

// Brings a control text to the form the canvas gets: "A;1" becomes "A;1;;;;J", and ";x" becomes
// "ZOLM_TYPE_00;x;;;;J". A sixth item that is already filled stays as it is.
std::string objekt_beschreibung(std::string s) {
  s = ohne_blanks_hinten(s);
  if (s.find_first_not_of(' ') == std::string::npos) return "ZOLM_TYPE_00;;;;;J";
  if (s[0] == ';') s.insert(0, "ZOLM_TYPE_00");
  const auto n = std::count(s.begin(), s.end(), ';');
  if (n < 5) s.append(static_cast<size_t>(5 - n), ';');
  size_t z = std::string::npos;
  // Leaves z on the fifth semicolon. The padding above ensures that there is one, so z + 1 is a
  // valid insert position, at most the end of the string.
  for (int i = 0; i < 5; ++i) z = s.find(';', z == std::string::npos ? 0 : z + 1);
  if (z + 1 >= s.size() || s[z + 1] == ';') s.insert(z + 1, "J");
  return s;
}

// The index is not checked here; feldobjekte_anlegen keeps it within 1..kFelderMax.
ObjektWerte objekt_werte(Maskenzustand& z, int i) {
  const std::string& t = z.at_texte[i];
  ObjektWerte w;
  std::string steuerung = ohne_blanks_hinten(at_get(t, at_ctl1));
  const int r = at_number(t, at_row), c = at_number(t, at_col);
  const char gespeichert = art_von(t);
  char k = gespeichert;
  z.feldlaenge = at_number(t, at_length);
  bool bild = false;
  if (datenfeld(k)) bild = format_lauf(z, r, c, z.feldlaenge);
  if (k == 'P') k = 'B';
  // Data fields are shown as edit fields without a control text of their own. The kind from the AT
  // text stays in gespeichert, which later decides whether the mask row supplies the display text.
  if (datenfeld(k)) {
    k = 'E';
    steuerung.clear();
  }
  // Must be set before the switch: the reading routines are handed nothing but z and leave the
  // sizes there.
  z.feldsteuerung = steuerung;
  const std::string feldtext =
      ohne_blanks_hinten(t.size() >= at_text_pos ? t.substr(static_cast<size_t>(at_text_pos - 1)) : std::string());
  w.zeile = r;
  w.spalte = c;
  // A size of 0 means that none was given, so the standard for the kind applies.
  auto oder = [](double v, double standard) { return v == 0 ? standard : v; };
  switch (k) {
    case 'B':
      button_lesen(z);
      w.hoehe = oder(z.button_hoehe, 1.5);
      // A push button is one column wider than its stored length: length 10 gives width 11.
      w.breite = z.feldlaenge + 1;
      w.text = feldtext;
      break;
    case 'C':
    case 'R':
      button_lesen(z);
      w.hoehe = oder(z.button_hoehe, 1);
      w.breite = 1;
      w.text = feldtext;
      break;
    case 'L':
      liste_lesen(z);
      w.hoehe = oder(z.liste_hoehe, 1);
      w.breite = z.feldlaenge;
      if (z.liste_stil == "L") k = 'I';
      break;
    case 'E':
      editfeld_lesen(z);
      w.hoehe = oder(z.edit_hoehe, 1);
      w.breite = z.feldlaenge;
      // bild is true only if format_lauf found row and column inside the mask, so the access to
      // the row and substr stay within bounds.
      if (gespeichert != 'E' && bild) {
        const std::string& zeile = z.maskenzeile[r];
        w.text = zeile.substr(static_cast<size_t>(c - 1), static_cast<size_t>(z.feldlaenge));
      }
      break;
    case 'O':
      scrollbar_lesen(z);
      w.hoehe = oder(z.scrollbar_hoehe, 1);
      w.breite = z.scrollbar_breite;
      break;
    case 'T':
      text_lesen(z);
      w.hoehe = oder(z.text_hoehe, 1);
      w.breite = z.text_breite;
      w.text = "Statischer Text";
      break;
    default:
      /* A kind this designer does not know: a plain object of the stored
      ** length, one row high. */
      k = 'E';
      w.hoehe = 1;
      w.breite = std::max(1, z.feldlaenge);
      break;
  }
  w.art = k;
  // The completed descriptor also goes back into z, so feldsteuerung no longer holds the raw
  // control text after this call.
  z.feldsteuerung = objekt_beschreibung(z.feldsteuerung);
  w.beschreibung = z.feldsteuerung;
  return w;
}

void objekte_entfernen(Maskenzustand& z) {
  // Runs over the whole table and not just to feldanzahl, so objects of fields beyond the current
  // count go as well.
  for (int i = 1; i <= kFelderMax; ++i) {
    if (z.feldobjekt[i] == 0) continue;
    __gobj_weg(z.feldobjekt[i]);
    z.feldobjekt[i] = 0;
  }
  // Boxes have no entry like feldobjekt; whether one has an object is derived from boxanzahl and
  // box_geloescht.
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax); ++b) {
    if (z.box_geloescht[b] == 0) __gobj_weg(kBlockrahmen + b);
  }
  Grafikzustand& g = grafik_zustand();
  if (g.blockrahmen == 1) {
    __gobj_weg(kBlockrahmen);
    g.blockrahmen = 0;
  }
}

void box_aufstellen(Maskenzustand& z, int b) {
  const BoxTreffer r = box_rechteck(z, b);
  z.cursor_zeile = r.unten;
  z.cursor_spalte = r.rechts;
  /* in the box colours, as the character mode puts boxes up: a typed cell
  ** beside the box then finds it standing and leaves it */
  const int paar = __e_col(0), stil = zo_print_style, schrift = zo_print_font;
  boxfarben_setzen(z);
  box_malen(z, b, 1);
  // Colour pair, print style and font are global, so they are restored or later output would
  // appear in the box settings.
  __wfarb(paar);
  zo_print_style = stil;
  zo_print_font = schrift;
}

// Works on akt_box, which the caller must set first; a number out of range is ignored.
void boxobjekt_anlegen(Maskenzustand& z) {
  const int b = z.akt_box;
  if (b < 1 || b > std::min(z.boxanzahl, kBoxenMax) || !laeuft()) return;
  box_aufstellen(z, b);
  const BoxTreffer r = box_rechteck(z, b);
  // The box corners are inclusive, hence the + 1: rows 3 to 7 make a height of 5.
  __gobj_neu(kBlockrahmen + b, "X", r.oben, r.links, r.unten - r.oben + 1, r.rechts - r.links + 1, "", "");
}

// Leaves akt_box and the text cursor changed; a caller that needs them must save them, as
// alle_objekte_anlegen does.
void boxobjekte_anlegen(Maskenzustand& z) {
  for (int b = 1; b <= std::min(z.boxanzahl, kBoxenMax) && laeuft(); ++b) {
    if (z.box_geloescht[b] != 0) continue;
    z.akt_box = b;
    boxobjekt_anlegen(z);
  }
}

void feldobjekte_anlegen(Maskenzustand& z, Objektstand& s) {
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax) && laeuft(); ++i) {
    const char marke = at_mark(z.at_texte[i]);
    if (marke != ' ' && marke != 'X') continue;
    // With alle_objekte_neu at 1, a field that has an object is made again without removing the
    // old one here, so the caller must clear the canvas first.
    if (z.feldobjekt[i] != 0 && s.alle_objekte_neu != 1) continue;
    const ObjektWerte w = objekt_werte(z, i);
    z.feldobjekt[i] = i;
    objekt_machen(i, w);
  }
}

void feldobjekt_erneuern(Maskenzustand& z, Objektstand& s) {
  if (z.grafikmodus != 1 || datenfeld(z.feldart.empty() ? ' ' : z.feldart[0])) return;
  const int i = z.akt_feld;
  if (i < 1 || i > kFelderMax) return;
  if (z.feldobjekt[i] != 0) __gobj_weg(z.feldobjekt[i]);
  z.feldobjekt[i] = 0;
  // With the flag at 0 and only this entry cleared, the build below remakes this field and leaves
  // existing objects alone. The flag stays 0 afterwards.
  s.alle_objekte_neu = 0;
  feldobjekte_anlegen(z, s);
  // The entry is still 0 if the field's mark kept it from getting an object; then there is nothing
  // to mark.
  if (z.pruef_voll != 1 && z.feldobjekt[i] != 0) __gobj_schieb(i, grafik_zustand().markier_wert);
}

void modus_umschalten(Maskenzustand& z) {
  if (z.grafikmodus == 1) {
    objekte_entfernen(z);
    z.grafikmodus = 0;
  } else {
    // Only the mode is set here; the objects have to be built by a separate call.
    z.grafikmodus = 1;
  }
}

void alle_objekte_anlegen(Maskenzustand& z, Objektstand& s) {
  objekte_entfernen(z);
  // Building the boxes moves the text cursor and akt_box, so all three values are kept and put
  // back before the fields are built.
  const int r = z.cursor_zeile, c = z.cursor_spalte, box = z.akt_box;
  boxobjekte_anlegen(z);
  z.cursor_zeile = r;
  z.cursor_spalte = c;
  z.akt_box = box;
  s.alle_objekte_neu = 1;
  feldobjekte_anlegen(z, s);
}

/* ------------------------------------------------------------ rectangles */

ObjektRechteck feld_rechteck(Maskenzustand& z, int feld) {
  ObjektRechteck o;
  if (feld < 1 || feld > kFelderMax) return o;
  z.akt_feld = feld;
  z.akt_at_text = z.at_texte[feld];
  // Cleared before unpacking, so that a size left by the field handled before cannot pass for one
  // of this field.
  z.button_hoehe = z.liste_hoehe = z.edit_hoehe = 0;
  z.scrollbar_hoehe = z.scrollbar_breite = z.text_hoehe = z.text_breite = 0;
  steuerung_laden(z);
  const std::string& t = z.akt_at_text;
  o.oben = at_number(t, at_row);
  o.links = at_number(t, at_col);
  const int laenge = at_number(t, at_length);
  const char k = z.feldart.empty() ? ' ' : z.feldart[0];
  switch (k) {
    case 'B': case 'P': o.unten = o.oben + z.button_hoehe; o.rechts = o.links + laenge; break;
    // Check boxes and radio buttons are square: the height also serves as the width and the stored
    // length is not used.
    case 'C': case 'R': o.unten = o.oben + z.button_hoehe; o.rechts = o.links + z.button_hoehe; break;
    case 'L': o.unten = o.oben + z.liste_hoehe; o.rechts = o.links + laenge; break;
    case 'E': o.unten = o.oben + z.edit_hoehe; o.rechts = o.links + laenge; break;
    case 'O': o.unten = o.oben + z.scrollbar_hoehe; o.rechts = o.links + laenge; break;
    case 'T': o.unten = o.oben + z.text_hoehe; o.rechts = o.links + z.text_breite; break;
    default: {
      /* data fields, and kinds this designer does not know: one row */
      const int r = static_cast<int>(o.oben), c = static_cast<int>(o.links);
      const bool zeile_da = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size());
      z.erstes_formatzeichen = std::string(1, zeile_da ? z.maskenzeile[r][static_cast<size_t>(c - 1)] : ' ');
      o.unten = o.oben + 1;
      // A date field is two columns wider than its stored length: column 5 and length 8 give
      // rechts 15.
      o.rechts = o.links + std::max(1, laenge) + (z.erstes_formatzeichen == "^" && datenfeld(k) ? 2 : 0);
      break;
    }
  }
  return o;
}

// A number out of range gives the default extent, row and column 0 with one cell.
FeldAusdehnung feld_ausdehnung(Maskenzustand& z, int n) {
  FeldAusdehnung a;
  if (n < 1 || n > kFelderMax) return a;
  const std::string& t = z.at_texte[n];
  z.feldsteuerung = ohne_blanks_hinten(at_get(t, at_ctl1));
  a.zeile = at_number(t, at_row);
  a.spalte = at_number(t, at_col);
  a.laenge = at_number(t, at_length);
  char k = art_von(t);
  if (datenfeld(k)) {
    // The return value is not needed, since feldlaenge is set with or without a format character.
    format_lauf(z, a.zeile, a.spalte, a.laenge);
    a.laenge = z.feldlaenge;
    a.hoehe = 1;
    return a;
  }
  if (k == 'P') k = 'B';
  double h = 1;
  switch (k) {
    case 'B':
      button_lesen(z);
      h = z.button_hoehe != 0 ? z.button_hoehe : zo_push_size;
      // Takes in one column on each side of the button: column 10 with length 6 becomes column 9
      // with length 8.
      a.spalte -= 1;
      a.laenge += 2;
      break;
    case 'C':
      button_lesen(z);
      h = z.button_hoehe != 0 ? z.button_hoehe : zo_check_size;
      break;
    case 'R':
      button_lesen(z);
      h = z.button_hoehe != 0 ? z.button_hoehe : zo_radio_size;
      break;
    case 'L':
      liste_lesen(z);
      h = z.liste_hoehe != 0 ? z.liste_hoehe : 2.0;
      break;
    case 'E':
      editfeld_lesen(z);
      h = z.edit_hoehe != 0 ? z.edit_hoehe : 1.0;
      break;
    case 'O':
      scrollbar_lesen(z);
      h = z.scrollbar_hoehe != 0 ? z.scrollbar_hoehe : 1.0;
      break;
    case 'T':
      text_lesen(z);
      h = z.text_hoehe != 0 ? z.text_hoehe : 1.0;
      break;
    default:
      /* a kind this designer does not know: one row of its length */
      a.laenge = std::max(1, a.laenge);
      return a;
  }
  // Rounds up to whole rows: 1.5 gives 2, while 1.0 stays 1.
  a.hoehe = static_cast<int>(h + 0.99);
  // The width follows from the height: h = 1 gives 1.99 * 1.8 = 3.58, cut to 3 columns.
  if (k == 'C' || k == 'R') a.laenge = static_cast<int>((h + 0.99) * 1.8);
  return a;
}

ObjektRechteck box_objektrechteck(const Maskenzustand& z, int b) {
  const BoxTreffer t = box_rechteck(z, b);
  // Inclusive corners become exclusive ends: rows 3 to 7 give 3 and 8, the same height of 5 that
  // boxobjekt_anlegen hands the canvas.
  return ObjektRechteck{static_cast<double>(t.oben), static_cast<double>(t.links), t.unten + 1.0, t.rechts + 1.0};
}

}  // namespace zmask
