/*
** Acceptance of start-up, keys, window levels, timers and program end: the
** program rtprog (written the way generated programs look) runs headless,
** driven by an automation script, and is checked on its log (the key codes
** it read), the text dumps and screenshots it left, and its exit code. One
** run uses the sdl display under Xvfb, where the X screen is read back and
** compared with the program's own screenshot.
*/
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/deadline.h"
#include "testsupport/pictures.h"
#include "testsupport/scripted.h"
#include "testsupport/terminal.h"

namespace {

class Program : public zolm_test::ScriptedProgram {
 protected:
  /* Runs rtprog with the script and the scenario word; returns its exit code.
  ** Under Xvfb, xgrab writes the X screen to screen.png once the snapshot
  ** named by grab_after appeared. */
  int run(const std::string& scenario, const std::string& script, const std::string& display = "headless",
          bool xvfb = false, const std::string& grab_after = "") {
    std::ofstream(dir_ + "/script.txt") << script;
    std::vector<std::string> argv;
    /* Tests of several builds may start servers at the same moment: each
    ** looks for a free display from a number of its own. */
    if (xvfb)
      argv = {"xvfb-run", "-a", "-n", std::to_string(200 + win::current_process_id() % 700), "-s",
              "-screen 0 1024x768x24"};
    if (xvfb && !grab_after.empty())
      argv.insert(argv.end(), {ZOLM_BINARY_DIR "/tests/xgrab", dir_ + "/" + grab_after, dir_ + "/screen.png"});
    argv.push_back(RTPROG);
    argv.push_back(scenario);
    return run_process(argv, scripted_env(display));
  }

  /* The log's lines without the line ends. */
  std::vector<std::string> log() { return lines("rtprog.log"); }
};

TEST_F(Program, TypedKeysArriveAsKeyCodes) {
  ASSERT_EQ(run("tasten",
                "key F1\nkey Shift+F1\nkey F11\nkey Shift+F12\ntype a\xc3\xa4\xc3\x9f\n"
                "key Alt+F10\nkey Shift+F10\nkey Shift+Left\nkey Shift+PgUp\nkey Home\nkey Esc\n"
                "key Ctrl+A\nkey Shift+Tab\nclick 512 300\nwait 700\nclick 512 300 double\n"
                "wait 700\nclick 512 300 right\nkey F12\n"),
            0);
  /* 2100 is the menu command the program put into the type-ahead queue
  ** itself; the right click without handlers is the escape key (HOME$ is
  ** the Escape character in this program). */
  EXPECT_EQ(log(), (std::vector<std::string>{" 2100", " 1059", " 1084", " 1133", " 1136", " 97", " 132",
                                             " 225", " 1068", " 1093", " 1242", " 1243", " 1071", " 27",
                                             " 1", " 1015", "-1", "-1", "-2", " 27", " 1134",
                                             "DATEIEN ZU"}));
}

/* The keys of a real terminal (tmux) arrive as the key codes the same keys
** give when a script presses them: function keys and their Shift and Alt
** forms, cursor and paging keys with Shift, Ins, Del, Home, End, Tab and
** Shift+Tab, Ctrl and Alt with letters, Esc, umlauts typed in UTF-8. */
TEST_F(Program, TerminalKeysArriveAsTheScriptsKeys) {
  struct Taste {
    const char* tmux;    /* tmux's name, or text typed after "=" */
    const char* skript;  /* the script's line */
    size_t codes;        /* the key codes it gives (Alt with a letter: none) */
  } const tasten[] = {
      {"F1", "key F1", 1},          {"S-F1", "key Shift+F1", 1},     {"F11", "key F11", 1},
      {"S-F12", "key Shift+F12", 1}, {"M-F10", "key Alt+F10", 1},    {"S-F10", "key Shift+F10", 1},
      {"S-Left", "key Shift+Left", 1}, {"S-PPage", "key Shift+PgUp", 1}, {"Home", "key Home", 1},
      {"End", "key End", 1},        {"IC", "key Ins", 1},            {"DC", "key Del", 1},
      {"NPage", "key PgDn", 1},     {"Up", "key Up", 1},             {"Down", "key Down", 1},
      {"Right", "key Right", 1},    {"Tab", "key Tab", 1},           {"BTab", "key Shift+Tab", 1},
      {"Enter", "key Enter", 1},    {"BSpace", "key Backspace", 1},  {"C-a", "key Ctrl+A", 1},
      {"C-z", "key Ctrl+Z", 1},     {"M-x", "key Alt+x", 0},         {"Escape", "key Esc", 1},
      {"=a\xc3\xa4\xc3\x9f\xc3\x9c", "type a\xc3\xa4\xc3\x9f\xc3\x9c", 4},
  };
  std::string skript;
  for (const Taste& t : tasten) skript += std::string(t.skript) + "\n";
  ASSERT_EQ(run("tasten", skript + "key F12\n"), 0);
  const std::vector<std::string> soll = log();
  ASSERT_GT(soll.size(), 20u);
  std::remove((dir_ + "/rtprog.log").c_str());

  zolm_test::Terminal t(dir_, 80, 25, std::string(RTPROG) + " tasten", {"ZOLM_DISPLAY=terminal"});
  size_t zeilen = 1; /* the program's own first code */
  auto warten = [&](size_t n) {
    return zolm_test::wait_until([&] { return lines("rtprog.log").size() >= n; }, 30000);
  };
  for (const Taste& k : tasten) {
    /* each key once the one before arrived, so that no key follows an Esc
    ** at once (that is Alt) */
    ASSERT_TRUE(warten(zeilen)) << k.tmux << "\n" << file("rtprog.log");
    const std::string name = k.tmux;
    if (name[0] == '=') {
      t.type(name.substr(1));
    } else {
      t.key(name);
    }
    zeilen += k.codes;
  }
  ASSERT_TRUE(warten(zeilen));
  t.key("F12");
  EXPECT_EQ(t.wait_end(), 0) << t.screen();
  EXPECT_EQ(log(), soll);
}

TEST_F(Program, StartsWithTheGeometryAndCaptionOfItsSettings) {
  ASSERT_EQ(run("tasten", "dump start\nsnap start\nkey F12\n"), 0);
  const std::string d = file("start.txt");
  const int nc = win::GetSystemMetrics(win::SM_CYCAPTION) + 2 * win::GetSystemMetrics(win::SM_CYFRAME);
  const int cw = 560 * 1024 / 640 / 80, ch = (768 - nc) / 24 - 1;
  const int w = cw * 80 + 2 * win::GetSystemMetrics(win::SM_CXFRAME), h = (ch + 1) * 24 + nc;
  const std::string expect = "window 1 \"Zolm Laufzeit-Test\" class \"zolm_rtprog\" x " +
                             std::to_string((1024 - w) / 2) + " y " + std::to_string((768 - h) / 2) +
                             " w " + std::to_string(w) + " h " + std::to_string(h) + " client " +
                             std::to_string(cw * 80) + "x" + std::to_string((ch + 1) * 24);
  EXPECT_NE(d.find(expect), std::string::npos) << d;
  EXPECT_NE(d.find("level 0 current title \"Zolm Laufzeit-Test\" row 1 column 1 rows 24 columns 80"),
            std::string::npos);
  EXPECT_NE(d.find("1801 \"&Konfiguration...\""), std::string::npos);
  EXPECT_EQ(file("start.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(Program, WindowLevelsOpenAndCloseWithTheirGeometry) {
  ASSERT_EQ(run("fenster", "type 1\ndump l1\nsnap l1\ntype 2\ndump l2\ntype c\ndump l3\ntype c\nkey F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{" 49", "WTIEFE 1", " 50", "WTIEFE 2", " 99", "WTIEFE 1",
                                             " 5009", "WTIEFE 1", " 99", "WTIEFE 0", " 5009",
                                             "WTIEFE 0", " 1134", "WTIEFE 0", "DATEIEN ZU"}));
  const int nc = win::GetSystemMetrics(win::SM_CYCAPTION) + 2 * win::GetSystemMetrics(win::SM_CYFRAME);
  const int cw = 560 * 1024 / 640 / 80, lh = (768 - nc) / 24;
  const int mw = cw * 80 + 2 * win::GetSystemMetrics(win::SM_CXFRAME), mh = lh * 24 + nc;
  const int mx = (1024 - mw) / 2, my = (768 - mh) / 2;
  const int top = my + win::GetSystemMetrics(win::SM_CYCAPTION) + win::GetSystemMetrics(win::SM_CYFRAME);
  const int half = win::GetSystemMetrics(win::SM_CXFRAME) / 2;
  const int fw = 2 * win::GetSystemMetrics(win::SM_CXDLGFRAME);
  const int fh = win::GetSystemMetrics(win::SM_CYCAPTION) + 2 * win::GetSystemMetrics(win::SM_CYDLGFRAME);
  auto level = [&](int n, const char* title, int row, int col, int rows, int cols) {
    return "level " + std::to_string(n) + " current title \"" + title + "\" row " + std::to_string(row) +
           " column " + std::to_string(col) + " rows " + std::to_string(rows) + " columns " +
           std::to_string(cols) + " x " + std::to_string(mx + (col - 1) * cw + half) + " y " +
           std::to_string(top + (row - 1) * lh) + " w " + std::to_string(cols * cw + fw) + " h " +
           std::to_string(rows * lh + fh);
  };
  const std::string l1 = file("l1.txt"), l2 = file("l2.txt"), l3 = file("l3.txt");
  EXPECT_NE(l1.find(level(1, "Fenster eins", 7, 21, 10, 40)), std::string::npos) << l1;
  EXPECT_NE(l2.find(level(2, "Zwei", 3, 5, 5, 20)), std::string::npos) << l2;
  EXPECT_EQ(l3.find("level 2"), std::string::npos);
  EXPECT_NE(l3.find(level(1, "Fenster eins", 7, 21, 10, 40)), std::string::npos) << l3;
  EXPECT_EQ(file("l1.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(Program, UserTimersRaiseTheirEvents) {
  /* the timers tick every 100 ms and stop after three and two ticks; the
  ** wait gives a busy machine time for them */
  ASSERT_EQ(run("timer", "wait " + std::to_string(zolm_test::deadline_ms(1000)) + "\nkey F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"TIMER 1", "TIMER2 1", "TIMER 2", "TIMER2 2", "TIMER 3",
                                             " 1134", "DATEIEN ZU"}));
}

TEST_F(Program, ExitMacroThatRefusesKeepsTheProgramRunning) {
  ASSERT_EQ(run("ende", "quit\nkey a\nquit\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"EXIT 1", " 5003", " 97", "EXIT 2", "DATEIEN ZU"}));
}

/* SIGFPE does not end the program: an int division by zero, the smallest
** int divided by -1, a 64-bit remainder by zero, a division by zero with
** the floating-point trap enabled and a SIGFPE the program sends itself
** each show the run time's error; RETURN closes it and the program goes on
** with quotient and remainder 0, with the floating-point division's
** infinity, and after the sent signal. */
TEST_F(Program, FloatingPointSignalIsShownAndTheProgramGoesOn) {
  std::string script;
  for (int i = 0; i < 5; ++i) script += "dump fpe" + std::to_string(i) + "\nkey Enter\n";
  ASSERT_EQ(run("fpe", script + "key F12\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{"DIV 0", "MIN 0", "REST 0", "FLT 1", "RAISE 1", " 5009", " 1134",
                                             "DATEIEN ZU"}));
  for (int i = 0; i < 5; ++i) {
    const std::string d = file("fpe" + std::to_string(i) + ".txt");
    EXPECT_NE(d.find("Floating-point error. Wird ignoriert. Bitte RETURN dr\xc3\xbc" "cken."), std::string::npos)
        << i << "\n" << d;
  }
}

TEST_F(Program, EndOfInputClosesTheMainWindow) {
  /* Without a script line left and nothing else to wait for, the display
  ** closes the main window as its close box would: a normal end. */
  ASSERT_EQ(run("tasten", "key F1\n"), 0);
  EXPECT_EQ(log(), (std::vector<std::string>{" 2100", " 1059", "DATEIEN ZU"}));
}

TEST_F(Program, ThreeProgramsRunAtTheSameTime) {
  /* There is no limit on programs of the run time that run at once: the
  ** third one started shows its window and runs like the first two. Each
  ** says when it is up (its first dump) and stays a while after it, longer
  ** than a busy machine may take to start the others. */
  std::vector<int> pids;
  for (int i = 1; i <= 3; ++i) {
    const std::string d = dir_ + "/p" + std::to_string(i);
    win::make_directory(d);
    std::ofstream(d + "/script.txt") << "dump bereit\nwait " << zolm_test::deadline_ms(1000)
                                     << "\ndump laeuft\nkey F12\n";
    win::SpawnOptions o;
    o.cwd = d;
    o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + d + "/script.txt", "ZOLM_SNAPSHOTS=" + d,
                 "ZOLM_SCREEN=1024x768", zolm_test::script_timeout(60)};
    pids.push_back(win::spawn_process({RTPROG, "tasten"}, o));
    ASSERT_GT(pids.back(), 0);
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string bereit = dir_ + "/p" + std::to_string(i) + "/bereit.txt";
    ASSERT_TRUE(zolm_test::wait_until([&] { return win::file_exists(bereit); }, 30000)) << "program " << i;
  }
  for (int pid : pids) EXPECT_TRUE(win::process_running(pid)) << "all three run at once";
  for (int i = 1; i <= 3; ++i) {
    int code = -1;
    ASSERT_EQ(win::wait_process(pids[i - 1], zolm_test::deadline_ms(60000), &code), 1);
    EXPECT_EQ(code, 0);
    const std::string d = dir_ + "/p" + std::to_string(i);
    std::ifstream in(d + "/laeuft.txt");
    std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("window 1 \"Zolm Laufzeit-Test\""), std::string::npos) << "program " << i;
    std::ifstream lg(d + "/rtprog.log");
    std::string log((std::istreambuf_iterator<char>(lg)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log, " 2100\r\n 1134\r\nDATEIEN ZU\r\n") << "program " << i;
    for (const auto& e : win::find_files(d, "*")) win::remove_file(d + "/" + e.name);
    win::remove_directory(d);
  }
}

TEST_F(Program, IdleCostsNoProcessorTime) {
  /* The dump is written once the program waits for input with nothing to
  ** do; the measurement starts after it, however long the start took on a
  ** busy machine. */
  std::ofstream(dir_ + "/script.txt") << "dump bereit\nwait 2000\nkey F12\n";
  win::SpawnOptions o;
  o.cwd = dir_;
  o.env_set = {"ZOLM_DISPLAY=headless", "ZOLM_SCRIPT=" + dir_ + "/script.txt", "ZOLM_SNAPSHOTS=" + dir_};
  int pid = win::spawn_process({RTPROG, "tasten"}, o);
  ASSERT_GT(pid, 0);
  auto cpu_ticks = [pid]() {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream f(s.substr(s.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && f >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
  };
  ASSERT_TRUE(zolm_test::wait_until([&] { return win::file_exists(dir_ + "/bereit.txt"); }, 30000, 50))
      << "the program never became idle";
  const long before = cpu_ticks();
  win::sleep_ms(800);
  const long after = cpu_ticks();
  int code = -1;
  ASSERT_EQ(win::wait_process(pid, zolm_test::deadline_ms(60000), &code), 1);
  EXPECT_EQ(code, 0);
  /* 800 ms of waiting for a key: well below a tenth of a processor. */
  EXPECT_LT(after - before, 8);
}

using zolm_test::pixels_alike;

TEST_F(Program, RunsUnderXvfbWithTheSdlDisplay) {
  /* Continuous integration installs xvfb (scripts/install-deps): there a
  ** missing xvfb-run is a failure, not a reason to skip. */
  if (!win::file_exists("/usr/bin/xvfb-run")) {
    if (win::get_env("CI")) FAIL() << "xvfb-run is not installed";
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  ASSERT_EQ(run("fenster", "key F1\ntype 1\nsnap sdl\ndump sdl\nwait 3000\nkey Shift+F2\ntype c\nkey F12\n",
                "sdl", true, "sdl.png"),
            0);
  EXPECT_EQ(log(), (std::vector<std::string>{" 1059", "WTIEFE 0", " 49", "WTIEFE 1", " 1085", "WTIEFE 1",
                                             " 99", "WTIEFE 0", " 5009", "WTIEFE 0", " 1134", "WTIEFE 0",
                                             "DATEIEN ZU"}));
  /* The X screen shows the main window and the sub-window where the dump
  ** places them, with the pixels of the program's own screenshot: real
  ** windows, not only surfaces. */
  cairo_surface_t* shot = cairo_image_surface_create_from_png((dir_ + "/sdl.png").c_str());
  cairo_surface_t* screen = cairo_image_surface_create_from_png((dir_ + "/screen.png").c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(screen), cairo_image_surface_get_width(shot));
  ASSERT_EQ(cairo_image_surface_get_height(screen), cairo_image_surface_get_height(shot));
  std::istringstream dump(file("sdl.txt"));
  int windows = 0;
  for (std::string l; std::getline(dump, l);) {
    const size_t at = l.find("\" x ");
    int x, y, w, h;
    if (l.rfind("window ", 0) != 0 || at == std::string::npos ||
        std::sscanf(l.c_str() + at + 2, "x %d y %d w %d h %d", &x, &y, &w, &h) != 4)
      continue;
    ++windows;
    EXPECT_GT(pixels_alike(shot, screen, x, y, w, h), 0.99) << l;
  }
  EXPECT_EQ(windows, 2) << file("sdl.txt");
  cairo_surface_destroy(shot);
  cairo_surface_destroy(screen);
}

}  // namespace
