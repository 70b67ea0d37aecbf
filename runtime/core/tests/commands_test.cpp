/*
** The statements of core/commands.cpp and their neighbours in this process
** on the headless display: folders made and removed as exactly the named
** path (no command interpreter), the main window's show states, windows of
** levels refusing input, the close box following GR_TERMINATE, numbered
** colour pairs, LOCKTIMEOUT's lock-wait time and MOUSE_CURSOR in whole cells.
*/
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/dfile.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

// The comma expression sets both variables while the statics are initialised, so they are in place
// before SetUpTestSuite starts the program. The trailing 0 only gives the constant a value.
const int kSetup = (set_env("ZOLM_DISPLAY", "headless"), set_env("ZOLM_SCREEN", "1024x768"), 0);

// The program is started once for the suite, while the folder is fresh for each test. Window
// state, flags and colours are process-wide and outlive a test, so a test sets what it depends on
// and puts back what others may read.
class Befehle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kSetup;
    zolm_test::programm_einmal_starten("/opt/zolm/zolmtest");
  }
  void SetUp() override {
    dir_ = temp_directory() + "/zolm_befehle_" + std::to_string(current_process_id());
    // A folder left by an aborted run with the same process id would make the "new folder" case
    // fail, so it is cleared before it is made.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// The cases run in table order and build on each other: "neu" is made, refused the second time,
// removed, and then refused as already gone. Moving a row changes what the others find.
TEST_F(Befehle, FoldersAreMadeAndRemovedAsNamed) {
  fs::create_directories(dir_ + "/voll/inhalt");
  struct Fall {
    const char* was;
    bool machen;
    std::string name;
    bool fehler;     /* OK holds an error number */
    bool da_danach;  /* the folder exists afterwards */
  } const faelle[] = {
      {"new folder", true, "neu", false, true},
      {"made again", true, "neu", true, true},
      {"trailing blanks cut", true, "blank   ", false, true},
      {"shell characters are part of the name", true, "a;touch b", false, true},
      {"missing parent", true, "fehlt/unten", true, false},
      {"empty folder removed", false, "neu", false, false},
      {"removed again", false, "neu", true, false},
      {"a folder with contents stays", false, "voll", true, true},
      {"a file is no folder", false, "datei", true, false},
  };
  std::ofstream(dir_ + "/datei") << "x";
  for (const Fall& f : faelle) {
    const std::string pfad = dir_ + "/" + f.name;
    // -77 is neither success nor an error number, so a call that leaves ok1 untouched fails the
    // checks below in both kinds of case.
    ok1 = -77;
    hilf_frei = 0;
    EXPECT_EQ(f.machen ? __make_dir(pfad.c_str(), 5) : __kill_dir(pfad.c_str(), 5), 1) << f.was;
    EXPECT_EQ(ok1 != 0, f.fehler) << f.was << ": " << ok1;
    // Together with the check above, this pins success to exactly 0 and an error to a positive
    // number.
    EXPECT_GT(ok1, f.fehler ? 0 : -1) << f.was;
    // The second argument arrives in hilf_frei even when the folder statement fails. It is zeroed
    // before each call, so the 5 cannot come from the case before.
    EXPECT_EQ(hilf_frei, 5) << f.was;
    // The expected folder name loses only its trailing blanks: "blank   " becomes "blank", while
    // the blank inside "a;touch b" stays.
    std::string ohne = f.name;
    while (!ohne.empty() && ohne.back() == ' ') ohne.pop_back();
    EXPECT_EQ(fs::is_directory(dir_ + "/" + ohne), f.da_danach) << f.was;
  }
  EXPECT_FALSE(fs::exists(dir_ + "/b"));  // "touch b" never ran
  EXPECT_TRUE(fs::exists(dir_ + "/datei"));
}

TEST_F(Befehle, MainWindowShowStatesAndHiding) {
  HWND h = zolm::haupt_hwnd;
  ASSERT_NE(h, nullptr);
  // The modes act on one window in sequence. Mode 0 follows 3 and must bring the window back from
  // its icon; the last 2 follows 4 and must show a hidden window again.
  struct Fall {
    int modus;
    bool sichtbar, gross, klein;
  } const faelle[] = {{1, true, true, false}, {2, true, false, false}, {3, true, false, true},
                      {0, true, false, false}, {4, false, false, false}, {2, true, false, false}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(__gr_set_windowstyle(f.modus), 1);
    // The window functions answer with an integer in which any nonzero value means yes, so it is
    // reduced to a bool before the comparison.
    EXPECT_EQ(IsWindowVisible(h) != 0, f.sichtbar) << f.modus;
    EXPECT_EQ(IsZoomed(h) != 0, f.gross) << f.modus;
    EXPECT_EQ(IsIconic(h) != 0, f.klein) << f.modus;
  }
  EXPECT_EQ(__gr_hide(1), 1);
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(__gr_hide(0), 1);
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(Befehle, WindowsOfLevelsRefuseInputWhileDisabled) {
  HWND h = zolm::haupt_hwnd;
  EXPECT_EQ(__enable_window(0, 0), 1);
  EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_EQ(__enable_window(0, 1), 1);
  EXPECT_TRUE(IsWindowEnabled(h));
  // The depth is read at run time instead of being taken as 0, so oben + 1 lies above the open
  // levels however many there are. Both refused calls must also leave the main window enabled.
  const int oben = wtiefe;
  EXPECT_EQ(__enable_window(oben + 1, 0), 0);  // a level without a window
  EXPECT_EQ(__enable_window(-1, 0), 0);
  EXPECT_TRUE(IsWindowEnabled(h));
  /* IS_WINDOW_ENABLED answers what ENABLE_WINDOW did. */
  struct Fall {
    // The answer has three values: 0 refuses input, 1 accepts it, -1 means that the level has no
    // window. The second row enables level 0 again for the tests that follow.
    int ebene, flag, antwort;
  } const faelle[] = {{0, 0, 0}, {0, 1, 1}, {oben + 1, 0, -1}, {-1, 1, -1}};
  for (const Fall& f : faelle) {
    __enable_window(f.ebene, f.flag);
    EXPECT_EQ(__is_window_enabled(f.ebene), f.antwort) << f.ebene << "," << f.flag;
  }
}

TEST_F(Befehle, WindowTextsComeInTheProgramsCodePage) {
  HWND h = zolm::haupt_hwnd;
  // The title belongs to the window shared by the suite, so it is kept here and set again once the
  // conversion has been checked.
  char alt[256] = {};
  GetWindowTextA(h, alt, sizeof alt);
  // The literal is split because a hex escape takes in every hex digit that follows; without the
  // split the final e would become part of \xdf.
  SetWindowTextA(h, "Gr\xf6\xdf" "e");  // "Größe" in the window's character set
  EXPECT_EQ(zolm::text_of(__gr_get_window_text(static_cast<long>(reinterpret_cast<uintptr_t>(h)))),
            "Gr\x94\xe1" "e");
  SetWindowTextA(h, alt);
  EXPECT_EQ(zolm::text_of(__gr_get_window_text(0)), "");
  EXPECT_EQ(zolm::text_of(__gr_get_window_text(12345)), "");
}

TEST_F(Befehle, StdoutWritesALineForTheTerminal) {
  STRING s = __minit(16, 1);
  __zuwc(s, "M\x81ller 7");  // "Müller 7" in code page 850
  // Capturing starts after the string is built, so only this statement's output is compared. The
  // line end is added by the statement and is not part of s.
  testing::internal::CaptureStdout();
  EXPECT_EQ(__stdout(s), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Müller 7\n");
}

TEST_F(Befehle, CloseBoxFollowsGrTerminate) {
  HWND h = zolm::haupt_hwnd;
  gr_terminate_fl = 0;
  // The flag is set first and __gr_term then carries it over to schliessen_fl and to the Close
  // entry of the system menu.
  EXPECT_EQ(__gr_term(), 1);
  EXPECT_EQ(zolm::schliessen_fl, 0);
  EXPECT_NE(GetMenuState(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // SendMessageA returns only after the window has handled the message, so the next line can judge
  // the outcome at once.
  SendMessageA(h, WM_CLOSE, 0, 0);  // ignored: this test goes on
  EXPECT_TRUE(IsWindow(h));
  gr_terminate_fl = 1;
  EXPECT_EQ(__gr_term(), 1);
  EXPECT_EQ(zolm::schliessen_fl, 1);
  EXPECT_EQ(GetMenuState(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(Befehle, NumberedColourPairsAreCorrectedAsNamedOnes) {
  struct Fall {
    int n, fg, bg, ergebnis;
    int* vg;
    int* hg;
    int soll_vg, soll_hg;
  } const faelle[] = {
      {1, 14, 1, 1, &coln1, &coln2, 14, 1},   {2, 10, 0, 1, &cold1, &cold2, 10, 0},
      {3, 15, 4, 1, &coli1, &coli2, 15, 4},   {4, 15, 0, 1, &colm1, &colm2, 15, 0},
      {5, 14, 9, 1, &colc1, &colc2, 14, 0},   {6, 40, 7, 1, &colme1, &colme2, 0, 7},
      {7, 0, -1, 1, &colu1, &colu2, 0, 7},
  };
  // Values out of range are replaced, not refused: background 9 of pair 5 becomes 0, foreground 40
  // of pair 6 becomes 0 and background -1 of pair 7 becomes 7. The call still returns 1.
  for (const Fall& f : faelle) {
    EXPECT_EQ(__setco2(f.n, f.fg, f.bg), f.ergebnis) << f.n;
    EXPECT_EQ(*f.vg, f.soll_vg) << f.n;
    EXPECT_EQ(*f.hg, f.soll_hg) << f.n;
  }
  // Pair 1 holds 14 from the first case. A refused pair number must return 0 and leave it so.
  const int vorher = coln1;
  EXPECT_EQ(__setco2(0, 3, 3), 0);
  EXPECT_EQ(__setco2(10, 3, 3), 0);
  EXPECT_EQ(coln1, vorher);
}

TEST_F(Befehle, LockTimeoutTakesThePlaceOfTheLockWaitTime) {
  const int vorher = lockwait_sek;
  // This holds only while locksec is negative, the state in which lockwait_sek counts.
  EXPECT_EQ(zolm::lock_wartezeit(), lockwait_sek);
  locksec = 17;
  EXPECT_EQ(zolm::lock_wartezeit(), 17);
  // A change of lockwait_sek has no effect while locksec is in force, but it is not lost: the 3
  // appears as soon as locksec is negative again.
  lockwait_sek = 3;
  EXPECT_EQ(zolm::lock_wartezeit(), 17);
  locksec = 0;  // waits without limit
  EXPECT_EQ(zolm::lock_wartezeit(), 0);
  locksec = -1;
  EXPECT_EQ(zolm::lock_wartezeit(), 3);
  lockwait_sek = vorher;
}

TEST_F(Befehle, MouseCursorOfACharacterProgramTakesWholeCells) {
  EXPECT_EQ(__mouse_curs(5, 12), 1);
  EXPECT_EQ(mouse_y, 5);
  EXPECT_EQ(mouse_x, 12);
  // Cells count from 1, so both -3 and 0 are raised to 1. The row comes first in the call and goes
  // to mouse_y.
  EXPECT_EQ(__mouse_curs(-3, 0), 1);  // below 1: the first cell
  EXPECT_EQ(mouse_y, 1);
  EXPECT_EQ(mouse_x, 1);
}

}  // namespace
