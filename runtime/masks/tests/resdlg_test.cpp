/*
** Acceptance of resource dialogs used as masks: dlgprog (written the way
** generated programs look) opens a dialog of its resource script, which
** zolm-rc compiled into the program, or of the dialog library beside the
** program file; it runs headless under automation scripts and is checked
** on its log (the macros' view of the bound variables) and the text dumps
** of its windows.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class ResourceDialog : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& script, const std::vector<std::string>& args = {}, const std::string& program = DLGPROG) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_scripted(argv, script, {"ZOLMINI=" + dir_}, 30);
  }
  /* The log in UTF-8 (the program writes code page 850). */
  std::vector<std::string> log() { return text_lines(win::oem_to_utf8(file("dlgprog.log"))); }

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
    /* The error box's grid shows the first 36 characters of the text. */
    EXPECT_NE(file("fehler.txt").find(std::string(f.message).substr(0, 30)), std::string::npos) << file("fehler.txt");
    const std::vector<std::string> l = log();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "ZURUECK 0");
  }
}

}  // namespace
