/*
** zolmgen as a program, headless under automation scripts, in a folder whose
** libraries zolm-load made from the description layer's text fixtures.
** The stand-ins of the modules that are not built say on the standard error
** stream that they ran, with the libraries open at their call: the test
** reads the open files from there. A parameter file names the folder as the
** working directory, unless a test starts without one (the first start).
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
  /* A folder with a short name: a working directory has at most 64
  ** characters. */
  void SetUp() override {
    ScriptedProgram::SetUp();
    std::filesystem::remove_all(dir_);
    static int nummer = 0;
    dir_ = win::temp_directory() + "/zg" + std::to_string(win::current_process_id()) + "_" + std::to_string(++nummer);
    std::filesystem::remove_all(dir_);
    win::make_directory(dir_);
    std::vector<std::string> argv = {ZOLM_LOAD, "--dir", dir_};
    for (const char* t : {"zolmdlib.txt", "zolmmlib.txt", "zolmhelp.txt"})
      argv.push_back(std::string(DESCR_TESTDATA) + "/" + t);
    win::SpawnOptions o;
    const int pid = win::spawn_process(argv, o);
    int code = -1;
    ASSERT_EQ(win::wait_process(pid, 60000, &code), 1);
    ASSERT_EQ(code, 0) << "zolm-load";
    arbeitsverzeichnis(dir_ + "/");
  }
  /* A parameter file whose line 2 names the working directory. */
  void arbeitsverzeichnis(const std::string& pfad) {
    std::ofstream f(dir_ + "/zol4dat.dat", std::ios::binary);
    f << "1\r\n" << pfad << "\r\n";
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

/* The start: the parameter file and the state file before any library
** opens, the main menu with ZOLMDLIB, ZOLMMLIB, ZOLMHELP and ZOLMMLOK open
** (files 1, 2, 9, 10) and the others closed; the end, by the close of the
** main window or by Esc in the main menu, runs the workbench end (ON EXIT),
** which writes both files, closes the libraries cleanly and exits with 0. */
TEST_F(Zolmgen, StartsWithItsFourLibrariesAndEndsCleanly) {
  for (const char* ende : {"quit\n", "key Esc\n"}) {
    SetUp();
    ASSERT_EQ(starten("dump laeuft\n" + std::string(ende)), 0) << ende << file("stderr.txt");
    EXPECT_EQ(module(), (std::vector<std::string>{aufruf("progzol2", "1 2 9 10")})) << ende;
    const std::string d = file("laeuft.txt");
    EXPECT_NE(d.find("window 1 \"ZOLMGEN\""), std::string::npos) << d;
    EXPECT_NE(d.find("Das Hauptmenü der Werkbank ist noch nicht eingebaut."), std::string::npos) << d;
    for (const char* bib : {"zolmdlib", "zolmmlib", "zolmhelp", "zolmmlok"})
      EXPECT_EQ(pruefen(bib), 0) << ende << ": " << bib << " closed cleanly";
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/zolmref.zol")) << "file 8 was not opened";
    const std::vector<std::string> p = lines("zol4dat.dat");
    ASSERT_EQ(p.size(), 207u) << ende;
    EXPECT_EQ(p[1], dir_ + "/") << ende;
    EXPECT_EQ(lines("zol4dat2.dat").size(), 143u) << ende;
    TearDown();
  }
}

/* The first start in an empty folder: the working directory "Beispiel"
** below it is created after the question, the libraries are made there,
** and the end writes the parameter file of the first start and the state
** file of the new directory (which counts as converted). */
TEST_F(Zolmgen, FirstStartCreatesTheExampleDirectoryAndWritesBothFiles) {
  std::filesystem::remove(dir_ + "/zol4dat.dat");
  ASSERT_EQ(starten("dump frage\nkey Enter\nkey Esc\n"), 0) << file("stderr.txt");
  const std::string frage = file("frage.txt");
  EXPECT_NE(frage.find("Das Verzeichnis "), std::string::npos) << frage;
  EXPECT_NE(frage.find("existiert nicht. Anlegen ?"), std::string::npos) << frage;
  EXPECT_EQ(module(), (std::vector<std::string>{aufruf("progzol2", "1 2 9 10")}));
  const std::vector<std::string> p = lines("zol4dat.dat");
  ASSERT_EQ(p.size(), 207u);
  EXPECT_EQ(p[1], dir_ + "/Beispiel/");
  const std::pair<int, const char*> erwartet[] = {{39, "17"}, {122, "1"}, {184, "1"}, {196, "25"}, {41, "N"},
                                                   {116, "3"}, {3, "50"}, {4, "100"},  {38, "60"},  {1, "1"}};
  for (const auto& [n, wert] : erwartet) EXPECT_EQ(p[static_cast<size_t>(n - 1)], wert) << "line " << n;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Beispiel/zolmdlib.zol")) << "the libraries of the new directory";
  const std::vector<std::string> z = text_lines(file("Beispiel/zol4dat2.dat"));
  ASSERT_EQ(z.size(), 143u);
  for (int n : {53, 137, 143}) EXPECT_EQ(z[static_cast<size_t>(n - 1)], "J") << "state line " << n;
}

/* A library that cannot be opened (a folder in the place of one of its
** files) ends the workbench after the open error, with exit code 2; the
** workbench end runs (it writes the parameter file), the main menu does
** not. */
TEST_F(Zolmgen, ALibraryThatCannotBeOpenedEndsWithExitCodeTwo) {
  for (const char* ordner : {"zolmhelp.zol", "zolmdlib.zol"}) {
    SetUp();
    std::filesystem::remove(dir_ + "/" + ordner);
    std::filesystem::create_directories(dir_ + "/" + ordner);
    ASSERT_EQ(starten("dump box\nkey Enter\n"), 2) << ordner << file("stderr.txt");
    EXPECT_TRUE(module().empty()) << ordner;
    EXPECT_EQ(lines("zol4dat.dat").size(), 207u) << ordner;
    const std::string box = file("box.txt");
    EXPECT_NE(box.find("window 2 \"Fehler\""), std::string::npos) << ordner << box;
    EXPECT_NE(box.find("Fehler bei Datei-OPEN "), std::string::npos) << ordner << box;
    TearDown();
  }
}

}  // namespace
