/*
** Program messages, the environment file, GR_SHOWWINDOW and tray icons in
** this process on the headless display: blocks are read within their
** fields, the test aid's messages never reach the event, the target name
** is lowered, texts are cut; an environment file is read only from the
** user's private folder and only when it is a 0600 file of the user.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/deadline.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

// Feeds hand-built blocks to __nachricht_ein and reads from g_events what the event macro saw. The
// other direction is checked with windows whose procedure, empf_proc, stores each block sent to
// them in the records of g_empf. The program is started once, after the static initializers have
// chosen the display and a private runtime folder; the EnvFile tests write their files into that
// folder and load them through __lade_environment. SetUp installs the macros for slots 192 and 92
// and TearDown takes them out. The process number in the folder's name keeps test programs running
// side by side apart.
const std::string kPrivat = temp_directory() + "/zolm_progmsg_" + std::to_string(current_process_id());
// The parts run from left to right, so the folder exists before XDG_RUNTIME_DIR names it. kPrivat
// is defined above in the same file and therefore already initialized.
const int kSetup = (set_env("ZOLM_DISPLAY", "headless"), set_env("ZOLM_SCREEN", "1024x768"),
                    std::filesystem::create_directories(kPrivat), set_env("XDG_RUNTIME_DIR", kPrivat), 0);
/* The private folder goes when the test program ends. */
struct Aufraeumen {
  // g_aufraeumen is defined after kPrivat and so destroyed before it, which keeps the path valid
  // here. The error_code form of remove_all reports a failure without throwing from the
  // destructor.
  ~Aufraeumen() {
    std::error_code ec;
    std::filesystem::remove_all(kPrivat, ec);
  }
} g_aufraeumen;

std::vector<std::string> g_events;
std::vector<std::string> g_meldungen;  /* run-time messages (ON MESSAGE) */
int meldung_macro(int) {
  g_meldungen.push_back(zolm::text_of(e_meld));
  return 1;
}

int nachricht_macro(int) {
  g_events.push_back(zolm::text_of(e_message_sender) + "|" + zolm::text_of(e_message) + "|" +
                     std::to_string(e_message_type));
  return 1;
}

// Layout of the 1048 bytes: sender at 0 (9 bytes), target at 9 (9), text at 18 (1024), two zero
// bytes at 1042, the number at 1044 (4). A part that fills its field has no terminating zero; a
// shorter one is followed by the zeros of the empty block.
std::vector<unsigned char> block(const std::string& sender, const std::string& ziel, const std::string& text,
                                 int32_t wert) {
  std::vector<unsigned char> b(1048, 0);
  std::memcpy(b.data(), sender.data(), std::min<size_t>(sender.size(), 9));
  std::memcpy(b.data() + 9, ziel.data(), std::min<size_t>(ziel.size(), 9));
  std::memcpy(b.data() + 18, text.data(), std::min<size_t>(text.size(), 1024));
  // Lowest byte first: 42 becomes 2A 00 00 00 and -1 becomes FF FF FF FF. The unsigned cast makes
  // the shifts of a negative number well defined.
  for (int i = 0; i < 4; ++i) b[1044 + i] = static_cast<unsigned char>((static_cast<uint32_t>(wert) >> (8 * i)) & 0xFF);
  return b;
}

// The size is stated apart from the vector, so a test can announce 1047 or 1049 bytes for a block
// of 1048. The pump lets a waiting event run before the test looks at g_events.
void zustellen(std::vector<unsigned char>& b, size_t groesse) {
  COPYDATASTRUCT cd{1, static_cast<DWORD>(groesse), b.data()};
  __nachricht_ein(0, &cd);
  __pump();
}

struct Empfangen {
  std::string klasse;
  std::vector<std::vector<unsigned char>> bloecke;
};
// Points to records that are locals of a test, so the test must empty it before it ends.
std::vector<Empfangen*> g_empf;

// One procedure serves both classes and finds the record by the window's class name. The bytes are
// copied because lpData is valid only while WM_COPYDATA is being handled; 1 tells the sender that
// the message was taken.
LRESULT empf_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COPYDATA) {
    char k[32] = {};
    GetClassNameA(h, k, sizeof k);
    auto* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    for (Empfangen* e : g_empf)
      if (e->klasse == k)
        e->bloecke.emplace_back(static_cast<const unsigned char*>(cd->lpData),
                                static_cast<const unsigned char*>(cd->lpData) + cd->cbData);
    return 1;
  }
  return DefWindowProcA(h, m, wp, lp);
}

class ProgMsg : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)kSetup;
    // EnvFile inherits this function, so it runs for both suites; the program start and the class
    // registration must happen once.
    static bool started = false;
    if (!started) {
      started = true;
      zolm_test::programm_starten("/opt/zolm/zolmtest");
      for (const char* k : {"zolm_lokal", "zolm_zwei"}) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = empf_proc;
        wc.lpszClassName = k;
        RegisterClassA(&wc);
      }
    }
  }
  void SetUp() override {
    g_events.clear();
    g_meldungen.clear();
    gfunkma[192] = nachricht_macro;
    gfunknr[192] = 1;
    gfunkma[92] = meldung_macro;  /* messages go to the log, not to the screen */
    gfunknr[92] = 1;
    // The test of the aid's messages switches this flag, so each test begins with it off.
    zolmtest_aktiv = 0;
  }
  void TearDown() override {
    gfunkma[192] = gfunkma[92] = nullptr;
    gfunknr[192] = gfunknr[92] = 0;
  }
};

TEST_F(ProgMsg, ABlockIsReadWithinItsFieldsAndOnlyAtItsExactSize) {
  // The empty target addresses any program, so this one takes the block.
  auto b = block("sender", "", "Hallo", 42);
  zustellen(b, 1048);
  EXPECT_EQ(g_events, std::vector<std::string>{"sender|Hallo|42"});
  g_events.clear();
  zustellen(b, 1047);
  zustellen(b, 1049);
  EXPECT_TRUE(g_events.empty()) << "other sizes are no program messages";
  /* No terminator anywhere: each part ends at its field's end. */
  std::vector<unsigned char> voll(1048, 'x');
  zustellen(voll, 1048);
  ASSERT_EQ(g_events.size(), 0u) << "a target of nine x is not this program";
  // Sender and text fill their fields of 9 and 1024 bytes without a zero and must still arrive
  // whole and separate. -1 checks that the four bytes are read as a signed number.
  auto c = block("abcdefghi", "", std::string(1024, 'y'), -1);
  zustellen(c, 1048);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0], "abcdefghi|" + std::string(1024, 'y') + "|-1");
}

TEST_F(ProgMsg, TheTestAidsMessagesNeverReachTheEvent) {
  // The sender name marks these blocks: "gestartet" switches zolmtest_aktiv on and "beendet" off,
  // while "irgendwas" is swallowed without an event.
  auto b = block("zolmtest", "", "gestartet", 0);
  zustellen(b, 1048);
  EXPECT_EQ(zolmtest_aktiv, 1);
  auto c = block("zolmtest", "", "irgendwas", 0);
  zustellen(c, 1048);
  auto d = block("zolmtest", "", "beendet", 0);
  zustellen(d, 1048);
  EXPECT_EQ(zolmtest_aktiv, 0);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(ProgMsg, AMessageForAnotherProgramIsIgnoredAndWithoutHandlerDropped) {
  auto b = block("a", "anderes", "x", 1);
  zustellen(b, 1048);
  EXPECT_TRUE(g_events.empty());
  // The running program's own name as target lets the block through, so it was the name "anderes"
  // that kept the first one out.
  auto c = block("a", zolm::text_of(e_mainprogname), "x", 1);
  zustellen(c, 1048);
  EXPECT_EQ(g_events.size(), 1u);
  gfunkma[192] = nullptr;
  gfunknr[192] = 0;
  zustellen(c, 1048);
  EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(ProgMsg, SendingLowersTheTargetCutsTheTextAndStopsAtTheFirstWindow) {
  Empfangen lokal{"zolm_lokal", {}}, zwei{"zolm_zwei", {}};
  g_empf = {&lokal, &zwei};
  HWND a = CreateWindowExA(0, "zolm_lokal", "L", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, "zolm_zwei", "Z", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // "LOKAL" is lowered and reaches the window of class "zolm_lokal". Of the 1500 characters 1023
  // arrive, which leaves one byte of the text field for the terminating zero.
  EXPECT_EQ(__gr_send_zolm_message(__konst("LOKAL"), __konst(std::string(1500, 't').c_str()), 7), 1);
  ASSERT_EQ(lokal.bloecke.size(), 1u);
  EXPECT_TRUE(zwei.bloecke.empty());
  const auto& bl = lokal.bloecke[0];
  ASSERT_EQ(bl.size(), 1048u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bl.data()), "zolmtest");
  EXPECT_STREQ(reinterpret_cast<const char*>(bl.data() + 9), "lokal");
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(bl.data() + 18)), 1023u);
  EXPECT_EQ(bl[1044], 7);
  // With this block zolm_lokal has two and zolm_zwei its first, as the named target before had
  // passed it by.
  EXPECT_EQ(__gr_send_zolm_message(__konst(""), __konst("alle"), 1), 1);
  EXPECT_EQ(lokal.bloecke.size(), 2u);
  EXPECT_EQ(zwei.bloecke.size(), 1u) << "an empty target reaches every program";
  EXPECT_EQ(__gr_send_zolm_message(__konst("keiner"), __konst("x"), 1), 1) << "no receiver is no error";
  DestroyWindow(a);
  DestroyWindow(b);
  g_empf.clear();
}

TEST_F(ProgMsg, ShowWindowFindsACaptionByItsBeginning) {
  HWND a = CreateWindowExA(0, "zolm_lokal", "Rechnung 4711", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                           nullptr, nullptr);
  // In these calls 1 maximizes the window that was found and 4 hides it; the result is 0 when a
  // window matched and -1 when none did.
  EXPECT_EQ(__gr_showwindow(__konst("Rechnung"), 1), 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(__gr_showwindow(__konst("rechnung"), 0), -1) << "the case counts";
  EXPECT_EQ(__gr_showwindow(__konst(";999999"), 0), -1) << "digits that name no window";
  // A name that begins with ";" is taken as a window handle in decimal digits and not as the start
  // of a caption.
  std::string h = ";" + std::to_string(reinterpret_cast<uintptr_t>(a));
  EXPECT_EQ(__gr_showwindow(__konst(h.c_str()), 4), 0);
  EXPECT_FALSE(IsWindowVisible(a));
  DestroyWindow(a);
}

/* CALL __TOPMOST puts the main window into the topmost band and takes it
** out to the bottom of all windows; a level without a window is refused. */
TEST_F(ProgMsg, TopmostPutsTheMainWindowOnTopAndSendsItToTheBottom) {
  HWND other = CreateWindowExA(0, "zolm_lokal", "Andere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_EQ(__topmost(1, 0, 0), 1);
  EXPECT_TRUE(GetWindowLongA(zolm::haupt_hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetTopWindow(nullptr), zolm::haupt_hwnd);
  // Raising a window moves it only within its own band, and "Andere" is not topmost, so it cannot
  // pass the main window.
  BringWindowToTop(other);
  EXPECT_EQ(GetTopWindow(nullptr), zolm::haupt_hwnd) << "the other window stays under it";
  ASSERT_EQ(__topmost(0, 0, 0), 1);
  EXPECT_FALSE(GetWindowLongA(zolm::haupt_hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(zolm::haupt_hwnd, GW_HWNDNEXT), nullptr) << "at the bottom";
  EXPECT_EQ(__topmost(1, 0, 7), 0) << "level 7 has no window";
  DestroyWindow(other);
}

TEST_F(ProgMsg, TrayIconsAreKeptInOrderUpToThirtyTwo) {
  for (int i = 1; i <= 32; ++i)
    ASSERT_EQ(__taskbaraddicon(1, i, __konst("@F1.ICO"), __konst(("Tipp " + std::to_string(i)).c_str())), 1);
  EXPECT_EQ(__taskbaraddicon(1, 33, __konst(""), __konst("zuviel")), -1);
  // Numbers 4 to 32 go here and 1 goes next, so 2 and 3 are left of the full set.
  for (int i = 4; i <= 32; ++i) __taskbardelicon(i);
  EXPECT_EQ(__taskbardelicon(1), 1);
  std::string d = automation::dump_text();
  EXPECT_EQ(d.find("tray 1 "), std::string::npos);
  // Both lines are looked for as one string, which also proves that 3 follows 2 directly.
  EXPECT_NE(d.find("tray 2 message 1349 icon yes tip \"Tipp 2\"\ntray 3 message 1349 icon yes tip \"Tipp 3\"\n"),
            std::string::npos)
      << d;
  EXPECT_EQ(__taskbardelicon(99), 0);
  __taskbardelicon_alle();
  EXPECT_EQ(automation::dump_text().find("tray "), std::string::npos);
}

/* ---------------------------------------------------------------- the environment file */

class EnvFile : public ProgMsg {
 protected:
  std::string privat() { return private_directory(); }
  // The stream is a temporary and closes at the end of its statement, so the content is written
  // before the mode is set. chmod gives the exact mode, whatever the umask made of the new file.
  std::string schreiben(const std::string& pfad, const std::string& inhalt, mode_t mode) {
    std::ofstream(pfad) << inhalt;
    chmod(pfad.c_str(), mode);
    return pfad;
  }
  // Builds the argument as a started program would get it on its command line; the local string
  // supplies the writable characters that the call takes.
  int laden(const std::string& pfad) {
    std::string c = "-zolmenv=" + pfad;
    return __lade_environment(c.data());
  }
};

TEST_F(EnvFile, OnlyAPrivateFileOfTheUserIsReadAndDeleted) {
  ASSERT_FALSE(privat().empty());
  struct Fall {
    std::string pfad;
    mode_t mode;
    const char* warum;
  };
  const std::string fremd = temp_directory() + "/zolm_env_fremd_" + std::to_string(current_process_id());
  // Each case breaks one condition and keeps the other: the right mode in the wrong folder, then
  // the right folder with a mode that is too open.
  const Fall abgelehnt[] = {
      {fremd, 0600, "outside the private folder"},
      {privat() + "/offen.tmp", 0644, "others may read it"},
  };
  for (const Fall& f : abgelehnt) {
    schreiben(f.pfad, "ZOLM_EV_A=boese\n", f.mode);
    EXPECT_EQ(laden(f.pfad), 0) << f.warum;
    EXPECT_TRUE(std::filesystem::exists(f.pfad)) << "never deleted: " << f.warum;
    std::filesystem::remove(f.pfad);
  }
  /* A link in the folder to a file elsewhere. */
  schreiben(fremd, "ZOLM_EV_A=boese\n", 0600);
  std::string link = privat() + "/link.tmp";
  // create_symlink throws when the name already exists, for example after an aborted run.
  std::filesystem::remove(link);
  // The file behind the link is the user's own with mode 0600, but it lies outside the private
  // folder.
  std::filesystem::create_symlink(fremd, link);
  EXPECT_EQ(laden(link), 0);
  EXPECT_TRUE(std::filesystem::exists(fremd));
  std::filesystem::remove(link);
  std::filesystem::remove(fremd);
  // All three refused files set this variable, so it would exist if one of them had been read.
  EXPECT_FALSE(get_env("ZOLM_EV_A").has_value());

  // One message for each refusal: two from the table and one for the link.
  ASSERT_EQ(g_meldungen.size(), 3u);
  EXPECT_EQ(g_meldungen[0], "Fehler 13 bei OPEN " + fremd + ". Environment wird nicht geladen.");
  // Three cases in one file: a line ending in CR LF loses both characters, a line without "=" is
  // passed over, and a value is split off at the first "=", so "zwei=drei" stays whole.
  std::string gut = schreiben(privat() + "/gut.tmp", "ZOLM_EV_B=eins\r\nkein satz\nZOLM_EV_C=zwei=drei\n", 0600);
  EXPECT_EQ(laden(gut), 1);
  EXPECT_EQ(get_env("ZOLM_EV_B").value_or(""), "eins");
  EXPECT_EQ(get_env("ZOLM_EV_C").value_or(""), "zwei=drei");
  EXPECT_FALSE(std::filesystem::exists(gut));
  char leer[] = "";
  EXPECT_EQ(__lade_environment(leer), 0);
}

TEST_F(EnvFile, AStartedProgramGetsWhatTheCallerSet) {
  const std::string ordner = kPrivat + "/start";
  /* empty: the log of a run before (a repeat) would pass the wait below
  ** before this run's program has read its environment file */
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  char alt[4096];
  ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
  // The started program takes over this working folder and writes msgempf.log into it.
  ASSERT_EQ(chdir(ordner.c_str()), 0);
  set_env("ZOLM_TESTVAR", "vom Aufrufer");
  set_env("ZOLM_SCRIPT", "");
  // A failure here does not end the test, so the chdir back to the old folder is still reached;
  // the result of the wait is also checked only after it.
  EXPECT_EQ(__starte_exe(MSGEMPF), 0);
  int code = -1;
  /* its first two lines, whole */
  const bool geschrieben = zolm_test::wait_until(
      [&] {
        // The file is read afresh at each try. Two line ends must be there, the search for the
        // second starting behind the first, so a half-written second line does not end the wait.
        std::ifstream in(ordner + "/msgempf.log", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t eins = text.find("\r\n");
        return eins != std::string::npos && text.find("\r\n", eins + 2) != std::string::npos;
      },
      10000, 25);
  ASSERT_EQ(chdir(alt), 0);
  EXPECT_TRUE(geschrieben) << "the started program wrote no two lines";
  std::ifstream in(ordner + "/msgempf.log");
  std::string env, var;
  std::getline(in, env);
  std::getline(in, var);
  // getline stops at the line feed and leaves the carriage return of the log's line ends in the
  // string.
  EXPECT_EQ(env, "ENV 1\r") << "the program was started with an environment file and read it";
  EXPECT_EQ(var, "VARvom Aufrufer\r");
  (void)code;
  /* The environment file was read and is gone. */
  for (const auto& e : std::filesystem::directory_iterator(private_directory()))
    EXPECT_EQ(e.path().filename().string().rfind("env", 0), std::string::npos) << e.path();
  unset_env("ZOLM_TESTVAR");
}

/* A scripted program hands a program it starts the script of
** ZOLM_CHILD_SCRIPT, or none at all: never its own, whose keys would be
** typed into the other program. */
TEST_F(EnvFile, AStartedProgramNeverRunsTheStartersScript) {
  const std::string ordner = kPrivat + "/skript";
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  // A path that must not turn up in any of the outputs below.
  set_env("ZOLM_SCRIPT", "/eigenes/skript.txt");
  struct Fall {
    const char* kind; /* ZOLM_CHILD_SCRIPT, nullptr: unset */
    const char* erwartet;
  };
  // Unset and empty both leave the child with an empty ZOLM_SCRIPT, printed as "[]"; a path is
  // handed on unchanged.
  const Fall faelle[] = {{nullptr, "[]"}, {"", "[]"}, {"/fuer/kinder.txt", "[/fuer/kinder.txt]"}};
  int nr = 0;
  for (const Fall& f : faelle) {
    if (f.kind) set_env("ZOLM_CHILD_SCRIPT", f.kind);
    else unset_env("ZOLM_CHILD_SCRIPT");
    const std::string aus = ordner + "/env" + std::to_string(++nr) + ".txt";
    int pid = 0;
    // The shell writes to a ".neu" file and renames it when done, so once the awaited name exists
    // its content is complete.
    ASSERT_EQ(zolm::programm_starten({"/bin/sh", "-c", "printf '[%s]' \"$ZOLM_SCRIPT\" > " + aus + ".neu && mv " +
                                                       aus + ".neu " + aus},
                                     &pid),
              0);
    ASSERT_TRUE(zolm_test::wait_until([&] { return std::filesystem::exists(aus); }, 10000, 25));
    std::ifstream in(aus);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, f.erwartet) << "ZOLM_CHILD_SCRIPT " << (f.kind ? f.kind : "unset");
  }
  // The environment belongs to the whole process, so the variables are put back for the tests that
  // follow.
  unset_env("ZOLM_CHILD_SCRIPT");
  set_env("ZOLM_SCRIPT", "");
}

}  // namespace
