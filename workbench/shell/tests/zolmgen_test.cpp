/*
** zolmgen as a program, headless under automation scripts, in a folder whose
** libraries zolm-load made from the description layer's text fixtures.
** The stand-ins of the modules that are not built say on the standard error
** stream that they ran, with the libraries open at their call: the test
** reads the start-up's order and the open files from there.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "testsupport/scripted.h"

namespace {

class Zolmgen : public zolm_test::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_};
    for (const char* t : {"zolmdlib.txt", "zolmmlib.txt", "zolmhelp.txt"})
      argv.push_back(std::string(DESCR_TESTDATA) + "/" + t);
    win::SpawnOptions o;
    const int pid = win::spawn_process(argv, o);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, 60000, &code), 1);
    ASSERT_EQ(code, 0) << "zolm-load";
  }
  /* zolmgen under the script; its standard error stream into stderr.txt. */
  int starten(const std::string& script) {
    std::ofstream(dir_ + "/script.txt") << script;
    return run_process({"/bin/sh", "-c", "exec \"$0\" 2>stderr.txt", ZOLMGEN}, scripted_env());
  }
  /* The stand-ins' lines of the standard error stream. */
  std::vector<std::string> module() {
    std::vector<std::string> v;
    for (const std::string& z : lines("stderr.txt"))
      if (z.rfind("zolmgen: ", 0) == 0) v.push_back(z.substr(9));
    return v;
  }
  int pruefen(const std::string& name) { return run_process({ZOLMTREE_CHECK, "-q", dir_ + "/" + name}, {}); }
};

std::string aufruf(const char* name, const char* offen) {
  return std::string(name) + " ist noch nicht eingebaut (menuewahl 0, offene Dateien " + offen + ")";
}

/* The start: the parameter file and the conversion before any library
** opens, the main menu with ZOLMDLIB, ZOLMMLIB, ZOLMHELP and ZOLMMLOK open
** (files 1, 2, 9, 10) and the others closed; the end, by the close of the
** main window or by Esc in the main menu, runs the workbench end (ON EXIT)
** with the libraries still open, closes them cleanly and exits with 0. */
TEST_F(Zolmgen, StartsWithItsFourLibrariesAndEndsCleanly) {
  for (const char* ende : {"quit\n", "key Esc\n"}) {
    SetUp();
    ASSERT_EQ(starten("dump laeuft\n" + std::string(ende)), 0) << ende << file("stderr.txt");
    EXPECT_EQ(module(), (std::vector<std::string>{aufruf("progzol1", "keine"), aufruf("progkonv", "keine"),
                                                  aufruf("progzol2", "1 2 9 10"), aufruf("progende", "1 2 9 10")}))
        << ende;
    const std::string d = file("laeuft.txt");
    EXPECT_NE(d.find("window 1 \"ZOLMGEN\""), std::string::npos) << d;
    EXPECT_NE(d.find("Das Hauptmenü der Werkbank ist noch nicht eingebaut."), std::string::npos) << d;
    for (const char* bib : {"zolmdlib", "zolmmlib", "zolmhelp", "zolmmlok"})
      EXPECT_EQ(pruefen(bib), 0) << ende << ": " << bib << " closed cleanly";
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/zolmref.zol")) << "file 8 was not opened";
    TearDown();
  }
}

/* A library that cannot be opened (a folder in the place of one of its
** files) ends the workbench after the open error, with exit code 2; the
** workbench end runs, the main menu does not. */
TEST_F(Zolmgen, ALibraryThatCannotBeOpenedEndsWithExitCodeTwo) {
  struct Fall {
    const char* ordner;
    const char* offen;
  };
  const Fall faelle[] = {{"zolmhelp.zol", "1 2"}, {"zolmdlib.zol", "keine"}};
  for (const Fall& f : faelle) {
    SetUp();
    std::filesystem::remove(dir_ + "/" + f.ordner);
    std::filesystem::create_directories(dir_ + "/" + f.ordner);
    ASSERT_EQ(starten("dump box\nkey Enter\n"), 2) << f.ordner << file("stderr.txt");
    EXPECT_EQ(module(), (std::vector<std::string>{aufruf("progzol1", "keine"), aufruf("progkonv", "keine"),
                                                  aufruf("progende", f.offen)}))
        << f.ordner;
    const std::string box = file("box.txt");
    EXPECT_NE(box.find("window 2 \"Fehler\""), std::string::npos) << f.ordner << box;
    EXPECT_NE(box.find("Fehler bei Datei-OPEN "), std::string::npos) << f.ordner << box;
    TearDown();
  }
}

}  // namespace
