/*
** The report engine with tables written the way the code generator
** writes them: a page header, a data block fed by a field macro from a
** small table of orders (two group levels: region and customer), a
** group-change block with subtotals, an end block with the total and a
** page footer. In character mode the report goes to a print file whose
** lines are checked one by one; on the PDF printer the text and the page
** count are read back with pdftotext.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/dfile.h"
#include "core/registry.h"
#include "core/textscreen.h"
#include "print/tests/umgebung.h"
#include "testsupport/window_pixels.h"

namespace {

struct Order {
  const char* region;
  const char* kunde;
  double betrag;
};

std::vector<Order> g_orders;
size_t g_next = 0;
int g_newpage_at = -1; /* NEWPAGE before this order */
int g_replines = 0;    /* REPLINE lines after each order */
int g_datablock = 0;   /* REPORT_DATABLOCKLENGTH in the first data macro, 0 none */

char region_text[8], kunde_text[8];
struct string region_rec = {0, 7, region_text};
struct string kunde_rec = {0, 7, kunde_text};
double betrag = 0;

void assign(struct string& s, const char* t) {
  std::snprintf(s.p, 8, "%s", t);
  s.len = static_cast<int>(std::strlen(s.p));
}

/* The running report's tables, for the totals read by the macro. */
char** g_att = nullptr;
char** g_vars = nullptr;
int g_rfeldmax = 0;
double *g_sum = nullptr, *g_max = nullptr;
std::vector<double> g_totals; /* REPSUM(betrag) at each data macro */
std::vector<double> g_misses; /* REPMAX(betrag) and REPSUM of a variable not in the report */
double g_other = 0;

/* WORKINGLINE at row 3, column 5, 20 cells wide, drawn by the data macro
** with the share of orders done; per order the done pixels of the bar
** before the macro draws (what the last repaint left) and after, and
** whether a paint was still pending when the order began. */
bool g_workline = false;
uint32_t g_done_colour = 0;
std::vector<int> g_done_before, g_done_after, g_paint_pending;

int bar_done() {
  win::RECT r{__spalte_pix(5, 0), __zeile_pix(3, 0), 0, 0};
  __rect_offset(-1, &r);
  const zolm_test::Png p = zolm_test::client_pixels(zolm::ebene_fenster(0));
  if (p.h <= r.top + 1) return -1;
  int n = 0;
  for (int x = r.left; x < r.left + 20 * font_brei && x < p.w; ++x)
    n += p.px[static_cast<size_t>((r.top + 1) * p.w + x)] == g_done_colour;
  return n;
}

void workline_step() {
  win::HWND w = zolm::ebene_fenster(0);
  win::RECT u;
  g_paint_pending.push_back(win::GetUpdateRect(w, &u, win::FALSE));
  g_done_before.push_back(bar_done());
  __workline(3, 5, 20, static_cast<int>(100 * g_next / g_orders.size()), 1, 3);
  g_done_after.push_back(bar_done());
  win::InvalidateRect(w, nullptr, win::TRUE);
}

/* Macro 1 on the first data field: the next order, or ENDREP. */
int macros(int n) {
  if (n != 1) return 0;
  if (g_att) {
    g_totals.push_back(__minmax('S', &betrag, g_att, g_vars, g_rfeldmax, g_sum));
    g_misses.push_back(__minmax('X', &betrag, g_att, g_vars, g_rfeldmax, g_max));
    g_misses.push_back(__minmax('S', &g_other, g_att, g_vars, g_rfeldmax, g_sum));
  }
  if (g_next >= g_orders.size()) {
    rep_flag = 99;
    return 0;
  }
  if (static_cast<int>(g_next) == g_newpage_at) __newpge();
  if (g_next == 0 && g_datablock > 0) __rep_datablocklength(g_datablock);
  const Order& o = g_orders[g_next++];
  assign(region_rec, o.region);
  assign(kunde_rec, o.kunde);
  betrag = o.betrag;
  if (g_workline) workline_step();
  for (int i = 0; i < g_replines; ++i) __rdru(("  Notiz " + std::to_string(i + 1)).c_str(), hilf_frei);
  return 0;
}

/* A field descriptor as the generator writes it. */
std::string desc(int line, int len, int dec, char kind, bool group, char block, int col, int macro, char format,
                 int blank, const std::string& mask) {
  char d[128];
  std::snprintf(d, sizeof d, "%02d00%03d%02dNN%c%cIAJN%c%03d00      %03dNNN%c%02d%s", line, len, dec, kind,
                group ? 'J' : 'N', block, col, macro, format, blank, mask.c_str());
  return d;
}

class Bericht : public dt::DruckTest {
 public:
  void SetUp() override {
    dt::DruckTest::SetUp();
    g_next = 0;
    g_newpage_at = -1;
    g_replines = 0;
    g_datablock = 0;
    g_orders = {
        {"Nord", "Meier", 10.50}, {"Nord", "Meier", 4.50}, {"Nord", "Huber", 7.00},
        {"Sued", "Huber", 1.25},  {"Sued", "Kraus", 100.00}, {"Sued", "Kraus", 0.75},
    };
    // layout lines: block letter, line number, text
    lines_ = {"",
              "K01Bericht Umsatz          Seite   ",
              "K02--------------------------------",
              "D01                                ",
              "W01  Summe Kunde                   ",
              "E01Gesamt                          ",
              "F01Fusszeile                       "};
    atts_ = {"",
             desc(1, 2, 0, 'H', false, 'K', 31, 0, 'N', 0, "$#"),
             desc(1, 4, 0, 'H', true, 'D', 1, 1, 'A', 0, "&&&&"),
             desc(1, 6, 0, 'H', true, 'D', 6, 0, 'A', 0, "&&&&&&"),
             desc(1, 6, 2, 'H', false, 'D', 20, 0, 'N', 0, "$$$$,##"),
             desc(1, 6, 2, 'Z', false, 'W', 20, 0, 'N', 0, "$$$$,##"),
             desc(1, 8, 2, 'S', false, 'E', 19, 0, 'N', 0, "$$$$$$,##")};
    vars_ = {nullptr, reinterpret_cast<char*>(&zo_page), reinterpret_cast<char*>(&region_rec),
             reinterpret_cast<char*>(&kunde_rec), reinterpret_cast<char*>(&betrag),
             reinterpret_cast<char*>(&betrag), reinterpret_cast<char*>(&betrag)};
  }
  void run(int page_length, const char* file) {
    std::vector<char*> zeil, att;
    for (std::string& s : lines_) zeil.push_back(s.data());
    for (std::string& s : atts_) att.push_back(s.data());
    int rfeldmax = static_cast<int>(atts_.size()) - 1, repmax = static_cast<int>(lines_.size()) - 1;
    int sprung = 0;
    char* gruwech[8] = {};
    double sum[8] = {}, sum2[8] = {}, max[8] = {}, max2[8] = {}, min[8] = {}, min2[8] = {}, anz[8] = {},
           anz2[8] = {};
    int kz[8] = {}, kzmax[8] = {}, kzmin[8] = {}, kzanz[8] = {};
    zo_rep_lg = page_length;
    e_rep_br = 34;
    g_att = att.data(), g_vars = vars_.data(), g_rfeldmax = rfeldmax, g_sum = sum, g_max = max;
    __rep(att.data(), vars_.data(), &rfeldmax, zeil.data(), &repmax, macros, &sprung, gruwech, sum, sum2, max,
          max2, min, min2, anz, anz2, kz, kzmax, kzmin, kzanz, 1, 1, 1, 1, file, 0, 0, 0);
    g_att = g_vars = nullptr;
  }
  std::vector<std::string> file_lines(const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(dt::lesen(dir + "/" + name));
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> lines_, atts_;
  std::vector<char*> vars_;
};

TEST_F(Bericht, GroupsSubtotalsTotalsAndPagesInCharacterMode) {
  gr_gdiprint_fl = 0;
  run(10, "bericht.txt");
  gr_gdiprint_fl = 1;
  std::vector<std::string> l = file_lines("bericht.txt");
  const std::vector<std::string> expected = {
      "Bericht Umsatz          Seite  1",
      "--------------------------------",
      "Nord Meier           10,50",
      "Nord Meier            4,50",
      "  Summe Kunde        15,00",  // the subtotal leaves out the record that changed the group
      "Nord Huber            7,00",
      "  Summe Kunde         7,00",  // a change of the outer group (region)
      "Sued Huber            1,25",
      "  Summe Kunde         1,25",  // a group footer on the last line of the page
      "Fusszeile",
      "Bericht Umsatz          Seite  2",
      "--------------------------------",
      "Sued Kraus          100,00",
      "Sued Kraus            0,75",
      "  Summe Kunde       100,75",  // the last group's, by the end phase
      "Gesamt               124,00", // the total runs across the page break
      "",
      "",
      "",
      "Fusszeile",
  };
  EXPECT_EQ(l, expected);
}

TEST_F(Bericht, OnThePdfPrinterFieldsKeepTheirPagesAndText) {
  run(10, "");
  __lprint_close();
  const std::string pdf = dir + "/liste.pdf";
  ASSERT_EQ(dt::pdf_seiten(pdf), 2);
  std::string eins = dt::pdf_text(pdf, 1, 1), zwei = dt::pdf_text(pdf, 2, 2);
  EXPECT_NE(eins.find("Bericht Umsatz"), std::string::npos);
  EXPECT_NE(eins.find("15,00"), std::string::npos);
  EXPECT_NE(eins.find("Fusszeile"), std::string::npos);
  EXPECT_EQ(eins.find("124,00"), std::string::npos);
  EXPECT_NE(zwei.find("Sued"), std::string::npos);
  EXPECT_NE(zwei.find("Kraus"), std::string::npos);
  EXPECT_NE(zwei.find("124,00"), std::string::npos);
  EXPECT_NE(zwei.find("Seite 2"), std::string::npos);
}

/* Two reports in one print job: the second begins on a page of its own
** instead of placing its lines over the last page of the first. */
TEST_F(Bericht, ASecondReportInThePrintJobBeginsOnANewPage) {
  run(10, "");
  g_next = 0;
  run(10, "");
  __lprint_close();
  const std::string pdf = dir + "/liste.pdf";
  ASSERT_EQ(dt::pdf_seiten(pdf), 4);
  const std::string zwei = dt::pdf_text(pdf, 2, 2), drei = dt::pdf_text(pdf, 3, 3);
  EXPECT_NE(zwei.find("Seite 2"), std::string::npos);
  EXPECT_EQ(zwei.find("15,00"), std::string::npos) << zwei;
  EXPECT_EQ(zwei.find("Seite 1"), std::string::npos) << zwei;
  EXPECT_NE(drei.find("Seite 1"), std::string::npos) << drei;
  EXPECT_NE(drei.find("15,00"), std::string::npos) << drei;
  EXPECT_NE(dt::pdf_text(pdf, 4, 4).find("124,00"), std::string::npos);
}

TEST_F(Bericht, ManyHeldBackLinesGoThroughASpillFileAndKeepTheirOrder) {
  gr_gdiprint_fl = 0;
  g_replines = 130;
  g_orders.resize(2);
  // spill files in a temporary folder of this test's own
  const std::string tmp = dir + "/tmp";
  win::make_directory(tmp);
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved = old_tmpdir ? old_tmpdir : "";
  win::set_env("TMPDIR", tmp);
  run(200, "lang.txt");
  if (old_tmpdir) win::set_env("TMPDIR", saved);
  else win::unset_env("TMPDIR");
  gr_gdiprint_fl = 1;
  std::vector<std::string> l = file_lines("lang.txt");
  ASSERT_EQ(l.size(), 400u);
  // the macro of the first field writes the notes before its line is printed
  EXPECT_EQ(l[2], "  Notiz 1");
  EXPECT_EQ(l[131], "  Notiz 130");
  EXPECT_EQ(l[132], "Nord Meier           10,50");
  EXPECT_EQ(l[133], "  Notiz 1");
  auto second = std::find(l.begin(), l.end(), "Nord Meier            4,50");
  ASSERT_NE(second, l.end());
  EXPECT_EQ(*(second - 1), "  Notiz 130");  // the spilled lines come back in order
  EXPECT_EQ(l[199], "Fusszeile");
  EXPECT_TRUE(win::find_files(tmp, "zolm*").empty()) << "no spill file is left";
}

TEST_F(Bericht, NewpageInADataMacroStartsAPageBeforeTheRecord) {
  gr_gdiprint_fl = 0;
  g_newpage_at = 1;
  g_orders.resize(2);
  run(10, "np.txt");
  gr_gdiprint_fl = 1;
  std::vector<std::string> l = file_lines("np.txt");
  ASSERT_GE(l.size(), 20u);
  EXPECT_EQ(l[2], "Nord Meier           10,50");
  EXPECT_EQ(l[9], "Fusszeile");
  EXPECT_EQ(l[12], "Nord Meier            4,50");
}

TEST_F(Bericht, ALongerDataBlockSetByAMacroBreaksThePageEarlier) {
  gr_gdiprint_fl = 0;
  g_orders.resize(2);
  g_datablock = 6;
  // without group fields the data lines are printed at once, not held back
  atts_[2] = desc(1, 4, 0, 'H', false, 'D', 1, 1, 'A', 0, "&&&&");
  atts_[3] = desc(1, 6, 0, 'H', false, 'D', 6, 0, 'A', 0, "&&&&&&");
  run(10, "block.txt");
  gr_gdiprint_fl = 1;
  std::vector<std::string> l = file_lines("block.txt");
  ASSERT_GE(l.size(), 20u);
  EXPECT_EQ(l[2], "Nord Meier           10,50");
  // five lines are left above the footer and the group-change block, fewer than six
  EXPECT_EQ(l[9], "Fusszeile");
  EXPECT_EQ(l[12], "Nord Meier            4,50");
  EXPECT_EQ(e_datablocklength, 6);
  // outside a report the value is kept for the program to read; a negative one is refused
  EXPECT_EQ(__rep_datablocklength(9), 1);
  EXPECT_EQ(e_datablocklength, 9);
  EXPECT_EQ(__rep_datablocklength(-1), 0);
  EXPECT_EQ(e_datablocklength, 9);
}

/* A page header and footer of plain text (no fields) and a data block whose
** second line has no fields: the page change before a record prints the
** header and footer in the middle of the data block, and the record loop
** must still go on to the last order. */
TEST_F(Bericht, APageChangeThroughAHeaderWithoutFieldsDoesNotEndTheReport) {
  gr_gdiprint_fl = 0;
  g_orders.resize(4);
  lines_ = {"", "K01Bericht Umsatz", "D01                          ", "D02  ----", "E01Gesamt                      ",
            "F01Fusszeile"};
  atts_ = {"",
           desc(1, 4, 0, 'H', false, 'D', 1, 1, 'A', 0, "&&&&"),
           desc(1, 6, 0, 'H', false, 'D', 6, 0, 'A', 0, "&&&&&&"),
           desc(1, 6, 2, 'H', false, 'D', 20, 0, 'N', 0, "$$$$,##"),
           desc(1, 8, 2, 'S', false, 'E', 19, 0, 'N', 0, "$$$$$$,##")};
  vars_ = {nullptr, reinterpret_cast<char*>(&region_rec), reinterpret_cast<char*>(&kunde_rec),
           reinterpret_cast<char*>(&betrag), reinterpret_cast<char*>(&betrag)};
  std::vector<char*> zeil, att;
  for (std::string& s : lines_) zeil.push_back(s.data());
  for (std::string& s : atts_) att.push_back(s.data());
  int rfeldmax = static_cast<int>(atts_.size()) - 1, repmax = static_cast<int>(lines_.size()) - 1, sprung = 0;
  char* gruwech[8] = {};
  double d[8][8] = {};
  int kz[4][8] = {};
  zo_rep_lg = 6;
  __rep(att.data(), vars_.data(), &rfeldmax, zeil.data(), &repmax, macros, &sprung, gruwech, d[0], d[1], d[2], d[3],
        d[4], d[5], d[6], d[7], kz[0], kz[1], kz[2], kz[3], 2, 0, 1, 1, "kopf.txt", 0, 0, 0);
  gr_gdiprint_fl = 1;
  const std::vector<std::string> expected = {
      "Bericht Umsatz", "Nord Meier           10,50", "  ----", "Nord Meier            4,50", "  ----", "Fusszeile",
      "Bericht Umsatz", "Nord Huber            7,00", "  ----", "Sued Huber            1,25", "  ----", "Fusszeile",
      "Bericht Umsatz", "Gesamt                23,25", "", "", "", "Fusszeile"};
  EXPECT_EQ(file_lines("kopf.txt"), expected);
}

/* The greatest and the least amount in the end block, over orders of one
** sign or of both, and over no order at all (the first data macro ends the
** report): both show 0 then. */
TEST_F(Bericht, MaximumAndMinimumOfNegativeAndMixedAmounts) {
  struct Fall {
    std::vector<double> betraege;
    const char* ende;
  } const faelle[] = {
      {{-10.5, -4.5, -7}, "Max   -4,50  Min  -10,50"},
      {{-3, 0, 2.25}, "Max    2,25  Min   -3,00"},
      {{5, 1.5}, "Max    5,00  Min    1,50"},
      {{}, "Max    0,00  Min    0,00"},
  };
  for (const Fall& f : faelle) {
    gr_gdiprint_fl = 0;
    g_next = 0;
    g_orders.clear();
    for (double b : f.betraege) g_orders.push_back({"Nord", "Meier", b});
    lines_ = {"", "D01                          ", "E01Max          Min         "};
    atts_ = {"", desc(1, 4, 0, 'H', false, 'D', 1, 1, 'A', 0, "&&&&"),
             desc(1, 6, 2, 'H', false, 'D', 20, 0, 'N', 0, "$$$$,##"),
             desc(1, 6, 2, 'X', false, 'E', 5, 0, 'N', 0, "$$$$,##"),
             desc(1, 6, 2, 'I', false, 'E', 18, 0, 'N', 0, "$$$$,##")};
    vars_ = {nullptr, reinterpret_cast<char*>(&region_rec), reinterpret_cast<char*>(&betrag),
             reinterpret_cast<char*>(&betrag), reinterpret_cast<char*>(&betrag)};
    win::remove_file(dir + "/minmax.txt");
    run(40, "minmax.txt");
    gr_gdiprint_fl = 1;
    const std::vector<std::string> l = file_lines("minmax.txt");
    EXPECT_TRUE(std::find(l.begin(), l.end(), f.ende) != l.end()) << f.ende;
  }
}

/* A menu command chosen while a report prints leaves the report through an
** exception, and the menu then cancels the report: its print file is
** closed and its spill file removed, and the next report runs. */
TEST_F(Bericht, AReportCancelledByAMenuJumpLeavesNoFileOpen) {
  struct Sprung {};
  auto offene = [] {
    int n = 0;
    for (const zolm::HandleRow& r : zolm::dateitab) n += r.mode != ' ';
    return n;
  };
  gr_gdiprint_fl = 0;
  g_replines = 130; /* the second order's notes go into a spill file */
  const std::string tmp = dir + "/tmp";
  win::make_directory(tmp);
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved = old_tmpdir ? old_tmpdir : "";
  win::set_env("TMPDIR", tmp);
  const int vorher = offene();
  std::vector<char*> zeil, att;
  for (std::string& s : lines_) zeil.push_back(s.data());
  for (std::string& s : atts_) att.push_back(s.data());
  int rfeldmax = static_cast<int>(atts_.size()) - 1, repmax = static_cast<int>(lines_.size()) - 1, sprung = 0;
  char* gruwech[8] = {};
  double d[8][8] = {};
  int kz[4][8] = {};
  zo_rep_lg = 400;
  auto springend = [](int n) {
    macros(n);
    if (n == 1 && g_next == 2) throw Sprung{};
    return 0;
  };
  EXPECT_THROW(__rep(att.data(), vars_.data(), &rfeldmax, zeil.data(), &repmax, +springend, &sprung, gruwech, d[0],
                     d[1], d[2], d[3], d[4], d[5], d[6], d[7], kz[0], kz[1], kz[2], kz[3], 1, 1, 1, 1, "abbruch.txt",
                     0, 0, 0),
               Sprung);
  zolm::print_services.report_abbruch();
  EXPECT_EQ(offene(), vorher) << "the print file is closed";
  EXPECT_TRUE(win::find_files(tmp, "zolm*").empty()) << "no spill file is left";
  if (old_tmpdir) win::set_env("TMPDIR", saved);
  else win::unset_env("TMPDIR");
  g_replines = 0;
  g_next = 0;
  run(10, "danach.txt");
  gr_gdiprint_fl = 1;
  EXPECT_EQ(file_lines("danach.txt").size(), 20u) << "the next report prints";
}

TEST_F(Bericht, AReportInsideAReportIsRefused) {
  static Bericht* self = nullptr;
  self = this;
  gr_gdiprint_fl = 0;
  g_orders.resize(1);
  auto nested = [](int n) {
    if (n == 1 && g_next == 0) self->run(10, "innen.txt");
    return macros(n);
  };
  lines_[3] = "D01                                ";
  std::vector<char*> zeil, att;
  for (std::string& s : lines_) zeil.push_back(s.data());
  for (std::string& s : atts_) att.push_back(s.data());
  int rfeldmax = static_cast<int>(atts_.size()) - 1, repmax = static_cast<int>(lines_.size()) - 1, sprung = 0;
  char* gruwech[8] = {};
  double d[8][8] = {};
  int kz[4][8] = {};
  zo_rep_lg = 10;
  __rep(att.data(), vars_.data(), &rfeldmax, zeil.data(), &repmax, +nested, &sprung, gruwech, d[0], d[1], d[2],
        d[3], d[4], d[5], d[6], d[7], kz[0], kz[1], kz[2], kz[3], 1, 1, 1, 1, "aussen.txt", 0, 0, 0);
  gr_gdiprint_fl = 1;
  ASSERT_FALSE(dt::boxen().empty());
  EXPECT_EQ(dt::boxen().back(), "Fehler: Reportaufruf im Report");
  EXPECT_FALSE(win::file_exists(dir + "/innen.txt"));
  EXPECT_EQ(file_lines("aussen.txt").size(), 10u);
}

TEST_F(Bericht, APrintFileThatCannotBeOpenedIsReported) {
  gr_gdiprint_fl = 0;
  run(10, "fehlt/bericht.txt  ");
  gr_gdiprint_fl = 1;
  ASSERT_FALSE(dt::boxen().empty());
  EXPECT_EQ(dt::boxen().back().rfind("Fehler ", 0), 0u);
  EXPECT_NE(dt::boxen().back().find(" bei OPEN Druckdatei: fehlt/bericht.txt"), std::string::npos);
}

}  // namespace

TEST_F(Bericht, ReportTotalsAreReadByTheFieldsVariable) {
  gr_gdiprint_fl = 0;
  g_totals.clear();
  g_misses.clear();
  run(40, "summen.txt");
  gr_gdiprint_fl = 1;
  // The total before each order and at the end: 0, 10.50, 15.00, 22.00, 23.25, 123.25, 124.00.
  const std::vector<double> expected = {0, 10.5, 15, 22, 23.25, 123.25, 124};
  ASSERT_EQ(g_totals.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(g_totals[i], expected[i]) << i;
  // A kind the report has no field of for that variable, and a variable it does not print.
  EXPECT_EQ(std::count(g_misses.begin(), g_misses.end(), 0.0), static_cast<long>(g_misses.size()));
}

/* A long report shows its progress: the bar a data macro draws with
** WORKINGLINE grows with every order, and the report loop handles the
** window's messages between orders, so the repaint that one order asked
** for is done when the next begins, and the bar is still there after it. */
TEST_F(Bericht, TheWorkinglineOfADataMacroAdvancesAndOutlivesRepaints) {
  gr_gdiprint_fl = 0;
  g_orders.assign(40, Order{"Nord", "Meier", 1.0});
  win::RECT r{__spalte_pix(5, 0), __zeile_pix(3, 0), 0, 0};
  __rect_offset(-1, &r);
  __workline(3, 5, 20, 100, 1, 3);
  const zolm_test::Png voll = zolm_test::client_pixels(zolm::ebene_fenster(0));
  ASSERT_GT(voll.h, r.top + 1) << "the main window shows row 3";
  g_done_colour = voll.px[static_cast<size_t>((r.top + 1) * voll.w + r.left + 2)];
  __workline(3, 5, 20, 0, 1, 3);
  g_done_before.clear(), g_done_after.clear(), g_paint_pending.clear();
  g_workline = true;
  run(60, "fortschritt.txt");
  g_workline = false;
  gr_gdiprint_fl = 1;
  ASSERT_EQ(g_done_after.size(), 40u);
  const int breite = 20 * font_brei;
  for (size_t i = 0; i < 40; ++i) {
    const int prozent = static_cast<int>(100 * (i + 1) / 40);
    EXPECT_EQ(g_done_after[i], breite * prozent / 100) << "order " << i + 1;
    if (i == 0) continue;
    EXPECT_EQ(g_paint_pending[i], 0) << "the repaint of order " << i << " was handled before order " << i + 1;
    EXPECT_EQ(g_done_before[i], g_done_after[i - 1]) << "the bar outlived the repaint before order " << i + 1;
  }
  EXPECT_GT(g_done_after[39], g_done_after[0]);
  EXPECT_GE(file_lines("fortschritt.txt").size(), 40u) << "every order was printed";
}

/* EXTREPORT and EXTREPORT_D cannot run a report here: both answer -1 and
** leave the result variable and the print output alone. */
TEST_F(Bericht, AnExternalReportAnswersThatItDidNotRun) {
  char text[] = "alt";
  struct string var = {3, 3, text};
  struct string name = {9, 9, const_cast<char*>("liste.rep")}, leer = {0, 0, const_cast<char*>("")};
  int sprung = 0, mnr = 1, fenr = 1;
  for (int kind : {0, 1}) {
    EXPECT_EQ(__repext(kind, &name, &leer, 1, &var, nullptr, nullptr, nullptr, nullptr, nullptr, macros, &sprung,
                       &mnr, &fenr),
              -1)
        << kind;
  }
  EXPECT_EQ(std::string(var.p, static_cast<size_t>(var.len)), "alt");
  EXPECT_EQ(g_next, 0u) << "no macro of the program ran";
}

TEST_F(Bericht, BlockLengthsRefuseNegativeCounts) {
  EXPECT_EQ(__rep_datablocklength(3), 1);
  EXPECT_EQ(e_datablocklength, 3);
  EXPECT_EQ(__rep_groupblocklength(-1), 0);
  EXPECT_EQ(__rep_endblocklength(2), 1);
  EXPECT_EQ(e_endblocklength, 2);
}
