/*
** Acceptance of the statement routines: cmdprog (written the way generated
** programs look) links against the library, runs headless, logs what one
** statement of each group gave and ends with RUN, which starts the
** follow-up program in its folder and ends this one with code 0.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class CmdProg : public zolm_test::ScriptedProgram {};

TEST_F(CmdProg, OneStatementOfEachGroupThenRun) {
  const std::string folge = dir_ + "/folge.sh";
  std::ofstream(folge) << "#!/bin/sh\necho gestartet > folge.txt\n";
  ::chmod(folge.c_str(), 0755);
  ASSERT_EQ(run_scripted({CMDPROG}, "dump befehle\nsnap befehle\nkey F12\n"), 0);
  const std::vector<std::string> erwartet{
      "MAKE_DIRECTORY 0",      "KILL_DIRECTORY 0",  "KILL_DIRECTORY 1",      "INDEXFILE 1",
      "USERS 0",               "GET_FIELDNAMES$ 0", "GR_FINDWINDOW 0",
      "FILEACCESS 0",          "ODBC_USERID 1",     "ROLLCLEAR 1",           "MOUSE_CURSOR 304",
      "GR_LPCURSOR-1",         "GR_LPLINE-1",       "GR_COMBOBOXHEIGHT 5",   "GR_GET_MENUE_BITMAPSIZE 1",
      "GR_VSCROLLPOS 1",       "DELREGVALUE 2",
      "DDE_CLIENT_CONNECT-1",  "DISPLAYDLG 0",      "GR_PUSHBUTTON_MODE 0",  "GR_SET_SCROLLRANGE 0",
      "LOCKTIMEOUT 9",         "SETCOLOR 1502",     "GR_ICONHELPFONTNAME 1", "GR_SET_WINDOWSTYLE 1",
      "ENABLE_WINDOW 2",       "GR_HIDE 2",         "NOEDITORKEYS 1",        "TASTE 1134",
      "DATEIEN ZU"};
  EXPECT_EQ(lines("cmdprog.log"), erwartet);
  EXPECT_FALSE(win::is_directory(dir_ + "/neu"));
  /* The text the program wrote is on its screen. */
  EXPECT_NE(file("befehle.txt").find("Befehle ausgef"), std::string::npos);
  /* The follow-up program runs on after this one ended. */
  zolm_test::wait_until([&] { return file("folge.txt") == "gestartet\n"; }, 5000, 50);
  EXPECT_EQ(file("folge.txt"), "gestartet\n");
}

}  // namespace
