/*
** Acceptance of the mask built-ins beside the field loop: the program
** extraprog (written the way generated programs look) runs headless under
** automation scripts and is checked on what its macros logged, on its text
** dumps and on its screenshots.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class ExtraProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({EXTRAPROG}, script, {"ZOLMINI=" + dir_}); }
  std::vector<std::string> log() { return lines("extraprog.log"); }
  /* The logged lines that begin with a word. */
  std::vector<std::string> log_of(const std::string& wort) {
    std::vector<std::string> out;
    for (const std::string& l : log()) {
      if (l.rfind(wort + " ", 0) == 0) out.push_back(l);
    }
    return out;
  }
  void touch(const std::string& name) {
    const std::string pfad = dir_ + "/" + name;
    const size_t schnitt = pfad.find_last_of('/');
    win::make_directory(pfad.substr(0, schnitt));
    std::ofstream(pfad) << "x";
  }
};

}  // namespace

TEST_F(ExtraProgram, ALineOfTheSelectionListIsEditedInPlaceColumnByColumn) {
  ASSERT_EQ(run("key F2\n"
                "key Down\nkey Enter\n"
                "dump zelle\nsnap zelle\n"
                "type Bolzen\nkey Enter\ntype 3,75\nkey Enter\ntype 01.03.2026\nkey Enter\n"
                "dump nach\nsnap nach\n"
                /* line 3: a separator typed into a text, a cell taken with Tab,
                ** back with Shift+Tab, Esc in the date drops that cell only */
                "key Down\nkey Enter\ntype a;b\nkey Tab\ntype 1234,5\nkey Shift+Tab\n"
                "key End\ntype c\nkey Enter\nkey Enter\ntype 09.09.2026\nkey Esc\n"
                /* line 1 left at its first cell with the cursor key */
                "key Up\nkey Up\nkey Enter\ntype Stift\nkey Down\n"
                "key Esc\nkey Esc\n"),
            0);
  const std::vector<std::string> l = log();
  const std::vector<std::string> erwartet = {
      "SELAEDIT 0<2;Bolzen;3,75;01.03.2026>", " 13 1",
      "SELAEDIT 1<3;a bc;1.234,50;>", " 27 1",
      "SELAEDIT 0<1;Stift;12,50;14.12.2026>", " 255 2",
      "ZEILE 1<1;Stift;12,50;14.12.2026>", "ZEILE 2<2;Bolzen;3,75;01.03.2026>",
      "ZEILE 3<3;a bc;1.234,50;>", "ZEILE 4<4;;;>", "ENDE"};
  EXPECT_EQ(l, erwartet);
  /* The input lies over the cell of the cursor line; the line shows the
  ** new values afterwards, in the list's columns. */
  const std::string z = file("zelle.txt");
  EXPECT_NE(z.find("|2  Mutter______50,00"), std::string::npos) << z;
  const std::string n = file("nach.txt");
  EXPECT_NE(n.find("Bolzen"), std::string::npos) << n;
  EXPECT_NE(n.find("3,75"), std::string::npos) << n;
  EXPECT_NE(n.find("01.03.2026"), std::string::npos) << n;
}

TEST_F(ExtraProgram, ColumnListsThatDoNotFitTheListAreRefusedWithoutAnInput) {
  ASSERT_EQ(run("key F2\nkey F1\nkey Esc\nkey Esc\n"), 0);
  const std::vector<std::string> f = log_of("FALSCH");
  /* other counts, a column the list does not have, an unknown type, no length */
  EXPECT_EQ(f, (std::vector<std::string>{"FALSCH 3<>", "FALSCH 3<>", "FALSCH 3<>", "FALSCH 3<>"}));
  EXPECT_EQ(log_of("ZEILE").at(1), "ZEILE 2<2;Mutter;1.250,00;01.02.2026>") << "nothing changed";
}

TEST_F(ExtraProgram, AFieldIsEditedAtARowAndColumnOutsideTheMaskFields) {
  ASSERT_EQ(run("key F3\ntype 7,25\nkey Enter\nkey Esc\n"), 0);
  const std::vector<std::string> l = log();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "EDITFIELD 0< 7,25>");
  EXPECT_EQ(l[1], " 13");
  EXPECT_EQ(l[2], "ZU_BREIT 6132< 7,25>") << "a field past the window's edge is refused, the value kept";
}

TEST_F(ExtraProgram, ADataFileIsChosenFromTheFilesOfAFolder) {
  for (const char* f : {"daten/kunden.zol", "daten/kunden", "daten/kunden.i1", "daten/Artikel.DBF",
                        "daten/notiz.txt", "daten/lager.zol", "daten/unter.zol/x", "leer/notiz.txt"}) {
    touch(f);
  }
  ASSERT_EQ(run("key F4\ndump dateien\nsnap dateien\nkey Down\nkey Enter\n"
                "key F4\nkey Esc\n"
                "key F8\ndump leer\nkey Esc\n"),
            0);
  /* the indexed files by their header, the dBASE files, each once, sorted
  ** without regard to case; no folder, no other file */
  const std::string d = file("dateien.txt");
  EXPECT_NE(d.find("title \"Dateien\" row 4 column 10"), std::string::npos) << d;
  EXPECT_EQ(dump_row(d, 1, 1), "Artikel") << d;
  EXPECT_EQ(dump_row(d, 1, 2), "kunden ") << d;
  EXPECT_EQ(dump_row(d, 1, 3), "lager  ") << d;
  EXPECT_EQ(d.find("unter"), std::string::npos) << d;
  EXPECT_EQ(log_of("SELECTDB"), (std::vector<std::string>{"SELECTDB 0<kunden>", "SELECTDB 0<>", "SELECTDB 0<>"}));
  EXPECT_EQ(file("leer.txt").find("level 1"), std::string::npos) << "no list for a folder without data files";
}
