/*
** Acceptance of the mask built-ins beside the field loop: the program
** extraprog (written the way generated programs look) runs headless under
** automation scripts and is checked on what its macros logged, on its text
** dumps and on its screenshots.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/pictures.h"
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
      if (l.size() > wort.size() && l.compare(0, wort.size(), wort) == 0 &&
          (l[wort.size()] == ' ' || l[wort.size()] == '-'))
        out.push_back(l);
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
  /* Nothing of the input stays right of the list's last cell: the pixels
  ** between it and the window's edge are those of an unedited line. */
  int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0;
  const size_t fenster = n.find("\"Positionen\" class");
  ASSERT_NE(fenster, std::string::npos) << n;
  std::sscanf(n.c_str() + n.find(" x ", fenster), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
  const zolm_test::Png bild = zolm_test::read_png(dir_ + "/nach.png");
  const int rand = (ww - cw) / 2, oben = wy + wh - ch - rand, rh = ch / 5, rechts = wx + rand + cw - 1;
  for (int x = rechts - 1; x <= rechts; ++x) {
    for (int dy = 4; dy < rh - 4; ++dy) {
      EXPECT_EQ(bild.at(x, oben + 2 * rh + dy), bild.at(x, oben + 3 * rh + dy)) << x << "," << dy;
    }
  }
  EXPECT_NE(n.find("Bolzen"), std::string::npos) << n;
  EXPECT_NE(n.find("3,75"), std::string::npos) << n;
  EXPECT_NE(n.find("01.03.2026"), std::string::npos) << n;
}

TEST_F(ExtraProgram, TheMacrosOfTheLineEditRunBeforeAndAfterEachCellWithItsColumn) {
  ASSERT_EQ(run("key F2\nkey F2\ntype Welle\nkey Enter\nkey Enter\nkey Esc\nkey Esc\n"), 0);
  /* the macro after a cell sees the line with the cell taken */
  EXPECT_EQ(log_of("VOR"), (std::vector<std::string>{"VOR 2<1;Schraube;12,50;14.12.2026>",
                                                      "VOR 3<1;Welle;12,50;14.12.2026>"}));
  EXPECT_EQ(log_of("NACH"), (std::vector<std::string>{"NACH 2<1;Welle;12,50;14.12.2026>",
                                                       "NACH 3<1;Welle;12,50;14.12.2026>"}));
  EXPECT_EQ(log_of("MITMACROS"), (std::vector<std::string>{"MITMACROS 0<1;Welle;12,50;14.12.2026>"}));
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

TEST_F(ExtraProgram, AFieldMovedInTheFieldOrderIsWhereEnterAndTabGo) {
  /* F6 in NAME (place 1) moves it behind ORT; NAME stays the current field */
  ASSERT_EQ(run("key F6\ndump bewegt\nkey Enter\ndump liste\nkey Shift+Tab\nkey Shift+Tab\ndump oben\nkey Esc\n"),
            0);
  EXPECT_EQ(log_of("REIHENFOLGE"), (std::vector<std::string>{"REIHENFOLGE 0<>", "REIHENFOLGE-1<>"}));
  EXPECT_EQ(log_of("FELD"), (std::vector<std::string>{"FELD 2<>"})) << "the current field moved with its field";
  /* Enter leaves NAME (its macro runs) for the list box; back twice
  ** reaches ORT, now the first field */
  const std::vector<std::string> l = log();
  std::vector<std::string> felder;
  for (const std::string& z : l) {
    if (z == "NAME" || z == "ORT") felder.push_back(z);
  }
  EXPECT_EQ(felder, (std::vector<std::string>{"NAME"})) << file("extraprog.log");
  EXPECT_EQ(file("bewegt.txt").find("\" kind edit sel 0 0 limit 15 focus"), std::string::npos)
      << "ORT's edit did not take the focus: " << file("bewegt.txt");
  EXPECT_NE(file("liste.txt").find("kind listbox extended items 4 selected 1 \"Birne\t2\" focus"), std::string::npos)
      << file("liste.txt");
  EXPECT_NE(file("oben.txt").find("text \"Bremen\" kind edit sel 0 6 limit 15 focus"), std::string::npos)
      << file("oben.txt");
}

TEST_F(ExtraProgram, ListStatementsAnswerForTheListAndComboBoxOfTheMask) {
  ASSERT_EQ(run("dump vorher\nsnap vorher\nkey F5\nsnap tabs\nkey Esc\n"), 0);
  EXPECT_EQ(log_of("AUSWAHL"), (std::vector<std::string>{"AUSWAHL 0<Birne\t2>", "AUSWAHL 0<Hamburg>", "AUSWAHL 0<>"}));
  /* The second column of the list ("1" behind "Apfel" and a tab) moves
  ** left to the new tab stop of 4 characters: the dark pixels of the first
  ** item's row, right of the word, begin further left. */
  const std::string d = file("vorher.txt");
  int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0, lx = 0, ly = 0, lw = 0;
  std::sscanf(d.c_str() + d.find(" x "), " x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh, &cw, &ch);
  std::sscanf(d.c_str() + d.find("\"ListBox\" id 6002"), "\"ListBox\" id 6002 x %d y %d w %d", &lx, &ly, &lw);
  const int x0 = wx + (ww - cw) / 2 + lx, y0 = wy + wh - ch - (ww - cw) / 2 + ly;
  auto zweite_spalte = [&](const std::string& bild) {
    const zolm_test::Png p = zolm_test::read_png(dir_ + "/" + bild);
    for (int x = x0 + lw / 4; x < x0 + lw - 4; ++x) {
      for (int y = y0 + 4; y < y0 + 26; ++y) {
        if ((p.at(x, y) & 0xFF) < 0x60) return x - x0;
      }
    }
    return -1;
  };
  const int vorher = zweite_spalte("vorher.png"), nachher = zweite_spalte("tabs.png");
  EXPECT_GT(vorher, 0);
  EXPECT_GT(nachher, 0);
  EXPECT_LT(nachher, vorher - 40) << vorher << " -> " << nachher;
  /* a list box, a combo box, no width, another mask */
  EXPECT_EQ(log_of("TABSTOPS"),
            (std::vector<std::string>{"TABSTOPS 0<>", "TABSTOPS-1<>", "TABSTOPS-2<>", "TABSTOPS-1<>"}));
}

TEST_F(ExtraProgram, TheDropDownOfAComboBoxOpensAndClosesInItsField) {
  ASSERT_EQ(run("key F7\nkey Enter\nkey Enter\nkey Enter\nkey F7\ndump auf\nsnap auf\nkey F9\ndump zu\nkey Esc\n"), 0);
  EXPECT_EQ(log_of("AUFKLAPPEN"), (std::vector<std::string>{"AUFKLAPPEN-1<>", "AUFKLAPPEN 0<>"})) << "not in a text field";
  EXPECT_EQ(log_of("ZUKLAPPEN"), (std::vector<std::string>{"ZUKLAPPEN 0<>"}));
  EXPECT_NE(file("auf.txt").find("selected 2 \"Hamburg\" dropped focus"), std::string::npos) << file("auf.txt");
  EXPECT_NE(file("zu.txt").find("selected 2 \"Hamburg\" focus"), std::string::npos) << file("zu.txt");
}

