/*
** The print test printcheck, driven headless with a win.ini of its own
** whose default printer "Bilder" writes PNG pages: each of the five
** documents prints directly and into the recorder file (check box
** "Recorder"); the recorder's line and picture records have their exact
** form, and the recording printed again (the test program nachdrck)
** gives the same pages, pixel for pixel, as the direct print, and so does
** printing a document from its preview ("Autorecorder"). The price
** list (L) prints nothing over an empty DPREISE (a report over no record
** begins no page); the test program preisein then writes its articles.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "programs/testsupport/peers.h"
#include "testsupport/pictures.h"

using namespace zolm_peers;

namespace {

/* Screen points (from the mask's dump): the check boxes Autorecorder and
** Recorder, and the radio buttons of the documents. */
const char* const kAutorecorder = "click 279 184\n";
const char* const kRecorder = "click 433 212\n";
struct Dokument {
  char wert;
  const char* klick;
};
const Dokument kDokumente[] = {{'T', "click 741 268\n"}, {'L', "click 741 296\n"}, {'B', "click 741 324\n"},
                               {'R', "click 741 352\n"}, {'A', "click 741 380\n"}};

class PrintCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = new_folder("printcheck");
    std::filesystem::create_directory(dir_ + "/cfg");
    std::ofstream(dir_ + "/cfg/win.ini") << "[windows]\ndevice=Bilder,png," << dir_ << "/seite.png\n[devices]\nBilder=png,"
                                         << dir_ << "/seite.png,LPT1:\n";
    std::filesystem::copy_file(ZOLM_SOURCE_DIR "/resources/pictures/printcheck/arkaden.bmp", dir_ + "/arkaden.bmp");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& program, const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    return finish(start(program, dir_, "script.txt", {"ZOLM_WINDIR=" + dir_ + "/cfg"}));
  }
  /* The printed pages seite-N.png, renamed to <name>-N.png. */
  int pages(const std::string& name) {
    int n = 0;
    while (exists(dir_ + "/seite-" + std::to_string(n + 1) + ".png")) {
      ++n;
      std::filesystem::rename(dir_ + "/seite-" + std::to_string(n) + ".png",
                              dir_ + "/" + name + "-" + std::to_string(n) + ".png");
    }
    return n;
  }
  std::vector<std::string> records(char letter) {
    std::vector<std::string> out;
    std::ifstream in(dir_ + "/recorder.out", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 1 && line[0] == '@' && line[1] == letter) out.push_back(line);
    }
    return out;
  }
  std::string dir_;
};

TEST_F(PrintCheck, EveryDocumentPrintsDirectlyAndFromTheRecorderAlike) {
  const std::regex linie("@L -?[0-9]+ -?[0-9]+  -?[0-9]+ -?[0-9]+  0 0 0  1");
  const std::regex bild("@P [0-9]+ [0-9]+ [0-9]+ [0-9]+ [01] arkaden\\.bmp");
  ASSERT_EQ(run(PRINTCHECK, std::string(kAutorecorder) + kDokumente[1].klick + "key Alt+d\nquit\n"), 0);
  EXPECT_EQ(pages("leer"), 0) << "the price list over an empty DPREISE";
  /* "kaffee" is refused: the key is the article in upper case */
  ASSERT_EQ(run(PREISEIN, "key Enter\ndump preise\nquit\n"), 0);
  EXPECT_NE(read_file(dir_ + "/preise.txt").find("message \"Fehler 1\""), std::string::npos)
      << read_file(dir_ + "/preise.txt");
  for (const Dokument& d : kDokumente) {
    SCOPED_TRACE(std::string("document ") + d.wert);
    ASSERT_EQ(run(PRINTCHECK, std::string(kAutorecorder) + d.klick + "key Alt+d\nquit\n"), 0);
    const int direkt = pages("direkt");
    EXPECT_GE(direkt, 1);
    ASSERT_EQ(run(PRINTCHECK, std::string(kAutorecorder) + kRecorder + d.klick + "key Alt+d\nquit\n"), 0);
    EXPECT_EQ(pages("nichts"), 0) << "the recorder takes the output instead of the printer";
    if (d.wert == 'R') {
      const std::vector<std::string> l = records('L');
      EXPECT_EQ(l.size(), 26u) << "ten rows, two sides and fourteen columns";
      for (const std::string& r : l) EXPECT_TRUE(std::regex_match(r, linie)) << r;
    }
    if (d.wert == 'L') {
      /* the texts of the text records "@T x y style width length text" */
      std::vector<std::string> texte;
      const std::regex text_satz("@T -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ [0-9]+ (.*)");
      for (const std::string& r : records('T')) {
        std::smatch m;
        texte.push_back(std::regex_match(r, m, text_satz) ? m[1].str() : r);
      }
      EXPECT_EQ(texte, (std::vector<std::string>{"Preis-Liste", "Apfel                         ", "  1,25",
                                                 "Kaffee                        ", "  4,99", "FUSS      "}));
    }
    if (d.wert == 'B') {
      const std::vector<std::string> p = records('P');
      ASSERT_EQ(p.size(), 3u);
      for (const std::string& r : p) EXPECT_TRUE(std::regex_match(r, bild)) << r;
      EXPECT_EQ(p[0].substr(0, 7), "@P 0 0 ") << "row 1, column 1: the top left corner";
      EXPECT_EQ(p[2].substr(p[2].size() - 14), " 0 arkaden.bmp") << "the last one in its own size";
    }
    /* the print dialog "Drucken" takes all pages */
    ASSERT_EQ(run(NACHDRCK, "key Enter\nkey Enter\ndump nach\nquit\n"), 0);
    EXPECT_NE(read_file(dir_ + "/nach.txt").find("message \"Ergebnis 0\""), std::string::npos)
        << read_file(dir_ + "/nach.txt");
    ASSERT_EQ(pages("wieder"), direkt);
    for (int n = 1; n <= direkt; ++n) {
      const zolm_test::Png a = zolm_test::read_png(dir_ + "/direkt-" + std::to_string(n) + ".png");
      const zolm_test::Png b = zolm_test::read_png(dir_ + "/wieder-" + std::to_string(n) + ".png");
      EXPECT_GT(a.w, 0);
      EXPECT_TRUE(a == b) << "page " << n;
    }
    std::filesystem::remove(dir_ + "/recorder.out");
  }
}

/* With "Autorecorder" ticked each document shows in the preview; printing
** from there (F1, the print dialog's Enter) replays the recording and
** gives the pages of the direct print, pixel for pixel. */
TEST_F(PrintCheck, ThePreviewPrintsThePagesOfTheDirectPrint) {
  ASSERT_EQ(run(PREISEIN, "key Enter\nquit\n"), 0);
  for (const Dokument& d : kDokumente) {
    SCOPED_TRACE(std::string("document ") + d.wert);
    ASSERT_EQ(run(PRINTCHECK, std::string(kAutorecorder) + d.klick + "key Alt+d\nquit\n"), 0);
    const int direkt = pages("direkt");
    EXPECT_GE(direkt, 1);
    ASSERT_EQ(run(PRINTCHECK, std::string(d.klick) + "key Alt+d\nwait idle\ndump vorschau\nkey F1\nkey Enter\nwait idle\nkey Esc\nquit\n"),
              0);
    EXPECT_NE(read_file(dir_ + "/vorschau.txt").find("@PRNTR.ICO"), std::string::npos) << "the preview's print key";
    ASSERT_EQ(pages("vorschau"), direkt);
    for (int n = 1; n <= direkt; ++n) {
      const zolm_test::Png a = zolm_test::read_png(dir_ + "/direkt-" + std::to_string(n) + ".png");
      const zolm_test::Png b = zolm_test::read_png(dir_ + "/vorschau-" + std::to_string(n) + ".png");
      EXPECT_GT(a.w, 0);
      EXPECT_TRUE(a == b) << "page " << n;
    }
  }
}

}  // namespace
