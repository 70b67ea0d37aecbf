/*
** Error list and progress window: where an error goes, the lines of the
** error list, the wrapping of progress messages, and no waiting for a key
** in a run that nobody watches.
*/
#include <gtest/gtest.h>

#include <filesystem>


#include "workbench/codegen/tests/genfixture.h"
#include "workbench/codegen/display.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/tests/testfiles.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/writer.h"

namespace {

gen::Zustand& g = gentest::zustand();

std::string fenster;
std::string boxen;
int gewartet = 0;

void schreiben(const char* t) { fenster += t; }
int zeile() { return fenster.empty() ? 1 : 2; }
int spalte() { return fenster.empty() ? 1 : 2; }
void meldung(const char* t) { boxen += std::string(t) + "|"; }
void dateifehler(const char* t, int, int) { meldung(t); }
int warten() { return ++gewartet, ' '; }
void tiefer() { fenster += "[tiefer]"; }
void zurueck() { fenster += "[zurueck]"; }

const gen::Anzeige kFenster = {
    .taste_warten = warten,
    .schreiben = schreiben,
    .cursor_zeile = zeile,
    .cursor_spalte = spalte,
    .meldung = meldung,
    .dateifehler = dateifehler,
    .fenster_tiefer = tiefer,
    .fenster_zurueck = zurueck};

class Meldungen : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::lauf_beginnen(21, g);
    g.programmname = "KUNDE";
    g.programmliste = {{"HAUPT   ", 0, ' '}, {"KUNDE   ", 1, ' '}};
    g.aktuelles_programm = 2;
    liste = testdateien::temp_pfad("zolmerr_msg");
    std::filesystem::remove(liste);
    g.fehlerliste = liste;
    fenster.clear();
    boxen.clear();
    gewartet = 0;
    gen::anzeige_setzen(&kFenster);
  }
  void TearDown() override {
    gen::anzeige_setzen(nullptr);
    std::filesystem::remove(liste);
  }
  std::string fehlerliste() { return testdateien::lesen(liste); }
  std::string liste;
};

TEST_F(Meldungen, EinProgrammMitZuschauerZeigtEineBox) {
  gen::gen_fehler("Macro nicht vorhanden: X ", g);
  EXPECT_EQ(boxen, "Macro nicht vorhanden: X |");
  EXPECT_EQ(fehlerliste(), "");
}

TEST_F(Meldungen, MehrereProgrammeSchreibenDieFehlerliste) {
  g.optionen[1] = 'J';
  gen::gen_fehler("erster", g);
  gen::gen_fehler("zweiter", g);
  EXPECT_EQ(boxen, "");
  EXPECT_EQ(fehlerliste(), "KUNDE      erster\r\nKUNDE      zweiter\r\n");
  EXPECT_EQ(g.programmliste[1].status, '*');
  EXPECT_EQ(g.programmliste[0].status, '*');
}

TEST_F(Meldungen, OhneZuschauerOderOhneFensterInDieFehlerliste) {
  g.unbeaufsichtigt = true;
  gen::gen_fehler("eins", g);
  g.unbeaufsichtigt = false;
  gen::anzeige_setzen(nullptr);
  gen::gen_fehler("zwei", g);
  EXPECT_EQ(fehlerliste(), "KUNDE      eins\r\nKUNDE      zwei\r\n");
}

TEST_F(Meldungen, FehlerlisteNichtSchreibbar) {
  g.optionen[0] = 'J';
  g.fehlerliste = "/nonexistent-folder/zolmerr.dat";
  gen::gen_fehler("verloren?", g);
  EXPECT_EQ(boxen.rfind("Fehler OPEN-APPEND zolmerr.dat 2.", 0), 0u) << boxen;
}

/* The error list lies in the current folder, which a run in another process
** may share: it empties the list when it starts and writes its own lines.
** Whether this run had errors is told by its own lines alone. */
/* The error of an output file: its text, the error number and its text;
** a text that ends in the file's name keeps a blank before the number. */
TEST_F(Meldungen, DateifehlerNenntNummerHinterDemNamen) {
  g.unbeaufsichtigt = true;
  struct Fall {
    const char* text;
    const char* zeile;
  } faelle[] = {
      {"Fehler bei OPEN Datei zolmcc.bat", "KUNDE      Fehler bei OPEN Datei zolmcc.bat 21."},
      {"Fehler bei OPEN Datei kunde.rc ", "KUNDE      Fehler bei OPEN Datei kunde.rc 21."},
      {"Fehler bei Datei-Schreiben ", "KUNDE      Fehler bei Datei-Schreiben 21."},
  };
  for (const Fall& f : faelle) {
    std::filesystem::remove(liste);
    gen::schreibfehler_setzen(21, g);
    gen::gen_dateifehler(f.text, g);
    EXPECT_EQ(fehlerliste().rfind(f.zeile, 0), 0u) << fehlerliste();
  }
  gen::schreibfehler_setzen(0, g);
}

TEST_F(Meldungen, NurEigeneZeilenMachenDenLaufFehlerhaft) {
  g.unbeaufsichtigt = true;
  gen::fehlerliste_anlegen(g);
  testdateien::schreiben(liste, "ANDERER    Macro nicht vorhanden: X\r\n");
  EXPECT_FALSE(gen::fehlerliste_gefuellt(g));
  gen::gen_fehler("eins", g);
  testdateien::schreiben(liste, "");
  EXPECT_TRUE(gen::fehlerliste_gefuellt(g));
  gen::fehlerliste_anlegen(g);
  EXPECT_FALSE(gen::fehlerliste_gefuellt(g));
}

TEST_F(Meldungen, LangeMeldungenUmbrochenMitPraefix) {
  gen::gen_protokoll("Daten werden gelesen", g);
  const std::string lang(45, 'a');
  gen::gen_protokoll(lang + " " + lang, g);
  gen::gen_protokoll("Compiler_aufrufe: 3", g);
  EXPECT_EQ(fenster,
            "KUNDE:    Daten werden gelesen\n"
            "KUNDE:    " + lang + "\n"
            "KUNDE:    " + lang + "\n"
            "             Compiler_aufrufe: 3");
}

TEST_F(Meldungen, AbbruchWartetNurMitZuschauer) {
  gen::gen_protokoll("Generierung wurde durch Taste ESC abgebrochen.", g);
  EXPECT_EQ(gewartet, 1);
  g.unbeaufsichtigt = true;
  gen::gen_protokoll("Generierung wurde durch Taste ESC abgebrochen.", g);
  EXPECT_EQ(gewartet, 1);
}

TEST_F(Meldungen, CaretZeileUndFehlerblock) {
  g.modus = gen::kNurPruefen;
  gen::gen_protokoll("   ^", g);
  gen::gen_protokoll("Fehler 116: x", g);
  gen::gen_protokoll("", g);
  gen::gen_protokoll("danach", g);
  EXPECT_EQ(fenster, "\n   \x18\nFehler 116: x\n\nKUNDE:    danach");
}

/* In the macro check with the macros shown (option 15) the question after
** an error goes into the window below the top one, and every message leaves
** the top window current again; a question inside an error block, or a run
** without both, stays in the current window. */
TEST_F(Meldungen, FrageNachFehlerImFensterDarunter) {
  const std::string frage = "RETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter";
  struct Fall {
    int modus;
    char option15;
    bool block_beendet;
    const char* fenster;
  } const faelle[] = {
      {gen::kNurPruefen, 'J', true,
       "\n   \x18[zurueck]\nFehler 116: x[zurueck]\n[zurueck][tiefer]\nRETURN = Aufruf Fullscreen-Editor. "
       "Sonstige Taste = weiter[zurueck]"},
      {gen::kNurPruefen, 'J', false,
       "\n   \x18[zurueck]\nFehler 116: x[zurueck]\nRETURN = Aufruf Fullscreen-Editor. Sonstige Taste = "
       "weiter[zurueck]"},
      {gen::kNurPruefen, 'N', true,
       "\n   \x18\nFehler 116: x\n\nRETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter"},
      {gen::kGenerieren, 'J', true,
       "\n   \x18\nKUNDE:    Fehler 116: x\n\nRETURN = Aufruf Fullscreen-Editor. Sonstige Taste = weiter"},
  };
  for (const Fall& f : faelle) {
    fenster.clear();
    gen::gen_protokoll("", g);
    fenster.clear();
    g.modus = f.modus;
    g.optionen[14] = f.option15;
    /* as the run derives it from the mode and option 15 */
    g.macros_anzeigen = f.modus == gen::kNurPruefen && f.option15 == 'J';
    gen::gen_protokoll("   ^", g);
    gen::gen_protokoll("Fehler 116: x", g);
    if (f.block_beendet) gen::gen_protokoll("", g);
    gen::gen_protokoll(frage, g);
    EXPECT_EQ(fenster, f.fenster) << f.modus << f.option15 << f.block_beendet;
  }
  g.optionen[14] = 'N';
  g.macros_anzeigen = false;
  gen::gen_protokoll("", g);
}

}  // namespace
