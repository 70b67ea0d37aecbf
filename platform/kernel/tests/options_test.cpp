/*
** The command-line reader of every program (platform/options.h): what it
** hands back for each form of a word, what it refuses and with which
** words, in the order the words stood. The programs themselves are run by
** platform/tools/tests/commandline_test.cpp.
*/
#include "platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel.h"

namespace {

enum { kDir = 1, kRecords, kQuiet, kKind };

const win::Option kOptions[] = {{"dir", 0, true, kDir},
                                {"records", 0, false, kRecords},
                                {nullptr, 'q', false, kQuiet},
                                {"kind", 'k', true, kKind},
                                {"help", 'h', false, win::kOptHelp},
                                {"version", 0, false, win::kOptVersion},
                                {}};

/* A word of a compiler's own syntax: "-F..." */
bool compiler_word(const std::string& w) { return w.rfind("-F", 0) == 0; }

/* What one command line gave: the status, the words as read
** ("key:value" each) and what went to stderr and stdout. */
struct Read {
  int status = 0;
  std::string args, err, out;
};

Read read(std::vector<std::string> words, bool german = false, bool own = false) {
  win::CommandLine c;
  c.program = "probe";
  c.usage = "usage: probe [--dir DIR] [--records] [-q] [-k KIND] NAME...\n";
  c.options = kOptions;
  c.german = german;
  if (own) c.own_word = compiler_word;
  c.check_output = false;
  words.insert(words.begin(), "/opt/zolm/bin/probe");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<win::Argument> args;
  Read r;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  r.status = win::read_command_line(c, static_cast<int>(words.size()), argv.data(), &args);
  r.err = ::testing::internal::GetCapturedStderr();
  r.out = ::testing::internal::GetCapturedStdout();
  for (const win::Argument& a : args) r.args += (r.args.empty() ? "" : " ") + std::to_string(a.key) + ":" + a.value;
  return r;
}

/* Every form of an option and an operand, read in the order of the words:
** long and short, the value as the next word, after "=" or attached to the
** letter, letters together, "-" as a name, "--" before words that look
** like options, and a compiler's own words where the table says so. */
TEST(CommandLine, ReadsEveryFormInTheOrderOfTheWords) {
  struct Case {
    std::vector<std::string> words;
    bool own;
    const char* args;
  } cases[] = {
      {{"--dir", "a b", "x"}, false, "1:a b 0:x"},
      {{"--dir=a", "--dir="}, false, "1:a 1:"},
      {{"x", "--records", "y"}, false, "0:x 2: 0:y"},
      {{"-q", "-kZOLMDLIB", "-k", "ZOLMMLIB"}, false, "3: 4:ZOLMDLIB 4:ZOLMMLIB"},
      {{"-qk", "ZOLMDLIB"}, false, "3: 4:ZOLMDLIB"},
      {{"-"}, false, "0:-"},
      {{"a", "--", "--dir", "-q", "-"}, false, "0:a -4:-- 0:--dir 0:-q 0:-"},
      {{"--dir", "--records"}, false, "1:--records"},
      {{"-Fo.\\obj\\", "x.c", "-q", "-Fe"}, true, "0:-Fo.\\obj\\ 0:x.c 3: 0:-Fe"},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    const Read r = read(c.words, false, c.own);
    EXPECT_EQ(r.status, win::kGoOn) << c.args << ": " << r.err;
    EXPECT_EQ(r.args, c.args);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
  }
}

/* What the table does not name is refused with the word, in the program's
** language, and the usage, exit status 2: an unknown option, an
** abbreviation (getopt_long itself would take it), an option without its
** value, a value given to one that takes none, a compiler word where the
** table has none. */
TEST(CommandLine, RefusesWhatTheTableDoesNotName) {
  struct Case {
    std::vector<std::string> words;
    bool german;
    const char* error;
  } cases[] = {
      {{"--force", "x"}, false, "probe: unknown argument --force\n"},
      {{"--rec"}, false, "probe: unknown argument --rec\n"},
      {{"--d=x"}, false, "probe: unknown argument --d\n"},
      {{"x", "--dir"}, false, "probe: --dir wants a value\n"},
      {{"-k"}, false, "probe: -k wants a value\n"},
      {{"--records=ja"}, false, "probe: --records takes no value\n"},
      {{"-z"}, false, "probe: unknown argument -z\n"},
      {{"-qz"}, false, "probe: unknown argument -z\n"},
      {{"-Fo."}, false, "probe: unknown argument -F\n"},
      {{"--port", "4711"}, true, "probe: unbekannte Angabe --port\n"},
      {{"--dir"}, true, "probe: Angabe --dir ohne Wert\n"},
  };
  for (const Case& c : cases) {
    const Read r = read(c.words, c.german);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.err, std::string(c.error) + "usage: probe [--dir DIR] [--records] [-q] [-k KIND] NAME...\n");
    EXPECT_EQ(r.out, "") << c.error;
    EXPECT_EQ(r.args, "") << c.error;
  }
}

/* --help (and the letter the table gives it) shows the usage, --version the
** program's name and the system's version, both on stdout with status 0,
** wherever they stand; what stands before them is read first (a refusal
** there wins). */
TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out;
  } cases[] = {
      {{"--help"}, 0, "usage: probe [--dir DIR] [--records] [-q] [-k KIND] NAME...\n"},
      {{"x", "-h", "--bogus"}, 0, "usage: probe [--dir DIR] [--records] [-q] [-k KIND] NAME...\n"},
      {{"--version"}, 0, std::string("probe (Zolm) ") + win::system_version() + "\n"},
      {{"--bogus", "--help"}, 2, ""},
      {{"--", "--help"}, win::kGoOn, ""},
  };
  for (const Case& c : cases) {
    const Read r = read(c.words);
    EXPECT_EQ(r.status, c.status) << c.words.back() << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.words.back();
  }
}

}  // namespace
