/*
** The designer run: the grid sized to the mask, the mask drawn in its
** window, the status line and the key bar, the title preview, the leave
** questions and the save, in this process on the headless display, driven
** by automation scripts and checked on dumps and on the library's records.
*/
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/services.h"
#include "workbench/appgen/progmsk3.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/tests/designerstart.h"

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", [] {
    endmenue = 1;
    return 1;
  });
  zmask::designer_anmelden();
  zedit::macroedit_anmelden();
  /* the generators and the dialogs of the order and the processing macro,
  ** as zolmgen enters them: after the designer's modules */
  zappgen::generatoren_anmelden();
}
}  // namespace zshell

namespace {

using dstest::DesignerTest;
using werkbank_test::datei;

/* The grid follows the mask: at least 24 x 80; a full-screen mask of 30
** rows fills 30 grid rows; a window mask 100 columns wide gets one column
** more for its frame. A mask lower than the grid, or a window mask, is
** drawn in a window of its own, titled with the mask's title. */
TEST_F(DesignerTest, GridFollowsTheMask) {
  struct Fall {
    int maske;
    int zeilen, spalten;       /* the grid */
    int fenster_zeilen, fenster_spalten;
    const char* titel;
    int zeile;                 /* a row of the mask and its text */
    const char* text;
  } faelle[] = {
      {2, 24, 80, 10, 40, "", 1, "Kleine Maske"},
      {3, 30, 80, 0, 0, "", 5, "Dreissig Zeilen"},
      {4, 24, 101, 12, 100, "Breit", 2, "Fenstermaske"},
      {1, 24, 80, 0, 0, "", 3, "Kunde:    &&&&&&&&&&"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.maske);
    designer(f.maske, "dump raster\nkey Esc\n");
    const std::string d = datei("raster.txt");
    const dstest::Ebene haupt = dstest::ebene(d, 0);
    EXPECT_EQ(haupt.zeilen, f.zeilen);
    EXPECT_EQ(haupt.spalten, f.spalten);
    const dstest::Ebene fenster = dstest::ebene(d, 1);
    EXPECT_EQ(fenster.da, f.fenster_zeilen != 0);
    const dstest::Ebene& maske = f.fenster_zeilen ? fenster : haupt;
    if (f.fenster_zeilen) {
      EXPECT_EQ(fenster.zeilen, f.fenster_zeilen);
      EXPECT_EQ(fenster.spalten, f.fenster_spalten);
      EXPECT_EQ(fenster.titel, f.titel);
    }
    EXPECT_EQ(maske.bei(f.zeile, 1, static_cast<int>(std::strlen(f.text))), f.text);
  }
}

/* The status line: the mode word in front ("Einfügen" after the insert key,
** the master-data or report mode of the mask), then the mask and the
** cursor, each number after a blank. */
TEST_F(DesignerTest, StatusLineShowsModeMaskAndCursor) {
  struct Fall {
    int maske;
    const char* skript;
    std::vector<std::string> panes;
  } faelle[] = {
      {1, "", {"Maske: 1", "Zeile: 1", "Spalte: 1"}},
      {1, "key Down\nkey Right\nkey Right\n", {"Maske: 1", "Zeile: 2", "Spalte: 3"}},
      {1, "key Ctrl+B\n", {OEM("Einfügen"), "Maske: 1", "Zeile: 1", "Spalte: 1"}},
      {4, "", {"Stammdaten-Maske", "Maske: 4", "Zeile: 1", "Spalte: 1"}},
      {5, "key Ins\n", {"Standard-Report", OEM("Einfügen"), "Maske: 5", "Zeile: 1", "Spalte: 1"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.skript);
    designer(f.maske, std::string(f.skript) + "dump status\nkey Esc\n");
    std::vector<std::string> erwartet;
    for (const std::string& p : f.panes) erwartet.push_back(win::oem_to_utf8(p));
    EXPECT_EQ(dstest::panes(datei("status.txt")), erwartet);
  }
}

/* The status text of the other modes, as the box and block editors and
** line mode set them: line mode wins over box mode. */
TEST(Statustext, ModesInTheirOrder) {
  zmask::Maskenzustand z;
  z.maskennr = 3;
  z.cursor_zeile = 5;
  z.cursor_spalte = 12;
  z.boxmodus = 1;
  EXPECT_EQ(zmask::statustext(z), "Boxen zeichnen;Maske: 3;Zeile: 5;Spalte: 12");
  z.linienmodus = 2;
  EXPECT_EQ(zmask::statustext(z), "Linienmodus 2;Maske: 3;Zeile: 5;Spalte: 12");
  z.linienmodus = 0;
  z.boxmodus = 2;
  EXPECT_EQ(zmask::statustext(z), "Boxen verschieben;Maske: 3;Zeile: 5;Spalte: 12");
  z.boxmodus = 0;
  z.blockmodus = 1;
  EXPECT_EQ(zmask::statustext(z), "Block markieren;Maske: 3;Zeile: 5;Spalte: 12");
  z.blockmodus = 0;
  z.stammdaten_datei = "KUNDEN";
  z.report_datei = "ARTIKEL";
  z.einfuegemodus = 1;
  EXPECT_EQ(zmask::statustext(z, "2,10;"),
            std::string("2,10;Standard-Report;") + OEM("Einfügen") + ";Maske: 3;Zeile: 5;Spalte: 12");
}

/* The key bar: every function key that is a key of an action shows that
** action's icon, the others the empty icon ("@leer.ico", which the dump
** calls empty); Shift+F10 and Shift+F11 carry
** the reference manual and the mode button. A changed key table changes
** the bar. */
TEST_F(DesignerTest, KeyBarFollowsTheKeyTable) {
  designer(1, "dump leiste\nkey Esc\n");
  std::string d = datei("leiste.txt");
  const std::pair<int, const char*> standard[] = {
      {1, "@F1.ICO"},       {2, "@G_ERZEUG.ICO"},  {4, "@G_LEFT.ICO"},  {5, "@F5.ICO"},
      {6, "@F6.ICO"},       {8, "@G_F8.ICO"},      {12, "@G_SAVE.ICO"}, {13, "@G_LINIEN.ICO"},
      {15, "@G_BOXEN.ICO"}, {20, "@G_SCHIEB.ICO"}, {21, "@G_PREV.ICO"}, {22, "@G_REFHLP.ICO"},
      {23, "@G_GRAPH.ICO"},
  };
  for (const auto& [slot, icon] : standard) EXPECT_EQ(dstest::knopf(d, slot), icon) << slot;
  /* Information on Shift+F10, field attributes on F2: F1 and Shift+F4 are
  ** free, F2 keeps the later action (12). */
  zshell::werkbank().parameter[73] = "^A SF10";
  zshell::werkbank().parameter[83] = "^N F2";
  designer(1, "dump leiste2\nkey Esc\n");
  d = datei("leiste2.txt");
  EXPECT_EQ(dstest::knopf(d, 1), "empty");
  EXPECT_EQ(dstest::knopf(d, 2), "@G_ERZEUG.ICO");
  EXPECT_EQ(dstest::knopf(d, 16), "empty");
  EXPECT_EQ(dstest::knopf(d, 22), "@G_REFHLP.ICO") << "Shift+F10 keeps the reference manual";
}

/* The slot texts of the key bar for the key texts of the edge cases. */
TEST_F(DesignerTest, KeyBarSlotTexts) {
  auto& p = zshell::werkbank().parameter;
  EXPECT_EQ(zmask::tastenknopf_text(1, false), "@f1.ico,Auskunft");
  EXPECT_EQ(zmask::tastenknopf_text(13, false), "@g_linien.ico,Linien-Modus");
  EXPECT_EQ(zmask::tastenknopf_text(8, false), OEM("@g_f8.ico,Funktion rückgängig machen"));
  EXPECT_EQ(zmask::tastenknopf_text(8, true), "@leer.ico") << "no undo icon in graphics mode";
  EXPECT_EQ(zmask::tastenknopf_text(15, true), "@g_raster.ico,Raster");
  p[73] = "^A";
  EXPECT_EQ(zmask::tastenknopf_text(1, false), "@leer.ico") << "\"^J SF1\" is not F1";
  p[73] = "^A F9"; /* information and scrolling forward on F9: the later action wins */
  EXPECT_EQ(zmask::tastenknopf_text(9, false), OEM("@g_rollv.ico,Rollen vorwärts"));
  p[124] = "^R^D F7F5"; /* the undo sequences start with F7 */
  p[125] = "^R^L F7F6";
  EXPECT_EQ(zmask::tastenknopf_text(7, false), OEM("@g_f8.ico,Funktion rückgängig machen"));
  EXPECT_EQ(zmask::tastenknopf_text(8, false), "@leer.ico");
}

/* The key table of a dialog module: standard form (F11 kept, Shift+F10
** help on the reference-manual button and event 188, Shift+F12 refresh
** "-----", the rest off) and reduced form (F11 off too, no refresh). */
TEST_F(DesignerTest, DialogKeySlots) {
  static const zshell::ModulDef def{"dialogtest", false, nullptr, 0, nullptr, 0, nullptr, 0};
  static zshell::Modul& m = *new zshell::Modul{def};
  for (int k = 1; k <= 43; ++k) __onfu(k, m.funkma, m.funkte, 5, const_cast<char*>("vorher"));
  zmask::dialogtasten_setzen(m, 7, 8);
  for (int k : {1, 10, 12, 20, 36, 38, 24, 27, 28, 30, 31, 34, 35}) EXPECT_EQ(m.funkma[k], 0) << "slot " << k;
  EXPECT_EQ(m.funkma[11], 5) << "F11 keeps its binding";
  EXPECT_EQ(m.funkma[37], 7);
  EXPECT_STREQ(m.funkte[37], "@g_refhlp.ico,Referenz-Handbuch");
  EXPECT_EQ(gfunknr[188], 7);
  EXPECT_EQ(m.funkma[39], 8);
  EXPECT_STREQ(m.funkte[39], "-----");
  EXPECT_EQ(m.funkma[25], 5) << "slots not named stay";
  gfunkma[188] = nullptr;
  gfunknr[188] = 0;

  for (int k = 1; k <= 43; ++k) __onfu(k, m.funkma, m.funkte, 5, const_cast<char*>("vorher"));
  zmask::dialogtasten_reduziert(m, 9);
  for (int k : {1, 11, 20, 36, 38, 39}) EXPECT_EQ(m.funkma[k], 0) << "slot " << k;
  EXPECT_EQ(m.funkma[37], 9);
  EXPECT_EQ(m.funkma[27], 5) << "the further keys stay";
  for (int k = 1; k <= 43; ++k) __onfu(k, m.funkma, m.funkte, -1, nullptr);
}

/* A 30 x 80 full-screen mask with a six-letter title and both head flags
** "J" previews the title with a blank on each side from column 37 and the
** date picture from column 69 in row 2; with parameter line 206 "N" (date
** and title not shown in the editor) nothing is previewed. */
TEST_F(DesignerTest, TitlePreviewInRowTwo) {
  designer(3, "dump titel\nkey Esc\n");
  dstest::Ebene e = dstest::ebene(datei("titel.txt"), 0);
  EXPECT_EQ(e.bei(2, 37, 8), " Kunden ");
  EXPECT_EQ(e.bei(2, 69, 10), "^^.^^.^^^^");
  EXPECT_EQ(e.bei(2, 1, 36), std::string(36, ' '));
  zshell::werkbank().parameter[206] = "N";
  designer(3, "dump ohne\nkey Esc\n");
  e = dstest::ebene(datei("ohne.txt"), 0);
  EXPECT_EQ(e.bei(2, 1, 80), std::string(80, ' '));
}

/* The label of the master-data or report file: in row 1 of a window mask,
** in row 2 from column 2 of a full-screen mask with a title; none on a
** full-screen mask without a title. The mode button offers graphics mode. */
TEST_F(DesignerTest, FileLabelAndModeButton) {
  designer(4, "dump fenster\nkey Esc\n");
  std::string d = datei("fenster.txt");
  EXPECT_EQ(dstest::ebene(d, 1).bei(1, 1, 8), "S:KUNDEN");
  EXPECT_EQ(dstest::knopf(d, 23), "@G_GRAPH.ICO");
  maske_oeffnen(5);
  zmask::masken_zustand().masken_titel = "Artikel";
  ASSERT_TRUE(win::automation::script_start_text("dump voll\nkey Esc\n"));
  zshell::programm_starten("progmask");
  EXPECT_EQ(dstest::ebene(datei("voll.txt"), 0).bei(2, 2, 9), "R:ARTIKEL");
  designer(5, "dump ohne\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("ohne.txt"), 0).bei(1, 1, 20), std::string(20, ' '));
  EXPECT_EQ(dstest::ebene(datei("ohne.txt"), 0).bei(2, 1, 20), std::string(20, ' '));
}

/* Leaving with a changed row asks "Die Maske wurde verändert. Änderungen
** speichern ? ": Abbrechen stays, Nein leaves without saving (the old row
** is back when the mask is opened again). */
TEST_F(DesignerTest, ChangedRowAsksOnLeaving) {
  designer(1,
           "key Down\nkey Down\nkey Down\ntype Neu\nkey Esc\ndump frage\nkey Esc\ndump geblieben\n"
           "key Esc\nkey N\n");
  const std::string frage = datei("frage.txt");
  EXPECT_NE(frage.find(win::oem_to_utf8(OEM("Die Maske wurde verändert. Änderungen speichern ?"))), std::string::npos)
      << frage;
  const dstest::Ebene geblieben = dstest::ebene(datei("geblieben.txt"), 0);
  EXPECT_EQ(geblieben.bei(4, 1, 3), "Neu");
  EXPECT_FALSE(dstest::ebene(datei("geblieben.txt"), 1).da) << "the question is closed";
  designer(1, "dump wieder\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("wieder.txt"), 0).bei(4, 1, 3), "   ");
  EXPECT_EQ(zmask::masken_zustand().maskenzeile[4], std::string(80, ' '));
}

/* With unchanged rows and attributes only changed boxes ask, with their own
** question. */
TEST_F(DesignerTest, OnlyChangedBoxesAskTheBoxQuestion) {
  maske_oeffnen(1);
  zmask::masken_zustand().boxen_geaendert = 1;
  ASSERT_TRUE(win::automation::script_start_text("key Esc\ndump boxfrage\nkey N\n"));
  zshell::programm_starten("progmask");
  const std::string d = datei("boxfrage.txt");
  EXPECT_NE(d.find(win::oem_to_utf8(OEM("Boxen wurden geändert. Speichern ?"))), std::string::npos) << d;
  EXPECT_EQ(d.find("Die Maske wurde"), std::string::npos);
  EXPECT_EQ(zmask::masken_zustand().boxen_geaendert, 0);
}


/* "J" on the question saves: the check, the order dialog and the field walk
** run from the queued keys, the rows and the fields are written (the field's
** AT record in the designer's form: a sign only for numbers), and the
** designer leaves. The library then holds what the fixture says. */
TEST_F(DesignerTest, YesSavesTheMask) {
  designer(1, "key Down\nkey Down\nkey Down\nkey Down\ntype Neu\nkey Esc\nkey J\n");
  EXPECT_EQ(dstest::tasten_uebrig(), 0) << "every queued key was taken";
  EXPECT_EQ(bibliothek(), dstest::slurp(std::string(MASK_TESTDATA) + "/designer_gespeichert.txt"));
  designer(1, "dump wieder\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("wieder.txt"), 0).bei(5, 1, 3), "Neu");
}

/* A save whose write fails stops there: the file-error box is shown (it
** takes the keys queued behind it), no record is changed, the designer
** stays with the mask as edited, and leaving asks again (nothing was
** written, so no box speaks of a partial save). */
TEST_F(DesignerTest, FailedWriteKeepsTheDesignerOpen) {
  const std::string vorher = bibliothek();
  zdesc::lib_close(zdesc::kZOLMPRGM);
  zdesc::OpenOptions nur_lesen;
  nur_lesen.physical = "designer";
  nur_lesen.write = false;
  nur_lesen.create = false;
  ASSERT_TRUE(zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), ordner, nur_lesen).ok());
  designer(1, "type X\nkey Esc\nkey J\ndump fehler\nkey Enter\ndump danach\nkey Esc\ndump frage\nkey N\n");
  const std::string fehler = datei("fehler.txt");
  EXPECT_NE(fehler.find("WRITE Programmbeschreibung"), std::string::npos) << fehler;
  EXPECT_EQ(fehler.find("teilweise"), std::string::npos);
  EXPECT_EQ(dstest::ebene(datei("danach.txt"), 0).bei(1, 1, 1), "X");
  EXPECT_FALSE(dstest::ebene(datei("danach.txt"), 1).da);
  EXPECT_NE(datei("frage.txt").find(win::oem_to_utf8(OEM("Die Maske wurde verändert."))), std::string::npos);
  EXPECT_EQ(bibliothek(), vorher);
}

/* The program check: with command code 5 the designer checks and saves
** every mask from the keys it queues itself, without input, and a
** description as the designer writes it stays as it is. (The manager
** empties the keyboard before each mask: a mask without fields leaves the
** ESC of its confirmed macro dialog behind.) */
TEST_F(DesignerTest, ProgramCheckPassesEveryMaskUnchanged) {
  laden("designer_gespeichert.txt");
  const std::string vorher = bibliothek();
  zshell::werkbank().menuewahl = 5;
  for (int m = 1; m <= 6; ++m) {
    SCOPED_TRACE(m);
    zolm::clear_queues();
    maske_oeffnen(m);
    zshell::programm_starten("progmask");
    EXPECT_EQ(wtiefe, 0);
  }
  EXPECT_EQ(bibliothek(), vorher);
}


/* Ending the workbench while a changed mask is open asks first; ESC on
** the question keeps the workbench running (the test process goes on). */
TEST_F(DesignerTest, EndOfWorkbenchAsksAndEscKeepsIt) {
  designer(1, "type X\nquit\ndump frage\nkey Esc\ndump danach\nkey Esc\nkey N\n");
  EXPECT_NE(datei("frage.txt").find(win::oem_to_utf8(OEM("Die Maske wurde verändert."))), std::string::npos);
  EXPECT_EQ(dstest::ebene(datei("danach.txt"), 0).bei(1, 1, 1), "X");
  EXPECT_EQ(dstest::ebene(datei("danach.txt"), 1).da, false);
}

/* Ending the workbench and answering "J" while a field is faulty does not
** end it without saving: the end is refused, "Maskenfeld ist fehlerhaft"
** is shown and the cursor stands on the field; nothing is written. */
TEST_F(DesignerTest, EndOfWorkbenchWithFaultyFieldIsRefused) {
  const std::string vorher = bibliothek();
  designer(1,
           "key Down\nkey Down\nkey Down\nkey Down\nkey Tab\ntype ^^^\nquit\nkey J\ndump fehler\nkey Enter\n"
           "dump cursor\nkey Esc\nkey N\n");
  EXPECT_NE(datei("fehler.txt").find("Maskenfeld ist fehlerhaft"), std::string::npos);
  const std::vector<std::string> p = dstest::panes(datei("cursor.txt"));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1], "Zeile: 5");
  EXPECT_EQ(p[2], "Spalte: 11");
  EXPECT_EQ(bibliothek(), vorher);
}

/* The menu: a workbench menu item chosen while the designer waits. */
std::vector<std::string> g_menue_log;
int menue_macro(int) {
  g_menue_log.push_back(zshell::text(e_gr_menue));
  return 1;
}

class DesignerMenueTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    g_menue_log.clear();
    hilf_frei = 0;
    ASSERT_EQ(__addmen(0, __konst("1"), __konst("Optionen"), __konst("*Farb-Bildschirm;Programme"), menue_macro, 10),
              0);
    static int sprung = 0, mnr = 0, callmask = 0;
    /* A menu bar that does not wait and does not open again after a command
    ** (the main menu's own behaviour is its business). */
    menue_wait_fl = 0;
    menuecls_fl = 0;
    alt_longjmp = longjmp_fl;
    longjmp_fl = 0;
    __pactmen = __actmen;
    __pismkey = __ismkey;
    ASSERT_EQ(__stamen(0, 1, 1, 0, 0, const_cast<char*>(""), &sprung, &mnr, &callmask), 0);
  }
  void TearDown() override {
    zolm::menues_zuruecksetzen();
    longjmp_fl = alt_longjmp;
    DesignerTest::TearDown();
  }
  int alt_longjmp = 0;
  /* Mask 1 with "X" typed in row 1, then the menu command of item n. */
  static void mit_menue(int befehl, const std::string& skript) {
    maske_oeffnen(1);
    zolm::tast_ein("X", 1);
    zolm::tast_menu(zolm::key::kMenu + befehl);
    ASSERT_TRUE(win::automation::script_start_text(skript));
    zshell::programm_starten("progmask");
  }
};

/* A settings item ("*Farb-Bildschirm") changes its setting and leaves the
** designer alone: no question, the mask stays open with its change. */
TEST_F(DesignerMenueTest, SettingsItemNeitherAsksNorLeaves) {
  mit_menue(1, "dump nach\nkey Esc\nkey N\n");
  const std::string d = datei("nach.txt");
  EXPECT_EQ(dstest::ebene(d, 0).bei(1, 1, 1), "X");
  EXPECT_FALSE(dstest::ebene(d, 1).da) << d;
  EXPECT_EQ(g_menue_log, std::vector<std::string>{"*Farb-Bildschirm"});
}

/* Another item asks about the changed row first: Abbrechen keeps the
** designer and the command is not carried out; Nein carries it out and
** the designer is left without saving. */
TEST_F(DesignerMenueTest, OtherItemAsksFirst) {
  mit_menue(2, "dump frage\nkey Esc\ndump geblieben\nkey Esc\nkey N\n");
  EXPECT_NE(datei("frage.txt").find(win::oem_to_utf8(OEM("Die Maske wurde verändert."))), std::string::npos);
  EXPECT_EQ(dstest::ebene(datei("geblieben.txt"), 0).bei(1, 1, 1), "X");
  EXPECT_TRUE(g_menue_log.empty());
  mit_menue(2, "key N\n");
  EXPECT_EQ(g_menue_log, std::vector<std::string>{"Programme"});
  EXPECT_EQ(zmask::masken_zustand().maskenzeile_alt[1].substr(0, 1), "X") << "rows count as handled";
  designer(1, "dump wieder\nkey Esc\n");
  EXPECT_EQ(dstest::ebene(datei("wieder.txt"), 0).bei(1, 1, 1), " ") << "nothing was saved";
}


/* The macro editor over the designer, as the designer sees it. */
zdesc::MacroLibrary g_bibliothek;
bool g_geaendert = false;
int g_schreibvorgaenge = 0;
const std::vector<std::string> kMacrozeilen = {"READ KUNDEN,0", "  PRINT \"Hallo\"", "ENDIF"};

zmask::Macroeditor testeditor() {
  zmask::Macroeditor e;
  e.text_geaendert = [] { return g_geaendert; };
  e.text_geaendert_loeschen = [] { g_geaendert = false; };
  e.schreiben = [] {
    ++g_schreibvorgaenge;
    zdesc::MacroError err;
    return zdesc::macro_write(g_bibliothek, zmask::masken_zustand().akt_macroname, kMacrozeilen, &err);
  };
  e.bibliothek = [] { return &g_bibliothek; };
  return e;
}

class MacroUeberDesigner : public DesignerMenueTest {
 protected:
  void SetUp() override {
    DesignerMenueTest::SetUp();
    g_geaendert = true;
    g_schreibvorgaenge = 0;
    ASSERT_TRUE(zdesc::macrolib_open(g_bibliothek, ordner).ok());
    zmask::macroeditor_anmelden(testeditor());
  }
  void TearDown() override {
    zmask::macroeditor_anmelden({});
    zdesc::macrolib_close(g_bibliothek);
    DesignerMenueTest::TearDown();
  }
  /* Mask 1 with the macro editor open over it on KUNDE.PRUEFEN and the menu
  ** command of item befehl. */
  static void mit_editor(int befehl, const std::string& skript) {
    maske_oeffnen(1);
    zmask::Maskenzustand& z = zmask::masken_zustand();
    z.macroeditor_aktiv = 1;
    z.akt_macroname = "KUNDE.PRUEFEN";
    zolm::tast_menu(zolm::key::kMenu + befehl);
    ASSERT_TRUE(win::automation::script_start_text(skript));
    zshell::programm_starten("progmask");
  }
  std::string macrodump() {
    zdesc::macrolib_close(g_bibliothek);
    std::string out;
    if (FILE* p = popen((std::string(ZOLM_DUMP) + " " + ordner + "/zolmmlib.mcr").c_str(), "r")) {
      char puffer[4096];
      for (size_t n; (n = fread(puffer, 1, sizeof puffer, p)) > 0;) out.append(puffer, n);
      EXPECT_EQ(pclose(p), 0);
    }
    EXPECT_TRUE(zdesc::macrolib_open(g_bibliothek, ordner).ok());
    return out;
  }
};

/* A menu command while the changed macro is open asks "Der Macro wurde
** geändert.;Soll der Macro gespeichert werden ?"; "J" writes it into the
** macro library (as the library's dump shows it) and the command goes on. */
TEST_F(MacroUeberDesigner, YesWritesTheMacro) {
  mit_editor(2, "dump frage\nkey J\n");
  EXPECT_NE(datei("frage.txt").find(win::oem_to_utf8(OEM("Soll der Macro gespeichert werden ?"))), std::string::npos);
  EXPECT_EQ(g_menue_log, std::vector<std::string>{"Programme"});
  EXPECT_FALSE(g_geaendert);
  const std::string d = macrodump();
  EXPECT_NE(d.find("[macro]\nname = \"KUNDE.PRUEFEN\"\nline = \"READ KUNDEN,0\"\nline = \"  PRINT \\\"Hallo\\\"\"\n"
                   "line = \"ENDIF\"\n"),
            std::string::npos)
      << d;
}

/* Abbrechen keeps the editor and the designer: no command, nothing written. */
TEST_F(MacroUeberDesigner, CancelKeepsEverything) {
  mit_editor(2, "key Esc\ndump danach\nkey Esc\n");
  EXPECT_TRUE(g_menue_log.empty());
  EXPECT_TRUE(g_geaendert);
  EXPECT_EQ(g_schreibvorgaenge, 0);
  EXPECT_EQ(dstest::ebene(datei("danach.txt"), 0).bei(3, 1, 6), "Kunde:");
}

/* When the library cannot be opened again after the write, the user is told
** and the library stays closed: the next write opens it first and, while
** that fails, writes nothing. */
TEST_F(MacroUeberDesigner, FailedReopenBlocksWrites) {
  g_bibliothek.options.text_name = "fehlt/zolmmlib.mcr";
  maske_oeffnen(1);
  zmask::Maskenzustand& z = zmask::masken_zustand();
  z.macroeditor_aktiv = 1;
  z.akt_macroname = "KUNDE.PRUEFEN";
  zolm::tast_menu(zolm::key::kMenu + 1);
  zolm::tast_ein("X", 1);
  zolm::tast_menu(zolm::key::kMenu + 2);
  /* the settings item first (no question), then a change, then the other
  ** item: the question about the macro, then the row question */
  ASSERT_TRUE(win::automation::script_start_text("key J\ndump oeffnen\nkey Enter\nkey N\n"));
  zshell::programm_starten("progmask");
  EXPECT_EQ(g_schreibvorgaenge, 1);
  EXPECT_NE(datei("oeffnen.txt").find(" bei OPEN "), std::string::npos) << datei("oeffnen.txt");
  EXPECT_FALSE(g_bibliothek.open);
  EXPECT_EQ(z.pruef_fehler, 1);
  g_geaendert = true;
  zmask::Designer& d = zmask::designer();
  d.z = &z;
  ASSERT_TRUE(win::automation::script_start_text("dump zweiter\nkey Enter\n"));
  zmask::macro_speichern(d);
  EXPECT_EQ(g_schreibvorgaenge, 1) << "nothing is written to the closed library";
  EXPECT_NE(datei("zweiter.txt").find(" bei OPEN "), std::string::npos);
  g_bibliothek.options.text_name = "zolmmlib.mcr";
}

}  // namespace
