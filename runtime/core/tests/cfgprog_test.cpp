/*
** Acceptance of the button bar, the status line and the configuration
** file: the program cfgprog (written the way generated programs look) runs
** headless under automation scripts with ZOLMINI set to a folder of the
** test, and is checked on its configuration file, its log, the text dumps
** and the screenshots it left.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

class CfgProgram : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    win::make_directory(dir_ + "/ini");
  }

  int run(const std::string& script) { return run_scripted({CFGPROG}, script, {"ZOLMINI=" + dir_ + "/ini"}); }

  static std::string line_of(const std::string& text, const std::string& start) {
    size_t p = text.find(start);
    return p == std::string::npos ? std::string() : text.substr(p, text.find('\n', p) - p);
  }

  /* Screen position of the main window's client area, from a dump. */
  static bool client_origin(const std::string& dump, int* x, int* y) {
    const std::string w = line_of(dump, "window 1 ");
    size_t p = w.find(" x ");
    if (p == std::string::npos) return false;
    int wx = 0, wy = 0;
    if (std::sscanf(w.c_str() + p, " x %d y %d", &wx, &wy) != 2) return false;
    *x = wx + win::GetSystemMetrics(win::SM_CXFRAME);
    *y = wy + win::GetSystemMetrics(win::SM_CYCAPTION) + win::GetSystemMetrics(win::SM_CYFRAME);
    return true;
  }

  /* Counts the pixels of a colour in a rectangle of a PNG; -1 when it cannot be read. */
  int count(const std::string& png, int x0, int y0, int w, int h, uint32_t rgb) const {
    const zolm_test::Png p = zolm_test::read_png(dir_ + "/" + png);
    if (p.w == 0) return -1;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) n += p.at(x, y) == rgb;
    }
    return n;
  }
};

TEST_F(CfgProgram, EndingWritesTheConfigurationThatTheNextStartHonours) {
  ASSERT_EQ(run("dump eins\nkey F12\n"), 0);
  const std::vector<std::string> ini = lines("ini/cfgprog.ini");
  ASSERT_GE(ini.size(), 39u);
  EXPECT_EQ(ini[0], "[zolm]");
  EXPECT_EQ(ini[1], "version=10.5");
  std::vector<std::string> keys;
  for (size_t i = 1; i < ini.size(); ++i) keys.push_back(ini[i].substr(0, ini[i].find('=')));
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "sizemax", "mainpos_x", "mainpos_y", "mainsize_x",
                                            "mainsize_y", "pixel_x", "pixel_y", "pixel_x_rest", "pixel_y_rest",
                                            "font", "fontfixed", "fonthoe", "fontbrei", "gr_fontwidth",
                                            "gr_fontheight", "gr_fieldfont", "gr_fieldstyle", "gr_selectstyle",
                                            "gr_selectfont", "gr_textfont", "zolm_hilitemode", "zolm_pushbutton",
                                            "zolm_radiobutton", "zolm_checkbox", "gr_standard_color",
                                            "gr_zolm_standard", "gr_mark_backgroundcolor",
                                            "gr_hilite_backgroundcolor", "gr_select_backgroundcolor",
                                            "gr_main_backgroundcolor", "gr_window_backgroundcolor",
                                            "zolm_tabcontrol", "iconrand", "grayicons", "zoom", "main_gradient",
                                            "win_gradient"}));
  /* Ended in its normal state: the restored size is the size the window had. */
  auto value = [&](const std::string& key) {
    for (const auto& l : ini)
      if (l.rfind(key + "=", 0) == 0) return l.substr(key.size() + 1);
    return std::string();
  };
  EXPECT_EQ(value("pixel_x_rest"), value("pixel_x"));
  EXPECT_EQ(value("pixel_y_rest"), value("pixel_y"));
  /* The window was where the file says. */
  const std::string d = file("eins.txt");
  int x = 0, y = 0;
  ASSERT_TRUE(client_origin(d, &x, &y)) << d;
  EXPECT_NE(std::find(ini.begin(), ini.end(),
                      "mainpos_x=" + std::to_string(x - win::GetSystemMetrics(win::SM_CXFRAME))),
            ini.end());
  /* Changed values: another place, raised buttons, a black frame. */
  std::string text;
  for (const auto& l : ini) {
    if (l.rfind("mainpos_x=", 0) == 0) {
      text += "mainpos_x=100\r\n";
    } else if (l.rfind("mainpos_y=", 0) == 0) {
      text += "mainpos_y=60\r\n";
    } else if (l.rfind("grayicons=", 0) == 0) {
      text += "grayicons=0\r\n";
    } else {
      text += l + "\r\n";
    }
  }
  std::ofstream(dir_ + "/ini/cfgprog.ini", std::ios::binary) << text;
  ASSERT_EQ(run("dump zwei\nkey F12\n"), 0);
  const std::string d2 = file("zwei.txt");
  EXPECT_NE(line_of(d2, "window 1 ").find(" x 100 y 60 "), std::string::npos) << d2;
  EXPECT_NE(line_of(d2, "    button 1 ").find("raised"), std::string::npos) << d2;
}

/* A configuration file of an older version (no "version" key) kept the
** width factor on the base 1.05: 250 is the factor 1.45. The program
** takes it so, and the file holds 145 from then on, also after a second
** run. */
TEST_F(CfgProgram, AnOldWidthFactorIsConvertedOnceWithItsFraction) {
  std::ofstream(dir_ + "/ini/cfgprog.ini", std::ios::binary) << "[zolm]\r\ngr_fontwidth=250\r\n";
  for (int lauf = 0; lauf < 2; ++lauf) {
    ASSERT_EQ(run("key F12\n"), 0);
    const std::vector<std::string> ini = lines("ini/cfgprog.ini");
    EXPECT_NE(std::find(ini.begin(), ini.end(), "gr_fontwidth=145"), ini.end()) << "run " << lauf << "\n"
                                                                                  << file("ini/cfgprog.ini");
    EXPECT_NE(std::find(ini.begin(), ini.end(), "version=10.5"), ini.end());
  }
}

TEST_F(CfgProgram, BarAndStatusLineAtWork) {
  ASSERT_EQ(run("dump a\nkey F12\n"), 0);
  const std::string a = file("a.txt");
  int cx = 0, cy = 0;
  ASSERT_TRUE(client_origin(a, &cx, &cy)) << a;
  int bx3 = 0, bw = 0, bh = 0, bx2 = 0;
  ASSERT_EQ(std::sscanf(line_of(a, "  buttonbar ").c_str(), "  buttonbar height %*d buttons 22 size %dx%d", &bw, &bh),
            2)
      << a;
  std::sscanf(line_of(a, "    button 3 ").c_str(), "    button 3 x %d", &bx3);
  std::sscanf(line_of(a, "    button 2 ").c_str(), "    button 2 x %d", &bx2);
  EXPECT_NE(line_of(a, "    button 2 ").find("icon \"@F5.ICO\""), std::string::npos) << a;
  EXPECT_NE(line_of(a, "    button 4 ").find("text \"NEU\""), std::string::npos);
  EXPECT_NE(line_of(a, "    button 14 ").find("text \"EINGABE\""), std::string::npos);
  EXPECT_NE(line_of(a, "  statusline ").find("pane \"Kunde 4711\" NUM off CAPS off SCR off"), std::string::npos)
      << a;
  std::ostringstream script;
  script << "click " << cx + bx3 + bw / 2 << " " << cy + 4 + bh / 2 << "\n"
         << "click " << cx + bx2 + bw / 2 << " " << cy + 4 + bh / 2 << "\n"
         << "move " << cx + bx2 + bw / 2 << " " << cy + 4 + bh / 2 << "\n"
         << "dump tip\n"
         << "move " << cx + 300 << " " << cy + 300 << "\n"
         << "key k\nkey g\nkey m\nkey i\n"
         << "dump b\nsnap b\nkey z\ndump c\nkey F12\n";
  ASSERT_EQ(run(script.str()), 0);
  EXPECT_EQ(lines("cfgprog.log"),
            (std::vector<std::string>{" 1061", " 1060", "SUCHEN", " 107", " 103", "GETMACROS" + std::string(258, '0'), " 109", " 105",
                                      " 122", " 1134", "DATEIEN ZU"}));
  EXPECT_NE(file("tip.txt").find("tip slot 2 \" Suchen \""), std::string::npos) << file("tip.txt");
  const std::string b = file("b.txt");
  EXPECT_NE(line_of(b, "    button 4 ").find("text \"ALT\""), std::string::npos) << b;
  const std::string st = line_of(b, "  statusline ");
  EXPECT_NE(st.find("message \"Kunde gespeichert\" pane \"Kunde 4711\" NUM off CAPS off SCR off Einfg"),
            std::string::npos)
      << st;
  /* The screenshot: the F5 icon's red cross on button 2, the F1 icon's
  ** navy card on button 1, black text in the status line. */
  EXPECT_GT(count("b.png", cx + bx2, cy + 4, bw, bh, 0xFF0000), 10);
  EXPECT_GT(count("b.png", cx + 2, cy + 4, bw, bh, 0x000080), 10);
  int sy = 0, sh = 0, sx = 0, sw = 0;
  std::sscanf(st.c_str(), "  statusline x %d y %d w %d h %d", &sx, &sy, &sw, &sh);
  ASSERT_GT(sh, 0);
  EXPECT_GT(count("b.png", sx, sy, sw, sh, 0x000000), 50);
  /* GR_MAINSIZE 30, 100 and the window still on the screen. */
  const std::string c = file("c.txt");
  EXPECT_NE(c.find("level 0 current title \"Zolm Tastenleiste\" row 1 column 1 rows 30 columns 100"),
            std::string::npos)
      << c;
  int wx, wy, ww, wh;
  const std::string w = line_of(c, "window 1 ");
  ASSERT_EQ(std::sscanf(w.c_str() + w.find(" x "), " x %d y %d w %d h %d", &wx, &wy, &ww, &wh), 4);
  EXPECT_LE(wx + ww, 1024);
  EXPECT_LE(wy + wh, 768);
}

}  // namespace
