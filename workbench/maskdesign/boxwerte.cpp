/*
** The box text and the values of the box attribute dialog: reading a box
** text into the dialog's values, writing them back, the names of the
** colour and style lists; the rectangle of a box and the overlap test.
*/
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/oemtext.h"
#include "workbench/maskdesign/boxen.h"
#include "workbench/shell/funktionen.h"

namespace zmask {

const char* const kNeueBox = "0000000000S10NN0N0100 -01-01-01";

namespace {

constexpr char kFarbBuchstaben[] = "NDIMSUE";
const char* const kFarbNamen[] = {"Normal", "Doppelt hell", "Invers", "Matt invers", "Standard",
                                  OEM("Überschrift"), "Meldung"};
const char* const kStilNamen[] = {"Kein Style",
                                  "Linie",
                                  OEM("3D Typ 1 nicht gedrückt"),
                                  OEM("3D Typ 1 gedrückt"),
                                  OEM("3D Typ 2 nicht gedrückt"),
                                  OEM("3D Typ 2 gedrückt"),
                                  OEM("3D Typ 3 nicht gedrückt"),
                                  OEM("3D Typ 3 gedrückt"),
                                  "3D Windows",
                                  "Linie-2",
                                  OEM("3D Typ 4 nicht gedrückt"),
                                  OEM("3D Typ 4 gedrückt"),
                                  "3D Linie"};
constexpr int kStile = 13;

std::string ohne_hinten(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

char an(const std::string& t, size_t pos) { return pos < t.size() ? t[pos] : ' '; }

/* The number of the digits at positions pos..pos+n-1 (0-based); a sign
** in front counts, other characters end it. */
int zahl(const std::string& t, size_t pos, size_t n) {
  const std::string s = pos < t.size() ? t.substr(pos, n) : std::string();
  return std::atoi(s.c_str());
}

int ziffer(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

std::string nullen(long v, int breite) { return zshell::zahl_nullen(v, breite); }

}  // namespace

/* ------------------------------------------------------------ rectangles */

Rechteck box_rechteck_von(const Maskenzustand& z, int b) {
  Rechteck r;
  if (b < 1 || b > kBoxenMax) return r;
  const std::string& t = z.box[b];
  /* the stored form: ten digits, read straight (a box step tests every box
  ** against the moved one); anything else as VAL reads its parts */
  if (t.size() >= 10) {
    unsigned d[10], keine = 0;
    for (size_t i = 0; i < 10; ++i) {
      d[i] = static_cast<unsigned char>(t[i]) - static_cast<unsigned>('0');
      keine |= d[i] > 9 ? 1u : 0u;
    }
    if (keine == 0) {
      r.oben = static_cast<int>(d[0] * 10 + d[1]);
      r.links = static_cast<int>(d[2] * 100 + d[3] * 10 + d[4]);
      r.unten = static_cast<int>(d[5] * 10 + d[6]);
      r.rechts = static_cast<int>(d[7] * 100 + d[8] * 10 + d[9]);
      return r;
    }
  }
  r.oben = zahl(t, 0, 2);
  r.links = zahl(t, 2, 3);
  r.unten = zahl(t, 5, 2);
  r.rechts = zahl(t, 7, 3);
  return r;
}

void box_rechteck_setzen(Maskenzustand& z, int b, Rechteck r) {
  if (b < 1 || b > kBoxenMax) return;
  const int zeilen = std::max(1, std::min(z.zeilenzahl, kZeilenMax));
  const int spalten = std::max(1, std::min(z.spaltenzahl, kSpaltenMax));
  r.oben = std::clamp(r.oben, 1, zeilen);
  r.unten = std::clamp(r.unten, 1, zeilen);
  r.links = std::clamp(r.links, 1, spalten);
  r.rechts = std::clamp(r.rechts, 1, spalten);
  std::string& t = z.box[b];
  if (t.size() < 10) t.resize(10, '0');
  t.replace(0, 10, nullen(r.oben, 2) + nullen(r.links, 3) + nullen(r.unten, 2) + nullen(r.rechts, 3));
}

/* Two rectangles that share a cell: their row ranges and their column
** ranges both meet. This also finds two boxes that cross each other with
** no corner of one inside the other. */
int box_ueberlappt(const Maskenzustand& z, const Rechteck& r, int ausser) {
  for (int i = 1; i <= std::min(z.boxanzahl, kBoxenMax); ++i) {
    if (i == ausser || z.box_geloescht[i] != 0) continue;
    const Rechteck b = box_rechteck_von(z, i);
    if (b.oben <= r.unten && r.oben <= b.unten && b.links <= r.rechts && r.links <= b.rechts) return i;
  }
  return 0;
}

/* ------------------------------------------------------------ the dialog's values */

Boxwerte& boxwerte() {
  static Boxwerte w;
  return w;
}

const char* farbname(char buchstabe) {
  for (int i = 0; i < 7; ++i) {
    if (kFarbBuchstaben[i] == buchstabe) return kFarbNamen[i];
  }
  return "Standard";
}

std::string farbliste() {
  std::string s;
  for (int i = 0; i < 7; ++i) s += (i ? ";" : "") + std::string(kFarbNamen[i]);
  return s;
}

std::string stilliste() {
  std::string s;
  for (int i = 0; i < kStile; ++i) s += (i ? ";" : "") + std::string(kStilNamen[i]);
  return s;
}

const char* stilname(int stil) { return stil >= 0 && stil < kStile ? kStilNamen[stil] : ""; }

void farbe_aus_name(Boxwerte& w) {
  const std::string n = ohne_hinten(w.farbname);
  for (int i = 0; i < 7; ++i) {
    if (n == kFarbNamen[i]) {
      w.farbe = std::string(1, kFarbBuchstaben[i]);
      return;
    }
  }
}

void stil_aus_name(Boxwerte& w) {
  const std::string n = ohne_hinten(w.stilname);
  for (int i = 0; i < kStile; ++i) {
    if (n == kStilNamen[i]) {
      w.stil = i;
      return;
    }
  }
}

void schrift_aus_art(Boxwerte& w) {
  if (w.schriftart == "p") w.schriftnr = 0;
  if (w.schriftart == "f") w.schriftnr = 1;
  if (w.schriftart == "s") w.schriftnr = 2;
  if (w.schriftnr == 2) {
    w.fett = "N";
    w.kursiv = "N";
  }
}

Boxwerte boxwerte_lesen(const std::string& t) {
  Boxwerte w;
  w.farbe = std::string(1, an(t, 10));
  w.farbname = farbname(an(t, 10));
  w.stil = ziffer(an(t, 15)) * 10 + ziffer(an(t, 11));
  w.stilname = stilname(w.stil);
  w.schriftnr = ziffer(an(t, 12));
  if (w.schriftnr <= 2) w.schriftart = std::string(1, "pfs"[w.schriftnr]);
  w.fett = std::string(1, an(t, 13));
  w.kursiv = std::string(1, an(t, 14));
  w.zentriert = std::string(1, an(t, 16));
  w.schriftgroesse = zahl(t, 17, 4) / 100.0;
  w.ausrichtung = std::string(1, an(t, 21));
  w.rot = zahl(t, 22, 3);
  w.gruen = zahl(t, 25, 3);
  w.blau = zahl(t, 28, 3);
  w.titel1 = t.size() > 31 ? t.substr(31) : std::string();
  if (w.titel1.size() > 37) {
    w.titel2 = w.titel1.substr(37);
    w.titel1.resize(37);
  }
  return w;
}

std::string boxwerte_schreiben(const std::string& alt, Boxwerte w) {
  farbe_aus_name(w);
  stil_aus_name(w);
  schrift_aus_art(w);
  std::string t = alt;
  if (t.size() < 21) t.resize(21, ' ');
  t = t.substr(0, 21);
  const std::string stil = nullen(std::clamp(w.stil, 0, 99), 2);
  t[10] = w.farbe.empty() ? 'S' : w.farbe[0];
  t[11] = stil[1];
  t[15] = stil[0];
  t[12] = static_cast<char>('0' + std::clamp(w.schriftnr, 0, 9));
  t[13] = w.fett.empty() ? 'N' : w.fett[0];
  t[14] = w.kursiv.empty() ? 'N' : w.kursiv[0];
  t[16] = w.zentriert.empty() ? 'N' : w.zentriert[0];
  const double g = std::clamp(w.schriftgroesse, 0.0, 99.99);
  t.replace(17, 4, nullen(static_cast<long>(std::floor(g * 100 + 0.0001)), 4));
  t += w.ausrichtung.empty() ? std::string(" ") : w.ausrichtung.substr(0, 1);
  /* Any negative component means no background colour: it is stored as
  ** "-01-01-01", never as the digits of a negative number. */
  if (w.rot < 0 || w.gruen < 0 || w.blau < 0) {
    t += "-01-01-01";
  } else {
    for (double c : {w.rot, w.gruen, w.blau}) t += nullen(static_cast<long>(std::min(c, 255.0)), 3);
  }
  std::string titel = w.titel1;
  if (!ohne_hinten(w.titel2).empty()) titel.resize(37, ' ');
  return ohne_hinten(t + titel + w.titel2);
}

}  // namespace zmask
