/*
** The change of the working directory (progpfad) and the run time's
** standard state of the main menu, in this process on the headless display:
** the module runs under scripts on libraries of a folder of the test's own,
** and is checked on the files, the settings and the dumps.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/einstellungen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace fs = std::filesystem;

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

/* A report designer of this test that leaves the run time changed: the
** colours, a key of the bar and the text grid; called a second time it
** asks for the end. */
int g_report_aufrufe = 0;
int progrep_veraendert() {
  if (++g_report_aufrufe > 1) {
    endmenue = 1;
    return 1;
  }
  coln1 = 4;
  coln2 = 3;
  colc1 = 12;
  __gr_mainsize(30, 100, 0, 0, -9999, -9999);
  static int funkma[44];
  static char* funkte[44];
  __onfu(5, funkma, funkte, 9, const_cast<char*>("@F5.ICO,Fremd"));
  __icons(0, 0, funkte);
  __anzeig_icons(0);
  return 1;
}

}  // namespace

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", progzol1_beendet);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progrep", progrep_veraendert);
}
}  // namespace zshell

namespace {

using namespace zshell;

std::string ordner() { return werkbank_test::ordner(); }

std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using werkbank_test::kastentext;

class Arbeitsverzeichnis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { werkbank_test::einmal_starten("zolm_pfad_test"); }
  void SetUp() override {
    endmenue = 0;
    zolm::clear_queues();
    hilf_frei = 0;
    alt_ = ordner() + "/alt/";
    fs::remove_all(ordner() + "/neu");
    fs::create_directories(alt_);
    for (std::string& h : werkbank().verzeichnis_historie) h.clear();
    /* the workbench in the old directory, its libraries open */
    for (int n : {1, 2, 3, 9, 10}) {
      if (datopen[n] == 1) (*__xiclose[n])(n);
      datopen[n] = 0;
    }
    parameter(par::arbeitsverzeichnis) = alt_;
    __ipath(1, 999, alt_.c_str(), hilf_frei);
    netzbetrieb_setzen();
    for (int n : {1, 2, 9, 10}) {
      __indop1(n);
      ASSERT_EQ(datopen[n], 1) << n;
    }
    ASSERT_EQ(macrotext_oeffnen(), 0);
    werkbank().startverzeichnis = ordner() + "/";
  }
  void TearDown() override {
    while (wtiefe > 0) __wclose(1);
    zolm::clear_queues();
  }
  /* progpfad under a script. */
  static void wechseln(const std::string& skript) {
    win::automation::script_start_text(skript);
    EXPECT_EQ(progpfad(), 1);
  }
  std::string alt_;
};

/* A new directory, answered "Ja": created and taken; its libraries, the
** macro text file with its header; the old directory keeps its state file;
** the parameter file names the new directory, the history has it first;
** after the end the new directory's state file counts as converted. */
TEST_F(Arbeitsverzeichnis, ANewDirectoryIsCreatedAndTheWorkbenchSwitches) {
  const std::string neu = ordner() + "/neu/";
  fs::remove(alt_ + "zol4dat2.dat");
  werkbank().verzeichnis_historie[1] = alt_;
  wechseln("type " + neu + "\nkey F12\ndump frage\nkey Enter\n");
  EXPECT_NE(kastentext("frage.txt").find("/neu existiert nicht. Anlegen ?"), std::string::npos)
      << kastentext("frage.txt");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), neu);
  EXPECT_TRUE(fs::is_directory(neu));
  for (const char* f : {"zolmdlib.zol", "zolmmlib.zol", "zolmmlok.zol"}) EXPECT_TRUE(fs::exists(neu + f)) << f;
  EXPECT_EQ(lesen(neu + "zolmmlib.mcr"), "ZOLM100000002" + std::string(75, ' '));
  EXPECT_TRUE(fs::exists(alt_ + "zol4dat2.dat")) << "saved when the path field was entered";
  for (int n : {1, 2, 9, 10}) EXPECT_EQ(datopen[n], 1) << n;
  EXPECT_EQ(datopen[3], 0);
  EXPECT_EQ(werkbank().verzeichnis_historie[1], neu);
  EXPECT_EQ(werkbank().verzeichnis_historie[2], alt_);
  const std::string p = lesen(ordner() + "/zol4dat.dat");
  EXPECT_NE(p.find("\r\n" + neu + "\r\n"), std::string::npos) << "line 2 of the parameter file";
  for (zst::Zeile z : {zst::konvertiert_4, zst::konvertiert_10, zst::konvertiert_12}) EXPECT_EQ(zustand(z), "J");
  ASSERT_EQ(zustand_schreiben(), 0);
  const std::string z = lesen(neu + "zol4dat2.dat");
  EXPECT_NE(z.find("\r\nJ\r\n"), std::string::npos);
}

/* A relative path is refused with its message, also with F12; the cursor
** stays in the field and nothing is switched. */
TEST_F(Arbeitsverzeichnis, ARelativePathIsRefused) {
  for (const char* taste : {"Tab", "F12"}) {
    wechseln(std::string("type daten/neu\nkey ") + taste + "\ndump fehler\nkey Enter\ndump danach\nkey Esc\n");
    EXPECT_NE(kastentext("fehler.txt").find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos)
        << taste << kastentext("fehler.txt");
    EXPECT_NE(werkbank_test::datei("danach.txt").find("Ändern aktuellen Pfad"), std::string::npos)
        << taste << ": the mask is still there";
    EXPECT_EQ(parameter(par::arbeitsverzeichnis), alt_) << taste;
  }
}

/* The chosen directory moves to the head of the history without a
** duplicate, stored as it was chosen; the same name in other letter case
** is another folder on Linux and keeps its entry. */
TEST_F(Arbeitsverzeichnis, TheSameDirectoryIsNoSecondEntryOtherCaseIsAnother) {
  const std::string neu = ordner() + "/neu/";
  fs::create_directories(neu);
  Werkbank& b = werkbank();
  b.verzeichnis_historie[1] = alt_;
  b.verzeichnis_historie[2] = neu;
  b.verzeichnis_historie[3] = gross(neu);
  wechseln("type " + neu + "\nkey F12\n");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), neu);
  EXPECT_EQ(b.verzeichnis_historie[1], neu);
  EXPECT_EQ(b.verzeichnis_historie[2], alt_);
  EXPECT_EQ(b.verzeichnis_historie[3], gross(neu));
  EXPECT_EQ(b.verzeichnis_historie[4], "");
}

/* F7 with an empty history: its message, no list; in a full history Del
** deletes the highlighted entry 3 after a question, and the list opens
** again with 19 entries. */
TEST_F(Arbeitsverzeichnis, TheHistoryListAndItsDeletion) {
  wechseln("key F7\ndump leer\nkey Enter\ndump danach\nkey Esc\n");
  EXPECT_NE(kastentext("leer.txt").find("Keine Historie-Verzeichnisse vorhanden"), std::string::npos)
      << kastentext("leer.txt");
  EXPECT_EQ(werkbank_test::datei("danach.txt").find("Verzeichnisse (Historie)"), std::string::npos);
  Werkbank& b = werkbank();
  for (int i = 1; i <= 20; ++i) b.verzeichnis_historie[i] = "/V" + std::to_string(i) + "/";
  wechseln("key F7\ndump liste\nkey Down\nkey Down\nkey Del\ndump frage\nkey Enter\ndump wieder\nkey Esc\nkey Esc\n");
  EXPECT_NE(kastentext("liste.txt").find("/V1/ /V2/ /V3/ /V4/"), std::string::npos) << kastentext("liste.txt");
  EXPECT_NE(kastentext("frage.txt").find("Eintrag '/V3/' aus Liste löschen ?"), std::string::npos)
      << kastentext("frage.txt");
  int n = 0;
  for (int i = 1; i <= 20; ++i) n += b.verzeichnis_historie[i].empty() ? 0 : 1;
  EXPECT_EQ(n, 19);
  EXPECT_EQ(b.verzeichnis_historie[3], "/V4/");
  EXPECT_EQ(b.verzeichnis_historie[19], "/V20/");
  EXPECT_EQ(b.verzeichnis_historie[20], "");
  const std::string wieder = kastentext("wieder.txt");
  EXPECT_NE(wieder.find("/V1/ /V2/ /V4/ /V5/"), std::string::npos) << "the list opened again: " << wieder;
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), alt_);
}

/* "&Abbrechen" after a path was typed leaves the working directory as it
** was. */
TEST_F(Arbeitsverzeichnis, CancelKeepsTheWorkingDirectory) {
  const std::string neu = ordner() + "/neu/";
  fs::create_directories(neu);
  wechseln("type " + neu + "\ndump getippt\nsnap pfadmaske\nkey Alt+a\n");
  EXPECT_NE(werkbank_test::datei("getippt.txt").find("/neu/"), std::string::npos);
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), alt_);
  EXPECT_TRUE(werkbank().verzeichnis_historie[1].empty()) << "nothing was taken";
  progende();
  const std::string p = lesen(ordner() + "/zol4dat.dat");
  EXPECT_NE(p.find("\r\n" + alt_ + "\r\n"), std::string::npos) << "line 2 at the end";
}

/* A switch that fails after it began (a library of the new directory
** cannot be opened) goes back to the old directory whole and says so. */
TEST_F(Arbeitsverzeichnis, AFailedSwitchGoesBackWhole) {
  const std::string neu = ordner() + "/kaputt/";
  fs::create_directories(neu + "zolmdlib.zol");
  zustand(zst::programm) = "KUNDEN  ";
  wechseln("type " + neu + "\nkey F12\ndump offen\nkey Enter\ndump meldung\nkey Enter\ndump danach\nkey Esc\n");
  EXPECT_NE(kastentext("offen.txt").find("Die Bibliothek " + neu + "zolmdlib ist defekt"), std::string::npos)
      << kastentext("offen.txt");
  EXPECT_NE(kastentext("meldung.txt").find("kann nicht benutzt werden"), std::string::npos) << kastentext("meldung.txt");
  EXPECT_EQ(parameter(par::arbeitsverzeichnis), alt_);
  EXPECT_EQ(zustand(zst::programm), "KUNDEN  ");
  for (int n : {1, 2, 9, 10}) EXPECT_EQ(datopen[n], 1) << n;
  EXPECT_EQ(lesen(ordner() + "/zol4dat.dat").find(neu), std::string::npos) << "the parameter file was not written";
  fs::remove_all(ordner() + "/kaputt");
}

/* ================================================================ the standard state */

/* The field style of the parameters (12 kept, 13 gives 0); without
** "gr_textfont" in the configuration TEXTFONT 2, SELECTSTYLE 10 and
** BOXFONT 2. */
TEST_F(Arbeitsverzeichnis, TheStandardSettings) {
  fs::remove(werkbank().ini_name);
  for (const auto& [stil, erwartet] : {std::pair{"12", 12}, {"13", 0}, {"0", 0}, {"-1", 0}}) {
    parameter(par::feldstil) = stil;
    standard_einstellungen();
    EXPECT_EQ(zo_field_style, erwartet) << stil;
  }
  EXPECT_EQ(zo_text_font, 2);
  EXPECT_EQ(zo_select_style, 10);
  EXPECT_EQ(zo_box_font, 2);
  EXPECT_EQ(zo_text_style, 0);
  for (int n : {11, 1, 5, 6, 12}) EXPECT_EQ(zo_enab[n], 1) << n;
  for (int n : {13, 2}) EXPECT_EQ(zo_enab[n], 0) << n;
}

/* A menu command whose module leaves colours, a key of the bar and the
** text grid changed: afterwards the menu's colour pairs, its key bar and
** the grid of 22 by 80 are back. */
TEST_F(Arbeitsverzeichnis, AMenuCommandPutsTheMenusStateBack) {
  g_report_aufrufe = 0;
  parameter(par::werkbank_farben) = "0107000115040007000715021506"; /* as loading builds it */
  win::automation::script_start_text(
      "wait 300\nkey Alt+r\nkey Enter\nkey Esc\nkey Esc\nkey Esc\ndump nach\n"
      "key Alt+r\nkey Enter\n");
  EXPECT_EQ(progzol2(), 1);
  EXPECT_EQ(g_report_aufrufe, 2);
  const std::string d = werkbank_test::datei("nach.txt");
  EXPECT_NE(d.find("title \"ZOLMGEN\" row 1 column 1 rows 22 columns 80"), std::string::npos) << d;
  EXPECT_EQ(d.find("Fremd"), std::string::npos) << "the report designer's key is gone";
  EXPECT_NE(d.find("button 5 x"), std::string::npos);
  const std::string knopf5 = d.substr(d.find("button 5 x"), 80);
  EXPECT_NE(knopf5.find(" empty "), std::string::npos) << "the menu's blank key: " << knopf5;
  EXPECT_EQ(coln1, 1);
  EXPECT_EQ(coln2, 7);
  EXPECT_EQ(colc1, 0);
  EXPECT_EQ(colc2, 7);
}

}  // namespace
