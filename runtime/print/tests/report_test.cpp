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

#include "print/tests/umgebung.h"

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

TEST_F(Bericht, BlockLengthsRefuseNegativeCounts) {
  EXPECT_EQ(__rep_datablocklength(3), 1);
  EXPECT_EQ(e_datablocklength, 3);
  EXPECT_EQ(__rep_groupblocklength(-1), 0);
  EXPECT_EQ(__rep_endblocklength(2), 1);
  EXPECT_EQ(e_endblocklength, 2);
}
