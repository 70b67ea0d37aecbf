/*
** Charts: the parameter texts and the state built from them, label
** breaking, the strict checks of the entry, pies, bars and lines drawn
** into .bmp files (read back here by a reader of the test's own, not the
** run time's), the "@B" record group of the print recorder and its
** replay, and chart objects on a window.
**
** ZOLM_CHART_PICTURES=<folder> keeps the drawn .bmp files there, to be
** looked at.
*/
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/levels.h"
#include "core/textscreen.h"
#include "graphics/chart.h"
#include "graphics/tests/umgebung.h"
#include "testsupport/deadline.h"

using namespace win;
using namespace zgr;

namespace {

/* A .bmp file read byte by byte: 24 or 32 bits, bottom-up or top-down. */
struct Bmp {
  int w = 0, h = 0, bpp = 0;
  bool ok = false;
  std::string bytes;
  size_t off = 0, stride = 0;
  bool top_down = false;
  explicit Bmp(const std::string& path) {
    bytes = gt::lesen(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return;
    auto u = [&](size_t p) { return gt::le32(reinterpret_cast<const unsigned char*>(bytes.data()) + p); };
    auto u16 = [&](size_t p) {
      return static_cast<int>(static_cast<unsigned char>(bytes[p]) | (static_cast<unsigned char>(bytes[p + 1]) << 8));
    };
    off = u(10);
    w = static_cast<int>(u(18));
    const int hh = static_cast<int>(u(22));
    top_down = hh < 0;
    h = hh < 0 ? -hh : hh;
    bpp = u16(28);
    if (u(30) != 0 && u(30) != 3) return;
    if (bpp != 24 && bpp != 32) return;
    stride = (static_cast<size_t>(w) * bpp / 8 + 3) / 4 * 4;
    ok = off + stride * static_cast<size_t>(h) <= bytes.size();
  }
  /* 0xRRGGBB */
  uint32_t at(int x, int y) const {
    const size_t row = top_down ? static_cast<size_t>(y) : static_cast<size_t>(h - 1 - y);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + off + row * stride +
                    static_cast<size_t>(x) * static_cast<size_t>(bpp / 8);
    return (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
  }
  int zaehle(uint32_t c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) == c;
    return n;
  }
};

struct Chart {
  const char* type = "B";
  const char* sep = ";";
  const char* type_opts = "";
  const char* general = "";
  const char* title = "";
  const char* legend = "N";
  const char* axis1 = "T;N;1";
  const char* list1 = "";
  const char* axis2 = "V;N;1";
  const char* list2 = "";
  const char* legend_texts = "";
  const char* styles = "";
};

int zeichne(int target, const Chart& c, const char* file, double line = 10, double col = 10, double h = 200,
            double w = 300, HDC dc = nullptr, int recorder = -1, int ch = 16, int cw = 8) {
  return __chart_draw(target, 0, nullptr, 1, dc, recorder, file, 0, line, col, h, w, ch, cw, nullptr, nullptr, 0, 0,
                      0, 100, c.type, c.sep, c.type_opts, c.general, c.title, c.legend, c.axis1, c.list1, c.axis2,
                      c.list2, c.legend_texts, c.styles);
}

ChartState* bauen(const Chart& c) {
  HDC dc = GetDC(nullptr);
  const ChartTexte t{c.type[0], c.sep[0] ? c.sep[0] : ';', c.legend[0], c.type_opts, c.general, c.title,
                     c.axis1,   c.list1,  c.axis2,   c.list2,   c.legend_texts, c.styles};
  ChartState* s = chart_build(dc, 0, 100, 1, t);
  ReleaseDC(nullptr, dc);
  return s;
}

class Charts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gt::starten(); }
  void SetUp() override {
    dir = gt::ordner("chart");
    if (const char* k = std::getenv("ZOLM_CHART_PICTURES")) dir = k;
  }
  std::string pfad(const std::string& n) { return dir + "/" + n; }
  std::string dir;
};

/* ---------------------------------------------------------------- parameters */

TEST(ChartFormat, StrictNumberFormats) {
  struct Fall {
    const char* feld;
    int plus, dec;
  } faelle[] = {{"", 0, 0}, {"2", 0, 2}, {" +1", 1, 1}, {"+", 1, 0}, {"%s%n", 0, 0}, {"99", 0, 15}, {"3x%n", 0, 3}};
  for (const Fall& f : faelle) {
    int p = -1, d = -1;
    chart_format_parse(f.feld, &p, &d);
    EXPECT_EQ(p, f.plus) << f.feld;
    EXPECT_EQ(d, f.dec) << f.feld;
  }
  EXPECT_EQ(chart_number(2.5, 1, 1), "+2.5");
  EXPECT_EQ(chart_number(0, 1, 0), "0");
  EXPECT_EQ(chart_number(-3, 1, 2), "-3.00");
  EXPECT_EQ(chart_number(-3, 0, 0), "-3");
}

TEST_F(Charts, BuildDefaultsAndEdges) {
  Chart c;
  c.sep = "";
  c.general = ";;0";
  c.axis1 = "T;N;7";
  c.list1 = "a;b";
  c.axis2 = "V";
  c.list2 = "1,2;3";
  c.legend_texts = "x;y";
  c.styles = "255,0;1,2,3";
  ChartState* s = bauen(c);
  EXPECT_EQ(s->points, 2);
  EXPECT_EQ(s->series, 2);
  EXPECT_EQ(s->lw, 1);
  EXPECT_EQ(s->ax[0].label_mode, 2);
  EXPECT_EQ(s->ax[1].divisions, 1);
  EXPECT_EQ(s->ax[1].values[1][1], 0.0) << "a missing value reads as 0";
  EXPECT_DOUBLE_EQ(s->ax[1].min, 0.0);
  EXPECT_DOUBLE_EQ(s->ax[1].max, 3.0);
  EXPECT_EQ(s->colour[0], kChartFarben[0]) << "255,0 is no colour";
  EXPECT_EQ(s->colour[1], RGB(1, 2, 3));
  EXPECT_TRUE(s->value_labels.empty());
  chart_free(s);

  Chart d;
  d.axis2 = "V;N;1;;;10;5";
  d.list1 = "a;b;c";
  d.list2 = "7;3;4";
  s = bauen(d);
  EXPECT_DOUBLE_EQ(s->ax[1].min, 3.0) << "minimum above maximum: both from the data";
  EXPECT_DOUBLE_EQ(s->ax[1].max, 7.0);
  EXPECT_EQ(s->colours, 3) << "one series: a colour per point";
  chart_free(s);

  Chart e;
  e.list2 = "5;5";
  s = bauen(e);
  EXPECT_LT(s->ax[1].min, s->ax[1].max) << "equal values still give a range to divide by";
  chart_free(s);

  Chart f;
  std::string leg;
  for (int i = 0; i < 25; ++i) leg += i ? ";s" : "s";
  f.legend_texts = leg.c_str();
  f.type = "L";
  s = bauen(f);
  ASSERT_EQ(s->colours, 25);
  EXPECT_EQ(s->colour[21], kChartFarben[0]);
  EXPECT_EQ(s->colour[24], kChartFarben[3]);
  chart_free(s);

  Chart p;
  p.type = "P";
  p.axis1 = "V";
  p.list1 = "10;20*;30";
  p.axis2 = "T";
  p.list2 = "a;b;c";
  s = bauen(p);
  EXPECT_EQ(s->ax[1].kind, 'V') << "pie: the values go to list 2";
  EXPECT_EQ(s->exploded, (std::vector<int>{0, 1, 0}));
  EXPECT_DOUBLE_EQ(s->ax[1].values[0][1], 20.0);
  chart_free(s);
}

TEST_F(Charts, ValueLabelsAndAxisLabels) {
  Chart c;
  c.axis1 = "T;N;1;J";
  c.list1 = "Nord;S\x81" "d";
  c.axis2 = "V;N;1; EUR;1;-10;10;4;J;;!;+0;J;;1";
  c.list2 = "5;-5";
  ChartState* s = bauen(c);
  ASSERT_EQ(s->value_labels.labels.size(), 2u);
  std::string t;
  for (const std::string& w : s->value_labels.labels[0].lines) t += w + "|";
  EXPECT_EQ(t, "Nord|+5!50.0%|") << "a blank before the value, none after a suffix";
  ASSERT_EQ(s->axis2_labels.size(), 5u);
  EXPECT_EQ(s->axis2_labels[0], "-10.0 EUR");
  EXPECT_EQ(s->ax[1].zero_index, 2);
  chart_free(s);
}

TEST_F(Charts, LabelBreaksBalanced) {
  HDC dc = GetDC(nullptr);
  ChartLabel w;
  w.lines = {"a", "b", "c"};
  w.sizes = {SIZE{10, 5}, SIZE{10, 5}, SIZE{40, 5}};
  w.offsets = {0, 14, 28};
  const ChartLabel b = label_break(dc, w, 2);
  EXPECT_EQ(b.lines, (std::vector<std::string>{"a b", "c"}));
  ChartLabel eins = label_split("Wort");
  label_measure(dc, eins, 0, 4);
  EXPECT_EQ(label_break(dc, eins, 3).lines.size(), 1u);
  EXPECT_EQ(label_split("a\r\nb \n\rc").lines, (std::vector<std::string>{"a", "b", "c"}));
  ReleaseDC(nullptr, dc);
}

/* ---------------------------------------------------------------- the entry */

TEST_F(Charts, StrictChecks) {
  struct Fall {
    const char *type, *sep, *legend, *axis1, *axis2, *file;
    int target;
    double h;
    int erwartet;
  } faelle[] = {
      {"B", ",", "N", "T", "V", "", 0, 5, 7404},  {"B", "a", "N", "T", "V", "", 0, 5, 7404},
      {"B", "\n", "N", "T", "V", "", 0, 5, 7404}, {"B", ";", "n", "T", "V", "", 0, 5, 7405},
      {"B", ";", "", "T", "V", "", 0, 5, 7405},   {"X", ";", "N", "T", "V", "", 0, 5, 7406},
      {"B", ";", "N", "X", "V", "", 0, 5, 7407},  {"B", ";", "N", "T", "", "", 0, 5, 7408},
      {"B", ";", "N", "T", "V", "  ", -1, 5, 7409}, {"B", ";", "N", "T", "V", "x", -1, 0, 7410},
  };
  for (const Fall& f : faelle) {
    Chart c;
    c.type = f.type;
    c.sep = f.sep;
    c.legend = f.legend;
    c.axis1 = f.axis1;
    c.axis2 = f.axis2;
    EXPECT_EQ(zeichne(f.target, c, f.file, 1, 1, f.h, 5), f.erwartet) << f.type << f.sep << f.legend;
  }
  Chart bar;
  bar.sep = "|";
  bar.type = "Pie";
  bar.axis1 = "T";
  bar.axis2 = "V";
  bar.list1 = "a|b";
  bar.list2 = "1|2";
  EXPECT_EQ(zeichne(-1, bar, pfad("bar").c_str(), 5, 5, 100, 100), 0);
  EXPECT_TRUE(Bmp(pfad("bar.bmp")).ok) << "a bare name gains .bmp";
  EXPECT_EQ(zeichne(-1, bar, ("  " + pfad("mit.punkt") + " ").c_str(), 5, 5, 100, 100), 0);
  EXPECT_TRUE(Bmp(pfad("mit.punkt")).ok) << "a name with a dot is kept, blanks around it go";
  EXPECT_EQ(zeichne(-1, bar, "/nonexistent/folder/x.bmp", 5, 5, 100, 100), 7403)
      << "a file that cannot be written is reported";
  Chart zwei = bar;
  zwei.axis2 = "T";
  EXPECT_EQ(zeichne(-1, zwei, pfad("tt").c_str(), 5, 5, 100, 100), 7402);
  EXPECT_EQ(zeichne(-1, bar, pfad("klein").c_str(), 2, 2, 8, 100), 7401);
}

TEST_F(Charts, PieSlicesInTheirColours) {
  Chart c;
  c.type = "P";
  c.axis1 = "T";
  c.list1 = "a;b;c";
  c.axis2 = "V";
  c.list2 = "1;1;2";
  c.styles = "255,0,0;0,255,0;0,0,255";
  ASSERT_EQ(zeichne(-1, c, pfad("chart.bmp").c_str(), 10, 10, 200, 200), 0);
  const Bmp b(pfad("chart.bmp"));
  ASSERT_TRUE(b.ok);
  ASSERT_EQ(b.w, 220);
  ASSERT_EQ(b.h, 220);
  /* the first quarter from twelve o'clock to three, the second to six, the
  ** half from six round to twelve */
  const int cx = 110, cy = 110;
  EXPECT_EQ(b.at(cx + 40, cy - 40), 0xFF0000u);
  EXPECT_EQ(b.at(cx + 40, cy + 40), 0x00FF00u);
  EXPECT_EQ(b.at(cx - 40, cy + 40), 0x0000FFu);
  EXPECT_EQ(b.at(cx - 40, cy - 40), 0x0000FFu);
  EXPECT_EQ(b.at(2, 2), 0xFFFFFFu) << "the margin keeps the background";
  EXPECT_NEAR(b.zaehle(0x0000FF, 0, 0, 220, 220), 2 * b.zaehle(0xFF0000, 0, 0, 220, 220), 800);

  /* with labels, a legend below and the second slice exploded: the slice
  ** moves out along its middle (down right), off the centre */
  c.legend = "B";
  c.axis2 = "V;N;1;;;;;;J;;;;J";
  c.list2 = "1;1*;2";
  ASSERT_EQ(zeichne(-1, c, pfad("torte.bmp").c_str(), 10, 10, 240, 320), 0);
  const Bmp t(pfad("torte.bmp"));
  ASSERT_TRUE(t.ok);
  EXPECT_GT(t.zaehle(0x00FF00, 0, 0, t.w, t.h), 100);
  EXPECT_GT(t.zaehle(0x00FF00, 0, t.h - 40, t.w, t.h), 20) << "the legend square at the bottom";
}

/* The value label of the longest bar stands beyond the value range: the
** measuring passes make room for it, so it is drawn, above a bar that
** reaches the greatest value and below one that reaches the least. The
** red bar is the longest; its label is looked for in black just outside
** its end. */
TEST_F(Charts, TheLabelsOfTheLongestBarsAreDrawn) {
  struct Fall {
    const char* name;
    const char* values;
    bool down; /* the red bar hangs down */
  } const faelle[] = {
      {"positiv", "10;4;2", false},
      {"beidseitig", "10;-5;0", false},
      {"beidseitig_unten", "-20;5;0", true},
      {"negativ", "-8;-3;-1", true},
  };
  for (const Fall& f : faelle) {
    Chart c;
    c.axis1 = "T;N;0";
    c.list1 = "a;b;c";
    c.axis2 = "V;N;0;;;;;4;J";
    c.list2 = f.values;
    c.styles = "255,0,0;0,0,255;0,160,0";
    const std::string file = pfad(std::string("grenze_") + f.name + ".bmp");
    ASSERT_EQ(zeichne(-1, c, file.c_str(), 10, 10, 240, 300), 0) << f.name;
    const Bmp b(file);
    ASSERT_TRUE(b.ok) << f.name;
    int x0 = b.w, x1 = -1, y0 = b.h, y1 = -1;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x)
        if (b.at(x, y) == 0xFF0000u) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GT(x1, x0) << f.name;
    const int from = f.down ? y1 + 2 : std::max(0, y0 - 24), to = f.down ? std::min(b.h, y1 + 24) : y0 - 2;
    int schwarz = 0; /* dark pixels of text, not of the frame's lines */
    for (int y = from; y < to; ++y) {
      int n = 0;
      for (int x = x0 + 2; x < x1 - 1; ++x) n += (b.at(x, y) & 0xC0C0C0u) == 0;
      if (n < x1 - x0 - 3) schwarz += n;
    }
    EXPECT_GT(schwarz, 10) << f.name << ": the label beyond the bar's end";
  }
}

TEST_F(Charts, BarChartLegendRightAndLabels) {
  Chart c;
  c.type = "B";
  c.type_opts = "J";
  c.general = ";J;1";
  c.title = "Umsatz je Quartal";
  c.legend = "R";
  c.axis1 = "T;N;1";
  c.list1 = "Q1;Q2;Q3;Q4";
  c.axis2 = "V;J;1;;0;0;;4;J";
  c.list2 = "10,20;30,25;25,35;40,30";
  c.legend_texts = "Nord;S\x81" "d"; /* code page 850 */
  c.styles = "200,0,0;0,0,200";
  ASSERT_EQ(zeichne(-1, c, pfad("balken.bmp").c_str(), 8, 8, 300, 460), 0);
  const Bmp b(pfad("balken.bmp"));
  ASSERT_TRUE(b.ok);
  /* The legend stands at the right edge: its colour squares lie in the
  ** right fifth, the bars left of it. */
  const int w = b.w, h = b.h;
  EXPECT_GT(b.zaehle(0xC80000, w * 4 / 5, 0, w, h), 20);
  EXPECT_GT(b.zaehle(0x0000C8, w * 4 / 5, 0, w, h), 20);
  EXPECT_GT(b.zaehle(0xC80000, 0, 0, w * 3 / 4, h), 500);
  /* the title's pixels lie in the top rows */
  int dunkel_oben = 0;
  for (int y = 8; y < 30; ++y)
    for (int x = 0; x < w; ++x) dunkel_oben += b.at(x, y) == 0;
  EXPECT_GT(dunkel_oben, 20);
}

TEST_F(Charts, LineChartMonochromeAndSmooth) {
  Chart c;
  c.type = "L";
  c.type_opts = "2;J;J";
  c.general = ";N;1;J";
  c.legend = "B";
  c.axis1 = "T;J;1;J";
  c.list1 = "Jan;Feb;M\x84r;Apr;Mai";
  c.axis2 = "V;J;1;;0;;;5";
  c.list2 = "3,1;5,4;2,6;6,3;4,5";
  c.legend_texts = "A;B";
  ASSERT_EQ(zeichne(-1, c, pfad("linie.bmp").c_str(), 8, 8, 260, 400), 0);
  const Bmp b(pfad("linie.bmp"));
  ASSERT_TRUE(b.ok);
  /* monochrome: nothing but black, white and the grey of antialiased text */
  int bunt = 0;
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const uint32_t p = b.at(x, y);
      bunt += ((p >> 16) & 0xFF) != (p & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF);
    }
  EXPECT_EQ(bunt, 0);

  Chart farbig = c;
  farbig.general = ";J;2;N;;;;;10";
  farbig.type_opts = "2;N;J;J";
  farbig.legend = "T";
  ASSERT_EQ(zeichne(-1, farbig, pfad("linie_farbig.bmp").c_str(), 8, 8, 260, 400), 0);
  const Bmp f(pfad("linie_farbig.bmp"));
  ASSERT_TRUE(f.ok);
  EXPECT_GT(f.zaehle(kChartFarben[0] == RGB(128, 0, 0) ? 0x800000u : 0, 0, 0, f.w, f.h), 100);
}

TEST_F(Charts, DashedPolylinePattern) {
  gt::starten();
  HDC s = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(s);
  HBITMAP bm = CreateCompatibleBitmap(s, 100, 10);
  ReleaseDC(nullptr, s);
  HGDIOBJ alt = SelectObject(dc, bm);
  RECT r{0, 0, 100, 10};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN p = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ ap = SelectObject(dc, p);
  POINT pts[3] = {{0, 5}, {30, 5}, {60, 5}};
  dashed_polyline(dc, pts, 3, 1, "dp");
  /* dash 12, gap 8, dot 1, gap 8: period 29, carried across the corner */
  std::string muster;
  for (int x = 0; x < 60; ++x) muster += GetPixel(dc, x, 5) == RGB(0, 0, 0) ? 'x' : '.';
  EXPECT_EQ(muster.substr(0, 29), "xxxxxxxxxxxx........x........");
  EXPECT_EQ(muster.substr(29, 29), muster.substr(0, 29));
  POINT gleich[2] = {{5, 5}, {5, 5}};
  dashed_polyline(dc, gleich, 2, 1, "dp"); /* no length: nothing, no division */
  SelectObject(dc, ap);
  DeleteObject(p);
  SelectObject(dc, alt);
  DeleteObject(bm);
  DeleteDC(dc);
}

/* ---------------------------------------------------------------- the print recorder */

TEST_F(Charts, RecordingWritesTenLinesAndReplays) {
  const std::string f = pfad("recorder.txt");
  const int h = __dopen(0, f.c_str(), 'o');
  ASSERT_GE(h, 0);
  Chart c;
  c.title = "Zwei\r\n@X Zeilen";
  c.list1 = "a;b";
  c.list2 = "1;2";
  HDC dc = GetDC(nullptr);
  /* the printer's character raster in twips */
  EXPECT_EQ(zeichne(1, c, "", 2, 2, 10, 20, dc, h, 240, 120), 0);
  __dclose(h);
  const std::string text = gt::lesen(f);
  std::vector<std::string> zeilen;
  size_t a = 0;
  for (size_t e; (e = text.find('\n', a)) != std::string::npos; a = e + 1) {
    std::string z = text.substr(a, e - a);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeilen.push_back(z);
  }
  ASSERT_EQ(zeilen.size(), 10u);
  for (const std::string& z : zeilen) EXPECT_EQ(z.substr(0, 3), "@B ");
  EXPECT_EQ(zeilen[0], "@B 60 120 2520 2640  120 240 2400 2400  B;N");
  EXPECT_EQ(zeilen[3], "@B Zwei  @X Zeilen");

  /* replay on a memory context */
  HDC m = CreateCompatibleDC(dc);
  HBITMAP bm = CreateCompatibleBitmap(dc, 300, 300);
  HGDIOBJ alt = SelectObject(m, bm);
  RECT r{0, 0, 300, 300};
  FillRect(m, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const int rh = __dopen(0, f.c_str(), 'i');
  ASSERT_GE(rh, 0);
  char zeile[4096];
  ASSERT_GT(__dgetline(rh, zeile, sizeof zeile), 0);
  EXPECT_EQ(__chart_replay(0, m, rh, zeile, nullptr, 0, nullptr, 0, 0, 0, 100, 0), 0);
  __dclose(rh);
  int weiss = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 300; x += 3) weiss += GetPixel(m, x, y) == RGB(255, 255, 255);
  EXPECT_GT(weiss, 100) << "the replay drew the chart";

  /* a group cut short draws nothing */
  FillRect(m, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::vector<std::string> kurz(zeilen.begin(), zeilen.begin() + 7);
  std::vector<char*> liste;
  for (std::string& z : kurz) liste.push_back(z.data());
  int index = 0;
  EXPECT_EQ(__chart_replay(1, m, -1, liste[0], liste.data(), 7, &index, 0, 0, 0, 100, 0), 0);
  weiss = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 300; x += 3) weiss += GetPixel(m, x, y) == RGB(255, 255, 255);
  EXPECT_EQ(weiss, 0);
  SelectObject(m, alt);
  DeleteObject(bm);
  DeleteDC(m);
  ReleaseDC(nullptr, dc);
}

/* ---------------------------------------------------------------- chart objects */

TEST_F(Charts, WindowChartsAreObjectsAndGoAgain) {
  ASSERT_EQ(__window(0, 0, 24, 70, 1, 0, const_cast<char*>("Charts"), 0), 1);
  __pump();
  const HWND w = zolm::wlevel[wtiefe].hwnd;
  auto zaehlen = [&] {
    int n = 0;
    for (GROBJ* o : grobj_tab) n += o && o->chart && o->window == w;
    return n;
  };
  auto s = [](const char* t) { return __konst(const_cast<char*>(t)); };
  EXPECT_EQ(__gr_graphic(s("B"), 0, 2, 2, 8, 30, s(";"), s(""), s(""), s("Eins"), s("R"), s("T;N;1"), s("a;b"),
                         s("V;N;1"), s("1;2"), s("x"), s(""), pnull),
            0);
  EXPECT_EQ(__gr_graphic(s("P"), 0, 12, 2, 8, 30, s(";"), s(""), s(""), s(""), s("N"), s("T"), s("a;b"), s("V"),
                         s("1;2"), s(""), s(""), pnull),
            0);
  EXPECT_EQ(zaehlen(), 2);
  EXPECT_EQ(__grobj_remove_charts(w, 12, 2, font_hoe, font_brei), 0);
  EXPECT_EQ(zaehlen(), 1) << "line and column name exactly one chart";
  EXPECT_EQ(__grobj_remove_charts(w, 5, 5, font_hoe, font_brei), 7400);
  EXPECT_EQ(__gr_remove_graphic(0, 0), 1);
  EXPECT_EQ(zaehlen(), 0);
  EXPECT_EQ(__grobj_remove_charts(w, 0, 0, font_hoe, font_brei), 7400);
  __wclose(0);
  __pump();
}

/* ---------------------------------------------------------------- sizes beyond the device */

/* A recorded group replayed on a 64 x 64 memory bitmap in a thread of its
** own; whether it ended within the deadline of a replay that a quiet
** machine ends within a second. A replay that does not end cannot be
** stopped: the test program then ends with the failure. The number of
** white pixels it left on the black bitmap goes to *weiss. */
bool endet_auf_kleinem_geraet(std::vector<std::string> zeilen, int* weiss) {
  std::atomic<bool> fertig{false};
  std::thread t([&] {
    HDC m = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(m, 64, 64);
    HGDIOBJ alt = SelectObject(m, bm);
    RECT r{0, 0, 64, 64};
    FillRect(m, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    std::vector<char*> liste;
    for (std::string& z : zeilen) liste.push_back(z.data());
    int index = 0;
    __chart_replay(1, m, -1, liste[0], liste.data(), static_cast<int>(liste.size()), &index, 0, 0, 0, 100, 0);
    *weiss = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) *weiss += GetPixel(m, x, y) == RGB(255, 255, 255);
    SelectObject(m, alt);
    DeleteObject(bm);
    DeleteDC(m);
    fertig = true;
  });
  if (!zolm_test::wait_until([&] { return fertig.load(); }, 1000)) {
    std::fprintf(stderr, "the replay of \"%s\" did not end\n", zeilen[0].c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  t.join();
  return true;
}

/* 3D bars, lying bars and pies whose recorded size is far beyond the
** device (up to the largest number a geometry line holds): what reaches
** the device is drawn, and the shapes beyond it cost nothing, so the
** replay ends at once. */
TEST_F(Charts, AChartFarLargerThanTheDeviceIsDrawnAtOnce) {
  struct Fall {
    const char* geometrie;
    const char* art;
    const char* achse1;
    const char* achse2;
  };
  const Fall faelle[] = {
      {"144 480 5760002 2400", "B;R", "T;J;1", "V;J;1"},
      {"144 480 2000000000 2400", "B;N", "T;J;1", "V;J;1"},
      {"144 480 2400 2000000000", "B;N", "V;J;1", "T;J;1"},
      {"144 480 2000000000 2000000000", "B;R", "T;J;1", "V;J;1"},
      {"-2000000000 -2000000000 2000000000 2000000000", "B;N", "V;J;1", "T;J;1"},
      {"144 480 2000000000 2000000000", "P;R", "T;J;1", "V;J;1"},
      {"-2000000000 -2000000000 2000000000 2000000000", "P;N", "T;J;1", "V;J;1"},
  };
  for (const Fall& f : faelle) {
    const std::string kopf = std::string("@B 72 360 5904 2640  ") + f.geometrie + "  " + f.art;
    SCOPED_TRACE(kopf);
    const std::vector<std::string> gruppe = {kopf,     "@B J",         "@B ",      "@B Jahresumsatz",
                                             std::string("@B ") + f.achse1, "@B Nord;Sued", std::string("@B ") + f.achse2,
                                             "@B 10;20", "@B Werte", "@B "};
    int weiss = 0;
    ASSERT_TRUE(endet_auf_kleinem_geraet(gruppe, &weiss));
    EXPECT_GT(weiss, 0) << "the part on the device was drawn";
  }
}

}  // namespace
