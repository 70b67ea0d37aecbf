/*
** The print recorder: a named recorder file written instead of printing,
** its records, its replay (a page range of one document, documents of a
** file that holds several) on the PDF and PNG printers, the preview
** recording's temporary file, and the reader on damaged records.
*/
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/keys.h"
#include "values/zstring.h"
#include "print/recorder.h"
#include "print/tests/umgebung.h"

namespace {

/* Pixels that differ between two PNG pictures of the same size (-1: the
** sizes differ or one cannot be read). */
int differing_pixels(const std::string& a, const std::string& b) {
  cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
  int n = -1;
  if (cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
      cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb)) {
    n = 0;
    const int h = cairo_image_surface_get_height(sa), stride = cairo_image_surface_get_stride(sa);
    const int w = cairo_image_surface_get_width(sa);
    const unsigned char *pa = cairo_image_surface_get_data(sa), *pb = cairo_image_surface_get_data(sb);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (std::memcmp(pa + y * stride + 4 * x, pb + y * stride + 4 * x, 4) != 0) ++n;
      }
    }
  }
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return n;
}

class Recorder : public dt::DruckTest {
 protected:
  void TearDown() override {
    lp_recorder_on = 0;
    autorecorder_fl = 0;
    dt::DruckTest::TearDown();
  }
  /* Five pages, "Seite n" and a frame of box characters on each, recorded
  ** into the named recorder file. */
  void record_five(const std::string& name) {
    zolm::assign_text(zo_lp_recorder_file, name.data(), static_cast<int>(name.size()));
    lp_recorder_on = 1;
    print_five();
    __prin("", 0);  // LP_RECORDER_OFF: the list printer closes, the document ends
    lp_recorder_on = 0;
  }
  void print_five() {
    for (int p = 1; p <= 5; ++p) {
      lprint("Seite " + std::to_string(p) + " Auftrag 47" + std::to_string(p) + "\n");
      lprint("\xda\xc4\xc4\xc4\xbf\n\xc0\xc4\xc4\xc4\xd9\n");
      if (p < 5) lprint("\f");
    }
  }
  std::vector<std::string> records(const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(dt::lesen(dir + "/" + name));
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
  }
};

TEST_F(Recorder, NamedRecorderWritesRecordsInsteadOfPrinting) {
  record_five("auftrag.rec");
  EXPECT_FALSE(win::file_exists(dir + "/liste.pdf"));
  std::vector<std::string> r = records("auftrag.rec");
  ASSERT_FALSE(r.empty());
  for (const std::string& l : r) EXPECT_EQ(l.back(), '\r') << "CR LF line ends: " << l;
  EXPECT_EQ(r[0].rfind("@S 0 0  600 600  ", 0), 0u);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("@N ", 0) == 0; }), 5);
  auto text = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("@T ", 0) == 0; });
  ASSERT_NE(text, r.end());
  EXPECT_NE(text->find(" 19 Seite 1 Auftrag 471\r"), std::string::npos) << *text;
  auto box = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("@D ", 0) == 0; });
  ASSERT_NE(box, r.end());
  EXPECT_NE(box->find(" 5 \xda\xc4\xc4\xc4\xbf\r"), std::string::npos);
  // The order at a page begun: page, font, colours, pen.
  auto page = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("@N ", 0) == 0; });
  EXPECT_EQ((page + 1)->substr(0, 2), "@F");
  EXPECT_EQ((page + 2)->substr(0, 2), "@C");
  EXPECT_EQ((page + 3)->substr(0, 2), "@G");
  // A second document is appended to the same file.
  record_five("auftrag.rec");
  std::vector<std::string> r2 = records("auftrag.rec");
  EXPECT_EQ(std::count_if(r2.begin(), r2.end(), [](const std::string& l) { return l.rfind("@S ", 0) == 0; }), 2);
}

TEST_F(Recorder, PagesTwoToThreeReplayLikeTheyPrintDirectly) {
  record_five("auftrag.rec");
  // Printed directly, as a reference.
  print_five();
  __lprint_close();
  ASSERT_EQ(dt::pdf_seiten(dir + "/liste.pdf"), 5);
  std::string direkt = dt::pdf_text(dir + "/liste.pdf", 2, 3);
  win::remove_file(dir + "/liste.pdf");
  ASSERT_EQ(zolm::druck::replay((dir + "/auftrag.rec").c_str(), 0, 0, 1, 0, 2, 3), 0);
  ASSERT_EQ(dt::pdf_seiten(dir + "/liste.pdf"), 2);
  std::string wieder = dt::pdf_text(dir + "/liste.pdf");
  EXPECT_NE(wieder.find("Seite 2 Auftrag 472"), std::string::npos);
  EXPECT_NE(wieder.find("Seite 3 Auftrag 473"), std::string::npos);
  EXPECT_EQ(wieder.find("Seite 1"), std::string::npos);
  EXPECT_EQ(wieder.find("Seite 4"), std::string::npos);
  EXPECT_EQ(wieder, direkt);
}

TEST_F(Recorder, ReplayOnThePngPrinterDrawsTheSamePixels) {
  record_five("auftrag.rec");
  __prin("lpt2", 0);
  print_five();
  __prin("", 0);
  std::string seite2 = dt::lesen(dir + "/seite-2.png");
  ASSERT_FALSE(seite2.empty());
  for (int p = 1; p <= 5; ++p) win::remove_file(dir + "/seite-" + std::to_string(p) + ".png");
  __prin("lpt2", 0);
  ASSERT_EQ(zolm::druck::replay((dir + "/auftrag.rec").c_str(), 0, 0, 1, 0, 2, 3), 0);
  __prin("", 0);
  dt::schreiben(dir + "/direkt-2.png", seite2);
  // The same page: the replayed one differs only where a font realised at
  // its recorded character height renders a glyph edge differently.
  int diff = differing_pixels(dir + "/direkt-2.png", dir + "/seite-1.png");
  EXPECT_GE(diff, 0);
  EXPECT_LE(diff, 1240 * 1754 / 200);
  EXPECT_TRUE(win::file_exists(dir + "/seite-2.png"));
  EXPECT_FALSE(win::file_exists(dir + "/seite-3.png"));
}

TEST_F(Recorder, ReplayErrors) {
  /* the settings a replay must put back, whatever an earlier test left */
  gr_gdiprint_fl = 1;
  zo_lp_orientation = 0;
  record_five("auftrag.rec");
  EXPECT_EQ(replay_recorder((dir + "/fehlt.rec").c_str(), 0, 0, 1, 0), 7600);
  EXPECT_EQ(replay_recorder((dir + "/auftrag.rec").c_str(), 1, 1, 1, 0), 7601);
  // All documents of a file through the (minimal) print dialog.
  record_five("auftrag.rec");
  EXPECT_EQ(replay_recorder((dir + "/auftrag.rec").c_str(), 0, 1, 0, 1), 0);
  EXPECT_EQ(dt::pdf_seiten(dir + "/liste.pdf"), 10);
  // Settings are put back after a replay.
  EXPECT_EQ(gr_gdiprint_fl, 1);
  EXPECT_EQ(zo_lp_orientation, 0);
}

TEST_F(Recorder, PreviewRecordingUsesATemporaryFileAndDropsIt) {
  /* a temporary folder of the test's own: tests running beside it make
  ** temporary files of their own in the shared one */
  const char* alt = std::getenv("TMPDIR");
  const std::string alter_ordner = alt ? alt : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  const size_t before = win::find_files(win::temp_directory(), "TMP*").size();
  autorecorder_fl = 1;
  lprint("nur in der Vorschau\n");
  EXPECT_EQ(win::find_files(win::temp_directory(), "TMP*").size(), before + 1);
  EXPECT_FALSE(win::file_exists(dir + "/liste.pdf"));
  // Closing the list printer shows the preview; Escape closes it, and the
  // recording was shown instead of printed.
  zolm::tast_code(27);
  __lprint_close();
  autorecorder_fl = 0;
  EXPECT_FALSE(win::file_exists(dir + "/liste.pdf"));
  EXPECT_EQ(win::find_files(win::temp_directory(), "TMP*").size(), before);
  if (alt) ::setenv("TMPDIR", alter_ordner.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

TEST_F(Recorder, ReaderKeepsLongLinesWholeAndStaysInBounds) {
  std::string lang(5000, 'A');
  std::vector<std::string> lines = {
      "@S 0 0  600 600  256", "@N 11000 15000  0 0 ", "@T 0 0 0 100 5000 " + lang, "@T 0 0 0 100 99999 kurz",
      "@T 1 2", "@D 0 0 99999 \xc4", "@Y 1 0 0 0 1 20 5000 0 0 144 240 1,1;2,2", "kein Datensatz", "@",
      "@N", "@Q unbekannt"};
  std::vector<zolm::druck::RecDocument> docs = zolm::druck::parse_recording(lines);
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 2u);
  zolm::druck::RecText t;
  ASSERT_TRUE(zolm::druck::text_record(docs[0].pages[0].records[0], &t));
  EXPECT_EQ(t.text, lang);
  ASSERT_TRUE(zolm::druck::text_record(docs[0].pages[0].records[1], &t));
  EXPECT_EQ(t.text, "kurz");
  EXPECT_FALSE(zolm::druck::text_record(docs[0].pages[0].records[2], &t));
}

/* A recording is outside input: sizes and places beyond any paper, and
** numbers that are none, replay as something drawn or nothing, never as
** an overflow, nor as a font of miles (the sanitizer build watches the
** arithmetic and the memory). */
TEST_F(Recorder, WildNumbersReplayWithoutOverflow) {
  dt::schreiben(dir + "/wild.rec",
                "@S 0 0  600 600  256\r\n@N 11000 15000  0 0 \r\n"
                "@G 1e300 240 0 20 \r\n@D 0 0 3 \xc4\xc4\xc4\r\n"
                "@G nan 240 0 20 \r\n@D 10 10 2 \xcd\xcd\r\n"
                "@G -inf 240 0 20 \r\n@D 0 20 1 \xba\r\n"
                "@Y 1 0 0 0 1 20 3 0 0 1e300 -1e300 1,1;2,2;3,3\r\n"
                "@Y 1 0 0 0 1 20 3 0 0 nan inf 1,1;2,2;3,3\r\n"
                "@F 99999999 24089024 271 0 0 F Courier New\r\n@T 0 0 0 2734 5 Seite\r\n");
  EXPECT_EQ(zolm::druck::replay((dir + "/wild.rec").c_str(), 0, 0, 1, 0, 0, 0), 0);
}

/* A recorded font line with an angle of any size turns the text as its
** direction within one turn does: the page is the same pixel for pixel
** (and the sanitizer build watches the arithmetic). */
TEST_F(Recorder, AHugeFontAngleTurnsLikeItsDirection) {
  const struct {
    const char* gross;
    const char* klein; /* the same direction */
  } faelle[] = {{"2147483647", "127"}, {"-2147483648", "-128"}, {"36001", "1"}};
  auto seite = [&](const char* winkel) {
    dt::schreiben(dir + "/winkel.rec", std::string("@S 0 0  600 600  256\r\n@N 11000 15000  0 0 \r\n@F 0 240 271 0 ") +
                                           winkel + " F Courier New\r\n@T 3000 6000 0 2734 11 Seite eins\r\n");
    win::remove_file(dir + "/seite-1.png");
    __prin("lpt2", 0);
    EXPECT_EQ(zolm::druck::replay((dir + "/winkel.rec").c_str(), 0, 0, 1, 0, 0, 0), 0);
    __prin("", 0);
    const std::string png = dt::lesen(dir + "/seite-1.png");
    dt::schreiben(dir + "/winkel-" + winkel + ".png", png);
    return dir + "/winkel-" + winkel + ".png";
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.gross);
    const std::string a = seite(f.gross), b = seite(f.klein);
    EXPECT_EQ(differing_pixels(a, b), 0);
  }
  /* and it is drawn at all: the page differs from one without text */
  EXPECT_GT(differing_pixels(seite("127"), seite("0")), 100);
}

}  // namespace

TEST_F(Recorder, BoxCharactersPrintDirectlyAndReplayed) {
  // The frame of the five pages: box characters at lines 2 and 3.
  __prin("lpt2", 0);
  print_five();
  __prin("", 0);
  record_five("auftrag.rec");
  auto dark_in_frame = [](const std::string& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    int n = 0;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      const int stride = cairo_image_surface_get_stride(s);
      const unsigned char* d = cairo_image_surface_get_data(s);
      // 150 dpi: lines 2 and 3 of 240 twips lie at rows 25..75, five cells in 0..60.
      for (int y = 20; y < 90; ++y)
        for (int x = 0; x < 80; ++x) n += d[y * stride + 4 * x + 1] < 128;
    }
    cairo_surface_destroy(s);
    return n;
  };
  EXPECT_GT(dark_in_frame(dir + "/seite-1.png"), 40) << "printed directly";
  win::remove_file(dir + "/seite-1.png");
  __prin("lpt2", 0);
  ASSERT_EQ(zolm::druck::replay((dir + "/auftrag.rec").c_str(), 0, 0, 1, 0, 1, 1), 0);
  __prin("", 0);
  EXPECT_GT(dark_in_frame(dir + "/seite-1.png"), 40) << "replayed";
  // The same on the PDF printer, rendered by poppler at 150 dpi.
  ASSERT_EQ(zolm::druck::replay((dir + "/auftrag.rec").c_str(), 0, 0, 1, 0, 1, 1), 0);
  dt::ausfuehren("pdftoppm -r 150 -f 1 -l 1 -png " + dir + "/liste.pdf " + dir + "/pdf");
  EXPECT_GT(dark_in_frame(dir + "/pdf-1.png"), 40) << "replayed to PDF";
}

TEST_F(Recorder, AChartPrintsOnThePdfPrinterDirectlyAndReplayed) {
  auto s = [](const char* t) { return __konst(const_cast<char*>(t)); };
  auto chart = [&] {
    lprint("Umsatz je Region\n");
    return __gr_graphic(s("B"), 1, 3, 2, 10, 40, s(";"), s(""), s(""), s("Jahresumsatz"), s("R"), s("T;N;1"),
                        s("Nord;Sued"), s("V;N;1"), s("10;20"), s("Werte"), s(""), s(""));
  };
  // Directly on the printer.
  ASSERT_EQ(chart(), 0);
  __lprint_close();
  std::string direkt = dt::pdf_text(dir + "/liste.pdf");
  EXPECT_NE(direkt.find("Jahresumsatz"), std::string::npos) << direkt;
  win::remove_file(dir + "/liste.pdf");
  // Recorded: ten "@B" lines, replayed through the chart layer.
  const std::string name = "chart.rec";
  zolm::assign_text(zo_lp_recorder_file, name.data(), static_cast<int>(name.size()));
  lp_recorder_on = 1;
  ASSERT_EQ(chart(), 0);
  __prin("", 0);
  lp_recorder_on = 0;
  std::vector<std::string> r = records(name);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("@B", 0) == 0; }), 10);
  ASSERT_EQ(zolm::druck::replay((dir + "/" + name).c_str(), 0, 0, 1, 0, 0, 0), 0);
  std::string wieder = dt::pdf_text(dir + "/liste.pdf");
  EXPECT_NE(wieder.find("Umsatz je Region"), std::string::npos) << wieder;
  EXPECT_NE(wieder.find("Jahresumsatz"), std::string::npos) << wieder;
  EXPECT_NE(wieder.find("Nord"), std::string::npos) << wieder;
}

TEST_F(Recorder, APictureThatCannotBeLoadedIsReportedAndADrawnOneIsNot) {
  // A 2 x 2 picture of 24 bits, red.
  std::string bmp(54 + 16, '\0');
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B', bmp[1] = 'M';
  put(2, static_cast<uint32_t>(bmp.size()));
  put(10, 54), put(14, 40), put(18, 2), put(22, 2);
  bmp[26] = 1, bmp[28] = 24;
  for (size_t row = 0; row < 2; ++row)
    for (size_t x = 0; x < 2; ++x) bmp[54 + row * 8 + x * 3 + 2] = static_cast<char>(0xFF);
  dt::schreiben(dir + "/logo.bmp", bmp);
  dt::schreiben(dir + "/bilder.rec", "@S 0 0  600 600  256\r\n@N 11000 15000  0 0 \r\n"
                                     "@P 0 0 1440 1440 1 logo.bmp\r\n@P 0 2000 1440 1440 1 fehlt.bmp\r\n");
  ASSERT_EQ(zolm::druck::replay((dir + "/bilder.rec").c_str(), 0, 0, 1, 0, 0, 0), 0);
  EXPECT_EQ(dt::boxen(), std::vector<std::string>{"Datei fehlt.bmp nicht gefunden"});
  EXPECT_EQ(dt::pdf_seiten(dir + "/liste.pdf"), 1);
}
