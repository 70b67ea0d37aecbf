/*
** The line writer: indentation, line ends by target, nothing in mode 3,
** ESC before a line, write errors into the status, FUNCTION bodies
** collected apart.
*/
#include <gtest/gtest.h>

#include "workbench/codegen/tests/genfixture.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/outfile.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/codegen/writer.h"

namespace {

gen::Zustand& g = gentest::zustand();

std::string text;
int fehler = 0;
int taste = 0;

int schreiben(void*, const char* t, size_t n) {
  if (fehler) return fehler;
  text.append(t, n);
  return 0;
}
int abfragen() { return taste; }

const gen::Ausgabe kAusgabe = {nullptr, schreiben, nullptr};
const gen::Anzeige kTasten = {.taste_abfragen = abfragen};

class Schreiber : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::lauf_beginnen(21, g);
    text.clear();
    fehler = taste = 0;
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
    gen::ausgabe_waehlen(gen::kAusgabeHaupt, g);
    gen::anzeige_setzen(&kTasten);
  }
  void TearDown() override {
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr, g);
    gen::anzeige_setzen(nullptr);
  }
};

TEST_F(Schreiber, EinrueckungUndZeilenende) {
  g.einrueckung = 2;
  gen::zeile_schreiben("a;", g);
  g.einrueckung = 50;
  gen::zeile_schreiben("b;", g);
  g.ziel = 17;
  gen::ziel_auswerten(g);
  g.einrueckung = 0;
  gen::zeile_schreiben("c;", g);
  EXPECT_EQ(text, "  a;\n" + std::string(40, ' ') + "b;\nc;\r\n");
}

/* Whether a line has a byte to escape is decided eight bytes at a time:
** every byte value at every place of a literal, in lines of lengths around
** the steps of eight, is escaped exactly when it is no printable ASCII. */
TEST_F(Schreiber, JedesByteAnJederStelleWirdErkannt) {
  g.einrueckung = 0;
  for (int laenge : {1, 7, 8, 9, 16, 17, 23, 31, 33}) {
    for (int stelle = 0; stelle < laenge; ++stelle) {
      for (int byte = 1; byte < 256; ++byte) {
        std::string literal(static_cast<size_t>(laenge), 'a');
        literal[static_cast<size_t>(stelle)] = static_cast<char>(byte);
        const std::string zeile = "s=\"" + literal + "\";";
        text.clear();
        gen::zeile_schreiben(zeile, g);
        const bool druckbar = byte >= 32 && byte < 127;
        const std::string erwartet = druckbar ? zeile : gen::c_literale_escapen(zeile);
        ASSERT_EQ(text, erwartet + "\n") << "byte " << byte << " at " << stelle << " of " << laenge;
        if (!druckbar) {
          ASSERT_NE(erwartet, zeile) << "byte " << byte;
        }
      }
    }
  }
}

TEST_F(Schreiber, NurPruefenSchreibtNichts) {
  g.modus = gen::kNurPruefen;
  gen::zeile_schreiben("x;", g);
  EXPECT_EQ(text, "");
}

TEST_F(Schreiber, EscVorDerZeile) {
  taste = gen::kTasteEsc;
  g.esc_text = "Generierung wurde durch Taste ESC abgebrochen.";
  gen::zeile_schreiben("x;", g);
  EXPECT_EQ(text, "");
  EXPECT_EQ(g.status, gen::kStatusAbbruch);
}

TEST_F(Schreiber, SchreibfehlerImStatus) {
  fehler = 28;
  gen::zeile_schreiben("x;", g);
  EXPECT_EQ(g.status, gen::kStatusSchreibfehler);
  EXPECT_EQ(gen::letzter_schreibfehler(g), 28);
}

TEST_F(Schreiber, FunktionsrumpfGesammelt) {
  g.funktionsrumpf = true;
  g.einrueckung = 2;
  gen::zeile_schreiben("ret=1;", g);
  g.funktionsrumpf = false;
  EXPECT_EQ(text, "");
  EXPECT_EQ(gen::funktionsrumpf_nehmen(g), std::vector<std::string>{"  ret=1;"});
  EXPECT_TRUE(gen::funktionsrumpf_nehmen(g).empty());
}

/* Long lines: the pieces and their line ends (C targets: "\n"). */
struct Umbruch {
  const char* name;
  int ziel, einrueckung;
  std::string zeile;
  std::string erwartet;
};

std::string wiederholt(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST_F(Schreiber, LangeZeilenWerdenZwischenDenWoerternUmbrochen) {
  const std::string a80 = "x=" + wiederholt("a+", 38) + "b;";  /* 80 characters */
  const std::string a81 = "x=" + wiederholt("a+", 38) + "bc;"; /* 81 */
  const std::string lit = std::string(70, 'v') + "(\"" + std::string(20, 'L') + "\");";
  const std::string lang = "\"" + std::string(90, 'L') + "\"";
  const std::string esc = std::string(66, 'v') + "(\"ab\\\" cd\",\\\"";
  const Umbruch faelle[] = {
      {"80 columns stay whole", 21, 0, a80, a80 + "\n"},
      {"81 columns are broken after the last operator", 21, 0, a81,
       "x=" + wiederholt("a+", 38) + "\nbc;\n"},
      {"the indentation counts", 21, 2, a80, "  x=" + wiederholt("a+", 38) + "\nb;\n"},
      {"a literal across the limit moves to the next piece", 21, 0, lit,
       std::string(70, 'v') + "(\n\"" + std::string(20, 'L') + "\");\n"},
      {"a literal that opens a piece makes it longer", 21, 0, "f(a,__konst(" + lang + ");",
       "f(a,__konst(\n" + lang + "\n);\n"},
      {"a comment opener keeps the line whole", 21, 0, a81 + " /* x */", a81 + " /* x */\n"},
      {"an escaped quote neither ends nor begins a literal", 21, 0, esc + "e);", esc + "\ne);\n"},
      {"a byte's escape counts toward the limit", 21, 0, "x=" + wiederholt("a+", 35) + "f(\"\x81\");",
       "x=" + wiederholt("a+", 35) + "f(\"\\201\"\n);\n"},
      {"a name longer than a piece is not split", 21, 0, std::string(85, 'n') + "=1;",
       std::string(85, 'n') + "=1\n;\n"},
      {"Java: continuations indented by 3, the last piece ends in column 80", 23, 0,
       "s=" + wiederholt("ab+", 60) + "c;",
       "s=" + wiederholt("ab+", 25) + "\r\n   " + wiederholt("ab+", 25) + "\r\n" + std::string(48, ' ') +
           wiederholt("ab+", 10) + "c;\r\n"},
  };
  for (const Umbruch& f : faelle) {
    SCOPED_TRACE(f.name);
    g.ziel = f.ziel;
    gen::ziel_auswerten(g);
    g.einrueckung = f.einrueckung;
    text.clear();
    gen::zeile_schreiben(f.zeile, g);
    EXPECT_EQ(text, f.erwartet);
  }
}

/* A literal near the limit, its quotes at every offset the search for
** them meets (the search looks at several bytes at once): the literal
** stands whole in one piece, and nothing is lost. */
TEST_F(Schreiber, LiteralAnJederStelleBleibtGanz) {
  const std::string literal = "\"" + std::string(12, 'L') + "\"";
  for (size_t stelle = 50; stelle <= 82; ++stelle) {
    std::string zeile = wiederholt("a+", 50).substr(0, stelle);
    if (zeile.back() != '+') zeile.back() = '+';
    zeile += literal + "+b+" + wiederholt("c+", 10) + "d;";
    text.clear();
    gen::zeile_schreiben(zeile, g);
    std::string zusammen;
    bool ganz = false;
    size_t anfang = 0;
    for (size_t ende; (ende = text.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
      const std::string stueck = text.substr(anfang, ende - anfang);
      ganz = ganz || stueck.find(literal) != std::string::npos;
      zusammen += stueck;
    }
    EXPECT_TRUE(ganz) << "literal at " << stelle << ":\n" << text;
    EXPECT_EQ(zusammen, zeile) << "literal at " << stelle;
  }
}

/* Whatever the text: a C line broken into pieces keeps every character in
** its order, and each piece stays within 80 columns unless a literal or a
** name makes it longer. */
TEST_F(Schreiber, UmbruchVerliertNichtsUndBleibtInDerSpalte) {
  const char* teile[] = {"h_12", "+", "__plus(", "\"Text mit Blanks\"", ",", ")", " ", "'\\''", "==", "->", "d_1[3]"};
  unsigned zufall = 7;
  for (int runde = 0; runde < 300; ++runde) {
    std::string zeile;
    while (zeile.size() < 80 + static_cast<size_t>(runde % 200)) {
      zufall = zufall * 1103515245u + 12345u;
      zeile += teile[(zufall >> 16) % (sizeof teile / sizeof *teile)];
    }
    zeile += ";";
    text.clear();
    gen::zeile_schreiben(zeile, g);
    std::string zusammen;
    size_t anfang = 0;
    for (size_t ende; (ende = text.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
      const std::string stueck = text.substr(anfang, ende - anfang);
      if (stueck.size() > 80) {
        EXPECT_NE(stueck.find_first_of("\"'"), std::string::npos) << stueck;
      }
      zusammen += stueck;
    }
    ASSERT_EQ(zusammen, zeile);
  }
}

TEST_F(Schreiber, UmbruchAusOderZuLang) {
  const std::string lang = "x=" + std::string(100, 'a') + "+b;";
  g.umbrechen = false;
  gen::zeile_schreiben(lang, g);
  EXPECT_EQ(text, lang + "\n");
  g.umbrechen = true;
  text.clear();
  gen::zeile_schreiben(std::string(16002, ' '), g);
  EXPECT_EQ(text, "");
  EXPECT_EQ(g.status, gen::kStatusFehler);
}

TEST_F(Schreiber, EscImPruefmodusHaeltAuchAn) {
  g.modus = gen::kNurPruefen;
  taste = gen::kTasteEsc;
  gen::zeile_schreiben("x;", g);
  EXPECT_EQ(g.status, gen::kStatusAbbruch);
}

/* An intermediate file's lines follow the source whole and in order,
** however many buffers they filled and whatever was written past the
** buffer at once (more than a buffer, megabytes); the file holds what was
** written out while it is written (nothing is kept in memory but the
** buffer) and is gone after. */
TEST_F(Schreiber, ZwischendateiFolgtDerQuelleGanz) {
  const std::string quelle = testdateien::temp_pfad("zwischen_quelle.c");
  const std::string zwischen = testdateien::temp_pfad("zwischen_quelle.c2");
  gen::Ausgabedatei q, h;
  ASSERT_EQ(gen::ausgabedatei_oeffnen(q, quelle, true), 0);
  ASSERT_EQ(gen::ausgabedatei_oeffnen_zwischen(h, zwischen), 0);
  const gen::Ausgabe kanal = gen::ausgabedatei_ausgabe(h);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kanal, g);
  std::string kopf = "kopf;\n", soll;
  ASSERT_EQ(gen::ausgabedatei_schreiben(q, kopf.data(), kopf.size()), 0);
  for (int i = 0; i < 150000; ++i) {
    const std::string zeile = "h_" + std::to_string(i) + " = " + std::to_string(i * 7) + ";";
    gen::zeile_schreiben(zeile, g);
    soll += zeile + "\n";
    if (i == 2000 || i == 5000) {
      std::string gross(i == 2000 ? gen::kAusgabepuffer + 100 : (size_t{5} << 20) + 100, ' ');
      for (size_t k = 0; k < gross.size(); ++k) gross[k] = static_cast<char>('a' + (k * 7 + k / 26) % 26);
      ASSERT_EQ(gen::ausgabedatei_schreiben(h, gross.data(), gross.size()), 0);
      soll += gross;
    }
  }
  EXPECT_EQ(g.status, gen::kStatusOk);
  const std::string bisher = testdateien::lesen(zwischen);
  EXPECT_GE(bisher.size() + gen::kAusgabepuffer, soll.size());
  EXPECT_EQ(bisher, soll.substr(0, bisher.size()));
  ASSERT_EQ(gen::ausgabedatei_anhaengen(q, h), 0);
  EXPECT_FALSE(std::filesystem::exists(zwischen));
  ASSERT_EQ(gen::ausgabedatei_fertig(q), 0);
  EXPECT_EQ(testdateien::lesen(quelle), kopf + soll);
  std::filesystem::remove(quelle);
}

/* An intermediate file cut short by another program before it is appended
** fails the append with an input/output error: the source is never left
** without the end it was given. */
TEST_F(Schreiber, GekuerzteZwischendateiIstEinFehler) {
  const std::string quelle = testdateien::temp_pfad("gekuerzt_quelle.c");
  const std::string zwischen = testdateien::temp_pfad("gekuerzt_quelle.c2");
  gen::Ausgabedatei q, h;
  ASSERT_EQ(gen::ausgabedatei_oeffnen(q, quelle, true), 0);
  ASSERT_EQ(gen::ausgabedatei_oeffnen_zwischen(h, zwischen), 0);
  const std::string viel(3 * gen::kAusgabepuffer, 'x');
  ASSERT_EQ(gen::ausgabedatei_schreiben(h, viel.data(), viel.size()), 0);
  std::filesystem::resize_file(zwischen, gen::kAusgabepuffer);
  EXPECT_NE(gen::ausgabedatei_anhaengen(q, h), 0);
  EXPECT_FALSE(std::filesystem::exists(zwischen));
  gen::ausgabedatei_verwerfen(q);
  EXPECT_FALSE(std::filesystem::exists(quelle));
}

}  // namespace
