// Printers of the platform layer: the printer list of win.ini, raw jobs,
// printer contexts writing PDF and PNG pages. PDF output is read back with
// poppler's pdftotext and pdfinfo, which know nothing of our code.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "testsupport/pictures.h"

using win::DWORD;
using win::RGB;
using win::HDC;

namespace {

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The page count that poppler's pdfinfo reads from a PDF file (-1: none).
int pdf_pages(const std::string& pdf) {
  std::string info = run("pdfinfo " + pdf + " 2>/dev/null");
  size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolmprintXXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("ZOLM_WINDIR", dir_.c_str(), 1);
    std::ofstream(dir_ + "/win.ini") << "[windows]\ndevice=Liste,pdf," << dir_ << "/liste.pdf\n"
                                     << "[devices]\nListe=pdf," << dir_ << "/liste.pdf,LPT1:\n"
                                     << "Bilder=png," << dir_ << "/seite.png\n"
                                     << "Roh=raw," << dir_ << "/roh.txt\n"
                                     << "Kaputt=pdf," << dir_ << "/fehlt/liste.pdf\n";
  }
  void TearDown() override {
    unsetenv("ZOLM_WINDIR");
    std::filesystem::remove_all(dir_);
  }
  // A document of `pages` pages with one line of text on each.
  int print_pages(const char* device, int pages) {
    HDC dc = win::CreatePrinterDCA(nullptr, device, nullptr, nullptr);
    if (!dc) return -2;
    win::DOCINFOA di{sizeof(win::DOCINFOA), "Test", nullptr, nullptr, 0};
    int r = win::StartDocA(dc, &di);
    for (int p = 1; r > 0 && p <= pages; ++p) {
      r = win::StartPage(dc);
      std::string line = "Seite " + std::to_string(p) + " Kunde Meier";
      win::TextOutA(dc, 600, 600, line.c_str(), static_cast<int>(line.size()));
      if (r > 0) r = win::EndPage(dc);
    }
    int end = r > 0 ? win::EndDoc(dc) : win::AbortDoc(dc);
    win::DeleteDC(dc);
    return r > 0 ? end : r;
  }
  std::string dir_;
};

TEST_F(PrintTest, ListAndLookup) {
  win::PrinterInfo def;
  ASSERT_TRUE(win::default_printer(&def));
  EXPECT_EQ(def.device, "Liste");
  EXPECT_EQ(win::printer_list().size(), 4u);
  win::PrinterInfo p;
  EXPECT_TRUE(win::find_printer("bilder", &p));
  EXPECT_EQ(p.driver, "png");
  EXPECT_FALSE(win::find_printer("Gibtsnicht", nullptr));
}

/* A system without any printer set up prints all the same: the PDF printer
** "PDF" is its default printer and writes zolm.pdf in the current folder;
** once win.ini sets up a printer of its own (a default or any of
** [devices]) that printer list is the whole list. */
TEST_F(PrintTest, WithoutAnyPrinterSetUpThePdfPrinterPrints) {
  struct Fall {
    const char* name;
    const char* win_ini; /* nullptr: no win.ini at all */
    std::vector<std::string> liste;
    const char* standard; /* "" none */
  } faelle[] = {
      {"no win.ini", nullptr, {"PDF"}, "PDF"},
      {"an empty win.ini", "", {"PDF"}, "PDF"},
      {"other sections only", "[ports]\nLPT1:=\n[margins]\nPDF=3\n", {"PDF"}, "PDF"},
      {"a printer of [devices]", "[devices]\nRoh=raw,roh.txt,LPT2:\n", {"Roh"}, ""},
      {"a default printer alone", "[windows]\ndevice=Roh,raw,roh.txt\n", {}, "Roh"},
  };
  for (const Fall& f : faelle) {
    std::filesystem::remove(dir_ + "/win.ini");
    if (f.win_ini) std::ofstream(dir_ + "/win.ini") << f.win_ini;
    std::vector<std::string> liste;
    for (const win::PrinterInfo& p : win::printer_list()) liste.push_back(p.device);
    EXPECT_EQ(liste, f.liste) << f.name;
    win::PrinterInfo def;
    EXPECT_EQ(win::default_printer(&def), *f.standard != 0) << f.name;
    if (*f.standard) {
      EXPECT_EQ(def.device, f.standard) << f.name;
    }
    win::PrinterInfo pdf;
    EXPECT_EQ(win::find_printer("pdf", &pdf), std::string(f.liste.empty() ? "" : f.liste[0]) == "PDF") << f.name;
  }
  EXPECT_EQ(win::printer_settings_file(), dir_ + "/win.ini");

  /* the PDF printer's document goes to zolm.pdf in the current folder */
  std::filesystem::remove(dir_ + "/win.ini");
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const int r = print_pages("PDF", 2);
  std::filesystem::current_path(vorher);
  ASSERT_EQ(r, 1);
  EXPECT_EQ(pdf_pages(dir_ + "/zolm.pdf"), 2);
  EXPECT_NE(run("pdftotext " + dir_ + "/zolm.pdf - 2>/dev/null").find("Seite 2 Kunde Meier"), std::string::npos);
}

TEST_F(PrintTest, UnknownPrinterIsAnErrorNotAFile) {
  EXPECT_EQ(win::CreatePrinterDCA(nullptr, "Gibtsnicht", nullptr, nullptr), nullptr);
  win::HPRINTER h = nullptr;
  EXPECT_FALSE(win::OpenPrinterA("Gibtsnicht", &h, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Gibtsnicht"));
}

TEST_F(PrintTest, PdfPagesHoldTheirText) {
  ASSERT_EQ(print_pages("Liste", 3), 1);
  const std::string pdf = dir_ + "/liste.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pdf_pages(pdf), 3);
  std::string text = run("pdftotext -layout " + pdf + " -");
  EXPECT_NE(text.find("Seite 1 Kunde Meier"), std::string::npos);
  EXPECT_NE(text.find("Seite 3 Kunde Meier"), std::string::npos);
  // The page is A4 at 600 dpi, printed inside the PDF printer's standard
  // unprintable margin of 5 mm.
  HDC dc = win::CreatePrinterDCA(nullptr, "Liste", nullptr, nullptr);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::HORZSIZE), 200);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::LOGPIXELSY), 600);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALHEIGHT), 7016);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::VERTRES), 7016 - 2 * 118);
  win::DeleteDC(dc);
}

// The PDF stream reaches the spool file in blocks: a document far bigger
// than one block arrives whole, its last page included.
TEST_F(PrintTest, LongDocumentArrivesWhole) {
  ASSERT_EQ(print_pages("Liste", 400), 1);
  const std::string pdf = dir_ + "/liste.pdf";
  EXPECT_GT(std::filesystem::file_size(pdf), 64u * 1024u);
  EXPECT_EQ(pdf_pages(pdf), 400);
  std::string text = run("pdftotext -f 400 -l 400 " + pdf + " -");
  EXPECT_NE(text.find("Seite 400 Kunde Meier"), std::string::npos);
}

// A write of the spool file that fails (here: past the file size limit)
// ends the document with an error; no PDF reaches the printer's port.
TEST_F(PrintTest, FailedSpoolWriteIsReportedNotDelivered) {
  struct rlimit old{}, small{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  small.rlim_cur = 16 * 1024;
  small.rlim_max = old.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int r = print_pages("Liste", 400);
  const int error = win::last_error();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);
  EXPECT_LT(r, 0);
  EXPECT_NE(error, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/liste.pdf"));
}

// A page of a PDF as poppler's pdftoppm draws it at 72 dpi: one point a
// pixel, 1/600 inch a device unit of the printer context.
struct PageImage {
  int width = 0, height = 0;
  std::string rgb;
  // Whether the device rectangle [l,r) x [t,b) holds a pixel near the colour.
  bool has(int l, int t, int r, int b, unsigned char cr, unsigned char cg, unsigned char cb) const {
    for (int y = t * 72 / 600; y < b * 72 / 600 && y < height; ++y) {
      for (int x = l * 72 / 600; x < r * 72 / 600 && x < width; ++x) {
        const unsigned char* px = reinterpret_cast<const unsigned char*>(rgb.data()) + (y * width + x) * 3;
        if (std::abs(px[0] - cr) < 80 && std::abs(px[1] - cg) < 80 && std::abs(px[2] - cb) < 80) return true;
      }
    }
    return false;
  }
};

PageImage render_page(const std::string& pdf, int page, const std::string& prefix) {
  PageImage im;
  std::string p = std::to_string(page);
  run("pdftoppm -r 72 -singlefile -f " + p + " -l " + p + " " + pdf + " " + prefix);
  std::string ppm = slurp(prefix + ".ppm");
  std::istringstream in(ppm);
  std::string magic;
  int maxval = 0;
  in >> magic >> im.width >> im.height >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255) return PageImage{};
  im.rgb = ppm.substr(static_cast<size_t>(in.tellg()));
  if (im.rgb.size() < static_cast<size_t>(im.width) * im.height * 3) return PageImage{};
  return im;
}

void text_row(HDC dc, int x, int y, win::COLORREF c) {
  win::SetTextColor(dc, c);
  win::TextOutA(dc, x, y, "MMMMMMMMMMMM", 12);
}

void fill_rect(HDC dc, int l, int t, int r, int b, win::COLORREF c) {
  win::RECT rc{l, t, r, b};
  win::HBRUSH br = win::CreateSolidBrush(c);
  win::FillRect(dc, &rc, br);
  win::DeleteObject(br);
}

// Text on a PDF page keeps its place among the other drawing: what is drawn
// after it covers it, the clip it was drawn under holds, each colour stays
// its own, and it lands on the page it was drawn on. A 24-point "M" row
// from x=600 to about x=2600 (device units) on a baseline near y=800.
TEST_F(PrintTest, TextKeepsItsOrderClipColourAndPageAmongOtherDrawing) {
  const unsigned char black[3] = {0, 0, 0}, white[3] = {255, 255, 255}, red[3] = {255, 0, 0},
                      blue[3] = {0, 0, 255};
  struct Probe {
    int l, t, r, b;
    const unsigned char* color;
    bool present;
  };
  struct Case {
    const char* name;
    void (*draw)(HDC);
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"a rectangle drawn later covers the text",
       [](HDC dc) {
         text_row(dc, 600, 600, RGB(0, 0, 0));
         fill_rect(dc, 500, 500, 1500, 1000, RGB(255, 255, 255));
       },
       {{600, 600, 1500, 850, black, false}, {1700, 600, 2400, 850, black, true}}},
      {"text drawn later shows on a rectangle",
       [](HDC dc) {
         fill_rect(dc, 500, 500, 3000, 1000, RGB(0, 0, 255));
         text_row(dc, 600, 600, RGB(255, 255, 255));
       },
       {{600, 600, 2400, 850, white, true}, {600, 600, 2400, 850, blue, true}}},
      {"the clip at the time of drawing holds",
       [](HDC dc) {
         win::IntersectClipRect(dc, 0, 0, 1400, 7000);
         text_row(dc, 600, 600, RGB(0, 0, 0));
         win::SelectClipRgn(dc, nullptr);
       },
       {{600, 600, 1300, 850, black, true}, {1500, 600, 2600, 850, black, false}}},
      {"each text keeps its colour",
       [](HDC dc) {
         text_row(dc, 600, 600, RGB(255, 0, 0));
         text_row(dc, 600, 1600, RGB(0, 0, 255));
       },
       {{600, 600, 2400, 850, red, true}, {600, 600, 2400, 850, blue, false},
        {600, 1600, 2400, 1850, blue, true}, {600, 1600, 2400, 1850, red, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = win::CreatePrinterDCA(nullptr, "Liste", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    win::HFONT font = win::CreateFontA(-200, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::ANSI_CHARSET, 0, 0, 0, 0,
                                       "Courier New");
    win::HGDIOBJ old_font = win::SelectObject(dc, font);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::DOCINFOA di{sizeof(win::DOCINFOA), "Test", nullptr, nullptr, 0};
    ASSERT_EQ(win::StartDocA(dc, &di), 1);
    ASSERT_EQ(win::StartPage(dc), 1);
    c.draw(dc);
    ASSERT_EQ(win::EndPage(dc), 1);
    // A second page: nothing of the first may show on it.
    ASSERT_EQ(win::StartPage(dc), 1);
    ASSERT_EQ(win::EndPage(dc), 1);
    ASSERT_EQ(win::EndDoc(dc), 1);
    win::SelectObject(dc, old_font);
    win::DeleteObject(font);
    /* device (0, 0) lies at the printer's unprintable margin on the sheet */
    const int ox = win::GetDeviceCaps(dc, win::PHYSICALOFFSETX), oy = win::GetDeviceCaps(dc, win::PHYSICALOFFSETY);
    win::DeleteDC(dc);
    const std::string pdf = dir_ + "/liste.pdf";
    PageImage first = render_page(pdf, 1, dir_ + "/erste");
    ASSERT_GT(first.width, 0);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(first.has(p.l + ox, p.t + oy, p.r + ox, p.b + oy, p.color[0], p.color[1], p.color[2]), p.present)
          << "at " << p.l << "," << p.t << " colour " << int(p.color[0]) << "," << int(p.color[1]) << ","
          << int(p.color[2]);
    }
    PageImage second = render_page(pdf, 2, dir_ + "/zweite");
    ASSERT_GT(second.width, 0);
    EXPECT_FALSE(second.has(0, 0, 4000, 3000, black[0], black[1], black[2]));
    EXPECT_EQ(run("pdftotext -f 2 -l 2 " + pdf + " -").find("MMM"), std::string::npos);
  }
}

TEST_F(PrintTest, LandscapeSwapsThePage) {
  win::DEVMODEA dm{};
  dm.dmFields = win::DM_ORIENTATION;
  dm.dmOrientation = win::DMORIENT_LANDSCAPE;
  HDC dc = win::CreatePrinterDCA(nullptr, "Liste", nullptr, &dm);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::HORZSIZE), 297 - 10);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::VERTSIZE), 210 - 10);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALWIDTH), 7016);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALHEIGHT), 4961);
  win::DeleteDC(dc);
}

// A drawing printer prints as a real printer does, inside its unprintable
// margin: device (0, 0) is the top left corner of the printable area, the
// device capabilities report that area and the margin, and what is drawn
// beyond it is cut off. The margin is the printer's [margins] entry in
// millimetres, else 5 mm for pdf and none for png; an entry that is no
// such number keeps the standard.
TEST_F(PrintTest, DrawingPrintersKeepTheirUnprintableMargin) {
  struct Case {
    const char* device;
    const char* entry; /* the [margins] line, none when empty */
    int offset;        /* dots: the margin at the printer's resolution */
    int dpi;
  };
  const Case cases[] = {
      {"Liste", "", 118, 600},          {"Liste", "Liste=4,2", 99, 600}, {"Liste", "liste = 0", 0, 600},
      {"Liste", "Liste=viel", 118, 600}, {"Liste", "Liste=80", 118, 600}, {"Bilder", "", 0, 150},
      {"Bilder", "Bilder=10", 59, 150},
  };
  const std::string ini = slurp(dir_ + "/win.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " [" + c.entry + "]");
    std::ofstream(dir_ + "/win.ini") << ini << (*c.entry ? std::string("[margins]\n") + c.entry + "\n" : "");
    HDC dc = win::CreatePrinterDCA(nullptr, c.device, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const int sheet_w = c.dpi == 600 ? 4961 : 1240, sheet_h = c.dpi == 600 ? 7016 : 1754;
    EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALOFFSETX), c.offset);
    EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALOFFSETY), c.offset);
    EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALWIDTH), sheet_w);
    EXPECT_EQ(win::GetDeviceCaps(dc, win::PHYSICALHEIGHT), sheet_h);
    EXPECT_EQ(win::GetDeviceCaps(dc, win::HORZRES), sheet_w - 2 * c.offset);
    EXPECT_EQ(win::GetDeviceCaps(dc, win::VERTRES), sheet_h - 2 * c.offset);
    EXPECT_NEAR(win::GetDeviceCaps(dc, win::HORZSIZE), (sheet_w - 2 * c.offset) * 25.4 / c.dpi, 0.51);
    // the whole device plane painted black, a word at its corner
    win::DOCINFOA di{sizeof(win::DOCINFOA), "Rand", nullptr, nullptr, 0};
    ASSERT_EQ(win::StartDocA(dc, &di), 1);
    ASSERT_EQ(win::StartPage(dc), 1);
    if (c.dpi == 150) fill_rect(dc, -5000, -5000, 20000, 20000, RGB(0, 0, 0));
    win::TextOutA(dc, 0, 0, "Ecke", 4);
    ASSERT_EQ(win::EndPage(dc), 1);
    ASSERT_EQ(win::EndDoc(dc), 1);
    win::DeleteDC(dc);
    if (c.dpi == 600) {
      // the word's box as poppler reads it, in points from the sheet's corner
      const std::string box = run("pdftotext -bbox " + dir_ + "/liste.pdf - 2>/dev/null");
      const size_t w = box.find("<word");
      ASSERT_NE(w, std::string::npos) << box;
      const double x = std::atof(box.c_str() + box.find("xMin=\"", w) + 6);
      const double y = std::atof(box.c_str() + box.find("yMin=\"", w) + 6);
      const double margin_pt = c.offset * 72.0 / 600;
      EXPECT_GE(x, margin_pt - 0.5);
      EXPECT_LT(x, margin_pt + 3);
      EXPECT_GE(y, margin_pt - 0.5);
      EXPECT_LT(y, margin_pt + 6);
    } else {
      // the margin stays white, the printable area is black to its edge
      const zolm_test::Png p = zolm_test::read_png(dir_ + "/seite-1.png");
      ASSERT_EQ(p.w, sheet_w);
      const int o = c.offset;
      for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {sheet_w - 1, sheet_h - 1}, {o - 1, o}}) {
        if (o > 0) EXPECT_EQ(p.at(x, y), 0xFFFFFFu) << x << "," << y;
      }
      EXPECT_EQ(p.at(o, sheet_h / 2), 0u);
      EXPECT_EQ(p.at(sheet_w - o - 1, sheet_h - o - 1), 0u);
    }
  }
}

TEST_F(PrintTest, PngPrinterWritesOnePicturePerPage) {
  ASSERT_EQ(print_pages("Bilder", 2), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/seite-1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/seite-2.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/seite-3.png"));
  EXPECT_EQ(slurp(dir_ + "/seite-1.png").substr(1, 3), "PNG");
}

TEST_F(PrintTest, FailedDeliveryIsReported) {
  EXPECT_LT(print_pages("Kaputt", 1), 0);
  EXPECT_NE(win::last_error(), 0);
}

TEST_F(PrintTest, RawJobsAppendTheirBytesUnchanged) {
  for (int i = 0; i < 2; ++i) {
    win::HPRINTER h = nullptr;
    ASSERT_TRUE(win::OpenPrinterA("Roh", &h, nullptr));
    win::DOC_INFO_1A di{"Roh", nullptr, "RAW"};
    ASSERT_NE(win::StartDocPrinterA(h, 1, &di), 0u);
    DWORD written = 0;
    const char bytes[] = "A\r\nB\x1b\x00\xff";
    ASSERT_TRUE(win::WritePrinter(h, bytes, sizeof bytes - 1, &written));
    EXPECT_EQ(written, sizeof bytes - 1);
    EXPECT_TRUE(win::EndDocPrinter(h));
    win::ClosePrinter(h);
  }
  const std::string one("A\r\nB\x1b\x00\xff", 7);
  EXPECT_EQ(slurp(dir_ + "/roh.txt"), one + one);
}

// Programs that end their jobs on one printer at the same moment: each job
// arrives whole - raw jobs one after the other in the port file, a drawn
// document as the one PDF of one of them, never a mixture. Every job is held
// open by a child process until all are ready, then all end at once.
TEST_F(PrintTest, JobsEndingAtOnceArriveWhole) {
  struct Case {
    const char* device;
    const char* port;
  };
  const Case cases[] = {{"Roh", "/roh.txt"}, {"Liste", "/liste.pdf"}};
  constexpr int kJobs = 4;
  constexpr size_t kRawBytes = 4u << 20;
  for (const Case& c : cases) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int j = 0; j < kJobs; ++j) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid > 0) {
        children.push_back(pid);
        continue;
      }
      close(go[1]);
      char wait_for_start;
      bool ok = true;
      if (std::string(c.device) == "Roh") {
        win::HPRINTER h = nullptr;
        win::DOC_INFO_1A di{const_cast<char*>("Roh"), nullptr, const_cast<char*>("RAW")};
        ok = win::OpenPrinterA("Roh", &h, nullptr) && win::StartDocPrinterA(h, 1, &di) != 0;
        const std::string bytes(kRawBytes, static_cast<char>('A' + j));
        DWORD written = 0;
        ok = ok && win::WritePrinter(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
        ok = ok && read(go[0], &wait_for_start, 1) == 0 && win::EndDocPrinter(h);
      } else {
        HDC dc = win::CreatePrinterDCA(nullptr, c.device, nullptr, nullptr);
        win::DOCINFOA di{sizeof(win::DOCINFOA), "Test", nullptr, nullptr, 0};
        ok = dc && win::StartDocA(dc, &di) > 0;
        for (int p = 0; ok && p < 1 + 60 * j; ++p) {
          ok = win::StartPage(dc) > 0 && win::TextOutA(dc, 600, 600, "Kunde Meier", 11) && win::EndPage(dc) > 0;
        }
        ok = ok && read(go[0], &wait_for_start, 1) == 0 && win::EndDoc(dc) > 0;
      }
      _exit(ok ? 0 : 1);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.device;
    }
    const std::string out = dir_ + c.port;
    if (std::string(c.device) == "Roh") {
      const std::string got = slurp(out);
      ASSERT_EQ(got.size(), kJobs * kRawBytes);
      std::string seen;
      for (size_t at = 0; at < got.size(); at += kRawBytes) {
        EXPECT_EQ(got.find_first_not_of(got[at], at), at + kRawBytes < got.size() ? at + kRawBytes : std::string::npos)
            << "a job is broken up from byte " << at;
        seen += got[at];
      }
      std::sort(seen.begin(), seen.end());
      EXPECT_EQ(seen, "ABCD");
    } else {
      const int pages = pdf_pages(out);
      EXPECT_TRUE(pages == 1 || pages == 61 || pages == 121 || pages == 181) << pages;
    }
  }
}

TEST_F(PrintTest, DialogWithoutItsLayerTakesThePrinterAskedFor) {
  win::DEVNAMES names;
  names.device = "Bilder";
  win::PRINTDLGA pd{};
  pd.hDevNames = &names;
  pd.Flags = win::PD_RETURNDC;
  ASSERT_TRUE(win::PrintDlgA(&pd));
  EXPECT_TRUE(win::is_printer_dc(pd.hDC));
  EXPECT_EQ(names.driver, "png");
  win::DeleteDC(pd.hDC);
  names.device = "Gibtsnicht";
  EXPECT_FALSE(win::PrintDlgA(&pd));
  EXPECT_EQ(win::CommDlgExtendedError(), static_cast<DWORD>(win::PDERR_PRINTERNOTFOUND));
}

}  // namespace

namespace {

// A CUPS queue's bins are its input slots as lpoptions lists them; a queue
// without them, and a file printer, have the one automatic bin. A drawn
// document whose device mode chooses a slot asks lp for it. Stand-ins for
// lpoptions and lp in the test's folder take the place of a CUPS server.
TEST_F(PrintTest, BinsAreTheQueuesInputSlots) {
  const std::string bin = dir_ + "/bin";
  std::filesystem::create_directory(bin);
  std::ofstream(bin + "/lpoptions") << "#!/bin/sh\n"
                                    << "[ \"$1\" = -p ] || exit 1\n"
                                    << "[ \"$2\" = Haengt ] && exec sleep 1000\n"
                                    << "echo 'PageSize/Media Size: *A4 Letter'\n"
                                    << "if [ \"$2\" = Buero ]; then\n"
                                    << "  echo 'InputSlot/Media Source: Auto *Tray1 Tray2 Manual'\n"
                                    << "fi\n"
                                    << "echo 'Duplex/2-Sided Printing: *None DuplexNoTumble'\n";
  std::ofstream(bin + "/lp") << "#!/bin/sh\necho \"$*\" >> " << dir_ << "/lp.args\n";
  std::filesystem::permissions(bin + "/lpoptions", std::filesystem::perms::owner_all);
  std::filesystem::permissions(bin + "/lp", std::filesystem::perms::owner_all);
  const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin + ":" + old_path).c_str(), 1);
  std::ofstream(dir_ + "/win.ini", std::ios::app) << "Buero=pdf,lp:Buero\nNackt=cups,Nackt\nHaengt=cups,Haengt\n";

  struct Case {
    const char* device;
    std::vector<win::WORD> numbers;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Buero", {256, 257, 258, 259}, {"Auto", "Tray1", "Tray2", "Manual"}},
      {"Nackt", {win::DMBIN_AUTO}, {"Automatisch"}},
      {"Liste", {win::DMBIN_AUTO}, {"Automatisch"}},
      {"Haengt", {win::DMBIN_AUTO}, {"Automatisch"}}, /* a print service that never answers */
  };
  for (const Case& c : cases) {
    const int n = win::DeviceCapabilitiesA(c.device, nullptr, win::DC_BINS, nullptr, nullptr);
    ASSERT_EQ(n, static_cast<int>(c.numbers.size())) << c.device;
    std::vector<win::WORD> numbers(static_cast<size_t>(n));
    std::vector<char> names(static_cast<size_t>(n) * 24, 'x');
    EXPECT_EQ(win::DeviceCapabilitiesA(c.device, nullptr, win::DC_BINS, reinterpret_cast<char*>(numbers.data()),
                                       nullptr), n);
    EXPECT_EQ(win::DeviceCapabilitiesA(c.device, nullptr, win::DC_BINNAMES, names.data(), nullptr), n);
    EXPECT_EQ(numbers, c.numbers) << c.device;
    for (int i = 0; i < n; ++i) EXPECT_EQ(std::string(names.data() + i * 24), c.names[i]) << c.device;
  }

  // Tray2 chosen, then the queue's default: only the first job names a slot.
  for (short source : {short{258}, short{win::DMBIN_AUTO}}) {
    win::DEVMODEA dm{};
    dm.dmFields = win::DM_DEFAULTSOURCE;
    dm.dmDefaultSource = source;
    HDC dc = win::CreatePrinterDCA(nullptr, "Buero", nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    win::DOCINFOA di{sizeof(win::DOCINFOA), "Fach", nullptr, nullptr, 0};
    ASSERT_GT(win::StartDocA(dc, &di), 0);
    win::StartPage(dc);
    win::TextOutA(dc, 600, 600, "Fach", 4);
    win::EndPage(dc);
    EXPECT_EQ(win::EndDoc(dc), 1);
    win::DeleteDC(dc);
  }
  setenv("PATH", old_path.c_str(), 1);
  const std::string args = slurp(dir_ + "/lp.args");
  const size_t second = args.find('\n') + 1;
  EXPECT_NE(args.substr(0, second).find("-o InputSlot=Tray2 "), std::string::npos) << args;
  EXPECT_NE(args.substr(second).find("-d Buero"), std::string::npos) << args;
  EXPECT_EQ(args.substr(second).find("InputSlot"), std::string::npos) << args;
}

}  // namespace
