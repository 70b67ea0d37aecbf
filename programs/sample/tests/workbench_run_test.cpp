/*
** `make run`'s start command, scripts/run-workbench, on the headless
** display: the first run loads the sample into the working directory and
** opens the workbench on it; a later run keeps what the user changed there;
** a damaged library is named with its repair and nothing is written over
** it; without a display the command says so and fails; and a new user's
** road: the sample's program description opened and changed, the program
** generated, built and started, the change still there in the next run.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "testsupport/shell.h"

namespace {

namespace fs = std::filesystem;

using zolm_test::shell;

class RunWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm-runwb-" + std::to_string(win::current_process_id());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ + "/skript.txt") << "wait 200\nsnap start\nquit\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  /* The start command as `make run` gives it, with the start directory in
  ** the test's folder and the display named by `display`. The scripted
  ** run's own time limit ends a hang; `timeout` is the last resort. */
  int starten(std::string* out, const std::string& display = "ZOLM_DISPLAY=headless") {
    return shell("env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLM_DISPLAY " + display + " ZOLM_SCRIPT=" + dir_ +
                     "/skript.txt ZOLM_SNAPSHOTS=" + dir_ + " " + zolm_test::script_timeout(120) + " timeout " +
                     std::to_string(zolm_test::deadline_s(150)) + " " + RUN_WORKBENCH + " " + BUILD_DIR + " " + dir_ +
                     "/wb",
                 out);
  }
  std::string macros() {
    std::string out;
    shell(std::string(ZOLM_DUMP) + " " + dir_ + "/wb/Beispiel/zolmmlib.mcr", &out);
    return out;
  }
  /* A file the runs wrote into the test's folder. */
  std::string datei(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
  }
  /* Waits for a file that the started program writes beside the workbench. */
  bool erscheint(const std::string& name) {
    return zolm_test::wait_until([&] { return fs::exists(dir_ + "/" + name); }, 60000, 100);
  }
  /* Waits until no process works below the folder any more (the started
  ** program writes its settings when it ends). */
  void ohne_prozesse() {
    zolm_test::wait_until(
        [&] {
          std::error_code f;
          for (const fs::directory_entry& e : fs::directory_iterator("/proc", f)) {
            std::error_code g;
            if (fs::read_symlink(e.path() / "cwd", g).string().rfind(dir_, 0) == 0) return false;
          }
          return true;
        },
        60000, 100);
  }
  std::string dir_;
};

TEST_F(RunWorkbench, TheFirstRunLoadsTheSampleAndALaterRunKeepsTheUsersChange) {
  std::string out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string beispiel = dir_ + "/wb/Beispiel";
  for (const char* f : {"zolmdlib", "zolmmlib", "zolmmlib.mcr", "zolmbsp1.pgm"})
    EXPECT_TRUE(fs::exists(beispiel + "/" + f)) << f;
  EXPECT_TRUE(fs::exists(dir_ + "/wb/zol4dat.dat")) << "the workbench ran in its start directory";
  EXPECT_TRUE(fs::exists(dir_ + "/start.png"));
  const std::string vorher = macros();
  ASSERT_NE(vorher.find("ZOLMBSP1.ANLEGEN"), std::string::npos) << vorher;

  /* The user's own macro library replaces the sample's. */
  std::ofstream(dir_ + "/eigen.txt") << "library = MACROS\nname = \"zolmmlib\"\n\n[macro]\nname = \"EIGEN.TEST\"\n"
                                        "line = \"FEHLER = 1\"\n";
  ASSERT_EQ(shell(std::string(ZOLM_LOAD) + " --dir " + beispiel + " --replace " + dir_ + "/eigen.txt", &out), 0)
      << out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string nachher = macros();
  EXPECT_NE(nachher.find("EIGEN.TEST"), std::string::npos) << nachher;
  EXPECT_EQ(nachher.find("ZOLMBSP1.ANLEGEN"), std::string::npos) << "the sample was loaded again:\n" << nachher;
}

TEST_F(RunWorkbench, ADamagedLibraryIsNamedWithItsRepairAndKept) {
  std::string out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string index = dir_ + "/wb/Beispiel/zolmdlib.i1";
  std::ofstream(index, std::ios::binary | std::ios::trunc) << std::string(100, '\x5a');
  EXPECT_EQ(starten(&out), 2) << out;
  EXPECT_NE(out.find("zolmtree-check --repair " + dir_ + "/wb/Beispiel/zolmdlib"), std::string::npos) << out;
  EXPECT_EQ(fs::file_size(index), 100u) << "the damaged library was written over";
}

TEST_F(RunWorkbench, WithoutADisplayItSaysHowToGetOne) {
  std::string out;
  EXPECT_EQ(starten(&out, ""), 1) << out;
  EXPECT_NE(out.find("ssh -X"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ + "/wb/Beispiel/zolmdlib")) << "nothing is prepared for nobody";
}

/* The first hour: the main menu's "Programm" ("Verwalten
** Programm-Beschreibungen") opens the sample's program
** description ZOLMBSP1 with its text, which the user changes; the
** generator generates it (F12, the OPEN modes taken with F12), builds it
** (F10) and starts it (Shift+F1): its first mask shows. The next run opens
** the description with the change. */
TEST_F(RunWorkbench, ANewUsersRoadFromTheDescriptionToTheRunningProgram) {
  std::ofstream(dir_ + "/skript.txt") << "wait 200\nkey Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n"
                                         "dump beschreibung\nkey End\ntype  neu\nkey Enter\nkey Esc\nkey Esc\n"
                                         "key Alt+g\ntype ZOLMBSP1\nkey Tab\nkey F12\ndump open\nkey F12\n"
                                         "dump generiert\nkey F10\ndump gebaut\nkey Shift+F1\nwait 500\nkey Esc\nquit\n";
  std::ofstream(dir_ + "/kind.txt") << "wait 200\ndump programm\nsnap programm\nquit\n";
  std::string out;
  ASSERT_EQ(shell("env -u DISPLAY -u WAYLAND_DISPLAY ZOLM_DISPLAY=headless ZOLM_SCRIPT=" + dir_ +
                      "/skript.txt ZOLM_CHILD_SCRIPT=" + dir_ + "/kind.txt ZOLM_SNAPSHOTS=" + dir_ + " " +
                      zolm_test::script_timeout(120) + " timeout " + std::to_string(zolm_test::deadline_s(150)) +
                      " " + RUN_WORKBENCH + " " + BUILD_DIR + " " + dir_ + "/wb",
                  &out),
            0)
      << out;
  EXPECT_NE(datei("beschreibung.txt").find("Beispielprogramm Artikelstamm"), std::string::npos)
      << datei("beschreibung.txt");
  ASSERT_TRUE(erscheint("programm.txt")) << out << datei("gebaut.txt");
  EXPECT_NE(datei("programm.txt").find("Artikelstamm"), std::string::npos) << datei("programm.txt");
  ohne_prozesse();

  std::ofstream(dir_ + "/skript.txt") << "wait 200\nkey Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n"
                                         "dump wieder\nkey Esc\nkey Esc\nquit\n";
  ASSERT_EQ(starten(&out), 0) << out;
  EXPECT_NE(datei("wieder.txt").find("Beispielprogramm Artikelstamm neu"), std::string::npos) << datei("wieder.txt");
}

/* The geometry ("x .. y .. w .. h ..") of the main window in a dump. */
std::string hauptfenster(const std::string& dump) {
  const size_t a = dump.find("window 1 ");
  const size_t x = dump.find(" x ", a), c = dump.find(" client", a);
  if (a == std::string::npos || x == std::string::npos || c == std::string::npos) return "no main window in: " + dump;
  return dump.substr(x + 1, c - x - 1);
}

/* The main window's size in the workbench's settings file. */
std::string gespeichert(const std::string& ini) {
  std::string v;
  for (const char* k : {"\npixel_x=", "\npixel_y=", "\npixel_x_rest=", "\npixel_y_rest=", "\nfonthoe="}) {
    const size_t a = ini.find(k);
    v += a == std::string::npos ? std::string(k + 1) + "?" : ini.substr(a + 1, ini.find('\n', a + 1) - a - 1);
    v += " ";
  }
  return v;
}

/* The mask designer sizes the workbench's screen to the mask (24 rows, the
** cells shrunk to fit the screen) while it runs: left with Esc, or by the
** program end while it is open, the main window has its own size and cells
** again, and the settings file keeps that size for the next run. (Character
** mode: in graphics mode the palette, a program of its own, would take the
** script's keys.) */
TEST_F(RunWorkbench, TheMaskDesignerLeavesTheWindowInItsOwnSize) {
  std::string out;
  ASSERT_EQ(starten(&out), 0) << out;
  const std::string eigen = gespeichert(datei("wb/zolmgen.ini"));
  ASSERT_EQ(eigen.find('?'), std::string::npos) << eigen;
  /* the designer's mode, line 184 of the parameter file: character mode */
  std::string parameter = datei("wb/zol4dat.dat");
  size_t zeile = 0;
  for (int n = 1; n < 184 && zeile != std::string::npos; ++n) zeile = parameter.find("\r\n", zeile) + 2;
  ASSERT_LT(zeile, parameter.size());
  parameter.replace(zeile, parameter.find("\r\n", zeile) - zeile, "0");
  std::ofstream(dir_ + "/wb/zol4dat.dat", std::ios::binary) << parameter;

  const std::string bis_designer = "wait 200\ndump vorher\nkey Alt+p\nkey Enter\ntype ZOLMBSP1\nkey Enter\n"
                                   "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                                   "key F12\nkey F12\ndump designer\n";
  const struct {
    const char* wie;
    std::string danach;
  } faelle[] = {
      {"Esc", "key Esc\ndump nachher\nsnap nachher\nkey Esc\nkey Esc\nquit\n"},
      {"program end", "quit\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wie);
    std::ofstream(dir_ + "/skript.txt") << bis_designer << f.danach;
    ASSERT_EQ(starten(&out), 0) << out;
    const std::string vorher = hauptfenster(datei("vorher.txt")), designer = datei("designer.txt");
    EXPECT_NE(designer.find("level 0 current title \"ZOLMGEN Verwalten Programm-Beschreibungen\" row 1 column 1 "
                            "rows 24"),
              std::string::npos)
        << "no designer:\n" << designer;
    EXPECT_NE(designer.find("@G_GRAPH.ICO"), std::string::npos) << "not in character mode";
    EXPECT_NE(hauptfenster(designer), vorher) << "the designer's grid did not need other cells";
    if (f.danach != "quit\n") {
      EXPECT_EQ(hauptfenster(datei("nachher.txt")), vorher);
    }
    EXPECT_EQ(gespeichert(datei("wb/zolmgen.ini")), eigen);
  }
}

}  // namespace
