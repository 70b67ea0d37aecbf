/*
** Parts of the driver that no statement of the cases reaches yet: the
** nested loop that translates a block body (driven here as a block
** statement's translator drives it), the checks at the end of a run, and
** the check of one expression.
*/
#include "workbench/macrocomp/tests/treiberfall.h"

namespace {

using gen::g;
using mctest::Treiber;
using mctest::ausgabe;
using mctest::fenster;
using mctest::kAusgabe;

TEST_F(Treiber, BlockEndetAmBlockende) {
  g.modus = gen::kGenerieren;
  macro({"#GR_NO3D", "L1:", "ENDIF #GR_NOINI"});
  EXPECT_EQ(mc::block_uebersetzen(), 1);
  EXPECT_EQ(mc::blockende_code, mc::kENDIF);
  EXPECT_FALSE(mc::im_block);
  /* a label needs a statement after it before the block ends */
  EXPECT_EQ(ausgabe, "l_1:\n;\n");
  EXPECT_EQ(g.p.gr_no3d, 1);
  EXPECT_EQ(g.p.gr_noini, 0);  /* the opening statement goes on after ENDIF */
}

TEST_F(Treiber, BlockOhneEndeBisMacroende) {
  macro({"#GR_NO3D"});
  EXPECT_EQ(mc::block_uebersetzen(), -1);
  EXPECT_FALSE(mc::im_block);
}

TEST_F(Treiber, ImBlockJedeUnerreichbareAnweisungBisZurMarke) {
  macro({"GOTO L1", "#GR_NO3D", "#GR_NOINI", "L1: GOTO L1", "ELSE"});
  EXPECT_EQ(mc::block_uebersetzen(), 1);
  EXPECT_EQ(mc::blockende_code, mc::kELSE);
  EXPECT_EQ(fehler(131), 2);
}

TEST_F(Treiber, BlockpfadJeBlockEineNummer) {
  mc::blockpfad = "0";
  mc::blocknummer = 1;
  mc::blockpfad_setzen(0);
  mc::blocknummer = 2;
  mc::blockpfad_setzen(0);
  EXPECT_EQ(mc::blockpfad, "0;1;2");
  mc::blocknummer = 3;
  mc::blockpfad_setzen(1);
  EXPECT_EQ(mc::blockpfad, "0;1;3");
}

TEST_F(Treiber, LaufendeMeldetFelderOhneDimUndFehlendeFunktionen) {
  gen::SpeicherQuellen q;
  q.macro("M", {});
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r);
  gen::macro_nummer("M");
  g.hv = gen::HvarAnfrage{};
  g.hv.feld = 0;
  gen::hvar_nummer("FELD");
  g.funktionen.push_back(gen::Funktion{"FNX", " 2", false});
  mc::macro_compiler();
  EXPECT_NE(fenster.find("Fehler 156: DIM-Anweisung fehlt f\x81r : FELD"), std::string::npos) << fenster;
  EXPECT_NE(fenster.find("Fehler 222: Funktions-Deklaration fehlt f\x81r : FNX"), std::string::npos) << fenster;
  EXPECT_EQ(g.status, gen::kStatusFehler);
}

TEST_F(Treiber, OhneMacrosNurDieFelderOhneDim) {
  g.hv = gen::HvarAnfrage{};
  g.hv.feld = 0;
  gen::hvar_nummer("TABELLE");
  mc::macro_compiler();
  EXPECT_EQ(fenster, "[box] Fehler 156: DIM-Anweisung fehlt f\x81r : TABELLE\n");
}

TEST_F(Treiber, PruefungEinesAusdrucksGibtAllesFrei) {
  gen::macro_nummer("M");
  int fehler = -1, spalte = -1;
  std::string text;
  mc::syntax_pruefen(3, "", &fehler, &spalte, &text);
  EXPECT_NE(fehler, 0);
  EXPECT_FALSE(mc::pruefmodus);
  EXPECT_TRUE(g.macros.empty());
}

TEST_F(Treiber, VerbundeneLiteraleOhneGrenzeBei255) {
  /* six literals of 70 characters joined across lines: 420 characters */
  std::vector<std::string> zeilen;
  for (int i = 0; i < 6; ++i) zeilen.push_back("\"" + std::string(70, static_cast<char>('A' + i)) + "\"" + (i < 5 ? " +" : ""));
  macro(zeilen);
  mc::literal_roh = false;
  ASSERT_EQ(mc::wort_lesen(), 1);
  EXPECT_EQ(mc::wortart, mc::kLiteral);
  EXPECT_EQ(mc::literal_text.size(), 420u);
  EXPECT_EQ(mc::literal_text.substr(350), std::string(70, 'F'));
}

TEST_F(Treiber, JavaMacroMitMehrAls1000Zeilen) {
  const std::string liste = g.fehlerliste;
  gen::lauf_beginnen(23);
  g.programmname = "PROG";
  g.fehlerliste = liste;
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe);
  gen::SpeicherQuellen q;
  std::vector<std::string> zeilen(1500, "#GR_NO3D");
  zeilen.push_back("ENDE:");
  q.macro("LANG", zeilen);
  const gen::Quellen r = q.routinen();
  gen::quellen_setzen(&r);
  gen::macro_nummer("LANG");
  mc::schluesselwort_tabelle();
  mc::macro_compiler();
  EXPECT_EQ(g.status, gen::kStatusOk);
  EXPECT_NE(ausgabe.find("loop0: while (go_to >= 0)"), std::string::npos);
  EXPECT_NE(ausgabe.find("if (go_to == 0 || go_to == 1)"), std::string::npos);
}

}  // namespace
