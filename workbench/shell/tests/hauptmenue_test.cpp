/*
** The main menu's parts in this process on the headless display: the help
** pages' name rule and opener, the start screen's title, logo and redraw,
** and the menu module run under a script with a called module that asks
** for the end.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "workbench/shell/befehle.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/hilfe.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/startbild.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* The file descriptions' module of this test: it asks for the end. */
std::vector<int> g_wahlen;
int progdatv_beendet() {
  g_wahlen.push_back(zshell::werkbank().menuewahl);
  endmenue = 1;
  return 1;
}

std::vector<std::string> g_meldungen;
int meldung_fangen(int) {
  g_meldungen.push_back(zolm::text_of(e_meld));
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progdatv", progdatv_beendet);
}
}  // namespace zshell

namespace {

using namespace zshell;

std::string ordner() { return werkbank_test::ordner(); }

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Hauptmenue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_hauptmenue_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    hilf_frei = 0;
    g_meldungen.clear();
    g_wahlen.clear();
    werkbank().hilfe_aufrufe.clear();
  }
  void TearDown() override {
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    while (wtiefe > 0) __wclose(1);
    __gr_mainsize(22, 80, 0, 0, -9999, -9999);
    zolm::clear_queues();
  }
};

/* ================================================================ help pages */

TEST_F(Hauptmenue, HelpPageNamesFollowTheRule) {
  struct Fall {
    const char* seite;
    const char* datei;
  };
  const Fall faelle[] = {
      {"BEFEHLE\\MID$X", "BEFEHLE/MID_.html"},
      {"BEFEHLE\\MID$.html", "BEFEHLE/MID_.html"},
      {"BEFEHLE\\PRTAB$", "BEFEHLE/PRTAB.html"},
      {"BEFEHLE\\F1$", "BEFEHLE/F1_.html"},
      {"BEFEHLE\\F10$.html", "BEFEHLE/F10_.html"},
      {"BEFEHLE\\LEFT$.html", "BEFEHLE/LEFT_.html"},
      {"A (B).html", "A__B_.html"},
      {"x<y>#z.html", "x_y__z.html"},
      {"KAP_2A\\004_Verwalten_Datei_Beschreibungen.html", "KAP_2A/004_Verwalten_Datei_Beschreibungen.html"},
      {"..\\x", "x"},
      {"../../etc/passwd", "etc/passwd"},
      {"BEFEHLE\\..\\..\\..\\geheim.html", "BEFEHLE/geheim.html"},
      {"/abs/seite.html", "abs/seite.html"},
      {"a\\b;rm -rf.html", "a/brm_rf.html"},
      {"..", ""},
  };
  for (const Fall& f : faelle) {
    std::string s = f.seite;
    hilfe_gemeinsam(s);
    EXPECT_EQ(hilfe_datei(s), f.datei) << f.seite;
  }
  std::string s = "BEFEHLE\\MID$TEIL";
  hilfe_gemeinsam(s);
  EXPECT_EQ(s, "BEFEHLE\\MID$.html") << "the variable itself keeps the shared page";
}

/* The opener: the page of the help folder beside the program, recorded
** without a display; a page that is not there gives the error line. */
TEST_F(Hauptmenue, TheHelpOpenerConfinesAndRecords) {
  const std::string ordner_hilfe = hilfe_ordner();
  ASSERT_FALSE(ordner_hilfe.empty());
  ASSERT_TRUE(win::file_exists(ordner_hilfe + "/index.html"));
  std::string seite = "BEFEHLE\\MID$X";
  EXPECT_EQ(hilfeseite_oeffnen(seite), 1);
  ASSERT_EQ(werkbank().hilfe_aufrufe.size(), 1u);
  EXPECT_EQ(werkbank().hilfe_aufrufe[0], ordner_hilfe + "/BEFEHLE/MID_.html");
  EXPECT_EQ(seite, "BEFEHLE\\MID$.html");
  seite = "..\\..\\index.html";
  hilfeseite_oeffnen(seite);
  ASSERT_EQ(werkbank().hilfe_aufrufe.size(), 2u);
  EXPECT_EQ(werkbank().hilfe_aufrufe[1], ordner_hilfe + "/index.html") << "inside the help folder";
  gfunkma[92] = meldung_fangen;
  gfunknr[92] = 1;
  seite = "BEFEHLE\\GIBTSNICHT.html";
  hilfeseite_oeffnen(seite);
  EXPECT_EQ(werkbank().hilfe_aufrufe.size(), 2u);
  ASSERT_EQ(g_meldungen.size(), 1u);
  EXPECT_EQ(g_meldungen[0], "Fehler 2. Seite nicht gefunden: " + ordner_hilfe + "/BEFEHLE/GIBTSNICHT.html");
}

/* ================================================================ start screen */

/* A module with the start screen's macros under their numbers, so the
** bindings they make run them. */
const MacroEintrag kStartbildMacros[] = {
    {4, startbild_macro4},   {29, startbild_macro29}, {30, startbild_macro30}, {31, startbild_macro31},
    {32, startbild_macro32}, {33, startbild_macro33}, {40, startbild_macro40}, {45, startbild_macro45},
};
const ModulDef kStartbild = {"startbild", false, nullptr, 0, kStartbildMacros, 8, nullptr, 0};

Modul& startbild_modul() {
  static Modul& m = *new Modul{kStartbild};
  return m;
}

/* The title starts at size 8.0 and steps down by 0.5 until it fits the
** window; on a grid of more columns (narrower cells) it gets smaller. */
TEST_F(Hauptmenue, TheTitleStepsDownUntilItFits) {
  double vorher = 99;
  for (int spalten : {80, 160}) {
    __gr_mainsize(22, spalten, 0, 0, -9999, -9999);
    startbild_macro31(haupt());
    const double g = startbild_stand().titel_groesse;
    EXPECT_LE(g, 8.0) << spalten;
    EXPECT_GE(g, 0.5) << spalten;
    EXPECT_DOUBLE_EQ(std::fmod(8.0 - g, 0.5), 0.0) << spalten << ": steps of 0.5";
    const double W = __get_mainsize(2), cw = font_brei, C = W / cw + 1;
    auto passt = [&](double groesse) {
      const double L = __gr_len(const_cast<char*>("Zolm-Generator-C"), 2, groesse);
      double P = (C - L) / 2;
      if (P < 1) P = 1;
      return P + L < (W - 1) / cw;
    };
    EXPECT_TRUE(passt(g) || g == 0.5) << spalten;
    if (g < 8.0) {
      EXPECT_FALSE(passt(g + 0.5)) << spalten << ": the step before did not fit";
    }
    EXPECT_LT(g, vorher) << spalten;
    vorher = g;
  }
}

/* The logo: "logo1024.bmp" where it fits above the title within 50
** columns, "logo640.bmp" on a grid of narrow cells, none on a grid so
** low that no row is left above the title. */
TEST_F(Hauptmenue, TheLogoFitsTheSpaceAboveTheTitle) {
  struct Fall {
    int zeilen, spalten;
    const char* logo;
  };
  const Fall faelle[] = {{22, 80, "logo1024.bmp"}, {22, 140, "logo640.bmp"}, {6, 80, ""}};
  for (const Fall& f : faelle) {
    __gr_mainsize(f.zeilen, f.spalten, 0, 0, -9999, -9999);
    startbild_macro40(haupt());
    startbild_macro31(haupt());
    startbild_macro32(haupt());
    const StartbildStand& s = startbild_stand();
    EXPECT_STREQ(s.logo, f.logo) << f.zeilen << " x " << f.spalten;
    if (*f.logo) {
      EXPECT_LE(s.logo_breite, 50) << f.spalten;
      EXPECT_LE(s.logo_hoehe, s.titel_zeile - 2) << f.spalten;
      EXPECT_GT(s.logo_breite, 10) << f.spalten;
    }
  }
}

/* A resize from or to the normal state draws the screen again 500 ms
** later through the user timer; one between minimised and maximised does
** not. Snapshots before and after. */
TEST_F(Hauptmenue, AResizeDrawsTheStartScreenAgain) {
  Modul& m = startbild_modul();
  variablen_anlegen(m);
  werkbank().startbild_erstmals = 0;
  zolm::haupt_zustand = 0;
  startbild_macro4(m); /* remembers "minimised" */
  EXPECT_EQ(gfunknr[220], 29);
  zolm::haupt_zustand = 2;
  startbild_macro29(m);
  EXPECT_EQ(gfunknr[198], 0) << "minimised to maximised: nothing is drawn";
  zolm::haupt_zustand = 1;
  const int gezeichnet = startbild_stand().zeichnungen;
  startbild_macro29(m);
  EXPECT_EQ(gfunknr[198], 45);
  EXPECT_EQ(zo_timer_timeout, 500);
  /* the program waits for a key while the timer runs out */
  win::automation::script_start_text("snap startbild_vorher\nwait 700\nsnap startbild_nachher\nkey Esc\n");
  while (__wait_key() != 27) {
  }
  EXPECT_EQ(startbild_stand().zeichnungen, gezeichnet + 1) << "drawn again";
  EXPECT_EQ(gfunknr[198], 0) << "once per arming";
  EXPECT_FALSE(werkbank_test::datei("startbild_nachher.png").empty());
  /* Maximised by the workbench, then given the window manager's place (a
  ** change from maximised to maximised): the drawing the first change
  ** armed is put off, not called off. Without one pending, such a change
  ** draws nothing. */
  zolm::haupt_zustand = 2;
  startbild_macro29(m);
  EXPECT_EQ(gfunknr[198], 45) << "normal to maximised: drawn again";
  startbild_macro29(m);
  EXPECT_EQ(gfunknr[198], 45) << "the window manager's place: still drawn again";
  startbild_anhalten(m);
  startbild_macro29(m);
  EXPECT_EQ(gfunknr[198], 0) << "maximised to maximised, nothing pending";
  zolm::haupt_zustand = 1;
  p_dform = haupt().r.dform;
  gfunkma[220] = nullptr;
  gfunknr[220] = 0;
}

/* ================================================================ the menu module */

/* The menu module under a script: its start empties the compile batch
** files of the working directory (not those of the current folder) and
** gives the macro text file its header; "Verwalten Datei-Beschreibungen"
** calls progdatv with 11, which asks for the end, and the menu ends. */
TEST_F(Hauptmenue, AModuleThatAsksForTheEndEndsTheMenu) {
  const std::string arbeit = ordner() + "/arbeit/";
  fs::create_directories(arbeit);
  std::ofstream(ordner() + "/zolmcc") << "fremd";
  std::ofstream(arbeit + "zolmcc.bat") << "alt";
  parameter(par::arbeitsverzeichnis) = arbeit;
  werkbank().autorun.clear();
  win::automation::script_start_text("wait 300\nsnap hauptmenue\nkey Alt+d\nkey Enter\n");
  EXPECT_EQ(progzol2(), 1);
  EXPECT_EQ(g_wahlen, std::vector<int>{11});
  EXPECT_EQ(lesen(ordner() + "/zolmcc"), "fremd");
  for (const char* n : {"zolmcc.bat", "zolmcc", "zolmcc.cmd"}) {
    EXPECT_TRUE(fs::exists(arbeit + n)) << n;
    EXPECT_EQ(fs::file_size(arbeit + n), 0u) << n;
  }
  EXPECT_EQ(lesen(arbeit + "zolmmlib.mcr"), "ZOLM100000002" + std::string(75, ' '));
  EXPECT_EQ(werkbank().ziele.size(), 7u);
  EXPECT_EQ(werkbank().ziele[2].name, " WIN32: Win95/NT MS-VC++ 6.0" + std::string(13, ' '));
  EXPECT_EQ(werkbank().ziele[2].nummer, 22);
}

}  // namespace

/* Every entry of the main menu is a row of the command table, and every
** row's entry is one of the menu's: a command added to the menu is given
** its unit and its lock on purpose; one that writes names what it writes. */
TEST(Befehlstabelle, EveryMenuEntryHasItsRowAndEveryRowItsEntry) {
  const std::vector<std::string> menue = zshell::menue_eintraege();
  ASSERT_GT(menue.size(), 40u);
  for (const std::string& e : menue) {
    bool da = false;
    for (const zshell::Befehl& b : zshell::befehle()) da = da || e == b.menue;
    EXPECT_TRUE(da) << "the menu entry \"" << win::oem_to_utf8(e) << "\" has no row in the command table";
  }
  for (const zshell::Befehl& b : zshell::befehle()) {
    EXPECT_NE(std::find(menue.begin(), menue.end(), b.menue), menue.end())
        << b.name << ": its entry is not in the menu";
    EXPECT_EQ(zshell::befehl_namens(b.name), &b) << b.name << " twice";
    const bool schreibt = b.einheit != zshell::Einheit::kKeine;
    EXPECT_EQ(schreibt, *b.schreibt != 0) << b.name;
    if (b.sperre != zshell::Sperre::kKeine) EXPECT_NE(*zshell::gesperrt_text(b.sperre), 0) << b.name;
  }
}
