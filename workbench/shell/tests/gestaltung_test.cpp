/*
** The designers and the dialogs behind them as a user drives them, through
** the zolmgen binary on the sample: the mask designer's status line, radio
** buttons, title preview and tool palette link; the report designer's
** separator lines and test print; the standard report's field list; the
** program's colour table; the file description's rule of type and name;
** and the current row of the workbench's pick lists.
*/
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "workbench/shell/tests/beispielordner.h"

namespace {

using beispiel_test::Beispielordner;
using beispiel_test::designer;

/* The mask designer in character mode (parameter line 184 "0"): a first
** start writes the parameter file, whose line is then set. */
class Zeichenmodus : public Beispielordner {
 protected:
  void SetUp() override {
    Beispielordner::SetUp();
    ASSERT_EQ(starten("quit\n"), 0) << file("stderr.txt");
    parameterzeile(184, "0");
  }
};

/* The texts of the designer's message pane are read whole: the box and
** block modes' texts fit the pane (written narrower where they must). */
TEST_F(Zeichenmodus, TheDesignersMessagesFitTheStatusLine) {
  ASSERT_EQ(starten(designer(1) + "key Shift+F3\ndump box\nkey Esc\nkey Shift+F8\ndump block\nkey Esc\nkey Esc\n"
                                  "key Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string box = statuszeile("box.txt"), block = statuszeile("block.txt");
  EXPECT_NE(box.find("message \"Box kann mit Maus/Cursortasten gezeichnet werden.\" pane"), std::string::npos) << box;
  EXPECT_NE(block.find("message \"Maskenausschnitt kann markiert werden.\" pane"), std::string::npos) << block;
}

/* In "Datei schreiben/lesen" Cursor Down moves the choice to the next
** radio button of the group and Cursor Up back, as the letters do. */
TEST_F(Zeichenmodus, CursorKeysMoveAlongTheRadioButtons) {
  ASSERT_EQ(starten(designer(1) + "key Shift+F7\ndump anfang\nkey Down\ndump runter\nkey Up\ndump hoch\nkey Esc\n"
                                  "key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  /* the state of the radio button "lesen": the word after its kind */
  auto gewaehlt = [this](const std::string& d) {
    const std::string t = file(d), art = "Maske aus Datei &lesen\" kind radiobutton ";
    const size_t p = t.find(art);
    if (p == std::string::npos) return std::string("<none>");
    const size_t a = p + art.size();
    return t.substr(a, t.find_first_of(" \n", a) - a);
  };
  EXPECT_EQ(gewaehlt("anfang.txt"), "unchecked") << file("anfang.txt");
  EXPECT_EQ(gewaehlt("runter.txt"), "checked") << file("runter.txt");
  EXPECT_EQ(gewaehlt("hoch.txt"), "unchecked") << file("hoch.txt");
}

/* A box drawn from the mask's first row leaves the title preview of row 2
** standing. */
TEST_F(Zeichenmodus, ABoxFromRowOneKeepsTheTitlePreview) {
  ASSERT_EQ(starten(designer(1) + "dump vorher\nkey Shift+F3\nkey Enter\nkey Down\nkey Down\nkey Down\nkey Right\n"
                                  "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                                  "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                                  "key Right\nkey Enter\ndump box\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"
                                  "key Esc\nquit\n"),
            0)
      << file("stderr.txt");
  EXPECT_NE(dump_row(file("vorher.txt"), 0, 2).find("Artikelstamm"), std::string::npos) << file("vorher.txt");
  EXPECT_NE(dump_row(file("box.txt"), 0, 2).find("Artikelstamm"), std::string::npos) << file("box.txt");
}

/* The seconds of the wall clock when a file was last written. */
double geschrieben(const std::string& pfad) {
  struct stat st {};
  if (stat(pfad.c_str(), &st) != 0) return 0;
  return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

/* The graphics designer without its tool palette says so on the message
** line, whether the palette cannot be started, ends before it answers or
** runs without answering, and works on; a palette that never answers holds
** the designer for its 2000 ms of waiting, not longer. (The workbench runs
** from a folder of its own, with no palette, with one that ends at once or
** with one that notes when it started and then waits to be let go.) */
TEST_F(Beispielordner, TheDesignerSaysWhenThePaletteDoesNotAnswer) {
  /* a first start with the workbench of the build prepares the folder */
  ASSERT_EQ(starten("quit\n"), 0) << file("stderr.txt");
  const std::string bin = dir_ + "/bin";
  std::filesystem::create_directories(bin);
  std::filesystem::copy_file(ZOLMGEN, bin + "/zolmgen");
  const std::string stumm = "#!/bin/sh\ndate +%s.%N > '" + dir_ + "/palette_start'\ni=0\n"
                            "while [ $i -lt 1200 ] && [ -d '" + dir_ + "' ] && [ ! -e '" + dir_ + "/palette_ende' ]; do\n"
                            "  sleep 0.1; i=$((i+1))\ndone\n";
  const struct {
    const char* fall;
    std::string palette; /* the program beside the workbench, none when empty */
    const char* meldung;
  } faelle[] = {
      {"none", "", "Ohne Werkzeug-Palette: designtools nicht startbar (Fehler "},
      {"ends", "#!/bin/sh\nexit 0\n", "Ohne Werkzeug-Palette: designtools vorzeitig beendet\""},
      {"silent", stumm, "Ohne Werkzeug-Palette: designtools antwortet nicht\""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    std::filesystem::remove(bin + "/designtools");
    std::filesystem::remove(dir_ + "/palette_start");
    std::filesystem::remove(dir_ + "/palette_ende");
    if (!f.palette.empty()) {
      std::ofstream(bin + "/designtools") << f.palette;
      std::filesystem::permissions(bin + "/designtools", std::filesystem::perms::owner_all);
    }
    const int code = starten(designer(1) + "dump designer\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n", {}, bin + "/zolmgen");
    std::ofstream(dir_ + "/palette_ende");
    ASSERT_EQ(code, 0) << file("stderr.txt");
    const std::string s = statuszeile("designer.txt");
    EXPECT_NE(s.find(std::string("message \"") + f.meldung), std::string::npos) << s;
    EXPECT_EQ(s.find("\" cut"), std::string::npos) << "the notice is cut: " << s;
    EXPECT_NE(s.find("pane \"Maske: 1\""), std::string::npos) << "the designer works on: " << s;
    if (std::string(f.fall) == "silent") {
      /* from the palette's start to the designer's next screen: the wait
      ** of 2 s and what a loaded machine adds, far from the minute the
      ** designer once waited */
      const double start = std::atof(file("palette_start").c_str());
      ASSERT_GT(start, 0) << "the palette did not start";
      EXPECT_LT(geschrieben(dir_ + "/designer.txt") - start, zolm_test::deadline_s(10)) << "the designer waited";
    }
  }
}

/* The report designer: a new report 2 of ZOLMBSP1 with two head lines and
** one data line. */
const char* const kReportNeu =
    "wait 300\nkey Alt+r\nkey Enter\ntype ZOLMBSP1\nkey Enter\ntype 2\nkey Enter\nkey Enter\ntype Testreport\n"
    "key Enter\nkey Enter\nkey Enter\ntype 60\nkey Enter\ntype 80\nkey Enter\ntype 2\nkey Enter\nkey Enter\n"
    "type 1\nkey Enter\nkey Enter\nkey Enter\n";

/* The separator lines of the sections are printed in the highlight
** colours: in the workbench's standard colours as headings, on the
** highlight colour, not in black on grey. */
TEST_F(Beispielordner, TheReportsSeparatorLinesStandInTheHighlightColours) {
  ASSERT_EQ(starten(std::string(kReportNeu) + "dump editor\nsnap editor\nkey Esc\nkey Esc\nkey Esc\nquit\n"), 0)
      << file("stderr.txt");
  const std::string d = file("editor.txt");
  ASSERT_NE(dump_row(d, 0, 1).find("=====Kopf"), std::string::npos) << d;
  ASSERT_NE(dump_row(d, 0, 4).find("=====Daten"), std::string::npos) << d;
  const zolm_test::Png p = zolm_test::read_png(dir_ + "/editor.png");
  ASSERT_GT(p.w, 0);
  /* the main window's client at x 72, y 53 (under the menu), the key bar
  ** 34 pixels, one row 26 pixels: the middle of rows 1 and 4 */
  auto anteil = [&p](int y, uint32_t farbe) {
    int n = 0;
    for (int x = 80; x < 940; ++x) n += p.at(x, y) == farbe;
    return n / 860.0;
  };
  for (int reihe : {1, 4}) {
    const int y = 53 + 34 + (reihe - 1) * 26 + 13 + 4;
    EXPECT_GT(anteil(y, 0x000080), 0.5) << "row " << reihe << " is not on the highlight colour";
    EXPECT_LT(anteil(y, 0xC0C0C0), 0.1) << "row " << reihe << " stands on grey";
  }
}

/* After the test print (F7) to a printer of the print dialog, the
** "Probedruck" window is gone: the layout editor and then report
** management show no window over their fields. */
TEST_F(Beispielordner, TheTestPrintWindowIsClosedAfterThePrint) {
  const std::string drucker = dir_ + "/drucker";
  std::filesystem::create_directories(drucker);
  std::filesystem::permissions(drucker, std::filesystem::perms::owner_all);
  std::ofstream(drucker + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << drucker << "/liste.pdf\r\n"
                                      << "[devices]\r\nListe=pdf," << drucker << "/liste.pdf\r\n";
  ASSERT_EQ(starten(std::string(kReportNeu) + "key F7\nkey Enter\nkey Enter\ndump editor\nkey Esc\ndump verwaltung\n"
                                               "key Esc\nkey Esc\nquit\n",
                    {"ZOLM_WINDIR=" + drucker}),
            0)
      << file("stderr.txt");
  EXPECT_TRUE(std::filesystem::exists(drucker + "/liste.pdf")) << "no test print";
  for (const char* d : {"editor.txt", "verwaltung.txt"}) {
    EXPECT_EQ(file(d).find("\"Probedruck\""), std::string::npos) << file(d);
  }
  EXPECT_NE(file("verwaltung.txt").find("Variable mit Druckdatei"), std::string::npos) << file("verwaltung.txt");
}

/* The standard report's list editor "Druck-Felder": its window's top row
** is row 4, 76 columns wide, centred across the screen. */
TEST_F(Zeichenmodus, TheStandardReportsFieldListStandsAtRowFour) {
  ASSERT_EQ(starten(designer(2) + "key Shift+F2\ntype ARTIKEL\nkey Enter\nkey Enter\ntype 5\nkey Enter\nkey Enter\n"
                                  "type 40\nkey Enter\nkey Enter\nkey Enter\ntype Artikelliste\nkey Enter\nkey Space\n"
                                  "key Alt+o\ndump liste\nkey F12\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string d = file("liste.txt");
  EXPECT_NE(d.find("current title \"Druck-Felder (RETURN=aktuelle Zeile bearbeiten, F12=Speichern, ESC=Abbruch)\" "
                   "row 4 column 3 rows "),
            std::string::npos)
      << d;
  EXPECT_NE(d.find(" columns 76 "), std::string::npos) << d;
}

/* The button "MS-DOS-Far&ben im Programm ZOLMBSP1" of "Generator-Parameter"
** edits the program's colour table: NORMAL set to 5 on 1 is saved into
** the program description (GG data 27-30). */
TEST_F(Beispielordner, TheProgramsColourTableIsEditedAndSaved) {
  ASSERT_EQ(starten("wait 300\nkey Alt+g\ntype ZOLMBSP1\nkey Tab\nkey F6\nkey Alt+b\ndump farben\ntype 05\nkey Tab\n"
                    "type 01\nkey F12\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  EXPECT_NE(file("farben.txt").find("current title \"MS-DOS-Farben im Programm ZOLMBSP1\""), std::string::npos)
      << file("farben.txt");
  const std::string b = bibliothek("zolmbsp1.pgm");
  const size_t gg = b.find("type = \"GG\"");
  ASSERT_NE(gg, std::string::npos) << b;
  const size_t a = b.find("data = \"", gg) + 8;
  const std::string daten = b.substr(a, b.find('"', a) - a);
  ASSERT_GE(daten.size(), 30u) << daten;
  EXPECT_EQ(daten.substr(26, 4), "0501") << daten;
}

/* One rule of type and name for zolm-load and the editor: a text field's
** name ends in "$". zolm-load names the field and the rule; the editor's
** save refuses it with the rule; the editor's type field takes no "A"
** for a name without "$". */
TEST_F(Beispielordner, TheTypeOfAFieldAndItsNameFollowOneRule) {
  std::ofstream(dir_ + "/kunde.txt") << "library = ZOLMDLIB\nname = \"zolmdlib\"\n\n"
                                        "[record]\nfile = \"KUNDE\"\nitem = \"#K00\"\npart1 = 001\ncase = \"N\"\n\n"
                                        "[record]\nfile = \"KUNDE\"\nitem = \"#LEN\"\nreclen = 00020\n\n"
                                        "[record]\nfile = \"KUNDE\"\nitem = \"#SEK\"\ntype = \"0\"\n\n"
                                        "[record]\nfile = \"KUNDE\"\nitem = \"#TYP\"\ntype = \"E\"\n\n"
                                        "[record]\nfile = \"KUNDE\"\nitem = \"NAME\"\nsequence = 001\ntype = \"A\"\n"
                                        "length = 020\n";
  ASSERT_EQ(laden({dir_ + "/kunde.txt"}, true), 0) << file("laden.txt");
  const std::string l = file("laden.txt");
  EXPECT_NE(l.find("field NAME of KUNDE: a text field (type A) needs a name ending in \"$\""), std::string::npos) << l;
  /* the list of KUNDE: F12 saves; then a new line ORT typed A */
  ASSERT_EQ(starten("wait 300\nkey Alt+d\nkey Enter\ntype KUNDE\nkey Enter\nkey Enter\nkey Enter\nkey F12\n"
                    "dump speichern\nkey Enter\nkey Down\ntype ORT\nkey Enter\ntype A\ndump typ\nkey Esc\n"
                    "key Alt+n\nkey Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string s = file("speichern.txt");
  EXPECT_NE(s.find("Feldtyp ist fehlerhaft bei Feld 'NAME'"), std::string::npos) << s;
  EXPECT_NE(s.find("Ein Textfeld (Typ A) hat einen Namen mit '$' am Ende."), std::string::npos) << s;
  EXPECT_NE(statuszeile("typ.txt").find("message \"Zulässige Zeichen: <DNP>\""), std::string::npos)
      << statuszeile("typ.txt");
  EXPECT_EQ(dump_row(file("typ.txt"), 0, 8).substr(0, 26), "  ORT                   N ") << file("typ.txt");
  /* nothing was saved: KUNDE keeps its one field */
  const std::string d = bibliothek("zolmdlib");
  EXPECT_EQ(d.find("item = \"ORT\""), std::string::npos) << d;
}

/* The key editor on ARTIKEL: RETURN on the empty second row ends the key's
** parts. A key with a text field goes on to the case box, which keeps the
** focus until it is answered ("J" checks it); a key of numeric fields only
** passes over the box to "F12 = Speichern". Neither asks a question before
** the save button is pressed; the stored keys carry the case flag J and N. */
TEST_F(Beispielordner, TheKeyEditorKeepsTheFocusOnTheKeysOwnFields) {
  ASSERT_EQ(starten("wait 300\nkey Alt+d\nkey Enter\ntype ARTIKEL\nkey Enter\nkey F6\nkey Enter\nkey Enter\n"
                    "dump kasten\ntype J\ndump knopf0\nkey Enter\ndump frage0\nkey Alt+j\n"
                    "type PREIS\nkey Enter\nkey Enter\ndump knopf1\nkey Enter\ndump frage1\nkey Alt+j\nkey Alt+b\n"
                    "key Esc\nkey Esc\nkey Esc\nquit\n"),
            0)
      << file("stderr.txt");
  auto fokus = [&](const std::string& dump) {
    for (const std::string& z : text_lines(file(dump)))
      if (z.rfind("  drawn ", 0) == 0 && z.size() > 6 && z.compare(z.size() - 6, 6, " focus") == 0) return z;
    return std::string("<no control has the focus>");
  };
  const std::string kasten = file("kasten.txt");
  EXPECT_NE(fokus("kasten.txt").find("kind checkbox unchecked focus"), std::string::npos) << kasten;
  EXPECT_NE(dump_row(kasten, 0, 7).find("ARTNR$"), std::string::npos) << kasten;
  EXPECT_EQ(file("kasten.txt").find("speichern ?"), std::string::npos) << kasten;
  EXPECT_NE(fokus("knopf0.txt").find("\"F12 = Speichern\" kind pushbutton focus"), std::string::npos)
      << file("knopf0.txt");
  EXPECT_EQ(file("knopf0.txt").find("speichern ?"), std::string::npos) << file("knopf0.txt");
  EXPECT_NE(file("knopf0.txt").find("kind checkbox checked"), std::string::npos) << file("knopf0.txt");
  EXPECT_NE(file("frage0.txt").find("Schlüssel speichern ?"), std::string::npos) << file("frage0.txt");
  /* key 1 of PREIS alone: no case box to stop at */
  EXPECT_NE(fokus("knopf1.txt").find("\"F12 = Speichern\" kind pushbutton focus"), std::string::npos)
      << file("knopf1.txt");
  EXPECT_NE(dump_row(file("knopf1.txt"), 0, 7).find("PREIS"), std::string::npos) << file("knopf1.txt");
  EXPECT_EQ(file("knopf1.txt").find("speichern ?"), std::string::npos) << file("knopf1.txt");
  EXPECT_NE(file("frage1.txt").find("Schlüssel speichern ?"), std::string::npos) << file("frage1.txt");
  const std::string d = bibliothek("zolmdlib");
  EXPECT_NE(d.find("item = \"#K00\"\npart1 = 001\ncase = \"J\""), std::string::npos) << d;
  EXPECT_NE(d.find("item = \"#K01\"\npart1 = 003\ncase = \"N\""), std::string::npos) << d;
}

/* Every pick list shows its current row: in the workbench's standard
** colours the row under the cursor stands on the mark colour, the others
** do not (the file list of F2 in "Verwalten Datei-Beschreibungen"). */
TEST_F(Beispielordner, APickListShowsItsCurrentRow) {
  std::ofstream(dir_ + "/mehr.txt") << "library = ZOLMDLIB\nname = \"zolmdlib\"\n\n"
                                       "[record]\nfile = \"AAA\"\nitem = \"#TYP\"\ntype = \"E\"\n\n"
                                       "[record]\nfile = \"BBB\"\nitem = \"#TYP\"\ntype = \"E\"\n";
  ASSERT_EQ(laden({dir_ + "/mehr.txt"}, true), 0) << file("laden.txt");
  ASSERT_EQ(starten("wait 300\nkey Alt+d\nkey Enter\nkey F2\nkey Down\ndump liste\nsnap liste\nkey Esc\nkey Esc\n"
                    "key Esc\nquit\n"),
            0)
      << file("stderr.txt");
  const std::string d = file("liste.txt");
  /* the list's level: its window's place on the screen */
  const std::vector<std::string> e = ebenen("liste.txt");
  ASSERT_GE(e.size(), 2u) << d;
  const std::string& l = e.back();
  const int x = std::stoi(l.substr(l.find(" x ") + 3)), y = std::stoi(l.substr(l.find(" y ") + 3));
  const int h = std::stoi(l.substr(l.find(" h ") + 3));
  const int zeilen = std::stoi(l.substr(l.find(" rows ") + 6));
  const zolm_test::Png p = zolm_test::read_png(dir_ + "/liste.png");
  ASSERT_GT(p.w, 0);
  /* the share of each row's most common colour, at the left of the list */
  std::vector<uint32_t> grund;
  const int hoehe = (h - 25) / std::max(1, zeilen);
  for (int r = 0; r < zeilen; ++r) {
    std::map<uint32_t, int> n;
    const int yy = y + 25 + r * hoehe + hoehe / 2;
    for (int xx = x + 6; xx < x + 14; ++xx) ++n[p.at(xx, yy)];
    grund.push_back(std::max_element(n.begin(), n.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
  }
  /* one row stands out: the current one */
  std::map<uint32_t, int> zaehler;
  for (uint32_t g : grund) ++zaehler[g];
  EXPECT_GE(zaehler.size(), 2u) << "every row looks alike: " << d;
}

}  // namespace
