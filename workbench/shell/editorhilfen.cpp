/*
** The editors' tables and their shared operations.
*/
#include "workbench/shell/editorhilfen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "masks/masks.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/fensterhilfen.h"
#include "workbench/shell/frame.h"
#include "workbench/shell/funktionen.h"
#include "zolm.h"

namespace zshell {

namespace {

constexpr size_t kMarke = 204; /* 0-based position 205 */

// A blank or too short entry reads as row 0, since atoi finds no digits; the column below does the
// same.
int zeile_von(const std::string& e) { return std::atoi(e.substr(0, 2).c_str()); }
int spalte_von(const std::string& e) { return e.size() >= 5 ? std::atoi(e.substr(2, 3).c_str()) : 0; }
char marke(const std::string& e) { return e.size() > kMarke ? e[kMarke] : ' '; }
// An entry shorter than 205 characters is filled up with blanks first, so text added later keeps
// its position.
void marke_setzen(std::string& e, char m) {
  if (e.size() <= kMarke) e.resize(kMarke + 1, ' ');
  e[kMarke] = m;
}

// The edges of the rectangle belong to it. The marks "*" and "V" keep a field out, even one
// inside.
bool im_block(const std::string& e, int z1, int z2, int s1, int s2) {
  const int z = zeile_von(e), s = spalte_von(e);
  const char m = marke(e);
  return z >= z1 && z <= z2 && s >= s1 && s <= s2 && (m == 'X' || m == ' ');
}

/* The entry at its shifted place: a row outside 0..99 or a column outside
** 0..299 becomes 0. */
void verschieben(std::string& e, int dz, int ds) {
  // With dz 2 and ds -3, "05010" becomes "07007". Row and column are reset separately: row 98
  // moved by 5 gives row 0 and keeps its column.
  int z = zeile_von(e) + dz, s = spalte_von(e) + ds;
  if (z < 0 || z > 99) z = 0;
  if (s < 0 || s > 299) s = 0;
  if (e.size() < 5) e.resize(5, ' ');
  e.replace(0, 5, zahl_nullen(z, 2) + zahl_nullen(s, 3));
}

// Reads by 1-based position, as the header numbers the entries; a position past the end gives a
// blank, so short entries need no check by the caller.
std::string zeichen(const std::string& t, size_t pos1) { return pos1 >= 1 && pos1 <= t.size() ? t.substr(pos1 - 1, 1) : " "; }

/* Part of a mask line between two columns (1-based, inclusive). */
std::string ausschnitt(int zeile, int von, int bis) {
  const Editortabellen& e = editor();
  const std::string l = zeile >= 0 && static_cast<size_t>(zeile) < e.editor_zeilen.size()
                            ? e.editor_zeilen[static_cast<size_t>(zeile)]
                            : std::string();
  // The result has bis - von + 1 characters whatever the line holds, so it can be printed over a
  // cell range without leaving gaps.
  std::string t;
  for (int c = von; c <= bis; ++c) t += c >= 1 && static_cast<size_t>(c) <= l.size() ? l[static_cast<size_t>(c - 1)] : ' ';
  return t;
}

}  // namespace

Editortabellen& editor() {
  static Editortabellen e;
  return e;
}

// Works in two passes. The whole block is moved before any collision is looked for: with fields in
// rows 5 and 6 moved down by one, the first lands on the second's old place, but the second is
// already in row 7 and is not displaced.
int block_verschieben(int, int z1, int z2, int s1, int s2, int dz, int ds, int anzahl) {
  std::vector<std::string>& f = editor().editor_felder;
  const int n = std::min(anzahl, static_cast<int>(f.size()) - 1);
  for (int i = 1; i <= n; ++i) {
    std::string& e = f[static_cast<size_t>(i)];
    if (!im_block(e, z1, z2, s1, s2)) continue;
    verschieben(e, dz, ds);
    marke_setzen(e, 'V');
  }
  for (int i = 1; i <= n; ++i) {
    std::string& e = f[static_cast<size_t>(i)];
    if (marke(e) != 'V') continue;
    marke_setzen(e, 'X');
    /* A field that stood on the new place goes to row 0, column 0. */
    for (int k = 1; k <= n; ++k) {
      std::string& o = f[static_cast<size_t>(k)];
      // Marks "V" and "X" are exempt, so fields of the block that land on one place do not push
      // each other away.
      if (k != i && marke(o) != 'V' && marke(o) != 'X' && o.compare(0, 5, e, 0, 5) == 0) o.replace(0, 5, "00000");
    }
  }
  return 1;
}

int block_kopieren(int, int z1, int z2, int s1, int s2, int dz, int ds, int anzahl, int max) {
  std::vector<std::string>& f = editor().editor_felder;
  // The loop's end is fixed before copies are appended, so a copy is not copied again.
  const int vorher = std::min(anzahl, static_cast<int>(f.size()) - 1);
  int n = anzahl;
  for (int i = 1; i <= vorher && n < max; ++i) {
    const std::string& e = f[static_cast<size_t>(i)];
    if (!im_block(e, z1, z2, s1, s2)) continue;
    // The copy must be taken before the resize below, which may move the entries and leave the
    // reference e dangling.
    std::string k = e;
    verschieben(k, dz, ds);
    marke_setzen(k, 'X');
    ++n;
    if (static_cast<size_t>(n) >= f.size()) f.resize(static_cast<size_t>(n) + 1);
    f[static_cast<size_t>(n)] = k;
  }
  // The new field count, which the caller must take over. With anzahl 10, three fields in the
  // block and max 12, it is 12 and the third field is not copied.
  return n;
}

int block_markieren(int, const std::string& m, int z1, int z2, int s1, int s2, int anzahl) {
  std::vector<std::string>& f = editor().editor_felder;
  const int n = std::min(anzahl, static_cast<int>(f.size()) - 1);
  const char c = m.empty() ? ' ' : m[0];
  // The old mark is cleared first. As im_block refuses "*", a field that already carried this mark
  // stays "*" even inside the rectangle; the second loop reaches those with the other of the two
  // marks " " and "X".
  for (int i = 1; i <= n; ++i) {
    if (marke(f[static_cast<size_t>(i)]) == c) marke_setzen(f[static_cast<size_t>(i)], '*');
  }
  for (int i = 1; i <= n; ++i) {
    if (im_block(f[static_cast<size_t>(i)], z1, z2, s1, s2)) marke_setzen(f[static_cast<size_t>(i)], c);
  }
  return 1;
}

// Tells whether a line character has an arm in the direction asked for: 1 down, 2 up, 3 right, 4
// left. The top-left corner, for example, answers 1 for directions 1 and 3.
int linie_verbindet(int richtung, const std::string& zeichen_text) {
  if (zeichen_text.empty()) return 0;
  const std::string& l = editor().linienzeichen;
  /* 0 vertical, 1 horizontal, 2 top-left, 3 bottom-left, 4 top-right,
  ** 5 bottom-right, 6 tee right, 7 tee left, 8 tee down, 9 tee up, 10 cross */
  static const std::vector<int> verbindet[5] = {
      {}, {2, 4, 0, 8, 7, 6, 10}, {3, 5, 0, 9, 7, 6, 10}, {2, 3, 1, 8, 9, 6, 10}, {4, 5, 1, 8, 9, 7, 10}};
  if (richtung < 1 || richtung > 4) return 0;
  for (int i : verbindet[richtung]) {
    if (static_cast<size_t>(i) < l.size() && l[static_cast<size_t>(i)] == zeichen_text[0]) return 1;
  }
  return 0;
}

namespace {

/* VAL of the n characters of t from pos (0-based; none past the end), as
** atoi reads them (blanks first, a sign, digits), without building a text:
** the box tests run for every cell a step prints. */
int zahl_bei(const std::string& t, size_t pos, size_t n) {
  // A pos past the end leaves i beyond ende, so no loop runs and the result is 0.
  const size_t ende = std::min(t.size(), pos + n);
  size_t i = pos;
  while (i < ende && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
  bool minus = false;
  if (i < ende && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  int v = 0;
  for (; i < ende && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + (t[i] - '0');
  return minus ? -v : v;
}

// The length 2 is needed: without it the view would end at the NUL and test for blanks alone. An
// empty text counts as blank too.
bool leer_oder_blank(const std::string& t) { return t.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos; }

}  // namespace

int punkt_in_box(int zeile, int spalte, int anzahl, int ausser) {
  const Editortabellen& e = editor();
  for (int b = 1; b <= anzahl && static_cast<size_t>(b) < e.editor_boxen.size(); ++b) {
    const std::string& r = e.editor_boxen[static_cast<size_t>(b)];
    if (b == ausser || leer_oder_blank(r)) continue;
    if (static_cast<size_t>(b) < e.box_entfernt.size() && e.box_entfernt[static_cast<size_t>(b)] != 0) continue;
    // "0301012040" is read as top 3, left 10, bottom 12, right 40. The frame's own cells count as
    // inside.
    const int oben = zahl_bei(r, 0, 2), links = zahl_bei(r, 2, 3);
    const int unten = r.size() >= 7 ? zahl_bei(r, 5, 2) : 0;
    const int rechts = r.size() >= 10 ? zahl_bei(r, 7, 3) : 0;
    if (zeile >= oben && zeile <= unten && spalte >= links && spalte <= rechts) return 1;
  }
  return 0;
}

namespace {

/* What box_zeichnen gives BOX for box `box` of the editors' tables in mode
** modus: the descriptor of the frame in the current colours and its own
** background colour. */
struct Boxbeschreibung {
  std::string ort, rest; /* the rectangle; colour, attribute and title after the style letter */
  char stil = 'I';
  int f1 = -1, f2 = -1, f3 = -1;
};

// Shared by box_steht and box_zeichnen, so that the frame compared and the frame drawn cannot
// differ.
Boxbeschreibung box_beschreibung(int modus, int oben, int links, int unten, int rechts, int box) {
  const Editortabellen& e = editor();
  const std::string r =
      box >= 0 && static_cast<size_t>(box) < e.editor_boxen.size() ? e.editor_boxen[static_cast<size_t>(box)] : "";
  Boxbeschreibung b;
  b.f1 = std::atoi(r.size() >= 25 ? r.substr(22, 3).c_str() : "-1");
  b.f2 = std::atoi(r.size() >= 28 ? r.substr(25, 3).c_str() : "-1");
  b.f3 = std::atoi(r.size() >= 31 ? r.substr(28, 3).c_str() : "-1");
  std::string farbe = "01", titel = " -01-01-01";
  int attribut = 128;
  // Entry 0 skips this and keeps the defaults set above.
  if (box != 0) {
    farbe = zeichen(r, 16) + zeichen(r, 12);
    if (zeichen(r, 13) == "1") attribut += 1;
    if (zeichen(r, 14) == "J") attribut += 2;
    if (zeichen(r, 15) == "J") attribut += 4;
    // Must stay after the sums: font digit "2" replaces the value and drops both flags, while
    // digit "1" with the first flag gives 128 + 1 + 2 = 131.
    if (zeichen(r, 13) == "2") attribut = 136;
    titel = r.size() > 21 ? r.substr(21) : std::string();
  }
  if (modus == 2 || modus == 3 || farbe == "00") farbe = "01";
  const std::string t = ohne_blanks_hinten(titel);
  // The first 10 characters are the alignment and the three colour numbers and stay in front;
  // "L-01-01-01NAME$" becomes "L-01-01-01<NAME$>".
  if (!t.empty() && t.back() == '$') titel = t.substr(0, 10) + "<" + gross(t.size() > 10 ? t.substr(10) : "") + ">";
  b.ort = zahl_nullen(oben, 2) + zahl_nullen(links, 3) + zahl_nullen(unten, 2) + zahl_nullen(rechts, 3);
  b.rest = farbe + std::string(1, static_cast<char>(attribut)) + titel;
  if (modus != 0 && modus != 10) {
    // Colour pair 1..7 picks the style letter, 4 giving "M"; another value leaves "I".
    const int paar = __e_col(0);
    if (paar >= 1 && paar <= 7) b.stil = "NDIMSEU"[paar - 1];
  }
  return b;
}

}  // namespace

bool box_steht(int modus, int oben, int links, int unten, int rechts, int box, bool zuoberst) {
  const Boxbeschreibung b = box_beschreibung(modus, oben, links, unten, rechts, box);
  const std::string d = b.ort + std::string(1, b.stil) + b.rest;
  // Offset 24 is where the title text starts: rectangle 10, style 1, colour 2, attribute 1,
  // alignment and colour numbers 10.
  const std::string titel = d.size() > 24 ? d.substr(24) : std::string();
  return zolm::box_wie_gezeigt(wtiefe, d.c_str(), titel.c_str(), b.f1, b.f2, b.f3, zuoberst);
}

int box_zeichnen(int modus, int oben, int links, int unten, int rechts, int bereich_links, int bereich_rechts, int box,
                 int, int, int anzahl, int zv, int sv, int neu_zeichnen) {
  const Editortabellen& e = editor();
  const std::string r =
      box >= 0 && static_cast<size_t>(box) < e.editor_boxen.size() ? e.editor_boxen[static_cast<size_t>(box)] : "";
  const Boxbeschreibung bb = box_beschreibung(modus, oben, links, unten, rechts, box);
  const int f1 = bb.f1, f2 = bb.f2, f3 = bb.f3;
  const std::string& ort = bb.ort;
  const std::string& rest = bb.rest;
  const char stil = bb.stil;
  const bool entfernen = modus == 0 || modus == 10;
  // The frame at this place is taken away in every mode; modes 0 and 10 stop there, the others put
  // up the new one next.
  box_setzen(0, ort + "I" + rest, f1, f2, f3);
  if (!entfernen) box_setzen(1, ort + std::string(1, stil) + rest, f1, f2, f3);
  if (modus == 2 || modus == 3) zellen_zeichnen(oben, links, unten, rechts);
  // Mode 3 is absent here: it draws its cells above but prints no mask text.
  const bool innen = modus == 1 || modus == 2 || modus == 11 || (entfernen && neu_zeichnen == 1);
  if (innen) {
    for (int z = oben; z <= unten; ++z) {
      std::string text = ausschnitt(z + zv, links + sv, rechts + sv);
      zo_print_style = 0;
      __print_at(z, links, std::string(text.size(), ' ').c_str());
      if (modus == 10) bildmaske_leeren(text);
      if (modus == 11) {
        // The test runs on a copy, because the text printed below is the unchanged one. A row with
        // nothing left after the emptying keeps just the blanks printed above.
        std::string ohne = text;
        bildmaske_leeren(ohne);
        if (ohne_blanks(ohne).empty()) continue;
        const size_t a = text.find_first_not_of(' ');
        zo_print_style = zeichen(r, 17) == "J" ? 14 : 15;
        // Starts at the first character that is not blank: with links 10 and three leading blanks,
        // at column 13.
        __print_at(z, links + static_cast<int>(a), text.substr(a).c_str());
        zo_print_style = 0;
      } else {
        __print_at(z, links, text.c_str());
      }
    }
  }
  if (modus == 0) {
    /* The cells beside the removed frame come back from the mask line. */
    for (int z = oben; z <= unten; ++z) {
      for (int s : {links - 1, rechts + 1}) {
        if (s < bereich_links || s > bereich_rechts) continue;
        // The removed box is left out of the test, so its own rectangle does not influence the
        // style; a cell inside another frame gets style 15.
        zo_print_style = punkt_in_box(z, s, anzahl, box) ? 15 : 0;
        __print_at(z, s, ausschnitt(z + zv, s + sv, s + sv).c_str());
      }
    }
  }
  zo_print_style = 0;
  if (!entfernen) fenster_neu_bei(oben, links, unten, rechts);
  return 1;
}

std::string reportzeile(const std::string& abschnitt, int zeile, int report, int laenge) {
  STRING* d = feldvariablen(3);
  std::string t;
  for (int k = 1; k <= 3 && static_cast<int>(t.size()) < laenge; ++k) {
    gdinit(3);
    fest_setzen(d[1], zahl_nullen(report, 3));
    fest_setzen(d[2], abschnitt.substr(0, 1) + std::to_string(k));
    fest_setzen(d[3], zahl_nullen(zeile, 2));
    fest_setzen(d[10], "000");
    __drd(1, 3, 0);
    // A missing record counts as 85 blanks, so the parts after it keep their columns.
    t += ok1 == 0 ? text(d[8]).substr(0, 85) : std::string(85, ' ');
  }
  return t.substr(0, static_cast<size_t>(std::max(0, laenge)));
}

}  // namespace zshell
