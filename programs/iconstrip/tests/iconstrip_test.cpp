/*
** The icon converter iconstrip, driven headless: the first icon of every
** .ico file of its folder becomes a .bmp file of the chosen size, filled
** with the chosen colour, named in lower case; Python's imaging library
** (an independent decoder) reads each bitmap back and compares its header
** and pixels with the icon and the colour. A colour above 255, a size of
** 0 and a folder without icons are refused with their messages and write
** nothing.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/testsupport/peers.h"

using namespace zolm_peers;

namespace {

/* Debian's Python with its imaging library (python3-pil). */
const char* const kPython = "/usr/bin/python3";

/* Reads a bitmap and its icon with PIL; prints the bitmap's header fields
** and the count of pixels that differ from the icon drawn at the top left
** over the fill colour (pixels the icon leaves transparent). */
const char* const kCheck = R"(
import struct, sys
from PIL import Image
bmp, ico, w, h, r, g, b = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
raw = open(bmp, 'rb').read()
magic, size, _, _, off = struct.unpack('<2sIHHI', raw[:14])
hsize, bw, bh = struct.unpack('<Iii', raw[14:26])
print(magic.decode(), size == len(raw), hsize, bw, bh)
pic = Image.open(bmp).convert('RGB')
icon = Image.open(ico).convert('RGBA')
bad = 0
for y in range(h):
    for x in range(w):
        want = (r, g, b)
        if x < icon.size[0] and y < icon.size[1]:
            ir, ig, ib, ia = icon.getpixel((x, y))
            if ia == 255:
                want = (ir, ig, ib)
        bad += pic.getpixel((x, y)) != want
print('abweichend', bad)
)";

class IconStrip : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = new_folder("iconstrip"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  /* Types red, green, blue, height and width, then presses "Starten". */
  int run(int r, int g, int b, int h, int w, const std::string& after = "") {
    std::string s;
    for (int v : {r, g, b, h, w}) s += "type " + std::to_string(v) + "\nkey Enter\n";
    std::ofstream(dir_ + "/script.txt") << s << "key Enter\ndump nach\n" << after << "quit\n";
    return finish(start(ICONSTRIP, dir_, "script.txt"));
  }
  void icon(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(std::string(ZOLM_SOURCE_DIR) + "/resources/" + from, dir_ + "/" + to);
  }
  std::string check(const std::string& bmp, const std::string& ico, int w, int h, int r, int g, int b) {
    std::ofstream(dir_ + "/pruefen.py") << kCheck;
    const std::string cmd = std::string(kPython) + " " + dir_ + "/pruefen.py " + dir_ + "/" + bmp + " " + dir_ + "/" +
                            ico + " " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(r) + " " +
                            std::to_string(g) + " " + std::to_string(b) + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }
  /* The text of the message box "Fehler", blanks trimmed. */
  std::string box() {
    const std::string d = read_file(dir_ + "/nach.txt");
    const size_t w = d.find("title \"Fehler\"");
    if (w == std::string::npos) return "<no box>";
    size_t a = d.find("\n  |", w);
    a = d.find("\n  |", a + 4) + 4;
    std::string row = d.substr(a, d.find('|', a) - a);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
  int bitmaps() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) n += e.path().extension() == ".bmp";
    return n;
  }
  std::string dir_;
};

TEST_F(IconStrip, EveryIconBecomesABitmapOfTheSizeAndColour) {
  icon("pictures/ZOLMBP01.ico", "knopf.ico");
  icon("icons/f1.ico", "Hilfe.ICO");
  ASSERT_EQ(run(10, 200, 30, 40, 48), 0);
  EXPECT_NE(read_file(dir_ + "/nach.txt").find("message \" 2 2\""), std::string::npos) << "file 2 of 2";
  EXPECT_EQ(box(), "<no box>");
  /* 40 rows of 48 pixels, each 4 bytes: 7680 bytes after the headers */
  EXPECT_EQ(check("knopf.bmp", "knopf.ico", 48, 40, 10, 200, 30), "BM True 40 48 40\nabweichend 0\n");
  EXPECT_EQ(check("hilfe.bmp", "Hilfe.ICO", 48, 40, 10, 200, 30), "BM True 40 48 40\nabweichend 0\n")
      << "an icon named in capitals gives a bitmap named in lower case";
  /* smaller than the icon: its top-left part */
  ASSERT_EQ(run(0, 0, 0, 10, 12), 0);
  EXPECT_EQ(check("knopf.bmp", "knopf.ico", 12, 10, 0, 0, 0), "BM True 40 12 10\nabweichend 0\n")
      << "the bitmap of the earlier run is replaced";
}

TEST_F(IconStrip, BadValuesAndAFolderWithoutIconsWriteNothing) {
  struct Fall {
    const char* was;
    int r, g, b, h, w;
    bool icons;
    const char* meldung;
  } faelle[] = {
      {"red above 255, whatever the others hold", 256, 999, 999, 0, 0, true, "Farbe > 255"},
      {"blue above 255", 0, 0, 256, 32, 32, true, "Farbe > 255"},
      {"height 0 (the start value)", 0, 0, 0, 0, 32, true, "Höhe < 1"},
      {"width 0", 0, 0, 0, 32, 0, true, "Breite < 1"},
      {"no icon in the folder", 0, 0, 0, 32, 32, false, "Keine Icon-Dateien gefunden."},
  };
  for (const Fall& f : faelle) {
    std::filesystem::remove_all(dir_);
    dir_ = new_folder("iconstrip");
    if (f.icons) icon("icons/f1.ico", "f1.ico");
    ASSERT_EQ(run(f.r, f.g, f.b, f.h, f.w, "key Enter\n"), 0) << f.was;
    EXPECT_EQ(box(), f.meldung) << f.was;
    EXPECT_EQ(bitmaps(), 0) << f.was;
  }
}

}  // namespace
