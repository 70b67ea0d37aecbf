/*
** Acceptance tests of the standard controls: the program ctlprobe, a window
** with every kind of control, runs headless under automation scripts; its
** log of notifications, the dumps and the snapshots are checked.
**
** The window lies at 40, 30 with a 3-pixel frame and a caption, so its
** client area starts at 43, 52 on the screen; the controls' places are
** those of ctlprobe.cpp.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/deadline.h"
#include "testsupport/pictures.h"

namespace {

// A file that cannot be opened yields an empty string and no error, so a dump or log that was
// never written shows up as a missing line in the checks.
std::string slurp(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The result of one run. code is the exit status, or -1 when the command did not end by a normal
// exit. dump reads its file when it is called, so it works as long as the run's directory exists,
// which is until the suite is torn down.
struct ProbeRun {
  int code = -1;
  std::string log, err, dir;
  std::string dump(const std::string& name) const { return slurp(dir + "/" + name + ".txt"); }
};

class CtlProbe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the directory's name over the X characters, so the template has to be a
    // writable array and not a string literal.
    char tmpl[] = "/tmp/zolm-ctl-XXXXXX";
    tmp = mkdtemp(tmpl);
  }
  static void TearDownTestSuite() {
    // The variable's presence counts, not its value: even set to nothing it keeps the run
    // directories for a look at scripts, logs and snapshots.
    if (std::getenv("ZOLM_KEEP_TEST_FILES")) return;
    std::string rm = "rm -rf " + tmp;
    (void)!std::system(rm.c_str());
  }
  // Runs the probe once under the script. The static counter gives each call a directory of its
  // own (run1, run2, ...), so files of an earlier run cannot satisfy a later check. env is pasted
  // into a shell command as NAME=value words; it stands after the other assignments, so it can
  // also override one of them.
  static ProbeRun run(const std::string& script, const std::string& env = "") {
    static int n = 0;
    ProbeRun r;
    r.dir = tmp + "/run" + std::to_string(++n);
    std::string mk = "mkdir -p " + r.dir;
    EXPECT_EQ(std::system(mk.c_str()), 0);
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the script before the program starts to read it.
    std::ofstream(r.dir + "/script.txt") << script;
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY ZOLM_DISPLAY=headless " + zolm_test::script_timeout(60) + " ZOLM_SNAPSHOTS=" +
                      r.dir + " ZOLM_PROBE_LOG=" + r.dir + "/log ZOLM_SCRIPT=" + r.dir + "/script.txt " + env + " " +
                      ZOLM_BINARY_DIR "/tests/ctlprobe 2>" + r.dir + "/err";
    // system gives a wait status and not an exit code, so it has to be taken apart; an end by a
    // signal becomes -1 and fails the tests' check for 0.
    int st = std::system(cmd.c_str());
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.log = slurp(r.dir + "/log");
    r.err = slurp(r.dir + "/err");
    return r;
  }
  /* Every line of want in this order in text. */
  static void in_order(const std::string& text, std::initializer_list<const char*> want) {
    // The search goes on one character after the last match, so two equal entries of want need two
    // places in the text, while other lines may lie between them. A missing entry leaves pos where
    // it was, so the entries after it are still checked.
    size_t pos = 0;
    for (const char* w : want) {
      size_t at = text.find(w, pos);
      EXPECT_NE(at, std::string::npos) << "missing or out of order: " << w << "\n" << text;
      if (at != std::string::npos) pos = at + 1;
    }
  }
  static inline std::string tmp;
};

TEST_F(CtlProbe, EveryControlKindShowsAndIsListedInTheDump) {
  ProbeRun r = run("snap all\ndump all\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::string d = r.dump("all");
  in_order(d, {
      "child \"Button\" id 121 x 8 y 6 w 300 h 150 text \"Adr&esse\" kind groupbox\n",
      "child \"Edit\" id 101 x 92 y 26 w 200 h 21 text \"Müller\" kind edit sel 0 0 focus\n",
      "child \"Edit\" id 102 x 92 y 52 w 200 h 21 text \"******\" kind edit password sel 0 0\n",
      "text \"4711\" kind edit readonly sel 0 0\n",
      "text \"zentriert\" kind static center\n",
      "text \"#32516\" kind static icon\n",
      "kind edit multiline sel 0 0\n",
      "child \"RichEdit20A\" id 106",
      "text \"&OK\" kind defpushbutton\n",
      "text \"Abbrechen\" kind pushbutton\n",
      "id 110 x 184 y 292 w 80 h 26 text \"\" kind ownerdraw\n",
      "text \"&Aktiv\" kind autocheckbox unchecked\n",
      "text \"&Rot\" kind autoradiobutton checked\n",
      "kind listbox items 6 selected none\n",
      "kind listbox extended items 5 selected none\n",
      "text \"Berlin\" kind combobox dropdownlist items 8 selected 0 \"Berlin\"\n",
      "kind combobox dropdown items 8 selected none\n",
      "    child \"Edit\" id 1001",
      "kind scrollbar horz range 0 100 page 10 pos 30\n",
      "kind scrollbar vert range 0 100 page 10 pos 30\n",
  });
  // The snapshot holds the whole screen, so the places below are a control's client coordinates
  // plus 43, 52.
  zolm_test::Png p = zolm_test::read_png(r.dir + "/all.png");
  ASSERT_EQ(p.w, 1024);
  /* The default button's black frame, the white field of an edit, the
  ** owner-drawn button in its parent's colour. */
  EXPECT_EQ(p.at(43 + 8, 52 + 300), 0x000000u);
  // The edit spans 92 to 292 across and 26 to 47 down; 250, 36 is inside it and well to the right
  // of its short text.
  EXPECT_EQ(p.at(43 + 250, 52 + 36), 0xFFFFFFu);
  EXPECT_EQ(p.at(43 + 190, 52 + 296), 0x008080u);
}

TEST_F(CtlProbe, KeyboardWalksTheControlsInTheirOrderAndWorksEachKind) {
  // The name edit starts with its caret at 0, so End must come before the typing: "Müller" and
  // "er" make 8 characters, hence sel 8 8. Fields reached by Tab have their text selected, so
  // "neu" replaces the six password characters and leaves three.
  ProbeRun r = run(
      "key End\n"
      "type er\n"
      "key Tab\n"
      "type neu\n"
      "key Tab\n"
      "key Tab\n"
      "type kunde\n"
      "key Tab\n"
      "key Tab\n"
      "key Tab\n"
      "key Tab\n"
      "key Tab\n"
      "key Tab\n"
      "key Space\n"
      "key Tab\n"
      "key Tab\n"
      "key Down\n"
      "key Tab\n"
      "key Down\n"
      "key Tab\n"
      "key Tab\n"
      "key Alt+Down\n"
      "key Down\n"
      "key Enter\n"
      "key Tab\n"
      "type Kiel\n"
      "key Tab\n"
      "key Right\n"
      "dump keys\n"
      "key Shift+Tab\n"
      "key Shift+Tab\n"
      "key Alt+A\n"
      "key Alt+N\n"
      "dump back\n"
      "key Enter\n"
      "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::string d = r.dump("keys");
  in_order(d, {
      "text \"Müllerer\" kind edit sel 8 8\n",
      "text \"***\" kind edit password sel 3 3\n",
      "text \"KUNDE\" kind edit sel 5 5\n",
      "text \"&Aktiv\" kind autocheckbox checked\n",
      "text \"&Rot\" kind autoradiobutton unchecked\n",
      "text \"&Grün\" kind autoradiobutton checked\n",
      "kind listbox items 6 selected 0 \"Äpfel\t3\"\n",
      "text \"Bremen\" kind combobox dropdownlist items 8 selected 1 \"Bremen\"\n",
      "text \"Kiel\" kind combobox dropdown",
      "kind scrollbar horz range 0 100 page 10 pos 31 focus\n",
  });
  // Here 117 1 comes before 117 9 and 117 8, because Down changes the selection while the pop-up
  // is still open and Enter then closes it. In the mouse test one click does both, and 117 1 comes
  // last.
  in_order(r.log, {"command 111 0\n", "command 114 0\n", "command 116 1\n", "command 117 7\n", "command 117 1\n",
                   "command 117 9\n", "command 117 8\n", "command 118 5\n", "scroll 119 1 0\n", "scroll 119 8 0\n"});
  std::string b = r.dump("back");
  EXPECT_NE(b.find("text \"&Aktiv\" kind autocheckbox unchecked\n"), std::string::npos) << "Alt+A clicked it again\n" << b;
  // The selection 0 8 shows that reaching the edit through its label's key selects the whole text,
  // as Tab does.
  EXPECT_NE(b.find("text \"Müllerer\" kind edit sel 0 8 focus\n"), std::string::npos) << "Alt+N: the edit after the label\n" << b;
  EXPECT_NE(r.log.find("command 1 0\n"), std::string::npos) << "Enter: the default button";
}

TEST_F(CtlProbe, MouseWorksListsCombosButtonsAndScrollBars) {
  // The script's clicks are screen places: 368, 220 is 325, 168 in the client area. The dump and
  // snapshot named dropped have to be taken between the two combo box clicks, while the pop-up is
  // open.
  ProbeRun r = run(
      "click 368 220\n"   /* the fourth item of the sorted list */
      "click 368 159\n"   /* radio button Blau */
      "click 413 274\n"   /* the drop-down list's field */
      "snap dropped\n"
      "dump dropped\n"
      "click 413 341\n"   /* its fifth item in the pop-up below */
      "click 371 332\n"   /* the left arrow of the horizontal scroll bar */
      "click 656 110\n"   /* the vertical scroll bar below its thumb: page down */
      "dump mouse\n"
      "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::string dropped = r.dump("dropped");
  EXPECT_NE(dropped.find("kind combobox dropdownlist items 8 selected 0 \"Berlin\" dropped focus\n"), std::string::npos)
      << dropped;
  EXPECT_NE(dropped.find("window 2 \"\" class \"ComboLBox\" x 363 y 284 w 180"), std::string::npos) << dropped;
  zolm_test::Png p = zolm_test::read_png(r.dir + "/dropped.png");
  // The pop-up starts at 363, 284, so this point is one pixel in from its left edge and six down,
  // within its first line, "Berlin".
  EXPECT_EQ(p.at(364, 290), 0x000080u) << "the marked item of the pop-up list";
  std::string d = r.dump("mouse");
  in_order(d, {
      "text \"&Blau\" kind autoradiobutton checked\n",
      "kind listbox items 6 selected 3 \"Kirsche\t40\"\n",
      "text \"Hamburg\" kind combobox dropdownlist items 8 selected 4 \"Hamburg\"\n",
      "kind scrollbar horz range 0 100 page 10 pos 29 focus\n",
      "kind scrollbar vert range 0 100 page 10 pos 40\n",
  });
  EXPECT_EQ(d.find("ComboLBox"), std::string::npos) << "the pop-up list is gone";
  in_order(r.log, {"command 116 1\n", "command 115 0\n", "command 117 7\n", "command 117 9\n", "command 117 8\n",
                   "command 117 1\n", "scroll 119 0 0\n", "scroll 119 8 0\n", "scroll 120 3 0\n"});
}

TEST_F(CtlProbe, KeyboardHookSeesTheKeysOfAControlFirst) {
  ProbeRun r = run("key F5\ntype aXb\nkey F6\ndump hooked\nquit\n", "ZOLM_PROBE_HOOK=1");
  ASSERT_EQ(r.code, 0) << r.err;
  // The hook logs virtual-key codes, so a small a is 65 too; 116 and 117 are F5 and F6, which type
  // no text but still pass through the hook.
  in_order(r.log, {"hook 116\n", "hook 65\n", "hook 88\n", "hook 66\n", "hook 117\n"});
  EXPECT_NE(r.dump("hooked").find("text \"abMüller\" kind edit sel 2 2 focus"), std::string::npos)
      << "the swallowed X typed nothing\n" << r.dump("hooked");
}

}  // namespace
