/*
** Field pictures: the extent scans, the picture checks, the field list and
** the lookup of a field's AT text.
*/
#include "workbench/maskdesign/feldbild.h"

#include "workbench/maskdesign/attext.h"
#include "workbench/maskdesign/tests/maskfixture.h"

using namespace zmask;
using mtest::MaskTest;

namespace {

/* A state with one row (row 3) holding text from column 1. */
Maskenzustand mit_zeile(const std::string& text, int spalte, const char* punkt = ",") {
  Maskenzustand z;
  z.maskenzeile[3] = text;
  z.pruef_zeile = 3;
  z.pruef_spalte = spalte;
  z.scan_anfang = spalte;
  z.dezimalpunkt = punkt;
  return z;
}

}  // namespace

/* The extent of a run: first and last column, length, decimals. */
TEST(Feldbild, ExtentScans) {
  struct Fall {
    const char* zeile;
    int spalte;
    char art; /* a, z, d */
    const char* punkt;
    int anfang, ende, laenge, nachkomma;
  } faelle[] = {
      {"&&&-&&&", 1, 'a', ",", 1, 7, 6, 0},     {"&&&- xx", 1, 'a', ",", 1, 3, 3, 0},
      {"&&x&&", 1, 'a', ",", 1, 2, 2, 0},       {"  &&&.", 3, 'a', ",", 3, 5, 3, 0},
      {"&&\x0b&&", 1, 'a', ",", 1, 2, 2, 0}, /* a line character stops */
      {"&&\x84&&", 1, 'a', ",", 1, 2, 2, 0}, /* so does an umlaut */
      {"&&#", 1, 'a', ",", 1, 2, 2, 0},         {"##,##", 1, 'z', ",", 1, 5, 4, 2},
      {"##.###", 1, 'z', ".", 1, 6, 5, 3},      {"$$$$#,##", 1, 'z', ",", 1, 8, 7, 2},
      {"#.###,##", 1, 'z', ",", 1, 8, 6, 2}, /* a thousands mark is a literal */
      {"###&&", 1, 'z', ",", 1, 3, 3, 0},       {"###- ", 1, 'z', ",", 1, 3, 3, 0},
      {"^^.^^.^^^^", 1, 'd', ",", 1, 10, 8, 0}, {"^^.^^.^^ x", 1, 'd', ",", 1, 8, 6, 0},
      {"^^.", 1, 'd', ",", 1, 2, 2, 0},
  };
  for (const Fall& f : faelle) {
    Maskenzustand z = mit_zeile(f.zeile, f.spalte, f.punkt);
    z.feldnachkomma = 0;
    if (f.art == 'a') alpha_ausdehnung(z);
    if (f.art == 'z') zahl_ausdehnung(z);
    if (f.art == 'd') datum_ausdehnung(z);
    EXPECT_EQ(z.feld_anfang, f.anfang) << f.zeile;
    EXPECT_EQ(z.feld_ende, f.ende) << f.zeile;
    EXPECT_EQ(z.feldlaenge, f.laenge) << f.zeile;
    EXPECT_EQ(z.feldnachkomma, f.nachkomma) << f.zeile;
  }
}

/* The picture checks: the column behind the field, or the failure with the
** scan position left on the field's first column. */
TEST(Feldbild, PictureChecks) {
  struct Fall {
    const char* zeile;
    int spalte;
    char art;
    const char* punkt;
    bool fehler;
    int weiter; /* pruef_spalte afterwards */
  } faelle[] = {
      {"##,## x", 1, 'z', ",", false, 6},    {"##,##,#", 1, 'z', ",", true, 1}, /* two decimal points */
      {"##.##.#", 1, 'z', ",", false, 8}, /* dots are literals when the point is "," */
      {"$$$##", 1, 'z', ",", false, 6},      {"##$", 1, 'z', ",", true, 1},       /* "$" after "#" */
      {"$$,$$", 1, 'z', ",", false, 6},      {"  ###&&&", 3, 'z', ",", false, 6}, /* "&" starts the next field */
      {"&&&-&& x", 1, 'a', ",", false, 7},   {"^^.^^.^^^^", 1, 'd', ",", false, 11},
      {"^^.^^.^^", 1, 'd', ",", false, 9},   {"^^.^^.^^ ", 1, 'd', ",", false, 9},
      {"^^.^^.^^^^^", 1, 'd', ",", true, 1}, {"^^.^^.^^^", 1, 'd', ",", true, 1},
      {"^^.^^.^", 1, 'd', ",", true, 1},     {"^^^^.^^.^^", 1, 'd', ",", true, 1},
      {"x^^.^^.^^", 2, 'd', ",", false, 10},
  };
  for (const Fall& f : faelle) {
    Maskenzustand z = mit_zeile(f.zeile, f.spalte, f.punkt);
    if (f.art == 'a') alpha_pruefen(z);
    if (f.art == 'z') zahl_pruefen(z);
    if (f.art == 'd') datum_pruefen(z);
    EXPECT_EQ(z.pruef_fehler == 1, f.fehler) << f.zeile;
    EXPECT_EQ(z.pruef_spalte, f.weiter) << f.zeile;
  }
}

/* Scans never leave their row: a position past the end or on an empty row. */
TEST(Feldbild, ScansStayInTheirRow) {
  Maskenzustand z = mit_zeile("&&", 9);
  alpha_pruefen(z);
  EXPECT_EQ(z.pruef_spalte, 10);
  z = mit_zeile("", 1);
  zahl_pruefen(z);
  datum_pruefen(z);
  EXPECT_EQ(z.pruef_fehler, 1);
  z.pruef_zeile = 500;
  datum_ausdehnung(z);
  EXPECT_EQ(z.feld_ende, z.feld_anfang);
}

/* The field list: 50 fields are listed, the 51st names the capacity and
** is left out; the quiet check finds the field under the cursor. */
TEST_F(MaskTest, FieldListHoldsFiftyFields) {
  z().pruef_voll = 0;
  z().cursor_zeile = 4;
  z().cursor_spalte = 11;
  for (int k = 1; k <= 51; ++k) {
    z().pruef_zeile = k <= 25 ? 3 : 4;
    z().scan_anfang = (k - 1) % 25 * 3 + 1;
    z().pruef_spalte = z().scan_anfang + 2;
    EXPECT_EQ(feld_eintragen(z()), k <= 50) << k;
  }
  EXPECT_EQ(z().feldliste_anzahl, 50);
  EXPECT_EQ(z().feldliste_zeile[50], 4);
  EXPECT_EQ(z().feldliste_spalte[50], 73);
  EXPECT_EQ(z().feldliste_aktuell, 29); /* row 4, columns 10-11 */
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Es können nur maximal 50 Maskenfelder verarbeitet werden.");
}

/* The lookup by position: an AT text at the place is taken (its mark
** cleared), one marked "D" is not; a missing one is made from the presets;
** with a full table nothing is overwritten. */
TEST_F(MaskTest, FieldLookupByPosition) {
  z().maskenzeile[5] = mtest::zeile({{12, "&&&&"}}, 80);
  feld_vorbelegen(z(), "05012", feldvorgaben());
  z().akt_at_text.replace(16, 5, "ALT$ ");
  at_set_mark(z().akt_at_text, 'D');
  z().at_texte[1] = z().akt_at_text;
  z().akt_at_text.replace(16, 5, "NEU$ ");
  at_set_mark(z().akt_at_text, 'X');
  z().at_texte[2] = z().akt_at_text;
  z().feldanzahl = 2;
  z().pruef_zeile = 5;
  z().pruef_spalte = 12;
  z().erstes_formatzeichen = "&";
  ASSERT_TRUE(feld_suchen(z()));
  EXPECT_EQ(z().akt_feld, 2);
  EXPECT_EQ(z().feldname.substr(0, 4), "NEU$");
  EXPECT_EQ(at_mark(z().at_texte[2]), ' ');
  EXPECT_EQ(at_mark(z().at_texte[1]), 'D');

  /* only the deleted one: a new text */
  at_set_mark(z().at_texte[2], '*');
  ASSERT_TRUE(feld_suchen(z()));
  EXPECT_EQ(z().akt_feld, 3);
  EXPECT_EQ(z().feldanzahl, 3);
  EXPECT_EQ(z().at_texte[3].substr(0, 8), "05012000");

  /* a full table: refused, nothing overwritten */
  for (int i = 4; i <= 50; ++i) z().at_texte[i] = at_position(1, i) + std::string(298, ' ');
  z().feldanzahl = 50;
  z().pruef_zeile = 6;
  z().pruef_spalte = 1;
  std::string vorher[51];
  for (int i = 1; i <= 50; ++i) vorher[i] = z().at_texte[i];
  shown.clear();
  EXPECT_FALSE(feld_suchen(z()));
  EXPECT_EQ(z().akt_feld, 0);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(z().at_texte[i], vorher[i]) << i;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(" 50 Maskenfelder"), std::string::npos);
}

/* The first format character of a field from its row and column. */
TEST(Feldbild, FirstFormatCharacter) {
  Maskenzustand z;
  z.maskenzeile[2] = "   ^^.^^.^^";
  z.at_texte[1] = at_position(2, 4) + std::string(298, ' ');
  z.at_texte[2] = at_position(2, 90) + std::string(298, ' ');
  z.feldanzahl = 2;
  z.akt_feld = 1;
  feldzeichen_laden(z);
  EXPECT_EQ(z.erstes_formatzeichen, "^");
  EXPECT_EQ(z.akt_at_text, z.at_texte[1]);
  z.akt_feld = 2;
  feldzeichen_laden(z);
  EXPECT_EQ(z.erstes_formatzeichen, " ");
}
