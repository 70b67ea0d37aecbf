/*
** What a user sees of a customer program written from the manual
** (testdata/kundprog.txt, generated, compiled and linked like any program
** of a user): its mask with five texts, a check box and a combo box, a
** tab control on it (F6), a chart drawn after CLS (F5) and the
** configuration dialog from the system menu. Each test drives the program
** headless and checks the pixels of its snapshot where the look was wrong.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

using Bild = zolm_test::Png;

/* The smallest rectangle (inclusive) of pixels that pass a test. */
struct Kasten {
  int links = 1 << 30, oben = 1 << 30, rechts = -1, unten = -1;
  bool leer() const { return rechts < 0; }
  int breite() const { return rechts - links + 1; }
  int hoehe() const { return unten - oben + 1; }
};
template <class F>
Kasten kasten(const Bild& b, int x0, int y0, int x1, int y1, F trifft) {
  Kasten k;
  for (int y = std::max(0, y0); y <= y1 && y < b.h; ++y) {
    for (int x = std::max(0, x0); x <= x1 && x < b.w; ++x) {
      if (!trifft(b.at(x, y))) continue;
      k.links = std::min(k.links, x);
      k.rechts = std::max(k.rechts, x);
      k.oben = std::min(k.oben, y);
      k.unten = std::max(k.unten, y);
    }
  }
  return k;
}

bool dunkel(uint32_t p) { return (p >> 16 & 255) < 96 && (p >> 8 & 255) < 96 && (p & 255) < 96; }

/* Share of the dark pixels of a line (inclusive ends). */
double anteil_dunkel(const Bild& b, int x0, int y0, int x1, int y1) {
  int d = 0, alle = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x, ++alle) d += x >= 0 && y >= 0 && x < b.w && y < b.h && dunkel(b.at(x, y));
  }
  return alle ? static_cast<double>(d) / alle : 0;
}

/* Share of the pixels of a line (inclusive ends) that have the colour. */
double anteil(const Bild& b, int x0, int y0, int x1, int y1, uint32_t farbe) {
  int gleich = 0, alle = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x, ++alle) gleich += x >= 0 && y >= 0 && x < b.w && y < b.h && b.at(x, y) == farbe;
  }
  return alle ? static_cast<double>(gleich) / alle : 0;
}

const uint32_t kWeiss = 0xFFFFFF; /* COLOR_BTNHIGHLIGHT of the classic scheme */

/* The characters written on the white face of a field or control that lies
** in the region: the dark pixels inside its white area. */
Kasten schrift_im_feld(const Bild& b, int x0, int y0, int x1, int y1) {
  const Kasten weiss = kasten(b, x0, y0, x1, y1, [](uint32_t p) { return p == kWeiss; });
  if (weiss.leer()) return weiss;
  return kasten(b, weiss.links + 2, weiss.oben + 1, weiss.rechts - 2, weiss.unten - 1, dunkel);
}

/* A window level of a dump: its window's place on the screen. */
struct Ebene {
  bool da = false;
  int x = 0, y = 0, w = 0, h = 0;
};

class Kundprog : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({KUNDPROG}, script); }
  Bild bild(const std::string& name) { return zolm_test::read_png(dir_ + "/" + name + ".png"); }

  static Ebene ebene(const std::string& dump, int n) {
    Ebene e;
    const size_t p = dump.find("level " + std::to_string(n) + " ");
    if (p == std::string::npos) return e;
    const size_t x = dump.find(" x ", dump.find("columns", p));
    e.da = std::sscanf(dump.c_str() + x, " x %d y %d w %d h %d", &e.x, &e.y, &e.w, &e.h) == 4;
    return e;
  }

  /* The text grid of the main window on the screen: the client area's
  ** origin, the cell width (80 columns fill the client area), the row step
  ** and the top of row 1 below the button bar. */
  struct Raster {
    int x0 = 0, y0 = 0, cw = 0, zh = 0;
    int x(double spalte) const { return x0 + static_cast<int>((spalte - 1) * cw); }
    int y(double zeile) const { return y0 + static_cast<int>((zeile - 1) * zh); }
  };
  static Raster raster(const std::string& dump) {
    Raster r;
    int wx = 0, wy = 0, ww = 0, wh = 0, cw = 0, ch = 0, bar = 0, status = 0;
    const size_t p = dump.find("class \"zolm_kundprog\"");
    if (p == std::string::npos ||
        std::sscanf(dump.c_str() + p, "class \"zolm_kundprog\" x %d y %d w %d h %d client %dx%d", &wx, &wy, &ww, &wh,
                    &cw, &ch) != 6)
      return r;
    const size_t b = dump.find("buttonbar height ");
    if (b != std::string::npos) std::sscanf(dump.c_str() + b, "buttonbar height %d", &bar);
    const size_t s = dump.find("statusline x ");
    if (s != std::string::npos) std::sscanf(dump.c_str() + s, "statusline x %*d y %*d w %*d h %d", &status);
    const int rand = (ww - cw) / 2;
    r.x0 = wx + rand;
    r.cw = cw / 80;
    r.zh = (ch - bar - status) / 24;
    r.y0 = wy + wh - ch - rand + bar + 1;
    return r;
  }
};

}  // namespace

/* The five texts of one column ("Kunden-Nr:", "Name:", "Ort:",
** "Geburtstag:", "Umsatz:", the fields in column 20) are drawn in the text
** font at its own width, as the program measures them with GR_LEN: a text
** with wide letters ("Name:", "Umsatz:") ran wider than its own cells and
** was narrowed into them, though nothing stood beside it. */
TEST_F(Kundprog, TheMaskTextsAreDrawnInOneFontAtOneSize) {
  ASSERT_EQ(run("dump maske\nsnap maske\nkey Esc\n"), 0);
  const Raster r = raster(file("maske.txt"));
  ASSERT_GT(r.cw, 0);
  const Bild b = bild("maske");
  std::vector<int> oben;
  int zeile = 4;
  for (const std::string& z : lines("kundprog.log")) {
    SCOPED_TRACE(z);
    char text[32] = {};
    int tausendstel = 0;
    ASSERT_EQ(std::sscanf(z.c_str(), "%31s %d", text, &tausendstel), 2);
    const double breite = tausendstel / 1000.0 * r.cw;
    const Kasten k = kasten(b, r.x(4) - 2, r.y(zeile), r.x(20) - 3, r.y(zeile + 1) - 1, dunkel);
    ASSERT_FALSE(k.leer());
    EXPECT_GE(k.breite(), 0.9 * breite) << "drawn at the font's own width";
    EXPECT_LE(k.breite(), breite + 2);
    oben.push_back(k.oben - r.y(zeile));
    ++zeile;
  }
  ASSERT_EQ(zeile, 9) << "five texts";
  /* one size: the capitals start alike (round ones reach a pixel higher) */
  const auto [klein, gross] = std::minmax_element(oben.begin(), oben.end());
  EXPECT_LE(*gross - *klein, 1);
}

/* The combo box "Land" shows its entry in the font of the fields beside
** it, not in the window's small bold fixed system font: "Deutschland" is
** as high as "Berlin" in the field above. */
TEST_F(Kundprog, TheComboBoxWritesInTheFontOfTheFields) {
  ASSERT_EQ(run("dump maske\nsnap maske\nkey Esc\n"), 0);
  const Raster r = raster(file("maske.txt"));
  ASSERT_GT(r.cw, 0);
  const Bild b = bild("maske");
  const Kasten berlin = schrift_im_feld(b, r.x(20), r.y(6) + 3, r.x(40), r.y(7) - 3);
  const Kasten land = schrift_im_feld(b, r.x(20), r.y(11) + 3, r.x(36), r.y(12) - 1);
  ASSERT_FALSE(berlin.leer());
  ASSERT_FALSE(land.leer());
  EXPECT_NEAR(land.hoehe(), berlin.hoehe(), 1) << "capitals of one height";
  EXPECT_GE(land.breite(), r.cw * 9) << "\"Deutschland\" in the proportional face, 11 letters";
}

/* The page of a tab control (F6: the masks "Adresse" and "Konto") has its
** frame on all sides: the highlight line on the left and on the top under
** the tab that is not current, shadow and black on the right and bottom.
** The page stood at the control's left edge, where the left line could not
** be drawn. */
TEST_F(Kundprog, ATabPageHasItsFrameOnAllSides) {
  ASSERT_EQ(run("key F6\ndump reiter\nsnap reiter\nkey Esc\nkey Esc\n"), 0);
  const std::string d = file("reiter.txt");
  const Ebene ctl = ebene(d, 1), seite = ebene(d, 2);
  ASSERT_TRUE(ctl.da && seite.da) << d;
  const Bild b = bild("reiter");
  EXPECT_GE(seite.x - 2, ctl.x) << "the frame lies inside the control";
  EXPECT_GE(anteil(b, seite.x - 2, seite.y, seite.x - 2, seite.y + seite.h - 1, kWeiss), 0.95) << "left line";
  EXPECT_GE(anteil(b, seite.x + seite.w / 2, seite.y - 2, seite.x + seite.w - 1, seite.y - 2, kWeiss), 0.95)
      << "top line";
  EXPECT_GE(anteil(b, seite.x + seite.w + 2, seite.y, seite.x + seite.w + 2, seite.y + seite.h - 1, 0), 0.95)
      << "right line";
}

/* A chart drawn after CLS (F5) stays as it is while the field loop goes on
** over the fields of the mask that was shown: their frames, values and
** caret are not drawn again over the chart (Enter walks from "Kunden-Nr"
** to "Umsatz"), on the screen nor in the window's text grid. */
TEST_F(Kundprog, AChartAfterClsIsNotCoveredByTheOldFields) {
  ASSERT_EQ(run("key F5\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ndump grafik\nsnap grafik\nkey Esc\n"), 0);
  const std::string d = file("grafik.txt");
  for (int zeile = 4; zeile <= 8; ++zeile) {
    EXPECT_EQ(dump_row(d, 0, zeile), std::string(80, ' ')) << "row " << zeile;
  }
  const Raster r = raster(d);
  ASSERT_GT(r.cw, 0);
  const Bild b = bild("grafik");
  const Kasten weiss = kasten(b, r.x(20) - 3, r.y(4), r.x(40) + 3, r.y(9) - 1, [](uint32_t p) { return p == kWeiss; });
  EXPECT_TRUE(weiss.leer()) << "a field's white background at " << weiss.links << "," << weiss.oben;
  /* the chart's own bar "Süd" (navy) lies where the fields were */
  EXPECT_GE(anteil(b, r.x(26), r.y(6), r.x(30), r.y(6), 0x000080), 0.95);
}

/* The configuration dialog from the system menu ("Programm-Konfiguration"):
** its page lies below the tabs (it covered their lower part, cutting the
** captions), so the page frame's top line runs under the tabs that are not
** current; the frame title "Schriftarten" is written in the bold
** proportional face of the dialog's texts (a fixed face gives every letter
** a whole cell); "Umrahmung" keeps its width beside "3D-" (it was narrowed
** into its nine cells). */
TEST_F(Kundprog, TheConfigurationDialogShowsItsTabsTitleAndTextsWhole) {
  ASSERT_EQ(run("key Alt+Space\nkey k\ndump konfig\nsnap konfig\nkey Esc\nkey Esc\n"), 0);
  const std::string d = file("konfig.txt");
  ASSERT_NE(d.find("\"Programm-Konfiguration\""), std::string::npos) << d;
  const Ebene seite = ebene(d, 3);
  ASSERT_TRUE(seite.da) << d;
  const int cw = seite.w / 74;
  const Bild b = bild("konfig");
  EXPECT_GE(anteil(b, seite.x + seite.w / 2, seite.y - 2, seite.x + seite.w - 12, seite.y - 2, kWeiss), 0.9)
      << "the page frame's top line under the tabs";
  /* "Schriftarten": the title of the frame from row 7, column 2 of the page
  ** stands in a gap of the frame's top line as wide as the title */
  auto x = [&](double spalte) { return seite.x + static_cast<int>((spalte - 1) * cw); };
  const int zh = seite.h * 10 / 176; /* 17.6 rows */
  auto y = [&](double zeile) { return seite.y + static_cast<int>((zeile - 1) * zh); };
  int linie = -1;
  for (int yy = y(6.5); yy <= y(7.2) && linie < 0; ++yy) {
    if (anteil_dunkel(b, x(30), yy, x(70), yy) > 0.9) linie = yy;
  }
  ASSERT_GE(linie, 0) << "the frame's top line";
  /* the gap runs from the frame's left end + 4 to the end of the title + 6
  ** (the title's letters cross the line inside it) */
  int links = x(1);
  while (links < x(20) && !dunkel(b.at(links, linie))) ++links;
  int rechts = x(50);
  while (rechts > links && dunkel(b.at(rechts, linie))) --rechts;
  const int titel = rechts + 1 - links - 6;
  EXPECT_LT(titel, 0.92 * 12 * cw) << "twelve letters narrower than twelve cells";
  EXPECT_GT(titel, 0.6 * 12 * cw);
  const Kasten umrahmung = kasten(b, x(5) - 2, y(13), x(18) - 2, y(14) - 1, dunkel);
  ASSERT_FALSE(umrahmung.leer());
  EXPECT_GT(umrahmung.rechts, x(14)) << "\"Umrahmung\" runs over the blank cells after it";
}
