// Batch lines taken apart as zolm-batch reads them, before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/tools/batchline.h"

using ztools::BatchZeile;
using ztools::zeile_zerlegen;

namespace {

TEST(BatchZeile, WordsRedirectionsAndRest) {
  struct Fall {
    const char* zeile;
    const char* befehl;
    size_t woerter;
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

TEST(BatchZeile, Expansion) {
  setenv("ZOLM_BATCH_T", "wert", 1);
  EXPECT_EQ(ztools::erweitern("a%ZOLM_BATCH_T%b"), "awertb");
  EXPECT_EQ(ztools::erweitern("%zolm_batch_t%"), "wert");
  EXPECT_EQ(ztools::erweitern("100%% %UNBEKANNT_XYZ%."), "100% .");
  EXPECT_EQ(ztools::erweitern("offen %ZOLM"), "offen %ZOLM");
  EXPECT_EQ(ztools::erweitern("%%%"), "%%");
}

}  // namespace
