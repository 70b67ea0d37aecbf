/*
** Acceptance of the print preview: the program vorschauprog (written the
** way generated programs look) prints five pages with the preview
** recording on, or shows a recorder file of three documents, headless
** under an automation script; the tests read its dumps (page label, zoom
** box, buttons, titles, the button bar), its snapshots (the highlight of
** a search hit), its log and the PDF of the list printer.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "print/tests/umgebung.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

class Vorschau : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    zolm_test::ScriptedProgram::SetUp();
    std::ofstream(dir_ + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir_ << "/liste.pdf\r\n"
                                     << "[devices]\r\nListe=pdf," << dir_ << "/liste.pdf,LPT1:\r\n";
  }
  int run(const std::string& scenario, const std::string& script) {
    return run_scripted({VORSCHAUPROG, scenario}, script, {"ZOLM_WINDIR=" + dir_});
  }
  /* Three documents of two pages each: "Dokument d Seite p". */
  void three_documents() {
    std::string f;
    for (int d = 1; d <= 3; ++d) {
      f += "@S 0 0  600 600  256\r\n";
      for (int p = 1; p <= 2; ++p) {
        f += "@N 11000 15000  0 0 \r\n@F 0 240 240 0 0 F Courier New\r\n";
        std::string t = "Dokument " + std::to_string(d) + " Seite " + std::to_string(p);
        f += "@T 0 0 0 2880 " + std::to_string(t.size()) + " " + t + "\r\n";
      }
    }
    std::ofstream(dir_ + "/drei.rec", std::ios::binary) << f;
  }
  /* The line of a dump that holds all the given pieces ("" when none). */
  std::string line_with(const std::string& dump, const std::vector<std::string>& pieces) {
    for (const std::string& l : text_lines(file(dump + ".txt"))) {
      bool all = true;
      for (const std::string& p : pieces) all = all && l.find(p) != std::string::npos;
      if (all) return l;
    }
    return "";
  }
  std::string page_label(const std::string& dump) {
    std::string l = line_with(dump, {"id 1803"});
    size_t at = l.find("text \"");
    return at == std::string::npos ? "<none>" : l.substr(at + 6, l.find('"', at + 6) - at - 6);
  }
  std::string preview_title(const std::string& dump) {
    std::string l = line_with(dump, {"class \"PreviewTop\""});
    size_t at = l.find('"');
    return at == std::string::npos ? "<none>" : l.substr(at + 1, l.find('"', at + 1) - at - 1);
  }
  /* A number after a word in a dump line: "x 72" -> 72. */
  static int field(const std::string& line, const std::string& word) {
    size_t at = line.find(" " + word + " ");
    return at == std::string::npos ? -100000 : std::atoi(line.c_str() + at + word.size() + 2);
  }
  /* The screen point inside the zoom box's edit field. */
  std::string zoom_edit_point(const std::string& dump, int dx) {
    std::string top = line_with(dump, {"class \"PreviewTop\""});
    std::string combo = line_with(dump, {"id 1802"});
    int border = (field(top, "w") - std::atoi(top.c_str() + top.find("client ") + 7)) / 2;
    int client_h = std::atoi(top.c_str() + top.find('x', top.find("client ")) + 1);
    int x = field(top, "x") + border + field(combo, "x") + dx;
    int y = field(top, "y") + field(top, "h") - border - client_h + field(combo, "y") + 8;
    return std::to_string(x) + " " + std::to_string(y);
  }
};

TEST_F(Vorschau, ClosingTheListPrinterShowsThePagesInsteadOfPrintingThem) {
  ASSERT_EQ(run("bericht",
                "dump offen\nsnap offen\nkey Ctrl+PgDn\ndump s2\nkey Ctrl+PgDn\nkey Ctrl+PgDn\ndump s4\n"
                "key Ctrl+PgUp\ndump s3\nkey Ctrl+PgUp\nkey Ctrl+PgUp\ndump s1\nkey End\ndump ende\n"
                "key Home\ndump anfang\nkey PgDn\nkey PgDn\ndump blatt\nkey Esc\n"),
            0);
  EXPECT_EQ(preview_title("offen"), "Dokument 1");
  EXPECT_NE(line_with("offen", {"id 1805", "\"F1=&Drucken\""}), "");
  EXPECT_NE(line_with("offen", {"id 1808", "\"F2=Suchen\""}), "");
  EXPECT_NE(line_with("offen", {"id 1802", "text \"100 %\"", "items 10"}), "");
  EXPECT_EQ(line_with("offen", {"id 1806"}), "") << "no document buttons for one document";
  EXPECT_NE(line_with("offen", {"1805 \"Drucken...\""}), "") << "the system menu's print item";
  EXPECT_NE(line_with("offen", {"button 1 ", "@PRNTR.ICO"}), "") << "the printer icon at the print key";
  // Page-wise steps, the ends of the document, and window heights.
  EXPECT_EQ(page_label("offen"), "Seite 1");
  EXPECT_EQ(page_label("s2"), "Seite 2");
  EXPECT_EQ(page_label("s4"), "Seite 4");
  EXPECT_EQ(page_label("s3"), "Seite 3");
  EXPECT_EQ(page_label("s1"), "Seite 1") << "Ctrl+PgUp at a page's top goes to the page before";
  EXPECT_EQ(page_label("ende"), "Seite 5");
  EXPECT_EQ(page_label("anfang"), "Seite 1");
  EXPECT_EQ(page_label("blatt"), "Seite 2");
  // The recording was shown, not printed; the page shows its text in black.
  EXPECT_FALSE(win::file_exists(dir_ + "/liste.pdf"));
  zolm_test::Png bild = zolm_test::read_png(dir_ + "/offen.png");
  int schwarz = 0;
  for (uint32_t p : bild.px) schwarz += p == 0;
  EXPECT_GT(schwarz, 200);
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU ZU 1");
}

/* F2 opens the run time's window "Suchen" of 7 rows and 44 columns over
** the preview: two check boxes, the text "Suchen nach" with the search
** text at row 4, column 14 (the cursor starts there), and the buttons
** "S&uchen" and "&Abbrechen". Enter leaves the text for "S&uchen", Enter
** on it searches; its key Alt+U searches again. */
TEST_F(Vorschau, SearchFindsEachOccurrenceThenSaysItIsNotFound) {
  ASSERT_EQ(run("bericht",
                "key F2\ndump maske\nsnap maske\ntype summe\nkey Enter\nkey Enter\ndump t1\nsnap t1\nkey Alt+u\n"
                "dump t2\nkey Alt+u\ndump t3\nkey Alt+u\ndump nichts\nkey Enter\ndump wieder\nkey Alt+u\ndump neu\n"
                "key Esc\nkey Esc\n"),
            0);
  const std::string maske = file("maske.txt");
  EXPECT_NE(line_with("maske", {"level 2 current title \"Suchen\"", "rows 7 columns 44"}), "") << maske;
  EXPECT_EQ(dump_row(maske, 2, 4).substr(0, 12), " Suchen nach");
  EXPECT_NE(line_with("maske", {"text \"Gross-Kleinschreibung beachten\"", "checkbox unchecked"}), "")
      << "case is ignored at first";
  EXPECT_NE(line_with("maske", {"text \"Suche auf aktueller Seite beginnen\"", "checkbox checked"}), "");
  EXPECT_NE(line_with("maske", {"text \"S&uchen\"", "pushbutton"}), "");
  EXPECT_NE(line_with("maske", {"text \"&Abbrechen\"", "pushbutton"}), "");
  EXPECT_EQ(line_with("maske", {"#32770"}), "") << "no dialog";
  EXPECT_EQ(dump_row(file("t1.txt"), 2, 4), " Suchen nach summe                          ")
      << "the text typed at once is the search text, at column 14";
  // "Zwischensumme 19,75 summe" on page 2 holds two hits, "SUMME" on page 4 one.
  EXPECT_EQ(page_label("t1"), "Seite 2");
  EXPECT_EQ(page_label("t2"), "Seite 2");
  EXPECT_EQ(page_label("t3"), "Seite 4");
  EXPECT_NE(line_with("nichts", {"class \"zolm_wnd\"", "\"Fehler\""}), "");
  EXPECT_NE(file("nichts.txt").find("'summe' nicht gefunden"), std::string::npos);
  EXPECT_NE(line_with("wieder", {"\"Suchen\"", "active focus"}), "") << "the search window goes on";
  // After the message the next search starts over on the shown page.
  EXPECT_EQ(page_label("neu"), "Seite 4");
  // The hit is drawn in the highlight colour.
  zolm_test::Png bild = zolm_test::read_png(dir_ + "/t1.png");
  int hervor = 0;
  for (uint32_t p : bild.px) hervor += p == 0x000080;
  EXPECT_GT(hervor, 50);
}

TEST_F(Vorschau, SearchWithCaseAndFromTheFirstPage) {
  ASSERT_EQ(run("bericht",
                "key Ctrl+PgDn\nkey Ctrl+PgDn\nkey F2\ntype summe\nkey Alt+u\ndump aktuell\nkey Esc\n"
                "key F2\nkey Up\nkey Space\nkey Up\nkey Space\ndump optionen\nkey Alt+u\ndump klein\n"
                "key Alt+u\ndump klein2\nkey Esc\nkey Esc\n"),
            0);
  // From page 3 on: the occurrences of page 2 are not found.
  EXPECT_EQ(page_label("aktuell"), "Seite 4");
  // The options are kept; case ticked, from the first page: only "summe"
  // as written, twice on page 2.
  EXPECT_EQ(dump_row(file("optionen.txt"), 2, 4), " Suchen nach summe                          ");
  EXPECT_NE(line_with("optionen", {"text \"Gross-Kleinschreibung beachten\"", "checkbox checked"}), "");
  EXPECT_NE(line_with("optionen", {"text \"Suche auf aktueller Seite beginnen\"", "checkbox unchecked"}), "");
  EXPECT_EQ(page_label("klein"), "Seite 2");
  EXPECT_EQ(page_label("klein2"), "Seite 2");
  EXPECT_EQ(line_with("klein2", {"\"Fehler\""}), "") << "the second \"summe\" of the line";
}

/* A changed text starts a new search: the old hit loses its highlight
** even when the new text is not found. */
TEST_F(Vorschau, ANewSearchRemovesTheOldHighlight) {
  ASSERT_EQ(run("bericht", "key F2\ntype summe\nkey Alt+u\ndump treffer\nsnap treffer\nkey Up\n"
                           "type fehlt\nkey Enter\nkey Alt+u\ndump nichts\nsnap nichts\nkey Enter\nkey Esc\nkey Esc\n"),
            0);
  ASSERT_NE(file("nichts.txt").find("'fehlt' nicht gefunden"), std::string::npos);
  // The highlight colour on the pages above the search window: the hit's
  // line at the top of the view.
  auto hervorgehoben = [&](const std::string& name) {
    const std::string top = line_with(name, {"class \"PreviewTop\""});
    const int border = (field(top, "w") - std::atoi(top.c_str() + top.find("client ") + 7)) / 2;
    const int client_h = std::atoi(top.c_str() + top.find('x', top.find("client ")) + 1);
    const int oben = field(top, "y") + field(top, "h") - border - client_h +
                     field(line_with(name, {"child \"PreviewDisplay\""}), "y");
    const int unten = field(line_with(name, {"\"Suchen\" class \"zolm_wnd\""}), "y");
    zolm_test::Png bild = zolm_test::read_png(dir_ + "/" + name + ".png");
    int n = 0;
    for (int y = std::max(0, oben); y < std::min(unten, bild.h); ++y) {
      for (int x = 0; x < bild.w; ++x) n += bild.at(x, y) == 0x000080;
    }
    return n;
  };
  EXPECT_GT(hervorgehoben("treffer"), 50);
  EXPECT_EQ(hervorgehoben("nichts"), 0);
}

/* Escape closes the search window without searching: a text that is on a
** later page leaves the view where it was, with no highlight. */
TEST_F(Vorschau, EscapeClosesTheSearchWindowWithoutSearching) {
  ASSERT_EQ(run("bericht", "snap vorher\nkey F2\ntype summe\nkey Esc\ndump zu\nsnap zu\nkey Esc\n"), 0);
  EXPECT_EQ(line_with("zu", {"\"Suchen\""}), "") << file("zu.txt");
  EXPECT_NE(line_with("zu", {"class \"PreviewTop\"", "active"}), "");
  EXPECT_EQ(page_label("zu"), "Seite 1");
  zolm_test::Png vorher = zolm_test::read_png(dir_ + "/vorher.png");
  zolm_test::Png zu = zolm_test::read_png(dir_ + "/zu.png");
  EXPECT_TRUE(vorher == zu) << "the preview as it was, with its button bar";
  EXPECT_NE(line_with("zu", {"button 1 ", "@PRNTR.ICO"}), "");
}

/* While the recording is taken into the preview the message line names
** each document ("Dokument 1" ...) and is cleared at the end; the program's
** ON MESSAGE macro sees these messages. The answer to a search is the
** user's: it is shown, never handed to that macro. */
TEST_F(Vorschau, LoadingNamesEachDocumentOnTheMessageLine) {
  three_documents();
  ASSERT_EQ(run("meldung", "dump offen\nkey F2\ntype fehlt\nkey Alt+u\ndump nichts\nkey Enter\nkey Esc\nkey Esc\n"),
            0);
  const std::vector<std::string> log = lines("vorschauprog.log");
  ASSERT_GE(log.size(), 5u);
  const std::vector<std::string> laden(log.begin(), log.begin() + 5);
  const std::vector<std::string> erwartet = {"MELDUNG Dokument 1", "MELDUNG Dokument 2", "MELDUNG Dokument 3",
                                             "MELDUNG ", "VORSCHAU 0"};
  EXPECT_EQ(laden, erwartet);
  EXPECT_NE(line_with("nichts", {"class \"zolm_wnd\"", "\"Fehler\""}), "");
  EXPECT_NE(file("nichts.txt").find("'fehlt' nicht gefunden"), std::string::npos);
  EXPECT_EQ(file("vorschauprog.log").find("nicht gefunden"), std::string::npos);
}

TEST_F(Vorschau, ZoomBoxTakesTheLeadingNumber) {
  ASSERT_EQ(run("bericht", "dump vorher\n"), 0);
  // Two points apart, so that the second click is no double click.
  const std::string punkt = zoom_edit_point("vorher", 8), punkt2 = zoom_edit_point("vorher", 40);
  ASSERT_EQ(run("bericht",
                "click " + punkt + "\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                "key Backspace\ntype 150\nkey Enter\ndump z150\nsnap z150\nkey Ctrl+PgDn\ndump z150s2\n"
                "click " + punkt2 + "\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                "key Backspace\ntype abc\nkey Enter\ndump zabc\nkey Esc\n"),
            0);
  EXPECT_NE(line_with("z150", {"id 1802", "text \"150 %\""}), "");
  EXPECT_EQ(page_label("z150s2"), "Seite 2");
  EXPECT_NE(line_with("zabc", {"id 1802", "text \"100 %\""}), "");
}

TEST_F(Vorschau, DocumentsOfARecorderFile) {
  three_documents();
  ASSERT_EQ(run("datei", "dump d1\nkey F4\ndump f4\nkey F3\ndump d2\nkey F3\ndump d3\nkey F3\ndump d3b\n"
                         "key F4\ndump zurueck\nkey Esc\n"),
            0);
  EXPECT_EQ(preview_title("d1"), "Dokument 1 von 3");
  EXPECT_NE(line_with("d1", {"id 1807", "disabled"}), "") << "no document before the first";
  EXPECT_EQ(line_with("d1", {"id 1806", "disabled"}), "");
  EXPECT_NE(line_with("d1", {"button 3 ", "@F3.ICO"}), "");
  EXPECT_NE(line_with("d1", {"button 4 ", "@F4.ICO"}), "");
  EXPECT_EQ(preview_title("f4"), "Dokument 1 von 3");
  EXPECT_EQ(preview_title("d2"), "Dokument 2 von 3");
  EXPECT_EQ(preview_title("d3"), "Dokument 3 von 3");
  EXPECT_NE(line_with("d3", {"id 1806", "disabled"}), "");
  EXPECT_EQ(preview_title("d3b"), "Dokument 3 von 3");
  EXPECT_EQ(preview_title("zurueck"), "Dokument 2 von 3");
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 0");
}

TEST_F(Vorschau, WithoutPrintKeyThereIsNoPrinting) {
  three_documents();
  ASSERT_EQ(run("ohne", "dump ohne\nkey F1\nkey Esc\n"), 0);
  EXPECT_EQ(line_with("ohne", {"id 1805"}), "");
  EXPECT_EQ(line_with("ohne", {"Drucken..."}), "");
  EXPECT_FALSE(win::file_exists(dir_ + "/liste.pdf"));
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 0");
}

TEST_F(Vorschau, PrintingReplaysThePreviewedPages) {
  ASSERT_EQ(run("bericht", "key F1\ndump dialog\nkey Enter\nwait idle\nkey Esc\n"), 0);
  // The print dialog offers the pages 1 to 5; the orientation is the recorded one.
  EXPECT_NE(line_with("dialog", {"\"Drucken\"", "#32770"}), "");
  EXPECT_NE(line_with("dialog", {"id 1139", "\"Liste\""}), "");
  EXPECT_NE(line_with("dialog", {"id 1152", "text \"1\""}), "");
  EXPECT_NE(line_with("dialog", {"id 1153", "text \"5\""}), "");
  EXPECT_NE(line_with("dialog", {"id 1057", "disabled"}), "");
  ASSERT_TRUE(win::file_exists(dir_ + "/liste.pdf"));
  const std::string text = dt::pdf_text(dir_ + "/liste.pdf");
  for (int p = 1; p <= 5; ++p) {
    EXPECT_NE(text.find("Seite " + std::to_string(p) + " Auftrag 47 " + std::to_string(p)), std::string::npos) << text;
  }
  EXPECT_NE(text.find("SUMME 99,00"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 5) << "five pages";
}

/* Two copies of the pages 2 to 4, as the user fills in the dialog: the
** range is printed twice, one copy after the other. */
TEST_F(Vorschau, CopiesOfAPageRangeArePrintedOneAfterTheOther) {
  ASSERT_EQ(run("bericht", "key F1\nkey Alt+e\nkey End\nkey Backspace\ntype 2\nkey Alt+s\n"
                           "key Alt+v\nkey End\nkey Backspace\ntype 2\nkey Alt+b\nkey End\nkey Backspace\ntype 4\n"
                           "key Enter\nwait idle\nkey Esc\n"),
            0);
  ASSERT_TRUE(win::file_exists(dir_ + "/liste.pdf"));
  std::vector<std::string> seiten;
  for (const std::string& l : text_lines(dt::pdf_text(dir_ + "/liste.pdf"))) {
    size_t at = l.find("Seite ");
    if (at != std::string::npos) seiten.push_back(l.substr(at, 7));
  }
  const std::vector<std::string> expected = {"Seite 2", "Seite 3", "Seite 4", "Seite 2", "Seite 3", "Seite 4"};
  EXPECT_EQ(seiten, expected);
  EXPECT_EQ(dt::pdf_seiten(dir_ + "/liste.pdf"), 6);
}

TEST_F(Vorschau, PrintingOneOfSeveralDocumentsOrNone) {
  three_documents();
  ASSERT_EQ(run("datei", "key F3\nkey F1\ndump frage\nkey Esc\nkey Esc\n"), 0);
  // The run time's question box: its title, its question, its three buttons.
  EXPECT_NE(line_with("frage", {"class \"zolm_wnd\"", "\"Drucken\""}), "") << file("frage.txt");
  EXPECT_NE(line_with("frage", {"Welche Dokumente wollen Sie drucken ?"}), "");
  EXPECT_NE(line_with("frage", {"drawn id", "text \"&Dokument 2\"", "focus"}), "");
  EXPECT_NE(line_with("frage", {"drawn id", "text \"A&lle Dokumente\""}), "");
  EXPECT_NE(line_with("frage", {"drawn id", "text \"&Abbrechen\""}), "");
  EXPECT_EQ(line_with("frage", {"#32770"}), "") << "no dialog of its own";
  EXPECT_FALSE(win::file_exists(dir_ + "/liste.pdf")) << "cancelled: nothing printed";
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 0");
  ASSERT_EQ(run("datei", "key F3\nkey F1\nkey Enter\ndump dialog\nkey Enter\nwait idle\nkey Esc\n"), 0);
  EXPECT_NE(line_with("dialog", {"\"Dokument 2 drucken\"", "#32770"}), "");
  ASSERT_TRUE(win::file_exists(dir_ + "/liste.pdf"));
  const std::string text = dt::pdf_text(dir_ + "/liste.pdf");
  EXPECT_NE(text.find("Dokument 2 Seite 2"), std::string::npos);
  EXPECT_EQ(text.find("Dokument 1"), std::string::npos);
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 1");
}

TEST_F(Vorschau, TheProgramsOwnPrintRoutinePrintsInsteadOfTheReplay) {
  three_documents();
  ASSERT_EQ(run("eigen", "key F1\ndump danach\nkey Enter\nkey Esc\n"), 0);
  EXPECT_NE(line_with("danach", {"\"Eigener Druck\"", "active"}), "");
  EXPECT_EQ(line_with("danach", {"\"Drucken\"", "#32770"}), "") << "neither question nor print dialog";
  EXPECT_FALSE(win::file_exists(dir_ + "/liste.pdf"));
  const std::vector<std::string> log = lines("vorschauprog.log");
  ASSERT_GE(log.size(), 2u);
  EXPECT_NE(log[0].find("EIGENER DRUCK 7"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("drei.rec"), std::string::npos) << "the recording's name in ZOLM_LPRECORDER_FILE$";
  EXPECT_EQ(log[1], "VORSCHAU 0") << "the program's printing is no print of the preview";
}

TEST_F(Vorschau, ShiftF7PrintsTheScreenAndThePreviewStays) {
  ASSERT_EQ(run("bericht", "key Shift+F7\ndump einrichten\nkey Enter\nwait idle\ndump danach\nkey Esc\n"), 0);
  EXPECT_NE(line_with("einrichten", {"#32770"}), "") << "the printer set-up dialog";
  EXPECT_EQ(dt::pdf_seiten(dir_ + "/liste.pdf"), 1) << "one page: the screen";
  EXPECT_NE(line_with("danach", {"class \"PreviewTop\""}), "");
  EXPECT_NE(line_with("danach", {"button 1 ", "@PRNTR.ICO"}), "") << "the preview's button bar is back";
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU ZU 1") << "the recording was not printed";
  // With the screen print switched off the key does nothing.
  win::remove_file(dir_ + "/liste.pdf");
  ASSERT_EQ(run_scripted({VORSCHAUPROG, "bericht", "aus"}, "key Shift+F7\ndump aus\nkey Esc\n", {"ZOLM_WINDIR=" + dir_}), 0);
  EXPECT_EQ(line_with("aus", {"#32770"}), "");
  EXPECT_FALSE(win::file_exists(dir_ + "/liste.pdf"));
}

TEST_F(Vorschau, ClicksOnThePreviewLeaveAWindowAboveItActive) {
  three_documents();
  ASSERT_EQ(run("eigen", "dump vorher\n"), 0);
  const std::string top = line_with("vorher", {"class \"PreviewTop\""});
  const std::string punkt = std::to_string(field(top, "x") + 40) + " " + std::to_string(field(top, "y") + field(top, "h") - 40);
  // The program's print routine shows a window of its own over the
  // preview and waits for a key; a click on the pages leaves it active.
  ASSERT_EQ(run("eigen", "key F1\nclick " + punkt + "\ndump geklickt\nkey Enter\nclick " + punkt +
                             "\ndump allein\nkey Esc\n"),
            0);
  EXPECT_NE(line_with("geklickt", {"\"Eigener Druck\"", "active focus"}), "") << file("geklickt.txt");
  EXPECT_EQ(line_with("geklickt", {"class \"PreviewTop\"", "active"}), "");
  EXPECT_NE(line_with("allein", {"class \"PreviewTop\"", "active"}), "") << "alone, the preview takes clicks";
}

TEST_F(Vorschau, MovingThePointerOverThePagesRemovesAKeyTip) {
  ASSERT_EQ(run("bericht", "dump vorher\n"), 0);
  const std::string top = line_with("vorher", {"class \"PreviewTop\""});
  const std::string knopf = line_with("vorher", {"button 1 ", "@PRNTR.ICO"});
  const std::string main = line_with("vorher", {"class \"zolm_vorschauprog\""});
  ASSERT_NE(knopf, "");
  const int rand = (field(main, "w") - std::atoi(main.c_str() + main.find("client ") + 7)) / 2;
  const std::string ueber_knopf = std::to_string(field(main, "x") + rand + field(knopf, "x") + 12) + " " +
                                  std::to_string(field(top, "y") - 14);
  const std::string ueber_seite = std::to_string(field(top, "x") + 60) + " " + std::to_string(field(top, "y") + field(top, "h") - 60);
  ASSERT_EQ(run("bericht", "move " + ueber_knopf + "\nwait 1500\ndump tip\nmove " + ueber_seite +
                               "\nwait idle\ndump weg\nkey Esc\n"),
            0);
  ASSERT_NE(line_with("tip", {"tip slot 1"}), "") << file("tip.txt");
  EXPECT_EQ(line_with("weg", {"tip slot"}), "");
}

/* The popups of the preview's keys in the button bar say what the keys do
** in the preview: print, page forward, page back. */
TEST_F(Vorschau, TheBarsPopupsNameThePreviewsKeys) {
  three_documents();
  ASSERT_EQ(run("datei", "dump vorher\nkey Esc\n"), 0);
  const std::string top = line_with("vorher", {"class \"PreviewTop\""});
  const std::string main = line_with("vorher", {"class \"zolm_vorschauprog\""});
  const int rand = (field(main, "w") - std::atoi(main.c_str() + main.find("client ") + 7)) / 2;
  auto over = [&](const std::string& button) {
    const std::string knopf = line_with("vorher", {button});
    EXPECT_NE(knopf, "") << button;
    return std::to_string(field(main, "x") + rand + field(knopf, "x") + 12) + " " +
           std::to_string(field(top, "y") - 14);
  };
  ASSERT_EQ(run("datei", "move " + over("button 1 ") + "\nwait idle\ndump drucken\nmove " + over("button 3 ") +
                             "\nwait idle\ndump vor\nmove " + over("button 4 ") + "\nwait idle\ndump zurueck\nkey Esc\n"),
            0);
  EXPECT_NE(line_with("drucken", {"tip slot 1 ", "Drucken"}), "") << file("drucken.txt");
  EXPECT_NE(line_with("vor", {"tip slot 3 ", "Vorbl\xC3\xA4ttern"}), "") << file("vor.txt");
  EXPECT_NE(line_with("zurueck", {"tip slot 4 ", "Zur\xC3\xBC" "ckbl\xC3\xA4ttern"}), "") << file("zurueck.txt");
}

TEST_F(Vorschau, AtMost1024DocumentsAndAMissingPictureReportedOnce) {
  std::string f;
  for (int d = 1; d <= 1100; ++d) {
    f += "@S 0 0  600 600  256\r\n@N 11000 15000  0 0 \r\n@T 0 0 0 1440 9 Dokument " + std::to_string(d % 10) + "\r\n";
    if (d == 1) f += "@P 0 600 1440 1440 1 fehlt.bmp\r\n";
  }
  std::ofstream(dir_ + "/drei.rec", std::ios::binary) << f;
  ASSERT_EQ(run("datei", "dump meldung\nkey Enter\nkey F3\nkey F4\nkey End\nkey Home\ndump wieder\nkey Esc\n"), 0);
  EXPECT_EQ(preview_title("meldung"), "Dokument 1 von 1024");
  EXPECT_NE(file("meldung.txt").find("Datei fehlt.bmp nicht gefunden"), std::string::npos);
  EXPECT_EQ(file("wieder.txt").find("nicht gefunden"), std::string::npos) << "once per preview";
  EXPECT_EQ(preview_title("wieder"), "Dokument 1 von 1024");
}

TEST_F(Vorschau, FilesThatCannotBeShown) {
  ASSERT_EQ(run("datei", ""), 0);
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 7600");
  std::ofstream(dir_ + "/drei.rec", std::ios::binary) << "@S 0 0  600 600  256\r\n@T 0 0 0 10 1 x\r\n";
  ASSERT_EQ(run("datei", ""), 0);
  EXPECT_EQ(lines("vorschauprog.log").front(), "VORSCHAU 7601");
}

}  // namespace
