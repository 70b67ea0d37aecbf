/*
** Acceptance of the mask run engine: the program maskprog (written the way
** generated programs look) runs headless under automation scripts and is
** checked on its log (what its macros saw), the text dumps of its window
** levels and its screenshots.
*/
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

using zolm_test::Png;
using zolm_test::read_png;

/* The smallest rectangle (inclusive) holding the pixels of one colour. */
struct Kasten {
  int links = 1 << 30, oben = 1 << 30, rechts = -1, unten = -1;
  bool leer() const { return rechts < 0; }
};
Kasten kasten(const Png& p, uint32_t farbe) {
  Kasten k;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if (p.px[static_cast<size_t>(y) * p.w + x] != farbe) continue;
      k.links = std::min(k.links, x);
      k.rechts = std::max(k.rechts, x);
      k.oben = std::min(k.oben, y);
      k.unten = std::max(k.unten, y);
    }
  }
  return k;
}

class MaskProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({MASKPROG}, script, {"ZOLMINI=" + dir_}); }
  std::vector<std::string> log() { return lines("maskprog.log"); }
  static std::string zeile(const std::string& dump, int level, int row) { return dump_row(dump, level, row); }
};

}  // namespace

TEST_F(MaskProgram, ShowsTextsFieldsOfEveryKindBoxesAndTheScrollRegion) {
  ASSERT_EQ(run("dump start\nsnap start\nkey Esc\n"), 0);
  const std::string d = file("start.txt");
  EXPECT_NE(zeile(d, 0, 2).find("Artikelstamm"), std::string::npos) << d;
  EXPECT_EQ(zeile(d, 0, 4).substr(3, 31), "Name:      Meier_______________");
  EXPECT_EQ(zeile(d, 0, 5).substr(3, 19), "Preis:     _1234,50");
  EXPECT_EQ(zeile(d, 0, 6).substr(3, 21), "Datum:     29.02.2024");
  EXPECT_EQ(zeile(d, 0, 7).substr(3, 19), "Kennwort:  ******__");
  EXPECT_EQ(zeile(d, 0, 8).substr(3, 21), "Status:    gesperrt  ");
  EXPECT_EQ(zeile(d, 0, 12).substr(3, 21), "Schraube__ Menge___10");
  EXPECT_EQ(zeile(d, 0, 20).substr(3, 29), "F1=Sprung F2=Maske F3=Fenster");
  EXPECT_EQ(file("start.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "DATEIEN ZU"}));
  /* The field that cannot be changed ("gesperrt", row 8) is the one field
  ** in the disabled colours: dark red text on a pale background. */
  const Png bild = read_png(dir_ + "/start.png");
  const Kasten grund = kasten(bild, 0xFFF0C8u);
  const Kasten schrift = kasten(bild, 0xA00000u);
  ASSERT_FALSE(grund.leer());
  ASSERT_FALSE(schrift.leer());
  EXPECT_LT(grund.unten - grund.oben, 40) << "one row";
  EXPECT_GT(grund.rechts - grund.links, 3 * (grund.unten - grund.oben)) << "ten characters wide";
  EXPECT_GE(schrift.oben, grund.oben);
  EXPECT_LE(schrift.unten, grund.unten);
  EXPECT_GE(schrift.links, grund.links);
  EXPECT_LE(schrift.rechts, grund.rechts);
}

TEST_F(MaskProgram, MacrosRunBeforeAndAfterFieldsAndJumpOrSwitchTheMask) {
  ASSERT_EQ(run("type Mueller\nkey Enter\nkey Enter\nkey F1\nkey F4\nkey F2\ndump zwei\n"
                "type kurz\nkey F2\ndump eins\nkey Esc\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Mueller             >",
                                             "NACH PREIS 1234.5", "SPRUNG", "WERTE 3<Schraube  > 10 12",
                                             "MASKE 1", "MASKE 2", "VOR NAME", "DATEIEN ZU"}));
  const std::string zwei = file("zwei.txt");
  EXPECT_NE(zeile(zwei, 0, 2).find("Zweite Maske"), std::string::npos) << zwei;
  EXPECT_EQ(zeile(zwei, 0, 5).substr(1, 20), "Kurzname: __________");
  const std::string eins = file("eins.txt");
  EXPECT_EQ(zeile(eins, 0, 4).substr(3, 31), "Name:      Mueller_____________") << eins;
}

TEST_F(MaskProgram, AMaskWithoutAFieldToTypeIntoWaitsForKeysAndForTheEndOfInput) {
  /* Shift+F2 switches to mask 5, whose one field cannot be changed and whose
  ** other position has no field. The input waits there: F2 (its macro) and
  ** Esc go back to mask 1, and with no script line left the program ends
  ** as closed. Input that went round the positions instead would never let
  ** the script go on, and its time limit would end the run (exit code 4). */
  const struct {
    const char* skript;
    bool zurueck;
    std::vector<std::string> log;
  } faelle[] = {
      {"key Shift+F2\ndump leer\nkey F2\ndump eins\nkey Esc\n", true,
       {"VOR NAME", "ANZEIGE", "MASKE 5", "VOR NAME", "DATEIEN ZU"}},
      {"key Shift+F2\ndump leer\nkey Esc\ndump eins\nkey Esc\n", true,
       {"VOR NAME", "ANZEIGE", "VOR NAME", "DATEIEN ZU"}},
      {"key Shift+F2\ndump leer\n", false, {"VOR NAME", "ANZEIGE", "DATEIEN ZU"}},
  };
  for (const auto& c : faelle) {
    ASSERT_EQ(run_scripted({MASKPROG}, c.skript, {"ZOLMINI=" + dir_}, zolm_test::deadline_s(20)), 0) << c.skript;
    EXPECT_EQ(log(), c.log) << c.skript;
    const std::string leer = file("leer.txt");
    EXPECT_NE(zeile(leer, 0, 2).find("Anzeige"), std::string::npos) << leer;
    EXPECT_EQ(zeile(leer, 0, 4).substr(3, 21), "Status:    gesperrt  ") << leer;
    if (c.zurueck) {
      const std::string eins = file("eins.txt");
      EXPECT_NE(zeile(eins, 0, 2).find("Artikelstamm"), std::string::npos) << c.skript << "\n" << eins;
    }
  }
}

TEST_F(MaskProgram, AFieldReachedByTheBackKeyIsLeftForwardByEnter) {
  /* Up goes back from the price to the name; Enter there goes on to the
  ** price again (its macro after runs), not back once more. */
  ASSERT_EQ(run("type Mueller\nkey Enter\nkey Up\ntype Schulze\nkey Enter\ntype 7\nkey Enter\ndump d\n"
                "key F4\nkey Esc\n"),
            0);
  const std::string d = file("d.txt");
  EXPECT_EQ(zeile(d, 0, 4).substr(3, 31), "Name:      Schulze_____________") << d;
  EXPECT_EQ(zeile(d, 0, 5).substr(3, 19), "Preis:     ____7,00");
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Mueller             >", "VOR NAME",
                                             "NACH NAME<Schulze             >", "NACH PREIS 7",
                                             "WERTE 3<Schraube  > 10 12", "DATEIEN ZU"}));
}

TEST_F(MaskProgram, AClickIntoAnotherFieldPutsTheCursorWhereItPoints) {
  /* The date field (row 6 at y 188, column 15; columns of 12 pixels from x 32)
  ** clicked from the name field: on the first point (column 17) the cursor
  ** stands on the month's first digit, on a digit (column 19) there. */
  const struct {
    int x;
    const char* datum;
  } faelle[] = {{230, "29.12.2024"}, {254, "29.01.2024"}};
  for (const auto& c : faelle) {
    ASSERT_EQ(run("click " + std::to_string(c.x) + " 188\ntype 1\ndump d\nkey Esc\n"), 0);
    EXPECT_EQ(zeile(file("d.txt"), 0, 6).substr(3, 21), std::string("Datum:     ") + c.datum) << c.x;
  }
}

TEST_F(MaskProgram, AJumpIntoAnotherMaskGoesToTheFieldItNames) {
  /* F6 jumps to field 1 of mask 2, which mask 2 takes second. */
  ASSERT_EQ(run("key F6\ntype ab\ndump ziel\nkey F2\nkey Esc\n"), 0);
  const std::string d = file("ziel.txt");
  EXPECT_EQ(zeile(d, 0, 5).substr(1, 20), "Kurzname: AB________") << d;
  EXPECT_EQ(zeile(d, 0, 6).substr(1, 20), "Ort:      __________");
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "ZIEL", "MASKE 2", "VOR NAME", "DATEIEN ZU"}));
}

TEST_F(MaskProgram, ANestedMaskRunsInAWindowAndTheCallerGoesOnWhereItWas) {
  ASSERT_EQ(run("key Enter\nkey F3\ndump fenster\nsnap fenster\ntype abc\nkey Enter\nkey Esc\n"
                "dump zurueck\nkey F4\nkey Esc\n"),
            0);
  const std::string f = file("fenster.txt");
  EXPECT_NE(f.find("level 1 current title \"Fenster\""), std::string::npos) << f;
  EXPECT_EQ(zeile(f, 1, 2).substr(1, 20), "Eingabe:  __________");
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Meier               >",
                                             "FENSTER AUF 2", "NACH FENSTER<abc       > 1",
                                             "FENSTER ZU 1 2 1", "WERTE 2<Schraube  > 10 12",
                                             "DATEIEN ZU"}));
  const std::string z = file("zurueck.txt");
  EXPECT_EQ(z.find("level 1 "), std::string::npos) << z;
  EXPECT_EQ(zeile(z, 0, 5).substr(3, 19), "Preis:     _1234,50");
}

TEST_F(MaskProgram, NestedMaskRunsStackTheirWindowsAndEachCallerGoesOn) {
  /* F3 in the window of mask 3 runs mask 3 again in a second window; each
  ** run ends with Esc and gives its caller back its own position. */
  ASSERT_EQ(run("key Enter\nkey F3\ntype abc\nkey F3\ndump zwei\ntype x\nkey Enter\nkey Esc\n"
                "dump eins\nkey Enter\nkey Esc\ndump null\nkey F4\nkey Esc\n"),
            0);
  const std::string zwei = file("zwei.txt");
  EXPECT_NE(zwei.find("level 1 title \"Fenster\""), std::string::npos) << zwei;
  EXPECT_NE(zwei.find("level 2 current title \"Fenster\""), std::string::npos);
  const std::string eins = file("eins.txt");
  EXPECT_NE(eins.find("level 1 current title \"Fenster\""), std::string::npos) << eins;
  EXPECT_EQ(eins.find("level 2 "), std::string::npos);
  const std::string null = file("null.txt");
  EXPECT_NE(null.find("level 0 current"), std::string::npos) << null;
  EXPECT_EQ(null.find("level 1 "), std::string::npos);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Meier               >", "FENSTER AUF 2",
                                             "FENSTER AUF 1", "NACH FENSTER<x         > 2", "FENSTER ZU 3 1 2",
                                             "NACH FENSTER<x         > 1", "FENSTER ZU 1 2 1",
                                             "WERTE 2<Schraube  > 10 12", "DATEIEN ZU"}));
}

TEST_F(MaskProgram, AWindowCallStaysOpenBesideTheMaskAndItsExitMacroRunsOnce) {
  /* The macros of the window call see its level marked in win_windowcall
  ** (so a program end there only leaves the mask); its exit macro sees the
  ** call's mask variables as its end left them (mask number 0), not the
  ** caller's (1); closing the level clears the mark. */
  ASSERT_EQ(run("key F5\ntype xy\nkey Enter\ndump offen\nkey Esc\ndump zu\nkey F4\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "AUFRUF 1 1 1", "NACH AUFRUF<xy      > 4 1 1",
                                             "AUFRUF ENDE<xy      > 0 1", "MARKE 0", "WERTE 1<Schraube  > 10 12",
                                             "DATEIEN ZU"}));
  const std::string offen = file("offen.txt");
  EXPECT_NE(offen.find("level 1 current title \"Aufruf\" row 15 column 50 rows 5 columns 24"),
            std::string::npos)
      << offen;
  EXPECT_EQ(zeile(offen, 1, 2).substr(1, 14), "Wert: xy______");
  EXPECT_EQ(zeile(offen, 0, 4).substr(3, 31), "Name:      Meier_______________");
  EXPECT_EQ(file("zu.txt").find("level 1 "), std::string::npos);
}

TEST_F(MaskProgram, TheCallerTakesItsVariablesBackWhenItsWindowIsActivated) {
  ASSERT_EQ(run("key Enter\nkey F5\ntype q\nclick 100 650\nkey F4\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Meier               >", "AUFRUF 1 2 1",
                                             "WERTE 2<Schraube  > 10 12", "DATEIEN ZU"}));
}

TEST_F(MaskProgram, AClickOnAWindowCallMakesItCurrentAgain) {
  /* The window call "Aufruf" (row 15, column 50, 5 x 24 cells) takes "q";
  ** a click on the main mask goes back there, a click on the window call
  ** comes back to it, where the typing goes on. */
  ASSERT_EQ(run("key Enter\nkey F5\ntype q\nclick 100 650\ndump haupt\nclick 765 520\ndump aufruf\n"
                "type r\nkey Enter\nclick 100 650\nkey F4\nkey Esc\n"),
            0);
  EXPECT_NE(file("haupt.txt").find("level 0 current"), std::string::npos) << file("haupt.txt");
  EXPECT_NE(file("aufruf.txt").find("level 1 current title \"Aufruf\""), std::string::npos) << file("aufruf.txt");
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Meier               >", "AUFRUF 1 2 1",
                                             "NACH AUFRUF<qr      > 4 1 1", "WERTE 2<Schraube  > 10 12",
                                             "DATEIEN ZU"}));
}

/* The field macro of the window call switches SELECT_VERTLINES off
** (Shift+F4 logs the switch): the switch is the window call's own. A click
** on the main mask gives the main mask its setting back, a click on the
** window call brings the call's setting again. */
TEST_F(MaskProgram, AWindowCallKeepsItsOwnSwitchesApartFromTheCallers) {
  ASSERT_EQ(run("key Enter\nkey F5\ntype q\nkey Enter\nkey Shift+F4\nclick 100 650\nkey Shift+F4\n"
                "click 765 520\nkey Shift+F4\nclick 100 650\nkey Shift+F4\nkey Esc\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Meier               >", "AUFRUF 1 2 1",
                                             "NACH AUFRUF<q       > 4 1 1", "SCHALTER 0", "SCHALTER 1",
                                             "SCHALTER 0", "SCHALTER 1", "DATEIEN ZU"}));
}

/* Shift+F3 opens windows up to the program's limit (50; the refused one
** says so on the message line and waits for a key) and then shows an
** error: its box would need one more window, which is refused too, so the
** error stands in the platform's message box, titled as the error box
** ("Fehler"), with the stop icon and the text, umlauts and all. Enter
** closes it and the macro goes on. */
TEST_F(MaskProgram, AnErrorWithoutRoomForItsBoxStandsInThePlatformsMessageBox) {
  ASSERT_EQ(run("key Shift+F3\nkey x\nkey x\ndump box\nsnap box\nkey Enter\ndump danach\nkey F4\nkey Esc\n"), 0);
  const std::string box = file("box.txt");
  const size_t p = box.find("\"Fehler\" class");
  ASSERT_NE(p, std::string::npos) << box;
  const std::string rest = box.substr(p, box.find("\nwindow ", p) - p);
  EXPECT_NE(rest.find("Kein Fenster mehr frei: \u00e4\u00f6\u00fc"), std::string::npos) << rest;
  EXPECT_NE(rest.find("\"OK\""), std::string::npos) << rest;
  EXPECT_EQ(file("danach.txt").find("\"Fehler\" class"), std::string::npos) << "Enter closed the box";
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "TIEF 50", "WERTE 1<Schraube  > 10 12", "DATEIEN ZU"}));
}

TEST_F(MaskProgram, TheScrollRegionKeepsItsLinesWhileTheInputMovesDown) {
  ASSERT_EQ(run("key Enter\nkey Enter\nkey Enter\nkey Enter\ntype Mutter\nkey Enter\nkey Enter\n"
                "type Nagelx\nkey Enter\nkey Enter\ndump roll\nkey F4\nkey Esc\n"),
            0);
  const std::string d = file("roll.txt");
  /* Typing replaces the content that is selected when a field is entered. */
  EXPECT_EQ(zeile(d, 0, 12).substr(3, 21), "Mutter____ Menge___10") << d;
  EXPECT_EQ(zeile(d, 0, 13).substr(3, 21), "Nagelx____      ___10");
  EXPECT_EQ(zeile(d, 0, 14).substr(3, 21), "Nagelx____      ___10");
  EXPECT_EQ(log().at(3), "WERTE 6<Nagelx    > 10 14") << "the input stands on the third line";
}

/* The text of a dump row from column col on begins with the text. */
::testing::AssertionResult beginnt(const std::string& zeile, int spalte, const std::string& text) {
  size_t p = 0;
  for (int c = 1; c < spalte && p < zeile.size(); ++c) {
    ++p;
    while (p < zeile.size() && (static_cast<unsigned char>(zeile[p]) & 0xC0) == 0x80) ++p;
  }
  if (zeile.compare(p, text.size(), text) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "column " << spalte << " of \"" << zeile << "\" is not \"" << text << "\"";
}

TEST_F(MaskProgram, TheHelpScreenListsTheKeysAndThenTheProgramsFunctionKeys) {
  /* maskprog binds F1 to F6 to its macros, among them F3 and F4 (browse)
  ** and F5 and F6 (delete field content and rest); its escape key is Esc. */
  ASSERT_EQ(run("key Shift+F10\ndump hilfe\nsnap hilfe\nkey Enter\ndump belegung\nkey Enter\ndump danach\n"
                "key Esc\n"),
            0);
  const std::string d = file("hilfe.txt");
  EXPECT_NE(d.find("title \"Auskunft\""), std::string::npos) << d;
  const struct {
    int zeile, spalte;
    const char* text;
  } erwartet[] = {
      {2, 11, " Löschen/Einfügen "},
      {3, 2, "  DEL  od. ^K  Löschen Zeichen"},
      {6, 2, "           ^D  Löschen Feldinhalt"},   /* F5 is the program's */
      {10, 2, "   F10 od. ^A  Auskunft"},            /* the arrow of Shift+F10 is no text */
      {15, 2, "           ^+  Blättern in Datei vorwärts"},
      {17, 2, "  F7   od. ^P  Ändern Stammdaten-Modus"},
      {3, 40, "│ESC            Rücksprung/Progr.Ende"},
      {4, 40, "│F12  od. ^E    Eingabe-Ende"},
      {5, 41, "END  od. ^Q    Sprung zum Feldende"},
      {12, 41, " |    vorheriges Eingabefeld"},
      {22, 1, "Gesperrte Funktionen sind invers dargestellt. Bitte beliebige Taste drücken."},
  };
  for (const auto& e : erwartet) EXPECT_TRUE(beginnt(zeile(d, 1, e.zeile), e.spalte, e.text)) << d;
  const std::string b = file("belegung.txt");
  EXPECT_NE(b.find("title \"Funktionstasten-Belegung\""), std::string::npos) << b;
  EXPECT_TRUE(beginnt(zeile(b, 1, 1), 2, "F1   -----"));
  EXPECT_TRUE(beginnt(zeile(b, 1, 13), 1, " Bitte beliebige Taste drücken "));
  EXPECT_EQ(file("danach.txt").find("level 1 "), std::string::npos) << "the help windows are closed";
}

/* F12 in the name field ends it and runs through the fields after it: they
** take their values without keys, their macros after run (the price's
** too), and the run ends where the input comes round again. */
TEST_F(MaskProgram, F12RunsThroughTheFollowingFieldsWithoutKeys) {
  ASSERT_EQ(run("type Mueller\nkey F12\ndump d\nkey Esc\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"VOR NAME", "NACH NAME<Mueller             >", "NACH PREIS 1234.5",
                                             "DATEIEN ZU"}));
  EXPECT_EQ(zeile(file("d.txt"), 0, 4).substr(3, 31), "Name:      Mueller_____________");
}
