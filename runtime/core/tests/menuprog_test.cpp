/*
** Acceptance of menus: the program menuprog (written the way generated
** programs look) runs headless, driven by automation scripts, and is
** checked on its log (the results of its menu statements and the
** ZOLM_GR_MENUE$ of every menu macro) and on the text dumps of its menus.
*/
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/scripted.h"

namespace {

class MenuProgram : public zolm_test::ScriptedProgram {
 protected:
  int run(const std::string& scenario, const std::string& script) {
    return run_scripted({MENUPROG, scenario}, script);
  }
  std::vector<std::string> log() { return lines("menuprog.log"); }
  /* The lines of a dump that mark a selected menu item. */
  std::vector<std::string> selected(const std::string& dump) {
    std::vector<std::string> out;
    for (const std::string& l : lines(dump))
      if (l.find(" selected") != std::string::npos || l.find("\"#32768\"") != std::string::npos)
        out.push_back(l.substr(0, l.find(" x ")));
    return out;
  }
};

TEST_F(MenuProgram, AcceleratorsAndKeysRunTheItemsAndTheMenuOpensAgainOnTheItem) {
  ASSERT_EQ(run("leiste",
                "dump bar\n"
                "key F10\n"          /* the accelerator of "Öffnen   F10" */
                "dump wieder\n"
                "key Esc\nkey Esc\n"
                "key Ctrl+S\nkey Esc\nkey Esc\n"
                "key Shift+F3\nkey Esc\nkey Esc\n"
                "key Alt+b\n"        /* opens the drop-down on its first entry */
                "dump bearbeiten\n"
                "key Enter\nkey Esc\nkey Esc\n"
                "key Alt+e\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"ADD 0", "ADD 0", "ACTIVATE 0", "MENUE\x99" "ffnen", "MENUESichern",
                                             "MENUEEinf\x81gen", "MENUE*Kopieren", "ENDMENUEEnde", "STARTMENUE 0",
                                             "DATEIEN ZU"}));
  const std::string bar = file("bar.txt");
  EXPECT_NE(bar.find("  menu\n"
                     "  -1 \"&Datei\"\n"
                     "    2001 \"Ö&ffnen\\tF10\"\n"
                     "    -\n"
                     "    2002 \"&Sichern\\tCTRL/S\"\n"
                     "    2003 \"Mit &Bild\"\n"
                     "  -1 \"&Bearbeiten\"\n"
                     "    2004 \"&Kopieren\" checked\n"
                     "    2005 \"&Einfügen\\tSF3\"\n"
                     "  -1 \"E&xtras\"\n"
                     "    2006 \"&Warten\\tF2\"\n"
                     "    2007 \"&Farben\\tF3\"\n"
                     "  2008 \"&Ende\"\n"),
            std::string::npos)
      << bar;
  EXPECT_EQ(selected("wieder.txt"),
            (std::vector<std::string>{"  -1 \"&Datei\" selected", "window 2 \"\" class \"#32768\"",
                                      "    2001 \"Ö&ffnen\\tF10\" selected"}))
      << "after its macro the menu opens again on the item";
  EXPECT_EQ(selected("bearbeiten.txt"),
            (std::vector<std::string>{"  -1 \"&Bearbeiten\" selected", "window 2 \"\" class \"#32768\"",
                                      "    2004 \"&Kopieren\" checked selected"}));
}

TEST_F(MenuProgram, ChoosingAnItemWhileAMenuMacroWaitsLeavesThatMacro) {
  ASSERT_EQ(run("leiste", "key F2\ntype ab\nkey F10\nkey Esc\nkey Esc\nkey Alt+e\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"ADD 0", "ADD 0", "ACTIVATE 0", "EXTRASWarten", "TASTE 97", "TASTE 98",
                                             "MENUE\x99" "ffnen", "ENDMENUEEnde", "STARTMENUE 0", "DATEIEN ZU"}));
}

/* Leaving a waiting menu macro unwinds through the program's own C frames:
** a program built by hand with the flags that zolmc.pc documents (and
** without the unwind tables that the compiler makes of its own accord on
** this machine) leaves it as the program built here does. */
TEST_F(MenuProgram, AProgramBuiltWithTheDocumentedFlagsLeavesAWaitingMacro) {
  const std::string cc = "cd '" + dir_ + "' && export PKG_CONFIG_PATH='" ZOLM_BINARY_DIR "/lib/pkgconfig' && cc -std=gnu11 -w "
                         "-fno-asynchronous-unwind-tables $(pkg-config --cflags zolmc) '" ZOLM_SOURCE_DIR
                         "/runtime/core/testdata/menuprog.c' '" ZOLM_SOURCE_DIR "/runtime/testsupport/nofiles.c' "
                         "-o menuprog $(pkg-config --static --libs zolmc) > cc.txt 2>&1";
  ASSERT_EQ(std::system(cc.c_str()), 0) << file("cc.txt");
  ASSERT_EQ(run_scripted({dir_ + "/menuprog", "leiste"},
                         "key F2\ntype ab\nkey F10\nkey Esc\nkey Esc\nkey Alt+e\n"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{"ADD 0", "ADD 0", "ACTIVATE 0", "EXTRASWarten", "TASTE 97", "TASTE 98",
                                             "MENUE\x99" "ffnen", "ENDMENUEEnde", "STARTMENUE 0", "DATEIEN ZU"}));
}

TEST_F(MenuProgram, ThePopUpMenuOpensOnItsPreselectedItem) {
  ASSERT_EQ(run("leiste", "key F3\ndump popup\nkey Enter\nkey Esc\nkey Esc\nkey Alt+e\n"), 0);
  EXPECT_EQ(selected("popup.txt"),
            (std::vector<std::string>{"window 2 \"\" class \"#32768\"", "    2402 \"&Grün\" selected"}));
  EXPECT_EQ(log(), (std::vector<std::string>{"ADD 0", "ADD 0", "ACTIVATE 0", "EXTRASFarben", "POPUPGr\x81n",
                                             "POPUP ACTIVATE 6010", "POPUP 0", "ENDMENUEEnde", "STARTMENUE 0",
                                             "DATEIEN ZU"}));
}

TEST_F(MenuProgram, TheMouseOpensTheBarAndChoosesItems) {
  /* The main window lies at 68, 1 (the dump says so): "Datei" at 93, 33 on
  ** its bar, "Sichern" third in the pop-up, "Ende" at 245, 33. */
  ASSERT_EQ(run("leiste",
                "dump fenster\n"
                "click 93 33\nclick 100 80\nkey Esc\nkey Esc\n"
                "click 245 33\n"),
            0);
  ASSERT_NE(file("fenster.txt").find("class \"zolm_menuprog\" x 68 y 1 "), std::string::npos);
  EXPECT_EQ(log(), (std::vector<std::string>{"ADD 0", "ADD 0", "ACTIVATE 0", "MENUESichern", "ENDMENUEEnde",
                                             "STARTMENUE 0", "DATEIEN ZU"}));
}

TEST_F(MenuProgram, EveryErrorNumberOfTheMenuStatements) {
  /* Enter chooses the preselected pop-up item; F10 (a plain key here)
  ** opens the bar, and a timer then tries the pop-up menu. */
  ASSERT_EQ(run("fehler", "key Enter\nkey Esc\nkey F10\nwait 600\nkey Esc\nkey Esc\nkey F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "OHNE MENUE ACTIVATE 6007", "OHNE MENUE START 6008", "PFAD 5.1 6001", "PFAD 0 6001",
                       "ACTIVATE 7 6001", "MIT FENSTER 6016", "400 BEFEHLE 6003", "DELMENUE 0", "ZEHNTE EBENE 0",
                       "ZEHNTE EBENE START 6011", "START 0", "NOCHMAL START 6002", "POPUPGr\x81n",
                       "POPUP ACTIVATE 6010", "POPUP 0", "POPUP IM MENUE 6017", "DATEIEN ZU"}));
}

}  // namespace
