/*
** GR_LPCURSOR: the print position in twips, points or millimetres from the
** top-left corner of the printable area, before and after the page begins;
** other units are raster cells as GR_LPGRIDCURSOR counts them. The corner
** of the printable area lies inside the printer's unprintable margin.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "print/tests/umgebung.h"

namespace {

class LpCursor : public dt::DruckTest {};

/* The top-left corner (points) of each word on page 1, by pdftotext -bbox. */
std::map<std::string, std::pair<double, double>> woerter(const std::string& pdf) {
  const std::string html = dt::ausfuehren("pdftotext -bbox -f 1 -l 1 " + pdf + " - 2>/dev/null");
  std::map<std::string, std::pair<double, double>> r;
  for (size_t at = html.find("<word"); at != std::string::npos; at = html.find("<word", at + 1)) {
    const size_t x = html.find("xMin=\"", at), y = html.find("yMin=\"", at);
    const size_t text = html.find('>', at) + 1;
    const std::string wort = html.substr(text, html.find('<', text) - text);
    r[wort] = {std::atof(html.c_str() + y + 6), std::atof(html.c_str() + x + 6)};
  }
  return r;
}

TEST_F(LpCursor, UnitsPlaceTheTextAtTheSameSpot) {
  struct Fall {
    int unit;
    double down, across;
    const char* wort;
  };
  // 2 inches down and 1 inch across in each unit; the first word at the
  // corner, set before the page begins.
  const Fall faelle[] = {
      {1, 0, 0, "Ecke"}, {1, 2880, 1440, "Twips"}, {2, 144 + 72, 72, "Punkte"}, {3, 4 * 25.4, 25.4, "Millimeter"}};
  for (const Fall& f : faelle) {
    ASSERT_EQ(__gr_set_cursor(f.unit, f.down, f.across), 1) << f.wort;
    lprint(f.wort);
  }
  __lprint_close();
  auto w = woerter(dir + "/liste.pdf");
  ASSERT_EQ(w.count("Ecke") + w.count("Twips") + w.count("Punkte") + w.count("Millimeter"), 4u);
  const auto ecke = w["Ecke"];
  EXPECT_NEAR(w["Twips"].first - ecke.first, 144, 2);
  EXPECT_NEAR(w["Twips"].second - ecke.second, 72, 2);
  EXPECT_NEAR(w["Punkte"].first - ecke.first, 216, 2);
  EXPECT_NEAR(w["Punkte"].second - ecke.second, 72, 2);
  EXPECT_NEAR(w["Millimeter"].first - ecke.first, 288, 2);
  EXPECT_NEAR(w["Millimeter"].second - ecke.second, 72, 2);
}

/* The corner of the printable area is where the printer can print: a word
** printed there to the PDF printer stands inside the printer's unprintable
** margin on the sheet (pdftotext measures from the sheet's corner), 5 mm by
** default, as [margins] sets it otherwise. */
TEST_F(LpCursor, TheCornerLiesInsideThePrintersMargin) {
  const std::string ini = dt::lesen(dir + "/win.ini");
  const struct {
    const char* eintrag;
    double rand_mm;
  } faelle[] = {{"", 5.0}, {"Liste=12", 12.0}, {"Liste=0", 0.0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eintrag);
    dt::schreiben(dir + "/win.ini", ini + (*f.eintrag ? std::string("[margins]\r\n") + f.eintrag + "\r\n" : ""));
    ASSERT_EQ(__gr_set_cursor(1, 0, 0), 1);
    lprint("Ecke");
    __lprint_close();
    auto w = woerter(dir + "/liste.pdf");
    ASSERT_EQ(w.count("Ecke"), 1u);
    const double rand_pt = f.rand_mm * 72 / 25.4;
    EXPECT_GE(w["Ecke"].first, rand_pt - 0.5) << "down";
    EXPECT_LT(w["Ecke"].first, rand_pt + 6) << "down";
    EXPECT_GE(w["Ecke"].second, rand_pt - 0.5) << "across";
    EXPECT_LT(w["Ecke"].second, rand_pt + 3) << "across";
  }
}

TEST_F(LpCursor, OtherUnitsCountRasterCellsAndNegativePositionsAreRefused) {
  ASSERT_EQ(__gr_set_raster(60, 80), 1);
  EXPECT_EQ(__gr_set_cursor(5, 1, 1), 1);
  lprint("Zelle");
  EXPECT_EQ(__gr_set_cursor(0, 1, 81), -1);  // off the raster, as GR_LPGRIDCURSOR
  lprint("unterdrueckt");
  EXPECT_EQ(__gr_set_cursor(1, -10, 0), -1);
  EXPECT_EQ(__gr_set_cursor(3, 0, -1), -1);
  __lprint_close();
  const std::string text = dt::pdf_text(dir + "/liste.pdf");
  EXPECT_NE(text.find("Zelle"), std::string::npos);
  EXPECT_EQ(text.find("unterdrueckt"), std::string::npos);
  gr_gdiprint_fl = 0;
  EXPECT_EQ(__gr_set_cursor(1, 0, 0), -1);  // only in graphic print mode
  gr_gdiprint_fl = 1;
}

}  // namespace
