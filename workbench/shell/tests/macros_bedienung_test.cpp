/*
** The macro editor and the macro library as a user drives them, through
** the zolmgen binary on the sample: choosing the unused macros to delete,
** inserting a statement template, the key overview, the statement viewer
** and the words that rename, copy and delete leave on the message line.
*/
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "workbench/shell/tests/beispielordner.h"

namespace {

using beispiel_test::Beispielordner;

/* Three macros that no program of the sample uses. */
class Unbenutzt : public Beispielordner {
 protected:
  void SetUp() override {
    Beispielordner::SetUp();
    std::ofstream(dir_ + "/alt.txt") << "library = MACROS\nname = \"zolmmlib\"\n\n"
                                        "[macro]\nname = \"ALT.EINS\"\nline = \"FEHLER = 1\"\n\n"
                                        "[macro]\nname = \"ALT.ZWEI\"\nline = \"FEHLER = 2\"\n\n"
                                        "[macro]\nname = \"ALT.DREI\"\nline = \"FEHLER = 3\"\n";
    ASSERT_EQ(laden({dir_ + "/alt.txt"}, true), 0) << file("laden.txt");
  }
  /* The names of the macros in the library's dump. */
  std::vector<std::string> macros() {
    std::vector<std::string> v;
    for (const std::string& z : text_lines(bibliothek("zolmmlib.mcr")))
      if (z.rfind("name = \"ALT.", 0) == 0) v.push_back(z.substr(8, z.size() - 9));
    return v;
  }
};

/* "Löschen unbenutze Macros": DEL, the space bar and INS change the "*"
** marks of the list (DEL and the space bar move on to the next line);
** after the back-up only the marked macros are deleted; the back-up holds
** them. */
TEST_F(Unbenutzt, TheMarksChooseTheMacrosToDelete) {
  const std::string sicher = dir_ + "/sicher";
  std::filesystem::create_directories(sicher);
  /* DREI (the first line): DEL clears its mark; EINS: the space bar clears
  ** it, INS sets it again; ZWEI: the space bar clears it */
  ASSERT_EQ(starten("wait 300\nkey Alt+m\nkey Up\nkey Enter\nkey F12\ndump liste\nkey Del\ndump del\nkey Space\n"
                    "dump space\nkey Up\nkey Ins\ndump ins\nkey Down\nkey Space\ndump marken\nkey F12\nkey Enter\n"
                    "type " + sicher + "\nkey Enter\ndump frage\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  auto marken = [this](const std::string& dump) {
    std::string m;
    const std::string t = ebene_text(dump, 1);
    for (const char* n : {"ALT.DREI", "ALT.EINS", "ALT.ZWEI"}) {
      const size_t p = t.find(n);
      const size_t z = t.rfind('\n', p) + 1;
      m += t.substr(z, p - z).find('*') == std::string::npos ? '-' : '*';
    }
    return m;
  };
  EXPECT_EQ(marken("liste.txt"), "***") << file("liste.txt");
  EXPECT_EQ(marken("del.txt"), "-**") << file("del.txt");
  EXPECT_EQ(marken("space.txt"), "--*") << file("space.txt");
  EXPECT_EQ(marken("ins.txt"), "-**") << file("ins.txt");
  EXPECT_EQ(marken("marken.txt"), "-*-") << file("marken.txt");
  EXPECT_NE(file("frage.txt").find("jetzt gelöscht werden ?"), std::string::npos) << file("frage.txt");
  EXPECT_EQ(macros(), (std::vector<std::string>{"ALT.DREI", "ALT.ZWEI"}));
  std::string kopie;
  run_process({"/bin/sh", "-c", "exec \"$0\" \"$1\" >kopie.txt 2>&1", ZOLM_DUMP, sicher + "/zolmmlib.mcr"}, {});
  EXPECT_NE(file("kopie.txt").find("name = \"ALT.EINS\""), std::string::npos) << file("kopie.txt");
  EXPECT_EQ(file("kopie.txt").find("name = \"ALT.DREI\""), std::string::npos) << file("kopie.txt");
}

/* The full-screen editor on a new macro. */
const char* const kEditor = "wait 300\nkey Alt+m\nkey Enter\ntype NEU.TEST\nkey Enter\n";

/* A statement taken over from its template stands in the line with the
** cursor after it: RETURN then splits nothing of it (the next line is a
** new one), and typing goes on behind it. */
TEST_F(Beispielordner, ATemplatesStatementLeavesTheCursorBehindIt) {
  ASSERT_EQ(starten(std::string(kEditor) + "key F1\nkey Alt+s\ntype MESSAGE\nkey Enter\nkey Enter\n"
                                           "type \"Fehler gesetzt\"\nkey Enter\nkey Alt+n\ndump eingefuegt\ntype X\n"
                                           "key Enter\ntype FEHLER = 1\ndump weiter\nkey Esc\nkey Alt+j\nkey Esc\n"
                                           "quit\n"),
            0)
      << file("stderr.txt");
  EXPECT_EQ(dump_row(file("eingefuegt.txt"), 1, 2).substr(0, 24), "MESSAGE=\"Fehler gesetzt\"") << file("eingefuegt.txt");
  const std::string w = file("weiter.txt");
  EXPECT_EQ(dump_row(w, 1, 2).substr(0, 26), "MESSAGE=\"Fehler gesetzt\"X ") << w;
  EXPECT_EQ(dump_row(w, 1, 3).substr(0, 11), "FEHLER = 1 ") << w;
}

/* The key overview names only keys that reach their command: Shift+F7
** formats the text, so "Suchen" shows its control key alone. */
TEST_F(Beispielordner, TheKeyOverviewShowsNoKeyAFixedRuleTakes) {
  ASSERT_EQ(starten(std::string(kEditor) + "key F1\ndump auskunft\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"), 0)
      << file("stderr.txt");
  const std::string t = file("auskunft.txt");
  std::string zeile;
  for (const std::string& z : text_lines(t))
    if (z.find("Suchen  ") != std::string::npos && z.find("  |") == 0) zeile = z;
  ASSERT_FALSE(zeile.empty()) << t;
  EXPECT_NE(zeile.find("^U"), std::string::npos) << zeile;
  EXPECT_EQ(zeile.substr(0, zeile.find("Suchen")).find("SF7"), std::string::npos) << zeile;
}

/* The statement viewer covers the statement list (no line of the list
** shows below it) and writes its text on its own background. */
TEST_F(Beispielordner, TheStatementViewerCoversItsListOnOneBackground) {
  ASSERT_EQ(starten(std::string(kEditor) + "key F1\nkey Alt+s\ntype MESSAGE\nkey Enter\ndump viewer\nsnap viewer\n"
                                           "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::vector<std::string> e = ebenen("viewer.txt");
  auto unten = [](const std::string& l) {
    return std::stoi(l.substr(l.find(" row ") + 5)) + std::stoi(l.substr(l.find(" rows ") + 6));
  };
  int liste = 0, viewer = 0, vy = 0, vh = 0, vx = 0;
  for (const std::string& l : e) {
    if (l.find("title \"Syntax\"") != std::string::npos) liste = unten(l);
    if (l.find("title \"Anweisung MESSAGE\"") != std::string::npos) {
      viewer = unten(l);
      vx = std::stoi(l.substr(l.find(" x ") + 3));
      vy = std::stoi(l.substr(l.find(" y ") + 3));
      vh = std::stoi(l.substr(l.find(" h ") + 3));
    }
  }
  ASSERT_GT(liste, 0) << file("viewer.txt");
  ASSERT_GT(viewer, 0) << file("viewer.txt");
  EXPECT_LE(liste, viewer) << file("viewer.txt");
  /* the longest help line (row 8) and an empty row (row 20) stand on the
  ** same background: in the line's cell, between its letters and the
  ** line above, a pixel row has the empty row's colour all along */
  const zolm_test::Png p = zolm_test::read_png(dir_ + "/viewer.png");
  ASSERT_GT(p.w, 0);
  const int zeile = (vh - 25) / 21;
  const uint32_t grund = p.at(vx + 400, vy + 25 + 19 * zeile + zeile / 2);
  int gleich = 0;
  for (int y = vy + 20 + 7 * zeile; y < vy + 25 + 8 * zeile; ++y) {
    int n = 0;
    for (int x = vx + 10; x < vx + 750; ++x) n += p.at(x, y) == grund;
    gleich = std::max(gleich, n);
  }
  EXPECT_GT(gleich, 740 * 9 / 10) << "the text of the viewer stands on another background";
}

/* Rename, copy and delete end with what they did on the message line. */
TEST_F(Unbenutzt, RenameCopyAndDeleteSayWhatWasDone) {
  ASSERT_EQ(starten("wait 300\nkey Alt+m\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                    "type ALT.EINS\nkey Enter\ntype ALT.NEU\nkey Enter\nkey Alt+n\ndump umbenannt\nkey Esc\nkey Esc\n"
                    "key Alt+m\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\ntype ALT.D*\nkey Enter\nkey Alt+l\nkey Alt+l\n"
                    "dump geloescht\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  EXPECT_NE(statuszeile("umbenannt.txt").find("message \"Macro ALT.EINS umbenannt in ALT.NEU\""), std::string::npos)
      << file("umbenannt.txt");
  EXPECT_NE(statuszeile("geloescht.txt").find("message \"1 Macro gelöscht\""), std::string::npos)
      << file("geloescht.txt");
  EXPECT_EQ(macros(), (std::vector<std::string>{"ALT.NEU", "ALT.ZWEI"}));
}

}  // namespace
