/*
** Speed of printing: a report of 1,000 pages (60 lines a page, two group
** levels: region and customer, a group-change block with subtotals) on the
** PDF file printer, against Cairo alone writing the same text lines into a
** PDF file with a monospaced face of the same size, one show_text per
** line. The phases alternate over several rounds; the medians, pages per
** second and the ratio are printed. Aim: within 2 times Cairo alone.
** The ratio of the processor time the two phases take is printed too: on
** a busy machine it is the steadier figure.
**
**     bench-print [--pages N] [--rounds R] [--keep FILE]     (1000, 5)
**
** --keep keeps the report's PDF of the last round under that name, so that
** its text can be compared between builds. The work is checked: the report
** printed every page, and both PDF files are whole (ending in %%EOF) with
** at least 200 bytes a page; the run ends with status 1 otherwise.
*/
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <time.h>

#include "bench/bench.h"
#include "platform/kernel.h"
#include "testsupport/start.h"
#include "zolm.h"

namespace {

int kPages = 1000;
constexpr int kLines = 60;

double jetzt_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

using bench::median;

/* Ends the run unless pdf is a whole PDF file of at least 200 bytes a page. */
void pdf_pruefen(const std::string& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bench::pruefen(t.size() >= 200u * static_cast<unsigned>(kPages) && t.compare(0, 5, "%PDF-") == 0 &&
                     t.find("%%EOF", t.size() > 16 ? t.size() - 16 : 0) != std::string::npos,
                 "%s is no whole PDF file of %d pages (%zu bytes)", pdf.c_str(), kPages, t.size());
}

char region_text[8], kunde_text[8];
struct string region_rec = {4, 7, region_text};
struct string kunde_rec = {6, 7, kunde_text};
double betrag = 0;
long g_record = 0;

int macros(int n) {
  if (n != 1) return 0;
  if (zo_page > kPages || (zo_page == kPages && zo_line >= kLines - 4)) {
    rep_flag = 99;
    return 0;
  }
  ++g_record;
  std::snprintf(region_text, sizeof region_text, "R%03ld", (g_record / 200) % 1000);
  std::snprintf(kunde_text, sizeof kunde_text, "K%05ld", (g_record / 12) % 100000);
  betrag = static_cast<double>(g_record % 997) + 0.25;
  return 0;
}

std::string desc(int line, int len, int dec, char kind, bool group, char block, int col, int macro, char format,
                 const std::string& mask) {
  char d[128];
  std::snprintf(d, sizeof d, "%02d00%03d%02dNN%c%cIAJN%c%03d00      %03dNNN%c00%s", line, len, dec, kind,
                group ? 'J' : 'N', block, col, macro, format, mask.c_str());
  return d;
}

/* The report on the list printer (the PDF printer); returns its pages. */
int report(const std::string& dir) {
  std::vector<std::string> lines = {"",
                                    "K01Umsatzliste nach Region und Kunde                          Seite     ",
                                    "K02-----------------------------------------------------------------------",
                                    "D01                                                                        ",
                                    "W01      Summe Kunde                                                       ",
                                    "E01Gesamt                                                                  ",
                                    "F01Ende der Seite                                                          "};
  std::vector<std::string> atts = {"",
                                   desc(1, 4, 0, 'H', false, 'K', 66, 0, 'N', "$$$#"),
                                   desc(1, 4, 0, 'H', true, 'D', 1, 1, 'A', "&&&&"),
                                   desc(1, 6, 0, 'H', true, 'D', 8, 0, 'A', "&&&&&&"),
                                   desc(1, 8, 2, 'H', false, 'D', 30, 0, 'N', "$$$$$$,##"),
                                   desc(1, 8, 2, 'Z', false, 'W', 30, 0, 'N', "$$$$$$,##"),
                                   desc(1, 10, 2, 'S', false, 'E', 28, 0, 'N', "$$$$$$$$,##")};
  std::vector<char*> vars = {nullptr, reinterpret_cast<char*>(&zo_page), reinterpret_cast<char*>(&region_rec),
                             reinterpret_cast<char*>(&kunde_rec), reinterpret_cast<char*>(&betrag),
                             reinterpret_cast<char*>(&betrag), reinterpret_cast<char*>(&betrag)};
  std::vector<char*> zeil, att;
  for (std::string& s : lines) zeil.push_back(s.data());
  for (std::string& s : atts) att.push_back(s.data());
  int rfeldmax = 6, repmax = 6, sprung = 0;
  char* gruwech[8] = {};
  double d[8][8] = {};
  int kz[4][8] = {};
  zo_rep_lg = kLines;
  e_rep_br = 78;
  g_record = 0;
  __prin("prn", 0);
  __rep(att.data(), vars.data(), &rfeldmax, zeil.data(), &repmax, macros, &sprung, gruwech, d[0], d[1], d[2], d[3],
        d[4], d[5], d[6], d[7], kz[0], kz[1], kz[2], kz[3], 1, 1, 1, 1, "", 0, 0, 0);
  int pages = static_cast<int>(zo_page);
  __lprint_close();
  (void)dir;
  return pages;
}

/* The reference: the same number of pages and lines of text through Cairo. */
void cairo_alone(const std::string& pdf) {
  cairo_surface_t* s = cairo_pdf_surface_create(pdf.c_str(), 595.0, 842.0);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "Liberation Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 842.0 / kLines * 0.8);
  char line[128];
  long record = 0;
  for (int p = 1; p <= kPages; ++p) {
    for (int l = 0; l < kLines; ++l) {
      ++record;
      std::snprintf(line, sizeof line, "R%03ld K%05ld                %9.2f", (record / 200) % 1000,
                    (record / 12) % 100000, static_cast<double>(record % 997) + 0.25);
      cairo_move_to(cr, 0, (l + 1) * 842.0 / kLines);
      cairo_show_text(cr, line);
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
  std::string behalten;
  if (argc == 3 && std::strcmp(argv[1], "--keep") == 0) behalten = argv[2];
  const bench::Optionen o{behalten.empty() ? argc : 1, argv, "bench-print [--pages N] [--rounds R] [--keep FILE]"};
  o.nur({"--pages", "--rounds"});
  kPages = o.zahl("--pages", 1000);
  const int runden = o.zahl("--rounds", 5);
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  const std::string dir = win::temp_directory() + "/zolm_bench_print_" + std::to_string(win::current_process_id());
  win::make_directory(dir);
  win::set_env("ZOLM_WINDIR", dir);
  /* whatever the run time writes by a plain name lands in the benchmark's
  ** own folder, never where it was started */
  const std::string started_in = win::current_directory();
  win::change_directory(dir);
  std::ofstream(dir + "/win.ini") << "[windows]\r\ndevice=Liste,pdf," << dir << "/bericht.pdf\r\n"
                                  << "[devices]\r\nListe=pdf," << dir << "/bericht.pdf\r\n";
  zolm_test::programm_starten("/opt/zolm/benchprint");
  std::vector<double> t_report, t_cairo, cpu_report, cpu_cairo;
  int pages = 0;
  for (int round = 0; round < runden; ++round) {
    double t0 = jetzt_ms(), c0 = cpu_ms();
    pages = report(dir);
    double t1 = jetzt_ms(), c1 = cpu_ms();
    bench::pruefen(pages == kPages, "the report printed %d of %d pages", pages, kPages);
    pdf_pruefen(dir + "/bericht.pdf");
    const double t1b = jetzt_ms(), c1b = cpu_ms();
    cairo_alone(dir + "/cairo.pdf");
    double t2 = jetzt_ms(), c2 = cpu_ms();
    pdf_pruefen(dir + "/cairo.pdf");
    t_report.push_back(t1 - t0);
    t_cairo.push_back(t2 - t1b);
    cpu_report.push_back(c1 - c0);
    cpu_cairo.push_back(c2 - c1b);
  }
  const double r = median(t_report), c = median(t_cairo);
  std::printf("print: report of %d pages to the PDF printer: %8.1f ms  %7.1f pages/s\n", pages, r, pages * 1000.0 / r);
  std::printf("print: Cairo alone, %d pages of %d lines:     %8.1f ms  %7.1f pages/s\n", kPages, kLines, c,
              kPages * 1000.0 / c);
  std::printf("print: ratio %.2f (aim <= 2.00)\n", r / c);
  std::printf("print: processor time %.1f ms against %.1f ms, ratio %.2f\n", median(cpu_report), median(cpu_cairo),
              median(cpu_report) / median(cpu_cairo));
  win::change_directory(started_in);
  if (!behalten.empty()) win::copy_file(dir + "/bericht.pdf", behalten, false);
  for (const auto& e : win::find_files(dir, "*")) win::remove_file(dir + "/" + e.name);
  win::remove_directory(dir);
  bench::urteil("the report printed its %d pages, both PDF files are whole", kPages);
  return 0;
}
