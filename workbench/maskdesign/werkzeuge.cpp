/*
** Creating, marking and moving design objects (see werkzeuge.h).
*/
#include "workbench/maskdesign/werkzeuge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/oemtext.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/feldbild.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/meldungen.h"
#include "zolm.h"

namespace zmask {

namespace {

// The kinds whose run in the row is a picture the user can type separators into. feldbild_bauen
// and markierte_aufheben treat these runs as content to keep; a run of another kind is plain "&"
// and can be rebuilt from the rectangle.
bool datenfeld(char k) { return k == 'D' || k == 'H' || k == 'M' || k == 'S'; }

// Returns the row of the state itself, so writing to the result changes the mask. Short rows are
// filled with blanks first, which makes index c - 1 valid for columns 1 to spaltenzahl; longer
// rows are left as they are. The row number is not checked here, so callers must do it.
std::string& zeile_von(Maskenzustand& z, int r) {
  std::string& t = z.maskenzeile[r];
  if (static_cast<int>(t.size()) < z.spaltenzahl) t.resize(static_cast<size_t>(z.spaltenzahl), ' ');
  return t;
}


// The clamp keeps the number inside its digits, because box records and AT texts are read by fixed
// positions and one digit too many would shift what follows. 7 at width 3 gives "007", 120 at
// width 2 gives "99", a negative value gives zeros.
std::string ziffern(int wert, int breite) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", breite, std::clamp(wert, 0, breite == 2 ? 99 : 999));
  return b;
}

// A blank stands for an AT text without a kind, so callers can compare or switch on the result
// without testing for empty.
char art_von(const std::string& t) {
  const std::string k = at_get(t, at_kind);
  return k.empty() ? ' ' : k[0];
}

/* The control form of the current field: feldsteuerung read into the
** values of its form. */
void form_lesen(Maskenzustand& z, char form) { steuerung_lesen(form, z.feldsteuerung, z.feldlaenge, z.feldgrossklein, &z.steuerwerte); }

}  // namespace

// Halves round away from zero, the same on both sides: 2.5 gives 3 and -2.5 gives -3. A plain cast
// would cut towards zero instead.
int naechste(double x) { return static_cast<int>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5)); }

// Reads a list of numbers separated by semicolons: "3;12;" gives 3 and 12. atoi stops at the
// semicolon, a trailing one ends the loop, and entries that are zero, negative or not numeric are
// dropped. Order and duplicates stay as they come.
std::vector<int> objekt_ids(const std::string& markiert) {
  std::vector<int> ids;
  for (size_t a = 0; a < markiert.size();) {
    const int id = std::atoi(markiert.c_str() + a);
    if (id > 0) ids.push_back(id);
    const size_t t = markiert.find(';', a);
    if (t == std::string::npos) break;
    a = t + 1;
  }
  return ids;
}

/* ------------------------------------------------------------ the display picture */

Feldbild feldbild_bauen(Maskenzustand& z, int f, const ObjektRechteck& o) {
  // Besides the picture this sets z.feldlaenge, which callers then write into the AT text as the
  // length. It reads the kind from at_texte[f], and for data fields z.erstes_formatzeichen, so
  // both must be right before the call. The row itself is not touched.
  Feldbild b;
  const std::string& t = z.at_texte[f];
  const char k = art_von(t);
  const int breite = std::max(1, static_cast<int>(o.rechts - o.links));
  // These two kinds take one cell in the row however wide the rectangle is; their drawn size is
  // kept in the control text.
  if (k == 'C' || k == 'R') {
    z.feldlaenge = 1;
    b.bild = "&";
    return b;
  }
  if (!datenfeld(k)) {
    z.feldlaenge = breite;
    b.bild.assign(static_cast<size_t>(breite), '&');
    return b;
  }
  const char erstes = z.erstes_formatzeichen.empty() ? '&' : z.erstes_formatzeichen[0];
  // A date has just two pictures, so the width only chooses between them. The length counts the
  // digits without the dots: a width of 9 or more gives ten cells and length 8, anything narrower
  // eight cells and length 6. It returns early, so a kept picture is not looked at.
  if (erstes == '^') {
    b.paar[0] = b.paar[1] = '^';
    z.feldlaenge = breite > 8 ? 8 : 6;
    b.bild = breite > 8 ? "^^.^^.^^^^" : "^^.^^.^^";
    return b;
  }
  const bool zahl = erstes == '#' || erstes == '$';
  z.feldlaenge = breite;
  // The last place is "#" and those before it "$": width 5 gives "$$$$#". Both characters go into
  // paar because one run mixes them and either can mark its edge.
  if (zahl) {
    b.paar[0] = '$';
    b.paar[1] = '#';
    b.bild = std::string(static_cast<size_t>(breite - 1), '$') + "#";
  } else {
    b.bild.assign(static_cast<size_t>(breite), '&');
  }
  /* separators the user typed survive a resize */
  const std::string& alt = grafik_zustand().feldformat[f];
  // A narrower field keeps the front of the old picture, a wider one gets it back with the new
  // places added at the end: "$$$.$#" becomes "$$$.$###" at width 8 and "$$$." at width 4. A
  // caller that wants a fresh picture must clear feldformat[f] first, as objekt_anlegen does.
  if (!alt.empty()) {
    if (b.bild.size() <= alt.size()) {
      b.bild = alt.substr(0, b.bild.size());
    } else {
      b.bild = alt + std::string(b.bild.size() - alt.size(), zahl ? '#' : erstes);
    }
  }
  return b;
}

// The picture is stored in feldformat before the range check, so a field lying outside the rows
// still has its run on record. lauf_loeschen later relies on this entry for the number of cells to
// blank.
void feldbild_schreiben(Maskenzustand& z, int f, const Feldbild& b, int zeile, int links) {
  if (f >= 1 && f <= kFelderMax) grafik_zustand().feldformat[f] = b.bild;
  if (zeile < 1 || zeile > kZeilenFeld || links < 1 || links > z.spaltenzahl) return;
  std::string& r = zeile_von(z, zeile);
  // The run is cut at the right edge of the mask in the row, while feldformat keeps its full
  // length.
  const int n = std::min(static_cast<int>(b.bild.size()), z.spaltenzahl - links + 1);
  r.replace(static_cast<size_t>(links - 1), static_cast<size_t>(n), b.bild.substr(0, static_cast<size_t>(n)));
  // A character of the same pair directly beside the run would join it into one longer run, so
  // that neighbour is blanked. For a run of 5 at column 10 of an 80 column mask, columns 10 to 14
  // are written and 9 and 15 looked at.
  auto paar = [&](char c) { return c == b.paar[0] || c == b.paar[1]; };
  if (links > 1 && paar(r[static_cast<size_t>(links - 2)])) r[static_cast<size_t>(links - 2)] = ' ';
  const int danach = links + static_cast<int>(b.bild.size());
  if (danach < z.spaltenzahl && paar(r[static_cast<size_t>(danach - 1)])) r[static_cast<size_t>(danach - 1)] = ' ';
  z.maske_geaendert = 1;
}

/* ------------------------------------------------------------ creating */

void standardgroesse(const Maskenzustand& z, int werkzeug, ObjektRechteck& o) {
  // On entry oben and links hold the place to put the object; the size comes from what
  // objekt_anlegen stored when this tool was last used. A tool outside 3 to 13, or one with no
  // stored width, gives an empty rectangle.
  const Grafikzustand& g = grafik_zustand();
  int d = 0, c = 0;
  if (werkzeug >= 3 && werkzeug <= 13) {
    // Tools 10 to 12 make mask fields, which are one row high whatever is stored.
    d = werkzeug >= 10 && werkzeug <= 12 ? 1 : static_cast<int>(g.groesse_hoehe[werkzeug]);
    c = static_cast<int>(g.groesse_breite[werkzeug]);
    if (c == 0) d = 0;
  }
  o.unten = o.oben + d;
  // The object is centred on the given column: at column 20 with width 7, 16.5 rounds to 17 and
  // rechts becomes 24. rechts is the column after the last one covered.
  o.links = naechste(o.links - c / 2.0);
  o.rechts = o.links + c;
  // Pushes the object back inside without changing its width, first from the right edge, then from
  // the left. An object wider than the mask ends at column 1 and is cut at the right by the last
  // line.
  while (o.rechts > z.spaltenzahl + 1) {
    o.rechts -= 1;
    o.links -= 1;
  }
  while (o.links < 1) {
    o.links += 1;
    o.rechts += 1;
  }
  if (o.rechts > z.spaltenzahl + 1) o.rechts = z.spaltenzahl + 1;
}

// The rectangle's lower and right sides lie one past the last cell, but the frame is remembered
// with its last row and column, hence the "- 1" on storing. A drag that rounds to no rows or no
// columns marks nothing and leaves an earlier frame standing.
bool rahmen_markieren(Maskenzustand& z, const ObjektRechteck& o) {
  const int r1 = naechste(o.oben), c1 = naechste(o.links), r2 = naechste(o.unten), c2 = naechste(o.rechts);
  if (r2 == r1 || c2 == c1) return false;
  Grafikzustand& g = grafik_zustand();
  // There is one id for the frame, so the old object has to go before a new one is made under it.
  if (g.blockrahmen == 1) __gobj_weg(kBlockrahmen);
  g.blockrahmen = 1;
  g.blockrahmen_oben = r1;
  g.blockrahmen_links = c1;
  g.blockrahmen_unten = r2 - 1;
  g.blockrahmen_rechts = c2 - 1;
  __gobj_schieb(0, g.entmarkier_wert);
  __gobj_neu(kBlockrahmen, "X", r1, c1, r2 - r1, c2 - c1, "", "");
  __gobj_schieb(kBlockrahmen, g.markier_wert);
  for (int i = 1; i <= std::min(z.feldanzahl, kFelderMax); ++i) {
    // Fields with a mark other than blank or "X", and fields without an object on the screen, take
    // no part.
    const char m = at_mark(z.at_texte[i]);
    if ((m != ' ' && m != 'X') || z.feldobjekt[i] == 0) continue;
    const ObjektRechteck f = feld_rechteck(z, i);
    // A field must lie wholly inside to be marked; touching the frame is not enough. Both sides
    // use ends one past the last cell, so with r2 = 6 a field covering row 5 (unten 6) is in and
    // one reaching row 6 (unten 7) is out.
    if (r1 <= f.oben && c1 <= f.links && f.oben <= r2 && f.links <= c2 && f.unten <= r2 && f.rechts <= c2) {
      __gobj_schieb(i, g.markier_wert);
    }
  }
  return true;
}

// Here the ends are turned into the last row and column covered, because the box record stores
// them that way. A box must therefore span at least two rows and two columns, otherwise nothing is
// created.
bool box_aufziehen(Maskenzustand& z, const ObjektRechteck& o) {
  const int r1 = naechste(o.oben), c1 = naechste(o.links), r2 = naechste(o.unten - 1), c2 = naechste(o.rechts - 1);
  if (r2 == r1 || c2 == c1) return false;
  // Both the configured limit and the size of the arrays hold; the count is raised only after this
  // test.
  if (z.boxanzahl >= std::min(z.boxen_max, kBoxenMax)) {
    zshell::fehlermeldung("Mehr als " + std::to_string(z.boxen_max) + OEM(" Boxen sind nicht möglich."));
    return false;
  }
  const int n = ++z.boxanzahl;
  // Ten digits of position come first: rows 2 to 5 and columns 10 to 30 give "0201005030". Of the
  // presets behind them titel_lagen reads font "0" at position 13, "N" at 14 and 15, "N" at 17 for
  // a title that is not centred, and "0100" from 18 for factor 1.00.
  z.box[n] = ziffern(r1, 2) + ziffern(c1, 3) + ziffern(r2, 2) + ziffern(c2, 3) + "S10NN0N0100 -01-01-01";
  z.box_geloescht[n] = 0;
  z.boxen_geaendert = 1;
  // The cursor is put back after the object is built, so drawing a box does not move the user's
  // place in the mask.
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  z.akt_box = n;
  boxobjekt_anlegen(z);
  z.cursor_zeile = r;
  z.cursor_spalte = c;
  __gobj_schieb(kBlockrahmen + n, grafik_zustand().markier_wert);
  return true;
}

// Runs in a fixed order: find the field for the place, change its control text to fit tool and
// size, pack the AT text, build and write the picture, then replace the object on the screen and
// mark it. Returns false if feld_suchen finds no field for the place.
bool objekt_anlegen(Maskenzustand& z, const ObjektRechteck& o, int werkzeug, Objektstand& s) {
  Grafikzustand& g = grafik_zustand();
  z.attribute_geaendert = 1;
  const char zeichen = werkzeug == 11 ? '$' : werkzeug == 12 ? '^' : '&';
  z.pruef_zeile = static_cast<int>(o.oben);
  z.pruef_spalte = static_cast<int>(o.links);
  if (!feld_suchen(z)) return false;
  const int f = z.akt_feld;
  const double h = o.unten - o.oben, w = o.rechts - o.links;
  z.feldlaenge = std::max(1, static_cast<int>(w));
  // The control text is stored in two parts of the AT text and has to be joined before the forms
  // can read it.
  z.feldsteuerung = at_get(z.akt_at_text, at_ctl1) + at_get(z.akt_at_text, at_ctl2);
  // Remembers the size per tool; standardgroesse gives it to the next object placed with the same
  // tool.
  auto merken = [&](double hoehe) {
    g.groesse_hoehe[werkzeug] = hoehe;
    g.groesse_breite[werkzeug] = w;
  };
  // Each control case reads the existing control text into its form, changes kind and size, and
  // writes the form back, so the values not touched here survive when a control is drawn over a
  // field. Buttons keep a fractional height; the other controls are rounded to whole rows.
  switch (werkzeug) {
    case 3: case 4: case 5:
      button_lesen(z);
      z.feldart = werkzeug == 3 ? "B" : werkzeug == 4 ? "C" : "R";
      z.buttonwerte.groesse = h;
      merken(h);
      z.feldsteuerung = buttonform_schreiben(z.buttonwerte);
      break;
    case 6: case 7:
      form_lesen(z, kFormListe);
      // Tools 6 and 7 both make kind "L" and differ in the style; werkzeug_der_art tells them
      // apart again by this value.
      if (werkzeug == 7) z.steuerwerte.w[kL_stil].text = "L";
      z.feldart = "L";
      z.steuerwerte.w[kL_hoehe].zahl = naechste(h);
      merken(naechste(h));
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 8:
      form_lesen(z, kFormEdit);
      z.feldart = "E";
      z.steuerwerte.w[kE_hoehe].zahl = naechste(h);
      // An edit field of more than one row becomes a multi-line one without horizontal scrolling.
      // With one row the two values stay as the form had them.
      if (naechste(h) > 1) {
        z.steuerwerte.w[kE_mehrzeilig].text = "J";
        z.steuerwerte.w[kE_autoscroll_h].text = "N";
      }
      merken(naechste(h));
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 9:
      form_lesen(z, kFormScroll);
      z.feldart = "O";
      z.steuerwerte.w[kO_hoehe].zahl = naechste(h);
      z.steuerwerte.w[kO_breite].zahl = z.feldlaenge;
      merken(naechste(h));
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 13:
      form_lesen(z, kFormText);
      z.feldart = "T";
      z.steuerwerte.w[kT_hoehe].zahl = naechste(h);
      z.steuerwerte.w[kT_breite].zahl = z.feldlaenge;
      merken(naechste(h));
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    default:
      /* the mask fields: one row; the kind stays as the field has it (the
      ** presets' for a new field, its own for a control drawn over) */
      merken(1);
      break;
  }
  // The packed text must be in at_texte[f] before the picture is built, since feldbild_bauen takes
  // the kind from there and not from akt_at_text.
  at_packen(z);
  z.at_texte[f] = z.akt_at_text;
  // Without this the picture of a field formerly drawn here would be taken over by feldbild_bauen
  // as one the user typed.
  g.feldformat[f].clear();
  z.erstes_formatzeichen = std::string(1, zeichen);
  const Feldbild b = feldbild_bauen(z, f, o);
  feldbild_schreiben(z, f, b, static_cast<int>(o.oben), static_cast<int>(o.links));
  // The length is known only now: a date ten cells wide, for example, has length 8, which
  // feldbild_bauen worked out. The AT text is therefore stored a second time.
  at_put(z.akt_at_text, at_length, ziffern(z.feldlaenge, 3));
  z.at_texte[f] = z.akt_at_text;
  // The old object is removed and its entry set to 0 before feldobjekte_anlegen runs, so that the
  // field counts as having none. The same sequence is used wherever a field's object has to be
  // made again.
  if (z.feldobjekt[f] != 0) __gobj_weg(z.feldobjekt[f]);
  z.feldobjekt[f] = 0;
  s.alle_objekte_neu = 0;
  feldobjekte_anlegen(z, s);
  __gobj_schieb(f, g.markier_wert);
  return true;
}

// Places a copy of a kept field: its AT text and its run as the row held it. Unlike
// objekt_anlegen, it takes kind, length and control text from the template unchanged and writes
// the run as it is, without feldbild_bauen. Nothing is changed for an empty template or a row
// outside the mask.
bool vorlage_einsetzen(Maskenzustand& z, const std::string& vorlage_at, const std::string& vorlage_lauf, int zeile,
                       int spalte, Objektstand& s) {
  if (vorlage_at.empty() || vorlage_lauf.empty() || zeile < 1 || zeile > std::min(z.zeilenzahl, kZeilenFeld)) return false;
  z.pruef_zeile = zeile;
  z.pruef_spalte = spalte;
  if (!feld_suchen(z)) return false;
  const int f = z.akt_feld;
  // Centres the run on the given column, but not left of column 1: 6 cells at column 20 start at
  // 17, and so do 5 cells, because 17.5 is cut.
  const int links = std::max(1, static_cast<int>(spalte - static_cast<int>(vorlage_lauf.size()) / 2.0));
  std::string t = vorlage_at;
  // The first five characters of an AT text are its row and column; the rest of the template
  // stays.
  t.replace(0, 5, at_position(zeile, links));
  Feldbild b;
  b.bild = vorlage_lauf;
  const char erstes = vorlage_lauf[0];
  // feldbild_schreiben clears neighbouring characters by this pair, so it has to match the kind of
  // run, which the first character shows.
  if (erstes == '$' || erstes == '#') {
    b.paar[0] = '$';
    b.paar[1] = '#';
  } else if (erstes == '^') {
    b.paar[0] = b.paar[1] = '^';
  }
  // A run too long for the row loses its front, not its end. With 80 columns, 8 cells starting at
  // 76 would reach 83, so the last 5 are kept and the length becomes "005".
  if (links + static_cast<int>(b.bild.size()) - 1 > z.spaltenzahl) {
    b.bild = b.bild.substr(b.bild.size() - static_cast<size_t>(z.spaltenzahl - links + 1));
    at_put(t, at_length, ziffern(static_cast<int>(b.bild.size()), 3));
  }
  at_set_mark(t, 'X');
  z.at_texte[f] = t;
  z.akt_at_text = t;
  feldbild_schreiben(z, f, b, zeile, links);
  z.attribute_geaendert = 1;
  __gobj_schieb(0, grafik_zustand().entmarkier_wert);
  if (z.feldobjekt[f] != 0) __gobj_weg(z.feldobjekt[f]);
  z.feldobjekt[f] = 0;
  s.alle_objekte_neu = 0;
  feldobjekte_anlegen(z, s);
  __gobj_schieb(f, grafik_zustand().markier_wert);
  return true;
}

/* ------------------------------------------------------------ moving */

bool verschiebung_begrenzen(Maskenzustand& z, const std::string& markiert, int& dy, int& dx) {
  // Shortens dy and dx in place until each marked object stays inside the mask, and returns
  // whether anything was cut. The two directions are limited independently, so an object stopped
  // at the left edge can still move down.
  const int dy0 = dy, dx0 = dx;
  const Grafikzustand& g = grafik_zustand();
  /* A step towards an edge stops there; it never pushes an object the
  ** other way (one that lies beyond an edge already does not move on). */
  auto grenze = [](int d, double bis_vorn, double bis_hinten) {
    // Fractions are cut towards zero, so a step never goes past the edge: with 2.5 rows left, a
    // step of 4 becomes 2. Towards the front, an object at row 3 has -2 left, and -5 becomes -2.
    if (d > 0) return std::min(d, std::max(0, static_cast<int>(std::floor(bis_hinten))));
    if (d < 0) return std::max(d, std::min(0, static_cast<int>(std::ceil(bis_vorn))));
    return 0;
  };
  auto begrenzen = [&](double oben, double links, double unten, double rechts) {
    /* unten, rechts: the last row and column the object covers */
    dy = grenze(dy, 1 - oben, z.zeilenzahl - unten);
    dx = grenze(dx, 1 - links, z.spaltenzahl - rechts);
  };
  const std::vector<int> ids = objekt_ids(markiert);
  // When the frame itself is being moved, its edges alone decide and the other ids are not
  // examined.
  if (std::find(ids.begin(), ids.end(), kBlockrahmen) != ids.end() && g.blockrahmen == 1) {
    begrenzen(g.blockrahmen_oben, g.blockrahmen_links, g.blockrahmen_unten, g.blockrahmen_rechts);
  } else {
    for (int id : ids) {
      // Each object shortens the step the previous ones left, so the tightest limit wins whatever
      // the order. Field rectangles end one past the last cell and need the "- 1"; box_rechteck
      // already gives the last row and column.
      if (id >= 1 && id <= kFelderMax) {
        const ObjektRechteck r = feld_rechteck(z, id);
        begrenzen(r.oben, r.links, r.unten - 1, r.rechts - 1);
      } else if (id > kBlockrahmen && id - kBlockrahmen <= z.boxanzahl) {
        const BoxTreffer b = box_rechteck(z, id - kBlockrahmen);
        begrenzen(b.oben, b.links, b.unten, b.rechts);
      }
    }
  }
  return dy != dy0 || dx != dx0;
}

// For fields this changes only the position in the AT text, not the row. markierte_aufheben must
// run before it, while the old positions are still there to blank the runs, and
// markierte_felder_nachziehen after it, to write them at the new ones. Returns false if no
// movement is left after limiting.
bool markierte_verschieben(Maskenzustand& z, const std::string& markiert, int dy, int dx) {
  verschiebung_begrenzen(z, markiert, dy, dx);
  if (dy == 0 && dx == 0) return false;
  Grafikzustand& g = grafik_zustand();
  // Shifts the objects on the screen in one call; the loop then brings the stored positions after
  // them.
  __gobj_versatz(dy, dx);
  for (int id : objekt_ids(markiert)) {
    if (id == kBlockrahmen) {
      g.blockrahmen_oben += dy;
      g.blockrahmen_unten += dy;
      g.blockrahmen_links += dx;
      g.blockrahmen_rechts += dx;
    } else if (id >= 1 && id <= kFelderMax) {
      std::string& t = z.at_texte[id];
      t.replace(0, 5, at_position(at_number(t, at_row) + dy, at_number(t, at_col) + dx));
      z.attribute_geaendert = 1;
    } else if (id > kBlockrahmen && id - kBlockrahmen <= z.boxanzahl) {
      const int n = id - kBlockrahmen;
      // The old place is read first and box_malen runs while the record still holds it. Once the
      // ten digits are replaced, the cells to clean up could no longer be found from the record.
      const BoxTreffer b = box_rechteck(z, n);
      box_malen(z, n, 0);
      z.box[n].replace(0, 10, ziffern(b.oben + dy, 2) + ziffern(b.links + dx, 3) + ziffern(b.unten + dy, 2) +
                                  ziffern(b.rechts + dx, 3));
      /* the cells the box left, with the column beside it on each side */
      for (int r = b.oben; r <= b.unten; ++r) zeile_zeigen(z, r, std::max(1, b.links - 1), b.rechts + 1);
      /* put up at its new place; its object moved with the others and
      ** stays marked */
      const int cr = z.cursor_zeile, cc = z.cursor_spalte;
      box_aufstellen(z, n);
      z.cursor_zeile = cr;
      z.cursor_spalte = cc;
      z.boxen_geaendert = 1;
    }
  }
  return true;
}

// Blanks the runs of the marked fields in the rows, the first half of a move. Taking out every run
// before any is written again keeps a field from overwriting the old cells of another marked one.
// Boxes and the frame have no run and are passed over.
void markierte_aufheben(Maskenzustand& z, const std::string& markiert) {
  for (int id : objekt_ids(markiert)) {
    if (id < 1 || id > kFelderMax) continue;
    const ObjektRechteck o = feld_rechteck(z, id);
    const int r = static_cast<int>(o.oben), c = static_cast<int>(o.links);
    if (r < 1 || r > kZeilenFeld || c < 1 || c > z.spaltenzahl) continue;
    std::string& t = zeile_von(z, r);
    int n = 0;
    // The copy into feldformat has to be taken before the cells are blanked, because
    // markierte_felder_nachziehen writes the run back from there.
    if (datenfeld(art_von(z.at_texte[id]))) {
      /* the run as the row holds it is kept, to be written again */
      n = feld_ausdehnung(z, id).laenge;
      n = std::min(n, z.spaltenzahl - c + 1);
      grafik_zustand().feldformat[id] = t.substr(static_cast<size_t>(c - 1), static_cast<size_t>(n));
    } else {
      // For a control only the number of cells is needed, and building its picture gives it;
      // z.feldlaenge changes as a side effect.
      n = std::min(static_cast<int>(feldbild_bauen(z, id, o).bild.size()), z.spaltenzahl - c + 1);
    }
    for (int i = 0; i < n; ++i) t[static_cast<size_t>(c - 1 + i)] = ' ';
  }
}

// The second half of a move: writes each marked field's run at the position its AT text now gives.
void markierte_felder_nachziehen(Maskenzustand& z, const std::string& markiert) {
  for (int id : objekt_ids(markiert)) {
    if (id < 1 || id > kFelderMax) continue;
    ObjektRechteck o = feld_rechteck(z, id);
    const std::string& alt = grafik_zustand().feldformat[id];
    const char k = art_von(z.at_texte[id]);
    // The width comes from the kept run, because separators take cells that the length may not
    // count. "^^.^^.^^^^" gives a width of 10, and with "^" as first character feldbild_bauen
    // returns the same ten cells.
    if (datenfeld(k) && !alt.empty()) {
      o.rechts = o.links + static_cast<double>(alt.size());
      z.erstes_formatzeichen = std::string(1, alt[0]);
    }
    const Feldbild b = feldbild_bauen(z, id, o);
    feldbild_schreiben(z, id, b, static_cast<int>(o.oben), static_cast<int>(o.links));
  }
}

// Moves the plain text of a block of cells. Cells belonging to pictures are neither moved,
// overwritten nor blanked here; fields move through markierte_verschieben.
void block_verschieben(Maskenzustand& z, int oben, int links, int unten, int rechts, int brow, int bcol) {
  if (brow == 0 && bcol == 0) return;
  oben = std::max(oben, 1);
  links = std::max(links, 1);
  unten = std::min(unten, std::min(z.zeilenzahl, kZeilenFeld));
  rechts = std::min(rechts, z.spaltenzahl);
  /* which cells hold a run, before anything moves */
  std::vector<std::string> bild(static_cast<size_t>(kZeilenFeld + 1));
  // bildmaske_leeren blanks the pictures in a copy of the row, so a cell that differs between copy
  // and row belongs to a run.
  for (int r = 1; r <= std::min(z.zeilenzahl, kZeilenFeld); ++r) {
    bild[static_cast<size_t>(r)] = zeile_von(z, r);
    zshell::bildmaske_leeren(bild[static_cast<size_t>(r)]);
  }
  auto ist_bild = [&](int r, int c) {
    return r >= 1 && r <= std::min(z.zeilenzahl, kZeilenFeld) && c >= 1 && c <= z.spaltenzahl &&
           bild[static_cast<size_t>(r)][static_cast<size_t>(c - 1)] != z.maskenzeile[r][static_cast<size_t>(c - 1)];
  };
  std::vector<std::vector<bool>> lauf(static_cast<size_t>(kZeilenFeld + 1));
  // The answers are put in a table before the move because ist_bild compares with the live rows,
  // which the copying below changes. From here on only run is asked.
  for (int r = 1; r <= std::min(z.zeilenzahl, kZeilenFeld); ++r) {
    lauf[static_cast<size_t>(r)].resize(static_cast<size_t>(z.spaltenzahl + 1));
    for (int c = 1; c <= z.spaltenzahl; ++c) lauf[static_cast<size_t>(r)][static_cast<size_t>(c)] = ist_bild(r, c);
  }
  auto run = [&](int r, int c) {
    return r >= 1 && r <= std::min(z.zeilenzahl, kZeilenFeld) && c >= 1 && c <= z.spaltenzahl &&
           lauf[static_cast<size_t>(r)][static_cast<size_t>(c)];
  };
  // Rows are taken from the side the block moves towards: moving down starts with the last row,
  // otherwise row 3 would be written over row 4 before row 4 was copied.
  const int schritt = brow < 1 ? 1 : -1;
  for (int i = brow < 1 ? oben : unten; i >= oben && i <= unten; i += schritt) {
    const int ziel = i + brow;
    if (ziel < 1 || ziel > std::min(z.zeilenzahl, kZeilenFeld)) continue;
    const std::string quelle = zeile_von(z, i);
    std::string& neu = zeile_von(z, ziel);
    // The same applies to columns within a row. Moving columns 5 to 7 right by 2 must go 7 to 9, 6
    // to 8, 5 to 7; starting with 5 would destroy column 7 before it was read.
    const int von = bcol > 0 ? rechts : links, bis = bcol > 0 ? links : rechts, d = bcol > 0 ? -1 : 1;
    for (int j = von; d > 0 ? j <= bis : j >= bis; j += d) {
      const int zs = j + bcol;
      if (zs < 1 || zs > z.spaltenzahl || run(i, j) || run(ziel, zs)) continue;
      neu[static_cast<size_t>(zs - 1)] = (i == ziel ? neu : quelle)[static_cast<size_t>(j - 1)];
    }
  }
  for (int i = oben; i <= unten; ++i) {
    std::string& t = zeile_von(z, i);
    for (int j = links; j <= rechts; ++j) {
      // Old cells that the block covers again already hold moved text and must stay. If rows 3 to
      // 5 move down by 1, only row 3 is blanked.
      const bool im_neuen = j >= links + bcol && j <= rechts + bcol && i >= oben + brow && i <= unten + brow;
      if (!im_neuen && !run(i, j)) t[static_cast<size_t>(j - 1)] = ' ';
    }
  }
  z.maske_geaendert = 1;
}

/* ------------------------------------------------------------ the cursor check */

bool cursor_pruefen(Maskenzustand& z, int richtung, bool ueberschrieben, int start_zeile, int start_spalte) {
  // Moves the cursor out of any field it stands in. richtung 1 leaves to the left, 2 upwards, -1
  // downwards and anything else to the right. The cursor is changed through these references,
  // directly in the state.
  int& r = z.cursor_zeile;
  int& c = z.cursor_spalte;
  // The scan of the fields works on the state, so the format character is kept here and put back
  // at both ways out.
  const std::string erstes = z.erstes_formatzeichen;
  const bool vorwaerts = richtung == 0 || richtung == -1;
  bool bewegt = false;
  // Leaving one field can land the cursor in the next or outside the allowed area, so each pass
  // limits it first and then tests the fields again. If 31 passes find no free cell, it goes to
  // row 1, column 1, which also ends the loop when fields fill the area.
  for (int versuch = 0; versuch < 31; ++versuch) {
    if (vorwaerts) {
      if (r < z.erste_zeile) r = z.erste_zeile;
      if (c < z.erste_spalte) c = z.erste_spalte;
      // Past the right edge the cursor goes to the start of the next row, and past the last row
      // back to row 1.
      if (c > z.letzte_spalte) c = z.erste_spalte, ++r;
      if (r > z.letzte_zeile) r = 1;
    } else {
      if (r < z.erste_zeile) r = z.letzte_zeile;
      // Going back over the left edge can put the row above the first one, so the row test has to
      // be repeated afterwards.
      if (c < z.erste_spalte) c = z.letzte_spalte, --r;
      if (r < z.erste_zeile) r = z.letzte_zeile;
      if (r > z.letzte_zeile) r = z.letzte_zeile;
      if (c > z.letzte_spalte) c = z.letzte_spalte;
    }
    bool drin = false;
    for (int n = 1; n <= std::min(z.feldanzahl, kFelderMax) && !drin; ++n) {
      const char m = at_mark(z.at_texte[n]);
      if (m != ' ' && m != 'X') continue;
      const FeldAusdehnung a = feld_ausdehnung(z, n);
      const int unten = a.zeile + std::max(1, a.hoehe) - 1, rechts = a.spalte + std::max(1, a.laenge) - 1;
      // Writing at the start position may have damaged a field's object on the screen. One column
      // on either side counts as well, since drawing can reach into the neighbouring cell.
      if (ueberschrieben && start_zeile >= a.zeile && start_zeile <= unten && start_spalte >= a.spalte - 1 &&
          start_spalte <= rechts + 1 && z.feldobjekt[n] != 0) {
        __gobj_zeichne(z.feldobjekt[n]);
      }
      if (r < a.zeile || r > unten || c < a.spalte || c > rechts) continue;
      drin = true;
      bewegt = true;
      // For a one-row field at column 10 with length 5, leaving to the right gives column 15 and
      // to the left column 9.
      switch (richtung) {
        case 1: c = a.spalte - 1; break;
        case 2: r = a.zeile - 1; break;
        case -1: r = unten + 1; break;
        default: c = rechts + 1; break;
      }
    }
    // The result tells whether a field pushed the cursor; being brought back inside the area alone
    // does not count.
    if (!drin) {
      z.erstes_formatzeichen = erstes;
      return bewegt;
    }
  }
  r = 1;
  c = 1;
  z.erstes_formatzeichen = erstes;
  return true;
}

/* ------------------------------------------------------------ the caret in a box title */

namespace {

/* The advances of one font: -1 until a character was measured. */
struct Schrift {
  int art;
  double faktor;
  double breite[256];
};

// Measures each character once per font and size and keeps the width while the program runs,
// because the caret and mouse code ask for the same characters again and again. Sizes are compared
// exactly, which works as equal percentages give equal quotients.
double zeichenbreite(unsigned char c, int art, double faktor) {
  static std::vector<Schrift> schriften;
  Schrift* s = nullptr;
  for (Schrift& t : schriften) {
    if (t.art == art && t.faktor == faktor) s = &t;
  }
  if (!s) {
    schriften.push_back(Schrift{art, faktor, {}});
    s = &schriften.back();
    // The new entry starts with zeros, and zero is a valid width, so the table must be filled with
    // -1 to show what is still unmeasured.
    std::fill(std::begin(s->breite), std::end(s->breite), -1.0);
  }
  if (s->breite[c] < 0) {
    char t[2] = {static_cast<char>(c), 0};
    // Character 0 would end the string and leave nothing to measure; its width is set to 0.
    s->breite[c] = c == 0 ? 0 : __gr_len(t, art, faktor);
  }
  return s->breite[c];
}

}  // namespace

// Adds up single character widths. The cast matters for characters above 127, such as umlauts in
// the OEM set: where char is signed they would give a negative index into the table.
double textbreite(const std::string& text, int art, double faktor) {
  double b = 0;
  for (char c : text) b += zeichenbreite(static_cast<unsigned char>(c), art, faktor);
  return b;
}

/* The drawn column of every column a..b of row zeile inside box t, whose
** text is drawn in the box's font; art and faktor get the font. */
std::vector<double> titel_lagen(const Maskenzustand& z, const BoxTreffer& t, int zeile, int a, int b, int* art_aus,
                                double* faktor_aus, std::string* text_aus) {
  const std::string& x = z.box[t.box];
  // Positions in the box record count from 1, and one beyond its end reads as a blank, so short
  // records fall back to the plain font.
  auto pos = [&](size_t p) { return p <= x.size() ? x[p - 1] : ' '; };
  // Font "2" becomes 8 and takes no additions. Any other digit is its own number, plus 2 for "J"
  // at position 14 and 4 for "J" at 15: "1", "J", "N" gives 3.
  int art = pos(13) == '2' ? 8 : (pos(13) >= '0' && pos(13) <= '9' ? pos(13) - '0' : 0);
  if (pos(13) != '2') art += (pos(14) == 'J' ? 2 : 0) + (pos(15) == 'J' ? 4 : 0);
  // Positions 18 to 21 hold the size in percent, "0150" giving 1.5; a shorter record means 1.
  const double faktor = x.size() >= 21 ? std::atoi(x.substr(17, 4).c_str()) / 100.0 : 1.0;
  const int w = b - a + 1;
  std::string zeile_text = z.maskenzeile[zeile];
  zeile_text.resize(static_cast<size_t>(std::max(b, 1)), ' ');
  const std::string text = zeile_text.substr(static_cast<size_t>(a - 1), static_cast<size_t>(w));
  const size_t erst = text.find_first_not_of(' ');
  // In an empty row all w cells count as leading blanks and none as trailing, so no cell is
  // counted twice and the title is empty.
  const int links_blank = erst == std::string::npos ? w : static_cast<int>(erst);
  const int rechts_blank = erst == std::string::npos ? 0 : w - 1 - static_cast<int>(text.find_last_not_of(' '));
  const std::string titel = text.substr(static_cast<size_t>(links_blank), static_cast<size_t>(w - links_blank - rechts_blank));
  const double blank = zeichenbreite(' ', art, faktor);
  std::vector<double> lage(static_cast<size_t>(w));
  // A centred title starts where the leftover space is halved: from column 11 with 20 columns and
  // a title 8 wide, x0 is 17. Its letters follow from there by their widths, and voran holds the
  // width of those already passed.
  if (pos(17) == 'J') {
    const double x0 = a + (w - textbreite(titel, art, faktor)) / 2;
    double voran = 0;
    for (int i = a; i <= b; ++i) {
      double p;
      if (i < a + links_blank) {
        // The leading blanks are laid out backwards from the title, the last one ending at x0.
        // With many of them the position would leave the box, so it is limited to column a below.
        p = x0 - blank * (links_blank + a - i);
      } else if (i <= b - rechts_blank) {
        p = x0 + voran;
        voran += zeichenbreite(static_cast<unsigned char>(text[static_cast<size_t>(i - a)]), art, faktor);
      } else {
        p = x0 + voran + blank * (rechts_blank + i - b - 1);
      }
      lage[static_cast<size_t>(i - a)] = std::max<double>(p, a);
    }
  } else {
    // A title that is not centred starts on the character grid; leading blanks keep their own
    // columns, and from the first letter on the widths add up in px.
    double px = a + links_blank;
    for (int i = a; i <= b; ++i) {
      const int j = i - a - links_blank; /* characters of the title before column i */
      if (j <= 0) {
        lage[static_cast<size_t>(i - a)] = i;
        continue;
      }
      // The position of column i depends on the character before it, so k points to that one. j is
      // 1 for the column right after the first letter.
      const size_t k = static_cast<size_t>(links_blank + j - 1); /* character j after the leading blanks */
      const char c = text[k];
      double nach = px + zeichenbreite(static_cast<unsigned char>(c), art, faktor);
      /* two blanks bring the text back to the character grid */
      if (c == ' ' && j > 1 && text[k - 1] == ' ') nach = std::max(px, static_cast<double>(a + links_blank + j));
      px = std::max(px, nach);
      lage[static_cast<size_t>(i - a)] = px;
    }
  }
  if (art_aus) *art_aus = art;
  if (faktor_aus) *faktor_aus = faktor;
  if (text_aus) *text_aus = text;
  return lage;
}

// Finds the text column under the mouse by comparing with the drawn letters instead of the grid. 0
// means no box there, or one without space between its borders.
int boxtitel_spalte(const Maskenzustand& z, int zeile, double maus_spalte) {
  const BoxTreffer t = cursor_box_suchen(z, zeile, static_cast<int>(maus_spalte));
  if (t.box == 0 || zeile < 1 || zeile > kZeilenFeld) return 0;
  const int a = t.links + 1, b = std::min(t.rechts - 1, z.spaltenzahl);
  if (a > b) return 0;
  int art = 0;
  double faktor = 1;
  std::string text;
  const std::vector<double> lage = titel_lagen(z, t, zeile, a, b, &art, &faktor, &text);
  int beste = 0;
  // The column whose drawn middle is nearest wins; on a tie the left one stays. A letter drawn
  // from 12.0 with width 0.6 is compared at 12.3. Columns pushed out of the box's inside are
  // skipped.
  double abstand = 999;
  for (int i = a; i <= b; ++i) {
    const double p = lage[static_cast<size_t>(i - a)];
    if (p < a || p > b) continue;
    const double mitte = p + zeichenbreite(static_cast<unsigned char>(text[static_cast<size_t>(i - a)]), art, faktor) / 2;
    if (std::fabs(mitte - maus_spalte) < abstand) {
      abstand = std::fabs(mitte - maus_spalte);
      beste = i;
    }
  }
  return beste;
}

void textcursor_zeigen(const Maskenzustand& z, int box, bool sichtbar) {
  const int r = z.cursor_zeile, c = z.cursor_spalte;
  const BoxTreffer t = box_rechteck(z, box);
  // Outside a box, letters stand on the grid and the ordinary cursor fits. Testing the left border
  // also protects titel_lagen, which uses a - 1 as an index.
  if (box == 0 || t.box == 0 || r < 1 || r > kZeilenFeld || c < t.links || c > t.rechts || t.links < 1) {
    __curs(r, c, sichtbar ? 1 : 0);
    return;
  }
  const int b = std::min(t.rechts, std::max(z.spaltenzahl, 1));
  double faktor = 1;
  const std::vector<double> lage = titel_lagen(z, t, r, t.links, b, nullptr, &faktor, nullptr);
  // Columns beyond the mask have no computed position and use the grid. The row is shifted by the
  // size factor: at 1.5 the caret of row 4 is placed at 4.5.
  const double x = c <= b ? lage[static_cast<size_t>(c - t.links)] : c;
  __gr_cursor(r + faktor - 1, x, sichtbar ? 1 : 0);
}

/* ------------------------------------------------------------ resizing */

int werkzeug_der_art(Maskenzustand& z, int f) {
  // Finds the tool that would create the field, the reverse of the choice in objekt_anlegen; "P"
  // counts as a button too.
  const std::string& t = z.at_texte[f];
  switch (art_von(t)) {
    case 'B': case 'P': return 3;
    case 'C': return 4;
    case 'R': return 5;
    case 'L': {
      char stil = 'O';
      listen_maximum(at_get(t, at_ctl1) + at_get(t, at_ctl2), at_number(t, at_length), &stil);
      return stil == 'L' ? 7 : 6;
    }
    case 'E': return 8;
    case 'O': return 9;
    case 'T': return 13;
    default: {
      // The mask fields are told apart by their first picture character in the row, so this must
      // be asked while the run stands there. A position outside the row counts as "&" and gives
      // tool 10.
      const int r = at_number(t, at_row), c = at_number(t, at_col);
      const char ch = r >= 1 && r <= kZeilenFeld && c >= 1 && c <= static_cast<int>(z.maskenzeile[r].size())
                          ? z.maskenzeile[r][static_cast<size_t>(c - 1)]
                          : '&';
      return ch == '&' ? 10 : ch == '^' ? 12 : 11;
    }
  }
}

namespace {

/* The run of field f blanked out of its row (rectangle o). */
void lauf_loeschen(Maskenzustand& z, int f, const ObjektRechteck& o) {
  // Takes the number of cells from feldformat, which must still hold the picture last written for
  // this field.
  const int r = static_cast<int>(o.oben), c = static_cast<int>(o.links);
  if (r < 1 || r > kZeilenFeld || c < 1 || c > z.spaltenzahl) return;
  std::string& t = zeile_von(z, r);
  const int n = std::min(static_cast<int>(grafik_zustand().feldformat[f].size()), z.spaltenzahl - c + 1);
  for (int i = 0; i < n; ++i) t[static_cast<size_t>(c - 1 + i)] = ' ';
}

/* The control text of the current field after its size changed. */
void steuerung_anpassen(Maskenzustand& z, char k, int griff, const ObjektRechteck& o) {
  // Changes only the size in the control text and leaves the other values as read. z.feldsteuerung
  // and z.feldlaenge must already belong to the field. Lists and edit fields get whole rows, while
  // kinds "O" and "T" keep fractions.
  const double h = o.unten - o.oben;
  switch (k) {
    case 'B': case 'P':
      button_lesen(z);
      z.buttonwerte.groesse = h;
      z.feldsteuerung = buttonform_schreiben(z.buttonwerte);
      break;
    case 'C': case 'R':
      button_lesen(z);
      // Pulling a side handle sets the size from the width, any other handle from the height; the
      // caller then makes the rectangle's height follow.
      z.buttonwerte.groesse = griff == 4 || griff == 5 ? o.rechts - o.links : h;
      z.feldsteuerung = buttonform_schreiben(z.buttonwerte);
      break;
    case 'L':
      form_lesen(z, kFormListe);
      z.steuerwerte.w[kL_hoehe].zahl = naechste(h);
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 'E':
      form_lesen(z, kFormEdit);
      z.steuerwerte.w[kE_hoehe].zahl = naechste(h);
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 'O':
      form_lesen(z, kFormScroll);
      z.steuerwerte.w[kO_hoehe].zahl = h;
      z.steuerwerte.w[kO_breite].zahl = z.feldlaenge;
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    case 'T':
      form_lesen(z, kFormText);
      z.steuerwerte.w[kT_hoehe].zahl = h;
      z.steuerwerte.w[kT_breite].zahl = z.feldlaenge;
      z.feldsteuerung = steuerung_schreiben(z.steuerwerte);
      break;
    default:
      return;
  }
  // Padding to 80 gives both parts their full 60 and 20 characters, so remains of an older text
  // are overwritten, and substr at 60 would throw on a text shorter than that.
  std::string st = z.feldsteuerung;
  st.resize(80, ' ');
  at_put(z.akt_at_text, at_ctl1, st.substr(0, 60));
  at_put(z.akt_at_text, at_ctl2, st.substr(60, 20));
}

}  // namespace

// One step of dragging a handle. drow and dcol count from the start of the drag, so new edges are
// computed from start and rounding does not add up, while aktuell holds the last accepted
// rectangle. False means the step was refused; ids or handles with nothing to resize return true.
bool objekt_groesse_aendern(Maskenzustand& z, int id, int griff, const ObjektRechteck& start, double drow,
                            double dcol, int werkzeug, ObjektRechteck& aktuell, Objektstand& s) {
  if (id == kBlockrahmen || griff < 1 || griff > 8) return true;
  Grafikzustand& g = grafik_zustand();
  const bool feld = id >= 1 && id <= kFelderMax;
  const bool box = id > kBlockrahmen && id - kBlockrahmen <= z.boxanzahl;
  if (!feld && !box) return true;
  const char k = feld ? art_von(z.at_texte[id]) : 'X';
  /* the row unit: the grid's step where it is shown, whole rows for lists,
  ** edit fields and boxes; the edge goes to the step nearest the pointer */
  const bool ganz = z.raster_anzeigen == "N" || k == 'L' || k == 'E';
  drow = einrasten(drow, ganz ? 1 : rasterschritt(z, box));
  const int dc = naechste(dcol);
  const ObjektRechteck vorher = aktuell;
  ObjektRechteck o = aktuell;
  bool klingeln = false;
  // Tools 10 to 12 are mask fields of one row, so their upper and lower handles change at most the
  // width.
  const bool hoehe_aenderbar = werkzeug < 10 || werkzeug == 13;
  if ((griff == 1 || griff == 2 || griff == 3) && hoehe_aenderbar) {
    o.oben = start.oben + drow;
    // An edge pulled past the opposite one stops one unit before it, and the bell tells the user.
    if (o.oben >= o.unten) o.oben = o.unten - 1, klingeln = true;
  }
  if ((griff == 6 || griff == 7 || griff == 8) && hoehe_aenderbar) {
    o.unten = start.unten + drow;
    if (o.oben >= o.unten) o.unten = o.oben + 1, klingeln = true;
  }
  // The left edge of a date does not move; its width is changed from the right side.
  if ((griff == 1 || griff == 4 || griff == 6) && werkzeug != 12) {
    o.links = start.links + dc;
    if (o.links >= o.rechts) o.links = o.rechts - 1, klingeln = true;
  }
  if (griff == 3 || griff == 5 || griff == 8) {
    o.rechts = start.rechts + dc;
    if (o.links >= o.rechts) o.rechts = o.links + 1, klingeln = true;
  }
  if (klingeln) __bell();
  // The lower and right ends lie one past the last cell, so in 24 rows unten may be 25; the extra
  // 0.001 allows for rounding in fractional steps.
  bool gueltig = o.oben >= 1 && o.unten < z.zeilenzahl + 1.001 && o.links >= 1 && o.rechts < z.spaltenzahl + 1.001 &&
                 o.oben < o.unten && o.links < o.rechts;
  if (feld) {
    z.akt_feld = id;
    z.akt_at_text = z.at_texte[id];
    z.erstes_formatzeichen = std::string(1, g.feldformat[id].empty() ? (werkzeug == 12 ? '^' : werkzeug == 11 ? '$' : '&')
                                                                       : g.feldformat[id][0]);
    // The field's own run has to leave the row first, or the test for free space would find it and
    // refuse nearly every step.
    lauf_loeschen(z, id, vorher);
    if (gueltig) {
      /* the new span must be free of other runs */
      const Feldbild probe = feldbild_bauen(z, id, o);
      const int r = static_cast<int>(o.oben), l = static_cast<int>(o.links), n = static_cast<int>(o.rechts - o.links);
      const std::string& t = zeile_von(z, r);
      const int a = std::max(l - 1, 1);
      // Two tests: the span with one column on each side must hold none of the field's own
      // characters, which would join its run, and the span itself none of any picture. A field of
      // another kind may therefore stand directly beside it.
      const std::string umfeld = t.substr(static_cast<size_t>(a - 1), static_cast<size_t>(std::min(n + 2, z.spaltenzahl - a + 1)));
      const std::string platz = t.substr(static_cast<size_t>(l - 1), static_cast<size_t>(std::min(n, z.spaltenzahl - l + 1)));
      if (umfeld.find_first_of(std::string(probe.paar, 2)) != std::string::npos ||
          platz.find_first_of("&#$^") != std::string::npos) {
        gueltig = false;
      }
    }
  }
  if (!gueltig) {
    __bell();
    if (feld) {
      // The probe did not touch feldformat, so the old picture can be rebuilt from the old
      // rectangle and the row is as it was before the step.
      const Feldbild b = feldbild_bauen(z, id, vorher);
      feldbild_schreiben(z, id, b, static_cast<int>(vorher.oben), static_cast<int>(vorher.links));
    }
    __gobj_fokus(id, griff);
    return false;
  }
  aktuell = o;
  bool neu = false; /* the object was made anew for the step */
  if (feld) {
    const int laenge_vorher = at_number(z.akt_at_text, at_length);
    const Feldbild b = feldbild_bauen(z, id, o);
    feldbild_schreiben(z, id, b, static_cast<int>(o.oben), static_cast<int>(o.links));
    at_put(z.akt_at_text, at_length, ziffern(z.feldlaenge, 3));
    z.akt_at_text.replace(0, 5, at_position(static_cast<int>(o.oben), static_cast<int>(o.links)));
    z.feldsteuerung = at_get(z.akt_at_text, at_ctl1) + at_get(z.akt_at_text, at_ctl2);
    steuerung_anpassen(z, k, griff, o);
    if (k == 'C' || k == 'R') {
      if (griff == 4 || griff == 5) aktuell.unten = aktuell.oben + (o.rechts - o.links);
    }
    // The object is made again only if the stored text or length changed, which avoids flicker
    // from pointer movements that stay within the same step.
    const bool anders = z.akt_at_text != z.at_texte[id] || laenge_vorher != z.feldlaenge;
    z.at_texte[id] = z.akt_at_text;
    neu = o.oben != vorher.oben || o.links != vorher.links || o.unten != vorher.unten || o.rechts != vorher.rechts;
    if (anders) {
      if (z.feldobjekt[id] != 0) __gobj_weg(z.feldobjekt[id]);
      z.feldobjekt[id] = 0;
      s.alle_objekte_neu = 0;
      feldobjekte_anlegen(z, s);
      z.attribute_geaendert = 1;
    }
  } else {
    const int n = id - kBlockrahmen;
    const BoxTreffer b = box_rechteck(z, n);
    const int oben = static_cast<int>(o.oben), links = static_cast<int>(o.links);
    const int unten = static_cast<int>(o.unten) - 1, rechts = static_cast<int>(o.rechts) - 1;
    // Boxes lie on whole cells, so a movement that leaves all four numbers the same does nothing.
    // Otherwise the order is the one used for moving: read the old place, box_malen, change the
    // record, show the old cells again, then build the new object.
    if (b.oben != oben || b.links != links || b.unten != unten || b.rechts != rechts) {
      box_malen(z, n, 0);
      z.box[n].replace(0, 10, ziffern(oben, 2) + ziffern(links, 3) + ziffern(unten, 2) + ziffern(rechts, 3));
      /* the cells the box left, with the column beside it on each side */
      for (int r = b.oben; r <= b.unten; ++r) zeile_zeigen(z, r, std::max(1, b.links - 1), b.rechts + 1);
      const int cr = z.cursor_zeile, cc = z.cursor_spalte;
      __gobj_weg(id);
      z.akt_box = n;
      boxobjekt_anlegen(z);
      z.cursor_zeile = cr;
      z.cursor_spalte = cc;
      z.boxen_geaendert = 1;
      neu = true;
    }
  }
  __gobj_schieb(id, g.markier_wert);
  /* the pointer goes with the handle to the object's new edge */
  if (neu) __gobj_fokus(id, griff);
  return true;
}

}  // namespace zmask
