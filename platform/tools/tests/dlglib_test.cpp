/*
** Tests of zolm-dlglib: the dialogs of resource scripts become the named
** templates of a dialog library; a failed build leaves the library that
** was there before untouched.
*/
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dlgformat.h"
#include "platform/kernel.h"
#include "testsupport/deadline.h"

namespace {

// Runs the real zolm-dlglib as a child process in a folder made for each test, then judges it by
// its exit status and by the library file it leaves. A test writes its scripts with schreiben,
// starts the tool with dlglib and reads the result back with lesen, either decoding it with the
// run time's own dialog functions or comparing its bytes. The folder in dir_ is the only state
// these steps share.
class DialogLibraryTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = win::temp_directory() + "/zolm_dlglib_" + std::to_string(win::current_process_id()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder of the same name may be left from a run that was ended before TearDown; its files
    // would upset the count of files below.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void schreiben(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  std::string lesen(const std::string& name) {
    // A missing file reads as an empty string, so a library that was deleted also fails the
    // comparison with "alt".
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /* zolm-dlglib with these arguments in the test's folder; its exit status. */
  int dlglib(const std::vector<std::string>& args) {
    std::vector<std::string> argv{ZOLM_DLGLIB};
    argv.insert(argv.end(), args.begin(), args.end());
    win::SpawnOptions o;
    o.cwd = dir_;
    const int pid = win::spawn_process(argv, o);
    int code = -1;
    // -1 stands for a tool that did not start or did not end within the deadline; it differs from
    // the 0 and 1 the tests expect, so neither can pass for a refused build.
    if (pid < 0 || win::wait_process(pid, zolm_test::deadline_ms(30000), &code) != 1) return -1;
    return code;
  }

  std::string dir_;
};

// One dialog, H_4, with one control, and an ICON statement that must not become an entry of the
// library.
const char* const kKunde =
    "#include \"winuser.h\"\n"
    "\n"
    "H_4 DIALOG\n"
    "DIALOG 10, 10, 160, 40\n"
    "STYLE WS_POPUP | WS_CAPTION\n"
    "CAPTION \"Kunde\"\n"
    "BEGIN\n"
    " EDITTEXT 101, 50, 8, 100, 12\n"
    "END\n"
    "$$$1    ICON ZOLM.ICO\n";

TEST_F(DialogLibraryTool, TheDialogsOfSeveralScriptsBecomeOneLibrary) {
  schreiben("a.rc", kKunde);
  schreiben("b.rc",
            "H_7 DIALOG\nDIALOG 0, 0, 80, 20\nCAPTION \"Konto\"\nBEGIN\n LTEXT \"Nr.\", -1, 2, 2, 20, 8\nEND\n");
  ASSERT_EQ(dlglib({"-fozolmdnte.dll", "a.rc", "b.rc"}), 0);
  win::DialogLibrary lib;
  ASSERT_TRUE(win::dialog_library_decode(lesen("zolmdnte.dll"), &lib));
  EXPECT_EQ(lib.templates.size(), 2u) << "the picture of the script is no entry";
  // Asked for in small letters on purpose: the script says H_4, and the lookup must ignore case.
  auto kunde = win::dialog_library_find(lib, "h_4");
  ASSERT_TRUE(kunde);
  EXPECT_EQ(kunde->t.title, "Kunde");
  ASSERT_EQ(kunde->t.items.size(), 1u);
  EXPECT_EQ(kunde->t.items[0].id, 101);
  auto konto = win::dialog_library_find(lib, "H_7");
  ASSERT_TRUE(konto);
  EXPECT_EQ(konto->t.title, "Konto");
}

/* Names with umlauts as a shell gives them (UTF-8), for the script and
** the library. */
TEST_F(DialogLibraryTool, ScriptAndLibraryNamesWithUmlauts) {
  schreiben("Größe.rc", kKunde);
  /* the spawn takes code page 850 and hands the program UTF-8 */
  ASSERT_EQ(dlglib({win::utf8_to_oem("-foDialoge ä.dll"), win::utf8_to_oem("Größe.rc")}), 0);
  win::DialogLibrary lib;
  ASSERT_TRUE(win::dialog_library_decode(lesen("Dialoge ä.dll"), &lib));
  EXPECT_TRUE(win::dialog_library_find(lib, "H_4"));
}

TEST_F(DialogLibraryTool, AFailedBuildKeepsTheOldLibrary) {
  // The third case repeats H_4 as h_4, so names that differ only in case clash. In the last one
  // a.rc is good and only the second script is missing, so one usable dialog must not be enough to
  // replace the library.
  const struct {
    const char* name;
    std::vector<std::string> scripts; /* a.rc holds kKunde */
    const char* zweites;              /* text of b.rc */
  } faelle[] = {
      {"script without a dialog", {"b.rc"}, "$$$1 ICON ZOLM.ICO\n"},
      {"unreadable statement", {"b.rc"}, "H_5 DIALOG\nDIALOG 0, 0, 10, 10\nBEGIN\n WOBBLE 1, 2\nEND\n"},
      {"a name in two scripts", {"a.rc", "b.rc"}, "h_4 DIALOG\nDIALOG 0, 0, 10, 10\nBEGIN\nEND\n"},
      {"missing script", {"a.rc", "fehlt.rc"}, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    schreiben("a.rc", kKunde);
    schreiben("b.rc", f.zweites);
    // Written anew for each case, so that damage done by one does not show up in the next.
    schreiben("zolmdnte.dll", "alt");
    std::vector<std::string> args{"-fozolmdnte.dll"};
    args.insert(args.end(), f.scripts.begin(), f.scripts.end());
    EXPECT_EQ(dlglib(args), 1);
    EXPECT_EQ(lesen("zolmdnte.dll"), "alt");
  }
  // The three files are a.rc, b.rc and zolmdnte.dll; fehlt.rc is never created, so a fourth would
  // come from the tool.
  std::vector<std::string> rest;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) rest.push_back(e.path().filename().string());
  EXPECT_EQ(rest.size(), 3u) << "no temporary file is left behind";
}

}  // namespace
