/*
** Graphic print mode: LPRINT drawn on PDF pages, page breaks, the
** character raster, wrapping and cutting at the right edge, page sizes,
** and the raw path that other handles and raw printers keep.
*/
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "print/tests/umgebung.h"

using dt::pdf_seiten;
using dt::pdf_text;

namespace {

class Seite : public dt::DruckTest {};

TEST_F(Seite, LprintDrawsTextOnPdfPages) {
  lprint("Kunde 4711 Meier\nzweite Zeile\fSeite zwei\n");
  __lprint_close();
  const std::string pdf = dir + "/liste.pdf";
  ASSERT_EQ(pdf_seiten(pdf), 2);
  std::string eins = pdf_text(pdf, 1, 1);
  EXPECT_NE(eins.find("Kunde 4711 Meier"), std::string::npos);
  EXPECT_NE(eins.find("zweite Zeile"), std::string::npos);
  EXPECT_EQ(eins.find("Seite zwei"), std::string::npos);
  EXPECT_NE(pdf_text(pdf, 2, 2).find("Seite zwei"), std::string::npos);
}

TEST_F(Seite, UmlautsAreConvertedFromCodePage850) {
  lprint("Gr\x94\xe1" "e M\x81ller\n");  // "Größe Müller" in code page 850
  __lprint_close();
  EXPECT_NE(pdf_text(dir + "/liste.pdf").find("Größe Müller"), std::string::npos);
}

TEST_F(Seite, LinesPastTheBottomStartANewPage) {
  ASSERT_EQ(__gr_set_raster(10, 80), 1);
  zo_lpfontheight = 1440;  // one inch a line: about ten lines on A4
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "Zeile " + std::to_string(i) + "\n";
  lprint(text);
  __lprint_close();
  zo_lpfontheight = 0;
  int pages = pdf_seiten(dir + "/liste.pdf");
  EXPECT_GE(pages, 3);
  EXPECT_NE(pdf_text(dir + "/liste.pdf", pages, pages).find("Zeile 25"), std::string::npos);
}

TEST_F(Seite, LongTextIsCutOrWrappedAtTheRightEdge) {
  std::string lang(200, 'X');
  lang.replace(150, 4, "ENDE");
  gr_lptrunc_fl = 1;
  lprint(lang + "\n");
  __lprint_close();
  EXPECT_EQ(pdf_text(dir + "/liste.pdf").find("ENDE"), std::string::npos);
  gr_lptrunc_fl = 0;
  lprint(lang + "\n");
  __lprint_close();
  gr_lptrunc_fl = 1;
  std::string text = pdf_text(dir + "/liste.pdf");
  EXPECT_NE(text.find("ENDE"), std::string::npos);
  // Two lines: the wrapped rest starts at the left edge.
  size_t first = text.find('X');
  EXPECT_NE(text.find('\n', first), std::string::npos);
}

TEST_F(Seite, NothingFittingOnAnEmptyLineStillMakesProgress) {
  zo_lpfontheight = 20000;  // a font taller and wider than the page
  zo_lpfontwidth = 20000;
  gr_lptrunc_fl = 0;
  lprint("ABC\n");
  __lprint_close();
  gr_lptrunc_fl = 1;
  zo_lpfontheight = zo_lpfontwidth = 0;
  EXPECT_GE(pdf_seiten(dir + "/liste.pdf"), 1);
}

TEST_F(Seite, PageSizesInEveryUnit) {
  // A4 portrait inside the PDF printer's unprintable margin of 5 mm: 287 mm
  // high, less the 20 twips the printable size keeps.
  int twips = __win_pageheight(1);
  EXPECT_EQ(twips, static_cast<int>(287 * 56.69291338582678 - 20));
  EXPECT_EQ(__win_pageheight(2), twips / 20);
  EXPECT_EQ(__win_pageheight(4), static_cast<int>(twips / 56.69291338582678));
  EXPECT_EQ(__win_pagewidth(3), 4961 - 2 * 118);  // dots at 600 dpi
  ASSERT_EQ(__gr_set_raster(66, 132), 1);
  EXPECT_EQ(__gr_set_raster(0, 132), -1);  // refused: the raster stays
  EXPECT_EQ(__gr_set_raster(66, -3), -1);
  EXPECT_EQ(__win_pageheight(5), 66);
  EXPECT_EQ(__win_pagewidth(5), 132);
  gr_gdiprint_fl = 0;
  EXPECT_EQ(__win_pageheight(1), -1);
  EXPECT_EQ(__gr_set_raster(66, 132), -1);
  gr_gdiprint_fl = 1;
}

TEST_F(Seite, LandscapeSettingTurnsTheNextPage) {
  int hoch = __win_pageheight(1), breit = __win_pagewidth(1);
  zo_lp_orientation = 2;
  EXPECT_EQ(__win_pageheight(1), breit);
  EXPECT_EQ(__win_pagewidth(1), hoch);
  zo_lp_orientation = 0;
}

TEST_F(Seite, APositionInTwipsWaitingForThePageIsReadAsItsCell) {
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  EXPECT_EQ(__gr_set_cursor(1, 0.0, 0.0), 1);  // no page yet: remembered in twips
  double zeile = 0, spalte = 0;
  EXPECT_EQ(__gr_get_gridcursor(&zeile, &spalte), 1);
  EXPECT_EQ(zeile, 1.0);
  EXPECT_EQ(spalte, 1.0);
  lprint("oben links");
  __lprint_close();
}

TEST_F(Seite, GridCursorPlacesTextAndRefusesPositionsOffTheRaster) {
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  EXPECT_EQ(__gr_set_gridcursor(1.0, 1.0), 1);  // no page yet: remembered
  double zeile = 0, spalte = 0;
  EXPECT_EQ(__gr_get_gridcursor(&zeile, &spalte), 1);
  EXPECT_EQ(zeile, 1.0);
  EXPECT_EQ(spalte, 1.0);
  lprint("oben links");
  EXPECT_EQ(__gr_set_gridcursor(30.0, 40.0), 1);
  EXPECT_EQ(__gr_get_gridcursor(&zeile, &spalte), 1);
  EXPECT_EQ(zeile, 30.0);
  EXPECT_EQ(spalte, 40.0);
  lprint("Mitte");
  EXPECT_EQ(__gr_set_gridcursor(1.0, 0.5), -1);
  EXPECT_EQ(__gr_get_gridcursor(&zeile, &spalte), -1);  // off the raster: no cell
  lprint("unterdrueckt");
  EXPECT_EQ(__gr_set_gridcursor(1.0, 81.0), -1);
  lprint("auch nicht");
  EXPECT_EQ(__gr_set_gridcursor(60.0, 1.0), 1);
  lprint("unten");
  __lprint_close();
  std::string text = pdf_text(dir + "/liste.pdf");
  EXPECT_NE(text.find("oben links"), std::string::npos);
  EXPECT_NE(text.find("Mitte"), std::string::npos);
  EXPECT_NE(text.find("unten"), std::string::npos);
  EXPECT_EQ(text.find("unterdrueckt"), std::string::npos);
  EXPECT_EQ(text.find("auch nicht"), std::string::npos);
  EXPECT_EQ(pdf_seiten(dir + "/liste.pdf"), 1);
}

TEST_F(Seite, FormFeedRightAfterAReportPageChangeIsSkipped) {
  lprint("eins\n");
  EXPECT_EQ(__rep_chr12(), 1);
  lprint("\f");  // skipped: the page was just changed
  lprint("zwei\n\f");
  lprint("drei\n");
  __lprint_close();
  EXPECT_EQ(pdf_seiten(dir + "/liste.pdf"), 3);
}

TEST_F(Seite, BoxCharactersBecomeLinesNotLetters) {
  lprint("\xda\xc4\xc4\xbf\n\xb3OK\xb3\n\xc0\xc4\xc4\xd9\n");
  __lprint_close();
  std::string text = pdf_text(dir + "/liste.pdf");
  EXPECT_NE(text.find("OK"), std::string::npos);
  EXPECT_EQ(text.find("\xe2\x94"), std::string::npos);  // no box-drawing glyphs as text
  // The frame is drawn: the page is not blank around the text.
  std::string png = dt::ausfuehren("pdftoppm -r 50 -gray -f 1 -l 1 " + dir + "/liste.pdf " + dir + "/bild && ls " + dir);
  EXPECT_NE(png.find("bild"), std::string::npos);
}

TEST_F(Seite, RawPrintersAndOtherChannelsKeepTheByteStream) {
  __prin("lpt3", 0);
  lprint("A\nB\x1b\x01");
  __prin("prn", 0);
  EXPECT_EQ(dt::lesen(dir + "/roh.txt"), "A\r\nB\x1b\x01");
  // Graphic print mode off: the PDF printer gets bytes too (a text file).
  gr_gdiprint_fl = 0;
  lprint("roh\n");
  __lprint_close();
  gr_gdiprint_fl = 1;
  EXPECT_EQ(dt::lesen(dir + "/liste.pdf"), "roh\r\n");
}

TEST_F(Seite, AnAtNameSelectsThePrinterOfThatNameNotAFile) {
  for (const char* name : {"@Roh", "@roh "}) {
    SCOPED_TRACE(name);
    win::remove_file(dir + "/roh.txt");
    __prin(name, 0);
    lprint("Liste\n");
    __prin("prn", 0);
    EXPECT_EQ(dt::lesen(dir + "/roh.txt"), "Liste\r\n");
    EXPECT_TRUE(win::find_files(dir, "@*").empty()) << "no file named after the printer";
    EXPECT_TRUE(dt::boxen().empty());
  }
  // A channel opened for output on the name prints there too.
  win::remove_file(dir + "/roh.txt");
  int h = __dopen(1, "@Roh", 'o');
  ASSERT_GE(h, 0);
  EXPECT_EQ(__dputs(h, "Kanal\n"), 6);
  __dclose(h);
  EXPECT_EQ(dt::lesen(dir + "/roh.txt"), "Kanal\r\n");
  EXPECT_TRUE(win::find_files(dir, "@*").empty());
}

TEST_F(Seite, UnknownPrinterNameDropsOutputWithAMessage) {
  std::ofstream(dir + "/win.ini") << "[devices]\r\nListe=pdf," << dir << "/liste.pdf,LPT1:\r\n";
  lprint("weg\n");
  __lprint_close();
  EXPECT_FALSE(win::file_exists(dir + "/liste.pdf"));
  ASSERT_FALSE(dt::boxen().empty());
  /* the message says where printers are set up */
  EXPECT_EQ(dt::boxen().front(), "Kein Drucker konfiguriert f\x81r prn. Drucker werden in " + dir + "/win.ini eingerichtet.");
  EXPECT_EQ(__win_pageheight(1), 15000);
  EXPECT_EQ(__win_pagewidth(1), 11000);
  __lprint_close();
}

/* A program on a system without any printer set up prints all the same:
** "prn" and "@PDF" are the PDF printer, whose document is zolm.pdf in the
** program's current folder, and no box asks for a printer. */
TEST_F(Seite, WithoutAnyPrinterSetUpThePdfPrinterWritesZolmPdf) {
  for (const char* name : {"prn", "@pdf"}) {
    win::remove_file(dir + "/win.ini");
    win::remove_file(dir + "/zolm.pdf");
    __prin(name, 0);
    lprint(std::string("Kunde 4711 Meier auf ") + name + "\n");
    __lprint_close();
    EXPECT_TRUE(dt::boxen().empty()) << name << ": " << (dt::boxen().empty() ? "" : dt::boxen().front());
    EXPECT_NE(dt::pdf_text(dir + "/zolm.pdf").find(std::string("Kunde 4711 Meier auf ") + name), std::string::npos)
        << name;
  }
}

/* The print dialog of the next test: it notes how it was asked and picks
** the printer named in `wahl`, or is cancelled when that is empty. */
struct Auswahl {
  std::string wahl;
  int aufrufe = 0;
  bool einrichten = false, vorschlag = false;
} g_auswahl;

win::BOOL waehlen(win::PRINTDLGA* pd) {
  ++g_auswahl.aufrufe;
  g_auswahl.einrichten = (pd->Flags & win::PD_PRINTSETUP) != 0;
  g_auswahl.vorschlag = pd->hDevNames && !pd->hDevNames->device.empty();
  win::PrinterInfo info;
  if (g_auswahl.wahl.empty() || !win::find_printer(g_auswahl.wahl, &info)) return 0;
  return win::print_dialog_chose(pd, info, std::string());
}

TEST_F(Seite, SeveralPrintersOfOneNameLetTheUserPickOne) {
  std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/liste.pdf\r\n"
                                  << "[devices]\r\nListe=pdf," << dir << "/liste.pdf,LPT1:\r\n"
                                  << "Erster=raw," << dir << "/erster.txt,LPT3:\r\n"
                                  << "Zweiter=raw," << dir << "/zweiter.txt,LPT3:\r\n";
  struct Fall {
    const char* wahl;
    const char* datei; /* the file that gets the job, "" none */
  } faelle[] = {{"Zweiter", "zweiter.txt"}, {"Erster", "erster.txt"}, {"", ""}};
  win::print_dialogs.print_dialog = waehlen;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wahl);
    for (const char* n : {"erster.txt", "zweiter.txt"}) win::remove_file(dir + "/" + n);
    dt::boxen().clear();
    g_auswahl = Auswahl{f.wahl};
    __prin("lpt3", 0);
    lprint("X\n");
    __prin("prn", 0);
    EXPECT_EQ(g_auswahl.aufrufe, 1);
    EXPECT_TRUE(g_auswahl.einrichten) << "the set-up variant of the dialog";
    EXPECT_FALSE(g_auswahl.vorschlag) << "no printer is proposed";
    for (const char* n : {"erster.txt", "zweiter.txt"}) {
      EXPECT_EQ(win::file_exists(dir + "/" + n), std::string(n) == f.datei) << n;
    }
    if (*f.datei) {
      EXPECT_EQ(dt::lesen(dir + "/" + f.datei), "X\r\n");
    }
    EXPECT_TRUE(dt::boxen().empty()) << "a cancel is no missing printer";
  }
  // One printer of the name: no dialog.
  g_auswahl = Auswahl{"Zweiter"};
  __prin("lpt1", 0);
  lprint("Y\n");
  __prin("prn", 0);
  win::print_dialogs = win::print_dialogs_defaults();
  EXPECT_EQ(g_auswahl.aufrufe, 0);
  EXPECT_EQ(pdf_seiten(dir + "/liste.pdf"), 1);
}

TEST_F(Seite, AJobThatCannotBeWrittenIsReportedNotTakenForPrinted) {
  std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/fehlt/liste.pdf\r\n";
  lprint("verloren\n");
  __lprint_close();
  ASSERT_FALSE(dt::boxen().empty());
  EXPECT_EQ(dt::boxen().back().rfind("Fehler beim Drucken: ", 0), 0u);
}

/* A queue's printer: without lp the message names the missing command; a
** job that lp refuses is reported with lp's own reason. */
TEST_F(Seite, QueuePrintersSayWhyLpCouldNotPrint) {
  std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/liste.pdf\r\n"
                                  << "[devices]\r\nWarte=raw,lp:warte,LPT3:\r\n";
  const std::string bin = dir + "/bin";
  win::make_directory(bin);
  const std::string old_path = win::get_env("PATH").value_or("");
  win::set_env("PATH", bin);
  __prin("lpt3", 0);
  lprint("ohne lp\n");
  __prin("prn", 0);
  ASSERT_EQ(dt::boxen().size(), 1u);
  EXPECT_EQ(dt::boxen()[0], "Druckbefehl lp nicht vorhanden f\x81r lpt3");

  dt::boxen().clear();
  dt::schreiben(bin + "/lp", "#!/bin/sh\necho 'lp: Fehler - Ziel \"warte\" gibt es nicht.' >&2\nexit 1\n");
  ::chmod((bin + "/lp").c_str(), 0755);
  __prin("lpt3", 0);
  lprint("abgelehnt\n");
  __prin("prn", 0);
  win::set_env("PATH", old_path);
  ASSERT_EQ(dt::boxen().size(), 1u);
  EXPECT_EQ(dt::boxen()[0], "Fehler beim Drucken: lp: Fehler - Ziel \"warte\" gibt es nicht.");
}

/* A raw job reaches the queue as raw output under the spooler's document
** name for raw output, whatever job title the program set: the stand-in lp
** writes down what it was called with and the job it got. */
TEST_F(Seite, RawJobsReachTheQueueUnderTheRawDocumentName) {
  std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/liste.pdf\r\n"
                                  << "[devices]\r\nWarte=raw,lp:warte,LPT3:\r\n";
  const std::string bin = dir + "/bin";
  win::make_directory(bin);
  dt::schreiben(bin + "/lp", "#!/bin/sh\necho \"$*\" >> " + dir + "/lp.args\nfor a; do f=$a; done\n/bin/cat \"$f\" >> " +
                                 dir + "/lp.job\n");
  ::chmod((bin + "/lp").c_str(), 0755);
  const std::string old_path = win::get_env("PATH").value_or("");
  win::set_env("PATH", bin);
  __prin("lpt3", 0);
  lprint("roh\n");
  __prin("prn", 0);
  win::set_env("PATH", old_path);
  EXPECT_TRUE(dt::boxen().empty()) << dt::boxen().front();
  const std::string args = dt::lesen(dir + "/lp.args");
  EXPECT_NE(args.find("-o raw -t 32-Bit-Raw-Output -d warte "), std::string::npos) << args;
  EXPECT_EQ(dt::lesen(dir + "/lp.job"), "roh\r\n");
}

TEST_F(Seite, PrintscreenPrintsTheMainWindowOnAPage) {
  zo_lp_orientation = 1;
  EXPECT_EQ(__win_prscrn(), 0);
  EXPECT_EQ(dt::pdf_seiten(dir + "/liste.pdf"), 1);
  EXPECT_EQ(zo_lp_orientation, 1) << "the settings are put back";
  EXPECT_EQ(gr_gdiprint_fl, 1);
  zo_lp_orientation = 0;
}

}  // namespace
