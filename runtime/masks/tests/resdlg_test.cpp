/*
** Acceptance of resource dialogs used as masks: dlgprog (written the way
** generated programs look) opens a dialog of its resource script, which
** zolm-rc compiled into the program, or of the dialog library beside the
** program file; it runs headless under automation scripts and is checked
** on its log (the macros' view of the bound variables) and the text dumps
** of its windows.
*/
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/kernel.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"

namespace {

class ResourceDialog : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script, const std::vector<std::string>& args = {}, const std::string& program = DLGPROG) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_scripted(argv, script, {"ZOLMINI=" + dir_}, zolm_test::deadline_s(30));
  }
  /* The log in UTF-8 (the program writes code page 850). */
  std::vector<std::string> log() { return text_lines(win::oem_to_utf8(file("dlgprog.log"))); }

  /* A library with the test display's dialog: an edit (101) and a check
  ** box (102) of dlgprog's descriptors. */
  static std::string test_library() {
    win::DialogTemplate t;
    t.title = "Aus der Bibliothek";
    t.style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;
    t.cx = 160, t.cy = 60;
    t.items.push_back({"Edit", "", 101, win::WS_BORDER | win::WS_TABSTOP, 10, 10, 100, 12});
    t.items.push_back({"Button", "Aktiv", 102, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 10, 30, 60, 10});
    return win::dialog_library_encode({{"DLGPROG_4", win::dialog_encode(t)}});
  }

  /* The screen rectangle (left, top, right, bottom) of control id of the
  ** dialog with this title in a text dump; all 0 when it is not there. */
  static std::vector<int> control_rect(const std::string& dump, const std::string& titel, int id) {
    std::vector<int> r(4, 0);
    const size_t w = dump.find("\"" + titel + "\" class");
    const size_t c = w == std::string::npos ? w : dump.find("id " + std::to_string(id) + " x", w);
    if (c == std::string::npos) return r;
    int x = 0, y = 0, b = 0, h = 0, cw = 0, ch = 0, cx = 0, cy = 0, cb = 0, chh = 0;
    if (std::sscanf(dump.c_str() + dump.find(" x ", w), " x %d y %d w %d h %d client %dx%d", &x, &y, &b, &h, &cw, &ch) != 6 ||
        std::sscanf(dump.c_str() + c, "id %*d x %d y %d w %d h %d", &cx, &cy, &cb, &chh) != 4)
      return r;
    const int rand = (b - cw) / 2;
    const int links = x + rand + cx, oben = y + (h - ch - rand) + cy;
    return {links, oben, links + cb, oben + chh};
  }

  /* The program copied into this test's folder, beside a dialog library
  ** with these bytes (none when empty). */
  std::string program_with_library(const std::string& library) {
    const std::string copy = dir_ + "/dlgprog";
    std::filesystem::copy_file(DLGPROG, copy);
    if (!library.empty()) std::ofstream(dir_ + "/zolmdnte.dll", std::ios::binary) << library;
    return copy;
  }
};

TEST_F(ResourceDialog, AnEditBoundToAFileFieldIsUpdatedPerKeyAndTheControlsWriteBack) {
  ASSERT_EQ(run("wait idle\n"
                "dump offen\n"
                "type Mei\nkey Backspace\n"
                "key Tab\nkey Space\n"
                "key Tab\nkey Down\n"
                "key Tab\nkey Down\n"
                "key F5\n"
                "key Tab\nkey Enter\n"
                "key Esc\n"),
            0);
  const std::string offen = file("offen.txt");
  /* Filled from the variables: the file field without its padding, the
  ** list from the fill value with the variable's item selected. */
  EXPECT_NE(offen.find("window 2 \"Kunde\" class \"#32770\""), std::string::npos) << offen;
  EXPECT_NE(offen.find("id 101 x 75 y 12 w 150 h 18 text \"Alt\" kind edit sel 0 0 limit 20 focus"), std::string::npos)
      << offen;
  EXPECT_NE(offen.find("id 103 x 75 y 60 w 75 h 15 text \"Privat\" kind autoradiobutton checked"), std::string::npos);
  EXPECT_NE(offen.find("kind listbox items 3 selected 1 \"Köln\""), std::string::npos) << offen;
  const std::vector<std::string> erwartet = {
      /* Every key in the edit reaches the field of 20 characters at once. */
      "NAME<MAlt                >",
      "NAME<MeAlt               >",
      "NAME<MeiAlt              >",
      "NAME<MeAlt               >",
      /* Check box, the second radio button of the group, the list. */
      "WERTE<MeAlt               ><X><P><Köln>",
      "WERTE<MeAlt               ><X><F><Köln>",
      "WERTE<MeAlt               ><X><F><Mainz>",
      /* A function key with a macro of the key table. */
      "F5",
      /* The push button's macro jumps with mask number 0: the dialog closes. */
      "OK",
      "ZURUECK 1",
      "WERTE<MeAlt               ><X><F><Mainz>",
      "ENDE"};
  EXPECT_EQ(log(), erwartet);
}

TEST_F(ResourceDialog, F3OnAControlWithoutFileFieldCannotBrowse) {
  ASSERT_EQ(run("wait idle\nkey Tab\nkey F3\nwait idle\ndump f3\nkey Esc\nkey Esc\n"), 0);
  EXPECT_NE(file("f3.txt").find("message \"Blättern hier nicht möglich\""), std::string::npos) << file("f3.txt");
  const std::vector<std::string> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "ZURUECK 1") << "the check box was not changed, no macro ran";
}

TEST_F(ResourceDialog, EscClosesTheDialogAndGivesTheLevelBack) {
  ASSERT_EQ(run("wait idle\nkey Esc\nwait idle\ndump zu\nkey Esc\n"), 0);
  const std::string zu = file("zu.txt");
  EXPECT_EQ(zu.find("#32770"), std::string::npos) << zu;
  EXPECT_NE(zu.find("level 0 current"), std::string::npos) << zu;
  const std::vector<std::string> l = log();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "ZURUECK 1");
}

TEST_F(ResourceDialog, ADialogOfTheLibraryBesideTheProgramIsShownAsTestDisplay) {
  win::DialogTemplate t;
  t.title = "Aus der Bibliothek";
  t.style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;
  t.cx = 160, t.cy = 40;
  t.items.push_back({"Edit", "", 101, win::WS_BORDER | win::WS_TABSTOP, 10, 10, 100, 12});
  const std::string lib = win::dialog_library_encode({{"dlgprog_4", win::dialog_encode(t)}});
  const std::string prog = program_with_library(lib);
  ASSERT_EQ(run("wait idle\ntype Z\nwait idle\ndump bib\nkey Esc\nkey Esc\n", {"bibliothek"}, prog), 0);
  /* The template of the library (its name in another case), filled from
  ** the variables; the workbench's test display writes nothing back. */
  const std::string bib = file("bib.txt");
  EXPECT_NE(bib.find("window 2 \"Aus der Bibliothek\" class \"#32770\""), std::string::npos) << bib;
  EXPECT_NE(bib.find("id 101 x 15 y 15 w 150 h 18 text \"ZAlt\" kind edit"), std::string::npos) << bib;
  const std::vector<std::string> l = log();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "ZURUECK 1");
  EXPECT_EQ(l[1], "WERTE<Alt                 ><><P><Köln>");
}

/* The program's own resource script, built into a library by zolm-dlglib:
** the program then opens the same dialog from the library. */
TEST_F(ResourceDialog, ALibraryBuiltFromTheResourceScriptOpensTheDialog) {
  const std::string prog = program_with_library("");
  win::SpawnOptions o;
  o.cwd = dir_;
  const int pid = win::spawn_process({ZOLM_DLGLIB, "-fo" + dir_ + "/zolmdnte.dll", DLGPROG_RC}, o);
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(30000), &code), 1);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(run("wait idle\ndump bib\nkey Esc\nkey Esc\n", {"bibliothek"}, prog), 0);
  const std::string bib = file("bib.txt");
  EXPECT_NE(bib.find("window 2 \"Kunde\" class \"#32770\""), std::string::npos) << bib;
  EXPECT_NE(bib.find("id 101 x 75 y 12 w 150 h 18 text \"Alt\" kind edit"), std::string::npos) << bib;
  const std::vector<std::string> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "ZURUECK 1");
}

TEST_F(ResourceDialog, AScrollBarPagesByItsPageSizeAndStopsAtItsRange) {
  /* Range 0..100, page 10, position 85; the scroll bar is the sixth tab stop. */
  ASSERT_EQ(run("wait idle\n"
                "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\n"
                "key PgDn\nkey PgDn\nkey PgUp\nkey Home\nkey PgUp\nkey End\n"
                "key Esc\nkey Esc\n"),
            0);
  const std::vector<std::string> erwartet = {"POS<95>", "POS<100>", "POS<90>", "POS<0>",
                                             "POS<0>",  "POS<100>", "ZURUECK 1"};
  std::vector<std::string> l = log();
  ASSERT_GE(l.size(), erwartet.size());
  l.resize(erwartet.size());
  EXPECT_EQ(l, erwartet);
}

/* Dialogs nest (F7 opens the dialog again from its own macro): 31 are
** open at a time; the 32nd is refused with the message and result 0, and
** every open one still closes with Esc. */
TEST_F(ResourceDialog, The32ndOpenDialogIsRefused) {
  std::string script = "wait idle\n";
  for (int i = 0; i < 31; ++i) script += "key F7\nwait idle\n";
  script += "dump voll\nkey Enter\nwait idle\n";
  for (int i = 0; i < 31; ++i) script += "key Esc\nwait idle\n";
  script += "dump zu\nkey Esc\n";
  ASSERT_EQ(run(script), 0);
  const std::string voll = file("voll.txt");
  EXPECT_NE(voll.find("Maximale Dialoganzahl überschritten: 32"), std::string::npos) << voll;
  std::vector<std::string> erwartet{"NEU 0"};
  for (int i = 0; i < 30; ++i) erwartet.push_back("NEU 1");
  erwartet.push_back("ZURUECK 1");
  std::vector<std::string> l = log();
  ASSERT_GE(l.size(), erwartet.size());
  l.resize(erwartet.size());
  EXPECT_EQ(l, erwartet);
  EXPECT_EQ(file("zu.txt").find("#32770"), std::string::npos) << "every dialog closed";
}

/* The test display marks the focused control with an inverted frame, which
** moves with the focus: after Tab the frame lies on the check box's edges
** (they change against the first picture); a band away from the controls
** stays as it was. */
TEST_F(ResourceDialog, TheTestDisplayFramesTheFocusedControl) {
  const std::string prog = program_with_library(test_library());
  ASSERT_EQ(run("wait idle\ndump a\nsnap a\nkey Tab\nwait idle\nsnap b\nkey Esc\nkey Esc\n", {"bibliothek"}, prog), 0);
  const std::vector<int> c = control_rect(file("a.txt"), "Aus der Bibliothek", 102);
  ASSERT_GT(c[2], c[0]) << file("a.txt");
  const zolm_test::Png a = zolm_test::read_png(dir_ + "/a.png"), b = zolm_test::read_png(dir_ + "/b.png");
  ASSERT_TRUE(a.w > c[2] + 40 && a.h > c[3] && a.w == b.w && a.h == b.h);
  auto unterschiede = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
  };
  EXPECT_GT(unterschiede(c[0], c[2] - 1, c[1], c[1]), 10) << "top edge of the check box";
  EXPECT_GT(unterschiede(c[0], c[0], c[1], c[3] - 1), 3) << "left edge of the check box";
  EXPECT_EQ(unterschiede(c[2] + 20, c[2] + 30, c[1], c[3] - 1), 0) << "beside the controls";
}

/* A click into the test display while a window opened from it (F6) is on
** top asks that window to close with F12. */
TEST_F(ResourceDialog, AClickIntoTheTestDisplayBelowAWindowSendsF12) {
  const std::string prog = program_with_library(test_library());
  ASSERT_EQ(run("wait idle\ndump a\nkey Esc\nkey Esc\n", {"bibliothek"}, prog), 0);
  const std::vector<int> e = control_rect(file("a.txt"), "Aus der Bibliothek", 102);
  ASSERT_GT(e[2], e[0]) << file("a.txt");
  std::filesystem::remove(dir_ + "/dlgprog.log");
  /* Below the check box, where the window above does not reach. */
  const std::string klick = "click " + std::to_string(e[0] + 3) + " " + std::to_string(e[3] + 15) + "\n";
  ASSERT_EQ(run("wait idle\nkey F6\nwait idle\n" + klick + "wait idle\nkey Esc\nkey Esc\n", {"bibliothek"}, prog), 0);
  const std::vector<std::string> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TASTE 1134");
}

TEST_F(ResourceDialog, ALibraryThatIsMissingDamagedOrWithoutTheDialogIsReported) {
  win::DialogTemplate t;
  t.cx = 100, t.cy = 30;
  const struct {
    const char* name;
    std::string library;
    const char* message;
  } faelle[] = {
      {"missing", "", "Fehler 2 bei LoadLibrary zolmdnte.dll"},
      {"damaged", "ZOLMDLG1\x05", "Fehler 11 bei LoadLibrary zolmdnte.dll"},
      {"other dialog", win::dialog_library_encode({{"DLGPROG_5", win::dialog_encode(t)}}),
       "Dialog 4 konnte nicht geöffnet werden"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove_all(dir_);
    win::make_directory(dir_);
    const std::string prog = program_with_library(f.library);
    ASSERT_EQ(run("wait idle\ndump fehler\nkey Enter\n", {"bibliothek"}, prog), 0);
    /* The whole message, also where its proportional text runs past the
    ** cells of the box's grid. */
    EXPECT_NE(file("fehler.txt").find(f.message), std::string::npos) << file("fehler.txt");
    const std::vector<std::string> l = log();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "ZURUECK 0");
  }
}

}  // namespace
