/*
** Acceptance of tab controls: the program tabprog (written the way
** generated programs look) puts tabs "2;3;4" on its mask (F2) and is
** driven by automation scripts; checked on its log, its dumps and a
** snapshot.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

class Tabprog : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script) { return run_scripted({TABPROG}, script); }
  std::vector<std::string> log() { return lines("tabprog.log"); }
  /* The first text row of the page level in a dump. */
  std::string seite(const std::string& dump) {
    const std::vector<std::string> z = lines(dump + ".txt");
    for (size_t i = 0; i + 2 < z.size(); ++i)
      if (z[i].rfind("level 2", 0) == 0) return z[i + 2];
    return "";
  }
};

/* Tabs are at y 73 of the screen: "Adresse" from x 58, "Konto" from 165,
** "Notiz" from 245 (the control lies at row 2, column 3 of the mask). */
TEST_F(Tabprog, ClickVetoCtrlTabAndDisable) {
  ASSERT_EQ(run("key F2\n"
                "click 200 73\n"
                "dump konto\n"
                "click 200 73\n"
                "key F5\n"
                "click 280 73\n"
                "dump veto\n"
                "key F5\n"
                "key Ctrl+Shift+Tab\n"
                "key Ctrl+Shift+Tab\n"
                "dump letzte\n"
                "key F6\n"
                "key F7\n"
                "dump aus\n"
                "snap aus\n"
                "key Esc\n"
                "dump ende\n"
                "quit\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"SEITE 2", "WECHSEL 2", "SEITE 3", "WECHSEL 3", "WECHSEL 1",
                                             "SEITE 2", "WECHSEL 3", "SEITE 4", "FALSCH 7804", "AUS 0 0 7805",
                                             "SEITE 2", "TABS 0"}));
  EXPECT_NE(seite("konto").find("Konto:"), std::string::npos) << "clicking tab 2 runs mask 3";
  EXPECT_NE(seite("veto").find("Konto:"), std::string::npos) << "the refused switch keeps the tab";
  EXPECT_NE(seite("letzte").find("Notiz:"), std::string::npos) << "Ctrl+Shift+Tab on the first goes to the last";
  EXPECT_NE(seite("aus").find("Adresse:"), std::string::npos) << "disabling the current tab moves on";
  for (const std::string& z : lines("ende.txt")) EXPECT_EQ(z.rfind("level 1", 0), std::string::npos);

  /* Disabled tabs show their caption embossed: no black text pixels in the
  ** "Konto" tab, black ones in "Adresse". */
  const zolm_test::Png b = zolm_test::read_png(dir_ + "/aus.png");
  auto schwarz = [&](int x0, int x1) {
    int n = 0;
    for (int y = 62; y < 86; ++y)
      for (int x = x0; x < x1; ++x) n += (b.px[static_cast<size_t>(y * b.w + x)] & 0xFFFFFF) == 0;
    return n;
  };
  EXPECT_GT(schwarz(62, 160), 20);
  EXPECT_EQ(schwarz(170, 240), 0);
}

/* While the input is on a tab page the program is the active one: its main
** window keeps the active caption (dark blue at the left of the title bar,
** grey is the inactive look), also after a page's macros ran. */
TEST_F(Tabprog, TheMainWindowKeepsItsActiveCaptionWhileATabPageHasTheInput) {
  const struct {
    const char* script;
    const char* wo;
  } faelle[] = {
      {"key F2\n", "the first page"},
      {"key F2\nclick 200 73\n", "a page chosen with the mouse"},
      {"key F2\nkey Alt+n\n", "a page chosen by its mnemonic"},
  };
  for (const auto& fall : faelle) {
    ASSERT_EQ(run(std::string(fall.script) + "snap seite\nkey Esc\nquit\n"), 0) << fall.wo;
    const zolm_test::Png b = zolm_test::read_png(dir_ + "/seite.png");
    EXPECT_EQ(b.px[static_cast<size_t>(10 * b.w + 36)] & 0xFFFFFF, 0x000080u) << fall.wo;
  }
}

/* A page is filled with the background of the tab's colour pair, the one
** its texts are written for: not white under the yellow "Adresse:". */
TEST_F(Tabprog, APageHasTheBackgroundOfItsColourPair) {
  ASSERT_EQ(run("key F2\nsnap seite\nkey Esc\nquit\n"), 0);
  const zolm_test::Png b = zolm_test::read_png(dir_ + "/seite.png");
  auto px = [&](int x, int y) { return b.px[static_cast<size_t>(y * b.w + x)] & 0xFFFFFF; };
  EXPECT_EQ(px(400, 250), px(400, 500)) << "the page as the mask below it";
  EXPECT_NE(px(400, 250), 0xFFFFFFu);
}

/* With TEXTFONT bold and the tab font setting equal to it, the captions of
** a style 1 control take the core's text font as set: bold, as the same
** setting draws them when their font is made for another text size. */
TEST_F(Tabprog, TabCaptionsFollowABoldTextFont) {
  auto schwarz = [&](const char* taste) {
    EXPECT_EQ(run(std::string("key ") + taste + "\nsnap reiter\nkey Esc\nquit\n"), 0) << taste;
    const zolm_test::Png b = zolm_test::read_png(dir_ + "/reiter.png");
    int n = 0;
    for (int y = 62; y < 86; ++y)
      for (int x = 62; x < 240; ++x) n += (b.px[static_cast<size_t>(y * b.w + x)] & 0xFFFFFF) == 0;
    return n;
  };
  const int normal = schwarz("F2"), fett = schwarz("F4");
  EXPECT_GT(normal, 40);
  EXPECT_GT(fett, normal + normal / 5) << "bold captions have wider strokes";
}

TEST_F(Tabprog, MnemonicSwitchesAndEscEndsTheControl) {
  ASSERT_EQ(run("key F2\nkey Alt+n\ndump n\nkey Esc\nquit\n"), 0);
  EXPECT_NE(seite("n").find("Notiz:"), std::string::npos);
  const std::vector<std::string> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "TABS 0");
}

/* Without waiting the control lives beside the program: __tabcon returns
** while the first page shows, each tab keeps its page's state between
** visits, and leaving the page (Esc) ends the window call: the control and
** its windows go before the exit macro runs, so a second control can be
** made the same way. */
TEST_F(Tabprog, NoWaitControlLivesBesideTheProgram) {
  ASSERT_EQ(run("key F3\n"
                "dump auf\n"
                "type abc\n"
                "click 200 73\n"
                "dump konto\n"
                "click 100 73\n"
                "dump zurueck\n"
                "key Esc\n"
                "dump zu\n"
                "key F3\n"
                "dump wieder\n"
                "key Esc\n"
                "quit\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"SEITE 2", "NOWAIT 0", "WECHSEL 2", "SEITE 3", "WECHSEL 1",
                                             "SCHLUSS 0 7803", "SEITE 2", "NOWAIT 0", "SCHLUSS 0 7803"}));
  EXPECT_NE(seite("auf").find("Adresse:"), std::string::npos) << "the first page shows";
  EXPECT_NE(seite("konto").find("Konto:"), std::string::npos) << "clicking tab 2 runs mask 3";
  EXPECT_NE(seite("zurueck").find("Adresse:  abc__"), std::string::npos) << "the first tab resumes its state";
  EXPECT_EQ(seite("konto").find("abc"), std::string::npos) << "the second tab has a state of its own";
  for (const std::string& z : lines("zu.txt")) {
    EXPECT_EQ(z.rfind("level 1", 0), std::string::npos) << "the control window is closed";
    EXPECT_EQ(z.rfind("level 2", 0), std::string::npos) << "the page window is closed";
  }
  EXPECT_NE(seite("wieder").find("Adresse:"), std::string::npos) << "a new control after the first was freed";
}

/* A key that a page's mask binds belongs to that page: mask 3 binds F8
** each time it is built (also when its tab comes back); F8 acts on its page
** only, not on the other page nor, after the control ended, on the mask
** that made the control. */
TEST_F(Tabprog, ANoWaitPageKeepsItsKeyBindingsToItself) {
  ASSERT_EQ(run("key F3\n"
                "click 200 73\n"
                "key F8\n"
                "click 100 73\n"
                "key F8\n"
                "click 200 73\n"
                "key F8\n"
                "click 100 73\n"
                "key F8\n"
                "key Esc\n"
                "key F8\n"
                "dump ende\n"
                "quit\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"SEITE 2", "NOWAIT 0", "WECHSEL 2", "SEITE 3", "F8 3", "WECHSEL 1",
                                             "WECHSEL 2", "F8 3", "WECHSEL 1", "SCHLUSS 0 7803"}));
}

}  // namespace
