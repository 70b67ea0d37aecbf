/*
** The sample program that `make run` starts, driven headless: F9 in the
** "Erfassen" mode enters the example articles, the file passes the engine's
** check tool, and a second run shows article 1002 in the "Anzeigen" mode.
** Articles typed by hand keep texts that fill their field whole, on screen
** and in the file; the mode line shows one mode; the price takes digits
** after a refused letter; the button bar shows the program's key label.
** A full file system is an error the program names.
*/
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "testsupport/pictures.h"

namespace {

class Sample : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolm-sample-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& script, const std::string& screen = "1024x768") {
    std::ofstream(dir_ + "/script.txt") << script;
    win::SpawnOptions o;
    o.cwd = dir_;
    o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + dir_ + "/script.txt", "ZOLM_SNAPSHOTS=" + dir_,
                 zolm_test::script_timeout(60), "ZOLM_SCREEN=" + screen};
    int pid = win::spawn_process({ZOLMSAMPLE}, o);
    int code = -1;
    if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(90000), &code) != 1) return -1;
    return code;
  }
  std::string text(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return win::oem_to_utf8(s.str());
  }
  /* A file of the run's folder as it is (dumps are UTF-8 text). */
  std::string file(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /* Row `row` of the main window's character grid in a dump. */
  static std::string grid_row(const std::string& dump, int row) {
    size_t p = dump.find("level 0 ");
    for (int i = 0; i < row && p != std::string::npos; ++i) {
      p = dump.find("\n  |", p);
      if (p != std::string::npos) p += 4;
    }
    if (p == std::string::npos) return "<no row>";
    return dump.substr(p, dump.find('|', p) - p);
  }
  /* The dump's line of one button of the bar. */
  static std::string button(const std::string& dump, int slot) {
    const std::string k = "    button " + std::to_string(slot) + " ";
    const size_t p = dump.find(k);
    if (p == std::string::npos) return "<no button>";
    return dump.substr(p + k.size(), dump.find('\n', p) - p - k.size());
  }
  /* The pixels of a screenshot in the main window's rows first..last,
  ** columns 1..cols (from the geometry the dump gives). */
  std::vector<uint32_t> cells(const std::string& png, const std::string& dump, int first, int last, int cols) {
    int x, y, w, h, cw, ch, bar = 0, status = 0;
    const size_t p = dump.find("class \"zolm_zolmbsp1\"");
    if (p == std::string::npos ||
        std::sscanf(dump.c_str() + p, "class \"zolm_zolmbsp1\" x %d y %d w %d h %d client %dx%d", &x, &y, &w, &h,
                    &cw, &ch) != 6)
      return {};
    const size_t b = dump.find("buttonbar height ");
    if (b != std::string::npos) std::sscanf(dump.c_str() + b, "buttonbar height %d", &bar);
    const size_t s = dump.find("statusline x ");
    if (s != std::string::npos) std::sscanf(dump.c_str() + s, "statusline x %*d y %*d w %*d h %d", &status);
    /* the frame is as thick at the bottom as at the sides */
    const int rahmen = (w - cw) / 2;
    const int x0 = x + rahmen, y0 = y + h - ch - rahmen + bar;
    const int zelle_b = cw / 80, zelle_h = (ch - bar - status) / 24;
    const zolm_test::Png bild = zolm_test::read_png(dir_ + "/" + png);
    std::vector<uint32_t> out;
    for (int yy = y0 + (first - 1) * zelle_h; yy < y0 + last * zelle_h && yy < bild.h; ++yy) {
      for (int xx = x0; xx < x0 + cols * zelle_b && xx < bild.w; ++xx) out.push_back(bild.at(xx, yy));
    }
    return out;
  }
  std::string dir_;
};

TEST_F(Sample, EntersTheExampleArticlesAndShowsOne) {
  ASSERT_EQ(run("key 1\nkey F9\ndump angelegt\nkey Esc\n"), 0);
  EXPECT_NE(text("angelegt.txt").find("Drei Beispiel-Artikel angelegt"), std::string::npos);
  std::string cmd = std::string(ZOLMTREE_CHECK) + " " + dir_ + "/artikel";
  FILE* p = popen(cmd.c_str(), "r");
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << line;
  EXPECT_NE(std::string(line).find("3 records"), std::string::npos) << line;

  ASSERT_EQ(run("key 4\ntype 1002\nkey Enter\ndump anzeigen\nkey Esc\n"), 0);
  std::string dump = text("anzeigen.txt");
  EXPECT_NE(dump.find("Bezeichnung: Nagel 3x40"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Preis:       ____0,25"), std::string::npos) << dump;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/zolmbsp1.ini"));
}

/* Texts that fill their whole field (20 characters) show whole while they
** are typed, after the record is saved, in a later run and after a browse,
** mixed and upper case; a letter typed into the price is refused and the
** digits after it still enter; the button bar shows the F9 label of the
** program before and after the mode and record questions. */
TEST_F(Sample, TypedArticlesShowWholeTextsAndTheirPrice) {
  ASSERT_EQ(run("key 1\ndump modus\ntype 7001\nkey Enter\ntype Schraube M8x40 verz.\ndump tippen\nsnap tippen\n"
                "key Enter\ntype x\ndump buchstabe\ntype 789\ndump preis\nkey Enter\nkey Enter\nkey J\ndump gespeichert\n"
                "type 7002\nkey Enter\ntype SCHRAUBE M8X40 VERZ.\nkey Enter\nkey Enter\nkey Enter\nkey J\nkey Esc\n"),
            0);
  const std::string tippen = file("tippen.txt"), preis = file("preis.txt"), gespeichert = file("gespeichert.txt");
  EXPECT_EQ(grid_row(tippen, 5), "   Bezeichnung: Schraube M8x40 verz.                                            ");
  EXPECT_EQ(grid_row(gespeichert, 5), grid_row(tippen, 5));
  EXPECT_EQ(grid_row(preis, 6), "   Preis:       __789,00                                                        ");
  const std::string buchstabe = file("buchstabe.txt");
  EXPECT_NE(buchstabe.find("message \"Nur numerische Zeichen zulässig\""), std::string::npos) << buchstabe;
  EXPECT_EQ(grid_row(gespeichert, 6), grid_row(preis, 6));
  for (const char* d : {"modus.txt", "tippen.txt", "gespeichert.txt"}) {
    EXPECT_EQ(button(text(d), 9), "x 370 icon \"@G_FILE.ICO\" flat") << d;
    EXPECT_EQ(button(text(d), 1), "x 144 icon \"@F1.ICO\" flat") << d;
  }

  ASSERT_EQ(run("key 4\ntype 7001\nkey Enter\ndump anzeigen\nkey Up\nkey F3\nkey F3\ndump blaettern\nkey Esc\n"), 0);
  EXPECT_EQ(grid_row(file("anzeigen.txt"), 5), grid_row(tippen, 5));
  EXPECT_EQ(grid_row(file("anzeigen.txt"), 6), grid_row(preis, 6));
  const std::string blaettern = file("blaettern.txt");
  EXPECT_EQ(grid_row(blaettern, 4), "   Artikel-Nr:  7002__                                                          ");
  EXPECT_EQ(grid_row(blaettern, 5), "   Bezeichnung: SCHRAUBE M8X40 VERZ.                                            ");
}

/* The mode line after "Ändern" and a change to "Löschen" shows what it
** shows when "Löschen" is chosen at once: no pixel of the old mode stays. */
TEST_F(Sample, TheModeLineShowsOneMode) {
  ASSERT_EQ(run("key 2\nkey F7\nkey 3\ndump gewechselt\nsnap gewechselt\nkey Esc\n"), 0);
  ASSERT_EQ(run("key 3\ndump direkt\nsnap direkt\nkey Esc\n"), 0);
  const std::string gewechselt = file("gewechselt.txt"), direkt = file("direkt.txt");
  EXPECT_EQ(grid_row(gewechselt, 2).rfind(" Löschen     ", 0), 0u) << grid_row(gewechselt, 2);
  EXPECT_EQ(button(gewechselt, 9), "x 370 icon \"@G_FILE.ICO\" flat");
  const std::vector<uint32_t> a = cells("gewechselt.png", gewechselt, 1, 3, 20),
                              b = cells("direkt.png", direkt, 1, 3, 20);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the mode line differs from a fresh one";
}

/* On the first start the window lies inside the screen, frame included,
** on screens of every size: its cells come from the screen's width and
** narrow until the frame beside them fits too, so the right frame and the
** right end of the status line are on screen (1280 pixels wide made 80
** cells of 16 and a window 8 pixels wider than the screen). */
TEST_F(Sample, TheFirstWindowFitsTheScreen) {
  for (const char* schirm : {"1280x1024", "1024x768", "800x600"}) {
    SCOPED_TRACE(schirm);
    int sw = 0, sh = 0;
    ASSERT_EQ(std::sscanf(schirm, "%dx%d", &sw, &sh), 2);
    std::filesystem::remove(dir_ + "/zolmbsp1.ini");
    ASSERT_EQ(run("dump start\nsnap start\nkey Esc\n", schirm), 0);
    const std::string dump = file("start.txt");
    int x, y, w, h;
    const size_t p = dump.find("class \"zolm_zolmbsp1\"");
    ASSERT_NE(p, std::string::npos) << dump;
    ASSERT_EQ(std::sscanf(dump.c_str() + p, "class \"zolm_zolmbsp1\" x %d y %d w %d h %d", &x, &y, &w, &h), 4);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, sw);
    EXPECT_LE(y + h, sh);
    /* the frame's right edge and the status line's end are drawn on screen:
    ** the window's pixels, not the desktop's */
    const zolm_test::Png bild = zolm_test::read_png(dir_ + "/start.png");
    ASSERT_EQ(bild.w, sw);
    const uint32_t desktop = 0x008080; /* COLOR_BACKGROUND of the classic scheme */
    const int rechts = std::min(x + w, sw) - 1;
    EXPECT_NE(bild.at(rechts, y + h / 2), desktop) << "right frame";
    EXPECT_NE(bild.at(rechts - 6, y + h - 8), desktop) << "status line";
    if (x + w < sw) {
      EXPECT_EQ(bild.at(x + w, y + h / 2), desktop);
    }
  }
}

/* On the headless display the program loads no SDL, neither linked nor
** later: the dynamic loader names every library it loads. */
TEST_F(Sample, HeadlessLoadsNoSdl) {
  std::ofstream(dir_ + "/script.txt") << "quit\n";
  const std::string cmd = "cd " + dir_ + " && LD_DEBUG=libs ZOLM_DISPLAY=headless ZOLM_SCRIPT=" + dir_ +
                          "/script.txt " + ZOLMSAMPLE + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  EXPECT_NE(out.find("libcairo"), std::string::npos) << "the loader's trace is there";
  EXPECT_EQ(out.find("libSDL2"), std::string::npos);
}

/* Started where no display is reachable and with no script, the program says
** so and how to get one, instead of ending without a word. */
/* A file system that takes no more (`ulimit -f 2`: 2048 bytes a file, less
** than a new index): the program names the failed open in its error box
** and, its script run out with nobody there to close the box, ends at it
** with exit code 3, leaving no part of the file behind, instead of being
** ended by the system in the middle of writing it. */
TEST_F(Sample, SaysWhenTheFileSystemIsFull) {
  std::ofstream(dir_ + "/script.txt") << "key 1\nkey F9\nkey Esc\n";
  std::string cmd = "cd " + dir_ + " && ulimit -f 2 && ZOLM_DISPLAY=headless ZOLM_SCRIPT=script.txt " + ZOLMSAMPLE +
                    " 2>&1; echo \"exit $?\"";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  EXPECT_NE(win::oem_to_utf8(out).find("Fehler bei Datei-OPEN ARTIKEL 1072 27"), std::string::npos) << out;
  EXPECT_NE(out.find("waits for an answer that cannot come; ended at the box \"Fehler\": Fehler bei Datei-OPEN "
                     "ARTIKEL 1072 27"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("exit 3\n"), std::string::npos) << out;
  for (const char* f : {"artikel", "artikel.zol", "artikel.i1"})
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + f)) << f;
}

TEST_F(Sample, SaysWhenNoDisplayIsFound) {
  std::string cmd = "cd " + dir_ + " && env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLM_DISPLAY -u ZOLM_SCRIPT " +
                    ZOLMSAMPLE + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  EXPECT_NE(out.find("no display found"), std::string::npos) << out;
  EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
}

}  // namespace
