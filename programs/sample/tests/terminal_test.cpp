/*
** The sample program in its UNIX form, in a real terminal: generated with
** --target unix from the sample's descriptions, built by the compile script
** zolmcc it comes with (through zolm-batch), and run under tmux, where it
** starts on the terminal display because its input and output are a
** terminal. A person's data entry: two articles entered (umlauts typed and
** shown), shown again after a restart, paged with F3 and F4, one changed and
** one deleted, each answering the program's message box; the file holds what
** was entered. The screen agrees with the program's own dump. The faults:
** a terminal too small, TERM unknown, a hang-up and the signals that end a
** program; the terminal is given back as it was found on every way out.
*/
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel.h"
#include "testsupport/deadline.h"
#include "testsupport/shell.h"
#include "testsupport/terminal.h"

namespace {

using zolm_test::Terminal;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using zolm_test::shell;

class SampleTerminal : public ::testing::Test {
 protected:
  /* The UNIX form built once for all tests, as a user builds it. */
  static void SetUpTestSuite() {
    build_ = win::temp_directory() + "/zolm-unixsample-" + std::to_string(win::current_process_id());
    std::filesystem::remove_all(build_);
    std::filesystem::create_directories(build_);
    const std::string src = SAMPLE_SOURCES;
    std::string out;
    std::string on(27, 'J'), mid(40, 'J'), end(17, 'J');
    const std::string cmd = "cd " + Terminal::quote(build_) + " && " + ZOLM_LOAD + " --dir . " + src + "/artikel.txt " +
                            src + "/zolmbsp1.txt " + src + "/macros.txt && " + ZOLM_GENERATE +
                            " --quiet --target unix --switches '" + on + " " + mid + " " + end + "' ZOLMBSP1 && " +
                            ZOLM_BATCH + " zolmcc";
    built_ = shell(cmd, &out) == 0 && std::filesystem::exists(build_ + "/zolmbsp1");
    build_log_ = out + slurp(build_ + "/zolmcc");
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(build_); }

  void SetUp() override {
    ASSERT_TRUE(built_) << build_log_;
    dir_ = build_ + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir_);
  }

  /* The program in a terminal of cols x rows (after the shell command
  ** `before`), the terminal's modes noted (stty) before it and again when it
  ** ended; then the shell says "Programmende" with its exit status and
  ** waits for Enter, so that everything the program wrote shows. */
  std::unique_ptr<Terminal> start(int cols = 80, int rows = 25, const std::vector<std::string>& env = {},
                                  const std::string& before = "") {
    const std::string cmd = "sh -c " + Terminal::quote("stty -g > before.txt; " + before + build_ +
                                                       "/zolmbsp1; r=$?; stty -g > after.txt; "
                                                       "echo \"Programmende $r\"; read x; exit $r");
    return std::make_unique<Terminal>(dir_, cols, rows, cmd, env);
  }
  /* The exit status of the program that start() started, once it ended
  ** (-1 when it did not). */
  static int ended(Terminal& t) {
    if (!t.wait_for("Programmende ")) return -1;
    const std::string s = t.screen();
    const int status = std::atoi(s.c_str() + s.find("Programmende ") + 13);
    t.key("Enter");
    t.wait_end();
    return status;
  }
  /* The terminal's modes after the program are those before it. */
  void given_back() {
    const std::string before = slurp(dir_ + "/before.txt"), after = slurp(dir_ + "/after.txt");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, before) << "the terminal was not given back as it was found";
  }
  /* Types the fields of an article in the mode "Erfassen" and saves it. */
  void enter(Terminal& t, const std::string& nr, const std::string& name, const std::string& price,
             const std::string& date) {
    t.type(nr);
    t.key("Enter");
    ASSERT_TRUE(t.wait_cursor_row(4)) << t.screen();
    t.type(name);
    ASSERT_TRUE(t.wait_for(name)) << t.screen();
    t.key("Enter");
    t.type(price);
    t.key("Enter");
    t.type(date);
    t.key("Enter");
    ASSERT_TRUE(t.wait_for("Datensatz speichern")) << t.screen();
    EXPECT_TRUE(t.wait_for("< Ja >")) << t.screen();
    /* every button with the blanks inside its brackets, the longest too */
    EXPECT_NE(t.screen().find("< Abbrechen >"), std::string::npos) << t.screen();
    t.key("J");
    ASSERT_TRUE(t.wait_gone("Datensatz speichern")) << t.screen();
  }
  /* Chooses a mode at the mode question. */
  void mode(Terminal& t, const char* key, const char* shown) {
    ASSERT_TRUE(t.wait_for("< 1=Erfassen >")) << t.screen();
    t.key(key);
    ASSERT_TRUE(t.wait_for(std::string(" ") + shown + " ")) << t.screen();
  }

  /* The program's process: the child of the terminal's shell. */
  static int program_pid(Terminal& t) {
    const int sh = t.pid();
    const std::string kids = slurp("/proc/" + std::to_string(sh) + "/task/" + std::to_string(sh) + "/children");
    return std::atoi(kids.c_str());
  }
  /* Row r of a dump's grid of level 0, without the blanks at its end. */
  static std::string dump_row(const std::string& dump, int r) {
    size_t p = dump.find("level 0 ");
    for (int i = 0; i <= r && p != std::string::npos; ++i) {
      p = dump.find("\n  |", p);
      if (p != std::string::npos) p += 4;
    }
    if (p == std::string::npos) return "<no row>";
    std::string row = dump.substr(p, dump.find("|\n", p) - p);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }

  static std::string build_, build_log_;
  static bool built_;
  std::string dir_;
};

std::string SampleTerminal::build_, SampleTerminal::build_log_;
bool SampleTerminal::built_ = false;

TEST_F(SampleTerminal, EntersShowsPagesChangesAndDeletesArticles) {
  {
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "1", "Erfassen"));
    ASSERT_NO_FATAL_FAILURE(enter(*t, "7001", "Schraube Müller", "123", "01022024"));
    ASSERT_NO_FATAL_FAILURE(enter(*t, "7002", "Mutter Größe M8", "5", "03032024"));
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  given_back();
  {
    /* after a restart: shown, paged */
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "4", "Anzeigen"));
    t->type("7001");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Bezeichnung: Schraube Müller")) << t->screen();
    /* the rows below come in the same update, which tmux may take in parts */
    ASSERT_TRUE(t->wait_for("01.02.2024")) << t->screen();
    EXPECT_EQ(t->row(3), "   Artikel-Nr:  7001");
    EXPECT_EQ(t->row(5), "   Preis:         123,00");
    EXPECT_EQ(t->row(6), "   Datum:       01.02.2024");
    /* the caret in the next field */
    int col = 0, row = 0;
    bool shown = false;
    t->wait_cursor_row(4);
    t->cursor(&col, &row, &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(row, 4);
    EXPECT_GE(col, 16);
    t->key("Up");
    t->key("F3");
    t->key("F3");
    ASSERT_TRUE(t->wait_for("Bezeichnung: Mutter Größe M8")) << t->screen();
    t->key("F4");
    ASSERT_TRUE(t->wait_for("Bezeichnung: Schraube Müller")) << t->screen();
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  {
    /* 7002 gets another price, 7001 goes */
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "2", "Ändern"));
    t->type("7002");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Mutter Größe M8")) << t->screen();
    t->key("Enter");
    t->type("99");
    t->key("Enter");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Datensatz ändern")) << t->screen();
    t->key("J");
    ASSERT_TRUE(t->wait_gone("Datensatz ändern")) << t->screen();
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  {
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "3", "Löschen"));
    t->type("7001");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Datensatz löschen")) << t->screen();
    t->key("J");
    ASSERT_TRUE(t->wait_gone("Datensatz löschen")) << t->screen();
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  {
    /* the check: 7001 is gone (the status line says so), 7002 changed */
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "4", "Anzeigen"));
    t->type("7001");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Datensatz nicht gefunden")) << t->screen();
    EXPECT_EQ(t->row(24).rfind(" Datensatz nicht gefunden", 0), 0u) << t->screen();
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  {
    auto t = start();
    ASSERT_NO_FATAL_FAILURE(mode(*t, "4", "Anzeigen"));
    t->type("7002");
    t->key("Enter");
    ASSERT_TRUE(t->wait_for("Mutter Größe M8")) << t->screen();
    EXPECT_TRUE(t->wait_for("Preis:          99,00")) << t->screen();
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  std::string check;
  EXPECT_EQ(shell(std::string(ZOLMTREE_CHECK) + " " + Terminal::quote(dir_ + "/artikel"), &check), 0) << check;
  EXPECT_NE(check.find(" 1 records"), std::string::npos) << check;
}

/* Driven by a script, the terminal shows the character grid of the
** program's own dump, row for row, and the status line below it. */
TEST_F(SampleTerminal, TheScreenShowsTheGridOfTheDump) {
  /* the script then waits while the test compares, however long that takes */
  std::ofstream(dir_ + "/script.txt") << "key 1\ntype 7003\nkey Enter\ntype Größe\ndump d\nwait "
                                      << zolm_test::deadline_ms(30000) << "\n";
  auto t = start(80, 25, {"ZOLM_SCRIPT=script.txt", zolm_test::script_timeout(120)});
  ASSERT_TRUE(t->wait_for("Bezeichnung: Größe")) << t->screen();
  /* the dump is written at the program's next idle moment, whole */
  ASSERT_TRUE(zolm_test::wait_until([&] { return std::filesystem::exists(dir_ + "/d.txt"); }, 30000));
  const std::string dump = slurp(dir_ + "/d.txt");
  ASSERT_NE(dump.find("level 0 "), std::string::npos) << dump;
  /* and the terminal shows all of its update once tmux has taken it */
  zolm_test::wait_until(
      [&] {
        for (int r = 0; r < 24; ++r)
          if (t->row(r) != dump_row(dump, r)) return false;
        return t->row(24).find("Einfg") != std::string::npos;
      },
      30000, 50);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(t->row(r), dump_row(dump, r)) << "row " << r << "\n" << t->screen();
  EXPECT_NE(t->row(24).find("Einfg"), std::string::npos) << t->screen();
  t->key("Escape");
  EXPECT_EQ(ended(*t), 0) << t->screen();
  given_back();
}

/* Too small a terminal says so in one line and takes no keys; made large
** enough, it shows the program, which goes on where it was. */
TEST_F(SampleTerminal, ATerminalTooSmallSaysSoUntilItIsLargeEnough) {
  auto t = start(70, 20);
  /* the whole line, cut at the terminal's width: the program may still be
  ** writing it when its start shows */
  const std::string zeile = "Terminal zu klein: 80 x 25 Zeichen nötig, es hat 70 x 20.";
  ASSERT_TRUE(t->wait_for(zeile)) << t->screen();
  EXPECT_EQ(t->row(0), zeile);
  t->key("1");
  t->resize(80, 25);
  ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
  EXPECT_NE(t->row(1).find("Artikelstamm"), std::string::npos) << t->screen();
  /* and repaints whole when it grows further */
  t->resize(100, 30);
  ASSERT_TRUE(t->wait_gone("zu klein")) << t->screen();
  EXPECT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
  t->key("Escape");
  EXPECT_EQ(ended(*t), 0) << t->screen();
  given_back();
}

/* An Esc that the program reads just before the resize that follows it at
** once is an Esc: it ends the program from the mode box, as without the
** resize (it was taken for the Alt of the resize and lost). */
TEST_F(SampleTerminal, AnEscTogetherWithAResizeIsAnEsc) {
  auto t = start(80, 25);
  ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
  t->key_then_resize("Escape", 100, 30);
  EXPECT_EQ(ended(*t), 0) << t->screen();
  given_back();
}

/* The line that says the terminal is too small fits any width it is shown
** in, shortened the narrower the terminal is. */
TEST_F(SampleTerminal, TheTooSmallLineFitsTheWidth) {
  const struct {
    int cols, rows;
    const char* zeile;
  } faelle[] = {
      {60, 20, "Terminal zu klein: 80 x 25 Zeichen nötig, es hat 60 x 20."},
      {40, 20, "Zu klein: 80 x 25 nötig, hat 40 x 20"},
      {20, 10, "Zu klein: 80 x 25"},
  };
  for (const auto& f : faelle) {
    auto t = start(f.cols, f.rows);
    ASSERT_TRUE(t->wait_for(f.zeile)) << f.cols << "\n" << t->screen();
    EXPECT_EQ(t->row(0), f.zeile);
    EXPECT_EQ(t->row(1), "") << "one line";
    const int pid = program_pid(*t);
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(ended(*t), 0) << t->screen();
    t.reset();
    given_back();
  }
}

/* Ctrl+C in a field that neither the program nor the field editor binds
** it to ends the program as SIGINT does: the main window closes and the
** terminal is given back. */
TEST_F(SampleTerminal, CtrlCWhereNothingBindsItEndsTheProgram) {
  auto t = start();
  ASSERT_NO_FATAL_FAILURE(mode(*t, "1", "Erfassen"));
  t->type("71");
  ASSERT_TRUE(t->wait_for("71")) << t->screen();
  t->key("C-c");
  EXPECT_EQ(ended(*t), 0) << t->screen();
  EXPECT_EQ(t->screen().find("Unzulässige Eingabe"), std::string::npos) << t->screen();
  given_back();
}

/* A second SIGTERM ends the program at once, whatever the terminal's input
** gave it to do: random keys, escape sequences and mouse reports, then two
** signals; the terminal comes back as it was, each round. */
TEST_F(SampleTerminal, ASecondSigtermEndsTheProgramWhateverItsInput) {
  for (unsigned runde = 1; runde <= 4; ++runde) {
    auto t = start();
    ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
    const int pid = program_pid(*t);
    ASSERT_GT(pid, 0);
    std::string eingabe;
    unsigned zufall = runde * 2654435761u;
    const char* folgen[] = {"\033[", "\033O", "\033[M", "\033[<", "\033", ";", "~", "1", "5", "A", "P"};
    for (int i = 0; i < 400; ++i) {
      zufall = zufall * 1103515245u + 12345u;
      const unsigned z = (zufall >> 16) & 0x7fff;
      if (z % 3 == 0) eingabe += folgen[z % (sizeof folgen / sizeof *folgen)];
      else eingabe += static_cast<char>(32 + z % 95);
    }
    t->type(eingabe);
    kill(pid, SIGTERM);
    kill(pid, SIGTERM);
    EXPECT_NE(ended(*t), -1) << "round " << runde << ": the program still runs\n" << t->screen();
    t.reset();
    given_back();
  }
}

/* An unknown or missing TERM runs on a plain vt100, which is said once;
** without colours the focused button stands reversed. */
TEST_F(SampleTerminal, AnUnknownTerminalIsTakenForAVt100) {
  for (const char* term : {"TERM=zolm-unbekannt", "TERM="}) {
    auto t = start(80, 25, {term});
    ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << term << "\n" << t->screen();
    EXPECT_NE(t->screen(true).find("\033[7m"), std::string::npos) << term;
    t->key("Escape");
    ASSERT_TRUE(t->wait_for("Programmende 0")) << t->screen();
    const std::string joined = t->joined();
    EXPECT_EQ(ended(*t), 0);
    const std::string said = std::string(term) == "TERM=" ? "zolm: TERM is not set; the terminal is taken for a vt100"
                                                          : "zolm: the terminal type \"zolm-unbekannt\" is unknown; "
                                                            "the terminal is taken for a vt100";
    EXPECT_NE(joined.find(said), std::string::npos) << joined;
    EXPECT_EQ(joined.find(said), joined.rfind(said)) << "said once\n" << joined;
    t.reset();
    given_back();
  }
}

/* SIGTERM and SIGINT end the input: the program closes its main window as
** its close box would and ends; a crash signal ends it at once. The
** terminal comes back as it was each time, and after an error message that
** ends the program too. */
TEST_F(SampleTerminal, TheTerminalIsGivenBackOnEveryWayOut) {
  for (int sig : {SIGTERM, SIGINT, SIGSEGV}) {
    auto t = start();
    ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
    const int pid = program_pid(*t);
    ASSERT_GT(pid, 0);
    kill(pid, sig);
    const int status = ended(*t);
    if (sig == SIGSEGV) {
      EXPECT_NE(status, 0) << sig;
    } else {
      EXPECT_EQ(status, 0) << sig << "\n" << t->screen();
    }
    t.reset();
    given_back();
  }
  /* a file that cannot be written: the error, then the end */
  dir_ += "/voll";
  std::filesystem::create_directories(dir_);
  auto t = start(80, 25, {}, "ulimit -f 2; ");
  ASSERT_TRUE(t->wait_for("Fehler bei Datei-OPEN ARTIKEL")) << t->screen();
  t->key("Enter");
  /* what the program wrote to stderr meanwhile shows when the screen is gone */
  ASSERT_TRUE(t->wait_for("Programmende 0")) << t->screen();
  EXPECT_NE(t->screen().find("Fehler bei Datei-OPEN ARTIKEL 1072 27"), std::string::npos) << t->screen();
  EXPECT_EQ(ended(*t), 0);
  t.reset();
  given_back();
}

/* A hang-up (the terminal goes away) ends the program as the close of its
** window does: the article saved before is in the file, which is sound. */
TEST_F(SampleTerminal, AHangUpEndsTheProgramWithItsFilesClosed) {
  auto t = std::make_unique<Terminal>(dir_, 80, 25, build_ + "/zolmbsp1");
  ASSERT_NO_FATAL_FAILURE(mode(*t, "1", "Erfassen"));
  ASSERT_NO_FATAL_FAILURE(enter(*t, "7001", "Schraube Müller", "123", "01022024"));
  t->type("7002");
  ASSERT_TRUE(t->wait_for("7002")) << t->screen();
  const int pid = t->pid();
  t.reset();
  /* the program goes, on its own */
  zolm_test::wait_until([&] { return kill(pid, 0) != 0; }, 30000);
  EXPECT_NE(kill(pid, 0), 0) << "the program still runs after the hang-up";
  std::string check;
  EXPECT_EQ(shell(std::string(ZOLMTREE_CHECK) + " " + Terminal::quote(dir_ + "/artikel"), &check), 0) << check;
  EXPECT_NE(check.find(" 1 records"), std::string::npos) << check;
}

/* A click where the terminal reports the mouse goes to what its cell shows:
** the mode button clicked chooses its mode, press and release together as a
** fast click sends them. */
TEST_F(SampleTerminal, AClickChoosesWhatItsCellShows) {
  auto t = start();
  ASSERT_TRUE(t->wait_for("< 3=Löschen >")) << t->screen();
  int row = -1, col = -1;
  ASSERT_TRUE(t->cell_of("3=L", &row, &col)) << t->screen();
  /* the terminal's report (X10): button, column and row, each plus 32 */
  auto report = [&](int button) {
    return std::string("\033[M") + static_cast<char>(32 + button) + static_cast<char>(33 + col) +
           static_cast<char>(33 + row);
  };
  t->type(report(0) + report(3));
  ASSERT_TRUE(t->wait_for(" Löschen ")) << t->screen();
  t->key("Escape");
  EXPECT_EQ(ended(*t), 0) << t->screen();
  given_back();
}

/* Mouse reports that no terminal sends are dropped and the program goes on:
** an SGR report of 33 parameters (36 bytes; the decoding of ncurses kept
** them in a buffer of its own, which it overflowed, and the program ended),
** one cut off by other input, and one whose number has too many digits. A
** click in the SGR form after them chooses what its cell shows. */
TEST_F(SampleTerminal, HostileMouseReportsAreDroppedAndTheProgramGoesOn) {
  auto t = start();
  ASSERT_TRUE(t->wait_for("< 3=Löschen >")) << t->screen();
  int row = -1, col = -1;
  ASSERT_TRUE(t->cell_of("3=L", &row, &col)) << t->screen();
  t->type("\033[<" + std::string(32, ';') + "1");
  t->type("\033[<0;5;\033[<0;1234567;3M");
  const std::string cell = std::to_string(col + 1) + ";" + std::to_string(row + 1);
  t->type("\033[<0;" + cell + "M\033[<0;" + cell + "m");
  ASSERT_TRUE(t->wait_for(" Löschen ")) << t->screen();
  t->key("Escape");
  EXPECT_EQ(ended(*t), 0) << t->screen();
  given_back();
}

/* A terminal of eight colours gets only those; a program of the Windows form
** runs in the terminal too when ZOLM_DISPLAY asks for it, its button bar as
** a line of key labels above the grid. */
TEST_F(SampleTerminal, EightColoursAndTheWindowsForm) {
  {
    auto t = start(80, 25, {"TERM=xterm"});
    ASSERT_TRUE(t->wait_for("< 1=Erfassen >")) << t->screen();
    const std::string e = t->screen(true);
    EXPECT_EQ(e.find("38;5;"), std::string::npos) << e;
    EXPECT_EQ(e.find("48;5;"), std::string::npos) << e;
    EXPECT_NE(e.find("\033[4"), std::string::npos) << e;
    t->key("Escape");
    EXPECT_EQ(ended(*t), 0) << t->screen();
  }
  Terminal t(dir_, 80, 26, ZOLMSAMPLE, {"ZOLM_DISPLAY=terminal"});
  ASSERT_TRUE(t.wait_for("< 1=Erfassen >")) << t.screen();
  t.key("1");
  ASSERT_TRUE(t.wait_gone("< 1=Erfassen >")) << t.screen();
  ASSERT_TRUE(t.wait_for("Artikel-Nr:  ______")) << t.screen();
  EXPECT_EQ(t.row(0).rfind(" F1 ", 0), 0u) << t.screen();
  EXPECT_NE(t.row(0).find(" F9 Bei"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(2).find("Erfassen"), std::string::npos) << t.screen();
  EXPECT_NE(t.row(4).find("Artikel-Nr:  ______"), std::string::npos) << t.screen();
  t.key("Escape");
  EXPECT_EQ(t.wait_end(), 0) << t.screen();
}

}  // namespace
