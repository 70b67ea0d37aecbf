/*
** Tests of the automation driver and the display back ends: a small program
** (winprobe) runs under a script; its log shows which messages the scripted
** keys and clicks became, and the snapshot and dump files are checked. The
** same scenario runs under Xvfb with the sdl back end when xvfb-run exists.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/deadline.h"
#include "testsupport/pictures.h"

namespace {

std::string read_file(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct ProbeRun {
  int code;
  std::string log, err, dir;
};

std::string g_tmp;

ProbeRun run_probe(const std::string& script, const std::string& display, const std::string& extra_env = "",
              const std::string& wrapper = "") {
  static int n = 0;
  std::string dir = g_tmp + "/run" + std::to_string(++n);
  std::string mk = "mkdir -p " + dir;
  EXPECT_EQ(std::system(mk.c_str()), 0);
  std::string unset = wrapper.empty() ? "-u DISPLAY -u WAYLAND_DISPLAY " : "";
  std::string env = "env " + unset + "ZOLM_DISPLAY=" + display + " ZOLM_SNAPSHOTS=" + dir +
                    " ZOLM_PROBE_LOG=" + dir + "/log " + zolm_test::script_timeout(60) + " " + extra_env;
  if (!script.empty()) {
    std::ofstream(dir + "/script.txt") << script;
    env += " ZOLM_SCRIPT=" + dir + "/script.txt";
  }
  /* "@DIR@" in the wrapper stands for the run's folder. */
  std::string wrap = wrapper;
  for (size_t at; (at = wrap.find("@DIR@")) != std::string::npos;) wrap.replace(at, 5, dir);
  if (!wrap.empty()) env = wrap + " " + env;
  std::string cmd = env + " " + ZOLM_BINARY_DIR "/tests/winprobe 2>" + dir + "/err";
  int st = std::system(cmd.c_str());
  ProbeRun r;
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.log = read_file(dir + "/log");
  r.err = read_file(dir + "/err");
  r.dir = dir;
  return r;
}

using zolm_test::pixels_alike;

const char* kScript =
    "# keys, text, clicks, files\n"
    "wait idle\n"
    "key F1\n"
    "key Shift+F1\n"
    "key Alt+x\n"
    "type aÄöß@\n"
    "key Ctrl+A\n"
    "key Enter\n"
    "click 120 100\n"
    "wait 50\n"
    "click 80 100 double\n"
    "click 90 110 right\n"
    "snap shot\n"
    "dump text\n"
    "quit\n";

class Automation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/zolm-auto-XXXXXX";
    g_tmp = mkdtemp(tmpl);
  }
  static void TearDownTestSuite() {
    if (std::getenv("ZOLM_KEEP_TEST_FILES")) return;
    std::string rm = "rm -rf " + g_tmp;
    (void)!std::system(rm.c_str());
  }
  void check_scenario(const ProbeRun& r, int screen_w, int screen_h) {
    EXPECT_EQ(r.code, 0) << r.err;
    const char* want[] = {
        "keydown 112 59",  /* F1: virtual key and PC scan code */
        "keydown 16 42",   /* Shift */
        "syskeydown 18 56", "syskeydown 88 45", "syschar 120",  /* Alt+x */
        "char 97", "char 196", "char 246", "char 223", "char 64",  /* a Ä ö ß @ (code page 1252) */
        "char 1",          /* Ctrl+A */
        "keydown 13 28", "char 13",
        "lbuttondown 66 37", "lbuttondown 26 37", "lbuttondblclk 26 37", "rbuttondown 36 47",
        "close", "end",
    };
    size_t pos = 0;
    for (const char* w : want) {
      size_t at = r.log.find(std::string(w) + "\n", pos);
      EXPECT_NE(at, std::string::npos) << "missing or out of order: " << w << "\nlog:\n" << r.log;
      if (at != std::string::npos) pos = at;
    }
    EXPECT_EQ(r.log.find("keydown 112 59\nkeydown 112 59"), std::string::npos) << "Shift comes between";
    cairo_surface_t* png = cairo_image_surface_create_from_png((r.dir + "/shot.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), screen_w);
    EXPECT_EQ(cairo_image_surface_get_height(png), screen_h);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(png));
    int stride = cairo_image_surface_get_stride(png) / 4;
    EXPECT_EQ(px[0] & 0xFFFFFF, 0x008080u) << "desktop";
    uint32_t cap = px[(40 + 5) * stride + 50 + 200] & 0xFFFFFF;
    EXPECT_GT(cap & 0xFF, 0x80u) << "active caption of the main window: blue gradient " << std::hex << cap;
    EXPECT_LT(cap >> 16, 0x40u) << std::hex << cap;
    EXPECT_EQ(px[(40 + 150) * stride + 50 + 150] & 0xFFFFFF, 0xFFFFFFu) << "client area";
    cairo_surface_destroy(png);
    std::string dump = read_file(r.dir + "/text.txt");
    EXPECT_NE(dump.find("window 1 \"Prüfung\" class \"zolm_probe\" x 50 y 40 w 400 h 300 client 392x273 active"),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("  grid 1 \"Kunde: Müller\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("child \"zolm_wnd\" id 6001 x 8 y 150 w 120 h 60"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1801 \"&Konfiguration...\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("window 2 \"Unterfenster\" class \"zolm_wnd\" x 250 y 200 w 220 h 120"), std::string::npos)
        << dump;
  }
};

TEST_F(Automation, ScriptedRunHeadless) {
  ProbeRun r = run_probe(kScript, "headless");
  check_scenario(r, 1024, 768);
}

TEST_F(Automation, EndOfInputClosesTheMainWindowOnce) {
  ProbeRun r = run_probe("", "headless");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.log.find("close\nend\n"), std::string::npos) << r.log;
}

/* A program that refuses the close of the end of input and waits again
** ends with exit code 3, its files closed by the run time's hook all the
** same (nothing is left open for writing). */
TEST_F(Automation, ProgramThatKeepsWaitingEndsWithCode3) {
  ProbeRun r = run_probe("", "headless", "ZOLM_PROBE_REFUSE=1");
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("waits for input that cannot come"), std::string::npos) << r.err;
  EXPECT_EQ(r.log, "close\nfiles closed\n");
}

/* A question that waits when the end of input comes cannot be answered:
** no WM_CLOSE (which would end the program as if all had gone well), the
** question on stderr (its blank lines and the keys' "&" left out), the
** run time's hook closes the files, exit code 3. A question left by an
** exception no longer waits. */
TEST_F(Automation, AQuestionNobodyCanAnswerEndsTheRunWithCode3) {
  for (const char* script : {"", "wait idle\n"}) {
    ProbeRun r = run_probe(script, "headless", "ZOLM_PROBE_FRAGE=offen");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.err, "zolm: the program waits for an answer that cannot come; ended at the box \"Frage\": Weiter? "
                     "[Ja] [Nein]\n");
    EXPECT_EQ(r.log, "files closed\n");
  }
  ProbeRun r = run_probe("", "headless", "ZOLM_PROBE_FRAGE=verlassen");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.log.find("close\nend\n"), std::string::npos) << r.log;
}

TEST_F(Automation, UnknownCommandStopsTheRunWithItsLine) {
  ProbeRun r = run_probe("wait idle\njump 3\n", "headless");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("script line 2: unknown command \"jump\""), std::string::npos) << r.err;
}

/* Lines the driver must refuse as script errors (exit code 2, the line on
** stderr) instead of guessing what they mean. */
TEST_F(Automation, BadArgumentsAreScriptErrors) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"click 99999999999999999999 10", "out of range"},
      {"drag 0 0 2147483647 2147483647", "out of range"},
      {"move 10 -", "not a number"},
      {"wait 12abc", "not a number"},
      {"wait message 0", "out of range"},
      {"wait message zwei", "not a number"},
      {"wait idle 5", "wait needs idle, a time in ms or message [N]"},
      {"snap ../../escaped", "not a plain file name"},
      {"dump sub/x", "not a plain file name"},
      /* a script is UTF-8: Latin-1 bytes and an overlong form are no text */
      {"type Gr\xF6\xDF" "e", "the text to type is not UTF-8"},
      {"type a\xC0\xAF", "the text to type is not UTF-8"},
      {"key \xE4", "the key is not UTF-8"},
  };
  for (const Case& c : cases) {
    ProbeRun r = run_probe(std::string("wait idle\n") + c.line + "\nquit\n", "headless");
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_NE(r.err.find(std::string("script line 2: ")), std::string::npos) << c.line << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << ": " << r.err;
  }
  EXPECT_FALSE(std::ifstream(g_tmp + "/escaped.png").good());
}

/* A script that is no file (a device, a pipe nobody writes to) is refused
** at the start with exit code 2 and the reason, never read without end. */
TEST_F(Automation, AScriptThatIsNoFileIsRefused) {
  const std::string fifo = g_tmp + "/leitung";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& skript : {std::string("/dev/zero"), fifo}) {
    ProbeRun r = run_probe("", "headless", "ZOLM_SCRIPT=" + skript, "timeout -s KILL 120");
    EXPECT_EQ(r.code, 2) << skript << ": " << r.err;
    EXPECT_NE(r.err.find("zolm: cannot read the script " + skript + ": it is no regular file (a device, a pipe or a socket)"), std::string::npos)
        << skript << ": " << r.err;
  }
}

/* A time limit that is no number of seconds ends the run at its start
** with exit code 2, instead of a limit of 2 seconds for "2m" or the
** default for "abc". */
TEST_F(Automation, TimeLimitThatIsNoNumberOfSecondsIsRefused) {
  for (const char* t : {"abc", "2m", "0", "-5", "1.5", "99999999999"}) {
    ProbeRun r = run_probe("quit\n", "headless", std::string("ZOLM_SCRIPT_TIMEOUT=") + t);
    EXPECT_EQ(r.code, 2) << t;
    EXPECT_NE(r.err.find(std::string("ZOLM_SCRIPT_TIMEOUT \"") + t + "\" is not a number of seconds"),
              std::string::npos)
        << t << ": " << r.err;
  }
  EXPECT_EQ(run_probe("quit\n", "headless", zolm_test::script_timeout(30)).code, 0);
}

/* A script that cannot be read (missing, or a folder) ends the run at its
** start with exit code 2, instead of a run without a script that reports
** success. */
TEST_F(Automation, ScriptThatCannotBeReadIsRefused) {
  for (const std::string& script : {g_tmp + "/fehlt.txt", g_tmp}) {
    ProbeRun r = run_probe("", "headless", "ZOLM_SCRIPT=" + script);
    EXPECT_EQ(r.code, 2) << script;
    EXPECT_NE(r.err.find("cannot read the script " + script), std::string::npos) << script << ": " << r.err;
  }
}

/* The snapshot folder is made when it does not exist yet. */
TEST_F(Automation, SnapshotFolderIsMade) {
  ProbeRun r = run_probe("snap bild\nquit\n", "headless", "ZOLM_SNAPSHOTS=" + g_tmp + "/new/out");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::ifstream(g_tmp + "/new/out/bild.png").good());
}

/* Commands left when the program has ended are reported with exit code 5;
** comments and blank lines after the end are not commands. */
/* type types the whole rest of its line after the blank that ends the
** command, blanks in front and behind included. */
TEST_F(Automation, TypeKeepsTheBlanksAroundItsText) {
  ProbeRun r = run_probe("type  a b \nquit\n", "headless");
  EXPECT_EQ(r.code, 0) << r.err;
  std::string zeichen;
  for (size_t p = r.log.find("char "); p != std::string::npos; p = r.log.find("char ", p + 1))
    zeichen += r.log.substr(p, r.log.find('\n', p) - p) + ";";
  EXPECT_EQ(zeichen, "char 32;char 97;char 32;char 98;char 32;") << r.log;
}

TEST_F(Automation, CommandsLeftAtTheEndAreReported) {
  ProbeRun r = run_probe("quit\nkey Enter\n# comment\n\ntype abc\n", "headless");
  EXPECT_EQ(r.code, 5) << r.err;
  EXPECT_NE(r.err.find("2 commands not run, from line 2"), std::string::npos) << r.err;
  r = run_probe("quit\n# only a comment follows\n\n", "headless");
  EXPECT_EQ(r.code, 0) << r.err;
}

/* A "wait message" begins with the step before it: a program that ends at
** once after that step (here its own quit, as after a snapshot that a test
** waited for and a close from outside) has run it, comments between or
** not; another command is not begun early. */
TEST_F(Automation, AMessageWaitBeginsWithTheStepBeforeIt) {
  const struct {
    const char* script;
    int code;
  } faelle[] = {
      {"quit\nwait message\n", 0},
      {"quit\n# then\n\nwait message 2\n", 0},
      {"quit\nwait 10\n", 5},
      {"quit\nwait message\nkey Enter\n", 5},
  };
  for (const auto& f : faelle) {
    ProbeRun r = run_probe(f.script, "headless");
    EXPECT_EQ(r.code, f.code) << f.script << r.err;
  }
}

TEST_F(Automation, ScreenSizeFromTheEnvironment) {
  ProbeRun r = run_probe("snap s\nquit\n", "headless", "ZOLM_SCREEN=800x600");
  EXPECT_EQ(r.code, 0);
  cairo_surface_t* png = cairo_image_surface_create_from_png((r.dir + "/s.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), 800);
  cairo_surface_destroy(png);
}

/* A screen size or display the run cannot take is said on stderr; the run
** goes on with the default screen, headless. */
TEST_F(Automation, ScreenAndDisplayItCannotTakeAreSaid) {
  struct Case {
    const char* env;
    const char* message;
  } cases[] = {
      {"ZOLM_SCREEN=100x100",
       "ZOLM_SCREEN \"100x100\" is not WIDTHxHEIGHT from 320x200 to 8192x8192; the screen is 1024x768"},
      {"ZOLM_SCREEN=800x600px", "ZOLM_SCREEN \"800x600px\" is not WIDTHxHEIGHT"},
      {"ZOLM_SCREEN=abc", "ZOLM_SCREEN \"abc\" is not WIDTHxHEIGHT"},
      {"ZOLM_DISPLAY=SDL", "ZOLM_DISPLAY \"SDL\" is neither sdl, terminal nor headless; running headless"},
      /* a display that names no running server, chosen or by DISPLAY */
      {"ZOLM_DISPLAY=sdl DISPLAY=:9998", "the sdl display could not start; running headless"},
      {"ZOLM_DISPLAY= DISPLAY=:9998", "the sdl display could not start; running headless"},
  };
  for (const Case& c : cases) {
    /* the later assignment of env wins over the display run_probe sets */
    ProbeRun r = run_probe("snap s\nquit\n", "headless", c.env);
    EXPECT_EQ(r.code, 0) << c.env << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.env << ": " << r.err;
    cairo_surface_t* png = cairo_image_surface_create_from_png((r.dir + "/s.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 1024) << c.env;
    cairo_surface_destroy(png);
  }
  EXPECT_EQ(run_probe("quit\n", "headless", "ZOLM_SCREEN=800x600").err.find("ZOLM_SCREEN"), std::string::npos);
}

TEST_F(Automation, ScriptedRunUnderXvfbWithSdl) {
  /* Continuous integration installs xvfb (scripts/install-deps): there a
  ** missing xvfb-run is a failure, not a reason to skip. */
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    if (std::getenv("CI")) FAIL() << "xvfb-run is not installed";
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  /* xvfb-run sets DISPLAY for the program; the env call inside keeps it.
  ** xgrab reads the X screen while the program waits after its snapshot. */
  std::string script = kScript;
  script.insert(script.find("snap shot\n") + 10, "wait 3000\n");
  /* Tests of several builds may start servers at the same moment: each
  ** looks for a free display from a number of its own. */
  const std::string first = std::to_string(200 + getpid() % 700);
  ProbeRun r = run_probe(script, "sdl", "",
                         "xvfb-run -a -n " + first + " -s '-screen 0 1024x768x24' " ZOLM_BINARY_DIR
                         "/tests/xgrab @DIR@/shot.png @DIR@/screen.png");
  check_scenario(r, 1024, 768);
  EXPECT_EQ(r.err.find("could not start"), std::string::npos) << r.err;
  EXPECT_EQ(r.log.find("opengl loaded"), std::string::npos) << "the sdl display loaded an OpenGL driver";
  /* The display shows the windows as the program drew them (the caret
  ** blinks there, so a few pixels may differ). */
  cairo_surface_t* shot = cairo_image_surface_create_from_png((r.dir + "/shot.png").c_str());
  cairo_surface_t* screen = cairo_image_surface_create_from_png((r.dir + "/screen.png").c_str());
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS) << r.err;
  ASSERT_EQ(cairo_image_surface_get_width(screen), 1024);
  ASSERT_EQ(cairo_image_surface_get_height(screen), 768);
  EXPECT_GT(pixels_alike(shot, screen, 50, 40, 400, 300), 0.99) << "main window";
  EXPECT_GT(pixels_alike(shot, screen, 250, 200, 220, 120), 0.99) << "sub-window";
  cairo_surface_destroy(shot);
  cairo_surface_destroy(screen);
}

}  // namespace
