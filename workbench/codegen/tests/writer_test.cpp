/*
** The line writer: indentation, line ends by target, nothing in mode 3,
** ESC before a line, write errors into the status, FUNCTION bodies
** collected apart.
*/
#include <gtest/gtest.h>

#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/writer.h"

namespace {

using gen::g;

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
const gen::Anzeige kTasten = {abfragen, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

class Schreiber : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::lauf_beginnen(21);
    text.clear();
    fehler = taste = 0;
    gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe);
    gen::ausgabe_waehlen(gen::kAusgabeHaupt);
    gen::anzeige_setzen(&kTasten);
  }
  void TearDown() override {
    gen::ausgabe_setzen(gen::kAusgabeHaupt, nullptr);
    gen::anzeige_setzen(nullptr);
  }
};

TEST_F(Schreiber, EinrueckungUndZeilenende) {
  g.einrueckung = 2;
  gen::zeile_schreiben("a;");
  g.einrueckung = 50;
  gen::zeile_schreiben("b;");
  g.ziel = 17;
  gen::ziel_auswerten();
  g.einrueckung = 0;
  gen::zeile_schreiben("c;");
  EXPECT_EQ(text, "  a;\n" + std::string(40, ' ') + "b;\nc;\r\n");
}

TEST_F(Schreiber, NurPruefenSchreibtNichts) {
  g.modus = gen::kNurPruefen;
  gen::zeile_schreiben("x;");
  EXPECT_EQ(text, "");
}

TEST_F(Schreiber, EscVorDerZeile) {
  taste = gen::kTasteEsc;
  g.esc_text = "Generierung wurde durch Taste ESC abgebrochen.";
  gen::zeile_schreiben("x;");
  EXPECT_EQ(text, "");
  EXPECT_EQ(g.status, gen::kStatusAbbruch);
}

TEST_F(Schreiber, SchreibfehlerImStatus) {
  fehler = 28;
  gen::zeile_schreiben("x;");
  EXPECT_EQ(g.status, gen::kStatusSchreibfehler);
  EXPECT_EQ(gen::letzter_schreibfehler(), 28);
}

TEST_F(Schreiber, FunktionsrumpfGesammelt) {
  g.funktionsrumpf = true;
  g.einrueckung = 2;
  gen::zeile_schreiben("ret=1;");
  g.funktionsrumpf = false;
  EXPECT_EQ(text, "");
  EXPECT_EQ(gen::funktionsrumpf_nehmen(), std::vector<std::string>{"  ret=1;"});
  EXPECT_TRUE(gen::funktionsrumpf_nehmen().empty());
}

}  // namespace
