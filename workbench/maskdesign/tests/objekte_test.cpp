/*
** The design objects' geometry: the rectangle and integer forms of fields,
** controls and boxes, what the canvas gets for a field (kind, size,
** display text), and the control descriptor built from a control text.
*/
#include <gtest/gtest.h>

#include <string>

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/objekte.h"
#include "workbench/maskdesign/steuertext.h"
#include "workbench/maskdesign/werkzeuge.h"
#include "zolm.h"

namespace {

using zmask::Maskenzustand;

/* An AT text: row, column, length, kind, control text, field text. */
std::string at(int r, int c, int laenge, char art, const std::string& steuerung = "", const std::string& text = "") {
  std::string t(303, ' ');
  t.replace(0, 5, zmask::at_position(r, c));
  char l[4];
  std::snprintf(l, sizeof l, "%03d", laenge);
  zmask::at_put(t, zmask::at_length, l);
  zmask::at_put(t, zmask::at_kind, std::string(1, art));
  zmask::at_put(t, zmask::at_ctl1, steuerung.substr(0, 60));
  return t + text;
}

std::string knopfform(double groesse) {
  zmask::Buttonwerte w;
  w.groesse = groesse;
  return zmask::buttonform_schreiben(w);
}

std::string form(char f, int slot, double wert, const std::string& text = "") {
  zmask::Steuerwerte w;
  zmask::steuerung_lesen(f, "", 10, "", &w);
  if (text.empty()) {
    w.w[static_cast<size_t>(slot)].zahl = wert;
  } else {
    w.w[static_cast<size_t>(slot)].text = text;
  }
  return zmask::steuerung_schreiben(w);
}

struct Fixture {
  Maskenzustand z;
  Fixture() {
    z.spaltenzahl = 80;
    for (int r = 1; r <= 24; ++r) z.maskenzeile[r] = std::string(80, ' ');
    z.maskenzeile[4].replace(9, 8, "^^.^^.^^");
    z.maskenzeile[6].replace(29, 6, "###,##");
    z.maskenzeile[8].replace(0, 5, "&&&&&");
  }
  int feld(const std::string& t) {
    z.at_texte[++z.feldanzahl] = t;
    return z.feldanzahl;
  }
};

/* The rectangle form and the integer form of one table of fields. */
TEST(Objektrechtecke, FelderUndBoxen) {
  Fixture f;
  struct Fall {
    const char* was;
    std::string at;
    double oben, links, unten, rechts;
    int zeile, spalte, hoehe, laenge;
  };
  const Fall faelle[] = {
      {"check box of height 1.0", at(2, 5, 1, 'C', knopfform(1.0), "Aktiv"), 2, 5, 3, 6, 2, 5, 1, 3},
      {"push button of length 10 at column 20, height 0", at(3, 20, 10, 'B', "", "OK"), 3, 20, 4.5, 30, 3, 19, 2, 12},
      {"default push button counts as push button", at(3, 40, 10, 'P'), 3, 40, 4.5, 50, 3, 39, 2, 12},
      {"static text of height 0.5", at(5, 2, 10, 'T', form('T', zmask::kT_hoehe, 0.5)), 5, 2, 5.5, 12, 5, 2, 1, 10},
      {"date field of length 8", at(4, 10, 8, 'M'), 4, 10, 5, 20, 4, 10, 1, 8},
      {"numeric field: its run", at(6, 30, 6, 'D'), 6, 30, 7, 36, 6, 30, 1, 6},
      {"list of height 0: 1 row, 2 in the integer form", at(9, 1, 12, 'L', form('L', zmask::kL_hoehe, 0)), 9, 1, 10,
       13, 9, 1, 2, 12},
      {"edit field of height 3", at(10, 1, 20, 'E', form('E', zmask::kE_hoehe, 3)), 10, 1, 13, 21, 10, 1, 3, 20},
      {"unknown kind: a row of its length", at(12, 3, 7, 'Q'), 12, 3, 13, 10, 12, 3, 1, 7},
      {"data field without a format character", at(14, 3, 4, 'D'), 14, 3, 15, 7, 14, 3, 1, 4},
  };
  for (const Fall& c : faelle) {
    const int n = f.feld(c.at);
    const zmask::ObjektRechteck o = zmask::feld_rechteck(f.z, n);
    EXPECT_DOUBLE_EQ(o.oben, c.oben) << c.was;
    EXPECT_DOUBLE_EQ(o.links, c.links) << c.was;
    EXPECT_DOUBLE_EQ(o.unten, c.unten) << c.was;
    EXPECT_DOUBLE_EQ(o.rechts, c.rechts) << c.was;
    const zmask::FeldAusdehnung a = zmask::feld_ausdehnung(f.z, n);
    EXPECT_EQ(a.zeile, c.zeile) << c.was;
    EXPECT_EQ(a.spalte, c.spalte) << c.was;
    EXPECT_EQ(a.hoehe, c.hoehe) << c.was;
    EXPECT_EQ(a.laenge, c.laenge) << c.was;
  }
  f.z.boxanzahl = 1;
  f.z.box[1] = "0301005040S10NN0N0100 -01-01-01";
  const zmask::ObjektRechteck b = zmask::box_objektrechteck(f.z, 1);
  EXPECT_EQ(b.oben, 3);
  EXPECT_EQ(b.links, 10);
  EXPECT_EQ(b.unten, 6);
  EXPECT_EQ(b.rechts, 41);
}

/* What the canvas gets for a field: kind letter, size and display text. */
TEST(Objektwerte, ArtGroesseText) {
  Fixture f;
  struct Fall {
    const char* was;
    std::string at;
    char art;
    double hoehe, breite;
    std::string text, beschreibung;
  };
  const Fall faelle[] = {
      {"push button of length 10 without height", at(3, 20, 10, 'B', "", "Speichern   "), 'B', 1.5, 11, "Speichern",
       "ZOLM_TYPE_00;;;;;J"},
      {"default push button", at(3, 40, 10, 'P', "", "OK"), 'B', 1.5, 11, "OK", "ZOLM_TYPE_00;;;;;J"},
      {"check box: one column, its text", at(2, 5, 8, 'C', "", "Aktiv"), 'C', 1, 1, "Aktiv", "ZOLM_TYPE_00;;;;;J"},
      {"numeric field of six places shows its picture", at(6, 30, 6, 'D'), 'E', 1, 6, "###,##", "ZOLM_TYPE_00;;;;;J"},
      {"alphanumeric field", at(8, 1, 5, 'M'), 'E', 1, 5, "&&&&&", "ZOLM_TYPE_00;;;;;J"},
      {"list box (style L)", at(9, 1, 12, 'L', form('L', zmask::kL_stil, 0, "L")), 'I', 1, 12, "", ""},
      {"combo box (style M)", at(9, 1, 12, 'L', form('L', zmask::kL_stil, 0, "M")), 'L', 1, 12, "", ""},
      {"static text", at(5, 2, 10, 'T', form('T', zmask::kT_breite, 15), "Name"), 'T', 1, 15, "Statischer Text", ""},
      {"unknown kind", at(12, 3, 7, 'Q'), 'E', 1, 7, "", "ZOLM_TYPE_00;;;;;J"},
      {"data field without a format character", at(14, 3, 4, 'D'), 'E', 1, 4, "", "ZOLM_TYPE_00;;;;;J"},
  };
  for (const Fall& c : faelle) {
    const int n = f.feld(c.at);
    const zmask::ObjektWerte w = zmask::objekt_werte(f.z, n);
    EXPECT_EQ(w.art, c.art) << c.was;
    EXPECT_DOUBLE_EQ(w.hoehe, c.hoehe) << c.was;
    EXPECT_DOUBLE_EQ(w.breite, c.breite) << c.was;
    EXPECT_EQ(w.text, c.text) << c.was;
    if (!c.beschreibung.empty()) {
      EXPECT_EQ(w.beschreibung, c.beschreibung) << c.was;
    }
  }
}

/* The control descriptor: an empty first item named, five ";" at least, an
** empty sixth item "J"; a full one stays as it is. */
TEST(Objektwerte, Beschreibung) {
  const struct {
    const char* steuerung;
    const char* beschreibung;
  } faelle[] = {
      {"", "ZOLM_TYPE_00;;;;;J"},
      {"   ", "ZOLM_TYPE_00;;;;;J"},
      {"knopf.bmp;2", "knopf.bmp;2;;;;J"},
      {";2", "ZOLM_TYPE_00;2;;;;J"},
      {"a.bmp;1;2;3;4;N", "a.bmp;1;2;3;4;N"},
      {"a.bmp;1;2;3;4;;7", "a.bmp;1;2;3;4;J;7"},
      {"@E00040", "@E00040;;;;;J"},
  };
  for (const auto& c : faelle) EXPECT_EQ(zmask::objekt_beschreibung(c.steuerung), c.beschreibung) << c.steuerung;
}

/* The one limit of every move: a step towards an edge stops there, a step
** away is taken whole, an object beyond an edge is never pushed back; with
** the block frame marked only the block's bounds count. */
TEST(Verschiebung, Grenzen) {
  Fixture f;
  f.z.zeilenzahl = 24;
  f.feld(at(3, 71, 10, 'M'));   /* columns 71..80 */
  f.feld(at(10, 79, 10, 'M'));  /* beyond the right edge */
  f.z.maskenzeile[3].replace(70, 10, "&&&&&&&&&&");
  f.z.boxanzahl = 1;
  f.z.box[1] = "2000524010S10NN0N0100 -01-01-01"; /* rows 20..24, columns 5..10 */
  zmask::grafik_zustand() = zmask::Grafikzustand{};
  const struct {
    const char* markiert;
    int dy, dx, dy_danach, dx_danach;
    bool begrenzt;
  } faelle[] = {
      {"1", 0, 1, 0, 0, true},    {"1", 0, -5, 0, -5, false}, {"1", -5, 0, -2, 0, true},
      {"1001", 1, 0, 0, 0, true}, {"1001", -2, -4, -2, -4, false}, {"1001", 0, -7, 0, -4, true},
      {"2", 0, 1, 0, 0, true},    {"2", 0, -1, 0, -1, false}, {"1;1001", 2, 3, 0, 0, true},
  };
  for (const auto& c : faelle) {
    int dy = c.dy, dx = c.dx;
    EXPECT_EQ(zmask::verschiebung_begrenzen(f.z, c.markiert, dy, dx), c.begrenzt) << c.markiert << " " << c.dy << "," << c.dx;
    EXPECT_EQ(dy, c.dy_danach) << c.markiert << " " << c.dy << "," << c.dx;
    EXPECT_EQ(dx, c.dx_danach) << c.markiert << " " << c.dy << "," << c.dx;
  }
  zmask::Grafikzustand& g = zmask::grafik_zustand();
  g.blockrahmen = 1;
  g.blockrahmen_oben = 2;
  g.blockrahmen_links = 1;
  g.blockrahmen_unten = 4;
  g.blockrahmen_rechts = 30;
  int dy = -3, dx = 60;
  EXPECT_TRUE(zmask::verschiebung_begrenzen(f.z, "1000;1", dy, dx)) << "the block alone";
  EXPECT_EQ(dy, -1);
  EXPECT_EQ(dx, 50);
  zmask::grafik_zustand() = zmask::Grafikzustand{};
}

/* The cursor check: a cursor inside a field's cells goes past it in the
** direction of the step, wraps at the edit area's edges, and after 31
** attempts on a mask full of fields lands on row 1, column 1. */
TEST(Cursorpruefung, AusFeldernHeraus) {
  Fixture f;
  f.z.zeilenzahl = 24;
  f.z.erste_zeile = 1;
  f.z.letzte_zeile = 24;
  f.z.erste_spalte = 1;
  f.z.letzte_spalte = 80;
  f.feld(at(8, 1, 5, 'M'));                                      /* row 8, columns 1..5 */
  f.feld(at(10, 20, 10, 'E', form('E', zmask::kE_hoehe, 3)));   /* rows 10..12, columns 20..29 */
  const struct {
    int zeile, spalte, richtung, zeile_danach, spalte_danach;
    bool bewegt;
  } faelle[] = {
      {8, 3, 0, 8, 6, true},    {8, 3, 1, 7, 80, true},  {8, 3, -1, 9, 3, true},  {8, 3, 2, 7, 3, true},
      {11, 20, -1, 13, 20, true}, {12, 25, 2, 9, 25, true}, {5, 5, 0, 5, 5, false}, {3, 81, 0, 4, 1, false},
  };
  for (const auto& c : faelle) {
    f.z.cursor_zeile = c.zeile;
    f.z.cursor_spalte = c.spalte;
    EXPECT_EQ(zmask::cursor_pruefen(f.z, c.richtung, false, 0, 0), c.bewegt) << c.zeile << "," << c.spalte;
    EXPECT_EQ(f.z.cursor_zeile, c.zeile_danach) << c.zeile << "," << c.spalte << " " << c.richtung;
    EXPECT_EQ(f.z.cursor_spalte, c.spalte_danach) << c.zeile << "," << c.spalte << " " << c.richtung;
  }
  /* every cell a field's */
  Maskenzustand voll;
  voll.spaltenzahl = 4;
  voll.zeilenzahl = 2;
  voll.erste_zeile = voll.erste_spalte = 1;
  voll.letzte_zeile = 2;
  voll.letzte_spalte = 4;
  voll.maskenzeile[1] = voll.maskenzeile[2] = "&&&&";
  voll.feldanzahl = 2;
  voll.at_texte[1] = at(1, 1, 4, 'M');
  voll.at_texte[2] = at(2, 1, 4, 'M');
  voll.cursor_zeile = 2;
  voll.cursor_spalte = 3;
  EXPECT_TRUE(zmask::cursor_pruefen(voll, 0, false, 0, 0));
  EXPECT_EQ(voll.cursor_zeile, 1);
  EXPECT_EQ(voll.cursor_spalte, 1);
}

}  // namespace
