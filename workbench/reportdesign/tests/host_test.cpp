/*
** The layout editor in a workbench of its own (rephost) on screens of
** different heights: the window's rows follow the last line of the text
** up to what the screen holds.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class Bildschirm : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_, std::string(REPORT_TESTDATA) + "/kunde.txt",
                                     std::string(REPORT_TESTDATA) + "/macros.txt"};
    for (const char* t : {"zolmdlib.txt", "zolmhelp.txt"}) argv.push_back(std::string(DESCR_TESTDATA) + "/" + t);
    ASSERT_EQ(run_process(argv, {}), 0) << "zolm-load";
  }
  /* The dump of report n's editor on a screen of the given size. */
  std::string editor(int n, const std::string& schirm) {
    std::ofstream(dir_ + "/script.txt") << "dump a\nkey Esc\n";
    std::vector<std::string> env;
    for (const std::string& e : scripted_env()) {
      if (e.rfind("ZOLM_SCREEN=", 0) != 0) env.push_back(e);
    }
    env.push_back("ZOLM_SCREEN=" + schirm);
    env.push_back("ZOLM_TEST_REPORT=" + std::to_string(n));
    const int rc = run_process({REPHOST}, env);
    EXPECT_EQ(rc, 0) << schirm;
    return file("a.txt");
  }
};

/* A text whose last line is 40 opens 40 rows on a screen 1024 pixels high
** and 31 on one 600 high; a text whose last line is 20 opens 24 rows. */
TEST_F(Bildschirm, TheRowsFollowTheTextAndTheScreen) {
  struct Fall {
    int bericht;
    const char* schirm;
    const char* masse;
  } faelle[] = {{2, "1280x1024", " rows 40 columns 80 "},
                {2, "1024x600", " rows 31 columns 80 "},
                {3, "1280x1024", " rows 24 columns 80 "},
                {4, "640x480", " rows 24 columns 80 "}};
  for (const Fall& f : faelle) {
    const std::string d = editor(f.bericht, f.schirm);
    EXPECT_NE(d.find(f.masse), std::string::npos) << f.bericht << " " << f.schirm << "\n" << d.substr(0, 400);
  }
}

}  // namespace

namespace {

/* Ending the workbench while the editor runs asks to save a changed
** report: Esc refuses the end and the editor goes on; "N" lets the
** workbench end (its end module runs) without saving. */
TEST_F(Bildschirm, TheProgramEndAsksForAChangedReport) {
  std::ofstream(dir_ + "/script.txt") << "type abc\nquit\ndump frage\nkey Esc\ndump weiter\nquit\nkey Tab\nkey Enter\n";
  std::vector<std::string> env = scripted_env();
  env.push_back("ZOLM_TEST_REPORT=5");
  const int rc = run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", REPHOST}, env);
  EXPECT_EQ(rc, 0) << file("stderr.txt");
  EXPECT_NE(file("frage.txt").find("Der Report wurde verändert. Änderungen speichern ?"), std::string::npos)
      << file("frage.txt");
  EXPECT_NE(file("weiter.txt").find("|abc"), std::string::npos) << "the editor goes on";
  EXPECT_EQ(file("weiter.txt").find("speichern ?"), std::string::npos);
  EXPECT_NE(file("stderr.txt").find("progende gerufen"), std::string::npos) << file("stderr.txt");
}

}  // namespace

namespace {

/* F8 in the attribute dialog goes to the macro field; F10 there opens the
** workbench's macro editor on the macro named, and Esc comes back to the
** dialog at the macro field; Esc there goes to the kind field. */
TEST_F(Bildschirm, F10OpensTheMacroEditorOnTheFieldsMacro) {
  std::ofstream(dir_ + "/script.txt") << "key F12\nkey F8\ntype KUNDE.DATUM\nkey F10\ndump editor\nkey Esc\n"
                                         "dump dialog\nkey Esc\ntype H\ndump art\nkey Esc\nkey Esc\n";
  std::vector<std::string> env = scripted_env();
  env.push_back("ZOLM_TEST_REPORT=1");
  EXPECT_EQ(run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", REPHOST}, env), 0) << file("stderr.txt");
  const std::string editor = file("editor.txt");
  EXPECT_NE(editor.find("\"Macro-Editor\""), std::string::npos) << editor;
  EXPECT_NE(editor.find("|DATUM = 0 "), std::string::npos) << editor;
  EXPECT_NE(file("dialog.txt").find("|Macro vorher  KUNDE.DATUM "), std::string::npos) << file("dialog.txt");
  /* Esc in the macro field goes to the kind field, and stays there */
  EXPECT_NE(file("art.txt").find("\"H=Hilfsfeld\" focus"), std::string::npos) << file("art.txt");
  EXPECT_NE(file("art.txt").find("|Macro vorher  KUNDE.DATUM "), std::string::npos) << file("art.txt");
}

}  // namespace
