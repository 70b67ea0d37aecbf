// Batch lines taken apart as zolm-batch reads them, before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/tools/batchline.h"

using ztools::BatchZeile;
using ztools::zeile_zerlegen;

namespace {

// Feeds single batch lines to zeile_zerlegen and compares the parts it returns: command, word
// count, remaining text, redirections and, for an "if", the condition with its command. The tables
// of cases are walked by loops that put the line into SCOPED_TRACE, so a failure shows which row
// broke. The last test covers erweitern, which replaces %NAME% from the process environment and
// therefore sets a variable of its own first.
TEST(BatchZeile, WordsRedirectionsAndRest) {
  struct Fall {
    const char* zeile;
    const char* befehl;
    // Counts the command itself, and a quoted name with blanks as one word: cl, /c and a b.c make
    // 3.
    size_t woerter;
    // The text after the command with the redirections cut out but quotes and blanks kept: "sort
    // <in.txt >out.txt" leaves the one blank between the two, and "ECHO  two  blanks" loses only
    // the first blank after the command.
    const char* rest;
    const char* aus;
    bool anhaengen;
    const char* ein;
  };
  const Fall faelle[] = {
      {"cl /c \"a b.c\" >nul", "cl", 3, "/c \"a b.c\" ", "nul", false, ""},
      {"ECHO  two  blanks", "echo", 3, " two  blanks", "", false, ""},
      {"echo \"a>b\" >> \"log file.txt\"", "echo", 2, "\"a>b\" ", "log file.txt", true, ""},
      {"sort <in.txt >out.txt", "sort", 1, " ", "out.txt", false, "in.txt"},
      {"set X=1", "set", 2, "X=1", "", false, ""},
      {"echo >", "echo", 1, "", "", false, ""},
      {"", "", 0, "", "", false, ""},
      {"   ", "", 0, "", "", false, ""},
      {"\"\"\"", "\"", 1, "", "", false, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    const BatchZeile b = zeile_zerlegen(f.zeile);
    EXPECT_EQ(b.befehl, f.befehl);
    EXPECT_EQ(b.woerter.size(), f.woerter);
    EXPECT_EQ(b.rest, f.rest);
    EXPECT_EQ(b.umleitung.aus, f.aus);
    EXPECT_EQ(b.umleitung.anhaengen, f.anhaengen);
    EXPECT_EQ(b.umleitung.ein, f.ein);
    EXPECT_FALSE(b.bedingt);
  }
}

TEST(BatchZeile, ConditionsKeepTheirCommandWithItsRedirections) {
  struct Fall {
    const char* zeile;
    bool nicht, errorlevel;
    const char* operand;
    // The command is put together again with its redirections at the end and their file names
    // quoted: "gut ", a blank and >>"log.txt" give two blanks after gut.
    const char* dann;
  };
  const Fall faelle[] = {
      {"if exist \"a b.obj\" del \"a b.obj\"", false, false, "a b.obj", "del \"a b.obj\""},
      {"if not errorlevel 1 echo gut >> log.txt", true, true, "1", "echo gut  >>\"log.txt\""},
      {"IF NOT EXIST x.exe exit 1", true, false, "x.exe", "exit 1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    const BatchZeile b = zeile_zerlegen(f.zeile);
    ASSERT_TRUE(b.bedingt);
    EXPECT_EQ(b.nicht, f.nicht);
    EXPECT_EQ(b.errorlevel, f.errorlevel);
    EXPECT_EQ(b.operand, f.operand);
    EXPECT_EQ(b.dann, f.dann);
  }
  /* A condition without a command, or of an unknown kind, is no condition. */
  EXPECT_FALSE(zeile_zerlegen("if exist").bedingt);
  EXPECT_FALSE(zeile_zerlegen("if defined X echo").bedingt);
}

/* Redirections of the error output and onto a handle, in their order;
** a digit is a handle only where it stands alone before ">"; a handle the
** runner has none of is kept as written, never as a file name. */
TEST(BatchZeile, HandlesAreRedirectionsNotFileNames) {
  struct Fall {
    const char* zeile;
    const char* rest;
    const char* schritte; /* handle, ">" / ">>" / "<", target; blank-separated */
    const char* unbekannt;
  };
  const Fall faelle[] = {
      {"echo e 2>&1", "e ", "2>&1", ""},
      {"cl /c a.c >aus.txt 2>&1", "/c a.c  ", "1>aus.txt 2>&1", ""},
      {"cl 2>&1 >aus.txt", " ", "2>&1 1>aus.txt", ""},
      {"cl 2>fehler.txt 2>>mehr.txt", " ", "2>fehler.txt 2>>mehr.txt", ""},
      {"cl 1>&2", "", "1>&2", ""},
      {"cl >&2", "", "1>&2", ""},
      {"cl 0<ein.txt", "", "0<ein.txt", ""},
      {"echo a2>b", "a2", "1>b", ""},
      {"echo 12>b", "12", "1>b", ""},
      {"echo \"2>&1\"", "\"2>&1\"", "", ""},
      {"echo drei 3>x.txt", "drei ", "", "3>x.txt"},
      {"echo x >&5", "x ", "", ">&5"},
      {"sort <&1", "", "", "<&1"},
      {"echo y 2>&", "y ", "", "2>&"},
      {"echo z 1<a", "z ", "", "1<a"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    const BatchZeile b = zeile_zerlegen(f.zeile);
    EXPECT_EQ(b.rest, f.rest);
    std::string s;
    for (const auto& u : b.umleitung.schritte) {
      // Spells the steps back into one string so that their order is compared too: "2>&1
      // 1>aus.txt" leaves the errors on the old output, "1>aus.txt 2>&1" takes them into the file.
      // A kopie below 0 means the step names a file.
      s += (s.empty() ? "" : " ") + std::to_string(u.handle) + (u.handle == 0 ? "<" : u.anhaengen ? ">>" : ">") +
           (u.kopie >= 0 ? "&" + std::to_string(u.kopie) : u.datei);
    }
    EXPECT_EQ(s, f.schritte);
    EXPECT_EQ(b.umleitung.unbekannt, f.unbekannt);
  }
  /* an "if" passes them on to its command, in their order */
  EXPECT_EQ(zeile_zerlegen("if exist a cl a.c 2>&1 >log.txt").dann, "cl a.c   2>&1 >\"log.txt\"");
  // A handle the runner has none of travels on as written, without quotes round its target.
  EXPECT_EQ(zeile_zerlegen("if exist a echo x 3>y").dann, "echo x  3>y");
}

TEST(BatchZeile, Expansion) {
  setenv("ZOLM_BATCH_T", "wert", 1);
  EXPECT_EQ(ztools::erweitern("a%ZOLM_BATCH_T%b"), "awertb");
  EXPECT_EQ(ztools::erweitern("%zolm_batch_t%"), "wert");
  EXPECT_EQ(ztools::erweitern("100%% %UNBEKANNT_XYZ%."), "100% .");
  EXPECT_EQ(ztools::erweitern("offen %ZOLM"), "offen %ZOLM");
  // The first two signs make one %, the third opens a name that is never closed and stays, so two
  // are left.
  EXPECT_EQ(ztools::erweitern("%%%"), "%%");
}

}  // namespace
