/*
** What the mask engine draws, on the pixels of a main window on the
** headless display: the marked part of a field (in the field's font, at the
** place of the field's own characters), the mask texts kept to their cells
** and the push buttons of a mask.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "masks/masks.h"
#include "masks/screen.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "testsupport/window_pixels.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {
/* The frame and title rectangles of box i of a level (boxes.cpp). */
bool box_geometrie(int level, int i, win::RECT* r, win::RECT* titel);
}  // namespace zolm

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

using Bild = zolm_test::Png;
using zolm_test::client_pixels;

uint32_t rgb(COLORREF c) { return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); }
int rot(uint32_t p) { return static_cast<int>(p >> 16); }

/* The smallest rectangle (inclusive) of a region whose pixels pass a test. */
struct Kasten {
  int links = 1 << 30, oben = 1 << 30, rechts = -1, unten = -1;
  bool leer() const { return rechts < 0; }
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

/* A descriptor text of a mask field (the generator's columns). */
std::string beschreibung(int row, int col, int len, int dec, char kind, char typ, const char* pic,
                         char aenderbar = 'J') {
  char kopf[16];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d%02d", row, col % 100, len, dec);
  std::string s = kopf;
  s += " N";
  s += kind;
  s += 'N';
  s += aenderbar;
  s += "IAJ          ";
  s += " N000000";
  s += typ;
  s += "0000  "; /* style 0: no frame (only the text draws on the background) */
  s += std::string(10, ' ');
  char c[8];
  std::snprintf(c, sizeof c, "%03d", col);
  s += c;
  return s + pic;
}

class Anzeige : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    static bool gestartet = false;
    if (!gestartet) {
      gestartet = true;
      zolm_test::programm_starten("/opt/zolm/anzeigetest");
    }
  }
  void SetUp() override {
    __wclear();
    clear_queues();
    __pump();
    tz = TEXTZUSTAND{};
    win_standard = 0;
    coln1 = 0;
    coln2 = 7;
    /* black on light grey, the screen as the fields */
    colc1 = 0;
    colc2 = 7;
    zo_fill = '_';
    __wfarb(5);
    __cls();
    __pump();
  }
  void TearDown() override {
    __wclear();
    __pump();
    clear_queues();
  }

  static int x(double col) { return __spalte_pix(col, 0); }
  static int y(double row) { return __zeile_pix(row, 0); }
  static HWND haupt() { return haupt_hwnd; }
  static void neu_malen(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    __pump();
  }
};

}  // namespace

/* ---------------------------------------------------------------- marked characters */

TEST_F(Anzeige, MarkedCharactersAreDrawnInTheFieldsFontWhereTheFieldShowsThem) {
  struct Fall {
    const char* name;
    std::string desc;
    const char* wert; /* the value (dates in display order) */
    int marke_bis;    /* last marked value position */
  };
  const Fall faelle[] = {
      {"date", beschreibung(4, 15, 8, 0, 'M', 'D', "^^.^^.^^^^"), "29022024", 8},
      {"number", beschreibung(6, 15, 7, 2, 'M', 'N', "$$$$#,##"), "0012345", 7},
      {"alpha", beschreibung(8, 15, 20, 0, 'M', 'A', "&&&&&&&&&&&&&&&&&&&&"), "Meier               ", 5},
  };
  const uint32_t band = rgb(GetSysColor(COLOR_HIGHLIGHT));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const int row = d_zeile(f.desc.c_str()), col = d_spalte(f.desc.c_str());
    const int n = static_cast<int>(std::strlen(d_bild(f.desc.c_str())));
    /* inside the field's frame */
    const int oben = y(row) + 2, unten = y(row + 1) - 4;
    /* Unmarked: the field's own characters (black on grey). */
    __set_farbe(0, 7);
    int erst = 0;
    __feld_zeigen(row, col, f.wert, f.desc.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, -1, -1, 1);
    __pump();
    const Bild vorher = client_pixels(haupt());
    /* Marked from the first value position: the band under the characters
    ** and the characters in white on it. */
    erst = 0;
    __feld_zeigen(row, col, f.wert, f.desc.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, 1, f.marke_bis, 1);
    const Bild nachher = client_pixels(haupt());
    const Kasten flaeche = kasten(nachher, x(col) - 2, y(row), x(col + n) + 2 * font_brei, y(row + 1) - 1,
                                  [&](uint32_t p) { return p == band; });
    ASSERT_FALSE(flaeche.leer()) << "a marked band";
    /* the field's own characters under the band */
    const Kasten text = kasten(vorher, flaeche.links, oben, flaeche.rechts, unten, [](uint32_t p) { return rot(p) < 96; });
    ASSERT_FALSE(text.leer());
    const Kasten alle = kasten(vorher, x(col) - 2, oben, x(col + n) + 2 * font_brei, unten,
                               [](uint32_t p) { return rot(p) < 96; });
    const Kasten zeichen = kasten(nachher, flaeche.links, flaeche.oben, flaeche.rechts, flaeche.unten,
                                  [](uint32_t p) { return rot(p) > 96; });
    ASSERT_FALSE(zeichen.leer()) << "marked characters";
    /* the same glyph height as the field's text, at the same place */
    EXPECT_NEAR(zeichen.unten - zeichen.oben, text.unten - text.oben, 1);
    EXPECT_NEAR(zeichen.oben, text.oben, 1);
    EXPECT_NEAR(zeichen.links, text.links, 1);
    EXPECT_NEAR(zeichen.rechts, text.rechts, 1);
    if (f.marke_bis == d_laenge(f.desc.c_str())) {
      /* the whole value is marked: the last character too (past the
      ** picture's literal characters) */
      EXPECT_NEAR(zeichen.rechts, alle.rechts, 1);
    } else {
      EXPECT_LT(zeichen.rechts + font_brei, alle.rechts);
    }
  }
}

/* A field is shown either marked or unmarked whole, however its area is
** painted again: a repaint of part of a marked field (a menu closed over
** it) draws that part marked as well, and a field written again without
** its mark shows no band after any repaint. */
TEST_F(Anzeige, ARepaintShowsAFieldMarkedOrUnmarkedWhole) {
  const std::string d = beschreibung(6, 15, 20, 0, 'M', 'A', "&&&&&&&&&&&&&&&&&&&&");
  const int row = 6, col = 15, n = 20;
  const uint32_t band = rgb(GetSysColor(COLOR_HIGHLIGHT));
  /* The columns of the field's cells that show the band somewhere. */
  auto markierte_spalten = [&](const Bild& b) {
    int k = 0;
    for (int px = x(col) + 3; px < x(col + n) - 3; ++px) {
      bool da = false;
      for (int py = y(row) + 3; py < y(row + 1) - 3 && !da; ++py) da = b.at(px, py) == band;
      k += da;
    }
    return k;
  };
  const int alle = x(col + n) - 3 - (x(col) + 3);
  /* Repaints: the left part of the field, its right part, the whole window. */
  const RECT teile[] = {{0, y(row) - 2, x(col + n / 2), y(row + 1) + 2},
                        {x(col + n / 2), y(row) - 2, x(col + n + 5), y(row + 1) + 2},
                        {0, 0, 0, 0}};
  for (const RECT& teil : teile) {
    SCOPED_TRACE("repaint from x " + std::to_string(teil.left) + " to " + std::to_string(teil.right));
    auto malen = [&] {
      InvalidateRect(haupt(), teil.right > 0 ? &teil : nullptr, FALSE);
      UpdateWindow(haupt());
      __pump();
    };
    __cls();
    __set_farbe(0, 7);
    int erst = 0;
    __feld_zeigen(row, col, "Meier", d.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, -1, -1, 1);
    __feld_zeigen(row, col, "Meier", d.c_str(), 0, nullptr, nullptr, nullptr, 1, &erst, 1, n, 1);
    __pump();
    ASSERT_EQ(markierte_spalten(client_pixels(haupt())), alle) << "marked whole when entered";
    malen();
    EXPECT_EQ(markierte_spalten(client_pixels(haupt())), alle) << "still marked whole after the repaint";
    __feld_zeigen(row, col, "Meier", d.c_str(), 0, nullptr, nullptr, nullptr, 6, &erst, -1, -1, 1);
    __pump();
    EXPECT_EQ(markierte_spalten(client_pixels(haupt())), 0) << "unmarked when written again";
    malen();
    EXPECT_EQ(markierte_spalten(client_pixels(haupt())), 0) << "still unmarked after the repaint";
  }
}

/* ---------------------------------------------------------------- alpha fields */

/* A value that fills its whole field is shown whole, wherever the cursor
** stands (after the last character while it is typed, at the start after a
** browse): a proportional font that would run wider is narrowed into the
** field's cells, and nothing is drawn past the field. */
TEST_F(Anzeige, AnAlphaFieldShowsAValueThatFillsItWhole) {
  const std::string d = beschreibung(6, 15, 20, 0, 'M', 'A', "&&&&&&&&&&&&&&&&&&&&");
  const int row = 6, col = 15;
  for (const char* wert : {"Schraube M8x40 verz.", "SCHRAUBE M8X40 VERZ.", "WWWWWWWWWWWWWWWWWWWW"}) {
    for (int cursor : {1, 10, 20, 21}) {
      SCOPED_TRACE(std::string(wert) + ", cursor " + std::to_string(cursor));
      __cls();
      __set_farbe(0, 7);
      int erst = 5;
      __feld_zeigen(row, col, wert, d.c_str(), 0, nullptr, nullptr, nullptr, cursor, &erst, -1, -1, 1);
      __pump();
      EXPECT_EQ(erst, 0);
      std::string z(static_cast<size_t>(haupt_spalten), ' ');
      textzeile(0, row, z.data(), haupt_spalten);
      EXPECT_EQ(z.substr(col - 1, 20), wert);
      const Bild b = client_pixels(haupt());
      const Kasten text = kasten(b, x(col) - font_brei, y(row) + 2, x(col + 24), y(row + 1) - 3,
                                 [](uint32_t p) { return rot(p) < 96; });
      ASSERT_FALSE(text.leer());
      EXPECT_LE(text.links, x(col) + font_brei) << "the first character at the start";
      EXPECT_GE(text.rechts, x(col + 18)) << "the text reaches the end of the field";
      EXPECT_LE(text.rechts, x(col + 20)) << "nothing past the field";
    }
  }
}

/* ---------------------------------------------------------------- mode line */

/* The mode line blanks its cells before it shows the new mode: a shorter
** mode text over a longer one leaves nothing of the old one, on the screen
** at once, after a repaint and in the drawing list. */
TEST_F(Anzeige, TheModeLineShowsOnlyTheLastMode) {
  auto zeile2 = [&](const Bild& b) {
    std::vector<uint32_t> px;
    for (int yy = y(2); yy < y(3); ++yy) {
      for (int xx = x(1); xx < x(16); ++xx) px.push_back(b.at(xx, yy));
    }
    return px;
  };
  __stvmod(3);
  __pump();
  const std::vector<uint32_t> allein = zeile2(client_pixels(haupt()));
  for (const std::vector<int>& folge : {std::vector<int>{2, 3}, std::vector<int>{4, 2, 3}, std::vector<int>{1, 3}}) {
    __wfarb(5);
    __cls();
    for (int m : folge) __stvmod(m);
    __pump();
    EXPECT_TRUE(zeile2(client_pixels(haupt())) == allein) << "at once, after " << folge.front();
    neu_malen(haupt());
    EXPECT_TRUE(zeile2(client_pixels(haupt())) == allein) << "after a repaint, after " << folge.front();
    int texte = 0;
    zliste_fuer_alle(0, [&](ZEICHENELEM* e) { texte += e->art == '1' && e->zeile == 2 ? 1 : 0; });
    EXPECT_EQ(texte, 2) << "the blanks and the mode text";
  }
}

/* ---------------------------------------------------------------- mask texts */

/* A mask text owns the blank cells after it up to the next text of its
** row: "Menge" right before a text in column 20 keeps out of column 20,
** the same text with free cells after it is drawn as it is (one font at one
** size for all mask texts), and a piece after a double blank stands at its
** own column. A repaint gives the same pixels. */
TEST_F(Anzeige, AMaskTextKeepsToItsRoomUpToTheNextText) {
  char* pos[5] = {nullptr, const_cast<char*>("12015"), const_cast<char*>("12020"), const_cast<char*>("14015"),
                  const_cast<char*>("16015")};
  char* text[5] = {nullptr, const_cast<char*>("MENGE"), const_cast<char*>("Stk"),
                   const_cast<char*>("Name:   Preis:"), const_cast<char*>("MENGE")};
  __mtext(pos, text, 1, 4);
  __pump();
  const Bild b = client_pixels(haupt());
  auto schrift = [](uint32_t p) { return p != 0xC0C0C0u; };
  const Kasten eng = kasten(b, x(15), y(12), x(20) - 1, y(13) - 1, schrift);
  ASSERT_FALSE(eng.leer());
  const Kasten stk = kasten(b, x(20), y(12), x(30), y(13) - 1, schrift);
  ASSERT_FALSE(stk.leer());
  EXPECT_LT(eng.rechts, stk.links) << "the text of column 20 stays free";
  const Kasten frei = kasten(b, x(15), y(16), x(30), y(17) - 1, schrift);
  ASSERT_FALSE(frei.leer());
  EXPECT_GT(frei.rechts, x(20)) << "with free cells after it the text keeps its width";
  EXPECT_EQ(frei.unten - frei.oben, eng.unten - eng.oben) << "one size";
  const Kasten preis = kasten(b, x(22), y(14), x(40), y(15) - 1, schrift);
  ASSERT_FALSE(preis.leer());
  EXPECT_GE(preis.links, x(23)) << "a piece after a double blank stands at its own column";
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
}

TEST_F(Anzeige, ABoxTitleIsWrittenInTheWindowsFontFittedToTheCells) {
  __box(1, "0300210060S08\201L", "Stammdaten", nullptr, -1, -1, -1);
  neu_malen(haupt());
  RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  const Bild b = client_pixels(haupt());
  /* below the frame's top lines, the title's characters fill ten cells */
  auto schrift = [](uint32_t p) { return p != 0xC0C0C0u; };
  const Kasten titel = kasten(b, t.left, r.top + 2, x(30), t.bottom - 1, schrift);
  ASSERT_FALSE(titel.leer());
  EXPECT_LE(titel.rechts, t.left + 1 + 10 * font_brei + 1);
  EXPECT_GT(titel.rechts, t.left + 1 + 9 * font_brei);
}

TEST_F(Anzeige, ABoxTitleTakesTheTextColourOfItsPairAsThePaletteHasIt) {
  /* GR_RGB gives the palette entry of pair 5's text colour another colour:
  ** the title of a box in pair 5 is written in it. */
  int vg = 0, hg = 0;
  paar_farben(5, vg, hg);
  const int n = vg & 15;
  const int alt[3] = {palette[n][0], palette[n][1], palette[n][2]};
  __gr_rgb(n, 200, 30, 90);
  __box(1, "0300210060S08\201L", "Stammdaten", nullptr, -1, -1, -1);
  neu_malen(haupt());
  RECT r, t;
  ASSERT_TRUE(box_geometrie(0, 0, &r, &t));
  const Bild b = client_pixels(haupt());
  const Kasten titel = kasten(b, t.left, t.top, t.right, t.bottom, [](uint32_t p) { return p == 0xC81E5Au; });
  __gr_rgb(n, alt[0], alt[1], alt[2]);
  EXPECT_FALSE(titel.leer()) << "title characters in the palette's new colour";
}

/* ---------------------------------------------------------------- push buttons */

TEST_F(Anzeige, PushButtonsAreClassicButtonWindowsOverTheirFieldsCells) {
  zolm_test::standard_looks();
  /* a window background other than the button face */
  colc2 = 3;
  __wfarb(5);
  __cls();
  std::string d1 = beschreibung(3, 10, 8, 0, 'B', 'A', "&&&&&&&&");
  std::string d2 = beschreibung(5, 10, 8, 0, 'B', 'A', "&&&&&&&&", 'N');
  std::string d3 = beschreibung(7, 10, 12, 0, 'B', 'A', "&&&&&&&&&&&&");
  STRING l1 = __hinit(1);
  STRING l2 = __hinit(1);
  STRING l3 = __hinit(1);
  __zuwc(l1, "&Ja");
  __zuwc(l2, "Nein");
  __zuwc(l3, "  iiiiiiiiiii  ");
  char* feldatt[4] = {nullptr, d1.data(), d2.data(), d3.data()};
  char* feldvar[4] = {nullptr, reinterpret_cast<char*>(l1), reinterpret_cast<char*>(l2), reinterpret_cast<char*>(l3)};
  int frf[4] = {0, 1, 2, 3};
  __create_buttons(1, feldvar, feldatt, nullptr, 3, frf, nullptr, nullptr);
  __pump();
  const int cw = font_brei, lh = font_hoe + 1;
  const char* texte[3] = {"&Ja", "Nein", "iiiiiiiiiii"};
  const int zeilen[3] = {3, 5, 7}, laengen[3] = {8, 8, 12};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    HWND k = GetDlgItem(haupt(), 6001 + i);
    ASSERT_NE(k, nullptr) << "control identifiers 6001.. on level 0";
    char cls[16] = {};
    GetClassNameA(k, cls, sizeof cls);
    EXPECT_STRCASEEQ(cls, "button");
    RECT r;
    GetWindowRect(k, &r);
    POINT p{r.left, r.top};
    ScreenToClient(haupt(), &p);
    /* half a cell left of the field, one cell wider, 1.5 lines high */
    EXPECT_EQ(p.x, x(10) - cw / 2 - 1);
    EXPECT_EQ(p.y, y(zeilen[i]));
    EXPECT_EQ(r.right - r.left, (laengen[i] + 1) * cw);
    EXPECT_EQ(r.bottom - r.top, static_cast<int>(1.5 * lh));
    char t[32] = {};
    GetWindowTextA(k, t, sizeof t);
    EXPECT_STREQ(t, texte[i]) << "the caption without its blanks";
    EXPECT_EQ(IsWindowEnabled(k) != 0, i != 1) << "a field that cannot be changed is a disabled button";
  }
  const Bild b = client_pixels(haupt());
  const uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
  HWND k1 = GetDlgItem(haupt(), 6001);
  RECT r1;
  GetWindowRect(k1, &r1);
  POINT o{r1.left, r1.top};
  ScreenToClient(haupt(), &o);
  EXPECT_EQ(b.at(o.x + 4, o.y + (r1.bottom - r1.top) - 5), face);
  EXPECT_EQ(b.at(o.x, o.y + 5), rgb(GetSysColor(COLOR_BTNHIGHLIGHT))) << "raised: light at the left";
  /* the disabled caption is grey */
  HWND k2 = GetDlgItem(haupt(), 6002);
  RECT r2;
  GetWindowRect(k2, &r2);
  POINT o2{r2.left, r2.top};
  ScreenToClient(haupt(), &o2);
  const uint32_t grau = rgb(GetSysColor(COLOR_GRAYTEXT));
  EXPECT_FALSE(kasten(b, o2.x + 2, o2.y + 2, o2.x + (r2.right - r2.left) - 3, o2.y + (r2.bottom - r2.top) - 3,
                      [&](uint32_t p) { return p == grau; })
                   .leer());
  /* Clearing the level destroys them. */
  __cls();
  __pump();
  EXPECT_EQ(GetDlgItem(haupt(), 6001), nullptr);
  std::free(l1->p);
  std::free(l1);
  std::free(l2->p);
  std::free(l2);
  std::free(l3->p);
  std::free(l3);
}

/* ---------------------------------------------------------------- fitting a scroll line */

/* A line is cut from its end until it fits the window from its start
** column; on the current line only the part after the skip position is
** fitted. Numbers count their blanks as '9'. */
TEST_F(Anzeige, ScrollLinesAreFittedIntoTheWindowFromTheirStartColumn) {
  RECT r{};
  GetClientRect(haupt(), &r);
  struct Fall {
    const char* name;
    int zeile, akt, spalte, skip;
    std::string text;
    int numerisch;
  };
  const std::string lang(300, 'W');
  const Fall faelle[] = {
      {"short text stays", 5, 3, 1, 0, "Kunde 4711", 0},
      {"long text is cut", 5, 3, 1, 0, lang, 0},
      {"a later column leaves less room", 5, 3, 41, 0, lang, 0},
      {"the skip counts only on the current line", 3, 3, 41, 10, lang, 0},
      {"the skip is ignored on other lines", 4, 3, 41, 10, lang, 0},
      {"blanks of a number count as digits", 5, 3, 1, 0, std::string(300, ' '), 1},
  };
  for (const Fall& f : faelle) {
    tz.numerisch = f.numerisch;
    std::string t = f.text;
    const int ende = __zeile_einpassen(f.zeile, f.akt, f.spalte, f.skip, t.data());
    t.resize(std::strlen(t.c_str()));
    tz.numerisch = 0;
    EXPECT_EQ(ende, zeile_endspalte) << f.name;
    const int vorn = f.zeile == f.akt ? f.skip : 0;
    EXPECT_EQ(ende, f.spalte + static_cast<int>(t.size())) << f.name;
    /* What is left fits, one more character would not. */
    std::string rest = t.substr(static_cast<size_t>(vorn));
    if (f.numerisch) std::replace(rest.begin(), rest.end(), ' ', '9');
    const int raum = r.right - (f.spalte - 1) * font_brei;
    if (!f.numerisch || !feldfont_fest) {
      EXPECT_LE(__gr_len(rest.data(), 1, 1.0001) * font_brei, raum + 0.5) << f.name;
    }
    if (f.text.size() < 20) {
      EXPECT_EQ(t, f.text) << f.name;
    } else {
      EXPECT_LT(t.size(), f.text.size()) << f.name;
      EXPECT_GT(rest.size(), 0u) << f.name;
      std::string mehr = rest + (f.numerisch ? "9" : "W");
      EXPECT_GT(__gr_len(mehr.data(), 1, 1.0001) * font_brei, raum) << f.name;
    }
    if (f.zeile == f.akt && f.skip) {
      EXPECT_EQ(t.substr(0, 10), f.text.substr(0, 10)) << f.name;
    }
  }
}

/* ---------------------------------------------------------------- boxes */

/* While output is only recorded, a box moved (removed and made again at
** another place, the frames near it asked for again) draws nothing: the
** window keeps its pixels, both places wait for the next paint, and that
** paint alone shows the window as a full repaint does. */
TEST_F(Anzeige, ABoxMovedWhileOutputIsRecordedIsDrawnByTheNextPaintAlone) {
  __print_at(5, 3, "Text neben und unter den Boxen, Text neben und unter den Boxen");
  __box(2, "0400308030S01\201L", "Links", nullptr, -1, -1, -1);
  __box(2, "0403108050D02\201L", "Rechts", nullptr, -1, -1, -1);
  neu_malen(haupt());
  const Bild vorher = client_pixels(haupt());
  RECT alt;
  ASSERT_TRUE(box_geometrie(0, 1, &alt, nullptr));
  zeichnen_aus = 1;
  __box(99, "0403108050D02\201L", "", nullptr, -1, -1, -1);
  __box(2, "0703308052D02\201L", "Rechts", nullptr, -1, -1, -1);
  __boxen_zeigen_bei(0, 7, 33, 10, 52);
  zeichnen_aus = 0;
  EXPECT_TRUE(client_pixels(haupt()) == vorher) << "drawn while output was only recorded";
  RECT neu, titel;
  ASSERT_TRUE(box_geometrie(0, 1, &neu, &titel));
  HRGN offen = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(haupt(), offen, FALSE);
  for (const RECT& r : {alt, neu, titel}) {
    HRGN rest = CreateRectRgnIndirect(&r);
    EXPECT_EQ(CombineRgn(rest, rest, offen, RGN_DIFF), NULLREGION)
        << "not all of " << r.left << "," << r.top << ".." << r.right << "," << r.bottom << " waits for the paint";
    DeleteObject(rest);
  }
  DeleteObject(offen);
  UpdateWindow(haupt());
  __pump();
  const Bild danach = client_pixels(haupt());
  neu_malen(haupt());
  EXPECT_FALSE(danach == vorher) << "the box did not move on the screen";
  EXPECT_TRUE(danach == client_pixels(haupt())) << "the paint after the move differs from a full repaint";
}

/* Removing a box repaints only its own area, and what the window shows
** then is what a repaint of the whole window shows: the box gone with its
** frame and title, its neighbours' frames and titles whole. */
TEST_F(Anzeige, ARemovedBoxLeavesTheWindowAsAFullRepaintShowsIt) {
  __print_at(5, 3, "Text neben und unter den Boxen, Text neben und unter den Boxen");
  __print_at(9, 3, "Text neben und unter den Boxen, Text neben und unter den Boxen");
  __box(2, "0400308030S01\201L", "Links", nullptr, -1, -1, -1);
  __box(2, "0403108050D02\201L", "Rechts", nullptr, -1, -1, -1);
  __box(2, "0900310030S01\201L", "Unten", nullptr, -1, -1, -1);
  neu_malen(haupt());
  const Bild mit = client_pixels(haupt());
  __box(99, "0403108050D02\201L", "", nullptr, -1, -1, -1);
  __pump();
  const Bild danach = client_pixels(haupt());
  neu_malen(haupt());
  const Bild ganz = client_pixels(haupt());
  ASSERT_GT(ganz.w, 0);
  EXPECT_FALSE(danach == mit) << "the removed box is still on the screen";
  Kasten k;
  for (int py = 0; py < ganz.h && danach.w == ganz.w && danach.h == ganz.h; ++py) {
    for (int px = 0; px < ganz.w; ++px) {
      if (danach.at(px, py) == ganz.at(px, py)) continue;
      k.links = std::min(k.links, px);
      k.rechts = std::max(k.rechts, px);
      k.oben = std::min(k.oben, py);
      k.unten = std::max(k.unten, py);
    }
  }
  EXPECT_TRUE(danach == ganz) << "the window after the removal differs from a full repaint in x " << k.links << ".."
                              << k.rechts << ", y " << k.oben << ".." << k.unten;
}
