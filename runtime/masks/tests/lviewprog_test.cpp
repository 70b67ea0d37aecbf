/*
** Acceptance of the list view: lviewprog (written the way generated
** programs look) runs headless under a script; its log shows what each
** list gave and what the macros' changes answered, the dumps what the
** control held.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/scripted.h"

namespace {

class LviewProg : public zolm_test::ScriptedProgram {};

TEST_F(LviewProg, ChosenLineEscapeAndChangesWhileOpen) {
  ASSERT_EQ(run_scripted({LVIEWPROG}, "dump start\n"
                                      "snap start\n"
                                      "key Down\nkey Down\n"
                                      "key Enter\n"
                                      "key End\nkey F2\nkey Esc\n"
                                      "dump offen\n"
                                      "snap offen\n"
                                      "key Right\nkey Enter\n"),
            0);
  const std::vector<std::string> erwartet{
      "AB Kunde 6;Bremen;60",
      "AB Kunde 7;M\x81nchen;70",
      "GR_LISTVIEW 1",
      "ZOLM_LISTVIEW$ Kunde 7;M\x81nchen;70",
      "BREITEN$ 12;10;8",
      "F2 Kunde 1;M\x81nchen;10",
      "GR_LISTVIEW 0",
      "ZOLM_LISTVIEW$ ",
      "GR_LISTVIEW NOWAIT 0",
      "GR_LISTVIEW_INSERT 0",
      "ZOLM_LISTVIEW$ Neu;Bremen;999",
      "ZEILE 10 Kunde 20;Bremen;200",
      "GR_LISTVIEW_DELETE 0",
      "GR_LISTVIEW_DELETE 0",
      "GR_LISTVIEW_DELETE 7933",
      "GR_LISTVIEW_CHANGE_TEXT 0",
      "GR_LISTVIEW_CHANGE_TEXT 7942",
      "GR_LISTVIEW_HILITE 0",
      "ZOLM_LISTVIEW$ Kunde 6;Bremen;60",
      "GR_LISTVIEW_HILITE 7942",
      "GR_LISTVIEW_SET_MODE 0",
      "GR_LISTVIEW_SET_MODE 7944",
      "ENDE Kunde 8;Bremen;80",
      "GR_LISTVIEW_SET_MODE 7936",
      "DATEIEN ZU"};
  EXPECT_EQ(lines("lviewprog.log"), erwartet);
  /* The first list: its own window, three headings, the start line chosen. */
  const std::string start = file("start.txt");
  EXPECT_NE(start.find("kind listview report columns 3 \"Name\" \"Ort\" \"Umsatz\" items 20 top 0 selected 4 \"Kunde 5\""),
            std::string::npos)
      << start;
  /* The NOWAIT list after the changes: 19 lines in the large-icon view,
  ** the Bremen customers first, the new one after the last of them, line 2
  ** chosen. */
  const std::string offen = file("offen.txt");
  EXPECT_NE(offen.find("kind listview icon columns 3 \"Name\" \"Ort\" \"Umsatz\" items 19"), std::string::npos) << offen;
  EXPECT_NE(offen.find("selected 1 \"Kunde 6\""), std::string::npos) << offen;
}

/* The mouse: a click moves the selection (and runs the program's handler
** of Down when it moved down), gives the control the focus, and its keys
** still reach the list; a right click runs the right-button handler on the
** line under the pointer; a double click on a line chooses it. The rows of the first list
** start below its heading, those of the second (the list view, sorted by the
** turnover downwards) at the top of its window. */
TEST_F(LviewProg, ClickThenKeysAndDoubleClickChoose) {
  ASSERT_EQ(run_scripted({LVIEWPROG}, "click 330 454\n"
                                      "key Down\n"
                                      "key Enter\n"
                                      "click 340 305 right\n"
                                      "click 340 276 double\n"
                                      "key Esc\n"),
            0);
  const std::vector<std::string> log = lines("lviewprog.log");
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[0], "AB Kunde 8;Bremen;80");
  EXPECT_EQ(log[1], "AB Kunde 9;M\x81nchen;90");
  EXPECT_EQ(log[2], "GR_LISTVIEW 1");
  EXPECT_EQ(log[3], "ZOLM_LISTVIEW$ Kunde 9;M\x81nchen;90");
  EXPECT_EQ(log[5], "F2 Kunde 17;M\x81nchen;170") << "the right button selects, then runs its event";
  EXPECT_EQ(log[6], "GR_LISTVIEW 1");
  EXPECT_EQ(log[7], "ZOLM_LISTVIEW$ Kunde 18;Bremen;180");
}

}  // namespace
