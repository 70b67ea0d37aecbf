/*
** Shift+F10 in the workbench as a user meets it: zolmgen of the build (as
** `make run` starts it, its help pages in build/hilfe beside its bin
** folder) on the headless display, in a start folder of its own that the
** first start set up, with no help folder there. In the macro editor the
** key opens the page of the statement word under the cursor and the
** editor's chapter page on anything else (a name of the program, a text in
** quotes, a comment); in the statement viewer the page of the statement
** shown, also for an entry whose name holds a blank. Without a display
** the workbench says the path of each page it opens on its error stream.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

namespace fs = std::filesystem;

class Hilfetaste : public zolm_test::ScriptedProgram {
 protected:
  /* zolmgen under the script, its error stream in stderr.txt; the pages it
  ** opened, in order. */
  std::vector<std::string> seiten(const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    EXPECT_EQ(run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", ZOLMGEN}, scripted_env()), 0)
        << file("stderr.txt");
    std::vector<std::string> r;
    for (const std::string& z : lines("stderr.txt")) {
      if (z.rfind("zolmgen: Hilfeseite ", 0) == 0) r.push_back(z.substr(20));
    }
    return r;
  }
  static std::string seite(const std::string& name) { return fs::canonical(HILFE_ORDNER).string() + "/" + name; }
};

/* The menu "Macro", its item "Fullscreen-Editor" (Alt and the letter, then
** the item's letter; Up first opens the drop-down where Alt+letter only
** marks the title and moves nothing that the letter needs where it opened
** it). */
const char* const kEditor = "key Alt+m\nkey Up\nkey f\n";

TEST_F(Hilfetaste, ImEditorOeffnetSieDieSeiteDesWortsUnterDemCursor) {
  const std::string kapitel = seite("KAP_2A/010_Fullscreen_Editor.html");
  const std::vector<std::string> s = seiten(
      std::string("key Enter\n") + kEditor +
      "type HILFE.TEST\nkey Enter\n"
      "type A$ = LEFT$(\"READ\", 2)\nkey Enter\n"
      "type B$ = PRTAB$(65) /* LEFT$\n"
      /* line 2: PRTAB$, then the LEFT$ of the comment */
      "key Home\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+F10\n"
      "key End\nkey Left\nkey Shift+F10\n"
      /* line 1: A$, LEFT$, the READ in quotes */
      "key Up\nkey Home\nkey Shift+F10\n"
      "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+F10\n"
      "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Shift+F10\n"
      "key Esc\nkey Alt+j\nkey Esc\nquit\n");
  const std::vector<std::string> erwartet = {seite("BEFEHLE/PRTAB.html"), kapitel, kapitel,
                                             seite("BEFEHLE/LEFT_.html"), kapitel};
  EXPECT_EQ(s, erwartet) << file("stderr.txt");
  for (const std::string& p : s) EXPECT_TRUE(fs::is_regular_file(p)) << p;
}

/* The statement list of the key overview (F1, F3 "Syntax Befehle"):
** the viewer of "ENABLE SCHALTER" opens its page, which leads to ENABLE's;
** that of LEFT$ the page of LEFT$. */
TEST_F(Hilfetaste, InDerAnweisungsanzeigeOeffnetSieDieSeiteDerAnweisung) {
  const std::vector<std::string> s =
      seiten(std::string("key Enter\n") + kEditor +
             "type HILFE.TEST\nkey Enter\n"
             "key F1\nkey F3\ntype ENABLE S\nkey Enter\ndump anzeige\nkey Shift+F10\nkey Esc\n"
             "type LEFT$\nkey Enter\nkey Shift+F10\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nquit\n");
  EXPECT_NE(file("anzeige.txt").find("Anweisung ENABLE SCHALTER"), std::string::npos) << file("anzeige.txt");
  const std::vector<std::string> erwartet = {seite("BEFEHLE/ENABLE_SCHALTER.html"), seite("BEFEHLE/LEFT_.html")};
  EXPECT_EQ(s, erwartet) << file("stderr.txt");
  ASSERT_FALSE(s.empty());
  std::ifstream in(s[0]);
  std::stringstream t;
  t << in.rdbuf();
  EXPECT_NE(t.str().find("url=ENABLE.html"), std::string::npos) << t.str();
}

}  // namespace
