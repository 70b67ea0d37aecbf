// Printers of the platform layer: the printer list of win.ini, raw jobs,
// printer contexts writing PDF and PNG pages. PDF output is read back with
// poppler's pdftotext and pdfinfo, which know nothing of our code.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/print.h"

using win::DWORD;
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
  // The page is A4 at 600 dpi.
  HDC dc = win::CreatePrinterDCA(nullptr, "Liste", nullptr, nullptr);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::HORZSIZE), 210);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::LOGPIXELSY), 600);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::VERTRES), 7016);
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

TEST_F(PrintTest, LandscapeSwapsThePage) {
  win::DEVMODEA dm{};
  dm.dmFields = win::DM_ORIENTATION;
  dm.dmOrientation = win::DMORIENT_LANDSCAPE;
  HDC dc = win::CreatePrinterDCA(nullptr, "Liste", nullptr, &dm);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::HORZSIZE), 297);
  EXPECT_EQ(win::GetDeviceCaps(dc, win::VERTSIZE), 210);
  win::DeleteDC(dc);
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
