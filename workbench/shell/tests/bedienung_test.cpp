/*
** The workbench's frame as a new user meets it, through the zolmgen binary
** on the sample: the menu bar (Alt with a letter opens its drop-down, the
** recorder entries and the workbench's colour table in "Param"), the start
** screen that never paints over a module, the help key of the modules, the
** word after a generation and a build, the paths in boxes and in the path
** check's messages, and the maximised window.
*/
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbench/shell/tests/beispielordner.h"

namespace {

using beispiel_test::Beispielordner;

/* The row of level 0's character grid (1-based) of a dump. */
std::string reihe(const std::string& dump, int r) {
  size_t p = dump.find("level 0 ");
  for (int i = 0; i < r && p != std::string::npos; ++i) {
    p = dump.find("\n  |", p);
    if (p != std::string::npos) p += 4;
  }
  return p == std::string::npos ? std::string("<no row>") : dump.substr(p, dump.find("|\n", p) - p);
}

/* Alt with the underlined letter of a menu title opens its drop-down at
** once, its first entry marked, so that RETURN chooses it; a title
** without a drop-down ("Generator") runs at once. */
TEST_F(Beispielordner, AltWithALetterOpensTheDropDown) {
  ASSERT_EQ(starten("wait 300\nkey Alt+d\ndump datei\nkey Esc\nkey Esc\nkey Alt+p\nkey Enter\ndump programm\nkey Esc\n"
                    "key Esc\nkey Esc\nkey Alt+g\ndump generator\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string d = file("datei.txt");
  EXPECT_NE(d.find("class \"#32768\""), std::string::npos) << "no drop-down open:\n" << d;
  EXPECT_NE(d.find("2001 \"Verwalten &Datei-Beschreibungen\" selected"), std::string::npos) << d;
  EXPECT_NE(file("programm.txt").find("level 0 current title \"ZOLMGEN Verwalten Programm-Beschreibungen\""),
            std::string::npos)
      << file("programm.txt");
  EXPECT_NE(file("generator.txt").find("title \"ZOLMGEN Programm-Generator\""), std::string::npos)
      << file("generator.txt");
}

/* "Bearbeiten Recorderdatei" and "Zusammenfügen Recorderdateien" are
** entries of the "Param" menu, after "Daten sichern"; choosing the first
** opens its mask. */
TEST_F(Beispielordner, TheRecorderEntriesAreInTheParamMenu) {
  ASSERT_EQ(starten("wait 300\nkey Alt+a\ndump param\nkey Up\nkey Up\nkey Enter\ndump recorder\nkey Esc\nkey Esc\n"
                    "key Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string p = file("param.txt");
  const size_t sichern = p.find("\"&Daten sichern\"");
  const size_t bearbeiten = p.find("\"&Bearbeiten Recorderdatei\"");
  const size_t zusammen = p.find("\"&Zusammenfügen Recorderdateien\"");
  ASSERT_NE(sichern, std::string::npos) << p;
  EXPECT_NE(bearbeiten, std::string::npos) << p;
  EXPECT_NE(zusammen, std::string::npos) << p;
  EXPECT_LT(sichern, bearbeiten);
  EXPECT_LT(bearbeiten, zusammen);
  EXPECT_NE(file("recorder.txt").find("title \"Bearbeiten Recorderdatei\""), std::string::npos) << file("recorder.txt");
}

/* "Farben ZOLM-GENERATOR-C" is an entry of the "Param" menu, after "Daten
** sichern": it opens the workbench's own colour table, whose save changes
** the workbench's colours in the parameter file (line 121), not the preset
** colours of generated programs (lines 28 to 30). */
TEST_F(Beispielordner, TheWorkbenchColoursAreInTheParamMenu) {
  ASSERT_EQ(starten("quit\n"), 0) << file("stderr.txt");
  const std::vector<std::string> vorher = lines("zol4dat.dat");
  ASSERT_GE(vorher.size(), 121u);
  ASSERT_EQ(starten("wait 300\nkey Alt+a\ndump param\nkey Up\nkey Up\nkey Up\nkey Enter\ndump farben\ntype 9\n"
                    "key F12\ndump gespeichert\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string p = file("param.txt");
  const size_t sichern = p.find("\"&Daten sichern\"");
  const size_t farben = p.find("\"Farben Z&OLM-GENERATOR-C\"");
  ASSERT_NE(sichern, std::string::npos) << p;
  ASSERT_NE(farben, std::string::npos) << p;
  EXPECT_LT(sichern, farben);
  EXPECT_LT(farben, p.find("\"&Bearbeiten Recorderdatei\""));
  EXPECT_NE(file("farben.txt").find("title \"Farben ZOLM-GENERATOR-C\""), std::string::npos) << file("farben.txt");
  const std::vector<std::string> nachher = lines("zol4dat.dat");
  ASSERT_EQ(nachher.size(), vorher.size());
  EXPECT_NE(vorher[120].substr(0, 2), "09");
  EXPECT_EQ(nachher[120].substr(0, 2), "09") << "NORMAL's foreground in the workbench's colours";
  EXPECT_EQ(nachher[120].substr(2), vorher[120].substr(2));
  for (size_t i = 27; i < 30; ++i) EXPECT_EQ(nachher[i], vorher[i]) << "line " << i + 1;
}

/* The start screen is drawn 200 ms after the start; a module opened before
** that keeps its screen: the program description manager shows its form,
** and the start screen is not drawn over it. */
TEST_F(Beispielordner, TheStartScreenNeverPaintsOverAModule) {
  ASSERT_EQ(starten(std::string(beispiel_test::kProgrammOeffnen) + "wait 1500\ndump modul\nkey Esc\nkey Esc\nquit\n"), 0)
      << file("stderr.txt");
  const std::string d = file("modul.txt");
  EXPECT_NE(reihe(d, 2).find("Verwalten Programm-Beschreibungen"), std::string::npos) << d;
  EXPECT_NE(reihe(d, 5).find("Beispielprogramm Artikelstamm"), std::string::npos) << d;
  EXPECT_EQ(d.find("Zolm-Generator-C"), std::string::npos) << "the start screen over the module:\n" << d;
}

/* The title and its shadow are one text: the grid shows it once, at any
** size of the main window. */
TEST_F(Beispielordner, TheStartScreensTitleIsOneText) {
  for (const char* schirm : {"1024x768", "800x600", "1280x1024", "1152x864"}) {
    SCOPED_TRACE(schirm);
    ASSERT_EQ(starten("wait 600\ndump start\nquit\n", {std::string("ZOLM_SCREEN=") + schirm}), 0) << file("stderr.txt");
    const std::string d = file("start.txt");
    EXPECT_NE(d.find("Generator-C "), std::string::npos) << d;
    EXPECT_EQ(d.find("Generator-CC"), std::string::npos) << d;
    std::filesystem::remove(dir_ + "/zolmgen.ini");
  }
}

/* The help key of the workbench (Shift+F10, the "?" of the key bar) opens
** the chapter of the module in every module the main menu calls. */
TEST_F(Beispielordner, TheHelpKeyOpensTheChapterInEveryModule) {
  const struct {
    const char* menue;
    const char* seite;
  } module[] = {
      {"key Alt+d\nkey Enter\n", "KAP_2A/004_Verwalten_Datei_Beschreibungen.html"},
      {"key Alt+p\nkey Enter\n", "KAP_2B/002_Verwalten_Programm_Beschreibungen.html"},
      {"key Alt+m\nkey Enter\n", "KAP_2A/009_Macro___Verwaltung.html"},
      {"key Alt+r\nkey Enter\n", "KAP_2B/017_Report___Verwaltung.html"},
      {"key Alt+a\nkey Enter\n", "KAP_2B/023_Voreinstellung_Generierungs_Parameter.html"},
      {"key Alt+g\n", "KAP_2B/016_Programm___Generator.html"},
  };
  std::string skript = "wait 300\n";
  for (const auto& m : module) skript += std::string(m.menue) + "key Shift+F10\nkey Esc\nkey Esc\nkey Esc\n";
  ASSERT_EQ(starten(skript + "quit\n"), 0) << file("stderr.txt");
  const std::vector<std::string> seiten = werkbank_meldungen();
  ASSERT_EQ(seiten.size(), std::size(module)) << file("stderr.txt");
  for (size_t i = 0; i < seiten.size(); ++i) {
    EXPECT_EQ(seiten[i].rfind("Hilfeseite /", 0), 0u) << seiten[i];
    EXPECT_NE(seiten[i].find(std::string("/hilfe/") + module[i].seite), std::string::npos) << seiten[i];
  }
}

/* After the generation (F12) and the build (F10) the status line says what
** was done; the program was built. */
TEST_F(Beispielordner, GenerationAndBuildSayWhatWasDone) {
  ASSERT_EQ(starten("wait 300\nkey Alt+g\ntype ZOLMBSP1\nkey Tab\nkey F12\nkey F12\ndump generiert\nkey F10\n"
                    "dump gebaut\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  EXPECT_NE(statuszeile("generiert.txt").find("message \"Programm ZOLMBSP1 wurde generiert.\""), std::string::npos)
      << statuszeile("generiert.txt");
  EXPECT_NE(statuszeile("gebaut.txt").find("message \"Programm ZOLMBSP1 wurde übersetzt.\""), std::string::npos)
      << statuszeile("gebaut.txt") << "\n" << file("gebaut.txt");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Beispiel/zolmbsp1.c"));
}

/* A library that cannot be opened (damaged: a folder in the place of its
** header) is named in the box of a damaged library with its path, in one
** kind of separator: the working directory's "/" and the name. */
TEST_F(Beispielordner, ABoxNamesALibraryPathWithSlashesOnly) {
  ASSERT_EQ(starten("quit\n"), 0) << file("stderr.txt");
  std::filesystem::remove(dir_ + "/Beispiel/zolmmlib.zol");
  std::filesystem::create_directories(dir_ + "/Beispiel/zolmmlib.zol");
  starten("dump kasten\nkey Enter\nquit\n");
  const std::string k = file("kasten.txt");
  const size_t p = k.find("Die Bibliothek");
  ASSERT_NE(p, std::string::npos) << k;
  const size_t q = k.find('\n', p) + 1;
  const std::string zeile = k.substr(q, k.find('\n', q) - q);
  EXPECT_NE(zeile.find(dir_ + "/Beispiel/zolmmlib"), std::string::npos) << zeile;
  EXPECT_EQ(zeile.find('\\'), std::string::npos) << zeile;
}

/* The path check speaks of this system's paths: a relative target folder
** of "Kopieren Macros" is refused with what is wrong with it. */
TEST_F(Beispielordner, ThePathCheckSaysWhatIsWrongWithAPath) {
  ASSERT_EQ(starten("wait 300\nkey Alt+m\nkey Down\nkey Down\nkey Enter\ntype relativ/daten\nkey Enter\n"
                    "dump fehler\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string f = file("fehler.txt");
  EXPECT_NE(f.find("Pfad muß mit / beginnen (vollständiger Pfad)"), std::string::npos) << f;
  EXPECT_EQ(f.find("LAUFWERK"), std::string::npos) << f;
}

/* The geometry of a drawn control of a dump: its "y" and "h". */
bool knopf_lage(const std::string& dump, const std::string& text, int* y, int* h) {
  const size_t p = dump.find("text \"" + text + "\"");
  if (p == std::string::npos) return false;
  const size_t a = dump.rfind("\n", p);
  const std::string z = dump.substr(a + 1, p - a - 1);
  const size_t yy = z.find(" y "), hh = z.find(" h ");
  if (yy == std::string::npos || hh == std::string::npos) return false;
  *y = std::stoi(z.substr(yy + 3));
  *h = std::stoi(z.substr(hh + 3));
  return true;
}

/* Maximised, the workbench's grid keeps its 22 rows above the status line:
** the generation dialog's last field row (22) ends where the status line
** begins, also at the next start, which opens maximised again. */
TEST_F(Beispielordner, AMaximisedWorkbenchShowsEveryRowAboveTheStatusLine) {
  const std::string pruefen = "wait 300\nkey Alt+g\nwait 300\ndump dialog\nsnap dialog\nkey Esc\nquit\n";
  for (const char* lauf : {"erst maximiert", "maximiert gestartet"}) {
    SCOPED_TRACE(lauf);
    const bool erst = std::string(lauf) == "erst maximiert";
    ASSERT_EQ(starten((erst ? "wait 300\nclick 922 19\nwait 500\n" : "") + pruefen), 0) << file("stderr.txt");
    const std::string d = file("dialog.txt");
    ASSERT_NE(d.find(" maximized"), std::string::npos) << d;
    int y14 = 0, y16 = 0, h = 0;
    ASSERT_TRUE(knopf_lage(d, "F12 = Start Generator", &y14, &h)) << d;
    ASSERT_TRUE(knopf_lage(d, "SF1 = Start Programm", &y16, &h)) << d;
    const int schritt = (y16 - y14) / 2;
    ASSERT_GT(schritt, 0);
    const size_t s = d.find("child \"status_wnd\"");
    const size_t b = d.find("buttonbar height ");
    ASSERT_NE(s, std::string::npos) << d;
    ASSERT_NE(b, std::string::npos) << d;
    const int status_y = std::stoi(d.substr(d.find(" y ", s) + 3));
    const int leiste = std::stoi(d.substr(b + 17));
    /* the grid begins below the key bar; its 22nd row ends 22 row steps lower */
    EXPECT_LE(leiste + 22 * schritt, status_y) << "row 22 behind the status line:\n" << d;
  }
  EXPECT_NE(file("zolmgen.ini").find("sizemax=1"), std::string::npos) << file("zolmgen.ini");
}

/* Esc in the two recorder masks leaves the function as "&Abbrechen" does:
** the workbench is back at its menu with the start screen, and the key
** table that shares the module (its first mask) is not shown without a
** table to show. */
TEST_F(Beispielordner, EscInTheRecorderMasksLeavesTheFunction) {
  const struct {
    const char* wahl;
    const char* titel;
  } faelle[] = {{"key Up\nkey Up\n", "Bearbeiten Recorderdatei"}, {"key Up\n", "Zusammenfügen Recorderdateien"}};
  for (const auto& f : faelle) {
    ASSERT_EQ(starten(std::string("wait 300\nkey Alt+a\n") + f.wahl + "key Enter\ndump maske\nkey Esc\ndump danach\n"
                                                                     "key Esc\nkey Esc\nquit\n"),
              0)
        << file("stderr.txt");
    const std::vector<std::string> maske = ebenen("maske.txt");
    ASSERT_EQ(maske.size(), 2u) << file("maske.txt");
    EXPECT_NE(maske[1].find(std::string("title \"") + f.titel + "\""), std::string::npos) << file("maske.txt");
    const std::vector<std::string> danach = ebenen("danach.txt");
    ASSERT_EQ(danach.size(), 1u) << file("danach.txt");
    EXPECT_NE(danach[0].find("current title \"ZOLMGEN\""), std::string::npos) << file("danach.txt");
    EXPECT_EQ(file("danach.txt").find("Tasten Fullscreen-Editor"), std::string::npos) << file("danach.txt");
  }
}

}  // namespace
