#include <gtest/gtest.h>

#include <string>

#include "values/tests/screen_recorder.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

namespace {

using zolm_test::ScreenRecorder;
using zolm_test::Shown;

/* The program's ON MESSAGE macro for the tests. */
std::vector<std::string> g_handed;
int g_macro_ok1 = 0;
// Records "number:text:type", for example "5:an das Macro:0". The text is taken by its length, so
// no terminator is relied on. Overwriting ok1 and sending a message from inside let the test see
// that the caller restores ok1 and does not call the macro recursively.
int on_message(int macro) {
  g_handed.push_back(std::to_string(macro) + ":" + std::string(e_meld->p, static_cast<size_t>(e_meld->len)) +
                     ":" + std::to_string(e_mtyp));
  g_macro_ok1 = ok1;
  ok1 = 4711;
  __mess("aus dem Macro");  // shown, not handed to the macro again
  return 1;
}

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.install();
    // With 1 an error goes to the box; with 0 it stands on the message line until RETURN.
    win_err_fl = 1;
    mainmess_fl = 1;
    meldz = 23;
    // Pointer and number are cleared together, since both must be set before a message is handed
    // to a macro.
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    g_handed.clear();
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    stderr_text = ::testing::internal::GetCapturedStderr();
    gfunkma[92] = nullptr;
    gfunknr[92] = 0;
    screen.uninstall();
    win_err_fl = 1;
  }
  ScreenRecorder screen;
  std::string stderr_text;
};

// Types checked here: __mess 0, __mess_maske 2, __gmess 3, __mess_feld 4. Errors give 1 and
// run-time errors 9 in the tests below.
TEST_F(Messages, EveryKindSetsMessagetypeAndFindsItsLine) {
  __mess("eins");
  EXPECT_EQ(e_mtyp, 0);
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_EQ(screen.shown[0].where, "main");
  EXPECT_EQ(screen.shown[0].row, 23);
  EXPECT_EQ(screen.shown[0].highlighted, 1);
  EXPECT_EQ(mflag, 1);
  __mess_feld("Hinweis");
  EXPECT_EQ(e_mtyp, 4);
  EXPECT_EQ(screen.shown.back().highlighted, 0);
  __gmess("");
  EXPECT_EQ(e_mtyp, 3);
  EXPECT_EQ(screen.shown.back().text, "");  // clears the line
  EXPECT_EQ(mflag, 0);
  __mess_maske("Maske");
  EXPECT_EQ(e_mtyp, 2);
  // In a sub-window the notices go to its bottom line; MESSAGE still to the main line.
  screen.level = 1;
  __mess_feld("unten");
  EXPECT_EQ(screen.shown.back().where, "window");
  EXPECT_EQ(screen.shown.back().row, 10);  // meldz 23, at most the window's 10 rows
  EXPECT_EQ(screen.shown.back().highlighted, 3);  // window pair 1: written invers (pair 3)
  __mess("oben");
  EXPECT_EQ(screen.shown.back().where, "main");
  // Clearing mainmess_fl sends MESSAGE to the sub-window too, where before only the notices went.
  mainmess_fl = 0;
  __mess("im Fenster");
  EXPECT_EQ(screen.shown.back().where, "window");
}

TEST_F(Messages, StatusLineTakesMessagesAndMessagelineIsCorrected) {
  screen.status_line = 1;
  __mess("Status");
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_EQ(screen.shown[0].where, "status");
  screen.status_line = 0;
  meldz = 0;
  __mess("korrigiert");
  EXPECT_EQ(screen.shown.back().row, 23);
  EXPECT_EQ(meldz, 23);
  // A text longer than the line is cut to columns - 2.
  __mess(std::string(100, 'x').c_str());
  EXPECT_EQ(screen.shown.back().text.size(), 78u);
}

TEST_F(Messages, ErrorsWaitForReturnOrShowTheBoxAndAlwaysReachStderr) {
  __errmes("Fehler im Box");
  EXPECT_EQ(e_mtyp, 1);
  EXPECT_EQ(screen.last_box(), "Fehler im Box");
  win_err_fl = 0;
  // RETURN is 13: two keys are refused, the third ends the wait and 'y' stays queued, which leaves
  // one key.
  screen.keys = {'x', 27, 13, 'y'};
  __mess_fehler("warte");
  EXPECT_EQ(screen.beeps, 2);  // x and Esc beep, RETURN ends
  EXPECT_EQ(screen.keys.size(), 1u);
  ASSERT_GE(screen.shown.size(), 3u);
  EXPECT_EQ(screen.shown[screen.shown.size() - 2].text, "warte");
  EXPECT_EQ(screen.shown.back().text, "");  // line cleared afterwards
  // Without keys (-1: no more input) it does not hang.
  screen.keys.clear();
  __mess_fehler("ohne Tasten");
  // Reading the text ends the capture, so a new one is started below for TearDown.
  stderr_text = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(stderr_text.find("Fehler im Box\n"), std::string::npos);
  EXPECT_NE(stderr_text.find("warte\n"), std::string::npos);
  EXPECT_NE(stderr_text.find("ohne Tasten\n"), std::string::npos);
  ::testing::internal::CaptureStderr();
}

TEST_F(Messages, LongRunTimeErrorsAreSplitAtTheLastBlank) {
  win_err_fl = 0;
  std::string first(70, 'a');
  // The blank is at position 71, inside the permitted range, so the parts are 70 and 29 characters
  // long and the blank itself is dropped.
  std::string text = first + " " + std::string(29, 'b');  // 100 characters
  const std::string keep = text;
  EXPECT_EQ(__mess_fehler(text.c_str()), 1);
  std::vector<std::string> lines;
  for (const Shown& s : screen.shown) {
    // Clearing the line after each wait is recorded as an empty text and is no part of the
    // message.
    if (!s.text.empty()) lines.push_back(s.text);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], std::string(29, 'b'));
  EXPECT_EQ(text, keep);  // the caller's text is untouched
  // The blank must lie at positions 3..79: one at position 90 does not count.
  screen.shown.clear();
  std::string late = std::string(89, 'c') + " d";
  EXPECT_EQ(__mess_fehler(late.c_str()), 0);
  // In box mode nothing is split.
  win_err_fl = 1;
  EXPECT_EQ(__mess_fehler(text.c_str()), 0);
  EXPECT_EQ(screen.last_box(), text);
}

TEST_F(Messages, OnMessageReceivesTheTextInsteadOfTheScreen) {
  gfunkma[92] = on_message;
  gfunknr[92] = 5;
  ok1 = 12;
  ok2 = 34;
  __mess("an das Macro");
  __mess_fehler(OEM("Tabellenüberlauf"));
  ASSERT_EQ(g_handed.size(), 2u);
  EXPECT_EQ(g_handed[0], "5:an das Macro:0");
  EXPECT_EQ(g_handed[1], std::string("5:") + OEM("Tabellenüberlauf") + ":9");
  // The value comes from the second call. The first call left 4711 in ok1, so 12 shows that it was
  // restored between the two.
  EXPECT_EQ(g_macro_ok1, 12);
  EXPECT_EQ(ok1, 12);  // restored after the macro
  EXPECT_EQ(ok2, 34);
  // The macro's own MESSAGE went to the screen; nothing waited.
  ASSERT_EQ(screen.shown.size(), 2u);
  EXPECT_EQ(screen.shown[0].text, "aus dem Macro");
  EXPECT_TRUE(screen.boxes().empty());
  // Bound without a macro number: not armed.
  gfunknr[92] = 0;
  __mess("wieder normal");
  EXPECT_EQ(g_handed.size(), 2u);
}

TEST_F(Messages, ResultPairTexts) {
  struct Case {
    int ok1, ok2;
    std::string want;
  } cases[] = {
      {2002, 0, " " + win::error_text(2)},
      {1099, 0, " Fehler 1099 0"},
      {1051, 5, " " + win::error_text(5)},
      {1065, 926, " Datensatz wurde inzwischen verändert."},
      {1065, 924, ""},
      {1203, 0, " Server nicht mehr verfügbar."},
      {1201, 0, "Fehler beim Verbindungsaufbau mit dem Server"},
      {1071, 920, " Datendatei <datei> nicht vorhanden."},
  };
  for (const Case& c : cases) {
    // The routine appends: text already in the buffer has to survive.
    char buf[256] = "Vorher:";
    __fehlertext(buf, c.ok1, c.ok2);
    EXPECT_EQ(win::oem_to_utf8(buf), "Vorher:" + c.want) << c.ok1 << "/" << c.ok2;
  }
  // The cases above take their expected text from error_text itself, so its wording is pinned once
  // here.
  EXPECT_EQ(win::error_text(2), "No such file or directory");
}

TEST_F(Messages, FileErrorTextsWithTheResultPair) {
  ok1 = 0;
  __dateifehler("Datei  ");
  EXPECT_EQ(screen.last_box(), "Datei  ");
  ok1 = 2002;
  ok2 = 0;
  __dateifehler("Datei  ");
  // With ok1 set, trailing blanks are cut before the pair is added: "Datei  " becomes "Datei 2002
  // 0." plus the system text.
  EXPECT_EQ(screen.last_box(), "Datei 2002 0." + win::error_text(2));
  ok1 = 1051;
  ok2 = 13;
  __dateifehler("Lesen");
  EXPECT_EQ(screen.last_box(), "Lesen 1051 13." + win::error_text(13));
  ok1 = 1061;
  ok2 = 906;
  __dateifehler("Lesen");
  // This pair has no text, so the period is left out as well.
  EXPECT_EQ(screen.last_box(), "Lesen 1061 906");
  EXPECT_EQ(screen.beeps, 4);
  win::set_last_error(win::ERR_NOENT);
  __errno_mes("Fehler ");
  EXPECT_EQ(screen.last_box(), "Fehler 2.No such file or directory");
}

TEST_F(Messages, MessageTable) {
  EXPECT_EQ(win::oem_to_utf8(meldtab[0]), "Nur numerische Zeichen zulässig");
  EXPECT_EQ(win::oem_to_utf8(meldtab[49]), "Tabellenüberlauf");
  EXPECT_EQ(win::oem_to_utf8(meldtab[73]), "&1=Erfassen;&2=Ändern;&3=Löschen;&4=Anzeigen;&Abbrechen");
  EXPECT_EQ(win::oem_to_utf8(meldtab[74]),
            "Nicht genügend Hauptspeicher (RAM) vorhanden. Programm wird abgebrochen.");
  // With zo_ansi 0 the table keeps its OEM bytes, so the OEM conversion still yields the umlaut.
  zo_ansi = 0;
  __meldtab_ansi();
  EXPECT_EQ(win::oem_to_utf8(meldtab[26]), "Ändern");
}

TEST_F(Messages, OutOfMemoryEndsTheProgram) {
  ::testing::internal::GetCapturedStderr();  // the death test reads the error stream itself
  screen.uninstall();
  // The call runs in a child process whose stderr is matched as a regular expression, hence the
  // escaped brackets. The expected exit code is 0.
  EXPECT_EXIT(__nospace(), ::testing::ExitedWithCode(0),
              "Nicht genügend Hauptspeicher \\(RAM\\) vorhanden. Programm wird abgebrochen.");
  screen.install();
  ::testing::internal::CaptureStderr();
}

}  // namespace
