/*
** The text screen in this process on the headless display: text at rows
** and columns in the colour pairs and the palette, console output with
** wrapping and scrolling, CLS, box-drawing characters drawn as lines,
** gradients and the field frames, the rules of the drawing lists, the
** fonts fitted to the cell, and repaints that give the same pixels as the
** first paint (after the window was covered and after a resize).
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/tests/testprogram.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "testsupport/window_pixels.h"
#include "zolm.h"

using namespace win;
using zolm::tz;

namespace {

const int kHeadless = (win::set_env("ZOLM_DISPLAY", "headless"), win::set_env("ZOLM_SCREEN", "1024x768"), 0);

using Bild = zolm_test::Png;
using zolm_test::client_pixels;

uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }

}  // namespace

/* The picture painter of the graphics part, as this test program registers
** it: a picture whose name begins with "probe" is a magenta block of two
** rows and four columns; other names are pictures that cannot be loaded. */
static int probe_bild_malen(const char* name, double row, double col, HWND w, HDC dc, const RECT*, int, int) {
  if (std::strncmp(name, "probe", 5) != 0) return 7500;
  int level = 0;
  for (int l = 1; l < zolm::kLevels; ++l) {
    if (zolm::wlevel[l].hwnd == w) level = l;
  }
  RECT r{__spalte_pix(col, level), __zeile_pix(row, level), __spalte_pix(col + 4, level),
         __zeile_pix(row + 2, level)};
  if (level == 0) __rect_offset(-1, &r);
  HBRUSH b = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &r, b);
  DeleteObject(b);
  return 0;
}

namespace {

uint32_t pal(int n) { return rgb(zolm::palette[n][0], zolm::palette[n][1], zolm::palette[n][2]); }

std::string zeile(int level, int row) {
  const int cols = level == 0 ? zolm::haupt_spalten : zolm::wlevel[level].spalten;
  std::string s(static_cast<size_t>(cols), ' ');
  zolm::textzeile(level, row, s.data(), cols);
  return win::oem_to_utf8(s);
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The text items of a level: row, column and text (UTF-8). */
struct Text {
  double zeile, spalte;
  std::string text;
  bool operator==(const Text& o) const { return zeile == o.zeile && spalte == o.spalte && text == o.text; }
};
std::vector<Text> texte(int level) {
  std::vector<Text> out;
  zolm::zliste_fuer_alle(level, [&](ZEICHENELEM* e) {
    if (e->art == '1') out.push_back(Text{e->zeile, e->spalte, win::oem_to_utf8(e->text)});
  });
  return out;
}

class Screen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kHeadless;
    static bool started = false;
    if (!started) {
      started = true;
      /* The configuration file of the test program goes to a folder of its own. */
      win::make_directory(ini_ordner());
      win::set_env("ZOLMINI", ini_ordner().c_str());
      zolm_test::programm_starten("/opt/zolm/zolmtest");
      /* After the start: the layers' registration puts the real painter in. */
      zolm::graphics_services.picture_paint = probe_bild_malen;
    }
  }

  static void TearDownTestSuite() {
    for (const auto& e : win::find_files(ini_ordner(), "*")) win::remove_file(ini_ordner() + "/" + e.name);
    win::remove_directory(ini_ordner());
  }

  static const std::string& ini_ordner() {
    static const std::string d =
        win::temp_directory() + "/zolm_textscreen_" + std::to_string(win::current_process_id());
    return d;
  }

  void SetUp() override {
    __wclear();
    __pump();
    zolm::clear_queues();
    for (int n = 0; n < 1424; ++n) {
      gfunkma[n] = nullptr;
      gfunknr[n] = 0;
    }
    win_standard = 0;
    tz = TEXTZUSTAND{};
    coln1 = 3, coln2 = 0, cold1 = 2, cold2 = 0, coli1 = 15, coli2 = 4, colm1 = 15, colm2 = 0;
    colc1 = 14, colc2 = 0, colme1 = 15, colme2 = 2, colu1 = 15, colu2 = 6;
    __wfarb(1);
    __cls();
    __pump();
  }

  void TearDown() override {
    __wclear();
    __pump();
  }

  static void neu_malen(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    __pump();
  }

  static int x(double col, int level = 0) { return __spalte_pix(col, level); }
  static int y(double row, int level = 0) { return __zeile_pix(row, level); }
  /* The centre line of a cell, where box characters draw their strokes. */
  static int cy(int row, int level = 0) { return y(row, level) + (font_hoe + 1) / 2; }
  static int cx(int col, int level = 0) { return x(col, level) + font_brei / 2; }

  static HWND haupt() { return zolm::haupt_hwnd; }
};

/* ---------------------------------------------------------------- colours and text */

TEST_F(Screen, TextInTheColourPairs) {
  /* A blank, a line character and a blank: the blank cells show the
  ** background, the line the foreground of the pair. */
  for (int p = 1; p <= 7; ++p) {
    __wfarb(p);
    __print_at(p, 1, OEM(" ─ Paar"));
  }
  __pump();
  const Bild b = client_pixels(haupt());
  const int vg[8] = {0, coln1, cold1, coli1, colm1, colc1, colme1, colu1};
  const int hg[8] = {0, coln2, cold2, coli2, colm2, colc2, colme2, colu2};
  for (int p = 1; p <= 7; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(b.at(x(1) + 2, y(p) + 2), pal(hg[p]));
    EXPECT_EQ(b.at(x(2) + 1, cy(p)), pal(vg[p]));
    EXPECT_EQ(b.at(x(2) + font_brei - 1, cy(p)), pal(vg[p]));
    EXPECT_EQ(b.at(x(2) + 1, cy(p) - 3), pal(hg[p]));
    EXPECT_EQ(rtrim(zeile(0, p)), " ─ Paar");
  }
}

TEST_F(Screen, TextInTheSixteenPaletteColours) {
  for (int f = 0; f < 16; ++f) {
    const int bg = (f + 3) % 8;
    __color2(f, bg);
    __print_at(10, 1 + 4 * f, OEM(" ─ "));
  }
  __pump();
  const Bild b = client_pixels(haupt());
  for (int f = 0; f < 16; ++f) {
    SCOPED_TRACE(f);
    const int col = 1 + 4 * f;
    EXPECT_EQ(b.at(x(col + 1) + 1, cy(10)), pal(f));
    EXPECT_EQ(b.at(x(col) + 1, y(10) + 1), pal((f + 3) % 8));
  }
  /* GR_RGB changes an entry; what is drawn later uses it. */
  __gr_rgb(5, 10, 20, 30);
  __color2(5, 0);
  __print_at(12, 1, OEM(" ─ "));
  __pump();
  EXPECT_EQ(client_pixels(haupt()).at(x(2) + 1, cy(12)), rgb(10, 20, 30));
  __gr_rgb(5, 128, 0, 128);
}

TEST_F(Screen, ColourStatements) {
  /* COLOR 20, 1: blinking foreground 4 on background 1. */
  __color2(20, 1);
  EXPECT_EQ(tz.attribut, 16 + 4 + 128);
  EXPECT_EQ(__e_col(1), 4);
  EXPECT_EQ(__e_col(2), 1);

  struct SetCol {
    int fg, bg, want_fg, want_bg;
  };
  for (const SetCol& c : {SetCol{0, 9, 0, 7}, SetCol{40, 7, 0, 7}, SetCol{40, 3, 7, 3}, SetCol{12, 5, 12, 5}}) {
    int a = -1, b = -1;
    EXPECT_EQ(__setcol(&a, &b, c.fg, c.bg), 1);
    EXPECT_EQ(a, c.want_fg) << c.fg << "," << c.bg;
    EXPECT_EQ(b, c.want_bg) << c.fg << "," << c.bg;
  }

  /* ZOLM_COLOR finds the pair of the current colours. */
  __wfarb(3);
  EXPECT_EQ(__e_col(0), 3);
  __wfarb(42);
  EXPECT_EQ(__e_col(0), 1);
  farbe = 1;
  __farbe();
  EXPECT_EQ(coln1, 7);
  EXPECT_EQ(coln2, 0);
  EXPECT_EQ(colme1, coli1);
  EXPECT_EQ(colu2, coli2);
  EXPECT_EQ(colc1, 7);
  __wfarb(3);
  EXPECT_EQ(__e_col(0), 4); /* monochrome: matt inverse equals inverse and is tested first */
  farbe = 3;
  __farbe();
  EXPECT_EQ(coli1, 15);
  EXPECT_EQ(coli2, 0);
  __wfarb(3);
  EXPECT_EQ(__e_col(0), 6); /* pairs 6 and 7 equal pair 3 and come before it */

  /* Colour mode 9 twice shifts every pair by two. */
  coln1 = 15, coln2 = 7, cold1 = 2, cold2 = 0;
  farbe = 9;
  __farbe();
  __farbe();
  EXPECT_EQ(coln1, 1);
  EXPECT_EQ(coln2, 1);
  EXPECT_EQ(cold1, 4);
  EXPECT_EQ(cold2, 2);

  /* Colour settings: masked to 0..255, negatives kept (setting 9: 0). */
  int c[3];
  __textcolor(12, 300, -1, 20);
  zolm::farbeinstellung(12, c);
  EXPECT_EQ(c[0], 44);
  EXPECT_EQ(c[1], -1);
  EXPECT_EQ(c[2], 20);
  __textcolor(9, -5, 1, 2);
  zolm::farbeinstellung(9, c);
  EXPECT_EQ(c[0], 0);
  __textcolor(15, 1, 2, 3);
  zolm::farbeinstellung(15, c);
  EXPECT_EQ(c[0], -1);
  __textcolor(12, -1, -1, -1);
  __textcolor(9, -1, -1, -1);
}

TEST_F(Screen, CursorStaysInTheGrid) {
  __cur2(0, 0, -1);
  EXPECT_EQ(zolm::cur_zeile, 1);
  EXPECT_EQ(zolm::cur_spalte, 1);
  __cur2(30, 100, 1);
  EXPECT_EQ(zolm::cur_zeile, zolm::haupt_zeilen);
  EXPECT_EQ(zolm::cur_spalte, zolm::haupt_spalten);
  /* GR_CURSOR keeps the fractions; text at the cursor lands there. */
  __gr_cursor(3.5, 10.25, 0);
  EXPECT_EQ(zolm::cur_zeile, 3);
  EXPECT_EQ(zolm::cur_spalte, 10);
  __print_cursor("ab");
  const std::vector<Text> t = texte(0);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], (Text{3.5, 10.25, "ab"}));
}

/* ---------------------------------------------------------------- console output */

TEST_F(Screen, ConsoleOutputWrapsAndScrolls) {
  std::string hundert;
  for (int i = 0; i < 10; ++i) hundert += "0123456789";
  __curs(1, 1, 0);
  __print_cursor(hundert.c_str());
  EXPECT_EQ(zeile(0, 1), hundert.substr(0, 80));
  EXPECT_EQ(rtrim(zeile(0, 2)), hundert.substr(80));
  EXPECT_EQ(zolm::cur_zeile, 2);
  EXPECT_EQ(zolm::cur_spalte, 21);

  /* A line feed on the last row scrolls the text area up by one line. */
  __curs(24, 1, 0);
  __print_cursor("unten");
  __print_cursor("\n");
  EXPECT_EQ(zolm::cur_zeile, 24);
  EXPECT_EQ(zolm::cur_spalte, 1);
  EXPECT_EQ(rtrim(zeile(0, 1)), hundert.substr(80));
  EXPECT_EQ(rtrim(zeile(0, 23)), "unten");
  EXPECT_EQ(rtrim(zeile(0, 24)), "");
  __print_cursor("neu");
  EXPECT_EQ(rtrim(zeile(0, 24)), "neu");
  __pump();
  const Bild vorher = client_pixels(haupt());
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == vorher);

  /* A line filled to its last column leaves the cursor past the edge: the
  ** next text starts the next line, and the cursor follows it there. */
  __cls();
  __curs(3, 1, 0);
  __print_cursor(std::string(80, 'x').c_str());
  EXPECT_EQ(zolm::cur_spalte, 81);
  __print_cursor("abc");
  __print_cursor("de");
  EXPECT_EQ(zeile(0, 3), std::string(80, 'x'));
  EXPECT_EQ(rtrim(zeile(0, 4)), "abcde");
  EXPECT_EQ(zolm::cur_zeile, 4);
  EXPECT_EQ(zolm::cur_spalte, 6);
}

TEST_F(Screen, PrintWritesAtTheCursor) {
  __curs(5, 3, 0);
  __pra(-1, "", 1, __konst("Erste"), " ");
  __pra(-1, "", 1, __konst("Zweite"), ";");
  __pra(-1, "", 1, __konst("+"), " ");
  EXPECT_EQ(rtrim(zeile(0, 5)), "  Erste");
  EXPECT_EQ(rtrim(zeile(0, 6)), "Zweite+");
  EXPECT_EQ(zolm::cur_zeile, 7);
}

/* PRINT draws in the PRINT settings - font (the fixed font 1 while none is
** set; a number outside the font table gives font 0), style, size and
** the print text and background colours - at angle 0, never as a heading
** or a field, in the current colour pair, whatever the text state held
** before; a text font or style set for mask texts does not reach it; the
** text state is given back. */
TEST_F(Screen, PrintUsesThePrintSettingsAndKeepsTheState) {
  struct Fall {
    int font, stil;          /* GR_PRINTFONT, GR_PRINTSTYLE (-99: left at the start value) */
    double hoehe;            /* GR_PRINTFONTHEIGHT */
    int text[3], grund[3];   /* GR_PRINT_TEXTCOLOR, GR_PRINT_BACKGROUNDCOLOR */
    int erwartet_font, erwartet_groesse;
  } faelle[] = {
      {-99, -99, 1.0, {-1, -1, -1}, {-1, -1, -1}, 1, 100},
      {2, -1, 2.5, {219, 109, 0}, {-1, -1, -1}, 2, 250},
      {4, 15, 1.0, {0, 128, 128}, {255, 255, 0}, 4, 100},
      {0, 0, -8, {-1, -1, -1}, {-1, -1, -1}, 0, -8},
      {40, 0, 1.0, {-1, -1, -1}, {-1, -1, -1}, 0, 100},
  };
  const int pfont = zo_print_font, pstil = zo_print_style;
  const int tfont = zo_text_font, tstil = zo_text_style;
  zo_text_font = 3;
  zo_text_style = 5;
  for (const Fall& f : faelle) {
    __cls();
    zo_print_font = f.font == -99 ? pfont : f.font;
    zo_print_style = f.stil == -99 ? pstil : f.stil;
    __gr_printfontheight(f.hoehe);
    __textcolor(8, f.text[0], f.text[1], f.text[2]);
    __textcolor(14, f.grund[0], f.grund[1], f.grund[2]);
    __color2(14, 1);
    const TEXTZUSTAND vorher = tz;
    tz.font = 7;
    tz.feldstil = 3;
    tz.groesse = 300;
    tz.winkel = 90;
    tz.ueberschrift = 1;
    tz.alpha = 1;
    const TEXTZUSTAND gesetzt = tz;
    __curs(4, 1, 0);
    __pra(-1, "", 1, __konst("Hallo"), " ");
    const ZEICHENELEM* gefunden = nullptr;
    zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) {
      if (e->art == '1' && std::string(e->text) == "Hallo") gefunden = e;
    });
    ASSERT_NE(gefunden, nullptr) << f.font;
    EXPECT_EQ(gefunden->z.font, f.erwartet_font) << f.font;
    EXPECT_EQ(gefunden->z.feldstil, f.stil == -99 ? 0 : f.stil) << f.font;
    EXPECT_EQ(gefunden->z.groesse, f.erwartet_groesse) << f.font;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gefunden->z.text_rgb[i], f.text[i]) << f.font;
      EXPECT_EQ(gefunden->z.hg_rgb[i], f.grund[i]) << f.font;
    }
    EXPECT_EQ(gefunden->z.winkel, 0);
    EXPECT_EQ(gefunden->z.ueberschrift, 0);
    EXPECT_EQ(gefunden->z.alpha, 0);
    EXPECT_EQ(gefunden->z.attribut, gesetzt.attribut);
    EXPECT_EQ(rtrim(zeile(0, 4)), "Hallo");
    /* the text state is the one before the PRINT */
    EXPECT_EQ(tz.font, 7);
    EXPECT_EQ(tz.feldstil, 3);
    EXPECT_EQ(tz.groesse, 300);
    EXPECT_EQ(tz.winkel, 90);
    EXPECT_EQ(tz.ueberschrift, 1);
    tz = vorher;
  }
  zo_print_font = pfont;
  zo_print_style = pstil;
  __gr_printfontheight(1.0);
  __textcolor(8, -1, -1, -1);
  __textcolor(14, -1, -1, -1);
  zo_text_font = tfont;
  zo_text_style = tstil;
}

/* Text at a row and column and PRINT take the standard-colour switch as it
** stands when they write, whatever the text state held: with it on, a
** blank of pair 1 shows the standard main background instead of the
** pair's black; PRINT in pair 2 goes out marked and in pair 3 as a
** heading, in the mark and hilite colours; with it off the pairs'
** palette colours show and no emphasis is set. */
TEST_F(Screen, TextsTakeTheStandardColourSwitchAsItStands) {
  struct Fall {
    int standard, paar;
    bool print;
    int markiert, ueberschrift;
  } const faelle[] = {
      {0, 1, false, 0, 0}, {1, 1, false, 0, 0}, {0, 1, true, 0, 0}, {1, 1, true, 0, 0},
      {0, 2, true, 0, 0},  {1, 2, true, 1, 0},  {0, 3, true, 0, 0}, {1, 3, true, 0, 1},
  };
  const auto farbe = [](COLORREF c) { return rgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "standard " << f.standard << " pair " << f.paar << " print " << f.print);
    __cls();
    win_standard = f.standard;
    tz.standard = 1 - f.standard;
    __wfarb(f.paar);
    if (f.print) {
      __curs(4, 1, 0);
      __pra(-1, "", 1, __konst(" Zeile"), ";");
    } else {
      __print_at(4, 1, " Zeile");
    }
    const ZEICHENELEM* gefunden = nullptr;
    zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) {
      if (e->art == '1' && std::string(e->text) == " Zeile") gefunden = e;
    });
    ASSERT_NE(gefunden, nullptr);
    EXPECT_EQ(gefunden->z.standard, f.standard);
    EXPECT_EQ(gefunden->z.markiert, f.markiert);
    EXPECT_EQ(gefunden->z.ueberschrift, f.ueberschrift);
    __pump();
    const uint32_t grund = client_pixels(haupt()).at(x(1) + 2, y(4) + 2);
    const uint32_t erwartet = !f.standard         ? pal(*(f.paar == 1 ? &coln2 : f.paar == 2 ? &cold2 : &coli2))
                              : f.markiert         ? farbe(zolm::std_farbe(2))
                              : f.ueberschrift     ? farbe(zolm::std_farbe(4))
                                                   : farbe(zolm::std_farbe(0));
    EXPECT_EQ(grund, erwartet);
  }
  win_standard = 0;
}

TEST_F(Screen, TextInASubWindowWrapsAtItsEdge) {
  ASSERT_EQ(__window(0, 0, 5, 20, 1, 0, const_cast<char*>("Fenster"), 0), 1);
  __curs(1, 15, 0);
  __print_cursor("abcdefghij");
  EXPECT_EQ(rtrim(zeile(1, 1)), std::string(14, ' ') + "abcdef");
  EXPECT_EQ(rtrim(zeile(1, 2)), "ghij");
  EXPECT_EQ(zolm::cur_spalte, 5);
  for (int i = 0; i < 6; ++i) __print_cursor("\n");
  EXPECT_EQ(zolm::cur_zeile, 5);
  EXPECT_EQ(rtrim(zeile(1, 1)), "");
}

TEST_F(Screen, ClsClearsTextAndKeepsPictures) {
  __wfarb(3);
  __print_at(2, 2, "Text");
  __gliste('6', 4, 4, 0, 0, "bild.bmp", nullptr);
  __gr_fillrect(6, 6, 2, 5, 255, 0, 0);
  __wfarb(1);
  __cls();
  int bilder = 0, andere = 0;
  zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) { (e->art == '6' ? bilder : andere)++; });
  EXPECT_EQ(bilder, 1);
  EXPECT_EQ(andere, 0);
  __pump();
  const Bild b = client_pixels(haupt());
  for (int yy = 0; yy < b.h; yy += 7) {
    for (int xx = 0; xx < b.w; xx += 5) ASSERT_EQ(b.at(xx, yy), pal(coln2)) << xx << "," << yy;
  }
  __gl_del_bild(0, 0, "");
  EXPECT_EQ(zolm::zliste_anzahl(0), 0);
}

/* ---------------------------------------------------------------- box-drawing characters */

TEST_F(Screen, BoxCharactersAreDrawnAsJoinedLines) {
  __wfarb(1);
  __print_at(3, 2, OEM("┌──┐"));
  __print_at(4, 2, OEM("│  │"));
  __print_at(5, 2, OEM("├══┤"));
  __print_at(6, 2, OEM("└──┘"));
  __pump();
  const Bild b = client_pixels(haupt());
  const uint32_t fg = pal(coln1), bg = pal(coln2);
  /* The top edge runs without a gap from the corner's centre to the other corner's centre. */
  for (int xx = cx(2); xx <= cx(5); ++xx) EXPECT_EQ(b.at(xx, cy(3)), fg) << xx;
  EXPECT_EQ(b.at(cx(2) - 1, cy(3)), bg);
  /* The sides run through the rows without a gap. */
  for (int yy = cy(3); yy <= cy(6); ++yy) {
    EXPECT_EQ(b.at(cx(2), yy), fg) << yy;
    EXPECT_EQ(b.at(cx(5), yy), fg) << yy;
  }
  /* A double line: two lines one pixel either side of the centre. */
  for (int xx = x(3); xx < x(5); ++xx) {
    EXPECT_EQ(b.at(xx, cy(5) - 1), fg) << xx;
    EXPECT_EQ(b.at(xx, cy(5) + 1), fg) << xx;
    if (xx > x(3)) {
      EXPECT_EQ(b.at(xx, cy(5)), bg) << xx;
    }
  }
  /* Nothing of a glyph: the cells are empty beside the strokes. */
  EXPECT_EQ(b.at(x(3) + 1, cy(3) - 3), bg);
  EXPECT_EQ(b.at(x(3) + 1, cy(4)), bg);
  EXPECT_EQ(rtrim(zeile(0, 5)), " ├══┤");

  /* With box drawing off the characters are glyphs of the font. */
  tz.boxzeichen_aus = 1;
  __print_at(8, 2, OEM("────"));
  tz.boxzeichen_aus = 0;
  __pump();
  const Bild c = client_pixels(haupt());
  int linie = 0;
  for (int xx = x(2); xx < x(6); ++xx) linie += c.at(xx, cy(8)) == fg ? 1 : 0;
  EXPECT_LT(linie, 4 * font_brei);
}

TEST_F(Screen, ControlGraphicsShowCharacter22AsACorner) {
  tz.steuergrafik = 1;
  char t[] = {22, 8, 0};
  __print_at(3, 3, t);
  tz.steuergrafik = 0;
  __pump();
  const Bild b = client_pixels(haupt());
  /* 201 (double corner): two lines, one pixel above and below the centre, to the right edge. */
  EXPECT_EQ(b.at(x(4) - 1, cy(3) - 1), pal(coln1));
  EXPECT_EQ(b.at(x(4) - 1, cy(3) + 1), pal(coln1));
  EXPECT_EQ(b.at(x(3) + 1, cy(3) - 1), pal(coln2));
  EXPECT_EQ(rtrim(zeile(0, 3)), "  ╔─");
}

TEST_F(Screen, StrokesOfSingleBoxCharacters) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(GetDC(nullptr), 40, 40);
  HGDIOBJ ob = SelectObject(dc, bm);
  EXPECT_EQ(__draw_boxchar(1, dc, 178, 0, 0, 10, 20, 1), 0);
  EXPECT_EQ(__draw_boxchar(1, dc, 219, 0, 0, 10, 20, 1), 0);
  RECT r{0, 0, 40, 40};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  EXPECT_EQ(__draw_boxchar(1, dc, 205, 0, 0, 10, 20, 1), 1);
  EXPECT_EQ(__draw_boxchar(1, dc, 191, 20, 0, 11, 21, 1), 1);
  gdi_flush(dc);
  auto schwarz = [&](int xx, int yy) { return GetPixel(dc, xx, yy) == RGB(0, 0, 0); };
  /* 205 in a 10 x 20 cell: lines at 9 and 11 from x 0 to 9, nothing at 10. */
  for (int xx = 0; xx < 10; ++xx) {
    EXPECT_TRUE(schwarz(xx, 9));
    EXPECT_TRUE(schwarz(xx, 11));
    EXPECT_FALSE(schwarz(xx, 10));
  }
  EXPECT_FALSE(schwarz(10, 9));
  /* 191 in an 11 x 21 cell at x 20: centre (25, 10), line from the left edge, then down. */
  EXPECT_TRUE(schwarz(20, 10));
  EXPECT_TRUE(schwarz(25, 10));
  EXPECT_FALSE(schwarz(26, 10));
  EXPECT_TRUE(schwarz(25, 20));
  EXPECT_FALSE(schwarz(25, 9));
  SelectObject(dc, ob);
  DeleteObject(bm);
  DeleteDC(dc);
}

/* A stroke that leaves its cell covers the cell's edge row (or column) as
** it covers the row next to it, and nothing outside the cell: so the
** strokes of neighbouring cells meet, down a column as along a row, with
** any pen width. */
TEST_F(Screen, StrokesRunToTheCellEdgesWhateverThePen) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(GetDC(nullptr), 60, 60);
  HGDIOBJ ob = SelectObject(dc, bm);
  const int x0 = 10, y0 = 10, W = 16, H = 25;
  for (int pen = 1; pen <= 3; ++pen) {
    for (int code = 179; code <= 218; ++code) {
      RECT r{0, 0, 60, 60};
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      HPEN p = CreatePen(PS_SOLID, pen, RGB(0, 0, 0));
      HGDIOBJ op = SelectObject(dc, p);
      ASSERT_EQ(__draw_boxchar(1, dc, code, x0, y0, W, H, pen), 1);
      gdi_flush(dc);
      auto reihe = [&](int yy) {
        std::string t;
        for (int xx = x0 - 1; xx <= x0 + W; ++xx) t += GetPixel(dc, xx, yy) == RGB(0, 0, 0) ? '#' : '.';
        return t;
      };
      auto spalte = [&](int xx) {
        std::string t;
        for (int yy = y0 - 1; yy <= y0 + H; ++yy) t += GetPixel(dc, xx, yy) == RGB(0, 0, 0) ? '#' : '.';
        return t;
      };
      const std::string leer_r(static_cast<size_t>(W + 2), '.'), leer_s(static_cast<size_t>(H + 2), '.');
      EXPECT_EQ(reihe(y0), reihe(y0 + 1)) << "top, pen " << pen << " code " << code;
      EXPECT_EQ(reihe(y0 + H - 1), reihe(y0 + H - 2)) << "bottom, pen " << pen << " code " << code;
      EXPECT_EQ(spalte(x0), spalte(x0 + 1)) << "left, pen " << pen << " code " << code;
      EXPECT_EQ(spalte(x0 + W - 1), spalte(x0 + W - 2)) << "right, pen " << pen << " code " << code;
      EXPECT_EQ(reihe(y0 - 1), leer_r) << "above, pen " << pen << " code " << code;
      EXPECT_EQ(reihe(y0 + H), leer_r) << "below, pen " << pen << " code " << code;
      EXPECT_EQ(spalte(x0 - 1), leer_s) << "left of, pen " << pen << " code " << code;
      EXPECT_EQ(spalte(x0 + W), leer_s) << "right of, pen " << pen << " code " << code;
      SelectObject(dc, op);
      DeleteObject(p);
    }
  }
  SelectObject(dc, ob);
  DeleteObject(bm);
  DeleteDC(dc);
}

/* ---------------------------------------------------------------- frames and gradients */

TEST_F(Screen, FieldFramesOfTheThirteenStyles) {
  /* Each style around a field of blanks, on a light grey screen. */
  coln1 = 0;
  coln2 = 7;
  __wfarb(1);
  __cls();
  for (int s = 0; s <= 12; ++s) {
    tz.feldstil = s;
    __print_at(2 + s, 10, "      ");
  }
  tz.feldstil = 0;
  __pump();
  const Bild b = client_pixels(haupt());
  const uint32_t schwarz = 0, weiss = rgb(255, 255, 255), grau = rgb(128, 128, 128), hell = rgb(192, 192, 192);
  const int l = x(10) - 2, r = x(16) + 2; /* the run grows 2 pixels left and right */
  auto oben = [&](int s) { return y(2 + s); };
  /* 0: no frame, a plain background */
  EXPECT_EQ(b.at(l, oben(0) + 3), hell);
  /* 1: a black outline (one pixel higher at the bottom) */
  EXPECT_EQ(b.at(l, oben(1) + 3), schwarz);
  EXPECT_EQ(b.at(l + 3, oben(1)), schwarz);
  EXPECT_EQ(b.at(r, oben(1) + 3), schwarz);
  EXPECT_EQ(b.at(l + 3, oben(1) + font_hoe - 2), schwarz);
  /* 2: outline, light inside at the top left, dark inside at the bottom right */
  EXPECT_EQ(b.at(l, oben(2) + 3), schwarz);
  EXPECT_EQ(b.at(l + 1, oben(2) + 3), weiss);
  EXPECT_EQ(b.at(r - 1, oben(2) + 3), grau);
  EXPECT_EQ(b.at(r, oben(2) + 3), schwarz);
  /* 6 and 7: a dark or light rectangle one pixel inside, no outline */
  EXPECT_EQ(b.at(l + 1, oben(6) + 3), grau);
  EXPECT_EQ(b.at(l, oben(6) + 3), hell);
  EXPECT_EQ(b.at(l + 1, oben(7) + 3), weiss);
  /* 8: sunken edge: shadow outside, black inside at the top left */
  EXPECT_EQ(b.at(l, oben(8) + 3), rgb(GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
                                      GetBValue(GetSysColor(COLOR_BTNSHADOW))));
  EXPECT_EQ(b.at(l + 1, oben(8) + 3), schwarz);
  /* 10: white left and top, grey right and bottom; 11 the other way round */
  EXPECT_EQ(b.at(l, oben(10) + 3), weiss);
  EXPECT_EQ(b.at(r - 1, oben(10) + 3), grau);
  EXPECT_EQ(b.at(l, oben(11) + 3), grau);
  EXPECT_EQ(b.at(r - 1, oben(11) + 3), weiss);
  /* 12: grey rectangle and a white one a pixel to the right and below */
  EXPECT_EQ(b.at(l, oben(12) + 3), grau);
  EXPECT_EQ(b.at(l + 1, oben(12) + 3), weiss);
  /* 3, 4, 5 and 9: the outline, inside it the dark or light lines */
  struct Rand {
    int stil;
    uint32_t links, links_innen, rechts_innen;
  };
  for (const Rand& k : {Rand{3, schwarz, grau, grau}, Rand{4, schwarz, weiss, weiss}, Rand{5, schwarz, grau, weiss},
                        Rand{9, schwarz, hell, hell}}) {
    SCOPED_TRACE(k.stil);
    EXPECT_EQ(b.at(l, oben(k.stil) + 5), k.links);
    EXPECT_EQ(b.at(l + 1, oben(k.stil) + 5), k.links_innen);
    EXPECT_EQ(b.at(r - 1, oben(k.stil) + 5), k.rechts_innen);
    EXPECT_EQ(b.at(r, oben(k.stil) + 5), schwarz);
  }
  /* The frames repaint as they were drawn. */
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
}

/* ---------------------------------------------------------------- field texts in their cells */

/* The text output state of a field as the mask engine writes it: the
** proportional field font, a frame style, alpha-fit with its visible width
** or right-aligned digits. */
void feld_zustand(int stil, bool alpha, bool zahl, bool datum, int sichtbar) {
  const int attribut = tz.attribut;
  tz = TEXTZUSTAND{};
  tz.attribut = attribut;
  tz.font = 0;
  tz.feldstil = stil;
  tz.alpha = alpha ? 1 : 0;
  tz.numerisch = zahl ? 1 : 0;
  tz.datum = datum ? 1 : 0;
  tz.feldwert[0] = sichtbar;
}

/* The columns x0..x1 (inclusive) of a band of rows that show anything but
** the colour `hg`. */
std::vector<int> spalten_mit_farbe_ausser(const Bild& b, int x0, int x1, int y0, int y1, uint32_t hg) {
  std::vector<int> v;
  for (int xx = std::max(0, x0); xx <= x1 && xx < b.w; ++xx) {
    for (int yy = y0; yy <= y1; ++yy) {
      if (b.at(xx, yy) != hg) {
        v.push_back(xx);
        break;
      }
    }
  }
  return v;
}

TEST_F(Screen, NumberAndDateFieldsKeepTheirDigitsInsideTheirFrames) {
  coln1 = 0;
  coln2 = 7;
  struct Fall {
    const char* text;
    bool datum;
  };
  const Fall faelle[] = {{"29.02.2024", true}, {"31.12.1999", true}, {"__123,00", false}, {"_1234,50", false},
                         {"  -12,50", false}, {"___10", false}};
  /* With the digits of the proportional font narrower and wider than the
  ** cells (the stretch of GR_FONTWIDTH). */
  for (double breite : {0.8, 0.0}) {
    SCOPED_TRACE(breite);
    __gr_fontwidth(1, breite);
    __wfarb(1);
    __cls();
    int zeile = 2;
    for (const Fall& f : faelle) {
      feld_zustand(1, false, true, f.datum, 0);
      __print_at(zeile, 10, f.text);
      zeile += 2;
    }
    tz = TEXTZUSTAND{};
    __pump();
    const Bild b = client_pixels(haupt());
    const uint32_t hell = rgb(192, 192, 192), schwarz = 0;
    zeile = 2;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.text);
      const int n = static_cast<int>(std::strlen(f.text));
      const int mitte = y(zeile) + 3;
      /* The frame covers at least the field's cells (it grows 2 pixels to
      ** each side), more only where the digits need it. */
      EXPECT_EQ(b.at(x(10) - 2, mitte), schwarz);
      for (int xx = x(10) - 1; xx <= x(10 + n) + 1; ++xx) ASSERT_NE(b.at(xx, mitte), schwarz) << "frame inside the cells";
      int rechts = x(10 + n) + 2;
      while (rechts < b.w && b.at(rechts, mitte) != schwarz) ++rechts;
      ASSERT_LT(rechts, x(10 + n) + 2 + 2 * font_brei);
      if (breite != 0) {
        EXPECT_EQ(rechts, x(10 + n) + 2) << "digits narrower than the cells";
      }
      /* The digits are inside it, nothing is right of it. */
      EXPECT_TRUE(spalten_mit_farbe_ausser(b, rechts + 1, rechts + 3 * font_brei, y(zeile), y(zeile + 1) - 1, hell)
                      .empty());
      const std::vector<int> innen =
          spalten_mit_farbe_ausser(b, x(10) - 1, rechts - 1, y(zeile) + 2, y(zeile + 1) - 3, hell);
      ASSERT_FALSE(innen.empty());
      /* right-aligned: the last digit ends at the frame's end */
      EXPECT_GE(innen.back(), std::min(x(10 + n), rechts) - 4);
      zeile += 2;
    }
    /* A repaint gives the same pixels. */
    neu_malen(haupt());
    EXPECT_TRUE(client_pixels(haupt()) == b);
  }
}

TEST_F(Screen, AnAlphaFieldDrawnHighlightedThenNormallyLeavesNoHighlightBesideIt) {
  coln1 = 0;
  coln2 = 7;
  __wfarb(1);
  __cls();
  /* highlighted (white on red) with one text, then normal with another */
  __set_farbe(15, 4);
  feld_zustand(1, true, false, false, 20);
  __print_at(5, 10, "Schraube____________");
  __set_farbe(0, 7);
  feld_zustand(1, true, false, false, 20);
  __print_at(5, 10, "iiii________________");
  tz = TEXTZUSTAND{};
  __pump();
  const Bild b = client_pixels(haupt());
  const uint32_t rot = pal(4), hell = rgb(192, 192, 192);
  /* the frame covers the visible width in cells */
  EXPECT_EQ(b.at(x(30) + 2, y(5) + 3), 0u);
  int rote = 0;
  for (int yy = y(5); yy < y(6); ++yy) {
    for (int xx = x(10) - 4; xx <= x(30) + 10; ++xx) rote += b.at(xx, yy) == rot;
  }
  EXPECT_EQ(rote, 0);
  EXPECT_TRUE(spalten_mit_farbe_ausser(b, x(30) + 3, x(30) + 10, y(5), y(6) - 1, hell).empty());
}

TEST_F(Screen, ATextRewrittenNarrowerLeavesNothingOfTheOldOneBesideIt) {
  coln1 = 0;
  coln2 = 7;
  /* Stretched proportional fonts: a number field's digits are wider than
  ** its cells, so its frame grows with them (and must shrink again). */
  __gr_fontwidth(1, 1.6);
  __wfarb(1);
  __cls();
  __pump();
  const uint32_t hell = rgb(192, 192, 192);
  /* A plain text in the proportional font: wide, then narrow at its place. */
  tz.font = 0;
  tz.feldstil = 0;
  __print_at(3, 10, "WWWWWWWW");
  __print_at(3, 10, "iiiiiiii");
  feld_zustand(1, false, true, false, 0);
  __print_at(6, 10, "88888888");
  HDC dc = GetDC(haupt());
  const int breit = zolm::text_zeichen_x(dc, haupt(), 0, 6, 10, "88888888", 8);
  ReleaseDC(haupt(), dc);
  feld_zustand(1, false, true, false, 0);
  __print_at(6, 10, "1.1.1.1.");
  tz = TEXTZUSTAND{};
  __pump();
  const Bild b = client_pixels(haupt());
  /* the plain text: nothing right of the narrow one */
  const std::vector<int> text = spalten_mit_farbe_ausser(b, x(10), x(40), y(3), y(4) - 1, hell);
  ASSERT_FALSE(text.empty());
  EXPECT_LT(text.back(), x(10) + 8 * font_brei);
  /* the field was wider than its cells and is narrower now */
  ASSERT_GT(breit, x(18) + 4);
  const std::vector<int> feld = spalten_mit_farbe_ausser(b, x(10) - 3, breit + 8, y(6), y(7) - 1, hell);
  ASSERT_FALSE(feld.empty());
  EXPECT_LT(feld.back(), breit - 4);
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
  __gr_fontwidth(1, 0);
}

TEST_F(Screen, TextsOnTheGridKeepToTheirCells) {
  coln1 = 0;
  coln2 = 7;
  __wfarb(1);
  __cls();
  const uint32_t hell = rgb(192, 192, 192);
  /* "Menge" in the proportional font is wider than its five cells: on the
  ** grid it is narrowed into them (a field begins in the next cell). */
  tz.font = 0;
  tz.feldstil = -1;
  tz.raster = 1;
  __print_at(4, 15, "Menge");
  /* pieces split at double blanks stand at their own columns */
  __print_at(6, 15, "Name:   Preis:");
  tz = TEXTZUSTAND{};
  tz.font = 0;
  tz.feldstil = -1;
  __print_at(8, 15, "Menge");
  tz = TEXTZUSTAND{};
  __pump();
  const Bild b = client_pixels(haupt());
  const std::vector<int> menge = spalten_mit_farbe_ausser(b, x(15), x(25), y(4), y(5) - 1, hell);
  ASSERT_FALSE(menge.empty());
  EXPECT_LT(menge.back(), x(20));
  EXPECT_GT(menge.back(), x(19)) << "the text fills its cells";
  const std::vector<int> preis = spalten_mit_farbe_ausser(b, x(22), x(30), y(6), y(7) - 1, hell);
  ASSERT_FALSE(preis.empty());
  EXPECT_GE(preis.front(), x(23));
  /* off the grid the same text keeps its natural width */
  const std::vector<int> frei = spalten_mit_farbe_ausser(b, x(15), x(25), y(8), y(9) - 1, hell);
  ASSERT_FALSE(frei.empty());
  EXPECT_GT(frei.back(), menge.back());
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
}

TEST_F(Screen, TheCaretStandsWhereTheFieldShowsTheCharacter) {
  feld_zustand(1, false, true, true, 0);
  __print_at(5, 10, "29.02.2024");
  tz = TEXTZUSTAND{};
  __pump();
  SetFocus(haupt());
  const int aktiv = zolm::app_aktiv;
  zolm::app_aktiv = 1;
  ASSERT_TRUE(CreateCaret(haupt(), nullptr, 2, font_hoe));
  /* after "29.02" (the text is right-aligned in the cells) */
  __caret_pos(5, 10, 1, 1, "29.02.2024", 5, 1);
  POINT p{};
  GetCaretPos(&p);
  HDC dc = GetDC(haupt());
  feld_zustand(1, false, true, true, 0);
  const int erwartet = zolm::text_zeichen_x(dc, haupt(), 0, 5, 10, "29.02.2024", 5);
  tz = TEXTZUSTAND{};
  ReleaseDC(haupt(), dc);
  EXPECT_EQ(p.x, erwartet);
  EXPECT_GT(p.x, x(15)) << "not at the width of the characters from the column";
  /* a repaint puts it back at the same character */
  neu_malen(haupt());
  POINT q{};
  GetCaretPos(&q);
  EXPECT_EQ(q.x, p.x);
  EXPECT_EQ(q.y, p.y);
  EXPECT_EQ(zolm::caret_gezeigt, 1);
  __caret_pos(0, 0, 0, 0, nullptr, 0, 0);
  DestroyCaret();
  zolm::app_aktiv = aktiv;
}

TEST_F(Screen, ACaretAskedForWhileInactiveAppearsLaterWhereItWasAskedFor) {
  SetFocus(haupt());
  const int aktiv = zolm::app_aktiv;
  ASSERT_TRUE(CreateCaret(haupt(), nullptr, 2, font_hoe));
  zolm::caret_gezeigt = 0;
  zolm::app_aktiv = 0;
  __caret_pos(7, 12, 1, 0, "", 0, 0);
  EXPECT_EQ(zolm::caret_gezeigt, 0) << "only recorded";
  zolm::app_aktiv = 1;
  __caret_wieder();
  EXPECT_EQ(zolm::caret_gezeigt, 1);
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(p.x, x(12));
  EXPECT_EQ(p.y, y(7) + 2);
  /* hidden again, a re-placing keeps it hidden */
  __caret_pos(0, 0, 0, 0, nullptr, 0, 0);
  __caret_wieder();
  EXPECT_EQ(zolm::caret_gezeigt, 0);
  DestroyCaret();
  zolm::app_aktiv = aktiv;
}

TEST_F(Screen, ScrollBarsShowWithARangeAndHideWithoutOne) {
  HWND w = haupt();
  __scrollbar(w, 1, 20, 0, 100, 30);
  EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL, 0);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 100 + 20 - 1);
  EXPECT_EQ(si.nPage, 20u);
  EXPECT_EQ(si.nPos, 30);
  /* position -1 keeps the position */
  __scrollbar(w, 1, 20, 0, 50, -1);
  ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 50 + 20 - 1);
  EXPECT_EQ(si.nPos, 30);
  /* count 0: hidden */
  __scrollbar(w, 1, 20, 0, 0, 0);
  EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL, 0);
  __pump();
}

TEST_F(Screen, GradientsOfTheFourModes) {
  __gr_fillrect_gradient(2, 2, 4, 20, 255, 0, 0, 0, 0, 255, 1);
  __gr_fillrect_gradient(7, 2, 4, 20, 255, 0, 0, 0, 0, 255, 2);
  __gr_fillrect_gradient(12, 2, 4, 20, 255, 0, 0, 0, 0, 255, 3);
  __gr_fillrect_gradient(2, 30, 4, 20, 255, 0, 0, 0, 0, 255, 0);
  __gr_fillrect_gradient(7, 30, 4, 20, 255, 0, 0, 0, 0, 255, 7);
  __pump();
  const Bild b = client_pixels(haupt());
  auto rot = [](uint32_t p) { return static_cast<int>((p >> 16) & 255); };
  auto blau = [](uint32_t p) { return static_cast<int>(p & 255); };
  /* horizontal: red at the left, blue at the right */
  EXPECT_GT(rot(b.at(x(2), y(3))), 240);
  EXPECT_GT(blau(b.at(x(22) - 1, y(3))), 240);
  EXPECT_EQ(b.at(x(2), y(2)), b.at(x(2), y(6) - 1));
  /* vertical: red at the top, blue at the bottom */
  EXPECT_GT(rot(b.at(x(10), y(7))), 240);
  EXPECT_GT(blau(b.at(x(10), y(11) - 1)), 240);
  /* mode 3: from the top-right corner */
  EXPECT_GT(rot(b.at(x(22) - 1, y(12))), 240);
  EXPECT_GT(blau(b.at(x(2), y(16) - 1)), 240);
  /* modes 0 and 7 both from the top-left corner */
  EXPECT_GT(rot(b.at(x(30), y(2))), 240);
  for (int yy = 0; yy < y(6) - y(2); yy += 3) {
    for (int xx = 0; xx < x(50) - x(30); xx += 3) {
      ASSERT_EQ(b.at(x(30) + xx, y(2) + yy), b.at(x(30) + xx, y(7) + yy)) << xx << "," << yy;
    }
  }
  /* a gradient with an unset colour draws nothing and records nothing */
  const int n = zolm::zliste_anzahl(0);
  __gr_fillrect_gradient(18, 2, 2, 5, -1, 0, 0, 0, 0, 255, 1);
  EXPECT_EQ(zolm::zliste_anzahl(0), n);
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
}

TEST_F(Screen, WindowBackgroundGradient) {
  __textcolor2(22, 0, 128, 0, 255, 255, 255, 2);
  ASSERT_EQ(__window(0, 0, 6, 30, 1, 0, const_cast<char*>("Verlauf"), 0), 1);
  __pump();
  const Bild b = client_pixels(zolm::wlevel[1].hwnd);
  EXPECT_EQ(b.at(5, 0), rgb(0, 128, 0));
  EXPECT_GT(b.at(5, b.h - 1) & 255, 240u);
  __textcolor2(22, -1, -1, -1, -1, -1, -1, 1);
}

/* ---------------------------------------------------------------- drawing lists */

TEST_F(Screen, TextThatCoversOlderTextCutsAndSplitsIt) {
  __print_at(5, 10, "abcdefgh");
  __print_at(5, 12, "XYZ");
  EXPECT_EQ(texte(0), (std::vector<Text>{{5, 10, "ab"}, {5, 15, "fgh"}, {5, 12, "XYZ"}}));
  EXPECT_EQ(rtrim(zeile(0, 5)), std::string(9, ' ') + "abXYZfgh");
  /* covering the front and the end */
  __print_at(5, 9, "12");
  __print_at(5, 17, "34");
  EXPECT_EQ(rtrim(zeile(0, 5)), std::string(8, ' ') + "12bXYZfg34");
  EXPECT_EQ(texte(0), (std::vector<Text>{{5, 11, "b"}, {5, 15, "fg"}, {5, 12, "XYZ"}, {5, 9, "12"}, {5, 17, "34"}}));
  /* the same text again: no new item, it moves to the end */
  __print_at(5, 12, "XYZ");
  EXPECT_EQ(texte(0).size(), 5u);
  EXPECT_EQ(texte(0).back(), (Text{5, 12, "XYZ"}));
  /* a full line of a fixed font replaces the row */
  __print_at(5, 1, std::string(80, '-').c_str());
  EXPECT_EQ(texte(0), (std::vector<Text>{{5, 1, std::string(80, '-')}}));
}

/* An item moved in front of another takes its place in the chain and,
** among the texts of its row, the place the chain gives it: plain texts
** lie over each other, the later one shows. A text cut in two and its rest
** share their place: nothing goes between them. */
TEST_F(Screen, AnItemMovedInFrontOfAnotherTakesItsPlaceInItsRow) {
  __cls();
  const TEXTZUSTAND vorher = zolm::tz;
  zolm::tz.feldstil = -1;
  __gliste('1', 7, 10, 0, 0, "aaaa", nullptr);
  __gliste('1', 8, 10, 0, 0, "bbbb", nullptr);
  __gliste('1', 7, 11, 0, 0, "cc", nullptr);
  zolm::tz = vorher;
  auto element = [](const char* text) {
    ZEICHENELEM* x = nullptr;
    zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) {
      if (e->art == '1' && std::string(e->text) == text) x = e;
    });
    return x;
  };
  zolm::ZListe* l = zolm::zliste(0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(rtrim(zeile(0, 7)), std::string(9, ' ') + "acca");
  EXPECT_TRUE(zolm::zliste_davor(l, element("cc"), element("bbbb")));
  EXPECT_EQ(texte(0), (std::vector<Text>{{7, 10, "aaaa"}, {7, 11, "cc"}, {8, 10, "bbbb"}}));
  EXPECT_EQ(rtrim(zeile(0, 7)), std::string(9, ' ') + "acca");
  EXPECT_TRUE(zolm::zliste_davor(l, element("cc"), element("aaaa")));
  EXPECT_EQ(texte(0), (std::vector<Text>{{7, 11, "cc"}, {7, 10, "aaaa"}, {8, 10, "bbbb"}}));
  EXPECT_EQ(rtrim(zeile(0, 7)), std::string(9, ' ') + "aaaa") << "the older text lies over it now";
  /* a text written over the same cells again finds it where it stands */
  zolm::tz.feldstil = -1;
  __gliste('1', 7, 11, 0, 0, "dd", nullptr);
  zolm::tz = vorher;
  EXPECT_EQ(texte(0), (std::vector<Text>{{7, 10, "aaaa"}, {8, 10, "bbbb"}, {7, 11, "dd"}}));
  EXPECT_EQ(rtrim(zeile(0, 7)), std::string(9, ' ') + "adda");
  __cls();
  __print_at(9, 10, "12345678");
  __print_at(9, 12, "X");
  EXPECT_EQ(texte(0), (std::vector<Text>{{9, 10, "12"}, {9, 13, "45678"}, {9, 12, "X"}}));
  EXPECT_FALSE(zolm::zliste_davor(l, element("X"), element("45678")));
  EXPECT_EQ(texte(0), (std::vector<Text>{{9, 10, "12"}, {9, 13, "45678"}, {9, 12, "X"}}));
  EXPECT_TRUE(zolm::zliste_davor(l, element("X"), element("12")));
  EXPECT_EQ(texte(0), (std::vector<Text>{{9, 12, "X"}, {9, 10, "12"}, {9, 13, "45678"}}));
  EXPECT_EQ(rtrim(zeile(0, 9)), std::string(9, ' ') + "12X45678");
}

TEST_F(Screen, PlainTextsAndInvisibleOnesFollowTheirRules) {
  /* field style -1: texts lie on top of each other */
  tz.feldstil = -1;
  __print_at(3, 3, "aaaa");
  __print_at(3, 4, "bb");
  EXPECT_EQ(texte(0).size(), 2u);
  /* the same place and length replaces */
  __print_at(3, 3, "cccc");
  EXPECT_EQ(texte(0), (std::vector<Text>{{3, 4, "bb"}, {3, 3, "cccc"}}));
  /* field style -2 records nothing new, but an equal item is updated */
  tz.feldstil = -2;
  __print_at(7, 7, "nichts");
  EXPECT_EQ(texte(0).size(), 2u);
  tz.feldstil = 0;
  /* a single box-drawing character does not cut what lies there */
  __print_at(9, 1, "abc");
  __print_at(9, 2, OEM("│"));
  EXPECT_EQ(texte(0).size(), 4u);
  EXPECT_EQ(rtrim(zeile(0, 9)), "a│c");
}

TEST_F(Screen, ShapesReplaceWhatTheyCover) {
  __gr_line(3, 3, 4, 8, 1, 0, 255, 0);
  __gr_fillrect(3, 3, 1, 2, 0, 0, 255);
  __gr_fillrect_gradient(10, 10, 1, 1, 0, 0, 0, 255, 255, 255, 1);
  __gr_fillrect(20, 20, 1, 1, 0, 0, 255);
  EXPECT_EQ(zolm::zliste_anzahl(0), 4);
  /* a larger rectangle removes what lies wholly inside it */
  __gr_fillrect(2, 2, 10, 12, 255, 0, 0);
  std::vector<char> arten;
  zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) { arten.push_back(e->art); });
  EXPECT_EQ(arten, (std::vector<char>{'3', '3'}));
  /* the same rectangle again replaces it */
  __gr_fillrect(2, 2, 10, 12, 0, 255, 0);
  EXPECT_EQ(zolm::zliste_anzahl(0), 2);
  /* a negative colour erases: recorded nothing, the area shows what lies beneath */
  __pump();
  __gr_fillrect(2, 2, 10, 12, -1, 0, 0);
  EXPECT_EQ(zolm::zliste_anzahl(0), 1);
  __pump();
  EXPECT_EQ(client_pixels(haupt()).at(x(5), y(5)), pal(coln2));
  __gl_del_rect(0, 0);
  EXPECT_EQ(zolm::zliste_anzahl(0), 0);
}

TEST_F(Screen, NothingIsRecordedOnLevelOneWhileThePaintEventIsBound) {
  ASSERT_EQ(__window(0, 0, 5, 20, 1, 0, const_cast<char*>(""), 0), 1);
  gfunkma[197] = [](int) { return 1; };
  gfunknr[197] = 1;
  __print_at(2, 2, "weg");
  EXPECT_EQ(zolm::zliste_anzahl(1), 0);
  gfunkma[197] = nullptr;
  gfunknr[197] = 0;
  __print_at(2, 2, "da");
  EXPECT_EQ(zolm::zliste_anzahl(1), 1);
}

TEST_F(Screen, AScreenWrittenCellByCellKeepsOneItemPerCell) {
  for (int runde = 0; runde < 3; ++runde) {
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const char t[2] = {static_cast<char>('A' + (r + c + runde) % 26), 0};
        __print_at(r, c, t);
      }
    }
    EXPECT_EQ(zolm::zliste_anzahl(0), 24 * 80);
  }
  /* rows written as a whole over the cells replace them */
  for (int r = 1; r <= 24; ++r) __print_at(r, 1, std::string(80, '.').c_str());
  EXPECT_EQ(zolm::zliste_anzahl(0), 24);
}

TEST_F(Screen, ScrollingMovesTheListAndThePixels) {
  for (int r = 1; r <= 12; ++r) __print_at(r, 1, ("Zeile " + std::to_string(r)).c_str());
  /* SCROLL of 2 lines in rows 5..10 (0-based 4..9) */
  EXPECT_EQ(__scroll_up(2, 4, 9, 0, 79), 0);
  EXPECT_EQ(rtrim(zeile(0, 4)), "Zeile 4");
  EXPECT_EQ(rtrim(zeile(0, 5)), "Zeile 7");
  EXPECT_EQ(rtrim(zeile(0, 8)), "Zeile 10");
  EXPECT_EQ(rtrim(zeile(0, 9)), "");
  EXPECT_EQ(rtrim(zeile(0, 10)), "");
  EXPECT_EQ(rtrim(zeile(0, 11)), "Zeile 11");
  __pump();
  const Bild b = client_pixels(haupt());
  for (int xx = 0; xx < x(20); xx += 2) {
    for (int yy = y(9); yy < y(11); ++yy) ASSERT_EQ(b.at(xx, yy), pal(coln2)) << xx << "," << yy;
  }
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
  /* and down again */
  EXPECT_EQ(__scroll_down(1, 0, 4, 0, 79), 0);
  EXPECT_EQ(rtrim(zeile(0, 1)), "");
  EXPECT_EQ(rtrim(zeile(0, 2)), "Zeile 1");
  EXPECT_EQ(rtrim(zeile(0, 5)), "Zeile 4");
  EXPECT_EQ(__scroll_up(0, 0, 4, 0, 79), 1);
}

TEST_F(Screen, ClearedAndScrolledAreasShowTheBackgroundARepaintDraws) {
  /* The strip a scroll uncovers and the area CLS clears get the level's
  ** background as painting draws it: the colour it was cleared in (not the
  ** colour current at the scroll), its gradient, its own colour. */
  struct Fall {
    const char* was;
    int verlauf;          /* window gradient (setting 22) */
    bool eigene_farbe;    /* the level's own background colour */
    bool fenster;
  };
  const Fall faelle[] = {{"main window, colour changed after CLS", 0, false, false},
                         {"sub-window with a gradient", 1, false, true},
                         {"sub-window with its own colour", 0, true, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.verlauf) __textcolor2(22, 0, 128, 0, 255, 255, 255, 2);
    if (f.fenster) {
      ASSERT_EQ(__window(0, 0, 10, 30, 1, 0, const_cast<char*>("Fenster"), 0), 1);
    }
    const int level = wtiefe;
    HWND w = zolm::ebene_fenster(level);
    if (f.eigene_farbe) {
      const int c[3] = {200, 100, 50};
      std::memcpy(zolm::wlevel[level].hintergrund, c, sizeof c);
      __cls();
    }
    for (int r = 1; r <= 8; ++r) __print_at(r, 1, ("Zeile " + std::to_string(r)).c_str());
    __wfarb(3);
    __scroll_up(2, 0, 7, 0, 25);
    __pump();
    const Bild b = client_pixels(w);
    if (!f.verlauf) {
      const uint32_t hg = f.eigene_farbe ? rgb(200, 100, 50) : pal(coln2);
      EXPECT_EQ(b.at(x(3, level), y(7, level) + 2), hg);
      EXPECT_EQ(b.at(x(3, level), y(8, level) + 2), hg);
    }
    neu_malen(w);
    EXPECT_TRUE(client_pixels(w) == b);
    __wfarb(1);
    if (f.fenster) __wclose(1);
    if (f.verlauf) __textcolor2(22, -1, -1, -1, -1, -1, -1, 1);
    __cls();
    __pump();
  }
}

TEST_F(Screen, ClsShowsThePicturesItKeeps) {
  __gliste('6', 4, 4, 0, 0, "probe.bmp", nullptr);
  __print_at(4, 4, "Text");
  __pump();
  __cls();
  __pump();
  const Bild b = client_pixels(haupt());
  EXPECT_EQ(b.at(x(5), y(5)), rgb(255, 0, 255));
  EXPECT_EQ(b.at(x(9), y(5)), pal(coln2));
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == b);
  __gl_del_bild(0, 0, "");
}

/* ---------------------------------------------------------------- repaints */

/* A screen with everything the painter draws. */
void volles_bild() {
  for (int p = 1; p <= 7; ++p) {
    __wfarb(p);
    __print_at(p, 1, OEM("Paar ─ ║ ÄÖÜäöüß"));
  }
  for (int s = 0; s <= 12; ++s) {
    __wfarb(1 + s % 7);
    tz.feldstil = s;
    __print_at(1 + s, 30, "Feld");
  }
  tz.feldstil = 0;
  __wfarb(5);
  __print_at(9, 1, OEM("╔════╦════╗"));
  __print_at(10, 1, OEM("║ ab ║ cd ║"));
  __print_at(11, 1, OEM("╚════╩════╝"));
  tz.font = 0;
  __print_at(15, 2, "Proportional: Willi Mustermann");
  tz.font = 3;
  __print_at(16, 2, "Fett");
  tz.font = 1;
  tz.groesse = 200;
  __print_at(17, 40, "Gross");
  tz.groesse = 100;
  __gr_fillrect_gradient(19, 40, 3, 30, 255, 255, 0, 0, 0, 128, 3);
  __gr_fillrect(19, 2, 2, 10, 0, 128, 255);
  __gr_line(22, 2, 24, 30, 2, 255, 0, 0);
  __gr_circle(22, 60, 2, 1, 1, 0, 255, 0);
  __gr_polygon(__konst("18,70;20,78;22,70"), 0, 1, 255, 255, 255);
}

TEST_F(Screen, RepaintAfterCoveringGivesTheSamePixels) {
  volles_bild();
  ASSERT_EQ(__window(0, 0, 6, 30, 2, 0, const_cast<char*>("Fenster"), 0), 1);
  __wfarb(3);
  __print_at(2, 2, OEM("Im Fenster ┌─┐"));
  __pump();
  const Bild haupt_vorher = client_pixels(haupt());
  const Bild fenster_vorher = client_pixels(zolm::wlevel[1].hwnd);
  /* another window over both, then gone */
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ts_deckel";
  RegisterClassA(&wc);
  HWND deckel = CreateWindowExA(0, "ts_deckel", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_TRUE(deckel);
  __pump();
  DestroyWindow(deckel);
  __pump();
  EXPECT_TRUE(client_pixels(haupt()) == haupt_vorher);
  EXPECT_TRUE(client_pixels(zolm::wlevel[1].hwnd) == fenster_vorher);
  /* pixels spoilt behind the run time's back come back from the lists */
  HDC dc = GetDC(haupt());
  RECT alles{0, 0, 2000, 2000};
  FillRect(dc, &alles, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(haupt(), dc);
  EXPECT_FALSE(client_pixels(haupt()) == haupt_vorher);
  neu_malen(haupt());
  neu_malen(zolm::wlevel[1].hwnd);
  EXPECT_TRUE(client_pixels(haupt()) == haupt_vorher);
  EXPECT_TRUE(client_pixels(zolm::wlevel[1].hwnd) == fenster_vorher);
}

TEST_F(Screen, RepaintAfterAResizeGivesTheSamePixels) {
  volles_bild();
  __pump();
  const Bild vorher = client_pixels(haupt());
  RECT r;
  GetWindowRect(haupt(), &r);
  /* larger: the cells grow; the repaint from the list equals the same
  ** output drawn at the new size */
  MoveWindow(haupt(), 0, 0, (r.right - r.left) + 80, (r.bottom - r.top) + 24, TRUE);
  __pump();
  neu_malen(haupt());
  const Bild gross = client_pixels(haupt());
  EXPECT_NE(gross.w, vorher.w);
  __wfarb(1);
  __cls();
  volles_bild();
  __pump();
  EXPECT_TRUE(client_pixels(haupt()) == gross);
  /* back to the first size: the first paint again */
  MoveWindow(haupt(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  __pump();
  neu_malen(haupt());
  EXPECT_TRUE(client_pixels(haupt()) == vorher);
}

TEST_F(Screen, ARepaintDrawsTheWholeOfALongText) {
  /* 300 characters at a quarter of the line height fit on the screen; the
  ** ones after the 255th come back with the repaint too. */
  const std::string t = std::string(260, ' ') + std::string(40, 'W');
  tz.groesse = 25;
  __print_at(3, 1, t.c_str());
  HDC dc = GetDC(haupt());
  const int ab = zolm::text_zeichen_x(dc, haupt(), 0, 3, 1, t.c_str(), 260);
  tz.groesse = 100;
  ReleaseDC(haupt(), dc);
  __pump();
  const Bild erst = client_pixels(haupt());
  ASSERT_LT(ab + 20, erst.w);
  HDC d = GetDC(haupt());
  RECT alles{0, 0, 2000, 2000};
  FillRect(d, &alles, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(haupt(), d);
  neu_malen(haupt());
  const Bild b = client_pixels(haupt());
  EXPECT_TRUE(b == erst);
  int vorn = 0, hinten = 0;
  for (int yy = y(3); yy < y(4); ++yy) {
    for (int xx = 0; xx < b.w; ++xx) (xx >= ab ? hinten : vorn) += b.at(xx, yy) != pal(coln2) ? 1 : 0;
  }
  EXPECT_EQ(vorn, 0) << ab;
  EXPECT_GT(hinten, 20) << "the characters after the 255th are drawn";
}

TEST_F(Screen, BlinkingTextHidesAndShowsWithThePhase) {
  /* the test draws the phases itself: the blink timer waits an hour, so
  ** that on a busy machine it does not change the phase between the looks */
  __blink_timeout(3600 * 1000);
  blink_fl = 0;
  __color2(20, 1);
  __print_at(4, 4, OEM("─────"));
  blink_fl = 1;
  __pump();
  const Bild an = client_pixels(haupt());
  EXPECT_EQ(an.at(x(5), cy(4)), pal(4));
  EXPECT_EQ(zolm::blink_zeichnen(0, 0), 1);
  __pump();
  EXPECT_EQ(client_pixels(haupt()).at(x(5), cy(4)), pal(1));
  EXPECT_EQ(zolm::blink_zeichnen(0, 1), 1);
  __pump();
  EXPECT_TRUE(client_pixels(haupt()) == an);
  __blink_timeout(0);
}

/* ---------------------------------------------------------------- headings and messages */

TEST_F(Screen, HeadingOfAMask) {
  const std::string titel(70, 'T');
  __ueb(const_cast<char*>(titel.c_str()), 2, 1);
  EXPECT_EQ(ueb, 1);
  bool kopf = false, datum = false;
  zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) {
    if (e->art != '1' || e->zeile != 2) return;
    if (std::string(e->text) == " " + std::string(56, 'T') + " ") {
      kopf = true;
      EXPECT_GE(e->spalte, 12);
      EXPECT_EQ(e->z.feldstil, 1);
      EXPECT_EQ(e->z.ueberschrift, 1);
    }
    if (e->spalte == gr_mainsize_x - 11) {
      datum = true;
      EXPECT_EQ(std::string(e->text), std::string(date2->p, 10));
    }
  });
  EXPECT_TRUE(kopf);
  EXPECT_TRUE(datum);
  EXPECT_EQ(tz.ueberschrift, 0);
  __ueb(const_cast<char*>(""), 2, 0);
  EXPECT_EQ(ueb, 0);
}

TEST_F(Screen, ScreenModesClearOrNot) {
  __print_at(3, 3, "bleibt");
  __scrn(99);
  EXPECT_EQ(rtrim(zeile(0, 3)), "  bleibt");
  __scrn(99);
  EXPECT_EQ(rtrim(zeile(0, 3)), "");
  __scrn(2);
}

TEST_F(Screen, MessagesAppearOnTheMessageLine) {
  const int alt = win_err_fl;
  meldz = 23;
  __mess("Hallo Welt");
  EXPECT_EQ(rtrim(zeile(0, 23)), " Hallo Welt");
  bool hervor = false;
  zolm::zliste_fuer_alle(0, [&](ZEICHENELEM* e) {
    if (e->art == '1' && std::string(e->text) == "Hallo Welt") {
      hervor = (e->z.attribut & 15) == colme1 && ((e->z.attribut >> 4) & 7) == colme2;
    }
  });
  EXPECT_TRUE(hervor);
  __gmess("");
  EXPECT_EQ(rtrim(zeile(0, 23)), "");
  /* in a sub-window without MESSAGES_IN_MAIN: its bottom line */
  ASSERT_EQ(__window(0, 0, 5, 30, 1, 0, const_cast<char*>(""), 0), 1);
  mainmess_fl = 0;
  meldz = 23;
  __mess_feld("Hinweis");
  EXPECT_EQ(rtrim(zeile(1, 5)), "Hinweis");
  mainmess_fl = 1;
  win_err_fl = alt;
}

/* ---------------------------------------------------------------- fonts */

TEST_F(Screen, FixedFontsFitTheCell) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (int n : {1, 3, 5, 7}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(zolm::schirm_font(n));
    HGDIOBJ alt = __font_sel(dc, n, 100, 0);
    SIZE s{};
    GetTextExtentPoint32A(dc, "MMMMMWWWWW", 10, &s);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, alt);
    EXPECT_EQ(s.cx / 10, font_brei);
    EXPECT_LE(tm.tmHeight + tm.tmExternalLeading, font_hoe - 1);
  }
  for (int n : {0, 2, 4, 6, 9, 10, 11, 12, 13}) EXPECT_TRUE(zolm::schirm_font(n)) << n;
  /* a scaled font for 200 percent is about twice as high */
  HGDIOBJ alt = __font_sel(dc, 1, 200, 0);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  EXPECT_GT(tm.tmHeight, font_hoe);
  EXPECT_LE(tm.tmHeight + tm.tmExternalLeading, 2 * zolm::zellen_hoehe - 1);
  DeleteDC(dc);
  /* the face map gives the fixed face its file */
  FontMatch m{};
  ASSERT_TRUE(font_face_match(zolm::font_fest_name, 400, FALSE, DEFAULT_CHARSET, &m));
  EXPECT_STREQ(m.family, "Liberation Mono");
}

TEST_F(Screen, FontStatements) {
  EXPECT_EQ(__gr_fontwidth(1, 1.2), 1);
  EXPECT_EQ(zolm::breite_prozent, 120);
  const HFONT f0 = zolm::schirm_font(0);
  EXPECT_EQ(__gr_fontwidth(1, 1.2), 1);
  EXPECT_EQ(zolm::schirm_font(0), f0); /* unchanged: nothing created */
  __gr_fontwidth(1, 0);
  EXPECT_EQ(zolm::breite_prozent, 0);

  struct Druck {
    double x;
    int want;
  };
  for (const Druck& d : {Druck{0.3, 50}, Druck{30, 2400}, Druck{-8, -8}, Druck{1.05, 105}}) {
    __gr_printfontheight(d.x);
    EXPECT_EQ(zo_print_fontheight, d.want) << d.x;
  }
  __gr_printfontheight(1);

  __gr_fieldfont(9);
  EXPECT_EQ(gr_fieldfont, 0);
  EXPECT_GT(__fontmass(0), 0); /* an even field font is measured as font 1 */
  __gr_fieldfont(3);
  EXPECT_EQ(gr_fieldfont, 3);
  __gr_fieldfont(0);

  char t[] = "&Datei && &Ende";
  __ohne_amp(t);
  EXPECT_STREQ(t, "Datei  Ende");
  EXPECT_EQ(__gr_len(const_cast<char*>("abc"), 12, 1.0), 0.0);
  EXPECT_EQ(__gr_len(const_cast<char*>("abcdef"), 1, 1.0), 6.0);
  EXPECT_NEAR(__gr_len(const_cast<char*>("abcdef"), 3, 1.0), 6.0, 0.01);
  int sel = -1;
  zo_select_font = 5;
  __get_selectfont(&sel);
  EXPECT_EQ(sel, 5);
  zo_select_font = 0;
  long h = 0, w = 0;
  __getscreensize(&h, &w);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(w, 1024);
}

TEST_F(Screen, FontHeightInPointsAndBack) {
  const int hoe = font_hoe, brei = font_brei;
  EXPECT_EQ(__gr_fontheight(12), 1);
  EXPECT_EQ(font_hoe, MulDiv(12, 96, 72) + 3);
  LOGFONTA lf{};
  GetObjectA(zolm::schirm_font(1), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -MulDiv(12, 96, 72)); /* a character height */
  EXPECT_EQ(__gr_fontheight(12), 0);
  EXPECT_EQ(__gr_fontheight(-3), 1);
  EXPECT_EQ(gr_fontheight, 0);
  EXPECT_EQ(font_hoe, hoe);
  EXPECT_EQ(font_brei, brei);
  EXPECT_EQ(zolm::virtueller_schirm, 0);
  __pump();
}

TEST_F(Screen, ButtonBarFontsFollowTheButtonHeight) {
  const int alt = zolm::knopf_hoehe;
  struct Fall {
    int knopf, h0, h1, h2;
  };
  for (const Fall& f : {Fall{25, 12, 10, 7}, Fall{30, 14, 12, 8}}) {
    zolm::knopf_hoehe = f.knopf;
    __fonts_anlegen(zolm::zellen_hoehe, zolm::zellen_breite + 1, 2);
    LOGFONTA lf[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(GetObjectA(zolm::leistenfont[i], sizeof lf[i], &lf[i]), static_cast<int>(sizeof lf[i]));
    EXPECT_EQ(lf[0].lfHeight, f.h0);
    EXPECT_EQ(lf[1].lfHeight, f.h1);
    EXPECT_EQ(lf[2].lfHeight, f.h2);
  }
  zolm::knopf_hoehe = alt;
  __fonts_anlegen(zolm::zellen_hoehe, font_brei, 0);
}

TEST_F(Screen, ANewFaceRepaintsTheScreenInIt) {
  __print_at(2, 2, "Gesicht");
  __pump();
  const Bild vorher = client_pixels(haupt());
  __font(1, const_cast<char*>("DejaVu Sans Mono  "));
  EXPECT_STREQ(zolm::font_fest_name, "DejaVu Sans Mono");
  __pump();
  const Bild nachher = client_pixels(haupt());
  EXPECT_FALSE(nachher == vorher);
  __font(1, const_cast<char*>("Courier New"));
  __pump();
  EXPECT_TRUE(client_pixels(haupt()) == vorher);
}

/* ---------------------------------------------------------------- pens and brushes */

TEST_F(Screen, PalettePensAndShadedPens) {
  auto farbe = [](HPEN p) {
    LOGPEN lp{};
    GetObjectA(p, sizeof lp, &lp);
    return lp.lopnColor;
  };
  __farbe_objekte(0, 0, 0, 0);
  EXPECT_EQ(farbe(zolm::palette_stift_dunkel(0)), RGB(128, 128, 128));
  EXPECT_EQ(farbe(zolm::palette_stift_hell(0)), RGB(255, 255, 255));
  __farbe_objekte(12, 255, 0, 0);
  EXPECT_EQ(farbe(zolm::palette_stift_dunkel(12)), RGB(191, 0, 0));
  EXPECT_EQ(farbe(zolm::palette_stift_hell(12)), RGB(255, 0, 0));
  __farbe_objekte(3, 40, 128, 128);
  EXPECT_EQ(farbe(zolm::palette_stift_dunkel(3)), RGB(0, 64, 64));
  __farbe_objekte(3, 0, 128, 128);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(GetDC(nullptr), 4, 4);
  HGDIOBJ ob = SelectObject(dc, bm);
  HPEN p = __schatten_stift(RGB(250, 250, 100), 32, dc);
  EXPECT_EQ(farbe(p), RGB(255, 255, 186));
  DeleteObject(p);
  p = __schatten_stift(RGB(10, 20, 30), -64, dc);
  EXPECT_EQ(farbe(p), RGB(0, 0, 0));
  DeleteObject(p);
  /* the arrow buttons: a black frame around a light grey face */
  RECT r{0, 0, 4, 4};
  HBITMAP gross = CreateCompatibleBitmap(GetDC(nullptr), 20, 20);
  SelectObject(dc, gross);
  r = RECT{0, 0, 20, 20};
  __pfeil_taste(0, dc, &r);
  gdi_flush(dc);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 8), RGB(0, 0, 0)); /* the arrow below its apex at m - 4 */
  EXPECT_NE(GetPixel(dc, 10, 5), RGB(0, 0, 0));
  __pfeil_taste_gedrueckt(0, dc, &r);
  gdi_flush(dc);
  EXPECT_NE(GetPixel(dc, 10, 1), RGB(255, 255, 255));
  SelectObject(dc, ob);
  DeleteObject(bm);
  DeleteObject(gross);
  DeleteDC(dc);
}

TEST_F(Screen, TheDumpShowsTheCharacterGrid) {
  __print_at(1, 1, OEM("Kunde: Müller"));
  __print_at(2, 1, OEM("┌────┐"));
  const std::string d = win::automation::dump_text();
  EXPECT_NE(d.find("  |Kunde: Müller" + std::string(67, ' ') + "|\n"), std::string::npos) << d;
  EXPECT_NE(d.find("  |┌────┐" + std::string(74, ' ') + "|\n"), std::string::npos);
}

}  // namespace
